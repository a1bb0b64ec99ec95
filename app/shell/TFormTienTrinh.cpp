#include "app/shell/TFormTienTrinh.h"

#include "app/shell/RunLogDelegate.h"

#include "platform/ui/Notifier.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kp {

namespace {

// Passes the run's messages and questions to the notifier that was installed before the run, on the
// interface thread (the worker waits for the answer).
class InterfaceThreadNotifier final : public ui::Notifier {
public:
    explicit InterfaceThreadNotifier(ui::Notifier& target) : m_target(target) {}
    void message(ui::MessageKind kind, const std::string& caption, const std::string& text) override {
        onInterfaceThread([&] { m_target.message(kind, caption, text); });
    }
    ui::Answer question(const std::string& caption, const std::string& text, ui::Buttons buttons) override {
        ui::Answer answer = ui::safeAnswer(buttons);
        onInterfaceThread([&] { answer = m_target.question(caption, text, buttons); });
        return answer;
    }

private:
    static void onInterfaceThread(const std::function<void()>& f) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() == app->thread()) {
            f();
            return;
        }
        QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection);
    }
    ui::Notifier& m_target;
};

// True when the run's log holds its closing line of a completed run.
bool hoanThanh(const design::RunLogLines& log) {
    for (const design::RunLogLines::Row& r : log.rows())
        if (r.text.find(design::DongHoanThanhTinhToan) != std::string::npos) return true;
    return false;
}

// The window opens at 527 × 284 pixels, the log 236 pixels high; it is not made smaller than this.
constexpr int kRong = 527;
constexpr int kCao = 284;
constexpr int kRongNhoNhat = 360;
constexpr int kCaoNhoNhat = 200;
// The log is shown at most this often (ms) while the run writes it: a batch is one layout of the list.
constexpr int kKhoangHien = 40;
// The most rows one showing takes; what is left waits for the next turn of the event loop, so that a burst
// of lines (a hundred thousand written in a fraction of a second) never holds the window for longer than a
// batch takes (a few tens of milliseconds) and a press of "&Huỷ bỏ" is answered between batches.
constexpr std::size_t kDongMoiLuot = 2000;

} // namespace

TFormTienTrinh::TFormTienTrinh(QWidget* parent) : QDialog(parent) {
    setObjectName("TFormTienTrinh");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);

    m_list = new QListWidget(this);
    m_list->setObjectName("ListBox1");
    // A row is as high as its text wrapped to the list's width; the end of a padded row stands in a column
    // of its own (RunLogDelegate), so that nothing needs a sideways scroll.
    m_list->setUniformItemSizes(false);
    m_list->setResizeMode(QListView::Adjust);
    // The list lays its rows out a batch at a time, one batch a turn of the event loop: a log of a hundred
    // thousand rows, laid out again as rows join it, never holds the window for the whole of it.
    m_list->setLayoutMode(QListView::Batched);
    m_list->setBatchSize(static_cast<int>(kDongMoiLuot));
    m_list->setItemDelegate(new RunLogDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(13);
    m_list->setFont(mono);
    QPalette p = m_list->palette();
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, QColor(0, 255, 255));
    m_list->setPalette(p);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    m_btNhan = new QPushButton(QStringLiteral("&Nhận"), this);
    m_btNhan->setObjectName("bt_nhan");
    m_btHuy = new QPushButton(QStringLiteral("&Huỷ bỏ"), this);
    m_btHuy->setObjectName("Bt_Huy");
    for (QPushButton* b : {m_btNhan, m_btHuy}) {
        b->setFlat(true);
        b->setFixedSize(80, 25);
        b->setAutoDefault(false);
    }
    connect(m_btNhan, &QPushButton::clicked, this, &TFormTienTrinh::close);
    connect(m_btHuy, &QPushButton::clicked, this, &TFormTienTrinh::huyBo);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btNhan);
    buttons->addWidget(m_btHuy);
    buttons->addStretch();
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 10);
    top->setSpacing(13);
    top->addWidget(m_list, 1);
    top->addLayout(buttons);
    setMinimumSize(kRongNhoNhat, kCaoNhoNhat);
    resize(kRong, kCao);
    setSizeGripEnabled(true);
    m_btNhan->hide();
    m_henHien = new QTimer(this);
    m_henHien->setSingleShot(true);
    connect(m_henHien, &QTimer::timeout, this, &TFormTienTrinh::hienThayDoi);
    m_lanHienTruoc.start();
}

