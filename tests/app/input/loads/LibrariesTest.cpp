// The wall and slab libraries and the live-load table without a window: reading in stored order, entries
// as runs of names, whole-table rewrites that are all or nothing, the editors' unit conversion and the
// writing of an edited entry in tons and metres.

#include "app/input/loads/ThuVienTaiLop.h"

#include "../../project/ProjectDbFixture.h"
#include "../../project/io/SampleProject.h"

#include <gtest/gtest.h>

#include "shared/db/DataSet.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kp::input {
namespace {

// Each test works on its own copy of the system database, so the deletions, dropped tables and
// triggers below do not reach the source file or the next test.
class Libraries : public kp::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        heThong = path("HeThong.mdb");
        std::filesystem::copy_file(kp::test::heThongFile(), heThong);
    }
    // The rows of `sql` on the system database, columns joined by "|", rows by "\n".
    std::string rows(const std::string& sql) {
        auto c = db::Connection::open(heThong);
        db::DataSet ds;
        ds.open(*c, sql);
        std::string out;
        for (; !ds.eof(); ds.next()) {
            for (std::size_t i = 0; i < ds.fields().size(); ++i)
                out += (i ? "|" : "") + ds.fieldByName(ds.fields()[i].name).toString();
            out += "\n";
        }
        ds.close();
        c->close();
        return out;
    }
    // Opens and closes its own connection, so a change made here is finished before the library
    // code under test opens the file.
    void exec(const std::string& sql) {
        auto c = db::Connection::open(heThong);
        c->execute(sql);
        c->close();
    }
    std::string heThong;
};

// One wall layer with loads that agree with its sizes: 0.22 x 1.6 = 0.352, and 0.352 x 1.1 =
// 0.3872. Rows made without an `id` share 0, so tests that rely on them separate entries by name
// alone.
TThuVienTaiTuong tuong(const char* ten, const char* lop, int id = 0) {
    TThuVienTaiTuong t;
    t.ID = id;
    t.Ten = ten;
    t.LopVL = lop;
    t.ChieuDay = 0.22;
    t.TLRieng = 1.6;
    t.HSVT = 1.1;
    t.HSCua = 0.85;
    t.TTTC = 0.352;
    t.TTTT = 0.3872;
    return t;
}

