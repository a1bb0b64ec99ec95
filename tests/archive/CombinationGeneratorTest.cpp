// Automatic load combinations: the stages, the factor rules, the components text, and the rows written
// to the project database.

#include "archive/CombinationGenerator.h"
#include "TestFiles.h"
#include "archive/Norvikcsdl.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace norvikcsdl;

namespace {

// Turns each combination into its components text and keeps the generator's order, so comparing
// two such lists checks the number and order of combinations as well as their terms and factors.
std::vector<std::string> texts(const std::vector<Knhomtai>& combinations) {
    std::vector<std::string> out;
    for (const Knhomtai& c : combinations)
        out.push_back(componentsText(c));
    return out;
}

// Five cases with their kind and the factors hs1/hs2/hs3/hs4.
const std::vector<Ktentai> WorkedExampleCases = {
    {"TINHTAI", "TT", 1, 0.9, 0.9, 0.9}, {"HOATTAI", "HT1", 1, 0.9, 0.8, 0.8}, {"GIOX", "GX+", 1, 0.9, 0, 0},
    {"GIODONGX", "GDX", 1, 0.9, 0, 0},   {"DATX", "DDX", 0, 0, 1, 1},
};

const std::vector<std::string> WorkedExampleTexts = {
    "1.00 [TINHTAI]",
    "1.00 [TINHTAI] + 1.00 [HOATTAI]",
    "1.00 [TINHTAI] + 0.90 [HOATTAI] + 0.90 [GIOX] + 0.90 [GIODONGX] + -0.90 [GIODONGX]",
    "1.00 [TINHTAI] + 1.00 [GIOX] + 1.00 [GIODONGX] + -1.00 [GIODONGX]",
    "1.00 [TINHTAI] + 0.80 [HOATTAI] + 1.00 [DATX]",
    "1.00 [TINHTAI] + 1.00 [DATX]",
    "1.00 [TINHTAI] + 0.80 [HOATTAI] + -1.00 [DATX]",
    "1.00 [TINHTAI] + -1.00 [DATX]",
};

TEST(CombinationGenerator, ReproducesTheWorkedExample) {
    const auto combinations = generateCombinations(WorkedExampleCases, false);
    EXPECT_EQ(texts(combinations), WorkedExampleTexts);
    ASSERT_EQ(combinations.size(), 8u);
    // stht counts terms, so GIODONGX counts twice here: 1 + 1 + 1 + 2 = 5. SoLoaiTai counts kinds
    // of load: TINHTAI, HOATTAI, and GIOX together with GIODONGX as one, which gives 3.
    EXPECT_EQ(combinations[2].stht, 5);
    EXPECT_EQ(combinations[2].SoLoaiTai, 3);
    EXPECT_EQ(combinations[5].SoLoaiTai, 2);
}

// The factors differ from case to case, so a value taken from the wrong case or the wrong column
// shows up in the text.
TEST(CombinationGenerator, StaticWindOrderAndReversal) {
    const std::vector<Ktentai> cases = {{"TT", "TT", 1, 1, 1, 1},
                                        {"HT1", "HT1", 1.2, 0.9, 0.8, 0.7},
                                        {"HT2", "HT2", 1.3, 0.85, 0.8, 0.7},
                                        {"GXP", "GX+", 1.1, 0.95, 0, 0},
                                        {"GXM", "GX-", 1.05, 0.9, 0, 0}};
    // The combinations without wind use hs1 and do not depend on the reversal flag. The HT subsets
    // come in the order HT1, HT1 + HT2, HT2.
    const std::vector<std::string> base = {
        "1.00 [TT]",
        "1.00 [TT] + 1.20 [HT1]",
        "1.00 [TT] + 1.20 [HT1] + 1.30 [HT2]",
        "1.00 [TT] + 1.30 [HT2]",
    };
    std::vector<std::string> off = base;
    // With wind the HT subsets run in another order: HT2, HT1 + HT2, HT1, then none. Beside an HT
    // case both sides take hs2, such as 0.85 for HT2 and 0.95 for GXP. Wind with the dead load
    // alone goes back to hs1, 1.10 for GXP and 1.05 for GXM. Without reversal GX+ and GX- each
    // give a block of four, using their own factors.
    off.insert(off.end(), {
                              "1.00 [TT] + 0.85 [HT2] + 0.95 [GXP]",
                              "1.00 [TT] + 0.90 [HT1] + 0.85 [HT2] + 0.95 [GXP]",
                              "1.00 [TT] + 0.90 [HT1] + 0.95 [GXP]",
                              "1.00 [TT] + 1.10 [GXP]",
                              "1.00 [TT] + 0.85 [HT2] + 0.90 [GXM]",
                              "1.00 [TT] + 0.90 [HT1] + 0.85 [HT2] + 0.90 [GXM]",
                              "1.00 [TT] + 0.90 [HT1] + 0.90 [GXM]",
                              "1.00 [TT] + 1.05 [GXM]",
                          });
    EXPECT_EQ(texts(generateCombinations(cases, false)), off);

    std::vector<std::string> on = base;
    // With reversal the second block is GXP again with its sign turned, -0.95 and -1.10. GXM takes
    // no part, so its own 0.90 and 1.05 do not appear and the count stays at 4 + 8.
    on.insert(on.end(), {
                            "1.00 [TT] + 0.85 [HT2] + 0.95 [GXP]",
                            "1.00 [TT] + 0.90 [HT1] + 0.85 [HT2] + 0.95 [GXP]",
                            "1.00 [TT] + 0.90 [HT1] + 0.95 [GXP]",
                            "1.00 [TT] + 1.10 [GXP]",
                            "1.00 [TT] + 0.85 [HT2] + -0.95 [GXP]",
                            "1.00 [TT] + 0.90 [HT1] + 0.85 [HT2] + -0.95 [GXP]",
                            "1.00 [TT] + 0.90 [HT1] + -0.95 [GXP]",
                            "1.00 [TT] + -1.10 [GXP]",
                        });
    EXPECT_EQ(texts(generateCombinations(cases, true)), on);
}

TEST(CombinationGenerator, ReversedWindWithoutAPlusCaseReversesTheMinusCase) {
    const std::vector<Ktentai> cases = {{"TT", "TT", 1, 1, 1, 1}, {"GYM", "GY-", 1, 0.9, 0, 0}};
    // With no GY+ case to turn, the GY- case supplies both directions: first its factor as given,
    // 1.00, then -1.00.
    EXPECT_EQ(texts(generateCombinations(cases, true)),
              (std::vector<std::string>{"1.00 [TT]", "1.00 [TT] + 1.00 [GYM]", "1.00 [TT] + -1.00 [GYM]"}));
}

TEST(CombinationGenerator, DynamicWindStaysOnItsOwnAxisAndNeedsAStaticCase) {
    const std::vector<Ktentai> cases = {{"TT", "TT", 1, 1, 1, 1},
                                        {"GDX", "GDX", 1, 0.9, 0, 0},
                                        {"GYP", "GY+", 1, 0.9, 0, 0},
                                        {"GDY", "GDY", 0.7, 0.6, 0, 0}};
    // GDX is left out altogether because no static case acts along X. GDY joins GYP with both
    // signs in the same combination, and with no HT case present it takes hs1 = 0.70 rather than
    // hs2 = 0.60.
    EXPECT_EQ(texts(generateCombinations(cases, false)),
              (std::vector<std::string>{"1.00 [TT]", "1.00 [TT] + 1.00 [GYP] + 0.70 [GDY] + -0.70 [GDY]"}));
}

TEST(CombinationGenerator, EveryDeadLoadCaseKeepsItsFactorInEveryCombination) {
    const std::vector<Ktentai> cases = {{"TINHTAI", "TT", 1, 0.9, 0.9, 0.9},
                                        {"TUONG", "TT", 1, 0.9, 0.9, 0.9},
                                        {"HOATTAI", "HT1", 1, 0.9, 0.8, 0.8},
                                        {"GIOX", "GX+", 1, 0.9, 0, 0},
                                        {"DATX", "DDX", 0, 0, 1, 1}};
    // The two TT cases go together as a fixed head of each combination and do not form subsets as
    // HT cases do. They keep 1.00 even where HOATTAI drops to 0.90 or 0.80, so the count is the
    // same as with a single dead load.
    EXPECT_EQ(texts(generateCombinations(cases, false)),
              (std::vector<std::string>{
                  "1.00 [TINHTAI] + 1.00 [TUONG]",
                  "1.00 [TINHTAI] + 1.00 [TUONG] + 1.00 [HOATTAI]",
                  "1.00 [TINHTAI] + 1.00 [TUONG] + 0.90 [HOATTAI] + 0.90 [GIOX]",
                  "1.00 [TINHTAI] + 1.00 [TUONG] + 1.00 [GIOX]",
                  "1.00 [TINHTAI] + 1.00 [TUONG] + 0.80 [HOATTAI] + 1.00 [DATX]",
                  "1.00 [TINHTAI] + 1.00 [TUONG] + 1.00 [DATX]",
                  "1.00 [TINHTAI] + 1.00 [TUONG] + 0.80 [HOATTAI] + -1.00 [DATX]",
                  "1.00 [TINHTAI] + 1.00 [TUONG] + -1.00 [DATX]",
              }));
}

TEST(CombinationGenerator, WithoutDeadLoadNothingIsMadeAndOtherKindsTakeNoPart) {
    EXPECT_TRUE(generateCombinations({{"HT1", "HT1", 1, 1, 1, 1}, {"GX", "GX+", 1, 1, 1, 1}}, true).empty());
    const auto only = generateCombinations({{"tt1", "TT", 1, 1, 1, 1},
                                            {"Tĩnh tải", "TT", 1.1, 1, 1, 1},
                                            {"KHAC", "KTH", 1, 1, 1, 1},
                                            {"lower", "tt", 1, 1, 1, 1}},
                                           false);
    // The kind is matched by exact case, so "tt" is ignored just like "KTH". Names are put in
    // capitals for ASCII letters only: "tt1" becomes TT1, but in "Tĩnh tải" the letters ĩ and ả
    // stay small.
    EXPECT_EQ(texts(only), std::vector<std::string>{"1.00 [TT1] + 1.10 [TĩNH TảI]"});
}

TEST(CombinationGenerator, FactorsFollowThePattern) {
    // The pattern has at least two decimals and at most three. A third decimal of zero is dropped
    // (0.9 gives 0.90), rounding can carry (0.9999 gives 1.00), and a value that rounds to zero
    // loses its minus sign (-0.0004 gives 0.00).
    const std::vector<std::pair<double, std::string>> cases = {
        {1, "1.00"},       {0.9, "0.90"},     {0.855, "0.855"},      {-0.9, "-0.90"},   {0, "0.00"},
        {-0.0, "0.00"},    {1.125, "1.125"},  {10, "10.00"},         {0.8555, "0.856"}, {0.9999, "1.00"},
        {-0.0004, "0.00"}, {0.0005, "0.001"}, {123.4567, "123.457"}, {1.2, "1.20"},     {0.05, "0.05"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatFactor(value), text) << value;
}

// ---- the database-bound entry point -----------------------------------------------------------------

void exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    // ASSERT_EQ returns from this helper only. A failed statement marks the test as failed, but
    // the calling test body carries on.
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
}

// One row of BangSLTHopTam as the tests compare it. The flags are kept as integers because the
// table stores true as -1, which a bool would hide.
struct Row {
    std::string name;
    std::string text;
    long long chon, themMoi, hienThi;
    std::string kieu;
    bool operator==(const Row&) const = default;
};

// Each test gets a new database with the two tables the entry point works on. The fixture keeps
// its own connection for filling and reading them, while TuDongTimToHop is given only the path, so
// what it writes has to reach the file before rows() can see it.
class TuDongTimToHopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        exec(db, "CREATE TABLE BangLoadCases (ID INTEGER PRIMARY KEY AUTOINCREMENT, Chon BOOLEAN DEFAULT 0, "
                 "TenTHTai TEXT(255), KieuTaiTrong TEXT(100), HSCB1 DOUBLE, HSCB2 DOUBLE, HSDB1 SINGLE, HSDB2 DOUBLE)");
        exec(db, "CREATE TABLE BangSLTHopTam (Chon BOOLEAN, TenTH TEXT, KieuTH TEXT, ThanhPhan TEXT, ThemMoi BOOLEAN, "
                 "STT INTEGER, HienThi BOOLEAN)");
    }
    void TearDown() override { sqlite3_close(db); }

    void addCases(const std::vector<Ktentai>& cases) {
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db,
                                     "INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSCB1, HSCB2, HSDB1, HSDB2) "
                                     "VALUES (?, ?, ?, ?, ?, ?)",
                                     -1, &s, nullptr),
                  SQLITE_OK);
        // One prepared statement serves all the cases. It must be reset after each step, since
        // SQLite refuses new bindings on a statement that is still stepped; the six values are
        // then bound afresh.
        for (const Ktentai& c : cases) {
            sqlite3_bind_text(s, 1, c.TenTai.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, c.KieuTai.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(s, 3, c.hs1);
            sqlite3_bind_double(s, 4, c.hs2);
            sqlite3_bind_double(s, 5, c.hs3);
            sqlite3_bind_double(s, 6, c.hs4);
            ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    }

    std::vector<Row> rows() {
        std::vector<Row> out;
        sqlite3_stmt* s = nullptr;
        // EXPECT is used because ASSERT macros need a function returning void. Ordering by rowid
        // gives the rows in the order they were inserted, which the tests rely on when they index
        // the result.
        EXPECT_EQ(sqlite3_prepare_v2(db,
                                     "SELECT TenTH, ThanhPhan, Chon, ThemMoi, HienThi, KieuTH FROM BangSLTHopTam "
                                     "ORDER BY rowid",
                                     -1, &s, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const auto str = [&](int i) {
                const unsigned char* t = sqlite3_column_text(s, i);
                // SQLite returns a null pointer for a NULL column, and a std::string must not be
                // built from one, so NULL reads as empty text.
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            out.push_back({str(0), str(1), sqlite3_column_int64(s, 2), sqlite3_column_int64(s, 3),
                           sqlite3_column_int64(s, 4), str(5)});
        }
        sqlite3_finalize(s);
        return out;
    }

    // Declaration order matters: file is built from folder, and scoped refers to notifier.
    // Destruction runs the other way, after TearDown has closed the connection.
    testfiles::ScratchFolder folder;
    std::string file = folder / "Công trình_cache_mem";
    sqlite3* db = nullptr;
    ui::RecordingNotifier notifier;
    ui::ScopedNotifier scoped{notifier};
};

TEST_F(TuDongTimToHopTest, WritesTheWorkedExampleIntoAnEmptyTable) {
    addCases(WorkedExampleCases);
    bool KetQua = false;
    TuDongTimToHop(file, false, KetQua);
    EXPECT_TRUE(KetQua);
    std::vector<Row> expected;
    // Names are numbered from 1 in the generator's order, THTD1 to THTD8, and the three flags are
    // written as -1.
    for (std::size_t i = 0; i < WorkedExampleTexts.size(); ++i)
        expected.push_back({"THTD" + std::to_string(i + 1), WorkedExampleTexts[i], -1, -1, -1, "ADD"});
    EXPECT_EQ(rows(), expected);
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(TuDongTimToHopTest, SkipsCombinationsAlreadyShownAndKeepsTheirIndexFree) {
    addCases(WorkedExampleCases);
    exec(db, "INSERT INTO BangSLTHopTam (Chon, TenTH, KieuTH, ThanhPhan, ThemMoi, HienThi) VALUES "
             "(-1, 'THTD1', 'ADD', '1.00 [TINHTAI]', -1, -1), "
             "(0, 'CU', 'ADD', '1.00 [TINHTAI] + 1.00 [DATX]', 0, 0)");
    bool KetQua = false;
    TuDongTimToHop(file, false, KetQua);
    EXPECT_TRUE(KetQua);
    const auto written = rows();
    // Of the eight combinations only the first is already shown, so seven are added to the two
    // rows. Row i then holds THTDi, because the skipped first combination still uses up its
    // number.
    ASSERT_EQ(written.size(), 2u + 7u);
    EXPECT_EQ(written[2].name, "THTD2");
    EXPECT_EQ(written[6].name, "THTD6"); // the hidden row with the same text does not count
    EXPECT_EQ(written[6].text, "1.00 [TINHTAI] + 1.00 [DATX]");

    TuDongTimToHop(file, false, KetQua); // a second run finds every combination shown already
    EXPECT_TRUE(KetQua);
    EXPECT_EQ(rows().size(), 9u);
}

TEST_F(TuDongTimToHopTest, WithoutDeadLoadTheTableIsUnchanged) {
    addCases({{"HOATTAI", "HT1", 1, 0.9, 0.8, 0.8}});
    bool KetQua = false;
    TuDongTimToHop(file, true, KetQua);
    // Having nothing to combine counts as success, not as a failure.
    EXPECT_TRUE(KetQua);
    EXPECT_TRUE(rows().empty());
}

TEST_F(TuDongTimToHopTest, AFactorThatIsNotANumberFailsAndWritesNothing) {
    addCases(WorkedExampleCases);
    // SQLite column types are only a preference, so the DOUBLE column keeps 'chín' as text and the
    // entry point meets it on reading.
    exec(db, "UPDATE BangLoadCases SET HSCB2 = 'chín' WHERE TenTHTai = 'HOATTAI'");
    // Starts as true so that the false below can only come from the call. The same holds in the
    // next test.
    bool KetQua = true;
    TuDongTimToHop(file, false, KetQua);
    EXPECT_FALSE(KetQua);
    // Not even "1.00 [TINHTAI]" is written, although it does not use the bad factor.
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(notifier.contains("HOATTAI"));
}

TEST_F(TuDongTimToHopTest, MissingTablesOrFileFailWithAMessage) {
    addCases(WorkedExampleCases);
    exec(db, "DROP TABLE BangSLTHopTam");
    bool KetQua = true;
    TuDongTimToHop(file, false, KetQua);
    EXPECT_FALSE(KetQua);
    EXPECT_TRUE(notifier.contains("Exception message = "));

    // Cleared so that the last check sees only messages from the second call.
    notifier.clear();
    KetQua = true;
    TuDongTimToHop(folder / "missing.db", false, KetQua);
    EXPECT_FALSE(KetQua);
    EXPECT_FALSE(notifier.messages().empty());
}

} // namespace
