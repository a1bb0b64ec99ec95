/*
 * Checks how a DataSet reads, walks and edits query results in a real database file, and how
 * DbValue and fieldKindOf convert values and declared types. The fixture gives each test a new
 * table T; a test fills it through conn, opens a DataSet on a query and compares the results with
 * literals, with conn->scalar or, for case folding, with QString. A set from open moves both ways
 * and can be edited, while one from openForward holds a single row and goes forward only. Failed
 * reads both throw DbError and show a message, which rec collects.
 */
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/db/Transaction.h"

#include "platform/ui/RecordingNotifier.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstring>

namespace {

using namespace db;

// The order of the members matters, since they are destroyed in reverse: conn is released before
// the folder holding its file, and scope ends before rec, the notifier it was given.
class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        conn = Connection::open(tmp.file("w.db"), OpenMode::Create);
        // Khac and XuatBC have defaults, so a test can tell a column left unset from one set to
        // NULL. A YESNO holds -1 for true.
        conn->execute("CREATE TABLE T (Ten TEXT(255), Ghichu MEMO, SoLuong LONG, GiaTri DOUBLE, "
                      "CoKQ YESNO, Tang SMALLINT, Loai BYTE, Khac INTEGER DEFAULT 7, XuatBC YESNO DEFAULT -1)");
    }
    TempFolder tmp;
    std::unique_ptr<Connection> conn;
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scope{rec};
};

// With true as its second argument, rsValue replaces a Null by empty text, 0 or false according to
// the column's declared type. SMALLINT and BYTE columns have no such replacement and stay Null.
// With false every Null is handed back as it is.
TEST_F(DataSetTest, NullSafeReadByFieldKind) {
    // Both columns are named because leaving them out would store their defaults, 7 and -1,
    // instead of Null.
    conn->execute("INSERT INTO T (Khac, XuatBC) VALUES (NULL, NULL)");
    DataSet ds;
    ds.open(*conn, "SELECT * FROM T");
    ASSERT_EQ(ds.recordCount(), 1);
    struct {
        const char* field;
        DbValue expected;
    } cases[] = {
        {"Ten", DbValue(std::string())}, {"Ghichu", DbValue(std::string())}, {"SoLuong", DbValue(0)},
        {"GiaTri", DbValue(0)},          {"CoKQ", DbValue(false)},           {"Tang", DbValue()},
        {"Loai", DbValue()},             {"xuatbc", DbValue(false)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ds.rsValue(c.field, true), c.expected) << c.field;
        EXPECT_TRUE(ds.rsValue(c.field, false).isNull()) << c.field;
    }
    EXPECT_EQ(ds.text("Ten"), "");
    EXPECT_EQ(ds.number("GiaTri"), 0.0);
    // integer() still gives 0 for Tang, although rsValue above returns Null for it.
    EXPECT_EQ(ds.integer("Tang"), 0);
    EXPECT_FALSE(ds.yesNo("CoKQ"));
}

TEST_F(DataSetTest, StoredValuesReadBackWithTheirTypes) {
    conn->execute("INSERT INTO T (Ten, SoLuong, GiaTri, CoKQ, Tang, Loai) VALUES (?, ?, ?, ?, ?, ?)",
                  {"Dầm D1", 12, 2.5, true, 3, 200});
    DataSet ds;
    ds.open(*conn, "SELECT * FROM T");
    EXPECT_EQ(ds.rsValue("Ten", true).toString(), "Dầm D1");
    EXPECT_EQ(ds.rsValue("GiaTri", true).toDouble(), 2.5);
    EXPECT_EQ(ds.rsValue("CoKQ", true), DbValue(true));
    // A true YESNO taken as a number is -1, not 1, so code that compares it with 1 would miss it.
    EXPECT_EQ(ds.rsValue("CoKQ", false).toInt(), -1);
    // Small integer and byte columns give their stored values, not an empty result.
    EXPECT_EQ(ds.rsValue("Tang", true).toInt(), 3);
    EXPECT_EQ(ds.rsValue("Loai", true).toInt(), 200);
    EXPECT_EQ(ds.integer("Khac"), 7);
    EXPECT_TRUE(ds.yesNo("XuatBC"));
}

