#pragma once
// Drawing the rebar schedule as a table into a CAD document: the heading, one row per schedule row with a
// sketch of the bar shape, the member names written sideways and the weight summary. Every entity of the
// table carries the extended-data item "ID BangTK" (16-bit integer), by which the next table erases it.
//
// Positions are multiples of the table unit u from the table's left edge X0; a row is 3.6u high. The ten
// column lines stand at 0, 6, 10, 34.2, 39.6, 48.4, 53.7, 59, 67.8 and 76.6 u.

#include "drawing/schedule/KBangThongKe.h"
#include "platform/cad/model/Document.h"

#include <array>
#include <string>

namespace kp::drawing {

inline constexpr const char* kTheBangThongKe = "ID BangTK";

// What the heading and the rows of one table share while it is drawn.
struct KTrangThaiBangThongKe {
    double u = 100.0;                       // table unit
    double TyTrongThep = 7850.0;            // steel density, kg/m3
    int SoLeKhoiLuong = 2;                  // decimals of the weights
    std::array<cad::Entity*, 10> DuongCot{}; // the column lines, left to right (drawn by the heading)
    double ChieuDaiHang = 0;                 // total length of the last row drawn, mm
};

// Row routines: each draws one row whose bottom is at `Yrow` (line, mark, shape sketch with its segment
// lengths, diameter, one-bar length with laps, counts per member and in all, total length in metres and
// weight, both totals with the weight's 2 decimals), sets the row's total length in `bang`, and returns the
// row's weight rounded to 2 decimals. A bar longer than 11700 mm of a diameter of 10 mm or more gets
// trunc(length / 11700) laps of `ThepNoi` diameters. With `BaNhom` the column lines are lengthened down to
// the row.
double VeHangThepThang(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Yrow,
                       const std::string& SH, double L2, double DK, double SoThanh, double ThepNoi, int SoluongCK,
                       int tag, bool BaNhom);
double VeHangThepMotDauUon(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Yrow,
                           const std::string& SH, double L1, double L2, double DK, double SoThanh, double ThepNoi,
                           int SoluongCK, int tag, bool BaNhom);
double VeHangThepHaiDauUon(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Yrow,
                           const std::string& SH, double L1, double L2, double L3, double DK, double SoThanh,
                           double ThepNoi, int SoluongCK, int tag, bool BaNhom);
// Closed stirrup: length 2 L1 + 2 L2 + 2 M; its row line lies on "NetMo".
double VeHangThepDai(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Yrow,
                     const std::string& SH, double L1, double L2, double M, double DK, double SoThanh,
                     double ThepNoi, int SoluongCK, int tag, bool BaNhom);
// Bar with four break points: length 2 L1 + 2 L2 + L3.
double VeHangThepXien(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Yrow,
                      const std::string& SH, double L1, double L2, double L3, double DK, double SoThanh,
                      double ThepNoi, int SoluongCK, int tag, bool BaNhom);
// Single tie: a straight leg with a hook at each end, length L1 + 2 M; row line on "NetMo".
double VeHangThepDaiDon(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Yrow,
                        const std::string& SH, double L1, double M, double DK, double SoThanh, double ThepNoi,
                        int SoluongCK, int tag, bool BaNhom);
// Circular hoop of diameter D1: length pi D1 + 2 M rounded to whole millimetres; row line on "NetMo".
double VeHangThepDaiTron(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Yrow,
                         const std::string& SH, double D1, double M, double DK, double SoThanh, double ThepNoi,
                         int SoluongCK, int tag, bool BaNhom);

// The heading of a table whose top-left corner is (X0, Y0): title, captions, heading lines and the ten
// column lines, which become those of `bang`. `YDuoi` 0 draws the column lines of the heading band only
// (the outer ones down to Y0 - 24u); otherwise the outer lines run down to `YDuoi` and the inner ones to
// the bottom of row `SoHang`.
void VeTieuDeBangThongKe(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Y0, double YDuoi,
                         int SoHang);

// The summary line of diameter group `nhom` (0: up to 10 mm, 1: 11 to 18 mm, 2: from 19 mm) with its total
// weight, right-aligned in 8 characters with 2 decimals.
std::string DongTrongLuongNhom(int nhom, double KhoiLuong);
// The summary line of one diameter: its total weight (kg) and total length (mm, shown in metres), both with
// exactly 2 decimals like every total of the table.
std::string DongTrongLuongDK(int DK, double KhoiLuong, double ChieuDai);

// Erases the earlier schedule table of the document (the entities tagged "ID BangTK") and draws `bang`
// to the right of what the document holds: members without rows are left out; `BaNhom` gives the weight
// summary by the diameter groups up to 10, 11 to 18 and from 19 mm, else one line per diameter. Fills
// YCKBatDau, YThepCuoi, KhoiLuong and ChieuDai of `bang`.
void VeBangThongKe(cad::Document& doc, KBangThongKe& bang, bool BaNhom, double u);

} // namespace kp::drawing
