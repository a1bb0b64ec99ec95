#include "drawing/Norvikcad.h"
#include "drawing/beams/VeLaiDam.h"

#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A beam of one span 220 x 500 between two 300 columns, required areas 0 and 80 top and bottom.
kp::Kdamlt beam(const std::string& name) {
    kp::Kdamlt b;
    b.Ten = name;
    b.TenDam_Don = name;
    b.sonhip = 1;
    kp::KNhip s;
    s.ChieuDaiNhip = 5000;
    s.LoaiTietDien.Rong = 220;
    s.LoaiTietDien.Cao = 500;
    s.SoMCDTThep = 2;
    s.DTThepMCTren = {0, 80};
    s.DTThepMCDuoi = {80, 0};
    b.Nhip.push_back(s);
    b.sogoi = 2;
    kp::Kgoi g;
    g.bgt = g.bgd = 300;
    g.dxgt = g.dxgd = 150;
    b.Goi = {g, g};
    b.Goi[0].TKT = "1";
    b.Goi[1].TKT = "2";
    kp::KThepDC bar;
    bar.DK = 16;
    bar.Lop = 1;
    bar.ktt = 4;
    bar.TDThep = {kp::KTDThep{1, 0}, kp::KTDThep{1, 5000}};
    bar.SH = 7;
    b.ThepDuoi = {bar};
    return b;
}

kp::drawing::KNhomDamBV group(const std::string& representative, int members) {
    kp::drawing::KNhomDamBV g;
    g.HienThi = true;
    g.DaiDien = representative;
    g.DanhSachDam.assign(static_cast<size_t>(members), representative);
    return g;
}

int titles(const cad::Document& doc) {
    int n = 0;
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).layer == "TextID" && std::get<cad::TextData>(doc.item(i).data).text.rfind("%%uDẦM ", 0) == 0)
            ++n;
    return n;
}

// Only what the drawing writes: the drawn flag, the group size, the drawing parameters.
kp::Kdamlt withoutDrawingFields(kp::Kdamlt b) {
    b.HienDam = false;
    b.sld = 0;
    b.ThongSoVe = {};
    return b;
}

// The view commands a drawing asks for, with the document's size at each.
struct RecordingView : cad::ViewCommands {
    explicit RecordingView(const cad::Document& d) : doc(d) {}
    bool zoom(std::string_view mode, double) override {
        calls.push_back(std::string(mode) + "@" + std::to_string(doc.count()));
        return true;
    }
    void zoomWindow(cad::Point3, cad::Point3) override { calls.push_back("W"); }
    void redraw() override { calls.push_back("redraw"); }
    const cad::Document& doc;
    std::vector<std::string> calls;
};

struct Fixture {
    kp::drawing::LibraryState state;
    cad::Document doc;
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scope{notes};
    ui::RecordingProgress progress;
};

} // namespace

TEST(VeLaiDam, DrawsAsIsWithoutFlags) {
    Fixture f;
    f.state.NhomDamBV = {group("D1", 3), group("D2", 1)};
    kp::KArrDamLT beams = {beam("D1"), beam("D2"), beam("D3")};
    const kp::KArrDamLT before = beams;
    f.doc.addLine({0, 0, 0}, {1, 1, 0}); // emptied first
    EXPECT_TRUE(norvikcad::VeLaiDam(f.state, cad::DrawingTarget(f.doc), 0, 0, 0, beams, &f.progress));
    EXPECT_EQ(titles(f.doc), 2);
    EXPECT_TRUE(beams[0].HienDam);
    EXPECT_EQ(beams[0].sld, 3);
    EXPECT_TRUE(beams[1].HienDam);
    EXPECT_FALSE(beams[2].HienDam);
    for (size_t i = 0; i < beams.size(); ++i)
        EXPECT_EQ(withoutDrawingFields(beams[i]), withoutDrawingFields(before[i])) << i;
    EXPECT_EQ(beams[0].ThongSoVe.CaoChu, 100);
    EXPECT_EQ(f.state.DKDaiCSDL, 0);
    EXPECT_TRUE(f.notes.messages().empty());
    const auto& ev = f.progress.events();
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(ev.front().text, "Đang tiến hành vẽ Dầm...");
    EXPECT_EQ(ev.front().value, 3);
}

