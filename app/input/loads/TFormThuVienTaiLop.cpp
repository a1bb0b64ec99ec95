/*
 * Edits the wall and slab libraries through three dialogs. The list dialog reads a table into the
 * library and a working copy, the entry editor changes one entry of that copy, and the preset
 * picker supplies layer values to the editor. The database is written in the list dialog's accept,
 * and the library takes the copy only after that succeeds. Inside the editor, m_layers holds the
 * layers as text in the units m_DVLucCu and m_DVDaiCu; the grid is redrawn from it, and accept
 * converts to tons and metres. One template serves both sides, with Row selecting texts and
 * functions.
 */
#include "app/input/loads/TFormThuVienTaiLop.h"

#include "app/input/DialogConventions.h"
#include "platform/ui/Notifier.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/ThongBao.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <type_traits>

namespace kp::input {

namespace {

// What differs between the wall side and the slab side.
struct Phia {
    const char* listForm;
    const char* listCaption;
    const char* listGroup;
    const char* listName;
    const char* editorForm;
    const char* captionThem;
    const char* captionSua;
    const char* tenLabel;
    const char* gridGroup;
    // Starting texts of the weight, thickness and factor fields. They belong to the units checked
    // first in the editor, tons and metres, so they must change if that default does.
    const char* tl;
    const char* cd;
    const char* hs;
    const char* nhapTen;
    const char* khaiBaoLop;
    const char* tenTonTai;
};

constexpr Phia kTuong{"TFormThuVienTuong", "Thư viện tường", "Danh sách tường", "LstTaiTuong",
                      "TFormThemSuaThuVienTuong", "Thêm tải tường", "Sửa tải tường", "Tên tường",
                      "Danh sách lớp vật liệu của tường", "1.8", "0.03", "1.3", "Bạn hãy nhập tên tường",
                      "Hãy khai báo lớp vật liệu cho tường", "Tên tường đã tồn tại, vui lòng nhập tên khác"};
constexpr Phia kSan{"TFormThuVienTaiSan", "Thư viện tải sàn", "Danh sách tải sàn", "LstTaiSan",
                    "TFormThemSuaThuVienSan", "Thêm tải sàn", "Sửa tải sàn", "Tên sàn",
                    "Danh sách lớp vật liệu của sàn", "2.5", "0.015", "1.1", "Bạn hãy nhập tên tải sàn",
                    "Hãy khai báo lớp vật liệu cho sàn", "Tên sàn đã tồn tại, vui lòng nhập tên khác"};

// Every row type other than the wall row counts as the slab side, so a third type would silently
// get the slab texts.
template <class Row>
constexpr bool laTuong = std::is_same_v<Row, TThuVienTaiTuong>;

template <class Row>
const Phia& phia() {
    return laTuong<Row> ? kTuong : kSan;
}

template <class Row>
bool docBang(const std::string& file, std::vector<Row>& out) {
    // The choice has to be made at compile time: the two readers take vectors of different row
    // types, and the branch not taken would not compile for this Row.
    if constexpr (laTuong<Row>) return docThuVienTuong(file, out);
    else return docThuVienSan(file, out);
}

template <class Row>
bool ghiBang(const std::string& file, const std::vector<Row>& rows) {
    if constexpr (laTuong<Row>) return ghiThuVienTuong(file, rows);
    else return ghiThuVienSan(file, rows);
}

QPushButton* button(QWidget* parent, const char* text, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(name);
    // In a dialog, push buttons are auto-default and Enter in a text field can press one.
    // Switching that off keeps Enter from adding or deleting something by accident.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* edit(QWidget* parent, const char* name, const char* text = "") {
    auto* e = new QLineEdit(QString::fromUtf8(text), parent);
    e->setObjectName(name);
    return e;
}

// Indexed by the button ids of the unit groups, so the order must match the captions given to
// makeUnits: id 2 is "KN" in both.
const char* const kMaLuc[] = {"Ton", "KGF", "KN", "N"};
const char* const kMaDai[] = {"M", "CM", "MM"};

std::string trimmedText(const QLineEdit* e) { return ss(e->text().trimmed()); }

} // namespace

// ---- preset picker ----------------------------------------------------------------------------------

TFormChonTuMauCoSan::TFormChonTuMauCoSan(bool tuong, QWidget* parent) : QDialog(parent) {
    setObjectName("TFormChonTuMauCoSan");
    setWindowTitle(QStringLiteral("Chọn từ mẫu có sẵn"));
    auto* group = new QGroupBox(QStringLiteral("Danh sách lớp vật liệu mẫu"), this);
    auto* gl = new QVBoxLayout(group);
    m_lst = new QListWidget(this);
    m_lst->setObjectName("LstMau");
    // Rows are added in table order because the editor uses the chosen row as an index into the
    // same table. Sorting the list would pick the wrong preset.
    for (const LopMau& m : tuong ? mauTuong() : mauSan()) m_lst->addItem(QString::fromUtf8(m.Ten));
    m_lst->setCurrentRow(0);
    gl->addWidget(m_lst);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormChonTuMauCoSan::accept);
    connect(m_lst, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    auto* top = new QVBoxLayout(this);
    top->addWidget(group);
    top->addLayout(b.row);
}

void TFormChonTuMauCoSan::accept() {
    // Without a selected row the dialog stays open, so an accepted picker has a valid row in
    // m_chon.
    if (m_lst->currentRow() < 0) return;
    m_chon = m_lst->currentRow();
    QDialog::accept();
}

// ---- entry editor -----------------------------------------------------------------------------------

template <class Row>
TFormThemSuaThuVien<Row>::TFormThemSuaThuVien(std::vector<Row>& working, const std::vector<Row>& library,
                                              std::vector<std::string> names, int edited, bool suaKhiHienThi,
                                              QWidget* parent)
    : QDialog(parent), m_working(working), m_names(std::move(names)), m_edited(edited), m_detail(suaKhiHienThi) {
    // `working` is kept by reference and receives the result in accept. `names` is a snapshot of
    // the entry names, and `edited` is a position in it; a negative value means a new entry.
    const Phia& p = phia<Row>();
    setObjectName(p.editorForm);
    setWindowTitle(QString::fromUtf8(m_edited < 0 ? p.captionThem : p.captionSua));

    m_ten = edit(this, "TxtTenSan");
    attachKeyFilter(m_ten, filterLocKyTuTen());
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QString::fromUtf8(p.tenLabel), this));
    nameRow->addWidget(m_ten, 1);

    auto* layerGroup = new QGroupBox(QStringLiteral("Khai báo lớp vật liệu"), this);
    m_lop = edit(this, "TxtTenLop");
    attachKeyFilter(m_lop, filterLocKyTuTen());
    m_tl = edit(this, "TxtTLRieng", p.tl);
    m_cd = edit(this, "TxtChieuDay", p.cd);
    m_hs = edit(this, "TxtHSVT", p.hs);
    // None of the three is negative: a typed minus is refused when the layer is read, naming the field.
    for (QLineEdit* e : {m_tl, m_cd, m_hs}) attachKeyFilter(e, filterKhongNhapDauPhayVaTru());
    auto* mau = button(this, "Chọn từ mẫu có sẵn", "BtnChonTuMau");
    auto* lg = new QGridLayout(layerGroup);
    lg->addWidget(new QLabel(QStringLiteral("Tên lớp vật liệu"), this), 0, 0);
    lg->addWidget(m_lop, 0, 1, 1, 3);
    lg->addWidget(new QLabel(QStringLiteral("Trọng lượng riêng"), this), 1, 0);
    lg->addWidget(m_tl, 1, 1);
    lg->addWidget(new QLabel(QStringLiteral("Chiều dày"), this), 1, 2);
    lg->addWidget(m_cd, 1, 3);
    lg->addWidget(new QLabel(QStringLiteral("Hệ số vượt tải"), this), 2, 0);
    lg->addWidget(m_hs, 2, 1);
    lg->addWidget(mau, 2, 2, 1, 2);

    auto* gridGroup = new QGroupBox(QString::fromUtf8(p.gridGroup), this);
    m_grid = new QTableWidget(0, 6, this);
    m_grid->setObjectName("GridDS");
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Tên lớp vật liệu"), QStringLiteral("TL.Riêng"),
                                       QStringLiteral("Chiều dày"), QStringLiteral("HSVT"),
                                       QStringLiteral("Tải trọng tiêu chuẩn"), QStringLiteral("Tải trọng tính toán")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->setMinimumWidth(620);
    m_tongTC = edit(this, "TxtTongTC", "0.000");
    m_tongTT = edit(this, "TxtTongTT", "0.000");
    for (QLineEdit* e : {m_tongTC, m_tongTT}) {
        e->setReadOnly(true);
        e->setMaximumWidth(110);
    }
    auto* gg = new QVBoxLayout(gridGroup);
    gg->addWidget(m_grid);
    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(new QLabel(QStringLiteral("Tổng:"), this));
    totals->addWidget(m_tongTC);
    totals->addWidget(m_tongTT);
    gg->addLayout(totals);

    auto* opGroup = new QGroupBox(QStringLiteral("Lựa chọn"), this);
    auto* them = button(this, "&Thêm", "BtnThem");
    auto* chen = button(this, "Chèn", "BtnChen");
    auto* sua = button(this, "&Sửa", "BtnSua");
    auto* xoa = button(this, "&Xóa", "BtnXoa");
    auto* xoaTatCa = button(this, "Xóa tất cả", "BtnXoaTatCa");
    // These four act on an existing layer, so enableButtons needs them later. The add button is
    // not kept because it stays usable with no layers.
    m_chen = chen;
    m_sua = sua;
    m_xoa = xoa;
    m_xoaTatCa = xoaTatCa;
    auto* og = new QVBoxLayout(opGroup);
    for (QPushButton* b : {them, chen, sua, xoa, xoaTatCa}) og->addWidget(b);
    og->addStretch(1);

    auto makeUnits = [this](const char* title, const char* name, std::initializer_list<const char*> items,
                            QButtonGroup*& bg) {
        auto* g = new QGroupBox(QString::fromUtf8(title), this);
        g->setObjectName(name);
        auto* l = new QVBoxLayout(g);
        bg = new QButtonGroup(g);
        int i = 0;
        for (const char* t : items) {
            auto* r = new QRadioButton(QString::fromUtf8(t), g);
            r->setObjectName(QString::fromLatin1(name) + QString::number(i));
            // Ids count up from 0 in caption order, which lets checkedId index kMaLuc and kMaDai
            // directly.
            bg->addButton(r, i++);
            l->addWidget(r);
        }
        bg->button(0)->setChecked(true);
        return g;
    };
    QWidget* lucGroup = makeUnits("Đơn vị lực", "GroupDVLuc", {"Tấn", "KG", "KN", "N"}, m_luc);
    QWidget* daiGroup = makeUnits("Đơn vị dài", "GroupDVDai", {"Mét", "Cm", "Mm"}, m_dai);

    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormThemSuaThuVien::accept);
    connect(them, &QPushButton::clicked, this, &TFormThemSuaThuVien::BtnThemClick);
    connect(chen, &QPushButton::clicked, this, &TFormThemSuaThuVien::BtnChenClick);
    connect(sua, &QPushButton::clicked, this, &TFormThemSuaThuVien::BtnSuaClick);
    connect(xoa, &QPushButton::clicked, this, &TFormThemSuaThuVien::BtnXoaClick);
    connect(xoaTatCa, &QPushButton::clicked, this, &TFormThemSuaThuVien::BtnXoaTatCaClick);
    connect(mau, &QPushButton::clicked, this, &TFormThemSuaThuVien::BtnChonTuMauClick);
    // Reacts to clicks rather than to selection changes, so the row selected by refillGrid does
    // not overwrite what the user has typed in the fields.
    connect(m_grid, &QTableWidget::cellClicked, this, [this] { GridDSClick(); });
    // idClicked is not sent by setChecked. Checking a button from code, as donViChanged does to go
    // back, therefore starts no further conversion.
    connect(m_luc, &QButtonGroup::idClicked, this, [this] { donViChanged(); });
    connect(m_dai, &QButtonGroup::idClicked, this, [this] { donViChanged(); });

    auto* left = new QVBoxLayout;
    left->addLayout(nameRow);
    left->addWidget(layerGroup);
    left->addWidget(gridGroup, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(opGroup);
    right->addWidget(lucGroup);
    right->addWidget(daiGroup);
    right->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(b.row);

    // Only the detail dialog opens the editor on an empty working copy; the list dialogs' copy is empty
    // only when the user removed every entry, which must not come back.
    if (m_detail && m_working.empty()) m_working = library;
    // An entry has no record of its own: it is the set of rows sharing one name. Its layers are
    // collected in the order of the working copy and turned into text.
    if (m_edited >= 0 && m_edited < static_cast<int>(m_names.size())) {
        const std::string& ten = m_names[static_cast<std::size_t>(m_edited)];
        m_ten->setText(qs(ten));
        for (const Row& r : m_working)
            if (r.Ten == ten)
                m_layers.push_back({r.LopVL, soLop(r.TLRieng), soLop(r.ChieuDay), soLop(r.HSVT), soLop(r.TTTC),
                                    soLop(r.TTTT)});
        if (!m_layers.empty()) {
            m_lop->setText(qs(m_layers[0].LopVL));
            m_tl->setText(qs(m_layers[0].TLRieng));
            m_cd->setText(qs(m_layers[0].ChieuDay));
        }
    } else {
        // A position outside the names is treated as a new entry, so accept can index m_names with
        // any m_edited that is not negative.
        m_edited = -1;
    }
    refillGrid(m_layers.empty() ? -1 : 0);
}

