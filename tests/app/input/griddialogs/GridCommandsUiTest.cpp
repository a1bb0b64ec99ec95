#include "app/input/griddialogs/GridCommandsUi.h"
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"
#include "app/view/ModelViews.h"
#include "app/view/RecordingViewHost.h"

#include "GridDialogSupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kp::input {
namespace {

class GridCommandsUi : public test::GridDialogTest {
protected:
    int nodesAtZ(double z) const {
        return static_cast<int>(std::count_if(p.model.MangNut.begin(), p.model.MangNut.end(),
                                              [z](const T3DPoint& n) { return std::fabs(n.z - z) < 1e-9; }));
    }
    ProjectTables p = test::generatedProject();
    RememberedDialogValues nho;
    TfrmSuaLuoiNhip span;
};

// The storey editor opened by a double pick on a storey line changes the model as "Sửa lưới tầng" does.
TEST_F(GridCommandsUi, AStoreyEditFromADoublePickReachesTheModel) {
    for (bool doublePick : {false, true}) {
        SCOPED_TRACE(doublePick);
        p = test::generatedProject();
        GridCommandContext c{p, nho, span, nullptr, nullptr};
        test::onModal("TfrmSualuoitang", [doublePick](QDialog* d) {
            auto* g = d->findChild<QTableWidget*>("GridZ");
            // A double pick on the top storey line opens the editor on its height cell.
            if (doublePick) {
                EXPECT_EQ(g->currentRow(), 0);
                EXPECT_EQ(g->currentColumn(), 2);
            }
            g->item(0, 2)->setText(QStringLiteral("4"));
            d->findChild<QCheckBox*>("ChkDichChuyenNutTheoLuoi")->setChecked(true);
            d->findChild<QPushButton*>("BtnOk")->click();
        });
        ASSERT_TRUE(LenhSuaLuoiTang(c, doublePick, 0));
        EXPECT_DOUBLE_EQ(p.model.MangTang.back().ToaDo, 18.7);
        EXPECT_EQ(nodesAtZ(18.7), 36);
        EXPECT_TRUE(p.CongTrinhThayDoi);
    }
}

TEST_F(GridCommandsUi, SpanEditMovesNodesAndRedrawsTheViews) {
    RecordingViewHost host;
    ModelViews views(p, host);
    views.initGraphics();
    views.buildViews();
    GridCommandContext c{p, nho, span, views.DoHoa(), nullptr};
    test::onModal("TfrmSuaLuoiNhip", [](QDialog* d) {
        d->findChild<QTableWidget*>("GridX")->item(5, 1)->setText(QStringLiteral("22"));
        d->findChild<QCheckBox*>("ChkDCNutTheoLuoi")->setChecked(true);
        d->findChild<QPushButton*>("BtnOK")->click();
    });
    ASSERT_TRUE(LenhSuaLuoiNhip(c));
    EXPECT_EQ(p.model.MangTrucX.back().ToaDo, 22);
    EXPECT_EQ(p.model.MangTrucX[4].KhoangCach, 6);
    EXPECT_EQ(std::count_if(p.model.MangNut.begin(), p.model.MangNut.end(), [](const T3DPoint& n) { return n.x == 22; }),
              36);
    EXPECT_TRUE(span.ArrXTam.empty()); // the lists are emptied after the copy
    EXPECT_TRUE(p.CongTrinhThayDoi);
    EXPECT_GT(views.Vdraw3D().document().count(), 0);

    // Cancel changes nothing.
    p.CongTrinhThayDoi = false;
    test::onModal("TfrmSuaLuoiNhip", [](QDialog* d) { d->findChild<QPushButton*>("BtnHuy")->click(); });
    EXPECT_FALSE(LenhSuaLuoiNhip(c));
    EXPECT_FALSE(p.CongTrinhThayDoi);
}

} // namespace
} // namespace kp::input