// Sets of many rows are held in blocks: every value of every row reads back as stored, across the
// blocks' edges, with texts longer than a block, binary data, reals, integers and Nulls, moving either way.
TEST_F(DataSetTest, ManyRowsAndLongValuesReadBackAsStored) {
    conn->execute("CREATE TABLE B (Ten TEXT, Du BLOB, GiaTri DOUBLE, SoLuong LONG)");
    const std::string longText(100000, 'x');
    const Blob data{0, 1, 2, 255, 0};
    constexpr int kRows = 5000; // 20,000 values: five blocks
    {
        // One transaction covers all 5,000 inserts; without it each would be committed by itself,
        // which is far slower.
        Transaction t(*conn);
        for (int i = 0; i < kRows; ++i) {
            // The row number decides each value. Row 4000 has the long text and the multiples of 7
            // a Null; rows 1, 1001, 2001, 3001 and 4001 have the binary data. Multiples of 0.125
            // are exact in a double, so check can compare reals for equality, and i << 33 passes
            // 32 bits from row 1 on.
            conn->execute("INSERT INTO B VALUES (?, ?, ?, ?)",
                          {i == 4000 ? DbValue(longText) : i % 7 == 0 ? DbValue() : DbValue("Cột C" + std::to_string(i)),
                           i % 1000 == 1 ? DbValue(data) : DbValue(), i * 0.125 - 3, static_cast<long long>(i) << 33});
        }
        t.commit();
    }
    DataSet ds;
    ds.open(*conn, "SELECT * FROM B ORDER BY rowid");
    ASSERT_EQ(ds.recordCount(), kRows);
    // Rebuilds the values expected in row i by the rules of the insert above, so the two must
    // change together. It takes the set as a parameter to serve both the two-way and the
    // forward-only set.
    auto check = [&](int i, const DataSet& ds) {
        const DbValue& ten = ds.fieldByName("Ten");
        if (i == 4000)
            EXPECT_EQ(ten.toString(), longText);
        else if (i % 7 == 0)
            EXPECT_TRUE(ten.isNull()) << i;
        else
            EXPECT_EQ(ten.toString(), "Cột C" + std::to_string(i));
        if (i % 1000 == 1)
            EXPECT_EQ(ds.fieldByName("Du").blob(), data) << i;
        else
            EXPECT_TRUE(ds.fieldByName("Du").isNull()) << i;
        EXPECT_EQ(ds.number("GiaTri"), i * 0.125 - 3) << i;
        // The type needs its own check: the largest value, 4999 << 33, is below 2^53, so it would
        // compare equal even if it had passed through a double.
        EXPECT_EQ(ds.fieldByName("SoLuong").type(), DbValue::Type::Integer);
        EXPECT_EQ(ds.integer("SoLuong"), static_cast<long long>(i) << 33) << i;
    };
    int i = 0;
    for (; !ds.eof(); ds.next()) check(i++, ds);
    EXPECT_EQ(i, kRows);
    // i stands at 5,000 here and counts down to 0 as the cursor goes back, so the forward-only
    // pass below starts at 0 without a reset.
    for (ds.last(); !ds.bof(); ds.prior()) check(--i, ds);
    // Read once from first to last, holding one row: the same values in the same order, each row's
    // position counted; what needs the other rows is refused.
    {
        DataSet once;
        // Row ids start at 1, so "rowid > 0" keeps every row while still passing a bound value
        // through openForward.
        once.openForward(*conn, "SELECT * FROM B WHERE rowid > ? ORDER BY rowid", {0});
        EXPECT_FALSE(once.bof());
        for (; !once.eof(); once.next()) {
            // recordNo counts from 0: it equals i before i is advanced.
            EXPECT_EQ(once.recordNo(), i);
            check(i++, once);
        }
        EXPECT_EQ(i, kRows);
        // The loop has run past the last row, so there is no current row to read from.
        EXPECT_THROW(once.fieldByName("Ten"), DbError);
        // The unary plus turns each lambda into a plain function pointer. Without it every lambda
        // has a type of its own and the list could not be deduced.
        for (auto refused : {+[](DataSet& d) { d.recordCount(); }, +[](DataSet& d) { d.prior(); },
                             +[](DataSet& d) { d.first(); }, +[](DataSet& d) { d.last(); },
                             +[](DataSet& d) { d.setValue("Ten", DbValue("z")); }, +[](DataSet& d) { d.append(); }})
            EXPECT_THROW(refused(once), DbError);
        // The same object is opened again after being read to its end. A set without rows is at
        // its end and at its beginning at once.
        once.openForward(*conn, "SELECT * FROM B WHERE 0");
        EXPECT_TRUE(once.eof());
        EXPECT_TRUE(once.bof());
    }
    // An edit of a row in a later block, and an appended row, read back from the set.
    ds.open(*conn, "SELECT * FROM B");
    // From the first row, 4,500 steps lead to the row inserted with i = 4500, with 18,000 values
    // before it.
    for (int k = 0; k < 4500; ++k) ds.next();
    ds.setValue("Ten", longText + "y");
    ds.post();
    // Moving away and walking back makes the next read come from the rows held by the set, not
    // from the edit just posted.
    ds.first();
    for (int k = 0; k < 4500; ++k) ds.next();
    EXPECT_EQ(ds.text("Ten"), longText + "y");
    ds.append();
    ds.setValue("Du", DbValue(data));
    ds.post();
    // The appended row joins the open set at once, without running the query again.
    EXPECT_EQ(ds.recordCount(), kRows + 1);
    EXPECT_EQ(ds.fieldByName("Du").blob(), data);
    // The new row stands after the last one, so one step back gives i = 4999, which is no multiple
    // of 7 and has a text.
    ds.prior();
    EXPECT_EQ(ds.text("Ten"), "Cột C4999");
}

