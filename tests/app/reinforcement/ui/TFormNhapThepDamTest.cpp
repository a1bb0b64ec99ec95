/*
 * Exercises the beam reinforcement window on a small hand-made storey of three records whose
 * values are simple enough to work out on paper. The fixture fills the members, groups and storey;
 * each test opens a window on them, drives it through named child controls or its own methods, and
 * reads back the working copy, the drawn document or the storey. The window edits a copy of the
 * record, so a change shows in Damlt() at once and in storey only after OK. Questions and messages
 * reach the recorder rec, which needs its scripted answer before the click that asks.
 */
#include "app/reinforcement/ui/TFormNhapThepDam.h"
#include "BeamEditorTestSupport.h"

#include "platform/cad/view/CadView.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/app/input/DialogTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace kp::reinforcement {
namespace {

using input::test::child;

// The bar runs from distance d0 in span s0 to distance d1 in span s1, spans counted from 1: bar(2,
// 9, 16, 1, 500, 1, 4500) is mark 9 in layer 2, diameter 16, lying in span 1 between 500 and 4500.
// The mark is given by hand so that renumbering on OK can be told from marks that were kept.
KThepDC bar(int lop, int sh, int dk, int s0, double d0, int s1, double d1) {
    KThepDC b = test::thanhThep(lop, dk, s0, d0, s1, d1);
    b.SH = sh;
    b.lneo = {200, 300};
    return b;
}

// A beam record of group `ten` whose representative member is `don`: two spans of 5000 and 4000, two bottom
// bars and one top bar with marks 7, 9 and 4.
Kdamlt record(const std::string& ten, const std::string& don, int stt, double xd) {
    Kdamlt d;
    d.Ten = ten;
    d.TenDam_Don = don;
    d.SttDam = stt;
    d.CaoDoDam = "3.6";
    d.xd = xd;
    // The position differs from record to record, so a copy written over it would show: the third
    // record, built with xd 300, must still have 300 and 600 after OK.
    d.yd = 2 * xd;
    d.anpha = 90;
    for (double l : {5000.0, 4000.0}) {
        KNhip n;
        n.ChieuDaiNhip = l;
        n.LoaiTietDien.Cao = 500;
        n.LoaiTietDien.Rong = 220;
        d.Nhip.push_back(n);
    }
    // Two spans need three supports: one at each end and one between them.
    d.Goi.resize(3);
    // The first bar covers both spans, the second only 500 to 4500 of span 1. With two bars each,
    // the middle of span 1 has 2 x 314 + 2 x 201 = 1030 mm2 and its ends have 628 mm2, figures the
    // test of the provided areas builds on.
    d.ThepDuoi = {bar(1, 7, 20, 1, 0, 2, 4000), bar(2, 9, 16, 1, 500, 1, 4500)};
    d.ThepTren = {bar(1, 4, 18, 1, 0, 2, 4000)};
    // These counts repeat the sizes of the two lists above, so change them together.
    d.sthepDuoi = 2;
    d.sthepTren = 1;
    d.DLVe = {TTDuLieuVeDamLt{xd, 0, xd + 9, 0, 3.6, don}};
    return d;
}

// The member list stays empty, so records are tied to the group by its name alone; the
// representative may be empty too, as for the column's group.
TNhomDam group(const std::string& ten, const std::string& daiDien) {
    TNhomDam g;
    g.Ten = ten;
    g.DaiDien = daiDien;
    return g;
}

// The storey holds two records of one group, B1 and B7, so that writing back can be checked on
// more than the record that was edited, and B3 of another group, which must stay untouched.
class TFormNhapThepDamTest : public test::BeamEditorTest {
protected:
    // Every list is assigned anew, nothing is appended, so a test can call this again inside a
    // loop to get back the records that an earlier pass changed.
    void SetUp() override {
        BeamEditorTest::SetUp();
        // Two selected members of one group (names differing in case), a selected column, an unselected beam
        // and a selected beam of a group without a record in this storey.
        members = {test::thanhDam("D1", true, 1), test::thanhDam("C1", true, 3), test::thanhDam("d1", true, 2),
                   test::thanhDam("D3", false, 1), test::thanhDam("D2", true, 2)};
        // Tests address the groups by index: 0 and 1 belong to selected beams and get listed, 2 is
        // a beam that is not selected and 3 is the column.
        groups = {group("D1", "B1"), group("D2", "B2"), group("D3", "B3"), group("C1", "")};
        // D3 starts out shown, so finding it not shown later proves that opening the window
        // cleared the flag.
        groups[2].HienThi = true;
        // The third record spells the group name in lower case, so only a comparison that ignores
        // case takes it for a member of D1.
        storey = {record("D1", "B1", 1, 100), record("D3", "B3", 2, 200), record("d1", "B7", 3, 300)};
    }
    // The window changes the fixture's own groups and storey, which therefore have to outlive it.
    // It is shown with show(), not run as a modal loop, so the test goes on at once and can click
    // and inspect it step by step.
    std::unique_ptr<TFormNhapThepDam> open() {
        auto f = std::make_unique<TFormNhapThepDam>(members, groups, storey, caoChu);
        f->show();
        return f;
    }

