// Storey insertion and deletion.

#include "app/input/edit/ThemXoaTang.h"

#include "app/input/edit/ModelEditSupport.h"
#include "shared/geometry/Tolerance.h"
#include "shared/model/GopTaiThanh.h"
#include "shared/model/NameIndex.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/InputLimits.h"
#include "shared/util/NumberLimits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace kp::input {

namespace {

// Inserts and deletes storeys together with their nodes, members and slab panels, and words the
// messages that tell the user what such a change did. The edits follow one pattern: check, collect
// what is affected while the old levels still hold, then move, copy or remove. Nodes are tied to a
// storey by level within a tolerance, and to members and panels by name, so references are
// rewritten through plan-position grids and name maps. An empty string from an editing step means
// success. The describing functions compare a model from before with one from after and change
// neither.
bool rong(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || c == '\t'; });
}

// Position of every node name (the first node of a name wins), for lookups without a scan.
std::unordered_map<int, int> viTriNut(const Model& model) {
    std::unordered_map<int, int> m;
    m.reserve(model.MangNut.size() * 2);
    // Walking backwards lets the earliest node of a name overwrite later ones. The map holds
    // positions, so it stays right only while nodes are appended; each appended node has to be
    // entered by hand, and a removal makes the map stale.
    for (int i = static_cast<int>(model.MangNut.size()); i-- > 0;) m[model.MangNut[i].Ten] = i;
    return m;
}

// Three decimals, so 7.20049 becomes 7.2.
double lamTron3(double v) { return std::round(v * 1000.0) / 1000.0; }

} // namespace

// The distance within which ThemTang counts a node as on a level, in project units. A non-positive
// HSmm is treated as a project in millimetres.
double KhoangCachCaoDoTang(double HSmm) {
    return geometry::inProjectUnit(geometry::storeyLevelTolerance, HSmm > 0 ? HSmm : 1.0);
}

// Has to pass before KiemTraGioiHanThemTang, which indexes the storey list with LayTheo and does
// not test it. In a model with no storeys both positions are out of range, so the insertion is
// refused.
std::string KiemTraThemTang(const Model& model, const ThamSoThemTang& ts) {
    const int N = static_cast<int>(model.MangTang.size());
    if (rong(ts.TenTang)) return ThongBaoChuaDatTenTang;
    // Written as a negation so that a height that is not a number is refused as well.
    if (!(ts.ChieuCao > 0)) return ThongBaoChieuCaoTang;
    if (ts.SoLuong < 1) return ThongBaoSoLuongTang;
    if (ts.ViTri < 0 || ts.ViTri >= N || ts.LayTheo < 0 || ts.LayTheo >= N) return ThongBaoChonTang;
    return {};
}

std::string KiemTraGioiHanThemTang(const Model& model, const ThamSoThemTang& ts, double HSmm) {
    const int N = static_cast<int>(model.MangTang.size());
    // Clamped so that a model already past MaxStoreys has no room left, not a negative amount.
    const int conLai = std::max(MaxStoreys - N, 0);
    if (ts.SoLuong > conLai)
        return ThongBaoSoLuongTangToiDa + std::string(" phải từ 1 đến ") + std::to_string(conLai) + " (công trình có " +
               std::to_string(N) + " tầng, nhiều nhất " + std::to_string(MaxStoreys) + " tầng)";
    // Every level above the insertion rises by the inserted height: the top level is the highest of them.
    const double mmMoiDonVi = HSmm > 0 ? HSmm : 1000.0;
    // The limit converted from metres to project units: with HSmm = 10 each metre counts as 100
    // units, with HSmm = 1000 as 1.
    const double lonNhat = MaxDistanceMetres * 1000.0 / mmMoiDonVi;
    const std::string dv = mmMoiDonVi == 1000 ? "m" : mmMoiDonVi == 10 ? "cm" : "mm";
    // A storey lower than the 10 mm within which a node counts as on a level would put its copies on the
    // level they were copied from.
    if (ts.ChieuCao < KhoangCachCaoDoTang(HSmm))
        return std::string(ThongBaoChieuCaoTangKhoang) + " " + boundText(KhoangCachCaoDoTang(HSmm)) + " đến " +
               boundText(lonNhat) + " " + dv;
    double dinh = 0;
    for (const KTang& t : model.MangTang) dinh = std::max(dinh, t.ToaDo);
    // Nodes count too, since one may stand above the top storey.
    for (const T3DPoint& p : model.MangNut) dinh = std::max(dinh, p.z);
    // With the highest point at 12 and two storeys of 3.5, the new top is 12 + 2 * 3.5 = 19.
    const double dinhMoi = dinh + ts.SoLuong * ts.ChieuCao;
    if (!(dinhMoi <= lonNhat)) {
        return std::string(ThongBaoCaoDoDinh) + " sau khi thêm tầng (" + SoSangChuoi(3, dinhMoi) + " " + dv +
               ") phải nhỏ hơn hoặc bằng " + boundText(lonNhat) + " " + dv +
               "\rHãy giảm chiều cao hoặc số lượng tầng thêm";
    }
    // The nodes of the source level are copied once per inserted storey.
    const double t = KhoangCachCaoDoTang(HSmm);
    // Counted in 64 bits, so that a large storey count times a large level cannot overflow before
    // it is compared with MaxNodes.
    long long nguon = 0;
    for (const T3DPoint& p : model.MangNut)
        if (std::fabs(p.z - model.MangTang[ts.LayTheo].ToaDo) < t) ++nguon;
    // For example 500 nodes, 40 of them on the source level, and 3 storeys give 500 + 40 * 3 =
    // 620.
    const long long sau = static_cast<long long>(model.MangNut.size()) + nguon * ts.SoLuong;
    if (sau > MaxNodes)
        return "Sơ đồ có quá nhiều nút (nhiều hơn " + std::to_string(MaxNodes) +
               "), vui lòng giảm số lượng tầng thêm";
    return {};
}

