#pragma once
// The member design of a design run: for every analysis element, right after its combination, the
// driver chosen by the project's beam code, the design type's kind and the run's biaxial option
//
//   code "TCVN 5574-91", beam                 ThietKeDam5574
//   code "TCVN 5574-91", column, biaxial 0    ThietKeCot5574
//   code "TCVN 5574-91", column, biaxial 1    ThietKeCotLechTamXien5574
//   any other code text (also empty)          the same with the TCVN 356-2005 drivers
//
// designs the element, writes its result rows and one BangThep row; after the last element the closing
// updates of SteelTable.h. The result rows are held and written many per statement (in element order),
// at KetThuc or flushRows at the latest. `prepare` splits the design of one element into a job whose
// formulas may run on another thread (DesignRunSteps.h).
//
// Per element:
//  - the six steel texts are cleared; a beam's Fadamt3MC is preset with the gap round(10·L) − 14 blanks
//    and a column's fa2cott with "N/A" (L the element's analysed length, m);
//  - stations along the member: the element's station positions plus the distance from the member's
//    first element to this one;
//  - materials are loaded into the run state when the (design type, material) pair differs from the one
//    loaded last in this run: Rb, Rbt of the material times HSDKLV, Eb; Rs, Es of the longitudinal steel
//    group; Rsw = the stirrup design strength (TVCotthep.Rd) of the stirrup group; ξR or α0. Under
//    TCVN 356-2005 the steel rows are those of the project's code text, or of "TCVN 356-2005" when that
//    text names no rows (an empty text, say);
//  - an element whose section, design type or material is missing, or whose material values cannot be
//    found (no steel row, no ξR or α0), stops the design with an error that names the member;
//  - a section the driver cannot design (a round or other beam, a column that is neither rectangular nor
//    round) writes no result row, a BangThep row with empty texts and a log line;
//  - stations that failed ("P/H") are counted and logged, one line per element.
// Log lines and errors name the member as the user sees it (Frames.Tenpt; its number when it has none).
//
// One object serves one run: the program makes a new one for every run (its counters and flags describe
// that run). The round-column state and the loaded materials live in the run state; the object keeps,
// for the run, the materials of every (design type, material) pair loaded so far, whether BangThep has
// the DKDai column, and the first element of every member.

#include "analysis/design/DesignRunSteps.h"
#include "analysis/design/MemberDesignRecords.h"
#include "analysis/design/MemberDesignTables.h"
#include "analysis/design/SteelTable.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace kp::design {

inline constexpr const char* DongKhongThietKe = "  Cấu kiện %1: tiết diện không thiết kế được";
inline constexpr const char* DongMatCatPH = "  Cấu kiện %1: %2 mặt cắt không đủ khả năng chịu lực (P/H)";

class DesignDispatch final : public MemberDesign {
public:
    void ThietKeThanh(RunState& state, solver::KNoiLucth& forces) override;
    std::unique_ptr<MemberDesignJob> prepare(RunState& state, const solver::KNoiLucth& element) override;
    void handRowsTo(RowHandOff handOff) override;
    void shareReportNames(const ReportNames* names) override;
    void flushRows(RunState& state) override;
    // Frames' steel texts from the BangThep rows written so far (SteelTextsAhead).
    bool workAhead(RunState& state) override;
    void undoAhead(RunState& state) override;
    void KetThuc(RunState& state, RunLogLines& log) override;
    bool wroteBeamResults() const override { return m_beamRows; }
    bool wroteColumnResults() const override { return m_columnRows; }
    DesignFailures failures() const override { return m_failures; }

    // Stations written with "P/H" in this run, and elements that could not be designed.
    int failedStations() const { return m_failedStations; }
    int elementsNotDesigned() const { return m_notDesigned; }

private:
    class Job;
    std::unique_ptr<Job> makeJob(RunState& st, const solver::KNoiLucth& forces);
    // The member's name as the user sees it, read from the run's connection (once per connection).
    std::string memberName(const RunState& st, int member);
    std::runtime_error memberError(const RunState& st, int member, const std::string& what);
    void finish(RunState& st, Job& job);

    struct LoadedMaterials {
        BetongInfor concrete;
        ThepInfor mainSteel;
        ThepInfor stirrupSteel;
        double alpha0 = 0.0;
        double xiR = 0.0;
    };
    DesignMaterials materialsOf(RunState& st, DesignCode code, int member, int tk,
                                const solver::TTDienThanh& section);

    std::map<std::pair<int, int>, LoadedMaterials> m_loadedMaterials;
    std::optional<bool> m_hasDKDai;
    // The report names the held rows refer to: made before the tables, gone after them.
    std::optional<ReportNames> m_names;
    const ReportNames* m_sharedNames = nullptr; // the step's, used instead of m_names while given
    // Result rows are held here until KetThuc or flushRows writes them (the tables of the run's connection).
    std::unique_ptr<MemberDesignTables> m_tables;
    const db::Connection* m_tablesOf = nullptr;
    std::unique_ptr<SteelTableRows> m_steelRows; // BangThep, likewise held until KetThuc or flushRows
    RowHandOff m_handOff; // given to the tables when they are made
    ClosingValuesWritten m_written; // what the rows written so far carry
    SteelRowMembers m_steelMembers; // of the rows given to m_steelRows
    std::optional<SteelTextsAhead> m_ahead; // made and used by workAhead, read after it by the closing
    std::optional<solver::NodeLookup> m_pieces;
    const solver::AnalysisModel* m_piecesOf = nullptr;
    int m_piecesFor = 0;
    bool m_beamRows = false;
    bool m_columnRows = false;
    int m_failedStations = 0;
    int m_notDesigned = 0;
    std::unordered_map<long long, std::string> m_memberNames;
    const db::Connection* m_memberNamesOf = nullptr;
    DesignFailures m_failures;
    std::set<int> m_failedMembers, m_notDesignedMembers; // members already in m_failures
};

} // namespace kp::design
