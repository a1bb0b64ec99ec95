#include "drawing/arrangement/BeamArrangement.h"

#include "drawing/arrangement/BottomBars.h"
#include "drawing/arrangement/SectionHelpers.h"
#include "drawing/arrangement/SpanHelpers.h"
#include "drawing/arrangement/StirrupsAndSideBars.h"
#include "drawing/arrangement/TopBars.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace kp::drawing {

namespace {

// The supports completed for the bar steps, and how to put them back.
class CompletedSupports {
public:
    explicit CompletedSupports(Kdamlt& dam) : m_dam(dam) {
        std::vector<Kgoi>& goi = dam.Goi;
        m_filledTop.assign(goi.size(), false);
        m_filledBottom.assign(goi.size(), false);
        for (std::size_t i = 0; i < goi.size(); ++i) {
            Kgoi& g = goi[i];
            if (g.bgt == 0) {
                m_filledTop[i] = true;
                g.bgt = g.bgd;
                g.dxgt = g.dxgd;
            }
            if (g.bgd == 0) {
                m_filledBottom[i] = true;
                g.bgd = g.bgt;
                g.dxgd = g.dxgt;
            }
        }
        if (goi.size() < 2 || dam.Nhip.empty())
            return;
        // A free end takes the faces of its first secondary beam that reaches over the end.
        if (goi.front().bgd == 0)
            for (const KDamPhu& dp : dam.Nhip.front().damphu)
                if (dp.bdp / 2 > dp.dx) {
                    Kgoi& g = goi.front();
                    g.bgt = g.bgd = dp.bdp;
                    g.dxgt = g.dxgd = dp.bdp / 2 - dp.dx;
                    m_firstFromSecondary = true;
                    break;
                }
        const KNhip& lastSpan = dam.Nhip.back();
        if (goi.back().bgd == 0)
            for (const KDamPhu& dp : lastSpan.damphu)
                if (lastSpan.ChieuDaiNhip - dp.bdp / 2 < dp.dx) {
                    Kgoi& g = goi.back();
                    g.bgt = g.bgd = dp.bdp;
                    g.dxgt = g.dxgd = lastSpan.ChieuDaiNhip - dp.dx + dp.bdp / 2;
                    m_lastFromSecondary = true;
                    break;
                }
    }

