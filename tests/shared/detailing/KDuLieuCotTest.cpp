// The column data keep their lists numbered from 1 and their counts equal to the lengths less entry 0.

#include "shared/detailing/KDuLieuCot.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

TEST(KDuLieuCot, ListsStartWithAnEmptyEntryAndCountsFollowTheirLengths) {
    KDuLieuCot d;
    d.mtcot = oneBasedList<KCOT>();
    EXPECT_EQ(d.mtcot.size(), 1u);
    setColumnCounts(d);
    EXPECT_EQ(d.socot, 0); // only entry 0: no columns

    KCOT c;
    c.MCthep = oneBasedList<KmcThepCot>();
    KmcThepCot m;
    m.Thep = oneBasedList<KThep>();
    m.Thep.resize(5);
    m.Thepdai = oneBasedList<KThepDai>();
    m.Thepdai.resize(3);
    m.sthep = 99;
    c.MCthep.push_back(m);
    c.MCthep.push_back(KmcThepCot{}); // a storey without section: empty lists
    d.mtcot.push_back(c);
    d.mtcot.push_back(c);
    setColumnCounts(d);
    EXPECT_EQ(d.socot, 2);
    EXPECT_EQ(d.mtcot[1].MCthep[1].sthep, 4);
    EXPECT_EQ(d.mtcot[1].MCthep[1].sltd, 2);
    EXPECT_EQ(d.mtcot[2].MCthep[2].sthep, 0);
    EXPECT_EQ(d.mtcot[0].MCthep.size(), 0u);
    EXPECT_EQ(d.mtcot[0], KCOT{}); // entry 0 stays empty
}

} // namespace
} // namespace kp
