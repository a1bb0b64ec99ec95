// The column commands of the main window that change the columns: "Căn chỉnh cột" writes the alignment into
// the selected columns and ends with the alignment clean-up (selection dropped, plan on show drawn again).

#include "ShellFixture.h"

#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <set>
#include <string>

namespace kp::test {
namespace {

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
