#include "analysis/design/ForceCombinationStep.h"

#include "analysis/design/CombinationMaxima.h"
#include "analysis/design/CombinationSheetParts.h"
#include "analysis/design/ForceCombination.h"
#include "analysis/design/GatheredPageWrites.h"
#include "analysis/design/ReportNames.h"
#include "shared/db/TableAppender.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/ResultFilesBlock.h"
#include "platform/threads/ThreadCount.h"
#include "shared/db/DbError.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace kp::design {

namespace {

// Result tables emptied at the start of the step, in this order.
constexpr std::array<const char*, 9> kResultTables = {
    "Bangkqthepdam",        "Bangkqthepcotp2",   "Bangkqthepcotp3",
    "Bangkqthepcottonghop", "Bangkqthepcottron", "Bangkqthepcotlechtamxien",
    "BangTaiTrongDaiHan",   "Bangkqtohop",       "BangThep"};

// Page cache of the run's connection, KiB. The step's transaction writes far more pages than any cache
// holds on a big building (about 200 MB on a 60-storey one); what the cache holds at the end is written by
// the commit, after the writer thread, with the other cores idle, and each page of the cache is fresh memory
// the first time. Measured on the 60-storey building: 8 to 64 MB gave the same step, 128 MB a commit of
// 0.4 s instead of under 0.05 s.
constexpr int kRunCacheKiB = 16 * 1024;

// Pages of the step's transaction held before they reach the database file, bytes. The cache gives up the
// pages of the growing tables in turn, seldom two at following offsets: on a 60-storey building 8,500 of the
// 11,600 calls that wrote its 54,000 pages wrote one or two pages. Held 4 MiB at a time and written in the
// order of their offsets, 3,100 calls (900 of one or two pages), which take the kernel a third less time
// (0.05 s against 0.077 s on this machine, the two runs' calls replayed into a new file).
constexpr std::size_t kRunHeldPageBytes = 4 << 20;

// Writes the statements of the report tables on a thread of its own, in the order they were filled, while
// the step's thread goes on: the two tables take most of the step's writing (millions of rows on a big
// building). The connection serializes its use by the two threads. A failure is raised on the step's
// thread at its next hand-off or at drain(), a database failure shown there as it is where it happens;
// nothing handed over after it is written. Ending the writer drops what it has not written. When it has
// nothing to write, after writing something, it does the work given to whenIdle, one turn at a time,
// looking for rows in between; a failure there fails the writer as a failed write does.
class ReportWriter {
public:
    ReportWriter() : m_thread([this] { loop(); }) {}
    ~ReportWriter() {
        {
            std::lock_guard<std::mutex> lk(m_mutex);
            m_stop = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    void post(db::TableAppender& table, db::TableAppender::Values values) {
        {
            std::lock_guard<std::mutex> lk(m_mutex);
            if (!m_failed)
                m_queue.push_back({&table, std::move(values)});
        }
        m_cv.notify_all();
        raiseFailure();
    }
    // Work for the writer's idle moments; given before anything is handed over.
    void whenIdle(std::function<void()> work) { m_idle = std::move(work); }
    // Whether a write has failed (nothing handed over since is written).
    bool failed() {
        std::lock_guard<std::mutex> lk(m_mutex);
        return m_failed;
    }
    // Waits until everything handed over is written.
    void drain() {
        {
            std::unique_lock<std::mutex> lk(m_mutex);
            m_drainCv.wait(lk, [&] { return m_failed || (m_queue.empty() && !m_busy); });
        }
        raiseFailure();
    }

private:
    struct Job {
        db::TableAppender* table;
        db::TableAppender::Values values;
    };
    void loop() {
        const db::QuietErrors quiet; // shown on the step's thread
        std::unique_lock<std::mutex> lk(m_mutex);
        bool idleDue = false; // rows were written since the idle work's last turn
        while (true) {
            if (idleDue && m_idle && m_queue.empty() && !m_stop && !m_failed) {
                // Taken as busy from the last write on without a gap, so that drain() waits for it too.
                idleDue = false;
                m_busy = true;
                turn(lk, [&] { m_idle(); });
                continue;
            }
            m_cv.wait(lk, [&] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                return;
            idleDue = true;
            Job job = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy = true;
            // The rows' room goes back before the turn ends (also after a failure): drain() waits for it.
            turn(lk, [&] {
                try {
                    job.table->write(job.values);
                } catch (...) {
                    job.table->recycle(std::move(job.values));
                    throw;
                }
                job.table->recycle(std::move(job.values));
            });
        }
    }
    // One turn's work, done off the lock; a failure fails the writer (nothing handed over is written after it).
    template <class Work>
    void turn(std::unique_lock<std::mutex>& lk, Work&& work) {
        lk.unlock();
        std::exception_ptr failure;
        std::optional<db::DbError> dbFailure;
        try {
            work();
        } catch (const db::DbError& e) {
            dbFailure = e;
        } catch (...) {
            failure = std::current_exception();
        }
        lk.lock();
        m_busy = false;
        if (dbFailure || failure) {
            m_failed = true;
            m_failure = failure;
            m_dbFailure = std::move(dbFailure);
            m_queue.clear();
        }
        // Only drain() waits for a turn's end, and only for the last: the step's thread, waiting there for
        // the writer's last rows, is not woken (at a system call each) for every turn before them.
        if (m_queue.empty())
            m_drainCv.notify_all();
    }
    void raiseFailure() {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (!m_failed || m_raised)
            return;
        m_raised = true;
        if (m_dbFailure)
            db::raiseError(m_dbFailure->what(), m_dbFailure->code());
        std::rethrow_exception(m_failure);
    }

    std::mutex m_mutex;
    std::condition_variable m_cv;      // the writer waits here for rows, or for its end
    std::condition_variable m_drainCv; // drain() waits here for the writer's last turn
    std::deque<Job> m_queue;
    bool m_busy = false;
    bool m_stop = false;
    bool m_failed = false;
    bool m_raised = false; // raised once; later hand-offs are dropped quietly
    std::exception_ptr m_failure;
    std::optional<db::DbError> m_dbFailure;
    std::function<void()> m_idle;
    std::thread m_thread;
};

// The report tables of the step, written many rows per statement; with `background`, on a thread of their
// own (ReportWriter), which then also writes the full statements of the design's result tables (`design`,
// when given), in the order the design hands them over.
struct ReportTables {
    ReportTables(db::Connection& c, bool background, MemberDesign* design, RunState& st)
        : longTerm(c, "BangTaiTrongDaiHan",
                   {"ID", "FRAME", "Taitrong", "STATION", "M3dh", "Q3dh", "M2dh", "Q2dh", "Ndh", "Gdh"}),
          combination(c, "Bangkqtohop", {"ID", "Frame", "Station", "Load", "P", "V2", "V3", "T", "M2", "M3", "KieuGT"}) {
        // Millions of rows on a big building, in a table without an index: copied as whole records.
        combination.copyWholeRecords();
        if (!background)
            return;
        try {
            writer.emplace();
        } catch (const std::system_error&) {
            return; // no thread: the rows are written here
        }
        longTerm.setHandOff([this](db::TableAppender::Values v) { writer->post(longTerm, std::move(v)); });
        combination.setHandOff([this](db::TableAppender::Values v) { writer->post(combination, std::move(v)); });
        if (CombinationSheetParts* parts = st.combinationSheetParts) {
            // The files of whole records stay for the workbook's combination sheet, read from them while the
            // writer finishes the step's last rows.
            combination.keepFilesWith([parts](const std::string& path, long long firstRowid, long long rows) {
                return parts->keep(path, firstRowid, rows);
            });
        }
        if (design) {
            // The closing's work that the design can do ahead goes where the writer would otherwise wait.
            writer->whenIdle([design, &st] { design->workAhead(st); });
            design->handRowsTo([this](db::TableAppender& t, db::TableAppender::Values v) { writer->post(t, std::move(v)); });
            handedTo = design;
        }
    }
    ~ReportTables() {
        if (handedTo)
            handedTo->handRowsTo({}); // before the writer ends
    }
    ReportTables(const ReportTables&) = delete;
    ReportTables& operator=(const ReportTables&) = delete;

    // `frame`: a report name of the run's ReportNames, which outlive the tables.
    void add(const LongTermRow& r, const db::DbValue& frame) {
        longTerm.add(r.ID, db::TableAppender::Kept{frame}, r.Taitrong, r.Station, r.M3dh, r.Q3dh, r.M2dh, r.Q2dh, r.Ndh,
                     r.Gdh);
    }
    void add(const CombinationRow& r, const db::DbValue& frame) {
        combination.add(r.ID, db::TableAppender::Kept{frame}, r.Station, r.load, r.P, r.V2, r.V3, r.T, r.M2, r.M3,
                        r.KieuGT);
    }
    // The row encoded ahead as a whole record (see combination.recordLayout()); `row()` gives the row by
    // value where the record does not fit.
    template <class Row> void add(std::string_view record, const db::DbValue& frame, Row&& row) {
        if (!combination.addRecord(record))
            add(row(), frame);
    }
    // Whether the writer thread met a failure: nothing more is written then.
    bool failed() { return writer && writer->failed(); }
    // Writes what is held and waits for the writer thread (the design's rows handed over included).
    void flush() {
        if (writer) {
            writer->post(longTerm, longTerm.takeHeld());
            writer->post(combination, combination.takeHeld());
            writer->drain();
            return;
        }
        longTerm.flush();
        combination.flush();
    }

    db::TableAppender longTerm;
    db::TableAppender combination;
    MemberDesign* handedTo = nullptr;
    std::optional<ReportWriter> writer; // ended before the tables
};

void closeQuietly(solver::TReadWriteBlockNoiLuc& f) {
    try {
        f.Dong();
    } catch (const std::exception&) {
        // A file that cannot be closed cleanly has already failed the step or was only read.
    }
}

// Elements on their way through the step, at most kWindow at a time.
constexpr std::size_t kWindow = 128;

// One analysis element on its way through the step. The step's thread reads and prepares it in element
// order, a worker (or the step's thread while it waits) combines it and runs its design formulas, the
// combination file receives its block in element order, and the step's thread writes its rows in element
// order. Failures are kept with the element and raised when its turn comes, at the point of the element's
// work where a step run one element at a time would meet them. What the combining allocates is released
// by the combining of the slot's next element, mostly on a worker.
struct ElementWork {
    // Read and prepared on the step's thread.
    std::vector<solver::TNoiluc> blocks;
    solver::KNoiLucth header;
    int element = 0;
    int member = 0;
    ElementCaseForces forces;
    double offset = 0.0;            // of the element along its member, m
    std::exception_ptr readFailure; // the forces of the blocks do not fit together
    std::unique_ptr<MemberDesignJob> job;
    std::exception_ptr designFailure; // raised by prepare: after the element's rows are written
    // Made by the worker.
    solver::KNoiLucth rec;                     // combined, thinned to its report stations, ten = tenPtMe
    solver::KNoiLucth fileRec;                 // combined, every station: the block of the combination file
    std::vector<int> stations;                 // fileRec's report stations
    solver::EncodedBytes fileBlock;            // fileRec encoded as the combination file holds it
    std::exception_ptr blockFailure;           // raised where the block is written
    std::vector<LongTermRow> longTerm;         // per report station
    std::vector<std::size_t> rowsEnd;          // per report station: the end of its rows (counted from the first)
    std::string records;                       // the rows encoded as whole records (empty: not encoded)
    std::vector<std::size_t> recordsEnd;       // per row: the end of its record in `records`
    std::vector<CombinationRow> rows;          // the rows by value, in station order, where not encoded
    solver::KGTmaxNoiLuc maxima;               // raised by the element's rows
    std::exception_ptr combineFailure;         // before the element's block is written
    std::exception_ptr rowsFailure;            // after it
    std::unique_ptr<MemberDesignJob> spentJob; // the job of the slot's previous element, released by the combining
    // Set by the writer of the combination file.
    std::exception_ptr fileFailure;

    // Empties what the step's thread made (the worker empties its own part when it takes the slot). The
    // blocks and forces keep their storage: the next element read into the slot overwrites them.
    void reuse() {
        header = solver::KNoiLucth{};
        element = member = 0;
        offset = 0.0;
        readFailure = designFailure = fileFailure = nullptr;
        spentJob = std::move(job);
    }

    // Whether the step stops at this element (so no later block belongs in the combination file).
    bool lastOfStep() const {
        return readFailure || combineFailure || rowsFailure || fileFailure || designFailure || (job && job->failed());
    }
};

// The combination rows of the element's report stations encoded as whole records of Bangkqtohop, in the
// column order of the report table's appender, straight from its record, with rowsEnd and the maxima they
// raise; false when one cannot be encoded (what was encoded is then left for the caller to empty).
bool encodeRows(ElementWork& w, bool merge, const db::RecordLayout& layout, const ReportNames& names) {
    db::RecordValue v[11];
    v[0].kind = db::RecordValue::Integer;
    v[2].kind = v[4].kind = v[5].kind = v[6].kind = v[7].kind = v[8].kind = v[9].kind = db::RecordValue::Real;
    v[3].kind = v[10].kind = db::RecordValue::Text;
    bool named = false; // an element's rows share their member
    bool encoded = true;
    for (int j = 1; j <= w.rec.smc_bc && encoded; ++j) {
        forEachCombinationRow(
            w.rec, j, w.offset, merge,
            [&](int id, double station, const std::string& load, const LucVector& f, std::string_view kinds) {
                if (!encoded)
                    return;
                if (!named) {
                    named = true;
                    v[0].integer = id;
                    if (!db::recordValueOf(names.of(id), v[1])) {
                        encoded = false;
                        return;
                    }
                }
                v[2].real = station;
                v[3].text = load;
                for (std::size_t k = 0; k < kCombinationRowForces.size(); ++k)
                    v[4 + k].real = f[kCombinationRowForces[k]];
                v[10].text = kinds;
                if (!layout.encode(v, w.records)) {
                    encoded = false;
                    return;
                }
                w.recordsEnd.push_back(w.records.size());
                raiseMaxima(w.maxima, f);
            });
        w.rowsEnd.push_back(w.recordsEnd.size());
    }
    return encoded;
}

// The element's rows by value, in station order, into w.rows (empty before).
void rowsByValue(ElementWork& w, bool merge) {
    for (int j = 1; j <= w.rec.smc_bc; ++j)
        appendCombinationRows(w.rec, j, w.offset, merge, w.rows);
}

// Row r's whole record.
std::string_view recordOf(const ElementWork& w, std::size_t r) {
    const std::size_t begin = r == 0 ? 0 : w.recordsEnd[r - 1];
    return std::string_view(w.records).substr(begin, w.recordsEnd[r] - begin);
}

// The combination file's name and layout, which its blocks are encoded for.
struct BlockTarget {
    std::string fileName;
    solver::ForceFileLayout layout = solver::ForceFileLayout::Narrow;
};

// Combines one element (worker side) and encodes its block of the combination file for `target`; with
// `layout`, its combination rows are also encoded as whole records.
void combineElement(ElementWork& w, const CombinationPlan& plan, const std::string& tenth1, bool merge,
                    const db::RecordLayout* layout, const ReportNames& names, const BlockTarget& target) {
    w.spentJob.reset();
    w.longTerm.clear();
    w.rows.clear();
    w.rowsEnd.clear();
    w.records.clear();
    w.recordsEnd.clear();
    w.maxima = solver::KGTmaxNoiLuc{};
    w.combineFailure = w.rowsFailure = w.blockFailure = nullptr;
    w.fileBlock.clear();
    // The header's fields; the records' vectors keep their storage from the slot's previous element.
    solver::KNoiLucth& file = w.fileRec;
    copyHeader(w.header, file);
    try {
        TinhToHopNoiLuc(file, w.forces, plan);
        std::vector<int>& stations = w.stations;
        reportStations(file.Tong_mc, file.smc_bc, stations);
        file.smc_bc = static_cast<int>(stations.size());
        // The block is encoded here, while the record is fresh in this thread's cache; the thread that
        // writes the file only appends its bytes.
        try {
            solver::encodeCombinationBlock(file, w.fileBlock, target.fileName, target.layout);
        } catch (...) {
            w.fileBlock.clear();
            w.blockFailure = std::current_exception();
        }
        try {
            copyReportStations(file, stations, w.rec);
            for (int j = 1; j <= w.rec.smc_bc; ++j)
                w.longTerm.push_back(longTermRow(w.rec, j, w.offset, tenth1));
            // The rows go as whole records made straight from the record; by value where one cannot be.
            if (!layout || !encodeRows(w, merge, *layout, names)) {
                w.records.clear();
                w.recordsEnd.clear();
                w.rowsEnd.clear();
                w.maxima = solver::KGTmaxNoiLuc{};
                for (int j = 1; j <= w.rec.smc_bc; ++j) {
                    appendCombinationRows(w.rec, j, w.offset, merge, w.rows);
                    w.rowsEnd.push_back(w.rows.size());
                }
                for (const CombinationRow& r : w.rows)
                    raiseMaxima(w.maxima, r);
            }
            w.rec.ten = w.rec.tenPtMe;
            if (w.job)
                w.job->compute(w.rec);
        } catch (...) {
            w.rowsFailure = std::current_exception();
        }
    } catch (...) {
        w.combineFailure = std::current_exception();
    }
}

// Runs the worker side of the elements: combining them (on any thread, several at once) and writing their
// blocks into the combination file (in element order, one thread at a time). `workers` threads do both,
// and the caller's thread does them too while the element it takes is not ready, so that no thread waits
// while there is work. Without workers everything runs on the caller's thread when it takes the element.
// The caller makes elements (next, publish, handOver), then takes them back in the same order (take,
// release). Threads are woken only when what they wait for is there.
class ElementPipeline {
public:
    ElementPipeline(int workers, std::function<void(ElementWork&)> combine, std::function<void(ElementWork&)> writeBlock)
        : m_slots(workers > 0 ? kWindow : 1), m_computed(m_slots.size(), 0), m_combine(std::move(combine)),
          m_writeBlock(std::move(writeBlock)) {
        try {
            for (int k = 0; k < workers; ++k)
                m_threads.emplace_back([this] { workLoop(); });
        } catch (...) {
            stop();
            throw;
        }
    }
    ~ElementPipeline() { stop(); }
    ElementPipeline(const ElementPipeline&) = delete;
    ElementPipeline& operator=(const ElementPipeline&) = delete;

    // Free slots: elements that can be made before the oldest is taken back.
    std::size_t room() const { return m_slots.size() - (m_made + m_unpublished - m_taken); }
    bool empty() const { return m_made + m_unpublished == m_taken; }
    // The slot of the next element to make; publish() counts it made, handOver() hands the elements
    // made so far to the threads.
    ElementWork& next() {
        ElementWork& w = m_slots[(m_made + m_unpublished) % m_slots.size()];
        w.reuse();
        return w;
    }
    void publish() { ++m_unpublished; }
    void handOver() {
        if (m_unpublished == 0)
            return;
        {
            std::lock_guard<std::mutex> lk(m_mutex);
            for (std::size_t k = 0; k < m_unpublished; ++k)
                m_computed[(m_made + k) % m_slots.size()] = 0;
            m_made += m_unpublished;
        }
        m_unpublished = 0;
        m_workCv.notify_all();
    }
    // The oldest element, combined and with its block written; nullptr when none. Meanwhile the caller's
    // thread combines and writes blocks itself.
    ElementWork* take() {
        handOver();
        if (empty())
            return nullptr;
        const std::size_t g = m_taken;
        ElementWork& w = m_slots[g % m_slots.size()];
        if (m_threads.empty()) {
            m_combine(w);
            m_writeBlock(w);
            ++m_written;
            return &w;
        }
        std::unique_lock<std::mutex> lk(m_mutex);
        while (m_written <= g) {
            if (workOne(lk))
                continue;
            // Every element is combined or being combined, and the file's blocks up to g are being written.
            m_mainWaitsFor = g;
            m_mainCv.wait(lk, [&] { return m_written > g; });
            m_mainWaitsFor = kNone;
        }
        return &w;
    }
    // The element taken last is done with; its slot may be made again.
    void release() { ++m_taken; }
    // Stops and joins the threads (idempotent).
    void stop() {
        {
            std::lock_guard<std::mutex> lk(m_mutex);
            m_stop = true;
        }
        m_workCv.notify_all();
        for (std::thread& t : m_threads)
            t.join();
        m_threads.clear();
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // Blocks a thread writes into the file in one turn before it looks for other work.
    static constexpr std::size_t kBlocksAtOnce = 16;

    bool blockReady() const {
        return !m_fileBusy && m_written < m_made && m_computed[m_written % m_slots.size()];
    }
    bool canWork() const { return !m_stop && (blockReady() || m_nextCombine < m_made); }
    // Under the lock: writes blocks into the file when the next one is combined and no other thread writes
    // (the file goes first: its blocks are written in order, by one thread at a time), up to kBlocksAtOnce,
    // else combines the next element not yet taken. False when neither can be done now. The caller looks
    // for more work right after: what becomes ready meanwhile is left to the thread that made it so.
    bool workOne(std::unique_lock<std::mutex>& lk) {
        if (m_stop)
            return false;
        if (blockReady()) {
            m_fileBusy = true;
            std::size_t f = m_written;
            std::size_t blocks = kBlocksAtOnce;
            do {
                lk.unlock();
                m_writeBlock(m_slots[f % m_slots.size()]);
                lk.lock();
                m_written = ++f;
            } while (--blocks > 0 && f < m_made && m_computed[f % m_slots.size()]);
            m_fileBusy = false;
        } else if (m_nextCombine < m_made) {
            const std::size_t i = m_nextCombine++;
            lk.unlock();
            m_combine(m_slots[i % m_slots.size()]);
            lk.lock();
            m_computed[i % m_slots.size()] = 1;
        } else {
            return false;
        }
        if (m_mainWaitsFor != kNone && m_mainWaitsFor < m_written)
            m_mainCv.notify_one();
        return true;
    }
    void workLoop() {
        std::unique_lock<std::mutex> lk(m_mutex);
        while (!m_stop) {
            if (!workOne(lk))
                m_workCv.wait(lk, [&] { return m_stop || canWork(); });
        }
    }

    std::vector<ElementWork> m_slots;
    std::vector<char> m_computed; // per slot, under m_mutex
    std::function<void(ElementWork&)> m_combine;
    std::function<void(ElementWork&)> m_writeBlock;
    std::mutex m_mutex;
    std::condition_variable m_workCv, m_mainCv;
    std::vector<std::thread> m_threads;
    std::size_t m_made = 0;        // elements handed over (written under m_mutex)
    std::size_t m_unpublished = 0; // made but not yet handed over (the step's thread only)
    std::size_t m_taken = 0;       // taken back and released (the step's thread only)
    std::size_t m_nextCombine = 0; // under m_mutex
    std::size_t m_written = 0;     // blocks written into the file, under m_mutex
    std::size_t m_mainWaitsFor = kNone; // under m_mutex
    bool m_fileBusy = false;            // a thread writes blocks, under m_mutex
    bool m_stop = false;
};

// Raised at an element boundary when the run is cancelled; caught by the step.
struct StepCancelled {};

} // namespace

int combinationStepThreads(int setting) {
    if (setting > 0)
        return std::min(setting, 4);
    return automaticThreads();
}

void prepareStepConnection(db::Connection& c) {
    c.execute("PRAGMA cache_size = -" + std::to_string(kRunCacheKiB));
    // The working database lives in the program's private work folder, which does not outlive the program
    // (its next start removes the folder a killed one left) and from which the project file is written by
    // the project's own save: nothing reads it from the disk after a failure of the system. So the step's
    // transaction does not wait for the disk (the commit's flushes of the journal and of the file took
    // most of the closing on a big building, and a spill of the cache waited for the journal's flush). The
    // journal is still written before the file's pages, so a program killed in the middle of the step
    // leaves a database that opens as it was before the step.
    c.execute("PRAGMA synchronous = OFF");
    // Pages freed by emptying the result tables keep their old bytes instead of being overwritten with zeros
    // (SQLite as the system builds it clears them): clearing them wrote every freed page into the journal and
    // the file first, on a database whose tables an earlier run filled 0.7 s of the step's start at 60
    // storeys. The tables' rows are the same either way; no reader sees a free page.
    c.execute("PRAGMA secure_delete = OFF");
    // The transaction's pages reach the file many at a time (most of the kernel's cost of writing them is
    // per call and per page taken into the file's cache, and the writer thread sets the step's pace).
    gatherPageWrites(c, kRunHeldPageBytes);
}

std::string combinationFileName(const std::string& projectFile, int caseCount) {
    return solver::resultFileName(projectFile, "ff", caseCount + 1);
}

bool ToHopVaThietKe(RunState& st, RunLogLines& log, MemberDesign* design) {
    log.addchuoi(1, DongChuanBiThietKeThanh);
    log.addchuoi(1, DongChuanBiTaiTrong);

    const int N = st.caseCount();
    std::vector<solver::TReadWriteBlockNoiLuc> caseFiles(static_cast<std::size_t>(std::max(N, 0)));
    solver::TReadWriteBlockNoiLuc combinationFile;
    int progressRow = -1;
    int current = 0; // element number while it is combined, then its member number
    bool ok = false;
    bool cancelled = false;
    bool notWritten = false; // a result file could not be written (ResultFileWriteError)
    std::string reason;
    db::Connection* c = st.connection.get();
    std::optional<ReportNames> names; // before the tables, whose held rows refer to its names
    std::optional<ReportTables> report;
    try {
        if (!c)
            throw std::runtime_error("chưa mở cơ sở dữ liệu của công trình");
        if (N < 1 || st.combinationCount() < 1)
            throw std::runtime_error("không có trường hợp tải hoặc tổ hợp tải trọng");
        prepareStepConnection(*c);
        c->begin();
        for (const char* table : kResultTables)
            c->execute(std::string("DELETE FROM ") + table);
        names.emplace(*c);
        if (design)
            design->shareReportNames(&*names); // read once for both
        report.emplace(*c, combinationStepThreads(st.threads) > 1, design, st);

        log.addchuoi(3, DongToHopNoiLuc);
        progressRow = log.lastRow();

        // The combination file takes the layout of the case files: wide when any of them needed it.
        solver::ForceFileLayout layout = solver::ForceFileLayout::Narrow;
        for (int L = 0; L < N; ++L) {
            solver::TReadWriteBlockNoiLuc& file = caseFiles[static_cast<std::size_t>(L)];
            file.MoDoc(solver::resultFileName(st.projectFile, "ff", L + 1));
            if (file.layout() == solver::ForceFileLayout::Wide)
                layout = solver::ForceFileLayout::Wide;
        }
        const BlockTarget target{combinationFileName(st.projectFile, N), layout};
        combinationFile.TaoGhiToHop(target.fileName, target.layout);

        std::vector<solver::KGTmaxNoiLuc>& maxima = st.model.DsGTmaxNoiLuc;
        if (maxima.size() < static_cast<std::size_t>(N) + 1)
            maxima.resize(static_cast<std::size_t>(N) + 1);
        maxima[static_cast<std::size_t>(N)] = solver::KGTmaxNoiLuc{};
        const std::string& tenth1 = st.combinations[1].chnt;

        // The combination file receives the blocks in element order; after an element at which the step
        // stops, no further block.
        bool fileHalted = false;
        auto writeBlock = [&](ElementWork& w) {
            if (fileHalted)
                return;
            if (w.readFailure || w.combineFailure) {
                fileHalted = true;
                return;
            }
            try {
                if (w.blockFailure)
                    std::rethrow_exception(w.blockFailure);
                combinationFile.writeEncoded(std::string_view(w.fileBlock.data(), w.fileBlock.size()));
            } catch (...) {
                w.fileFailure = std::current_exception();
            }
            fileHalted = w.lastOfStep();
        };
        const bool merge = st.merge == 1;
        // The combinations' terms, made once for the run: every element's forces have a slot for each
        // case and slot 0.
        const CombinationPlan plan(st.combinations, static_cast<std::size_t>(N) + 1);
        const db::RecordLayout* records = report->combination.recordLayout();
        auto combine = [&](ElementWork& w) {
            if (!w.readFailure)
                combineElement(w, plan, tenth1, merge, records, *names, target);
        };
        const int threads = combinationStepThreads(st.threads);
        // Besides the step's own thread and the report tables' writer, the others combine and write the file.
        ElementPipeline pipeline(threads >= 3 ? threads - 2 : threads - 1, combine, writeBlock);

        // The rows come member by member: each member's report name looked up once for its rows.
        ReportNameRun rowNames(*names);
        std::string progress; // the progress line's text, made again for every element in the same room

        int previousMember = -123;
        double previousEnd = 0.0; // end of the previous element along its member, m
        std::exception_ptr inputFailure; // raised once the elements before it are written
        bool moreInput = true;
        while (true) {
            // The window is refilled in bursts, so that the threads are woken once per burst.
            const std::size_t burst = pipeline.empty() ? 1 : kWindow / 4;
            const bool refill = pipeline.room() >= burst;
            while (refill && moreInput && pipeline.room() > 0) {
                if (!caseFiles[0].ConDuLieu()) {
                    moreInput = false;
                    break;
                }
                ElementWork& w = pipeline.next();
                bool stopHere = false;
                try {
                    w.blocks.resize(static_cast<std::size_t>(N));
                    for (int L = 0; L < N; ++L) {
                        auto& file = caseFiles[static_cast<std::size_t>(L)];
                        if (!file.ConDuLieu())
                            throw std::runtime_error("tệp nội lực của trường hợp tải " + std::to_string(L + 1) +
                                                     " có ít phần tử hơn tệp của trường hợp tải 1");
                        file.DocKhoi(w.blocks[static_cast<std::size_t>(L)]);
                    }
                } catch (...) {
                    inputFailure = std::current_exception();
                    moreInput = false;
                    break;
                }
                copyHeader(w.blocks[0], w.header);
                w.element = w.header.ten;
                w.member = w.header.tenPtMe;
                try {
                    elementCaseForces(w.blocks, w.forces);
                    // Stations of the later pieces of one member are measured from the member's start.
                    if (w.member == previousMember)
                        w.offset = previousEnd;
                    else
                        previousMember = w.member;
                    previousEnd = w.offset + w.forces.vitri[static_cast<std::size_t>(w.forces.stations)];
                    if (design) {
                        try {
                            w.job = design->prepare(st, w.header);
                        } catch (...) {
                            w.designFailure = std::current_exception();
                        }
                    }
                } catch (...) {
                    w.readFailure = std::current_exception();
                }
                stopHere = w.readFailure || w.designFailure;
                pipeline.publish();
                if (stopHere)
                    moreInput = false; // the step stops at this element
            }
            ElementWork* taken = pipeline.take();
            if (!taken)
                break;
            ElementWork& w = *taken;
            current = w.element;
            progress.assign(DongDangToHop).append(std::to_string(w.member));
            log.rewriteRow(progressRow, progress);
            if (w.readFailure)
                std::rethrow_exception(w.readFailure);
            if (w.combineFailure)
                std::rethrow_exception(w.combineFailure);
            if (w.header.smc_bc < 2)
                log.addchuoi(3, "  Phần tử " + std::to_string(w.element) + " có " + std::to_string(w.header.smc_bc) +
                                    " mặt cắt báo cáo: tính với 2 mặt cắt");
            if (w.fileFailure)
                std::rethrow_exception(w.fileFailure);
            current = w.member;
            if (w.rowsFailure)
                std::rethrow_exception(w.rowsFailure);
            for (std::size_t j = 0, r = 0; j < w.longTerm.size(); ++j) {
                report->add(w.longTerm[j], rowNames.of(w.longTerm[j].ID));
                if (w.recordsEnd.empty()) {
                    for (; r < w.rowsEnd[j]; ++r)
                        report->add(w.rows[r], rowNames.of(w.rows[r].ID));
                    continue;
                }
                for (; r < w.rowsEnd[j]; ++r)
                    report->add(recordOf(w, r), rowNames.of(w.rec.tenPtMe), [&]() -> const CombinationRow& {
                        // A record too long for the table's page: the element's rows by value, made once.
                        if (w.rows.empty())
                            rowsByValue(w, merge);
                        return w.rows[r];
                    });
            }
            raiseMaxima(maxima[static_cast<std::size_t>(N)], w.maxima);
            if (design) {
                // The design fills the steel texts of this element; none is left from the previous one.
                st.Fadamt.clear(), st.Fadamd.clear(), st.fa3cott.clear(), st.fa2cott.clear();
                st.Fadamt3MC.clear(), st.Fadamd3MC.clear();
                if (w.designFailure)
                    std::rethrow_exception(w.designFailure);
                if (w.job)
                    w.job->finish(st);
                else
                    design->ThietKeThanh(st, w.rec);
            }
            pipeline.release();
            if (st.context.stopAt(solver::RunBoundary::Element))
                throw StepCancelled{};
        }
        pipeline.stop();
        if (inputFailure)
            std::rethrow_exception(inputFailure);
        for (int L = 1; L < N; ++L)
            if (caseFiles[static_cast<std::size_t>(L)].ConDuLieu())
                throw std::runtime_error("tệp nội lực của trường hợp tải " + std::to_string(L + 1) +
                                         " có nhiều phần tử hơn tệp của trường hợp tải 1");
        // Every element is combined: what the run does beside the writer's last rows starts now.
        if (st.combiningDone)
            st.combiningDone();
        // The rows handed over are written first: a failure met in them ends the step before the files are
        // completed, as it does when the rows are written on the step's thread.
        report->flush();
        if (st.combinationSheetParts)
            st.combinationSheetParts->lastFileKept();
        combinationFile.DongToHop();
        writeMaximaFile(maximaFileName(st.projectFile), maxima);

        report.reset();
        // The closing writes of the report tables, each a long statement on a big building: the run may stop
        // between them (the transaction is then rolled back).
        const auto stopHere = [&] {
            if (st.context.stopAt(solver::RunBoundary::ReportTables))
                throw StepCancelled{};
        };
        stopHere();
        log.rewriteRow(progressRow, DongHoanThanhToHop);
        log.addchuoi(3, DongCapNhatBaoCao);
        log.addchuoi(1, DongCapNhatDaiHan);
        if (!st.context.reportNamesInFrameForces)
            c->execute("UPDATE FrameForces SET FRAME = Frames.FRAMEBC FROM Frames WHERE FrameForces.ID = Frames.ID");
        stopHere();
        log.addchuoi(1, DongCapNhatToHop);
        if (design)
            design->KetThuc(st, log);
        stopHere();
        c->commit();
        log.addchuoi(1, DongHoanThanhBaoCao);
        ok = true;
    } catch (const StepCancelled&) {
        cancelled = true;
    } catch (const solver::ResultFileWriteError& e) {
        // A result file the disk refused: no member failed, the run's outputs could not be written.
        reason = e.what();
        notWritten = true;
    } catch (const std::exception& e) {
        reason = e.what();
    }

    for (auto& f : caseFiles)
        closeQuietly(f);
    closeQuietly(combinationFile);
    if (!ok && st.combinationSheetParts)
        st.combinationSheetParts->abandon(); // no workbook follows: its files go now
    if (cancelled) {
        // Nothing of a cancelled step stays in the database.
        report.reset();
        try {
            if (c && c->inTransaction())
                c->rollback();
        } catch (const std::exception&) {
            // Closing the connection below rolls back as well.
        }
    } else if (!ok) {
        // The rows written so far stay, as the log says how far the step got; after a failure of the
        // writer thread nothing more is written (as nothing handed over to it after the failure is).
        try {
            if (report)
                report->flush();
            if (design && c && c->isOpen() && !(report && report->failed()))
                design->flushRows(st);
        } catch (const std::exception&) {
            // The step has failed already; what could not be written is lost with it.
        }
        report.reset();
        // What the design did ahead of its closing goes back (the closing did not run, or failed); where that
        // fails, nothing of the step stays rather than a half of it.
        bool undone = true;
        try {
            if (design && c && c->isOpen())
                design->undoAhead(st);
        } catch (const std::exception&) {
            undone = false;
        }
        try {
            if (c && c->inTransaction()) {
                if (undone)
                    c->commit();
                else
                    c->rollback();
            }
        } catch (const std::exception&) {
            try {
                c->rollback();
            } catch (const std::exception&) {
            }
        }
        // A refused result file is said on the progress row itself, with the file and the system's reason.
        const std::string failure = notWritten ? "  " + reason : DongLoiCauKien + std::to_string(current);
        if (progressRow >= 0)
            log.rewriteRow(progressRow, failure);
        else
            log.addchuoi(3, failure);
        if (notWritten) {
            if (st.context.resultFileNotWritten)
                *st.context.resultFileNotWritten = true;
        } else if (!reason.empty()) {
            log.addchuoi(3, "   " + reason);
        }
    }
    if (design)
        design->shareReportNames(nullptr); // before the names go
    st.closeConnection();
    return ok;
}

} // namespace kp::design
