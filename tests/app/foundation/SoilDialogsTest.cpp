// The footing calculation inputs and drawing options, the soil-profile dialog and the two sounding
// dialogs, driven through their controls (found by name); the drawings of their views checked entity by
// entity and, for the soil profile and the cone chart, written as DXF and read back by an independent
// reader.

#include "app/foundation/TFormTSTinhMong.h"
#include "app/foundation/TFormThemDNNenDat.h"
#include "app/foundation/TFormThemXuyen.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/RecordingViewHost.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/util/DonVi.h"

#include "../input/DialogTestSupport.h"
#include "HostileValues.h"
#include "KpBuildPaths.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QComboBox>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>
#include <unistd.h>

namespace kp::foundation {
namespace {

using namespace kp::input::test;

// Drives each dialog as a user would: fill the boxes, click a button, then read back the grid, the
// recorded messages, the drawing or the stored record. The fixture supplies what the dialogs work
// on, a project in metres and tons, the drawing helper, the highlight flag and the message
// recorder, all built anew for each test. Recorded messages pile up, so a check that counts them
// clears the recorder just before the click. The last tests run tables of boxes against
// kHostileValues, where expectedRefusal decides whether a value must be refused or must read back
// exactly.
class SoilDialogs : public ::testing::Test {
protected:
    SoilDialogs() {
        // The tests build widgets, and Qt needs its application object before the first of them.
        ensureApplication();
        project.CongTrinh.DVMoiDai = "M";
        project.CongTrinh.DVMoiLuc = "Ton";
        // With lengths in metres this makes one metre 1000 drawing units, so a layer 2 m down is
        // expected at y = -2000 in the tests below.
        project.HS.HSmm = 1000;
        doHoa = std::make_unique<TDoHoa>(project, host, vd2D, vd3D, manHinh);
    }
    // Saves a picture of the dialog only when KP_GRAB_DIR is set; otherwise it does nothing, so no
    // check may depend on it.
    void grab(QWidget* w, const char* name) {
        if (const char* out = std::getenv("KP_GRAB_DIR")) {
            w->show();
            // The pending show and layout events have to run first, or the picture could be taken
            // of a dialog not yet laid out.
            QApplication::processEvents();
            w->grab().save(QString(out) + "/" + name);
        }
    }
    static QLineEdit* box(QWidget* d, const char* name) { return child<QLineEdit>(d, name); }
    // setText puts the text in directly, past any validator or key handling, and it works on a
    // disabled box too. Tests that care about what a key press does, such as the comma becoming a
    // point, use typeInto instead.
    static void set(QWidget* d, const char* name, const QString& t) { box(d, name)->setText(t); }
    static QString cell(QWidget* d, int r, int c) {
        const QTableWidgetItem* it = child<QTableWidget>(d, "Grid")->item(r, c);
        return it ? it->text() : QString("<none>");
    }
    static int rows(QWidget* d) { return child<QTableWidget>(d, "Grid")->rowCount(); }
    // The sounding dialogs change the project and the flag through this: the tests see choPhep
    // turn true when a dialog opens and project.HS.Force filled in after OK. The fixture must
    // therefore outlive the dialog.
    MoiTruongXuyen moiTruong() { return {project.CongTrinh, project.HS, choPhep}; }

