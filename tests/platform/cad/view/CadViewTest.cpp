#include "platform/cad/view/CadView.h"

#include "platform/cad/render/Export.h"
#include "platform/cad/render/Palette.h"
#include "platform/cad/render/Render.h"
#include "platform/cad/view/CadPrint.h"
#include "tests/platform/files/MountedDisk.h"
#include "tests/platform/files/WriteAttacks.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

namespace cad {
namespace {

constexpr double kModelTol = 1e-6; // drawing units

class CadViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_cad_view";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    void SetUp() override {
        view = std::make_unique<CadView>();
        view->resize(400, 300);
        view->show();
        QApplication::processEvents();
    }
    // Screen position of a model point.
    QPointF at(Point3 p) const {
        const Point3 s = view->viewport().toScreen(p);
        return {s.x, s.y};
    }
    void press(QPointF pos, Qt::MouseButton b = Qt::LeftButton) {
        QMouseEvent down(QEvent::MouseButtonPress, pos, view->mapToGlobal(pos), b, b, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, pos, view->mapToGlobal(pos), b, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &up);
    }
    void move(QPointF pos) {
        QMouseEvent m(QEvent::MouseMove, pos, view->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &m);
    }
    // A notch of the mouse wheel at the middle of the view.
    void wheel(int delta) {
        const QPointF middle(view->width() / 2.0, view->height() / 2.0);
        QWheelEvent e(middle, view->mapToGlobal(middle), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &e);
    }
    // A sheet of `side` x `side` sections a metre apart, as a column sheet lays them out: each an outline, `dots`
    // filled bar dots `pitch` apart and a name below; with `callouts`, a leader and a bubble with the bar
    // count and diameter beside it.
    void addSections(int side, int dots, double pitch, bool callouts) {
        Document& doc = view->document();
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j) {
                const Point3 o{i * 1000.0, j * 1000.0, 0};
                doc.addRect(o, 600, 600);
                for (int k = 0; k < dots; ++k) {
                    Entity& dot = doc.addCircle({o.x + 50 + k * pitch, o.y + 50, 0}, 12);
                    dot.fill.style = FillStyle::Solid;
                }
                if (callouts) {
                    doc.addLine({o.x, o.y + 300, 0}, {o.x - 200, o.y + 500, 0});
                    doc.addCircle({o.x - 250, o.y + 500, 0}, 50);
                    doc.addText("3", {o.x - 250, o.y + 480, 0}, 60);
                    doc.addText("8%%c25", {o.x - 180, o.y + 520, 0}, 60);
                }
                doc.addText("C" + std::to_string(i) + "-" + std::to_string(j), {o.x + 200, o.y - 150, 0}, 100);
            }
    }
    // The pixels in which the picture the widget holds differs from the document drawn afresh at the view,
    // without anything kept; -1 when the view holds no picture drawn at its view.
    int differingFromAfresh() const {
        const std::optional<CadView::ShownPicture> shown = view->shownPicture();
        if (!shown) return -1;
        QImage afresh(shown->image.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&afresh);
        render(std::as_const(*view).document(), view->viewport(), p, view->renderOptions());
        p.end();
        int differ = 0;
        for (int y = 0; y < afresh.height(); ++y)
            for (int x = 0; x < afresh.width(); ++x) differ += afresh.pixel(x, y) != shown->image.pixel(x, y);
        return differ;
    }
    std::unique_ptr<CadView> view;
};

