#pragma once
// The one painter path of prepared reports: the preview, the thumbnails, printing, PDF and images all
// paint pages through paintPage.

#include "platform/report/layout/PreparedReport.h"

#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

namespace report {

struct PaintOptions {
    int markedText = -1;                  // index of a text item of the page to mark with a frame (find)
    QColor markColor = QColor(220, 0, 0); // colour of that frame
    bool paperBackground = true;          // fill the page white first
};

// Paints page `page` (from 0) of `r` onto `painter`, the page's paper filling `target` (in the painter's
// current coordinates). The painter's state is restored on return.
void paintPage(QPainter& painter, const PreparedReport& r, int page, const QRectF& target,
               const PaintOptions& options = {});

// Page `page` (from 0) drawn into an image at `dpi` dots per inch (ARGB32, premultiplied).
QImage renderPageImage(const PreparedReport& r, int page, double dpi, const PaintOptions& options = {});

} // namespace report
