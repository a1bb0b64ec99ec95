#pragma once
// Putting the lists handed back by the span and storey grid editors into the model. Every caller (the
// new-project dialog, the commands "Sửa lưới nhịp" and "Sửa lưới tầng", a double pick on an axis or a
// storey in the views) applies them through these steps and then does its own renaming and redrawing.

#include "shared/model/Model.h"

#include <vector>

namespace kp {

// Coordinates closer than this (project length unit) are the same coordinate when nodes follow their axes
// or storeys.
inline constexpr double kDungSaiLuoi = 0.001;

// The X and Y axis lists of the span grid editor. With `dichChuyenNut`, every list axis whose model axis of
// the same ID moved by more than kDungSaiLuoi takes along the nodes standing on its old coordinate (x for X
// axes, y for Y axes); each node moves at most once per direction, by the axis it stood on before the
// edit, so that axes moved onto each other's old places do not carry nodes twice. Then each non-empty list
// is sorted by coordinate, its spacings derived (0 for the last axis) and copied into MangTrucX or
// MangTrucY; an empty list leaves its array as it is. True when some node moved.
bool ApDungLuoiNhip(Model& model, std::vector<KTrucKT> trucX, std::vector<KTrucKT> trucY, bool dichChuyenNut);

// The storey list of the storey grid editor (lowest storey first). With `dichChuyenNut`, every list storey
// whose model storey of the same ID moved by more than kDungSaiLuoi takes along the nodes at its old level
// and, when some node stood there, the slab centres at that level, each at most once. Then a non-empty list
// replaces MangTang in the list's order. True when some node or slab moved.
bool ApDungLuoiTang(Model& model, std::vector<KTang> tang, bool dichChuyenNut);

} // namespace kp
