// The menu "Móng đơn và cọc" through the main window on the sample building: footings placed at the
// selected foundation nodes, the pile-cap prerequisites, renames carried into the placements, soil
// profiles and soundings assigned, calculation inputs and tie-beam sections given, the modified flag, and
// what a save and a reopen give back.

#include "DialogTestSupport.h"
#include "ShellFixture.h"

#include "app/project/io/ProjectReader.h"
#include "app/view/ModelViews.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <cmath>

namespace kp::test {
namespace {

using input::test::click;
using input::test::onModal;

// Each test works on a copy of the sample building opened in the main window and edits the
// project's lists directly. A dialog's handler is registered before the item that opens the dialog
// is triggered, because the trigger runs the command with its dialogs. Results are then read from
// the same lists.
class FoundationCommands : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_file = copySampleBuilding();
        start({QString::fromStdString(m_file.string())});
        ASSERT_TRUE(window().DaMoCongTrinh());
        // Cleared after opening, so a flag found set later comes from the command under test and
        // not from loading the file.
        window().setCongTrinhThayDoi(false);
    }
    ProjectTables& p() { return window().project(); }
    // A reference into the open project: what a test writes here is what the next command sees.
    FoundationLists& f() { return p().foundations; }
    // Positions in MangNut of the nodes on the first storey's level.
    std::vector<std::size_t> nutMong() {
        // The result holds indexes, not node numbers (`Ten`), so it is good only while MangNut
        // keeps its order. The level is compared within 1e-9, and `front()` needs at least one
        // storey.
        std::vector<std::size_t> out;
        const double z0 = p().model.MangTang.front().ToaDo;
        for (std::size_t i = 0; i < p().model.MangNut.size(); ++i)
            if (std::fabs(p().model.MangNut[i].z - z0) < 1e-9) out.push_back(i);
        return out;
    }
    // Replaces the whole selection: nodes selected earlier are dropped before the given positions
    // are marked. The positions are not range-checked.
    void chonNut(std::initializer_list<std::size_t> nodes) {
        for (T3DPoint& n : p().model.MangNut) n.select = false;
        for (std::size_t i : nodes) p().model.MangNut[i].select = true;
    }
    void trigger(const char* item) {
        QAction* a = window().item(item);
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_NE(a, nullptr) << item;
        a->setEnabled(true); // the items follow the selection; the test reaches them directly
        a->trigger();
        // The notice says that the function does not exist yet, so this catches an item with no
        // command behind it. It looks at all messages since the notifier was last cleared.
        EXPECT_FALSE(notifier.contains("Chức năng này chưa có")) << item;
    }
    // Confirms the list `form` with the line `line` selected (-1: as it opened).
    static void dongYDanhSach(const char* form, int line = -1) {
        // `line` is captured by value because the handler runs after this function has returned,
        // when the dialog opens.
        onModal(form, [line](QDialog* d) {
            if (line >= 0) d->findChild<QListWidget*>()->setCurrentRow(line);
            click(d, "Bt_DongY");
        });
    }
    // Gives the row a footing type has in its own dialog, taking the dialog to keep the order of
    // DsMongDon_Coc. An unknown name gives -1, which dongYDanhSach takes as "leave the row as it
    // opened".
    int lineOf(const char* list, const std::string& name) {
        (void)list;
        int i = 0;
        for (const TMongDon_Coc& m : f().DsMongDon_Coc) {
            // "MD" counts the entries with KieuMongDon set, any other text the pile caps. With
            // MD1, MC1, MD2 stored in that order, MD2 is row 1, not 2, since MC1 is passed over.
            if (m.KieuMongDon == (std::string(list) == "MD")) {
                if (m.Ten == name) return i;
                ++i;
            }
        }
        return -1;
    }
    fs::path m_file;
};