// A heading in the state stands over the topmost beam, in red, at every drawing of the sheet; without one
// there is none. CoDamDuocVe tells beforehand whether any beam is drawn.
TEST(VeLaiDam, TheStatesHeadingStandsOverTheTopmostBeam) {
    Fixture f;
    f.state.NhomDamBV = {group("D1", 1), group("D2", 1)};
    kp::KArrDamLT beams = {beam("D1"), beam("D2")};
    EXPECT_TRUE(kp::drawing::CoDamDuocVe(f.state, beams));
    const std::string heading = "BẢN VẼ DẦM CHỈ CÓ THÉP CẤU TẠO - CHƯA CÓ KẾT QUẢ THIẾT KẾ";
    f.state.GhiChuBanVeDam = heading;
    for (int lan = 0; lan < 2; ++lan) {
        ASSERT_TRUE(norvikcad::VeLaiDam(f.state, cad::DrawingTarget(f.doc), 0, 0, 0, beams, &f.progress));
        const cad::Entity* found = nullptr;
        double top = -1e300;
        for (int i = 0; i < f.doc.count(); ++i) {
            const cad::Entity& e = f.doc.item(i);
            const auto* t = e.as<cad::TextData>();
            if (t && t->text == heading) {
                found = &e;
            } else if (e.kind() == cad::EntityKind::Line) {
                top = std::max({top, e.as<cad::LineData>()->start.y, e.as<cad::LineData>()->end.y});
            }
        }
        ASSERT_NE(found, nullptr) << lan;
        EXPECT_EQ(found->color, 1);
        EXPECT_EQ(found->layer, "Text");
        EXPECT_GT(found->as<cad::TextData>()->position.y, top) << "over every line of the beams";
    }
    f.state.GhiChuBanVeDam.clear();
    ASSERT_TRUE(norvikcad::VeLaiDam(f.state, cad::DrawingTarget(f.doc), 0, 0, 0, beams, &f.progress));
    for (int i = 0; i < f.doc.count(); ++i) {
        if (const auto* t = f.doc.item(i).as<cad::TextData>()) {
            EXPECT_NE(t->text, heading);
        }
    }
    // No shown group names a beam of the storey: nothing would be drawn.
    f.state.NhomDamBV = {group("D9", 1)};
    EXPECT_FALSE(kp::drawing::CoDamDuocVe(f.state, beams));
    f.state.NhomDamBV = {group("D1", 1)};
    f.state.NhomDamBV[0].HienThi = false;
    EXPECT_FALSE(kp::drawing::CoDamDuocVe(f.state, beams));
}

// A storey's sheet that leaves groups out says how many of the storey's it draws and names the others; groups
// of other storeys do not count, and a sheet with every group of its storey says nothing.
TEST(VeLaiDam, ASheetLeavingGroupsOutNamesThem) {
    Fixture f;
    kp::KArrDamLT beams;
    for (int i = 1; i <= 11; ++i) {
        const std::string ten = "D2-" + std::to_string(i);
        beams.push_back(beam(ten));
        f.state.NhomDamBV.push_back(group(ten, 1));
        f.state.NhomDamBV.back().Ten = ten;
        f.state.NhomDamBV.back().HienThi = i <= 3;
    }
    f.state.NhomDamBV.push_back(group("D3-1", 1)); // another storey's group, hidden
    f.state.NhomDamBV.back().Ten = "D3-1";
    f.state.NhomDamBV.back().HienThi = false;

    EXPECT_EQ(kp::drawing::ThongBaoNhomDamKhongVe(f.state, beams),
              "Đang thể hiện 3 trong 11 nhóm dầm; các nhóm khác: Dầm › Nhóm các dầm › Hiển thị\r"
              "Các nhóm không thể hiện: D2-4, D2-5, D2-6, D2-7, D2-8, D2-9, D2-10, D2-11");
    // The count agrees with what the sheet draws.
    ASSERT_TRUE(norvikcad::VeLaiDam(f.state, cad::DrawingTarget(f.doc), 0, 0, 0, beams, &f.progress));
    EXPECT_EQ(titles(f.doc), 3);

    for (kp::drawing::KNhomDamBV& g : f.state.NhomDamBV)
        if (g.Ten != "D3-1") g.HienThi = true;
    EXPECT_EQ(kp::drawing::ThongBaoNhomDamKhongVe(f.state, beams), "");
}

