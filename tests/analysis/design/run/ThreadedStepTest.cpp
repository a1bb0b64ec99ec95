// The combination and member design step run on several threads writes exactly what it writes on one:
// every result table row by row (rowid, value and stored type), the combination and maxima files byte for
// byte, the same log. A generated frame of several storeys: rectangular and round columns, beams cut into
// two elements by a node at their middle, more elements than the step keeps in flight at once; by
// direction and biaxially, with and without merged rows, a run that stops at a member whose steel has no
// strength and one that stops where the member-force file of a load case ends early (the rows and blocks
// before the failure stay, nothing after it), and one cancelled near its end (nothing stays). The frame has
// more than one statement's worth of steel rows before the member where a run stops, so that on several
// threads Frames' steel texts are set ahead of the closing and must go back when the step stops.

#include "KpBuildPaths.h"
#include "TestFolder.h"
#include "analysis/design/AnalysisStep.h"
#include "analysis/design/CombinationMaxima.h"
#include "analysis/design/DesignDispatch.h"
#include "analysis/design/DesignRun.h"
#include "analysis/design/ForceCombinationStep.h"
#include "analysis/design/RunIntake.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/ResultFilesBlock.h"
#include "analysis/solver/RunCancel.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

namespace kp::design {
namespace {

constexpr int kStoreys = 10, kBaysX = 3, kBaysY = 2;
constexpr double kBayX = 4.0, kBayY = 5.0, kStorey = 3.3;

int joint(int level, int i, int j) {
    return level * (kBaysX + 1) * (kBaysY + 1) + i * (kBaysY + 1) + j + 1;
}

// Writes the frame into a copy of the template at `path`. `failingSteel`: some columns of the top storey
// have a section whose design type names a longitudinal steel without a strength row.
void makeFrame(const std::string& path, bool failingSteel) {
    std::filesystem::copy_file(std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", path);
    auto c = db::Connection::open(path);
    c->execute("PRAGMA synchronous = OFF");
    c->begin();
    c->execute("INSERT INTO ProjInfors (PhienBan, TenCT, DVGocDai, DVGocLuc, DVMoiDai, DVMoiLuc, KieuBaiToan, "
               "FlgCoSLTH, FlgCoSLTK, TCTKDam, TCTKCot, TCToHop) VALUES (52, 'Khung', 'm', 'Ton', 'm', 'Ton', 'KG', -1, "
               "-1, 'TCVN 356-2005', 'TCVN 356-2005', 'TCVN 2737-95')");
    c->execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSTLBT) VALUES ('TT', 'TT', 1.1), ('HT', 'HT', 0), "
               "('GX', 'GIO', 0), ('GY', 'GIO', 0)");
    c->execute("INSERT INTO BangSLTHop (tenth, chon, hienthi, kieuth, thanhphan) VALUES "
               "('TH1', -1, -1, 'ADD', '1.00 [TT] + 1.00 [HT]'), "
               "('TH2', -1, -1, 'ADD', '1.00 [TT] + 0.90 [HT] + 0.90 [GX]'), "
               "('TH3', -1, -1, 'ADD', '1.00 [TT] + 0.90 [HT] + -0.90 [GY]'), "
               "('TH4', -1, -1, 'ADD', '1.00 [TT] + 0.90 [GX] + -0.90 [GX]')");
    c->execute("INSERT INTO VatLieuZRM (Tenvatlieu, Loaivatlieu, E, HSPoatXong, TLRieng, Rn, Rk, Anpha) VALUES "
               "('BTB25', 'B25', 3.0e6, 0.2, 2.5, 1450, 105, 0.85)");
    c->execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, "
               "Chieucao) VALUES ('C40x40', 0, 'BTB25', 'COT1', 0.4, 0.4), ('CT45', 1, 'BTB25', 'COT1', 0, 0.45), "
               "('D25x50', 0, 'BTB25', 'DAM1', 0.25, 0.5), ('D22x30', 0, 'BTB25', 'DAM1', 0.22, 0.3)");
    if (failingSteel)
        c->execute("INSERT INTO BangSLTK (Tentk, Kieutk, macbt, LoaiBT, Tdoc, Tdai, KCTT, BV, KieuLK, Giatri, Phimax, "
                   "Phimin, Muymin, Sntd, dktd, HSDKLV) SELECT 'COT9', Kieutk, macbt, LoaiBT, 'KHONGCO', Tdai, KCTT, "
                   "BV, KieuLK, Giatri, Phimax, Phimin, Muymin, Sntd, dktd, HSDKLV FROM BangSLTK WHERE Tentk = 'COT1'");
    c->execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, "
               "Chieucao) VALUES ('C40x40K', 0, 'BTB25', ?, 0.4, 0.4)",
               {failingSteel ? "COT9" : "COT1"});
    int extra = joint(kStoreys + 1, 0, 0); // names of the nodes at the middle of the cut beams
    for (int level = 0; level <= kStoreys; ++level)
        for (int i = 0; i <= kBaysX; ++i)
            for (int j = 0; j <= kBaysY; ++j) {
                const int n = joint(level, i, j);
                c->execute("INSERT INTO Joints (ID, JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) VALUES (?, ?, ?, ?, ?)",
                           {n, std::to_string(n), i * kBayX, j * kBayY, level * kStorey});
                if (level == 0) {
                    c->execute("INSERT INTO DieuKienBien (JOINT, Kieu, LKCung) VALUES (?, 1, '111111')",
                               {std::to_string(n)});
                    continue;
                }
                c->execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) VALUES "
                           "(?, -1, 0, 0, 0, ?, 0, 0, 0), (?, -1, 1, 0, 0, -6, 0, 0, 0)",
                           {std::to_string(n), -12.0 - i - 2 * j, std::to_string(n)});
                if (i == 0)
                    c->execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) VALUES "
                               "(?, -1, 2, ?, 0, 0, 0, 0, 0)",
                               {std::to_string(n), 0.8 * level});
                if (j == 0)
                    c->execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) VALUES "
                               "(?, -1, 3, 0, ?, 0, 0, 0, 0)",
                               {std::to_string(n), 0.6 * level});
            }
    int id = 0;
    auto frame = [&](int a, int b, const char* section, const char* type) {
        ++id;
        c->execute("INSERT INTO Frames (ID, FRAME, FRAMEBC, JOINT_I, JOINT_J, SECTION, SoMCBaoCao, TENTK) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {id, std::to_string(id), "F" + std::to_string(id), std::to_string(a), std::to_string(b), section,
                    id % 7 == 0 ? 5 : 3, type});
    };
    for (int level = 1; level <= kStoreys; ++level)
        for (int i = 0; i <= kBaysX; ++i)
            for (int j = 0; j <= kBaysY; ++j) {
                const bool corner = (i == 0 || i == kBaysX) && (j == 0 || j == kBaysY);
                frame(joint(level - 1, i, j), joint(level, i, j),
                      corner ? "CT45" : level == kStoreys && i == 1 ? "C40x40K" : "C40x40", "COT1");
                if (i < kBaysX)
                    frame(joint(level, i, j), joint(level, i + 1, j), "D25x50", "DAM1");
                if (j < kBaysY) {
                    // A node at the middle cuts the beam into two elements of one member.
                    ++extra;
                    c->execute("INSERT INTO Joints (ID, JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) VALUES (?, ?, ?, ?, ?)",
                               {extra, std::to_string(extra), i * kBayX, (j + 0.5) * kBayY, level * kStorey});
                    frame(joint(level, i, j), joint(level, i, j + 1), "D22x30", "DAM1");
                }
            }
    c->commit();
}

