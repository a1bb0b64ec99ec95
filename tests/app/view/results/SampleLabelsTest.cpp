// The value texts of the result drawings on the sample building, in the model view windows: the elevation
// with the M3 envelope, the support reactions and the plan with the steel areas. No two value texts may
// cover each other (the documents' own text extents, measured with the windows' font metrics). With
// KP_GRAB_DIR set the windows are saved there as pictures, to be looked at.

#include "analysis/design/CombinationMaxima.h"
#include "app/view/LabelPlacement.h"
#include "app/view/ModelViews.h"
#include "app/view/RecordingViewHost.h"
#include "app/view/results/ResultGraphics.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/EntityGeometry.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/drawing/DesignedSample.h"
#include "tests/drawing/TextOverlaps.h"
#include "tests/drawing/arrangement/HarshBuilding.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>

#include <stdlib.h>

namespace kp::test {
namespace {

namespace fs = std::filesystem;

// The sample building opened from its project file and designed, once for the whole suite; its members keep
// the group names the project file gives them.
const testing::DesignedSample& designedSample() {
    static testing::DesignedSample a;
    static const bool done = testing::openDesignedSample(a);
    a.ok = done;
    return a;
}

class SampleLabels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "sample_labels_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    void SetUp() override {
        const testing::DesignedSample& s = designedSample();
        ASSERT_TRUE(s.ok) << "the sample was not designed";
        pt = s.tables;
        host.tepCSDL = s.db;
        views = std::make_unique<ModelViews>(pt, host);
        views->setLoadGraphics(&graphics);
        views->form2D().resize(1400, 900);
        views->form2D().show();
        views->initGraphics();
        d().HS.HSmm = 1000;
        d().Cp = CurrentPlane{"XZ", 0, 0, 0};
        views->buildViews();
    }
    TDoHoa& d() { return *views->DoHoa(); }
    cad::Document& doc2D() { return views->Vdraw2D().document(); }

    // The texts of the given layers in the 2D document, and every pair of them whose extents overlap.
    std::vector<const cad::Entity*> texts(const std::vector<std::string>& layers) {
        std::vector<const cad::Entity*> out;
        for (int i = 0; i < doc2D().count(); ++i) {
            const cad::Entity& e = doc2D().item(i);
            if (e.kind() == cad::EntityKind::Text && std::find(layers.begin(), layers.end(), e.layer) != layers.end())
                out.push_back(&e);
        }
        return out;
    }
    // With `gap`, no two texts stand end to end closer than that fraction of their height (each text's box
    // taken longer by half of it at either end of its line).
    cad::Extents lengthened(const cad::Entity& e, double gap) {
        cad::Extents x = doc2D().extentsOf(e);
        const auto& t = *e.as<cad::TextData>();
        const double g = 0.5 * gap * t.height;
        if (std::fabs(std::cos(t.rotation)) >= std::fabs(std::sin(t.rotation)))
            x.min.x -= g, x.max.x += g;
        else
            x.min.y -= g, x.max.y += g;
        return x;
    }
    void expectApart(const std::vector<std::string>& layers, double gap = 0) {
        const auto t = texts(layers);
        EXPECT_FALSE(t.empty());
        int pairs = 0;
        for (size_t i = 0; i < t.size(); ++i)
            for (size_t j = i + 1; j < t.size(); ++j)
                if (DatNhanKhongChong::chong(lengthened(*t[i], gap), lengthened(*t[j], gap))) {
                    ++pairs;
                    if (pairs <= 10)
                        ADD_FAILURE() << "\"" << t[i]->as<cad::TextData>()->text << "\" covers \""
                                      << t[j]->as<cad::TextData>()->text << "\" at ("
                                      << t[i]->as<cad::TextData>()->position.x << ", "
                                      << t[i]->as<cad::TextData>()->position.y << ")";
                }
        EXPECT_EQ(pairs, 0);
    }
    // The value texts of `layer` overlap no axis bubble, no dimension's line or text, and no text of the
    // layers `names` with its gap of a third of its height; none reads "-0.00".
    void expectClearOfDrawing(const std::string& layer, const std::vector<std::string>& names) {
        std::vector<std::pair<cad::Extents, std::string>> obstacles;
        for (int i = 0; i < doc2D().count(); ++i) {
            const cad::Entity& e = doc2D().item(i);
            if (e.displayState == cad::DisplayState::Hidden) continue;
            if (e.kind() == cad::EntityKind::Circle) {
                obstacles.push_back({doc2D().extentsOf(e), "a circle on " + e.layer});
            } else if (e.kind() == cad::EntityKind::Dimension) {
                const auto& dim = *e.as<cad::DimensionData>();
                const cad::DimensionLayout l = cad::layoutDimension(dim, doc2D().dimStyleOf(dim));
                for (const cad::LineData& line : l.lines) {
                    cad::Extents x;
                    x.add(line.start);
                    x.add(line.end);
                    obstacles.push_back({x, "a dimension line"});
                }
                cad::Extents t;
                for (const cad::Point3& c : cad::textCorners(cad::textFrame(l.text, doc2D()))) t.add(c);
                obstacles.push_back({t, "the dimension text " + l.text.text});
            } else if (e.kind() == cad::EntityKind::Text &&
                       std::find(names.begin(), names.end(), e.layer) != names.end()) {
                cad::Extents x = doc2D().extentsOf(e);
                const double g = (x.max.y - x.min.y) / 3 * 0.99;
                x.min.x -= g, x.min.y -= g, x.max.x += g, x.max.y += g;
                obstacles.push_back({x, "the name " + e.as<cad::TextData>()->text});
            }
        }
        int values = 0, hits = 0;
        for (const cad::Entity* t : texts({layer})) {
            ++values;
            const std::string& text = t->as<cad::TextData>()->text;
            EXPECT_EQ(text.find("-0.00"), std::string::npos) << text;
            for (const auto& [x, what] : obstacles)
                if (DatNhanKhongChong::chong(doc2D().extentsOf(*t), x) && ++hits <= 10)
                    ADD_FAILURE() << "\"" << text << "\" covers " << what << " (" << x.min.x << ", " << x.min.y << ")-("
                                  << x.max.x << ", " << x.max.y << ")";
        }
        EXPECT_GT(values, 0);
        EXPECT_EQ(hits, 0);
    }
    // Every value text of `layer` lies inside the 2D window as it shows the document.
    void expectInsideWindow(const std::string& layer) {
        const cad::Viewport& v = views->Vdraw2D().viewport();
        int values = 0;
        for (const cad::Entity* t : texts({layer})) {
            ++values;
            const cad::Extents x = doc2D().extentsOf(*t);
            for (const cad::Point3 corner : {x.min, x.max}) {
                const cad::Point3 p = v.toScreen(corner);
                EXPECT_TRUE(p.x >= -0.5 && p.x <= v.screenWidth() + 0.5 && p.y >= -0.5 && p.y <= v.screenHeight() + 0.5)
                    << "\"" << t->as<cad::TextData>()->text << "\" reaches (" << p.x << ", " << p.y << ") of a "
                    << v.screenWidth() << " x " << v.screenHeight() << " window";
            }
        }
        EXPECT_GT(values, 0);
    }
    // The sweep of the value texts over every plane and window size (see its test below), the plans left out
    // unless `plans`; the pictures' names start with `prefix`.
    void sweepValues(const std::string& prefix, bool plans = true);
    // Opens the harsh generated building (designed once for the suite) in new views.
    void openHarshBuilding();
    // Draws every plan and elevation and checks where the grid's bubbles and level marks stand; the pictures'
    // names start with `prefix`.
    void expectGridOutsideTheFrame(const std::string& prefix);
    void grab(const char* name) {
        if (const char* dir = std::getenv("KP_GRAB_DIR")) {
            views->Vdraw2D().zoom("E");
            views->Vdraw2D().repaint();
            QApplication::processEvents();
            views->form2D().grab().save(QString::fromStdString((fs::path(dir) / name).string()));
        }
    }
    // The elevation along the first Y axis.
    void elevation() {
        d().Cp = CurrentPlane{"XZ", 0, 0, 0};
        d().Create2Dview(true, d().Cp, pt.CongTrinh.CaoChu);
    }

