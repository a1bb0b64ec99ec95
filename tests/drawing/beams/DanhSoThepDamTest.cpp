/*
 * Checks that the bars and zones of a beam receive the right mark numbers in SH, and that a tag
 * such as ThepDuoi12 splits into a list and an index. The helpers build bars, zones and a bare
 * two-span beam; the numbering tests fill the beam's lists, number them in place and read SH back.
 * Within a beam, equal items share a mark and bars are numbered ahead of zones; from beam to beam
 * the count either runs on or restarts.
 */
#include "drawing/beams/DanhSoThepDam.h"

#include <gtest/gtest.h>

using kp::drawing::DanhSachThep;

namespace {

kp::KThepDC numberedBar(int dk, int lop, int s1, double t1, int s2, double t2, int ktt = 0, double l1 = 0,
                        double l2 = 0) {
    kp::KThepDC b;
    b.DK = dk;
    b.Lop = lop;
    b.TDThep = {kp::KTDThep{s1, t1}, kp::KTDThep{s2, t2}};
    b.ktt = ktt;
    b.lneo = {l1, l2};
    // No test expects a mark of 99, so an item the numbering passes over fails its comparison
    // instead of matching by chance.
    b.SH = 99;
    return b;
}

kp::KThDaiMC zone(int dk, double ud, int span) {
    kp::KThDaiMC z;
    z.DK = dk;
    z.UD = ud;
    z.TDThep = {kp::KTDThep{span, 100}, kp::KTDThep{span, 1000}};
    z.SH = 99;
    return z;
}

// Two spans 6000 and 4000 of one section 220 x 500.
kp::Kdamlt numberedBeam() {
    kp::Kdamlt b;
    for (double L : {6000.0, 4000.0}) {
        kp::KNhip s;
        s.ChieuDaiNhip = L;
        s.LoaiTietDien.Rong = 220;
        s.LoaiTietDien.Cao = 500;
        b.Nhip.push_back(s);
    }
    return b;
}

} // namespace

TEST(DanhSoThepDam, Tags) {
    struct Case {
        const char* tag;
        bool ok;
        DanhSachThep list;
        int index;
    };
    const Case cases[] = {{"ThepDuoi12", true, DanhSachThep::ThepDuoi, 12},
                          {"ThepTren0", true, DanhSachThep::ThepTren, 0},
                          {"ThepCT3", true, DanhSachThep::ThepCT, 3},
                          {"ThepDai7", true, DanhSachThep::ThepDai, 7},
                          {"ThepDuoi", false, {}, 0},
                          {"Thep1", false, {}, 0}};
    for (const Case& c : cases) {
        DanhSachThep list{};
        // An accepted tag has to overwrite the -1, which no case expects. For the rejected tags
        // only the return value is compared.
        int index = -1;
        EXPECT_EQ(kp::drawing::DocTheThep(c.tag, list, index), c.ok) << c.tag;
        if (c.ok) {
            EXPECT_EQ(list, c.list) << c.tag;
            EXPECT_EQ(index, c.index) << c.tag;
        }
    }
}