    // Equal sets mean that the drawing was left alone. A new drawing gets new handles even when it
    // looks the same, so comparing sets tells a redraw from no action where counting entities
    // could not.
    static std::set<cad::Handle> handles(const cad::Document& doc) {
        std::set<cad::Handle> out;
        for (int i = 0; i < doc.count(); ++i) out.insert(doc.item(i).handle);
        return out;
    }

    // rfind with position 0 matches only at the start of the label. A bar's main line is labelled
    // with its kind, layer and list index, such as 0-THEPDUOI-2-1; its shape does not match these
    // prefixes, so the count equals the number of bars.
    static int labelled(const cad::Document& doc, const std::string& prefix) {
        int n = 0;
        for (int i = 0; i < doc.count(); ++i)
            if (doc.item(i).label.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

// Five members give two list entries: D1 and d1 fall together, C1 is a column and D3 is not
// selected. D2 is listed although the storey has no record for it, hence two entries but one
// working record.
TEST_F(TFormNhapThepDamTest, OpensWithTheGroupsOfTheSelectedBeamsAndDrawsTheFirst) {
    auto f = open();
    auto* list = child<QListWidget>(f.get(), "LstDanhSachDam");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "D1");
    EXPECT_EQ(list->item(1)->text(), "D2");
    EXPECT_EQ(list->currentRow(), 0);
    // One working record: the first of the storey named like the group, whatever the letter case.
    ASSERT_EQ(f->Damlt().size(), 1u);
    EXPECT_EQ(f->Damlt()[0], storey[0]);
    EXPECT_EQ(f->IDDamVe(), 0);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Nhập thép cho dầm: D1"));
    EXPECT_TRUE(f->isMaximized());
    EXPECT_EQ(caoChu, 250);
    // Shown exactly the listed groups.
    EXPECT_TRUE(groups[0].HienThi);
    EXPECT_TRUE(groups[1].HienThi);
    EXPECT_FALSE(groups[2].HienThi);
    EXPECT_FALSE(groups[3].HienThi);

    // The elevation holds the three bars as a main line and a shape each, and the span boxes list the spans.
    const cad::Document& doc = f->VDVe()->document();
    EXPECT_EQ(labelled(doc, "0-THEPDUOI-"), 2);
    EXPECT_EQ(labelled(doc, "0-THEPTREN-"), 1);
    EXPECT_TRUE(doc.orthoMode);
    EXPECT_EQ(doc.snapMode, 128);
    auto* dau = child<QComboBox>(f.get(), "cmbTTNDau");
    // Item texts are span numbers from 1 while indices start at 0, so index 0 stands for span 1.
    ASSERT_EQ(dau->count(), 2);
    EXPECT_EQ(dau->itemText(1), "2");
    EXPECT_EQ(dau->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>(f.get(), "cmbTTNCuoi")->count(), 2);

    // The section view shows its 32 positions, without the axis icon; snapping is on there.
    EXPECT_EQ(f->luoiMC().ThepMC.size(), 32u);
    EXPECT_TRUE(f->luoiMC().BatDiemMC);

    // Nothing is picked: deleting and updating are off everywhere.
    EXPECT_EQ(f->ThepDangChon(), cad::kNoHandle);
    for (const char* name : {"tbXoaThep", "tbCapNhat", "PopXoaThep", "PopCapNhat"})
        EXPECT_FALSE(child<QAction>(f.get(), name)->isEnabled()) << name;
    EXPECT_FALSE(child<QPushButton>(f.get(), "BtnXoa")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f.get(), "BtnUpdate")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f.get(), "BtnNhapMoi")->isEnabled());
    // Setting the handle is enough to switch the commands on; here the first entity of the
    // document serves as the pick.
    f->setThepDangChon(doc.item(0).handle);
    EXPECT_TRUE(child<QAction>(f.get(), "PopXoaThep")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f.get(), "BtnUpdate")->isEnabled());
}