    ProjectTables pt;
    RecordingViewHost host;
    ResultGraphics graphics;
    std::unique_ptr<ModelViews> views;
    ui::RecordingNotifier notifier;
    ui::ScopedNotifier scoped{notifier};
};

TEST_F(SampleLabels, BeamLoadsCoverTheirWholeSpan) {
    d().ThayDoiTrangThaiSoDo(views->Vdraw3D(), views->Vdraw2D(), eTheHienSoDo::eTaiTrong, true, true);
    host.thTai = 0; // TINHTAI
    elevation();
    d().VeLaiToanBoTaiTrong(0);
    // The symbols of each beam of the elevation, by the beam's name tag.
    std::map<int, cad::Extents> loads;
    for (int i = 0; i < doc2D().count(); ++i) {
        const cad::Entity& e = doc2D().item(i);
        if (e.layer != "1THT" || e.kind() != cad::EntityKind::Line) continue;
        if (const auto* tag = e.xdata.find("TaiThanh")) {
            const cad::Extents x = doc2D().extentsOf(e);
            loads[tag->asInt()].add(x.min);
            loads[tag->asInt()].add(x.max);
        }
    }
    int beams = 0;
    for (const TGraphLine& t : pt.model.MangThanh) {
        if (t.Parallel != 1) continue;
        const T3DPoint& a = pt.model.MangNut[static_cast<size_t>(pt.model.LayTTNut(t.StartPoint))];
        const T3DPoint& b = pt.model.MangNut[static_cast<size_t>(pt.model.LayTTNut(t.StopPoint))];
        if (std::fabs(a.y) > 1e-6 || std::fabs(b.y) > 1e-6) continue; // not in the elevation y = 0
        ++beams;
        ASSERT_EQ(loads.count(t.Ten), 1u) << t.TenTD;
        const cad::Extents& x = loads[t.Ten];
        // From one end node to the other; the arrowheads' wings reach a quarter of a wing length further.
        const double wing = 0.25 * 1000 / 4;
        EXPECT_NEAR(x.min.x, std::min(a.x, b.x) * 1000, wing + 1e-6) << t.TenTD;
        EXPECT_NEAR(x.max.x, std::max(a.x, b.x) * 1000, wing + 1e-6) << t.TenTD;
    }
    EXPECT_GT(beams, 0);
    grab("sample-elevation-loads.png");
}

TEST_F(SampleLabels, EnvelopeMomentValuesOnTheElevationStandApart) {
    elevation();
    ASSERT_TRUE(design::readMaximaFile(design::maximaFileName(pt.CongTrinh.TepVesk), graphics.ketQua().KGTmaxNoiLuc));
    d().ThayDoiTrangThaiSoDo(views->Vdraw3D(), views->Vdraw2D(), eTheHienSoDo::eNoiLuc, true, true);
    d().Bdnow = 5;
    d().THT_BieuDo = static_cast<int>(pt.model.DsTruongHopTai.size()); // the envelope
    d().HienThiNL = true;
    TinhTyLeBieuDoNL(graphics.ketQua(), 5, d().THT_BieuDo);
    d().DrawFrameForce(true, 0, &views->Vdraw3D(), &views->Vdraw2D(), true, true, true, true);
    EXPECT_TRUE(notifier.messages().empty());
    expectApart({"1TEXTNOILUC"});
    grab("sample-elevation-M3.png");
}