// Both checks run before the first write, so a refused call leaves the model and khongSaoChep as
// they were. The work then goes in a fixed order: collect by old level, raise what is above, copy
// nodes, copy beams, re-hang the columns above, copy columns, renumber storeys, copy panels, and
// last drop the node copies nothing uses.
std::string ThemTang(Model& model, const ThamSoThemTang& ts, double HSmm, std::vector<int>* khongSaoChep) {
    if (std::string loi = KiemTraThemTang(model, ts); !loi.empty()) return loi;
    if (std::string loi = KiemTraGioiHanThemTang(model, ts, HSmm); !loi.empty()) return loi;
    const int N = static_cast<int>(model.MangTang.size());
    const int P = ts.ViTri, S = ts.LayTheo, n = ts.SoLuong;
    const double h = ts.ChieuCao;
    const double zP = model.MangTang[P].ToaDo, zS = model.MangTang[S].ToaDo;
    const double t = KhoangCachCaoDoTang(HSmm), t1 = motMm(HSmm);
    const double nh = n * h;
    // Level of the k-th inserted storey, with k = 0 the position level itself. With zP = 7.2, h =
    // 3 and n = 2 the new levels are 10.2 and 13.2, and a storey that was at 10.8 rises by nh = 6
    // to 16.8.
    auto cao = [&](int k) { return zP + k * h; };

    // Collected before anything moves.
    std::vector<int> nutNguon, nutViTri;
    // Positions serve for copying the nodes, names for recognising the members that refer to them.
    std::unordered_set<int> tenNguon;
    for (int i = 0; i < static_cast<int>(model.MangNut.size()); ++i) {
        const T3DPoint& p = model.MangNut[i];
        if (std::fabs(p.z - zS) < t) {
            nutNguon.push_back(i);
            tenNguon.insert(p.Ten);
        }
        // A node can enter both lists, as it does when a storey is copied directly above itself.
        if (std::fabs(p.z - zP) < t) nutViTri.push_back(i);
    }
    std::vector<int> damNguon, cotNguon;
    for (int i = 0; i < static_cast<int>(model.MangThanh.size()); ++i) {
        const TGraphLine& m = model.MangThanh[i];
        // A member that is not a column belongs to the source storey when both ends lie on it. A
        // column belongs to it when its StopPoint does, so what gets copied is the column under
        // the source level, not the one standing on it.
        if (m.Parallel != 3 && tenNguon.count(m.StartPoint) && tenNguon.count(m.StopPoint)) damNguon.push_back(i);
        if (m.Parallel == 3 && tenNguon.count(m.StopPoint)) cotNguon.push_back(i);
    }
    std::vector<int> tamNguon;
    for (int i = 0; i < static_cast<int>(model.MangTam.size()); ++i)
        if (std::fabs(model.MangTam[i].TamShell.z - zS) < t) tamNguon.push_back(i);
    std::unordered_set<int> tenViTri;
    for (int i : nutViTri) tenViTri.insert(model.MangNut[i].Ten);

    // Everything above the position level rises.
    for (T3DPoint& p : model.MangNut)
        if (p.z > zP + t) p.z += nh;

    // Copies of the source nodes, node after node, k within node.
    model.MangNut.reserve(model.MangNut.size() + nutNguon.size() * n + 64);
    // Index of the first copy. The copies of source node i fill the n places from R + i * n, in
    // order of level; the clean-up at the end relies on this layout, so nothing may be inserted
    // among them.
    const int R = static_cast<int>(model.MangNut.size());
    // Level k (0 the position level, 1..n the inserted ones) with its nodes, matched in plan within 10 mm.
    std::vector<NodeGrid> luoi;
    luoi.reserve(n + 1);
    for (int k = 0; k <= n; ++k) luoi.emplace_back(model, t, true);
    for (int i : nutViTri) luoi[0].add(i);
    for (int i : nutNguon) {
        for (int k = 1; k <= n; ++k) {
            // The whole node is copied, loads included; only its name and level change. The level
            // is set outright, so it does not matter whether the source itself has just risen.
            T3DPoint c = model.MangNut[i];
            c.Ten = ++model.TenNutLonNhat;
            c.z = cao(k);
            model.MangNut.push_back(std::move(c));
            luoi[k].add(static_cast<int>(model.MangNut.size()) - 1);
        }
    }
    // Built after the copies so that they can be found by name as well.
    auto viTri = viTriNut(model);
    // The node of level k at the plan position of node `ten`; a new node there when none matches.
    auto nutTai = [&](int k, int ten) -> int {
        const auto it = viTri.find(ten);
        if (it == viTri.end()) return ten; // a member naming a missing node keeps it
        const T3DPoint& p = model.MangNut[it->second];
        // Taken by value because TaoNutMoi adds to MangNut, which may reallocate and leave p
        // dangling.
        const double x = p.x, y = p.y;
        int j = luoi[k].find(x, y, 0);
        // A new node is entered in both the level's grid and the name map. Without that, the next
        // member at the same plan position would create a second node there.
        if (j < 0) {
            j = TaoNutMoi(model, x, y, cao(k));
            luoi[k].add(j);
            viTri[model.MangNut[j].Ten] = j;
        }
        return model.MangNut[j].Ten;
    };

    const int M0 = static_cast<int>(model.MangThanh.size());
    model.MangThanh.reserve(M0 + (damNguon.size() + cotNguon.size()) * n);
    for (int b : damNguon) {
        for (int k = 1; k <= n; ++k) {
            TGraphLine c = model.MangThanh[b];
            c.Ten = ++model.DemThanh;
            c.StartPoint = nutTai(k, c.StartPoint);
            c.StopPoint = nutTai(k, c.StopPoint);
            model.MangThanh.push_back(std::move(c));
        }
    }
    // Columns that stood on the position level stand on the top of the inserted storeys.
    if (P < N - 1) {
        // Only the members that existed before the copying, up to M0, are visited; the copies
        // already have their ends on the right levels.
        for (int i = 0; i < M0; ++i) {
            TGraphLine& m = model.MangThanh[i];
            if (m.Parallel != 3 || !tenViTri.count(m.StartPoint)) continue;
            const auto it = viTri.find(m.StartPoint);
            if (it == viTri.end()) continue;
            const T3DPoint& p = model.MangNut[it->second];
            const int j = luoi[n].find(p.x, p.y, 0);
            // A column from 7.2 to 10.8 whose top has risen by 6 now starts at the node on 13.2
            // and keeps its length of 3.6. Where level n has no node at that plan position, the
            // column keeps its foot and becomes longer by nh.
            if (j >= 0) m.StartPoint = model.MangNut[j].Ten;
        }
    }
    // Copy k spans from level k - 1 to level k, so the first one stands on the position level. The
    // source column may just have been re-hung, as when the storey right above P is copied, but
    // nutTai uses only the plan position of its foot, which is the same within the grid's
    // tolerance.
    for (int c0 : cotNguon) {
        for (int k = 1; k <= n; ++k) {
            TGraphLine c = model.MangThanh[c0];
            c.Ten = ++model.DemThanh;
            c.StartPoint = nutTai(k - 1, c.StartPoint);
            c.StopPoint = nutTai(k, c.StopPoint);
            model.MangThanh.push_back(std::move(c));
        }
    }

    // Storeys: those above P move up with new IDs, from the top down; the inserted ones get fresh IDs too.
    int maxID = 0;
    for (const KTang& s : model.MangTang) maxID = std::max(maxID, s.ID);
    // The list is split into copies and rebuilt, as the new rows go in the middle.
    std::vector<KTang> tang(model.MangTang.begin(), model.MangTang.begin() + P + 1);
    std::vector<KTang> tren(model.MangTang.begin() + P + 1, model.MangTang.end());
    // With IDs 1 to 4 and two storeys above P, the top one becomes 5 and the one below it 6; two
    // inserted storeys then take 7 and 8. No ID of the old list is given out again.
    for (int i = static_cast<int>(tren.size()); i-- > 0;) {
        tren[i].ToaDo += nh;
        tren[i].ID = ++maxID;
    }
    // Refers into the old storey list, so it must not be used once that list is replaced below.
    const KTang& tangP = model.MangTang[P];
    for (int k = 1; k <= n; ++k) {
        KTang s;
        s.ID = ++maxID;
        // A single storey takes the name as typed; three storeys named "A" become "A-1", "A-2" and
        // "A-3".
        s.TenTang = n == 1 ? ts.TenTang : ts.TenTang + "-" + std::to_string(k);
        s.ToaDo = cao(k);
        s.ChieuCao = h;
        s.HienThi = tangP.HienThi;
        s.MBKCMau = tangP.MBKCMau;
        s.TrucChinh = true;
        tang.push_back(std::move(s));
    }
    tang.insert(tang.end(), tren.begin(), tren.end());
    model.MangTang = std::move(tang);

    // Slab panels: centres above P rise; the source panels are copied onto the nodes of each new level.
    for (TShell& s : model.MangTam)
        if (s.TamShell.z > zP + t) s.TamShell.z += nh;
    if (!tamNguon.empty()) {
        // Panel corners are matched with the finer tolerance t1, in grids of their own. Grid 0
        // stays empty and is there so that k can be used directly as the index.
        std::vector<NodeGrid> luoi1;
        luoi1.reserve(n + 1);
        for (int k = 0; k <= n; ++k) luoi1.emplace_back(model, t1, true);
        // Starting at R takes in the node copies and the nodes created for members, but none of
        // the original nodes.
        for (int i = R; i < static_cast<int>(model.MangNut.size()); ++i) {
            const double z = model.MangNut[i].z;
            for (int k = 1; k <= n; ++k)
                if (std::fabs(z - cao(k)) < t1) luoi1[k].add(i);
        }
        for (int s0 : tamNguon) {
            for (int k = 1; k <= n; ++k) {
                TShell c = model.MangTam[s0];
                c.Ten = ++model.DemTam;
                c.TamShell.z = cao(k);
                // Each corner is replaced by the node of the new level at the same plan position,
                // created if there is none. A corner naming a missing node keeps its name.
                for (int& ten : c.DinhSan) {
                    const auto it = viTri.find(ten);
                    if (it == viTri.end()) continue;
                    const T3DPoint& p = model.MangNut[it->second];
                    const double x = p.x, y = p.y;
                    int j = luoi1[k].find(x, y, 0);
                    if (j < 0) {
                        j = TaoNutMoi(model, x, y, cao(k));
                        luoi1[k].add(j);
                        viTri[model.MangNut[j].Ten] = j;
                    }
                    ten = model.MangNut[j].Ten;
                }
                model.MangTam.push_back(std::move(c));
            }
        }
    }

    // A node copy that no copied member or panel reaches carries nothing to the structure (the save's
    // clean-up would drop it with its loads): it is not kept, so that the load added is the load applied.
    std::unordered_set<int> dung;
    // The names are gathered from the whole model once the last copy is made, so a node held only
    // by a panel counts as used.
    for (const TGraphLine& m : model.MangThanh) {
        dung.insert(m.StartPoint);
        dung.insert(m.StopPoint);
    }
    for (const TShell& s : model.MangTam) dung.insert(s.DinhSan.begin(), s.DinhSan.end());
    // Taken only now, since appending nodes could have invalidated them. The range covers just the
    // direct copies of source nodes: the originals lie before it, and the nodes created on demand
    // for a member or panel lie after it.
    const auto dauBan = model.MangNut.begin() + R;
    const auto cuoiBan = dauBan + static_cast<std::ptrdiff_t>(nutNguon.size()) * n;
    // A loaded node whose copies all go is named to the user: the storey copied does not carry its load.
    if (khongSaoChep) {
        khongSaoChep->clear();
        // Has to run before the erase below, because it finds the copies by position: with R = 100
        // and n = 2, the copies of source node 3 are at 106 and 107. A node is reported only when
        // none of its copies is in use.
        for (std::size_t i = 0; i < nutNguon.size(); ++i) {
            const T3DPoint& goc = model.MangNut[static_cast<std::size_t>(nutNguon[i])];
            if (std::all_of(goc.TT.begin(), goc.TT.end(), [](const TTaiNut& t) { return t == TTaiNut{}; })) continue;
            bool conBan = false;
            for (int k = 0; k < n; ++k) conBan |= dung.count(model.MangNut[static_cast<std::size_t>(R) + i * n + k].Ten) > 0;
            if (!conBan) khongSaoChep->push_back(goc.Ten);
        }
    }
    // Removes the unused copies inside the range and keeps the order of the rest. Positions held
    // in viTri and the grids are no longer valid after this.
    model.MangNut.erase(std::remove_if(dauBan, cuoiBan, [&dung](const T3DPoint& p) { return !dung.count(p.Ten); }),
                        cuoiBan);
    return {};
}

