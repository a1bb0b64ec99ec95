/*
 * Implements two borehole dialogs, one for cone penetration and one for standard penetration data,
 * on a common base that owns the grid, the buttons and the chart. A derived constructor creates
 * its entry boxes and starting rows and gives them to dungHopThoai, which finishes the form. From
 * then on the grid holds the working data: boxes reach it only through kiemTraO, the chart is
 * redrawn from its rows, and giuBanGhi turns the rows into the record on OK. Drawing also writes
 * to the shared environment m_mt, namely the conversion factors and a missing text height.
 */
#include "app/foundation/TFormThemXuyen.h"

#include "app/foundation/ReadingGrid.h"
#include "app/foundation/SoilView.h"
#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "app/input/UnitLabels.h"
#include "platform/cad/view/CadView.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/DonVi.h"
#include "shared/util/InputLimits.h"
#include "shared/util/ThongBao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kp::foundation {

using namespace kp::input;

namespace {

// The starting text is set as given, so callers write it with as many decimals as they ask for,
// such as "0.002" with 3.
QLineEdit* oSoXuyen(QWidget* parent, const char* name, int decimals, const char* text) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    setupNumberBox(e, decimals, false);
    e->setText(QString::fromUtf8(text));
    return e;
}

// The box starts empty; callers set its text with theoDonVi so that it suits the unit.
QLineEdit* oDai(QWidget* parent, const char* name, DonViDai unit, bool signedValue) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    setupLengthBox(e, unit, signedValue);
    return e;
}

// The add-mode text of a length by the unit: whole millimetres, one decimal of centimetres, three of metres.
QString theoDonVi(DonViDai unit, const char* mm, const char* cm, const char* m) {
    // The three texts state one length, for example 2 metres as "2000", "200.0" or "2.000". Any
    // unit other than millimetres and centimetres takes the metre text.
    return QString::fromUtf8(unit == DonViDai::Mm ? mm : unit == DonViDai::Cm ? cm : m);
}

// A value that must be positive and at most `den` (in `donVi`): a text that is no number, a value at or below
// zero (a typed minus included) and one past the bound are refused at the box with a message naming it.
bool duong(QLineEdit* e, double den, const std::string& donVi) {
    double v = 0;
    if (!readNumber(e->text(), v)) {
        warnAt(e, GiaTriNhapLoi, true);
        return false;
    }
    // The sign is tested first, so zero and negative values get requirePositive's message and the
    // range check is left with the upper limit.
    return requirePositive(e, v) && readInRange(e, 0, den, donVi, v, true);
}

// The project's length unit and the largest depth in it.
struct DoSau {
    std::string donVi;
    double lonNhat;
};
// The limit comes in as metres, which lets the same helper serve the sampling depth and the much
// different limit of the penetration travel.
DoSau doSauLonNhat(const TCongtrinh& ct, double met) {
    const double HSmm = HSmmCua(donViDai(ct.DVMoiDai));
    return {tenDonViDai(HSmm), metTheoDonVi(met, HSmm)};
}

} // namespace

// Creates only the name and the ordinal box, because derived constructors fill in the name before
// they call dungHopThoai. The ordinal is set by the program and cannot be typed.
HopThoaiXuyen::HopThoaiXuyen(LoaiXuyen loai, std::vector<std::string> tenKhac, MoiTruongXuyen mt, QWidget* parent)
    : QDialog(parent), m_mt(mt), m_loai(loai), m_tenKhac(std::move(tenKhac)) {
    m_ten = new QLineEdit(this);
    m_ten->setObjectName("TxtTenMuiKhoan");
    m_ten->setToolTip(QStringLiteral("Nhập tên hố khoan tại đây"));
    attachKeyFilter(m_ten, filterLocKyTuTen());
    m_thuTu = oSoXuyen(this, "TxtThuTu", 0, "1");
    m_thuTu->setReadOnly(true);
    m_thuTu->setEnabled(false);
}

