/*
 * Applies confirmed foundation choices to the project tables. A rename is found by comparing an
 * entry's name with its old one, and the references still holding the old name are rewritten; the
 * assignments copy a name or a set of inputs into selected placements or members. Placing footings
 * walks the selected nodes of the first storey and looks each up in a grid of placements that
 * grows as new ones are appended.
 */
#include "app/foundation/FoundationCommands.h"

#include "shared/naming/DanhTenMong.h"
#include "shared/model/TenGiongNhau.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace kp::foundation {

namespace {

// Every entry of `ds` whose name changed gives it to the references `ref` finds; true when one did.
template <class T, class Refs>
bool doiTen(std::vector<T>& ds, Refs refs) {
    bool doi = false;
    for (const T& e : ds) {
        if (TenGiongNhau(e.Ten, e.TenCu)) continue;
        doi = true;
        // `refs` chooses the field and the records and calls this on each one. After a rename from
        // "D1" to "D2", a placement holding "d1" receives "D2" and one holding "D3" is left alone.
        refs([&](std::string& ref) {
            if (TenGiongNhau(ref, e.TenCu)) ref = e.Ten;
        });
    }
    return doi;
}

// Closes a rename by making the current name the old one. Must run after doiTen, which sees a
// rename only as a difference between the two names.
template <class T>
void tenCuLaTen(std::vector<T>& ds) {
    for (T& e : ds) e.TenCu = e.Ten;
}

// The placements found by plan position: cells of one tolerance, each position looked up in its cell and
// the eight around it, so that the first placement in array order within the tolerance is found without a
// scan per node.
class BangViTri {
public:
    // Holds a reference to `ds`, not a copy: the vector may grow while the table lives, but each
    // appended entry has to be reported through them(). `tol` must be above zero, since o()
    // divides by it.
    BangViTri(const std::vector<TMangMongDon_Coc>& ds, double tol) : m_ds(ds), m_tol(tol) {
        for (std::size_t i = 0; i < ds.size(); ++i) them(i);
    }
    // Entry `i` must already be in the vector. Calls with rising `i` keep each cell's list
    // ascending, which the early break in tim() relies on.
    void them(std::size_t i) { m_o[khoa(o(m_ds[i].ToaDoX), o(m_ds[i].ToaDoY))].push_back(i); }
    // The first placement in array order within the tolerance of (x, y); -1 when none.
    long tim(double x, double y) const {
        const std::int64_t ox = o(x), oy = o(y);
        std::size_t best = std::numeric_limits<std::size_t>::max();
        // Points within the tolerance may fall into neighbouring cells: with a tolerance of 1, x =
        // 5.9 lies in cell 5 and x = 6.8 in cell 6, though they are only 0.9 apart.
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                auto it = m_o.find(khoa(ox + dx, oy + dy));
                if (it == m_o.end()) continue;
                for (std::size_t i : it->second) {
                    if (i >= best) break; // the indices of a cell ascend
                    const TMangMongDon_Coc& m = m_ds[i];
                    // Tests the real coordinates, axis by axis, so entries of a distant cell that
                    // happens to share the hash key are dropped.
                    if (std::fabs(m.ToaDoX - x) <= m_tol && std::fabs(m.ToaDoY - y) <= m_tol) best = i;
                }
            }
        }
        return best == std::numeric_limits<std::size_t>::max() ? -1 : static_cast<long>(best);
    }

private:
    std::int64_t o(double v) const { return static_cast<std::int64_t>(std::floor(v / m_tol)); }
    static std::uint64_t khoa(std::int64_t a, std::int64_t b) {
        return static_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(b);
    }
    const std::vector<TMangMongDon_Coc>& m_ds;
    double m_tol;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_o;
};

} // namespace

