/*
 * Shows the remembered settings of the automatic column arrangement together with a tick list of
 * column stacks, and hands both back on OK. The constructor builds m_dsCot from the column data
 * and the selected model lines, and CapNhatDS turns it into grid rows. A tick made by the user
 * goes from the cell back into m_dsCot through itemChanged, while m_dangCapNhat mutes that handler
 * during changes made by the code. dongY reads and checks the whole input before it writes m_nho
 * and accepts. CotDuocChon reads the grid cells, not m_dsCot, so the rows on view decide the
 * result.
 */
#include "app/reinforcement/ui/TFormTuDongBoTriThepCot.h"

#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "shared/model/TenGiongNhau.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

namespace kp {

using input::qs;
using input::ss;

bool docSoBoTriCot(QLineEdit* box, const KhoangSoBoTriCot& k, double& out) {
    if (!input::readInRange(box, k.tu, k.den, k.donVi, out, k.tuLoaiTru)) return false;
    // Adding +0.0 turns -0.0 into +0.0 and leaves other numbers unchanged, so the sign cannot show
    // up when the value is printed again.
    out += 0.0; // a typed -0 is kept as 0
    return true;
}

// The list is built on the first call and handed out by reference, so callers may keep the
// reference but cannot change the list.
const std::vector<int>& duongKinhThepCot() {
    static const std::vector<int> ds{6, 8, 10, 12, 14, 16, 18, 20, 22, 25, 28, 30, 32, 36, 40};
    return ds;
}

namespace {

// The value is looked up by its text. For 24, findText gives -1, and setting that index clears the
// choice Qt made when the first item was added; without it the box would show 6. dongY recognises
// the empty box by its negative index.
QComboBox* hopDuongKinhTuDong(QWidget* parent, const char* name, int giaTri) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (int d : duongKinhThepCot()) c->addItem(QString::number(d));
    // A remembered value that is not in the list shows nothing.
    c->setCurrentIndex(c->findText(QString::number(giaTri)));
    return c;
}

QLineEdit* oSoTuDong(QWidget* parent, const char* name, int soLe, double giaTri) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Number boxes of values that are not negative: a typed comma is the point, a minus is refused on OK.
    input::setupNumberBox(e, soLe, false);
    e->setText(soLe > 0 ? QString::number(giaTri, 'f', soLe) : input::numberText(std::round(giaTri)));
    return e;
}

} // namespace