    ProjectTables project;
    RecordingViewHost host;
    DocumentView vd2D, vd3D;
    int manHinh = 0;
    // Built in the constructor body, after the units are set, and declared after the project, host
    // and views it is given, so it is destroyed before them.
    std::unique_ptr<TDoHoa> doHoa;
    bool choPhep = false;
    ui::RecordingNotifier rec;
    // Declared after rec because it refers to it: members are destroyed in reverse order, so the
    // guard goes before the recorder does.
    ui::ScopedNotifier guard{rec};
};

// Counts the entities of one kind on one layer by walking the whole document, so the result
// doesn't depend on drawing order. Entities of the same kind on other layers are left out, such as
// the highlight circle on layer "0".
int dem(const cad::Document& d, const std::string& layer, cad::EntityKind kind) {
    int n = 0;
    for (int i = 0; i < d.count(); ++i)
        if (d.item(i).layer == layer && d.item(i).kind() == kind) ++n;
    return n;
}

// Runs the independent DXF reader on `doc` (every entity labelled by its position) and returns its lines.
std::map<std::string, std::string> docLai(cad::Document& doc, std::string& all) {
    // Changes the caller's document: every label is overwritten. The positions are only valid for
    // this call, because a later redraw or deletion shifts them.
    for (int i = 0; i < doc.count(); ++i) doc.item(i).label = "e" + std::to_string(i);
    // The process number keeps test processes running at the same time from writing to, or
    // removing, each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("kp_soil_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "v.dxf").string();
    // A failed save returns an empty map, and the caller's v.at("#status") then throws, which
    // gtest reports as a failed test. The directory is left behind in that case.
    if (!cad::saveDxf(doc, path).ok) return {};
    const auto values = kp::test::readDxfBack(path);
    // The reader's whole output goes back separately, so callers can search it for texts and print
    // it when a check fails.
    all = values.at("#output");
    std::filesystem::remove_all(dir);
    return values;
}

// ---- calculation inputs and drawing options ----------------------------------------------------------

TEST_F(SoilDialogs, CalculationInputsShowTheRecordAndWriteEveryBoxBack) {
    TDLFormTSTinhMong ts;
    {
        // The block ends the first dialog before the record is checked, and the next block opens a
        // second dialog on the same record to show that what was stored comes back.
        TFormTSTinhMong d(ts);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Gán thông số tính toán móng"));
        EXPECT_TRUE(child<QRadioButton>(&d, "RadTuZRM")->isChecked());
        // While RadTuZRM is chosen the five force boxes are shown but locked; choosing
        // RadSoLieuNguoiNhap below opens them.
        for (const char* n : {"TxtNz", "TxtQx", "TxtQy", "TxtMx", "TxtMy"}) {
            EXPECT_EQ(box(&d, n)->text(), "0.000") << n;
            EXPECT_FALSE(box(&d, n)->isEnabled()) << n;
        }
        const std::pair<const char*, const char*> shown[] = {{"TxtHSVT", "1.20"}, {"TxtTLRieng", "2.50"},
                                                             {"TxtBeDay", "0.10"}, {"TxtDoLun", "8.00"},
                                                             {"TxtRtc", "0.00"},   {"TxtFs", "2.50"}};
        for (const auto& [n, t] : shown) EXPECT_EQ(box(&d, n)->text(), t) << n;
        EXPECT_TRUE(box(&d, "TxtHSVT")->isEnabled());
        EXPECT_FALSE(box(&d, "TxtRtc")->isEnabled());
        EXPECT_TRUE(child<QRadioButton>(&d, "RadChieuCaoTB")->isChecked());
        // The comma is the point; the minus goes in and OK refuses it by the box's name (never reads 3.5).
        typeInto(box(&d, "TxtFs"), "-3,5");
        EXPECT_EQ(box(&d, "TxtFs")->text(), "-3.5");
        click(&d, "Cmddongy");
        // A refused OK leaves the dialog usable, so the same instance goes on with a corrected
        // value.
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(rec.count("Hệ số an toàn(Fs) không được âm"), 1);
        typeInto(box(&d, "TxtFs"), "3,5");
        EXPECT_EQ(box(&d, "TxtFs")->text(), "3.5");
        grab(&d, "TFormTSTinhMong.png");
        child<QRadioButton>(&d, "RadSoLieuNguoiNhap")->click();
        EXPECT_TRUE(box(&d, "TxtNz")->isEnabled());
        // A negative force is valid input, unlike the negative safety factor above, and must
        // arrive in the record with its sign.
        typeInto(box(&d, "TxtNz"), "-120");
        child<QRadioButton>(&d, "RadChiuTaiNguoiNhap")->click();
        EXPECT_TRUE(box(&d, "TxtRtc")->isEnabled());
        set(&d, "TxtRtc", "1.6");
        child<QRadioButton>(&d, "RadTerzaghi")->click(); // the typed value stays in the disabled box
        child<QRadioButton>(&d, "RadChieuCaoCanhM")->click();
        click(&d, "Cmddongy");
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(ts.RadTuZRM);
    EXPECT_EQ(ts.Nz, -120);
    // The last choice was RadTerzaghi, which disables TxtRtc, yet 1.6 is stored: OK also writes
    // the boxes that are disabled.
    EXPECT_EQ(ts.Rtc, 1.6);
    EXPECT_EQ(ts.Fs, 3.5);
    EXPECT_TRUE(ts.RadTerzaghi);
    EXPECT_FALSE(ts.RadChieuCaoTB);
    {
        TFormTSTinhMong d(ts);
        EXPECT_TRUE(box(&d, "TxtNz")->isEnabled());
        // The stored numbers come back with the box's own decimals: -120 shows three, and 1.6
        // shows two as "1.60".
        EXPECT_EQ(box(&d, "TxtNz")->text(), "-120.000");
        EXPECT_EQ(box(&d, "TxtRtc")->text(), "1.60");
        set(&d, "TxtNz", "7");
        set(&d, "TxtBeDay", ".");
        click(&d, "Cmddongy"); // not a number: refused, nothing written
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_TRUE(rec.contains("Giá trị nhập có lỗi"));
        d.reject();
    }
    // Nz had been changed to 7, a valid value, in the same dialog. It still reads -120 because one
    // bad box stops the whole record from being written.
    EXPECT_EQ(ts.Nz, -120);
}

TEST_F(SoilDialogs, DrawingOptionsStartFromTheirDesignStateAtEveryOpening) {
    // The first pass leaves both options reversed. The second fails if a choice carries over from
    // one dialog to the next.
    for (int i = 0; i < 2; ++i) {
        TFormTheHienBanVeMong d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lựa chọn thể hiện bản vẽ móng"));
        EXPECT_FALSE(d.matBang());
        EXPECT_TRUE(d.chiTiet());
        child<QCheckBox>(&d, "ChkMatBangMong")->setChecked(true);
        child<QCheckBox>(&d, "ChkBanVeMong")->setChecked(false);
        click(&d, "Cmddongy");
        EXPECT_TRUE(d.matBang());
        EXPECT_FALSE(d.chiTiet());
    }
}

// ---- soil profile ----------------------------------------------------------------------------------

// Adds a layer through the boxes: cohesionless (`roi`) of name `ten` or cohesive.
void themLop(QDialog* d, bool roi, const QString& ten, const QString& day) {
    // The radio button decides which of the two name lists the new layer is taken from, so it is
    // clicked before the name is chosen. A name missing from the list gives index -1, which clears
    // the selection instead of failing here; keep the names exactly as the dialog spells them.
    child<QRadioButton>(d, roi ? "RadDatRoi" : "RadDatDinh")->click();
    auto* cb = child<QComboBox>(d, roi ? "CbTenDatRoi" : "CbTenDatDinh");
    cb->setCurrentIndex(cb->findText(ten));
    child<QLineEdit>(d, "TxtChieuDay")->setText(day);
    click(d, "CmdThem");
}

TEST_F(SoilDialogs, SoilProfileAddModeAndBoxChecks) {
    // No stored record means add mode; the list holds the names already taken, and the "M" is the
    // length unit.
    TFormThemDNNenDat d(std::nullopt, {"ND1"}, "M", *doHoa);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Thêm định nghĩa nền đất"));
    EXPECT_TRUE(child<QRadioButton>(&d, "RadDatDinh")->isChecked());
    EXPECT_FALSE(child<QComboBox>(&d, "CbTenDatRoi")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(&d, "RadChatVua")->isChecked());
    const std::pair<const char*, const char*> shown[] = {{"TxtLopDat", "1"},     {"TxtDungTrong", "2.5"},
                                                         {"TxtModulDH", "1"},    {"TxtGocMaSatTrong", "0"},
                                                         {"TxtLucDinh", "0"},    {"TxtChieuDay", "1"}};
    for (const auto& [n, t] : shown) EXPECT_EQ(box(&d, n)->text(), t) << n;
    // Nothing is drawn for an empty profile, but its four layers already exist and are locked.
    EXPECT_EQ(d.view().document().count(), 0);
    for (const char* l : {"aDat", "aGiong", "aCaoDo", "aText"}) EXPECT_TRUE(d.view().document().findLayer(l)->locked);

    struct Refusal {
        const char* box;
        const char* message;
    };
    for (const Refusal& r : {Refusal{"TxtChieuDay", "Chiều dày lớp đất không nhỏ hơn hoặc bằng 0"},
                             Refusal{"TxtDungTrong", "Dung trọng tự nhiên của lớp đất không nhỏ hơn hoặc bằng 0"},
                             Refusal{"TxtModulDH", "Modul đàn hồi của lớp đất không nhỏ hơn hoặc bằng 0"}}) {
        SCOPED_TRACE(r.box);
        // The good value is put back at the end of each pass, so that only one box is wrong at a
        // time and the single message must come from that box.
        const QString keep = box(&d, r.box)->text();
        set(&d, r.box, "0");
        rec.clear();
        click(&d, "CmdThem");
        EXPECT_EQ(rows(&d), 0);
        // Stops the test here if nothing was recorded, because the next lines index the first
        // message.
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_EQ(rec.messages()[0].text, r.message);
        EXPECT_EQ(rec.messages()[0].caption, "Thông báo");
        EXPECT_TRUE(focused(box(&d, r.box)));
        set(&d, r.box, keep);
    }
    // The minus goes in and is refused by the box's name; the comma is the point.
    typeInto(box(&d, "TxtGocMaSatTrong"), "-1,5");
    EXPECT_EQ(box(&d, "TxtGocMaSatTrong")->text(), "-1.5");
    rec.clear();
    click(&d, "CmdThem");
    EXPECT_EQ(rows(&d), 0);
    EXPECT_EQ(rec.count("Góc ma sát trong không được âm"), 1);
    EXPECT_TRUE(focused(box(&d, "TxtGocMaSatTrong")));
    set(&d, "TxtGocMaSatTrong", "0");
    click(&d, "CmdThem"); // friction angle and cohesion 0 are accepted
    EXPECT_EQ(rows(&d), 1);
    // The box shows the number the next layer will get, so it moves from 1 to 2 after one layer
    // has been added.
    EXPECT_EQ(box(&d, "TxtLopDat")->text(), "2");

    // OK with an empty name speaks of the name first.
    rec.clear();
    click(&d, "Cmddongy");
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, "Bạn chưa nhập tên nền đất cần định nghĩa");
    set(&d, "TxtTenNenDat", "nd1");
    rec.clear();
    // "nd1" collides with the existing "ND1": names are compared without regard to case.
    click(&d, "Cmddongy");
    EXPECT_TRUE(rec.contains("Tên nền đất đã tồn tại\rVui lòng nhập lại"));
    set(&d, "TxtTenNenDat", "   ");
    click(&d, "Cmddongy");
    // Three spaces count as a name: the check is for an empty text only, and the spaces are stored
    // untrimmed.
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.banGhi().Ten, "   ");
    ASSERT_EQ(d.banGhi().LopDat.size(), 1u);
    EXPECT_FALSE(d.banGhi().LopDat[0].DatRoi);
    EXPECT_EQ(d.banGhi().LopDat[0].TenDat, "Á cát");
    EXPECT_EQ(d.banGhi().LopDat[0].DungTrong, 2.5);
}

TEST_F(SoilDialogs, SoilProfileEmptyAndMillimetreCases) {
    TFormThemDNNenDat d(std::nullopt, {}, "MM", *doHoa);
    typeInto(box(&d, "TxtChieuDay"), "12.5"); // kept as typed in whole millimetres, never 125
    EXPECT_EQ(box(&d, "TxtChieuDay")->text(), "12.5");
    set(&d, "TxtTenNenDat", "A");
    rec.clear();
    // The name is filled in this time, so the check gets past it and the refusal is about the
    // missing layers.
    click(&d, "Cmddongy");
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, "Chưa có số liệu nền đất");
}

