// The view, selection, snap, display-mode, working-plane, text-height, arrangement and lock commands of the
// main window on an open project, and the model refresh sequence.

#include "ShellFixture.h"

#include "app/shell/ModelRefresh.h"
#include "app/view/ModelViews.h"
#include "platform/cad/view/CadView.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <cmath>
#include <set>

namespace kp::test {
namespace {

// Runs the main window's menu and toolbar commands by action name on a project opened in SetUp,
// then checks what they left behind. The accessors reach through the window to the model, the
// graphic state, both CAD documents and the status panels, so a test can change the data directly
// and let the next command work on it. run() triggers an action the way a click would, and most
// checks compare model data with action marks or status text. Steps within a test build on each
// other: selections, the snap mask and the active window carry over from one run() to the next.
class ViewCommands : public ShellTest {
protected:
    void SetUp() override {
        // This override replaces the base set-up, so the base has to be called explicitly, and
        // before the project is started on it.
        ShellTest::SetUp();
        startOnProject();
    }
    TDoHoa& doHoa() { return *window().views().DoHoa(); }
    Model& model() { return window().project().model; }
    cad::Document& doc2D() { return window().views().Vdraw2D().document(); }
    cad::Document& doc3D() { return window().views().Vdraw3D().document(); }
    void run(const char* name) {
        QAction* a = window().item(name);
        // A failed ASSERT leaves only run(), not the calling test. The name in the message tells
        // which action was missing, and the null pointer is never triggered.
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    // Panel 0 carries the message of the last command and panel 1 the totals of members, nodes and
    // slabs.
    std::string panel(int i) { return window().statusText(i).toStdString(); }
    int selectedMembers() {
        int n = 0;
        // The flags are summed as 0 or 1 straight from the model, so the result does not depend on
        // any count the window keeps for itself.
        for (const TGraphLine& t : model().MangThanh) n += t.select;
        return n;
    }
    int selectedNodes() {
        int n = 0;
        for (const T3DPoint& p : model().MangNut) n += p.select;
        return n;
    }
};

TEST_F(ViewCommands, SelectAllAndNoneWriteTheCount) {
    run("miChonToanBoThanh");
    EXPECT_EQ(selectedMembers(), static_cast<int>(model().MangThanh.size()));
    EXPECT_EQ(panel(0), "Số phần tử đã chọn: " + std::to_string(model().MangThanh.size()));
    // Selecting everything also enters member selection mode, so the mouse action and the mark on
    // "michonthanh" have to follow the command.
    EXPECT_EQ(doHoa().Mouse_Act, eMouseAction::eMSelFra);
    EXPECT_TRUE(window().item("michonthanh")->isChecked());
    run("miBoChonToanBo");
    EXPECT_EQ(selectedMembers(), 0);
    EXPECT_EQ(panel(0), "Sẵn sàng");
}

// Nodes and members are not selected together: changing the kind drops the old selection, while
// asking again for the current kind must not. Chonphantu tells the kinds apart, 0 for members here
// and 1 for nodes in the next test.
TEST_F(ViewCommands, SwitchingFromNodesToMembersClearsTheNodes) {
    run("miChonToanBoNut1");
    EXPECT_EQ(selectedNodes(), static_cast<int>(model().MangNut.size()));
    run("michonthanh");
    EXPECT_EQ(selectedNodes(), 0);
    EXPECT_EQ(doHoa().Chonphantu, 0);
    EXPECT_EQ(doHoa().Mouse_Act, eMouseAction::eMSelFra);
    // The same kind again keeps its selection.
    run("miChonToanBoThanhTB");
    // This command enters member selection while members are already the current kind, so the full
    // selection made just before has to survive.
    run("miChonThanhTrenDoHoa");
    EXPECT_EQ(selectedMembers(), static_cast<int>(model().MangThanh.size()));
}

TEST_F(ViewCommands, SelectionModesLeaveTheAddMemberMode) {
    run("miThemThanh");
    // Stops the test here if the add-member mode was not entered, since leaving it would then
    // prove nothing.
    ASSERT_EQ(doHoa().Mouse_Act, eMouseAction::eMaddFra);
    run("michonnut");
    EXPECT_EQ(doHoa().Mouse_Act, eMouseAction::eMSelFra);
    EXPECT_EQ(doHoa().Chonphantu, 1);
    // The mark must go together with the mode, otherwise the menu would show a mode the mouse is
    // no longer in.
    EXPECT_FALSE(window().item("miThemThanh")->isChecked());
    run("miTrangThaiChuotBT1");
    EXPECT_EQ(doHoa().Mouse_Act, eMouseAction::eMNone);
}

TEST_F(ViewCommands, ParallelToZSelectsTheColumns) {
    run("misongsongz");
    // Comparing the flag with the condition checks both directions: each member with Parallel 3 is
    // selected and no other member is.
    for (const TGraphLine& t : model().MangThanh) EXPECT_EQ(t.select, t.Parallel == 3) << t.Ten;
    EXPECT_EQ(panel(0), "Chọn thanh song song trục Z");
    run("misongsongx1");
    // The columns are still selected from the previous command, so this also shows that a new
    // direction replaces the old selection instead of adding to it.
    for (const TGraphLine& t : model().MangThanh) EXPECT_EQ(t.select, t.Parallel == 1) << t.Ten;
    EXPECT_EQ(panel(0), "Chọn thanh song song trục X");
}

TEST_F(ViewCommands, SnapTogglesKeepTheMaskAndTheTwins) {
    // The mask at start is the reference for the whole test. Every toggle below is undone before
    // the next case, so it stays valid to the end.
    const std::int16_t start = window().HeThong().Snap.SnapMode;
    struct Case {
        const char* item;
        const char* twin;
        int bit;
    };
    // Each row pairs two actions for the same snap bit. The first one toggles the bit and its twin
    // toggles it back, which shows that either of them can undo the other.
    for (const Case& c : {Case{"miBatTheoTrungDiem1", "miBatTheoTrungDiem", 2}, Case{"miBatVuongGoc", "miBatVuongGoc1", 16},
                          Case{"miBatDiemGiao1", "miBatDiemGiao", 1024}}) {
        const bool before = window().item(c.item)->isChecked();
        run(c.item);
        // Adding or subtracting equals setting or clearing the bit only while the mark agrees with
        // the mask. With bit 16 an unmarked item must give start + 16 and a marked one start - 16;
        // a mark out of step with its bit would be caught here.
        const int expected = before ? start - c.bit : start + c.bit;
        EXPECT_EQ(window().HeThong().Snap.SnapMode, expected) << c.item;
        EXPECT_EQ(window().item(c.twin)->isChecked(), !before) << c.item;
        // Both documents hold their own copy of the mask, so a toggle has to reach the 2D and the
        // 3D view alike.
        EXPECT_EQ(doc2D().snapMode, expected);
        EXPECT_EQ(doc3D().snapMode, expected);
        run(c.twin);
        EXPECT_EQ(window().HeThong().Snap.SnapMode, start) << c.item;
        EXPECT_EQ(window().item(c.item)->isChecked(), before) << c.item;
    }
    // Node snapping is on at start: its item carries the mark and takes its bit off.
    ASSERT_TRUE(window().item("miBatDiemTheoNut1")->isChecked());
    run("miBatDiemTheoNut1");
    // The node bit has the value 1. The loop has put the mask back to start, so exactly 1 is
    // missing now.
    EXPECT_EQ(window().HeThong().Snap.SnapMode, start - 1);
    EXPECT_FALSE(window().item("miBatDiemTheoNut")->isChecked());
}

// Every text of the 2D view, by position in the document: its layer and height.
std::vector<std::pair<std::string, double>> textHeights(const cad::Document& d) {
    std::vector<std::pair<std::string, double>> out;
    // Going by index keeps the document's order and skips items that are not texts, so two
    // snapshots of the same plan can be compared entry by entry.
    for (int i = 0; i < d.count(); ++i)
        if (const auto* t = d.item(i).as<cad::TextData>()) out.emplace_back(d.item(i).layer, t->height);
    return out;
}

// "Tăng chiều cao chữ" n times and "Giảm chiều cao chữ" n times, in either order, give every text of the plan
// and the project's text height back; the axis bubbles' names keep their size throughout.
TEST_F(ViewCommands, TextHeightStepsUpAndDownAreExactInverses) {
    run("mixyplane");
    window().project().CongTrinh.CaoChu = 0.24;
    // The stored height and the drawn texts are brought to 0.24 together, so that the snapshot
    // below and CaoChu describe the same state.
    doHoa().TangGiamChieuCaoText(0.24);
    const auto start = textHeights(doc2D());
    // Guards against an empty or nearly empty plan, on which the comparisons below would pass
    // without testing much.
    ASSERT_GT(start.size(), 4u);
    int bubbles = 0;
    for (const auto& [layer, h] : start) bubbles += layer == "TextKT";
    // At least one text must lie on layer "TextKT", otherwise the check that bubble names keep
    // their size would never run.
    EXPECT_GT(bubbles, 0);
    // Compares the project's height and every text with the start. The count is asserted first
    // because the loop indexes both lists; a failure there ends only this lambda, and the trace
    // names the half of the round that failed.
    auto same = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_NEAR(window().project().CongTrinh.CaoChu, 0.24, 1e-12);
        const auto now = textHeights(doc2D());
        ASSERT_EQ(now.size(), start.size());
        for (size_t i = 0; i < now.size(); ++i) EXPECT_NEAR(now[i].second, start[i].second, 1e-9) << now[i].first;
    };
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        // The flag is cleared in every round, so the check after the increases shows that these
        // steps set it and not an earlier round.
        window().setCongTrinhThayDoi(false);
        for (int i = 0; i < n; ++i) run("MnuTangCaoChu");
        EXPECT_TRUE(window().CongTrinhThayDoi());
        // Each step multiplies by 1.2, so two steps give 0.24 * 1.44 = 0.3456. The way back has to
        // divide by 1.2: a step down of 0.8 would end at 0.2304 after one step each way and fail
        // same().
        EXPECT_NEAR(window().project().CongTrinh.CaoChu, 0.24 * std::pow(1.2, n), 1e-9);
        const auto up = textHeights(doc2D());
        ASSERT_EQ(up.size(), start.size());
        for (size_t i = 0; i < up.size(); ++i)
            if (up[i].first == "TextKT") { EXPECT_EQ(up[i].second, start[i].second) << "a bubble's name"; }
        for (int i = 0; i < n; ++i) run("MnuGiamCaoChu");
        same("up, then down");
        // The round now goes below the start, to 0.2 for n = 1, so a lower limit or a rounding of
        // small heights would show up when the steps are taken back.
        for (int i = 0; i < n; ++i) run("MnuGiamCaoChu");
        for (int i = 0; i < n; ++i) run("MnuTangCaoChu");
        same("down, then up");
    }
    // Two up, four down, four up: as after the two up.
    for (int i = 0; i < 2; ++i) run("MnuTangCaoChu");
    // The rounds above ended at the start height, so this snapshot belongs to 0.3456. Four steps
    // down lead to about 0.1667, past the start height, and four up must return to 0.3456.
    const auto twoUp = textHeights(doc2D());
    for (int i = 0; i < 4; ++i) run("MnuGiamCaoChu");
    for (int i = 0; i < 4; ++i) run("MnuTangCaoChu");
    const auto after = textHeights(doc2D());
    ASSERT_EQ(after.size(), twoUp.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i].second, twoUp[i].second, 1e-9) << after[i].first;
}