TEST_F(DataSetTest, CursorAndCountBeforeTheFirstRow) {
    for (int i = 0; i < 3; ++i) conn->execute("INSERT INTO T (SoLuong) VALUES (?)", {i});
    DataSet ds;
    ds.open(*conn, "SELECT SoLuong FROM T ORDER BY SoLuong");
    EXPECT_EQ(ds.recordCount(), 3);
    // The cursor opens on the first row, which does not count as bof; that takes a further
    // prior(), as below.
    EXPECT_FALSE(ds.bof());
    int seen = 0;
    // The rows hold 0, 1 and 2 in order, so seen is both the row count and the value expected. The
    // field name is in lower case on purpose.
    for (; !ds.eof(); ds.next()) EXPECT_EQ(ds.integer("soluong"), seen++);
    EXPECT_EQ(seen, 3);
    ds.last();
    EXPECT_EQ(ds.integer("SoLuong"), 2);
    ds.first();
    ds.prior();
    EXPECT_TRUE(ds.bof());

    // Opening again replaces the earlier three rows.
    ds.open(*conn, "SELECT * FROM T WHERE 0");
    EXPECT_TRUE(ds.eof());
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.recordCount(), 0);
}

TEST_F(DataSetTest, MissingFieldOrRowIsShownAndRaised) {
    DataSet ds;
    ds.open(*conn, "SELECT * FROM T");
    // T is still empty: the field exists but there is no row to read it from.
    EXPECT_THROW(ds.fieldByName("Ten"), DbError);
    conn->execute("INSERT INTO T (Ten) VALUES ('a')");
    ds.open(*conn, "SELECT * FROM T");
    // Now there is a row but no such field. Both cases throw and each shows one message, which
    // makes the two counted below.
    EXPECT_THROW(ds.fieldByName("KhongCo"), DbError);
    EXPECT_EQ(rec.messages().size(), 2u);
    EXPECT_TRUE(rec.contains("Exception message = "));
}

