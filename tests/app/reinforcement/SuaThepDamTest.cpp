// The beam editor's edits on the elevation, headless: clicks, the zone and area dialogs' writes, shape
// buttons, new bars, updates, moves, deletes and the automatic stirrup set-up.

#include "app/reinforcement/SuaThepDam.h"

#include "app/reinforcement/ThepNhapThep.h"
#include "drawing/services/ThepDaiVung.h"
#include "platform/cad/model/NameCompare.h"
#include "platform/cad/model/Pick.h"
#include "platform/ui/Notifier.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/util/ChuoiSo.h"
#include "tests/app/reinforcement/BeamEditorState.h"
#include "tests/app/reinforcement/BeamRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace kp;
using namespace kp::reinforcement;

namespace {

// Span numbers s0 and s1 count from 1, and d0 and d1 are measured from the start of their own
// span. bar(1, 2, 2, 500, 2, 3500) therefore runs from 6500 to 9500 on the elevation, since span 2
// begins at 6000.
KThepDC bar(int lop, int vt, int s0, double d0, int s1, double d1, int dk = 20, int ktt = 1) {
    KThepDC b = test::thanhThep(lop, dk, s0, d0, s1, d1);
    b.VT = vt;
    b.ktt = ktt;
    b.LoaiThep = "G";
    return b;
}

// Three spans 6000, 4000, 6000 (depths 500, 600, 500), columns 400 wide 200 behind every support, a
// secondary beam in span 2, cover 25, and bars of every family.
Kdamlt beam() {
    Kdamlt d;
    d.LopBVDam = 25;
    d.CaoDoDam = "3.6";
    // The support axes fall at 0, 6000, 10000 and 16000, and the x values in the tests below are
    // built on these. The deeper middle span lets a test tell whether a length was taken from the
    // bar's own span or from a deeper neighbour.
    const double spans[3] = {6000, 4000, 6000};
    const double depths[3] = {500, 600, 500};
    for (int i = 0; i < 3; ++i) {
        KNhip n;
        n.ChieuDaiNhip = spans[i];
        n.LoaiTietDien.Cao = depths[i];
        n.LoaiTietDien.Rong = 300;
        d.Nhip.push_back(n);
    }
    KDamPhu dp;
    dp.dx = 2000;
    dp.bdp = 220;
    // The first two numbers are the hangers left and right and the last is their spacing, as the
    // set-up test shows when 3, 5 and 40 arrive in these places.
    dp.ThepGC = {2, 2, 10, 60};
    d.Nhip[1].damphu = {dp};
    Kgoi g;
    g.bgt = g.bgd = 400;
    // Columns reaching 200 past the axis, less the cover of 25, give the 175 by which an anchored
    // bar passes a support axis in the new-bar cases. Stirrup zones begin at the column face, 200
    // from the axis.
    g.dxgt = g.dxgd = 200;
    g.cgd = 3000;
    // Three spans need four supports, as the outer ends have one too.
    d.Goi.assign(4, g);
    // One bottom bar per span, so deleting the last one leaves span 3 with no bottom steel, which
    // the delete test reads back as an area of "0".
    d.ThepDuoi = {bar(1, 1, 1, 500, 1, 5500), bar(1, 2, 2, 500, 2, 3500), bar(1, 1, 3, 500, 3, 5500)};
    d.ThepTren = {bar(1, 1, 1, 1000, 1, 2000), bar(2, 1, 2, 1000, 2, 3000)};
    d.ThepCT = {bar(0, 1, 1, 3000, 1, 4000, 12)};
    // These counters stand beside the lists and have to equal their sizes. The new-bar and delete
    // tests check that an edit changes both together.
    d.sthepDuoi = 3;
    d.sthepTren = 2;
    d.sothepCT = 1;
    return d;
}

// Maps a point to itself, so the pick tolerance of 15 used below is in drawing units. A click 100
// away from a row therefore misses the bars lying on it.
const auto identity = [](const cad::Point3& p) { return p; };

// An editor over a working copy: the elevation of beam `id` with its bars and the section view's grid.
struct Editor : test::BeamEditorState {
    // Draws at once, because the clicks and look-ups below work on the figures of the elevation
    // and not on the records alone. `drawn` is the index of the beam to show, which matters when
    // several beams are listed.
    explicit Editor(KArrDamLT beams = {beam()}, int drawn = 0) : BeamEditorState(std::move(beams), drawn) {
        EXPECT_TRUE(draw(20, {1200, 600}));
    }
    // Gives the working record itself, so a test can change it without touching the drawing. Such
    // a change reaches the figures at the next redraw or edit.
    Kdamlt& d() { return Damlt[static_cast<size_t>(id)]; }
    // Going by the cases below, rows 0 to 5 hold top bars, row 6 side bars and rows 7 to 11 bottom
    // bars. Rows 0, 2 and 5 belong to top layers 1, 2 and 3, and rows 7, 9 and 11 to bottom layers
    // 1, 2 and 3.
    double row(int r) const { return tt.CaoDoHopLy.Y.at(static_cast<size_t>(r)); }

