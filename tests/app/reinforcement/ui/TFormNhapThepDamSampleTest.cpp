// The beam reinforcement editor on the designed sample building: the beams of the storey at 3.9 m as the plan
// export's beam mode recognises them, arranged and numbered by the storey's beam detail drawing, opened on one
// selected beam. Every arranged bar is drawn, the required areas are those of the record, and neither OK
// without edits nor cancel changes the bars and stirrup zones.

#include "../../../drawing/DesignedSample.h"
#include "../../../drawing/SampleBuilding.h"

#include "app/reinforcement/ui/TFormNhapThepDam.h"
#include "drawing/Norvikcad.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/app/input/DialogTestSupport.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"

#include <QPushButton>

#include <cstdlib>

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
        if (!d.ok) return false;
        const Model& m = d.tables.model;
        const int k = testing::storeyAt(d.tables, 3.9);
        if (k < 0) return false;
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
    if (!done) ADD_FAILURE() << "the sample storey's beams could not be built";
    return s;
}

class SampleBeamEditor : public ::testing::Test {
protected:
    void SetUp() override {
        input::test::ensureApplication();
        old = ui::setNotifier(&rec);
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
        TGraphLine t;
        t.TenNhomDam = storey[0].Ten;
        t.select = true;
        t.Parallel = 1;
        members = {t};
    }
    void TearDown() override { ui::setNotifier(old); }

    ui::RecordingNotifier rec;
    ui::Notifier* old = nullptr;
    KArrDamLT storey;
    std::vector<TNhomDam> groups;
    std::vector<TGraphLine> members;
    double caoChu = 0;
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
        if (doc.item(i).kind() == cad::EntityKind::Polyline && doc.item(i).xdata.find("MainHandle")) ++shapes;
    std::size_t bars = 0;
    for (const auto& [kind, n] : families) {
        SCOPED_TRACE(kind);
        const std::string prefix = "0-" + std::string(kind) + "-";
        std::size_t lines = 0;
        for (int i = 0; i < doc.count(); ++i)
            if (doc.item(i).kind() == cad::EntityKind::Line && doc.item(i).label.rfind(prefix, 0) == 0) ++lines;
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

} // namespace
} // namespace kp::reinforcement
