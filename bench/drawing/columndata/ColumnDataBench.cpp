// The columns of a 10 x 10-bay, 30-storey building: 121 column nodes on each of the 30 plans that carry
// columns (31 plans with the roof), a BangThep of 10,000 rows (3,630 column rows and the beam rows of the
// storeys, which have no column text) written into a fresh working database. Goals: the column data built from
// it under 200 ms, every section of every column arranged ("ALL") under 1 s.

#include "drawing/columndata/ColumnArrangement.h"
#include "drawing/columndata/ColumnData.h"
#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace kp;
using namespace kp::drawing;
namespace fs = std::filesystem;

constexpr int kStoreys = 30;
constexpr int kLines = 11;

std::string text(double a, double b, double c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f-%.2f-%.2f", a, b, c);
    return buf;
}

// The plans, and the working database the design run would have written for them.
struct Building {
    LibraryState state;
    std::string db;
    fs::path dir;

    Building() {
        dir = fs::temp_directory_path() / "kp-column-data-bench";
        fs::remove_all(dir);
        fs::create_directories(dir);
        db = (dir / "work.mdb").string();
        auto c = db::Connection::open(db, db::OpenMode::Create);
        c->execute("CREATE TABLE BangThep (ID SMALLINT, Fadamt TEXT(255), fadamd TEXT(255), fa3cott TEXT(50), "
                   "fa2cott TEXT(50), xm DOUBLE, ym DOUBLE, zm DOUBLE, zd DOUBLE, zc DOUBLE, DKDai BYTE DEFAULT 8)");
        db::Transaction t(*c);
        auto& kc = state.CacMatBangKetCau;
        for (int i = 0; i < kLines; ++i) {
            kc.CacTrucKienTruc.CacTKTPhuongX.push_back({std::to_string(i + 1), 6000.0 * i});
            kc.CacTrucKienTruc.CacTKTPhuongY.push_back({std::string(1, static_cast<char>('A' + i)), 5000.0 * i});
        }
        int id = 0;
        for (int s = 0; s <= kStoreys; ++s) {
            KMatBangKetCau mb;
            mb.CaoDoMBKC = 3300.0 * s;
            for (int i = 0; i < kLines && s < kStoreys; ++i)
                for (int j = 0; j < kLines; ++j) {
                    KNutGiaoTruc n;
                    n.STTGoc = ++id;
                    n.X = 6000.0 * i;
                    n.Y = 5000.0 * j;
                    n.TenCot = "C" + std::to_string(i * kLines + j + 1);
                    const bool round = (i + j) % 7 == 0;
                    n.TietDienCot.KieuTietDien = round ? 1 : 0;
                    n.TietDienCot.B = round ? 600 : 400;
                    n.TietDienCot.H = round ? 0 : 600 - 100 * (s / 10);
                    n.KieuBoTri = (i + j) % 3 == 0 ? 2 : 1;
                    mb.CacNutGiaoTruc.CacNutGiaoTruc.push_back(n);
                    const double base = 8 + 0.5 * ((i + 2 * j + s) % 17) + 0.3 * (kStoreys - s);
                    c->execute("INSERT INTO BangThep(ID, fa3cott, fa2cott, zd, zc) VALUES(?, ?, ?, ?, ?)",
                               {id, text(base, 0.6 * base, 0.9 * base),
                                round ? std::string("N/A") : text(0.5 * base, 0.3 * base, 0.4 * base),
                                3300.0 * s, 3300.0 * (s + 1)});
                }
            kc.MBKC.push_back(mb);
        }
        // Beam rows up to 10,000 in all.
        while (id < 10000)
            c->execute("INSERT INTO BangThep(ID, Fadamt, fadamd, zd, zc) VALUES(?, '5-2-5', '2-4-2', 0, 0)", {++id});
        t.commit();
    }
    ~Building() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_ColumnDataFromTheDesignResults(benchmark::State& st) {
    Building b;
    std::string message;
    for (auto _ : st) {
        const bool ok = XuLySoLieuVeCot(b.state, true, b.db, message);
        benchmark::DoNotOptimize(ok);
    }
    st.counters["columns"] = b.state.DuLieuCotVe.socot;
    st.counters["storeys"] = b.state.DuLieuCotVe.sotang;
}
BENCHMARK(BM_ColumnDataFromTheDesignResults)->Unit(benchmark::kMillisecond);

void BM_ArrangementOfEveryColumn(benchmark::State& st) {
    Building b;
    // A few of the heaviest sections cannot be arranged and are listed in a message: not shown here.
    ui::SilentNotifier silent;
    ui::ScopedNotifier guard{silent};
    std::string message;
    XuLySoLieuVeCot(b.state, true, b.db, message);
    const KDuLieuCot fresh = b.state.DuLieuCotVe;
    KDuLieuCot d;
    for (auto _ : st) {
        st.PauseTiming();
        d = fresh;
        st.ResumeTiming();
        TuDongBoTriThepCot(b.state, d, "ALL");
        benchmark::DoNotOptimize(d.mtcot.data());
    }
    st.counters["bars of C1, storey 1"] = d.mtcot.at(1).MCthep.at(1).sthep;
    st.counters["error"] = b.state.LoiBoTriThep ? 1 : 0;
}
BENCHMARK(BM_ArrangementOfEveryColumn)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
