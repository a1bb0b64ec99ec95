#pragma once
// Steps shared by the per-line naming operations: the storey part of a name, the registration of a new
// parent among the groups, and the tidying of a group list after the naming. All name comparisons ignore
// letter case. Works for beam groups (TNhomDam with DanhSachDam, members' TenDamMe and TenNhomDam) and
// column groups (TNhomCot with DanhSachCot, TenCotMe and TenNhomCot).

#include "app/input/groups/NameKey.h"
#include "shared/groups/TNhomCot.h"
#include "shared/groups/TNhomDam.h"
#include "shared/model/Model.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kp {

// Where a group kind keeps its list and where members keep their parent and group names.
template <class Group>
struct GroupFields;

template <>
struct GroupFields<TNhomDam> {
    static std::vector<std::string>& list(TNhomDam& g) { return g.DanhSachDam; }
    static const std::vector<std::string>& list(const TNhomDam& g) { return g.DanhSachDam; }
    static std::string& parent(TGraphLine& t) { return t.TenDamMe; }
    static std::string& group(TGraphLine& t) { return t.TenNhomDam; }
    static const std::string& group(const TGraphLine& t) { return t.TenNhomDam; }
};

template <>
struct GroupFields<TNhomCot> {
    static std::vector<std::string>& list(TNhomCot& g) { return g.DanhSachCot; }
    static const std::vector<std::string>& list(const TNhomCot& g) { return g.DanhSachCot; }
    static std::string& parent(TGraphLine& t) { return t.TenCotMe; }
    static std::string& group(TGraphLine& t) { return t.TenNhomCot; }
    static const std::string& group(const TGraphLine& t) { return t.TenNhomCot; }
};

// The storey part of a point at level z: the position (from 0) of the first storey within tol, or
// "i_i+1" for the first storeys i, i+1 with level i < z < level i+1; none above the top or below the
// lowest storey.
std::optional<std::string> storeyPart(const std::vector<KTang>& storeys, double z, double tol);

// Level of the first storey, 0 for a model without storeys.
inline double firstStoreyLevel(const Model& model) {
    return model.MangTang.empty() ? 0.0 : model.MangTang.front().ToaDo;
}

// Whether a real group (KieuNhom true) lists `ten`.
template <class Group>
bool realGroupLists(const std::vector<Group>& groups, const std::string& ten) {
    const std::u16string k = nameKey(ten);
    for (const Group& g : groups) {
        if (g.KieuNhom) {
            for (const std::string& e : GroupFields<Group>::list(g)) {
                if (nameKey(e) == k) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Whether a single group (KieuNhom false) lists `ten` among its entries (firstOnly: as its first entry).
template <class Group>
bool singleGroupLists(const std::vector<Group>& groups, const std::string& ten, bool firstOnly) {
    const std::u16string k = nameKey(ten);
    for (const Group& g : groups) {
        if (g.KieuNhom) {
            continue;
        }
        const std::vector<std::string>& list = GroupFields<Group>::list(g);
        for (std::size_t i = 0; i < list.size() && (!firstOnly || i == 0); ++i) {
            if (nameKey(list[i]) == k) {
                return true;
            }
        }
    }
    return false;
}

// Appends a single group of `ten`: Ten, TenCu and DaiDien the name, the list the name alone, every flag
// false.
template <class Group>
Group& appendSingleGroup(std::vector<Group>& groups, const std::string& ten) {
    Group g;
    g.Ten = ten;
    g.TenCu = ten;
    g.DaiDien = ten;
    GroupFields<Group>::list(g) = {ten};
    groups.push_back(std::move(g));
    return groups.back();
}

// Step 1: removes every single group whose Ten is the group name of none of the members that `counts`.
template <class Group, class Counts>
void removeUnusedSingleGroups(std::vector<Group>& groups, const Model& model, Counts counts) {
    std::unordered_set<std::u16string> used;
    for (const TGraphLine& t : model.MangThanh) {
        if (counts(t)) {
            used.insert(nameKey(GroupFields<Group>::group(t)));
        }
    }
    std::erase_if(groups, [&](const Group& g) { return !g.KieuNhom && !used.count(nameKey(g.Ten)); });
}

// The short form of a name: cut before its last "-" when it holds at least `minDashes` of them.
std::string shortForm(const std::string& ten, int minDashes);

// Step 2: each single group, in array order, whose DaiDien is one of `newNames` (and, with skipDX, does
// not begin with "DX") takes the short form of its DaiDien as its name when no later group has a DaiDien
// of the same short form. The old name is replaced wherever it stands as DaiDien or entry of a real
// group and as parent or group name of a member.
template <class Group>
void shortenNewNames(std::vector<Group>& groups, Model& model, const std::vector<std::string>& newNames,
                     int minDashes, bool skipDX) {
    std::unordered_set<std::u16string> moi;
    for (const std::string& t : newNames) {
        moi.insert(nameKey(t));
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        Group& g = groups[i];
        if (g.KieuNhom || !moi.count(nameKey(g.DaiDien))) {
            continue;
        }
        if (skipDX && nameKey(g.DaiDien).rfind(u"dx", 0) == 0) {
            continue;
        }
        const std::string ngan = shortForm(g.DaiDien, minDashes);
        const std::u16string khoaNgan = nameKey(ngan);
        bool trung = false;
        for (std::size_t j = i + 1; j < groups.size() && !trung; ++j) {
            trung = nameKey(shortForm(groups[j].DaiDien, minDashes)) == khoaNgan;
        }
        if (trung) {
            continue;
        }
        const std::u16string cu = nameKey(g.Ten);
        g.Ten = ngan;
        g.TenCu = ngan;
        g.DaiDien = ngan;
        if (!GroupFields<Group>::list(g).empty()) {
            GroupFields<Group>::list(g).front() = ngan;
        }
        for (Group& r : groups) {
            if (!r.KieuNhom) {
                continue;
            }
            if (nameKey(r.DaiDien) == cu) {
                r.DaiDien = ngan;
            }
            for (std::string& e : GroupFields<Group>::list(r)) {
                if (nameKey(e) == cu) {
                    e = ngan;
                }
            }
        }
        for (TGraphLine& t : model.MangThanh) {
            if (nameKey(GroupFields<Group>::parent(t)) == cu) {
                GroupFields<Group>::parent(t) = ngan;
            }
            if (nameKey(GroupFields<Group>::group(t)) == cu) {
                GroupFields<Group>::group(t) = ngan;
            }
        }
    }
}

// Step 3: the names of single groups that another group shares are listed; then, from the last listed
// name to the first, one pass keeps the first group of that name and removes each later one found (the
// group that moves into a removed one's place is not looked at in that pass).
template <class Group>
void removeDuplicateGroups(std::vector<Group>& groups) {
    std::unordered_map<std::u16string, int> dem;
    for (const Group& g : groups) {
        ++dem[nameKey(g.Ten)];
    }
    std::vector<std::u16string> trung;
    std::unordered_set<std::u16string> daCo;
    for (const Group& g : groups) {
        const std::u16string k = nameKey(g.Ten);
        if (!g.KieuNhom && dem[k] > 1 && daCo.insert(k).second) {
            trung.push_back(k);
        }
    }
    for (auto it = trung.rbegin(); it != trung.rend(); ++it) {
        bool gap = false;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            if (nameKey(groups[i].Ten) != *it) {
                continue;
            }
            if (!gap) {
                gap = true;
            } else {
                groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
}

} // namespace kp
