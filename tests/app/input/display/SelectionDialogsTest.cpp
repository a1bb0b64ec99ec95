/*
 * Runs the dialogs that pick members and nodes by section, design type, name or plane, and checks
 * what ends up selected. A test fills the fixture's model, registers with onModal what a user
 * would do in the dialog, then calls the command, which opens the dialog and applies the choice to
 * doHoa. Results are read from the selected members or nodes, the status text, the marks and
 * colours in the 2D and 3D drawings, and the nho records that carry a dialog's last state to its
 * next opening. onModal has to come before the command, since the command does not return until
 * its dialog is closed.
 */
#include "DisplayFixture.h"

#include "app/input/display/TFormChonTD.h"
#include "app/input/display/TFormChonnuttheomp.h"
#include "app/input/display/TFormChontheotenthanh.h"
#include "app/view/NodePlanePick.h"
#include "shared/model/GanParallelVaTinhTrungDiem.h"
#include "shared/naming/DanhTenTuDong.h"

#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

#include <set>
#include <string>
#include <vector>

namespace kp::input::test {
namespace {

// Sets just the name, width, height and design type. LoaiTietDien keeps its default, with which a
// section is listed as width x height, as in "D30x50(0.3x0.5)".
TTietDien tietDien(const std::string& ten, double b, double h, const std::string& tk) {
    TTietDien t;
    t.TenTietDien = ten;
    t.Chieurong = b;
    t.Chieucao = h;
    t.Kieuthietke = tk;
    return t;
}

// The name and the kind are separate values: "DAM-1" of kind "DAM" is listed as "DAM-1-DAM", so
// the list text alone does not tell where the name ends.
TKieuThietKe kieuTK(const std::string& ten, const std::string& kieu) {
    TKieuThietKe t;
    t.TenTK = ten;
    t.KieuTK = kieu;
    return t;
}

class SelectionDialogs : public DisplayFixture {
protected:
    // Gives the frame's 18 members three sections in use and one, C40, that no member has. Members
    // 1 to 8 get C30, 9 to 12 and 15 to 18 get D30x50, 13 gets D(1), and 14 gets the undefined
    // name D. The member numbers expected in the tests below follow from this split.
    SelectionDialogs() {
        Model& m = model();
        m.DsKieuThietKe = {kieuTK("DAM", "DAM"), kieuTK("COT", "COT"), kieuTK("DAM-1", "DAM")};
        m.DsTietDien = {tietDien("D30x50", 0.3, 0.5, "DAM"), tietDien("C40", 0.4, 0.4, "COT"),
                        tietDien("D(1)", 0.22, 0.3, "DAM-1"), tietDien("C30", 0.3, 0.3, "COT")};
        // Parallel 3 holds for members 1 to 8, which is where the count of 8 for C30 comes from.
        for (TGraphLine& t : m.MangThanh) t.TD = t.Parallel == 3 ? "C30" : "D30x50";
        m.MangThanh[12].TD = "D(1)"; // member 13
        m.MangThanh[13].TD = "D";    // member 14: a section "D" cut from "D(1)" must not take it
        TTietDienSan s1, s2;
        s1.TenTietDien = "S10";
        s2.TenTietDien = "S12";
        m.DsTietDienSan = {s1, s2};
        // Slabs 1 and 2 get S10 and kind 1, slab 3 gets S12 and kind 2, so both slab lists count 2
        // and 1.
        for (int i = 0; i < 3; ++i) {
            TShell s;
            s.Ten = i + 1;
            s.TD = i == 2 ? "S12" : "S10";
            s.kieusan = static_cast<std::uint8_t>(i == 2 ? 2 : 1);
            m.MangTam.push_back(s);
        }
    }
    // Keeps the order of the entries, so a comparison also checks the order in which the list was
    // built.
    static std::vector<std::string> texts(const std::vector<MucChon>& v) {
        std::vector<std::string> out;
        for (const MucChon& e : v) out.push_back(e.text);
        return out;
    }
    // Chooses the list entries whose texts begin with the given prefixes.
    static void choose(QDialog* d, std::initializer_list<const char*> prefixes) {
        auto* list = child<QListWidget>(d, "ListBox1");
        // Rows are added one by one below, so a row the dialog selected on opening would stay
        // chosen without this. A prefix has to be long enough to be unique: "DAM-" would take both
        // "DAM-DAM" and "DAM-1-DAM".
        list->clearSelection();
        for (int i = 0; i < list->count(); ++i)
            for (const char* p : prefixes)
                if (list->item(i)->text().startsWith(QString::fromUtf8(p)))
                    list->setCurrentItem(list->item(i), QItemSelectionModel::Select); // as a control-click does
    }
};

TEST_F(SelectionDialogs, EntriesCountTheirElements) {
    // The entries come in the order of the model's definitions, and an unused section such as C40
    // has no count behind it. The counts add up to 8 + 1 + 8 = 17 of 18 members, because member 14
    // has the undefined section "D".
    EXPECT_EQ(texts(DanhSachChonTD(model(), KieuChonTD::TietDienThanh)),
              (std::vector<std::string>{"D30x50(0.3x0.5) (8 phần tử)", "C40(0.4x0.4)", "D(1)(0.22x0.3) (1 phần tử)",
                                        "C30(0.3x0.3) (8 phần tử)"}));
    EXPECT_EQ(texts(DanhSachChonTD(model(), KieuChonTD::TietDienSan)),
              (std::vector<std::string>{"S10 (2 phần tử)", "S12 (1 phần tử)"}));
    EXPECT_EQ(texts(DanhSachChonTD(model(), KieuChonTD::KieuSan)),
              (std::vector<std::string>{"Sàn bê-tông (2 phần tử)", "Sàn rỗng (1 phần tử)"}));
    // Design types are listed as name, dash, kind, without a count.
    EXPECT_EQ(texts(DanhSachChonTK(model())), (std::vector<std::string>{"DAM-DAM", "COT-COT", "DAM-1-DAM"}));
}

// A round section is listed by its one diameter, the one the section dialog stores (the height's field),
// whatever an old file left in the width's.
TEST_F(SelectionDialogs, ARoundSectionIsListedByItsDiameter) {
    Model& m = model();
    // Type 1 makes C40 round. Its width 0.3 now differs from its height 0.4, so the text D0.4 can
    // come from the height alone.
    m.DsTietDien[1].LoaiTietDien = 1;
    m.DsTietDien[1].Chieurong = 0.3;
    EXPECT_EQ(texts(DanhSachChonTD(m, KieuChonTD::TietDienThanh)).at(1), "C40(D0.4)");
}

// The dialog shows the sections sorted while the model keeps them in its own order: C30 is row 0
// on screen but the fourth definition. The chosen rows must therefore be led back to their
// definitions; used directly as indices they would select other members.
TEST_F(SelectionDialogs, SortedSectionListHandsBackTheDefinitionsChosen) {
    onModal("TFormChonTD", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Chọn (bỏ chọn) thanh theo tiết diện");
        auto* list = child<QListWidget>(d, "ListBox1");
        EXPECT_EQ(list->item(0)->text(), "C30(0.3x0.3) (8 phần tử)"); // sorted
        // C40 has no members, so it adds nothing to the result and does not make the command fail.
        choose(d, {"C40", "D(1)"});
        click(d, "Cmddongy");
    });
    DisplayContext ctx = context();
    ASSERT_TRUE(ChonTheoTietDienPhanTu(ctx, KieuChonTD::TietDienThanh));
    EXPECT_EQ(selectedMembers(), (std::vector<int>{13})); // not 14, whose section is "D"
    // 0 is the mode in which members are picked; the node commands leave 1 here.
    EXPECT_EQ(doHoa->Chonphantu, 0);
    EXPECT_EQ(host.status[0], "Số phần tử đã chọn: 1");