TEST_F(SampleLabels, CaseAxialForcesAndMomentsOnTheElevationStandApart) {
    elevation();
    ASSERT_TRUE(design::readMaximaFile(design::maximaFileName(pt.CongTrinh.TepVesk), graphics.ketQua().KGTmaxNoiLuc));
    d().ThayDoiTrangThaiSoDo(views->Vdraw3D(), views->Vdraw2D(), eTheHienSoDo::eNoiLuc, true, true);
    for (int Bdnow : {0, 5}) {
        SCOPED_TRACE(Bdnow);
        d().Bdnow = Bdnow;
        d().THT_BieuDo = 0;
        TinhTyLeBieuDoNL(graphics.ketQua(), Bdnow, 0);
        d().DrawFrameForce(true, 0, &views->Vdraw3D(), &views->Vdraw2D(), true, true, true, true);
        expectApart({"1TEXTNOILUC"});
        expectClearOfDrawing("1TEXTNOILUC", {"1TEXT"});
    }
    grab("sample-elevation-M3-TINHTAI.png");
}

TEST_F(SampleLabels, ReactionStacksStandApart) {
    elevation();
    d().ThayDoiTrangThaiSoDo(views->Vdraw3D(), views->Vdraw2D(), eTheHienSoDo::ePhanLuc, true, true);
    pt.Beside.THTaiHienHanh = 2; // a wind case: every support has horizontal and vertical reactions
    d().DrawJointForce(true, 0, &views->Vdraw3D(), &views->Vdraw2D(), true, true, true, true);
    expectApart({"1TEXTNOILUC"});
    expectClearOfDrawing("1TEXTNOILUC", {"1TEXT"});
    grab("sample-elevation-reactions.png");
}

// The marks of an elevation's grid a value may not stand on: the axes' bubbles (circles), the dimensions'
// lines and texts, and the level marks (their text, their filled triangle and the short lines of the mark,
// found by their shape: the grid's own lines run across the drawing), each named for the failure message.
std::vector<std::pair<cad::Extents, std::string>> gridMarks(const cad::Document& doc) {
    static const std::regex level(R"((%%p|[+-])\d+\.\d\d)");
    std::vector<std::pair<cad::Extents, std::string>> marks;
    double levelHeight = 0;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* t = doc.item(i).as<cad::TextData>(); t && std::regex_match(t->text, level))
            levelHeight = std::max(levelHeight, t->height);
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.displayState == cad::DisplayState::Hidden) continue;
        if (e.kind() == cad::EntityKind::Circle) {
            marks.push_back({doc.extentsOf(e), "the bubble on " + e.layer});
        } else if (e.kind() == cad::EntityKind::Dimension) {
            const auto& dim = *e.as<cad::DimensionData>();
            const cad::DimensionLayout l = cad::layoutDimension(dim, doc.dimStyleOf(dim));
            for (const cad::LineData& line : l.lines) {
                cad::Extents x;
                x.add(line.start);
                x.add(line.end);
                marks.push_back({x, "a line of the dimension " + l.text.text});
            }
            cad::Extents t;
            for (const cad::Point3& c : cad::textCorners(cad::textFrame(l.text, doc))) t.add(c);
            marks.push_back({t, "the dimension text " + l.text.text});
        } else if (const auto* t = e.as<cad::TextData>(); t && std::regex_match(t->text, level)) {
            marks.push_back({doc.extentsOf(e), "the level text " + t->text});
        } else if (e.kind() == cad::EntityKind::Polyline && e.fill.style == cad::FillStyle::Solid) {
            marks.push_back({doc.extentsOf(e), "a level triangle"});
        } else if (const auto* l = e.as<cad::LineData>(); l && e.layer == "Truc_kien_truc" && levelHeight > 0 &&
                                                          std::hypot(l->end.x - l->start.x, l->end.y - l->start.y) <
                                                              6 * levelHeight) {
            marks.push_back({doc.extentsOf(e), "a line of a level mark"});
        }
    }
    return marks;
}

// The reactions of every load case on the two elevations through the first axes, in the 2D window as the
// main window shows it on screens of 1,600 x 1,000 and 1,366 x 768 (half the document area) and filling
// those screens: no value stands on a level mark, a dimension or a bubble; none covers another and all stay
// inside the window.
TEST_F(SampleLabels, ReactionsStandClearOfLevelMarksDimensionsAndBubbles) {
    for (const QSize size : {QSize(1600, 1000), QSize(1366, 768), QSize(790, 860), QSize(670, 620)})
        for (const char* plane : {"XZ", "YZ"}) {
            views->form2D().resize(size);
            QApplication::processEvents();
            d().Cp = CurrentPlane{plane, 0, 0, 0};
            d().Create2Dview(true, d().Cp, pt.CongTrinh.CaoChu);
            d().ThayDoiTrangThaiSoDo(views->Vdraw3D(), views->Vdraw2D(), eTheHienSoDo::ePhanLuc, true, true);
            for (size_t c = 0; c < pt.model.DsTruongHopTai.size(); ++c) {
                const std::string where = std::string(plane) + " " + std::to_string(size.width()) + " x " +
                                          std::to_string(size.height()) + ", " + pt.model.DsTruongHopTai[c].Tentai;
                SCOPED_TRACE(where);
                pt.Beside.THTaiHienHanh = static_cast<int>(c);
                d().DrawJointForce(true, 0, &views->Vdraw3D(), &views->Vdraw2D(), true, true, true, true);
                const auto marks = gridMarks(doc2D());
                ASSERT_FALSE(marks.empty());
                int values = 0, hits = 0;
                for (const cad::Entity* t : texts({"1TEXTNOILUC"})) {
                    ++values;
                    const cad::Extents x = doc2D().extentsOf(*t);
                    for (const auto& [mark, what] : marks)
                        if (DatNhanKhongChong::chong(x, mark) && ++hits <= 10)
                            ADD_FAILURE() << "\"" << t->as<cad::TextData>()->text << "\" stands on " << what;
                }
                EXPECT_GT(values, 0);
                EXPECT_EQ(hits, 0);
                expectApart({"1TEXTNOILUC"});
                expectInsideWindow("1TEXTNOILUC");
                if (const char* dir = std::getenv("KP_GRAB_DIR")) {
                    views->Vdraw2D().repaint();
                    QApplication::processEvents();
                    views->form2D().grab().save(
                        QString::fromStdString((fs::path(dir) / ("sample-reactions-" + where + ".png")).string()));
                }
            }
        }
}