// An entry is a run of neighbouring rows with the same name. The second A stands apart from the
// first, so it is an entry of its own: the numbers run 0, 0, 1, 2 and not 0, 0, 1, 0.
TEST_F(Libraries, EntriesAreRunsOfEqualNamesInStoredOrder) {
    exec("DELETE FROM TVTuong");
    exec("INSERT INTO TVTuong (Ten, Lop) VALUES ('A','1'), ('A','2'), ('B','3'), ('A','4')");
    std::vector<TThuVienTaiTuong> lib;
    ASSERT_TRUE(docThuVienTuong(heThong, lib));
    EXPECT_EQ(tenCacMuc(lib), (std::vector<std::string>{"A", "B", "A"}));
    std::vector<int> ids;
    for (const auto& r : lib) ids.push_back(r.ID);
    EXPECT_EQ(ids, (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(lib[3].LopVL, "4");
}

// `xoaMuc` takes the position of an entry, not of a row. Removing entry 1 takes both B rows, C
// then moves up to position 1, and the same call removes its two rows.
TEST_F(Libraries, RemovingEntriesRemovesExactlyTheChosenRuns) {
    std::vector<TThuVienTaiTuong> lib{tuong("A", "a1"), tuong("B", "b1"), tuong("B", "b2"), tuong("C", "c1"),
                                      tuong("C", "c2")};
    xoaMuc(lib, 1);
    xoaMuc(lib, 1);
    ASSERT_EQ(lib.size(), 1u);
    EXPECT_EQ(lib[0].LopVL, "a1");
    xoaMuc(lib, 5); // beyond the entries
    EXPECT_EQ(lib.size(), 1u);
}

// The old name selects the rows to replace, and the new rows go to the end with the old number.
// Here the two A rows with ID 0 become one A2 row with ID 0 behind C.
TEST_F(Libraries, AnEditedEntryMovesToTheEndAndKeepsItsNumber) {
    std::vector<TThuVienTaiTuong> lib{tuong("A", "a1", 0), tuong("A", "a2", 0), tuong("B", "b1", 1),
                                      tuong("C", "c1", 2)};
    const std::vector<LopHienThi> layers{{" Gạch ", "1.6", "0.22", "1.1", "0.352", "0.3872"}};
    ASSERT_TRUE(ghiMucTuong(lib, "A", "A2", layers, 1, 1, 0.85));
    EXPECT_EQ(tenCacMuc(lib), (std::vector<std::string>{"B", "C", "A2"}));
    EXPECT_EQ(lib.back().ID, 0);
    // The layer name loses its outer spaces, while the entry name "D " below keeps its trailing
    // one.
    EXPECT_EQ(lib.back().LopVL, "Gạch");
    // A new entry: last ID + 1, opening factor as given.
    ASSERT_TRUE(ghiMucTuong(lib, "", "D ", layers, 1, 1, 0.85));
    // The number follows the last row, not the highest one: A2 stands last with 0, so D gets 1
    // although C has 2.
    EXPECT_EQ(lib.back().ID, 1);
    EXPECT_EQ(lib.back().Ten, "D ");
    EXPECT_DOUBLE_EQ(lib.back().HSCua, 0.85);
    // With no last row to count from, numbering starts at 1.
    std::vector<TThuVienTaiTuong> empty;
    ASSERT_TRUE(ghiMucTuong(empty, "", "E", layers, 1, 1, 0));
    EXPECT_EQ(empty.back().ID, 1);
    // A cell that is no number leaves the working copy untouched.
    const auto before = lib.size();
    // The refused call names B as the entry to replace, and B still stands first afterwards. The
    // cells must therefore be checked before the old rows are taken out.
    EXPECT_FALSE(ghiMucTuong(lib, "B", "B", {{"x", "1.6", "", "1.1", "0", "0"}}, 1, 1, 0.85));
    EXPECT_EQ(lib.size(), before);
    EXPECT_EQ(tenCacMuc(lib), (std::vector<std::string>{"B", "C", "A2", "D "}));
}

// Quotation marks and accented letters have to pass through the write unchanged, which the table
// itself and then a second read both confirm.
TEST_F(Libraries, WholeLibraryIsWrittenInOrderWithNamesAsTyped) {
    std::vector<TThuVienTaiTuong> lib{tuong("Tường \"đặc\"", "Gạch"), tuong("B", "Vữa")};
    ASSERT_TRUE(ghiThuVienTuong(heThong, lib));
    // Sorting by rowid shows the order in which the rows were inserted, the same order that
    // decides the runs when the library is read.
    EXPECT_EQ(rows("SELECT Ten, Lop, ChieuDay, Gamma, HSVuotTai, HSCua, TaiTrongTC, TaiTrongTT FROM TVTuong "
                   "ORDER BY rowid"),
              "Tường \"đặc\"|Gạch|0.22|1.6|1.1|0.85|0.352|0.3872\nB|Vữa|0.22|1.6|1.1|0.85|0.352|0.3872\n");
    std::vector<TThuVienTaiTuong> back;
    ASSERT_TRUE(docThuVienTuong(heThong, back));
    EXPECT_EQ(back[0].Ten, "Tường \"đặc\"");
    // An empty library is a valid thing to write: it empties the table and does not count as a
    // failure.
    ASSERT_TRUE(ghiThuVienTuong(heThong, {}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TVTuong"), "0\n");
}

// The trigger refuses insertions only. A rewrite that clears the table first must therefore undo
// its deletion as well, or the old rows would be gone.
TEST_F(Libraries, AFailedWriteKeepsTheOldRows) {
    const std::string old = rows("SELECT * FROM TVSan ORDER BY rowid");
    exec("CREATE TRIGGER stop BEFORE INSERT ON TVSan BEGIN SELECT RAISE(ABORT, 'refused'); END");
    TThuVienTaiSan s;
    s.Ten = "X";
    EXPECT_FALSE(ghiThuVienSan(heThong, {s}));
    EXPECT_EQ(rows("SELECT * FROM TVSan ORDER BY rowid"), old);
    // The database's own reason has to reach the recorded messages, not just a false return.
    EXPECT_TRUE(m_rec.contains("refused"));
}

// With the table gone but the file readable, writing and reading each report a message of their
// own, exactly once.
TEST_F(Libraries, MissingTableOrDatabaseIsReported) {
    exec("DROP TABLE TVTuong");
    m_rec.clear();
    EXPECT_FALSE(ghiThuVienTuong(heThong, {tuong("A", "a")}));
    EXPECT_EQ(m_rec.count("Không tồn tại bảng thư viện tường trong tệp hệ thống"), 1);
    // The list starts with one row to show that a failed read empties it and does not leave old
    // rows behind.
    std::vector<TThuVienTaiTuong> lib{tuong("A", "a")};
    EXPECT_FALSE(docThuVienTuong(heThong, lib));
    EXPECT_TRUE(lib.empty());
    EXPECT_EQ(m_rec.count("Có lỗi khi mở bảng thư viện tường\rVui lòng kiểm tra lại"), 1);
}

TEST_F(Libraries, ASystemDatabaseThatCannotBeOpenedIsToldOnceByName) {
    {
        // The inner block closes the stream, so all 4096 bytes are on disk before a step opens the
        // file.
        std::ofstream junk(path("junk.mdb"), std::ios::binary);
        junk << std::string(4096, 'x');
    }
    // The five operations are wrapped to one signature, so each can be run against both the
    // missing file and the file that is no database.
    const std::vector<std::pair<const char*, std::function<bool(const std::string&)>>> steps = {
        {"read walls", [](const std::string& f) { std::vector<TThuVienTaiTuong> l; return docThuVienTuong(f, l); }},
        {"read slabs", [](const std::string& f) { std::vector<TThuVienTaiSan> l; return docThuVienSan(f, l); }},
        {"write walls", [](const std::string& f) { return ghiThuVienTuong(f, {tuong("A", "a")}); }},
        {"write slabs", [](const std::string& f) { return ghiThuVienSan(f, {}); }},
        {"write live loads", [](const std::string& f) { return ghiHoatTai(f, hoatTaiMacDinh()); }}};
    const struct {
        const char* file;
        const char* cause;
    } files[] = {{"none.mdb", "Tệp không tồn tại"}, {"junk.mdb", "file is not a database"}};
    for (const auto& [name, step] : steps) {
        for (const auto& f : files) {
            SCOPED_TRACE(std::string(name) + " " + f.file);
            // Clearing between steps makes the count of one below belong to this step alone.
            m_rec.clear();
            EXPECT_FALSE(step(path(f.file)));
            ASSERT_EQ(m_rec.messages().size(), 1u);
            // The message has three parts split by "\r": the file, the cause and the request to
            // check. Only the cause differs between the two files.
            EXPECT_EQ(m_rec.messages()[0].text,
                      "Có lỗi khi mở tệp hệ thống: " + path(f.file) + "\r" + f.cause + "\rVui lòng kiểm tra lại");
        }
    }
    // The live-load table is read for a dialog that shows the message itself, with its fallback.
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        m_rec.clear();
        // The list is filled beforehand so that the emptiness check proves the failed read cleared
        // it. The text comes back in `loi` and nothing is recorded, otherwise the user would be
        // told twice.
        std::vector<HoatTaiSan> list{{1, "A", 1, 2, 1.2, 3}};
        std::string loi;
        EXPECT_FALSE(docHoatTai(path(f.file), list, loi));
        EXPECT_TRUE(list.empty());
        EXPECT_TRUE(m_rec.messages().empty());
        EXPECT_EQ(loi, "Có lỗi khi mở tệp hệ thống: " + path(f.file) + "\r" + f.cause +
                           "\rChương trình sẽ lấy dữ liệu hoạt tải sàn mặc định");
    }
}

// The expected `force` and `length` are what a number in the first units is multiplied by to get
// the second ones.
struct UnitCase {
    const char *fromF, *fromL, *toF, *toL;
    double force, length;
};

// One ton counts as 9.8 KN or 1000 KGF, so KGF to KN is 0.0098 and N to tons is 1/9800. Unit names
// are accepted in upper or lower case.
TEST(LibraryUnits, FactorsOfTheProgram) {
    const UnitCase cases[] = {
        {"Ton", "M", "KN", "M", 9.8, 1},      {"KGF", "M", "KN", "M", 0.0098, 1}, {"ton", "m", "KGF", "CM", 1000, 100},
        {"N", "MM", "Ton", "M", 1 / 9800.0, 0.001}, {"KN", "CM", "N", "mm", 1000, 10},
    };
    for (const UnitCase& c : cases) {
        HeSoThuVien hs;
        hs.doi(c.fromF, c.fromL, c.toF, c.toL);
        // The tolerance scales with the expected value, since factors from 1/9800 to 1000 pass
        // through the same check.
        EXPECT_NEAR(hs.DVForce, c.force, 1e-12 * c.force) << c.fromF << "->" << c.toF;
        EXPECT_NEAR(hs.DVLength, c.length, 1e-12 * c.length) << c.fromL << "->" << c.toL;
    }
    HeSoThuVien hs;
    hs.doi("Ton", "M", "KN", "CM");
    hs.doi("Ton", "M", "", "");
    EXPECT_DOUBLE_EQ(hs.DVForce, 9.8);
    EXPECT_DOUBLE_EQ(hs.DVLength, 100);
}

// Each column has its own power of length: thickness is multiplied by the length factor, loads are
// divided by its square and unit weights by its cube. For KGF and MM, 2 x 1000 / 1000^3 = 2e-6,
// and 0.02 becomes 20.
TEST(LibraryUnits, GridConversion) {
    struct Case {
        const char *toF, *toL;
        double tl, cd, tc;
    } cases[] = {
        {"KN", "M", 2 * 9.8, 0.02, 0.04 * 9.8},
        {"Ton", "CM", 2e-6, 2, 0.04 * 1e-4},
        {"KGF", "MM", 2 * 1000 * 1e-9, 20, 0.04 * 1000 * 1e-6},
    };
    for (const Case& c : cases) {
        std::vector<LopHienThi> l{{"x", "2", "0.02", "1.2", "0.04", "0.048"}};
        HeSoThuVien hs;
        hs.doi("Ton", "M", c.toF, c.toL);
        ASSERT_TRUE(doiDonViLop(l, hs.DVForce, hs.DVLength));
        EXPECT_NEAR(std::stod(l[0].TLRieng), c.tl, 1e-12 * c.tl) << c.toF << c.toL;
        EXPECT_NEAR(std::stod(l[0].ChieuDay), c.cd, 1e-12 * c.cd);
        EXPECT_NEAR(std::stod(l[0].TTTC), c.tc, 1e-12 * c.tc);
        // The factored load follows the converted load times the layer's own factor 1.2. That
        // factor has no unit, so its text must come back unchanged.
        EXPECT_NEAR(std::stod(l[0].TTTT), c.tc * 1.2, 1e-12 * c.tc);
        EXPECT_EQ(l[0].HSVT, "1.2");
    }
    // Recomputed loads of a layer 0.02 thick at 2 with factor 1.2.
    std::vector<LopHienThi> l{{"x", "2", "0.02", "1.2", "", ""}};
    // Even with both factors at 1 the call is useful, because it fills in the load cells: 2 x 0.02
    // = 0.04, then 0.04 x 1.2 = 0.048.
    ASSERT_TRUE(doiDonViLop(l, 1, 1));
    EXPECT_EQ(l[0].TTTC, "0.04");
    EXPECT_EQ(l[0].TTTT, "0.048");
    // A cell without a number refuses the whole conversion.
    std::vector<LopHienThi> bad{{"x", "2", "0.02", "1.2", "", ""}, {"y", "2", "abc", "1.2", "", ""}};
    const auto copy = bad;
    // The first layer is valid and the second is not. The first must still keep its old text, so
    // no cell may be written before all layers have been checked.
    EXPECT_FALSE(doiDonViLop(bad, 9.8, 1));
    EXPECT_EQ(bad[0].TLRieng, copy[0].TLRieng);
}

TEST(LibraryUnits, StoredInTonsAndMetresAndRoundTrip) {
    // 22 cm at 1.6e-6 T/cm3 shown in tons and centimetres.
    HeSoThuVien hs;
    // Centimetres to metres gives a length factor of 0.01: 22 x 0.01 = 0.22, 1.6e-6 / 0.01^3 = 1.6
    // and 3.52e-5 / 0.01^2 = 0.352.
    hs.doi("Ton", "CM", "Ton", "M");
    std::vector<TThuVienTaiTuong> lib;
    ASSERT_TRUE(ghiMucTuong(lib, "", "T", {{"g", "1.6e-6", "22", "1.1", "3.52e-5", "3.872e-5"}}, hs.DVForce,
                            hs.DVLength, 0.85));
    EXPECT_NEAR(lib[0].ChieuDay, 0.22, 1e-15);
    EXPECT_NEAR(lib[0].TLRieng, 1.6, 1e-12);
    EXPECT_NEAR(lib[0].TTTC, 0.352, 1e-12);
    // T/m -> N/mm -> T/m gives the stored values back.
    std::vector<LopHienThi> l{{"g", soLop(1.65), soLop(0.015), "1.1", "", ""}};
    ASSERT_TRUE(doiDonViLop(l, 1, 1));
    HeSoThuVien there;
    there.doi("Ton", "M", "N", "MM");
    ASSERT_TRUE(doiDonViLop(l, there.DVForce, there.DVLength));
    HeSoThuVien back;
    back.doi("N", "MM", "Ton", "M");
    ASSERT_TRUE(doiDonViLop(l, back.DVForce, back.DVLength));
    EXPECT_NEAR(std::stod(l[0].TLRieng), 1.65, 1.65e-12);
    EXPECT_NEAR(std::stod(l[0].ChieuDay), 0.015, 0.015e-12);
}

// Presets are kept in tons and metres and scaled for display: 0.22 m is 220 mm, and 1.6 x 9.8 /
// 1000^3 = 1.568e-8.
TEST(LibraryUnits, PresetInKilonewtonsAndMillimetres) {
    const LopMau& g = mauTuong()[1];
    EXPECT_STREQ(g.Ten, "Gạch xây 220");
    HeSoThuVien hs;
    hs.doi("Ton", "M", "KN", "MM");
    EXPECT_NEAR(g.ChieuDay * hs.DVLength, 220, 1e-9);
    EXPECT_NEAR(g.TLRieng * hs.DVForce / (hs.DVLength * hs.DVLength * hs.DVLength), 1.568e-8, 1e-20);
    EXPECT_EQ(mauSan().size(), 8u);
}

// The built-in list takes over when the system database can't be read, so it has to match the
// stored table row by row and in the same order. Changing one without the other fails here.
TEST_F(Libraries, BuiltInLiveLoadsMatchTheStoredTable) {
    std::vector<HoatTaiSan> stored;
    std::string loi;
    ASSERT_TRUE(docHoatTai(heThong, stored, loi));
    const auto& builtIn = hoatTaiMacDinh();
    ASSERT_EQ(stored.size(), builtIn.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].Ten, builtIn[i].Ten);
        EXPECT_EQ(stored[i].STT, builtIn[i].STT);
        EXPECT_DOUBLE_EQ(stored[i].TaiTCDH, builtIn[i].TaiTCDH);
        EXPECT_DOUBLE_EQ(stored[i].TaiTC, builtIn[i].TaiTC);
        EXPECT_DOUBLE_EQ(stored[i].HSVT, builtIn[i].HSVT);
        EXPECT_DOUBLE_EQ(stored[i].TaiTT, builtIn[i].TaiTT);
    }
    EXPECT_FALSE(docHoatTai(path("none.mdb"), stored, loi));
}

// Deletion goes by name. The rows arrive as C, A, B, and after A is removed they stand as B, C and
// are numbered 1 and 2 without a gap.
TEST_F(Libraries, LiveLoadDeletionRenumbersAndEmptyListIsWritten) {
    std::vector<HoatTaiSan> list{{3, "C", 1, 2, 1.2, 3}, {1, "A", 1, 2, 1.2, 3}, {2, "B", 1, 2, 1.2, 3}};
    xoaHoatTai(list, "A");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Ten, "B");
    EXPECT_EQ(list[0].STT, 1);
    EXPECT_EQ(list[1].Ten, "C");
    EXPECT_EQ(list[1].STT, 2);
    list[0].Ten = "Phòng \"A\"";
    ASSERT_TRUE(ghiHoatTai(heThong, list));
    EXPECT_EQ(rows("SELECT STT, Ten FROM BangTraHoatTaiSan ORDER BY STT"), "1|Phòng \"A\"\n2|C\n");
    // An empty list is written as an empty table, so deleting the last live load is kept.
    ASSERT_TRUE(ghiHoatTai(heThong, {}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM BangTraHoatTaiSan"), "0\n");
}

} // namespace
} // namespace kp::input