    // Stands in for the view: the handler receives the point and a pick function. The `skip`
    // predicate comes from the handler, so it can leave figures out of a pick without knowing how
    // picking is done.
    KetQuaClick click(double x, double y) {
        BoiCanhSuaThep c = ctx();
        return VDVeLeftMouseButtonDown(c, x, y, [&](const std::function<bool(const cad::Entity&)>& skip) {
            return cad::pickEntity(ve, identity, {x, y, 0}, 15, skip);
        });
    }
    // The main line labelled with this kind and index.
    cad::Entity* main(const std::string& kind, int index) {
        for (int i = 0; i < ve.count(); ++i) {
            cad::Entity& e = ve.item(i);
            // A bar label has four fields, as in "0-THEPDUOI-2-0": the kind is the second, the
            // layer the third and the index in the record's list the last. The size is tested
            // before the fields are read, so a shorter label such as "THEPDAI-0" is passed over.
            const auto f = TachChuoi('-', e.label);
            if (e.kind() == cad::EntityKind::Line && f.size() == 4 && f[1] == kind && f[3] == std::to_string(index))
                return &e;
        }
        return nullptr;
    }
    // The reference points into the figure in the drawing, so it shows later moves of the line but
    // must not be used after that figure is erased.
    const cad::LineData& line(const std::string& kind, int index) {
        cad::Entity* e = main(kind, index);
        EXPECT_NE(e, nullptr) << kind << index;
        return *e->as<cad::LineData>();
    }
    // The link runs from the shape to the line: a shape stores the line's handle as text under
    // "MainHandle". The search therefore goes through the figures and compares handles, and gives
    // null if no shape names this line.
    const cad::Entity* shapeOf(cad::Handle line) const {
        for (int i = 0; i < ve.count(); ++i) {
            const cad::XDataItem* x = ve.item(i).xdata.find("MainHandle");
            if (x != nullptr && DocHandle(x->asString()) == line) return &ve.item(i);
        }
        return nullptr;
    }
    // Main lines are horizontal, so the middle in x and the height of the start point lie on the
    // bar, away from its ends.
    KetQuaClick clickBar(const std::string& kind, int index) {
        const cad::LineData& l = line(kind, index);
        return click((l.start.x + l.end.x) / 2, l.start.y);
    }
    int count(const auto& pred) const {
        int n = 0;
        for (int i = 0; i < ve.count(); ++i) n += pred(ve.item(i)) ? 1 : 0;
        return n;
    }
    // Found by label prefix and returned in drawing order. The tests rely on that order being the
    // order of the zones, so that dims[2] belongs to ThDai[2].
    std::vector<const cad::Entity*> zoneDims() const {
        std::vector<const cad::Entity*> out;
        for (int i = 0; i < ve.count(); ++i)
            if (ve.item(i).label.rfind("THEPDAI-", 0) == 0) out.push_back(&ve.item(i));
        return out;
    }
    // The section circles shown, as (layer, position, x, y).
    std::vector<cad::Point3> shownCircles() const {
        std::vector<cad::Point3> out;
        for (int i = 0; i < mcDoc.count(); ++i) {
            const cad::Entity& e = mcDoc.item(i);
            // The layer is part of the test, so circles the section view may hold on other layers
            // are not counted.
            if (e.kind() == cad::EntityKind::Circle && e.layer == "VoThep") out.push_back(e.as<cad::CircleData>()->center);
        }
        return out;
    }
    // The figure carries the datum's name, such as "DT thep duoi 3", with the span as its integer
    // value. That span counts from 0, so 1 means the second span.
    const cad::Entity* areaText(const char* datum, int span) const {
        for (int i = 0; i < ve.count(); ++i) {
            const cad::XDataItem* x = ve.item(i).xdata.find(datum);
            if (x != nullptr && x->asInt() == span) return &ve.item(i);
        }
        return nullptr;
    }
    // `table` holds one handle per span, counted from 0. A handle that finds no figure reads as an
    // empty string, which differs from the "0" shown for a span without steel.
    std::string text(const std::vector<cad::Handle>& table, int span) const {
        const cad::Entity* e = ve.find(table.at(static_cast<size_t>(span)));
        return e != nullptr ? e->as<cad::TextData>()->text : "";
    }
    // A control that was never switched reads as off. EXPECT_FALSE(on(...)) therefore does not
    // prove that a click switched it off; tests that need to know this look at BatTat itself.
    bool on(const char* name) const {
        auto it = dk.BatTat.find(name);
        return it != dk.BatTat.end() && it->second;
    }
};

// Point requests answered by clicks on the elevation (each click reaches the editor's click handler first,
// as the view delivers it), or cancelled (none).
class ClickedPoints : public cad::PointInput {
public:
    // One entry answers one request, in order, and an entry without a value is a cancelled
    // request.
    ClickedPoints(Editor& e, std::vector<std::optional<cad::Point3>> points) : m_e(e), m_points(std::move(points)) {}
    std::optional<cad::Point3> getPoint(const std::string&) override { return next(); }
    std::optional<cad::Point3> getSecondPoint(cad::Point3, const std::string&) override { return next(); }
    int asked = 0;

private:
    // The state is checked here because it holds just while a request is open: entry mode on,
    // command running, cursor 10. After the command the tests expect the opposite values, which
    // this class could no longer see.
    std::optional<cad::Point3> next() {
        EXPECT_TRUE(m_e.chon.CheDoNhapDiem);
        EXPECT_TRUE(m_e.chon.DangChayLenh);
        EXPECT_EQ(m_e.dk.ConTro, 10);
        // at() throws when more points are requested than the case lists, so a surplus request
        // cannot pass unnoticed. The counter rises for cancelled requests too.
        const std::optional<cad::Point3> p = m_points.at(static_cast<size_t>(asked++));
        // The click goes to the editor before the point is returned, so the handler has stored its
        // snapped x in XDiemBat by the time the command continues.
        if (p) m_e.click(p->x, p->y);
        return p;
    }
    Editor& m_e;
    std::vector<std::optional<cad::Point3>> m_points;
};

class SuaThep : public ::testing::Test {
protected:
    // Declared before the guard because the guard refers to it: members are destroyed in reverse
    // order, so the guard goes first. Messages are recorded here, which lets a test check whether
    // one was given.
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
};

} // namespace

// ---- clicks

TEST_F(SuaThep, ClickOnEmptySpaceOrABarSetsThePickControlsAndSectionPositions) {
    Editor e;
    // Empty space: nothing picked, no position shown, ready for a new bar.
    EXPECT_EQ(e.click(3000, e.row(3) + 100), KetQuaClick::KhongGi);
    EXPECT_EQ(e.chon.ThepDangChon, cad::kNoHandle);
    EXPECT_TRUE(e.shownCircles().empty());
    for (const char* n : {"spnSHT", "cmbDuongKinh", "btnVB", "btnKU", "txtCDNT", "txtGNVB", "chkTDTN"})
        EXPECT_TRUE(e.on(n)) << n;
    for (const char* n : {"BtnUpdate", "BtnXoa", "tbXoaThep", "PopXoaThep", "tbCapNhat", "PopCapNhat"})
        EXPECT_FALSE(e.on(n)) << n;

    // A bottom bar: picked, its values shown, its polyline highlighted, btnVB on.
    e.d().ThepDuoi[1].SH = 7;
    // The mark was set on the record after drawing, so finding 7 in the control below shows that
    // the click reads the record and not the drawn figures.
    EXPECT_EQ(e.clickBar("THEPDUOI", 1), KetQuaClick::KhongGi);
    const cad::Entity* m = e.main("THEPDUOI", 1);
    ASSERT_EQ(e.chon.ThepDangChon, m->handle);
    // The main line is the one picked, but it is hidden while its polyline is highlighted. The
    // handle kept in ThepDangChon is still that of the main line.
    EXPECT_EQ(m->displayState, cad::DisplayState::Hidden);
    EXPECT_EQ(e.shapeOf(m->handle)->displayState, cad::DisplayState::Highlighted);
    EXPECT_EQ(e.dk.spnSHT, 7);
    EXPECT_EQ(e.dk.spnVTT, 2);
    // The control counts spans from 0 and the record from 1, so span 2 shows as 1.
    EXPECT_EQ(e.dk.cmbTTNDau, 1);
    EXPECT_EQ(e.dk.txtKCD, "500");
    EXPECT_TRUE(e.on("btnVB"));
    EXPECT_TRUE(e.on("BtnUpdate"));
    EXPECT_TRUE(e.on("BtnXoa"));
    EXPECT_FALSE(e.on("txtCDNT")); // straight bar
    // Layer 1, position 2 of the bottom face: two circles below the middle.
    const auto bottom = e.shownCircles();
    ASSERT_EQ(bottom.size(), 2u);
    // The middle of the section is at height 0, so a negative y means the bottom face.
    for (const cad::Point3& p : bottom) EXPECT_LT(p.y, 0);

    // A top bar of layer 1, position 1: btnVB off, the two top corners shown.
    e.d().ThepTren[0].ktt = 4;
    // Two different lengths show whether left and right get mixed up: the right control must read
    // 400, not 300.
    e.d().ThepTren[0].lneo = {300, 400};
    BoiCanhSuaThep c = e.ctx();
    // The shape and lengths were changed in the record alone, so the elevation is drawn again
    // before the bar is clicked.
    VeLaiDamNhapThep(c, {1200, 600}, {}, {});
    EXPECT_EQ(e.clickBar("THEPTREN", 0), KetQuaClick::KhongGi);
    EXPECT_FALSE(e.on("btnVB"));
    EXPECT_EQ(e.dk.DangThanhChon, kUonHaiDau);
    EXPECT_TRUE(e.on("txtCDNT"));
    EXPECT_TRUE(e.on("txtCDNP"));
    EXPECT_EQ(e.dk.txtCDNP, "400");
    const auto corners = e.shownCircles();
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_DOUBLE_EQ(corners[0].y, corners[1].y);
    EXPECT_DOUBLE_EQ(corners[0].x, -corners[1].x);
    // The corners are derived from the section grid: the highest grid line gives y, and the last
    // vertical one gives the distance from the middle, equal on both sides.
    const double topY = std::max_element(e.mc.LuoiH.begin(), e.mc.LuoiH.end())[0];
    EXPECT_DOUBLE_EQ(corners[0].y, topY);
    EXPECT_DOUBLE_EQ(std::fabs(corners[0].x), e.mc.LuoiB.back());

    // A side bar: both middle positions, the straight shape forced.
    e.dk.DangThanhChon = kVaiBo;
    EXPECT_EQ(e.clickBar("THEPCT", 0), KetQuaClick::KhongGi);
    EXPECT_EQ(e.dk.spnLopThep, 0);
    EXPECT_EQ(e.dk.DangThanhChon, kThang);
    EXPECT_FALSE(e.on("btnVB"));
    EXPECT_FALSE(e.on("btnU2D"));
    EXPECT_TRUE(e.on("btnKU"));
    const auto middle = e.shownCircles();
    ASSERT_EQ(middle.size(), 2u);
    for (const cad::Point3& p : middle) EXPECT_DOUBLE_EQ(p.y, 0);

    // Empty space again hides them.
    e.click(3000, e.row(3) + 100);
    EXPECT_TRUE(e.shownCircles().empty());
    EXPECT_EQ(e.chon.ThepDangChon, cad::kNoHandle);
}

