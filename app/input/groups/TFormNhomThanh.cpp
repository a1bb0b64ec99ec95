/*
 * Runs the list dialog for beam and column groups and its add and edit form as two class
 * templates, instantiated at the end for both group types. NhomThanhDialog copies the project's
 * list when it opens, edits the groups in that copy through tg(), and accept() moves the copy back
 * while reject() empties it. CapNhatLuoi() rebuilds the grid from the copy after a change, and
 * nhomCuaDong() leads from a grid row back to its group by name. The form fills its own grid and
 * hands name, members and representative back through getters after exec(). In both classes
 * m_dangDien mutes the itemChanged handler while code fills the grid.
 */
#include "app/input/groups/TFormNhomThanh.h"

#include "app/input/DialogConventions.h"
#include "app/input/groups/GroupDialogParts.h"
#include "app/input/groups/GroupMembership.h"
#include "app/input/groups/GroupTidying.h"
#include "app/input/groups/NameKey.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/NameCompare.h"
#include "shared/util/LocKyTu.h"
#include "shared/util/ThongBao.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kp::input {

namespace {

// The texts that differ between the beam and the column dialogs.
template <class Group>
struct Chu;

// The primary template has no definition, so using these dialogs with a third group type fails to
// compile until its word is added here.
template <>
struct Chu<TNhomDam> {
    static constexpr const char* tu = "dầm";
};
template <>
struct Chu<TNhomCot> {
    static constexpr const char* tu = "cột";
};

template <class Group>
QString tu() {
    return QString::fromUtf8(Chu<Group>::tu);
}

// True when a typed name holds a character the name filter drops (a pasted name can).
bool coKyTuDacBiet(const QString& ten) {
    for (const QChar c : ten) {
        if (LocKyTuTen(c.unicode()) == 0) return true;
    }
    // An empty name ends here too, so the form's accept() has to test for emptiness separately.
    return false;
}

// Every entity of `kinds` on `layers` drawn in the selection colour 3 gets back its own colour: member
// lines 1, column outlines 5.
void boToMauChon(cad::Document* doc, bool cotTrong2D) {
    if (!doc) return;
    for (int i = 0; i < doc->count(); ++i) {
        cad::Entity& e = doc->item(i);
        // Colour 3 is the sole sign of a highlight. A colour-3 entity on another layer or of
        // another kind matches neither branch below and keeps its colour.
        if (e.color != 3) continue;
        if (e.kind() == cad::EntityKind::Line && cad::sameName(e.layer, "Thanh")) {
            e.color = 1;
        } else if (cotTrong2D && e.kind() == cad::EntityKind::Rect &&
                   (cad::sameName(e.layer, "Cot") || cad::sameName(e.layer, "Thanh"))) {
            e.color = 5;
        }
    }
}

} // namespace

// ---- the group list ---------------------------------------------------------------------------------