TEST_F(CadViewTest, ZoomCommandsFollowTheViewportMaths) {
    Document& doc = view->document();
    doc.addLine({0, 0, 0}, {1000, 0, 0});
    doc.addLine({0, 0, 0}, {0, 600, 0});
    ASSERT_TRUE(view->zoom("E"));
    EXPECT_NEAR(view->viewport().scale(), 0.4, 1e-12); // 400 px / 1000, 300 px / 600 = 0.5
    ASSERT_TRUE(view->zoom("S", 0.9));
    EXPECT_NEAR(view->viewport().scale(), 0.36, 1e-12);
    ASSERT_TRUE(view->zoom("P"));
    EXPECT_NEAR(view->viewport().scale(), 0.4, 1e-12);
    EXPECT_FALSE(view->zoom("Q"));
    ASSERT_TRUE(view->viewCommand("VISW"));
    EXPECT_FALSE(view->viewport().isPlanView());
    ASSERT_TRUE(view->viewCommand("VROT"));
    EXPECT_TRUE(view->isCommandRunning());
    view->cancelCommand();
    EXPECT_FALSE(view->isCommandRunning());

    int wheel = 0;
    QObject::connect(view.get(), &CadView::wheelTurned, [&](int d) { wheel = d; });
    const double before = view->viewport().scale();
    QWheelEvent w(QPointF(200, 150), view->mapToGlobal(QPointF(200, 150)), QPoint(), QPoint(0, 120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &w);
    EXPECT_EQ(wheel, 120);
    EXPECT_NEAR(view->viewport().scale(), before * 1.1, 1e-12);
}

// A view that shows the whole drawing as "E" fitted it shows all of it again at a new size (a window
// narrowed after a drawing opened in it cuts nothing off); a view the user has zoomed or panned since keeps
// its scale and target.
TEST_F(CadViewTest, AResizedViewStillShowingTheFittedDrawingFitsItAgain) {
    Document& doc = view->document();
    doc.addLine({0, 0, 0}, {1000, 0, 0});
    doc.addLine({0, 0, 0}, {0, 600, 0});
    ASSERT_TRUE(view->zoom("E"));
    view->resize(300, 300);
    QApplication::processEvents();
    EXPECT_NEAR(view->viewport().scale(), 0.3, 1e-12); // 300 px / 1000
    EXPECT_GE(view->viewport().toScreen({1000, 0, 0}).x, 300 - 1e-9 - 0.5);
    EXPECT_LE(view->viewport().toScreen({1000, 0, 0}).x, 300 + 0.5);
    view->resize(400, 300); // and back, twice in a row
    QApplication::processEvents();
    EXPECT_NEAR(view->viewport().scale(), 0.4, 1e-12);

    ASSERT_TRUE(view->zoom("S", 0.9));
    const Point3 target = view->viewport().target();
    view->resize(300, 300);
    QApplication::processEvents();
    EXPECT_NEAR(view->viewport().scale(), 0.36, 1e-12);
    EXPECT_NEAR(view->viewport().target().x, target.x, kModelTol);
    EXPECT_NEAR(view->viewport().target().y, target.y, kModelTol);
}

TEST_F(CadViewTest, PickingPrefersTheLastAddedAndSkipsLockedLayers) {
    Document& doc = view->document();
    doc.setActiveLayer("Thanh");
    const Handle first = doc.addLine({0, 0, 0}, {100, 0, 0}).handle;
    const Handle second = doc.addLine({0, 0, 0}, {100, 0, 0}).handle;
    doc.setActiveLayer("Truc_kien_truc");
    doc.addLine({0, 0, 0}, {100, 0, 0});
    doc.findLayer("Truc_kien_truc")->locked = true;
    doc.addLine({0, 50, 0}, {100, 50, 0}); // keeps the drawing two-dimensional for the zoom
    view->zoom("E");
    const QPointF onLine = at({50, 0, 0}) + QPointF(0, -2); // within the aperture
    ASSERT_NE(view->entityAt(onLine), nullptr);
    EXPECT_EQ(view->entityAt(onLine)->handle, second);
    doc.find(second)->displayState = DisplayState::Hidden;
    EXPECT_EQ(view->entityAt(onLine)->handle, first);
    EXPECT_EQ(view->entityAt(at({50, 25, 0})), nullptr);

    Point3 clicked;
    QObject::connect(view.get(), &CadView::mouseDown,
                     [&](Qt::MouseButton, Qt::KeyboardModifiers, Point3 p) { clicked = p; });
    press(at({25, 10, 0}));
    EXPECT_NEAR(clicked.x, 25, kModelTol);
    EXPECT_NEAR(clicked.y, 10, kModelTol);
}

TEST_F(CadViewTest, WindowSelectionFillsTheSet) {
    Document& doc = view->document();
    doc.addLine({0, 0, 0}, {10, 0, 0}).label = "inside";
    doc.addLine({5, 5, 0}, {200, 5, 0}).label = "crossing";
    doc.addCircle({300, 300, 0}, 5).label = "outside";
    view->zoom("E");
    view->zoom("S", 0.8);
    int reported = -1;
    QObject::connect(view.get(), &CadView::windowSelection, [&](int n) { reported = n; });

    view->startWindowSelection("CHONTHANH");
    press(at({-5, -5, 0}));
    press(at({20, 20, 0})); // left to right: wholly inside only
    SelectionSet* set = doc.findSelectionSet("chonthanh");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(reported, 1);
    EXPECT_EQ(doc.find(set->item(0))->label, "inside");
    EXPECT_FALSE(view->isCommandRunning());

    view->startWindowSelection();
    press(at({20, 20, 0}));
    press(at({-5, -5, 0})); // right to left: crossing too
    EXPECT_EQ(reported, 2);
    EXPECT_EQ(doc.findSelectionSet(kPreviousSelection)->count(), 2);
}

TEST_F(CadViewTest, WindowSelectionTakesNoFigureWithoutPoints) {
    Document& doc = view->document();
    doc.addLine({0, 0, 0}, {10, 0, 0}).label = "inside";
    doc.addHatch({}).label = "no boundary";
    doc.addLine({0, 50, 0}, {100, 50, 0});
    view->zoom("E");
    view->zoom("S", 0.8);
    int reported = -1;
    QObject::connect(view.get(), &CadView::windowSelection, [&](int n) { reported = n; });
    view->startWindowSelection("CHON");
    press(at({-5, -5, 0}));
    press(at({20, 20, 0}));
    ASSERT_EQ(reported, 1);
    EXPECT_EQ(doc.find(doc.findSelectionSet("CHON")->item(0))->label, "inside");
}

TEST_F(CadViewTest, LineInputWithSnapsAndOrtho) {
    Document& doc = view->document();
    doc.addLine({0, 0, 0}, {100, 0, 0});
    doc.addLine({50, -50, 0}, {50, 50, 0});
    doc.addLine({0, 80, 0}, {100, 80, 0});
    view->zoom("E");
    std::vector<std::pair<Point3, Point3>> lines;
    QObject::connect(view.get(), &CadView::lineInput, [&](Point3 a, Point3 b) { lines.emplace_back(a, b); });

    struct Case {
        const char* name;
        int snapMode;
        bool ortho;
        Point3 first, second;       // where the user clicks (model)
        Point3 start, end;          // what the tool gives
    };
    const Case cases[] = {
        {"node and ortho", SnapNode, true, {0.5, 0.5, 0}, {40, 30, 0}, {0, 0, 0}, {40, 0, 0}},
        {"midpoint", SnapMidpoint, false, {48, 1, 0}, {51, 79, 0}, {50, 0, 0}, {50, 80, 0}},
        {"intersection", SnapIntersection, false, {51, 1, 0}, {10, 60, 0}, {50, 0, 0}, {10, 60, 0}},
        {"perpendicular", SnapPerpendicular, false, {30, 40, 0}, {31, 79, 0}, {30, 40, 0}, {30, 80, 0}},
    };
    for (const Case& c : cases) {
        doc.snapMode = c.snapMode;
        doc.orthoMode = c.ortho;
        lines.clear();
        view->startLineInput();
        press(at(c.first));
        move(at(c.second));
        press(at(c.second));
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NEAR(lines[0].first.x, c.start.x, 0.5) << c.name;
        EXPECT_NEAR(lines[0].first.y, c.start.y, 0.5) << c.name;
        EXPECT_NEAR(lines[0].second.x, c.end.x, 0.5) << c.name;
        EXPECT_NEAR(lines[0].second.y, c.end.y, 0.5) << c.name;
        EXPECT_FALSE(view->isCommandRunning()) << c.name;
    }
    // Snapped points are exact, not just near.
    doc.snapMode = SnapNode;
    lines.clear();
    view->startLineInput();
    press(at({99.7, 0.3, 0}));
    press(at({0.2, 79.9, 0}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, (Point3{100, 0, 0}));
    EXPECT_EQ(lines[0].second, (Point3{0, 80, 0}));
}

TEST_F(CadViewTest, PointRequestsWaitForTheUser) {
    Document& doc = view->document();
    doc.addLine({0, 0, 0}, {100, 100, 0});
    view->zoom("E");
    QTimer::singleShot(0, [&] { press(at({20, 30, 0})); });
    const std::optional<Point3> p = view->getPoint("Chọn điểm");
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 20, 0.5);
    EXPECT_NEAR(p->y, 30, 0.5);

    QTimer::singleShot(0, [&] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &esc);
    });
    EXPECT_FALSE(view->getSecondPoint({0, 0, 0}, "Điểm thứ hai"));

    doc.orthoMode = true;
    QTimer::singleShot(0, [&] { press(at({60, 10, 0})); });
    const std::optional<Point3> q = view->getSecondPoint({10, 10, 0}, "Điểm thứ hai");
    ASSERT_TRUE(q);
    EXPECT_NEAR(q->y, 10, kModelTol); // held on the horizontal through the base
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A view of a red and a white line with the line input running from (10, 40): what a move shows is read
// back from what the widget painted.
class CadViewPictureTest : public CadViewTest {
protected:
    void SetUp() override {
        CadViewTest::SetUp();
        Document& doc = view->document();
        red = doc.addLine({0, 0, 0}, {100, 0, 0}).handle;
        doc.find(red)->color = 1;
        doc.addLine({0, 80, 0}, {100, 80, 0});
        view->zoom("E");
        view->zoom("S", 0.8);
        view->startLineInput();
        press(at({10, 40, 0}));
        view->installEventFilter(&counter);
        settle();
    }
    // Lets the view paint what it was asked to.
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // The brightest colour the widget shows within a pixel of a model point (thin lines are antialiased).
    QColor shown(Point3 p) {
        const QImage img = QGuiApplication::primaryScreen()->grabWindow(view->winId()).toImage();
        const QPointF s = at(p);
        QColor best(0, 0, 0);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QColor c = img.pixelColor(static_cast<int>(std::lround(s.x())) + dx,
                                                static_cast<int>(std::lround(s.y())) + dy);
                if (c.red() + c.green() + c.blue() > best.red() + best.green() + best.blue()) best = c;
            }
        return best;
    }
    // Half-covered pixels of a line on a pixel boundary keep half the colour.
    static bool white(const QColor& c) { return c.red() > 100 && c.green() > 100 && c.blue() > 100; }
    static bool dark(const QColor& c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }
    Handle red = 0;
    PaintCounter counter;
};

