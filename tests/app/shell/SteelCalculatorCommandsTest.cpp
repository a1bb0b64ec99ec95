// The utility menu's steel calculators from the main window: each item opens its dialog on the system
// database, modally, and Cancel frees it without touching the open project.

#include "ShellFixture.h"

#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>

namespace kp::test {
namespace {

constexpr const char* kChuaCo = "Chức năng này chưa có trong phiên bản hiện tại.";

struct Calculator {
    const char* item;
    const char* dialog;   // objectName of the dialog the item opens
    const char* filledBy; // a list or grid the dialog fills from the system database
};

const Calculator kCalculators[] = {
    {"miTinhtoanthepdam", "TFormThuvienthepdam", "cbBetong"},
    {"miBangTraThep", "TFormTraDienTichThep", "Grid"},
    {"miTinhtoanthepcot", "TFormThuvienthepcot", "cbBetong"},
};

// What was seen of the modal dialog while it showed.
struct Shown {
    QString name;
    bool modal = false;
    int filledRows = -1;
    QPointer<QDialog> dialog;
};

// Triggers `item` and, once its dialog shows, records it and cancels it.
Shown openAndCancel(TFormMain& w, const Calculator& c) {
    Shown seen;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        seen.name = d->objectName();
        seen.modal = d->isModal();
        seen.dialog = d;
        if (auto* box = d->findChild<QComboBox*>(c.filledBy)) seen.filledRows = box->count();
        if (auto* grid = d->findChild<QTableWidget*>(c.filledBy)) seen.filledRows = grid->rowCount() - 2;
        if (const char* dir = std::getenv("KP_GRAB_DIR")) {
            d->grab().save(QString::fromStdString((fs::path(dir) / (std::string(c.dialog) + "-menu.png")).string()));
        }
        d->reject();
    });
    QAction* a = w.item(c.item);
    EXPECT_TRUE(a->isEnabled());
    a->trigger();
    QApplication::processEvents();
    return seen;
}

using SteelCalculatorCommands = ShellTest;

TEST_F(SteelCalculatorCommands, EachItemOpensItsDialogOnTheSystemDatabaseAndCancelFreesIt) {
    startOnProject();
    TFormMain& w = window();
    const OpenProjectState before = openProjectState();
    for (const Calculator& c : kCalculators) {
        SCOPED_TRACE(c.item);
        notifier.clear();
        const Shown seen = openAndCancel(w, c);
        EXPECT_EQ(seen.name.toStdString(), c.dialog);
        EXPECT_TRUE(seen.modal);
        EXPECT_GT(seen.filledRows, 0) << "the dialog's " << c.filledBy << " is empty";
        EXPECT_TRUE(seen.dialog.isNull()) << "the dialog outlived its showing";
        EXPECT_FALSE(notifier.contains(kChuaCo));
        EXPECT_TRUE(notifier.messages().empty());
        expectOpenProjectUnchanged(before);
    }
}

TEST_F(SteelCalculatorCommands, TheCalculatorsNeedNoOpenProject) {
    TFormMain& w = start();
    ASSERT_FALSE(w.DaMoCongTrinh());
    for (const Calculator& c : kCalculators) {
        SCOPED_TRACE(c.item);
        notifier.clear();
        const Shown seen = openAndCancel(w, c);
        EXPECT_EQ(seen.name.toStdString(), c.dialog);
        EXPECT_GT(seen.filledRows, 0);
        EXPECT_FALSE(notifier.contains(kChuaCo));
        EXPECT_FALSE(w.DaMoCongTrinh());
    }
}

} // namespace
} // namespace kp::test
