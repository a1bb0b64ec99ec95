// The pile type and pile-cap reinforcement type dialogs driven through their controls, and both saved
// through their lists into a working database and read back.

#include "app/foundation/TFormDNDanhSachMong.h"
#include "app/foundation/TFormThemDNCoc.h"
#include "app/foundation/TFormThemDNMongCoc.h"
#include "app/foundation/TFormSuaLuoiCoc.h"
#include "app/foundation/TFormThemKieuThepDaiCoc.h"
#include "app/project/io/ProjectReader.h"

#include "../input/InputTestSupport.h"
#include "HostileValues.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QCheckBox>
#include <QRadioButton>
#include <QTableWidget>

#include <cstdlib>
#include <memory>

namespace kp::foundation {
namespace {

using namespace kp::input::test;

class PileDialogs : public kp::input::test::InputTest {
protected:
    void grab(QWidget* w, const char* name) {
        w->adjustSize();
        const char* out = std::getenv("KP_GRAB_DIR");
        if (out) w->grab().save(QString(out) + "/" + name);
    }
    static QString text(QWidget* d, const char* name) { return child<QLineEdit>(d, name)->text(); }
    static void set(QWidget* d, const char* name, const QString& t) { child<QLineEdit>(d, name)->setText(t); }
    static QComboBox* combo(QWidget* d, const char* name) { return child<QComboBox>(d, name); }
    // A stored pile whose depth differs from its width, with bars of 22 and stirrups of 8.
    static TCoc coc() {
        TCoc c;
        c.Ten = "P1";
        c.TenCu = "P1";
        c.Lcoc = 10;
        c.Bcoc = 0.3;
        c.Hcoc = 0.35;
        c.CDayBV = 0.03;
        c.SoThanhCotDoc = 4;
        c.DKCotDoc = 22;
        c.DKCotDai = 8;
        c.DKMocCau = 16;
        c.DKThepMuiCoc = 25;
        c.DKLuoiThep = 8;
        c.KieuVL = "BTB20";
        c.DoanCoc = {TDoanCoc{1, 5, 0.5, 1, 0, 0.5, 1, 0}, TDoanCoc{2, 5, 0.4, 0.9, 0.1, 0.4, 0.9, 0.1}};
        return c;
    }
    static bool accepted(QDialog& d) {
        d.accept();
        return d.result() == QDialog::Accepted;
    }
};

TEST_F(PileDialogs, PileLengthFollowsTheSegments) {
    TFormThemDNCoc d(std::nullopt, {"COC1"}, false, "MM");
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Thêm định nghĩa cọc"));
    EXPECT_EQ(text(&d, "TxtB"), "300");
    EXPECT_EQ(text(&d, "TxtH"), "300");
    EXPECT_FALSE(child<QLineEdit>(&d, "TxtH")->isEnabled());
    EXPECT_EQ(text(&d, "TxtChieuDaiCoc"), "0");
    EXPECT_EQ(combo(&d, "CbDKCotDoc")->currentText(), "20");
    EXPECT_EQ(combo(&d, "CbSoThanhCotDoc")->currentText(), "4");
    auto* grid = child<QTableWidget>(&d, "GridDC");
    EXPECT_EQ(grid->rowCount(), 0);
    click(&d, "BtnThemDoan");
    click(&d, "BtnThemDoan");
    EXPECT_EQ(text(&d, "TxtChieuDaiCoc"), "10000");
    ASSERT_EQ(grid->rowCount(), 2);
    const QString row[] = {"2", "5000", "500", "1000", "0", "0", "1000", "500"};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(grid->item(1, c)->text(), row[c]) << c;
    grid->selectRow(0);
    click(&d, "BtnXoaDoan");
    EXPECT_EQ(text(&d, "TxtChieuDaiCoc"), "5000");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), "1");
    grid->item(0, 1)->setText("7000"); // the end of an edit of the length column
    EXPECT_EQ(text(&d, "TxtChieuDaiCoc"), "7000");
    set(&d, "TxtB", "350");
    EXPECT_EQ(text(&d, "TxtH"), "350");
    grab(&d, "TFormThemDNCoc.png");
    set(&d, "TxtTenCoc", "coc1");
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Tên cọc đã tồn tại\rVui lòng nhập tên khác"), 1);
    set(&d, "TxtTenCoc", "C35");
    ASSERT_TRUE(accepted(d));
    const TCoc& c = d.banGhi();
    EXPECT_DOUBLE_EQ(c.Lcoc, 7000);
    EXPECT_DOUBLE_EQ(c.Bcoc, 350);
    EXPECT_DOUBLE_EQ(c.Hcoc, 350); // the depth follows the width
    ASSERT_EQ(c.DoanCoc.size(), 1u);
    EXPECT_EQ(c.DoanCoc[0], (TDoanCoc{1, 7000, 500, 1000, 0, 500, 1000, 0}));
}