template <class Row>
void TFormThemSuaThuVien<Row>::refillGrid(int select) {
    // The whole grid is rebuilt from m_layers after each change. Change the layers first and then
    // call this; text put straight into the grid would be lost and would not count in the totals.
    m_grid->setRowCount(static_cast<int>(m_layers.size()));
    for (int i = 0; i < static_cast<int>(m_layers.size()); ++i) {
        const LopHienThi& l = m_layers[static_cast<std::size_t>(i)];
        // The order here must match the column headers set in the constructor.
        const std::string* cells[] = {&l.LopVL, &l.TLRieng, &l.ChieuDay, &l.HSVT, &l.TTTC, &l.TTTT};
        for (int c = 0; c < 6; ++c) m_grid->setItem(i, c, new QTableWidgetItem(qs(*cells[c])));
    }
    // A position out of range, such as -1 for an empty list, selects nothing.
    if (select >= 0 && select < m_grid->rowCount()) m_grid->selectRow(select);
    double tc = 0, tt = 0;
    tongLop(m_layers, tc, tt);
    m_tongTC->setText(qs(SoSangChuoi(3, tc)));
    m_tongTT->setText(qs(SoSangChuoi(3, tt)));
    enableButtons();
}

template <class Row>
void TFormThemSuaThuVien<Row>::enableButtons() {
    const bool any = !m_layers.empty();
    for (QWidget* w : {m_chen, m_sua, m_xoa, m_xoaTatCa}) w->setEnabled(any);
}

