/*
 * Runs the import of SAP2000 and ETABS database exports from end to end on small databases built
 * in a folder per test. The usual path is to write an export, let XacDinhChuongTrinhTinh put the
 * program and the units into m_nhap, then have DocSoLieu convert the tables into the working
 * database and fill the project model. Tests then look at that database, the model, the counts of
 * skipped loads and the messages caught by the recording notifier. Detection normally comes first,
 * because the import uses what it left. A derived fixture runs the normalisation alone on rows
 * inserted by hand.
 */
#include "KpBuildPaths.h"
#include "app/project/import/NhapSapEtabs.h"
#include "app/project/io/ProjectReader.h"

#include "SapEtabsSource.h"

#include "../io/SampleProject.h"
#include "shared/naming/DanhTenTuDong.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/platform/files/UnreadableFile.h"
#include "shared/db/DataSet.h"
#include "shared/util/InputLimits.h"
#include "shared/util/NumberLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <vector>

namespace kp::sapetabs {
namespace {

namespace fs = std::filesystem;

// Gives a test its own folder with an empty temporary subfolder and a working database copied from
// the template. Messages raised during the test collect in m_notes. Where a loop needs a clean
// start, it clears m_notes and copies the template again, because both keep what the last import
// left.
class NhapSapEtabs : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised suites and tests have a '/' in their names: one folder level, so that removing it
        // leaves nothing behind.
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        m_dir = fs::temp_directory_path() / ("kp_sap_" + name);
        // A run that was cut short may have left the folder behind; copy_file would then fail on
        // the existing working database.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "tam");
        m_work = m_dir / "frame_cache_mem";
        fs::copy_file(test::templateFile(), m_work);
    }
    void TearDown() override {
        std::error_code ec;
        // SapFrameEndToEnd leaves frame.mdb read-only, and some platforms refuse to delete such a
        // file, so write access is added back first. In tests that make no frame.mdb this only
        // sets ec, which is ignored.
        fs::permissions(m_dir / "frame.mdb", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }

    // Builds the parameters from m_work as it stands at the call, so a test that points m_work at
    // another copy gets it in its next import. Progress and the held source copy are not set here;
    // tests that need them set them on the result.
    ThamSoNhap thamSo() {
        ThamSoNhap ts;
        ts.csdlLamViec = m_work.string();
        ts.thuMucTam = (m_dir / "tam").string();
        ts.tepHeThong = test::heThongFile();
        ts.TextHeight = test::TextHeight;
        ts.naming = &automaticNaming();
        return ts;
    }

    // Detection, then the import run, as the dialog and the command do.
    KetQuaNhap nhap(const fs::path& source, ProjectTables& p, const std::string& code = "TCVN 5574-91") {
        m_nhap.TepNoiLuc = source.string();
        // The same code goes into all three fields. It matters to the result: the normalisation
        // tests show BTB200 as the default material for TCVN 5574-91 and BTB20 for TCVN 356-2005.
        m_nhap.TCTK.Dam = m_nhap.TCTK.Cot = m_nhap.TCTK.San = code;
        const KetQuaXacDinh x = XacDinhChuongTrinhTinh(source.string(), (m_dir / "tam").string(), m_nhap);
        // An EXPECT and not an ASSERT, since ASSERT can only be used in functions that return
        // void. The import still runs after a failed detection, so tests that expect detection to
        // fail call the two functions themselves.
        EXPECT_EQ(x.ma, 0);
        return DocSoLieu(m_nhap, thamSo(), p);
    }

    std::unique_ptr<db::Connection> work() { return db::Connection::open(m_work.string(), db::OpenMode::ReadOnly); }

    fs::path m_dir;
    fs::path m_work;
    TCongtrinh m_nhap;
    // Declared before m_scoped, which is built from it: members are constructed in order and
    // destroyed in reverse, so the notifier outlives the scope object.
    ui::RecordingNotifier m_notes;
    ui::ScopedNotifier m_scoped{m_notes};
};

// Finds the first node within 1e-9 of the point on each axis, or returns null. The tolerance still
// works at site coordinates: near 1,168,000 neighbouring doubles lie about 2.3e-10 apart, so 1e-9
// is some four steps. The pointer goes into m.MangNut and is good only while that vector is
// unchanged.
const T3DPoint* nutTai(const Model& m, double x, double y, double z) {
    for (const T3DPoint& n : m.MangNut)
        if (std::fabs(n.x - x) < 1e-9 && std::fabs(n.y - y) < 1e-9 && std::fabs(n.z - z) < 1e-9) return &n;
    return nullptr;
}

// The member between two points, either way round.
const TGraphLine* thanhGiua(const Model& m, std::array<double, 3> a, std::array<double, 3> b) {
    const T3DPoint* p = nutTai(m, a[0], a[1], a[2]);
    const T3DPoint* q = nutTai(m, b[0], b[1], b[2]);
    // A missing end gives null as well, so callers assert the member before they read its loads.
    // Ends are compared by node name (Ten), not by place in the list.
    if (!p || !q) return nullptr;
    for (const TGraphLine& t : m.MangThanh)
        if ((t.StartPoint == p->Ten && t.StopPoint == q->Ten) || (t.StartPoint == q->Ten && t.StopPoint == p->Ten))
            return &t;
    return nullptr;
}

// Gives the place of a load case in the model, which is also the index into the TT of a member or
// node. For an unknown name it is -1, and that cast to size_t would lie far outside TT, which is
// what the ASSERT_GE lines guard against.
int tai(const Model& m, const std::string& ten) {
    for (std::size_t i = 0; i < m.DsTruongHopTai.size(); ++i)
        if (m.DsTruongHopTai[i].Tentai == ten) return static_cast<int>(i);
    return -1;
}

// TachDonVi splits at the given delimiter, drops the blank after it and takes off quotes while
// keeping a blank inside them, so the last case gives "a b" and "c".
TEST(SapEtabsHelpers, UnitsSplitAndCut) {
    struct Case {
        const char* text;
        char delim;
        std::vector<std::string> parts;
    } cases[] = {{"Tonf, m, C", ',', {"Tonf", "m", "C"}},
                 {"KN, m, C", ',', {"KN", "m", "C"}},
                 {"Kgf-m", '-', {"Kgf", "m"}},
                 {"Ton-m", '-', {"Ton", "m"}},
                 {"Kip, in, F", ',', {"Kip", "in", "F"}},
                 {"\"a b\",c", ',', {"a b", "c"}}};
    for (const Case& c : cases) EXPECT_EQ(TachDonVi(c.text, c.delim), c.parts) << c.text;
    // Only Tonf loses its last letter, giving the name Ton that the project uses; Kgf ends in f
    // too and must stay whole.
    EXPECT_EQ(DonViLucTuPhan("Tonf"), "Ton");
    EXPECT_EQ(DonViLucTuPhan("Kgf"), "Kgf");
    EXPECT_EQ(DonViLucTuPhan("KN"), "KN");
}

TEST(SapEtabsHelpers, VersionNamesRoundingAndDirections) {
    EXPECT_EQ(SoPhienBan("SAP11.0.0"), 11);
    EXPECT_EQ(SoPhienBan("SAP9.0.3"), 9);
    EXPECT_EQ(SoPhienBan("SAP14.2.4"), 14);
    EXPECT_EQ(LamSachTenTai("[DL]"), "DL");
    EXPECT_EQ(LamSachTenTai("'W\"X'"), "WX");
    // Ties go to the even last digit: 5.0005 gives 5.0, 5.0015 gives 5.002 and -2.0025 gives
    // -2.002. Rounding halves away from zero would give 5.001 and -2.003 instead.
    EXPECT_DOUBLE_EQ(LamTron3(5.0005), 5.0);
    EXPECT_DOUBLE_EQ(LamTron3(5.0015), 5.002);
    EXPECT_DOUBLE_EQ(LamTron3(5.0004), 5.0);
    EXPECT_DOUBLE_EQ(LamTron3(-2.0025), -2.002);
    // The first round of names runs A to X, 24 of them, but the round with suffix 1 runs A1 to Y1,
    // 25 of them (25 to 49), so A2 comes at 50. A single round length would get either 25 or 50
    // wrong.
    const std::map<int, std::string> y = {{1, "A"}, {24, "X"}, {25, "A1"}, {30, "F1"}, {49, "Y1"}, {50, "A2"}};
    for (const auto& [n, ten] : y) EXPECT_EQ(TenTrucY(n), ten) << n;
    // The code depends on the word and the group together: Gravity is 20, 9, 12 and 21 in groups 1
    // to 4 and has none in group 5. The match is case-sensitive (group 4 knows Z but not z), and
    // -1 marks a pair without a code.
    struct Dir {
        const char* word;
        int group;
        int code;
    } dirs[] = {{"Local-1", 1, 15}, {"Gravity", 1, 20}, {"Global-z", 1, -1}, {"Global-y", 2, 8}, {"Gravity", 2, 9},
                {"Local-3", 3, 6},  {"Gravity", 3, 12}, {"Z", 4, 20},        {"Gravity", 4, 21}, {"X", 5, 7},
                {"Gravity", 5, -1}, {"2", 6, 5},        {"z", 4, -1},        {"1", 7, -1},       {"1", 0, -1}};
    for (const Dir& d : dirs) EXPECT_EQ(MaKieuTaiTuHuong(d.word, d.group), d.code) << d.word << " " << d.group;
}

// Runs detection alone on small files and compares the return code, the program name, the units
// left in n and the message. A row whose message is null expects silence, even where the return
// code is an error, as in emptycontrol.
TEST_F(NhapSapEtabs, DetectionAsATable) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> write;
        int ma;
        const char* CTTinh;
        const char* luc;
        const char* dai;
        bool etabs;
        bool v7x;
        const char* message;
    };
    // Returns a writer for a database with a single Program Control row. The lambda copies the two
    // pointers, which point at literals and so are still valid when the case runs.
    auto sap = [](const char* version, const char* units) {
        return [=](const fs::path& f) {
            auto c = db::Connection::open(f.string(), db::OpenMode::Create);
            test::bang(*c, "Program Control", {"Version", "CurrUnits"}, {{version, units}});
        };
    };
    // Held in a named string because the table stores its c_str pointer; a temporary would be gone
    // before the loop reads it.
    const std::string loiKip = LoiDonViCuaTep("Kip, in, F");
    // A file that is no database is refused with the reader's own reason first, then the request to check it.
    const std::string loiText =
        "Tệp " + (m_dir / "text.mdb").string() + " không phải là cơ sở dữ liệu\r" + LoiKhongPhaiTepNoiLuc;
    // The kip row keeps its program name and units although it is refused, so the fields show what
    // was read. With no control table (old) the file counts as SAP7X; with a control table that
    // lacks Version (noversion) it is refused, and n keeps the units it came with.
    const Case cases[] = {
        {"sap11", sap("11.0.0", "Tonf, m, C"), 0, "SAP11.0.0", "Ton", "m", false, false, nullptr},
        {"etabs", [](const fs::path& f) { test::vietKhungEtabs(f); }, 0, "ETABS9.7.4", "Kgf", "m", true, false,
         nullptr},
        {"kip", sap("12.0.0", "Kip, in, F"), MaLoi, "SAP12.0.0", "Kip", "in", false, false, loiKip.c_str()},
        {"old",
         [](const fs::path& f) {
             auto c = db::Connection::open(f.string(), db::OpenMode::Create);
             test::bang(*c, "Joint Coordinates", {"Joint"}, {{"1"}});
         },
         0, "SAP7X", "KN", "m", false, true, nullptr},
        {"emptycontrol", sap("x", "y"), MaLoi, "SAP7X", "KN", "m", false, false, nullptr},
        {"noversion",
         [](const fs::path& f) {
             auto c = db::Connection::open(f.string(), db::OpenMode::Create);
             test::bang(*c, "Program Control", {"ProgramName", "CurrUnits"}, {{"SAP2000", "KN, m, C"}});
         },
         MaLoi, "", "KN", "m", false, false, LoiKhongPhaiTepNoiLuc},
        {"text", [](const fs::path& f) { std::ofstream(f) << "not a database\n"; }, MaLoi, "", "KN", "m", false, false,
         loiText.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path f = m_dir / (std::string(c.name) + ".mdb");
        c.write(f);
        if (std::string(c.name) == "emptycontrol") {
            auto db = db::Connection::open(f.string());
            db->execute("DELETE FROM \"Program Control\"");
        }
        TCongtrinh n;
        // Units are given beforehand, so the cases that read none from the file show KN and m
        // unchanged, and those that do read them show them replaced.
        n.DVGocLuc = n.DVMoiLuc = "KN";
        n.DVGocDai = n.DVMoiDai = "m";
        // The name is preset to the one expected, so the case shows that an empty control table
        // leaves it standing.
        if (std::string(c.name) == "emptycontrol") n.CTTinh = "SAP7X";
        m_notes.clear();
        const KetQuaXacDinh x = XacDinhChuongTrinhTinh(f.string(), (m_dir / "tam").string(), n);
        EXPECT_EQ(x.ma, c.ma);
        EXPECT_EQ(n.CTTinh, c.CTTinh);
        EXPECT_EQ(n.DVGocLuc, c.luc);
        EXPECT_EQ(n.DVMoiLuc, c.luc);
        EXPECT_EQ(n.DVGocDai, c.dai);
        EXPECT_EQ(x.etabs, c.etabs);
        EXPECT_EQ(x.version7X, c.v7x);
        if (c.message) {
            EXPECT_EQ(m_notes.count(c.message), 1);
            EXPECT_EQ(m_notes.messages().size(), 1u);
        } else {
            EXPECT_TRUE(m_notes.messages().empty());
        }
        EXPECT_TRUE(fs::is_empty(m_dir / "tam"));
    }
}

