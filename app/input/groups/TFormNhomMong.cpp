/*
 * Edits footing groups and footing names on working copies, for isolated footings or pile caps.
 * The list dialog copies groups and placed footings when it opens, shows them in a grid whose rows
 * remember an index into those copies, and moves both back on OK or clears them on Cancel. Since
 * rows hold indexes, CapNhatLuoi must run after each change to the copies. The add and edit form
 * reads the copies by reference, checks the input and returns names only; the list dialog does the
 * writing. In both forms m_dangDien keeps the cell handlers quiet while code fills or corrects the
 * grid.
 */
#include "app/input/groups/TFormNhomMong.h"

#include "app/input/DialogConventions.h"
#include "app/input/groups/GroupDialogParts.h"
#include "app/input/groups/NameKey.h"
#include "shared/util/LocKyTu.h"
#include "shared/util/ThongBao.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kp::input {

namespace {

// 1 isolated footing, 0 pile cap, -1 no type of that name.
int loaiMong(const std::vector<TMongDon_Coc>& kieu, const TMangMongDon_Coc& f) {
    // The first type with a matching name decides.
    const std::u16string k = nameKey(f.KieuMong);
    for (const TMongDon_Coc& t : kieu) {
        if (nameKey(t.Ten) == k) return t.KieuMongDon ? 1 : 0;
    }
    return -1;
}

// `k` must already be a nameKey; only the list entries are converted here.
bool lietKe(const TNhomMongDon_Coc& g, const std::u16string& k) {
    return std::any_of(g.DanhSachMong.begin(), g.DanhSachMong.end(),
                       [&](const std::string& e) { return nameKey(e) == k; });
}

// Rows of the group grid: a group or a footing, by its index.
constexpr int kViTri = Qt::UserRole;
// Tells which vector the index in kViTri belongs to: DsNhomMong2 when true, m_mongTG when false.
constexpr int kLaNhom = Qt::UserRole + 1;

} // namespace

// ---- the group list ---------------------------------------------------------------------------------

TFormNhomMong::TFormNhomMong(bool mongDon, GroupLists& groups, FoundationLists& foundations, QWidget* parent)
    : QDialog(parent), m_mongDon(mongDon), m_groups(groups), m_foundations(foundations) {
    setObjectName(mongDon ? "TFormNhomMongDon" : "TFormNhomMongCoc");
    setWindowTitle(mongDon ? QStringLiteral("Nhóm móng đơn") : QStringLiteral("Nhóm móng cọc"));
    m_list = makeGroupList(this, QStringLiteral("Danh sách nhóm móng"), [this](bool on) { datHienThiTatCa(on); });
    m_grid = m_list.grid;

    m_chkNhom = new QCheckBox(QStringLiteral("Hiển thị các nhóm móng"), this);
    m_chkNhom->setObjectName("ChkNhomM");
    m_chkNhom->setChecked(true);
    m_chkDonLe = new QCheckBox(QStringLiteral("Hiển thị các móng đơn lẻ"), this);
    m_chkDonLe->setObjectName("ChkMongDonLe");
    // `clicked` answers the user only, so a setChecked from code does not rebuild the grid.
    for (QCheckBox* c : {m_chkNhom, m_chkDonLe}) connect(c, &QCheckBox::clicked, this, [this] { CapNhatLuoi(); });
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormNhomMong::accept);
    auto* top = new QVBoxLayout(this);
    top->addWidget(m_list.box);
    top->addWidget(m_chkNhom);
    top->addWidget(m_chkDonLe);
    top->addLayout(b.row);

    connect(m_list.them, &QPushButton::clicked, this, &TFormNhomMong::CmdThemClick);
    connect(m_list.sua, &QPushButton::clicked, this, &TFormNhomMong::CmdSuaClick);
    connect(m_list.xoa, &QPushButton::clicked, this, &TFormNhomMong::CmdXoaClick);
    // Column 1 holds the show tick, so a double click there does not open the edit form.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int, int col) {
        if (col == 0) CmdSuaClick();
    });
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        // Qt reports cells set by code as changed too; without the flag, filling the grid would
        // run this handler for each tick cell.
        if (m_dangDien || it->column() != 1) return;
        const QTableWidgetItem* ten = m_grid->item(it->row(), 0);
        const auto i = static_cast<std::size_t>(ten->data(kViTri).toInt());
        const bool on = it->checkState() == Qt::Checked;
        if (ten->data(kLaNhom).toBool()) {
            m_groups.DsNhomMong2[i].HienThi = on;
        } else {
            m_mongTG[i].HienThi = on;
        }
        capNhatMenu();
    });

    // The group copy lives in the shared GroupLists and holds both kinds, so this overwrites
    // anything left in it. The footing copy belongs to the dialog.
    m_groups.DsNhomMong2 = m_groups.DsNhomMong;
    m_mongTG = m_foundations.DsMangMongDon_Coc;
    CapNhatLuoi();
}