TEST_F(DataSetTest, EditAndAppendArePostedToTheTable) {
    conn->execute("INSERT INTO T (Ten, SoLuong) VALUES ('a', 1), ('b', 2)");
    DataSet ds;
    // The set holds only row b. Posting the edit must change that row in T and leave row a alone.
    ds.open(*conn, "SELECT * FROM T WHERE SoLuong = ?", {2});
    ds.setValue("Ten", "bb");
    ds.post();
    EXPECT_EQ(ds.text("Ten"), "bb");
    EXPECT_EQ(conn->scalar("SELECT Ten FROM T WHERE SoLuong = 2").toString(), "bb");
    EXPECT_EQ(conn->scalar("SELECT Ten FROM T WHERE SoLuong = 1").toString(), "a");

    ds.append();
    ds.setValue("Ten", "c");
    ds.setValue("CoKQ", true);
    ds.post();
    // The set now has bb and c, while T has three rows. Row c has no SoLuong and does not meet the
    // query's condition, but it stays in the set because the query is not run again.
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.integer("Khac"), 7) << "a column left unset takes the table's default";
    EXPECT_EQ(conn->scalar("SELECT CoKQ FROM T WHERE Ten = 'c'").toInt(), -1);
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM T").toInt(), 3);
}

// A grouped row stands for several rows of T (here 1 + 2 = 3), so there is no single row to write
// back to. setValue itself throws, before any post().
TEST_F(DataSetTest, QueriesOverSeveralRowsSourcesAreReadOnly) {
    conn->execute("INSERT INTO T (Ten, SoLuong) VALUES ('a', 1), ('a', 2)");
    DataSet ds;
    ds.open(*conn, "SELECT Ten, sum(SoLuong) AS Tong FROM T GROUP BY Ten");
    EXPECT_EQ(ds.integer("Tong"), 3);
    EXPECT_THROW(ds.setValue("Ten", "x"), DbError);
}

TEST_F(DataSetTest, VietnameseNamesCompareWithoutCase) {
    conn->execute("INSERT INTO T (Ten) VALUES (?), (?), (?)", {"Đài nước", "ĐÀI NƯỚC", "Tầng 1"});
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM T WHERE Ten = ? COLLATE VN_NOCASE", {"đài nước"}).toInt(), 2);
    // SQLite's own NOCASE folds ASCII letters only. Both stored spellings begin with a capital Đ,
    // so neither matches.
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM T WHERE Ten = ? COLLATE NOCASE", {"đài nước"}).toInt(), 0);
    // The first two texts fold to the same one, which leaves two distinct values with "Tầng 1".
    EXPECT_EQ(conn->scalar("SELECT count(DISTINCT VN_FOLD(Ten)) FROM T").toInt(), 2);
    EXPECT_TRUE(conn->scalar("SELECT VN_FOLD(NULL)").isNull());
}

// VN_NOCASE orders every pair of texts as QString compares them without case: ASCII texts of either case
// and length, texts that are ASCII up to a letter that is not (and letters that fold to ASCII ones: the
// Kelvin sign, long s), an embedded NUL, bytes that are not UTF-8, the empty text, and a leading byte order
// mark (which QString drops: alone, it equals the empty text).
TEST_F(DataSetTest, VietnameseCollationOrdersAsQStringComparesWithoutCase) {
    // The texts with a NUL need an explicit length, or they would end at it. The literal with the
    // byte order mark before A is split in two because A is a hex digit and would be taken into
    // the escape.
    const std::vector<std::string> texts = {"",         "a",       "A",         "b",        "B",       "ab",
                                            "AB",       "aB",      "abc",       "Dam",      "DAM",     "Dầm",
                                            "dẦm",      "Cot",     "Chưa gán",  "CHƯA GÁN", "chưa",    "Chua gan",
                                            "k",        "K",       "\u212A",    "\u212Ab",  "kb",      "s",
                                            "\u017F",   "x\u017F", "xs",        "XS",       "[",       "_",
                                            "@",        "`",       "{",         "a b",      "a\x7f",   "Tầng 1",
                                            "tầng 10",  "\xff",    "a\xff",     "A\xc3",    "\xc3\xa0", "\xc3\x80",
                                            std::string("a\0b", 3), std::string("A\0B", 3), std::string("a\0", 2),
                                            "\xef\xbb\xbf", "\xef\xbb\xbf" "A", "a\xef\xbb\xbf"};
    // QString::compare promises only the sign of its result, so it is reduced to -1, 0 or 1 before
    // comparing.
    const auto sign = [](int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); };
    for (const std::string& a : texts)
        for (const std::string& b : texts) {
            const int expected =
                sign(QString::compare(QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size())),
                                      QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive));
            // The COLLATE stands on the right operand, but in SQLite an explicit collation on
            // either side governs the whole comparison.
            const int less = static_cast<int>(
                conn->scalar("SELECT CAST(?1 AS TEXT) < CAST(?2 AS TEXT) COLLATE VN_NOCASE", {a, b}).toInt());
            const int equal = static_cast<int>(
                conn->scalar("SELECT CAST(?1 AS TEXT) = CAST(?2 AS TEXT) COLLATE VN_NOCASE", {a, b}).toInt());
            // Less and equal are asked separately and joined into one three-way result. The loops
            // run over ordered pairs, so each pair is tried both ways round and each text against
            // itself.
            EXPECT_EQ(equal ? 0 : (less ? -1 : 1), expected) << '"' << a << "\" \"" << b << '"';
        }
}

