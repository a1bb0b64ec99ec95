// The group side of "Xóa thanh".

#include "app/shell/XoaThanh.h"

#include "app/input/groups/GroupMembership.h"
#include "platform/cad/model/NameCompare.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace kp {

namespace {

// The real groups of one kind by representative: folded name -> the positions of the groups it
// represents, ascending. Built once per walk and kept up to date when a representative changes.
class ChiMucDaiDien {
public:
    template <class Nhom>
    explicit ChiMucDaiDien(const std::vector<Nhom>& groups) {
        for (size_t g = 0; g < groups.size(); ++g)
            if (groups[g].KieuNhom) m_theoTen[cad::foldName(groups[g].DaiDien)].push_back(static_cast<int>(g));
    }
    // The first real group that `ten` represents; -1 when none.
    int tim(const std::string& ten) const {
        const auto it = m_theoTen.find(cad::foldName(ten));
        return it == m_theoTen.end() || it->second.empty() ? -1 : it->second.front();
    }
    void doiDaiDien(int g, const std::string& cu, const std::string& moi) {
        std::vector<int>& a = m_theoTen[cad::foldName(cu)];
        std::erase(a, g);
        std::vector<int>& b = m_theoTen[cad::foldName(moi)];
        b.insert(std::lower_bound(b.begin(), b.end(), g), g);
    }

private:
    std::unordered_map<std::string, std::vector<int>> m_theoTen;
};

// Applies the answer about real group g of `groups`; true when its parent's members go.
template <class Nhom, class List>
bool apDung(std::vector<Nhom>& groups, List Nhom::*list, int g, const TraLoiDaiDien& tl, ChiMucDaiDien& chiMuc) {
    Nhom& n = groups[static_cast<size_t>(g)];
    const std::string cu = n.DaiDien;
    const bool di = thayDaiDien(n.DaiDien, n.*list, tl);
    if (n.DaiDien != cu) chiMuc.doiDaiDien(g, cu, n.DaiDien);
    return di;
}

template <class Nhom, class List>
void donDep(std::vector<Nhom>& groups, List Nhom::*list, const std::unordered_set<std::string>& con) {
    for (Nhom& g : groups) {
        if (!g.KieuNhom) continue;
        std::erase_if(g.*list, [&con](const std::string& ten) { return !con.count(cad::foldName(ten)); });
    }
    // A real group left empty goes, and so does the single group of a parent no member carries any more.
    std::erase_if(groups, [list, &con](const Nhom& g) {
        return g.KieuNhom ? (g.*list).empty() : !con.count(cad::foldName(g.Ten));
    });
}

} // namespace

std::vector<std::string> ChonThanhXoa(Model& model, GroupLists& groups, const HoiXoaThanh& hoi) {
    std::vector<std::string> daXoa;
    std::unordered_set<std::string> daXoaGap; // folded names of daXoa
    auto them = [&](const std::string& ten) {
        if (daXoaGap.insert(cad::foldName(ten)).second) daXoa.push_back(ten);
    };
    ChiMucDaiDien chiMucDam(groups.DsNhomDam), chiMucCot(groups.DsNhomCot);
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
        const int g = dam ? chiMucDam.tim(me) : chiMucCot.tim(me);
        if (g < 0) {
            tiepTuc = true;
            them(me);
            continue;
        }
        const TraLoiDaiDien tl = hoi(dam, g);
        tiepTuc = dam ? apDung(groups.DsNhomDam, &TNhomDam::DanhSachDam, g, tl, chiMucDam)
                      : apDung(groups.DsNhomCot, &TNhomCot::DanhSachCot, g, tl, chiMucCot);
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
    updateLevels(groups.DsNhomDam);
}

} // namespace kp
