// The beam editor window with its editing commands installed: clicks on the elevation pick bars, the delete
// button removes the picked bar, a new bar is entered with two clicks on the grid, and the automatic set-up
// runs from its dialog; all on the working copy only.

#include "app/reinforcement/ui/LenhSuaThepDam.h"

#include "BeamEditorTestSupport.h"
#include "app/reinforcement/ui/TFormNhapThepDam.h"
#include "platform/cad/render/Viewport.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/app/input/DialogTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <cstdlib>

namespace kp::reinforcement {
namespace {

using input::test::child;

KThepDC bar(int lop, int sh, int dk, int s0, double d0, int s1, double d1) {
    KThepDC b = test::thanhThep(lop, dk, s0, d0, s1, d1);
    b.SH = sh;
    b.LoaiThep = "G";
    return b;
}

// One beam of three spans with columns, a secondary beam and bars of every family.
Kdamlt record() {
    Kdamlt d;
    d.Ten = "D1";
    d.TenDam_Don = "B1";
    d.SttDam = 1;
    d.CaoDoDam = "3.6";
    d.LopBVDam = 25;
    for (double l : {6000.0, 4000.0, 6000.0}) {
        KNhip n;
        n.ChieuDaiNhip = l;
        n.LoaiTietDien.Cao = 500;
        n.LoaiTietDien.Rong = 220;
        d.Nhip.push_back(n);
    }
    KDamPhu dp;
    dp.dx = 2000;
    dp.bdp = 220;
    d.Nhip[1].damphu = {dp};
    Kgoi g;
    g.bgt = g.bgd = 400;
    g.dxgt = g.dxgd = 200;
    d.Goi.assign(4, g);
    d.ThepDuoi = {bar(1, 7, 20, 1, 500, 1, 5500), bar(1, 8, 18, 2, 500, 2, 3500), bar(1, 9, 20, 3, 500, 3, 5500)};
    d.ThepTren = {bar(1, 4, 18, 1, 1000, 1, 2000)};
    d.ThepCT = {bar(0, 5, 12, 1, 3000, 1, 4000)};
    d.sthepDuoi = 3;
    d.sthepTren = 1;
    d.sothepCT = 1;
    for (KNhip& n : d.Nhip) {
        n.DTThepMCTren = {900, 300, 900};
        n.DTThepMCDuoi = {300, 800, 300};
    }
    d.ThDai = ThepDaiTuDong(d, {});
    d.sthepdai = static_cast<int>(d.ThDai.size());
    return d;
}

class LenhSuaThepDamTest : public test::BeamEditorTest {
protected:
    void SetUp() override {
        BeamEditorTest::SetUp();
        members = {test::thanhDam("D1")};
        TNhomDam g;
        g.Ten = "D1";
        g.DaiDien = "B1";
        groups = {g};
        storey = {record()};
        f = moVoiLenh(state, dl);
    }
    void TearDown() override {
        f.reset();
        BeamEditorTest::TearDown();
    }

    // A left click on the elevation at a model point.
    void click(double x, double y) { test::clickAt(f->VDVe(), x, y); }
    void clickBar(const std::string& label) {
        const cad::LineData* l = test::mainLine(f->VDVe()->document(), label);
        ASSERT_NE(l, nullptr) << label;
        click((l->start.x + l->end.x) / 2, l->start.y);
    }
    double row(int r) { return f->trangThai().CaoDoHopLy.Y.at(static_cast<size_t>(r)); }