bool DoiTenThamChieu(ProjectTables& p, LoaiDanhSach loai) {
    FoundationLists& f = p.foundations;
    auto moiMong = [&f](auto&& doi) {
        for (TMangMongDon_Coc& m : f.DsMangMongDon_Coc) doi(m);
    };
    auto moiDai = [&f](auto&& doi) {
        for (TMongDon_Coc& m : f.DsMongDon_Coc)
            if (!m.KieuMongDon) doi(m);
    };
    switch (loai) {
    case LoaiDanhSach::MongDon:
    case LoaiDanhSach::MongCoc: {
        const bool don = loai == LoaiDanhSach::MongDon;
        bool doi = false;
        for (const TMongDon_Coc& e : f.DsMongDon_Coc) {
            if (e.KieuMongDon != don || TenGiongNhau(e.Ten, e.TenCu)) continue;
            doi = true;
            for (TMangMongDon_Coc& m : f.DsMangMongDon_Coc)
                if (TenGiongNhau(m.KieuMong, e.TenCu)) m.KieuMong = e.Ten;
        }
        return doi;
    }
    case LoaiDanhSach::Coc:
        return doiTen(f.DsCoc, [&](auto&& sua) { moiDai([&](TMongDon_Coc& m) { sua(m.LoaiCoc); }); });
    case LoaiDanhSach::KieuThepDai:
        return doiTen(f.DsKieuThepDai, [&](auto&& sua) { moiDai([&](TMongDon_Coc& m) { sua(m.KieuThepDai); }); });
    case LoaiDanhSach::NenDat: {
        // The references are rewritten before the old names are refreshed. Footing, pile and
        // cap-reinforcement types are not refreshed here; their lists do that when they are next
        // opened.
        const bool doi = doiTen(f.DsNenDat, [&](auto&& sua) { moiMong([&](TMangMongDon_Coc& m) { sua(m.NenDatM); }); });
        tenCuLaTen(f.DsNenDat);
        return doi;
    }
    case LoaiDanhSach::XuyenTinh: {
        const bool doi =
            doiTen(f.DsXuyenTinh, [&](auto&& sua) { moiMong([&](TMangMongDon_Coc& m) { sua(m.XuyenTinhM); }); });
        tenCuLaTen(f.DsXuyenTinh);
        return doi;
    }
    case LoaiDanhSach::XuyenTC: {
        const bool doi = doiTen(f.DsXuyenTC, [&](auto&& sua) { moiMong([&](TMangMongDon_Coc& m) { sua(m.XuyenTCM); }); });
        tenCuLaTen(f.DsXuyenTC);
        return doi;
    }
    case LoaiDanhSach::MongBang:
    case LoaiDanhSach::TietDienGiang: return false;
    }
    return false;
}

std::string KiemTraMongCoc(const ProjectTables& p) {
    const bool coCoc = !p.foundations.DsCoc.empty();
    const bool coThep = !p.foundations.DsKieuThepDai.empty();
    if (!coCoc && !coThep) return "Chưa có dữ liệu cọc và kiểu thép đài";
    if (!coCoc) return "Chưa có dữ liệu cọc";
    if (!coThep) return "Chưa có dữ liệu kiểu thép đài";
    return {};
}

KetQuaDatMong DatMongTaiNutChon(ProjectTables& p, int chiSoKieu, bool mongDon, double HSmm) {
    KetQuaDatMong kq;
    FoundationLists& f = p.foundations;
    Model& model = p.model;
    if (chiSoKieu < 0 || chiSoKieu >= static_cast<int>(f.DsMongDon_Coc.size())) return kq;
    const TMongDon_Coc& kieu = f.DsMongDon_Coc[static_cast<std::size_t>(chiSoKieu)];
    // `!(HSmm > 0)` also turns away NaN, which `HSmm <= 0` would let through to the division
    // below.
    if (kieu.KieuMongDon != mongDon || model.MangTang.empty() || !(HSmm > 0)) return kq;
    const std::string tenKieu = kieu.Ten;
    // One millimetre in model units: HSmm = 1000 gives 0.001.
    const double tol = 1.0 / HSmm;
    const double zMong = model.MangTang.front().ToaDo;
    std::vector<TMangMongDon_Coc>& ds = f.DsMangMongDon_Coc;
    BangViTri bang(ds, tol);
    for (T3DPoint& nut : model.MangNut) {
        if (!nut.select || std::fabs(nut.z - zMong) > tol) continue;
        // Comes before the lookup, so a node whose placement merely changes type is deselected
        // too; pile caps leave their nodes selected.
        if (mongDon) nut.select = false;
        if (const long i = bang.tim(nut.x, nut.y); i >= 0) {
            ds[static_cast<std::size_t>(i)].KieuMong = tenKieu;
            ++kq.doiKieu;
            continue;
        }
        TMangMongDon_Coc m;
        m.Ten = nut.Ten;
        m.ToaDoX = nut.x;
        m.ToaDoY = nut.y;
        m.TenMong = "M-" + std::to_string(nut.Ten);
        m.TenNhom = "@CHUADATTEN";
        m.KieuMong = tenKieu;
        m.HienThi = true;
        ds.push_back(std::move(m));
        // Registered at once, so that a later selected node within the tolerance retypes this
        // placement instead of adding a second one there. Must follow push_back, since them()
        // reads the coordinates from the vector.
        bang.them(ds.size() - 1);
        DanhTenMongDon_Coc(model, f, static_cast<int>(ds.size() - 1), HSmm);
        ++kq.moi;
    }
    return kq;
}

