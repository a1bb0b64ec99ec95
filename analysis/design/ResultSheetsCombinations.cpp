// Sheet writers of the results workbook: the load cases, combinations and combined member-force extremes
// ("Tổ hợp nội lực"), and the load cases, combinations and governing combined reactions of the restrained
// nodes ("Phản Lực TH").

#include "CombinationSheetParts.h"
#include "ResultWorkbookExport.h"
#include "ResultWorkbookSheetNames.h"
#include "WorkbookQueryRows.h"
#include "WorkbookRangeCopy.h"

#include "analysis/design/ForceCombination.h"
#include "shared/util/ChuoiSo.h"

#include "analysis/solver/Supports.h"
#include "platform/xlsx/Workbook.h"
#include "shared/db/DataSet.h"
#include "shared/db/Statement.h"

#include <QString>
#include <sqlite3.h>

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <charconv>
#include <cmath>

namespace kp::design {

namespace {

// Stations closer than this (in the project's length unit) belong to one station group.
constexpr double StationTolerance = 0.0001;

// A coordinate with five decimals and "." whatever the locale ("0.00000").
std::string fiveDecimals(double v) {
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, 5);
    return std::string(buf.data(), res.ptr);
}

} // namespace

namespace {

// The rows of a small query read at once, quietly, with the reads of db::DataSet that the list writers use.
class BufferedRows {
public:
    BufferedRows(sqlite3* db, const std::string& sql, const db::Params& params = {}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK || !st) {
            sqlite3_finalize(st);
            throw WorkbookQueryRows::Failed(sqlite3_errmsg(db));
        }
        for (std::size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_int64(st, static_cast<int>(i) + 1, params[i].toInt());
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const char* name = sqlite3_column_name(st, i);
            m_names.push_back(QString::fromStdString(name ? name : ""));
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::vector<db::DbValue> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                row.push_back(db::Statement::columnValue(st, i));
            m_rows.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw WorkbookQueryRows::Failed("đọc bảng không được");
    }
    int recordCount() const { return static_cast<int>(m_rows.size()); }
    void next() { ++m_pos; }
    std::string text(const std::string& name) const { return value(name).toString(); }
    double number(const std::string& name) const { return value(name).toDouble(); }

private:
    const db::DbValue& value(const std::string& name) const {
        const QString wanted = QString::fromStdString(name);
        for (std::size_t i = 0; i < m_names.size(); ++i)
            if (QString::compare(m_names[i], wanted, Qt::CaseInsensitive) == 0 && m_pos < m_rows.size())
                return m_rows[m_pos][i];
        throw WorkbookQueryRows::Failed("Không tồn tại trường " + name);
    }
    std::vector<QString> m_names;
    std::vector<std::vector<db::DbValue>> m_rows;
    std::size_t m_pos = 0;
};

// The load case list from row 10 on (the query `q` holds its n > 0 rows); returns its last row (1-based).
template <class Rows>
int loadCaseRows(Rows& q, int n, xlsx::Worksheet& ws, const xlsx::Worksheet& t, const std::string& version) {
    const FormatPattern middle(t, parseRange("A12:G12"));
    const FormatPattern last(t, parseRange("A14:G14"));
    const FormatPattern single(t, parseRange("A16:G16"));
    ws.setText("A6", version);
    for (int r = 10; r <= 9 + n; ++r, q.next()) {
        (n == 1 ? single : (r == 9 + n ? last : middle)).apply(ws, r - 1);
        ws.setNumber(r - 1, 0, r - 9);
        ws.setText(r - 1, 1, q.text("TenTHTai"));
        ws.setText(r - 1, 2, q.text("KieuTaiTrong"));
        const char* fields[] = {"HSCB1", "HSCB2", "HSDB1", "HSDB2"};
        for (int i = 0; i < 4; ++i) // as typed, also from files that hold them at single precision
            ws.setNumber(r - 1, 3 + i, decimalOfSingle(q.number(fields[i])));
    }
    return 9 + n;
}

// The combination list below the load cases ending at row L (the query `q` holds its m > 0 rows); returns
// its last row (1-based).
template <class Rows>
int combinationRows(Rows& q, int m, xlsx::Worksheet& ws, const xlsx::Worksheet& t, int L) {
    copyAll(t, parseRange("A19:I19"), ws, L + 1);
    copyAll(t, parseRange("A20:I20"), ws, L + 2);
    const int h = L + 3;
    const FormatPattern single(t, parseRange("A23:I23"));
    const FormatPattern last(t, parseRange("A25:I25"));
    const FormatPattern middle(t, parseRange("A27:I27"));
    for (int r = L + 4; r <= L + 3 + m; ++r, q.next()) {
        (m == 1 ? single : (r - h == m ? last : middle)).apply(ws, r - 1);
        ws.setNumber(r - 1, 0, r - h);
        ws.setText(r - 1, 1, q.text("tenth"));
        ws.setText(r - 1, 2, q.text("thanhphan"));
    }
    return L + 3 + m;
}

// The headers of the combined extremes below the combination list ending at row `lastCombinationRow`;
// returns the first row (1-based) of the extremes. A table past the sheet's rows runs on below the headers.
int extremesHeader(const xlsx::Worksheet& t, xlsx::Worksheet& ws, int lastCombinationRow) {
    const int C = lastCombinationRow + 1;
    copyAll(t, parseRange("A2:I2"), ws, C + 1);
    copyAll(t, parseRange("A3:I3"), ws, C + 2);
    ws.setContinued(C + 1, 2);
    return C + 4;
}

} // namespace

