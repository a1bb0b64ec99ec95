// The column sheet and the column arrangement through the main window on designed generated buildings of
// 6 x 6, 12 x 12 and 20 x 20 bays and 10 storeys, of two kinds:
//   - building 0: made by "Tạo mới" with the program's generator and its default sections, slabs and load
//     cases, the standard combinations generated;
//   - building 1: the heavier building made as the sample's generator makes it, through the new-project steps:
//     bays of 6.0 m each way, a first storey of 3.9 m and the others 3.4 m, every column C60x60 and every beam
//     D25x50, no slab panels, TCVN 5574-91; on every beam a uniform load of 1.2 T/m in TINHTAI and 0.6 T/m in
//     HOATTAI1, at every node above the ground 1.0 T along +X, -X, +Y and -Y in GXDuong, GXAm, GYDuong and GYAm;
//     nine combinations (dead + live, dead + each wind, dead + 0.9 live + 0.9 each wind).
// Each is saved and designed through the design command and its run window (building 1 saved and opened again
// after its design), all once, not timed. Then, each from its dialog's OK to the drawing on screen:
//   - kind 0, "Bản vẽ cột" the first time: the storey dialog's "Khởi tạo lại số liệu vẽ" ticked, so the column
//     data of the building are built afresh from the design, every stack arranged and the sheet drawn;
//   - kind 1, "Bản vẽ cột" the second time: the stored column data compared with the model and drawn again;
//   - kind 2, "Tự động bố trí thép cột" with every stack ticked: the stacks arranged and the sheet drawn again.
//   - kinds 3 to 6, "Huỷ bỏ" pressed in the drawing progress window 0.05 s into a stage (at the first moment the
//     window lets events through after it): "Bản vẽ cột" the first time in its data stage (3) and in its sheet
//     stage (4), the arrangement in its arrangement stage (5) and in its sheet stage (6); the time is from the
//     press to the command's end, the window showing again what it showed before (painted); press_wait_s is
//     the longest the press waited past its 0.05 s for the program to let the window take it.
//   - kind 7, pan steps of the sheet on show, and kind 8, wheel notches in and out about the window's middle:
//     each painted at once, at the whole sheet as the command shows it and 8, 16 and 24 notches closer, eight
//     steps in a row; the time is the mean wall time of a step, the counters cpu_ms_<notches> the processor time
//     of the process per step (every thread; for the notches, a burst of eight shown scaled and the picture drawn
//     at the last one after it, drawn_cpu_ms_<notches> that picture alone) and full_cpu_ms_<notches> that of the
//     sheet drawn afresh at the same view, every figure whole, as the drawing window drew it at every step before
//     it kept its picture and the figures' boxes (eight threads, nothing kept); for the pans, pixels_off_<notches>
//     the pixels of the picture shown after ten more steps one way and ten back that differ from the view drawn
//     afresh (-1: no picture shown). Goal: a step within 0.1
//     processor seconds on 20 x 20 of building 1.
//   - kind 9, a menu command with the sheet on show: "Hiển thị › Dịch chuyển đối tượng" (it only starts the pan
//     tool), triggered as the menu does, the processor time of the process for the whole command with what follows
//     every command (the check of the results on show); kind 10, the sheet closed by its window's close box (the
//     sheet drawn again before each, not timed). Goal: each under 0.1 and 0.5 processor seconds on 20 x 20 and
//     on 40 x 40 bays of building 1 (kinds 9 and 10 only). The free memory is handed back once the program has
//     been idle a second after each: idle_handback_cpu_s, the processor seconds of that hand-back.
// Building 2 is building 1 with round columns CT60 (diameter 0.6 m) in place of C60x60 (kinds 0 to 2): the
// round sections' callouts against the square ones'.
// Counters: the entities of the sheet, cpu_s the processor seconds of a command (every thread), and the
// program's memory (resident, MB) before the command, after it, and after the sheet was closed (its window's
// close box: back to the structural scheme) and the memory handed back once the program was idle. Goals: on
// the 20 x 20 buildings the sheet under 5 s the first time and again and the arrangement under 5 s, the time
// growing no faster than 1.5 times the entities drawn from 6 x 6 to 20 x 20; see bench/README.md.

