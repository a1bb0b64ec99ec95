#include "analysis/design/CombinationSheetParts.h"

#include "analysis/design/ResultWorkbookSheetNames.h"
#include "analysis/design/ResultWorkbookTemplate.h"
#include "analysis/design/WorkbookRangeCopy.h"
#include "platform/xlsx/Workbook.h"
#include "shared/db/Statement.h"

#include <pthread.h>
#include <sched.h>
#include <sqlite3.h>
#include <unistd.h>

#include <exception>
#include <optional>
#include <system_error>

namespace kp::design {

namespace {

constexpr const char* kTable = "Bangkqtohop";

// The values of the row `rowid` of the table as "select *" gives them; false when there is no such row or it
// cannot be read.
bool rowValues(sqlite3* db, long long rowid, std::vector<db::DbValue>& out) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = std::string("select * from ") + kTable + " where rowid = ?";
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK || !st) {
        sqlite3_finalize(st);
        return false;
    }
    sqlite3_bind_int64(st, 1, rowid);
    out.clear();
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    if (found)
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            out.push_back(db::Statement::columnValue(st, i));
    sqlite3_finalize(st);
    return found;
}

} // namespace

CombinationSheetParts::CombinationSheetParts(int threads, long long rowsPerRun)
    : m_threads(std::max(threads, 1)), m_rowsPerRun(std::max(rowsPerRun, 1LL)) {}

CombinationSheetParts::~CombinationSheetParts() {
    abandon();
}

bool CombinationSheetParts::keep(const std::string& path, long long firstRowid, long long rows) noexcept {
    try {
        {
            const std::lock_guard lock(m_mutex);
            if (m_closing || rows < 1)
                return false;
            File& f = m_files.emplace_back();
            f.path = path;
            f.first = firstRowid;
            f.rows = rows;
        }
        m_cv.notify_all();
        return true;
    } catch (...) {
        return false;
    }
}

void CombinationSheetParts::start() noexcept {
    const std::lock_guard lock(m_mutex);
    if (m_started || m_closing)
        return;
    m_started = true;
    for (int t = 0; t < m_threads; ++t) {
        try {
            m_workers.emplace_back([this] { work(); });
        } catch (...) {
            break; // the threads started read the files
        }
        // Only on processors nothing else of the machine wants: the step's writer thread, which the step waits
        // for, and the steps after it come first.
        const sched_param idle{};
        pthread_setschedparam(m_workers.back().native_handle(), SCHED_IDLE, &idle);
    }
}

void CombinationSheetParts::lastFileKept() noexcept {
    {
        const std::lock_guard lock(m_mutex);
        m_lastKept = true;
    }
    m_cv.notify_all();
}

void CombinationSheetParts::waitUntilRead() {
    std::unique_lock lock(m_mutex);
    m_cv.wait(lock, [&] {
        if (m_closing || m_workers.empty())
            return true;
        for (const File& f : m_files) {
            if (f.plan == File::New || f.plan == File::Planning)
                return false;
            for (const Run& r : f.runs)
                if (f.plan == File::Planned && (r.state == Run::Waiting || r.state == Run::Reading))
                    return false;
        }
        return true;
    });
}

void CombinationSheetParts::stopThreads() {
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_cv.notify_all();
    for (std::thread& t : m_workers)
        t.join();
    m_workers.clear();
}

void CombinationSheetParts::abandon() noexcept {
    m_stop.request();
    stopThreads();
    const std::lock_guard lock(m_mutex);
    for (File& f : m_files)
        remove(f);
    m_files.clear();
}

void CombinationSheetParts::remove(File& f) {
    if (!f.removed)
        ::unlink(f.path.c_str());
    f.removed = true;
}

bool CombinationSheetParts::formats() {
    std::call_once(m_formatsOnce, [this] {
        try {
            // The template is made as the workbook's own is, so its formats are numbered alike (take() checks).
            const std::unique_ptr<xlsx::Workbook> wb = buildResultWorkbookTemplate();
            const xlsx::Worksheet* t = wb->sheet(SheetTemp);
            if (!t)
                return;
            m_memberRow = std::make_unique<FormatPattern>(*t, parseRange("A33:I33"));
            m_dataRow = std::make_unique<FormatPattern>(*t, parseRange("A5:I5"));
        } catch (...) {
            m_memberRow.reset();
            m_dataRow.reset();
        }
    });
    return m_memberRow && m_dataRow;
}

