#include "shared/naming/DanhTenTuDong.h"

#include "shared/naming/ExchangeSort.h"
#include "shared/geometry/GeometryTests.h"
#include "shared/model/NameIndex.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace kp {

namespace {

// One line of the virtual grid.
struct KLuoiAo {
    std::string TenTruc; // " " + axis name; "X n" / "Y n" for a line without a named axis; empty for levels
    double ToaDo = 0;    // the line's coordinate, project length unit
};

// One member along neither axis waiting for its chain.
struct KDamCon {
    int ID = 0;          // position in MangThanh
    bool DaNhom = false; // already taken into a chain
};

// The lines of one direction: every distinct coordinate, ascending, any two at least `tol` apart. A
// coordinate closer than `tol` to a line already there joins it; the first coordinate met stands for the
// line. There is no cap on the number of lines.
std::vector<KLuoiAo> dungLuoi(const std::vector<T3DPoint>& nodes, double T3DPoint::*coord, double tol) {
    std::set<double> lines;
    for (const T3DPoint& n : nodes) {
        const double c = n.*coord;
        auto it = lines.lower_bound(c - tol);
        bool equal = false;
        // Lines are at least tol apart, so only the lines around c can be within tol of it; one line
        // back is looked at too, in case the bound itself rounds.
        if (it != lines.begin()) {
            equal = std::fabs(*std::prev(it) - c) < tol;
        }
        for (int k = 0; !equal && k < 2 && it != lines.end(); ++k, ++it) {
            equal = std::fabs(*it - c) < tol;
        }
        if (!equal) {
            lines.insert(c);
        }
    }
    std::vector<KLuoiAo> out;
    out.reserve(lines.size());
    for (double c : lines) {
        out.push_back({std::string(), c});
    }
    return out;
}

// Labels the lines of one direction against the axes placed on them: " " + the name of the first axis
// within tol (every axis counts, shown or not); the lines still labelled " " alone, an unnamed axis
// included, are numbered `prefix` + 1, 2, ... in ascending order.
void ganNhan(std::vector<KLuoiAo>& luoi, const std::vector<KTrucKT>& truc, double tol, const char* prefix) {
    // The axes by coordinate (then by their place in the array), so each line looks only at the axes near
    // it: those within twice tol are the candidates, of which the first in array order within tol names it.
    std::vector<std::pair<double, std::size_t>> theoToaDo;
    theoToaDo.reserve(truc.size());
    for (std::size_t k = 0; k < truc.size(); ++k) {
        theoToaDo.emplace_back(truc[k].ToaDo, k);
    }
    std::sort(theoToaDo.begin(), theoToaDo.end());
    for (KLuoiAo& l : luoi) {
        l.TenTruc = " ";
        std::size_t dau = truc.size();
        auto it = std::lower_bound(theoToaDo.begin(), theoToaDo.end(), std::pair{l.ToaDo - 2 * tol, std::size_t{0}});
        for (; it != theoToaDo.end() && it->first <= l.ToaDo + 2 * tol; ++it) {
            if (it->second < dau && std::fabs(it->first - l.ToaDo) < tol) {
                dau = it->second;
            }
        }
        if (dau < truc.size()) {
            l.TenTruc = " " + truc[dau].TenKT;
        }
    }
    int dem = 1;
    for (KLuoiAo& l : luoi) {
        if (l.TenTruc == " ") {
            l.TenTruc = prefix + std::to_string(dem++);
        }
    }
}

// Position of the first line (ascending) within tol of c; -1 when none.
int timDuong(const std::vector<KLuoiAo>& luoi, double c, double tol) {
    auto it = std::lower_bound(luoi.begin(), luoi.end(), c - tol,
                               [](const KLuoiAo& l, double v) { return l.ToaDo < v; });
    std::size_t i = static_cast<std::size_t>(it - luoi.begin());
    i = i > 0 ? i - 1 : 0; // one line back, in case the bound itself rounds
    for (std::size_t k = i; k < luoi.size() && k < i + 4; ++k) {
        if (std::fabs(luoi[k].ToaDo - c) < tol) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

bool laNhanTruc(const std::string& nhan) { return !nhan.empty() && nhan[0] == ' '; }

// The number of a virtual label: the label without its first two characters ("X 3" gives "3").
std::string soCuaNhan(const std::string& nhan) { return nhan.size() > 2 ? nhan.substr(2) : std::string(); }

struct LuoiAo {
    std::vector<KLuoiAo> X, Y, Z;
};

LuoiAo TaoLuoiAo(const Model& model, double tol) {
    LuoiAo l;
    l.X = dungLuoi(model.MangNut, &T3DPoint::x, tol);
    l.Y = dungLuoi(model.MangNut, &T3DPoint::y, tol);
    l.Z = dungLuoi(model.MangNut, &T3DPoint::z, tol);
    // Lines of constant x are the lines along Y, hence their "Y n" numbers, and the reverse.
    ganNhan(l.X, model.MangTrucX, tol, "Y ");
    ganNhan(l.Y, model.MangTrucY, tol, "X ");
    return l;
}

class Namer {
public:
    Namer(Model& model, double HSmm)
        : m_model(model), m_HSmm(HSmm), m_tol(1.0 / (HSmm > 0 ? HSmm : 1.0)), m_nodes(model.MangNut),
          m_luoi(TaoLuoiAo(model, m_tol)) {}

    void run() {
        for (std::size_t i = 0; i < m_model.MangThanh.size(); ++i) {
            DanhTenThanhTheoLuoi(static_cast<int>(i));
        }
        danhSoDamMe();
        danhTenChuoi(m_xienNgang, [](const TGraphLine& t) { return t.xm; });
        danhTenChuoi(m_xienDoc, [](const TGraphLine& t) { return t.zm; });
    }

private:
    const T3DPoint* nut(int ten) const {
        const int i = m_nodes(ten);
        return i < 0 ? nullptr : &m_model.MangNut[static_cast<std::size_t>(i)];
    }

    void DanhTenThanhTheoLuoi(int id) {
        TGraphLine& t = m_model.MangThanh[static_cast<std::size_t>(id)];
        const T3DPoint* S = nut(t.StartPoint);
        if (!S) {
            return;
        }
        switch (t.Parallel) {
        case 1:
        case 2: {
            // The level is looked up in the whole list of levels, so that an extra level (a landing, a
            // brace node) gives the beams above it their own names.
            const int l = t.Parallel == 1 ? timDuong(m_luoi.Y, S->y, m_tol) : timDuong(m_luoi.X, S->x, m_tol);
            const int i = timDuong(m_luoi.Z, S->z, m_tol);
            if (l < 0 || i < 0) {
                return;
            }
            const std::string& L = (t.Parallel == 1 ? m_luoi.Y : m_luoi.X)[static_cast<std::size_t>(l)].TenTruc;
            t.TenDamMe = "DS" + L + "-T" + std::to_string(i);
            break;
        }
        case 3: {
            const int ix = timDuong(m_luoi.X, S->x, m_tol);
            const int iy = timDuong(m_luoi.Y, S->y, m_tol);
            if (ix < 0 || iy < 0) {
                return;
            }
            const std::string& Lx = m_luoi.X[static_cast<std::size_t>(ix)].TenTruc;
            const std::string& Ly = m_luoi.Y[static_cast<std::size_t>(iy)].TenTruc;
            if (laNhanTruc(Lx) && laNhanTruc(Ly)) {
                t.TenCotMe = "C" + Lx + Ly.substr(1);
            } else if (!laNhanTruc(Lx) && !laNhanTruc(Ly)) {
                t.TenCotMe = "CKT " + std::to_string(m_soCotKhongTruc++);
            } else if (laNhanTruc(Lx)) {
                t.TenCotMe = "CKT" + Lx + soCuaNhan(Ly);
            } else {
                t.TenCotMe = "CKT" + Ly + soCuaNhan(Lx);
            }
            // The storey piece is read from the lower end, whichever end the column was drawn from.
            double z = S->z;
            if (const T3DPoint* E = nut(t.StopPoint)) {
                z = std::min(z, E->z);
            }
            int i = -1;
            for (std::size_t k = 0; k < m_luoi.Z.size(); ++k) {
                if (m_luoi.Z[k].ToaDo - z > m_tol) {
                    i = static_cast<int>(k);
                    break;
                }
            }
            t.TenTD = i >= 0 ? t.TenCotMe + "-T" + std::to_string(i) : t.TenCotMe;
            break;
        }
        case 0:
            (std::fabs(S->z - t.zm) < m_tol ? m_xienNgang : m_xienDoc).push_back({id, false});
            break;
        default:
            break;
        }
    }

    // Parent beams along X and Y: the members of one base name, ordered along their line, split into
    // separate beams where a span does not start at the end of the one before.
    void danhSoDamMe() {
        std::vector<std::vector<int>> nhom;
        std::unordered_map<std::string, std::size_t> theoTen;
        for (std::size_t i = 0; i < m_model.MangThanh.size(); ++i) {
            const TGraphLine& t = m_model.MangThanh[i];
            if (t.Parallel != 1 && t.Parallel != 2) {
                continue;
            }
            const auto [it, moi] = theoTen.emplace(t.TenDamMe, nhom.size());
            if (moi) {
                nhom.emplace_back();
            }
            nhom[it->second].push_back(static_cast<int>(i));
        }
        for (std::vector<int>& ids : nhom) {
            auto thanh = [&](int id) -> TGraphLine& { return m_model.MangThanh[static_cast<std::size_t>(id)]; };
            if (ids.size() == 1) {
                thanh(ids[0]).TenTD = thanh(ids[0]).TenDamMe;
                continue;
            }
            const bool theoY = thanh(ids[0]).Parallel == 2;
            sapXepDoiCho(ids, [&](int id) { return theoY ? thanh(id).ym : thanh(id).xm; });
            const std::string goc = thanh(ids[0]).TenDamMe;
            int k = 0;
            int n = 1;
            for (std::size_t p = 0; p < ids.size(); ++p) {
                TGraphLine& t = thanh(ids[p]);
                t.TenDamMe = k > 0 ? goc + "_" + std::to_string(k) : goc;
                t.TenTD = t.TenDamMe + "-" + std::to_string(n);
                ++n;
                if (p + 1 < ids.size() && t.StopPoint != thanh(ids[p + 1]).StartPoint) {
                    ++k;
                    n = 1;
                }
            }
        }
    }

    // "DX k" chains of one list: collinear members meeting end to end, numbered on from the chains named before. Each chain starts at the first
    // member of the ordered list not yet taken and grows forward through the list: from the position of
    // its last member it takes the next member further down the list that is not yet taken, shares a node
    // with that last member and is collinear with it. The members at each node are indexed by their
    // position in the list, so a step looks only at the members of the last member's two nodes (n log n
    // for the whole list, where a scan of every later member for each chain start took n squared).
    template <class Key>
    void danhTenChuoi(std::vector<KDamCon>& ds, Key key) {
        sapXepDoiCho(ds, [&](const KDamCon& d) { return key(m_model.MangThanh[static_cast<std::size_t>(d.ID)]); });
        // Node name -> positions in ds of the members ending there, ascending.
        std::unordered_map<int, std::vector<std::size_t>> taiNut;
        taiNut.reserve(ds.size() * 2);
        for (std::size_t p = 0; p < ds.size(); ++p) {
            const TGraphLine& t = m_model.MangThanh[static_cast<std::size_t>(ds[p].ID)];
            taiNut[t.StartPoint].push_back(p);
            if (t.StopPoint != t.StartPoint) {
                taiNut[t.StopPoint].push_back(p);
            }
        }
        // The first position after `sau` in the list of node `nut` whose member may join the chain of `c`.
        auto tiepTheo = [&](int nut, std::size_t sau, int c) -> std::size_t {
            const auto it = taiNut.find(nut);
            if (it == taiNut.end()) {
                return ds.size();
            }
            const std::vector<std::size_t>& o = it->second;
            for (auto q = std::upper_bound(o.begin(), o.end(), sau); q != o.end(); ++q) {
                if (!ds[*q].DaNhom && Kiemtra2ThanhThangHang(m_model, m_nodes, c, ds[*q].ID, m_HSmm)) {
                    return *q;
                }
            }
            return ds.size();
        };
        int& k = m_soChuoi;
        for (std::size_t p = 0; p < ds.size(); ++p) {
            if (ds[p].DaNhom) {
                continue;
            }
            ++k;
            int n = 1;
            int c = ds[p].ID;
            const std::string ten = "DX " + std::to_string(k);
            datTen(c, ten, n);
            for (std::size_t viTri = p;;) {
                const TGraphLine& tc = m_model.MangThanh[static_cast<std::size_t>(c)];
                const std::size_t q =
                    std::min(tiepTheo(tc.StartPoint, viTri, c), tiepTheo(tc.StopPoint, viTri, c));
                if (q >= ds.size()) {
                    break;
                }
                datTen(ds[q].ID, ten, ++n);
                ds[q].DaNhom = true;
                c = ds[q].ID;
                viTri = q;
            }
        }
    }

    void datTen(int id, const std::string& ten, int n) {
        TGraphLine& t = m_model.MangThanh[static_cast<std::size_t>(id)];
        t.TenDamMe = ten;
        t.TenNhomDam = ten;
        t.TenTD = ten + "-" + std::to_string(n);
    }

    Model& m_model;
    double m_HSmm;
    double m_tol;
    NameIndex m_nodes;
    LuoiAo m_luoi;
    std::vector<KDamCon> m_xienNgang; // DSDamXienNgang: horizontal members along neither axis
    std::vector<KDamCon> m_xienDoc;   // DSDamXienDoc: sloping members
    int m_soCotKhongTruc = 1;         // SoCotKhongTruc
    // The last "DX k" number given: the sloping chains are numbered on from the horizontal ones, so that no
    // two chains share a name.
    int m_soChuoi = 0;
};

class AutomaticNaming final : public Naming {
public:
    void DanhTenTuDong(Model& model, int IDThanh, bool All, double HSmm) override {
        kp::DanhTenTuDong(model, IDThanh, All, HSmm);
    }
};

} // namespace

void DanhTenTuDong(Model& model, int /*IDThanh*/, bool All, double HSmm) {
    if (!All || model.MangNut.empty()) {
        return;
    }
    Namer(model, HSmm).run();
}

Naming& automaticNaming() {
    static AutomaticNaming naming;
    return naming;
}

} // namespace kp
