#include "app/reinforcement/ui/TFormCanChinhDam.h"

#include "app/input/DialogConventions.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <functional>

namespace kp {

namespace {

// The sketch of "Ảnh minh họa": a beam section hanging from the slab, the architectural axis placed as
// chosen with b1 dimensioned from the axis to the section's centre, and the top-face offset d from the
// floor level to the beam's top face.
class AnhMinhHoa : public QWidget {
public:
    explicit AnhMinhHoa(std::function<CanChinhDam()> luaChon, QWidget* parent)
        : QWidget(parent), m_luaChon(std::move(luaChon)) {
        setMinimumSize(230, 230);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        const CanChinhDam c = m_luaChon();
        const double s = std::min(width(), height());
        const double b = s * 0.30, h = s * 0.45;
        const double cx = width() / 2.0;
        const double sanY = height() * 0.25; // floor level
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
        p.drawLine(QPointF(10, sanY), QPointF(width() - 10, sanY));
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(215, 215, 215));
        p.drawRect(dam);
        // The axis.
        p.setPen(QPen(QColor(200, 0, 0), 1, Qt::DashDotLine));
        p.drawLine(QPointF(trucX, 8), QPointF(trucX, height() - 8));
        // b1 from the axis to the centre, below the section.
        p.setPen(QPen(QColor(0, 0, 170), 1));
        const double yB1 = dam.bottom() + 18;
        p.drawLine(QPointF(trucX, yB1), QPointF(cx, yB1));
        p.drawLine(QPointF(cx, dam.bottom() + 4), QPointF(cx, yB1 + 4));
        p.drawText(QRectF(std::min(trucX, cx) - 20, yB1 + 2, std::abs(trucX - cx) + 40, 18), Qt::AlignCenter,
                   QStringLiteral("b1"));
        // d from the floor level to the top face, right of the section.
        const double xD = dam.right() + 22;
        p.drawLine(QPointF(xD, sanY), QPointF(xD, dam.top()));
        p.drawLine(QPointF(dam.right() + 4, dam.top()), QPointF(xD + 4, dam.top()));
        p.drawText(QRectF(xD + 4, std::min(sanY, dam.top()) - 9, 30, std::abs(dam.top() - sanY) + 18),
                   Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("d"));
    }

private:
    std::function<CanChinhDam()> m_luaChon;
};

} // namespace

TFormCanChinhDam::TFormCanChinhDam(const Model& model, const std::string& DVMoiDai, QWidget* parent)
    : QDialog(parent) {
    setObjectName("TFormCanChinhDam");
    setWindowTitle(QStringLiteral("Căn chỉnh dầm"));

    auto* thongSo = new QGroupBox(QStringLiteral("Thông số chi tiết"), this);
    auto* lech = new QGroupBox(QStringLiteral("Lệch trục kiến trúc (b1)"), thongSo);
    const char* ten[4] = {"RadDungTam", "RadCanMepTrai", "RadCanMepPhai", "RadNguoiDung"};
    const QString chu[4] = {QStringLiteral("Đúng tâm"), QStringLiteral("Trùng mép trái (trên) dầm"),
                            QStringLiteral("Trùng mép phải (dưới) dầm"), QStringLiteral("Người dùng nhập")};
    auto* nhom = new QButtonGroup(lech);
    for (int i = 0; i < 4; ++i) {
        m_rad[i] = new QRadioButton(chu[i], lech);
        m_rad[i]->setObjectName(ten[i]);
        nhom->addButton(m_rad[i]);
    }
    m_rad[0]->setChecked(true);
    m_txtLechKT = new QLineEdit(QStringLiteral("0"), lech);
    m_txtLechKT->setObjectName("TxtLechKT");
    m_txtLechKT->setMaximumWidth(110);
    auto* gl = new QGridLayout(lech);
    for (int i = 0; i < 3; ++i) gl->addWidget(m_rad[i], i, 0, 1, 2);
    gl->addWidget(m_rad[3], 3, 0);
    gl->addWidget(m_txtLechKT, 3, 1);
    m_txtCanMatDam = new QLineEdit(QStringLiteral("0"), thongSo);
    m_txtCanMatDam->setObjectName("TxtCanMatDam");
    m_txtCanMatDam->setMaximumWidth(110);
    auto* fl = new QFormLayout;
    fl->addRow(QStringLiteral("Căn mặt dầm (d)"), m_txtCanMatDam);
    auto* ts = new QVBoxLayout(thongSo);
    ts->addWidget(lech);
    ts->addLayout(fl);
    ts->addStretch(1);

    m_anh = new AnhMinhHoa([this] { return luaChonHienTai(); }, this);
    m_anh->setObjectName("ImgMinhHoa");
    auto* panel = new QGroupBox(QStringLiteral("Ảnh minh họa"), this);
    auto* pl = new QVBoxLayout(panel);
    pl->addWidget(m_anh);

    // Decimals by the length unit ("MM" whole numbers, "CM" one, "M" three); any other unit keeps the
    // edits as they are. Both offsets may be negative; "," is dropped by the number box.
    std::string u;
    for (char ch : DVMoiDai) u += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const bool biet = u == "MM" || u == "CM" || u == "M";
    const input::DonViDai dv = input::donViDai(u);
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

    const input::DialogButtons b = input::makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, [this] { dongY(); });
    auto* top = new QHBoxLayout;
    top->addWidget(thongSo, 1);
    top->addWidget(panel, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addLayout(b.row);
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
