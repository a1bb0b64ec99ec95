// The beam steel report over a result database of 30,000 beam rows (1,000 beams of 30 stations): the
// runner's queries and the whole layout of the pages, as the report window gets them before it is shown.
// The combination viewer over 300,000 combination rows (2,000 members, 15 stations, 10 rows each): its
// load (the header lists, the envelope report built into the viewer) until the first page is shown.

#include "KpBuildPaths.h"
#include "com/framerep/Framerep.h"
#include "com/framerep/ui/ClsIn.h"
#include "com/framerep/ui/Designers.h"
#include "com/framerep/ui/Frmkqthnoiluc.h"
#include "platform/report/preview/ReportPreview.h"
#include "shared/db/Connection.h"

#include "../../QtBenchmarkMain.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

// 1,000 beams times 30 stations give the 30,000 rows of the report.
constexpr int kBeams = 1000;
constexpr int kStations = 30;

// The folder is made on first use, shared by both databases, and removed with its contents when
// the static object is destroyed at exit. Callers borrow the pointer and must not delete it.
QTemporaryDir* folder() {
    static QTemporaryDir dir;
    return &dir;
}

// Writes the beam results. Rows differ in number, name and station, with stations 0.25 apart from
// 0 to 7.25; the other columns hold the same values throughout.
std::string makeDatabase() {
    const std::string path = folder()->filePath(QStringLiteral("KetQua.db")).toStdString();
    auto c = db::Connection::open(path, db::OpenMode::Create);
    c->execute("CREATE TABLE Bangkqthepdam (ID INTEGER, Frame TEXT, Station REAL, Fat REAL, hamluongt REAL, "
               "Fad REAL, hamluongd REAL, Kctd REAL, m3max REAL, m3min REAL, v2max REAL, Ghichu TEXT)");
    // One transaction spans the 30,000 inserts, and the commit after the loops has to come before
    // the path is handed out for reading.
    c->begin();
    for (int b = 1; b <= kBeams; ++b)
        for (int s = 0; s < kStations; ++s)
            c->execute("INSERT INTO Bangkqthepdam VALUES (?, ?, ?, 4.02, 0.61, 3.08, 0.47, 150, 12.5, -20.75, 8.4, "
                       "'Đạt')",
                       {b, "B" + std::to_string(b), s * 0.25});
    c->commit();
    return path;
}

