#include "analysis/solver/MemberForces.h"

#include "shared/db/TableAppender.h"
#include "analysis/solver/Reactions.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/ResultFilesBlock.h"
#include "analysis/solver/Solution.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/db/Statement.h"
#include "shared/db/Transaction.h"
#include "shared/util/Workers.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

namespace kp::solver {
namespace {

// Rows of FrameForces per INSERT statement: one statement carries many rows, so the statement's own
// cost (step, reset, halt) is paid once per batch instead of once per row.
constexpr std::size_t kRowsPerInsert = 64;
constexpr int kReportColumns = 10;

// The FrameForces rows of one batch inserted by one statement with every value bound: ID, FRAME (null
// when the member has no Frames row), LOAD, STATION, P, V2, V3, T, M2, M3. A multi-row INSERT inserts
// its rows in order, exactly as the same rows inserted one by one.
class ReportRowInserter {
public:
    explicit ReportRowInserter(db::Connection& conn) : m_db(conn.handle()) {}
    ~ReportRowInserter() {
        for (sqlite3_stmt* s : m_statements)
            sqlite3_finalize(s);
    }
    ReportRowInserter(const ReportRowInserter&) = delete;
    ReportRowInserter& operator=(const ReportRowInserter&) = delete;

    // Inserts `rows` of case `caseName`; `frameNames[m - 1]` is the FRAME of member m. The texts must
    // live until the call returns.
    void insert(const std::vector<ReportRow>& rows, const std::string& caseName,
                const std::vector<db::DbValue>& frameNames) {
        for (std::size_t from = 0; from < rows.size(); from += kRowsPerInsert) {
            const std::size_t count = std::min(kRowsPerInsert, rows.size() - from);
            sqlite3_stmt* st = statement(count);
            sqlite3_reset(st);
            int column = 1;
            for (std::size_t i = from; i < from + count; ++i) {
                const ReportRow& row = rows[i];
                sqlite3_bind_int(st, column, row.member);
                if (row.member >= 1 && static_cast<std::size_t>(row.member) <= frameNames.size())
                    bindValue(st, column + 1, frameNames[static_cast<std::size_t>(row.member) - 1]);
                else
                    sqlite3_bind_null(st, column + 1);
                sqlite3_bind_text(st, column + 2, caseName.c_str(), static_cast<int>(caseName.size()), SQLITE_STATIC);
                sqlite3_bind_double(st, column + 3, row.station);
                for (std::size_t k = 0; k < 6; ++k)
                    sqlite3_bind_double(st, column + 4 + static_cast<int>(k), row.forces[k]);
                column += kReportColumns;
            }
            if (sqlite3_step(st) != SQLITE_DONE)
                fail();
        }
    }

private:
    // Binds a value as it is stored (a text stays where it is until the statement has run).
    static void bindValue(sqlite3_stmt* st, int column, const db::DbValue& v) {
        switch (v.type()) {
        case db::DbValue::Type::Null: sqlite3_bind_null(st, column); break;
        case db::DbValue::Type::Integer: sqlite3_bind_int64(st, column, v.toInt()); break;
        case db::DbValue::Type::Real: sqlite3_bind_double(st, column, v.toDouble()); break;
        case db::DbValue::Type::Text: {
            const std::string& t = *v.text();
            sqlite3_bind_text(st, column, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
            break;
        }
        case db::DbValue::Type::Blob: {
            const auto& b = v.blob();
            sqlite3_bind_blob(st, column, b.data(), static_cast<int>(b.size()), SQLITE_STATIC);
            break;
        }
        }
    }
    // The statement that inserts `count` rows, prepared on first use.
    sqlite3_stmt* statement(std::size_t count) {
        if (m_statements.size() < count + 1)
            m_statements.resize(count + 1, nullptr);
        sqlite3_stmt*& st = m_statements[count];
        if (!st) {
            std::string sql = "INSERT INTO FrameForces (ID, FRAME, LOAD, STATION, P, V2, V3, T, M2, M3) VALUES ";
            for (std::size_t i = 0; i < count; ++i)
                sql += i == 0 ? "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
            if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
                fail();
        }
        return st;
    }
    [[noreturn]] void fail() { throw std::runtime_error(std::string("Lỗi cơ sở dữ liệu: ") + sqlite3_errmsg(m_db)); }
    sqlite3* m_db;
    std::vector<sqlite3_stmt*> m_statements; // by row count
};

// Raised by the report's writing when it is asked to stop (its caller abandons the transaction).
struct ReportStopped : std::runtime_error {
    ReportStopped() : std::runtime_error("Đã dừng ghi báo cáo nội lực") {}
};
// Rows encoded between two looks at the stop request (about a millisecond of work).
constexpr std::size_t kRowsBetweenStopChecks = 4096;

// The FrameForces rows of every case copied into the emptied table as whole records (TableAppender's
// copy of files of records made ahead, a fraction of an insert's cost), with the same values, stored
// types and rowids as the statements of ReportRowInserter. False, nothing written, when the table does not
// take rows so (an index, a trigger or a constraint on it; a name held as a blob, which the records do not
// carry); the caller then inserts them by statement. A database failure raises as ReportRowInserter's do.
bool copyReportRows(db::Connection& conn, const MemberForceReport& names,
                    const std::vector<std::vector<ReportRow>>& rows, const std::function<bool()>& stop) {
    for (const db::DbValue& name : names.frameNames)
        if (name.type() == db::DbValue::Type::Blob)
            return false;
    const db::QuietErrors quiet; // told as the inserts' failures are, by the caller
    try {
        db::TableAppender out(conn, "FrameForces",
                                  {"ID", "FRAME", "LOAD", "STATION", "P", "V2", "V3", "T", "M2", "M3"});
        if (!out.copyWholeRecords())
            return false;
        const db::DbValue none;
        // Held by reference until the rows are written.
        const std::vector<db::DbValue> caseNames(names.caseNames.begin(), names.caseNames.end());
        // Each row is encoded here as the appender would encode the values add() takes (the same layout,
        // the same values), without holding them first; a row the encoding refuses, or the appender no
        // longer takes as a record, goes through add() as before. A member's rows of one case share their
        // ID, FRAME and LOAD (the first three values), which are encoded once for them where the table's
        // columns allow it.
        const db::RecordLayout* layout = out.recordLayout();
        std::optional<db::RunEncoder> runs;
        if (layout) {
            runs.emplace(*layout, 3);
            if (!runs->usable())
                runs.reset();
        }
        std::vector<unsigned char> runRecord;
        std::array<db::RecordValue, kReportColumns> values;
        std::string record;
        for (std::size_t col = 0; col < rows.size() && col < caseNames.size(); ++col) {
            const db::DbValue& caseName = caseNames[col];
            const bool caseNameTaken = db::recordValueOf(caseName, values[2]);
            std::size_t toCheck = 0;
            bool inRun = false; // a run of the member below started
            int runMember = 0;
            for (const ReportRow& row : rows[col]) {
                if (stop && ++toCheck % kRowsBetweenStopChecks == 0 && stop())
                    throw ReportStopped();
                const bool named = row.member >= 1 && static_cast<std::size_t>(row.member) <= names.frameNames.size();
                const db::DbValue& frame = named ? names.frameNames[static_cast<std::size_t>(row.member) - 1] : none;
                const auto& f = row.forces;
                if (layout && caseNameTaken && db::recordValueOf(frame, values[1])) {
                    values[0].kind = db::RecordValue::Integer, values[0].integer = row.member;
                    values[3].kind = db::RecordValue::Real, values[3].real = row.station;
                    for (std::size_t k = 0; k < 6; ++k) {
                        values[4 + k].kind = db::RecordValue::Real;
                        values[4 + k].real = static_cast<double>(f[k]);
                    }
                    if (runs) {
                        if (!inRun || row.member != runMember) {
                            runMember = row.member;
                            inRun = runs->start(values.data());
                            if (inRun && runRecord.size() < runs->roomNeeded())
                                runRecord.resize(runs->roomNeeded());
                        }
                        if (inRun) {
                            if (const std::size_t size = runs->encode(values.data(), runRecord.data());
                                size > 0 &&
                                out.addRecord({reinterpret_cast<const char*>(runRecord.data()), size}))
                                continue;
                        }
                    }
                    record.clear();
                    if (layout->encode(values.data(), record) && out.addRecord(record))
                        continue;
                }
                out.add(row.member, db::TableAppender::Kept{frame}, db::TableAppender::Kept{caseName},
                        row.station, f[0], f[1], f[2], f[3], f[4], f[5]);
            }
        }
        out.flush();
    } catch (const db::DbError& e) {
        throw std::runtime_error(std::string("Lỗi cơ sở dữ liệu: ") + e.what());
    }
    return true;
}

// An index of a table as the database declares it (indexes the database makes by itself for a
// table's constraints have no statement and are left alone).
struct TableIndex {
    std::string name;
    std::string sql;
};

std::vector<TableIndex> indexesOf(db::Connection& conn, const std::string& table) {
    std::vector<TableIndex> out;
    db::Statement st(conn.handle(),
                     "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE "
                     "AND sql IS NOT NULL ORDER BY rowid",
                     {table});
    while (st.step())
        out.push_back({st.column(0).toString(), st.column(1).toString()});
    return out;
}

// A name as an SQL identifier, in double quotes (a quote inside doubled).
std::string quotedName(const std::string& name) {
    std::string out = "\"";
    for (char ch : name) {
        out += ch;
        if (ch == '"')
            out += '"';
    }
    return out + "\"";
}

// Spacing (m) that the station count aims at.
constexpr double kStationSpacing = 0.3;
// Largest number of load cases of the member-force file layout.
constexpr std::size_t kMaxCases = 255;

} // namespace

StationLayout stationLayout(double L, int reportStations) {
    StationLayout s;
    s.k = static_cast<int>(std::nearbyint(L / kStationSpacing));
    if (s.k % 2 == 0)
        ++s.k;
    if (s.k < 5)
        s.k = 5;
    s.Smc = std::max(2, std::min(reportStations, s.k - 2));
    s.SoMCTinh = s.Smc;
    s.D = (s.k - 3) / (s.Smc - 1);
    if (s.D > 1)
        s.SoMCTinh = (s.Smc - 1) * s.D + 1;
    else
        s.D = 1;
    return s;
}

std::string ThanhQuaNhieuMatCat(const AnalysisModel& model, const AnalysisRunState& state) {
    // The stations never exceed k - 2, so a member shorter than this fits whatever its report stations.
    constexpr int kMatCatToiDa = 255;
    const double dai = (kMatCatToiDa + 2) * kStationSpacing;
    for (int p = 1; p <= model.elementCount() && static_cast<std::size_t>(p) < state.elements.size(); ++p) {
        const TPtThanh& e = model.DsPhanTu[p];
        const double L = state.elements[static_cast<std::size_t>(p)].axes.L;
        const StationLayout s = stationLayout(L, e.Smc);
        if (s.SoMCTinh <= kMatCatToiDa)
            continue;
        char so[64];
        std::snprintf(so, sizeof so, "%.2f", L);
        char gioiHan[32];
        std::snprintf(gioiHan, sizeof gioiHan, "%.0f", std::floor(dai));
        return "Thanh " + std::to_string(e.tencu) + " dài " + so + " m cần " + std::to_string(s.SoMCTinh) +
               " mặt cắt tính nội lực, nhiều hơn " + std::to_string(kMatCatToiDa) +
               " mặt cắt mà tệp kết quả lưu được cho một thanh. Hãy chia thanh này thành các đoạn dài dưới " +
               gioiHan + " m (lệnh \"Chia cắt thanh\") rồi chạy lại.";
    }
    return {};
}

bool CongTaiThanhVaoNoiLuc(std::span<const MemberLoadRecord> loads, const ElementData& element,
                           const std::array<double, 12>& u, const std::vector<double>& x, EndForces& endForces,
                           StationForces& stations) {
    const double L = element.axes.L;
    endForces.fill(0.0);
    // Without loads the stations take the start forces alone (added to zeros below, as the loads' sums
    // would be), so they are not cleared first.
    const bool loaded = !loads.empty();
    for (auto& v : stations) {
        if (loaded)
            v.assign(x.size(), 0.0);
        else
            v.resize(x.size());
    }
    for (const MemberLoadRecord& rec : loads) {
        EndForces r;
        if (!fixedEndForces(rec, L, r) || !addStationForces(rec, L, x, stations))
            return false;
        for (int k = 0; k < 12; ++k)
            endForces[k] += r[k];
    }
    const std::array<double, 12> ku =
        transformedStiffnessTimes(element.E, element.G, element.section, L, element.axes.MaTranCosin, u);
    for (int i = 0; i < 12; ++i)
        endForces[i] += ku[i];
    const double N1 = endForces[0], V21 = endForces[1], V31 = endForces[2];
    const double T1 = endForces[3], M21 = endForces[4], M31 = endForces[5];
    if (!loaded) {
        // 0.0 + v, as the sum onto cleared stations gives it (a -0 start force becomes +0).
        for (std::size_t m = 0; m < x.size(); ++m) {
            stations[0][m] = 0.0 + N1;
            stations[1][m] = 0.0 + V21;
            stations[2][m] = 0.0 + V31;
            stations[3][m] = 0.0 + T1;
            stations[4][m] = 0.0 + (M21 + V31 * x[m]);
            stations[5][m] = 0.0 + (M31 - V21 * x[m]);
        }
        return true;
    }
    for (std::size_t m = 0; m < x.size(); ++m) {
        stations[0][m] += N1;
        stations[1][m] += V21;
        stations[2][m] += V31;
        stations[3][m] += T1;
        stations[4][m] += M21 + V31 * x[m];
        stations[5][m] += M31 - V21 * x[m];
    }
    return true;
}

namespace {

// The stations of a block that give report rows: from `first` to `last` (1-based) every `step`-th;
// `stations` is the number of positions the block holds.
struct ReportStations {
    int first = 1;
    int last = 0;
    int step = 1;
};

ReportStations reportStations(int smc, int smcbd, bool vc1, bool vc2, int stations) {
    ReportStations r;
    r.first = vc1 ? 2 : 1;
    r.last = std::min<int>(vc2 ? smc - 1 : smc, stations);
    r.step = std::max(1, smcbd > 1 ? (r.last - r.first) / (smcbd - 1) : r.last - r.first);
    return r;
}

// The number of report rows of an element's block (smc stations, smcbd report stations).
std::size_t reportRowCount(int smc, int smcbd, bool vc1, bool vc2) {
    const ReportStations r = reportStations(smc, smcbd, vc1, vc2, smc);
    return r.last >= r.first ? static_cast<std::size_t>((r.last - r.first) / r.step) + 1 : 0;
}

// Elements of one stretch handed to a worker, first .. last (indexes in DsPhanTu). A stretch starts where
// the parent member changes, so the stations of the report rows (which continue along the pieces of one
// member) come out the same as from one pass over all elements.
struct Stretch {
    int first = 1;
    int last = 0;
};

// The elements a stretch takes before it is extended to the end of its member: the options' count, else
// the step's own.
int elementsPerStretchOf(const MemberForceOptions& options) {
    return options.elementsPerStretch > 0 ? options.elementsPerStretch : 256;
}

std::vector<Stretch> stretchesOf(const AnalysisModel& model, int elementsPerStretch) {
    std::vector<Stretch> out;
    const int n = model.elementCount();
    int first = 1;
    while (first <= n) {
        int last = std::min(n, first + std::max(1, elementsPerStretch) - 1);
        while (last < n && model.DsPhanTu[last + 1].TenPTMe == model.DsPhanTu[last].TenPTMe)
            ++last;
        out.push_back({first, last});
        first = last + 1;
    }
    return out;
}

// What the member-force step makes of one stretch in one case.
struct StretchResult {
    std::string blocks;          // the blocks as the file holds them
    std::vector<ReportRow> rows; // the report rows of its blocks
    std::vector<EndForces> endForces; // of its elements in order, for the reactions
    KGTmaxNoiLuc maxima;         // the largest forces of its blocks
    // First element of the stretch whose forces could not be made (0: none): its loads lie outside it
    // when `error` is null, else the error raised for it.
    int failedAt = 0;
    std::exception_ptr error;
};

// The member loads of one case grouped by element: those of element p (index in DsPhanTu) are
// records[start[p]] .. records[start[p + 1] - 1], in the order of the file.
struct LoadsByElement {
    std::vector<MemberLoadRecord> records;
    std::vector<std::size_t> start;