TEST_F(SuaThep, ClickOnZoneAndAreaTextAsksForTheirDialogsAndChangesNothing) {
    KArrDamLT beams = {beam()};
    // k / 2 is a whole-number division: zones 0 and 1 fall in span 1, zones 2 and 3 in span 2 and
    // zone 4 in span 3. k % 2 moves the second zone of a pair by 1000, so zone 2 runs from 200 to
    // 1200 of span 2.
    for (int k = 0; k < 5; ++k) {
        KThDaiMC z;
        z.DK = 8;
        z.UD = 150;
        z.TDThep[0] = {1 + k / 2, 200.0 + 1000 * (k % 2)};
        z.TDThep[1] = {1 + k / 2, 1200.0 + 1000 * (k % 2)};
        beams[0].ThDai.push_back(z);
    }
    // Five stations are shown through three texts. The third text stands for the last value, so
    // the dialog must offer 500 and not the 300 found at index 2.
    beams[0].Nhip[1].DTThepMCDuoi = {100, 200, 300, 400, 500};
    Editor e(beams);
    // A copy, compared at the end to show that asking for a dialog writes nothing to the record.
    // The writing is left to GhiThepDai and GhiDienTich.
    const Kdamlt before = e.d();

    const auto dims = e.zoneDims();
    ASSERT_EQ(dims.size(), 5u);
    const cad::DimensionData* dd = dims[2]->as<cad::DimensionData>();
    // The middle of the dimension line, at the height of its location point and between the two
    // measured points.
    EXPECT_EQ(e.click((dd->p1.x + dd->p2.x) / 2, dd->location.y), KetQuaClick::MoThepDai);
    EXPECT_EQ(e.chon.DimThepDaiChon, dims[2]->handle);
    EXPECT_EQ(ChiSoThepDai(e.ve, dims[2]->handle, e.d()), 2);

    // A zone label naming zone 7 of five opens nothing.
    e.ve.find(dims[2]->handle)->label = "THEPDAI-7";
    EXPECT_EQ(e.click((dd->p1.x + dd->p2.x) / 2, dd->location.y), KetQuaClick::KhongGi);

    // The required-area text of span 2, bottom section 3.
    const cad::Entity* t = e.areaText("DT thep duoi 3", 1);
    ASSERT_NE(t, nullptr);
    // A text is hit through the middle of its extents, since its insertion point may lie on the
    // edge of the box.
    const cad::Extents box = e.ve.extentsOf(*t);
    EXPECT_EQ(e.click((box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2), KetQuaClick::MoDienTich);
    EXPECT_EQ(e.chon.NhipDTChon, 1);
    EXPECT_EQ(e.chon.MatCatDTChon, 5);
    EXPECT_EQ(e.chon.ThepDangChon, cad::kNoHandle);
    EXPECT_FALSE(e.on("BtnUpdate"));
    const auto shown = DienTichDangChon(e.ctx());
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->tieuDe, "Diện tích thép dưới mặt cắt thứ ba, nhịp thứ 2");
    EXPECT_DOUBLE_EQ(shown->mm2, 500);
    EXPECT_EQ(e.d(), before);
}

TEST_F(SuaThep, ClicksWhilePointsAreEnteredOrARequestRunsAndSwitchedOffLayers) {
    Editor e;
    // Entering points: only the snapped x is kept.
    e.chon.CheDoNhapDiem = true;
    e.bat.DangBatDiemLuoi = true;
    const cad::Point3 p{2010, e.row(0) + 30, 0}; // near the grid line at 2000 (1/3 of span 1)
    EXPECT_EQ(e.click(p.x, p.y), KetQuaClick::DiemNhap);
    EXPECT_DOUBLE_EQ(e.chon.XDiemBat, 2000);
    EXPECT_EQ(e.chon.ThepDangChon, cad::kNoHandle);
    // The map is still empty: a click that enters a point must not touch the controls, or the
    // values set for the new bar would be lost half-way.
    EXPECT_TRUE(e.dk.BatTat.empty());

    // A point request of the view runs: nothing happens, and nothing blocks "Cập nhật" afterwards.
    e.chon.CheDoNhapDiem = false;
    e.chon.DangChayLenh = true;
    EXPECT_EQ(e.clickBar("THEPDUOI", 0), KetQuaClick::BoQua);
    EXPECT_EQ(e.chon.ThepDangChon, cad::kNoHandle);
    // If this flag stayed set after the ignored click, BtnUpdateClick would refuse to work from
    // then on.
    EXPECT_FALSE(e.chon.DangXuLyClick);
    e.chon.DangChayLenh = false;

    // Layers switched off before a click stay off; a bar on a shown layer is still picked.
    e.ve.findLayer("Axis")->hidden = true;
    e.ve.findLayer("Text")->hidden = true;
    e.clickBar("THEPDUOI", 0);
    EXPECT_NE(e.chon.ThepDangChon, cad::kNoHandle);
    EXPECT_TRUE(e.ve.findLayer("Axis")->hidden);
    EXPECT_TRUE(e.ve.findLayer("Text")->hidden);
    // The steel layer was shown before the click and has to stay so, which rules out a click that
    // simply hides the lot.
    EXPECT_FALSE(e.ve.findLayer("Steel")->hidden);
}

// ---- zone and area dialogs' writes

TEST_F(SuaThep, ZoneWriteSetsTheZoneAndItsDimensionText) {
    KArrDamLT beams = {beam()};
    KThDaiMC z;
    z.DK = 8;
    z.UD = 150;
    z.TDThep[0] = {1, 400};
    z.TDThep[1] = {1, 1600};
    beams[0].ThDai = {z};
    Editor e(beams);
    const auto dims = e.zoneDims();
    ASSERT_EQ(dims.size(), 1u);
    // The zone is 1600 - 400 = 1200 long. At a spacing of 100 that makes 12 gaps and so 13
    // stirrups, which is the count expected in the text. %%C is the CAD code for the diameter
    // sign.
    EXPECT_TRUE(GhiThepDai(e.ve, dims[0]->handle, e.d(), 3, 10, 100));
    EXPECT_EQ(dims[0]->as<cad::DimensionData>()->textOverride, "1200 (13%%C10a100)");
    EXPECT_EQ(e.d().ThDai[0].SH, 3);
    EXPECT_EQ(e.d().ThDai[0].DK, 10);
    EXPECT_DOUBLE_EQ(e.d().ThDai[0].UD, 100);
    // Without a dimension there is no zone to write to, so the call reports false.
    EXPECT_FALSE(GhiThepDai(e.ve, cad::kNoHandle, e.d(), 1, 1, 1));
}

// A zone's new spacing that puts its last stirrup on the next zone's start takes that stirrup from the next
// zone's count: both dimensions say what the drawing and the schedule count.
TEST_F(SuaThep, AZonesNewSpacingRecountsTheZoneAfterIt) {
    KArrDamLT beams = {beam()};
    KThDaiMC first;
    first.DK = 8;
    first.UD = 160; // 400 .. 1600: 8 stirrups, the last at 1520
    first.TDThep = {KTDThep{1, 400}, KTDThep{1, 1600}};
    KThDaiMC next = first;
    next.UD = 200; // 1600 .. 2800: 7 stirrups
    next.TDThep = {KTDThep{1, 1600}, KTDThep{1, 2800}};
    beams[0].ThDai = {first, next};
    Editor e(beams);
    const auto dims = e.zoneDims();
    ASSERT_EQ(dims.size(), 2u);
    // At first the stirrup at 1520 does not reach 1600, so the second zone counts its own full
    // set: 1200 / 200 = 6 gaps and 7 stirrups.
    EXPECT_EQ(dims[1]->as<cad::DimensionData>()->textOverride, "1200 (7%%C8a200)");
    // With a spacing of 100 the last stirrup stands at 400 + 12 x 100 = 1600, the start of the
    // next zone. That place is counted once, in the first zone, so the second drops from 7 to 6
    // although its own values are unchanged.
    EXPECT_TRUE(GhiThepDai(e.ve, dims[0]->handle, e.d(), 3, 8, 100));
    EXPECT_EQ(dims[0]->as<cad::DimensionData>()->textOverride, "1200 (13%%C8a100)");
    EXPECT_EQ(dims[1]->as<cad::DimensionData>()->textOverride, "1200 (6%%C8a200)");
}

