#include "platform/cad/render/Export.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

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

bool savePng(const Document& doc, const QString& path, const Viewport& viewport, const RenderOptions& options) {
    return renderImage(doc, viewport, options).save(path, "PNG");
}

bool saveSvg(const Document& doc, const QString& path, const Viewport& viewport, const RenderOptions& options) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(static_cast<int>(viewport.screenWidth()), static_cast<int>(viewport.screenHeight())));
    svg.setViewBox(QRectF(0, 0, viewport.screenWidth(), viewport.screenHeight()));
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    render(doc, viewport, painter, options);
    return painter.end();
}

bool savePdf(const Document& doc, const QString& path, const Viewport& direction) {
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A3));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setResolution(300);
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    const QRect page = painter.viewport();
    const Viewport vp = fittedViewport(doc, QSizeF(page.width(), page.height()), 0.95, direction);
    RenderOptions options;
    options.background = Qt::white;
    options.foreground = Qt::black;
    render(doc, vp, painter, options);
    return painter.end();
}

} // namespace cad
