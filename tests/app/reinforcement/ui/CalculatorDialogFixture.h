#pragma once
// What the tests of the steel calculators share: the calculator shown on a private copy of the system
// database (with the help topics it asked for), the text of a result sheet's cell and a picture of a window
// when KP_GRAB_DIR names a folder.

#include "../../input/DialogTestSupport.h"
#include "../SystemDatabaseCopy.h"

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kp::test {

// Saves `w` as <name>.png in the folder KP_GRAB_DIR names (nothing when it is not set), to look at.
inline void grabIfAsked(QWidget* w, const std::string& name) {
    if (const char* d = std::getenv("KP_GRAB_DIR")) {
        QApplication::processEvents();
        w->grab().save(QString::fromStdString((std::filesystem::path(d) / (name + ".png")).string()));
    }
}

// The text of cell (r, c), empty where the cell holds nothing.
inline QString cell(QTableWidget* t, int r, int c) { return t->item(r, c) ? t->item(r, c)->text() : QString(); }

// `Calculator` (built from the system file's path and the help opener) shown on the copy of the system database.
template <class Calculator>
class CalculatorDialogFixture : public SystemDatabaseCopy {
protected:
    void SetUp() override {
        SystemDatabaseCopy::SetUp();
        input::test::ensureApplication();
        dialog = std::make_unique<Calculator>(heThong, [this](const std::string& t) { topics.push_back(t); });
        dialog->show();
    }
    void TearDown() override {
        dialog.reset();
        SystemDatabaseCopy::TearDown();
    }
    QComboBox* box(const char* name) { return input::test::child<QComboBox>(dialog.get(), name); }

    std::unique_ptr<Calculator> dialog;
    std::vector<std::string> topics; // the help topics asked for, in order
};

} // namespace kp::test
