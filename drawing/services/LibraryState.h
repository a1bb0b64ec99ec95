#pragma once
// Everything the drawing library keeps between two calls of its exports. The program owns one instance for
// its run and hands it to every export as the first argument; tests make their own. A default-constructed
// state holds the load values (empty lists, zero fields, DKDaiCSDL 8).

#include "drawing/services/KCacMatBangKetCau.h"
#include "shared/detailing/KDuLieuCot.h"
#include "shared/detailing/Kdamlt.h"
#include "shared/foundation/TMangMongDon_Coc.h"
#include "shared/foundation/TMongDon_Coc.h"

#include <cstdint>
#include <vector>

namespace kp::drawing {

// Frame box of the last plan drawn, plan units; zeros before the first plan.
struct KhungBao {
    double Xmax = 0;
    double Xmin = 0;
    double Ymax = 0;
    double Ymin = 0;

    bool operator==(const KhungBao&) const = default;
};

struct LibraryState {
    KCacMatBangKetCau CacMatBangKetCau;          // the plan model
    std::vector<KNhomDamBV> NhomDamBV;           // beam groups whose representative beam is drawn
    KArrDamLT DamLTVe;                           // continuous beams of the storey last recognised
    KDuLieuCot DuLieuCotVe;                      // column detailing data
    std::vector<TMongDon_Coc> MongDon_CocVe;     // scaled copy of the program's footing types
    std::vector<TMangMongDon_Coc> MangMongDon_CocVe; // scaled copy of the program's placed footings
    KhungBao KhungBaoMatBang;                    // frame box of the last plan drawn
    std::uint8_t DKDaiCSDL = 8;                  // stirrup diameter of the design results, mm

    bool operator==(const LibraryState&) const = default;
};

} // namespace kp::drawing
