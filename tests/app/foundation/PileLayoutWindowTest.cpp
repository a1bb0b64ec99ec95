// The pile layout window driven through its controls and its view: the first showing, the automatic
// layout's drawing (also written as DXF and read back by an independent reader), the refusals, adding piles
// with the mouse, deleting a window selection, the grid editor, OK and Cancel, and a pile cap saved through
// the lists of the sample project and read back.

#include "KpBuildPaths.h"

#include "app/foundation/TFormBoTriCoc.h"
#include "app/foundation/TFormDNDanhSachMong.h"
#include "app/foundation/TFormSuaLuoiCoc.h"
#include "app/project/io/ProjectReader.h"
#include "archive/Norvikcsdl.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/cad/view/CadView.h"
#include "tests/drawing/TextOverlaps.h"

#include "../input/InputTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>

#include <unistd.h>

namespace kp::foundation {
namespace {

using namespace kp::input::test;
namespace fs = std::filesystem;

class PileLayoutWindow : public kp::input::test::InputTest {
protected:
    // A pile type of square section `b` (project unit).
    static TCoc coc(const std::string& ten, double b) {
        TCoc c;
        c.Ten = ten;
        c.TenCu = ten;
        c.Bcoc = c.Hcoc = b;
        return c;
    }
    // A window shown for the cap dialog's choices.
    std::unique_ptr<TFormBoTriCoc> open(const LuaChonBoTriCoc& c, const std::vector<TCoc>& piles,
                                        const std::string& unit, const botricoc::TBoTriCoc* loaded = nullptr) {
        auto w = std::make_unique<TFormBoTriCoc>(nho.DLFormBoTriCoc);
        if (loaded) w->BoTriCoc = *loaded;
        w->batDau(c, piles, unit, 250 / botricoc::heSoP(unit)); // texts of 250 mm
        w->show();
        QApplication::processEvents();
        return w;
    }
    static cad::Document& doc(TFormBoTriCoc& w) { return w.VDPro1()->document(); }
    // Entities of `kind` on `layer`.
    static int count(TFormBoTriCoc& w, const char* layer, cad::EntityKind kind) {
        const cad::Document& d = doc(w);
        int n = 0;
        for (int i = 0; i < d.count(); ++i)
            if (d.item(i).layer == layer && d.item(i).kind() == kind) ++n;
        return n;
    }
    static std::vector<const cad::DimensionData*> dims(TFormBoTriCoc& w) {
        std::vector<const cad::DimensionData*> out;
        const cad::Document& d = doc(w);
        for (int i = 0; i < d.count(); ++i)
            if (d.item(i).layer == "Dim")
                if (const auto* m = d.item(i).as<cad::DimensionData>()) out.push_back(m);
        return out;
    }
    // The pile rectangles as (label, centre).
    static std::vector<std::pair<std::string, std::pair<double, double>>> piles(TFormBoTriCoc& w) {
        std::vector<std::pair<std::string, std::pair<double, double>>> out;
        const cad::Document& d = doc(w);
        for (int i = 0; i < d.count(); ++i) {
            const cad::Entity& e = d.item(i);
            if (const auto* r = e.as<cad::RectData>(); r && e.layer == "Coc")
                out.push_back({e.label, {r->corner.x + r->width / 2, r->corner.y + r->height / 2}});
        }
        return out;
    }
    static QPoint screen(TFormBoTriCoc& w, double x, double y) {
        const cad::Point3 p = w.VDPro1()->viewport().toScreen({x, y, 0});
        return QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }
    // A mouse event on the view; `held` the buttons down during a move.
    static void mouse(TFormBoTriCoc& w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton,
                      Qt::MouseButtons held = Qt::NoButton) {
        QWidget* v = w.VDPro1();
        if (type == QEvent::MouseButtonPress) held = button;
        QMouseEvent e(type, QPointF(at), v->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    }
    static void leftClick(TFormBoTriCoc& w, QPoint at) {
        mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    }
    static void set(QWidget* d, const char* name, const QString& t) { child<QLineEdit>(d, name)->setText(t); }
    static QComboBox* combo(QWidget* d, const char* name) { return child<QComboBox>(d, name); }
    static void layOut(TFormBoTriCoc& w, const QString& n) {
        combo(&w, "CbSoCoc")->setEditText(n);
        click(&w, "BtnTuDongBoTri");
    }
    void grab(QWidget* w, const char* name) {
        if (const char* out = std::getenv("KP_GRAB_DIR")) w->grab().save(QString(out) + "/" + name);
    }
    // The DXF file read back by tests/platform/cad/dxf/read_dxf.py (ezdxf), one value per key.
    static std::map<std::string, std::string> readBack(const std::string& path) {
        const std::string cmd = "/usr/bin/python3 '" + std::string(KP_SOURCE_DIR) +
                                "/tests/platform/cad/dxf/read_dxf.py' '" + path + "' 2>&1";
        std::map<std::string, std::string> values;
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe) return values;
        std::string all;
        std::array<char, 4096> buf{};
        while (fgets(buf.data(), buf.size(), pipe)) all += buf.data();
        values["#status"] = std::to_string(pclose(pipe));
        std::istringstream lines(all);
        std::string line;
        while (std::getline(lines, line))
            if (const auto tab = line.find('\t'); tab != std::string::npos) values[line.substr(0, tab)] = line.substr(tab + 1);
        values["#output"] = all;
        return values;
    }
};

TEST_F(PileLayoutWindow, NewCapShowsAnEmptyViewAndTheRememberedSettings) {
    // An earlier use left a layout in the window; a new cap does not show or keep it.
    botricoc::TBoTriCoc earlier;
    earlier.LuoiCoc = {{}, {-0.45, 0}, {0.45, 0}};
    earlier.LoaiCoc = "C30";
    LuaChonBoTriCoc c;
    auto w = open(c, {coc("C30", 0.3), coc("C40", 0.4)}, "M", &earlier);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Bố trí cọc trên đài"));
    EXPECT_EQ(doc(*w).count(), 0);
    EXPECT_EQ(w->SLBoTriCoc().LuoiCoc.size(), 1u);
    EXPECT_EQ(combo(w.get(), "CBLoaiCoc")->currentText(), "C30");
    EXPECT_EQ(combo(w.get(), "CBLoaiCoc")->count(), 2);
    EXPECT_EQ(combo(w.get(), "CbSoCoc")->currentText(), "5");
    EXPECT_EQ(combo(w.get(), "CbSoCoc")->count(), 25);
    EXPECT_EQ(child<QLineEdit>(w.get(), "TxtKCCoc")->text(), "3");
    EXPECT_EQ(child<QLineEdit>(w.get(), "TxtKCMepDai")->text(), "1");
    auto* chk = child<QCheckBox>(w.get(), "ChkVeDim");
    EXPECT_EQ(chk->text(), QStringLiteral("Hiển thị kích thước đài "));
    EXPECT_TRUE(chk->isChecked());
    // The commands under their texts, on the toolbar and in the view's pop-up menu.
    QStringList menu;
    for (QAction* a : w->popupMenu()->actions())
        if (a->isVisible()) menu << a->text();
    EXPECT_EQ(menu, (QStringList{"Xem theo cửa sổ", "Xem toàn màn hình", "Phóng to", "Thu nhỏ", "Dịch chuyển", "Thêm cọc",
                                 "Xóa cọc", "Xóa toàn bộ cọc", "Chỉnh sửa hệ lưới"}));
    EXPECT_EQ(w->findChild<QAction*>("miTaoHeLuoiMoi")->text(), QStringLiteral("Tạo hệ lưới mới"));
    EXPECT_EQ(w->findChild<QAction*>("tbDichChuyenBanVe")->text(), QStringLiteral("Dịch chuyển bản vẽ"));
    // A remembered pile type past the list falls back to the first.
    nho.DLFormBoTriCoc.CBLoaiCoc = 5;
    auto again = open(c, {coc("C30", 0.3)}, "M");
    EXPECT_EQ(combo(again.get(), "CBLoaiCoc")->currentIndex(), 0);
}

TEST_F(PileLayoutWindow, AutomaticLayoutDrawsCapGridPilesAndDimensions) {
    LuaChonBoTriCoc c;
    auto w = open(c, {coc("C30", 30)}, "CM"); // 300 mm piles
    layOut(*w, "5");
    const auto p = piles(*w);
    const std::vector<std::pair<std::string, std::pair<double, double>>> expected = {
        {"1", {-640, 640}}, {"2", {640, 640}}, {"3", {0, 0}}, {"4", {-640, -640}}, {"5", {640, -640}}};
    EXPECT_EQ(p, expected);
    EXPECT_EQ(count(*w, "Coc", cad::EntityKind::Rect), 5);
    EXPECT_EQ(count(*w, "DuongTruc", cad::EntityKind::Line), 6);
    EXPECT_EQ(count(*w, "DuongBao", cad::EntityKind::Point), 9);
    EXPECT_EQ(count(*w, "DuongBao", cad::EntityKind::Rect), 1);
    EXPECT_DOUBLE_EQ(w->SLBoTriCoc().DaiX, 1880);
    EXPECT_EQ(w->LuoiCocX(), (std::vector<double>{-640, 0, 640}));
    // Cap 1880 × 1880: the two overall sizes at 2d, the chains at d (edge 300, 640, 640, edge 300 each way)
    // and the pile size on pile 2 (L = 6: 6 div 2 − 1).
    const auto dm = dims(*w);
    ASSERT_EQ(dm.size(), 12u);
    EXPECT_DOUBLE_EQ(dm[0]->p1.x, -940);
    EXPECT_DOUBLE_EQ(dm[0]->p2.x, 940);
    EXPECT_DOUBLE_EQ(dm[0]->location.y, -940 - 400);
    EXPECT_DOUBLE_EQ(dm[1]->location.x, 940 + 400);
    std::vector<double> bottom;
    for (int i = 2; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(dm[static_cast<std::size_t>(i)]->location.y, -940 - 200);
        bottom.push_back(dm[static_cast<std::size_t>(i)]->p2.x - dm[static_cast<std::size_t>(i)]->p1.x);
    }
    EXPECT_EQ(bottom, (std::vector<double>{300, 640, 640, 300}));
    // The pile's size above and left of it, away from the chains below and right of the cap.
    EXPECT_DOUBLE_EQ(dm[10]->p1.x, 640 - 150);
    EXPECT_DOUBLE_EQ(dm[10]->p2.x, 640 + 150);
    EXPECT_DOUBLE_EQ(dm[10]->location.y, 640 + 150 + 200);
    EXPECT_DOUBLE_EQ(dm[11]->p2.y, 640 + 150);
    EXPECT_DOUBLE_EQ(dm[11]->location.x, 640 - 150 - 200);
    EXPECT_EQ(doc(*w).currentDimStyle(), "Dim");
    ASSERT_NE(doc(*w).findBlock("GachCheo"), nullptr);
    EXPECT_EQ(doc(*w).findTextStyle("DTHoa")->font, "Arial");
    EXPECT_EQ(doc(*w).findLayer("Dim")->color, 43);
    EXPECT_EQ(doc(*w).findLayer("Coc")->color, 2);
    // Every value stands a quarter of its height apart from the others: the pile's size and the chains' edge
    // distances of the same length included.
    const cad::Document apart = testing::withDimensionTextsApart(doc(*w));
    EXPECT_EQ(testing::textsNearTexts(apart, 0.25), std::vector<std::string>{});
    grab(w.get(), "TFormBoTriCoc.png");

    // Written as DXF and read back.
    const std::string path = (fs::temp_directory_path() / ("kp_pile_layout_" + std::to_string(::getpid()) + ".dxf")).string();
    ASSERT_TRUE(cad::saveDxf(doc(*w), path).ok);
    const auto v = readBack(path);
    fs::remove(path);
    ASSERT_EQ(v.at("#status"), "0") << v.at("#output");
    EXPECT_EQ(v.at("audit.errors"), "0") << v.at("#output");
    EXPECT_EQ(v.at("count.DuongTruc.LINE"), "6");
    EXPECT_EQ(v.at("count.DuongBao.POINT"), "9");
    EXPECT_EQ(v.at("count.Dim.DIMENSION"), "12");
    int rects = 0;
    for (const auto& [key, value] : v)
        if (key.rfind("count.Coc.", 0) == 0) rects += std::stoi(value);
    EXPECT_EQ(rects, 5);
    for (const char* n : {"1", "2", "3", "4", "5"}) EXPECT_EQ(v.at(std::string(n) + ".layer"), "Coc") << n;
    EXPECT_FALSE(std::regex_search(v.at("#output"), std::regex(R"(\b(nan|inf)\b)", std::regex::icase)))
        << v.at("#output");

    // With the dimensions off the next layout has none.
    child<QCheckBox>(w.get(), "ChkVeDim")->setChecked(false);
    layOut(*w, "5");
    EXPECT_EQ(dims(*w).size(), 0u);
    EXPECT_EQ(count(*w, "Coc", cad::EntityKind::Rect), 5);
}

// Over pile sizes and counts, every value of the layout stands a quarter of its height clear of the others.
TEST_F(PileLayoutWindow, EveryLayoutsValuesStandApart) {
    for (const double b : {20.0, 25.0, 30.0, 35.0, 40.0, 50.0}) {
        LuaChonBoTriCoc c;
        auto w = open(c, {coc("C", b)}, "CM");
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE(std::to_string(b) + " cm, " + std::to_string(n) + " piles");
            layOut(*w, QString::number(n));
            const cad::Document apart = testing::withDimensionTextsApart(doc(*w));
            EXPECT_EQ(testing::textsNearTexts(apart, 0.25), std::vector<std::string>{});
        }
    }
}

TEST_F(PileLayoutWindow, RefusedLayoutsLeaveTheWorkingLayout) {
    LuaChonBoTriCoc c;
    auto w = open(c, {coc("C30", 0.3)}, "M");
    layOut(*w, "4");
    const botricoc::TBoTriCoc before = w->SLBoTriCoc();
    const std::vector<double> gx = w->LuoiCocX();
    const int entities = doc(*w).count();
    struct Case {
        const char* n;
        const char* k;
        const char* m;
        const char* message;
    };
    const Case cases[] = {{"30", "3", "1", "Số cọc phải là số nguyên từ 1 đến 25"},
                          {"0", "3", "1", "Số cọc phải là số nguyên từ 1 đến 25"},
                          {"-4", "3", "1", "Số cọc phải là số nguyên từ 1 đến 25"},
                          {"4", "0.5", "1",
                           "Hệ số khoảng cách phải là số nguyên lớn hơn hoặc bằng 1"
                           "\rÔ nhập: Khoảng cách giữa các cọc (d)"},
                          {"4", "-3", "1",
                           "Hệ số khoảng cách phải là số nguyên lớn hơn hoặc bằng 1"
                           "\rÔ nhập: Khoảng cách giữa các cọc (d)"},
                          {"4", "3", "0",
                           "Hệ số khoảng cách phải là số nguyên lớn hơn hoặc bằng 1"
                           "\rÔ nhập: Khoảng cách từ tâm cọc đến mép đài (d)"}};
    for (const Case& t : cases) {
        m_rec.clear();
        set(w.get(), "TxtKCCoc", t.k);
        set(w.get(), "TxtKCMepDai", t.m);
        layOut(*w, t.n);
        EXPECT_EQ(m_rec.count(t.message), 1) << t.n << " " << t.k << " " << t.m;
        EXPECT_EQ(w->SLBoTriCoc(), before) << t.n;
        EXPECT_EQ(w->LuoiCocX(), gx);
        EXPECT_EQ(doc(*w).count(), entities);
    }
    // No pile type to match (a project without pile types).
    auto none = open(c, {}, "M");
    m_rec.clear();
    layOut(*none, "4");
    EXPECT_EQ(m_rec.count("Không tìm thấy loại cọc "), 1);
    EXPECT_EQ(none->SLBoTriCoc().LuoiCoc.size(), 1u);
    EXPECT_EQ(doc(*none).count(), 0);
}

TEST_F(PileLayoutWindow, OneGridLineAndAGivenCapSmallerThanTheGrid) {
    // An edited cap of two piles on one x line, its given cap (0.6 × 0.6 m) narrower than the piles' span.
    botricoc::TBoTriCoc b;
    b.LuoiCoc = {{}, {0, 0.45}, {0, -0.45}};
    b.LoaiCoc = "C30";
    b.bc = b.hc = 0.3;
    LuaChonBoTriCoc c;
    c.them = false;
    c.tuDongKichThuoc = false;
    c.daiX = 0.6;
    c.daiY = 0.6;
    auto w = open(c, {coc("C30", 0.3)}, "M", &b);
    EXPECT_EQ(combo(w.get(), "CbSoCoc")->currentText(), "2");
    EXPECT_EQ(w->LuoiCocY(), (std::vector<double>{-450, 450}));
    // The vertical grid line reaches both y lines; the horizontal ones span the cap.
    bool vertical = false;
    const cad::Document& d = doc(*w);
    for (int i = 0; i < d.count(); ++i) {
        const auto* l = d.item(i).as<cad::LineData>();
        if (!l || d.item(i).layer != "DuongTruc") continue;
        if (l->start.x == 0 && l->end.x == 0) {
            vertical = true;
            EXPECT_DOUBLE_EQ(std::min(l->start.y, l->end.y), -450);
            EXPECT_DOUBLE_EQ(std::max(l->start.y, l->end.y), 450);
        } else {
            EXPECT_DOUBLE_EQ(std::min(l->start.x, l->end.x), -300);
            EXPECT_DOUBLE_EQ(std::max(l->start.x, l->end.x), 300);
        }
    }
    EXPECT_TRUE(vertical);
    // The bottom chain with one x line: left edge to the line and the line to the right edge.
    std::vector<std::pair<double, double>> bottom;
    for (const cad::DimensionData* m : dims(*w))
        if (m->location.y == -300 - 200) bottom.push_back({m->p1.x, m->p2.x});
    EXPECT_EQ(bottom, (std::vector<std::pair<double, double>>{{-300, 0}, {0, 300}}));
}

TEST_F(PileLayoutWindow, AddingPilesWithTheMouse) {
    LuaChonBoTriCoc c;
    auto w = open(c, {coc("C30", 300)}, "MM");
    layOut(*w, "5");
    w->findChild<QAction*>("tbThemCoc")->trigger();
    EXPECT_TRUE(w->dangLayDiem());
    // A move near the free intersection (640, 0) puts the marker there.
    mouse(*w, QEvent::MouseMove, screen(*w, 640, 0) + QPoint(3, -2));
    ASSERT_TRUE(w->dauBatDiem());
    EXPECT_DOUBLE_EQ(w->dauBatDiem()->x, 640);
    EXPECT_DOUBLE_EQ(w->dauBatDiem()->y, 0);
    EXPECT_EQ(w->dauBatDiem()->ix, 2);
    EXPECT_EQ(w->dauBatDiem()->iy, 1);
    leftClick(*w, screen(*w, 640, 0));
    auto p = piles(*w);
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p.back(), (std::pair<std::string, std::pair<double, double>>{"6", {640, 0}}));
    leftClick(*w, screen(*w, 640, 0));
    EXPECT_EQ(piles(*w).size(), 6u);
    // A click away from the marker adds nothing.
    leftClick(*w, screen(*w, 320, 320));
    EXPECT_EQ(piles(*w).size(), 6u);
    // Escape ends the mode and removes the marker.
    QTest::keyClick(w->VDPro1(), Qt::Key_Escape);
    EXPECT_FALSE(w->dangLayDiem());
    EXPECT_FALSE(w->dauBatDiem());
    EXPECT_FALSE(w->VDPro1()->isCommandRunning());
    EXPECT_TRUE(w->isVisible());
    // After "Xóa toàn bộ cọc" the first pile added is pile 1, and the dimensions are gone.
    w->findChild<QAction*>("miXoaToanBoCoc")->trigger();
    EXPECT_EQ(piles(*w).size(), 0u);
    EXPECT_EQ(dims(*w).size(), 0u);
    EXPECT_EQ(w->SLBoTriCoc().LuoiCoc.size(), 1u);
    w->miThemCocClick();
    mouse(*w, QEvent::MouseMove, screen(*w, -640, 640));
    leftClick(*w, screen(*w, -640, 640));
    p = piles(*w);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0], (std::pair<std::string, std::pair<double, double>>{"1", {-640, 640}}));
    // The right button ends the mode too.
    mouse(*w, QEvent::MouseButtonPress, screen(*w, 0, 0), Qt::RightButton);
    EXPECT_FALSE(w->dangLayDiem());
}

