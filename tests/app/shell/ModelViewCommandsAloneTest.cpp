// The document area and the model views' commands over a stand-in for the main window: the add-member mode
// starts and ends on the two views (their own context menus back afterwards), the ortho button's caption
// decides ortho on both views, and the child windows are arranged for the model and for the drawing mode.

#include "FakeShellHost.h"

#include "DialogTestSupport.h"
#include "edit/EditLoadsTest.h"

#include "app/shell/CommandAreas.h"
#include "app/shell/DocumentArea.h"
#include "app/view/CadWindow.h"
#include "app/view/TDoHoa.h"
#include "platform/cad/view/CadView.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace kp::test {
namespace {

class ModelViewCommandsAlone : public ::testing::Test {
protected:
    void SetUp() override { ModelViewCommands(w).addTo(handlers); }

    void run(const std::string& item) { handlers.at(item)(); }
    cad::Document& doc2D() { return w.views().Vdraw2D().document(); }
    cad::Document& doc3D() { return w.views().Vdraw3D().document(); }
    cad::CadView& view2D() { return w.views().form2D().view(); }
    cad::CadView& view3D() { return w.views().form3D().view(); }
    // The child window holding a view's window.
    static QMdiSubWindow* sub(QWidget& form) { return qobject_cast<QMdiSubWindow*>(form.parentWidget()); }