// The extents of a line's or polyline's points in the plane of the document.
cad::Extents pointsBox(const cad::Entity& e, const cad::Document& doc) {
    if (const auto* l = e.as<cad::LineData>()) {
        cad::Extents x;
        x.add(l->start);
        x.add(l->end);
        return x;
    }
    return doc.extentsOf(e);
}

// True when the segment a-b passes through the circle's disc.
bool crossesDisc(const cad::Point3& a, const cad::Point3& b, const cad::Point3& c, double r) {
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((c.x - a.x) * dx + (c.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * dx - c.x, a.y + t * dy - c.y) < r;
}

// The reactions of every load case on the elevation through every axis, with the members named, in the 2D
// window as the main window shows it on screens of 1,366 x 768 and 1,600 x 1,000 (filling them, and half the
// document area): no reaction value covers another text of the drawing (a member's name,
// an axis' name, a level, another value), a piece of a support symbol, an axis bubble, or a dimension's text
// or end tick; no reaction arrow runs through an axis bubble or a dimension's text.
TEST_F(SampleLabels, ReactionsStandClearOfSupportsTicksNamesAndEachOtherOnEveryAxis) {
    d().setHienThi(eKieuHienThi::eTenThanh);
    for (const QSize size : {QSize(1366, 768), QSize(1600, 1000), QSize(670, 620), QSize(790, 860)})
        for (const char* plane : {"XZ", "YZ"}) {
            const size_t axes = std::string(plane) == "XZ" ? pt.model.MangTrucY.size() : pt.model.MangTrucX.size();
            ASSERT_GT(axes, 1u);
            for (size_t a = 0; a < axes; ++a) {
                views->form2D().resize(size);
                QApplication::processEvents();
                d().Cp = std::string(plane) == "XZ" ? CurrentPlane{plane, 0, static_cast<int>(a), 0}
                                                    : CurrentPlane{plane, static_cast<int>(a), 0, 0};
                d().Create2Dview(true, d().Cp, pt.CongTrinh.CaoChu);
                d().ThayDoiTrangThaiSoDo(views->Vdraw3D(), views->Vdraw2D(), eTheHienSoDo::ePhanLuc, true, true);
                for (size_t c = 0; c < pt.model.DsTruongHopTai.size(); ++c) {
                    const std::string where = std::string(plane) + " axis " + std::to_string(a + 1) + " " +
                                              std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                                              ", " + pt.model.DsTruongHopTai[c].Tentai;
                    SCOPED_TRACE(where);
                    pt.Beside.THTaiHienHanh = static_cast<int>(c);
                    d().DrawJointForce(true, 0, &views->Vdraw3D(), &views->Vdraw2D(), true, true, true, true);
                    const cad::Document& doc = doc2D();
                    std::vector<std::pair<cad::Extents, std::string>> marks; // what a value may not cover
                    std::vector<std::pair<cad::Extents, std::string>> solid; // what an arrow may not cross
                    std::vector<std::pair<cad::Point3, double>> bubbles;
                    std::vector<const cad::Entity*> values;
                    for (int i = 0; i < doc.count(); ++i) {
                        const cad::Entity& e = doc.item(i);
                        if (e.displayState == cad::DisplayState::Hidden) continue;
                        if (const auto* t = e.as<cad::TextData>()) {
                            if (e.layer == "1TEXTNOILUC")
                                values.push_back(&e);
                            else if (!t->text.empty())
                                marks.push_back({doc.extentsOf(e), "the text \"" + t->text + "\" on " + e.layer});
                        } else if (const auto* ci = e.as<cad::CircleData>()) {
                            marks.push_back({doc.extentsOf(e), "a circle on " + e.layer});
                            if (e.layer != "LKCung") bubbles.push_back({ci->center, ci->radius});
                        } else if (e.layer == "LKCung") {
                            marks.push_back({pointsBox(e, doc), "a piece of a support symbol"});
                        } else if (e.kind() == cad::EntityKind::Dimension) {
                            const auto& dim = *e.as<cad::DimensionData>();
                            const cad::DimensionLayout l = cad::layoutDimension(dim, doc.dimStyleOf(dim));
                            cad::Extents t;
                            for (const cad::Point3& p : cad::textCorners(cad::textFrame(l.text, doc))) t.add(p);
                            marks.push_back({t, "the dimension text " + l.text.text});
                            solid.push_back({t, "the dimension text " + l.text.text});
                            const double h = 0.5 * l.arrowSize;
                            for (const auto& arrow : l.arrows) {
                                cad::Extents x;
                                x.add({arrow.tip.x - h, arrow.tip.y - h, 0});
                                x.add({arrow.tip.x + h, arrow.tip.y + h, 0});
                                marks.push_back({x, "an end tick of the dimension " + l.text.text});
                            }
                        }
                    }
                    int hits = 0;
                    for (size_t i = 0; i < values.size(); ++i) {
                        const std::string& text = values[i]->as<cad::TextData>()->text;
                        const cad::Extents x = doc.extentsOf(*values[i]);
                        for (const auto& [m, what] : marks)
                            if (DatNhanKhongChong::chong(x, m) && ++hits <= 10)
                                ADD_FAILURE() << "\"" << text << "\" covers " << what;
                        for (size_t j = i + 1; j < values.size(); ++j)
                            if (DatNhanKhongChong::chong(x, doc.extentsOf(*values[j])) && ++hits <= 10)
                                ADD_FAILURE() << "\"" << text << "\" covers \""
                                              << values[j]->as<cad::TextData>()->text << "\"";
                    }
                    for (int i = 0; i < doc.count(); ++i) {
                        const cad::Entity& e = doc.item(i);
                        const auto* l = e.as<cad::LineData>();
                        if (!l || e.layer != "1NOILUC") continue;
                        for (const auto& [c, r] : bubbles)
                            if (crossesDisc(l->start, l->end, c, r) && ++hits <= 10)
                                ADD_FAILURE() << "a reaction arrow runs through the bubble at (" << c.x << ", " << c.y
                                              << ")";
                        for (const auto& [m, what] : solid)
                            if (DatNhanKhongChong::chong(pointsBox(e, doc), m) && ++hits <= 10)
                                ADD_FAILURE() << "a reaction arrow runs through " << what;
                    }
                    EXPECT_FALSE(values.empty());
                    EXPECT_EQ(hits, 0);
                    if (const char* dir = std::getenv("KP_GRAB_DIR")) {
                        views->Vdraw2D().repaint();
                        QApplication::processEvents();
                        views->form2D().grab().save(
                            QString::fromStdString((fs::path(dir) / ("reactions-" + where + ".png")).string()));
                    }
                }
            }
        }
}

// The straight pieces of the lines a value may stand beside but not across: the grid's axis and storey lines
// and the bubbles' leaders (not the short lines of a level mark, which the values keep clear of as a whole),
// the members' lines, the outlines of the columns in a plan, and the dimensions' lines and the strokes of
// their end ticks as drawn.
std::vector<std::pair<cad::Point3, cad::Point3>> gridAndMemberLines(const cad::Document& doc) {
    std::vector<std::pair<cad::Point3, cad::Point3>> out;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.displayState == cad::DisplayState::Hidden || e.xdata.find(kKyHieuCaoDo)) continue;
        if (const auto* dim = e.as<cad::DimensionData>()) {
            const cad::DimensionLayout l = cad::layoutDimension(*dim, doc.dimStyleOf(*dim));
            for (const cad::LineData& line : l.lines) out.push_back({line.start, line.end});
            const cad::Block* tick = l.arrowBlock.empty() ? nullptr : doc.findBlock(l.arrowBlock);
            for (const auto& a : l.arrows)
                for (const cad::Entity& stroke : tick ? tick->entities : std::vector<cad::Entity>{}) {
                    cad::Entity placed = stroke;
                    cad::placeBlockEntity(
                        placed, tick->base, cad::InsertData{tick->name, a.tip, l.arrowSize, l.arrowSize, l.arrowSize,
                                                            a.angle});
                    for (const auto& s : testing::detail::segmentsOf(placed, doc)) out.push_back(s);
                }
            continue;
        }
        if (e.layer != "Truc_kien_truc" && e.layer != "Thanh" && e.layer != "Cot") continue;
        if (e.kind() != cad::EntityKind::Line && e.kind() != cad::EntityKind::Polyline &&
            e.kind() != cad::EntityKind::Rect)
            continue;
        for (const auto& s : testing::detail::segmentsOf(e, doc)) out.push_back(s);
    }
    return out;
}

