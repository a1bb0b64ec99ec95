// The column commands of the main window that change the columns: "Bố trí thép" and "Tự động bố trí thép cột"
// change the column data and draw the column sheet again in the detail window; "Căn chỉnh cột" writes the
// alignment into the selected columns and ends with the alignment clean-up (selection dropped, plan on show
// drawn again).

#include "DialogTestSupport.h"
#include "ShellFixture.h"

#include "app/view/CadWindow.h"

#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "tests/app/reinforcement/ColumnRecords.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kp::test {
namespace {

using input::test::click;
using input::test::onModal;

// Whether a text of `doc` holds `text`.
bool holdsText(const cad::Document& doc, const std::string& text) {
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* t = doc.item(i).as<cad::TextData>(); t && t->text.find(text) != std::string::npos) return true;
    return false;
}

int barCount(const KCOT& c) {
    int n = 0;
    for (const KmcThepCot& m : c.MCthep) n += oneBasedCount(m.Thep);
    return n;
}

// Every mark of the column data's bars and stirrups, in stack order.
std::vector<int> marks(const KDuLieuCot& dl) {
    std::vector<int> v;
    for (std::size_t c = 1; c < dl.mtcot.size(); ++c)
        for (const KmcThepCot& m : dl.mtcot[c].MCthep) {
            for (std::size_t i = 1; i < m.Thep.size(); ++i) v.push_back(m.Thep[i].shi);
            for (std::size_t i = 1; i < m.Thepdai.size(); ++i) v.push_back(m.Thepdai[i].shi);
        }
    return v;
}

// The open project with column data: two storeys and the stacks C1, C2 and C3 with their required areas and no
// bars yet, one single column group each; the columns of the model (members 0 to 3) carry those group names.
class ColumnSteelCommands : public OpenProjectTest {
protected:
    void SetUp() override {
        OpenProjectTest::SetUp();
        ProjectTables& p = window().project();
        datCotHaiTang(p.DuLieuCot, 3, Ktang{"Tầng 1", 1, 3600}, Ktang{"Tầng 2", 1, 3300}, section(300, 500, 1200),
                      section(300, 400, 800));
        p.groups.DsNhomCot.clear();
        for (const char* ten : {"C1", "C2", "C3"}) {
            TNhomCot n;
            n.Ten = ten;
            p.groups.DsNhomCot.push_back(n);
        }
        p.CongTrinh.Flag.DaCoSLVeCot = true;
    }
    static KmcThepCot section(double b, double h, double area) {
        KmcThepCot m;
        m.bmc = b;
        m.hmc = h;
        m.a = 25;
        m.DTThepMax = {area, area, area / 2, area / 2};
        return m;
    }
    KDuLieuCot& columns() { return window().project().DuLieuCot; }
    cad::Document& sheet() { return window().views().VDBanVe().document(); }
    // Triggers `item`, enabled first, or `from`, an action that reaches it; `answer` acts on the dialog `dialog`.
    void run(const char* item, const char* dialog, std::function<void(QDialog*)> answer, QAction* from = nullptr) {
        bool shown = false;
        onModal(dialog, [&shown, answer](QDialog* d) {
            shown = true;
            if (const char* dir = std::getenv("KP_GRAB_DIR"))
                d->grab().save(QString::fromStdString((fs::path(dir) / (d->objectName().toStdString() + "-command.png")).string()));
            answer(d);
        });
        QAction* a = window().item(item);
        ASSERT_NE(a, nullptr);
        a->setEnabled(true); // the drawing state switches it; the command itself is tried here
        (from ? from : a)->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(shown) << dialog << " did not show";
        EXPECT_FALSE(notifier.contains("Chức năng này chưa có")) << item;
    }
    // The arrangement dialog with exactly the rows `names` ticked, then OK.
    static std::function<void(QDialog*)> tick(std::vector<std::string> names) {
        return [names](QDialog* d) {
            d->findChild<QRadioButton*>("RadTatCa")->click();
            auto* grid = d->findChild<QTableWidget*>("Grid");
            for (int r = 0; r < grid->rowCount(); ++r) {
                const std::string name = grid->item(r, 1)->text().toStdString();
                const bool on = std::find(names.begin(), names.end(), name) != names.end();
                grid->item(r, 2)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            }
            click(d, "Bt_DongY");
        };
    }
};