    QApplication& app = shellAloneApp(); // before the views of the stand-in
    FakeShellHost w;
    CommandHandlers handlers;
};

TEST_F(ModelViewCommandsAlone, AddMemberModeStartsAndItsSecondUseGivesEachViewItsOwnMenuBack) {
    DocumentArea& area = w.documentArea();
    view2D().setContextMenuPolicy(Qt::ActionsContextMenu);
    view3D().setContextMenuPolicy(Qt::CustomContextMenu);
    w.HeThong().Snap.SnapMode = 17;
    doc2D().snapMode = 5;
    // Outside the mode, ending it changes nothing.
    area.CancelCmdNew();
    EXPECT_EQ(doc2D().snapMode, 5);
    EXPECT_EQ(view2D().contextMenuPolicy(), Qt::ActionsContextMenu);

    run("miThemThanh");
    EXPECT_TRUE(area.DangThemThanh());
    EXPECT_EQ(w.views().DoHoa()->Mouse_Act, eMouseAction::eMaddFra);
    EXPECT_TRUE(w.host.checkedItems["miThemThanh"]);
    EXPECT_TRUE(w.host.checkedItems["miThemThanh1"]);
    EXPECT_FALSE(w.project().CongTrinhThayDoi); // nothing drawn yet
    for (cad::Document* d : {&doc2D(), &doc3D()}) {
        EXPECT_EQ(d->snapMode, 17);
        EXPECT_EQ(d->activeLayer(), "Thanh");
    }
    EXPECT_EQ(view2D().contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(view3D().contextMenuPolicy(), Qt::NoContextMenu);

    // The toolbar's twin ends the mode the menu item started.
    run("miThemThanh1");
    EXPECT_FALSE(area.DangThemThanh());
    EXPECT_EQ(w.views().DoHoa()->Mouse_Act, eMouseAction::eMNone);
    EXPECT_FALSE(w.host.checkedItems["miThemThanh"]);
    EXPECT_FALSE(w.host.checkedItems["miThemThanh1"]);
    for (cad::Document* d : {&doc2D(), &doc3D()}) EXPECT_EQ(d->snapMode, 0);
    EXPECT_EQ(view2D().contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(view3D().contextMenuPolicy(), Qt::CustomContextMenu);
}

// "Gộp thanh" of two beam pieces whose parent beam represents a group: the merged beam replaces the pieces
// when they go ("Mặc định của chương trình"), and when they are kept ("Bỏ qua thanh") the model, its load and
// the groups stay as they were, never the merged beam lying on the pieces; the user is told why.
TEST_F(ModelViewCommandsAlone, AMergeReplacesItsPiecesOrLeavesTheModelAsItWas) {
    for (const char* nut : {"BtnDungXoa", "BtnMacDinh"}) {
        SCOPED_TRACE(nut);
        const bool boQua = std::string(nut) == "BtnDungXoa";
        auto k = input::test::khungCoTai335();
        w.project() = k->p;
        Model& m = w.project().model;
        TDoHoa* d = w.views().DoHoa();
        d->HS.HSmm = 1000;
        d->InitGraPhic();
        d->Cp = {"XY", 0, 0, 1};
        const int a = input::test::timThanh(m, 0, 0, 5, 0, 3.6), b = input::test::timThanh(m, 5, 0, 10, 0, 3.6);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        for (int i : {a, b}) {
            m.MangThanh[static_cast<size_t>(i)].TenDamMe = "DS A-T1";
            m.MangThanh[static_cast<size_t>(i)].select = true;
        }
        TNhomDam g;
        g.Ten = "NA";
        g.KieuNhom = true;
        g.DanhSachDam = {"DS A-T1", "DS A-T2"};
        g.DaiDien = "DS A-T1";
        w.project().groups.DsNhomDam = {g};
        w.project().CongTrinhThayDoi = false;
        const input::test::TongTai t0 = input::test::tongTai(m);
        const size_t soThanh = m.MangThanh.size();

        ui::RecordingNotifier rec;
        ui::ScopedNotifier scope(rec);
        input::test::onModal("TFormThongBaoXoaThanh",
                             [nut](QDialog* h) { h->findChild<QPushButton*>(nut)->click(); });
        run("miGopThanh");
        input::test::expectTai(input::test::tongTai(m).tong, t0.tong, nut);
        if (boQua) {
            EXPECT_EQ(m.MangThanh.size(), soThanh);
            EXPECT_EQ(input::test::timThanh(m, 0, 0, 10, 0, 3.6), -1);
            EXPECT_EQ(input::test::timThanh(m, 0, 0, 5, 0, 3.6), a);
            ASSERT_EQ(w.project().groups.DsNhomDam.size(), 1u);
            EXPECT_EQ(w.project().groups.DsNhomDam[0].DanhSachDam, g.DanhSachDam);
            EXPECT_EQ(w.project().groups.DsNhomDam[0].DaiDien, "DS A-T1");
            EXPECT_FALSE(w.project().CongTrinhThayDoi);
            ASSERT_EQ(rec.messages().size(), 1u);
            EXPECT_EQ(rec.messages()[0].text.rfind("Không gộp thanh vì thanh ", 0), 0u) << rec.messages()[0].text;
        } else {
            EXPECT_EQ(m.MangThanh.size(), soThanh - 1);
            EXPECT_GE(input::test::timThanh(m, 0, 0, 10, 0, 3.6), 0);
            EXPECT_TRUE(w.project().CongTrinhThayDoi);
        }
    }
}

// The caption alone says the state: only "Tắt" turns ortho on.
TEST_F(ModelViewCommandsAlone, TheOrthoButtonsCaptionDecidesOrthoOnBothViews) {
    struct Case {
        const char* before;
        const char* after;
        bool ortho;
    };
    const Case cases[] = {{"Vuông góc: Tắt", "Vuông góc: Bật", true},
                          {"Vuông góc: Bật", "Vuông góc: Tắt", false},
                          {"Khác", "Vuông góc: Tắt", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        w.BtnVuongGoc()->setText(QString::fromUtf8(c.before));
        doc2D().orthoMode = doc3D().orthoMode = !c.ortho;
        ModelViewCommands(w).BtnVuongGocClick();
        EXPECT_EQ(w.BtnVuongGoc()->text().toStdString(), c.after);
        EXPECT_EQ(doc2D().orthoMode, c.ortho);
        EXPECT_EQ(doc3D().orthoMode, c.ortho);
    }
}

// The first arrangement splits the area between the 3D view (left) and the 2D view; a later size change and
// "Hiển thị đầy đủ" lay out the current mode's arrangement: in the drawing mode the detail drawing shown on the
// right three quarters, back in the model mode the two views side by side again with the drawing hidden.
TEST_F(ModelViewCommandsAlone, ChildWindowsAreArrangedForTheModelAndForTheDrawing) {
    DocumentArea& area = w.documentArea();
    QMdiSubWindow* s3 = sub(w.views().form3D());
    QMdiSubWindow* s2 = sub(w.views().form2D());
    QMdiSubWindow* sb = sub(w.views().formBanVe());
    ASSERT_TRUE(s3 && s2 && sb);
    area.area().resize(1000, 600);
    area.area().show();
    QApplication::processEvents();
    QSize v = area.area().viewport()->size();
    EXPECT_EQ(s3->geometry(), QRect(0, 0, v.width() / 2, v.height()));
    EXPECT_EQ(s2->geometry(), QRect(v.width() / 2, 0, v.width() - v.width() / 2, v.height()));
    EXPECT_TRUE(sb->isHidden());

    // A viewport of 1220 by 620 pixels, of which the arrangement uses 1200 by 600.
    area.area().resize(area.area().size() - v + QSize(1220, 620));
    QApplication::processEvents();
    ASSERT_EQ(area.area().viewport()->size(), QSize(1220, 620));
    EXPECT_EQ(s3->geometry(), QRect(0, 0, 600, 600));
    EXPECT_EQ(s2->geometry(), QRect(600, 0, 600, 600));

    w.host.cheDoBanVe = true;
    run("mihienthidaydu");
    EXPECT_FALSE(sb->isHidden());
    EXPECT_EQ(sb->geometry(), QRect(300, 0, 900, 600));
    EXPECT_EQ(s3->geometry(), QRect(0, 0, 300, 200));
    EXPECT_EQ(s2->geometry(), QRect(0, 200, 300, 400));
    area.KichHoatCuaSo("TFrmBanVe");
    EXPECT_EQ(area.cuaSoDangChon(), 3);
    EXPECT_TRUE(area.LaCuaSoHoatDong("TFrmBanVe"));
    EXPECT_FALSE(area.LaCuaSoHoatDong("TForm2D"));

    w.host.cheDoBanVe = false;
    run("mihienthidaydu");
    EXPECT_TRUE(sb->isHidden());
    EXPECT_EQ(s3->geometry(), QRect(0, 0, 600, 600));
    EXPECT_EQ(s2->geometry(), QRect(600, 0, 600, 600));
}

// A size change in the drawing mode makes no first arrangement; until one has been made, neither "Hiển thị đầy
// đủ" nor a view's own resize moves a window.
TEST_F(ModelViewCommandsAlone, NothingIsArrangedBeforeTheFirstArrangement) {
    w.host.cheDoBanVe = true;
    DocumentArea& area = w.documentArea();
    QMdiSubWindow* s3 = sub(w.views().form3D());
    QMdiSubWindow* sb = sub(w.views().formBanVe());
    s3->setGeometry(10, 20, 300, 200);
    area.area().resize(1000, 600);
    area.area().show();
    QApplication::processEvents();
    run("mihienthidaydu");
    area.SapLaiCuaSo(false, false, true, false);
    EXPECT_EQ(s3->geometry(), QRect(10, 20, 300, 200));
    EXPECT_TRUE(sb->isHidden());
}

} // namespace
} // namespace kp::test
