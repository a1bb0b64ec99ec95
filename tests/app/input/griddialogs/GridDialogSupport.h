#pragma once
// What the grid dialog tests share: the Qt application, a generated default project, a recording
// notifier, and a picture of a window written beside the test for looking at it.

#include "app/input/grid/KhoiTaoSoDo.h"
#include "platform/ui/RecordingNotifier.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QTableWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kp::input::test {

inline void ensureApp() {
    static int argc = 1;
    static char name[] = "input_griddialogs_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

template <class W>
W* child(QWidget* parent, const char* name) {
    W* w = parent->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << "no control " << name;
    return w;
}

inline void trigger(QWidget* parent, const char* action) {
    QAction* a = parent->findChild<QAction*>(action);
    ASSERT_NE(a, nullptr) << "no menu item " << action;
    a->trigger();
}

inline QString cellText(QTableWidget* g, int r, int c) {
    const QTableWidgetItem* it = g->item(r, c);
    return it ? it->text() : QString();
}

inline ProjectTables generatedProject(ThamSoLuoi ts = ThamSoLuoi{5, 5, 5, 4, 4, 3.6, 3.9}) {
    ProjectTables p;
    p.CongTrinh.DVGocDai = p.CongTrinh.DVMoiDai = "m";
    p.CongTrinh.DVGocLuc = p.CongTrinh.DVMoiLuc = "Ton";
    TuyChonSinhSoDo o;
    o.thamSo = ts;
    o.TextHeight = 250;
    std::string loi;
    EXPECT_TRUE(KhoiTaoSoDoMoHinh(p, o, loi)) << loi;
    return p;
}

// Runs `action` on the next modal dialog named `name` once it is shown; a dialog that does not appear
// within five seconds fails the test and every open modal dialog is rejected.
inline void onModal(const char* name, std::function<void(QDialog*)> action) {
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(5000);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, n = std::string(name), action] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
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

// Writes the window's picture to <test folder>/<name>.png for a look at it.
inline void grabTo(QWidget* w, const char* name) {
    w->grab().save(QDir::current().filePath(QString::fromLatin1(name) + ".png"));
}

class GridDialogTest : public ::testing::Test {
protected:
    GridDialogTest() { ensureApp(); } // before the fixtures' own windows are made
    ui::RecordingNotifier m_rec;
    ui::ScopedNotifier m_guard{m_rec};
};

} // namespace kp::input::test
