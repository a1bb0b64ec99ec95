#include "app/project/TableText.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"

#include "ProjectDbFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kp::tabletext {
namespace {

TEST(TableText, IntegersParseStrictly) {
    int n = 0;
    EXPECT_TRUE(parseInt(" 40000 ", n));
    EXPECT_EQ(n, 40000);
    EXPECT_FALSE(parseInt("1.5", n));
    EXPECT_FALSE(parseInt("", n));
    EXPECT_FALSE(parseInt("12a", n));
    EXPECT_FALSE(parseInt("99999999999", n));
    EXPECT_EQ(joinNumbers({1.5, 2, 0}), "1.5@2@0");
    EXPECT_EQ(joinNumbers({}), "");
}

// A number column's value: Null and blanks are 0 as stored files mean them; nothing else that is not a
// finite number reads as one.
TEST(TableText, ColumnNumbers) {
    struct {
        db::DbValue value;
        bool number;
        double expected;
    } cases[] = {
        {db::DbValue(), true, 0},
        {db::DbValue(""), true, 0},
        {db::DbValue(" \t "), true, 0},
        {db::DbValue(" 2.5 "), true, 2.5},
        {db::DbValue("+4"), true, 4},
        {db::DbValue(-3), true, -3},
        {db::DbValue(0.25), true, 0.25},
        {db::DbValue("2,5"), true, 2.5}, // a decimal comma reads as a point
        {db::DbValue("1,234.5"), false, 0},
        {db::DbValue("1.5 m"), false, 0},
        {db::DbValue("abc"), false, 0},
        {db::DbValue("inf"), false, 0},
        {db::DbValue("NaN"), false, 0},
        {db::DbValue(std::numeric_limits<double>::infinity()), false, 0},
        {db::DbValue(std::numeric_limits<double>::quiet_NaN()), false, 0},
        {db::DbValue(db::Blob{1, 2}), false, 0},
    };
    for (const auto& c : cases) {
        double d = 7;
        EXPECT_EQ(columnNumber(c.value, d), c.number) << c.value.toString();
        EXPECT_EQ(d, c.number ? c.expected : 7.0) << c.value.toString();
    }
}

class TableTextDb : public test::DbTest {};

// The reads of number columns name the table, the column, the row and the value of a value that is not a
// number, and never read it as 0.
TEST_F(TableTextDb, NumberColumnsRefuseValuesThatAreNotNumbers) {
    db::Connection& c = emptyDb("n.db");
    c.execute("CREATE TABLE T (ID INTEGER, GiaTri DOUBLE)");
    struct {
        const char* value; // SQL literal stored in GiaTri of the second row
        bool number;
        double expected;
        long long expectedInteger;
        const char* shown; // the value as the message names it
    } cases[] = {
        {"NULL", true, 0, 0, ""},
        {"'  '", true, 0, 0, ""},
        {"2.5", true, 2.5, 3, ""},
        {"-2.5", true, -2.5, -3, ""},
        {"7", true, 7, 7, ""},
        {"'2,5'", true, 2.5, 3, ""},
        {"'2,5 m'", false, 0, 0, "2,5 m"},
        {"'abc'", false, 0, 0, "abc"},
        {"1e999", false, 0, 0, "inf"},
        {"1e19", true, 1e19, 0, "1e+19"},
        {"x'00ff'", false, 0, 0, "(dữ liệu nhị phân)"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.value);
        c.execute("DELETE FROM T");
        c.execute(std::string("INSERT INTO T VALUES (1, 0), (2, ") + k.value + ")");
        db::DataSet ds;
        ds.open(c, "SELECT * FROM T ORDER BY ID");
        ds.next();
        m_rec.clear();
        const std::string message = std::string("Exception message = Giá trị \"") + k.shown +
                                    "\" của cột GiaTri trong bảng T (dòng thứ 2) không phải là số";
        if (k.number) {
            EXPECT_EQ(readNumber(ds, "T", "GiaTri"), k.expected);
        } else {
            EXPECT_THROW(readNumber(ds, "T", "GiaTri"), db::DbError);
            ASSERT_EQ(m_rec.messages().size(), 1u);
            EXPECT_EQ(m_rec.messages()[0].text, message);
            m_rec.clear();
        }
        // Past the range of long long a real has no integer to round to.
        if (k.number && std::fabs(k.expected) < 9.2e18) {
            EXPECT_EQ(readInteger(ds, "T", "GiaTri"), k.expectedInteger);
        } else {
            EXPECT_THROW(readInteger(ds, "T", "GiaTri"), db::DbError);
            ASSERT_EQ(m_rec.messages().size(), 1u);
            EXPECT_EQ(m_rec.messages()[0].text, message);
        }
    }
}

// A part of a list column is a finite number or the read stops, naming the table, column and part.
TEST(TableText, ListPartsAreFiniteNumbers) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scope{rec};
    EXPECT_EQ(parseListNumber(" 2.5 ", "T", "C"), 2.5);
    for (const char* part : {"nan", "inf", "-Infinity", "2,5", "", "1e999"}) {
        rec.clear();
        EXPECT_THROW(parseListNumber(part, "T", "C"), db::DbError) << part;
        ASSERT_EQ(rec.messages().size(), 1u) << part;
        EXPECT_EQ(rec.messages()[0].text, std::string("Exception message = Giá trị \"") + part +
                                              "\" của cột C trong bảng T không phải là số");
    }
}

} // namespace
} // namespace kp::tabletext
