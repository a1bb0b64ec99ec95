// The column commands of the main window on the sample building after its design run, with its column data
// built from the design results and drawn into the detail window as the column drawing does.

#include "DialogTestSupport.h"
#include "ShellFixture.h"

#include "app/input/groups/GroupMembership.h"
#include "app/reinforcement/CotXuat.h"
#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/ViewControl.h"
#include "drawing/Norvikcad.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/cad/view/CadView.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <array>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

namespace kp::test {
namespace {

using input::test::click;
using input::test::onModal;

// The lines a query of the sqlite3 shell prints.
std::vector<std::string> sqliteLines(const fs::path& file, const std::string& query) {
    const std::string cmd = "sqlite3 '" + file.string() + "' \"" + query + "\" 2>&1";
    std::vector<std::string> lines;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return lines;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) {
        std::string line = buf.data();
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        lines.push_back(line);
    }
    pclose(pipe);
    return lines;
}

class ColumnCommandsOnTheSample : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        fs::path file;
        ASSERT_NO_FATAL_FAILURE(file = copySampleBuilding());
        start({QString::fromStdString(file.string())});
        ASSERT_TRUE(window().DaMoCongTrinh());
        window().setUrlOpener([this](const std::string& u) {
            opened.push_back(u);
            return true;
        });
        ASSERT_TRUE(runDesign()) << runLog;
        ASSERT_NO_FATAL_FAILURE(buildColumns());
        notifier.clear();
    }

    // The design command with its options confirmed; the run window is accepted once the run has ended.
    bool runDesign() {
        onModal("TFrmLuaChonTinh", [this](QDialog* d) {
            onModal(
                "TFormTienTrinh",
                [this](QDialog* r) {
                    auto* poll = new QTimer;
                    QObject::connect(poll, &QTimer::timeout, [this, poll, r] {
                        auto* nhan = r->findChild<QPushButton*>("bt_nhan");
                        if (nhan->isHidden()) return;
                        poll->stop();
                        poll->deleteLater();
                        auto* list = r->findChild<QListWidget*>("ListBox1");
                        for (int i = 0; i < list->count(); ++i) runLog += list->item(i)->text().toStdString() + "\n";
                        nhan->click();
                    });
                    poll->start(20);
                },
                60000);
            click(d, "Bt_DongY");
        });
        return DesignRunCommands(window()).michaytk1Click();
    }

    // The column data of the building from the design results, arranged, numbered and drawn into the detail
    // window, as the column drawing of a storey builds them.
    void buildColumns() {
        TFormMain& w = window();
        ProjectTables& p = w.project();
        // Every column name is a single group of its own, as the automatic naming leaves them in a project
        // whose columns were never grouped, and the columns carry their group names.
        if (p.groups.DsNhomCot.empty()) {
            std::set<std::string> names;
            for (const TGraphLine& t : p.model.MangThanh)
                if (t.Parallel == 3 && names.insert(t.TenCotMe).second) {
                    TNhomCot g;
                    g.Ten = g.TenCu = t.TenCotMe;
                    g.DanhSachCot = {t.TenCotMe};
                    g.DaiDien = t.TenCotMe;
                    p.groups.DsNhomCot.push_back(g);
                }
        }
        applyColumnGroups(p.model, p.groups.DsNhomCot);
        const Model& m = p.model;
        const double HSmm = p.HS.HSmm;
        ASSERT_TRUE(norvikcad::DocSLCotTuZRM(w.drawingState(), m.MangThanh, m.MangNut, m.MangTrucX, m.MangTrucY,
                                             m.MangTang, m.DsTietDien, HSmm, p.CongTrinh.CaoChu * HSmm,
                                             p.groups.DsNhomDam));
        KArrDamLT dam;
        ASSERT_TRUE(norvikcad::VeMBKC(w.drawingState(), target(), 0, 5, 0, w.TepCSDLLamViec(), dam, p.DuLieuCot));
        ASSERT_GE(oneBasedCount(p.DuLieuCot.mtcot), 1);
        p.CongTrinh.Flag.DaCoSLVeCot = true;
    }
    cad::DrawingTarget target() {
        return cad::DrawingTarget(window().views().VDBanVe().document(), &window().views().formBanVe().view());
    }
    cad::Document& detail() { return window().views().VDBanVe().document(); }
    // "Thống kê thép" of the column menu with every group ticked and the output `output`.
    void schedule(const char* output) {
        bool shown = false;
        onModal("TFormChonCotXuatThongKe", [&](QDialog* d) {
            shown = true;
            d->findChild<QRadioButton*>(output)->setChecked(true);
            click(d, "Bt_DongY");
        });
        QAction* a = window().item("miThongKeThepCot");
        a->setEnabled(true);
        a->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(shown);
    }
    // The stacks of the schedule of every column group.
    KDuLieuCot allGroups() {
        const ProjectTables& p = window().project();
        return TaoCotXuat(p.DuLieuCot, NhomCotXuatThongKe(p.groups.DsNhomCot));
    }

    std::string runLog;
    std::vector<std::string> opened;
};

