#include "platform/cad/model/Document.h"
#include "platform/cad/render/Export.h"
#include "platform/cad/render/Palette.h"
#include "platform/cad/render/QtTextMetrics.h"
#include "platform/cad/render/Render.h"
#include "tests/platform/files/MountedDisk.h"
#include "tests/platform/files/WriteAttacks.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>

namespace cad {
namespace {

constexpr int kPixelTol = 2; // pixels, for antialiased edges

class CadRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_cad_render";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) app = new QGuiApplication(argc, argv);
    }
    static QGuiApplication* app;
};
QGuiApplication* CadRender::app = nullptr;

// Bounding box of the pixels that differ from the background.
QRect inkBox(const QImage& img, QRgb background, int* count = nullptr) {
    int minX = img.width(), minY = img.height(), maxX = -1, maxY = -1, n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background) {
                ++n;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (count) *count = n;
    return maxX < 0 ? QRect() : QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

TEST_F(CadRender, PngOfASmallDrawingHasTheExpectedExtents) {
    Document doc;
    QtTextMetrics metrics;
    doc.setTextMetrics(&metrics);
    doc.addLayer("Thanh").color = 1;
    doc.setActiveLayer("Thanh");
    doc.addRect({0, 0, 0}, 100, 50);
    doc.addLine({0, 0, 0}, {100, 50, 0});
    Entity& t = doc.addText("Dầm D1", {50, 25, 0}, 8);
    t.as<TextData>()->setAlignmentCodes(100, 6);

    const Viewport vp = fittedViewport(doc, QSizeF(400, 300), 0.9);
    RenderOptions options;
    options.background = Qt::white;
    options.foreground = Qt::black;
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("cad_render_small.png");
    ASSERT_TRUE(savePng(doc, path, vp, options));
    QImage img(path);
    ASSERT_FALSE(img.isNull());
    ASSERT_EQ(img.size(), QSize(400, 300));
    int count = 0;
    const QRect box = inkBox(img.convertToFormat(QImage::Format_RGB32), qRgb(255, 255, 255), &count);
    EXPECT_GT(count, 500);
    // 100 x 50 at 3.6 pixels per unit, centred: x 20..380, y 60..240.
    EXPECT_NEAR(box.left(), 20, kPixelTol);
    EXPECT_NEAR(box.right(), 380, kPixelTol);
    EXPECT_NEAR(box.top(), 60, kPixelTol);
    EXPECT_NEAR(box.bottom(), 240, kPixelTol);
    // The outline is drawn in the layer's colour (red).
    bool red = false;
    for (int y = 236; y <= 244; ++y) {
        const QColor c = img.pixelColor(200, y);
        red = red || (c.red() > 200 && c.red() - c.green() > 80 && c.green() == c.blue());
    }
    EXPECT_TRUE(red);
}

TEST_F(CadRender, HiddenAndFilledEntities) {
    Document doc;
    Entity& hidden = doc.addRect({0, 0, 0}, 10, 10);
    hidden.fill.style = FillStyle::Solid;
    hidden.fill.color = 3;
    hidden.displayState = DisplayState::Hidden;
    doc.addLayer("An").hidden = true;
    doc.setActiveLayer("An");
    doc.addCircle({5, 5, 0}, 4);
    doc.setActiveLayer("0");
    doc.addPoint({-10, -10, 0});
    doc.addPoint({20, 20, 0});
    Viewport vp = fittedViewport(doc, QSizeF(200, 200), 1.0);
    RenderOptions options; // black background
    QImage img = renderImage(doc, vp, options).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(img.pixelColor(100, 100), QColor(0, 0, 0)); // the hidden fill and the circle are not drawn

    hidden.displayState = DisplayState::Normal;
    img = renderImage(doc, vp, options).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(img.pixelColor(100, 100), QColor(0, 255, 0)); // solid fill in colour 3
}

// A text shows when its height on the screen is at least the least shown, whether its own height or its
// style's gives it; a smaller one leaves no pixel. The limit is checked at both sides and on the line.
// A figure within a pixel shows, with the view's option, as one point of its own colour near its middle (on a
// light and on a dark background, the colour of the ink among them); a figure above a pixel and every figure
// without the option are drawn whole, as before.
TEST_F(CadRender, FiguresWithinAPixelShowAsPointsOfTheirColour) {
    struct Case {
        const char* what;
        QColor background;
        int color;        // of the figure
        double size;      // its outline across on the screen, pixels
        bool asPoint;     // drawn as one point with the option
    };
    const Case cases[] = {{"ink on white", Qt::white, 7, 0.5, true},   {"ink on black", Qt::black, 7, 0.5, true},
                          {"red on white", Qt::white, 1, 0.9, true},   {"red on black", Qt::black, 1, 0.2, true},
                          {"ink above a pixel", Qt::white, 7, 6.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto picture = [&](bool points) {
            Document doc;
            Entity& e = doc.addCircle({0, 0, 0}, c.size / 2);
            e.color = c.color;
            e.fill.style = FillStyle::Solid;
            Viewport vp;
            vp.setScreenSize(40, 40);
            vp.setTarget({0.3, 0.2, 0}); // the middle off the pixels' corners
            RenderOptions o;
            o.background = c.background;
            o.foreground = inkFor(c.background);
            o.pointsBelowPixel = points;
            QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
            QPainter p(&img);
            render(doc, vp, p, o);
            return img;
        };
        const QImage withPoints = picture(true), whole = picture(false);
        int n = 0;
        const QRect box = inkBox(withPoints, c.background.rgb(), &n);
        ASSERT_GT(n, 0) << "the figure shows";
        EXPECT_LE(std::max(box.width(), box.height()), c.asPoint ? 2 : 10);
        // The middle lies at (19.7, 20.2) on the screen.
        EXPECT_TRUE(box.contains(QPoint(19, 20))) << "at its middle";
        if (c.asPoint) {
            // The strongest pixel carries the figure's colour.
            const QColor want = aciColor(c.color, inkFor(c.background));
            QColor strongest = c.background;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QColor px = withPoints.pixelColor(x, y);
                    const auto far = [&](const QColor& q) {
                        return std::abs(q.red() - c.background.red()) + std::abs(q.green() - c.background.green()) +
                               std::abs(q.blue() - c.background.blue());
                    };
                    if (far(px) > far(strongest)) strongest = px;
                }
            EXPECT_LE(std::abs(strongest.red() - want.red()) + std::abs(strongest.green() - want.green()) +
                          std::abs(strongest.blue() - want.blue()),
                      60);
        } else {
            EXPECT_EQ(withPoints, whole);
        }
    }
}

TEST_F(CadRender, TextsBelowTheLeastHeightShownLeaveNoPixel) {
    struct Case {
        double pixels; // the text's height on the screen
        bool ownHeight;
        bool shown;
    };
    const Case cases[] = {{3.0, true, false},  {3.996, true, false}, {3.9995, true, false}, {4.0, true, true},
                          {8.0, true, true},   {3.0, false, false},  {3.9995, false, false}, {4.0, false, true},
                          {8.0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixels) + (c.ownHeight ? " px, own height" : " px, style height"));
        Document doc;
        doc.addTextStyle("Cao").height = c.ownHeight ? 0.0 : 10.0;
        Entity& t = doc.addText("HHHH", {0, 0, 0}, c.ownHeight ? 10.0 : 0.0);
        t.as<TextData>()->style = "Cao";
        Viewport vp;
        vp.setScreenSize(200, 200);
        vp.zoomScale(c.pixels / 10.0);
        RenderOptions options;
        options.minimumTextPixels = 4.0;
        int ink = 0;
        inkBox(renderImage(doc, vp, options).convertToFormat(QImage::Format_RGB32), qRgb(0, 0, 0), &ink);
        EXPECT_EQ(ink > 0, c.shown) << ink << " pixels";
    }
}

