/*
 * Dialog that edits the axes of the span grid in two tables, one for X and one for Y, next to a
 * small drawn preview. Each time it is shown it copies the model's axes into ArrXTam and ArrYTam,
 * and it works on those copies, never on the model. A typed change goes from the table cell into
 * the list (CapNhatLuoi), through the axis rules (NapToaDoluoi), back to the tables
 * (CapNhatLuoiTrenForm) and into the preview (PreViewLuoi). The flags m_dangNap, m_dangThemHang
 * and m_dangXoaHang keep the program's own cell writes from being taken for user edits. batDau has
 * to be called before the dialog is shown; after OK the result stays in the two lists, after
 * Cancel they are empty.
 */
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"

#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "app/input/grid/GridLists.h"
#include "platform/cad/view/CadView.h"
#include "shared/util/DonVi.h"
#include "shared/util/InputLimits.h"
#include "shared/util/LocKyTu.h"
#include "shared/util/ThongBao.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <set>

namespace kp::input {

namespace {

// These words are data as well as captions: CapNhatLuoi gets the axis flags back by comparing the
// cell text with them. A cell must therefore be written with these same constants, or its flag
// reads as false.
const QString kChinh = QStringLiteral("Trục chính");
const QString kPhu = QStringLiteral("Trục phụ");
const QString kHien = QStringLiteral("Hiện");
const QString kAn = QStringLiteral("Ẩn");

// benDau is the word for TraiDuoi = true and benSau for false. Vertical X axes carry their bubble
// below or above, horizontal Y axes at the left or right, hence the parameter.
QString benDau(bool x) { return x ? QStringLiteral("Dưới") : QStringLiteral("Trái"); }
QString benSau(bool x) { return x ? QStringLiteral("Trên") : QStringLiteral("Phải"); }

// Column 1 accepts digits, the decimal point (a typed comma gives it) and a leading minus sign. A spacing
// takes the minus too: the grid refuses a negative spacing by the cell's name when the cell is left, so
// that "-0.3" is never read as 0.3.
class SoDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The filter judges one typed character at a time and returns 0 to drop it. Text such as a
    // lone "-" can still be committed, so onCellChanged has to read and check the whole number
    // again.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            attachKeyFilter(e, [e](QStringView t, char16_t typed) -> char16_t {
                const char16_t k = KyTuSo(typed);
                if (k >= u'0' && k <= u'9') return k;
                if (k == u'.' && !t.contains(u'.')) return k;
                if (k == u'-' && !t.contains(u'-') && e->cursorPosition() == 0) return k;
                return 0;
            });
        }
        return w;
    }
};

