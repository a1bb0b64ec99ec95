#include "shared/model/HeLuoi.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace kp {

namespace {

// The exchange sort: each place takes the smallest of what follows. Entries of distinct coordinates have one
// sorted order, which std::sort gives in n log n; only entries sharing a coordinate (which the exchange
// places in an order of its own) go through the exchange itself.
template <class T> void sapXepTheoToaDo(std::vector<T>& a) {
    std::vector<double> toaDo;
    toaDo.reserve(a.size());
    bool khacNhau = true;
    for (const T& e : a) {
        khacNhau = khacNhau && !std::isnan(e.ToaDo); // a NaN has no place in an order: the exchange decides
        toaDo.push_back(e.ToaDo);
    }
    if (khacNhau) {
        std::sort(toaDo.begin(), toaDo.end());
        khacNhau = std::adjacent_find(toaDo.begin(), toaDo.end()) == toaDo.end();
    }
    if (khacNhau) {
        std::sort(a.begin(), a.end(), [](const T& x, const T& y) { return x.ToaDo < y.ToaDo; });
        return;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = i + 1; j < a.size(); ++j)
            if (a[i].ToaDo > a[j].ToaDo) std::swap(a[i], a[j]);
}

// The coordinates of a grid array, sorted, to tell in log n whether an entry lies within tol of c.
class ToaDoDaCo {
public:
    template <class T> explicit ToaDoDaCo(const std::vector<T>& a) {
        for (const T& e : a) them(e.ToaDo);
    }
    // True when an entry lies strictly within tol of c (the candidates within twice tol are tested one by
    // one, so rounding at the window's edge changes nothing).
    bool daCo(double c, double tol) const {
        for (auto it = m_toaDo.lower_bound(c - 2 * tol); it != m_toaDo.end() && *it <= c + 2 * tol; ++it)
            if (std::fabs(*it - c) < tol) return true;
        return false;
    }
    // A coordinate that is not a number is within tol of nothing: it is not kept.
    void them(double c) {
        if (!std::isnan(c)) m_toaDo.insert(c);
    }

private:
    std::multiset<double> m_toaDo;
};

template <class T> int idLonNhat(const std::vector<T>& a) {
    int id = 0;
    for (const T& e : a) id = std::max(id, e.ID);
    return id;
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
    ToaDoDaCo tangDaCo(model.MangTang), xDaCo(model.MangTrucX), yDaCo(model.MangTrucY);
    auto them = [&](const T3DPoint& p) {
        if (!tangDaCo.daCo(p.z, tol)) {
            KTang t;
            t.ID = ++idZ;
            t.ToaDo = p.z;
            t.HienThi = true;
            t.TrucChinh = TrucChinh;
            model.MangTang.push_back(t);
            tangDaCo.them(p.z);
        }
        if (!xDaCo.daCo(p.x, tol)) {
            model.MangTrucX.push_back(trucMoi(++idX, p.x, TrucChinh));
            xDaCo.them(p.x);
        }
        if (!yDaCo.daCo(p.y, tol)) {
            model.MangTrucY.push_back(trucMoi(++idY, p.y, TrucChinh));
            yDaCo.them(p.y);
        }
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