// Lines, circles filled and not, arcs, texts, dimensions and a filled outline spread at random over a strip 400
// long and 60 across, lying along x (`wide`) or y.
void mixedDrawing(Document& doc, bool wide) {
    std::mt19937 rng(20261217);
    std::uniform_real_distribution<double> along(0.0, 400.0), across(0.0, 60.0), size(0.2, 6.0);
    const auto place = [&] { return wide ? Point3{along(rng), across(rng), 0} : Point3{across(rng), along(rng), 0}; };
    for (int i = 0; i < 600; ++i) {
        const Point3 a = place();
        switch (i % 6) {
        case 0: doc.addLine(a, place()).color = 1 + i % 7; break;
        case 1: {
            Entity& c = doc.addCircle(a, size(rng) / 4);
            c.fill.style = FillStyle::Solid;
            c.fill.color = 6;
            break;
        }
        case 2: doc.addCircle(a, size(rng)).color = 4; break;
        case 3: doc.addText("C" + std::to_string(i) + " 4%%c20", a, size(rng)).color = 2; break;
        case 4: doc.addArc(a, size(rng), 0.3, 2.5); break;
        case 5: doc.addDimension3P(a, {a.x + size(rng) * 3, a.y, 0}, {a.x, a.y - 2, 0}); break;
        }
    }
    Entity& area = doc.addRect({20, 20, 0}, 30, 35);
    area.fill.style = FillStyle::Solid;
    area.fill.color = 8;
}

int pixelsUnlike(const QImage& a, const QImage& b) {
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differ += a.pixel(x, y) != b.pixel(x, y);
    return differ;
}

