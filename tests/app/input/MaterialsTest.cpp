// Materials: the list TFormDNVatLieu and the editor TFormThemVatLieu with the grades of TVBetong.

#include "app/input/MaterialCodeSwitch.h"
#include "app/input/TFormDNVatLieu.h"
#include "app/input/TFormThemVatLieu.h"

#include "InputTestSupport.h"

#include <span>
#include <tuple>

namespace kp::input::test {
namespace {

using Materials = InputTest;

// Reads a line edit of `d` by its object name. child() records a failure for a name it does not
// find but still returns null, and the result is used at once, so `name` must be a control the
// dialog has.
QString text(QWidget* d, const char* name) { return child<QLineEdit>(d, name)->text(); }

// One design code with the grade the editor must open on and a second grade to pick. The numbers
// are strings because they are compared with the text of the fields, so their spelling counts:
// "2400000" would not match "2.4e6".
struct GradeCase {
    const char* code;
    const char* grade;   // opened on
    const char* E;       // its constants
    const char* Rn;
    const char* Rk;
    const char* Anpha;
    const char* picked;  // another grade
    const char* pickedE; // and its constants
    const char* pickedRn;
};

// Joins the project fixture with the parameter interface of GoogleTest: InputTest supplies
// `heThong` and `nho` to the editor, WithParamInterface supplies the code under test.
class MaterialGrades : public InputTest, public ::testing::WithParamInterface<GradeCase> {};

// The index -1 opens the editor for a new material, as the "Thêm" title shows. Nothing is accepted
// here, so the test is about what the fields show on opening and after a pick, not about what is
// stored.
TEST_P(MaterialGrades, OpenOnTheCodesDefaultGradeAndPickingAGradeFillsItsConstants) {
    const GradeCase& c = GetParam();
    std::vector<TVatLieu> list;
    TFormThemVatLieu ed(list, -1, heThong, c.code, nho.VatLieuMacDinh);
    EXPECT_EQ(ed.windowTitle(), QString::fromUtf8("Thêm vật liệu (đơn vị tấn-m)"));
    auto* grade = child<QComboBox>(&ed, "CboLoaiVL");
    EXPECT_EQ(grade->currentText(), c.grade);
    EXPECT_EQ(text(&ed, "TxtModulDH"), c.E);
    EXPECT_EQ(text(&ed, "TxtRn"), c.Rn);
    EXPECT_EQ(text(&ed, "TxtRk"), c.Rk);
    EXPECT_EQ(text(&ed, "TxtAnpha"), c.Anpha);
    // 0.2 is expected here and again after the pick: this coefficient does not follow the grade,
    // while E and Rn do.
    EXPECT_EQ(text(&ed, "TxtHesoPoatxong"), "0.2");
    grade->setCurrentText(c.picked);
    EXPECT_EQ(text(&ed, "TxtModulDH"), c.pickedE);
    EXPECT_EQ(text(&ed, "TxtRn"), c.pickedRn);
    EXPECT_EQ(text(&ed, "TxtHesoPoatxong"), "0.2");
}

// Under TCVN 5574-91 the editor opens on 200 and goes to 300, so E must move from 2400000 to
// 2900000 and Rn from 900 to 1300. Under TCVN 356-2005 it goes from B20 to B25. The two codes also
// differ in Anpha, 0 against 0.85.
INSTANTIATE_TEST_SUITE_P(Codes, MaterialGrades,
                         ::testing::Values(GradeCase{"TCVN 5574-91", "200", "2400000", "900", "75", "0", "300",
                                                     "2900000", "1300"},
                                           GradeCase{"TCVN 356-2005", "B20", "2700000", "1150", "90", "0.85", "B25",
                                                     "3000000", "1450"}));

// Switching the design code: every grade and class of the strength table, each way, takes the equivalent of
// the other code with that row's values; the grades keep theirs through a switch there and back.
struct Equivalent {
    // Spelled exactly as in the strength table, since rowOf compares whole strings: "B12,5" has a
    // comma, "B22.5" a point.
    const char* from;
    const char* to; // nullptr: no equivalent row
};
// TCVN 5574-91 grades to TCVN 356-2005 classes and back, as the strength tables spell them.
constexpr Equivalent kGradeToClass[] = {{"150", "B12,5"}, {"200", "B15"}, {"250", "B20"},  {"300", "B22.5"},
                                        {"350", "B25"},   {"400", "B30"}, {"500", "B40"},  {"600", "B45"}};
// Not the inverse of kGradeToClass: B10 and B12,5 both give 150, and B45 and B50 both give 600,
// while 150 leads back to B12,5 and 600 to B45. B10 and B50 therefore cannot return through the
// tables alone, and B35 has no grade to go to.
constexpr Equivalent kClassToGrade[] = {{"B10", "150"}, {"B12,5", "150"}, {"B15", "200"}, {"B20", "250"},
                                        {"B22.5", "300"}, {"B25", "350"}, {"B30", "400"}, {"B35", nullptr},
                                        {"B40", "500"}, {"B45", "600"}, {"B50", "600"}};

// Finds a strength row by its exact name. The result refers into `rows`, which must outlive it. A
// missing name is recorded as a failure and answered with an empty static row, so the caller still
// holds a valid reference and the test runs on.
const MacBeTong& rowOf(const std::vector<MacBeTong>& rows, const std::string& mac) {
    static const MacBeTong none{};
    for (const MacBeTong& r : rows)
        if (r.Mac == mac) return r;
    ADD_FAILURE() << "no strength row " << mac;
    return none;
}

// Builds a material that carries the values of a strength row. The 0.2 and 2.5 do not come from
// the row; expectValuesOf looks for the same two numbers, so a conversion that overwrote them
// would show. Change them in both places together.
TVatLieu concrete(const std::string& name, const MacBeTong& r) {
    TVatLieu v;
    v.TenVatLieu = name;
    v.LoaiVatLieu = r.Mac;
    v.Rn = r.Rn, v.Rk = r.Rk, v.E = r.E, v.Anpha = r.Anpha;
    v.HSPoatxong = 0.2, v.TLRieng = 2.5;
    return v;
}

// Compares with exact equality, not a tolerance: the values are expected to be copied from the
// table row, not recalculated.
void expectValuesOf(const TVatLieu& v, const MacBeTong& r) {
    EXPECT_EQ(v.LoaiVatLieu, r.Mac);
    EXPECT_EQ(v.Rn, r.Rn);
    EXPECT_EQ(v.Rk, r.Rk);
    EXPECT_EQ(v.E, r.E);
    EXPECT_EQ(v.Anpha, r.Anpha);
    EXPECT_EQ(v.HSPoatxong, 0.2); // what the code does not set is kept
    EXPECT_EQ(v.TLRieng, 2.5);
}

// Takes each table entry as a list of one material, switches it and compares it with the target
// row. Loading both tables is asserted first because the loops below would have nothing to look up
// without them.
TEST_F(Materials, ASwitchOfCodeGivesEveryGradeAndClassTheEquivalentRowsValuesBothWays) {
    std::vector<MacBeTong> grades, classes;
    ASSERT_TRUE(docMacBeTong(heThong, "TCVN 5574-91", grades));
    ASSERT_TRUE(docMacBeTong(heThong, "TCVN 356-2005", classes));
    // The tables above cover every row of the strength tables.
    ASSERT_EQ(grades.size(), std::size(kGradeToClass));
    // The size check catches a row the table above lacks, and rowOf catches an entry that names no
    // row; both are needed to show that the two agree.
    ASSERT_EQ(classes.size(), std::size(kClassToGrade));

    // Each tuple holds the rows to start from, the expected pairs, the direction flag (true goes
    // to the TCVN 356-2005 classes), the rows of the target code and the rows for the return trip.
    for (const auto& [table, way, toClass, there, back] :
         {std::tuple{&grades, std::span<const Equivalent>(kGradeToClass), true, &classes, &grades},
          std::tuple{&classes, std::span<const Equivalent>(kClassToGrade), false, &grades, &classes}}) {
        for (const Equivalent& e : way) {
            SCOPED_TRACE(e.from);
            const MacBeTong& from = rowOf(*table, e.from);
            std::vector<TVatLieu> list{concrete("BT", from)};
            // The materials are converted in place, and the return value names those that could
            // not be.
            const auto kept = quyDoiVatLieuTheoTieuChuan(list, toClass, *there);
            // This is the B35 entry: it must be reported under its name and its old class, and its
            // values must still be those of the B35 row.
            if (!e.to) {
                ASSERT_EQ(kept.size(), 1u);
                EXPECT_EQ(kept[0].TenVatLieu, "BT");
                EXPECT_EQ(kept[0].LoaiVatLieu, e.from);
                expectValuesOf(list[0], from);
                continue;
            }
            EXPECT_TRUE(kept.empty());
            // For the entry 200 to B15, the material must now hold the label and numbers of the
            // B15 row.
            expectValuesOf(list[0], rowOf(*there, e.to));
            // And back: a grade comes back to itself with its values.
            if (toClass) {
                // The return trip is checked from the grades only. 200 goes to B15 and back to
                // 200, but B10 goes to 150, which leads back to B12,5.
                EXPECT_TRUE(quyDoiVatLieuTheoTieuChuan(list, false, *back).empty());
                expectValuesOf(list[0], from);
            }
        }
    }
}

// Mixes labels that can be converted, labels that cannot and one steel material in a single list,
// to show that each is handled on its own and the order is kept.
TEST_F(Materials, ASwitchOfCodeNamesTheConcreteItCannotConvertAndLeavesSteelAlone) {
    std::vector<MacBeTong> grades, classes;
    ASSERT_TRUE(docMacBeTong(heThong, "TCVN 5574-91", grades));
    ASSERT_TRUE(docMacBeTong(heThong, "TCVN 356-2005", classes));
    std::vector<TVatLieu> list;
    // The six materials start with the numbers of grade 250 and differ only in label and name. A
    // changed number afterwards therefore means that the label was recognised. The empty label
    // gives the material the plain name "BT".
    for (const char* g : {"M250", "275", "700", "Bê tông", "", "b20"}) {
        TVatLieu v = concrete(std::string("BT") + g, rowOf(grades, "250"));
        v.LoaiVatLieu = g;
        list.push_back(v);
    }
    // Kieuthietke 1 is what sets this material apart from the concrete ones. Its label is in no
    // strength table, so it would turn up in `kept` if it were taken for concrete.
    TVatLieu thep;
    thep.TenVatLieu = "THEP";
    thep.Kieuthietke = 1;
    thep.LoaiVatLieu = "Thép";
    thep.E = 21000000;
    list.push_back(thep);

    const auto kept = quyDoiVatLieuTheoTieuChuan(list, true, classes);
    // "M250" is the grade 250; "b20" already names a class of the new code (letter case aside).
    expectValuesOf(list[0], rowOf(classes, "B20"));
    expectValuesOf(list[5], rowOf(classes, "B20"));
    // Six concrete materials less "M250" and "b20" leave four, reported in list order. That is why
    // kept[i] is compared with list[i + 1] in the loop below.
    ASSERT_EQ(kept.size(), 4u);
    const std::pair<const char*, const char*> named[] = {{"BT275", "275"}, {"BT700", "700"},
                                                         {"BTBê tông", "Bê tông"}, {"BT", ""}};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].TenVatLieu, named[i].first);
        EXPECT_EQ(kept[i].LoaiVatLieu, named[i].second);
        // These literals are the grade 250 values that concrete() copied in, now under the
        // unconverted label: a material that is kept must lose none of them.
        expectValuesOf(list[i + 1], MacBeTong{named[i].second, 2650000, 1100, 88, 0});
    }
    EXPECT_EQ(list[6].LoaiVatLieu, "Thép");
    EXPECT_EQ(list[6].E, 21000000);

    // Without the table (the system database unreadable) every concrete material is kept and named.
    std::vector<TVatLieu> again = list;
    // Six of the seven entries are named. The two that were converted above count as well, since
    // an empty table has no row for them either, and the steel is still left out. The call works
    // on a copy.
    EXPECT_EQ(quyDoiVatLieuTheoTieuChuan(again, false, {}).size(), 6u);

    // With nothing kept, the message is the one sentence without a list.
    EXPECT_EQ(thongBaoQuyDoiVatLieu("TCVN 5574-2012", {}),
              "Vật liệu sẽ được quy đổi tương đương theo tiêu chuẩn TCVN 5574-2012");
    // Each kept material adds its own line with its name and quoted label; "\r" separates the
    // lines.
    EXPECT_EQ(thongBaoQuyDoiVatLieu("TCVN 5574-91", {{"BT700", "700"}}),
              "Vật liệu sẽ được quy đổi tương đương theo tiêu chuẩn TCVN 5574-91\rCác vật liệu sau không có mác "
              "tương đương trong bảng cường độ bê tông của tiêu chuẩn TCVN 5574-91, được giữ nguyên; hãy chọn lại "
              "mác trong Định nghĩa › Định nghĩa vật liệu:\r  - BT700 (mác \"700\")");
}

