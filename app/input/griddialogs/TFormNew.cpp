/*
 * Collects the data of a new project, lets the user edit its span and storey grids beforehand, and
 * replaces the caller's project object on OK. Both grid editors and accept() read the number
 * fields through docThamSo(), so nothing goes on with a refused value. An edited grid is kept in
 * m_trucX and m_trucY or in m_tang, and its flag DaSuaLuoiNhip or DaSuaLuoiTang makes it take the
 * place of the typed numbers. The length fields are in the unit DVDaiCu, which changes together
 * with their texts. After OK, tuyChon() and apDungLuoiDaSua() give the generation step its input.
 */
#include "app/input/griddialogs/TFormNew.h"

#include "app/input/DialogConventions.h"
#include "app/input/grid/ApplyGrids.h"
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"
#include "app/input/griddialogs/TfrmSualuoitang.h"
#include "app/input/griddialogs/TfrmTusinhtrucKT.h"
#include "shared/util/DonVi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <cmath>

namespace kp::input {

namespace {

// The id of a button is its index in `items`, so checkedId() can index the unit tables directly. A
// `checked` outside the list selects nothing and checkedId() is then -1, which the callers that
// index with it must clamp.
QButtonGroup* radios(QGroupBox* box, const char* name, const QStringList& items, int checked, bool row = false) {
    box->setObjectName(name);
    auto* group = new QButtonGroup(box);
    QBoxLayout* l = row ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], box);
        r->setObjectName(QString::fromLatin1(name) + QString::number(i));
        group->addButton(r, i);
        l->addWidget(r);
    }
    if (auto* b = group->button(checked)) b->setChecked(true);
    return group;
}

// Length unit factors: from the unit of index `from` to that of `to` (0 m, 1 cm, 2 mm).
double heSoDoiDonViDai(int from, int to) {
    // Example: from metres (0) to millimetres (2) gives 1000 / 1 = 1000, and from millimetres to
    // centimetres gives 100 / 1000 = 0.1. An index out of range is taken as the nearest valid one.
    static const double perMetre[] = {1, 100, 1000};
    return perMetre[std::clamp(to, 0, 2)] / perMetre[std::clamp(from, 0, 2)];
}

// The four tables are indexed by the radio button ids, so their order must match the items given
// to radios(). The first table of each pair gives the project's unit code, the second the status
// text: force 2 with length 1 gives "KN / Cm".
constexpr const char* kLuc[] = {"Ton", "Kgf", "KN", "N"};
constexpr const char* kLucText[] = {"Tấn / ", "Kg / ", "KN / ", "N / "};
constexpr const char* kDai[] = {"m", "Cm", "Mm"};
constexpr const char* kDaiText[] = {"Mét", "Cm", "Mm"};

} // namespace

