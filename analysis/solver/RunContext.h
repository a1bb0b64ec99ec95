#pragma once
// What one analysis run takes from the run window and the run's data intake: the two paths, the unit
// factors, the lists of load cases, sections, materials and design types, the working database and the
// log. The analysis steps read it and never change it; the caller owns it for the whole run.

#include "analysis/solver/RunCancel.h"
#include "analysis/solver/RunContextLog.h"
#include "analysis/solver/RunDataIntakeRecords.h"
#include "shared/db/Connection.h"

#include <functional>
#include <string>
#include <vector>

namespace kp::solver {

// Which solver factorizes the stiffness: the band or the sparse one as the size of the model decides, or
// one of them always (the sparse one still leaves to the band what only the band's pivots decide).
enum class SolverChoice { Automatic, Band, Sparse };

struct RunContext {
    // The working database file (the working copy of the project database). The load files of the run
    // are named after it: this path unchanged followed by ".T" or ".D" and the 1-based case number.
    std::string TepCSDLChay;
    // The project file. Its extension is replaced by ".dl" and ".ff" (followed by the case number) to name
    // the displacement and member-force files.
    std::string TepCongTrinhChay;

    // The open connection to the working database; the queries and commands of the analysis run on it.
    // Not owned; the caller keeps it open for the whole run.
    db::Connection* KetNoiChay = nullptr;

    // Unit factors from the project's force and length units to tonnes and metres.
    KHeSoDonVi HeSoDonViChay;

    std::vector<Ktentai> loadCases;                // in BangLoadCases order; case number = index + 1
    std::vector<TTDienThanh> sections;             // BangTietDienZRM rows
    std::vector<TVlieuThanh> materials;            // VatLieuZRM rows
    std::vector<KSoLieuThietKeThanh> designTypes;  // BangSLTK rows

    // Where the steps write their progress and failure lines. Not owned; may be null (lines are dropped).
    RunLog* log = nullptr;

    SolverChoice solver = SolverChoice::Automatic;

    // Set by a design run, whose combination step renames the member-force report rows afterwards
    // ("UPDATE FrameForces SET FRAME = Frames.FRAMEBC FROM Frames WHERE FrameForces.ID = Frames.ID"): the
    // rows are then written with those names at once, and the combination step leaves the update out
    // (rewriting the table cost as much as writing it).
    bool reportNamesInFrameForces = false;

    // Set to true, when not null, by a step that fails because a result file of the run could not be made
    // or written (ResultFileWriteError: a full or read-only disk ...): the caller then ends the run as one
    // whose outputs could not all be written rather than as a failed computation. Not owned.
    bool* resultFileNotWritten = nullptr;

    // The run's cancel request, asked at every step boundary and inside the solve. Not owned; may be null
    // (never cancelled).
    RunCancel* cancel = nullptr;

    // Called on the run's thread once a sparse stiffness is factorized, before its triangular solves, which
    // leave most processors idle up to the member forces; may be empty. A design run starts work there
    // that takes only idle processors.
    std::function<void()> factorized;

    // True when the run stops at `boundary` for a cancel request.
    bool stopAt(RunBoundary boundary) const { return cancel && cancel->stopAt(boundary); }
    // Inside a step's loop: raises RunStopped (the step ends there, without a failure line) when the run
    // stops at `boundary` for a cancel request.
    void stopInside(RunBoundary boundary) const {
        if (stopAt(boundary))
            throw RunStopped{};
    }

    // Writes one kind-1 line to the log when there is one.
    void addchuoi(const std::string& text) const {
        if (log)
            log->addchuoi(1, text);
    }
};

// Lookups over the run's lists (linear scans, exact case-sensitive names, first match wins): the 0-based
// index, or -1 when no entry has that name.
int TimTietDienThanh(const RunContext& run, const std::string& ten);
int TimVatLieu(const RunContext& run, const std::string& ten);
int TimKieuThietKe(const RunContext& run, const std::string& ten);

} // namespace kp::solver