// Each text of `layers` that a grid or member line crosses (its box less a tenth of its height on every side,
// so that a value may stand right beside its own member), as "text" / the line's ends.
std::vector<std::string> valuesAcrossLines(const cad::Document& doc, const std::vector<std::string>& layers) {
    const auto lines = gridAndMemberLines(doc);
    std::vector<std::string> out;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        const auto* t = e.as<cad::TextData>();
        if (!t || e.displayState == cad::DisplayState::Hidden ||
            std::find(layers.begin(), layers.end(), e.layer) == layers.end())
            continue;
        const cad::Extents box = testing::detail::grown(doc.extentsOf(e), -0.1 * t->height);
        if (box.isEmpty() || box.min.x >= box.max.x || box.min.y >= box.max.y) continue;
        for (const auto& [a, b] : lines)
            if (testing::detail::segmentMeetsBox(a, b, box)) {
                out.push_back("\"" + t->text + "\" on " + e.layer + " at (" + std::to_string(box.min.x) + ", " +
                              std::to_string(box.min.y) + ") / (" + std::to_string(a.x) + ", " + std::to_string(a.y) +
                              ")-(" + std::to_string(b.x) + ", " + std::to_string(b.y) + ")");
                break;
            }
    }
    return out;
}

// The steel areas and the reactions of every load case on every storey's plan and on the elevation through
// every axis, and the axial forces and moments on the elevations, in the 2D window as the main window shows
// it on screens of 1,366 x 768 and 1,600 x 1,000 (filling them, and half the document area): a value stands
// beside its member, never across a grid line, a member's line or a column's outline, and no two values
// cover each other (no two force values stand end to end closer than a fifth of their height). The plan's
// steel values all stay inside the window.
void SampleLabels::sweepValues(const std::string& prefix, bool plans) {
    std::vector<CurrentPlane> planes;
    for (size_t z = 0; plans && z < pt.model.MangTang.size(); ++z) planes.push_back({"XY", 0, 0, static_cast<int>(z)});
    for (size_t y = 0; y < pt.model.MangTrucY.size(); ++y) planes.push_back({"XZ", 0, static_cast<int>(y), 0});
    for (size_t x = 0; x < pt.model.MangTrucX.size(); ++x) planes.push_back({"YZ", static_cast<int>(x), 0, 0});
    ASSERT_TRUE(design::readMaximaFile(design::maximaFileName(pt.CongTrinh.TepVesk), graphics.ketQua().KGTmaxNoiLuc));
    int steel = 0, reactions = 0, forces = 0;
    for (const QSize size : {QSize(1366, 768), QSize(1600, 1000), QSize(670, 620), QSize(790, 860)})
        for (const CurrentPlane& cp : planes) {
            const std::string where = cp.Plane + " " + std::to_string(cp.Plane == "XY"   ? cp.CposZ
                                                                      : cp.Plane == "XZ" ? cp.CposY
                                                                                         : cp.CposX) +
                                      " " + std::to_string(size.width()) + " x " + std::to_string(size.height());
            SCOPED_TRACE(where);
            views->form2D().resize(size);
            QApplication::processEvents();
            d().Cp = cp;
            d().setHienThi(eKieuHienThi::eDTThep);
            d().HienThiThepDam = true;
            d().HienThiThepCot = true;
            d().Create2Dview(true, d().Cp, pt.CongTrinh.CaoChu);
            steel += static_cast<int>(texts({"ThepDam", "ThepCot"}).size());
            for (const std::string& hit : valuesAcrossLines(doc2D(), {"ThepDam", "ThepCot"}))
                ADD_FAILURE() << hit;
            expectApart({"ThepDam", "ThepCot"});
            if (cp.Plane == "XY")
                for (const char* layer : {"ThepDam", "ThepCot"})
                    if (!texts({layer}).empty()) expectInsideWindow(layer);
            if (const char* dir = std::getenv("KP_GRAB_DIR")) {
                views->Vdraw2D().repaint();
                QApplication::processEvents();
                views->form2D().grab().save(
                    QString::fromStdString((fs::path(dir) / (prefix + "steel-" + where + ".png")).string()));
            }
            d().setHienThi(eKieuHienThi::eTenThanh);
            d().Create2Dview(true, d().Cp, pt.CongTrinh.CaoChu);
            d().ThayDoiTrangThaiSoDo(views->Vdraw3D(), views->Vdraw2D(), eTheHienSoDo::ePhanLuc, true, true);
            for (size_t c = 0; c < pt.model.DsTruongHopTai.size(); ++c) {
                SCOPED_TRACE(pt.model.DsTruongHopTai[c].Tentai);
                pt.Beside.THTaiHienHanh = static_cast<int>(c);
                d().DrawJointForce(true, 0, &views->Vdraw3D(), &views->Vdraw2D(), true, true, true, true);
                reactions += static_cast<int>(texts({"1TEXTNOILUC"}).size());
                for (const std::string& hit : valuesAcrossLines(doc2D(), {"1TEXTNOILUC"})) ADD_FAILURE() << hit;
                if (!texts({"1TEXTNOILUC"}).empty()) expectApart({"1TEXTNOILUC"}); // a plan above the supports: none
                if (const char* dir = std::getenv("KP_GRAB_DIR")) {
                    views->Vdraw2D().repaint();
                    QApplication::processEvents();
                    views->form2D().grab().save(QString::fromStdString(
                        (fs::path(dir) / (prefix + "reaction-lines-" + where + " " + pt.model.DsTruongHopTai[c].Tentai + ".png"))
                            .string()));
                }
            }
            // On the elevations, the axial forces of the first case and the moments of every case and of their
            // envelope, no two values end to end closer than a fifth of their height, so that none reads as one
            // with its neighbour.
            d().ThayDoiTrangThaiSoDo(views->Vdraw3D(), views->Vdraw2D(), eTheHienSoDo::eNoiLuc, true, true);
            if (cp.Plane == "XY") continue;
            std::vector<std::pair<int, int>> diagrams{{0, 0}};
            for (int ca = 0; ca <= static_cast<int>(pt.model.DsTruongHopTai.size()); ++ca) diagrams.push_back({5, ca});
            for (const auto& [Bdnow, ca] : diagrams) {
                SCOPED_TRACE("diagram " + std::to_string(Bdnow) + " of " + std::to_string(ca));
                d().Bdnow = Bdnow;
                d().THT_BieuDo = ca;
                d().HienThiNL = true;
                TinhTyLeBieuDoNL(graphics.ketQua(), Bdnow, ca);
                d().DrawFrameForce(true, 0, &views->Vdraw3D(), &views->Vdraw2D(), true, true, true, true);
                forces += static_cast<int>(texts({"1TEXTNOILUC"}).size());
                for (const std::string& hit : valuesAcrossLines(doc2D(), {"1TEXTNOILUC"})) ADD_FAILURE() << hit;
                expectApart({"1TEXTNOILUC"}, 0.2);
                if (const char* dir = std::getenv("KP_GRAB_DIR")) {
                    views->Vdraw2D().repaint();
                    QApplication::processEvents();
                    views->form2D().grab().save(QString::fromStdString(
                        (fs::path(dir) / (prefix + "forces-" + where + " " + std::to_string(Bdnow) + "-" + std::to_string(ca) +
                                          ".png"))
                            .string()));
                }
            }
            d().ThayDoiTrangThaiSoDo(views->Vdraw3D(), views->Vdraw2D(), eTheHienSoDo::eSoDo, true, true);
        }
    EXPECT_GT(steel, 0);
    EXPECT_GT(reactions, 0);
    EXPECT_GT(forces, 0);
}