// To be called once, at the end of a derived constructor. The order of `o` becomes the order of
// m_o and must match the columns of `cot` after the first, which holds the ordinal: box i belongs
// to column i + 1. `goc` gives the rows to show, and is not used when `them` is set.
void HopThoaiXuyen::dungHopThoai(const char* nhanThuTu, const std::vector<std::pair<const char*, QLineEdit*>>& o,
                                 const std::vector<const char*>& cot, const std::vector<DongLuoi>& goc, bool them) {
    for (const auto& p : o) m_o.push_back(p.second);
    auto* tenHop = new QGroupBox(this);
    auto* tl = new QHBoxLayout(tenHop);
    auto* lTen = new QLabel(QStringLiteral("Tên hố khoan"), tenHop);
    lTen->setBuddy(m_ten);
    tl->addWidget(lTen);
    tl->addWidget(m_ten);
    auto* thongSo = new QGroupBox(QStringLiteral("Thông số"), this);
    auto* tg = new QGridLayout(thongSo);
    int r = 0;
    auto dong = [&](const char* nhan, QLineEdit* e) {
        auto* l = new QLabel(QString::fromUtf8(nhan), thongSo);
        l->setBuddy(e);
        tg->addWidget(l, r, 0);
        tg->addWidget(e, r++, 1);
    };
    dong(nhanThuTu, m_thuTu);
    for (const auto& [nhan, e] : o) dong(nhan, e);

    auto* nut = new QGridLayout;
    const NutDongLuoi n = taoNutDongLuoi(this);
    nut->addWidget(n.them, 0, 0);
    nut->addWidget(n.sua, 0, 1);
    nut->addWidget(n.xoa, 1, 0);
    nut->addWidget(n.xoaHet, 1, 1);
    connect(n.them, &QPushButton::clicked, this, &HopThoaiXuyen::CmdThemClick);
    connect(n.sua, &QPushButton::clicked, this, &HopThoaiXuyen::CmdSuaClick);
    connect(n.xoa, &QPushButton::clicked, this, &HopThoaiXuyen::CmdXoaClick);
    connect(n.xoaHet, &QPushButton::clicked, this, &HopThoaiXuyen::BitBtn2Click);

    m_grid = taoLuoiChiDoc(this, cot);
    m_grid->setMinimumWidth(380);
    // Moving the current cell by mouse, keyboard or code loads that row into the boxes.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { GridClick(); });

    m_view = taoVDView(this, &m_mt.ChoPhepBatDiem);
    m_view->setMinimumSize(420, 480);
    // Buttons and modifiers are ignored; merely moving over the chart looks for a point to light
    // up.
    connect(m_view, &cad::CadView::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, cad::Point3 p) { AutoSnapToPoint(p); });

    auto* trai = new QVBoxLayout;
    trai->addWidget(tenHop);
    trai->addWidget(thongSo);
    trai->addLayout(nut);
    trai->addWidget(m_grid, 1);
    auto* than = new QHBoxLayout;
    than->addLayout(trai);
    than->addWidget(m_view, 1);
    const DialogButtons b = makeButtons(this, "Cmddongy", "BitBtn1", "Cmdtrogiup");
    connect(b.ok, &QPushButton::clicked, this, &HopThoaiXuyen::accept);
    auto* top = new QVBoxLayout(this);
    top->addLayout(than);
    top->addLayout(b.row);

    // Showing.
    if (them) {
        m_view->document().eraseAll();
    } else {
        // The grid is filled before anything is drawn, because VeBieuDo takes its data from
        // rows().
        for (const DongLuoi& d : goc) {
            const int row = m_grid->rowCount();
            m_grid->insertRow(row);
            datDongLuoi(*m_grid, row, d);
        }
        if (m_grid->rowCount() > 0) chonDongLuoi(*m_grid, 0);
        // Loads the selected row into the boxes. No chart point is lit yet, as m_bieuDo stays
        // empty until VeBieuDo has run.
        GridClick();
        VeBieuDo();
    }
    m_diemSang = {};
    // Snapping to points starts switched on each time a dialog is built.
    m_mt.ChoPhepBatDiem = true;
    resize(sizeHint().expandedTo(QSize(900, 600)));
    m_ten->setFocus();
}