    // Two sections with members, chosen together: exactly their members.
    onModal("TFormChonTD", [](QDialog* d) {
        choose(d, {"C30", "D(1)"});
        click(d, "Cmddongy");
    });
    // No radio button is clicked in either run, so both rely on the dialog opening in its select
    // mode. The result is members 1 to 8 from C30 and 13 from D(1).
    ASSERT_TRUE(ChonTheoTietDienPhanTu(ctx, KieuChonTD::TietDienThanh));
    EXPECT_EQ(selectedMembers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 13}));
}

// The chosen type leads to its sections and these to the members: DAM-1 is used by section D(1),
// which only member 13 has. Cutting the text "DAM-1-DAM" at its first dash would give DAM and
// select the D30x50 members instead.
TEST_F(SelectionDialogs, DesignTypeWithADashSelectsOnlyItsOwnMembers) {
    onModal("TFormChonTK", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Chọn(bỏ chọn) thanh theo kiểu thiết kế");
        choose(d, {"DAM-1-"});
        click(d, "Cmddongy");
    });
    DisplayContext ctx = context();
    ASSERT_TRUE(ChonTheoKieuThietKe(ctx));
    EXPECT_EQ(selectedMembers(), (std::vector<int>{13}));
    // 2 is the position of DAM-1 in the model's list of design types, counted from 0.
    EXPECT_EQ(nho.DLFormChonTK.ListBox1, 2);
}

