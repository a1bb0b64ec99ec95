// The system database (Templates/HeThong.mdb): settings tables, libraries and reference tables with their
// rows, and agreement with the project template where both hold the same data.

#include "SqliteTestDb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <ostream>
#include <set>

namespace {

const std::string kSystem = templateDir() + "/HeThong.mdb";
const std::string kTemplate = templateDir() + "/TempZRM.mdb";

std::vector<std::string> columnNames(const SqliteTestDb& db, const std::string& table) {
    std::vector<std::string> names;
    for (const auto& row : db.query("PRAGMA table_info(" + table + ")")) {
        names.push_back(*row[1]);
    }
    return names;
}

// Pairs each name with its declared type in table order, so comparing two results checks names,
// types and order at once. Defaults and NOT NULL flags are not part of it.
std::vector<std::pair<std::string, std::string>> columnTypes(const SqliteTestDb& db, const std::string& table) {
    std::vector<std::pair<std::string, std::string>> columns;
    for (const auto& row : db.query("PRAGMA table_info(" + table + ")")) {
        columns.emplace_back(*row[1], *row[2]);
    }
    return columns;
}

// One expected table. The columns listed need not be all the columns of the table, but their
// relative order counts.
struct SystemTable {
    std::string name;
    std::vector<std::string> columns; // the columns the program reads or writes, in table order
    int rows;                         // -1: at least one
};

// GoogleTest finds this overload through the argument's type and prints the table name in failure
// messages in place of a dump of the struct.
void PrintTo(const SystemTable& table, std::ostream* os) {
    *os << table.name;
}

class HeThongTables : public ::testing::TestWithParam<SystemTable> {};

// Checks that the listed columns form a subsequence of the real ones. Other columns may stand
// between them, but a column found at or before the previous match counts as missing.
TEST_P(HeThongTables, HoldsTheColumnsAndRows) {
    SqliteTestDb db(kSystem);
    const auto& table = GetParam();
    const auto actual = columnNames(db, table.name);
    // Stops here because the COUNT query further down would fail on a table that does not exist.
    ASSERT_FALSE(actual.empty()) << "missing table " << table.name;
    std::size_t next = 0;
    for (const auto& column : table.columns) {
        // The search begins just after the previous match. If the first column is found at index
        // 0, next becomes 1 and the second is looked for from index 1 on.
        const auto it = std::find(actual.begin() + static_cast<std::ptrdiff_t>(next), actual.end(), column);
        ASSERT_NE(it, actual.end()) << table.name << "." << column << " missing or out of order";
        next = static_cast<std::size_t>(it - actual.begin()) + 1;
    }
    const int count = std::stoi(db.scalar("SELECT COUNT(*) FROM " + table.name));
    if (table.rows < 0) {
        EXPECT_GT(count, 0);
    } else {
        EXPECT_EQ(count, table.rows);
    }
}

// The lambda at the end makes the table name the test name, so each name has to be unique and made
// of letters, digits and underscores. A new row needs its columns in table order and either an
// exact row count or -1.
INSTANTIATE_TEST_SUITE_P(
    Tables, HeThongTables,
    ::testing::Values(
        SystemTable{
            "ThietKe", {"TenTieuChuan", "HSGiamCD", "DTThepCotMax", "DomanhGHK", "DomanhGHN", "SaisochonNuy"}, 2},
        SystemTable{"KichThuoc",
                    {"TextHeight", "ArrowSize", "TextDistance", "ExtLD1", "ExtLD2", "PointMode", "GripColor",
                     "GripSize", "TextVerJust", "DecimalPre"},
                    1},
        SystemTable{"KieuChu", {"Loai", "FontType", "FontSize"}, 5},
        SystemTable{"NguoiDung", {"TenCongTrinh", "HangMuc", "DVCQ", "TenCongTy", "KysuTK", "NguoiTD"}, 1},
        SystemTable{"PathInfo", {"PathInput", "PathOutput", "PathDrawing", "PathTemplate"}, 1},
        SystemTable{"BatDiem", {"BatTheoNut", "BatTheoTrungDiem", "BatTheoGiaoDiem", "BatVuongGoc"}, 1},
        SystemTable{"ThietLapInAn",
                    {"PrinterName", "LeftMargin", "TopMargin", "RightMargin", "BottomMargin", "StartPageNumber",
                     "IsDongGayDoc", "CheDoIn", "FromPage", "ToPage", "Collate", "Copies", "CanLeDanhSoTrang",
                     "IsForcePrepare", "HienThiDanhSoTrang", "HienThiLogo", "HienThiTenWeb", "TenWeb", "HienThiTenPM"},
                    1},
        SystemTable{"TVBetong", {"TieuChuan", "Mac", "Rn", "Rk", "E", "LoaiBT", "Anpha"}, 109},
        SystemTable{"TVCotthep", {"TieuChuan", "Nhomct", "Rn", "Rk", "Rd", "E"}, 21},
        SystemTable{"VatLieuZRM5574",
                    {"ID", "Tenvatlieu", "Kieuthietke", "Loaivatlieu", "E", "HSPoatXong", "KLRieng", "TLRieng",
                     "HSGianno", "Rn", "Rk", "Anpha"},
                    -1},
        SystemTable{"VatLieuZRM356", {"ID", "Tenvatlieu", "Loaivatlieu", "E", "Rn", "Rk", "Anpha"}, -1},
        SystemTable{"BangSLTK5574",
                    {"Tentk", "Kieutk", "Tdoc", "Tdai", "KCTT", "BV", "KieuLK", "Giatri", "Phimax", "Phimin", "Muymin",
                     "Sntd", "dktd", "HSDKLV"},
                    2},
        SystemTable{"BangSLTK356", {"Tentk", "Kieutk", "Tdoc", "Tdai", "KieuLK", "Giatri", "HSDKLV"}, 2},
        SystemTable{"BangTietDienZRM",
                    {"TenTietDien", "GiangMong", "LoaiTietDien", "LoaiVatLieu", "KieuThietKe", "Chieurong", "Chieucao",
                     "SoBac", "Hbac", "BBac", "LechTKTB1", "LechTKTH1", "CanMatDam", "GocXoay"},
                    -1},
        SystemTable{"BangTietDienSanZRM", {"TenTietDien", "LoaiVatLieu", "KieuThietKe", "ChieuDay", "Dolechsan"}, -1},
        SystemTable{
            "TVTuong", {"Ten", "Lop", "ChieuDay", "Gamma", "HSVuotTai", "HSCua", "TaiTrongTC", "TaiTrongTT"}, -1},
        SystemTable{"TVSan", {"Ten", "Lop", "ChieuDay", "TLRieng", "HSVT", "TTTC", "TTTT"}, -1},
        SystemTable{"BangTraHoatTaiSan", {"STT", "Ten", "TaiTCDH", "TaiTC", "HSVT", "TaiTinhToan"}, 13},
        SystemTable{"BangTraThep",
                    {"DuongKinh", "DT1", "DT2", "DT3", "DT4", "DT5", "DT6", "DT7", "DT8", "DT9", "TrongLuong"},
                    17},
        SystemTable{"TVVungGio2737", {"Tinh", "KhuVuc", "VungAL"}, -1},
        SystemTable{"BangMongDon_Coc", {"Ten", "KieuMongDon", "XMong", "LoaiCoc"}, 2},
        SystemTable{"BangBoTriCoc", {"TenMong", "XCoc", "YCoc"}, 5},
        SystemTable{"BangCoc", {"Ten", "LCoc", "KieuVL", "KieuTK", "DKLuoiThep"}, 1},
        SystemTable{"BangDoanCoc", {"TenCoc", "STT", "ChieuDai", "a150dau"}, 2},
        SystemTable{"BangKieuThepDai", {"Ten", "DKThepChong", "KCThepChong"}, 1},
        SystemTable{"BangMongBang", {"Ten", "KieuVL", "KieuTK", "BMong", "DolechTKT"}, 1}),
    [](const ::testing::TestParamInfo<SystemTable>& info) { return info.param.name; });

// The table list above tolerates extra columns, so it would not notice a twentieth. An INSERT
// without column names needs one value for each column, which makes the exact count part of the
// contract.
TEST(HeThong, PrintSettingsKeepTheirNineteenColumnsForPositionalInserts) {
    SqliteTestDb db(kSystem);
    EXPECT_EQ(columnNames(db, "ThietLapInAn").size(), 19u);
}

TEST(HeThong, SettingsRowsAreFoundByTheirKeys) {
    SqliteTestDb db(kSystem);
    // Each code has to match exactly one row. As the table list fixes ThietKe at two rows, these
    // two codes account for all of it.
    for (const char* code : {"TCVN 5574-91", "TCVN 356-2005"}) {
        EXPECT_EQ(db.scalar(std::string("SELECT COUNT(*) FROM ThietKe WHERE TenTieuChuan = '") + code + "'"), "1")
            << code;
    }
    // The same holds for KieuChu: five kinds, one row each, five rows in total. The query also
    // demands a font name and a positive size, so a row with a blank style counts as missing.
    for (const char* kind : {"TenPT", "CauKien", "VatLieu", "ThietKe", "GhiChu"}) {
        EXPECT_EQ(db.scalar(std::string("SELECT COUNT(*) FROM KieuChu WHERE Loai = '") + kind +
                            "' AND FontType <> '' AND FontSize > 0"),
                  "1")
            << kind;
    }
    // Snap to nodes only: SnapMode 1.
    EXPECT_EQ(db.query("SELECT BatTheoNut, BatTheoTrungDiem, BatTheoGiaoDiem, BatVuongGoc FROM BatDiem"),
              (std::vector<SqliteTestDb::Row>{{"-1", "0", "0", "0"}}));
    // A text height of zero would still satisfy the column and row checks above, so it is tested
    // on its own.
    EXPECT_GT(db.number("SELECT TextHeight FROM KichThuoc"), 0.0);
}

// Both databases carry their own copy of these two libraries, so a change to a row in one has to
// be made in the other as well.
TEST(HeThong, StrengthLibrariesEqualTheProjectTemplateRowForRow) {
    SqliteTestDb system(kSystem);
    SqliteTestDb project(kTemplate);
    for (const std::string table : {"TVBetong", "TVCotthep"}) {
        SCOPED_TRACE(table);
        // Types are compared before the rows, because SELECT * matches values by position and a
        // shifted column would otherwise show up as a long list of differing rows.
        EXPECT_EQ(columnTypes(system, table), columnTypes(project, table));
        // Ordering by rowid makes the stored order part of the comparison. That order has a
        // meaning: the project template's tests pick default concrete grades by their position in
        // TVBetong.
        const std::string sql = "SELECT * FROM " + table + " ORDER BY rowid";
        EXPECT_EQ(system.query(sql), project.query(sql));
    }
}

TEST(HeThong, LibraryTablesHaveTheProjectTablesLayout) {
    // Imports copy these tables into a project under the project's table names.
    SqliteTestDb system(kSystem);
    SqliteTestDb project(kTemplate);
    // Keys are the system tables and values the project tables. Two keys may share a value: both
    // VatLieuZRM5574 and VatLieuZRM356 have to fit the one project table VatLieuZRM, and so they
    // must have the same layout as each other.
    const std::map<std::string, std::string> copies = {{"VatLieuZRM5574", "VatLieuZRM"},
                                                       {"VatLieuZRM356", "VatLieuZRM"},
                                                       {"BangSLTK5574", "BangSLTK"},
                                                       {"BangSLTK356", "BangSLTK"},
                                                       {"BangTietDienSanZRM", "BangTietDienSanZRM"},
                                                       {"BangMongDon_Coc", "BangMongDon_Coc"},
                                                       {"BangBoTriCoc", "BangBoTriCoc"},
                                                       {"BangCoc", "BangCoc"},
                                                       {"BangDoanCoc", "BangDoanCoc"},
                                                       {"BangKieuThepDai", "BangKieuThepDai"},
                                                       {"BangMongBang", "BangMongBang"}};
    for (const auto& [systemTable, projectTable] : copies) {
        EXPECT_EQ(columnTypes(system, systemTable), columnTypes(project, projectTable)) << systemTable;
    }
    // The section library keeps the project's columns first and adds its offsets after them.
    auto library = columnTypes(system, "BangTietDienZRM");
    // This table is compared apart from the map because its library version is longer than the
    // project's, and plain equality would fail.
    const auto own = columnTypes(project, "BangTietDienZRM");
    // Guards the resize below: cutting is meant, and on a shorter list resize would pad with empty
    // pairs instead.
    ASSERT_GT(library.size(), own.size());
    library.resize(own.size());
    EXPECT_EQ(library, own);
}

// Each material repeats the strengths of the concrete grade named in its Loaivatlieu. The query
// returns the materials whose copy differs from TVBetong, so an empty result is the pass.
TEST(HeThong, MaterialsCarryTheValuesOfTheirConcreteGrade) {
    SqliteTestDb db(kSystem);
    for (const auto& [table, code] :
         std::map<std::string, std::string>{{"VatLieuZRM5574", "TCVN 5574-91"}, {"VatLieuZRM356", "TCVN 356-2005"}}) {
        // The LEFT JOIN keeps materials whose grade is not found, and b.Mac IS NULL then reports
        // them. An inner join would drop such rows without a word. The conditions on code and kind
        // belong in ON, since in WHERE they would remove those same rows.
        const auto mismatches =
            db.query("SELECT m.Tenvatlieu FROM " + table +
                     " m LEFT JOIN TVBetong b ON b.Mac = m.Loaivatlieu AND b.TieuChuan = '" + code +
                     "' AND b.LoaiBT = 'Bê tông nặng - Đông rắn tự nhiên' "
                     "WHERE b.Mac IS NULL OR b.E <> m.E OR b.Rn <> m.Rn OR b.Rk <> m.Rk OR b.Anpha <> m.Anpha");
        EXPECT_TRUE(mismatches.empty()) << table << ": " << mismatches.size() << " rows differ";
    }
    // New projects name the material BTB20 (TCVN 356-2005) or BTB200 (TCVN 5574-91).
    EXPECT_EQ(db.scalar("SELECT Loaivatlieu FROM VatLieuZRM356 WHERE Tenvatlieu = 'BTB20'"), "B20");
    // The two codes name grades differently, so the expected value is the Mac of each code: B20 in
    // one and 200 in the other.
    EXPECT_EQ(db.scalar("SELECT Loaivatlieu FROM VatLieuZRM5574 WHERE Tenvatlieu = 'BTB200'"), "200");
}

TEST(HeThong, SectionLibraryHasBeamColumnAndTieBeamSections) {
    SqliteTestDb db(kSystem);
    // GiangMong is a Yes/No value stored as 0 or -1. The value 0 selects the ordinary sections
    // here, and -1 the tie-beam section checked below.
    EXPECT_GT(std::stoi(db.scalar("SELECT COUNT(*) FROM BangTietDienZRM WHERE GiangMong = 0 AND KieuThietKe = 'DAM1'")),
              0);
    EXPECT_GT(std::stoi(db.scalar("SELECT COUNT(*) FROM BangTietDienZRM WHERE GiangMong = 0 AND KieuThietKe = 'COT1'")),
              0);
    // The offset is half the width, 0.22 / 2 = 0.11, and the three step fields are zero.
    EXPECT_EQ(db.query("SELECT Chieurong, Chieucao, LechTKTB1, SoBac, Hbac, BBac FROM BangTietDienZRM "
                       "WHERE TenTietDien = 'GM22x45' AND GiangMong = -1"),
              (std::vector<SqliteTestDb::Row>{{"0.22", "0.45", "0.11", "0", "0", "0"}}));
    // Ordinary sections: offsets b/2 and h/2.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM BangTietDienZRM WHERE GiangMong = 0 AND "
                        "(abs(LechTKTB1 - Chieurong / 2) > 1e-9 OR abs(LechTKTH1 - Chieucao / 2) > 1e-9)"),
              "0");
}

