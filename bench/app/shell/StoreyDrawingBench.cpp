// The drawings of a storey through the main window on a designed building of 10 x 10 bays and 30 storeys: the
// building made by "Tạo mới" with the program's generator (its default sections, slabs and load cases, and the
// basic beam and column groups it starts with), the standard combinations generated, saved and designed
// through the design command and its run window (all once, not timed). Then, each from the storey dialog's
// OK to the drawing on
// screen: the structural floor plan of a storey, the beam drawing and the column drawing (their data built
// afresh: "Khởi tạo lại số liệu vẽ" answered Yes), the foundation plan with its footings generated (its tie
// beams generated once before, not timed); and the DXF export of each drawing on show. Goals: plan 0.5 s,
// beam data 0.3 s, column data 2 s, export of a 20,000-entity drawing 1 s.

#include "app/input/display/TFormXemtheotang.h"
#include "app/shell/CommandAreas.h"
#include "app/shell/TFormMain.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "bench/QtBenchmarkMain.h"
#include "bench/shell/MainWindowWorld.h"
#include "bench/shell/ModalDialogs.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/Notifier.h"
#include "tests/app/input/display/StoreyDialogDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace kp;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kBays = 10;
constexpr int kStoreys = 30;
constexpr int kStorey = 15; // the storey drawn (index; 0 is the base)

using bench::click;
using bench::whenShown;
using bench::YesNotifier;

struct World : bench::MainWindowWorld {
    YesNotifier notifier{true};
    ui::ScopedNotifier scope{notifier};
    std::string nextFile;
    Clock::time_point ok; // when the storey dialog's OK was pressed

    World() : MainWindowWorld("kpstoreydrawings") {
        TFormMain& w = openWindow(1400, 900);
        w.setFileChooser([this](const FileDialogRequest&) { return nextFile; });
        // "Tạo mới": 10 x 10 bays, 30 storeys, members and grid with their slabs.
        if (!bench::newProjectWithCombinations(w, kBays, kStoreys)) fail("the new project was not made");
        ProjectTables& p = w.project();
        w.setCongTrinhThayDoi(true);
        // The design command saves the project under its name first, then runs in its run window.
        nextFile = (dir / "Nha30Tang.tzk").string();
        whenShown("TFrmLuaChonTinh", [](QDialog* d) {
            whenShown("TFormTienTrinh", [](QDialog* r) {
                auto* poll = new QTimer;
                QObject::connect(poll, &QTimer::timeout, [poll, r] {
                    auto* nhan = r->findChild<QPushButton*>("bt_nhan");
                    if (!nhan || nhan->isHidden()) return;
                    poll->stop();
                    poll->deleteLater();
                    nhan->click();
                });
                poll->start(50);
            });
            click(d, "Bt_DongY");
        });
        if (!DesignRunCommands(w).michaytk1Click() || !p.CongTrinh.Flag.KQTK_Dam || !p.CongTrinh.Flag.KQTK_Cot)
            fail("the design run failed");
        if (!w.tbGhiTepClick()) fail("the designed project was not saved");
        notifier.failures.clear();
    }

    [[noreturn]] void fail(const std::string& what) {
        std::fprintf(stderr, "%s%s%s\n", what.c_str(), notifier.failures.empty() ? "" : ": ",
                     notifier.failures.empty() ? "" : notifier.failures.front().c_str());
        std::exit(1);
    }

    cad::Document& drawing() { return window->views().VDBanVe().document(); }

    // The storey-view item `item` with storey `storey` and the kind `kind`; `more` acts on the dialog before
    // OK. Gives the time from OK to the drawing painted.
    double draw(const char* item, int storey, const char* kind, std::function<void(QDialog*)> more = {}) {
        whenShown("TFormXemtheotang", [this, storey, kind, more](QDialog* d) {
            test::chooseStoreyAndKind(d, storey, kind);
            if (more) more(d);
            ok = Clock::now();
            click(d, "Bt_DongY");
        });
        window->item(item)->trigger();
        window->views().formBanVe().view().repaint();
        QApplication::processEvents();
        return std::chrono::duration<double>(Clock::now() - ok).count();
    }
};