template <class Row>
bool TFormThemSuaThuVien<Row>::layerFromFields(LopHienThi& l) {
    // Reads thickness, then weight, then factor, and stops at the first bad one with a warning at
    // that field. `l` is filled only after all three pass, so callers can drop it on false and
    // leave m_layers as it was.
    double cd = 0, tl = 0, hs = 0;
    if (!readNumber(m_cd->text(), cd)) {
        warnAt(m_cd, GiaTriNhapLoi);
        return false;
    }
    if (cd <= 0) {
        warnAt(m_cd, "Chiều dày lớp vật liệu không nhỏ hơn hoặc bằng 0");
        return false;
    }
    if (!readNumber(m_tl->text(), tl)) {
        warnAt(m_tl, GiaTriNhapLoi);
        return false;
    }
    if (tl <= 0) {
        warnAt(m_tl, "Trọng lượng riêng của lớp vật liệu không nhỏ hơn hoặc bằng 0");
        return false;
    }
    if (!readNumber(m_hs->text(), hs)) {
        warnAt(m_hs, GiaTriNhapLoi);
        return false;
    }
    if (!requireNotNegative(m_hs, hs)) return false;
    l.LopVL = ss(m_lop->text());
    // The numbers are kept as typed apart from surrounding blanks, so the grid shows the user's
    // own notation. Only the two loads below are computed.
    l.TLRieng = trimmedText(m_tl);
    l.ChieuDay = trimmedText(m_cd);
    l.HSVT = trimmedText(m_hs);
    // Load per area is weight times thickness, and the design load adds the factor. The wall
    // defaults give 1.8 * 0.03 = 0.054 and 0.054 * 1.3 = 0.0702.
    l.TTTC = soLop(tl * cd);
    l.TTTT = soLop(tl * cd * hs);
    return true;
}