void BM_BeamSteelReport(benchmark::State& state) {
    // A static local builds the database once, outside the timed loop, even if the library calls
    // this function again.
    static const std::string path = makeDatabase();
    framerep::setLayoutFolder((QString::fromUtf8(KP_BINARY_DIR) + QStringLiteral("/Reports/framerep")));
    // The module state is shared by both benchmarks, so each sets the units and options it needs
    // before its loop.
    framerep::ModuleState& s = framerep::moduleState();
    s.ThongTinBaoCao.Donvimoiluc = "Ton";
    s.ThongTinBaoCao.Donvimoidai = "m";
    s.ThongTinBaoCao.TieuchuanTKcot = "TCVN 5574-91";
    int pages = 0;
    for (auto _ : state) {
        // Opening and closing the connection lie inside the loop and count towards the time.
        framerep::MoKetNoi(s.KetNoiKetQua, path);
        framerep::Designer designer(*framerep::designerInfo(QStringLiteral("RptThepDam")));
        framerep::ClsIn runner;
        // A result of 0 means success. The runner works on the designer passed in, whose report
        // then gives the page count.
        if (runner.RunInthepdam(designer, nullptr, true) != 0) state.SkipWithError("the report failed");
        pages = designer.report().pageCount();
        framerep::DongKetNoi(s.KetNoiKetQua, false);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_BeamSteelReport)->Unit(benchmark::kMillisecond)->Iterations(3);

// 2,000 members times 15 stations times 10 rows give 300,000 rows.
constexpr int kMembers = 2000;
constexpr int kMemberStations = 15;
constexpr int kRowsPerStation = 10;

// Writes the three tables for the viewer: combination rows, load cases and the list of
// combinations. The last two are small, with five and eight rows, so the size of the work comes
// from the first.
std::string makeCombinationDatabase() {
    const std::string path = folder()->filePath(QStringLiteral("ToHop.db")).toStdString();
    auto c = db::Connection::open(path, db::OpenMode::Create);
    c->execute("CREATE TABLE Bangkqtohop (XuatBC INTEGER, ID INTEGER, Frame TEXT, Station REAL, Load TEXT, P REAL, "
               "V2 REAL, V3 REAL, T REAL, M2 REAL, M3 REAL, KieuGT TEXT)");
    c->execute("CREATE TABLE BangLoadCases (ID INTEGER, TenTHTai TEXT, KieuTaiTrong TEXT, HSCB1 REAL, HSCB2 REAL, "
               "HSDB1 REAL, HSDB2 REAL)");
    c->execute("CREATE TABLE BangSLTHop (STT INTEGER, tenth TEXT, chon INTEGER, thanhphan TEXT)");
    c->begin();
    const char* cases[] = {"TT", "HT1", "HT2", "GX", "GY"};
    for (int i = 0; i < 5; ++i)
        c->execute("INSERT INTO BangLoadCases VALUES (?, ?, ?, 1, 0.9, 1, 0.9)", {i + 1, cases[i], cases[i]});
    // Makes TH1 to TH8; their number has to agree with SoToHop, set to 8 in the viewer benchmark.
    for (int i = 1; i <= 8; ++i)
        c->execute("INSERT INTO BangSLTHop VALUES (?, ?, -1, '1.00 [TT] + 0.90 [HT1]')", {i, "TH" + std::to_string(i)});
    // One label per row of a station, indexed by k below. Raising kRowsPerStation above 10 needs
    // more labels here, or the index runs past the end.
    static const char* kinds[] = {"Pmax", "Pmin", "V2max", "V2min", "V3max", "V3min", "M2max", "M2min", "M3max", "M3min"};
    // Member 1 is C1, with stations 0 to 3.5 in steps of 0.25 and ten rows at each, one per label.
    // Forces and the combination name TH3 are the same in every row.
    for (int m = 1; m <= kMembers; ++m)
        for (int s = 0; s < kMemberStations; ++s)
            for (int k = 0; k < kRowsPerStation; ++k)
                c->execute("INSERT INTO Bangkqtohop VALUES (-1, ?, ?, ?, 'TH3', -41.5, 2.25, 0.125, 0, 1.5, 7.0626, ?)",
                           {m, "C" + std::to_string(m), s * 0.25, kinds[k]});
    c->commit();
    return path;
}

void BM_CombinationViewer(benchmark::State& state) {
    static const std::string path = makeCombinationDatabase();
    framerep::setLayoutFolder((QString::fromUtf8(KP_BINARY_DIR) + QStringLiteral("/Reports/framerep")));
    framerep::ModuleState& s = framerep::moduleState();
    s.ThongTinBaoCao.Donvimoiluc = "Ton";
    s.ThongTinBaoCao.Donvimoidai = "m";
    s.ThongTinBaoCao.SoToHop = 8;
    s.ChophepinBaoCao = true;
    int pages = 0;
    for (auto _ : state) {
        framerep::MoKetNoi(s.KetNoiKetQua, path);
        // A new form per pass, so nothing kept in an earlier form shortens the load.
        framerep::Frmkqthnoiluc form;
        form.Form_Load();
        form.show();
        QApplication::processEvents(); // the first page painted
        pages = form.viewer()->pageCount();
        // Zero pages counts as a failure, since otherwise an empty report would pass as a very
        // fast one.
        if (pages == 0) state.SkipWithError("the combination report failed");
        form.ChoPhepUnLoad = true;
        form.close();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_CombinationViewer)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    // The viewer benchmark leaves KetNoiKetQua open after its loop, unlike the steel report, so
    // the function passed here closes it.
    return kp::bench::runQtBenchmarks<QApplication>(
        argc, argv, [] { framerep::DongKetNoi(framerep::moduleState().KetNoiKetQua, true); });
}