// Nothing is picked or typed before the checks, so these are the values the window starts with.
// Later tests rely on several of them, such as the shape 1 and the angle 45.
TEST_F(TFormNhapThepDamTest, ControlsCarryTheirCaptionsAndDefaults) {
    auto f = open();
    const std::pair<const char*, const char*> actions[] = {
        {"tbxemtheocuaso", "Xem theo cửa sổ"},   {"tbxemtoanmanhinh", "Xem toàn màn hình"},
        {"tbphongto", "Phóng to"},               {"tbthunho", "Thu nhỏ"},
        {"tbDichChuyenBanVe", "Dịch chuyển bản vẽ"}, {"miDichThepLen", "Dịch thép lên"},
        {"miDichThepXuong", "Dịch thép xuống"},  {"tbThemThep", "Thêm thép"},
        {"tbCapNhat", "Cập nhật"},               {"tbXoaThep", "Xóa thép"},
        {"tbXoaToanBoThep", "Xóa toàn bộ thép"}, {"tbHeLuoiNhip16", "Hệ lưới 1/6 nhịp"},
        {"tbHeLuoiNhip14", "Hệ lưới 1/4 nhịp"},  {"tbHeLuoiNhip13", "Hệ lưới 1/3 nhịp"},
        {"miXemMPDamBenPhai", "Xem mặt phẳng dầm bên phải"},
        {"miXemMPDamBenTrai", "Xem mặt phẳng dầm bên trái"},
        {"popCuaSo", "Xem theo cửa sổ"},         {"popToanManHinh", "Xem toàn màn hình"},
        {"popPhongTo", "Phóng to"},              {"popThuNho", "Thu nhỏ"},
        {"PopDichChuyen", "Dịch chuyển bản vẽ"}, {"PopNhapMoi", "Nhập mới"},
        {"PopCapNhat", "Cập nhật"},              {"PopXoaThep", "Xóa thép"},
        {"PopXoatoanbo", "Xóa toàn bộ thép"},    {"pop16", "Hệ lưới 1/6"},
        {"pop14", "Hệ lưới 1/4"},                {"pop13", "Hệ lưới 1/3"},
    };
    // The null check in this and the following loops lets the remaining names still be checked
    // when one control is not found.
    for (const auto& [name, text] : actions)
        if (auto* a = child<QAction>(f.get(), name)) {
            EXPECT_EQ(a->text(), QString::fromUtf8(text)) << name;
        }

    const std::pair<const char*, const char*> buttons[] = {
        {"BtnNhapMoi", "Nhập mới"}, {"BtnUpdate", "Cập nhật"}, {"BtnXoa", "Xóa"},
        {"BtnThietLap", "Thiết lập thông số tự động"}, {"Bt_DongY", "Đồ&ng ý"}, {"Bt_Huybo", "&Hủy bỏ"},
        {"Bt_TroGiup", "&Trợ giúp"}};
    for (const auto& [name, text] : buttons)
        if (auto* b = child<QPushButton>(f.get(), name)) {
            EXPECT_EQ(b->text(), QString::fromUtf8(text)) << name;
        }

    const std::pair<const char*, const char*> edits[] = {
        {"TxtBaoVe", "25"}, {"txtGNVB", "45"}, {"txtCDNT", "1800"}, {"txtCDNP", "1800"}, {"txtKCD", "1"},
        {"txtKCC", "1"}};
    for (const auto& [name, text] : edits)
        if (auto* e = child<QLineEdit>(f.get(), name)) {
            EXPECT_EQ(e->text(), QString::fromUtf8(text)) << name;
        }

    // The range is checked as well as the value because a QSpinBox silently clamps what it is
    // given: with a maximum of 4, a layer of 5 would be shown and read back as 4.
    struct Spin {
        const char* name;
        int value, min, max;
        bool enabled;
    };
    for (const Spin& s : {Spin{"TxtSoLuoiH", 3, 1, 20, false}, Spin{"TxtSoLuoiB", 5, 2, 20, false},
                          Spin{"spnSHT", 1, 0, 9999, true}, Spin{"spnVTT", 1, 0, 99, true},
                          Spin{"spnLopThep", 1, 0, 4, true}, Spin{"spnSTT", 2, 0, 99, true}}) {
        auto* b = child<QSpinBox>(f.get(), s.name);
        if (!b) continue;
        EXPECT_EQ(b->value(), s.value) << s.name;
        EXPECT_EQ(b->minimum(), s.min) << s.name;
        EXPECT_EQ(b->maximum(), s.max) << s.name;
        EXPECT_EQ(b->isEnabled(), s.enabled) << s.name;
    }
    // isHidden asks whether the control itself was hidden, whatever the state of its parents.
    // These spins still carry values, which a click in the section view fills in.
    for (const char* hidden : {"spnVTT", "spnLopThep", "spnSTT"})
        EXPECT_TRUE(child<QSpinBox>(f.get(), hidden)->isHidden()) << hidden;

    auto* dk = child<QComboBox>(f.get(), "cmbDuongKinh");
    ASSERT_EQ(dk->count(), 15);
    EXPECT_EQ(dk->itemText(0), "6");
    EXPECT_EQ(dk->itemText(14), "40");
    EXPECT_EQ(dk->currentText(), "16");
    // The order of the items matters, because the control values carry the index: 0 is the first
    // kind, read back as T, and 1 is the default.
    auto* loai = child<QComboBox>(f.get(), "cmbLoaiThep");
    EXPECT_EQ(loai->itemText(0), QStringLiteral("Trơn"));
    EXPECT_EQ(loai->currentText(), "Gai");

    const std::pair<const char*, const char*> checks[] = {
        {"CheckBox1", "Kh.cách tương đối"}, {"chkTDTN", "Tự động tính điểm neo"},
        {"ChkTuDongDanhSoHieu", "Tự động đánh lại số hiệu"}};
    for (const auto& [name, text] : checks) {
        auto* c = child<QCheckBox>(f.get(), name);
        if (!c) continue;
        EXPECT_EQ(c->text(), QString::fromUtf8(text)) << name;
        EXPECT_TRUE(c->isChecked()) << name;
    }
    // Exclusive shape buttons, the straight bar pressed.
    EXPECT_TRUE(child<QToolButton>(f.get(), "btnKU")->isChecked());
    // The number is the shape code that bar records hold in ktt: btnKU stands for 1 and btnVB for
    // 5.
    EXPECT_EQ(f->DangThanhThep(), 1);
    child<QToolButton>(f.get(), "btnVB")->click();
    EXPECT_FALSE(child<QToolButton>(f.get(), "btnKU")->isChecked());
    EXPECT_EQ(f->DangThanhThep(), 5);

    // The hidden panel and the section heading.
    EXPECT_FALSE(child<cad::CadView>(f.get(), "VDPro2")->isVisible());
    std::set<QString> titles;
    // The boxes are found by their titles, so neither their object names nor their order matters
    // here.
    for (auto* g : f->findChildren<QGroupBox*>()) titles.insert(g->title());
    for (const char* t : {"Danh sách nhóm dầm", "Hiển thị mặt cắt dầm", "Lưới nhập thép", "Thông số chung",
                          "Dạng thanh thép", "Vị trí điểm đầu", "Vị trí điểm cuối", "Nhập thép"})
        EXPECT_TRUE(titles.count(QString::fromUtf8(t))) << t;
}

