/*
 * Qt forms that show beam stirrup and reinforcement settings, check what the user typed and store
 * it when OK is pressed. The constructors build captioned fields through the helpers at the top,
 * fill them from the data passed in and hand a `dongY` handler to the button row. Each handler
 * reads all its fields into local variables first, and the first refused value ends it with a
 * warning and the dialog still open. Data is stored after the last check, so a cancelled or
 * refused input leaves the earlier values as they were. Two of the dialogs find their fields again
 * by object name, so the names set in the constructors and those used in the handlers must agree.
 * The last function turns the stored automatic set-up values into the parameters of the
 * reinforcement code.
 */
#include "app/reinforcement/ui/BeamEditorDialogs.h"

#include "app/input/DialogConventions.h"
#include "shared/util/ChuoiSo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

namespace kp {

namespace {

using input::qs;

// A fixed-size dialog in Tahoma.
void kieuHopThoai(QDialog* d, const char* name, const QString& title) {
    d->setObjectName(name);
    d->setWindowTitle(title);
    d->setFont(QFont(QStringLiteral("Tahoma")));
    // Clearing this one bit removes the "?" button from the title bar and keeps the window's other
    // flags.
    d->setWindowFlags(d->windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

QLabel* nhan(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

// Each caption with its field in two columns of `g`, one row each from row `r` on; the next free row.
int dongNhap(QGridLayout* g, QWidget* parent, int r, const std::vector<std::pair<QString, QWidget*>>& dong) {
    // The caller's `r` is a copy, so the row reached is handed back as the result. Six captions
    // from row 0 take rows 0 to 5 and return 6, where the caller can go on with rows of another
    // shape.
    for (const auto& [text, w] : dong) {
        g->addWidget(nhan(parent, text, w), r, 0);
        g->addWidget(w, r, 1);
        ++r;
    }
    return r;
}

// The button row ("btnDongY", "btnHuyBo", "btnTroGiup") at the foot of `v`, the dialog's fixed-size layout;
// OK runs `dongY`.
void hangNut(QDialog* d, QVBoxLayout* v, std::function<void()> dongY) {
    const input::DialogButtons b = input::makeButtons(d, "btnDongY", "btnHuyBo", "btnTroGiup");
    // The dialog is the context object of the connection, so Qt drops it together with the dialog
    // and the callback, which captures `this`, can't run on a destroyed one.
    QObject::connect(b.ok, &QPushButton::clicked, d, std::move(dongY));
    v->addLayout(b.row);
    // The window follows the size hint of its layout and can't be resized by hand. The row goes to
    // the foot because callers add their other contents to `v` before this call.
    v->setSizeConstraint(QLayout::SetFixedSize);
}

// An editable box also accepts a diameter outside the list, so its text is set directly. A fixed
// box can show nothing but a list item, so `chon` is looked up, and a missing text (index -1)
// falls back to the first item.
QComboBox* hopDuongKinh(QWidget* parent, const char* name, const QStringList& items, const QString& chon,
                        bool editable = true) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setEditable(editable);
    if (editable) {
        input::attachKeyFilter(c, input::filterChiNhapSoNguyen());
        c->setCurrentText(chon);
    } else {
        c->setCurrentIndex(std::max(0, static_cast<int>(items.indexOf(chon))));
    }
    return c;
}

// `decimals` is 0 for whole-number fields and 2 for the fields that take fractions. The object
// name is needed later, when the OK handlers look fields up by it.
QLineEdit* oNhap(QWidget* parent, const char* name, const QString& text, int decimals) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    input::setupNumberBox(e, decimals, false);
    return e;
}

// A group box `ten` titled `tieuDe` of whole-number boxes, one row each: caption, objectName and value.
struct TruongSo {
    QString nhan;
    const char* ten;
    // Held as a double for all rows. An integer member must be cast by the caller, since brace
    // initialisation refuses the narrowing from a non-constant int to double.
    double giaTri;
};
// The boxes become children of the group, not of the dialog. The handlers still reach them from
// the dialog because `findChild` searches through nested children by default.
QGroupBox* nhomSoNguyen(QWidget* parent, const QString& tieuDe, const char* ten,
                        std::initializer_list<TruongSo> truong) {
    auto* g = new QGroupBox(tieuDe, parent);
    g->setObjectName(ten);
    std::vector<std::pair<QString, QWidget*>> dong;
    for (const TruongSo& t : truong)
        dong.emplace_back(t.nhan, oNhap(g, t.ten, qs(formatNumber(t.giaTri)), 0));
    // Constructing the grid with `g` as parent installs it as the group's layout, and Qt then owns
    // it.
    dongNhap(new QGridLayout(g), g, 0, dong);
    return g;
}

// Diameters from `from` mm on.
QStringList tu(const QString& from) {
    const QStringList& all = danhSachDuongKinh();
    // Relies on the ascending order of the list. "10" is at index 2, so the result drops "6" and
    // "8" and keeps 13 entries; a text not in the list gives -1, raised to 0, which returns the
    // whole list.
    return all.mid(std::max(0, static_cast<int>(all.indexOf(from))));
}

// The readers of OK: each warns at its field and returns false when the value is refused.
// (The boxes take no negative value: a typed minus is refused here, by the box's name.)
bool soThuc(QLineEdit* e, double& out) { return input::readBox(e, out); }
// The check for a positive value runs just when the text could be read, so an unreadable entry
// isn't tested a second time.
bool soDuong(QLineEdit* e, double& out) { return soThuc(e, out) && input::requirePositive(e, out); }
// Accepts `min` to `max`, both included. `out` may already hold the refused number when this
// returns false, so callers pass a local variable and store it after success.
bool soNguyen(QWidget* field, const QString& text, int& out, int min, int max) {
    if (!input::readWholeNumber(text.trimmed(), out)) {
        input::warnAt(field, input::GiaTriNhapLoi, true);
        return false;
    }
    // The wording fits a `min` of 0 or 1, the two values in use: 1 gives "must be greater than 0",
    // 0 gives "must not be less than 0". Another minimum would need its own text.
    if (out < min) {
        // A field for which no name is found is called "Giá trị" in the warning, so the sentence
        // still has a subject.
        const std::string ten = input::tenTruong(field);
        input::warnAt(field, (ten.empty() ? std::string("Giá trị") : ten) +
                                 (min > 0 ? " phải lớn hơn 0" : " không được nhỏ hơn 0"),
                      true);
        return false;
    }
    if (out > max) {
        input::warnAt(field, input::GiaTriNhapLoi, true);
        return false;
    }
    return true;
}
// The upper limit of 255 lets the result fit the 8-bit diameters of the beam settings. Without it
// 300 would be stored as 44.
bool duongKinh(QComboBox* c, int& out) { return soNguyen(c, c->currentText(), out, 1, 255); }

} // namespace

// The list is built at the first call and shared afterwards. `TDLfrmSHT::cbDK` holds a position in
// it, not a diameter, so inserting or reordering entries changes the meaning of stored values;
// position 1 is "8".
const QStringList& danhSachDuongKinh() {
    static const QStringList list = {"6", "8", "10", "12", "14", "16", "18", "20", "22", "25", "28", "30", "32", "36", "40"};
    return list;
}

// ---- "Thông số thép đai"

TfrmThepDai::TfrmThepDai(cad::Document& VDVe, cad::Handle DimThepDaiChon, Kdamlt& Dam, QWidget* parent)
    : QDialog(parent), m_ve(VDVe), m_dim(DimThepDaiChon), m_dam(Dam) {
    kieuHopThoai(this, "TfrmThepDai", QStringLiteral("Thông số thép đai"));
    auto* g = new QGroupBox(this);
    g->setObjectName("GroupBox1");
    m_spnSHT = new QSpinBox(g);
    m_spnSHT->setObjectName("spnSHT");
    // The spin box clamps what it is given, so a mark outside 0 to 1000 would show as the nearer
    // limit.
    m_spnSHT->setRange(0, 1000);
    m_cmbDuongKinh = hopDuongKinh(g, "cmbDuongKinh", danhSachDuongKinh(), QStringLiteral("8"));
    m_txtkc = oNhap(g, "txtkc", QStringLiteral("150"), 0);
    dongNhap(new QGridLayout(g), g, 0,
             {{QStringLiteral("Số hiệu thép"), m_spnSHT},
              {QStringLiteral("Đường kính"), m_cmbDuongKinh},
              {QStringLiteral("Khoảng cách"), m_txtkc}});

    auto* v = new QVBoxLayout(this);
    v->addWidget(g);
    hangNut(this, v, [this] { dongY(); });

    // Looked up after the controls exist because the entry found fills them. The index is kept for
    // `showEvent`; a negative one means that there is no stirrup entry to edit, and the fields
    // keep their defaults.
    m_k = reinforcement::ChiSoThepDai(m_ve, m_dim, m_dam);
    if (m_k >= 0) {
        const KThDaiMC& z = m_dam.ThDai[static_cast<size_t>(m_k)];
        m_spnSHT->setValue(z.SH);
        m_cmbDuongKinh->setCurrentText(QString::number(z.DK));
        m_txtkc->setText(qs(formatNumber(z.UD)));
    }
}

void TfrmThepDai::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // With no entry to edit the dialog closes itself. The zero timer puts this off until control
    // is back in the event loop, so the show event is complete before `reject` hides the window.
    if (m_k < 0) QTimer::singleShot(0, this, &QDialog::reject);
}

void TfrmThepDai::dongY() {
    int dk = 0, ud = 0;
    // The diameter is checked first and a refusal skips the spacing, so one warning appears at a
    // time. The spacing must be at least 1; the mark needs no check because the spin box limits
    // it.
    if (!duongKinh(m_cmbDuongKinh, dk) || !soNguyen(m_txtkc, m_txtkc->text(), ud, 1, std::numeric_limits<int>::max()))
        return;
    // The dialog result tells the caller whether the stirrup was written: a failed write closes
    // the dialog as if it had been cancelled.
    if (reinforcement::GhiThepDai(m_ve, m_dim, m_dam, m_spnSHT->value(), dk, ud)) accept();
    else reject();
}

// ---- "Diện tích thép mặt cắt dầm"

TfrmDTThepdam::TfrmDTThepdam(const KThietKeDam& ThongSoThietKe, const reinforcement::DienTichChon& dienTich,
                             QWidget* parent)
    : QDialog(parent), m_ts(ThongSoThietKe), m_mm2(dienTich.mm2) {
    kieuHopThoai(this, "TfrmDTThepdam", QStringLiteral("Diện tích thép mặt cắt dầm"));
    // The title set above stays when the caller supplies none.
    if (!dienTich.tieuDe.empty()) setWindowTitle(qs(dienTich.tieuDe));
    const QStringList& all = danhSachDuongKinh();

    auto* txtDienTich = oNhap(this, "txtDienTich", QStringLiteral("5.00"), 2);
    txtDienTich->setAlignment(Qt::AlignRight);
    auto* Ed_HsTangThep = oNhap(this, "Ed_HsTangThep", QStringLiteral("1.00"), 2);
    auto* ed_HsoThepDuoi = oNhap(this, "ed_HsoThepDuoi", QStringLiteral("1.00"), 2);
    auto* cb_DuongKinhMIn = hopDuongKinh(this, "cb_DuongKinhMIn", tu("10"), QStringLiteral("14"));
    auto* cb_DuongKinhMax = hopDuongKinh(this, "cb_DuongKinhMax", tu("12"), QStringLiteral("28"));
    auto* ed_CdaiNhipKOCatThep = oNhap(this, "ed_CdaiNhipKOCatThep", QStringLiteral("2500"), 2);
    auto* CK_DkinhUser = new QCheckBox(QStringLiteral("Người dùng tự chọn đ.kính thép"), this);
    CK_DkinhUser->setObjectName("CK_DkinhUser");
    auto* CB_DKUer = hopDuongKinh(this, "CB_DKUer", tu("10"), QStringLiteral("16"));
    auto* CK_UonThepDuoi = new QCheckBox(QStringLiteral("Thép dưới uốn lên trên"), this);
    CK_UonThepDuoi->setObjectName("CK_UonThepDuoi");
    auto* Cb_DkThepDai = hopDuongKinh(this, "Cb_DkThepDai", all, QStringLiteral("8"));
    auto* Ed_KTD = oNhap(this, "Ed_KTD", QStringLiteral("2500"), 2);
    auto* CB_DKThepCT = hopDuongKinh(this, "CB_DKThepCT", all, QStringLiteral("16"));
    auto* Ed_CcaoBtriCauTao = oNhap(this, "Ed_CcaoBtriCauTao", QStringLiteral("700"), 2);
    auto* ed_UD2 = oNhap(this, "ed_UD2", QStringLiteral("200"), 2);
    auto* ED_UD1 = oNhap(this, "ED_UD1", QStringLiteral("100"), 2);
    auto* CB_DKGiaCuong = hopDuongKinh(this, "CB_DKGiaCuong", all, QStringLiteral("8"));
    auto* ED_SoThanhGC = oNhap(this, "ED_SoThanhGC", QStringLiteral("4"), 0);
    auto* ED_KCGiaCuong = oNhap(this, "ED_KCGiaCuong", QStringLiteral("50"), 2);

    // The beam's set values; a value left unset keeps the form's default.
    const KThietKeDam& t = ThongSoThietKe;
    // The boxes are editable, so a stored diameter missing from the list, such as 24, is still
    // shown. The pairs hold copies of the values, and 0 marks an unset one.
    const std::pair<QComboBox*, int> duongKinh[] = {{cb_DuongKinhMIn, t.DKThepMin},    {cb_DuongKinhMax, t.DKThepMax},
                                                    {CB_DKUer, t.DKThepNguoiDungChon}, {Cb_DkThepDai, t.DkThepDai},
                                                    {CB_DKThepCT, t.DKThepCauTao},     {CB_DKGiaCuong, t.DKGiaCuong}};
    for (const auto& [c, v] : duongKinh)
        if (v != 0) c->setCurrentText(QString::number(v));
    if (t.SoThanhGC != 0) ED_SoThanhGC->setText(QString::number(t.SoThanhGC));
    CK_DkinhUser->setChecked(t.NguoiDungTuChonThep);
    CK_UonThepDuoi->setChecked(t.UonThepDuoi);
    // For these lengths, factors and spacings a negative value counts as unset too, unlike the
    // diameters, which are compared with 0 alone.
    const std::pair<QLineEdit*, double> so[] = {{Ed_KTD, t.LMinThepDai},
                                                {ed_CdaiNhipKOCatThep, t.LMinThepChinh},
                                                {Ed_HsTangThep, t.HeSoTangThep},
                                                {ed_HsoThepDuoi, t.HeSoTangThepDuoi},
                                                {ED_UD1, t.UDai1},
                                                {ed_UD2, t.UDai2},
                                                {ED_KCGiaCuong, t.UGiaCuong},
                                                {Ed_CcaoBtriCauTao, t.CCaoBtriThepCT}};
    for (const auto& [e, v] : so)
        if (v > 0) e->setText(qs(formatNumber(v)));
    // The area is held in mm2 and shown in cm2: 500 mm2 appears as 5. It replaces the default text
    // in every case, also for an area of 0.
    txtDienTich->setText(qs(formatNumber(dienTich.mm2 / 100)));

    auto* g = new QGridLayout;
    int r = dongNhap(g, this, 0,
                     {{QStringLiteral("Diện tích thép mặt cắt (cm2)"), txtDienTich},
                      {QStringLiteral("Hệ số tăng cốt thép trên"), Ed_HsTangThep},
                      {QStringLiteral("Hệ số tăng cốt thép dưới"), ed_HsoThepDuoi},
                      {QStringLiteral("Đường kính thép nhỏ nhất"), cb_DuongKinhMIn},
                      {QStringLiteral("Đường kính thép lớn nhất"), cb_DuongKinhMax},
                      {QStringLiteral("Chiều dài nhịp không cắt thép"), ed_CdaiNhipKOCatThep}});
    // The first block took rows 0 to 5, so this check box and its diameter share row 6, the next
    // check box spans both columns of row 7, and the remaining fields start at row 8.
    g->addWidget(CK_DkinhUser, r, 0);
    g->addWidget(CB_DKUer, r, 1);
    ++r;
    g->addWidget(CK_UonThepDuoi, r, 0, 1, 2);
    ++r;
    dongNhap(g, this, r,
             {{QStringLiteral("Đường kính thép đai "), Cb_DkThepDai},
              {QStringLiteral("Chiều dài nhịp max đặt 1 kiểu thép đai"), Ed_KTD},
              {QStringLiteral("Đường kính thép cấu tạo"), CB_DKThepCT},
              {QStringLiteral("Chiều cao dầm bố trí thép cấu tạo"), Ed_CcaoBtriCauTao},
              {QStringLiteral("Khoảng cách các thép đai giữa nhịp"), ed_UD2},
              {QStringLiteral("Khoảng cách các thép đai đầu nhịp"), ED_UD1},
              {QStringLiteral("Đường kính thép gia cường dầm phụ"), CB_DKGiaCuong},
              {QStringLiteral("Số thanh gia cường một bên"), ED_SoThanhGC},
              {QStringLiteral("Khoảng cách các thép gia cường"), ED_KCGiaCuong}});

    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    hangNut(this, v, [this] { dongY(); });
}

void TfrmDTThepdam::dongY() {
    auto edit = [this](const char* name) { return findChild<QLineEdit*>(name); };
    auto hop = [this](const char* name) { return findChild<QComboBox*>(name); };
    // The result of `findChild` is used without a null test, so `name` must be the object name of
    // an existing check box.
    auto chk = [this](const char* name) { return findChild<QCheckBox*>(name)->isChecked(); };
    // Every field first: nothing is written when one is refused.
    double dienTich = 0;
    if (!soThuc(edit("txtDienTich"), dienTich)) return;
    // An area of 0 is allowed, so this field can't use `soDuong`, which demands a value above 0.
    if (dienTich < 0) {
        input::warnAt(edit("txtDienTich"), input::tenTruong(edit("txtDienTich")) + " không được nhỏ hơn 0", true);
        return;
    }
    // Work goes on in a copy of the current settings. Members that have no field here keep their
    // values, and a refusal further down discards the copy with whatever was already read into it.
    KThietKeDam t = m_ts;
    // Targets and field names are paired by position: entry 0 links `HeSoTangThep` with
    // "Ed_HsTangThep". A new field needs an entry at the same place in both arrays and a higher
    // bound in the loop.
    double* const duong[] = {&t.HeSoTangThep, &t.HeSoTangThepDuoi, &t.LMinThepChinh, &t.LMinThepDai,
                             &t.CCaoBtriThepCT, &t.UDai2, &t.UDai1, &t.UGiaCuong};
    const char* const tenDuong[] = {"Ed_HsTangThep", "ed_HsoThepDuoi", "ed_CdaiNhipKOCatThep", "Ed_KTD",
                                    "Ed_CcaoBtriCauTao", "ed_UD2", "ED_UD1", "ED_KCGiaCuong"};
    for (int i = 0; i < 8; ++i)
        if (!soDuong(edit(tenDuong[i]), *duong[i])) return;
    // Paired by position in the same way. The members are 8-bit, so each value is read into an int
    // first and narrowed after its range check.
    std::uint8_t* const dk[] = {&t.DKThepMin, &t.DKThepMax, &t.DKThepNguoiDungChon, &t.DkThepDai, &t.DKThepCauTao,
                                &t.DKGiaCuong};
    const char* const tenDk[] = {"cb_DuongKinhMIn", "cb_DuongKinhMax", "CB_DKUer", "Cb_DkThepDai", "CB_DKThepCT",
                                 "CB_DKGiaCuong"};
    for (int i = 0; i < 6; ++i) {
        int v = 0;
        if (!duongKinh(hop(tenDk[i]), v)) return;
        *dk[i] = static_cast<std::uint8_t>(v);
    }
    int soThanh = 0;
    // Zero bars are accepted here, while 255 is the most that the 8-bit member can hold.
    if (!soNguyen(edit("ED_SoThanhGC"), edit("ED_SoThanhGC")->text(), soThanh, 0, 255)) return;
    t.SoThanhGC = static_cast<std::uint8_t>(soThanh);
    t.NguoiDungTuChonThep = chk("CK_DkinhUser");
    t.UonThepDuoi = chk("CK_UonThepDuoi");
    m_ts = t;
    // Back from cm2 to mm2, the reverse of the constructor: 12.5 becomes 1250.
    m_mm2 = dienTich * 100;
    accept();
}

// ---- "Thiết lập thép tự động"

TfrmSHT::TfrmSHT(TDLfrmSHT& DLfrmSHT, int& UDai1, int& UDai2, QWidget* parent)
    : QDialog(parent), m_dl(DLfrmSHT), m_udai1(UDai1), m_udai2(UDai2) {
    kieuHopThoai(this, "TfrmSHT", QStringLiteral("Thiết lập thép tự động"));
    const QStringList& all = danhSachDuongKinh();
    auto* cbDK = hopDuongKinh(this, "cbDK", all, all.value(m_dl.cbDK), false);
    // This line decides the selection. A stored position inside the list is kept, and one outside
    // it, such as -1 or 20, selects position 1, the diameter 8.
    cbDK->setCurrentIndex(m_dl.cbDK >= 0 && m_dl.cbDK < all.size() ? m_dl.cbDK : 1);

    auto* dai = nhomSoNguyen(this, QStringLiteral("Thiết lập lại khoảng thép đai"), "GroupBox1",
                             {{QStringLiteral("Chiều dài nhịp lớn nhất đặt 1 kiểu TĐ"), "NumKTD", m_dl.NumKTD},
                              {QStringLiteral("Khoảng cách các thép đai đầu nhịp"), "ed_udai1", m_dl.ed_udai1},
                              {QStringLiteral("Khoảng cách các thép đai giữa nhịp"), "ed_udai2", m_dl.ed_udai2}});
    auto* gc = nhomSoNguyen(
        this, QStringLiteral("Số liệu thép gia cường dầm phụ"), "GroupBox2",
        {{QStringLiteral("Khoảng cách thép gia cường(mm)"), "txtKCGiaCuong", m_dl.txtKCGiaCuong},
         {QStringLiteral("Số thanh bên trái "), "TxtSoThanhTrai", static_cast<double>(m_dl.TxtSoThanhTrai)},
         {QStringLiteral("Số thanh bên phải"), "TxtSoThanhPhai", static_cast<double>(m_dl.TxtSoThanhPhai)}});

    auto* ChkBoTriToanBo = new QCheckBox(QStringLiteral("Bố trí cho toàn bộ dầm trong danh sách"), this);
    ChkBoTriToanBo->setObjectName("ChkBoTriToanBo");
    ChkBoTriToanBo->setChecked(m_dl.ChkBoTriToanBo);

    auto* top = new QGridLayout;
    dongNhap(top, this, 0, {{QStringLiteral("Đường kính thép đai và gia cường"), cbDK}});
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(dai);
    v->addWidget(gc);
    v->addWidget(ChkBoTriToanBo);
    hangNut(this, v, [this] { dongY(); });
}

void TfrmSHT::dongY() {
    auto edit = [this](const char* name) { return findChild<QLineEdit*>(name); };
    constexpr int kMax = std::numeric_limits<int>::max();
    int ktd = 0, u1 = 0, u2 = 0, kc = 0, trai = 0, phai = 0;
    // Each row ties a field to its local variable and its minimum. Spacings and the span length
    // must be at least 1, whereas the bar count on either side may be 0.
    const struct {
        const char* name;
        int* out;
        int min;
    } fields[] = {{"NumKTD", &ktd, 1},       {"ed_udai1", &u1, 1},       {"ed_udai2", &u2, 1},
                  {"txtKCGiaCuong", &kc, 1}, {"TxtSoThanhTrai", &trai, 0}, {"TxtSoThanhPhai", &phai, 0}};
    // Stops at the first refused field. The values are still in locals at that point, so neither
    // the stored settings nor the two separate spacings have changed.
    for (const auto& f : fields)
        if (!soNguyen(edit(f.name), edit(f.name)->text(), *f.out, f.min, kMax)) return;
    // Stores the position in the diameter list, the form in which the constructor and
    // `thongSoThietLap` read it.
    m_dl.cbDK = findChild<QComboBox*>("cbDK")->currentIndex();
    m_dl.NumKTD = ktd;
    m_dl.ed_udai1 = u1;
    m_dl.ed_udai2 = u2;
    m_dl.txtKCGiaCuong = kc;
    m_dl.TxtSoThanhTrai = trai;
    m_dl.TxtSoThanhPhai = phai;
    m_dl.ChkBoTriToanBo = findChild<QCheckBox*>("ChkBoTriToanBo")->isChecked();
    // The two stirrup spacings are also written to the separate integers passed to the
    // constructor, so both places hold the same figures after OK.
    m_udai1 = u1;
    m_udai2 = u2;
    accept();
}

reinforcement::ThongSoThietLapDai thongSoThietLap(const TDLfrmSHT& DLfrmSHT) {
    reinforcement::ThongSoThietLapDai p;
    p.LMaxMotKieuDai = DLfrmSHT.NumKTD;
    // Turns the stored list position into a diameter in mm: 3 gives "12" and so 12. A position
    // outside the list gives 8, the same choice that the dialog shows for it.
    p.DK = danhSachDuongKinh().value(DLfrmSHT.cbDK, QStringLiteral("8")).toInt();
    // The cast drops any fraction, so 150.7 would become 150. Values confirmed in the dialog are
    // whole numbers already.
    p.UDai1 = static_cast<int>(DLfrmSHT.ed_udai1);
    p.UDai2 = static_cast<int>(DLfrmSHT.ed_udai2);
    p.KCGiaCuong = static_cast<int>(DLfrmSHT.txtKCGiaCuong);
    p.SoThanhTrai = DLfrmSHT.TxtSoThanhTrai;
    p.SoThanhPhai = DLfrmSHT.TxtSoThanhPhai;
    p.BoTriToanBo = DLfrmSHT.ChkBoTriToanBo;
    return p;
}

} // namespace kp