    std::span<const MemberLoadRecord> of(int p) const {
        const std::size_t i = static_cast<std::size_t>(p);
        return {records.data() + start[i], start[i + 1] - start[i]};
    }
};

// What the member-force step takes that the displacements do not change, made by the step itself or ahead
// of it (MemberForcesAhead).
struct MemberForcePlan final : MemberForcesAhead::Prepared {
    std::vector<Stretch> stretches;
    std::vector<StationLayout> stations; // of element p (index in DsPhanTu) at p; slot 0 unused
    std::size_t reportRowsPerCase = 0;   // every case has the same report rows
    ForceFileLayout layout;
    // The member loads of the cases before the first one that cannot be made (casesRead of them), and what
    // keeps that one from being made: a load on an element the model does not have, or an error.
    std::vector<LoadsByElement> loads;
    std::size_t casesRead = 0;
    int missingElement = 0;
    std::exception_ptr loadFailure;
};

// The plan of the member-force step. Reads the model, the elements' lengths and the member-load files;
// changes nothing. Raises only on what keeps the plan itself from being made (memory).
std::unique_ptr<MemberForcePlan> planMemberForces(const AnalysisModel& model, const RunContext& run,
                                                  const AnalysisRunState& state, int elementsPerStretch) {
    auto plan = std::make_unique<MemberForcePlan>();
    const std::size_t cases = state.cases;
    const int elementCount = model.elementCount();
    plan->stretches = stretchesOf(model, elementsPerStretch);
    // The files keep the layout older versions read unless a member or element number needs more.
    long long largest = elementCount;
    for (int p = 1; p <= elementCount; ++p)
        largest = std::max({largest, static_cast<long long>(model.DsPhanTu[p].TenPTMe),
                            static_cast<long long>(model.DsPhanTu[p].Ten)});
    plan->layout = forceFileLayoutFor(largest);
    plan->stations.resize(static_cast<std::size_t>(elementCount) + 1);
    for (int p = 1; p <= elementCount; ++p) {
        const TPtThanh& e = model.DsPhanTu[p];
        const StationLayout stations = stationLayout(state.elements[p].axes.L, e.Smc);
        plan->stations[static_cast<std::size_t>(p)] = stations;
        plan->reportRowsPerCase += reportRowCount(stations.SoMCTinh, stations.Smc, e.Rigid[1] > 0, e.Rigid[2] > 0);
    }

    // What keeps a case from being made (a load on an element the model does not have, a file that cannot
    // be read) stops the step once the cases before it are written, as when each case read its loads in
    // its turn.
    plan->loads.resize(cases);
    std::size_t& casesRead = plan->casesRead;
    int& missingElement = plan->missingElement;
    for (; casesRead < cases; ++casesRead) {
        const std::size_t col = casesRead;
        LoadsByElement& byElement = plan->loads[col];
        try {
            std::vector<MemberLoadRecord> all;
            readMemberLoadFile(memberLoadFileName(run.TepCSDLChay, static_cast<int>(col) + 1), all);
            std::vector<int> elementOf(all.size());
            byElement.start.assign(static_cast<std::size_t>(elementCount) + 2, 0);
            for (std::size_t i = 0; i < all.size() && missingElement == 0; ++i) {
                const MemberLoadRecord& r = all[i];
                int p = r.element;
                if (p < 1 || p > elementCount || model.DsPhanTu[p].Ten != r.element) {
                    p = -1;
                    for (int q = 1; q <= elementCount; ++q)
                        if (model.DsPhanTu[q].Ten == r.element) {
                            p = q;
                            break;
                        }
                }
                if (p < 1) {
                    missingElement = r.element;
                    break;
                }
                elementOf[i] = p;
                ++byElement.start[static_cast<std::size_t>(p) + 1];
            }
            if (missingElement != 0)
                break;
            for (std::size_t p = 1; p < byElement.start.size(); ++p)
                byElement.start[p] += byElement.start[p - 1];
            byElement.records.resize(all.size());
            std::vector<std::size_t> next(byElement.start.begin(), byElement.start.end() - 1);
            for (std::size_t i = 0; i < all.size(); ++i)
                byElement.records[next[static_cast<std::size_t>(elementOf[i])]++] = all[i];
        } catch (...) {
            plan->loadFailure = std::current_exception();
            break;
        }
    }
    return plan;
}

// The byte buffers of stretches whose blocks are written, kept for later stretches of the step. The
// system copies a written buffer into the file, and where that copy is the first the kernel makes from a
// page (under some virtual machines a slow first access of each page, 45 MB of fresh buffers took the
// first case's file 0.04-0.06 s against 0.01 s from buffers already written once) a few buffers taken in
// turn cost that once instead of a fresh buffer for every stretch. Shared by the step's threads.
class SpareBuffers {
public:
    // A buffer handed back, emptied (its room kept), or an empty one when none is spare.
    std::string take() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_spare.empty())
            return {};
        std::string buffer = std::move(m_spare.back());
        m_spare.pop_back();
        buffer.clear();
        return buffer;
    }
    void give(std::string&& buffer) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_spare.push_back(std::move(buffer));
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_spare;
};

// Everything one case of the member-force step reads. The elements' lengths and report stations are set
// before any case is made (cases are made side by side).
struct CaseInput {
    const AnalysisModel& model;
    const AnalysisRunState& state;
    const LoadsByElement& byElement;
    const std::vector<StationLayout>& stations; // of each element
    std::size_t col = 0;
    const std::string& fileName;
    ForceFileLayout layout;
    SpareBuffers& spare;
};

// Worker buffers, kept from element to element.
struct ElementScratch {
    std::vector<double> x;
    StationForces stations;
    TNoiluc block;
};

// The forces of the elements of `stretch` in one case, into `out` only, so that stretches of any case may
// be made side by side.
void memberForcesOfStretch(const CaseInput& in, const Stretch& stretch, StretchResult& out, ElementScratch& w) {
    const std::size_t cases = in.state.cases;
    int previousParent = -123;
    double lastPosition = 0.0;
    // Room for the stretch's blocks at once, so that they are not copied as they grow: a block holds a
    // header of at most nine five-byte values and seven arrays, each a count and five bytes a value.
    std::size_t room = 0, rowRoom = 0;
    for (int p = stretch.first; p <= stretch.last; ++p) {
        const TPtThanh& e = in.model.DsPhanTu[p];
        const StationLayout& layout = in.stations[static_cast<std::size_t>(p)];
        room += 45 + 7 * (5 + 5 * static_cast<std::size_t>(layout.SoMCTinh));
        rowRoom += reportRowCount(layout.SoMCTinh, layout.Smc, e.Rigid[1] > 0, e.Rigid[2] > 0);
    }
    out.blocks = in.spare.take();
    out.blocks.reserve(room);
    out.rows.reserve(rowRoom);
    out.endForces.resize(static_cast<std::size_t>(stretch.last - stretch.first + 1));
    for (int p = stretch.first; p <= stretch.last; ++p) {
        try {
            const TPtThanh& e = in.model.DsPhanTu[p];
            const ElementData& d = in.state.elements[p];
            const double L = d.axes.L;
            std::array<double, 12> u{};
            for (int end = 0; end < 2; ++end) {
                const std::size_t base = 6 * static_cast<std::size_t>((end == 0 ? e.Nutd : e.Nutc) - 1);
                for (int k = 0; k < 6; ++k)
                    u[6 * end + k] = in.state.MaTranTai[(base + k) * cases + in.col];
            }
            const StationLayout& layout = in.stations[static_cast<std::size_t>(p)];
            std::vector<double>& x = w.x;
            x.resize(static_cast<std::size_t>(layout.SoMCTinh));
            for (int m = 0; m < layout.SoMCTinh; ++m)
                x[m] = static_cast<double>(m) / (layout.SoMCTinh - 1) * L;
            EndForces& endForces = out.endForces[static_cast<std::size_t>(p - stretch.first)];
            if (!CongTaiThanhVaoNoiLuc(in.byElement.of(p), d, u, x, endForces, w.stations)) {
                out.failedAt = p;
                return;
            }

            TNoiluc& block = w.block;
            block.tenMe = e.TenPTMe;
            block.ten = e.Ten;
            block.smc = layout.SoMCTinh;
            block.smcbd = layout.Smc;
            block.vc1 = e.Rigid[1] > 0;
            block.vc2 = e.Rigid[2] > 0;
            block.td = e.td;
            block.tk = e.tk;
            block.tt = p;
            // Slot 0 is the only one not written below (the arrays keep their room from element to element).
            const std::size_t n = x.size();
            block.vitri.resize(n + 1);
            block.vitri[0] = 0.0;
            for (int k = 1; k <= 6; ++k) {
                block.nlthanh[k].resize(n + 1);
                block.nlthanh[k][0] = 0.0;
            }
            for (std::size_t m = 0; m < n; ++m)
                block.vitri[m + 1] = x[m];
            for (int k = 1; k <= 6; ++k)
                negatedRoundedTo5(w.stations[k - 1].data(), block.nlthanh[k].data() + 1, n);
            {
                // The largest of each force, held in locals while the stations are gone through.
                KGTmaxNoiLuc maxima = out.maxima;
                const double* f1 = block.nlthanh[1].data();
                const double* f2 = block.nlthanh[2].data();
                const double* f3 = block.nlthanh[3].data();
                const double* f4 = block.nlthanh[4].data();
                const double* f5 = block.nlthanh[5].data();
                const double* f6 = block.nlthanh[6].data();
                for (std::size_t m = 1; m <= n; ++m) {
                    maxima.Pmax = std::max(maxima.Pmax, std::fabs(f1[m]));
                    maxima.Q2Max = std::max(maxima.Q2Max, std::fabs(f2[m]));
                    maxima.Q3Max = std::max(maxima.Q3Max, std::fabs(f3[m]));
                    maxima.Tmax = std::max(maxima.Tmax, std::fabs(f4[m]));
                    maxima.M2Max = std::max(maxima.M2Max, std::fabs(f5[m]));
                    maxima.M3Max = std::max(maxima.M3Max, std::fabs(f6[m]));
                }
                out.maxima = maxima;
            }
            encodeBlock(block, out.blocks, in.fileName, in.layout);
            // The report reads the block as the file holds it (every value in single precision), which
            // appendReportRows does with the values it takes.
            appendReportRows(block, previousParent, lastPosition, out.rows);
        } catch (...) {
            out.failedAt = p;
            out.error = std::current_exception();
            return;
        }
    }
}

// Raises each maximum of `into` to the one of `from`.
void raiseMaxima(KGTmaxNoiLuc& into, const KGTmaxNoiLuc& from) {
    into.Pmax = std::max(into.Pmax, from.Pmax);
    into.Q2Max = std::max(into.Q2Max, from.Q2Max);
    into.Q3Max = std::max(into.Q3Max, from.Q3Max);
    into.Tmax = std::max(into.Tmax, from.Tmax);
    into.M2Max = std::max(into.M2Max, from.M2Max);
    into.M3Max = std::max(into.M3Max, from.M3Max);
}

// Makes items 0 .. n-1 (make(k, scratch)) on `threads` threads that take them in turn, and meanwhile, on the
// calling thread, hands each item that is made to `gather` in order (the calling thread makes items too while
// the next one in order is not made). Gathering stops at the first item for which `gather` returns false or
// raises an error (kept in `error`); the items no thread has taken by then are left unmade.
template <class Make, class Gather>
void runInOrder(std::size_t n, int threads, std::exception_ptr& error, Make&& make, Gather&& gather) {
    std::vector<std::atomic<bool>> done(n);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stopped{false};
    std::size_t gathered = 0;
    bool gathering = true;
    const std::thread::id caller = std::this_thread::get_id();
    const int count = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)),
                                                             std::max<std::size_t>(n, 1)));
    runOnThreads(count, [&] {
        ElementScratch scratch;
        const bool gatherer = std::this_thread::get_id() == caller;
        for (;;) {
            if (gatherer && gathering) {
                while (gathered < n && done[gathered].load(std::memory_order_acquire)) {
                    try {
                        gathering = gather(gathered);
                    } catch (...) {
                        error = std::current_exception();
                        gathering = false;
                    }
                    if (!gathering) {
                        stopped.store(true, std::memory_order_relaxed);
                        break;
                    }
                    ++gathered;
                }
            }
            if (!stopped.load(std::memory_order_relaxed)) {
                if (const std::size_t i = next++; i < n) {
                    make(i, scratch);
                    done[i].store(true, std::memory_order_release);
                    done[i].notify_all();
                    continue;
                }
            }
            if (!gatherer || !gathering || gathered == n)
                return;
            done[gathered].wait(false, std::memory_order_acquire);
        }
    });
}

} // namespace