// Recomputes the whole bar table from the diameter, so a mistyped cell shows up with its diameter
// and number of bars. SELECT * is read by position: field 0 is the diameter in mm, fields 1 to 9
// are DT1 to DT9 and field 10 is the mass.
TEST(HeThong, BarTableHoldsAreasOfOneToNineBarsAndTheMassPerMetre) {
    SqliteTestDb db(kSystem);
    // Rounding to three decimals moves a value by at most 0.0005, so this limit leaves a little
    // more than twice that.
    constexpr double kAreaTolerance = 0.0011; // cm2: values are rounded to 3 decimals
    constexpr double kMassTolerance = 0.0011; // kg/m
    for (const auto& row : db.query("SELECT * FROM BangTraThep ORDER BY DuongKinh")) {
        const double d = std::stod(*row[0]);
        // The diameter is in mm, so dividing by 100 turns mm2 into cm2. For d = 20: pi x 400 / 4 =
        // 314.16 mm2 = 3.142 cm2.
        const double area = std::numbers::pi * d * d / 4.0 / 100.0; // one bar, cm2
        // n is both the number of bars and the index of the field that holds their area.
        for (int n = 1; n <= 9; ++n) {
            EXPECT_NEAR(std::stod(*row[static_cast<std::size_t>(n)]), n * area, kAreaTolerance) << d << " x" << n;
        }
        // The factor 1e-4 turns cm2 into m2, and 7850 kg/m3 is the density of steel. For d = 20:
        // 3.1416e-4 x 7850 = 2.466 kg/m.
        EXPECT_NEAR(std::stod(*row[10]), area * 1e-4 * 7850.0, kMassTolerance) << d;
    }
    // Hand values: one 20 mm bar 3.142 cm2, 2.466 kg/m; nine 25 mm bars 44.179 cm2.
    EXPECT_EQ(db.query("SELECT DT1, TrongLuong FROM BangTraThep WHERE DuongKinh = 20"),
              (std::vector<SqliteTestDb::Row>{{"3.142", "2.466"}}));
    // Compared as text, so the stored rounding is tested as well: 9 x 4.9087 = 44.179.
    EXPECT_EQ(db.scalar("SELECT DT9 FROM BangTraThep WHERE DuongKinh = 25"), "44.179");
}