// The project, the remembered values and the span editor are held by reference and must outlive
// the dialog. The project object is not changed before accept() has passed its checks.
TFormNew::TFormNew(TCongtrinh& congTrinh, RememberedDialogValues& nho, TfrmSuaLuoiNhip& suaLuoiNhip, QWidget* parent)
    : QDialog(parent), m_congTrinh(congTrinh), m_nho(nho), m_suaLuoiNhip(suaLuoiNhip) {
    setObjectName("TFormNew");
    setWindowTitle(QStringLiteral("Tạo mới"));
    const TDLFormNew& d = nho.DLFormNew;

    auto* info = new QGroupBox(QStringLiteral("Thông tin công trình"), this);
    auto* gi = new QGridLayout(info);
    const char* names[5] = {"TxtTenct", "TxtChuDT", "TxtDDXD", "TxtNguoitinh", "TxtNguoikiem"};
    const QString labels[5] = {QStringLiteral("Tên công trình"), QStringLiteral("Chủ đầu tư"),
                               QStringLiteral("Địa điểm xây dựng"), QStringLiteral("Người tính"),
                               QStringLiteral("Người kiểm")};
    const std::string* values[5] = {&d.TenCT, &d.ChuDauTu, &d.DiaDiem, &d.NguoiTinh, &d.NguoiKiem};
    for (int i = 0; i < 5; ++i) {
        m_texts[i] = new QLineEdit(qs(*values[i]), info);
        m_texts[i]->setObjectName(names[i]);
        m_texts[i]->setMinimumWidth(300);
        gi->addWidget(new QLabel(labels[i], info), i, 0);
        gi->addWidget(m_texts[i], i, 1);
    }

    // `whole` only picks the key filter for typing; the text is read and checked in docThamSo().
    auto edit = [this](QWidget* parent, const char* name, const QString& value, bool whole) {
        auto* e = new QLineEdit(value, parent);
        e->setObjectName(name);
        e->setMaximumWidth(90);
        // A typed minus goes in a length: OK refuses a negative one, naming the field.
        attachKeyFilter(e, whole ? filterChiNhapSoNguyen() : filterKhongNhapDauPhay());
        return e;
    };
    auto* nhip = new QGroupBox(QStringLiteral("Lưới nhịp"), this);
    auto* gn = new QGridLayout(nhip);
    m_bX = edit(nhip, "Ed_bX", QString::number(d.sbx), true);
    m_bY = edit(nhip, "Ed_By", QString::number(d.sby), true);
    m_Lx = edit(nhip, "Ed_Lx", numberText(d.kcx), false);
    m_Ly = edit(nhip, "Ed_Ly", numberText(d.kcy), false);
    gn->addWidget(new QLabel(QStringLiteral("Số bước theo trục X"), nhip), 0, 0);
    gn->addWidget(m_bX, 0, 1);
    gn->addWidget(new QLabel(QStringLiteral("Khoảng cách lưới theo X"), nhip), 0, 2);
    gn->addWidget(m_Lx, 0, 3);
    gn->addWidget(new QLabel(QStringLiteral("Số bước theo trục Y"), nhip), 1, 0);
    gn->addWidget(m_bY, 1, 1);
    gn->addWidget(new QLabel(QStringLiteral("Khoảng cách lưới theo Y"), nhip), 1, 2);
    gn->addWidget(m_Ly, 1, 3);
    auto* btnKT = new QPushButton(QStringLiteral("Trục kiến trúc"), nhip);
    btnKT->setObjectName("BtnKT");
    auto* btnEdn = new QPushButton(QStringLiteral("Chỉnh sửa lưới"), nhip);
    btnEdn->setObjectName("BtnEdn");
    auto* bn = new QHBoxLayout;
    bn->addStretch(1);
    bn->addWidget(btnKT);
    bn->addWidget(btnEdn);
    gn->addLayout(bn, 2, 0, 1, 4);

    auto* tang = new QGroupBox(QStringLiteral("Lưới tầng"), this);
    auto* gt = new QGridLayout(tang);
    m_st = edit(tang, "Ed_st", QString::number(d.st), true);
    // The names cross here: Ed_ht shows the remembered hdh, the typical storey height, while Ed_h1
    // shows the remembered ht, the height of storey 1. accept() writes them back the same way
    // round.
    m_ht = edit(tang, "Ed_ht", numberText(d.hdh), false);
    m_h1 = edit(tang, "Ed_h1", numberText(d.ht), false);
    gt->addWidget(new QLabel(QStringLiteral("Tổng số tầng"), tang), 0, 0);
    gt->addWidget(m_st, 0, 1);
    gt->addWidget(new QLabel(QStringLiteral("Chiều cao tầng điển hình"), tang), 0, 2);
    gt->addWidget(m_ht, 0, 3);
    gt->addWidget(new QLabel(QStringLiteral("Chiều cao tầng 1"), tang), 1, 2);
    gt->addWidget(m_h1, 1, 3);
    auto* btnEdt = new QPushButton(QStringLiteral("Chỉnh sửa lưới"), tang);
    btnEdt->setObjectName("BtnEdt");
    gt->addWidget(btnEdt, 1, 0, 1, 2, Qt::AlignLeft);

    auto* luc = new QGroupBox(QStringLiteral(" Đơn vị lực "), this);
    m_luc = radios(luc, "RadioDVluc", {QStringLiteral("Tấn"), "Kg", "KN", "N"}, d.dvluc, true);
    auto* dai = new QGroupBox(QStringLiteral(" Đơn vị dài "), this);
    m_dai = radios(dai, "RadioDVdai", {QStringLiteral("Mét"), "Cm", "Mm"}, d.dvdai, true);
    auto* tc = new QGroupBox(QStringLiteral("Tiêu chuẩn thiết kế"), this);
    m_tc = radios(tc, "RadioTc", {"TCVN 5574-91", "TCVN 5574-2012"}, d.tctk, true);
    auto* cheDo = new QGroupBox(QStringLiteral("Chế độ tự sinh"), this);
    auto* cds = new QGroupBox(QStringLiteral("Hệ thanh và lưới nhịp"), cheDo);
    m_cds = radios(cds, "RadioCds", {QStringLiteral("Hệ lưới"), QStringLiteral("Hệ thanh và lưới")},
                   d.chedotusinh);
    m_sinhTam = new QCheckBox(QStringLiteral("Tự động phát sinh phần tử tấm"), cheDo);
    m_sinhTam->setObjectName("ChkTuDongPhatSinhTam");
    m_sinhTam->setChecked(d.SinhTam);
    m_chiaCat = new QCheckBox(QStringLiteral("Tự động chia cắt thanh"), cheDo);
    m_chiaCat->setObjectName("ChkTuDongChiaCat");
    m_chiaCat->setChecked(d.CatThanh);
    auto* lc = new QVBoxLayout(cheDo);
    lc->addWidget(cds);
    lc->addWidget(m_sinhTam);
    lc->addWidget(m_chiaCat);

    const DialogButtons b = makeButtons(this, "BtnOK", "BtnCancel", "BtnHelp");
    connect(b.ok, &QPushButton::clicked, this, &TFormNew::accept);

    auto* left = new QVBoxLayout;
    left->addWidget(info);
    left->addWidget(nhip);
    left->addWidget(tang);
    auto* right = new QVBoxLayout;
    right->addWidget(luc);
    right->addWidget(dai);
    right->addWidget(tc);
    right->addWidget(cheDo);
    right->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(b.row);

    // The two options apply only when members are generated. They are disabled but keep their
    // check marks, so tuDongPhatSinhTam() tests the mode as well as the box.
    auto cdsRule = [this](int i) {
        m_sinhTam->setEnabled(i == 1);
        m_chiaCat->setEnabled(i == 1);
    };
    connect(m_cds, &QButtonGroup::idClicked, this, cdsRule);
    // The signal comes for the button switched off as well as the one switched on, so the rule
    // reads the group's checked id and not the signal's.
    connect(m_cds, &QButtonGroup::idToggled, this, [cdsRule, this](int, bool) { cdsRule(m_cds->checkedId()); });
    // Only the button switched on carries the new unit; the one switched off would pass the old
    // index.
    connect(m_dai, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) onUnitChange(id);
    });
    connect(btnKT, &QPushButton::clicked, this, [this] {
        TfrmTusinhtrucKT f(m_nho.TenTruc, this);
        f.exec();
    });
    connect(btnEdn, &QPushButton::clicked, this, &TFormNew::suaLuoiNhip);
    connect(btnEdt, &QPushButton::clicked, this, &TFormNew::suaLuoiTang);

    // The remembered lengths are already in the remembered unit. The unit radio was set before its
    // signal was connected, so opening the dialog converts nothing, and the first change of unit
    // is reckoned from this index.
    DVDaiCu = d.dvdai;
    m_suaLuoiNhip.DonViDaiTaoMoi = d.dvdai;
    cdsRule(m_cds->checkedId());
}

