// The beam commands of the main window on a small project: the alignment of the selected beams, the
// commands that need a shown storey's beam drawing, the renumbering of column bar marks and the drawing
// settings, each reached through its menu item.

#include "ShellFixture.h"

#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "drawing/Norvikcad.h"

#include "DialogTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

namespace kp::test {
namespace {

using input::test::click;
using input::test::onModal;

class BeamCommands : public OpenProjectTest {
protected:
    ProjectTables& project() { return window().project(); }
    void selectMembers(std::initializer_list<std::size_t> members) {
        for (TGraphLine& t : model().MangThanh) t.select = false;
        for (std::size_t i : members) model().MangThanh[i].select = true;
        window().views().DoHoa()->CountSelectedFrames();
    }
};

TEST_F(BeamCommands, AlignmentWritesTheSelectedBeamsClearsTheSelectionAndMarksTheProjectModified) {
    // Member 4 has a known section, member 7 none; member 0 is a column.
    for (TGraphLine& t : model().MangThanh) t.LechTKTB = 40;
    selectMembers({0, 4, 7});
    onModal("TFormCanChinhDam", [](QDialog* d) {
        d->findChild<QRadioButton*>("RadDungTam")->setChecked(true);
        d->findChild<QLineEdit*>("TxtCanMatDam")->setText("0.05");
        click(d, "Bt_DongY");
    });
    trigger("miCanChinhDam", true);
    const auto& m = model().MangThanh;
    EXPECT_EQ(m[4].LechTKTB, -2);
    EXPECT_EQ(m[4].CanMatDam, 0.05);
    EXPECT_EQ(m[7].LechTKTB, 40) << "no section: the centre code is not written";
    EXPECT_EQ(m[7].CanMatDam, 0.05);
    EXPECT_EQ(m[0].LechTKTB, 40) << "columns are left alone";
    EXPECT_EQ(m[0].CanMatDam, -2);
    EXPECT_EQ(m[5].CanMatDam, 0) << "an unselected beam";
    for (const TGraphLine& t : m) EXPECT_FALSE(t.select);
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(BeamCommands, CancelledDialogsChangeNothing) {
    selectMembers({4});
    const Model before = model();
    const std::pair<const char*, const char*> items[] = {{"miCanChinhDam", "TFormCanChinhDam"},
                                                         {"miXacLapTSBVDam", "TFormXacLapTSBVDam"},
                                                         {"miThongKeThepDam", "TFormChonXuatThongKe"}};
    for (const auto& [item, dialog] : items) {
        onModal(dialog, [](QDialog* d) { click(d, "Bt_Huybo"); });
        trigger(item, true);
    }
    for (std::size_t i = 0; i < before.MangThanh.size(); ++i) {
        EXPECT_EQ(model().MangThanh[i].LechTKTB, before.MangThanh[i].LechTKTB) << i;
        EXPECT_EQ(model().MangThanh[i].CanMatDam, before.MangThanh[i].CanMatDam) << i;
        EXPECT_EQ(model().MangThanh[i].select, before.MangThanh[i].select) << i;
    }
    EXPECT_TRUE(project().groups.DsNhomDam2.empty());
    EXPECT_FALSE(window().CongTrinhThayDoi());
}

TEST_F(BeamCommands, StoreyCommandsWithoutAShownBeamDrawingOnlyTellTheUser) {
    ASSERT_EQ(window().TangBanVeDam(), -1);
    project().DuLieuDamLT.resize(model().MangTang.size());
    for (const char* item : {"miTuDongBoTriThepDam", "miDanhLaiSoHieuThepDam"}) {
        notifier.clear();
        auto opened = std::make_shared<int>(0);
        input::test::rejectModalsFor(200, opened);
        trigger(item, true);
        QTest::qWait(250);
        EXPECT_EQ(*opened, 0) << item;
        EXPECT_TRUE(notifier.contains("Bạn hãy xem bản vẽ dầm của một tầng trước.")) << item;
    }
    // A storey index beyond the beam data is no shown storey either.
    window().setTangBanVeDam(static_cast<int>(project().DuLieuDamLT.size()));
    notifier.clear();
    trigger("miTuDongBoTriThepDam", true);
    EXPECT_TRUE(notifier.contains("Bạn hãy xem bản vẽ dầm của một tầng trước."));
    // Nor is a storey's index while another drawing, or none, is on show.
    window().setTangBanVeDam(0);
    notifier.clear();
    trigger("miDanhLaiSoHieuThepDam", true);
    EXPECT_TRUE(notifier.contains("Bạn hãy xem bản vẽ dầm của một tầng trước."));
    // The column marks are renumbered on the column sheet only.
    notifier.clear();
    auto opened = std::make_shared<int>(0);
    input::test::rejectModalsFor(200, opened);
    trigger("miDanhLaiSoHieuThepCot", true);
    QTest::qWait(250);
    EXPECT_EQ(*opened, 0);
    EXPECT_TRUE(notifier.contains("Chưa có bản vẽ cột nào được hiển thị. Bạn hãy xem bản vẽ cột trước."));
    EXPECT_FALSE(window().CongTrinhThayDoi());
}

TEST_F(BeamCommands, DrawingSettingsAreKeptForTheNextOpening) {
    onModal("TFormXacLapTSBVDam", [](QDialog* d) {
        d->findChild<QLineEdit*>("TxtKCLopThepDam")->setText("75");
        click(d, "Bt_DongY");
    });
    trigger("miXacLapTSBVDam", true);
    EXPECT_EQ(window().DuLieuForm().ThongSoBanVeDam.TxtKCLopThepDam, 75);
    EXPECT_FALSE(window().CongTrinhThayDoi()) << "nothing reads the values";
}

} // namespace
} // namespace kp::test