// Spans designed at more than three stations keep every station's value; shorter arrays are brought to three.
TEST_F(SuaThep, RequiredAreasOfTheClickedSpanKeepEveryStation) {
    const struct {
        const char* name;
        std::vector<double> top, bottom;
        std::vector<double> topAfter, bottomAfter;
    } cases[] = {
        {"five values", {1250, 900, 380, 760, 1490}, {1, 2, 3, 4, 5}, {1250, 900, 380, 760, 1490}, {1, 2, 3, 4, 5}},
        {"four values", {10, 20, 30, 40}, {100, 200, 300}, {10, 20, 30, 40}, {100, 200, 300}},
        {"short arrays take the shown texts for zeros", {}, {450}, {450, 0, 0}, {450, 0, 0}},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        Editor e;
        e.d().Nhip[0].DTThepMCTren = cs.top;
        e.d().Nhip[0].DTThepMCDuoi = cs.bottom;
        // The texts show "4.5" where an array is short (as the previous read-back left them).
        if (cs.top.empty()) {
            // The texts show cm² and the record holds mm², so "4.5" becomes 450 for the empty top
            // array. The bottom array already has its first value, 450, so the "9" written to its
            // text must be ignored.
            e.ve.find(e.tt.TextYeuCau.Tren1[0])->as<cad::TextData>()->text = "4.5";
            e.ve.find(e.tt.TextYeuCau.Duoi1[0])->as<cad::TextData>()->text = "9";
        }
        // A copy of the span is filled in, and the comparison is made on that copy.
        KNhip span = e.d().Nhip[0];
        BaGiaTriDienTich(e.ctx(), 0, span);
        EXPECT_EQ(span.DTThepMCTren, cs.topAfter);
        EXPECT_EQ(span.DTThepMCDuoi, cs.bottomAfter);
    }
}

TEST_F(SuaThep, AreaWriteChangesOnlyTheClickedSpanAndArrangesTheBeamAgain) {
    KArrDamLT beams = {beam()};
    for (KNhip& n : beams[0].Nhip) {
        n.DTThepMCTren = {900, 300, 900};
        n.DTThepMCDuoi = {300, 800, 300};
    }
    // Five stations in span 3, with different values at indices 1 and 2, so the test can tell
    // which of them the middle text stands for. The other two spans keep three stations.
    beams[0].Nhip[2].DTThepMCDuoi = {300, 500, 800, 500, 300};
    beams[0].Nhip[2].DTThepMCTren = {900, 400, 300, 400, 900};
    Editor e(beams);
    const Kdamlt before = e.d();
    const cad::Entity* t = e.areaText("DT thep duoi 2", 2);
    const cad::Extents box = e.ve.extentsOf(*t);
    ASSERT_EQ(e.click((box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2), KetQuaClick::MoDienTich);
    EXPECT_EQ(DienTichDangChon(e.ctx())->tieuDe, "Diện tích thép dưới mặt cắt thứ hai, nhịp thứ 3");
    // 5 / 2 = 2.5 is rounded to the even number 2, which gives index 1 and the value 500. Rounding
    // upwards would give index 2 and 800, so this number fixes the rounding rule as well.
    EXPECT_DOUBLE_EQ(DienTichDangChon(e.ctx())->mm2, 500);

    KThietKeDam ts;
    ts.DKThepMax = 28;
    ts.DKThepMin = 14;
    kp::drawing::LibraryState state;
    state.LoiBoTriThep = true; // an earlier command's error does not stop this one
    BoiCanhSuaThep c = e.ctx();
    // The area is passed in mm². It goes to the station found by the click, so the click must come
    // first: it sets the span and the section that are written.
    ASSERT_TRUE(GhiDienTich(c, ts, 1200, state));
    EXPECT_EQ(e.d().ThongSoThietKe.DKThepMax, 28);
    EXPECT_EQ(e.d().ThongSoThietKe.DKThepMin, 14);
    // The middle text of five stations shows the second (Round(5 / 2) - 1): that one is written, the support
    // and other stations' values stay.
    EXPECT_EQ(e.d().Nhip[2].DTThepMCDuoi, (std::vector<double>{300, 1200, 800, 500, 300}));
    EXPECT_EQ(e.d().Nhip[2].DTThepMCTren, (std::vector<double>{900, 400, 300, 400, 900}));
    // The spans that were not clicked must keep their arrays, even though the whole beam is
    // arranged again.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(e.d().Nhip[i].DTThepMCTren, before.Nhip[i].DTThepMCTren);
        EXPECT_EQ(e.d().Nhip[i].DTThepMCDuoi, before.Nhip[i].DTThepMCDuoi);
    }
    // Arranged again: the hand-made bars are replaced by the arrangement's.
    EXPECT_NE(e.d().ThepDuoi, before.ThepDuoi);
    EXPECT_FALSE(e.d().ThepDuoi.empty());
    EXPECT_EQ(e.chon.ThepDangChon, cad::kNoHandle);
    // The texts are checked after a redraw, where 1200 mm² reads as "12". The last line then looks
    // for the bar with the highest index, which shows that the new list was drawn to its end.
    VeLaiDamNhapThep(c, {1200, 600}, {}, {});
    EXPECT_EQ(e.text(e.tt.TextYeuCau.Duoi2, 2), "12");
    EXPECT_NE(e.main("THEPDUOI", static_cast<int>(e.d().ThepDuoi.size()) - 1), nullptr);
}

// ---- shape buttons and the hook rule

TEST_F(SuaThep, ShapeButtonsAndTheHookRule) {
    Editor e;
    e.dk.cmbDuongKinh = "20";
    // The proposed bent-up lengths are 30 times the diameter: 30 x 20 = 600 on both sides.
    btnVBClick(e.dk);
    EXPECT_EQ(e.dk.txtCDNT, "600");
    EXPECT_EQ(e.dk.txtCDNP, "600");
    EXPECT_EQ(e.dk.txtGNVB, "45");
    EXPECT_EQ(e.dk.LblCDNP, "Đoạn kéo dài phài");
    EXPECT_TRUE(e.on("txtGNVB"));
    // Going back to the straight shape puts the lengths at 0 and locks their fields, so values
    // from the shape before cannot end up in a straight bar.
    btnKUClick(e.dk);
    EXPECT_EQ(e.dk.txtCDNT, "0");
    EXPECT_FALSE(e.on("txtCDNT"));
    EXPECT_FALSE(e.on("txtGNVB"));
    EXPECT_EQ(e.dk.DangThanhChon, kThang);

    // d 20, cover 25, layer 2: into the column below h - 2a + 30d, otherwise h - 2a - a.
    const struct {
        const char* name;
        int kd;
        int form;
        double cgd;
        double bgd;
        int startSpan;
        const char* kcd;
        int endSpan;
        const char* kcc;
        const char* left;
        const char* right;
    } cases[] = {
        {"column below", 0, 0, 3000, 400, 0, "100", 0, "3000", "1050", "1050"},
        {"beam kind 1", 1, 0, 3000, 400, 0, "100", 0, "3000", "425", "425"},
        {"free end with a short column", 0, 1, 500, 400, 0, "100", 0, "3000", "425", "425"},
        {"free end with a long column", 0, 1, 700, 400, 0, "100", 0, "3000", "1050", "1050"},
        {"no column below", 0, 0, 3000, 0, 0, "100", 0, "3000", "425", "425"},
        {"deeper neighbours at supports", 0, 0, 3000, 400, 2, "0", 0, "6000", "1150", "1150"},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        Editor h;
        h.d().kd = cs.kd;
        // The same values go to all supports, so the result does not depend on which of them the
        // bar's ends find.
        for (Kgoi& g : h.d().Goi) {
            g.DinhDangGoi = static_cast<std::uint8_t>(cs.form);
            g.cgd = cs.cgd;
            g.bgd = cs.bgd;
        }
        h.dk.cmbDuongKinh = "20";
        h.dk.spnLopThep = 2;
        // Start and end are given through the controls and no bar is picked here; the rule works
        // from these values and the supports around them.
        h.dk.cmbTTNDau = cs.startSpan;
        h.dk.txtKCD = cs.kcd;
        h.dk.cmbTTNCuoi = cs.endSpan;
        h.dk.txtKCC = cs.kcc;
        BoiCanhSuaThep c = h.ctx();
        btnUonClick(c, kUonHaiDau);
        EXPECT_EQ(h.dk.txtCDNT, cs.left);
        EXPECT_EQ(h.dk.txtCDNP, cs.right);
        EXPECT_EQ(h.dk.DangThanhChon, kUonHaiDau);
        EXPECT_EQ(h.dk.LblCDNT, "Chiều dài neo trái");
    }
    // A picked bottom bar takes 15 x d whatever the supports.
    e.clickBar("THEPDUOI", 0);
    // The control holds 18 while the picked bar was made with 20. The result of 15 x 18 = 270
    // shows that the control counts, and both lengths are filled although just the left end is
    // hooked.
    e.dk.cmbDuongKinh = "18";
    BoiCanhSuaThep c = e.ctx();
    btnUonClick(c, kUonDauTrai);
    EXPECT_EQ(e.dk.txtCDNT, "270");
    EXPECT_EQ(e.dk.txtCDNP, "270");
}