TEST_F(ColumnSteelCommands, TheTickedStacksAreArrangedNumberedFromOneAndTheSheetIsDrawn) {
    run("miTuDongBoTriThepCot", "TFormTuDongBoTriThepCot", tick({"C1", "C3"}));
    EXPECT_GT(barCount(columns().mtcot[1]), 0);
    EXPECT_EQ(barCount(columns().mtcot[2]), 0) << "not ticked";
    EXPECT_GT(barCount(columns().mtcot[3]), 0);
    EXPECT_EQ(columns().mtcot[1].ThongSoThietKe.UDai,
              static_cast<int>(window().DuLieuForm().DLFormTuDongBoTriThepCot.TxtKCThepDai));
    // C1 first, C3 running on from its last mark: the marks of both stacks start at 1 and leave no gap.
    std::vector<int> m = marks(columns());
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.front(), 1);
    const std::set<int> distinct(m.begin(), m.end());
    EXPECT_EQ(*distinct.rbegin(), static_cast<int>(distinct.size()));
    for (const char* name : {"C1", "C2", "C3"}) EXPECT_TRUE(holdsText(sheet(), name)) << name;
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(ColumnSteelCommands, WithoutStacksTheArrangementArrangesAndDrawsNothing) {
    columns() = KDuLieuCot{};
    run("miTuDongBoTriThepCot", "TFormTuDongBoTriThepCot", [](QDialog* d) {
        EXPECT_EQ(d->findChild<QTableWidget*>("Grid")->rowCount(), 0);
        click(d, "Bt_DongY");
    });
    EXPECT_TRUE(columns().mtcot.empty());
    EXPECT_EQ(sheet().count(), 0);
    EXPECT_FALSE(window().CongTrinhThayDoi());
}

TEST_F(ColumnSteelCommands, TheSteelEntryOfTheSelectedColumnKeepsItsArrangementAndDrawsTheSheet) {
    model().MangThanh[0].select = true; // column C1
    notifier.scriptAnswer(ui::Answer::Yes);
    run("miBoTriThepCot", "TFormNhapThepCot", [](QDialog* d) {
        click(d, "BitBtn1"); // arranges the drawn stack
        click(d, "BtnOK");
    });
    EXPECT_GT(barCount(columns().mtcot[1]), 0);
    EXPECT_EQ(barCount(columns().mtcot[2]), 0);
    EXPECT_TRUE(holdsText(sheet(), "C2"));
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(ColumnSteelCommands, TheTwoDimensionalViewsItemReachesTheSteelEntry) {
    model().MangThanh[0].select = true;
    QAction* item = window().views().form2D().findChild<QAction*>("tbThepCot");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), "Bố trí thép cột");
    item->setEnabled(true);
    run("miBoTriThepCot", "TFormNhapThepCot", [](QDialog* d) { click(d, "BtnOK"); }, item);
    EXPECT_TRUE(holdsText(sheet(), "C1")) << "the sheet is drawn after OK";
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

// "Huỷ bỏ" of the drawing progress window pressed once a stage captioned `stage` shows: polls while the
// commands run (the window lets events through at every step). `seen` tells whether the stage showed.
QTimer* huyKhiHien(const std::string& stage, bool& seen) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, stage, &seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != "frmtientrinh" || !w->isVisible() || w->windowTitle().toStdString() != stage)
                continue;
            seen = true;
            timer->stop();
            if (auto* huy = w->findChild<QPushButton*>("Bt_Huy")) huy->click();
        }
    });
    timer->start(0);
    return timer;
}

