// The column-section steel calculator without its window: each tab's checks, unit conversion and the
// column formulas of the design run on the built system database.

#include "app/reinforcement/ColumnSteelCalculation.h"

#include "analysis/design/DesignCodeValues.h"
#include "analysis/design/TzkFormulas.h"

#include "SystemDatabaseCopy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kp {
namespace {

using ColumnSteelCalculation = test::SystemDatabaseCopy;

// Only the code and the materials are replaced, and the names must exist in the tables of that
// code. Sizes, forces and covers stay the defaults of the tab, on which the fixed numbers in the
// tests below depend.
DuLieuThepCot mau(TabCot tab, TieuChuanTinh tc) {
    DuLieuThepCot du = duLieuCotMacDinh(tab);
    du.tieuChuan = tc;
    if (tc == TieuChuanTinh::TCVN2012) {
        du.BeTong = "B20";
        du.ThepChiuLuc = "CII";
        du.ThepDai = "CI";
    } else {
        du.BeTong = "250";
        du.ThepChiuLuc = "AII";
        du.ThepDai = "AI";
    }
    return du;
}

double r(double v, int decimals) {
    // Scaling, rounding and scaling back must match the calculator to the last bit, as the results
    // are compared with EXPECT_DOUBLE_EQ. For example, 12.3456 to 3 decimals becomes 12345.6, then
    // 12346, then 12.346.
    const double f = std::pow(10.0, decimals);
    return std::nearbyint(v * f) / f;
}

// The materials of mau(): Rb, Rbt, Eb of B20 (TCVN 356-2005) or grade 250 (TCVN 5574-91); Rs, Es of CII or
// AII; Rsw of CI or AI; k = ξR (α 0.85, Rb 1150, Rs 28000) or α0 (grade 250, Ra 28000: 0.58).
struct VatLieu {
    double Rb, Rbt, Eb, Rs, Es, Rsw, k;
};
// The values are written out instead of being read from the database, so a changed material row
// makes the comparison fail instead of moving both sides together.
VatLieu vatLieu(TieuChuanTinh tc) {
    if (tc == TieuChuanTinh::TCVN2012)
        return {1150, 90, 2700000, 28000, 21000000, 22500, *design::xiRFromMaterials(0.85, 1150, 28000)};
    return {1100, 88, 2650000, 28000, 21000000, 23000, 0.58};
}

struct CaseName {
    const char* name;
    TabCot tab;
    bool tron;
    bool doiXung;
};

// Each case runs the calculator on text input, then calls the design routines directly with the
// same numbers in metres and tonnes. Comparing the two checks the choice of routine, the order of
// arguments and the conversion of the results.
TEST_F(ColumnSteelCalculation, EveryCaseGivesTheFormulasResults) {
    const CaseName cases[] = {{"tension symmetric", TabCot::Keo, false, true},
                              {"tension unsymmetric", TabCot::Keo, false, false},
                              {"compression rectangular", TabCot::Nen, false, true},
                              {"compression round", TabCot::Nen, true, true},
                              {"biaxial", TabCot::LechTamXien, false, true}};
    for (TieuChuanTinh tc : {TieuChuanTinh::TCVN2012, TieuChuanTinh::TCVN1991}) {
        const bool c91 = tc == TieuChuanTinh::TCVN1991;
        const VatLieu m = vatLieu(tc);
        for (const CaseName& k : cases) {
            SCOPED_TRACE(std::string(k.name) + " " + tenTieuChuanTinh(tc));
            DuLieuThepCot du = mau(k.tab, tc);
            du.doiXung = k.doiXung;
            du.tron = k.tron;
            // A diameter of 0.40 gives the radius 0.2 that is passed to the round routines below.
            if (k.tron) du.D = "0.40";
            KetQuaThepCot kq;
            LoiTinhToan loi;
            ASSERT_TRUE(TinhThepCot(heThong, du, kq, loi)) << loi.thongBao;
            EXPECT_DOUBLE_EQ(kq.k, m.k);
            double F1 = 0, F2 = 0, mu1 = 0, mu2 = 0, spare = 0, u = 0, u2 = 0;
            std::string v;
            // Forces and sizes are parsed from the input itself, so they follow the defaults of
            // each tab. The cover a stands for both sides.
            const double Q = std::stod(du.LucCat), N = std::stod(du.LucDoc), M = std::stod(du.Momen);
            const double L = std::stod(du.L), b = std::stod(du.B), h = std::stod(du.H), a = 0.04;
            // These repeat defaults of the input and have to change with them. The minimum ratio
            // is a fraction here, 0.0005 for 0.05 %, and the stirrup diameter d is 6 mm in metres.
            const double Ml = 0.08, Nl = 19.67, psi = 0.7, d = 0.006, mmin = 0.0005;
            // Stirrup spacing for one bending direction, in metres. The TCVN 5574-91 routine takes
            // the magnitude of the shear and no axial force, while the 356 routine takes the shear
            // with its sign and N as well.
            auto dai = [&](double bb, double hh, double a1, double a2, double MM, double& s) {
                if (c91)
                    CotdaiCOT5574(m.Rb, m.Rbt, m.Rsw, d, 2, bb, hh, a1, a2, std::fabs(Q), MM, s);
                else
                    CotDaiCot356(m.Eb, m.Es, m.Rb, m.Rbt, m.Rsw, d, 2, bb, hh, a1, a2, Q, MM, N, s);
            };
            if (k.tab == TabCot::Keo) {
                // The unsymmetric routine takes the covers a', a.
                if (k.doiXung)
                    (c91 ? ThepCotCNKeoDx5574 : ThepCotCNKeoDx356)(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, m.k, psi, b, h, a, a,
                                                                  mmin, 0.05, N, M, F1, F2, mu1, mu2, spare, v);
                else
                    (c91 ? ThepCotCNKeoKhongDx5574 : ThepCotCNKeoKhongDx356)(
                        m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, m.k, psi, b, h, a, a, mmin, 0.05, N, M, F1, F2, mu1, mu2, spare, v);
                dai(b, h, a, a, M, u);
            } else if (k.tab == TabCot::Nen && !k.tron) {
                (c91 ? ThepCotCNNenDX5574 : ThepCotCNNenDX356)(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, m.k, psi, b, h, L, a, a,
                                                              Nl, Ml, N, M, mmin, 0.05, F1, F2, mu1, mu2, spare, v);
                dai(b, h, a, a, M, u);
            } else if (k.tron) {
                (c91 ? ThepCotTron5574 : ThepCotTron356)(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, psi, 0.2, L, a, Nl, Ml, N, M,
                                                        mmin, 0.05, F1, mu1, spare, v);
                if (c91)
                    CotdaiCOTTron5574(m.Rb, m.Rbt, m.Rsw, d, 2, 0.2, a, std::fabs(Q), u);
                else
                    CotDaiCotTron356(m.Eb, m.Es, m.Rb, m.Rbt, m.Rsw, d, 2, 0.2, a, Q, N, u);
                // Only the round section is compared with rounded results: area in cm2 and ratio
                // in % to 3 decimals, spacing in mm to 1. The other shapes are compared unrounded.
                EXPECT_DOUBLE_EQ(kq.fac, r(F1 * 10000, 3));
                EXPECT_DOUBLE_EQ(kq.muyc, r(mu1 * 100, 3));
                EXPECT_DOUBLE_EQ(kq.u, r(u * 1000, 1));
            } else {
                const double M3 = std::stod(du.Momen3);
                (c91 ? ThepCotCNNenLechTamXien5574 : ThepCotCNNenLechTamXien356)(
                    m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, m.k, psi, b, h, L, a, N, M, M3, mmin, 0.05, F1, mu1, spare, v);
                // The spacing is worked out once for each moment with the same b and h, and the
                // smaller one governs. The separate values u1 and u2 stay in metres, whereas u is
                // in millimetres.
                dai(b, h, a, a, M, u);
                dai(b, h, a, a, M3, u2);
                EXPECT_DOUBLE_EQ(kq.fatong, F1 * 10000);
                EXPECT_DOUBLE_EQ(kq.muytong, mu1 * 100);
                EXPECT_DOUBLE_EQ(kq.u1, u);
                EXPECT_DOUBLE_EQ(kq.u2, u2);
                EXPECT_DOUBLE_EQ(kq.u, std::min(u, u2) * 1000);
            }
            if (!k.tron && k.tab != TabCot::LechTamXien) {
                // Areas go from m2 to cm2 (0.001 m2 is 10 cm2), ratios from fractions to % and the
                // spacing from metres to millimetres.
                EXPECT_DOUBLE_EQ(kq.Fat, F1 * 10000);
                EXPECT_DOUBLE_EQ(kq.Fap, F2 * 10000);
                EXPECT_DOUBLE_EQ(kq.Muyt, mu1 * 100);
                EXPECT_DOUBLE_EQ(kq.Muyp, mu2 * 100);
                EXPECT_DOUBLE_EQ(kq.u, u * 1000);
            }
            EXPECT_EQ(kq.PPTinh, v);
            // Without this check, the comparison above would also hold if both method names were
            // empty.
            EXPECT_FALSE(kq.PPTinh.empty());
        }
    }
}

TEST_F(ColumnSteelCalculation, ACoverBeyondHalfTheDepthIsRefusedBeforeTheRoutines) {
    // A cover beyond the depth leaves the routines no section: the tension routine would give "P.H" with
    // areas 0 and ratios 1 (100 %), the compression routine "P/H" with areas and ratios 0. The calculator
    // refuses such a cover at its box, naming half the depth, and never shows those results.
    DuLieuThepCot du = mau(TabCot::Keo, TieuChuanTinh::TCVN2012);
    // The default depth on this tab is 0.26 m, so the limit is 0.13 m and 0.30 exceeds even the
    // whole depth.
    du.a = "0.30";
    KetQuaThepCot kq;
    LoiTinhToan loi;
    EXPECT_FALSE(TinhThepCot(heThong, du, kq, loi));
    EXPECT_EQ(loi.thongBao, "Bên trái (act) phải nhỏ hơn 0.13 m, một nửa Chiều cao (h) (0.26 m)");
    EXPECT_EQ(loi.oNhap, "Txta");
    EXPECT_TRUE(kq.PPTinh.empty());
    du = mau(TabCot::Nen, TieuChuanTinh::TCVN2012);
    du.aPhay = "0.45";
    // Cleared so that the message of the first refusal cannot be mistaken for one from the second.
    loi = {};
    EXPECT_FALSE(TinhThepCot(heThong, du, kq, loi));
    EXPECT_EQ(loi.thongBao, "Bên phải (acp) phải nhỏ hơn 0.2 m, một nửa Chiều cao (h) (0.4 m)");
    EXPECT_EQ(loi.oNhap, "txtaphaynen");
    // The routines themselves still say so of such a section.
    const VatLieu m = vatLieu(TieuChuanTinh::TCVN2012);
    // The areas start at -1 so that the zeros expected below must have been written by the
    // routine.
    double F1 = -1, F2 = -1, mu1 = 0, mu2 = 0, spare = 0;
    std::string v;
    // The direct call bypasses the calculator's check. It uses the default section of the tension
    // tab, 0.18 x 0.26 with N 28 and M 1.68, and puts the cover of 0.30 first.
    ThepCotCNKeoDx356(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, m.k, 0.7, 0.18, 0.26, 0.30, 0.04, 0.0005, 0.05, 28, 1.68, F1, F2,
                      mu1, mu2, spare, v);
    EXPECT_EQ(v, "P.H");
    EXPECT_DOUBLE_EQ(F1, 0);
    EXPECT_DOUBLE_EQ(F2, 0);
    EXPECT_DOUBLE_EQ(mu1, 1);
    EXPECT_DOUBLE_EQ(mu2, 1);
}

TEST_F(ColumnSteelCalculation, UnsymmetricTensionExchangesTheCovers) {
    DuLieuThepCot du = mau(TabCot::Keo, TieuChuanTinh::TCVN2012);
    du.doiXung = false;
    // The covers must differ here: with 0.04 on both sides, as in the general test, exchanging
    // them would change nothing.
    du.a = "0.03";
    du.aPhay = "0.05";
    KetQuaThepCot kq;
    LoiTinhToan loi;
    ASSERT_TRUE(TinhThepCot(heThong, du, kq, loi));
    const VatLieu m = vatLieu(TieuChuanTinh::TCVN2012);
    double F1 = 0, F2 = 0, mu1 = 0, mu2 = 0, spare = 0;
    std::string v;
    // The routine receives 0.05 before 0.03, the reverse of a and aPhay in the input, yet F1 still
    // belongs to Fat and F2 to Fap.
    ThepCotCNKeoKhongDx356(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, m.k, 0.7, 0.18, 0.26, 0.05, 0.03, 0.0005, 0.05, 28, 1.68, F1,
                           F2, mu1, mu2, spare, v);
    EXPECT_DOUBLE_EQ(kq.Fat, F1 * 10000);
    EXPECT_DOUBLE_EQ(kq.Fap, F2 * 10000);
}

TEST_F(ColumnSteelCalculation, InputsRefusedInOrderWithTheirMessages) {
    struct Case {
        const char* what;
        TabCot tab;
        bool tron;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*edit)(DuLieuThepCot&);
        const char* message;
        const char* field;
    };
    // Rows that spoil two inputs fix the order of the checks: with shear and length both 0 the
    // shear is reported, and on a round section a missing name comes before a moment of 0. The
    // expected field depends on the tab as well as the input, so the same LucCat is TxtLuccat,
    // TxtLuccatnen or TxtLuccatLTX.
    const Case cases[] = {
        {"tension shear 0 first", TabCot::Keo, false, [](DuLieuThepCot& d) { d.LucCat = "0"; d.L = "0"; },
         "Lực cắt phải khác 0", "TxtLuccat"},
        {"tension length 0", TabCot::Keo, false, [](DuLieuThepCot& d) { d.L = "0"; }, "Chiều dài cột phải lớn hơn 0",
         "TxtL"},
        {"compression width -0.25", TabCot::Nen, false, [](DuLieuThepCot& d) { d.B = "-0.25"; },
         "Chiều rộng (b) phải từ 0.001 đến 10 m", "TxtBnen"},
        {"compression depth 0", TabCot::Nen, false, [](DuLieuThepCot& d) { d.H = "0"; },
         "Chiều cao (h) phải lớn hơn 0", "TxtHnen"},
        {"name after sizes", TabCot::Nen, false, [](DuLieuThepCot& d) { d.TenCauKien.clear(); },
         "Bạn hãy nhập tên cấu kiện", "TxtTencaukiennen"},
        {"round name first", TabCot::Nen, true, [](DuLieuThepCot& d) { d.TenCauKien.clear(); d.Momen = "0"; },
         "Bạn hãy nhập tên cấu kiện", "TxtTencaukiennen"},
        {"round moment 0", TabCot::Nen, true, [](DuLieuThepCot& d) { d.Momen = "0"; },
         "Momen phải khác 0", "TxtMomennen"},
        {"round shear 0", TabCot::Nen, true, [](DuLieuThepCot& d) { d.LucCat = "0"; },
         "Lực cắt phải khác 0", "TxtLuccatnen"},
        {"round diameter 0", TabCot::Nen, true, [](DuLieuThepCot& d) { d.D = "0"; }, "Đường kính (D) phải lớn hơn 0",
         "Txtduongkinhnen"},
        {"biaxial shear 0", TabCot::LechTamXien, false, [](DuLieuThepCot& d) { d.LucCat = "0"; },
         "Lực cắt phải khác 0", "TxtLuccatLTX"},
        {"biaxial T3 0", TabCot::LechTamXien, false, [](DuLieuThepCot& d) { d.H = "0"; },
         "T3 phải lớn hơn 0", "TxtHLTX"},
        {"biaxial M2 empty", TabCot::LechTamXien, false, [](DuLieuThepCot& d) { d.Momen.clear(); },
         "Bạn hãy nhập momen tính toán theo phương 2", "TxtMomenP2LTX"},
        {"biaxial M3 empty", TabCot::LechTamXien, false, [](DuLieuThepCot& d) { d.Momen3.clear(); },
         "Bạn hãy nhập momen tính toán theo phương 3", "TxtMomenP3LTX"},
        {"empty minimum ratio", TabCot::LechTamXien, false, [](DuLieuThepCot& d) { d.MuyMin.clear(); },
         "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: Hàm lượng tối thiểu (%)", "TxtMuyminLTX"},
        {"negative cover", TabCot::Keo, false, [](DuLieuThepCot& d) { d.aPhay = "-0.01"; },
         "Bên phải (acp) không được nhỏ hơn 0", "Txtaphay"},
        {"no stirrup steel", TabCot::Keo, false, [](DuLieuThepCot& d) { d.ThepDai.clear(); }, "Bạn hãy chọn thép đai",
         "cbThepdai"},
    };
    for (const Case& k : cases) {
        DuLieuThepCot du = mau(k.tab, TieuChuanTinh::TCVN2012);
        du.tron = k.tron;
        if (k.tron) du.D = "0.40";
        // The edit comes last so that it overrides the preparation. Otherwise the "round diameter
        // 0" case would get its D set back to 0.40.
        k.edit(du);
        KetQuaThepCot kq;
        LoiTinhToan loi;
        EXPECT_FALSE(TinhThepCot(heThong, du, kq, loi)) << k.what;
        EXPECT_EQ(loi.thongBao, k.message) << k.what;
        EXPECT_EQ(loi.oNhap, k.field) << k.what;
        EXPECT_EQ(kq.PPTinh, "") << k.what;
    }
    // A biaxial moment of 0 passes; a negative shear gives the spacing of its magnitude.
    DuLieuThepCot du = mau(TabCot::LechTamXien, TieuChuanTinh::TCVN1991);
    // A typed 0 is a valid moment here, unlike the empty text refused in the table above.
    du.Momen3 = "0";
    KetQuaThepCot kq, am;
    LoiTinhToan loi;
    ASSERT_TRUE(TinhThepCot(heThong, du, kq, loi)) << loi.thongBao;
    for (TabCot t : {TabCot::Keo, TabCot::Nen, TabCot::LechTamXien}) {
        du = mau(t, TieuChuanTinh::TCVN1991);
        ASSERT_TRUE(TinhThepCot(heThong, du, kq, loi));
        // Prefixing the sign works because the default shear is a positive number. Everything else
        // in the input stays equal, so a difference in spacing could only come from the sign.
        du.LucCat = "-" + du.LucCat;
        ASSERT_TRUE(TinhThepCot(heThong, du, am, loi));
        EXPECT_DOUBLE_EQ(am.u, kq.u);
    }
}