void CombinationSheetParts::work() {
    // A connection to the file last read, kept for its next run.
    std::unique_ptr<QuietConnection> c;
    const File* cFile = nullptr;
    std::unique_lock lock(m_mutex);
    while (!m_closing) {
        // A file to plan first (it gives runs to read), else the first run waiting.
        File* planned = nullptr;
        File* file = nullptr;
        Run* run = nullptr;
        for (File& f : m_files) {
            if (f.plan == File::New) {
                planned = &f;
                break;
            }
        }
        for (auto it = m_files.begin(); !planned && !run && it != m_files.end(); ++it) {
            if (it->plan != File::Planned)
                continue;
            for (Run& r : it->runs)
                if (r.state == Run::Waiting) {
                    file = &*it;
                    run = &r;
                    break;
                }
        }
        if (!planned && !run) {
            if (m_lastKept)
                break;
            m_cv.wait(lock);
            continue;
        }
        if (planned) {
            planned->plan = File::Planning;
            lock.unlock();
            bool ok = false;
            try {
                ok = plan(*planned);
            } catch (...) {
            }
            lock.lock();
            planned->plan = ok ? File::Planned : File::Failed;
            planned->open = ok ? planned->runs.size() : 0;
            if (planned->open == 0)
                remove(*planned);
        } else {
            run->state = Run::Reading;
            lock.unlock();
            bool ok = false;
            try {
                if (cFile != file) {
                    c.reset();
                    c = std::make_unique<QuietConnection>(file->path);
                    cFile = file;
                }
                ok = formats() && read(c->get(), *run);
            } catch (...) {
            }
            lock.lock();
            run->state = ok ? Run::Built : Run::Failed;
            if (--file->open == 0)
                remove(*file);
        }
        m_cv.notify_all();
    }
}

bool CombinationSheetParts::plan(File& f) {
    const QuietConnection c(f.path);
    sqlite3* db = c.get();
    if (!rowValues(db, 1, f.firstRow) || !rowValues(db, f.rows, f.lastRow)) // the file's first and last rows
        return false;
    std::vector<db::DbValue> past;
    if (rowValues(db, f.rows + 1, past))
        return false; // more rows than the step copied
    const long long end = f.rows + 1;
    long long from = end, last = end;
    if (!WorkbookQueryRows::memberStartFrom(db, kTable, 2, end, from) ||
        !WorkbookQueryRows::lastMemberStart(db, kTable, 1, end, last))
        return false;
    // Runs of about m_rowsPerRun rows from member start to member start.
    for (long long lo = from; lo < last;) {
        long long hi = last;
        if (last - lo > m_rowsPerRun && !WorkbookQueryRows::memberStartFrom(db, kTable, lo + m_rowsPerRun, last, hi))
            return false;
        Run& r = f.runs.emplace_back();
        r.lo = lo;
        r.hi = hi;
        lo = hi;
    }
    return true;
}

bool CombinationSheetParts::read(sqlite3* c, Run& run) {
    const std::unique_ptr<WorkbookQueryRows> rows =
        WorkbookQueryRows::ofRunInMemberOrder(RowSource{c, true, &m_stop}, kTable, run.lo, run.hi);
    // A run starts a member: the writers take the name of their start marker for no member.
    if (rows->eof() || rows->text(rows->field("Frame")) == InitialMemberMarker)
        return false;
    Part& part = run.part;
    part.sheet = xlsx::Worksheet(SheetToHopNoiLuc);
    part.sheet.setContinued(0, 0); // parts take rows past the format's, as the sheet does
    part.rows = combinationExtremeRows(*rows, *m_memberRow, *m_dataRow, part.sheet, 1) - 1;
    part.keys = rows->keys();
    return part.sheet.refusedWrites() == 0;
}

std::vector<CombinationSheetParts::Part> CombinationSheetParts::take(sqlite3* db, const FormatPattern& memberRow,
                                                                   const FormatPattern& dataRow) {
    {
        // The runs being read end unbuilt at their next look at the stop request (their threads, of the idle
        // class, might not get a processor soon), and no other is begun; the threads end by themselves and are
        // joined when the object ends.
        const std::lock_guard lock(m_mutex);
        if (m_taken)
            return {};
        m_taken = true;
        m_closing = true;
        m_stop.request();
    }
    m_cv.notify_all();
    std::vector<Part> out;
    const std::lock_guard lock(m_mutex);
    // The read-ahead formats are looked at only once a run is known built: its worker made them before it built
    // the run, whose state is set under the lock; a worker still making them may not have finished yet.
    std::optional<bool> sameFormats;
    const auto formatsMatch = [&] {
        if (!sameFormats)
            sameFormats = m_memberRow && m_dataRow && m_memberRow->sameAs(memberRow) && m_dataRow->sameAs(dataRow);
        return *sameFormats;
    };
    long long after = 0; // the rowid after the last file given
    std::vector<db::DbValue> row;
    for (File& f : m_files) {
        remove(f);
        if (f.plan != File::Planned || f.first < after)
            continue; // its rows are read from the table
        const long long last = f.first + f.rows - 1;
        if (!rowValues(db, f.first, row) || row != f.firstRow || !rowValues(db, last, row) || row != f.lastRow)
            continue;
        after = last + 1;
        for (Run& r : f.runs) {
            Part& p = out.emplace_back();
            p.first = f.first + r.lo - 1;
            p.end = f.first + r.hi - 1;
            p.built = r.state == Run::Built && formatsMatch();
            if (p.built) {
                p.rows = r.part.rows;
                p.keys = r.part.keys;
                p.sheet = std::move(r.part.sheet);
                m_rowsTaken += r.hi - r.lo;
            }
        }
    }
    return out;
}

} // namespace kp::design
