#include "app/input/griddialogs/TfrmSualuoitang.h"

#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "app/input/edit/ThemXoaTang.h"
#include "shared/util/InputLimits.h"
#include "shared/util/ThongBao.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <set>

namespace kp::input {

namespace {

const QString kChinhTang = QStringLiteral("Trục chính");
const QString kPhuTang = QStringLiteral("Trục phụ");
constexpr int kID = Qt::UserRole;          // on column 0: the storey's ID
constexpr int kHienThi = Qt::UserRole + 1; // its visibility
constexpr int kCaoTren = Qt::UserRole + 2; // its own height (kept for the top storey)

double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

QString textTang(const QTableWidget* g, int r, int c) {
    const QTableWidgetItem* it = g->item(r, c);
    return it ? it->text() : QString();
}

bool number(const QTableWidget* g, int r, int c, double& v) {
    const QString t = textTang(g, r, c).trimmed();
    return !t.isEmpty() && readNumber(t, v);
}

// The name of a level or height cell for a message: the column's head and the storey of the row
// ("Chiều cao của Tầng 2"), or its row when the storey has no name yet.
std::string tenO(const QTableWidget* g, int r, int c) {
    const QString tang = textTang(g, r, 0).trimmed();
    if (tang.isEmpty()) return tenOLuoi(g, r, c);
    const QTableWidgetItem* head = g->horizontalHeaderItem(c);
    return ss((head ? head->text() : QString()) + QStringLiteral(" của ") + tang);
}

// The refusal of a storey height below the distance within which a node lies on a level: "Thêm tầng" would
// take the two floors as one.
std::string chieuCaoQuaNho(const std::string& o, double HSmm) {
    const std::string khoang = ss(numberText(KhoangCachCaoDoTang(HSmm))) + " " + tenDonViDai(HSmm);
    return ngoaiKhoang(o, KhoangCachCaoDoTang(HSmm), metTheoDonVi(kDoDaiLonNhatMet, HSmm), tenDonViDai(HSmm)) +
           "\rCác nút cách cao độ một tầng dưới " + khoang +
           " được xem là nút của tầng đó (lệnh \"Thêm tầng\" sao chép chúng cùng tầng), nên hai tầng phải cách nhau "
           "ít nhất " + khoang + ".";
}

} // namespace

TfrmSualuoitang::TfrmSualuoitang(const Model& model, TDLfrmSualuoitang& nho, QWidget* parent)
    : QDialog(parent), m_model(model), m_nho(nho) {
    setObjectName("TfrmSualuoitang");
    setWindowTitle(QStringLiteral("Chỉnh sửa lưới tầng"));
    m_grid = new QTableWidget(0, 5, this);
    m_grid->setObjectName("GridZ");
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Tên tầng"), QStringLiteral("Tọa độ"),
                                       QStringLiteral("Chiều cao"), QStringLiteral("Kiểu trục"),
                                       QStringLiteral("MBKC mẫu")});
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setDefaultSectionSize(90);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setMinimumSize(480, 220);
    // Number cells: a typed comma is the point and the minus goes in (a level may lie below zero); a height
    // at zero is refused when its cell is left and a negative one on OK, each naming the cell.
    for (int c : {1, 2}) m_grid->setItemDelegateForColumn(c, keyFilterDelegate(m_grid, filterKhongNhapDauPhay()));

    m_danhTen = new QCheckBox(QStringLiteral("Đánh lại tên phần tử"), this);
    m_danhTen->setObjectName("ChkDanhTenPhanTu");
    m_dichChuyen = new QCheckBox(QStringLiteral("Dịch chuyển nút theo lưới"), this);
    m_dichChuyen->setObjectName("ChkDichChuyenNutTheoLuoi");
    auto* note = new QLabel(QStringLiteral("Lưu ý: ") +
                                QStringLiteral("Để thêm, xóa lưới người dùng bấm chuột phải trên lưới để lựa chọn."),
                            this);
    const DialogButtons b = makeButtons(this, "BtnOk", "BtnHuy", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TfrmSualuoitang::accept);
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_danhTen);
    checks->addWidget(m_dichChuyen);
    checks->addStretch(1);
    auto* top = new QVBoxLayout(this);
    top->addWidget(m_grid, 1);
    top->addWidget(note);
    top->addLayout(checks);
    top->addLayout(b.row);

    auto action = [this](QMenu* m, const char* name, const QString& caption) {
        QAction* a = m->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    m_rowMenu = new QMenu(this);
    connect(action(m_rowMenu, "N11", QStringLiteral("Thêm hàng phía trên")), &QAction::triggered, this,
            [this] { insertRow(false); });
    connect(action(m_rowMenu, "nThemHangDuoi", QStringLiteral("Thêm hàng phía dưới")), &QAction::triggered, this,
            [this] { insertRow(true); });
    connect(action(m_rowMenu, "N21", QStringLiteral("Xóa hàng ")), &QAction::triggered, this, [this] { deleteRows(); });
    m_headerMenu = new QMenu(this);
    connect(action(m_headerMenu, "MenuItem1", kChinhTang), &QAction::triggered, this, [this] { setAll(kChinhTang); });
    connect(action(m_headerMenu, "MenuItem2", kPhuTang), &QAction::triggered, this, [this] { setAll(kPhuTang); });

    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const int r = m_grid->rowAt(pos.y());
        if (r < 0) return;
        m_grid->setCurrentCell(r, std::max(m_grid->currentColumn(), 0));
        m_rowMenu->popup(m_grid->viewport()->mapToGlobal(pos));
    });
    connect(m_grid->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (m_grid->horizontalHeader()->logicalIndexAt(pos) == 3)
            m_headerMenu->popup(m_grid->horizontalHeader()->mapToGlobal(pos));
    });
    connect(m_grid, &QTableWidget::cellChanged, this, &TfrmSualuoitang::onCellChanged);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        if (c != 3 || r < 0) return;
        m_dangNap = true;
        m_grid->item(r, 3)->setText(textTang(m_grid, r, 3) == kChinhTang ? kPhuTang : kChinhTang);
        m_dangNap = false;
    });
    resize(560, 420);
}

