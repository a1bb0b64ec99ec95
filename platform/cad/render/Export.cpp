/*
 * Draws a document to an image in memory or to PNG, SVG and PDF files. Each save function begins a
 * staged write, paints through a device open on the staged file, and hands both to finishStaged,
 * which alone decides whether the result replaces the target. The painting code therefore only
 * reports whether it succeeded; a painter that could not begin leaves that flag false and is
 * turned into an error there.
 */
#include "platform/cad/render/Export.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>

namespace cad {

Viewport fittedViewport(const Document& doc, QSizeF size, double fill, const Viewport& direction) {
    Viewport vp = direction;
    // Works on a copy, so `direction` itself is untouched; the size goes in first because the
    // extents are fitted to it.
    vp.setScreenSize(size.width(), size.height());
    vp.zoomExtents(doc.extents());
    vp.zoomScale(fill);
    return vp;
}

namespace {

// The options of a file's picture: every figure drawn whole, whatever a view drawing the same may pass over.
RenderOptions forFile(RenderOptions options) {
    options.pointsBelowPixel = false;
    options.linesInPieces = false;
    return options;
}

} // namespace

QImage renderImage(const Document& doc, const Viewport& viewport, const RenderOptions& options) {
    // Fractions of a pixel are cut off: a width of 800.9 gives 800 columns.
    QImage image(static_cast<int>(viewport.screenWidth()), static_cast<int>(viewport.screenHeight()),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(options.background);
    QPainter painter(&image);
    render(doc, viewport, painter, forFile(options));
    painter.end();
    return image;
}

namespace {

void setError(QString* error, const std::string& text) {
    if (error)
        *error = QString::fromStdString(text);
}

// Prepares the staged write of `path` and opens `device` on its new file; false with the reason in `error`.
bool beginStaged(files::StagedFile& staged, files::StagedDevice& device, const QString& path, QString* error) {
    std::string why;
    if (staged.begin(path.toStdString(), why) && device.open(staged, why))
        return true;
    setError(error, why);
    // Reached when either step failed; the device is opened only after begin has succeeded.
    staged.discard();
    return false;
}

// Whether the last KiB of the file at `path` holds `ending`.
bool endsWith(const std::string& path, const char* ending) {
    QFile written(QString::fromStdString(path));
    if (!written.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = written.size();
    // A file of 5000 bytes is read from 3976, one of 300 bytes from 0. The ending is searched for,
    // not compared with the very last bytes, since more may follow it: a PNG has the chunk's
    // checksum after IEND.
    return size > 0 && written.seek(std::max<qint64>(0, size - 1024)) && written.readAll().contains(ending);
}

} // namespace

bool finishStaged(files::StagedFile& staged, files::StagedDevice& device, bool painted, const char* ending,
                  QString* error, bool stopped) {
    // Closed before the file is read back by its path below.
    device.close();
    // Judged before the rest: a stopped drawing can still be painted and properly ended, so only
    // this flag tells that figures are missing.
    if (stopped) {
        setError(error, kStopped.toStdString());
        staged.discard();
        return false;
    }
    // The system's reason of a failed write comes first: the writer's own failure follows from it.
    if (!device.failure().empty()) {
        setError(error, device.failure());
        staged.discard();
        return false;
    }
    // A null `ending` skips reading the file back.
    if (!painted || (ending && !endsWith(staged.path(), ending))) {
        setError(error, std::string("tệp ghi ra không trọn vẹn"));
        staged.discard();
        return false;
    }
    std::string why;
    if (!staged.commit(why)) {
        setError(error, why);
        return false;
    }
    return true;
}

bool savePng(const Document& doc, const QString& path, const Viewport& viewport, const RenderOptions& options,
             QString* error) {
    files::StagedFile staged;
    files::StagedDevice device;
    if (!beginStaged(staged, device, path, error))
        return false;
    const bool saved = renderImage(doc, viewport, options).save(&device, "PNG");
    // A PNG ends with its IEND chunk.
    return finishStaged(staged, device, saved, "IEND", error);
}

bool saveSvg(const Document& doc, const QString& path, const Viewport& viewport, const RenderOptions& options,
             QString* error) {
    files::StagedFile staged;
    files::StagedDevice device;
    if (!beginStaged(staged, device, path, error))
        return false;
    bool painted = false;
    {
        // The inner block destroys the painter and the generator before finishStaged closes the
        // device they write to.
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setSize(QSize(static_cast<int>(viewport.screenWidth()), static_cast<int>(viewport.screenHeight())));
        svg.setViewBox(QRectF(0, 0, viewport.screenWidth(), viewport.screenHeight()));
        QPainter painter;
        if (painter.begin(&svg)) {
            render(doc, viewport, painter, forFile(options));
            painted = painter.end();
        }
    }
    return finishStaged(staged, device, painted, "</svg>", error);
}

bool savePdf(const Document& doc, const QString& path, const Viewport& direction, QString* error,
             const std::function<bool(long long)>& stop) {
    files::StagedFile staged;
    files::StagedDevice device;
    if (!beginStaged(staged, device, path, error))
        return false;
    bool painted = false;
    bool stopped = false;
    // Once true, this stays true without asking again: render goes through the figures twice and a
    // stop breaks off one pass only, so the second pass must get the same answer at its first
    // figure.
    const std::function<bool(long long)> asked = [&](long long done) { return stopped = stopped || stop(done); };
    {
        QPdfWriter pdf(&device);
        pdf.setPageSize(QPageSize(QPageSize::A3));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setResolution(300);
        QPainter painter;
        if (painter.begin(&pdf)) {
            // In dots at 300 per inch, as the resolution was set before painting began.
            const QRect page = painter.viewport();
            const Viewport vp = fittedViewport(doc, QSizeF(page.width(), page.height()), 0.95, direction);
            RenderOptions options;
            options.background = Qt::white;
            options.foreground = Qt::black;
            // An empty `stop` is not wired in, since calling it would throw.
            if (stop)
                options.stop = &asked;
            render(doc, vp, painter, options);
            painted = painter.end();
        }
    }
    return finishStaged(staged, device, painted, "%%EOF", error, stopped);
}

} // namespace cad
