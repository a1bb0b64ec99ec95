#pragma once
// Steps 9 and 10 of the analysis: element end forces, forces at stations along each element, the
// member-force files "<project>.ff<i>", the largest forces of each case, the support reactions
// (table PhanLucNut) and the report table FrameForces.
//
// Forces at a station are the internal forces of the element at that point in its local axes: P axial
// (tension positive), V2 and V3 shears along axes 2 and 3, T torsion, M2 and M3 moments about axes 2
// and 3, as the forces that the part beyond the station exerts on the part from the element start to it.

#include "analysis/solver/AnalysisModel.h"
#include "analysis/solver/AnalysisRunState.h"
#include "analysis/solver/FixedEndForces.h"
#include "analysis/solver/ResultFilesBlockRecords.h"
#include "analysis/solver/RunContext.h"
#include "shared/db/DbValue.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace kp::solver {

// Stations of an element of length L (m) with `reportStations` report stations: k = Round(L / 0.3)
// (halves to even), raised to an odd number of at least 5; Smc = the report stations, at most k - 2 and
// at least 2; D = (k - 3) div (Smc - 1); SoMCTinh = (Smc - 1) D + 1 when D > 1, else Smc. The stations are
// equally spaced from start to end and every D-th is a report station.
struct StationLayout {
    int k = 0;
    int Smc = 0;
    int SoMCTinh = 0;
    int D = 1;
};
StationLayout stationLayout(double L, int reportStations);

// The first element whose stations (SoMCTinh, by its length in state.elements) are more than the 255 a
// block of the member-force file holds, told to the user with its member and what to do; empty when every
// element fits. Read once the elements' axes are made, before the solve.
std::string ThanhQuaNhieuMatCat(const AnalysisModel& model, const AnalysisRunState& state);

// End forces of an element in one case (local axes; 0..5 start, 6..11 end: forces on the element from
// its nodes): k T u plus the fixed-end forces of its loads. The stations get the contributions of the
// loads and of the start forces. False when a load lies outside the element.
bool CongTaiThanhVaoNoiLuc(std::span<const MemberLoadRecord> loads, const ElementData& element,
                           const std::array<double, 12>& globalDisplacements, const std::vector<double>& x,
                           EndForces& endForces, StationForces& stations);

// Step 9. Writes the member-force files and the PhanLucNut rows of every case, fills
// model.DsGTmaxNoiLuc and the plnut of the restrained nodes, and keeps the report rows of every case in
// state.reportRows (the rows that step 10 would read back from the files). A reaction is the action on the support in
// global axes: at a restrained freedom the node's elements' actions on it plus the load applied there
// directly (less a spring's force); 0 at a free freedom. Raises on file and database errors.
// The elements are worked on by up to four threads in stretches of whole members; the results are
// gathered in element order, so what is written does not depend on the threads.
struct MemberForceOptions {
    int threads = 0;            // 0: one per processor, at most four
    int elementsPerStretch = 0; // 0: the step's own choice; a stretch is extended to the end of its member
};
class MemberForcesAhead;
// `ahead`, when given and started with the same stretch length, is waited for and its preparation used
// instead of the step's own (the same stretches, stations, file layout and member loads).
bool LuuTruNoiLucThanh(AnalysisModel& model, const RunContext& run, AnalysisRunState& state,
                       const MemberForceOptions& options = {}, MemberForcesAhead* ahead = nullptr);

// What the member-force step reads that the displacements do not change (the member loads of every case
// from their files, grouped by element; each element's stations; the stretches; the file layout), prepared
// on a thread of its own while the solve's triangular solves leave processors idle, so that the step starts
// its elements at once (some 0.01 s of the run's thread alone at 76,860 members). The elements, their
// stations and the member-load files must not change until the step has taken the preparation (or wait()
// has returned); the destructor waits. A failure to prepare shows where the step prepares itself.
class MemberForcesAhead {
public:
    MemberForcesAhead() = default;
    ~MemberForcesAhead();
    MemberForcesAhead(const MemberForcesAhead&) = delete;
    MemberForcesAhead& operator=(const MemberForcesAhead&) = delete;

    // Starts preparing for LuuTruNoiLucThanh(model, run, state, options); `model`, `run` and `state` must
    // outlive the preparation. Once only; nothing is started when no thread can be started.
    void start(const AnalysisModel& model, const RunContext& run, const AnalysisRunState& state,
               const MemberForceOptions& options = {});
    void wait();

