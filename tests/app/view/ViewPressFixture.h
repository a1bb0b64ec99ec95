#pragma once
// Both model view windows shown on the plane frame of PlaneFixture, in the selection mode, with helpers that
// press the mouse on a point or on a labelled member line.

#include "PlaneFixture.h"

#include "app/view/ModelViews.h"
#include "platform/cad/view/CadView.h"

#include <QApplication>
#include <QTest>

#include <cmath>
#include <memory>
#include <string>

namespace kp::test {

class ViewPressFixture : public PlaneFixture {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "view_press_test";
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
    static cad::Entity* labelled(cad::Document& doc, const std::string& layer, const std::string& label) {
        for (int i = 0; i < doc.count(); ++i) {
            cad::Entity& e = doc.item(i);
            if (e.layer == layer && e.label == label) return &e;
        }
        return nullptr;
    }
    // Clicks the model point `at` in the window with button `b`.
    void click(ModelViewWindow& w, cad::Point3 at, Qt::MouseButton b = Qt::LeftButton) {
        const cad::Point3 s = w.control().viewport().toScreen(at);
        QTest::mouseClick(&w.view(), b, {}, QPoint(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y))));
    }
    // Clicks the middle of the member line labelled `ten` in the window.
    void clickMember(ModelViewWindow& w, int ten, Qt::MouseButton b = Qt::LeftButton) {
        cad::Entity* e = labelled(w.control().document(), "Thanh", std::to_string(ten));
        ASSERT_NE(e, nullptr) << ten;
        const auto* l = e->as<cad::LineData>();
        ASSERT_NE(l, nullptr);
        click(w, {(l->start.x + l->end.x) / 2, (l->start.y + l->end.y) / 2, (l->start.z + l->end.z) / 2}, b);
    }

    std::unique_ptr<ModelViews> views;
    TDoHoa* d = nullptr;
};

} // namespace kp::test
