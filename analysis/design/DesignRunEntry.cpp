// The exported entry of the design run and the library's start routine.

#include "analysis/TzkAnalysis.h"
#include "shared/util/ThongBao.h"
#include "analysis/design/DesignDispatch.h"
#include "analysis/design/DrawingDatabaseRunStep.h"
#include "analysis/design/ResultWorkbookRunStep.h"
#include "analysis/design/RunFingerprint.h"
#include "analysis/design/RunIntake.h"
#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"

#include <clocale>
#include <memory>
#include <string>
#include <exception>

namespace {

void copyResultFlags(const kp::TCongtrinh& from, kp::TCongtrinh* to) {
    if (!to)
        return;
    to->Flag.KQTK_Dam = from.Flag.KQTK_Dam;
    to->Flag.KQTK_Cot = from.Flag.KQTK_Cot;
    to->Flag.FlgDaChayTH = from.Flag.FlgDaChayTH;
    to->Flag.FlgDaChayTK = from.Flag.FlgDaChayTK;
    to->Flag.FlagDachaythietke = from.Flag.FlagDachaythietke;
}

// Replaces every `from` in `text` by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    if (from.empty())
        return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The message of a database failure while the run reads its data: the engine's text in words, naming the
// user's project file, never the working copy in the temporary folder.
std::string intakeFailure(const std::string& engineText, const std::string& projectFile,
                          const std::string& workingDatabase) {
    const std::string shown = projectFile.empty() ? workingDatabase : projectFile;
    const std::string reason = db::engineTextVi(replaced(engineText, ": " + workingDatabase, std::string()));
    return "Không đọc được số liệu tính toán của công trình " + shown + "\r" +
           replaced(reason, workingDatabase, shown);
}

// Writes the fingerprint of a completed run beside the stamp its results carry. A failure is told and leaves
// the results with their stamp alone: they count as of a run not known until the next run.
void keepFingerprint(const std::string& workingDatabase, const kp::design::RunFingerprintRows& rows) {
    try {
        db::QuietErrors quiet;
        const std::unique_ptr<db::Connection> c = db::Connection::open(workingDatabase, db::OpenMode::ReadWrite);
        c->execute("BEGIN");
        kp::design::addRunFingerprint(*c, rows);
        c->execute("COMMIT");
    } catch (const std::exception& e) {
        ui::notifier().warning(kp::kThongBao,
                               std::string("Không ghi được dấu vết lần chạy thiết kế vào cơ sở dữ liệu làm việc: "
                                           "kết quả được xem là không rõ của sơ đồ nào cho đến lần chạy sau.\r") +
                                   db::engineTextVi(e.what()));
    }
}

} // namespace

std::uint8_t TinhToHopNoiLucVaThietKeThanh(const std::string& title, const std::string& caption,
                                           const std::string& projectFile, const std::string& workingDatabase,
                                           std::uint8_t biaxial, std::uint8_t merge, std::uint8_t allSections,
                                           kp::design::DesignRunWindow* window, kp::TCongtrinh* project,
                                           const kp::design::DesignRunSteps& steps) {
    try {
        // One state per run: nothing of an earlier run is seen.
        kp::design::RunState st;
        st.title = title;
        st.caption = caption;
        st.projectFile = projectFile;
        st.workingDatabase = workingDatabase;
        st.biaxial = biaxial;
        st.merge = merge;
        st.allSections = allSections;

        bool intake = false;
        try {
            // A database failure is told once, below, in words and naming the user's project.
            db::QuietErrors quiet;
            intake = kp::design::DocSoLieuCongTrinh(st);
        } catch (const db::DbError& e) {
            ui::notifier().error(kp::kThongBao, intakeFailure(e.what(), projectFile, workingDatabase));
        } catch (const std::exception& e) {
            ui::notifier().error(kp::kThongBao, e.what());
        }
        if (!intake) {
            st.closeConnection();
            return 0;
        }
        // What the run reads, as the program knows it, to be kept with the results of a run that completes.
        kp::design::RunFingerprintRows fingerprint;
        if (const kp::design::RunFingerprintSource& source = kp::design::runFingerprintSource()) {
            try {
                fingerprint = source(workingDatabase);
            } catch (const std::exception&) {
                fingerprint.clear(); // the results carry their stamp only: of a run not known
            }
        }

        kp::design::RunLogLines log;
        // The window's cancel button asks the run to stop at its next step boundary.
        kp::solver::RunCancel cancel;
        st.context.cancel = &cancel;
        const auto run = [&] { kp::design::chayThietKe(st, log, steps); };
        bool shown = false;
        try {
            if (window) {
                window->setCancel(&cancel);
                window->showModal(kp::design::runWindowCaption(caption), log, run);
                window->setCancel(nullptr);
            } else {
                run();
            }
            shown = true;
        } catch (const std::exception&) {
            if (window)
                window->setCancel(nullptr);
            st.closeConnection();
        }
        st.context.cancel = nullptr;
        if (st.project.Flag.FlagDachaythietke && !fingerprint.empty())
            keepFingerprint(workingDatabase, fingerprint);
        if (!st.cancelled)
            copyResultFlags(st.project, project);
        return shown ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

std::uint8_t TinhToHopNoiLucVaThietKeThanh(const std::string& title, const std::string& caption,
                                           const std::string& projectFile, const std::string& workingDatabase,
                                           std::uint8_t biaxial, std::uint8_t merge, std::uint8_t allSections,
                                           kp::design::DesignRunWindow* window, kp::TCongtrinh* project) {
    // The whole run: a member design made for this run only, then the workbook and the drawing database.
    kp::design::DesignDispatch design;
    kp::design::DesignRunSteps steps;
    steps.design = &design;
    steps.workbook = kp::design::resultWorkbookStep;
    steps.drawingDatabase = kp::design::drawingDatabaseStep;
    return TinhToHopNoiLucVaThietKeThanh(title, caption, projectFile, workingDatabase, biaxial, merge, allSections,
                                         window, project, steps);
}

void StartDtCalDll() {
    std::setlocale(LC_NUMERIC, "C");
}