TEST_F(PileDialogs, PileRefusalsAndAnUnchangedEdit) {
    TFormThemDNCoc d(std::nullopt, {}, true, "M");
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Bạn chưa nhập tên cọc"), 1);
    set(&d, "TxtTenCoc", "C1");
    set(&d, "TxtB", "0");
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Chiều rộng cọc không nhỏ hơn hoặc bằng 0\rXin vui lòng nhập lại"), 1);
    for (const char* big : {"10.001", "1e300"}) { // metres: above the 10,000 mm the pile layout takes
        set(&d, "TxtB", big);
        EXPECT_FALSE(accepted(d));
    }
    EXPECT_EQ(m_rec.count("Chiều rộng cọc không được lớn hơn 10000 mm\rXin vui lòng nhập lại"), 2);
    set(&d, "TxtB", "0.3");
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Bạn chưa nhập số liệu đoạn cọc"), 1);
    EXPECT_TRUE(focused(child<QPushButton>(&d, "BtnThemDoan")));
    EXPECT_EQ(text(&d, "TxtChieuDayBV"), "0.025"); // the cover takes decimals
    set(&d, "TxtChieuDaiThepMuiCoc", "0.75");
    click(&d, "BtnThemDoan");
    ASSERT_TRUE(accepted(d));
    EXPECT_DOUBLE_EQ(d.banGhi().LThepMuiCoc, 0.75);
    EXPECT_DOUBLE_EQ(d.banGhi().CDayBV, 0.025);

    TCoc stored = coc();
    TFormThemDNCoc e(stored, {}, false, "M");
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Sửa định nghĩa cọc"));
    EXPECT_EQ(text(&e, "TxtH"), text(&e, "TxtB")); // not the stored depth
    ASSERT_TRUE(accepted(e));
    TCoc expected = stored;
    expected.Hcoc = stored.Bcoc;
    EXPECT_EQ(e.banGhi(), expected);
}

TEST_F(PileDialogs, ReinforcementTypeSpacingsAndNames) {
    TFormThemKieuThepDaiCoc d(std::nullopt, {"ThepDai1"}, false, "M");
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Thêm định nghĩa kiểu thép đài cọc"));
    EXPECT_EQ(combo(&d, "CbDKXDuoi")->currentText(), "22");
    EXPECT_EQ(combo(&d, "CbDKThepSuon")->currentText(), "14");
    EXPECT_EQ(combo(&d, "CbDKThepChong")->currentText(), "20");
    EXPECT_EQ(combo(&d, "CbKCYTren")->currentText(), "150");
    EXPECT_FALSE(combo(&d, "CbKCXTren")->isEnabled());
    child<QCheckBox>(&d, "ChkThepTren")->click();
    EXPECT_TRUE(combo(&d, "CbKCXTren")->isEnabled());
    child<QCheckBox>(&d, "ChkThepTren")->click();
    // The explanatory picture, boxed beside the entries as the footing dialogs box theirs.
    auto* picture = child<QLabel>(&d, "Image1");
    EXPECT_EQ(picture->property("picture").toString(), "ThepDaiCoc");
    ASSERT_FALSE(picture->pixmap().isNull());
    const QImage drawn = picture->pixmap().toImage();
    int inked = 0;
    for (int y = 0; y < drawn.height(); y += 4)
        for (int x = 0; x < drawn.width(); x += 4) inked += qAlpha(drawn.pixel(x, y)) != 0;
    EXPECT_GT(inked, 200);
    grab(&d, "TFormThemKieuThepDaiCoc.png");
    // A decimal typed in whole millimetres stays as typed, never read as 1125.
    typeInto(combo(&d, "CbKCXDuoi"), "112,5");
    EXPECT_EQ(combo(&d, "CbKCXDuoi")->currentText(), "112.5");
    // Each refusal names its box: the spacing boxes of one row share the row's label. A typed minus goes in
    // and is refused so.
    const QString xDuoi = combo(&d, "CbKCXDuoi")->currentText();
    typeInto(combo(&d, "CbKCXDuoi"), "-150");
    EXPECT_EQ(combo(&d, "CbKCXDuoi")->currentText(), "-150");
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Khoảng cách thép không được nhỏ hơn hoặc bằng 0\rVui lòng nhập lại\r"
                          "Ô nhập: Khoảng cách thép dưới phương X"),
              1);
    combo(&d, "CbKCXDuoi")->setCurrentText(xDuoi);
    // An unticked top group is still checked.
    combo(&d, "CbKCYTren")->setCurrentText("0");
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Khoảng cách thép không được nhỏ hơn hoặc bằng 0\rVui lòng nhập lại\r"
                          "Ô nhập: Khoảng cách thép trên phương Y"),
              1);
    combo(&d, "CbKCYTren")->setCurrentText("150");
    combo(&d, "CbKCThepSuon")->setCurrentText("0");
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Khoảng cách thép sườn không được nhỏ hơn hoặc bằng 0\rVui lòng nhập lại\r"
                          "Ô nhập: Khoảng cách thép gia cường sườn"),
              1);
    combo(&d, "CbKCThepSuon")->setCurrentText("150");
    // An empty name is accepted when no line has it.
    ASSERT_TRUE(accepted(d));
    const TKieuThepDai& k = d.banGhi();
    EXPECT_EQ(k.Ten, "");
    EXPECT_DOUBLE_EQ(k.KCPXDuoi, 0.1125);
    EXPECT_EQ(k.DKPXTren, 0); // top group stored as zeros when unticked
    EXPECT_DOUBLE_EQ(k.KCChong, 0);
    TFormThemKieuThepDaiCoc second(std::nullopt, {"ThepDai1", ""}, false, "M");
    EXPECT_FALSE(accepted(second));
    EXPECT_EQ(m_rec.count("Tên kiểu thép đài đã tồn tại\rVui lòng nhập lại tên khác"), 1);
}