TEST_F(SampleLabels, ValuesStandBesideGridMemberAndDimensionLinesNotAcrossThemOnEveryPlane) {
    sweepValues("");
}

void SampleLabels::openHarshBuilding() {
    static drawing::harsh::DesignedBuilding b;
    static const bool designed = drawing::harsh::design(b, "TCVN 5574-91");
    ASSERT_TRUE(designed) << "the harsh building could not be designed";
    views.reset();
    pt = b.tables;
    host.tepCSDL = b.db;
    views = std::make_unique<ModelViews>(pt, host);
    views->setLoadGraphics(&graphics);
    views->form2D().resize(1400, 900);
    views->form2D().show();
    // The generated tables carry no length factor (a project read from its file gets it from its unit): it is
    // set before the views take the grid's extent from the axes.
    pt.HS.HSmm = drawing::harsh::kMm;
    views->initGraphics();
    d().Cp = CurrentPlane{"XZ", 0, 0, 0};
    views->buildViews();
}

// The same on the elevations of a harsher building generated for the purpose and designed as the sample is:
// unequal bays of 9, 4 and 9 m along X (the short bay between two long ones), one bay of 9 m along Y, larger
// columns and heavier loads, so that the values crowd at the nodes beside the short bay.
TEST_F(SampleLabels, ValuesOnTheElevationsOfAHarshBuildingStandBesideTheLinesAndApart) {
    openHarshBuilding();
    sweepValues("harsh-", false);
}

