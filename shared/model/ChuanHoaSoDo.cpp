#include "shared/model/ChuanHoaSoDo.h"
#include "shared/geometry/Tolerance.h"
#include "shared/model/DaoDauThanh.h"
#include "shared/model/GopTaiThanh.h"
#include "shared/util/ThongBao.h"

#include "platform/ui/Notifier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace kp {

namespace {

// Removes element `i` by moving the last element into its place; order of the others is kept except the
// moved one. The caller examines position `i` again.
template <class T>
void removeByLast(std::vector<T>& list, std::size_t i) {
    if (i + 1 != list.size()) {
        list[i] = std::move(list.back());
    }
    list.pop_back();
}

// Two nodes closer than `dungSai` (project length unit) in each coordinate are one (strict).
bool trung(const T3DPoint& a, const T3DPoint& b, double dungSai) {
    return std::fabs(a.x - b.x) < dungSai && std::fabs(a.y - b.y) < dungSai && std::fabs(a.z - b.z) < dungSai;
}

std::string sauKyTu(std::string code) {
    code.resize(6, '0');
    return code;
}

void cong(TTaiNut& a, const TTaiNut& b) {
    a.fx += b.fx;
    a.fy += b.fy;
    a.fz += b.fz;
    a.mx += b.mx;
    a.my += b.my;
    a.mz += b.mz;
}

bool khongCo(const std::vector<TTaiNut>& list) {
    return std::all_of(list.begin(), list.end(), [](const TTaiNut& t) { return t == TTaiNut{}; });
}

// Carries node `bo` into node `giu`; returns true when their imposed displacements differ.
bool gopNut(T3DPoint& giu, const T3DPoint& bo) {
    std::string a = sauKyTu(giu.DKB);
    const std::string b = sauKyTu(bo.DKB);
    for (std::size_t k = 0; k < 6; ++k) {
        if (b[k] == '1') {
            a[k] = '1';
        }
    }
    giu.DKB = a;
    cong(giu.DKDH, bo.DKDH);
    if (giu.TT.size() < bo.TT.size()) {
        giu.TT.resize(bo.TT.size());
    }
    for (std::size_t c = 0; c < bo.TT.size(); ++c) {
        cong(giu.TT[c], bo.TT[c]);
    }
    if (khongCo(bo.CV)) {
        return false;
    }
    if (giu.CV.size() != bo.CV.size()) {
        return true;
    }
    return giu.CV != bo.CV;
}

std::string danhSach(const std::vector<std::string>& parts) {
    std::string s;
    for (const std::string& p : parts) {
        if (!s.empty()) {
            s += ", ";
        }
        s += p;
    }
    return s;
}

// A duplicate member's loads join those of the member it duplicates, turned round with it when it runs
// the other way, so that they act where they did; loads past the 30 a case holds are named.
void giuTaiThanhTrung(TGraphLine& giu, const TGraphLine& bo, ChuanHoaSoDoKetQua& kq) {
    const bool nguoc = giu.StartPoint == bo.StopPoint && giu.StartPoint != bo.StartPoint;
    if (giu.TT.size() < bo.TT.size()) giu.TT.resize(bo.TT.size());
    for (std::size_t c = 0; c < bo.TT.size(); ++c) {
        const int n = std::min<int>(bo.TT[c].SoTTT, TTThanh::SoTaiToiDa);
        for (int h = 1; h <= n; ++h) {
            TTThanh& tt = giu.TT[c];
            const TTaiThanh& r = bo.TT[c].Tai[static_cast<std::size_t>(h)];
            if (tt.SoTTT >= TTThanh::SoTaiToiDa) {
                kq.TaiThanhDaBo.push_back("thanh " + std::to_string(bo.Ten) + " (trường hợp " + std::to_string(c + 1) + ")");
                continue;
            }
            tt.Tai[++tt.SoTTT] = nguoc ? TaiKhiDaoThanh(r) : r;
        }
    }
}

// A member whose ends are one node: its point loads go to that node (global ones as they are; local ones
// have no axes to act along), the others are named as dropped.
void giuTaiThanhSuyBien(const TGraphLine& t, std::vector<T3DPoint>& nut, const std::vector<TTruonghoptai>& th,
                        double HSmm, ChuanHoaSoDoKetQua& kq) {
    if (std::none_of(t.TT.begin(), t.TT.end(), [](const TTThanh& c) { return c.SoTTT > 0; })) return;
    const auto it = std::find_if(nut.begin(), nut.end(), [&](const T3DPoint& p) { return p.Ten == t.StartPoint; });
    if (it == nut.end()) return;
    std::vector<std::string> ten;
    for (const TTruonghoptai& c : th) ten.push_back(c.Tentai);
    const std::vector<std::string> conLai = TaiTapTrungVeNut(t, *it, *it, it->TT, ten, HSmm);
    for (const std::string& x : conLai) kq.TaiThanhDaBo.push_back("thanh " + std::to_string(t.Ten) + ", " + x);
}

// The loads of a node in words, case by case: "TINHTAI: Fz -3; HOATTAI1: Fx 0.5, Mz 1"; empty when none.
std::string moTaTaiNut(const std::vector<TTaiNut>& tt, const std::vector<TTruonghoptai>& th) {
    std::string s;
    for (std::size_t c = 0; c < tt.size(); ++c) {
        const TTaiNut& t = tt[c];
        const std::pair<const char*, double> thanhPhan[] = {{"Fx", t.fx}, {"Fy", t.fy}, {"Fz", t.fz},
                                                            {"Mx", t.mx}, {"My", t.my}, {"Mz", t.mz}};
        std::string ca;
        for (const auto& [ten, v] : thanhPhan) {
            if (v == 0) continue;
            char so[32];
            std::snprintf(so, sizeof so, "%g", v);
            ca += (ca.empty() ? "" : ", ") + std::string(ten) + " " + so;
        }
        if (ca.empty()) continue;
        const std::string tenTH = c < th.size() && !th[c].Tentai.empty() ? th[c].Tentai : "trường hợp " + std::to_string(c + 1);
        s += (s.empty() ? "" : "; ") + tenTH + ": " + ca;
    }
    return s;
}

} // namespace

