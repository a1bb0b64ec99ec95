// The 2D view of the working plane on a generated building: 11 x 11 columns at 6 m in both directions over
// 30 storeys of 3.5 m (10230 members, 3000 slab panels), HSmm 1000, views of 1920 x 1080:
//   - Create2Dview of the plan of storey 15 with its labels, in each label mode but the steel areas;
//   - Create2Dview of the "XZ" elevation through the middle Y axis;
//   - the steel-area mode with 10000 BangThep rows, on the plan and on the elevation;
//   - DrawShell of both views (3000 panels);
//   - the reader's view step: the 3D view, the slabs, the 2D plan with its labels and the slab labels.

#include "KpBuildPaths.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/RecordingViewHost.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "bench/QtBenchmarkMain.h"
#include "platform/cad/render/QtTextMetrics.h"
#include "shared/db/Connection.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace kp;

// SteelDb indexes the first 10000 members directly, so the building must keep at least that many;
// it now has 30 x (121 columns + 110 X beams + 110 Y beams) = 10230.
constexpr int SoTruc = 11;
constexpr int SoTang = 30;
constexpr double Nhip = 6.0;
constexpr double Cao = 3.5;
constexpr int TangMatBang = 15;

// Node numbers start at 1 and run along X first, then Y, then up: ten(2, 1, 1) = 121 + 11 + 2 + 1
// = 135. The node loop in toaNha pushes in the same order, so node n lies at index n - 1 of
// MangNut.
int ten(int i, int j, int k) { return k * SoTruc * SoTruc + j * SoTruc + i + 1; }

ProjectTables toaNha() {
    ProjectTables p;
    p.HS.HSmm = 1000;
    p.CongTrinh.CaoChu = 0.25;
    p.CongTrinh.DVGocDai = p.CongTrinh.DVMoiDai = "m";
    p.CongTrinh.DVGocLuc = p.CongTrinh.DVMoiLuc = "Ton";
    Model& m = p.model;
    for (int i = 0; i < SoTruc; ++i) {
        KTrucKT t;
        t.ToaDo = i * Nhip;
        t.TrucChinh = t.HienThi = true;
        t.TenKT = std::to_string(i + 1);
        // The X axis is stored before the record is renamed and stored again as the Y axis, so
        // both share position and flags: X axes are 1 to 11, Y axes A to K.
        m.MangTrucX.push_back(t);
        t.TenKT = std::string(1, static_cast<char>('A' + i));
        m.MangTrucY.push_back(t);
    }
    // The base level counts too, giving 31 levels; level k is at index k, which is what the storey
    // index in kMatBang relies on.
    for (int k = 0; k <= SoTang; ++k) {
        KTang t;
        t.ToaDo = k * Cao;
        t.TrucChinh = t.HienThi = true;
        m.MangTang.push_back(t);
    }
    TTietDien cot, dam;
    cot.TenTietDien = "C40x60";
    cot.Chieurong = 0.4;
    cot.Chieucao = 0.6;
    cot.Kieuthietke = "Cot";
    dam.TenTietDien = "D22x50";
    dam.Chieurong = 0.22;
    dam.Chieucao = 0.5;
    dam.Kieuthietke = "Dam";
    m.DsTietDien = {cot, dam};
    m.DsTruongHopTai.resize(1);
    m.DsTruongHopTai[0].Tentai = "TT";
    for (int k = 0; k <= SoTang; ++k)
        for (int j = 0; j < SoTruc; ++j)
            for (int i = 0; i < SoTruc; ++i) {
                T3DPoint n;
                n.Ten = ten(i, j, k);
                n.x = i * Nhip;
                n.y = j * Nhip;
                n.z = k * Cao;
                if (k == 0) n.DKB = "111111";
                m.MangNut.push_back(n);
            }
    // Takes node numbers, not indices. dir is 1 along X, 2 along Y and 3 for a column, and it
    // picks the section, the name prefix and which parent name is filled. The midpoint is in
    // metres.
    auto thanh = [&](int a, int b, std::uint8_t dir, double xm, double ym, double zm, const std::string& me) {
        TGraphLine t;
        // The size is read before the push, so members are numbered from 1 and member n is at
        // index n - 1.
        t.Ten = static_cast<int>(m.MangThanh.size()) + 1;
        t.StartPoint = a;
        t.StopPoint = b;
        t.Parallel = dir;
        t.xm = xm, t.ym = ym, t.zm = zm;
        t.TD = dir == 3 ? "C40x60" : "D22x50";
        t.TenTD = (dir == 3 ? "C" : "B") + std::to_string(t.Ten);
        (dir == 3 ? t.TenCotMe : t.TenDamMe) = me;
        m.MangThanh.push_back(t);
    };
    // Starts above the base because each column reaches down to level k - 1; the base therefore
    // gets no beams.
    for (int k = 1; k <= SoTang; ++k)
        for (int j = 0; j < SoTruc; ++j)
            for (int i = 0; i < SoTruc; ++i) {
                const double x = i * Nhip, y = j * Nhip, z = k * Cao;
                // The parent name leaves out the storey, so the 30 pieces of one column line share
                // it. Beams instead share a name along one axis of one storey: k = 15, j = 3 gives
                // DX1503.
                thanh(ten(i, j, k - 1), ten(i, j, k), 3, x, y, z - Cao / 2, "C" + std::to_string(j * SoTruc + i));
                if (i + 1 < SoTruc)
                    thanh(ten(i, j, k), ten(i + 1, j, k), 1, x + Nhip / 2, y, z, "DX" + std::to_string(k * 100 + j));
                if (j + 1 < SoTruc)
                    thanh(ten(i, j, k), ten(i, j + 1, k), 2, x, y + Nhip / 2, z, "DY" + std::to_string(k * 100 + i));
            }
    for (int k = 1; k <= SoTang; ++k)
        for (int j = 0; j + 1 < SoTruc; ++j)
            for (int i = 0; i + 1 < SoTruc; ++i) {
                TShell s;
                s.Ten = static_cast<int>(m.MangTam.size()) + 1;
                // The outline is closed by repeating the first corner, and DinhOffSet below
                // follows the same corner order.
                s.DinhSan = {ten(i, j, k), ten(i + 1, j, k), ten(i + 1, j + 1, k), ten(i, j + 1, k), ten(i, j, k)};
                // Panel corners are in millimetres while the nodes are in metres: bay i = 2 starts
                // at 12000.
                const double x0 = i * Nhip * 1000, y0 = j * Nhip * 1000, d = Nhip * 1000;
                s.DinhOffSet = {{x0, y0, 0}, {x0 + d, y0, 0}, {x0 + d, y0 + d, 0}, {x0, y0 + d, 0}, {x0, y0, 0}};
                // Mixed units: x and y in millimetres, z in metres. The first bay of storey 15
                // gives {3000, 3000, 52.5}.
                s.TamShell = {x0 + d / 2, y0 + d / 2, k * Cao};
                // Bays with i + j equal to 0, 7 or 14 get kind 2: 14 of the 100 in each storey.
                s.kieusan = (i + j) % 7 == 0 ? 2 : 1;
                s.TD = "S12";
                s.TT_S = {{-0.4}};
                m.MangTam.push_back(s);
            }
    return p;
}

