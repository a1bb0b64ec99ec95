// Design values the calculators take from the strength tables of the system database: ξR, α0, the material
// lists of each code and the rows of one concrete and one steel.

#include "app/reinforcement/CalculatorMaterials.h"

#include "analysis/design/DesignCodeValues.h"
#include "analysis/design/RunIntake.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"

#include "SystemDatabaseCopy.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

class CalculatorMaterials : public test::SystemDatabaseCopy {
protected:
    void SetUp() override {
        SystemDatabaseCopy::SetUp();
        // Rows of their own for the table cases: a concrete without Anpha, steels of chosen strengths.
        sqlite("INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES "
               "('TCVN 356-2005', 'BX', 1150.4, 90, 2700000, 'Thử', NULL);"
               "INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES "
               "('TCVN 5574-91', 'S365', 36500, 36500, 29000, 20000000),"
               "('TCVN 5574-91', 'S400', 40000, 40000, 32000, 20000000),"
               "('TCVN 5574-91', 'S600', 60000, 60000, 48000, 20000000),"
               "('TCVN 5574-91', 'S700', 70000, 70000, 56000, 20000000);");
        c = db::Connection::open(heThong);
    }
    std::unique_ptr<db::Connection> c;
};

TEST_F(CalculatorMaterials, XiRFromTheGradeRowAndTheSteelStrength) {
    // TCVN 356-2005 §6.2.2.3 with α 0.85 (Anpha Null), Rb 1150 (Rn rounded), Rs 280 MPa: ω = 0.758,
    // ξR = 0.758 / (1 + 0.7·(1 − 0.758/1.1)) = 0.623.
    std::string loi;
    const auto x = TinhXiRTheoMac(*c, "BX", "Thử", 28000, &loi);
    ASSERT_TRUE(x.has_value()) << loi;
    EXPECT_DOUBLE_EQ(*x, 0.623);
    // A grade of no row of that kind gives no value and says so.
    EXPECT_FALSE(TinhXiRTheoMac(*c, "B20", "Thử", 28000, &loi).has_value());
    EXPECT_NE(loi.find("\"B20\""), std::string::npos) << loi;
}

TEST_F(CalculatorMaterials, Alpha0ByTheStoredSteelStrengthAgainstTheBands) {
    // TCVN 5574-91 α0 table: the band of Rk as stored (T/m2), whatever a project's units are.
    struct Case {
        const char* steel;
        const char* grade;
        double alpha0;
    };
    for (const Case& k : {Case{"S365", "250", 0.58}, Case{"S365", "400", 0.55}, Case{"S400", "500", 0.50},
                          Case{"S600", "600", 0.40}, Case{"AII", "250", 0.58}, Case{"AIII", "300", 0.58},
                          Case{"S365", " 200 ", 0.58}}) {
        std::string loi;
        const auto a0 = TraHeSoAnpha0(*c, k.steel, k.grade, &loi);
        ASSERT_TRUE(a0.has_value()) << k.steel << " " << k.grade << ": " << loi;
        EXPECT_DOUBLE_EQ(*a0, k.alpha0) << k.steel << " " << k.grade;
    }
    struct Missing {
        const char* steel;
        const char* grade;
        const char* named; // what the message names
    };
    for (const Missing& k : {Missing{"AII", "25a", "\"25a\""}, Missing{"KHONG", "250", "\"KHONG\""},
                             Missing{"S700", "250", "\"S700\""}, Missing{"AII", "150", "150"},
                             Missing{"RB300", "250", "\"RB300\""}}) {
        std::string loi;
        EXPECT_FALSE(TraHeSoAnpha0(*c, k.steel, k.grade, &loi).has_value()) << k.steel << " " << k.grade;
        EXPECT_NE(loi.find(k.named), std::string::npos) << loi;
    }
}