// The harsh building's plans: the values of a column's face below the first row of columns find no free
// corner between the axis lines running to their bubbles and the dimension line below, and stand beyond the
// dimension line; the steel values of the beam in the 4 m bay are longer than the bay leaves free between the
// columns' values, and stand off their beam, parallel to it on their own side, clear of the columns' values.
TEST_F(SampleLabels, ValuesOnThePlansOfAHarshBuildingStandBesideTheLinesAndApart) {
    openHarshBuilding();
    sweepValues("harsh-");
}

// On every plan and elevation the axes' bubbles stand outside the frame of the main axes (below the lowest
// storey in the elevations), and the level marks of the elevations stand beyond the last axis.
void SampleLabels::expectGridOutsideTheFrame(const std::string& prefix) {
    const double k = d().HS.HSmm;
    ASSERT_GT(k, 0);
    const auto span = [k](const auto& list) {
        std::pair<double, double> s{1e300, -1e300};
        for (const auto& a : list)
            if (a.TrucChinh) s = {std::min(s.first, a.ToaDo * k), std::max(s.second, a.ToaDo * k)};
        return s;
    };
    const auto [xmin, xmax] = span(pt.model.MangTrucX);
    const auto [ymin, ymax] = span(pt.model.MangTrucY);
    const auto [zmin, zmax] = span(pt.model.MangTang);
    ASSERT_LT(xmin, xmax);
    ASSERT_LT(ymin, ymax);
    ASSERT_LT(zmin, zmax);
    std::vector<CurrentPlane> planes;
    for (size_t z = 0; z < pt.model.MangTang.size(); ++z) planes.push_back({"XY", 0, 0, static_cast<int>(z)});
    for (size_t y = 0; y < pt.model.MangTrucY.size(); ++y) planes.push_back({"XZ", 0, static_cast<int>(y), 0});
    for (size_t x = 0; x < pt.model.MangTrucX.size(); ++x) planes.push_back({"YZ", static_cast<int>(x), 0, 0});
    for (const CurrentPlane& cp : planes) {
        const std::string where =
            cp.Plane + " " + std::to_string(cp.Plane == "XY" ? cp.CposZ : cp.Plane == "XZ" ? cp.CposY : cp.CposX);
        SCOPED_TRACE(where);
        d().Cp = cp;
        d().Create2Dview(true, d().Cp, pt.CongTrinh.CaoChu);
        // The frame in the view's own coordinates.
        const bool plan = cp.Plane == "XY";
        const double hmin = plan || cp.Plane == "XZ" ? xmin : ymin, hmax = plan || cp.Plane == "XZ" ? xmax : ymax;
        const double vmin = plan ? ymin : zmin, vmax = plan ? ymax : zmax;
        int bubbles = 0, marks = 0;
        for (int i = 0; i < doc2D().count(); ++i) {
            const cad::Entity& e = doc2D().item(i);
            if (const auto* c = e.as<cad::CircleData>(); c && e.layer == "Truc_kien_truc") {
                ++bubbles;
                const cad::Point3 o = c->center;
                const double r = c->radius;
                const bool outside = plan ? o.y + r < vmin || o.y - r > vmax || o.x + r < hmin || o.x - r > hmax
                                          : o.y + r < vmin;
                EXPECT_TRUE(outside) << "the bubble of " << e.label << " at (" << o.x << ", " << o.y
                                     << ") lies within the frame (" << hmin << ", " << vmin << ")-(" << hmax << ", "
                                     << vmax << ")";
            }
            if (e.xdata.find(kKyHieuCaoDo)) {
                ++marks;
                const cad::Extents x = doc2D().extentsOf(e);
                EXPECT_GT(x.min.x, hmax) << "a piece of the level mark " << e.label << " reaches x = " << x.min.x
                                         << ", within the frame (" << hmin << " to " << hmax << ")";
            }
        }
        EXPECT_GT(bubbles, 0);
        if (plan) EXPECT_EQ(marks, 0);
        else EXPECT_GT(marks, 0);
        if (const char* dir = std::getenv("KP_GRAB_DIR")) {
            views->Vdraw2D().zoom("E");
            views->Vdraw2D().repaint();
            QApplication::processEvents();
            views->form2D().grab().save(
                QString::fromStdString((fs::path(dir) / (prefix + "grid-" + where + ".png")).string()));
        }
    }
}

TEST_F(SampleLabels, AxisBubblesAndLevelMarksStandOutsideTheFrame) { expectGridOutsideTheFrame("sample-"); }

// The same on the harsh generated building, whose X axes put their bubbles at the top of the plans and whose
// single bay along Y leaves two axes only.
TEST_F(SampleLabels, AxisBubblesAndLevelMarksOfAHarshBuildingStandOutsideTheFrame) {
    openHarshBuilding();
    expectGridOutsideTheFrame("harsh-");
}

// Where the segment a-b first meets the disc of a circle lying in the horizontal plane through its centre
// (0 to 1), or -1 when it does not.
double meetsFlatDisc(const cad::Point3& a, const cad::Point3& b, const cad::Point3& c, double r) {
    const double dz = b.z - a.z;
    if (std::fabs(dz) > 1e-9) {
        const double t = (c.z - a.z) / dz;
        if (t < 0 || t > 1) return -1;
        return std::hypot(a.x + t * (b.x - a.x) - c.x, a.y + t * (b.y - a.y) - c.y) < r ? t : -1;
    }
    if (std::fabs(a.z - c.z) > 1e-6) return -1;
    return crossesDisc(a, b, c, r) ? 0 : -1;
}