    void restore() {
        std::vector<Kgoi>& goi = m_dam.Goi;
        for (std::size_t i = 0; i < goi.size(); ++i) {
            if (m_filledTop[i])
                goi[i].bgt = goi[i].dxgt = 0;
            if (m_filledBottom[i])
                goi[i].bgd = goi[i].dxgd = 0;
        }
        if (m_firstFromSecondary)
            goi.front().bgt = goi.front().bgd = goi.front().dxgt = goi.front().dxgd = 0;
        if (m_lastFromSecondary)
            goi.back().bgt = goi.back().bgd = goi.back().dxgt = goi.back().dxgd = 0;
    }

private:
    Kdamlt& m_dam;
    std::vector<bool> m_filledTop;
    std::vector<bool> m_filledBottom;
    bool m_firstFromSecondary = false;
    bool m_lastFromSecondary = false;
};

// Whole mm2 for the messages.
std::string mm2(double area) {
    return std::to_string(static_cast<long long>(std::ceil(area - 1e-6)));
}

// The design sections of one face of span i of Dam whose bars carry less than `need` asks there (one area per
// section), each with its place, its need and what the bars carry. A bar counts at a section only where it runs
// far enough past it to carry its force there (dienTichThepNeoQua); the free end of a short span whose design kept
// one area asks nothing there.
struct MatCatThieu {
    std::size_t j = 0;
    double x = 0, need = 0, has = 0;
};
std::vector<MatCatThieu> matCatThieu(const Kdamlt& Dam, const ViTriDoc& along, std::size_t i, bool top,
                                     const std::vector<double>& need) {
    std::vector<MatCatThieu> v;
    const std::vector<KThepDC>& bars = top ? Dam.ThepTren : Dam.ThepDuoi;
    const std::size_t m = need.size();
    for (std::size_t j = 0; j < m; ++j) {
        if (dauTuDoMotGiaTri(Dam, i, j, top))
            continue;
        const double x = viTriKiemTra(Dam, i, j, m);
        const double has = dienTichThepNeoQua(along, bars, i, x);
        if (has + 0.5 < need[j])
            v.push_back({j, x, need[j], has});
    }
    return v;
}

// One line of the report for a face left short: the largest shortfall of the face and the sections short.
std::string dongThieu(const std::string& name, std::size_t i, bool top, const std::vector<MatCatThieu>& thieu) {
    const MatCatThieu* worst = &thieu.front();
    std::string stations;
    for (const MatCatThieu& t : thieu) {
        stations += (stations.empty() ? "" : ", ") + std::to_string(t.j + 1);
        if (t.need - t.has > worst->need - worst->has)
            worst = &t;
    }
    return "Dầm " + name + ", nhịp " + std::to_string(i + 1) + (top ? ", thép trên" : ", thép dưới") + ": thiếu " +
           mm2(worst->need - worst->has) + " mm² (cần " + mm2(worst->need) + " mm², bố trí " + mm2(worst->has) +
           " mm², cách gối " + mm2(worst->x) + " mm; mặt cắt " + stations + ")";
}

// Names in the run's report every span and face of Dam whose bars carry less than a design section of it asks,
// with the largest shortfall of the face and the sections short, and marks the stored sections of exactly those
// design sections as short (ThieuThep), whichever step left them so, for the beam's elevation to mark them. The
// beam is named as the run names the beam it arranges.
void baoThieuThep(LibraryState& state, Kdamlt& Dam) {
    const std::string& name = state.DamDangBoTri;
    const ViTriDoc along(Dam);
    for (std::size_t i = 0; i < Dam.Nhip.size(); ++i) {
        KNhip& span = Dam.Nhip[i];
        for (const bool top : {true, false}) {
            std::vector<KMatCatBoTriThep>& sections = top ? span.MatCatThepNhip_ThepTren : span.MatCatThepNhip_ThepDuoi;
            for (KMatCatBoTriThep& s : sections)
                s.ThieuThep = false;
            const std::vector<MatCatThieu> thieu =
                matCatThieu(Dam, along, i, top, top ? span.DTThepMCTren : span.DTThepMCDuoi);
            for (const MatCatThieu& t : thieu)
                if (t.j < sections.size())
                    sections[t.j].ThieuThep = true;
            if (!thieu.empty())
                state.ThongBaoBoTriDam.push_back(dongThieu(name, i, top, thieu));
        }
    }
}

// Names in the run's notes every face of Dam (top, bottom and side bars) with bars whose cover, the beam's cover
// to the stirrups and the stirrup of the spans they run through, is smaller than their diameter: the diameters,
// ascending, and the smallest such cover.
void baoLopBaoVe(LibraryState& state, const Kdamlt& Dam) {
    const struct {
        const std::vector<KThepDC>& bars;
        const char* face;
    } faces[] = {{Dam.ThepTren, "thép trên"}, {Dam.ThepDuoi, "thép dưới"}, {Dam.ThepCT, "thép cấu tạo"}};
    for (const auto& f : faces) {
        std::vector<int> diameters;
        double least = 0;
        for (const KThepDC& b : f.bars) {
            const int first = b.TDThep[0].TTNhip, last = b.TDThep[1].TTNhip;
            if (first < 1 || last < first || static_cast<std::size_t>(last) > Dam.Nhip.size())
                continue;
            int stirrup = duongKinhDaiNhip(state, Dam, Dam.Nhip[static_cast<std::size_t>(first - 1)]);
            for (int k = first + 1; k <= last; ++k)
                stirrup = std::min(stirrup, duongKinhDaiNhip(state, Dam, Dam.Nhip[static_cast<std::size_t>(k - 1)]));
            const double cover = Dam.LopBVDam + stirrup;
            if (!(b.DK > cover + 1e-9))
                continue;
            least = diameters.empty() ? cover : std::min(least, cover);
            if (std::find(diameters.begin(), diameters.end(), b.DK) == diameters.end())
                diameters.push_back(b.DK);
        }
        if (diameters.empty())
            continue;
        std::sort(diameters.begin(), diameters.end());
        std::string text = f.face;
        for (std::size_t i = 0; i < diameters.size(); ++i)
            text += (i == 0 ? " Ø" : ", Ø") + std::to_string(diameters[i]);
        GhiChuBoTri(state, text + " có lớp bảo vệ " + mm2(least) + " mm, nhỏ hơn đường kính thanh.");
    }
}

} // namespace

