#pragma once
// The page area of the report preview: pages of a prepared report painted at a zoom, one page or all
// pages one under the other, scrolled. Also serves as the thumbnail panel (small zoom, the current page
// framed, a click chooses a page).

#include "platform/report/layout/Find.h"
#include "platform/report/layout/PreparedReport.h"
#include "platform/report/render/PageRender.h"

#include <QAbstractScrollArea>

#include <vector>

namespace report {

class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    // The report shown (not owned; null shows nothing). Call again after the report is prepared anew.
    void setReport(const PreparedReport* report);
    const PreparedReport* report() const { return m_report; }
    // The report shown has more pages than before (it is being laid out): the pages are laid out anew
    // in the view, which stays where it is.
    void pagesAdded();

    // 1.0 shows a page at its paper size on a 96 dpi screen.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // The zooms at which the current page's width, or the whole page, fills the viewport.
    double pageWidthZoom() const;
    double wholePageZoom() const;

    // All pages one under the other (true), or the current page alone.
    void setContinuous(bool continuous);
    bool continuous() const { return m_continuous; }
    // Frames the current page and shows it among the others (the thumbnail panel).
    void setThumbnailMode(bool on);

    // The current page, from 0; setting it scrolls it into view.
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);

    // The found text to mark with a frame (a hit without page marks nothing).
    void setMark(const FindHit& hit);

signals:
    void currentPageChanged(int page);
    void pageClicked(int page);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    double pixelsPerUnit() const;
    void relayout();
    int pageAt(double contentY) const;
    void updateCurrentFromScroll();

    const PreparedReport* m_report = nullptr;
    double m_zoom = 1.0;
    bool m_continuous = true;
    bool m_thumbnails = false;
    int m_current = 0;
    FindHit m_mark;
    std::vector<QRectF> m_rects; // page rectangles in content pixels (continuous: every page)
    bool m_scrollingTo = false;
    PaintCache m_paintCache; // the texts shaped for the pages shown so far
};

} // namespace report
