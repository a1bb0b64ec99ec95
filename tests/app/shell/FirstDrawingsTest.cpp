// The first drawings of a project made with "Tạo mới", as a new user makes them: a grid of 3 x 1 bays of
// 6 m by 5 m and two storeys, a dead load on the beams and the standard combinations, saved and designed; then
// "Bản vẽ dầm", "Bản vẽ cột" and "Mặt bằng kết cấu" through the menus, with the groups the new project
// starts with and no grouping by the user. The beams span from column to column, the columns are named
// on the plan and stacked on their sheet, and the items that work on the drawing data open from the menus.

#include "DesignedSample.h"
#include "ShellFixture.h"

#include "../input/DialogTestSupport.h"

#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "drawing/services/BangThongKeCauKien.h"
#include "platform/cad/model/NameCompare.h"
#include "shared/model/TTaiThanh.h"
#include "tests/app/input/display/StoreyDialogDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <string>

namespace kp::test {
namespace {

using input::test::click;
using input::test::onModal;

class FirstDrawings : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        start();
        ASSERT_EQ(itemState("minew"), 1);
        onModal("TFormChonKieuTaoMoi", [](QDialog* k) {
            onModal("TFormNew", [](QDialog* d) {
                const std::pair<const char*, const char*> fields[] = {
                    {"Ed_bX", "3"}, {"Ed_By", "1"}, {"Ed_Lx", "6"}, {"Ed_Ly", "5"}, {"Ed_st", "2"}};
                for (const auto& [name, value] : fields) d->findChild<QLineEdit*>(name)->setText(value);
                onModal("TFormGanTDBanDau", [](QDialog* g) { g->findChild<QPushButton*>("BtnOK")->click(); });
                d->findChild<QPushButton*>("BtnOK")->click();
            });
            k->findChild<QPushButton*>("BtnMacDinh")->click();
        });
        window().item("minew")->trigger();
        ASSERT_TRUE(window().DaMoCongTrinh());
        ASSERT_EQ(model().MangTang.size(), 3u);

        // A dead load of 1.2 T/m on every beam (gravity is held as the global-Z kind, negated), then the
        // standard combinations generated in the combination manager.
        ProjectTables& p = window().project();
        for (TGraphLine& t : model().MangThanh) {
            if (t.Parallel == 3) continue;
            t.TT.at(0).SoTTT = 1;
            t.TT.at(0).Tai[1] = taiPhanBoDeuTrongLuc(1.2);
        }
        onModal("TFormSolieutohop", [](QDialog* d) {
            click(d, "BtnMacdinh");
            click(d, "BtnTaoToHop");
            click(d, "BtnDongy");
        });
        ASSERT_EQ(itemState("miToHopTaiTrong"), 1);
        window().item("miToHopTaiTrong")->trigger();
        // The design command saves the new project under a name first.
        nextFile = (projects() / "Moi.tzk").string();
        ASSERT_TRUE(runDesign());
        ASSERT_TRUE(fs::exists(projects() / "Moi.tzk"));
        const TFlags& f = p.CongTrinh.Flag;
        ASSERT_TRUE(f.KQTK_Dam && f.KQTK_Cot) << "the new project is not designed";
        notifier.clear();
    }

    bool runDesign() { return runDesignThroughWindow(window()); }

    // Runs the enabled menu item `item` with the storey `storey` and the kind `kind` chosen in the dialog.
    void drawThroughMenu(const char* item, int storey, const char* kind) {
        ASSERT_EQ(itemState(item), 1) << item;
        onModal("TFormXemtheotang", [storey, kind](QDialog* d) {
            chooseStoreyAndKind(d, storey, kind);
            click(d, "Bt_DongY");
        });
        window().item(item)->trigger();
        QApplication::processEvents();
        for (const auto& m : notifier.messages()) ADD_FAILURE() << item << ": message \"" << m.text << "\"";
        notifier.clear();
    }
    // Runs the enabled menu item `item`, whose dialog `dialog` is closed with `button`.
    void runThroughMenu(const char* item, const char* dialog, const char* button) {
        ASSERT_EQ(itemState(item), 1) << item;
        bool shown = false;
        onModal(dialog, [&shown, button](QDialog* d) {
            shown = true;
            click(d, button);
        });
        window().item(item)->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(shown) << dialog;
        for (const auto& m : notifier.messages()) ADD_FAILURE() << item << ": message \"" << m.text << "\"";
        notifier.clear();
    }

    Model& model() { return window().project().model; }
    cad::Document& drawing() { return window().views().VDBanVe().document(); }
};