std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What one run of the step left: tables, files and log.
struct StepOutput {
    bool ok = false;
    std::vector<std::string> log;
    std::vector<std::pair<std::string, std::string>> tables; // name, rows
    std::string combinationFile, maximaFile;
    std::vector<std::string> shown; // the texts of the messages shown
};

// Rewrites the member-force file of load case 2 without its last `drop` elements.
void shortenCaseFile(const std::string& projectFile, int drop) {
    const std::string name = solver::resultFileName(projectFile, "ff", 2);
    std::vector<solver::TNoiluc> blocks;
    solver::TReadWriteBlockNoiLuc in;
    in.MoDoc(name);
    while (in.ConDuLieu()) {
        blocks.emplace_back();
        in.DocKhoi(blocks.back());
    }
    in.Dong();
    solver::TReadWriteBlockNoiLuc out;
    out.TaoGhi(name);
    for (std::size_t k = 0; k + static_cast<std::size_t>(drop) < blocks.size(); ++k)
        out.GhiKhoi(blocks[k]);
    out.Dong();
}

// `cancelAt`: the run is cancelled at that element's boundary (0: never).
StepOutput runStep(const std::filesystem::path& dir, const std::string& source, int threads, std::uint8_t biaxial,
                   std::uint8_t merge, bool shortCaseFile, int cancelAt = 0) {
    std::filesystem::create_directories(dir);
    const std::string db = (dir / "work.mdb").string();
    std::filesystem::copy_file(source, db);
    RunState st;
    st.projectFile = (dir / "Khung.tzk").string();
    st.workingDatabase = db;
    st.biaxial = biaxial;
    st.merge = merge;
    st.threads = threads;
    StepOutput out;
    DesignDispatch design;
    {
        ui::RecordingNotifier quiet;
        ui::ScopedNotifier scoped(quiet);
        EXPECT_TRUE(DocSoLieuCongTrinh(st));
        RunLogLines log([] { return std::string("00:00:00"); });
        st.context.log = &log;
        EXPECT_TRUE(PhanTichNoiLuc(st));
        if (shortCaseFile)
            shortenCaseFile(st.projectFile, 40);
        solver::RunCancel cancel;
        int boundaries = 0;
        cancel.setObserver([&](solver::RunBoundary b) {
            if (b == solver::RunBoundary::Element && ++boundaries == cancelAt)
                cancel.request();
        });
        if (cancelAt > 0)
            st.context.cancel = &cancel;
        out.ok = ToHopVaThietKe(st, log, &design);
        st.context.cancel = nullptr;
        st.context.log = nullptr;
        for (const ui::RecordedMessage& m : quiet.messages())
            out.shown.push_back(m.text);
        for (const auto& r : log.rows())
            out.log.push_back(r.text);
    }
    auto c = db::Connection::open(db, db::OpenMode::ReadOnly);
    for (const char* t : {"Bangkqtohop", "BangTaiTrongDaiHan", "Bangkqthepdam", "Bangkqthepcotp2", "Bangkqthepcotp3",
                          "Bangkqthepcottonghop", "Bangkqthepcottron", "Bangkqthepcotlechtamxien", "BangThep",
                          "FrameForces", "Frames"}) {
        std::string row = "quote(rowid)";
        for (const std::string& f : c->fieldNames(t))
            row += " || ' ' || quote(" + db::Connection::quoteIdentifier(f) + ") || ':' || typeof(" +
                   db::Connection::quoteIdentifier(f) + ")";
        out.tables.emplace_back(
            t, c->scalar("SELECT count(*) || char(10) || ifnull(group_concat(r, char(10)), '') FROM (SELECT " + row +
                         " AS r FROM " + t + " ORDER BY rowid)")
                   .toString());
    }
    out.combinationFile = fileBytes(combinationFileName(st.projectFile, 4));
    out.maximaFile = fileBytes(maximaFileName(st.projectFile));
    return out;
}

