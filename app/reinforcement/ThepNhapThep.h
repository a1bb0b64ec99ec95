#pragma once
// The bar figures of the beam editor's elevation. Every longitudinal bar is a pair of figures on layer
// "Steel": a hidden main line from the bar's start to its end at its row level, labelled
// "beam-KIND-layer-index" (KIND "THEPTREN", "THEPDUOI" or "THEPCT", index in that array of the record, such
// as "0-THEPDUOI-1-3"), and a visible shape polyline showing the bar with its hooks or bends, whose one datum
// "MainHandle" holds the main line's handle as decimal text.

#include "app/reinforcement/NhapThep.h"

#include <optional>
#include <string>

namespace kp::reinforcement {

// The "MainHandle" datum: a handle as decimal text and back (kNoHandle for a text that is none).
std::string ChuoiHandle(cad::Handle h);
cad::Handle DocHandle(const std::string& text);

// Every figure in display state 1 (highlighted) goes back to state 0.
void XoaDanhDauChon(cad::Document& doc);

// Moves the main line's ends to XDau and XCuoi at the level of its start; an unknown handle does nothing.
void DoiDauThanhThep(cad::Document& doc, cad::Handle line, double XDau, double XCuoi);

// Replaces the shape polyline of the main line `line` by one of shape code `shape` (0, 1 straight, 2 hook at
// the start, 3 at the end, 4 at both, 5 bent up through xA0, xA, xB, xB1 at Ytop); hooks turn towards the
// beam (down from a top bar, up from a bottom bar). Returns the polyline's handle, kNoHandle for another code
// or an unknown line.
cad::Handle VeNeoThep(cad::Document& doc, cad::Handle line, int shape, double xs, double xe, double xA0, double xA,
                      double xB, double xB1, double Ybar, double Ytop, double leftLength, double rightLength);

// Draws the main line and shape polyline of every bar of `Dam` on the rows of `CaoDoHopLy` (the table of the
// elevation, twelve rows): bottom bars, then top bars, then side bars, each in index order; `IDDamVe` is the
// beam index written into the labels. A bar of a layer whose row is taken by an earlier bar's figure goes on
// the alternate row; rows beyond the table fall back on the lowest bottom row, layers outside 1 to 4 on the
// rows of layer 1.
void VeToanBoThepDam(cad::Document& doc, const KCaoDoHopLy& CaoDoHopLy, const Kdamlt& Dam, int IDDamVe);

// The entry values of one bar as the editor's controls hold them.
struct ThongSoThanhThep {
    std::string SH, ST, VT, Lop, DK, shape, leftText, rightText, startSpan, startDistance, endSpan, endDistance,
        steelKind;
    double xA0 = 0, xA = 0, xB = 0, xB1 = 0, bendAngle = 0;
};

// Writes the bar of the main line `line` into `Dam` (beam `beamIndex` of the working copy): a new record of
// the family the line's level and the layer give (top, side or bottom), or, with `update`, the record its
// label names, moved to the new family when the change puts it into another one (the labels of the bars are
// then renumbered so that each names its record). Every entry is converted before anything is written: when
// one is not a number, `error` names the field and nothing changes. A line at level 0 or a top bar of
// negative layer writes nothing. Returns true when a record was written.
bool LuuThanhThep(cad::Document& doc, bool update, Kdamlt& Dam, int beamIndex, cad::Handle line,
                  const ThongSoThanhThep& in, std::string& error);

// The entry values of the bar a main line names, for the editor to put into its controls.
struct GiaTriThanhThep {
    int spnSHT = 0, spnSTT = 0, spnVTT = 0, spnLopThep = 0;
    std::string DK;                 // the diameter item to choose
    std::string txtCDNT, txtCDNP;   // hook lengths
    int cmbTTNDau = -1, cmbTTNCuoi = -1;
    std::string txtKCD, txtKCC;     // start and end distances
    int cmbLoaiThep = 1;            // 0 "Trơn" for "T", 1 "Gai"
    std::string shape;              // the shape code as text
    bool thepCT = false;            // a side bar: the bend controls go off and the straight shape is pressed
};

// Reads the bar the label of `line` names in `Dam`; none when the label names no bar. The line gets colour
// 250 and stays hidden.
std::optional<GiaTriThanhThep> HienThongSoThep(cad::Document& doc, cad::Handle line, const Kdamlt& Dam);

} // namespace kp::reinforcement