int combinationExtremeRows(WorkbookQueryRows& q, const FormatPattern& memberRow, const FormatPattern& dataRow,
                           xlsx::Worksheet& ws, int r) {
    int g = 0;     // first row of the open station group
    double s = 0;  // its station
    auto closeGroup = [&](int e) {
        if (e > g)
            ws.merge(g - 1, 0, e - 1, 0);
        ws.setNumber(g - 1, 0, s);
    };
    const int load = q.field("Load");
    const int values[] = {q.field("M3"), q.field("V2"), q.field("P"), q.field("M2"), q.field("V3"), q.field("T")};
    const int kind = q.field("KieuGT");
    const int frameField = q.field("Frame");
    const int stationField = q.field("Station");
    auto extremeLine = [&](int row) {
        dataRow.apply(ws, row - 1);
        ws.setText(row - 1, 1, q.text(load));
        for (int i = 0; i < 6; ++i)
            ws.setNumber(row - 1, 2 + i, q.number(values[i]));
        ws.setText(row - 1, 8, q.text(kind));
    };

    std::string current = InitialMemberMarker;
    for (; !q.eof(); q.next()) {
        const std::string frame = q.text(frameField);
        const double station = q.number(stationField);
        if (frame != current) {
            if (current != InitialMemberMarker)
                closeGroup(r - 1);
            current = frame;
            memberRow.apply(ws, r - 1);
            ws.setText(r - 1, 0, frame);
            g = r + 1;
            s = station;
            extremeLine(r + 1);
            r += 2;
        } else {
            if (std::fabs(station - s) > StationTolerance) {
                closeGroup(r - 1);
                g = r;
                s = station;
            }
            extremeLine(r);
            r += 1;
        }
    }
    closeGroup(r - 1);
    return r;
}