#include "app/input/display/TFormXemtheotang.h"
#include "app/shell/CommandAreas.h"
#include "app/shell/IdleHandBack.h"
#include "app/shell/ProgramHeap.h"
#include "app/shell/TFormMain.h"
#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "bench/QtBenchmarkMain.h"
#include "bench/shell/MainWindowWorld.h"
#include "bench/shell/ModalDialogs.h"
#include "platform/cad/render/Render.h"
#include "platform/cad/view/CadView.h"
#include "platform/threads/ThreadCount.h"
#include "platform/ui/Notifier.h"
#include "shared/detailing/KDuLieuCot.h"
#include "shared/model/TTaiThanh.h"
#include "tests/app/input/display/StoreyDialogDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace kp;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStoreys = 10;
constexpr int kStorey = 5; // the storey drawn (index; 0 is the base)

using bench::click;
using bench::whenShown;
using bench::YesNotifier;

void tick(QDialog* d, const char* box, bool on) {
    if (auto* b = d->findChild<QCheckBox*>(box); b && b->isChecked() != on) b->click();
}

// The process's resident memory, MB.
double residentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void setText(QDialog* d, const char* edit, const QString& text) {
    if (auto* e = d->findChild<QLineEdit*>(edit)) e->setText(text);
}

void choose(QDialog* d, const char* radio) {
    if (auto* r = d->findChild<QRadioButton*>(radio)) r->click();
}

// The two-decimal factor and case of a combination's part, as the combination dialog writes it.
std::string part(double factor, const char* loadCase) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f [%s]", factor, loadCase);
    return buf;
}

// The processor seconds the process has used (every thread).
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// "Tạo mới" of the heavier building (building 1 above) in tons and metres, then its sections, loads and
// combinations set as the sample's generator sets them; its columns round (CT60) when `round`. False when the
// new project was not made.
bool newHeavyProject(TFormMain& w, int bays, bool round) {
    bench::whenShown("TFormChonKieuTaoMoi", [bays](QDialog* k) {
        bench::whenShown("TFormNew", [bays](QDialog* d) {
            choose(d, "RadioDVluc0");
            choose(d, "RadioDVdai0");
            choose(d, "RadioTc0");
            setText(d, "Ed_bX", QString::number(bays));
            setText(d, "Ed_By", QString::number(bays));
            setText(d, "Ed_Lx", "6");
            setText(d, "Ed_Ly", "6");
            setText(d, "Ed_st", QString::number(kStoreys));
            setText(d, "Ed_ht", "3.4");
            setText(d, "Ed_h1", "3.9");
            tick(d, "ChkTuDongPhatSinhTam", false);
            bench::whenShown("TFormGanTDBanDau", [](QDialog* g) { click(g, "BtnOK"); });
            click(d, "BtnOK");
        });
        click(k, "BtnMacDinh");
    });
    if (!NewProjectCommand(w).TBnewClick()) return false;
    ProjectTables& p = w.project();
    Model& m = p.model;
    if (!m.MangTam.empty() || p.CongTrinh.DVMoiDai != "m") return false;
    // The sections, made from those the generator gave the columns and the beams when the library has none
    // of the name.
    const auto section = [&m](const std::string& name, bool column, double b, double h, bool circle = false) {
        if (m.LayIDTietDien(name) >= 0) return true;
        for (const TGraphLine& t : m.MangThanh) {
            const int id = (t.Parallel == 3) == column ? m.LayIDTietDien(t.TD) : -1;
            if (id < 0) continue;
            TTietDien s = m.DsTietDien[static_cast<std::size_t>(id)];
            s.TenTietDien = s.TenTietDienCu = name;
            s.LoaiTietDien = circle ? 1 : 0;
            s.Chieurong = b;
            s.Chieucao = h;
            m.DsTietDien.push_back(s);
            return true;
        }
        return false;
    };
    const std::string column = round ? "CT60" : "C60x60";
    if (!section(column, true, 0.6, 0.6, round) || !section("D25x50", false, 0.25, 0.5)) return false;
    m.capNhatSoTruongHopTai();
    if (m.DsTruongHopTai.size() < 6) return false;
    for (TGraphLine& t : m.MangThanh) {
        t.TD = t.Parallel == 3 ? column : "D25x50";
        for (TTThanh& tt : t.TT) tt.SoTTT = 0;
        if (t.Parallel == 3) continue;
        for (int c : {0, 1}) {
            TTThanh& tt = t.TT[static_cast<std::size_t>(c)];
            tt.SoTTT = 1;
            tt.Tai[1] = taiPhanBoDeuTrongLuc(c == 0 ? 1.2 : 0.6);
        }
    }
    for (T3DPoint& n : m.MangNut) {
        for (TTaiNut& f : n.TT) f = {};
        if (n.z <= 0.001) continue;
        n.TT[2].fx = 1.0;
        n.TT[3].fx = -1.0;
        n.TT[4].fy = 1.0;
        n.TT[5].fy = -1.0;
    }
    m.DsToHop.clear();
    const auto combination = [&m](std::string parts) {
        TTohoptaitrong th;
        th.Tentohop = "THTD" + std::to_string(m.DsToHop.size() + 1);
        th.Chon = true;
        th.Thanhphan = std::move(parts);
        m.DsToHop.push_back(std::move(th));
    };
    const char* const winds[] = {"GXDuong", "GXAm", "GYDuong", "GYAm"};
    combination(part(1, "TINHTAI") + " + " + part(1, "HOATTAI1"));
    for (const char* g : winds) combination(part(1, "TINHTAI") + " + " + part(1, g));
    for (const char* g : winds) combination(part(1, "TINHTAI") + " + " + part(0.9, "HOATTAI1") + " + " + part(0.9, g));
    p.CongTrinh.SoToHop = static_cast<int>(m.DsToHop.size());
    p.Beside.CoSoLieuToHop = true;
    p.CongTrinh.Flag.SLTH = true;
    // The combination standard the project file stores whatever the project holds: held so from the start, the
    // design recorded with the results matches the project opened again.
    p.CongTrinh.TCTK.ToHop = "TCVN 2737-95";
    return true;
}