    // The preparation, held by the member-force step's own type.
    struct Prepared {
        virtual ~Prepared() = default;
    };

private:
    friend bool LuuTruNoiLucThanh(AnalysisModel&, const RunContext&, AnalysisRunState&, const MemberForceOptions&,
                                  MemberForcesAhead*);
    std::thread m_thread;
    bool m_started = false;
    int m_elementsPerStretch = 0;
    std::unique_ptr<Prepared> m_prepared;
};

// The rows of the member-force report (FrameForces) of a run, gathered and named, ready to be written:
// the report rows of every case at the report stations of every member, positions along the parent
// member; FRAME is that of the Frames row of the member (members are numbered by their order of ID; a
// member without a row gets none), or, when the run asks for report names
// (RunContext::reportNamesInFrameForces), the FRAMEBC of the Frames row whose ID is the member's number
// where there is one (the later of two such rows), as that update leaves it.
struct MemberForceReport {
    std::vector<db::DbValue> frameNames;      // FRAME of member m at m - 1
    std::vector<std::string> caseNames;       // LOAD of each case, in case order
    std::vector<std::vector<ReportRow>> rows; // of each case

    // Replaces the rows of FrameForces by these, many rows per statement, inside the caller's
    // transaction; the table's indexes are dropped first and made again from their own statements once
    // the rows are in (the same indexes over the same rows). Raises on database errors, and as soon as
    // `stop`, asked between blocks of rows, answers true (the rows are then left half-written: the caller
    // rolls the transaction back).
    void write(db::Connection& conn, const std::function<bool()>& stop = {}) const;
};

// The report's names (frameNames and caseNames of a MemberForceReport, no rows) read ahead on a thread of
// its own through the run's connection, while the run's own thread has no use for that connection (the
// solve's triangular solves, which leave processors idle): the report step then finds them read instead of
// reading Frames itself (some 0.05 s at 76,860 members). The caller waits for the reading (wait()) before
// its own thread uses the connection again; the destructor waits too.
class ReportNamesAhead {
public:
    ReportNamesAhead() = default;
    ~ReportNamesAhead();
    ReportNamesAhead(const ReportNamesAhead&) = delete;
    ReportNamesAhead& operator=(const ReportNamesAhead&) = delete;

    // Starts reading the names of `run` (which must outlive the reading); once only. Nothing is started
    // when there are no load cases or no connection, or when no thread can be started.
    void start(const RunContext& run);
    void wait();
    // After wait(): the names read, moved out; none when nothing was read or the reading failed (the report
    // then reads them itself, and a failure shows there as it would have).
    std::optional<MemberForceReport> take();

private:
    std::thread m_thread;
    bool m_started = false;
    std::optional<MemberForceReport> m_names;
};

// The report of step 10, gathered: the names read from Frames (or `names`, those read ahead, when given),
// and the rows `keptRows` when the member-force step kept them for every case (they are moved out of it),
// else those read back from the member-force files. None when there are no load cases or no connection.
// Raises on file and database errors.
std::optional<MemberForceReport> gatherMemberForceReport(const RunContext& run,
                                                         std::vector<std::vector<ReportRow>>&& keptRows,
                                                         std::optional<MemberForceReport>&& names = std::nullopt);

// Step 10. Writes the report of `state`'s rows when the member-force step kept them for every case, else
// of the rows read back from the member-force files, in one transaction of its own; the names are `names`
// when given (read ahead), else read from Frames. False when there are no load cases.
bool XuatBaoCaoNoiLucThanh(const AnalysisModel& model, const RunContext& run,
                           const AnalysisRunState* state = nullptr,
                           std::optional<MemberForceReport>&& names = std::nullopt);

// The report rows of one block of a member-force file, as it reads back from the file, appended to
// `rows`. `previousParent` and `lastPosition` carry the parent of the previous block and its last
// station (start with -123 and 0): the stations of later pieces of a member continue from there.
// Positions and forces are taken in single precision, as the file holds them, so a block still in double
// precision gives the rows of the block its file holds.
void appendReportRows(const TNoiluc& block, int& previousParent, double& lastPosition, std::vector<ReportRow>& rows);

} // namespace kp::solver
