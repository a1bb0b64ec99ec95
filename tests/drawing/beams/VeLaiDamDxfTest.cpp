/*
 * Draws three hand-built beams into a document, saves it as DXF and checks that reading the file
 * back gives the same drawing. VeLaiDam turns the beams and their groups into entities, which are
 * counted by layer and kind and compared with the counts read back. Missing labels are filled in
 * before saving, since the output names texts by label. Fixed texts and counts then tie the
 * drawing to the input values.
 */
#include "KpBuildPaths.h"
#include "drawing/Norvikcad.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// Needs at least one span, because the bars end at the length of the last one. Lengths fall by
// 1000 per span: three spans give 6000, 5000 and 4000, so the bars end at {3, 4000}. A seventh
// span would have length 0.
kp::Kdamlt dxfBeam(const std::string& name, int spans) {
    kp::Kdamlt b;
    b.Ten = name;
    b.TenDam_Don = name;
    b.CaoDoDam = "3300";
    b.sonhip = spans;
    for (int i = 0; i < spans; ++i) {
        kp::KNhip s;
        s.ChieuDaiNhip = 6000 - 1000 * i;
        s.LoaiTietDien.Rong = 220;
        s.LoaiTietDien.Cao = 500;
        s.LoaiTietDien.DaySanTrai = 120;
        b.Nhip.push_back(s);
    }
    b.sogoi = spans + 1;
    for (int k = 0; k <= spans; ++k) {
        kp::Kgoi g;
        g.bgt = g.bgd = 300;
        g.dxgt = g.dxgd = 150;
        g.TKT = std::string(1, static_cast<char>('A' + k));
        b.Goi.push_back(g);
    }
    // Bars, side bars and one stirrup zone from end to end: three top layers, two bottom ones.
    const kp::KTDThep start{1, 0}, end{spans, b.Nhip.back().ChieuDaiNhip};
    auto bar = [&](int SH, int Lop, int VT, int ST, int DK) {
        kp::KThepDC t;
        t.SH = SH;
        t.Lop = Lop;
        t.VT = VT;
        t.ST = ST;
        t.DK = DK;
        t.ktt = 1;
        t.TDThep = {start, end};
        return t;
    };
    b.ThepDuoi = {bar(1, 1, 1, 2, 20), bar(2, 1, 3, 1, 18), bar(3, 2, 1, 2, 16)};
    b.ThepTren = {bar(4, 1, 1, 2, 18), bar(5, 2, 1, 2, 16), bar(6, 3, 1, 2, 14)};
    b.ThepCT = {bar(7, 0, 0, 1, 12)};
    kp::KThDaiMC z;
    z.SH = 8;
    // Diameter 8 and spacing 150 produce the "%%c8a150" text that the test looks for.
    z.DK = 8;
    z.UD = 150;
    z.TDThep = {start, end};
    b.ThDai.push_back(z);
    return b;
}

} // namespace

TEST(VeLaiDamDxf, ThreeBeamsReadBack) {
    kp::drawing::LibraryState state;
    kp::KArrDamLT beams = {dxfBeam("trục A", 2), dxfBeam("D2", 1), dxfBeam("D3", 3)};
    beams[1].Goi[0].KCotTren = beams[1].Goi[0].KCotDuoi = 1; // round column
    kp::KDamPhu dp;
    dp.dx = 2500;
    dp.bdp = 200;
    dp.hdp = 400;
    beams[2].Nhip[0].damphu = {dp, dp};
    beams[2].Nhip[0].damphu[1].dx = 4000;
    // The representative must match the beam's name exactly, or the beam is not drawn. Listing the
    // beam twice gives the "(SL: 2)" expected in the title.
    for (const char* g : {"trục A", "D2", "D3"}) {
        kp::drawing::KNhomDamBV group;
        group.Ten = std::string("Dầm ") + g;
        group.HienThi = true;
        group.DaiDien = g;
        group.DanhSachDam = {g, g};
        state.NhomDamBV.push_back(group);
    }
    // With all three flags 0 the bars and marks are drawn as dxfBeam set them.
    cad::Document doc;
    ASSERT_TRUE(norvikcad::VeLaiDam(state, cad::DrawingTarget(doc), 0, 0, 0, beams));

    std::map<std::string, int> expected; // layer.kind -> count, for the kinds written one to one
    const std::map<cad::EntityKind, std::string> kinds = {{cad::EntityKind::Line, "LINE"},
                                                          {cad::EntityKind::Circle, "CIRCLE"},
                                                          {cad::EntityKind::Arc, "ARC"},
                                                          {cad::EntityKind::Text, "TEXT"},
                                                          {cad::EntityKind::Dimension, "DIMENSION"}};
    for (int i = 0; i < doc.count(); ++i) {
        cad::Entity& e = doc.item(i);
        if (auto k = kinds.find(e.kind()); k != kinds.end())
            ++expected["count." + e.layer + "." + k->second];
        // Labels set by the drawing must stay, because "0.text" and "0.tag" are looked for below.
        if (e.label.empty())
            e.label = "e" + std::to_string(i);
    }
    // The process id keeps test processes running at the same time from writing one file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kp_beams_" + std::to_string(getpid()) + ".dxf")).string();
    ASSERT_TRUE(cad::saveDxf(doc, path).ok);
    auto v = kp::test::readDxfBack(path);
    const std::string all = v["#output"];
    // Removed before the checks, so that a failed ASSERT does not leave the file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(v["#status"], "0") << all;
    EXPECT_EQ(v["audit.errors"], "0") << all;
    for (const auto& [key, n] : expected)
        EXPECT_EQ(v[key], std::to_string(n)) << key;
    EXPECT_EQ(v["count.NetCat.ARC"], "6"); // the round column's two stubs
    EXPECT_EQ(v["count.TextID.TEXT"], "6");
    // The title and the length text of beam 0 both carry the label "0".
    EXPECT_NE(all.find("0.text\t%%uDẦM trục A (SL: 2)\n"), std::string::npos) << all;
    EXPECT_NE(all.find("0.tag\t0\n"), std::string::npos);
    // The title shares the label "0" with the length text, so the length is searched by value;
    // 6000 is the first span of each beam.
    bool spanText = false;
    for (const auto& [key, value] : v)
        if (key.ends_with(".text") && value == "6000")
            spanText = true;
    EXPECT_TRUE(spanText);
    // The cross-sections: filled bar dots on "Steel", the titles and the dimension texts.
    EXPECT_GT(expected["count.Steel.CIRCLE"], 0);
    // The layer dimensions read what they span: the second layer's centre 60 below the face, the third 40 below it.
    for (const char* text : {"\t%%u1-1\n", "\t%%c8a150\n", "\t60\n", "\t40\n"})
        EXPECT_NE(all.find(text), std::string::npos) << text;
    EXPECT_EQ(all.find("nan"), std::string::npos);
    EXPECT_EQ(all.find("inf"), std::string::npos);
}