TEST_F(CadViewPictureTest, AMoveWithOnlyTheOverlayChangedDoesNotRenderTheDocument) {
    const int renders = view->documentRenders();
    const int paints = counter.paints;
    move(at({90, 40, 0}));
    settle();
    EXPECT_GT(counter.paints, paints);
    EXPECT_EQ(view->documentRenders(), renders);
    EXPECT_TRUE(white(shown({50, 40, 0}))) << "rubber band";
    const QColor line = shown({25, 0, 0});
    EXPECT_GT(line.red(), 100);
    EXPECT_LT(line.green(), 40) << "the drawing is still shown";

    move(at({10, 70, 0}));
    settle();
    EXPECT_EQ(view->documentRenders(), renders);
    EXPECT_TRUE(dark(shown({50, 40, 0}))) << "the old rubber band is gone";
    EXPECT_TRUE(white(shown({10, 55, 0})));
}

TEST_F(CadViewPictureTest, AMoveAfterTheDocumentOrTheViewChangedRendersAgain) {
    struct Case {
        const char* name;
        std::function<void(CadView&, Handle)> change;
    };
    const Case cases[] = {
        {"entity colour", [](CadView& v, Handle h) { v.document().find(h)->color = 7; }},
        {"zoom", [](CadView& v, Handle) { v.zoom("S", 1.05); }},
        {"pan", [](CadView& v, Handle) { v.viewport().pan(3, 0); }},
        {"size", [](CadView& v, Handle) { v.resize(v.width() + 10, v.height()); }},
        {"background", [](CadView& v, Handle) { v.renderOptions().background = QColor(0, 0, 40); }},
    };
    Point3 to{90, 40, 0};
    for (const Case& c : cases) {
        settle();
        const int renders = view->documentRenders();
        c.change(*view, red);
        settle();
        move(at(to));
        settle();
        // Rendered once, by the move or by the repaint the change itself asked for.
        EXPECT_EQ(view->documentRenders(), renders + 1) << c.name;
        to.y = to.y == 40 ? 50 : 40;
    }
    // The changed colour is what the widget shows.
    EXPECT_TRUE(white(shown({25, 0, 0})));
}

