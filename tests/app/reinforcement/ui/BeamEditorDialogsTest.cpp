// The beam editor's small dialogs: their controls and texts, what they load, what OK writes, and the
// fields they refuse without writing anything.

#include "app/reinforcement/ui/BeamEditorDialogs.h"

#include "app/input/DialogConventions.h"
#include "app/reinforcement/NhapThep.h"
#include "platform/ui/Notifier.h"
#include "platform/ui/RecordingNotifier.h"

#include "../../input/DialogTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kp {
namespace {

using input::test::child;

// Saves a picture of `w` as <KP_GRAB_DIR>/<name>.png when that variable is set (to look at it).
void grab(QWidget* w, const char* name) {
    // A failed save goes unnoticed because the result of save is dropped, so a wrong folder leaves
    // no picture but does not fail the test.
    if (const char* dir = std::getenv("KP_GRAB_DIR"))
        w->grab().save(QString::fromUtf8(dir) + "/" + QString::fromUtf8(name) + ".png");
}

// The label text each control carries (its buddy label).
QString nhanCua(QWidget* d, const char* name) {
    // Searches every nested child label and returns the first whose buddy has that object name.
    // Labels without a buddy are skipped before the name is read.
    for (QLabel* l : d->findChildren<QLabel*>())
        if (l->buddy() != nullptr && l->buddy()->objectName() == QLatin1String(name)) return l->text();
    // A control with no buddy label gives an empty string, so comparing with a non-empty text
    // fails instead of crashing.
    return {};
}

// Refusals are checked by counting the messages in rec. The member order matters: scope refers to
// rec, and members are destroyed in reverse order, so scope is gone before rec is.
class BeamEditorDialogs : public ::testing::Test {
protected:
    // Qt needs an application object before the first widget is built, and the tests build their
    // dialogs only after this runs.
    void SetUp() override { input::test::ensureApplication(); }
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scope{rec};
};

// A beam of one span whose elevation shows one zone 1200 long (from 400 to 1600).
struct OneZone {
    cad::Document ve;
    reinforcement::TrangThaiNhapThep tt;
    Kdamlt dam;
    // Stays kNoHandle when the drawing holds no entity labelled for the first zone.
    cad::Handle dim = cad::kNoHandle;
    OneZone() {
        KNhip n;
        n.ChieuDaiNhip = 6000;
        dam.Nhip = {n};
        // One span stands between two supports.
        dam.Goi.resize(2);
        KThDaiMC z;
        z.SH = 2;
        z.DK = 8;
        z.UD = 150;
        // Each end is a span number and a distance along that span, so the zone runs 1600 - 400 =
        // 1200.
        z.TDThep[0] = {1, 400};
        z.TDThep[1] = {1, 1600};
        dam.ThDai = {z};
        reinforcement::KhoiTaoBanVeNhapThep(ve, 20, 300);
        reinforcement::VeDamNhapThep(ve, tt, dam, 7, 0, 0, 5, tt.CaoDoHopLy, {1200, 600}, {}, {});
        // The dimension exists only after the beam is drawn, so it is looked up last. The number
        // in the label counts zones from 0, so THEPDAI-0 is ThDai[0].
        for (int i = 0; i < ve.count(); ++i)
            if (ve.item(i).label == "THEPDAI-0") dim = ve.item(i).handle;
    }
    // Reads the document anew on each call, so it shows what a dialog has just written. The handle
    // must name an existing dimension, as the result of find is used directly.
    std::string text() const { return ve.find(dim)->as<cad::DimensionData>()->textOverride; }
};

// One dialog goes through a refused OK and then an accepted one, so what was entered before the
// refusal is still in the controls for the second attempt.
TEST_F(BeamEditorDialogs, ThepDaiShowsTheZoneAndOkWritesItAndTheDimensionText) {
    OneZone z;
    TfrmThepDai d(z.ve, z.dim, z.dam);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Thông số thép đai"));
    for (const auto& [name, label] : {std::pair{"spnSHT", "Số hiệu thép"}, std::pair{"cmbDuongKinh", "Đường kính"},
                                      std::pair{"txtkc", "Khoảng cách"}})
        EXPECT_EQ(nhanCua(&d, name), QString::fromUtf8(label)) << name;
    EXPECT_EQ(child<QSpinBox>(&d, "spnSHT")->value(), 2);
    EXPECT_EQ(child<QSpinBox>(&d, "spnSHT")->maximum(), 1000);
    EXPECT_EQ(child<QComboBox>(&d, "cmbDuongKinh")->currentText(), "8");
    EXPECT_EQ(child<QComboBox>(&d, "cmbDuongKinh")->count(), 15);
    EXPECT_EQ(child<QLineEdit>(&d, "txtkc")->text(), "150");
    // The ampersands are part of the text Qt returns; each marks the letter that serves as the
    // button's keyboard shortcut.
    EXPECT_EQ(child<QPushButton>(&d, "btnDongY")->text(), QStringLiteral("Đồ&ng ý"));
    EXPECT_EQ(child<QPushButton>(&d, "btnHuyBo")->text(), QStringLiteral("&Hủy bỏ"));
    EXPECT_EQ(child<QPushButton>(&d, "btnTroGiup")->text(), QStringLiteral("&Trợ giúp"));

    // An empty spacing: the message, the dialog open, the zone as it was.
    d.show();
    grab(&d, "TfrmThepDai");
    // A valid new diameter goes in together with the bad spacing. DK must still be 8 afterwards,
    // which shows that OK checks the fields before it writes and leaves no half-changed zone.
    child<QComboBox>(&d, "cmbDuongKinh")->setCurrentText("10");
    child<QLineEdit>(&d, "txtkc")->setText("");
    input::test::click(&d, "btnDongY");
    EXPECT_EQ(rec.messages().size(), 1u);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(z.dam.ThDai[0].DK, 8);
    // The count in the text comes from the zone's length and spacing: 1200 / 150 = 8 gaps, hence 9
    // stirrups.
    EXPECT_EQ(z.text(), "1200 (9%%C8a150)");

    // The diameter is not set again: the 10 chosen before the refusal is still in the box and is
    // expected below.
    child<QLineEdit>(&d, "txtkc")->setText("100");
    child<QSpinBox>(&d, "spnSHT")->setValue(5);
    input::test::click(&d, "btnDongY");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // 1200 / 100 = 12 gaps, hence 13 stirrups, now with the new diameter and spacing.
    EXPECT_EQ(z.text(), "1200 (13%%C10a100)");
    EXPECT_EQ(z.dam.ThDai[0].SH, 5);
    EXPECT_EQ(z.dam.ThDai[0].DK, 10);
    EXPECT_DOUBLE_EQ(z.dam.ThDai[0].UD, 100);
}

TEST_F(BeamEditorDialogs, ThepDaiWithoutAPickedZoneClosesWithCancel) {
    OneZone z;
    // The first pass has a zone but no handle; the second has a valid handle but a beam without
    // zones. The order matters, since clearing ThDai first would blur the two cases.
    for (cad::Handle h : {cad::kNoHandle, z.dim}) {
        if (h == z.dim) z.dam.ThDai.clear(); // a label naming no zone of the beam
        TfrmThepDai d(z.ve, h, z.dam);
        // Nothing here presses a button, so exec must return by itself; a dialog that stayed open
        // would block the test.
        EXPECT_EQ(d.exec(), QDialog::Rejected);
    }
}

// Mixes set parameters with zeros to tell apart the values taken from the record and those the
// form fills in itself.
TEST_F(BeamEditorDialogs, DTThepdamLoadsTheSetParametersAndTheArea) {
    KThietKeDam t;
    t.DKThepMin = 16;
    t.DKThepMax = 0; // unset: the form's 28
    t.DkThepDai = 10;
    t.SoThanhGC = 3;
    t.HeSoTangThep = 1.2;
    t.LMinThepChinh = 0; // unset: 2500
    t.UDai1 = 120;
    t.CCaoBtriThepCT = 650;
    t.UonThepDuoi = true;
    // The area is passed in mm2 and shown in cm2, so 1250 appears as 12.5. The text beside it
    // becomes the window title.
    TfrmDTThepdam d(t, {"Diện tích thép dưới mặt cắt thứ hai, nhịp thứ 3", 1250});
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Diện tích thép dưới mặt cắt thứ hai, nhịp thứ 3"));
    const struct {
        const char* name;
        const char* label;
        const char* value;
    } rows[] = {
        {"txtDienTich", "Diện tích thép mặt cắt (cm2)", "12.5"},
        {"Ed_HsTangThep", "Hệ số tăng cốt thép trên", "1.2"},
        {"ed_HsoThepDuoi", "Hệ số tăng cốt thép dưới", "1.00"},
        {"cb_DuongKinhMIn", "Đường kính thép nhỏ nhất", "16"},
        {"cb_DuongKinhMax", "Đường kính thép lớn nhất", "28"},
        {"ed_CdaiNhipKOCatThep", "Chiều dài nhịp không cắt thép", "2500"},
        {"CB_DKUer", "", "16"},
        {"Cb_DkThepDai", "Đường kính thép đai ", "10"},
        {"Ed_KTD", "Chiều dài nhịp max đặt 1 kiểu thép đai", "2500"},
        {"CB_DKThepCT", "Đường kính thép cấu tạo", "16"},
        {"Ed_CcaoBtriCauTao", "Chiều cao dầm bố trí thép cấu tạo", "650"},
        {"ed_UD2", "Khoảng cách các thép đai giữa nhịp", "200"},
        {"ED_UD1", "Khoảng cách các thép đai đầu nhịp", "120"},
        {"CB_DKGiaCuong", "Đường kính thép gia cường dầm phụ", "8"},
        {"ED_SoThanhGC", "Số thanh gia cường một bên", "3"},
        {"ED_KCGiaCuong", "Khoảng cách các thép gia cường", "50"},
    };
    for (const auto& r : rows) {
        QWidget* w = child<QWidget>(&d, r.name);
        ASSERT_NE(w, nullptr);
        // The rows hold only combo boxes and line edits, so whatever is not a combo box is read as
        // a line edit.
        const QString value = qobject_cast<QComboBox*>(w) ? qobject_cast<QComboBox*>(w)->currentText()
                                                          : qobject_cast<QLineEdit*>(w)->text();
        EXPECT_EQ(value, QString::fromUtf8(r.value)) << r.name;
        // An empty label in the table, as for CB_DKUer, means the label is not checked.
        if (*r.label) {
            EXPECT_EQ(nhanCua(&d, r.name), QString::fromUtf8(r.label)) << r.name;
        }
    }
    EXPECT_EQ(child<QComboBox>(&d, "cb_DuongKinhMIn")->itemText(0), "10");
    EXPECT_EQ(child<QComboBox>(&d, "cb_DuongKinhMax")->itemText(0), "12");
    EXPECT_EQ(child<QCheckBox>(&d, "CK_DkinhUser")->text(), QStringLiteral("Người dùng tự chọn đ.kính thép"));
    EXPECT_FALSE(child<QCheckBox>(&d, "CK_DkinhUser")->isChecked());
    EXPECT_EQ(child<QCheckBox>(&d, "CK_UonThepDuoi")->text(), QStringLiteral("Thép dưới uốn lên trên"));
    EXPECT_TRUE(child<QCheckBox>(&d, "CK_UonThepDuoi")->isChecked());
    d.show();
    grab(&d, "TfrmDTThepdam");

    // OK stores what is shown: 28 for the unset maximum, the area in mm2.
    child<QLineEdit>(&d, "txtDienTich")->setText("20.00");
    input::test::click(&d, "btnDongY");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.ThongSo().DKThepMax, 28);
    EXPECT_EQ(d.ThongSo().DKThepMin, 16);
    EXPECT_EQ(d.ThongSo().SoThanhGC, 3);
    // The record held 0 here, so OK stores the 2500 that was shown and the unset mark is lost.
    EXPECT_DOUBLE_EQ(d.ThongSo().LMinThepChinh, 2500);
    EXPECT_DOUBLE_EQ(d.ThongSo().CCaoBtriThepCT, 650);
    EXPECT_DOUBLE_EQ(d.ThongSo().HeSoTangThepDuoi, 1);
    EXPECT_TRUE(d.ThongSo().UonThepDuoi);
    // Converted back on OK: 20.00 cm2 x 100 = 2000 mm2.
    EXPECT_DOUBLE_EQ(d.DienTich(), 2000);
}