TEST_F(PileDialogs, ReinforcementTypeShownInMillimetresAndKeptByAnUnchangedEdit) {
    struct Case {
        const char* unit;
        double stored;
    };
    for (const Case c : {Case{"M", 0.2}, Case{"CM", 20}}) {
        TKieuThepDai k{"T1", 16, 18, c.stored, c.stored, 0, 0, 0, 0, 0, 0, 0, 0, "T1"};
        TFormThemKieuThepDaiCoc d(k, {}, false, c.unit);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Sửa kiểu thép đài"));
        EXPECT_EQ(combo(&d, "CbKCXDuoi")->currentText(), "200") << c.unit;
        EXPECT_FALSE(child<QCheckBox>(&d, "ChkThepTren")->isChecked());
        ASSERT_TRUE(accepted(d));
        EXPECT_EQ(d.banGhi(), k) << c.unit;
    }
}

TEST_F(PileDialogs, PileAndReinforcementTypesSavedThroughTheirLists) {
    FoundationLists& f = project.foundations;
    {
        DanhSachMong ds(LoaiDanhSach::Coc, CheDoDanhSach::DinhNghia, f, project.model, nho.DLFormDNMongDon);
        TFormDNDanhSachMong w(ds, hopThoaiMuc(LoaiDanhSach::Coc, "M", nho));
        onModal("TFormThemDNCoc", [](QDialog* d) {
            set(d, "TxtTenCoc", "C40");
            set(d, "TxtB", "0.4");
            click(d, "BtnThemDoan");
            click(d, "Bt_DongY");
        });
        w.CmdThemClick();
        EXPECT_EQ(child<QListWidget>(&w, "LstCoc")->currentRow(), 1); // the new last line
        click(&w, "Bt_DongY");
    }
    {
        DanhSachMong ds(LoaiDanhSach::KieuThepDai, CheDoDanhSach::DinhNghia, f, project.model, nho.DLFormDNMongDon);
        TFormDNDanhSachMong w(ds, hopThoaiMuc(LoaiDanhSach::KieuThepDai, "M", nho));
        onModal("TFormThemKieuThepDaiCoc", [](QDialog* d) {
            set(d, "TxtTenKieuThep", "TD2");
            child<QCheckBox>(d, "ChkThepTren")->click();
            click(d, "Bt_DongY");
        });
        w.CmdThemClick();
        click(&w, "Bt_DongY");
    }
    ASSERT_TRUE(save());
    EXPECT_EQ(work("SELECT Ten, Lcoc, Bcoc, Hcoc FROM BangCoc WHERE Ten = 'C40'"), "C40|5.0|0.4|0.4\n");
    EXPECT_EQ(work("SELECT COUNT(*) FROM BangDoanCoc WHERE TenCoc = 'C40'"), "1\n");
    ReaderSettings s;
    s.TepHeThong = heThong;
    ProjectTables back;
    ASSERT_TRUE(DocCongTrinh(back, workDb, false, s));
    ASSERT_EQ(back.foundations.DsCoc.size(), 2u);
    EXPECT_DOUBLE_EQ(back.foundations.DsCoc[1].Hcoc, 0.4);
    ASSERT_EQ(back.foundations.DsKieuThepDai.size(), 2u);
    const TKieuThepDai& k = back.foundations.DsKieuThepDai[1];
    EXPECT_EQ(k.Ten, "TD2");
    EXPECT_EQ(k.DKPXTren, 22);
    EXPECT_DOUBLE_EQ(k.KCChong, 0.15);
}

