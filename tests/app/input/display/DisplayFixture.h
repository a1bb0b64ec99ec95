#pragma once
// The display dialogs' tests: the Qt application, a view object over two widget-less views with the
// sample frame of the view tests (a few inclined members and slab panels added), and a way to act on a
// modal dialog once it is shown.

#include "../../view/ViewFixture.h"
#include "../DialogTestSupport.h"

#include "app/input/display/DisplayDialogCommands.h"
#include "platform/ui/RecordingNotifier.h"

#include <QCheckBox>
#include <QRadioButton>

namespace kp::input::test {

using kp::test::count;
using kp::test::nut;
using kp::test::on;
using kp::test::thanh;

class DisplayFixture : public kp::test::ViewFixture {
protected:
    DisplayFixture() {
        ensureApplication();
        doHoa->InitGraPhic();
        buildFrame();
        // Two braces on the X = 0 face of the first storey: nodes 1 - 7 and 3 - 5.
        model().MangThanh.push_back(thanh(17, 1, 7, 0));
        model().MangThanh.push_back(thanh(18, 3, 5, 0));
        model().MangThanh[16].TenTD = "X1";
        model().MangThanh[17].TenTD = "X2";
        draw();
    }
    void draw() {
        doHoa->Cp = {"XY", 0, 0, 2};
        doc2D().eraseAll();
        doc3D().eraseAll();
        for (size_t i = 0; i < model().MangThanh.size(); ++i) {
            doHoa->DrawOneFrame(vd3D, static_cast<int>(i), false);
            if (model().MangThanh[i].Parallel != 3 && model().MangThanh[i].Parallel != 0 && i >= 12)
                doHoa->DrawOneFrame(vd2D, static_cast<int>(i), true);
        }
        doHoa->DrawAllJoint(0);
        doHoa->DrawAllJoint(1);
    }
    DisplayContext context() { return DisplayContext{project, *doHoa, nho, {}, nullptr}; }
    std::vector<int> selectedMembers() const {
        std::vector<int> v;
        for (const TGraphLine& t : project.model.MangThanh)
            if (t.select) v.push_back(t.Ten);
        return v;
    }
    std::vector<int> selectedNodes() const {
        std::vector<int> v;
        for (const T3DPoint& p : project.model.MangNut)
            if (p.select) v.push_back(p.Ten);
        return v;
    }

    RememberedDialogValues nho;
    ui::RecordingNotifier notes;
    ui::ScopedNotifier installed{notes};
};

} // namespace kp::input::test