// A drawing drawn in bands on several threads has every pixel of the drawing drawn through one painter: lines,
// circles filled and not, arcs, texts (measured with the fonts' metrics from every thread), dimensions and a
// filled outline, crossing the bands' edges at every angle; in a wide drawing (bands of columns) and a tall one
// (bands of rows), over a background of its own and over what the image showed; with the figures' boxes kept
// between pictures and without.
TEST_F(CadRender, ADrawingDrawnInBandsHasThePixelsOfOnePainter) {
    QtTextMetrics fonts;
    for (const bool wide : {true, false}) {
        Document doc;
        doc.setTextMetrics(&fonts);
        mixedDrawing(doc, wide);
        const Viewport vp = fittedViewport(doc, QSizeF(640, 517), 1.0);
        for (const bool background : {true, false}) {
            RenderOptions options;
            options.paintBackground = background;
            QImage before(640, 517, QImage::Format_ARGB32_Premultiplied);
            before.fill(QColor(30, 60, 90));
            QImage one = before;
            {
                QPainter p(&one);
                render(doc, vp, p, options);
            }
            int drawn = 0;
            for (int y = 0; y < one.height(); ++y)
                for (int x = 0; x < one.width(); ++x)
                    drawn += one.pixel(x, y) != qRgb(0, 0, 0) && one.pixel(x, y) != before.pixel(x, y);
            EXPECT_GT(drawn, 10000) << "the drawing covers much of the image";
            RenderCache kept;
            for (const int threads : {1, 2, 3, 7})
                for (RenderCache* cache : {static_cast<RenderCache*>(nullptr), &kept}) {
                    SCOPED_TRACE(std::string(wide ? "wide, " : "tall, ") + std::to_string(threads) +
                                 (background ? " threads, background" : " threads, over the image") +
                                 (cache ? ", boxes kept" : ""));
                    QImage bands = before;
                    renderInBands(doc, vp, bands, options, threads, cache);
                    ASSERT_EQ(bands.size(), one.size());
                    EXPECT_EQ(pixelsUnlike(one, bands), 0) << "pixels unlike those of one painter";
                }
            EXPECT_EQ(kept.measures(), 1u) << "the figures measured once for every picture";
        }
    }
}

// The figures passed over by their kept boxes are those that would have drawn nothing: pictures of parts of a
// drawing (close-ups at every place, a turned view) drawn with the boxes and without have the same pixels,
// texts with marks above their capitals, highlighted figures, wide pens and wide polylines, points, inserts of a
// block and underlined texts included; the part drawn of a moved picture too. Most figures of a close-up are
// passed over.
TEST_F(CadRender, FiguresPassedOverByTheirBoxesWouldHaveDrawnNothing) {
    QtTextMetrics fonts;
    Document doc;
    doc.setTextMetrics(&fonts);
    mixedDrawing(doc, true);
    std::mt19937 rng(166);
    std::uniform_real_distribution<double> along(0.0, 400.0), across(0.0, 60.0);
    Block& mark = doc.addBlock("DAU");
    doc.addToBlock(mark, LineData{{-1, -1, 0}, {1, 1, 0}}).penWidth = 0.4;
    doc.addToBlock(mark, CircleData{{0, 0, 0}, 1.0});
    for (int i = 0; i < 120; ++i) {
        const Point3 a{along(rng), across(rng), 0};
        switch (i % 6) {
        case 0: doc.addText("ỄẾỖ Ậ " + std::to_string(i), a, 2.5).as<TextData>()->rotation = i * 0.3; break;
        case 1: doc.addLine(a, {a.x + 3, a.y + 1, 0}).displayState = DisplayState::Highlighted; break;
        case 2: doc.addPolyline({a, {a.x + 4, a.y, 0}, {a.x + 4, a.y + 3, 0}}).as<PolylineData>()->width = 1.5; break;
        case 3: doc.addLine(a, {a.x, a.y + 5, 0}).penWidth = 1.2; break;
        case 4: doc.addPoint(a); break;
        case 5: doc.addInsert("DAU", a, 1.5, 0.4); break;
        }
    }
    doc.addText("%%uGẠCH DƯỚI", {200, 30, 0}, 3.0).displayState = DisplayState::Highlighted;
    doc.pointDisplaySize = 1.0;
    RenderCache kept;
    for (const char* direction : {"VTOP", "VISW"}) {
        Viewport whole = fittedViewport(doc, QSizeF(300, 200), 1.0);
        whole.setPreset(direction);
        whole.zoomExtents(doc.extents());
        for (int k = 0; k < 12; ++k) {
            Viewport vp = whole;
            vp.zoomAt(9.0, 300.0 * (k % 4 + 0.5) / 4, 200.0 * (k / 4 + 0.5) / 3);
            SCOPED_TRACE(std::string(direction) + " close-up " + std::to_string(k));
            const auto picture = [&](RenderCache* cache, const QRect& region) {
                QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
                image.fill(QColor(10, 20, 30));
                QPainter p(&image);
                if (region.isNull()) render(doc, vp, p, {}, cache);
                else renderRegion(doc, vp, p, {}, region, cache);
                return image;
            };
            const std::size_t passed = kept.passedOver();
            EXPECT_EQ(pixelsUnlike(picture(nullptr, {}), picture(&kept, {})), 0);
            EXPECT_GT(kept.passedOver() - passed, static_cast<std::size_t>(doc.count()) / 2);
            const QRect strip(k * 20, 0, 17, 200);
            EXPECT_EQ(pixelsUnlike(picture(nullptr, strip), picture(&kept, strip)), 0) << "a strip";
        }
    }
    EXPECT_EQ(kept.measures(), 1u);
}

