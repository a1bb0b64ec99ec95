// The beam-section steel calculator without its window: checks, unit conversion and the formulas of the
// design run on the built system database.

#include "app/reinforcement/BeamSteelCalculation.h"

#include "analysis/design/DesignCodeValues.h"
#include "analysis/design/TzkFormulas.h"

#include "SystemDatabaseCopy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kp {
namespace {

using BeamSteelCalculation = test::SystemDatabaseCopy;

// The dialog's defaults with the materials chosen.
DuLieuThepDam mau(TieuChuanTinh tc = TieuChuanTinh::TCVN2012) {
    // Only the material names are set, because each standard has its own names for them; the
    // section, forces and units keep the structure's defaults.
    DuLieuThepDam du;
    du.tieuChuan = tc;
    if (tc == TieuChuanTinh::TCVN2012) {
        du.BeTong = "B20";
        du.ThepChiuLuc = "RB300";
        du.ThepDai = "CI";
    } else {
        du.BeTong = "250";
        du.ThepChiuLuc = "AII";
        du.ThepDai = "AI";
    }
    return du;
}

// Rounds to the given number of decimals as the results are expected to be: 23.2641 with 3
// decimals becomes 23.264. Under the default rounding mode an exact half goes to the even
// neighbour.
double r(double v, int decimals) {
    const double f = std::pow(10.0, decimals);
    return std::nearbyint(v * f) / f;
}

// The expected values come from calling the design formulas directly with the table values written
// out by hand. What is compared is therefore the path around them: the material lookup, the unit
// conversion, the order of the arguments and the rounding.
TEST_F(BeamSteelCalculation, DefaultSectionGivesTheFormulasResults) {
    struct Case {
        TieuChuanTinh tc;
        double Rb, Rbt, Eb, Rs, Es, Rsw, k;
    };
    // Rows of the installed tables: B20 / RB300 / CI of TCVN 356-2005 (ξR of α 0.85, Rb 1150, Rs 28000),
    // grade 250 / AII / AI of TCVN 5574-91 (α0 0.58 for grade 250 and Ra 28000 T/m2, first band).
    const Case cases[] = {
        {TieuChuanTinh::TCVN2012, 1150, 90, 2700000, 28000, 21000000, 22500, *design::xiRFromMaterials(0.85, 1150, 28000)},
        {TieuChuanTinh::TCVN1991, 1100, 88, 2650000, 28000, 21000000, 23000, 0.58},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(tenTieuChuanTinh(k.tc));
        KetQuaThepDam kq;
        LoiTinhToan loi;
        ASSERT_TRUE(TinhThepDam(heThong, mau(k.tc), kq, loi)) << loi.thongBao;
        double Fad = 0, Fat = 0, muyMax = 0, s = 0;
        std::string remark;
        if (k.tc == TieuChuanTinh::TCVN2012) {
            // Forces are in tonnes and sizes in metres. The minimum ratio goes in as a fraction,
            // 0.0005 for 0.05 %, and the stirrup diameter as 0.006 m.
            ThepdamCN356(0, k.Rs, k.Es, k.Rb, k.Rbt, k.Eb, 0.22, 0.70, 0.04, 0.04, 34.6, 0.0005, k.k, Fad, Fat, muyMax,
                         remark);
            CotDaiDam356(k.Eb, k.Es, k.Rb, k.Rbt, k.Rsw, 0.006, 2, 0.22, 0.70, 0.04, 0.04, 10, 34.6, s);
        } else {
            ThepdamCN5574(k.Rs, k.Es, k.Rb, k.Rbt, k.Eb, 0.22, 0.70, 0.04, 0.04, 34.6, 0.0005, k.k, Fad, Fat, muyMax,
                          remark);
            CotDaiDam5574(k.Rb, k.Rbt, k.Rsw, 0.006, 2, 0.22, 0.70, 0.04, 0.04, 10, 34.6, s);
        }
        // Effective depth h0 = 0.70 - 0.04 = 0.66 m, the height less the cover.
        const double bh0 = 0.22 * 0.66;
        // The formulas give areas in m2 and the results hold cm2, hence the factor 10000. The
        // ratios are in percent of b·h0, and the stirrup spacing goes from metres to millimetres
        // with one decimal.
        EXPECT_DOUBLE_EQ(kq.Fad, r(Fad * 10000, 3));
        EXPECT_DOUBLE_EQ(kq.Fat, r(Fat * 10000, 3));
        EXPECT_DOUBLE_EQ(kq.Muyd, r(Fad * 100 / bh0, 3));
        EXPECT_DOUBLE_EQ(kq.Muyt, r(Fat * 100 / bh0, 3));
        EXPECT_DOUBLE_EQ(kq.u, r(s * 1000, 1));
        // The maximum ratio is passed on as the formula gives it, without rounding.
        EXPECT_DOUBLE_EQ(kq.Muymax, muyMax);
        EXPECT_EQ(kq.PPTinh, "CỐT ĐƠN");
        EXPECT_GT(kq.u, 0);
    }
    // Textbook check (TCVN 356-2005): αm = 34.6/(1150·0.22·0.66²) = 0.314 ≤ αR, ζ = 0.805,
    // As = M/(Rs·ζ·h0) = 34.6/(28000·0.805·0.66) = 23.26 cm2; the top takes μmin·b·h0 = 0.726 cm2.
    KetQuaThepDam kq;
    LoiTinhToan loi;
    ASSERT_TRUE(TinhThepDam(heThong, mau(), kq, loi));
    // The tolerance covers the rounding of ζ and αm in the hand calculation. The ratio below
    // follows from the same area: 23.26 / (22 · 66) = 1.602 %.
    EXPECT_NEAR(kq.Fad, 23.26, 0.01);
    EXPECT_NEAR(kq.Fat, 0.726, 1e-9);
    EXPECT_NEAR(kq.Muyd, 1.602, 1e-9);
}

TEST_F(BeamSteelCalculation, UnitsConvertIntoTonnesAndMetresStirrupDiameterInMillimetres) {
    struct Case {
        int dvLuc, dvDai;
        // The factors expected to bring a typed force to tonnes and a typed length to metres.
        double force, length;
    };
    // KN → T: 1/9.8; N → T: 1/9800; KG → T: 0.001; cm → m: 0.01; mm → m: 0.001. (The sizes below, typed
    // in metres, would be refused: a section is at most 10 m.)
    for (const Case& k : {Case{0, 1, 1 / 9.8, 0.01}, Case{1, 2, 1 / 9800.0, 0.001}, Case{3, 2, 0.001, 0.001},
                          Case{2, 1, 1, 0.01}}) {
        DuLieuThepDam du = mau();
        du.dvLuc = k.dvLuc;
        du.dvDai = k.dvDai;
        du.Momen = "3460";
        du.LucCat = "-98";
        // Sizes that stay within the permitted range both as centimetres and as millimetres, with
        // covers below half the height, so every case passes the checks.
        du.ChieuRong = "22";
        du.ChieuCao = "70";
        du.aTren = "4";
        du.aDuoi = "3";
        du.DuongKinhDai = "8";
        du.SoNhanh = "3";
        du.MuyMin = "0.1";
        SoLieuThepDam s;
        LoiTinhToan loi;
        ASSERT_TRUE(chuyenDoiThepDam(du, s, loi)) << loi.thongBao;
        // A moment is a force times a length, so both factors apply. In KN and cm, 3460 becomes
        // 3460 / 9.8 · 0.01 = 3.53 T·m.
        EXPECT_DOUBLE_EQ(s.M, 3460 * k.force * k.length);
        EXPECT_DOUBLE_EQ(s.Q, -98 * k.force);
        EXPECT_DOUBLE_EQ(s.b, 22 * k.length);
        EXPECT_DOUBLE_EQ(s.h, 70 * k.length);
        EXPECT_DOUBLE_EQ(s.aTren, 4 * k.length);
        EXPECT_DOUBLE_EQ(s.aDuoi, 3 * k.length);
        EXPECT_DOUBLE_EQ(s.d, 0.008); // millimetres, whatever the length unit
        EXPECT_EQ(s.n, 3);
        // The minimum ratio is typed in percent and kept as a fraction whatever units are chosen:
        // 0.1 % is 0.001.
        EXPECT_DOUBLE_EQ(s.muyMin, 0.001);
    }
    // "KN" and "cm": the moment by 1/980.
    DuLieuThepDam du = mau();
    du.dvLuc = 0;
    du.dvDai = 1;
    du.Momen = "980";
    SoLieuThepDam s;
    LoiTinhToan loi;
    ASSERT_TRUE(chuyenDoiThepDam(du, s, loi));
    EXPECT_NEAR(s.M, 1.0, 1e-12);
}

// The checks stop at the first fault, and the message and the control name must belong to that
// field. The two cases with two faults fix the order: the name comes before the shear, and the
// shear before the width.
TEST_F(BeamSteelCalculation, InputsRefusedInOrderWithTheirMessages) {
    struct Case {
        const char* what;
        void (*edit)(DuLieuThepDam&);
        const char* message;
        const char* field;
    };
    const Case cases[] = {
        {"empty name", [](DuLieuThepDam& d) { d.TenCauKien.clear(); d.LucCat = "0"; }, "Bạn hãy nhập tên cấu kiện",
         "TxtTencaukien"},
        {"shear 0 before width -0.2", [](DuLieuThepDam& d) { d.LucCat = "0"; d.ChieuRong = "-0.2"; },
         "Lực cắt phải khác 0", "TxtLuccat"},
        {"empty shear", [](DuLieuThepDam& d) { d.LucCat = " "; }, "Bạn hãy nhập giá trị lực cắt", "TxtLuccat"},
        // A negative size is refused naming the range.
        {"width -0.2", [](DuLieuThepDam& d) { d.ChieuRong = "-0.2"; }, "Chiều rộng phải từ 0.001 đến 10 m",
         "TxtChieurong"},
        {"width 0", [](DuLieuThepDam& d) { d.ChieuRong = "0"; }, "Chiều rộng phải lớn hơn 0",
         "TxtChieurong"},
        {"height 0", [](DuLieuThepDam& d) { d.ChieuCao = "0.0"; }, "Chiều cao phải lớn hơn 0",
         "TxtChieucao"},
        {"moment not a number", [](DuLieuThepDam& d) { d.Momen = "3x"; },
         "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: Momen", "TxtMomen"},
        {"empty minimum ratio", [](DuLieuThepDam& d) { d.MuyMin = ""; },
         "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: Hàm lượng tối thiểu (%)", "TxtMuymin"},
        {"negative cover", [](DuLieuThepDam& d) { d.aDuoi = "-0.04"; }, "Phía dưới không được nhỏ hơn 0", "Txtaphay"},
        {"factor 0", [](DuLieuThepDam& d) { d.HeSoBT = "0"; }, "Hệ số ĐK làm việc của BT phải lớn hơn 0", "TxtHesoBT"},
        {"no concrete chosen", [](DuLieuThepDam& d) { d.BeTong.clear(); }, "Bạn hãy chọn bê tông", "cbBetong"},
    };
    for (const Case& k : cases) {
        DuLieuThepDam du = mau();
        k.edit(du);
        KetQuaThepDam kq;
        // Leaves a remark as if from an earlier run, to see that a refused input clears it.
        kq.PPTinh = "CỐT KÉP";
        LoiTinhToan loi;
        EXPECT_FALSE(TinhThepDam(heThong, du, kq, loi)) << k.what;
        EXPECT_EQ(loi.thongBao, k.message) << k.what;
        EXPECT_EQ(loi.oNhap, k.field) << k.what;
        EXPECT_EQ(kq.PPTinh, "") << k.what; // no remark of an earlier calculation survives
    }
    // A name of blanks and a negative shear pass.
    DuLieuThepDam du = mau();
    // Blanks count as a name, although a shear of blanks is refused as empty.
    du.TenCauKien = "  ";
    du.LucCat = "-10";
    KetQuaThepDam kq, duong;
    LoiTinhToan loi;
    ASSERT_TRUE(TinhThepDam(heThong, du, kq, loi)) << loi.thongBao;
    ASSERT_TRUE(TinhThepDam(heThong, mau(), duong, loi));
    // The stirrup spacing depends on the size of the shear only: -10 gives the same as the default
    // 10.
    EXPECT_DOUBLE_EQ(kq.u, duong.u);
}

TEST_F(BeamSteelCalculation, MomentSignAndZero) {
    DuLieuThepDam du = mau();
    KetQuaThepDam duong, am, khong;
    LoiTinhToan loi;
    ASSERT_TRUE(TinhThepDam(heThong, du, duong, loi));
    du.Momen = "-34.60";
    ASSERT_TRUE(TinhThepDam(heThong, du, am, loi));
    // A negative moment puts the tension steel at the top.
    EXPECT_DOUBLE_EQ(am.Fat, duong.Fad);
    EXPECT_DOUBLE_EQ(am.Fad, duong.Fat);
    du.Momen = "0";
    ASSERT_TRUE(TinhThepDam(heThong, du, khong, loi));
    // Both minimum areas: μmin·b·h0 = 0.0005·0.22·0.66 m2 = 0.726 cm2.
    EXPECT_DOUBLE_EQ(khong.Fad, 0.726);
    EXPECT_DOUBLE_EQ(khong.Fat, 0.726);
    // A zero moment is calculated like any other and still gets the remark for single
    // reinforcement.
    EXPECT_EQ(khong.PPTinh, "CỐT ĐƠN");
}

TEST_F(BeamSteelCalculation, MaterialAndTableFailuresEndWithAMessage) {
    struct Case {
        TieuChuanTinh tc;
        const char* concrete;
        const char* steel;
        const char* stirrup;
        // `named` is the part of the message that must point to the rejected material, and `field`
        // the control it was chosen in.
        const char* named;
        const char* field;
    };
    const Case cases[] = {
        {TieuChuanTinh::TCVN1991, "25a", "AII", "AI", "\"25a\"", "cbBetong"},
        {TieuChuanTinh::TCVN1991, "250", "KHONG", "AI", "\"KHONG\"", "cbThepchiuluc"},
        {TieuChuanTinh::TCVN1991, "150", "AII", "AI", "150", "cbBetong"},
        {TieuChuanTinh::TCVN2012, "B99", "RB300", "CI", "\"B99\"", "cbBetong"},
        {TieuChuanTinh::TCVN2012, "B20", "RB300", "KHONG", "\"KHONG\"", "cbThepdai"},
        {TieuChuanTinh::TCVN2012, "B20", "AII", "CI\"); DROP TABLE TVBetong;--", "DROP", "cbThepdai"},
    };
    for (const Case& k : cases) {
        DuLieuThepDam du = mau(k.tc);
        du.BeTong = k.concrete;
        du.ThepChiuLuc = k.steel;
        du.ThepDai = k.stirrup;
        KetQuaThepDam kq;
        LoiTinhToan loi;
        // Each case has one material that cannot be used and otherwise acceptable ones, so the
        // control reported shows which lookup stopped the calculation.
        EXPECT_FALSE(TinhThepDam(heThong, du, kq, loi)) << k.concrete << " " << k.steel;
        EXPECT_NE(loi.thongBao.find(k.named), std::string::npos) << loi.thongBao;
        EXPECT_EQ(loi.oNhap, k.field) << loi.thongBao;
    }
    // The last case's stirrup name holds SQL text. The table still answers with its ten B20 rows,
    // so the name was handled as a value and not run as a statement.
    EXPECT_EQ(sqlite("SELECT COUNT(*) FROM TVBetong WHERE Mac = 'B20';"), "10\n");
    // Nothing was shown by the calculation itself: the caller shows the one message.
    EXPECT_TRUE(notifier.messages().empty());

    KetQuaThepDam kq;
    LoiTinhToan loi;
    // A path with no database behind it ends in the message about opening the system file,
    // returned through `loi` like the material refusals.
    EXPECT_FALSE(TinhThepDam(heThong + ".khong", mau(), kq, loi));
    EXPECT_NE(loi.thongBao.find("Có lỗi khi mở tệp hệ thống"), std::string::npos) << loi.thongBao;
}

} // namespace
} // namespace kp