TEST_F(DataSetTest, FieldNamesMatchAsQStringComparesThemWithoutCase) {
    // Names whose letters fold in unusual ways: the Kelvin sign and long s fold to ASCII letters, final
    // sigma, sharp s, dotted capital I, a supplementary-plane letter and Vietnamese letters.
    const std::vector<std::string> names = {"Ten",   "TEN",   "\u212A", "\u017F", "\u03A3", "\u03C2",
                                            "\u00DF", "ss",    "\u0130", "i",      "\U00010400", "ĐÀI",
                                            "Đài",   "Tầng",  "x"};
    // Builds SELECT 0 AS "Ten", 1 AS "TEN" and so on: columns of constants, needing no table,
    // whose positions are those of names. Names that differ only in case remain separate columns.
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < names.size(); ++i)
        sql += (i ? ", " : "") + std::to_string(i) + " AS " + Connection::quoteIdentifier(names[i]);
    DataSet ds;
    ds.open(*conn, sql);
    ASSERT_EQ(ds.fields().size(), names.size());
    const std::vector<std::string> probes = {"ten",  "tEn",      "k",         "K",       "s",      "S",
                                             "\u03C3", "\u03A3",   "\u03C2",     "SS",      "\u00DF", "\u1E9E",
                                             "I",    "\u0131",   "\u0069\u0307", "\U00010428", "đài",  "ĐÀi",
                                             "TẦNG", "tầng",     "X",         "y",       "",       "Ten "};
    for (const std::string& probe : probes) {
        // The expected answer is the first name QString finds equal, or -1 for none. For "tEn"
        // both Ten and TEN match and 0 wins; for "k" it is the Kelvin sign at 2.
        int expected = -1;
        for (std::size_t i = 0; i < names.size() && expected < 0; ++i)
            if (QString::compare(QString::fromStdString(names[i]), QString::fromStdString(probe),
                                 Qt::CaseInsensitive) == 0)
                expected = static_cast<int>(i);
        EXPECT_EQ(ds.fieldIndex(probe), expected) << probe;
        // The form taking a character pointer is asked twice, so that a position remembered from
        // the first call must give the same answer as the search.
        for (int twice = 0; twice < 2; ++twice) EXPECT_EQ(ds.fieldIndex(probe.c_str()), expected) << probe;
        EXPECT_EQ(ds.hasField(probe), expected >= 0) << probe;
    }
    // The exact names follow the same rule: "TEN" is found at 0, not at its own position 1,
    // because an exact match has no precedence over an earlier one.
    for (std::size_t i = 0; i < names.size(); ++i) {
        int expected = -1;
        for (std::size_t k = 0; k < names.size() && expected < 0; ++k)
            if (QString::compare(QString::fromStdString(names[k]), QString::fromStdString(names[i]),
                                 Qt::CaseInsensitive) == 0)
                expected = static_cast<int>(k);
        EXPECT_EQ(ds.fieldIndex(names[i]), expected) << names[i];
        for (int twice = 0; twice < 2; ++twice) EXPECT_EQ(ds.fieldIndex(names[i].c_str()), expected) << names[i];
    }
    ds.close();
    // Closing forgets the fields, including "Ten", which was at 0 until now.
    EXPECT_EQ(ds.fieldIndex("Ten"), -1);
}

