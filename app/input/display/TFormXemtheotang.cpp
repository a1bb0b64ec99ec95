/*
 * Picks a storey and the kind of drawing to make for it. The constructor builds the controls, and
 * FormShow then supplies the project, fills the list through ChkTrucChinhClick and restores the
 * remembered mode and row. Row changes pass through GridClick, which enables the modes that the
 * row offers and swaps the mode when it has to, while the Rad...Click methods keep the sub-options
 * in step with the mode. Bt_DongYClick stores the choice in m_nho, and the accessors at the end
 * read the result from the controls.
 */
#include "app/input/display/TFormXemtheotang.h"

#include "app/project/io/ProjectTables.h"
#include "platform/ui/Notifier.h"
#include "shared/util/ThongBao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace kp::input {

namespace {

constexpr const char* kCanChonTang = "Bạn hãy chọn tầng cần xem";
constexpr const char* kCoMong =
    "Đã tồn tại hệ móng đơn hoặc cọc\rHãy xóa bỏ hệ móng cũ trước khi phát sinh hệ móng mới";
constexpr const char* kCoGiang = "Đã tồn tại hệ giằng\rHãy xóa bỏ hệ giằng cũ trước khi phát sinh hệ giằng mới";
constexpr const char* kCoMongBang =
    "Đã tồn tại hệ móng băng\rHãy xóa bỏ hệ móng băng cũ trước khi phát sinh hệ móng băng mới";

// banVe is the drawing's name in the middle of the sentence; Bt_DongYClick passes the beam or the
// column drawing.
std::string cauHoiKhoiTao(const char* banVe) {
    std::string s = "Bạn đã chọn khởi tạo lại ";
    s.append(banVe);
    s.append(".\r\nChương trình sẽ xóa toàn bộ dữ liệu bố trí thép từ trước và tự động bố trí lại.\r\n"
             "Bạn có chắc chắn không ?");
    return s;
}

QRadioButton* radio(const char* name, const char* text) {
    auto* b = new QRadioButton(QString::fromUtf8(text));
    b->setObjectName(name);
    return b;
}

QCheckBox* check(const char* name, const char* text) {
    auto* b = new QCheckBox(QString::fromUtf8(text));
    b->setObjectName(name);
    return b;
}

// A row of the mode group indented under its mode.
QHBoxLayout* indented(QWidget* w, int level = 1) {
    auto* l = new QHBoxLayout;
    l->addSpacing(20 * level);
    l->addWidget(w);
    return l;
}

// Changes availability only. A disabled box keeps its tick, which matters to the accessors that
// read ticks.
void enable(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets) w->setEnabled(on);
}

} // namespace

