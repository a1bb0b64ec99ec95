#include "ResultWorkbookExport.h"
#include "shared/util/ThongBao.h"

#include "ResultWorkbookSheetNames.h"
#include "ResultWorkbookTemplate.h"
#include "SteelSheets.h"

#include "platform/ui/Notifier.h"
#include "platform/xlsx/Workbook.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"

#include <atomic>
#include <ctime>
#include <exception>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace kp::design {

namespace fs = std::filesystem;

ResultWorkbookExport::ResultWorkbookExport(std::string workingDatabase, std::string projectFile,
                                           ResultWorkbookRunData data, solver::RunLog* log)
    : m_workingDatabase(std::move(workingDatabase)), m_projectFile(std::move(projectFile)),
      m_target(targetPath(m_projectFile)), m_data(std::move(data)), m_log(log), m_sheetRowLimit(xlsx::MaxRows) {}

// Sheets built ahead on worker threads (buildAhead): each item is a copy of its sheet, built by one worker
// and taken by its writer once ready.
struct ResultWorkbookExport::Ahead {
    struct Item {
        std::string name;
        std::unique_ptr<xlsx::Worksheet> sheet;
        std::function<int(SheetTarget&)> build;
        long long refused = -1;
        int code = 0;
        bool ok = false;
        bool taken = false;
        std::promise<void> done;
        std::future<void> ready = done.get_future();
    };
    std::vector<std::unique_ptr<Item>> items;
    std::vector<std::thread> workers;
};

ResultWorkbookExport::~ResultWorkbookExport() {
    stopAhead();
    templatePlaced();
}

std::string ResultWorkbookExport::targetPath(const std::string& projectFile) {
    fs::path p(projectFile);
    const std::string name = p.filename().string();
    const auto dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    return (p.parent_path() / (stem + ".xlsx")).string();
}

void ResultWorkbookExport::note(const std::string& text) {
    if (m_log)
        m_log->addchuoi(3, text);
}

void ResultWorkbookExport::reportCut(const xlsx::Worksheet& ws, long long before) {
    const long long cut = ws.refusedWrites() - before;
    if (cut > 0)
        note("  Bảng \"" + ws.name() + "\" vượt quá giới hạn của tệp Excel: " + std::to_string(cut) +
             " ô không được ghi");
}

xlsx::Worksheet& ResultWorkbookExport::sheet(const char* name) {
    xlsx::Worksheet* ws = m_wb ? m_wb->sheet(name) : nullptr;
    if (!ws)
        throw std::runtime_error(std::string("Không tìm thấy bảng tính \"") + name + "\"");
    return *ws;
}

const xlsx::Worksheet& ResultWorkbookExport::temp() {
    return sheet(SheetTemp);
}

void ResultWorkbookExport::continueLongSheets() {
    xlsx::Worksheet* cover = m_wb->sheet(SheetBia);
    const xlsx::Cell* codeLine = cover ? cover->cell("B27") : nullptr;
    const int format = codeLine ? codeLine->format() : -1;
    for (const xlsx::ContinuedSheet& c : m_wb->continueLongSheets(m_sheetRowLimit)) {
        std::string sheets;
        for (const std::string& name : c.continuations)
            sheets += (sheets.empty() ? "\"" : ", \"") + name + "\"";
        note("  Bảng \"" + c.sheet + "\" vượt quá số dòng của một trang Excel, tiếp tục ở trang " + sheets);
        if (cover)
            cover->setText(30 + m_coverNotes++, 1,
                           "* Bảng \"" + c.sheet + "\" dài hơn một trang Excel, tiếp tục ở trang " + sheets, format);
    }
}