TEST_F(PileLayoutWindow, DeletingTheSelectedPilesRenumbersTheRest) {
    botricoc::TBoTriCoc b;
    b.LuoiCoc = {{}, {0, 0}, {1000, 0}, {3000, 0}, {2000, 0}, {4000, 0}};
    b.LoaiCoc = "C30";
    b.bc = b.hc = 300;
    LuaChonBoTriCoc c;
    c.them = false;
    c.daiX = 5000;
    c.daiY = 1000;
    auto w = open(c, {coc("C30", 300)}, "MM", &b);
    ASSERT_EQ(piles(*w).size(), 5u);
    w->miXoaCocClick();
    // A window drawn left to right over piles 2 (x 1000) and 4 (x 2000).
    const QPoint a = screen(*w, 600, -400), z = screen(*w, 2400, 400);
    mouse(*w, QEvent::MouseButtonPress, a, Qt::LeftButton);
    mouse(*w, QEvent::MouseMove, z, Qt::NoButton, Qt::LeftButton);
    mouse(*w, QEvent::MouseButtonRelease, z, Qt::LeftButton);
    const auto p = piles(*w);
    const std::vector<std::pair<std::string, std::pair<double, double>>> expected = {
        {"1", {0, 0}}, {"2", {3000, 0}}, {"3", {4000, 0}}};
    EXPECT_EQ(p, expected);
    EXPECT_EQ(w->SLBoTriCoc().LuoiCoc.size(), 4u);
}

