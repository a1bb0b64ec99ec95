// The empty project database (Templates/TempZRM.mdb): tables, columns, declared types, defaults, indexes,
// the saved query Bangslv, the rows of a fresh project and the behaviour of AutoNumber and Yes/No columns.

#include "ExpectedProjectLayout.h"
#include "SqliteTestDb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <utility>

namespace {

const std::string kTemplateFile = templateDir() + "/TempZRM.mdb";

// The declared type a Jet kind is stored with (the mapping described at the top of project.sql).
std::string declaredType(const std::string& jetKind) {
    // AutoNumber and Long share the type INTEGER, so the declared type alone cannot tell them
    // apart. The column test below separates them by the primary key flag.
    static const std::map<std::string, std::string> types = {
        {"AutoNumber", "INTEGER"}, {"Yes/No", "BOOLEAN"}, {"Byte", "BYTE"},     {"Integer", "SMALLINT"},
        {"Long", "INTEGER"},       {"Single", "SINGLE"},  {"Double", "DOUBLE"}, {"Memo", "MEMO TEXT"}};
    // Keeps the length: for "Text(50)", substr(4) is "(50)" and the result is "TEXT(50)".
    if (jetKind.rfind("Text(", 0) == 0) {
        return "TEXT" + jetKind.substr(4);
    }
    // A kind that is not in the map throws std::out_of_range, so an unknown kind in the layout
    // fails the test and does not pass with an empty type.
    return types.at(jetKind);
}

// The default expression PRAGMA table_info reports for a column: texts quoted, the Yes value -1, a Yes/No
// column without a default No (0).
std::string defaultExpression(const ExpectedColumn& column) {
    // Comes first because a Yes/No column has a default even when the layout names none. Both 1
    // and -1 in the layout mean Yes and give -1, and anything else gives 0.
    if (column.jetKind == "Yes/No") {
        return column.defaultValue == "1" || column.defaultValue == "-1" ? "-1" : "0";
    }
    if (column.defaultValue.empty()) {
        return "";
    }
    if (column.jetKind.rfind("Text(", 0) == 0) {
        return "'" + column.defaultValue + "'";
    }
    // Negative numbers are expected in parentheses, so a default of -1.5 is compared as (-1.5).
    // Yes/No columns never get here, which is why their -1 has none.
    return column.defaultValue.front() == '-' ? "(" + column.defaultValue + ")" : column.defaultValue;
}

// Columns added to tables of the layout after the layout's own columns, with their declared types: the
// soundings of a footing and the offset b1 of a tie-beam section.
const std::map<std::string, std::vector<std::pair<std::string, std::string>>> kAddedColumns = {
    {"BangMangMongDon_Coc", {{"XuyenTinhM", "TEXT(255)"}, {"XuyenTCM", "TEXT(255)"}}},
    {"BangTietDienZRM", {{"LechTKTB1", "DOUBLE"}}}};

// Whole tables beyond the layout, with their columns in order. Only the names are recorded, as the
// sounding test compares names alone.
const std::map<std::string, std::vector<std::string>> kAddedTables = {
    {"BangXuyenTinh", {"STT", "Ten", "STTMuiKhoan", "DoSau", "Qc", "Kc", "Aps"}},
    {"BangXuyenTC", {"STT", "Ten", "STTCocDong", "CaoDo", "SoNhatBua", "DaiMuiXuyen"}}};

// GoogleTest builds a new fixture for each test, so each one opens the template for itself. The
// tests on this fixture only read, while those that insert rows open their own database with true
// as second argument.
class ProjectTemplate : public ::testing::Test {
protected:
    SqliteTestDb db{kTemplateFile};
};

TEST_F(ProjectTemplate, HoldsTheLayoutTablesAndTheSoundingTables) {
    std::set<std::string> expected;
    for (const auto& table : expectedProjectTables()) {
        expected.insert(table.name);
    }
    // Counted after the names went into a set, so a name listed twice in the layout would make the
    // count fall short of 54.
    ASSERT_EQ(expected.size(), 54u);
    for (const auto& [name, columns] : kAddedTables) {
        expected.insert(name);
    }
    const auto actual = db.userTables();
    EXPECT_EQ(std::set<std::string>(actual.begin(), actual.end()), expected);
    // Comparing sets hides repeated names, and the size check brings them to light.
    EXPECT_EQ(actual.size(), expected.size());
}

// Walks the layout and the result of table_info side by side, then continues with the added
// columns. Position matters throughout: a column that is present but moved fails.
TEST_F(ProjectTemplate, EveryTableHasItsColumnsInOrderWithTypesAndDefaults) {
    for (const auto& table : expectedProjectTables()) {
        SCOPED_TRACE(table.name);
        const auto info = db.query("PRAGMA table_info(" + table.name + ")");
        std::vector<std::pair<std::string, std::string>> added;
        // Few tables have added columns. For the others the list stays empty, and the size check
        // demands exactly the layout's columns.
        if (auto it = kAddedColumns.find(table.name); it != kAddedColumns.end()) {
            added = it->second;
        }
        // Has to be an ASSERT, because the loops below index info up to this size.
        ASSERT_EQ(info.size(), table.columns.size() + added.size());
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            const auto& column = table.columns[i];
            SCOPED_TRACE(column.name);
            // PRAGMA table_info: cid, name, type, notnull, dflt_value, pk
            EXPECT_EQ(*info[i][1], column.name);
            EXPECT_EQ(*info[i][2], declaredType(column.jetKind));
            // A column without a default reports NULL here, which is turned into the empty string
            // that defaultExpression returns for that case.
            EXPECT_EQ(info[i][4].value_or(""), defaultExpression(column));
            // Being the primary key is the mark of an AutoNumber column, so a plain Long that
            // became a key would fail here although its type is right.
            EXPECT_EQ(*info[i][5], column.jetKind == "AutoNumber" ? "1" : "0");
            // Yes/No columns are the only ones declared NOT NULL. A required column of another
            // kind would break inserts that leave it out.
            EXPECT_EQ(*info[i][3], column.jetKind == "Yes/No" ? "1" : "0");
        }
        for (std::size_t i = 0; i < added.size(); ++i) {
            // The added columns start right after the layout's own: in a table of n layout
            // columns, added[0] is at index n.
            EXPECT_EQ(*info[table.columns.size() + i][1], added[i].first);
            EXPECT_EQ(*info[table.columns.size() + i][2], added[i].second);
        }
    }
}