// The column order is fixed, since the rest of the class addresses columns by number: 0 name, 1
// coordinate or spacing, 2 main or secondary, 3 visibility, 4 bubble side, 5 colour.
QTableWidget* makeGrid(QWidget* parent, const char* name) {
    auto* g = new QTableWidget(0, 6, parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels({QStringLiteral("Tên trục KT"), QStringLiteral("Tọa độ"), QStringLiteral("Kiểu trục"),
                                  QStringLiteral("Hiển thị"), QStringLiteral("Vị trí trục"),
                                  QStringLiteral("Màu lưới")});
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(22);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    g->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    // These triggers take effect in columns 0 and 1, whose cells fillRow makes editable. In
    // columns 2 to 4 a double click opens no editor and is handled by onDoubleClick.
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    g->setMinimumSize(480, 170);
    g->horizontalHeader()->setDefaultSectionSize(78);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The table takes ownership of the item once it is passed to setItem. Dropping just the editable
// flag leaves the cell enabled and selectable, so clicks on it are still signalled.
QTableWidgetItem* cell(const QString& text, bool editable) {
    auto* it = new QTableWidgetItem(text);
    if (!editable) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

QString text(const QTableWidget* g, int r, int c) {
    const QTableWidgetItem* it = g->item(r, c);
    return it ? it->text() : QString();
}

// A failed read is not reported to the caller. CapNhatLuoi relies on onCellChanged having refused
// unreadable text before the cell is read here.
double so(const QTableWidget* g, int r, int c) {
    double v = 0;
    readNumber(text(g, r, c), v);
    return v;
}

} // namespace

// The default states of the radio buttons and check boxes are set before the signals are connected
// further down, so building the dialog does not run the slots while there is no model yet.
TfrmSuaLuoiNhip::TfrmSuaLuoiNhip(QWidget* parent) : QDialog(parent) {
    setObjectName("TfrmSuaLuoiNhip");
    setWindowTitle(QStringLiteral("Chỉnh sửa lưới nhịp"));

    m_gridX = makeGrid(this, "GridX");
    m_gridY = makeGrid(this, "GridY");
    auto* boxX = new QGroupBox(QStringLiteral("Lưới trục theo phương X"), this);
    (new QVBoxLayout(boxX))->addWidget(m_gridX);
    auto* boxY = new QGroupBox(QStringLiteral("Lưới trục theo phương Y"), this);
    (new QVBoxLayout(boxY))->addWidget(m_gridY);
    auto* note = new QLabel(QStringLiteral("Lưu ý: ") +
                                QStringLiteral("Để thêm, xóa lưới người dùng bấm chuột phải trên lưới để lựa chọn."),
                            this);

    // Radio buttons exclude each other among children of one parent. Giving the input mode and the
    // axis mode a group box each keeps the two choices independent.
    auto* nhapTheo = new QGroupBox(QStringLiteral("Nhập theo"), this);
    m_theoToaDo = new QRadioButton(QStringLiteral("Theo tọa độ của từng lưới"), nhapTheo);
    m_theoToaDo->setObjectName("RadTheoToaDo");
    m_theoKC = new QRadioButton(QStringLiteral("Theo khoảng cách giữa các lưới"), nhapTheo);
    m_theoKC->setObjectName("RadTheoKC");
    m_theoToaDo->setChecked(true);
    auto* l1 = new QVBoxLayout(nhapTheo);
    l1->addWidget(m_theoToaDo);
    l1->addWidget(m_theoKC);

    auto* trucKT = new QGroupBox(QStringLiteral("Trục kiến trúc"), this);
    m_gridlines = new QRadioButton(QStringLiteral("Trục kiến trúc theo hệ lưới"), trucKT);
    m_gridlines->setObjectName("RadGridlines");
    m_trucLuoiCot = new QRadioButton(QStringLiteral("Trục kiến trúc theo lưới cột"), trucKT);
    m_trucLuoiCot->setObjectName("Radtrucluoicot");
    m_theoNguoiDung = new QRadioButton(QStringLiteral("Trục kiến trúc theo người dùng"), trucKT);
    m_theoNguoiDung->setObjectName("RadTrucKttheond");
    m_theoNguoiDung->setChecked(true);
    m_danhTenTruc = new QCheckBox(QStringLiteral("Đánh lại tên trục"), trucKT);
    m_danhTenTruc->setObjectName("ChkDanhTenTruc");
    m_danhTenTruc->setChecked(true);
    auto* l2 = new QVBoxLayout(trucKT);
    l2->addWidget(m_gridlines);
    l2->addWidget(m_trucLuoiCot);
    l2->addWidget(m_theoNguoiDung);
    l2->addWidget(m_danhTenTruc);

    m_danhTenPhanTu = new QCheckBox(QStringLiteral("Đánh lại tên phần tử"), this);
    m_danhTenPhanTu->setObjectName("ChkDanhTenPhanTu");
    m_danhTenPhanTu->setChecked(false); // the members keep their names unless the user asks
    auto* dichChuyen = new QGroupBox(QStringLiteral("Dịch chuyển nút"), this);
    m_dcNut = new QCheckBox(QStringLiteral("Dịch chuyển nút theo lưới"), dichChuyen);
    m_dcNut->setObjectName("ChkDCNutTheoLuoi");
    (new QVBoxLayout(dichChuyen))->addWidget(m_dcNut);

    auto* anh = new QGroupBox(QStringLiteral("Ảnh minh họa"), this);
    m_view = new cad::CadView(anh);
    m_view->setObjectName("VDView");
    m_view->setMinimumSize(260, 220);
    // The preview is a picture: it lets mouse events through, and its disabled group box keeps it
    // from taking keyboard input.
    m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
    (new QVBoxLayout(anh))->addWidget(m_view);
    anh->setEnabled(false);

    const DialogButtons b = makeButtons(this, "BtnOK", "BtnHuy", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TfrmSuaLuoiNhip::accept);

    auto* left = new QVBoxLayout;
    left->addWidget(boxX, 1);
    left->addWidget(boxY, 1);
    left->addWidget(note);
    auto* right = new QVBoxLayout;
    right->addWidget(nhapTheo);
    right->addWidget(trucKT);
    right->addWidget(m_danhTenPhanTu);
    right->addWidget(dichChuyen);
    right->addWidget(anh, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body, 1);
    top->addLayout(b.row);

    for (bool x : {true, false}) {
        QTableWidget* g = grid(x);
        g->setItemDelegateForColumn(1, new SoDelegate(g));
        connect(g, &QTableWidget::cellChanged, this, [this, x](int r, int c) { onCellChanged(x, r, c); });
        connect(g, &QTableWidget::cellDoubleClicked, this, [this, x](int r, int c) { onDoubleClick(x, r, c); });
        // The click has already made the row current, which setColour depends on, because the
        // colour menu passes a colour index and no row.
        connect(g, &QTableWidget::cellClicked, this, [this, x](int r, int c) {
            if (c == 5 && r >= 0 && r < static_cast<int>(list(x).size())) m_colourMenu[x ? 0 : 1]->popup(QCursor::pos());
        });
        buildMenus(x);
        connect(g, &QWidget::customContextMenuRequested, this, [this, x](const QPoint& pos) {
            QTableWidget* gr = grid(x);
            const int r = gr->rowAt(pos.y());
            // A right click below the last row does nothing, but on an empty table the menu must
            // still open, as it is the way to add the first row.
            if (r < 0 && !list(x).empty()) return; // the row menu opens on data rows
            // Insert and delete start from the current row, so the row under the mouse is made
            // current first. If it already is, the selection is left alone and several selected
            // rows can be deleted together. currentColumn is -1 when no cell is current, hence the
            // max.
            if (r >= 0 && gr->currentRow() != r) gr->setCurrentCell(r, std::max(gr->currentColumn(), 0));
            m_rowMenu[x ? 0 : 1]->popup(gr->viewport()->mapToGlobal(pos));
        });
        connect(g->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this, x](const QPoint& pos) {
            const int c = grid(x)->horizontalHeader()->logicalIndexAt(pos);
            // Columns 2 to 4 map to header menus 0 to 2; a right click on column 3, for instance,
            // opens menu 1, which shows or hides the axes.
            if (c >= 2 && c <= 4) m_headerMenu[x ? 0 : 1][c - 2]->popup(grid(x)->horizontalHeader()->mapToGlobal(pos));
        });
    }
    // Switching between the two input modes toggles m_theoKC either way, so this one connection
    // covers both directions.
    connect(m_theoKC, &QRadioButton::toggled, this, [this](bool on) { applyMode(on); });
    for (QRadioButton* r : {m_gridlines, m_trucLuoiCot, m_theoNguoiDung}) {
        // A change of axis mode toggles two buttons, one off and one on. Reacting to the one
        // switched on runs onAxisMode once.
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) onAxisMode();
        });
    }
    connect(m_danhTenTruc, &QCheckBox::toggled, this, [this](bool on) {
        if (m_gridlines->isChecked() || m_trucLuoiCot->isChecked() || m_theoNguoiDung->isChecked()) {
            NapToaDoluoi(cheDoTrucKT(), on);
            CapNhatLuoiTrenForm();
        }
        PreViewLuoi();
    });
    resize(980, 620);
}

