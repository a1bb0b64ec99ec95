// Main-window commands of the model views: the ortho button, the add-member mode and the load-case
// chooser.

#include "ShellFixture.h"

#include "app/input/display/DisplaySettings.h"
#include "app/project/CommandState.h"
#include "app/shell/LockIndicator.h"
#include "app/view/ModelViews.h"
#include "app/view/ViewControl.h"
#include "app/shell/DocumentArea.h"
#include "platform/cad/view/CadView.h"

#include <QComboBox>
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace kp::test {
namespace {

class ModelViewCommands : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        startOnProject();
    }
    TDoHoa& doHoa() { return *window().views().DoHoa(); }
    cad::Document& doc2D() { return window().views().Vdraw2D().document(); }
    cad::Document& doc3D() { return window().views().Vdraw3D().document(); }
};

TEST_F(ModelViewCommands, OrthoFollowsTheCaptionOnBothDocuments) {
    QPushButton* b = window().BtnVuongGoc();
    b->click();
    EXPECT_EQ(b->text().toStdString(), "Vuông góc: Bật");
    EXPECT_TRUE(doc3D().orthoMode);
    EXPECT_TRUE(doc2D().orthoMode);
    b->click();
    EXPECT_EQ(b->text().toStdString(), "Vuông góc: Tắt");
    EXPECT_FALSE(doc3D().orthoMode);
    EXPECT_FALSE(doc2D().orthoMode);
    // Any caption other than "Tắt" turns ortho off.
    b->setText("Khác");
    doc3D().orthoMode = doc2D().orthoMode = true;
    kp::ModelViewCommands(window()).BtnVuongGocClick();
    EXPECT_FALSE(doc3D().orthoMode);
    EXPECT_FALSE(doc2D().orthoMode);
}