// The document is set up for detail drawings before the beams are drawn, and the view shows the drawing's
// extents at the end.
TEST(VeLaiDam, SetsTheDocumentUpAndZoomsTheViewToTheDrawing) {
    Fixture f;
    f.state.NhomDamBV = {group("D1", 1)};
    kp::KArrDamLT beams = {beam("D1")};
    RecordingView view(f.doc);
    EXPECT_TRUE(norvikcad::VeLaiDam(f.state, cad::DrawingTarget(f.doc, &view), 0, 0, 0, beams, &f.progress));
    ASSERT_GT(f.doc.count(), 0);
    EXPECT_EQ(view.calls, std::vector<std::string>{"E@" + std::to_string(f.doc.count())});
    for (const char* layer : {"Axis", "Dimension", "Bao", "NetCat", "Text", "Hidden", "Hatch", "TKT", "TextID", "Steel"}) {
        ASSERT_NE(f.doc.findLayer(layer), nullptr) << layer;
        EXPECT_TRUE(f.doc.findLayer(layer)->locked) << layer;
    }
    ASSERT_NE(f.doc.findDimStyle("DIM"), nullptr);
    EXPECT_DOUBLE_EQ(f.doc.findDimStyle("DIM")->textHeight, 100);
    EXPECT_NE(f.doc.findTextStyle("DTHoa"), nullptr);
    ASSERT_NE(f.doc.findBlock("GachCheo"), nullptr);
    EXPECT_EQ(f.doc.findBlock("GachCheo")->count(), 3);
}

TEST(VeLaiDam, RebuildWritesDefaultsAndMinimumSteel) {
    Fixture f;
    kp::KArrDamLT beams = {beam("D1")};
    EXPECT_TRUE(norvikcad::VeLaiDam(f.state, cad::DrawingTarget(f.doc), 1, 0, 0, beams, &f.progress));
    const kp::Kdamlt& b = beams[0];
    EXPECT_DOUBLE_EQ(b.Nhip[0].DTThepMCTren[0], 55);
    EXPECT_DOUBLE_EQ(b.Nhip[0].DTThepMCTren[1], 80);
    EXPECT_DOUBLE_EQ(b.Nhip[0].DTThepMCDuoi[1], 55);
    EXPECT_EQ(b.ThongSoThietKe.DKThepMin, 14);
    EXPECT_DOUBLE_EQ(b.ThongSoThietKe.UDai1, 150);
    EXPECT_EQ(b.ThongSoThietKe.SoThanhGC, 4);
    EXPECT_EQ(b.ThepDuoi, beam("D1").ThepDuoi); // not arranged
    EXPECT_EQ(titles(f.doc), 0);                // no shown group: a set-up document without figures
    EXPECT_EQ(f.doc.count(), 0);

    // Arranging without the rebuild changes nothing.
    kp::KArrDamLT again = {beam("D1")};
    const kp::KArrDamLT before = again;
    EXPECT_TRUE(norvikcad::VeLaiDam(f.state, cad::DrawingTarget(f.doc), 0, 1, 0, again, &f.progress));
    EXPECT_EQ(withoutDrawingFields(again[0]), withoutDrawingFields(before[0]));
}

