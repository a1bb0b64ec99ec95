/*
 * Checks that what writeProjInfors stores in the ProjInfors table comes back through
 * readProjInfors, and how the reader treats rows it cannot accept. Each fixture test starts with a
 * new database in a temporary folder and a notifier that records messages. A test either writes a
 * TCongtrinh together with its counts and ProjInforsBeside, or inserts a row by SQL to reach
 * states such as Null or out-of-range numbers. It then compares the return value, the filled
 * objects, any DbError and the recorded messages. The last test needs no database and checks the
 * version number derived from a version text.
 */
#include "KpBuildPaths.h"
#include "shared/project/ProjInfors.h"

#include "shared/Version.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"
#include "platform/ui/RecordingNotifier.h"

#include "../db/TempFolder.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace kp;

#ifndef KP_HAVE_TEMPLATES
// ProjInfors as the project layout declares it, for builds without the template databases.
const char* kProjInforsTable = R"(CREATE TABLE ProjInfors (
    PhienBan DOUBLE, TenCT TEXT(100), DDXD TEXT(255), ChuDT TEXT(255), NguoiTinh TEXT(255),
    NguoiKiem TEXT(255), TepVESK TEXT(255), TepNoiluc TEXT(255), Tepsolieu TEXT(255), CTTinh TEXT(255),
    DVGocDai TEXT(50), DVGocLuc TEXT(50), DVMoiDai TEXT(255), DVMoiLuc TEXT(255), KieuBaiToan TEXT(20),
    TTDH TEXT(50), CaoChu DOUBLE DEFAULT 0, FontName TEXT(255), PointSize DOUBLE DEFAULT 0,
    HienThi BYTE DEFAULT 0, SoToHop DOUBLE DEFAULT 0, SoKieuTK SMALLINT DEFAULT 0, SoTHTai SMALLINT DEFAULT 0,
    SoThanh INTEGER DEFAULT 0, SoTam INTEGER DEFAULT 0,
    Flgcokqtk_dam BOOLEAN NOT NULL DEFAULT 0, Flgcokqtk_cot BOOLEAN NOT NULL DEFAULT 0,
    FlgCoSLTK BOOLEAN NOT NULL DEFAULT 0, FlgDaganTK BOOLEAN NOT NULL DEFAULT 0,
    FlgDaChayTK BOOLEAN NOT NULL DEFAULT 0, FlgCoSLCK BOOLEAN NOT NULL DEFAULT 0,
    FlgDaGanSLCK BOOLEAN NOT NULL DEFAULT 0, FlgCoSLTH BOOLEAN NOT NULL DEFAULT 0,
    FlgDaChayTH BOOLEAN NOT NULL DEFAULT 0, FlgCoBCTH BOOLEAN NOT NULL DEFAULT 0,
    FlgDaBoTriThep BOOLEAN NOT NULL DEFAULT 0, TCTKDam TEXT(20) DEFAULT 'TCVN', TCTKCot TEXT(20) DEFAULT 'TCVN',
    TCTKSan TEXT(255), TCTKThep TEXT(255), TCToHop TEXT(20), FlgSolieunoiluc BOOLEAN NOT NULL DEFAULT 0,
    FlgSolieutohop BOOLEAN NOT NULL DEFAULT 0, TrucKTtheoGridline SMALLINT, PPTinh BOOLEAN NOT NULL DEFAULT 0,
    THTaiNow BYTE DEFAULT 0))";
#endif

// Runs against a copy of the built template when KP_HAVE_TEMPLATES is defined, otherwise against
// the table declared above. The tests must therefore hold for both, which is why their inserts
// name the columns instead of relying on column order.
class ProjInforsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = tmp.file("CongTrinh.mdb");
#ifdef KP_HAVE_TEMPLATES
        const std::filesystem::path templ = std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb";
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // the null conn.
        ASSERT_TRUE(std::filesystem::exists(templ)) << templ;
        std::filesystem::copy_file(templ, path);
        conn = db::Connection::open(path);
#else
        conn = db::Connection::open(path, db::OpenMode::Create);
        conn->execute(kProjInforsTable);
