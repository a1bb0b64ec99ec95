/*
 * Carries edited group lists over to the names stored on members, beam records and placed
 * footings, and refreshes the two values derived from those lists. The apply functions index names
 * by their case-folded key, then walk the targets, so a target's old group name never affects the
 * result. firstListing trusts DaNhom, so updateDaNhom has to run after a list changes and before
 * members are renamed. applyBeamGroupsToRecords reads the TenNhomDam that applyBeamGroups writes
 * and therefore comes after it. The maps point into the callers' vectors and last for one call
 * only.
 */
#include "app/input/groups/GroupMembership.h"

#include "app/input/groups/NameKey.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace kp {

namespace {

// For every listed name, the group that gives members their group name: the first eligible group in
// array order that lists it.
template <class Group, class List>
std::unordered_map<std::u16string, const Group*> firstListing(const std::vector<Group>& groups, List list) {
    std::unordered_map<std::u16string, const Group*> out;
    for (const Group& g : groups) {
        if (!g.KieuNhom && g.DaNhom) {
            continue; // a single group whose parent belongs to a real group
        }
        for (const std::string& ten : list(g)) {
            // emplace leaves an existing key alone, which is what makes the first eligible group
            // win when two list the same name.
            out.emplace(nameKey(ten), &g);
        }
    }
    return out;
}

// Gathers the entries of all real groups before setting a flag, because a real group may stand
// after the single group it lists. A single group that no real group lists any more gets its flag
// cleared.
template <class Group, class List>
void updateDaNhomOf(std::vector<Group>& groups, List list) {
    std::unordered_set<std::u16string> listed;
    for (const Group& g : groups) {
        if (g.KieuNhom) {
            for (const std::string& ten : list(g)) {
                listed.insert(nameKey(ten));
            }
        }
    }
    for (Group& g : groups) {
        if (!g.KieuNhom) {
            g.DaNhom = listed.count(nameKey(g.Ten)) > 0;
        }
    }
}

} // namespace

void applyBeamGroups(Model& model, const std::vector<TNhomDam>& DsNhomDam) {
    const auto nhom = firstListing(DsNhomDam, [](const TNhomDam& g) -> const auto& { return g.DanhSachDam; });
    for (TGraphLine& t : model.MangThanh) {
        if (t.Parallel == 3) {
            continue;
        }
        const auto it = nhom.find(nameKey(t.TenDamMe));
        t.TenNhomDam = it != nhom.end() ? it->second->Ten : t.TenDamMe;
    }
}

void applyBeamGroupsToRecords(const Model& model, KArrArrDamLT& DuLieuDamLT, double tolerance) {
    std::unordered_map<int, double> level;
    level.reserve(model.MangNut.size());
    for (const T3DPoint& n : model.MangNut) level.emplace(n.Ten, n.z);
    // A node number missing from MangNut counts as off the level, so its member is skipped.
    const auto at = [&](int node, double z) {
        const auto it = level.find(node);
        return it != level.end() && std::abs(it->second - z) <= tolerance;
    };
    // Records and storeys are paired by index; surplus entries on either side are left untouched.
    for (std::size_t k = 0; k < DuLieuDamLT.size() && k < model.MangTang.size(); ++k) {
        if (DuLieuDamLT[k].empty()) continue;
        const double z = model.MangTang[k].ToaDo;
        std::unordered_map<std::u16string, const std::string*> ten; // parent -> the name drawn
        for (const TGraphLine& t : model.MangThanh) {
            // Both ends must lie at the level, which keeps out inclined members that merely touch
            // the storey.
            if (t.Parallel == 3 || t.TenDamMe.empty() || !at(t.StartPoint, z) || !at(t.StopPoint, z)) continue;
            // The first member found for a parent decides the name.
            ten.emplace(nameKey(t.TenDamMe), t.TenNhomDam.empty() ? &t.TenDamMe : &t.TenNhomDam);
        }
        for (Kdamlt& d : DuLieuDamLT[k]) {
            const auto it = ten.find(nameKey(d.TenDam_Don));
            if (it == ten.end()) continue;
            // TenDam_Don is the look-up key and stays unchanged, so a later regrouping finds the
            // record again. The drawing entries hold their own copy of the name and have to
            // follow.
            d.Ten = *it->second;
            for (TTDuLieuVeDamLt& v : d.DLVe) v.TenDam = d.Ten;
        }
    }
}

void applyColumnGroups(Model& model, const std::vector<TNhomCot>& DsNhomCot) {
    const auto nhom = firstListing(DsNhomCot, [](const TNhomCot& g) -> const auto& { return g.DanhSachCot; });
    for (TGraphLine& t : model.MangThanh) {
        if (t.Parallel != 3) {
            continue;
        }
        const auto it = nhom.find(nameKey(t.TenCotMe));
        t.TenNhomCot = it != nhom.end() ? it->second->Ten : t.TenCotMe;
    }
}

void applyFootingGroups(std::vector<TMangMongDon_Coc>& DsMangMongDon_Coc,
                        const std::vector<TNhomMongDon_Coc>& DsNhomMong) {
    // The last group listing a footing is the one that stays.
    std::unordered_map<std::u16string, const TNhomMongDon_Coc*> nhom;
    for (const TNhomMongDon_Coc& g : DsNhomMong) {
        for (const std::string& ten : g.DanhSachMong) {
            nhom[nameKey(ten)] = &g;
        }
    }
    for (TMangMongDon_Coc& m : DsMangMongDon_Coc) {
        const auto it = nhom.find(nameKey(m.TenMong));
        m.TenNhom = it != nhom.end() ? it->second->Ten : ChuaDatTen;
    }
}

void updateDaNhom(std::vector<TNhomDam>& groups) {
    updateDaNhomOf(groups, [](const TNhomDam& g) -> const auto& { return g.DanhSachDam; });
}

void updateDaNhom(std::vector<TNhomCot>& groups) {
    updateDaNhomOf(groups, [](const TNhomCot& g) -> const auto& { return g.DanhSachCot; });
}

std::string levelText(const std::vector<TNhomDam>& groups, const std::vector<std::string>& parents) {
    std::unordered_map<std::u16string, const TNhomDam*> single;
    for (const TNhomDam& g : groups) {
        if (!g.KieuNhom) {
            single.emplace(nameKey(g.Ten), &g);
        }
    }
    std::string text;
    bool first = true;
    for (const std::string& p : parents) {
        const auto it = single.find(nameKey(p));
        if (it == single.end()) {
            continue;
        }
        // The flag, not text.empty(), decides the separator, so an empty first CaoDo still holds
        // its place: "" and "7.2" give "@7.2".
        if (!first) {
            text += "@";
        }
        text += it->second->CaoDo;
        first = false;
    }
    return text;
}

// levelText reads CaoDo from single groups only and this loop writes real groups only, so the
// order of the groups does not matter.
void updateLevels(std::vector<TNhomDam>& groups) {
    for (TNhomDam& g : groups)
        if (g.KieuNhom) g.CaoDo = levelText(groups, g.DanhSachDam);
}

} // namespace kp