TEST_F(PileLayoutWindow, GridEditorRedrawsTheGridSortedAndCancelChangesNothing) {
    LuaChonBoTriCoc c;
    auto w = open(c, {coc("C30", 300)}, "MM");
    layOut(*w, "4");
    const int entities = doc(*w).count();
    onModal("TFormSuaLuoiCoc", [](QDialog* d) { d->reject(); });
    w->miChinhSuaHeLuoiClick();
    EXPECT_EQ(w->LuoiCocX(), (std::vector<double>{-450, 450}));
    EXPECT_EQ(doc(*w).count(), entities);
    onModal("TFormSuaLuoiCoc", [](QDialog* d) {
        auto* gx = child<QTableWidget>(d, "GridX");
        gx->setCurrentCell(0, 1);
        TFormSuaLuoiCoc::themHangTren(gx);
        const char* values[] = {"900", "0", "-900"}; // entered descending
        for (int r = 0; r < 3; ++r) gx->setItem(r, 1, new QTableWidgetItem(values[r]));
        click(d, "BtnOK");
    });
    w->miChinhSuaHeLuoiClick();
    EXPECT_EQ(w->LuoiCocX(), (std::vector<double>{-900, 0, 900}));
    EXPECT_EQ(count(*w, "DuongTruc", cad::EntityKind::Line), 5);
    EXPECT_EQ(count(*w, "DuongBao", cad::EntityKind::Point), 6);
    // The piles stay where they were; the bottom chain runs ascending from the left edge.
    EXPECT_EQ(piles(*w).size(), 4u);
    std::vector<double> starts;
    for (const cad::DimensionData* m : dims(*w))
        if (m->location.y == -750 - 200) starts.push_back(m->p1.x);
    EXPECT_EQ(starts, (std::vector<double>{-900, 0}));
}