template <class Row>
void TFormThemSuaThuVien<Row>::BtnThemClick() {
    LopHienThi l;
    if (!layerFromFields(l)) return;
    m_layers.push_back(l);
    // The new layer is last, so its row is the size less one.
    refillGrid(static_cast<int>(m_layers.size()) - 1);
}

template <class Row>
void TFormThemSuaThuVien<Row>::BtnChenClick() {
    const int r = m_grid->currentRow();
    if (r < 0 || r >= static_cast<int>(m_layers.size())) return;
    LopHienThi l;
    if (!layerFromFields(l)) return;
    // The new layer takes position r and the selected one moves down to r + 1. The range check
    // above keeps the iterator valid.
    m_layers.insert(m_layers.begin() + r, l);
    refillGrid(r);
}

template <class Row>
void TFormThemSuaThuVien<Row>::BtnSuaClick() {
    const int r = m_grid->currentRow();
    if (r < 0 || r >= static_cast<int>(m_layers.size())) return;
    LopHienThi l;
    if (!layerFromFields(l)) return;
    m_layers[static_cast<std::size_t>(r)] = l;
    refillGrid(r);
}

template <class Row>
void TFormThemSuaThuVien<Row>::BtnXoaClick() {
    const int r = m_grid->currentRow();
    if (r < 0 || r >= static_cast<int>(m_layers.size())) return;
    m_layers.erase(m_layers.begin() + r);
    // Selects the layer that moved up into the gap, or the new last one. Deleting row 2 of three
    // gives min(2, 1) = 1; deleting the only layer gives min(0, -1) = -1, which selects nothing.
    refillGrid(std::min(r, static_cast<int>(m_layers.size()) - 1));
}

