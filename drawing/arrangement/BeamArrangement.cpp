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

// Names in the run's report every span and face of Dam whose bars carry less than a design section of it asks,
// with the largest shortfall of the face and the sections short, and marks the stored sections of exactly those
// design sections as short (ThieuThep), whichever step left them so, for the beam's elevation to mark them. A bar
// counts at a section only where it runs far enough past it to carry its force there (dienTichThepNeoQua). The
// beam is named as the run names the beam it arranges.
void baoThieuThep(LibraryState& state, Kdamlt& Dam) {
    const std::string& name = state.DamDangBoTri;
    const ViTriDoc along(Dam);
    for (std::size_t i = 0; i < Dam.Nhip.size(); ++i) {
        KNhip& span = Dam.Nhip[i];
        for (const bool top : {true, false}) {
            const std::vector<double>& need = top ? span.DTThepMCTren : span.DTThepMCDuoi;
            std::vector<KMatCatBoTriThep>& sections = top ? span.MatCatThepNhip_ThepTren : span.MatCatThepNhip_ThepDuoi;
            const std::vector<KThepDC>& bars = top ? Dam.ThepTren : Dam.ThepDuoi;
            for (KMatCatBoTriThep& s : sections)
                s.ThieuThep = false;
            const std::size_t m = need.size();
            double worst = 0, worstNeed = 0, worstHas = 0, worstAt = 0;
            std::string stations;
            for (std::size_t j = 0; j < m; ++j) {
                if (dauTuDoMotGiaTri(Dam, i, j, top))
                    continue;
                const double x = viTriKiemTra(Dam, i, j, m);
                const double has = dienTichThepNeoQua(along, bars, i, x);
                if (has + 0.5 >= need[j])
                    continue;
                if (j < sections.size())
                    sections[j].ThieuThep = true;
                stations += (stations.empty() ? "" : ", ") + std::to_string(j + 1);
                if (need[j] - has > worst) {
                    worst = need[j] - has;
                    worstNeed = need[j];
                    worstHas = has;
                    worstAt = x;
                }
            }
            if (worst > 0)
                state.ThongBaoBoTriDam.push_back("Dầm " + name + ", nhịp " + std::to_string(i + 1) +
                                                 (top ? ", thép trên" : ", thép dưới") + ": thiếu " + mm2(worst) +
                                                 " mm² (cần " + mm2(worstNeed) + " mm², bố trí " + mm2(worstHas) +
                                                 " mm², cách gối " + mm2(worstAt) + " mm; mặt cắt " + stations + ")");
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
