#pragma once
// What a local edit of the model (split, move, copy, merge, delete, a member added) does to the names:
// the members the edit did not touch keep every name they had, whatever the automatic naming of the whole
// building would now give them, and the members it made or moved are named from the grid without taking a
// name already in use. The whole-building renaming is the grid editors' "Đánh lại tên phần tử".
//
// Lengths are in the project length unit; HSmm is the number of millimetres in one unit (1/HSmm is the
// one-millimetre tolerance of coordinates).

#include "shared/model/Model.h"
#include "shared/naming/Naming.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace kp {

// The names and the end coordinates of every member before an edit, by member name (TGraphLine::Ten).
struct TenTruocSua {
    struct Thanh {
        int dau = 0, cuoi = 0;         // node names of the ends
        double x1 = 0, y1 = 0, z1 = 0; // start node
        double x2 = 0, y2 = 0, z2 = 0; // end node
        std::string TenTD, TenDamMe, TenNhomDam, TenCotMe;
    };
    std::unordered_map<int, Thanh> thanh;
    bool coDuLieu = false; // taken (an empty snapshot of a model without members still counts)
    // A member that was there before keeps its names by its number alone, wherever its ends now stand: a
    // storey inserted or deleted lifts, lowers and re-seats the members around it without making them
    // other members. Otherwise only a member with the same end nodes at the same places keeps its names.
    bool theoTenThanh = false;
};

TenTruocSua GhiTenTruocSua(const Model& model);

// Names the members after a local edit: `naming` (the automatic naming) runs over the model, then every
// member that existed before with the same end nodes at the same places (any member of the snapshot with
// theoTenThanh) gets back all its names. A member that is new or moved takes the parent name (TenDamMe of a
// beam, TenCotMe of a column) of the kept members that the automatic naming puts under the same parent as
// it (the rest of its continuous beam or column line); when no kept member is so put, its automatic parent
// name, or, when a kept member already carries that name elsewhere, a free one: the next free "DX n" for a
// chain, else the name followed by "_1", "_2" ... (its label follows its parent). Then its label (TenTD),
// taken in the order of the label it carried into the edit and along its line (midpoint z, y, x):
//  - a piece (a new member carrying the label of a member that is no longer there as it was: cut, merged)
//    takes that label, the later pieces of one member that label followed by ".2", ".3" ...;
//  - any other takes the label the automatic naming gives it where it stands; a moved member whose
//    automatic label is unavailable keeps its own when that still reads right (a beam under its parent, a
//    column in its storey piece);
//  - else the automatic label followed by "_1", "_2" ..., as a second member of one name.
// A label is unavailable when a member carries it or when a member that carried it was removed, cut or
// moved by this edit or removed earlier while the project is open (Model::TenThanhDaXoa), unless the member
// being named is the one that carried it. The labels that the edit removed are added to TenThanhDaXoa.
// Without a snapshot (coDuLieu false) the whole building is named.
void DatTenSauSuaCucBo(Model& model, const TenTruocSua& truoc, double HSmm, Naming& naming);

// Adds to model.TenThanhDaXoa the labels of the snapshot that no member of the model carries now (for the
// edits that remove members without naming any).
void GhiTenThanhDaXoa(Model& model, const TenTruocSua& truoc);

// Names the storeys that a copy or a move appended above the highest named storey (their names are
// empty): "Tầng " followed by the storey's position (0 the base) when no storey has that name, else the
// first "Tầng n" above it that none has; they become shown main storeys, and the storey height of the one
// below, when it had none, is the distance up to them. Returns the number of storeys named.
int DatTenTangMoiPhiaTren(std::vector<KTang>& tang);

} // namespace kp
