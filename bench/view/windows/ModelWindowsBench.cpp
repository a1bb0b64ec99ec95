// The model view windows under the mouse, on the building of the view benchmarks (10230 members) with both
// windows at 1920 x 1080 on the offscreen platform:
//   - a selection window over the whole 3D view, member mode and beam mode: the release (marks in both
//     views, the count), and the release with the repaint of both views that follows;
//   - a click selection on one member (3D view: member and beam mode; 2D plan: member mode);
//   - a mouse move with the line input running in the 3D view (rubber band, node snap), with the paint it
//     asks for; the counter documentRenders tells how many moves rendered the drawing again (none expected:
//     the drawing comes from the cached picture);
//   - a right press on a member up to the information request with the blink running;
//   - one blink tick with the repaints it asks for (paints2D and paints3D: paints of each view per tick).

#include "app/view/ModelViews.h"
#include "app/view/RecordingViewHost.h"
#include "bench/QtBenchmarkMain.h"
#include "bench/view/TowerProject.h"
#include "platform/cad/view/CadView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

namespace {

using namespace kp;
using Clock = std::chrono::steady_clock;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

void settle() {
    for (int i = 0; i < 2; ++i) QApplication::processEvents();
}

void send(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, w->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void press(QWidget* w, QPointF at, Qt::MouseButton b = Qt::LeftButton) { send(w, QEvent::MouseButtonPress, at, b, b); }
void release(QWidget* w, QPointF at, Qt::MouseButton b = Qt::LeftButton) {
    send(w, QEvent::MouseButtonRelease, at, b, Qt::NoButton);
}
void move(QWidget* w, QPointF at, Qt::MouseButtons held = Qt::NoButton) {
    send(w, QEvent::MouseMove, at, Qt::NoButton, held);
}

// The building in both model view windows, in the selection mode. Beams carry the name of their continuous
// beam (one per axis line and storey) and columns that of their column stack, so that beam mode takes whole
// beams.
struct Windows {
    ProjectTables project = bench::toaNha();
    RecordingViewHost host;
    std::unique_ptr<ModelViews> views;
    TDoHoa* d = nullptr;
    PaintCounter paints2D, paints3D;

    Windows() {
        const Model& m = project.model;
        for (TGraphLine& t : project.model.MangThanh) {
            const T3DPoint& a = m.MangNut[static_cast<size_t>(t.StartPoint - 1)];
            const int tang = static_cast<int>(std::lround(a.z / bench::Cao));
            if (t.Parallel == 1) t.TenDamMe = "DX" + std::to_string(tang) + "-" + std::to_string(std::lround(a.y));
            else if (t.Parallel == 2) t.TenDamMe = "DY" + std::to_string(tang) + "-" + std::to_string(std::lround(a.x));
            else t.TenCotMe = "C" + std::to_string(std::lround(a.x)) + "-" + std::to_string(std::lround(a.y));
        }
        views = std::make_unique<ModelViews>(project, host);
        for (QWidget* w : {static_cast<QWidget*>(&views->form2D()), static_cast<QWidget*>(&views->form3D())}) {
            w->resize(1920, 1080);
            w->show();
        }
        settle();
        views->initGraphics();
        d = views->DoHoa();
        d->HS.HSmm = 1000;
        d->Cp = CurrentPlane{"XY", 0, 0, 1};
        views->buildViews();
        views->Vdraw3D().zoom("E");
        views->Vdraw3D().zoom("S", 0.9);
        d->Mouse_Act = eMouseAction::eMSelFra;
        d->Chonphantu = 0;
        d->LockCacLayer();
        views->form2D().view().installEventFilter(&paints2D);
        views->form3D().view().installEventFilter(&paints3D);
        settle();
    }
    ~Windows() {
        views->form2D().view().removeEventFilter(&paints2D);
        views->form3D().view().removeEventFilter(&paints3D);
    }
    ModelViewWindow& window(int which) {
        return which == 2 ? static_cast<ModelViewWindow&>(views->form2D()) : views->form3D();
    }
    int selectedMembers() const {
        int n = 0;
        for (const TGraphLine& t : project.model.MangThanh) n += t.select;
        return n;
    }
    // The screen point of the middle of a beam line of the window that a pick there finds (with the member
    // layers open as a press opens them), of a beam that the other view shows too.
    std::optional<QPointF> beamPoint(ModelViewWindow& w) {
        cad::Document& doc = w.control().document();
        const cad::Document& other = (&w == &window(2) ? views->Vdraw3D() : views->Vdraw2D()).document();
        std::unordered_set<std::string> shown;
        for (int i = 0; i < other.count(); ++i)
            if (other.item(i).layer == "Thanh") shown.insert(other.item(i).label);
        for (const char* layer : {"Thanh", "Cot"})
            if (cad::Layer* l = doc.findLayer(layer)) l->locked = false;
        std::optional<QPointF> found;
        const int middle = static_cast<int>(project.model.MangThanh.size()) / 2;
        for (int k = 0; k < doc.count() && !found; ++k) {
            const int i = (middle + k) % doc.count();
            const cad::Entity& e = doc.item(i);
            const auto* l = e.as<cad::LineData>();
            if (!l || e.layer != "Thanh") continue;
            const bool vertical = std::abs(l->start.x - l->end.x) < 1e-6 && std::abs(l->start.y - l->end.y) < 1e-6;
            if (vertical || !shown.count(e.label)) continue;
            const cad::Point3 s = w.control().viewport().toScreen(
                {(l->start.x + l->end.x) / 2, (l->start.y + l->end.y) / 2, (l->start.z + l->end.z) / 2});
            if (s.x < 10 || s.y < 10 || s.x > 1910 || s.y > 1070) continue;
            if (w.view().entityAt(QPointF(s.x, s.y)) == &e) found = QPointF(s.x, s.y);
        }
        d->LockCacLayer();
        return found;
    }
};

Windows& windows() {
    static Windows* w = new Windows; // lives until the end of the program, like the program's own windows
    return *w;
}

// Where a beam of the window can be pressed; the benchmark is skipped when there is none.
std::optional<QPointF> beamOrSkip(benchmark::State& state, Windows& s, ModelViewWindow& w) {
    std::optional<QPointF> at = s.beamPoint(w);
    if (!at) state.SkipWithError("no beam to press");
    return at;
}

// Arguments: selection kind (0 members, 10 beams); 1 to time the repaint of both views too.
void BM_WindowSelect3D(benchmark::State& state) {
    Windows& s = windows();
    ModelViewWindow& w = s.window(3);
    QWidget* v = &w.view();
    s.d->Chonphantu = static_cast<int>(state.range(0));
    s.d->LockCacLayer();
    const QPointF a(2, 2), b(1917, 1077);
    int chon = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.d->Huychon(true);
        settle();
        press(v, a);
        if (!w.control().isCommandRunning()) {
            state.SkipWithError("the corner press did not start a window");
            break;
        }
        for (int k = 1; k <= 4; ++k) move(v, a + (b - a) * (k / 4.0), Qt::LeftButton);
        settle();
        state.ResumeTiming();
        release(v, b);
        if (state.range(1) == 1) settle();
        state.PauseTiming();
        chon = s.selectedMembers();
        state.ResumeTiming();
    }
    state.counters["selected"] = chon;
    s.d->Huychon(true);
    s.d->Chonphantu = 0;
    settle();
}
BENCHMARK(BM_WindowSelect3D)
    ->Args({0, 0})->Args({0, 1})->Args({10, 0})->Args({10, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(10);

// Arguments: window (3 the 3D view, 2 the plan), selection kind. Each click toggles the member (or the whole
// beam in beam mode); selecting and deselecting clicks alternate.
void BM_ClickSelect(benchmark::State& state) {
    Windows& s = windows();
    ModelViewWindow& w = s.window(static_cast<int>(state.range(0)));
    s.d->Chonphantu = static_cast<int>(state.range(1));
    s.d->LockCacLayer();
    const std::optional<QPointF> at = beamOrSkip(state, s, w);
    if (!at) return;
    int chon = 0;
    for (auto _ : state) {
        press(&w.view(), *at);
        release(&w.view(), *at);
        state.PauseTiming();
        chon = std::max(chon, s.selectedMembers());
        settle();
        state.ResumeTiming();
    }
    state.counters["selected"] = chon;
    s.d->Huychon(true);
    s.d->Chonphantu = 0;
    settle();
}
BENCHMARK(BM_ClickSelect)->Args({3, 0})->Args({3, 10})->Args({2, 0})->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The line input of the add-member mode in the 3D view, its first point on a node; each move goes 3 pixels
// off another node (the snap takes it) and is painted.
void BM_LineInputMove3D(benchmark::State& state) {
    Windows& s = windows();
    ModelViewWindow& w = s.window(3);
    cad::CadView& v = w.view();
    s.d->Mouse_Act = eMouseAction::eMaddFra;
    s.views->ManHinhHoatDong = 1;
    s.d->DaReadySel = true;
    s.d->VD_MouseAct();
    v.document().snapMode = cad::SnapNode;
    if (!v.isCommandRunning()) {
        state.SkipWithError("the line input did not start");
        return;
    }
    const Model& m = s.project.model;
    auto node = [&](size_t i) {
        const T3DPoint& n = m.MangNut[i];
        const cad::Point3 p = w.control().viewport().toScreen({n.x * 1000, n.y * 1000, n.z * 1000});
        return QPointF(p.x, p.y);
    };
    const QPointF start = node(m.MangNut.size() / 2);
    press(&v, start);
    release(&v, start);
    settle();
    const QPointF targets[] = {node(m.MangNut.size() / 3) + QPointF(3, 0), node(m.MangNut.size() * 2 / 3) + QPointF(0, 3)};
    const int renders = v.documentRenders();
    const int paints = s.paints3D.paints;
    size_t k = 0;
    for (auto _ : state) {
        move(&v, targets[k++ % 2]);
        settle();
    }
    state.counters["documentRenders"] = v.documentRenders() - renders;
    state.counters["paints/move"] = benchmark::Counter(s.paints3D.paints - paints, benchmark::Counter::kAvgIterations);
    v.cancelCommand();
    s.d->Mouse_Act = eMouseAction::eMSelFra;
    s.d->LockCacLayer();
    settle();
}
BENCHMARK(BM_LineInputMove3D)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A right press on a beam of the window (3 the 3D view, 2 the plan) up to the information request, timed
// from the press; the blink timer runs when the request arrives.
void BM_RightPressInfo(benchmark::State& state) {
    Windows& s = windows();
    ModelViewWindow& w = s.window(static_cast<int>(state.range(0)));
    const std::optional<QPointF> at = beamOrSkip(state, s, w);
    if (!at) return;
    Clock::time_point asked;
    bool blinking = true;
    s.host.onModal = [&] {
        asked = Clock::now();
        blinking = blinking && w.Timer1->isActive();
    };
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        press(&w.view(), *at, Qt::RightButton);
        state.SetIterationTime(std::chrono::duration<double>(asked - t0).count());
        release(&w.view(), *at, Qt::RightButton);
        s.host.commands.clear();
        settle();
    }
    s.host.onModal = nullptr;
    if (!blinking) state.SkipWithError("the blink was not running at the request");
}
BENCHMARK(BM_RightPressInfo)->Arg(3)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Blink ticks while the information window of a right-pressed beam is open: the tick and the paints it asks
// for.
void BM_BlinkTick(benchmark::State& state) {
    Windows& s = windows();
    ModelViewWindow& w = s.window(static_cast<int>(state.range(0)));
    const std::optional<QPointF> at = beamOrSkip(state, s, w);
    if (!at) return;
    int ticks = 0, p2 = 0, p3 = 0;
    s.host.onModal = [&] {
        settle();
        const int a2 = s.paints2D.paints, a3 = s.paints3D.paints;
        for (auto _ : state) {
            w.Timer1Timer();
            settle();
            ++ticks;
        }
        p2 = s.paints2D.paints - a2;
        p3 = s.paints3D.paints - a3;
    };
    press(&w.view(), *at, Qt::RightButton);
    release(&w.view(), *at, Qt::RightButton);
    s.host.onModal = nullptr;
    s.host.commands.clear();
    settle();
    if (ticks == 0) {
        state.SkipWithError("no information request");
        return;
    }
    state.counters["paints2D/tick"] = static_cast<double>(p2) / ticks;
    state.counters["paints3D/tick"] = static_cast<double>(p3) / ticks;
}
BENCHMARK(BM_BlinkTick)->Arg(3)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    return kp::bench::runQtBenchmarks<QApplication>(argc, argv);
}