TEST_F(ProjectTemplate, SoundingTablesHaveTheirColumns) {
    for (const auto& [name, columns] : kAddedTables) {
        SCOPED_TRACE(name);
        std::vector<std::string> actual;
        for (const auto& row : db.query("PRAGMA table_info(" + name + ")")) {
            actual.push_back(*row[1]);
        }
        // Compares the full lists, so a missing, extra or moved column fails.
        EXPECT_EQ(actual, columns);
    }
}

// Gathers the columns by which each table can be searched through an index, then checks that the
// layout's indexed columns are among them. Additional indexes are allowed.
TEST_F(ProjectTemplate, IndexedColumnsHaveAnIndex) {
    for (const auto& table : expectedProjectTables()) {
        std::set<std::string> covered;
        for (const auto& column : table.columns) {
            if (column.jetKind == "AutoNumber") {
                covered.insert(column.name); // the primary key is the rowid index
            }
        }
        for (const auto& index : db.query("PRAGMA index_list(" + table.name + ")")) {
            const auto columns = db.query("PRAGMA index_info(" + *index[1] + ")");
            if (!columns.empty()) {
                // Only the first column of an index counts: an index on (a, b) serves a search by
                // a, but not one by b alone. In index_info, field 2 is the column name.
                covered.insert(*columns.front()[2]);
            }
        }
        for (const auto& column : table.indexed) {
            EXPECT_TRUE(covered.count(column)) << table.name << "." << column;
        }
    }
}