TEST_F(PileDialogs, PileGridEditor) {
    TFormSuaLuoiCoc d({640, -640, 0}, {0}, nullptr);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Sửa lưới cọc"));
    auto* gx = child<QTableWidget>(&d, "GridX");
    auto* gy = child<QTableWidget>(&d, "GridY");
    ASSERT_EQ(gx->rowCount(), 3);
    EXPECT_EQ(gx->item(1, 0)->text(), "2");
    // Shown with two decimals.
    auto* shown = qobject_cast<QStyledItemDelegate*>(gx->itemDelegateForColumn(1));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->displayText(gx->item(0, 1)->text(), QLocale()), "640.00");
    grab(&d, "TFormSuaLuoiCoc.png");
    gx->setCurrentCell(0, 1);
    TFormSuaLuoiCoc::themHangTren(gx);
    ASSERT_EQ(gx->rowCount(), 4);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(gx->item(r, 0)->text(), QString::number(r + 1));
    EXPECT_EQ(gx->item(0, 1), nullptr); // the new row is empty
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Giá trị nhập có lỗi\rVui lòng nhập lại"), 1);
    EXPECT_EQ(gx->currentRow(), 0);
    gx->setItem(0, 1, new QTableWidgetItem("-1200"));
    // Deleting the only y row leaves one empty row, which OK refuses.
    gy->setCurrentCell(0, 1);
    TFormSuaLuoiCoc::xoaHang(gy);
    EXPECT_EQ(gy->rowCount(), 1);
    EXPECT_FALSE(accepted(d));
    EXPECT_EQ(m_rec.count("Giá trị nhập có lỗi\rVui lòng nhập lại"), 2);
    gy->setItem(0, 1, new QTableWidgetItem("450"));
    gy->setCurrentCell(0, 1);
    TFormSuaLuoiCoc::themHangDuoi(gy);
    gy->setItem(1, 1, new QTableWidgetItem("-450"));
    ASSERT_TRUE(accepted(d));
    EXPECT_EQ(d.LuoiCocX(), (std::vector<double>{-1200, 640, -640, 0})); // unsorted
    EXPECT_EQ(d.LuoiCocY(), (std::vector<double>{450, -450}));
    // A coordinate within half the largest cap of its centre; "1,5" is 1.5.
    for (const auto& [typed, refusal] : {std::pair{"1e300", "Tọa độ Y ở hàng 2 phải từ -50000 đến 50000 mm"},
                                         std::pair{"-50001", "Tọa độ Y ở hàng 2 phải từ -50000 đến 50000 mm"},
                                         std::pair{"1e-30", ""}, std::pair{"1,5", ""}}) {
        SCOPED_TRACE(typed);
        gy->item(1, 1)->setText(typed);
        d.setResult(QDialog::Rejected); // the dialog was accepted above
        m_rec.clear();
        const bool ok = accepted(d);
        EXPECT_EQ(ok, !*refusal);
        if (*refusal) {
            EXPECT_EQ(m_rec.count(refusal), 1);
            EXPECT_EQ(gy->currentRow(), 1);
        } else {
            EXPECT_EQ(d.LuoiCocY()[1], QString(typed).replace(',', '.').toDouble());
        }
    }
    // The menus carry the operations under their names.
    EXPECT_NE(gx->findChild<QAction*>("nThemHangDuoiX"), nullptr);
    EXPECT_EQ(gy->findChild<QAction*>("MenuItem2")->text(), QStringLiteral("Xóa hàng "));
}