namespace {

// The combined extremes from row `first` (1-based) on, written on `workers` threads side by side: the
// calling one through `source`, the others through connections of their own to the database file at
// `path`; the runs of rows that `ahead` (may be null) read from the combination step's files are taken as
// they stand. False, with rows of the sheet perhaps written, when the table is empty, cannot be read so or
// is not stored in member order (see WorkbookQueryRows::byMember): it is then written whole.
bool extremesInParts(const RowSource& source, const std::string& path, int workers, const FormatPattern& memberRow,
                     const FormatPattern& dataRow, xlsx::Worksheet& ws, int first, CombinationSheetParts* ahead) {
    const char* const table = "Bangkqtohop";
    sqlite3* db = source.db;
    // The runs read ahead, taken first: their files are removed then.
    std::vector<CombinationSheetParts::Part> read =
        ahead ? ahead->take(db, memberRow, dataRow) : std::vector<CombinationSheetParts::Part>();
    if (workers < 2)
        return false;
    long long low = 0, high = 0;
    {
        sqlite3_stmt* q = nullptr;
        // Each bound by a query of its own, which SQLite answers from the table's ends; asked together, as
        // two aggregates of one query, they would take a walk of the whole table.
        const std::string sql = std::string("select (select min(rowid) from ") + table + "), (select max(rowid) from " +
                                table + ")";
        bool ok = sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW &&
                  sqlite3_column_type(q, 0) == SQLITE_INTEGER;
        if (ok) {
            low = sqlite3_column_int64(q, 0);
            high = sqlite3_column_int64(q, 1);
        }
        sqlite3_finalize(q);
        if (!ok)
            return false; // no row, or not readable so: the table is read whole
    }
    // The table in segments, each from the first row of a member up to the first row of the next segment's
    // member: the runs read ahead, and the rows around them in stretches (the whole table in `parts`
    // stretches when nothing was read ahead). A stretch's inner bounds are nominal rowids, each taken to the
    // first member that starts from there on (up to the stretch's outer bound): every segment starts a
    // member, so it is written as the whole table would write it from that row, into a sheet of its own from
    // its first row (the first segment into the sheet itself). The workers take the segments to read in turn
    // (many more than workers), so that a worker slowed down by the machine leaves its later ones to the
    // others. The member order is checked as the rows are read, and across the segments' borders as they
    // are placed below one another: in order, each as soon as the segments before it are placed, by
    // whichever worker finds it finished (the placing of early segments goes on while later ones are read).
    struct Segment {
        long long from = 0, to = 0;
        bool searchFrom = false, searchTo = false;
        long long bound = 0;
        CombinationSheetParts::Part* ahead = nullptr; // read ahead and built
    };
    std::vector<Segment> segments;
    const int parts = 3 * workers;
    const long double span = static_cast<long double>(high - low) + 1;
    // Around runs read ahead the stretches are no longer than theirs, so that what is left to read is shared.
    const long double stretch = read.empty() ? span / parts : std::min<long double>(span / parts, 65536);
    const auto stretches = [&](long long from, long long to) {
        const long double rows = static_cast<long double>(to - from);
        const long long n = std::max<long long>(1, std::min<long long>(to - from, std::llround(rows / stretch)));
        for (long long j = 0; j < n; ++j) {
            Segment g;
            g.from = j == 0 ? from : from + static_cast<long long>(rows * j / n);
            g.searchFrom = j > 0;
            g.to = j + 1 == n ? to : from + static_cast<long long>(rows * (j + 1) / n);
            g.searchTo = j + 1 < n;
            g.bound = to;
            segments.push_back(g);
        }
    };
    long long cursor = low;
    for (CombinationSheetParts::Part& p : read) {
        if (p.first < cursor || p.end > high + 1 || p.first >= p.end)
            continue; // not where the table's rows are: read with them
        if (p.first > cursor)
            stretches(cursor, p.first);
        Segment g;
        g.from = p.first;
        g.to = g.bound = p.end;
        g.ahead = p.built ? &p : nullptr;
        segments.push_back(g);
        cursor = p.end;
    }
    if (cursor <= high)
        stretches(cursor, high + 1);

    struct Part {
        bool ok = false;
        int rows = 0; // sheet rows written
        WorkbookQueryRows::Keys keys;
        xlsx::Worksheet sheet{""};
    };
    std::vector<Part> done(segments.size());
    std::vector<std::size_t> toRead; // segments not read ahead, in order
    xlsx::Worksheet blank(ws.name());
    blank.setContinued(0, 0); // parts take rows past the format's, as the sheet does
    for (std::size_t k = 0; k < done.size(); ++k) {
        if (CombinationSheetParts::Part* p = segments[k].ahead) {
            done[k].ok = true;
            done[k].rows = p->rows;
            done[k].keys = p->keys;
            done[k].sheet = std::move(p->sheet);
        } else {
            toRead.push_back(k);
            if (k > 0)
                done[k].sheet = blank;
        }
    }
    // Whether segment `k` is written into the sheet itself (else into its part's sheet, moved when placed).
    const auto direct = [&](std::size_t k) { return k == 0 && !segments[0].ahead; };
    auto writePart = [&](std::size_t k, sqlite3* c) {
        const Segment& g = segments[k];
        Part& part = done[k];
        long long from = g.from, to = g.to;
        if ((g.searchFrom && !WorkbookQueryRows::memberStartFrom(c, table, g.from, g.bound, from)) ||
            (g.searchTo && !WorkbookQueryRows::memberStartFrom(c, table, g.to, g.bound, to)))
            return;
        if (from < to) {
            const std::unique_ptr<WorkbookQueryRows> rows =
                WorkbookQueryRows::ofRunInMemberOrder(RowSource{c, true, source.cancel}, table, from, to);
            if (!rows->eof()) {
                // The writers take the name of their start marker for no member: a part cannot start with it.
                if (k > 0 && rows->text(rows->field("Frame")) == InitialMemberMarker)
                    return;
                const int start = direct(k) ? first : 1;
                part.rows =
                    combinationExtremeRows(*rows, memberRow, dataRow, direct(k) ? ws : part.sheet, start) - start;
                part.keys = rows->keys();
            }
        }
        part.ok = true;
    };

    // Placing, guarded by `lock`: the parts finished, the parts placed (in order, from the first), whether a
    // worker is placing, and whether a part failed or broke the member order (then nothing more is placed).
    std::mutex lock;
    std::vector<char> finished(done.size(), 0);
    for (std::size_t k = 0; k < done.size(); ++k)
        finished[k] = segments[k].ahead != nullptr;
    std::size_t placed = 0;
    bool placing = false;
    bool broken = false;
    // Touched by the placing worker only.
    const WorkbookQueryRows::Keys* before = nullptr;
    int at = first;
    auto place = [&](std::size_t k) {
        Part& part = done[k];
        if (!part.ok || part.sheet.refusedWrites() > 0)
            return false;
        if (part.keys.any) {
            if (before) {
                const long double* a = before->last;
                const long double* b = part.keys.first;
                if (b[0] < a[0] || (b[0] == a[0] && b[1] < a[1]))
                    return false;
            }
            before = &part.keys;
        }
        if (!direct(k) && part.rows > 0)
            part.sheet.moveRowsFrom(0, ws, at - 1);
        at += part.rows;
        return true;
    };
    // Called by a worker that finished part `k` (or, with none, to place what is left): places the parts
    // that are next in order and finished, unless another worker is placing them.
    auto finish = [&](std::optional<std::size_t> k) {
        {
            const std::lock_guard guard(lock);
            if (k)
                finished[*k] = 1;
            if (placing)
                return; // the placing worker finds this part when it comes to it
            placing = true;
        }
        for (;;) {
            std::size_t next;
            {
                const std::lock_guard guard(lock);
                if (broken || placed == done.size() || !finished[placed]) {
                    placing = false;
                    return;
                }
                next = placed;
            }
            bool ok = false;
            try {
                ok = place(next);
            } catch (...) {
            }
            const std::lock_guard guard(lock);
            if (ok)
                ++placed;
            else
                broken = true;
        }
    };
    std::atomic<std::size_t> nextPart{0};
    auto work = [&](sqlite3* c) {
        for (std::size_t i; (i = nextPart.fetch_add(1)) < toRead.size();) {
            const std::size_t k = toRead[i];
            try {
                writePart(k, c);
            } catch (...) {
                done[k].ok = false;
            }
            finish(k);
        }
    };
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w) {
        try {
            threads.emplace_back([&] {
                try {
                    const QuietConnection c(path);
                    work(c.get());
                } catch (...) {
                    // No connection: the other workers take the parts. Or a part left unfinished: nothing
                    // after it is placed, and the table is read whole.
                }
            });
        } catch (const std::system_error&) {
            // The system refused the thread: the other workers take the parts.
        }
    }
    try {
        work(db);
    } catch (...) {
        // A part left unfinished: nothing after it is placed, and the table is read whole.
    }
    for (std::thread& t : threads)
        t.join();
    if (source.cancel && source.cancel->requested())
        throw WorkbookQueryRows::Stopped();
    finish(std::nullopt); // a last look: each finished part was placed by its worker or the one placing then
    return !broken && placed == done.size() && before; // no row at all: read whole
}

} // namespace

