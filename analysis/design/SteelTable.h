#pragma once
// The steel table BangThep (one row per designed element, read by the program's views and the drawing
// library) and the closing updates of the design tables after the last element.

#include "analysis/design/MemberDesignRecords.h"
#include "analysis/design/MemberDesignTables.h"
#include "shared/db/TableAppender.h"
#include "analysis/solver/RunContextLog.h"
#include "shared/db/Connection.h"

#include <atomic>
#include <optional>
#include <vector>

namespace kp::design {

// One BangThep row. Coordinates in mm: xm, ym, zm the element's midpoint, zd and zc the heights of its
// start and end node (columns only). DKDai: stirrup diameter in mm.
struct SteelTableRow {
    int ID = 0; // model member
    bool beam = true;
    SteelTexts texts;
    double xm = 0.0, ym = 0.0, zm = 0.0, zd = 0.0, zc = 0.0;
    int DKDai = 0;
};

// The coordinates of a row from the element's end nodes (m): each rounded to whole millimetres, halves to
// even.
void setCoordinates(SteelTableRow& row, double x1, double y1, double z1, double x2, double y2, double z2);

// Inserts the row: a beam with Fadamt, fadamd, Fadamt3MC, fadamd3Mc, xm, ym, zm; a column with fa3cott,
// fa2cott, xm, ym, zm, zd, zc; DKDai only when `withDKDai` (a table of an older layout lacks the column).
void GhiBangThep(db::Connection& connection, const SteelTableRow& row, bool withDKDai);

// The BangThep rows of one run, in the order they are added. When every column that a beam or a column
// row leaves out has no default (a row written without it holds NULL there), the rows are held and written
// many per statement with NULL in those columns; otherwise each is inserted by GhiBangThep at once. flush
// writes what is held; destroying the object drops it.
class SteelTableRows {
public:
    SteelTableRows(db::Connection& connection, bool withDKDai);
    void add(const SteelTableRow& row);
    // As MemberDesignTables::setHandOff.
    void setHandOff(const std::function<void(db::TableAppender&, db::TableAppender::Values)>& handOff);
    void flush();

private:
    db::Connection& m_connection;
    bool m_withDKDai;
    std::optional<db::TableAppender> m_rows;
};

// Whether the BangThep rows of a run name each member at most once so far (a member of one element each).
// Frames' texts are then set from the rows as they stand, without first finding each member's last row
// (a sort of the rows, a fifth of the update's time). Rows are counted as they are added, on one thread;
// once() may be read on any thread, and it stays false after the first member named twice. A member
// number outside 0 .. 2^24 counts as named twice (kept without a table of every number).
class SteelRowMembers {
public:
    void add(int member);
    bool once() const { return !m_repeated.load(std::memory_order_acquire); }

private:
    std::vector<bool> m_seen; // by member number
    std::atomic<bool> m_repeated{false};
};

// Log lines of the closing updates (kind 1).
inline constexpr const char* DongCapNhatDam = "  + Cập nhật báo cáo thiết kế dầm";
inline constexpr const char* DongCapNhatCot = "  + Cập nhật báo cáo thiết kế cột";
inline constexpr const char* DongCapNhatManHinh = "  + Cập nhật kết quả tính thép trên màn hình đồ họa";

// After the last element: the member names (Frames.FRAMEBC) into the Frame column of the beam table and of
// the column tables of this run (the biaxial table with `biaxial`, else the two direction tables and the
// summary, whose p columns take the t values; the round table when `roundColumn`); m3min above 0 and m3max
// below 0 emptied; the steel texts of BangThep into Frames (for a member of several elements, its last
// element's row). Writes the three log lines above. Database errors raise db::DbError.
// The updates whose values the rows already carry (`written`) are left out. With `steelTextsThrough`
// above 0, Frames' texts from the BangThep rows up to that rowid are already set (SteelTextsAhead): the
// rows after it are left. With `steelRowsOnce`, BangThep's rows name each member at most once (they are
// the rows a SteelRowMembers counted, and the table holds no others).
void CapNhatKetQuaThietKe(db::Connection& connection, bool biaxial, bool roundColumn, solver::RunLog& log,
                          const ClosingValuesWritten& written = {}, long long steelTextsThrough = 0,
                          bool steelRowsOnce = false);

// Frames' steel texts set while BangThep is still being written, so that the closing is left with the rows
// written last. Each apply() sets them from the BangThep rows written since the one before, as the closing's
// update sets them from all rows (a member of several elements takes its last element's row; a later call
// overwrites it with a later row), so the texts come out the same. Frames' texts as they were before the
// first apply() are kept aside, in a temporary table of the connection, and restore() puts them back when
// the step stops before its closing. Nothing is set ahead when Frames is not a plain table or a trigger
// watches it (the closing's update then does its work and meets its failures as it always did), nor after
// a failure here: the closing meets it again (see apply() for the failure that cannot wait).
// apply() may run on another thread than the connection's other users: it goes through the connection's
// handle, never through its kept statements. With `members` (which outlives the object; it counts the
// rows as they are added, and the table holds no others), the rows are used as they stand while they name
// each member once.
class SteelTextsAhead {
public:
    explicit SteelTextsAhead(db::Connection& connection, const SteelRowMembers* members = nullptr)
        : m_connection(connection), m_members(members) {}
    // Sets the texts from the rows written since the last call. True when there were some and they were
    // set. A failure is left to the closing, which meets it again, unless it ended the connection's
    // transaction (a full disk, an I/O error, no memory: SQLite then rolls back the whole transaction, not
    // the statement): that one is raised (db::DbError), as the step's own writes would raise it.
    bool apply();
    // The last BangThep rowid whose texts are set; 0 when none are.
    long long through() const { return m_through; }
    // Puts the texts back as they were before the first apply() (nothing when none ran). Raises db::DbError.
    void restore();

private:
    db::Connection& m_connection;
    const SteelRowMembers* m_members;
    long long m_through = 0;
    bool m_checked = false;
    bool m_refused = false;
    bool m_kept = false; // the texts before are kept aside
};

} // namespace kp::design