#endif
    }

    // Leaves TepSoLieu empty and gives the fifth TCTK text a value that is not read back, so the
    // round trip also covers texts that change on the way. The first two TCTK texts are Dam and
    // Cot; they differ here, so a swap of the two columns would show.
    static TCongtrinh sample() {
        TCongtrinh ct;
        ct.TCTK = {"TCVN 356-2005", "TCVN 5574-91", "TCVN 356-2005", "TCVN 338-2005", "khác"};
        ct.Flag.KQTK_Dam = true;
        ct.Flag.SLLTK = true;
        ct.Flag.FlgDaChayTH = true;
        ct.Flag.FlgDaBoTriThep = true;
        ct.TenCT = "Nhà làm việc \"Đông Á\"";
        ct.DDXD = "Hà Nội";
        ct.ChuDT = "Công ty ABC";
        ct.NguoiTinh = "Nguyễn Văn A";
        ct.NguoiKiem = "Trần Thị B";
        ct.TepNoiLuc = "/du lieu/noi luc.mdb";
        ct.CTTinh = "SAP2000";
        ct.DVGocDai = "m";
        ct.DVGocLuc = "Ton";
        ct.DVMoiDai = "Cm";
        ct.DVMoiLuc = "KN";
        ct.KieuBaiToan = "KG";
        ct.TTDH = "THTD1";
        ct.CaoChu = 0.25;
        ct.FontName = "Arial";
        ct.SoTam = 12;
        ct.PPTinhCot = true;
        ct.TrucKTTheoGridline = 2;
        return ct;
    }

    // Members are destroyed in reverse order: the connection goes before the folder that holds its
    // file, and the notifier scope before the recorder it refers to. Keep this order when adding
    // members.
    TempFolder tmp;
    std::unique_ptr<db::Connection> conn;
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scope{rec};
};

