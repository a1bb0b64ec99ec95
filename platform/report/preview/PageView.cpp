/*
 * Shows the pages of a prepared report in a scrollable view: one page at a time, a continuous
 * column, or thumbnails. relayout() works out a rectangle for each page in content pixels, and
 * painting, clicks and scrolling all read these from m_rects, so a change of report, zoom or mode
 * must go through it first. The current page moves in two ways: setCurrentPage() scrolls to a
 * page, and scrolling by the user picks one. m_scrollingTo keeps the first from setting off the
 * second.
 */
#include "platform/report/preview/PageView.h"

#include "platform/report/render/PageRender.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace report {

namespace {
constexpr double kGap = 12;      // pixels around and between pages
constexpr double kThumbGap = 8;  // in the thumbnail panel
} // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setBackgroundRole(QPalette::Dark);
    // The viewport fills its own background before paintEvent() runs, which therefore draws only
    // the pages.
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

void PageView::setReport(const PreparedReport* report) {
    // Layout and painting read through this pointer later on, so the report must stay alive while
    // it is set here.
    m_report = report;
    // A mark holds page and text indexes into the previous report, which mean nothing in the new
    // one.
    m_mark = {};
    // The page is kept where possible: index 7 becomes 4 in a report of 5 pages. The test for
    // pages comes first because std::clamp needs an upper bound that is not below the lower one.
    m_current = (report && report->pageCount() > 0) ? std::clamp(m_current, 0, report->pageCount() - 1) : 0;
    relayout();
    setCurrentPage(m_current);
}

void PageView::pagesAdded() {
    if (!m_report)
        return;
    // The scroll position is read before the new layout and put back after it, so the reader's
    // place holds while pages arrive.
    const int top = verticalScrollBar()->value(), left = horizontalScrollBar()->value();
    relayout();
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setValue(left);
}

// Zoom 1 means 96 pixels per inch. A report unit is then 1 pixel and a twip 1/15 pixel, and 210 mm
// come to about 794 pixels.
double PageView::pixelsPerUnit() const {
    const double upi = m_report ? unitsPerInch(m_report->unit) : 96.0;
    return m_zoom * 96.0 / upi;
}

void PageView::setZoom(double zoom) {
    zoom = std::clamp(zoom, 0.02, 8.0);
    if (std::abs(zoom - m_zoom) < 1e-9)
        return;
    // relayout() can shorten the scroll range and so move the view, which in continuous mode may
    // change m_current. The page is therefore remembered beforehand.
    const int page = m_current;
    m_zoom = zoom;
    relayout();
    setCurrentPage(page);
}

double PageView::pageWidthZoom() const {
    if (!m_report || m_report->pageCount() == 0)
        return 1.0;
    const PageSheet& pg = m_report->pages.sheet(static_cast<std::size_t>(m_current));
    const double widthAt1 = pg.width * 96.0 / unitsPerInch(m_report->unit);
    // Room for the vertical scroll bar is set aside. With a viewport of 857 pixels and a bar of
    // 17, 857 - 24 - 17 leaves 816, so a page 408 report units wide gets zoom 2. The floor of 0.05
    // keeps the result positive in a very narrow view.
    const double avail = viewport()->width() - 2 * kGap - verticalScrollBar()->sizeHint().width();
    return std::max(0.05, avail / widthAt1);
}

double PageView::wholePageZoom() const {
    if (!m_report || m_report->pageCount() == 0)
        return 1.0;
    const PageSheet& pg = m_report->pages.sheet(static_cast<std::size_t>(m_current));
    const double upi = unitsPerInch(m_report->unit);
    const double w = pg.width * 96.0 / upi, h = pg.height * 96.0 / upi;
    // The smaller ratio wins, so that both width and height fit.
    return std::max(0.05, std::min((viewport()->width() - 2 * kGap) / w, (viewport()->height() - 2 * kGap) / h));
}

void PageView::setContinuous(bool continuous) {
    if (continuous == m_continuous)
        return;
    m_continuous = continuous;
    relayout();
    setCurrentPage(m_current);
}

void PageView::setThumbnailMode(bool on) {
    // This affects the gap, the scrolling and the highlight. Whether all pages are laid out still
    // depends on m_continuous.
    m_thumbnails = on;
    relayout();
}

void PageView::relayout() {
    m_rects.clear();
    const double gap = m_thumbnails ? kThumbGap : kGap;
    double maxW = 0, y = gap;
    if (m_report) {
        const double k = pixelsPerUnit();
        const int n = m_report->pageCount();
        for (int i = 0; i < n; ++i) {
            const PageSheet& pg = m_report->pages.sheet(static_cast<std::size_t>(i));
            const bool shown = m_continuous || i == m_current;
            const QSizeF s(pg.width * k, pg.height * k);
            // Hidden pages get a rectangle too, so that the index stays the page number. Their top
            // of -1 marks them for pageAt() and mousePressEvent(); shown pages start at the gap or
            // below.
            m_rects.emplace_back(0, shown ? y : -1, s.width(), s.height());
            if (shown) {
                y += s.height() + gap;
                maxW = std::max(maxW, s.width());
            }
        }
    }
    // `y` already includes the gap after the last page. Two pages 100 high with a gap of 12 start
    // at 12 and 124 and make a content height of 236.
    const double contentW = maxW + 2 * gap;
    const double contentH = y;
    for (QRectF& r : m_rects)
        r.moveLeft((std::max(contentW, double(viewport()->width())) - r.width()) / 2);
    // Setting a range can move the scroll value and call scrollContentsBy() at once, so the
    // rectangles must be complete by now.
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(contentW)) - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(contentH)) - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
    viewport()->update();
}