// The first command must add one placement and the second must find it again at the same node, so
// the count rises by one over both.
TEST_F(FoundationCommands, PlacingAnIsolatedFootingAtAFoundationNodeAndAgain) {
    const std::vector<std::size_t> base = nutMong();
    ASSERT_GE(base.size(), 2u);
    const std::size_t before = f().DsMangMongDon_Coc.size();
    // A node without a placement.
    std::size_t node = base.front();
    // A placement belongs to a node by its plan position, x and y within 1e-6, not by a stored
    // node number. If all the nodes are taken, `node` stays the first one and the count check
    // below fails.
    for (std::size_t i : base) {
        bool has = false;
        for (const TMangMongDon_Coc& m : f().DsMangMongDon_Coc)
            has |= std::fabs(m.ToaDoX - p().model.MangNut[i].x) < 1e-6 && std::fabs(m.ToaDoY - p().model.MangNut[i].y) < 1e-6;
        if (!has) {
            node = i;
            break;
        }
    }
    chonNut({node});
    dongYDanhSach("TFormDNMongDon", lineOf("MD", "MD1"));
    trigger("miGanThongSoMongDon");
    ASSERT_EQ(f().DsMangMongDon_Coc.size(), before + 1);
    const TMangMongDon_Coc& m = f().DsMangMongDon_Coc.back();
    EXPECT_EQ(m.Ten, p().model.MangNut[node].Ten);
    EXPECT_EQ(m.KieuMong, "MD1");
    EXPECT_EQ(m.TenNhom, "@CHUADATTEN");
    // `rfind` with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(m.TenMong.rfind("M ", 0), 0u) << m.TenMong; // named from the axes
    // The command drops the selection once it has used it, which is why the node is selected again
    // before the second command.
    EXPECT_FALSE(p().model.MangNut[node].select);
    EXPECT_TRUE(window().CongTrinhThayDoi());
    grabIfAsked("FoundationCommands_placed");

    // Again with a pile cap at the same node: only its type changes.
    p().model.MangNut[node].select = true;
    dongYDanhSach("TFormDNMongCoc", 0);
    trigger("miGanThongSoMongCoc");
    ASSERT_EQ(f().DsMangMongDon_Coc.size(), before + 1);
    // Read through `back()` again and not through `m`, as the command may have changed the list
    // that `m` refers into.
    EXPECT_EQ(f().DsMangMongDon_Coc.back().KieuMong, "MC1");
}

TEST_F(FoundationCommands, ThePileCapListIsRefusedWithoutItsPrerequisites) {
    struct Case {
        bool coc, thep;
        const char* message;
    };
    // Copies, because the loop empties the project's own lists; each case rebuilds both lists from
    // them.
    const std::vector<TCoc> piles = f().DsCoc;
    const std::vector<TKieuThepDai> types = f().DsKieuThepDai;
    ASSERT_FALSE(piles.empty());
    ASSERT_FALSE(types.empty());
    for (const Case& c : {Case{false, false, "Chưa có dữ liệu cọc và kiểu thép đài"}, Case{false, true, "Chưa có dữ liệu cọc"},
                          Case{true, false, "Chưa có dữ liệu kiểu thép đài"}}) {
        SCOPED_TRACE(c.message);
        f().DsCoc = c.coc ? piles : std::vector<TCoc>{};
        f().DsKieuThepDai = c.thep ? types : std::vector<TKieuThepDai>{};
        // Without this the previous case's message would still be there and the count of exactly
        // one would fail.
        notifier.clear();
        // Shared with the watch, which goes on after rejectModalsFor returns and counts the
        // dialogs it meets.
        auto opened = std::make_shared<int>(0);
        input::test::rejectModalsFor(200, opened);
        trigger("miDNMongCoc");
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages()[0].text, c.message);
        EXPECT_EQ(notifier.messages()[0].caption, "Thông báo");
        QTest::qWait(250); // the watch ends before the next command
        EXPECT_EQ(*opened, 0);
    }
    EXPECT_FALSE(window().CongTrinhThayDoi());
}