// `nho` is kept as a reference and written on OK, so it must outlive the dialog. The radio
// buttons, the grid and the two menu actions must exist before the first CapNhatDS, which uses
// them all.
TFormTuDongBoTriThepCot::TFormTuDongBoTriThepCot(const KDuLieuCot& DuLieuCot, const Model& model,
                                                 TDLFormTuDongBoTriThepCot& nho, QWidget* parent)
    : QDialog(parent), m_nho(nho) {
    setObjectName("TFormTuDongBoTriThepCot");
    setWindowTitle(QStringLiteral("Thông số bố trí thép cột"));

    // The list: one entry per stack, "Y" for the stacks of the selected columns.
    for (size_t i = 1; i < DuLieuCot.mtcot.size(); ++i) m_dsCot.push_back({DuLieuCot.mtcot[i].tencot, "N", false});
    // Only selected lines with Parallel 3 mark a stack, through their group name. There is no
    // break, so all entries that match are marked, and several selected lines of one group just
    // repeat the same marking. Names are compared with TenGiongNhau here and in the tick handler;
    // both places must keep the same comparison.
    for (const TGraphLine& t : model.MangThanh) {
        if (t.Parallel != 3 || !t.select) continue;
        for (TDanhSachCot& c : m_dsCot) {
            if (TenGiongNhau(c.TenCot, t.TenNhomCot)) {
                // ChonL becomes exactly "Y", the text CapNhatDS compares with. It follows later
                // ticks, whereas Chon is set here alone and keeps the model's selection as it was
                // when the dialog was made.
                c.ChonL.assign(1, 'Y');
                c.Chon = true;
            }
        }
    }

    auto* chung = new QGroupBox(QStringLiteral("Thông số chung"), this);
    auto* fChung = new QFormLayout(chung);
    m_txtHSTangCT = oSoTuDong(chung, "TxtHSTangCT", 2, nho.TxtHSTangCT);
    m_txtTileDTP2 = oSoTuDong(chung, "TxtTileDTP2", 2, nho.TxtTileDTP2);
    m_txtHamLuongMin = oSoTuDong(chung, "TxtHamLuongMin", 2, nho.TxtHamLuongMin);
    m_txtKCCaclopthep = oSoTuDong(chung, "TxtKCCaclopthep", 0, nho.TxtKCCaclopthep);
    fChung->addRow(QStringLiteral("Hệ số tăng cốt thép"), m_txtHSTangCT);
    fChung->addRow(QStringLiteral("Tỉ lệ diện tích thép phương 2"), m_txtTileDTP2);
    fChung->addRow(QStringLiteral("Hàm lượng tối thiểu (%)"), m_txtHamLuongMin);
    fChung->addRow(QStringLiteral("Khoảng cách các lớp thép"), m_txtKCCaclopthep);
    m_chkDientichgiamdan = new QCheckBox(QStringLiteral("Diện tích thép giảm dần theo chiều cao cột"), chung);
    m_chkDientichgiamdan->setObjectName("ChkDientichgiamdan");
    m_chkDientichgiamdan->setChecked(nho.ChkDientichgiamdan);
    fChung->addRow(m_chkDientichgiamdan);

    auto* chiuLuc = new QGroupBox(QStringLiteral("Thép chịu lực"), this);
    auto* fChiuLuc = new QFormLayout(chiuLuc);
    m_cbDKMax = hopDuongKinhTuDong(chiuLuc, "CbDKMax", nho.CbDKMax);
    m_cbDKMin = hopDuongKinhTuDong(chiuLuc, "CbDKMin", nho.CbDKMin);
    fChiuLuc->addRow(QStringLiteral("Đường kính thép lớn nhất"), m_cbDKMax);
    fChiuLuc->addRow(QStringLiteral("Đường kính thép nhỏ nhất"), m_cbDKMin);
    m_chkTuChonDK = new QCheckBox(QStringLiteral("Người dùng tự chọn đường kính thép"), chiuLuc);
    m_chkTuChonDK->setObjectName("ChkTuChonDK");
    m_chkTuChonDK->setChecked(nho.ChkTuChonDK);
    m_cbDKNguoiChon = hopDuongKinhTuDong(chiuLuc, "CbDKNguoiChon", nho.CbDKNguoiChon);
    // The remembered tick was set before the toggled signal is connected below, so the first
    // enabled state has to be set by hand. A disabled box keeps its diameter, and dongY stores it
    // all the same.
    m_cbDKNguoiChon->setEnabled(nho.ChkTuChonDK);
    fChiuLuc->addRow(m_chkTuChonDK, m_cbDKNguoiChon);
    connect(m_chkTuChonDK, &QCheckBox::toggled, m_cbDKNguoiChon, &QWidget::setEnabled);

    auto* dai = new QGroupBox(QStringLiteral("Thép đai, cấu tạo"), this);
    auto* fDai = new QFormLayout(dai);
    m_cbDKThepDai = hopDuongKinhTuDong(dai, "CbDKThepDai", nho.CbDKThepDai);
    m_txtKCThepDai = oSoTuDong(dai, "TxtKCThepDai", 0, nho.TxtKCThepDai);
    m_cbDKThepCT = hopDuongKinhTuDong(dai, "CbDKThepCT", nho.CbDKThepCT);
    m_txtChieuCaoBoTriTCT = oSoTuDong(dai, "TxtChieuCaoBoTriTCT", 0, nho.TxtChieuCaoBoTriTCT);
    fDai->addRow(QStringLiteral("Đường kính thép đai"), m_cbDKThepDai);
    fDai->addRow(QStringLiteral("Khoảng cách thép đai"), m_txtKCThepDai);
    fDai->addRow(QStringLiteral("Đường kính thép cấu tạo"), m_cbDKThepCT);
    fDai->addRow(QStringLiteral("Chiều cao bố trí thép cấu tạo"), m_txtChieuCaoBoTriTCT);

    auto* khungDs = new QGroupBox(QStringLiteral("Danh sách cột"), this);
    auto* cheDo = new QGroupBox(QStringLiteral("Lựa chọn chế độ hiển thị danh sách cột"), khungDs);
    // Both radio buttons have the same parent, which is what makes Qt switch one off when the
    // other goes on.
    m_radTatCa = new QRadioButton(QStringLiteral("Tất cả"), cheDo);
    m_radTatCa->setObjectName("RadTatCa");
    m_radChiChon = new QRadioButton(QStringLiteral("Chỉ các cột được chọn"), cheDo);
    m_radChiChon->setObjectName("RadChiCacCotDuocChon");
    auto* lCheDo = new QHBoxLayout(cheDo);
    lCheDo->addWidget(m_radTatCa);
    lCheDo->addWidget(m_radChiChon);
    // The column numbers are used directly elsewhere: 1 is the name that leads back to m_dsCot, 2
    // is the tick. Moving a column means changing the handler, CapNhatDS, daChon, chonToanBo and
    // CotDuocChon.
    m_grid = new QTableWidget(0, 3, khungDs);
    m_grid->setObjectName("Grid");
    m_grid->setHorizontalHeaderLabels({QStringLiteral("STT"), QStringLiteral("Tên cột"), QStringLiteral("Chọn")});
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* lDs = new QVBoxLayout(khungDs);
    lDs->addWidget(cheDo);
    lDs->addWidget(m_grid, 1);

    m_popup = new QMenu(this);
    m_popup->setObjectName("PopupHienThi");
    m_chonToanBo = m_popup->addAction(QStringLiteral("Chọn toàn bộ"));
    m_chonToanBo->setObjectName("ChonToanBo");
    m_chonToanBo->setCheckable(true);
    m_boChonToanBo = m_popup->addAction(QStringLiteral("Bỏ chọn toàn bộ"));
    m_boChonToanBo->setObjectName("BoChonToanBo");
    m_boChonToanBo->setCheckable(true);
    // The signal is triggered, not toggled: capNhatDauChon calls setChecked on these actions,
    // which would emit toggled and tick or clear all the rows from a mere update of the marks.
    connect(m_chonToanBo, &QAction::triggered, this, [this] { chonToanBo(true); });
    connect(m_boChonToanBo, &QAction::triggered, this, [this] { chonToanBo(false); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as the table, Qt gives the point in viewport coordinates, so it is
    // mapped from the viewport; mapping from the grid would shift the menu by the header and
    // frame.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popup->popup(m_grid->viewport()->mapToGlobal(p)); });
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // itemChanged also comes for changes made by the code, so the flag keeps those out.
        // Changes in the other columns carry no tick.
        if (m_dangCapNhat || item->column() != 2) return;
        // The tick goes into the entry of that name, and the cell's text follows it.
        const QTableWidgetItem* ten = m_grid->item(item->row(), 1);
        if (!ten) return;
        const bool chon = item->checkState() == Qt::Checked;
        // The new text would raise itemChanged again; datO mutes it, so the handler does not call
        // itself.
        datO(item, chon);
        // The entry is found by name because, under the filter, a row number is not a place in
        // m_dsCot. The search ends at the first match.
        for (TDanhSachCot& c : m_dsCot) {
            if (TenGiongNhau(c.TenCot, ss(ten->text()))) {
                c.ChonL.assign(1, chon ? 'Y' : 'N');
                break;
            }
        }
        capNhatDauChon();
    });

    CapNhatDS();
    (nho.RadTatCa ? m_radTatCa : m_radChiChon)->setChecked(true);
    // setChecked does not emit clicked, so the rows for the remembered mode are built by this
    // call. The clicks connected below also come when the button is already on, and then rebuild
    // the rows from m_dsCot too.
    CapNhatDS();
    connect(m_radTatCa, &QRadioButton::clicked, this, [this] { CapNhatDS(); });
    connect(m_radChiChon, &QRadioButton::clicked, this, [this] { CapNhatDS(); });

    const input::DialogButtons b = input::makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, [this] { dongY(); });

    auto* trai = new QVBoxLayout;
    trai->addWidget(chung);
    trai->addWidget(chiuLuc);
    trai->addWidget(dai);
    trai->addStretch(1);
    auto* hang = new QHBoxLayout;
    hang->addLayout(trai);
    hang->addWidget(khungDs, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(hang, 1);
    l->addLayout(b.row);
    resize(720, 480);
}

