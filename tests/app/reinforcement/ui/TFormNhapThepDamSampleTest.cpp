// The beam reinforcement editor on the designed sample building: the beams of the storey at 3.9 m as the plan
// export's beam mode recognises them, arranged and numbered by the storey's beam detail drawing, opened on one
// selected beam. Every arranged bar is drawn, the required areas are those of the record, and neither OK
// without edits nor cancel changes the bars and stirrup zones. With the editing commands installed, bars are
// picked, updated, moved, deleted and entered by clicks, the stirrups set up and a required area changed; the
// provided areas follow every change, the storey's records only change on OK.

#include "../../../drawing/DesignedSample.h"
#include "../../../drawing/SampleBuilding.h"

#include "BeamEditorTestSupport.h"
#include "app/reinforcement/ui/LenhSuaThepDam.h"
#include "app/reinforcement/ui/TFormNhapThepDam.h"
#include "drawing/Norvikcad.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/app/input/DialogTestSupport.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <numbers>

namespace kp::reinforcement {
namespace {

struct SampleStorey {
    KArrDamLT Dam;
    bool ok = false;
};

// The storey's beams, arranged and numbered as the beam detail drawing leaves them.
const SampleStorey& sampleStorey() {
    static SampleStorey s;
    static const bool done = [] {
        const testing::DesignedSample& d = testing::designedSample();
        if (!d.ok)
            return false;
        const Model& m = d.tables.model;
        const int k = testing::storeyAt(d.tables, 3.9);
        if (k < 0)
            return false;
        ui::RecordingNotifier messages;
        ui::ScopedNotifier guard(messages);
        drawing::LibraryState state;
        norvikcad::StartDtDrawDll(state);
        cad::Document plan;
        KDuLieuCot cot;
        if (!norvikcad::DocDuLieuTuZRM(state, m.MangThanh, m.MangNut, m.MangTam, m.DsTietDienSan, m.MangTrucX,
                                       m.MangTrucY, m.MangTang, m.DsTietDien, k, 1, d.tables.HS.HSmm, 250,
                                       d.tables.groups.DsNhomDam) ||
            !norvikcad::VeMBKC(state, cad::DrawingTarget(plan), static_cast<std::uint8_t>(k), 4, 1, d.db, s.Dam, cot))
            return false;
        state.NhomDamBV.clear();
        for (const Kdamlt& beam : s.Dam) {
            drawing::KNhomDamBV g;
            g.Ten = beam.Ten;
            g.DaiDien = beam.TenDam_Don;
            g.DanhSachDam = {beam.TenDam_Don};
            g.HienThi = true;
            state.NhomDamBV.push_back(g);
        }
        cad::Document details;
        return norvikcad::VeLaiDam(state, cad::DrawingTarget(details), 1, 1, 1, s.Dam) && !s.Dam.empty();
    }();
    s.ok = done;
    if (!done)
        ADD_FAILURE() << "the sample storey's beams could not be built";
    return s;
}

class SampleBeamEditor : public test::BeamEditorTest {
protected:
    void SetUp() override {
        BeamEditorTest::SetUp();
        const SampleStorey& s = sampleStorey();
        ASSERT_TRUE(s.ok);
        storey = s.Dam;
        // Each beam is its own group; one beam of the storey is selected.
        for (const Kdamlt& beam : storey) {
            TNhomDam g;
            g.Ten = beam.Ten;
            g.DaiDien = beam.TenDam_Don;
            g.DanhSachDam = {beam.TenDam_Don};
            groups.push_back(g);
        }
        members = {test::thanhDam(storey[0].Ten)};
    }
};

TEST_F(SampleBeamEditor, EveryArrangedBarIsDrawnWithTheRecordsRequiredAreas) {
    TFormNhapThepDam f(members, groups, storey, caoChu);
    f.show();
    ASSERT_EQ(f.IDDamVe(), 0);
    const Kdamlt& beam = storey[0];
    ASSERT_FALSE(beam.ThepDuoi.empty());
    ASSERT_FALSE(beam.ThepTren.empty());
    const cad::Document& doc = f.VDVe()->document();
    // One main line and one shape per bar.
    const std::pair<const char*, std::size_t> families[] = {
        {"THEPDUOI", beam.ThepDuoi.size()}, {"THEPTREN", beam.ThepTren.size()}, {"THEPCT", beam.ThepCT.size()}};
    int shapes = 0;
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).kind() == cad::EntityKind::Polyline && doc.item(i).xdata.find("MainHandle"))
            ++shapes;
    std::size_t bars = 0;
    for (const auto& [kind, n] : families) {
        SCOPED_TRACE(kind);
        const std::string prefix = "0-" + std::string(kind) + "-";
        std::size_t lines = 0;
        for (int i = 0; i < doc.count(); ++i)
            if (doc.item(i).kind() == cad::EntityKind::Line && doc.item(i).label.rfind(prefix, 0) == 0)
                ++lines;
        EXPECT_EQ(lines, n);
        bars += n;
    }
    EXPECT_EQ(static_cast<std::size_t>(shapes), bars);