// Drawing code holds the document through a drawing target: a change made through that reference is shown
// after the target's redraw, even with only the overlay asked for since.
TEST_F(CadViewPictureTest, TheTargetsRedrawShowsChangesMadeThroughAnEarlierReference) {
    const DrawingTarget target(view->document(), view.get());
    Document& doc = target.document();
    view->update(); // taking the document asked for a new picture: let it be made first
    settle();
    const int renders = view->documentRenders();
    doc.find(red)->color = 7;
    move(at({90, 40, 0}));
    settle();
    EXPECT_EQ(view->documentRenders(), renders) << "only the overlay changed";
    target.redraw();
    settle();
    EXPECT_EQ(view->documentRenders(), renders + 1);
    EXPECT_TRUE(white(shown({25, 0, 0})));
}

// A drawing cancelled puts back a copy of the document kept from its start: the picture shown then is shown again
// without rendering the document, the colours it showed included; a picture that no longer fits the widget, one
// taken after a redraw was asked for and not yet painted, or one of a hidden view is not used.
TEST_F(CadViewPictureTest, ADocumentPutBackShowsThePictureShownBeforeWithoutRenderingIt) {
    const DrawingTarget target(view->document(), view.get());
    view->update();
    settle();
    // The drawing: the document kept, emptied and drawn again differently, then put back.
    const auto draw = [&](const std::function<void()>& beforePutBack) {
        const std::optional<CadView::ShownPicture> shown = view->shownPicture();
        const Document kept = target.document();
        target.document().eraseAll();
        target.document().addLine({0, 40, 0}, {100, 40, 0});
        target.redraw();
        settle(); // the half-made drawing painted while the progress window refreshes
        target.document() = kept;
        beforePutBack();
        const int renders = view->documentRenders();
        if (shown)
            view->showAgain(*shown);
        else
            target.redraw();
        settle();
        return view->documentRenders() - renders;
    };
    EXPECT_EQ(draw([] {}), 0);
    const QColor line = shown({25, 0, 0});
    EXPECT_GT(line.red(), 100);
    EXPECT_LT(line.green(), 40) << "the red line shown again";
    EXPECT_TRUE(dark(shown({50, 40, 0}))) << "not the line of the drawing cancelled";
    EXPECT_EQ(draw([&] { view->resize(view->width() + 10, view->height()); }), 1) << "another size";
    EXPECT_EQ(draw([&] { view->zoom("S", 1.05); }), 1) << "another view";

    settle();
    target.document().find(red)->color = 7;
    target.redraw(); // not painted yet: the picture no longer shows the document
    EXPECT_FALSE(view->shownPicture());
    settle();
    EXPECT_TRUE(view->shownPicture());
    view->hide();
    EXPECT_FALSE(view->shownPicture());
}