bool LuuTruNoiLucThanh(AnalysisModel& model, const RunContext& run, AnalysisRunState& state,
                       const MemberForceOptions& options, MemberForcesAhead* ahead) {
    const std::size_t cases = state.cases;
    if (cases > kMaxCases)
        throw ResultFileError("Số trường hợp tải " + std::to_string(cases) + " vượt quá giới hạn " +
                              std::to_string(kMaxCases) + " của tệp nội lực");
    if (!run.KetNoiChay)
        return false;
    db::Connection& conn = *run.KetNoiChay;
    model.DsGTmaxNoiLuc.assign(cases + 1, KGTmaxNoiLuc{});
    prepareReactions(model, cases);

    db::Transaction transaction(conn);
    conn.execute("DELETE FROM PhanLucNut");
    const int elementCount = model.elementCount();
    state.reportRows.assign(cases, {});
    const int elementsPerStretch = elementsPerStretchOf(options);
    // The plan made ahead when it was made for these stretches, else made here.
    std::unique_ptr<MemberForcePlan> plan;
    if (ahead) {
        ahead->wait();
        if (ahead->m_prepared && ahead->m_elementsPerStretch == elementsPerStretch)
            plan.reset(static_cast<MemberForcePlan*>(ahead->m_prepared.release()));
        ahead->m_prepared.reset();
    }
    if (!plan)
        plan = planMemberForces(model, run, state, elementsPerStretch);
    const std::vector<Stretch>& stretches = plan->stretches;
    const int threads = workerThreads(stretches.size(), options.threads);
    const ForceFileLayout layout = plan->layout;
    const std::size_t reportRowsPerCase = plan->reportRowsPerCase;
    // Each element's length and report stations, the same in every case, set before the cases are made
    // side by side.
    for (int p = 1; p <= elementCount; ++p) {
        TPtThanh& e = model.DsPhanTu[p];
        e.length = state.elements[p].axes.L;
        e.Smc = plan->stations[static_cast<std::size_t>(p)].Smc;
    }
    // The member loads of every case by element, read before the cases are made (see MemberForcePlan).
    const std::vector<LoadsByElement>& loads = plan->loads;
    const std::size_t casesRead = plan->casesRead;
    const int missingElement = plan->missingElement;
    const std::exception_ptr loadFailure = plan->loadFailure;

    std::vector<std::string> fileNames;
    std::vector<CaseInput> inputs;
    SpareBuffers spare;
    for (std::size_t col = 0; col < casesRead; ++col)
        fileNames.push_back(resultFileName(run.TepCongTrinhChay, "ff", static_cast<int>(col) + 1));
    for (std::size_t col = 0; col < casesRead; ++col)
        inputs.push_back({model, state, loads[col], plan->stations, col, fileNames[col], layout, spare});

    // Each case's file, reactions and PhanLucNut rows, in case order.
    TReadWriteBlockNoiLuc file;
    const auto startCase = [&](std::size_t col) {
        file.TaoGhi(fileNames[col], layout);
        state.reportRows[col].reserve(reportRowsPerCase);
    };
    const auto finishCase = [&](std::size_t col) {
        const int c = static_cast<int>(col) + 1;
        file.Dong();
        completeReactions(model, state, c);
        GhiPhanLucNut(model, conn, run.loadCases[col].Chuoitentai, c);
    };

    // The stretches of every case, case after case, made side by side (a case's stretches start while the
    // last of the case before are still being made) and gathered in that order as they are done (each
    // case's file written while later stretches are made): the files, the rows, the maxima and the
    // reactions come out as from one pass over the elements for each case in turn.
    const std::size_t perCase = stretches.size();
    int failedAt = 0;
    std::exception_ptr failure;
    if (perCase == 0) {
        for (std::size_t col = 0; col < casesRead; ++col) {
            startCase(col);
            finishCase(col);
        }
    } else {
        std::vector<StretchResult> results(casesRead * perCase);
        const auto make = [&](std::size_t k, ElementScratch& scratch) {
            const Stretch& stretch = stretches[k % perCase];
            try {
                memberForcesOfStretch(inputs[k / perCase], stretch, results[k], scratch);
            } catch (...) {
                // Raised before the stretch's own elements (its room reserved): a failure at its first
                // element, which stops the gathering there, instead of a stretch never done.
                results[k].failedAt = stretch.first;
                results[k].error = std::current_exception();
            }
        };
        runInOrder(results.size(), threads, failure, make, [&](std::size_t k) {
            // A cancelled run stops between two stretches (the step's transaction is then rolled back).
            if (run.cancel && run.cancel->requested() && run.stopAt(RunBoundary::AnalysisStep))
                throw RunStopped{};
            const std::size_t col = k / perCase, i = k % perCase;
            const int c = static_cast<int>(col) + 1;
            if (i == 0)
                startCase(col);
            StretchResult& r = results[k];
            const int end = r.failedAt > 0 ? r.failedAt - 1 : stretches[i].last;
            for (int p = stretches[i].first; p <= end; ++p)
                addElementReactions(model, p, state.elements[p].axes.MaTranCosin,
                                    r.endForces[static_cast<std::size_t>(p - stretches[i].first)], c);
            if (r.failedAt > 0) {
                failedAt = r.failedAt;
                failure = r.error;
                return false;
            }
            file.writeEncoded(r.blocks);
            spare.give(std::move(r.blocks));
            raiseMaxima(model.DsGTmaxNoiLuc[col], r.maxima);
            std::vector<ReportRow>& rows = state.reportRows[col];
            rows.insert(rows.end(), r.rows.begin(), r.rows.end());
            // Its memory goes back for the stretches still to be made.
            r = StretchResult{};
            if (i + 1 == perCase)
                finishCase(col);
            return true;
        });
    }
    if (failure)
        std::rethrow_exception(failure);
    if (failedAt > 0) {
        run.addchuoi("   Tải trọng nằm ngoài phần tử " + std::to_string(model.DsPhanTu[failedAt].Ten));
        return false;
    }
    if (loadFailure)
        std::rethrow_exception(loadFailure);
    if (missingElement != 0) {
        run.addchuoi("   Tải trọng gán cho phần tử " + std::to_string(missingElement) + " không có trong sơ đồ");
        return false;
    }
    transaction.commit();
    return true;
}

