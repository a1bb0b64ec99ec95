#include "shared/util/LocKyTu.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

using namespace kp;

TEST(LocKyTu, NameFilter) {
    const std::u16string cancelled = u"!\"#$%&'()*,:;<>@[]^`~";
    ASSERT_EQ(cancelled.size(), 21u);
    for (char16_t c : cancelled) EXPECT_EQ(LocKyTuTen(c), 0) << static_cast<int>(c);
    for (char16_t c : std::u16string(u" +-./=?\\_aZ09ĐƯ\x08")) EXPECT_EQ(LocKyTuTen(c), c) << static_cast<int>(c);
}

TEST(LocKyTu, WholeAndDecimalNumbers) {
    for (char16_t c : std::u16string(u"0123456789\x08")) {
        EXPECT_EQ(ChiNhapSoNguyen(c), c);
        EXPECT_EQ(ChiNhapSoNguyenCombo(c), c);
    }
    for (char16_t c : std::u16string(u"-.,a ")) EXPECT_EQ(ChiNhapSoNguyen(c), 0);

    EXPECT_EQ(ChiNhapSoThuc(u"3.5", u'.'), 0);
    EXPECT_EQ(ChiNhapSoThuc(u"35", u'.'), u'.');
    EXPECT_EQ(ChiNhapSoThucCombo(QString("12"), u'.'), u'.');
    EXPECT_EQ(ChiNhapSoThuc(u"35", u'-'), 0);
    EXPECT_EQ(ChiNhapSoThuc(u"35", u','), 0);
    EXPECT_EQ(ChiNhapSoThuc(u"35", u'7'), u'7');

    EXPECT_EQ(KhongNhapDauPhayVaTru(u','), 0);
    EXPECT_EQ(KhongNhapDauPhayVaTru(u'-'), 0);
    EXPECT_EQ(KhongNhapDauPhayVaTru(u'.'), u'.');
    EXPECT_EQ(KhongNhapDauPhay(u','), 0);
    EXPECT_EQ(KhongNhapDauPhay(u'-'), u'-');
}

} // namespace
