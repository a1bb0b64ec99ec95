#pragma once
// Support of the dialog tests: the Qt application, a project with a working database made from the
// project template and a copy of the built system database in a private temporary folder, the recording
// notifier, the sqlite3 shell as the independent reader of the saved tables, and a way to act on a modal
// dialog once it is shown (the commands run their dialogs with exec()).

#include "app/input/DefinitionCommands.h"
#include "app/project/io/ProjectWriter.h"
#include "platform/ui/RecordingNotifier.h"

#include "../project/io/SampleProject.h"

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

#include <filesystem>
#include <functional>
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
// that does not appear within five seconds fails the test, and every open modal dialog is then rejected
// so that the test ends.
inline void onModal(const char* name, std::function<void(QDialog*)> action) {
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(5000);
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

// A project saved in a working database from the template, and a copy of the system database.
class InputTest : public kp::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ensureApplication();
        project = kp::test::mauCongTrinh();
        workDb = path("work.mdb");
        std::filesystem::copy_file(kp::test::templateFile(), workDb);
        heThong = path("HeThong.mdb");
        std::filesystem::copy_file(kp::test::heThongFile(), heThong);
        ASSERT_TRUE(save());
        m_rec.clear();
    }

    DefinitionContext context() { return DefinitionContext{project.model, project.CongTrinh, heThong, nho, {}, nullptr}; }

    bool save() { return GhiCongTrinh(project, workDb, WriterSettings{}); }

    // The rows of `sql` as the sqlite3 shell prints them ("|" between columns, one line per row).
    static std::string sqlite(const std::string& db, const std::string& sql) {
        QProcess p;
        p.start("sqlite3", {QString::fromStdString(db), QString::fromStdString(sql)});
        p.waitForFinished(10000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput().toStdString();
    }
    std::string work(const std::string& sql) const { return sqlite(workDb, sql); }

    ProjectTables project;
    std::string workDb;
    std::string heThong;
    RememberedDialogValues nho;
};

} // namespace kp::input::test