bool TFormNew::tuDongPhatSinhTam() const { return thanhVaLuoi() && m_sinhTam->isChecked(); }

bool TFormNew::thanhVaLuoi() const { return m_cds->checkedId() == 1; }

// Rewrites the four length fields when the unit changes: 6 in metres becomes 6 * 1000 = 6000 in
// millimetres. The early return keeps the same unit from being applied twice, and DVDaiCu is set
// last because the factor needs the old unit.
void TFormNew::onUnitChange(int index) {
    m_suaLuoiNhip.DonViDaiTaoMoi = index;
    if (index == DVDaiCu) return;
    const double f = heSoDoiDonViDai(DVDaiCu, index);
    for (QLineEdit* e : {m_Lx, m_Ly, m_ht, m_h1}) {
        double v = 0;
        // A text that is not a number stays as typed.
        if (readNumber(e->text(), v)) e->setText(numberText(v * f));
    }
    DVDaiCu = index;
}

// Checks in order: counts, lengths, lengths that must not be zero, size of the model, summed
// lengths. The first failure gives false and may leave `ts` partly filled, so callers must drop
// it. `ts` keeps the values as read; the adjusted copy `r` serves only the last two checks.
bool TFormNew::docThamSo(ThamSoLuoi& ts) {
    struct Count {
        QLineEdit* e;
        int* out;
        const char* name;
    };
    for (const Count& c : {Count{m_bX, &ts.nX, "Số bước theo trục X"}, Count{m_bY, &ts.nY, "Số bước theo trục Y"},
                           Count{m_st, &ts.nT, "Tổng số tầng"}}) {
        if (!readWholeNumber(c.e->text(), *c.out) || *c.out < 0) {
            warnAt(c.e, std::string(c.name) + " phải là số nguyên từ 0 trở lên", true);
            return false;
        }
    }
    // Spacings and heights from 0 to 1,000 m in the chosen unit; each box named by its label.
    static const char* const kTenDonVi[] = {"m", "cm", "mm"};
    const int dv = std::clamp(DVDaiCu, 0, 2);
    const double lonNhat = kDoDaiLonNhatMet * heSoDoiDonViDai(0, dv);
    for (const auto& [e, out] : {std::pair{m_Lx, &ts.Lx}, std::pair{m_Ly, &ts.Ly}, std::pair{m_ht, &ts.hd},
                                 std::pair{m_h1, &ts.h1}}) {
        if (!readLength(e, lonNhat, kTenDonVi[dv], *out)) return false;
    }
    // A length the grid is built from must be above zero: a zero spacing or height would silently give a
    // grid of fewer bays or storeys than asked for (3 storeys with a typical height of 0 gave 1). The
    // fields of a grid edited in its editor are not used and not checked.
    const struct {
        QLineEdit* e;
        double v;
        bool canDung;
    } duong[] = {{m_Lx, ts.Lx, !DaSuaLuoiNhip && ts.nX > 0},
                 {m_Ly, ts.Ly, !DaSuaLuoiNhip && ts.nY > 0},
                 {m_h1, ts.h1, !DaSuaLuoiTang && ts.nT > 0},
                 {m_ht, ts.hd, !DaSuaLuoiTang && ts.nT > 1}};
    // A value under 0.001 counts as zero. The typical height is needed only from two storeys on,
    // so a project of one storey may leave it at 0.
    for (const auto& d : duong) {
        if (d.canDung && d.v < 0.001 && !requirePositive(d.e, 0)) return false;
    }
    // Counts whose model could not be held in memory.
    const ThamSoLuoi r = ApDungQuyTacThamSo(ts);
    // An edited grid is counted from its stored lines, where 5 axes make 4 bays. The cast comes
    // before the subtraction so that an empty array gives -1 and not a huge unsigned number.
    const std::int64_t nX = DaSuaLuoiNhip ? static_cast<std::int64_t>(m_trucX.size()) - 1 : r.nX;
    const std::int64_t nY = DaSuaLuoiNhip ? static_cast<std::int64_t>(m_trucY.size()) - 1 : r.nY;
    const std::int64_t nT = DaSuaLuoiTang ? static_cast<std::int64_t>(m_tang.size()) - 1 : r.nT;
    // With members the nodes of all three directions multiply, so their total is tested. A grid
    // alone has only its lines, and n bays need n + 1 of them, so a count equal to the limit is
    // already too many.
    const bool quaLon = thanhVaLuoi() ? SoNutCuaLuoi(nX, nY, nT) > kSoNutToiDa
                                      : std::max({nX, nY, nT}) >= kSoNutToiDa;
    if (quaLon) {
        warnAt(m_bX, "Sơ đồ có quá nhiều nút (nhiều hơn " + std::to_string(kSoNutToiDa) +
                         "), vui lòng giảm số bước hoặc số tầng",
               true);
        return false;
    }
    // Levels and lengths where the spacings and heights add up.
    if (const LoiLuoi l = KiemTraTongLuoi(r, DaSuaLuoiNhip, DaSuaLuoiTang, lonNhat, kTenDonVi[dv]); l.o >= 0) {
        // l.o is the position in this array of the field to blame, so the order must match what
        // KiemTraTongLuoi() reports; a negative value means no error.
        QLineEdit* const o[] = {m_Lx, m_Ly, m_h1, m_st};
        warnAt(o[l.o], l.thongBao, true);
        return false;
    }
    return true;
}

