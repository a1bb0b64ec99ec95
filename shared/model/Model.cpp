/*
 * Finds entries of the model's lists by number or name, and runs the editing of its lists on
 * working copies. The lookups give a position in the list, or -1. An edit goes through beginEdit,
 * which fills the working copy (the list whose name ends in 2), then either commitEdit or
 * cancelEdit. A commit replaces the list with whatever the copy holds, so beginEdit has to come
 * first. For materials, sections, slab sections and design types it also carries new names over to
 * the entries that refer to them by name.
 */
#include "shared/model/Model.h"

#include "shared/model/TenGiongNhau.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

namespace kp {

namespace {

// A linear search: of several entries that match, the one nearest the start wins, and -1 means
// none. Callers have to test for -1 before using the result as an index.
template <class T, class Key>
int firstIndex(const std::vector<T>& list, Key key) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (key(list[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The renames of one commit. A reference names the first entry of its name (letter case ignored), as the
// lookups resolve it: for every old name, the first entry that had it says whether the references follow a
// new name. A later entry of the same old name (a tie-beam section named like a member section, say) that is
// renamed takes no reference with it, and a name changed only in letter case leaves the references as they
// are. Each reference is resolved against the old names in one pass, so that exchanged names stay right.
class Renames {
public:
    // Built from the list just committed, while its entries still hold both names. The new names
    // are copied, so later changes to the list do not affect it.
    template <class T, class OldName, class NewName>
    Renames(const std::vector<T>& list, OldName oldName, NewName newName) {
        for (const T& entry : list) {
            const std::string& before = oldName(entry);
            // An entry without an old name has no references to carry along.
            if (before.empty()) continue;
            const std::string& after = newName(entry);
            // Left empty when the name stays the same apart from letter case; apply then leaves
            // the reference alone.
            std::optional<std::string> to;
            if (!TenGiongNhau(before, after)) {
                to = after;
                m_any = true;
            }
            // Entered even when nothing changes, because the first entry claims the old name and
            // try_emplace ignores later ones. With "D1" kept and a second "d1" renamed to "D5",
            // references to "D1" stay.
            m_newName.try_emplace(key(before), std::move(to));
        }
    }

    // Looks a reference up once and never follows the result further: when A becomes B and B
    // becomes A, a reference to A ends as B.
    void apply(std::string& reference) const {
        if (!m_any || reference.empty()) return;
        if (auto it = m_newName.find(key(reference)); it != m_newName.end() && it->second) reference = *it->second;
    }

private:
    // Folded to one letter case so that equal map keys stand for names differing only in case.
    // QString does this for accented letters too, reading the name as UTF-8.
    static std::u16string key(const std::string& name) {
        return QString::fromStdString(name).toCaseFolded().toStdU16String();
    }

    // From the folded old name to the new one; no value means that the references keep their name.
    std::unordered_map<std::u16string, std::optional<std::string>> m_newName;
    // Lets apply return at once, without folding any name, when the commit renamed nothing.
    bool m_any = false;
};

} // namespace

// Turns a node's number into its position in MangNut. The position holds only until nodes are
// inserted, removed or reordered, while the number stays with the node.
int Model::LayTTNut(int TenNut) const {
    return firstIndex(MangNut, [&](const T3DPoint& n) { return n.Ten == TenNut; });
}

int Model::LayIDThanh(int TenThanh) const {
    return firstIndex(MangThanh, [&](const TGraphLine& t) { return t.Ten == TenThanh; });
}

int Model::LayIDTietDien(std::string_view TenTietDien) const {
    return firstIndex(DsTietDien, [&](const TTietDien& t) { return TenGiongNhau(t.TenTietDien, TenTietDien); });
}

int Model::LayIDThietKe(std::string_view TenKieuTK) const {
    return firstIndex(DsKieuThietKe, [&](const TKieuThietKe& t) { return TenGiongNhau(t.TenTK, TenKieuTK); });
}

int Model::LayIDVatLieu(std::string_view TenVatLieu) const {
    return firstIndex(DsVatLieu, [&](const TVatLieu& v) { return TenGiongNhau(v.TenVatLieu, TenVatLieu); });
}

int Model::LayIDTietDienSan(std::string_view TenTietDien) const {
    return firstIndex(DsTietDienSan,
                      [&](const TTietDienSan& t) { return TenGiongNhau(t.TenTietDien, TenTietDien); });
}

// Loads belong to a case by position, so every node, member and slab needs as many entries as
// there are cases. Going from 3 cases to 5 appends two default entries; going to 2 drops the last
// one.
void Model::capNhatSoTruongHopTai() {
    const std::size_t n = DsTruongHopTai.size();
    for (T3DPoint& nut : MangNut) {
        nut.TT.resize(n);
        nut.CV.resize(n);
    }
    for (TGraphLine& thanh : MangThanh) {
        thanh.TT.resize(n);
    }
    for (TShell& tam : MangTam) {
        tam.TT_S.resize(n);
    }
}

void Model::beginEdit(EditedList list) {
    switch (list) {
    case EditedList::VatLieu:
        // The old names are set before the copy is made, as the copy has to carry them: commitEdit
        // compares them with the names the edit leaves there.
        for (TVatLieu& v : DsVatLieu) {
            v.TenVatLieuCu = v.TenVatLieu;
        }
        DsVatLieu2 = DsVatLieu;
        break;
    case EditedList::TietDien:
        for (TTietDien& t : DsTietDien) {
            t.TenTietDienCu = t.TenTietDien;
        }
        DsTietDien2 = DsTietDien;
        break;
    case EditedList::TietDienSan:
        for (TTietDienSan& t : DsTietDienSan) {
            t.TenTietDienCu = t.TenTietDien;
        }
        DsTietDienSan2 = DsTietDienSan;
        break;
    case EditedList::KieuThietKe:
        for (TKieuThietKe& t : DsKieuThietKe) {
            t.TenTKCu = t.TenTK;
        }
        DsKieuThietKe2 = DsKieuThietKe;
        break;
    // This list and the three after it are copied without recording old names, since their commits
    // rename no references.
    case EditedList::TruongHopTai:
        DsTruongHopTai2 = DsTruongHopTai;
        break;
    case EditedList::ToHop:
        DsToHop2 = DsToHop;
        break;
    case EditedList::ThuVienTaiSan:
        DsThuVienTaiSan2 = DsThuVienTaiSan;
        break;
    case EditedList::ThuVienTaiTuong:
        DsThuVienTaiTuong2 = DsThuVienTaiTuong;
        break;
    }
}

void Model::commitEdit(EditedList list) {
    switch (list) {
    // The braces are needed for the local renames: a jump to a later case label may not pass its
    // initialisation.
    case EditedList::VatLieu: {
        DsVatLieu = std::move(DsVatLieu2);
        const Renames renames(
            DsVatLieu, [](const TVatLieu& v) -> const std::string& { return v.TenVatLieuCu; },
            [](const TVatLieu& v) -> const std::string& { return v.TenVatLieu; });
        // Materials are named by member sections and by slab sections, so both lists follow a
        // rename.
        for (TTietDien& t : DsTietDien) renames.apply(t.LoaiVatLieu);
        for (TTietDienSan& t : DsTietDienSan) renames.apply(t.LoaiVL);
        // Comes after renames is built: done earlier, it would make both names equal and hide
        // every rename.
        for (TVatLieu& v : DsVatLieu) v.TenVatLieuCu = v.TenVatLieu;
        break;
    }
    case EditedList::TietDien: {
        DsTietDien = std::move(DsTietDien2);
        const Renames renames(
            DsTietDien, [](const TTietDien& t) -> const std::string& { return t.TenTietDienCu; },
            [](const TTietDien& t) -> const std::string& { return t.TenTietDien; });
        // Members name their section in TD, slabs theirs in a field of the same name; each follows
        // its own list of sections.
        for (TGraphLine& thanh : MangThanh) renames.apply(thanh.TD);
        for (TTietDien& t : DsTietDien) t.TenTietDienCu = t.TenTietDien;
        break;
    }
    case EditedList::TietDienSan: {
        DsTietDienSan = std::move(DsTietDienSan2);
        const Renames renames(
            DsTietDienSan, [](const TTietDienSan& t) -> const std::string& { return t.TenTietDienCu; },
            [](const TTietDienSan& t) -> const std::string& { return t.TenTietDien; });
        for (TShell& tam : MangTam) renames.apply(tam.TD);
        for (TTietDienSan& t : DsTietDienSan) t.TenTietDienCu = t.TenTietDien;
        break;
    }
    case EditedList::KieuThietKe: {
        DsKieuThietKe = std::move(DsKieuThietKe2);
        const Renames renames(
            DsKieuThietKe, [](const TKieuThietKe& t) -> const std::string& { return t.TenTKCu; },
            [](const TKieuThietKe& t) -> const std::string& { return t.TenTK; });
        // Both kinds of section name a design type, in differently named fields.
        for (TTietDien& t : DsTietDien) renames.apply(t.Kieuthietke);
        for (TTietDienSan& t : DsTietDienSan) renames.apply(t.KieuTK);
        for (TKieuThietKe& t : DsKieuThietKe) t.TenTKCu = t.TenTK;
        break;
    }
    case EditedList::TruongHopTai:
        DsTruongHopTai = std::move(DsTruongHopTai2);
        // The number of cases may have changed, and code that walks the loads by case index relies
        // on lists of matching length.
        capNhatSoTruongHopTai();
        break;
    case EditedList::ToHop:
        DsToHop = std::move(DsToHop2);
        break;
    case EditedList::ThuVienTaiSan:
        DsThuVienTaiSan = std::move(DsThuVienTaiSan2);
        break;
    case EditedList::ThuVienTaiTuong:
        DsThuVienTaiTuong = std::move(DsThuVienTaiTuong2);
        break;
    }
    // A vector that was moved from has no specified content, so the working copy is cleared
    // explicitly and ends up as after a cancel.
    cancelEdit(list);
}

// Empties only the working copy. The list itself keeps its entries, so leaving an edit this way
// discards what was changed in the copy.
void Model::cancelEdit(EditedList list) {
    switch (list) {
    case EditedList::VatLieu: DsVatLieu2.clear(); break;
    case EditedList::TietDien: DsTietDien2.clear(); break;
    case EditedList::TietDienSan: DsTietDienSan2.clear(); break;
    case EditedList::KieuThietKe: DsKieuThietKe2.clear(); break;
    case EditedList::TruongHopTai: DsTruongHopTai2.clear(); break;
    case EditedList::ToHop: DsToHop2.clear(); break;
    case EditedList::ThuVienTaiSan: DsThuVienTaiSan2.clear(); break;
    case EditedList::ThuVienTaiTuong: DsThuVienTaiTuong2.clear(); break;
    }
}

} // namespace kp