void appendReportRows(const TNoiluc& b, int& previousParent, double& lastPosition, std::vector<ReportRow>& rows) {
    double base = 0.0;
    if (b.tenMe == previousParent)
        base = lastPosition;
    else
        previousParent = b.tenMe;
    const auto [first, last, step] =
        reportStations(b.smc, b.smcbd, b.vc1, b.vc2, static_cast<int>(b.vitri.size()) - 1);
    for (int index = first; index <= last; index += step) {
        ReportRow row;
        row.member = b.tenMe;
        row.station = static_cast<double>(static_cast<float>(b.vitri[static_cast<std::size_t>(index)])) + base;
        for (int k = 1; k <= 6; ++k)
            row.forces[static_cast<std::size_t>(k - 1)] =
                index < static_cast<int>(b.nlthanh[k].size()) ? static_cast<float>(b.nlthanh[k][index]) : 0.0f;
        rows.push_back(row);
        lastPosition = row.station;
    }
}

namespace {

// The FRAME of every member (at its number - 1) and the LOAD of every case, as the report writes them.
void reportNames(const RunContext& run, MemberForceReport& report) {
    db::Connection& conn = *run.KetNoiChay;
    // Members are numbered by the order of their Frames rows by ID.
    std::vector<db::DbValue>& frameNames = report.frameNames;
    {
        db::DataSet frames;
        frames.open(conn, "SELECT FRAME FROM Frames ORDER BY ID");
        for (; !frames.eof(); frames.next())
            frameNames.emplace_back(frames.text("FRAME"));
    }
    if (run.reportNamesInFrameForces) {
        // The FRAMEBC of the row whose ID equals the member's number, as the update compares them: an ID
        // stored as a whole number (integer or real); of two such rows the later counts.
        db::Statement st(conn.handle(), "SELECT ID, FRAMEBC FROM Frames ORDER BY rowid", {});
        while (st.step()) {
            const db::DbValue id = st.column(0);
            double number = 0;
            if (id.type() == db::DbValue::Type::Integer)
                number = static_cast<double>(id.toInt());
            else if (id.type() == db::DbValue::Type::Real)
                number = id.toDouble();
            else
                continue;
            if (number >= 1 && number <= static_cast<double>(frameNames.size()) && number == std::floor(number))
                frameNames[static_cast<std::size_t>(number) - 1] = st.column(1);
        }
    }
    for (const Ktentai& loadCase : run.loadCases)
        report.caseNames.push_back(loadCase.Chuoitentai);
}

// The report rows of every case read back from the member-force files.
std::vector<std::vector<ReportRow>> reportRowsFromFiles(const RunContext& run) {
    std::vector<std::vector<ReportRow>> rows(run.loadCases.size());
    for (std::size_t col = 0; col < rows.size(); ++col) {
        TReadWriteBlockNoiLuc file;
        file.MoDoc(resultFileName(run.TepCongTrinhChay, "ff", static_cast<int>(col) + 1));
        int previousParent = -123;
        double lastPosition = 0.0;
        while (file.ConDuLieu()) {
            TNoiluc b;
            file.DocKhoi(b);
            appendReportRows(b, previousParent, lastPosition, rows[col]);
        }
        file.Dong();
    }
    return rows;
}

// Replaces FrameForces' rows by `rows` (of each case) inside the caller's transaction.
void writeReportRows(db::Connection& conn, const MemberForceReport& names,
                     const std::vector<std::vector<ReportRow>>& rows, const std::function<bool()>& stop = {}) {
    // The table's indexes are made again once its rows are in, which is quicker than keeping them up to
    // date row by row; they are the same indexes over the same rows afterwards.
    const std::vector<TableIndex> indexes = indexesOf(conn, "FrameForces");
    for (const TableIndex& index : indexes)
        conn.execute("DROP INDEX " + quotedName(index.name));
    conn.execute("DELETE FROM FrameForces");
    if (!copyReportRows(conn, names, rows, stop)) {
        ReportRowInserter insertRows(conn);
        for (std::size_t col = 0; col < rows.size() && col < names.caseNames.size(); ++col)
            insertRows.insert(rows[col], names.caseNames[col], names.frameNames);
    }
    for (const TableIndex& index : indexes)
        conn.execute(index.sql);
}

} // namespace

