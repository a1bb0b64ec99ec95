#include "shared/naming/TenSauSua.h"

#include "shared/model/NameIndex.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_set>

namespace kp {

namespace {

// The line and level of an automatic beam parent: the name without the "_k" that numbers a separate beam on
// the same line ("DS A-T2_1" and "DS A-T2" stand on one line).
std::string duongDam(const std::string& me) {
    const std::size_t g = me.rfind('_');
    if (g == std::string::npos || g + 1 >= me.size() || me.rfind("-T", g) == std::string::npos)
        return me;
    for (std::size_t k = g + 1; k < me.size(); ++k)
        if (me[k] < '0' || me[k] > '9')
            return me;
    return me.substr(0, g);
}

} // namespace

TenTruocSua GhiTenTruocSua(const Model& model) {
    TenTruocSua s;
    s.coDuLieu = true;
    const NameIndex nodes(model.MangNut);
    s.thanh.reserve(model.MangThanh.size());
    for (const TGraphLine& t : model.MangThanh) {
        TenTruocSua::Thanh r;
        r.dau = t.StartPoint;
        r.cuoi = t.StopPoint;
        if (const int i = nodes(t.StartPoint); i >= 0) {
            const T3DPoint& p = model.MangNut[static_cast<std::size_t>(i)];
            r.x1 = p.x, r.y1 = p.y, r.z1 = p.z;
        }
        if (const int i = nodes(t.StopPoint); i >= 0) {
            const T3DPoint& p = model.MangNut[static_cast<std::size_t>(i)];
            r.x2 = p.x, r.y2 = p.y, r.z2 = p.z;
        }
        r.TenTD = t.TenTD;
        r.TenDamMe = t.TenDamMe;
        r.TenNhomDam = t.TenNhomDam;
        r.TenCotMe = t.TenCotMe;
        s.thanh.emplace(t.Ten, std::move(r));
    }
    return s;
}

void DatTenSauSuaCucBo(Model& model, const TenTruocSua& truoc, double HSmm, Naming& naming) {
    if (!truoc.coDuLieu) {
        naming.DanhTenTuDong(model, -1, true, HSmm);
        return;
    }
    const double tol = 1.0 / (HSmm > 0 ? HSmm : 1.0);
    const std::size_t n = model.MangThanh.size();
    // The labels the members carry into the naming: a piece still has its source's.
    std::vector<std::string> nhanVao(n), meVao(n);
    for (std::size_t i = 0; i < n; ++i) {
        nhanVao[i] = model.MangThanh[i].TenTD;
        meVao[i] = model.MangThanh[i].TenDamMe;
    }

    // Untouched: the same ends at the same places.
    const NameIndex nodes(model.MangNut);
    auto tai = [&](int ten, double x, double y, double z) {
        const int i = nodes(ten);
        if (i < 0)
            return false;
        const T3DPoint& p = model.MangNut[static_cast<std::size_t>(i)];
        return std::fabs(p.x - x) < tol && std::fabs(p.y - y) < tol && std::fabs(p.z - z) < tol;
    };
    std::vector<const TenTruocSua::Thanh*> cu(n, nullptr);
    for (std::size_t i = 0; i < n; ++i) {
        const TGraphLine& t = model.MangThanh[i];
        const auto it = truoc.thanh.find(t.Ten);
        if (it == truoc.thanh.end())
            continue;
        const TenTruocSua::Thanh& r = it->second;
        if (truoc.theoTenThanh || (r.dau == t.StartPoint && r.cuoi == t.StopPoint &&
                                   tai(t.StartPoint, r.x1, r.y1, r.z1) && tai(t.StopPoint, r.x2, r.y2, r.z2)))
            cu[i] = &r;
    }

    naming.DanhTenTuDong(model, -1, true, HSmm);

    // The parent names: a column's TenCotMe, any other member's TenDamMe. Beam and column parents are apart.
    auto laCot = [](const TGraphLine& t) { return t.Parallel == 3; };
    auto me = [&](TGraphLine& t) -> std::string& { return laCot(t) ? t.TenCotMe : t.TenDamMe; };
    // For each kind: the parent a kept member had under each automatic parent name, and the parents held.
    std::unordered_map<std::string, std::string> meTheoTuDong[2];
    std::unordered_set<std::string> meDaDung[2];
    std::unordered_set<std::string> dungRoi;
    // For the beams along X or Y: the lines (automatic parent without its "_k" of a separate beam) that the
    // kept members of each parent stand on.
    std::unordered_map<std::string, std::unordered_set<std::string>> duongCuaMe;
    for (std::size_t i = 0; i < n; ++i) {
        if (!cu[i])
            continue;
        TGraphLine& t = model.MangThanh[i];
        const int loai = laCot(t) ? 1 : 0;
        const std::string tuDong = me(t);
        if ((t.Parallel == 1 || t.Parallel == 2) && !tuDong.empty() && !cu[i]->TenDamMe.empty())
            duongCuaMe[cu[i]->TenDamMe].insert(duongDam(tuDong));
        t.TenTD = cu[i]->TenTD;
        t.TenDamMe = cu[i]->TenDamMe;
        t.TenNhomDam = cu[i]->TenNhomDam;
        t.TenCotMe = cu[i]->TenCotMe;
        if (!tuDong.empty() && !me(t).empty())
            meTheoTuDong[loai].emplace(tuDong, me(t));
        if (!me(t).empty())
            meDaDung[loai].insert(me(t));
        if (!t.TenTD.empty())
            dungRoi.insert(t.TenTD);
    }
    // New or moved members join the parent of the kept members they continue; a parent of their own that a
    // kept member carries elsewhere is replaced by a free one, and their labels follow.
    auto meTrong = [&](int loai, const std::string& goc) {
        if (goc.rfind("DX ", 0) == 0) {
            for (int k = 1;; ++k)
                if (!meDaDung[loai].count("DX " + std::to_string(k)))
                    return "DX " + std::to_string(k);
        }
        for (int k = 1;; ++k)
            if (!meDaDung[loai].count(goc + "_" + std::to_string(k)))
                return goc + "_" + std::to_string(k);
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (cu[i])
            continue;
        TGraphLine& t = model.MangThanh[i];
        const int loai = laCot(t) ? 1 : 0;
        const std::string tuDong = me(t);
        if (tuDong.empty())
            continue;
        // A beam moved, cut or copied along its line stays under the parent it carried while kept members of
        // that parent stand on the line: moved ends are not joined to the nodes they reach before the save
        // merges them, so the automatic naming may read the line as separate beams.
        if (t.Parallel == 1 || t.Parallel == 2) {
            const auto d = duongCuaMe.find(meVao[i]);
            if (d != duongCuaMe.end() && d->second.count(duongDam(tuDong))) {
                const std::string& moi = d->first;
                me(t) = moi;
                if (t.TenNhomDam == tuDong)
                    t.TenNhomDam = moi;
                if (t.TenTD.rfind(tuDong, 0) == 0)
                    t.TenTD = moi + t.TenTD.substr(tuDong.size());
                continue;
            }
        }
        auto it = meTheoTuDong[loai].find(tuDong);
        if (it == meTheoTuDong[loai].end()) {
            const std::string moi = meDaDung[loai].count(tuDong) ? meTrong(loai, tuDong) : tuDong;
            meDaDung[loai].insert(moi);
            it = meTheoTuDong[loai].emplace(tuDong, moi).first;
        }
        const std::string& moi = it->second;
        if (moi == tuDong)
            continue;
        me(t) = moi;
        if (!laCot(t) && t.TenNhomDam == tuDong)
            t.TenNhomDam = moi;
        if (t.TenTD.rfind(tuDong, 0) == 0)
            t.TenTD = moi + t.TenTD.substr(tuDong.size());
    }
    // The labels of the members before the edit that no kept member carries: the labels of members the edit
    // removed, cut or moved, with those removed earlier while the project is open. Only the member that
    // carried one into the edit (a moved member its own, a piece its source's) may take it again.
    std::unordered_set<std::string> nhaRa(model.TenThanhDaXoa.begin(), model.TenThanhDaXoa.end());
    for (const auto& [ten, r] : truoc.thanh)
        if (!r.TenTD.empty() && !dungRoi.count(r.TenTD))
            nhaRa.insert(r.TenTD);
    auto duocDung = [&](const std::string& ten, const std::string& mang) {
        return !ten.empty() && !dungRoi.count(ten) && (ten == mang || !nhaRa.count(ten));
    };
    // What each new or moved member is: moved (it was there before under its number), a piece (new, and the
    // label it carries belonged to a member that is no longer there as it was: a cut member, the pieces of a
    // merge) or new (a copy of a member that stays, a member drawn, a tie beam).
    enum class Loai { DiChuyen, Manh, Moi };
    std::vector<std::size_t> conLai;
    std::vector<Loai> kieu(n, Loai::Moi);
    for (std::size_t i = 0; i < n; ++i) {
        if (cu[i])
            continue;
        const TGraphLine& t = model.MangThanh[i];
        if (truoc.thanh.count(t.Ten))
            kieu[i] = Loai::DiChuyen;
        else if (!nhanVao[i].empty() && nhaRa.count(nhanVao[i]))
            kieu[i] = Loai::Manh;
        conLai.push_back(i);
    }
    // Ordered by the label they carried into the edit and along their line (midpoint z, y, x), so that the
    // pieces of one member read in order.
    std::stable_sort(conLai.begin(), conLai.end(), [&](std::size_t a, std::size_t b) {
        const TGraphLine& A = model.MangThanh[a];
        const TGraphLine& B = model.MangThanh[b];
        return std::tie(nhanVao[a], A.zm, A.ym, A.xm) < std::tie(nhanVao[b], B.zm, B.ym, B.xm);
    });
    // A carried label fits a member when it still reads right where the member stands: a beam's label under
    // its parent (the parent itself, or the parent and a span number), a column's label the storey piece the
    // member stands in (the piece itself or a numbered copy of it).
    auto batDau = [](const std::string& s, const std::string& dau) { return s.rfind(dau, 0) == 0; };
    auto hopVoi = [&](const TGraphLine& t, const std::string& mang, bool manh) {
        if (mang.empty())
            return false;
        if (!laCot(t))
            return !t.TenDamMe.empty() && (mang == t.TenDamMe || batDau(mang, t.TenDamMe + "-"));
        if (manh) // a piece of a column keeps the label of the storey piece it was cut from
            return !t.TenCotMe.empty() && batDau(mang, t.TenCotMe + "-");
        return !t.TenTD.empty() && (mang == t.TenTD || batDau(mang, t.TenTD + ".") || batDau(mang, t.TenTD + "_"));
    };
    for (std::size_t i : conLai) {
        TGraphLine& t = model.MangThanh[i];
        const std::string& mang = nhanVao[i];
        const std::string tuDong = t.TenTD; // the label the automatic naming gives it, under its parent
        std::string ten;
        if (kieu[i] == Loai::Manh && hopVoi(t, mang, true)) {
            // A piece: its span's own label; the later pieces along the line that label numbered on.
            ten = mang;
            for (int k = 2; !duocDung(ten, mang); ++k)
                ten = mang + "." + std::to_string(k);
        } else if (duocDung(tuDong, mang)) {
            ten = tuDong;
        } else if (kieu[i] == Loai::DiChuyen && hopVoi(t, mang, false) && duocDung(mang, mang)) {
            ten = mang; // moved along its line: its own label, when the grid's is held or was removed
        } else {
            // The grid's label is another member's, or was removed: numbered as the automatic naming numbers
            // a second member of one name.
            const std::string& goc = tuDong.empty() ? mang : tuDong;
            if (goc.empty())
                continue; // nothing to name it by (its start node is missing)
            for (int k = 1; !duocDung(ten, mang); ++k)
                ten = goc + "_" + std::to_string(k);
        }
        t.TenTD = ten;
        dungRoi.insert(t.TenTD);
    }
    GhiTenThanhDaXoa(model, truoc);
}

void GhiTenThanhDaXoa(Model& model, const TenTruocSua& truoc) {
    std::unordered_set<std::string> con;
    con.reserve(model.MangThanh.size());
    for (const TGraphLine& t : model.MangThanh)
        con.insert(t.TenTD);
    for (const auto& [ten, r] : truoc.thanh)
        if (!r.TenTD.empty() && !con.count(r.TenTD))
            model.TenThanhDaXoa.insert(r.TenTD);
}

int DatTenTangMoiPhiaTren(std::vector<KTang>& tang) {
    int caoNhatCoTen = -1;
    for (std::size_t i = 0; i < tang.size(); ++i)
        if (!tang[i].TenTang.empty())
            caoNhatCoTen = static_cast<int>(i);
    if (caoNhatCoTen < 0)
        return 0;
    std::unordered_set<std::string> ten;
    for (const KTang& t : tang)
        ten.insert(t.TenTang);
    int dem = 0;
    for (std::size_t i = static_cast<std::size_t>(caoNhatCoTen) + 1; i < tang.size(); ++i) {
        KTang& t = tang[i];
        if (!t.TenTang.empty())
            continue;
        int k = static_cast<int>(i);
        while (ten.count("Tầng " + std::to_string(k)))
            ++k;
        t.TenTang = "Tầng " + std::to_string(k);
        ten.insert(t.TenTang);
        t.TrucChinh = true;
        t.HienThi = true;
        KTang& duoi = tang[i - 1];
        if (!(duoi.ChieuCao > 0))
            duoi.ChieuCao = t.ToaDo - duoi.ToaDo;
        ++dem;
    }
    return dem;
}

} // namespace kp