// A collation such as NOCASE would change how texts compare, sort and join. The stored SQL of each
// schema object is scanned, so indexes and views are covered along with the tables.
TEST_F(ProjectTemplate, NoColumnCarriesACollation) {
    for (const auto& row : db.query("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL")) {
        std::string sql = *row[0];
        // Makes the search independent of letter case. The parameter is unsigned char because
        // toupper is undefined for negative values, which the bytes of Vietnamese letters would
        // give where char is signed.
        std::transform(sql.begin(), sql.end(), sql.begin(), [](unsigned char c) { return std::toupper(c); });
        EXPECT_EQ(sql.find("COLLATE"), std::string::npos) << *row[0];
    }
}

TEST_F(ProjectTemplate, OnlyTheFreshProjectTablesHoldRows) {
    // Tables that are not listed have to be empty. The 109 rows of TVBetong are the 101 of TCVN
    // 356-2005 and the 8 of TCVN 5574-91 that the library rows below check separately.
    const std::map<std::string, int> seeded = {
        {"BangSLTK", 2}, {"BangTietDienSanZRM", 1}, {"BVCot_Thep", 1}, {"TVCotthep", 21}, {"TVBetong", 109}};
    for (const auto& name : db.userTables()) {
        const auto it = seeded.find(name);
        EXPECT_EQ(std::stoi(db.scalar("SELECT COUNT(*) FROM " + name)), it == seeded.end() ? 0 : it->second) << name;
    }
}

TEST_F(ProjectTemplate, DesignTypesAndSlabSectionOfAFreshProject) {
    using Row = SqliteTestDb::Row;
    // The columns are named one by one, so the expected rows depend on this order and not on the
    // order in the table.
    const auto types = db.query("SELECT ID, Tentk, Kieutk, macbt, LoaiBT, Tdoc, Tdai, KCTT, BV, KieuLK, Giatri, "
                                "Phimax, Phimin, Muymax, Muymin, Sntd, dktd, Dmlkkeo, Dmlknen, HSDKLV "
                                "FROM BangSLTK ORDER BY ID");
    const std::string heavy = "Bê tông nặng - Đông rắn tự nhiên";
    // The two rows differ in four fields besides ID: the column type COT1 has its own kind, a
    // KieuLK with a Giatri of 0.5, and an HSDKLV of 0.9 where the beam type has 1.0.
    const std::vector<Row> expected = {
        {"1",          "DAM1", "DAM",  "200",        heavy,  "AII", "AI",  "4.0",        "2.5",        std::nullopt,
         std::nullopt, "28.0", "16.0", std::nullopt, "0.05", "2",   "6.0", std::nullopt, std::nullopt, "1.0"},
        {"2",   "COT1", "COT",  "200",        heavy,  "AII", "AI",  "4.0",        "2.5",        "N-N",
         "0.5", "28.0", "16.0", std::nullopt, "0.05", "2",   "6.0", std::nullopt, std::nullopt, "0.9"}};
    EXPECT_EQ(types, expected);

    const auto slab = db.query("SELECT STT, TenTietDien, LoaiVatLieu, KieuThietKe, ChieuDay, Dolechsan "
                               "FROM BangTietDienSanZRM");
    // The slab section names a design type SAN, but BangSLTK holds just DAM1 and COT1, so SAN is
    // not to be looked up there.
    EXPECT_EQ(slab, (std::vector<Row>{{"1", "SAN10", "BTB20", "SAN", "0.1", "0.0"}}));
}

TEST_F(ProjectTemplate, ColumnDetailingRowIsNullWithYesNoColumnsNo) {
    const auto rows = db.query("SELECT * FROM BVCot_Thep");
    ASSERT_EQ(rows.size(), 1u);
    const auto info = db.query("PRAGMA table_info(BVCot_Thep)");
    // SELECT * returns the columns in the order of table_info, so one index serves both the value
    // and its description.
    for (std::size_t i = 0; i < info.size(); ++i) {
        if (*info[i][2] == "BOOLEAN") {
            // A NOT NULL column cannot stay empty as the others do, so "not set" reads as 0 here.
            EXPECT_EQ(rows[0][i], std::optional<std::string>("0")) << *info[i][1];
        } else {
            EXPECT_FALSE(rows[0][i].has_value()) << *info[i][1];
        }
    }
}