TEST(VeLaiDam, RebuildWithArrangementPlacesBars) {
    Fixture f;
    kp::KArrDamLT beams = {beam("D1")};
    beams[0].LopBVDam = 25; // a beam's cover as recognised: nothing to note about the bars' cover
    beams[0].Nhip[0].DTThepMCTren = {600, 200, 600};
    beams[0].Nhip[0].DTThepMCDuoi = {300, 500, 300};
    beams[0].Nhip[0].SoMCDTThep = 3;
    f.state.NhomDamBV = {group("D1", 1)};
    EXPECT_TRUE(norvikcad::VeLaiDam(f.state, cad::DrawingTarget(f.doc), 1, 1, 1, beams, &f.progress));
    EXPECT_FALSE(beams[0].ThepTren.empty());
    EXPECT_FALSE(beams[0].ThepDuoi.empty());
    EXPECT_FALSE(beams[0].ThDai.empty());
    EXPECT_EQ(beams[0].ThepDuoi[0].SH, 1); // renumbered from 1
    EXPECT_EQ(titles(f.doc), 1);
    EXPECT_TRUE(f.notes.messages().empty());
}

TEST(VeLaiDam, RepresentativeChoice) {
    Fixture f;
    f.state.NhomDamBV = {group("D1", 2), group("D1", 2), group("d2", 1)};
    kp::KArrDamLT beams = {beam("D1"), beam("D1"), beam("D2")};
    EXPECT_TRUE(norvikcad::VeLaiDam(f.state, cad::DrawingTarget(f.doc), 0, 0, 0, beams, &f.progress));
    EXPECT_TRUE(beams[0].HienDam); // the first of one name
    EXPECT_FALSE(beams[1].HienDam);
    EXPECT_FALSE(beams[2].HienDam); // letter case counts
    EXPECT_EQ(titles(f.doc), 1);
    // The group listed twice counts twice: the progress ends one short of its maximum.
    const auto& ev = f.progress.events();
    EXPECT_EQ(ev.front().value, 3);
    long long last = 0;
    for (const auto& e : ev)
        if (e.kind == ui::ProgressEvent::Kind::Step)
            last = e.value;
    EXPECT_EQ(last, 2);
}

TEST(VeLaiDam, RenumbersMarks) {
    Fixture f;
    kp::KArrDamLT beams = {beam("D1"), beam("D2")};
    EXPECT_TRUE(norvikcad::VeLaiDam(f.state, cad::DrawingTarget(f.doc), 0, 0, 1, beams, &f.progress));
    EXPECT_EQ(beams[0].ThepDuoi[0].SH, 1);
    EXPECT_EQ(beams[1].ThepDuoi[0].SH, 1); // per beam
}

TEST(VeLaiDam, ABeamTheRebuildCannotTakeStopsWithAMessage) {
    Fixture f;
    f.state.NhomDamBV = {group("D1", 1), group("D2", 1)};
    kp::KArrDamLT beams = {beam("D1"), beam("D2")};
    beams[1].Goi.pop_back();
    EXPECT_FALSE(norvikcad::VeLaiDam(f.state, cad::DrawingTarget(f.doc), 1, 0, 0, beams, &f.progress));
    ASSERT_EQ(f.notes.messages().size(), 1u);
    EXPECT_NE(f.notes.messages()[0].text.find("Có lỗi khi khởi tạo lại số liệu vẽ dầm D2: "), std::string::npos);
    EXPECT_EQ(f.doc.count(), 0);
    EXPECT_DOUBLE_EQ(beams[0].Nhip[0].DTThepMCTren[0], 55); // the first beam keeps its defaults
    EXPECT_DOUBLE_EQ(beams[1].Nhip[0].DTThepMCTren[0], 0);
}

