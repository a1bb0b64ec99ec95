#include "platform/cad/view/CadPrint.h"

#include "platform/cad/render/Export.h"
#include "platform/cad/render/Render.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <cmath>

namespace cad {

namespace {

// sRGB component (0..1) to linear light and back.
double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double toSrgb(double c) { return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }

// The largest relative luminance whose contrast with white, (1.05) / (L + 0.05), is at least 4.5:1 (the
// contrast asked of normal text on a page).
constexpr double kLargestLuminance = 1.05 / 4.5 - 0.05;

} // namespace

QColor printedColor(const QColor& c) {
    const QColor rgb = c.toRgb();
    const double r = toLinear(rgb.redF()), g = toLinear(rgb.greenF()), b = toLinear(rgb.blueF());
    const double luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    if (luminance <= kLargestLuminance) return rgb;
    // The same mix of red, green and blue light, less of it: the hue and the saturation stay.
    const double k = kLargestLuminance / luminance;
    return QColor::fromRgbF(static_cast<float>(toSrgb(r * k)), static_cast<float>(toSrgb(g * k)),
                            static_cast<float>(toSrgb(b * k)), rgb.alphaF());
}

bool printDocument(const Document& doc, QPaintDevice& page, const Viewport& direction,
                   const std::function<bool(long long)>& stop, bool* stopped) {
    QPainter painter;
    if (!painter.begin(&page)) return false;
    const QRect area = painter.viewport();
    const Viewport vp = fittedViewport(doc, QSizeF(area.width(), area.height()), 0.95, direction);
    RenderOptions options;
    options.background = Qt::white;
    options.foreground = Qt::black;
    options.ink = &printedColor;
    bool ended = false;
    const std::function<bool(long long)> asked = [&](long long done) { return ended = ended || stop(done); };
    if (stop) options.stop = &asked;
    render(doc, vp, painter, options);
    if (stopped) *stopped = ended;
    if (ended) {
        // A print job is thrown away rather than sent with part of the drawing.
        if (auto* printer = dynamic_cast<QPrinter*>(&page)) printer->abort();
        painter.end();
        return false;
    }
    return painter.end();
}

bool printOnPrinter(const Document& doc, QPrinter& printer, const Viewport& direction, QString* error,
                    const std::function<bool(long long)>& stop) {
    bool stopped = false;
    // A preview draws its pages through a paint engine of its own, whatever file the printer names: those
    // pages are painted as on a printer.
    const bool intoPreview = printer.paintEngine() && printer.paintEngine()->type() != QPaintEngine::Pdf;
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty() || intoPreview) {
        const bool printed = printDocument(doc, printer, direction, stop, &stopped);
        if (stopped && error) *error = kStopped;
        return printed;
    }
    // Into a file: the printer's pages written as a PDF into the new file of a staged write (Export.h),
    // whose writes keep the system's reason when they fail.
    files::StagedFile staged;
    files::StagedDevice device;
    std::string why;
    if (!staged.begin(printer.outputFileName().toStdString(), why) || !device.open(staged, why)) {
        if (error) *error = QString::fromStdString(why);
        return false;
    }
    bool painted = false;
    {
        QPdfWriter pdf(&device);
        pdf.setPageLayout(printer.pageLayout());
        pdf.setResolution(printer.resolution());
        pdf.setCreator(printer.creator());
        pdf.setTitle(printer.docName());
        painted = printDocument(doc, pdf, direction, stop, &stopped);
    }
    return finishStaged(staged, device, painted, "%%EOF", error, stopped);
}

} // namespace cad