std::string KiemTraXoaTang(const Model& model, int D) {
    const int N = static_cast<int>(model.MangTang.size());
    if (D < 0 || D >= N) return ThongBaoChonTang;
    // The lowest storey is refused because XoaTang moves what stands on a deleted level to the one
    // below, and reads row D - 1 for it.
    if (D == 0) return ThongBaoXoaTangThapNhat;
    return {};
}

// Panels go first, then the members and nodes of the level, after columns rising from it have been
// re-hung on the level below. With dongKhe, what stands above is lowered by dh; giuCaoDo may be
// null and is written only when that lowering is given up.
std::string XoaTang(Model& model, int D, double HSmm, bool dongKhe, std::string* giuCaoDo) {
    if (std::string loi = KiemTraXoaTang(model, D); !loi.empty()) return loi;
    const int N = static_cast<int>(model.MangTang.size());
    const double t = motMm(HSmm);
    const double zD = model.MangTang[D].ToaDo, zB = model.MangTang[D - 1].ToaDo;
    const double dh = zD - zB;

    // The index does not advance after a removal, because the last panel has moved into the freed
    // place and still has to be tested.
    for (std::size_t i = 0; i < model.MangTam.size();) {
        if (std::fabs(model.MangTam[i].TamShell.z - zD) < t)
            xoaDoiCuoi(model.MangTam, i);
        else
            ++i;
    }

    std::vector<int> tenXoa;
    std::unordered_set<int> xoa;
    // Grid of the nodes on the level below, used to find a new foot for the members that lose
    // theirs.
    NodeGrid duoi(model, t, true);
    for (int i = 0; i < static_cast<int>(model.MangNut.size()); ++i) {
        const T3DPoint& p = model.MangNut[i];
        if (std::fabs(p.z - zD) < t) {
            tenXoa.push_back(p.Ten);
            xoa.insert(p.Ten);
        } else if (std::fabs(p.z - zB) < t) {
            duoi.add(i);
        }
    }
    // A panel on a node that goes (a corner within the tolerance of the level while its centre lies beyond
    // it, as on a floor a millimetre or two off) would be left on a corner that no longer exists: it goes too.
    for (std::size_t i = 0; i < model.MangTam.size();) {
        const std::vector<int>& dinh = model.MangTam[i].DinhSan;
        if (std::any_of(dinh.begin(), dinh.end(), [&xoa](int ten) { return xoa.count(ten) > 0; }))
            xoaDoiCuoi(model.MangTam, i);
        else
            ++i;
    }
    // Built while the nodes to be removed are still in the model: their plan positions are needed
    // for re-hanging, so the removal has to come later.
    auto viTri = viTriNut(model);

    std::vector<int> damXoa, cotXoa;
    std::unordered_set<int> thanhXoa;
    for (const TGraphLine& m : model.MangThanh) {
        // Beams are recognised by their StartPoint on the level, columns and inclined members by
        // their StopPoint, so the storey's own columns go while those rising from it are left for
        // the next step.
        if ((m.Parallel == 1 || m.Parallel == 2) && xoa.count(m.StartPoint)) {
            damXoa.push_back(m.Ten);
            thanhXoa.insert(m.Ten);
        } else if ((m.Parallel == 3 || m.Parallel == 0) && xoa.count(m.StopPoint)) {
            cotXoa.push_back(m.Ten);
            thanhXoa.insert(m.Ten);
        }
    }
    // Members rising from the deleted level stand on the level below.
    if (D < N - 1) {
        for (TGraphLine& m : model.MangThanh) {
            if (thanhXoa.count(m.Ten) || !xoa.count(m.StartPoint)) continue;
            const auto a = viTri.find(m.StartPoint);
            const auto b = viTri.find(m.StopPoint);
            if (a == viTri.end() || b == viTri.end()) continue;
            const T3DPoint& p = model.MangNut[a->second];
            // Rising means a column, or a member of Parallel 0 whose ends differ in level by more
            // than t. A flat one lies in the deleted floor and is removed further down.
            const bool len = m.Parallel == 3 ||
                             (m.Parallel == 0 && std::fabs(model.MangNut[b->second].z - p.z) > t);
            if (!len) continue;
            const double x = p.x, y = p.y;
            int j = duoi.find(x, y, 0);
            if (j < 0) {
                // No node stands below this foot, so one is made at zB and registered, letting
                // other members at the same spot share it. The coordinates were copied first, as
                // the append may move the node p refers to.
                j = TaoNutMoi(model, x, y, zB);
                duoi.add(j);
                viTri[model.MangNut[j].Ten] = j;
            }
            m.StartPoint = model.MangNut[j].Ten;
        }
    }
    // Whatever still names a removed node would be left with a missing end: it goes too.
    for (const TGraphLine& m : model.MangThanh) {
        if (thanhXoa.count(m.Ten)) continue;
        if (xoa.count(m.StartPoint) || xoa.count(m.StopPoint)) {
            cotXoa.push_back(m.Ten);
            thanhXoa.insert(m.Ten);
        }
    }

    for (int ten : tenXoa) {
        // Searched by name each time, because every removal moves another node into the gap and
        // would spoil stored positions.
        const auto it = std::find_if(model.MangNut.begin(), model.MangNut.end(),
                                     [ten](const T3DPoint& p) { return p.Ten == ten; });
        if (it != model.MangNut.end()) xoaDoiCuoi(model.MangNut, static_cast<std::size_t>(it - model.MangNut.begin()));
    }
    // Members by name, through a position map kept current as the last element moves.
    std::unordered_map<int, std::size_t> viTriThanh;
    // Backwards again, so that the first member of a name is the one found.
    for (std::size_t i = model.MangThanh.size(); i-- > 0;) viTriThanh[model.MangThanh[i].Ten] = i;
    auto xoaThanh = [&](int ten) {
        const auto it = viTriThanh.find(ten);
        if (it == viTriThanh.end()) return;
        const std::size_t j = it->second;
        viTriThanh.erase(it);
        const std::size_t last = model.MangThanh.size() - 1;
        if (j != last) {
            // The name of the last member is read before it moves, and its map entry then follows
            // it to place j. The entry is changed only if it pointed at the last place, since with
            // a repeated name it may belong to an earlier member.
            const int tenCuoi = model.MangThanh[last].Ten;
            xoaDoiCuoi(model.MangThanh, j);
            if (auto m = viTriThanh.find(tenCuoi); m != viTriThanh.end() && m->second == last) m->second = j;
        } else {
            model.MangThanh.pop_back();
        }
    };
    for (int ten : damXoa) xoaThanh(ten);
    for (int ten : cotXoa) xoaThanh(ten);

    // Closing the gap must not bring what stands above onto or below what stands between the two levels
    // (nodes left off every storey, as a storey row inserted without moving nodes leaves them): two floors
    // would lie on one level. Then nothing above is lowered, and the caller is told why.
    if (dongKhe) {
        // The infinities stand for nothing found: with nothing in between or nothing above, the
        // comparison below is false and the gap is closed.
        double caoNhatGiua = -std::numeric_limits<double>::infinity(), thapNhatTren = std::numeric_limits<double>::infinity();
        auto xet = [&](double z) {
            if (z > zB + t && z < zD - t) caoNhatGiua = std::max(caoNhatGiua, z);
            else if (z > zD) thapNhatTren = std::min(thapNhatTren, z);
        };
        for (const T3DPoint& p : model.MangNut) xet(p.z);
        for (const TShell& s : model.MangTam) xet(s.TamShell.z);
        // With levels 3.6 and 7.2, dh is 3.6. A node at 5 in between and the lowest one above at 8
        // would end at 4.4, under the 5, so nothing is lowered; with the lowest above at 10.8 it
        // ends at 7.2 and the gap closes.
        if (thapNhatTren - dh < caoNhatGiua + t) {
            dongKhe = false;
            if (giuCaoDo)
                *giuCaoDo = "Các tầng phía trên " + model.MangTang[D].TenTang +
                            " giữ nguyên cao độ: nếu hạ xuống, các nút ở cao độ " + formatNumber(lamTron3(thapNhatTren)) +
                            " sẽ xuống tới cao độ " + formatNumber(lamTron3(thapNhatTren - dh)) +
                            ", không cao hơn các nút ở cao độ " + formatNumber(lamTron3(caoNhatGiua)) + " nằm giữa " +
                            model.MangTang[D - 1].TenTang + " và " + model.MangTang[D].TenTang + ".";
        }
    }
    if (!dongKhe) {
        // Only the storey row goes; nodes, panels and the other storeys keep their levels.
        model.MangTang.erase(model.MangTang.begin() + D);
        return {};
    }
    // What lies at or under the deleted level keeps its height. Rounding removes the residue of
    // the subtraction: 0.3 - 0.1 gives 0.19999999999999998 and is stored as 0.2.
    for (T3DPoint& p : model.MangNut)
        if (p.z > zD) p.z = lamTron3(p.z - dh);
    for (TShell& s : model.MangTam)
        if (s.TamShell.z > zD) s.TamShell.z = lamTron3(s.TamShell.z - dh);
    // Each row above moves one place down, overwriting row D and keeping its ID and name; the last
    // row is then left twice and dropped.
    for (int i = D + 1; i < N; ++i) {
        KTang s = model.MangTang[i];
        s.ToaDo = lamTron3(s.ToaDo - dh);
        model.MangTang[i - 1] = std::move(s);
    }
    model.MangTang.pop_back();
    return {};
}

