// The load-case dialog, the combination manager with its direct entry and picker, and the run options,
// driven through their controls on a project saved in a working database made from the template.

#include "app/input/loads/LoadCommands.h"
#include "app/project/DesignFingerprint.h"
#include "app/project/io/ProjectReader.h"

#include "../InputTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>

#include <functional>
#include <map>

namespace kp::input::test {
namespace {

// Stands in for the main window's command items and keeps what the load commands send to it. Since
// clearLoadCases empties the list and addLoadCase appends, `cases` holds the list as last rebuilt,
// in order. `current` starts at -1 so that an index of 0 proves a call was made.
class RecordingItems final : public CommandItems {
public:
    void setItemEnabled(const std::string& item, bool enabled) override { state[item] = enabled; }
    std::string caption() const override { return {}; }
    void clearLoadCases() override { cases.clear(); }
    void addLoadCase(const std::string& name) override { cases.push_back(name); }
    void setCurrentLoadCase(int index) override { current = index; }
    void setItemImage(const std::string&, int) override {}
    std::map<std::string, bool> state;
    std::vector<std::string> cases;
    int current = -1;
};

// A test registers its dialog steps with onModal first and then calls the command. The command
// shows the dialog modally, so steps registered after the call would come too late. A step that
// opens a second dialog registers that one's steps inside the first handler, before the click.
class LoadDialogs : public InputTest {
protected:
    // The status callback writes into the fixture and the context refers to its project, so a
    // context must not outlive the test that made it.
    LoadContext ctx() {
        return LoadContext{project, nho, workDb, {}, CuaSoChinhToHop{&items, [this](const std::string& s) { status = s; }},
                           nullptr, heThong, {}};
    }
    // The picture goes to the test's own path, and a second copy to the directory in KP_GRAB_DIR
    // when that variable is set.
    void grab(QWidget* w, const char* name) {
        w->adjustSize();
        w->grab().save(QString::fromStdString(path(name)));
        const char* out = std::getenv("KP_GRAB_DIR");
        if (out) w->grab().save(QString(out) + "/" + name);
    }
    // Replaces the cases and marks the loads of every element by case: k + 1 for the fz of nodes
    // and the f1 of members, (k + 1) / 1000 for CV, -(k + 1) for panels. Combinations are cleared
    // as well, so a test sets its own after this call.
    void setCases(const std::vector<const char*>& names) {
        Model& m = project.model;
        m.DsTruongHopTai.clear();
        for (const char* n : names) {
            TTruonghoptai c;
            c.Tentai = n;
            c.Kieutai = "TT";
            c.HesoTLBT = 1.1;
            m.DsTruongHopTai.push_back(c);
        }
        m.DsToHop.clear();
        // The loops below write to TT[k], CV[k] and TT_S[k] without adding entries, so the
        // per-case lists must first be brought to the new number of cases.
        m.capNhatSoTruongHopTai();
        for (std::size_t i = 0; i < m.MangNut.size(); ++i)
            for (std::size_t k = 0; k < names.size(); ++k) {
                m.MangNut[i].TT[k].fz = static_cast<double>(k + 1);
                m.MangNut[i].CV[k].fx = static_cast<double>(k + 1) / 1000;
            }
        for (TGraphLine& t : m.MangThanh)
            for (std::size_t k = 0; k < names.size(); ++k) {
                t.TT[k].SoTTT = 1;
                t.TT[k].Tai[1].Kieu = 15;
                t.TT[k].Tai[1].f1 = static_cast<double>(k + 1);
            }
        for (TShell& s : m.MangTam)
            for (std::size_t k = 0; k < names.size(); ++k) s.TT_S[k].fz = -static_cast<double>(k + 1);
    }
    QTableWidget* grid(QDialog* d, const char* name = "Grid") { return child<QTableWidget>(d, name); }
    // Selecting a row from code does not emit cellClicked, which Qt sends for a mouse click, so
    // the signal is emitted by hand for the dialog to react as to a user.
    void selectRow(QTableWidget* g, int row) {
        g->setCurrentCell(row, 1);
        g->selectRow(row);
        emit g->cellClicked(row, 1);
    }

