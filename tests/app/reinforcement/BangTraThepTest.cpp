// The rebar area table of the system database: reading, adding, editing and deleting rows, read back with
// the sqlite3 shell.

#include "app/reinforcement/BangTraThep.h"

#include "SystemDatabaseCopy.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

using BangTraThep = test::SystemDatabaseCopy;

// Passing no diameter reads the whole table, while a diameter narrows it to that row. Each
// successful read replaces what `rows` held, so the same vector serves all the calls.
TEST_F(BangTraThep, ReadsTheSeededRowsAndOneDiameter) {
    std::vector<DongTraThep> rows;
    std::string loi;
    ASSERT_TRUE(docBangTraThep(heThong, std::nullopt, rows, loi)) << loi;
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows.front().DuongKinh, 6);
    EXPECT_EQ(rows.back().DuongKinh, 40);
    // Area of one bar π·d²/4 and weight 7850·π·d²/4 per metre: Ø16 gives 2.011 cm2 and 1.578 kg/m.
    ASSERT_TRUE(docBangTraThep(heThong, 16, rows, loi));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].DT[0], 2.011);
    EXPECT_DOUBLE_EQ(rows[0].TrongLuong, 1.578);
    // Null and -1 both read as missing.
    sqlite("UPDATE BangTraThep SET DT3 = NULL, DT4 = -1 WHERE DuongKinh = 16;");
    ASSERT_TRUE(docBangTraThep(heThong, 16, rows, loi));
    // `DT` counts from 0 and the columns from 1, so column DT3 lands in `DT[2]` and DT4 in
    // `DT[3]`.
    EXPECT_EQ(rows[0].DT[2], DienTichThieu);
    EXPECT_EQ(rows[0].DT[3], DienTichThieu);
    // A diameter that is not in the table is no failure: the call succeeds and empties the list of
    // the Ø16 row.
    ASSERT_TRUE(docBangTraThep(heThong, 11, rows, loi));
    EXPECT_TRUE(rows.empty());
}

TEST_F(BangTraThep, AddEditAndDeleteWithBoundValues) {
    std::string loi;
    DongTraThep d;
    d.DuongKinh = 11;
    // Fills the nine areas as multiples of one bar's: 0.283 for one, up to 9 · 0.283 = 2.547.
    d.DT = dienTichTheoSoThanh(0.283);
    d.TrongLuong = 0.746;
    ASSERT_TRUE(themDongTraThep(heThong, d, loi)) << loi;
    // Read back with the shell and not with docBangTraThep, so that a mistake shared by reader and
    // writer would still show.
    EXPECT_EQ(sqlite("SELECT DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong FROM BangTraThep WHERE "
                     "DuongKinh = 11;"),
              "0.283|0.566|0.849|1.132|1.415|1.698|1.981|2.264|2.547|0.746\n");
    bool co = false;
    ASSERT_TRUE(coDuongKinh(heThong, 11, std::nullopt, co, loi));
    EXPECT_TRUE(co);
    ASSERT_TRUE(coDuongKinh(heThong, 11, 11, co, loi)); // the edited row itself does not count
    EXPECT_FALSE(co);
    ASSERT_TRUE(coDuongKinh(heThong, 12, 11, co, loi));
    EXPECT_TRUE(co);

    d.DuongKinh = 13;
    d.DT[8] = DienTichThieu;
    // The row is found by its old diameter 11 and takes the new one from `d`, so the query over
    // both finds only 13. A missing area is stored as -1, not as null.
    ASSERT_TRUE(suaDongTraThep(heThong, 11, d, loi)) << loi;
    EXPECT_EQ(sqlite("SELECT DuongKinh, DT9 FROM BangTraThep WHERE DuongKinh IN (11, 13);"), "13|-1.0\n");

    // Every row within 0.00001 of the diameter goes.
    sqlite("INSERT INTO BangTraThep (DuongKinh, DT1, TrongLuong) VALUES (16, 2, 1.5);");
    ASSERT_TRUE(xoaDongTraThep(heThong, 16, loi));
    EXPECT_EQ(sqlite("SELECT COUNT(*) FROM BangTraThep WHERE DuongKinh = 16;"), "0\n");
    // 17 seeded rows, plus the added one, plus the second Ø16, less both Ø16 rows: 17 again.
    EXPECT_EQ(sqlite("SELECT COUNT(*) FROM BangTraThep;"), "17\n");
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(BangTraThep, FileFailuresComeBackAsTheirMessages) {
    std::vector<DongTraThep> rows;
    std::string loi;
    EXPECT_FALSE(docBangTraThep(heThong + ".khong", std::nullopt, rows, loi));
    EXPECT_EQ(loi, "Không tồn tại tệp hệ thống\rVui lòng kiểm tra lại");
    // The file still exists but has no such table, which gives the opening message instead of the
    // missing-file one. Writing has a message of its own.
    sqlite("DROP TABLE BangTraThep;");
    EXPECT_FALSE(docBangTraThep(heThong, std::nullopt, rows, loi));
    EXPECT_EQ(loi, "Có lỗi khi mở tệp hệ thống\rVui lòng kiểm tra lại");
    EXPECT_FALSE(themDongTraThep(heThong, DongTraThep{6, {}, 0.2}, loi));
    EXPECT_EQ(loi, "Có lỗi khi cập nhật tệp hệ thống\rVui lòng kiểm tra lại");
    EXPECT_TRUE(notifier.messages().empty());
}

} // namespace
} // namespace kp
