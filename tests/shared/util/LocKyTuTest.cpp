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

TEST(LocKyTu, NumberKeysKeepWhatANumberHoldsAndTheCommaIsThePoint) {
    // One rule for every number filter: the comma gives the point, the typographic minus the minus, and what
    // a number holds is kept for the check on OK, a second separator and the minus included: a box whose
    // value must not be negative refuses it on OK by name, never drops it at the key ("-0.3" is no 0.3).
    for (char16_t c : std::u16string(u"0123456789.+eE \x08")) {
        EXPECT_EQ(KyTuSo(c), c) << static_cast<int>(c);
        EXPECT_EQ(ChiNhapSoNguyen(c), c);
        EXPECT_EQ(ChiNhapSoNguyenCombo(c), c);
        EXPECT_EQ(KhongNhapDauPhayVaTru(c), c);
        EXPECT_EQ(KhongNhapDauPhay(c), c);
        EXPECT_EQ(ChiNhapSoThuc(u"3.5", c), c);
        EXPECT_EQ(ChiNhapSoThucCombo(QString("3.5"), c), c);
    }
    for (auto f : {KyTuSo, KhongNhapDauPhay, KhongNhapDauPhayVaTru, ChiNhapSoNguyen}) {
        EXPECT_EQ(f(u','), u'.');
        for (char16_t c : std::u16string(u"a;/%Đ")) EXPECT_EQ(f(c), 0) << static_cast<int>(c);
    }
    EXPECT_EQ(KhongNhapDauPhay(u'\u2212'), u'-');
    EXPECT_EQ(KhongNhapDauPhay(u'-'), u'-');
    for (auto f : {KyTuSo, KhongNhapDauPhay, KhongNhapDauPhayVaTru, ChiNhapSoNguyen, ChiNhapSoNguyenCombo}) {
        EXPECT_EQ(f(u'-'), u'-');
        EXPECT_EQ(f(u'\u2212'), u'-');
    }
    EXPECT_EQ(ChiNhapSoThuc(u"", u'\u2212'), u'-');
    EXPECT_EQ(ChiNhapSoThucCombo(QString(), u'-'), u'-');
    EXPECT_EQ(ChiNhapSoThuc(u"2", u','), u'.');
}

TEST(LocKyTu, NumberTextsReadTheDecimalCommaButNoThousandsSeparator) {
    const struct {
        const char16_t* written;
        const char16_t* read;
    } cases[] = {
        {u" 2,5 ", u"2.5"},          {u"0,25", u"0.25"},          {u"\u22120.3", u"-0.3"},
        {u"1,250.5", u"1,250.5"},    {u"1.250,5", u"1.250,5"},    {u"1,250,000", u"1,250,000"},
        {u"3.5", u"3.5"},            {u"abc", u"abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VanBanSo(QStringView(c.written)), QString::fromUtf16(c.read)) << QString::fromUtf16(c.written).toStdString();
}

} // namespace
