#include "analysis/design/SteelTable.h"

#include "analysis/design/MemberDesignText.h"
#include "shared/db/Statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace kp::design {

void setCoordinates(SteelTableRow& row, double x1, double y1, double z1, double x2, double y2, double z2) {
    row.xm = roundHalfEven((x1 + x2) * 1000.0 / 2.0, 0);
    row.ym = roundHalfEven((y1 + y2) * 1000.0 / 2.0, 0);
    row.zm = roundHalfEven((z1 + z2) * 1000.0 / 2.0, 0);
    row.zd = roundHalfEven(z1 * 1000.0, 0);
    row.zc = roundHalfEven(z2 * 1000.0, 0);
}

void GhiBangThep(db::Connection& c, const SteelTableRow& r, bool withDKDai) {
    const SteelTexts& t = r.texts;
    std::string columns;
    db::Params p;
    if (r.beam) {
        columns = "ID, Fadamt, fadamd, Fadamt3MC, fadamd3Mc, xm, ym, zm";
        p = {r.ID, t.Fadamt, t.Fadamd, t.Fadamt3MC, t.Fadamd3MC, r.xm, r.ym, r.zm};
    } else {
        columns = "ID, fa3cott, fa2cott, xm, ym, zm, zd, zc";
        p = {r.ID, t.fa3cott, t.fa2cott, r.xm, r.ym, r.zm, r.zd, r.zc};
    }
    if (withDKDai) {
        columns += ", DKDai";
        p.emplace_back(r.DKDai);
    }
    std::string marks = "?";
    for (std::size_t k = 1; k < p.size(); ++k)
        marks += ", ?";
    c.execute("INSERT INTO BangThep (" + columns + ") VALUES (" + marks + ")", p);
}

SteelTableRows::SteelTableRows(db::Connection& c, bool withDKDai) : m_connection(c), m_withDKDai(withDKDai) {
    for (const char* left : {"Fadamt", "fadamd", "Fadamt3MC", "fadamd3Mc", "fa3cott", "fa2cott", "zd", "zc"})
        if (!columnWithoutDefault(c, "BangThep", left))
            return;
    std::vector<std::string> columns = {"ID", "Fadamt", "fadamd", "Fadamt3MC", "fadamd3Mc", "fa3cott",
                                        "fa2cott", "xm", "ym", "zm", "zd", "zc"};
    if (withDKDai)
        columns.emplace_back("DKDai");
    m_rows.emplace(c, "BangThep", std::move(columns));
}

void SteelTableRows::add(const SteelTableRow& r) {
    if (!m_rows) {
        GhiBangThep(m_connection, r, m_withDKDai);
        return;
    }
    const SteelTexts& t = r.texts;
    const db::DbValue none;
    if (r.beam && m_withDKDai)
        m_rows->add(r.ID, t.Fadamt, t.Fadamd, t.Fadamt3MC, t.Fadamd3MC, none, none, r.xm, r.ym, r.zm, none, none,
                    r.DKDai);
    else if (r.beam)
        m_rows->add(r.ID, t.Fadamt, t.Fadamd, t.Fadamt3MC, t.Fadamd3MC, none, none, r.xm, r.ym, r.zm, none, none);
    else if (m_withDKDai)
        m_rows->add(r.ID, none, none, none, none, t.fa3cott, t.fa2cott, r.xm, r.ym, r.zm, r.zd, r.zc, r.DKDai);
    else
        m_rows->add(r.ID, none, none, none, none, t.fa3cott, t.fa2cott, r.xm, r.ym, r.zm, r.zd, r.zc);
}

void SteelTableRows::setHandOff(const std::function<void(db::TableAppender&, db::TableAppender::Values)>& handOff) {
    if (!m_rows)
        return; // written row by row
    db::TableAppender* t = &*m_rows;
    t->setHandOff(handOff ? std::function<void(db::TableAppender::Values)>(
                                [handOff, t](db::TableAppender::Values v) { handOff(*t, std::move(v)); })
                          : nullptr);
}

void SteelTableRows::flush() {
    if (m_rows)
        m_rows->flush();
}