TFormXemtheotang::TFormXemtheotang(TDLFormXemtheotang& nho, const HelpOpener& help, QWidget* parent)
    : QDialog(parent), m_nho(nho) {
    setObjectName("TFormXemtheotang");
    setWindowTitle("Xem theo tầng");

    auto* chonTang = new QGroupBox("Chọn tầng cần xem");
    chonTang->setObjectName("GroupBox1");
    m_chinh = check("ChkTrucChinh", "Chỉ hiển thị trục chính");
    m_grid = new QTableWidget(0, 2);
    m_grid->setObjectName("Grid");
    m_grid->setHorizontalHeaderLabels({"Tên tầng", "Cao độ"});
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* lt = new QVBoxLayout(chonTang);
    lt->addWidget(m_chinh);
    lt->addWidget(m_grid, 1);

    auto* cheDo = new QGroupBox("Chế độ làm việc");
    cheDo->setObjectName("GroupBox2");
    m_soDo = radio("RadSoDoKC", "Sơ đồ kết cấu");
    m_matBang = radio("RadMatBangKC", "Bản vẽ mặt bằng kết cấu");
    m_thepSan = radio("RadThepSan", "Bản vẽ triển khai thép sàn");
    m_thepSanCon[0] = radio("RadThepAmSan", "Thép âm sàn");
    m_thepSanCon[1] = radio("RadThepDuongSan", "Thép dương sàn");
    m_thepSanCon[2] = radio("RadToanBoSan", "Toàn bộ");
    m_mong = radio("RadBanVeMong", "Bản vẽ móng");
    m_mongDonCoc = radio("RadMongDonCoc", "Móng đơn, móng cọc");
    m_phatSinhMong = check("ChkTDPhatSinhMong", "Tự động phát sinh hệ móng");
    m_phatSinhGiang = check("ChkTDPhatSinhGiang", "Tự động phát sinh hệ giằng móng");
    m_mongBang = radio("RadMongBang", "Móng băng");
    m_phatSinhMongBang = check("ChkTDPhatSinhMongBang", "Tự động phát sinh hệ móng");
    m_mongBe = radio("RadMongBe", "Móng bè");
    m_dam = radio("RadBanVeDam", "Bản vẽ dầm (Mặt bằng)");
    m_cot = radio("RadBanVeCot", "Bản vẽ cột (Mặt bằng)");
    m_khoiTao = check("ChkKhoiTaoThongSoVe", "Khởi tạo lại số liệu vẽ");

    m_modes = new QButtonGroup(this);
    // The ids 0 to 5 follow this order and are a contract: cheDo casts them to KieuBanVe, and
    // FormShow switches on the same numbers from m_nho. Reordering the buttons would change what a
    // remembered value means.
    int id = 0;
    for (QRadioButton* b : {m_soDo, m_matBang, m_thepSan, m_mong, m_dam, m_cot}) m_modes->addButton(b, id++);
    // Radio buttons with the same parent exclude each other by default, so without a group of
    // their own these would release the chosen mode.
    auto* thepSan = new QButtonGroup(this);
    for (QRadioButton* b : m_thepSanCon) thepSan->addButton(b);
    // The three foundation kinds exclude each other apart from the modes.
    auto* mong = new QButtonGroup(this);
    for (QRadioButton* b : {m_mongDonCoc, m_mongBang, m_mongBe}) mong->addButton(b);

    auto* lc = new QVBoxLayout(cheDo);
    lc->addWidget(m_soDo);
    lc->addWidget(m_matBang);
    lc->addWidget(m_thepSan);
    for (QRadioButton* b : m_thepSanCon) lc->addLayout(indented(b));
    lc->addWidget(m_mong);
    lc->addLayout(indented(m_mongDonCoc));
    lc->addLayout(indented(m_phatSinhMong, 2));
    lc->addLayout(indented(m_phatSinhGiang, 2));
    lc->addLayout(indented(m_mongBang));
    lc->addLayout(indented(m_phatSinhMongBang, 2));
    lc->addLayout(indented(m_mongBe));
    lc->addWidget(m_dam);
    lc->addWidget(m_cot);
    lc->addSpacing(6);
    lc->addWidget(m_khoiTao);
    lc->addStretch();

    m_soDo->setChecked(true);
    m_thepSanCon[0]->setChecked(true);
    m_mongDonCoc->setChecked(true);
    m_phatSinhMong->setChecked(true);
    m_phatSinhGiang->setChecked(true);
    m_phatSinhMongBang->setChecked(true);
    m_thepSan->setEnabled(false);
    for (QRadioButton* b : m_thepSanCon) b->setEnabled(false);
    enable({m_mongBang, m_phatSinhMongBang, m_mongBe}, false);
    RadSoDoKCClick();

    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup", "MenuHienthi.htm", help);
    connect(b.ok, &QPushButton::clicked, this, [this] { Bt_DongYClick(); });
    connect(m_chinh, &QCheckBox::clicked, this, [this] { ChkTrucChinhClick(); });
    // currentCellChanged covers keyboard moves, and cellClicked covers a click on the row that is
    // already current, which changes no cell.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { GridClick(); });
    connect(m_grid, &QTableWidget::cellClicked, this, [this] { GridClick(); });
    // The row's rules are applied first, so OK reads a mode that this row really offers.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] {
        GridClick();
        Bt_DongYClick();
    });
    // A mode picked by hand cancels the pending return of an earlier one. GridClick switches modes
    // with setChecked, which emits no clicked, so its own note in m_nhuongCho survives.
    for (QAbstractButton* b : m_modes->buttons())
        connect(b, &QAbstractButton::clicked, this, [this] { m_nhuongCho = nullptr; });
    connect(m_soDo, &QRadioButton::clicked, this, [this] { RadSoDoKCClick(); });
    connect(m_matBang, &QRadioButton::clicked, this, [this] { RadSoDoKCClick(); });
    connect(m_mong, &QRadioButton::clicked, this, [this] { RadBanVeMongClick(); });
    connect(m_dam, &QRadioButton::clicked, this, [this] { RadBanVeDamCotClick(); });
    connect(m_cot, &QRadioButton::clicked, this, [this] { RadBanVeDamCotClick(); });
    connect(m_mongDonCoc, &QRadioButton::clicked, this, [this] { RadMongDonCocClick(); });
    for (QCheckBox* box : {m_phatSinhMong, m_phatSinhGiang, m_phatSinhMongBang})
        connect(box, &QCheckBox::clicked, this, [this, box] { phatSinhMouseUp(box); });

    auto* row = new QHBoxLayout;
    row->addWidget(chonTang, 1);
    row->addWidget(cheDo);
    auto* main = new QVBoxLayout(this);
    main->addLayout(row, 1);
    main->addLayout(b.row);
    resize(560, 420);
}

