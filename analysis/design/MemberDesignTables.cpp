#include "analysis/design/MemberDesignTables.h"

namespace kp::design {

namespace {

void addTotalRows(TableAppender& table, const std::vector<ColumnTotalRow>& rows) {
    for (const ColumnTotalRow& r : rows)
        table.add(r.ID, r.Station, r.Fa, r.Muy, r.M3, r.M2, r.Q2, r.Q3, r.N, r.Kctd, r.Ghichu);
}

} // namespace

MemberDesignTables::MemberDesignTables(db::Connection& c)
    : m_dam(c, "Bangkqthepdam",
            {"ID", "Station", "Fat", "hamluongt", "Fad", "hamluongd", "kctd", "m3max", "m3min", "v2max", "Ghichu"}),
      m_cotp2(c, "Bangkqthepcotp2", {"ID", "Station", "Fa2t", "Muy2t", "M2", "P2", "Q", "Kctd", "Ghichu"}),
      m_cotp3(c, "Bangkqthepcotp3", {"ID", "Station", "Fa3t", "Muy3t", "M3", "P3", "Q", "Kctd", "Ghichu"}),
      m_cottonghop(c, "Bangkqthepcottonghop",
                   {"ID", "Station", "Fa3", "Muy3", "Fa2", "Muy2", "M3", "P3", "M2", "P2", "V", "Kctd", "Ghichu"}),
      m_cottron(c, "Bangkqthepcottron", {"ID", "Station", "Fa", "Muy", "M3", "M2", "Q2", "Q3", "N", "Kctd", "Ghichu"}),
      m_cotlechtamxien(c, "Bangkqthepcotlechtamxien",
                       {"ID", "Station", "Fa", "Muy", "M3", "M2", "Q2", "Q3", "N", "Kctd", "Ghichu"}) {}

void MemberDesignTables::add(const MemberDesignRows& rows) {
    for (const BeamRow& r : rows.dam)
        m_dam.add(r.ID, r.Station, r.Fat, r.hamluongt, r.Fad, r.hamluongd, r.kctd, r.m3max, r.m3min, r.v2max,
                  r.Ghichu);
    // Rectangular stations by direction: p2, p3 and the summary, station by station.
    for (std::size_t i = 0; i < rows.cottonghop.size(); ++i) {
        const ColumnDirectionRow& p2 = rows.cotp2[i];
        m_cotp2.add(p2.ID, p2.Station, p2.Fa, p2.Muy, p2.M, p2.P, p2.Q, p2.Kctd, p2.Ghichu);
        const ColumnDirectionRow& p3 = rows.cotp3[i];
        m_cotp3.add(p3.ID, p3.Station, p3.Fa, p3.Muy, p3.M, p3.P, p3.Q, p3.Kctd, p3.Ghichu);
        const ColumnSummaryRow& s = rows.cottonghop[i];
        m_cottonghop.add(s.ID, s.Station, s.Fa3, s.Muy3, s.Fa2, s.Muy2, s.M3, s.P3, s.M2, s.P2, s.V, s.Kctd, s.Ghichu);
    }
    addTotalRows(m_cottron, rows.cottron);
    addTotalRows(m_cotlechtamxien, rows.cotlechtamxien);
}

void MemberDesignTables::flush() {
    m_dam.flush();
    m_cotp2.flush();
    m_cotp3.flush();
    m_cottonghop.flush();
    m_cottron.flush();
    m_cotlechtamxien.flush();
}

void writeMemberDesignRows(db::Connection& c, const MemberDesignRows& rows) {
    MemberDesignTables tables(c);
    tables.add(rows);
    tables.flush();
}

} // namespace kp::design