struct Scene {
    ProjectTables project = toaNha();
    RecordingViewHost host;
    DocumentView vd2D{1920, 1080};
    DocumentView vd3D{1920, 1080};
    int manHinh = 0;
    cad::QtTextMetrics metrics;
    std::unique_ptr<TDoHoa> doHoa;

    Scene() {
        vd2D.document().setTextMetrics(&metrics);
        vd3D.document().setTextMetrics(&metrics);
        doHoa = std::make_unique<TDoHoa>(project, host, vd2D, vd3D, manHinh);
        doHoa->LimitKhongGian();
        doHoa->InitGraPhic();
        doHoa->Create3DView();
    }
    // metrics is declared after the views and so is destroyed before them; the documents must drop
    // their pointers to it first.
    ~Scene() {
        vd2D.document().setTextMetrics(nullptr);
        vd3D.document().setTextMetrics(nullptr);
    }
};

const CurrentPlane kMatBang{"XY", 0, 0, TangMatBang};
// The integer division gives index 5, the sixth of the 11 Y axes, at y = 30 m.
const CurrentPlane kMatDung{"XZ", 0, SoTruc / 2, 0};

// Argument: the label mode (eKieuHienThi ordinal).
void BM_Create2DviewPlan(benchmark::State& state) {
    Scene s;
    s.doHoa->setHienThi(static_cast<eKieuHienThi>(state.range(0)));
    s.doHoa->Cp = kMatBang;
    for (auto _ : state) benchmark::DoNotOptimize(s.doHoa->Create2Dview(true, s.doHoa->Cp, 0));
    state.counters["entities2D"] = s.vd2D.document().count();
}
// Runs ordinals 0 to 5, 7 and 8; 6 is left out.
BENCHMARK(BM_Create2DviewPlan)->DenseRange(0, 5)->Arg(7)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_Create2DviewElevation(benchmark::State& state) {
    Scene s;
    s.doHoa->setHienThi(eKieuHienThi::eTenThanh);
    s.doHoa->Cp = kMatDung;
    for (auto _ : state) benchmark::DoNotOptimize(s.doHoa->Create2Dview(true, s.doHoa->Cp, 0));
    state.counters["entities2D"] = s.vd2D.document().count();
}
BENCHMARK(BM_Create2DviewElevation)->Unit(benchmark::kMillisecond);