TEST_F(PileLayoutWindow, OkHandsTheLayoutBackInTheProjectUnitAndCancelKeepsIt) {
    TFormBoTriCoc w(nho.DLFormBoTriCoc);
    LuaChonBoTriCoc c;
    c.daiX = c.daiY = 1.8;
    const std::vector<TCoc> types = {coc("C25", 0.25), coc("C30", 0.3)};
    onModal("TFormBoTriCoc", [](QDialog* d) {
        combo(d, "CBLoaiCoc")->setCurrentIndex(1);
        combo(d, "CbSoCoc")->setEditText("4");
        click(d, "BtnTuDongBoTri");
        click(d, "Bt_DongY");
    });
    std::optional<botricoc::TBoTriCoc> b = w.moBoTri(nullptr, c, types, "M", 0.25);
    ASSERT_TRUE(b);
    EXPECT_TRUE(w.DaBoTriCoc());
    ASSERT_EQ(b->LuoiCoc.size(), 5u);
    EXPECT_NEAR(b->LuoiCoc[1].X, -0.45, 1e-12);
    EXPECT_NEAR(b->LuoiCoc[1].Y, 0.45, 1e-12);
    EXPECT_NEAR(b->DaiX, 1.5, 1e-12);
    EXPECT_NEAR(b->bc, 0.3, 1e-12);
    EXPECT_EQ(b->LoaiCoc, "C30");
    EXPECT_EQ(nho.DLFormBoTriCoc.CbSoCoc, 4);
    EXPECT_EQ(nho.DLFormBoTriCoc.CBLoaiCoc, 1);
    // Shown again for the same cap (laid out): the layout is back in millimetres.
    c.daBoTriCoc = true;
    c.daiX = c.daiY = 1.5;
    onModal("TFormBoTriCoc", [](QDialog* d) {
        auto* w = static_cast<TFormBoTriCoc*>(d);
        EXPECT_EQ(w->SLBoTriCoc().LuoiCoc.size(), 5u);
        EXPECT_DOUBLE_EQ(w->SLBoTriCoc().LuoiCoc[2].X, 450);
        EXPECT_EQ(combo(d, "CBLoaiCoc")->currentText(), "C30");
        click(d, "Bt_Huybo");
    });
    EXPECT_FALSE(w.moBoTri(nullptr, c, types, "M", 0.25));
    EXPECT_FALSE(w.DaBoTriCoc());
    EXPECT_EQ(w.BoTriCoc, *b); // Cancel keeps the earlier layout
    // OK without a pile asks; No stays in the window, Yes empties the layout.
    m_rec.scriptAnswer(ui::Answer::No);
    m_rec.scriptAnswer(ui::Answer::Yes);
    onModal("TFormBoTriCoc", [](QDialog* d) {
        static_cast<TFormBoTriCoc*>(d)->miXoaToanBoCocClick();
        click(d, "Bt_DongY");
        EXPECT_TRUE(d->isVisible());
        click(d, "Bt_DongY");
    });
    b = w.moBoTri(nullptr, c, types, "M", 0.25);
    EXPECT_EQ(m_rec.count("Chưa có số liệu bố trí cọc\r\nBạn có muốn tiếp tục không?"), 2);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->LuoiCoc.size(), 1u);
    EXPECT_EQ(w.BoTriCoc.LuoiCoc.size(), 1u);
}