// Figures of every kind at random sizes on both sides of a pixel over the drawing of mixedDrawing: circles,
// rectangles, polylines, lines of many styles (colours, widths, a dashed type, `highlighted` ones), texts and
// arcs; a hidden figure, figures on a hidden layer and on a layer of another colour, colours taken from it.
void smallFigures(Document& doc, bool highlighted) {
    mixedDrawing(doc, true);
    doc.addLayer("Do").color = 1;
    doc.addLayer("An").hidden = true;
    std::mt19937 rng(1666);
    std::uniform_real_distribution<double> along(0.0, 400.0), across(0.0, 60.0), size(0.05, 4.0);
    for (int i = 0; i < 1200; ++i) {
        const Point3 a{along(rng), across(rng), 0};
        const double d = size(rng);
        Entity* e = nullptr;
        switch (i % 8) {
        case 0: e = &doc.addCircle(a, d / 2); break;
        case 1: e = &doc.addRect(a, d, d / 3); break;
        case 2: e = &doc.addPolyline({a, {a.x + d, a.y, 0}, {a.x + d, a.y + d / 2, 0}}); break;
        case 3: e = &doc.addLine(a, {a.x + d, a.y + d / 4, 0}); break;
        case 4: e = &doc.addText("T" + std::to_string(i), a, d); break;
        case 5: e = &doc.addArc(a, d / 2, 0.2, 2.9); break;
        case 6: e = &doc.addLine(a, {a.x - d, a.y + d, 0}); break;
        case 7: e = &doc.addLine(a, {a.x, a.y + 4 * d, 0}); break;
        }
        e->color = i % 5 == 0 ? kColorByLayer : 1 + i % 6;
        if (i % 7 == 0) e->layer = "Do";
        if (i % 23 == 0) e->layer = "An";
        if (i % 29 == 0) e->displayState = DisplayState::Hidden;
        if (i % 31 == 0 && highlighted) e->displayState = DisplayState::Highlighted;
        if (i % 13 == 0) e->penWidth = 3 * d; // a pixel wide while the figure is within one
        if (i % 11 == 0) e->lineType = 2;
    }
}