template <class Group>
NhomThanhDialog<Group>::NhomThanhDialog(GroupLists& groups, Model& model, Nho& nho, const NhomThanhView& view,
                                        QWidget* parent)
    : QDialog(parent), m_groups(groups), m_model(model), m_nho(nho), m_view(view) {
    setObjectName(kCot ? "TFormNhomCot" : "TFormNhomDam");
    setWindowTitle(QStringLiteral("Nhóm %1").arg(tu<Group>()));

    m_list = makeGroupList(this, QStringLiteral("Danh sách nhóm %1").arg(tu<Group>()),
                           [this](bool on) { datHienThiTatCa(on); });
    m_grid = m_list.grid;

    auto* top = new QVBoxLayout(this);
    top->addWidget(m_list.box);
    const QString nhom = QStringLiteral("Hiển thị các nhóm %1").arg(tu<Group>());
    const QString donLe = QStringLiteral("Hiển thị các %1 đơn lẻ").arg(tu<Group>());
    // The column dialog leaves the radio buttons and the two storey boxes null, so code that
    // touches them may run for beams only.
    if constexpr (kCot) {
        m_chkNhom = new QCheckBox(nhom, this);
        m_chkNhom->setObjectName("ChkNhom");
        m_chkDonLe = new QCheckBox(donLe, this);
        m_chkDonLe->setObjectName("ChkDonLe");
        m_chkVeLai = new QCheckBox(QStringLiteral("Vẽ lại bản vẽ cột"), this);
        m_chkVeLai->setObjectName("ChkVeLaiBanVeCot");
        top->addWidget(m_chkNhom);
        top->addWidget(m_chkDonLe);
    } else {
        m_radToanBo = new QRadioButton(QStringLiteral("Cho toàn bộ bản vẽ"), this);
        m_radToanBo->setObjectName("RadToanBo");
        m_radTang = new QRadioButton(QStringLiteral("Cho tầng đang xét"), this);
        m_radTang->setObjectName("RadTang");
        m_chkNhom = new QCheckBox(nhom, this);
        m_chkNhom->setObjectName("ChkNhomTB");
        m_chkDonLe = new QCheckBox(donLe, this);
        m_chkDonLe->setObjectName("ChkDonLeTB");
        m_chkNhomTang = new QCheckBox(nhom, this);
        m_chkNhomTang->setObjectName("ChkNhomTang");
        m_chkDonLeTang = new QCheckBox(donLe, this);
        m_chkDonLeTang->setObjectName("ChkDonLeTang");
        m_chkVeLai = new QCheckBox(QStringLiteral("Vẽ lại bản vẽ dầm"), this);
        m_chkVeLai->setObjectName("ChkVeLaiBanVeDam");
        auto* scopes = new QHBoxLayout;
        auto* toanBo = new QVBoxLayout;
        toanBo->addWidget(m_radToanBo);
        toanBo->addWidget(m_chkNhom);
        toanBo->addWidget(m_chkDonLe);
        auto* tang = new QVBoxLayout;
        tang->addWidget(m_radTang);
        tang->addWidget(m_chkNhomTang);
        tang->addWidget(m_chkDonLeTang);
        scopes->addLayout(toanBo);
        scopes->addLayout(tang);
        top->addLayout(scopes);
        // These connections use clicked, which setChecked() does not emit. Setting the remembered
        // boxes further down therefore cannot fill the list before the working copy is loaded.
        connect(m_radToanBo, &QRadioButton::clicked, this, [this] { datPhamVi(); });
        connect(m_radTang, &QRadioButton::clicked, this, [this] { datPhamVi(); });
        for (QCheckBox* c : {m_chkNhomTang, m_chkDonLeTang})
            connect(c, &QCheckBox::clicked, this, [this] { CapNhatLuoi(); });
    }
    top->addWidget(m_chkVeLai);
    for (QCheckBox* c : {m_chkNhom, m_chkDonLe}) connect(c, &QCheckBox::clicked, this, [this] { CapNhatLuoi(); });
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &NhomThanhDialog::accept);
    top->addLayout(b.row);

    connect(m_list.them, &QPushButton::clicked, this, &NhomThanhDialog::CmdThemClick);
    connect(m_list.sua, &QPushButton::clicked, this, &NhomThanhDialog::CmdSuaClick);
    connect(m_list.xoa, &QPushButton::clicked, this, &NhomThanhDialog::CmdXoaClick);
    // An unknown or missing row gives -1, and the last valid index is then kept.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (const int i = nhomCuaDong(row); i >= 0) m_nhomNow = i;
    });
    if constexpr (!kCot) {
        // Only the name column opens the edit form; column 1 holds the show tick, where a quick
        // double click must not start an edit.
        connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int, int col) {
            if (col == 0) CmdSuaClick();
        });
    }
    // A tick by the user goes straight into the working copy. Changes made by code raise
    // itemChanged as well, so the handler leaves at once while m_dangDien is set.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (m_dangDien || it->column() != 1) return;
        if (const int i = nhomCuaDong(it->row()); i >= 0) {
            tg()[static_cast<std::size_t>(i)].HienThi = it->checkState() == Qt::Checked;
        }
        capNhatMenu();
    });

    // Opening: the working copy, the scope, the remembered boxes, the list.
    if constexpr (kCot) {
        // Every later edit works on this second list. It must be filled before the first
        // CapNhatLuoi(), which reads it through tg().
        m_groups.DsNhomCot2 = m_groups.DsNhomCot;
        m_chkNhom->setChecked(m_nho.ChkNhom);
        m_chkDonLe->setChecked(m_nho.ChkDonLe);
        m_chkVeLai->setChecked(m_nho.ChkVeLaiBanVeCot);
    } else {
        m_groups.DsNhomDam2 = m_groups.DsNhomDam;
        // Outside a storey plan there is no level to filter by, so the storey choice is disabled
        // and the whole model is preselected.
        m_radTang->setEnabled(m_view.matBang);
        (m_view.matBang ? m_radTang : m_radToanBo)->setChecked(true);
        m_chkNhom->setChecked(m_nho.ChkNhomTB);
        m_chkDonLe->setChecked(m_nho.ChkDonLeTB);
        m_chkNhomTang->setChecked(m_nho.ChkNhomTang);
        m_chkDonLeTang->setChecked(m_nho.ChkDonLeTang);
        m_chkVeLai->setChecked(m_nho.ChkVeLaiBanVeDam);
    }
    // TenCu starts equal to Ten, and the add and edit commands below set both together.
    for (Group& g : tg()) g.TenCu = g.Ten;
    if constexpr (kCot) {
        CapNhatLuoi();
    } else {
        // datPhamVi() enables the boxes of the chosen scope and ends with CapNhatLuoi(), so the
        // beam list needs no separate fill.
        datPhamVi();
    }
}