// OK writes the edited copy into every record of the group, keeping the identity of the later ones; the
// marks are renumbered only when the box is ticked.
TEST_F(TFormNhapThepDamTest, OkWritesTheEditedCopyBackRenumberedWhenTicked) {
    // Ticked, the marks 7, 9 and 4 become 1, 2 and 3: the bottom bars are counted first in list
    // order, then the top bar. Unticked, they stay as they are.
    struct Case {
        bool renumber;
        std::vector<int> bottomMarks;
        int topMark;
    };
    for (const Case& c : {Case{true, {1, 2}, 3}, Case{false, {7, 9}, 4}}) {
        SCOPED_TRACE(c.renumber);
        // The first case has already written to the storey. Without a new SetUp the second would
        // start from marks 1, 2 and 3 and could not find 7, 9 and 4.
        SetUp();
        const Kdamlt thirdBefore = storey[2];
        auto f = open();
        child<QCheckBox>(f.get(), "ChkTuDongDanhSoHieu")->setChecked(c.renumber);
        // The edit goes straight into the working copy, in place of an editing command; the
        // diameter 25 is the trace looked for in both records of the group.
        f->Damlt()[0].ThepDuoi[1].DK = 25;
        input::test::click(f.get(), "Bt_DongY");
        EXPECT_EQ(f->result(), QDialog::Accepted);
        // The working copy is emptied by OK, so the outcome has to be read from the storey.
        EXPECT_TRUE(f->Damlt().empty());
        // Indices 0 and 2 are the records named D1 and d1.
        for (std::size_t i : {std::size_t{0}, std::size_t{2}}) {
            SCOPED_TRACE(i);
            const Kdamlt& r = storey[i];
            ASSERT_EQ(r.ThepDuoi.size(), 2u);
            EXPECT_EQ(r.ThepDuoi[1].DK, 25);
            EXPECT_EQ(r.ThepDuoi[0].SH, c.bottomMarks[0]);
            EXPECT_EQ(r.ThepDuoi[1].SH, c.bottomMarks[1]);
            EXPECT_EQ(r.ThepTren[0].SH, c.topMark);
        }
        // The first record became the copy; the second of the group kept its own place and name.
        EXPECT_EQ(storey[0].TenDam_Don, "B1");
        EXPECT_EQ(storey[2].TenDam_Don, "B7");
        // The group name does come from the copy, which turns d1 into D1; the member name, number,
        // position and drawing data remain the record's own.
        EXPECT_EQ(storey[2].Ten, "D1");
        EXPECT_EQ(storey[2].SttDam, 3);
        EXPECT_EQ(storey[2].xd, 300);
        EXPECT_EQ(storey[2].yd, 600);
        EXPECT_EQ(storey[2].DLVe, thirdBefore.DLVe);
        // Another group's record is untouched.
        EXPECT_EQ(storey[1], record("D3", "B3", 2, 200));
        TearDown();
    }
}

// Deleting a bar leaves span 1's middle with 2 bars of 20 (628 mm2) where 1000 are required: the provided
// text turns to the warning colour, and OK asks before it writes; "Không" keeps the window open and the
// storey as it was, "Có" writes the copy.
TEST_F(TFormNhapThepDamTest, ProvidedBelowRequiredIsShownAndAskedOnOk) {
    // Required at the start, middle and end of span 1, against 628, 1030 and 628 provided: all
    // three are met at first, and losing the second bar brings only the middle below its
    // requirement. The values must be set before the window opens, as it works on a copy.
    storey[0].Nhip[0].DTThepMCDuoi = {600, 1000, 600};
    auto f = open();
    const TrangThaiNhapThep& tt = f->trangThai();
    const cad::Document& doc = f->VDVe()->document();
    // The text is looked up by handle at each use, so its present content and colour are read
    // after an edit; entry 0 belongs to span 1.
    const auto provided = [&](const std::vector<cad::Handle>& table) { return doc.find(table.at(0)); };
    ASSERT_NE(provided(tt.TextBoTri.Duoi2), nullptr);
    // 2 x 314.16 + 2 x 201.06 = 1030.4 mm2, shown in cm2 as 10.3.
    EXPECT_EQ(provided(tt.TextBoTri.Duoi2)->as<cad::TextData>()->text, "10.3");
    // Colour 7 marks an area that is sufficient, 1 one that falls short.
    EXPECT_EQ(provided(tt.TextBoTri.Duoi2)->color, 7);

    cad::Handle second = cad::kNoHandle;
    // The last number of a label is the bar's index in its list, counted from 0, so the ending -1
    // finds the second bottom bar, the one in layer 2.
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).kind() == cad::EntityKind::Line && doc.item(i).label.find("-THEPDUOI-") != std::string::npos &&
            doc.item(i).label.ends_with("-1")) {
            second = doc.item(i).handle;
            break;
        }
    ASSERT_NE(second, cad::kNoHandle);
    f->setThepDangChon(second);
    // The operation runs without the window's hooks: the controls are read into a model, the
    // context joins that model to the window's state, and the model is written back afterwards so
    // that the controls show what the operation left in it.
    DieuKhienThep model = f->DocDieuKhien();
    BoiCanhSuaThep c = f->boiCanh(model);
    ASSERT_TRUE(BtnXoaClick(c));
    f->GhiDieuKhien(model);
    ASSERT_EQ(f->Damlt()[0].ThepDuoi.size(), 1u);
    EXPECT_EQ(provided(tt.TextBoTri.Duoi2)->as<cad::TextData>()->text, "6.28");
    EXPECT_EQ(provided(tt.TextBoTri.Duoi2)->color, 1);
    EXPECT_EQ(provided(tt.TextBoTri.Duoi1)->color, 7) << "628 provided where 600 are required";
    // No top areas are required in these records, so the top text keeps its normal colour.
    EXPECT_EQ(provided(tt.TextBoTri.Tren2)->color, 7);

    const std::string question =
        "Thép bố trí nhỏ hơn thép yêu cầu tại dầm D1 nhịp 1 giữa nhịp (thép dưới). Bạn có muốn tiếp tục?";
    // The answer is scripted first because the question is put and answered within the click
    // itself.
    rec.scriptAnswer(ui::Answer::No);
    input::test::click(f.get(), "Bt_DongY");
    EXPECT_EQ(rec.count(question), 1);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(storey[0].ThepDuoi.size(), 2u);
    rec.scriptAnswer(ui::Answer::Yes);
    input::test::click(f.get(), "Bt_DongY");
    // The count rises from 1 to 2 because OK asks again; an earlier refusal is not remembered.
    EXPECT_EQ(rec.count(question), 2);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(storey[0].ThepDuoi.size(), 1u);
}