TEST_F(CalculatorMaterials, XiREqualsTheDesignRunsForEverySeededSteel) {
    // The run: ξR of the concrete's α and Rb with the main steel's Rn (TinhXiR).
    db::DataSet rs;
    rs.open(*c, "SELECT TieuChuan, Nhomct FROM TVCotthep WHERE Nhomct NOT LIKE 'S%' ORDER BY rowid");
    int n = 0;
    for (; !rs.eof(); rs.next(), ++n) {
        const TieuChuanTinh tc =
            rs.text("TieuChuan") == "TCVN 5574-91" ? TieuChuanTinh::TCVN1991 : TieuChuanTinh::TCVN2012;
        design::ThepInfor thep;
        ASSERT_TRUE(docThep(*c, tc, rs.text("Nhomct"), thep));
        design::RunState st;
        ASSERT_TRUE(docBeTong(*c, TieuChuanTinh::TCVN2012, "B20", LoaiBTTinhToan, 1.0, st.concrete));
        st.mainSteel = thep;
        const auto x = TinhXiRTheoMac(*c, "B20", LoaiBTTinhToan, thep.Rn);
        ASSERT_TRUE(x.has_value());
        EXPECT_DOUBLE_EQ(*x, design::TinhXiR(st)) << rs.text("TieuChuan") << " " << rs.text("Nhomct");
        if (tc == TieuChuanTinh::TCVN2012 && (thep.Nhom == "CIV" || thep.Nhom == "AIV")) {
            EXPECT_DOUBLE_EQ(*x, 0.543) << thep.Nhom;
        }
    }
    EXPECT_EQ(n, 21);
}

TEST_F(CalculatorMaterials, ListsInAscendingOrderOfTheName) {
    const DanhSachVatLieu moi = docDanhSachVatLieu(*c, TieuChuanTinh::TCVN2012);
    ASSERT_GE(moi.betong.size(), 4u);
    EXPECT_EQ(moi.betong[0], "B10");
    EXPECT_EQ(moi.betong[1], "B12,5"); // the seeded spelling stays
    EXPECT_EQ(moi.betong[3], "B20");
    EXPECT_EQ(moi.betong.back(), "B50");
    const std::vector<std::string> thep2012 = {"AI",    "AII",   "AIII",   "AIV",   "CI",    "CII",   "CIII",
                                               "CIV",   "RB300", "RB400",  "RB400W", "RB500", "RB500W"};
    EXPECT_EQ(moi.thep, thep2012);
    const DanhSachVatLieu cu = docDanhSachVatLieu(*c, TieuChuanTinh::TCVN1991);
    EXPECT_EQ(cu.betong, (std::vector<std::string>{"150", "200", "250", "300", "350", "400", "500", "600"}));
    ASSERT_GE(cu.thep.size(), 2u);
    EXPECT_EQ(cu.thep[0], "AI");
    EXPECT_EQ(cu.thep[1], "AII");
}

TEST_F(CalculatorMaterials, RowsOfOneConcreteAndOneSteel) {
    design::BetongInfor bt;
    ASSERT_TRUE(docBeTong(*c, TieuChuanTinh::TCVN2012, "b20", LoaiBTTinhToan, 0.9, bt));
    EXPECT_DOUBLE_EQ(bt.Rn, 1150 * 0.9);
    EXPECT_DOUBLE_EQ(bt.Rk, 90 * 0.9);
    EXPECT_DOUBLE_EQ(bt.E, 2700000);
    EXPECT_FALSE(docBeTong(*c, TieuChuanTinh::TCVN1991, "B20", LoaiBTTinhToan, 1.0, bt));
    design::ThepInfor t;
    ASSERT_TRUE(docThep(*c, TieuChuanTinh::TCVN2012, "CIV", t));
    EXPECT_DOUBLE_EQ(t.Rn, 51000);
    EXPECT_DOUBLE_EQ(t.Ra, 45000);
    // A value typed as text cannot change the statement.
    EXPECT_FALSE(docThep(*c, TieuChuanTinh::TCVN2012, "CI\" OR \"1\"=\"1", t));
}

} // namespace
} // namespace kp
