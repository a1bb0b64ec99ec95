/*
 * Unpacks the built sample project into a temporary folder, reads it into ProjectTables, then
 * checks the in-memory model against fixed counts, sections, loads and combinations. Unpacking
 * must come first, because the reader is given the working file it names.
 */
#include "KpBuildPaths.h"
#include "app/project/io/ProjectReader.h"
#include "archive/Norvikcsdl.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kp {
namespace {

namespace fs = std::filesystem;

TEST(NhaMau, TheBuiltSampleOpensWithItsFrameLoadsAndChosenCombinations) {
    const fs::path tzk = fs::path(KP_BINARY_DIR) / "data" / "examples" / "NhaMau.tzk";
    ASSERT_TRUE(fs::exists(tzk));
    const fs::path dir = fs::temp_directory_path() / "kp_nhamau_test";
    // A failed ASSERT returns before the cleanup further down, so an earlier run may have left
    // this folder behind.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string work;
    ASSERT_TRUE(norvikcsdl::MoVaChuyenSangFileTemp(tzk.string(), dir.string(), work));
    ReaderSettings s;
    s.TepHeThong = (fs::path(KP_BINARY_DIR) / "Templates" / "HeThong.mdb").string();
    ProjectTables p;
    ASSERT_TRUE(DocCongTrinh(p, (dir / work).string(), false, s));
    // The checks below use only the tables in memory, so the working file can go now.
    fs::remove_all(dir);

    const Model& m = p.model;
    // 4 x 3 grid points on four levels; per floor 3 x 3 X beams and 4 x 2 Y beams; 12 columns a storey.
    EXPECT_EQ(m.MangNut.size(), 48u);
    // 51 beams and 36 columns make 87 members.
    EXPECT_EQ(m.MangThanh.size(), 3u * 17u + 3u * 12u);
    EXPECT_EQ(p.CongTrinh.TCTK.Dam, "TCVN 356-2005");
    EXPECT_EQ(p.CongTrinh.DVMoiDai, "m");
    int cot = 0;
    for (const TGraphLine& t : m.MangThanh) {
        // Stops the test here on a mismatch, since entries 0 and 1 are indexed below.
        ASSERT_EQ(t.TT.size(), 6u);
        if (t.Parallel == 3) {
            ++cot;
            EXPECT_EQ(t.TD, "C30x30");
        } else {
            EXPECT_EQ(t.TD, "D22x50");
            EXPECT_EQ(t.TT[0].SoTTT, 1);
            EXPECT_EQ(t.TT[1].SoTTT, 1);
            EXPECT_LT(t.TT[0].Tai[1].f1, 0);
        }
    }
    EXPECT_EQ(cot, 36);
    int goi = 0, gio = 0;
    for (const T3DPoint& n : m.MangNut) {
        if (n.DKB == "111111") ++goi;
        if (n.TT.size() == 6 && n.TT[2].fx > 0) ++gio;
    }
    // One level of 12 nodes is fully restrained; the other 48 - 12 = 36 carry a positive fx in
    // load entry 2.
    EXPECT_EQ(goi, 12);
    EXPECT_EQ(gio, 36);

    ASSERT_EQ(m.DsTruongHopTai.size(), 6u);
    // Must be fatal, as index 9 is read below.
    ASSERT_EQ(m.DsToHop.size(), 10u);
    EXPECT_EQ(m.DsToHop[0].Thanhphan, "1.00 [TINHTAI]");
    EXPECT_EQ(m.DsToHop[9].Thanhphan, "1.00 [TINHTAI] + 0.90 [HOATTAI1] + 0.90 [GYAm]");
    for (const TTohoptaitrong& t : m.DsToHop) EXPECT_TRUE(t.Chon);
    EXPECT_TRUE(p.Beside.CoSoLieuToHop);
    EXPECT_TRUE(p.CongTrinh.Flag.SLTH);
}

} // namespace
} // namespace kp