// Compares the fields that the tests here fill in or convert, with exact equality. It does not
// look at TenVatLieuCu. A field added to TVatLieu has to be added here too, or a switch there and
// back could lose it unnoticed.
bool giongHet(const TVatLieu& a, const TVatLieu& b) {
    return a.TenVatLieu == b.TenVatLieu && a.LoaiVatLieu == b.LoaiVatLieu && a.Kieuthietke == b.Kieuthietke &&
           a.E == b.E && a.Rn == b.Rn && a.Rk == b.Rk && a.Anpha == b.Anpha && a.HSPoatxong == b.HSPoatxong &&
           a.TLRieng == b.TLRieng;
}

// Every class of TCVN 356-2005 on a member of its own, designed with steel AII, and a material no member uses:
// switched to TCVN 5574-91 and back, the materials come back exactly; at the switch, of the materials in use,
// those kept, those whose grade does not lead back to their class, and those TCVN 5574-91 has no α0 for are
// named, and nothing of the unused material.
TEST_F(Materials, ASwitchOfCodeAndBackGivesTheOriginalMaterialsAndNamesWhatItCannotMapExactly) {
    // The round trip is done with doiTieuChuanVatLieu, which works on the whole model and hands
    // back a memory of the switch, unlike the list conversion tested above.
    std::vector<MacBeTong> grades, classes;
    ASSERT_TRUE(docMacBeTong(heThong, "TCVN 5574-91", grades));
    ASSERT_TRUE(docMacBeTong(heThong, "TCVN 356-2005", classes));
    Model m;
    TKieuThietKe tk;
    // The two steel groups differ on purpose: the report below must name AII, the NThepdoc group,
    // so a mix-up with NThepdai would show as AI.
    tk.TenTK = "TKD", tk.KieuTK = "DAM", tk.NThepdoc = "AII", tk.NThepdai = "AI";
    m.DsKieuThietKe = {tk};
    // Builds the chain that puts a material in use: the member names the section, and the section
    // names the material and the design type. The links are by name, so the strings must agree
    // exactly.
    for (const Equivalent& e : kClassToGrade) {
        const std::string ten = std::string("BT") + e.from;
        m.DsVatLieu.push_back(concrete(ten, rowOf(classes, e.from)));
        TTietDien td;
        td.TenTietDien = "D" + ten, td.LoaiVatLieu = ten, td.Kieuthietke = "TKD";
        m.DsTietDien.push_back(td);
        TGraphLine t;
        t.TD = td.TenTietDien;
        m.MangThanh.push_back(t);
    }
    // No section refers to this material. It gets class B35, which has no grade, so it would be
    // reported like BTB35 if use were not taken into account.
    m.DsVatLieu.push_back(concrete("BTKhongDung", rowOf(classes, "B35")));
    // A copy taken before the first switch, because the switches change m.DsVatLieu itself.
    const std::vector<TVatLieu> goc = m.DsVatLieu;
    // α0 of TCVN 5574-91 exists for grades 200 to 600 with steel AII.
    const CoHeSoAlpha0 coAlpha0 = [](const std::string& mac, const std::string& thep) {
        return thep == "AII" && (mac == "200" || mac == "250" || mac == "300" || mac == "350" || mac == "400" ||
                                 mac == "500" || mac == "600");
    };

    // The direction flag false goes to the grades. The empty argument means that no earlier switch
    // is remembered, so the strength table alone decides.
    const DoiTieuChuanVatLieu di = doiTieuChuanVatLieu(m, false, grades, {}, coAlpha0);
    ASSERT_EQ(di.giuNguyen.size(), 1u);
    EXPECT_EQ(di.giuNguyen[0].TenVatLieu, "BTB35");
    // B10 becomes 150, which leads back to B12,5, and B50 becomes 600, which leads back to B45.
    // The other converted classes lead back to themselves and are not listed.
    ASSERT_EQ(di.ganDung.size(), 2u);
    EXPECT_EQ(std::tie(di.ganDung[0].TenVatLieu, di.ganDung[0].tu, di.ganDung[0].sang),
              std::make_tuple(std::string("BTB10"), std::string("B10"), std::string("150")));
    EXPECT_EQ(std::tie(di.ganDung[1].TenVatLieu, di.ganDung[1].tu, di.ganDung[1].sang),
              std::make_tuple(std::string("BTB50"), std::string("B50"), std::string("600")));
    // BTB35 is not listed here, although the lookup has no α0 for "B35" either: a material that
    // was kept is reported once, in giuNguyen.
    ASSERT_EQ(di.khongTinh.size(), 2u);
    EXPECT_EQ(di.khongTinh[0].TenVatLieu, "BTB10");
    EXPECT_EQ(di.khongTinh[1].TenVatLieu, "BTB12,5");
    EXPECT_EQ(di.khongTinh[1].mac, "150");
    EXPECT_EQ(di.khongTinh[1].nhomThep, "AII");
    // The grades start with a digit and the classes with B, so the first letter tells whether a
    // material was converted. The two B35 materials are excepted because they keep their class.
    for (const TVatLieu& v : m.DsVatLieu) {
        if (v.TenVatLieu != "BTB35" && v.TenVatLieu != "BTKhongDung") {
            EXPECT_NE(v.LoaiVatLieu.front(), 'B') << v.TenVatLieu;
        }
    }
    // The three searches cover one line of each kind of report; the last one makes sure that the
    // unused material is not mentioned.
    const std::string canhBao = thongBaoDoiTieuChuan("TCVN 5574-91", di);
    EXPECT_NE(canhBao.find("\r  - BTB10: mác \"B10\" thành \"150\""), std::string::npos) << canhBao;
    EXPECT_NE(canhBao.find("\r  - BTB12,5 (mác \"150\", nhóm thép \"AII\")"), std::string::npos) << canhBao;
    EXPECT_NE(canhBao.find("\r  - BTB35 (mác \"B35\")"), std::string::npos) << canhBao;
    EXPECT_EQ(canhBao.find("BTKhongDung"), std::string::npos) << canhBao;

    // Handing in di.nho makes the return exact: by the table alone, BTB10 would come back from 150
    // as B12,5 and BTB50 from 600 as B45.
    const DoiTieuChuanVatLieu ve = doiTieuChuanVatLieu(m, true, classes, di.nho, coAlpha0);
    EXPECT_TRUE(ve.giuNguyen.empty());
    EXPECT_TRUE(ve.ganDung.empty());
    EXPECT_TRUE(ve.khongTinh.empty());
    EXPECT_EQ(thongBaoDoiTieuChuan("TCVN 5574-2012", ve), "Vật liệu sẽ được quy đổi tương đương theo tiêu chuẩn TCVN 5574-2012");
    // The sizes must agree before the loop indexes both lists side by side.
    ASSERT_EQ(m.DsVatLieu.size(), goc.size());
    for (std::size_t i = 0; i < goc.size(); ++i) EXPECT_TRUE(giongHet(m.DsVatLieu[i], goc[i])) << goc[i].TenVatLieu;

    // A material changed by the user since the switch is not taken back: it is converted by the table.
    const DoiTieuChuanVatLieu lai = doiTieuChuanVatLieu(m, false, grades, ve.nho, coAlpha0);
    // Entry 3 is BTB20, the fourth pair of kClassToGrade, now at grade 250. The reference is read
    // again after the next switch, so it relies on the list being converted in place and not
    // reallocated.
    TVatLieu& b20 = m.DsVatLieu[3];
    ASSERT_EQ(b20.LoaiVatLieu, "250");
    // Both the memory and the table lead from 250 to B20, so the class alone proves little. The
    // 0.25 decides: restoring the remembered material would bring back 0.2.
    b20.HSPoatxong = 0.25;
    doiTieuChuanVatLieu(m, true, classes, lai.nho, coAlpha0);
    EXPECT_EQ(b20.LoaiVatLieu, "B20");
    EXPECT_EQ(b20.HSPoatxong, 0.25);
}