    kp::drawing::LibraryState state;
    TDLfrmSHT dl;
    std::unique_ptr<TFormNhapThepDam> f;
};

TEST_F(LenhSuaThepDamTest, PickDeleteAndEnterBarsOnTheWorkingCopyOnly) {
    ASSERT_EQ(f->IDDamVe(), 0);
    auto* update = child<QPushButton>(f.get(), "BtnUpdate");
    auto* xoa = child<QPushButton>(f.get(), "BtnXoa");

    // A click on the middle bottom bar picks it: its mark in the controls, update and delete on.
    clickBar("0-THEPDUOI-1-1");
    ASSERT_NE(f->ThepDangChon(), cad::kNoHandle);
    EXPECT_EQ(child<QSpinBox>(f.get(), "spnSHT")->value(), 8);
    EXPECT_TRUE(update->isEnabled());
    EXPECT_TRUE(xoa->isEnabled());
    EXPECT_TRUE(child<QWidget>(f.get(), "btnVB")->isEnabled());
    if (const char* dir = std::getenv("KP_GRAB_DIR"))
        f->grab().save(QString::fromUtf8(dir) + "/TFormNhapThepDam-chon.png");

    // "Xóa": the bar leaves the working copy, the others keep their order; the storey is untouched.
    xoa->click();
    ASSERT_EQ(f->Damlt()[0].ThepDuoi.size(), 2u);
    EXPECT_EQ(f->Damlt()[0].ThepDuoi[0].SH, 7);
    EXPECT_EQ(f->Damlt()[0].ThepDuoi[1].SH, 9);
    EXPECT_EQ(f->ThepDangChon(), cad::kNoHandle);
    EXPECT_FALSE(update->isEnabled());
    EXPECT_EQ(storey[0].ThepDuoi.size(), 3u);

    // Empty space: nothing picked.
    click(3000, row(3) + 100);
    EXPECT_EQ(f->ThepDangChon(), cad::kNoHandle);

    // "Nhập mới": two clicks on the grid points of row 0 at 2000 and 4000 (the 1/3 lines of span 1), each
    // posted while its request waits.
    const double y = row(0);
    QTimer::singleShot(100, [&] { click(2000, y + 20); });
    QTimer::singleShot(300, [&] { click(4000, y + 20); });
    child<QPushButton>(f.get(), "BtnNhapMoi")->click();
    ASSERT_EQ(f->Damlt()[0].ThepTren.size(), 2u);
    const KThepDC& b = f->Damlt()[0].ThepTren[1];
    EXPECT_EQ(b.TDThep[0].TTNhip, 1);
    EXPECT_DOUBLE_EQ(b.TDThep[0].TD, 2000);
    EXPECT_DOUBLE_EQ(b.TDThep[1].TD, 4000);
    EXPECT_EQ(b.Lop, 1);
    EXPECT_NE(f->ThepDangChon(), cad::kNoHandle);
    EXPECT_TRUE(update->isEnabled());
    EXPECT_FALSE(child<QWidget>(f.get(), "btnVB")->isEnabled());
    EXPECT_FALSE(f->chon().DangChayLenh);
    EXPECT_EQ(storey[0].ThepTren.size(), 1u);
    if (const char* dir = std::getenv("KP_GRAB_DIR"))
        f->grab().save(QString::fromUtf8(dir) + "/TFormNhapThepDam-moi.png");
}

TEST_F(LenhSuaThepDamTest, AutomaticSetUpFromItsDialog) {
    input::test::onModal("TfrmSHT", [](QDialog* d) {
        child<QLineEdit>(d, "ed_udai1")->setText("120");
        input::test::click(d, "btnDongY");
    });
    child<QPushButton>(f.get(), "BtnThietLap")->click();
    const Kdamlt& d = f->Damlt()[0];
    ASSERT_EQ(d.ThDai.size(), 9u); // three spans longer than 2500, three zones each
    EXPECT_DOUBLE_EQ(d.ThDai[0].UD, 120);
    EXPECT_EQ(f->trangThai().UDai1, 120);
    EXPECT_DOUBLE_EQ(dl.ed_udai1, 120);
    EXPECT_EQ(storey[0], record());
}

TEST_F(LenhSuaThepDamTest, ZoneAndAreaClicksOpenTheirDialogs) {
    cad::Document& doc = f->VDVe()->document();
    auto centre = [&](const cad::Entity& e) {
        const cad::Extents b = doc.extentsOf(e);
        return cad::Point3{(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, 0};
    };
    const cad::Entity* zone = nullptr;
    const cad::Entity* area = nullptr;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.label == "THEPDAI-1")
            zone = &e;
        const cad::XDataItem* x = e.xdata.find("DT thep duoi 2");
        if (x != nullptr && x->asInt() == 1)
            area = &e;
    }
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(area, nullptr);