// Picks the working copy at compile time. Code shared by beams and columns should reach the list
// through here, so that neither dialog touches the other's groups.
template <class Group>
std::vector<Group>& NhomThanhDialog<Group>::tg() {
    if constexpr (kCot) {
        return m_groups.DsNhomCot2;
    } else {
        return m_groups.DsNhomDam2;
    }
}

template <class Group>
bool NhomThanhDialog<Group>::veLaiBanVe() const {
    // Reads the widget itself, so the caller can still ask after exec() as long as the dialog
    // object lives.
    return m_chkVeLai->isChecked();
}

template <class Group>
void NhomThanhDialog<Group>::datPhamVi() {
    // Just one pair of boxes is enabled at a time, and it is the pair CapNhatLuoi() reads. Only
    // the beam dialog calls this, since m_radTang is null for columns.
    const bool tang = m_radTang->isChecked();
    m_chkNhom->setEnabled(!tang);
    m_chkDonLe->setEnabled(!tang);
    m_chkNhomTang->setEnabled(tang);
    m_chkDonLeTang->setEnabled(tang);
    CapNhatLuoi();
}

template <class Group>
void NhomThanhDialog<Group>::CapNhatLuoi() {
    std::vector<Group>& ds = tg();
    // Runs before the filter below, which reads DaNhom to leave out single groups.
    updateDaNhom(ds);
    bool nhom = m_chkNhom->isChecked();
    bool donLe = m_chkDonLe->isChecked();
    bool theoTang = false;
    if constexpr (!kCot) {
        if (m_radTang->isChecked()) {
            nhom = m_chkNhomTang->isChecked();
            donLe = m_chkDonLeTang->isChecked();
            theoTang = true;
        }
    }
    // One millimetre in model units: with hsmm 1000 the tolerance is 0.001, so level 3.6004
    // matches storey 3.6 and 3.602 does not. A zero or negative hsmm demands an exact match.
    const double tol = m_view.hsmm > 0 ? 1 / m_view.hsmm : 0;
    auto cuaTang = [&](const Group& g) {
        if constexpr (kCot) {
            return true;
        } else {
            if (!theoTang) return true;
            char* end = nullptr;
            const double z = std::strtod(g.CaoDo.c_str(), &end);
            // When strtod reads no number, end stays at the start of the text and the group
            // belongs to no storey. After a leading number, the rest of the text is ignored.
            return end != g.CaoDo.c_str() && std::abs(z - m_view.caoDoTang) <= tol;
        }
    };
    // Set before the rows are cleared and released only after the last insert, so that filling the
    // tick column does not write back into the groups.
    m_dangDien = true;
    m_grid->setRowCount(0);
    auto them = [this](const Group& g) {
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        m_grid->setItem(r, 0, oChu(qs(g.Ten)));
        m_grid->setItem(r, 1, oKiem(g.HienThi));
    };
    // Real groups come first and are listed in either scope; only the single groups below pass
    // through the storey filter.
    if (nhom) {
        for (const Group& g : ds)
            if (g.KieuNhom) them(g);
    }
    if (donLe) {
        for (const Group& g : ds)
            if (!g.KieuNhom && !g.DaNhom && cuaTang(g)) them(g);
    }
    m_dangDien = false;
    capNhatMenu();
}

