#pragma once
// Whether the design results a command would work from exist and were made for the model as it stands.
//
// The design run marks its results with the project's flags (KQTK_Dam, KQTK_Cot) and writes them into the
// working database: one BangThep row per designed element, naming its member by ID (the member's position in
// the model plus one, as the project writer numbers the members) with the element's midpoint in millimetres,
// and per design station the rows of Bangkqthepdam and of the column tables, whose Frame column holds the
// member's description of that time (label, section, length, concrete and steel; moTaThanh). Nothing marks
// the results when the model is edited afterwards, so the check compares the model with those rows:
//   - every member must have rows under its ID whose midpoints chain from its start node to its end node
//     (a member cut into elements at nodes on it has one row per element), within a millimetre per element;
//   - the rows must be of the member's present kind (beam rows for a section whose design type is "DAM",
//     column rows otherwise), and no rows may name a member that is no longer there;
//   - where the run wrote the member's description, its section, length and concrete must be the present
//     ones, and for a member of the kind checked its steel too (the label may have changed: a new name does
//     not change the design).
// Members added, deleted, moved, lengthened or given another section or design type are found this way.
// The run's fingerprint kept with the results (recordedDesignFingerprint: the project's, or the working
// database's where a run since wrote another) is compared with the model's first: any change to what the run
// read for that kind (a load, a load case, a combination's cases or factors, a section's sizes, the parameters
// of a design type of that kind, a material, the design code; the column method for column results) makes the
// results stale, the first few changes named. Results without a fingerprint (a project saved before the fingerprint was kept, or one whose
// fingerprint cannot be read) are of a run not known: nothing tells what that run read, so they are never
// current; they count as stale (unknownRun) until the design is run again.
//
// The check reads the database through a connection of its own, read-only, and shows nothing: a database
// that cannot be read counts as no results, with the reason in the detail. What it read of a database is taken
// again by the next check while the file is as it was (the same file, size, times to the nanosecond, header,
// write-ahead log and journal) and was last written more than two seconds before that reading: a run that
// writes the results again, or a file put in its place, is read afresh. On the same reading, with every field
// of what the check reads of the project (its settings, unit factor, fingerprint, nodes, members, panels,
// definitions, load cases and combinations) equal to what it was at the last verdict, that verdict is given. The drawing commands ask with
// designResultsWarning before they draw from the results, and so do the automatic bar arrangements, the
// result tables, workbook items and reports of "Kết quả", the schedules and the steel labels of the views.

#include <cstdint>
#include <functional>
#include <string>

namespace kp {

struct ProjectTables;

// The results a command needs.
enum class DesignedKind { Beams, Columns };

enum class DesignResultsState {
    Current, // the results exist and were made for the model as it stands
    Missing, // no design run has given these results, or they cannot be read
    Stale    // the model has changed since the run that made them
};

struct DesignResultsCheck {
    DesignResultsState state = DesignResultsState::Missing;
    // What is missing or what changed, in Vietnamese, to be put in a sentence ("chưa chạy Thiết kế cấu kiện",
    // "đã thêm 2 thanh", "thanh D3 đổi tiết diện từ 220x500 sang 220x600" ...); empty when Current.
    std::string detail;
    // Stale because nothing tells what the run of the results read (they carry no fingerprint).
    bool unknownRun = false;

    bool current() const { return state == DesignResultsState::Current; }
};

// Raised by checkDesignResults when its `stop` says so: the command that asked ends there.
struct DesignResultsCheckStopped {};

// Checks the results of `kind` of `project` (its flags, its model and the length unit DVMoiDai) against the
// rows of the working database at `workingDatabase`. `stop` (none: never asked) is asked as the check goes:
// within the read of the results (db::StopCheck), between its parts and every 1,024 members compared; true
// raises DesignResultsCheckStopped.
DesignResultsCheck checkDesignResults(const ProjectTables& project, const std::string& workingDatabase,
                                      DesignedKind kind, const std::function<bool()>& stop = {});

// How many times the checks have read the results from a working database since the program started (a check
// that took again what was read before does not count).
std::uint64_t designResultsFileReads();

// The check of the forces and reactions of the run that made the results of `kind`, on those results' rows:
// as checkDesignResults, but only a change of what the analysis and the combinations read makes them stale
// (the code, the column method, the design types and the materials' strengths are the design's), and only
// where a member lies is compared with the rows.
DesignResultsCheck checkForceResultsOf(const ProjectTables& project, const std::string& workingDatabase,
                                       DesignedKind kind, const std::function<bool()>& stop = {});

// The sentence that tells the user why a command cannot take its steel from the design; empty when the
// results are current:
//   Missing: "Chưa có kết quả thiết kế dầm (" + detail + ")."  ("cột" for columns)
//   Stale:   "Sơ đồ kết cấu đã thay đổi sau lần chạy thiết kế cuối cùng (" + detail + "): kết quả thiết kế
//            không còn khớp với sơ đồ."
//   Stale of a run not known: "Không rõ kết quả thiết kế dầm được tính cho sơ đồ nào (" + detail + "): kết quả
//            thiết kế được xem là không còn khớp với sơ đồ."
std::string designResultsWarning(const DesignResultsCheck& check, DesignedKind kind);

// What a command that works from data made from the results (a schedule of arranged bars) tells the user
// before it goes on: designResultsWarning of a Stale check of `kind`, with `then` after it on a line of its
// own; empty when the results are current or missing (data may be made without a design).
std::string staleDesignNotice(const ProjectTables& project, const std::string& workingDatabase, DesignedKind kind,
                              const std::string& then);

} // namespace kp
