#pragma once
// The one painter path of prepared reports: the preview, the thumbnails, printing, PDF and images all
// paint pages through paintPage.

#include "platform/report/layout/PreparedReport.h"

#include <QColor>
#include <QImage>
#include <QRectF>

#include <memory>

class QPainter;

namespace report {

// The texts shaped for painting, kept from page to page: a report prints the same numbers, names and
// headings on every page, and shaping each anew took a third of the time of a long report's PDF. Kept
// per font and resolution, at most kTextsKept texts per font (then the font's texts start afresh). One
// cache serves one thread.
class PaintCache {
public:
    static constexpr int kTextsKept = 20000;
    PaintCache();
    ~PaintCache();
    PaintCache(const PaintCache&) = delete;
    PaintCache& operator=(const PaintCache&) = delete;
    void clear();
    // The texts found shaped, and shaped anew, since the cache was made.
    long hits() const;
    long misses() const;

    struct Impl;
    Impl& impl() { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

struct PaintOptions {
    int markedText = -1;                  // index of a text item of the page to mark with a frame (find)
    QColor markColor = QColor(220, 0, 0); // colour of that frame
    bool paperBackground = true;          // fill the page white first
    PaintCache* cache = nullptr;          // the shaped texts of earlier pages; null: the page's own
};

// Paints page `page` (from 0) of `r` onto `painter`, the page's paper filling `target` (in the painter's
// current coordinates). The painter's state is restored on return.
void paintPage(QPainter& painter, const PreparedReport& r, int page, const QRectF& target,
               const PaintOptions& options = {});

// Page `page` (from 0) drawn into an image at `dpi` dots per inch (ARGB32, premultiplied).
QImage renderPageImage(const PreparedReport& r, int page, double dpi, const PaintOptions& options = {});

} // namespace report
