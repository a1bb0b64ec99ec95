#pragma once
// What the tests of the beam reinforcement editor share: the fixture with the data the window opens on,
// clicks on the elevation at model points and the bars' main lines found by their labels.

#include "app/reinforcement/ui/LenhSuaThepDam.h"
#include "app/reinforcement/ui/TFormNhapThepDam.h"
#include "platform/cad/render/Viewport.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/app/input/DialogTestSupport.h"
#include "tests/app/reinforcement/BeamRecords.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace kp::reinforcement::test {

// The application, the messages recorded, and the members, groups and storey records the window opens on.
class BeamEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        input::test::ensureApplication();
        old = ui::setNotifier(&rec);
    }
    void TearDown() override { ui::setNotifier(old); }

    // The window on the fixture's data with its editing commands, shown at 1400 x 900 and laid out.
    std::unique_ptr<TFormNhapThepDam> moVoiLenh(kp::drawing::LibraryState& state, TDLfrmSHT& dl) {
        auto f = std::make_unique<TFormNhapThepDam>(members, groups, storey, caoChu);
        CaiDatLenhSuaThep(*f, state, dl);
        f->resize(1400, 900);
        f->show();
        QApplication::processEvents();
        QApplication::processEvents();
        return f;
    }

    ui::RecordingNotifier rec;
    ui::Notifier* old = nullptr;
    std::vector<TGraphLine> members;
    std::vector<TNhomDam> groups;
    KArrDamLT storey;
    double caoChu = 0;
};

// A left click on `v` at the screen point of the model point (x, y).
inline void clickAt(cad::CadView* v, double x, double y) {
    const cad::Point3 s = v->viewport().toScreen({x, y, 0});
    QTest::mouseClick(v, Qt::LeftButton, {},
                      QPoint(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y))));
}

// The main line of the bar labelled `label` ("0-THEPDUOI-1-2"); null when there is none.
inline const cad::LineData* mainLine(const cad::Document& doc, const std::string& label) {
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).label == label)
            return doc.item(i).as<cad::LineData>();
    return nullptr;
}

} // namespace kp::reinforcement::test
