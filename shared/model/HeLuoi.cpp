#include "shared/model/HeLuoi.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kp {

namespace {

// The exchange sort of the grid arrays: for each i, every later j with a smaller coordinate is swapped in.
template <class T> void sapXepTheoToaDo(std::vector<T>& a) {
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = i + 1; j < a.size(); ++j)
            if (a[i].ToaDo > a[j].ToaDo) std::swap(a[i], a[j]);
}

template <class T> int idLonNhat(const std::vector<T>& a) {
    int id = 0;
    for (const T& e : a) id = std::max(id, e.ID);
    return id;
}

template <class T> bool daCo(const std::vector<T>& a, double c, double tol) {
    for (const T& e : a)
        if (std::fabs(e.ToaDo - c) < tol) return true;
    return false;
}

template <class T> int idTai(const std::vector<T>& a, int i) {
    return i >= 0 && i < static_cast<int>(a.size()) ? a[static_cast<std::size_t>(i)].ID : -1;
}

template <class T> void theoID(const std::vector<T>& a, int id, int& i) {
    if (id < 0) return;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].ID == id) {
            i = static_cast<int>(k);
            return;
        }
}

KTrucKT trucMoi(int id, double toaDo, bool chinh) {
    KTrucKT t;
    t.ID = id;
    t.ToaDo = toaDo;
    t.HienThi = true;
    t.TrucChinh = chinh;
    t.TraiDuoi = true;
    t.Mau = 8;
    return t;
}

} // namespace

void ThemLuoiTheoNut(Model& model, int PoiID, bool TrucChinh, double HSmm, ViTriLuoi* viTri) {
    if (!(HSmm > 0)) return;
    const double tol = 1 / HSmm;
    int idZ = idLonNhat(model.MangTang), idX = idLonNhat(model.MangTrucX), idY = idLonNhat(model.MangTrucY);
    const bool motNut = PoiID >= 0;
    int nhoX = -1, nhoY = -1, nhoZ = -1;
    if (motNut && viTri) {
        nhoX = idTai(model.MangTrucX, viTri->CposX);
        nhoY = idTai(model.MangTrucY, viTri->CposY);
        nhoZ = idTai(model.MangTang, viTri->CposZ);
    }
    auto them = [&](const T3DPoint& p) {
        if (!daCo(model.MangTang, p.z, tol)) {
            KTang t;
            t.ID = ++idZ;
            t.ToaDo = p.z;
            t.HienThi = true;
            t.TrucChinh = TrucChinh;
            model.MangTang.push_back(t);
        }
        if (!daCo(model.MangTrucX, p.x, tol)) model.MangTrucX.push_back(trucMoi(++idX, p.x, TrucChinh));
        if (!daCo(model.MangTrucY, p.y, tol)) model.MangTrucY.push_back(trucMoi(++idY, p.y, TrucChinh));
    };
    if (motNut) {
        if (PoiID >= static_cast<int>(model.MangNut.size())) return;
        them(model.MangNut[static_cast<std::size_t>(PoiID)]);
    } else {
        for (const T3DPoint& p : model.MangNut) them(p);
    }
    sapXepTheoToaDo(model.MangTang);
    sapXepTheoToaDo(model.MangTrucX);
    sapXepTheoToaDo(model.MangTrucY);
    if (motNut && viTri) {
        theoID(model.MangTrucX, nhoX, viTri->CposX);
        theoID(model.MangTrucY, nhoY, viTri->CposY);
        theoID(model.MangTang, nhoZ, viTri->CposZ);
    }
}

void DatTenTang(std::vector<KTang>& Tang) {
    for (std::size_t i = 0; i < Tang.size(); ++i) Tang[i].TenTang = i == 0 ? "Base" : "Tầng " + std::to_string(i);
}

} // namespace kp
