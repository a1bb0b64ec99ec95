// Every visible item of the command table, triggered on the open sample building: only the commands that
// the README lists as not built answer "Chức năng này chưa có trong phiên bản hiện tại.".

#include "ShellFixture.h"

#include "app/shell/CommandTable.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <set>

namespace kp::test {
namespace {

constexpr const char* kChuaCo = "Chức năng này chưa có trong phiên bản hiện tại.";

// The items that answer the not-yet message, each under the README's words for it ("What it does not do").
const std::set<std::string> kNotBuilt = {
    // "the printed reports" (their result tables are empty on a project without a run, so they say so
    // instead; with results they answer the not-yet message)
};

// Closes whatever modal dialog a command opens, so that each command returns to the walk.
class ModalCloser {
public:
    ModalCloser() {
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
                else m->close();
            }
        });
        m_timer.start(20);
    }

private:
    QTimer m_timer;
};

using CommandWalk = ShellTest;

TEST_F(CommandWalk, OnlyTheCommandsListedAsNotBuiltAnswerNotYet) {
    start({QString::fromStdString(copySampleBuilding().string())});
    ASSERT_TRUE(window().DaMoCongTrinh());
    TFormMain& w = window();
    w.setUrlOpener([](const std::string&) { return true; });
    ModalCloser closer;
    const QWidgetList before = QApplication::topLevelWidgets();
    std::set<std::string> answeredNotYet;
    for (const CommandEntry& e : commandTable()) {
        if (e.kind != CommandKind::Item || !*e.place) continue;
        const std::string name = e.name;
        if (name == "mn_Thoat") continue; // ends the program
        QAction* a = w.item(name);
        ASSERT_NE(a, nullptr) << name;
        if (!a->isVisible()) continue;
        // Items that the project's state switches off are tried as well: a command must answer for itself.
        const bool enabled = a->isEnabled();
        a->setEnabled(true);
        notifier.clear();
        a->trigger();
        QApplication::processEvents();
        if (notifier.contains(kChuaCo)) answeredNotYet.insert(name);
        // Windows a command left open (member windows, the run window) are closed before the next one.
        for (QWidget* t : QApplication::topLevelWidgets()) {
            if (t->isVisible() && !before.contains(t) && t != &w) t->close();
        }
        if (w.item("miTrangThaiChuotBt")) w.CancelCmdNew();
        a->setEnabled(enabled);
        ASSERT_TRUE(w.DaMoCongTrinh()) << "the project closed after " << name;
    }
    for (const std::string& n : answeredNotYet) {
        EXPECT_TRUE(kNotBuilt.count(n)) << n << " answers the not-yet message but is not listed as not built";
    }
    for (const std::string& n : kNotBuilt) {
        EXPECT_TRUE(answeredNotYet.count(n)) << n << " is listed as not built but no longer answers so";
    }
}

// The toolbar's "Thiết kế cấu kiện" is enabled exactly when the menu item "Tính toán" is.
TEST_F(CommandWalk, DesignButtonFollowsTheRunMenuItem) {
    TFormMain& w = start({QString::fromStdString(copySampleBuilding().string())});
    ASSERT_TRUE(w.DaMoCongTrinh());
    EXPECT_EQ(itemState("michaytk1"), itemState("michaytk"));
    for (bool on : {false, true}) {
        w.setItemEnabled("michaytk", on);
        EXPECT_EQ(itemState("michaytk1"), on ? 1 : 0);
        w.setItemEnabled("michaytk1", !on);
        EXPECT_EQ(itemState("michaytk1"), on ? 1 : 0) << "the twin alone does not leave the menu item";
    }
}

} // namespace
} // namespace kp::test