struct StepCase {
    const char* name;
    std::uint8_t biaxial;
    std::uint8_t merge;
    bool failingSteel;
    bool shortCaseFile = false;
    int cancelAt = 0;
};

class ThreadedStep : public ::testing::TestWithParam<StepCase> {
protected:
    test::TestFolder folder{"kp-threads"};
    const std::filesystem::path& dir = folder.path;
};

TEST_P(ThreadedStep, WritesWhatOneThreadWrites) {
    const StepCase& p = GetParam();
    const std::string source = (dir / "source.mdb").string();
    makeFrame(source, p.failingSteel);
    const StepOutput one = runStep(dir / "1", source, 1, p.biaxial, p.merge, p.shortCaseFile, p.cancelAt);
    EXPECT_EQ(one.ok, !p.failingSteel && !p.shortCaseFile && p.cancelAt == 0);
    // The frame has more elements than the step keeps in flight, and every kind of row is there.
    std::size_t beams = 0, combinationRows = 0;
    for (const auto& [name, rows] : one.tables) {
        const std::size_t n = std::stoul(rows.substr(0, rows.find('\n')));
        if (name == "Bangkqtohop")
            combinationRows = n;
        if (name == "Bangkqthepdam")
            beams = n;
        if (name == (p.biaxial ? "Bangkqthepcotlechtamxien" : "Bangkqthepcottonghop") || name == "Bangkqthepcottron") {
            EXPECT_EQ(n > 0u, p.cancelAt == 0) << name;
        }
    }
    if (p.cancelAt > 0) {
        // Nothing of a cancelled step stays (Frames as on one thread, below).
        EXPECT_EQ(combinationRows, 0u);
        EXPECT_EQ(beams, 0u);
    } else {
        EXPECT_GT(combinationRows, 1000u);
        EXPECT_GT(beams, 300u);
    }
    if (p.failingSteel || p.shortCaseFile) {
        const auto failed = std::find_if(one.log.begin(), one.log.end(), [](const std::string& r) {
            return r.rfind("  Có lỗi khi tính toán cấu kiện ", 0) == 0;
        });
        EXPECT_NE(failed, one.log.end());
        EXPECT_TRUE(one.maximaFile.empty());
        if (p.shortCaseFile) {
            EXPECT_TRUE(std::count(one.log.begin(), one.log.end(),
                                   "   tệp nội lực của trường hợp tải 2 có ít phần tử hơn tệp của trường hợp tải 1"));
        }
    }
    for (const int threads : {2, 3, 4}) {
        SCOPED_TRACE(threads);
        const StepOutput many =
            runStep(dir / std::to_string(threads), source, threads, p.biaxial, p.merge, p.shortCaseFile, p.cancelAt);
        EXPECT_EQ(many.ok, one.ok);
        EXPECT_EQ(many.log, one.log);
        ASSERT_EQ(many.tables.size(), one.tables.size());
        for (std::size_t k = 0; k < one.tables.size(); ++k)
            EXPECT_TRUE(many.tables[k].second == one.tables[k].second) << one.tables[k].first << " differs";
        // (A cancelled run drops the files it wrote, however far each thread got with them.)
        if (p.cancelAt == 0) {
            EXPECT_TRUE(many.combinationFile == one.combinationFile) << "combination file differs";
        }
        EXPECT_EQ(many.maximaFile, one.maximaFile);
    }
}

