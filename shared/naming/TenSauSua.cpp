#include "shared/naming/TenSauSua.h"

#include "shared/model/NameIndex.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_set>

namespace kp {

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
    std::vector<std::string> nhanVao(n);
    for (std::size_t i = 0; i < n; ++i)
        nhanVao[i] = model.MangThanh[i].TenTD;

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
    for (std::size_t i = 0; i < n; ++i) {
        if (!cu[i])
            continue;
        TGraphLine& t = model.MangThanh[i];
        const int loai = laCot(t) ? 1 : 0;
        const std::string tuDong = me(t);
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
    std::vector<bool> doiMe(n, false);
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
        doiMe[i] = true;
    }
    // New or moved members whose label is free keep it; the others take the label they carried in, numbered
    // along their line (by midpoint), so that the pieces of one member read in order.
    std::vector<std::size_t> conLai;
    for (std::size_t i = 0; i < n; ++i) {
        if (cu[i])
            continue;
        const TGraphLine& t = model.MangThanh[i];
        if (!t.TenTD.empty() && dungRoi.insert(t.TenTD).second)
            continue;
        if (doiMe[i])
            nhanVao[i] = t.TenTD;
        conLai.push_back(i);
    }
    std::stable_sort(conLai.begin(), conLai.end(), [&](std::size_t a, std::size_t b) {
        const TGraphLine& A = model.MangThanh[a];
        const TGraphLine& B = model.MangThanh[b];
        return std::tie(nhanVao[a], A.zm, A.ym, A.xm) < std::tie(nhanVao[b], B.zm, B.ym, B.xm);
    });
    for (std::size_t i : conLai) {
        TGraphLine& t = model.MangThanh[i];
        const std::string goc = nhanVao[i].empty() ? t.TenTD : nhanVao[i];
        std::string ten = goc;
        for (int k = 2; ten.empty() || dungRoi.count(ten); ++k)
            ten = goc + "." + std::to_string(k);
        t.TenTD = ten;
        dungRoi.insert(t.TenTD);
    }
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
