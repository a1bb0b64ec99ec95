/*
 * Defines one pile: name, section, cover, segments with their stirrup zones, splice and tip sizes,
 * and bar diameters. The constructor loads an existing record or unit-dependent defaults into the
 * boxes, and only then connects the signals that keep derived values in step: H copies B, and the
 * total length is recomputed from the segment table. accept collects everything into a NhapCoc,
 * checking in an order where later limits rely on earlier values, and builds the record in
 * m_banGhi last. A refusal returns at the box concerned and leaves the dialog open.
 */
#include "app/foundation/TFormThemDNCoc.h"

#include "app/foundation/PileLayout.h"
#include "app/foundation/TFormThemDNMongDon.h"
#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/ThongBao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kp::foundation {

using namespace kp::input;

namespace {

// The values of a segment in the grid's column order (columns 1 to 7).
std::array<double, 7> cot(const TDoanCoc& d) {
    // The head zones run 150, 100, 50 here, mirroring the tip zones. accept has to undo this order
    // when it builds a segment, so the column titles, this list and that initializer must change
    // together.
    return {d.ChieuDai, d.a50mui, d.a100mui, d.a150mui, d.a150dau, d.a100dau, d.a50dau};
}

} // namespace

// A missing goc means an add: it decides the title, the starting values and the record handed to
// taoCoc on OK. The original is copied into m_goc.
TFormThemDNCoc::TFormThemDNCoc(const std::optional<TCoc>& goc, std::vector<std::string> tenKhac, bool danhSachRong,
                               const std::string& DVMoiDai, QWidget* parent)
    : QDialog(parent), m_goc(goc), m_tenKhac(std::move(tenKhac)), m_danhSachRong(danhSachRong), m_donVi(DVMoiDai) {
    setObjectName("TFormThemDNCoc");
    setWindowTitle(goc ? QStringLiteral("Sửa định nghĩa cọc") : QStringLiteral("Thêm định nghĩa cọc"));
    const DonViDai unit = donViDai(DVMoiDai);
    // Makes a length box set up for the project's unit; the box still has to be placed in a layout
    // by rows or row.
    auto length = [this, unit](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        setupLengthBox(e, unit, false);
        return e;
    };

    auto* nameRow = new QHBoxLayout;
    auto* lblTen = new QLabel(QStringLiteral("Tên cọc"), this);
    m_ten = new QLineEdit(this);
    m_ten->setObjectName("TxtTenCoc");
    m_ten->setPlaceholderText(QStringLiteral("Nhập tên cọc tại đây"));
    attachKeyFilter(m_ten, filterLocKyTuTen());
    lblTen->setBuddy(m_ten);
    nameRow->addWidget(lblTen);
    nameRow->addWidget(m_ten);

    // Places label and box pairs downwards from row 0, so it suits a layout it fills alone; a
    // second call on the same grid would need another col.
    auto rows = [this](QGridLayout* g, std::initializer_list<std::pair<const char*, QWidget*>> items, int col = 0) {
        int r = 0;
        for (auto [text, w] : items) {
            auto* l = new QLabel(QString::fromUtf8(text), this);
            l->setBuddy(w);
            g->addWidget(l, r, col);
            g->addWidget(w, r++, col + 1);
        }
    };
    auto* kt = new QGroupBox(QStringLiteral("Kích thước cọc"), this);
    auto* ktl = new QGridLayout(kt);
    m_chieuDai = length("TxtChieuDaiCoc");
    m_b = length("TxtB");
    m_h = length("TxtH");
    // The section is square: H is never typed, it only mirrors B.
    m_h->setEnabled(false);
    rows(ktl, {{"Chiều dài cọc", m_chieuDai}, {"Theo phương X (B)", m_b}, {"Theo phương Y (H)", m_h}});

    auto* vl = new QGroupBox(QStringLiteral("Vật liệu"), this);
    auto* vll = new QGridLayout(vl);
    m_baoVe = length("TxtChieuDayBV");
    auto* kieuVL = new QComboBox(this);
    kieuVL->setObjectName("CbKieuVL");
    auto* kieuTK = new QComboBox(this);
    kieuTK->setObjectName("CbKieuTK");
    rows(vll, {{"Chiều dày bảo vệ", m_baoVe}, {"Kiểu vật liệu", kieuVL}, {"Kiểu thiết kế", kieuTK}});
    for (QWidget* w : std::initializer_list<QWidget*>{kieuVL, kieuTK}) w->setEnabled(false);
    // Greys out the labels of the two disabled combo boxes. Rows 1 and 2 are their places in the
    // list given to rows above, so inserting an entry there shifts these indices.
    for (int r = 1; r <= 2; ++r) vll->itemAtPosition(r, 0)->widget()->setEnabled(false);

    auto* ds = new QGroupBox(QStringLiteral("Danh sách đoạn cọc"), this);
    auto* dsl = new QVBoxLayout(ds);
    m_grid = new QTableWidget(0, 8, this);
    m_grid->setObjectName("GridDC");
    m_grid->setHorizontalHeaderLabels({"STT", QStringLiteral("Chiều dài"), QStringLiteral("a50 mũi"),
                                       QStringLiteral("a100 mũi"), QStringLiteral("a150 mũi"),
                                       QStringLiteral("a150 đầu"), QStringLiteral("a100 đầu"), QStringLiteral("a50 đầu")});
    m_grid->verticalHeader()->hide();
    // Segment cells: a typed comma is the point; a negative length is refused on OK, naming the cell.
    m_grid->setItemDelegate(keyFilterDelegate(m_grid, filterKhongNhapDauPhayVaTru()));
    // Selecting whole rows, one at a time, lets the delete button work from any cell clicked and
    // lets BtnXoaDoanClick take the row from the first selected item.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->setMinimumSize(520, 130);
    dsl->addWidget(m_grid);
    auto* btns = new QHBoxLayout;
    m_themDoan = new QPushButton(QStringLiteral("Thêm đoạn"), this);
    m_themDoan->setObjectName("BtnThemDoan");
    // Keeps the Enter key from pressing this button while the user types in another box; the
    // delete button is treated alike.
    m_themDoan->setAutoDefault(false);
    m_xoaDoan = new QPushButton(QStringLiteral("Xóa đoạn"), this);
    m_xoaDoan->setObjectName("BtnXoaDoan");
    m_xoaDoan->setAutoDefault(false);
    btns->addStretch();
    btns->addWidget(m_themDoan);
    btns->addWidget(m_xoaDoan);
    dsl->addLayout(btns);

    auto* khac = new QGroupBox(QStringLiteral("Kích thước khác"), this);
    auto* kl = new QGridLayout(khac);
    m_noi = length("TxtChieudainoicoc");
    m_mui = length("TxtChieudaimuicoc");
    m_bit = length("TxtChieudaibitthep");
    m_dauThua = length("TxtChieudaidauthua");
    rows(kl, {{"Chiều dài nối cọc", m_noi},
              {"Chiều dài mũi cọc", m_mui},
              {"Chiều dài bít thép", m_bit},
              {"Chiều dài đầu thừa", m_dauThua}});

    auto* thep = new QGroupBox(QStringLiteral("Thép cọc"), this);
    auto* tl = new QGridLayout(thep);
    m_soThanh = new QComboBox(this);
    m_soThanh->setObjectName("CbSoThanhCotDoc");
    // The only choice, and the box is disabled, so accept reads 4 from it.
    m_soThanh->addItem("4");
    m_soThanh->setEnabled(false);
    m_dkDoc = hopDuongKinh(this, "CbDKCotDoc");
    m_dkDai = hopDuongKinh(this, "CbDKCotDai");
    m_dayBan = length("TxtChieuDayBanThepNoiCoc");
    m_rongBan = length("TxtChieuRongBanThepNoiCoc");
    m_caoBan = length("TxtChieuCaoBanThepNoiCoc");
    m_dkMocCau = hopDuongKinh(this, "CbDKMocCau");
    m_thepMui = length("TxtChieuDaiThepMuiCoc");
    m_dkThepMui = hopDuongKinh(this, "CbDKThepMuiCoc");
    m_dkLuoi = hopDuongKinh(this, "CbDKLuoiThepDauCoc");
    // Shared by heading and row, which capture it by reference and advance it, so the order of the
    // calls below is the order on screen.
    int r = 0;
    auto heading = [&](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        tl->addWidget(l, r++, 0, 1, 2);
    };
    auto row = [&](const char* text, QWidget* w) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(w);
        tl->addWidget(l, r, 0);
        tl->addWidget(w, r++, 1);
    };
    heading("Cốt dọc");
    row("Số thanh thép", m_soThanh);
    row("Đường kính", m_dkDoc);
    heading("Cốt đai");
    row("Đường kính", m_dkDai);
    heading("Bản thép nối cọc");
    row("Chiều dày", m_dayBan);
    row("Chiều rộng", m_rongBan);
    row("Chiều cao", m_caoBan);
    heading("Móc cẩu");
    row("Đường kính", m_dkMocCau);
    heading("Thép mũi cọc");
    row("Chiều dài", m_thepMui);
    row("Đường kính", m_dkThepMui);
    heading("Lưới thép đầu cọc");
    row("Đường kính", m_dkLuoi);

    auto* left = new QVBoxLayout;
    left->addLayout(nameRow);
    auto* upper = new QHBoxLayout;
    upper->addWidget(kt);
    upper->addWidget(vl);
    left->addLayout(upper);
    left->addWidget(ds);
    left->addWidget(khac);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(thep);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormThemDNCoc::accept);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(b.row);
    top->setSizeConstraint(QLayout::SetFixedSize);

    // A new pile gets its defaults from cocMoi for the project's unit; an edited one is converted
    // to the same input structure, so the loading code below serves both.
    const NhapCoc n = goc ? cocCua(*goc) : cocMoi(DVMoiDai);
    m_ten->setText(qs(n.Ten));
    const std::pair<QLineEdit*, double> values[] = {
        {m_chieuDai, n.Lcoc},        {m_b, n.Bcoc},          {m_baoVe, n.CDayBV},          {m_noi, n.LNoiCoc},
        {m_mui, n.LMuiCoc},          {m_bit, n.LBitThep},    {m_dauThua, n.LDauThua},      {m_dayBan, n.CDayBanThepNoi},
        {m_rongBan, n.BBanThepNoi},  {m_caoBan, n.HBanThepNoi}, {m_thepMui, n.LThepMuiCoc}};
    for (const auto& [e, v] : values) e->setText(numberText(v));
    // Selects by text, not by index. A diameter that is not among the entries gives -1 from
    // findText and leaves the box with nothing selected.
    const auto dk = [](QComboBox* c, int v) { c->setCurrentIndex(c->findText(QString::number(v))); };
    dk(m_dkDoc, n.DKCotDoc);
    dk(m_dkDai, n.DKCotDai);
    dk(m_dkMocCau, n.DKMocCau);
    dk(m_dkThepMui, n.DKThepMuiCoc);
    dk(m_dkLuoi, n.DKLuoiThep);
    {
        const QSignalBlocker block(m_grid);
        for (const TDoanCoc& d : n.DoanCoc) themHang(d);
    }
    if (m_grid->rowCount() > 0) m_grid->setCurrentCell(0, 0);
    // Copied once by hand because the connection below reports only later changes of B.
    m_h->setText(m_b->text());
    connect(m_b, &QLineEdit::textChanged, m_h, &QLineEdit::setText);
    connect(m_themDoan, &QPushButton::clicked, this, &TFormThemDNCoc::BtnThemDoanClick);
    connect(m_xoaDoan, &QPushButton::clicked, this, &TFormThemDNCoc::BtnXoaDoanClick);
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, &TFormThemDNCoc::capNhatXoaDoan);
    // Connected after the rows are loaded, so opening a record keeps its stored length even when
    // it differs from the sum of its segments. Column 1 holds the segment length; edits to the
    // zone columns leave the total alone.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 1) tongChieuDai();
    });
    // The first row was made current before the connections existed, so the delete button needs
    // this first update.
    capNhatXoaDoan();
    m_ten->setFocus();
}