TEST_F(SoilDialogs, SoilProfileOfThreeLayersDrawnHatchedAndReadBack) {
    project.CongTrinh.CaoChu = 0.2;
    TFormThemDNNenDat d(std::nullopt, {}, "M", *doHoa);
    // Thicknesses of 2, 1.5 and 3 m put the layer tops at 0, -2 and -3.5 m, which are the band
    // positions checked below.
    themLop(&d, true, QStringLiteral("Cát vừa"), "2");
    themLop(&d, false, QStringLiteral("Sét"), "1.5");
    themLop(&d, true, QStringLiteral("Sỏi sạn"), "3");
    ASSERT_EQ(rows(&d), 3);
    // Column 7 serves both kinds of soil: the density word for a cohesionless layer and the
    // TxtDoSet number for a cohesive one. Column 8 stays empty for the cohesionless layer.
    EXPECT_EQ(cell(&d, 0, 7), QStringLiteral("Chặt vừa"));
    EXPECT_EQ(cell(&d, 0, 8), "");
    EXPECT_EQ(cell(&d, 1, 1), QStringLiteral("Sét"));
    EXPECT_EQ(cell(&d, 1, 7), "1.000");
    cad::Document& doc = d.view().document();
    EXPECT_EQ(dem(doc, "aDat", cad::EntityKind::Rect), 3);
    std::vector<std::tuple<std::string, double, double>> bands;
    // Gathers pattern, scale and top edge of each band in drawing order, so one comparison covers
    // all three along with the order. The third top, for example, is -(2 + 1.5) × 1000 = -3500.
    // Adding a further rectangle to the drawing would break it.
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* r = doc.item(i).as<cad::RectData>())
            bands.emplace_back(doc.item(i).fill.pattern, doc.item(i).fill.scale, r->corner.y);
    EXPECT_EQ(bands, (std::vector<std::tuple<std::string, double, double>>{
                         {"AR-SAND", 3, 0}, {"ANSI31", 30, -2000}, {"AR-CONC", 3, -3500}}));
    grab(&d, "TFormThemDNNenDat.png");

    std::string out;
    const auto v = docLai(doc, out);
    // Everything after this relies on the reader having finished, so a failure stops the test and
    // prints the reader's output.
    ASSERT_EQ(v.at("#status"), "0") << out;
    EXPECT_EQ(v.at("audit.errors"), "0") << out;
    // A coordinate that is not finite would show up in the reader's listing as one of these words.
    // No expected text may contain them, or the search would hit it.
    EXPECT_EQ(out.find("nan"), std::string::npos);
    EXPECT_EQ(out.find("inf"), std::string::npos);
    EXPECT_EQ(v.at("count.aText.CIRCLE"), "3");
    EXPECT_EQ(v.at("count.aDat.LINE"), "6");
    // The tab before and the line end after make each search match a whole text, so "-3.5" can't
    // be satisfied by a longer number such as "-3.55".
    for (const char* t : {"Cát vừa,Chặt vừa,Dung trọng: ɤ=2.5", "Sét,Độ chặt:1,Dung trọng: ɤ=2.5", "-3.5"})
        EXPECT_NE(out.find(std::string(".text\t") + t + "\n"), std::string::npos) << t;
    EXPECT_EQ(v.at("count.aDat.HATCH"), "3"); // each band filled with its pattern

    // Deleting the middle layer moves the third up: drawn from -2 m, numbered 2.
    child<QTableWidget>(&d, "Grid")->setCurrentCell(1, 1);
    click(&d, "CmdXoa");
    ASSERT_EQ(rows(&d), 2);
    EXPECT_EQ(cell(&d, 1, 0), "2");
    EXPECT_EQ(cell(&d, 1, 1), QStringLiteral("Sỏi sạn"));
    EXPECT_TRUE(child<QRadioButton>(&d, "RadDatRoi")->isChecked()); // the selected row loaded
    // The drawing is made anew from the remaining layers. The first still starts at 0 and the
    // former third now starts at -2000, directly below the first layer's 2 m.
    std::vector<double> tops;
    std::set<std::string> texts;
    for (int i = 0; i < doc.count(); ++i) {
        if (const auto* r = doc.item(i).as<cad::RectData>()) tops.push_back(r->corner.y);
        if (const auto* t = doc.item(i).as<cad::TextData>()) texts.insert(t->text);
    }
    EXPECT_EQ(tops, (std::vector<double>{0, -2000}));
    for (const char* t : {"1", "2", "0", "-2"}) EXPECT_TRUE(texts.count(t)) << t; // numbers and levels
    // Neither the old number 3 nor the old level -3.5 may linger from the drawing before the
    // deletion.
    for (const char* t : {"3", "-3.5"}) EXPECT_FALSE(texts.count(t)) << t;
    // Clears the grid and the drawing together, where CmdXoa took out one layer.
    click(&d, "BitBtn2");
    EXPECT_EQ(rows(&d), 0);
    EXPECT_EQ(doc.count(), 0);
}