// A missing type gives -1, which equals neither 1 nor 0, so such a footing belongs to neither
// dialog.
bool TFormNhomMong::cuaLoai(const TMangMongDon_Coc& f) const {
    return loaiMong(m_foundations.DsMongDon_Coc, f) == (m_mongDon ? 1 : 0);
}

// Looks at the working groups, so a footing turns single as soon as its last group of this kind is
// deleted, before OK.
bool TFormNhomMong::laDonLe(const TMangMongDon_Coc& f) const {
    if (!cuaLoai(f)) return false;
    const std::u16string k = nameKey(f.TenMong);
    return std::none_of(m_groups.DsNhomMong2.begin(), m_groups.DsNhomMong2.end(),
                        [&](const TNhomMongDon_Coc& g) { return g.NhomMongDon == m_mongDon && lietKe(g, k); });
}

int TFormNhomMong::nhomTheoTen(const std::string& ten) const {
    const std::u16string k = nameKey(ten);
    const auto& ds = m_groups.DsNhomMong2;
    for (std::size_t i = 0; i < ds.size(); ++i)
        if (ds[i].NhomMongDon == m_mongDon && nameKey(ds[i].Ten) == k) return static_cast<int>(i);
    return -1;
}

int TFormNhomMong::mongTheoTen(const std::string& ten) const {
    const std::u16string k = nameKey(ten);
    for (std::size_t i = 0; i < m_mongTG.size(); ++i)
        if (nameKey(m_mongTG[i].TenMong) == k) return static_cast<int>(i);
    return -1;
}

void TFormNhomMong::CapNhatLuoi() {
    m_dangDien = true;
    m_grid->setRowCount(0);
    auto them = [this](const std::string& ten, bool hienThi, int viTri, bool laNhom) {
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        QTableWidgetItem* it = oChu(qs(ten));
        it->setData(kViTri, viTri);
        it->setData(kLaNhom, laNhom);
        m_grid->setItem(r, 0, it);
        m_grid->setItem(r, 1, oKiem(hienThi));
    };
    if (m_chkNhom->isChecked()) {
        const auto& ds = m_groups.DsNhomMong2;
        // The stored index counts groups of both kinds and is not the row number: with a pile-cap
        // group at 0 and isolated groups at 1 and 2, the isolated dialog shows rows 0 and 1
        // holding 1 and 2.
        for (std::size_t i = 0; i < ds.size(); ++i)
            if (ds[i].NhomMongDon == m_mongDon) them(ds[i].Ten, ds[i].HienThi, static_cast<int>(i), true);
    }
    if (m_chkDonLe->isChecked()) {
        for (std::size_t i = 0; i < m_mongTG.size(); ++i)
            if (laDonLe(m_mongTG[i])) them(m_mongTG[i].TenMong, m_mongTG[i].HienThi, static_cast<int>(i), false);
    }
    m_dangDien = false;
    capNhatMenu();
}

// Runs after a rebuild and after each tick, so the show-all state follows the rows now listed.
void TFormNhomMong::capNhatMenu() { markShowAll(m_list); }

// Every listed group and footing takes the flag, as the cells show it.
void TFormNhomMong::datHienThiTatCa(bool on) { setShowAll(m_list, on); }

