#pragma once
// The required steel a design run would write for a generated frame (FrameModel.h): a working database at
// `path` holding BangThep alone, one row per member at its place in millimetres, the demands varying from
// member to member (beams: top and bottom areas at three stations; columns: the areas of their faces).

#include "shared/db/Connection.h"
#include "shared/db/Transaction.h"
#include "tests/drawing/services/FrameModel.h"

#include <cstdio>
#include <string>

namespace kp::testing {

inline void writeSteelTable(const std::string& path, const FrameModel& f) {
    const auto steel = [](double a, double b, double c) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f-%.2f-%.2f", a, b, c);
        return std::string(buf);
    };
    auto c = db::Connection::open(path, db::OpenMode::Create);
    c->execute("CREATE TABLE BangThep (ID SMALLINT, Fadamt TEXT(255), fadamd TEXT(255), fa3cott TEXT(50), "
               "fa2cott TEXT(50), xm DOUBLE, ym DOUBLE, zm DOUBLE, zd DOUBLE, zc DOUBLE, DKDai BYTE DEFAULT 8)");
    db::Transaction t(*c);
    for (const TGraphLine& m : f.members) {
        const T3DPoint& a = f.nodes.at(static_cast<std::size_t>(m.StartPoint - 1));
        const T3DPoint& b = f.nodes.at(static_cast<std::size_t>(m.StopPoint - 1));
        const double base = 4 + 0.5 * (m.Ten % 13);
        if (m.Parallel == 3) {
            c->execute("INSERT INTO BangThep(ID, fa3cott, fa2cott, xm, ym, zd, zc) VALUES(?, ?, ?, ?, ?, ?, ?)",
                       {m.Ten, steel(2 * base, base, 1.5 * base), steel(base, base, base), a.x * 1000, a.y * 1000,
                        a.z * 1000, b.z * 1000});
        } else {
            c->execute("INSERT INTO BangThep(ID, Fadamt, fadamd, xm, ym, zm) VALUES(?, ?, ?, ?, ?, ?)",
                       {m.Ten, steel(base, 0.4 * base, 1.2 * base), steel(0.3 * base, base, 0.3 * base),
                        (a.x + b.x) * 500, (a.y + b.y) * 500, a.z * 1000});
        }
    }
    t.commit();
}

} // namespace kp::testing