// Placements and caps refer to soils, piles and reinforcement types by name, so a rename in a list
// dialog has to be written into them too.
TEST_F(FoundationCommands, RenamesReachThePlacementsAndThePileCaps) {
    f().DsNenDat = {TNenDat{"ND1", "ND1", {TLopDat{1, "Sét", 2}}}};
    f().DsMangMongDon_Coc.resize(3);
    // Lower case on purpose against "ND1" in the list: the rename must find its users without
    // regard to case.
    for (TMangMongDon_Coc& m : f().DsMangMongDon_Coc) m.NenDatM = "nd1";
    onModal("TFormDNLopDat", [](QDialog* d) {
        onModal("TFormThemDNNenDat", [](QDialog* e) {
            e->findChild<QLineEdit*>("TxtTenNenDat")->setText(QStringLiteral("Đất A"));
            click(e, "Cmddongy");
        });
        click(d, "CmdSua");
        // Queued rather than clicked at once, so the list is confirmed from the event loop after
        // this handler has returned. The list dialog must still be open then, as `d` is a plain
        // pointer.
        QTimer::singleShot(0, [d] { click(d, "Bt_DongY"); });
    });
    trigger("miDNLopDat");
    for (const TMangMongDon_Coc& m : f().DsMangMongDon_Coc) EXPECT_EQ(m.NenDatM, "Đất A");
    EXPECT_EQ(f().DsNenDat[0].TenCu, "Đất A");
    EXPECT_TRUE(window().CongTrinhThayDoi());

    // A pile type and a cap-reinforcement type renamed through their dialogs reach the caps that named them.
    TMongDon_Coc* cap = nullptr;
    // There is no break, so the last pile cap is taken; the search after the renames picks by the
    // same rule.
    for (TMongDon_Coc& m : f().DsMongDon_Coc)
        if (!m.KieuMongDon) cap = &m;
    ASSERT_NE(cap, nullptr);
    // The first entries are used because the dialogs below are edited without choosing a row, so
    // the test relies on the lists opening on their first line.
    cap->LoaiCoc = f().DsCoc.at(0).Ten;
    cap->KieuThepDai = f().DsKieuThepDai.at(0).Ten;
    struct Case {
        const char *item, *list, *dialog, *box, *name;
    };
    for (const Case& c : {Case{"miKhaiBaoCoc", "TFormDNCoc", "TFormThemDNCoc", "TxtTenCoc", "COC-A"},
                          Case{"miKieuThepDaiCoc", "TFormDNKieuThepDaiCoc", "TFormThemKieuThepDaiCoc", "TxtTenKieuThep",
                               "TD-A"}}) {
        onModal(c.list, [c](QDialog* d) {
            onModal(c.dialog, [c](QDialog* e) {
                e->findChild<QLineEdit*>(c.box)->setText(c.name);
                click(e, "Bt_DongY");
            });
            click(d, "CmdSua");
            QTimer::singleShot(0, [d] { click(d, "Bt_DongY"); });
        });
        trigger(c.item);
    }
    // Looked up afresh, since confirming the dialogs may have rebuilt the list and left the old
    // pointer dangling.
    cap = nullptr;
    for (TMongDon_Coc& m : f().DsMongDon_Coc)
        if (!m.KieuMongDon) cap = &m;
    EXPECT_EQ(cap->LoaiCoc, "COC-A");
    EXPECT_EQ(cap->KieuThepDai, "TD-A");
}