namespace {

bool coTai(const std::vector<TTaiNut>& tt) {
    return std::any_of(tt.begin(), tt.end(), [](const TTaiNut& t) { return !(t == TTaiNut{}); });
}
// A member is loaded as soon as one load case has a positive SoTTT.
bool coTai(const TGraphLine& t) {
    return std::any_of(t.TT.begin(), t.TT.end(), [](const TTThanh& c) { return c.SoTTT > 0; });
}
bool coTai(const TShell& s) {
    return std::any_of(s.TT_S.begin(), s.TT_S.end(), [](const TTaiSan& c) { return c.fz != 0; });
}

// "Tầng 3 (cao độ 10.2): 36 nút, 60 thanh, 9 ô sàn; có tải trọng: 24 thanh, 9 ô sàn" from the model
// before and after one storey went.
std::string moTaTangXoa(const KTang& tang, const Model& truoc, const Model& sau) {
    // What went is found by name: present before and absent after. Positions cannot be compared,
    // because removal reorders the lists.
    std::unordered_set<int> conNut, conThanh, conTam;
    for (const T3DPoint& p : sau.MangNut) conNut.insert(p.Ten);
    for (const TGraphLine& t : sau.MangThanh) conThanh.insert(t.Ten);
    for (const TShell& s : sau.MangTam) conTam.insert(s.Ten);
    int nut = 0, nutTai = 0, thanh = 0, thanhTai = 0, tam = 0, tamTai = 0;
    for (const T3DPoint& p : truoc.MangNut)
        if (!conNut.count(p.Ten)) {
            ++nut;
            nutTai += coTai(p.TT);
        }
    for (const TGraphLine& t : truoc.MangThanh)
        if (!conThanh.count(t.Ten)) {
            ++thanh;
            thanhTai += coTai(t);
        }
    for (const TShell& s : truoc.MangTam)
        if (!conTam.count(s.Ten)) {
            ++tam;
            tamTai += coTai(s) && s.kieusan == 1;
        }
    std::string t = (tang.TenTang.empty() ? std::string("(Tầng tọa độ)") : tang.TenTang) + " (cao độ " +
                    formatNumber(lamTron3(tang.ToaDo)) + "): " + std::to_string(nut) + " nút, " +
                    std::to_string(thanh) + " thanh, " + std::to_string(tam) + " ô sàn";
    std::string tai;
    // Kinds with a zero count are left out, so 24 loaded members, 9 panels and no nodes read "24
    // thanh, 9 ô sàn".
    for (const auto& [so, ten] : {std::pair{thanhTai, "thanh"}, std::pair{tamTai, "ô sàn"}, std::pair{nutTai, "nút"}})
        if (so > 0) tai += (tai.empty() ? "" : ", ") + std::to_string(so) + " " + ten;
    if (!tai.empty()) t += "; có tải trọng: " + tai;
    return t;
}

} // namespace