struct World : bench::MainWindowWorld {
    YesNotifier notifier;
    ui::ScopedNotifier scope{notifier};
    std::string nextFile;
    Clock::time_point ok; // when the dialog's OK was pressed

    // `building`: 0, 1 or 2 above.
    World(int bays, int building) : MainWindowWorld("kpcolumnsheet") {
        const bool heavy = building >= 1;
        TFormMain& w = openWindow(1400, 900);
        w.setFileChooser([this](const FileDialogRequest&) { return nextFile; });
        if (!(heavy ? newHeavyProject(w, bays, building == 2) : bench::newProjectWithCombinations(w, bays, kStoreys)))
            fail("the new project was not made");
        ProjectTables& p = w.project();
        w.setCongTrinhThayDoi(true);
        nextFile = (dir / ("Nha" + std::to_string(bays) + ".tzk")).string();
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
        if (!DesignRunCommands(w).michaytk1Click() || !p.CongTrinh.Flag.KQTK_Cot) fail("the design run failed");
        if (!w.tbGhiTepClick()) fail("the designed project was not saved");
        if (heavy && (!ProjectLifeCycle(w).OpenExittingFileFromMRU(nextFile) || !w.project().CongTrinh.Flag.KQTK_Cot))
            fail("the designed project was not opened again");
        notifier.failures.clear();
    }

    [[noreturn]] void fail(const std::string& what) {
        std::fprintf(stderr, "%s%s%s\n", what.c_str(), notifier.failures.empty() ? "" : ": ",
                     notifier.failures.empty() ? "" : notifier.failures.front().c_str());
        std::exit(1);
    }

    cad::Document& drawing() { return window->views().VDBanVe().document(); }

    double sinceOk() {
        window->views().formBanVe().view().repaint();
        QApplication::processEvents();
        return std::chrono::duration<double>(Clock::now() - ok).count();
    }