TEST_F(ColumnCommandsOnTheSample, EveryTickedStackIsArrangedNumberedWithoutGapsAndTheSheetDrawn) {
    KDuLieuCot& dl = window().project().DuLieuCot;
    const int stacks = oneBasedCount(dl.mtcot);
    // The bars the plan export arranged are taken away: the command arranges every storey again.
    for (std::size_t c = 1; c < dl.mtcot.size(); ++c)
        for (std::size_t g = 1; g < dl.mtcot[c].MCthep.size(); ++g) {
            KmcThepCot& s = dl.mtcot[c].MCthep[g];
            s.Thep = {KThep{}};
            s.sthep = 0;
            s.Thepdai = {KThepDai{}};
            s.sltd = 0;
        }
    detail().eraseAll();
    bool shown = false;
    onModal("TFormTuDongBoTriThepCot", [&](QDialog* d) {
        shown = true;
        d->findChild<QRadioButton*>("RadTatCa")->click();
        auto* grid = d->findChild<QTableWidget*>("Grid");
        EXPECT_EQ(grid->rowCount(), stacks);
        for (int r = 0; r < grid->rowCount(); ++r) grid->item(r, 2)->setCheckState(Qt::Checked);
        click(d, "Bt_DongY");
    });
    QAction* a = window().item("miTuDongBoTriThepCot");
    a->setEnabled(true);
    a->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(shown);
    grabIfAsked("column-sample-arrangement");
    grabDetailIfAsked("column-sample-arrangement-detail");

    std::set<int> marks;
    for (std::size_t c = 1; c < dl.mtcot.size(); ++c) {
        SCOPED_TRACE(dl.mtcot[c].tencot);
        ASSERT_EQ(static_cast<int>(dl.mtcot[c].MCthep.size()), dl.sotang + 1);
        for (std::size_t g = 1; g < dl.mtcot[c].MCthep.size(); ++g) {
            const KmcThepCot& s = dl.mtcot[c].MCthep[g];
            EXPECT_GT(s.sthep, 0) << "storey " << g;
            for (std::size_t i = 1; i < s.Thep.size(); ++i) marks.insert(s.Thep[i].shi);
            for (std::size_t i = 1; i < s.Thepdai.size(); ++i) marks.insert(s.Thepdai[i].shi);
        }
    }
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(*marks.begin(), 1);
    EXPECT_EQ(*marks.rbegin(), static_cast<int>(marks.size())) << "the marks of bars and stirrups leave no gap";
    std::set<std::string> texts;
    for (int i = 0; i < detail().count(); ++i)
        if (const auto* t = detail().item(i).as<cad::TextData>()) texts.insert(t->text);
    for (std::size_t c = 1; c < dl.mtcot.size(); ++c) {
        bool named = false;
        for (const std::string& t : texts) named = named || t.find(dl.mtcot[c].tencot) != std::string::npos;
        EXPECT_TRUE(named) << dl.mtcot[c].tencot << " is on the sheet";
    }
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(ColumnCommandsOnTheSample, TheScheduleOfEveryGroupIsInsertedAndReadsBackFromDxf) {
    const KDuLieuCot chosen = allGroups();
    ASSERT_EQ(oneBasedCount(chosen.mtcot), oneBasedCount(window().project().DuLieuCot.mtcot));
    schedule("RadChenBV");
    EXPECT_TRUE(notifier.messages().empty()) << notifier.messages()[0].text;
    grabIfAsked("column-sample-schedule");
    grabDetailIfAsked("column-sample-schedule-detail");

    cad::Document& doc = detail();
    int tagged = 0;
    for (int i = 0; i < doc.count(); ++i) {
        cad::Entity& e = doc.item(i);
        tagged += e.xdata.find("ID BangTK") != nullptr;
        e.label = "e" + std::to_string(i); // the reader lists the labelled entities
    }
    EXPECT_GT(tagged, 0);
    const fs::path dxf = projects() / "cot.dxf";
    ASSERT_TRUE(cad::saveDxf(doc, dxf.string()).ok);
    const auto back = readDxfBack(dxf.string());
    ASSERT_EQ(back.at("#status"), "0") << back.at("#output").substr(0, 2000);
    const std::string& out = back.at("#output");
    for (std::size_t i = 1; i < chosen.mtcot.size(); ++i) {
        const std::string name = "Cột " + chosen.mtcot[i].tencot;
        EXPECT_NE(out.find(".text\t" + name + "\n"), std::string::npos) << name;
    }
    EXPECT_EQ(out.find("nan"), std::string::npos);
    EXPECT_EQ(out.find("inf"), std::string::npos);
}

// Whether the desktop names an application for the schedule or none, the file holds every chosen stack; "Có"
// opens the file, or, with none, is told why and offered the folder, which a second "Có" opens.
TEST_F(ColumnCommandsOnTheSample, TheScheduleFileOfEveryGroupHoldsOneMemberPerChosenStack) {
    const KDuLieuCot chosen = allGroups();
    ASSERT_EQ(oneBasedCount(chosen.mtcot), oneBasedCount(window().project().DuLieuCot.mtcot));
    const fs::path other = projects() / "cot-khac.wxa";
    desktop.otherTypes = std::string();
    nextFile = other.string();
    notifier.scriptAnswer(ui::Answer::Yes);
    notifier.scriptAnswer(ui::Answer::Yes);
    schedule("RadXuatWexa");
    ASSERT_TRUE(fs::exists(other));
    EXPECT_TRUE(notifier.contains("Không có ứng dụng nào mở được tệp " + other.string()));
    EXPECT_EQ(opened, std::vector<std::string>{projects().string()});

    desktop.otherTypes = "wexa.desktop";
    opened.clear();
    const fs::path file = projects() / "cot.wxa";
    nextFile = file.string();
    notifier.scriptAnswer(ui::Answer::Yes);
    schedule("RadXuatWexa");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(opened, std::vector<std::string>{file.string()});
    std::multiset<std::string> expected;
    for (std::size_t i = 1; i < chosen.mtcot.size(); ++i) expected.insert("Cột " + chosen.mtcot[i].tencot);
    const std::vector<std::string> rows = sqliteLines(file, "SELECT TenCauKien FROM BangCauKien");
    EXPECT_EQ(std::multiset<std::string>(rows.begin(), rows.end()), expected);
}

// Every group unticked ("Bỏ chọn toàn bộ", "Đồng ý"), for the drawing and for a ".wxa" file: the dialog says
// nothing is chosen and stays open; no table, no file, no "done".
TEST_F(ColumnCommandsOnTheSample, AScheduleWithEveryGroupUntickedIsExplainedAndMakesNothing) {
    for (const char* output : {"RadChenBV", "RadXuatWexa"}) {
        SCOPED_TRACE(output);
        notifier.clear();
        requests.clear();
        const int before = detail().count();
        const fs::path file = projects() / "rong.wxa";
        nextFile = file.string();
        bool stayed = false;
        onModal("TFormChonCotXuatThongKe", [output, &stayed](QDialog* d) {
            d->findChild<QRadioButton*>(output)->setChecked(true);
            d->findChild<QAction*>("BoChonToanBo")->trigger();
            click(d, "Bt_DongY");
            stayed = d->isVisible();
            click(d, "Bt_Huybo");
        });
        QAction* a = window().item("miThongKeThepCot");
        a->setEnabled(true);
        a->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(notifier.contains("Chưa chọn nhóm cột nào để thống kê thép"));
        EXPECT_FALSE(notifier.contains("Đã xuất xong"));
        EXPECT_TRUE(requests.empty());
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(detail().count(), before);
        nextFile.clear();
    }
}

} // namespace
} // namespace kp::test