bool ResultWorkbookExport::save() {
    continueLongSheets();
    std::string error;
    xlsx::StagedWorkbook staged;
    // A cancelled run stops the writing between its pieces and keeps nothing of it.
    solver::RunCancel* const cancel = m_data.cancel;
    const auto stop = [cancel] { return cancel && cancel->stopAt(solver::RunBoundary::WorkbookSave); };
    bool placed = true;
    if (m_wb->write(m_target, staged, &error, cancel ? stop : std::function<bool()>{})) {
        // The bare template is renamed over the target first, or it would stand in place of this file.
        placed = templatePlaced();
        if (placed && staged.commit(&error))
            return true;
    }
    if (placed && !(cancel && cancel->stopped()))
        note("  Không ghi được tệp " + m_target + ": " + error);
    // The bare template that stood for the workbook while it was filled is no workbook of this run: a save
    // that failed leaves nothing at the target, which could otherwise be taken for the run's results.
    templatePlaced();
    std::error_code ec;
    fs::remove(m_target, ec);
    return false;
}

bool ResultWorkbookExport::writeTemplate() {
    templatePlaced();
    m_templateFailure.reset();
    continueLongSheets();
    std::string error;
    auto staged = std::make_shared<xlsx::StagedWorkbook>();
    if (!m_wb->write(m_target, *staged, &error)) {
        note("  Không ghi được tệp " + m_target + ": " + error);
        return false;
    }
    // Put in place without waiting for the disk: it is replaced by the workbook, and whichever of them the
    // run keeps is flushed by the run's commit (RunOutputs), before it takes the project's name. Its flush
    // waited behind the run's other files on their way to the disk (0.1-0.5 s on the 60-storey building),
    // which a cancelled run waited for too (0.3-0.5 s of the end of a 40-storey run cancelled in the
    // workbook).
    auto commit = [this, staged] {
        std::string why;
        if (!staged->commit(&why, false))
            m_templateFailure = why;
    };
    try {
        m_templateCommit = std::thread(commit);
    } catch (const std::system_error&) {
        commit();
    }
    return true;
}

bool ResultWorkbookExport::templatePlaced() {
    if (m_templateCommit.joinable())
        m_templateCommit.join();
    if (!m_templateFailure)
        return true;
    if (!m_templateFailure->empty())
        note("  Không ghi được tệp " + m_target + ": " + *m_templateFailure);
    m_templateFailure = std::string(); // said once
    return false;
}

void ResultWorkbookExport::release() {
    stopAhead();
    templatePlaced();
    m_wb.reset();
    if (m_conn)
        m_conn->close();
    m_conn.reset();
    m_open = false;
}

bool ResultWorkbookExport::MoFileKetQuaXLS(const std::string& TenCT, const std::string& versionText,
                                           std::uint8_t codeFlag, std::optional<AheadSheets> ahead) {
    release();
    try {
        m_conn = db::Connection::open(m_workingDatabase);
    } catch (const std::exception& e) {
        note("  Không mở được cơ sở dữ liệu: " + db::failureReasonVi(e));
        return false;
    }
    m_codeFlag = codeFlag;
    m_versionText = versionText;
    m_TenCT = TenCT;

    std::error_code ec;
    if (fs::exists(fs::symlink_status(m_target, ec))) {
        fs::remove(m_target, ec);
        if (ec) {
            ui::notifier().error(kThongBao, "Tệp tin " + m_target +
                                                  " đang được mở bằng ứng dụng khác, vui lòng đóng các ứng dụng và "
                                                  "tính toán lại!");
            release();
            return false;
        }
    }
    try {
        m_wb = buildResultWorkbookTemplate();
    } catch (const std::exception& e) {
        note(std::string("  Không tạo được mẫu bảng tính: ") + e.what());
        release();
        return false;
    }
    // The workers copy the template's sheets they fill; the cover, filled below, is not among them.
    if (ahead)
        startAhead(ahead->biaxial, ahead->roundColumns);
    // The bare template stands in the target from here on, as the file a run that ends early leaves (in
    // place once any later save or the release has waited for it).
    if (!writeTemplate()) {
        release();
        return false;
    }
    m_open = true;
    xlsx::Worksheet& cover = sheet(SheetBia);
    cover.setText("A6", m_versionText);
    if (m_codeFlag == 0)
        cover.setText("B28", "* TCVN 5574-91:");
    if (m_conn && m_conn->isOpen())
        return true;
    release();
    return false;
}