template <class Row>
void TFormThemSuaThuVien<Row>::BtnXoaTatCaClick() {
    // Any answer other than Yes, including closing the question, keeps the layers.
    if (ui::notifier().question(kThongBao, "Bạn chắc chắn muốn xóa tất cả các lớp vật liệu?", ui::Buttons::YesNo) !=
        ui::Answer::Yes)
        return;
    m_layers.clear();
    refillGrid(-1);
}

template <class Row>
void TFormThemSuaThuVien<Row>::GridDSClick() {
    const int r = m_grid->currentRow();
    if (r < 0 || r >= static_cast<int>(m_layers.size())) return;
    // On the slab side, the first click on a layer after the preset picker has closed only clears
    // the flag, so the values in the fields are not replaced by that layer's.
    if (!laTuong<Row> && m_ChonMau) {
        m_ChonMau = false;
        return;
    }
    const LopHienThi& l = m_layers[static_cast<std::size_t>(r)];
    m_lop->setText(qs(l.LopVL));
    m_tl->setText(qs(l.TLRieng));
    m_cd->setText(qs(l.ChieuDay));
    m_hs->setText(qs(l.HSVT));
}

template <class Row>
void TFormThemSuaThuVien<Row>::BtnChonTuMauClick() {
    TFormChonTuMauCoSan f(laTuong<Row>, this);
    const int result = f.exec();
    if (!laTuong<Row>) m_ChonMau = true;
    if (result != QDialog::Accepted) return;
    // The picker was built with the same side flag, so its row is a valid position in this table.
    const LopMau& m = (laTuong<Row> ? mauTuong() : mauSan())[static_cast<std::size_t>(f.chon())];
    HeSoThuVien hs;
    // Presets are held in tons and metres and are converted to the units now checked, which are
    // also those of m_layers.
    hs.doi("Ton", "M", kMaLuc[m_luc->checkedId()], kMaDai[m_dai->checkedId()]);
    const double L = hs.DVLength;
    m_lop->setText(QString::fromUtf8(m.Ten));
    m_cd->setText(qs(soLop(m.ChieuDay * L)));
    // Weight is force per volume, so it scales by force over length cubed, while thickness scales
    // by length alone. From metres to centimetres L is 100: a thickness of 0.03 becomes 3 and a
    // weight of 1.8 is divided by 1,000,000.
    m_tl->setText(qs(soLop(m.TLRieng * hs.DVForce / (L * L * L))));
    m_hs->setText(qs(soLop(m.HSVT)));
}

