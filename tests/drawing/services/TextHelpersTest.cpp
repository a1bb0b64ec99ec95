// The library's text splitters and its information box.

#include "drawing/services/TextHelpers.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

namespace kp::drawing {
namespace {

using Parts = std::vector<std::string>;

// The result has as many parts as asked for: the last one keeps any further separators ("1x2x3" in
// 2 gives "1" and "2x3"), and missing ones are empty strings.
TEST(TextHelpers, SplitIntoAFixedNumberOfParts) {
    struct Case {
        const char* text;
        int count;
        Parts parts;
    } cases[] = {
        {" 22 x 50 ", 2, {"22", "50"}},
        {"C30x30", 2, {"C30", "30"}},
        {"abc", 2, {"abc", ""}},
        {"1x2x3", 2, {"1", "2x3"}},
        {"1x2x3", 3, {"1", "2", "3"}},
        {"1x2", 4, {"1", "2", "", ""}},
        {"  ", 2, {"", ""}},
        {"a", 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TachChuoiThanhMang(c.text, 'x', c.count), c.parts) << c.text << " / " << c.count;
    }
}

// Here the text decides the count. An empty part between separators stays, one after a final
// separator is dropped: "1.2;;5" gives three parts, "1.2;" one, and blank text none.
TEST(TextHelpers, SplitCountingTheParts) {
    struct Case {
        const char* text;
        Parts parts;
    } cases[] = {
        {"1.2;3.4;5", {"1.2", "3.4", "5"}},
        {"1.2;;5", {"1.2", "", "5"}},
        {"1.2;", {"1.2"}},
        {" 1 ; 2 ", {"1", "2"}},
        {"", {}},
        {"    ", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TachChuoiDemPhan(c.text, ';'), c.parts) << "[" << c.text << "]";
    }
    // No part of an earlier split is reused by a later, shorter one.
    EXPECT_EQ(TachChuoiDemPhan("a;b;c", ';').size(), 3u);
    EXPECT_EQ(TachChuoiDemPhan("", ';'), Parts{});
}

TEST(TextHelpers, InformationBoxGoesThroughTheNotifier) {
    ui::RecordingNotifier rec;
    // Must stand before the call under test so that the message reaches rec; declared after rec,
    // it is also destroyed first.
    ui::ScopedNotifier guard(rec);
    HienThongBao("Cần tăng đường kính thép lớn nhất!");
    // An ASSERT, since messages()[0] below would be out of range on an empty list.
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].kind, ui::MessageKind::Information);
    EXPECT_EQ(rec.messages()[0].caption, "Thông báo");
    EXPECT_EQ(rec.messages()[0].text, "Cần tăng đường kính thép lớn nhất!");
}

} // namespace
} // namespace kp::drawing
