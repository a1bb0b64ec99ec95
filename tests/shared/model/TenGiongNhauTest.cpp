#include "shared/model/TenGiongNhau.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace kp {
namespace {

// Names match ignoring letter case as the text library's case-insensitive comparison tells, for plain names
// (compared without it) and for names with Vietnamese letters or signs that fold to plain letters.
TEST(TenGiongNhau, MatchesAsTheTextLibraryFoldsCase) {
    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {"C30x30", "c30X30", true},
        {"C30x30", "C30x3", false},
        {"D25x50", "D25x50", true},
        {"", "", true},
        {"A", "", false},
        {"[ab]", "{AB}", false},   // '[' and '{' are 32 apart but no letters
        {"a@", "A`", false},
        {"Cột 1", "CỘT 1", true},
        {"Cột 1", "Cot 1", false},
        {"\xe2\x84\xaa" "1", "k1", true}, // the Kelvin sign folds to k
        {"Dầm", "dẦm", true},
        {std::string("a\0b", 3), std::string("A\0B", 3), true},
        {std::string("a\0b", 3), "a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        const QString qa = QString::fromUtf8(c.a.data(), static_cast<qsizetype>(c.a.size()));
        const QString qb = QString::fromUtf8(c.b.data(), static_cast<qsizetype>(c.b.size()));
        ASSERT_EQ(QString::compare(qa, qb, Qt::CaseInsensitive) == 0, c.same) << "the case's own answer";
        EXPECT_EQ(TenGiongNhau(c.a, c.b), c.same);
        EXPECT_EQ(TenGiongNhau(c.b, c.a), c.same);
    }
    // Every pair of plain characters, alone and after a common start.
    for (int x = 1; x < 128; ++x)
        for (int y = 1; y < 128; ++y) {
            const std::string a(1, static_cast<char>(x)), b(1, static_cast<char>(y));
            const bool same = QString::compare(QString::fromLatin1(a), QString::fromLatin1(b), Qt::CaseInsensitive) == 0;
            ASSERT_EQ(TenGiongNhau(a, b), same) << x << " " << y;
            ASSERT_EQ(TenGiongNhau("Tên" + a, "TÊN" + b), same) << x << " " << y;
        }
}

} // namespace
} // namespace kp
