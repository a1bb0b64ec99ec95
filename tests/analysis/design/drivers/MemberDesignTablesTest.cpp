// Result rows that carry the member names and the values of the closing updates give the tables the
// closing updates give rows written without them (that procedure is kept here as the reference): every
// row, value and stored type. Members with a name, a NULL name, an ID Frames holds twice, an ID Frames
// lacks; m3min and m3max of both signs, zero and NaN; by direction and biaxially; a table whose Frame
// column has a default keeps its update.
#include "analysis/design/MemberDesignTables.h"
#include "analysis/design/ReportNames.h"
#include "analysis/design/RunLogLines.h"
#include "analysis/design/SteelTable.h"

#include "../run/RunTestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kp::design {
namespace {

class MemberDesignTablesTest : public test::RunTestDatabase {
protected:
    void SetUp() override {
        test::RunTestDatabase::SetUp();
        conn->execute("INSERT INTO Frames (ID, FRAME, FRAMEBC) VALUES (1, '1', 'F1'), (2, '2', NULL), "
                      "(3, '3', 'F3 trước'), (3, '3', 'F3 sau'), (4.0, '4', 'F4')");
        refPath = (dir / "ref.mdb").string();
    }

    // Rows of every kind for members 1..5 (5 is not in Frames), with the given m3 values.
    static MemberDesignRows rows() {
        MemberDesignRows r;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double m3[] = {1.5, -2.25, 0.0, -0.0, nan, 3.0};
        for (int id = 1; id <= 5; ++id)
            for (int k = 0; k < 6; ++k) {
                const double station = 0.5 * k;
                BeamRow b{id, station, 1.1 * k, 0.2, 2.2, 0.3, 150, m3[k], m3[(k + 1) % 6], 4.5, k % 2 ? "P/H" : ""};
                r.dam.push_back(b);
                r.cotp2.push_back({id, station, 3.3 + k, 0.4, 1.0, -5.0, 0.7, 200, "a"});
                r.cotp3.push_back({id, station, 4.4, 0.5 + k, 2.0, -6.0, 0.8, 200, "b"});
                ColumnSummaryRow s;
                s.ID = id, s.Station = station, s.Fa3 = 1, s.Muy3 = 2, s.Fa2 = 3, s.Muy2 = 4, s.Ghichu = "c";
                r.cottonghop.push_back(s);
                r.cottron.push_back({id, station, 5.5, 0.6, 1, 2, 3, 4, 5, 100, "d"});
                r.cotlechtamxien.push_back({id, station, 6.6, 0.7, 1, 2, 3, 4, 5, 100, "e"});
            }
        return r;
    }

    std::string dump(db::Connection& c, const std::string& table) {
        std::string row = "quote(rowid)";
        for (const std::string& f : c.fieldNames(table))
            row += " || ' ' || quote(" + db::Connection::quoteIdentifier(f) + ") || ':' || typeof(" +
                   db::Connection::quoteIdentifier(f) + ")";
        return c.scalar("SELECT group_concat(r, char(10)) FROM (SELECT " + row + " AS r FROM " + table +
                        " ORDER BY rowid)")
            .toString();
    }

    std::string refPath;
};

TEST_F(MemberDesignTablesTest, RowsCarryWhatTheClosingUpdatesGive) {
    bool olderLayout = false; // the tables of the older layout stay for the later cases
    for (const bool biaxial : {false, true})
        for (const bool frameDefault : {false, true}) {
            SCOPED_TRACE(std::to_string(biaxial) + " " + std::to_string(frameDefault));
            const char* tables[] = {"Bangkqthepdam", "Bangkqthepcotp2", "Bangkqthepcotp3", "Bangkqthepcottonghop",
                                    "Bangkqthepcottron", "Bangkqthepcotlechtamxien"};
            for (const char* t : tables)
                conn->execute(std::string("DELETE FROM ") + t);
            if (frameDefault) {
                olderLayout = true;
                // An older layout whose Frame column has a default: rows written without it hold the default
                // where the update finds no member.
                conn->execute("DROP TABLE Bangkqthepcotp3");
                conn->execute("CREATE TABLE Bangkqthepcotp3 (XuatBC BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT -1, "
                              "ID SMALLINT, Frame TEXT(255) DEFAULT 'chưa', Station DOUBLE, Fa3t DOUBLE, Muy3t DOUBLE, "
                              "Fa3p DOUBLE, Muy3p DOUBLE, M3 DOUBLE, P3 DOUBLE, Q DOUBLE, Kctd DOUBLE, "
                              "Ghichu TEXT(255))");
                conn->execute("DROP TABLE Bangkqthepcottron");
                conn->execute("CREATE TABLE Bangkqthepcottron (XuatBC BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT "
                              "-1, ID SMALLINT, Frame TEXT(255) DEFAULT 'chưa', Station DOUBLE, Fa DOUBLE, Muy DOUBLE, "
                              "M3 DOUBLE, M2 DOUBLE, Q2 DOUBLE, Q3 DOUBLE, N DOUBLE, Kctd DOUBLE, Ghichu TEXT(50))");
            }
            std::filesystem::remove(refPath);
            conn->execute("VACUUM INTO ?", {refPath});
            auto ref = db::Connection::open(refPath);
            ref->execute("PRAGMA synchronous = OFF");
            RunLogLines log([] { return std::string("00:00:00"); });
            ref->begin();
            conn->begin();

            // Reference: rows without the closing values, then every closing update.
            {
                MemberDesignTables plain(*ref);
                plain.add(rows());
                plain.flush();
                EXPECT_FALSE(plain.written().damFrame);
            }
            CapNhatKetQuaThietKe(*ref, biaxial, true, log);

            const ReportNames names(*conn);
            MemberDesignTables carried(*conn, &names, biaxial);
            carried.add(rows());
            carried.flush();
            EXPECT_TRUE(carried.written().damFrame);
            EXPECT_EQ(carried.written().cotp3Frame, !biaxial && !frameDefault);
            EXPECT_EQ(carried.written().cotlechtamxienFrame, biaxial);
            EXPECT_EQ(carried.written().cottronFrame, !olderLayout);
            CapNhatKetQuaThietKe(*conn, biaxial, true, log, carried.written());
            ref->commit();
            conn->commit();

            for (const char* t : tables)
                EXPECT_EQ(dump(*conn, t), dump(*ref, t)) << t;
            // The names are there: the later of a duplicated ID, NULL where Frames has none.
            EXPECT_EQ(conn->scalar("SELECT group_concat(ifnull(Frame, '-'), ',') FROM (SELECT DISTINCT ID, Frame FROM "
                                   "Bangkqthepdam ORDER BY ID)")
                          .toString(),
                      "F1,-,F3 sau,F4,-");
        }
}

} // namespace
} // namespace kp::design
