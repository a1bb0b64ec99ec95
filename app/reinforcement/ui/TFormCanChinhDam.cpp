#include "app/reinforcement/ui/TFormCanChinhDam.h"

#include "app/input/DialogConventions.h"
#include "app/reinforcement/ui/CanChinhChung.h"
#include "shared/util/DonVi.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kp {

namespace {

// The sketch of "Ảnh minh họa": a beam section hanging from the slab, the architectural axis placed as
// chosen with b1 dimensioned from the axis to the section's centre, and the top-face offset d from the
// floor level to the beam's top face.
void veCanChinhDam(QPainter& p, const QSizeF& kt, const CanChinhDam& c) {
    const double s = std::min(kt.width(), kt.height());
    const double b = s * 0.30, h = s * 0.45;
    const double cx = kt.width() / 2.0;
    const double sanY = kt.height() * 0.25; // floor level
    const double d = c.CanMatDam > 0 ? -s * 0.06 : (c.CanMatDam < 0 ? s * 0.06 : 0.0);
    const QRectF dam(cx - b / 2, sanY + d, b, h);
    double trucX = cx;
    switch (c.b1) {
    case KieuCanChinh::DungTam: break;
    case KieuCanChinh::MepTruoc: trucX = dam.left(); break;
    case KieuCanChinh::MepSau: trucX = dam.right(); break;
    case KieuCanChinh::NguoiDung: trucX = cx - b * 0.25; break;
    }
    // The floor line and the beam section.
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    p.drawLine(QPointF(10, sanY), QPointF(kt.width() - 10, sanY));
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(215, 215, 215));
    p.drawRect(dam);
    // The axis.
    p.setPen(QPen(QColor(200, 0, 0), 1, Qt::DashDotLine));
    p.drawLine(QPointF(trucX, 8), QPointF(trucX, kt.height() - 8));
    // b1 from the axis to the centre, below the section.
    veKichThuocB1(p, trucX, cx, dam.bottom());
    // d from the floor level to the top face, right of the section.
    const double xD = dam.right() + 22;
    p.drawLine(QPointF(xD, sanY), QPointF(xD, dam.top()));
    p.drawLine(QPointF(dam.right() + 4, dam.top()), QPointF(xD + 4, dam.top()));
    p.drawText(QRectF(xD + 4, std::min(sanY, dam.top()) - 9, 30, std::abs(dam.top() - sanY) + 18),
               Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("d"));
}

} // namespace