// The arrangement of the stacks and the sheet drawn after it each show their stage in the drawing progress
// window; "Huỷ bỏ" in either puts back the steel of every stack, the sheet on show (figure for figure) and
// the project's modified flag as they were before the command. Without a cancel the same command arranges.
TEST_F(ColumnSteelCommands, TheArrangementShowsItsProgressAndACancelPutsBackTheSteelAndTheSheet) {
    run("miTuDongBoTriThepCot", "TFormTuDongBoTriThepCot", tick({"C1"}));
    window().setCongTrinhThayDoi(false);
    const KDuLieuCot steel = columns();
    std::vector<std::pair<cad::Handle, std::string>> shown;
    for (int i = 0; i < sheet().count(); ++i) shown.emplace_back(sheet().item(i).handle, sheet().item(i).layer);
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(barCount(columns().mtcot[2]), 0);
    for (const char* stage : {"Đang tiến hành bố trí thép cột...", "Đang tiến hành vẽ cột..."}) {
        SCOPED_TRACE(stage);
        bool seen = false;
        QTimer* huy = huyKhiHien(stage, seen);
        run("miTuDongBoTriThepCot", "TFormTuDongBoTriThepCot", tick({"C1", "C2", "C3"}));
        huy->stop();
        huy->deleteLater();
        EXPECT_TRUE(seen) << "the stage was not shown";
        EXPECT_EQ(columns(), steel);
        std::vector<std::pair<cad::Handle, std::string>> now;
        for (int i = 0; i < sheet().count(); ++i) now.emplace_back(sheet().item(i).handle, sheet().item(i).layer);
        EXPECT_EQ(now, shown);
        EXPECT_FALSE(window().CongTrinhThayDoi());
    }
    run("miTuDongBoTriThepCot", "TFormTuDongBoTriThepCot", tick({"C1", "C2", "C3"}));
    EXPECT_GT(barCount(columns().mtcot[2]), 0);
    EXPECT_TRUE(holdsText(sheet(), "C2"));
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

// Each column item opens its dialog; Cancel leaves the project as it was.
TEST_F(ColumnSteelCommands, CancelInEachDialogLeavesTheProjectAsItWas) {
    model().MangThanh[0].select = true;
    const struct {
        const char* item;
        const char* dialog;
        const char* cancel;
    } cases[] = {{"miBoTriThepCot", "TFormNhapThepCot", "BtnHuy"},
                 {"miTuDongBoTriThepCot", "TFormTuDongBoTriThepCot", "Bt_Huybo"},
                 {"miCanChinhCot", "TFormCanChinhCot", "Bt_Huybo"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const KDuLieuCot before = columns();
        const OpenProjectState state = openProjectState();
        const std::string cancel = c.cancel;
        run(c.item, c.dialog, [cancel](QDialog* d) { click(d, cancel.c_str()); });
        EXPECT_EQ(columns(), before);
        EXPECT_EQ(sheet().count(), 0);
        EXPECT_TRUE(model().MangThanh[0].select);
        expectOpenProjectUnchanged(state);
    }
}

class ColumnAlignmentCommand : public OpenProjectTest {
protected:
    // Triggers "Căn chỉnh cột"; when its dialog shows, `answer` acts on it.
    void run(const std::function<void(QDialog&)>& answer) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || d->objectName() != "TFormCanChinhCot") return;
            shown = true;
            if (const char* dir = std::getenv("KP_GRAB_DIR"))
                d->grab().save(QString::fromStdString((fs::path(dir) / "column-alignment-dialog.png").string()));
            answer(*d);
        });
        trigger("miCanChinhCot", true); // the group-edit state switches it; the command itself is tried here
        QApplication::processEvents();
        EXPECT_TRUE(shown) << "the column alignment dialog did not show";
    }
    // Chooses the radio buttons `b1` and `h1`, types `lechKT` into the b1 edit when given, and confirms.
    static std::function<void(QDialog&)> choose(const char* b1, const char* h1, const char* lechKT = nullptr) {
        return [=](QDialog& d) {
            d.findChild<QRadioButton*>(b1)->setChecked(true);
            d.findChild<QRadioButton*>(h1)->setChecked(true);
            if (lechKT) d.findChild<QLineEdit*>("TxtLechKT")->setText(lechKT);
            d.findChild<QPushButton*>("Bt_DongY")->click();
        };
    }
    TGraphLine& member(int i) { return model().MangThanh[static_cast<std::size_t>(i)]; }
    // Selects the members of the indexes, as picked in the views.
    void select(std::initializer_list<int> indexes) {
        for (int i : indexes) member(i).select = true;
    }
    bool anySelected() {
        for (const TGraphLine& t : model().MangThanh)
            if (t.select) return true;
        return false;
    }
    cad::Document& detail() { return window().views().VDBanVe().document(); }
};

