#include "shared/model/TaiTrongToHop.h"

#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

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
    DoiKhoangCachTuyetDoiSangTuongDoi(m, 0, r1, r2, 1, 2, 5, 3, r3, r4, err);
    EXPECT_DOUBLE_EQ(r1, 0.25);
    EXPECT_DOUBLE_EQ(r2, 0.5);
    EXPECT_DOUBLE_EQ(r3, 1.25);
    EXPECT_DOUBLE_EQ(r4, -7);
    EXPECT_EQ(err, 3);
    EXPECT_EQ(rec.count("Sai khoảng cách tuyệt đối"), 1);

    rec.clear();
    DoiKhoangCachTuyetDoiSangTuongDoi(m, 0, r1, r2, 0, 4, 2, 1, r3, r4, err);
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
    DoiKhoangCachTuyetDoiSangTuongDoi(oneMember(0), 0, r1, r2, 1, 1, 1, 1, r3, r4, err);
    EXPECT_EQ(err, 1);
    EXPECT_DOUBLE_EQ(r1, 9);
    err = 0;
    DoiKhoangCachTuyetDoiSangTuongDoi(oneMember(3), 5, r1, r2, 1, 1, 1, 1, r3, r4, err);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(rec.messages().size(), 2u);
}

TEST(XoaPhanTuToHop, KeepsTheOrderOfTheOthers) {
    std::vector<TTohoptaitrong> list(3);
    list[0].Tentohop = "A";
    list[1].Tentohop = "B";
    list[2].Tentohop = "C";
    XoaPhanTuToHop(list, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Tentohop, "B");
    EXPECT_EQ(list[1].Tentohop, "C");
    XoaPhanTuToHop(list, 2);
    EXPECT_EQ(list.size(), 2u);
}

} // namespace
} // namespace kp