// Escape must end like the cancel button. One list of the copy is emptied and a single field of
// another is changed, so either kind of edit leaking into the storey would be noticed.
TEST_F(TFormNhapThepDamTest, CancelAndEscapeLeaveTheRecordsAsTheyWere) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        SetUp();
        const KArrDamLT before = storey;
        auto f = open();
        f->Damlt()[0].ThepDuoi.clear();
        f->Damlt()[0].ThepTren[0].DK = 32;
        if (escape)
            QTest::keyClick(f.get(), Qt::Key_Escape);
        else
            input::test::click(f.get(), "Bt_Huybo");
        EXPECT_EQ(f->result(), QDialog::Rejected);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(storey, before);
        // The listed groups stay shown, as after OK.
        EXPECT_TRUE(groups[0].HienThi);
        EXPECT_TRUE(groups[1].HienThi);
        EXPECT_FALSE(groups[2].HienThi);
        TearDown();
    }
}

// The only record belongs to D3, which is not selected, so there is no working copy, no drawn beam
// (-1) and no name in the title. OK still has to accept, with nothing to write.
TEST_F(TFormNhapThepDamTest, OkWithoutAWorkingCopyWritesNothing) {
    storey = {record("D3", "B3", 2, 200)};
    const KArrDamLT before = storey;
    auto f = open();
    EXPECT_TRUE(f->Damlt().empty());
    EXPECT_EQ(f->IDDamVe(), -1);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Nhập thép cho dầm"));
    input::test::click(f.get(), "Bt_DongY");
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(storey, before);
}

// A group without a record is listed but cannot be shown: the elevation and caption stay; choosing the first
// group again draws it anew; a click on the item shown changes nothing.
TEST_F(TFormNhapThepDamTest, ChoosingAGroupWithoutARecordKeepsTheElevation) {
    auto f = open();
    auto* list = child<QListWidget>(f.get(), "LstDanhSachDam");
    const std::set<cad::Handle> drawn = handles(f->VDVe()->document());
    ASSERT_FALSE(drawn.empty());
    // The handler is called directly while IndexCu already equals the current row, which is the
    // state of a click on the item shown.
    f->LstDanhSachDamClick();
    EXPECT_EQ(handles(f->VDVe()->document()), drawn);
    EXPECT_EQ(f->IndexCu(), 0);

    list->setCurrentRow(1);
    // From here the view and the selection differ: title and elevation still show D1, while
    // IDDamVe says that no record is being edited and IndexCu has moved on to row 1.
    EXPECT_EQ(f->IDDamVe(), -1);
    EXPECT_EQ(f->IndexCu(), 1);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Nhập thép cho dầm: D1"));
    EXPECT_EQ(handles(f->VDVe()->document()), drawn);

    list->setCurrentRow(0);
    EXPECT_EQ(f->IDDamVe(), 0);
    const std::set<cad::Handle> again = handles(f->VDVe()->document());
    // As many entities as before but other handles: the same record was drawn again, not left
    // standing.
    EXPECT_EQ(again.size(), drawn.size());
    EXPECT_NE(again, drawn);
}