// A view's picture (points within a pixel, texts below the least height passed over) drawn from what the view
// kept of its figures has the pixels of one drawn afresh: at the whole drawing, where most figures are points
// and short lines, and closer in, where they grow past a pixel one by one (smallFigures); on one thread, for
// the strip a moved picture draws, and in bands against the same bands drawn afresh. The bands are drawn
// without highlighted figures: the painter strokes a highlighted (dashed) outline crossing a band's edge a
// shade otherwise after other figures than after none, and a band drawn afresh draws figures lying off it.
TEST_F(CadRender, AViewDrawnFromWhatItKeptHasThePixelsOfOneDrawnAfresh) {
    QtTextMetrics fonts;
    Document doc, plain;
    for (Document* d : {&doc, &plain}) d->setTextMetrics(&fonts);
    smallFigures(doc, true);
    smallFigures(plain, false);
    RenderOptions options;
    options.pointsBelowPixel = true;
    options.minimumTextPixels = 4.0;
    options.background = Qt::white;
    options.foreground = inkFor(options.background);
    const Viewport whole = fittedViewport(doc, QSizeF(400, 120), 1.0);
    RenderCache kept, keptPlain;
    for (const double zoom : {0.5, 1.0, 3.0, 9.0}) {
        for (int k = 0; k < 3; ++k) {
            Viewport vp = whole;
            vp.zoomAt(zoom, 400.0 * (k + 0.5) / 3, 60.0);
            SCOPED_TRACE("zoom " + std::to_string(zoom) + ", place " + std::to_string(k));
            const auto picture = [&](const Document& d, RenderCache* cache, const QRect& region, int threads,
                                     QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
                QImage image(400, 120, format);
                image.fill(QColor(10, 20, 30));
                if (threads > 1) {
                    renderInBands(d, vp, image, options, threads, cache);
                    return image;
                }
                QPainter p(&image);
                if (region.isNull()) render(d, vp, p, options, cache);
                else renderRegion(d, vp, p, options, region, cache);
                return image;
            };
            const QRect strip(k * 130, 0, 23, 120);
            // On an image of 32 bits a pixel (the points set straight into it), and of 24 (drawn by the painter).
            for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888}) {
                SCOPED_TRACE(format);
                EXPECT_EQ(pixelsUnlike(picture(doc, nullptr, {}, 1, format), picture(doc, &kept, {}, 1, format)), 0)
                    << "on one thread";
                EXPECT_EQ(pixelsUnlike(picture(doc, nullptr, strip, 1, format), picture(doc, &kept, strip, 1, format)), 0)
                    << "a strip";
            }
            for (const int threads : {3, 7})
                EXPECT_EQ(pixelsUnlike(picture(plain, nullptr, {}, threads), picture(plain, &keptPlain, {}, threads)), 0)
                    << threads << " bands";
        }
    }
    EXPECT_EQ(kept.measures(), 1u);
    EXPECT_EQ(keptPlain.measures(), 1u);
    // A figure within a pixel just off a strip, between two highlighted lines crossing each other in it, on an
    // image whose points the painter draws: the lines go to the painter together, as when drawn afresh.
    {
        Document d;
        for (int k = 0; k < 2; ++k) {
            d.addLine({0, 10.0 * k, 0}, {40, 10.0 - 10.0 * k, 0}).displayState = DisplayState::Highlighted;
            if (k == 0) d.addCircle({22.5, 5, 0}, 0.2);
        }
        Viewport vp;
        vp.setScreenSize(40, 10);
        vp.setTarget({20, 5, 0});
        RenderCache cache;
        const QRect strip(10, 0, 10, 10); // the circle lies 2.5 pixels off its right edge
        const auto drawn = [&](RenderCache* c) {
            QImage image(40, 10, QImage::Format_RGB888);
            image.fill(Qt::white);
            QPainter p(&image);
            renderRegion(d, vp, p, options, strip, c);
            return image;
        };
        EXPECT_EQ(pixelsUnlike(drawn(nullptr), drawn(&cache)), 0) << "lines about a point off a strip";
    }
    // A lone figure drawn as a point, of every colour number a figure may carry, the first a picture draws.
    RenderOptions dark = options;
    dark.background = Qt::black;
    dark.foreground = inkFor(dark.background);
    for (const int color : {-1, 0, 7, 255, 256, 300}) {
        Document one;
        one.addCircle({0, 0, 0}, 0.1).color = color;
        Viewport vp;
        vp.setScreenSize(20, 20);
        RenderCache cache;
        const auto drawn = [&](RenderCache* c) {
            QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            QPainter p(&image);
            render(one, vp, p, dark, c);
            return image;
        };
        EXPECT_EQ(pixelsUnlike(drawn(nullptr), drawn(&cache)), 0) << "colour " << color;
    }
}

// A view's drawing (lines in pieces, points within a pixel) drawn panned by whole pixels has the pixels of the
// drawing before, moved, but within kEdgeReach of the edges, old and new: long lines at many slopes crossing the
// edges, thin, wide, dashed and highlighted, polylines, a turned rectangle, a big circle, a slanted dimension and
// a hatch of a pattern, and lines, circles filled and not, arcs, texts, dimensions and a filled outline
// (mixedDrawing), over steps one way and back at two zooms.
TEST_F(CadRender, AViewsDrawingPannedByWholePixelsHasThePixelsMoved) {
    QtTextMetrics fonts;
    Document doc;
    doc.setTextMetrics(&fonts);
    mixedDrawing(doc, true);
    for (int k = 0; k < 10; ++k) {
        doc.addLine({-20, k * 7.0, 0}, {420, 60 - k * 5.0, 0}).color = 3;
        doc.addLine({k * 43.0, -10, 0}, {k * 41.0 + 9, 70, 0}).color = 5;
        doc.addLine({-20, k * 6.0, 0}, {420, 55 - k * 5.0, 0}).penWidth = 0.5 + k * 0.3;
        doc.addLine({-20, k * 6.5, 0}, {420, 50 - k * 5.0, 0}).lineType = 2;
        doc.addPolyline({{-20, k * 6.5, 0}, {200, 50 - k * 5.0, 0}, {420, k * 3.0, 0}}).color = 4;
    }
    Entity& turned = doc.addRect({150, 5, 0}, 120, 40);
    turned.as<RectData>()->rotation = 0.3;
    doc.addCircle({200, 30, 0}, 90).color = 6;
    doc.addAlignedDimension({-10, 2, 0}, {410, 64, 0}, {-12, 10, 0});
    doc.addHatch({{30, 5, 0}, {380, 15, 0}, {360, 55, 0}, {40, 50, 0}}, "ANSI31").color = 2;
    doc.addLine({-20, 3, 0}, {420, 57, 0}).displayState = DisplayState::Highlighted;
    RenderOptions options;
    options.pointsBelowPixel = true;
    options.linesInPieces = true;
    constexpr int kWidth = 300, kHeight = 200;
    for (const double zoom : {1.0, 4.0}) {
        Viewport vp = fittedViewport(doc, QSizeF(kWidth, kHeight), 1.0);
        vp.zoomAt(zoom, kWidth * 0.4, kHeight * 0.6);
        const auto picture = [&] {
            QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
            QPainter p(&image);
            render(doc, vp, p, options);
            return image;
        };
        QImage before = picture();
        const int steps[][2] = {{9, 0}, {1, 0}, {23, 5}, {4, 0}, {9, -7}, {17, 0}, {2, 1}, {30, -12}};
        for (int back = 0; back < 2; ++back)
            for (int k = 0; k < 8; ++k) {
                const int dx = back ? -steps[7 - k][0] : steps[k][0], dy = back ? -steps[7 - k][1] : steps[k][1];
                vp.pan(dx, dy);
                const QImage after = picture();
                const auto away = [](int at, int side) { return at >= kEdgeReach && at < side - kEdgeReach; };
                int differ = 0;
                for (int y = 0; y < kHeight; ++y)
                    for (int x = 0; x < kWidth; ++x)
                        if (away(x, kWidth) && away(y, kHeight) && away(x - dx, kWidth) && away(y - dy, kHeight))
                            differ += after.pixel(x, y) != before.pixel(x - dx, y - dy);
                EXPECT_EQ(differ, 0) << "zoom " << zoom << (back ? ", back" : "") << ", step " << k;
                before = after;
            }
    }
}