// The report tables, and the full statements of the design's result tables, are written on a thread of
// their own when the step has several: a database failure there still fails the step, shown once and with
// its reason in the log, and the table keeps the statements (of 256 rows) written before the failing one.
// (The step may stop a few elements later than on one thread, so the member it names and the rows of the
// other tables may differ.) The frame's beam table holds more than one statement's worth.
TEST_F(ThreadedStep, AFailureOfTheWriterThreadFailsTheStep) {
    const struct {
        const char* table;
        int failsAtRow;
        const char* rowsKept;
    } cases[] = {{"Bangkqtohop", 600, "512"}, {"BangTaiTrongDaiHan", 300, "256"}, {"Bangkqthepdam", 100, "0"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.table);
        const std::filesystem::path at = dir / k.table;
        std::filesystem::create_directories(at);
        const std::string source = (at / "source.mdb").string();
        makeFrame(source, false);
        {
            auto c = db::Connection::open(source);
            c->execute(std::string("CREATE TRIGGER full BEFORE INSERT ON ") + k.table + " WHEN (SELECT COUNT(*) FROM " +
                       k.table + ") >= " + std::to_string(k.failsAtRow) +
                       " BEGIN SELECT RAISE(ABORT, 'ổ đĩa đã đầy'); END");
        }
        const StepOutput one = runStep(at / "1", source, 1, 0, 0, false);
        const StepOutput many = runStep(at / "4", source, 4, 0, 0, false);
        for (const StepOutput* o : {&one, &many}) {
            ASSERT_EQ(o->shown.size(), 1u) << "the failure is shown once";
            EXPECT_NE(o->shown[0].find("ổ đĩa đã đầy"), std::string::npos) << o->shown[0];
            EXPECT_FALSE(o->ok);
            EXPECT_TRUE(std::any_of(o->log.begin(), o->log.end(), [](const std::string& r) {
                return r.rfind("  Có lỗi khi tính toán cấu kiện ", 0) == 0;
            }));
            EXPECT_EQ(std::count(o->log.begin(), o->log.end(), "   ổ đĩa đã đầy"), 1);
        }
        // The step waits for the rows handed over before it completes its files, so a failure met in them
        // leaves no maxima file, however far the step's own thread got meanwhile.
        EXPECT_TRUE(one.maximaFile.empty());
        EXPECT_TRUE(many.maximaFile.empty());
        const auto rowsOf = [&](const StepOutput& o) {
            for (const auto& [name, rows] : o.tables)
                if (name == k.table)
                    return rows;
            return std::string();
        };
        EXPECT_EQ(rowsOf(one).substr(0, rowsOf(one).find('\n')), k.rowsKept);
        EXPECT_EQ(rowsOf(many), rowsOf(one)) << "the rows before the failing statement";
    }
}

