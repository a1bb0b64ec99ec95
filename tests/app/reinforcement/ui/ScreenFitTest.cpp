// The reinforcement and calculator dialogs on a 1,366 x 768 screen (the offscreen platform given that one
// screen before the application starts): each opens inside the screen with every shown button in view, the
// result sheets show their labels whole and the beam editor's entry groups show whole without a sideways
// scroll.

#include "../../input/DialogTestSupport.h"
#include "../SystemDatabaseCopy.h"
#include "CalculatorDialogFixture.h"
#include "KpBuildPaths.h"

#include "app/reinforcement/ui/TFormCanChinhCot.h"
#include "app/reinforcement/ui/TFormDanhLaiSoHieuThep.h"
#include "app/reinforcement/ui/TFormKetquatinhtoanthepcot.h"
#include "app/reinforcement/ui/TFormKetquatinhtoanthepdam.h"
#include "app/reinforcement/ui/TFormNhapThepCot.h"
#include "app/reinforcement/ui/TFormNhapThepDam.h"
#include "app/reinforcement/ui/TFormThuvienthepcot.h"
#include "app/reinforcement/ui/TFormThuvienthepdam.h"
#include "app/reinforcement/ui/TFormTraDienTichThep.h"
#include "app/reinforcement/ui/TFormTuDongBoTriThepCot.h"
#include "app/reinforcement/ui/TFormTuDongBoTriThepDam.h"
#include "app/reinforcement/ui/TFormXacLapTSBVDam.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <string>

namespace kp::test {
namespace {

// The screen description the offscreen platform reads when the first QApplication of this program starts;
// removed once the application runs (the platform has read it then), and at the latest when the program ends,
// so that no run leaves it in the temporary folder.
const QString g_screenConfig = QStringLiteral("%1/kp-screen-1366x768-%2.json")
                                   .arg(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                   .arg(QCoreApplication::applicationPid());

struct ScreenConfigRemoved {
    ~ScreenConfigRemoved() { QFile::remove(g_screenConfig); }
} g_screenConfigRemoved;

// The offscreen platform with one 1,366 x 768 screen, set before the first QApplication of this program.
const bool g_screen = [] {
    QFile f(g_screenConfig);
    if (f.open(QIODevice::WriteOnly))
        f.write(R"({"screens": [{"name": "Laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + g_screenConfig).toUtf8());
    return true;
}();

class ScreenFit : public SystemDatabaseCopy {
protected:
    void SetUp() override {
        SystemDatabaseCopy::SetUp();
        input::test::ensureApplication();
        ASSERT_TRUE(g_screen);
        QFile::remove(g_screenConfig);
        screen = QApplication::primaryScreen()->availableGeometry();
        ASSERT_EQ(screen.size(), QSize(1366, 768));
    }
    // Shows `w` as the user would first see it (maximised when it opens so, else at its own size placed at
    // the screen's corner) and checks that the window and each of its shown buttons lie on the screen.
    void expectFits(QWidget* w, const char* name) {
        w->show();
        QApplication::processEvents();
        if (!w->isMaximized())
            w->move(screen.topLeft());
        QApplication::processEvents();
        EXPECT_LE(w->width(), screen.width()) << name << " is " << w->width() << " px wide";
        EXPECT_LE(w->height(), screen.height()) << name << " is " << w->height() << " px high";
        int buttons = 0;
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (!b->isVisibleTo(w))
                continue;
            ++buttons;
            const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
            EXPECT_TRUE(screen.contains(r)) << name << ": " << b->text().toStdString() << " at " << r.x() << ","
                                            << r.y() << " " << r.width() << "x" << r.height();
        }
        EXPECT_GT(buttons, 0) << name;
        grabIfAsked(w, std::string("screen-") + name);
    }
    QRect screen;
};

TEST_F(ScreenFit, TheBeamAndColumnEditorsKeepTheirButtonsOnTheScreen) {
    std::vector<TGraphLine> members;
    std::vector<TNhomDam> groups;
    KArrDamLT storey;
    double caoChu = 250;
    reinforcement::TFormNhapThepDam beams(members, groups, storey, caoChu);
    expectFits(&beams, "TFormNhapThepDam");

    KDuLieuCot data;
    Model model;
    std::vector<TNhomCot> columnGroups;
    drawing::LibraryState state;
    TFormNhapThepCot columns(data, model, columnGroups, state, 0, 1);
    expectFits(&columns, "TFormNhapThepCot");
}

// The beam editor's entry groups fit beside its button column: no sideways scroll, every field, caption and
// group title whole inside the strip's view.
TEST_F(ScreenFit, TheBeamEditorsEntryGroupsShowWholeWithoutScrollingSideways) {
    std::vector<TGraphLine> members;
    std::vector<TNhomDam> groups;
    KArrDamLT storey;
    double caoChu = 250;
    reinforcement::TFormNhapThepDam beams(members, groups, storey, caoChu);
    expectFits(&beams, "TFormNhapThepDam-groups");
    auto* scroll = beams.findChild<QScrollArea*>("CuonNhapThep");
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    QWidget* view = scroll->viewport();
    const QRect shown = view->rect();
    const auto inView = [view](const QWidget* w) { return QRect(w->mapTo(view, QPoint(0, 0)), w->size()); };
    const QList<QGroupBox*> boxes = scroll->widget()->findChildren<QGroupBox*>();
    EXPECT_GE(boxes.size(), 6);
    for (const QGroupBox* box : boxes) {
        const std::string name = box->title().toStdString();
        ASSERT_TRUE(box->isVisibleTo(&beams)) << name;
        EXPECT_TRUE(shown.contains(inView(box))) << name;
        // The title is drawn over the frame: the box is as wide as its text at least.
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->title())) << name;
        for (const QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisibleTo(&beams)) continue;
            const std::string what = name + " / " + child->objectName().toStdString();
            EXPECT_TRUE(box->rect().contains(QRect(child->mapTo(box, QPoint(0, 0)), child->size()))) << what;
            EXPECT_TRUE(shown.contains(inView(child))) << what;
            if (const auto* label = qobject_cast<const QLabel*>(child)) {
                EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                    << what << " cuts " << label->text().toStdString();
            }
        }
    }
}

