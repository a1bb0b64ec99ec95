/*
 * Runs the span and storey editor commands with scripted dialogs and checks what reaches the
 * model, the modified flag, the views and the slab panels. Each test registers a handler with
 * onModal before calling the command; the handler plays the user, filling table cells, ticking the
 * node-moving box and clicking a button. The command then copies the dialog's lists into the
 * project. The last test needs no dialog and runs the storey-by-storey loop on its own.
 */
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
#include <set>
#include <stdexcept>
#include <vector>

namespace kp::input {
namespace {

class GridCommandsUi : public test::GridDialogTest {
protected:
    // Levels are sums such as 3.9 + 4 x 3.6, which floating point does not hold exactly, so they
    // are compared within 1e-9.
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
        // A fresh project for each pass; otherwise the second would start with the height already
        // 4 and the modified flag already set, and would pass even if its edit were lost.
        p = test::generatedProject();
        GridCommandContext c{p, nho, span, nullptr, nullptr};
        test::onModal("TfrmSualuoitang", [doublePick](QDialog* d) {
            auto* g = d->findChild<QTableWidget*>("GridZ");
            // A double pick on the top storey line opens the editor on its height cell.
            if (doublePick) {
                // GridZ lists the top storey in row 0, the reverse of MangTang, where it is last.
                EXPECT_EQ(g->currentRow(), 0);
                EXPECT_EQ(g->currentColumn(), 2);
            }
            g->item(0, 2)->setText(QStringLiteral("4"));
            d->findChild<QCheckBox*>("ChkDichChuyenNutTheoLuoi")->setChecked(true);
            d->findChild<QPushButton*>("BtnOk")->click();
        });
        ASSERT_TRUE(LenhSuaLuoiTang(c, doublePick, 0));
        // The top storey grows from 3.6 to 4, so its level goes from 18.3 to 18.7; the 5 x 5 bays
        // put 6 x 6 = 36 nodes on it.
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
        // GridX runs in axis order, so row 5 is the last axis, moved from 20 to 22.
        d->findChild<QTableWidget*>("GridX")->item(5, 1)->setText(QStringLiteral("22"));
        d->findChild<QCheckBox*>("ChkDCNutTheoLuoi")->setChecked(true);
        d->findChild<QPushButton*>("BtnOK")->click();
    });
    ASSERT_TRUE(LenhSuaLuoiNhip(c));
    EXPECT_EQ(p.model.MangTrucX.back().ToaDo, 22);
    EXPECT_EQ(p.model.MangTrucX[4].KhoangCach, 6);
    // 6 Y axes times 6 levels, the base included, gives 36 nodes on the moved axis.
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

// A 2 x 2 bay storey with its four slab panels: moving an axis with its nodes rebuilds the panels on the
// new corners, and each keeps its kind and section; without node moving the panels stay as they were.
class SpanEditPanels : public test::GridDialogTest {
protected:
    // The slab section must be in the project before the generator runs, since without one it
    // makes no panels.
    SpanEditPanels() {
        TTietDienSan san;
        san.TenTietDien = "SAN12";
        san.ChieuDay = 0.12;
        p.model.DsTietDienSan.push_back(san);
        const std::string tam = "SAN12";
        KhoiTaoSoDoDoHoa(p, views, false, &tam);
    }
    // The panels as the sets of their corner nodes' x coordinates.
    std::multiset<std::set<double>> outlinesX() const {
        // A multiset, because the two panels of one X bay have the same x set and both must count.
        std::multiset<std::set<double>> r;
        for (const TShell& s : p.model.MangTam) {
            std::set<double> xs;
            for (int ten : s.DinhSan) {
                // LayTTNut turns a node's name into its index, negative when there is no such
                // node.
                const int n = p.model.LayTTNut(ten);
                if (n >= 0) xs.insert(p.model.MangNut[static_cast<size_t>(n)].x);
            }
            r.insert(xs);
        }
        return r;
    }
    bool editAxis2(const char* toaDo, bool dichChuyen) {
        GridCommandContext c{p, nho, span, views.DoHoa(), nullptr};
        test::onModal("TfrmSuaLuoiNhip", [toaDo, dichChuyen](QDialog* d) {
            d->findChild<QTableWidget*>("GridX")->item(1, 1)->setText(QString::fromLatin1(toaDo));
            // The box is set either way, so the result does not depend on the state the dialog
            // opens with.
            d->findChild<QCheckBox*>("ChkDCNutTheoLuoi")->setChecked(dichChuyen);
            d->findChild<QPushButton*>("BtnOK")->click();
        });
        return LenhSuaLuoiNhip(c);
    }
    ProjectTables p = test::generatedProject(ThamSoLuoi{2, 2, 1, 4, 4, 3.6, 3.9});
    RememberedDialogValues nho;
    TfrmSuaLuoiNhip span;
    RecordingViewHost host;
    // Declared after p and host because members are built in declaration order and the views are
    // built from both.
    ModelViews views{p, host};
};

TEST_F(SpanEditPanels, PanelsFollowTheMovedAxis) {
    ASSERT_EQ(p.model.MangTam.size(), 4u);
    ASSERT_EQ(outlinesX(), (std::multiset<std::set<double>>{{0, 4}, {0, 4}, {4, 8}, {4, 8}}));
    ASSERT_TRUE(editAxis2("5", true));
    EXPECT_TRUE(m_rec.messages().empty());
    ASSERT_EQ(p.model.MangTam.size(), 4u);
    // Only the second axis moves, from 4 to 5; the corners at 0 and 8 stay, and two Y bays give
    // each x pair twice.
    EXPECT_EQ(outlinesX(), (std::multiset<std::set<double>>{{0, 5}, {0, 5}, {5, 8}, {5, 8}}));
    for (const TShell& s : p.model.MangTam) {
        EXPECT_EQ(s.TD, "SAN12");
        EXPECT_EQ(s.kieusan, 1);
        EXPECT_NEAR(s.TamShell.z, 3.9, 1e-9);
        // The drawn outline (millimetres, just inside the members) lies at the new corners.
        ASSERT_FALSE(s.DinhOffSet.empty());
        for (const KDiem& k : s.DinhOffSet) {
            // Each outline point must be near one of its own panel's corners in both x and y: for
            // a corner at x 5 m, between 4990 and 5010 mm, so a point left at 4000 fails.
            EXPECT_TRUE(std::any_of(s.DinhSan.begin(), s.DinhSan.end(), [&](int ten) {
                const int n = p.model.LayTTNut(ten);
                return n >= 0 && std::fabs(p.model.MangNut[static_cast<size_t>(n)].x * 1000 - k.x) < 10 &&
                       std::fabs(p.model.MangNut[static_cast<size_t>(n)].y * 1000 - k.y) < 10;
            })) << "outline point " << k.x << ", " << k.y;
        }
    }
    EXPECT_EQ(p.CongTrinh.SoTam, 4);
    ASSERT_NE(views.DoHoa(), nullptr);
    EXPECT_TRUE(views.DoHoa()->DaMeshThanh);
}

TEST_F(SpanEditPanels, WithoutNodeMovingThePanelsStay) {
    std::vector<int> names;
    for (const TShell& s : p.model.MangTam) names.push_back(s.Ten);
    ASSERT_TRUE(editAxis2("5", false));
    std::vector<int> after;
    for (const TShell& s : p.model.MangTam) after.push_back(s.Ten);
    // Names are compared as well as outlines, so panels replaced by renamed ones of the same shape
    // would also show.
    EXPECT_EQ(after, names);
    EXPECT_EQ(outlinesX(), (std::multiset<std::set<double>>{{0, 4}, {0, 4}, {4, 8}, {4, 8}}));
}

// A storey whose panel step fails or throws is reported by name; the storeys after it still run.
TEST_F(GridCommandsUi, AFailedStoreyIsReportedAndTheNextFollows) {
    std::vector<int> ran;
    ChayTungTang(p.model, [&ran](int k) {
        // Recorded before the failures, so the list shows that storeys 1 and 3 were tried as well.
        ran.push_back(k);
        if (k == 1) return false;
        if (k == 3) throw std::runtime_error("hỏng");
        return true;
    });
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(m_rec.messages().size(), 2u);
    // A step returning false is reported with the storey's name alone; a thrown exception adds its
    // own text after a colon.
    EXPECT_EQ(m_rec.messages()[0].text, "Có lỗi khi mesh shell\r" + p.model.MangTang[1].TenTang);
    EXPECT_EQ(m_rec.messages()[1].text, "Có lỗi khi mesh shell\r" + p.model.MangTang[3].TenTang + ": hỏng");
}

} // namespace
} // namespace kp::input
