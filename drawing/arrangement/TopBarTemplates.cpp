#include "drawing/arrangement/TopBarTemplates.h"

#include "drawing/arrangement/SpanHelpers.h"

#include "drawing/arrangement/BarCombinations.h"
#include "drawing/arrangement/SectionHelpers.h"
#include "drawing/services/TextHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kp::drawing {

namespace {

// The next smaller standard diameter of index idx, or d itself when there is none.
std::uint8_t nextSmaller(const LibraryState& state, std::uint8_t d, std::uint8_t idx) {
    return idx == 0 ? d : state.MangDKThep[idx - 1u];
}

// One tried diameter of the choice.
struct KChonThep {
    int IDThep = 0;               // index of the diameter
    std::uint8_t DKThep = 0;      // the diameter, mm
    double DTThep = 0;            // area of the trial template, mm2
    std::uint8_t SoThanh1Lop = 0; // bars per layer of the trial
    double DTThepChenhLech = 0;   // trial area minus the area it was built for, mm2; the score in the large list
};

struct ChoiceList {
    std::array<KChonThep, 20> entries{};
    int count = 0;
};

} // namespace

void TaoMatCatMauTren(const LibraryState& state, bool HaiLop, std::uint8_t n, std::uint8_t d, double A,
                      std::uint8_t idx, KMatCatBoTriThep& Mau, bool& QuaHaiLop, std::uint8_t dUser, std::uint8_t iMin) {
    const std::uint8_t d2 = dUser != 0 || idx <= iMin ? d : nextSmaller(state, d, idx);
    if (HaiLop)
        QuaHaiLop = false;
    bool tooDeep = false;
    CandidateList list = buildCandidates(A, d, d2, [&](const KBangTapHopThep& e) {
        if (HaiLop && barsInSection(e) > 2 * n) {
            tooDeep = true;
            return false;
        }
        return true;
    });
    if (tooDeep) {
        QuaHaiLop = true;
        return;
    }
    sortCandidates(list);
    const KBangTapHopThep* chosen = &list[list.count - 1];
    for (const KBangTapHopThep& e : list)
        if (barsInSection(e) <= 3 * n) {
            chosen = &e;
            break;
        }
    Mau = KMatCatBoTriThep{};
    DatNhomThep(Mau, n, barsInSection(*chosen), chosen->SOThanhPhu, d, d2, list);
    TinhDienTichMatCat(Mau);
}

void TaoMatCatThu(const LibraryState& state, std::uint8_t n, std::uint8_t d, std::uint8_t idx, KMatCatBoTriThep& Mau,
                  double A) {
    Mau = KMatCatBoTriThep{};
    const std::uint8_t d2 = nextSmaller(state, d, idx);
    CandidateList list = buildCandidates(A, d, d2);
    sortCandidates(list);
    const KBangTapHopThep& lightest = list[0];
    DatNhomThep(Mau, n, barsInSection(lightest), lightest.SOThanhPhu, d, d2, list);
    TinhDienTichMatCat(Mau);
}

void ChonDKThepTren(LibraryState& state, std::uint8_t iMax, std::uint8_t iMin, std::uint8_t& ChiSo, double BRong,
                    double DTMax, double DTMin, std::uint8_t& SoThanh) {
    if (iMax > 19 || iMin > 19)
        return;
    // Bars of diameter D (mm) that fit in one layer of the width BRong at the clear distance of top bars: 1 to 5.
    const auto barsPerLayer = [&](int D) { return soThanhMotLopBeRong(BRong, D, true, state.KhoangHoThep); };
    // What three full layers of diameter D carry, mm2.
    const auto threeLayers = [&](int D) { return 3 * barsPerLayer(D) * barArea(D); };

    if (threeLayers(state.MangDKThep[iMax]) < DTMax) {
        BaoLoiBoTri(state, "Cần tăng đường kính thép lớn nhất!");
        ChiSo = 0;
        return;
    }

    // Trial templates of every candidate diameter for one of the two areas.
    const auto tryDiameters = [&](double area) {
        ChoiceList list;
        for (int j = iMin + 1; j <= iMax; ++j) {
            const std::uint8_t D = state.MangDKThep[static_cast<std::size_t>(j)];
            if (!(threeLayers(D) > area))
                continue;
            KMatCatBoTriThep trial;
            TaoMatCatThu(state, barsPerLayer(D), D, static_cast<std::uint8_t>(j), trial, area);
            KChonThep& e = list.entries[static_cast<std::size_t>(list.count++)];
            e.IDThep = j;
            e.DKThep = D;
            e.DTThep = trial.DienTichThep;
            e.SoThanh1Lop = barsPerLayer(D);
            e.DTThepChenhLech = trial.DienTichThep - area;
        }
        return list;
    };
    const ChoiceList small = tryDiameters(DTMin);
    ChoiceList large = tryDiameters(DTMax);

    for (int i = 0; i < large.count; ++i) {
        KChonThep& e = large.entries[static_cast<std::size_t>(i)];
        for (int s = 0; s < small.count; ++s)
            if (small.entries[static_cast<std::size_t>(s)].DKThep == e.DKThep)
                e.DTThepChenhLech = 2 * e.DTThepChenhLech + small.entries[static_cast<std::size_t>(s)].DTThepChenhLech;
    }
    if (large.count == 0) {
        ChiSo = 0;
        return;
    }
    const KChonThep* best = &large.entries[0];
    for (int i = 1; i < large.count; ++i) {
        const KChonThep& e = large.entries[static_cast<std::size_t>(i)];
        if (e.DTThepChenhLech < best->DTThepChenhLech - kAreaTolerance)
            best = &e;
    }
    ChiSo = static_cast<std::uint8_t>(best->IDThep);
    SoThanh = best->SoThanh1Lop;
}

} // namespace kp::drawing