// The list holds the storeys to keep, recognised by ID. The deletions are made on a copy that
// replaces the model only when all of them succeed, so an error leaves the model untouched and
// moTa empty. If there is nothing to delete, both the result and moTa are empty.
std::string XoaTangDaBoKhoiLuoi(Model& model, const std::vector<KTang>& list, bool dongKhe, double HSmm,
                                std::string& moTa) {
    moTa.clear();
    std::unordered_set<int> con;
    for (const KTang& t : list) con.insert(t.ID);
    const double t1 = motMm(HSmm);
    // Positions of the storeys to delete, the highest first, so that each position stays right.
    std::vector<int> xoa;
    for (int D = static_cast<int>(model.MangTang.size()); D-- > 0;) {
        if (con.count(model.MangTang[D].ID)) continue;
        const double z = model.MangTang[D].ToaDo;
        const bool coNut = std::any_of(model.MangNut.begin(), model.MangNut.end(),
                                       [&](const T3DPoint& p) { return std::fabs(p.z - z) < t1; });
        const bool coTam = std::any_of(model.MangTam.begin(), model.MangTam.end(),
                                       [&](const TShell& s) { return std::fabs(s.TamShell.z - z) < t1; });
        // Storeys without a node or panel on their level are passed over here; nothing of them has
        // to be removed from the structure.
        if (coNut || coTam) xoa.push_back(D);
    }
    if (xoa.empty()) return {};
    Model sau = model;
    std::vector<std::string> cacTang;
    for (int D : xoa) {
        // Copied because XoaTang removes this row, and its name and level are needed for the
        // description afterwards.
        const KTang tang = sau.MangTang[D];
        const Model truoc = sau;
        // Position 0 comes last in the order and is refused by XoaTang; the deletions already made
        // in the copy are then thrown away with it.
        if (std::string loi = XoaTang(sau, D, HSmm, dongKhe); !loi.empty()) {
            moTa.clear();
            return loi + "\rTầng " + tang.TenTang + " có nút hoặc ô sàn trên cao độ của nó nên không xóa được hàng của nó.";
        }
        cacTang.push_back(moTaTangXoa(tang, truoc, sau));
    }
    // The highest was deleted first: named from the lowest up.
    std::string t = "Các tầng sau bị xóa khỏi lưới tầng cùng các nút, thanh, ô sàn và tải trọng trên đó, như lệnh "
                    "\"Xóa tầng\":";
    for (auto it = cacTang.rbegin(); it != cacTang.rend(); ++it) t += "\n" + *it + ".";
    moTa = t + "\n";
    model = std::move(sau);
    return {};
}