TEST_F(PileDialogs, PileCapDialogNeedsALayoutAndRemembersItsAdd) {
    botricoc::TBoTriCoc layout;
    layout.LoaiCoc = "COC1";
    layout.LuoiCoc = {{0, 0}, {-450, 450}, {450, 450}, {-450, -450}, {450, -450}};
    layout.DaiX = layout.DaiY = 1500;
    bool accept = true;
    LuaChonBoTriCoc seen;
    const MoBoTriCoc opener = [&](QWidget*, const LuaChonBoTriCoc& c) -> std::optional<botricoc::TBoTriCoc> {
        seen = c;
        if (!accept) return std::nullopt;
        return layout;
    };
    {
        TFormThemDNMongCoc d(std::nullopt, {"MC1"}, {"TD1", "TD2"}, "MM", nho.DLFormThemDNMongCoc, opener);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Thêm định nghĩa móng cọc"));
        const char* names[] = {"TxtCotDM", "TxtCotSN", "TxtCaoDai", "TxtHChonCoc", "TxtXDai", "TxtYDai", "TxtDLot"};
        const QString shown[] = {"-2450", "-450", "800", "150", "1800", "1800", "100"};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(text(&d, names[i]), shown[i]) << names[i];
        EXPECT_EQ(combo(&d, "CbPhuongBoTriCoc")->currentText(), "X");
        EXPECT_TRUE(child<QCheckBox>(&d, "ChkTuDongTinhKTDai")->isChecked());
        EXPECT_EQ(combo(&d, "CbKieuThepDai")->currentText(), "TD1");
        grab(&d, "TFormThemDNMongCoc.png");
        set(&d, "TxtTenMong", "MC2");
        EXPECT_FALSE(accepted(d));
        EXPECT_EQ(m_rec.count("Bạn chưa bố trí cọc cho đài"), 1);
        click(&d, "BtnBoTriCoc");
        EXPECT_TRUE(seen.them);
        EXPECT_DOUBLE_EQ(seen.daiX, 1800);
        EXPECT_TRUE(d.DaBoTriCoc());
        EXPECT_EQ(text(&d, "TxtXDai"), "1500"); // the automatic size taken from the layout
        // A cancelled layout window afterwards clears the flag again.
        accept = false;
        click(&d, "BtnBoTriCoc");
        EXPECT_FALSE(d.DaBoTriCoc());
        EXPECT_FALSE(accepted(d));
        EXPECT_EQ(m_rec.count("Bạn chưa bố trí cọc cho đài"), 2);
        accept = true;
        click(&d, "BtnBoTriCoc");
        child<QRadioButton>(&d, "RadCanMepPhai")->click();
        combo(&d, "CbKieuThepDai")->setCurrentIndex(1);
        set(&d, "TxtTenMong", "mc1");
        EXPECT_FALSE(accepted(d));
        EXPECT_EQ(m_rec.count("Tên móng này đã tồn tại\rVui lòng nhập tên khác"), 1);
        set(&d, "TxtTenMong", "MC2");
        ASSERT_TRUE(accepted(d));
        const TMongDon_Coc& m = d.banGhi();
        EXPECT_FALSE(m.KieuMongDon);
        EXPECT_EQ(m.LoaiCoc, "COC1");
        EXPECT_EQ(m.KieuThepDai, "TD2");
        ASSERT_EQ(m.BoTriCoc.size(), 4u);
        EXPECT_DOUBLE_EQ(m.XMong, 1500);
        EXPECT_EQ(m.LechTrucX, 2);
        EXPECT_DOUBLE_EQ(m.DolechX, 750);
    }
    // The next add shows the last accepted values, the eccentricity kind included.
    TFormThemDNMongCoc next(std::nullopt, {"MC1", "MC2"}, {"TD1", "TD2"}, "MM", nho.DLFormThemDNMongCoc, opener);
    EXPECT_EQ(text(&next, "TxtXDai"), "1500");
    EXPECT_TRUE(child<QRadioButton>(&next, "RadCanMepPhai")->isChecked());
    EXPECT_EQ(combo(&next, "CbKieuThepDai")->currentText(), "TD2");
}

// A cap size typed too small for its piles is said pile by pile on OK; "Không" keeps the dialog open for
// another size, "Có" keeps the size.
TEST_F(PileDialogs, PileCapDialogSaysWhichPilesItsTypedSizeLeavesOut) {
    botricoc::TBoTriCoc layout;
    layout.LoaiCoc = "COC1";
    layout.bc = layout.hc = 300;
    layout.KCMep = 1;
    layout.LuoiCoc = {{0, 0}, {-640, 640}, {640, 640}, {0, 0}, {-640, -640}, {640, -640}};
    layout.DaiX = layout.DaiY = 1880;
    const MoBoTriCoc opener = [&](QWidget*, const LuaChonBoTriCoc&) -> std::optional<botricoc::TBoTriCoc> {
        return layout;
    };
    TFormThemDNMongCoc d(std::nullopt, {}, {"TD1"}, "MM", nho.DLFormThemDNMongCoc, opener);
    set(&d, "TxtTenMong", "MC5");
    click(&d, "BtnBoTriCoc");
    child<QCheckBox>(&d, "ChkTuDongTinhKTDai")->setChecked(false);
    ASSERT_EQ(text(&d, "TxtXDai"), "1880");
    m_rec.clear();
    ASSERT_TRUE(accepted(d)); // the layout's own cap asks nothing
    EXPECT_TRUE(m_rec.messages().empty());

    TFormThemDNMongCoc typed(std::nullopt, {}, {"TD1"}, "MM", nho.DLFormThemDNMongCoc, opener);
    set(&typed, "TxtTenMong", "MC5");
    click(&typed, "BtnBoTriCoc");
    child<QCheckBox>(&typed, "ChkTuDongTinhKTDai")->setChecked(false);
    set(&typed, "TxtXDai", "1500");
    set(&typed, "TxtYDai", "1500");
    m_rec.clear();
    m_rec.scriptAnswer(::ui::Answer::No);
    EXPECT_FALSE(accepted(typed));
    ASSERT_EQ(m_rec.messages().size(), 1u);
    EXPECT_TRUE(m_rec.messages()[0].question);
    EXPECT_NE(m_rec.messages()[0].text.find("Cọc 1 nằm ngoài đài 40 mm theo phương X"), std::string::npos);
    EXPECT_NE(m_rec.messages()[0].text.find("Cọc 5 nằm ngoài đài 40 mm theo phương Y"), std::string::npos);
    EXPECT_EQ(m_rec.messages()[0].text.find("Cọc 3 "), std::string::npos);
    m_rec.scriptAnswer(::ui::Answer::Yes);
    ASSERT_TRUE(accepted(typed));
    EXPECT_DOUBLE_EQ(typed.banGhi().XMong, 1500);
}