// The two editors share nho.VatLieuMacDinh, which carries the chosen grade from one to the other.
TEST_F(Materials, AnAddedMaterialIsRememberedForTheNextOne) {
    std::vector<TVatLieu> list;
    {
        TFormThemVatLieu ed(list, -1, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
        typeInto(child<QLineEdit>(&ed, "TxtTenVL"), "BT30");
        child<QComboBox>(&ed, "CboLoaiVL")->setCurrentText("B30");
        // accept() is called directly, without exec(). It runs the checks of the editor, and the
        // result becomes Accepted only if they pass.
        ed.accept();
        ASSERT_EQ(ed.result(), QDialog::Accepted);
    }
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].TenVatLieuCu, "BT30");
    EXPECT_EQ(list[0].LoaiVatLieu, "B30");
    EXPECT_DOUBLE_EQ(list[0].E, 3250000);
    // Without the remembered choice this editor would open on B20, the default for the code. The
    // Rn of 1700 shows that the constants are those of B30 too.
    TFormThemVatLieu next(list, -1, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
    EXPECT_EQ(child<QComboBox>(&next, "CboLoaiVL")->currentText(), "B30");
    EXPECT_EQ(text(&next, "TxtRn"), "1700");
}

// The command blocks in its modal dialog, so each watch is set before the step that opens its
// dialog: the outer one before DinhNghiaVatLieu, the inner one before the click on CmdThem.
TEST_F(Materials, ANameBesideTheSameNameInOtherLetterCaseIsRefused) {
    onModal("TFormDNVatLieu", [this](QDialog* dlg) {
        onModal("TFormThemVatLieu", [this](QDialog* ed) {
            typeInto(child<QLineEdit>(ed, "TxtTenVL"), "btb20");
            click(ed, "Bt_DongY");
            EXPECT_TRUE(ed->isVisible());
            EXPECT_EQ(m_rec.count("Tên vật liệu này đã tồn tại"), 1);
            ed->reject();
        });
        // The click returns only after the inner action has rejected the editor, so the count on
        // the next line already shows the outcome: still one material.
        click(dlg, "CmdThem");
        EXPECT_EQ(child<QListWidget>(dlg, "LstVatLieu")->count(), 1);
        dlg->reject();
    });
    auto ctx = context();
    // The outer dialog was rejected, so the command reports that nothing changed.
    EXPECT_FALSE(DinhNghiaVatLieu(ctx));
}