// Tolerance for comparing levels, in model units: a factor of 1000 gives 0.001, which is also the
// value without a project or with a factor that is not positive.
double TFormXemtheotang::saiSo() const {
    const double hsmm = m_project ? m_project->HS.HSmm : 0;
    return hsmm > 0 ? 1.0 / hsmm : 0.001;
}

// Fills the table and m_indexTang together, so that entry r holds the MangTang index of row r.
// Four storeys give 3, 2, 1, 0; if storey 2 is filtered out, they give 3, 1, 0. Code that adds or
// skips a row must do the same in both.
void TFormXemtheotang::buildList() {
    // Clearing and inserting rows can move the current cell, which would run GridClick on a
    // half-built table.
    const QSignalBlocker block(m_grid);
    m_grid->setRowCount(0);
    m_indexTang.clear();
    if (!m_project) return;
    const std::vector<KTang>& tang = m_project->model.MangTang;
    // The top storey first.
    for (int i = static_cast<int>(tang.size()) - 1; i >= 0; --i) {
        const KTang& t = tang[static_cast<size_t>(i)];
        if (m_chinh->isChecked() && !t.TrucChinh) continue;
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        auto* ten = new QTableWidgetItem(qs(t.TenTang));
        ten->setTextAlignment(Qt::AlignCenter);
        // The unformatted level is kept for rowOfLevel, which would otherwise have to parse the
        // displayed text.
        ten->setData(Qt::UserRole, t.ToaDo);
        auto* caoDo = new QTableWidgetItem(numberText(t.ToaDo));
        caoDo->setTextAlignment(Qt::AlignCenter);
        m_grid->setItem(r, 0, ten);
        m_grid->setItem(r, 1, caoDo);
        m_indexTang.push_back(i);
    }
}

// Finds a row by elevation, since row numbers shift with the filter. If several rows lie within
// the tolerance, the first wins, which is the highest listed. Returns -1 when the storey is not
// shown.
int TFormXemtheotang::rowOfLevel(double level) const {
    // The tiny factor keeps a difference of exactly one tolerance inside, despite floating-point
    // error.
    const double tol = saiSo() * (1 + 1e-9);
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (std::abs(m_grid->item(r, 0)->data(Qt::UserRole).toDouble() - level) <= tol) return r;
    return -1;
}