    // "Bản vẽ cột" of the middle storey, its data built afresh when `anew`.
    double drawColumns(bool anew) {
        ok = Clock::now();
        whenShown("TFormXemtheotang", [this, anew](QDialog* d) {
            test::chooseStoreyAndKind(d, kStorey, "RadBanVeCot");
            tick(d, "ChkKhoiTaoThongSoVe", anew);
            ok = Clock::now();
            click(d, "Bt_DongY");
        });
        window->item("miBVCot")->trigger();
        return sinceOk();
    }

    // "Tự động bố trí thép cột" with every stack ticked.
    double arrangeColumns() {
        ok = Clock::now();
        whenShown("TFormTuDongBoTriThepCot", [this](QDialog* d) {
            if (auto* all = d->findChild<QRadioButton*>("RadTatCa")) all->click();
            if (auto* every = d->findChild<QAction*>("ChonToanBo")) every->trigger();
            ok = Clock::now();
            click(d, "Bt_DongY");
        });
        window->item("miTuDongBoTriThepCot")->trigger();
        return sinceOk();
    }

    // The sheet closed as the user closes it: the drawing window's close box (back to the structural scheme).
    void closeSheet() {
        if (QWidget* sub = window->views().formBanVe().parentWidget(); sub && sub->isVisible()) sub->close();
        QApplication::processEvents();
    }
    // Waits for the free memory to be handed back once the program is idle after a command or a close; the
    // processor seconds of the process meanwhile (the hand-back's own, the wait being idle).
    static double waitForIdleHandBack() {
        const unsigned long made = kp::idleHandBacks();
        const double cpu0 = cpuSeconds();
        QTimer guard; // wakes the loop at the latest
        guard.setSingleShot(true);
        guard.start(20 * kp::kIdleBeforeHandBackMs);
        while (kp::idleHandBacks() == made && guard.isActive())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return cpuSeconds() - cpu0;
    }
};

// Presses "Huỷ bỏ" of the drawing progress window once the stage `stage` has shown for `after` seconds; the
// moment of the press goes to `pressed` (unset while none was made), the moment it was meant for to `due`. The
// press can only be made when the program lets the window take events: `pressed - due` is how long a user's
// press would wait before the program sees it.
QTimer* cancelIn(const std::string& stage, double after, Clock::time_point& pressed, Clock::time_point& due,
                 bool& done) {
    auto* timer = new QTimer;
    auto seen = std::make_shared<Clock::time_point>();
    QObject::connect(timer, &QTimer::timeout, [timer, stage, after, seen, &pressed, &due, &done] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != "frmtientrinh" || !w->isVisible() || w->windowTitle().toStdString() != stage)
                continue;
            const Clock::time_point now = Clock::now();
            if (*seen == Clock::time_point{}) *seen = now;
            if (std::chrono::duration<double>(now - *seen).count() < after) return;
            if (auto* huy = w->findChild<QPushButton*>("Bt_Huy")) {
                pressed = now;
                due = *seen + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(after));
                done = true;
                huy->click();
                timer->stop();
            }
        }
    });
    timer->start(0);
    return timer;
}

std::unique_ptr<World> g_world;
int g_bays = 0;
int g_building = -1;

World& world(int bays, int building) {
    if (g_bays != bays || g_building != building) {
        g_world.reset();
        g_world = std::make_unique<World>(bays, building);
        g_bays = bays;
        g_building = building;
    }
    return *g_world;
}