// Grid rows do not match list positions, because the list is filtered and real groups are placed
// first. With a single group A at index 0 and a real group N at index 1, N sits in row 0 and this
// returns 1. Names are compared by key and the first match wins, so the names must be unique,
// which the form's accept() checks. Returns -1 for a bad row or an unknown name.
template <class Group>
int NhomThanhDialog<Group>::nhomCuaDong(int row) const {
    if (row < 0 || row >= m_grid->rowCount() || !m_grid->item(row, 0)) return -1;
    const std::u16string k = nameKey(ss(m_grid->item(row, 0)->text()));
    // tg() has no const form; the cast is used for reading only.
    const std::vector<Group>& ds = const_cast<NhomThanhDialog*>(this)->tg();
    for (std::size_t i = 0; i < ds.size(); ++i) {
        if (nameKey(ds[i].Ten) == k) return static_cast<int>(i);
    }
    return -1;
}

template <class Group>
void NhomThanhDialog<Group>::capNhatMenu() {
    markShowAll(m_list);
}

template <class Group>
void NhomThanhDialog<Group>::datHienThiTatCa(bool on) {
    m_dangDien = true;
    setShowAll(m_list, on);
    // The handler is muted here, so the flags are written directly. Only listed groups change;
    // those hidden by the boxes or the storey filter keep their flag.
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (const int i = nhomCuaDong(r); i >= 0) tg()[static_cast<std::size_t>(i)].HienThi = on;
    m_dangDien = false;
}

template <class Group>
void NhomThanhDialog<Group>::CmdThemClick() {
    // The index -1 selects add mode. The form keeps a reference to the working copy, so the list
    // must not change until exec() has returned.
    ThemNhomThanhDialog<Group> f(tg(), m_model, -1, this);
    if (f.exec() == QDialog::Accepted) {
        Group g;
        g.Ten = g.TenCu = f.ten();
        g.KieuNhom = true;
        g.HienThi = true;
        GroupFields<Group>::list(g) = f.danhSach();
        g.DaiDien = f.daiDien();
        // Derived from the member list, so that list has to be assigned first.
        if constexpr (!kCot) g.CaoDo = levelText(tg(), GroupFields<Group>::list(g));
        tg().push_back(std::move(g));
        // The members just grouped lose their selection highlight in both views.
        boToMauChon(m_view.doc3D, false);
        boToMauChon(m_view.doc2D, kCot);
        // The add form collects its rows from selected lines, so after this the next one starts
        // empty until something is selected again. Cancelling the form keeps the selection.
        for (TGraphLine& t : m_model.MangThanh) t.select = false;
    }
    CapNhatLuoi();
}

template <class Group>
void NhomThanhDialog<Group>::CmdSuaClick() {
    const int i = nhomCuaDong(m_grid->currentRow());
    if (i < 0) return;
    m_nhomNow = i;
    ThemNhomThanhDialog<Group> f(tg(), m_model, i, this);
    if (f.exec() != QDialog::Accepted) return;
    // KieuNhom and HienThi are not assigned, so an edit changes neither the type of the group nor
    // whether it is shown.
    Group& g = tg()[static_cast<std::size_t>(i)];
    g.Ten = g.TenCu = f.ten();
    GroupFields<Group>::list(g) = f.danhSach();
    g.DaiDien = f.daiDien();
    if constexpr (!kCot) g.CaoDo = levelText(tg(), GroupFields<Group>::list(g));
    CapNhatLuoi();
}