// Signals are blocked, so the row's rules do not run here; both callers follow with GridClick. A
// row outside the list clears the selection, and OK then asks for a storey.
void TFormXemtheotang::setRow(int row) {
    const QSignalBlocker block(m_grid);
    if (row >= 0 && row < m_grid->rowCount()) {
        m_grid->setCurrentCell(row, 0);
    } else {
        m_grid->setCurrentCell(-1, -1);
        m_grid->clearSelection();
    }
}

// Keeps the chosen storey across a refill by its level, which must be read before buildList
// deletes the items. With levels 9.9, 6.6, 3.3 and 0, hiding 6.6 moves 3.3 from row 2 to row 1. A
// storey that the filter hides leaves no selection.
void TFormXemtheotang::ChkTrucChinhClick() {
    const int r = m_grid->currentRow();
    const bool coMuc = r >= 0 && r < m_grid->rowCount() && m_grid->item(r, 0);
    const double level = coMuc ? m_grid->item(r, 0)->data(Qt::UserRole).toDouble() : 0;
    buildList();
    setRow(coMuc ? rowOfLevel(level) : -1);
    m_grid->setFocus();
    GridClick();
}

// Keeps a pointer to project, not a copy, so project must stay alive while the dialog is in use.
// The list is filled first because the mode and row choices below depend on its row count.
void TFormXemtheotang::FormShow(const ProjectTables& project, const std::string& plane, int cposZ) {
    m_project = &project;
    m_nhuongCho = nullptr;
    m_chinh->setChecked(m_nho.ChkTrucChinh);
    ChkTrucChinhClick();

    int dong = m_nho.DongTangChon; // the remembered row, moved below only for this showing
    switch (m_nho.KieuBanVeChon) {
    case 1:
        m_matBang->setChecked(true);
        RadSoDoKCClick();
        break;
    case 2:
        // Never chosen here: the remembered buttons are checked and the slab-steel options stay disabled.
        m_thepSan->setChecked(true);
        RadSoDoKCClick();
        m_thepSanCon[std::clamp(m_nho.KieuBanVePhu, 0, 2)]->setChecked(true);
        break;
    case 3:
        dong = m_grid->rowCount();
        m_mong->setChecked(true);
        RadBanVeMongClick();
        // RadBanVeMongClick has just chosen the first foundation kind, so the remembered kind can
        // only be set after it.
        if (m_nho.KieuBanVePhu == 1 || m_nho.KieuBanVePhu == 2) {
            (m_nho.KieuBanVePhu == 1 ? m_mongBang : m_mongBe)->setChecked(true);
            enable({m_phatSinhMong, m_phatSinhGiang}, false);
        }
        break;
    case 4:
        m_dam->setChecked(true);
        RadBanVeDamCotClick();
        // The lowest row does not offer the beam drawing, so a remembered last row moves up one:
        // with four rows, 4 becomes 3.
        if (dong == m_grid->rowCount()) --dong;
        break;
    case 5:
        m_cot->setChecked(true);
        RadBanVeDamCotClick();
        break;
    default:
        m_soDo->setChecked(true);
        RadSoDoKCClick();
        break;
    }

    const std::vector<KTang>& tang = project.model.MangTang;
    // The foundation drawing decides the row first, then the storey of an "XY" working plane, then
    // the remembered row. When the rule that applies finds no row, -1 leaves nothing selected.
    int row = -1;
    if (m_nho.KieuBanVeChon == 3 && m_grid->rowCount() > 0) {
        // The foundation drawing belongs to the lowest storey, the only row that offers it, whatever storey
        // the working plane is on.
        row = m_grid->rowCount() - 1;
    } else if (plane == "XY") {
        if (cposZ >= 0 && static_cast<size_t>(cposZ) < tang.size())
            row = rowOfLevel(tang[static_cast<size_t>(cposZ)].ToaDo);
    } else if (dong >= 1 && dong <= m_grid->rowCount()) {
        row = dong - 1;
    }
    setRow(row);
    m_grid->setFocus();
    // setRow was silent, so the modes are matched to the row here. A restored beam mode on the
    // lowest row, for instance, gives way to the structural scheme.
    GridClick();
}