void TFormNhomMong::CmdThemClick() {
    // Modes 1 and 2 add a group, so neither a group index nor a footing index is passed.
    TFormThemNhomMong f(m_mongDon ? 1 : 2, m_groups.DsNhomMong2, m_mongTG, m_foundations.DsMongDon_Coc, -1, -1,
                        this);
    if (f.exec() == QDialog::Accepted) {
        TNhomMongDon_Coc g;
        g.Ten = g.TenCu = f.ten();
        g.NhomMongDon = m_mongDon;
        g.HienThi = true;
        g.DanhSachMong = f.danhSach();
        g.DaiDien = f.daiDien();
        // Safe for the form's reference to this vector, as its checks ended with exec and its
        // getters read only widgets.
        m_groups.DsNhomMong2.push_back(std::move(g));
    }
    CapNhatLuoi();
}

void TFormNhomMong::CmdSuaClick() {
    const int r = m_grid->currentRow();
    if (r < 0) return;
    const QTableWidgetItem* it = m_grid->item(r, 0);
    const int viTri = it->data(kViTri).toInt();
    const bool laNhom = it->data(kLaNhom).toBool();
    // Modes 3 and 4 edit. Exactly one of the two indexes is set, and that tells the form whether
    // it edits a group or renames a footing.
    TFormThemNhomMong f(m_mongDon ? 3 : 4, m_groups.DsNhomMong2, m_mongTG, m_foundations.DsMongDon_Coc,
                        laNhom ? viTri : -1, laNhom ? -1 : viTri, this);
    if (f.exec() != QDialog::Accepted) return;
    if (laNhom) {
        TNhomMongDon_Coc& g = m_groups.DsNhomMong2[static_cast<std::size_t>(viTri)];
        // Only Ten changes; TenCu keeps the value it had.
        g.Ten = f.ten();
        g.DanhSachMong = f.danhSach();
        g.DaiDien = f.daiDien();
    } else {
        TMangMongDon_Coc& mong = m_mongTG[static_cast<std::size_t>(viTri)];
        // Groups refer to footings by name, so the old key is taken before TenMong is overwritten;
        // it finds both the list entry and the representative to rename.
        const std::u16string cu = nameKey(mong.TenMong);
        for (TNhomMongDon_Coc& g : m_groups.DsNhomMong2) {
            if (!m_mongDon && g.NhomMongDon) continue;
            auto e = std::find_if(g.DanhSachMong.begin(), g.DanhSachMong.end(),
                                  [&](const std::string& s) { return nameKey(s) == cu; });
            if (e == g.DanhSachMong.end()) continue;
            *e = f.ten();
            if (nameKey(g.DaiDien) == cu) g.DaiDien = f.ten();
            break;
        }
        mong.TenMong = f.ten();
    }
    CapNhatLuoi();
}

void TFormNhomMong::CmdXoaClick() {
    const int r = m_grid->currentRow();
    if (r < 0) return;
    const QTableWidgetItem* it = m_grid->item(r, 0);
    if (!it->data(kLaNhom).toBool()) return; // a single footing is not deleted here
    // Later groups move down by one, which makes the indexes in the remaining rows stale until the
    // rebuild.
    m_groups.DsNhomMong2.erase(m_groups.DsNhomMong2.begin() + it->data(kViTri).toInt());
    CapNhatLuoi();
}

void TFormNhomMong::accept() {
    // The copy holds the groups of both kinds, so replacing the whole list keeps those this dialog
    // did not show. The clear leaves the moved-from vector surely empty.
    m_groups.DsNhomMong = std::move(m_groups.DsNhomMong2);
    m_groups.DsNhomMong2.clear();
    m_foundations.DsMangMongDon_Coc = std::move(m_mongTG);
    m_mongTG.clear();
    QDialog::accept();
}

// QDialog also sends Escape and the title bar's close here, so these ways out discard the copies
// as well.
void TFormNhomMong::reject() {
    m_groups.DsNhomMong2.clear();
    m_mongTG.clear();
    QDialog::reject();
}

// ---- the add and edit form --------------------------------------------------------------------------

