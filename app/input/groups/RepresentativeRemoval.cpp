/*
 * Takes selected members or footings out of their groups, asking for a new representative where
 * one leaves. One walk, a template, handles each parent beam or column once; the other goes over
 * the footings and can also delete them. Both ask before the name comes off the group's list, let
 * thayDaiDien turn the answer into go or stop, and drop emptied groups only after the loop, so the
 * index given to the callback stays valid throughout. The public commands just pick a walk and its
 * flag.
 */
#include "app/input/groups/RepresentativeRemoval.h"

#include "app/input/groups/GroupMembership.h"
#include "app/input/groups/GroupTidying.h"
#include "app/input/groups/NameKey.h"

#include <type_traits>
#include <unordered_set>

namespace kp {

namespace {

// Removes `ten` from the list of the first group that lists it (member groups: real groups only).
template <class Group, class List>
void xoaKhoiDanhSach(std::vector<Group>& groups, const std::string& ten, List list) {
    const std::u16string k = nameKey(ten);
    for (Group& g : groups) {
        // The KieuNhom test is compiled for member groups only; for footings every group is
        // searched.
        if constexpr (!std::is_same_v<Group, TNhomMongDon_Coc>) {
            if (!g.KieuNhom) continue;
        }
        std::vector<std::string>& ds = list(g);
        for (auto it = ds.begin(); it != ds.end(); ++it) {
            if (nameKey(*it) == k) {
                ds.erase(it);
                // Leave at once: the erase has invalidated the iterator of this loop.
                return;
            }
        }
    }
}

// GroupFields supplies the parent name, group name and list for either group type, so beams and
// columns share this walk; `cot` keeps to vertical members (Parallel == 3) or to the others.
template <class Group>
int boKhoiNhom(Model& model, std::vector<Group>& groups, const HoiDaiDien& hoi, bool cot) {
    using F = GroupFields<Group>;
    std::unordered_set<std::u16string> daXet;
    int n = 0;
    for (TGraphLine& t : model.MangThanh) {
        if (!t.select || (t.Parallel == 3) != cot) continue;
        const std::string me = F::parent(t);
        // Several selected members can share one parent. The later ones find its key already in
        // daXet, so the question comes once per parent, even after a skip.
        if (me.empty() || !daXet.insert(nameKey(me)).second) continue;
        const std::u16string k = nameKey(me);
        bool tiepTuc = true;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            Group& g = groups[i];
            if (!g.KieuNhom || nameKey(g.DaiDien) != k) continue;
            // A group of one has nobody to take over: the parent leaves unasked and the emptied
            // group is dropped below.
            if (F::list(g).size() >= 2) tiepTuc = thayDaiDien(g.DaiDien, F::list(g), hoi(static_cast<int>(i)));
            break;
        }
        if (!tiepTuc) continue;
        xoaKhoiDanhSach(groups, me, [](Group& g) -> std::vector<std::string>& { return F::list(g); });
        for (TGraphLine& m : model.MangThanh) {
            if ((m.Parallel == 3) == cot && nameKey(F::parent(m)) == k) F::group(m) = F::parent(m);
        }
        ++n;
    }
    for (TGraphLine& t : model.MangThanh) t.select = false;
    std::erase_if(groups, [](const Group& g) { return g.KieuNhom && F::list(g).empty(); });
    updateDaNhom(groups);
    if constexpr (std::is_same_v<Group, TNhomDam>) {
        if (n > 0) updateLevels(groups);
    }
    return n;
}

// The walk of the footing commands: every selected footing in turn, the question for a representative
// (of a group of two or more, or of any group when deleting), then `boQua` or `xuLy` for it.
int duyetMong(std::vector<TMangMongDon_Coc>& footings, std::vector<TNhomMongDon_Coc>& groups,
              const HoiDaiDien& hoi, bool xoa) {
    int n = 0;
    for (std::size_t i = 0; i < footings.size();) {
        TMangMongDon_Coc& f = footings[i];
        if (!f.Select) {
            ++i;
            continue;
        }
        // Cleared before the answer is known, so a skipped footing ends up deselected too.
        f.Select = false;
        const std::u16string k = nameKey(f.TenMong);
        bool tiepTuc = true;
        for (std::size_t j = 0; j < groups.size(); ++j) {
            TNhomMongDon_Coc& g = groups[j];
            if (nameKey(g.DaiDien) != k) continue;
            if (xoa || g.DanhSachMong.size() >= 2) {
                tiepTuc = thayDaiDien(g.DaiDien, g.DanhSachMong, hoi(static_cast<int>(j)));
            }
            break;
        }
        if (!tiepTuc) {
            ++i;
            continue;
        }
        xoaKhoiDanhSach(groups, f.TenMong,
                        [](TNhomMongDon_Coc& g) -> std::vector<std::string>& { return g.DanhSachMong; });
        ++n;
        if (xoa) {
            // `i` stays put because the next footing slides into this place: erasing index 1 of A,
            // B, C brings C to 1. From here `f` no longer means the deleted footing.
            footings.erase(footings.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            f.TenNhom = ChuaDatTen;
            ++i;
        }
    }
    std::erase_if(groups, [](const TNhomMongDon_Coc& g) { return g.DanhSachMong.empty(); });
    return n;
}

} // namespace

// The list still holds the old representative when this runs, so entries are skipped by name and
// not by position: for {M1, M2, M3} with M1 the result is M2, with M2 it is M1.
std::string dauTienKhacDaiDien(const std::vector<std::string>& list, const std::string& daiDien) {
    const std::u16string k = nameKey(daiDien);
    for (const std::string& e : list) {
        if (nameKey(e) != k) return e;
    }
    return {};
}

bool thayDaiDien(std::string& daiDien, const std::vector<std::string>& list, const TraLoiDaiDien& answer) {
    switch (answer.Xuly) {
    case 0:
        if (answer.chon.empty()) return false;
        daiDien = answer.chon;
        return true;
    case 1:
        if (std::string khac = dauTienKhacDaiDien(list, daiDien); !khac.empty()) daiDien = std::move(khac);
        return true;
    default:
        return false;
    }
}

int BoDamKhoiNhom(Model& model, std::vector<TNhomDam>& groups, const HoiDaiDien& hoi) {
    return boKhoiNhom(model, groups, hoi, false);
}

int BoCotKhoiNhom(Model& model, std::vector<TNhomCot>& groups, const HoiDaiDien& hoi) {
    return boKhoiNhom(model, groups, hoi, true);
}

int BoMongKhoiNhom(std::vector<TMangMongDon_Coc>& footings, std::vector<TNhomMongDon_Coc>& groups,
                   const HoiDaiDien& hoi) {
    return duyetMong(footings, groups, hoi, false);
}

int XoaMongChon(std::vector<TMangMongDon_Coc>& footings, std::vector<TNhomMongDon_Coc>& groups,
                const HoiDaiDien& hoi) {
    return duyetMong(footings, groups, hoi, true);
}

} // namespace kp