void ResultWorkbookExport::ghiThongTinBia(const TCongtrinh& project, int year) {
    if (!m_open || !m_wb || !m_wb->sheet(SheetBia))
        return;
    xlsx::Worksheet& cover = sheet(SheetBia);
    cover.setText("D17", project.TenCT);
    cover.setText("D18", project.ChuDT);
    cover.setText("D19", project.NguoiTinh);
    cover.setText("D20", project.NguoiKiem);
    cover.setText("E50", project.DDXD.empty() ? std::string() : project.DDXD + " ");
    cover.setNumber("F50", year);
}

ResultWorkbookExport::SheetTarget ResultWorkbookExport::runThreadTarget(const char* sheetName) {
    return SheetTarget{RowSource{m_conn ? m_conn->handle() : nullptr, false, m_data.cancel},
                       [this, sheetName]() -> xlsx::Worksheet& { return sheet(sheetName); },
                       [this]() -> const xlsx::Worksheet& { return temp(); }};
}

void ResultWorkbookExport::buildAhead(bool biaxial, bool roundColumns) {
    if (m_open)
        startAhead(biaxial, roundColumns);
}

void ResultWorkbookExport::startAhead(bool biaxial, bool roundColumns) {
    if (!m_wb || m_ahead)
        return;
    const xlsx::Worksheet* t = m_wb->sheet(SheetTemp);
    if (!t)
        return;
    auto ahead = std::make_unique<Ahead>();
    auto item = [&](const char* name, std::function<int(SheetTarget&)> build) -> Ahead::Item* {
        const xlsx::Worksheet* ws = m_wb->sheet(name);
        if (!ws)
            return nullptr;
        auto it = std::make_unique<Ahead::Item>();
        it->name = name;
        it->sheet = std::make_unique<xlsx::Worksheet>(*ws);
        it->build = std::move(build);
        ahead->items.push_back(std::move(it));
        return ahead->items.back().get();
    };
    auto steel = [&](const SteelSheetLayout& layout) {
        return item(layout.sheet, [this, &layout](SheetTarget& target) { return buildSteelSheet(layout, target); });
    };
    // Two workers take the sheets in turn: the combination sheet (itself split over four, and mostly read ahead
    // from the combination step's files) first, the long-term forces and the steel sheets after.
    std::vector<Ahead::Item*> list;
    list.push_back(item(SheetToHopNoiLuc, [this](SheetTarget& target) { return buildCombinationForces(target); }));
    list.push_back(item(SheetNoiLucDaiHan, [this](SheetTarget& target) { return buildLongTermForces(target); }));
    list.push_back(steel(beamSteelLayout()));
    if (biaxial) {
        list.push_back(steel(columnBiaxialLayout()));
    } else {
        list.push_back(steel(columnDirection2Layout()));
        list.push_back(steel(columnDirection3Layout()));
        list.push_back(steel(columnSummaryLayout()));
    }
    if (roundColumns)
        list.push_back(steel(columnRoundLayout()));
    std::erase(list, nullptr);

    auto next = std::make_shared<std::atomic<std::size_t>>(0); // the next sheet to take
    for (int w = 0; w < 2; ++w) {
        auto temp = std::make_shared<xlsx::Worksheet>(*t); // each worker reads a copy of its own
        auto work = [this, list, next, temp] {
            std::unique_ptr<QuietConnection> c;
            try {
                c = std::make_unique<QuietConnection>(m_workingDatabase);
            } catch (...) {
            }
            for (std::size_t i; (i = next->fetch_add(1)) < list.size();) {
                Ahead::Item* it = list[i];
                try {
                    if (c && !(m_data.cancel && m_data.cancel->requested())) {
                        SheetTarget target{RowSource{c->get(), true, m_data.cancel},
                                           [it]() -> xlsx::Worksheet& { return *it->sheet; },
                                           [temp]() -> const xlsx::Worksheet& { return *temp; }};
                        target.parts = 4;
                        it->code = it->build(target);
                        it->refused = target.refused;
                        it->ok = true;
                    }
                } catch (...) {
                    it->ok = false;
                }
                it->done.set_value();
            }
        };
        try {
            ahead->workers.emplace_back(work);
        } catch (...) {
            // The system refused the thread: the other worker takes the sheets.
        }
    }
    if (ahead->workers.empty())
        for (Ahead::Item* it : list)
            it->done.set_value(); // not built: each writer builds its sheet
    m_ahead = std::move(ahead);
}

