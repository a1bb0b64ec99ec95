// The pages of a prepared report kept encoded: every item read back as it was put, pages read in any
// order and more of them than the cache keeps, references held while other pages are read, copies.

#include "platform/report/layout/PreparedReport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <string>

namespace report {
namespace {

// A page whose items differ with `n`: texts in one byte a character and in UTF-16 (Vietnamese), an
// empty text, coordinates that repeat and that do not, a negative zero, frames, lines and a picture.
PreparedPage samplePage(int n, const QImage& logo) {
    PreparedPage pg;
    pg.width = 2100 + n % 2;
    pg.height = 2970;
    pg.paperWidthMm = n % 3 == 0 ? 297 : 210;
    pg.paperHeightMm = n % 3 == 0 ? 210 : 297;
    pg.orientation = n % 3 == 0 ? Orientation::Landscape : Orientation::Portrait;
    pg.fills.push_back({QRectF(10, 20 + n, 300, 40), 0xFFEEDDCCu, 1});
    if (n % 2 == 0)
        pg.pictures.push_back({QRectF(-0.0, 0, 120.5, 80), logo, 2});
    const QString texts[] = {QStringLiteral("Nội lực thanh D%1").arg(n), QStringLiteral("%1.25").arg(-n),
                             QString(), QStringLiteral("café – 5"), QStringLiteral("Ứng suất ≥ 0")};
    for (int i = 0; i < 5; ++i) {
        const QRectF r(100.0 * i, 50.0 + 37.5 * n + 1e-7 * i, 99.75, 37.5);
        pg.texts.push_back({r, texts[i], i % 3});
        Frame f;
        f.bottom = {true, i % 2 ? LineStyle::AltDot : LineStyle::Solid, i % 2 ? 1.0 : 0.3};
        f.left.shown = i == 0;
        pg.frames.push_back({r, f, i % 3});
    }
    pg.lines.push_back({QPointF(0, 1000.0 / (n + 3)), QPointF(2000, 1000.0 / (n + 3)), LineStyle::Dash, 0.75,
                        0xFF102030u, 4});
    return pg;
}

void expectSame(const PreparedPage& a, const PreparedPage& b, int n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.paperWidthMm, b.paperWidthMm);
    EXPECT_EQ(a.paperHeightMm, b.paperHeightMm);
    EXPECT_EQ(a.orientation, b.orientation);
    ASSERT_EQ(a.fills.size(), b.fills.size());
    for (std::size_t i = 0; i < a.fills.size(); ++i) {
        EXPECT_EQ(a.fills[i].rect, b.fills[i].rect);
        EXPECT_EQ(a.fills[i].color, b.fills[i].color);
        EXPECT_EQ(a.fills[i].style, b.fills[i].style);
    }
    ASSERT_EQ(a.pictures.size(), b.pictures.size());
    for (std::size_t i = 0; i < a.pictures.size(); ++i) {
        EXPECT_EQ(a.pictures[i].rect, b.pictures[i].rect);
        EXPECT_TRUE(std::signbit(b.pictures[i].rect.x())) << "a negative zero stays negative";
        EXPECT_EQ(a.pictures[i].image, b.pictures[i].image);
        EXPECT_EQ(a.pictures[i].style, b.pictures[i].style);
    }
    ASSERT_EQ(a.texts.size(), b.texts.size());
    for (std::size_t i = 0; i < a.texts.size(); ++i) {
        EXPECT_EQ(a.texts[i].rect, b.texts[i].rect);
        EXPECT_EQ(a.texts[i].rect.y(), b.texts[i].rect.y()) << "positions are kept exactly";
        EXPECT_EQ(a.texts[i].text, b.texts[i].text);
        EXPECT_EQ(a.texts[i].style, b.texts[i].style);
    }
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        EXPECT_EQ(a.frames[i].rect, b.frames[i].rect);
        EXPECT_EQ(a.frames[i].frame, b.frames[i].frame);
        EXPECT_EQ(a.frames[i].style, b.frames[i].style);
    }
    ASSERT_EQ(a.lines.size(), b.lines.size());
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        EXPECT_EQ(a.lines[i].from, b.lines[i].from);
        EXPECT_EQ(a.lines[i].to, b.lines[i].to);
        EXPECT_EQ(a.lines[i].lineStyle, b.lines[i].lineStyle);
        EXPECT_EQ(a.lines[i].width, b.lines[i].width);
        EXPECT_EQ(a.lines[i].color, b.lines[i].color);
        EXPECT_EQ(a.lines[i].style, b.lines[i].style);
    }
}

TEST(PageList, EveryPageReadsBackAsItWasPutInAnyOrder) {
    QImage logo(8, 4, QImage::Format_ARGB32);
    logo.fill(Qt::red);
    const int count = static_cast<int>(PageList::kPagesKept) * 3 + 5;
    PageList pages;
    for (int n = 0; n < count; ++n)
        pages.push_back(samplePage(n, logo));
    ASSERT_EQ(pages.size(), std::size_t(count));

    // Forwards, backwards and striding: more pages than the cache keeps, each decoded afresh.
    for (int n = 0; n < count; ++n)
        expectSame(samplePage(n, logo), pages[std::size_t(n)], n);
    for (int n = count; n-- > 0;)
        expectSame(samplePage(n, logo), pages.at(std::size_t(n)), n);
    for (int n = 0; n < count; n += 7)
        expectSame(samplePage(n, logo), pages[std::size_t(n)], n);
    EXPECT_EQ(pages.sheet(3).orientation, Orientation::Landscape);
    EXPECT_THROW(pages.at(std::size_t(count)), std::out_of_range);

    // A page held while fewer pages than the cache keeps are read after it stays as it was.
    const PreparedPage& held = pages[1];
    for (std::size_t n = 2; n < PageList::kPagesKept; ++n)
        (void)pages[n];
    expectSame(samplePage(1, logo), held, 1);

    int seen = 0;
    for (const PreparedPage& pg : pages)
        expectSame(samplePage(seen, logo), pg, seen), ++seen;
    EXPECT_EQ(seen, count);

    // A copy holds the same pages; clearing the original leaves the copy whole.
    const PageList copy = pages;
    pages.clear();
    EXPECT_TRUE(pages.empty());
    ASSERT_EQ(copy.size(), std::size_t(count));
    expectSame(samplePage(count - 1, logo), copy.back(), count - 1);
    expectSame(samplePage(0, logo), copy.front(), 0);
}

TEST(PageList, ARepeatingTablePageTakesAFewKilobytes) {
    // A page of a long table: 50 rows of 9 framed cells at the same column edges on every page.
    PageList pages;
    for (int p = 0; p < 50; ++p) {
        PreparedPage pg;
        pg.width = 2100;
        pg.height = 2970;
        for (int row = 0; row < 50; ++row)
            for (int c = 0; c < 9; ++c) {
                const QRectF r(100 + 200.0 * c, 300 + 50.0 * row, 200, 50);
                pg.texts.push_back({r, QStringLiteral("%1.%2").arg(p * 50 + row).arg(c), c});
                Frame f;
                f.bottom.shown = true;
                pg.frames.push_back({r, f, c});
            }
        pages.push_back(pg);
    }
    EXPECT_LT(pages.encodedBytes() / 50, std::size_t(12 * 1024));
    EXPECT_EQ(pages[49].texts[9 * 49 + 8].text, QStringLiteral("2499.8"));
}

} // namespace
} // namespace report