void HopThoaiXuyen::showEvent(QShowEvent* e) {
    // The zoom made during construction was for a view without its final size, so it is repeated
    // after the base class has handled showing. An empty chart has no extents to zoom to.
    QDialog::showEvent(e);
    if (m_view->document().count() > 0) m_view->zoom("E");
}

std::vector<DongLuoi> HopThoaiXuyen::rows() const { return cacDongLuoi(*m_grid); }

// Gives the row as text in column order: the ordinal first, then the boxes in the order of m_o.
// Row index 2 gets the ordinal "3".
DongLuoi HopThoaiXuyen::dongTuO(int row) const {
    DongLuoi d{std::to_string(row + 1)};
    for (QLineEdit* e : m_o) d.push_back(soTrongLuoi(e));
    return d;
}

void HopThoaiXuyen::CmdThemClick() {
    // Checking comes before the insertion, so a refused entry leaves no blank row behind.
    if (!kiemTraO()) return;
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    // The cells must be filled before the row is selected, since selecting can run GridClick,
    // which copies the cells back into the boxes.
    datDongLuoi(*m_grid, row, dongTuO(row));
    chonDongLuoi(*m_grid, row);
    // Has to follow the selection, which may put the row's own number in the box. After the third
    // row is added the box shows 4, the number of the next one.
    m_thuTu->setText(QString::number(m_grid->rowCount() + 1));
    VeBieuDo();
}

void HopThoaiXuyen::CmdSuaClick() {
    const int row = m_grid->currentRow();
    // Without a current row currentRow is -1 and there is nothing to change.
    if (row < 0 || row >= m_grid->rowCount()) return;
    if (!kiemTraO()) return;
    DongLuoi d = dongTuO(row);
    d[0] = ss(m_thuTu->text());
    datDongLuoi(*m_grid, row, d);
    chonDongLuoi(*m_grid, row);
    GridClick();
    VeBieuDo();
}

void HopThoaiXuyen::CmdXoaClick() {
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount()) return;
    xoaDongLuoi(*m_grid, row);
    // The boxes are reloaded from the row that is current after the removal; with no row left they
    // keep their texts.
    GridClick();
    if (m_grid->rowCount() == 0) {
        m_view->document().eraseAll();
        // The stored points go with the drawing, otherwise moving the mouse would still search
        // points that are no longer shown.
        m_bieuDo = {};
        m_view->update();
    } else {
        VeBieuDo();
    }
    m_diemSang = {};
}

void HopThoaiXuyen::BitBtn2Click() {
    {
        // Blocks currentCellChanged while the rows vanish, so GridClick does not run on a grid
        // being emptied. The inner scope restores the signals right afterwards.
        const QSignalBlocker block(m_grid);
        m_grid->setRowCount(0);
    }
    m_view->document().eraseAll();
    m_bieuDo = {};
    m_diemSang = {};
    m_view->update();
}

void HopThoaiXuyen::GridClick() {
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount()) return;
    const DongLuoi d = rows()[static_cast<std::size_t>(row)];
    m_thuTu->setText(qs(d[0]));
    // Column 0 went to the ordinal box, so box i takes column i + 1. The second condition stops at
    // the end of a row with fewer cells than there are boxes.
    for (std::size_t i = 0; i < m_o.size() && i + 1 < d.size(); ++i) m_o[i]->setText(qs(d[i + 1]));
    // Passes the row's own chart point as the position, which lights it as if the mouse were
    // there. Rows not drawn yet have no point and are skipped.
    if (row < static_cast<int>(m_bieuDo.diem.size())) AutoSnapToPoint(m_bieuDo.diem[static_cast<std::size_t>(row)]);
}