// Each span-grid command shows its family and hides the other two, checks only its toolbar item, and the
// popup items do the same.
TEST_F(TFormNhapThepDamTest, SpanGridCommandsShowOneFamily) {
    auto f = open();
    struct Case {
        const char* item;
        const char* shown;
        int he;
    };
    // The last number is the grid's index: 0 for 1/6, 1 for 1/4, 2 for 1/3. The cases mix toolbar
    // and popup, and the second and third ask for the same grid in a row, so choosing the grid
    // already shown must not switch it off.
    const Case cases[] = {{"tbHeLuoiNhip14", kLuoiDoc14, 1},
                          {"pop16", kLuoiDoc16, 0},
                          {"tbHeLuoiNhip16", kLuoiDoc16, 0},
                          {"pop13", kLuoiDoc13, 2},
                          {"pop14", kLuoiDoc14, 1},
                          {"tbHeLuoiNhip13", kLuoiDoc13, 2}};
    // The window opens on the 1/3 grid.
    EXPECT_EQ(f->HeLuoiNhip(), 2);
    EXPECT_TRUE(child<QAction>(f.get(), "tbHeLuoiNhip13")->isChecked());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        child<QAction>(f.get(), c.item)->trigger();
        EXPECT_EQ(f->HeLuoiNhip(), c.he);
        const char* toolbar[] = {"tbHeLuoiNhip16", "tbHeLuoiNhip14", "tbHeLuoiNhip13"};
        // The names stand in the order of the grid index, so position he in the array is the item
        // that must be checked.
        for (int he = 0; he < 3; ++he) EXPECT_EQ(child<QAction>(f.get(), toolbar[he])->isChecked(), he == c.he);
        // Popup items carry no check mark, even when they were the command used.
        for (const char* p : {"pop16", "pop14", "pop13"}) EXPECT_FALSE(child<QAction>(f.get(), p)->isChecked());
        const cad::Document& doc = f->VDVe()->document();
        int shown = 0, hidden = 0;
        for (int i = 0; i < doc.count(); ++i) {
            const cad::Entity& e = doc.item(i);
            for (const char* family : {kLuoiDoc16, kLuoiDoc13, kLuoiDoc14}) {
                // A grid line is known by its family name as a key in its extra data; entities
                // without such a key are no grid lines and are not counted.
                if (!e.xdata.find(family)) continue;
                const bool isShown = e.displayState == cad::DisplayState::Normal;
                EXPECT_EQ(isShown, std::string(family) == c.shown) << family;
                (isShown ? shown : hidden)++;
                break;
            }
        }
        // Both counts must be above zero, or the loop could pass without having met a single grid
        // line.
        EXPECT_GT(shown, 0);
        EXPECT_GT(hidden, 0);
    }
    // Another beam chosen afterwards shows the checked grid too.
    child<QAction>(f.get(), "tbHeLuoiNhip14")->trigger();
    // Going to D2, which has no record, and back to D1 forces a new drawing. Its grid lines are
    // new entities, so the choice of 1/4 has to be applied to them again.
    child<QListWidget>(f.get(), "LstDanhSachDam")->setCurrentRow(1);
    child<QListWidget>(f.get(), "LstDanhSachDam")->setCurrentRow(0);
    const cad::Document& doc = f->VDVe()->document();
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).xdata.find(kLuoiDoc13)) {
            EXPECT_EQ(doc.item(i).displayState, cad::DisplayState::Hidden);
        }
}

// The section view: the cursor snaps inside the frame and a click on a position fills the hidden spins.
TEST_F(TFormNhapThepDamTest, SectionViewClickChoosesLayerAndPosition) {
    auto f = open();
    auto* stt = child<QSpinBox>(f.get(), "spnSTT");
    auto* lop = child<QSpinBox>(f.get(), "spnLopThep");
    auto* vtt = child<QSpinBox>(f.get(), "spnVTT");
    struct Case {
        double x, y;
        int stt, lop, vtt;
    };
    // Positions count inwards: x of 116 gives 1, 58 gives 2 and 0 gives 3, on either side. The
    // height 217 is layer 1 and 145 is layer 2, above and below alike. A position at x = 0 holds
    // one bar, the others here hold two.
    for (const Case& c : {Case{116, 217, 2, 1, 1}, Case{0, -217, 1, 1, 3}, Case{-58, -145, 2, 2, 2}}) {
        SCOPED_TRACE(c.x);
        // Move and click both miss the position by a few units, so the exact layer and position
        // can only come from snapping.
        f->VDMCCoordMouseMove(c.x + 3, c.y - 2);
        ASSERT_NE(f->luoiMC().tCI, cad::kNoHandle);
        f->VDMCLeftMouseButtonDown(c.x + 1, c.y);
        EXPECT_EQ(stt->value(), c.stt);
        EXPECT_EQ(lop->value(), c.lop);
        EXPECT_EQ(vtt->value(), c.vtt);
        int shown = 0;
        // The section must show as many bars as the count written to spnSTT.
        for (const TThepMC& p : f->luoiMC().ThepMC) shown += p.HienThi ? 1 : 0;
        EXPECT_EQ(shown, c.stt);
    }
    // Outside the frame the marker goes.
    f->VDMCCoordMouseMove(150.5, 0);
    EXPECT_EQ(f->luoiMC().tCI, cad::kNoHandle);
    EXPECT_FALSE(f->luoiMC().BatDiemMC);
}