TEST_F(ViewCommands, WorkingPlaneStopsAtItsLimits) {
    run("mixyplane");
    EXPECT_EQ(doHoa().Cp.Plane, "XY");
    EXPECT_TRUE(window().item("miThemTam")->isEnabled());
    const int top = static_cast<int>(model().MangTang.size()) - 1;
    // CposZ is an index into MangTang, so the last valid value is the size minus one. It is set
    // directly to start the test at the limit.
    doHoa().Cp.CposZ = top;
    run("mitienlen");
    // At the limit the command leaves the index alone, but it still writes its message and its
    // item stays enabled.
    EXPECT_EQ(doHoa().Cp.CposZ, top);
    EXPECT_EQ(panel(0), "Chuyển mặt phẳng lên");
    EXPECT_TRUE(window().item("mitienlen")->isEnabled());
    run("mixuong");
    EXPECT_EQ(doHoa().Cp.CposZ, top - 1);
    doHoa().Cp.CposZ = 0;
    run("mixuong");
    EXPECT_EQ(doHoa().Cp.CposZ, 0);
    EXPECT_EQ(panel(0), "Chuyển mặt phẳng xuống");
    EXPECT_TRUE(window().item("mixuong")->isEnabled());

    // On XZ with main axes only, the last main Y axis is the limit even with a secondary axis after it.
    run("mixzPlane");
    // Adding a slab is offered on the XY plane, as checked above, and withdrawn on XZ.
    EXPECT_FALSE(window().item("miThemTam")->isEnabled());
    // A copy of the last Y axis, moved by 1 and marked as not main, becomes the new last entry.
    // Being a copy, it is unaffected when push_back moves the array's storage.
    KTrucKT phu = model().MangTrucY.back();
    phu.ToaDo += 1;
    phu.TrucChinh = false;
    model().MangTrucY.push_back(phu);
    // The secondary axis now holds the last index, so the main axis before it is at size minus
    // two: with five entries, index 3 is the limit and index 4 the secondary axis.
    const int lastMain = static_cast<int>(model().MangTrucY.size()) - 2;
    doHoa().Cp.CposY = lastMain;
    run("mitienlen");
    EXPECT_EQ(doHoa().Cp.CposY, lastMain);
    // With "Cả trục chính và phụ" ticked the secondary axis is reached.
    run("ChkCaTrucChinhVaPhu");
    EXPECT_TRUE(doHoa().DichChuyenCaTrucChinhPhu);
    run("mitienlen");
    // Same position and same command as before; only the ticked option differs, and it lets the
    // index go one further.
    EXPECT_EQ(doHoa().Cp.CposY, lastMain + 1);
}