// Fills the menu arrays for one direction, index 0 for X and 1 for Y. The menus are children of
// the dialog, which deletes them.
QMenu* TfrmSuaLuoiNhip::buildMenus(bool x) {
    const int d = x ? 0 : 1;
    auto action = [this](QMenu* m, const char* name, const QString& caption) {
        QAction* a = m->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    QMenu* row = new QMenu(this);
    row->setObjectName(x ? "PopupGridX" : "PopupGridY");
    connect(action(row, x ? "N11" : "MenuItem1", QStringLiteral("Thêm hàng phía trên")), &QAction::triggered, this,
            [this, x] { insertRow(x, false); });
    connect(action(row, x ? "nThemHangDuoiX" : "nThemHangPhiaDuoiY", QStringLiteral("Thêm hàng phía dưới")),
            &QAction::triggered, this, [this, x] { insertRow(x, true); });
    connect(action(row, x ? "N21" : "MenuItem2", QStringLiteral("Xóa hàng ")), &QAction::triggered, this,
            [this, x] { deleteRows(x); });
    m_rowMenu[d] = row;

    struct HeaderItem {
        const char* nameX;
        const char* nameY;
        int col;
        QString word;
    };
    const HeaderItem items[3][2] = {
        {{"MenuItem3", "MenuItem13", 2, kChinh}, {"MenuItem4", "MenuItem14", 2, kPhu}},
        {{"MenuItem5", "MenuItem11", 3, kAn}, {"MenuItem6", "MenuItem12", 3, kHien}},
        {{"MenuItem7", "MenuItem9", 4, x ? benSau(true) : benDau(false)},
         {"MenuItem8", "MenuItem10", 4, x ? benDau(true) : benSau(false)}},
    };
    for (int h = 0; h < 3; ++h) {
        QMenu* m = new QMenu(this);
        for (const HeaderItem& it : items[h]) {
            // The column and the word are captured by value because the items array is gone when
            // the action fires.
            connect(action(m, x ? it.nameX : it.nameY, it.word), &QAction::triggered, this,
                    [this, x, c = it.col, w = it.word] { setAll(x, c, w); });
        }
        m_headerMenu[d][h] = m;
    }

    // The names are matched to BangMauLuoi() by position. The loop runs over that table's size, so
    // both name lists must have at least as many entries as it has colours.
    static const char* const tenX[] = {"TBXItem29", "TBXItem10", "TBXItem9",  "TBXItem8",  "TBXItem7",
                                       "TBXItem6",  "TBXItem5",  "TBXItem4",  "TBXItem3",  "TBXItem14",
                                       "TBXItem13", "TBXItem12", "TBXItem11", "TBXItem2",  "TBXItem15"};
    static const char* const tenY[] = {"TBXItem30", "TBXItem1",  "TBXItem16", "TBXItem17", "TBXItem18",
                                       "TBXItem19", "TBXItem20", "TBXItem21", "TBXItem22", "TBXItem23",
                                       "TBXItem24", "TBXItem25", "TBXItem26", "TBXItem27", "TBXItem28"};
    QMenu* colours = new QMenu(this);
    const auto& bang = BangMauLuoi();
    for (int i = 0; i < static_cast<int>(bang.size()); ++i) {
        QAction* a = action(colours, x ? tenX[i] : tenY[i], QString::fromLatin1(bang[i].ten));
        QPixmap swatch(12, 12);
        swatch.fill(QColor(bang[i].r, bang[i].g, bang[i].b));
        a->setIcon(QIcon(swatch));
        connect(a, &QAction::triggered, this, [this, x, i] { setColour(x, i); });
    }
    m_colourMenu[d] = colours;
    return row;
}

// Keeps a pointer to the model, not a copy, so the model must stay alive as long as the dialog
// uses it. A zero or negative HSmm is replaced by 1000, which keeps the factor behind the range
// checks positive.
void TfrmSuaLuoiNhip::batDau(const Model& model, double HSmm, const CaiDatTenTruc& tenTruc) {
    m_model = &model;
    m_HSmm = HSmm > 0 ? HSmm : 1000;
    m_tenTruc = tenTruc;
}

// The numbers are the mode codes handed to kp::NapToaDoluoi: 1 by grid, 2 by column lines, 0 by
// user.
int TfrmSuaLuoiNhip::cheDoTrucKT() const {
    if (m_gridlines->isChecked()) return 1;
    if (m_trucLuoiCot->isChecked()) return 2;
    return 0;
}
bool TfrmSuaLuoiNhip::danhLaiTenTruc() const { return m_danhTenTruc->isChecked(); }
bool TfrmSuaLuoiNhip::danhLaiTenPhanTu() const { return m_danhTenPhanTu->isChecked(); }
bool TfrmSuaLuoiNhip::dichChuyenNut() const { return m_dcNut->isChecked(); }
cad::Document& TfrmSuaLuoiNhip::previewDocument() { return m_view->document(); }

// The lists are loaded afresh from the model, so edits of an earlier session do not carry over.
// With no model both grids start empty.
void TfrmSuaLuoiNhip::showEvent(QShowEvent* event) {
    ArrXTam = m_model ? m_model->MangTrucX : std::vector<KTrucKT>{};
    ArrYTam = m_model ? m_model->MangTrucY : std::vector<KTrucKT>{};
    CapNhatLuoiTrenForm();
    if (Sua1luoi) {
        QTableWidget* g = grid(SuaLuoiX);
        // IDLuoiSua is used here as a row index, not as an axis ID. A value outside the table
        // leaves the current cell as it is.
        if (IDLuoiSua >= 0 && IDLuoiSua < g->rowCount()) g->setCurrentCell(IDLuoiSua, 1);
        g->setFocus();
    } else {
        for (bool x : {true, false}) {
            if (grid(x)->rowCount() > 0) grid(x)->setCurrentCell(0, 0);
        }
    }
    const bool coThanh = m_model && !m_model->MangThanh.empty();
    m_trucLuoiCot->setEnabled(coThanh);
    {
        // Without the blockers, setting these buttons would run onAxisMode or the renaming slot
        // and change the lists before the user has done anything.
        const QSignalBlocker b1(m_theoNguoiDung), b2(m_trucLuoiCot), b3(m_danhTenTruc);
        // Axes cannot follow column lines when the model has no members. The mode then falls back
        // to the user's own axes, even if the grid mode was chosen before.
        if (!coThanh) m_theoNguoiDung->setChecked(true);
        // In user mode renaming starts switched off, so opening the dialog and editing a
        // coordinate does not ask for new axis names.
        if (m_theoNguoiDung->isChecked()) m_danhTenTruc->setChecked(false);
    }
    PreViewLuoi();
    QDialog::showEvent(event);
}

// Writes one list entry into its table row. The caller must have m_dangNap set, as setting items
// emits cellChanged and would start a new update for each cell. Rows and list entries share the
// same index.
void TfrmSuaLuoiNhip::fillRow(bool x, int r) {
    QTableWidget* g = grid(x);
    const KTrucKT& t = list(x)[static_cast<std::size_t>(r)];
    const double v = m_theoKC->isChecked() ? t.KhoangCach : t.ToaDo;
    g->setItem(r, 0, cell(qs(t.TenKT), true));
    g->setItem(r, 1, cell(numberText(v), true));
    g->setItem(r, 2, cell(t.TrucChinh ? kChinh : kPhu, false));
    g->setItem(r, 3, cell(t.HienThi ? kHien : kAn, false));
    g->setItem(r, 4, cell(t.TraiDuoi ? benDau(x) : benSau(x), false));
    auto* mau = cell(qs(LayTenMauLuoi(t.Mau)), false);
    if (const MauLuoi* m = LayMauLuoiFill(LayTenMauLuoi(t.Mau))) mau->setBackground(QColor(m->r, m->g, m->b));
    g->setItem(r, 5, mau);
}

// Copies table cells back into the list. A negative IDCh takes names, flags and colours of the
// rows but no numbers; a row index takes that row's flags and also the number in column 1.
void TfrmSuaLuoiNhip::CapNhatLuoi(int IDCh, bool suaLuoiX) {
    std::vector<KTrucKT>& L = list(suaLuoiX);
    const QTableWidget* g = grid(suaLuoiX);
    if (L.empty()) return;
    // List and table can differ in length, so reading stops at the shorter one.
    const int n = std::min(static_cast<int>(L.size()), g->rowCount());
    auto flags = [&](int r) {
        KTrucKT& t = L[static_cast<std::size_t>(r)];
        t.TenKT = ss(text(g, r, 0).trimmed());
        t.TrucChinh = text(g, r, 2) == kChinh;
        t.HienThi = text(g, r, 3) == kHien;
        t.TraiDuoi = text(g, r, 4) == benDau(suaLuoiX);
        const int mau = LayMauLuoi(ss(text(g, r, 5)));
        // A colour name that is not recognised leaves the axis with the colour it had.
        if (mau >= 0) t.Mau = mau;
    };
    if (IDCh < 0) {
        for (int r = 0; r < n; ++r) flags(r);
        return;
    }
    if (IDCh >= n) return;
    if (!m_theoKC->isChecked()) {
        L[static_cast<std::size_t>(IDCh)].ToaDo = so(g, IDCh, 1);
    } else {
        // In spacing mode one changed spacing moves the axes after it, so the spacings are read
        // again and the coordinates summed from the first axis, which stays put. With the first
        // axis at 2 and spacings 4 and 5, the axes land at 2, 6 and 11. The last row has no
        // following axis, so its spacing is set to 0.
        for (int r = 0; r < n; ++r) L[static_cast<std::size_t>(r)].KhoangCach = r + 1 < n ? so(g, r, 1) : 0.0;
        for (std::size_t i = 1; i < L.size(); ++i) L[i].ToaDo = L[i - 1].ToaDo + L[i - 1].KhoangCach;
    }
    flags(IDCh);
}

// Refills both tables from the lists and puts the current cell back if its row still exists. It
// clears m_dangNap at the end, so a caller that needs the flag afterwards must set it again.
void TfrmSuaLuoiNhip::CapNhatLuoiTrenForm() {
    m_dangNap = true;
    for (bool x : {true, false}) {
        // Runs before the rows are filled because fillRow shows KhoangCach in spacing mode.
        TinhKhoangCach(list(x));
        QTableWidget* g = grid(x);
        const int cr = g->currentRow(), cc = g->currentColumn();
        g->setRowCount(static_cast<int>(list(x).size()));
        for (int r = 0; r < g->rowCount(); ++r) fillRow(x, r);
        if (cr >= 0 && cr < g->rowCount()) g->setCurrentCell(cr, std::max(cc, 0));
    }
    m_dangNap = false;
}

// Hands both working lists to the shared function, with an empty model standing in when none was
// given. The return value is constantly 0 and carries no result.
int TfrmSuaLuoiNhip::NapToaDoluoi(int cheDo, bool danhLaiTen) {
    static const Model empty;
    kp::NapToaDoluoi(ArrXTam, ArrYTam, m_model ? *m_model : empty, cheDo, danhLaiTen, m_HSmm, m_tenTruc);
    return 0;
}

// Handles a cell the user has edited: column 1 is checked first, then the change goes to the list,
// the axis rules, the tables and the preview.
void TfrmSuaLuoiNhip::onCellChanged(bool x, int r, int c) {
    if (m_dangNap || m_dangThemHang || m_dangXoaHang || r < 0) return;
    QTableWidget* g = grid(x);
    // A coordinate or spacing left blank, that is no number, or a negative spacing, is refused by the cell's
    // name and the grid shows the values in effect again: a blank cell is not read as 0, which would move
    // the axis to 0 without a word.
    if (c == 1) {
        double v = 0;
        const bool trong = text(g, r, 1).trimmed().isEmpty();
        const bool laSo = !trong && readNumber(text(g, r, 1), v);
        // Coordinates within the site coordinate range either side of zero (a grid may stand where its
        // survey puts it), spacings up to the largest length.
        const double lonNhat =
            m_theoKC->isChecked() ? metTheoDonVi(kDoDaiLonNhatMet, m_HSmm) : siteCoordinateBound(m_HSmm);
        const double tu = m_theoKC->isChecked() ? 0 : -lonNhat;
        // The limits themselves are accepted. In spacing mode -0.3 is refused as negative, while
        // as a coordinate it is a valid value.
        if (!laSo || (m_theoKC->isChecked() && v < 0) || std::fabs(v) > lonNhat) {
            const std::string o = tenOLuoi(g, r, 1) + (x ? " của lưới trục X" : " của lưới trục Y");
            const std::string khoang = ngoaiKhoang(o, tu, lonNhat, tenDonViDai(m_HSmm));
            // The list has not been touched yet, so refilling from it brings the previous value
            // back. The message text is built before the refill.
            CapNhatLuoiTrenForm();
            ThongBao(trong   ? "Bạn chưa nhập " + o + "\r" + khoang
                     : !laSo ? std::string(GiaTriNhapLoi) + "\rÔ nhập: " + o + "\r" + khoang
                     : (m_theoKC->isChecked() && v < 0) ? o + " không được âm"
                                                        : khoang);
            g->setCurrentCell(r, 1);
            return;
        }
    }
    m_dangNap = true;
    // Axis names are kept in upper case. m_dangNap is set around the write because setText would
    // otherwise enter this slot again.
    if (c == 0 && g->item(r, 0) && text(g, r, 0) != text(g, r, 0).toUpper()) g->item(r, 0)->setText(text(g, r, 0).toUpper());
    m_dangNap = false;
    // The list must take the edit before NapToaDoluoi and the refill run, since both work from the
    // list and the refill would overwrite the typed value.
    CapNhatLuoi(r, x);
    NapToaDoluoi(cheDoTrucKT(), m_danhTenTruc->isChecked());
    CapNhatLuoiTrenForm();
    PreViewLuoi();
}

// Flips the two-state cells of columns 2 to 4. Coordinates do not change, so the flags are read
// back with -1 and neither NapToaDoluoi nor a refill is needed.
void TfrmSuaLuoiNhip::onDoubleClick(bool x, int r, int c) {
    if (r < 0 || c < 2 || c > 4 || r >= static_cast<int>(list(x).size())) return;
    QTableWidget* g = grid(x);
    const QString now = text(g, r, c);
    QString next;
    if (c == 2) next = now == kChinh ? kPhu : kChinh;
    else if (c == 3) next = now == kHien ? kAn : kHien;
    else next = now == benDau(x) ? benSau(x) : benDau(x);
    m_dangNap = true;
    g->item(r, c)->setText(next);
    m_dangNap = false;
    CapNhatLuoi(-1, x);
    PreViewLuoi();
}

// Sets one word in a whole column, from the header menu. The flag holds back cellChanged during
// the loop, so the list and preview are updated once at the end.
void TfrmSuaLuoiNhip::setAll(bool x, int c, const QString& word) {
    QTableWidget* g = grid(x);
    m_dangNap = true;
    for (int r = 0; r < std::min(g->rowCount(), static_cast<int>(list(x).size())); ++r) g->item(r, c)->setText(word);
    m_dangNap = false;
    CapNhatLuoi(-1, x);
    PreViewLuoi();
}

// Colours the current row, not the whole selection. The name must be written to the cell too,
// because CapNhatLuoi works the colour out again from that text.
void TfrmSuaLuoiNhip::setColour(bool x, int i) {
    QTableWidget* g = grid(x);
    const int r = g->currentRow();
    if (r < 0 || r >= static_cast<int>(list(x).size())) return;
    const MauLuoi& m = BangMauLuoi()[static_cast<std::size_t>(i)];
    m_dangNap = true;
    g->item(r, 5)->setText(QString::fromLatin1(m.ten));
    g->item(r, 5)->setBackground(QColor(m.r, m.g, m.b));
    m_dangNap = false;
    list(x)[static_cast<std::size_t>(r)].Mau = m.mau;
    CapNhatLuoi(-1, x);
    PreViewLuoi();
}

// Collects the IDs of the working list and of the model and asks for one outside both. If the
// model has axes 1, 2 and 3 and the user deleted 3, the working list alone would make 3 look free.
int TfrmSuaLuoiNhip::freshId(bool x) const {
    // Never the ID of an axis of the model, a deleted row's included: the caller matches axes by ID, and a
    // new row taking a deleted axis's ID would carry the nodes of that axis to the new row's coordinate.
    std::vector<KTrucKT> used = x ? ArrXTam : ArrYTam;
    if (m_model) {
        const std::vector<KTrucKT>& model = x ? m_model->MangTrucX : m_model->MangTrucY;
        used.insert(used.end(), model.begin(), model.end());
    }
    return IDChuaDung(used);
}

// Adds a nameless, visible main axis at coordinate 0 to the list and the table at the same index.
// It is not sorted in at this point, so it stays where the user asked for it until its values are
// typed.
void TfrmSuaLuoiNhip::insertRow(bool x, bool below) {
    m_dangThemHang = true;
    std::vector<KTrucKT>& L = list(x);
    QTableWidget* g = grid(x);
    int cur = g->currentRow();
    // With no valid current row the last one is used. In a grid of three rows cur becomes 2, so
    // the new row goes to index 3 below or 2 above; an empty grid gives 0 either way.
    if (cur < 0 || cur >= static_cast<int>(L.size())) cur = L.empty() ? 0 : static_cast<int>(L.size()) - 1;
    const int at = L.empty() ? 0 : (below ? cur + 1 : cur);
    KTrucKT t;
    t.ID = freshId(x);
    t.ToaDo = 0;
    t.KhoangCach = 0;
    t.TrucChinh = t.HienThi = t.TraiDuoi = true;
    t.Mau = 8;
    L.insert(L.begin() + at, t);
    m_dangNap = true;
    g->insertRow(at);
    fillRow(x, at);
    m_dangNap = false;
    if (below) g->setCurrentCell(at, std::max(g->currentColumn(), 0));
    m_dangThemHang = false;
}

// Removes whole rows for the selected cells and the current cell. The set merges several selected
// cells of one row, so that row is removed once.
void TfrmSuaLuoiNhip::deleteRows(bool x) {
    std::vector<KTrucKT>& L = list(x);
    QTableWidget* g = grid(x);
    std::set<int> rows;
    for (const QModelIndex& i : g->selectionModel()->selectedIndexes()) rows.insert(i.row());
    if (g->currentRow() >= 0) rows.insert(g->currentRow());
    if (rows.empty()) return;
    m_dangXoaHang = true;
    m_dangNap = true;
    // The removed rows' own elements, from the last row up.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it < static_cast<int>(L.size())) L.erase(L.begin() + *it);
        if (*it < g->rowCount()) g->removeRow(*it);
    }
    m_dangNap = false;
    m_dangXoaHang = false;
    if (!L.empty()) {
        // In spacing mode this sums the coordinates again and closes the gap. Axes at 0, 4 and 9
        // have spacings 4 and 5; with the middle one deleted, the last axis comes to 4. In
        // coordinate mode it stays at 9.
        CapNhatLuoi(0, x);
        NapToaDoluoi(cheDoTrucKT(), m_danhTenTruc->isChecked());
        CapNhatLuoiTrenForm();
    }
    PreViewLuoi();
}