    // The required texts of every span show its record's values (first, middle, last).
    const BangTextDienTich& req = f.trangThai().TextYeuCau;
    ASSERT_EQ(req.Tren1.size(), beam.Nhip.size());
    int checked = 0;
    for (std::size_t n = 0; n < beam.Nhip.size(); ++n) {
        SCOPED_TRACE(n);
        const auto text = [&](const std::vector<cad::Handle>& t) {
            const cad::Entity* e = doc.find(t[n]);
            const auto* d = e ? e->as<cad::TextData>() : nullptr;
            return d ? d->text : std::string("?");
        };
        const std::vector<double>& top = beam.Nhip[n].DTThepMCTren;
        const std::vector<double>& bottom = beam.Nhip[n].DTThepMCDuoi;
        if (top.size() >= 3) {
            const std::size_t mid = static_cast<std::size_t>(std::nearbyint(top.size() / 2.0)) - 1;
            EXPECT_EQ(text(req.Tren1), ChuoiDienTich(top.front()));
            EXPECT_EQ(text(req.Tren2), ChuoiDienTich(top[mid]));
            EXPECT_EQ(text(req.Tren3), ChuoiDienTich(top.back()));
            ++checked;
        }
        if (bottom.size() >= 3) {
            EXPECT_EQ(text(req.Duoi1), ChuoiDienTich(bottom.front()));
            EXPECT_EQ(text(req.Duoi3), ChuoiDienTich(bottom.back()));
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
    if (const char* dir = std::getenv("KP_GRAB_DIR")) {
        f.setWindowState(Qt::WindowNoState);
        f.resize(1600, 900);
        QApplication::processEvents();
        f.grab().save(QString::fromUtf8(dir) + "/TFormNhapThepDam-sample.png");
        // The elevation as another CAD reader finds it: the editor's layers and every bar's main line.
        const std::string dxf = std::string(dir) + "/TFormNhapThepDam-sample.dxf";
        ASSERT_TRUE(cad::saveDxf(f.VDVe()->document(), dxf).ok);
        const auto back = kp::test::readDxfBack(dxf);
        ASSERT_EQ(back.at("#status"), "0") << back.at("#output").substr(0, 2000);
        for (const char* layer : {"CaoDo", "Axis", "Dim", "Border", "Note", "Text", "Hidden", "Hatch", "TKT", "Steel"})
            EXPECT_TRUE(back.count("layer." + std::string(layer) + ".color")) << layer;
        for (std::size_t i = 0; i < beam.ThepDuoi.size(); ++i) {
            const std::string key = "0-THEPDUOI-" + std::to_string(beam.ThepDuoi[i].Lop) + "-" + std::to_string(i);
            ASSERT_TRUE(back.count(key + ".type")) << key;
            EXPECT_EQ(back.at(key + ".type"), "LINE");
            EXPECT_EQ(back.at(key + ".layer"), "Steel");
        }
    }
}

// OK without edits keeps the storey's bars and zones (the marks were numbered from 1 already); cancel leaves
// the records exactly as they were.
TEST_F(SampleBeamEditor, OkWithoutEditsAndCancelKeepTheBarsAndZones) {
    const KArrDamLT before = storey;
    for (const char* button : {"Bt_DongY", "Bt_Huybo"}) {
        SCOPED_TRACE(button);
        TFormNhapThepDam f(members, groups, storey, caoChu);
        f.show();
        input::test::click(&f, button);
        ASSERT_EQ(storey.size(), before.size());
        for (std::size_t i = 0; i < storey.size(); ++i) {
            EXPECT_EQ(storey[i].ThepDuoi, before[i].ThepDuoi) << i;
            EXPECT_EQ(storey[i].ThepTren, before[i].ThepTren) << i;
            EXPECT_EQ(storey[i].ThepCT, before[i].ThepCT) << i;
            EXPECT_EQ(storey[i].ThDai, before[i].ThDai) << i;
        }
    }
    EXPECT_EQ(storey, before);
}

// The provided area (mm2) at section k (0 start, 1 middle, 2 end) of span n, from the record alone: every top or
// bottom bar of a layer from 1 whose ends (start of its span + distance) hold the section adds ST x pi x d^2 / 4.
// The sections lie 50 inside the supports' faces and at mid-span.
double dienTichBoTri(const Kdamlt& d, std::size_t n, int k, bool top) {
    std::vector<double> dau{0};
    for (const KNhip& s : d.Nhip)
        dau.push_back(dau.back() + s.ChieuDaiNhip);
    const auto x = [&](const KTDThep& t) { return dau.at(static_cast<std::size_t>(t.TTNhip - 1)) + t.TD; };
    const Kgoi& g0 = d.Goi.at(n);
    const Kgoi& g1 = d.Goi.at(n + 1);
    const double L = d.Nhip[n].ChieuDaiNhip;
    const double at[3] = {dau[n] + std::max(g0.bgt - g0.dxgt, g0.bgd - g0.dxgd) + 50, dau[n] + L / 2,
                          dau[n] + L - std::max(g1.dxgt, g1.dxgd) - 50};
    double sum = 0;
    for (const KThepDC& b : top ? d.ThepTren : d.ThepDuoi) {
        const double a = x(b.TDThep[0]), e = x(b.TDThep[1]);
        if (b.Lop >= 1 && std::min(a, e) <= at[k] && at[k] <= std::max(a, e))
            sum += b.ST * std::numbers::pi * b.DK * b.DK / 4;
    }
    return sum;
}

// The editor with its editing commands on the first beam of the sample storey.
class SampleBeamEdits : public SampleBeamEditor {
protected:
    void SetUp() override {
        SampleBeamEditor::SetUp();
        if (HasFatalFailure())
            return;
        before = storey;
        f = moVoiLenh(state, dl);
        ASSERT_EQ(f->IDDamVe(), 0);
    }
    void TearDown() override {
        f.reset();
        SampleBeamEditor::TearDown();
    }

    const Kdamlt& dam() { return f->Damlt()[0]; }
    // The provided-area texts of every span: top 1 to 3, then bottom 1 to 3.
    std::vector<std::string> boTri() {
        const BangTextDienTich& t = f->trangThai().TextBoTri;
        std::vector<std::string> out;
        for (const std::vector<cad::Handle>* col : {&t.Tren1, &t.Tren2, &t.Tren3, &t.Duoi1, &t.Duoi2, &t.Duoi3})
            for (cad::Handle h : *col) {
                const cad::Entity* e = f->VDVe()->document().find(h);
                const auto* d = e ? e->as<cad::TextData>() : nullptr;
                out.push_back(d ? d->text : "?");
            }
        return out;
    }
    // Every provided-area text shows what the working copy's bars give.
    void expectAreasFollowTheBars() {
        const Kdamlt& d = dam();
        std::vector<std::string> want;
        for (bool top : {true, false})
            for (int k = 0; k < 3; ++k)
                for (std::size_t n = 0; n < d.Nhip.size(); ++n)
                    want.push_back(ChuoiDienTich(dienTichBoTri(d, n, k, top)));
        EXPECT_EQ(boTri(), want);
    }
    // A click on the bar labelled `label`, a third along its main line.
    void clickBar(const std::string& label) {
        const cad::LineData* l = test::mainLine(f->VDVe()->document(), label);
        ASSERT_NE(l, nullptr) << label;
        test::clickAt(f->VDVe(), l->start.x + (l->end.x - l->start.x) / 3, l->start.y);
    }
    std::string labelOf(cad::Handle h) {
        const cad::Entity* e = f->VDVe()->document().find(h);
        return e ? e->label : std::string();
    }
    double row(int r) { return f->trangThai().CaoDoHopLy.Y.at(static_cast<size_t>(r)); }
    template <class W> W* con(const char* name) { return input::test::child<W>(f.get(), name); }

    KArrDamLT before;
    kp::drawing::LibraryState state;
    TDLfrmSHT dl;
    std::unique_ptr<TFormNhapThepDam> f;
};

// Each bar of the beam in turn: a click on it fills the controls with its values; "Cập nhật" with another
// diameter rewrites it; two moves away from the axis give it layer 2 and two back layer 1; "Xóa" removes it.
// The provided areas follow each step, the storey's record is never touched and cancel keeps it.
TEST_F(SampleBeamEdits, PickUpdateMoveAndDeleteEachBarOnTheWorkingCopyOnly) {
    const struct {
        const char* label;
        const char* duongKinh;
        const char* ra; // the move away from the axis
        const char* vao;
    } cases[] = {{"0-THEPDUOI-1-0", "22", "miDichThepXuong", "miDichThepLen"},
                 {"0-THEPTREN-1-0", "20", "miDichThepLen", "miDichThepXuong"},
                 {"0-THEPTREN-1-1", "22", "miDichThepLen", "miDichThepXuong"}};
    const char* nutDang[] = {"", "btnKU", "btnUDT", "btnUDP", "btnU2D", "btnVB"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (f == nullptr) f = moVoiLenh(state, dl);
        const std::string label = c.label;
        const bool duoi = label.find("THEPDUOI") != std::string::npos;
        const std::size_t i = static_cast<std::size_t>(label.back() - '0');
        const auto list = [&]() -> const std::vector<KThepDC>& { return duoi ? dam().ThepDuoi : dam().ThepTren; };
        const KThepDC b = list().at(i);
        expectAreasFollowTheBars();

        // The pick.
        clickBar(label);
        ASSERT_EQ(labelOf(f->ThepDangChon()), label);
        EXPECT_EQ(con<QSpinBox>("spnSHT")->value(), b.SH);
        EXPECT_EQ(con<QComboBox>("cmbDuongKinh")->currentText(), QString::number(b.DK));
        EXPECT_EQ(con<QSpinBox>("spnSTT")->value(), b.ST);
        EXPECT_EQ(con<QSpinBox>("spnLopThep")->value(), b.Lop);
        EXPECT_EQ(con<QComboBox>("cmbTTNDau")->currentIndex(), b.TDThep[0].TTNhip - 1);
        EXPECT_EQ(con<QLineEdit>("txtKCD")->text(), QString::number(b.TDThep[0].TD));
        EXPECT_EQ(con<QComboBox>("cmbTTNCuoi")->currentIndex(), b.TDThep[1].TTNhip - 1);
        EXPECT_EQ(con<QLineEdit>("txtKCC")->text(), QString::number(b.TDThep[1].TD));
        ASSERT_TRUE(b.ktt >= 1 && b.ktt <= 5);
        EXPECT_TRUE(con<QToolButton>(nutDang[b.ktt])->isChecked());
        EXPECT_TRUE(con<QPushButton>("BtnUpdate")->isEnabled());
        EXPECT_TRUE(con<QPushButton>("BtnXoa")->isEnabled());
        EXPECT_EQ(con<QToolButton>("btnVB")->isEnabled(), duoi);

        // "Cập nhật" with another diameter: the record, its drawing and the areas.
        const std::vector<std::string> areasBefore = boTri();
        con<QComboBox>("cmbDuongKinh")->setCurrentText(QString::fromLatin1(c.duongKinh));
        con<QPushButton>("BtnUpdate")->click();
        const KThepDC& u = list().at(i);
        EXPECT_EQ(u.DK, std::atoi(c.duongKinh));
        EXPECT_EQ(u.SH, b.SH);
        EXPECT_EQ(u.ST, b.ST);
        EXPECT_EQ(u.Lop, b.Lop);
        EXPECT_EQ(u.ktt, b.ktt);
        EXPECT_EQ(u.TDThep, b.TDThep);
        EXPECT_EQ(labelOf(f->ThepDangChon()), label);
        EXPECT_NE(boTri(), areasBefore);
        expectAreasFollowTheBars();
        EXPECT_EQ(storey, before);

        // Two rows away from the axis (layer 2), then back (layer 1).
        const double s = row(1) - row(0);
        const double y0 = test::mainLine(f->VDVe()->document(), label)->start.y;
        for (const auto& [action, lop] : {std::pair{c.ra, 2}, std::pair{c.vao, 1}}) {
            SCOPED_TRACE(action);
            con<QAction>(action)->trigger();
            con<QAction>(action)->trigger();
            std::string moved = label;
            moved[moved.size() - 3] = static_cast<char>('0' + lop);
            ASSERT_EQ(labelOf(f->ThepDangChon()), moved);
            EXPECT_EQ(list().at(i).Lop, lop);
            EXPECT_EQ(con<QSpinBox>("spnLopThep")->value(), lop);
            const double y = test::mainLine(f->VDVe()->document(), moved)->start.y;
            EXPECT_NEAR(std::fabs(y) - std::fabs(y0), lop == 2 ? 2 * s : 0, 1e-6);
            expectAreasFollowTheBars();
        }
        EXPECT_EQ(dam().CaoDoDam, before[0].CaoDoDam);

        // "Xóa": the bar leaves its list, the others keep their order.
        std::vector<KThepDC> rest = list();
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
        con<QPushButton>("BtnXoa")->click();
        EXPECT_EQ(list(), rest);
        EXPECT_EQ(f->ThepDangChon(), cad::kNoHandle);
        EXPECT_FALSE(con<QPushButton>("BtnUpdate")->isEnabled());
        expectAreasFollowTheBars();
        EXPECT_EQ(storey, before);

        input::test::click(f.get(), "Bt_Huybo");
        EXPECT_EQ(storey, before);
        f.reset();
    }
}

// The day on the sample beam: the middle top area of span 1 set to 20.00 in its dialog (the beam
// arranged again and drawn), a new top bar entered over support 2 with two clicks, the first bottom bar
// deleted and the stirrups set up automatically. The provided areas follow each step, the storey's record
// stays as it was until "Đồ&ng ý", which writes the working copy.
TEST_F(SampleBeamEdits, AreaNewBarDeleteAndSetUpReachTheStoreyOnlyOnOk) {
    ASSERT_EQ(dam().Nhip.size(), 2u);
    const Kdamlt goc = dam();

    // The required area through its dialog.
    const cad::Entity* text = f->VDVe()->document().find(f->trangThai().TextYeuCau.Tren2.at(0));
    ASSERT_NE(text, nullptr);
    const cad::Extents e = f->VDVe()->document().extentsOf(*text);
    QString title;
    input::test::onModal("TfrmDTThepdam", [&title](QDialog* d) {
        title = d->windowTitle();
        input::test::child<QLineEdit>(d, "txtDienTich")->setText("20.00");
        input::test::click(d, "btnDongY");
    });
    test::clickAt(f->VDVe(), (e.min.x + e.max.x) / 2, (e.min.y + e.max.y) / 2);
    EXPECT_EQ(title, QStringLiteral("Diện tích thép trên mặt cắt thứ hai, nhịp thứ 1"));
    ASSERT_EQ(dam().Nhip[0].DTThepMCTren.size(), 3u);
    EXPECT_DOUBLE_EQ(dam().Nhip[0].DTThepMCTren[1], 2000);
    EXPECT_EQ(dam().Nhip[0].DTThepMCDuoi, goc.Nhip[0].DTThepMCDuoi);
    EXPECT_EQ(dam().Nhip[1].DTThepMCTren, goc.Nhip[1].DTThepMCTren);
    EXPECT_EQ(dam().Nhip[1].DTThepMCDuoi, goc.Nhip[1].DTThepMCDuoi);
    // Arranged again: other top bars, which carry the 20 cm2 now asked at the middle of span 1.
    EXPECT_NE(dam().ThepTren, goc.ThepTren);
    EXPECT_GE(dienTichBoTri(dam(), 0, 1, true), 2000);
    const cad::Entity* shown = f->VDVe()->document().find(f->trangThai().TextYeuCau.Tren2.at(0));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->as<cad::TextData>()->text, "20");
    expectAreasFollowTheBars();
    EXPECT_EQ(storey, before);

    // A new top bar from the 2/3 point of span 1 to the 1/3 point of span 2, each point clicked while its
    // request waits and snapped to the span grid (whole 10 mm).
    con<QComboBox>("cmbDuongKinh")->setCurrentText("20");
    const int shTruoc = con<QSpinBox>("spnSHT")->value();
    const std::size_t tren = dam().ThepTren.size();
    const double y = row(0) + 20;
    QTimer::singleShot(100, [&] { test::clickAt(f->VDVe(), 10000.0 / 3, y); });
    QTimer::singleShot(300, [&] { test::clickAt(f->VDVe(), 20000.0 / 3, y); });
    con<QPushButton>("BtnNhapMoi")->click();
    ASSERT_EQ(dam().ThepTren.size(), tren + 1);
    const KThepDC moi = dam().ThepTren.back();
    EXPECT_EQ(moi.SH, shTruoc + 1);
    EXPECT_EQ(moi.DK, 20);
    EXPECT_EQ(moi.Lop, 1);
    EXPECT_EQ(moi.TDThep[0].TTNhip, 1);
    EXPECT_DOUBLE_EQ(moi.TDThep[0].TD, 3330);
    EXPECT_EQ(moi.TDThep[1].TTNhip, 2);
    EXPECT_DOUBLE_EQ(moi.TDThep[1].TD, 1670);
    EXPECT_FALSE(f->chon().DangChayLenh);
    expectAreasFollowTheBars();
    EXPECT_EQ(storey, before);
    if (const char* dir = std::getenv("KP_GRAB_DIR"))
        f->grab().save(QString::fromUtf8(dir) + "/TFormNhapThepDam-sample-moi.png");

    // The first bottom bar deleted (the arrangement made one run of bottom bars over both spans).
    std::string dauDuoi;
    for (int i = 0; i < f->VDVe()->document().count(); ++i) {
        const std::string& l = f->VDVe()->document().item(i).label;
        if (l.rfind("0-THEPDUOI-", 0) == 0 && l.size() > 2 && l.compare(l.size() - 2, 2, "-0") == 0)
            dauDuoi = l;
    }
    clickBar(dauDuoi);
    ASSERT_EQ(labelOf(f->ThepDangChon()), dauDuoi);
    std::vector<KThepDC> duoi = dam().ThepDuoi;
    duoi.erase(duoi.begin());
    con<QPushButton>("BtnXoa")->click();
    EXPECT_EQ(dam().ThepDuoi, duoi);
    expectAreasFollowTheBars();
    EXPECT_EQ(storey, before);

    // The stirrups set up: two spans longer than 2500, three zones each, drawn as dimensions.
    input::test::onModal("TfrmSHT", [](QDialog* d) { input::test::click(d, "btnDongY"); });
    con<QPushButton>("BtnThietLap")->click();
    ASSERT_EQ(dam().ThDai.size(), 6u);
    EXPECT_DOUBLE_EQ(dam().ThDai[0].UD, 100);
    EXPECT_DOUBLE_EQ(dam().ThDai[1].UD, 200);
    int zones = 0;
    for (int i = 0; i < f->VDVe()->document().count(); ++i)
        if (f->VDVe()->document().item(i).label.rfind("THEPDAI-", 0) == 0)
            ++zones;
    EXPECT_EQ(zones, 6);
    expectAreasFollowTheBars();
    EXPECT_EQ(storey, before);

    // OK writes the working copy, marks renumbered.
    KArrDamLT work = f->Damlt();
    KArrDamLT want = before;
    GhiLaiDamlt(work, want, true);
    // The bottom bars deleted leave every bottom section of both spans short: OK asks first, naming them
    // and not the top middle of span 1 that the arrangement covered.
    ASSERT_TRUE(dam().ThepDuoi.empty());
    rec.scriptAnswer(ui::Answer::Yes);
    input::test::click(f.get(), "Bt_DongY");
    ASSERT_FALSE(rec.messages().empty());
    const std::string asked = rec.messages().back().text;
    EXPECT_EQ(asked.rfind("Thép bố trí nhỏ hơn thép yêu cầu tại dầm ", 0), 0u) << asked;
    for (const char* span : {" nhịp 1 ", " nhịp 2 "})
        for (const char* at : {"đầu", "giữa", "cuối"})
            EXPECT_NE(asked.find("dầm " + storey[0].Ten + span + at + " nhịp (thép dưới)"), std::string::npos)
                << span << at << ": " << asked;
    EXPECT_EQ(asked.find("(thép trên)"), std::string::npos) << asked;
    EXPECT_EQ(storey, want);
    EXPECT_NE(storey, before);
    EXPECT_DOUBLE_EQ(storey[0].Nhip[0].DTThepMCTren[1], 2000);
    EXPECT_EQ(storey[0].Nhip[1].DTThepMCTren, goc.Nhip[1].DTThepMCTren);
    EXPECT_EQ(storey[0].ThDai.size(), 6u);
    EXPECT_EQ(storey[0].ThepDuoi.size(), duoi.size());
    ASSERT_EQ(storey[0].ThepTren.size(), tren + 1);
    EXPECT_EQ(storey[0].ThepTren.back().TDThep, moi.TDThep);
    for (std::size_t i = 1; i < storey.size(); ++i)
        EXPECT_EQ(storey[i], before[i]) << i;
}

} // namespace
} // namespace kp::reinforcement
