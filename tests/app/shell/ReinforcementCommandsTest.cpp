// "Bố trí thép" of the beam menu (and "Bố trí thép dầm" of the 2D view): the beam reinforcement editor on the
// beam groups of the selected beams of the working plane's storey; OK writes the edited records back, draws
// the storey's beam details again and marks the project modified; cancel changes no record.

#include "ShellFixture.h"

#include "app/reinforcement/ui/TFormNhapThepDam.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace kp::test {
namespace {

// A beam of one span 220 x 500 between two 300 columns with one bottom bar of mark 7.
Kdamlt beam(const std::string& name) {
    Kdamlt b;
    b.Ten = name;
    b.TenDam_Don = name;
    b.sonhip = 1;
    KNhip s;
    s.ChieuDaiNhip = 5000;
    s.LoaiTietDien.Rong = 220;
    s.LoaiTietDien.Cao = 500;
    s.SoMCDTThep = 2;
    s.DTThepMCTren = {0, 80};
    s.DTThepMCDuoi = {80, 0};
    b.Nhip.push_back(s);
    b.sogoi = 2;
    Kgoi g;
    g.bgt = g.bgd = 300;
    g.dxgt = g.dxgd = 150;
    b.Goi = {g, g};
    b.Goi[0].TKT = "1";
    b.Goi[1].TKT = "2";
    KThepDC bar;
    bar.DK = 16;
    bar.Lop = 1;
    bar.ST = 2;
    bar.ktt = 4;
    bar.TDThep = {KTDThep{1, 0}, KTDThep{1, 5000}};
    bar.SH = 7;
    b.ThepDuoi = {bar};
    b.sthepDuoi = 1;
    return b;
}

class BeamReinforcementCommand : public OpenProjectTest {
protected:
    void SetUp() override {
        OpenProjectTest::SetUp();
        if (HasFatalFailure()) return;
        // Members 4 and 5 are beams of group "D1" (written in two letter cases), member 0 a column.
        Model& m = model();
        ASSERT_GE(m.MangThanh.size(), 6u);
        ASSERT_GE(m.MangTang.size(), 2u);
        for (std::size_t i : {std::size_t{4}, std::size_t{5}}) m.MangThanh[i].Parallel = 1;
        m.MangThanh[4].TenNhomDam = "D1";
        m.MangThanh[5].TenNhomDam = "d1";
        m.MangThanh[0].Parallel = 3;
        m.MangThanh[0].TenNhomDam = "D9";
        TNhomDam g;
        g.Ten = "D1";
        g.DaiDien = "D1";
        g.DanhSachDam = {"D1"};
        window().project().groups.DsNhomDam = {g};
        window().project().DuLieuDamLT.assign(m.MangTang.size(), {});
        window().project().DuLieuDamLT[1] = {beam("D1")};
        window().views().DoHoa()->Cp.CposZ = 1;
    }
    KArrDamLT& storey() { return window().project().DuLieuDamLT[1]; }
    cad::Document& detail() { return window().views().VDBanVe().document(); }
    int titles() {
        int n = 0;
        for (int i = 0; i < detail().count(); ++i)
            if (const auto* t = detail().item(i).as<cad::TextData>(); t && t->text.rfind("%%uDẦM ", 0) == 0) ++n;
        return n;
    }
    // Runs the command through `start` and lets `answer` act on the editor when it shows; true when it showed.
    bool run(const std::function<void(reinforcement::TFormNhapThepDam&)>& answer,
             const std::function<void()>& start = {}) {
        auto shown = std::make_shared<bool>(false);
        QTimer::singleShot(0, [shown, answer] {
            auto* f = qobject_cast<reinforcement::TFormNhapThepDam*>(QApplication::activeModalWidget());
            if (!f) {
                while (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
                return;
            }
            *shown = true;
            if (const char* dir = std::getenv("KP_GRAB_DIR"))
                f->grab().save(QString::fromStdString((fs::path(dir) / "beam-reinforcement-editor.png").string()));
            answer(*f);
        });
        if (start)
            start();
        else
            trigger("miBoTriThepDam", true);
        QApplication::processEvents();
        return *shown;
    }
};

TEST_F(BeamReinforcementCommand, NoSelectedBeamShowsNoEditor) {
    model().MangThanh[0].select = true; // a column only
    const KArrDamLT before = storey();
    EXPECT_FALSE(run([](reinforcement::TFormNhapThepDam& f) { f.reject(); }));
    EXPECT_EQ(storey(), before);
    EXPECT_FALSE(window().CongTrinhThayDoi());
}

// OK writes the edited bar back with its mark renumbered, draws the storey's beam details into the detail
// window and marks the project modified.
TEST_F(BeamReinforcementCommand, OkWritesBackAndDrawsTheStoreysBeamDetails) {
    model().MangThanh[0].select = true;
    model().MangThanh[4].select = true;
    model().MangThanh[5].select = true;
    ASSERT_EQ(titles(), 0);
    const bool shown = run([](reinforcement::TFormNhapThepDam& f) {
        auto* list = f.findChild<QListWidget*>("LstDanhSachDam");
        EXPECT_EQ(list->count(), 1);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Nhập thép cho dầm: D1"));
        ASSERT_EQ(f.Damlt().size(), 1u);
        f.Damlt()[0].ThepDuoi[0].DK = 20;
        f.findChild<QPushButton*>("Bt_DongY")->click();
    });
    ASSERT_TRUE(shown);
    ASSERT_EQ(storey().size(), 1u);
    EXPECT_EQ(storey()[0].ThepDuoi[0].DK, 20);
    EXPECT_EQ(storey()[0].ThepDuoi[0].SH, 1);
    EXPECT_TRUE(window().CongTrinhThayDoi());
    EXPECT_EQ(titles(), 1);
    EXPECT_EQ(window().TangBanVeDam(), 1);
    EXPECT_TRUE(window().project().groups.DsNhomDam[0].HienThi);
    EXPECT_FALSE(notifier.contains("Có lỗi"));
}

// Cancel from the 2D view's menu: the editor opens the same way and leaves the records as they were.
TEST_F(BeamReinforcementCommand, CancelFromTheTwoDimensionalViewChangesNoRecord) {
    model().MangThanh[4].select = true;
    const KArrDamLT before = storey();
    const bool shown = run(
        [](reinforcement::TFormNhapThepDam& f) {
            f.Damlt()[0].ThepDuoi.clear();
            f.findChild<QPushButton*>("Bt_Huybo")->click();
        },
        [this] {
            // The beam menu's item is on whenever the 2D menu offers the command (beams selected in the beam
            // drawing mode).
            window().item("miBoTriThepDam")->setEnabled(true);
            window().ChayLenh("miBoTriThepDamClick");
        });
    ASSERT_TRUE(shown);
    EXPECT_EQ(storey(), before);
    EXPECT_FALSE(window().CongTrinhThayDoi());
    EXPECT_EQ(titles(), 0);
}

} // namespace
} // namespace kp::test
