#pragma once
// What a design run read, in a form that can be kept with its results and compared with the model later.
//
// The fingerprint is one digest per item the run's results depend on, under a key that names the item (and
// the beam and column codes by name in keys of their own, never compared, for what shows the results): the
// design codes, the units and the column method; every material, section, slab section and design type that a
// member or slab panel uses (a section's sizes apart from its other data); every load case with its factors,
// every combination with its selection and its components by meaning (each component's load case and factor,
// in order; combination and case names without regard to letter case, as the run finds them), the long-term
// combination; every node a member or panel uses (coordinates, restraints, springs), every member (its end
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
#include <string>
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

// What differs between `recorded` and the fingerprint of `project`, in Vietnamese, one text per changed item
// ("tải trọng thanh DS A-T1-1 (TINHTAI) đã đổi", "tổ hợp TH3 đã đổi", "tiết diện D22x50 đổi kích thước"),
// in the order: run settings, load cases and combinations, definitions, geometry, loads. Empty when equal.
// The column method is compared for column results only (`columnResults`); the beam design does not read it.
std::vector<std::string> designFingerprintChanges(const DesignFingerprint& recorded, const ProjectTables& project,
                                                  bool columnResults = true);

// The design codes the results' run read, as far as `recorded` tells them: the beam and column codes it keeps
// by name; for a fingerprint kept before they were, the project's own while its codes' digest is unchanged,
// else the codes among the project's and the two the program designs by that give the recorded digest (the
// project's own where none does); the project's own without a fingerprint. Report headers name these.
TTieuChuanThietKe designCodesOfResults(const DesignFingerprint& recorded, const TCongtrinh& project);

// The table of the project database that keeps the fingerprint of the results' run: one row per item (Item,
// Digest). writeDesignFingerprint replaces its rows (making the table when the database has none);
// readDesignFingerprint gives an empty fingerprint for a database without the table or with a row it cannot
// read (a project saved before fingerprints were kept is checked without one).
inline constexpr const char* BangDauVetThietKe = "DesignFingerprint";
void writeDesignFingerprint(const DesignFingerprint& fingerprint, db::Connection& c);
DesignFingerprint readDesignFingerprint(db::Connection& c);

// The stored form of one digest (16 lower-case hex digits) and back; false for a text of another form.
std::string digestText(std::uint64_t digest);
bool parseDigest(const std::string& text, std::uint64_t& digest);

} // namespace kp