// The 3D view draws the axes' bubbles around the building at the level of its lowest storey, where the
// supports' horizontal reaction arrows lie, at their size from the first drawing of the opened sample on. For
// every load case, no reaction arrow (shaft or head) runs into a bubble.
TEST_F(SampleLabels, The3DViewsAxisBubblesHaveTheirSizeAndNoReactionArrowRunsIntoThem) {
    views->form3D().resize(1366, 768);
    views->form3D().show();
    QApplication::processEvents();
    d().ThayDoiTrangThaiSoDo(views->Vdraw3D(), views->Vdraw2D(), eTheHienSoDo::ePhanLuc, true, true);
    const cad::Document& doc = views->Vdraw3D().document();
    std::vector<std::pair<cad::Point3, double>> bubbles;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* c = doc.item(i).as<cad::CircleData>(); c && doc.item(i).layer == "Truc_kien_truc")
            bubbles.push_back({c->center, c->radius});
    ASSERT_EQ(bubbles.size(), pt.model.MangTrucX.size() + pt.model.MangTrucY.size());
    for (const auto& [c, r] : bubbles) ASSERT_GT(r, 0);
    int arrows = 0;
    for (size_t c = 0; c < pt.model.DsTruongHopTai.size(); ++c) {
        SCOPED_TRACE(pt.model.DsTruongHopTai[c].Tentai);
        pt.Beside.THTaiHienHanh = static_cast<int>(c);
        d().DrawJointForce(true, 0, &views->Vdraw3D(), &views->Vdraw2D(), true, true, true, true);
        for (int i = 0; i < doc.count(); ++i) {
            const auto* l = doc.item(i).as<cad::LineData>();
            if (!l || doc.item(i).layer != "1NOILUC") continue;
            ++arrows;
            for (const auto& [centre, r] : bubbles)
                if (meetsFlatDisc(l->start, l->end, centre, r) >= 0)
                    ADD_FAILURE() << "a reaction arrow (" << l->start.x << ", " << l->start.y << ", " << l->start.z
                                  << ")-(" << l->end.x << ", " << l->end.y << ", " << l->end.z
                                  << ") runs into the bubble at (" << centre.x << ", " << centre.y << ")";
        }
    }
    EXPECT_GT(arrows, 0);
    if (const char* dir = std::getenv("KP_GRAB_DIR")) {
        views->Vdraw3D().zoom("E");
        views->Vdraw3D().repaint();
        QApplication::processEvents();
        views->form3D().grab().save(QString::fromStdString((fs::path(dir) / "reactions-3D.png").string()));
    }
}

// A window narrower than the elevation's proportions, zoomed to the frame's nodes: the outer columns stand
// at its left and right edges and the supports at its foot, so the values beside them would cross the edges;
// they are placed inwards.
TEST_F(SampleLabels, ValuesAtTheWindowsEdgesArePlacedInwards) {
    views->form2D().resize(520, 900);
    QApplication::processEvents();
    elevation();
    cad::Extents nodes;
    for (const T3DPoint& n : pt.model.MangNut)
        if (std::fabs(n.y) < 1e-6) nodes.add({n.x * 1000, n.z * 1000, 0});
    ASSERT_FALSE(nodes.isEmpty());
    views->Vdraw2D().viewport().zoomWindow(nodes.min, nodes.max);
    ASSERT_TRUE(design::readMaximaFile(design::maximaFileName(pt.CongTrinh.TepVesk), graphics.ketQua().KGTmaxNoiLuc));
    d().ThayDoiTrangThaiSoDo(views->Vdraw3D(), views->Vdraw2D(), eTheHienSoDo::eNoiLuc, true, true);
    for (int Bdnow : {0, 5}) {
        SCOPED_TRACE(Bdnow);
        d().Bdnow = Bdnow;
        d().THT_BieuDo = Bdnow == 0 ? 0 : static_cast<int>(pt.model.DsTruongHopTai.size());
        d().HienThiNL = true;
        TinhTyLeBieuDoNL(graphics.ketQua(), Bdnow, d().THT_BieuDo);
        d().DrawFrameForce(true, 0, &views->Vdraw3D(), &views->Vdraw2D(), true, true, true, true);
        expectInsideWindow("1TEXTNOILUC");
        expectApart({"1TEXTNOILUC"});
    }
    d().ThayDoiTrangThaiSoDo(views->Vdraw3D(), views->Vdraw2D(), eTheHienSoDo::ePhanLuc, true, true);
    pt.Beside.THTaiHienHanh = 2;
    d().DrawJointForce(true, 0, &views->Vdraw3D(), &views->Vdraw2D(), true, true, true, true);
    expectInsideWindow("1TEXTNOILUC");
    expectApart({"1TEXTNOILUC"});
    if (const char* dir = std::getenv("KP_GRAB_DIR")) {
        views->Vdraw2D().repaint();
        QApplication::processEvents();
        views->form2D().grab().save(QString::fromStdString((fs::path(dir) / "sample-narrow-reactions.png").string()));
    }
}

TEST_F(SampleLabels, SteelAreasOnThePlanStandApart) {
    d().Cp = CurrentPlane{"XY", 0, 0, 1};
    d().setHienThi(eKieuHienThi::eDTThep);
    d().HienThiThepDam = true;
    d().HienThiThepCot = true;
    d().Create2Dview(true, d().Cp, pt.CongTrinh.CaoChu);
    expectApart({"ThepDam", "ThepCot"});
    grab("sample-plan-steel.png");
    // The three-station beam texts: the end values at the beam's ends, clear of the columns' texts.
    HienThi3MCThepDam = true;
    d().Create2Dview(true, d().Cp, pt.CongTrinh.CaoChu);
    HienThi3MCThepDam = false;
    expectApart({"ThepDam", "ThepCot"});
    grab("sample-plan-steel-3MC.png");
}

} // namespace
} // namespace kp::test