void HopThoaiXuyen::VeBieuDo() {
    TCongtrinh& ct = m_mt.congTrinh;
    // These two factors are for the chart data only and are worked out apart from the shared ones
    // set below.
    const double fQ = heSoQc(ct.DVMoiLuc, ct.DVMoiDai);
    const double fL = heSoMM(ct.DVMoiLuc, ct.DVMoiDai);
    // The shared factors stay those from tons and metres to the project's units.
    TinhHeSoChuyenDoi(m_mt.HS, "Ton", "m", ct.DVMoiLuc, ct.DVMoiDai);
    // A text height of 0 counts as not set. The default is written into the project data itself,
    // so later drawings find it there.
    if (ct.CaoChu == 0) ct.CaoChu = 62.5;
    // Uses HSmm, so it must come after TinhHeSoChuyenDoi has refreshed the factors.
    const double h = ct.CaoChu * m_mt.HS.HSmm / 6;
    m_bieuDo = veBieuDoXuyen(m_view->document(), m_loai, docBieuDo(m_loai, rows(), fL, fQ), h);
    // The lit point belonged to the previous drawing and is forgotten with it.
    m_diemSang = {};
    m_view->zoom("E");
    m_view->update();
}

void HopThoaiXuyen::AutoSnapToPoint(cad::Point3 pos) {
    const cad::Extents w = m_view->visibleWindow();
    // The catching distance follows the zoom: a window 500 wide and 100 high gives max(2, 1) = 2
    // drawing units.
    double rho = std::max(std::fabs(w.max.x - w.min.x) / 250, std::fabs(w.max.y - w.min.y) / 100);
    if (!std::isfinite(rho) || rho <= 0) rho = 1; // a view not laid out yet
    const TCongtrinh& ct = m_mt.congTrinh;
    const double h = ct.CaoChu == 0 ? 62.5 * m_mt.HS.HSmm / 6 : ct.CaoChu * m_mt.HS.HSmm / 20;
    const std::vector<DongLuoi> ds = rows();
    const bool cpt = m_loai == LoaiXuyen::XuyenTinh;
    // Builds the text for point i from its grid row, so the values read as they do in the grid.
    // With Ton and m, a depth of 2.000 and a resistance of 0.002 give "H=2.000m - Qc=0.002Ton/m2".
    auto nhan = [&](int i) {
        const DongLuoi& d = ds[static_cast<std::size_t>(i)];
        return cpt ? "H=" + d[1] + ct.DVMoiDai + " - Qc=" + d[2] + ct.DVMoiLuc + "/" + ct.DVMoiDai + "2"
                   : "H=" + d[1] + ct.DVMoiDai + " - Số búa=" + d[2];
    };
    std::vector<cad::Point3> diem = m_bieuDo.diem;
    // Chart and grid can differ for a moment, for instance while a row has been added but not
    // drawn. With 4 rows and 3 points only 3 are searched, and after a removal the surplus points
    // are cut, so the label never reads past the last row.
    diem.resize(std::min(diem.size(), ds.size()));
    // The namespace is spelled out because the method of the same name would hide the free
    // function. The view is repainted only when the call reports a change.
    if (foundation::AutoSnapToPoint(m_view->document(), m_diemSang, pos, rho, m_mt.ChoPhepBatDiem, diem, nhan, h))
        m_view->update();
}

// Refuses in turn a missing name, an empty grid, a name already taken and rows that do not
// convert. A missing name only moves the focus, without a message.
void HopThoaiXuyen::accept() {
    const bool cpt = m_loai == LoaiXuyen::XuyenTinh;
    const std::string ten = ss(m_ten->text());
    if (ten.empty()) {
        m_ten->setFocus();
        return;
    }
    if (m_grid->rowCount() == 0) {
        ThongBao(cpt ? "Chưa có số liệu của hố khoan" : "Chưa có số liệu mũi khoan");
        return;
    }
    for (const std::string& t : m_tenKhac) {
        if (TenGiongNhau(t, ten)) {
            warnAt(m_ten, cpt ? "Đã tồn tại tên hố khoan này\rVui lòng nhập lại" : "Đã có tên hố khoan này\rVui lòng nhập lại",
                   true);
            return;
        }
    }
    // The derived class converts the rows and keeps the record. This comes last of the checks, so
    // a name that clashes never replaces the stored record.
    if (!giuBanGhi(ten)) {
        ThongBao(GiaTriNhapLoi);
        return;
    }
    const TCongtrinh& ct = m_mt.congTrinh;
    // The shared conversion factors are brought up to date for the project's units before the
    // dialog closes, even if nothing was drawn since.
    TinhHeSoChuyenDoi(m_mt.HS, "Ton", "m", ct.DVMoiLuc, ct.DVMoiDai);
    QDialog::accept();
}