// A field named by address is found once and its position kept for that address: the position follows a
// new text at the address, a name in other case and a new query over other columns.
TEST_F(DataSetTest, FieldsNamedByAddressFollowTheTextAndTheQuery) {
    conn->execute("INSERT INTO T (Ten, SoLuong, GiaTri) VALUES ('a', 1, 1.5), ('b', 2, 2.5)");
    for (bool forward : {false, true}) {
        // A writable buffer, so that the text can change while the address stays the same.
        char name[16] = "SoLuong";
        DataSet ds;
        const std::string sql = "SELECT Ten, SoLuong, GiaTri FROM T ORDER BY SoLuong";
        forward ? ds.openForward(*conn, sql) : ds.open(*conn, sql);
        EXPECT_EQ(ds.fieldByName(name).toInt(), 1);
        // Same address and same text as the line above: the case in which the kept position can be
        // used.
        EXPECT_EQ(ds.fieldByName(name).toInt(), 1);
        // The address is unchanged but the text names another column. A position looked up by
        // address alone would return SoLuong's 1 instead of 1.5.
        std::strcpy(name, "GiaTri");
        EXPECT_DOUBLE_EQ(ds.fieldByName(name).toDouble(), 1.5);
        std::strcpy(name, "giatri");
        EXPECT_DOUBLE_EQ(ds.fieldByName(name).toDouble(), 1.5);
        ds.next();
        std::strcpy(name, "SoLuong");
        EXPECT_EQ(ds.fieldByName(name).toInt(), 2);
        forward ? ds.openForward(*conn, "SELECT GiaTri, SoLuong FROM T ORDER BY SoLuong")
                : ds.open(*conn, "SELECT GiaTri, SoLuong FROM T ORDER BY SoLuong");
        // Positions count from 0, so SoLuong, second in the new query, is at 1.
        EXPECT_EQ(ds.fieldIndex(name), 1);
        EXPECT_EQ(ds.fieldByName(name).toInt(), 1);
        // Ten was the first column of the earlier query and is not in this one, so nothing kept
        // from before may answer for it.
        std::strcpy(name, "Ten");
        EXPECT_EQ(ds.fieldIndex(name), -1);
        EXPECT_THROW(ds.fieldByName(name), DbError);
    }
    // fieldIndex reports a missing field silently with -1; only fieldByName shows the message,
    // once for each of the two ways of opening.
    EXPECT_EQ(rec.count("Exception message = Không tồn tại trường Ten"), 2);
}

// The values of a row are made as they are asked for: one asked for first stays where its reference
// points while the others are made, and every value is the stored one in either order.
TEST_F(DataSetTest, ValuesOfARowAskedForInAnyOrderStayInPlace) {
    conn->execute("INSERT INTO T (Ten, Ghichu, SoLuong, GiaTri) VALUES ('a', ?, 1, 1.5), ('b', NULL, 2, 2.5)",
                  {std::string(1000, 'g')});
    for (bool forward : {false, true}) {
        DataSet ds;
        const std::string sql = "SELECT Ten, Ghichu, SoLuong, GiaTri FROM T ORDER BY SoLuong";
        forward ? ds.openForward(*conn, sql) : ds.open(*conn, sql);
        // The fields are asked for from the last column to the first, and the references are held
        // while the others are made. They are used only before next(), which moves to another row.
        const DbValue& giaTri = ds.fieldByName("GiaTri");
        const DbValue& ghiChu = ds.fieldByName("Ghichu");
        const DbValue& ten = ds.fieldByName("Ten");
        // Compares addresses, not values: asking again must give the very same object.
        EXPECT_EQ(&giaTri, &ds.fieldByName("GiaTri"));
        EXPECT_DOUBLE_EQ(giaTri.toDouble(), 1.5);
        EXPECT_EQ(ghiChu.toString(), std::string(1000, 'g'));
        EXPECT_EQ(ten.toString(), "a");
        EXPECT_EQ(ds.rsValue("SoLuong", false).toInt(), 1);
        ds.next();
        // The row before had 1,000 letters in this column; a value left over from it would show
        // here.
        EXPECT_TRUE(ds.fieldByName("Ghichu").isNull());
        EXPECT_EQ(ds.text("Ghichu"), "");
        EXPECT_EQ(ds.fieldByName("Ten").toString(), "b");
        EXPECT_DOUBLE_EQ(ds.number("GiaTri"), 2.5);
        ds.next();
        EXPECT_TRUE(ds.eof());
        EXPECT_THROW(ds.fieldByName("Ten"), DbError);
    }
}

