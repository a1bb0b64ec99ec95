// The member-force report of a building of 10,000 members with 6 load cases and 3 stations (180,000
// rows): from the report command to the preview holding its pages (rows read, template loaded, header
// laid out, pages prepared), to the preview window showing its first page (with the growth of the
// resident set, "rss_MB"), the member jump to the last member, and the whole report written as PDF beside
// its anchor, pdftocairo rewriting that same PDF. The rows read alone; the preview's memory at three
// lengths of the report; the combination report of the same building with 30 combination rows per member
// (300,000 rows) from the command to its pages. With KP_BENCH_WORK_DB naming the working database of a
// building the design benchmark ran, the first page and the PDF of that building's member-force report.
//
// Figures on the shared 8-core machine (load stated), each first-page figure in a process of its own:
//   10,000 members, 3,871 pages, before (load 3-7): rows read 0.33 s taking 66 MB; first page 0.45-0.66 s
//     (rss 77-80 MB); the preview's growth with the report laid out whole and three pages shown 35 MB at
//     1,007 pages, 106 MB at 3,871, 206 MB at 8,013 (pages 7, 27, 55 MB encoded); PDF 13.8-14.1 s
//     (load 11-27, earlier).
//   rows kept in cells of 8 bytes, pages laid out again from where each began (load 5-7): rows read
//     0.28-0.31 s taking 14 MB; first page 0.36-0.47 s (rss 27-30 MB); the preview's growth 17 MB at 1,007
//     pages, 32 MB at 3,871, 52 MB at 8,013 (what still grows is the rows, 3.7 KB a page, and the member
//     list; the pages hold 64 bytes and their checkpoints about 100 bytes each); PDF 11.4 s against
//     pdftocairo's 56 s; the member jump to the last member 1.0-1.2 s (a search lays out each page again;
//     not measured before).
//   The 10 x 10 x 30 building of the design benchmark (10,230 members, 4 load cases, 122,760 rows,
//     2,708 pages; the database indexed as a project's is): first page before 0.21-0.22 s (rss 62-63 MB,
//     79-80 MB once laid out whole), after 0.20-0.35 s at load 4-7 (rss 28-29 MB laid out whole); PDF 7.5 s.
//   rows read from the database around the pages laid out, each member's rows known by where they lie in
//     the table (a few entries a member), the jump box's names a list of texts; side by side with the
//     build before in the same minutes (load 5-8): member list and row index 4 MB (rows 16 MB before),
//     0.17-0.21 s (0.27-0.32 s); first page 0.23-0.45 s (0.35-0.61 s), rss 17-21 MB (30-31 MB); the
//     preview's growth laid out whole with three pages shown 20-21 MB at 1,007 pages (17 MB), 20-26 MB at
//     3,871 (36-37 MB), 23-31 MB at 8,013 (55-57 MB): about 170 bytes a member more (the member list, the
//     jump box's names, the index) over a fixed 2-4 MB (the open database's page cache and the rows at
//     hand, up to 4,096); laid out whole 0.67-1.16 s (0.51-0.84 s: the rows are now read while laying out).
//     The building: first page 0.13-0.25 s (0.19-0.29 s), rss 20-22 MB (28-29 MB), laid out whole
//     0.48-0.79 s (0.34-0.58 s). Member jump to the last member once laid out 1 ms (1.1-1.4 s for a jump to
//     the first and the last member before: the search read every page); the first jump while the pages
//     are laid out 0.8-1.2 s (it lays out every page up to the last member's). PDF 13.5 s (17.7-18.8 s at
//     load 7-8), the building's 8.0 s (8.2-12.9 s); both PDFs' pages byte for byte as before (they differ
//     in the creation date and the order of the font objects alone).
//   The PDF shown on a progress that handles events at each page, as the program's window does (load 10-13):
//     339 pages a second, at most 16 ms between two pages, 62 ms closing the file after the last page;
//     "Huỷ bỏ" at page 1,000 returns 21-22 ms after the press, with no file left.

#include "KpBuildPaths.h"
#include "bench/QtBenchmarkMain.h"
#include "app/reports/ReportClass.h"
#include "app/reports/TReport.h"
#include "app/shell/ProgramHeap.h"
#include "platform/ui/Notifier.h"
#include "platform/ui/Progress.h"

