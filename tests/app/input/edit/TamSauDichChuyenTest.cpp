// Slab panels after nodes were moved: a panel whose corners stay on one level moves with them and keeps its
// loads; one whose corners leave its level goes, and the user is told which, with its loads, and may keep
// the model as it was ("Không"). The building: a new project of 3 x 3 bays of 4 m and 5 storeys of 3.3 m
// with a loaded slab panel over every bay of every storey (45 panels).

#include "app/input/edit/DichChuyenSaoChep.h"
#include "app/input/grid/KhoiTaoSoDo.h"
#include "app/project/io/ProjectTables.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kp::input {
namespace {

constexpr double kMmMoiMet = 1000;

int nutTai(const Model& m, double x, double y, double z) {
    for (const T3DPoint& p : m.MangNut)
        if (std::fabs(p.x - x) < 1e-6 && std::fabs(p.y - y) < 1e-6 && std::fabs(p.z - z) < 1e-6)
            return p.Ten;
    return -1;
}

Model khung335() {
    ProjectTables p;
    p.CongTrinh.DVGocDai = p.CongTrinh.DVMoiDai = "m";
    TuyChonSinhSoDo o;
    o.thamSo = ThamSoLuoi{3, 3, 5, 4.0, 4.0, 3.3, 3.3};
    std::string loi;
    EXPECT_TRUE(KhoiTaoSoDoMoHinh(p, o, loi)) << loi;
    Model m = p.model;
    m.DsTruongHopTai.resize(2);
    m.DsTruongHopTai[0].Tentai = "TINHTAI";
    m.DsTruongHopTai[1].Tentai = "HOATTAI1";
    m.capNhatSoTruongHopTai();
    for (std::size_t k = 1; k < m.MangTang.size(); ++k) {
        const double z = m.MangTang[k].ToaDo;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                TShell s;
                s.Ten = ++m.DemTam;
                s.kieusan = 1;
                const double x0 = 4.0 * i, y0 = 4.0 * j;
                const double goc[4][2] = {{x0, y0}, {x0 + 4, y0}, {x0 + 4, y0 + 4}, {x0, y0 + 4}};
                for (const auto& [x, y] : goc) {
                    s.DinhSan.push_back(nutTai(m, x, y, z));
                    EXPECT_GT(s.DinhSan.back(), 0);
                    s.DinhOffSet.push_back({x * kMmMoiMet, y * kMmMoiMet, 0});
                }
                s.TamShell = {(x0 + 2) * kMmMoiMet, (y0 + 2) * kMmMoiMet, z};
                s.TT_S = {TTaiSan{-0.1233}, TTaiSan{-0.15}};
                m.MangTam.push_back(s);
            }
    }
    return m;
}

void chonNut(Model& m, int ten) {
    for (T3DPoint& p : m.MangNut)
        p.select = p.Ten == ten;
}

TEST(TamSauDichChuyen, ACornerMovedUpNamesThePanelItRemovesAndNoKeepsTheModel) {
    Model m = khung335();
    ASSERT_EQ(m.MangTam.size(), 45u);
    ASSERT_EQ(m.MangTang.back().TenTang, "Tầng 5");
    const Model truoc = m;
    const int goc = nutTai(m, 12, 12, 16.5);
    ASSERT_GT(goc, 0);

    chonNut(m, goc);
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    rec.scriptAnswer(ui::Answer::No);
    EXPECT_FALSE(DichChuyenNutGiuTam(m, 0, 0, 1, kMmMoiMet));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_TRUE(rec.messages()[0].question);
    EXPECT_EQ(rec.messages()[0].text,
              "Đã xóa 1 ô sàn có tải trọng: ô sàn 45 (trục 3-4/C-D) ở Tầng 5 (TINHTAI -0.1233; HOATTAI1 -0.15).\n"
              "Các góc của ô sàn không còn cùng một cao độ. Bạn có muốn giữ thay đổi không?");
    // "Không": nothing moved, every panel and load stands.
    ASSERT_EQ(m.MangTam.size(), 45u);
    for (std::size_t i = 0; i < m.MangNut.size(); ++i)
        EXPECT_EQ(m.MangNut[i].z, truoc.MangNut[i].z);
    for (std::size_t i = 0; i < m.MangTam.size(); ++i)
        EXPECT_EQ(m.MangTam[i].TT_S, truoc.MangTam[i].TT_S);

    // "Có": the corner panel goes, the 44 others keep their places and loads.
    chonNut(m, goc);
    rec.scriptAnswer(ui::Answer::Yes);
    EXPECT_TRUE(DichChuyenNutGiuTam(m, 0, 0, 1, kMmMoiMet));
    ASSERT_EQ(m.MangTam.size(), 44u);
    for (const TShell& s : m.MangTam) {
        EXPECT_NE(s.Ten, 45);
        EXPECT_EQ(s.TT_S.size(), 2u);
    }
}

TEST(TamSauDichChuyen, ANodeMovedWithinItsLevelKeepsEveryPanel) {
    Model m = khung335();
    const int giua = nutTai(m, 4, 4, 9.9);
    ASSERT_GT(giua, 0);
    chonNut(m, giua);
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    EXPECT_TRUE(DichChuyenNutGiuTam(m, 0.5, -0.25, 0, kMmMoiMet));
    EXPECT_TRUE(rec.messages().empty());
    ASSERT_EQ(m.MangTam.size(), 45u);
    // The four panels at the node follow it: the outline vertex at the node moved by 500, -250 mm.
    int theo = 0;
    for (const TShell& s : m.MangTam) {
        EXPECT_EQ(s.TT_S.size(), 2u);
        for (std::size_t c = 0; c < s.DinhSan.size(); ++c)
            if (s.DinhSan[c] == giua) {
                EXPECT_DOUBLE_EQ(s.DinhOffSet[c].x, 4500);
                EXPECT_DOUBLE_EQ(s.DinhOffSet[c].y, 3750);
                EXPECT_NEAR(s.TamShell.z, 9.9, 1e-9);
                ++theo;
            }
    }
    EXPECT_EQ(theo, 4);
}

TEST(TamSauDichChuyen, AWholeLevelMovedUpTakesItsPanelsAlong) {
    Model m = khung335();
    for (T3DPoint& p : m.MangNut)
        p.select = std::fabs(p.z - 16.5) < 1e-6;
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    EXPECT_TRUE(DichChuyenNutGiuTam(m, 0, 0, 0.5, kMmMoiMet));
    EXPECT_TRUE(rec.messages().empty());
    ASSERT_EQ(m.MangTam.size(), 45u);
    int tren = 0;
    for (const TShell& s : m.MangTam)
        tren += std::fabs(s.TamShell.z - 17.0) < 1e-9;
    EXPECT_EQ(tren, 9);
}

} // namespace
} // namespace kp::input