TEST_F(SoilDialogs, SoilProfileEditShowsTheStoredLayers) {
    TNenDat n{"ND1", "ND1", {}};
    TLopDat a;
    a.TenDat = "Cát nhỏ";
    a.DatRoi = true;
    // A value outside the known words has to leave the cell empty instead of picking some word;
    // see cell 7 of the first row below.
    a.DoChat = 3; // no density word
    a.ChieuDay = 1.25;
    a.DungTrong = 1.8;
    a.ModulDH = 900;
    TLopDat b;
    b.TenDat = "Á sét";
    b.ChieuDay = 2;
    b.DoSet = 0.4;
    b.Chisodeo = 12;
    b.DungTrong = 1.9;
    b.ModulDH = 1200;
    n.LopDat = {a, b};
    // Given a stored record the dialog opens in edit mode and loads the first row into the boxes.
    TFormThemDNNenDat d(n, {"ND2"}, "M", *doHoa);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Sửa định nghĩa nền đất"));
    EXPECT_EQ(box(&d, "TxtTenNenDat")->text(), "ND1");
    EXPECT_EQ(cell(&d, 0, 7), "");
    EXPECT_EQ(cell(&d, 0, 8), "");
    EXPECT_EQ(cell(&d, 0, 2), "1.25");
    EXPECT_EQ(cell(&d, 1, 7), "0.4");
    EXPECT_EQ(cell(&d, 1, 8), "12");
    EXPECT_TRUE(child<QRadioButton>(&d, "RadDatRoi")->isChecked()); // row 1 loaded
    EXPECT_EQ(child<QComboBox>(&d, "CbTenDatRoi")->currentText(), QStringLiteral("Cát nhỏ"));
    // Selecting another row loads it into the boxes and switches the soil kind with it, which
    // enables the TxtDoSet box for the cohesive layer.
    child<QTableWidget>(&d, "Grid")->setCurrentCell(1, 1);
    EXPECT_TRUE(child<QRadioButton>(&d, "RadDatDinh")->isChecked());
    EXPECT_TRUE(box(&d, "TxtDoSet")->isEnabled());
    EXPECT_EQ(box(&d, "TxtDoSet")->text(), "0.4");
    EXPECT_EQ(box(&d, "TxtChiSoDeo")->text(), "12");
    EXPECT_EQ(dem(d.view().document(), "aDat", cad::EntityKind::Rect), 2);
    // OK with nothing edited, so any difference in the record comes from the trip through the grid
    // alone.
    click(&d, "Cmddongy");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(d.banGhi().LopDat.size(), 2u);
    EXPECT_EQ(d.banGhi().LopDat[0].DoChat, 2); // an empty word reads as loose
    // Layer b was built without a number. Setting it here lets the whole struct be compared, which
    // shows that every other field came through unchanged.
    b.STT = 2; // the row's number
    EXPECT_EQ(d.banGhi().LopDat[1], b);
}

// ---- soundings -------------------------------------------------------------------------------------

void themDoc(QDialog* d, const std::vector<std::pair<const char*, QString>>& boxes) {
    // Fills only the boxes it is given; the others keep what they hold, such as kc and aps in the
    // cone readings or the 0.300 of TxtMui.
    for (const auto& [n, t] : boxes) child<QLineEdit>(d, n)->setText(t);
    click(d, "CmdThem");
}

