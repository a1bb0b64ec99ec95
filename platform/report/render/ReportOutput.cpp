/*
 * Turns a prepared report into paper or a PDF file. A page list is first resolved to page numbers,
 * then one painting loop draws them on whichever paged device it is given, reusing shaped texts
 * across pages and copies. When the result is a file, the loop runs on a PDF writer whose bytes go
 * through a staged device into a staged file, which is checked and moved over the target only
 * after the writer is gone. Page numbers count from 1 here and become indexes from 0 only where
 * the report's pages are read or painted.
 */
#include "platform/report/render/ReportOutput.h"

#include "platform/report/render/PageRender.h"
#include "platform/files/StagedDevice.h"
#include "platform/files/StagedFile.h"
#include "platform/ui/Termination.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <set>

namespace report {

namespace {

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

QPageLayout layoutOf(const PageSheet& pg) {
    // The paper is given as it lies; QPageSize wants it upright with the orientation apart.
    const bool landscape = pg.paperWidthMm > pg.paperHeightMm;
    // A sheet 297 mm wide and 210 mm high gives the size 210 x 297 with Landscape. A square sheet
    // counts as portrait. The margins are zero because the target rectangle in paintPages covers
    // the whole paper.
    const QSizeF upright = landscape ? QSizeF(pg.paperHeightMm, pg.paperWidthMm)
                                     : QSizeF(pg.paperWidthMm, pg.paperHeightMm);
    return QPageLayout(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Puts a PDF written through `device` to `staged` in place of its target: only when no write failed and
// the file ends as a PDF ends (its last "%%EOF"). A failed write gives the system's own reason (a full or
// read-only disk ...), whatever the PDF writer said of it.
bool finishPdf(files::StagedFile& staged, files::StagedDevice& device, bool painted, QString* error) {
    // Closed before the failure is read, so that an error met while closing counts too. The
    // device's failure is tested before `painted` because a full disk can also make painting fail,
    // and its reason then replaces the one paintPages set.
    device.close();
    if (!device.failure().empty()) {
        setError(error, QString::fromStdString(device.failure()));
        staged.discard();
        return false;
    }
    if (!painted) {
        staged.discard();
        return false; // paintPages said why
    }
    QFile written(QString::fromStdString(staged.path()));
    bool whole = false;
    if (written.open(QIODevice::ReadOnly)) {
        const qint64 size = written.size();
        // Only the tail is read, so a long report costs no more than a short one: a file of 5000
        // bytes is read from 3976, one of 500 bytes from 0. An empty file never gets here and
        // stays not whole.
        if (size > 0 && written.seek(std::max<qint64>(0, size - 1024)))
            whole = written.readAll().contains("%%EOF");
    }
    written.close();
    if (!whole) {
        setError(error, QStringLiteral("tệp PDF ghi ra không trọn vẹn"));
        staged.discard();
        return false;
    }
    std::string why;
    if (!staged.commit(why)) {
        setError(error, QString::fromStdString(why));
        return false;
    }
    return true;
}

// Prepares the staged write of `target` and opens `device` on its new file; false with the reason.
bool beginPdf(files::StagedFile& staged, files::StagedDevice& device, const QString& target, QString* error) {
    std::string why;
    // The device is opened only once the staged file has begun, and `why` holds the reason of
    // whichever step failed.
    if (staged.begin(target.toStdString(), why) && device.open(staged, why))
        return true;
    setError(error, QString::fromStdString(why));
    staged.discard();
    return false;
}

} // namespace

bool selectPages(int pageCount, const QString& pageList, PageParity parity, std::vector<int>& pages, QString* error) {
    // Cleared first, so a refused list leaves `pages` empty rather than with an earlier selection.
    pages.clear();
    std::set<int> chosen;
    const QString list = pageList.trimmed();
    if (list.isEmpty()) {
        for (int i = 1; i <= pageCount; ++i)
            chosen.insert(i);
    } else {
        // The parts are gathered in a set, which sorts them and drops repeats: "5,1-3,2" gives 1,
        // 2, 3, 5. Empty parts are kept by the split, so "1,,2" is refused because its middle part
        // is no number.
        for (const QString& partRaw : list.split(QLatin1Char(','))) {
            const QString part = partRaw.trimmed();
            const qsizetype dash = part.indexOf(QLatin1Char('-'));
            bool ok1 = false, ok2 = false;
            int a = 0, b = 0;
            if (dash < 0) {
                a = b = part.toInt(&ok1);
                ok2 = ok1;
            } else {
                a = part.left(dash).trimmed().toInt(&ok1);
                b = part.mid(dash + 1).trimmed().toInt(&ok2);
            }
            // One bad part refuses the whole list. "-5" fails because nothing stands before the
            // dash, "2-4-6" because "4-6" is not a number, and a number too large for an int fails
            // in toInt.
            if (!ok1 || !ok2 || a < 1 || b < a) {
                setError(error, QStringLiteral("danh sách trang \"%1\" không hợp lệ").arg(pageList));
                return false;
            }
            // The upper end is cut to the page count before looping: with 10 pages, "8-2000000"
            // adds 8, 9 and 10, and "12" adds nothing. The result can therefore be true with no
            // pages, which printReport tests for itself.
            for (int i = a; i <= std::min(b, pageCount); ++i)
                chosen.insert(i);
        }
    }
    // Parity goes by the page number, not by its place in the list: "3-6" with Odd gives 3 and 5,
    // with Even 4 and 6.
    for (int p : chosen)
        if (parity == PageParity::All || (parity == PageParity::Odd) == (p % 2 == 1))
            pages.push_back(p);
    return true;
}

bool paintPages(const PreparedReport& r, QPagedPaintDevice& device, const std::vector<int>& pages, int copies,
                QString* error, ui::Progress* progress, const std::string& caption) {
    if (pages.empty()) {
        setError(error, QStringLiteral("không có trang nào để in"));
        return false;
    }
    // All numbers are checked before the device is touched, so a wrong one cannot leave a job half
    // painted.
    for (int p : pages)
        if (p < 1 || p > r.pageCount()) {
            setError(error, QStringLiteral("báo cáo không có trang %1").arg(p));
            return false;
        }
    const auto pageOf = [&](int p) -> const PageSheet& { return r.pages.sheet(static_cast<std::size_t>(p - 1)); };
    // The first page's layout must be set before the painter begins, since beginning opens that
    // page on the device. Later pages get theirs just before newPage.
    device.setPageLayout(layoutOf(pageOf(pages.front())));
    QPainter painter;
    if (!painter.begin(&device)) {
        setError(error, QStringLiteral("không mở được máy in hoặc tệp in ra"));
        return false;
    }
    const double dpi = device.logicalDpiX();
    PaintCache cache;
    PaintOptions options;
    options.cache = &cache;
    ui::NullProgress none;
    ui::Progress& shown = progress ? *progress : none;
    // Widened before multiplying, so many pages times many copies cannot overflow an int. Fewer
    // than one copy counts as one, here and in the loop below.
    const long long total = static_cast<long long>(pages.size()) * std::max(1, copies);
    shown.begin(caption, total);
    // Ends the progress stage on every way out from here on. It is made after begin, so the
    // returns above never end a stage that was not begun.
    struct EndStage {
        ui::Progress& p;
        ~EndStage() { p.end(); }
    } endStage{shown};
    long long painted = 0;
    bool first = true;
    for (int c = 0; c < std::max(1, copies); ++c)
        for (int p : pages) {
            if (ui::stopRequested(progress)) {
                // A print job is thrown away rather than sent with the pages so far; a PDF writer's file is
                // discarded by its caller.
                if (auto* printer = dynamic_cast<QPrinter*>(&device))
                    printer->abort();
                // Comes after the abort: ending the painter first would complete the print job.
                painter.end();
                setError(error, kStopped);
                return false;
            }
            const PageSheet& pg = pageOf(p);
            // The painter's begin has already supplied the first page. The flag spans the copies,
            // so the second copy's first page does get a new sheet and its layout again.
            if (!first) {
                device.setPageLayout(layoutOf(pg));
                if (!device.newPage()) {
                    painter.end();
                    setError(error, QStringLiteral("không bắt đầu được trang mới"));
                    return false;
                }
            }
            first = false;
            // A page that could not be built again stops the whole run, so it never goes out as a
            // blank or partial sheet.
            if (const QString& failure = r.pages[static_cast<std::size_t>(p - 1)].failure; !failure.isEmpty()) {
                painter.end();
                setError(error, QStringLiteral("không lập lại được trang %1: %2").arg(p).arg(failure));
                return false;
            }
            // Millimetres to device dots: at 600 dpi a width of 210 mm is 210 / 25.4 * 600, about
            // 4961 dots. The page's own size is used, so sheets of different sizes each fill their
            // paper.
            const QRectF target(0, 0, pg.paperWidthMm / 25.4 * dpi, pg.paperHeightMm / 25.4 * dpi);
            paintPage(painter, r, p - 1, target, options);
            ++painted;
            shown.text(QStringLiteral("Trang %1/%2").arg(painted).arg(total).toStdString());
            shown.step(painted);
        }
    // Ending the painter finishes the document, so a failure at this point still fails the whole
    // output.
    if (!painter.end()) {
        setError(error, QStringLiteral("không hoàn tất được bản in"));
        return false;
    }
    return true;
}

bool savePdf(const PreparedReport& r, const QString& path, const std::vector<int>& pages, QString* error,
             ui::Progress* progress) {
    std::vector<int> list = pages;
    if (list.empty())
        for (int i = 1; i <= r.pageCount(); ++i)
            list.push_back(i);
    if (list.empty()) {
        setError(error, QStringLiteral("báo cáo không có trang nào"));
        return false;
    }
    // Written to a new file of a private folder beside the target and renamed over it when whole
    // (StagedFile.h): a kill or a full disk leaves the old file; a folder, device or pipe is refused first.
    files::StagedFile staged;
    // Declared after `staged`, so it is destroyed first and never outlives the file it writes to.
    files::StagedDevice device;
    if (!beginPdf(staged, device, path, error))
        return false;
    bool painted = false;
    {
        // The block destroys the writer before finishPdf closes the device it points to.
        QPdfWriter writer(&device);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("KelvanePro"));
        painted = paintPages(r, writer, list, 1, error, progress, "Đang ghi báo cáo thành tệp PDF...");
    }
    return finishPdf(staged, device, painted, error);
}

bool printReport(const PreparedReport& r, QPrinter& printer, const PrintOptions& options, QString* error,
                 ui::Progress* progress) {
    std::vector<int> pages;
    if (!selectPages(r.pageCount(), options.pageList, options.parity, pages, error))
        return false;
    if (pages.empty()) {
        setError(error, QStringLiteral("danh sách trang \"%1\" không chọn trang nào của báo cáo").arg(options.pageList));
        return false;
    }
    if (printer.outputFormat() == QPrinter::NativeFormat && !options.printerName.isEmpty())
        printer.setPrinterName(options.printerName);
    // Puts the origin at the corner of the paper instead of the printable area, which the target
    // rectangle starting at (0, 0) relies on.
    printer.setFullPage(true);
    int copies = std::max(1, options.copies);
    // The copies are made in one place only. For 3 copies, a native printer able to repeat gets a
    // count of 3 and the pages are painted once; otherwise its count is 1 and the loop paints the
    // list three times, one full set after another. Leaving both at 3 would give 9.
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.supportsMultipleCopies()) {
        printer.setCopyCount(copies);
        copies = 1;
    } else {
        printer.setCopyCount(1);
    }
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        setError(error, QStringLiteral("chưa chọn tệp in ra"));
        return false;
    }
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return paintPages(r, printer, pages, copies, error, progress);
    // Into a file: the printer's pages written as a PDF beside it and renamed over it when whole, as savePdf
    // does.
    files::StagedFile staged;
    files::StagedDevice device;
    if (!beginPdf(staged, device, printer.outputFileName(), error))
        return false;
    bool painted = false;
    {
        // The printer object is not painted on in this branch, so its resolution, creator and
        // title are handed to the writer here.
        QPdfWriter writer(&device);
        writer.setResolution(printer.resolution());
        writer.setCreator(printer.creator());
        writer.setTitle(printer.docName());
        painted = paintPages(r, writer, pages, copies, error, progress);
    }
    return finishPdf(staged, device, painted, error);
}

} // namespace report