// The axes are made from the typed numbers until an edit has been confirmed; after that the editor
// reopens on the edited axes, and changed counts or spacings no longer rebuild them. A cancelled
// first edit leaves the flag false, so the next call makes the axes anew.
void TFormNew::suaLuoiNhip() {
    ThamSoLuoi ts;
    if (!docThamSo(ts)) return;
    if (!DaSuaLuoiNhip) {
        const ThamSoLuoi r = ApDungQuyTacThamSo(ts);
        m_trucX = TaoTrucTuSoBuoc(r.nX, r.Lx, m_nho.TenTruc.TenTrucXBatDau, m_nho.TenTruc.TrucXTangDan);
        m_trucY = TaoTrucTuSoBuoc(r.nY, r.Ly, m_nho.TenTruc.TenTrucYBatDau, m_nho.TenTruc.TrucYTangDan);
    }
    Model luoi; // the dialog's grid: axes only, no members
    luoi.MangTrucX = m_trucX;
    luoi.MangTrucY = m_trucY;
    static const char* const dv[] = {"m", "cm", "mm"};
    m_suaLuoiNhip.DonViDaiTaoMoi = DVDaiCu;
    m_suaLuoiNhip.batDau(luoi, HeSoDoiDonViSangMM(dv[std::clamp(DVDaiCu, 0, 2)]), m_nho.TenTruc);
    if (m_suaLuoiNhip.exec() != QDialog::Accepted) return;
    // The result is applied to the temporary grid before the editor's arrays are cleared. The
    // editor is shared and outlives this dialog, so the arrays must not carry this grid into its
    // next use.
    ApDungLuoiNhip(luoi, m_suaLuoiNhip.ArrXTam, m_suaLuoiNhip.ArrYTam, false);
    m_suaLuoiNhip.ArrXTam.clear();
    m_suaLuoiNhip.ArrYTam.clear();
    m_trucX = std::move(luoi.MangTrucX);
    m_trucY = std::move(luoi.MangTrucY);
    DaSuaLuoiNhip = true;
}

