// The main window's share of "Xóa thanh" on a large model, and the arrangement of the child windows after a
// resize.
//
// "Xóa thanh": 10,000 members (8,000 beam spans of 4,000 parent beams, 2,000 columns) and 2,000 real beam
// groups, each of two parent beams, the first its representative. 5,000 members are selected, none of a
// representative: the spans of the parents D2001 to D4000 (each the second entry of a group) and the columns
// C1001 to C2000. Timed: the walk with its list of deleted parents, and the cleaning of the group lists;
// the deletion itself (the view engine's) is done between them untimed.
//
// "SapLaiCuaSo": the calculation alone for a resized 3D, 2D and drawing window, and the main window's call
// (read the three child windows, calculate, apply) after its 3D window was resized.

#include "app/shell/TFormMain.h"
#include "app/shell/WindowLayout.h"
#include "app/shell/XoaThanh.h"
#include "app/view/ModelViews.h"
#include "bench/QtBenchmarkMain.h"
#include "bench/shell/MainWindowWorld.h"
#include "platform/ui/Notifier.h"

#include <QApplication>
#include <QMdiSubWindow>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace kp;
namespace fs = std::filesystem;

constexpr int SoDamMe = 4000;   // parent beams, two spans each
constexpr int SoCotMe = 2000;   // parent columns, one member each
constexpr int SoNhomDam = 2000; // real beam groups

struct MoHinhXoa {
    Model model;
    GroupLists groups;
};

MoHinhXoa moHinh() {
    MoHinhXoa r;
    Model& m = r.model;
    auto them = [&m](std::uint8_t parallel, const std::string& me, bool chon) {
        TGraphLine t;
        t.Ten = static_cast<int>(m.MangThanh.size()) + 1;
        t.Parallel = parallel;
        (parallel == 3 ? t.TenCotMe : t.TenDamMe) = me;
        t.select = chon;
        m.MangThanh.push_back(std::move(t));
    };
    // Parents of kept and deleted beams alternate through the member array, as storeys of a frame would.
    for (int i = 1; i <= SoDamMe / 2; ++i) {
        for (int k = 0; k < 2; ++k) them(1 + k, "D" + std::to_string(i), false);
        for (int k = 0; k < 2; ++k) them(1 + k, "D" + std::to_string(i + SoDamMe / 2), true);
    }
    for (int i = 1; i <= SoCotMe; ++i) them(3, "C" + std::to_string(i), i > SoCotMe / 2);
    for (int g = 0; g < SoNhomDam; ++g) {
        TNhomDam n;
        n.Ten = "ND" + std::to_string(g + 1);
        n.KieuNhom = true;
        n.DaiDien = "D" + std::to_string(g + 1);
        n.DanhSachDam = {n.DaiDien, "D" + std::to_string(g + 1 + SoNhomDam)};
        r.groups.DsNhomDam.push_back(std::move(n));
    }
    return r;
}

void BM_XoaThanh_PhanCuaSoChinh(benchmark::State& state) {
    const MoHinhXoa goc = moHinh();
    std::size_t daXoa = 0, conLai = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MoHinhXoa w = goc;
        state.ResumeTiming();
        const std::vector<std::string> me =
            ChonThanhXoa(w.model, w.groups, [](bool, int) { return TraLoiDaiDien{2, {}}; });
        state.PauseTiming();
        std::erase_if(w.model.MangThanh, [](const TGraphLine& t) { return t.select; }); // the view engine's part
        state.ResumeTiming();
        DonDepNhomSauXoa(w.model, w.groups);
        benchmark::DoNotOptimize(w.groups.DsNhomDam.data());
        daXoa = me.size();
        conLai = w.model.MangThanh.size();
    }
    state.counters["members"] = static_cast<double>(goc.model.MangThanh.size());
    state.counters["groups"] = static_cast<double>(goc.groups.DsNhomDam.size());
    state.counters["parents_deleted"] = static_cast<double>(daXoa);
    state.counters["members_left"] = static_cast<double>(conLai);
}
BENCHMARK(BM_XoaThanh_PhanCuaSoChinh)->Unit(benchmark::kMillisecond);

// The calculation for a resize of each window in turn, in the model layout (W 1580, H 780).
void BM_SapLaiCuaSo_TinhToan(benchmark::State& state) {
    using TT = CuaSoCon::TrangThai;
    const BoCuaSoCon goc{CuaSoCon{0, 0, 700, 780, TT::BinhThuong, false},
                         CuaSoCon{700, 0, 880, 520, TT::BinhThuong, true},
                         CuaSoCon{700, 520, 880, 260, TT::BinhThuong, false}};
    int i = 0;
    for (auto _ : state) {
        BoCuaSoCon w = goc;
        w.Form3D.width += i % 7; // a resize of some pixels
        bool daSapXep = true;
        SapLaiCuaSo(w, 1580, 780, daSapXep, false, false, i % 3 == 0, i % 3 == 1, i % 3 == 2);
        benchmark::DoNotOptimize(w);
        ++i;
    }
}
BENCHMARK(BM_SapLaiCuaSo_TinhToan)->Unit(benchmark::kMicrosecond);

struct CuaSoChinh : bench::MainWindowWorld {
    CuaSoChinh() : MainWindowWorld("kplayoutbench") {
        openWindow(1600, 900);
        QApplication::processEvents();
    }
};

// Made at its first use; dropped before the application goes (a window must not outlive it).
std::unique_ptr<CuaSoChinh>& cuaSoChinh() {
    static std::unique_ptr<CuaSoChinh> c;
    return c;
}

// The main window's arrangement after its 3D window was resized by a few pixels (the resize itself is
// not timed).
void BM_SapLaiCuaSo_CuaSoChinh(benchmark::State& state) {
    if (!cuaSoChinh()) cuaSoChinh() = std::make_unique<CuaSoChinh>();
    CuaSoChinh& c = *cuaSoChinh();
    auto* sub3D = qobject_cast<QMdiSubWindow*>(c.window->views().form3D().parentWidget());
    if (!sub3D) {
        state.SkipWithError("no 3D window");
        return;
    }
    c.window->SapLaiCuaSo(true, false, false, false);
    const QRect goc = sub3D->geometry();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sub3D->setGeometry(goc.adjusted(0, 0, -(i % 2) * 40, 0));
        ++i;
        state.ResumeTiming();
        c.window->SapLaiCuaSo(false, false, true, false);
    }
}
BENCHMARK(BM_SapLaiCuaSo_CuaSoChinh)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return kp::bench::runQtBenchmarks<QApplication>(argc, argv, [] { cuaSoChinh().reset(); });
}
