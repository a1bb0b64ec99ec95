#pragma once
// The run window of the design run: the run's log on black, one row per line (a long line wrapped to the
// window's width, the time of a line in a column of its own), while the run goes on in a worker thread;
// "&Huỷ bỏ" while it runs and "&Nhận" once it has ended. The run starts when the window is first shown, and
// the window closes only after the run has ended. "&Huỷ bỏ" asks the run to stop at its next step boundary,
// inside its long steps too (the run then says so in the log and the window stays on it; a run that has
// passed its last cancel point completes, and the log then ends with "Đã hoàn thành trước khi hủy được");
// a close asked for during the run otherwise (the close box, Escape, or "&Huỷ bỏ" of a run that cannot be
// cancelled) takes effect at the end. The window can be resized; the log follows its size.
//
// The run writes its lines on its own thread; the window takes them in batches, at most every few hundredths
// of a second and at most a bounded number of rows a turn of the event loop, and shows each batch with one
// layout of its list (whose rows keep their measured heights), so that a line costs the same however long
// the log already is and the window answers "&Huỷ bỏ" throughout, whatever the number of lines and the rate
// at which they come (a run with thousands of failed members writes as many). "&Nhận" is offered once the
// last line is shown.
//
// While the run goes on, messages and questions of the run reach the user on the interface thread through
// the notifier that was installed when the window opened.

#include "analysis/design/DesignRun.h"

#include <QDialog>

#include <QElapsedTimer>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>

class QListWidget;
class QPushButton;
class QThread;
class QTimer;

namespace kp {

class TFormTienTrinh final : public QDialog, public design::DesignRunWindow {
    Q_OBJECT
public:
    explicit TFormTienTrinh(QWidget* parent = nullptr);
    ~TFormTienTrinh() override;

    // DesignRunWindow: shows the window modally with `caption`, runs `run` once when it is first shown and
    // returns when the user has closed the window after the run.
    void showModal(const std::string& caption, design::RunLogLines& log, const std::function<void()>& run) override;
    void setCancel(solver::RunCancel* cancel) override;

    bool dangChay() const { return m_dangChay; }
    // True when the last run stopped because "&Huỷ bỏ" was pressed.
    bool daHuy() const { return m_daHuy; }
    // Test hook: called at every step boundary of the runs that run windows show from now on, before the
    // run asks whether to stop there, on the run's thread or, for the boundaries inside the solve and the
    // workbook's save, on one of their threads (several at once); an empty function removes it.
    static void setBoundaryObserver(std::function<void(solver::RunBoundary)> observer);
    // The same, given the run's cancel request too (to wait at a boundary until something has asked the run
    // to stop).
    static void setBoundaryObserverWithCancel(
        std::function<void(solver::RunBoundary, const solver::RunCancel&)> observer);
    QListWidget* ListBox1() const { return m_list; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void batDauChay();
    void huyBo();
    void ketThucChay();
    // A row of the log as the run left it, waiting to be shown.
    struct DongCho {
        QString text, tail; // the end of a padded row, shown in its own column
        bool red = false;
    };
    // The changes the run made since the window last showed its log (written on the run's thread, taken on
    // the window's under m_mutex): whether it emptied the log first, the rows by index, the selected row.
    struct ThayDoi {
        bool clear = false;
        std::map<int, DongCho> rows;
        int selected = -1;
    };
    // On the run's thread: keeps the change of `row` (-1: the log was emptied) and asks for it to be shown.
    void ghiNhan(int row);
    // Asks for the kept changes to be shown, not sooner than a batch's interval after the last showing.
    void henHienThi();
    // Shows the kept changes, the first kDongMoiLuot rows of them (the rest at the next turn): rows rewritten
    // in place, rows appended, the selected row scrolled to; ends the run's showing once its thread has ended
    // and every row is shown.
    void hienThayDoi();

    std::mutex m_mutex;
    ThayDoi m_choHien;        // under m_mutex
    bool m_daHenHien = false; // under m_mutex: a showing is asked for
    QTimer* m_henHien = nullptr;
    QElapsedTimer m_lanHienTruoc; // since the last showing

    QListWidget* m_list = nullptr;
    QPushButton* m_btNhan = nullptr;
    QPushButton* m_btHuy = nullptr;
    design::RunLogLines* m_log = nullptr;
    std::function<void()> m_run;
    QThread* m_worker = nullptr; // the run's thread while it runs
    bool m_daBatDau = false;
    bool m_dangChay = false;
    bool m_chayXong = false; // the run's thread has ended; its last lines are being shown
    bool m_yeuCauDong = false; // a close asked for during the run
    solver::RunCancel* m_cancel = nullptr;
    bool m_daHuy = false;
};

} // namespace kp
