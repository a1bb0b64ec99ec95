// The model views on a generated building: 11 x 11 columns at 6 m in both directions over 30 storeys of
// 3.5 m (3751 nodes, 3630 columns, 6600 beams: 10230 members; 3000 slab panels), HSmm 1000, views of
// 1920 x 1080:
//   - setting up the documents and building the 3D view;
//   - a full repaint of the 3D view with the whole building in sight, as built, after a zoom "S" 1.1 and
//     after a pan step;
//   - erasing and redrawing the 3D axis grid (with and without the grid lines);
//   - the editing steps: rebuilding every storey's slab panels (and the crossing pass alone), adding one
//     member (with and without the renaming), deleting 1000 selected members, selecting and clearing all
//     members and all nodes, and the main axes by columns with their names.

#include "shared/naming/DanhTenTuDong.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/RecordingViewHost.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "bench/QtBenchmarkMain.h"
#include "bench/view/TowerProject.h"
#include "platform/cad/render/QtTextMetrics.h"
#include "platform/cad/render/Render.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_set>

namespace {

using namespace kp;

using bench::Nhip;
using bench::toaNha;

// A project with its view object over two widget-less 1920 x 1080 views.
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
    }
    ~Scene() {
        vd2D.document().setTextMetrics(nullptr);
        vd3D.document().setTextMetrics(nullptr);
    }
};

void BM_InitGraPhicCreate3DView(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        state.ResumeTiming();
        scene->doHoa->InitGraPhic();
        benchmark::DoNotOptimize(scene->doHoa->Create3DView());
        state.PauseTiming();
        state.counters["entities3D"] = scene->vd3D.document().count();
        state.counters["members"] = static_cast<double>(scene->project.model.MangThanh.size());
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitGraPhicCreate3DView)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 0: as built (zoom "E" of the whole building); 1: after zoom "S" 1.1; 2: after a pan step of 40 pixels.
void BM_Repaint3D(benchmark::State& state) {
    Scene scene;
    scene.doHoa->InitGraPhic();
    scene.doHoa->Create3DView();
    scene.vd3D.zoom("E");
    if (state.range(0) == 1) scene.doHoa->ZoomIn3D();
    if (state.range(0) == 2) scene.vd3D.viewport().pan(40, 0);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        cad::render(scene.vd3D.document(), scene.vd3D.viewport(), painter);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["entities"] = scene.vd3D.document().count();
}
BENCHMARK(BM_Repaint3D)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Argument: 1 with the grid lines (Viewtruckientruc), 0 bubbles and dimensions only.
void BM_AxisGrid3D(benchmark::State& state) {
    Scene scene;
    scene.doHoa->InitGraPhic();
    scene.doHoa->Create3DView();
    scene.doHoa->Viewtruckientruc = state.range(0) == 1;
    for (auto _ : state) {
        scene.doHoa->EraseTrucKT3D();
        scene.doHoa->VeTrucKienTruc(scene.vd3D, scene.doHoa->Limit, true);
    }
    state.counters["entities"] = scene.vd3D.document().count();
}
BENCHMARK(BM_AxisGrid3D)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A scene with both documents set up, the 3D view built and the 2D plan of storey 1 shown; the slab panels
// rebuilt once from the members (concrete slabs, so that they are drawn).
std::unique_ptr<Scene> editScene() {
    auto s = std::make_unique<Scene>();
    s->doHoa->setNaming(nullptr);
    s->doHoa->InitGraPhic();
    s->doHoa->Create3DView();
    s->doHoa->Cp = {"XY", 0, 0, 1};
    s->doHoa->Create2Dview(true, s->doHoa->Cp, 0);
    s->project.model.MangTam.clear();
    s->doHoa->PhanRaVaMeshShellVelaitoanboshell();
    for (TShell& t : s->project.model.MangTam) t.kieusan = 1;
    return s;
}

