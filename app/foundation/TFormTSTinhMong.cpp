/*
 * Shows a record of footing calculation parameters in boxes and radio buttons and writes it back
 * as a whole on OK; a second, smaller dialog asks which drawings to make. The constructor builds
 * the controls, connects the two methods that enable or disable boxes, then loads the record.
 * accept parses into a copy of the record and assigns it to m_ts only after each box has passed.
 * The drawing dialog keeps no members: its two getters look its check boxes up by object name.
 */
#include "app/foundation/TFormTSTinhMong.h"

#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "shared/util/InputLimits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kp::foundation {

using namespace kp::input;

namespace {

// Makes a right-aligned number box; the decimals given here should match those given to so() when
// the box is filled.
QLineEdit* oSo(QWidget* parent, const char* name, int decimals, bool signedValue) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    setupNumberBox(e, decimals, signedValue);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QRadioButton* nut(QWidget* parent, const char* name, const char* text) {
    auto* r = new QRadioButton(QString::fromUtf8(text), parent);
    r->setObjectName(name);
    return r;
}

// Takes two neighbouring columns, col for the label and col + 1 for the box. The label shares the
// box's parent and is its buddy, so w must already have a parent when it is passed in.
void dong(QGridLayout* g, int row, int col, const char* text, QWidget* w) {
    auto* l = new QLabel(QString::fromUtf8(text), w->parentWidget());
    l->setBuddy(w);
    g->addWidget(l, row, col);
    g->addWidget(w, row, col + 1);
}

// Fixed decimals without an exponent: so(12.3456, 3) gives 12.346.
QString so(double v, int decimals) { return QString::number(v, 'f', decimals); }

} // namespace

