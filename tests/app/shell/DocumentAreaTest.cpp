// The document area's three child windows on the designed sample building. Closing one with its × (its close
// event) hides it and deletes neither the window nor the view inside it; every command that shows, arranges or
// draws in the windows then runs on, and shows the window again where it needs it. Closing the drawing window
// returns to the scheme with the model windows arranged side by side again. The zoom items act on the active
// window, the drawing window included.

#include "DesignedSample.h"

#include "app/shell/CommandTable.h"
#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "tests/app/input/display/StoreyDialogDriver.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace kp::test {
namespace {

using input::test::click;

// The windows, as bits of a set.
constexpr int k3D = 1, k2D = 2, kBanVe = 4, kModel = k2D | k3D, kAll = k2D | k3D | kBanVe;

const char* windowName(int w) { return w == k3D ? "3D" : w == k2D ? "2D" : "drawing"; }

// Answers the modal dialogs that the commands open: the storey dialog gets the storey and kind the running
// row asks for (cancelled when the row asks for none); every other dialog is cancelled.
class ModalAnswers {
public:
    ModalAnswers() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m) return;
            auto* d = qobject_cast<QDialog*>(m);
            if (!d) {
                m->close();
                return;
            }
            if (d->objectName() == "TFormXemtheotang" && kind) {
                chooseStoreyAndKind(d, storey, kind);
                click(d, "Bt_DongY");
                return;
            }
            d->reject();
        });
        m_timer.start(20);
    }
    int storey = -1;
    const char* kind = nullptr; // the storey dialog's kind button for the running command; null: cancel

private:
    QTimer m_timer;
};

// A command of the command table that shows, arranges or draws in the windows, and the windows it needs on
// screen after it ran from the scheme with one window closed.
struct Row {
    const char* item;
    int needs;
    const char* kind = nullptr; // the storey dialog's kind button for the storey items
    bool lowest = false;        // on the lowest storey (the foundations' one), not the one at 3.9 m
};

const Row kRows[] = {
    // The view menu and the view toolbar.
    {"mirefresh", 0},
    {"mirefresh1", 0},
    {"misetElement", 0},
    {"misetElement1", 0},
    {"mivungchon", 0},
    {"mivungchon1", 0},
    {"mi3d", k2D},
    {"mixyplane", k2D},
    {"miyzPlane", k2D},
    {"mixzPlane", k2D},
    {"mixyplane1", k2D},
    {"miyzplane1", k2D},
    {"mixzplane1", k2D},
    {"mitienlen", k2D},
    {"mixuong", k2D},
    {"miXemtheokhung", k2D},
    {"miXemtheokhung1", k2D},
    {"miZoomWindow", 0},
    {"miZoomOut", 0},
    {"miZoomIn", 0},
    {"miExtends", 0},
    {"mipan", 0},
    {"mizoomwindow1", 0},
    {"mizoomout1", 0},
    {"mizoomin1", 0},
    {"miExtends1", 0},
    {"mipan1", 0},
    {"miOrbit", 0},
    {"mi3d1", k3D},
    {"miSE", k3D},
    {"mihienthidaydu", kModel},
    {"MnuTangCaoChu", 0},
    {"MnuGiamCaoChu", 0},
    {"ChkCaTrucChinhVaPhu", 0},
    // Selections, which mark what they pick in both model views.
    {"miChonTatCaNut", 0},
    {"miChonToanBoThanh", 0},
    {"miChonToanBoTam", 0},
    {"miChonToanBoMong", 0},
    {"miBoChonToanBo", 0},
    {"miTrangThaiChuotBT1", 0},
    {"miChonNutTrenDoHoa", 0},
    {"miChonThanhTrenDoHoa", 0},
    {"miChonTamTheoCuaSo", 0},
    {"misongsongx", 0},
    {"misongsongz", 0},
    {"miChonDam", 0},
    {"miChonCot", 0},
    {"miChonMong", 0},
    {"mitietdien", 0},
    {"michontheoten", 0},
    // Display modes and results drawn into the views.
    {"miTrangThaiBinhThuong", 0},
    {"miTaiTrong_DoHoa", 0},
    {"miNoiLucDH_Thanh", 0},
    {"miPhanLucGoi", 0},
    {"CbTHTai", 0},
    // The add-member mode, which runs its pick in both model views.
    {"miThemThanh", 0},
    // The storey view and the drawings: the scheme in the 2D view, the drawings in the drawing layout.
    {"miXemtheotang", k2D, "RadSoDoKC"},
    {"miXemtheotang1", k2D, "RadSoDoKC"},
    {"miSDKC", k2D},
    {"miMBKC", kAll, "RadMatBangKC"},
    {"miBVDam", kAll, "RadBanVeDam"},
    {"miBVCot", kAll, "RadBanVeCot"},
    {"miBanVeMong", kAll, "RadBanVeMong", true},
    {"miTheHienBVMong", 0},
    // The drawing's own items (enabled only while a drawing is shown), and the export and print of the windows.
    {"miDanhLaiSoHieuThepDam", 0},
    {"miTuDongBoTriThepDam", 0},
    {"miXacLapTSBVDam", 0},
    {"miDanhLaiSoHieuThepCot", 0},
    {"miTuDongBoTriThepCot", 0},
    {"midxftocad1", 0},
    {"miPrintPreview", 0},
};