// Appends one segment: a read-only number in column 0 and the seven values of cot in columns 1 to
// 7. Each setItem makes the table emit itemChanged, so callers block its signals and compute the
// total once afterwards.
void TFormThemDNCoc::themHang(const TDoanCoc& d) {
    const int r = m_grid->rowCount();
    m_grid->insertRow(r);
    auto* stt = new QTableWidgetItem(QString::number(r + 1));
    stt->setFlags(stt->flags() & ~Qt::ItemIsEditable);
    m_grid->setItem(r, 0, stt);
    const std::array<double, 7> v = cot(d);
    for (int c = 0; c < 7; ++c) m_grid->setItem(r, c + 1, new QTableWidgetItem(numberText(v[static_cast<std::size_t>(c)])));
}

// Replaces the pile length by the sum of the segments, including a length typed by hand: segments
// of 6000 and 8000 give 14000. A cell that is missing or no number adds nothing, and with no rows
// the result is 0.
void TFormThemDNCoc::tongChieuDai() {
    double sum = 0;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        double v = 0;
        if (const QTableWidgetItem* item = m_grid->item(r, 1); item && readNumber(item->text(), v)) sum += v;
    }
    m_chieuDai->setText(numberText(sum));
}

void TFormThemDNCoc::capNhatXoaDoan() {
    m_xoaDoan->setEnabled(m_grid->rowCount() > 0 && !m_grid->selectedItems().isEmpty());
}