// Transaction undoes its work when it goes out of scope unless commit() was called first, so
// leaving early or by an exception keeps nothing.
TEST_F(DataSetTest, TransactionRollsBackUnlessCommitted) {
    {
        Transaction t(*conn);
        conn->execute("INSERT INTO T (Ten) VALUES ('x')");
    }
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM T").toInt(), 0);
    {
        Transaction t(*conn);
        conn->execute("INSERT INTO T (Ten) VALUES ('x')");
        t.commit();
    }
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM T").toInt(), 1);
    EXPECT_FALSE(conn->inTransaction());
}

// One value for two placeholders is an error, not an insert with a Null in the second column; the
// count shows that no row was written.
TEST_F(DataSetTest, WrongNumberOfValuesIsRefused) {
    EXPECT_THROW(conn->execute("INSERT INTO T (Ten, SoLuong) VALUES (?, ?)", {"a"}), DbError);
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM T").toInt(), 0);
}

TEST_F(DataSetTest, EveryStatementOfACommandRuns) {
    // The single value goes to the placeholder in the first statement, the second statement needs
    // none, and the comment at the end is not taken for a statement.
    conn->execute("INSERT INTO T (Ten) VALUES (?); INSERT INTO T (Ten) VALUES ('b'); -- the end", {"a"});
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM T").toInt(), 2);
    DataSet ds;
    // Unlike execute, open takes one statement only. The two rows still counted below show that
    // the DELETE did not run.
    EXPECT_THROW(ds.open(*conn, "SELECT * FROM T; DELETE FROM T"), DbError);
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM T").toInt(), 2) << "nothing after the query ran";
}

// Number reads refuse a text that is no number, naming the value, the column, its table and the row; a
// blank text reads as 0 and a decimal comma as a point.
TEST_F(DataSetTest, NumberReadsRefuseTextsThatAreNoNumber) {
    // SQLite keeps a text that does not convert as text even in a number column, which is how such
    // values come to be there.
    conn->execute("INSERT INTO T (Ten, GiaTri, SoLuong) VALUES ('a', '2,5', ' '), ('b', 'abc', '7 cái')");
    DataSet ds;
    ds.open(*conn, "SELECT Ten, GiaTri, SoLuong FROM T ORDER BY Ten");
    EXPECT_EQ(ds.number("GiaTri"), 2.5);
    EXPECT_EQ(ds.integer("SoLuong"), 0);
    ds.next();
    // Cleared so that the count below covers the next failing read alone.
    rec.clear();
    EXPECT_THROW(ds.number("GiaTri"), DbError);
    ASSERT_EQ(rec.messages().size(), 1u);
    // The row in the message counts from 1; ordering by Ten makes 'b' the second.
    EXPECT_EQ(rec.messages().back().text,
              "Exception message = Giá trị \"abc\" của cột GiaTri trong bảng T (dòng thứ 2) không phải là số");
    EXPECT_THROW(ds.integer("SoLuong"), DbError);
    EXPECT_EQ(rec.messages().back().text,
              "Exception message = Giá trị \"7 cái\" của cột SoLuong trong bảng T (dòng thứ 2) không phải là số");
}

