// One preview of the display region dialog on a generated frame of 107,675 members: 25 x 25 columns at 6 m
// and 5 m bays over 60 levels of 3.3 m (36,875 columns, 70,800 beams, 37,500 nodes), HSmm 1000. The dialog
// is shown (offscreen); "Tất cả" of the X axes makes one preview of the whole frame: the members and
// slabs marked, every member drawn into the preview's document, the view turned and zoomed to extents and
// painted. Goal: under 1 s.

#include "app/input/display/TFormVungChon.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/RecordingViewHost.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace kp;

constexpr int NX = 25, NY = 25, NZ = 60;

struct Khung {
    ProjectTables p;
    RecordingViewHost host;
    DocumentView v2{1920, 1080}, v3{1920, 1080};
    int man = 0;
    std::unique_ptr<TDoHoa> d;
    Khung() {
        p.HS.HSmm = 1000;
        p.CongTrinh.CaoChu = 0.2;
        Model& m = p.model;
        for (int i = 0; i < NX; ++i) {
            KTrucKT t;
            t.ToaDo = i * 6.0;
            t.TrucChinh = true;
            t.HienThi = true;
            m.MangTrucX.push_back(t);
        }
        for (int j = 0; j < NY; ++j) {
            KTrucKT t;
            t.ToaDo = j * 5.0;
            t.TrucChinh = true;
            t.HienThi = true;
            m.MangTrucY.push_back(t);
        }
        for (int k = 0; k < NZ; ++k) {
            KTang t;
            t.ToaDo = k * 3.3;
            t.TrucChinh = true;
            t.HienThi = true;
            t.TenTang = "Tầng " + std::to_string(k);
            m.MangTang.push_back(t);
        }
        auto ten = [](int i, int j, int k) { return 1 + i + NX * (j + NY * k); };
        for (int k = 0; k < NZ; ++k)
            for (int j = 0; j < NY; ++j)
                for (int i = 0; i < NX; ++i) {
                    T3DPoint n;
                    n.Ten = ten(i, j, k);
                    n.x = i * 6.0;
                    n.y = j * 5.0;
                    n.z = k * 3.3;
                    m.MangNut.push_back(n);
                }
        int soThanh = 0;
        auto thanh = [&](int a, int b, std::uint8_t parallel) {
            TGraphLine t;
            t.Ten = ++soThanh;
            t.StartPoint = a;
            t.StopPoint = b;
            t.Parallel = parallel;
            m.MangThanh.push_back(t);
        };
        for (int k = 1; k < NZ; ++k)
            for (int j = 0; j < NY; ++j)
                for (int i = 0; i < NX; ++i) {
                    thanh(ten(i, j, k - 1), ten(i, j, k), 3);
                    if (i > 0) thanh(ten(i - 1, j, k), ten(i, j, k), 1);
                    if (j > 0) thanh(ten(i, j - 1, k), ten(i, j, k), 2);
                }
        d = std::make_unique<TDoHoa>(p, host, v2, v3, man);
        d->InitGraPhic();
        d->LimitKhongGian();
    }
};

void BM_XemTruocVungChon(benchmark::State& state) {
    Khung k;
    RememberedDialogValues nho;
    input::TFormVungChon dlg(*k.d, nho.DLFormVungChon);
    dlg.show();
    QApplication::processEvents();
    auto* tatCa = dlg.findChild<QPushButton*>("BtnAllX");
    for (auto _ : state) {
        tatCa->click();
        QApplication::processEvents();
    }
    state.counters["members"] = static_cast<double>(k.p.model.MangThanh.size());
    state.counters["drawn"] = static_cast<double>(dlg.VDView().document().count());
}
BENCHMARK(BM_XemTruocVungChon)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