TEST_F(ViewCommands, LoadModeCaptionsNameThePlaneAndTheCase) {
    // The load mode command writes the caption of the active view, so the window has to be
    // activated before the command is run.
    window().KichHoatCuaSo("TForm2D");
    ASSERT_TRUE(window().LaCuaSoHoatDong("TForm2D"));
    doHoa().Cp.Plane = "XY";
    doHoa().Cp.CposZ = 1;
    run("miTaiTrong_DoHoa");
    // The expected name is read through the current load case index instead of being written out.
    // It is a copy, so it can serve for both captions.
    const std::string ten = model().DsTruongHopTai[window().project().Beside.THTaiHienHanh].Tentai;
    // Storey index 1 lies at Z = 3.5 in this project, and the caption shows that height rather
    // than the index.
    EXPECT_EQ(window().views().Vdraw2D().caption(), "Mặt phẳng XY [Z=3.5]-[" + ten + "]");
    EXPECT_TRUE(window().item("miTaiTrong_DoHoa")->isChecked());
    EXPECT_FALSE(window().item("miTrangThaiBinhThuong")->isChecked());
    window().KichHoatCuaSo("TForm3D");
    run("miTaiTrong_DoHoa");
    // The 3D caption names no plane, only the load case, as that view is not tied to a working
    // plane.
    EXPECT_EQ(window().views().Vdraw3D().caption(), "Hiển thị không gian 3D-[" + ten + "]");
    run("miTrangThaiBinhThuong");
    EXPECT_TRUE(window().item("miTrangThaiBinhThuong")->isChecked());
    EXPECT_FALSE(window().item("miTaiTrong_DoHoa")->isChecked());
    EXPECT_EQ(doHoa().HienThiSoDo3D, eTheHienSoDo::eSoDo);
}