// One expected result of a query that returns a single row. Values are compared as text, so
// expected holds them as SQLite prints them, with "<null>" for NULL.
struct LibraryRow {
    std::string name;
    std::string sql;
    std::vector<std::string> expected;
};

void PrintTo(const LibraryRow& row, std::ostream* os) {
    *os << row.name;
}

class ProjectTemplateLibraries : public ::testing::TestWithParam<LibraryRow> {};

TEST_P(ProjectTemplateLibraries, HoldsTheRow) {
    SqliteTestDb db(kTemplateFile);
    const auto rows = db.query(GetParam().sql);
    // Stops on no row or several, since a condition that matches two rows would make the choice of
    // rows[0] arbitrary.
    ASSERT_EQ(rows.size(), 1u) << GetParam().sql;
    std::vector<std::string> actual;
    for (const auto& value : rows[0]) {
        actual.push_back(value.value_or("<null>"));
    }
    EXPECT_EQ(actual, GetParam().expected);
}

// Rows given with the layout; strengths and moduli in T/m2.
INSTANTIATE_TEST_SUITE_P(
    TellingRows, ProjectTemplateLibraries,
    ::testing::Values(
        LibraryRow{"B20Heavy",
                   "SELECT Rn, Rk, E, Anpha FROM TVBetong WHERE TieuChuan = 'TCVN 356-2005' AND Mac = 'B20' "
                   "AND LoaiBT = 'Bê tông nặng - Đông rắn tự nhiên'",
                   {"1150", "90", "2700000", "0.85"}},
        LibraryRow{"B25Heavy",
                   "SELECT Rn, Rk, E, Anpha FROM TVBetong WHERE TieuChuan = 'TCVN 356-2005' AND Mac = 'B25' "
                   "AND LoaiBT = 'Bê tông nặng - Đông rắn tự nhiên'",
                   {"1450", "105", "3000000", "0.85"}},
        LibraryRow{"Grade200",
                   "SELECT Rn, Rk, E, Anpha FROM TVBetong WHERE TieuChuan = 'TCVN 5574-91' AND Mac = '200' "
                   "AND LoaiBT = 'Bê tông nặng - Đông rắn tự nhiên'",
                   {"900", "75", "2400000", "0"}},
        LibraryRow{"SteelCII5574",
                   "SELECT Rn, Rk, Rd, E FROM TVCotthep WHERE TieuChuan = 'TCVN 5574-91' AND Nhomct = 'CII'",
                   {"26000", "26000", "21000", "21000000"}},
        LibraryRow{"SteelAIV356",
                   "SELECT Rn, Rk, Rd, E FROM TVCotthep WHERE TieuChuan = 'TCVN 356-2005' AND Nhomct = 'AIV'",
                   {"51000", "45000", "40500", "19000000"}},
        LibraryRow{"SteelRB500W",
                   "SELECT Rn, Rk, Rd, E FROM TVCotthep WHERE TieuChuan = 'TCVN 356-2005' AND Nhomct = 'RB500W'",
                   {"40000", "40000", "32000", "18000000"}},
        LibraryRow{"ClassesAndKinds356",
                   "SELECT COUNT(*), COUNT(DISTINCT LoaiBT) FROM TVBetong WHERE TieuChuan = 'TCVN 356-2005'",
                   {"101", "10"}},
        LibraryRow{"Grades5574",
                   "SELECT group_concat(Mac, ' ') FROM (SELECT Mac FROM TVBetong WHERE TieuChuan = 'TCVN 5574-91' "
                   "ORDER BY rowid)",
                   {"150 200 250 300 350 400 500 600"}},
        LibraryRow{"Strengths5574",
                   "SELECT group_concat(Rn, ' ') FROM (SELECT Rn FROM TVBetong WHERE TieuChuan = 'TCVN 5574-91' "
                   "ORDER BY rowid)",
                   {"650 900 1100 1300 1550 1700 2150 2500"}},
        LibraryRow{"HeavyClasses356",
                   "SELECT group_concat(Mac || '=' || Rn, ' ') FROM (SELECT Mac, Rn FROM TVBetong "
                   "WHERE TieuChuan = 'TCVN 356-2005' AND LoaiBT = 'Bê tông nặng - Đông rắn tự nhiên' "
                   "ORDER BY rowid)",
                   {"B10=600 B12,5=750 B15=850 B20=1150 B22.5=1300 B25=1450 B30=1700 B35=1950 B40=2200 "
                    "B45=2500 B50=2750"}}),
    [](const ::testing::TestParamInfo<LibraryRow>& info) { return info.param.name; });