TEST_F(CadRender, FilledAreasLieUnderLinesAddedBeforeThem) {
    Document doc;
    Entity& line = doc.addLine({0, 5, 0}, {10, 5, 0});
    line.color = 1;
    line.penWidth = 1.0;
    Entity& area = doc.addRect({2, 2, 0}, 6, 6); // added after the line, over it
    area.fill.style = FillStyle::Solid;
    area.fill.color = 3;
    doc.addPoint({-10, -10, 0});
    doc.addPoint({20, 20, 0});
    Viewport vp = fittedViewport(doc, QSizeF(200, 200), 1.0);
    const QImage img = renderImage(doc, vp, RenderOptions{}).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(img.pixelColor(100, 100), QColor(255, 0, 0)); // the line shows across the fill
    EXPECT_EQ(img.pixelColor(100, 90), QColor(0, 255, 0));  // the fill around it
}

// Many lines of one pen are handed to the painter in parts; the picture is the one the painter draws from
// the whole list at once, for a thin pen (drawn line by line) and a wide one (drawn in groups of lines).
TEST_F(CadRender, ManyLinesOfOnePenDrawAsOneList) {
    for (double width : {0.0, 1.0}) {
        Document doc;
        std::vector<LineData> lines;
        std::uint32_t seed = 12345;
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 100.0;
        };
        for (int i = 0; i < 10'000; ++i) {
            const Point3 a{next(), next(), 0};
            const Point3 b{a.x + next() / 20 - 2.5, a.y + next() / 20 - 2.5, 0};
            Entity& e = doc.addLine(a, b);
            e.color = 1;
            e.penWidth = width;
            lines.push_back({a, b});
        }
        const Viewport vp = fittedViewport(doc, QSizeF(300, 300), 0.9);
        RenderOptions options;
        const QImage drawn = renderImage(doc, vp, options);

        QImage expected(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(options.background);
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing, true);
        QPen pen(QColor(255, 0, 0));
        pen.setCosmetic(true);
        const double px = width * vp.scale();
        pen.setWidthF(px >= 1.0 ? px : 0.0);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        QVector<QLineF> all;
        for (const LineData& l : lines) {
            const Point3 a = vp.toScreen(l.start), b = vp.toScreen(l.end);
            all.append(QLineF(a.x, a.y, b.x, b.y));
        }
        p.drawLines(all);
        p.end();
        if (width > 0) {
            EXPECT_GE(px, 1.0) << "the wide pen is drawn wider than a pixel";
        }
        EXPECT_TRUE(drawn == expected) << "pen width " << width;
    }
}

