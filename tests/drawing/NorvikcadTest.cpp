// The drawing library's exports seen from the program: start-up puts the state to its load values.

#include "drawing/Norvikcad.h"
#include "drawing/NorvikcadGuard.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace kp::drawing {
namespace {

TEST(Norvikcad, StartUpPutsTheStateToItsLoadValues) {
    LibraryState s;
    EXPECT_EQ(s.DKDaiCSDL, 8);
    s.DKDaiCSDL = 6;
    s.CacMatBangKetCau.MBKC.resize(2);
    s.NhomDamBV.resize(1);
    s.DamLTVe.resize(3);
    s.KhungBaoMatBang.Xmax = 12000;
    s.MongDon_CocVe.resize(1);
    norvikcad::StartDtDrawDll(s);
    EXPECT_EQ(s, LibraryState{});
    EXPECT_EQ(s.DKDaiCSDL, 8);
    EXPECT_TRUE(s.CacMatBangKetCau.MBKC.empty());
}

// The library's messages reach the notifier the calling program installed: one platform/ui across the
// program and its libraries.
TEST(Norvikcad, MessagesReachTheNotifierOfTheProgram) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    std::vector<T3DPoint> nodes(2);
    nodes[0].Ten = 1;
    nodes[1].Ten = 2;
    nodes[1].x = 6;
    std::vector<TGraphLine> members(1);
    members[0].Ten = 17;
    members[0].StartPoint = 1;
    members[0].StopPoint = 2;
    members[0].Parallel = 1;
    members[0].TD = "D22x50";
    std::vector<KTang> storeys(1);
    LibraryState s;
    EXPECT_FALSE(norvikcad::DocDuLieuTuZRM(s, members, nodes, {}, {}, {}, {}, storeys, {}, 0, 1, 1000, 250, {}));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, "Bỏ qua các thanh không có nút hoặc tiết diện: 17");
    EXPECT_EQ(rec.messages()[0].caption, "Thông báo");
}

// Every export ends on an error the same way: it answers false and the user is told which export failed and
// why; no exception leaves the library.
TEST(Norvikcad, AFailedExportAnswersFalseAndNamesItself) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    using norvikcad::detail::guardedExport;
    const struct {
        std::function<bool()> run;
        bool answer;
        const char* shown; // null: nothing shown
    } cases[] = {
        {[] { return guardedExport("VeA", [] {}); }, true, nullptr},
        {[] { return guardedExport("VeB", [] { return false; }); }, false, nullptr},
        {[] { return guardedExport("VeC", []() -> bool { throw std::runtime_error("hết bộ nhớ"); }); }, false,
         "Lỗi trong VeC: hết bộ nhớ"},
        {[] { return guardedExport("VeD", [] { throw 7; }); }, false, "Lỗi trong VeD"},
    };
    for (const auto& c : cases) {
        rec.clear();
        EXPECT_EQ(c.run(), c.answer) << (c.shown ? c.shown : "");
        if (!c.shown) {
            EXPECT_TRUE(rec.messages().empty());
            continue;
        }
        ASSERT_EQ(rec.messages().size(), 1u) << c.shown;
        EXPECT_EQ(rec.messages()[0].kind, ui::MessageKind::Error);
        EXPECT_EQ(rec.messages()[0].caption, "Thông báo");
        EXPECT_EQ(rec.messages()[0].text, c.shown);
    }
}

} // namespace
} // namespace kp::drawing