TEST_F(SoilDialogs, ConeSoundingChartHighlightAndRefusals) {
    project.CongTrinh.CaoChu = 0.25;
    // Both factors start from 0 so that the values of 1 found after OK must have been written by
    // the dialog.
    project.HS.Force = project.HS.Length = 0;
    TFormThemXuyenTinh d(std::nullopt, {"HK1"}, moiTruong());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Thêm số liệu xuyên tĩnh (CPT)"));
    // The fixture starts with the flag false, so opening the dialog is what turned it on. The
    // highlight works only while it is true.
    EXPECT_TRUE(choPhep);
    EXPECT_EQ(box(&d, "TxtDoSau")->text(), "2.000");
    EXPECT_EQ(box(&d, "Txtqc")->text(), "0.002");
    // Readings in T/m²: 600, 1000 and 200 plot at 60, 100 and 20 kgf/cm².
    themDoc(&d, {{"TxtDoSau", "0.5"}, {"Txtqc", "600"}});
    themDoc(&d, {{"TxtDoSau", "1"}, {"Txtqc", "1000"}});
    themDoc(&d, {{"TxtDoSau", "4.1"}, {"Txtqc", "200"}});
    ASSERT_EQ(rows(&d), 3);
    EXPECT_EQ(box(&d, "TxtThuTu")->text(), "4");
    EXPECT_EQ(d.bieuDo().nX, 3);
    EXPECT_EQ(d.bieuDo().nY, 3);
    cad::Document& doc = d.view().document();
    EXPECT_EQ(dem(doc, "aXuyenTinh", cad::EntityKind::Point), 3);
    // The curve joins neighbouring readings, so three points need two segments.
    EXPECT_EQ(dem(doc, "aXuyenTinh", cad::EntityKind::Line), 2);
    // A reading at or below zero (a typed minus included) is refused by its box's name.
    const std::pair<const char*, const char*> duong[] = {{"TxtDoSau", "Độ sâu (H)"},
                                                         {"Txtqc", "Sức cản mũi xuyên (qc)"},
                                                         {"Txtkc", "Hệ số chuyển sức cản mũi (kc)"},
                                                         {"Txtaps", "Hệ số chuyển sức cản thành (aps)"}};
    for (const auto& [n, ten] : duong) {
        SCOPED_TRACE(n);
        // Kept and put back after both values, so that the next box is tested with the others
        // valid.
        const QString keep = box(&d, n)->text();
        for (const char* typed : {"0", "-0.3"}) {
            box(&d, n)->clear();
            typeInto(box(&d, n), typed);
            rec.clear();
            click(&d, "CmdThem");
            EXPECT_EQ(rows(&d), 3);
            EXPECT_EQ(rec.count(std::string(ten) + " phải lớn hơn 0"), 1) << typed;
            EXPECT_TRUE(focused(box(&d, n)));
        }
        set(&d, n, keep);
    }

    // The mouse near the second reading: circle on "0" there and its label.
    emit d.view().mouseMoved(Qt::NoButton, Qt::NoModifier, cad::Point3{395, -85, 0});
    ASSERT_NE(d.diemSang().vong, cad::kNoHandle);
    const cad::Entity* c = doc.find(d.diemSang().vong);
    EXPECT_EQ(c->layer, "0");
    EXPECT_EQ(c->color, 7);
    EXPECT_DOUBLE_EQ(c->as<cad::CircleData>()->center.x, 400);
    EXPECT_DOUBLE_EQ(c->as<cad::CircleData>()->center.y, -80);
    const cad::Entity* t = doc.find(d.diemSang().nhan);
    ASSERT_NE(t, nullptr);
    // The label gives the reading in the project's units, 1000 Ton/M2, although the chart plots it
    // as 100 kgf/cm².
    EXPECT_EQ(t->as<cad::TextData>()->text, "H=1M - Qc=1000Ton/M2");
    // With HSmm at 1000 the expected height is 0.25 × 1000 / 20 = 12.5 drawing units. It also
    // shows that a CaoChu already set is kept.
    EXPECT_DOUBLE_EQ(t->as<cad::TextData>()->height, 0.25 * 1000 / 20);
    grab(&d, "TFormThemXuyenTinh.png");
    // Far from every reading: still the nearest.
    emit d.view().mouseMoved(Qt::NoButton, Qt::NoModifier, cad::Point3{-3000, -9000, 0});
    EXPECT_EQ(doc.find(d.diemSang().nhan)->as<cad::TextData>()->text, "H=4.1M - Qc=200Ton/M2");
    // Switching the flag off doesn't touch the drawing by itself; the next mouse move takes the
    // old highlight away.
    choPhep = false;
    const int before = doc.count();
    emit d.view().mouseMoved(Qt::NoButton, Qt::NoModifier, cad::Point3{0, 0, 0});
    // The two entities that go are the circle and its label, and the handles are reset so that
    // nothing points at removed entities.
    EXPECT_EQ(doc.count(), before - 2);
    EXPECT_EQ(d.diemSang().vong, cad::kNoHandle);
    choPhep = true;

    std::string out;
    const auto v = docLai(doc, out);
    ASSERT_EQ(v.at("#status"), "0") << out;
    EXPECT_EQ(v.at("audit.errors"), "0") << out;
    EXPECT_EQ(v.at("count.aXuyenTinh.POINT"), "3");
    EXPECT_EQ(v.at("count.aXuyenTinh.CIRCLE"), "3");
    EXPECT_EQ(v.at("count.aLuoi.LINE"), "34");
    // The axis labels reach past the largest readings: 120 over a qc of 100 kgf/cm², and 6 over a
    // depth of 4.1 m.
    for (const char* s : {"Qc", "H", "120", "6"})
        EXPECT_NE(out.find(std::string(".text\t") + s + "\n"), std::string::npos) << s;
    EXPECT_EQ(out.find("nan"), std::string::npos);
    EXPECT_EQ(out.find("inf"), std::string::npos);

    // OK refusals, then OK: the factors are those from tons and metres to the project's units.
    click(&d, "Cmddongy");
    // With the name still empty, OK moves the focus to its box. The next attempt, "hk1", is
    // refused because the comparison with "HK1" ignores case.
    EXPECT_TRUE(focused(box(&d, "TxtTenMuiKhoan")));
    set(&d, "TxtTenMuiKhoan", "hk1");
    rec.clear();
    click(&d, "Cmddongy");
    EXPECT_TRUE(rec.contains("Đã tồn tại tên hố khoan này\rVui lòng nhập lại"));
    set(&d, "TxtTenMuiKhoan", "HK2");
    click(&d, "Cmddongy");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The project is already in tons and metres, so both conversion factors come out as 1.
    EXPECT_DOUBLE_EQ(project.HS.Force, 1);
    EXPECT_DOUBLE_EQ(project.HS.Length, 1);
    ASSERT_EQ(d.banGhi().MuiKhoan.size(), 3u);
    EXPECT_EQ(d.banGhi().MuiKhoan[2].DoSau, 4.1);
    EXPECT_EQ(d.banGhi().MuiKhoan[2].Qc, 200);
    EXPECT_EQ(d.banGhi().MuiKhoan[2].STT, 3);
}

TEST_F(SoilDialogs, TheWindowZoomSwitchesTheHighlightOffUntilItEnds) {
    TFormThemXuyenTinh d(std::nullopt, {}, moiTruong());
    auto* menu = d.view().findChild<QMenu*>("Popup_tool2D");
    // Stops here if the menu is missing, because the next line dereferences it.
    ASSERT_NE(menu, nullptr);
    std::vector<QString> items;
    // Separators are recorded as "-", so the one comparison checks the wording, the order and the
    // grouping of the menu.
    for (QAction* a : menu->actions())
        items.push_back(a->isSeparator() ? QString("-") : a->text());
    EXPECT_EQ(items, (std::vector<QString>{QStringLiteral("Xem theo cửa sổ"), QStringLiteral("Phóng to"),
                                           QStringLiteral("Thu nhỏ"), "-", QStringLiteral("Xem toàn bộ"), "-",
                                           QStringLiteral("Dịch chuyển sơ đồ")}));
    ASSERT_TRUE(choPhep);
    menu->findChild<QAction*>("ZoomWindow")->trigger();
    // The flag stays off for as long as the zoom command runs, so mouse moves that drag the zoom
    // window don't move the highlight. Ending the command, here by cancelling, has to turn it on
    // again or the highlight would stay dead.
    EXPECT_FALSE(choPhep);
    EXPECT_TRUE(d.view().isCommandRunning());
    d.view().cancelCommand();
    EXPECT_TRUE(choPhep);
}

TEST_F(SoilDialogs, ConeSoundingDeletesAndEmptyOk) {
    // Zero means that no text height has been chosen yet; only then does the chart supply one. The
    // other charts set 0.25 beforehand and keep it.
    project.CongTrinh.CaoChu = 0;
    TXuyenTinh x{"HK1", "HK1", {TMuiKhoan{1, 2, 100, 1, 1}}};
    TFormThemXuyenTinh d(x, {}, moiTruong());
    EXPECT_EQ(project.CongTrinh.CaoChu, 62.5); // the first chart gives the project its text height
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Sửa số liệu xuyên tĩnh (CPT)"));
    EXPECT_EQ(box(&d, "TxtDoSau")->text(), "2");
    EXPECT_GT(d.view().document().count(), 0);
    click(&d, "CmdXoa");
    EXPECT_EQ(rows(&d), 0);
    // Deleting the last reading removes the whole chart, not just the curve.
    EXPECT_EQ(d.view().document().count(), 0);
    rec.clear();
    click(&d, "Cmddongy");
    EXPECT_TRUE(rec.contains("Chưa có số liệu của hố khoan"));
}