World& world() {
    static World w;
    return w;
}

void tick(QDialog* d, std::initializer_list<const char*> boxes) {
    for (const char* b : boxes)
        if (auto* box = d->findChild<QCheckBox*>(b); box && !box->isChecked()) box->click();
}

struct Kind {
    const char* item;
    int storey;
    const char* button;
    std::function<void(QDialog*)> more;
};

const Kind& kind(int k) {
    static const Kind kinds[] = {
        {"miMBKC", kStorey, "RadMatBangKC", {}},
        {"miBVDam", kStorey, "RadBanVeDam", [](QDialog* d) { tick(d, {"ChkKhoiTaoThongSoVe"}); }},
        {"miBVCot", kStorey, "RadBanVeCot", [](QDialog* d) { tick(d, {"ChkKhoiTaoThongSoVe"}); }},
        {"miBanVeMong", 0, "RadBanVeMong",
         [](QDialog* d) {
             tick(d, {"ChkTDPhatSinhMong"});
             if (auto* giang = d->findChild<QCheckBox*>("ChkTDPhatSinhGiang"); giang && giang->isChecked())
                 giang->click();
         }},
    };
    return kinds[k];
}

// Arg: 0 the floor plan, 1 the beam drawing, 2 the column drawing, 3 the foundation plan.
void BM_StoreyDrawing(benchmark::State& st) {
    World& w = world();
    const Kind& k = kind(static_cast<int>(st.range(0)));
    w.notifier.failures.clear();
    if (st.range(0) == 3 && w.window->project().foundations.DsMangMongDon_Coc.empty()) {
        // The tie beams along the axes generated once, not timed: the plans drawn then show them.
        w.draw(k.item, k.storey, k.button, [](QDialog* d) { tick(d, {"ChkTDPhatSinhMong", "ChkTDPhatSinhGiang"}); });
    }
    for (auto _ : st) {
        // The dialog refuses to generate footings over existing ones: the last run's go first.
        w.window->project().foundations.DsMangMongDon_Coc.clear();
        st.SetIterationTime(w.draw(k.item, k.storey, k.button, k.more));
        if (!w.notifier.failures.empty()) {
            st.SkipWithError(w.notifier.failures.front().c_str());
            break;
        }
    }
    st.counters["entities"] = w.drawing().count();
    st.counters["members"] = static_cast<double>(w.window->project().model.MangThanh.size());
    st.counters["storeys"] = static_cast<double>(w.window->project().model.MangTang.size());
}
BENCHMARK(BM_StoreyDrawing)
    ->ArgName("kind")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// "Xuất bản vẽ sang CAD" of the drawing window showing the kind drawn first (not timed).
void BM_ExportShownDrawing(benchmark::State& st) {
    World& w = world();
    const Kind& k = kind(static_cast<int>(st.range(0)));
    w.notifier.failures.clear();
    w.window->project().foundations.DsMangMongDon_Coc.clear();
    w.draw(k.item, k.storey, k.button, k.more);
    w.window->KichHoatCuaSo("TFrmBanVe");
    QApplication::processEvents();
    const fs::path file = w.dir / "BanVe.DXF";
    for (auto _ : st) {
        st.PauseTiming();
        fs::remove(file);
        w.nextFile = file.string();
        st.ResumeTiming();
        w.window->item("midxftocad1")->trigger();
        if (!fs::exists(file) || !w.notifier.failures.empty()) {
            st.SkipWithError(w.notifier.failures.empty() ? "no file written" : w.notifier.failures.front().c_str());
            break;
        }
    }
    st.counters["entities"] = w.drawing().count();
    st.counters["bytes"] = static_cast<double>(fs::file_size(file));
}
BENCHMARK(BM_ExportShownDrawing)->ArgName("kind")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return kp::bench::runQtBenchmarks<QApplication>(argc, argv, [] { world().window.reset(); });
}