// Kinds 7 and 8 (see the top): pan steps or wheel notches of the sheet on show, at the whole sheet and 8, 16 and
// 24 notches closer.
void viewSteps(benchmark::State& st, World& w, bool pan) {
    cad::CadView& view = w.window->views().formBanVe().view();
    if (!view.isVisible() || w.drawing().count() == 0) w.drawColumns(false); // not timed
    view.repaint();
    const cad::Viewport whole = view.viewport();
    const QPointF middle(view.width() / 2.0, view.height() / 2.0);
    constexpr int kSteps = 8;
    double wall = 0;
    int steps = 0;
    for (auto _ : st) {
        for (const int notches : {0, 8, 16, 24}) {
            view.viewport() = whole;
            view.viewport().zoomAt(std::pow(1.1, notches), middle.x(), middle.y());
            view.update();
            view.repaint(); // not timed
            const double cpu0 = cpuSeconds();
            const Clock::time_point t0 = Clock::now();
            for (int k = 0; k < kSteps; ++k) {
                if (pan) {
                    view.viewport().pan(-16, 0);
                } else {
                    const int delta = k % 2 == 0 ? 120 : -120;
                    QWheelEvent e(middle, view.mapToGlobal(middle), QPoint(), QPoint(0, delta), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                    QApplication::sendEvent(&view, &e);
                }
                view.update();
                view.repaint();
            }
            wall += std::chrono::duration<double>(Clock::now() - t0).count();
            steps += kSteps;
            // The notches of a burst show the picture drawn before them scaled; the picture drawn at the last
            // one follows by itself after the burst: its processor time is counted among the steps'.
            const double drawn0 = cpuSeconds();
            QTimer guard; // waits without spinning: the view's timer, or this one at the latest, wakes the loop
            guard.setSingleShot(true);
            guard.start(10000);
            while (!view.pictureDrawn() && guard.isActive())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const double drawn = cpuSeconds() - drawn0;
            const double cpu = (cpuSeconds() - cpu0) / kSteps;
            // The same view drawn afresh, nothing kept, as every step drew it before.
            QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
            cad::RenderOptions exact = view.renderOptions();
            exact.pointsBelowPixel = false; // every figure drawn whole, as the window drew them before
            const double full0 = cpuSeconds();
            cad::renderInBands(std::as_const(view).document(), view.viewport(), image, exact,
                               kp::piecewiseThreads());
            const double full = cpuSeconds() - full0;
            st.counters["cpu_ms_" + std::to_string(notches)] = cpu * 1000;
            if (!pan) st.counters["drawn_cpu_ms_" + std::to_string(notches)] = drawn * 1000;
            st.counters["full_cpu_ms_" + std::to_string(notches)] = full * 1000;
            if (pan) {
                // Ten steps one way and ten back (not timed): the pixels of the picture shown that differ from the
                // view drawn afresh as the view draws it.
                for (const int dx : {16, -16})
                    for (int k = 0; k < 10; ++k) {
                        view.viewport().pan(dx, 0);
                        view.update();
                        view.repaint();
                    }
                const std::optional<cad::CadView::ShownPicture> shown = view.shownPicture();
                int differ = -1;
                if (shown) {
                    QImage afresh(shown->image.size(), QImage::Format_ARGB32_Premultiplied);
                    QPainter p(&afresh);
                    cad::render(std::as_const(view).document(), view.viewport(), p, view.renderOptions());
                    p.end();
                    differ = 0;
                    for (int y = 0; y < afresh.height(); ++y)
                        for (int x = 0; x < afresh.width(); ++x)
                            differ += afresh.pixel(x, y) != shown->image.pixel(x, y);
                }
                st.counters["pixels_off_" + std::to_string(notches)] = differ;
            }
        }
        st.SetIterationTime(wall / std::max(1, steps));
    }
    view.viewport() = whole;
    st.counters["entities"] = w.drawing().count();
}

// Args: the building's bays; its kind (0 the generator's defaults, 1 the heavier one, 2 the heavier one with round
// columns); 0 "Bản vẽ cột" the first time, 1 the second time, 2 the column arrangement, 3 to 6
// the cancels, 7 and 8 the pan steps and wheel notches.
void BM_ColumnSheet(benchmark::State& st) {
    World& w = world(static_cast<int>(st.range(0)), static_cast<int>(st.range(2)));
    const int kind = static_cast<int>(st.range(1));
    w.notifier.failures.clear();
    if (kind == 7 || kind == 8) {
        viewSteps(st, w, kind == 7);
        return;
    }
    if (kind >= 9) {
        double cpu = 0, handBack = 0;
        int runs = 0;
        for (auto _ : st) {
            cad::CadView& view = w.window->views().formBanVe().view();
            if (!view.isVisible() || w.drawing().count() == 0) w.drawColumns(false); // not timed
            view.repaint();
            QApplication::processEvents();
            const double cpu0 = cpuSeconds();
            const Clock::time_point t0 = Clock::now();
            if (kind == 9) {
                w.window->item("mipan")->trigger();
                view.cancelCommand();
            } else {
                w.closeSheet();
            }
            QApplication::processEvents();
            st.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
            cpu += cpuSeconds() - cpu0;
            ++runs;
            handBack += World::waitForIdleHandBack();
        }
        st.counters["cpu_s"] = cpu / std::max(1, runs);
        st.counters["idle_handback_cpu_s"] = handBack / std::max(1, runs);
        return;
    }
    if (kind != 0 && oneBasedCount(w.window->project().DuLieuCot.mtcot) == 0) w.drawColumns(true); // not timed
    double before = 0, after = 0, closed = 0;
    if (kind >= 3) {
        static const char* const stages[] = {"Đang tiến hành xử lý số liệu vẽ cột...", "Đang tiến hành vẽ cột...",
                                             "Đang tiến hành bố trí thép cột...", "Đang tiến hành vẽ cột..."};
        double late = 0;
        for (auto _ : st) {
            w.drawColumns(true); // a sheet on show to come back to
            const int shown = w.drawing().count();
            Clock::time_point pressed, due;
            bool done = false;
            QTimer* timer = cancelIn(stages[kind - 3], 0.05, pressed, due, done);
            if (kind <= 4) w.drawColumns(true);
            else w.arrangeColumns();
            const Clock::time_point end = Clock::now();
            timer->stop();
            timer->deleteLater();
            if (!done || w.drawing().count() != shown) {
                st.SkipWithError(done ? "the sheet shown before did not come back"
                                      : "the stage was over within 0.05 s: nothing to cancel");
                break;
            }
            st.SetIterationTime(std::chrono::duration<double>(end - pressed).count());
            late = std::max(late, std::chrono::duration<double>(pressed - due).count());
        }
        // The longest a press waited to be seen (the time above runs from when it was seen).
        st.counters["press_wait_s"] = late;
        return;
    }
    double cpu = 0;
    int runs = 0;
    for (auto _ : st) {
        // The sheets are drawn from the scheme, the arrangement from the column sheet on show (its item acts
        // on the sheet shown).
        if (kind == 2) w.drawColumns(false);
        else w.closeSheet();
        before = residentMb();
        const double cpu0 = cpuSeconds();
        st.SetIterationTime(kind == 2 ? w.arrangeColumns() : w.drawColumns(kind == 0));
        cpu += cpuSeconds() - cpu0;
        ++runs;
        after = residentMb();
        if (!w.notifier.failures.empty()) {
            st.SkipWithError(w.notifier.failures.front().c_str());
            break;
        }
        st.counters["entities"] = w.drawing().count();
        // 1 when the sheet was drawn without the design results (its heading says so).
        st.counters["no_design"] = !w.window->drawingState().GhiChuBanVeCot.empty();
        w.closeSheet();
        World::waitForIdleHandBack();
        closed = residentMb();
    }
    // The processor seconds of the process (every thread) a command took, on average.
    st.counters["cpu_s"] = cpu / std::max(1, runs);
    st.counters["members"] = static_cast<double>(w.window->project().model.MangThanh.size());
    st.counters["stacks"] = oneBasedCount(w.window->project().DuLieuCot.mtcot);
    st.counters["MB_before"] = before;
    st.counters["MB_drawn"] = after;
    st.counters["MB_closed"] = closed;
}
// Every kind of one building before the next building is made.
BENCHMARK(BM_ColumnSheet)
    ->ArgNames({"bays", "kind", "building"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int building : {0, 1, 2})
            for (int bays : {6, 12, 20})
                for (int kind = 0; kind <= (building == 2 ? 2 : 10); ++kind) b->Args({bays, kind, building});
        // The command with the sheet on show and its close on 40 x 40 bays of building 1 (49,610 members).
        for (int kind : {9, 10}) b->Args({40, kind, 1});
    })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    kp::restartWithHugePageArenas(argv);
    kp::prepareProgramHeap(); // as the program's start does: its memory behaves as the program's
    return kp::bench::runQtBenchmarks<QApplication>(argc, argv, [] { g_world.reset(); });
}
