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
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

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

// Runs `action` on the next modal dialog named `name` as soon as it is the active modal widget. A dialog
// that does not appear within `ms` milliseconds fails the test, and every open modal dialog is then
// rejected so that the test ends.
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
    timer->start(5);
}

// Rejects every modal dialog that opens within `ms` milliseconds and counts them in `opened`, for steps
// that must not open one.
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
    timer->start(5);
}

} // namespace kp::input::test