TEST_F(SoilDialogs, StandardSoundingBlowCountsLevelsAndChart) {
    project.CongTrinh.CaoChu = 0.25;
    TFormThemXuyenTieuChuan d(std::nullopt, {"SPT1"}, moiTruong());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Thêm số liệu xuyên tiêu chuẩn (SPT)"));
    EXPECT_EQ(box(&d, "TxtCaoDo")->text(), "3.000");
    EXPECT_EQ(box(&d, "TxtMui")->text(), "0.300");
    EXPECT_EQ(box(&d, "TxtBua")->text(), "15");
    typeInto(box(&d, "TxtCaoDo"), "-2");
    // The box accepts the minus; the refusal comes only when the reading is added.
    EXPECT_EQ(box(&d, "TxtCaoDo")->text(), "-2");
    rec.clear();
    click(&d, "CmdThem");
    EXPECT_EQ(rows(&d), 0);
    EXPECT_EQ(rec.count("Cao độ điểm lấy mẫu phải lớn hơn 0"), 1); // a refused value names its box
    EXPECT_TRUE(focused(box(&d, "TxtCaoDo")));
    set(&d, "TxtCaoDo", "3");
    set(&d, "TxtBua", "1a");
    rec.clear();
    click(&d, "CmdThem");
    EXPECT_EQ(rows(&d), 0);
    EXPECT_TRUE(rec.contains("Số nhát búa phải là số nguyên lớn hơn 0"));
    // Zero and negative counts get the same message as text that is no number, so one wording
    // covers all of these refusals.
    for (const char* bua : {"0", "-3"}) {
        set(&d, "TxtBua", bua);
        rec.clear();
        click(&d, "CmdThem");
        EXPECT_EQ(rows(&d), 0);
        EXPECT_EQ(rec.count("Số nhát búa phải là số nguyên lớn hơn 0"), 1) << bua;
    }
    // The levels are entered out of order, 3, 4.5 and 4. The rows keep the order of entry, so
    // index 1 is the 4.5 m reading in all the checks below.
    themDoc(&d, {{"TxtCaoDo", "3"}, {"TxtBua", "7"}});
    themDoc(&d, {{"TxtCaoDo", "4.5"}, {"TxtBua", "12"}});
    themDoc(&d, {{"TxtCaoDo", "4"}, {"TxtBua", "31"}});
    EXPECT_EQ(d.bieuDo().nX, 4);
    EXPECT_EQ(d.bieuDo().nY, 3);
    EXPECT_EQ(dem(d.view().document(), "aXuyenTC", cad::EntityKind::Point), 3);
    // "&Sửa" keeps the row's number.
    child<QTableWidget>(&d, "Grid")->setCurrentCell(1, 1);
    EXPECT_EQ(box(&d, "TxtThuTu")->text(), "2");
    ASSERT_NE(d.diemSang().nhan, cad::kNoHandle);
    EXPECT_EQ(d.view().document().find(d.diemSang().nhan)->as<cad::TextData>()->text, "H=4.5M - Số búa=12");
    set(&d, "TxtBua", "14");
    click(&d, "CmdSua");
    // The edit replaces the row in place: same number, new blow count, still three readings after
    // OK.
    EXPECT_EQ(cell(&d, 1, 0), "2");
    EXPECT_EQ(cell(&d, 1, 2), "14");
    grab(&d, "TFormThemXuyenTieuChuan.png");
    set(&d, "TxtTenMuiKhoan", "spt1");
    rec.clear();
    click(&d, "Cmddongy");
    EXPECT_TRUE(rec.contains("Đã có tên hố khoan này\rVui lòng nhập lại"));
    set(&d, "TxtTenMuiKhoan", "SPT2");
    click(&d, "Cmddongy");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(d.banGhi().CocDong.size(), 3u);
    EXPECT_EQ(d.banGhi().CocDong[1].SoNhatBua, 14);
    EXPECT_EQ(d.banGhi().CocDong[1].CaoDo, 4.5);
    // Never typed in this test: it is the default 0.300 shown when the dialog opened, stored with
    // the reading.
    EXPECT_EQ(d.banGhi().CocDong[1].DaiMuiXuyen, 0.3);
}

TEST_F(SoilDialogs, StandardSoundingAddModeByUnit) {
    struct Case {
        const char* unit;
        const char *level, *pen;
    };
    // The same defaults, a level of 3 m and a penetration of 0.3 m, in each unit. The number of
    // decimals follows the unit: none for millimetres, one for centimetres, three for metres.
    for (const Case& c : {Case{"MM", "3000", "300"}, Case{"CM", "300.0", "30.0"}, Case{"M", "3.000", "0.300"}}) {
        project.CongTrinh.DVMoiDai = c.unit;
        TFormThemXuyenTieuChuan d(std::nullopt, {}, moiTruong());
        EXPECT_EQ(box(&d, "TxtCaoDo")->text(), c.level) << c.unit;
        EXPECT_EQ(box(&d, "TxtMui")->text(), c.pen) << c.unit;
        rec.clear();
        set(&d, "TxtTenMuiKhoan", "X");
        click(&d, "Cmddongy");
        EXPECT_TRUE(rec.contains("Chưa có số liệu mũi khoan"));
    }
}

// ---- hostile values -----------------------------------------------------------------------------------

using test::BoundedBox;
using test::expectedRefusal;
using test::kHostileValues;

// Gives the first message for failure output, and copes with an empty recorder.
std::string first(const ui::RecordingNotifier& r) { return r.messages().empty() ? "" : r.messages()[0].text; }

