// Sheet writers of the results workbook: long-term member forces and support reactions with their totals.

#include "ResultWorkbookExport.h"
#include "ResultWorkbookSheetNames.h"
#include "WorkbookQueryRows.h"
#include "WorkbookRangeCopy.h"

#include "platform/xlsx/Workbook.h"
#include "shared/db/DataSet.h"
#include "shared/model/TenGiongNhau.h"

#include <array>

namespace kp::design {

namespace {

// Reaction totals of one load case (t, t·m).
struct TongHopPL {
    // Stays empty when no reaction row matches this load case; its total row is then written with
    // a blank name and six zeros.
    std::string TenTHTai;
    std::array<double, 6> F{}; // Fx, Fy, FZ, Mx, My, Mz
};

} // namespace

// May run on a worker thread as well as the run's own thread, so it reaches its rows, sheet and
// patterns through target, which a worker points at its own copies. A query without rows returns
// 2, the first sheet position that guarded then has removed.
int ResultWorkbookExport::buildLongTermForces(SheetTarget& target) {
    const std::unique_ptr<WorkbookQueryRows> rows = WorkbookQueryRows::byMember(target.rows, "BangTaiTrongDaiHan");
    WorkbookQueryRows& q = *rows;
    if (q.eof())
        return 2;
    xlsx::Worksheet& ws = target.sheet();
    // Taken before the first write, so that buildOrTake can later report just the cells refused
    // while this sheet was filled.
    target.refused = ws.refusedWrites();
    const xlsx::Worksheet& t = target.temp();
    {
        const FormatPattern memberRow(t, parseRange("J29:Q29"));
        const FormatPattern dataRow(t, parseRange("J31:Q31"));
        ws.setText("A6", m_versionText);
        ws.setContinued(7, 3);
        ws.setContinued(7, 3); // a table past the sheet's rows runs on below rows 8 to 10

        const int stationField = q.field("Station");
        const int loadField = q.field("Taitrong");
        // The order here is the column order: values[i] goes to 0-based column 2 + i, so M3dh
        // lands in C and Gdh in H.
        const int values[] = {q.field("M3dh"), q.field("Q2dh"), q.field("Ndh"),
                              q.field("M2dh"), q.field("Q3dh"), q.field("Gdh")};
        const int frameField = q.field("Frame");
        auto stationLine = [&](int row) { // 0-based
            dataRow.apply(ws, row);
            ws.setNumber(row, 0, q.number(stationField));
            ws.setText(row, 1, q.text(loadField));
            for (int i = 0; i < 6; ++i)
                ws.setNumber(row, 2 + i, q.number(values[i]));
        };

        writeByMember(q, frameField, memberRow, ws, 10, stationLine); // from row 11
    }
    return 0;
}

bool ResultWorkbookExport::XuatNoiLucDaiHanXLS() {
    // An exception or an empty query removes template positions 2 to 10, saves what is left and
    // closes the export; a cancelled run is released unsaved.
    return guarded(2, 10, [&]() -> int {
        return buildOrTake(SheetNoiLucDaiHan, [&](SheetTarget& t) { return buildLongTermForces(t); });
    });
}

// Built on the run's thread, since startAhead prepares no copy of this sheet. Lists the reactions
// first, then one total row per load case.
bool ResultWorkbookExport::XuatPhanLucXLS() {
    return guarded(2, 11, [&]() -> int {
        db::DataSet q;
        q.open(*m_conn, "select * from PhanLucNut order by TenNut");
        if (q.recordCount() == 0)
            return 2;
        xlsx::Worksheet& ws = sheet(SheetPhanLuc);
        const long long refused = ws.refusedWrites();
        const xlsx::Worksheet& t = temp();
        const FormatPattern dataRow(t, parseRange("J31:Q31"));
        ws.setText("A6", m_versionText);

        const auto& cases = m_data.loadCases;
        // Parallel to cases: totals[k] sums the reactions matched to cases[k].
        std::vector<TongHopPL> totals(cases.size());
        const char* fields[] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
        // Shared by both loops, so the totals follow the list directly: 24 reactions fill rows 11
        // to 34 and the totals start at row 35.
        int r = 10; // row 11
        for (; !q.eof(); q.next()) {
            const std::string node = q.text("TenNut");
            const std::string caseName = q.text("THtai");
            dataRow.apply(ws, r);
            ws.setText(r, 0, node);
            ws.setText(r, 1, caseName);
            std::array<double, 6> v{};
            for (int i = 0; i < 6; ++i) {
                v[i] = q.number(fields[i]);
                ws.setNumber(r, 2 + i, v[i]);
            }
            int k = -1;
            // Stops at the first match, so a reaction is added to one total even if two load cases
            // have matching names.
            for (std::size_t i = 0; i < cases.size() && k < 0; ++i)
                if (TenGiongNhau(cases[i].Chuoitentai, caseName))
                    k = static_cast<int>(i);
            if (k < 0) {
                // The row stays in the list; its values belong to no load case of the run and are left out
                // of the totals.
                note("  Phản lực nút " + node + ": không có trường hợp tải \"" + caseName +
                     "\" trong danh sách, không cộng vào tổng");
            } else {
                totals[k].TenTHTai = caseName;
                for (int i = 0; i < 6; ++i)
                    totals[k].F[i] += v[i];
            }
            ++r;
        }

        const FormatPattern& middle = dataRow;
        const FormatPattern last(t, parseRange("J44:Q44"));
        const FormatPattern first(t, parseRange("J46:Q46"));
        const std::size_t n = totals.size();
        // Three cases take the first, middle and last patterns in turn; a single case takes the
        // first pattern, and with no cases nothing is written.
        for (std::size_t i = 0; i < n; ++i, ++r) {
            if (i == 0) {
                first.apply(ws, r);
                ws.setText(r, 0, "Tổng:");
            } else {
                (i + 1 == n ? last : middle).apply(ws, r);
            }
            ws.setText(r, 1, totals[i].TenTHTai);
            for (int c = 0; c < 6; ++c)
                ws.setNumber(r, 2 + c, totals[i].F[c]);
        }
        reportCut(ws, refused);
        return 0;
    });
}

} // namespace kp::design