TEST(ProjectTemplateLibraryOrder, DefaultGradePositionsAreGrade200AndB20) {
    // The material editor selects position 1 (older code) or 3 (TCVN 356-2005), counted from 0, of the
    // naturally hardened heavy concrete rows in table order.
    SqliteTestDb db(kTemplateFile);
    // Appended to a query that already has its WHERE clause, hence the leading AND. The order by
    // rowid is what gives the positions below their meaning.
    const std::string where = " AND LoaiBT = 'Bê tông nặng - Đông rắn tự nhiên' ORDER BY rowid";
    const auto older = db.query("SELECT Mac FROM TVBetong WHERE TieuChuan = 'TCVN 5574-91'" + where);
    const auto newer = db.query("SELECT Mac FROM TVBetong WHERE TieuChuan = 'TCVN 356-2005'" + where);
    ASSERT_GT(older.size(), 1u);
    // Position 3 is read below, so at least four rows have to exist.
    ASSERT_GT(newer.size(), 3u);
    // The stored order begins 150, 200 in the older code and B10, B12,5, B15, B20 in the newer
    // one, which puts the defaults at 1 and 3. Adding or sorting rows before them would change the
    // grade that is selected.
    EXPECT_EQ(*older[1][0], "200");
    EXPECT_EQ(*newer[3][0], "B20");
}

// Bangslv reads from FrameProps, a table the template does not hold. The view can exist without
// it, as SQLite resolves the tables of a view when it is queried, so FrameProps has to be created
// before the first use.
TEST(ProjectTemplateQuery, BangslvFailsWithoutFramePropsAndJoinsWithIt) {
    SqliteTestDb db(kTemplateFile, true);
    try {
        // The error has to name FrameProps, so that a failure with some other cause does not pass
        // as the expected one.
        db.query("SELECT * FROM Bangslv");
        FAIL() << "Bangslv opened without FrameProps";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("FrameProps"), std::string::npos) << e.what();
    }

    // Frame 2 is inserted before frame 1, while the rows expected at the end come in order of ID.
    // Both frames share one section, so a single FrameProps row has to serve two results.
    db.exec("CREATE TABLE FrameProps (SectionName TEXT, Shape TEXT, T2 DOUBLE, T3 DOUBLE);"
            "INSERT INTO FrameProps VALUES ('D22x45', 'Rectangular', 0.45, 0.22);"
            "INSERT INTO Joints (ID, JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) VALUES (1, 'N1', 0, 0, 3), "
            "(2, 'N2', 6, 0, 3), (3, 'N3', 6, 4, 3);"
            "INSERT INTO Frames (ID, FRAME, JOINT_I, JOINT_J, SECTION, CHON) VALUES "
            "(2, 'B2', 'N2', 'N3', 'D22x45', -1), (1, 'B1', 'N1', 'N2', 'D22x45', 0);");
    // The rows returned by query hold values without names, so the column names are read from a
    // prepared statement. It is never stepped, since preparing is enough to know them.
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.handle(), "SELECT * FROM Bangslv", -1, &stmt, nullptr), SQLITE_OK);
    // The comparison respects letter case and order: "Zc" beside "yc" and "Fadamt" beside "fadamd"
    // are part of what is expected.
    const std::vector<std::string> names = {
        "ID",   "Frame",  "parallel", "Local_ang", "length",  "sections", "Tentk",   "kieutk", "nd", "nc",
        "xd",   "yd",     "zd",       "xm",        "ym",      "zm",       "xc",      "yc",     "Zc", "Tenpt",
        "Chon", "Fadamt", "fadamd",   "fa3cott",   "fa3cotp", "fa2cott",  "fa2cotp", "Shape",  "T2", "T3"};
    ASSERT_EQ(sqlite3_column_count(stmt), static_cast<int>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(sqlite3_column_name(stmt, static_cast<int>(i)), names[i]);
    }
    // An open statement keeps its connection from closing, so it has to be finalized before db
    // goes out of scope.
    sqlite3_finalize(stmt);

    const auto rows = db.query("SELECT ID, Frame, nd, nc, xc, yc, Tentk, Chon, Shape FROM Bangslv");
    using Row = SqliteTestDb::Row;
    // xc and yc are the coordinates of the second joint: B1 ends at N2 (6, 0) and B2 at N3 (6, 4).
    // "Chưa gán" was not inserted above but comes from the default of Frames.
    EXPECT_EQ(rows, (std::vector<Row>{{"1", "B1", "N1", "N2", "6", "0", "Chưa gán", "0", "Rectangular"},
                                      {"2", "B2", "N2", "N3", "6", "4", "Chưa gán", "-1", "Rectangular"}}));
}