#include "platform/report/preview/PageView.h"
#include "platform/report/render/ReportOutput.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace kp::reports;

constexpr int kMembers = 10000;

// Shows the preview window at the size the benchmarks use (the first time) and paints the page on show.
void shownPage(report::PreviewWindow& w) {
    if (!w.isVisible()) {
        w.resize(1000, 800);
        w.show();
    }
    const QPixmap shot = w.preview()->pageView()->viewport()->grab();
    benchmark::DoNotOptimize(shot.cacheKey());
}

long residentKb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// Writes a working database at `path`: the tables of `schema`, the statements of `fixed`, the members
// D1 … D<kMembers> in Frames and, for each member, `cases` load cases ("TH1" …) × 3 stations of forces
// through `insertRow`, whose ten parameters are the member's ID, its name, the case, the station and six
// forces.
std::string writeDatabase(const QTemporaryDir& dir, const std::string& schema, const std::string& fixed, int cases,
                          const char* insertRow, int members = kMembers) {
    const std::string p = dir.filePath(QStringLiteral("work.db")).toStdString();
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_exec(db, ("CREATE TABLE Frames (ID INTEGER, Tenpt TEXT);" + schema + "BEGIN;" + fixed).c_str(), nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* frame = nullptr;
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Frames VALUES (?, ?)", -1, &frame, nullptr);
    sqlite3_prepare_v2(db, insertRow, -1, &row, nullptr);
    for (int m = 1; m <= members; ++m) {
        const std::string name = "D" + std::to_string(m);
        sqlite3_bind_int(frame, 1, m);
        sqlite3_bind_text(frame, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(frame);
        sqlite3_reset(frame);
        for (int c = 1; c <= cases; ++c)
            for (int s = 0; s < 3; ++s) {
                const std::string load = "TH" + std::to_string(c);
                sqlite3_bind_int(row, 1, m);
                sqlite3_bind_text(row, 2, name.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(row, 3, load.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(row, 4, 1.5 * s);
                for (int v = 5; v <= 10; ++v)
                    sqlite3_bind_double(row, v, (m % 97) * 0.731 - c * 1.17 + v * 0.013 * s);
                sqlite3_step(row);
                sqlite3_reset(row);
            }
    }
    sqlite3_finalize(frame);
    sqlite3_finalize(row);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return p;
}

// The working database of the member forces of `members` members, made once for each count: 6 load cases ×
// 3 stations of each member.
const std::string& database(int members = kMembers) {
    static std::map<int, std::pair<std::unique_ptr<QTemporaryDir>, std::string>> made;
    auto& [dir, path] = made[members];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        path = writeDatabase(*dir,
                             "CREATE TABLE FrameForces (ID SMALLINT, FRAME TEXT, LOAD TEXT, STATION SINGLE, P SINGLE,"
                             " V2 SINGLE, V3 SINGLE, T SINGLE, M2 SINGLE, M3 SINGLE);",
                             "", 6, "INSERT INTO FrameForces VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", members);
    }
    return path;
}

// The combination results of the same building, made once: 10 combinations × 3 stations of each member,
// with 6 load cases and the 10 combinations beside them.
const std::string& combinationDatabase() {
    static QTemporaryDir dir;
    static const std::string path = [] {
        std::string fixed;
        for (int c = 1; c <= 6; ++c)
            fixed += "INSERT INTO BangLoadCases VALUES (" + std::to_string(c) + ", 'TT" + std::to_string(c) +
                     "', 'DEAD', 1.1, 0.9, 1, 1);";
        for (int c = 1; c <= 10; ++c)
            fixed += "INSERT INTO BangSLTHop VALUES (" + std::to_string(c) + ", 'TH" + std::to_string(c) +
                     "', 'TT1+TT2');";
        return writeDatabase(dir,
                             "CREATE TABLE BangLoadCases (ID INTEGER, TenTHTai TEXT, KieuTaiTrong TEXT, HSCB1 DOUBLE,"
                             " HSCB2 DOUBLE, HSDB1 SINGLE, HSDB2 DOUBLE);"
                             "CREATE TABLE BangSLTHop (STT INTEGER, tenth TEXT, thanhphan TEXT);"
                             "CREATE TABLE Bangkqtohop (XuatBC BOOLEAN, ID INTEGER, Frame TEXT, Station SINGLE,"
                             " Load TEXT, P DOUBLE, V2 DOUBLE, V3 DOUBLE, T DOUBLE, M2 DOUBLE, M3 DOUBLE, KieuGT TEXT);",
                             fixed, 10,
                             "INSERT INTO Bangkqtohop (XuatBC, ID, Frame, Load, Station, P, V2, V3, T, M2, M3, KieuGT)"
                             " VALUES (-1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'MAX')");
    }();
    return path;
}

// The working database of a building that the design benchmark ran, named by KP_BENCH_WORK_DB (the
// 10 x 10 x 30 building: `KP_BENCH_KEEP=<folder> design_bench --benchmark_filter=DesignRun/storeys:30`
// leaves it as <folder>/work.mdb); empty when not named.
std::string buildingDatabase() {
    const char* p = std::getenv("KP_BENCH_WORK_DB");
    return p && QFileInfo::exists(QString::fromLocal8Bit(p)) ? std::string(p) : std::string();
}

std::unique_ptr<TReport> preparedFrom(ELoaiBaoCao kind, const std::string& db) {
    KPageSetting s;
    s.Create();
    auto r = std::make_unique<TReport>(kind, db, ReportContext{"Nhà lớn", "KN", "m", "5.20", ""},
                                       (QString::fromUtf8(KP_BINARY_DIR) + QStringLiteral("/Reports")), s);
    if (!r->Prepare())
        return nullptr;
    return r;
}

std::unique_ptr<TReport> prepared(ELoaiBaoCao kind = ELoaiBaoCao::eBCNLThanh, int members = kMembers) {
    return preparedFrom(kind, kind == ELoaiBaoCao::eKQToHop ? combinationDatabase() : database(members));
}

void BM_MemberForceReportToPreview(benchmark::State& state) {
    database();
    for (auto _ : state) {
        auto r = prepared();
        if (!r) {
            state.SkipWithError("the report could not be prepared");
            return;
        }
        state.counters["pages"] = r->Report().prepared().pageCount();
    }
}
BENCHMARK(BM_MemberForceReportToPreview)->Unit(benchmark::kMillisecond)->Iterations(2);

// From the command to the preview window on the screen with its first page painted ("rss_first_MB": the
// growth of the resident set by then); then the rest of the pages laid out as the idle preview does
// ("whole_s", "rss_whole_MB", the encoded pages "pages_MB"). "prepare_s": the part of the first page's time
// before the window shows (the rows read, the template loaded, the first page laid out).
void previewFirstPage(benchmark::State& state, const std::string& db) {
    long firstKb = 0, wholeKb = 0;
    int pages = 0;
    double pagesMb = 0, wholeSeconds = 0, commandSeconds = 0;
    for (auto _ : state) {
        const long before = residentKb();
        const auto begun = std::chrono::steady_clock::now();
        auto r = preparedFrom(ELoaiBaoCao::eBCNLThanh, db);
        commandSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        if (!r) {
            state.SkipWithError("the report could not be prepared");
            return;
        }
        shownPage(*r->PreviewForm());
        state.PauseTiming();
        firstKb = residentKb() - before;
        const auto start = std::chrono::steady_clock::now();
        pages = r->Report().pageCount();
        wholeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wholeKb = residentKb() - before;
        pagesMb = double(r->Report().prepared().pages.encodedBytes()) / 1e6;
        r.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["rss_first_MB"] = double(firstKb) / 1024.0;
    state.counters["rss_whole_MB"] = double(wholeKb) / 1024.0;
    state.counters["pages_MB"] = pagesMb;
    state.counters["whole_s"] = wholeSeconds;
    state.counters["prepare_s"] = commandSeconds; // rows read, template, first page (before the window shows)
}

void BM_MemberForcePreviewFirstPage(benchmark::State& state) { previewFirstPage(state, database()); }
BENCHMARK(BM_MemberForcePreviewFirstPage)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same on the member-force report of the building KP_BENCH_WORK_DB names.
void BM_BuildingMemberForcePreviewFirstPage(benchmark::State& state) {
    const std::string db = buildingDatabase();
    if (db.empty()) {
        state.SkipWithError("KP_BENCH_WORK_DB names no working database");
        return;
    }
    previewFirstPage(state, db);
}
BENCHMARK(BM_BuildingMemberForcePreviewFirstPage)->Unit(benchmark::kMillisecond)->Iterations(1);

// The rows of the member-force report read into the report class alone ("rows_MB": the growth of the
// resident set they take).
void BM_MemberForceRowsRead(benchmark::State& state) {
    database();
    long kb = 0;
    for (auto _ : state) {
        const long before = residentKb();
        TReportClass rc(ELoaiBaoCao::eBCNLThanh);
        QStringList names;
        rc.DocDuLieu(database(), &names);
        kb = residentKb() - before;
        benchmark::DoNotOptimize(names.size());
    }
    state.counters["rows_MB"] = double(kb) / 1024.0;
}
BENCHMARK(BM_MemberForceRowsRead)->Unit(benchmark::kMillisecond)->Iterations(1);

// The preview's memory as the report grows: the member-force report of the argument's number of members
// (2,600, 10,000 and 20,700 members: about 1,000, 3,900 and 8,000 pages), shown and laid out whole as the
// idle preview does, then the first, a middle and the last page shown ("rss_MB": the growth of the resident
// set; "pages_MB": what the prepared pages hold). Run each size in a process of its own.
void BM_MemberForcePreviewMemory(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    database(members);
    long kb = 0;
    int pages = 0;
    double pagesMb = 0;
    for (auto _ : state) {
        const long before = residentKb();
        auto r = prepared(ELoaiBaoCao::eBCNLThanh, members);
        if (!r) {
            state.SkipWithError("the report could not be prepared");
            return;
        }
        report::PreviewWindow& w = *r->PreviewForm();
        shownPage(w);
        pages = r->Report().pageCount();
        for (int page : {1, pages / 2, pages}) {
            w.preview()->setCurrentPage(page);
            shownPage(w);
        }
        kb = residentKb() - before;
        pagesMb = double(r->Report().prepared().pages.encodedBytes()) / 1e6;
    }
    state.counters["pages"] = pages;
    state.counters["rss_MB"] = double(kb) / 1024.0;
    state.counters["pages_MB"] = pagesMb;
}
BENCHMARK(BM_MemberForcePreviewMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(2600)->Arg(10000)->Arg(20700);

// The whole member-force report written as PDF, then (the anchor) pdftocairo writing that same PDF anew.
QTemporaryDir& pdfFolder() {
    static QTemporaryDir dir;
    return dir;
}

// The writer's steps as the program's progress window takes them (events handled at each): the longest time
// between two steps (the longest the program would go without answering), the time after the last page (the
// PDF's closing), and, with `stopAt`, a cancel at that page and the time from it to the writer's return.
class StepClock final : public ui::Progress {
public:
    explicit StepClock(long long stopAt = -1) : m_stopAt(stopAt) {}
    void begin(const std::string&, long long) override {
        m_clock.start();
        m_last = 0;
    }
    void step(long long position) override {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        m_steps = position;
        QCoreApplication::processEvents();
    }
    void text(const std::string&) override {}
    void end() override { m_end = m_clock.nsecsElapsed(); }
    bool cancelled() const override {
        if (m_stopAt < 0 || m_steps < m_stopAt) return false;
        if (m_stoppedAt < 0) m_stoppedAt = m_clock.nsecsElapsed();
        return true;
    }
    double seconds() const { return double(m_last) / 1e9; }
    double longestMs() const { return double(m_longest) / 1e6; }
    double afterLastMs() const { return double(m_end - m_last) / 1e6; }
    double stopToEndMs() const { return double(m_end - m_stoppedAt) / 1e6; }
    long long steps() const { return m_steps; }

private:
    QElapsedTimer m_clock;
    qint64 m_last = 0, m_longest = 0, m_end = 0;
    mutable qint64 m_stoppedAt = -1;
    long long m_steps = 0, m_stopAt;
};

void writePdf(benchmark::State& state, const std::string& db, const QString& name) {
    auto r = preparedFrom(ELoaiBaoCao::eBCNLThanh, db);
    if (!r) {
        state.SkipWithError("the report could not be prepared");
        return;
    }
    const QString path = pdfFolder().filePath(name);
    StepClock clock;
    for (auto _ : state) {
        QString error;
        if (!report::savePdf(r->Report().prepared(), path, {}, &error, &clock)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
    state.counters["pages"] = r->Report().pageCount();
    state.counters["pages_per_s"] = double(clock.steps()) / clock.seconds();
    state.counters["longest_step_ms"] = clock.longestMs();
    state.counters["closing_ms"] = clock.afterLastMs();
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
    // KP_BENCH_KEEP=<folder> keeps the PDF there (to compare two builds' reports).
    if (const char* keep = std::getenv("KP_BENCH_KEEP")) {
        const QString to = QDir(QString::fromLocal8Bit(keep)).filePath(name);
        QFile::remove(to);
        QFile::copy(path, to);
    }
}

void BM_MemberForcePdf(benchmark::State& state) { writePdf(state, database(), QStringLiteral("forces.pdf")); }
BENCHMARK(BM_MemberForcePdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same for the building KP_BENCH_WORK_DB names.
void BM_BuildingMemberForcePdf(benchmark::State& state) {
    const std::string db = buildingDatabase();
    if (db.empty()) {
        state.SkipWithError("KP_BENCH_WORK_DB names no working database");
        return;
    }
    writePdf(state, db, QStringLiteral("building.pdf"));
}
BENCHMARK(BM_BuildingMemberForcePdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// "Huỷ bỏ" at page 1,000 of the member-force PDF: from the press to the writer's return (no file left).
void BM_MemberForcePdfCancelled(benchmark::State& state) {
    auto r = preparedFrom(ELoaiBaoCao::eBCNLThanh, database());
    if (!r) {
        state.SkipWithError("the report could not be prepared");
        return;
    }
    const QString path = pdfFolder().filePath(QStringLiteral("cancelled.pdf"));
    StepClock clock(1000);
    for (auto _ : state) {
        QString error;
        if (report::savePdf(r->Report().prepared(), path, {}, &error, &clock) || QFileInfo::exists(path)) {
            state.SkipWithError("the PDF was written whole");
            return;
        }
    }
    state.counters["pages_written"] = double(clock.steps());
    state.counters["stop_to_return_ms"] = clock.stopToEndMs();
}
BENCHMARK(BM_MemberForcePdfCancelled)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MemberForcePdfPdftocairoAnchor(benchmark::State& state) {
    const QString in = pdfFolder().filePath(QStringLiteral("forces.pdf"));
    if (!QFileInfo::exists(in)) {
        state.SkipWithError("run BM_MemberForcePdf first");
        return;
    }
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("pdftocairo"), {QStringLiteral("-pdf"), in, pdfFolder().filePath(QStringLiteral("again.pdf"))});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError("pdftocairo failed");
            return;
        }
    }
}
BENCHMARK(BM_MemberForcePdfPdftocairoAnchor)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CombinationReportToPreview(benchmark::State& state) {
    combinationDatabase();
    for (auto _ : state) {
        auto r = prepared(ELoaiBaoCao::eKQToHop);
        if (!r) {
            state.SkipWithError("the report could not be prepared");
            return;
        }
        state.counters["pages"] = r->Report().prepared().pageCount();
    }
}
BENCHMARK(BM_CombinationReportToPreview)->Unit(benchmark::kMillisecond)->Iterations(2);

// The member jump to the first member and then to the last, once the report is laid out ("first_s": the
// first jump to the last member, which lays out the pages not yet laid out first).
void BM_MemberJumpToTheLastMember(benchmark::State& state) {
    auto r = prepared();
    if (!r) {
        state.SkipWithError("the report could not be prepared");
        return;
    }
    QComboBox* combo = r->ComboBox();
    const auto begun = std::chrono::steady_clock::now();
    combo->setCurrentIndex(combo->count() - 1);
    r->cbXemChiTietChange();
    state.counters["first_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    for (auto _ : state) {
        combo->setCurrentIndex(0);
        r->cbXemChiTietChange();
        combo->setCurrentIndex(combo->count() - 1);
        r->cbXemChiTietChange();
    }
}
BENCHMARK(BM_MemberJumpToTheLastMember)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    kp::restartWithHugePageArenas(argv); // as the program's start does
    kp::prepareProgramHeap(); // as the program's start does: its allocations behave as the program's
    return kp::bench::runQtBenchmarks<QApplication>(argc, argv);
}
