// Window selection in the model views, members added by lines drawn in the add-member mode, the storey
// editor from a storey label, and the detail-drawing window's menu and title picking.

#include "ViewPressFixture.h"

#include <QMenu>

#include <set>

namespace kp::test {
namespace {

class WindowSelection : public ViewPressFixture {
protected:
    QPoint screen(ModelViewWindow& w, cad::Point3 at) {
        const cad::Point3 s = w.control().viewport().toScreen(at);
        return QPoint(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
    }
    // Drags a window with the left button from model point a to b of the window's document.
    void drag(CadWindow& w, QPoint a, QPoint b) {
        QWidget* v = &w.view();
        QTest::mousePress(v, Qt::LeftButton, {}, a);
        for (int k = 1; k <= 4; ++k) {
            const QPointF p = a + (b - a) * (k / 4.0);
            QMouseEvent move(QEvent::MouseMove, p, v->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(v, &move);
        }
        QTest::mouseRelease(v, Qt::LeftButton, {}, b);
    }
    std::set<int> selectedMembers() {
        std::set<int> s;
        for (const TGraphLine& t : model().MangThanh)
            if (t.select) s.insert(t.Ten);
        return s;
    }
    int color(cad::Document& doc, const std::string& layer, int ten) {
        const cad::Entity* e = labelled(doc, layer, std::to_string(ten));
        return e ? e->color : -1;
    }
};

TEST_F(WindowSelection, AWindowOverPartOfThePlanSelectsWhatIsInsideAndKeepsWhatWasSelected) {
    TForm2D& w = views->form2D();
    d->Chonphantu = 0;
    d->LockCacLayer();
    clickMember(w, 13);
    ASSERT_EQ(selectedMembers(), (std::set<int>{13}));
    // The left bay of level 3.5 (x from 0 to 6 m): beams 13, 15 along X and 17, 18 along Y, and the
    // columns 7, 8, 10, 11 standing on it, drawn on the plan.
    drag(w, screen(w, {-1000, -1000, 0}), screen(w, {7000, 6000, 0}));
    EXPECT_EQ(selectedMembers(), (std::set<int>{7, 8, 10, 11, 13, 15, 17, 18}));
    cad::Document& d3 = views->Vdraw3D().document();
    for (int ten : {13, 15, 17, 18}) {
        EXPECT_EQ(color(views->Vdraw2D().document(), "Thanh", ten), 3) << ten;
        EXPECT_EQ(color(d3, "Thanh", ten), 3) << ten;
    }
    EXPECT_NE(color(d3, "Thanh", 14), 3);
    EXPECT_EQ(host.status[0], "Số phần tử đã chọn: 8");
}

TEST_F(WindowSelection, ACancelledWindowChangesOnlyTheCount) {
    TForm2D& w = views->form2D();
    d->Chonphantu = 0;
    d->LockCacLayer();
    const QPoint a = screen(w, {-1000, -1000, 0});
    QTest::mouseClick(&w.view(), Qt::LeftButton, {}, a);
    ASSERT_TRUE(w.control().isCommandRunning());
    QTest::keyClick(&w.view(), Qt::Key_Escape);
    EXPECT_FALSE(w.control().isCommandRunning());
    EXPECT_TRUE(selectedMembers().empty());
    EXPECT_EQ(host.status[0], "Sẵn sàng");
}

TEST_F(WindowSelection, InBeamModeAWindowTakesWholeBeamsAndLeavesColumns) {
    TForm3D& w = views->form3D();
    // Every beam carries its parent beam's name (members with an empty one would form one group with the
    // columns).
    for (TGraphLine& t : model().MangThanh)
        if (t.Parallel != 3) t.TenDamMe = "DX " + std::to_string(t.Ten);
    d->Chonphantu = 10;
    d->LockCacLayer();
    w.control().zoom("E");
    // The whole model in the window from the 3D view: every beam is taken, no column is.
    const QSize s = w.view().size();
    drag(w, QPoint(1, 1), QPoint(s.width() - 2, s.height() - 2));
    for (const TGraphLine& t : model().MangThanh) EXPECT_EQ(t.select, t.Parallel != 3) << t.Ten;
    EXPECT_EQ(color(views->Vdraw3D().document(), "Thanh", 1), 0);
}

TEST_F(WindowSelection, LinesDrawnInTheAddMemberModeBecomeMembers) {
    TForm2D& w = views->form2D();
    d->Mouse_Act = eMouseAction::eMaddFra;
    views->ManHinhHoatDong = 2;
    d->VD_MouseAct();
    ASSERT_TRUE(w.control().isCommandRunning());
    const size_t members = model().MangThanh.size();
    const size_t nodes = model().MangNut.size();
    // From the node at x 0, y 0 to the one at x 6, y 5 on level 3.5: a diagonal between existing nodes.
    QTest::mouseClick(&w.view(), Qt::LeftButton, {}, screen(w, {0, 0, 0}));
    QTest::mouseClick(&w.view(), Qt::LeftButton, {}, screen(w, {6000, 5000, 0}));
    ASSERT_EQ(model().MangThanh.size(), members + 1);
    EXPECT_EQ(model().MangNut.size(), nodes);
    const TGraphLine& t = model().MangThanh.back();
    EXPECT_EQ(std::set<int>({t.StartPoint, t.StopPoint}), std::set<int>({tenNut(1, 0, 0), tenNut(1, 1, 1)}));
    EXPECT_NE(labelled(views->Vdraw3D().document(), "Thanh", std::to_string(t.Ten)), nullptr);
    EXPECT_NE(labelled(views->Vdraw2D().document(), "Thanh", std::to_string(t.Ten)), nullptr);
    // The input goes on from the end of that line: one more click in empty space adds a node and a member.
    EXPECT_TRUE(w.control().isCommandRunning());
    QTest::mouseClick(&w.view(), Qt::LeftButton, {}, screen(w, {9000, 2500, 0}));
    EXPECT_EQ(model().MangThanh.size(), members + 2);
    EXPECT_EQ(model().MangNut.size(), nodes + 1);
}

TEST_F(WindowSelection, AStoreyLabelOpensTheStoreyEditorOnThatStorey) {
    d->Cp = CurrentPlane{"XZ", 0, 0, 1};
    d->Create2Dview(true, d->Cp, project.CongTrinh.CaoChu);
    cad::Document& d2 = views->Vdraw2D().document();
    cad::Entity* e = labelled(d2, "TextKT", "Z1");
    ASSERT_NE(e, nullptr);
    const auto* t = e->as<cad::TextData>();
    ASSERT_NE(t, nullptr);
    host.commands.clear();
    click(views->form2D(), t->position, Qt::RightButton);
    EXPECT_EQ(host.commands, (std::vector<std::string>{"SuaLuoiTang(1)"}));
}

class DetailWindow : public WindowSelection {
protected:
    void SetUp() override {
        WindowSelection::SetUp();
        // The continuous beams of level 3.5: "DX A" (members 13 and 14) and "DX B" (15 and 16).
        project.DuLieuDamLT.resize(3);
        project.DuLieuDamLT[1].resize(2);
        project.DuLieuDamLT[1][0].Ten = "DX A";
        project.DuLieuDamLT[1][1].Ten = "DX B";
        for (auto [ten, me] : {std::pair{13, "DX A"}, {14, "DX A"}, {15, "DX B"}, {16, "DX B"}, {20, "dx a"}})
            model().MangThanh[static_cast<size_t>(d->LayTTThanh(ten))].TenDamMe = me;
        TFrmBanVe& bv = views->formBanVe();
        bv.resize(600, 400);
        bv.show();
        QApplication::processEvents();
        cad::Document& doc = bv.control().document();
        doc.setActiveLayer("TextID");
        title(doc, "0", {0, 0, 0});
        title(doc, "1", {0, 2000, 0});
        title(doc, "7", {0, 4000, 0});
        doc.findLayer("TextID")->locked = true;
        doc.setActiveLayer("0");
        bv.control().zoom("E");
        bv.control().zoom("S", 0.5);
        d->Chonphantu = 10;
        host.kieuBanVe = 4;
    }
    static void title(cad::Document& doc, const std::string& label, cad::Point3 at) {
        cad::Entity& e = doc.addText("DẦM", at, 300);
        e.label = label;
    }
    void clickTitle(const char* label) {
        TFrmBanVe& bv = views->formBanVe();
        const cad::Entity* e = labelled(bv.control().document(), "TextID", label);
        ASSERT_NE(e, nullptr);
        const cad::Extents x = bv.control().document().extentsOf(*e);
        const cad::Point3 c{(x.min.x + x.max.x) / 2, (x.min.y + x.max.y) / 2, 0};
        const cad::Point3 s = bv.control().viewport().toScreen(c);
        QTest::mouseClick(&bv.view(), Qt::LeftButton, {}, QPoint(static_cast<int>(s.x), static_cast<int>(s.y)));
    }
    QAction* item(const char* name) { return views->formBanVe().menu()->findChild<QAction*>(name); }
};

TEST_F(DetailWindow, ATitleSelectsItsBeamsInBothViewsAndASecondPickClearsThem) {
    clickTitle("0");
    EXPECT_EQ(selectedMembers(), (std::set<int>{13, 14})); // not 20, whose name differs in letter case
    for (int ten : {13, 14}) {
        EXPECT_EQ(color(views->Vdraw2D().document(), "Thanh", ten), 3);
        EXPECT_EQ(color(views->Vdraw3D().document(), "Thanh", ten), 3);
    }
    EXPECT_EQ(labelled(views->formBanVe().control().document(), "TextID", "0")->color, 3);
    EXPECT_TRUE(views->formBanVe().control().document().findLayer("TextID")->locked);
    EXPECT_EQ(host.status[0], "Số phần tử đã chọn: 2");
    clickTitle("0");
    EXPECT_TRUE(selectedMembers().empty());
    EXPECT_EQ(color(views->Vdraw3D().document(), "Thanh", 13), 0);
}

TEST_F(DetailWindow, OutOfRangeTitlesAndColumnDrawingsChangeNothing) {
    clickTitle("7");
    EXPECT_TRUE(selectedMembers().empty());
    host.kieuBanVe = 5;
    clickTitle("1");
    EXPECT_TRUE(selectedMembers().empty());
    EXPECT_NE(labelled(views->formBanVe().control().document(), "TextID", "1")->color, 3);
}

TEST_F(DetailWindow, AWindowProcessesOnlyTitlesNotPickedBefore) {
    clickTitle("0");
    // Member 13 deselected in the views: a window over both titles must leave title 0 alone.
    model().MangThanh[static_cast<size_t>(d->LayTTThanh(13))].select = false;
    TFrmBanVe& bv = views->formBanVe();
    const QSize s = bv.view().size();
    drag(bv, QPoint(1, 1), QPoint(s.width() - 2, s.height() - 2));
    EXPECT_EQ(selectedMembers(), (std::set<int>{14, 15, 16}));
    EXPECT_TRUE(bv.control().document().findLayer("TextID")->locked);
}

TEST_F(DetailWindow, RightPressSetsTheMenuAndZoomsWork) {
    TFrmBanVe& bv = views->formBanVe();
    bv.AutoPopup = false;
    struct Case {
        eCheDoBanVe mode;
        const char* def;
        bool mong, dam, cot;
    };
    for (const Case& c : {Case{eCheDoBanVe::eBVDam, "tbBVDam", false, true, false},
                          Case{eCheDoBanVe::eMBKC, "tbMBKC", false, false, false},
                          Case{eCheDoBanVe::eMongDon_Coc, "tbBVMong", true, false, false},
                          Case{eCheDoBanVe::eBVCot, "tbBVCot", false, false, true}}) {
        d->CheDoVe = c.mode;
        QTest::mouseClick(&bv.view(), Qt::RightButton, {}, QPoint(5, 5));
        EXPECT_EQ(bv.menu()->defaultAction(), item(c.def)) << c.def;
        EXPECT_EQ(item("tbChiTietMong")->isEnabled(), c.mong) << c.def;
        EXPECT_EQ(item("tbTKThepDam")->isEnabled(), c.dam) << c.def;
        EXPECT_EQ(item("tbTKThepCot")->isEnabled(), c.cot) << c.def;
    }
    // The scheme leaves the menu as it was.
    d->CheDoVe = eCheDoBanVe::eSoDoKC;
    QTest::mouseClick(&bv.view(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(bv.menu()->defaultAction(), item("tbBVCot"));

    item("mnuZoomAll")->trigger();
    const double all = bv.control().viewport().scale();
    item("mnuZommIn")->trigger();
    EXPECT_NEAR(bv.control().viewport().scale(), all * 1.05, all * 1e-9);
    item("mnuZoomOut")->trigger();
    EXPECT_NEAR(bv.control().viewport().scale(), all, all * 1e-9);
    EXPECT_FALSE(item("mnuZoomExtend")->isVisible());
    host.commands.clear();
    item("tbTKThepDam")->setEnabled(true);
    item("tbTKThepDam")->trigger();
    EXPECT_EQ(host.commands, (std::vector<std::string>{"miThongKeThepDamClick"}));
}

} // namespace
} // namespace kp::test