ReportNamesAhead::~ReportNamesAhead() {
    wait();
}

void ReportNamesAhead::start(const RunContext& run) {
    if (m_started || run.loadCases.empty() || !run.KetNoiChay)
        return;
    m_started = true;
    try {
        m_thread = std::thread([this, &run] {
            const db::QuietErrors quiet; // a failure is met again, and shown, where the report reads them
            try {
                MemberForceReport names;
                reportNames(run, names);
                m_names = std::move(names);
            } catch (...) {
                m_names.reset();
            }
        });
    } catch (const std::system_error&) {
        // No thread: the report reads the names itself.
    }
}

void ReportNamesAhead::wait() {
    if (m_thread.joinable())
        m_thread.join();
}

std::optional<MemberForceReport> ReportNamesAhead::take() {
    wait();
    return std::exchange(m_names, std::nullopt);
}

MemberForcesAhead::~MemberForcesAhead() {
    wait();
}

void MemberForcesAhead::start(const AnalysisModel& model, const RunContext& run, const AnalysisRunState& state,
                              const MemberForceOptions& options) {
    if (m_started || state.cases == 0 || state.cases > kMaxCases)
        return;
    m_started = true;
    m_elementsPerStretch = elementsPerStretchOf(options);
    try {
        m_thread = std::thread([this, &model, &run, &state] {
            try {
                m_prepared = planMemberForces(model, run, state, m_elementsPerStretch);
            } catch (...) {
                m_prepared.reset(); // the step prepares itself, and meets the failure there
            }
        });
    } catch (const std::system_error&) {
        // No thread: the step prepares itself.
    }
}