// ---- new bars

TEST_F(SuaThep, NewBarsTakeRowLayerSpansAnchorageAndTheNextMark) {
    struct Case {
        const char* name;
        int row;         // row of the first point (the click lies 40 off it)
        double x1, x2;   // x of the two clicks
        int button;      // shape button down
        bool autoAnchor; // chkTDTN
        bool secondary;  // a secondary beam straddles support 1
        const char* kind;
        int lop;
        int span0;
        double at0;
        int span1;
        double at1;
        double leftLength;
        int shape;
    };
    // d 16, cover 25, columns reaching 200 past every support axis, 400 wide; span depths 500, 600, 500.
    const Case cases[] = {
        {"bottom bar near row 7 with hooks asked", 7, 2000, 4000, kUonHaiDau, true, false, "THEPDUOI", 1, 1, 2000, 1,
         4000, 15 * 16, kUonHaiDau},
        {"side bar near row 6", 6, 2000, 4000, kUonHaiDau, true, false, "THEPCT", 0, 1, 2000, 1, 4000, 500 + 480,
         kThang},
        {"support to support, pulled into both", 0, 6000, 10000, kThang, true, false, "THEPTREN", 1, 2, -175, 2,
         4000 + 175, 600 - 25 + 480, kThang},
        {"support to support, not pulled", 0, 6000, 10000, kThang, false, false, "THEPTREN", 1, 2, 0, 2, 4000,
         600 - 25 + 480, kThang},
        {"secondary beam straddling the start support", 2, 6000, 8670, kThang, true, true, "THEPTREN", 2, 2,
         -(290 - 25), 2, 2670, 600 - 50 + 480, kThang},
        {"second click left of the first: the end stops at the last support", 9, 14000, 4000, kThang, true, false,
         "THEPDUOI", 2, 3, 4000, 3, 6000 + 175, 15 * 16, kThang},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        Editor e;
        if (cs.secondary) {
            KDamPhu dp;
            // The beam's centre lies 10 past the support and it is 600 wide, so it reaches 300 -
            // 10 = 290 back over the axis. Less the cover, a bar anchored in it starts at -(290 -
            // 25) = -265, further than the 175 the column allows.
            dp.dx = 10;
            dp.bdp = 600;
            e.d().Nhip[1].damphu = {dp};
        }
        e.dk.DangThanhChon = cs.button;
        e.dk.chkTDTN = cs.autoAnchor;
        e.dk.cmbDuongKinh = "16";
        e.dk.spnSHT = 4;
        const double y = e.row(cs.row) + 40;
        // The second point lies 300 lower, so it is well off the first one's row. The bar must
        // still land on cs.row, which shows that the first click alone chooses the row.
        ClickedPoints pts(e, {cad::Point3{cs.x1, y, 0}, cad::Point3{cs.x2, y - 300, 0}});
        BoiCanhSuaThep c = e.ctx();
        ASSERT_TRUE(BtnNhapMoiClick(c, pts));
        EXPECT_EQ(pts.asked, 2);
        // The command switches these on for the two requests and has to clear them again. Left on,
        // they would turn the next click into a point entry or make the editor ignore it.
        EXPECT_FALSE(e.chon.DangChayLenh);
        EXPECT_FALSE(e.chon.CheDoNhapDiem);
        EXPECT_FALSE(e.bat.DangBatDiemLuoi);
        EXPECT_EQ(e.dk.ConTro, 0);
        const std::string kind = cs.kind;
        const std::vector<KThepDC>& list =
            kind == "THEPTREN" ? e.d().ThepTren : kind == "THEPDUOI" ? e.d().ThepDuoi : e.d().ThepCT;
        const KThepDC& b = list.back();
        // The control stood at 4, so the new bar takes 5 and the control moves with it. In the
        // refusals below the control stays where it was.
        EXPECT_EQ(b.SH, 5);
        EXPECT_EQ(e.dk.spnSHT, 5);
        EXPECT_EQ(b.Lop, cs.lop);
        EXPECT_EQ(b.DK, 16);
        EXPECT_EQ(b.TDThep[0].TTNhip, cs.span0);
        EXPECT_DOUBLE_EQ(b.TDThep[0].TD, cs.at0);
        EXPECT_EQ(b.TDThep[1].TTNhip, cs.span1);
        EXPECT_DOUBLE_EQ(b.TDThep[1].TD, cs.at1);
        EXPECT_DOUBLE_EQ(b.lneo[0], cs.leftLength);
        // Hooks were asked for in the side-bar case too, but that bar is expected straight: the
        // row overrules the shape button.
        EXPECT_EQ(b.ktt, cs.shape);
        EXPECT_EQ(static_cast<int>(list.size()), kind == "THEPTREN"   ? e.d().sthepTren
                                                 : kind == "THEPDUOI" ? e.d().sthepDuoi
                                                                      : e.d().sothepCT);
        // The new bar is picked: its main line on its row, its shape highlighted, the controls showing it.
        const cad::Entity* m = e.main(kind, static_cast<int>(list.size()) - 1);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(e.chon.ThepDangChon, m->handle);
        EXPECT_DOUBLE_EQ(m->as<cad::LineData>()->start.y, e.row(cs.row));
        EXPECT_EQ(e.shapeOf(m->handle)->displayState, cad::DisplayState::Highlighted);
        EXPECT_EQ(e.dk.cmbTTNDau, cs.span0 - 1);
        // The bent-up shape is offered for bottom bars and stays off for top and side bars.
        EXPECT_EQ(e.on("btnVB"), kind == "THEPDUOI");
        EXPECT_TRUE(e.on("BtnUpdate"));
        if (cs.lop == 0) {
            EXPECT_FALSE(e.on("txtCDNT"));
            EXPECT_EQ(e.shownCircles().size(), 2u);
            for (const cad::Point3& p : e.shownCircles()) EXPECT_DOUBLE_EQ(p.y, 0);
        }
    }
}