TEST(DanhSoThepDam, GroupingRules) {
    struct Case {
        const char* name;
        std::vector<kp::KThepDC> bottom;
        std::vector<kp::KThepDC> top;
        std::vector<int> bottomMarks;
        std::vector<int> topMarks;
    };
    // Length is measured across spans: from 4500 in the 6000 span to 1000 in the next is 1500 +
    // 1000 = 2500, the same as a bar from 0 to 2500, so both get mark 1. Hook lengths match
    // whichever end they are on: 300/400 equals 400/300, while 300 against 350 needs a new mark.
    const Case cases[] = {
        {"layers 1 and 2 differ",
         {numberedBar(20, 1, 1, 0, 1, 6000), numberedBar(20, 2, 1, 0, 1, 6000)},
         {},
         {1, 2},
         {}},
        {"bottom and top bars may share",
         {numberedBar(20, 1, 1, 0, 1, 6000)},
         {numberedBar(20, 1, 2, 0, 2, 6000)},
         {1},
         {1}},
        {"length key across spans",
         {numberedBar(16, 1, 1, 4500, 2, 1000), numberedBar(16, 1, 1, 0, 1, 2500)},
         {},
         {1, 1},
         {}},
        {"hooks at either end",
         {numberedBar(18, 1, 1, 0, 1, 3000, 2, 300), numberedBar(18, 1, 1, 0, 1, 3000, 3, 0, 300)},
         {},
         {1, 1},
         {}},
        {"hook lengths differ",
         {numberedBar(18, 1, 1, 0, 1, 3000, 2, 300), numberedBar(18, 1, 1, 0, 1, 3000, 3, 0, 350)},
         {},
         {1, 2},
         {}},
        {"both ends in either order",
         {numberedBar(18, 1, 1, 0, 1, 3000, 4, 300, 400), numberedBar(18, 1, 1, 0, 1, 3000, 4, 400, 300)},
         {},
         {1, 1},
         {}},
        {"straight and hooked differ",
         {numberedBar(18, 1, 1, 0, 1, 3000, 0), numberedBar(18, 1, 1, 0, 1, 3000, 1)},
         {},
         {1, 2},
         {}},
        {"diameters differ",
         {numberedBar(18, 1, 1, 0, 1, 3000), numberedBar(20, 1, 1, 0, 1, 3000), numberedBar(18, 1, 1, 0, 1, 3000)},
         {},
         {1, 2, 1},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kp::Kdamlt b = numberedBeam();
        b.ThepDuoi = c.bottom;
        b.ThepTren = c.top;
        kp::drawing::DanhSoThepMotDam(b, 1);
        for (size_t i = 0; i < c.bottomMarks.size(); ++i)
            EXPECT_EQ(b.ThepDuoi[i].SH, c.bottomMarks[i]) << i;
        for (size_t i = 0; i < c.topMarks.size(); ++i)
            EXPECT_EQ(b.ThepTren[i].SH, c.topMarks[i]) << i;
    }
}

TEST(DanhSoThepDam, ZonesByDiameterAndSectionAfterTheBars) {
    kp::Kdamlt b = numberedBeam();
    b.Nhip.push_back(b.Nhip[0]);
    // Span 3 is a copy of span 1 except for this depth, so a new mark for its zone can only come
    // from the section.
    b.Nhip[2].LoaiTietDien.Cao = 600;
    b.ThepCT = {numberedBar(12, 1, 1, 0, 1, 6000)};
    b.ThDai = {zone(8, 100, 1), zone(8, 200, 2), zone(8, 150, 3), zone(10, 100, 1)};
    // Starting at 5, the bar takes 5 and the zones 6, 6, 7 and 8; the result 9 is the next free
    // number.
    EXPECT_EQ(kp::drawing::DanhSoThepMotDam(b, 5), 9);
    EXPECT_EQ(b.ThepCT[0].SH, 5);
    EXPECT_EQ(b.ThDai[0].SH, 6);
    EXPECT_EQ(b.ThDai[1].SH, 6); // spacing does not count
    EXPECT_EQ(b.ThDai[2].SH, 7); // deeper span
    EXPECT_EQ(b.ThDai[3].SH, 8);
}

TEST(DanhSoThepDam, MarksPerBeamOrRunningOn) {
    kp::KArrDamLT beams(3, numberedBeam());
    beams[0].ThepDuoi = {numberedBar(20, 1, 1, 0, 2, 4000)};
    beams[0].ThDai = {zone(8, 150, 1)};
    // beams[1] has neither bars nor zones
    beams[2].ThepTren = {numberedBar(22, 1, 1, 0, 1, 2000), numberedBar(16, 1, 2, 0, 2, 1000)};

    // Copied before any numbering, so both runs start from marks of 99.
    kp::KArrDamLT running = beams;
    kp::drawing::DanhSoThepDam(running, 1, 0);
    EXPECT_EQ(running[0].ThepDuoi[0].SH, 1);
    EXPECT_EQ(running[0].ThDai[0].SH, 2);
    EXPECT_EQ(running[2].ThepTren[0].SH, 3);
    EXPECT_EQ(running[2].ThepTren[1].SH, 4);

    // With 1 as the last argument each beam starts again at 1. With 0 the third beam went on at 3,
    // because the empty second beam uses up no number.
    kp::drawing::DanhSoThepDam(beams, 1, 1);
    EXPECT_EQ(beams[0].ThDai[0].SH, 2);
    EXPECT_EQ(beams[2].ThepTren[0].SH, 1);
    EXPECT_EQ(beams[2].ThepTren[1].SH, 2);
}
