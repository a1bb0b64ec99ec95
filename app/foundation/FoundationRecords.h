#pragma once
// What the isolated-footing, strip-footing and tie-beam dialogs show and give back, without widgets: the
// values of each dialog as numbers (lengths in the project's length unit, bar spacings in millimetres),
// the values an add starts with (the remembered ones, kept in metres, scaled to the unit), the values an
// edit starts with (the entry's), the record built from the values on OK, and what an add remembers.
//
// Eccentricity and offset options are numbers: isolated footings 0 centred, 1 flush with the left (top)
// column face, 2 flush with the right (bottom) face, 3 the user's value; strip-footing flanges 0
// centred, 1 flush, 2 the user's value; the strip footing's axis 0 centred, 1 flush left, 2 flush right,
// 3 the user's value.

#include "app/foundation/PileLayout.h"
#include "app/input/RememberedDialogValues.h"
#include "shared/foundation/TCoc.h"
#include "shared/foundation/TKieuThepDai.h"
#include "shared/foundation/TMongBang.h"
#include "shared/foundation/TMongDon_Coc.h"
#include "shared/model/TTietDien.h"

#include <string>
#include <vector>

namespace kp::foundation {

// Factor from metres to the project's length unit: 1 "M", 100 "CM", 1000 "MM".
double heSoMetSangDonVi(const std::string& DVMoiDai);

struct NhapMongDon {
    std::string Ten;
    double XMong = 0, YMong = 0, CotDayMong = 0, CotSanNen = 0, DLot = 0, CaoMong = 0, H1 = 0;
    int LechTrucX = 0, LechTrucY = 0;
    double NguoiDungX = 0, NguoiDungY = 0; // the user eccentricities
    int DKThepX = 0, DKThepY = 0;          // mm
    double KCThepX = 0, KCThepY = 0;       // mm

    bool operator==(const NhapMongDon&) const = default;
};

// An add: the remembered values in the unit, no name.
NhapMongDon mongDonMoi(const TDLFormThemDNMongDon& nho, const std::string& DVMoiDai);
// An edit: the entry's values, its spacings in millimetres; a user edit shows the stored eccentricity only
// for the user option, 0 otherwise.
NhapMongDon mongDonCua(const TMongDon_Coc& m, const std::string& DVMoiDai);
// The isolated-footing type of the values (fields not shown keep those of `goc`): the eccentricity of an
// option from its own new size (flush left -XMong/2, right +XMong/2, top +YMong/2, bottom -YMong/2).
TMongDon_Coc taoMongDon(const NhapMongDon& n, const std::string& DVMoiDai, TMongDon_Coc goc = {});
// What an add remembers: the sizes and both user values in metres whatever option is chosen, the options,
// the diameters and the spacings in millimetres.
void nhoMongDon(const NhapMongDon& n, const std::string& DVMoiDai, TDLFormThemDNMongDon& nho);

struct NhapMongBang {
    std::string Ten;
    double BMong = 0, HMong = 0, H1 = 0, CotDayMong = 0, CotSanNen = 0, DLot = 0;
    double RongCanh = 0, CaoCanh = 0, H2 = 0, B2 = 0;
    int LechTrucBct = 0, LechTrucBcp = 0, LechTKTB1 = 0;
    double NguoiDungBct = 0, NguoiDungBcp = 0, NguoiDungTKT = 0;
    int DKThepCanh = 0;
    double KCThepCanh = 0; // mm

    bool operator==(const NhapMongBang&) const = default;
};

NhapMongBang mongBangMoi(const TDLFormThemDNMongBang& nho, const std::string& DVMoiDai);
NhapMongBang mongBangCua(const TMongBang& m, const std::string& DVMoiDai);
// The strip-footing type of the values. The flange offsets: centred RongCanh/2, flush 0, else the user's;
// the axis offset DolechTKT measured from the left edge: centred BMong/2, flush left 0, flush right BMong,
// else the user's, for an add and an edit alike.
TMongBang taoMongBang(const NhapMongBang& n, const std::string& DVMoiDai, TMongBang goc = {});
void nhoMongBang(const NhapMongBang& n, const std::string& DVMoiDai, TDLFormThemDNMongBang& nho);

struct NhapTietDienGiang {
    std::string Ten;
    double B = 0, H = 0, b1 = 0;
    std::vector<double> hBac, bBac; // one height and one length per step, 0 to 3 steps

    bool operator==(const NhapTietDienGiang&) const = default;
};

// An add: B, H and b1 of 0.22, 0.45 and 0.11 m in the unit, no step.
NhapTietDienGiang tietDienGiangMoi(const std::string& DVMoiDai);
// The default size of a new step: 0.1 m in the unit.
double bacMacDinh(const std::string& DVMoiDai);
// The tie-beam section of the values: GiangMong true, a rectangle (LoaiTietDien 0), SoBac the number of
// steps, Hbac and BBac joined with "@" (empty without steps); fields not shown keep those of `goc`.
TTietDien taoTietDienGiang(const NhapTietDienGiang& n, TTietDien goc = {});

} // namespace kp::foundation