template <class Row>
void TFormThemSuaThuVien<Row>::donViChanged() {
    // The buttons already show the new units here, while m_DVLucCu and m_DVDaiCu still name those
    // in which the values are held. The factors lead from the old pair to the new one.
    const std::string luc = kMaLuc[m_luc->checkedId()];
    const std::string dai = kMaDai[m_dai->checkedId()];
    HeSoThuVien hs;
    hs.doi(m_DVLucCu, m_DVDaiCu, luc, dai);
    const double F = hs.DVForce, L = hs.DVLength;
    double tl = 0, cd = 0;
    // The conversion runs on a copy. If a field or a layer cannot be read, m_layers keeps its
    // values and no mix of units arises.
    std::vector<LopHienThi> layers = m_layers;
    if (!readNumber(m_tl->text(), tl) || !readNumber(m_cd->text(), cd) || !doiDonViLop(layers, F, L)) {
        ThongBao(GiaTriNhapLoi);
        // The units stay those in which the values are held.
        auto back = [](QButtonGroup* g, const char* const* codes, int n, const std::string& code) {
            for (int i = 0; i < n; ++i)
                if (code == codes[i]) g->button(i)->setChecked(true);
        };
        back(m_luc, kMaLuc, 4, m_DVLucCu);
        back(m_dai, kMaDai, 3, m_DVDaiCu);
        return;
    }
    m_tl->setText(qs(soLop(tl * F / (L * L * L))));
    m_cd->setText(qs(soLop(cd * L)));
    m_layers = std::move(layers);
    refillGrid(m_grid->currentRow());
    // The held units change only once fields and layers are converted. If they were set earlier, a
    // failed conversion would make the next one start from the wrong units.
    m_DVLucCu = luc;
    m_DVDaiCu = dai;
}

template <class Row>
void TFormThemSuaThuVien<Row>::accept() {
    const Phia& p = phia<Row>();
    if (m_ten->text().trimmed().isEmpty()) {
        warnAt(m_ten, p.nhapTen);
        return;
    }
    if (m_layers.empty()) {
        ThongBao(p.khaiBaoLop);
        return;
    }
    const std::string ten = ss(m_ten->text());
    for (int i = 0; i < static_cast<int>(m_names.size()); ++i) {
        // The edited entry is left out so that it may keep its own name. For a new entry m_edited
        // is -1, so every existing name is compared.
        if (i != m_edited && m_names[static_cast<std::size_t>(i)] == ten) {
            warnAt(m_ten, p.tenTonTai, true);
            return;
        }
    }
    HeSoThuVien hs;
    // The library is kept in tons and metres, whatever units the user worked in. The factors start
    // from the held units, which describe m_layers.
    hs.doi(m_DVLucCu, m_DVDaiCu, "Ton", "M");
    // The old name comes from the snapshot because the text field may already hold a new one; it
    // tells the write which entry is being replaced.
    const std::string tenCu = m_edited >= 0 ? m_names[static_cast<std::size_t>(m_edited)] : std::string();
    bool ok = false;
    // The wall call takes one argument more than the slab call, and its value depends on whether
    // the detail dialog or a list dialog opened the editor.
    if constexpr (laTuong<Row>) ok = ghiMucTuong(m_working, tenCu, ten, m_layers, hs.DVForce, hs.DVLength, m_detail ? 0.0 : 0.85);
    else ok = ghiMucSan(m_working, tenCu, ten, m_layers, hs.DVForce, hs.DVLength);
    // On failure the editor stays open with the layers still in m_layers, so the user can correct
    // them.
    if (!ok) {
        ThongBao(GiaTriNhapLoi);
        return;
    }
    QDialog::accept();
}

// ---- list dialog ------------------------------------------------------------------------------------

