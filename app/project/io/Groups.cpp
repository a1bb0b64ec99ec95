#include "app/project/io/Groups.h"

#include "shared/util/ChuoiSo.h"

#include <QString>

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace kp {

namespace {

// Group names compare as the old databases compared texts: without regard to letter case.
std::u16string foldName(const std::string& name) {
    return QString::fromStdString(name).toCaseFolded().toStdU16String();
}

} // namespace

void LayNhomDamCoBan(Model& model, GroupLists& groups, bool ACapNhat) {
    if (!ACapNhat) {
        groups.DsNhomDam.clear();
    }
    std::unordered_set<std::u16string> known;
    for (const TNhomDam& n : groups.DsNhomDam) {
        known.insert(foldName(n.Ten));
    }
    // Nodes by name (the first of each name), built once for the levels of the groups.
    std::unordered_map<int, std::size_t> nut;
    nut.reserve(model.MangNut.size());
    for (std::size_t i = 0; i < model.MangNut.size(); ++i) nut.emplace(model.MangNut[i].Ten, i);
    for (TGraphLine& t : model.MangThanh) {
        if (t.Parallel == 3) {
            continue;
        }
        t.TenNhomDam = t.TenDamMe;
        if (t.TenDamMe.empty() || !known.insert(foldName(t.TenDamMe)).second) {
            continue;
        }
        TNhomDam n;
        n.Ten = t.TenDamMe;
        n.KieuNhom = false;
        n.DanhSachDam = {t.TenDamMe};
        n.DaiDien = t.TenDamMe;
        const auto s = nut.find(t.StartPoint);
        n.CaoDo = formatNumber(s != nut.end() ? model.MangNut[s->second].z : 0.0);
        n.HienThi = true; // shown on the sheets until the user unticks it
        groups.DsNhomDam.push_back(std::move(n));
    }
}

void LayNhomCotCoBan(Model& model, GroupLists& groups) {
    groups.DsNhomCot.clear();
    std::unordered_set<std::u16string> known;
    for (TGraphLine& t : model.MangThanh) {
        if (t.Parallel != 3) {
            continue;
        }
        t.TenNhomCot = t.TenCotMe;
        if (t.TenCotMe.empty() || !known.insert(foldName(t.TenCotMe)).second) {
            continue;
        }
        TNhomCot n;
        n.Ten = t.TenCotMe;
        n.KieuNhom = false;
        n.DanhSachCot = {t.TenCotMe};
        n.DaiDien = t.TenCotMe;
        n.HienThi = true; // shown on the sheets until the user unticks it
        groups.DsNhomCot.push_back(std::move(n));
    }
}

} // namespace kp