// A big sheet (a grid of sections: outlines, bar dots, callouts, names) panned and zoomed: the figures are
// measured once and kept; a pan by whole pixels moves the picture and draws the strips uncovered only, a pan by
// a part of a pixel and a wheel notch draw the picture again, handing on the figures near the widget alone; every
// picture has the pixels of the sheet drawn afresh at its view. A document taken for changing is measured again.
TEST_F(CadViewTest, APanAndAZoomOfABigSheetDrawFromWhatWasKept) {
    addSections(40, 8, 70, true);
    view->zoom("E");
    view->zoom("S", 6.0);
    QApplication::processEvents();
    view->repaint();
    const RenderCache& kept = view->renderCache();
    const std::size_t measured = kept.measures(); // the empty view's first picture measured nothing
    ASSERT_GE(measured, 1u);
    const std::size_t figures = static_cast<std::size_t>(std::as_const(*view).document().count());
    // The picture the widget holds against the sheet drawn afresh at the view, without anything kept.
    const auto asDrawnAfresh = [&](const char* what) { EXPECT_EQ(differingFromAfresh(), 0) << what; };
    asDrawnAfresh("first picture");
    struct Step {
        const char* what;
        std::function<void()> move;
        bool part; // only the strips uncovered drawn
    };
    const Step steps[] = {
        {"pan right", [&] { view->viewport().pan(17, 0); }, true},
        {"pan up and left", [&] { view->viewport().pan(-9, -23); }, true},
        {"pan down", [&] { view->viewport().pan(0, 40); }, true},
        {"pan by a part of a pixel", [&] { view->viewport().pan(0.5, 0); }, false},
        {"wheel in", [&] { wheel(120); }, false},
        {"pan after the zoom", [&] { view->viewport().pan(-31, 12); }, true},
        {"wheel out", [&] { wheel(-120); }, false},
    };
    for (const Step& s : steps) {
        const int renders = view->documentRenders(), parts = view->partRenders();
        const std::size_t handed = kept.handedOn();
        s.move();
        view->update();
        view->repaint();
        EXPECT_EQ(view->documentRenders(), renders + 1) << s.what;
        EXPECT_EQ(view->partRenders(), parts + (s.part ? 1 : 0)) << s.what;
        EXPECT_EQ(kept.measures(), measured) << s.what << ": the figures kept";
        // A picture hands on the figures near the widget (a strip's fewer still), each at most once a band.
        EXPECT_LT(kept.handedOn() - handed, figures / (s.part ? 10 : 2)) << s.what;
        asDrawnAfresh(s.what);
    }
    view->document().addLine({0, 0, 0}, {50000, 50000, 0});
    view->repaint();
    EXPECT_EQ(kept.measures(), measured + 1) << "a changed document measured again";
    asDrawnAfresh("after the change");
}