// Each case gets a new dialog with a single bad field, so the one message can come only from that
// field.
TEST_F(BeamEditorDialogs, DTThepdamRefusesBadFieldsAndWritesNothing) {
    KThietKeDam t;
    t.DKThepMax = 25;
    // The bad inputs are text that is not a number, a zero or negative spacing, a negative bar
    // count, a fractional diameter and an empty length.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"Ed_HsTangThep", "1a"}, {"txtDienTich", "x"},      {"ED_UD1", "0"}, {"ED_KCGiaCuong", "-5"},
                 {"ED_SoThanhGC", "-1"},  {"cb_DuongKinhMax", "2.5"}, {"Ed_KTD", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages add up in the fixture's recorder, so it is emptied for the count of one to hold
        // in each case.
        rec.clear();
        TfrmDTThepdam d(t, {"", 500});
        d.show();
        QWidget* w = child<QWidget>(&d, c.name);
        // The diameter is typed as free text, which works only in an editable box; otherwise
        // setCurrentText ignores a value missing from the list.
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(c.text);
        else qobject_cast<QComboBox*>(w)->setCurrentText(c.text);
        input::test::click(&d, "btnDongY");
        EXPECT_EQ(rec.messages().size(), 1u);
        EXPECT_TRUE(d.isVisible());
        EXPECT_NE(d.result(), QDialog::Accepted);
        // Compares the whole record, so a write to a field other than the bad one would show too.
        EXPECT_EQ(d.ThongSo(), t);
        EXPECT_DOUBLE_EQ(d.DienTich(), 500);
        // The focus must land on the refused control, so the user sees which field to correct.
        EXPECT_TRUE(input::test::focused(w));
    }
    // Cancel: nothing accepted.
    TfrmDTThepdam d(t, {"", 500});
    d.show();
    // 9 is a valid area, so only the cancel button keeps it from being stored.
    child<QLineEdit>(&d, "txtDienTich")->setText("9");
    input::test::click(&d, "btnHuyBo");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.ThongSo(), t);
}