// Every number box of the soil profile with every hostile value: refused naming the box (and its range in the
// program's units, the thickness in the project's), or added as a row that reads back as the value taken.
TEST_F(SoilDialogs, SoilProfileEveryBoxRefusesWhatNoSoilHas) {
    struct Box {
        BoundedBox b;
        // Where the accepted value is read back in row 0; it must follow the dialog's column
        // order.
        int column; // of the grid
    };
    // The flag after the two limits says that the lower limit itself is refused: TxtModulDH has it
    // and must be above 0, while TxtGocMaSatTrong doesn't and accepts 0. A message before the
    // limits is the box's own wording for values at or below zero.
    const Box boxes[] = {
        {{"TxtChieuDay", "Chiều dày lớp đất", "Chiều dày lớp đất không nhỏ hơn hoặc bằng 0", 0.01, 200, false,
          "Chiều dày lớp đất phải từ 0.01 đến 200 m", false},
         2},
        {{"TxtDungTrong", "Dung trọng TN", "Dung trọng tự nhiên của lớp đất không nhỏ hơn hoặc bằng 0", 0.1, 3, false,
          "Dung trọng TN phải từ 0.1 đến 3 T/m³", false},
         3},
        {{"TxtGocMaSatTrong", "Góc ma sát trong", nullptr, 0, 50, false, "Góc ma sát trong phải từ 0 đến 50 độ", false},
         4},
        {{"TxtLucDinh", "Lực dính", nullptr, 0, 1000, false, "Lực dính phải từ 0 đến 1000 T/m²", false}, 5},
        {{"TxtModulDH", "Modul đàn hồi", "Modul đàn hồi của lớp đất không nhỏ hơn hoặc bằng 0", 0, 1e6, true,
          "Modul đàn hồi phải lớn hơn 0 và nhỏ hơn hoặc bằng 1000000 T/m²", false},
         6},
        {{"TxtDoSet", "Độ sệt", nullptr, -5, 5, false, "Độ sệt phải từ -5 đến 5", true}, 7},
        {{"TxtChiSoDeo", "Chỉ số dẻo", nullptr, 0, 100, false, "Chỉ số dẻo phải từ 0 đến 100 %", false}, 8},
    };
    for (const Box& x : boxes) {
        for (const char* typed : kHostileValues) {
            SCOPED_TRACE(std::string(x.b.object) + " <- \"" + typed + "\"");
            // A new dialog for each value leaves the other boxes at their valid defaults and the
            // grid empty, so the row count tells whether this one value was taken.
            TFormThemDNNenDat d(std::nullopt, {}, "M", *doHoa);
            set(&d, x.b.object, QString::fromUtf8(typed));
            rec.clear();
            click(&d, "CmdThem");
            double taken = 0;
            // Returns the message the dialog should give, or nothing when the value is valid; in
            // that case taken holds the number it stands for.
            if (const auto refusal = expectedRefusal(x.b, typed, taken)) {
                EXPECT_EQ(rows(&d), 0);
                // The box is named where the value is no number.
                EXPECT_TRUE(test::namesRefusal(rec, *refusal, *refusal == input::GiaTriNhapLoi ? x.b.label : nullptr));
                EXPECT_TRUE(focused(box(&d, x.b.object)));
                continue;
            }
            EXPECT_TRUE(rec.messages().empty()) << first(rec);
            ASSERT_EQ(rows(&d), 1);
            double read = -1;
            ASSERT_TRUE(docSoO(cell(&d, 0, x.column).toStdString(), read)) << cell(&d, 0, x.column).toStdString();
            // Compared exactly, with no tolerance, so a cell that rounded the value for display
            // would fail.
            EXPECT_EQ(read, taken);
        }
    }
    // A thickness in millimetres has the same range in its unit.
    TFormThemDNNenDat mm(std::nullopt, {}, "MM", *doHoa);
    set(&mm, "TxtChieuDay", "200001");
    rec.clear();
    click(&mm, "CmdThem");
    EXPECT_EQ(rec.count("Chiều dày lớp đất phải từ 10 đến 200000 mm"), 1);
}

// The readings of both soundings with every hostile value, and the blow count's whole numbers.
TEST_F(SoilDialogs, SoundingsRefuseWhatNoSoilHas) {
    const BoundedBox cone[] = {
        {"TxtDoSau", "Độ sâu (H)", "Độ sâu (H) phải lớn hơn 0", 0, 200, true,
         "Độ sâu (H) phải lớn hơn 0 và nhỏ hơn hoặc bằng 200 m", false},
        {"Txtqc", "Sức cản mũi xuyên (qc)", "Sức cản mũi xuyên (qc) phải lớn hơn 0", 0, 10000, true,
         "Sức cản mũi xuyên (qc) phải lớn hơn 0 và nhỏ hơn hoặc bằng 10000 T/m²", false},
        {"Txtkc", "Hệ số chuyển sức cản mũi (kc)", "Hệ số chuyển sức cản mũi (kc) phải lớn hơn 0", 0, 1, true,
         "Hệ số chuyển sức cản mũi (kc) phải lớn hơn 0 và nhỏ hơn hoặc bằng 1", false},
        {"Txtaps", "Hệ số chuyển sức cản thành (aps)", "Hệ số chuyển sức cản thành (aps) phải lớn hơn 0", 0, 1000, true,
         "Hệ số chuyển sức cản thành (aps) phải lớn hơn 0 và nhỏ hơn hoặc bằng 1000", false},
    };
    const BoundedBox standard[] = {
        {"TxtCaoDo", "Cao độ điểm lấy mẫu", "Cao độ điểm lấy mẫu phải lớn hơn 0", 0, 200, true,
         "Cao độ điểm lấy mẫu phải lớn hơn 0 và nhỏ hơn hoặc bằng 200 m", true},
        {"TxtMui", "Mũi xuyên đi được", "Mũi xuyên đi được phải lớn hơn 0", 0, 1, true,
         "Mũi xuyên đi được phải lớn hơn 0 và nhỏ hơn hoặc bằng 1 m", false},
    };
    // Serves both dialogs through their common base. The columns are the box names in grid order,
    // from which the cell to read back is worked out.
    const auto run = [&](bool cpt, const BoundedBox& b, const std::vector<const char*>& columns) {
        for (const char* typed : kHostileValues) {
            SCOPED_TRACE(std::string(b.object) + " <- \"" + typed + "\"");
            std::unique_ptr<HopThoaiXuyen> d;
            if (cpt)
                d = std::make_unique<TFormThemXuyenTinh>(std::nullopt, std::vector<std::string>{}, moiTruong());
            else
                d = std::make_unique<TFormThemXuyenTieuChuan>(std::nullopt, std::vector<std::string>{}, moiTruong());
            set(d.get(), b.object, QString::fromUtf8(typed));
            rec.clear();
            click(d.get(), "CmdThem");
            double taken = 0;
            if (const auto refusal = expectedRefusal(b, typed, taken)) {
                EXPECT_EQ(rows(d.get()), 0);
                EXPECT_TRUE(test::namesRefusal(rec, *refusal, b.label));
                continue;
            }
            ASSERT_EQ(rows(d.get()), 1) << first(rec);
            // Column 0 holds the row number, so a box's column is its place in the list plus one.
            // TxtMui, third in its list, is read from column 3.
            const int c = static_cast<int>(std::find_if(columns.begin(), columns.end(),
                                                        [&](const char* n) { return std::string(n) == b.object; }) -
                                           columns.begin()) + 1;
            double read = -1;
            ASSERT_TRUE(docSoO(cell(d.get(), 0, c).toStdString(), read));
            EXPECT_EQ(read, taken);
        }
    };
    for (const BoundedBox& b : cone) run(true, b, {"TxtDoSau", "Txtqc", "Txtkc", "Txtaps"});
    // TxtBua is listed only to hold its place, so that TxtMui maps to the right column; its own
    // values are tested below.
    for (const BoundedBox& b : standard) run(false, b, {"TxtCaoDo", "TxtBua", "TxtMui"});

    // The blow count takes whole numbers from 1 to 100 only.
    for (const char* typed : kHostileValues) {
        SCOPED_TRACE(std::string("TxtBua <- \"") + typed + "\"");
        TFormThemXuyenTieuChuan d(std::nullopt, {}, moiTruong());
        set(&d, "TxtBua", QString::fromUtf8(typed));
        rec.clear();
        click(&d, "CmdThem");
        EXPECT_EQ(rows(&d), 0);
        EXPECT_EQ(rec.count("Số nhát búa phải là số nguyên lớn hơn 0"), 1);
    }
    // These are proper whole numbers, so they pass the first check and meet the range check with
    // its different message. 101 is the first count above the limit.
    for (const auto& [typed, refusal] : {std::pair{"101", "Số nhát búa đóng phải từ 1 đến 100"},
                                         std::pair{"999999999", "Số nhát búa đóng phải từ 1 đến 100"},
                                         std::pair{"100", ""}}) {
        TFormThemXuyenTieuChuan d(std::nullopt, {}, moiTruong());
        set(&d, "TxtBua", typed);
        rec.clear();
        click(&d, "CmdThem");
        EXPECT_EQ(rows(&d), *refusal ? 0 : 1) << typed;
        if (*refusal) {
            EXPECT_EQ(rec.count(refusal), 1) << typed;
        }
    }

    // qc has its range in the project's units: 10,000 T/m² is 1,000 kgf/cm².
    project.CongTrinh.DVMoiLuc = "Kgf";
    project.CongTrinh.DVMoiDai = "cm";
    TFormThemXuyenTinh kgf(std::nullopt, {}, moiTruong());
    set(&kgf, "TxtDoSau", "200");
    set(&kgf, "Txtqc", "1001");
    rec.clear();
    click(&kgf, "CmdThem");
    EXPECT_EQ(rec.count("Sức cản mũi xuyên (qc) phải lớn hơn 0 và nhỏ hơn hoặc bằng 1000 kgf/cm²"), 1)
        << first(rec);
    set(&kgf, "Txtqc", "1000");
    // The upper limit itself is accepted, where 1001 was refused. The depth of 200 is in
    // centimetres here, so 2 m and well inside its range.
    click(&kgf, "CmdThem");
    EXPECT_EQ(rows(&kgf), 1);
}

