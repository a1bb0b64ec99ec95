// Main-window commands of the display, selection and view dialogs and the about box, run through their items.

#include "ShellFixture.h"

#include "app/input/display/TFormAbout.h"
#include "app/shell/ProgramVersion.h"
#include "app/view/ModelViews.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>

namespace kp::test {
namespace {

// Runs `action` on the next modal dialog named `name`; rejects every modal dialog when none comes in 5 s.
void onModal(const char* name, std::function<void(QDialog*)> action) {
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(5000);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, n = std::string(name), action] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d && d->objectName().toStdString() == n && d->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(d);
            return;
        }
        if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "dialog " << n << " did not appear";
            while (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget())) m->reject();
        }
    });
    timer->start(5);
}

class DisplayCommands : public ShellTest {
protected:
    void openProject() {
        const fs::path file = makeProjectFile(projects() / "A.tzk");
        start({QString::fromStdString(file.string())});
        ASSERT_TRUE(window().DaMoCongTrinh());
    }
    Model& model() { return window().project().model; }
};

TEST_F(DisplayCommands, TheAboutBoxShowsTheProgramsVersion) {
    TFormMain& w = start();
    QStringList lines;
    onModal("TFormAbout", [&lines](QDialog* d) {
        lines = d->findChild<input::ScrollingCredits*>("ScrollingCredits")->lines();
        d->findChild<QPushButton*>("BtnOK")->click();
    });
    w.item("migioithieu")->trigger();
    EXPECT_TRUE(lines.contains(QString::fromStdString("Phiên bản " + LayPhienBanDayDu())));
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(DisplayCommands, SelectionBySectionSelectsTheMembersOfTheEntryChosen) {
    openProject();
    ASSERT_FALSE(model().DsTietDien.empty());
    const std::string ten = model().DsTietDien[0].TenTietDien;
    onModal("TFormChonTD", [&ten](QDialog* d) {
        auto* list = d->findChild<QListWidget*>("ListBox1");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(QString::fromStdString(ten + "(")))
                list->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
        d->findChild<QPushButton*>("Cmddongy")->click();
    });
    window().item("mitietdien")->trigger();
    int co = 0;
    for (const TGraphLine& t : model().MangThanh) {
        EXPECT_EQ(t.select, t.TD == ten) << t.Ten;
        co += t.TD == ten;
    }
    ASSERT_GT(co, 0);
    EXPECT_EQ(window().statusText(0).toStdString(), "Số phần tử đã chọn: " + std::to_string(co));
}

TEST_F(DisplayCommands, TheFrameViewTurnsTheWorkingPlaneToTheAxisChosen) {
    openProject();
    ASSERT_GE(model().MangTrucX.size(), 2u);
    onModal("TFormXemtheokhung", [](QDialog* d) {
        auto* grid = d->findChild<QTableWidget*>("Grid");
        ASSERT_GE(grid->rowCount(), 2);
        grid->setCurrentCell(1, 0);
        d->findChild<QPushButton*>("Bt_DongY")->click();
    });
    window().item("miXemtheokhung")->trigger();
    TDoHoa* d = window().views().DoHoa();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Cp.Plane, "YZ");
    EXPECT_EQ(window().DuLieuForm().DLFormXemtheokhung.DongChon, 2);
    EXPECT_EQ(d->Cp.CposX, window().DuLieuForm().DLFormXemtheokhung.ViTriTrucX);
}


TEST_F(DisplayCommands, TheRegionOfTheTopStoreyHidesTheNodesBelowIt) {
    openProject();
    ASSERT_GE(model().MangTang.size(), 2u);
    onModal("TFormVungChon", [](QDialog* d) {
        auto* duoi = d->findChild<QComboBox*>("CboTangDuoi");
        duoi->setCurrentIndex(duoi->count() - 1);
        d->findChild<QPushButton*>("Cmddongy")->click();
    });
    window().item("mivungchon1")->trigger();
    const double top = model().MangTang.back().ToaDo;
    for (const T3DPoint& p : model().MangNut) EXPECT_EQ(p.show, std::abs(p.z - top) < 1e-9 ? 'C' : 'K') << p.Ten;
    EXPECT_TRUE(window().DuLieuForm().DLFormVungChon.DaCoGioiHan);
}

} // namespace
} // namespace kp::test