bool TfrmSualuoitang::danhLaiTenPhanTu() const { return m_danhTen->isChecked(); }
bool TfrmSualuoitang::dichChuyenNut() const { return m_dichChuyen->isChecked(); }

void TfrmSualuoitang::styleRow(int r) {
    const bool last = r == m_grid->rowCount() - 1;
    const QBrush face = palette().button();
    const QBrush white(Qt::white);
    auto flags = [](QTableWidgetItem* it, bool editable) {
        it->setFlags(editable ? (it->flags() | Qt::ItemIsEditable) : (it->flags() & ~Qt::ItemIsEditable));
    };
    QTableWidgetItem* level = m_grid->item(r, 1);
    flags(level, last);
    level->setBackground(last ? white : face);
    QTableWidgetItem* height = m_grid->item(r, 2);
    flags(height, !last);
    if (last) {
        height->setText(QString());
        height->setBackground(white);
    }
    flags(m_grid->item(r, 3), false);
}

void TfrmSualuoitang::fill() {
    m_dangNap = true;
    m_grid->setRowCount(0);
    const auto& tang = m_model.MangTang;
    const int n = static_cast<int>(tang.size());
    m_grid->setRowCount(n);
    m_chieuCao.clear();
    for (int r = 0; r < n; ++r) {
        const KTang& t = tang[static_cast<std::size_t>(n - 1 - r)];
        auto* name = new QTableWidgetItem(qs(t.TenTang));
        name->setData(kID, t.ID);
        name->setData(kHienThi, t.HienThi);
        name->setData(kCaoTren, t.ChieuCao);
        m_grid->setItem(r, 0, name);
        m_grid->setItem(r, 1, new QTableWidgetItem(numberText(t.ToaDo)));
        const QString h = r + 1 < n ? numberText(round3(t.ToaDo - tang[static_cast<std::size_t>(n - 2 - r)].ToaDo))
                                    : QString();
        m_grid->setItem(r, 2, new QTableWidgetItem(h));
        m_grid->setItem(r, 3, new QTableWidgetItem(t.TrucChinh ? kChinhTang : kPhuTang));
        m_grid->setItem(r, 4, new QTableWidgetItem(qs(t.MBKCMau)));
        m_chieuCao << h;
    }
    for (int r = 0; r < n; ++r) styleRow(r);
    m_dangNap = false;
}

void TfrmSualuoitang::showEvent(QShowEvent* event) {
    fill();
    if (m_grid->rowCount() > 0) {
        if (Sua1Luoi && IDluoiSua >= 0 && IDluoiSua < m_grid->rowCount()) m_grid->setCurrentCell(IDluoiSua, 2);
        else m_grid->setCurrentCell(0, 0);
    }
    m_danhTen->setChecked(m_nho.ChkDanhTenPhanTu);
    m_dichChuyen->setChecked(m_nho.ChkDichChuyenNutTheoLuoi);
    IDluoiSua = -1;
    QDialog::showEvent(event);
}