// Works as suaLuoiNhip() does, with a storey editor of its own for each call: levels are generated
// until an edit is confirmed, then the stored ones are reopened.
void TFormNew::suaLuoiTang() {
    ThamSoLuoi ts;
    if (!docThamSo(ts)) return;
    if (!DaSuaLuoiTang) {
        const ThamSoLuoi r = ApDungQuyTacThamSo(ts);
        m_tang = TaoTangTuSoTang(r.nT, r.h1, r.hd);
    }
    Model luoi;
    luoi.MangTang = m_tang;
    TfrmSualuoitang f(luoi, m_nho.DLfrmSualuoitang, this);
    // Millimetres in one chosen unit: 1000 / 1 = 1000 for metres, 1000 / 100 = 10 for centimetres,
    // 1000 / 1000 = 1 for millimetres.
    f.HSmm = 1000.0 / heSoDoiDonViDai(0, std::clamp(DVDaiCu, 0, 2));
    if (f.exec() != QDialog::Accepted) return;
    DaSuaLuoiTang = true;
    // With no levels handed back, m_tang keeps those the editor was opened with, and they still
    // count as the edited grid.
    if (!f.ArrZTam.empty()) m_tang = std::move(f.ArrZTam);
}

// All checks come before the first write, so a refused OK leaves the dialog open with the project
// and the remembered fields unchanged.
void TFormNew::accept() {
    for (QLineEdit* e : m_texts) {
        if (e->text().trimmed().isEmpty()) {
            warnAt(e, "Bạn chưa nhập " + tenTruong(e));
            return;
        }
    }
    ThamSoLuoi ts;
    if (!docThamSo(ts)) return;
    // Kept as typed, before ApDungQuyTacThamSo(), for tuyChon().
    m_thamSo = ts;

    // Everything is valid: the new project object.
    TCongtrinh ct;
    // The clamp turns -1, no button checked, into 0 before the tables are indexed.
    const int luc = std::clamp(m_luc->checkedId(), 0, 3);
    const int dai = std::clamp(m_dai->checkedId(), 0, 2);
    ct.DVGocLuc = ct.DVMoiLuc = kLuc[luc];
    ct.DVGocDai = ct.DVMoiDai = kDai[dai];
    m_status = std::string(kLucText[luc]) + kDaiText[dai];
    ct.TCTK.Dam = m_tc->checkedId() == 0 ? "TCVN 5574-91" : "TCVN 356-2005";
    ct.TenCT = ss(m_texts[0]->text());
    ct.ChuDT = ss(m_texts[1]->text());
    ct.DDXD = ss(m_texts[2]->text());
    ct.NguoiTinh = ss(m_texts[3]->text());
    ct.NguoiKiem = ss(m_texts[4]->text());
    // The whole object is replaced, so a field not set above gets its default and nothing of the
    // previous project remains in it.
    m_congTrinh = ct;

    // Remembered only on OK, with the lengths in the unit stored beside them in dvdai; the two
    // must be saved together or the next dialog would show the numbers in the wrong unit.
    TDLFormNew& d = m_nho.DLFormNew;
    d.TenCT = ct.TenCT;
    d.ChuDauTu = ct.ChuDT;
    d.DiaDiem = ct.DDXD;
    d.NguoiTinh = ct.NguoiTinh;
    d.NguoiKiem = ct.NguoiKiem;
    d.sbx = ts.nX;
    d.sby = ts.nY;
    d.st = ts.nT;
    d.kcx = ts.Lx;
    d.kcy = ts.Ly;
    d.hdh = ts.hd;
    d.ht = ts.h1;
    d.dvluc = static_cast<std::uint8_t>(luc);
    d.dvdai = static_cast<std::uint8_t>(dai);
    d.tctk = static_cast<std::uint8_t>(std::clamp(m_tc->checkedId(), 0, 1));
    d.chedotusinh = static_cast<std::uint8_t>(std::clamp(m_cds->checkedId(), 0, 1));
    d.SinhTam = m_sinhTam->isChecked();
    d.CatThanh = m_chiaCat->isChecked();
    QDialog::accept();
}

// Call it after OK, since m_thamSo is set only in accept(). The other options are read from the
// dialog's controls and the shared span editor at the time of the call, so the dialog must still
// exist and the editor must not have been used for something else.
TuyChonSinhSoDo TFormNew::tuyChon() const {
    TuyChonSinhSoDo o;
    o.thamSo = m_thamSo;
    o.thanhVaLuoi = thanhVaLuoi();
    o.chiaCat = m_chiaCat->isChecked();
    o.daSuaLuoiNhip = DaSuaLuoiNhip;
    o.daSuaLuoiTang = DaSuaLuoiTang;
    o.cheDoTrucKT = m_suaLuoiNhip.cheDoTrucKT();
    o.danhLaiTenTruc = m_suaLuoiNhip.danhLaiTenTruc();
    o.tenTruc = m_nho.TenTruc;
    return o;
}

// A grid that was not edited leaves the model's arrays as they are. The arrays are copied, so the
// dialog keeps its own.
void TFormNew::apDungLuoiDaSua(Model& model) const {
    if (DaSuaLuoiNhip) {
        model.MangTrucX = m_trucX;
        model.MangTrucY = m_trucY;
    }
    if (DaSuaLuoiTang) model.MangTang = m_tang;
}

} // namespace kp::input