// A failed design section is never drawn as if designed: the elevation marks it and the drawing step's message
// names the beam, span and section; a group whose other beams ask more than 10 % differently is named too.
TEST(VeLaiDam, FailedSectionsAndDifferingGroupBeamsAreNamed) {
    Fixture f;
    kp::KArrDamLT beams = {beam("D1"), beam("D2")};
    for (kp::Kdamlt& b : beams) {
        b.LopBVDam = 25; // a beam's cover as recognised: nothing to note about the bars' cover
        kp::KNhip& s = b.Nhip[0];
        s.DTThepMCTren = {600, 200, 600};
        s.DTThepMCDuoi = {300, 500, 300};
        s.ViTriMC = {0, 2500, 5000};
        s.UDaiMC = {150, 200, 150};
        s.MCPhaHoai = {false, false, false};
    }
    beams[0].Nhip[0].MCPhaHoai[1] = true;
    f.state.NhomDamBV = {group("D1", 2), group("D2", 1)};
    f.state.DamKhacDaiDien["D1"] = {"D7"};
    EXPECT_TRUE(norvikcad::VeLaiDam(f.state, cad::DrawingTarget(f.doc), 1, 1, 1, beams, &f.progress));
    ASSERT_EQ(f.notes.messages().size(), 1u);
    const std::string& text = f.notes.messages().front().text;
    EXPECT_NE(text.find("Dầm D1 (đại diện D1): D7"), std::string::npos) << text;
    EXPECT_NE(text.find("Dầm D1, nhịp 1, mặt cắt 2 (cách gối 2500 mm)"), std::string::npos) << text;
    EXPECT_EQ(text.find("Dầm D2,"), std::string::npos) << text;
    int marks = 0;
    for (int i = 0; i < f.doc.count(); ++i)
        if (const auto* t = std::get_if<cad::TextData>(&f.doc.item(i).data); t && t->text == "P/H")
            ++marks;
    EXPECT_EQ(marks, 1);
}

// A beam whose bars carry less than its design asks at some stations (a transfer beam past what three layers of its
// largest bars hold) is marked "P/H" at exactly those stations, as a failed section is, and the arrangement's
// message names them.
TEST(VeLaiDam, StationsTheArrangementLeavesShortAreMarkedLikeFailedOnes) {
    Fixture f;
    kp::KArrDamLT beams = {beam("T1")};
    kp::KNhip& s = beams[0].Nhip[0];
    s.LoaiTietDien.Rong = 300;
    s.LoaiTietDien.Cao = 800;
    s.DTThepMCTren = {9000, 4000, 1200, 4000, 9000};
    s.DTThepMCDuoi = {300, 2200, 3000, 2200, 300};
    s.ViTriMC = {0, 1250, 2500, 3750, 5000};
    s.UDaiMC = {100, 150, 200, 150, 100};
    s.MCPhaHoai.assign(5, false);
    f.state.NhomDamBV = {group("T1", 1)};
    EXPECT_TRUE(norvikcad::VeLaiDam(f.state, cad::DrawingTarget(f.doc), 1, 1, 1, beams, &f.progress));
    std::string told;
    for (const auto& m : f.notes.messages())
        told += m.text + "\n";
    EXPECT_NE(told.find("Dầm T1, nhịp 1, thép trên: thiếu "), std::string::npos) << told;
    EXPECT_NE(told.find("mặt cắt 1, 5)"), std::string::npos) << told;
    std::vector<double> marks;
    for (int i = 0; i < f.doc.count(); ++i)
        if (const auto* t = std::get_if<cad::TextData>(&f.doc.item(i).data); t && t->text == "P/H")
            marks.push_back(t->position.x);
    ASSERT_EQ(marks.size(), 2u) << told;
    EXPECT_NEAR(std::abs(marks[1] - marks[0]), 5000, 1e-6);
    // Within what the section holds, the same beam is marked nowhere.
    for (double& a : beams[0].Nhip[0].DTThepMCTren)
        a = std::min(a, 2000.0);
    Fixture g;
    g.state.NhomDamBV = {group("T1", 1)};
    EXPECT_TRUE(norvikcad::VeLaiDam(g.state, cad::DrawingTarget(g.doc), 1, 1, 1, beams, &g.progress));
    for (int i = 0; i < g.doc.count(); ++i)
        if (const auto* t = std::get_if<cad::TextData>(&g.doc.item(i).data)) {
            EXPECT_NE(t->text, "P/H");
        }
}
