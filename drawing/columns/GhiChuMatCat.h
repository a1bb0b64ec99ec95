#pragma once
// The callout shapes of the column cross-sections: the bar dot, the leaders with their bubble (a circle holding
// the mark) and label, the group callouts whose legs run from every bar of a group to one level, and the axis
// bubble. Leaders and circles go on layer "Text" in colour 4; marks and labels on "Text", style "DTThuong",
// height h of the state, colour 2. Lengths, rises and coordinates are drawing units, angles degrees.
//
// A leg that rises by r at the angle f runs cot(f)·|r| to the left of its bar.

#include "drawing/columns/TrangThaiMatCat.h"
#include "drawing/services/ChoGhiChu.h"
#include "shared/detailing/KThepGC.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kp::drawing {

// A solid dot of `diameter` in `colour` at (x, y), on the document's current layer.
cad::Entity& VeChamThep(TrangThaiMatCat& st, int colour, double x, double y, double diameter);

// Leader from (x0, y0) right by L, then down by R (up when R is negative), the bubble at its end and the label
// along the vertical leg; a downward leader also gets a tick above its start. Sets the text height to 100 for
// the rest of the section.
void GhiChuGapDung(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double x0, double y0,
                   double L, double R);
// The same leader with the current text height and without the tick.
void GhiChuGapDung2(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double x0, double y0,
                    double L, double R);
// Horizontal leader from (x0, y0) left by L, the bubble beyond its end, the label above the leader.
void GhiChuNgang(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double x0, double y0,
                 double L);
// Axis bubble: a circle of radius h whose right end is (x, y), the name centred in it (colour 4).
void VeBongTruc(TrangThaiMatCat& st, const std::string& name, double x, double y);
// Inclined leg from (x0, y0) rising by R at the angle f (60 when 0), then a horizontal leader to the left ending
// L left of (x0, y0), with the bubble.
void GhiChuXien(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double L, double f,
                double x0, double y0, double R);
// Group callout: the level lies R/2 above the first bar; every bar gets a leg up (or down) to the level and a
// dot; the bubble stands L left of the first bar. Leaves its level in `CaoDoGhiChu`. f is 30 when 0.
// `cham` false: the bars' dots are drawn already.
void GhiChuNhom(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double L, double f, double R,
                const KThepGCCot& points, bool cham = true);
// Group callout for a row of bars: as GhiChuNhom, f 60 when 0, the level line running to the knee of a leg
// parallel to the first at the last bar.
void GhiChuNhomHang(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double L, double f,
                    double R, const KThepGCCot& points, bool cham = true);
// Group callout with equal parallel legs rising by R from every bar; the level line joins the first and the
// last knee. f is 30 when 0. `CaoDoGhiChu` is left as it was.
void GhiChuNhomSongSong(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double L, double f,
                        double R, const KThepGCCot& points, bool cham = true);

// A leader line from (x1, y1) to (x2, y2) without a bubble, on "Text" in colour 4.
void VeDuongDan(TrangThaiMatCat& st, double x1, double y1, double x2, double y2);

// A short line at 45° through (x, y), 7.5 either way, on "Text" in colour 4.
void VeGachCheo(TrangThaiMatCat& st, double x, double y);

// Room for callouts (drawing/services/ChoGhiChu.h) within a section: a callout keeps clear of what the section
// shows, the figures drawn since `st.batDau` (up to the entity `den` when not negative), with the section's
// text height.
VatCanGhiChu VatCanMatCat(const TrangThaiMatCat& st, int den = -1);
int SoVaCham(const TrangThaiMatCat& st, const HinhGhiChu& f, const VatCanGhiChu& o);
std::vector<std::pair<double, double>> CacNuocDi(const TrangThaiMatCat& st, double huongX,
                                                 const std::vector<double>& slides);
std::pair<double, double> ChonNuocDi(const TrangThaiMatCat& st,
                                     const std::function<HinhGhiChu(double, double)>& hinh,
                                     const std::vector<std::pair<double, double>>& moves, int* vaCham = nullptr);
std::pair<double, double> ChonNuocDiNhieuPhan(const TrangThaiMatCat& st,
                                              const std::function<std::vector<HinhGhiChu>(double, double)>& hinh,
                                              const std::vector<std::pair<double, double>>& moves,
                                              int* vaCham = nullptr);
std::pair<double, double> ChonNuocDiNhieuPhan(const TrangThaiMatCat& st, const DatCacPhan& datPhan,
                                              const std::vector<std::pair<double, double>>& moves,
                                              int* vaCham = nullptr);
// The figure of a callout whose bubble is centred at (cx, cy) and whose label starts at (lx, ly): the
// bubble, the mark in it and the label (leaders not included).
HinhGhiChu HinhBongVaNhan(const TrangThaiMatCat& st, const std::string& mark, const std::string& label, double cx,
                          double cy, double lx, double ly);

// The figures the shapes above draw, with the same arguments, for the search for their place. A bent
// leader's figure takes the text height it is drawn with.
HinhGhiChu HinhGhiChuNgang(const TrangThaiMatCat& st, const std::string& mark, const std::string& label, double x0,
                           double y0, double L);
HinhGhiChu HinhGhiChuXien(const TrangThaiMatCat& st, const std::string& mark, const std::string& label, double L,
                          double f, double x0, double y0, double R);
// The grouped callouts' figures are made into `out` (emptied first, its storage used again: a search makes them
// at every move it tries).
void HinhGhiChuNhom(HinhGhiChu& out, const TrangThaiMatCat& st, const std::string& mark, const std::string& label,
                    double L, double f, double R, const KThepGCCot& points);
void HinhGhiChuNhomHang(HinhGhiChu& out, const TrangThaiMatCat& st, const std::string& mark,
                        const std::string& label, double L, double f, double R, const KThepGCCot& points);
HinhGhiChu HinhGhiChuNhomSongSong(const TrangThaiMatCat& st, const std::string& mark, const std::string& label,
                                  double L, double f, double R, const KThepGCCot& points);
HinhGhiChu HinhGhiChuGapDung(const TrangThaiMatCat& st, double h, const std::string& mark, const std::string& label,
                             double x0, double y0, double L, double R);

// The label of a bar group: count, the diameter sign and the diameter ("4%%c20").
std::string nhanThep(int count, int dk);
// The label of a stirrup: the diameter sign, the diameter, "a" and the spacing ("%%c8a200").
std::string nhanThepDai(int dk, int kct);

} // namespace kp::drawing