// Reports floors left behind by a change of the storey grid: nodes that lay on a storey before and
// now lie on none. A storey moved from 7.2 to 7.5 while its 36 nodes stayed at 7.2 gives a line,
// unless another storey now stands at 7.2. An empty string means there are none.
std::string MoTaSanNgoaiTang(const Model& truoc, const Model& sau, double HSmm) {
    const double t = motMm(HSmm);
    auto trenTang = [&](double z) {
        return std::any_of(sau.MangTang.begin(), sau.MangTang.end(),
                           [&](const KTang& s) { return std::fabs(s.ToaDo - z) < t; });
    };
    const NameIndex nutSau(sau.MangNut);
    std::string r;
    for (const KTang& tang : truoc.MangTang) {
        // Storeys are paired by ID, so a renamed or moved one is still recognised.
        const auto moi = std::find_if(sau.MangTang.begin(), sau.MangTang.end(),
                                      [&](const KTang& s) { return s.ID == tang.ID; });
        if (moi == sau.MangTang.end()) continue; // a storey deleted is named with what went
        std::unordered_set<int> nut;
        int nutTai = 0;
        double z = tang.ToaDo;
        for (const T3DPoint& p : truoc.MangNut) {
            if (!(std::fabs(p.z - tang.ToaDo) < t)) continue;
            const int i = nutSau(p.Ten);
            if (i < 0) continue;
            const T3DPoint& q = sau.MangNut[static_cast<std::size_t>(i)];
            if (trenTang(q.z)) continue;
            nut.insert(q.Ten);
            nutTai += coTai(q.TT);
            // The level of the last such node stands for the floor, both in the text and in the
            // panel count below.
            z = q.z;
        }
        if (nut.empty()) continue;
        int thanh = 0, thanhTai = 0, tam = 0, tamTai = 0;
        for (const TGraphLine& x : sau.MangThanh)
            if (nut.count(x.StartPoint) && nut.count(x.StopPoint)) {
                ++thanh;
                thanhTai += coTai(x);
            }
        for (const TShell& s : sau.MangTam)
            if (std::fabs(s.TamShell.z - z) < t) {
                ++tam;
                tamTai += coTai(s) && s.kieusan == 1;
            }
        r += "\n" + (tang.TenTang.empty() ? std::string("(Tầng tọa độ)") : tang.TenTang) + " (cao độ " +
             formatNumber(lamTron3(z)) + "; tầng chuyển tới cao độ " + formatNumber(lamTron3(moi->ToaDo)) + "): " +
             std::to_string(nut.size()) + " nút, " + std::to_string(thanh) + " thanh, " + std::to_string(tam) +
             " ô sàn";
        std::string tai;
        for (const auto& [so, ten] :
             {std::pair{thanhTai, "thanh"}, std::pair{tamTai, "ô sàn"}, std::pair{nutTai, "nút"}})
            if (so > 0) tai += (tai.empty() ? "" : ", ") + std::to_string(so) + " " + ten;
        if (!tai.empty()) r += "; có tải trọng: " + tai;
        r += ".";
    }
    if (r.empty()) return r;
    return "Các sàn sau sẽ nằm ở cao độ không có tầng nào, vì các nút không dịch chuyển theo lưới; các lệnh về "
           "sau xem mỗi sàn đó như một tầng ở cao độ của nó:" +
           r + "\n";
}

