#pragma once
// The column section editor without its window: one storey section of a column, its grid of admissible bar
// positions, the bar list and the stirrup list as the editor shows them (texts), the input of bars and
// stirrups on grid points, the editing of the lists, the grid-parameter changes and the section written back.
//
// The lists, not the arrays of the working section, hold the bars and stirrups while the editor is open; the
// confirmation (`BtnOKClick`) rebuilds the arrays from them.

#include "drawing/columns/LuoiThep.h"
#include "platform/cad/model/Document.h"
#include "shared/detailing/KDuLieuCot.h"

#include <array>
#include <string>
#include <vector>

namespace kp::reinforcement {

// Row of the bar list: "STT", "Số hiệu", "Đường kính", "Hàng", "Cột", "Toạ độ X", "Toạ độ Y".
using HangThepDoc = std::array<std::string, 7>;
// Row of the stirrup list: "STT", "Số hiệu", "Đường kính", "K.cách", "Kiểu", "X1", "Y1", … "X4", "Y4".
using HangThepDai = std::array<std::string, 13>;

enum CotThepDoc { kSTT = 0, kSoHieu = 1, kDuongKinh = 2, kHang = 3, kCot = 4, kToaDoX = 5, kToaDoY = 6 };
enum CotThepDai { kDaiSTT = 0, kDaiSoHieu = 1, kDaiDuongKinh = 2, kDaiKhoangCach = 3, kDaiKieu = 4, kDaiX1 = 5 };

// A pickable grid point: position and its grid row and column ("idh", "idc"); on a round section `idh` is the
// position number on the circle and `idc` 0.
struct DiemBat {
    double x = 0;
    double y = 0;
    int idh = 0;
    int idc = 0;
};

// Six-point outline of a stirrup as the editor draws it.
using DuongDai = std::array<drawing::DiemLuoi, 6>;

// Values that live for the whole run of the program, not for one opening of the editor.
struct TrangThaiChungTietDienCot {
    bool LatSoHieu = false; // alternation of the mark advance under "1 phương"
};
TrangThaiChungTietDienCot& trangThaiChung();

extern const char* const kKieuDaiTuGiac; // "Tứ giác"
extern const char* const kKieuDaiDon;    // "Đơn"
extern const char* const kKieuDaiTron;   // "Tròn"

class TietDienCot {
public:
    // The controls' values. `kieuBoTri` 1 is "1 phương", 2 "Chu vi"; `kieuDai` 0 "Tứ giác", 1 "Đơn".
    struct ThongSo {
        int kieuBoTri = 1;
        int a = 20;
        int al = 50;
        int slth = 3;
        int sltb = 3;
        int soThanhTron = 8;
        bool tuSinhThep = true;
        bool cheDoThepDai = false;
        std::string soHieu = "1";
        std::string duongKinh = "18";
        int kieuDai = 0;
        std::string khoangCach = "100";
    };

    enum class KetQuaNhap { DaThem, DaTonTai, KhongThem };

    // Opens `section` (the working copy of one storey): size and parameter defaults, the two lists and the
    // arrangement kind ("Chu vi" forced when `kieuNoiThep` is 2, bars cut at mid-storey). `tiLeMC` is the
    // scale of the section views, used for rotated stirrups.
    void mo(const KmcThepCot& section, int kieuNoiThep, double tiLeMC);

    ThongSo thongSo;
    std::vector<HangThepDoc> thepDoc;
    std::vector<HangThepDai> thepDai;
    bool thepDocBat = false; // bar list enabled (holds bars)
    bool thepDaiBat = true;
    bool xoaBat = true; // "Xoá" enabled
    int hangChonDoc = -1; // selected rows, -1 none
    int hangChonDai = -1;

    bool laTron() const { return drawing::laMatCatTron(mc_); }
    int kieuNoiThep() const { return kieuNoiThep_; }
    // The working section with the controls' parameters taken over (the redraw's first steps).
    const KmcThepCot& matCat() const { return mc_; }
    void capNhatThongSo();
    double DKThepVe() const;
    // The bar grid (bar mode) or the stirrup grid (stirrup mode) of the current parameters.
    const drawing::LuoiThep& luoi() const { return luoi_; }
    void tinhLuoiThepDoc();
    void tinhLuoiThepDai();

    double IDHangtoY(int id) const;
    double IDCottoX(int id) const;
    int YtoIDHang(double y) const;
    int XtoIDCot(double x) const;
    int XYtoIDHang(double x, double y) const;
    drawing::DiemLuoi viTriTron(int u, int n) const; // position u (0-based) of n on the circle

    // Pickable points of the current mode and parameters, and the nearest of them to (x, y) by the editors'
    // grid snapping (among equally near points the later one); false when there is none.
    std::vector<DiemBat> diemBat() const;
    bool batDiem(double x, double y, DiemBat& out) const;

    // Bar input at the grid point nearest to (x, y): the row, the mirror bars and the mark advance.
    KetQuaNhap nhapThepDoc(double x, double y);
    // Stirrup input from the snapped corners (two for "Đơn", four for "Tứ giác"); fewer corners add nothing.
    KetQuaNhap nhapThepDai(const std::vector<drawing::DiemLuoi>& goc);
    // The stirrup row of a drawn stirrup polyline found by its corner texts, -1 when none.
    int timThepDai(const HangThepDai& hang) const;

    // Deletes the selected row of the current mode's list.
    void xoa();
    // Sets a cell of the bar list ("Số hiệu" or "Đường kính") and spreads marks and diameters.
    void suaO(int row, int col, const std::string& text);

    // True when a grid-parameter change would lose steel and must be confirmed first.
    bool canHoiXoaThep() const;
    void xoaHetThep();
    // True when the arrangement kind `kieu` may be chosen ("1 phương" is refused at mid-storey splices).
    bool choPhepKieuBoTri(int kieu) const { return !(kieu == 1 && kieuNoiThep_ == 2); }
    // Bars of a round section regenerated for `n` bars.
    void doiSoThanhTron(int n);
    // Bar mode or stirrup mode (the diameter shown changes to 16 or 8).
    void chonCheDo(bool thepDai);

    // The section built from the lists and parameters (the confirmation).
    KmcThepCot ketQua() const;
    // Writes `section` into storey `idTang` of `cot` and fills unset values of the column's other storeys.
    static void ghiLai(KCOT& cot, int idTang, const KmcThepCot& section);

    // Outlines of the stirrups of the stirrup list (the hoop of a round section not included).
    // `hang` receives the stirrup-list row of each outline.
    std::vector<DuongDai> duongDai(std::vector<int>* hang = nullptr) const;
    // The stirrup array rebuilt from the stirrup list (also done at every redraw).
    KArrThepDai thepDaiTuDanhSach() const;

private:
    void datHangThepDoc(int r, int c, double x, double y, const std::string& sh, const std::string& dk);
    void datThepDaiMacDinh();
    bool coThepTai(const std::string& hang, const std::string& cot) const;
    void danhSoLai();

    KmcThepCot mc_;
    drawing::LuoiThep luoi_;
    int kieuNoiThep_ = 0;
    double tiLeMC_ = 0;
};

// Empties `doc` and draws the editor's picture of `t` (`VeAll`): the editor set-up with text height `h`, the
// outline and axes, the pickable grid points (colour 250, "idh"/"idc"), the grid lines, the bars (dots of
// colour 6 on "Steel") and the stirrups (width d/2 on "Steel", tagged "SH", "DK", "KCT", "KIEU", "X1" … "Y4").
void VeAll(cad::Document& doc, const TietDienCot& t, double h);

} // namespace kp::reinforcement
