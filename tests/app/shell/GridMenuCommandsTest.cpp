// The grid editors opened from a pick on an axis or storey label, and the beam kind view, from the main
// window on an open project.

#include "ShellFixture.h"

#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"
#include "app/view/ModelViews.h"
#include "platform/cad/view/CadView.h"

#include "../input/DialogTestSupport.h"

#include <QTableWidget>

namespace kp::test {
namespace {

using input::test::click;
using input::test::onModal;

class GridMenuCommands : public OpenProjectTest {
protected:
    // The program's span grid editor, once made.
    input::TfrmSuaLuoiNhip* spanEditor() {
        return dynamic_cast<input::TfrmSuaLuoiNhip*>(window().findChild<QDialog*>("TfrmSuaLuoiNhip"));
    }
};

// A pick on the label of Y axis 1 opens the span editor on that row; the menu command afterwards opens the
// whole grid again.
TEST_F(GridMenuCommands, AnAxisLabelOpensTheSpanEditorOnThatAxis) {
    ASSERT_GE(model().MangTrucY.size(), 2u);
    int row = -1;
    onModal("TfrmSuaLuoiNhip", [&row](QDialog* d) {
        row = d->findChild<QTableWidget*>("GridY")->currentRow();
        click(d, "BtnHuy");
    });
    window().ChuanBiSuaLuoiNhip(true, 1, false);
    window().ChayLenh("miSuaLuoiNhipClick");
    EXPECT_EQ(row, 1);
    input::TfrmSuaLuoiNhip* editor = spanEditor();
    ASSERT_NE(editor, nullptr);
    onModal("TfrmSuaLuoiNhip", [](QDialog* d) { click(d, "BtnHuy"); });
    window().item("miSuaLuoiNhip")->trigger();
    EXPECT_FALSE(editor->Sua1luoi);
    EXPECT_FALSE(window().CongTrinhThayDoi());
}

// A pick on a storey label opens the storey editor even before any grid command ran in this window, and
// the height typed there reaches the model.
TEST_F(GridMenuCommands, AStoreyLabelOpensTheStoreyEditor) {
    ASSERT_EQ(spanEditor(), nullptr);
    ASSERT_FALSE(model().MangTang.empty());
    const double top = model().MangTang.back().ToaDo;
    bool opened = false;
    onModal("TfrmSualuoitang", [&opened](QDialog* d) {
        opened = true;
        auto* g = d->findChild<QTableWidget*>("GridZ");
        g->item(0, 2)->setText(QString::number(g->item(0, 2)->text().toDouble() + 0.5));
        click(d, "BtnOk");
    });
    // The nodes stay: the top floor is left below its storey, which the question names first.
    notifier.scriptAnswer(ui::Answer::Yes);
    window().SuaLuoiTangTaiTang(0);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(notifier.contains("Các sàn sau sẽ nằm ở cao độ không có tầng nào"));
    EXPECT_NEAR(model().MangTang.back().ToaDo, top + 0.5, 1e-9);
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

// "Chuyển đổi kiểu dầm" shows the beams and changes nothing.
TEST_F(GridMenuCommands, TheBeamKindViewChangesNothing) {
    int beams = 0;
    for (const TGraphLine& t : model().MangThanh) beams += t.Parallel != 3 && t.Show != 'K';
    int shown = -1;
    onModal("TFormKieuDam", [&shown](QDialog* d) {
        shown = d->findChild<cad::CadView*>("VDPro")->document().count();
        click(d, "Bt_Huybo");
    });
    window().BatTatMuc("miChuyenDoiKieuDam", true); // a beam-drawing item, enabled with the beam drawings
    window().item("miChuyenDoiKieuDam")->trigger();
    EXPECT_EQ(shown, beams);
    EXPECT_FALSE(window().CongTrinhThayDoi());
}

} // namespace
} // namespace kp::test