// Neighbouring entities that differ in one thing each (layer, a layer named in other case, a missing
// layer, colour, width, a block's colour) are each drawn in their own colour and width.
TEST_F(CadRender, EachEntityIsDrawnInItsOwnColourAndWidth) {
    Document doc;
    doc.addLayer("A").color = 1;
    doc.addLayer("B").color = 3;
    Block& block = doc.addBlock("K");
    LineData inBlock{{0, 0, 0}, {80, 0, 0}};
    Entity byBlock;
    byBlock.color = kColorByBlock;
    byBlock.data = inBlock;
    block.entities.push_back(byBlock);
    doc.addPoint({0, 0, 0});
    doc.addPoint({100, 100, 0});
    struct Row {
        const char* layer;
        int color;
        double width;
        bool insert;
        QColor expected;
        bool wide;
    };
    const Row rows[] = {
        {"A", kColorByLayer, 0, false, QColor(255, 0, 0), false},
        {"B", kColorByLayer, 0, false, QColor(0, 255, 0), false},
        {"B", 5, 0, false, QColor(0, 0, 255), false},
        {"B", 5, 6, false, QColor(0, 0, 255), true},
        {"B", 5, 0, false, QColor(0, 0, 255), false},
        {"b", kColorByLayer, 0, false, QColor(0, 255, 0), false},
        {"A", 2, 0, true, QColor(255, 255, 0), false},
        {"A", kColorByLayer, 0, false, QColor(255, 0, 0), false},
        {"Khac", kColorByLayer, 0, false, QColor(255, 255, 255), false},
        {"A", kColorByLayer, 0, false, QColor(255, 0, 0), false},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const double y = 90 - 8.0 * static_cast<double>(i);
        Entity& e = rows[i].insert ? doc.addInsert("K", {10, y, 0}) : doc.addLine({10, y, 0}, {90, y, 0});
        e.layer = rows[i].layer;
        e.color = rows[i].color;
        e.penWidth = rows[i].width;
    }
    const Viewport vp = fittedViewport(doc, QSizeF(200, 200), 1.0);
    const QImage img = renderImage(doc, vp, RenderOptions{}).convertToFormat(QImage::Format_RGB32);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Point3 at = vp.toScreen({50, 90 - 8.0 * static_cast<double>(i), 0});
        const int x = static_cast<int>(at.x), y = static_cast<int>(std::floor(at.y));
        // The brightest of the rows the line may fall on.
        QColor seen(0, 0, 0);
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor c = img.pixelColor(x, y + dy);
            if (c.red() + c.green() + c.blue() > seen.red() + seen.green() + seen.blue()) seen = c;
        }
        // A thin line between two rows of pixels shows at half strength: the colour's channels are compared.
        const auto channel = [](int seenValue, int expectedValue) {
            return expectedValue == 255 ? seenValue >= 100 : seenValue <= 30;
        };
        EXPECT_TRUE(channel(seen.red(), rows[i].expected.red()) && channel(seen.green(), rows[i].expected.green()) &&
                    channel(seen.blue(), rows[i].expected.blue()))
            << "row " << i << ": " << seen.red() << " " << seen.green() << " " << seen.blue();
        const QColor beside = img.pixelColor(x, y + 4);
        EXPECT_EQ(beside != QColor(0, 0, 0), rows[i].wide) << "row " << i;
    }
}

TEST_F(CadRender, PdfAndSvgAreWritten) {
    Document doc;
    doc.addLine({0, 0, 0}, {1000, 500, 0});
    doc.addText("Mặt cắt 1-1", {0, 600, 0}, 100);
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("cad_render.pdf");
    const QString svg = dir.filePath("cad_render.svg");
    ASSERT_TRUE(savePdf(doc, pdf));
    ASSERT_TRUE(saveSvg(doc, svg, fittedViewport(doc, QSizeF(300, 200))));
    QFile p(pdf), s(svg);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    EXPECT_TRUE(p.read(5).startsWith("%PDF"));
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    EXPECT_TRUE(s.readAll().contains("<svg"));
}

// The drawing's PDF, PNG and SVG files are files the user keeps: a target that is not a regular file (or
// a read-only folder) is refused within a time limit with the reason in Vietnamese and the node kept; a
// link at the target is replaced, never written through; links and pipes at the names a temporary file
// could have are left alone; a write killed at any moment leaves the old or the new file whole.
TEST_F(CadRender, PictureFilesAreWrittenWholeOrNotAtAll) {
    Document doc;
    doc.addLine({0, 0, 0}, {1000, 500, 0});
    doc.addText("Mặt cắt 1-1", {0, 600, 0}, 100);
    const Viewport vp = fittedViewport(doc, QSizeF(300, 200));
    using Save = std::function<bool(const QString&, QString*)>;
    const struct {
        const char* name;
        Save save;
        const char* ending;
    } writers[] = {
        {"bản vẽ.pdf", [&](const QString& p, QString* e) { return savePdf(doc, p, {}, e); }, "%%EOF"},
        {"bản vẽ.png", [&](const QString& p, QString* e) { return savePng(doc, p, vp, {}, e); }, "IEND"},
        {"bản vẽ.svg", [&](const QString& p, QString* e) { return saveSvg(doc, p, vp, {}, e); }, "</svg>"},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        const auto save = [&](const std::string& target, std::string& message) {
            QString error;
            const bool ok = w.save(QString::fromStdString(target), &error);
            message = error.toStdString();
            return ok;
        };
        files::test::expectBadTargetsRefused(w.name, save);
        files::test::expectLinksAndPipesIgnored(w.name, save);

        files::test::ScratchFolder folder;
        const std::string target = folder / w.name;
        const std::string victim = folder / "tệp của người dùng";
        files::test::writeBytes(victim, "không được ghi đè");
        ASSERT_EQ(::symlink(victim.c_str(), target.c_str()), 0);
        std::string message;
        EXPECT_TRUE(files::test::withinSeconds(20, [&] { return save(target, message); })) << message;
        EXPECT_EQ(files::test::bytesOf(victim), "không được ghi đè");
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(target)));
        EXPECT_NE(files::test::bytesOf(target).find(w.ending), std::string::npos);
    }
}

