/*
 * Checks how the slab and wall load libraries, and the tie-beam sections, are read from a system
 * database into a Model. The reader is given a path and opens the file itself, so the tests either
 * write a small database into the fixture's folder or point at the one that the build produces.
 * Slabs are read first, and a failure there also ends the reading of walls. Results are judged by
 * the lists in the Model together with the messages recorded by the fixture.
 */
#include "KpBuildPaths.h"
#include "app/project/DefinitionTables.h"
#include "app/project/SystemLibraries.h"

#include "ProjectDbFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace kp {
namespace {

using test::DbTest;

class SystemLibraries : public DbTest {};

TEST_F(SystemLibraries, ConsecutiveLayersOfOneNameShareAnItemNumber) {
    // This connection stays open until teardown while the reader opens the same file by its path,
    // so the rows written here must be visible to a second connection.
    db::Connection& s = emptyDb("HeThong.mdb");
    s.execute("CREATE TABLE TVSan (Ten TEXT, Lop TEXT, ChieuDay DOUBLE, TLRieng DOUBLE, HSVT DOUBLE, TTTC DOUBLE, "
              "TTTT DOUBLE)");
    // The number goes up when the name differs from that of the row before, not once per distinct
    // name. The names A, A, B, A therefore give 0, 0, 1, 2, and the last A does not rejoin the
    // first group.
    s.execute("INSERT INTO TVSan VALUES ('A','Gạch',0.01,2,1.1,0.02,0.022), ('A','Vữa',0.02,1.8,1.3,0.036,0.047), "
              "('B','Gạch',0.01,2,1.1,0.02,0.022), ('A','Vữa',0.03,1.8,1.3,0.054,0.07)");
    s.execute("CREATE TABLE TVTuong (Ten TEXT, Lop TEXT, ChieuDay DOUBLE, Gamma DOUBLE, HSVuotTai DOUBLE, "
              "HSCua DOUBLE, TaiTrongTC DOUBLE, TaiTrongTT DOUBLE)");
    s.execute("INSERT INTO TVTuong VALUES ('T220','Gạch',0.22,1.8,1.1,0.7,0.396,0.436)");
    Model m;
    // Five entries already in the list must be replaced, not added to: four rows have to leave a
    // size of 4, not 9.
    m.DsThuVienTaiSan.resize(5);
    DocThuVienTaiTuongSan(m, path("HeThong.mdb"));
    ASSERT_EQ(m.DsThuVienTaiSan.size(), 4u);
    std::vector<int> ids;
    for (const TThuVienTaiSan& t : m.DsThuVienTaiSan) {
        ids.push_back(t.ID);
    }
    EXPECT_EQ(ids, (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(m.DsThuVienTaiSan[1].LopVL, "Vữa");
    EXPECT_DOUBLE_EQ(m.DsThuVienTaiSan[1].TTTT, 0.047);
    ASSERT_EQ(m.DsThuVienTaiTuong.size(), 1u);
    // The wall table uses other column names than the slab table for the same fields: Gamma fills
    // TLRieng, HSVuotTai fills HSVT, and TaiTrongTC and TaiTrongTT fill TTTC and TTTT.
    const TThuVienTaiTuong& w = m.DsThuVienTaiTuong[0];
    EXPECT_EQ(w.ID, 0);
    EXPECT_DOUBLE_EQ(w.TLRieng, 1.8);
    EXPECT_DOUBLE_EQ(w.HSVT, 1.1);
    EXPECT_DOUBLE_EQ(w.HSCua, 0.7);
    EXPECT_DOUBLE_EQ(w.TTTC, 0.396);
    EXPECT_DOUBLE_EQ(w.TTTT, 0.436);
    EXPECT_TRUE(m_rec.messages().empty());
}

TEST_F(SystemLibraries, ASystemDatabaseThatCannotBeOpenedIsToldOnceByName) {
    for (const test::UnopenableDatabase& c : test::unopenableDatabases(m_dir)) {
        SCOPED_TRACE(c.file);
        m_rec.clear();
        Model m;
        // Both lists start with an entry, so finding them empty shows that a failed opening clears
        // old data and does not merely add nothing.
        m.DsThuVienTaiSan.resize(1);
        m.DsThuVienTaiTuong.resize(1);
        DocThuVienTaiTuongSan(m, c.path);
        EXPECT_TRUE(m.DsThuVienTaiSan.empty());
        EXPECT_TRUE(m.DsThuVienTaiTuong.empty());
        // One message covers both libraries, since they share the file that failed to open.
        ASSERT_EQ(m_rec.messages().size(), 1u);
        EXPECT_EQ(m_rec.messages()[0].text,
                  "Có lỗi khi mở tệp hệ thống: " + c.path + "\r" + c.cause + "\rVui lòng kiểm tra lại");
    }
}

TEST_F(SystemLibraries, MissingDatabaseOrTableIsReported) {
    Model m;
    db::Connection& s = emptyDb("HeThong.mdb");
    s.execute("CREATE TABLE TVSan (Ten TEXT, Lop TEXT, ChieuDay DOUBLE, TLRieng DOUBLE, HSVT DOUBLE, TTTC DOUBLE, "
              "TTTT DOUBLE)");
    m_rec.clear();
    // TVSan exists but has no rows, which is no error: the slab list is just empty, and the one
    // complaint looked for is about the wall table.
    DocThuVienTaiTuongSan(m, path("HeThong.mdb"));
    EXPECT_EQ(m_rec.count("Có lỗi khi mở bảng thư viện tường, vui lòng kiểm tra lại"), 1);
    EXPECT_TRUE(m.DsThuVienTaiSan.empty());

    // Without the slab library the wall library is not looked at either.
    db::Connection& w = emptyDb("TuongOnly.mdb");
    w.execute("CREATE TABLE TVTuong (Ten TEXT, Lop TEXT, ChieuDay DOUBLE, Gamma DOUBLE, HSVuotTai DOUBLE, "
              "HSCua DOUBLE, TaiTrongTC DOUBLE, TaiTrongTT DOUBLE)");
    // The wall table holds a valid row, so an empty wall list below can only mean that it was not
    // read.
    w.execute("INSERT INTO TVTuong VALUES ('T110','Gạch',0.11,1.8,1.1,0.7,0.198,0.218)");
    m_rec.clear();
    DocThuVienTaiTuongSan(m, path("TuongOnly.mdb"));
    EXPECT_EQ(m_rec.count("Có lỗi khi mở bảng thư viện sàn, vui lòng kiểm tra lại"), 1);
    EXPECT_EQ(m_rec.messages().size(), 1u);
    EXPECT_TRUE(m.DsThuVienTaiTuong.empty());
}

} // namespace
} // namespace kp

namespace kp {
namespace {

// The system database the program ships: both libraries and its tie-beam sections read without a message.
TEST_F(SystemLibraries, ShippedSystemDatabaseReadsCleanly) {
    const std::string heThong = std::string(KP_BINARY_DIR) + "/Templates/HeThong.mdb";
    ASSERT_TRUE(std::filesystem::exists(heThong));
    Model m;
    DocThuVienTaiTuongSan(m, heThong);
    EXPECT_FALSE(m.DsThuVienTaiSan.empty());
    EXPECT_FALSE(m.DsThuVienTaiTuong.empty());
    themTietDienGiangMong(m, heThong, "TCVN 356-2005", 1);
    // The list was empty before themTietDienGiangMong, so its entries all come from that call and
    // may all be required to be tie beams.
    EXPECT_FALSE(m.DsTietDien.empty());
    for (const TTietDien& t : m.DsTietDien) {
        EXPECT_TRUE(t.GiangMong);
        EXPECT_GT(t.Chieurong, 0);
    }
    EXPECT_TRUE(m_rec.messages().empty());
}

} // namespace
} // namespace kp