template <class Row>
TFormThuVienLop<Row>::TFormThuVienLop(std::vector<Row>& library, std::vector<Row>& working,
                                      const std::string& heThongFile, QWidget* parent)
    : QDialog(parent), m_library(library), m_working(working), m_heThongFile(heThongFile) {
    const Phia& p = phia<Row>();
    setObjectName(p.listForm);
    setWindowTitle(QString::fromUtf8(p.listCaption));
    auto* group = new QGroupBox(QString::fromUtf8(p.listGroup), this);
    auto* gl = new QVBoxLayout(group);
    m_lst = new QListWidget(this);
    m_lst->setObjectName(p.listName);
    gl->addWidget(m_lst);
    auto* them = button(this, "&Thêm", "CmdThem");
    auto* sua = button(this, "&Sửa", "CmdSua");
    auto* xoa = button(this, "&Xóa", "CmdXoa");
    connect(them, &QPushButton::clicked, this, &TFormThuVienLop::CmdThemClick);
    connect(sua, &QPushButton::clicked, this, &TFormThuVienLop::CmdSuaClick);
    connect(xoa, &QPushButton::clicked, this, &TFormThuVienLop::CmdXoaClick);
    connect(m_lst, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_lst->currentRow() < 0) return;
        // Remembers the clicked row first, because CapNhatDanhSach selects m_IndexChon again after
        // the edit has rebuilt the list.
        m_IndexChon = m_lst->currentRow();
        CmdSuaClick();
    });
    auto* side = new QVBoxLayout;
    side->addWidget(them);
    side->addWidget(sua);
    side->addWidget(xoa);
    side->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(group, 1);
    body->addLayout(side);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormThuVienLop::accept);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(b.row);

    std::vector<Row> read;
    docBang(m_heThongFile, read);
    // Library and working copy start out equal. The copy must come before the move, which leaves
    // `read` without its rows.
    m_library = read;
    m_working = std::move(read);
    CapNhatDanhSach();
}

template <class Row>
void TFormThuVienLop<Row>::CapNhatDanhSach() {
    m_lst->clear();
    // A list row is the position of a name in tenCacMuc(m_working). CmdSuaClick and CmdXoaClick
    // pass the row on as that position, so the list must be refreshed whenever the names change.
    for (const std::string& n : tenCacMuc(m_working)) m_lst->addItem(qs(n));
    if (m_IndexChon < m_lst->count()) m_lst->setCurrentRow(m_IndexChon);
}

template <class Row>
void TFormThuVienLop<Row>::CmdThemClick() {
    // The editor works directly on m_working, so after it is accepted only the list needs
    // refreshing. The `false` says that no detail dialog opened it, which keeps an emptied copy
    // from being refilled from the library.
    TFormThemSuaThuVien<Row> f(m_working, m_library, tenCacMuc(m_working), -1, false, this);
    if (f.exec() == QDialog::Accepted) CapNhatDanhSach();
}

template <class Row>
void TFormThuVienLop<Row>::CmdSuaClick() {
    const int r = m_lst->currentRow();
    if (r < 0) return;
    TFormThemSuaThuVien<Row> f(m_working, m_library, tenCacMuc(m_working), r, false, this);
    if (f.exec() == QDialog::Accepted) CapNhatDanhSach();
}

template <class Row>
void TFormThuVienLop<Row>::CmdXoaClick() {
    const int r = m_lst->currentRow();
    if (r < 0) return;
    xoaMuc(m_working, r);
    // takeItem hands the item over to the caller, hence the delete. Entry and list row go
    // together, so the rows below keep matching their entries without a rebuild.
    delete m_lst->takeItem(r);
}

template <class Row>
void TFormThuVienLop<Row>::accept() {
    // currentRow is -1 when nothing is selected; the remembered position then becomes 0.
    m_IndexChon = std::max(0, m_lst->currentRow());
    if (!ghiBang(m_heThongFile, m_working)) return; // shown; the dialog stays open with the edits
    // Must follow the successful write, otherwise the library in memory could hold entries that
    // the database lacks. The copy is cleared last, as an empty copy makes the load dialogs list
    // the library instead.
    m_library = m_working;
    m_working.clear();
    QDialog::accept();
}

template <class Row>
void TFormThuVienLop<Row>::reject() {
    // Escape and the window's close button also end here. The library was not touched by the
    // edits, so clearing the copy is enough to drop them.
    m_working.clear();
    QDialog::reject();
}

// The template bodies are in this source file, so other sources can link only against the row
// types instantiated here. A new row type needs its own lines.
template class TFormThemSuaThuVien<TThuVienTaiTuong>;
template class TFormThemSuaThuVien<TThuVienTaiSan>;
template class TFormThuVienLop<TThuVienTaiTuong>;
template class TFormThuVienLop<TThuVienTaiSan>;

} // namespace kp::input