TFormCanChinhDam::TFormCanChinhDam(const Model& model, const std::string& DVMoiDai, QWidget* parent)
    : QDialog(parent) {
    setObjectName("TFormCanChinhDam");
    setWindowTitle(QStringLiteral("Căn chỉnh dầm"));

    auto* thongSo = new QGroupBox(QStringLiteral("Thông số chi tiết"), this);
    static const char* const ten[4] = {"RadDungTam", "RadCanMepTrai", "RadCanMepPhai", "RadNguoiDung"};
    QGroupBox* lech = nhomCanChinh(thongSo, QStringLiteral("Lệch trục kiến trúc (b1)"), m_rad, ten,
                                   QStringLiteral("Trùng mép trái (trên) dầm"),
                                   QStringLiteral("Trùng mép phải (dưới) dầm"), m_txtLechKT, "TxtLechKT");
    m_txtCanMatDam = new QLineEdit(QStringLiteral("0"), thongSo);
    m_txtCanMatDam->setObjectName("TxtCanMatDam");
    m_txtCanMatDam->setMaximumWidth(110);
    auto* fl = new QFormLayout;
    fl->addRow(QStringLiteral("Căn mặt dầm (d)"), m_txtCanMatDam);
    auto* ts = new QVBoxLayout(thongSo);
    ts->addWidget(lech);
    ts->addLayout(fl);
    ts->addStretch(1);

    m_anh = new AnhMinhHoaCanChinh(
        [this](QPainter& p, const QSizeF& kt) { veCanChinhDam(p, kt, luaChonHienTai()); }, 230, this);
    m_anh->setObjectName("ImgMinhHoa");

    // Decimals by the length unit ("MM" whole numbers, "CM" one, "M" three); any other unit keeps the
    // edits as they are. Both offsets may be negative; "," is dropped by the number box.
    const bool biet = LaDonViDai(DVMoiDai);
    const input::DonViDai dv = input::donViDai(DVMoiDai);
    if (biet) {
        for (QLineEdit* e : {m_txtLechKT, m_txtCanMatDam}) input::setupLengthBox(e, dv, true);
    } else {
        for (QLineEdit* e : {m_txtLechKT, m_txtCanMatDam}) input::attachKeyFilter(e, input::filterKhongNhapDauPhay());
    }
    const auto chuSo = [&](double v) { return biet ? input::lengthText(v, dv) : input::numberText(v); };

    // One selected beam (a member that is not a column) gives its values; with several the defaults stay.
    const TGraphLine* mot = nullptr;
    int soChon = 0;
    for (const TGraphLine& t : model.MangThanh) {
        if (!t.select || t.Parallel == 3) continue;
        if (++soChon == 1) mot = &t;
        if (soChon == 2) break;
    }
    if (soChon == 1) {
        const double v = mot->LechTKTB;
        const int i = v == MaCanMepTruoc ? 1 : v == MaDungTam ? 0 : v == MaCanMepSau ? 2 : 3;
        m_rad[i]->setChecked(true);
        m_txtLechKT->setText(chuSo(i == 3 ? v : 0.0));
        m_txtCanMatDam->setText(chuSo(mot->CanMatDam));
    } else {
        m_txtLechKT->setText(chuSo(0));
        m_txtCanMatDam->setText(chuSo(0));
    }
    for (QRadioButton* r : m_rad) connect(r, &QRadioButton::toggled, this, [this] { capNhatTrangThai(); });
    for (QLineEdit* e : {m_txtLechKT, m_txtCanMatDam})
        connect(e, &QLineEdit::textChanged, this, [this] { m_anh->update(); });

    xepHopThoaiCanChinh(this, thongSo, m_anh, [this] { dongY(); });
    capNhatTrangThai();
}

CanChinhDam TFormCanChinhDam::luaChonHienTai() const {
    CanChinhDam c;
    for (int i = 0; i < 4; ++i)
        if (m_rad[i] && m_rad[i]->isChecked()) c.b1 = static_cast<KieuCanChinh>(i);
    if (m_txtLechKT && c.b1 == KieuCanChinh::NguoiDung) c.LechKT = input::readNumberOrZero(m_txtLechKT->text());
    if (m_txtCanMatDam) c.CanMatDam = input::readNumberOrZero(m_txtCanMatDam->text());
    return c;
}

void TFormCanChinhDam::capNhatTrangThai() {
    m_txtLechKT->setEnabled(m_rad[3]->isChecked());
    if (m_anh) m_anh->update();
}

// Both offsets must be numbers; a typed axis offset none of the codes -1, -2, -3, which would read back as a
// choice.
void TFormCanChinhDam::dongY() {
    CanChinhDam c = luaChonHienTai();
    if (!input::readNumber(m_txtCanMatDam->text(), c.CanMatDam)) {
        input::warnAt(m_txtCanMatDam, input::GiaTriNhapLoi, true);
        return;
    }
    if (c.b1 == KieuCanChinh::NguoiDung) {
        if (!input::readNumber(m_txtLechKT->text(), c.LechKT)) {
            input::warnAt(m_txtLechKT, input::GiaTriNhapLoi, true);
            return;
        }
        if (laMaCanChinh(c.LechKT)) {
            input::warnAt(m_txtLechKT, "Độ lệch trục không được bằng -1, -2 hoặc -3.", true);
            return;
        }
    }
    m_ketQua = c;
    accept();
}

} // namespace kp