// A working copy of the project template with one BangThep row for each of the first 10000 members.
struct SteelDb {
    std::filesystem::path file;
    explicit SteelDb(const Model& m) {
        // The process id in the name keeps benchmark processes running at the same time from
        // sharing a file.
        file = std::filesystem::temp_directory_path() / ("kp_bench_steel_" + std::to_string(::getpid()) + ".mdb");
        std::filesystem::copy_file(std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", file,
                                   std::filesystem::copy_options::overwrite_existing);
        auto c = db::Connection::open(file.string());
        c->begin();
        // Members are stored storey by storey, 341 each, so the rows cover storeys 1 to 29 and the
        // first 111 members of storey 30. The plan of storey 15 is fully covered; the top storey
        // of the middle elevation has no rows.
        for (int i = 0; i < 10000; ++i) {
            const TGraphLine& t = m.MangThanh[static_cast<size_t>(i)];
            const T3DPoint& a = m.MangNut[static_cast<size_t>(m.LayTTNut(t.StartPoint))];
            const T3DPoint& b = m.MangNut[static_cast<size_t>(m.LayTTNut(t.StopPoint))];
            const bool cot = t.Parallel == 3;
            // Midpoints and end heights are written in millimetres: the sum of two metre values
            // times 500 is their mean times 1000, so 6 and 12 give 9000. Columns fill only the two
            // cott fields, beams only the other two.
            c->execute("INSERT INTO BangThep (ID, Fadamt, fadamd, fa3cott, fa2cott, xm, ym, zm, zd, zc) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {i + 1, cot ? db::DbValue() : db::DbValue(std::string("12.3")),
                        cot ? db::DbValue() : db::DbValue(std::string("8.1")),
                        cot ? db::DbValue(std::string("14.2-12.1")) : db::DbValue(),
                        cot ? db::DbValue(std::string("9.5-9.5")) : db::DbValue(), (a.x + b.x) * 500,
                        (a.y + b.y) * 500, (a.z + b.z) * 500, a.z * 1000, b.z * 1000});
        }
        c->commit();
    }
    ~SteelDb() { std::filesystem::remove(file); }
};

// Argument: 0 the plan, 1 the elevation.
void BM_SteelLabels(benchmark::State& state) {
    Scene s;
    // Declared after the scene whose model it reads, so the file is removed before the scene goes.
    SteelDb steel(s.project.model);
    s.host.tepCSDL = steel.file.string();
    s.doHoa->HienThiThepCot = s.doHoa->HienThiThepDam = true;
    s.doHoa->setHienThi(eKieuHienThi::eDTThep);
    s.doHoa->Cp = state.range(0) == 0 ? kMatBang : kMatDung;
    for (auto _ : state) benchmark::DoNotOptimize(s.doHoa->Create2Dview(true, s.doHoa->Cp, 0));
    // Counted after the timing, from the document the last run left; zero would mean that no steel
    // labels were drawn.
    int steelTexts = 0;
    for (int i = 0; i < s.vd2D.document().count(); ++i) {
        const std::string& l = s.vd2D.document().item(i).layer;
        steelTexts += l == "ThepCot" || l == "ThepDam";
    }
    state.counters["steelTexts"] = steelTexts;
}
BENCHMARK(BM_SteelLabels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DrawShellBothViews(benchmark::State& state) {
    Scene s;
    s.doHoa->Cp = kMatBang;
    for (auto _ : state) s.doHoa->DrawShell(s.vd2D, s.vd3D, true, true);
    // The number of panels in the model, not of entities drawn.
    state.counters["panels"] = static_cast<double>(s.project.model.MangTam.size());
}
BENCHMARK(BM_DrawShellBothViews)->Unit(benchmark::kMillisecond);

// The reader's view step on freshly set-up documents (the building is made outside the timing).
struct Fresh {
    ProjectTables project = toaNha();
    RecordingViewHost host;
    DocumentView vd2D{1920, 1080}, vd3D{1920, 1080};
    int manHinh = 0;
    // Must stay last, as it is constructed from the members above.
    TDoHoa d{project, host, vd2D, vd3D, manHinh};
    Fresh() {
        d.LimitKhongGian();
        d.InitGraPhic();
        d.Cp = kMatBang;
    }
};

void BM_BuildViews(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<Fresh>();
        state.ResumeTiming();
        TDoHoa& d = f->d;
        d.ZoomExtent();
        d.Create3DView();
        d.DrawShell(f->vd2D, f->vd3D, false, true);
        // Passes the project's text height of 0.25, where the other benchmarks pass 0.
        d.Create2Dview(true, d.Cp, f->project.CongTrinh.CaoChu);
        d.HienThiThongSoSan(d.Cp);
        d.TinhTongPhanTu();
        state.PauseTiming();
        state.counters["entities"] = f->vd2D.document().count() + f->vd3D.document().count();
        // The teardown is kept out of the timing, and the reference d must not be used after it.
        // The timer is then resumed because the next pass begins by pausing it.
        f.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildViews)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return kp::bench::runQtBenchmarks<QGuiApplication>(argc, argv);
}