bool TFormXemtheotang::coMong() const {
    return m_project && !m_project->foundations.DsMangMongDon_Coc.empty();
}

// Looks for a member lying in the lowest storey: MangTang starts at the bottom, and both ends must
// be nodes at that level. With nodes 1 and 2 at level 0 and node 5 at 3.3, member 1-2 counts and
// member 1-5 does not.
bool TFormXemtheotang::coThanhTangDuoi() const {
    if (!m_project || m_project->model.MangTang.empty()) return false;
    const Model& m = m_project->model;
    const double level = m.MangTang.front().ToaDo;
    const double tol = saiSo() * (1 + 1e-9);
    std::unordered_set<int> duoi;
    for (const T3DPoint& p : m.MangNut)
        if (std::abs(p.z - level) <= tol) duoi.insert(p.Ten);
    for (const TGraphLine& t : m.MangThanh)
        if (duoi.contains(t.StartPoint) && duoi.contains(t.StopPoint)) return true;
    return false;
}

void TFormXemtheotang::GridClick() {
    const int r = m_grid->currentRow();
    if (r < 0 || r >= m_grid->rowCount()) return;
    // Judged by the rows shown, so with the filter on this is the lowest storey that passed it.
    const bool cuoi = r == m_grid->rowCount() - 1; // the lowest storey listed
    m_mong->setEnabled(cuoi);
    m_dam->setEnabled(!cuoi);
    if (cuoi) {
        // Generation is proposed only where nothing exists yet. The three ticks are set afresh
        // each time the lowest row is handled, replacing what the user had ticked.
        m_phatSinhMong->setChecked(!coMong());
        const bool giang = !coThanhTangDuoi();
        m_phatSinhGiang->setChecked(giang);
        m_phatSinhMongBang->setChecked(giang);
    }
    // A mode that the row makes unavailable gives way to the structural scheme, and comes back with a row
    // that offers it again.
    if ((!cuoi && m_mong->isChecked()) || (cuoi && m_dam->isChecked())) {
        // Read before m_soDo is checked, because the button group then releases the mode being
        // noted.
        m_nhuongCho = m_mong->isChecked() ? m_mong : m_dam;
        m_soDo->setChecked(true);
        RadSoDoKCClick();
    } else if (m_nhuongCho && m_nhuongCho->isEnabled() && m_soDo->isChecked()) {
        QRadioButton* lai = m_nhuongCho;
        // Cleared before the mode returns, so one displacement leads to one return. The click
        // handler is called directly because setChecked does not emit clicked, and it puts the
        // mode's sub-options back to their starting state.
        m_nhuongCho = nullptr;
        lai->setChecked(true);
        if (lai == m_mong) RadBanVeMongClick();
        else RadBanVeDamCotClick();
    }
}

// Serves both modes without sub-options and is the base that RadBanVeDamCotClick builds on.
void TFormXemtheotang::RadSoDoKCClick() {
    for (QRadioButton* b : m_thepSanCon) b->setEnabled(false);
    enable({m_mongDonCoc, m_mongBang, m_mongBe, m_phatSinhMong, m_phatSinhGiang, m_phatSinhMongBang, m_khoiTao},
           false);
    // Disabling alone would not be enough, since khoiTaoLai reports the tick even of a disabled
    // box.
    m_khoiTao->setChecked(false);
}

// Starts from the first foundation kind each time, so a caller that wants another kind sets it
// afterwards.
void TFormXemtheotang::RadBanVeMongClick() {
    m_mongDonCoc->setEnabled(true);
    m_mongDonCoc->setChecked(true);
    RadMongDonCocClick();
    m_mongBang->setEnabled(false);
    for (QRadioButton* b : m_thepSanCon) b->setEnabled(false);
    m_khoiTao->setEnabled(false);
    m_khoiTao->setChecked(false);
}

