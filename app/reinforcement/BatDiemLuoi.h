#pragma once
// Grid-point snapping of the reinforcement editors' drawings: while a bar is entered the cursor is pulled to
// the nearest visible point figure of the drawing (the grid points of the beam elevation or of a section
// grid) and a small filled circle marks that point.
//
// Each editor owns one `TrangThaiBatDiem` and hands it to every call. The marker is kept as a handle and
// looked up before every use, so a marker erased with the rest of a redrawn drawing counts as none.

#include "platform/cad/model/Document.h"

namespace kp::reinforcement {

struct TrangThaiBatDiem {
    bool DangBatDiemLuoi = false;            // snapping is on
    cad::Handle VongBatDiem = cad::kNoHandle; // the marker shown, if any
};

// The visible point entity nearest to (X, Y), the last of equally near ones; nullptr when there is none.
const cad::Entity* nearestVisiblePoint(const cad::Document& doc, double X, double Y);

// When snapping is on, moves (X, Y) to the nearest point figure that is not hidden (among equally near
// points the later one in drawing order) and, with `ShowMarker`, marks it: a circle of colour 1, filled, on
// layer "0", whose radius is the larger of the drawing's width / 250 and height / 100. The marker is only
// rebuilt when the snapped point changes. With no visible point nothing changes. When snapping is off the
// point stays and a marker still shown is removed. Returns true when a figure was added or erased (the
// view then needs a redraw).
bool BatDiemLuoiThep(cad::Document& doc, TrangThaiBatDiem& st, double& X, double& Y, bool ShowMarker);

// The same for a section grid whose points carry their grid row "idh" and column "idc": those data, when the
// snapped point has them as numbers, are returned in `Idh` and `Idc` (otherwise they stay as they were).
bool BatDiemLuoiThepMC(cad::Document& doc, TrangThaiBatDiem& st, double& X, double& Y, int& Idh, int& Idc,
                       bool ShowMarker);

} // namespace kp::reinforcement
