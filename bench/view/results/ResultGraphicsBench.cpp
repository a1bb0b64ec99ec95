// The load and result graphics on a generated frame of 10 x 10 bays (6 m) and 10 storeys (3.5 m): 1331
// nodes, 1210 columns and 2200 beams (3410 members), HSmm 1000, both views shown:
//   - the envelope diagrams of every member (three elements each, seven stations per element, the
//     combination file written through the solver's block writer) drawn into both documents, for M3 and
//     for N, with values, the file already read (a change of component or a return to a case);
//   - reading and checking that combination file (paid once by the first drawing of a case);
//   - VeLaiToanBoTaiTrong of one case with one distributed and one point load on every member and 1200
//     loaded nodes, both views in the load state, with values.
// Aim: under 300 ms each, so that changing the component or the case feels immediate.

#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/ResultFilesBlock.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/RecordingViewHost.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "app/view/results/ResultGraphics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include <stdlib.h>

namespace {

using namespace kp;

constexpr int N = 11; // axes in each direction
constexpr int T = 10; // storeys above the base
constexpr int Phan = 3;
constexpr int Mc = 7;

int ten(int i, int j, int k) { return k * N * N + j * N + i + 1; }

ProjectTables khung() {
    ProjectTables p;
    p.HS.HSmm = 1000;
    p.CongTrinh.CaoChu = 0.25;
    Model& m = p.model;
    for (int i = 0; i < N; ++i) {
        KTrucKT t;
        t.ToaDo = 6.0 * i;
        m.MangTrucX.push_back(t);
        m.MangTrucY.push_back(t);
    }
    for (int k = 0; k <= T; ++k) {
        KTang t;
        t.ToaDo = 3.5 * k;
        m.MangTang.push_back(t);
    }
    for (int k = 0; k <= T; ++k)
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i) {
                T3DPoint n;
                n.Ten = ten(i, j, k);
                n.x = 6.0 * i;
                n.y = 6.0 * j;
                n.z = 3.5 * k;
                m.MangNut.push_back(n);
            }
    auto them = [&](int a, int b, int par) {
        TGraphLine t;
        t.Ten = static_cast<int>(m.MangThanh.size()) + 1;
        t.StartPoint = a;
        t.StopPoint = b;
        t.Parallel = static_cast<std::uint8_t>(par);
        m.MangThanh.push_back(t);
    };
    for (int k = 0; k < T; ++k)
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i) them(ten(i, j, k), ten(i, j, k + 1), 3);
    for (int k = 1; k <= T; ++k)
        for (int j = 0; j < N; ++j)
            for (int i = 0; i + 1 < N; ++i) {
                them(ten(i, j, k), ten(i + 1, j, k), 1);
                them(ten(j, i, k), ten(j, i + 1, k), 2);
            }
    TTruonghoptai ca;
    ca.Tentai = "TT";
    m.DsTruongHopTai = {ca};
    m.capNhatSoTruongHopTai();
    for (TGraphLine& t : m.MangThanh) {
        TTThanh& l = t.TT[0];
        l.SoTTT = 2;
        l.Tai[1] = TTaiThanh{20, 0, -2, 1, -2, 0, 0, 0, 0};
        l.Tai[2] = TTaiThanh{9, 0.5, -5, 0, 0, 0, 0, 0, 0};
    }
    for (size_t i = 0; i < 1200 && i < m.MangNut.size(); ++i) m.MangNut[i].TT[0] = TTaiNut{1, 2, -3, 0.5, 0, 0};
    return p;
}