// Covers each layout table that has an AutoNumber column, with or without seeded rows. DEFAULT
// VALUES fills no column by hand, so the insert also proves that such a table accepts a row with
// nothing set.
TEST(ProjectTemplateAutoNumber, EveryAutoNumberCountsOneTwoThree) {
    SqliteTestDb db(kTemplateFile, true);
    for (const auto& table : expectedProjectTables()) {
        const auto column = std::find_if(table.columns.begin(), table.columns.end(),
                                         [](const ExpectedColumn& c) { return c.jetKind == "AutoNumber"; });
        // Tables without an AutoNumber column have nothing to count.
        if (column == table.columns.end()) {
            continue;
        }
        SCOPED_TRACE(table.name);
        // Rows of a fresh project keep their numbers; a new row continues after them, and numbers of
        // deleted rows are not reused.
        const int seeded = std::stoi(db.scalar("SELECT COUNT(*) FROM " + table.name));
        db.exec("INSERT INTO " + table.name + " DEFAULT VALUES; INSERT INTO " + table.name +
                " DEFAULT VALUES; INSERT INTO " + table.name + " DEFAULT VALUES;");
        std::vector<std::string> ids;
        for (const auto& row : db.query("SELECT " + column->name + " FROM " + table.name + " ORDER BY rowid")) {
            ids.push_back(*row[0]);
        }
        std::vector<std::string> expected;
        // With 2 seeded rows the three inserts have to give 1 to 5. A table that starts empty
        // gives 1 to 3.
        for (int i = 1; i <= seeded + 3; ++i) {
            expected.push_back(std::to_string(i));
        }
        EXPECT_EQ(ids, expected);
        // Emptying the table is the strict case: numbering by the highest existing row would start
        // again at 1. With 2 seeded rows the new number has to be 6, which is seeded + 4.
        db.exec("DELETE FROM " + table.name + "; INSERT INTO " + table.name + " DEFAULT VALUES;");
        EXPECT_EQ(db.scalar("SELECT " + column->name + " FROM " + table.name), std::to_string(seeded + 4));
    }
}

// The insert sets a few columns, the select reads others back, and expected lists those values as
// text with std::nullopt for NULL.
struct DefaultCase {
    std::string name;
    std::string insert;
    std::string select;
    SqliteTestDb::Row expected;
};

void PrintTo(const DefaultCase& c, std::ostream* os) {
    *os << c.name;
}

class ProjectTemplateDefaults : public ::testing::TestWithParam<DefaultCase> {};

// Each case opens the database anew and expects exactly one row back, so it has to use a table
// that is empty in the template.
TEST_P(ProjectTemplateDefaults, ApplyToColumnsLeftUnset) {
    SqliteTestDb db(kTemplateFile, true);
    db.exec(GetParam().insert);
    const auto rows = db.query(GetParam().select);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], GetParam().expected);
}