// 2.5 is a number but not a whole one. The redraw then returns false before touching the grid,
// which the unchanged handles prove, and the message names the field. With 30 the grid is drawn
// anew, again with 32 positions.
TEST_F(TFormNhapThepDamTest, CoverThatIsNoWholeNumberKeepsTheGridAndNamesTheField) {
    auto f = open();
    const std::set<cad::Handle> grid = handles(f->VDMC()->document());
    auto* cover = child<QLineEdit>(f.get(), "TxtBaoVe");
    cover->setText("2.5");
    EXPECT_FALSE(f->VeLaiLuoiThep());
    ASSERT_FALSE(rec.messages().empty());
    EXPECT_NE(rec.messages().back().text.find("lớp bảo vệ"), std::string::npos);
    EXPECT_EQ(handles(f->VDMC()->document()), grid);
    cover->setText("30");
    EXPECT_TRUE(f->VeLaiLuoiThep());
    EXPECT_EQ(f->luoiMC().ThepMC.size(), 32u);
    EXPECT_NE(handles(f->VDMC()->document()), grid);
}

TEST_F(TFormNhapThepDamTest, KeyFiltersOfTheDistanceAndCoverBoxes) {
    auto f = open();
    struct Case {
        const char* box;
        const char* typed;
        const char* kept;
    };
    // The comma is the decimal point (never "15" for "1,5"); the cover takes the typed minus, which the
    // drawing of the section refuses by the box's name (never read as 3.5).
    for (const Case& c : {Case{"txtKCD", "1,5-2", "1.5-2"}, Case{"txtKCC", "3,0", "3.0"},
                          Case{"TxtBaoVe", "-3,5", "-3.5"}, Case{"txtGNVB", "200", "200"}}) {
        SCOPED_TRACE(c.box);
        auto* e = child<QLineEdit>(f.get(), c.box);
        // The boxes start with default values, and typed characters would be added to them. The
        // text is typed key by key because setText sends no key events and would pass the filter
        // by.
        e->clear();
        input::test::typeChars(e, QString::fromUtf8(c.typed));
        EXPECT_EQ(e->text(), QString::fromUtf8(c.kept));
    }
}

// A bar's values go into the controls and back; a side bar switches the bend controls off.
TEST_F(TFormNhapThepDamTest, BarValuesFillTheControlsAndReadBack) {
    auto f = open();
    GiaTriThanhThep g;
    g.spnSHT = 5;
    g.spnSTT = 3;
    g.spnVTT = 2;
    g.spnLopThep = 2;
    g.DK = "22";
    g.txtCDNT = "250";
    g.txtCDNP = "300";
    g.cmbTTNDau = 0;
    g.cmbTTNCuoi = 1;
    g.txtKCD = "150";
    g.txtKCC = "3200.5";
    g.cmbLoaiThep = 0;
    g.shape = "3";
    f->HienGiaTriThanhThep(g);
    f->chonDangThanhThep(3);
    // The values come back as text, with spans numbered from 1: the indices 0 and 1 of the span
    // boxes are read as 1 and 2. The angle 45 is the start value of its box, since g does not set
    // one.
    const ThongSoThanhThep t = f->DocThongSoThanhThep();
    EXPECT_EQ(t.SH, "5");
    EXPECT_EQ(t.ST, "3");
    EXPECT_EQ(t.VT, "2");
    EXPECT_EQ(t.Lop, "2");
    EXPECT_EQ(t.DK, "22");
    EXPECT_EQ(t.shape, "3");
    EXPECT_EQ(t.leftText, "250");
    EXPECT_EQ(t.rightText, "300");
    EXPECT_EQ(t.startSpan, "1");
    EXPECT_EQ(t.startDistance, "150");
    EXPECT_EQ(t.endSpan, "2");
    EXPECT_EQ(t.endDistance, "3200.5");
    EXPECT_EQ(t.steelKind, "T");
    EXPECT_DOUBLE_EQ(t.bendAngle, 45);
    // These are seen enabled first, so finding them disabled below is the effect of the side bar.
    for (const char* name : {"btnUDT", "txtCDNT", "lblGNVB"})
        EXPECT_TRUE(f->findChild<QWidget*>(name)->isEnabled()) << name;

    // g.shape still says 3, yet for a side bar the straight button ends up pressed, the one shape
    // button left enabled.
    g.thepCT = true;
    g.DK = "7"; // no such item: none chosen
    f->HienGiaTriThanhThep(g);
    for (const char* name : {"btnU2D", "btnUDT", "btnUDP", "btnVB", "lblGNVB", "LblCDNT", "LblCDNP", "txtGNVB",
                             "txtCDNT", "txtCDNP"})
        EXPECT_FALSE(f->findChild<QWidget*>(name)->isEnabled()) << name;
    EXPECT_TRUE(child<QToolButton>(f.get(), "btnKU")->isEnabled());
    EXPECT_TRUE(child<QToolButton>(f.get(), "btnKU")->isChecked());
    EXPECT_EQ(child<QComboBox>(f.get(), "cmbDuongKinh")->currentIndex(), -1);
}

