// The arrangement of the document area's three child windows, computed without windows.

#include "app/shell/WindowLayout.h"

#include <gtest/gtest.h>

#include <array>

namespace kp::test {
namespace {

using TT = CuaSoCon::TrangThai;

// Builds one child window's state; without further arguments it is open in normal size and not
// active. The tests group three of them as 3D view, 2D view and drawing window, in that order, and
// pass the group to SapLaiCuaSo, which changes it in place.
CuaSoCon cs(int l, int t, int w, int h, TT s = TT::BinhThuong, bool active = false) {
    CuaSoCon c;
    c.left = l;
    c.top = t;
    c.width = w;
    c.height = h;
    c.trangThai = s;
    c.active = active;
    return c;
}

// Reduces a window to left, top, width and height, so that a whole frame is compared at once and
// printed in one piece on failure.
std::array<int, 4> khung(const CuaSoCon& c) { return {c.left, c.top, c.width, c.height}; }

TEST(WindowLayout, NothingBeforeArrangementIsAllowed) {
    BoCuaSoCon w{cs(5, 5, 10, 10), cs(7, 7, 10, 10), cs(1, 1, 1, 1)};
    bool da = false;
    // The arrangement flag is false, so even a call for the default layout must change nothing.
    // The same call with the flag set would move both views.
    SapLaiCuaSo(w, 1000, 600, da, false, true, false, false, false);
    // The parentheses are needed because the comma in std::array<int, 4> would otherwise split the
    // macro's arguments.
    EXPECT_EQ(khung(w.Form3D), (std::array<int, 4>{5, 5, 10, 10}));
    EXPECT_FALSE(da);
}

TEST(WindowLayout, DefaultLayouts) {
    struct Case {
        bool banVe;
        int W, H;
        std::array<int, 4> f3, f2, bv;
        TT bvState;
    };
    // The odd sizes pin down the rounding. Half of 1001 is 500.5 and gives 500 for both views, and
    // a quarter of 1002 is 250.5 and gives 250. In the drawing layout the remainder goes to the
    // lower view and the drawing: 601 - 200 = 401 and 1002 - 250 = 752.
    const Case cases[] = {
        // Model layout: the 3D view left half, the 2D view right half; the drawing window minimised.
        {false, 1001, 600, {0, 0, 500, 600}, {500, 0, 500, 600}, {3, 3, 30, 30}, TT::ThuNho},
        {false, 1002, 601, {0, 0, 501, 601}, {501, 0, 501, 601}, {3, 3, 30, 30}, TT::ThuNho},
        // Drawing layout: the left quarter column split a third / two thirds, the drawing on the right.
        {true, 1000, 600, {0, 0, 250, 200}, {0, 200, 250, 400}, {250, 0, 750, 600}, TT::BinhThuong},
        {true, 1002, 601, {0, 0, 250, 200}, {0, 200, 250, 401}, {250, 0, 752, 601}, TT::BinhThuong},
    };
    for (const Case& c : cases) {
        // The views start maximised and minimised, so the default layout has to restore them to
        // normal before their frames count.
        BoCuaSoCon w{cs(9, 9, 10, 10, TT::PhongToHet), cs(9, 9, 10, 10, TT::ThuNho), cs(3, 3, 30, 30)};
        bool da = true;
        SapLaiCuaSo(w, c.W, c.H, da, c.banVe, true, false, false, false);
        EXPECT_TRUE(da);
        EXPECT_EQ(khung(w.Form3D), c.f3) << c.banVe << " " << c.W;
        EXPECT_EQ(khung(w.Form2D), c.f2) << c.banVe << " " << c.W;
        EXPECT_EQ(w.Form3D.trangThai, TT::BinhThuong);
        EXPECT_EQ(w.Form2D.trangThai, TT::BinhThuong);
        EXPECT_EQ(w.FrmBanVe.trangThai, c.bvState);
        // In the model layout the drawing window is only minimised and its frame is not compared,
        // so the bv values of those rows have no effect.
        if (c.banVe) {
            EXPECT_EQ(khung(w.FrmBanVe), c.bv);
        }
    }
}

TEST(WindowLayout, OneOpenWindowIsMaximisedUnlessDefault) {
    BoCuaSoCon w{cs(0, 0, 100, 100), cs(0, 0, 100, 100, TT::ThuNho), cs(0, 0, 1, 1, TT::ThuNho)};
    bool da = true;
    // The call reports a resize of the 3D view, but the other two windows are minimised. The only
    // open window is then maximised, and its normal frame stays as it was.
    SapLaiCuaSo(w, 1000, 600, da, false, false, true, false, false);
    EXPECT_EQ(w.Form3D.trangThai, TT::PhongToHet);
    EXPECT_EQ(khung(w.Form3D), (std::array<int, 4>{0, 0, 100, 100}));
    // A default call restores and lays out both views instead.
    SapLaiCuaSo(w, 1000, 600, da, false, true, false, false, false);
    EXPECT_EQ(w.Form3D.trangThai, TT::BinhThuong);
    EXPECT_EQ(w.Form2D.trangThai, TT::BinhThuong);
    // The default call brings the 2D view back as well and gives it the right half: 1000 / 2 =
    // 500.
    EXPECT_EQ(khung(w.Form2D), (std::array<int, 4>{500, 0, 500, 600}));
}

TEST(WindowLayout, ModelViewResizeKeepsSixtyPixels) {
    struct Case {
        bool resize3D, active3D, resize2D, active2D;
        int width3D, width2D;
        std::array<int, 4> f3, f2;
    };
    // The rows around the limit use an area 1000 wide. A view of 941 would leave 59 pixels and is
    // ignored, one of 939 leaves 61 and is arranged. Where nothing happens, the expected frames
    // are simply the starting ones.
    const Case cases[] = {
        // The 3D view dragged to 300: the 2D view takes the rest.
        {true, true, false, false, 300, 500, {0, 0, 300, 600}, {300, 0, 700, 600}},
        // Not the active window (a resize caused by another arrangement): nothing.
        {true, false, false, false, 300, 500, {10, 10, 300, 100}, {400, 10, 500, 100}},
        // Less than 60 pixels would remain: nothing.
        {true, true, false, false, 941, 500, {10, 10, 941, 100}, {400, 10, 500, 100}},
        {true, true, false, false, 939, 500, {0, 0, 939, 600}, {939, 0, 61, 600}},
        // The 2D view dragged to 400: the 3D view takes the rest; the 2D view keeps its left edge.
        {false, false, true, true, 500, 400, {0, 0, 600, 600}, {400, 0, 400, 600}},
        {false, false, true, true, 500, 941, {10, 10, 500, 100}, {400, 10, 941, 100}},
    };
    for (const Case& c : cases) {
        // The starting frames sit at top 10 with height 100, which no arrangement here produces,
        // so an ignored resize can be told from one that was carried out.
        BoCuaSoCon w{cs(10, 10, c.width3D, 100, TT::BinhThuong, c.active3D),
                     cs(400, 10, c.width2D, 100, TT::BinhThuong, c.active2D), cs(0, 0, 1, 1, TT::ThuNho)};
        bool da = true;
        SapLaiCuaSo(w, 1000, 600, da, false, false, c.resize3D, c.resize2D, false);
        EXPECT_EQ(khung(w.Form3D), c.f3) << c.width3D << " " << c.width2D;
        EXPECT_EQ(khung(w.Form2D), c.f2) << c.width3D << " " << c.width2D;
    }
}

TEST(WindowLayout, DrawingLayoutAdjustments) {
    struct Case {
        const char* what;
        bool r3, r2, rbv;
        BoCuaSoCon in;
        std::array<int, 4> f3, f2, bv;
    };
    // The two views form a left column of one common width and the drawing takes the rest. A view
    // dragged to 320 makes the column 320 and the drawing 1000 - 320 = 680; a drawing 700 wide
    // leaves a column of 300. If one view is minimised, the other gets the full height of 600 and
    // the minimised frame stays. A drawing 950 wide would leave only 50, so nothing moves.
    const Case cases[] = {
        {"3D resized with both views open",
         true, false, false,
         {cs(0, 0, 300, 200, TT::BinhThuong, true), cs(0, 200, 250, 400), cs(250, 0, 750, 600)},
         {0, 0, 300, 200},
         {0, 200, 300, 400},
         {300, 0, 700, 600}},
        {"3D resized with the 2D view minimised",
         true, false, false,
         {cs(5, 5, 300, 200, TT::BinhThuong, true), cs(0, 200, 250, 400, TT::ThuNho), cs(250, 0, 750, 600)},
         {0, 0, 300, 600},
         {0, 200, 250, 400},
         {300, 0, 700, 600}},
        {"2D resized with both views open",
         false, true, false,
         {cs(0, 0, 250, 200), cs(7, 200, 320, 400, TT::BinhThuong, true), cs(250, 0, 750, 600)},
         {0, 0, 320, 200},
         {0, 200, 320, 400},
         {320, 0, 680, 600}},
        {"2D resized with the 3D view minimised",
         false, true, false,
         {cs(0, 0, 250, 200, TT::ThuNho), cs(7, 200, 320, 400, TT::BinhThuong, true), cs(250, 0, 750, 600)},
         {0, 0, 250, 200},
         {0, 0, 320, 600},
         {320, 0, 680, 600}},
        {"drawing resized with both views open",
         false, false, true,
         {cs(0, 0, 250, 200), cs(0, 200, 250, 400), cs(300, 9, 700, 500, TT::BinhThuong, true)},
         {0, 0, 300, 200},
         {0, 200, 300, 400},
         {300, 0, 700, 600}},
        {"drawing resized with the 3D view minimised",
         false, false, true,
         {cs(0, 0, 250, 200, TT::ThuNho), cs(0, 200, 250, 400), cs(300, 9, 700, 500, TT::BinhThuong, true)},
         {0, 0, 250, 200},
         {0, 0, 300, 600},
         {300, 0, 700, 600}},
        {"drawing resized leaving less than 60 pixels",
         false, false, true,
         {cs(0, 0, 250, 200), cs(0, 200, 250, 400), cs(300, 9, 950, 500, TT::BinhThuong, true)},
         {0, 0, 250, 200},
         {0, 200, 250, 400},
         {300, 9, 950, 500}},
    };
    for (const Case& c : cases) {
        // Works on a copy, because the cases are const and the arrangement writes into the windows
        // it is given.
        BoCuaSoCon w = c.in;
        bool da = true;
        SapLaiCuaSo(w, 1000, 600, da, true, false, c.r3, c.r2, c.rbv);
        EXPECT_EQ(khung(w.Form3D), c.f3) << c.what;
        EXPECT_EQ(khung(w.Form2D), c.f2) << c.what;
        EXPECT_EQ(khung(w.FrmBanVe), c.bv) << c.what;
        EXPECT_TRUE(da);
    }
}

TEST(WindowLayout, OutsideDrawingModeTheDrawingWindowIsMinimised) {
    BoCuaSoCon w{cs(0, 0, 300, 600, TT::BinhThuong, true), cs(300, 0, 700, 600), cs(0, 0, 500, 500)};
    bool da = true;
    // The call reports a 3D resize outside drawing mode while the drawing window is still open.
    // That window has to be minimised as part of the same call.
    SapLaiCuaSo(w, 1000, 600, da, false, false, true, false, false);
    EXPECT_EQ(w.FrmBanVe.trangThai, TT::ThuNho);
    // The 3D view is 300 wide, so the 2D view gets 1000 - 300 = 700 from the left edge 300, the
    // frame it already had.
    EXPECT_EQ(khung(w.Form2D), (std::array<int, 4>{300, 0, 700, 600}));
}

} // namespace
} // namespace kp::test
