// The model view windows: keys, context menus, the blink highlight and the progress handler.

#include "PlaneFixture.h"

#include "app/view/ModelViews.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/view/CadView.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace kp::test {
namespace {

// Shows the 2D and 3D windows with a model in the tables but no open project. A test that needs a
// project calls open(), so the behaviour before and after can both be checked. What the windows
// ask of the main window is recorded by the host in order, and most checks compare that list.
class ViewWindows : public PlaneFixture {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "view_windows_test";
        static char* argv[] = {name, nullptr};
        // A second QApplication in one process is not allowed, so one that exists is reused. The
        // static argc and argv have to outlive it.
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    void SetUp() override {
        PlaneFixture::SetUp();
        buildPlaneFrame();
        views = std::make_unique<ModelViews>(project, host);
        views->form2D().show();
        views->form3D().show();
        // Showing a window can itself send commands to the host. The list is emptied so that a
        // test sees only what it causes.
        host.commands.clear();
    }
    // A project drawn in both views (XY plane of storey 1).
    TDoHoa& open() {
        // The order matters: initGraphics has to run before the view object is dereferenced, and
        // the unit factor and the plane must be set before buildViews draws with them.
        views->initGraphics();
        TDoHoa& d = *views->DoHoa();
        d.HS.HSmm = 1000;
        d.Cp = CurrentPlane{"XY", 0, 0, 1};
        views->buildViews();
        host.commands.clear();
        return d;
    }
    // Finds an action by object name, not by caption. The result is null when the menu has no such
    // item.
    QAction* item(CadWindow& w, const char* name) { return w.menu()->findChild<QAction*>(QString::fromUtf8(name)); }