// Pan steps one way and back over a big sheet, with long lines crossing it at every slope besides its sections,
// at three zooms: each step draws only the strips uncovered and the pixels beside the edges, and every picture
// has the pixels of the sheet drawn afresh at its view (antialiased lines cut at the picture's edges included).
TEST_F(CadViewTest, PanStepsOneWayAndBackHaveThePixelsOfASheetDrawnAfresh) {
    addSections(40, 8, 70, true);
    Document& doc = view->document();
    for (int k = 0; k < 12; ++k) {
        doc.addLine({-500, 300.0 + k * 3100, 0}, {40500, 900.0 + k * 3300, 0});
        doc.addLine({300.0 + k * 3100, -500, 0}, {1700.0 + k * 3300, 40500, 0});
        doc.addLine({-500, 3000.0 * k, 0}, {40500, 3000.0 * k + 9000, 0});
    }
    doc.addLine({-500, -500, 0}, {40500, 39000, 0});
    for (const double zoom : {2.0, 6.0, 13.0}) {
        view->zoom("E");
        view->zoom("S", zoom);
        view->repaint();
        ASSERT_EQ(differingFromAfresh(), 0) << "zoom " << zoom;
        // Ten steps right (some of them up or down), then the same ten back left.
        const QPoint steps[] = {{9, 0}, {1, 0}, {23, 5}, {4, 0}, {9, -7}, {17, 0}, {2, 1}, {9, 0}, {30, -12}, {5, 0}};
        for (int back = 0; back < 2; ++back)
            for (int k = 0; k < 10; ++k) {
                const QPoint step = back ? -steps[9 - k] : steps[k];
                const int parts = view->partRenders();
                view->viewport().pan(step.x(), step.y());
                view->update();
                view->repaint();
                EXPECT_EQ(view->partRenders(), parts + 1) << "zoom " << zoom << ", step " << k;
                EXPECT_EQ(differingFromAfresh(), 0) << "zoom " << zoom << (back ? ", back" : "") << ", step " << k;
            }
    }
}