int ResultWorkbookExport::buildOrTake(const char* name, const std::function<int(SheetTarget&)>& build) {
    stopIfAsked();
    long long refused = -1;
    std::optional<int> code = takeAhead(name, refused);
    if (!code) {
        SheetTarget target = runThreadTarget(name);
        code = build(target);
        refused = target.refused;
    }
    if (*code == 0 && refused >= 0)
        reportCut(sheet(name), refused);
    return *code;
}

std::optional<int> ResultWorkbookExport::takeAhead(const char* name, long long& refusedBefore) {
    if (!m_ahead || !m_wb)
        return std::nullopt;
    for (auto& it : m_ahead->items) {
        if (it->taken || it->name != name)
            continue;
        it->taken = true;
        it->ready.wait();
        xlsx::Worksheet* ws = m_wb->sheet(name);
        if (!it->ok || !ws)
            return std::nullopt;
        *ws = std::move(*it->sheet);
        refusedBefore = it->refused;
        ++m_sheetsTakenAhead;
        return it->code;
    }
    return std::nullopt;
}

void ResultWorkbookExport::stopAhead() {
    if (!m_ahead)
        return;
    for (std::thread& w : m_ahead->workers)
        w.join();
    m_ahead.reset();
}

bool ResultWorkbookExport::failAndClose(int firstPosition, int lastPosition) {
    if (m_wb && firstPosition > 0) {
        for (int p = firstPosition; p <= lastPosition; ++p)
            m_wb->removeSheet(TemplateSheets[p - 1]);
    }
    if (m_wb)
        save();
    release();
    return false;
}

void ResultWorkbookExport::stopIfAsked() {
    if (m_data.cancel && m_data.cancel->stopAt(solver::RunBoundary::WorkbookSheet))
        throw WorkbookQueryRows::Stopped();
}

bool ResultWorkbookExport::guarded(int errorFirst, int lastPosition, const std::function<int()>& body) {
    if (!m_open)
        return false;
    int first = 0;
    try {
        first = body();
        if (first == 0)
            return true;
    } catch (const WorkbookQueryRows::Stopped&) {
        // A cancelled run keeps nothing of its workbook: it is left unsaved, with the workers stopped.
        release();
        return false;
    } catch (const std::exception& e) {
        note("  Lỗi khi ghi bảng tính: " + db::failureReasonVi(e));
        first = errorFirst;
    } catch (...) {
        note("  Lỗi khi ghi bảng tính");
        first = errorFirst;
    }
    return failAndClose(first, lastPosition);
}

namespace {

// Moves sheet `name` so that it stands immediately before the sheet now at `position` (1-based).
void moveBefore(xlsx::Workbook& wb, const char* name, int position) {
    xlsx::Worksheet* other = wb.sheetAt(position - 1);
    if (!other || other->name() == name)
        return;
    const std::string otherName = other->name();
    const int from = wb.indexOf(name);
    if (from < 0)
        return;
    int to = wb.indexOf(otherName);
    if (from < to)
        --to; // the other sheet moves up once `name` leaves its place
    wb.moveSheet(name, to);
}

} // namespace