// A spacing is the distance to the next axis, so the lists are sorted before the tables are
// refilled. The argument just picks the column heading; the numbers shown follow m_theoKC, which
// must already have its new state.
void TfrmSuaLuoiNhip::applyMode(bool spacing) {
    SapXepTheoToaDo(ArrXTam);
    SapXepTheoToaDo(ArrYTam);
    const QString h = spacing ? QStringLiteral("Kh.cách") : QStringLiteral("Tọa độ");
    m_gridX->horizontalHeaderItem(1)->setText(h);
    m_gridY->horizontalHeaderItem(1)->setText(h);
    CapNhatLuoiTrenForm();
}

void TfrmSuaLuoiNhip::onAxisMode() {
    {
        // The check box's own slot would run the same update a second time, so its signal is held
        // back while renaming is switched off for user mode and on for the other two.
        const QSignalBlocker b(m_danhTenTruc);
        m_danhTenTruc->setChecked(!m_theoNguoiDung->isChecked());
    }
    NapToaDoluoi(cheDoTrucKT(), m_danhTenTruc->isChecked());
    CapNhatLuoiTrenForm();
    PreViewLuoi();
}

// Draws the preview from scratch out of the working lists, so it can be called after any change
// without tracking what changed.
void TfrmSuaLuoiNhip::PreViewLuoi() {
    cad::Document& doc = m_view->document();
    // The preview document holds the two layers of the grid and nothing else.
    doc.eraseAll();
    doc.addLayer("DuongTruc").color = 8;
    doc.addLayer("TenTruc").color = 4;

    static const char* const donVi[] = {"m", "cm", "mm"};
    // The index is clamped to the three known units. f scales coordinates to the unit of the fixed
    // sizes below: text height h, bubble radius t, gap o and stub length m.
    const double f = HeSoDoiDonViSangMM(donVi[std::clamp(DonViDaiTaoMoi, 0, 2)]);
    constexpr double h = 750, t = 0.9 * h, o = 600, m = 1000;
    // Sorted copies give the outer axes as front and back, while the lists keep the row order the
    // user sees.
    std::vector<KTrucKT> xs = ArrXTam, ys = ArrYTam;
    SapXepTheoToaDo(xs);
    SapXepTheoToaDo(ys);
    // Lines in one direction run between the outermost axes of the other, hidden ones included. If
    // the other direction has no axes, both ends are 0.
    const double y0 = ys.empty() ? 0 : ys.front().ToaDo * f, y1 = ys.empty() ? 0 : ys.back().ToaDo * f;
    const double x0 = xs.empty() ? 0 : xs.front().ToaDo * f, x1 = xs.empty() ? 0 : xs.back().ToaDo * f;

    auto line = [&](double ax, double ay, double bx, double by, int mau) {
        cad::Entity& e = doc.addLine({ax, ay, 0}, {bx, by, 0});
        doc.setLayer(e, "DuongTruc");
        e.color = mau;
    };
    auto bubble = [&](const KTrucKT& a, double cx, double cy, double tx, double ty) {
        cad::Entity& c = doc.addCircle({cx, cy, 0}, t);
        doc.setLayer(c, "DuongTruc");
        c.color = a.Mau;
        cad::Entity& txt = doc.addText(a.TenKT, {tx, ty, 0}, h);
        doc.setLayer(txt, "TenTruc");
        txt.color = 4;
    };
    for (const KTrucKT& a : xs) {
        if (!a.HienThi) continue;
        const double x = a.ToaDo * f;
        line(x, y0, x, y1, a.Mau);
        // A secondary axis gets its grid line but no stub and no name bubble.
        if (!a.TrucChinh) continue;
        if (a.TraiDuoi) {
            // With y0 = 0 the stub runs from -600 to -1600. The bubble centre is at -1600 - 675 =
            // -2275, so the circle just touches the end of the stub.
            line(x, y0 - o, x, y0 - o - m, a.Mau);
            bubble(a, x, y0 - o - m - t, x + 0.1 * t, y0 - o - m - 1.5 * t);
        } else {
            line(x, y1 + o, x, y1 + o + m, a.Mau);
            bubble(a, x, y1 + o + m + t, x + 0.1 * t, y1 + o + m + 0.5 * t);
        }
    }
    // The same drawing turned by a quarter: lines run across, and the bubbles sit left or right of
    // the grid.
    for (const KTrucKT& a : ys) {
        if (!a.HienThi) continue;
        const double y = a.ToaDo * f;
        line(x0, y, x1, y, a.Mau);
        if (!a.TrucChinh) continue;
        if (a.TraiDuoi) {
            line(x0 - o, y, x0 - o - m, y, a.Mau);
            bubble(a, x0 - o - m - t, y, x0 - o - m - 0.9 * t, y - 0.5 * t);
        } else {
            line(x1 + o, y, x1 + o + m, y, a.Mau);
            bubble(a, x1 + o + m + t, y, x1 + o + m + 1.1 * t, y - 0.5 * t);
        }
    }
    m_view->zoom("E");
    m_view->update();
}

