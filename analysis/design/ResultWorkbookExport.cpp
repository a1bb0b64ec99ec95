#include "ResultWorkbookExport.h"

#include "ResultWorkbookSheetNames.h"
#include "ResultWorkbookTemplate.h"

#include "platform/ui/Notifier.h"
#include "platform/xlsx/Workbook.h"
#include "shared/db/Connection.h"

#include <filesystem>
#include <stdexcept>

namespace kp::design {

namespace fs = std::filesystem;

ResultWorkbookExport::ResultWorkbookExport(std::string workingDatabase, std::string projectFile,
                                           ResultWorkbookRunData data, solver::RunLog* log)
    : m_workingDatabase(std::move(workingDatabase)), m_projectFile(std::move(projectFile)),
      m_target(targetPath(m_projectFile)), m_data(std::move(data)), m_log(log) {}

ResultWorkbookExport::~ResultWorkbookExport() = default;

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
        note("  Bảng \"" + ws.name() + "\" vượt quá số dòng của tệp Excel: " + std::to_string(cut) +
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

bool ResultWorkbookExport::save() {
    std::string error;
    if (m_wb->save(m_target, &error))
        return true;
    note("  Không ghi được tệp " + m_target + ": " + error);
    return false;
}

void ResultWorkbookExport::release() {
    m_wb.reset();
    if (m_conn)
        m_conn->close();
    m_conn.reset();
    m_open = false;
}

bool ResultWorkbookExport::MoFileKetQuaXLS(const std::string& TenCT, const std::string& versionText,
                                           std::uint8_t codeFlag) {
    release();
    try {
        m_conn = db::Connection::open(m_workingDatabase);
    } catch (const std::exception& e) {
        note(std::string("  Không mở được cơ sở dữ liệu: ") + e.what());
        return false;
    }
    m_codeFlag = codeFlag;
    m_versionText = versionText;
    m_TenCT = TenCT;

    std::error_code ec;
    if (fs::exists(fs::symlink_status(m_target, ec))) {
        fs::remove(m_target, ec);
        if (ec) {
            ui::notifier().error("Thông báo", "Tệp tin " + m_target +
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
    // The bare template stands in the target from here on, as the file a run that ends early leaves.
    if (!save()) {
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

bool ResultWorkbookExport::guarded(int errorFirst, int lastPosition, const std::function<int()>& body) {
    if (!m_open)
        return false;
    int first = 0;
    try {
        first = body();
        if (first == 0)
            return true;
    } catch (const std::exception& e) {
        note(std::string("  Lỗi khi ghi bảng tính: ") + e.what());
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
    ok = save();
    release();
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
    bool ok = x.MoFileKetQuaXLS(project.TenCT, versionText, codeFlag);
    if (ok) {
        line("  + Xuất kết quả nội lực dài hạn sang XLS");
        ok = x.XuatNoiLucDaiHanXLS();
    }
    if (ok) {
        line("  + Xuất kết quả phản lực sang XLS");
        ok = x.XuatPhanLucXLS();
    }
    if (ok) {
        line("  + Xuất kết quả tổ hợp nội lực sang XLS");
        ok = x.XuatToHopNoiLucXLS();
    }
    if (ok) {
        line("  + Xuất kết quả thiết kế dầm sang XLS");
        ok = x.XuatThepDamXLS();
    }
    if (ok) {
        line("  + Xuất kết quả thiết kế cột sang XLS");
        ok = x.XuatPhanLucToHopXLS() && x.XuatThepCotVaKetThucXLS(biaxial, roundColumns);
    }
    return ok;
}

} // namespace kp::design