// ts is held by reference until accept writes to it, so the record must outlive the dialog. The
// two unit names are kept for reading the forces.
TFormTSTinhMong::TFormTSTinhMong(TDLFormTSTinhMong& ts, QWidget* parent, std::string DVMoiLuc, std::string DVMoiDai)
    : QDialog(parent), m_ts(ts), m_luc(std::move(DVMoiLuc)), m_dai(std::move(DVMoiDai)) {
    setObjectName("TFormTSTinhMong");
    setWindowTitle(QStringLiteral("Gán thông số tính toán móng"));

    auto* noiLuc = new QGroupBox(QStringLiteral("Số liệu nội lực tính toán chân cột"), this);
    auto* nl = new QGridLayout(noiLuc);
    m_tuZRM = nut(noiLuc, "RadTuZRM", "Tự đọc số liệu phản lực từ ZRM");
    m_nguoiNhap = nut(noiLuc, "RadSoLieuNguoiNhap", "Số liệu do người dùng nhập");
    // The group makes the two force sources exclude each other; the bearing-capacity pair gets a
    // group of its own, so a choice in one pair leaves the other alone.
    auto* g1 = new QButtonGroup(this);
    g1->addButton(m_tuZRM);
    g1->addButton(m_nguoiNhap);
    nl->addWidget(m_tuZRM, 0, 0, 1, 4);
    nl->addWidget(m_nguoiNhap, 1, 0, 1, 4);
    m_nz = oSo(noiLuc, "TxtNz", 3, true);
    m_qx = oSo(noiLuc, "TxtQx", 3, true);
    m_qy = oSo(noiLuc, "TxtQy", 3, true);
    m_mx = oSo(noiLuc, "TxtMx", 3, true);
    m_my = oSo(noiLuc, "TxtMy", 3, true);
    m_hsvt = oSo(noiLuc, "TxtHSVT", 2, false);
    dong(nl, 2, 0, "Nz", m_nz);
    dong(nl, 2, 2, "Hệ số vượt tải", m_hsvt);
    dong(nl, 3, 0, "Qx", m_qx);
    dong(nl, 3, 2, "Mx", m_mx);
    dong(nl, 4, 0, "Qy", m_qy);
    dong(nl, 4, 2, "My", m_my);
    auto* chuY1 = new QLabel(QStringLiteral("Chú ý: Dấu của Nz, Qx, Qy, Mx, My theo quy ước của trục tọa độ Oxyz."), noiLuc);
    auto* chuY2 = new QLabel(QStringLiteral("Với Nz, chiều dương quy ước hướng từ trên xuống dưới."), noiLuc);
    nl->addWidget(chuY1, 5, 0, 1, 4);
    nl->addWidget(chuY2, 6, 0, 1, 4);

    auto* thongSo = new QGroupBox(QStringLiteral("Thông số tính toán móng"), this);
    auto* tg = new QGridLayout(thongSo);
    m_tlRieng = oSo(thongSo, "TxtTLRieng", 2, false);
    m_beDay = oSo(thongSo, "TxtBeDay", 2, false);
    m_doLun = oSo(thongSo, "TxtDoLun", 2, false);
    dong(tg, 0, 0, "Trọng lượng riêng trung bình của móng và đất đắp", m_tlRieng);
    dong(tg, 1, 0, "Bề dầy tính lún của một lớp phân tố", m_beDay);
    dong(tg, 2, 0, "Độ lún cho phép(Cm)", m_doLun);
    m_terzaghi = nut(thongSo, "RadTerzaghi", "Xác định sức chịu tải nền theo Terzaghi");
    m_chiuTaiNhap = nut(thongSo, "RadChiuTaiNguoiNhap", "Xác định sức chịu tải nền do người dùng nhập");
    auto* g2 = new QButtonGroup(this);
    g2->addButton(m_terzaghi);
    g2->addButton(m_chiuTaiNhap);
    tg->addWidget(m_terzaghi, 3, 0, 1, 2);
    tg->addWidget(m_chiuTaiNhap, 4, 0);
    m_rtc = oSo(thongSo, "TxtRtc", 2, false);
    // This box shares row 4 with the radio button that enables it, so its label and box go into a
    // small row layout in column 1 instead of through dong.
    auto* rtc = new QHBoxLayout;
    auto* lRtc = new QLabel(QStringLiteral("Rtc="), thongSo);
    lRtc->setBuddy(m_rtc);
    rtc->addWidget(lRtc);
    rtc->addWidget(m_rtc);
    tg->addLayout(rtc, 4, 1);
    // The visible label ends in an equals sign; the accessible name gives the box its plain name.
    m_rtc->setAccessibleName(QStringLiteral("Rtc"));
    m_fs = oSo(thongSo, "TxtFs", 2, false);
    dong(tg, 5, 0, "Hệ số an toàn(Fs)", m_fs);
    // The height pair has its own group box as parent. Radio buttons with the same parent exclude
    // each other by default, so no QButtonGroup is needed here.
    auto* chieuCao = new QGroupBox(QStringLiteral("Chiều cao tính toán móng"), thongSo);
    auto* cl = new QHBoxLayout(chieuCao);
    m_caoTB = nut(chieuCao, "RadChieuCaoTB", "Theo chiều cao trung bình");
    m_caoCanh = nut(chieuCao, "RadChieuCaoCanhM", "Theo chiều cao cánh móng");
    cl->addWidget(m_caoTB);
    cl->addWidget(m_caoCanh);
    tg->addWidget(chieuCao, 6, 0, 1, 2);

    const DialogButtons b = makeButtons(this, "Cmddongy", "Cmdhuybo", "Cmdtrogiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormTSTinhMong::accept);
    // The values are kept with the footing placements; nothing computes with them yet, and the dialog says so.
    auto* chuaTinh = new QLabel(QStringLiteral("Các thông số này được lưu cùng móng; chương trình chưa tính sức "
                                               "chịu tải, độ lún hay số cọc của móng."),
                                this);
    chuaTinh->setObjectName("LblChuaTinhMong");
    chuaTinh->setWordWrap(true);
    auto* top = new QVBoxLayout(this);
    top->addWidget(noiLuc);
    top->addWidget(thongSo);
    top->addWidget(chuaTinh);
    top->addLayout(b.row);
    top->setSizeConstraint(QLayout::SetFixedSize);
    // Listening to one button of each pair is enough: since the pair is exclusive, choosing the
    // other button toggles this one off.
    connect(m_tuZRM, &QRadioButton::toggled, this, &TFormTSTinhMong::RadTuZRMClick);
    connect(m_terzaghi, &QRadioButton::toggled, this, &TFormTSTinhMong::RadTerzaghiClick);

    // Showing: the record's values and options.
    (ts.RadTuZRM ? m_tuZRM : m_nguoiNhap)->setChecked(true);
    // Called directly because toggled is emitted only on a change: when the record asks for typed
    // forces, m_tuZRM was never checked, no signal comes, and the state of the boxes would depend
    // on their defaults.
    RadTuZRMClick();
    m_nz->setText(so(ts.Nz, 3));
    m_qx->setText(so(ts.Qx, 3));
    m_qy->setText(so(ts.Qy, 3));
    m_mx->setText(so(ts.Mx, 3));
    m_my->setText(so(ts.My, 3));
    m_hsvt->setText(so(ts.HSVT, 2));
    m_tlRieng->setText(so(ts.TxtTLRieng, 2));
    m_beDay->setText(so(ts.TxtBeDay, 2));
    m_doLun->setText(so(ts.TxtDoLun, 2));
    m_rtc->setText(so(ts.Rtc, 2));
    m_fs->setText(so(ts.Fs, 2));
    (ts.RadTerzaghi ? m_terzaghi : m_chiuTaiNhap)->setChecked(true);
    // Needed for the same reason when the record uses the typed bearing capacity.
    RadTerzaghiClick();
    (ts.RadChieuCaoTB ? m_caoTB : m_caoCanh)->setChecked(true);
}

// Typed forces are open for editing only while m_tuZRM is off. The overload factor is left out of
// the list and stays enabled with either source.
void TFormTSTinhMong::RadTuZRMClick() {
    const bool nhap = !m_tuZRM->isChecked();
    for (QLineEdit* e : {m_nz, m_qx, m_qy, m_mx, m_my}) e->setEnabled(nhap);
}

// Rtc is open only while the typed capacity is chosen; its text is kept when the box is disabled.
void TFormTSTinhMong::RadTerzaghiClick() { m_rtc->setEnabled(!m_terzaghi->isChecked()); }

// Disabled boxes are read and checked like the others, so their contents must be valid numbers
// too. The first refused box ends the method with the dialog still open and m_ts unchanged.
void TFormTSTinhMong::accept() {
    // Starting from the current record carries over whatever the boxes and options do not set.
    TDLFormTSTinhMong t = m_ts;
    // The forces within the bound of every load box, in the project's units.
    const struct {
        // Each row ties a box to the field of t it fills, so a new force needs one more row here
        // besides its box and its loading line. Rows are checked in order, which decides the box
        // that is refused first.
        QLineEdit* o;
        double* v;
        int mu; // 0 a force, 1 a moment
    } luc[] = {{m_nz, &t.Nz, 0}, {m_qx, &t.Qx, 0}, {m_qy, &t.Qy, 0}, {m_mx, &t.Mx, 1}, {m_my, &t.My, 1}};
    for (const auto& l : luc)
        if (!docTai(l.o, m_luc, m_dai, l.mu, *l.v)) return;
    // The parameters within what a footing and its soil have, in their own units: the unit weight in T/m³,
    // the sublayer in metres, the settlement in centimetres as its label says, a typed bearing capacity in
    // T/m² (above 0 when it is the one used).
    const bool rtcDung = m_chiuTaiNhap->isChecked();
    const struct {
        QLineEdit* o;
        double* v;
        double tu, den;
        const char* donVi;
        // When true the lower bound itself is refused: the allowed settlement must be above 0,
        // whereas a safety factor equal to its minimum is accepted.
        bool tuLoaiTru;
    } so[] = {{m_hsvt, &t.HSVT, MinOverloadFactor, MaxOverloadFactor, "", false},
              {m_tlRieng, &t.TxtTLRieng, MinSoilUnitWeightTonnesPerCubicMetre, MaxSoilUnitWeightTonnesPerCubicMetre,
               "T/m³", false},
              {m_beDay, &t.TxtBeDay, MinSettlementLayerMetres, MaxSettlementLayerMetres, "m", false},
              {m_doLun, &t.TxtDoLun, 0, MaxAllowedSettlementCentimetres, "cm", true},
              {m_rtc, &t.Rtc, 0, MaxBearingCapacityTonnesPerSquareMetre, "T/m²", rtcDung},
              {m_fs, &t.Fs, MinSafetyFactor, MaxSafetyFactor, "", false}};
    for (const auto& x : so)
        if (!readInRange(x.o, x.tu, x.den, x.donVi, *x.v, x.tuLoaiTru)) return;
    // Only the first button of each pair is stored; false stands for the other one.
    t.RadTuZRM = m_tuZRM->isChecked();
    t.RadTerzaghi = m_terzaghi->isChecked();
    t.RadChieuCaoTB = m_caoTB->isChecked();
    // One assignment after all the checks, so the record never holds a mix of old and new values.
    m_ts = t;
    QDialog::accept();
}

// The object names set here are what matBang and chiTiet search for, so a name changed here must
// be changed there too.
TFormTheHienBanVeMong::TFormTheHienBanVeMong(QWidget* parent) : QDialog(parent) {
    setObjectName("TFormTheHienBanVeMong");
    setWindowTitle(QStringLiteral("Lựa chọn thể hiện bản vẽ móng"));
    auto* g = new QGroupBox(QStringLiteral("Chế độ vẽ"), this);
    auto* gl = new QVBoxLayout(g);
    auto* mb = new QCheckBox(QStringLiteral("Thể hiện bản vẽ mặt bằng móng"), g);
    mb->setObjectName("ChkMatBangMong");
    auto* ct = new QCheckBox(QStringLiteral("Thể hiện chi tiết bản vẽ móng"), g);
    ct->setObjectName("ChkBanVeMong");
    ct->setChecked(true);
    gl->addWidget(mb);
    gl->addWidget(ct);
    const DialogButtons b = makeButtons(this, "Cmddongy", "Cmdhuybo", "Cmdtrogiup");
    connect(b.ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* top = new QVBoxLayout(this);
    top->addWidget(g);
    top->addLayout(b.row);
    top->setSizeConstraint(QLayout::SetFixedSize);
}

// findChild returns null when no child has the name, and the result is used without a test; the
// name must stay equal to the one set in the constructor. The answer reflects the box at the
// moment of the call, so the dialog must still exist.
bool TFormTheHienBanVeMong::matBang() const { return findChild<QCheckBox*>("ChkMatBangMong")->isChecked(); }
bool TFormTheHienBanVeMong::chiTiet() const { return findChild<QCheckBox*>("ChkBanVeMong")->isChecked(); }

} // namespace kp::foundation