// Each layer stores two derived loads: the standard load, thickness x unit weight, and the design
// load, the standard load x overload factor. Whoever edits a thickness, weight or factor has to
// recompute both.
TEST(HeThong, LayeredLoadsAreThicknessTimesWeightTimesFactor) {
    SqliteTestDb db(kSystem);
    // The comparisons use a small tolerance because the products are floating-point numbers and
    // need not equal the stored decimals bit for bit.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TVTuong WHERE abs(TaiTrongTC - ChieuDay * Gamma) > 1e-9 "
                        "OR abs(TaiTrongTT - TaiTrongTC * HSVuotTai) > 1e-9"),
              "0");
    // The slab layers follow the same rule as the wall layers, under other column names.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TVSan WHERE abs(TTTC - ChieuDay * TLRieng) > 1e-9 "
                        "OR abs(TTTT - TTTC * HSVT) > 1e-9"),
              "0");
    // A 220 brick wall plastered both sides: 0.22 x 1.6 x 1.1 + 0.03 x 1.8 x 1.3 = 0.4574 T/m2.
    EXPECT_NEAR(db.number("SELECT SUM(TaiTrongTT) FROM TVTuong WHERE Ten = 'Tường gạch 220'"), 0.4574, 1e-9);
}

TEST(HeThong, LiveLoadsAreNumberedAndDesignLoadsFollowTheFactors) {
    SqliteTestDb db(kSystem);
    // The inner query puts the rows in stored order before they are joined, so the text matches
    // only if the numbers run from 1 to 13 without gap, repeat or swap.
    EXPECT_EQ(db.scalar("SELECT group_concat(STT, ' ') FROM (SELECT STT FROM BangTraHoatTaiSan ORDER BY rowid)"),
              "1 2 3 4 5 6 7 8 9 10 11 12 13");
    // Design load = standard load x overload factor, to whole kG/m2.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM BangTraHoatTaiSan WHERE abs(TaiTinhToan - TaiTC * HSVT) > 0.5"), "0");
    // 150 x 1.3 = 195 exactly. The values are compared as text, so the decimals of "195.0" belong
    // to the expectation.
    EXPECT_EQ(db.query("SELECT TaiTCDH, TaiTC, HSVT, TaiTinhToan FROM BangTraHoatTaiSan WHERE Ten = 'Phòng ở căn hộ'"),
              (std::vector<SqliteTestDb::Row>{{"30.0", "150.0", "1.3", "195.0"}}));
}

