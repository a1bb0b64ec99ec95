// Internal-force diagrams drawn from the force files of the analysed frame.

#include "ResultFixture.h"

#include <charconv>
#include <set>

namespace kp::test {
namespace {

constexpr double kTol = 0.01; // drawing units; the files hold single-precision values

struct P3 {
    double x, y, z;
};

bool near(const cad::Point3& a, const P3& b) {
    return std::fabs(a.x - b.x) < kTol && std::fabs(a.y - b.y) < kTol && std::fabs(a.z - b.z) < kTol;
}

// Lines of the layer from a to b, in the colour asked.
int linesBetween(const cad::Document& d, const P3& a, const P3& b, int colour) {
    int n = 0;
    for (const cad::Entity* e : entities(d, "1NOILUC", cad::EntityKind::Line)) {
        const auto* l = e->as<cad::LineData>();
        // Direction counts: a line from b to a is not a match, so an ordinate has to be drawn from
        // the member axis outwards.
        if (near(l->start, a) && near(l->end, b) && e->color == colour) ++n;
    }
    return n;
}

// A value as the diagram prints it: two decimals, a value that rounds to zero as "0.00" (never "-0.00").
std::string twoDecimals(double v) {
    char buf[32];
    // to_chars writes no terminating zero, so the string is built from the range up to r.ptr. For
    // example, -0.004 is written as "-0.00" and returned as "0.00".
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    const std::string s(buf, r.ptr);
    return s == "-0.00" ? "0.00" : s;
}

// Expected base and tip points are rebuilt from the model geometry and the force blocks, and the
// drawn lines are then looked up by those points. The expected positions therefore do not depend
// on the drawing itself.
class ForceDiagrams : public ResultFixture {
protected:
    // Base point at distance p (mm) along member `id` and its unit local axis 2 or 3 (beams along +X: 2 = +Z,
    // 3 = -Y; upward columns: 2 = +X, 3 = +Y).
    void station(int id, double p, int axis, P3& base, P3& dir) const {
        // Here id is a zero-based index into MangThanh, while the blocks carry the member number
        // counted from 1, so callers subtract 1.
        const TGraphLine& t = pt.model.MangThanh[static_cast<size_t>(id)];
        const T3DPoint& a = pt.model.MangNut[static_cast<size_t>(pt.model.LayTTNut(t.StartPoint))];
        const T3DPoint& b = pt.model.MangNut[static_cast<size_t>(pt.model.LayTTNut(t.StopPoint))];
        const double L = std::hypot(b.x - a.x, b.y - a.y, b.z - a.z) * 1000;
        // Clamping keeps a position that rounding pushed slightly past the end on the member. For
        // the beam from (0, 0, 3.5) to (6, 0, 3.5), L is 6000 and p = 3000 gives the base (3000,
        // 0, 3500).
        p = std::clamp(p, 0.0, L);
        base = {a.x * 1000 + (b.x - a.x) * 1000 * p / L, a.y * 1000 + (b.y - a.y) * 1000 * p / L,
                a.z * 1000 + (b.z - a.z) * 1000 * p / L};
        const bool column = t.Parallel == 3;
        dir = axis == 2 ? (column ? P3{1, 0, 0} : P3{0, 0, 1}) : (column ? P3{0, 1, 0} : P3{0, -1, 0});
    }
    // Positions of the stations of every block, joined along each member (drawing units).
    template <class Block> std::vector<std::vector<double>> joined(const std::vector<Block>& blocks) {
        // Positions in a block start again at 0 for each element, so a block of the same member as
        // the one before is shifted by the end of that one. For the split beam the first element
        // ends at 3000, and a station at 1.5 m in the second becomes 4500. This relies on the
        // blocks of a member following each other in order.
        std::vector<std::vector<double>> out;
        int prev = -1;
        double end = 0;
        for (const Block& b : blocks) {
            int me;
            const std::vector<double>* vt;
            int n;
            // The two block types hold the same three things under different field names: the
            // parent member, the station positions in metres and the station count.
            if constexpr (std::is_same_v<Block, solver::TNoiluc>) {
                me = b.tenMe;
                vt = &b.vitri;
                n = b.smc;
            } else {
                me = b.tenPtMe;
                vt = &b.vtmc;
                n = b.Tong_mc;
            }
            const double g = me == prev ? end : 0;
            prev = me;
            // Stations are numbered from 1, so element 0 stays unused and the indices match those
            // of the block.
            std::vector<double> p(static_cast<size_t>(n) + 1);
            for (int i = 1; i <= n; ++i) p[static_cast<size_t>(i)] = (*vt)[static_cast<size_t>(i)] * 1000 + g;
            end = p[static_cast<size_t>(n)];
            out.push_back(p);
        }
        return out;
    }
};

TEST_F(ForceDiagrams, EveryStationOfEveryComponentHasItsOrdinate) {
    const auto blocks = caseBlocks(1);
    const auto pos = joined(blocks);
    int drawn = 0;
    for (int Bdnow = 0; Bdnow < 6; ++Bdnow) {
        // Both documents are emptied for each component, otherwise lines left from the previous
        // one could satisfy the checks.
        vd2D.document().eraseAll();
        vd3D.document().eraseAll();
        drawForces(Bdnow, 0, true);
        // TyLeBieuDo is in metres per unit of force, and the factor 1000 turns it into drawing
        // units.
        const double d = graphics.ketQua().TyLeBieuDo * 1000;
        if (d == 0) continue; // a component the case does not produce
        ++drawn;
        // Components 2 and 4 are plotted along local axis 3, the others along axis 2.
        const int axis3D = (Bdnow == 2 || Bdnow == 4) ? 3 : 2;
        // Components 3 to 5 are plotted against the axis direction. With d = 100, a value of 2 for
        // component 5 on a beam at z = 3500 gives o = -200 and a tip at z = 3300.
        const double sign = Bdnow >= 3 ? -1 : 1;
        std::multiset<std::string> texts;
        for (const cad::Entity* e : entities(vd2D.document(), "1TEXTNOILUC", cad::EntityKind::Text))
            texts.insert(e->as<cad::TextData>()->text);
        std::multiset<std::string> expectedTexts;
        for (size_t k = 0; k < blocks.size(); ++k) {
            const solver::TNoiluc& b = blocks[k];
            for (int i = 1; i <= b.smc; ++i) {
                const double v = b.nlthanh[static_cast<size_t>(Bdnow + 1)][static_cast<size_t>(i)];
                P3 base, dir;
                station(b.tenMe - 1, pos[k][static_cast<size_t>(i)], axis3D, base, dir);
                const double o = sign * d * v;
                const P3 tip{base.x + o * dir.x, base.y + o * dir.y, base.z + o * dir.z};
                // A zero value takes the colour of the negative side. More than one match is
                // accepted, because two elements of a split beam can have the same ordinate at
                // their common point.
                EXPECT_GE(linesBetween(vd3D.document(), base, tip, v > 0 ? 11 : 3), 1)
                    << "component " << Bdnow << " block " << k << " station " << i;
            }
            // Ends and middle, or one value in the middle for a force that is the same all along.
            std::set<std::string> values;
            for (int i = 1; i <= b.smc; ++i)
                values.insert(twoDecimals(b.nlthanh[static_cast<size_t>(Bdnow + 1)][static_cast<size_t>(i)]));
            // Values are compared after rounding, so a force that varies by less than the printed
            // decimals counts as constant. The set of station numbers drops repeats: 5 stations
            // give 1, 3 and 5, while 2 stations give 1 and 2.
            if (values.size() == 1)
                expectedTexts.insert(*values.begin());
            else
                for (int i : std::set<int>{1, b.smc / 2 + 1, b.smc})
                    expectedTexts.insert(twoDecimals(b.nlthanh[static_cast<size_t>(Bdnow + 1)][static_cast<size_t>(i)]));
        }
        // Multisets make equal values count as often as they are printed, so a missing or doubled
        // text fails even when its value appears elsewhere.
        EXPECT_EQ(texts, expectedTexts) << Bdnow;
    }
    // Makes sure the skip above hides nothing. The load along Y at node 5 in the first case is
    // what gives the out-of-plane components and the torsion their values.
    EXPECT_EQ(drawn, 6);
}

// The parent number of the member from node a to node b: its position in the written model + 1.
int parentOf(const Model& m, int a, int b) {
    // The node order matters: a beam stored as 3 to 4 is not found when asked for as 4 to 3, and
    // the result is then -1.
    for (size_t i = 0; i < m.MangThanh.size(); ++i)
        if (m.MangThanh[i].StartPoint == a && m.MangThanh[i].StopPoint == b) return static_cast<int>(i) + 1;
    return -1;
}

TEST_F(ForceDiagrams, SplitBeamIsOneDiagramAndLongMemberHasAllItsStations) {
    const auto blocks = caseBlocks(1);
    const int beam = parentOf(pt.model, 3, 4), longBeam = parentOf(pt.model, 4, 7);
    int beamBlocks = 0;
    // Counts neighbouring pairs of blocks with the same parent, so a final count of 1 means the
    // beam came out as exactly two consecutive elements.
    for (size_t k = 0; k + 1 < blocks.size(); ++k)
        if (blocks[k].tenMe == beam && blocks[k + 1].tenMe == beam) {
            ++beamBlocks;
            const solver::TNoiluc& a = blocks[k];
            // The second element starts at 0 of its own, and is drawn where the first one ended (3000 mm).
            EXPECT_NEAR(a.vitri[static_cast<size_t>(a.smc)] * 1000, 3000, 1);
            EXPECT_NEAR(blocks[k + 1].vitri[1], 0, 1e-6);
        }
    EXPECT_EQ(beamBlocks, 1);
    drawForces(5, 0, false);
    // Every station of the 20 m beam (member 4) has an ordinate starting on its axis at z = 3500.
    int stations = 0;
    for (const solver::TNoiluc& b : blocks)
        if (b.tenMe == longBeam) stations += b.smc;
    // Without a lower bound here, a file with no stations for the long beam would still pass the
    // last comparison.
    EXPECT_GE(stations, 61);
    int onAxis = 0;
    for (const cad::Entity* e : entities(vd3D.document(), "1NOILUC", cad::EntityKind::Line)) {
        const auto* l = e->as<cad::LineData>();
        // The long beam runs from x = 6000 to 26000 and its ordinates are vertical, so the equal x
        // leaves out the sideways ordinates of the columns. The last ordinate of the split beam
        // also stands at x = 6000, which is why the count may exceed the number of stations.
        if (l->start.x >= 6000 - kTol && std::fabs(l->start.z - 3500) < kTol && std::fabs(l->start.x - l->end.x) < kTol)
            ++onAxis;
    }
    EXPECT_GE(onAxis, stations);
}

TEST_F(ForceDiagrams, AutomaticScaleGivesTheLargestOrdinate1350) {
    drawForces(5, 0, false);
    double longest = 0;
    for (const cad::Entity* e : entities(vd3D.document(), "1NOILUC", cad::EntityKind::Line)) {
        const auto* l = e->as<cad::LineData>();
        // Beam ordinates are vertical and column ordinates run along X, so each kind is measured
        // in its own direction. Horizontal lines at z = 3500 are left out because there they could
        // run along a beam and be taken for an ordinate.
        if (std::fabs(l->start.x - l->end.x) < kTol && std::fabs(l->start.y - l->end.y) < kTol)
            longest = std::max(longest, std::fabs(l->end.z - l->start.z));
        if (std::fabs(l->start.z - l->end.z) < kTol && std::fabs(l->start.y - l->end.y) < kTol &&
            std::fabs(l->start.z - 3500) > kTol)
            longest = std::max(longest, std::fabs(l->end.x - l->start.x));
    }
    // The length is the scale times 1000 times the value, so if the largest moment were 10, the
    // scale would have to be 0.135.
    EXPECT_NEAR(longest, 1350, 0.5);
}

TEST_F(ForceDiagrams, EnvelopeShowsPositiveMaximaNegativeMinimaAndZeroCrossings) {
    const auto blocks = envelopeBlocks();
    const auto pos = joined(blocks);
    drawForces(5, 3, true); // M3: place 2 in the envelope order, entries 3 (max) and 4 (min)
    const double d = graphics.ketQua().TyLeBieuDo * 1000;
    std::multiset<std::string> expectedTexts;
    int zeroPoints = 0;
    for (size_t k = 0; k < blocks.size(); ++k) {
        const solver::KNoiLucth& b = blocks[k];
        // The maximum and minimum curves are handled apart, each with its own list, crossings and
        // largest value.
        for (int entry : {3, 4}) {
            const bool isMax = entry == 3;
            std::vector<std::pair<double, double>> list; // position, value
            double prev = 0;
            for (int i = 1; i <= b.Tong_mc; ++i) {
                const double a = b.nlthmc[static_cast<size_t>(i)][static_cast<size_t>(entry)].NL[2];
                const double p = pos[k][static_cast<size_t>(i)];
                // A sign change needs two nonzero neighbours in the same block. A station that is
                // exactly zero adds no crossing, and the strict comparisons below leave it out of
                // the list as well.
                if (i > 1 && prev * a < 0) {
                    const double p0 = pos[k][static_cast<size_t>(i - 1)];
                    // Linear interpolation between the two stations: from -2 at 1000 to 6 at 2000
                    // the zero lies at 1000 + 2 / (6 + 2) * 1000 = 1250. It is added before the
                    // current station, so the list stays ordered by position.
                    list.push_back({p0 + std::fabs(prev) / (std::fabs(a) + std::fabs(prev)) * (p - p0), 0});
                    ++zeroPoints;
                }
                if (isMax ? a > 0 : a < 0) list.push_back({p, a});
                prev = a;
            }
            // Texts: the values at the member's own ends and the largest of the side.
            const bool firstOfMember = k == 0 || blocks[k - 1].tenPtMe != b.tenPtMe;
            const bool lastOfMember = k + 1 == blocks.size() || blocks[k + 1].tenPtMe != b.tenPtMe;
            // The list size stands for "none found", and no index j can equal it. The strict
            // comparison keeps the first of several equal values.
            size_t largest = list.size();
            for (size_t j = 0; j < list.size(); ++j)
                if (std::fabs(list[j].second) > 0.00001 &&
                    (largest == list.size() || std::fabs(list[j].second) > std::fabs(list[largest].second)))
                    largest = j;
            for (size_t j = 0; j < list.size(); ++j) {
                P3 base, dir;
                station(b.tenPtMe - 1, list[j].first, 2, base, dir);
                // For a zero crossing the offset is 0, so a line of no length in the colour of
                // that side is expected at the base point.
                const double o = -d * list[j].second;
                const P3 tip{base.x + o * dir.x, base.y + o * dir.y, base.z + o * dir.z};
                EXPECT_GE(linesBetween(vd3D.document(), base, tip, isMax ? 11 : 3), 1) << k << " " << j;
                // The ends are recognised by position and not by index, because stations of the
                // other sign are missing from the list and its first entry need not be station 1.
                const bool atEnd = (firstOfMember && list[j].first <= pos[k][1] + 1e-6) ||
                                   (lastOfMember && list[j].first >= pos[k][static_cast<size_t>(b.Tong_mc)] - 1e-6);
                // One condition covers both reasons for a text, so a value that is at an end and
                // also the largest is expected once. Crossings get no text.
                if ((atEnd || j == largest) && std::fabs(list[j].second) > 0.00001)
                    expectedTexts.insert(twoDecimals(list[j].second));
            }
        }
    }
    // Fails if the frame no longer has a sign change in its envelope, as the crossing checks would
    // then test nothing.
    EXPECT_GT(zeroPoints, 0);
    std::multiset<std::string> texts;
    for (const cad::Entity* e : entities(vd2D.document(), "1TEXTNOILUC", cad::EntityKind::Text))
        texts.insert(e->as<cad::TextData>()->text);
    EXPECT_EQ(texts, expectedTexts);
}

TEST_F(ForceDiagrams, TextsOfAnEarlierDrawingDoNotStay) {
    drawForces(5, 0, true);
    EXPECT_FALSE(entities(vd2D.document(), "1TEXTNOILUC", cad::EntityKind::Text).empty());
    drawForces(1, 1, false);
    EXPECT_TRUE(entities(vd2D.document(), "1TEXTNOILUC", cad::EntityKind::Text).empty());
    // The lines show that the second drawing did take place, so the missing texts are not the
    // result of an empty drawing.
    EXPECT_FALSE(entities(vd2D.document(), "1NOILUC", cad::EntityKind::Line).empty());
}

TEST_F(ForceDiagrams, HiddenMemberDrawsNothing) {
    for (TGraphLine& t : pt.model.MangThanh) t.Show = 'K';
    drawForces(5, 0, true);
    EXPECT_EQ(vd3D.document().count(), 0);
    EXPECT_EQ(vd2D.document().count(), 0);
}

TEST_F(ForceDiagrams, StaleResultsAreRefusedWithAMessage) {
    // The force files still hold results for this column, so the model and the files no longer
    // have the same number of members.
    pt.model.MangThanh.pop_back(); // the last column deleted since the run
    drawForces(5, 0, true);
    EXPECT_EQ(vd3D.document().count(), 0);
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_NE(notifier.messages()[0].text.find("Khung.ff1"), std::string::npos);
    EXPECT_NE(notifier.messages()[0].text.find("chạy lại tính toán"), std::string::npos);
    // A member moved since the run is refused too.
    pt.model = analysedFrame().tables.model;
    // The model is restored and the messages are cleared, so the count below belongs to the moved
    // node alone.
    notifier.clear();
    // Moving node 7 from x = 26 to 30 makes the long beam 24 m instead of 20 m while all the
    // counts stay equal, so comparing numbers of members would not reveal it.
    pt.model.MangNut[static_cast<size_t>(pt.model.LayTTNut(7))].x = 30;
    drawForces(5, 0, true);
    EXPECT_EQ(vd3D.document().count(), 0);
    EXPECT_EQ(notifier.messages().size(), 1u);
}

TEST_F(ForceDiagrams, UnreadableFileIsReportedOnce) {
    const std::string copy = analysedFrame().dir + "/Hong.tzk";
    // The damage is done to a copy, because the analysed frame is built once and shared by the
    // tests of the program. Only the force file is copied: it is found from the name in TepVesk.
    std::filesystem::copy_file(analysedFrame().dir + "/Khung.ff1", analysedFrame().dir + "/Hong.ff1",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(analysedFrame().dir + "/Hong.ff1", 100);
    pt.CongTrinh.TepVesk = copy;
    drawForces(5, 0, true);
    EXPECT_EQ(vd3D.document().count(), 0);
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_NE(notifier.messages()[0].text.find("Hong.ff1"), std::string::npos);
}

TEST_F(ForceDiagrams, OnlyViewsInTheForceStateAreDrawn) {
    doHoa->Bdnow = 5;
    // DrawFrameForce is called directly here, so the component and its scale have to be set by the
    // test first.
    TinhTyLeBieuDoNL(graphics.ketQua(), 5, 0);
    state(eTheHienSoDo::eTaiTrong);
    doHoa->DrawFrameForce(true, 0, &vd3D, &vd2D, true, true, true, false);
    EXPECT_EQ(vd3D.document().count(), 0);
    // Only the 3D view changes to the force state, so the 2D document must stay empty in the next
    // drawing.
    doHoa->HienThiSoDo3D = eTheHienSoDo::eNoiLuc;
    doHoa->DrawFrameForce(true, 0, &vd3D, &vd2D, true, true, true, false);
    EXPECT_GT(vd3D.document().count(), 0);
    EXPECT_EQ(vd2D.document().count(), 0);
    // The "XY" plane at the roof level shows the beams.
    vd3D.document().eraseAll();
    state(eTheHienSoDo::eNoiLuc);
    doHoa->Cp = {"XY", 0, 0, 1};
    doHoa->DrawFrameForce(true, 0, &vd3D, &vd2D, false, true, true, false);
    EXPECT_GT(vd2D.document().count(), 0);
}

} // namespace
} // namespace kp::test

namespace kp::test {
namespace {

// The path stays the same between the two drawings, so results kept from the first reading would
// wrongly be drawn again if only the name were compared. The empty 3D document also shows that the
// first diagram is removed when the second reading fails.
TEST_F(ForceDiagrams, AFileChangedOnDiskIsReadAgain) {
    const std::string dir = analysedFrame().dir;
    std::filesystem::copy_file(dir + "/Khung.ff1", dir + "/Doi.ff1", std::filesystem::copy_options::overwrite_existing);
    pt.CongTrinh.TepVesk = dir + "/Doi.tzk";
    drawForces(5, 0, false);
    EXPECT_GT(vd3D.document().count(), 0);
    std::filesystem::resize_file(dir + "/Doi.ff1", 100); // a later run cut short
    drawForces(5, 0, false);
    EXPECT_EQ(vd3D.document().count(), 0);
    EXPECT_EQ(notifier.messages().size(), 1u);
}

} // namespace
} // namespace kp::test
