/*
 * Exercises loading and saving of print settings against a real SQLite file. Each test gets a
 * private copy of the built template database, calls Create before loading or storing through
 * KPageSetting, and inspects the table over a separate connection. Together the tests cover the
 * installed row, an empty table, a locked database, and a missing file or table.
 */
#include "KpBuildPaths.h"
#include "app/reports/KPageSetting.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <filesystem>

namespace kp::reports {
namespace {

class KPageSettingStore : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("HeThong.mdb")).toStdString();
        const QString heThong = QString::fromUtf8(KP_BINARY_DIR) + QStringLiteral("/Templates/HeThong.mdb");
        ASSERT_TRUE(QFile::copy(heThong, QString::fromStdString(path)));
        // QFile::copy carries the source's permissions over, so a read-only template would give a
        // copy that no test could write to.
        QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::WriteOwner);
    }
    // Every stored row, each as its 19 columns' texts.
    std::vector<std::vector<std::string>> rows() {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        // The columns come in table order, which the tests rely on when they compare a whole row
        // or pick a column by index.
        sqlite3_prepare_v2(db, "SELECT * FROM ThietLapInAn", -1, &st, nullptr);
        std::vector<std::vector<std::string>> out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> r;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // SQLite returns a null pointer for an SQL NULL, and its text buffer lasts only
                // until the next step, so the value is copied at once.
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                r.emplace_back(t ? t : "NULL");
            }
            out.push_back(r);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    QTemporaryDir dir;
    std::string path;
};

// The installed row: 15 mm on every side, the system's default printer, the page number centred.
TEST_F(KPageSettingStore, TheInstalledRowGivesFifteenMillimetresOnEverySide) {
    KPageSetting s;
    s.Create();
    s.DocThongSoThietLap(path, "Máy in mặc định");
    EXPECT_EQ(s.PrinterName, "Máy in mặc định");
    // Margins are held in centimetres: 15 mm reads back as 1.5.
    for (double m : {s.LeftMargin, s.TopMargin, s.RightMargin, s.BottomMargin}) EXPECT_DOUBLE_EQ(m, 1.5);
    EXPECT_EQ(s.CanLeDanhSoTrang, CanLe::Giua);
    EXPECT_EQ(s.StartPageNumber, 1);
    EXPECT_TRUE(s.IsDongGayDoc);
    EXPECT_TRUE(s.HienThiDanhSoTrang && s.HienThiLogo && s.HienThiTenWeb && s.HienThiTenPM);
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(KPageSettingStore, FirstStoreInsertsLaterOnesUpdateAndQuotesComeBackExactly) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // Without the installed row, the load has to fall back to its defaults and the first store has
    // to insert.
    sqlite3_exec(db, "DELETE FROM ThietLapInAn", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    KPageSetting s;
    s.Create();
    s.DocThongSoThietLap(path, "Máy in mặc định"); // an empty table: the reset defaults
    EXPECT_EQ(s.PrinterName, "Máy in mặc định");
    EXPECT_DOUBLE_EQ(s.TopMargin, 0.5);

    s.PrinterName = "HP \"LaserJet\" 'A'";
    s.TenWeb = "www.o'neil.vn \"x\"";
    s.LeftMargin = 2.5;
    s.IsDongGayDoc = false;
    s.HienThiLogo = false;
    s.CanLeDanhSoTrang = CanLe::Phai;
    std::string error;
    ASSERT_TRUE(s.LuuThongSoThietLap(path, &error)) << error;
    auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    // Index 1 is the left margin just set, 2 to 4 are the other margins still at the reset 0.5,
    // and 5 is the start page. Both kinds of quote are stored as typed, with no escaping left in
    // the text.
    EXPECT_EQ(stored[0], (std::vector<std::string>{"HP \"LaserJet\" 'A'", "2.5", "0.5", "0.5", "0.5", "1", "0", "0", "1",
                                                   "1", "0", "1", "1", "0", "-1", "0", "-1", "www.o'neil.vn \"x\"", "-1"}));

    s.StartPageNumber = 7;
    ASSERT_TRUE(s.LuuThongSoThietLap(path, &error)) << error;
    stored = rows();
    // Still one row: the second store changed the existing one instead of adding another.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][5], "7");

    KPageSetting back;
    back.Create();
    // The fallback printer name differs from the stored one, so the next check shows that the
    // stored name wins.
    back.DocThongSoThietLap(path, "other");
    EXPECT_EQ(back.PrinterName, s.PrinterName);
    EXPECT_EQ(back.TenWeb, s.TenWeb);
    EXPECT_EQ(back.StartPageNumber, 7);
    EXPECT_FALSE(back.IsDongGayDoc);
    EXPECT_FALSE(back.HienThiLogo);
    EXPECT_EQ(back.CanLeDanhSoTrang, CanLe::Phai);
    EXPECT_TRUE(back.Equals(s));
}

TEST_F(KPageSettingStore, AFailedStoreKeepsTheUsersSettingsAndSaysWhy) {
    // Another connection holds the database: the store cannot write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    KPageSetting s;
    s.Create();
    // 3.1 differs from the stored 1.5, so the later checks can tell the object's value from the
    // row's.
    s.LeftMargin = 3.1;
    std::string error;
    EXPECT_FALSE(s.LuuThongSoThietLap(path, &error));
    EXPECT_NE(error.find("đang được một chương trình khác dùng"), std::string::npos) << error;
    EXPECT_DOUBLE_EQ(s.LeftMargin, 3.1);
    // The lock must go before rows() opens its own connection, since an exclusive transaction can
    // block readers too.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const auto stored = rows(); // the installed row as it was
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][1], "1.5");
}

TEST_F(KPageSettingStore, MissingFileAndMissingTable) {
    KPageSetting s;
    s.Create();
    // 4 is neither the default nor the installed margin, so it shows whether a load reset the
    // settings or left them alone.
    s.LeftMargin = 4;
    s.DocThongSoThietLap(path + ".none", "P");
    EXPECT_DOUBLE_EQ(s.LeftMargin, 2.5); // reset defaults
    EXPECT_EQ(s.PrinterName, "P");
    std::string error;
    EXPECT_FALSE(s.LuuThongSoThietLap(path + ".none", &error));

    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "DROP TABLE ThietLapInAn", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Unlike a missing file, which resets the margin to 2.5, a missing table leaves the current
    // value in place.
    s.LeftMargin = 4;
    s.DocThongSoThietLap(path, "P");
    EXPECT_DOUBLE_EQ(s.LeftMargin, 4); // kept
}

} // namespace
} // namespace kp::reports