class ChildWindows : public DesignedSampleTest {
protected:
    void SetUp() override {
        DesignedSampleTest::SetUp();
        if (HasFatalFailure()) return;
        answers = std::make_unique<ModalAnswers>();
        window().resize(1400, 900);
        QApplication::processEvents();
        window().setUrlOpener([](const std::string&) { return true; });
        for (std::size_t i = 0; i < model().MangTang.size(); ++i)
            if (std::fabs(model().MangTang[i].ToaDo - 3.9) < 1e-6) storey = static_cast<int>(i);
        ASSERT_GE(storey, 0);
    }

    Model& model() { return window().project().model; }
    CadWindow& form(int w) {
        ModelViews& v = window().views();
        if (w == k3D) return v.form3D();
        if (w == k2D) return v.form2D();
        return v.formBanVe();
    }
    QMdiSubWindow* sub(int w) { return qobject_cast<QMdiSubWindow*>(form(w).parentWidget()); }
    bool shown(int w) {
        QMdiSubWindow* s = sub(w);
        return s && s->isVisible() && !s->isMinimized() && form(w).isVisible();
    }

    // Runs the item as a user does (enabled first: a command must answer for itself), the storey dialog
    // answered with `kind` when given; windows the command left open are closed after it.
    void run(const char* item, const char* kind = nullptr, bool lowest = false) {
        answers->storey = lowest ? 0 : storey;
        answers->kind = kind;
        const QWidgetList before = QApplication::topLevelWidgets();
        if (std::string(item) == "CbTHTai") {
            QComboBox* cb = window().CbTHTai();
            cb->setEnabled(true);
            cb->setCurrentIndex(cb->count() > 1 ? 1 : 0);
            emit cb->activated(cb->currentIndex());
        } else {
            QAction* a = window().item(item);
            ASSERT_NE(a, nullptr) << item;
            a->setEnabled(true);
            a->trigger();
        }
        QApplication::processEvents();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && !before.contains(t) && t != &window()) t->close();
        window().CancelCmdNew();
        answers->kind = nullptr;
    }

    // The floor plan of the storey drawn, so that the drawing window is on show.
    void showDrawing() {
        run("miMBKC", "RadMatBangKC");
        ASSERT_TRUE(window().DangCheDoBanVe());
        ASSERT_TRUE(shown(kBanVe));
    }

    // Closes the window `w` by its close event, as its × does, from the scheme with every window it may
    // show on screen.
    void closeFromTheScheme(int w) {
        if (w == kBanVe) {
            showDrawing();
        } else {
            if (window().DangCheDoBanVe()) run("miSDKC");
            run("mihienthidaydu");
            ASSERT_TRUE(shown(w)) << windowName(w);
        }
        sub(w)->close();
        QApplication::processEvents();
    }

    // The three windows and their views are alive and in their places.
    void expectWindowsKept(const std::string& after) {
        for (int w : {k3D, k2D, kBanVe}) {
            QMdiSubWindow* s = sub(w);
            ASSERT_NE(s, nullptr) << windowName(w) << " after " << after;
            EXPECT_EQ(s->widget(), &form(w)) << windowName(w) << " after " << after;
            EXPECT_EQ(s->mdiArea(), window().findChild<QMdiArea*>("MDIClient")) << after;
        }
    }

    void walkTheCommandsAfterClosing(int closed) {
        // Every row names an item of the command table (or the load-case chooser).
        std::map<std::string, bool> known;
        for (const CommandEntry& e : commandTable())
            if (e.kind == CommandKind::Item) known[e.name] = true;
        for (const Row& r : kRows) {
            SCOPED_TRACE(std::string(r.item) + " with the " + windowName(closed) + " window closed");
            ASSERT_TRUE(known.count(r.item) || std::string(r.item) == "CbTHTai") << r.item;
            ASSERT_NO_FATAL_FAILURE(closeFromTheScheme(closed));
            ASSERT_FALSE(shown(closed)) << "the close event did not hide the window";
            ASSERT_NO_FATAL_FAILURE(expectWindowsKept("the close"));
            ASSERT_NO_FATAL_FAILURE(run(r.item, r.kind, r.lowest));
            ASSERT_NO_FATAL_FAILURE(expectWindowsKept(r.item));
            EXPECT_EQ(shown(closed), (r.needs & closed) != 0);
            ASSERT_TRUE(window().DaMoCongTrinh());
            notifier.clear();
        }
    }

    std::unique_ptr<ModalAnswers> answers; // made once the application exists
    int storey = -1;
};