// The notches of the wheel over a drawing of a hundred thousand figures show the picture drawn before them scaled
// at once, without drawing the document; the picture drawn at the last notch follows by itself after the burst,
// the figures still those kept, with the pixels of the drawing drawn afresh. A pan in a burst draws at once.
// A figure within a pixel shows as a point of its colour on the screen, every figure whole in an image file.
TEST_F(CadViewTest, AWheelBurstOverALargeDrawingShowsTheKeptPictureScaledAndThenTheDrawnOne) {
    addSections(110, 7, 80, false);
    ASSERT_GE(std::as_const(*view).document().count(), CadView::kFiguresForScaledPictures);
    view->zoom("E");
    view->zoom("S", 4.0);
    QApplication::processEvents();
    view->repaint();
    const RenderCache& kept = view->renderCache();
    const std::size_t measured = kept.measures();
    const QImage before = view->shownPicture()->image;
    const int renders = view->documentRenders(), scaled = view->scaledPictures();
    for (const int delta : {120, 120, -120}) {
        wheel(delta);
        view->repaint();
    }
    EXPECT_EQ(view->documentRenders(), renders) << "the notches drew nothing of the document";
    EXPECT_EQ(view->scaledPictures(), scaled + 3);
    EXPECT_FALSE(view->pictureDrawn());
    EXPECT_FALSE(view->shownPicture()) << "a scaled picture is not given back as one drawn";
    // One notch in from the picture before: its middle pixel, scaled about the middle, is the one shown.
    const QPoint middle(view->width() / 2, view->height() / 2);
    QImage shown = view->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(shown.pixel(middle), before.pixel(middle));
    // The picture drawn at the view follows by itself.
    QElapsedTimer waited;
    waited.start();
    QTimer guard; // wakes the loop at the latest
    guard.setSingleShot(true);
    guard.start(5000);
    while (!view->pictureDrawn() && guard.isActive()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(view->pictureDrawn());
    EXPECT_GE(waited.elapsed(), CadView::kExactAfterMs / 2);
    EXPECT_EQ(view->documentRenders(), renders + 1);
    EXPECT_EQ(kept.measures(), measured) << "the figures kept";
    EXPECT_EQ(differingFromAfresh(), 0);

    // A pan in a burst ends it: the picture is drawn at the pan's view at once.
    wheel(120);
    view->repaint();
    EXPECT_FALSE(view->pictureDrawn());
    view->viewport().pan(13, 0);
    view->repaint();
    EXPECT_TRUE(view->pictureDrawn());
    EXPECT_EQ(view->documentRenders(), renders + 2);
    EXPECT_EQ(differingFromAfresh(), 0);

    // The bar dots lie within a pixel at the whole drawing: the screen shows each as a point, an image file
    // draws their outlines and fills whole.
    view->zoom("E");
    view->repaint();
    RenderOptions whole = view->renderOptions();
    whole.pointsBelowPixel = false;
    const QImage file = renderImage(std::as_const(*view).document(), view->viewport(), view->renderOptions());
    const QImage exact = renderImage(std::as_const(*view).document(), view->viewport(), whole);
    EXPECT_EQ(file, exact) << "files draw every figure whole";
    EXPECT_NE(view->shownPicture()->image.convertToFormat(QImage::Format_ARGB32_Premultiplied), exact);
}

TEST_F(CadViewTest, ADrawingTargetZoomsThroughItsViewAndWithoutOneDoesNothing) {
    Document& doc = view->document();
    doc.addLine({0, 0, 0}, {1000, 0, 0});
    doc.addLine({0, 0, 0}, {0, 600, 0});
    const DrawingTarget target(doc, view.get());
    EXPECT_EQ(&target.document(), &doc);
    target.zoom("E");
    EXPECT_NEAR(view->viewport().scale(), 0.4, 1e-12);
    target.zoom("S", 0.5);
    EXPECT_NEAR(view->viewport().scale(), 0.2, 1e-12);
    // "W" as a zoom mode would ask the user for a window; the target takes it from zoomWindow only.
    target.zoom("W");
    EXPECT_FALSE(view->isCommandRunning());
    target.zoomWindow({0, 0, 0}, {100, 60, 0});
    EXPECT_NEAR(view->viewport().scale(), 4.0, 1e-12);

    Document alone;
    const DrawingTarget headless(alone);
    EXPECT_EQ(headless.view(), nullptr);
    headless.zoom("E");
    headless.zoomWindow({0, 0, 0}, {1, 1, 0});
    headless.redraw();
    EXPECT_NEAR(view->viewport().scale(), 4.0, 1e-12) << "another target's commands reach no view";
}

TEST_F(CadViewTest, PrintsToAPdfPrinter) {
    view->document().addText("Mặt bằng", {0, 0, 0}, 10);
    view->document().addCircle({0, 0, 0}, 50);
    QPrinter printer(QPrinter::HighResolution);
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("cad_view_print.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    EXPECT_TRUE(view->print(printer));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_GT(f.size(), 500);
}

TEST_F(CadViewTest, PrintSaysWhenItsPrinterCannotBeOpened) {
    view->document().addCircle({0, 0, 0}, 50);
    QPrinter printer(QPrinter::HighResolution);
    const QString path = QDir::current().absoluteFilePath("cad_view_print_missing/out.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    EXPECT_FALSE(view->print(printer));
    EXPECT_FALSE(QFile::exists(path));
}

// A PDF printer's file is written whole or not at all: targets that are not regular files are refused
// within a time limit with the reason, and links and pipes at temporary names are left alone.
TEST_F(CadViewTest, PrintsToAPdfFileWholeOrNotAtAll) {
    view->document().addCircle({0, 0, 0}, 50);
    const auto printed = [&](const std::string& target, std::string& message) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(target));
        QString error;
        const bool ok = view->print(printer, &error);
        message = error.toStdString();
        EXPECT_EQ(printer.outputFileName().toStdString(), target) << "the printer keeps the user's file name";
        return ok;
    };
    files::test::expectBadTargetsRefused("bản vẽ.pdf", printed);
    files::test::expectLinksAndPipesIgnored("bản vẽ.pdf", printed);
}

// A PDF printer's file on a disk with less room than it needs and on a read-only disk: the message names the
// reason, the old file stays.
TEST_F(CadViewTest, PrintingToAFullOrReadOnlyDiskNamesTheReason) {
    for (int i = 0; i < 20000; ++i)
        view->document().addLine({double(i % 200), double(i), 0}, {double(i % 300), double(i) + 7, 0});
    files::test::ScratchFolder folder;
    const auto printed = [&](const std::string& target) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(target));
        QString error;
        const bool ok = view->print(printer, &error);
        return ok ? std::string() : error.toStdString() + " ";
    };
    ASSERT_EQ(printed(folder / "đo.pdf"), "");
    const auto size = std::filesystem::file_size(folder / "đo.pdf");
    ASSERT_GT(size, 256u * 1024);
    KP_MOUNT_OR_SKIP(disk, folder / "disk", size / 1024 + 1024);
    const std::string target = *disk / "bản vẽ.pdf";
    files::test::writeBytes(target, "cũ");
    disk->fill(128 * 1024);
    EXPECT_EQ(printed(target), std::string(files::test::SaysFull) + " ");
    EXPECT_EQ(files::test::bytesOf(target), "cũ");
    KP_READ_ONLY_OR_SKIP(disk);
    const std::string readOnly = printed(target);
    EXPECT_NE(readOnly.find(files::test::SaysReadOnly), std::string::npos) << readOnly;
    EXPECT_EQ(files::test::bytesOf(target), "cũ");
}