TEST(DbValueTest, ConversionsWithoutTheLocale) {
    const std::vector<int> list{1, 2, 3};
    EXPECT_EQ(DbValue(list.size()).toInt(), 3);
    EXPECT_EQ(DbValue("2.5").toDouble(), 2.5);
    EXPECT_EQ(DbValue("2,5").toDouble(), 2.5);
    EXPECT_EQ(DbValue(" -0,75 ").toDouble(), -0.75);
    EXPECT_EQ(DbValue("1,234.5").toDouble(), 0.0) << "two separators are no number";
    EXPECT_EQ(DbValue("1,2,3").toDouble(), 0.0);
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, where rounding to even would
    // give 2 and -2.
    EXPECT_EQ(DbValue(2.5).toInt(), 3);
    EXPECT_EQ(DbValue(-2.5).toInt(), -3);
    EXPECT_EQ(DbValue(0.1).toString(), "0.1");
    EXPECT_EQ(DbValue(true).toInt(), -1);
    // Any of these spellings of true will do: 1 is accepted although true itself converts to -1.
    EXPECT_TRUE(DbValue(1).toBool());
    EXPECT_TRUE(DbValue("Yes").toBool());
    EXPECT_FALSE(DbValue().toBool());
    EXPECT_EQ(DbValue().toString(), "");
    double d = 7;
    // On failure tryDouble returns false and leaves its argument alone, so a caller's default,
    // here 7, survives.
    EXPECT_FALSE(DbValue("abc").tryDouble(d));
    EXPECT_EQ(d, 7);
}

// Texts that from_chars would take for special values, and reals past the range of an integer, are
// not numbers to compute with.
TEST(DbValueTest, NonFiniteTextsAndOutOfRangeRealsAreNotNumbers) {
    // "1e999" is written like a number but is too large for a double, so it is refused with the
    // others.
    for (const char* text : {"NaN", "nan", "-nan", "inf", "-inf", "Infinity", "1e999"}) {
        double d = 7;
        EXPECT_FALSE(DbValue(text).tryDouble(d)) << text;
        EXPECT_EQ(d, 7) << text;
        EXPECT_EQ(DbValue(text).toDouble(), 0.0) << text;
        EXPECT_EQ(DbValue(text).toInt(), 0) << text;
    }
    // A 64-bit integer ends near 9.22e18, and in C++ converting a real beyond that is undefined.
    // These give 0 instead, both as reals and as the digits that to_string writes.
    for (const double v : {1e19, -1e19, 9.3e18, 1e300}) {
        EXPECT_EQ(DbValue(v).toInt(), 0) << v;
        EXPECT_EQ(DbValue(std::to_string(v)).toInt(), 0) << v;
    }
    // Just inside the limit, and exact in a double, so every digit must come through.
    EXPECT_EQ(DbValue(9.2e18).toInt(), 9200000000000000000LL);
    EXPECT_EQ(DbValue(" -1e3 ").toDouble(), -1000.0);
}

// Case and a length in brackets do not matter. The whole type name decides, not a part of it:
// INTEGER is a Number but SMALLINT is Other. An empty declaration, which SQLite gives for a
// computed column, is Unknown.
TEST(FieldKindTest, DeclaredTypes) {
    struct {
        const char* decl;
        FieldKind kind;
    } cases[] = {
        {"TEXT(255)", FieldKind::Text},  {"varchar(50)", FieldKind::Text},  {"MEMO", FieldKind::Text},
        {"DOUBLE", FieldKind::Number},   {"LONG", FieldKind::Number},       {"single", FieldKind::Number},
        {"YESNO", FieldKind::YesNo},     {"bit", FieldKind::YesNo},         {"SMALLINT", FieldKind::Other},
        {"BYTE", FieldKind::Other},      {"COUNTER", FieldKind::Other},     {"DATETIME", FieldKind::Other},
        {"MEMO TEXT", FieldKind::Text},  {"BOOLEAN", FieldKind::YesNo},    {"INTEGER", FieldKind::Number},
        {"", FieldKind::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(fieldKindOf(c.decl), c.kind) << c.decl;
}

} // namespace
