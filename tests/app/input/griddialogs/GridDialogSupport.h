#pragma once
// What the grid dialog tests share beside the dialog helpers of the input tests: a generated default
// project, a recording notifier, and a picture of a window written beside the test for looking at it.

#include "app/input/grid/KhoiTaoSoDo.h"
#include "platform/ui/RecordingNotifier.h"

#include "../DialogTestSupport.h"

#include <cstdlib>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace kp::input::test {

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

// Writes the window's picture to <KP_GRAB_DIR>/<name>.png for a look at it, when that folder is given.
inline void grabTo(QWidget* w, const char* name) {
    if (const char* dir = std::getenv("KP_GRAB_DIR"))
        w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name) + ".png"));
}

class GridDialogTest : public ::testing::Test {
protected:
    GridDialogTest() { ensureApplication(); } // before the fixtures' own windows are made
    ui::RecordingNotifier m_rec;
    ui::ScopedNotifier m_guard{m_rec};
};

} // namespace kp::input::test