TEST_F(SuaThep, NewBarRefusalsDrawNothingAndRestoreTheFlags) {
    struct Case {
        const char* name;
        std::vector<std::optional<cad::Point3>> points;
        const char* angle;
        int asked;
        bool message;
    };
    Editor probe;
    const double band = 0; // the beam's band, off every row
    const double r0 = probe.row(0);
    const Case cases[] = {
        {"first request cancelled", {std::nullopt}, "45", 1, false},
        {"second request cancelled", {cad::Point3{2000, r0, 0}, std::nullopt}, "45", 2, false},
        {"first point off the rows", {cad::Point3{2000, band, 0}, cad::Point3{4000, band, 0}}, "45", 2, false},
        {"no length", {cad::Point3{2000, r0, 0}, cad::Point3{2000, r0, 0}}, "45", 2, false},
        {"first point at the last support", {cad::Point3{16000, r0, 0}, cad::Point3{4000, r0, 0}}, "45", 2, false},
        {"bent-up bar with angle 0", {}, "0", 0, true},
        {"bent-up bar with angle 90", {}, "90", 0, true},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        messages.clear();
        Editor e;
        // Without grid points the clicks are not snapped.
        for (int i = 0; i < e.ve.count(); ++i)
            if (e.ve.item(i).kind() == cad::EntityKind::Point) e.ve.item(i).displayState = cad::DisplayState::Hidden;
        // The cast to std::string makes this a comparison of text; two const char* would be
        // compared by address. Cases with a valid angle use the straight shape, the others the
        // bent-up one, for which the angle matters.
        e.dk.DangThanhChon = cs.angle == std::string("45") ? kThang : kVaiBo;
        e.dk.txtGNVB = cs.angle;
        const Kdamlt before = e.d();
        const int figures = e.ve.count();
        ClickedPoints pts(e, cs.points);
        BoiCanhSuaThep c = e.ctx();
        EXPECT_FALSE(BtnNhapMoiClick(c, pts));
        EXPECT_EQ(pts.asked, cs.asked);
        EXPECT_EQ(e.d(), before);
        EXPECT_EQ(e.ve.count(), figures);
        EXPECT_EQ(e.chon.ThepDangChon, cad::kNoHandle);
        EXPECT_FALSE(e.chon.DangChayLenh);
        EXPECT_FALSE(e.chon.CheDoNhapDiem);
        EXPECT_EQ(e.dk.ConTro, 0);
        // A refused entry must not use up a mark: the control still shows 1.
        EXPECT_EQ(e.dk.spnSHT, 1);
        EXPECT_EQ(!messages.messages().empty(), cs.message);
        // The refusal that gives a message also puts the focus on the field to correct; the silent
        // ones leave the focus alone.
        EXPECT_EQ(e.dk.TieuDiem, cs.message ? "txtGNVB" : "");
    }
    // A second entry while one runs does nothing.
    Editor e;
    e.chon.DangChayLenh = true;
    // The list of points is empty, so a single request would throw. The flag is set by hand to
    // play the part of the entry already running.
    ClickedPoints none(e, {});
    BoiCanhSuaThep c = e.ctx();
    EXPECT_FALSE(BtnNhapMoiClick(c, none));
    EXPECT_EQ(none.asked, 0);
}

// ---- update

TEST_F(SuaThep, UpdateRewritesThePickedBarAndTheAreasFollow) {
    Editor e;
    e.clickBar("THEPDUOI", 1); // span 2, 500 to 3500
    const Kdamlt before = e.d();
    // Kept so the test can show that the area text has changed, besides checking its new value.
    const std::string providedMid = e.text(e.tt.TextBoTri.Duoi2, 1);

    // Beyond twice the span length: the field is focused and nothing changes.
    e.dk.txtKCD = "8001";
    BoiCanhSuaThep c = e.ctx();
    EXPECT_FALSE(BtnUpdateClick(c));
    EXPECT_EQ(e.dk.TieuDiem, "txtKCD");
    EXPECT_EQ(e.d(), before);
    // Cleared, and the first field put right, so that the next refusal can come from txtKCC alone.
    e.dk.TieuDiem.clear();
    e.dk.txtKCD = "500";
    e.dk.txtKCC = "-9000";
    EXPECT_FALSE(BtnUpdateClick(c));
    EXPECT_EQ(e.dk.TieuDiem, "txtKCC");

    // A valid change: 4 bars of 25 from span 2 at 1000 into span 3 at 1000, hooked at the start.
    e.dk.txtKCC = "1000";
    // The control counts from 0, so 2 means span 3. The bar then runs from 6000 + 1000 = 7000 to
    // 10000 + 1000 = 11000, which is checked on the line below.
    e.dk.cmbTTNCuoi = 2;
    e.dk.txtKCD = "1000";
    e.dk.spnSTT = 4;
    e.dk.cmbDuongKinh = "25";
    e.dk.DangThanhChon = kUonDauTrai;
    e.dk.txtCDNT = "375";
    ASSERT_TRUE(BtnUpdateClick(c));
    const KThepDC& b = e.d().ThepDuoi[1];
    EXPECT_EQ(b.ST, 4);
    EXPECT_EQ(b.DK, 25);
    EXPECT_EQ(b.ktt, kUonDauTrai);
    EXPECT_EQ(b.TDThep[0].TTNhip, 2);
    EXPECT_DOUBLE_EQ(b.TDThep[0].TD, 1000);
    EXPECT_EQ(b.TDThep[1].TTNhip, 3);
    EXPECT_DOUBLE_EQ(b.TDThep[1].TD, 1000);
    // The bars before and after it in the list must stay as they were; the label's index decides
    // which record is rewritten.
    EXPECT_EQ(e.d().ThepDuoi[0], before.ThepDuoi[0]);
    EXPECT_EQ(e.d().ThepDuoi[2], before.ThepDuoi[2]);
    const cad::Entity* m = e.main("THEPDUOI", 1);
    EXPECT_DOUBLE_EQ(m->as<cad::LineData>()->start.x, 7000);
    EXPECT_DOUBLE_EQ(m->as<cad::LineData>()->end.x, 11000);
    const cad::PolylineData* shape = e.shapeOf(m->handle)->as<cad::PolylineData>();
    // A hook at the start alone gives three points: the hook's end, the corner and the far end.
    // The first stands 375 above the second, the length typed in txtCDNT.
    ASSERT_EQ(shape->vertices.size(), 3u);
    EXPECT_DOUBLE_EQ(shape->vertices[0].y - shape->vertices[1].y, 375);
    // Mid-span of span 2 now carries 4 bars of 25 instead of 2 of 20.
    EXPECT_NE(e.text(e.tt.TextBoTri.Duoi2, 1), providedMid);
    // Four bars of 25 have 4 x 490.87 = 1963.5 mm², shown in cm² as 19.63.
    EXPECT_EQ(e.text(e.tt.TextBoTri.Duoi2, 1), "19.63");

    // Nothing happens while a click is handled, or with nothing picked.
    e.chon.DangXuLyClick = true;
    // The update refuses while a click is still being handled, as the controls may then hold the
    // values of another bar.
    EXPECT_FALSE(BtnUpdateClick(c));
    e.chon.DangXuLyClick = false;
    e.click(3000, e.row(3) + 100);
    EXPECT_FALSE(BtnUpdateClick(c));
}

// ---- automatic set-up