ChuanHoaSoDoKetQua ChuanHoaSoDo(Model& model, bool XoaNutThua, bool DanhSoLaiThanh, double HSmm) {
    ChuanHoaSoDoKetQua kq;
    // The program's geometric tolerance in the project's length unit (metres when the unit is unknown).
    const double DungSaiTrung = geometry::inProjectUnit(geometry::geometricTolerance, HSmm > 0 ? HSmm : 1000.0);
    std::vector<T3DPoint>& nut = model.MangNut;
    std::vector<TGraphLine>& thanh = model.MangThanh;

    // 1. Coincident nodes. Each node, in order, takes every later node that coincides with it, the lowest
    // position first, each replaced by the last node of the list (which is then looked at in its place).
    // The nodes are found through a grid of cells of the tolerance: a node that coincides with another lies
    // in one of the 27 cells around it. Each cell keeps its nodes' positions in order, so the merges, and
    // therefore the final order, are those of a scan of all pairs, without its cost. The renames of member
    // ends and panel corners are composed and applied once at the end, in the order of the merges.
    {
        using O = std::array<std::uint64_t, 3>;
        struct BamO {
            static std::uint64_t tron(std::uint64_t v) { // splitmix64's finaliser
                v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ULL;
                v = (v ^ (v >> 27)) * 0x94D049BB133111EBULL;
                return v ^ (v >> 31);
            }
            std::size_t operator()(const O& o) const noexcept {
                return static_cast<std::size_t>(tron(tron(tron(o[0]) ^ o[1]) ^ o[2]));
            }
        };
        // The cell of a coordinate. A value too large for a cell number (or not finite) coincides only with
        // itself, as the tolerance is far below the spacing of such numbers: its own bits stand for its cell.
        // Cell numbers are unsigned, so that the neighbours of any of them are found without overflow.
        const auto o1 = [DungSaiTrung](double v) -> std::uint64_t {
            const double c = std::floor(v / DungSaiTrung);
            if (std::fabs(c) < 1e15)
                return static_cast<std::uint64_t>(static_cast<std::int64_t>(c));
            std::uint64_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            return bits ^ 0x8000000000000000ULL;
        };
        const auto oCua = [&](const T3DPoint& n) { return O{o1(n.x), o1(n.y), o1(n.z)}; };
        std::unordered_map<O, std::set<std::size_t>, BamO> luoi;
        luoi.reserve(nut.size());
        for (std::size_t k = 0; k < nut.size(); ++k)
            luoi[oCua(nut[k])].insert(k);

        std::vector<std::pair<int, int>> doiTen; // (removed, kept) per merge, in order
        for (std::size_t i = 0; i < nut.size(); ++i) {
            const O oi = oCua(nut[i]);
            std::set<std::size_t> gop; // positions after i of the nodes that coincide with node i
            constexpr std::array<std::uint64_t, 3> lech{~std::uint64_t{0}, 0, 1}; // -1, 0, +1
            for (const std::uint64_t dx : lech)
                for (const std::uint64_t dy : lech)
                    for (const std::uint64_t dz : lech) {
                        const auto it = luoi.find(O{oi[0] + dx, oi[1] + dy, oi[2] + dz});
                        if (it == luoi.end())
                            continue;
                        for (auto p = it->second.upper_bound(i); p != it->second.end(); ++p)
                            if (trung(nut[i], nut[*p], DungSaiTrung))
                                gop.insert(*p);
                    }
            while (!gop.empty()) {
                const std::size_t j = *gop.begin();
                gop.erase(gop.begin());
                const int giu = nut[i].Ten;
                const int bo = nut[j].Ten;
                doiTen.emplace_back(bo, giu);
                if (gopNut(nut[i], nut[j])) {
                    kq.NutLechChuyenVi.emplace_back(giu, bo);
                }
                kq.NutDaGop.emplace_back(giu, bo);
                const std::size_t cuoi = nut.size() - 1;
                luoi[oCua(nut[j])].erase(j);
                if (j != cuoi) {
                    std::set<std::size_t>& cuaCuoi = luoi[oCua(nut[cuoi])];
                    cuaCuoi.erase(cuoi);
                    cuaCuoi.insert(j);
                    if (gop.erase(cuoi) != 0)
                        gop.insert(j);
                }
                removeByLast(nut, j);
            }
        }

        if (!doiTen.empty()) {
            // The composition of the renames: a name removed by a merge takes, through the later merges, the
            // name it ends as.
            std::unordered_map<int, int> thanhTen;
            for (std::size_t k = doiTen.size(); k-- > 0;) {
                const auto [bo, giu] = doiTen[k];
                const auto sau = thanhTen.find(giu);
                thanhTen[bo] = sau == thanhTen.end() ? giu : sau->second;
            }
            const auto doi = [&](int ten) {
                const auto it = thanhTen.find(ten);
                return it == thanhTen.end() ? ten : it->second;
            };
            for (TGraphLine& t : thanh) {
                t.StartPoint = doi(t.StartPoint);
                t.StopPoint = doi(t.StopPoint);
            }
            for (TShell& tam : model.MangTam) {
                bool doiDinh = false;
                for (int& d : tam.DinhSan) {
                    const int moi = doi(d);
                    doiDinh = doiDinh || thanhTen.count(d) != 0;
                    d = moi;
                }
                if (!doiDinh) {
                    continue;
                }
                // A corner that now repeats its neighbour adds nothing to the boundary.
                auto last = std::unique(tam.DinhSan.begin(), tam.DinhSan.end());
                tam.DinhSan.erase(last, tam.DinhSan.end());
                while (tam.DinhSan.size() > 1 && tam.DinhSan.front() == tam.DinhSan.back()) {
                    tam.DinhSan.pop_back();
                }
            }
        }
    }

    // 2. Nodes that no member uses.
    if (XoaNutThua) {
        std::unordered_set<int> dungDen;
        for (const TGraphLine& t : thanh) {
            dungDen.insert(t.StartPoint);
            dungDen.insert(t.StopPoint);
        }
        for (const TShell& tam : model.MangTam) {
            dungDen.insert(tam.DinhSan.begin(), tam.DinhSan.end());
        }
        std::size_t i = 0;
        while (i < nut.size()) {
            if (dungDen.count(nut[i].Ten) == 0) {
                if (const std::string tai = moTaTaiNut(nut[i].TT, model.DsTruongHopTai); !tai.empty())
                    kq.TaiNutDaBo.push_back("nút " + std::to_string(nut[i].Ten) + " (" + tai + ")");
                removeByLast(nut, i);
                ++kq.SoNutThuaDaXoa;
            } else {
                ++i;
            }
        }
    }

    // 3. Duplicate members: two members joining the same two nodes, in either direction. Each member j, in
    // order, removes every later member that duplicates it, the lowest position first, each replaced by the
    // last member of the list. The positions of each node pair are kept in an ordered set so that the
    // removals, and therefore the final order, are those of a scan of all pairs, without its cost.
    {
        const auto khoa = [](const TGraphLine& t) {
            const auto [a, b] = std::minmax(t.StartPoint, t.StopPoint);
            return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
                   static_cast<std::uint32_t>(b);
        };
        std::unordered_map<std::uint64_t, std::set<std::size_t>> viTriTheoCap;
        for (std::size_t i = 0; i < thanh.size(); ++i) {
            viTriTheoCap[khoa(thanh[i])].insert(i);
        }
        for (std::size_t j = 0; j < thanh.size(); ++j) {
            std::set<std::size_t>& cung = viTriTheoCap[khoa(thanh[j])];
            for (auto it = cung.upper_bound(j); it != cung.end(); it = cung.upper_bound(j)) {
                const std::size_t k = *it;
                const std::size_t cuoi = thanh.size() - 1;
                cung.erase(it);
                if (k != cuoi) {
                    std::set<std::size_t>& cuaCuoi = viTriTheoCap[khoa(thanh[cuoi])];
                    cuaCuoi.erase(cuoi);
                    cuaCuoi.insert(k);
                }
                giuTaiThanhTrung(thanh[j], thanh[k], kq);
                removeByLast(thanh, k);
                ++kq.SoThanhTrungDaXoa;
            }
        }
    }

    // 4. Members whose two ends are one node.
    for (std::size_t i = 0; i < thanh.size();) {
        if (thanh[i].StartPoint == thanh[i].StopPoint) {
            giuTaiThanhSuyBien(thanh[i], nut, model.DsTruongHopTai, HSmm, kq);
            removeByLast(thanh, i);
            ++kq.SoThanhSuyBienDaXoa;
        } else {
            ++i;
        }
    }

    // Node positions by name (the first node of a name, as the linear lookup gives).
    std::unordered_map<int, std::size_t> viTri;
    for (std::size_t i = nut.size(); i-- > 0;) {
        viTri[nut[i].Ten] = i;
    }

    // 5. Members with an end that names no node.
    for (std::size_t i = 0; i < thanh.size();) {
        if (viTri.count(thanh[i].StartPoint) == 0 || viTri.count(thanh[i].StopPoint) == 0) {
            kq.ThanhThieuNutDaXoa.push_back(thanh[i].Ten);
            removeByLast(thanh, i);
        } else {
            ++i;
        }
    }

    // 6. Orientation: upward, else toward +X, else toward +Y; differences under 1 mm count as none. A member
    // turned round keeps its loads, its section and its end data where they are in space.
    for (TGraphLine& t : thanh) {
        const T3DPoint& s = nut[viTri.at(t.StartPoint)];
        const T3DPoint& e = nut[viTri.at(t.StopPoint)];
        bool doi;
        if (std::fabs(s.z - e.z) * HSmm >= 1) {
            doi = e.z < s.z;
        } else if (std::fabs(s.x - e.x) * HSmm >= 1) {
            doi = e.x < s.x;
        } else {
            doi = e.y < s.y;
        }
        if (doi) {
            kq.ThanhDaDao.push_back(t.Ten);
            DaoDauThanh(t, s, e, HSmm);
        }
    }

    // 7. Renaming.
    if (DanhSoLaiThanh) {
        for (std::size_t i = 0; i < thanh.size(); ++i) {
            thanh[i].Ten = static_cast<int>(i) + 1;
        }
    }

    for (const TShell& tam : model.MangTam) {
        for (int d : tam.DinhSan) {
            if (viTri.count(d) == 0) {
                kq.TamThieuDinh.push_back(tam.Ten);
                break;
            }
        }
    }

    std::string canhBao;
    if (!kq.NutLechChuyenVi.empty()) {
        std::vector<std::string> parts;
        for (const auto& [giu, bo] : kq.NutLechChuyenVi) {
            parts.push_back(std::to_string(giu) + " (bỏ nút " + std::to_string(bo) + ")");
        }
        canhBao += "Các nút trùng nhau có chuyển vị cưỡng bức khác nhau, giữ chuyển vị của nút: " + danhSach(parts);
    }
    if (!kq.ThanhThieuNutDaXoa.empty()) {
        std::vector<std::string> parts;
        for (int ten : kq.ThanhThieuNutDaXoa) {
            parts.push_back(std::to_string(ten));
        }
        if (!canhBao.empty()) {
            canhBao += "\r";
        }
        canhBao += "Đã bỏ các thanh có nút không tồn tại: " + danhSach(parts);
    }
    if (!kq.TaiThanhDaBo.empty()) {
        if (!canhBao.empty()) {
            canhBao += "\r";
        }
        canhBao += "Đã bỏ tải trọng của các thanh trùng hoặc có chiều dài bằng 0: " + danhSach(kq.TaiThanhDaBo);
    }
    if (!kq.TaiNutDaBo.empty()) {
        if (!canhBao.empty()) {
            canhBao += "\r";
        }
        canhBao += "Đã bỏ tải trọng của các nút không có thanh nào nối đến: " + danhSach(kq.TaiNutDaBo);
    }
    if (!canhBao.empty()) {
        ui::notifier().warning(kThongBao, canhBao);
    }
    return kq;
}

} // namespace kp