int ResultWorkbookExport::writeLoadCaseList(xlsx::Worksheet& ws) {
    db::DataSet q;
    q.open(*m_conn, "select * from BangLoadCases order by rowid");
    const int n = q.recordCount();
    if (n == 0)
        return 0;
    return loadCaseRows(q, n, ws, temp(), m_versionText);
}

int ResultWorkbookExport::writeCombinationList(xlsx::Worksheet& ws, int L) {
    db::DataSet q;
    q.open(*m_conn, "select * from BangSLTHop where chon=? order by rowid", {-1});
    const int m = q.recordCount();
    if (m == 0)
        return 0;
    return combinationRows(q, m, ws, temp(), L);
}

int ResultWorkbookExport::writeCombinationExtremes(xlsx::Worksheet& ws, int lastCombinationRow) {
    const std::unique_ptr<WorkbookQueryRows> rows =
        WorkbookQueryRows::byMember(RowSource{m_conn->handle(), false, m_data.cancel}, "Bangkqtohop");
    if (rows->eof())
        return 0;
    const xlsx::Worksheet& t = temp();
    const int first = extremesHeader(t, ws, lastCombinationRow);
    const FormatPattern memberRow(t, parseRange("A33:I33"));
    const FormatPattern dataRow(t, parseRange("A5:I5"));
    return combinationExtremeRows(*rows, memberRow, dataRow, ws, first) - 1;
}

