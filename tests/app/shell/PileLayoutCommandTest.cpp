// The pile layout window of the main window: "Móng cọc" → "&Thêm" → "Bố trí cọc" opens the program's one
// window, which keeps its layout from one use to the next, and the new pile cap reaches the project.

#include "DialogTestSupport.h"
#include "ShellFixture.h"

#include "app/foundation/TFormBoTriCoc.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>

namespace kp::test {
namespace {

using input::test::click;
using input::test::onModal;

using PileLayoutCommand = ShellTest;

TEST_F(PileLayoutCommand, ThePileCapListAddsACapLaidOutInTheMainWindowsLayoutWindow) {
    start({QString::fromStdString(copySampleBuilding().string())});
    ASSERT_TRUE(window().DaMoCongTrinh());
    FoundationLists& f = window().project().foundations;
    ASSERT_FALSE(f.DsCoc.empty());
    const std::size_t caps = f.DsMongDon_Coc.size();
    foundation::TFormBoTriCoc* seen = nullptr;
    onModal("TFormDNMongCoc", [&seen](QDialog* list) {
        onModal("TFormThemDNMongCoc", [&seen](QDialog* cap) {
            cap->findChild<QLineEdit*>("TxtTenMong")->setText("MC9");
            onModal("TFormBoTriCoc", [&seen](QDialog* w) {
                seen = static_cast<foundation::TFormBoTriCoc*>(w);
                w->findChild<QComboBox*>("CbSoCoc")->setEditText("6");
                click(w, "BtnTuDongBoTri");
                click(w, "Bt_DongY");
            });
            click(cap, "BtnBoTriCoc");
            click(cap, "Bt_DongY");
        });
        click(list, "CmdThem");
        click(list, "Bt_DongY");
    });
    QAction* a = window().item("miDNMongCoc");
    ASSERT_NE(a, nullptr);
    a->setEnabled(true);
    a->trigger();
    EXPECT_FALSE(notifier.contains("Chức năng này chưa có"));
    EXPECT_EQ(seen, window().formBoTriCoc());
    ASSERT_EQ(f.DsMongDon_Coc.size(), caps + 1);
    const TMongDon_Coc& m = f.DsMongDon_Coc.back();
    EXPECT_EQ(m.Ten, "MC9");
    EXPECT_EQ(m.BoTriCoc.size(), 6u);
    EXPECT_EQ(m.LoaiCoc, f.DsCoc.front().Ten);
    EXPECT_TRUE(window().CongTrinhThayDoi());
    // The window keeps the accepted layout after the use.
    EXPECT_EQ(window().formBoTriCoc()->BoTriCoc.LuoiCoc.size(), 7u);
}

} // namespace
} // namespace kp::test
