// Clicks of the selection mode in the model views: members, beams, nodes and footings, in both views.

#include "ViewPressFixture.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

namespace kp::test {
namespace {

class SelectionPress : public ViewPressFixture {
protected:
    // Returns -100 when the entity is not drawn, so a missing entity cannot pass for one of the
    // expected colours 0, 1 or 3.
    int color(cad::Document& doc, const std::string& layer, int ten) {
        cad::Entity* e = labelled(doc, layer, std::to_string(ten));
        return e ? e->color : -100;
    }
    // Goes from the member's number to its index through LayTTThanh. The index is not checked
    // here, so the number must exist in the model.
    TGraphLine& member(int ten) { return model().MangThanh[static_cast<size_t>(d->LayTTThanh(ten))]; }
};

TEST_F(SelectionPress, AMemberClickSelectsAndDeselectsInBothViews) {
    cad::Document& d2 = views->Vdraw2D().document();
    cad::Document& d3 = views->Vdraw3D().document();
    // The click goes to one window only, but the selection colour 3 has to appear in both
    // documents.
    clickMember(views->form2D(), 13);
    EXPECT_TRUE(member(13).select);
    EXPECT_EQ(color(d2, "Thanh", 13), 3);
    EXPECT_EQ(color(d3, "Thanh", 13), 3);
    EXPECT_EQ(host.statusText(0), "Số phần tử đã chọn: 1");
    clickMember(views->form2D(), 13);
    EXPECT_FALSE(member(13).select);
    EXPECT_EQ(color(d2, "Thanh", 13), 0);
    EXPECT_EQ(color(d3, "Thanh", 13), 0);
    // Deselected from the 3D window, the 2D entity takes colour 1.
    clickMember(views->form3D(), 13);
    EXPECT_TRUE(member(13).select);
    EXPECT_EQ(views->ManHinhHoatDong, 1);
    clickMember(views->form3D(), 13);
    EXPECT_FALSE(member(13).select);
    EXPECT_EQ(color(d3, "Thanh", 13), 0);
    EXPECT_EQ(color(d2, "Thanh", 13), 1);
}

TEST_F(SelectionPress, APressWhileACommandRunsOnlyRecounts) {
    // Flagged in the model without a click, so the later count of 1 comes from this member and
    // shows that the press recounted without selecting member 13.
    member(14).select = true;
    // The started pan leaves a command running in the 2D view, which is the state under test; it
    // must still be running when the click arrives.
    views->Vdraw2D().startPan();
    ASSERT_TRUE(views->Vdraw2D().isCommandRunning());
    const int before = color(views->Vdraw2D().document(), "Thanh", 13);
    clickMember(views->form2D(), 13);
    views->Vdraw2D().cancelCommand();
    EXPECT_FALSE(member(13).select);
    EXPECT_EQ(color(views->Vdraw2D().document(), "Thanh", 13), before);
    EXPECT_EQ(host.statusText(0), "Số phần tử đã chọn: 1");
}

TEST_F(SelectionPress, OneSpanSelectsAndDeselectsItsWholeBeam) {
    for (int ten : {13, 14}) member(ten).TenDamMe = "D1";
    member(15).TenDamMe = "d1"; // another beam: names compare exactly
    d->Chonphantu = 10;
    d->LockCacLayer();
    clickMember(views->form2D(), 13);
    EXPECT_TRUE(member(13).select);
    EXPECT_TRUE(member(14).select);
    EXPECT_FALSE(member(15).select);
    for (int ten : {13, 14}) {
        EXPECT_EQ(color(views->Vdraw2D().document(), "Thanh", ten), 3) << ten;
        EXPECT_EQ(color(views->Vdraw3D().document(), "Thanh", ten), 3) << ten;
    }
    // The second click goes to the other span, so deselecting, like selecting, works on the whole
    // beam whichever span is hit.
    clickMember(views->form2D(), 14);
    EXPECT_FALSE(member(13).select);
    EXPECT_FALSE(member(14).select);
    EXPECT_EQ(color(views->Vdraw3D().document(), "Thanh", 13), 0);
}

TEST_F(SelectionPress, InBeamModeAColumnClickDoesNothing) {
    d->Chonphantu = 10;
    d->LockCacLayer();
    clickMember(views->form3D(), 1); // member 1 is a column of the ground storey
    EXPECT_FALSE(member(1).select);
    EXPECT_NE(color(views->Vdraw3D().document(), "Thanh", 1), 3);
}

TEST_F(SelectionPress, ANodeClickAddsAMarkerInEachViewAndASecondRemovesThem) {
    d->Chonphantu = 1;
    d->LockCacLayer();
    const int ten = tenNut(1, 0, 1); // x 6, y 0, level 3.5
    T3DPoint& p = model().MangNut[static_cast<size_t>(d->LayTTNut(ten))];
    // Selected nodes are marked by points on layer "Temp". The counts are compared with those
    // taken before the first click, so markers already present do not matter.
    auto markers = [](cad::Document& doc) { return static_cast<int>(on(doc, "Temp", "VDPOINT").size()); };
    cad::Document& d2 = views->Vdraw2D().document();
    cad::Document& d3 = views->Vdraw3D().document();
    const int m2 = markers(d2), m3 = markers(d3);
    // The model holds metres and the drawing millimetres, so the node at x = 6 is clicked at 6000.
    // The plan is flat, hence z = 0 although the node lies at level 3.5.
    click(views->form2D(), {p.x * 1000, p.y * 1000, 0});
    EXPECT_TRUE(p.select);
    EXPECT_EQ(markers(d2), m2 + 1);
    EXPECT_EQ(markers(d3), m3 + 1);
    click(views->form2D(), {p.x * 1000, p.y * 1000, 0});
    EXPECT_FALSE(p.select);
    EXPECT_EQ(markers(d2), m2);
    EXPECT_EQ(markers(d3), m3);
    // A deselected node's square goes back to colour 5, not to the 0 or 1 that a deselected member
    // takes.
    for (cad::Document* doc : {&d2, &d3}) {
        for (const cad::Entity* e : on(*doc, "Nut", "VDRECT")) {
            const cad::XDataItem* x = e->xdata.find("TenNut");
            if (x && x->asInt() == ten) {
                EXPECT_EQ(e->color, 5);
            }
        }
    }
}

TEST_F(SelectionPress, FootingsInThe3DWindowOnlyRecount) {
    d->Chonphantu = 8;
    // Set directly in the model, so the count of 1 belongs to this member; the click on member 13
    // in footing mode adds nothing.
    member(20).select = true;
    clickMember(views->form3D(), 13);
    EXPECT_FALSE(member(13).select);
    EXPECT_EQ(host.statusText(0), "Số phần tử đã chọn: 1");
}

TEST_F(SelectionPress, AddMemberModeFollowsThePointerAndTheRightButtonRestarts) {
    d->Mouse_Act = eMouseAction::eMaddFra;
    // Starts from the other window's value, so the 1 expected below has to come from the pointer
    // moving over the 3D view. sendEvent delivers the event before it returns, so the value can be
    // read at once.
    views->ManHinhHoatDong = 2;
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), QPointF(30, 30), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&views->form3D().view(), &move);
    EXPECT_EQ(views->ManHinhHoatDong, 1);
    d->DiemDau = true;
    d->DiemCuoi = true;
    // In this mode the right button drops both picked ends and leaves a command running for the
    // next member, and the context menu stays closed.
    QTest::mouseClick(&views->form3D().view(), Qt::RightButton, {}, QPoint(40, 40));
    EXPECT_FALSE(d->DiemDau);
    EXPECT_FALSE(d->DiemCuoi);
    EXPECT_TRUE(views->Vdraw3D().isCommandRunning());
    EXPECT_FALSE(views->form3D().menu()->isVisible());
}

} // namespace
} // namespace kp::test