template <class Group>
void NhomThanhDialog<Group>::CmdXoaClick() {
    const int i = nhomCuaDong(m_grid->currentRow());
    if (m_grid->currentRow() < 0) return;
    // The row exists but its name leads to no group, so the grid is rebuilt from the list instead
    // of deleting anything.
    if (i < 0) {
        CapNhatLuoi();
        return;
    }
    std::vector<Group>& ds = tg();
    if (!ds[static_cast<std::size_t>(i)].KieuNhom) return; // a single group is never deleted
    if constexpr (!kCot) {
        // The single groups of its beams are listed again, each its own representative.
        for (const std::string& ten : ds[static_cast<std::size_t>(i)].DanhSachDam) {
            for (std::size_t j = 0; j < ds.size(); ++j) {
                if (static_cast<int>(j) == i || ds[j].Ten != ten) continue;
                ds[j].DaNhom = false;
                ds[j].KieuNhom = false;
                ds[j].DaiDien = ds[j].Ten;
                break;
            }
        }
    }
    // Erasing moves later groups down by one, so i is no longer valid and the remembered index is
    // dropped. The release loop above had to run first because it reads the member list of this
    // group.
    ds.erase(ds.begin() + i);
    m_nhomNow = -1;
    CapNhatLuoi();
}

template <class Group>
void NhomThanhDialog<Group>::accept() {
    if constexpr (kCot) {
        m_groups.DsNhomCot = std::move(m_groups.DsNhomCot2);
        // A moved-from vector has no guaranteed content, so it is cleared explicitly to leave the
        // working copy empty.
        m_groups.DsNhomCot2.clear();
        m_nho.ChkNhom = m_chkNhom->isChecked();
        m_nho.ChkDonLe = m_chkDonLe->isChecked();
        m_nho.ChkVeLaiBanVeCot = m_chkVeLai->isChecked();
    } else {
        m_groups.DsNhomDam = std::move(m_groups.DsNhomDam2);
        m_groups.DsNhomDam2.clear();
        m_nho.ChkNhomTB = m_chkNhom->isChecked();
        m_nho.ChkDonLeTB = m_chkDonLe->isChecked();
        m_nho.ChkNhomTang = m_chkNhomTang->isChecked();
        m_nho.ChkDonLeTang = m_chkDonLeTang->isChecked();
        m_nho.ChkVeLaiBanVeDam = m_chkVeLai->isChecked();
    }
    QDialog::accept();
}

template <class Group>
void NhomThanhDialog<Group>::reject() {
    // QDialog sends Escape and the close box through here as well, so the copy is emptied on those
    // paths too. The box states are not remembered.
    tg().clear();
    QDialog::reject();
}

// ---- the add and edit form --------------------------------------------------------------------------

template <class Group>
ThemNhomThanhDialog<Group>::ThemNhomThanhDialog(const std::vector<Group>& tg, const Model& model, int sua,
                                                QWidget* parent)
    : QDialog(parent), m_tg(tg), m_sua(sua) {
    // A negative sua means add; otherwise it is an index into tg and must be valid. The form keeps
    // tg by reference, so the caller's list has to outlive it.
    setObjectName(kCot ? "TFormThemNhomCot" : "TFormThemNhomDam");
    setWindowTitle(QStringLiteral("%1 nhóm %2").arg(sua < 0 ? QStringLiteral("Thêm") : QStringLiteral("Sửa"),
                                                    tu<Group>()));
    const MemberList l = makeMemberList(this, QStringLiteral("Danh sách %1").arg(tu<Group>()));
    m_ten = l.ten;
    m_grid = l.grid;
    connect(l.xoa, &QPushButton::clicked, this, &ThemNhomThanhDialog::CmdXoaClick);
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        // Only ticking is handled. Unticking is allowed and can leave no representative, which
        // accept() then refuses.
        if (m_dangDien || it->column() != 2 || it->checkState() != Qt::Checked) return;
        m_dangDien = true; // at most one representative
        for (int r = 0; r < m_grid->rowCount(); ++r)
            if (r != it->row()) m_grid->item(r, 2)->setCheckState(Qt::Unchecked);
        m_dangDien = false;
    });

    connect(l.ok, &QPushButton::clicked, this, &ThemNhomThanhDialog::accept);

    if (sua < 0) {
        // The parents of the selected members that no row and no real group holds yet.
        std::vector<std::u16string> daCo;
        for (const TGraphLine& t : model.MangThanh) {
            // Lines with Parallel equal to 3 belong to the column form and all others to the beam
            // form, so a mixed selection is split between them.
            if (!t.select || (t.Parallel == 3) != kCot) continue;
            const std::string& me = kCot ? t.TenCotMe : t.TenDamMe;
            if (me.empty()) continue;
            // Several selected lines can share one parent: three lines of the same beam give one
            // row. Comparing keys keeps spellings that nameKey() treats as equal from being listed
            // twice.
            const std::u16string k = nameKey(me);
            if (std::find(daCo.begin(), daCo.end(), k) != daCo.end() || realGroupLists(tg, me)) continue;
            daCo.push_back(k);
            // The grid is empty only for the first accepted parent, so that one alone is ticked.
            themDong(me, m_grid->rowCount() == 0);
        }
    } else {
        const Group& g = tg[static_cast<std::size_t>(sua)];
        m_ten->setText(qs(g.Ten));
        // If the stored representative is not among the members, no row is ticked and one must be
        // chosen before accepting.
        for (const std::string& e : GroupFields<Group>::list(g)) themDong(e, nameKey(e) == nameKey(g.DaiDien));
    }
    m_ten->setFocus();
}