void TFormXemtheotang::RadMongDonCocClick() {
    enable({m_phatSinhMong, m_phatSinhGiang}, true);
    m_phatSinhMongBang->setEnabled(false);
}

void TFormXemtheotang::RadBanVeDamCotClick() {
    // Has to come first: it disables m_khoiTao, which the next line enables again for these two
    // modes.
    RadSoDoKCClick();
    m_khoiTao->setEnabled(true);
    m_khoiTao->setChecked(false);
}

// Runs after the click has changed the box. If what it would generate already exists, the user is
// told and the box ends unticked. m_phatSinhGiang and m_phatSinhMongBang share one test and differ
// only in the message.
void TFormXemtheotang::phatSinhMouseUp(QCheckBox* box) {
    const bool coSan = box == m_phatSinhMong ? coMong() : coThanhTangDuoi();
    if (!coSan) return;
    ThongBao(box == m_phatSinhMong ? kCoMong : box == m_phatSinhGiang ? kCoGiang : kCoMongBang);
    box->setChecked(false);
}

void TFormXemtheotang::Bt_DongYClick() {
    const int r = m_grid->currentRow();
    if (r < 0 || r >= m_grid->rowCount()) {
        warnAt(m_grid, kCanChonTang);
        return;
    }
    m_nho.ChkTrucChinh = m_chinh->isChecked();
    m_nho.DongTangChon = r + 1;
    const KieuBanVe k = cheDo();
    // Only the beam and column drawings can discard existing data, so only they ask. Any answer
    // but Yes returns to the open dialog, with KieuBanVeChon not yet written.
    if (k == KieuBanVe::Dam || k == KieuBanVe::Cot) {
        if (m_khoiTao->isChecked() &&
            ui::notifier().question(kThongBao, cauHoiKhoiTao(k == KieuBanVe::Dam ? "bản vẽ dầm" : "bản vẽ cột"),
                                    ui::Buttons::YesNo) != ui::Answer::Yes)
            return;
    } else if (k == KieuBanVe::ThepSan) {
        // KieuBanVePhu serves both the slab-steel and the foundation modes; the other modes leave
        // its last value in place.
        m_nho.KieuBanVePhu = m_thepSanCon[0]->isChecked() ? 0 : m_thepSanCon[1]->isChecked() ? 1 : 2;
    } else if (k == KieuBanVe::Mong) {
        m_nho.KieuBanVePhu = m_mongDonCoc->isChecked() ? 0 : m_mongBang->isChecked() ? 1 : 2;
    }
    m_nho.KieuBanVeChon = static_cast<int>(k);
    accept();
}

// Translates the row into an index of MangTang, which runs the other way: with four storeys all
// listed, row 0 gives 3. Returns -1 without a selection.
int TFormXemtheotang::tangChon() const {
    const int r = m_grid->currentRow();
    return r >= 0 && static_cast<size_t>(r) < m_indexTang.size() ? m_indexTang[static_cast<size_t>(r)] : -1;
}

KieuBanVe TFormXemtheotang::cheDo() const {
    const int id = m_modes->checkedId();
    // checkedId is -1 when no button is checked, which is read as mode 0, the structural scheme.
    return static_cast<KieuBanVe>(id < 0 ? 0 : id);
}

// These four report the ticks as they stand, whatever the mode. RadSoDoKCClick disables the
// foundation options without clearing them, so a caller has to look at cheDo first.
bool TFormXemtheotang::mongDonCoc() const { return m_mongDonCoc->isChecked(); }
bool TFormXemtheotang::phatSinhMong() const { return m_phatSinhMong->isChecked(); }
bool TFormXemtheotang::phatSinhGiang() const { return m_phatSinhGiang->isChecked(); }
bool TFormXemtheotang::khoiTaoLai() const { return m_khoiTao->isChecked(); }

} // namespace kp::input
