#pragma once
// Pictures of a document through the one render function: a PNG image, a PDF page and an SVG file.

#include "platform/cad/model/Document.h"
#include "platform/cad/render/Render.h"
#include "platform/cad/render/Viewport.h"

#include <QImage>
#include <QSizeF>
#include <QString>

namespace cad {

// A viewport of `size` pixels looking along the given viewport's direction, with the document's extents
// filling `fill` (0..1) of it.
Viewport fittedViewport(const Document& doc, QSizeF size, double fill = 0.95, const Viewport& direction = {});

// The document drawn into an image of the viewport's size (ARGB32, premultiplied).
QImage renderImage(const Document& doc, const Viewport& viewport, const RenderOptions& options = {});

// Write files; false when the file cannot be written.
bool savePng(const Document& doc, const QString& path, const Viewport& viewport, const RenderOptions& options = {});
bool saveSvg(const Document& doc, const QString& path, const Viewport& viewport, const RenderOptions& options = {});
// One A3 landscape page, drawing fitted, black on white.
bool savePdf(const Document& doc, const QString& path, const Viewport& direction = {});

} // namespace cad
