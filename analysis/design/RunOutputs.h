#pragma once
// What a design run writes, kept apart until the run has completed, so that a cancelled run leaves the
// results of the run before it as they were and nothing half written that a later open would take for
// results.
//
// Files: the steps write the files named after the project file (displacements ".dl<n>", member forces
// and combinations ".ff<n>", maxima ".Max", the results workbook ".xlsx", the drawing database
// "_slv.mdb") under the run's own project name, the project file's name with "~chay" before its extension
// ("Nhà A.tzk" runs as "Nhà A~chay.tzk", whose files are "Nhà A~chay.ff1", "Nhà A~chay.xlsx" ...). A
// completed run, every one of whose outputs was written whole, gives them the project's names, each
// replacing the file of the run before; of the files per load case (".ff<n>", ".dl<n>") those of cases the
// run no longer has go with the set they belonged to. An earlier result of a kind the run did not write
// stays: the commit never removes a result it does not replace. A run that does not complete removes what
// it wrote under its own name.
//
// The commit is all or nothing: every target is checked first (a folder, device, socket or pipe at one
// refuses the commit before anything moves); the earlier files are moved into a private folder beside the
// project (".kp-ketqua-XXXXXX", with the list of the commit), the new ones renamed into place, and the
// folder removed. A rename that fails puts the earlier files back; a commit cut short by a kill is undone
// by the next run or the next open of the project (recoverInterruptedCommits), so the folder never holds
// results of two runs.
//
// The working database: a copy is taken before the first step that writes to it; a cancelled run copies it
// back, so the tables the analysis and the combination rewrote are those of the run before (the pages that
// differ written back into the file where the copy is the file byte for byte, else the whole database
// copied back through SQLite).
//
// Paths are UTF-8; the copy of the database lives beside it (the program's private working folder).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace db {
class Connection;
}

namespace kp::design {

class RunOutputs {
public:
    RunOutputs(std::string projectFile, std::string workingDatabase);
    ~RunOutputs();
    RunOutputs(const RunOutputs&) = delete;
    RunOutputs& operator=(const RunOutputs&) = delete;

    // The project file name under which the run's steps write their files.
    static std::string runProjectFile(const std::string& projectFile);
    const std::string& runProjectFile() const { return m_runProjectFile; }

    // Removes files left under the run's name by a run that never ended, and copies the working database
    // through `working` (a connection to it without an open transaction). False, with the reason in
    // `error`, when the copy cannot be made; nothing is then changed.
    bool begin(db::Connection& working, std::string& error);

    // The run has completed: its files take the project's names, and the earlier files per load case of a
    // kind it wrote that it did not replace are removed; the copy of the database is dropped. False, with the file and
    // the reason in `error`, when that fails: the earlier run's files are then all as they were, and the copy is kept
    // for restore().
    bool commit(std::string& error);

    // Undoes the commits of `projectFile`'s results that a killed program left half done (their folder's
    // lock is free): the earlier run's files take their names again. Returns how many were undone.
    static int recoverInterruptedCommits(const std::string& projectFile);

    // What killed runs of `projectFile` left: half-done commits undone, files under the run's name and the
    // private folders of killed writes beside the project removed. Called by begin() and at each open.
    static void removeLeftovers(const std::string& projectFile);

    // For tests: asked before each rename of the commit (its number from 0 and the name it moves); true
    // makes that rename fail.
    void setRenameFault(std::function<bool(int, const std::string&)> fault) { m_fault = std::move(fault); }

    // The run ends without results to keep: removes what it wrote under its own name and drops the copy.
    void discard();

    // The run was cancelled: as discard, and the working database is copied back first; the files under
    // the run's name, when they hold 64 MiB or more, are moved into a private folder beside the project and
    // removed on a thread of its own (a big run's files take a while to remove), so that they are gone from
    // their names at once. False, with the reason in `error`, when the copy cannot be written back (the
    // database then keeps what the run wrote).
    bool restore(std::string& error);

    // Returns once the files of every cancelled run handed to the thread that removes them are gone: for a
    // caller that removes the project's folder itself.
    static void waitForRemovals();

    // The files under the run's name (full paths), in directory order.
    std::vector<std::string> runFiles() const;

    // Has the system write the run's files to the disk while the run goes on, on a thread of its own that
    // never waits for the disk: every kWritebackPass it asks for the write-out of what each file under the
    // run's name holds by then (files that appear later included), until the commit, discard or restore.
    // The commit, which waits until each file is on the disk, then finds most of them there (a big run
    // writes about a gigabyte, seconds of a disk's time). Changes nothing that the files hold. Does nothing
    // while the thread runs.
    void startWriteback();
    static constexpr std::chrono::milliseconds kWritebackPass{100};

    // For tests: called on the writeback thread with each file whose write-out was asked for.
    void setWritebackObserver(std::function<void(const std::string&)> observer) {
        m_writebackObserver = std::move(observer);
    }

private:
    void waitForWriteback();
    void dropCopy();
    void removeRunFilesLater();
    bool commitFiles(std::string& error);

    std::string m_projectFile;
    std::string m_runProjectFile;
    std::string m_workingDatabase;
    std::string m_copy; // the copy of the working database; empty when none
    bool m_copyWhole = false; // the copy is the database file byte for byte (copyFileWhole)
    std::function<bool(int, const std::string&)> m_fault;
    std::function<void(const std::string&)> m_writebackObserver;
    std::thread m_writeback;
    std::mutex m_writebackMutex;
    std::condition_variable m_writebackWake;
    bool m_writebackStop = false;
};

} // namespace kp::design