// The text form follows the column type: a default of zero reads "0.0" in a floating-point column
// and "0" in an integer one. A column without a default reads NULL. The Combination case also
// passes NULL for loc and expects 0, the behaviour that the Yes/No test below examines.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectTemplateDefaults,
    ::testing::Values(
        DefaultCase{"LoadCase",
                    "INSERT INTO BangLoadCases (Chon) VALUES (-1)",
                    "SELECT ID, TenTHTai, KieuTaiTrong, HSCB1, HSDB1, HSTLBT, MaxTTPB FROM BangLoadCases",
                    {"1", "TenTH", "KTT", "0.0", "0", std::nullopt, "0"}},
        DefaultCase{"GridLine",
                    "INSERT INTO GridLines (GridDir, GridID) VALUES ('X', 'A')",
                    "SELECT STT, BubbleLoc, IsTrucKT, Visible, BubbleSize, DoLechTruc, GridCoord FROM GridLines",
                    {"1", "Start", "-1", "0", "1", "0", "0.0"}},
        DefaultCase{"ProjectInformation",
                    "INSERT INTO ProjInfors (PhienBan, TenCT) VALUES (52, 'A')",
                    "SELECT THTaiNow, PointSize, TCTKDam, TCTKCot, FlgCoSLTK, PPTinh, SoThanh, TCToHop "
                    "FROM ProjInfors",
                    {"0", "0.0", "TCVN", "TCVN", "0", "0", "0", std::nullopt}},
        DefaultCase{"Member",
                    "INSERT INTO Frames (ID, FRAME) VALUES (1, 'B1')",
                    "SELECT TENTK, CHON, PARALLEL, LENGTH, KIEUTK FROM Frames",
                    {"Chưa gán", "0", "0", "0.0", std::nullopt}},
        DefaultCase{"BeamResult",
                    "INSERT INTO Bangkqthepdam (ID) VALUES (7)",
                    "SELECT ID, XuatBC FROM Bangkqthepdam",
                    {"7", "-1"}},
        DefaultCase{"SteelResult", "INSERT INTO BangThep (ID) VALUES (3)", "SELECT DKDai FROM BangThep", {"8"}},
        DefaultCase{"Combination",
                    "INSERT INTO BangSLTHop (tenth, chon, loc) VALUES ('TH1', -1, NULL)",
                    "SELECT STT, hienthi, chon, themmoi, loc FROM BangSLTHop",
                    {"1", "0", "-1", "0", "0"}},
        DefaultCase{"Node",
                    "INSERT INTO Joints (ID, JOINT) VALUES (1, 'N1')",
                    "SELECT GLOBAL_X, Solk, NutAo FROM Joints",
                    {"0", "0", "0"}},
        DefaultCase{"PlacedFooting",
                    "INSERT INTO BangMangMongDon_Coc (Ten, XuyenTinhM) VALUES (4, 'CPT1')",
                    "SELECT STT, Hienthi, TuZRM, XuyenTinhM, XuyenTCM FROM BangMangMongDon_Coc",
                    {"1", "0", "0", "CPT1", std::nullopt}}),
    [](const ::testing::TestParamInfo<DefaultCase>& info) { return info.param.name; });

// Yes/No columns are NOT NULL, and a plain constraint would reject these statements. Here the NULL
// has to be replaced by the column's default, on insert and on update alike.
TEST(ProjectTemplateYesNo, AnExplicitNullBecomesTheDefault) {
    SqliteTestDb db(kTemplateFile, true);
    // The UPDATE repeats the attempt on a row that already holds a value, so the replacement is
    // tested beyond new rows.
    db.exec("INSERT INTO Bangkqtohop (ID, XuatBC) VALUES (1, NULL); INSERT INTO Frames (ID, CHON) VALUES (1, NULL);"
            "UPDATE Frames SET CHON = NULL;");
    // The default differs by column: XuatBC falls back to Yes (-1) and CHON to No (0), so a NULL
    // does not simply turn into 0.
    EXPECT_EQ(db.scalar("SELECT XuatBC FROM Bangkqtohop"), "-1");
    EXPECT_EQ(db.scalar("SELECT CHON FROM Frames"), "0");
}

} // namespace