bool TfrmSualuoitang::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const QTableWidgetItem* it = m_grid->currentItem();
            if (!it || !(it->flags() & Qt::ItemIsEditable)) return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSualuoitang::CapNhatLuoi() {
    const int last = m_grid->rowCount() - 1;
    double z = 0;
    if (last < 0 || !number(m_grid, last, 1, z)) return;
    m_dangNap = true;
    for (int r = last - 1; r >= 0; --r) {
        double h = 0;
        if (number(m_grid, r, 2, h)) z += h;
        m_grid->item(r, 1)->setText(numberText(round3(z)));
    }
    m_dangNap = false;
}

void TfrmSualuoitang::onCellChanged(int r, int c) {
    if (m_dangNap || r < 0) return;
    const int last = m_grid->rowCount() - 1;
    if (c == 2 && r < last) {
        double v = 0;
        const double lonNhat = metTheoDonVi(kDoDaiLonNhatMet, HSmm);
        const bool co = number(m_grid, r, 2, v);
        const bool bang0 = co && std::fabs(v) <= 0.001;
        const bool sat = co && !bang0 && v > 0 && v < KhoangCachCaoDoTang(HSmm);
        // A height beyond the range would make levels no view can show, one below the level distance two
        // floors on one level: put back at once too.
        if (bang0 || sat || (co && std::fabs(v) > lonNhat)) {
            ThongBao(bang0 ? "Chiều cao tầng không được nhỏ hơn hoặc bằng 0\rÔ nhập: " + tenO(m_grid, r, 2)
                     : sat ? chieuCaoQuaNho(tenO(m_grid, r, 2), HSmm)
                           : ngoaiKhoang(tenO(m_grid, r, 2), 0, lonNhat, tenDonViDai(HSmm)));
            m_dangNap = true;
            m_grid->item(r, 2)->setText(r < m_chieuCao.size() ? m_chieuCao[r] : QString());
            m_dangNap = false;
        }
        if (r < m_chieuCao.size()) m_chieuCao[r] = textTang(m_grid, r, 2);
    }
    if ((c == 1 && r == last) || c == 2) CapNhatLuoi();
}

int TfrmSualuoitang::freshId() const {
    // Never the ID of a storey of the model, a deleted row's included: the caller matches storeys by ID, and
    // a new row taking a deleted storey's ID would carry that storey's nodes to its level.
    std::set<int> used;
    for (const KTang& t : m_model.MangTang) used.insert(t.ID);
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        if (const QTableWidgetItem* it = m_grid->item(r, 0)) used.insert(it->data(kID).toInt());
    }
    int id = 1;
    while (used.count(id)) ++id;
    return id;
}

void TfrmSualuoitang::insertRow(bool below) {
    int cur = m_grid->currentRow();
    if (cur < 0) cur = 0;
    const int at = below ? cur + 1 : cur;
    const int id = freshId();
    m_dangNap = true;
    m_grid->insertRow(at);
    auto* name = new QTableWidgetItem;
    name->setData(kID, id);
    name->setData(kHienThi, true);
    name->setData(kCaoTren, 0.0);
    m_grid->setItem(at, 0, name);
    m_grid->setItem(at, 1, new QTableWidgetItem);
    m_grid->setItem(at, 2, new QTableWidgetItem);
    m_grid->setItem(at, 3, new QTableWidgetItem(kChinhTang));
    m_grid->setItem(at, 4, new QTableWidgetItem);
    m_chieuCao.insert(at, QString());
    // Below the last row: the former last row becomes an ordinary row with an empty height to type.
    if (below && at == m_grid->rowCount() - 1 && at > 0) {
        styleRow(at - 1);
        m_grid->item(at - 1, 2)->setText(QString());
    }
    styleRow(at);
    m_dangNap = false;
    if (below) m_grid->setCurrentCell(at, std::max(m_grid->currentColumn(), 0));
}

void TfrmSualuoitang::deleteRows() {
    const int last = m_grid->rowCount() - 1;
    const int cur = m_grid->currentRow();
    if (cur < 0 || cur >= last) return; // never the last row
    std::set<int> rows{cur};
    for (const QModelIndex& i : m_grid->selectionModel()->selectedIndexes()) {
        if (i.row() < last) rows.insert(i.row());
    }
    m_dangNap = true;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        m_grid->removeRow(*it);
        m_chieuCao.removeAt(*it);
    }
    m_dangNap = false;
    CapNhatLuoi();
}

void TfrmSualuoitang::setAll(const QString& word) {
    m_dangNap = true;
    for (int r = 0; r < m_grid->rowCount(); ++r) m_grid->item(r, 3)->setText(word);
    m_dangNap = false;
}