TEST_F(FirstDrawings, BeamsSpanFromColumnToColumnAndColumnsAreNamedAndStacked) {
    ProjectTables& p = window().project();
    const int k = 1; // the storey at 3.9 m
    ASSERT_NEAR(model().MangTang[k].ToaDo, 3.9, 1e-9);
    // The new project holds one group per parent beam and per parent column, every member in its own.
    EXPECT_FALSE(p.groups.DsNhomDam.empty());
    EXPECT_FALSE(p.groups.DsNhomCot.empty());
    for (const TGraphLine& t : model().MangThanh)
        EXPECT_EQ(t.Parallel == 3 ? t.TenNhomCot : t.TenNhomDam, t.Parallel == 3 ? t.TenCotMe : t.TenDamMe);

    // The items that work on the drawing data wait for the drawings.
    for (const char* item : {"miDanhLaiSoHieuThepDam", "miXacLapTSBVDam", "miDanhLaiSoHieuThepCot"})
        EXPECT_EQ(itemState(item), 0) << item;

    drawThroughMenu("miBVDam", k, "RadBanVeDam");
    const KArrDamLT& dams = p.DuLieuDamLT.at(k);
    // Two beams along X over four columns each, four beams along Y over two.
    ASSERT_EQ(dams.size(), 6u);
    int shown = 0;
    for (const Kdamlt& d : dams) {
        SCOPED_TRACE(d.Ten);
        const bool alongX = std::fabs(d.DLVe.at(0).Yd - d.DLVe.at(0).Yc) < 1;
        EXPECT_EQ(d.sonhip, alongX ? 3 : 1);
        ASSERT_EQ(d.Goi.size(), static_cast<std::size_t>(d.sonhip) + 1);
        for (const Kgoi& g : d.Goi) EXPECT_FALSE(g.TenGoiDuoi.empty());
        for (const KNhip& n : d.Nhip) EXPECT_NEAR(n.ChieuDaiNhip, alongX ? 6000 : 5000, 1);
        shown += d.HienDam;
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(drawing().count(), 0);
    EXPECT_EQ(itemState("miDanhLaiSoHieuThepDam"), 1);
    EXPECT_EQ(itemState("miXacLapTSBVDam"), 1);
    EXPECT_EQ(itemState("miTuDongBoTriThepDam"), 1);
    EXPECT_EQ(itemState("miDanhLaiSoHieuThepCot"), 0);
    runThroughMenu("miDanhLaiSoHieuThepDam", "TFormDanhLaiSoHieuThep", "Bt_DongY");
    runThroughMenu("miXacLapTSBVDam", "TFormXacLapTSBVDam", "Bt_Huybo");

    drawThroughMenu("miBVCot", k, "RadBanVeCot");
    const KDuLieuCot& cot = p.DuLieuCot;
    ASSERT_EQ(oneBasedCount(cot.mtcot), 8); // one stack per grid point
    for (std::size_t i = 1; i < cot.mtcot.size(); ++i) {
        EXPECT_FALSE(cot.mtcot[i].tencot.empty());
        EXPECT_EQ(cot.mtcot[i].MCthep.size(), static_cast<std::size_t>(cot.sotang) + 1);
    }
    EXPECT_GT(drawing().count(), 0);
    EXPECT_EQ(itemState("miDanhLaiSoHieuThepCot"), 1);
    runThroughMenu("miDanhLaiSoHieuThepCot", "TFormDanhLaiSoHieuThep", "Bt_DongY");

    drawThroughMenu("miMBKC", k, "RadMatBangKC");
    int columns = 0, names = 0, beamLabels = 0;
    for (int i = 0; i < drawing().count(); ++i) {
        const cad::Entity& e = drawing().item(i);
        columns += e.kind() == cad::EntityKind::Rect && cad::sameName(e.layer, "Bao");
        names += e.kind() == cad::EntityKind::Text && cad::sameName(e.layer, "Text") && e.color == 4;
        beamLabels += e.xdata.find("Ten dam") != nullptr;
    }
    EXPECT_EQ(columns, 8);
    EXPECT_EQ(names, 8);
    EXPECT_EQ(beamLabels, 6);
    const std::vector<drawing::DamThongKe> rows = drawing::LapBangThongKeCauKien(window().drawingState(), 3900);
    EXPECT_FALSE(rows.empty());
    for (const drawing::DamThongKe& r : rows) EXPECT_FALSE(r.Tendam.empty());

    // Back to the scheme: the items wait for the drawing mode again.
    window().item("miSDKC")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(window().DangCheDoBanVe());
    for (const char* item : {"miDanhLaiSoHieuThepDam", "miXacLapTSBVDam", "miDanhLaiSoHieuThepCot",
                             "miTuDongBoTriThepDam", "miTuDongBoTriThepCot"})
        EXPECT_EQ(itemState(item), 0) << item;
}

} // namespace
} // namespace kp::test