// The editing commands reach the hooks given to the window; without a hook a command does nothing.
TEST_F(TFormNhapThepDamTest, EditingCommandsRunTheirHooks) {
    auto f = open();
    std::vector<std::string> ran;
    // The name is captured by value because it is a parameter that is gone when the hook runs; ran
    // is captured by reference so that all hooks write to one list in the order they are called.
    auto hook = [&ran](const char* name) { return [&ran, name](TFormNhapThepDam&) { ran.push_back(name); }; };
    child<QAction>(f.get(), "tbThemThep")->trigger(); // no hook yet
    EXPECT_TRUE(ran.empty());
    LenhNhapThep& l = f->lenh();
    l.NhapMoi = hook("NhapMoi");
    l.CapNhat = hook("CapNhat");
    l.DichThepLen = hook("DichThepLen");
    l.DichThepXuong = hook("DichThepXuong");
    l.XoaThep = hook("XoaThep");
    l.XoaToanBoThep = hook("XoaToanBoThep");
    l.ThietLap = hook("ThietLap");
    // Updating and deleting are disabled while no bar is chosen, and a disabled QAction ignores
    // trigger(). The handle 1 only has to differ from no handle, as these hooks do not look it up.
    f->setThepDangChon(1);
    for (const char* a : {"tbThemThep", "PopNhapMoi", "tbCapNhat", "PopCapNhat", "miDichThepLen", "miDichThepXuong",
                          "tbXoaThep", "PopXoaThep", "tbXoaToanBoThep", "PopXoatoanbo"})
        child<QAction>(f.get(), a)->trigger();
    for (const char* b : {"BtnNhapMoi", "BtnUpdate", "BtnXoa", "BtnThietLap"}) input::test::click(f.get(), b);
    // Ten actions, then four buttons: where a command has both a toolbar and a popup item, its
    // name appears twice in a row.
    EXPECT_EQ(ran, (std::vector<std::string>{"NhapMoi", "NhapMoi", "CapNhat", "CapNhat", "DichThepLen",
                                             "DichThepXuong", "XoaThep", "XoaThep", "XoaToanBoThep", "XoaToanBoThep",
                                             "NhapMoi", "CapNhat", "XoaThep", "ThietLap"}));
}

// The bar controls go into their value model and back, and an editing operation works on the window's state
// through that model.
TEST_F(TFormNhapThepDamTest, ControlModelRoundTripAndAnOperationOnTheWindowsState) {
    auto f = open();
    DieuKhienThep dk = f->DocDieuKhien();
    EXPECT_EQ(dk.spnSHT, 1);
    EXPECT_EQ(dk.cmbDuongKinh, "16");
    EXPECT_EQ(dk.cmbLoaiThep, 1);
    EXPECT_EQ(dk.txtCDNT, "1800");
    EXPECT_EQ(dk.DangThanhChon, 1);
    // Captions belong to the model too, because an operation may change what a length box stands
    // for, as the bend caption set below does.
    EXPECT_EQ(dk.LblCDNT, "Chiều dài neo trái");
    dk.spnSHT = 12;
    dk.cmbDuongKinh = "25";
    dk.cmbTTNCuoi = 1;
    dk.txtKCC = "2500";
    dk.DangThanhChon = 4;
    dk.LblCDNP = "Chiều dài uốn phải";
    // One list of names and states serves widgets and actions alike; a name that no control has,
    // like the last one, is passed over.
    dk.BatTat = {{"txtGNVB", false}, {"tbXoaToanBoThep", false}, {"khongCo", false}};
    f->GhiDieuKhien(dk);
    const DieuKhienThep back = f->DocDieuKhien();
    EXPECT_EQ(back.spnSHT, 12);
    EXPECT_EQ(back.cmbDuongKinh, "25");
    EXPECT_EQ(back.cmbTTNCuoi, 1);
    EXPECT_EQ(back.txtKCC, "2500");
    EXPECT_EQ(back.DangThanhChon, 4);
    EXPECT_EQ(back.LblCDNP, "Chiều dài uốn phải");
    EXPECT_FALSE(child<QLineEdit>(f.get(), "txtGNVB")->isEnabled());
    EXPECT_FALSE(child<QAction>(f.get(), "tbXoaToanBoThep")->isEnabled());

    // Deleting every bar of the drawn beam changes the working copy and the elevation, not the storey.
    DieuKhienThep model = f->DocDieuKhien();
    BoiCanhSuaThep c = f->boiCanh(model);
    // The operation is called directly and does its work although its toolbar action was disabled
    // just above: that state governs the control, not the operation.
    ASSERT_TRUE(tbXoaToanBoThepClick(c));
    f->GhiDieuKhien(model);
    EXPECT_TRUE(f->Damlt()[0].ThepDuoi.empty());
    EXPECT_EQ(labelled(f->VDVe()->document(), "0-THEPDUOI-"), 0);
    EXPECT_EQ(storey[0].ThepDuoi.size(), 2u);
}

// With KP_GRAB_DIR set, the window is saved as a picture for the developer to look at.
TEST_F(TFormNhapThepDamTest, GrabForALook) {
    const char* dir = std::getenv("KP_GRAB_DIR");
    if (!dir) GTEST_SKIP() << "KP_GRAB_DIR not set";
    auto f = open();
    // The window opens maximized, so it must return to its normal state before the fixed size
    // applies; the pending events are then processed to have the layout finished before the
    // picture is taken.
    f->setWindowState(Qt::WindowNoState);
    f->resize(1600, 900);
    QApplication::processEvents();
    QApplication::processEvents();
    // The move places the snap marker and the click chooses two bars of layer 1, so the picture
    // shows the section view in use.
    f->VDMCCoordMouseMove(116, 217);
    f->VDMCLeftMouseButtonDown(116, 217);
    EXPECT_TRUE(f->grab().save(QString::fromUtf8(dir) + "/TFormNhapThepDam.png"));
}

} // namespace
} // namespace kp::reinforcement
