#include "KpBuildPaths.h"
#include "PlaneFixture.h"

#include "platform/cad/dxf/DxfWriter.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include <unistd.h>

namespace kp::test {
namespace {

// The labelled plan written by the DXF writer and read back by an independent reader (ezdxf).
class PlaneViewDxf : public PlaneFixture {};

TEST_F(PlaneViewDxf, EntityCountsPerLayerAndAVietnameseLabelSurvive) {
    buildPlaneFrame();
    model().MangThanh[12].TenTD = "Dầm trục A";
    ASSERT_EQ(show("XY", 1), kViewOk);
    // the probe: the label text of that beam, named so that the reader reports it
    for (int i = 0; i < doc2D().count(); ++i)
        if (const auto* t = doc2D().item(i).as<cad::TextData>(); t && t->text == "Dầm trục A") doc2D().item(i).label = "probe";
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kp_plane_view_" + std::to_string(::getpid()) + ".dxf")).string();
    ASSERT_TRUE(cad::saveDxf(doc2D(), path).ok);
    const auto v = kp::test::readDxfBack(path);
    std::filesystem::remove(path);
    ASSERT_EQ(v.at("#status"), "0") << v.at("#output");
    EXPECT_EQ(v.at("audit.errors"), "0") << v.at("#output");
    EXPECT_EQ(v.at("count.Thanh.LINE"), "7");
    EXPECT_EQ(v.at("count.Tenthanh.TEXT"), "13");
    EXPECT_EQ(v.at("count.Tenthanh.LINE"), "12");
    EXPECT_EQ(v.at("count.TenTam.TEXT"), "1");
    EXPECT_EQ(v.at("count.Cot.CIRCLE"), "1");
    EXPECT_EQ(v.at("probe.text"), "Dầm trục A");
    EXPECT_EQ(v.at("probe.layer"), "Tenthanh");
}

} // namespace
} // namespace kp::test
