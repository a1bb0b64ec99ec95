#include "platform/report/render/ReportOutput.h"

#include "platform/report/render/PageRender.h"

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

QPageLayout layoutOf(const PreparedPage& pg) {
    // The paper is given as it lies; QPageSize wants it upright with the orientation apart.
    const bool landscape = pg.paperWidthMm > pg.paperHeightMm;
    const QSizeF upright = landscape ? QSizeF(pg.paperHeightMm, pg.paperWidthMm)
                                     : QSizeF(pg.paperWidthMm, pg.paperHeightMm);
    return QPageLayout(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace

bool selectPages(int pageCount, const QString& pageList, PageParity parity, std::vector<int>& pages, QString* error) {
    pages.clear();
    std::set<int> chosen;
    const QString list = pageList.trimmed();
    if (list.isEmpty()) {
        for (int i = 1; i <= pageCount; ++i)
            chosen.insert(i);
    } else {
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
            if (!ok1 || !ok2 || a < 1 || b < a) {
                setError(error, QStringLiteral("The page list \"%1\" is not valid").arg(pageList));
                return false;
            }
            for (int i = a; i <= std::min(b, pageCount); ++i)
                chosen.insert(i);
        }
    }
    for (int p : chosen)
        if (parity == PageParity::All || (parity == PageParity::Odd) == (p % 2 == 1))
            pages.push_back(p);
    return true;
}

bool paintPages(const PreparedReport& r, QPagedPaintDevice& device, const std::vector<int>& pages, int copies,
                QString* error) {
    if (pages.empty()) {
        setError(error, QStringLiteral("No page to print"));
        return false;
    }
    for (int p : pages)
        if (p < 1 || p > r.pageCount()) {
            setError(error, QStringLiteral("The report has no page %1").arg(p));
            return false;
        }
    const auto pageOf = [&](int p) -> const PreparedPage& { return r.pages[static_cast<std::size_t>(p - 1)]; };
    device.setPageLayout(layoutOf(pageOf(pages.front())));
    QPainter painter;
    if (!painter.begin(&device)) {
        setError(error, QStringLiteral("The printer or the output file cannot be opened"));
        return false;
    }
    const double dpi = device.logicalDpiX();
    bool first = true;
    for (int c = 0; c < std::max(1, copies); ++c)
        for (int p : pages) {
            const PreparedPage& pg = pageOf(p);
            if (!first) {
                device.setPageLayout(layoutOf(pg));
                if (!device.newPage()) {
                    painter.end();
                    setError(error, QStringLiteral("A new page could not be started"));
                    return false;
                }
            }
            first = false;
            const QRectF target(0, 0, pg.paperWidthMm / 25.4 * dpi, pg.paperHeightMm / 25.4 * dpi);
            paintPage(painter, r, p - 1, target);
        }
    if (!painter.end()) {
        setError(error, QStringLiteral("The output could not be finished"));
        return false;
    }
    return true;
}

bool savePdf(const PreparedReport& r, const QString& path, const std::vector<int>& pages, QString* error) {
    std::vector<int> list = pages;
    if (list.empty())
        for (int i = 1; i <= r.pageCount(); ++i)
            list.push_back(i);
    if (list.empty()) {
        setError(error, QStringLiteral("The report has no page"));
        return false;
    }
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("KelvanePro"));
        if (!paintPages(r, writer, list, 1, error))
            return false;
    }
    QFile f(path);
    if (!f.exists() || f.size() == 0) {
        setError(error, QStringLiteral("The file %1 could not be written").arg(path));
        return false;
    }
    return true;
}

bool printReport(const PreparedReport& r, QPrinter& printer, const PrintOptions& options, QString* error) {
    std::vector<int> pages;
    if (!selectPages(r.pageCount(), options.pageList, options.parity, pages, error))
        return false;
    if (pages.empty()) {
        setError(error, QStringLiteral("The page list \"%1\" selects no page of the report").arg(options.pageList));
        return false;
    }
    if (printer.outputFormat() == QPrinter::NativeFormat && !options.printerName.isEmpty())
        printer.setPrinterName(options.printerName);
    printer.setFullPage(true);
    int copies = std::max(1, options.copies);
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.supportsMultipleCopies()) {
        printer.setCopyCount(copies);
        copies = 1;
    } else {
        printer.setCopyCount(1);
    }
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        setError(error, QStringLiteral("No output file is chosen"));
        return false;
    }
    return paintPages(r, printer, pages, copies, error);
}

} // namespace report