// Returns to coordinate mode first. Either branch ends in applyMode(false), so below the lists are
// sorted and list index i is also table row i.
void TfrmSuaLuoiNhip::accept() {
    if (!m_theoToaDo->isChecked()) m_theoToaDo->setChecked(true); // sorts and refills
    else applyMode(false);
    // Spacings each within range can still add up to an axis beyond the coordinate range.
    const double lonNhat = siteCoordinateBound(m_HSmm);
    for (bool x : {true, false}) {
        const std::vector<KTrucKT>& L = list(x);
        for (std::size_t i = 0; i < L.size(); ++i) {
            if (std::fabs(L[i].ToaDo) <= lonNhat) continue;
            const std::string o = "Tọa độ của trục " + L[i].TenKT + (x ? " của lưới trục X" : " của lưới trục Y");
            // Reached just for an axis beyond the limit. Returning without calling QDialog::accept
            // keeps the dialog open for a correction.
            if (!cellInRange(grid(x), static_cast<int>(i), 1, o, L[i].ToaDo, -lonNhat, lonNhat,
                             tenDonViDai(m_HSmm)))
                return;
        }
    }
    for (bool x : {true, false}) {
        const std::vector<KTrucKT>& L = list(x);
        for (std::size_t i = 0; i < L.size(); ++i) {
            for (std::size_t j = i + 1; j < L.size(); ++j) {
                // Axes of one direction closer than 0.001 in the grid's own unit count as the
                // same: 5 and 5.0005 are refused, 5 and 5.002 pass. X and Y axes are not compared
                // with each other.
                if (std::fabs(L[i].ToaDo - L[j].ToaDo) <= 0.001) {
                    ThongBao("Tọa độ " + ss(numberText(L[i].ToaDo)) + (x ? " của trục X" : " của trục Y") +
                             " có lưới trùng nhau" + "\r" + "Vui lòng xóa hoặc chỉnh sửa lại");
                    return;
                }
            }
        }
    }
    QDialog::accept();
}

// Emptying the lists makes sure no half-edited grid is left for the caller to pick up; the next
// showEvent fills them again from the model.
void TfrmSuaLuoiNhip::reject() {
    ArrXTam.clear();
    ArrYTam.clear();
    QDialog::reject();
}

} // namespace kp::input
