// The beam steel report over a result database of 30,000 beam rows (1,000 beams of 30 stations): the
// runner's queries and the whole layout of the pages, as the report window gets them before it is shown.

#include "KpBuildPaths.h"
#include "com/framerep/Framerep.h"
#include "com/framerep/ui/ClsIn.h"
#include "com/framerep/ui/Designers.h"
#include "shared/db/Connection.h"

#include "../../QtBenchmarkMain.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

constexpr int kBeams = 1000;
constexpr int kStations = 30;

QTemporaryDir* folder() {
    static QTemporaryDir dir;
    return &dir;
}

std::string makeDatabase() {
    const std::string path = folder()->filePath(QStringLiteral("KetQua.db")).toStdString();
    auto c = db::Connection::open(path, db::OpenMode::Create);
    c->execute("CREATE TABLE Bangkqthepdam (ID INTEGER, Frame TEXT, Station REAL, Fat REAL, hamluongt REAL, "
               "Fad REAL, hamluongd REAL, Kctd REAL, m3max REAL, m3min REAL, v2max REAL, Ghichu TEXT)");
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
    static const std::string path = makeDatabase();
    framerep::setLayoutFolder(QStringLiteral(KP_BINARY_DIR "/Reports/framerep"));
    framerep::ModuleState& s = framerep::moduleState();
    s.ThongTinBaoCao.Donvimoiluc = "Ton";
    s.ThongTinBaoCao.Donvimoidai = "m";
    s.ThongTinBaoCao.TieuchuanTKcot = "TCVN 5574-91";
    int pages = 0;
    for (auto _ : state) {
        framerep::MoKetNoi(s.KetNoiKetQua, path);
        framerep::Designer designer(*framerep::designerInfo(QStringLiteral("RptThepDam")));
        framerep::ClsIn runner;
        if (runner.RunInthepdam(designer, nullptr, true) != 0) state.SkipWithError("the report failed");
        pages = designer.report().pageCount();
        framerep::DongKetNoi(s.KetNoiKetQua, false);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_BeamSteelReport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return kp::bench::runQtBenchmarks<QApplication>(
        argc, argv, [] { framerep::DongKetNoi(framerep::moduleState().KetNoiKetQua, true); });
}
