#pragma once
// Everything the drawing library keeps between two calls of its exports. The program owns one instance for
// its run and hands it to every export as the first argument; tests make their own. A default-constructed
// state holds the load values (empty lists, zero fields, DKDaiCSDL 8).

#include "drawing/footings/KGiaoDam_Mong.h"
#include "drawing/services/KCacMatBangKetCau.h"
#include "shared/detailing/KDuLieuCot.h"
#include "shared/detailing/Kdamlt.h"
#include "shared/foundation/TMangMongDon_Coc.h"
#include "shared/foundation/TMongDon_Coc.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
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
    // Tie-beam crossings of the footings last drawn on the foundation plan, one per placed footing
    // (same index as MangMongDon_CocVe); emptied by the footing detail sheet.
    std::vector<AKGiaoDam_Mong> MangGiaoDam_Mong;
    std::uint8_t DKDaiCSDL = 8;                  // stirrup diameter of the design results, mm
    // The members of every continuous beam of the model by its name (numbers from 1 in the program's member
    // list), set by the floor-plan intake; the plan spans read the design of a group's other beams through it.
    std::map<std::string, std::vector<int>> ThanhCuaDam;
    // The plan direction of every member of ThanhCuaDam, from its start node to its end node (model units), by
    // its number, set with it. The design writes a member's stations from its start node, so the stations of two
    // beams of a group pair section for section when their members run the same way and mirrored when they run
    // opposite ways; a member missing here pairs either way.
    std::map<int, std::array<double, 2>> HuongThanh;
    // Per representative beam, the beams of its group whose design asks more than 10 % more or less than the
    // representative's somewhere, as the plan spans last read them; the beam drawing step names them.
    std::map<std::string, std::vector<std::string>> DamKhacDaiDien;

    // Automatic bar arrangement of beams and columns (drawing/arrangement).
    std::array<std::uint8_t, 20> MangDKThep{}; // standard bar diameters, mm, ascending; zero until filled
    double KhoangHoThep = 50;                  // clear spacing between the bars of one layer, mm
    bool LoiBoTriThep = false;                 // an arrangement step has shown an error message
    std::uint8_t DKThepTrenChon = 0;           // main top-bar diameter of the last top-bar arrangement, mm
    std::uint8_t SoThanhMotLop = 0;            // bars that fit in one layer of the beam being arranged
    double LNhipKhongCatThep = 0;              // span length below which a span's bars are not cut, mm
    // The beam the driver is arranging (its name, for the messages); empty outside the driver. While it is
    // set the arrangement steps keep their messages for the run's report instead of showing them.
    std::string DamDangBoTri;
    // What the beam arrangement could not do since the run began, one line per beam and reason or per beam,
    // span and face left short: the run shows them in one message at its end.
    std::vector<std::string> ThongBaoBoTriDam;
    // What the beam arrangement drew outside the user's limits or the code's cover since the run began, one line
    // per beam and face: bars above "Đường kính thép lớn nhất", bars whose cover is smaller than their diameter.
    std::vector<std::string> GhiChuBoTriDam;
    // A heading written over the beam sheet and over the column sheet when it is not empty: the program says
    // there that the steel drawn is not taken from current design results. Every later drawing of the sheet
    // (renumbering, arrangement, regrouping) writes it again until the program changes it.
    std::string GhiChuBanVeDam;
    std::string GhiChuBanVeCot;

    bool operator==(const LibraryState&) const = default;
};

} // namespace kp::drawing