TEST_F(FoundationCommands, AssignmentsReachOnlyTheSelectedPlacements) {
    f().DsNenDat = {TNenDat{"ND1", "ND1", {TLopDat{1, "Sét", 2}}}};
    f().DsXuyenTinh = {TXuyenTinh{"CPT1", "CPT1", {TMuiKhoan{1, 2, 100, 1, 1}}}};
    f().DsXuyenTC = {TXuyenTC{"SPT1", "SPT1", {TCocDong{1, 3, 10, 0.3}}}};
    f().DsMangMongDon_Coc.resize(3);
    // Selects placements 0 and 2 and leaves 1 as the control. It is called before each command
    // because the commands clear the selection.
    auto chon = [this] {
        for (std::size_t i = 0; i < 3; ++i) f().DsMangMongDon_Coc[i].Select = i != 1;
    };
    chon();
    dongYDanhSach("TFormDNLopDat", 0);
    trigger("miGanNenDat");
    chon();
    dongYDanhSach("TFormDNXuyenTinh", 0);
    trigger("miGanSoLieuXuyenTinh");
    chon();
    dongYDanhSach("TFormDNXuyenTieuChuan", 0);
    trigger("miGanSoLieuXuyenTC");
    chon();
    onModal("TFormTSTinhMong", [](QDialog* d) {
        d->findChild<QRadioButton*>("RadSoLieuNguoiNhap")->click();
        d->findChild<QLineEdit*>("TxtNz")->setText("120");
        click(d, "Cmddongy");
    });
    trigger("miNhapTSTinhMong");
    for (std::size_t i = 0; i < 3; ++i) {
        const TMangMongDon_Coc& m = f().DsMangMongDon_Coc[i];
        const bool sel = i != 1;
        EXPECT_EQ(m.NenDatM, sel ? "ND1" : "") << i;
        EXPECT_EQ(m.XuyenTinhM, sel ? "CPT1" : "") << i;
        EXPECT_EQ(m.XuyenTCM, sel ? "SPT1" : "") << i;
        EXPECT_EQ(m.Nz, sel ? 120 : 0) << i;
        // The 2.5 is never typed here; it comes with the confirmed dialog, while the unselected
        // placement keeps 0.
        EXPECT_EQ(m.Fs, sel ? 2.5 : 0) << i;
        EXPECT_FALSE(m.Select) << i;
    }
    EXPECT_TRUE(window().CongTrinhThayDoi());

    // Saved and opened again: placements, soils and soundings come back.
    ASSERT_TRUE(window().tbGhiTepClick());
    const fs::path scratch = dir() / "check";
    fs::create_directories(scratch);
    std::string name;
    // The saved file is not read in place: this call puts a working file into `scratch` and gives
    // its name in `name`, which the reader then opens.
    ASSERT_TRUE(norvikcsdl::MoVaChuyenSangFileTemp(m_file.string(), scratch.string(), name));
    ProjectTables back;
    ReaderSettings rs;
    rs.TepHeThong = heThongFile();
    ASSERT_TRUE(DocCongTrinh(back, (scratch / name).string(), false, rs));
    ASSERT_EQ(back.foundations.DsMangMongDon_Coc.size(), 3u);
    // The last placement lies behind the unselected one, so its values also show that the order
    // survived the save.
    const TMangMongDon_Coc& m = back.foundations.DsMangMongDon_Coc[2];
    EXPECT_EQ(m.NenDatM, "ND1");
    EXPECT_EQ(m.XuyenTinhM, "CPT1");
    EXPECT_EQ(m.XuyenTCM, "SPT1");
    EXPECT_EQ(m.Nz, 120);
    EXPECT_EQ(m.Fs, 2.5);
    EXPECT_FALSE(m.TuZRM);
    ASSERT_EQ(back.foundations.DsNenDat.size(), 1u);
    EXPECT_EQ(back.foundations.DsNenDat[0].LopDat.size(), 1u);
    ASSERT_EQ(back.foundations.DsXuyenTinh.size(), 1u);
    EXPECT_EQ(back.foundations.DsXuyenTinh[0].MuiKhoan.at(0).Qc, 100);
    ASSERT_EQ(back.foundations.DsXuyenTC.size(), 1u);
    EXPECT_EQ(back.foundations.DsXuyenTC[0].CocDong.at(0).SoNhatBua, 10);
}