// Members 0 to 3 are the columns (section "C30x30", b1 and h1 centred), 4 to 7 the beams.
TEST_F(ColumnAlignmentCommand, ATypedCentimetreOffsetGoesIntoEverySelectedColumnOnly) {
    window().project().CongTrinh.DVMoiDai = "CM"; // the edits take one decimal
    select({0, 2, 4});
    run(choose("RadNguoiDung", "RadCanMepTrai1", "2.5"));
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(member(i).LechTKTB, 2.5);
        EXPECT_DOUBLE_EQ(member(i).CanMatDam, -1.0);
    }
    for (int i : {1, 3, 4}) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(member(i).LechTKTB, -2.0) << "unselected column or a beam";
    }
    EXPECT_FALSE(anySelected()) << "the selection is dropped";
    EXPECT_TRUE(window().CongTrinhThayDoi());
    EXPECT_EQ(detail().count(), 0) << "no plan on show: the detail window is not drawn into";
}

TEST_F(ColumnAlignmentCommand, NoSelectedColumnChangesNothingAndStillMarksTheProjectModified) {
    std::vector<std::pair<double, double>> before;
    for (const TGraphLine& t : model().MangThanh) before.emplace_back(t.LechTKTB, t.CanMatDam);
    run(choose("RadCanMepTrai", "RadCanMepTrai1"));
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(model().MangThanh[i].LechTKTB, before[i].first) << i;
        EXPECT_EQ(model().MangThanh[i].CanMatDam, before[i].second) << i;
    }
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

// "Đúng tâm" and the second faces need the column's section among the project's sections (letter case
// ignored); the first faces do not.
TEST_F(ColumnAlignmentCommand, TheCentreAndSecondFacesNeedAKnownSection) {
    member(0).TD = "c30X30";
    member(1).TD = "C99x99";
    member(0).LechTKTB = member(1).LechTKTB = 7;
    member(0).CanMatDam = member(1).CanMatDam = 7;
    select({0, 1});
    run(choose("RadDungTam", "RadCanMepPhai1"));
    EXPECT_DOUBLE_EQ(member(0).LechTKTB, -2.0);
    EXPECT_DOUBLE_EQ(member(0).CanMatDam, -3.0);
    EXPECT_DOUBLE_EQ(member(1).LechTKTB, 7.0);
    EXPECT_DOUBLE_EQ(member(1).CanMatDam, 7.0);

    select({0, 1});
    run(choose("RadCanMepPhai", "RadCanMepTrai1"));
    EXPECT_DOUBLE_EQ(member(0).LechTKTB, -3.0);
    EXPECT_DOUBLE_EQ(member(1).LechTKTB, 7.0);
    EXPECT_DOUBLE_EQ(member(1).CanMatDam, -1.0) << "the first face needs no section";
}

TEST_F(ColumnAlignmentCommand, CancelLeavesTheProjectAsItWas) {
    select({0});
    const OpenProjectState before = openProjectState();
    run([](QDialog& d) {
        d.findChild<QRadioButton*>("RadCanMepTrai")->setChecked(true);
        d.findChild<QPushButton*>("Bt_Huybo")->click();
    });
    EXPECT_DOUBLE_EQ(member(0).LechTKTB, -2.0);
    EXPECT_TRUE(member(0).select);
    expectOpenProjectUnchanged(before);
}

TEST_F(ColumnAlignmentCommand, AStructuralPlanOnShowIsDrawnAgain) {
    TDoHoa& d = *window().views().DoHoa();
    d.Cp.Plane = "XY";
    d.Cp.CposZ = 1;
    d.CheDoVe = eCheDoBanVe::eMBKC;
    select({0});
    run(choose("RadCanMepTrai", "RadDungTam1"));
    EXPECT_DOUBLE_EQ(member(0).LechTKTB, -1.0);
    // The floor plan of storey 2 is in the detail window: its axis bubbles and its columns' names.
    std::set<std::string> texts;
    for (int i = 0; i < detail().count(); ++i)
        if (const auto* t = detail().item(i).as<cad::TextData>()) texts.insert(t->text);
    for (const char* text : {"1", "2", "A", "B", "C1", "C3"}) EXPECT_TRUE(texts.count(text)) << text;
    EXPECT_FALSE(notifier.contains("Có lỗi")) << (notifier.messages().empty() ? "" : notifier.messages()[0].text);
}

} // namespace
} // namespace kp::test
