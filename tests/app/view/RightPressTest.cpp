// The right press in the model views: menu state, a member's information or force window with the blink,
// a span axis label, empty space.

#include "PlaneFixture.h"

#include "app/view/ModelViews.h"
#include "platform/cad/view/CadView.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace kp::test {
namespace {

class RightPress : public PlaneFixture {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "right_press_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    void SetUp() override {
        PlaneFixture::SetUp();
        buildPlaneFrame();
        views = std::make_unique<ModelViews>(project, host);
        views->form2D().resize(900, 600);
        views->form3D().resize(900, 600);
        views->form2D().show();
        views->form3D().show();
        QApplication::processEvents();
        views->initGraphics();
        d = views->DoHoa();
        d->HS.HSmm = 1000;
        d->Cp = CurrentPlane{"XY", 0, 0, 1};
        views->buildViews();
        d->Mouse_Act = eMouseAction::eMSelFra;
        d->LockCacLayer();
    }
    void TearDown() override {
        views->form2D().menu()->hide();
        views->form3D().menu()->hide();
    }
    static cad::Entity* labelled(cad::Document& doc, const std::string& layer, const std::string& label) {
        for (int i = 0; i < doc.count(); ++i) {
            cad::Entity& e = doc.item(i);
            if (e.layer == layer && e.label == label) return &e;
        }
        return nullptr;
    }
    void rightClick(ModelViewWindow& w, cad::Point3 at) {
        const cad::Point3 s = w.control().viewport().toScreen(at);
        QTest::mouseClick(&w.view(), Qt::RightButton, {},
                          QPoint(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y))));
    }
    void rightClickMember(ModelViewWindow& w, int ten) {
        cad::Entity* e = labelled(w.control().document(), "Thanh", std::to_string(ten));
        ASSERT_NE(e, nullptr);
        const auto* l = e->as<cad::LineData>();
        rightClick(w, {(l->start.x + l->end.x) / 2, (l->start.y + l->end.y) / 2, (l->start.z + l->end.z) / 2});
    }
    QAction* item(const char* name) { return views->form2D().menu()->findChild<QAction*>(QString::fromUtf8(name)); }

    std::unique_ptr<ModelViews> views;
    TDoHoa* d = nullptr;
};

TEST_F(RightPress, AMemberBlinksInBothViewsWhileItsInformationIsOnShow) {
    cad::Entity* e2 = labelled(views->Vdraw2D().document(), "Thanh", "13");
    cad::Entity* e3 = labelled(views->Vdraw3D().document(), "Thanh", "13");
    ASSERT_TRUE(e2 && e3);
    e2->color = 0;
    e3->color = 7;
    bool running = false;
    host.onModal = [&] {
        running = views->form2D().Timer1->isActive();
        views->form2D().Timer1Timer();
        EXPECT_EQ(std::tuple(e2->color, e2->penWidth, e3->color, e3->penWidth), std::tuple(3, 50.0, 3, 50.0));
    };
    host.commands.clear();
    rightClickMember(views->form2D(), 13);
    EXPECT_EQ(host.commands, (std::vector<std::string>{"ThongTinThanh " + std::to_string(d->LayTTThanh(13))}));
    EXPECT_TRUE(running);
    EXPECT_FALSE(views->form2D().Timer1->isActive());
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
        EXPECT_EQ(host.commands, (std::vector<std::string>{"ChuanBiSuaLuoiNhip(1," + std::string(label + 1) + "," +
                                                               axis + ")",
                                                           "miSuaLuoiNhipClick"}))
            << label;
    }
}

TEST_F(RightPress, EmptySpaceOpensTheMenuWithItsStateUpToDate) {
    model().MangThanh[static_cast<size_t>(d->LayTTThanh(13))].select = true;
    host.kieuBanVe = 4;
    d->CheDoVe = eCheDoBanVe::eBVDam;
    views->form2D().AutoPopup = false;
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
    model().MangNut[0].select = true;
    rightClick(views->form2D(), {-50000, -50000, 0});
    EXPECT_FALSE(item("tbSaoChepThanh")->isEnabled());
    EXPECT_FALSE(item("tbDCNut")->isEnabled());
}

} // namespace
} // namespace kp::test