TFormThemNhomMong::TFormThemNhomMong(int ThemSuaMong, const std::vector<TNhomMongDon_Coc>& tg,
                                     const std::vector<TMangMongDon_Coc>& mongTG,
                                     const std::vector<TMongDon_Coc>& kieuMong, int nhom, int mong, QWidget* parent)
    : QDialog(parent), m_che(ThemSuaMong), m_tg(tg), m_mongTG(mongTG), m_nhom(nhom), m_mong(mong) {
    // `tg` and `mongTG` are kept as references for the checks in accept, so the caller's vectors
    // must stay unchanged while the form is open.
    setObjectName("TFormThemNhomMong");
    static const char* const kTieuDe[] = {"Thêm nhóm móng đơn", "Thêm nhóm móng cọc", "Sửa nhóm móng đơn",
                                          "Sửa nhóm móng cọc"};
    // The clamp keeps the index inside the four titles: mode 3 takes index 2, and a mode of 0
    // would take index 0.
    setWindowTitle(QString::fromUtf8(kTieuDe[std::clamp(ThemSuaMong, 1, 4) - 1]));
    const MemberList l = makeMemberList(this, QStringLiteral("Danh sách móng"));
    m_ten = l.ten;
    m_grid = l.grid;
    connect(l.xoa, &QPushButton::clicked, this, &TFormThemNhomMong::CmdXoaClick);
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (m_dangDien || it->column() != 2) return;
        // setCheckState below fires itemChanged again; the flag stops the handler from calling
        // itself.
        m_dangDien = true;
        if (m_che >= 3 && m_nhom < 0) {
            // A single footing being renamed keeps its only row as representative.
            m_grid->item(0, 2)->setCheckState(Qt::Checked);
        } else if (it->checkState() == Qt::Checked) {
            // Ticking one row unticks the others, so at most one representative remains. Unticking
            // the last one is allowed here and refused in accept.
            for (int r = 0; r < m_grid->rowCount(); ++r)
                if (r != it->row()) m_grid->item(r, 2)->setCheckState(Qt::Unchecked);
        }
        m_dangDien = false;
    });

    connect(l.ok, &QPushButton::clicked, this, &TFormThemNhomMong::accept);

    if (ThemSuaMong <= 2) {
        // The selected footings of the kind that no group lists yet, this opening's new groups included.
        const bool mongDon = ThemSuaMong == 1;
        for (const TMangMongDon_Coc& f : mongTG) {
            if (!f.Select || (loaiMong(kieuMong, f) == 1) != mongDon) continue;
            const std::u16string k = nameKey(f.TenMong);
            // Groups of both kinds count here, unlike in the list of single footings.
            if (std::any_of(tg.begin(), tg.end(), [&](const TNhomMongDon_Coc& g) { return lietKe(g, k); })) continue;
            // The first footing offered starts as representative: with M1, M2, M3 selected and M1
            // already grouped, the rows are M2 (ticked) and M3.
            themDong(f.TenMong, m_grid->rowCount() == 0);
        }
    } else if (nhom >= 0) {
        const TNhomMongDon_Coc& g = tg[static_cast<std::size_t>(nhom)];
        m_ten->setText(qs(g.Ten));
        // Rows come from the group's own list, whatever is selected in the model.
        for (const std::string& e : g.DanhSachMong) themDong(e, nameKey(e) == nameKey(g.DaiDien));
    } else if (mong >= 0) {
        const std::string& ten = mongTG[static_cast<std::size_t>(mong)].TenMong;
        m_ten->setText(qs(ten));
        themDong(ten, true);
    }
    m_ten->setFocus();
}

void TFormThemNhomMong::themDong(const std::string& ten, bool daiDien) {
    m_dangDien = true;
    addMemberRow(m_grid, ten, daiDien);
    m_dangDien = false;
}

std::string TFormThemNhomMong::ten() const { return ss(m_ten->text()); }

std::vector<std::string> TFormThemNhomMong::danhSach() const { return memberNames(m_grid); }

std::string TFormThemNhomMong::daiDien() const { return representative(m_grid); }

void TFormThemNhomMong::CmdXoaClick() {
    const int r = m_grid->currentRow();
    // Row 0 stays, so this button cannot empty the list. Removing the ticked row leaves no
    // representative, and accept then asks for one.
    if (r > 0) m_grid->removeRow(r);
}

