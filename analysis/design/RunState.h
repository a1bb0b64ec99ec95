#pragma once
// Everything one design run holds from its start to its end: the caller's settings, the run's own
// connection to the working database, the library's own project object, the data read by the intake, the
// analysis model, and the material records and steel texts that the member design fills. One RunState is
// made at the start of every run, so nothing survives from an earlier run.

#include "analysis/design/Combination.h"
#include "analysis/solver/AnalysisModel.h"
#include "analysis/solver/MemberForces.h"
#include "analysis/solver/RunContext.h"
#include "shared/db/Connection.h"
#include "shared/project/TCongtrinh.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kp::design {

class CombinationSheetParts;

// Concrete of the design type in use. Strengths and modulus in T/m2.
struct BetongInfor {
    std::string LoaiBT;
    std::string Mac;    // grade text (mác), e.g. "200"
    double Rn = 0.0;    // compressive design strength
    double Rk = 0.0;    // tensile design strength
    double E = 0.0;     // modulus
    double anpha = 0.0; // characteristic α of the concrete, dimensionless
};

// Steel of the design type in use (longitudinal or stirrup). Strengths and modulus in T/m2, as stored in
// TVCotthep; bar diameters in mm.
struct ThepInfor {
    std::string Nhom; // steel group
    double Ra = 0.0;  // tensile design strength (TVCotthep.Rk)
    double Rn = 0.0;  // compressive design strength
    double Rd = 0.0;  // stirrup design strength
    double E = 0.0;
    int PhiMax = 0;
    int PhiMin = 0;
};

struct RunState {
    // --- settings handed over by the caller ---
    std::string title;            // product title and version text
    std::string caption;          // the caller's window caption
    std::string projectFile;      // base name of the result files (its extension is replaced)
    std::string workingDatabase;  // the working database the run reads and writes
    std::uint8_t biaxial = 0;     // 1 = rectangular columns designed for biaxial eccentric compression
    std::uint8_t merge = 0;       // 1 = kinds of one station governed by one combination share a row
    std::uint8_t allSections = 0; // kept; no step reads it
    // Threads of the combination and member design step, its own included: 0 = automaticThreads() (the
    // processors the process may use, at most 4, or KP_THREADS); 1 = everything on the run's thread. The results do not depend on it.
    int threads = 0;

    // --- read by the intake ---
    // The run's connection; closed once by closeConnection.
    std::unique_ptr<db::Connection> connection;
    // The library's own project object, built from ProjInfors; the caller receives four of its flags.
    TCongtrinh project;
    // Load cases, sections, materials, design types, unit factors, file paths and log of the analysis.
    // Design types hold the stirrup diameter Dktd in metres (stored in mm).
    solver::RunContext context;
    // Selected combinations 1..n in the order of BangSLTHop (slot 0 unused).
    std::vector<Knhomtai> combinations = std::vector<Knhomtai>(1);

    // --- analysis ---
    solver::AnalysisModel model;
    // The member-force report (FrameForces) as the analysis gathered it when the run writes it itself
    // later (PhanTichNoiLuc's `handReportOver`); none otherwise.
    std::optional<solver::MemberForceReport> memberForceReport;

    // --- member design ---
    BetongInfor concrete;
    ThepInfor mainSteel;    // longitudinal bars
    ThepInfor stirrupSteel; // stirrups
    // (design type, material) whose records are loaded in concrete/mainSteel/stirrupSteel; none at start.
    std::optional<std::pair<int, int>> materialsLoadedFor;
    double xiR = 0.0;    // ξR of TCVN 356-2005
    double alpha0 = 0.0; // α0 of TCVN 5574-91
    // Steel texts of the current element, written into BangThep.
    std::string Fadamt, Fadamd, fa3cott, fa2cott, Fadamt3MC, Fadamd3MC;
    bool roundColumn = false; // a round column has been designed in this run

    // Called once by the combination step on its own thread right after its last element is combined,
    // before it waits for its writer to finish the step's tables (may be empty). Whoever hooks work there
    // does it beside that writer; nothing in it may use the working database.
    std::function<void()> combiningDone;
    // Takes over the combination step's files of whole records of Bangkqtohop, once copied, for the results
    // workbook's combination sheet (not owned; set by the run for the combination and workbook steps; may be
    // null).
    CombinationSheetParts* combinationSheetParts = nullptr;

    // Called by the results workbook right before its last save, once every sheet is built (set by the run
    // for that step; may be empty).
    std::function<void()> workbookSaving;

    // --- end ---
    // The run stopped for a cancel request, or one of its outputs could not be written whole, or its files
    // could not take the project's names, and left the results of the run before (files, tables): the
    // caller's flags stay as they are.
    bool cancelled = false;

    // Closes the run's connection; later calls do nothing.
    void closeConnection() {
        context.KetNoiChay = nullptr;
        if (connection) {
            connection->close();
            connection.reset();
        }
    }

    // Number of load cases N.
    int caseCount() const { return static_cast<int>(context.loadCases.size()); }
    // Number of selected combinations n.
    int combinationCount() const { return static_cast<int>(combinations.size()) - 1; }
};

} // namespace kp::design