void TFormTuDongBoTriThepCot::CapNhatDS() {
    // Muted while the rows are filled, or the handler would take half-built rows for ticks of the
    // user.
    m_dangCapNhat = true;
    m_grid->setRowCount(0);
    const bool chiChon = m_radChiChon->isChecked();
    for (const TDanhSachCot& c : m_dsCot) {
        if (chiChon && !c.Chon) continue;
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        // The number counts the rows on view: with C1 and C3 selected in the model and C2 not, the
        // filtered list numbers C1 as 1 and C3 as 2.
        auto* stt = new QTableWidgetItem(QString::number(r + 1));
        stt->setFlags(stt->flags() & ~Qt::ItemIsEditable);
        auto* ten = new QTableWidgetItem(qs(c.TenCot));
        ten->setFlags(ten->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(r, 0, stt);
        m_grid->setItem(r, 1, ten);
        auto* chon = new QTableWidgetItem;
        // Without the editable flag the "Y"/"N" text cannot be typed over, so it changes only
        // along with the tick.
        chon->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        datO(chon, c.ChonL == "Y");
        m_grid->setItem(r, 2, chon);
    }
    m_dangCapNhat = false;
    capNhatDauChon();
}

// The tick and the text are two changes, each of which could raise itemChanged. The flag is put
// back to its former value rather than to false, because CapNhatDS and chonToanBo call this in
// loops that must stay muted to the end.
void TFormTuDongBoTriThepCot::datO(QTableWidgetItem* o, bool chon) {
    const bool dang = m_dangCapNhat;
    m_dangCapNhat = true;
    o->setCheckState(chon ? Qt::Checked : Qt::Unchecked);
    o->setText(chon ? QStringLiteral("Y") : QStringLiteral("N"));
    m_dangCapNhat = dang;
}

// The tick decides, not the text; a cell that does not exist counts as not chosen.
bool TFormTuDongBoTriThepCot::daChon(int row) const {
    const QTableWidgetItem* o = m_grid->item(row, 2);
    return o && o->checkState() == Qt::Checked;
}

// Marks a menu action when all rows agree with it. Rows Y and N clear both flags, so neither is
// marked; an empty grid starts both at false for the same result.
void TFormTuDongBoTriThepCot::capNhatDauChon() {
    bool tatCaY = m_grid->rowCount() > 0;
    bool tatCaN = m_grid->rowCount() > 0;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const bool chon = daChon(r);
        tatCaY = tatCaY && chon;
        tatCaN = tatCaN && !chon;
    }
    m_chonToanBo->setChecked(tatCaY);
    m_boChonToanBo->setChecked(tatCaN);
}

