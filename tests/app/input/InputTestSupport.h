#pragma once
// Support of the dialog tests on a project: a project with a working database made from the project
// template and a copy of the built system database in a private temporary folder, the recording notifier,
// and the sqlite3 shell as the independent reader of the saved tables.

#include "DialogTestSupport.h"

#include "app/input/DefinitionCommands.h"
#include "app/project/io/ProjectWriter.h"
#include "platform/ui/RecordingNotifier.h"

#include "../project/io/SampleProject.h"

#include <QProcess>

#include <filesystem>
#include <string>

namespace kp::input::test {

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