// A window manager may leave the editor at its own size although it asks to be maximised (a dialog without a
// maximise button): it then takes the screen's free area itself, its title bar on the screen, and its entry
// groups show whole, without a sideways scroll.
TEST_F(ScreenFit, TheBeamEditorLeftUnmaximisedStillCoversTheScreenWithEveryGroupInView) {
    std::vector<TGraphLine> members;
    std::vector<TNhomDam> groups;
    KArrDamLT storey;
    double caoChu = 250;
    reinforcement::TFormNhapThepDam beams(members, groups, storey, caoChu);
    beams.setWindowState(Qt::WindowNoState);
    beams.show();
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_FALSE(beams.isMaximized());
    EXPECT_TRUE(screen.contains(beams.frameGeometry()));
    EXPECT_GE(beams.width(), screen.width() - 40) << beams.width();
    EXPECT_GE(beams.height(), screen.height() - 80) << beams.height();
    auto* scroll = beams.findChild<QScrollArea*>("CuonNhapThep");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    QWidget* view = scroll->viewport();
    const QList<QGroupBox*> boxes = scroll->widget()->findChildren<QGroupBox*>();
    EXPECT_GE(boxes.size(), 6);
    for (const QGroupBox* box : boxes)
        EXPECT_TRUE(view->rect().contains(QRect(box->mapTo(view, QPoint(0, 0)), box->size())))
            << box->title().toStdString();
    for (const char* name : {"BtnNhapMoi", "BtnUpdate", "BtnXoa", "chkTDTN", "Bt_DongY", "Bt_Huybo"}) {
        auto* w = beams.findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isVisibleTo(&beams)) << name;
        EXPECT_TRUE(screen.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()))) << name;
    }
    grabIfAsked(&beams, "screen-TFormNhapThepDam-unmaximised");
}

TEST_F(ScreenFit, TheCalculatorsAndTheirResultSheetsFitAndShowTheirLabelsWhole) {
    TFormThuvienthepdam beam(heThong);
    expectFits(&beam, "TFormThuvienthepdam");
    TFormThuvienthepcot column(heThong);
    expectFits(&column, "TFormThuvienthepcot");
    TFormTraDienTichThep areas(heThong);
    expectFits(&areas, "TFormTraDienTichThep");

    DuLieuThepDam beamData;
    TFormKetquatinhtoanthepdam beamSheet(beamData, KetQuaThepDam{});
    expectFits(&beamSheet, "TFormKetquatinhtoanthepdam");
    DuLieuThepCot columnData;
    TFormKetquatinhtoanthepcot columnSheet(columnData, KetQuaThepCot{});
    expectFits(&columnSheet, "TFormKetquatinhtoanthepcot");
    // Every label of the sheets is as wide as its text at least.
    for (QDialog* sheet : std::initializer_list<QDialog*>{&beamSheet, &columnSheet})
        for (QTableWidget* t : sheet->findChildren<QTableWidget*>()) {
            const QFontMetrics fm(t->font());
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c) {
                    const QTableWidgetItem* item = t->item(r, c);
                    if (!item || t->columnSpan(r, c) != 1) continue;
                    for (const QString& line : item->text().split('\n'))
                        EXPECT_LE(fm.horizontalAdvance(line), t->columnWidth(c))
                            << sheet->objectName().toStdString() << " cuts " << line.toStdString();
                }
        }
}

TEST_F(ScreenFit, TheArrangementAndDrawingSettingDialogsFit) {
    std::vector<DamBoTri> beams;
    TDLFormTuDongBoTriThepDam beamMemory;
    TFormTuDongBoTriThepDam beamArrangement(beams, beamMemory);
    expectFits(&beamArrangement, "TFormTuDongBoTriThepDam");

    KDuLieuCot data;
    Model model;
    TDLFormTuDongBoTriThepCot columnMemory;
    TFormTuDongBoTriThepCot columnArrangement(data, model, columnMemory);
    expectFits(&columnArrangement, "TFormTuDongBoTriThepCot");

    std::vector<TNhomDam> groups;
    std::vector<TGraphLine> members;
    TThongSoBanVeDam drawingMemory;
    TFormXacLapTSBVDam drawingSettings(groups, members, drawingMemory);
    expectFits(&drawingSettings, "TFormXacLapTSBVDam");

    TFormCanChinhCot alignment("m");
    expectFits(&alignment, "TFormCanChinhCot");
    TFormDanhLaiSoHieuThep renumber(true);
    expectFits(&renumber, "TFormDanhLaiSoHieuThep");
}

} // namespace
} // namespace kp::test
