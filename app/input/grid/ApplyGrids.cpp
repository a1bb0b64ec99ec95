#include "app/input/grid/ApplyGrids.h"

#include "app/input/grid/GridLists.h"

#include <cmath>
#include <unordered_map>

namespace kp {

namespace {

struct Dich {
    double cu;  // old coordinate
    double moi; // new coordinate
};

// Old and new coordinate of every element of the list whose model element of the same ID moved.
template <class T, class Get>
std::vector<Dich> daDichChuyen(const std::vector<T>& model, const std::vector<T>& list, Get toaDo) {
    std::unordered_map<int, double> cu;
    for (const T& e : model) cu.emplace(e.ID, toaDo(e));
    std::vector<Dich> out;
    for (const T& e : list) {
        auto it = cu.find(e.ID);
        if (it != cu.end() && std::fabs(toaDo(e) - it->second) > kDungSaiLuoi) out.push_back({it->second, toaDo(e)});
    }
    return out;
}

// Moves `v` by the first change whose old coordinate it stands on; true when it moved. `dung` (when
// given) marks the change that moved it.
bool dich(double& v, const std::vector<Dich>& ds, std::vector<bool>* dung = nullptr) {
    for (size_t i = 0; i < ds.size(); ++i) {
        const Dich& d = ds[i];
        if (std::fabs(v - d.cu) <= kDungSaiLuoi) {
            v += d.moi - d.cu;
            if (dung) (*dung)[i] = true;
            return true;
        }
    }
    return false;
}

} // namespace

bool ApDungLuoiNhip(Model& model, std::vector<KTrucKT> trucX, std::vector<KTrucKT> trucY, bool dichChuyenNut) {
    bool moved = false;
    if (dichChuyenNut) {
        auto toaDo = [](const KTrucKT& t) { return t.ToaDo; };
        const std::vector<Dich> dx = daDichChuyen(model.MangTrucX, trucX, toaDo);
        const std::vector<Dich> dy = daDichChuyen(model.MangTrucY, trucY, toaDo);
        if (!dx.empty() || !dy.empty()) {
            for (T3DPoint& n : model.MangNut) {
                moved |= dich(n.x, dx);
                moved |= dich(n.y, dy);
            }
        }
    }
    for (auto [list, target] : {std::pair{&trucX, &model.MangTrucX}, std::pair{&trucY, &model.MangTrucY}}) {
        if (list->empty()) continue;
        SapXepTheoToaDo(*list);
        TinhKhoangCach(*list);
        *target = std::move(*list);
    }
    return moved;
}

bool ApDungLuoiTang(Model& model, std::vector<KTang> tang, bool dichChuyenNut) {
    bool moved = false;
    if (dichChuyenNut) {
        const std::vector<Dich> dz = daDichChuyen(model.MangTang, tang, [](const KTang& t) { return t.ToaDo; });
        if (!dz.empty()) {
            std::vector<bool> coNut(dz.size(), false);
            for (T3DPoint& n : model.MangNut) moved |= dich(n.z, dz, &coNut);
            // The slab centres go with the storeys whose nodes went; a level without nodes keeps its slabs.
            std::vector<Dich> dzTam;
            for (size_t i = 0; i < dz.size(); ++i)
                if (coNut[i]) dzTam.push_back(dz[i]);
            for (TShell& s : model.MangTam) moved |= dich(s.TamShell.z, dzTam);
        }
    }
    if (!tang.empty()) model.MangTang = std::move(tang);
    return moved;
}

} // namespace kp
