#pragma once
// The isolated footings and pile caps on the foundation plan: each placement matched to its column node and its
// footing type, drawn as its outline (broken where a tie beam crosses it) with the lean-concrete line, the
// pedestal, the slope edges and a two-line label. Lengths are plan units (millimetres).

#include "drawing/footings/KGiaoDam_Mong.h"
#include "drawing/services/LibraryState.h"
#include "platform/cad/model/Document.h"

#include <functional>
#include <string>

namespace kp::drawing::mong {

// Column sizes of a footing drawing from a column section: hc along x (`hmc`), bc along y (`bmc`). A section
// with `bmc` 0 and `hmc` not 0 is square (bc = hc); a round section (`bmc` > 0, `hmc` 0) counts with its
// diameter in both directions. An empty section gives 0, 0.
struct KichThuocCot {
    double hc = 0;
    double bc = 0;
    bool coCot() const { return hc > 0 && bc > 0; }
};
KichThuocCot kichThuocCot(const KmcThepCot& c);

// Offset of the column centre from the footing centre along one direction, by the footing's alignment code:
// 0 centred, 1 against the low edge, 2 against the high edge, 3 by `dolech`; another code gives 0.
double doLechCot(std::uint8_t code, double size, double column, double dolech);

// Told, as the footings are drawn, that `phan` of the `tong` parts of the work are done (2 per placement: its
// symbol, then its label placed); false stops the drawing there, with what was drawn left in the document for
// the caller to put back.
using BuocVeMong = std::function<bool(long long phan, long long tong)>;

// Matches every placement of `state` to its column node and footing type (writing IDNutCot and IDKieuMong),
// gives matched nodes without a section the section of their column, resets MangGiaoDam_Mong to one record
// per placement and draws every placement whose type is known. Placements without a node get an empty column
// section. `buoc` (none: not asked) is told after each placement drawn and each label placed, and once at the
// end with every part done.
void VeMongDonTrenMatBang(LibraryState& state, cad::Document& doc, const BuocVeMong& buoc = {});

// The symbol of one placement at its point (x, y): `type.Ten` is the label's upper line, `columnName` its lower.
void VeKyHieuMong(const LibraryState& state, cad::Document& doc, const TMongDon_Coc& type, AKGiaoDam_Mong& sides,
                  double x, double y, const KmcThepCot& column, const std::string& columnName);

// A two-line label with a leader from (x, y); nothing when `upper` is empty. Text height CaoChu_MBKC of the plan
// model.
void GhiTenMong(const LibraryState& state, cad::Document& doc, const std::string& upper, const std::string& lower,
                double x, double y);

// The name a footing's drawings show: the placement's group, or its own name while it belongs to no group.
std::string tenHienThi(const TMangMongDon_Coc& placement);

} // namespace kp::drawing::mong