TFormThemXuyenTinh::TFormThemXuyenTinh(const std::optional<TXuyenTinh>& goc, std::vector<std::string> tenKhac,
                                       MoiTruongXuyen mt, QWidget* parent)
    : HopThoaiXuyen(LoaiXuyen::XuyenTinh, std::move(tenKhac), mt, parent) {
    setObjectName("TFormThemXuyenTinh");
    setWindowTitle(goc ? QStringLiteral("Sửa số liệu xuyên tĩnh (CPT)") : QStringLiteral("Thêm số liệu xuyên tĩnh (CPT)"));
    const DonViDai unit = donViDai(mt.congTrinh.DVMoiDai);
    QLineEdit* doSau = oDai(this, "TxtDoSau", unit, false);
    doSau->setText(theoDonVi(unit, "2000", "200.0", "2.000"));
    std::vector<DongLuoi> rows;
    if (goc) {
        m_ten->setText(qs(goc->Ten));
        int stt = 0;
        // Each entry is taken by value, so renumbering leaves the original record alone. Entries
        // numbered 1, 3 and 4 are shown as 1, 2 and 3.
        for (TMuiKhoan m : goc->MuiKhoan) {
            m.STT = ++stt;
            rows.push_back(dongMuiKhoan(m));
        }
    }
    // The position of each box here is the index kiemTraO uses: 0 depth, 1 resistance, 2 the
    // factor kc, 3 the factor aps.
    dungHopThoai("Thứ tự mũi khoan",
                 {{"Độ sâu (H)", doSau},
                  {"Sức cản mũi xuyên (qc)", oSoXuyen(this, "Txtqc", 3, "0.002")},
                  {"Hệ số chuyển sức cản mũi (kc)", oSoXuyen(this, "Txtkc", 3, "1.000")},
                  {"Hệ số chuyển sức cản thành (aps)", oSoXuyen(this, "Txtaps", 3, "1.000")}},
                 {"STT", "Chiều sâu H", "Sức cản mũi xuyên qc", "Hệ số kc", "Hệ số aps"}, rows, !goc);
}

bool TFormThemXuyenTinh::kiemTraO() {
    // The depth in the project's length unit, qc in its force and length units, the two factors as the
    // tables give them.
    const TCongtrinh& ct = m_mt.congTrinh;
    const DoSau sau = doSauLonNhat(ct, MaxSoilDepthMetres);
    // Empty unit names fall back to Ton and m, so the limit and its label are still formed from
    // real units.
    const std::string luc = ct.DVMoiLuc.empty() ? std::string("Ton") : ct.DVMoiLuc;
    const std::string dai = ct.DVMoiDai.empty() ? std::string("m") : ct.DVMoiDai;
    // The exponent -2 makes the load limit one per square of the length unit. Dividing by the
    // ratio of the force limit to the resistance limit scales it down to the resistance limit
    // while keeping the unit conversion.
    const double qcMax = maxLoadInUnits(luc, dai, -2) / (MaxForceTonnes / MaxConeResistanceTonnesPerSquareMetre);
    // The chain stops at the first refused box, so one message appears at a time. The factors have
    // no unit, hence the empty text.
    return duong(m_o[0], sau.lonNhat, sau.donVi) && duong(m_o[1], qcMax, ss(donViTai(luc, dai, -2))) &&
           duong(m_o[2], MaxConeTipFactor, "") && duong(m_o[3], MaxConeShaftFactor, "");
}