TEST_F(CadRender, KilledPdfExportsLeaveAWholeFile) {
    Document small, large;
    small.addCircle({0, 0, 0}, 1);
    for (int i = 0; i < 5000; ++i)
        large.addLine({double(i), 0, 0}, {double(i), 1, 0});
    files::test::ScratchFolder folder;
    const std::string target = folder / "bản vẽ.pdf";
    const QString name = QString::fromStdString(target);
    files::test::expectKillsLeaveWholeFiles(
        target, 20, 200000,
        [&] {
            for (int i = 0;; ++i)
                savePdf(i % 2 ? small : large, name);
        },
        [](const std::string& t) {
            const std::string bytes = files::test::bytesOf(t);
            return bytes.rfind("%PDF", 0) == 0 &&
                   bytes.find("%%EOF", bytes.size() > 1024 ? bytes.size() - 1024 : 0) != std::string::npos;
        },
        [&] { return savePdf(small, name); });
}

// Each picture on a disk with less room than it needs (more than any fixed threshold would call full) and
// on a read-only disk: the message names the reason, the old file stays.
TEST_F(CadRender, PictureFilesOnAFullOrReadOnlyDiskNameTheReason) {
    Document doc;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(0, 10000);
    for (int i = 0; i < 20000; ++i)
        doc.addLine({at(random), at(random), 0}, {at(random), at(random), 0});
    const Viewport vp = fittedViewport(doc, QSizeF(1600, 1200));
    using Save = std::function<bool(const QString&, QString*)>;
    const struct {
        const char* name;
        Save save;
    } writers[] = {
        {"bản vẽ.pdf", [&](const QString& p, QString* e) { return savePdf(doc, p, {}, e); }},
        {"bản vẽ.png", [&](const QString& p, QString* e) { return savePng(doc, p, vp, {}, e); }},
        {"bản vẽ.svg", [&](const QString& p, QString* e) { return saveSvg(doc, p, vp, {}, e); }},
    };
    files::test::ScratchFolder folder;
    std::uintmax_t largest = 0;
    for (const auto& w : writers) {
        ASSERT_TRUE(w.save(QString::fromStdString(folder / w.name), nullptr)) << w.name;
        const std::uintmax_t size = std::filesystem::file_size(folder / w.name);
        ASSERT_GT(size, 256u * 1024) << w.name << ": larger than the room left";
        largest = std::max(largest, size);
    }
    KP_MOUNT_OR_SKIP(disk, folder / "disk", largest / 1024 + 1024);
    for (const auto& w : writers)
        files::test::writeBytes(*disk / w.name, "cũ");
    disk->fill(128 * 1024);
    for (const auto& w : writers) {
        QString error;
        EXPECT_FALSE(w.save(QString::fromStdString(*disk / w.name), &error)) << w.name;
        EXPECT_EQ(error.toStdString(), files::test::SaysFull) << w.name;
        EXPECT_EQ(files::test::bytesOf(*disk / w.name), "cũ") << w.name;
    }
    KP_READ_ONLY_OR_SKIP(disk);
    for (const auto& w : writers) {
        QString error;
        EXPECT_FALSE(w.save(QString::fromStdString(*disk / w.name), &error)) << w.name;
        EXPECT_NE(error.toStdString().find(files::test::SaysReadOnly), std::string::npos) << error.toStdString();
        EXPECT_EQ(files::test::bytesOf(*disk / w.name), "cũ") << w.name;
    }
}

TEST(CadPalette, NamedColoursAndForeground) {
    EXPECT_EQ(aciColor(1), QColor(255, 0, 0));
    EXPECT_EQ(aciColor(5), QColor(0, 0, 255));
    EXPECT_EQ(aciColor(7, Qt::black), QColor(Qt::black));
    EXPECT_EQ(aciColor(10), QColor(255, 0, 0));
    EXPECT_EQ(aciColor(250), QColor(51, 51, 51));
    EXPECT_EQ(aciColor(11).red(), 255); // pale red
    EXPECT_GT(aciColor(11).green(), 100);
}

} // namespace
} // namespace cad