TEST_F(ViewCommands, ZoomsActOnTheActiveView) {
    window().KichHoatCuaSo("TForm2D");
    const double s2 = window().views().Vdraw2D().viewport().scale();
    // Both scales are taken before any zoom, so each step can show that its own view changed; the
    // 2D zoom is also checked to leave the 3D scale alone.
    const double s3 = window().views().Vdraw3D().viewport().scale();
    run("mizoomin1");
    // Zooming in multiplies the scale by 1.1 and zooming out by 0.85, so one of each does not lead
    // back: 1.1 * 0.85 = 0.935. The tolerance grows with the scale itself.
    EXPECT_NEAR(window().views().Vdraw2D().viewport().scale(), s2 * 1.1, 1e-9 * s2);
    EXPECT_DOUBLE_EQ(window().views().Vdraw3D().viewport().scale(), s3);
    window().KichHoatCuaSo("TForm3D");
    run("miZoomOut");
    EXPECT_NEAR(window().views().Vdraw3D().viewport().scale(), s3 * 0.85, 1e-9 * s3);
    // The zoom window runs in the active view.
    run("miZoomWindow");
    EXPECT_EQ(doHoa().Mouse_Act, eMouseAction::eMZoomWin);
    EXPECT_TRUE(window().views().Vdraw3D().isCommandRunning());
    // The zoom window waits for input in the view, so it is ended before the pan command starts
    // there.
    window().views().Vdraw3D().cancelCommand();
    run("mipan1");
    EXPECT_EQ(panel(0), "Dịch chuyển đối tượng");
    EXPECT_EQ(doHoa().Mouse_Act, eMouseAction::eMZoomPan);
    window().views().Vdraw3D().cancelCommand();
    // "Hiển thị không gian" alternates the 2D view between the top and the isometric view.
    const bool top = window().NhinTuTren2D();
    run("mi3d");
    EXPECT_EQ(window().NhinTuTren2D(), !top);
    // The window's own flag and the projection of the viewport have to change together, otherwise
    // the next toggle would start from the wrong state.
    EXPECT_EQ(window().views().Vdraw2D().viewport().isPlanView(), !top);
    run("mi3d");
    EXPECT_EQ(window().NhinTuTren2D(), top);
}