// Relative luminance of an sRGB colour and its contrast with white paper.
double luminance(const QColor& c) {
    const auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double contrastOnWhite(const QColor& c) { return 1.05 / (luminance(c) + 0.05); }

// The screen's colours on white paper: the light ones take a darker shade of their hue, readable on white
// (contrast 4.5:1); the dark ones print as they are.
TEST(CadPrintColours, LightColoursPrintAsDarkerShadesOfTheirHue) {
    const struct {
        int aci;
        bool kept;
    } cases[] = {
        {2, false},   // yellow
        {4, false},   // cyan
        {3, false},   // green
        {6, false},   // magenta
        {9, false},   // light grey
        {31, false},  // pale orange
        {1, false},   // red: a little too light for small text
        {5, true},    // blue
        {250, true},  // dark grey
        {18, true},   // dark red
        {8, false},   // grey
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aci);
        const QColor screen = aciColor(c.aci);
        const QColor printed = printedColor(screen);
        EXPECT_GE(contrastOnWhite(printed), 4.45);
        EXPECT_EQ(printed == screen, c.kept) << printed.name().toStdString();
        if (!c.kept) {
            EXPECT_LT(contrastOnWhite(printed), 4.6) << "no darker than it needs to be";
            if (screen.hsvSaturation() > 0) {
                EXPECT_NEAR(printed.hsvHueF(), screen.hsvHueF(), 0.02);
            }
        }
    }
    EXPECT_EQ(printedColor(Qt::black), QColor(Qt::black));
}

// A yellow line and a yellow text of the 2D view printed on a page (an image standing for the printer's): dark
// yellow on white, nowhere the screen's bright yellow; the document and the screen keep their colours.
TEST_F(CadViewTest, PrintsLightColoursDarkOnWhitePaper) {
    Document& doc = view->document();
    Entity& line = doc.addLine({0, 0, 0}, {100, 0, 0});
    line.color = 2;
    line.penWidth = 1;
    Entity& text = doc.addText("NHỊP 1", {0, 20, 0}, 10);
    text.color = 2;
    doc.addCircle({50, 0, 0}, 40).color = 7;
    QImage page(800, 600, QImage::Format_RGB32);
    page.fill(Qt::gray);
    ASSERT_TRUE(printDocument(doc, page, view->viewport()));
    const QColor ink = printedColor(QColor(255, 255, 0));
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
    };
    int brightYellow = 0, inked = 0, white = 0, black = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor p = page.pixelColor(x, y);
            white += p == QColor(Qt::white);
            black += p == QColor(Qt::black);
            inked += near(p, ink);
            const int hue = p.hsvHue();
            brightYellow += hue >= 50 && hue <= 70 && p.hsvSaturationF() > 0.8 && p.valueF() > 0.8;
        }
    EXPECT_GT(white, page.width() * page.height() / 2) << "white paper";
    EXPECT_GT(black, 0) << "colour 7 is black";
    EXPECT_EQ(brightYellow, 0);
    EXPECT_GT(inked, 300) << "the line and the text";
    // The middle of the line, away from the circle, in the printed yellow: dark olive, readable on white.
    const Viewport fitted = fittedViewport(doc, QSizeF(page.width(), page.height()), 0.95, view->viewport());
    const Point3 middle = fitted.toScreen({30, 0, 0});
    const QColor onLine =
        page.pixelColor(static_cast<int>(std::lround(middle.x)), static_cast<int>(std::lround(middle.y)));
    EXPECT_TRUE(near(onLine, ink)) << onLine.name().toStdString();
    EXPECT_GE(contrastOnWhite(onLine), 4.3) << onLine.name().toStdString();
    EXPECT_GT(onLine.red(), onLine.blue() + 60) << "still yellow";
    EXPECT_EQ(line.color, 2);
    // The screen still draws them bright yellow on black.
    QImage screen(800, 600, QImage::Format_RGB32);
    QPainter painter(&screen);
    render(doc, view->viewport(), painter);
    painter.end();
    bool bright = false;
    for (int y = 0; y < screen.height() && !bright; ++y)
        for (int x = 0; x < screen.width() && !bright; ++x) bright = screen.pixelColor(x, y) == QColor(255, 255, 0);
    EXPECT_TRUE(bright);
}

} // namespace
} // namespace cad
