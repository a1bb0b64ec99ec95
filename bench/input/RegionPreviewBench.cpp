// One preview of the display region dialog on a generated frame of 107,675 members: 25 x 25 columns at 6 m
// and 5 m bays over 60 levels of 3.3 m (36,875 columns, 70,800 beams, 37,500 nodes), HSmm 1000. The dialog
// is shown (offscreen); "Tất cả" of the X axes makes one preview of the whole frame: the members and
// slabs marked, every member drawn into the preview's document, the view turned and zoomed to extents and
// painted. Goal: under 1 s.

#include "app/input/display/TFormVungChon.h"
#include "app/view/RecordingViewHost.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "bench/QtBenchmarkMain.h"
#include "bench/view/TowerProject.h"
#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace kp;

constexpr int NX = 25, NY = 25, NZ = 60;

struct Khung {
    ProjectTables p = bench::toaNha({.trucX = NX, .trucY = NY, .tang = NZ - 1, .nhipX = 6.0, .nhipY = 5.0, .cao = 3.3,
                                   .san = false, .ngamChan = false});
    RecordingViewHost host;
    DocumentView v2{1920, 1080}, v3{1920, 1080};
    int man = 0;
    std::unique_ptr<TDoHoa> d;
    Khung() {
        p.CongTrinh.CaoChu = 0.2;
        for (std::size_t k = 0; k < p.model.MangTang.size(); ++k)
            p.model.MangTang[k].TenTang = "Tầng " + std::to_string(k);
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
    return kp::bench::runQtBenchmarks<QApplication>(argc, argv);
}