TEST_F(PileDialogs, PileCapEditOpensOnTheLongerSide) {
    TMongDon_Coc m;
    m.Ten = "MC1";
    m.XMong = 2.0;
    m.YMong = 1.5;
    m.CaoMong = 0.8; // a cap has a height: OK refuses one of 0
    m.KieuThepDai = "TD1";
    m.LechTrucX = 2;
    m.DolechX = 1.0;
    m.LoaiCoc = "COC1";
    m.BoTriCoc = {{-0.5, 0}, {0.5, 0}};
    TCoc c;
    c.Ten = "COC1";
    c.Bcoc = c.Hcoc = 0.3;
    const botricoc::TBoTriCoc loaded = boTriCuaMong(m, {c}, {});
    TFormThemDNMongCoc d(m, {"MC2"}, {"TD1"}, "M", nho.DLFormThemDNMongCoc, {}, loaded);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Sửa định nghĩa móng cọc"));
    EXPECT_EQ(combo(&d, "CbPhuongBoTriCoc")->currentText(), "X");
    EXPECT_FALSE(child<QCheckBox>(&d, "ChkTuDongTinhKTDai")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(&d, "RadCanMepPhai")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(&d, "TxtNguoiDungX")->isEnabled());
    ASSERT_TRUE(accepted(d)); // an unchanged edit needs no new layout
    EXPECT_EQ(d.banGhi(), m);
    m.XMong = 1.5;
    m.YMong = 2.0;
    m.DolechX = 0.75;
    TFormThemDNMongCoc y(m, {}, {"TD1"}, "M", nho.DLFormThemDNMongCoc, {}, loaded);
    EXPECT_EQ(combo(&y, "CbPhuongBoTriCoc")->currentText(), "Y");
}

// ---- hostile values -----------------------------------------------------------------------------------