TEST_F(ViewCommands, FullDisplayArrangesTheViewsSideBySide) {
    window().resize(1200, 800);
    // Lets pending resize events be handled, so that the document area has taken its new size
    // before it is measured.
    QApplication::processEvents();
    // The form is the content widget, and its parent is the MDI sub-window that carries the
    // geometry. Without a parent the result is null and the assertion below stops the test.
    QMdiSubWindow* s2 = window().views().form2D().parentWidget() ? qobject_cast<QMdiSubWindow*>(
                                                                        window().views().form2D().parentWidget())
                                                                  : nullptr;
    QMdiSubWindow* s3 = qobject_cast<QMdiSubWindow*>(window().views().form3D().parentWidget());
    ASSERT_TRUE(s2 && s3);
    s3->setGeometry(3, 3, 100, 100);
    // One view is tiny and the other minimised, so the command has to restore a state as well as
    // set positions.
    s2->showMinimized();
    run("mihienthidaydu");
    const QSize area = s3->mdiArea()->viewport()->size();
    // The arrangement leaves 20 pixels of the area free in each direction, and the expected sizes
    // are derived from what remains.
    const int W = area.width() - 20, H = area.height() - 20;
    EXPECT_FALSE(s2->isMinimized());
    // nearbyint rounds a half to the even neighbour in the default mode, so a width of 1001 gives
    // 500 and not 501. The 2D view starts at the same value, which leaves neither gap nor overlap.
    EXPECT_EQ(s3->geometry(), QRect(0, 0, static_cast<int>(std::nearbyint(W / 2.0)), H));
    EXPECT_EQ(s2->geometry().left(), static_cast<int>(std::nearbyint(W / 2.0)));
    EXPECT_EQ(s2->geometry().height(), H);
}

TEST_F(ViewCommands, LockTwiceAsksBeforeUnlocking) {
    ASSERT_FALSE(window().CongTrinhDaKhoa());
    run("miKhoa");
    EXPECT_TRUE(window().CongTrinhDaKhoa());
    // Image 88 stands for the locked state and 90 for the unlocked one, and both lock items have
    // to show the same image.
    EXPECT_EQ(window().item("miKhoa")->property("imageIndex").toInt(), 88);
    EXPECT_EQ(window().item("miKhoa1")->property("imageIndex").toInt(), 88);
    EXPECT_FALSE(window().item("miSuaLuoiNhip")->isEnabled());
    EXPECT_FALSE(window().item("miThemThanh")->isEnabled());
    // Locking asks nothing; only unlocking does.
    EXPECT_TRUE(notifier.messages().empty());
    // A selection does not bring the editing items back while locked.
    run("miChonToanBoThanh");
    EXPECT_FALSE(window().item("miXoaThanh")->isEnabled());

    // The answer has to be queued before the command runs, because the question is asked while
    // run() is still busy.
    notifier.scriptAnswer(ui::Answer::No);
    run("miKhoa1");
    EXPECT_EQ(notifier.count("Công trình đang trong trạng thái khóa, bạn muốn mở khóa công trình ?"), 1);
    // After "No" the lock and its image stay as they were.
    EXPECT_TRUE(window().CongTrinhDaKhoa());
    EXPECT_EQ(window().item("miKhoa")->property("imageIndex").toInt(), 88);

    notifier.scriptAnswer(ui::Answer::Yes);
    run("miKhoa");
    EXPECT_FALSE(window().CongTrinhDaKhoa());
    EXPECT_EQ(window().item("miKhoa")->property("imageIndex").toInt(), 90);
    EXPECT_TRUE(window().item("miSuaLuoiNhip")->isEnabled());
    EXPECT_TRUE(window().item("miXoaThanh")->isEnabled()); // the members are still selected
}