int GanChoMongChon(ProjectTables& p, LoaiDanhSach loai, int chiSo) {
    FoundationLists& f = p.foundations;
    std::string ten;
    // The placement field to write, set by the switch together with the copied name, so that one
    // loop serves all three lists.
    std::string TMangMongDon_Coc::*truong = nullptr;
    auto lay = [&](const auto& ds) {
        if (chiSo < 0 || chiSo >= static_cast<int>(ds.size())) return false;
        ten = ds[static_cast<std::size_t>(chiSo)].Ten;
        return true;
    };
    switch (loai) {
    case LoaiDanhSach::NenDat:
        if (!lay(f.DsNenDat)) return 0;
        truong = &TMangMongDon_Coc::NenDatM;
        break;
    case LoaiDanhSach::XuyenTinh:
        if (!lay(f.DsXuyenTinh)) return 0;
        truong = &TMangMongDon_Coc::XuyenTinhM;
        break;
    case LoaiDanhSach::XuyenTC:
        if (!lay(f.DsXuyenTC)) return 0;
        truong = &TMangMongDon_Coc::XuyenTCM;
        break;
    default: return 0;
    }
    int n = 0;
    for (TMangMongDon_Coc& m : f.DsMangMongDon_Coc) {
        if (!m.Select) continue;
        m.*truong = ten;
        ++n;
    }
    return n;
}

int GanThongSoTinhMong(ProjectTables& p, const TDLFormTSTinhMong& ts) {
    int n = 0;
    for (TMangMongDon_Coc& m : p.foundations.DsMangMongDon_Coc) {
        if (!m.Select) continue;
        // Unlike GanChoMongChon, this uses up the selection: a repeated call finds nothing and
        // returns 0.
        m.Select = false;
        m.TuZRM = ts.RadTuZRM;
        m.Nz = ts.Nz;
        m.Mx = ts.Mx;
        m.My = ts.My;
        m.Qx = ts.Qx;
        m.Qy = ts.Qy;
        m.HSVT = ts.HSVT;
        m.TLRieng = ts.TxtTLRieng;
        m.BeDay = ts.TxtBeDay;
        m.DoLun = ts.TxtDoLun;
        m.Rtc = ts.Rtc;
        m.Fs = ts.Fs;
        m.TheoTerzaghi = ts.RadTerzaghi;
        m.TheoChieuCaoTB = ts.RadChieuCaoTB;
        ++n;
    }
    return n;
}

int GanTietDienGiangChon(ProjectTables& p, int chiSo) {
    Model& model = p.model;
    if (chiSo < 0 || chiSo >= static_cast<int>(model.DsTietDien.size())) return 0;
    const TTietDien& td = model.DsTietDien[static_cast<std::size_t>(chiSo)];
    if (!td.GiangMong || model.MangTang.empty()) return 0;
    // Model length units, as the enabling of the command counts them.
    constexpr double kDungSai = 0.001;
    const double zMong = model.MangTang.front().ToaDo;
    std::unordered_map<int, const T3DPoint*> nut;
    // emplace keeps the first node when a name occurs twice. The pointers stay valid because
    // MangNut is not changed below.
    for (const T3DPoint& n : model.MangNut) nut.emplace(n.Ten, &n);
    auto taiMong = [&](int ten) {
        auto it = nut.find(ten);
        // An end whose node is not found counts as off the level, so its member is passed over.
        return it != nut.end() && std::fabs(it->second->z - zMong) <= kDungSai;
    };
    int n = 0;
    for (TGraphLine& t : model.MangThanh) {
        if (!t.select || !taiMong(t.StartPoint) || !taiMong(t.StopPoint)) continue;
        t.TD = td.TenTietDien;
        ++n;
    }
    return n;
}

} // namespace kp::foundation