// Unit texts that name no unit the program converts are refused when the file is chosen and again by the
// import run, which the dialog still lets start: the message names the text (cut short), nothing is made.
TEST_F(NhapSapEtabs, UnreadableUnitsAreRefusedByTheirText) {
    const std::string moMB(1024 * 1024, 'x');
    struct Case {
        const char* name;
        std::string units;
        bool etabs;
    } cases[] = {{"NaN", "NaN", false},
                 {"inf", "inf", false},
                 {"1 MB of text", moMB, false},
                 {"a path", "/home/kien/Khung/khung.mdb", false},
                 {"SQL", "KN'); DROP TABLE Frames; --, m, C", false},
                 {"empty", "", false},
                 {"force only", "KN", false},
                 {"inches", "Kip, in, F", false},
                 {"ETABS NaN", "NaN", true},
                 {"ETABS SQL", "Kgf-m'; DELETE FROM \"Story Data\"; --", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const fs::path f = m_dir / (std::string(k.etabs ? "etabs" : "sap") + ".mdb");
        fs::remove(f);
        if (k.etabs) test::vietKhungEtabs(f);
        else test::vietKhungSap(f);
        {
            // The text is bound as a parameter, so the SQL-like cases end up in the column letter
            // for letter and reach the import as data.
            auto c = db::Connection::open(f.string());
            c->execute(k.etabs ? "UPDATE \"Control Parameters\" SET CurrUnits = ?"
                               : "UPDATE \"Program Control\" SET CurrUnits = ?",
                       {k.units});
        }
        fs::remove(m_work);
        // An untouched template copy for each case lets the byte comparison below show that the
        // refused import wrote nothing.
        fs::copy_file(test::templateFile(), m_work);
        const std::string message = LoiDonViCuaTep(k.units);
        EXPECT_EQ(message.rfind(std::string(LoiDonVi) + "\rĐơn vị trong tệp: \"", 0), 0u);
        EXPECT_LT(characterCount(message), 400u);

        m_notes.clear();
        TCongtrinh n;
        n.TepNoiLuc = f.string();
        // Detection and import are called one by one here, since nhap expects detection to
        // succeed. n goes on to the import as detection left it, and the import has to refuse with
        // the same message by itself.
        EXPECT_EQ(XacDinhChuongTrinhTinh(f.string(), (m_dir / "tam").string(), n).ma, MaLoi);
        ASSERT_EQ(m_notes.messages().size(), 1u);
        EXPECT_EQ(m_notes.messages()[0].text, message);

        m_notes.clear();
        ProjectTables p;
        EXPECT_FALSE(DocSoLieu(n, thamSo(), p).ok);
        ASSERT_EQ(m_notes.messages().size(), 1u);
        EXPECT_EQ(m_notes.messages()[0].text, message);
        EXPECT_TRUE(p.model.DsTietDien.empty());
        EXPECT_TRUE(p.model.MangThanh.empty());
        EXPECT_EQ(test::docTep(m_work), test::docTep(test::templateFile()));
        EXPECT_TRUE(fs::is_empty(m_dir / "tam"));
    }
}

// Units held from an earlier choice that the file does not replace (no control table) are named as held.
TEST_F(NhapSapEtabs, UnitsHeldWithoutAUnitTextAreNamed) {
    const fs::path f = m_dir / "old.mdb";
    {
        auto c = db::Connection::open(f.string(), db::OpenMode::Create);
        test::bang(*c, "Joint Coordinates", {"Joint"}, {{"1"}});
    }
    TCongtrinh n;
    n.TepNoiLuc = f.string();
    n.CTTinh = "SAP14.2.4";
    // No detection runs: n carries a program and units as if kept from an earlier choice. The
    // message joins force and length with a comma and a blank, so NaN with an empty length reads
    // "NaN, ".
    n.DVGocLuc = "NaN";
    n.DVGocDai = "";
    ProjectTables p;
    EXPECT_FALSE(DocSoLieu(n, thamSo(), p).ok);
    EXPECT_EQ(m_notes.count(LoiDonViCuaTep("NaN, ")), 1);
    EXPECT_EQ(m_notes.messages().size(), 1u);
}

TEST_F(NhapSapEtabs, AnAccessFileIsReadThroughTheConverterAndLeftAsItWas) {
    // A real Access database that no analysis program wrote: converted in the child process, it holds no
    // control table and no "Story Data", so it is taken for an export without a control table.
    const fs::path f = m_dir / "frame.mdb";
    fs::copy_file(fs::path(KP_SOURCE_DIR) / "tests/platform/jet/data/DateTestDatabase.mdb", f);
    // Compared after detection and again after the import: the conversion has to work on a copy.
    const std::string before = test::docTep(f);
    TCongtrinh n;
    n.DVGocLuc = "KN";
    n.DVGocDai = "m";
    const KetQuaXacDinh x = XacDinhChuongTrinhTinh(f.string(), (m_dir / "tam").string(), n);
    EXPECT_EQ(x.ma, 0);
    EXPECT_TRUE(x.version7X);
    EXPECT_EQ(n.CTTinh, "SAP7X");
    EXPECT_EQ(test::docTep(f), before);
    // The import of such a file fails on its first missing table and makes no project.
    n.TepNoiLuc = f.string();
    // Replaces the SAP7X that detection found, so the import treats the file as a version 14
    // export and stops at the first table it looks for.
    n.CTTinh = "SAP14";
    ProjectTables p;
    EXPECT_FALSE(DocSoLieu(n, thamSo(), p).ok);
    EXPECT_EQ(m_notes.count("Không tìm thấy bảng Connectivity - Frame,hãy kiểm tra tệp mdb đã xuất từ SAP"), 1);
    EXPECT_EQ(test::docTep(f), before);
}

TEST_F(NhapSapEtabs, TheCopyOfAnAccessFileIsMadeOnceWhileTheFileStaysAsItWas) {
    const fs::path khung = m_dir / "khung.sqlite";
    test::vietKhungSap(khung);
    // Counts conversions. The frame written to khung is what a conversion yields, which is why
    // detection of a.mdb reports SAP14.2.4.
    const test::CountingConverter converter(m_dir, khung);
    const fs::path a = m_dir / "a.mdb";
    const fs::path b = m_dir / "b.mdb";
    test::vietDauAccess(a);
    test::vietDauAccess(b);

    std::string loi;
    {
        // The inner scope destroys the holder before the folder is checked. Its one path serves a,
        // then b, then b again after a change, and the count of conversions goes 1, 2, 3.
        BanSaoNguon copy((m_dir / "tam" / "nguon.sqlite").string());
        TCongtrinh n;
        ASSERT_EQ(XacDinhChuongTrinhTinh(a.string(), copy, n).ma, 0);
        EXPECT_EQ(n.CTTinh, "SAP14.2.4");
        EXPECT_TRUE(copy.lay(a.string(), loi)) << loi;
        EXPECT_EQ(converter.runs(), 1); // the detection's copy is the import's
        EXPECT_TRUE(copy.lay(b.string(), loi)) << loi;
        EXPECT_EQ(converter.runs(), 2); // another file
        // One more byte changes the file while its name stays, so a check by path alone would hand
        // out the old copy.
        std::ofstream(b, std::ios::binary | std::ios::app) << "x";
        EXPECT_TRUE(copy.lay(b.string(), loi)) << loi;
        EXPECT_EQ(converter.runs(), 3); // the file changed since
        EXPECT_TRUE(fs::exists(copy.duongDan()));
    }
    EXPECT_TRUE(fs::is_empty(m_dir / "tam")); // removed with its holder

    // The import run with the detection's copy converts nothing more and removes the copy.
    BanSaoNguon copy((m_dir / "tam" / "nguon.sqlite").string());
    m_nhap.TepNoiLuc = a.string();
    m_nhap.TCTK.Dam = m_nhap.TCTK.Cot = m_nhap.TCTK.San = "TCVN 5574-91";
    ASSERT_EQ(XacDinhChuongTrinhTinh(a.string(), copy, m_nhap).ma, 0);
    ThamSoNhap ts = thamSo();
    ts.banSaoNguon = &copy;
    ProjectTables p;
    ASSERT_TRUE(DocSoLieu(m_nhap, ts, p).ok);
    EXPECT_EQ(p.model.MangThanh.size(), 17u);
    // Three runs came from the block above and one from the detection; the import itself adds
    // none.
    EXPECT_EQ(converter.runs(), 4);
    // The holder is still in scope here, so it was the import that removed the copy and not the
    // destructor.
    EXPECT_TRUE(fs::is_empty(m_dir / "tam"));
}

// Adds a version string as the parameter, so the same frame is checked as exported by both
// versions listed below.
class NhapSapVersion : public NhapSapEtabs, public ::testing::WithParamInterface<const char*> {};

// Follows one frame through three stages: the export, the working database after conversion and
// normalisation, and the model with its loads. When both later stages fail, start with the
// database, since the model is read from it.
TEST_P(NhapSapVersion, SapFrameEndToEnd) {
    const fs::path f = m_dir / "frame.mdb";
    test::vietKhungSap(f, GetParam());
    const std::string before = test::docTep(f);
    // Read-only from here on, so an import that needed to write to the export would fail instead
    // of changing it.
    fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    ProjectTables p;
    const KetQuaNhap kq = nhap(f, p);
    ASSERT_TRUE(kq.ok);
    EXPECT_EQ(test::docTep(f), before);
    EXPECT_EQ(m_nhap.CTTinh, std::string("SAP") + GetParam());
    EXPECT_TRUE(fs::is_empty(m_dir / "tam"));

    // The working database as the conversion left it.
    auto c = work();
    // Keyed by joint, so row order does not matter. LKCung holds six digits, 0 or 1; joint 2 with
    // 111000 is held in the first three only.
    std::map<std::string, std::string> dkb;
    db::DataSet ds;
    ds.open(*c, "SELECT JOINT, Kieu, LKCung FROM DieuKienBien");
    for (; !ds.eof(); ds.next()) {
        EXPECT_EQ(ds.integer("Kieu"), 1);
        dkb[ds.text("JOINT")] = ds.text("LKCung");
    }
    EXPECT_EQ(dkb, (std::map<std::string, std::string>{{"1", "111111"}, {"2", "111000"}, {"3", "001000"}, {"4", "110000"}}));
    std::map<std::string, std::tuple<long long, double, double, std::string>> td;
    ds.open(*c, "SELECT * FROM BangTietDienZRM");
    for (; !ds.eof(); ds.next())
        td[ds.text("TenTietDien")] = {ds.integer("LoaiTietDien"), ds.number("Chieurong"), ds.number("Chieucao"),
                                      ds.text("LoaiVatLieu")};
    // W12 is left out of the section table, yet member BI keeps the name. A round section (type 1)
    // stores 0 as its width and 0.6 as its depth; a rectangular one (type 0) stores both sizes.
    EXPECT_EQ(td.size(), 3u);
    EXPECT_EQ(td["CIRC60"], std::make_tuple(1LL, 0.0, 0.6, std::string("BTB200")));
    EXPECT_EQ(td["B30X50"], std::make_tuple(0LL, 0.3, 0.5, std::string("BTB200")));
    EXPECT_EQ(td.count("W12"), 0u);
    EXPECT_EQ(c->scalar("SELECT SECTION FROM Frames WHERE Tenpt = 'BI'").toString(), "W12");
    EXPECT_EQ(c->scalar("SELECT count(*) FROM Frames").toInt(), 17);
    EXPECT_EQ(c->scalar("SELECT group_concat(TenTHTai, ',') FROM (SELECT TenTHTai FROM BangLoadCases ORDER BY ID)")
                  .toString(),
              "DEAD,LIVE,DL");
    EXPECT_EQ(c->scalar("SELECT count(*) FROM BangLoadCases WHERE HSTLBT = 0").toInt(), 3);
    // KhoangCach is the distance to the line before in the same direction, 0 for the first: levels
    // 0, 3 and 6 give 0, 3 and 3.
    std::vector<std::tuple<std::string, double, std::string, double>> grid;
    ds.open(*c, "SELECT GridDir, GridCoord, Tentruc, KhoangCach FROM GridLines ORDER BY GridDir, GridCoord");
    for (; !ds.eof(); ds.next())
        grid.emplace_back(ds.text("GridDir"), ds.number("GridCoord"), ds.text("Tentruc"), ds.number("KhoangCach"));
    const std::vector<std::tuple<std::string, double, std::string, double>> expected = {
        {"X", 0, "1", 0}, {"X", 6, "2", 6}, {"Y", 0, "A", 0}, {"Y", 5, "B", 5},
        {"Z", 0, "BASE", 0}, {"Z", 3, "Tầng 1", 3}, {"Z", 6, "Tầng 2", 3}};
    EXPECT_EQ(grid, expected);
    EXPECT_EQ(c->scalar("SELECT Tinh || '|' || KhuVuc || '|' || VungAL || '|' || HeSoVT FROM VungGio").toString(),
              "Hà Nội|Nội thành|II.B|1.2");
    c->close();

    // The project in memory, with its loads.
    const Model& m = p.model;
    EXPECT_EQ(m.MangThanh.size(), 17u);
    EXPECT_EQ(m.MangNut.size(), 12u);
    EXPECT_EQ(p.CongTrinh.CTTinh, m_nhap.CTTinh);
    EXPECT_EQ(p.CongTrinh.DVMoiLuc, "Ton");
    EXPECT_EQ(p.CongTrinh.TrucKTTheoGridline, 2);
    EXPECT_TRUE(p.CongTrinhThayDoi);
    const int dead = tai(m, "DEAD");
    const int live = tai(m, "LIVE");
    const int dl = tai(m, "DL");
    ASSERT_GE(dead, 0);
    ASSERT_GE(live, 0);
    ASSERT_GE(dl, 0);
    const TGraphLine* b1 = thanhGiua(m, {0, 0, 3}, {6, 0, 3});
    const TGraphLine* b2 = thanhGiua(m, {6, 0, 3}, {6, 5, 3});
    const TGraphLine* b3 = thanhGiua(m, {6, 5, 3}, {0, 5, 3});
    const TGraphLine* b4 = thanhGiua(m, {0, 5, 3}, {0, 0, 3});
    const TGraphLine* b5 = thanhGiua(m, {0, 0, 6}, {6, 0, 6});
    const TGraphLine* b7 = thanhGiua(m, {6, 5, 6}, {0, 5, 6});
    ASSERT_TRUE(b1 && b2 && b3 && b4 && b5 && b7);
    // Loads are numbered from 1: SoTTT is the count and Tai[1] the first load.
    const TTThanh& g = b1->TT[static_cast<std::size_t>(dead)];
    ASSERT_EQ(g.SoTTT, 1);
    // The first fields are type, x1, f1, x2 and f2, with positions as fractions of the length, so
    // this is a load of -10 from 0 to 1, the whole beam. Types 9 and 5 further down are single
    // loads at 0.5 and use only x1 and f1.
    EXPECT_EQ(g.Tai[1], (TTaiThanh{20, 0, -10, 1, -10, 0, 0, 0, 0}));
    EXPECT_EQ(b2->TT[static_cast<std::size_t>(live)].Tai[1], (TTaiThanh{20, 0, 10, 1, 10, 0, 0, 0, 0}));
    EXPECT_EQ(b3->TT[static_cast<std::size_t>(dead)].SoTTT, 0); // absolute distances
    EXPECT_EQ(b4->TT[static_cast<std::size_t>(dl)].Tai[1], (TTaiThanh{20, 0, -3, 1, -3, 0, 0, 0, 0}));
    EXPECT_EQ(b5->TT[static_cast<std::size_t>(dead)].Tai[1], (TTaiThanh{9, 0.5, 7, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(b5->TT[static_cast<std::size_t>(live)].Tai[1], (TTaiThanh{5, 0.5, 4, 0, 0, 0, 0, 0, 0}));
    // The list stops at 30 loads for a member in one case without failing the import; what is over
    // goes to hetCho.
    EXPECT_EQ(b7->TT[static_cast<std::size_t>(live)].SoTTT, 30);
    const T3DPoint* n9 = nutTai(m, 0, 0, 6);
    ASSERT_TRUE(n9);
    EXPECT_EQ(n9->TT[static_cast<std::size_t>(dead)], (TTaiNut{0, 0, -5, 0, 0, 0}));
    // The maxima are taken without sign: the load of -10 in DEAD gives 10.
    EXPECT_DOUBLE_EQ(m.DsTruongHopTai[static_cast<std::size_t>(dead)].MaxTTPB, 10);
    EXPECT_DOUBLE_EQ(m.DsTruongHopTai[static_cast<std::size_t>(dead)].MaxTTTT, 7);
    EXPECT_DOUBLE_EQ(m.DsTruongHopTai[static_cast<std::size_t>(live)].MaxTTPB, 10);

    // One, two and one skipped rows make the 4 in the closing text. A row is counted under the
    // reason it was skipped for, and the import succeeds all the same.
    EXPECT_EQ(kq.boQua.khongCoThanh, 1); // NOPE
    EXPECT_EQ(kq.boQua.khongHopLe, 2);   // AbsDist, a point load with Gravity
    EXPECT_EQ(kq.boQua.hetCho, 1);       // the 31st load of B7 in LIVE
    EXPECT_EQ(kq.boQua.khongCoTHTai, 0);
    EXPECT_NE(ThongBaoTaiBoQua(kq.boQua).find("4 dòng tải trọng không được nhập"), std::string::npos);
}

// The two versions write the case column of Load Case Definitions under different names, LoadCase
// in 11.0.0 and Case in 14.2.4, so both readings of that table are run.
INSTANTIATE_TEST_SUITE_P(Versions, NhapSapVersion, ::testing::Values("11.0.0", "14.2.4"));

// Members drawn downward or toward -X are turned round when the model is read; their loads are measured
// from the exported first end. A joint exported twice at one place is merged into the first.
TEST_F(NhapSapEtabs, LoadsFollowMembersTurnedRoundAndNodesMerged) {
    const fs::path f = m_dir / "frame.mdb";
    {
        auto c = db::Connection::open(f.string(), db::OpenMode::Create);
        test::bang(*c, "Program Control", {"Version", "CurrUnits"}, {{"14.2.4", "KN, m, C"}});
        // Joint 5 has the coordinates of joint 3 and is the upper end of C2, so merging has to
        // redirect the member as well as the joint load.
        test::bang(*c, "Joint Coordinates", {"Joint", "GlobalX", "GlobalY", "GlobalZ"},
                   {{"1", 0.0, 0.0, 0.0}, {"2", 0.0, 0.0, 3.0}, {"3", 6.0, 0.0, 3.0}, {"4", 6.0, 0.0, 0.0},
                    {"5", 6.0, 0.0, 3.0}});
        // C1 runs from z 3 down to 0 and B1 from x 6 back to 0, so these two are turned. C2
        // already runs upward and is the control whose loads must not change.
        test::bang(*c, "Connectivity - Frame", {"Frame", "JointI", "JointJ", "Length"},
                   {{"C1", "2", "1", 3.0}, {"C2", "4", "5", 3.0}, {"B1", "3", "2", 6.0}});
        test::bang(*c, "Frame Section Assignments", {"Frame", "AnalSect"},
                   {{"C1", "COL40"}, {"C2", "COL40"}, {"B1", "COL40"}});
        test::bang(*c, "Frame Section Properties 01 - General", {"SectionName", "Shape", "t3", "t2"},
                   {{"COL40", "Rectangular", 0.4, 0.4}});
        test::bang(*c, "Load Case Definitions", {"Case"}, {{"DEAD"}});
        // B1 carries a force and a moment for each local axis, so a sign turned wrongly on one
        // axis shows up in a row of its own.
        test::bang(*c, "Frame Loads - Point", {"Frame", "LoadPat", "Type", "Dir", "RelDist", "Force", "Moment"},
                   {{"B1", "DEAD", "Force", "Z", 0.25, 7.0, 0.0},
                    {"B1", "DEAD", "Force", "1", 0.25, 5.0, 0.0},
                    {"B1", "DEAD", "Moment", "1", 0.5, 0.0, 2.0},
                    {"B1", "DEAD", "Force", "2", 0.25, 5.0, 0.0},
                    {"B1", "DEAD", "Force", "3", 0.25, 5.0, 0.0},
                    {"B1", "DEAD", "Moment", "2", 0.5, 0.0, 2.0},
                    {"B1", "DEAD", "Moment", "3", 0.5, 0.0, 2.0},
                    {"C2", "DEAD", "Force", "X", 0.25, 7.0, 0.0}});
        test::bang(*c, "Frame Loads - Distributed",
                   {"Frame", "LoadPat", "Type", "Dir", "DistType", "RelDistA", "RelDistB", "FOverLA", "FOverLB"},
                   {{"B1", "DEAD", "Force", "Z", "RelDist", 0.2, 0.6, 1.0, 3.0},
                    {"C1", "DEAD", "Force", "1", "RelDist", 0.0, 0.5, 2.0, 4.0},
                    {"C1", "DEAD", "Force", "2", "RelDist", 0.0, 0.5, 2.0, 4.0},
                    {"C1", "DEAD", "Force", "3", "RelDist", 0.0, 0.5, 2.0, 4.0},
                    {"C2", "DEAD", "Force", "2", "RelDist", 0.0, 0.5, 2.0, 4.0}});
        test::bang(*c, "Joint Loads - Force", {"Joint", "LoadPat", "F1", "F2", "F3", "M1", "M2", "M3"},
                   {{"5", "DEAD", 2.0, 0.0, 0.0, 0.0, 0.0, 0.0}});
        c->close();
    }
    ProjectTables p;
    const KetQuaNhap kq = nhap(f, p);
    ASSERT_TRUE(kq.ok);
    EXPECT_EQ(kq.boQua.tong(), 0);
    const Model& m = p.model;
    ASSERT_EQ(m.MangNut.size(), 4u);
    const int dead = tai(m, "DEAD");
    ASSERT_GE(dead, 0);

    struct Case {
        const char* member;
        std::array<double, 3> from, to; // the member as read: upward, else toward +X
        std::vector<TTaiThanh> loads; // distributed rows first: that table is read first
    };
    // Turning a member maps a position x to 1 - x and swaps the ends of a distributed load: 0.2 to
    // 0.6 with 1 and 3 becomes 0.4 to 0.8 with 3 and 1. Global loads keep their sign. Local axes 1
    // and 3 reverse and 2 stays, so a force of 5 becomes -5 on 1 and 3 but stays 5 on 2; moments
    // follow the same rule.
    const Case cases[] = {
        {"B1 (exported from x 6 to 0)", {0, 0, 3}, {6, 0, 3},
         {{20, 0.4, 3, 0.8, 1, 0, 0, 0, 0}, {9, 0.75, 7, 0, 0, 0, 0, 0, 0}, {1, 0.75, -5, 0, 0, 0, 0, 0, 0},
          {4, 0.5, -2, 0, 0, 0, 0, 0, 0}, {2, 0.75, 5, 0, 0, 0, 0, 0, 0}, {3, 0.75, -5, 0, 0, 0, 0, 0, 0},
          {5, 0.5, 2, 0, 0, 0, 0, 0, 0}, {6, 0.5, -2, 0, 0, 0, 0, 0, 0}}},
        {"C1 (exported downward)", {0, 0, 0}, {0, 0, 3},
         {{15, 0.5, -4, 1, -2, 0, 0, 0, 0}, {16, 0.5, 4, 1, 2, 0, 0, 0, 0}, {17, 0.5, -4, 1, -2, 0, 0, 0, 0}}},
        {"C2 (exported upward)", {6, 0, 0}, {6, 0, 3}, {{16, 0, 2, 0.5, 4, 0, 0, 0, 0}, {7, 0.25, 7, 0, 0, 0, 0, 0, 0}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.member);
        const TGraphLine* t = thanhGiua(m, k.from, k.to);
        ASSERT_TRUE(t);
        const T3DPoint* s = nutTai(m, k.from[0], k.from[1], k.from[2]);
        ASSERT_TRUE(s);
        // thanhGiua accepts either direction, so the start node is checked apart; without that a
        // member left unturned would be found just the same.
        EXPECT_EQ(t->StartPoint, s->Ten);
        const TTThanh& tt = t->TT[static_cast<std::size_t>(dead)];
        ASSERT_EQ(tt.SoTTT, static_cast<int>(k.loads.size()));
        for (std::size_t i = 0; i < k.loads.size(); ++i) {
            const TTaiThanh& a = tt.Tai[i + 1];
            const TTaiThanh& e = k.loads[i];
            EXPECT_EQ(a.Kieu, e.Kieu) << i;
            // Positions come from subtractions such as 1 - 0.6, which need not give the same bits
            // as the literal 0.4.
            EXPECT_NEAR(a.x1, e.x1, 1e-12) << i;
            EXPECT_NEAR(a.f1, e.f1, 1e-12) << i;
            EXPECT_NEAR(a.x2, e.x2, 1e-12) << i;
            EXPECT_NEAR(a.f2, e.f2, 1e-12) << i;
        }
    }
    // Joint 5 lies on joint 3 and was merged into it: its load is joint 3's.
    const T3DPoint* n3 = nutTai(m, 6, 0, 3);
    ASSERT_TRUE(n3);
    // The merged node keeps the number of the joint that came first, so the force of 2 given on
    // joint 5 has to show on node 3.
    EXPECT_EQ(n3->Ten, 3);
    EXPECT_EQ(n3->TT[static_cast<std::size_t>(dead)], (TTaiNut{2, 0, 0, 0, 0, 0}));
}

TEST_F(NhapSapEtabs, EtabsObjectsBecomeOneMemberPerStory) {
    const fs::path f = m_dir / "frame.mdb";
    test::vietKhungEtabs(f);
    const std::string before = test::docTep(f);
    ProjectTables p;
    const KetQuaNhap kq = nhap(f, p, "TCVN 356-2005");
    ASSERT_TRUE(kq.ok);
    EXPECT_EQ(test::docTep(f), before);

    auto c = work();
    // An ETABS member is named by object and story. B12 passes the element joints 102 and 103; the
    // import makes one member from 101 to 104 with the whole length of 6.
    EXPECT_EQ(c->scalar("SELECT JOINT_I || '>' || JOINT_J || '|' || SECTION || '|' || LENGTH FROM Frames "
                        "WHERE Tenpt = 'B12 - STORY3'")
                  .toString(),
              "101>104|B22X40|6.0");
    EXPECT_EQ(c->scalar("SELECT LOCAL_ANG FROM Frames WHERE Tenpt = 'C1 - STORY3'").toDouble(), 90);
    EXPECT_EQ(c->scalar("SELECT group_concat(JOINT || ':' || LKCung) FROM DieuKienBien").toString(),
              "201:111111,204:111000");
    EXPECT_EQ(c->scalar("SELECT group_concat(TenTHTai) FROM BangLoadCases").toString(), "DEAD,WIND");
    EXPECT_EQ(c->scalar("SELECT count(*) FROM BangTietDienZRM WHERE LoaiVatLieu = 'BTB20'").toInt(), 2);
    c->close();

    const Model& m = p.model;
    EXPECT_EQ(m.MangThanh.size(), 3u);
    EXPECT_EQ(m.MangNut.size(), 4u); // the inner element joints 102 and 103 are gone
    const TGraphLine* b = thanhGiua(m, {0, 0, 3}, {6, 0, 3});
    ASSERT_TRUE(b);
    const int dead = tai(m, "DEAD");
    const int wind = tai(m, "WIND");
    ASSERT_GE(wind, 0);
    // The distributed load must come once over the whole member, from 0 to 1, and not once per
    // element.
    ASSERT_EQ(b->TT[static_cast<std::size_t>(dead)].SoTTT, 1);
    EXPECT_EQ(b->TT[static_cast<std::size_t>(dead)].Tai[1], (TTaiThanh{20, 0, -2, 1, -2, 0, 0, 0, 0}));
    EXPECT_EQ(b->TT[static_cast<std::size_t>(wind)].Tai[1], (TTaiThanh{9, 0.5, -5, 0, 0, 0, 0, 0, 0}));
    const T3DPoint* n = nutTai(m, 6, 0, 3);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->TT[static_cast<std::size_t>(dead)], (TTaiNut{1.5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(kq.boQua.khongHopLe, 1); // Global-z
    EXPECT_EQ(kq.boQua.tong(), 1);
}

// The progress window: each label of the conversion with the bar position it comes with.
// An export of SAP2000 22 as its tables come: load patterns DEAD and LIVE, analysis cases MODAL, DEAD-NL
// and a response spectrum (none named as a pattern), joints by their own Cartesian coordinates in the
// global system without GlobalX/Y/Z, frames without Length, one steel I-section member.
struct BangXuat {
    std::string ten;
    std::vector<std::string> cot;
    // A row holds its values in the order of cot and has the same length; code that removes or
    // adds a column has to do so in both.
    test::Rows rows;
};
using Xuat = std::vector<BangXuat>;

// Returned by value, so a case can edit its copy and the next starts from the same export. Tests
// rely on the row order, since messages name rows by number: joint 2 is row 2, and section B22X50
// is row 2 of its table. B2 runs aslant in plan, and S1 is the steel member.
Xuat xuatSap22() {
    return {
        {"Program Control", {"ProgramName", "Version", "CurrUnits"}, {{"SAP2000", "22.0.0", "KN, m, C"}}},
        {"Joint Coordinates",
         {"Joint", "CoordSys", "CoordType", "XorR", "Y", "Z"},
         {{"1", "GLOBAL", "Cartesian", 0.0, 0.0, 0.0},
          {"2", "GLOBAL", "Cartesian", 0.0, 0.0, 3.2},
          {"3", "GLOBAL", "Cartesian", 4.5, 0.0, 3.2},
          {"4", "GLOBAL", "Cartesian", 4.5, 0.0, 0.0},
          {"5", "GLOBAL", "Cartesian", 4.5, 2.25, 3.2}}},
        {"Connectivity - Frame",
         {"Frame", "JointI", "JointJ", "IsCurved"},
         {{"C1", "1", "2", "No"}, {"C2", "4", "3", "No"}, {"B1", "2", "3", "No"}, {"B2", "2", "5", "No"},
          {"S1", "3", "5", "No"}}},
        {"Frame Section Assignments",
         {"Frame", "SectionType", "AutoSelect", "AnalSect"},
         {{"C1", "Rectangular", "N.A.", "C30X30"},
          {"C2", "Rectangular", "N.A.", "C30X30"},
          {"B1", "Rectangular", "N.A.", "B22X50"},
          {"B2", "Rectangular", "N.A.", "B22X50"},
          {"S1", "I/Wide Flange", "N.A.", "W12X26"}}},
        {"Joint Restraint Assignments",
         {"Joint", "U1", "U2", "U3", "R1", "R2", "R3"},
         {{"1", "Yes", "Yes", "Yes", "Yes", "Yes", "Yes"}, {"4", "Yes", "Yes", "Yes", "Yes", "Yes", "Yes"}}},
        {"Frame Section Properties 01 - General",
         {"SectionName", "Material", "Shape", "t3", "t2"},
         {{"C30X30", "4000Psi", "Rectangular", 0.3, 0.3},
          {"B22X50", "4000Psi", "Rectangular", 0.5, 0.22},
          {"W12X26", "A992Fy50", "I/Wide Flange", 0.31, 0.165}}},
        {"Load Pattern Definitions",
         {"LoadPat", "DesignType", "SelfWtMult", "AutoLoad"},
         {{"DEAD", "Dead", 1.0, nullptr}, {"LIVE", "Live", 0.0, nullptr}}},
        {"Load Case Definitions",
         {"Case", "Type", "InitialCond", "DesignType"},
         {{"MODAL", "LinModal", "Zero", "Other"},
          {"DEAD-NL", "NonStatic", "Zero", "Dead"},
          {"RS-X", "LinRespSpec", "Zero", "Quake"}}},
        {"Frame Loads - Distributed",
         {"Frame", "LoadPat", "CoordSys", "Type", "Dir", "DistType", "RelDistA", "RelDistB", "FOverLA", "FOverLB"},
         {{"B1", "DEAD", "GLOBAL", "Force", "Gravity", "RelDist", 0.0, 1.0, 12.0, 12.0},
          {"B2", "LIVE", "GLOBAL", "Force", "Gravity", "RelDist", 0.0, 1.0, 4.0, 4.0}}},
        {"Frame Loads - Point",
         {"Frame", "LoadPat", "CoordSys", "Type", "Dir", "DistType", "RelDist", "Force", "Moment"},
         {{"B1", "LIVE", "GLOBAL", "Force", "Z", "RelDist", 0.5, -8.0, 0.0}}},
        {"Joint Loads - Force",
         {"Joint", "LoadPat", "CoordSys", "F1", "F2", "F3", "M1", "M2", "M3"},
         {{"3", "LIVE", "GLOBAL", 2.0, 0.0, 0.0, 0.0, 0.0, 0.0}}},
    };
}

// Replaces any file at the path. One transaction spans the tables, which keeps the case with
// 100,000 extra rows from committing row by row, and the connection is closed before the import
// opens the file.
void vietXuat(const fs::path& f, const Xuat& x) {
    fs::remove(f);
    auto c = db::Connection::open(f.string(), db::OpenMode::Create);
    c->begin();
    for (const BangXuat& b : x) test::bang(*c, b.ten, b.cot, b.rows);
    c->commit();
    c->close();
}

// Throws on an unknown table name, so a misspelt case fails loudly instead of editing nothing. The
// reference points into x.
BangXuat& bangXuat(Xuat& x, const std::string& ten) {
    for (BangXuat& b : x)
        if (b.ten == ten) return b;
    throw std::runtime_error("no table " + ten);
}

// Gives the index of a column. For a name that is not there it gives cot.size(), one past the end,
// so callers must pass names the export has.
std::size_t cotXuat(const BangXuat& b, const std::string& ten) {
    return static_cast<std::size_t>(std::find(b.cot.begin(), b.cot.end(), ten) - b.cot.begin());
}

// An export of a model drawn at site coordinates (587 km east, 1,168 km north) reads as the same model at
// the origin, moved there: every node with its supports and loads, every member with its section and loads,
// the axes and the levels. The project it makes is saved and read back as it was.
TEST_F(NhapSapEtabs, AModelAtSiteCoordinatesReadsAsTheModelAtTheOriginMovedThere) {
    // In metres, the length unit both frames are written in.
    constexpr double dx = 587000, dy = 1168000;
    const struct {
        const char* name;
        void (*viet)(const fs::path&);
        const char* bang;
    } cases[] = {
        {"SAP2000", [](const fs::path& f) { test::vietKhungSap(f); }, "Joint Coordinates"},
        {"ETABS", [](const fs::path& f) { test::vietKhungEtabs(f); }, "Objects and Elements - Joints"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the frame, shifts its joints by x and y and imports it into a working database of
        // its own. The origin goes through the same update with 0, so the two runs differ in the
        // offset alone. An ASSERT inside leaves only this lambda, which is why the calls are
        // wrapped in ASSERT_NO_FATAL_FAILURE.
        const auto doc = [&](const char* ten, double x, double y, ProjectTables& p) {
            const fs::path f = m_dir / (std::string(c.name) + ten + ".mdb");
            c.viet(f);
            {
                auto cn = db::Connection::open(f.string());
                cn->execute("UPDATE " + db::Connection::quoteIdentifier(c.bang) + " SET GlobalX = GlobalX + ?, GlobalY = GlobalY + ?",
                            {x, y});
                cn->close();
            }
            // Set before nhap, because thamSo reads m_work at that moment.
            m_work = m_dir / (std::string(c.name) + ten + "_cache_mem");
            fs::copy_file(test::templateFile(), m_work);
            const KetQuaNhap kq = nhap(f, p);
            ASSERT_TRUE(kq.ok);
        };
        ProjectTables goc, tai;
        ASSERT_NO_FATAL_FAILURE(doc("_goc", 0, 0, goc));
        ASSERT_NO_FATAL_FAILURE(doc("_tai", dx, dy, tai));
        for (const auto& msg : m_notes.messages()) ADD_FAILURE() << msg.text;
        const Model& m0 = goc.model;
        const Model& m1 = tai.model;

        ASSERT_EQ(m1.MangNut.size(), m0.MangNut.size());
        // Node numbers may differ between the two models, so nodes are paired by place first and
        // members are then compared through this map.
        std::map<int, int> ten; // node at the origin -> node at the site
        for (const T3DPoint& n : m0.MangNut) {
            const T3DPoint* q = nutTai(m1, n.x + dx, n.y + dy, n.z);
            ASSERT_TRUE(q) << "node " << n.Ten << " at " << n.x << ", " << n.y << ", " << n.z;
            EXPECT_EQ(q->DKB, n.DKB) << "node " << n.Ten;
            EXPECT_TRUE(q->TT == n.TT) << "node " << n.Ten;
            ten[n.Ten] = q->Ten;
        }
        ASSERT_EQ(m1.MangThanh.size(), m0.MangThanh.size());
        for (const TGraphLine& t : m0.MangThanh) {
            // Ends are compared in order, start with start, so a member turned round in one model
            // only is not found.
            const auto u = std::find_if(m1.MangThanh.begin(), m1.MangThanh.end(), [&](const TGraphLine& k) {
                return k.StartPoint == ten.at(t.StartPoint) && k.StopPoint == ten.at(t.StopPoint);
            });
            ASSERT_NE(u, m1.MangThanh.end()) << "member " << t.Ten;
            EXPECT_EQ(u->TD, t.TD) << "member " << t.Ten;
            EXPECT_EQ(u->beta, t.beta) << "member " << t.Ten;
            EXPECT_EQ(u->Parallel, t.Parallel) << "member " << t.Ten;
            EXPECT_TRUE(u->TT == t.TT) << "member " << t.Ten;
        }
        // Takes the offset off the coordinates so that moved axes can be compared with those at
        // the origin, names and order included. With 0 it gives the coordinates as stored, which
        // is how the saved project is compared below.
        const auto truc = [](const std::vector<KTrucKT>& a, double d) {
            std::vector<std::pair<std::string, double>> v;
            for (const KTrucKT& k : a) v.emplace_back(k.TenKT, k.ToaDo - d);
            return v;
        };
        EXPECT_FALSE(m0.MangTrucX.empty());
        EXPECT_FALSE(m0.MangTrucY.empty());
        EXPECT_EQ(truc(m1.MangTrucX, dx), truc(m0.MangTrucX, 0));
        EXPECT_EQ(truc(m1.MangTrucY, dy), truc(m0.MangTrucY, 0));
        ASSERT_EQ(m1.MangTang.size(), m0.MangTang.size());
        for (std::size_t k = 0; k < m0.MangTang.size(); ++k) EXPECT_EQ(m1.MangTang[k].ToaDo, m0.MangTang[k].ToaDo);

        // Saved, the project file reads back the site coordinates as they were.
        const std::string tep = (m_dir / (std::string(c.name) + "_luu_cache_mem")).string();
        // The project is written to a fresh template copy and not to the working database, so
        // nothing left by the import can stand in for a value the writer did not store.
        fs::copy_file(test::templateFile(), tep);
        ASSERT_TRUE(GhiCongTrinh(tai, tep, WriterSettings{}));
        ProjectTables doc2;
        ASSERT_TRUE(DocCongTrinh(doc2, tep, false, ReaderSettings{test::heThongFile(), test::TextHeight}));
        for (const auto& msg : m_notes.messages()) ADD_FAILURE() << msg.text;
        ASSERT_EQ(doc2.model.MangNut.size(), m1.MangNut.size());
        for (const T3DPoint& n : m1.MangNut) EXPECT_TRUE(nutTai(doc2.model, n.x, n.y, n.z)) << "node " << n.Ten;
        EXPECT_EQ(doc2.model.MangThanh.size(), m1.MangThanh.size());
        EXPECT_EQ(truc(doc2.model.MangTrucX, 0), truc(m1.MangTrucX, 0));
        EXPECT_EQ(truc(doc2.model.MangTrucY, 0), truc(m1.MangTrucY, 0));
    }
}

// A joint beyond the bound in the project's unit is refused naming its table, row, joint and column and the
// range: in a millimetre project, the thousand kilometres its file reads back; nothing is made.
TEST_F(NhapSapEtabs, AJointBeyondTheSiteBoundIsRefusedByName) {
    // The bound depends on the unit: 10,000,000 m in a metre file, but 1,000,000,000 mm, or 1,000
    // km, in a millimetre file. So an offset of 1,168 km north, which the metre import takes, is
    // refused here in millimetres.
    const struct {
        const char* units;
        double dy;
        const char* range;
    } cases[] = {
        {"Tonf, m, C", 10000000.5, "cần một số từ -10000000 đến 10000000"},
        {"Tonf, mm, C", 1168000000, "cần một số từ -1000000000 đến 1000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        m_notes.clear();
        const fs::path f = m_dir / "frame.mdb";
        fs::remove(f);
        test::vietKhungSap(f, "14.2.4", c.units);
        {
            auto cn = db::Connection::open(f.string());
            // Joint 7 alone is moved, so the message has one row and one column to name.
            cn->execute("UPDATE \"Joint Coordinates\" SET GlobalY = GlobalY + ? WHERE Joint = '7'", {c.dy});
            cn->close();
        }
        ProjectTables p;
        EXPECT_FALSE(nhap(f, p).ok);
        ASSERT_EQ(m_notes.messages().size(), 1u);
        const std::string& tb = m_notes.messages()[0].text;
        EXPECT_NE(tb.find("bảng Joint Coordinates, dòng 7 (Joint \"7\"), cột GlobalY: giá trị"), std::string::npos) << tb;
        EXPECT_NE(tb.find(c.range), std::string::npos) << tb;
        EXPECT_TRUE(p.model.MangNut.empty());
    }
}

TEST_F(NhapSapEtabs, ALoadPatternExportBringsItsPatternsLengthsAndCoordinates) {
    const fs::path f = m_dir / "frame.mdb";
    vietXuat(f, xuatSap22());
    ProjectTables p;
    const KetQuaNhap kq = nhap(f, p);
    ASSERT_TRUE(kq.ok);
    EXPECT_EQ(kq.boQua.tong(), 0);
    const Model& m = p.model;
    ASSERT_EQ(m.DsTruongHopTai.size(), 2u); // the patterns; no analysis case
    EXPECT_EQ(m.DsTruongHopTai[0].Tentai, "DEAD");
    EXPECT_EQ(m.DsTruongHopTai[1].Tentai, "LIVE");

    // Coordinates from XorR, Y, Z; lengths from the end joints.
    EXPECT_EQ(m.MangNut.size(), 5u);
    for (const auto& n : std::vector<std::array<double, 3>>{{0, 0, 0}, {0, 0, 3.2}, {4.5, 0, 3.2}, {4.5, 0, 0}, {4.5, 2.25, 3.2}})
        EXPECT_TRUE(nutTai(m, n[0], n[1], n[2])) << n[0] << " " << n[1] << " " << n[2];
    auto c = work();
    // B2 has a length that matches no single coordinate difference: the root of 4.5 squared plus
    // 2.25 squared is about 5.031.
    const std::map<std::string, double> dai = {
        {"C1", 3.2}, {"C2", 3.2}, {"B1", 4.5}, {"B2", std::sqrt(4.5 * 4.5 + 2.25 * 2.25)}, {"S1", 2.25}};
    for (const auto& [ten, l] : dai)
        EXPECT_NEAR(c->scalar("SELECT LENGTH FROM Frames WHERE Tenpt = ?", {ten}).toDouble(), l, 1e-9) << ten;
    c->close();

    // Every load of the patterns is in.
    const int dead = tai(m, "DEAD");
    const int live = tai(m, "LIVE");
    const TGraphLine* b1 = thanhGiua(m, {0, 0, 3.2}, {4.5, 0, 3.2});
    const TGraphLine* b2 = thanhGiua(m, {0, 0, 3.2}, {4.5, 2.25, 3.2});
    ASSERT_TRUE(b1 && b2);
    // Gravity is positive downward in the export, so 12 is stored as -12 under type 20. The point
    // load of -8 below was given along Z and keeps its sign.
    EXPECT_EQ(b1->TT[static_cast<std::size_t>(dead)].Tai[1], (TTaiThanh{20, 0, -12, 1, -12, 0, 0, 0, 0}));
    EXPECT_EQ(b1->TT[static_cast<std::size_t>(live)].Tai[1], (TTaiThanh{9, 0.5, -8, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(b2->TT[static_cast<std::size_t>(live)].Tai[1], (TTaiThanh{20, 0, -4, 1, -4, 0, 0, 0, 0}));
    const T3DPoint* n3 = nutTai(m, 4.5, 0, 3.2);
    ASSERT_TRUE(n3);
    EXPECT_EQ(n3->TT[static_cast<std::size_t>(live)], (TTaiNut{2, 0, 0, 0, 0, 0}));

    // The steel member is imported with its section name and named in the closing message.
    const TGraphLine* s1 = thanhGiua(m, {4.5, 0, 3.2}, {4.5, 2.25, 3.2});
    ASSERT_TRUE(s1);
    EXPECT_EQ(s1->TD, "W12X26");
    // The import itself stays silent about the steel section; this text is made afterwards from
    // the result and the model.
    EXPECT_EQ(ThongBaoKetThuc(kq, m),
              "1 thanh dùng tiết diện mà chương trình không thiết kế được (chỉ tiết diện chữ nhật và tròn được "
              "nhập); các thanh này được nhập với tên tiết diện của chúng:\r- \"W12X26\": 1 thanh");
    EXPECT_TRUE(m_notes.messages().empty());
}

// What an export misses or holds that cannot be taken: each refused with one message naming the table and
// the column (and the row and the file for a value), no project made, never the text of the SQL.
TEST_F(NhapSapEtabs, ImpossibleValuesAndMissingColumnsAreRefusedByName) {
    const double inf = std::numeric_limits<double>::infinity();
    // Makes an edit that puts v into one cell. dong counts from 0 while the messages count from 1,
    // so a case given 1 is reported as row 2.
    auto dat = [](const char* bang, std::size_t dong, const char* cot, db::DbValue v) {
        return [=](Xuat& x) {
            BangXuat& b = bangXuat(x, bang);
            b.rows[dong][cotXuat(b, cot)] = v;
        };
    };
    // Makes an edit that removes a column from the header and from the rows, so the remaining
    // values stay under their names.
    auto boCot = [](const char* bang, const char* cot) {
        return [=](Xuat& x) {
            BangXuat& b = bangXuat(x, bang);
            const std::size_t k = cotXuat(b, cot);
            b.cot.erase(b.cot.begin() + static_cast<std::ptrdiff_t>(k));
            for (db::Params& r : b.rows) r.erase(r.begin() + static_cast<std::ptrdiff_t>(k));
        };
    };
    const std::string f = (m_dir / "frame.mdb").string();
    const std::string dai(5000, 'S');
    struct Case {
        const char* name;
        // Edits a fresh copy of the export, with one kind of change per case, so the one message
        // can be tied to it.
        std::function<void(Xuat&)> sua;
        std::string message; // a part of the one message
    } cases[] = {
        {"infinite coordinate", dat("Joint Coordinates", 1, "XorR", inf),
         "Tệp " + f + ", bảng Joint Coordinates, dòng 2 (Joint \"2\"), cột XorR: giá trị \"Inf\" không hợp lệ; cần một "
         "số từ -10000000 đến 10000000"},
        {"NaN coordinate (stored as Null)", dat("Joint Coordinates", 2, "Z", std::nan("")),
         "bảng Joint Coordinates, dòng 3 (Joint \"3\"), cột Z: giá trị trống không hợp lệ"},
        {"text coordinate", dat("Joint Coordinates", 2, "Y", "abc"), "cột Y: giá trị \"abc\" không hợp lệ"},
        {"coordinate 1e300", dat("Joint Coordinates", 4, "Z", 1e300), "dòng 5 (Joint \"5\"), cột Z: giá trị \"1.0e+300\""},
        {"negative depth", dat("Frame Section Properties 01 - General", 1, "t3", -0.5),
         "bảng Frame Section Properties 01 - General, dòng 2 (SectionName \"B22X50\"), cột t3: giá trị \"-0.5\" không "
         "hợp lệ; cần một số từ 0.001 đến 10"},
        {"depth that rounds to 0", dat("Frame Section Properties 01 - General", 1, "t3", 0.0004),
         "cột t3: giá trị \"0.0004\" không hợp lệ; cần một số từ 0.001 đến 10"},
        {"width under 1 mm", dat("Frame Section Properties 01 - General", 0, "t2", 0.0009), "cột t2: giá trị \"0.0009\""},
        {"depth past 10 m", dat("Frame Section Properties 01 - General", 1, "t3", 10.5),
         "cột t3: giá trị \"10.5\" không hợp lệ; cần một số từ 0.001 đến 10"},
        {"zero width", dat("Frame Section Properties 01 - General", 0, "t2", 0.0), "cột t2: giá trị \"0.0\""},
        {"position -5", dat("Frame Loads - Distributed", 0, "RelDistA", -5.0),
         "Tệp " + f + ", bảng Frame Loads - Distributed, dòng 1, cột RelDistA: giá trị \"-5"},
        {"infinite load", dat("Frame Loads - Distributed", 1, "FOverLB", -inf),
         "bảng Frame Loads - Distributed, dòng 2, cột FOverLB: giá trị \"-"},
        {"point load 1e300", dat("Frame Loads - Point", 0, "Force", 1e300), "bảng Frame Loads - Point, dòng 1, cột Force"},
        {"joint force NaN", dat("Joint Loads - Force", 0, "F1", std::nan("")), "bảng Joint Loads - Force, dòng 1, cột F1: giá trị trống"},
        {"long section name", dat("Frame Section Properties 01 - General", 2, "SectionName", dai),
         "bảng Frame Section Properties 01 - General, dòng 3, cột SectionName: tên \"" + dai.substr(0, 200) +
             "…\" dài 5000 ký tự, vượt giới hạn 4096 ký tự"},
        {"long pattern name", dat("Load Pattern Definitions", 1, "LoadPat", std::string(70000, 'P')),
         "bảng Load Pattern Definitions, dòng 2, cột LoadPat: tên"},
        {"joint twice",
         [](Xuat& x) { bangXuat(x, "Joint Coordinates").rows.push_back({"3", "GLOBAL", "Cartesian", 9.0, 9.0, 9.0}); },
         "bảng Joint Coordinates, cột Joint: \"3\" có ở 2 dòng (dòng 3 và dòng 6)"},
        {"frame twice",
         [](Xuat& x) { bangXuat(x, "Connectivity - Frame").rows.push_back({"B1", "1", "3", "No"}); },
         "bảng Connectivity - Frame, cột Frame: \"B1\" có ở 2 dòng"},
        {"other system", dat("Joint Coordinates", 3, "CoordSys", "LOCAL1"),
         "bảng Joint Coordinates, dòng 4 (Joint \"4\"), cột CoordSys: \"LOCAL1\" không phải GLOBAL; tọa độ của nút "
         "này cần các cột GlobalX, GlobalY, GlobalZ"},
        {"no coordinates", boCot("Joint Coordinates", "Y"),
         "Không tìm thấy cột GlobalX trong bảng Joint Coordinates,hãy kiểm tra tệp mdb đã xuất từ SAP"},
        {"no JointJ", boCot("Connectivity - Frame", "JointJ"),
         "Không tìm thấy cột JointJ trong bảng Connectivity - Frame,hãy kiểm tra tệp mdb đã xuất từ SAP"},
        {"no AnalSect", boCot("Frame Section Assignments", "AnalSect"),
         "Không tìm thấy cột AnalSect trong bảng Frame Section Assignments"},
        {"no LoadPat", boCot("Load Pattern Definitions", "LoadPat"),
         "Không tìm thấy cột LoadPat trong bảng Load Pattern Definitions"},
        {"300 patterns",
         [](Xuat& x) {
             // 298 more patterns and the two of the export make 300, over the 256 allowed.
             for (int k = 0; k < 298; ++k) bangXuat(x, "Load Pattern Definitions").rows.push_back({"P" + std::to_string(k), "Other", 0.0, nullptr});
         },
         "bảng Load Pattern Definitions có 300 trường hợp tải, nhiều hơn 256 trường hợp tải cho phép"},
        {"negative length",
         [](Xuat& x) {
             // The export has no Length column, so one is added here: a length that is present is
             // checked, while a missing one is worked out from the end joints.
             BangXuat& b = bangXuat(x, "Connectivity - Frame");
             b.cot.push_back("Length");
             for (db::Params& r : b.rows) r.emplace_back(-3.0);
         },
         "bảng Connectivity - Frame, dòng 1 (Frame \"C1\"), cột Length: giá trị \"-3.0\""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fs::remove(m_work);
        fs::copy_file(test::templateFile(), m_work);
        Xuat x = xuatSap22();
        k.sua(x);
        vietXuat(f, x);
        m_notes.clear();
        ProjectTables p;
        p.CongTrinh.TenCT = "cũ";
        EXPECT_FALSE(nhap(f, p).ok);
        ASSERT_EQ(m_notes.messages().size(), 1u);
        const std::string& msg = m_notes.messages()[0].text;
        EXPECT_NE(msg.find(k.message), std::string::npos) << msg.substr(0, 600);
        // A missing column or a bad value has to be caught by the import's own checks; if it went
        // on to a query, the text of the database error (no such column) would show here.
        EXPECT_EQ(msg.find("SQL"), std::string::npos);
        EXPECT_EQ(msg.find("no such"), std::string::npos);
        // Holds for the names of 5,000 and 70,000 characters too, so long texts have to be cut
        // before they are shown.
        EXPECT_LT(characterCount(msg), 700u);
        EXPECT_TRUE(fs::is_empty(m_dir / "tam"));
    }
}

// 100,000 rows of one joint: refused by the first check, before any join could grow with their square.
TEST_F(NhapSapEtabs, ManyDuplicatedJointRowsAreRefusedAtOnce) {
    const fs::path f = m_dir / "frame.mdb";
    Xuat x = xuatSap22();
    // Five joints come first, so the added rows are 6 to 100005. With row 2 they make 100001, and
    // the message names the first and the last of them.
    for (int k = 0; k < 100000; ++k) bangXuat(x, "Joint Coordinates").rows.push_back({"2", "GLOBAL", "Cartesian", 0.0, 0.0, 3.2});
    vietXuat(f, x);
    ProjectTables p;
    EXPECT_FALSE(nhap(f, p).ok);
    EXPECT_TRUE(m_notes.contains("bảng Joint Coordinates, cột Joint: \"2\" có ở 100001 dòng (dòng 2 và dòng 100005)"));
}

// A table of more joints, members or sections than an import takes (s2k::SoPhanTuToiDa each) is refused by
// its count, naming the file, the table and the limit, before any row is read.
TEST_F(NhapSapEtabs, MoreRowsThanTheLimitAreRefusedByTheirCount) {
    const fs::path f = m_dir / "frame.mdb";
    // columns and values are pieces of the INSERT below, where i is the running number. Names such
    // as N1 and F1 differ from those already in the table and from one another, so no duplicate
    // can be refused in place of the count.
    const struct {
        const char* table;
        const char* columns;
        const char* values;
        const char* says;
    } cases[] = {
        {"Joint Coordinates", "Joint, CoordSys, CoordType, XorR, Y, Z", "'N' || i, 'GLOBAL', 'Cartesian', 0, 0, i",
         "bảng Joint Coordinates có 1000001 nút, nhiều hơn 1000000 nút cho phép"},
        {"Connectivity - Frame", "Frame, JointI, JointJ", "'F' || i, '1', '2'",
         "bảng Connectivity - Frame có 1000001 thanh, nhiều hơn 1000000 thanh cho phép"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        vietXuat(f, xuatSap22());
        {
            auto db = db::Connection::open(f.string(), db::OpenMode::ReadWrite);
            // The rows already there are taken off, so the table ends with 1,000,001, one over the
            // limit: with 5 present, 999,996 are added.
            const long long had = db->scalar(std::string("SELECT count(*) FROM \"") + c.table + "\"").toInt();
            db->execute(std::string("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < ") +
                        std::to_string(1000001 - had) +
                        ") INSERT INTO \"" + c.table + "\" (" + c.columns + ") SELECT " + c.values + " FROM k");
            db->close();
        }
        m_notes.clear();
        ProjectTables p;
        EXPECT_FALSE(nhap(f, p).ok);
        EXPECT_TRUE(m_notes.contains(c.says)) << (m_notes.messages().empty() ? "" : m_notes.messages()[0].text);
    }
}

// The ETABS export that keeps load patterns: the patterns are the cases, its load rows name them by LoadPat.
TEST_F(NhapSapEtabs, AnEtabsExportWithLoadPatternsNeedsNoStaticLoadCases) {
    const fs::path f = m_dir / "frame.mdb";
    test::vietKhungEtabs(f);
    {
        auto c = db::Connection::open(f.string());
        // Without this table the load names can come only from the patterns. Modal in Load Case
        // Definitions is there to show that an analysis case is not taken for one.
        c->execute("DROP TABLE \"Static Load Cases\"");
        test::bang(*c, "Load Pattern Definitions", {"LoadPat", "Type", "SelfWtMult"}, {{"DEAD", "Dead", 1.0}, {"WIND", "Wind", 0.0}});
        test::bang(*c, "Load Case Definitions", {"Case", "Type"}, {{"Modal", "LinModal"}});
        for (const char* b : {"Frame Distributed Loads", "Frame Point Loads", "Point Force Loads"})
            c->execute(std::string("ALTER TABLE \"") + b + "\" RENAME COLUMN \"Case\" TO LoadPat");
    }
    ProjectTables p;
    const KetQuaNhap kq = nhap(f, p);
    ASSERT_TRUE(kq.ok);
    EXPECT_EQ(kq.boQua.tong(), 1); // the Global-z row, as with "Case"
    ASSERT_EQ(p.model.DsTruongHopTai.size(), 2u);
    EXPECT_EQ(p.model.DsTruongHopTai[0].Tentai, "DEAD");
    EXPECT_EQ(p.model.DsTruongHopTai[1].Tentai, "WIND");
    int soTai = 0;
    // Adds up the loads over members and cases: the distributed one in DEAD and the point one in
    // WIND, as in EtabsObjectsBecomeOneMemberPerStory.
    for (const TGraphLine& t : p.model.MangThanh)
        for (const TTThanh& tt : t.TT) soTai += tt.SoTTT;
    EXPECT_EQ(soTai, 2);
}

// A SAP2000 text file chosen in the database import is named as what it is.
TEST_F(NhapSapEtabs, ATextFileChosenIsNamedAsOne) {
    struct Case {
        const char* file;
        std::string text;
        std::string message;
    };
    const fs::path bang = m_dir / "Khung.$2k";
    const fs::path khoi = m_dir / "Khung.s2k";
    // Three texts, three answers: the table form of SAP2000 8 and later, for which the message
    // points to the database export; the block form of a .s2k file; and a text that is neither,
    // which is only called no database.
    const Case cases[] = {
        {"Khung.$2k", "File D:\\Khung.s2k was saved on 1/2/21 at 10:00:00\n\nTABLE:  \"PROGRAM CONTROL\"\n",
         "Tệp " + bang.string() +
             " được ghi theo dạng bảng của SAP2000 phiên bản 8 trở về sau; hãy xuất mô hình sang cơ sở dữ liệu "
             "(Access) và dùng lệnh \"Phần mềm SAP/ETABS\""},
        {"Khung.s2k", "SYSTEM\nDOF=UX LENGTH=M FORCE=KN\n", "Tệp " + khoi.string() + " là tệp văn bản SAP2000 (.s2k)"},
        {"ghichu.mdb", "ghi chú\n", "Tệp " + (m_dir / "ghichu.mdb").string() + " không phải là cơ sở dữ liệu\r" +
                                        LoiKhongPhaiTepNoiLuc},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        std::ofstream(m_dir / k.file, std::ios::binary) << k.text;
        m_notes.clear();
        TCongtrinh n;
        EXPECT_EQ(XacDinhChuongTrinhTinh((m_dir / k.file).string(), (m_dir / "tam").string(), n).ma, MaLoi);
        ASSERT_EQ(m_notes.messages().size(), 1u);
        EXPECT_EQ(m_notes.messages()[0].text.find(k.message), 0u) << m_notes.messages()[0].text;
    }
}

// An export the user may not read is refused for that reason alone, with its path, in the detection and in
// the import: it is no judgement on the file's content.
TEST_F(NhapSapEtabs, AnUnreadableExportNamesThePermission) {
    const fs::path f = m_dir / "khung.mdb";
    test::vietKhungSap(f);
    // The file holds a valid frame, so the missing permission is the only reason to refuse it, and
    // detection and import must both give it in the same words.
    KP_UNREADABLE_OR_SKIP(locked, f.string());
    const std::string expected = "Không đọc được tệp " + f.string() + ": không có quyền đọc";
    TCongtrinh n;
    // Usable units are held in n, so that the import below cannot stop at the units instead of the
    // permission.
    n.DVGocLuc = n.DVMoiLuc = "KN";
    n.DVGocDai = n.DVMoiDai = "m";
    EXPECT_EQ(XacDinhChuongTrinhTinh(f.string(), (m_dir / "tam").string(), n).ma, MaLoi);
    ASSERT_EQ(m_notes.messages().size(), 1u);
    EXPECT_EQ(m_notes.messages()[0].text, expected);

    m_notes.clear();
    n.TepNoiLuc = f.string();
    ProjectTables p;
    EXPECT_FALSE(DocSoLieu(n, thamSo(), p).ok);
    ASSERT_EQ(m_notes.messages().size(), 1u);
    EXPECT_EQ(m_notes.messages()[0].text, expected);
}

TEST_F(NhapSapEtabs, ProgressLabelsAndPositions) {
    using Nhan = std::vector<std::pair<std::string, long long>>;
    // The normalisation steps are common to both programs and follow the conversion steps, which
    // end at position 5. Neighbouring labels may share a position, as the two at 9 do.
    const Nhan chuanHoa = {{"Chuẩn hóa số liệu ...", 6},
                           {"Cập nhật thông số hệ lưới...", 7},
                           {"Gán các thông số thiết kế dầm...", 8},
                           {"Gán các thông số thiết kế cột...", 9},
                           {"Cập nhật thông số cấu kiện mặc định...", 9},
                           {"Cập nhật thông số thiết kế...", 10},
                           {"Cập nhật thông số vật liệu...", 12},
                           {"Chuẩn hóa trục kiến trúc...", 15},
                           {"Chuẩn hóa tiết diện thiết kế...", 22},
                           {"Khởi tạo thông số vùng gió...", 24}};
    struct Case {
        const char* name;
        void (*write)(const fs::path&);
        Nhan chuyenDoi;
    };
    const Case cases[] = {
        {"SAP2000", [](const fs::path& f) { test::vietKhungSap(f); },
         {{"Đọc số liệu phần tử thanh...", 1},
          {"Đọc số liệu phần tử thanh...", 2},
          {"Đọc thông tin phần nút...", 3},
          {"Đọc thông tin phần nút...", 4},
          {"Đọc thông tin tiết diện thiết kế...", 4},
          {"Đọc thông tin các trường hợp tải...", 5}}},
        {"ETABS", [](const fs::path& f) { test::vietKhungEtabs(f); },
         {{"Đọc số liệu phần tử thanh...", 1},
          {"Đọc thông tin nút...", 3},
          {"Đọc thông tin trường hợp tải...", 4},
          {"Đọc thông tin tiết diện công trình...", 5}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const fs::path f = m_dir / (std::string(k.name) + ".mdb");
        k.write(f);
        fs::remove(m_work);
        fs::copy_file(test::templateFile(), m_work);
        m_nhap.TepNoiLuc = f.string();
        m_nhap.TCTK.Dam = "TCVN 5574-91";
        ASSERT_EQ(XacDinhChuongTrinhTinh(f.string(), (m_dir / "tam").string(), m_nhap).ma, 0);
        ui::RecordingProgress progress;
        ThamSoNhap ts = thamSo();
        ts.progress = &progress;
        ProjectTables p;
        ASSERT_TRUE(DocSoLieu(m_nhap, ts, p).ok);

        const auto& ev = progress.events();
        ASSERT_FALSE(ev.empty());
        EXPECT_EQ(ev[0].kind, ui::ProgressEvent::Kind::Begin);
        EXPECT_EQ(ev[0].text, "Đọc số liệu....");
        EXPECT_EQ(ev[0].value, 28);
        Nhan seen;
        // Pairs a label with the position that comes directly after it; a text followed by
        // something else is left out. The loop stops one short of the end because it looks one
        // event ahead.
        for (std::size_t i = 0; i + 1 < ev.size(); ++i)
            if (ev[i].kind == ui::ProgressEvent::Kind::Text && ev[i + 1].kind == ui::ProgressEvent::Kind::Step)
                seen.emplace_back(ev[i].text, ev[i + 1].value);
        Nhan expected = k.chuyenDoi;
        expected.insert(expected.end(), chuanHoa.begin(), chuanHoa.end());
        ASSERT_GE(seen.size(), expected.size());
        // Only the start of the sequence is fixed. The label for the loads is searched for in the
        // whole list, because what lies between is not pinned; its 23 comes after the 24 of the
        // last normalisation step.
        EXPECT_EQ(Nhan(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
        EXPECT_NE(std::find(seen.begin(), seen.end(), std::make_pair(std::string("Đang xử lý tải trọng từ Sap,Etabs..."), 23LL)),
                  seen.end());
    }
}

TEST_F(NhapSapEtabs, AMissingRequiredTableNamesItAndMakesNoProject) {
    const fs::path f = m_dir / "frame.mdb";
    test::vietKhungSap(f);
    {
        auto c = db::Connection::open(f.string());
        c->execute("DROP TABLE \"Joint Coordinates\"");
    }
    ProjectTables p;
    p.CongTrinh.TenCT = "cũ";
    EXPECT_FALSE(nhap(f, p).ok);
    EXPECT_EQ(m_notes.count("Không tìm thấy bảng Joint Coordinates,hãy kiểm tra tệp mdb đã xuất từ SAP"), 1);
    EXPECT_TRUE(p.model.MangThanh.empty());
    EXPECT_TRUE(fs::is_empty(m_dir / "tam"));
}

TEST_F(NhapSapEtabs, ADatabaseErrorIsShownAndFailsTheImport) {
    // A column missing from an exported table: the import fails and names it (a column read as a text
    // constant would give every load case the column's name).
    struct Case {
        const char* version;
        const char* table;
        const char* column;
    };
    const Case cases[] = {
        {"14.2.4", "Connectivity - Frame", "JointI"},
        {"11.0.0", "Load Case Definitions", "LoadCase"},
        {"14.2.4", "Load Case Definitions", "Case"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.table) + "." + k.column);
        const fs::path f = m_dir / "frame.mdb";
        fs::remove(f);
        fs::remove(m_work);
        fs::copy_file(test::templateFile(), m_work);
        test::vietKhungSap(f, k.version);
        {
            auto c = db::Connection::open(f.string());
            // Renamed and not dropped: the values stay in the table, and only the name the import
            // asks for is missing.
            c->execute("ALTER TABLE " + db::Connection::quoteIdentifier(k.table) + " RENAME COLUMN " +
                       db::Connection::quoteIdentifier(k.column) + " TO Other");
        }
        m_notes.clear();
        ProjectTables p;
        EXPECT_FALSE(nhap(f, p).ok);
        EXPECT_TRUE(m_notes.contains(k.column));
        auto w = work();
        // SQLite may read an unknown name in double quotes as a text literal, so a query for
        // "Case" would give the word Case in each row; none may have reached the table.
        EXPECT_EQ(w->scalar("SELECT count(*) FROM BangLoadCases WHERE TenTHTai = ?", {k.column}).toInt(), 0);
    }
}

TEST_F(NhapSapEtabs, AMissingSystemDatabaseFailsWithoutMakingOne) {
    const fs::path f = m_dir / "frame.mdb";
    test::vietKhungSap(f);
    m_nhap.TepNoiLuc = f.string();
    ASSERT_EQ(XacDinhChuongTrinhTinh(f.string(), (m_dir / "tam").string(), m_nhap).ma, 0);
    ThamSoNhap ts = thamSo();
    ts.tepHeThong = (m_dir / "HeThong.mdb").string();
    ProjectTables p;
    EXPECT_FALSE(DocSoLieu(m_nhap, ts, p).ok);
    EXPECT_TRUE(m_notes.contains("Không tìm thấy tệp hệ thống"));
    // Opening a missing SQLite database with creation allowed would leave a file here, and a later
    // run would then find it in place of a system database.
    EXPECT_FALSE(fs::exists(ts.tepHeThong));
}

// Normalisation on a working database filled by hand.
class ChuanHoa : public NhapSapEtabs {
protected:
    // The base comes first, since it copies the template that m_c opens. The length unit and the
    // code are set by hand because no detection runs here: the first serves the snapping of
    // coordinates, the second the choice of system tables.
    void SetUp() override {
        NhapSapEtabs::SetUp();
        m_c = db::Connection::open(m_work.string());
        m_nhap.DVGocDai = "m";
        m_nhap.TCTK.Dam = "TCVN 5574-91";
    }
    void TearDown() override {
        // Closed before the base deletes the folder, as some platforms refuse to delete an open
        // file.
        m_c->close();
        NhapSapEtabs::TearDown();
    }
    void nut(const std::string& ten, double x, double y, double z) {
        m_c->execute("INSERT INTO Joints (JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) VALUES (?,?,?,?)", {ten, x, y, z});
    }
    // Adds a column with two new joints numbered from m_n. Columns standing on one another thus
    // share a place but not a joint, and the joints the tests name by hand (90, 91, 99) keep clear
    // of those numbers.
    void cot(double x, double y, double z1, double z2) {
        const std::string a = std::to_string(++m_n);
        const std::string b = std::to_string(++m_n);
        nut(a, x, y, z1);
        nut(b, x, y, z2);
        m_c->execute("INSERT INTO Frames (Tenpt, JOINT_I, JOINT_J) VALUES (?,?,?)", {"F" + a, a, b});
    }
    // Normalises the database in place and returns 0 or MaLoi. It can be run again on its own
    // result, as two of the tests do.
    int chay() {
        ui::NullProgress none;
        return ProcessDataAfterConvert(*m_c, m_nhap, test::heThongFile(), none);
    }
    // Reads the axes of one direction in order of coordinate, paired with the spacing unless
    // GridCoord is asked for.
    std::vector<std::pair<std::string, double>> truc(const char* dir, const char* col = "KhoangCach") {
        std::vector<std::pair<std::string, double>> out;
        db::DataSet ds;
        ds.open(*m_c, "SELECT Tentruc, GridCoord, KhoangCach FROM GridLines WHERE GridDir = ? ORDER BY GridCoord",
                {dir});
        for (; !ds.eof(); ds.next()) out.emplace_back(ds.text("Tentruc"), ds.number(col));
        return out;
    }
    std::unique_ptr<db::Connection> m_c;
    int m_n = 0;
};

TEST_F(ChuanHoa, CoordinatesSnapAndRound) {
    // Both values lie 0.4 mm from a whole number and must land on it in both joints of the column,
    // which is why the count is 2.
    cot(0.0004, 5.0004, 0, 3);
    ASSERT_EQ(chay(), 0);
    EXPECT_EQ(m_c->scalar("SELECT count(*) FROM Joints WHERE GLOBAL_X = 0 AND GLOBAL_Y = 5").toInt(), 2);
    // One millimetre, not 0.1 of the unit: 0.05 m stays.
    m_c->execute("UPDATE Joints SET GLOBAL_X = 0.05");
    ASSERT_EQ(chay(), 0);
    EXPECT_EQ(m_c->scalar("SELECT max(GLOBAL_X) FROM Joints").toDouble(), 0.05);
}

TEST_F(ChuanHoa, AxesThroughColumnsOnly) {
    for (double x : {0.0, 6.0, 12.0}) cot(x, 0, 0, 3);
    // The member from (3,0,3) to (3,4,3) is level, so neither x = 3 nor y = 4 may become an axis,
    // though the member itself still counts in SoThanh.
    nut("90", 3, 0, 3);
    nut("91", 3, 4, 3);
    m_c->execute("INSERT INTO Frames (Tenpt, JOINT_I, JOINT_J) VALUES ('D', '90', '91')");
    ASSERT_EQ(chay(), 0);
    // The number beside the name is the spacing, so lines at 0, 6 and 12 give 0, 6 and 6.
    EXPECT_EQ(truc("X"), (std::vector<std::pair<std::string, double>>{{"1", 0}, {"2", 6}, {"3", 6}}));
    EXPECT_EQ(truc("Y"), (std::vector<std::pair<std::string, double>>{{"A", 0}}));
    EXPECT_EQ(m_nhap.SoThanh, 4);
    EXPECT_EQ(m_c->scalar("SELECT count(*) FROM Frames WHERE TENTK = 'DAM1' AND SoMCBaoCao = 3").toInt(), 4);
}

TEST_F(ChuanHoa, ThirtyLinesAlongY) {
    for (int i = 0; i < 30; ++i) cot(0, i * 1.5, 0, 3);
    ASSERT_EQ(chay(), 0);
    const auto y = truc("Y");
    ASSERT_EQ(y.size(), 30u);
    EXPECT_EQ(y[0].first, "A");
    EXPECT_EQ(y[23].first, "X");
    EXPECT_EQ(y[24].first, "A1");
    EXPECT_EQ(y[29].first, "F1");
}

TEST_F(ChuanHoa, StoreyNames) {
    // Four columns one on another give the levels -6, -3, 0, 3.5 and 7. Names count away from 0,
    // upward for storeys and downward for basements, so -3 is the first basement and -6 the
    // second.
    cot(0, 0, -6, -3);
    cot(0, 0, -3, 0);
    cot(0, 0, 0, 3.5);
    cot(0, 0, 3.5, 7);
    nut("99", 5, 5, 9); // a level no column reaches
    ASSERT_EQ(chay(), 0);
    EXPECT_EQ(truc("Z", "GridCoord"), (std::vector<std::pair<std::string, double>>{
                                          {"Tầng hầm 2", -6}, {"Tầng hầm 1", -3}, {"BASE", 0}, {"Tầng 1", 3.5}, {"Tầng 2", 7}}));
}

TEST_F(ChuanHoa, SystemTablesOfEachCode) {
    struct Case {
        const char* code;
        const char* suffix;
        const char* material;
    } cases[] = {{"TCVN 5574-91", "5574", "BTB200"}, {"TCVN 356-2005", "356", "BTB20"}};
    cot(0, 0, 0, 3);
    // The width 0.30049 has to be rounded to three decimals, 0.3, while material and design type
    // are left for the normalisation to fill in.
    m_c->execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, Chieurong, Chieucao) VALUES ('S', 0, 0.30049, 0.5)");
    auto sys = db::Connection::open(test::heThongFile(), db::OpenMode::ReadOnly);
    // The second pass runs on the tables the first one filled. Equal counts show that their rows
    // are replaced by those of the new code and not added to, and BTB200 has to give way to BTB20.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        m_nhap.TCTK.Dam = c.code;
        ASSERT_EQ(chay(), 0);
        EXPECT_EQ(m_c->scalar("SELECT count(*) FROM BangSLTK").toInt(),
                  sys->scalar(std::string("SELECT count(*) FROM BangSLTK") + c.suffix).toInt());
        EXPECT_EQ(m_c->scalar("SELECT count(*) FROM VatLieuZRM").toInt(),
                  sys->scalar(std::string("SELECT count(*) FROM VatLieuZRM") + c.suffix).toInt());
        EXPECT_EQ(m_c->scalar("SELECT count(*) FROM BangTietDienSanZRM").toInt(),
                  sys->scalar("SELECT count(*) FROM BangTietDienSanZRM").toInt());
        EXPECT_EQ(m_c->scalar("SELECT LoaiVatLieu || ',' || KieuThietKe || ',' || Chieurong FROM BangTietDienZRM")
                      .toString(),
                  std::string(c.material) + ",DAM1,0.3");
    }
}

TEST_F(ChuanHoa, NoMemberNoProject) {
    nut("1", 0, 0, 0);
    EXPECT_EQ(chay(), MaLoi);
    EXPECT_EQ(m_notes.count("Công trình không có phần tử nào ! "), 1);
}

} // namespace
} // namespace kp::sapetabs