// Every number box of the footing calculation with every hostile value: refused naming the box and its range,
// or written into the record within it; nothing is written on a refusal.
TEST_F(SoilDialogs, CalculationInputsRefuseWhatNoFootingHas) {
    struct Box {
        BoundedBox b;
        // The record field that the box writes to, so one loop can check every box.
        double TDLFormTSTinhMong::*field;
    };
    const Box boxes[] = {
        {{"TxtNz", "Nz", nullptr, -1e9, 1e9, false, "Nz phải từ -1000000000 đến 1000000000 T", true},
         &TDLFormTSTinhMong::Nz},
        {{"TxtMy", "My", nullptr, -1e9, 1e9, false, "My phải từ -1000000000 đến 1000000000 T.m", true},
         &TDLFormTSTinhMong::My},
        {{"TxtHSVT", "Hệ số vượt tải", nullptr, 0.5, 2, false, "Hệ số vượt tải phải từ 0.5 đến 2", false},
         &TDLFormTSTinhMong::HSVT},
        {{"TxtTLRieng", "Trọng lượng riêng trung bình của móng và đất đắp", nullptr, 0.1, 3, false,
          "Trọng lượng riêng trung bình của móng và đất đắp phải từ 0.1 đến 3 T/m³", false},
         &TDLFormTSTinhMong::TxtTLRieng},
        {{"TxtBeDay", "Bề dầy tính lún của một lớp phân tố", nullptr, 0.01, 10, false,
          "Bề dầy tính lún của một lớp phân tố phải từ 0.01 đến 10 m", false},
         &TDLFormTSTinhMong::TxtBeDay},
        {{"TxtDoLun", "Độ lún cho phép(Cm)", nullptr, 0, 100, true,
          "Độ lún cho phép(Cm) phải lớn hơn 0 và nhỏ hơn hoặc bằng 100 cm", false},
         &TDLFormTSTinhMong::TxtDoLun},
        {{"TxtRtc", "Rtc", nullptr, 0, 10000, false, "Rtc phải từ 0 đến 10000 T/m²", false}, &TDLFormTSTinhMong::Rtc},
        {{"TxtFs", "Hệ số an toàn(Fs)", nullptr, 1, 10, false, "Hệ số an toàn(Fs) phải từ 1 đến 10", false},
         &TDLFormTSTinhMong::Fs},
    };
    for (const Box& x : boxes) {
        for (const char* typed : kHostileValues) {
            SCOPED_TRACE(std::string(x.b.object) + " <- \"" + typed + "\"");
            TDLFormTSTinhMong ts;
            // A copy to compare with after a refusal, since the dialog holds the record and writes
            // to it on OK.
            const TDLFormTSTinhMong before = ts;
            // The radio buttons stay at their defaults, so TxtNz, TxtMy and TxtRtc are disabled
            // here. They are still checked on OK and still written, which is why bad values in
            // them must be refused too.
            TFormTSTinhMong d(ts);
            set(&d, x.b.object, QString::fromUtf8(typed));
            rec.clear();
            click(&d, "Cmddongy");
            double taken = 0;
            if (const auto refusal = expectedRefusal(x.b, typed, taken)) {
                EXPECT_NE(d.result(), QDialog::Accepted);
                EXPECT_TRUE(test::namesRefusal(rec, *refusal, x.b.label));
                EXPECT_EQ(ts.*x.field, before.*x.field);
                continue;
            }
            EXPECT_EQ(d.result(), QDialog::Accepted) << first(rec);
            EXPECT_EQ(ts.*x.field, taken);
        }
    }
    // A bearing capacity typed by the user, when it is the one used, lies above 0.
    TDLFormTSTinhMong ts;
    TFormTSTinhMong d(ts);
    // In the loop above 0 is a valid Rtc, because the value isn't the one in use. Choosing this
    // button puts it to use and shuts out 0, and the message changes with it.
    child<QRadioButton>(&d, "RadChiuTaiNguoiNhap")->click();
    set(&d, "TxtRtc", "0");
    rec.clear();
    click(&d, "Cmddongy");
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(rec.count("Rtc phải lớn hơn 0 và nhỏ hơn hoặc bằng 10000 T/m²"), 1);
    // The forces take the project's units.
    TFormTSTinhMong kn(ts, nullptr, "KN", "cm");
    set(&kn, "TxtMx", "-1e300");
    rec.clear();
    click(&kn, "Cmddongy");
    // Only the start and the unit of the message are checked, which leaves the converted limits
    // themselves untested for kN.cm.
    EXPECT_TRUE(rec.contains("Mx phải từ -")) << first(rec);
    EXPECT_TRUE(rec.contains(" kN.cm")) << first(rec);
}

} // namespace
} // namespace kp::foundation
