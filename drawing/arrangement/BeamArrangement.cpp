#include "drawing/arrangement/BeamArrangement.h"

#include "drawing/arrangement/BottomBars.h"
#include "drawing/arrangement/StirrupsAndSideBars.h"
#include "drawing/arrangement/TopBars.h"

#include <cstddef>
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

} // namespace

void TuDongBoTriThepDam(LibraryState& state, Kdamlt& Dam) {
    if (state.LoiBoTriThep)
        return;
    CompletedSupports supports(Dam);
    const KThietKeDam& p = Dam.ThongSoThietKe;
    const std::uint8_t dMin = p.DKThepMin < 8 ? 14 : p.DKThepMin;
    const std::uint8_t dMax = p.DKThepMax < 12 ? 25 : p.DKThepMax;

    // Bottom bars are sized from the top diameter of this beam only.
    if (BoTriThepTren(state, dMin, dMax, Dam)) {
        const double LUon = p.UonThepDuoi ? 15.0 * state.DKThepTrenChon : 0.0;
        BoTriThepDuoi(state, state.DKThepTrenChon, dMin, dMax, LUon, Dam);
    }
    BoTriThepCauTao(Dam);
    BoTriThepGiaCuong(state, Dam);
    supports.restore();
    BoTriThepDai(state, Dam);

    // Legs bent into the supports end the cover short of the support's far face.
    for (KThepDC& bar : Dam.ThepTren) {
        if (bar.ktt == 4 || bar.ktt == 2)
            bar.lneo[0] -= Dam.LopBVDam;
        if (bar.ktt == 4 || bar.ktt == 3)
            bar.lneo[1] -= Dam.LopBVDam;
    }
}

} // namespace kp::drawing
