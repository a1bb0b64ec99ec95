#pragma once
// Bar callouts of the beam drawings: leaders from the bars to a shelf, the bar mark in a circle at the
// shelf's end and the description (count and diameter) on the shelf. Lengths are signed: the sign says on
// which side a figure goes. Leaders and shelves lie on "Text" (colour 4), mark circles of radius H on "Axis"
// (colour 4), mark texts on "Axis" (colour 2) half a text height below the circle's centre, descriptions on
// "Text" (colour 2).

#include "drawing/beams/TrangThaiVeDam.h"
#include "platform/cad/model/Document.h"

#include <string>

namespace kp::drawing {

// Up to four leaders from (x, y), (x + g1, y), (x + g1 + g2, y), (x + g1 + g2 + g3, y) (a zero gap draws
// none), each running (dx, dy) to the shelf at y + dy, which ends s past the last leader; the mark circle
// beyond the shelf's end (before it when s < 0, none when s = 0). Lowers st.CaoDoThapNhat to the shelf.
void VeGhiChuThep(cad::Document& doc, TrangThaiVeDam& st, const std::string& mark, const std::string& text, double x,
                  double y, double s, double g1, double g2, double g3, double dx, double dy);

// The same with up to five leaders; leaves st.CaoDoThapNhat alone; with s < 0 the circle is on "Text".
void VeGhiChuThep5(cad::Document& doc, const TrangThaiVeDam& st, const std::string& mark, const std::string& text,
                   double x, double y, double s, double g1, double g2, double g3, double g4, double dx, double dy);

// Two marks at one shelf: two circles touching at the shelf's end (none when s = 0; the shelf still runs one
// text height past its end), the lower mark with its description under the shelf, the upper one over it.
void VeGhiChuKep(cad::Document& doc, const TrangThaiVeDam& st, const std::string& lowerMark,
                 const std::string& lowerText, const std::string& upperMark, const std::string& upperText, double x,
                 double y, double s, double g1, double g2, double g3, double dx, double dy);

// One leader from (x, y) running L along and D down, the circle under its end and the description reading
// upwards along the vertical leg.
void VeGhiChuGapXuong(cad::Document& doc, const TrangThaiVeDam& st, const std::string& mark, const std::string& text,
                      double x, double y, double L, double D);

// A bracket joining the two bars at (x - w, y) and (x + w, y), upwards when h > 0 and downwards otherwise,
// with its leader extended by e, the circle at the leader's end and the description along the leader.
void VeGhiChuThepCauTao(cad::Document& doc, const TrangThaiVeDam& st, const std::string& mark, const std::string& text,
                        double x, double y, double e, double h, double w);

// The same bracket led out to the left, in the column of the bars' callouts and clear of the dimension
// columns on the right: it joins the bars at y + b (above them when b > 0) and runs on as a shelf to the
// circle at x - w - e - H, the description written on the shelf.
void VeGhiChuThepCauTaoTrai(cad::Document& doc, const TrangThaiVeDam& st, const std::string& mark,
                            const std::string& text, double x, double y, double e, double b, double w);

// The length of a callout's text of height h (on the callouts' style "DTThuong"), as the document measures it.
double DoDaiChuGhiChu(const cad::Document& doc, const std::string& text, double h);

} // namespace kp::drawing