void TFormThemDNCoc::BtnThemDoanClick() {
    {
        const QSignalBlocker block(m_grid);
        // The number passed is that of the segment about to be added: with two rows present it is
        // 3.
        themHang(doanCocMoi(m_grid->rowCount() + 1, m_donVi));
    }
    // Done after the block has ended, so the selection change is signalled normally; column 1 puts
    // the user on the length of the new segment.
    m_grid->setCurrentCell(m_grid->rowCount() - 1, 1);
    tongChieuDai();
    capNhatXoaDoan();
}

void TFormThemDNCoc::BtnXoaDoanClick() {
    const QList<QTableWidgetItem*> sel = m_grid->selectedItems();
    // Covers a call made without a selection, when sel.front() would have no item to return.
    if (m_grid->rowCount() == 0 || sel.isEmpty()) return;
    {
        const QSignalBlocker block(m_grid);
        // The row index is read before the removal, which deletes the items that sel points to;
        // sel must not be used afterwards.
        m_grid->removeRow(sel.front()->row());
        // Closes the gap in the numbers: after deleting 2 from 1, 2, 3 the rows read 1, 2. It
        // relies on each row having an item in column 0, which themHang provides.
        for (int r = 0; r < m_grid->rowCount(); ++r) m_grid->item(r, 0)->setText(QString::number(r + 1));
    }
    // The blocked removal announced neither the change of length nor that of the selection, so
    // both updates are called here.
    tongChieuDai();
    capNhatXoaDoan();
}