TEST_F(ModelViewCommands, AddMemberModeAndItsEnd) {
    window().setCongTrinhThayDoi(false);
    window().item("miThemThanh1")->trigger();
    EXPECT_EQ(doHoa().Mouse_Act, eMouseAction::eMaddFra);
    EXPECT_TRUE(window().item("miThemThanh1")->isChecked());
    EXPECT_TRUE(window().item("miThemThanh")->isChecked());
    EXPECT_FALSE(window().CongTrinhThayDoi()); // entering the mode changes nothing
    EXPECT_FALSE(doHoa().DaPhanRa);
    EXPECT_FALSE(doHoa().DaMeshThanh);
    for (cad::Document* d : {&doc2D(), &doc3D()}) {
        EXPECT_EQ(d->snapMode, window().HeThong().Snap.SnapMode);
        EXPECT_EQ(d->activeLayer(), "Thanh");
    }
    EXPECT_EQ(window().views().form2D().view().contextMenuPolicy(), Qt::NoContextMenu);
    // A second use leaves the mode.
    window().item("miThemThanh")->trigger();
    EXPECT_EQ(doHoa().Mouse_Act, eMouseAction::eMNone);
    EXPECT_FALSE(window().item("miThemThanh1")->isChecked());
    for (cad::Document* d : {&doc2D(), &doc3D()}) EXPECT_EQ(d->snapMode, 0);
    EXPECT_NE(window().views().form2D().view().contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(ModelViewCommands, CancelInTheNormalModeChangesNothing) {
    doc2D().snapMode = 17;
    doc3D().snapMode = 3;
    doHoa().Mouse_Act = eMouseAction::eMSelFra;
    window().CancelCmdNew();
    EXPECT_EQ(doc2D().snapMode, 17);
    EXPECT_EQ(doc3D().snapMode, 3);
    EXPECT_EQ(doHoa().Mouse_Act, eMouseAction::eMSelFra);
}

TEST_F(ModelViewCommands, LoadCaseChoiceSetsTheCurrentCase) {
    QComboBox* cb = window().CbTHTai();
    ASSERT_EQ(cb->count(), 2);
    cb->setCurrentIndex(1);
    emit cb->activated(1);
    EXPECT_EQ(window().project().Beside.THTaiHienHanh, 1);
    EXPECT_EQ(window().THTaiHienHanh(), 1);
}

// The load drawings of a view (symbols and value texts of layers "1THT" and "1TEXT"), one text per entity,
// sorted: what a case's loads look like in that view.
std::vector<std::string> loadDrawing(const cad::Document& d) {
    std::vector<std::string> out;
    for (int i = 0; i < d.count(); ++i) {
        const cad::Entity& e = d.item(i);
        if (e.layer != "1THT" && e.layer != "1TEXT") continue;
        std::string t = e.layer + ":" + std::string(e.kindName());
        if (const auto* l = e.as<cad::LineData>())
            t += ":" + std::to_string(l->start.x) + "," + std::to_string(l->start.y) + "," + std::to_string(l->end.x) +
                 "," + std::to_string(l->end.y);
        if (const auto* x = e.as<cad::TextData>()) t += ":" + x->text;
        out.push_back(t);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Whatever window is active when the case changes in the tool bar and the loads are drawn, each view's title
// names the case whose loads it shows: the drawing under a title equals the one of that case drawn afresh.
TEST_F(ModelViewCommands, EachViewsTitleNamesTheCaseWhoseLoadsItShows) {
    TFormMain& w = window();
    const auto activate = [&](int which) {
        w.documentArea().KichHoatCuaSo(which == 2 ? "TForm2D" : "TForm3D");
        QApplication::processEvents();
        ASSERT_EQ(w.cuaSoDangChon(), which);
    };
    const auto chooseCase = [&](int k) {
        w.CbTHTai()->setCurrentIndex(k);
        emit w.CbTHTai()->activated(k);
    };
    const auto& cases = w.project().model.DsTruongHopTai;
    ASSERT_EQ(cases.size(), 2u);
    ViewControl& v2 = w.views().Vdraw2D();
    ViewControl& v3 = w.views().Vdraw3D();
    const auto caption = [](ViewControl& v) { return v.caption(); };

    // The loads are shown with their values written beside them.
    const auto showValues = [&] {
        if (doHoa().HienThi() == eKieuHienThi::eGiaTriTaiTrong) return; // shown already
        ThongSoHienThi t = LayThongSoHienThi(doHoa());
        t.HienThi = eKieuHienThi::eGiaTriTaiTrong;
        GanThongSoHienThi(doHoa(), t);
    };
    // Each case drawn afresh in both views: its look there.
    std::vector<std::vector<std::string>> ref2D, ref3D;
    for (int k = 0; k < 2; ++k) {
        chooseCase(k);
        for (int which : {2, 1}) {
            activate(which);
            w.item("miTaiTrong_DoHoa")->trigger();
        }
        showValues();
        ref2D.push_back(loadDrawing(doc2D()));
        ref3D.push_back(loadDrawing(doc3D()));
        EXPECT_NE(caption(v2).find("-[" + cases[static_cast<std::size_t>(k)].Tentai + "]"), std::string::npos);
    }
    ASSERT_NE(ref2D[0], ref2D[1]) << "the two cases look alike in the 2D view";
    ASSERT_NE(ref3D[0], ref3D[1]) << "the two cases look alike in the 3D view";

    const auto expectTitlesMatchDrawings = [&](const std::string& step) {
        SCOPED_TRACE(step);
        for (auto [v, doc, ref] : {std::tuple{&v2, &doc2D(), &ref2D}, std::tuple{&v3, &doc3D(), &ref3D}}) {
            const std::string t = caption(*v);
            int named = -1;
            for (int k = 0; k < 2; ++k)
                if (t.size() > cases[static_cast<std::size_t>(k)].Tentai.size() + 3 &&
                    t.compare(t.size() - cases[static_cast<std::size_t>(k)].Tentai.size() - 3, std::string::npos,
                              "-[" + cases[static_cast<std::size_t>(k)].Tentai + "]") == 0)
                    named = k;
            ASSERT_GE(named, 0) << t;
            EXPECT_EQ(loadDrawing(*doc), (*ref)[static_cast<std::size_t>(named)]) << t;
        }
    };
    // Changes of case with either window active, loads drawn in either, and the 2D plane moved up and back,
    // in turn.
    const struct {
        int activeAtChange;
        int caseChosen;
        int activeAtDrawing; // 0: no drawing command
        bool movePlane;
    } steps[] = {{2, 0, 0, false}, {1, 1, 0, true},  {2, 1, 2, false}, {1, 0, 0, false},
                 {2, 0, 1, true},  {1, 1, 2, false}, {2, 0, 0, true},  {1, 1, 1, false}};
    for (const auto& st : steps) {
        activate(st.activeAtChange);
        chooseCase(st.caseChosen);
        expectTitlesMatchDrawings("case " + std::to_string(st.caseChosen) + " chosen in window " +
                                  std::to_string(st.activeAtChange));
        if (st.activeAtDrawing != 0) {
            activate(st.activeAtDrawing);
            w.item("miTaiTrong_DoHoa")->trigger();
            showValues();
            expectTitlesMatchDrawings("loads drawn in window " + std::to_string(st.activeAtDrawing));
        }
        if (st.movePlane) {
            // Back on the plane of the references, the 2D view is drawn anew there.
            activate(2);
            const std::string truoc = caption(v2);
            for (const char* item : {"mitienlen", "mixuong"}) {
                w.item(item)->setEnabled(true);
                w.item(item)->trigger();
            }
            ASSERT_EQ(caption(v2).substr(0, caption(v2).find('-')), truoc.substr(0, truoc.find('-')));
            expectTitlesMatchDrawings("2D plane moved away and back");
        }
    }
}

// "Khóa" shows the lock where the user looks: both items ticked with the closed padlock, "Đã khóa" in the
// status bar, and every item the lock greys says why in its tool tip (the menus show tool tips); the footing
// assignment stays open to a node at the foundation level. Unlocking takes all of it back.
TEST_F(ModelViewCommands, TheLockShowsItsStateAndTheGreyedItemsSayWhy) {
    TFormMain& w = window();
    const auto lockItems = [&](bool locked) {
        for (const char* n : {"miKhoa", "miKhoa1"}) {
            SCOPED_TRACE(n);
            EXPECT_TRUE(w.item(n)->isCheckable());
            EXPECT_EQ(w.item(n)->isChecked(), locked);
            EXPECT_FALSE(w.item(n)->icon().isNull());
        }
        EXPECT_EQ(w.statusText(6).toStdString(), locked ? "Đã khóa" : "");
        int greyed = 0;
        for (const std::string& n : MucTatKhiKhoa()) {
            QAction* a = w.item(n);
            if (!a) continue;
            SCOPED_TRACE(n);
            const QString caption = a->text().remove(QLatin1Char('&'));
            if (locked) {
                if (a->isEnabled()) continue; // not greyed by the lock alone (a VESK-only item, say)
                ++greyed;
                EXPECT_EQ(a->toolTip(), caption + QStringLiteral(" – ") + QString::fromUtf8(kLyDoKhoa));
                for (QObject* o : a->associatedObjects()) {
                    if (auto* menu = qobject_cast<QMenu*>(o)) {
                        EXPECT_TRUE(menu->toolTipsVisible());
                    }
                }
            } else if (a->isEnabled() || BuocCanLamTruoc(n).empty()) {
                EXPECT_EQ(a->toolTip(), caption);
                EXPECT_TRUE(a->statusTip().isEmpty());
            } else {
                // Greyed by the selection: the step it waits for.
                const QString step = QString::fromStdString(BuocCanLamTruoc(n));
                EXPECT_EQ(a->toolTip(), caption + QStringLiteral(" – ") + step);
                EXPECT_EQ(a->statusTip(), step);
            }
        }
        if (locked) {
            EXPECT_GT(greyed, 30);
        }
    };
    ASSERT_FALSE(w.project().DaChayThietKe);
    const qint64 openPicture = w.item("miKhoa")->icon().cacheKey();

    w.item("miKhoa")->trigger();
    ASSERT_TRUE(w.project().DaChayThietKe);
    lockItems(true);
    EXPECT_NE(w.item("miKhoa")->icon().cacheKey(), openPicture);
    EXPECT_FALSE(w.item("miGanTietDienChoThanh")->isEnabled());
    // A node at the foundation level chosen on the locked project: its footing can be assigned.
    Model& m = w.project().model;
    ASSERT_FALSE(m.MangTang.empty());
    bool chon = false;
    for (T3DPoint& n : m.MangNut) {
        n.select = !chon && std::abs(n.z - m.MangTang.front().ToaDo) < 1e-9;
        chon = chon || n.select;
    }
    ASSERT_TRUE(chon);
    doHoa().CountSelectedFrames();
    EXPECT_TRUE(w.item("miGanThongSoMongCoc")->isEnabled());
    EXPECT_TRUE(w.item("miGanThongSoMongDon")->isEnabled());
    EXPECT_FALSE(w.item("miGanLienKetCung")->isEnabled()) << "node assignments stay locked";

    // "Không" to the question keeps the lock, and the items keep showing it.
    notifier.scriptAnswer(ui::Answer::No);
    w.item("miKhoa")->trigger();
    ASSERT_TRUE(w.project().DaChayThietKe);
    lockItems(true);

    notifier.scriptAnswer(ui::Answer::Yes);
    w.item("miKhoa1")->trigger();
    ASSERT_FALSE(w.project().DaChayThietKe);
    lockItems(false);
}

// Items that wait for an earlier step (a drawing on show, chosen nodes or footings) say which step in their
// tool tip while greyed, in the menu as on the toolbar, and show their caption alone once enabled.
TEST_F(ModelViewCommands, GreyedItemsThatWaitForAStepNameIt) {
    TFormMain& w = window();
    const std::vector<std::string> khoa = MucTatKhiKhoa();
    struct Case {
        const char* item;
        const char* step;
        bool greyedOnOpen; // greyed as the project opens, with no drawing shown and nothing chosen
    };
    const Case cases[] = {
        {"miTuDongBoTriThepDam", "Bản vẽ › Bản vẽ dầm", true},
        {"miThongKeThepCot", "Bản vẽ › Bản vẽ cột", true},
        {"miGanThongSoMongDon", "các nút chân cột", true},
        {"miXoaMong", "Chọn toàn bộ móng", true},
        {"miTheHienBVMong", "Bản vẽ › Bản vẽ móng", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(std::count(khoa.begin(), khoa.end(), c.item), 0) << "the lock's tool tip would be overwritten";
        QAction* a = w.item(c.item);
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->isEnabled(), !c.greyedOnOpen);
        if (!c.greyedOnOpen) w.setItemEnabled(c.item, false);
        const QString caption = a->text().remove(QLatin1Char('&')).trimmed();
        EXPECT_TRUE(a->toolTip().startsWith(caption + QStringLiteral(" – Cần "))) << a->toolTip().toStdString();
        EXPECT_TRUE(a->toolTip().contains(QString::fromUtf8(c.step))) << a->toolTip().toStdString();
        for (QObject* o : a->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(o)) {
                EXPECT_TRUE(menu->toolTipsVisible());
            }
        }
        w.setItemEnabled(c.item, true);
        EXPECT_EQ(a->toolTip(), caption);
        EXPECT_TRUE(a->statusTip().isEmpty());
    }
}

TEST_F(ModelViewCommands, LeavingTheProgramEndsTheAddMemberMode) {
    window().documentArea().ThemPhanTuThanh();
    window().setCongTrinhThayDoi(false);
    window().mn_ThoatClick();
    EXPECT_FALSE(window().isVisible());
}

// The load and library commands open their dialogs; closing them without confirming changes nothing.
TEST_F(ModelViewCommands, LoadAndLibraryCommandsOpenTheirDialogs) {
    for (const char* item : {"miTruonghoptai", "miToHopTaiTrong", "miThuVienTaiTuong", "miThuVienTaiSan"}) {
        SCOPED_TRACE(item);
        window().setCongTrinhThayDoi(false);
        const auto cases = window().project().model.DsTruongHopTai.size();
        bool shown = false;
        QTimer::singleShot(0, [&shown] {
            if (QWidget* d = QApplication::activeModalWidget()) {
                shown = true;
                static_cast<QDialog*>(d)->reject();
            }
        });
        window().item(item)->trigger();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(notifier.contains("Chức năng này chưa có"));
        EXPECT_FALSE(window().CongTrinhThayDoi());
        EXPECT_EQ(window().project().model.DsTruongHopTai.size(), cases);
    }
}

TEST_F(ModelViewCommands, ADefinitionCommandOpensItsDialogAndCancelChangesNothing) {
    window().setCongTrinhThayDoi(false);
    const auto materials = window().project().model.DsVatLieu.size();
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            shown = true;
            static_cast<QDialog*>(d)->reject();
        }
    });
    window().item("miDNVatLieu")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(notifier.contains("Chức năng này chưa có"));
    EXPECT_FALSE(window().CongTrinhThayDoi());
    EXPECT_EQ(window().project().model.DsVatLieu.size(), materials);
}

} // namespace
} // namespace kp::test
