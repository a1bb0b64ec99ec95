// Main-window commands that edit the model, run through their menu items on an opened project.

#include "DialogTestSupport.h"
#include "ShellFixture.h"

#include "app/view/ModelViews.h"
#include "platform/cad/model/NameCompare.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace kp::test {
namespace {

using input::test::onModal;

int demTheoLop(cad::Document& d, const char* layer) {
    int n = 0;
    for (int i = 0; i < d.count(); ++i)
        if (cad::sameName(d.item(i).layer, layer)) ++n;
    return n;
}

class ModelEditCommands : public OpenProjectTest {
protected:
    QWidget* thongSoThanh() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "TFormChonThongSoKhiThemThanh") return w;
        return nullptr;
    }
};

TEST_F(ModelEditCommands, ARollerSupportFromTheMenuReachesTheSelectedNodes) {
    model().MangNut[4].select = true;
    model().MangNut[5].select = true;
    onModal("TFormDKBien_LKCung", [](QDialog* d) {
        d->findChild<QToolButton*>("BtnGoiDiDong")->click();
        d->findChild<QPushButton*>("Bt_DongY")->click();
    });
    window().item("miDKBien_LKCung")->trigger();
    EXPECT_EQ(model().MangNut[4].DKB, "001000");
    EXPECT_EQ(model().MangNut[5].DKB, "001000");
    EXPECT_EQ(model().MangNut[6].DKB, "000000");
    EXPECT_FALSE(model().MangNut[4].select);
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(ModelEditCommands, AStoreyInsertedFromTheToolbarIsDrawnInTheViews) {
    const std::size_t soTang = model().MangTang.size(), soThanh = model().MangThanh.size();
    onModal("TFormThemTang", [](QDialog* d) {
        d->findChild<QComboBox*>("CbViTri")->setCurrentIndex(0); // above the top storey
        d->findChild<QComboBox*>("CbLayTheo")->setCurrentIndex(0);
        d->findChild<QPushButton*>("Bt_DongY")->click();
    });
    window().item("miThemTang1")->trigger();
    ASSERT_EQ(model().MangTang.size(), soTang + 1);
    EXPECT_GT(model().MangThanh.size(), soThanh);
    EXPECT_TRUE(window().CongTrinhThayDoi());
    EXPECT_EQ(demTheoLop(window().views().Vdraw3D().document(), "Thanh"), static_cast<int>(model().MangThanh.size()));
    for (const TGraphLine& t : model().MangThanh) EXPECT_NE(t.Parallel, 0) << t.Ten; // classes brought up to date
}

TEST_F(ModelEditCommands, TheNewMemberWindowFollowsTheAddMemberMode) {
    window().item("miThemThanh")->trigger();
    QWidget* w = thongSoThanh();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(window().thongSoThanhMoi().TietDienThanhMoi, model().DsTietDien[0].TenTietDien);
    // Closed by its close box, the next use shows it again and the mode stays on.
    w->close();
    EXPECT_FALSE(w->isVisible());
    window().item("miThemThanh")->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(window().item("miThemThanh")->isChecked());
    EXPECT_EQ(window().views().DoHoa()->Mouse_Act, eMouseAction::eMaddFra);
    // Used while the window shows, the command ends the mode and the window closes.
    window().item("miThemThanh1")->trigger();
    EXPECT_EQ(window().views().DoHoa()->Mouse_Act, eMouseAction::eMNone);
    EXPECT_FALSE(w->isVisible());
    // Ending the mode otherwise (Escape) closes it too.
    window().item("miThemThanh")->trigger();
    EXPECT_TRUE(w->isVisible());
    window().CancelCmdNew();
    EXPECT_FALSE(w->isVisible());
}

// The sample building with node B-2 of storey 1 moved 0.3 m along X, then "Thêm tầng" above storey 1, all
// through the menus: the axis the move made at 6.3 m stays secondary and keeps its name, the main axes keep their
// places and names, every member there keeps its names, and every member stands under a group that lists
// its parent while no single group names a parent that no member carries (what the drawings read).
class SampleEditCommands : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startOnSampleBuilding());
    }
    Model& model() { return window().project().model; }
    std::map<int, std::string> names() {
        std::map<int, std::string> r;
        for (const TGraphLine& t : model().MangThanh) r[t.Ten] = t.TenTD + "|" + t.TenDamMe + "|" + t.TenCotMe;
        return r;
    }
    void expectGroupsNameTheirMembers() {
        const GroupLists& g = window().project().groups;
        std::set<std::string> dam, cot;
        auto lists = [](const auto& groups, const auto& list, const std::string& group, const std::string& parent) {
            for (const auto& n : groups)
                if (n.Ten == group && std::find(((n.*list)).begin(), ((n.*list)).end(), parent) != ((n.*list)).end())
                    return true;
            return false;
        };
        for (const TGraphLine& t : model().MangThanh) {
            if (t.Parallel == 3) {
                cot.insert(t.TenCotMe);
                EXPECT_TRUE(lists(g.DsNhomCot, &TNhomCot::DanhSachCot, t.TenNhomCot, t.TenCotMe)) << t.TenTD;
            } else {
                dam.insert(t.TenDamMe);
                EXPECT_TRUE(lists(g.DsNhomDam, &TNhomDam::DanhSachDam, t.TenNhomDam, t.TenDamMe)) << t.TenTD;
            }
        }
        for (const TNhomDam& n : g.DsNhomDam) EXPECT_TRUE(n.KieuNhom || dam.count(n.Ten)) << n.Ten;
        for (const TNhomCot& n : g.DsNhomCot) EXPECT_TRUE(n.KieuNhom || cot.count(n.Ten)) << n.Ten;
    }
};