TFormTienTrinh::~TFormTienTrinh() {
    if (m_log) m_log->setListener({});
}

void TFormTienTrinh::showModal(const std::string& caption, design::RunLogLines& log, const std::function<void()>& run) {
    setWindowTitle(QString::fromStdString(caption));
    m_log = &log;
    m_run = run;
    m_daBatDau = false;
    m_yeuCauDong = false;
    m_daHuy = false;
    m_btNhan->hide();
    m_btHuy->show();
    m_btHuy->setEnabled(true);
    exec();
    m_run = nullptr;
    // The loop also ends, run or no run, when the program is told to end (a termination signal): the run is
    // then cancelled through its cancel path and waited for here, so that nothing of it outlives the log,
    // the state and the cancel request its caller owns. Only what the run's end needs is taken meanwhile
    // (its lines, its messages and questions, which the ending program answers at once), no user input.
    if (m_dangChay) {
        if (m_cancel) m_cancel->request();
        m_yeuCauDong = true;
        while (m_dangChay) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (m_worker) m_worker->wait(QDeadlineTimer(20));
        }
    }
    m_log->setListener({});
    m_log = nullptr;
}

namespace {

std::function<void(solver::RunBoundary, const solver::RunCancel&)>& boundaryObserver() {
    static std::function<void(solver::RunBoundary, const solver::RunCancel&)> observer;
    return observer;
}

} // namespace

void TFormTienTrinh::setBoundaryObserver(std::function<void(solver::RunBoundary)> observer) {
    if (!observer) {
        boundaryObserver() = nullptr;
        return;
    }
    boundaryObserver() = [o = std::move(observer)](solver::RunBoundary b, const solver::RunCancel&) { o(b); };
}

void TFormTienTrinh::setBoundaryObserverWithCancel(
    std::function<void(solver::RunBoundary, const solver::RunCancel&)> observer) {
    boundaryObserver() = std::move(observer);
}

void TFormTienTrinh::setCancel(solver::RunCancel* cancel) {
    m_cancel = cancel;
    if (m_cancel && boundaryObserver())
        m_cancel->setObserver([c = m_cancel, o = boundaryObserver()](solver::RunBoundary b) { o(b, *c); });
}

void TFormTienTrinh::huyBo() {
    if (m_dangChay && m_cancel) {
        // The run stops at its next step boundary and says so; the window stays on its log.
        m_cancel->request();
        m_btHuy->setEnabled(false);
        return;
    }
    close();
}

void TFormTienTrinh::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    if (m_daBatDau || !m_run) return;
    m_daBatDau = true;
    QTimer::singleShot(0, this, &TFormTienTrinh::batDauChay);
}

void TFormTienTrinh::batDauChay() {
    // The window's loop may have ended before the run began (the program is ending): nothing to run.
    if (!m_run || !m_log) return;
    m_dangChay = true;
    m_chayXong = false;
    m_btNhan->hide();
    m_btHuy->show();
    setCursor(Qt::BusyCursor);
    m_list->setCursor(Qt::BusyCursor);
    m_list->clear();
    static_cast<RunLogDelegate*>(m_list->itemDelegate())->forgetAll();

    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_choHien = ThayDoi{};
        m_daHenHien = false;
    }
    // The worker writes the log; each change is copied on its thread and shown here in batches.
    m_log->setListener([this](int row) { ghiNhan(row); });

    auto notifier = std::make_shared<InterfaceThreadNotifier>(ui::notifier());
    ui::Notifier* previous = ui::setNotifier(notifier.get());
    QThread* worker = QThread::create([run = m_run] {
        try {
            run();
        } catch (...) {
            // The run reports its own failures in the log and the flags.
        }
    });
    m_worker = worker;
    connect(worker, &QThread::finished, this, [this, worker, notifier, previous] {
        worker->wait();
        worker->deleteLater();
        m_worker = nullptr;
        ui::setNotifier(previous);
        // A cancel asked for after the run's last cancel point (the run has put its files in place): the
        // click is answered in the log rather than ignored.
        if (m_log && m_cancel && m_cancel->requested() && !m_cancel->stopped() && hoanThanh(*m_log))
            m_log->addchuoi(3, design::DongHoanThanhTruocKhiHuy);
        m_henHien->stop();
        m_chayXong = true;
        hienThayDoi(); // the last lines, then the run's end once every line is shown
    });
    worker->start();
}

