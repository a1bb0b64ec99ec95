// Writing the column alignment into the selected columns of a model.

#include "app/reinforcement/CanChinhCot.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

// LechTKTB and CanMatDam start at 7 and 8, values that no alignment in these tests produces, so a
// field still holding them afterwards was left unwritten.
TGraphLine thanh(int ten, std::uint8_t parallel, bool select, const std::string& td) {
    TGraphLine t;
    t.Ten = ten;
    t.Parallel = parallel;
    t.select = select;
    t.TD = td;
    t.LechTKTB = 7;
    t.CanMatDam = 8;
    return t;
}

// Members: 1 a selected column with a known section (named in another letter case), 2 a selected column
// whose section is unknown, 3 an unselected column, 4 a selected beam.
Model mau() {
    // The section is stored as "C30x40" and member 1 asks for "c30X40", so the lookup has to
    // ignore letter case. Parallel 3 marks a column here and 1 a beam.
    Model m;
    TTietDien td;
    td.TenTietDien = "C30x40";
    m.DsTietDien.push_back(td);
    m.MangThanh = {thanh(1, 3, true, "c30X40"), thanh(2, 3, true, "KHONGCO"), thanh(3, 3, false, "C30x40"),
                   thanh(4, 1, true, "C30x40")};
    return m;
}

struct Truong {
    double LechTKTB, CanMatDam;
};

struct Ca {
    const char* ten;
    CanChinhCot c;
    Truong coTietDien;    // member 1 afterwards
    Truong khongTietDien; // member 2 afterwards
};

TEST(CanChinhCot, WritesCodesAndOffsetsIntoSelectedColumnsOnly) {
    using K = KieuCanChinh;
    // The second pair shows what needs a section: centring and the second face leave 7 and 8 when
    // none is found, while the first face (-1) and typed offsets are written regardless. The
    // fields are decided separately, so "mixed" gives member 2 {7, 0}: the typed 0 is written
    // although the second face was not.
    const Ca ca[] = {
        {"centred both", {K::DungTam, 0, K::DungTam, 0}, {-2, -2}, {7, 8}},
        {"first faces", {K::MepTruoc, 0, K::MepTruoc, 0}, {-1, -1}, {-1, -1}},
        {"second faces", {K::MepSau, 0, K::MepSau, 0}, {-3, -3}, {7, 8}},
        {"typed offsets", {K::NguoiDung, 2.5, K::NguoiDung, -12}, {2.5, -12}, {2.5, -12}},
        {"mixed", {K::MepSau, 0, K::NguoiDung, 0}, {-3, 0}, {7, 0}},
    };
    for (const Ca& t : ca) {
        Model m = mau();
        const Model truoc = m;
        apDungCanChinhCot(m, t.c);
        EXPECT_EQ(m.MangThanh[0].LechTKTB, t.coTietDien.LechTKTB) << t.ten;
        EXPECT_EQ(m.MangThanh[0].CanMatDam, t.coTietDien.CanMatDam) << t.ten;
        EXPECT_EQ(m.MangThanh[1].LechTKTB, t.khongTietDien.LechTKTB) << t.ten;
        EXPECT_EQ(m.MangThanh[1].CanMatDam, t.khongTietDien.CanMatDam) << t.ten;
        for (size_t i : {size_t{2}, size_t{3}}) {
            EXPECT_EQ(m.MangThanh[i].LechTKTB, 7) << t.ten << " member " << i + 1;
            EXPECT_EQ(m.MangThanh[i].CanMatDam, 8) << t.ten << " member " << i + 1;
        }
        EXPECT_EQ(m.DsTietDien.size(), truoc.DsTietDien.size());
    }
}

TEST(CanChinhCot, CountsMembersWrittenAndNothingWithoutSelection) {
    Model m = mau();
    EXPECT_EQ(apDungCanChinhCot(m, {KieuCanChinh::DungTam, 0, KieuCanChinh::DungTam, 0}), 1);
    // One written field is enough for a member to count. Member 2 was left out above because
    // centring needs its section, but it takes the first face here, giving 2.
    EXPECT_EQ(apDungCanChinhCot(m, {KieuCanChinh::MepTruoc, 0, KieuCanChinh::DungTam, 0}), 2);
    for (TGraphLine& t : m.MangThanh) t.select = false;
    EXPECT_EQ(apDungCanChinhCot(m, {KieuCanChinh::MepTruoc, 0, KieuCanChinh::MepTruoc, 0}), 0);
    EXPECT_EQ(m.MangThanh[2].LechTKTB, 7);
}

TEST(CanChinhCot, OnlyTheThreeCodesAreCodes) {
    for (double v : {-1.0, -2.0, -3.0}) EXPECT_TRUE(laMaCanChinh(v)) << v;
    // The fractions -1.5 and -2.01 show that the match is exact, so a typed offset close to a code
    // is not taken for one.
    for (double v : {0.0, 1.0, 2.0, -1.5, -2.01, -4.0, 3.0}) EXPECT_FALSE(laMaCanChinh(v)) << v;
}

} // namespace
} // namespace kp