TEST_F(ColumnSteelCalculation, LengthsInCentimetresStirrupDiameterInMillimetres) {
    DuLieuThepCot du = mau(TabCot::Nen, TieuChuanTinh::TCVN2012);
    // These choices switch lengths to centimetres and forces to units of which 9.8 make a tonne.
    // Every length below is therefore typed 100 times its value in metres.
    du.dvDai = 1;
    du.dvLuc = 0;
    du.L = "500";
    du.B = "25";
    du.H = "40";
    du.D = "40";
    du.a = "4";
    du.aPhay = "3";
    du.Momen = "1646.4";
    du.LucCat = "23.422";
    // The stirrup diameter does not follow the length unit: 8 becomes 0.008 m, where a reading in
    // centimetres would give 0.08.
    du.DuongKinhDai = "8";
    SoLieuThepCot s;
    LoiTinhToan loi;
    // The conversion is called by itself and takes no database, so the material names of the input
    // are not looked up at this step.
    ASSERT_TRUE(chuyenDoiThepCot(du, s, loi)) << loi.thongBao;
    EXPECT_DOUBLE_EQ(s.L, 5.0);
    EXPECT_DOUBLE_EQ(s.b, 0.25);
    EXPECT_DOUBLE_EQ(s.h, 0.40);
    EXPECT_DOUBLE_EQ(s.a, 0.04);
    EXPECT_DOUBLE_EQ(s.aPhay, 0.03);
    // A moment carries both units, so its divisor is 9.8 x 100 = 980 and 1646.4 becomes 1.68. The
    // shear is divided by 9.8 alone: 23.422 becomes 2.39. The small tolerance leaves room for
    // rounding when the conversion divides in separate steps.
    EXPECT_NEAR(s.M, 1646.4 / 980, 1e-12);
    EXPECT_NEAR(s.Q, 23.422 / 9.8, 1e-12);
    EXPECT_DOUBLE_EQ(s.d, 0.008);
    // The factor psi has no unit and keeps its default whatever units are chosen.
    EXPECT_DOUBLE_EQ(s.psi, 0.7);
    // The round section: R = D / 2.
    du.tron = true;
    // The same input is converted again with only the shape changed. The diameter of 40 cm set
    // above becomes 0.40 m and is halved to the radius.
    ASSERT_TRUE(chuyenDoiThepCot(du, s, loi)) << loi.thongBao;
    EXPECT_DOUBLE_EQ(s.R, 0.20);
    EXPECT_DOUBLE_EQ(s.d, 0.008);
}

} // namespace
} // namespace kp