TEST(HeThong, WindZonesUseTheZoneTextsOfTheWindDialog) {
    SqliteTestDb db(kSystem);
    // The match is by exact text, so a different spelling such as "IIB" fails. The loop below
    // would pass on an empty table, but the table list above requires at least one row there.
    const std::set<std::string> zones = {"I.A", "I.B", "II.A", "II.B", "III.A", "III.B", "IV.A", "IV.B", "V.A", "V.B"};
    for (const auto& row : db.query("SELECT Tinh, KhuVuc, VungAL FROM TVVungGio2737")) {
        EXPECT_TRUE(zones.count(*row[2])) << *row[0] << " / " << *row[1] << ": " << *row[2];
    }
    // The wind zone of a new project: Hà Nội, Nội thành, II.B.
    EXPECT_EQ(db.scalar("SELECT VungAL FROM TVVungGio2737 WHERE Tinh = 'Hà Nội' AND KhuVuc = 'Nội thành'"), "II.B");
}

// These rows refer to each other by name: MC1 uses the pile type COC1 and the stirrup type
// ThepDai1, and COC1 has its segments in BangDoanCoc. Renaming one means changing the rows that
// point to it.
TEST(HeThong, FoundationTypesAreTheProgramDefaults) {
    SqliteTestDb db(kSystem);
    using Row = SqliteTestDb::Row;
    // std::nullopt stands for NULL. MD1 has no stirrup and no pile type, while MC1 has both but no
    // H1, so the fields that do not apply stay NULL and are not filled with zero.
    EXPECT_EQ(db.query("SELECT Ten, KieuMongDon, XMong, YMong, CotDayMong, CaoMong, H1, KieuThepDai, LoaiCoc "
                       "FROM BangMongDon_Coc ORDER BY STT"),
              (std::vector<Row>{{"MD1", "-1", "1.8", "1.2", "-1.2", "0.35", "0.2", std::nullopt, std::nullopt},
                                {"MC1", "0", "1.8", "1.8", "-2.45", "0.8", std::nullopt, "ThepDai1", "COC1"}}));
    EXPECT_EQ(
        db.query("SELECT XCoc, YCoc FROM BangBoTriCoc WHERE TenMong = 'MC1' ORDER BY STT"),
        (std::vector<Row>{{"-0.64", "0.64"}, {"0.64", "0.64"}, {"0.0", "0.0"}, {"-0.64", "-0.64"}, {"0.64", "-0.64"}}));
    // The length of 10.0 has to agree with the segments checked next: 5.0 + 5.0.
    EXPECT_EQ(db.query("SELECT LCoc, BCoc, KieuVL, KieuTK, SoThanhCotDoc, DKCotDoc FROM BangCoc"),
              (std::vector<Row>{{"10.0", "0.3", "BTB200", "DAM1", "4", "20"}}));
    EXPECT_EQ(db.query("SELECT STT, ChieuDai FROM BangDoanCoc WHERE TenCoc = 'COC1' ORDER BY STT"),
              (std::vector<Row>{{"1", "5.0"}, {"2", "5.0"}}));
    EXPECT_EQ(db.scalar("SELECT Ten FROM BangKieuThepDai"), "ThepDai1");
    // DolechTKT is half of the width: 0.33 / 2 = 0.165.
    EXPECT_EQ(db.query("SELECT Ten, BMong, HMong, DolechTKT FROM BangMongBang"),
              (std::vector<Row>{{"MB1", "0.33", "0.5", "0.165"}}));
}

} // namespace