int ResultWorkbookExport::buildCombinationForces(SheetTarget& target) {
    xlsx::Worksheet& ws = target.sheet();
    target.refused = ws.refusedWrites();
    if (!target.rows.quiet) {
        const int L = writeLoadCaseList(ws);
        if (L == 0)
            return 3;
        const int lastCombination = writeCombinationList(ws, L);
        if (lastCombination == 0 || writeCombinationExtremes(ws, lastCombination) == 0)
            return 4;
        return 0;
    }

    // Built ahead: the same writes, the rows read quietly, the extremes split over workers by whole members.
    sqlite3* db = target.rows.db;
    BufferedRows cases(db, "select * from BangLoadCases order by rowid");
    if (cases.recordCount() == 0)
        return 3;
    const xlsx::Worksheet& t = target.temp();
    const int L = loadCaseRows(cases, cases.recordCount(), ws, t, m_versionText);
    BufferedRows combinations(db, "select * from BangSLTHop where chon=? order by rowid", {-1});
    if (combinations.recordCount() == 0)
        return 4;
    const int lastCombination = combinationRows(combinations, combinations.recordCount(), ws, t, L);

    const FormatPattern memberRow(t, parseRange("A33:I33"));
    const FormatPattern dataRow(t, parseRange("A5:I5"));
    const xlsx::Worksheet lists = ws; // the sheet before the extremes, for a table that cannot be split
    if (extremesInParts(target.rows, m_workingDatabase, target.parts, memberRow, dataRow, ws,
                        extremesHeader(t, ws, lastCombination), m_data.combinationParts))
        return 0;
    ws = lists;
    const std::unique_ptr<WorkbookQueryRows> rows = WorkbookQueryRows::byMember(target.rows, "Bangkqtohop");
    if (rows->eof())
        return 4;
    combinationExtremeRows(*rows, memberRow, dataRow, ws, extremesHeader(t, ws, lastCombination));
    return 0;
}