    // The middle zone of span 1: mark, diameter and spacing written, the dimension's text following.
    input::test::onModal("TfrmThepDai", [](QDialog* d) {
        child<QComboBox>(d, "cmbDuongKinh")->setCurrentText("10");
        child<QLineEdit>(d, "txtkc")->setText("250");
        input::test::click(d, "btnDongY");
    });
    const cad::DimensionData* dd = zone->as<cad::DimensionData>();
    click((dd->p1.x + dd->p2.x) / 2, dd->location.y);
    EXPECT_EQ(f->Damlt()[0].ThDai[1].DK, 10);
    EXPECT_DOUBLE_EQ(f->Damlt()[0].ThDai[1].UD, 250);
    EXPECT_EQ(dd->textOverride.substr(dd->textOverride.find(' ')), " (11%%C10a250)");

    // The required area of span 2, bottom section 2: set to 20 cm2, the beam arranged and drawn again.
    const Kdamlt before = f->Damlt()[0];
    QString title;
    input::test::onModal("TfrmDTThepdam", [&title](QDialog* d) {
        title = d->windowTitle();
        child<QLineEdit>(d, "txtDienTich")->setText("20");
        input::test::click(d, "btnDongY");
    });
    const cad::Point3 p = centre(*area);
    click(p.x, p.y);
    EXPECT_EQ(title, QStringLiteral("Diện tích thép dưới mặt cắt thứ hai, nhịp thứ 2"));
    const Kdamlt& d = f->Damlt()[0];
    EXPECT_EQ(d.Nhip[1].DTThepMCDuoi, (std::vector<double>{300, 2000, 300}));
    EXPECT_EQ(d.Nhip[0].DTThepMCDuoi, before.Nhip[0].DTThepMCDuoi);
    EXPECT_NE(d.ThepDuoi, before.ThepDuoi);
    EXPECT_EQ(f->ThepDangChon(), cad::kNoHandle);
    EXPECT_EQ(doc.find(f->trangThai().TextYeuCau.Duoi2.at(1))->as<cad::TextData>()->text, "20");
    EXPECT_EQ(storey[0].Nhip[1].DTThepMCDuoi, before.Nhip[1].DTThepMCDuoi);
}

// A picked bar shows its diameter whether or not the list has it, and "Cập nhật" keeps it while another value
// changes; the list itself stays as it was.
TEST_F(LenhSuaThepDamTest, APickedBarsDiameterShowsAndIsKeptOnUpdate) {
    auto* dk = child<QComboBox>(f.get(), "cmbDuongKinh");
    const std::pair<int, double> cases[] = {{19, 3400}, {25, 3300}, {20, 3200}}; // diameter, new end distance
    for (const auto& [d, kcc] : cases) {
        SCOPED_TRACE(d);
        f->Damlt()[0].ThepDuoi[1].DK = d;
        clickBar("0-THEPDUOI-1-1");
        ASSERT_NE(f->ThepDangChon(), cad::kNoHandle);
        EXPECT_EQ(dk->currentText(), QString::number(d));
        EXPECT_EQ(f->DocDieuKhien().cmbDuongKinh, std::to_string(d));
        child<QLineEdit>(f.get(), "txtKCC")->setText(QString::number(kcc));
        child<QPushButton>(f.get(), "BtnUpdate")->click();
        const KThepDC& b = f->Damlt()[0].ThepDuoi[1];
        EXPECT_EQ(b.DK, d);
        EXPECT_DOUBLE_EQ(b.TDThep[1].TD, kcc);
        EXPECT_EQ(dk->count(), 15);
        EXPECT_TRUE(rec.messages().empty());
    }
}

} // namespace
} // namespace kp::reinforcement