void TFormTienTrinh::ghiNhan(int row) {
    const design::RunLogLines* log = m_log;
    if (!log)
        return;
    DongCho dong;
    if (row >= 0 && row < static_cast<int>(log->rows().size())) {
        const auto& r = log->rows()[static_cast<std::size_t>(row)];
        dong.text = QString::fromStdString(r.body());
        dong.tail = QString::fromStdString(r.tail);
        dong.red = r.red;
    }
    bool ask = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (row < 0) {
            m_choHien.clear = true;
            m_choHien.rows.clear();
        } else {
            m_choHien.rows[row] = std::move(dong);
        }
        m_choHien.selected = log->selectedRow();
        ask = !m_daHenHien;
        m_daHenHien = true;
    }
    if (ask)
        QMetaObject::invokeMethod(this, &TFormTienTrinh::henHienThi, Qt::QueuedConnection);
}

void TFormTienTrinh::henHienThi() {
    if (m_henHien->isActive())
        return;
    m_henHien->start(static_cast<int>(std::max<qint64>(0, kKhoangHien - m_lanHienTruoc.elapsed())));
}

void TFormTienTrinh::hienThayDoi() {
    ThayDoi changes;
    bool conLai = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_choHien.rows.size() <= kDongMoiLuot) {
            changes = std::move(m_choHien);
            m_choHien = ThayDoi{};
            m_daHenHien = false;
        } else {
            // The first rows in row order; the rest stay for the next turn (a showing stays asked for).
            changes.clear = std::exchange(m_choHien.clear, false);
            changes.selected = m_choHien.selected;
            while (changes.rows.size() < kDongMoiLuot)
                changes.rows.insert(m_choHien.rows.extract(m_choHien.rows.begin()));
            conLai = true;
        }
    }
    auto* delegate = static_cast<RunLogDelegate*>(m_list->itemDelegate());
    if (changes.clear) {
        m_list->clear();
        delegate->forgetAll();
    }
    // Rows rewritten in place (the progress row of the combination step, rewritten for every element): only
    // the row is repainted, unless its height changed, without the model telling the list of each change.
    bool heightChanged = false;
    auto it = changes.rows.begin();
    for (; it != changes.rows.end() && it->first < m_list->count(); ++it) {
        QListWidgetItem* item = m_list->item(it->first);
        const int before = m_list->visualItemRect(item).height();
        {
            const QSignalBlocker quiet(m_list->model());
            item->setText(it->second.text);
            item->setData(RunLogDelegate::kDuoiDong, it->second.tail);
            item->setForeground(it->second.red ? QColor(255, 0, 0) : QColor(0, 255, 255));
        }
        if (delegate->measure(*m_list, it->first, it->second.text, it->second.tail) != before)
            heightChanged = true;
        else
            m_list->viewport()->update(m_list->visualItemRect(item));
    }
    if (heightChanged)
        m_list->doItemsLayout();
    // Rows appended: each made whole before it joins the list, which lays its rows out once for all of them.
    for (; it != changes.rows.end(); ++it) {
        while (m_list->count() < it->first)
            m_list->addItem(QString());
        auto* item = new QListWidgetItem(it->second.text);
        item->setData(RunLogDelegate::kDuoiDong, it->second.tail);
        item->setForeground(it->second.red ? QColor(255, 0, 0) : QColor(0, 255, 255));
        m_list->addItem(item);
    }
    if (changes.selected >= 0 && changes.selected < m_list->count()) {
        m_list->setCurrentRow(changes.selected);
        m_list->scrollToItem(m_list->item(changes.selected));
    }
    m_lanHienTruoc.restart();
    if (conLai)
        m_henHien->start(0);
    else if (m_chayXong)
        ketThucChay();
}

void TFormTienTrinh::ketThucChay() {
    m_chayXong = false;
    m_dangChay = false;
    m_daHuy = m_cancel && m_cancel->stopped();
    m_btHuy->hide();
    m_btNhan->show();
    m_btNhan->setFocus();
    unsetCursor();
    m_list->unsetCursor();
    if (m_yeuCauDong) close();
}

void TFormTienTrinh::closeEvent(QCloseEvent* event) {
    if (m_dangChay || (m_run && !m_daBatDau)) {
        m_yeuCauDong = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFormTienTrinh::reject() {
    if (m_dangChay || (m_run && !m_daBatDau)) {
        m_yeuCauDong = true;
        return;
    }
    QDialog::reject();
}

} // namespace kp