bool ResultWorkbookExport::writeCombinationSheet(const char* name,
                                                 const std::function<bool(xlsx::Worksheet&, int)>& rest) {
    return guarded(4, 10, [&]() -> int {
        xlsx::Worksheet& ws = sheet(name);
        const long long refused = ws.refusedWrites();
        const int L = writeLoadCaseList(ws);
        if (L == 0)
            return 3;
        const int lastCombination = writeCombinationList(ws, L);
        if (lastCombination == 0 || !rest(ws, lastCombination))
            return 4;
        reportCut(ws, refused);
        return 0;
    });
}

bool ResultWorkbookExport::XuatToHopNoiLucXLS() {
    return guarded(4, 10, [&]() -> int {
        return buildOrTake(SheetToHopNoiLuc, [&](SheetTarget& t) { return buildCombinationForces(t); });
    });
}

void ResultWorkbookExport::writeCombinedReactions(xlsx::Worksheet& ws, int lastCombinationRow) {
    const xlsx::Worksheet& t = temp();
    const int G = lastCombinationRow + 2;
    copyAll(t, parseRange("A38:I38"), ws, G);
    copyAll(t, parseRange("A39:I39"), ws, G + 1);
    ws.setContinued(G, 2);
    const FormatPattern nodeRow(t, parseRange("A33:I33"));
    const FormatPattern dataRow(t, parseRange("A5:I5"));
    const solver::AnalysisModel* model = m_data.model;
    if (!model)
        return;
    const auto& combos = m_data.combinations;

    int r = G + 3; // 1-based
    for (int j = 1; j <= model->nodeCount(); ++j) {
        if (!solver::LaNutCoLienKet(*model, j))
            continue;
        const solver::TNut& node = model->DsNut[j];
        nodeRow.apply(ws, r - 1);
        ws.setText(r - 1, 0,
                   "Nút " + std::to_string(node.Ten) + "   Tọa độ X=" + fiveDecimals(node.x) +
                       "  Y=" + fiveDecimals(node.y) + "  Z=" + fiveDecimals(node.z));
        for (int i = 1; i <= 3; ++i)
            dataRow.apply(ws, r - 1 + i);

        // Governing rows: r+1 the largest |Fz|, r+2 the largest |Mx|, r+3 the largest |My|.
        const char* kinds[] = {"Fz", "Mx", "My"};
        const int governs[] = {3, 4, 5}; // index into F[1..6]
        // Reactions of the node per load case, indexed by case number (0 stays zero).
        std::vector<LucVector> caseReactions(m_data.loadCases.size() + 1, LucVector{});
        for (std::size_t L = 1; L < caseReactions.size() && L < node.plnut.size(); ++L)
            caseReactions[L] = node.plnut[L].F;
        std::array<double, 3> largest{};
        bool first = true;
        for (const Knhomtai& combo : combos) {
            // A combination with a dynamic pair stands for two vectors (ForceCombination.h), each a candidate.
            for (const LucVector& F : combinationVectors(combo, caseReactions)) {
                for (int i = 0; i < 3; ++i) {
                    const double v = std::fabs(F[governs[i]]);
                    if (!first && !(v > largest[i]))
                        continue;
                    largest[i] = v;
                    const int row = r + i; // 0-based row of r + 1 + i
                    ws.setText(row, 1, combo.chnt);
                    const double cells[] = {F[5], F[1], F[3], F[4], F[2], F[6]}; // My, Fx, Fz, Mx, Fy, Mz
                    for (int c = 0; c < 6; ++c)
                        ws.setNumber(row, 2 + c, cells[c]);
                    ws.setText(row, 8, kinds[i]);
                }
                first = false;
            }
        }
        r += 4;
    }
}

bool ResultWorkbookExport::XuatPhanLucToHopXLS() {
    return writeCombinationSheet(SheetPhanLucToHop, [&](xlsx::Worksheet& ws, int lastCombination) {
        writeCombinedReactions(ws, lastCombination);
        return true;
    });
}

} // namespace kp::design
