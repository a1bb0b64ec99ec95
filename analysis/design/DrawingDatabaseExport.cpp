#include "DrawingDatabaseExport.h"

#include "platform/files/StagedFile.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/db/Statement.h"
#include "shared/db/StopCheck.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kp::design {

namespace fs = std::filesystem;

namespace {

// The five tables the drawing product reads, with the columns this export fills.
constexpr const char* DrawingSchema = R"sql(
CREATE TABLE BeamSteels (Frame INTEGER, MatCat DOUBLE, Fad DOUBLE, Fat DOUBLE, Udai DOUBLE, Ddai DOUBLE,
    Caodo DOUBLE);
CREATE TABLE ColumnSteels (Frame INTEGER, MatCat DOUBLE, Fa21 DOUBLE, Fa22 DOUBLE, Fa31 DOUBLE, Fa32 DOUBLE,
    Kieu SMALLINT, Udai DOUBLE, Ddai DOUBLE);
CREATE TABLE Frames (FRAME INTEGER, JOINT_I TEXT(255), JOINT_J TEXT(255), TYPE SMALLINT, LOCAL_ANG DOUBLE,
    LENGTH DOUBLE, SHAPE SMALLINT, b DOUBLE, h DOUBLE, d DOUBLE, MBT TEXT(10), NCT TEXT(10), NCD TEXT(10),
    SECTION TEXT(255), PARALLEL SMALLINT);
CREATE TABLE GridLines (Direction TEXT(255), Name TEXT(255), Coordinate DOUBLE, LineType TEXT(255),
    LineColor SMALLINT, Visible BOOLEAN, IsTrucKT BOOLEAN, DoLechTruc DOUBLE);
CREATE TABLE Joints (JOINT TEXT(255), GLOBAL_X DOUBLE, GLOBAL_Y DOUBLE, GLOBAL_Z DOUBLE);
)sql";

// Stirrup diameter written for every station, mm.
constexpr int Ddai = 6;
// Concrete grade and steel groups written for every member (fixed texts of the drawing product).
constexpr const char* MBT = "B20";
constexpr const char* NCT = "AII";
constexpr const char* NCD = "AI";

// How long the export's own connection waits for another writer of the working database, ms.
constexpr int kWriterWaitMs = 60000;

void logLine(solver::RunLog* log, const std::string& text) {
    if (log)
        log->addchuoi(3, text);
}

// Rounds to a whole number, halves to even (the rounding of the old database engine).
db::DbValue roundedTimes(const db::DbValue& v, double k) {
    if (v.isNull())
        return {};
    return std::nearbyint(v.toDouble() * k);
}

// The value an SQL function receives, as a column holding it is read (db::Statement::columnValue), so that
// the functions below compute what the same code computed from the rows read.
db::DbValue argumentValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return static_cast<long long>(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_value_blob(v));
        return db::Blob(p, p + sqlite3_value_bytes(v));
    }
    default: return {};
    }
}