void TfrmSualuoitang::accept() {
    const int n = m_grid->rowCount();
    const double lonNhat = metTheoDonVi(kDoDaiLonNhatMet, HSmm);
    // Levels within the site coordinate range either side of zero: a building may stand at its site's level.
    const double caoDoLonNhat = siteCoordinateBound(HSmm);
    const std::string donVi = tenDonViDai(HSmm);
    // Every cell is converted before anything is written.
    std::vector<KTang> list(static_cast<std::size_t>(n));
    std::vector<double> caoDuoi(static_cast<std::size_t>(n), 0.0); // height of the storey below each row's
    for (int r = n - 1; r >= 0; --r) {
        const std::size_t k = static_cast<std::size_t>(n - 1 - r);
        KTang& t = list[k];
        double level = 0, h = 0;
        // Above the last row a level is derived from the heights: a height that is no number is named first.
        const bool caoDoc = r == n - 1 || number(m_grid, r, 2, h);
        if (!caoDoc || !number(m_grid, r, 1, level)) {
            const int c = caoDoc ? 1 : 2;
            // The range goes with the refusal, so that a number too large to read (1e309) or written with a
            // thousands separator ("1,250.5") is told what the cell takes.
            // A blank cell is told as blank.
            const std::string o = tenO(m_grid, r, c);
            const std::string khoang =
                c == 1 ? ngoaiKhoang(o, -caoDoLonNhat, caoDoLonNhat, donVi) : ngoaiKhoang(o, 0, lonNhat, donVi);
            ThongBao(textTang(m_grid, r, c).trimmed().isEmpty()
                         ? "Bạn chưa nhập " + o + "\r" + khoang
                         : std::string(GiaTriNhapLoi) + "\rÔ nhập: " + o + "\r" + khoang,
                     "Thông báo!");
            m_grid->setFocus();
            m_grid->setCurrentCell(r, c);
            return;
        }
        // Heights up to the largest length (a negative one is named below, by the storeys it swaps) and
        // levels within the coordinate range: the lowest as typed, the others as the heights make them.
        if (r < n - 1 && h > lonNhat && !cellInRange(m_grid, r, 2, tenO(m_grid, r, 2), h, 0, lonNhat, donVi))
            return;
        if (!cellInRange(m_grid, r, 1, tenO(m_grid, r, 1), level, -caoDoLonNhat, caoDoLonNhat, donVi)) return;
        const QTableWidgetItem* name = m_grid->item(r, 0);
        t.ID = name->data(kID).toInt();
        t.HienThi = name->data(kHienThi).toBool();
        t.ChieuCao = name->data(kCaoTren).toDouble();
        t.TenTang = ss(name->text().trimmed());
        t.ToaDo = level;
        t.TrucChinh = textTang(m_grid, r, 3) == kChinhTang;
        t.MBKCMau = ss(textTang(m_grid, r, 4));
        if (r < n - 1) caoDuoi[k] = h;
    }
    for (std::size_t k = 1; k < list.size(); ++k) list[k - 1].ChieuCao = caoDuoi[k];
    // A height below the level distance (as a model whose storeys stood so close shows it) is refused too.
    for (std::size_t k = list.size(); k-- > 1;) {
        const double h = list[k - 1].ChieuCao;
        if (h >= 0 && h < KhoangCachCaoDoTang(HSmm)) {
            const int r = n - 1 - static_cast<int>(k);
            ThongBao(chieuCaoQuaNho(tenO(m_grid, r, 2), HSmm));
            m_grid->setFocus();
            m_grid->setCurrentCell(r, 2);
            return;
        }
    }
    for (std::size_t k = list.size(); k-- > 1;) {
        if (list[k - 1].ChieuCao < 0) {
            // The height typed in the row of storey k is the one below zero.
            const int r = n - 1 - static_cast<int>(k);
            ThongBao("Tọa độ tầng " + list[k].TenTang + " nhỏ hơn tầng " + list[k - 1].TenTang + "\r\n" +
                     "Bạn hãy nhập lại !" + "\rÔ nhập: " + tenO(m_grid, r, 2));
            m_grid->setFocus();
            m_grid->setCurrentCell(r, 2);
            return;
        }
    }
    ArrZTam = std::move(list);
    m_nho.ChkDanhTenPhanTu = m_danhTen->isChecked();
    m_nho.ChkDichChuyenNutTheoLuoi = m_dichChuyen->isChecked();
    QDialog::accept();
}

void TfrmSualuoitang::reject() {
    ArrZTam.clear();
    QDialog::reject();
}

} // namespace kp::input