// Every kind of number box of the pile type with every hostile value: refused naming the box or cell (and the
// range), or kept within it. The pile is 0.3 m wide with one segment of 5 m.
TEST_F(PileDialogs, PileTypeRefusesWhatNoPileHas) {
    using test::BoundedBox;
    struct Box {
        BoundedBox b;
        double TCoc::*field;
    };
    const Box boxes[] = {
        {{"TxtChieudainoicoc", "Chiều dài nối cọc", nullptr, 0, 10, false, "Chiều dài nối cọc phải từ 0 đến 10 m", false},
         &TCoc::LNoiCoc},
        {{"TxtChieuDayBanThepNoiCoc", "Chiều dày", nullptr, 0, 10, false, "Chiều dày phải từ 0 đến 10 m", false},
         &TCoc::CDayBanThepNoi},
        {{"TxtChieuDaiCoc", "Chiều dài cọc", nullptr, 0, 200, true,
          "Chiều dài cọc phải lớn hơn 0 và nhỏ hơn hoặc bằng 200 m", false},
         &TCoc::Lcoc},
    };
    const auto dialog = [] {
        auto d = std::make_unique<TFormThemDNCoc>(std::nullopt, std::vector<std::string>{}, false, "M");
        set(d.get(), "TxtTenCoc", "P9");
        click(d.get(), "BtnThemDoan");
        return d;
    };
    for (const Box& x : boxes) {
        for (const char* typed : test::kHostileValues) {
            SCOPED_TRACE(std::string(x.b.object) + " <- \"" + typed + "\"");
            const auto d = dialog();
            set(d.get(), x.b.object, QString::fromUtf8(typed));
            m_rec.clear();
            const bool ok = accepted(*d);
            double taken = 0;
            if (const auto refusal = test::expectedRefusal(x.b, typed, taken)) {
                EXPECT_FALSE(ok);
                EXPECT_TRUE(test::namesRefusal(m_rec, *refusal, x.b.label));
                continue;
            }
            ASSERT_TRUE(ok) << (m_rec.messages().empty() ? "" : m_rec.messages()[0].text);
            EXPECT_EQ(d->banGhi().*x.field, taken);
        }
    }
    // The cover, below half the pile's width; the segment's length from a millimetre within the pile's depth,
    // its stirrup zones within the segment.
    constexpr const char* loi = input::GiaTriNhapLoi;
    struct Case {
        const char* box; // nullptr: the cell (row 1, column `column`)
        int column;
        const char* typed;
        const char* refusal; // nullptr: taken
    };
    const Case cases[] = {
        {"TxtChieuDayBV", 0, "0", nullptr},
        {"TxtChieuDayBV", 0, "-1", "Chiều dày bảo vệ không được âm"},
        {"TxtChieuDayBV", 0, "1e300", "Chiều dày bảo vệ phải từ 0 đến 10 m"},
        {"TxtChieuDayBV", 0, "1e-30", nullptr},
        {"TxtChieuDayBV", 0, "1,5", "Chiều dày bảo vệ phải nhỏ hơn 0.15 m, một nửa Theo phương X (B) (0.3 m)"},
        {"TxtChieuDayBV", 0, "0.15", "Chiều dày bảo vệ phải nhỏ hơn 0.15 m"},
        {"TxtChieuDayBV", 0, "1.5.5", loi},
        {"TxtChieuDayBV", 0, "", loi},
        {nullptr, 1, "0", "Chiều dài ở hàng 1 phải từ 0.001 đến 200 m"},
        {nullptr, 1, "-1", "Chiều dài ở hàng 1 không được âm"},
        {nullptr, 1, "1e300", "Chiều dài ở hàng 1 phải từ 0.001 đến 200 m"},
        {nullptr, 1, "1e-30", "Chiều dài ở hàng 1 phải từ 0.001 đến 200 m"},
        {nullptr, 1, "1,5", nullptr},
        {nullptr, 1, "NaN", loi},
        {nullptr, 1, "abc", loi},
        {nullptr, 1, "", loi},
        {nullptr, 2, "6", "a50 mũi ở hàng 1 phải nhỏ hơn hoặc bằng 5 m"},
        {nullptr, 2, "5", nullptr},
        {nullptr, 2, "inf", loi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box ? c.box : "cell") + " " + std::to_string(c.column) + " <- \"" + c.typed + "\"");
        const auto d = dialog();
        if (c.box)
            set(d.get(), c.box, QString::fromUtf8(c.typed));
        else
            child<QTableWidget>(d.get(), "GridDC")->item(0, c.column)->setText(QString::fromUtf8(c.typed));
        m_rec.clear();
        const bool ok = accepted(*d);
        if (!c.refusal) {
            ASSERT_TRUE(ok) << (m_rec.messages().empty() ? "" : m_rec.messages()[0].text);
            continue;
        }
        EXPECT_FALSE(ok);
        ASSERT_TRUE(test::namesRefusal(m_rec, c.refusal));
        if (!c.box) {
            EXPECT_NE(m_rec.messages()[0].text.find("ở hàng 1"), std::string::npos) << m_rec.messages()[0].text;
        }
    }
}

