/*
 * Turns the row records of one driver call into rows of six result tables, one appender per table.
 * The constructor settles once, from the names and the biaxial option, which columns each table's
 * statement lists, and keeps that choice in m_written. add reads the same flags to pass its values
 * in exactly that column order, so a column list and its value list must change together. A run
 * adds its elements one after another and has to end with flush.
 */
#include "analysis/design/MemberDesignTables.h"

#include "analysis/design/ReportNames.h"

#include <optional>
#include <tuple>

namespace kp::design {

namespace {

// Puts Frame at index 1, so ID, Station, ... becomes ID, Frame, Station, ...; add passes the name
// as the second value to match. The list must hold at least one column.
std::vector<std::string> withFrame(bool frame, std::vector<std::string> columns) {
    if (frame)
        columns.insert(columns.begin() + 1, "Frame");
    return columns;
}

// The copies go to the end, behind Ghichu, so they fit lists with and without Frame alike; add
// repeats Fa and Muy as its last two values for them.
std::vector<std::string> withCopies(bool copies, std::vector<std::string> columns, const char* fa, const char* muy) {
    if (copies) {
        columns.emplace_back(fa);
        columns.emplace_back(muy);
    }
    return columns;
}

// NULL where the closing update empties the value.
db::DbValue unless(bool empty, double v) {
    return empty ? db::DbValue() : db::DbValue(v);
}

// The schema is queried only when names are given and this kind of run names the table; otherwise
// the test stops before it.
bool named(db::Connection& c, const ReportNames* names, bool closingUpdateNames, const char* table) {
    return names && closingUpdateNames && columnWithoutDefault(c, table, "Frame");
}

// The option swaps the column tables: without biaxial the two direction tables and the summary can
// carry names, with it Bangkqthepcotlechtamxien does instead. Beams and round columns can in both.
ClosingValuesWritten closingValues(db::Connection& c, const ReportNames* names, bool biaxial) {
    ClosingValuesWritten w;
    w.damFrame = named(c, names, true, "Bangkqthepdam");
    w.cotp2Frame = named(c, names, !biaxial, "Bangkqthepcotp2");
    w.cotp3Frame = named(c, names, !biaxial, "Bangkqthepcotp3");
    w.cottonghopFrame = named(c, names, !biaxial, "Bangkqthepcottonghop");
    w.cotlechtamxienFrame = named(c, names, biaxial, "Bangkqthepcotlechtamxien");
    // Round columns' rows are named by either kind of run (the table has rows only where a round column is).
    w.cottronFrame = named(c, names, true, "Bangkqthepcottron");
    // These two do not depend on the default of a Frame column, so a direction table can carry the
    // copies without the names. This is why add tells four cases apart there.
    w.beamLimits = names != nullptr;
    w.directionCopies = names != nullptr && !biaxial;
    return w;
}

} // namespace

// m_written is declared before the appenders and so is initialised first; their column lists read
// it. Declared after them, it would be read before it is set. Only the pointer to the names is
// kept, so they must outlive this object.
MemberDesignTables::MemberDesignTables(db::Connection& c, const ReportNames* names, bool biaxial)
    : m_written(closingValues(c, names, biaxial)), m_names(names),
      m_dam(c, "Bangkqthepdam",
            withFrame(m_written.damFrame, {"ID", "Station", "Fat", "hamluongt", "Fad", "hamluongd", "kctd", "m3max",
                                           "m3min", "v2max", "Ghichu"})),
      m_cotp2(c, "Bangkqthepcotp2",
              withCopies(m_written.directionCopies,
                         withFrame(m_written.cotp2Frame, {"ID", "Station", "Fa2t", "Muy2t", "M2", "P2", "Q", "Kctd",
                                                          "Ghichu"}),
                         "Fa2p", "Muy2p")),
      m_cotp3(c, "Bangkqthepcotp3",
              withCopies(m_written.directionCopies,
                         withFrame(m_written.cotp3Frame, {"ID", "Station", "Fa3t", "Muy3t", "M3", "P3", "Q", "Kctd",
                                                          "Ghichu"}),
                         "Fa3p", "Muy3p")),
      m_cottonghop(c, "Bangkqthepcottonghop",
                   withFrame(m_written.cottonghopFrame, {"ID", "Station", "Fa3", "Muy3", "Fa2", "Muy2", "M3", "P3",
                                                         "M2", "P2", "V", "Kctd", "Ghichu"})),
      m_cottron(c, "Bangkqthepcottron",
                withFrame(m_written.cottronFrame,
                          {"ID", "Station", "Fa", "Muy", "M3", "M2", "Q2", "Q3", "N", "Kctd", "Ghichu"})),
      m_cotlechtamxien(c, "Bangkqthepcotlechtamxien",
                       withFrame(m_written.cotlechtamxienFrame,
                                 {"ID", "Station", "Fa", "Muy", "M3", "M2", "Q2", "Q3", "N", "Kctd", "Ghichu"})) {}

void MemberDesignTables::add(const MemberDesignRows& rows) {
    const ClosingValuesWritten& w = m_written;
    static const db::DbValue none;
    // The names outlive the tables: held by reference. An element's rows name one member, looked up once.
    std::optional<ReportNameRun> names;
    const auto frame = [&](bool named, int id) {
        if (!named)
            return db::TableAppender::Kept{none};
        // Created at the first row that needs a name. The pointer is not null here, because a
        // Frame flag is set only when names were given.
        if (!names)
            names.emplace(*m_names);
        return db::TableAppender::Kept{names->of(id)};
    };
    for (const BeamRow& r : rows.dam) {
        // Both tests are strict: with beamLimits an m3max of -1.2 or an m3min of 0.5 is written as
        // NULL, while 0 stays 0 in either column. Without beamLimits the numbers go in unchanged.
        const db::DbValue m3max = unless(w.beamLimits && r.m3max < 0.0, r.m3max);
        const db::DbValue m3min = unless(w.beamLimits && r.m3min > 0.0, r.m3min);
        if (w.damFrame)
            m_dam.add(r.ID, frame(true, r.ID), r.Station, r.Fat, r.hamluongt, r.Fad, r.hamluongd, r.kctd, m3max, m3min,
                      r.v2max, r.Ghichu);
        else
            m_dam.add(r.ID, r.Station, r.Fat, r.hamluongt, r.Fad, r.hamluongd, r.kctd, m3max, m3min, r.v2max, r.Ghichu);
    }
    // Rectangular stations by direction: p2, p3 and the summary, station by station.
    for (std::size_t i = 0; i < rows.cottonghop.size(); ++i) {
        // The index runs over the summary rows but also reads cotp2 and cotp3 unchecked, so all
        // three vectors need a row for the same station at the same index. The tuples hold
        // references, so the rows go to the member appenders themselves.
        for (const auto& [table, named, p] : {std::tuple<db::TableAppender&, bool, const ColumnDirectionRow&>{
                                                  m_cotp2, w.cotp2Frame, rows.cotp2[i]},
                                              {m_cotp3, w.cotp3Frame, rows.cotp3[i]}}) {
            if (named && w.directionCopies)
                table.add(p.ID, frame(true, p.ID), p.Station, p.Fa, p.Muy, p.M, p.P, p.Q, p.Kctd, p.Ghichu, p.Fa, p.Muy);
            else if (named)
                table.add(p.ID, frame(true, p.ID), p.Station, p.Fa, p.Muy, p.M, p.P, p.Q, p.Kctd, p.Ghichu);
            else if (w.directionCopies)
                table.add(p.ID, p.Station, p.Fa, p.Muy, p.M, p.P, p.Q, p.Kctd, p.Ghichu, p.Fa, p.Muy);
            else
                table.add(p.ID, p.Station, p.Fa, p.Muy, p.M, p.P, p.Q, p.Kctd, p.Ghichu);
        }
        const ColumnSummaryRow& s = rows.cottonghop[i];
        if (w.cottonghopFrame)
            m_cottonghop.add(s.ID, frame(true, s.ID), s.Station, s.Fa3, s.Muy3, s.Fa2, s.Muy2, s.M3, s.P3, s.M2, s.P2,
                             s.V, s.Kctd, s.Ghichu);
        else
            m_cottonghop.add(s.ID, s.Station, s.Fa3, s.Muy3, s.Fa2, s.Muy2, s.M3, s.P3, s.M2, s.P2, s.V, s.Kctd,
                             s.Ghichu);
    }
    // The round and the biaxial tables take the same row.
    const auto addTotal = [&](db::TableAppender& table, bool withFrame, const ColumnTotalRow& r) {
        // Both branches keep M3 before M2 but Q2 before Q3, as the column lists do; swapped values
        // would land in the wrong columns without an error here.
        if (withFrame)
            table.add(r.ID, frame(true, r.ID), r.Station, r.Fa, r.Muy, r.M3, r.M2, r.Q2, r.Q3, r.N, r.Kctd, r.Ghichu);
        else
            table.add(r.ID, r.Station, r.Fa, r.Muy, r.M3, r.M2, r.Q2, r.Q3, r.N, r.Kctd, r.Ghichu);
    };
    for (const ColumnTotalRow& r : rows.cottron)
        addTotal(m_cottron, w.cottronFrame, r);
    for (const ColumnTotalRow& r : rows.cotlechtamxien)
        addTotal(m_cotlechtamxien, w.cotlechtamxienFrame, r);
}

void MemberDesignTables::setHandOff(const std::function<void(db::TableAppender&, db::TableAppender::Values)>& handOff) {
    // An empty handOff is passed on as nullptr, because a wrapper around it would count as set and
    // throw when called. The wrapper copies handOff but points to this object's appender, so it
    // must not be called after the object is gone.
    for (db::TableAppender* t : {&m_dam, &m_cotp2, &m_cotp3, &m_cottonghop, &m_cottron, &m_cotlechtamxien})
        t->setHandOff(handOff ? std::function<void(db::TableAppender::Values)>(
                                    [handOff, t](db::TableAppender::Values v) { handOff(*t, std::move(v)); })
                              : nullptr);
}

void MemberDesignTables::flush() {
    // The tables are flushed one after another; if one throws, those after it are not flushed.
    m_dam.flush();
    m_cotp2.flush();
    m_cotp3.flush();
    m_cottonghop.flush();
    m_cottron.flush();
    m_cotlechtamxien.flush();
}

} // namespace kp::design