    // `scoped` is built from `rec`, so `rec` must stay declared before it; it is then also
    // destroyed after it.
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scoped{rec};
    RecordingItems items;
    std::string status;
};

TEST_F(LoadDialogs, LoadCaseNamesAreRefusedWithTheirMessages) {
    setCases({"TT", "Gió"});
    // 0.95 differs from the 1.1 that setCases gives and from the 0 proposed for a kind below, so
    // the box shows where its value came from.
    project.model.DsTruongHopTai[1].HesoTLBT = 0.95;
    auto c = ctx();
    onModal("TFormDNTHTai", [&](QDialog* d) {
        grab(d, "TFormDNTHTai.png");
        auto* name = child<QLineEdit>(d, "TxtTenTai");
        struct Row {
            const char* typed;
            const char* message;
        };
        // The messages are cleared before each name, so a count of 1 means this click alone gave
        // the refusal, and gave it once.
        for (const Row& r : {Row{"tt", "Tên tải đã tồn tại!Vui lòng nhập lại!"},
                             Row{"GIÓ", "Tên tải đã tồn tại!Vui lòng nhập lại!"}}) {
            rec.clear();
            name->setText(QString::fromUtf8(r.typed));
            click(d, "CmdThem");
            EXPECT_EQ(rec.count(r.message), 1) << r.typed;
        }
        rec.clear();
        // The trailing blank makes this a different name from TT, so the case is added and the
        // grid grows from 2 rows to 3.
        name->setText("TT ");
        click(d, "CmdThem");
        EXPECT_TRUE(rec.messages().empty());
        EXPECT_EQ(grid(d)->rowCount(), 3);
        // Editing case 0 to its own name.
        selectRow(grid(d), 0);
        click(d, "CmdSua");
        EXPECT_TRUE(rec.messages().empty());
        // The kind box proposes the factor of its kind.
        auto* kind = child<QComboBox>(d, "CboKieuTai");
        // Choosing another kind overwrites the factor with 0. Selecting row 1 afterwards also
        // moves the kind box, back to index 0, yet the factor must be the stored 0.95 and not a
        // proposal.
        kind->setCurrentIndex(3);
        EXPECT_EQ(child<QLineEdit>(d, "TxtHesoTL")->text(), "0");
        child<QLineEdit>(d, "TxtHesoTL")->setText("0.5");
        selectRow(grid(d), 1); // showing a case does not propose a factor
        EXPECT_EQ(kind->currentIndex(), 0);
        EXPECT_EQ(child<QLineEdit>(d, "TxtHesoTL")->text(), "0.95");
        // A lone decimal point is not a number. The name HT is free, so the refusal can only
        // concern the factor, and the message names that box.
        child<QLineEdit>(d, "TxtHesoTL")->setText(".");
        name->setText("HT");
        click(d, "CmdThem");
        ASSERT_FALSE(rec.messages().empty());
        EXPECT_EQ(rec.messages().back().text, std::string(GiaTriNhapLoi) + "\rÔ nhập: Hệ số trọng lượng bản thân");
        // The case added above is dropped with the dialog: the grid had 3 rows, but the model is
        // checked to hold 2 cases still.
        d->reject();
    });
    EXPECT_FALSE(DinhNghiaTruongHopTai(c));
    EXPECT_EQ(project.model.DsTruongHopTai.size(), 2u);
}

TEST_F(LoadDialogs, DeletingTheFirstCaseMovesEveryLoadAndOkCommits) {
    setCases({"A", "B", "C"});
    // This copy keeps the loads as setCases marked them. The combinations set on the next line are
    // not part of it and are checked by their text instead.
    const ProjectTables before = project;
    project.model.DsToHop = {{"TH1", true, true, true, "1.00 [A] + 1.00 [B]"}, {"TH2", true, true, true, "1.00 [B]"}};
    project.Beside.THTaiHienHanh = 2;
    auto c = ctx();
    onModal("TFormDNTHTai", [&](QDialog* d) {
        selectRow(grid(d), 0);
        // The answer is queued before the click, because the deletion asks its question while the
        // click is being handled.
        rec.scriptAnswer(ui::Answer::Yes);
        click(d, "CmdXoa");
        EXPECT_EQ(rec.count("Bạn có chắc muốn xóa trường hợp tải này?"), 1);
        EXPECT_EQ(grid(d)->rowCount(), 2);
        // With A gone, row 0 is the former B, and it is renamed to BB. Row 0 is selected again
        // before OK; the current case, 2 before, is expected to be 0 afterwards, in the project
        // and in the main window's list.
        selectRow(grid(d), 0);
        child<QLineEdit>(d, "TxtTenTai")->setText("BB");
        click(d, "CmdSua");
        selectRow(grid(d), 0);
        click(d, "Cmddongy");
    });
    ASSERT_TRUE(DinhNghiaTruongHopTai(c));
    const Model& m = project.model;
    ASSERT_EQ(m.DsTruongHopTai.size(), 2u);
    EXPECT_EQ(m.DsTruongHopTai[0].Tentai, "BB");
    EXPECT_EQ(project.Beside.THTaiHienHanh, 0);
    for (std::size_t i = 0; i < m.MangNut.size(); ++i) {
        ASSERT_EQ(m.MangNut[i].TT.size(), 2u);
        // Old case 1 is now case 0, so a node's fz there is 2; old case 2 is now case 1, so its CV
        // mark is 0.003.
        EXPECT_EQ(m.MangNut[i].TT[0].fz, before.model.MangNut[i].TT[1].fz);
        EXPECT_EQ(m.MangNut[i].CV[1].fx, before.model.MangNut[i].CV[2].fx);
    }
    for (std::size_t i = 0; i < m.MangThanh.size(); ++i) EXPECT_EQ(m.MangThanh[i].TT[1], before.model.MangThanh[i].TT[2]);
    for (std::size_t i = 0; i < m.MangTam.size(); ++i) EXPECT_EQ(m.MangTam[i].TT_S[0].fz, -2);
    // The rename reaches the combinations, while the deleted [A] stays in the text of TH1. The
    // warning lists TH1 and not TH2, whose only case still exists.
    EXPECT_EQ(m.DsToHop[0].Thanhphan, "1.00 [A] + 1.00 [BB]");
    EXPECT_EQ(m.DsToHop[1].Thanhphan, "1.00 [BB]");
    EXPECT_EQ(rec.count("Các tổ hợp sau có trường hợp tải đã bị xóa: TH1\rHãy sửa lại trong Tổ hợp tải trọng"), 1);
    EXPECT_EQ(items.cases, (std::vector<std::string>{"BB", "C"}));
    EXPECT_EQ(items.current, 0);
    EXPECT_TRUE(project.CongTrinhThayDoi);
}

TEST_F(LoadDialogs, CancelAfterAddingAndDeletingLeavesEverything) {
    setCases({"A", "B", "C"});
    project.Beside.THTaiHienHanh = 1;
    const ProjectTables before = project;
    auto c = ctx();
    onModal("TFormDNTHTai", [&](QDialog* d) {
        auto* name = child<QLineEdit>(d, "TxtTenTai");
        name->setText("D");
        click(d, "CmdThem");
        name->setText("E");
        click(d, "CmdThem");
        // The rows are A, B, C, D, E, so row 3 is D. Deleting a case added in the same session
        // leaves 4 rows, and cancelling must drop E as well.
        selectRow(grid(d), 3);
        rec.scriptAnswer(ui::Answer::Yes);
        click(d, "CmdXoa");
        EXPECT_EQ(grid(d)->rowCount(), 4);
        click(d, "CmdHuy");
    });
    EXPECT_FALSE(DinhNghiaTruongHopTai(c));
    const Model& m = project.model;
    ASSERT_EQ(m.DsTruongHopTai.size(), 3u);
    // The current case must also stay where it was, at 1, not only the cases and their loads.
    EXPECT_EQ(project.Beside.THTaiHienHanh, 1);
    for (std::size_t i = 0; i < m.MangNut.size(); ++i) {
        ASSERT_EQ(m.MangNut[i].TT.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(m.MangNut[i].TT[k].fz, before.model.MangNut[i].TT[k].fz);
    }
    for (std::size_t i = 0; i < m.MangThanh.size(); ++i) EXPECT_EQ(m.MangThanh[i].TT, before.model.MangThanh[i].TT);
    EXPECT_FALSE(project.CongTrinhThayDoi);
}

// A kind code without a display name is shown as the code itself instead of an empty cell, and the
// case can still be deleted.
TEST_F(LoadDialogs, ACaseOfAnotherCodeShowsItsCode) {
    setCases({"A", "B"});
    project.model.DsTruongHopTai[1].Kieutai = "KHONGTH";
    auto c = ctx();
    onModal("TFormDNTHTai", [&](QDialog* d) {
        EXPECT_EQ(grid(d)->item(1, 2)->text(), "KHONGTH");
        EXPECT_TRUE(child<QPushButton>(d, "CmdXoa")->isEnabled());
        d->reject();
    });
    DinhNghiaTruongHopTai(c);
}

// The manager on the cases TT, H1, H2, WX, WXN, E with kinds chosen through the kind menu.
class Manager : public LoadDialogs {
protected:
    // The base SetUp runs first, because setCases fills the nodes, members and panels already in
    // the project.
    void SetUp() override {
        LoadDialogs::SetUp();
        setCases({"TT", "H1", "H2", "WX", "WXN", "E"});
    }
    // A click on the kind column opens the menu for that row, and the action triggered next
    // applies to it; the click must therefore come first. The menu is hidden by hand, since
    // triggering an action from code does not close it.
    void chooseKinds(QDialog* d) {
        auto* g2 = grid(d, "Grid2");
        auto* popup = child<QMenu>(d, "PopupKTT");
        const char* kinds[] = {"tbTinhTai", "tbHoattai1", "tbHoattai2", "tbGioPXCong", "tbGioPXTru", "tbDDX"};
        for (int r = 0; r < 6; ++r) {
            emit g2->cellClicked(r, 2);
            for (QAction* a : popup->actions())
                if (a->objectName() == kinds[r]) a->trigger();
            popup->hide();
        }
    }
};

TEST_F(Manager, GenerationGivesTheTwentyCombinationsAndOkCommitsThem) {
    auto c = ctx();
    onModal("TFormSolieutohop", [&](QDialog* d) {
        // Adding by hand is disabled while the list is empty and enabled once generation has
        // filled it.
        EXPECT_FALSE(child<QPushButton>(d, "CmdThem")->isEnabled());
        chooseKinds(d);
        EXPECT_EQ(grid(d, "Grid2")->item(5, 2)->text(), "Động đất X");
        EXPECT_EQ(grid(d, "Grid2")->item(5, 5)->text(), "1.00");
        click(d, "BtnTaoToHop");
        auto* g = grid(d);
        ASSERT_EQ(g->rowCount(), 20);
        // Generated names are numbered from 1, so row index 4 is THTD5.
        EXPECT_EQ(g->item(4, 1)->text(), "THTD5");
        EXPECT_EQ(g->item(4, 2)->text(), "1.00 [TT] + 0.90 [H2] + 0.90 [WX]");
        EXPECT_TRUE(child<QPushButton>(d, "CmdThem")->isEnabled());
        // Row 1 cannot be unticked; another row can.
        g->item(0, 0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(g->item(0, 0)->checkState(), Qt::Checked);
        g->item(3, 0)->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(child<QCheckBox>(d, "ChkCheckAll")->isChecked());
        // Inside the dialog the status counts the ticked rows, 20 - 1 = 19. After OK it shows 20,
        // the length of the list, and SoToHop also includes the unticked combination.
        EXPECT_EQ(status, "Số tổ hợp: 19");
        grab(d, "TFormSolieutohop.png");
        click(d, "BtnDongy");
    });
    ASSERT_TRUE(SoLieuToHop(c));
    EXPECT_EQ(project.CongTrinh.SoToHop, 20);
    // The long-term combination is the first of the list, which is also the row whose tick cannot
    // be taken off.
    EXPECT_EQ(project.CongTrinh.TTDH, "THTD1");
    EXPECT_TRUE(project.CongTrinh.Flag.SLTH);
    EXPECT_TRUE(project.Beside.CoSoLieuToHop);
    EXPECT_FALSE(project.model.DsToHop[3].Chon);
    // Case 4 is WXN, given tbGioPXTru in the menu; OK stores its code GX- in place of the TT set
    // by setCases.
    EXPECT_EQ(project.model.DsTruongHopTai[4].Kieutai, "GX-");
    EXPECT_EQ(status, "Số tổ hợp: 20");
    EXPECT_TRUE(items.state["michaytk1"]);

    // Written and read back.
    ASSERT_TRUE(save());
    // Reading into an empty project shows that the values come from the database and not from
    // memory.
    ProjectTables back;
    ASSERT_TRUE(DocCongTrinh(back, workDb, false, ReaderSettings{heThong, kp::test::TextHeight}));
    EXPECT_EQ(back.model.DsToHop.size(), 20u);
    EXPECT_EQ(back.CongTrinh.TTDH, "THTD1");
    EXPECT_EQ(back.CongTrinh.SoToHop, 20);
    EXPECT_TRUE(back.Beside.CoSoLieuToHop);
    // A negative factor keeps the plus sign between components and carries its own minus, so the
    // text is "+ -1.00 [E]".
    EXPECT_EQ(back.model.DsToHop[19].Thanhphan, "1.00 [TT] + -1.00 [E]");
}

// "Đồng ý" leaves the modified flag as it was when nothing the project saves of the cases and combinations
// changed (a tick taken off and put back included, and a long-term name an older file lacks), and sets it
// when a tick changed.
TEST_F(Manager, OkWithNothingChangedLeavesTheProjectUnmodified) {
    auto c = ctx();
    // The first pass generates and commits the 20 combinations that all the cases below start
    // from.
    onModal("TFormSolieutohop", [&](QDialog* d) {
        chooseKinds(d);
        click(d, "BtnTaoToHop");
        click(d, "BtnDongy");
    });
    ASSERT_TRUE(SoLieuToHop(c));
    ASSERT_EQ(project.model.DsToHop.size(), 20u);
    struct Case {
        const char* what;
        bool modifiedBefore;
        bool noLongTermName;
        std::vector<int> toggled; // rows whose tick is clicked, in order
        bool changed;
    };
    // The cases share one project and run in this order: the fifth leaves the tick of row 3 off,
    // and the sixth clicks it back on. Both count as changes, because each is compared with the
    // state its own dialog opened with.
    const Case cases[] = {
        {"nothing changed", false, false, {}, false},
        {"nothing changed, already modified", true, false, {}, false},
        {"an older file without the long-term name", false, true, {}, false},
        {"a tick taken off and put back", false, false, {3, 3}, false},
        {"a tick taken off", false, false, {3}, true},
        {"the tick put back", false, false, {3}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        project.CongTrinhThayDoi = k.modifiedBefore;
        // OK fills the missing name with THTD1 again, and that alone must not mark the project as
        // modified.
        if (k.noLongTermName) project.CongTrinh.TTDH.clear();
        // The ticks are copied before the dialog opens, as the reference for the comparison after
        // OK.
        std::vector<bool> chon;
        for (const TTohoptaitrong& t : project.model.DsToHop) chon.push_back(t.Chon);
        onModal("TFormSolieutohop", [&](QDialog* d) {
            for (const int r : k.toggled) {
                QTableWidgetItem* tick = grid(d)->item(r, 0);
                tick->setCheckState(tick->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            }
            click(d, "BtnDongy");
        });
        EXPECT_TRUE(SoLieuToHop(c));
        EXPECT_EQ(project.CongTrinhThayDoi, k.modifiedBefore || k.changed);
        ASSERT_EQ(project.model.DsToHop.size(), 20u);
        EXPECT_EQ(project.CongTrinh.TTDH, "THTD1") << "the long-term combination named as the list has it";
        // A tick is expected to flip only in row 3 and only after an odd number of clicks: {3}
        // flips it, {3, 3} does not.
        for (std::size_t i = 0; i < chon.size(); ++i)
            EXPECT_EQ(project.model.DsToHop[i].Chon, chon[i] != (i == 3 && k.toggled.size() % 2 == 1)) << i;
    }
}

TEST_F(Manager, PreconditionsAndCancelRestoreTheList) {
    // The flags differ between the two combinations, so a cancel that reset them to a common
    // default would be noticed.
    project.model.DsToHop = {{"LAU", true, false, true, "1.00 [TT] + 1.00 [H1]"},
                             {"TH2", false, false, false, "1.00 [TT]"}};
    const auto combos = project.model.DsToHop;
    auto c = ctx();
    onModal("TFormSolieutohop", [&](QDialog* d) {
        auto* g2 = grid(d, "Grid2");
        // With every case a live load there is no dead load at all, which gives the first message.
        // After chooseKinds TT is a dead load but is unticked, which gives the second. Neither
        // refusal changes the 2 rows of the list.
        for (int r = 0; r < 6; ++r) g2->item(r, 2)->setText(QStringLiteral("Hoạt tải 1"));
        click(d, "BtnTaoToHop");
        EXPECT_EQ(rec.count("Bạn phải chọn ít nhất 1 trường hợp tải là tĩnh tải"), 1);
        chooseKinds(d);
        g2->item(0, 0)->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(child<QCheckBox>(d, "ChkCheckAll1")->isChecked());
        click(d, "BtnTaoToHop");
        EXPECT_EQ(rec.count("Bạn phải chọn ít nhất 1 tĩnh tải để tổ hợp"), 1);
        EXPECT_EQ(grid(d)->rowCount(), 2);
        g2->item(0, 0)->setCheckState(Qt::Checked);
        click(d, "BtnTaoToHop");
        // Generation appends to the combinations already there: 2 + 20 = 22.
        EXPECT_EQ(grid(d)->rowCount(), 22);
        // Row 1 cannot be edited or deleted.
        selectRow(grid(d), 0);
        // Clearing first makes the empty list below meaningful: neither button may even ask a
        // question on row 1.
        rec.clear();
        click(d, "CmdSua"); // would show the direct entry modally and not return
        click(d, "CmdXoa");
        EXPECT_TRUE(rec.messages().empty());
        EXPECT_EQ(grid(d)->rowCount(), 22);
        EXPECT_EQ(grid(d)->item(0, 1)->text(), "LAU");
        rec.scriptAnswer(ui::Answer::Yes);
        // Deleting all spares the first row, so LAU remains and the status counts 1.
        click(d, "CmdXoatatca");
        EXPECT_EQ(grid(d)->rowCount(), 1);
        EXPECT_EQ(status, "Số tổ hợp: 1");
        // Closing the window counts as cancelling: the command returns false, and the list comes
        // back with names, ticks, shown flags and components as copied.
        d->close();
    });
    EXPECT_FALSE(SoLieuToHop(c));
    EXPECT_EQ(status, "Số tổ hợp: 2") << "the status bar counts the combinations kept";
    ASSERT_EQ(project.model.DsToHop.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(project.model.DsToHop[i].Tentohop, combos[i].Tentohop);
        EXPECT_EQ(project.model.DsToHop[i].Chon, combos[i].Chon);
        EXPECT_EQ(project.model.DsToHop[i].HienThi, combos[i].HienThi);
        EXPECT_EQ(project.model.DsToHop[i].Thanhphan, combos[i].Thanhphan);
    }
    // The kinds chosen in the dialog are dropped along with the combinations, so H1 has its TT
    // code again.
    EXPECT_EQ(project.model.DsTruongHopTai[1].Kieutai, "TT");
}

TEST_F(Manager, DefaultKindsAndTypedFactorsApplyToTickedRowsOnly) {
    // A code different from the TT of the other cases lets the last check tell a kind left alone
    // from one written by default.
    project.model.DsTruongHopTai[2].Kieutai = "KTH";
    auto c = ctx();
    onModal("TFormSolieutohop", [&](QDialog* d) {
        click(d, "BtnMacdinh");
        auto* g2 = grid(d, "Grid2");
        // The default kinds go by row and not by the case's name: WX in row 3 becomes Gió phương
        // Y-, stored as GY-.
        const QStringList kinds = {"Tĩnh tải", "Hoạt tải 1", "Gió phương Y+", "Gió phương Y-", "Gió phương X+",
                                   "Gió phương X-"};
        for (int r = 0; r < 6; ++r) EXPECT_EQ(g2->item(r, 2)->text(), kinds[r]);
        // Column 3 holds the factor that OK stores as HSCB1. The 1.2 typed is written with two
        // decimals in the component, as 1.20 [H1].
        g2->item(1, 3)->setText("1.2");
        g2->item(2, 0)->setCheckState(Qt::Unchecked);
        // Row 3 is ticked, so its unreadable factor stops the whole generation: one message, and
        // the list still shows its single empty row.
        g2->item(3, 4)->setText("abc");
        click(d, "BtnTaoToHop");
        EXPECT_EQ(rec.count(GiaTriNhapLoi), 1);
        EXPECT_EQ(grid(d)->item(0, 1)->text(), "");
        g2->item(3, 4)->setText("0.9");
        click(d, "BtnTaoToHop");
        EXPECT_EQ(grid(d)->item(1, 2)->text(), "1.00 [TT] + 1.20 [H1]");
        click(d, "BtnDongy");
    });
    ASSERT_TRUE(SoLieuToHop(c));
    EXPECT_EQ(project.model.DsTruongHopTai[1].HSCB1, 1.2);
    EXPECT_EQ(project.model.DsTruongHopTai[2].Kieutai, "KTH"); // unticked: its kind stays
    EXPECT_EQ(project.model.DsTruongHopTai[3].Kieutai, "GY-");
}

TEST_F(Manager, PickerWithoutHiddenRowsShowsOneEmptyRowAndAllTicked) {
    auto c = ctx();
    onModal("TFormSolieutohop", [&](QDialog* d) {
        onModal("TFormThemtohoptuSapEtab", [&](QDialog* e) {
            // An empty list is shown as one blank row, so a row count of 1 here means nothing to
            // pick. Accepting adds nothing, and the manager keeps its own blank row.
            EXPECT_EQ(grid(e)->rowCount(), 1);
            EXPECT_TRUE(child<QCheckBox>(e, "ChkCheckAll")->isChecked());
            click(e, "Bt_DongY");
        });
        click(d, "CmdThemtusapetab");
        EXPECT_EQ(grid(d)->rowCount(), 1);
        click(d, "BitBtn2");
    });
    EXPECT_FALSE(SoLieuToHop(c));
}

TEST_F(Manager, OkWithAnEmptyListClearsTheCombinationFlag) {
    // The flag starts as true so that the check sees it being cleared. An empty list is a valid
    // OK: the command returns true and the blank row is not counted as a combination.
    project.Beside.CoSoLieuToHop = true;
    auto c = ctx();
    onModal("TFormSolieutohop", [&](QDialog* d) {
        EXPECT_EQ(grid(d)->rowCount(), 1);
        EXPECT_TRUE(grid(d)->item(0, 1)->text().isEmpty());
        click(d, "BtnDongy");
    });
    ASSERT_TRUE(SoLieuToHop(c));
    EXPECT_FALSE(project.Beside.CoSoLieuToHop);
    EXPECT_EQ(project.CongTrinh.SoToHop, 0);
    EXPECT_EQ(status, "Số tổ hợp: 0");
}

TEST_F(Manager, DirectEntryAddsEditsAndRefuses) {
    project.model.DsToHop = {{"LAU", true, true, true, "1.00 [TT]"}, {"TH2", true, true, true, "1.00 [H1]"}};
    auto c = ctx();
    onModal("TFormSolieutohop", [&](QDialog* d) {
        onModal("TFormNhaptructiepTH", [&](QDialog* e) {
            EXPECT_EQ(e->windowTitle(), QStringLiteral("Nhập trực tiếp tổ hợp"));
            auto* name = child<QLineEdit>(e, "TxtTenth");
            // The name th2 clashes with TH2 whatever the capitals. With the name changed to moi
            // the entry is still refused, because its only component, 1.00 [H1], equals that of
            // TH2. The name is the first of the two to be reported.
            name->setText("th2");
            auto* loads = child<QListWidget>(e, "LstLoad");
            emit loads->itemClicked(loads->item(1));
            click(e, "Cmdchon");
            EXPECT_EQ(child<QListWidget>(e, "LstCombo")->item(0)->text(), "1.00 [H1]");
            click(e, "BtnDongy");
            EXPECT_EQ(rec.count("Tên tổ hợp mới trùng với tên 1 tổ hợp có trong danh sách\rVui lòng nhập lại"), 1);
            name->setText("moi");
            click(e, "BtnDongy");
            EXPECT_EQ(rec.count("Tổ hợp mới có thành phần trùng với 1 tổ hợp đã có trong danh sách\rVui lòng kiểm tra lại"), 1);
            // Changing the factor of the component already listed makes the combination differ
            // from TH2. The second component is added afterwards with its own factor, -0.9.
            child<QLineEdit>(e, "TxtHeso")->setText("1.125");
            click(e, "CmdUpdate");
            emit loads->itemClicked(loads->item(3));
            child<QLineEdit>(e, "TxtHeso")->setText("-0.9");
            click(e, "Cmdchon");
            grab(e, "TFormNhaptructiepTH.png");
            click(e, "BtnDongy");
        });
        click(d, "CmdThem");
        ASSERT_EQ(grid(d)->rowCount(), 3);
        // Factors have at least two decimals, -0.9 giving -0.90, while a third one is kept, as in
        // 1.125.
        EXPECT_EQ(grid(d)->item(2, 2)->text(), "1.125 [H1] + -0.90 [WX]");
        // These steps replace the finished ones for the same dialog and must be in place before
        // CmdSua opens it again, now for editing.
        onModal("TFormNhaptructiepTH", [&](QDialog* e) {
            EXPECT_EQ(e->windowTitle(), QStringLiteral("Sửa tổ hợp"));
            EXPECT_EQ(child<QLineEdit>(e, "TxtTenth")->text(), "MOI");
            EXPECT_EQ(child<QListWidget>(e, "LstCombo")->count(), 2);
            // Confirming without changes must not be refused: the combination being edited is not
            // a duplicate of itself.
            click(e, "BtnDongy");
        });
        selectRow(grid(d), 2);
        click(d, "CmdSua");
        click(d, "BtnDongy");
    });
    ASSERT_TRUE(SoLieuToHop(c));
    ASSERT_EQ(project.model.DsToHop.size(), 3u);
    // Shown in capitals, the name keeps the user's spelling when left as it was.
    EXPECT_EQ(project.model.DsToHop[2].Tentohop, "moi");
    EXPECT_EQ(project.model.DsToHop[2].Thanhphan, "1.125 [H1] + -0.90 [WX]");
    EXPECT_TRUE(project.model.DsToHop[2].Chon);
}

// The combination dialog shows the names in capitals but gives back what the user wrote: confirmed unchanged,
// or with a factor changed and changed back, the combinations are as they were and what the design run read
// has not changed; a factor changed is a change.
TEST_F(Manager, ACombinationConfirmedUnchangedKeepsItsNamesAsWritten) {
    // Mixed capitals are needed here, since names all in capitals would look the same shown or
    // stored. setCases clears the combinations, so it has to come before they are set.
    setCases({"TinhTai", "GXDuong", "H2"});
    project.model.DsToHop = {{"Lau", true, true, true, "1.00 [TinhTai]"},
                             {"ThTd5", true, true, true, "1.00 [TinhTai] + 0.90 [GXDuong]"}};
    project.CongTrinh.TTDH = "Lau";
    // Taken once, before the first dialog, so the comparisons below cover everything the dialogs
    // did up to that point.
    const DesignFingerprint truoc = takeDesignFingerprint(project);
    // Opens the manager, edits row 1 through the direct entry with the given steps and confirms
    // both dialogs. The capitals are checked each time, so they must be on display even though the
    // stored names keep their spelling.
    const auto sua = [&](const std::function<void(QDialog*)>& trongHop) {
        auto c = ctx();
        onModal("TFormSolieutohop", [&](QDialog* d) {
            onModal("TFormNhaptructiepTH", [&](QDialog* e) {
                EXPECT_EQ(child<QLineEdit>(e, "TxtTenth")->text(), "THTD5");
                EXPECT_EQ(child<QListWidget>(e, "LstCombo")->item(1)->text(), "0.90 [GXDUONG]");
                trongHop(e);
                click(e, "BtnDongy");
            });
            selectRow(grid(d), 1);
            click(d, "CmdSua");
            click(d, "BtnDongy");
        });
        ASSERT_TRUE(SoLieuToHop(c));
    };
    // The component is clicked first to make it the one edited, then its new factor is typed and
    // applied.
    const auto heSo = [](QDialog* e, int row, const char* value) {
        auto* combo = child<QListWidget>(e, "LstCombo");
        emit combo->itemClicked(combo->item(row));
        child<QLineEdit>(e, "TxtHeso")->setText(value);
        click(e, "CmdUpdate");
    };
    sua([](QDialog*) {});
    ASSERT_EQ(project.model.DsToHop.size(), 2u);
    EXPECT_EQ(project.model.DsToHop[0].Tentohop, "Lau");
    EXPECT_EQ(project.model.DsToHop[1].Tentohop, "ThTd5");
    EXPECT_EQ(project.model.DsToHop[1].Thanhphan, "1.00 [TinhTai] + 0.90 [GXDuong]");
    EXPECT_TRUE(designFingerprintChanges(truoc, project).empty());
    // The factor goes from 0.9 to 0.8 and back, so the stored text, the name's capitals included,
    // must be the one the fingerprint was taken with.
    sua([&](QDialog* e) {
        heSo(e, 1, "0.8");
        heSo(e, 1, "0.9");
    });
    EXPECT_EQ(project.model.DsToHop[1].Thanhphan, "1.00 [TinhTai] + 0.90 [GXDuong]");
    EXPECT_TRUE(designFingerprintChanges(truoc, project).empty());
    sua([&](QDialog* e) { heSo(e, 1, "0.8"); });
    EXPECT_EQ(project.model.DsToHop[1].Thanhphan, "1.00 [TinhTai] + 0.80 [GXDuong]");
    // The change is reported under the name in capitals, THTD5, although the project stores ThTd5.
    EXPECT_EQ(designFingerprintChanges(truoc, project), std::vector<std::string>{"tổ hợp THTD5 đã đổi"});
}

TEST_F(Manager, PickerListsHiddenRowsAndTakesTheTickedOnes) {
    project.model.DsToHop = {{"LAU", true, true, true, "1.00 [TT]"}};
    // Saving first writes LAU to the working database; the rows inserted next are extra
    // combinations that the project in memory does not have.
    ASSERT_TRUE(save());
    work("INSERT INTO BangSLTHop (tenth, hienthi, chon, thanhphan) VALUES "
         "('AN1', 0, -1, '1.00 [H1]'), ('AN2', -1, 0, '1.00 [H2]'), ('HIEN', -1, -1, '1.00 [E]'), "
         "('lau', 0, 0, '1.00 [WX]');"
         "CREATE TABLE BangSLTHopTam (Tenth TEXT, Hienthi BOOLEAN);"
         "INSERT INTO BangSLTHopTam VALUES ('AN1', 0), ('AN2', 0);");
    auto c = ctx();
    c.tepCSDLLamViec = workDb;
    onModal("TFormSolieutohop", [&](QDialog* d) {
        onModal("TFormThemtohoptuSapEtab", [&](QDialog* e) {
            auto* g = grid(e);
            // Three rows are offered. AN1 is hidden in both tables, AN2 is shown in BangSLTHop but
            // hidden in BangSLTHopTam, and lau is hidden in the first and absent from the second.
            // HIEN and LAU are shown and stay out.
            ASSERT_EQ(g->rowCount(), 3);
            EXPECT_EQ(g->item(0, 1)->text(), "AN1");
            EXPECT_EQ(g->item(2, 1)->text(), "lau");
            // The rows start with the ticks of the database: AN2 and lau have chon 0, so the box
            // for all is off.
            EXPECT_FALSE(child<QCheckBox>(e, "ChkCheckAll")->isChecked());
            child<QCheckBox>(e, "ChkCheckAll")->click();
            EXPECT_EQ(g->item(1, 0)->checkState(), Qt::Checked);
            // Taking one tick off clears the box for all, but that must not in turn untick the
            // other rows; row 0 is checked for this.
            g->item(1, 0)->setCheckState(Qt::Unchecked);
            EXPECT_FALSE(child<QCheckBox>(e, "ChkCheckAll")->isChecked());
            EXPECT_EQ(g->item(0, 0)->checkState(), Qt::Checked);
            grab(e, "TFormThemtohoptuSapEtab.png");
            click(e, "Bt_DongY");
        });
        click(d, "CmdThemtusapetab");
        // Of the two rows still ticked only AN1 is taken, giving 1 + 1 = 2. The other is refused
        // with a message that names it, since names clash regardless of capitals.
        EXPECT_EQ(grid(d)->rowCount(), 2); // "lau" clashes with "LAU"
        EXPECT_TRUE(rec.contains("lau"));
        click(d, "BtnDongy");
    });
    ASSERT_TRUE(SoLieuToHop(c));
    ASSERT_EQ(project.model.DsToHop.size(), 2u);
    EXPECT_EQ(project.model.DsToHop[1].Tentohop, "AN1");
    // AN1 was hidden in the database; taking it makes it a shown combination, in the project and
    // in BangSLTHopTam, where its Hienthi goes from 0 to -1. AN2, left unticked, stays hidden.
    EXPECT_TRUE(project.model.DsToHop[1].HienThi);
    EXPECT_EQ(work("SELECT Tenth, Hienthi FROM BangSLTHopTam ORDER BY Tenth;"), "AN1|-1\nAN2|0\n");
}

TEST_F(LoadDialogs, RunOptions) {
    // The project's own setting decides which column method the dialog opens with; the other two
    // controls are checked at their initial state.
    project.CongTrinh.PPTinhCot = true;
    auto c = ctx();
    onModal("TFrmLuaChonTinh", [&](QDialog* d) {
        EXPECT_TRUE(child<QRadioButton>(d, "rd_NenLechTamXien")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(d, "rd_3matcat")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(d, "Ck_THMomenXoan")->isChecked());
        grab(d, "TFrmLuaChonTinh.png");
        click(d, "Bt_DongY");
    });
    ASSERT_TRUE(LuaChonTinhToan(c));
    EXPECT_TRUE(project.CongTrinh.PPTinhCot);
    // OK stores the column method twice, in the project and in the remembered options, and the two
    // have to agree.
    EXPECT_TRUE(nho.LuaChonTinh.CotLechTamXien);

    // The remembered options still hold true from the first run. The handler does not touch the
    // column method, so the false expected afterwards shows that the project's value is the one
    // the dialog opens with.
    project.CongTrinh.PPTinhCot = false;
    onModal("TFrmLuaChonTinh", [&](QDialog* d) {
        child<QRadioButton>(d, "rd_XuatTatCa")->setChecked(true);
        child<QCheckBox>(d, "chkGopTH")->setChecked(false);
        click(d, "Bt_DongY");
    });
    ASSERT_TRUE(LuaChonTinhToan(c));
    // The three options are compared together as column method, merging of equal combinations and
    // output of all sections: false as the project has it, false as unticked, true as chosen.
    EXPECT_EQ((std::vector<bool>{nho.LuaChonTinh.CotLechTamXien, nho.LuaChonTinh.GopToHopGiongNhau,
                                 nho.LuaChonTinh.XuatTatCaMatCat}),
              (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(project.CongTrinh.PPTinhCot);

    // The method is switched in the dialog and then cancelled, so the command returns false and
    // the project must keep its false.
    onModal("TFrmLuaChonTinh", [&](QDialog* d) {
        child<QRadioButton>(d, "rd_NenLechTamXien")->setChecked(true);
        click(d, "Bt_Huybo");
    });
    EXPECT_FALSE(LuaChonTinhToan(c));
    EXPECT_FALSE(project.CongTrinh.PPTinhCot);
}

} // namespace
} // namespace kp::input::test
