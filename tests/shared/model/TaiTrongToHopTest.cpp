/*
 * Checks two operations on a model: turning four distances measured along a member into fractions
 * of its length, and removing one entry from a list by index. Two helpers build the members whose
 * end nodes supply that length. Each conversion test installs a recording notifier before
 * converting, so that a refusal can be checked both by its error number and by the message it
 * raises.
 */
#include "shared/model/TaiTrongToHop.h"

#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <vector>

namespace kp {
namespace {

Model oneMember(double length) {
    Model m;
    m.MangNut.resize(2);
    m.MangNut[0].Ten = 1;
    m.MangNut[1].Ten = 2;
    m.MangNut[1].z = length;
    TGraphLine t;
    t.StartPoint = 1;
    t.StopPoint = 2;
    m.MangThanh = {t};
    return m;
}

TEST(DoiKhoangCachTuyetDoiSangTuongDoi, StopsAtTheFirstDistanceBeyondTheEnd) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    const Model m = oneMember(4);
    double r1 = -1, r2 = -1, r3 = -1, r4 = -7;
    int err = -1;
    // On a length of 4 the first three distances give 1/4, 2/4 and 5/4. The third is past the end,
    // yet its ratio is still written; the error is its position counted from one, and the fourth
    // output keeps its initial -7.
    DoiKhoangCachTuyetDoiSangTuongDoi(m, 0, r1, r2, 1, 2, 5, 3, r3, r4, err, 1000);
    EXPECT_DOUBLE_EQ(r1, 0.25);
    EXPECT_DOUBLE_EQ(r2, 0.5);
    EXPECT_DOUBLE_EQ(r3, 1.25);
    EXPECT_DOUBLE_EQ(r4, -7);
    EXPECT_EQ(err, 3);
    EXPECT_EQ(rec.count("Sai khoảng cách tuyệt đối"), 1);

    rec.clear();
    DoiKhoangCachTuyetDoiSangTuongDoi(m, 0, r1, r2, 0, 4, 2, 1, r3, r4, err, 1000);
    EXPECT_EQ(err, 0);
    EXPECT_DOUBLE_EQ(r2, 1); // exactly at the end node is valid
    EXPECT_DOUBLE_EQ(r4, 0.25);
    EXPECT_TRUE(rec.messages().empty());
}

TEST(DoiKhoangCachTuyetDoiSangTuongDoi, ZeroLengthOrMissingMemberIsRefused) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    double r1 = 9, r2 = 9, r3 = 9, r4 = 9;
    int err = 0;
    DoiKhoangCachTuyetDoiSangTuongDoi(oneMember(0), 0, r1, r2, 1, 1, 1, 1, r3, r4, err, 1000);
    EXPECT_EQ(err, 1);
    EXPECT_DOUBLE_EQ(r1, 9);
    // Reset so that the second refusal has to set the error itself.
    err = 0;
    // Index 5 lies past the single member.
    DoiKhoangCachTuyetDoiSangTuongDoi(oneMember(3), 5, r1, r2, 1, 1, 1, 1, r3, r4, err, 1000);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(rec.messages().size(), 2u);
}

// A grid line of bays of 3.0 to 7.2 m laid end to end in a project unit of `mm` millimetres: node i at the
// sum of the first i spans, as the grid generator adds them, so that a member's length read from its nodes
// carries the rounding of the sums.
Model gridLine(const std::vector<double>& spansM, double mm) {
    Model m;
    double x = 0;
    // Runs one step past the last span, because n spans need n + 1 nodes; the last node starts no
    // member.
    for (std::size_t i = 0; i <= spansM.size(); ++i) {
        T3DPoint p;
        p.Ten = static_cast<int>(i) + 1;
        p.x = x;
        p.y = 12.345 * 1000 / mm;
        m.MangNut.push_back(p);
        if (i < spansM.size()) {
            x += spansM[i] * 1000 / mm;
            TGraphLine t;
            t.StartPoint = static_cast<int>(i) + 1;
            t.StopPoint = static_cast<int>(i) + 2;
            m.MangThanh.push_back(t);
        }
    }
    return m;
}

TEST(DoiKhoangCachTuyetDoiSangTuongDoi, TheSpanTypedAsItReadsIsTheWholeSpanInEveryUnit) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    std::vector<double> spans;
    for (int k = 30; k <= 72; ++k)
        spans.push_back(k / 10.0);
    // Laid in two orders, so every span meets sums of other sizes.
    std::vector<double> reversed(spans.rbegin(), spans.rend());
    for (const auto& order : {spans, reversed}) {
        for (const double mm : {1000.0, 10.0, 1.0}) {
            const Model m = gridLine(order, mm);
            for (std::size_t i = 0; i < order.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "span " << order[i] << " m, unit " << mm << " mm, member " << i);
                // Computed straight from the span, while the member's length is a difference of
                // two running sums, so the two can differ in their last bits.
                const double span = order[i] * 1000 / mm;
                double r1 = -1, r2 = -1, r3 = -1, r4 = -1;
                int err = -1;
                DoiKhoangCachTuyetDoiSangTuongDoi(m, static_cast<int>(i), r1, r2, 0, span, span / 2, span, r3, r4, err,
                                                  mm);
                EXPECT_EQ(err, 0);
                EXPECT_EQ(r1, 0.0);
                // Compared exactly: a ratio a rounding error away from 1 would fail here.
                EXPECT_EQ(r2, 1.0);
                EXPECT_EQ(r4, 1.0);
                EXPECT_NEAR(r3, 0.5, 1e-12);
                // 1.9 mm past the end is still the end; 2.5 mm past it is refused.
                DoiKhoangCachTuyetDoiSangTuongDoi(m, static_cast<int>(i), r1, r2, 0, span + 1.9 / mm, 0, 0, r3, r4, err,
                                                  mm);
                EXPECT_EQ(err, 0);
                EXPECT_EQ(r2, 1.0);
                DoiKhoangCachTuyetDoiSangTuongDoi(m, static_cast<int>(i), r1, r2, 0, span + 2.5 / mm, 0, 0, r3, r4, err,
                                                  mm);
                EXPECT_EQ(err, 2);
            }
        }
    }
    // One message for each refused call: 2 orders x 3 units x 43 spans = 258, so the accepted
    // calls added none.
    EXPECT_EQ(rec.count("Sai khoảng cách tuyệt đối"), static_cast<int>(2 * 3 * spans.size()));
}

TEST(XoaPhanTuToHop, KeepsTheOrderOfTheOthers) {
    std::vector<TTohoptaitrong> list(3);
    list[0].Tentohop = "A";
    list[1].Tentohop = "B";
    list[2].Tentohop = "C";
    XoaPhanTuToHop(list, 0);
    // Stops the test here on a wrong size, before the elements are indexed.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Tentohop, "B");
    EXPECT_EQ(list[1].Tentohop, "C");
    // Two entries remain, so index 2 is just past the end and must leave the list as it is.
    XoaPhanTuToHop(list, 2);
    EXPECT_EQ(list.size(), 2u);
}

} // namespace
} // namespace kp
