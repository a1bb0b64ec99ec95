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

#include "app/input/RememberedDialogValues.h"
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
