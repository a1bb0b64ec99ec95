#pragma once
// What a design run read, in a form that can be kept with its results and compared with the model later.
//
// The fingerprint is one digest per item the run's results depend on, under a key that names the item (and
// the beam and column codes by name in keys of their own, never compared, for what shows the results, and the
// stamp of the run whose results it belongs to): the code the run designs by (the beam code, for beams and
// columns alike; the column, slab, steel and combination codes are not read), the units and the column method; every material, section, slab section and design type that a
// member or slab panel uses (a section's sizes apart from its other data; a material as the analysis reads it
// and as the design of each kind whose members use it reads it; a design type as the design reads it, under
// its kind); every load case with its factors,
// every combination with its selection and its components by meaning (each component's load case and factor,
// in order; combination and case names without regard to letter case, as the run finds them), the first
// selected combination (whose forces the run takes as the long-term ones; the long-term combination's name the
// project keeps is not read); every node a member or panel uses (coordinates, restraints, springs), every member (its end
// nodes, section, angle, offsets and stations) and every panel; and every node, member and panel load of every
// case. Labels, groups, views, axes, the wind zone (the run takes wind as the load cases give it) and whatever
// no member uses are left out: they do not change the design.
//
// Numbers are taken at single precision (the precision the project file keeps strengths in, and files of
// earlier versions coordinates), so that a model and the same model saved and read back give the same
// fingerprint; a value the project file does not keep (a beam design type's connection, the steps of a section
// that is not a tie beam) is left out.
// Members are keyed by their end nodes and slab panels by their corners, which keep their names across saves
// (members and panels are renumbered by position when saved).

#include "shared/project/TCongtrinh.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace kp {

struct ProjectTables;

struct DesignFingerprint {
    // Digest (64-bit FNV-1a of the item's canonical text) by item key; empty when none was recorded (results
    // of a project saved before fingerprints were kept).
    std::map<std::string, std::uint64_t> items;

    bool empty() const { return items.empty(); }
    bool operator==(const DesignFingerprint&) const = default;
};

// The fingerprint of what a design run of `project` as it stands would read.
DesignFingerprint takeDesignFingerprint(const ProjectTables& project);

// The results a comparison is made for: what the design of beams reads, of columns, what the analysis and
// the combinations read (the forces and reactions), or all the run reads.
enum class ResultsOf { All, Beams, Columns, Forces };

// What differs between `recorded` and the fingerprint of `project`, in Vietnamese, one text per changed item
// ("tải trọng thanh DS A-T1-1 (TINHTAI) đã đổi", "tổ hợp TH3 đã đổi", "tiết diện D22x50 đổi kích thước"),
// in the order: run settings, load cases and combinations, definitions, geometry, loads. Empty when equal.
// Only what the results `of` depend on is compared: the design of a kind does not read the column method
// (beams), nor the other kind's design types and what that kind's design reads of the materials; the forces
// do not depend on the code, the column method, the design types nor the materials' strengths.
std::vector<std::string> designFingerprintChanges(const DesignFingerprint& recorded, const ProjectTables& project,
                                                  ResultsOf of = ResultsOf::All);

// Whether `recorded` tells what a run read: it holds an item that is compared (a fingerprint that is empty, or
// holds only what is never compared, does not).
bool designFingerprintKnown(const DesignFingerprint& recorded);

// The design codes the results' run designed by, as far as `recorded` tells them: the beam code it keeps by
// name; for a fingerprint kept before it was, the project's own while its codes' digest is unchanged, else the
// code among the project's and the two the program designs by that gives the recorded digest. The run designs
// beams and columns alike by the beam code, so the column code given is the beam code. Nothing (not known)
// without a fingerprint, or where no code gives its digest. Report headers name these.
std::optional<TTieuChuanThietKe> designCodesOfResults(const DesignFingerprint& recorded, const TCongtrinh& project);

// The table of the project database that keeps the fingerprint of the results' run: one row per item (Item,
// Digest). writeDesignFingerprint replaces its rows (making the table when the database has none);
// readDesignFingerprint gives an empty fingerprint for a database without the table or with a row it cannot
// read (a project saved before fingerprints were kept is checked without one).
inline constexpr const char* BangDauVetThietKe = "DesignFingerprint";
void writeDesignFingerprint(const DesignFingerprint& fingerprint, db::Connection& c);
DesignFingerprint readDesignFingerprint(db::Connection& c);

// The stamp of the run whose results `f` belongs to ("" when it names none: a fingerprint taken of a model, or
// kept before runs stamped their results), read from the row the run wrote, and given to a fingerprint.
std::string designRunStamp(const DesignFingerprint& f);
std::string readDesignRunStamp(db::Connection& c);
void setDesignRunStamp(DesignFingerprint& f, const std::string& stamp);

// The fingerprint of the results in the working database `c` (or at `workingDatabase`): the project's own
// (ProjectTables::designFingerprint) while the database's results carry the stamp it names, else the one kept
// with them (they were written by a run the project did not see: the library's own entry called by another
// caller). The project's own when the database cannot be read.
DesignFingerprint recordedDesignFingerprint(const ProjectTables& project, db::Connection& c);
DesignFingerprint recordedDesignFingerprint(const ProjectTables& project, const std::string& workingDatabase);

// The rows of `f` as the design run keeps them with its results (design::RunFingerprintSource).
std::vector<std::pair<std::string, std::string>> designFingerprintRows(const DesignFingerprint& f);

// The stored form of one digest (16 lower-case hex digits) and back; false for a text of another form.
std::string digestText(std::uint64_t digest);
bool parseDigest(const std::string& text, std::uint64_t& digest);

} // namespace kp