// Words the list of node names that ThemTang returns in khongSaoChep, looking up their loads in
// the model from before. Names not found there are skipped, and an empty string results when none
// is left.
std::string MoTaNutKhongSaoChep(const Model& truoc, const std::vector<int>& ten, const std::string& donViLuc) {
    const NameIndex nut(truoc.MangNut);
    std::string t;
    for (int so : ten) {
        const int i = nut(so);
        if (i < 0) continue;
        const T3DPoint& p = truoc.MangNut[static_cast<std::size_t>(i)];
        std::string tai;
        for (std::size_t c = 0; c < p.TT.size(); ++c) {
            if (p.TT[c] == TTaiNut{}) continue;
            // A load case without an entry in the list is called by its number, counted from 1.
            const std::string th = c < truoc.DsTruongHopTai.size() ? truoc.DsTruongHopTai[c].Tentai : std::to_string(c + 1);
            tai += (tai.empty() ? "" : "; ") + th;
            // Only fz is given with its value; a case loaded in other directions appears by name
            // alone.
            if (p.TT[c].fz != 0) tai += " " + formatNumber(p.TT[c].fz) + (donViLuc.empty() ? "" : " " + donViLuc);
        }
        t += (t.empty() ? "" : ", ") + ("nút " + std::to_string(p.Ten)) + " (" + tai + ")";
    }
    if (t.empty()) return t;
    return "Các nút có tải trọng sau không được sao chép lên tầng thêm vì không có thanh hay ô sàn nào được sao "
           "chép tới chúng: " +
           t + ".\n";
}