std::vector<std::string> KiemTraThepDamTheoThietKeMoi(Kdamlt& Dam) {
    std::vector<std::string> kq;
    bool coMoi = false;
    for (KNhip& span : Dam.Nhip) {
        span.ThieuThepTK.clear();
        coMoi = coMoi || !span.DTThepMCTrenTK.empty() || !span.DTThepMCDuoiTK.empty();
    }
    if (!coMoi)
        return kq;
    // Read on a copy whose supports are completed as the arrangement reads them; the beam keeps its own.
    Kdamlt ban = Dam;
    CompletedSupports supports(ban);
    const ViTriDoc along(ban);
    const std::string name = !Dam.Ten.empty() ? Dam.Ten : Dam.TenDam_Don;
    for (std::size_t i = 0; i < ban.Nhip.size(); ++i) {
        KNhip& span = Dam.Nhip[i];
        for (const bool top : {true, false}) {
            const std::vector<double>& moi = top ? span.DTThepMCTrenTK : span.DTThepMCDuoiTK;
            const std::vector<double>& cu = top ? span.DTThepMCTren : span.DTThepMCDuoi;
            if (moi.empty())
                continue;
            // The sections the bars carry as they were arranged, where the earlier areas stand at the same sections.
            std::vector<bool> thieuCu(moi.size(), false);
            if (cu.size() == moi.size())
                for (const MatCatThieu& t : matCatThieu(ban, along, i, top, cu))
                    thieuCu[t.j] = true;
            std::vector<MatCatThieu> thieu = matCatThieu(ban, along, i, top, moi);
            std::erase_if(thieu, [&](const MatCatThieu& t) { return thieuCu[t.j]; });
            if (thieu.empty())
                continue;
            span.ThieuThepTK.resize(moi.size(), false);
            for (const MatCatThieu& t : thieu)
                span.ThieuThepTK[t.j] = true;
            kq.push_back(dongThieu(name.empty() ? "?" : name, i, top, thieu));
        }
    }
    return kq;
}

void XoaLoiBoTriDam(LibraryState& state) {
    state.LoiBoTriThep = false;
    state.ThongBaoBoTriDam.clear();
    state.GhiChuBoTriDam.clear();
}

std::string ThongBaoBoTriDam(LibraryState& state) {
    std::string text;
    for (const std::string& line : state.ThongBaoBoTriDam)
        text += "\n - " + line;
    std::string notes;
    for (const std::string& line : state.GhiChuBoTriDam)
        notes += "\n - " + line;
    state.ThongBaoBoTriDam.clear();
    state.GhiChuBoTriDam.clear();
    if (!text.empty())
        text = "Các dầm sau chưa bố trí được đủ thép theo thiết kế (các mặt cắt thiếu được đánh dấu \"P/H\" trên "
               "bản vẽ):" +
               text;
    if (!notes.empty())
        text += std::string(text.empty() ? "" : "\n\n") +
                "Các dầm sau có thép vượt đường kính thép lớn nhất, khoảng hở giữa các thanh nhỏ hơn tối thiểu "
                "hoặc lớp bảo vệ nhỏ hơn đường kính thanh:" + notes;
    return text;
}

void TuDongBoTriThepDam(LibraryState& state, Kdamlt& Dam) {
    // The error state is the beam's own: an error of an earlier beam does not stop this one.
    state.LoiBoTriThep = false;
    const std::string name = !Dam.Ten.empty() ? Dam.Ten : Dam.TenDam_Don;
    state.DamDangBoTri = name.empty() ? "?" : name;
    struct EndOfBeam {
        LibraryState& state;
        ~EndOfBeam() { state.DamDangBoTri.clear(); }
    } endOfBeam{state};
    // A beam arranged again carries the current design results where they ask more than the areas its bars were
    // arranged for (an earlier run's) at the same sections: it is arranged for, and checked against, the larger.
    for (KNhip& span : Dam.Nhip) {
        for (const bool top : {true, false}) {
            std::vector<double>& cu = top ? span.DTThepMCTren : span.DTThepMCDuoi;
            const std::vector<double>& moi = top ? span.DTThepMCTrenTK : span.DTThepMCDuoiTK;
            if (moi.size() == cu.size())
                for (std::size_t j = 0; j < cu.size(); ++j)
                    cu[j] = std::max(cu[j], moi[j]);
        }
        span.ThieuThepTK.clear();
    }
    CompletedSupports supports(Dam);
    const KThietKeDam& p = Dam.ThongSoThietKe;
    const std::uint8_t dMin = p.DKThepMin < 8 ? 14 : p.DKThepMin;
    const std::uint8_t dMax = p.DKThepMax < 12 ? 25 : p.DKThepMax;

    // Bottom bars are sized from the top diameter of this beam only.
    const bool arranged = BoTriThepTren(state, dMin, dMax, Dam);
    if (arranged) {
        const double LUon = p.UonThepDuoi ? 15.0 * state.DKThepTrenChon : 0.0;
        BoTriThepDuoi(state, state.DKThepTrenChon, dMin, dMax, LUon, Dam);
    }
    BoTriThepCauTao(Dam);
    BoTriThepGiaCuong(state, Dam);
    // Checked on the supports the bars were made on.
    if (arranged)
        baoThieuThep(state, Dam);
    supports.restore();
    BoTriThepDai(state, Dam);
    baoLopBaoVe(state, Dam);

    // Legs bent into the supports end the cover short of the support's far face.
    for (KThepDC& bar : Dam.ThepTren) {
        if (bar.ktt == 4 || bar.ktt == 2)
            bar.lneo[0] -= Dam.LopBVDam;
        if (bar.ktt == 4 || bar.ktt == 3)
            bar.lneo[1] -= Dam.LopBVDam;
    }
}

} // namespace kp::drawing
