#include "drawing/Norvikcad.h"

#include <gtest/gtest.h>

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

TEST(ThongKeThep, OtherMemberKindsDoNothingAndTheFileModeSaysItIsMissing) {
    norvikcad::LibraryState state;
    cad::Document doc;
    std::string message;
    EXPECT_TRUE(norvikcad::ThongKeThep(state, doc, 0, 0, 3, 30, "", oneBeam(), kp::KDuLieuCot{}, message));
    EXPECT_EQ(doc.count(), 0);
    EXPECT_FALSE(norvikcad::ThongKeThep(state, doc, 1, 0, 1, 30, "/tmp/x.wxa", oneBeam(), kp::KDuLieuCot{}, message));
    EXPECT_EQ(message, "Chức năng này chưa có trong phiên bản hiện tại.");
    EXPECT_EQ(doc.count(), 0);
}

} // namespace