TEST_F(ChildWindows, CommandsAfterClosingThe2DWindow) { walkTheCommandsAfterClosing(k2D); }
TEST_F(ChildWindows, CommandsAfterClosingThe3DWindow) { walkTheCommandsAfterClosing(k3D); }
TEST_F(ChildWindows, CommandsAfterClosingTheDrawingWindow) { walkTheCommandsAfterClosing(kBanVe); }

// The plan of the storey shown, its drawing window closed with its × (the plan is not kept), then the scheme
// through "Xem theo tầng": the program goes on with the model views side by side, and the next drawing shows
// the drawing window again.
TEST_F(ChildWindows, ClosingTheDrawingWindowReturnsToTheSchemeArranged) {
    ASSERT_NO_FATAL_FAILURE(showDrawing());
    QPointer<CadWindow> banVe = &form(kBanVe);
    ASSERT_GT(window().views().VDBanVe().document().count(), 0);
    sub(kBanVe)->close();
    QApplication::processEvents();
    ASSERT_FALSE(banVe.isNull());
    EXPECT_FALSE(shown(kBanVe));
    EXPECT_EQ(window().views().VDBanVe().document().count(), 0) << "the drawing put away is not kept";
    EXPECT_FALSE(window().DangCheDoBanVe());
    EXPECT_EQ(window().views().DoHoa()->CheDoVe, eCheDoBanVe::eSoDoKC);
    // The model windows are arranged again: the 3D view on the left half, the 2D view on the right one.
    const QSize area = sub(k3D)->mdiArea()->viewport()->size();
    const int W = area.width() - 20, H = area.height() - 20;
    const int half = static_cast<int>(std::nearbyint(W / 2.0));
    ASSERT_TRUE(shown(k2D) && shown(k3D));
    EXPECT_EQ(sub(k3D)->geometry(), QRect(0, 0, half, H));
    EXPECT_EQ(sub(k2D)->geometry(), QRect(half, 0, half, H));
    grabIfAsked("document-area-drawing-closed");
    run("miXemtheotang", "RadSoDoKC");
    EXPECT_FALSE(shown(kBanVe));
    EXPECT_TRUE(shown(k2D));
    run("miMBKC", "RadMatBangKC");
    EXPECT_TRUE(shown(kBanVe));
    EXPECT_TRUE(window().DangCheDoBanVe());
    EXPECT_EQ(form(kBanVe).parentWidget(), sub(kBanVe));
}