TEST_F(ViewCommands, RefreshAfterANodeMovedOffTheGrid) {
    window().setCongTrinhThayDoi(false);
    const size_t axes = model().MangTrucX.size();
    T3DPoint& p = model().MangNut.back();
    // The shift takes the node off the X axes, so the full refresh has to add one axis for it.
    p.x += 1.25;
    LamMoiMoHinh(doHoa(), KieuLamMoi::DayDu);
    EXPECT_EQ(model().MangTrucX.size(), axes + 1);
    EXPECT_TRUE(window().CongTrinhThayDoi());
    const TCongtrinh& ct = window().project().CongTrinh;
    EXPECT_EQ(panel(1), "Số thanh: " + std::to_string(ct.SoThanh) + ", Số nút: " + std::to_string(ct.SoNut) +
                            ", Số tấm: " + std::to_string(ct.SoTam));
    // Compares the stored total with the array itself; the panel check above only shows that panel
    // and totals agree with each other.
    EXPECT_EQ(ct.SoNut, static_cast<int>(model().MangNut.size()));
}

TEST_F(ViewCommands, DeletedTopStoreyBringsAnXYPlaneDown) {
    doHoa().Cp.Plane = "XY";
    doHoa().Cp.CposZ = static_cast<int>(model().MangTang.size()) - 1;
    // The storey dialog removed the top storey with its nodes and members.
    const double zTop = model().MangTang.back().ToaDo;
    model().MangTang.pop_back();
    std::set<int> gone;
    // The predicate also records the name of each node it removes, because the members below refer
    // to their end nodes by name. Heights are compared with a tolerance, as they are
    // floating-point values.
    std::erase_if(model().MangNut, [&](const T3DPoint& n) {
        if (std::fabs(n.z - zTop) > 1e-6) return false;
        gone.insert(n.Ten);
        return true;
    });
    std::erase_if(model().MangThanh,
                  [&](const TGraphLine& t) { return gone.count(t.StartPoint) || gone.count(t.StopPoint); });
    // Clears all slabs, so none is left that refers to a removed node.
    model().MangTam.clear();
    LamMoiMoHinh(doHoa(), KieuLamMoi::XoaTang);
    // CposZ pointed at the removed storey. With four storeys it was 3, which is now past the end,
    // so the refresh has to bring it down to 2.
    EXPECT_EQ(doHoa().Cp.CposZ, static_cast<int>(model().MangTang.size()) - 1);
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(ViewCommands, DeletingTheSelectedMembersRecountsAndMarksModified) {
    window().project().groups.DsNhomDam.clear(); // no representative to ask about
    window().project().groups.DsNhomCot.clear();
    window().setCongTrinhThayDoi(false);
    const size_t n = model().MangThanh.size();
    // The name is kept because the size alone would not show which member was removed.
    const int ten = model().MangThanh.back().Ten;
    model().MangThanh.back().select = true;
    doHoa().CountSelectedFrames(); // as a click would: the editing items follow the selection
    // The member is an edge beam of a loaded slab panel: the panel is named with its load first, and
    // "Không" keeps the member, the panel and the selection.
    const size_t tam = model().MangTam.size();
    // "No" comes first, so the same member and selection can be used again for the "Yes" pass.
    notifier.scriptAnswer(ui::Answer::No);
    run("miXoaThanh");
    ASSERT_EQ(model().MangThanh.size(), n);
    EXPECT_EQ(model().MangTam.size(), tam);
    EXPECT_TRUE(model().MangThanh.back().select);
    ASSERT_FALSE(notifier.messages().empty());
    // rfind with position 0 can match only at the start, so this is a prefix test; the panel's
    // name and load that follow are left open.
    EXPECT_EQ(notifier.messages().back().text.rfind("Sẽ xóa 1 ô sàn có tải trọng: ô sàn ", 0), 0u)
        << notifier.messages().back().text;
    notifier.scriptAnswer(ui::Answer::Yes);
    run("miXoaThanh");
    ASSERT_EQ(model().MangThanh.size(), n - 1);
    for (const TGraphLine& t : model().MangThanh) EXPECT_NE(t.Ten, ten);
    EXPECT_TRUE(window().CongTrinhThayDoi());
    EXPECT_EQ(window().project().CongTrinh.SoThanh, static_cast<int>(n - 1));
    // Nothing selected: nothing goes.
    kp::ModelViewCommands(window()).miXoaThanh1Click();
    EXPECT_EQ(model().MangThanh.size(), n - 1);
}

} // namespace
} // namespace kp::test