    std::unique_ptr<ModelViews> views;
};

TEST_F(ViewWindows, MenusCarryTheirItemsAndTheBlinkTimerIsOffAt400Ms) {
    const std::vector<std::pair<const char*, const char*>> items2D = {
        {"tbXacLapTSHienThi", "Xác lập thông số hiển thị"}, {"tbSaoChepThanh", "Sao chép thanh"},
        {"tbDCNut", "Dịch chuyển nút"}, {"tbSuaLuoiNhip", "Sửa lưới nhịp"}, {"tbSuaLuoiTang", "Sửa lưới tầng"},
        {"tbThepDam", "Bố trí thép dầm"}, {"tbThepCot", "Bố trí thép cột"}, {"tbSDKC", "Sơ đồ kết cấu"},
        {"tbMBKC", "Mặt bằng kết cấu"}, {"tbBVDam", "Bản vẽ dầm"}, {"tbBVCot", "Bản vẽ cột"},
        {"tbBVMong", "Bản vẽ móng"}, {"tbXZ", "Mặt phẳng XZ"}, {"tbYZ", "Mặt phẳng YZ"}, {"tbXY", "Mặt phẳng XY"},
        {"ZoomWindow", "Xem theo cửa sổ"}, {"ZoomOut", "Phóng to"}, {"ZoomIn", "Thu nhỏ"},
        {"Extend", "Xem toàn bộ"}, {"Pan1", "Dịch chuyển sơ đồ"}};
    EXPECT_EQ(views->form2D().menu()->objectName(), "Popup_tool2D");
    for (const auto& [name, caption] : items2D) {
        QAction* a = item(views->form2D(), name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->text().toStdString(), caption);
    }
    // The third text is the status tip. It repeats the caption except for popExtend, which has its
    // own, and Pan1, which has none.
    const std::vector<std::tuple<const char*, const char*, const char*>> items3D = {
        {"popSW", "View SW", "View SW"}, {"popNE", "View NE", "View NE"}, {"popOrbit", "Xoay sơ đồ", "Xoay sơ đồ"},
        {"popZoomWindown", "Xem theo cửa sổ", "Xem theo cửa sổ"}, {"popPhongto", "Phóng to", "Phóng to"},
        {"popThunho", "Thu nhỏ", "Thu nhỏ"}, {"popExtend", "Xem toàn bộ", "Toàn màn hình"},
        {"Pan1", "Dich chuyển sơ đồ", ""}, {"popTaisinh", "Tái sinh màn hình", "Tái sinh màn hình"}};
    EXPECT_EQ(views->form3D().menu()->objectName(), "Popup_Tool");
    for (const auto& [name, caption, hint] : items3D) {
        QAction* a = item(views->form3D(), name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->text().toStdString(), caption);
        EXPECT_EQ(a->statusTip().toStdString(), hint) << name;
    }
    // The two forms are different classes, so the casts to their common base give the list one
    // element type.
    for (ModelViewWindow* w : {static_cast<ModelViewWindow*>(&views->form2D()),
                               static_cast<ModelViewWindow*>(&views->form3D())}) {
        ASSERT_NE(w->Timer1, nullptr);
        EXPECT_EQ(w->Timer1->interval(), 400);
        // The timer exists from the start but does not run until something blinks; the blink test
        // calls its handler directly.
        EXPECT_FALSE(w->Timer1->isActive());
        EXPECT_TRUE(w->AutoPopup);
    }
}

TEST_F(ViewWindows, ResizingAsksTheMainWindowToRearrangeWithItsOwnFlag) {
    // The drawing window is not shown by SetUp, and Qt holds back the resize event of a hidden
    // widget until it is shown. Showing it may record commands too, so the list is cleared
    // afterwards.
    views->formBanVe().show();
    host.commands.clear();
    views->form2D().resize(500, 300);
    views->form3D().resize(400, 300);
    views->formBanVe().resize(300, 200);
    // The position of the 1 names the window that changed: second for 2D, third for 3D, fourth for
    // the drawing window. Each resize sends exactly one request.
    EXPECT_EQ(host.commands, (std::vector<std::string>{"SapLaiCuaSo(0,1,0,0)", "SapLaiCuaSo(0,0,1,0)",
                                                       "SapLaiCuaSo(0,0,0,1)"}));
}

TEST_F(ViewWindows, MaximisingAWindowAndRestoringItFitTheDrawing) {
    open();
    QMdiArea area;
    area.resize(1200, 800);
    // The area wraps the form in a subwindow and becomes its ancestor, which the last lines of the
    // test undo.
    QMdiSubWindow* sub = area.addSubWindow(&views->form2D());
    area.show();
    sub->showNormal();
    sub->resize(400, 300);
    QApplication::processEvents();
    CadWindow& w = views->form2D();
    cad::Document& doc = w.view().document();
    const cad::Extents all = doc.extents();
    ASSERT_FALSE(all.isEmpty());
    // True when the visible window holds the whole drawing, with 1e-6 for rounding, and is not far
    // larger than it. Without the upper bounds a view zoomed far out would pass as fitted. They
    // are loose because a fit is tight in one direction only and leaves slack in the other.
    auto fits = [&] {
        const cad::Extents v = w.view().visibleWindow();
        return v.min.x <= all.min.x + 1e-6 && v.max.x >= all.max.x - 1e-6 && v.min.y <= all.min.y + 1e-6 &&
               v.max.y >= all.max.y - 1e-6 && (v.max.x - v.min.x) < 2 * (all.max.x - all.min.x) + 1 &&
               (v.max.y - v.min.y) < 3 * (all.max.y - all.min.y) + 1;
    };
    // Maximising comes first because the window starts in the normal state; restoring is then a
    // real change of state as well.
    for (bool maximise : {true, false}) {
        SCOPED_TRACE(maximise);
        w.control().zoom("S", 8); // the user looks at a detail
        // Proves that the zoom lost the fit. Otherwise the check below could pass with no refit at
        // all.
        ASSERT_FALSE(fits());
        if (maximise)
            sub->showMaximized();
        else
            sub->showNormal();
        // The change of window state and size reaches the view through events, so they have to run
        // before the view is measured.
        QApplication::processEvents();
        const cad::Extents v = w.view().visibleWindow();
        EXPECT_TRUE(fits()) << v.min.x << " " << v.max.x << " " << v.min.y << " " << v.max.y << " / " << all.min.x
                            << " " << all.max.x << " " << all.min.y << " " << all.max.y << " max "
                            << sub->isMaximized();
    }
    // The views object still uses the form. Left inside, it would be deleted together with the
    // area, which is destroyed at the end of this test.
    area.removeSubWindow(&views->form2D());
    views->form2D().setParent(nullptr);
}

TEST_F(ViewWindows, EscAndDeleteGoToTheMainWindowDeleteOnlyWithAProject) {
    views->form2D().keyDown(Qt::Key_Delete);
    views->form3D().keyDown(Qt::Key_Escape);
    // With no project Delete sends nothing, so the only entry comes from Esc.
    EXPECT_EQ(host.commands, (std::vector<std::string>{"CancelCmdNew"}));
    open();
    host.commands.clear();
    // These are real key events sent to the inner view, while the calls above enter the window's
    // handler directly.
    QTest::keyClick(&views->form2D().view(), Qt::Key_Delete);
    QTest::keyClick(&views->form3D().view(), Qt::Key_A);
    // Delete first cancels the running command and then asks for the deletion. The letter key adds
    // nothing.
    EXPECT_EQ(host.commands, (std::vector<std::string>{"CancelCmdNew", "miXoaThanh1Click"}));
}

TEST_F(ViewWindows, WheelOverAnInactiveWindowActivatesItOnce) {
    host.activeWindow = "TForm2D";
    // An angle delta of 120 is one notch of a common mouse wheel.
    QWheelEvent up(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&views->form2D().view(), &up);
    EXPECT_TRUE(host.commands.empty());
    // The first event makes the host record TForm3D as the active window, so the second finds it
    // active and sends no further request.
    QApplication::sendEvent(&views->form3D().view(), &up);
    QApplication::sendEvent(&views->form3D().view(), &up);
    EXPECT_EQ(host.commands, (std::vector<std::string>{"activate TForm3D"}));
}

TEST_F(ViewWindows, APressWithoutAProjectStopsTheMenuPoppingUp) {
    QTest::mouseClick(&views->form2D().view(), Qt::RightButton, {}, QPoint(40, 40));
    // The press clears AutoPopup, which keeps the menu from opening over a window with no project.
    EXPECT_FALSE(views->form2D().AutoPopup);
    EXPECT_FALSE(views->form2D().menu()->isVisible());
}

TEST_F(ViewWindows, ARightPressWithAProjectOpensTheMenuAndActivatesTheWindow) {
    open();
    QTest::mouseClick(&views->form3D().view(), Qt::RightButton, {}, QPoint(5, 5));
    // 1 is the 3D window; the zoom test below uses 2 for the 2D one.
    EXPECT_EQ(views->ManHinhHoatDong, 1);
    EXPECT_TRUE(views->form3D().menu()->isVisible());
    EXPECT_EQ(host.activeWindow, "TForm3D");
    // An open popup takes mouse and keyboard input, so it is closed before the test ends.
    views->form3D().menu()->hide();
}

TEST_F(ViewWindows, PlaneItemsRunTheirCommandAndKeepOneMark) {
    open();
    item(views->form2D(), "tbYZ")->trigger();
    item(views->form2D(), "tbXY")->trigger();
    EXPECT_EQ(host.commands, (std::vector<std::string>{"miyzPlaneClick", "mixyplaneClick"}));
    // The three plane items behave as one group: marking XY takes the mark from YZ.
    EXPECT_FALSE(item(views->form2D(), "tbYZ")->isChecked());
    EXPECT_TRUE(item(views->form2D(), "tbXY")->isChecked());
    EXPECT_FALSE(item(views->form2D(), "tbXZ")->isChecked());
}

TEST_F(ViewWindows, DrawingModeMarksFollowOnlyAModeThatWasReached) {
    TDoHoa& d = open();
    // The beam drawing command reaches its mode; the column command is cancelled by the user.
    host.onCommand = [&](const std::string& h) {
        if (h == "miBVDamClick") d.CheDoVe = eCheDoBanVe::eBVDam;
    };
    item(views->form2D(), "tbBVDam")->trigger();
    EXPECT_TRUE(item(views->form2D(), "tbBVDam")->isChecked());
    EXPECT_FALSE(item(views->form2D(), "tbSDKC")->isChecked());
    item(views->form2D(), "tbBVCot")->trigger();
    // The column command left the mode at eBVDam, so the mark stays on the beam item although
    // another item was clicked.
    EXPECT_TRUE(item(views->form2D(), "tbBVDam")->isChecked());
    EXPECT_FALSE(item(views->form2D(), "tbBVCot")->isChecked());
    // Back to the scheme: leaves the drawing mode through the main window and redraws the plane.
    host.cheDoBanVe = true;
    // Set to values other than the expected 0 and false, so the checks below show that the item
    // really resets them.
    host.kieuBanVe = 4;
    host.commands.clear();
    item(views->form2D(), "tbSDKC")->trigger();
    EXPECT_EQ(host.commands, (std::vector<std::string>{"mihienthidayduClick"}));
    EXPECT_EQ(host.kieuBanVe, 0);
    EXPECT_FALSE(host.cheDoBanVe);
    EXPECT_EQ(d.CheDoVe, eCheDoBanVe::eSoDoKC);
    EXPECT_TRUE(host.enabledItems["miThemTam"]);
    EXPECT_TRUE(host.enabledItems["miThemTam1"]);
    EXPECT_FALSE(host.enabledItems["miTheHienBVMong"]);
    EXPECT_TRUE(item(views->form2D(), "tbSDKC")->isChecked());
    EXPECT_FALSE(item(views->form2D(), "tbBVDam")->isChecked());
    EXPECT_GT(views->Vdraw2D().document().count(), 0);
}

TEST_F(ViewWindows, PhongToEnlargesAndThuNhoShrinksWhateverTheItemNames) {
    open();
    // Makes the 2D window the active one, whose scale is measured here.
    views->ManHinhHoatDong = 2;
    const double before = views->Vdraw2D().viewport().scale();
    // The object names run against the effect: ZoomOut carries the caption "Phóng to" and raises
    // the scale, while ZoomIn carries "Thu nhỏ" and multiplies it by 0.85.
    item(views->form2D(), "ZoomOut")->trigger();
    const double enlarged = views->Vdraw2D().viewport().scale();
    EXPECT_GT(enlarged, before);
    item(views->form2D(), "ZoomIn")->trigger();
    EXPECT_NEAR(views->Vdraw2D().viewport().scale(), enlarged * 0.85, enlarged * 1e-9);
}

TEST_F(ViewWindows, BlinkTicksAlternateColoursAndPenWidths) {
    open();
    cad::Document& d2 = views->Vdraw2D().document();
    cad::Document& d3 = views->Vdraw3D().document();
    const auto lines2 = on(d2, "Thanh");
    const auto lines3 = on(d3, "Thanh");
    ASSERT_FALSE(lines2.empty());
    ASSERT_FALSE(lines3.empty());
    cad::SelectionSet& t2 = d2.selectionSet("ThanhInfo");
    t2.assign({lines2[0]->handle});
    cad::SelectionSet& f3 = d3.selectionSet("FILTER1");
    // The handles are in reverse order, so index 1, set in Vitri3D below, leads to lines3[0]. A
    // tick that ignored the index would colour the other line.
    f3.assign({lines3[1]->handle, lines3[0]->handle});
    cad::SelectionSet& f2 = d2.selectionSet("FILTER1");
    f2.assign({lines2[0]->handle});
    cad::SelectionSet& t3 = d3.selectionSet("ThanhInfo");
    t3.assign({lines3[0]->handle});
    // on() returns pointers to const, so the two entities are fetched again by handle; one of them
    // is changed further down.
    auto* e2 = d2.find(lines2[0]->handle);
    auto* e3 = d3.find(lines3[0]->handle);

    struct Tick {
        int mauCu;
        bool iT;
        int color;
        double pen;
    };
    TForm2D& w2 = views->form2D();
    w2.mySelSetT = &t2;
    w2.mySelSet3D = &f3;
    w2.Vitri3D = 1;
    // With iT false the tick highlights with pen width 50 in colour 3, or in colour 1 when MauCu
    // is itself 3, so that the highlight differs from it. With iT true it writes colour 0 and
    // width 0 whatever MauCu is. Either way iT is flipped.
    for (const Tick& t : {Tick{3, false, 1, 50}, Tick{3, true, 0, 0}, Tick{5, false, 3, 50}, Tick{5, true, 0, 0}}) {
        w2.MauCu = t.mauCu;
        w2.iT = t.iT;
        w2.Timer1Timer();
        EXPECT_EQ(e2->color, t.color);
        EXPECT_EQ(e2->penWidth, t.pen);
        EXPECT_EQ(e3->color, t.color);
        EXPECT_EQ(e3->penWidth, t.pen);
        EXPECT_EQ(w2.iT, !t.iT);
    }
    // The 3D window works the other way round: mySelSetT is now a set of the 2D document, indexed
    // by Vitri, and mySelSet3D one of the 3D document. Both lead to the same two entities as
    // before.
    TForm3D& w3 = views->form3D();
    w3.mySelSetT = &f2;
    w3.mySelSet3D = &t3;
    w3.Vitri = 0;
    w3.MauCu = 7;
    w3.MauCu3D = 4;
    w3.iT = false;
    w3.Timer1Timer();
    EXPECT_EQ(std::tuple(e2->color, e2->penWidth, e3->color, e3->penWidth), std::tuple(3, 50.0, 3, 50.0));
    // The first tick left iT true. Unlike the 2D window, this one puts back the stored colours:
    // MauCu for the 2D line and MauCu3D for the 3D line.
    w3.Timer1Timer();
    EXPECT_EQ(std::tuple(e2->color, e2->penWidth, e3->color, e3->penWidth), std::tuple(7, 0.0, 4, 0.0));
    // An empty set only flips the phase.
    t3.clear();
    // No tick in this test writes colour 9, so it would reveal any write to the entity. Two ticks
    // have brought iT back to false, and the third must leave it true.
    e3->color = 9;
    w3.Timer1Timer();
    EXPECT_EQ(e3->color, 9);
    EXPECT_TRUE(w3.iT);
}

TEST_F(ViewWindows, ProgressOpensSetsAndClosesTheProgressWindow) {
    struct Step {
        int percent;
        bool open;
        int bar;
    };
    TForm2D& w = views->form2D();
    // The steps run in order on one window and one host, so each starts from the state the last
    // one left. Values of 0 and below open nothing, 1 opens the window with the bar still at 0, 90
    // moves the bar, and 91 closes the window and leaves the bar at 90.
    for (const Step& s : {Step{0, false, 0}, Step{-1, false, 0}, Step{1, true, 0}, Step{90, true, 90},
                          Step{91, false, 90}}) {
        w.ProgressBarPercent(s.percent);
        EXPECT_EQ(host.progressOpen, s.open) << s.percent;
        EXPECT_EQ(host.progressBar, s.bar) << s.percent;
    }
    EXPECT_EQ(host.progressCaption, "Tiến trình xuất kết quả sang tệp tin Autocad");
    EXPECT_EQ(host.progressLabel, "Đang xuất kết quả sang tệp tin Autocad");
}

} // namespace
} // namespace kp::test
