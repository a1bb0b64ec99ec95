// The right press in the model views: menu state, a member's information or force window with the blink,
// a span axis label, empty space.

#include "ViewPressFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace kp::test {
namespace {

class RightPress : public ViewPressFixture {
protected:
    // A press on empty space leaves the menu open, so both menus are hidden before the fixture is
    // torn down.
    void TearDown() override {
        views->form2D().menu()->hide();
        views->form3D().menu()->hide();
    }
    void rightClick(ModelViewWindow& w, cad::Point3 at) { click(w, at, Qt::RightButton); }
    void rightClickMember(ModelViewWindow& w, int ten) { clickMember(w, ten, Qt::RightButton); }
    // Finds the action by its object name; findChild gives null for an unknown one, so the names
    // must match those set in the menu.
    QAction* item(const char* name) { return views->form2D().menu()->findChild<QAction*>(QString::fromUtf8(name)); }
};

TEST_F(RightPress, AMemberBlinksInBothViewsWhileItsInformationIsOnShow) {
    cad::Entity* e2 = labelled(views->Vdraw2D().document(), "Thanh", "13");
    cad::Entity* e3 = labelled(views->Vdraw3D().document(), "Thanh", "13");
    ASSERT_TRUE(e2 && e3);
    // Different starting colours show that each view gets its own colour back, not a common
    // default.
    e2->color = 0;
    e3->color = 7;
    bool running = false;
    // Runs while the member's window is on show, the only time the blink can be observed. Calling
    // Timer1Timer directly gives one tick without waiting for the clock.
    host.onModal = [&] {
        running = views->form2D().Timer1->isActive();
        views->form2D().Timer1Timer();
        EXPECT_EQ(std::tuple(e2->color, e2->penWidth, e3->color, e3->penWidth), std::tuple(3, 50.0, 3, 50.0));
    };
    host.commands.clear();
    rightClickMember(views->form2D(), 13);
    // The command carries the member's index from LayTTThanh, not its name 13.
    EXPECT_EQ(host.commands, (std::vector<std::string>{"ThongTinThanh " + std::to_string(d->LayTTThanh(13))}));
    EXPECT_TRUE(running);
    EXPECT_FALSE(views->form2D().Timer1->isActive());
    // Colour and pen width are both back once the window has closed, and the timer has stopped.
    EXPECT_EQ(std::tuple(e2->color, e2->penWidth, e3->color, e3->penWidth), std::tuple(0, 0.0, 7, 0.0));
    EXPECT_FALSE(views->form2D().AutoPopup);
    EXPECT_FALSE(views->form2D().menu()->isVisible());
}

TEST_F(RightPress, TheForceWindowFollowsTheComponentOnShow) {
    struct Case {
        int bdnow;
        const char* window;
    };
    d->HienThiSoDo3D = eTheHienSoDo::eNoiLuc;
    const std::string id = std::to_string(d->LayTTThanh(13));
    // Components 5 and 1 open one window, 0 and 4 the other; the trailing space in each name
    // separates it from the index appended below.
    for (const Case& c : {Case{5, "NoiLucQ2M3 "}, Case{1, "NoiLucQ2M3 "}, Case{0, "NoiLucKhac "}, Case{4, "NoiLucKhac "}}) {
        d->Bdnow = c.bdnow;
        host.commands.clear();
        rightClickMember(views->form3D(), 13);
        EXPECT_EQ(host.commands, (std::vector<std::string>{c.window + id})) << c.bdnow;
    }
}

TEST_F(RightPress, AnAxisLabelOpensTheSpanEditorOnThatAxis) {
    cad::Document& d2 = views->Vdraw2D().document();
    for (const char* label : {"X1", "Y0"}) {
        cad::Entity* e = labelled(d2, "TextKT", label);
        ASSERT_NE(e, nullptr) << label;
        const auto* t = e->as<cad::TextData>();
        ASSERT_NE(t, nullptr);
        host.commands.clear();
        rightClick(views->form2D(), t->position);
        const std::string axis = std::string(label[0] == 'X' ? "X" : "Y");
        // The label's letter gives the axis and the rest its index: "X1" expects
        // "ChuanBiSuaLuoiNhip(1,1,X)". The preparation must come before the click that opens the
        // editor.
        EXPECT_EQ(host.commands, (std::vector<std::string>{"ChuanBiSuaLuoiNhip(1," + std::string(label + 1) + "," +
                                                               axis + ")",
                                                           "miSuaLuoiNhipClick"}))
            << label;
    }
}

TEST_F(RightPress, EmptySpaceOpensTheMenuWithItsStateUpToDate) {
    // A member is selected but no node, so of the two editing items only tbSaoChepThanh may be
    // enabled.
    model().MangThanh[static_cast<size_t>(d->LayTTThanh(13))].select = true;
    host.kieuBanVe = 4;
    d->CheDoVe = eCheDoBanVe::eBVDam;
    // Starts from false, so the true below must come from this press.
    views->form2D().AutoPopup = false;
    // 50 m off the origin on both axes, away from the drawing, so that the press meets no entity.
    rightClick(views->form2D(), {-50000, -50000, 0});
    EXPECT_TRUE(views->form2D().AutoPopup);
    EXPECT_TRUE(views->form2D().menu()->isVisible());
    EXPECT_TRUE(item("tbXY")->isChecked());
    EXPECT_FALSE(item("tbXZ")->isChecked());
    EXPECT_TRUE(item("tbBVDam")->isChecked());
    EXPECT_FALSE(item("tbSDKC")->isChecked());
    EXPECT_TRUE(item("tbSaoChepThanh")->isEnabled());
    EXPECT_FALSE(item("tbDCNut")->isEnabled());
    EXPECT_TRUE(item("tbThepDam")->isEnabled());
    EXPECT_FALSE(item("tbThepCot")->isEnabled());
    views->form2D().menu()->hide();
    // Locked: neither editing item, whatever is selected.
    host.khoa = true;
    // Now a node is selected as well as the member, so only the lock can keep both items disabled.
    model().MangNut[0].select = true;
    rightClick(views->form2D(), {-50000, -50000, 0});
    EXPECT_FALSE(item("tbSaoChepThanh")->isEnabled());
    EXPECT_FALSE(item("tbDCNut")->isEnabled());
}

} // namespace
} // namespace kp::test
