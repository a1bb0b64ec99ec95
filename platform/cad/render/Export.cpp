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
    vp.setScreenSize(size.width(), size.height());
    vp.zoomExtents(doc.extents());
    vp.zoomScale(fill);
    return vp;
}

QImage renderImage(const Document& doc, const Viewport& viewport, const RenderOptions& options) {
    QImage image(static_cast<int>(viewport.screenWidth()), static_cast<int>(viewport.screenHeight()),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(options.background);
    QPainter painter(&image);
    render(doc, viewport, painter, options);
    painter.end();
    return image;
}

namespace {

void setError(QString* error, const std::string& text) {
    if (error)
        *error = QString::fromStdString(text);
}

bool beginStaged(files::StagedFile& staged, const QString& path, QString* error) {
    std::string why;
    if (staged.begin(path.toStdString(), why))
        return true;
    setError(error, why);
    return false;
}

// Whether the last KiB of the file at `path` holds `ending`.
bool endsWith(const std::string& path, const char* ending) {
    QFile written(QString::fromStdString(path));
    if (!written.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = written.size();
    return size > 0 && written.seek(std::max<qint64>(0, size - 1024)) && written.readAll().contains(ending);
}

} // namespace

bool finishStaged(files::StagedFile& staged, bool painted, const char* ending, QString* error) {
    if (!painted || (ending && !endsWith(staged.path(), ending))) {
        // Qt does not tell why a write failed: the disk's state tells the usual reasons.
        const std::string disk = files::diskStateVi(files::parentFolder(staged.path()));
        setError(error, disk.empty() ? std::string("tệp ghi ra không trọn vẹn") : disk);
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
    if (!beginStaged(staged, path, error))
        return false;
    const bool saved = renderImage(doc, viewport, options).save(QString::fromStdString(staged.path()), "PNG");
    // A PNG ends with its IEND chunk.
    return finishStaged(staged, saved, "IEND", error);
}

bool saveSvg(const Document& doc, const QString& path, const Viewport& viewport, const RenderOptions& options,
             QString* error) {
    files::StagedFile staged;
    if (!beginStaged(staged, path, error))
        return false;
    bool painted = false;
    {
        QSvgGenerator svg;
        svg.setFileName(QString::fromStdString(staged.path()));
        svg.setSize(QSize(static_cast<int>(viewport.screenWidth()), static_cast<int>(viewport.screenHeight())));
        svg.setViewBox(QRectF(0, 0, viewport.screenWidth(), viewport.screenHeight()));
        QPainter painter;
        if (painter.begin(&svg)) {
            render(doc, viewport, painter, options);
            painted = painter.end();
        }
    }
    return finishStaged(staged, painted, "</svg>", error);
}

bool savePdf(const Document& doc, const QString& path, const Viewport& direction, QString* error) {
    files::StagedFile staged;
    if (!beginStaged(staged, path, error))
        return false;
    bool painted = false;
    {
        QPdfWriter pdf(QString::fromStdString(staged.path()));
        pdf.setPageSize(QPageSize(QPageSize::A3));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setResolution(300);
        QPainter painter;
        if (painter.begin(&pdf)) {
            const QRect page = painter.viewport();
            const Viewport vp = fittedViewport(doc, QSizeF(page.width(), page.height()), 0.95, direction);
            RenderOptions options;
            options.background = Qt::white;
            options.foreground = Qt::black;
            render(doc, vp, painter, options);
            painted = painter.end();
        }
    }
    return finishStaged(staged, painted, "%%EOF", error);
}

} // namespace cad
