#pragma once
// Pictures of a document through the one render function: a PNG image, a PDF page and an SVG file.

#include "platform/cad/model/Document.h"
#include "platform/cad/render/Render.h"
#include "platform/cad/render/Viewport.h"
#include "platform/files/StagedDevice.h"
#include "platform/files/StagedFile.h"

#include <QImage>
#include <QSizeF>
#include <QString>

namespace cad {

// A viewport of `size` pixels looking along the given viewport's direction, with the document's extents
// filling `fill` (0..1) of it.
Viewport fittedViewport(const Document& doc, QSizeF size, double fill = 0.95, const Viewport& direction = {});

// The document drawn into an image of the viewport's size (ARGB32, premultiplied).
QImage renderImage(const Document& doc, const Viewport& viewport, const RenderOptions& options = {});

// Write files, whole or not at all: each is written into a private folder beside the target and renamed
// over it when complete (StagedFile.h), so a kill or a full disk leaves the old file as it was, and a target
// that is a folder, device, pipe or socket is refused before anything is written. False when the file
// cannot be written, with the reason in Vietnamese words in `error` (the system's own reason of a failed
// write: a full disk, a read-only disk ...).
bool savePng(const Document& doc, const QString& path, const Viewport& viewport, const RenderOptions& options = {},
             QString* error = nullptr);
bool saveSvg(const Document& doc, const QString& path, const Viewport& viewport, const RenderOptions& options = {},
             QString* error = nullptr);
// One A3 landscape page, drawing fitted, black on white. `stop` (none: never asked) is asked as the drawing goes
// (RenderOptions::stop: every 1,024 figures, with the count gone through out of twice the document's); true
// ends the export there: false with `error` set to kStopped, and no file is left (an old one as it was).
inline const QString kStopped = QStringLiteral("đã dừng theo yêu cầu");
bool savePdf(const Document& doc, const QString& path, const Viewport& direction = {}, QString* error = nullptr,
             const std::function<bool(long long)>& stop = {});

// Closes `device` (open on the new file of `staged`) and puts the file in place of its target when no write
// to it failed, the writer `painted` it and it ends with `ending` (a PDF's "%%EOF", an SVG's "</svg>");
// false with the reason in `error` otherwise (the failed write's own reason when one failed), the target
// then as it was. A writer that was `stopped` leaves no file either: false with `error` set to kStopped.
bool finishStaged(files::StagedFile& staged, files::StagedDevice& device, bool painted, const char* ending,
                  QString* error, bool stopped = false);

} // namespace cad