bool ResultWorkbookExport::XuatThepCotVaKetThucXLS(bool biaxial, bool roundColumns) {
    bool ok = true;
    if (biaxial) {
        ok = XuatThepCotLechTamXienXLS() && ok;
    } else {
        // Each runs even when an earlier one failed; a failure has ended the export, so the later ones
        // find it closed and report false.
        ok = XuatThepCotP2XLS() && ok;
        ok = XuatThepCotP3XLS() && ok;
        ok = XuatThepCotTongHopXLS() && ok;
    }
    if (roundColumns)
        ok = XuatThepCotTronXLS() && ok;

    if (!ok || !m_open) {
        release();
        return false;
    }
    xlsx::Workbook& wb = *m_wb;
    wb.setActiveSheet(wb.sheetAt(0)->name());
    wb.removeSheet(SheetTemp);
    if (!roundColumns)
        wb.removeSheet(SheetThepCotTron);
    if (biaxial) {
        wb.removeSheet(SheetThepCotM2);
        wb.removeSheet(SheetThepCotM3);
        wb.removeSheet(SheetThepCotTongHop);
    } else {
        wb.removeSheet(SheetThepCotLechTamXien);
    }
    moveBefore(wb, SheetPhanLuc, 3);
    moveBefore(wb, SheetPhanLucToHop, 4);
    m_open = false;
    // The hook waits for work of other threads (the run's member-force report); the save, which reads the
    // sheets in memory only, goes on beside it (joined however the save ends).
    // Declared first: it outlives the hook's thread, which may set it until joined (also when the save raises).
    std::exception_ptr hookFailure;
    std::jthread hook;
    if (m_data.saving) {
        const auto call = [this, &hookFailure] {
            try {
                m_data.saving();
            } catch (...) {
                hookFailure = std::current_exception();
            }
        };
        try {
            hook = std::jthread(call);
        } catch (const std::system_error&) {
            call(); // no thread: the hook first, as without one
        }
    }
    ok = save();
    if (hook.joinable())
        hook.join();
    release();
    if (hookFailure)
        std::rethrow_exception(hookFailure);
    return ok;
}

bool exportResultWorkbook(const std::string& workingDatabase, const std::string& projectFile, const TCongtrinh& project,
                          const std::string& versionText, bool biaxial, bool roundColumns,
                          const ResultWorkbookRunData& data, solver::RunLog* log) {
    auto line = [&](const char* text) {
        if (log)
            log->addchuoi(1, text);
    };
    ResultWorkbookExport x(workingDatabase, projectFile, data, log);
    const std::uint8_t codeFlag = project.TCTK.Dam == "TCVN 5574-91" ? 0 : 1;
    bool ok = x.MoFileKetQuaXLS(project.TenCT, versionText, codeFlag,
                                ResultWorkbookExport::AheadSheets{biaxial, roundColumns});
    // Between the writers the run may be stopped (the writers also look between their sheets and rows).
    const auto stop = [&] {
        if (data.cancel && data.cancel->stopAt(solver::RunBoundary::WorkbookSheet))
            ok = false;
        return !ok;
    };
    if (ok) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        x.ghiThongTinBia(project, local.tm_year + 1900);
    }
    if (ok && !stop()) {
        line("  + Xuất kết quả nội lực dài hạn sang excel (tệp .xlsx)");
        ok = x.XuatNoiLucDaiHanXLS();
    }
    if (ok && !stop()) {
        line("  + Xuất kết quả phản lực sang excel (tệp .xlsx)");
        ok = x.XuatPhanLucXLS();
    }
    if (ok && !stop()) {
        line("  + Xuất kết quả tổ hợp nội lực sang excel (tệp .xlsx)");
        ok = x.XuatToHopNoiLucXLS();
    }
    if (ok && !stop()) {
        line("  + Xuất kết quả thiết kế dầm sang excel (tệp .xlsx)");
        ok = x.XuatThepDamXLS();
    }
    if (ok && !stop()) {
        line("  + Xuất kết quả thiết kế cột sang excel (tệp .xlsx)");
        ok = x.XuatPhanLucToHopXLS() && x.XuatThepCotVaKetThucXLS(biaxial, roundColumns);
    }
    return ok;
}

} // namespace kp::design
