#pragma once
// The dialog helpers of the input tests: the Qt application, controls by name, typed keys, and a way to
// act on a modal dialog once it is shown (the commands run their dialogs with exec()).

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kp::input::test {

inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "app_input_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

template <class W>
W* child(QWidget* parent, const char* name) {
    W* w = parent->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << "no control " << name;
    return w;
}

// True when `field` (or the edit inside it) is the focus of its window; offscreen windows are never
// active, so QWidget::hasFocus cannot tell.
inline bool focused(QWidget* field) {
    QWidget* f = field->window()->focusWidget();
    return f && (f == field || field->isAncestorOf(f));
}

inline void click(QWidget* parent, const char* button) {
    if (auto* b = child<QPushButton>(parent, button)) b->click();
}

// Types `text` into `w` key by key, each key carrying its character (any letter, Vietnamese included).
inline void typeChars(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Replaces the text of a line edit, or of an editable combo box, as typed keystrokes.
inline void typeInto(QWidget* box, const QString& text) {
    QLineEdit* e = qobject_cast<QLineEdit*>(box);
    if (!e) {
        if (auto* c = qobject_cast<QComboBox*>(box)) e = c->lineEdit();
    }
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    typeChars(e, text);
}

namespace detail {

// A dialog watch of onModal or rejectModalsFor; for onModal, the dialog it waits for.
struct Watch {
    QPointer<QTimer> timer;
    std::string dialog; // empty for a rejecting watch
};

inline std::vector<Watch>& watches() {
    static std::vector<Watch> held;
    return held;
}

// Ends the watches set so far: a watch still waiting for its dialog fails the running test, and none acts
// any more. A watch's timer stops only when it fires after its deadline; left running past its test, a watch
// would close or answer the dialogs of the tests that follow.
inline void endWatches() {
    for (const Watch& w : std::exchange(watches(), {})) {
        if (!w.timer)
            continue;
        if (w.timer->isActive() && !w.dialog.empty())
            ADD_FAILURE() << "dialog " << w.dialog << " did not appear";
        delete w.timer.data();
    }
}

// Ends the watches when the test that set them ends (its failures still count for that test).
class WatchesEndWithTheirTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { endWatches(); }
};

inline void track(QTimer* timer, std::string dialog) {
    static const bool listening = [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new WatchesEndWithTheirTest);
        return true;
    }();
    (void)listening;
    watches().push_back({timer, std::move(dialog)});
}

} // namespace detail

// Runs `action` on the next modal dialog named `name` as soon as it is the active modal widget. A dialog
// that does not appear within `ms` milliseconds, or before the test ends, fails the test; at the deadline
// every open modal dialog is rejected so that the test ends.
inline void onModal(const char* name, std::function<void(QDialog*)> action, int ms = 5000) {
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(ms);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, n = std::string(name), action] {
        QWidget* w = QApplication::activeModalWidget();
        auto* d = qobject_cast<QDialog*>(w);
        if (d && d->objectName().toStdString() == n && d->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(d);
            return;
        }
        if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "dialog " << n << " did not appear";
            while (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget())) m->reject();
        }
    });
    detail::track(timer, name);
    timer->start(5);
}

// Rejects every modal dialog that opens within `ms` milliseconds, and not after the test ends, and counts
// them in `opened`, for steps that must not open one.
inline void rejectModalsFor(int ms, std::shared_ptr<int> opened) {
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(ms);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, opened] {
        while (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++*opened;
            m->reject();
        }
        if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    detail::track(timer, {});
    timer->start(5);
}

} // namespace kp::input::test