// Everything selected (as members, or as beams), then "Bỏ chọn" in the section or design-type dialog: exactly
// the members of the chosen entries leave the selection, their lines get colour 0, the others stay marked.
TEST_F(SelectionDialogs, DeselectTakesOnlyTheChosenMembersOutOfTheSelection) {
    // pickedAs is written to Chonphantu before everything is selected, designTypes decides which
    // of the two dialogs is opened, entries are the prefixes of the rows to choose, and left holds
    // the members expected to remain.
    struct Case {
        const char* what;
        int pickedAs;
        bool designTypes;
        std::vector<const char*> entries;
        std::vector<int> left;
    };
    // In the last case DAM covers section D30x50, so 9 to 12 and 15 to 18 leave. Member 13 stays
    // because its section belongs to DAM-1, and 14 because its section is not defined. Choosing
    // C40 removes nobody and still counts as a successful run.
    const std::vector<Case> cases = {
        {"section C30", 0, false, {"C30"}, {9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {"sections C30 and D(1)", 0, false, {"C30", "D(1)"}, {9, 10, 11, 12, 14, 15, 16, 17, 18}},
        {"a section no member uses", 0, false, {"C40"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {"section C30, beams picked", 10, false, {"C30"}, {9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {"design type COT", 0, true, {"COT-"}, {9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {"design type DAM", 12, true, {"DAM-DAM"}, {1, 2, 3, 4, 5, 6, 7, 8, 13, 14}},
    };
    DisplayContext ctx = context();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The selection of the previous case is cleared before the picking mode changes, so each
        // case starts from the same 18 members.
        doHoa->Huychon(true);
        doHoa->Chonphantu = c.pickedAs;
        doHoa->ChonToanBo();
        ASSERT_EQ(selectedMembers().size(), 18u);
        const std::vector<const char*> entries = c.entries;
        onModal(c.designTypes ? "TFormChonTK" : "TFormChonTD", [entries](QDialog* d) {
            child<QRadioButton>(d, "Rd_BoChon")->click();
            // The loop of choose() is repeated here because choose() takes an initializer_list,
            // which cannot be built from a vector.
            auto* list = child<QListWidget>(d, "ListBox1");
            list->clearSelection();
            for (int i = 0; i < list->count(); ++i)
                for (const char* p : entries)
                    if (list->item(i)->text().startsWith(QString::fromUtf8(p)))
                        list->setCurrentItem(list->item(i), QItemSelectionModel::Select);
            click(d, "Cmddongy");
        });
        ASSERT_TRUE(c.designTypes ? ChonTheoKieuThietKe(ctx) : ChonTheoTietDienPhanTu(ctx, KieuChonTD::TietDienThanh));
        EXPECT_EQ(selectedMembers(), c.left);
        EXPECT_EQ(host.status[0], "Số phần tử đã chọn: " + std::to_string(c.left.size()));
        // The label of a member's line is its number, which is how a line is matched with the
        // expected list. Colour 3 marks a selected member and 0 one that is not.
        const std::set<int> left(c.left.begin(), c.left.end());
        for (const cad::Entity* e : on(doc3D(), "Thanh", "VDLINE"))
            EXPECT_EQ(e->color, left.count(std::stoi(e->label)) ? 3 : 0) << e->label;
    }
    // "Chọn" still replaces the selection with the chosen entries' members.
    onModal("TFormChonTD", [](QDialog* d) {
        // The section dialog opens with the choice it was last confirmed with, here "Bỏ chọn" from
        // the cases above, so the select mode has to be clicked.
        child<QRadioButton>(d, "Rd_chon")->click();
        choose(d, {"D(1)"});
        click(d, "Cmddongy");
    });
    ASSERT_TRUE(ChonTheoTietDienPhanTu(ctx, KieuChonTD::TietDienThanh));
    EXPECT_EQ(selectedMembers(), (std::vector<int>{13}));
}

TEST_F(SelectionDialogs, SectionDialogRemembersPositionPerKindAndTheChoice) {
    // ViTri keeps one row for each kind of list, with member sections first and slab sections
    // second. The slab list has two rows, so the remembered 7 lies past its end and the dialog
    // falls back to row 0.
    nho.DLFormChonTD.ViTri = {2, 7, 1};
    nho.DLFormChonTD.Chon = false;
    TFormChonTD thanhD(KieuChonTD::TietDienThanh, DanhSachChonTD(model(), KieuChonTD::TietDienThanh),
                       nho.DLFormChonTD);
    EXPECT_EQ(child<QListWidget>(&thanhD, "ListBox1")->currentRow(), 2);
    EXPECT_TRUE(child<QRadioButton>(&thanhD, "Rd_BoChon")->isChecked());
    TFormChonTD sanD(KieuChonTD::TietDienSan, DanhSachChonTD(model(), KieuChonTD::TietDienSan), nho.DLFormChonTD);
    EXPECT_EQ(sanD.windowTitle(), "Chọn (bỏ chọn) sàn theo tiết diện");
    EXPECT_EQ(child<QListWidget>(&sanD, "ListBox1")->currentRow(), 0); // past the end: the first
    child<QListWidget>(&sanD, "ListBox1")->setCurrentRow(1);
    child<QRadioButton>(&sanD, "Rd_chon")->click();
    click(&sanD, "Cmddongy");
    // Confirming the slab dialog writes its own slot, 7 becoming 1, and leaves the other two
    // alone. Chon is shared between the kinds, so the slab dialog's "Chọn" replaces the false that
    // the member dialog opened with.
    EXPECT_EQ(nho.DLFormChonTD.ViTri, (std::array<int, 3>{2, 1, 1}));
    EXPECT_TRUE(nho.DLFormChonTD.Chon);
    EXPECT_EQ(sanD.chosen(), (std::vector<int>{1}));
}

// The text is cut at commas and the pieces are not trimmed. "b1,, B2,B3," gives b1, which finds B1
// whatever the case, an empty piece that finds nothing, " B2" whose leading space keeps it from
// matching B2, and B3. Members 13 and 15 result, without 14.
TEST_F(SelectionDialogs, NamesAreCutAtCommasAndTakenAsTyped) {
    model().MangThanh[12].TenTD = "B1";
    model().MangThanh[13].TenTD = "B2";
    model().MangThanh[14].TenTD = "B3";
    onModal("TFormChontheotenthanh", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Chọn theo tên thanh");
        typeInto(child<QLineEdit>(d, "Txttenphantu"), "b1,, B2,B3,");
        // Return in the text box confirms the dialog just as the button does in the second run.
        QTest::keyClick(child<QLineEdit>(d, "Txttenphantu"), Qt::Key_Return);
    });
    DisplayContext ctx = context();
    ASSERT_TRUE(ChonTheoTenPhanTu(ctx, true));
    EXPECT_EQ(selectedMembers(), (std::vector<int>{13, 15}));

    onModal("TFormChontheotenthanh", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Chọn theo tên nút");
        // The same cutting applies to nodes: 3 and 12 are found, while " 5" with its space is not
        // node 5.
        typeInto(child<QLineEdit>(d, "Txttenphantu"), "3,12, 5");
        click(d, "Cmddongy");
    });
    ASSERT_TRUE(ChonTheoTenPhanTu(ctx, false));
    EXPECT_EQ(selectedNodes(), (std::vector<int>{3, 12}));
    // The command moves the picking mode from members to nodes, and the flag for selecting by
    // member name is off afterwards.
    EXPECT_EQ(doHoa->Chonphantu, 1);
    EXPECT_FALSE(doHoa->ChonTheoTenThanhBol);
}

// Names no element bears are said; when none of the typed names exists the selection stays as it was, and
// otherwise the names found replace it.
TEST_F(SelectionDialogs, NamesNotFoundAreSaidAndNoneFoundKeepsTheSelection) {
    // members says whether member or node names are asked for; members_ and nodes are the two
    // selections expected afterwards.
    struct Case {
        const char* typed;
        bool members;
        std::string notice; // empty: none
        std::vector<int> members_, nodes;
    };
    // Missing names are joined with a comma and a space and keep their own leading space, hence
    // the two spaces before X9. With "3,99, 5" node 3 is found, so it replaces the selected
    // members 9 and 10; with "99" nothing is found and they stay.
    const std::vector<Case> cases = {
        {"KHONGCO", true, "Không có thanh tên KHONGCO", {9, 10}, {}},
        {"KHONGCO, X9", true, "Không có thanh tên KHONGCO,  X9", {9, 10}, {}},
        {"x1,KHONGCO", true, "Không có thanh tên KHONGCO", {17}, {}},
        {"X1,X2", true, "", {17, 18}, {}},
        {"99", false, "Không có nút tên 99", {9, 10}, {}},
        {"3,99, 5", false, "Không có nút tên 99,  5", {}, {3}},
    };
    model().MangThanh[8].TenTD = "D1";
    model().MangThanh[9].TenTD = "D2";
    DisplayContext ctx = context();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        doHoa->Huychon(true);
        doHoa->Chonphantu = 0;
        // The second call adds to the first, which gives the starting selection 9 and 10 that a
        // run without any hit must leave alone.
        doHoa->Chontheotenthanh("D1");
        doHoa->Chontheotenthanh("D2");
        ASSERT_EQ(selectedMembers(), (std::vector<int>{9, 10}));
        // Clearing the messages here makes the counts below belong to this case alone.
        notes.clear();
        const std::string typed = c.typed;
        const bool members = c.members;
        onModal("TFormChontheotenthanh", [typed](QDialog* d) {
            typeInto(child<QLineEdit>(d, "Txttenphantu"), QString::fromStdString(typed));
            click(d, "Cmddongy");
        });
        // The command reports success even when none of the names was found; the notice and the
        // kept selection are the only signs of that.
        ASSERT_TRUE(ChonTheoTenPhanTu(ctx, members));
        if (c.notice.empty()) EXPECT_TRUE(notes.messages().empty());
        else EXPECT_EQ(notes.count(c.notice), 1);
        EXPECT_EQ(selectedMembers(), c.members_);
        EXPECT_EQ(selectedNodes(), c.nodes);
    }
}

// A floor diagonal (a horizontal member along neither axis) beside the two sloping braces: after the automatic
// naming every member has a name of its own, and "Chọn theo tên thanh" with it selects that member alone.
TEST_F(SelectionDialogs, EveryMemberNameSelectsExactlyOneMember) {
    model().MangThanh.push_back(thanh(19, 5, 8, 0)); // (0, 0, 3.5) to (6, 5, 3.5)
    GanParallelVaTinhTrungDiem(model(), -1, 1000);
    DanhTenTuDong(model(), 0, true, 1000);
    // The model is drawn after member 19 was added and named, so that the commands below work on a
    // drawing that includes it.
    draw();
    std::set<std::string> parents;
    for (const TGraphLine& t : model().MangThanh)
        if (t.Parallel == 0) parents.insert(t.TenDamMe);
    // Three members have Parallel 0: the two braces and the new diagonal. The set drops
    // duplicates, so three entries prove that no two of them share a parent name.
    EXPECT_EQ(parents, (std::set<std::string>{"DX 1", "DX 2", "DX 3"}));
    DisplayContext ctx = context();
    // Each run replaces the previous member's selection, so a name borne by two members, or one
    // that is not found, would show up as a wrong list.
    for (const TGraphLine& t : model().MangThanh) {
        SCOPED_TRACE(t.TenTD);
        const std::string name = t.TenTD;
        onModal("TFormChontheotenthanh", [name](QDialog* d) {
            typeInto(child<QLineEdit>(d, "Txttenphantu"), QString::fromStdString(name));
            click(d, "Cmddongy");
        });
        ASSERT_TRUE(ChonTheoTenPhanTu(ctx, true));
        EXPECT_EQ(selectedMembers(), (std::vector<int>{t.Ten}));
    }
}

// Nodes beside the axis X = 6 m at the top level: 9 mm away (taken) and 10 mm away (not).
class PlaneDialog : public SelectionDialogs {
protected:
    PlaneDialog() {
        // The frame itself has nodes 1 to 12, so these two bring the model to 14, the number the
        // tests below count on.
        model().MangNut.push_back(nut(13, 6.009, 2, 7));
        model().MangNut.push_back(nut(14, 6.010, 3, 7));
        draw();
    }
};

// The second X axis is at 6 m and holds the even nodes 2 to 12. Node 13 is off by 0.009 m and is
// taken, node 14 by 0.010 m and is not, so the limit itself is excluded.
TEST_F(PlaneDialog, AxisPageSelectsNodesWithinTenMillimetres) {
    onModal("TFormChonnuttheomp", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Chọn nút theo mặt phẳng");
        auto* tabs = d->findChild<QTabWidget*>();
        tabs->setCurrentIndex(0);
        auto* grid = child<QTableWidget>(d, "GridSuatrucX");
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(1, 1)->text(), "2");
        grid->setCurrentCell(1, 1);
        click(d, "BtnDongy");
    });
    DisplayContext ctx = context();
    ASSERT_TRUE(ChonNutTheoMatPhangLenh(ctx));
    EXPECT_EQ(selectedNodes(), (std::vector<int>{2, 4, 6, 8, 10, 12, 13}));
    EXPECT_EQ(count(doc3D(), "Temp", "VDPOINT"), 7);
    EXPECT_EQ(count(doc2D(), "Temp", "VDPOINT"), 3); // the nodes of the top plan: 10, 12, 13
    EXPECT_EQ(host.status[0], "Số phần tử đã chọn: 7");
    EXPECT_EQ(nho.DLFormChonnuttheomp.Trang, 0);
    // The row is remembered counted from 1: grid row 1 is stored as 2.
    EXPECT_EQ(nho.DLFormChonnuttheomp.DongChon, 2);
    EXPECT_TRUE(nho.DLFormChonnuttheomp.RadChon1);
}

// The plane dialog's "Bỏ chọn" after all nodes were selected, or after a plane was chosen: the nodes of the
// plane leave the selection and their marks go, the rest stay.
TEST_F(PlaneDialog, DeselectTakesOnlyThePlanesNodesOutOfTheSelection) {
    // Pages are 0 for the X axes, 1 for the Y axes and 2 for the storeys. Rows count from 1, and
    // storeys are listed from the top, so row 1 is the top storey and row 3 the foot.
    struct Step {
        int page, row;
        bool select;
    };
    struct Case {
        const char* what;
        bool allFirst;
        std::vector<Step> steps;
        std::vector<int> left;
    };
    // In the third case axis Y A takes away 1, 2, 5, 6, 9 and 10, then the foot takes 3 and 4, as
    // 1 and 2 are already gone; 7, 8 and 11 to 14 remain. In the last case the foot replaces the
    // top storey, because selecting a plane does not add to an earlier choice.
    const std::vector<Case> cases = {
        {"all, then the top storey off", true, {{2, 1, false}}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"all, then axis X 2 off", true, {{0, 2, false}}, {1, 3, 5, 7, 9, 11, 14}},
        {"all, then axis Y A and the foot off", true, {{1, 1, false}, {2, 3, false}}, {7, 8, 11, 12, 13, 14}},
        {"the foot on, then the top storey off", false, {{2, 3, true}, {2, 1, false}}, {1, 2, 3, 4}},
        {"the foot on, then axis X 2 off", false, {{2, 3, true}, {0, 2, false}}, {1, 3}},
        {"the top storey on, then the foot on", false, {{2, 1, true}, {2, 3, true}}, {1, 2, 3, 4}},
    };
    DisplayContext ctx = context();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doHoa->Huychon(true);
        // Cases that do not select all nodes first start in the member mode, so the command has to
        // change to nodes by itself.
        doHoa->Chonphantu = 0;
        if (c.allFirst) {
            doHoa->Chonphantu = 1;
            doHoa->ChonToanBo();
            ASSERT_EQ(selectedNodes().size(), 14u);
        }
        for (const Step& st : c.steps) {
            onModal("TFormChonnuttheomp", [st](QDialog* d) {
                // The controls of the three pages share their names apart from this ending:
                // RadChon, RadChon1, RadChon2, and likewise the other buttons.
                const char* suffix = st.page == 0 ? "" : st.page == 1 ? "1" : "2";
                d->findChild<QTabWidget*>()->setCurrentIndex(st.page);
                auto* grid = child<QTableWidget>(d, st.page == 0   ? "GridSuatrucX"
                                                    : st.page == 1 ? "GridSuatrucY"
                                                                   : "Gridsuatentang");
                grid->setCurrentCell(st.row - 1, 1);
                // The joined string is a temporary that lives until the end of the whole
                // statement, so the pointer from c_str() stays valid during the lookup. The radio
                // button is clicked in every step because the dialog opens with the choice used
                // before.
                child<QRadioButton>(d, (std::string(st.select ? "RadChon" : "RadBoChon") + suffix).c_str())->click();
                click(d, (std::string("BtnDongy") + suffix).c_str());
            });
            ASSERT_TRUE(ChonNutTheoMatPhangLenh(ctx));
        }
        EXPECT_EQ(selectedNodes(), c.left);
        EXPECT_EQ(host.status[0], "Số phần tử đã chọn: " + std::to_string(c.left.size()));
        // Each node still selected has one mark in the 3D view, so a mark left behind by a
        // deselected node would make this count too high.
        EXPECT_EQ(count(doc3D(), "Temp", "VDPOINT"), static_cast<int>(c.left.size()));
    }
}

TEST_F(PlaneDialog, DeselectingRemovesTheMarkAndGivesTheSymbolItsDrawnColour) {
    // The function returns how many nodes changed state, not how many lie in the plane. Nodes 9 to
    // 14 are at 7 m, which gives 6 the first time and 0 when the call is repeated.
    ASSERT_EQ(ChonNutTheoMatPhang(*doHoa, TrucMatPhang::Z, 7, true), 6);
    EXPECT_EQ(count(doc2D(), "Temp", "VDPOINT"), 6);
    EXPECT_EQ(count(doc3D(), "Temp", "VDPOINT"), 6);
    EXPECT_EQ(ChonNutTheoMatPhang(*doHoa, TrucMatPhang::Z, 7, true), 0); // already selected: no second mark
    EXPECT_EQ(count(doc3D(), "Temp", "VDPOINT"), 6);
    // Nodes 2, 4, 6 and 8 lie on this axis too but were not selected, so they are not counted.
    ASSERT_EQ(ChonNutTheoMatPhang(*doHoa, TrucMatPhang::X, 6, false), 3); // 10, 12, 13: those selected
    EXPECT_EQ(selectedNodes(), (std::vector<int>{9, 11, 14}));
    EXPECT_EQ(count(doc2D(), "Temp", "VDPOINT"), 3);
    EXPECT_EQ(count(doc3D(), "Temp", "VDPOINT"), 3);
    // Symbols of deselected nodes are as a fresh drawing gives them.
    for (const cad::Document* d : {&doc2D(), &doc3D()})
        for (const cad::Entity* e : on(*d, "Nut", "VDRECT")) {
            // A node's symbol carries its number in the extended data under TenNut, which ties the
            // symbol to the node in both views.
            const int ten = e->xdata.find("TenNut")->asInt();
            const bool sel = ten == 9 || ten == 11 || ten == 14;
            EXPECT_EQ(e->color, sel ? 3 : 0) << ten;
        }
}

TEST_F(PlaneDialog, ReopeningShowsThePageRowAndChoiceUsedLast) {
    // The record holds the page, the row counted from 1, and one select flag for each page. Here
    // that is page 2, row 3 and "Bỏ chọn" on the third page, so the grid opens at row index 3 - 1
    // = 2.
    nho.DLFormChonnuttheomp = {2, 3, true, true, false};
    TFormChonnuttheomp d(*doHoa, nho.DLFormChonnuttheomp);
    auto* tabs = d.findChild<QTabWidget*>();
    EXPECT_EQ(tabs->currentIndex(), 2);
    auto* grid = child<QTableWidget>(&d, "Gridsuatentang");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_TRUE(child<QRadioButton>(&d, "RadBoChon2")->isChecked());
    EXPECT_EQ(d.chonTab()[2], 3);
    // Row 3 of the storeys listed top first is the lowest storey (z = 0).
    ChonNutTheoMatPhang(*doHoa, TrucMatPhang::Z, 7, true);
    doHoa->Chonphantu = 1; // nodes were being picked: their selection is cleared first
    // Switching to select makes the foot replace the top storey chosen above; confirming then
    // stores the choice in the flag of this page.
    child<QRadioButton>(&d, "RadChon2")->click();
    click(&d, "BtnDongy2");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(selectedNodes(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(nho.DLFormChonnuttheomp.RadChon3);
}

} // namespace
} // namespace kp::input::test