TEST_F(ProjInforsTest, WrittenRowReadsBackIntoAnEqualObject) {
    TCongtrinh written = sample();
    // In order: combinations 3, design types 2, load cases 4, members 57. They come back as
    // SoToHop, SoKieuTK, SoTHTai and SoThanh, whatever the object itself held. SoTam is not among
    // them and keeps the 12 from sample().
    const ProjInforsCounts counts{3, 2, 4, 57};
    ProjInforsBeside beside;
    beside.HienThi = 5;
    beside.CoSoLieuToHop = true;
    writeProjInfors(*conn, written, counts, beside);
    writeProjInfors(*conn, written, counts, beside); // a second save replaces the row
    // sample() sets no version; the object passed to the write is expected to carry 52 afterwards,
    // the number phienBanOf gives for a 5.20 version.
    EXPECT_EQ(written.PhienBan, 52);

    TCongtrinh read;
    read.TepVesk = "/work/CongTrinh.wxa"; // set by the open command, kept by the read
    // A marker: the read must leave this field alone, so 99 has to survive, while the 7 given to
    // THTaiHienHanh below has to be overwritten.
    read.SoNut = 99;
    ProjInforsBeside got;
    got.THTaiHienHanh = 7;
    ASSERT_EQ(readProjInfors(*conn, read, got, ProjInforsLayout::Current), 1);

    // What the row cannot carry, or carries by design in another form.
    TCongtrinh expected = written;
    expected.TepVesk = read.TepVesk;
    expected.SoNut = 99;
    expected.TepSoLieu = "None"; // empty texts are stored as "None"
    expected.TCTK.ToHop = "TCVN 2737-95";
    expected.SoToHop = 3; // counts come from the arrays
    expected.SoKieuTK = 2;
    expected.SoTHTai = 4;
    expected.SoThanh = 57;
    EXPECT_EQ(read, expected);
    EXPECT_EQ(read.TCTK.Dam, "TCVN 356-2005");
    EXPECT_EQ(read.TCTK.Cot, "TCVN 5574-91");
    EXPECT_EQ(got.HienThi, 5);
    EXPECT_TRUE(got.CoSoLieuToHop);
    // Never set on the way in: it follows from the count of 4 load cases. With a count of 0 it
    // reads as false, as the next test shows.
    EXPECT_TRUE(got.CoTruongHopTai);
    EXPECT_EQ(got.THTaiHienHanh, 0) << "THTaiNow is never written";
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(ProjInforsTest, CountsDecideTheDerivedCompanions) {
    TCongtrinh ct = sample();
    ProjInforsBeside beside;
    beside.CoSoLieuToHop = true; // contradicted by the count of combinations
    // No combinations and no load cases, so both companions must read back false, even though
    // CoSoLieuToHop was passed as true. The count wins over the flag.
    writeProjInfors(*conn, ct, ProjInforsCounts{0, 1, 0, 3}, beside);
    ProjInforsBeside got;
    TCongtrinh read;
    readProjInfors(*conn, read, got, ProjInforsLayout::Current);
    EXPECT_FALSE(got.CoSoLieuToHop);
    EXPECT_FALSE(got.CoTruongHopTai);
}

TEST_F(ProjInforsTest, OlderLayoutWithoutVersionReadsFour) {
    // TrucKTtheoGridline is given a number because a Null there would stop the read. PhienBan is
    // the Null under test, and the older layout turns it into 4 instead of refusing it.
    conn->execute("INSERT INTO ProjInfors (PhienBan, TenCT, TrucKTtheoGridline) VALUES (NULL, ?, 0)",
                  {"Cũ"});
    TCongtrinh ct;
    // Set to another value first, so that the 4 below can come only from the read.
    ct.PhienBan = 52;
    ProjInforsBeside beside;
    ASSERT_EQ(readProjInfors(*conn, ct, beside, ProjInforsLayout::Older), 1);
    EXPECT_EQ(ct.PhienBan, 4);
    EXPECT_EQ(ct.TenCT, "Cũ");
    EXPECT_EQ(ct.TepSoLieu, "") << "a Null text reads as empty";
}

TEST_F(ProjInforsTest, EmptyTableLeavesTheObjectAsItWas) {
    TCongtrinh ct = sample();
    // Neither the 52 of a write nor the 4 used for a missing version, so a default applied in
    // spite of the empty table would show in the comparison.
    ct.PhienBan = 41;
    const TCongtrinh before = ct;
    ProjInforsBeside beside;
    EXPECT_EQ(readProjInfors(*conn, ct, beside, ProjInforsLayout::Older), 0);
    EXPECT_EQ(ct, before);
}

TEST_F(ProjInforsTest, NullNumberStopsTheReadWithAMessage) {
    // Unlike a Null text, which reads as empty, a Null in this number column has no substitute:
    // the read throws and the message names the column.
    conn->execute("INSERT INTO ProjInfors (PhienBan, TenCT, TrucKTtheoGridline) VALUES (52, 'A', NULL)");
    TCongtrinh ct;
    ProjInforsBeside beside;
    EXPECT_THROW(readProjInfors(*conn, ct, beside, ProjInforsLayout::Current), db::DbError);
    EXPECT_TRUE(rec.contains("TrucKTtheoGridline"));
}

// Values no project writes: each stops the read with the reader's message naming the column, quoting at
// most the start of the value; nothing is wrapped into range or read as infinite.
TEST_F(ProjInforsTest, ImpossibleValuesAreRefusedNamingTheColumn) {
    // Names and paths are limited to 4096 characters and free text to 65536, so 100000 and 70000
    // lie clearly beyond them. The exact limits are covered by the next test.
    const std::string longName(100'000, 'N');
    const std::string longText(70'000, 'x');
    // `says` is a piece of text the message must contain; for infinity given as text it is just
    // the column name, so the wording is left open there. The ranges differ by field: counts run
    // from 0 to 2147483647, HienThi may also be negative, and the byte fields run from 0 to 255.
    // 2147483648 is therefore the first count refused.
    struct {
        const char* name;
        const char* column;
        db::DbValue value;
        const char* says;
    } cases[] = {
        {"infinite height", "CaoChu", db::DbValue(HUGE_VAL), "không phải là số hữu hạn"},
        {"negative infinity", "CaoChu", db::DbValue(-HUGE_VAL), "không phải là số hữu hạn"},
        {"infinity as text", "CaoChu", db::DbValue("inf"), "CaoChu"},
        {"count beyond int", "SoThanh", db::DbValue(1e300), "nằm ngoài khoảng 0 đến 2147483647"},
        {"count just beyond int", "SoTam", db::DbValue(2147483648LL), "nằm ngoài khoảng 0 đến 2147483647"},
        {"negative count", "SoTHTai", db::DbValue(-1), "nằm ngoài khoảng 0 đến 2147483647"},
        {"display mode beyond int", "HienThi", db::DbValue(-1e19), "nằm ngoài khoảng -2147483648 đến 2147483647"},
        {"byte column 256", "THTaiNow", db::DbValue(256), "nằm ngoài khoảng 0 đến 255"},
        {"byte column negative", "TrucKTtheoGridline", db::DbValue(-1), "nằm ngoài khoảng 0 đến 255"},
        {"version infinite", "PhienBan", db::DbValue(-HUGE_VAL), "không phải là số hữu hạn"},
        {"name too long", "TenCT", db::DbValue(longName), "dài 100000 ký tự, vượt giới hạn 4096 ký tự"},
        {"free text too long", "DDXD", db::DbValue(longText), "dài 70000 ký tự, vượt giới hạn 65536 ký tự"},
        {"path too long", "TepNoiluc", db::DbValue(longName), "vượt giới hạn 4096 ký tự"},
    };
    for (const auto& c : cases) {
        // Every case starts again from one valid row, so the column changed below is the sole
        // reason for a refusal.
        conn->execute("DELETE FROM ProjInfors");
        conn->execute("INSERT INTO ProjInfors (PhienBan, TenCT, TrucKTtheoGridline, THTaiNow) VALUES (52, 'A', 0, 0)");
        // A placeholder can stand for a value but not for a column name, so the name is joined
        // into the statement; it comes from the table of cases above.
        conn->execute(std::string("UPDATE ProjInfors SET ") + c.column + " = ?", {c.value});
        rec.clear();
        TCongtrinh ct;
        ProjInforsBeside beside;
        EXPECT_THROW(readProjInfors(*conn, ct, beside, ProjInforsLayout::Current), db::DbError) << c.name;
        // Exactly one message per case, which works because the recorder is cleared before each
        // read. It must be an ASSERT, since front() on an empty list is undefined.
        ASSERT_EQ(rec.messages().size(), 1u) << c.name;
        const std::string& m = rec.messages().front().text;
        EXPECT_NE(m.find(c.column), std::string::npos) << c.name << ": " << m;
        EXPECT_NE(m.find(c.says), std::string::npos) << c.name << ": " << m;
        EXPECT_LT(m.size(), 600u) << c.name;
    }
}

TEST_F(ProjInforsTest, ValuesAtTheEdgesAreRead) {
    // The largest values still accepted, and the smallest for HienThi. TenCT takes 4096 characters
    // although the fallback table declares TEXT(100): the limit tested is the reader's, not the
    // declared width.
    conn->execute("INSERT INTO ProjInfors (PhienBan, TenCT, DDXD, TrucKTtheoGridline, THTaiNow, SoThanh, HienThi) "
                  "VALUES (52, ?, ?, 255, 255, 2147483647, -2147483648)",
                  {std::string(4096, 'N'), std::string(65536, 'x')});
    TCongtrinh ct;
    ProjInforsBeside beside;
    ASSERT_EQ(readProjInfors(*conn, ct, beside, ProjInforsLayout::Current), 1);
    EXPECT_EQ(ct.TenCT.size(), 4096u);
    EXPECT_EQ(ct.DDXD.size(), 65536u);
    EXPECT_EQ(ct.TrucKTTheoGridline, 255);
    EXPECT_EQ(beside.THTaiHienHanh, 255);
    EXPECT_EQ(ct.SoThanh, 2147483647);
    // Written as a subtraction because 2147483648 does not fit in a 32-bit int, so the plain
    // negated literal would have a wider type.
    EXPECT_EQ(beside.HienThi, -2147483647 - 1);
    EXPECT_TRUE(rec.messages().empty());
}

TEST(PhienBanRule, VersionTexts) {
    static_assert(phienBanOf("5.20.1215.0") == 52);
    EXPECT_EQ(phienBanOf("4.1.0.0"), 41);
    EXPECT_EQ(phienBanOf("4.3.2.1"), 43);
    EXPECT_DOUBLE_EQ(phienBanOf("5.21.0.0"), 52.1);
    EXPECT_EQ(phienBanOf("10.2.0.0"), 102);
    EXPECT_GT(phienBanOf("4.3.9.9"), 41);
}

} // namespace