TEST_F(FoundationCommands, ATieBeamSectionGoesToTheSelectedTieBeamsOnly) {
    Model& m = p().model;
    TTietDien g;
    g.GiangMong = true;
    g.TenTietDien = g.TenTietDienCu = "G30x60";
    // Appended last, so the dialog's last row can be chosen for it below.
    m.DsTietDien.push_back(g);
    // Two members between foundation nodes, and a column from a foundation node.
    const std::vector<std::size_t> base = nutMong();
    ASSERT_GE(base.size(), 3u);
    // Node numbers, not positions: StartPoint and StopPoint refer to nodes by `Ten`.
    const int a = m.MangNut[base[0]].Ten, b = m.MangNut[base[1]].Ten, c = m.MangNut[base[2]].Ten;
    // Starts from the highest member number in use, so the new members get free ones: with 120 as
    // the highest they become 121 and 122.
    int ten = 0;
    for (const TGraphLine& t : m.MangThanh) ten = std::max(ten, t.Ten);
    for (auto [s, e] : {std::pair{a, b}, std::pair{b, c}}) {
        TGraphLine t;
        t.Ten = ++ten;
        t.StartPoint = s;
        t.StopPoint = e;
        // Starts with another section than G30x60, so the change can be seen.
        t.TD = m.DsTietDien.front().TenTietDien;
        t.select = true;
        m.MangThanh.push_back(t);
    }
    std::size_t column = 0;
    for (std::size_t i = 0; i < m.MangThanh.size(); ++i)
        if (m.MangThanh[i].StartPoint == a || m.MangThanh[i].StopPoint == a) {
            if (m.MangThanh[i].Parallel == 3) column = i;
        }
    // Selected along with the two beams, so that only the command's own choice of members can keep
    // the column's section unchanged.
    m.MangThanh[column].select = true;
    const std::string columnSection = m.MangThanh[column].TD;
    // The flags were set in the model directly, so the view has to count the selection again
    // before the command runs.
    window().views().DoHoa()->CountSelectedFrames();
    // Cancel first: nothing changes, nothing is marked.
    onModal("TFormDNTDGiang", [](QDialog* d) { click(d, "Bt_Huybo"); });
    trigger("miGanTDGiang");
    EXPECT_FALSE(window().CongTrinhThayDoi());
    onModal("TFormDNTDGiang", [](QDialog* d) {
        auto* l = d->findChild<QListWidget*>();
        l->setCurrentRow(l->count() - 1);
        click(d, "Bt_DongY");
    });
    trigger("miGanTDGiang");
    EXPECT_EQ(m.MangThanh[m.MangThanh.size() - 1].TD, "G30x60");
    EXPECT_EQ(m.MangThanh[m.MangThanh.size() - 2].TD, "G30x60");
    EXPECT_EQ(m.MangThanh[column].TD, columnSection);
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

// Confirming marks the project even though nothing was edited in the dialog; cancelling leaves the
// flag as it was.
TEST_F(FoundationCommands, EveryConfirmedListMarksTheProjectAndCancelDoesNot) {
    f().DsNenDat = {TNenDat{"ND1", "ND1", {TLopDat{1, "Sét", 2}}}};
    f().DsXuyenTinh = {TXuyenTinh{"CPT1", "CPT1", {TMuiKhoan{1, 2, 100, 1, 1}}}};
    f().DsXuyenTC = {TXuyenTC{"SPT1", "SPT1", {TCocDong{1, 3, 10, 0.3}}}};
    const std::pair<const char*, const char*> lists[] = {
        {"miDNMongDon", "TFormDNMongDon"},         {"miDNMongCoc", "TFormDNMongCoc"},
        {"miKhaiBaoCoc", "TFormDNCoc"},            {"miKieuThepDaiCoc", "TFormDNKieuThepDaiCoc"},
        {"miDNTDGiang", "TFormDNTDGiang"},         {"miDNLopDat", "TFormDNLopDat"},
        {"miSoLieuXuyenTinh", "TFormDNXuyenTinh"}, {"miSoLieuXuyenTC", "TFormDNXuyenTieuChuan"},
        {"miDNMongBang", "TFormDNMongBang"},
    };
    for (const auto& [item, form] : lists) {
        SCOPED_TRACE(item);
        // Cleared for each item, and Cancel goes first, since after a confirm the flag would
        // already be set and hide a wrong mark.
        window().setCongTrinhThayDoi(false);
        onModal(form, [](QDialog* d) { click(d, "Bt_Huybo"); });
        trigger(item);
        EXPECT_FALSE(window().CongTrinhThayDoi());
        dongYDanhSach(form);
        trigger(item);
        EXPECT_TRUE(window().CongTrinhThayDoi());
    }
    window().setCongTrinhThayDoi(false);
    onModal("TFormTSTinhMong", [](QDialog* d) { click(d, "Cmdhuybo"); });
    trigger("miNhapTSTinhMong");
    EXPECT_FALSE(window().CongTrinhThayDoi());
}

// Hidden items still have their commands: both open the same strip-footing list, and cancelling it
// leaves the project unmarked.
TEST_F(FoundationCommands, TheStripFootingItemsExistHidden) {
    for (const char* item : {"miDNMongBang", "miGanThongSoMongBang"}) {
        QAction* a = window().item(item);
        ASSERT_NE(a, nullptr) << item;
        EXPECT_FALSE(a->isVisible()) << item;
        onModal("TFormDNMongBang", [](QDialog* d) { click(d, "Bt_Huybo"); });
        trigger(item);
    }
    EXPECT_FALSE(window().CongTrinhThayDoi());
}

} // namespace
} // namespace kp::test