void MemberForcesAhead::wait() {
    if (m_thread.joinable())
        m_thread.join();
}

std::optional<MemberForceReport> gatherMemberForceReport(const RunContext& run,
                                                         std::vector<std::vector<ReportRow>>&& keptRows,
                                                         std::optional<MemberForceReport>&& names) {
    if (run.loadCases.empty() || !run.KetNoiChay)
        return std::nullopt;
    MemberForceReport report;
    if (names) {
        report.frameNames = std::move(names->frameNames);
        report.caseNames = std::move(names->caseNames);
    } else {
        reportNames(run, report);
    }
    report.rows = keptRows.size() == run.loadCases.size() ? std::move(keptRows) : reportRowsFromFiles(run);
    keptRows.clear();
    return report;
}

void MemberForceReport::write(db::Connection& conn, const std::function<bool()>& stop) const {
    if (stop && stop())
        throw ReportStopped();
    writeReportRows(conn, *this, rows, stop);
}

bool XuatBaoCaoNoiLucThanh(const AnalysisModel& model, const RunContext& run, const AnalysisRunState* state,
                           std::optional<MemberForceReport>&& namesAhead) {
    (void)model;
    if (run.loadCases.empty() || !run.KetNoiChay)
        return false;
    MemberForceReport names;
    if (namesAhead) {
        names.frameNames = std::move(namesAhead->frameNames);
        names.caseNames = std::move(namesAhead->caseNames);
    } else {
        reportNames(run, names);
    }
    const bool fromMemory = state != nullptr && state->reportRows.size() == run.loadCases.size();
    const std::vector<std::vector<ReportRow>> fromFiles =
        fromMemory ? std::vector<std::vector<ReportRow>>{} : reportRowsFromFiles(run);
    db::Connection& conn = *run.KetNoiChay;
    db::Transaction transaction(conn);
    writeReportRows(conn, names, fromMemory ? state->reportRows : fromFiles);
    transaction.commit();
    return true;
}

} // namespace kp::solver
