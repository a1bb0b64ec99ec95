#include "app/reinforcement/ui/TFormCanChinhCot.h"

#include "app/input/DialogConventions.h"
#include "app/reinforcement/ui/CanChinhChung.h"
#include "shared/util/DonVi.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kp {

namespace {

// The sketch of "Ảnh minh họa": a column section with the two architectural axes placed as chosen and the
// offsets b1 (across the width) and h1 (across the depth) dimensioned from the axes to the section's centre.
void veCanChinhCot(QPainter& p, const QSizeF& kt, const CanChinhCot& c) {
    const double s = std::min(kt.width(), kt.height());
    const double w = s * 0.36, h = s * 0.46; // section width (b) and depth (h)
    const QPointF tam(kt.width() / 2.0, kt.height() / 2.0);
    const QRectF cot(tam.x() - w / 2, tam.y() - h / 2, w, h);

    // Axis positions relative to the section: across the width the vertical axis, across the depth the
    // horizontal one. A typed offset is sketched as a quarter of the size off the centre.
    auto viTri = [](KieuCanChinh k, double nua) {
        switch (k) {
        case KieuCanChinh::DungTam: return 0.0;
        case KieuCanChinh::MepTruoc: return -nua;
        case KieuCanChinh::MepSau: return nua;
        case KieuCanChinh::NguoiDung: return -nua * 0.5;
        }
        return 0.0;
    };
    const double trucX = tam.x() + viTri(c.b1, w / 2);
    const double trucY = tam.y() + viTri(c.h1, h / 2);

    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(215, 215, 215));
    p.drawRect(cot);

    QPen truc(QColor(200, 0, 0), 1, Qt::DashDotLine);
    p.setPen(truc);
    p.drawLine(QPointF(trucX, 8), QPointF(trucX, kt.height() - 8));
    p.drawLine(QPointF(8, trucY), QPointF(kt.width() - 8, trucY));

    // Dimensions from each axis to the section's centre line.
    veKichThuocB1(p, trucX, tam.x(), cot.bottom());
    const double xH1 = cot.right() + 18;
    p.drawLine(QPointF(xH1, trucY), QPointF(xH1, tam.y()));
    p.drawLine(QPointF(cot.right() + 4, tam.y()), QPointF(xH1 + 4, tam.y()));
    p.drawText(QRectF(xH1 + 4, std::min(trucY, tam.y()) - 9, 30, std::abs(trucY - tam.y()) + 18),
               Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("h1"));
    p.setPen(QPen(QColor(0, 0, 170), 1, Qt::DotLine));
    p.drawLine(QPointF(tam.x(), cot.top()), QPointF(tam.x(), cot.bottom()));
    p.drawLine(QPointF(cot.left(), tam.y()), QPointF(cot.right(), tam.y()));
}

} // namespace

