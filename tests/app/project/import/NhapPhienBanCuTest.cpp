/*
 * Exercises the import of an old .qzd text frame by writing small inputs to a temporary file,
 * running NhapTepPhienBanCu on them and reading the project tables it fills. The fixture holds the
 * path of that one file: viet writes it, the tests pass it on together with a system database, and
 * TearDown deletes it. Successful imports are checked down to sections, member directions and
 * counts, and one of them is also saved and read back. Failed imports are checked by the text in
 * kq.loi.
 */
#include "app/project/import/NhapPhienBanCu.h"
#include "app/project/io/ProjectReader.h"

#include "../io/SampleProject.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

namespace kp::qzd {
namespace {

namespace fs = std::filesystem;

// One vertical frame in the XZ plane, in centimetres: two columns of C1, a beam of D1, an inclined brace.
const char* const kKhungCm = R"(HETHONG
DONVI=T,CM
NUT
1 0 0 0
2 0 0 300
3 600 0 300
4 600 0 0
PTTHANH
1 1 2
2 4 3
3 2 3
4 1 3
DNTIETDIEN
C1 CN,30,40
D1 CN,22,50
TDTHANH
1,2 TD=C1
3,4 TD=D1
TAITRONG 1
THTAI 1 TINHTAI
KETTHUC
)";

class NhapPhienBanCu : public ::testing::Test {
protected:
    // Writes text to the test's own file and returns its path. The name holds the seed and the
    // test name, so two tests do not share a file, but a second call in one test overwrites the
    // first text: import one input before writing the next.
    fs::path viet(const std::string& text) {
        m_file = fs::temp_directory_path() / ("kp_qzd_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".qzd");
        // Binary mode keeps the line ends as given, and the unnamed stream closes at the end of
        // the statement, so the importer finds the whole text on disk.
        std::ofstream(m_file, std::ios::binary) << text;
        return m_file;
    }
    void TearDown() override { fs::remove(m_file); }
    fs::path m_file;
};

TEST_F(NhapPhienBanCu, CompletesTheProjectWithTheSystemLibraries) {
    ProjectTables p;
    const fs::path f = viet(kKhungCm);
    const KetQuaNhap kq = NhapTepPhienBanCu(f.string(), test::heThongFile(), p);
    ASSERT_TRUE(kq.ok) << kq.loi;
    const Model& m = p.model;
    EXPECT_EQ(p.CongTrinh.TepVesk, fs::path(f).replace_extension(".tzk").string());
    EXPECT_EQ(p.CongTrinh.TCTK.Dam, "TCVN 356-2005");
    EXPECT_EQ(p.CongTrinh.DVMoiDai, "Cm");
    EXPECT_GT(p.CongTrinh.PhienBan, 0);
    ASSERT_EQ(m.DsToHop.size(), 1u);
    EXPECT_EQ(m.DsToHop[0].Tentohop, "THTD1");
    EXPECT_EQ(m.VungGioCT.VungAL, "II.BA"); // the file gives none
    EXPECT_FALSE(m.DsVatLieu.empty());
    EXPECT_FALSE(m.DsKieuThietKe.empty());
    EXPECT_FALSE(m.DsTietDienSan.empty());

    // Only the file's sections (in the file's unit, not converted again) and one column twin.
    ASSERT_EQ(m.DsTietDien.size(), 3u);
    EXPECT_EQ(m.DsTietDien[0].TenTietDien, "C1");
    EXPECT_DOUBLE_EQ(m.DsTietDien[0].Chieurong, 30);
    EXPECT_EQ(m.DsTietDien[0].LoaiVatLieu, "BTB20");
    EXPECT_EQ(m.DsTietDien[0].Kieuthietke, "DAM1");
    // The twin takes the section's name plus TDCT and the design type COT1, while its size stays
    // that of C1 (depth 40). C1 itself keeps DAM1, and with D1 they make the three.
    EXPECT_EQ(m.DsTietDien[2].TenTietDien, "C1TDCT");
    EXPECT_EQ(m.DsTietDien[2].Kieuthietke, "COT1");
    EXPECT_DOUBLE_EQ(m.DsTietDien[2].Chieucao, 40);

    // Directions by exact comparisons; both columns take the one twin; the brace keeps its value.
    EXPECT_EQ(m.MangThanh[0].Parallel, 3);
    EXPECT_EQ(m.MangThanh[1].Parallel, 3);
    EXPECT_EQ(m.MangThanh[0].TD, "C1TDCT");
    EXPECT_EQ(m.MangThanh[1].TD, "C1TDCT");
    // Parallel is 3 for the columns, 1 for the beam from (0,0,300) to (600,0,300) and 0 for the
    // brace, which rises 300 over 600. The beam's midpoint in x is (0 + 600) / 2 = 300.
    EXPECT_EQ(m.MangThanh[2].Parallel, 1);
    EXPECT_EQ(m.MangThanh[2].TD, "D1");
    EXPECT_EQ(m.MangThanh[3].Parallel, 0);
    EXPECT_DOUBLE_EQ(m.MangThanh[2].xm, 300);
    EXPECT_DOUBLE_EQ(m.MangThanh[2].zm, 300);
    EXPECT_EQ(kq.soCotKhongTietDien, 0);
}

// The frame above moved to site coordinates (587 km east, 1,168 km north, in centimetres) reads as the frame
// at the origin moved there, and the project it makes is saved and read back with its coordinates.
TEST_F(NhapPhienBanCu, AFrameAtSiteCoordinatesReadsAsTheFrameAtTheOriginMovedThere) {
    constexpr double dx = 58700000, dy = 116800000;
    std::string tai = kKhungCm;
    // The + 4 steps over NUT and its line end, so the replacement swaps the joint lines alone, up
    // to PTTHANH, and sections and members stay as they were.
    const std::size_t dau = tai.find("NUT\n") + 4;
    tai.replace(dau, tai.find("PTTHANH") - dau,
                "1 58700000 116800000 0\n2 58700000 116800000 300\n3 58700600 116800000 300\n4 58700600 116800000 0\n");
    ProjectTables goc, p;
    KetQuaNhap kq = NhapTepPhienBanCu(viet(kKhungCm).string(), test::heThongFile(), goc);
    ASSERT_TRUE(kq.ok) << kq.loi;
    kq = NhapTepPhienBanCu(viet(tai).string(), test::heThongFile(), p);
    ASSERT_TRUE(kq.ok) << kq.loi;
    const Model& m0 = goc.model;
    const Model& m = p.model;
    ASSERT_EQ(m.MangNut.size(), m0.MangNut.size());
    for (std::size_t k = 0; k < m0.MangNut.size(); ++k) {
        // Whole centimetres of this size add up in a double with no rounding, so exact equality
        // can be asked for; a tolerance would hide digits lost on the way.
        EXPECT_EQ(m.MangNut[k].x, m0.MangNut[k].x + dx) << k;
        EXPECT_EQ(m.MangNut[k].y, m0.MangNut[k].y + dy) << k;
        EXPECT_EQ(m.MangNut[k].z, m0.MangNut[k].z) << k;
    }
    ASSERT_EQ(m.MangThanh.size(), m0.MangThanh.size());
    for (std::size_t k = 0; k < m0.MangThanh.size(); ++k) {
        const TGraphLine& t = m.MangThanh[k];
        const TGraphLine& t0 = m0.MangThanh[k];
        EXPECT_EQ(std::make_tuple(t.StartPoint, t.StopPoint, t.TD, t.Parallel),
                  std::make_tuple(t0.StartPoint, t0.StopPoint, t0.TD, t0.Parallel));
        EXPECT_EQ(t.xm, t0.xm + dx);
        EXPECT_EQ(t.ym, t0.ym + dy);
        EXPECT_EQ(t.zm, t0.zm);
    }

    const fs::path db = fs::path(m_file).replace_extension(".cache_mem");
    fs::copy_file(test::templateFile(), db, fs::copy_options::overwrite_existing);
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scope(rec);
    ASSERT_TRUE(GhiCongTrinh(p, db.string(), WriterSettings{}));
    ProjectTables doc;
    ASSERT_TRUE(DocCongTrinh(doc, db.string(), false, ReaderSettings{test::heThongFile(), test::TextHeight}));
    for (const auto& msg : rec.messages()) ADD_FAILURE() << msg.text;
    ASSERT_EQ(doc.model.MangNut.size(), m.MangNut.size());
    // Nodes are looked up by their coordinates, so the check does not depend on the order in which
    // the reader returns them.
    for (const T3DPoint& n : m.MangNut) {
        const bool co = std::any_of(doc.model.MangNut.begin(), doc.model.MangNut.end(),
                                    [&](const T3DPoint& q) { return q.x == n.x && q.y == n.y && q.z == n.z; });
        EXPECT_TRUE(co) << "node " << n.Ten;
    }
    EXPECT_EQ(doc.model.MangThanh.size(), m.MangThanh.size());
    fs::remove(db);
}

TEST_F(NhapPhienBanCu, ColumnWithoutSectionIsCounted) {
    ProjectTables p;
    // Member 1 names section X, which the text never defines, and member 2 names none. Both stand
    // upright, so both are counted, and X still stays on its member.
    const KetQuaNhap kq = NhapTepPhienBanCu(
        viet("HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\n2 0 0 3\n3 0 1 0\n4 0 1 3\nPTTHANH\n1 1 2\n2 3 4\nTDTHANH\n1 TD=X\n"
             "KETTHUC\n")
            .string(),
        test::heThongFile(), p);
    ASSERT_TRUE(kq.ok) << kq.loi;
    EXPECT_EQ(kq.soCotKhongTietDien, 2);
    EXPECT_EQ(p.model.MangThanh[0].TD, "X");
}

TEST_F(NhapPhienBanCu, FailuresNameTheCause) {
    ProjectTables p;
    KetQuaNhap kq = NhapTepPhienBanCu(viet("HETHONG\nDONVI=KN,IN\nNUT\n1 0 0 0\n").string(), test::heThongFile(), p);
    EXPECT_FALSE(kq.ok);
    EXPECT_NE(kq.loi.find("\"IN\""), std::string::npos);
    ProjectTables q;
    // The frame itself is good here; only the system database is missing, as its folder does not
    // exist.
    kq = NhapTepPhienBanCu(viet(kKhungCm).string(), (fs::temp_directory_path() / "none" / "HeThong.mdb").string(), q);
    EXPECT_FALSE(kq.ok);
    EXPECT_FALSE(kq.loi.empty());
}

TEST_F(NhapPhienBanCu, ASystemDatabaseThatCannotBeOpenedIsNamedInTheOneMessage) {
    const fs::path junk = fs::path(viet(kKhungCm)).replace_extension(".junk.mdb");
    {
        // 4096 bytes of x make a file that exists and can be opened but has no SQLite header, so
        // this failure comes from the database library and not from a missing path.
        std::ofstream out(junk, std::ios::binary);
        out << std::string(4096, 'x');
    }
    const fs::path none = fs::temp_directory_path() / "none" / "HeThong.mdb";
    const struct {
        fs::path file;
        const char* cause;
    } cases[] = {{none, "Tệp không tồn tại"}, {junk, "file is not a database"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        ui::RecordingNotifier rec;
        ui::ScopedNotifier scope(rec);
        ProjectTables p;
        const KetQuaNhap kq = NhapTepPhienBanCu(m_file.string(), c.file.string(), p);
        EXPECT_FALSE(kq.ok);
        EXPECT_TRUE(rec.messages().empty()); // the import command shows kq.loi, and only it
        EXPECT_EQ(kq.loi, "Có lỗi khi mở tệp hệ thống: " + c.file.string() + "\r" + c.cause +
                              "\rVui lòng kiểm tra lại hoặc cài lại chương trình");
    }
    fs::remove(junk);
}

} // namespace
} // namespace kp::qzd