// The pile cap's sizes and the reinforcement type's spacings with hostile values.
TEST_F(PileDialogs, PileCapAndItsReinforcementRefuseWhatNoCapHas) {
    TMongDon_Coc m;
    m.Ten = "MC1";
    m.XMong = 2.0;
    m.YMong = 1.5;
    m.CaoMong = 0.8;
    m.HChonCoc = 0.15;
    m.DLot = 0.1;
    m.KieuThepDai = "TD1";
    m.LoaiCoc = "COC1";
    m.BoTriCoc = {{-0.5, 0}, {0.5, 0}};
    TCoc c;
    c.Ten = "COC1";
    c.Bcoc = c.Hcoc = 0.3;
    const botricoc::TBoTriCoc loaded = boTriCuaMong(m, {c}, {});
    const test::BoundedBox lot{"TxtDLot", "D Lớp lót", nullptr, 0, 10, false, "D Lớp lót phải từ 0 đến 10 m", false};
    for (const char* typed : test::kHostileValues) {
        SCOPED_TRACE(std::string("TxtDLot <- \"") + typed + "\"");
        TFormThemDNMongCoc d(m, {}, {"TD1"}, "M", nho.DLFormThemDNMongCoc, {}, loaded);
        set(&d, "TxtDLot", QString::fromUtf8(typed));
        m_rec.clear();
        const bool ok = accepted(d);
        double taken = 0;
        if (const auto refusal = test::expectedRefusal(lot, typed, taken)) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(test::namesRefusal(m_rec, *refusal));
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_EQ(d.banGhi().DLot, taken);
    }
    struct Case {
        const char* box;
        const char* typed;
        const char* refusal; // nullptr: taken
    };
    const Case cap[] = {
        {"TxtCaoDai", "0", "Chiều cao đài phải từ 0.001 đến 10 m"},
        {"TxtCaoDai", "1e300", "Chiều cao đài phải từ 0.001 đến 10 m"},
        {"TxtCaoDai", "-1", "Chiều cao đài không được âm"},
        {"TxtCaoDai", "1,5", nullptr},
        {"TxtCaoDai", "abc", input::GiaTriNhapLoi},
        {"TxtHChonCoc", "1,5", "Đ.Cọc trong đài (1.5 m) phải nhỏ hơn hoặc bằng Chiều cao đài (0.8 m)"},
        {"TxtHChonCoc", "1e300", "Đ.Cọc trong đài phải từ 0 đến 10 m"},
        {"TxtHChonCoc", "0", nullptr},
        {"TxtXDai", "0", "X đài phải từ 0.001 đến 100 m"},
        {"TxtYDai", "1e300", "Y đài phải từ 0.001 đến 100 m"},
        {"TxtYDai", "1e-30", "Y đài phải từ 0.001 đến 100 m"},
        {"TxtNguoiDungX", "-1e300", "Độ lệch tâm theo phương X (Ex) phải từ -100 đến 100 m"},
        {"TxtNguoiDungY", "NaN", input::GiaTriNhapLoi},
    };
    for (const Case& k : cap) {
        SCOPED_TRACE(std::string(k.box) + " <- \"" + k.typed + "\"");
        TFormThemDNMongCoc d(m, {}, {"TD1"}, "M", nho.DLFormThemDNMongCoc, {}, loaded);
        set(&d, k.box, QString::fromUtf8(k.typed));
        m_rec.clear();
        const bool ok = accepted(d);
        if (!k.refusal) {
            EXPECT_TRUE(ok) << (m_rec.messages().empty() ? "" : m_rec.messages()[0].text);
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(test::namesRefusal(m_rec, k.refusal));
    }
    // A spacing of the cap's bars from 10 mm to 10 m; a blank one is no spacing.
    const std::pair<const char*, const char*> spacings[] = {
        {"0", "Khoảng cách thép không được nhỏ hơn hoặc bằng 0"},
        {"-1", "Khoảng cách thép không được nhỏ hơn hoặc bằng 0"},
        {"", "Khoảng cách thép không được nhỏ hơn hoặc bằng 0"},
        {"1e300", "Khoảng cách thép dưới phương Y phải từ 10 đến 10000 mm"},
        {"1e-30", "Khoảng cách thép dưới phương Y phải từ 10 đến 10000 mm"},
        {"1,5", "Khoảng cách thép dưới phương Y phải từ 10 đến 10000 mm"},
        {"1.5.5", input::GiaTriNhapLoi},
        {"NaN", input::GiaTriNhapLoi},
        {"inf", input::GiaTriNhapLoi},
        {"abc", input::GiaTriNhapLoi},
        {"150,5", nullptr},
    };
    for (const auto& [typed, refusal] : spacings) {
        SCOPED_TRACE(std::string("CbKCYDuoi <- \"") + typed + "\"");
        TFormThemKieuThepDaiCoc d(std::nullopt, {}, false, "M");
        combo(&d, "CbKCYDuoi")->setCurrentText(QString::fromUtf8(typed));
        m_rec.clear();
        const bool ok = accepted(d);
        if (!refusal) {
            ASSERT_TRUE(ok) << (m_rec.messages().empty() ? "" : m_rec.messages()[0].text);
            EXPECT_DOUBLE_EQ(d.banGhi().KCPYDuoi, 0.1505);
            continue;
        }
        EXPECT_FALSE(ok);
        ASSERT_TRUE(test::namesRefusal(m_rec, refusal));
        EXPECT_NE(m_rec.messages()[0].text.find("Khoảng cách thép dưới phương Y"), std::string::npos)
            << m_rec.messages()[0].text;
    }
}

} // namespace
} // namespace kp::foundation