TEST_F(SampleEditCommands, AStoreyAddedAfterANodeMoveBringsBackNoMainAxis) {
    using Truc = std::vector<std::tuple<double, bool, std::string>>;
    auto truc = [](const std::vector<KTrucKT>& l) {
        Truc r;
        for (const KTrucKT& t : l) r.emplace_back(t.ToaDo, t.TrucChinh, t.TenKT);
        return r;
    };
    const Truc trucX = truc(model().MangTrucX), trucY = truc(model().MangTrucY);
    for (int i = 0; i < 4; ++i) notifier.scriptAnswer(ui::Answer::Yes); // questions (locked design, slabs) go on
    bool b2 = false;
    for (T3DPoint& n : model().MangNut) {
        n.select = std::fabs(n.x - 6) < 1e-4 && std::fabs(n.y - 5) < 1e-4 && std::fabs(n.z - 3.9) < 1e-4;
        b2 = b2 || n.select;
    }
    ASSERT_TRUE(b2);
    onModal("TFormDichChuyenNut", [](QDialog* d) {
        d->findChild<QLineEdit*>("TxtX")->setText("0.3");
        d->findChild<QPushButton*>("Bt_DongY")->click();
    });
    window().item("miDichChuyen")->setEnabled(true); // the node was selected in the model, not in a view
    window().item("miDichChuyen")->trigger();
    const Truc sauDichChuyen = truc(model().MangTrucX);
    ASSERT_EQ(sauDichChuyen.size(), trucX.size() + 1);
    EXPECT_NEAR(std::get<0>(sauDichChuyen[2]), 6.3, 1e-4);
    EXPECT_FALSE(std::get<1>(sauDichChuyen[2]));
    EXPECT_EQ(std::get<2>(sauDichChuyen[2]), "2'"); // named after axis 2
    expectGroupsNameTheirMembers();
    const std::map<int, std::string> ten = names();

    const std::size_t soTang = model().MangTang.size();
    onModal("TFormThemTang", [soTang](QDialog* d) {
        d->findChild<QComboBox*>("CbViTri")->setCurrentIndex(static_cast<int>(soTang) - 2); // above storey 1
        d->findChild<QComboBox*>("CbLayTheo")->setCurrentIndex(static_cast<int>(soTang) - 2);
        d->findChild<QPushButton*>("Bt_DongY")->click();
    });
    window().item("miThemTang")->setEnabled(true);
    window().item("miThemTang")->trigger();
    ASSERT_EQ(model().MangTang.size(), soTang + 1);
    EXPECT_EQ(truc(model().MangTrucX), sauDichChuyen);
    EXPECT_EQ(truc(model().MangTrucY), trucY);
    Truc chinh;
    for (const auto& t : truc(model().MangTrucX))
        if (std::get<1>(t)) chinh.push_back(t);
    EXPECT_EQ(chinh, trucX);
    const std::map<int, std::string> sau = names();
    for (const auto& [so, t] : ten) EXPECT_EQ(sau.at(so), t) << "member " << so;
    expectGroupsNameTheirMembers();
}

} // namespace
} // namespace kp::test