namespace kp::foundation {

// The pile-cap reinforcement dialog's values: diameters and spacings in millimetres; without the top group
// (thepTren false) the top values are stored as zeros.
struct NhapKieuThepDai {
    std::string Ten;
    int DKPXDuoi = 22, DKPYDuoi = 22;
    double KCPXDuoi = 150, KCPYDuoi = 150;
    bool ThepTren = false;
    int DKPXTren = 22, DKPYTren = 22;
    double KCPXTren = 150, KCPYTren = 150;
    int DKGiaCuong = 14;
    double KCGiaCuong = 150;
    int DKChong = 20;
    double KCChong = 150;

    bool operator==(const NhapKieuThepDai&) const = default;
};

// An edit: the entry's values, spacings in millimetres; an entry without top bars (DKPXTren 0) shows the
// top group unticked with its start values.
NhapKieuThepDai kieuThepDaiCua(const TKieuThepDai& k, const std::string& DVMoiDai);
TKieuThepDai taoKieuThepDai(const NhapKieuThepDai& n, const std::string& DVMoiDai, TKieuThepDai goc = {});

} // namespace kp::foundation

namespace kp::foundation {

// The pile type dialog's values, lengths in the project's unit, diameters in millimetres.
struct NhapCoc {
    std::string Ten;
    double Lcoc = 0, Bcoc = 0, CDayBV = 0;
    double LNoiCoc = 0, LMuiCoc = 0, LBitThep = 0, LDauThua = 0;
    double CDayBanThepNoi = 0, BBanThepNoi = 0, HBanThepNoi = 0, LThepMuiCoc = 0;
    int SoThanhCotDoc = 4, DKCotDoc = 20, DKCotDai = 6, DKMocCau = 16, DKThepMuiCoc = 25, DKLuoiThep = 8;
    std::vector<TDoanCoc> DoanCoc;

    bool operator==(const NhapCoc&) const = default;
};

// An add: the start values of the unit (width 0.3 m, cover 0.025 m, splice, toe, plate cap and head
// lengths 0.15 m, splice plate 0.008 × 0.2 × 0.15 m, toe bar 0.5 m), no segment, length 0.
NhapCoc cocMoi(const std::string& DVMoiDai);
// A new segment numbered `stt`: 5 m long, 0.5 m at 50 and 1 m at 100 mm stirrup spacing at both ends.
TDoanCoc doanCocMoi(int stt, const std::string& DVMoiDai);
NhapCoc cocCua(const TCoc& c);
// The pile type of the values: the depth Hcoc follows the width Bcoc (the dialog has no depth of its own).
TCoc taoCoc(const NhapCoc& n, TCoc goc = {});

} // namespace kp::foundation

namespace kp::foundation {

// The pile cap dialog's values, lengths in the project's unit; eccentricity options as for isolated
// footings; the direction of the automatic layout (0 "X", 1 "Y") and whether the cap size follows it.
struct NhapMongCoc {
    std::string Ten;
    double CotDayMong = 0, CotSanNen = 0, CaoMong = 0, HChonCoc = 0, XMong = 0, YMong = 0, DLot = 0;
    int LechTrucX = 0, LechTrucY = 0;
    double NguoiDungX = 0, NguoiDungY = 0;
    std::string KieuThepDai;
    int PhuongBoTriCoc = 0;
    bool TuDongKichThuoc = true;

    bool operator==(const NhapMongCoc&) const = default;
};

// An add: the remembered values in the unit (the reinforcement type is chosen by the dialog's list).
NhapMongCoc mongCocMoi(const TDLFormThemDNMongCoc& nho, const std::string& DVMoiDai);
// An edit: the cap's values; direction "X" when XMong ≥ YMong, else "Y"; the automatic size off.
NhapMongCoc mongCocCua(const TMongDon_Coc& m);
// The pile-cap type of the values and the layout accepted in the layout window (project unit): its pile
// type and its piles 1 to n in order.
TMongDon_Coc taoMongCoc(const NhapMongCoc& n, const botricoc::TBoTriCoc& boTri, TMongDon_Coc goc = {});
// What an add remembers, in metres, with the reinforcement type's position in its list.
void nhoMongCoc(const NhapMongCoc& n, int viTriKieuThepDai, const std::string& DVMoiDai, TDLFormThemDNMongCoc& nho);
// The layout the window is loaded with before a cap is edited: the cap's piles as entries 1 to n, its
// pile type, the size of the first pile type of that name (any letter case; `truoc`'s when none has it),
// the cap's size, factors 3 and 1. Project unit.
botricoc::TBoTriCoc boTriCuaMong(const TMongDon_Coc& m, const std::vector<TCoc>& coc, const botricoc::TBoTriCoc& truoc);

// The footing types as the drawings take them: each pile cap flat (its edge height its whole height) with
// the bottom bars of its reinforcement type (named in any letter case) as its meshes along x and y, and no
// mesh when no type of that name exists. Isolated footings as they are.
std::vector<TMongDon_Coc> kieuMongChoBanVe(const std::vector<TMongDon_Coc>& kieu, const std::vector<TKieuThepDai>& thepDai);

} // namespace kp::foundation