// Index 0 opens the editor on an existing material. "M250" is no class of TCVN 356-2005, yet the
// box must show it, and accepting without a change must not swap it for a listed class.
TEST_F(Materials, EditingAMaterialWhoseGradeTheCodeDoesNotListKeepsTheGrade) {
    std::vector<TVatLieu> list = project.model.DsVatLieu;
    list[0].LoaiVatLieu = "M250";
    TFormThemVatLieu ed(list, 0, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
    EXPECT_EQ(ed.windowTitle(), QString::fromUtf8("Sửa vật liệu (đơn vị tấn-m)"));
    EXPECT_EQ(child<QComboBox>(&ed, "CboLoaiVL")->currentText(), "M250");
    // Copied because accept() writes to the same list entry.
    const TVatLieu before = list[0];
    ed.accept();
    EXPECT_EQ(list[0].LoaiVatLieu, "M250");
    EXPECT_DOUBLE_EQ(list[0].E, before.E);
    EXPECT_EQ(list[0].TenVatLieuCu, before.TenVatLieuCu);
}

// Quantities that must be positive (or at least not negative) are refused where they are typed, naming the
// field; the material is not added.
TEST_F(Materials, QuantitiesOutOfTheirRangeAreRefusedNamingTheField) {
    // The limits differ: modulus, strengths and Anpha must be above 0, the two weights may not be
    // negative, and the last coefficient must be below 0.5, so 0.5 itself is refused.
    const struct {
        const char* field;
        const char* value;
        const char* message;
    } cases[] = {
        {"TxtModulDH", "-5", "Modul đàn hồi phải lớn hơn 0"},
        {"TxtModulDH", "0", "Modul đàn hồi phải lớn hơn 0"},
        {"TxtRn", "-130", "Cường độ chịu nén Rn phải lớn hơn 0"},
        {"TxtRk", "0", "Cường độ chịu kéo Rk phải lớn hơn 0"},
        {"TxtAnpha", "-0.85", "Anpha phải lớn hơn 0"},
        {"TxtKLRieng", "-0.1", "Khối lượng riêng không được âm"},
        {"TxtTLRieng", "-2.5", "Trọng lượng riêng không được âm"},
        {"TxtHesoPoatxong", "0.5", "Hệ số poát-xông phải từ 0 đến dưới 0.5"},
        {"TxtHesoPoatxong", "-0.2", "Hệ số poát-xông phải từ 0 đến dưới 0.5"},
    };
    // Each case gets a new editor whose other fields hold their opening values, so the one bad
    // value is the only reason to refuse.
    for (const auto& c : cases) {
        std::vector<TVatLieu> list;
        TFormThemVatLieu ed(list, -1, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
        ed.show();
        typeInto(child<QLineEdit>(&ed, "TxtTenVL"), "X");
        child<QLineEdit>(&ed, c.field)->setText(c.value);
        // Cleared just before accept(), so that the single message expected below belongs to this
        // case.
        m_rec.clear();
        ed.accept();
        ASSERT_EQ(m_rec.messages().size(), 1u) << c.field;
        EXPECT_EQ(m_rec.messages().back().text, c.message) << c.field;
        EXPECT_TRUE(focused(child<QLineEdit>(&ed, c.field))) << c.field;
        EXPECT_TRUE(list.empty()) << c.field;
    }
}

// The value ends in the letter O, not a zero, so it cannot be read as a number. This is a
// different message from the range checks and names the field on a second line.
TEST_F(Materials, ANumberThatIsNotOneIsRefusedAndNothingIsWritten) {
    std::vector<TVatLieu> list;
    TFormThemVatLieu ed(list, -1, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
    ed.show();
    typeInto(child<QLineEdit>(&ed, "TxtTenVL"), "X");
    child<QLineEdit>(&ed, "TxtRk")->setText("9O");
    ed.accept();
    ASSERT_EQ(m_rec.messages().size(), 1u);
    EXPECT_EQ(m_rec.messages().back().text, "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: Cường độ chịu kéo Rk");
    EXPECT_TRUE(focused(child<QLineEdit>(&ed, "TxtRk")));
    EXPECT_TRUE(list.empty());
    // Still -1: a refused material must not become the remembered default for the next one either.
    EXPECT_EQ(nho.VatLieuMacDinh.ViTriMac, -1);
}

// A second material is added so that row 1 exists and differs from the first row, where a list
// without memory could open anyway.
TEST_F(Materials, TheListRemembersItsPosition) {
    project.model.DsVatLieu.push_back(project.model.DsVatLieu[0]);
    project.model.DsVatLieu[1].TenVatLieu = "BTB25";
    onModal("TFormDNVatLieu", [](QDialog* dlg) {
        child<QListWidget>(dlg, "LstVatLieu")->setCurrentRow(1);
        // Return confirms the dialog as a user would; the command must then report success and
        // store the row in `nho`.
        QTest::keyClick(dlg, Qt::Key_Return);
    });
    auto ctx = context();
    EXPECT_TRUE(DinhNghiaVatLieu(ctx));
    EXPECT_EQ(nho.VatLieuMacDinh.ViTri, 1);
    // The dialog is built directly here, not through the command, so the test starts the edit of
    // the material list itself before constructing it.
    project.model.beginEdit(EditedList::VatLieu);
    TFormDNVatLieu again(project.model, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
    EXPECT_EQ(child<QListWidget>(&again, "LstVatLieu")->currentRow(), 1);
}

} // namespace
} // namespace kp::input::test