TEST_F(SuaThep, AutomaticStirrupZonesAndHangers) {
    struct Case {
        const char* name;
        double span;     // length of span 1
        double reach;    // columns reach this far past the support axes (both sides)
        double limit;    // LMaxMotKieuDai
        std::vector<double> zones; // zone lengths of span 1
    };
    const Case cases[] = {
        {"G 4020: q 1000", 4420, 200, 2500, {1000, 2020, 1000}},
        {"a span as long as the limit gets one zone", 2500, 200, 2500, {2100}},
        {"G not divisible by 40: the middle zone takes the rest", 5000, 205, 2500, {1150, 2290, 1150}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        KArrDamLT beams = {beam()};
        beams[0].Nhip[0].ChieuDaiNhip = cs.span;
        for (Kgoi& g : beams[0].Goi) {
            g.dxgt = g.dxgd = cs.reach;
            g.bgt = g.bgd = 2 * cs.reach;
        }
        Editor e(beams);
        ThongSoThietLapDai p;
        p.LMaxMotKieuDai = cs.limit;
        p.DK = 10;
        BoiCanhSuaThep c = e.ctx();
        BtnThietLapClick(c, p);
        std::vector<double> lengths;
        // Follows the zones of span 1 from face to face: a zone must begin where the one before
        // ended, and the last must end at the far column's face. This finds gaps and overlaps that
        // lengths alone would not show.
        double at = cs.reach;
        for (const KThDaiMC& z : e.d().ThDai) {
            if (z.TDThep[0].TTNhip != 1) continue;
            EXPECT_DOUBLE_EQ(z.TDThep[0].TD, at);
            at = z.TDThep[1].TD;
            lengths.push_back(z.TDThep[1].TD - z.TDThep[0].TD);
            EXPECT_EQ(z.DK, 10);
        }
        EXPECT_EQ(lengths, cs.zones);
        EXPECT_DOUBLE_EQ(at, cs.span - cs.reach);
        const KThDaiMC& first = e.d().ThDai.front();
        EXPECT_EQ(first.UD, 100);
        // With three zones, ThDai[1] is the middle of span 1 and has the wide spacing of 200. With
        // one zone it is already the first zone of span 2, an end zone, and so has 100.
        EXPECT_EQ(e.d().ThDai[1].UD, cs.zones.size() == 3 ? 200 : 100);
        EXPECT_EQ(e.d().sthepdai, static_cast<int>(e.d().ThDai.size()));
        // One dimension per zone, labelled by index, below the band.
        const auto dims = e.zoneDims();
        ASSERT_EQ(dims.size(), e.d().ThDai.size());
        const cad::DimensionData* d0 = dims[0]->as<cad::DimensionData>();
        EXPECT_EQ(dims[0]->label, "THEPDAI-0");
        EXPECT_TRUE(cad::sameName(dims[0]->layer, "DIM"));
        EXPECT_EQ(d0->style, "DIM11");
        EXPECT_DOUBLE_EQ(d0->p1.x, cs.reach);
        EXPECT_DOUBLE_EQ(d0->p1.y, -150);
        EXPECT_DOUBLE_EQ(d0->location.y, -300);
        // The zone's count of stirrups as the drawing places them (none where hangers stand).
        EXPECT_EQ(d0->textOverride, formatNumber(cs.zones[0]) + " (" +
                                        std::to_string(drawing::ViTriThepDaiDam(e.d())[0].size()) + "%%C10a100)");
    }
}

TEST_F(SuaThep, SetUpHangersOnlyForTheDrawnBeamWhenAskedAndFromTheElevationsOrigin) {
    KArrDamLT beams = {beam(), beam()};
    // Secondary beams of span 2 (4000 long) at 500 and 501 from the start and 500 from the end.
    for (Kdamlt& d : beams) {
        KDamPhu at500, at501, before500;
        // The three positions test the limit from both ends of the 4000 span: 500 from the start
        // and 4000 - 3500 = 500 from the end are too near for hangers, while 501 is just far
        // enough.
        at500.dx = 500;
        at501.dx = 501;
        before500.dx = 3500;
        for (KDamPhu* p : {&at500, &at501, &before500}) p->ThepGC = {1, 1, 6, 99};
        d.Nhip[1].damphu = {at500, at501, before500};
        // Set to 0 although three beams are listed, so that the 3 expected later proves the
        // counter was written anew.
        d.Nhip[1].sdp = 0;
        d.ThepDuoi[0].SH = 9;
    }
    // An offset on the drawn beam, which would move the dimensions from 200 to 1200 if it were
    // added to them.
    beams[1].xd = 1000;
    Editor e(beams, 1);
    // A full copy of the beam that is not drawn. With BoTriToanBo off it has to come through the
    // set-up unchanged.
    const Kdamlt other = e.Damlt[0];
    const size_t defaultDims = e.zoneDims().size();
    ASSERT_GT(defaultDims, 0u);

    ThongSoThietLapDai p;
    p.BoTriToanBo = false;
    p.KCGiaCuong = 40;
    p.SoThanhTrai = 3;
    p.SoThanhPhai = 5;
    BoiCanhSuaThep c = e.ctx();
    BtnThietLapClick(c, p);
    EXPECT_EQ(e.Damlt[0], other);
    const Kdamlt& d = e.d();
    EXPECT_EQ(d.Nhip[1].sdp, 3);
    EXPECT_EQ(d.Nhip[1].damphu[0].ThepGC, (KThepGiaCuong{1, 1, 6, 99}));
    // Left 3, right 5 and spacing 40 are the values set above. The 8 was not set here and comes
    // from the parameters' default.
    EXPECT_EQ(d.Nhip[1].damphu[1].ThepGC, (KThepGiaCuong{3, 5, 8, 40}));
    EXPECT_EQ(d.Nhip[1].damphu[2].ThepGC, (KThepGiaCuong{1, 1, 6, 99}));
    EXPECT_EQ(d.ThepDuoi[0].SH, 1); // renumbered from 1
    // The record's xd does not shift the dimensions: the first lies from the face of support 0.
    const auto dims = e.zoneDims();
    ASSERT_EQ(dims.size(), d.ThDai.size());
    EXPECT_DOUBLE_EQ(dims[0]->as<cad::DimensionData>()->p1.x, 200);
    // Span 1 has three zones, so the fourth dimension is the first of span 2 and starts at the
    // column face past its support, 6000 + 200.
    EXPECT_EQ(dims[3]->as<cad::DimensionData>()->p1.x, 6000 + 200);

    // Run again with the same values: the old dimensions go, the same number stand.
    const int figures = e.ve.count();
    BtnThietLapClick(c, p);
    EXPECT_EQ(e.zoneDims().size(), d.ThDai.size());
    EXPECT_EQ(e.ve.count(), figures);

    // For every listed beam: the other beam changes too.
    p.BoTriToanBo = true;
    BtnThietLapClick(c, p);
    EXPECT_EQ(e.Damlt[0].ThDai, d.ThDai);
    EXPECT_EQ(e.Damlt[0].Nhip[1].damphu[1].ThepGC, (KThepGiaCuong{3, 5, 8, 40}));
}

// ---- moves

TEST_F(SuaThep, MovesUpAndDownARow) {
    struct Case {
        const char* name;
        const char* kind;
        int row; // the bar's row before
        bool up;
        bool acts;
        int rowAfter;
        int lopAfter;
    };
    const Case cases[] = {
        {"up on a top bar in row 5 does nothing", "THEPTREN", 5, true, false, 5, 3},
        {"down on a top bar in row 0 stays and relabels", "THEPTREN", 0, false, true, 0, 1},
        {"up on a bottom bar in row 7 stays and relabels", "THEPDUOI", 7, true, true, 7, 1},
        {"down on a bottom bar in row 11 stays and relabels", "THEPDUOI", 11, false, true, 11, 3},
        {"top row 1 up to row 2", "THEPTREN", 1, true, true, 2, 2},
        {"top row 3 down to row 2", "THEPTREN", 3, false, true, 2, 2},
        {"top row 1 down to row 0", "THEPTREN", 1, false, true, 0, 1},
        {"bottom row 8 down to row 9", "THEPDUOI", 8, false, true, 9, 2},
        {"bottom row 10 up to row 9", "THEPDUOI", 10, true, true, 9, 2},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        Editor e;
        const std::string kind = cs.kind;
        cad::Entity* m = e.main(kind, 0);
        cad::LineData* l = m->as<cad::LineData>();
        // The line is set on the row by hand, so the move has to take its start from the line's
        // height and not from the layer in the record.
        l->start.y = l->end.y = e.row(cs.row);
        // The label still says layer 2 (wrong on purpose: a relabel shows).
        m->label = "0-" + kind + "-2-0";
        std::vector<KThepDC>& list = kind == "THEPTREN" ? e.d().ThepTren : e.d().ThepDuoi;
        list[0].Lop = 2;
        // Picked, with the controls showing the bar (the move rebuilds the shape from them).
        e.chon.ThepDangChon = m->handle;
        const KThepDC& b = list[0];
        e.dk.cmbTTNDau = b.TDThep[0].TTNhip - 1;
        e.dk.txtKCD = formatNumber(b.TDThep[0].TD);
        e.dk.cmbTTNCuoi = b.TDThep[1].TTNhip - 1;
        e.dk.txtKCC = formatNumber(b.TDThep[1].TD);
        // Handles are kept because the shape is replaced by a move: a new handle means it was
        // rebuilt, the same handle that nothing was done.
        const cad::Handle shapeBefore = e.shapeOf(m->handle)->handle;
        // Emptied after the controls were filled, so a refused move can be recognised by the map
        // still being empty.
        e.dk.BatTat.clear();
        BoiCanhSuaThep c = e.ctx();
        EXPECT_EQ(DichThep(c, cs.up), cs.acts);
        // The main line is moved in place, so `l` and `m` stay valid while the shape beside them
        // is replaced.
        EXPECT_DOUBLE_EQ(l->start.y, e.row(cs.rowAfter));
        EXPECT_DOUBLE_EQ(l->end.y, e.row(cs.rowAfter));
        const int lop = cs.acts ? cs.lopAfter : 2;
        EXPECT_EQ(list[0].Lop, lop);
        EXPECT_EQ(m->label, "0-" + kind + "-" + std::to_string(lop) + "-0");
        EXPECT_EQ(e.d().CaoDoDam, "3.6");
        if (cs.acts) {
            EXPECT_EQ(e.dk.spnLopThep, cs.lopAfter);
            EXPECT_NE(e.shapeOf(m->handle)->handle, shapeBefore); // rebuilt
            EXPECT_EQ(e.shapeOf(m->handle)->displayState, cad::DisplayState::Highlighted);
            EXPECT_DOUBLE_EQ(e.shapeOf(m->handle)->as<cad::PolylineData>()->vertices[0].y, e.row(cs.rowAfter));
            EXPECT_TRUE(e.on("BtnUpdate"));
        } else {
            EXPECT_EQ(e.shapeOf(m->handle)->handle, shapeBefore);
            EXPECT_TRUE(e.dk.BatTat.empty());
        }
    }
}

TEST_F(SuaThep, MoveOfABarOnTheAxisOrASideBarOrWithoutPick) {
    Editor e;
    cad::Entity* m = e.main("THEPTREN", 0);
    e.clickBar("THEPTREN", 0);
    cad::LineData* l = m->as<cad::LineData>();
    // Height 0 lies on neither side, so the direction cannot be read from the position. The bar's
    // kind decides: a top bar goes up by one row distance.
    l->start.y = l->end.y = 0;
    BoiCanhSuaThep c = e.ctx();
    ASSERT_TRUE(miDichThepLenClick(c)); // a top bar: it goes up one step
    EXPECT_DOUBLE_EQ(l->start.y, e.row(1) - e.row(0));

    e.clickBar("THEPCT", 0);
    const double side = e.line("THEPCT", 0).start.y;
    // Side bars have a single row, so there is nowhere to move them and the call must leave the
    // line where it is.
    EXPECT_FALSE(miDichThepXuongClick(c));
    EXPECT_DOUBLE_EQ(e.line("THEPCT", 0).start.y, side);

    e.click(3000, e.row(3) + 100);
    EXPECT_FALSE(miDichThepLenClick(c));
}

// ---- deletes

TEST_F(SuaThep, DeletingBarsKeepsTheOthersInOrderAndLabelsNamingThem) {
    Editor e;
    // Copies, not references: the delete closes the gap in the list, so index 1 holds the former
    // third bar afterwards.
    const KThepDC first = e.d().ThepDuoi[0], third = e.d().ThepDuoi[2];
    e.clickBar("THEPDUOI", 1);
    BoiCanhSuaThep c = e.ctx();
    ASSERT_TRUE(BtnXoaClick(c));
    ASSERT_EQ(e.d().ThepDuoi.size(), 2u);
    EXPECT_EQ(e.d().sthepDuoi, 2);
    EXPECT_EQ(e.d().ThepDuoi[0], first);
    EXPECT_EQ(e.d().ThepDuoi[1], third);
    EXPECT_EQ(e.chon.ThepDangChon, cad::kNoHandle);
    EXPECT_FALSE(e.on("BtnXoa"));
    // Deleting has to take the highlighted shape away with its line; one left behind would belong
    // to no record.
    EXPECT_EQ(e.count([](const cad::Entity& x) { return x.displayState == cad::DisplayState::Highlighted; }), 0);
    // The label of the former third bar names index 1; deleting it removes the right record.
    const cad::LineData& l = e.line("THEPDUOI", 1);
    // The bar that had index 2 is now found under index 1 and still starts at 500 in span 3, which
    // begins at 10000. The labels must be rewritten with the list, because the next delete finds
    // its record through them.
    EXPECT_DOUBLE_EQ(l.start.x, 10000 + 500);
    EXPECT_EQ(e.main("THEPDUOI", 2), nullptr);
    e.clickBar("THEPDUOI", 1);
    ASSERT_TRUE(BtnXoaClick(c));
    ASSERT_EQ(e.d().ThepDuoi.size(), 1u);
    EXPECT_EQ(e.d().ThepDuoi[0], first);
    // The areas follow: span 3 has no bottom bar left.
    EXPECT_EQ(e.text(e.tt.TextBoTri.Duoi2, 2), "0");

    // The only side bar: its list ends empty.
    e.clickBar("THEPCT", 0);
    ASSERT_TRUE(BtnXoaClick(c));
    EXPECT_TRUE(e.d().ThepCT.empty());
    EXPECT_EQ(e.d().sothepCT, 0);

    // While a point request runs nothing happens.
    e.clickBar("THEPTREN", 0);
    // Set after the click, as a click made while a request runs would be ignored and nothing would
    // be picked.
    e.chon.DangChayLenh = true;
    EXPECT_FALSE(BtnXoaClick(c));
    EXPECT_EQ(e.d().ThepTren.size(), 2u);
    EXPECT_NE(e.chon.ThepDangChon, cad::kNoHandle);
}

TEST_F(SuaThep, DeletingAllBarsKeepsTheRestOfTheElevation) {
    Editor e;
    // Zone dimensions are labelled and span dimensions are not, so the empty label tells apart
    // those that must stay.
    const auto spanDims = [](const cad::Entity& x) {
        return x.kind() == cad::EntityKind::Dimension && x.label.empty();
    };
    // Texts are counted as kept although their content changes: the areas provided fall to "0",
    // but the figures remain.
    const auto kept = [&](const cad::Entity& x) {
        return x.kind() == cad::EntityKind::Text || x.kind() == cad::EntityKind::Point ||
               cad::sameName(x.layer, "Axis") || cad::sameName(x.layer, "Hidden") || spanDims(x);
    };
    const int keptBefore = e.count(kept);
    // Without these two checks the test could pass on a drawing that had no dimensions to remove
    // or to keep.
    ASSERT_GT(e.zoneDims().size(), 0u);
    ASSERT_GT(e.count(spanDims), 0);
    // The hangers belong to the secondary beams of the span and not to the bar lists, so they have
    // to survive this delete.
    const auto hangers = e.d().Nhip[1].damphu;
    e.clickBar("THEPTREN", 1);
    BoiCanhSuaThep c = e.ctx();
    ASSERT_TRUE(tbXoaToanBoThepClick(c));
    EXPECT_TRUE(e.d().ThepDuoi.empty());
    EXPECT_TRUE(e.d().ThepTren.empty());
    EXPECT_TRUE(e.d().ThepCT.empty());
    EXPECT_TRUE(e.d().ThDai.empty());
    EXPECT_EQ(e.d().sthepDuoi + e.d().sthepTren + e.d().sothepCT + e.d().sthepdai, 0);
    EXPECT_EQ(e.d().Nhip[1].damphu, hangers);
    EXPECT_TRUE(e.zoneDims().empty());
    EXPECT_EQ(e.count([](const cad::Entity& x) { return cad::sameName(x.layer, "Steel") && x.kind() != cad::EntityKind::Text; }), 0);
    EXPECT_EQ(e.count(kept), keptBefore);
    EXPECT_EQ(e.chon.ThepDangChon, cad::kNoHandle);
    EXPECT_EQ(e.text(e.tt.TextBoTri.Tren1, 0), "0");

    // An empty working copy: nothing happens.
    Editor none;
    // The list is emptied after drawing, so the beam's index points at nothing. The command must
    // notice this before it reads a record, and leave the figures as they are.
    none.Damlt.clear();
    BoiCanhSuaThep n = none.ctx();
    const int figures = none.ve.count();
    EXPECT_FALSE(tbXoaToanBoThepClick(n));
    EXPECT_EQ(none.ve.count(), figures);
}