TFormCanChinhCot::TFormCanChinhCot(const std::string& DVMoiDai, QWidget* parent) : QDialog(parent) {
    setObjectName("TFormCanChinhCot");
    setWindowTitle(QStringLiteral("Căn chỉnh cột"));

    auto* thongSo = new QGroupBox(QStringLiteral("Thông số chi tiết"), this);
    thongSo->setObjectName("GrpThongSoChiTiet");

    // One direction's group, its buttons and edit following the choice.
    auto nhom = [&](const char* name, const QString& title, QRadioButton* (&r)[4], const char* const names[4],
                    const QString& truoc, const QString& sau, QLineEdit*& edit, const char* editName) {
        QGroupBox* g = nhomCanChinh(thongSo, title, r, names, truoc, sau, edit, editName);
        g->setObjectName(name);
        for (QRadioButton* b : r) connect(b, &QRadioButton::toggled, this, [this] { capNhatTrangThai(); });
        connect(edit, &QLineEdit::textChanged, this, [this] { m_anh->update(); });
        return g;
    };
    static const char* const tenB1[4] = {"RadDungTam", "RadCanMepTrai", "RadCanMepPhai", "RadNguoiDung"};
    static const char* const tenH1[4] = {"RadDungTam1", "RadCanMepTrai1", "RadCanMepPhai1", "RadNguoiDung1"};
    m_anh = new AnhMinhHoaCanChinh(
        [this](QPainter& p, const QSizeF& kt) { veCanChinhCot(p, kt, luaChonHienTai()); }, 220, this);
    m_anh->setObjectName("ImgMinhHoa");
    QGroupBox* b1 = nhom("GrpLechB1", QStringLiteral("Lệch trục kiến trúc (b1)"), m_b1, tenB1,
                         QStringLiteral("Trùng mép trái cột"), QStringLiteral("Trùng mép phải cột"), m_txtLechKT,
                         "TxtLechKT");
    QGroupBox* h1 = nhom("GrpLechH1", QStringLiteral("Lệch trục kiến trúc (h1)"), m_h1, tenH1,
                         QStringLiteral("Trùng mép trên cột"), QStringLiteral("Trùng mép dưới cột"), m_txtLechKT1,
                         "TxtLechKT1");
    auto* ts = new QVBoxLayout(thongSo);
    ts->addWidget(b1);
    ts->addWidget(h1);
    ts->addStretch(1);

    // Decimals by the length unit; a unit that is none of "MM", "CM", "M" keeps whole numbers. Offsets may
    // be negative; "," is dropped by the number box.
    const int soLe = LaDonViDai(DVMoiDai) ? input::soChuSoLe(input::donViDai(DVMoiDai)) : 0;
    input::setupNumberBox(m_txtLechKT, soLe, true);
    input::setupNumberBox(m_txtLechKT1, soLe, true);

    xepHopThoaiCanChinh(this, thongSo, m_anh, [this] { dongY(); });

    capNhatTrangThai();
}

CanChinhCot TFormCanChinhCot::luaChonHienTai() const {
    auto kieu = [](QRadioButton* const (&r)[4]) {
        for (int i = 0; i < 4; ++i) {
            if (r[i] && r[i]->isChecked()) return static_cast<KieuCanChinh>(i);
        }
        return KieuCanChinh::DungTam;
    };
    CanChinhCot c;
    c.b1 = kieu(m_b1);
    c.h1 = kieu(m_h1);
    c.LechKT = c.b1 == KieuCanChinh::NguoiDung ? input::readNumberOrZero(m_txtLechKT->text()) : 0;
    c.LechKT1 = c.h1 == KieuCanChinh::NguoiDung ? input::readNumberOrZero(m_txtLechKT1->text()) : 0;
    return c;
}

// Each edit only with its "Người dùng nhập"; the sketch follows the choice.
void TFormCanChinhCot::capNhatTrangThai() {
    if (m_txtLechKT) m_txtLechKT->setEnabled(m_b1[3]->isChecked());
    if (m_txtLechKT1) m_txtLechKT1->setEnabled(m_h1[3]->isChecked());
    if (m_anh) m_anh->update();
}

// A typed offset must be a number and none of the codes -1, -2, -3, which would read back as a choice.
void TFormCanChinhCot::dongY() {
    CanChinhCot c = luaChonHienTai();
    auto kiemTra = [](QLineEdit* edit, double& out) {
        if (!input::readNumber(edit->text(), out)) {
            input::warnAt(edit, input::GiaTriNhapLoi, true);
            return false;
        }
        if (laMaCanChinh(out)) {
            input::warnAt(edit, "Độ lệch trục không được bằng -1, -2 hoặc -3.", true);
            return false;
        }
        return true;
    };
    if (c.b1 == KieuCanChinh::NguoiDung && !kiemTra(m_txtLechKT, c.LechKT)) return;
    if (c.h1 == KieuCanChinh::NguoiDung && !kiemTra(m_txtLechKT1, c.LechKT1)) return;
    m_ketQua = c;
    accept();
}

} // namespace kp