TEST_F(PileLayoutWindow, CapCancelledLayoutNeedsANewOne) {
    TFormBoTriCoc w(nho.DLFormBoTriCoc);
    TFormThemDNMongCoc d(std::nullopt, {}, {"TD1"}, "M", nho.DLFormThemDNMongCoc,
                         w.opener({coc("C30", 0.3)}, "M", 0.25));
    onModal("TFormBoTriCoc", [](QDialog* f) {
        combo(f, "CbSoCoc")->setEditText("4");
        click(f, "BtnTuDongBoTri");
        click(f, "Bt_DongY");
    });
    click(&d, "BtnBoTriCoc");
    EXPECT_TRUE(d.DaBoTriCoc());
    EXPECT_EQ(child<QLineEdit>(&d, "TxtXDai")->text(), "1.5");
    onModal("TFormBoTriCoc", [](QDialog* f) { click(f, "Bt_Huybo"); });
    click(&d, "BtnBoTriCoc");
    EXPECT_FALSE(d.DaBoTriCoc());
    EXPECT_EQ(w.BoTriCoc.LuoiCoc.size(), 5u);
}

// A pile type, a cap reinforcement type and a cap of 4 piles added through the lists of the sample project,
// saved into its working database and read back.
TEST_F(PileLayoutWindow, PileCapSavedThroughTheListsOfTheSampleProject) {
    const fs::path tzk = fs::path(KP_BINARY_DIR) / "data" / "examples" / "NhaMau.tzk";
    const fs::path dir = path("mau");
    fs::create_directories(dir);
    std::string tep;
    ASSERT_TRUE(norvikcsdl::MoVaChuyenSangFileTemp(tzk.string(), dir.string(), tep));
    const std::string db = (dir / tep).string();
    ReaderSettings s;
    s.TepHeThong = heThong;
    ProjectTables p;
    ASSERT_TRUE(DocCongTrinh(p, db, false, s));
    const std::string unit = p.CongTrinh.DVMoiDai; // metres ("m")
    ASSERT_EQ(botricoc::heSoP(unit), 1000);
    FoundationLists& f = p.foundations;
    TFormBoTriCoc window(nho.DLFormBoTriCoc);
    {
        DanhSachMong ds(LoaiDanhSach::Coc, CheDoDanhSach::DinhNghia, f, p.model, nho.DLFormDNMongDon);
        TFormDNDanhSachMong list(ds, hopThoaiMuc(LoaiDanhSach::Coc, unit, nho));
        onModal("TFormThemDNCoc", [](QDialog* d) {
            set(d, "TxtTenCoc", "C30");
            set(d, "TxtB", "0.3");
            click(d, "BtnThemDoan");
            click(d, "Bt_DongY");
        });
        list.CmdThemClick();
        click(&list, "Bt_DongY");
    }
    {
        DanhSachMong ds(LoaiDanhSach::KieuThepDai, CheDoDanhSach::DinhNghia, f, p.model, nho.DLFormDNMongDon);
        TFormDNDanhSachMong list(ds, hopThoaiMuc(LoaiDanhSach::KieuThepDai, unit, nho));
        onModal("TFormThemKieuThepDaiCoc", [](QDialog* d) {
            set(d, "TxtTenKieuThep", "TDC1");
            click(d, "Bt_DongY");
        });
        list.CmdThemClick();
        click(&list, "Bt_DongY");
    }
    const std::size_t caps = f.DsMongDon_Coc.size();
    {
        DanhSachMong ds(LoaiDanhSach::MongCoc, CheDoDanhSach::DinhNghia, f, p.model, nho.DLFormDNMongDon);
        TFormDNDanhSachMong list(ds, hopThoaiMuc(LoaiDanhSach::MongCoc, unit, nho, &window, p.CongTrinh.CaoChu));
        onModal("TFormThemDNMongCoc", [](QDialog* d) {
            set(d, "TxtTenMong", "MC4");
            combo(d, "CbKieuThepDai")->setCurrentText("TDC1");
            onModal("TFormBoTriCoc", [](QDialog* w) {
                combo(w, "CBLoaiCoc")->setCurrentText("C30");
                combo(w, "CbSoCoc")->setEditText("4");
                set(w, "TxtKCCoc", "3");
                click(w, "BtnTuDongBoTri");
                click(w, "Bt_DongY");
            });
            click(d, "BtnBoTriCoc");
            click(d, "Bt_DongY");
        });
        list.CmdThemClick();
        EXPECT_EQ(m_rec.messages().size(), 0u) << m_rec.messages().front().text;
        // Editing the cap shows its piles in the window (mm).
        auto* lines = child<QListWidget>(&list, "LstMongCoc");
        lines->setCurrentRow(lines->count() - 1);
        ASSERT_EQ(lines->currentItem()->text(), "MC4");
        onModal("TFormThemDNMongCoc", [](QDialog* d) {
            onModal("TFormBoTriCoc", [](QDialog* w) {
                EXPECT_EQ(static_cast<TFormBoTriCoc*>(w)->SLBoTriCoc().LuoiCoc.size(), 5u);
                EXPECT_EQ(combo(w, "CbSoCoc")->currentText(), "4");
                click(w, "Bt_Huybo");
            });
            click(d, "BtnBoTriCoc");
            click(d, "Bt_DongY");
        });
        list.CmdSuaClick();
        click(&list, "Bt_DongY");
    }
    ASSERT_EQ(f.DsMongDon_Coc.size(), caps + 1);
    ASSERT_TRUE(GhiCongTrinh(p, db, WriterSettings{}));
    EXPECT_EQ(sqlite(db, "SELECT XCoc, YCoc FROM BangBoTriCoc WHERE TenMong = 'MC4' ORDER BY rowid"),
              "-0.45|0.45\n0.45|0.45\n-0.45|-0.45\n0.45|-0.45\n");
    EXPECT_EQ(sqlite(db, "SELECT LoaiCoc, KieuThepDai, XMong, YMong FROM BangMongDon_Coc WHERE Ten = 'MC4'"),
              "C30|TDC1|1.5|1.5\n");
    ProjectTables back;
    ASSERT_TRUE(DocCongTrinh(back, db, false, s));
    // Read back equal (the old name is the lists' own bookkeeping, not stored).
    ASSERT_EQ(back.foundations.DsMongDon_Coc.size(), f.DsMongDon_Coc.size());
    for (std::size_t i = 0; i < f.DsMongDon_Coc.size(); ++i) {
        TMongDon_Coc m = back.foundations.DsMongDon_Coc[i];
        m.TenCu = f.DsMongDon_Coc[i].TenCu;
        EXPECT_TRUE(m == f.DsMongDon_Coc[i]) << f.DsMongDon_Coc[i].Ten;
    }
    EXPECT_EQ(back.foundations.DsCoc.back().Ten, "C30");
}

} // namespace
} // namespace kp::foundation
