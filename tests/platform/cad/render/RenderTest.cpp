#include "platform/cad/model/Document.h"
#include "platform/cad/render/Export.h"
#include "platform/cad/render/Palette.h"
#include "platform/cad/render/QtTextMetrics.h"
#include "tests/platform/files/WriteAttacks.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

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
    const QString path = QDir::current().absoluteFilePath("cad_render_small.png");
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

TEST_F(CadRender, PdfAndSvgAreWritten) {
    Document doc;
    doc.addLine({0, 0, 0}, {1000, 500, 0});
    doc.addText("Mặt cắt 1-1", {0, 600, 0}, 100);
    const QString pdf = QDir::current().absoluteFilePath("cad_render.pdf");
    const QString svg = QDir::current().absoluteFilePath("cad_render.svg");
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