// Lists members whose length changed and whose loads therefore read differently. Members are
// matched by name, and each load is worked out with the end nodes of its own model, as the loads
// depend on both.
std::string MoTaTaiThanhDoiChieuDai(const Model& truoc, const Model& sau, double HSmm, const std::string& donViLuc) {
    const double tol = motMm(HSmm);
    const NameIndex nutTruoc(truoc.MangNut), nutSau(sau.MangNut), thanhTruoc(truoc.MangThanh);
    std::vector<std::string> tenTH;
    for (const TTruonghoptai& c : sau.DsTruongHopTai) tenTH.push_back(c.Tentai);
    auto chieuDai = [](const T3DPoint& a, const T3DPoint& b) {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    };
    std::string t;
    for (const TGraphLine& moi : sau.MangThanh) {
        const int i = thanhTruoc(moi.Ten);
        // Members that are new in the later model have nothing to be compared with, and those
        // missing an end node have no length.
        if (i < 0) continue;
        const TGraphLine& cu = truoc.MangThanh[static_cast<std::size_t>(i)];
        const int a0 = nutTruoc(cu.StartPoint), b0 = nutTruoc(cu.StopPoint);
        const int a1 = nutSau(moi.StartPoint), b1 = nutSau(moi.StopPoint);
        if (a0 < 0 || b0 < 0 || a1 < 0 || b1 < 0) continue;
        const T3DPoint& A0 = truoc.MangNut[static_cast<std::size_t>(a0)];
        const T3DPoint& B0 = truoc.MangNut[static_cast<std::size_t>(b0)];
        const T3DPoint& A1 = sau.MangNut[static_cast<std::size_t>(a1)];
        const T3DPoint& B1 = sau.MangNut[static_cast<std::size_t>(b1)];
        // Differences under the tolerance are treated as no change, so rounding of levels does not
        // produce a message. The negated form also skips a length that is not a number.
        if (!(std::fabs(chieuDai(A0, B0) - chieuDai(A1, B1)) >= tol)) continue;
        const std::string tai =
            MoTaTaiTruocSau(LucThanhTheoTruongHop(cu, A0, B0), LucThanhTheoTruongHop(moi, A1, B1), tenTH, donViLuc);
        // A changed length alone is not reported if the load descriptions come out without a
        // difference.
        if (tai.empty()) continue;
        t += (t.empty() ? "Tải trọng thanh thay đổi theo chiều dài mới: " : ", ") +
             ("thanh " + nhanThanh(moi)) + " (" + tai + ")";
    }
    return t.empty() ? t : t + ".\n";
}

} // namespace kp::input
