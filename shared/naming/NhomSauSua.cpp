/*
 * Brings the beam and column groups back in line with the model after a local edit, by comparing
 * the parent names in the snapshot with those the members carry now. One template does the work,
 * run once for beams and once for columns: it deduces renames, rewrites and prunes the lists,
 * removes duplicates, adds single groups for new parents, then writes a group name on each member.
 * The steps build on one another, so the members must already have their final parent names.
 * Comparisons use case-folded keys, while the stored names keep their spelling.
 */
#include "shared/naming/NhomSauSua.h"

#include "shared/model/NameIndex.h"
#include "shared/util/ChuoiSo.h"

#include <QString>

#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace kp {

namespace {

std::u16string khoa(const std::string& ten) { return QString::fromStdString(ten).toCaseFolded().toStdU16String(); }

bool laCot(const TGraphLine& t) { return t.Parallel == 3; }

// One kind of group (beam or column) seen through its list and its parent field.
template <class Nhom> struct Loai {
    // A reference, so erasing and adding groups acts directly on the caller's lists.
    std::vector<Nhom>& ds;
    std::vector<std::string> Nhom::*danhSach;
    bool cot;
};

template <class Nhom> void capNhat(Model& model, Loai<Nhom> L, const TenTruocSua& truoc) {
    auto meCu = [&](const TenTruocSua::Thanh& r) -> const std::string& { return L.cot ? r.TenCotMe : r.TenDamMe; };
    auto me = [&](const TGraphLine& t) -> const std::string& { return L.cot ? t.TenCotMe : t.TenDamMe; };

    std::unordered_set<std::u16string> conMang; // parents carried now
    for (const TGraphLine& t : model.MangThanh)
        if (laCot(t) == L.cot && !me(t).empty())
            conMang.insert(khoa(me(t)));

    // Renames: an old parent gone whose remaining members all carry one new parent.
    std::unordered_map<std::u16string, std::string> doiTen;
    // Old parents whose members went to different new ones. They are remembered so that a later
    // member cannot start the rename again: with B1 split over B2, B3 and B2, the second member
    // cancels the entry and the third is skipped at the check above.
    std::unordered_set<std::u16string> khongDoi;
    for (const TGraphLine& t : model.MangThanh) {
        if (laCot(t) != L.cot)
            continue;
        const auto it = truoc.thanh.find(t.Ten);
        if (it == truoc.thanh.end() || meCu(it->second).empty() || me(t).empty())
            continue;
        const std::u16string cu = khoa(meCu(it->second));
        if (conMang.count(cu) || khongDoi.count(cu))
            continue;
        // emplace leaves an existing entry alone, so d then holds the parent found first and is
        // compared with this member's.
        const auto [d, moi] = doiTen.emplace(cu, me(t));
        if (!moi && khoa(d->second) != khoa(me(t))) {
            doiTen.erase(d);
            khongDoi.insert(cu);
        }
    }

    for (std::size_t g = 0; g < L.ds.size();) {
        Nhom& n = L.ds[g];
        std::vector<std::string> giu;
        for (const std::string& ten : n.*(L.danhSach)) {
            // One lookup is enough: a rename's target is carried by a member now, and a carried
            // name is never the source of a rename.
            const auto d = doiTen.find(khoa(ten));
            const std::string moi = d != doiTen.end() ? d->second : ten;
            if (conMang.count(khoa(moi)))
                giu.push_back(moi);
        }
        if (const auto d = doiTen.find(khoa(n.DaiDien)); d != doiTen.end())
            n.DaiDien = d->second;
        // A single group is named after its parent and follows the rename; a real group keeps its
        // own name.
        if (!n.KieuNhom)
            if (const auto d = doiTen.find(khoa(n.Ten)); d != doiTen.end())
                n.Ten = d->second;
        n.*(L.danhSach) = std::move(giu);
        if ((n.*(L.danhSach)).empty()) {
            // g stays put, since the next group has moved into this position.
            L.ds.erase(L.ds.begin() + static_cast<std::ptrdiff_t>(g));
            continue;
        }
        bool coDaiDien = false;
        for (const std::string& ten : n.*(L.danhSach))
            coDaiDien = coDaiDien || khoa(ten) == khoa(n.DaiDien);
        if (!coDaiDien)
            n.DaiDien = (n.*(L.danhSach)).front();
        ++g;
    }

    // A parent renamed to one that has a group already, or two parents renamed to one, would list a name
    // twice or give two single groups one name: each name appears once in a list, and a name once among the
    // single groups (the first stays).
    {
        std::unordered_set<std::u16string> donDaCo;
        for (std::size_t g = 0; g < L.ds.size();) {
            Nhom& n = L.ds[g];
            std::unordered_set<std::u16string> trong;
            // Renaming A to B in the list A, B gives B, B, and the second is dropped here.
            std::erase_if(n.*(L.danhSach), [&](const std::string& ten) { return !trong.insert(khoa(ten)).second; });
            if (!n.KieuNhom && !donDaCo.insert(khoa(n.Ten)).second) {
                L.ds.erase(L.ds.begin() + static_cast<std::ptrdiff_t>(g));
                continue;
            }
            ++g;
        }
    }

    // Parents new to the model get single groups.
    std::unordered_set<std::u16string> daCo, truocDo;
    for (const Nhom& n : L.ds)
        for (const std::string& ten : n.*(L.danhSach))
            daCo.insert(khoa(ten));
    for (const auto& [ten, r] : truoc.thanh) {
        (void)ten;
        for (const std::string* s : {&r.TenDamMe, &r.TenCotMe})
            if (!s->empty())
                truocDo.insert(khoa(*s));
    }
    const NameIndex nut(model.MangNut);
    std::size_t k = 0;
    for (const TGraphLine& t : model.MangThanh) {
        if (laCot(t) != L.cot || me(t).empty())
            continue;
        const std::u16string m = khoa(me(t));
        // A parent known before the edit but listed nowhere stays without a group. The insert also
        // records the name, so further members of the same parent add nothing.
        if (truocDo.count(m) || !daCo.insert(m).second)
            continue;
        Nhom n;
        n.Ten = me(t);
        n.KieuNhom = false;
        n.*(L.danhSach) = {me(t)};
        n.DaiDien = me(t);
        n.HienThi = ++k <= 5;
        // Compiled for beams only, as the level text is set on no column group.
        if constexpr (std::is_same_v<Nhom, TNhomDam>) {
            const int i = nut(t.StartPoint);
            n.CaoDo = formatNumber(i >= 0 ? model.MangNut[static_cast<std::size_t>(i)].z : 0.0);
        }
        L.ds.push_back(std::move(n));
    }

    // Single groups taken into a real one, then every member's group name.
    std::unordered_set<std::u16string> trongNhomThat;
    for (const Nhom& n : L.ds)
        if (n.KieuNhom)
            for (const std::string& ten : n.*(L.danhSach))
                trongNhomThat.insert(khoa(ten));
    // Holds pointers into the group list, so no group may be added or erased from here on. The
    // first group listing a parent wins.
    std::unordered_map<std::u16string, const Nhom*> nhomCua;
    for (Nhom& n : L.ds) {
        if (!n.KieuNhom)
            n.DaNhom = trongNhomThat.count(khoa(n.Ten)) > 0;
        // Skipped so that the real group supplies the name even when the single group stands
        // earlier in the list.
        if (!n.KieuNhom && n.DaNhom)
            continue;
        for (const std::string& ten : n.*(L.danhSach))
            nhomCua.emplace(khoa(ten), &n);
    }
    for (TGraphLine& t : model.MangThanh) {
        if (laCot(t) != L.cot)
            continue;
        const auto it = nhomCua.find(khoa(me(t)));
        (L.cot ? t.TenNhomCot : t.TenNhomDam) = it != nhomCua.end() ? it->second->Ten : me(t);
    }
}

} // namespace

void NhomTheoTenSauSua(Model& model, GroupLists& groups, const TenTruocSua& truoc) {
    // With no snapshot, every ungrouped parent would look new and receive a group.
    if (!truoc.coDuLieu)
        return;
    capNhat(model, Loai<TNhomDam>{groups.DsNhomDam, &TNhomDam::DanhSachDam, false}, truoc);
    capNhat(model, Loai<TNhomCot>{groups.DsNhomCot, &TNhomCot::DanhSachCot, true}, truoc);
}

} // namespace kp