TEST_F(BeamEditorDialogs, ShtShowsTheRememberedValuesAndOkWritesThemAndTheSpacings) {
    TDLfrmSHT dl;
    // u1 starts at 150 while its box is expected to show 100, so the dialog displays the value
    // remembered in dl and not the caller's spacing.
    int u1 = 150, u2 = 200;
    TfrmSHT d(dl, u1, u2);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Thiết lập thép tự động"));
    const struct {
        const char* name;
        const char* label;
        const char* value;
    } rows[] = {{"NumKTD", "Chiều dài nhịp lớn nhất đặt 1 kiểu TĐ", "2500"},
                {"ed_udai1", "Khoảng cách các thép đai đầu nhịp", "100"},
                {"ed_udai2", "Khoảng cách các thép đai giữa nhịp", "200"},
                {"txtKCGiaCuong", "Khoảng cách thép gia cường(mm)", "50"},
                {"TxtSoThanhTrai", "Số thanh bên trái ", "4"},
                {"TxtSoThanhPhai", "Số thanh bên phải", "4"}};
    for (const auto& r : rows) {
        EXPECT_EQ(child<QLineEdit>(&d, r.name)->text(), QString::fromUtf8(r.value)) << r.name;
        EXPECT_EQ(nhanCua(&d, r.name), QString::fromUtf8(r.label)) << r.name;
    }
    EXPECT_EQ(nhanCua(&d, "cbDK"), QStringLiteral("Đường kính thép đai và gia cường"));
    EXPECT_EQ(child<QComboBox>(&d, "cbDK")->currentText(), "8");
    EXPECT_FALSE(child<QComboBox>(&d, "cbDK")->isEditable());
    EXPECT_TRUE(child<QCheckBox>(&d, "ChkBoTriToanBo")->isChecked());
    EXPECT_EQ(child<QCheckBox>(&d, "ChkBoTriToanBo")->text(), QStringLiteral("Bố trí cho toàn bộ dầm trong danh sách"));
    QStringList titles;
    // Only the presence of the titles is checked, so the order in which Qt finds the boxes does
    // not matter.
    for (const QGroupBox* g : d.findChildren<QGroupBox*>()) titles << g->title();
    EXPECT_TRUE(titles.contains(QStringLiteral("Thiết lập lại khoảng thép đai")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Số liệu thép gia cường dầm phụ")));
    d.show();
    grab(&d, "TfrmSHT");

    // Refused: an empty spacing, a spacing of 0, a negative count.
    for (const auto& [name, text] : {std::pair{"ed_udai2", ""}, std::pair{"txtKCGiaCuong", "0"},
                                     std::pair{"TxtSoThanhPhai", "-1"}, std::pair{"NumKTD", "2500.5"}}) {
        SCOPED_TRACE(name);
        rec.clear();
        // The same dialog serves all the cases, so the good text is kept and put back at the end;
        // a bad field left behind would cause the next refusal instead of the one under test.
        const QString before = child<QLineEdit>(&d, name)->text();
        child<QLineEdit>(&d, name)->setText(QString::fromUtf8(text));
        input::test::click(&d, "btnDongY");
        EXPECT_EQ(rec.messages().size(), 1u);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(dl.ed_udai2, 200);
        EXPECT_EQ(u2, 200);
        child<QLineEdit>(&d, name)->setText(before);
    }

    // The list is not editable and is remembered by position, so dl.cbDK receives the index 2 and
    // not a diameter.
    child<QComboBox>(&d, "cbDK")->setCurrentIndex(2);
    child<QLineEdit>(&d, "ed_udai1")->setText("80");
    // Zero bars on one side is accepted, while -1 was refused above: the limit lies between them.
    child<QLineEdit>(&d, "TxtSoThanhTrai")->setText("0");
    child<QCheckBox>(&d, "ChkBoTriToanBo")->setChecked(false);
    input::test::click(&d, "btnDongY");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(dl.cbDK, 2);
    EXPECT_DOUBLE_EQ(dl.ed_udai1, 80);
    EXPECT_EQ(dl.TxtSoThanhTrai, 0);
    EXPECT_FALSE(dl.ChkBoTriToanBo);
    // OK writes the first spacing twice, to dl and to the caller's variable, and the two must
    // agree.
    EXPECT_EQ(u1, 80);
    EXPECT_EQ(u2, 200);
    // Turns the remembered controls into set-up parameters; here the list index 2 becomes the
    // diameter 10.
    const reinforcement::ThongSoThietLapDai p = thongSoThietLap(dl);
    EXPECT_EQ(p.DK, 10);
    EXPECT_EQ(p.UDai1, 80);
    EXPECT_DOUBLE_EQ(p.LMaxMotKieuDai, 2500);
    EXPECT_FALSE(p.BoTriToanBo);
}

TEST_F(BeamEditorDialogs, ShtCancelChangesNothing) {
    TDLfrmSHT dl;
    const TDLfrmSHT before = dl;
    int u1 = 150, u2 = 200;
    TfrmSHT d(dl, u1, u2);
    d.show();
    // 90 differs from both the caller's 150 and the remembered value, so a write to either place
    // would be noticed.
    child<QLineEdit>(&d, "ed_udai1")->setText("90");
    child<QCheckBox>(&d, "ChkBoTriToanBo")->setChecked(false);
    input::test::click(&d, "btnHuyBo");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(u1, 150);
    EXPECT_EQ(u2, 200);
    EXPECT_DOUBLE_EQ(dl.ed_udai1, before.ed_udai1);
    EXPECT_EQ(dl.ChkBoTriToanBo, before.ChkBoTriToanBo);
}

} // namespace
} // namespace kp