void BM_RebuildAllSlabPanels(benchmark::State& state) {
    auto scene = editScene();
    for (auto _ : state) {
        scene->doHoa->DaPhanRa = scene->doHoa->DaMeshThanh = false;
        scene->doHoa->PhanRaVaMeshShellVelaitoanboshell();
    }
    state.counters["panels"] = static_cast<double>(scene->project.model.MangTam.size());
    state.counters["nodes"] = static_cast<double>(scene->project.model.MangNut.size());
}
BENCHMARK(BM_RebuildAllSlabPanels)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The crossing pass alone: with the panels marked current the rebuild of one storey stops after it.
void BM_CrossingNodes(benchmark::State& state) {
    auto scene = editScene();
    for (auto _ : state) {
        scene->doHoa->DaPhanRa = false;
        scene->doHoa->DaMeshThanh = true;
        scene->doHoa->PhanRaVaMeshShellNew(1);
    }
    state.counters["members"] = static_cast<double>(scene->project.model.MangThanh.size());
}
BENCHMARK(BM_CrossingNodes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One diagonal beam drawn in the plan of storey 1 between two existing nodes, then taken out again.
// Argument: 1 with the automatic renaming of every member.
void BM_AddFra(benchmark::State& state) {
    auto scene = editScene();
    if (state.range(0) == 1) scene->doHoa->setNaming(&automaticNaming());
    Model& m = scene->project.model;
    for (auto _ : state) {
        scene->doHoa->AddFra({0, 0, 0}, {Nhip * 1000, Nhip * 1000, 0}, true, false);
        state.PauseTiming();
        const std::string nhan = std::to_string(m.MangThanh.back().Ten);
        m.MangThanh.pop_back();
        --m.DemThanh;
        for (cad::Document* d : {&scene->vd2D.document(), &scene->vd3D.document()}) {
            cad::SelectionSet& set = d->selectionSet("BENCH");
            std::vector<cad::Handle> h;
            for (int i = d->count() - 1; i >= 0 && i >= d->count() - 4000; --i)
                if (d->item(i).label == nhan && d->item(i).layer == "Thanh") h.push_back(d->item(i).handle);
            set.assign(h);
            d->eraseEntities(set);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddFra)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 1000 selected members (every seventh) deleted; each run takes them from what the runs before left.
void BM_XoaPTThanhChon1000(benchmark::State& state) {
    auto scene = editScene();
    Model& m = scene->project.model;
    for (auto _ : state) {
        state.PauseTiming();
        // Selected as a selection command leaves them: the flag, and colour 3 on their lines.
        std::unordered_set<std::string> chon;
        for (size_t i = 0; i < m.MangThanh.size() && chon.size() < 1000; i += 7) {
            m.MangThanh[i].select = true;
            chon.insert(std::to_string(m.MangThanh[i].Ten));
        }
        for (cad::Document* d : {&scene->vd2D.document(), &scene->vd3D.document()})
            for (int i = 0; i < d->count(); ++i)
                if (d->item(i).layer == "Thanh" && chon.count(d->item(i).label)) d->item(i).color = 3;
        scene->doHoa->Chonphantu = 0;
        state.ResumeTiming();
        scene->doHoa->XoaPTThanhChon(false);
    }
    state.counters["members"] = static_cast<double>(m.MangThanh.size());
}
BENCHMARK(BM_XoaPTThanhChon1000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Select all, then clear all. Argument: 0 members, 1 nodes.
void BM_ChonToanBo(benchmark::State& state) {
    auto scene = editScene();
    scene->doHoa->Chonphantu = state.range(0) == 0 ? 0 : 1;
    for (auto _ : state) {
        scene->doHoa->ChonToanBo();
        state.PauseTiming();
        scene->doHoa->Huychon(true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChonToanBo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HuychonAll(benchmark::State& state) {
    auto scene = editScene();
    scene->doHoa->Chonphantu = state.range(0) == 0 ? 0 : 1;
    for (auto _ : state) {
        state.PauseTiming();
        scene->doHoa->ChonToanBo();
        state.ResumeTiming();
        scene->doHoa->Huychon(true);
    }
}
BENCHMARK(BM_HuychonAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_NapToaDoluoiColumns(benchmark::State& state) {
    auto scene = editScene();
    for (auto _ : state) benchmark::DoNotOptimize(scene->doHoa->NapToaDoluoi(2, true));
}
BENCHMARK(BM_NapToaDoluoiColumns)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return kp::bench::runQtBenchmarks<QGuiApplication>(argc, argv);
}