// The stored record is replaced only if every row could be turned into a valid one as far as
// taoXuyenTinh is concerned; on failure it stays as it was and accept reports the fault.
bool TFormThemXuyenTinh::giuBanGhi(const std::string& ten) {
    const std::optional<TXuyenTinh> x = taoXuyenTinh(ten, rows());
    if (!x) return false;
    m_banGhi = *x;
    return true;
}

TFormThemXuyenTieuChuan::TFormThemXuyenTieuChuan(const std::optional<TXuyenTC>& goc, std::vector<std::string> tenKhac,
                                                 MoiTruongXuyen mt, QWidget* parent)
    : HopThoaiXuyen(LoaiXuyen::XuyenTC, std::move(tenKhac), mt, parent) {
    setObjectName("TFormThemXuyenTieuChuan");
    setWindowTitle(goc ? QStringLiteral("Sửa số liệu xuyên tiêu chuẩn (SPT)")
                       : QStringLiteral("Thêm số liệu xuyên tiêu chuẩn (SPT)"));
    const DonViDai unit = donViDai(mt.congTrinh.DVMoiDai);
    // A level can be typed with a minus sign; it is refused on adding, naming the box.
    QLineEdit* caoDo = oDai(this, "TxtCaoDo", unit, true);
    caoDo->setText(theoDonVi(unit, "3000", "300.0", "3.000"));
    // Blow counts are whole numbers, so this is a plain box with a key filter and not one with
    // decimals.
    auto* bua = new QLineEdit(QStringLiteral("15"), this);
    bua->setObjectName("TxtBua");
    attachKeyFilter(bua, filterKhongNhapDauPhayVaTru());
    QLineEdit* mui = oDai(this, "TxtMui", unit, false);
    mui->setText(theoDonVi(unit, "300", "30.0", "0.300"));
    std::vector<DongLuoi> rows;
    if (goc) {
        m_ten->setText(qs(goc->Ten));
        int stt = 0;
        for (TCocDong c : goc->CocDong) {
            c.STT = ++stt;
            rows.push_back(dongCocDong(c));
        }
    }
    // The box order again fixes the indexes in kiemTraO: 0 level, 1 blows, 2 travel.
    dungHopThoai("Điểm lấy mẫu thứ",
                 {{"Cao độ điểm lấy mẫu", caoDo}, {"Số nhát búa đóng", bua}, {"Mũi xuyên đi được", mui}},
                 {"STT", "Cao độ lấy mẫu", "Số nhát búa đóng", "Mũi xuyên đi được"}, rows, !goc);
}

bool TFormThemXuyenTieuChuan::kiemTraO() {
    const DoSau sau = doSauLonNhat(m_mt.congTrinh, MaxSoilDepthMetres);
    if (!duong(m_o[0], sau.lonNhat, sau.donVi)) return false;
    int bua = 0;
    // The count is read as a whole number and not through duong, which would let fractions pass.
    // Text, fractions, zero and negative counts share this message.
    if (!readWholeNumber(m_o[1]->text(), bua) || bua <= 0) {
        warnAt(m_o[1], "Số nhát búa phải là số nguyên lớn hơn 0", true);
        return false;
    }
    // The largest count is itself allowed; only a higher one is refused, with the range in the
    // message.
    if (bua > MaxSptBlows) {
        warnAt(m_o[1], tenTruong(m_o[1]) + " phải từ 1 đến " + std::to_string(MaxSptBlows), true);
        return false;
    }
    const DoSau mui = doSauLonNhat(m_mt.congTrinh, MaxSptPenetrationMetres);
    return duong(m_o[2], mui.lonNhat, mui.donVi);
}

// Works as in the cone dialog: a failed conversion returns false and leaves m_banGhi unchanged.
bool TFormThemXuyenTieuChuan::giuBanGhi(const std::string& ten) {
    const std::optional<TXuyenTC> x = taoXuyenTC(ten, rows());
    if (!x) return false;
    m_banGhi = *x;
    return true;
}

} // namespace kp::foundation
