// The group side of "Xóa thanh".

#include "app/shell/XoaThanh.h"

#include "platform/cad/model/NameCompare.h"

#include <algorithm>
#include <unordered_set>

namespace kp {

namespace {

template <class Nhom>
int nhomDaiDien(const std::vector<Nhom>& groups, const std::string& ten) {
    for (size_t g = 0; g < groups.size(); ++g)
        if (groups[g].KieuNhom && cad::sameName(groups[g].DaiDien, ten)) return static_cast<int>(g);
    return -1;
}

template <class Nhom, class List>
void donDep(std::vector<Nhom>& groups, List Nhom::*list, const std::unordered_set<std::string>& con) {
    for (Nhom& g : groups) {
        if (!g.KieuNhom) continue;
        std::erase_if(g.*list, [&con](const std::string& ten) { return !con.count(cad::foldName(ten)); });
    }
    std::erase_if(groups, [list](const Nhom& g) { return g.KieuNhom && (g.*list).empty(); });
}

} // namespace

std::vector<std::string> ChonThanhXoa(Model& model, GroupLists& groups, const HoiXoaThanh& hoi) {
    std::vector<std::string> daXoa;
    std::unordered_set<std::string> daXoaGap; // folded names of daXoa
    auto them = [&](const std::string& ten) {
        if (daXoaGap.insert(cad::foldName(ten)).second) daXoa.push_back(ten);
    };
    bool coTruoc = false; // a parent has been decided (an empty name is never matched with the start)
    std::string meTruoc;
    bool tiepTuc = false;
    for (TGraphLine& t : model.MangThanh) {
        if (!t.select) continue;
        const bool dam = t.Parallel != 3;
        const std::string& me = dam ? t.TenDamMe : t.TenCotMe;
        if (me.empty()) continue; // goes, without a question
        if (coTruoc && cad::sameName(me, meTruoc)) {
            if (!tiepTuc) t.select = false;
            continue;
        }
        coTruoc = true;
        meTruoc = me;
        const int g = dam ? nhomDaiDien(groups.DsNhomDam, me) : nhomDaiDien(groups.DsNhomCot, me);
        if (g < 0) {
            tiepTuc = true;
            them(me);
            continue;
        }
        const TraLoiDaiDien tl = hoi(dam, g);
        tiepTuc = dam ? thayDaiDien(groups.DsNhomDam[static_cast<size_t>(g)].DaiDien,
                                    groups.DsNhomDam[static_cast<size_t>(g)].DanhSachDam, tl)
                      : thayDaiDien(groups.DsNhomCot[static_cast<size_t>(g)].DaiDien,
                                    groups.DsNhomCot[static_cast<size_t>(g)].DanhSachCot, tl);
        if (tiepTuc) them(me);
        else t.select = false;
    }
    return daXoa;
}

void DonDepNhomSauXoa(const Model& model, GroupLists& groups) {
    std::unordered_set<std::string> dam, cot;
    for (const TGraphLine& t : model.MangThanh) {
        if (!t.TenDamMe.empty()) dam.insert(cad::foldName(t.TenDamMe));
        if (!t.TenCotMe.empty()) cot.insert(cad::foldName(t.TenCotMe));
    }
    donDep(groups.DsNhomDam, &TNhomDam::DanhSachDam, dam);
    donDep(groups.DsNhomCot, &TNhomCot::DanhSachCot, cot);
}

} // namespace kp