namespace {

// Frames' steel texts from the BangThep rows with a rowid after ?1 and up to ?2: the update of the closing
// restricted to those rows. Taken in turn over consecutive ranges, it leaves each member the texts of its
// last row, as the update over all rows does.
constexpr const char* kSteelTextsOfRows =
    "UPDATE Frames SET Fadamt = b.Fadamt, fadamd = b.fadamd, fa3cott = b.fa3cott, fa2cott = b.fa2cott, "
    "Fadamt3MC = b.Fadamt3MC, fadamd3Mc = b.fadamd3Mc "
    "FROM (SELECT * FROM BangThep WHERE rowid IN (SELECT MAX(rowid) FROM BangThep WHERE rowid > ?1 AND rowid <= ?2 "
    "GROUP BY ID)) AS b WHERE Frames.ID = b.ID";

// The same where the rows name each member at most once: each row's texts go to its member as they stand.
constexpr const char* kSteelTextsOfRowsOnce =
    "UPDATE Frames SET Fadamt = b.Fadamt, fadamd = b.fadamd, fa3cott = b.fa3cott, fa2cott = b.fa2cott, "
    "Fadamt3MC = b.Fadamt3MC, fadamd3Mc = b.fadamd3Mc "
    "FROM BangThep AS b WHERE b.rowid > ?1 AND b.rowid <= ?2 AND Frames.ID = b.ID";

// Largest member number SteelRowMembers keeps in its table.
constexpr int kLargestCountedMember = 1 << 24;

// The temporary table that keeps Frames' texts as they were before any was set ahead.
constexpr const char* kTextsBefore = "kp_frames_texts_before";

// The Frame column of a result table from the member names; `table` comes from the fixed list below.
void setFrameNames(db::Connection& c, const char* table) {
    const std::string t = table;
    c.execute("UPDATE " + t + " SET Frame = Frames.FRAMEBC FROM Frames WHERE " + t + ".ID = Frames.ID");
}

} // namespace

void SteelRowMembers::add(int member) {
    if (m_repeated.load(std::memory_order_relaxed))
        return;
    const bool counted = member >= 0 && member <= kLargestCountedMember;
    if (counted && static_cast<std::size_t>(member) >= m_seen.size())
        m_seen.resize(std::max<std::size_t>(static_cast<std::size_t>(member) + 1, 2 * m_seen.size()));
    if (!counted || m_seen[static_cast<std::size_t>(member)]) {
        // Before the row is handed on to be written: whoever sees it written sees this too.
        m_repeated.store(true, std::memory_order_release);
        return;
    }
    m_seen[static_cast<std::size_t>(member)] = true;
}

void CapNhatKetQuaThietKe(db::Connection& c, bool biaxial, bool roundColumn, solver::RunLog& log,
                          const ClosingValuesWritten& written, long long steelTextsThrough, bool steelRowsOnce) {
    log.addchuoi(1, DongCapNhatDam);
    if (!written.damFrame)
        setFrameNames(c, "Bangkqthepdam");
    if (!written.beamLimits) {
        c.execute("UPDATE Bangkqthepdam SET m3min = NULL WHERE m3min > 0");
        c.execute("UPDATE Bangkqthepdam SET m3max = NULL WHERE m3max < 0");
    }

    log.addchuoi(1, DongCapNhatCot);
    if (biaxial) {
        if (!written.cotlechtamxienFrame)
            setFrameNames(c, "Bangkqthepcotlechtamxien");
    } else {
        if (!written.cotp2Frame)
            setFrameNames(c, "Bangkqthepcotp2");
        if (!written.directionCopies)
            c.execute("UPDATE Bangkqthepcotp2 SET Fa2p = Fa2t, Muy2p = Muy2t");
        if (!written.cotp3Frame)
            setFrameNames(c, "Bangkqthepcotp3");
        if (!written.directionCopies)
            c.execute("UPDATE Bangkqthepcotp3 SET Fa3p = Fa3t, Muy3p = Muy3t");
        if (!written.cottonghopFrame)
            setFrameNames(c, "Bangkqthepcottonghop");
    }
    if (roundColumn && !written.cottronFrame)
        setFrameNames(c, "Bangkqthepcottron");

    log.addchuoi(1, DongCapNhatManHinh);
    if (steelRowsOnce || steelTextsThrough > 0) {
        // Without texts set ahead, every row: from the lowest rowid on.
        const long long after = steelTextsThrough > 0 ? steelTextsThrough : std::numeric_limits<long long>::min();
        c.execute(steelRowsOnce ? kSteelTextsOfRowsOnce : kSteelTextsOfRows,
                  {after, std::numeric_limits<long long>::max()});
        if (steelTextsThrough > 0)
            c.execute(std::string("DROP TABLE IF EXISTS temp.") + kTextsBefore);
        return;
    }
    c.execute("UPDATE Frames SET Fadamt = b.Fadamt, fadamd = b.fadamd, fa3cott = b.fa3cott, fa2cott = b.fa2cott, "
              "Fadamt3MC = b.Fadamt3MC, fadamd3Mc = b.fadamd3Mc "
              "FROM (SELECT * FROM BangThep WHERE rowid IN (SELECT MAX(rowid) FROM BangThep GROUP BY ID)) AS b "
              "WHERE Frames.ID = b.ID");
}