// Ctrl+F4 closes (hides) the active child window, as its system menu's "Đóng" does; the system menu speaks
// Vietnamese and takes no key of the program's commands: no two actions of the window share a shortcut.
TEST_F(ChildWindows, CtrlF4HidesTheActiveWindowAndNoShortcutIsTakenTwice) {
    auto* area = window().findChild<QMdiArea*>("MDIClient");
    ASSERT_NE(area, nullptr);
    auto* dong = area->findChild<QShortcut*>("ScDongCuaSo");
    ASSERT_NE(dong, nullptr);
    EXPECT_EQ(dong->key(), QKeySequence("Ctrl+F4"));
    for (int w : {k3D, k2D, kBanVe}) {
        SCOPED_TRACE(windowName(w));
        if (w == kBanVe) {
            ASSERT_NO_FATAL_FAILURE(showDrawing());
        } else {
            if (window().DangCheDoBanVe()) run("miSDKC");
            run("mihienthidaydu");
        }
        ASSERT_TRUE(shown(w));
        area->setActiveSubWindow(sub(w));
        ASSERT_EQ(area->activeSubWindow(), sub(w));
        emit dong->activated();
        QApplication::processEvents();
        EXPECT_FALSE(shown(w));
        expectWindowsKept("Ctrl+F4");

        QStringList captions;
        for (QAction* a : sub(w)->systemMenu()->actions()) {
            if (a->isSeparator()) continue;
            captions << a->text().remove('&');
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
        }
        EXPECT_EQ(captions, (QStringList{"Khôi phục", "Di chuyển", "Thay đổi kích thước", "Thu nhỏ", "Phóng to",
                                         "Luôn nằm trên cùng", "Đóng\tCtrl+F4"}));
    }
    std::map<QString, QString> taken;
    for (QAction* a : window().findChildren<QAction*>()) {
        // A toolbar twin shows its menu item's key but answers none (its context is its own button).
        if (a->shortcutContext() == Qt::WidgetShortcut) continue;
        for (const QKeySequence& k : a->shortcuts()) {
            const QString key = k.toString();
            EXPECT_NE(key, "Ctrl+F4") << a->objectName().toStdString();
            const auto [it, fresh] = taken.emplace(key, a->objectName());
            EXPECT_TRUE(fresh) << key.toStdString() << ": " << it->second.toStdString() << " and "
                               << a->objectName().toStdString();
        }
    }
    EXPECT_EQ(taken.count("Ctrl+W"), 1u);
}

// "Mặt phẳng XZ" closed with its × at the start, then the storey view's scheme: the 2D window comes back with
// the scheme drawn in it.
TEST_F(ChildWindows, TheSchemeAfterClosingThe2DWindowAtTheStart) {
    QPointer<CadWindow> v2 = &form(k2D);
    sub(k2D)->close();
    QApplication::processEvents();
    ASSERT_FALSE(v2.isNull());
    EXPECT_FALSE(shown(k2D));
    EXPECT_NE(window().cuaSoDangChon(), 2) << "a closed window is not the active one";
    run("miXemtheotang", "RadSoDoKC");
    EXPECT_TRUE(shown(k2D));
    EXPECT_EQ(window().views().DoHoa()->Cp.Plane, "XY");
    EXPECT_GT(window().views().Vdraw2D().document().count(), 0);
}

// "Phóng to" and "Thu nhỏ" of the menu scale the drawing window when it is the active one, as the toolbar's
// "Zoom In" and "Zoom Out" do; the model views keep their scale.
TEST_F(ChildWindows, TheZoomItemsScaleTheActiveDrawingWindow) {
    ASSERT_NO_FATAL_FAILURE(showDrawing());
    window().KichHoatCuaSo("TFrmBanVe");
    ASSERT_EQ(window().cuaSoDangChon(), 3);
    ModelViews& v = window().views();
    const double s2 = v.Vdraw2D().viewport().scale(), s3 = v.Vdraw3D().viewport().scale();
    const struct {
        const char* item;
        double factor;
    } zooms[] = {{"miZoomIn", 1.1}, {"miZoomOut", 0.85}, {"mizoomin1", 1.1}, {"mizoomout1", 0.85}};
    for (const auto& z : zooms) {
        const double before = v.VDBanVe().viewport().scale();
        run(z.item);
        EXPECT_NEAR(v.VDBanVe().viewport().scale(), before * z.factor, 1e-9 * before) << z.item;
    }
    EXPECT_DOUBLE_EQ(v.Vdraw2D().viewport().scale(), s2);
    EXPECT_DOUBLE_EQ(v.Vdraw3D().viewport().scale(), s3);
}

} // namespace
} // namespace kp::test