// Gives `v` as the function's result, stored as binding it would store it.
void setResult(sqlite3_context* ctx, const db::DbValue& v) {
    switch (v.type()) {
    case db::DbValue::Type::Null: sqlite3_result_null(ctx); break;
    case db::DbValue::Type::Integer: sqlite3_result_int64(ctx, v.toInt()); break;
    case db::DbValue::Type::Real: sqlite3_result_double(ctx, v.toDouble()); break;
    case db::DbValue::Type::Text: {
        const std::string* t = v.text();
        sqlite3_result_text(ctx, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
        break;
    }
    case db::DbValue::Type::Blob: {
        const db::Blob& b = v.blob();
        sqlite3_result_blob(ctx, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

// The member's kind in the drawing product from its PARALLEL value: 1 a column (3), 2 anything else, Null
// without a value.
db::DbValue memberType(const db::DbValue& parallel) {
    if (parallel.isNull())
        return {};
    return parallel.toInt() == 3 ? 1 : 2;
}

// SHAPE and d from the section's kind (LoaiTietDien) and depth: a round section (1) has shape 4 and its
// depth as diameter, a rectangular one (0) shape 0 and d 0; any other kind leaves both Null.
db::DbValue sectionShape(const db::DbValue& kind) {
    if (!kind.isNull() && kind.toInt() == 1)
        return 4;
    if (!kind.isNull() && kind.toInt() == 0)
        return 0;
    return {};
}
db::DbValue sectionDiameter(const db::DbValue& kind, const db::DbValue& depth, double k) {
    if (!kind.isNull() && kind.toInt() == 1)
        return roundedTimes(depth, k);
    if (!kind.isNull() && kind.toInt() == 0)
        return 0;
    return {};
}

// KP_SLV_ROUND(x, k), KP_SLV_TYPE(parallel), KP_SLV_SHAPE(kind), KP_SLV_DIAMETER(kind, depth, k): the
// computations above on a row's values.
void roundFunction(sqlite3_context* ctx, int, sqlite3_value** v) {
    setResult(ctx, roundedTimes(argumentValue(v[0]), sqlite3_value_double(v[1])));
}
void typeFunction(sqlite3_context* ctx, int, sqlite3_value** v) {
    setResult(ctx, memberType(argumentValue(v[0])));
}
void shapeFunction(sqlite3_context* ctx, int, sqlite3_value** v) {
    setResult(ctx, sectionShape(argumentValue(v[0])));
}
void diameterFunction(sqlite3_context* ctx, int, sqlite3_value** v) {
    setResult(ctx, sectionDiameter(argumentValue(v[0]), argumentValue(v[1]), sqlite3_value_double(v[2])));
}

// KP_SLV_SECTION(name): the STT of the first section (lowest STT) whose TenTietDien matches `name` without
// regard to case (VN_NOCASE), Null when none does. Each distinct name is looked up once: a building has
// tens of thousands of members and a few sections.
struct SectionLookup {
    std::unordered_map<std::string, db::DbValue> found; // by the name's storage class and bytes
};

void sectionFunction(sqlite3_context* ctx, int, sqlite3_value** v) {
    auto* lookup = static_cast<SectionLookup*>(sqlite3_user_data(ctx));
    const int type = sqlite3_value_type(v[0]);
    if (type == SQLITE_NULL) { // equal to nothing
        sqlite3_result_null(ctx);
        return;
    }
    const void* bytes = type == SQLITE_BLOB ? sqlite3_value_blob(v[0]) : sqlite3_value_text(v[0]);
    std::string key(1, static_cast<char>(type));
    if (bytes)
        key.append(static_cast<const char*>(bytes), static_cast<std::size_t>(sqlite3_value_bytes(v[0])));
    auto it = lookup->found.find(key);
    if (it == lookup->found.end()) {
        sqlite3* h = sqlite3_context_db_handle(ctx);
        sqlite3_stmt* q = nullptr;
        int rc = sqlite3_prepare_v2(h,
                                    "SELECT MIN(STT) FROM main.BangTietDienZRM WHERE TenTietDien = ? COLLATE VN_NOCASE",
                                    -1, &q, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_value(q, 1, v[0]);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(q);
        if (rc != SQLITE_ROW) {
            sqlite3_result_error(ctx, sqlite3_errmsg(h), -1);
            sqlite3_finalize(q);
            return;
        }
        db::DbValue stt = db::Statement::columnValue(q, 0);
        sqlite3_finalize(q);
        it = lookup->found.emplace(std::move(key), std::move(stt)).first;
    }
    setResult(ctx, it->second);
}

// KP_SLV_IN_ORDER(id, station, rowid): `id` unchanged, noting whether the rows it is called for come in
// strictly increasing (id, rowid) and (id, station) order alike: whole-number ids, not decreasing, and
// within one id numeric stations and rowids, each above the one before. The rowid is checked too because
// SQLite may call the function before it sorts: with an index that gives the ids but not their rowids in
// order (one on (id, station)), the rows come in station order, the check would pass, and the sort by
// rowid would then put them out of station order. Rows called in increasing (id, rowid) order leave such a
// sort nothing to move, so they are written in the order checked, which is that of "ORDER BY id, station"
// (no two rows share a key, so no sort could order them otherwise).
struct StationOrder {
    bool any = false;
    bool broken = false;
    long long id = 0;
    long long rowid = 0;
    long double station = 0; // holds every integer and double exactly

    void reset() { *this = StationOrder(); }
};

void inOrderFunction(sqlite3_context* ctx, int, sqlite3_value** v) {
    auto* order = static_cast<StationOrder*>(sqlite3_user_data(ctx));
    sqlite3_result_value(ctx, v[0]);
    if (order->broken)
        return;
    const int stationType = sqlite3_value_type(v[1]);
    if (sqlite3_value_type(v[0]) != SQLITE_INTEGER || (stationType != SQLITE_INTEGER && stationType != SQLITE_FLOAT) ||
        sqlite3_value_type(v[2]) != SQLITE_INTEGER) {
        order->broken = true;
        return;
    }
    const long long id = sqlite3_value_int64(v[0]);
    const long double station = stationType == SQLITE_INTEGER ? static_cast<long double>(sqlite3_value_int64(v[1]))
                                                              : static_cast<long double>(sqlite3_value_double(v[1]));
    const long long rowid = sqlite3_value_int64(v[2]);
    if (order->any &&
        (id < order->id || (id == order->id && (!(station > order->station) || rowid <= order->rowid))))
        order->broken = true;
    order->any = true;
    order->id = id;
    order->rowid = rowid;
    order->station = station;
}

// The functions above registered on a connection while the export runs, removed at its end. Each one's
// data belongs to SQLite once registered (freed when the function is removed or the connection closes),
// so that nothing dangles should a removal be refused.
class ExportFunctions {
public:
    explicit ExportFunctions(sqlite3* h) : m_h(h) {}
    ~ExportFunctions() {
        for (const auto& [name, arguments] : m_names)
            sqlite3_create_function_v2(m_h, name, arguments, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    ExportFunctions(const ExportFunctions&) = delete;
    ExportFunctions& operator=(const ExportFunctions&) = delete;

    template <class Data = void>
    void add(const char* name, int arguments, void (*function)(sqlite3_context*, int, sqlite3_value**),
             bool deterministic, Data* data = nullptr) {
        void (*destroy)(void*) = nullptr;
        if constexpr (!std::is_void_v<Data>)
            destroy = [](void* p) { delete static_cast<Data*>(p); };
        const int flags = SQLITE_UTF8 | SQLITE_DIRECTONLY | (deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc = sqlite3_create_function_v2(m_h, name, arguments, flags, data, function, nullptr, nullptr, destroy);
        if (rc != SQLITE_OK) // SQLite has called destroy on the data
            throw db::DbError(std::string("Không đăng ký được hàm ") + name + ": " + sqlite3_errstr(rc), rc);
        m_names.emplace_back(name, arguments);
    }

private:
    sqlite3* m_h;
    std::vector<std::pair<const char*, int>> m_names;
};

// The rows of "INSERT INTO slv.<target> SELECT <id>, <rest> FROM <from> ORDER BY <id>, <station>", and in
// its order, of a source whose stations a run writes in increasing order, member after member: read first
// in the order of <id> and then <rowid> that the index on <id> gives without sorting, checked on the way by
// KP_SLV_IN_ORDER; should any of them not come in increasing order, what was written is undone and the
// sorting statement runs instead.
struct SortedRows {
    std::string target, id, station, rowid, rest, from;
};

void writeSorted(db::Connection& c, StationOrder& order, const SortedRows& r, const db::Params& params) {
    const std::string head = "INSERT INTO slv." + r.target + " SELECT ";
    const std::string tail = " FROM " + r.from + " ORDER BY " + r.id + ", ";
    order.reset();
    c.execute("SAVEPOINT slv_rows");
    c.execute(head + "KP_SLV_IN_ORDER(" + r.id + ", " + r.station + ", " + r.rowid + "), " + r.rest + tail + r.rowid,
              params);
    if (order.broken) {
        c.execute("ROLLBACK TO slv_rows");
        c.execute(head + r.id + ", " + r.rest + tail + r.station, params);
    }
    c.execute("RELEASE slv_rows");
}

void writeColumns(db::Connection& c, StationOrder& order, const char* table, bool perDirection) {
    // Per-direction summary: Fa3 on the faces 21/22, Fa2 on the faces 31/32, each half the total (mm²);
    // biaxial and round columns: the total spread over the four faces.
    const std::string faces =
        perDirection ? "Fa3*100/2, Fa3*100/2, Fa2*100/2, Fa2*100/2, 1" : "Fa*100/4, Fa*100/4, Fa*100/4, Fa*100/4, 2";
    writeSorted(c, order,
                {"ColumnSteels (Frame, MatCat, Fa21, Fa22, Fa31, Fa32, Kieu, Udai, Ddai)", "ID", "Station", "rowid",
                 "Station, " + faces + ", Kctd, ?", std::string("main.") + table},
                {Ddai});
}

// One row per member that has a section, in member order, written by one statement: the section is looked
// up once per distinct name, the derived values computed by the functions above.
void writeFrames(db::Connection& c, ExportFunctions& functions, double k) {
    functions.add("KP_SLV_SECTION", 1, sectionFunction, false, new SectionLookup);
    functions.add("KP_SLV_ROUND", 2, roundFunction, true);
    functions.add("KP_SLV_TYPE", 1, typeFunction, true);
    functions.add("KP_SLV_SHAPE", 1, shapeFunction, true);
    functions.add("KP_SLV_DIAMETER", 3, diameterFunction, true);
    c.execute("INSERT INTO slv.Frames (FRAME, JOINT_I, JOINT_J, TYPE, LOCAL_ANG, LENGTH, SHAPE, b, h, d, MBT, NCT, "
              "NCD, SECTION, PARALLEL) "
              "SELECT f.ID, f.JOINT_I, f.JOINT_J, KP_SLV_TYPE(f.PARALLEL), f.LOCAL_ANG, KP_SLV_ROUND(f.LENGTH, ?1), "
              "KP_SLV_SHAPE(s.LoaiTietDien), "
              "KP_SLV_ROUND(CASE WHEN s.LoaiTietDien = 1 THEN s.Chieucao ELSE s.Chieurong END, ?1), "
              "KP_SLV_ROUND(s.Chieucao, ?1), "
              "KP_SLV_DIAMETER(s.LoaiTietDien, s.Chieucao, ?1), ?2, ?3, ?4, f.SECTION, f.PARALLEL "
              "FROM main.Frames f JOIN main.BangTietDienZRM s ON s.STT = KP_SLV_SECTION(f.SECTION) "
              "ORDER BY f.ID, f.rowid",
              {k, MBT, NCT, NCD});
}

void fill(db::Connection& c, bool PPTinhCot, double k) {
    ExportFunctions functions(c.handle());
    auto* order = new StationOrder;
    functions.add("KP_SLV_IN_ORDER", 3, inOrderFunction, false, order);
    // A member listed twice in Frames gives each of its stations twice: a key repeated, so sorted.
    writeSorted(c, *order,
                {"BeamSteels (Frame, MatCat, Fad, Fat, Udai, Ddai, Caodo)", "b.ID", "b.Station", "b.rowid",
                 "b.Station, b.Fad*100, b.Fat*100, b.kctd, ?, f.zm*?",
                 "main.Frames f INNER JOIN main.Bangkqthepdam b ON f.ID = b.ID"},
                {Ddai, k});
    if (PPTinhCot)
        writeColumns(c, *order, "Bangkqthepcotlechtamxien", false);
    else
        writeColumns(c, *order, "Bangkqthepcottonghop", true);
    writeColumns(c, *order, "Bangkqthepcottron", false);
    writeFrames(c, functions, k);
    c.execute("INSERT INTO slv.GridLines (Direction, Name, Coordinate, LineType, LineColor, Visible, IsTrucKT, "
              "DoLechTruc) SELECT GridDir, GridID, GridCoord, LineType, LineColor, Visible, IsTrucKT, DoLechTruc "
              "FROM main.GridLines ORDER BY rowid");
    c.execute("INSERT INTO slv.Joints (JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) "
              "SELECT JOINT, GLOBAL_X*?, GLOBAL_Y*?, GLOBAL_Z*? FROM main.Joints ORDER BY rowid",
              {k, k, k});
}

// True when `e` is a failure to write a file (the disk full or read-only, no permission, the file not
// made): in this export only the drawing database is written.
bool isWriteFailure(const std::exception& e) {
    const auto* failure = dynamic_cast<const db::DbError*>(&e);
    if (!failure)
        return false;
    if (failure->systemError() != 0)
        return true;
    switch (failure->code() & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: return true;
    default: return false;
    }
}

bool isAttached(db::Connection& c) {
    db::DataSet q;
    q.open(c, "SELECT name FROM pragma_database_list WHERE name = ?", {"slv"});
    return q.recordCount() > 0;
}

} // namespace

std::string drawingDatabasePath(const std::string& projectFile) {
    fs::path p(projectFile);
    const std::string name = p.filename().string();
    const auto dot = name.rfind('.');
    return (p.parent_path() / ((dot == std::string::npos ? name : name.substr(0, dot)) + "_slv.mdb")).string();
}

bool XuatSoLieuBanVe(db::Connection& working, const std::string& projectFile, bool PPTinhCot, double HeSoMm,
                     solver::RunLog* log) {
    // Every failure is told in the log, in words, naming the file (no message box of the database layer).
    const db::QuietErrors quiet;
    const std::string target = drawingDatabasePath(projectFile);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) {
        fs::remove(target, ec);
        if (ec) {
            logLine(log, "  Không xóa được tệp " + target + ": " + files::systemReasonVi(ec.value()));
            return false;
        }
    }
    if (!working.isOpen() || working.inTransaction()) {
        logLine(log, "  Cơ sở dữ liệu làm việc chưa sẵn sàng để xuất bản vẽ");
        return false;
    }

    bool attached = false;
    try {
        {
            // The file is an export that every run rebuilds and that a failed run removes, as the results
            // workbook: its transactions do not wait for the disk (no sync) and its rollback journal is kept
            // in memory. What is written is the same.
            auto file = db::Connection::open(target, db::OpenMode::Create);
            file->execute("PRAGMA synchronous = OFF");
            file->execute("PRAGMA journal_mode = MEMORY");
            file->execute(DrawingSchema);
            file->close();
        }
        // Working tables of older versions of this export would be saved into the project otherwise.
        for (const char* leftover : {"BeamSteelsTam", "FrameTam"})
            if (auto stored = working.storedTableName(leftover))
                working.execute("DROP TABLE " + db::Connection::quoteIdentifier(*stored));

        working.execute("ATTACH DATABASE ? AS slv", {target});
        attached = true;
        working.execute("PRAGMA slv.synchronous = OFF");
        working.execute("PRAGMA slv.journal_mode = MEMORY");
        // Deferred: the transaction writes the attached file alone and only reads the working database, so
        // it never takes that database's write lock and runs beside a writer of it (the member-force report
        // of a run, written into a table this export does not read) until that writer commits.
        working.execute("BEGIN DEFERRED");
        try {
            fill(working, PPTinhCot, HeSoMm);
            working.commit();
        } catch (...) {
            if (working.inTransaction())
                working.rollback();
            throw;
        }
        working.execute("DETACH DATABASE slv");
        attached = false;
        return true;
    } catch (const std::exception& e) {
        if (isWriteFailure(e))
            logLine(log, "  Không ghi được tệp " + target + ": " + db::failureReasonVi(e));
        else
            logLine(log, "  Lỗi khi xuất bản vẽ: " + db::failureReasonVi(e));
    } catch (...) {
        logLine(log, "  Lỗi khi xuất bản vẽ");
    }
    try {
        if (attached && isAttached(working))
            working.execute("DETACH DATABASE slv");
    } catch (const std::exception& e) {
        logLine(log, "  Lỗi khi tách tệp bản vẽ: " + db::failureReasonVi(e));
    }
    fs::remove(target, ec);
    return false;
}

bool XuatSoLieuBanVe(const std::string& workingDatabase, const std::string& projectFile, bool PPTinhCot, double HeSoMm,
                     solver::RunLog* log, const solver::RunCancel* cancel) {
    // Failures are told in the log, in words (no message box of the database layer).
    const db::QuietErrors quiet;
    std::unique_ptr<db::Connection> c;
    try {
        // Used by this call's thread alone: no lock on every call.
        c = db::Connection::open(workingDatabase, db::OpenMode::ReadWrite, db::Threading::OneThreadAtATime);
        // A writer of the working database may hold its write lock until the results workbook of the run is
        // saved: a working table of an older version is then dropped once that writer has committed.
        sqlite3_busy_timeout(c->handle(), kWriterWaitMs);
    } catch (const std::exception& e) {
        logLine(log, "  Không mở được cơ sở dữ liệu: " + db::failureReasonVi(e));
        return false;
    }
    // A cancelled run ends the statement running: the engine asks the run's cancel as it goes.
    std::optional<db::StopCheck> dung;
    if (cancel)
        dung.emplace(*c, [cancel] { return cancel->requested(); });
    const bool written = XuatSoLieuBanVe(*c, projectFile, PPTinhCot, HeSoMm, log);
    dung.reset();
    c.reset();
    return written;
}

} // namespace kp::design
