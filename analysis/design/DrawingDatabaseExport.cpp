#include "DrawingDatabaseExport.h"

#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/Statement.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <memory>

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

void writeColumns(db::Connection& c, const char* table, bool perDirection) {
    // Per-direction summary: Fa3 on the faces 21/22, Fa2 on the faces 31/32, each half the total (mm²);
    // biaxial and round columns: the total spread over the four faces.
    const std::string faces =
        perDirection ? "Fa3*100/2, Fa3*100/2, Fa2*100/2, Fa2*100/2, 1" : "Fa*100/4, Fa*100/4, Fa*100/4, Fa*100/4, 2";
    c.execute(std::string("INSERT INTO slv.ColumnSteels (Frame, MatCat, Fa21, Fa22, Fa31, Fa32, Kieu, Udai, Ddai) "
                          "SELECT ID, Station, ") +
                  faces + ", Kctd, ? FROM main." + table + " ORDER BY ID, Station",
              {Ddai});
}

// One row per member that has a section, in member order; read and written a row at a time through two
// statements prepared once (a building has tens of thousands of members).
void writeFrames(db::Connection& c, double k) {
    enum { ID, JointI, JointJ, LocalAng, Length, Section, Parallel, Chieucao, Chieurong, LoaiTietDien };
    sqlite3* h = c.handle();
    db::Statement q(h,
                    "SELECT f.ID, f.JOINT_I, f.JOINT_J, f.LOCAL_ANG, f.LENGTH, f.SECTION, f.PARALLEL, "
                    "s.Chieucao, s.Chieurong, s.LoaiTietDien FROM main.Frames f JOIN main.BangTietDienZRM s "
                    "ON s.STT = (SELECT MIN(STT) FROM main.BangTietDienZRM WHERE TenTietDien = f.SECTION COLLATE "
                    "VN_NOCASE) ORDER BY f.ID, f.rowid",
                    {});
    // Prepared with its values unset (NULL): each row binds its own.
    db::Statement insert(h,
                         "INSERT INTO slv.Frames (FRAME, JOINT_I, JOINT_J, TYPE, LOCAL_ANG, LENGTH, SHAPE, b, h, d, "
                         "MBT, NCT, NCD, SECTION, PARALLEL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         db::Params(15));
    const auto field = [&](int i) { return db::Statement::columnValue(q.handle(), i); };
    while (q.step()) {
        const db::DbValue parallel = field(Parallel);
        db::DbValue type;
        if (!parallel.isNull())
            type = parallel.toInt() == 3 ? 1 : 2;
        const db::DbValue kind = field(LoaiTietDien);
        const db::DbValue depth = field(Chieucao);
        db::DbValue shape, d;
        if (!kind.isNull() && kind.toInt() == 1) { // round section: its depth is the diameter
            shape = 4;
            d = roundedTimes(depth, k);
        } else if (!kind.isNull() && kind.toInt() == 0) {
            shape = 0;
            d = 0;
        }
        db::Statement::bindValues(h, insert.handle(),
                                  {field(ID), field(JointI), field(JointJ), type, field(LocalAng),
                                   roundedTimes(field(Length), k), shape, roundedTimes(field(Chieurong), k),
                                   roundedTimes(depth, k), d, MBT, NCT, NCD, field(Section), parallel});
        insert.step();
        sqlite3_reset(insert.handle());
    }
}

void fill(db::Connection& c, bool PPTinhCot, double k) {
    c.execute("INSERT INTO slv.BeamSteels (Frame, MatCat, Fad, Fat, Udai, Ddai, Caodo) "
              "SELECT b.ID, b.Station, b.Fad*100, b.Fat*100, b.kctd, ?, f.zm*? "
              "FROM main.Frames f INNER JOIN main.Bangkqthepdam b ON f.ID = b.ID ORDER BY b.ID, b.Station",
              {Ddai, k});
    if (PPTinhCot)
        writeColumns(c, "Bangkqthepcotlechtamxien", false);
    else
        writeColumns(c, "Bangkqthepcottonghop", true);
    writeColumns(c, "Bangkqthepcottron", false);
    writeFrames(c, k);
    c.execute("INSERT INTO slv.GridLines (Direction, Name, Coordinate, LineType, LineColor, Visible, IsTrucKT, "
              "DoLechTruc) SELECT GridDir, GridID, GridCoord, LineType, LineColor, Visible, IsTrucKT, DoLechTruc "
              "FROM main.GridLines ORDER BY rowid");
    c.execute("INSERT INTO slv.Joints (JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) "
              "SELECT JOINT, GLOBAL_X*?, GLOBAL_Y*?, GLOBAL_Z*? FROM main.Joints ORDER BY rowid",
              {k, k, k});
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
    const std::string target = drawingDatabasePath(projectFile);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) {
        fs::remove(target, ec);
        if (ec) {
            logLine(log, "  Không xóa được tệp " + target + ": " + ec.message());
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
        logLine(log, std::string("  Lỗi khi xuất bản vẽ: ") + e.what());
    } catch (...) {
        logLine(log, "  Lỗi khi xuất bản vẽ");
    }
    try {
        if (attached && isAttached(working))
            working.execute("DETACH DATABASE slv");
    } catch (const std::exception& e) {
        logLine(log, std::string("  Lỗi khi tách tệp bản vẽ: ") + e.what());
    }
    fs::remove(target, ec);
    return false;
}

bool XuatSoLieuBanVe(const std::string& workingDatabase, const std::string& projectFile, bool PPTinhCot, double HeSoMm,
                     solver::RunLog* log) {
    std::unique_ptr<db::Connection> c;
    try {
        // Used by this call's thread alone: no lock on every call.
        c = db::Connection::open(workingDatabase, db::OpenMode::ReadWrite, db::Threading::OneThreadAtATime);
        // A writer of the working database may hold its write lock until the results workbook of the run is
        // saved: a working table of an older version is then dropped once that writer has committed.
        sqlite3_busy_timeout(c->handle(), kWriterWaitMs);
    } catch (const std::exception& e) {
        logLine(log, std::string("  Không mở được cơ sở dữ liệu: ") + e.what());
        return false;
    }
    return XuatSoLieuBanVe(*c, projectFile, PPTinhCot, HeSoMm, log);
}

} // namespace kp::design