void PageView::setCurrentPage(int page) {
    if (!m_report || m_report->pageCount() == 0)
        return;
    page = std::clamp(page, 0, m_report->pageCount() - 1);
    const bool changed = page != m_current;
    m_current = page;
    // In single-page mode only the current page has a position, so the layout must follow
    // m_current before its rectangle is used below.
    if (!m_continuous)
        relayout();
    // Without this flag the scrolling would call updateCurrentFromScroll(), which looks a third of
    // the way down the view and, with small pages, could pick a later page.
    m_scrollingTo = true;
    const QRectF& r = m_rects[static_cast<std::size_t>(page)];
    if (m_thumbnails) {
        // Keep the current thumbnail in view without jumping when it already is.
        const int top = verticalScrollBar()->value();
        if (r.top() < top || r.bottom() > top + viewport()->height())
            verticalScrollBar()->setValue(int(r.top() - kThumbGap));
    } else {
        verticalScrollBar()->setValue(int(r.top() - kGap));
    }
    m_scrollingTo = false;
    viewport()->update();
    // Emitted last, when page and scroll position are settled, and only on a change, so a listener
    // that sets the same page again causes no loop.
    if (changed)
        emit currentPageChanged(page);
}

// A found hit must belong to the report now set, because its page and text index straight into it.
// A hit that is not found just clears the mark.
void PageView::setMark(const FindHit& hit) {
    m_mark = hit;
    if (hit.found()) {
        setCurrentPage(hit.page);
        // Bring the marked text into view.
        const auto& pg = m_report->pages[static_cast<std::size_t>(hit.page)];
        const QRectF t = pg.texts[static_cast<std::size_t>(hit.text)].rect;
        const double k = pixelsPerUnit();
        const QRectF pr = m_rects[static_cast<std::size_t>(hit.page)];
        const double y = pr.top() + t.top() * k;
        // Scrolls only when the top of the text is outside the view or within its last 40 pixels.
        // The text then lands a third of the way down: at 1000 in a view 600 high, the scroll
        // value becomes 800.
        if (y < verticalScrollBar()->value() || y > verticalScrollBar()->value() + viewport()->height() - 40) {
            m_scrollingTo = true;
            verticalScrollBar()->setValue(int(y - viewport()->height() / 3));
            m_scrollingTo = false;
        }
    }
    viewport()->update();
}

// Finds the last shown page that starts at or above the point, so a gap belongs to the page before
// it. With tops at 12 and 124, 120 gives page 0 and 5 gives -1.
int PageView::pageAt(double contentY) const {
    int best = -1;
    for (std::size_t i = 0; i < m_rects.size(); ++i) {
        if (m_rects[i].top() < 0)
            continue;
        if (m_rects[i].top() <= contentY)
            best = int(i);
        else
            break;
    }
    return best;
}

void PageView::updateCurrentFromScroll() {
    if (!m_continuous || m_scrollingTo || m_thumbnails || m_rects.empty())
        return;
    const int p = pageAt(verticalScrollBar()->value() + viewport()->height() / 3.0);
    if (p >= 0 && p != m_current) {
        // Sets the page directly, because setCurrentPage() would snap the view to the page's top
        // while the user scrolls.
        m_current = p;
        emit currentPageChanged(p);
    }
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    if (!m_report)
        return;
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const QRectF visible(QPointF(0, 0), QSizeF(viewport()->size()));
    // Pages lie in order down the content: start at the first that reaches the top of the view.
    std::size_t first = 0, last = m_rects.size();
    if (m_continuous) {
        const auto it = std::lower_bound(m_rects.begin(), m_rects.end(), -offset.y(),
                                         [](const QRectF& r, double top) { return r.bottom() < top; });
        first = std::size_t(it - m_rects.begin());
    } else {
        // Hidden pages share the top -1, so the rectangles are not in order here and the search
        // above would not work. With no pages, `last` stays 0 and nothing is drawn.
        first = std::size_t(m_current);
        last = std::min(last, first + 1);
    }
    for (std::size_t idx = first; idx < last; ++idx) {
        const QRectF r = m_rects[idx].translated(offset);
        if (r.top() > visible.bottom())
            break;
        const int i = int(idx);
        // The shadow goes first, so that the page covers all but a strip of 3 pixels at its right
        // and bottom.
        painter.fillRect(r.translated(3, 3), QColor(0, 0, 0, 90));
        PaintOptions opt;
        opt.cache = &m_paintCache;
        if (m_mark.found() && m_mark.page == i)
            opt.markedText = m_mark.text;
        paintPage(painter, *m_report, i, r, opt);
        if (m_thumbnails && i == m_current) {
            painter.setPen(QPen(palette().highlight().color(), 3));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r.adjusted(-2, -2, 2, 2));
        }
    }
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Centring and scroll ranges depend on the viewport's size.
    relayout();
}

void PageView::scrollContentsBy(int, int) {
    updateCurrentFromScroll();
    // Repaints the whole view, since paintEvent() takes its offset from the scroll bars and not
    // from the distances passed here.
    viewport()->update();
}

void PageView::mousePressEvent(QMouseEvent* event) {
    // The event gives viewport coordinates; adding the scroll values turns them into the content
    // coordinates of m_rects.
    const QPointF p = event->position() + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    for (std::size_t i = 0; i < m_rects.size(); ++i)
        if (m_rects[i].top() >= 0 && m_rects[i].contains(p)) {
            emit pageClicked(int(i));
            break;
        }
    QAbstractScrollArea::mousePressEvent(event);
}

// Qt delivers the first press before the double click, so on a page pageClicked comes before
// doubleClicked.
void PageView::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked();
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

} // namespace report
