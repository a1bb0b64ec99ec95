#include "platform/cad/view/CadPrint.h"

#include "platform/cad/render/Export.h"
#include "platform/cad/render/Render.h"

#include <QPainter>
#include <QPrinter>

namespace cad {

bool printDocument(const Document& doc, QPrinter& printer, const Viewport& direction) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect page = painter.viewport();
    const Viewport vp = fittedViewport(doc, QSizeF(page.width(), page.height()), 0.95, direction);
    RenderOptions options;
    options.background = Qt::white;
    options.foreground = Qt::black;
    render(doc, vp, painter, options);
    return painter.end();
}

} // namespace cad