bool SteelTextsAhead::apply() {
    if (m_refused)
        return false;
    try {
        sqlite3* h = m_connection.handle();
        if (!m_checked) {
            m_checked = true;
            db::Statement q(h,
                            "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'Frames' "
                            "COLLATE NOCASE) = 1 AND NOT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'trigger' "
                            "AND tbl_name = 'Frames' COLLATE NOCASE) AND NOT EXISTS (SELECT 1 FROM "
                            "sqlite_temp_master WHERE type = 'trigger' AND tbl_name = 'Frames' COLLATE NOCASE)",
                            {});
            if (!q.step() || q.column(0).toInt() != 1) {
                m_refused = true;
                return false;
            }
        }
        long long last = 0;
        {
            db::Statement q(h, "SELECT max(rowid) FROM BangThep", {});
            if (q.step() && !q.column(0).isNull())
                last = q.column(0).toInt();
        }
        if (last <= m_through)
            return false;
        if (!m_kept) {
            db::Statement(h,
                          std::string("CREATE TEMP TABLE ") + kTextsBefore +
                              " (r INTEGER PRIMARY KEY, Fadamt, fadamd, fa3cott, fa2cott, Fadamt3MC, fadamd3Mc)",
                          {})
                .step();
            db::Statement(h,
                          std::string("INSERT INTO temp.") + kTextsBefore +
                              " SELECT rowid, Fadamt, fadamd, fa3cott, fa2cott, Fadamt3MC, fadamd3Mc FROM main.Frames",
                          {})
                .step();
            m_kept = true;
        }
        // Whether the rows name each member once is read after the last row is found: the rows written by
        // then were counted before they were handed on.
        const bool once = m_members && m_members->once();
        db::Statement(h, once ? kSteelTextsOfRowsOnce : kSteelTextsOfRows, {m_through, last}).step();
        m_through = last;
        return true;
    } catch (const std::exception&) {
        m_refused = true;
        // With the transaction gone, every later write would be committed on its own: the step must stop.
        if (sqlite3_get_autocommit(m_connection.handle()) != 0)
            throw;
        return false; // the closing meets it again
    }
}

void SteelTextsAhead::restore() {
    if (m_through == 0)
        return;
    m_connection.execute(std::string("UPDATE main.Frames SET Fadamt = b.Fadamt, fadamd = b.fadamd, fa3cott = b.fa3cott, "
                                     "fa2cott = b.fa2cott, Fadamt3MC = b.Fadamt3MC, fadamd3Mc = b.fadamd3Mc FROM temp.") +
                         kTextsBefore + " AS b WHERE Frames.rowid = b.r");
    m_connection.execute(std::string("DROP TABLE temp.") + kTextsBefore);
    m_through = 0;
}

} // namespace kp::design