template <class Group>
void ThemNhomThanhDialog<Group>::themDong(const std::string& ten, bool daiDien) {
    // The new row may carry a tick and could still be incomplete, while the handler reads column 2
    // of every other row; it stays muted until the row is done.
    m_dangDien = true;
    addMemberRow(m_grid, ten, daiDien);
    m_dangDien = false;
}

template <class Group>
std::string ThemNhomThanhDialog<Group>::ten() const {
    return ss(m_ten->text());
}

template <class Group>
std::vector<std::string> ThemNhomThanhDialog<Group>::danhSach() const {
    return memberNames(m_grid);
}

template <class Group>
std::string ThemNhomThanhDialog<Group>::daiDien() const {
    return representative(m_grid);
}

template <class Group>
void ThemNhomThanhDialog<Group>::CmdXoaClick() {
    const int r = m_grid->currentRow();
    if (r < 0 || (kCot && r == 0)) return;
    // Removing the ticked row passes the tick to no other row, so the user has to choose again.
    m_grid->removeRow(r);
}

template <class Group>
void ThemNhomThanhDialog<Group>::accept() {
    const QString t = tu<Group>();
    const bool tenRong = m_ten->text().isEmpty();
    // The order of checks differs by type. With no name and no rows, the column form only moves
    // the focus to the name, while the beam form reports the missing members.
    if (kCot && tenRong) {
        m_ten->setFocus();
        return;
    }
    if (m_grid->rowCount() == 0) {
        ThongBao(ss(QStringLiteral("Không có phần tử %1 trong nhóm").arg(t)));
        return;
    }
    if (tenRong) {
        m_ten->setFocus();
        return;
    }
    if (daiDien().empty()) {
        ThongBao(ss(QStringLiteral("Bạn chưa chọn %1 đại diện").arg(t)));
        return;
    }
    // Stored group lists are joined with "@": a pasted name may not hold what the filter drops.
    if (coKyTuDacBiet(m_ten->text())) {
        warnAt(m_ten, "Tên không được chứa ký tự đặc biệt", true);
        return;
    }
    const std::u16string k = nameKey(ten());
    for (std::size_t i = 0; i < m_tg.size(); ++i) {
        // The group being edited is skipped, so it can keep its own name; in add mode m_sua is -1
        // and nothing is skipped. Single groups count too, because the list dialog finds groups by
        // name alone.
        if (static_cast<int>(i) == m_sua || nameKey(m_tg[i].Ten) != k) continue;
        warnAt(m_ten,
               m_tg[i].KieuNhom ? "Tên nhóm đã tồn tại\rVui lòng nhập tên khác"
                                : ss(QStringLiteral("Tên nhóm trùng với tên %1 đơn lẻ\rVui lòng nhập tên khác").arg(t)),
               true);
        return;
    }
    QDialog::accept();
}

// The member bodies are in this source file, so other files can link only against the types
// instantiated here.
template class NhomThanhDialog<TNhomDam>;
template class NhomThanhDialog<TNhomCot>;
template class ThemNhomThanhDialog<TNhomDam>;
template class ThemNhomThanhDialog<TNhomCot>;

} // namespace kp::input
