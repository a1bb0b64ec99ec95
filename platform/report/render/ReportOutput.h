#pragma once
// Writing prepared reports: PDF through QPdfWriter, paper through QPrinter, both through paintPage.
//
// Each page goes out on its own paper size and orientation; the text stays text (the PDF embeds the fonts
// with their Unicode maps, so a PDF reader gets the Vietnamese text back). A PDF file is written beside its
// target under a private name and renamed over it only when whole (platform/files/StagedFile.h): a kill or
// a failed write leaves the old file as it was, and a folder, device or pipe at the path is refused before
// anything is written. The reasons of failures are Vietnamese words.

#include "platform/report/layout/PreparedReport.h"
#include "platform/ui/Progress.h"

#include <QString>

#include <vector>

class QPrinter;
class QPagedPaintDevice;

namespace report {

enum class PageParity { All, Odd, Even };

struct PrintOptions {
    QString printerName; // empty: the system's default printer (ignored when printing into a file)
    int copies = 1;
    QString pageList;    // "4", "3-6", "1,3,5-7"; empty for every page
    PageParity parity = PageParity::All; // odd or even page numbers within the list
};

// The page numbers (from 1, ascending, each once) that `pageList` and `parity` select among `pageCount`
// pages. Numbers past the last page are left out. A list that does not read ("a-", "0", "5-3") gives
// false with `error` set.
bool selectPages(int pageCount, const QString& pageList, PageParity parity, std::vector<int>& pages,
                 QString* error = nullptr);

// Every writer below shows its work on `progress` (not owned; none: nothing shown) as one stage of one step
// per page painted (the caption says what is written, the maximum is the pages times the copies), each step
// after the text "Trang <pages painted>/<maximum>" (the window shows it on its bar), so that a
// progress window keeps the program answering, and asks ui::stopRequested(progress) before every page: "Huỷ
// bỏ" or a termination signal stops it there, false with `error` set to kStopped; a PDF file is then not
// written (the old one stays, if any) and a print job is aborted, not sent.
inline const QString kStopped = QStringLiteral("đã dừng theo yêu cầu");

// Writes the pages `pages` (numbers from 1; empty: all) of `r` as a PDF file. False, with `error` set,
// when the file cannot be written or the report has no page.
bool savePdf(const PreparedReport& r, const QString& path, const std::vector<int>& pages = {},
             QString* error = nullptr, ui::Progress* progress = nullptr);

// Prints `r` on `printer` without a dialog: the printer chosen by name (a native printer only), the page
// list and parity, and the copies (made by the printer when it can, else printed again by this function,
// as for a PDF file). False, with `error` set, when the page list is invalid, selects nothing, or the
// printer cannot be opened.
bool printReport(const PreparedReport& r, QPrinter& printer, const PrintOptions& options, QString* error = nullptr,
                 ui::Progress* progress = nullptr);

// Paints `pages` (numbers from 1) `copies` times onto `device`, each page on its own paper. The device's
// page layout is changed for each page. False, with `error` set, when the device cannot be painted on.
// `caption` names the stage shown on `progress`.
bool paintPages(const PreparedReport& r, QPagedPaintDevice& device, const std::vector<int>& pages, int copies,
                QString* error = nullptr, ui::Progress* progress = nullptr,
                const std::string& caption = "Đang in báo cáo...");

} // namespace report