// The handler is muted, so the entries in m_dsCot keep their values and a later CapNhatDS shows
// those again. Until then OK sees the new ticks, as CotDuocChon reads the cells.
void TFormTuDongBoTriThepCot::chonToanBo(bool chon) {
    m_dangCapNhat = true;
    for (int r = 0; r < m_grid->rowCount(); ++r) datO(m_grid->item(r, 2), chon);
    m_dangCapNhat = false;
    // Qt has already flipped the clicked action's own mark, so both marks are set outright;
    // choosing an action that was marked leaves it marked.
    m_chonToanBo->setChecked(chon && m_grid->rowCount() > 0);
    m_boChonToanBo->setChecked(!chon && m_grid->rowCount() > 0);
}

// An entry hidden by the filter is not returned even if its ChonL is "Y": tick C2 under "Tất cả",
// switch to the selected columns without C2, and its name is missing here.
std::vector<std::string> TFormTuDongBoTriThepCot::CotDuocChon() const {
    std::vector<std::string> ten;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (daChon(r)) ten.push_back(ss(m_grid->item(r, 1)->text()));
    return ten;
}

void TFormTuDongBoTriThepCot::dongY() {
    // Every number box must hold a number within what a column takes (pasted text is not filtered as it is
    // typed), by the ranges of KhoangBoTriCot. A refusal names the box and its range.
    double hs = 0, tl = 0, hl = 0, kcl = 0, kcd = 0, cc = 0;
    // The numbers go into locals and the first refusal returns, so a refused OK leaves all the
    // remembered settings untouched. A factor of 0 is refused, since its lower bound is excluded,
    // while a minimum ratio of 0 passes.
    for (const auto& [o, k, dich] : {std::tuple{m_txtHSTangCT, KhoangBoTriCot::HeSoTangThep, &hs},
                                     std::tuple{m_txtTileDTP2, KhoangBoTriCot::TiLeThepP2, &tl},
                                     std::tuple{m_txtHamLuongMin, KhoangBoTriCot::HamLuongMin, &hl},
                                     std::tuple{m_txtKCCaclopthep, KhoangBoTriCot::KhoangCachThep, &kcl},
                                     std::tuple{m_txtKCThepDai, KhoangBoTriCot::KhoangCachThep, &kcd},
                                     std::tuple{m_txtChieuCaoBoTriTCT, KhoangBoTriCot::ChieuCaoThepCT, &cc}}) {
        if (!docSoBoTriCot(o, k, *dich)) return;
    }
    // Without a column chosen the command would close and arrange nothing: the dialog says so and stays.
    if (m_grid->rowCount() > 0 && CotDuocChon().empty()) {
        input::warnAt(m_grid, "Chưa chọn cột nào để bố trí thép\rHãy chọn \"Y\" ở ít nhất một cột");
        return;
    }
    // An empty list is refused only under the filter. Under "Tất cả" it means there are no stacks
    // at all, and OK goes on to store the settings.
    if (m_grid->rowCount() == 0 && m_radChiChon->isChecked()) {
        input::warnAt(m_grid, "Chưa chọn cột nào trên mô hình\rHãy chọn các cột cần bố trí thép trên mô hình "
                              "hoặc chọn \"Tất cả\"");
        return;
    }
    // A box that shows nothing keeps the remembered diameter; converting its empty text would
    // store 0.
    const auto dk = [](const QComboBox* c, int cu) { return c->currentIndex() < 0 ? cu : c->currentText().toInt(); };
    m_nho.RadTatCa = m_radTatCa->isChecked();
    m_nho.CbDKMax = dk(m_cbDKMax, m_nho.CbDKMax);
    m_nho.CbDKMin = dk(m_cbDKMin, m_nho.CbDKMin);
    m_nho.ChkTuChonDK = m_chkTuChonDK->isChecked();
    m_nho.CbDKNguoiChon = dk(m_cbDKNguoiChon, m_nho.CbDKNguoiChon);
    m_nho.TxtHSTangCT = hs;
    m_nho.TxtTileDTP2 = tl;
    m_nho.TxtHamLuongMin = hl;
    m_nho.TxtKCCaclopthep = kcl;
    m_nho.ChkDientichgiamdan = m_chkDientichgiamdan->isChecked();
    m_nho.CbDKThepDai = dk(m_cbDKThepDai, m_nho.CbDKThepDai);
    m_nho.TxtKCThepDai = kcd;
    m_nho.CbDKThepCT = dk(m_cbDKThepCT, m_nho.CbDKThepCT);
    m_nho.TxtChieuCaoBoTriTCT = cc;
    // Accepting comes last, so whoever waits for the dialog finds the settings already written.
    accept();
}

} // namespace kp
