#include "drawing/Norvikcad.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

kp::KArrArrDamLT oneBeam() {
    kp::Kdamlt d;
    d.Ten = "D1";
    d.sld = 1;
    kp::KNhip n;
    n.ChieuDaiNhip = 5000;
    d.Nhip.push_back(n);
    kp::KThepDC bar;
    bar.SH = 1;
    bar.DK = 16;
    bar.ST = 2;
    bar.ktt = 1;
    bar.TDThep = {kp::KTDThep{1, 0}, kp::KTDThep{1, 5000}};
    d.ThepDuoi.push_back(bar);
    return {{d}};
}

int textCount(const cad::Document& doc, const std::string& text) {
    int n = 0;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* t = doc.item(i).as<cad::TextData>(); t && t->text == text) ++n;
    return n;
}

TEST(ThongKeThep, DrawsTheScheduleOfTheChosenMembers) {
    norvikcad::LibraryState state;
    cad::Document doc;
    std::string message = "old";
    EXPECT_TRUE(norvikcad::ThongKeThep(state, doc, 0, 1, 1, 30, "", oneBeam(), kp::KDuLieuCot{}, message));
    EXPECT_TRUE(message.empty());
    EXPECT_EQ(textCount(doc, "Dầm D1"), 1);
    // Per diameter (TheoTungLoai 1): one summary line for diameter 16.
    EXPECT_EQ(textCount(doc, "- Trọng lượng thép có đường kính Φ16  =  15.78 kg; Chiều dài = 10 mét"), 1);
    // The three groups, and a second table that replaces the first.
    EXPECT_TRUE(norvikcad::ThongKeThep(state, doc, 0, 0, 1, 30, "", oneBeam(), kp::KDuLieuCot{}, message));
    EXPECT_EQ(textCount(doc, "Dầm D1"), 1);
    EXPECT_EQ(textCount(doc, "- Trọng lượng thép có đường kính <=18:    15.78 kg"), 1);
}

TEST(ThongKeThep, OtherMemberKindsDoNothing) {
    norvikcad::LibraryState state;
    cad::Document doc;
    std::string message;
    EXPECT_TRUE(norvikcad::ThongKeThep(state, doc, 0, 0, 3, 30, "", oneBeam(), kp::KDuLieuCot{}, message));
    EXPECT_EQ(doc.count(), 0);
}

TEST(ThongKeThep, FileModeWritesTheScheduleFileOrSaysWhyNot) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kp_tkt_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    norvikcad::LibraryState state;
    cad::Document doc;
    std::string message = "old";
    const std::string path = (dir / "dam.wxa").string();
    EXPECT_TRUE(norvikcad::ThongKeThep(state, doc, 1, 0, 1, 30, path, oneBeam(), kp::KDuLieuCot{}, message));
    EXPECT_TRUE(message.empty());
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(doc.count(), 0);

    EXPECT_FALSE(norvikcad::ThongKeThep(state, doc, 1, 0, 1, 30, "", oneBeam(), kp::KDuLieuCot{}, message));
    EXPECT_TRUE(message.empty()) << "an empty name is no failure to report";

    const std::string nowhere = (dir / "missing" / "cot.wxa").string();
    EXPECT_FALSE(norvikcad::ThongKeThep(state, doc, 1, 0, 2, 30, nowhere, oneBeam(), kp::KDuLieuCot{}, message));
    EXPECT_EQ(message, "Không ghi được tệp " + nowhere);
    EXPECT_FALSE(fs::exists(dir / "missing"));
    fs::remove_all(dir);
}

} // namespace