// Checks run from the field itself to comparisons with other groups and footings. Each failure
// returns with the form still open, and only passing all of them closes it.
void TFormThemNhomMong::accept() {
    if (m_ten->text().isEmpty()) {
        m_ten->setFocus();
        return;
    }
    if (m_grid->rowCount() == 0) {
        ThongBao("Không có móng trong danh sách");
        return;
    }
    if (daiDien().empty()) {
        ThongBao("Chưa có móng đại diện\rVui lòng chọn lại");
        return;
    }
    // Stored group lists are joined with "@": a pasted name may not hold what the filter drops.
    for (const QChar c : m_ten->text()) {
        if (LocKyTuTen(c.unicode()) == 0) {
            warnAt(m_ten, "Tên không được chứa ký tự đặc biệt", true);
            return;
        }
    }
    const std::u16string k = nameKey(ten());
    // Edit mode without a group index means a footing is being renamed, which has its own clash
    // rules below.
    const bool doiTenMong = m_che >= 3 && m_nhom < 0;
    auto trungNhom = [&](bool chiMongCoc) {
        for (std::size_t i = 0; i < m_tg.size(); ++i) {
            // The edited group may keep its name. When adding, m_nhom is -1 and no group is left
            // out.
            if (static_cast<int>(i) == m_nhom && m_che >= 3) continue;
            if (chiMongCoc && m_tg[i].NhomMongDon) continue;
            if (nameKey(m_tg[i].Ten) == k) return true;
        }
        return false;
    };
    auto trungMong = [&](bool boQuaMongNay) {
        for (std::size_t i = 0; i < m_mongTG.size(); ++i) {
            if (boQuaMongNay && static_cast<int>(i) == m_mong) continue;
            if (nameKey(m_mongTG[i].TenMong) == k) return true;
        }
        return false;
    };
    if (!doiTenMong) {
        // Mode 4 compares with pile-cap groups only; the other modes that reach this compare with
        // groups of both kinds.
        if (trungNhom(m_che == 4)) {
            ThongBao("Tên nhóm này đã tồn tại\rVui lòng nhập lại");
            return;
        }
        // A group name may not equal the name of any placed footing, whatever its kind and even if
        // it is a member of this group.
        if (trungMong(false)) {
            ThongBao("Tên mới không được trùng tên với móng đơn lẻ\rVui lòng nhập lại");
            return;
        }
    } else {
        // The footing itself is left out, so changing only the letter case of its own name is no
        // clash.
        if (trungMong(true)) {
            ThongBao("Tên móng này đã tồn tại\rVui lòng nhập lại");
            return;
        }
        if (std::any_of(m_tg.begin(), m_tg.end(), [&](const TNhomMongDon_Coc& g) { return nameKey(g.Ten) == k; })) {
            ThongBao("Tên móng mới không được trùng tên với nhóm móng\rVui lòng nhập lại");
            return;
        }
    }
    // A group holding just these footings with the same representative exists already; the group being
    // edited does not count against itself.
    const std::vector<std::string> rows = danhSach();
    const std::u16string daiDienKey = nameKey(daiDien());
    for (std::size_t i = 0; i < m_tg.size(); ++i) {
        if (static_cast<int>(i) == m_nhom && m_che >= 3) continue;
        const TNhomMongDon_Coc& g = m_tg[i];
        std::size_t p = 0;
        for (const std::string& e : g.DanhSachMong) {
            const std::u16string ek = nameKey(e);
            if (std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return nameKey(r) == ek; })) ++p;
        }
        // The representative has to agree too: rows M1, M2 with M1 ticked clash with a group M2,
        // M1 represented by M1 (p is 2), but not with one represented by M2.
        if (p == rows.size() && nameKey(g.DaiDien) == daiDienKey) {
            ThongBao("Đã tồn tại nhóm " + g.Ten + " có cấu trúc tương tự\rVui lòng kiểm tra lại");
            return;
        }
    }
    QDialog::accept();
}

} // namespace kp::input