// A member whose report name makes its combination rows longer than a page: the rows it cannot copy as
// whole records go by value in their places, with the values, kinds and maxima the records would carry.
// A cut beam (two elements, the second's stations measured from the member's start) and a column, on one
// thread and on four, merged and not.
TEST_F(ThreadedStep, RowsTooLongForAPageGoByValueInTheirPlaces) {
    const std::string longName = std::string(5000, 'x') + " Dầm dài";
    for (const std::uint8_t merge : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(merge));
        const std::filesystem::path at = dir / ("merge" + std::to_string(merge));
        std::filesystem::create_directories(at);
        const std::string plain = (at / "plain.mdb").string(), named = (at / "named.mdb").string();
        makeFrame(plain, false);
        std::filesystem::copy_file(plain, named);
        db::Connection::open(named)->execute("UPDATE Frames SET FRAMEBC = ? WHERE ID IN (1, 3)", {longName});
        // Bangkqtohop without its Frame column, and the Frame of the long-named members' rows.
        const auto rowsOf = [](const StepOutput& o) {
            for (const auto& [name, rows] : o.tables)
                if (name == "Bangkqtohop")
                    return rows;
            return std::string();
        };
        for (const int threads : {1, 4}) {
            SCOPED_TRACE(threads);
            const StepOutput a = runStep(at / ("plain" + std::to_string(threads)), plain, threads, 0, merge, false);
            const StepOutput b = runStep(at / ("named" + std::to_string(threads)), named, threads, 0, merge, false);
            ASSERT_TRUE(a.ok);
            ASSERT_TRUE(b.ok);
            // Each row: "rowid XuatBC:integer ID:integer 'Frame':text ...": the names differ, nothing else.
            std::istringstream ra(rowsOf(a)), rb(rowsOf(b));
            std::string la, lb;
            ASSERT_TRUE(std::getline(ra, la) && std::getline(rb, lb));
            EXPECT_EQ(la, lb); // the count
            int renamed = 0, rows = 0;
            while (std::getline(ra, la)) {
                ASSERT_TRUE(std::getline(rb, lb));
                ++rows;
                const auto frameOf = [](const std::string& line) {
                    std::size_t from = 0;
                    for (int field = 0; field < 3; ++field) // rowid, XuatBC, ID
                        from = line.find(' ', from) + 1;
                    return std::pair{from, line.find(":text ", from)};
                };
                const auto [fa, ta] = frameOf(la);
                const auto [fb, tb] = frameOf(lb);
                EXPECT_EQ(la.substr(0, fa), lb.substr(0, fb));
                EXPECT_EQ(la.substr(ta), lb.substr(tb));
                if (lb.substr(fb, tb - fb) == "'" + longName + "'")
                    ++renamed;
            }
            EXPECT_FALSE(std::getline(rb, lb));
            EXPECT_GT(rows, 1000);
            // Two members of three report stations or more, ten rows each or (merged) at least one.
            EXPECT_GE(renamed, merge ? 2 * 3 : 2 * 3 * 10);
            EXPECT_EQ(b.combinationFile, a.combinationFile);
            EXPECT_EQ(b.maximaFile, a.maximaFile);
            EXPECT_FALSE(b.maximaFile.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ThreadedStep,
                         ::testing::Values(StepCase{"ByDirection", 0, 0, false}, StepCase{"Biaxial", 1, 0, false},
                                           StepCase{"Merged", 0, 1, false},
                                           StepCase{"StopsAtAMemberWithoutSteel", 0, 0, true},
                                           StepCase{"StopsWhereACaseFileEnds", 0, 0, false, true},
                                           StepCase{"CancelledNearItsEnd", 0, 0, false, false, 330}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kp::design
