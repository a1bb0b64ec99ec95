#pragma once
// Helpers over axis and storey lists shared by the grid editors, the generator and the commands that
// apply an edited grid: ordering, spacings, fresh IDs and the axis colour table.

#include "shared/model/KTang.h"
#include "shared/model/KTrucKT.h"

#include <string>
#include <string_view>
#include <vector>

namespace kp {

// Sorts by coordinate, ascending, by pairwise exchange (for each position, every later axis with a smaller
// coordinate is exchanged with it), so that axes of equal coordinate keep the order the editors show.
void SapXepTheoToaDo(std::vector<KTrucKT>& truc);
// KhoangCach of each axis := coordinate of the next axis minus its own; 0 for the last.
void TinhKhoangCach(std::vector<KTrucKT>& truc);

// The smallest positive integer not used as ID in the list.
int IDChuaDung(const std::vector<KTrucKT>& truc);
int IDChuaDung(const std::vector<KTang>& tang);

// The colour table of the axis lines: name, CAD colour index and cell fill, in the order of the colour
// menus.
struct MauLuoi {
    const char* ten;
    int mau;
    int r, g, b;
};
const std::vector<MauLuoi>& BangMauLuoi();
// Colour index of a name of the table; -1 for a name outside it.
int LayMauLuoi(std::string_view ten);
// Name of a colour index of the table; empty for an index outside it.
std::string LayTenMauLuoi(int mau);
// The table entry of a name; null for a name outside the table.
const MauLuoi* LayMauLuoiFill(std::string_view ten);

} // namespace kp
