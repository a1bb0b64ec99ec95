/*
 * Marks which grid axes are main axes and gives the axes their names. NapToaDoluoi sets the marks
 * first and renumbers afterwards, because DanhLaiTenTruc names only axes marked main and clears
 * the names of the rest. DatTenTrucPhuMoi works separately, deriving names for unnamed axes from
 * named main ones.
 */
#include "shared/model/AxisLabels.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace kp {

// Only the first character of batDau counts. From "1" with N = 4, k = 0 to 3 gives 1, 2, 3, 4
// ascending and 4, 3, 2, 1 descending. Without a digit the names are letters from A: k = 24 gives
// Y, 25 gives A1, 50 gives A2.
std::string TenTrucTheoQuyTac(std::string_view batDau, bool tangDan, int k, int N) {
    const char c = batDau.empty() ? '\0' : batDau.front();
    if (c >= '0' && c <= '9') {
        const int s = c - '0';
        return std::to_string(tangDan ? s + k : s + N - 1 - k);
    }
    // 25 letters, A to Y.
    const std::string letter(1, static_cast<char>('A' + k % 25));
    return k < 25 ? letter : letter + std::to_string(k / 25);
}

void DanhLaiTenTruc(std::vector<KTrucKT>& truc, std::string_view batDau, bool tangDan) {
    const int N = static_cast<int>(truc.size());
    int k = 0;
    for (KTrucKT& t : truc) {
        t.TenKT = t.TrucChinh ? TenTrucTheoQuyTac(batDau, tangDan, k++, N) : std::string();
    }
}

void DatTenTrucPhuMoi(std::vector<KTrucKT>& truc, int idTruoc) {
    std::unordered_set<std::string> dung;
    for (const KTrucKT& t : truc)
        if (!t.TenKT.empty()) dung.insert(t.TenKT);
    // Names are borrowed from main axes only, so a secondary axis just named 2' is not the base
    // for the next one.
    const auto coTen = [&](std::size_t i) { return truc[i].TrucChinh && !truc[i].TenKT.empty(); };
    for (std::size_t i = 0; i < truc.size(); ++i) {
        KTrucKT& t = truc[i];
        if (t.ID <= idTruoc || !t.TenKT.empty()) continue;
        std::string goc;
        // Searches backwards for the nearest named main axis; the loop after it looks ahead only
        // if none was found.
        for (std::size_t j = i; j-- > 0 && goc.empty();)
            if (coTen(j)) goc = truc[j].TenKT;
        for (std::size_t j = i + 1; j < truc.size() && goc.empty(); ++j)
            if (coTen(j)) goc = truc[j].TenKT;
        if (goc.empty()) continue;
        // Primes are added until the name is unused: two new axes after axis 2 become 2' and 2''.
        std::string ten = goc + "'";
        while (dung.count(ten)) ten += "'";
        t.TenKT = ten;
        dung.insert(ten);
    }
}

int IDTrucLonNhat(const std::vector<KTrucKT>& truc) {
    int id = 0;
    for (const KTrucKT& t : truc) id = std::max(id, t.ID);
    return id;
}

namespace {

// Marks as shown main axes the axes that a column start node stands on, within `tol` of the coordinate.
void trucQuaCot(std::vector<KTrucKT>& truc, const std::vector<double>& toaDoCot, double tol) {
    for (KTrucKT& t : truc) {
        // Only the main mark is reset; HienThi is never cleared, so an axis without a column keeps
        // its visibility.
        t.TrucChinh = false;
        for (double v : toaDoCot) {
            if (std::fabs(v - t.ToaDo) <= tol) {
                t.TrucChinh = true;
                t.HienThi = true;
                break;
            }
        }
    }
}

} // namespace

void NapToaDoluoi(std::vector<KTrucKT>& trucX, std::vector<KTrucKT>& trucY, const Model& model, int cheDo,
                  bool danhLaiTen, double HSmm, const CaiDatTenTruc& caiDat) {
    // Any mode other than 1 or 2 leaves the existing marks as they are.
    if (cheDo == 1) {
        for (auto* list : {&trucX, &trucY}) {
            for (KTrucKT& t : *list) {
                t.TrucChinh = true;
                t.HienThi = true;
            }
        }
    } else if (cheDo == 2) {
        std::unordered_map<int, const T3DPoint*> nut;
        nut.reserve(model.MangNut.size());
        for (const T3DPoint& n : model.MangNut) nut.emplace(n.Ten, &n);
        std::vector<double> xs, ys;
        for (const TGraphLine& m : model.MangThanh) {
            if (m.Parallel != 3) continue;
            auto it = nut.find(m.StartPoint);
            if (it == nut.end()) continue;
            xs.push_back(it->second->x);
            ys.push_back(it->second->y);
        }
        // The tolerance shrinks as HSmm grows, for example 0.001 at 1000; the fallback avoids
        // dividing by zero.
        const double tol = HSmm > 0 ? 1.0 / HSmm : 0.001;
        trucQuaCot(trucX, xs, tol);
        trucQuaCot(trucY, ys, tol);
    }
    if (danhLaiTen) {
        DanhLaiTenTruc(trucX, caiDat.TenTrucXBatDau, caiDat.TrucXTangDan);
        DanhLaiTenTruc(trucY, caiDat.TenTrucYBatDau, caiDat.TrucYTangDan);
    }
}

} // namespace kp