// Works on a local NhapCoc, so m_banGhi is set only when all the checks have passed.
void TFormThemDNCoc::accept() {
    NhapCoc n;
    n.Ten = ss(m_ten->text());
    if (n.Ten.empty()) {
        warnAt(m_ten, "Bạn chưa nhập tên cọc");
        return;
    }
    // The width is read ahead of the other sizes because the checks that follow, and later the
    // cover, are measured against it.
    if (!docSo({{m_b, &n.Bcoc}})) return;
    if (n.Bcoc <= 0) {
        warnAt(m_b, "Chiều rộng cọc không nhỏ hơn hoặc bằng 0\rXin vui lòng nhập lại");
        return;
    }
    // The limit is in millimetres, so the typed width is first multiplied by the factor of the
    // project's unit.
    if (!kichThuocCocHopLe(n.Bcoc * botricoc::heSoP(m_donVi))) {
        warnAt(m_b, "Chiều rộng cọc không được lớn hơn " + formatNumber(kKichThuocCocLonNhat) +
                        " mm\rXin vui lòng nhập lại");
        return;
    }
    // The segment table must have at least one row; the warning points to the add button, since
    // there is no cell to point to.
    if (m_grid->rowCount() == 0) {
        warnAt(m_themDoan, "Bạn chưa nhập số liệu đoạn cọc");
        return;
    }
    // First pass: the boxes must hold numbers. Their ranges are checked below, once the limits
    // have been converted to the project's unit.
    if (!docSo({{m_baoVe, &n.CDayBV},
                {m_noi, &n.LNoiCoc},
                {m_mui, &n.LMuiCoc},
                {m_bit, &n.LBitThep},
                {m_dauThua, &n.LDauThua},
                {m_dayBan, &n.CDayBanThepNoi},
                {m_rongBan, &n.BBanThepNoi},
                {m_caoBan, &n.HBanThepNoi},
                {m_thepMui, &n.LThepMuiCoc}})) {
        return;
    }
    // Lengths in the project's unit: the pile within the deepest a pile reaches, its other sizes within a
    // section's size, the cover below half the pile's width so that its bars lie inside it.
    const double HSmm = HSmmCua(donViDai(m_donVi));
    const std::string dv = tenDonViDai(HSmm);
    const double sauMax = metTheoDonVi(MaxSoilDepthMetres, HSmm);
    const double kichThuocMax = metTheoDonVi(MaxSectionSizeMetres, HSmm);
    // Second pass over the same nine boxes, with 0 as the lower bound. A box added to the list
    // above must be added here too, or its range goes unchecked.
    for (const auto& [o, v] : {std::pair{m_baoVe, &n.CDayBV}, std::pair{m_noi, &n.LNoiCoc},
                               std::pair{m_mui, &n.LMuiCoc}, std::pair{m_bit, &n.LBitThep},
                               std::pair{m_dauThua, &n.LDauThua}, std::pair{m_dayBan, &n.CDayBanThepNoi},
                               std::pair{m_rongBan, &n.BBanThepNoi}, std::pair{m_caoBan, &n.HBanThepNoi},
                               std::pair{m_thepMui, &n.LThepMuiCoc}}) {
        if (!readInRange(o, 0, kichThuocMax, dv, *v)) return;
    }
    // Strictly below half: for a width of 300 a cover of 149 passes and 150 is refused.
    if (!(n.CDayBV < n.Bcoc / 2)) {
        warnAt(m_baoVe, tenTruong(m_baoVe) + " phải nhỏ hơn " + ss(numberText(n.Bcoc / 2)) + " " + dv + ", một nửa " +
                            tenTruong(m_b) + " (" + ss(numberText(n.Bcoc)) + " " + dv + ")",
               true);
        return;
    }
    // Each segment at least a millimetre long and within the pile's depth; the lengths of its stirrup zones
    // within the segment.
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        // Column 1 is read first, at c = 0, because v[0] then becomes the upper limit of the other
        // six cells.
        double v[7] = {};
        for (int c = 0; c < 7; ++c) {
            if (!readCell(m_grid, r, c + 1, v[c], true)) return;
            const double tu = c == 0 ? metTheoDonVi(MinSectionSizeMetres, HSmm) : 0;
            // With a segment of 8000, each zone may be from 0 to 8000. The zones are compared with
            // the length one by one, not by their sum.
            const double den = c == 0 ? sauMax : v[0];
            if (!cellInRange(m_grid, r, c + 1, tenOLuoi(m_grid, r, c + 1), v[c], tu, den, dv)) return;
        }
        // The last three values go in reversed, v[6], v[5], v[4], which undoes the mirrored head
        // columns of cot: cells showing 4000, 2000, 1000 for 150, 100, 50 are passed as 1000,
        // 2000, 4000. The first value is the segment number, counted from 1.
        n.DoanCoc.push_back(TDoanCoc{r + 1, v[0], v[1], v[2], v[3], v[6], v[5], v[4]});
    }
    // The pile's length (the segments' sum unless typed) after its segments, so that a segment at fault is
    // named for itself, not by the sum it gives.
    if (!readInRange(m_chieuDai, 0, sauMax, dv, n.Lcoc, true)) return;
    // The combo boxes hold plain numbers as text, so toInt recovers the bar count here and the
    // diameters below.
    n.SoThanhCotDoc = m_soThanh->currentText().toInt();
    n.DKCotDoc = m_dkDoc->currentText().toInt();
    n.DKCotDai = m_dkDai->currentText().toInt();
    n.DKMocCau = m_dkMocCau->currentText().toInt();
    n.DKThepMuiCoc = m_dkThepMui->currentText().toInt();
    n.DKLuoiThep = m_dkLuoi->currentText().toInt();
    // An empty list has no name to clash with, so the comparison is skipped. For an edit,
    // m_tenKhac comes from the opener's tenKhac call for the edited row.
    if (!m_danhSachRong) {
        for (const std::string& t : m_tenKhac) {
            // Equality is decided by TenGiongNhau, not by ==, so what counts as the same name is
            // set there.
            if (TenGiongNhau(t, n.Ten)) {
                warnAt(m_ten, "Tên cọc đã tồn tại\rVui lòng nhập tên khác", true);
                return;
            }
        }
    }
    // An edit passes its original record as the second argument and an add a default-built one.
    // m_banGhi must be filled before QDialog::accept, because the opener reads it once exec
    // returns.
    m_banGhi = taoCoc(n, m_goc.value_or(TCoc{}));
    QDialog::accept();
}

} // namespace kp::foundation