// The combination file of the frame: three elements per member, stations along each element.
void ghiToHop(const ProjectTables& p, const std::string& tep) {
    solver::TReadWriteBlockNoiLuc w;
    w.TaoGhiToHop(tep);
    const Model& m = p.model;
    for (size_t k = 0; k < m.MangThanh.size(); ++k) {
        const TGraphLine& t = m.MangThanh[k];
        const T3DPoint& a = m.MangNut[static_cast<size_t>(m.LayTTNut(t.StartPoint))];
        const T3DPoint& b = m.MangNut[static_cast<size_t>(m.LayTTNut(t.StopPoint))];
        const double L = std::hypot(b.x - a.x, b.y - a.y, b.z - a.z) / Phan;
        for (int e = 0; e < Phan; ++e) {
            solver::KNoiLucth r;
            r.tenPtMe = static_cast<int>(k) + 1;
            r.ten = static_cast<int>(k) * Phan + e + 1;
            r.smc_bc = Mc;
            r.Tong_mc = Mc;
            r.vtmc.assign(Mc + 1, 0.0);
            r.nlthmc.assign(Mc + 1, {});
            r.nldhmc.assign(Mc + 1, {});
            r.chth.assign(Mc + 1, {});
            r.KieuGT.assign(Mc + 1, {});
            for (int s = 1; s <= Mc; ++s) {
                r.vtmc[static_cast<size_t>(s)] = L * (s - 1) / (Mc - 1);
                const double x = (e * L + r.vtmc[static_cast<size_t>(s)]) / (L * Phan);
                for (int v = 1; v <= 6; ++v) {
                    const double f = std::sin(6.28 * x + v) * (10 + v);
                    r.nlthmc[static_cast<size_t>(s)][static_cast<size_t>(2 * v - 1)].NL[static_cast<size_t>(v)] = f + 2;
                    r.nlthmc[static_cast<size_t>(s)][static_cast<size_t>(2 * v)].NL[static_cast<size_t>(v)] = f - 2;
                }
            }
            w.GhiKhoiToHop(r);
        }
    }
    w.DongToHop();
}

struct Canh {
    Canh() {
        char mau[] = "/tmp/kp-bench-results-XXXXXX";
        thuMuc = mkdtemp(mau);
        pt = khung();
        pt.CongTrinh.TepVesk = thuMuc + "/Khung.tzk";
        ghiToHop(pt, solver::resultFileName(pt.CongTrinh.TepVesk, "ff", 2));
        doHoa = std::make_unique<TDoHoa>(pt, host, vd2D, vd3D, manHinh, &graphics);
        doHoa->Cp = {"XZ", 0, 5, 0};
        graphics.ketQua().TyLeBieuDo = 0.05;
    }
    ~Canh() {
        std::error_code ec;
        std::filesystem::remove_all(thuMuc, ec);
    }
    std::string thuMuc;
    ProjectTables pt;
    RecordingViewHost host;
    DocumentView vd2D{1920, 1080};
    DocumentView vd3D{1920, 1080};
    int manHinh = 0;
    ResultGraphics graphics;
    std::unique_ptr<TDoHoa> doHoa;
};

Canh& canh() {
    static Canh c;
    return c;
}

void BM_EnvelopeDiagrams(benchmark::State& state) {
    Canh& c = canh();
    c.doHoa->HienThiSoDo2D = c.doHoa->HienThiSoDo3D = eTheHienSoDo::eNoiLuc;
    c.doHoa->THT_BieuDo = 1; // the envelope
    c.doHoa->Bdnow = static_cast<int>(state.range(0));
    c.doHoa->DrawFrameForce(true, 0, &c.vd3D, &c.vd2D, true, true, true, true); // the file read once
    for (auto _ : state) c.doHoa->DrawFrameForce(true, 0, &c.vd3D, &c.vd2D, true, true, true, true);
    state.counters["entities3D"] = c.vd3D.document().count();
}
BENCHMARK(BM_EnvelopeDiagrams)->Arg(5)->Arg(0)->Unit(benchmark::kMillisecond);

// Reading and checking the combination file itself (the first drawing of a case pays it once).
void BM_EnvelopeFileRead(benchmark::State& state) {
    Canh& c = canh();
    for (auto _ : state) {
        std::shared_ptr<const TepNoiLuc> tep;
        benchmark::DoNotOptimize(docTepNoiLuc(c.pt.model, 1000, c.pt.CongTrinh.TepVesk, 2, tep));
    }
}
BENCHMARK(BM_EnvelopeFileRead)->Unit(benchmark::kMillisecond);

void BM_RedrawAllLoads(benchmark::State& state) {
    Canh& c = canh();
    c.doHoa->HienThiSoDo2D = c.doHoa->HienThiSoDo3D = eTheHienSoDo::eTaiTrong;
    c.doHoa->setHienThi(eKieuHienThi::eGiaTriTaiTrong);
    for (auto _ : state) c.doHoa->VeLaiToanBoTaiTrong(0);
    state.counters["entities3D"] = c.vd3D.document().count();
}
BENCHMARK(BM_RedrawAllLoads)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
