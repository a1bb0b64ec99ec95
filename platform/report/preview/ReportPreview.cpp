/*
 * Builds the preview widget: a toolbar kept as an ordered list, a find bar, and a splitter holding
 * a thumbnail view and a page view of the same report. Clicks on tool buttons pass through
 * triggerTool(), which stops when locked, lets the host answer, then runs the built-in action.
 * While a preparation is set, a timer lays out pages in short steps, and operations that need the
 * whole report call completeReport() first. updatePageControls() then derives the page box and
 * arrows from the current state. Pages count from 1 here and from 0 in the two views.
 */
#include "platform/report/preview/ReportPreview.h"

#include "platform/report/preview/PageView.h"
#include "platform/report/render/ReportOutput.h"
#include "platform/ui/Termination.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

const char* const kToolId = "kpToolId";

// Rounds to a whole percent, so 0.873 reads "87%". syncZoomCombo() compares these texts, which
// makes the rounding part of the match.
QString percent(double zoom) { return QStringLiteral("%1%").arg(std::lround(zoom * 100)); }

const QString kPageWidth = QStringLiteral("Độ rộng trang");
// The layout's share of an idle moment while a report is still being laid out: short enough for the
// preview to answer the user between steps.
constexpr int kLayoutStepMs = 40;
const QString kWholePage = QStringLiteral("Cả trang");

} // namespace

// Must stay in ascending order: zoomIn() takes the first larger step, and zoomOut(), walking
// backwards, the first smaller one.
const std::vector<double>& ReportPreview::zoomSteps() {
    static const std::vector<double> steps{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
    return steps;
}

ReportPreview::ReportPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ReportPreview"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_toolbar = new QFrame(this);
    m_toolbar->setObjectName(QStringLiteral("PreviewToolbar"));
    m_toolLayout = new QHBoxLayout(m_toolbar);
    m_toolLayout->setContentsMargins(4, 2, 4, 2);
    m_toolLayout->setSpacing(2);
    outer->addWidget(m_toolbar);

    // Appends at the end of the list, so the order of the calls below is the order on screen. The
    // caption doubles as the tooltip.
    const auto add = [this](int id, const char* name, const QString& caption, const char* icon) {
        PreviewTool t{id, QString::fromLatin1(name), caption, caption, QIcon::fromTheme(QString::fromLatin1(icon))};
        insertTool(toolCount(), t);
    };
    add(ToolPrint, "PrintB", QStringLiteral("In"), "document-print");
    add(ToolPageSettings, "PageSettingsB", QStringLiteral("Thiết lập trang"), "document-page-setup");
    addSeparator();
    add(ToolOpen, "OpenB", QStringLiteral("Mở"), "document-open");
    add(ToolSave, "SaveB", QStringLiteral("Lưu"), "document-save");
    add(ToolExportPdf, "ExportPdfB", QStringLiteral("Xuất ra tệp PDF"), "x-office-document");
    addSeparator();
    add(ToolFind, "FindB", QStringLiteral("Tìm kiếm"), "edit-find");
    add(ToolOutline, "OutlineB", QStringLiteral("Mục lục"), "view-list-tree");
    add(ToolThumbnails, "ThumbB", QStringLiteral("Hình ảnh thu nhỏ"), "view-grid");
    addSeparator();
    add(ToolZoomMinus, "ZoomMinusB", QStringLiteral("Thu nhỏ"), "zoom-out");
    m_zoomCombo = new QComboBox(m_toolbar);
    m_zoomCombo->setObjectName(QStringLiteral("ZoomCB"));
    // The combo carries a tool identifier too, but tool() returns null for it because it looks at
    // QToolButtons alone.
    m_zoomCombo->setProperty(kToolId, int(ToolZoomCombo));
    for (double z : zoomSteps())
        m_zoomCombo->addItem(percent(z), z);
    // Negative data marks the two fitted zooms. The activated handler below turns -1 and -2 into a
    // zoom computed from the view at that moment, so both places must agree on the values.
    m_zoomCombo->addItem(kPageWidth, -1.0);
    m_zoomCombo->addItem(kWholePage, -2.0);
    insertItem(toolCount(), m_zoomCombo);
    add(ToolZoomPlus, "ZoomPlusB", QStringLiteral("Phóng to"), "zoom-in");
    add(ToolFullScreen, "FullScreenBtn", QStringLiteral("Toàn màn hình"), "view-fullscreen");
    addSeparator();
    add(ToolFirst, "FirstB", QStringLiteral("Trang đầu"), "go-first");
    add(ToolPrior, "PriorB", QStringLiteral("Trang trước"), "go-previous");
    m_pageEdit = new QLineEdit(m_toolbar);
    m_pageEdit->setObjectName(QStringLiteral("PageE"));
    m_pageEdit->setFixedWidth(56);
    m_pageEdit->setAlignment(Qt::AlignCenter);
    m_pageEdit->setValidator(new QIntValidator(1, 1000000, m_pageEdit));
    insertItem(toolCount(), m_pageEdit);
    m_pageCount = new QLabel(m_toolbar);
    m_pageCount->setObjectName(QStringLiteral("PageCountL"));
    insertItem(toolCount(), m_pageCount);
    add(ToolNext, "NextB", QStringLiteral("Trang sau"), "go-next");
    add(ToolLast, "LastB", QStringLiteral("Trang cuối"), "go-last");
    addSeparator();
    add(ToolDesigner, "DesignerB", QStringLiteral("Thiết kế"), "document-edit");
    // The stretch pushes what follows to the right edge. It is in the layout but not in m_items,
    // which is why insertItem() has to skip it.
    m_toolLayout->addStretch(1);
    add(ToolCancel, "CancelB", QStringLiteral("Đóng"), "window-close");
    tool(ToolCancel)->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // Find bar, shown by the find tool.
    m_findBar = new QFrame(this);
    m_findBar->setObjectName(QStringLiteral("FindBar"));
    auto* fl = new QHBoxLayout(m_findBar);
    fl->setContentsMargins(4, 2, 4, 2);
    fl->addWidget(new QLabel(QStringLiteral("Tìm:"), m_findBar));
    m_findEdit = new QLineEdit(m_findBar);
    m_findEdit->setObjectName(QStringLiteral("FindE"));
    fl->addWidget(m_findEdit, 1);
    auto* findFirst = new QPushButton(QStringLiteral("Tìm"), m_findBar);
    findFirst->setObjectName(QStringLiteral("FindFirstB"));
    auto* findNextB = new QPushButton(QStringLiteral("Tìm tiếp"), m_findBar);
    findNextB->setObjectName(QStringLiteral("FindNextB"));
    fl->addWidget(findFirst);
    fl->addWidget(findNextB);
    m_findBar->hide();
    outer->addWidget(m_findBar);

    auto* split = new QSplitter(Qt::Horizontal, this);
    m_thumbs = new PageView(split);
    m_thumbs->setObjectName(QStringLiteral("ThumbnailView"));
    m_thumbs->setThumbnailMode(true);
    m_thumbs->setZoom(0.18);
    m_thumbs->hide();
    m_view = new PageView(split);
    m_view->setObjectName(QStringLiteral("PageView"));
    split->addWidget(m_thumbs);
    split->addWidget(m_view);
    split->setStretchFactor(1, 1);
    split->setSizes({170, 800});
    outer->addWidget(split, 1);

    // Reacts to a choice by the user; activated is not emitted when syncZoomCombo() sets the
    // index, so the two do not call each other in a loop.
    connect(m_zoomCombo, &QComboBox::activated, this, [this](int index) {
        if (m_locked)
            return;
        emit toolClicked(ToolZoomCombo);
        if (m_toolHandler && m_toolHandler(ToolZoomCombo))
            return;
        const double z = m_zoomCombo->itemData(index).toDouble();
        setZoom(z == -1.0 ? m_view->pageWidthZoom() : z == -2.0 ? m_view->wholePageZoom() : z);
    });
    connect(m_pageEdit, &QLineEdit::returnPressed, this, [this] { setCurrentPage(m_pageEdit->text().toInt()); });
    // The page view leads and the thumbnails follow. The view's index from 0 becomes a page number
    // from 1 in the signal, so index 4 is announced as page 5.
    connect(m_view, &PageView::currentPageChanged, this, [this](int p) {
        m_thumbs->setCurrentPage(p);
        updatePageControls();
        emit currentPageChanged(p + 1);
    });
    connect(m_thumbs, &PageView::pageClicked, this, [this](int p) {
        if (!m_locked)
            setCurrentPage(p + 1);
    });
    connect(m_view, &PageView::doubleClicked, this, [this] {
        if (m_fullScreen)
            setFullScreen(false);
    });
    // Starts a new search at page 1, and reports a miss in a message box.
    const auto doFind = [this] {
        if (!m_locked && !find(m_findEdit->text(), 1))
            QMessageBox::information(this, QStringLiteral("Tìm kiếm"),
                                     QStringLiteral("Không tìm thấy \"%1\".").arg(m_findEdit->text()));
    };
    // Enter on an unchanged text with a match moves to the next match; an edited text, or one
    // without a match, starts afresh.
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this, doFind] {
        if (m_hit.found() && m_search == m_findEdit->text())
            findNext();
        else
            doFind();
    });
    connect(findFirst, &QPushButton::clicked, this, doFind);
    connect(findNextB, &QPushButton::clicked, this, [this, doFind] {
        if (m_locked)
            return;
        if (m_search != m_findEdit->text() || !m_hit.found())
            doFind();
        else if (!findNext())
            QMessageBox::information(this, QStringLiteral("Tìm kiếm"),
                                     QStringLiteral("Không còn \"%1\" ở các trang sau.").arg(m_search));
    });

    m_moreTimer = new QTimer(this);
    // An interval of 0 fires each time the event loop has handled its pending events, so layout
    // steps alternate with user input.
    m_moreTimer->setInterval(0);
    connect(m_moreTimer, &QTimer::timeout, this, &ReportPreview::prepareMore);

    // Both calls need the toolbar complete: updatePageControls() uses the buttons that tool()
    // returns without a null check.
    syncZoomCombo();
    updatePageControls();
}

// Both functions are needed. If either is empty, both are dropped and the report counts as whole.
// Call it after setReport(), which ends any preparation already set.
void ReportPreview::setPreparation(std::function<bool(int)> more, std::function<void()> finish) {
    m_more = std::move(more);
    m_finish = std::move(finish);
    if (m_more && m_finish)
        m_moreTimer->start();
    else
        endPreparation();
    // Whether Next and Last are enabled depends on isComplete(), which has just changed.
    updatePageControls();
}

void ReportPreview::endPreparation() {
    m_more = nullptr;
    m_finish = nullptr;
    m_moreTimer->stop();
}

bool ReportPreview::stepPreparation() {
    // Runs a copy, because setReport() called from inside the step clears m_more and would destroy
    // the function while it is running.
    const auto more = m_more; // the host may set another report from inside the call
    const bool remain = more(kLayoutStepMs);
    // An empty m_more means the report was replaced during the step, so the answer in `remain`
    // belongs to the old one and is dropped.
    if (!m_more)
        return false;
    if (!remain)
        endPreparation();
    return true;
}

void ReportPreview::prepareMore() {
    if (!m_more) {
        m_moreTimer->stop();
        return;
    }
    if (stepPreparation())
        pagesAdded();
}

// Takes a copy of the function and ends the preparation before running it. A nested
// completeReport() or report() call from the host then finds m_finish empty and returns, instead
// of starting the layout again.
void ReportPreview::completeReport() {
    if (!m_finish)
        return;
    const auto finish = m_finish;
    endPreparation();
    finish();
    pagesAdded();
}

// Tests `enough` before each step, so nothing is laid out when it already holds. The views are
// refreshed once at the end rather than per step; if the host replaces the report midway,
// setReport() has already refreshed them.
void ReportPreview::prepareUntil(const std::function<bool()>& enough) {
    bool added = false;
    while (m_more && !enough()) {
        if (!stepPreparation())
            return;
        added = true;
    }
    if (added)
        pagesAdded();
}

void ReportPreview::pagesAdded() {
    m_view->pagesAdded();
    m_thumbs->pagesAdded();
    updatePageControls();
}

// The member is read after completeReport(), since the host may set another report, or none, while
// finishing.
const PreparedReport* ReportPreview::report() {
    completeReport();
    return m_report;
}

QToolButton* ReportPreview::makeButton(const PreviewTool& t) {
    auto* b = new QToolButton(m_toolbar);
    b->setObjectName(t.objectName);
    b->setText(t.caption);
    b->setToolTip(t.tooltip);
    b->setIcon(t.icon);
    // Without an icon, as when the icon theme lacks the name, the button shows its caption instead
    // of standing blank.
    b->setToolButtonStyle(t.icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    b->setProperty(kToolId, t.id);
    // Copied because the click handler outlives `t`, which is a reference to the caller's tool.
    const int id = t.id;
    connect(b, &QToolButton::clicked, this, [this, id] { triggerTool(id); });
    return b;
}

void ReportPreview::insertItem(int index, QWidget* w) {
    index = std::clamp(index, 0, toolCount());
    // The layout holds the tools in order, with the stretch before the last tool once it exists.
    int layoutIndex = index;
    // Turns a list index into a layout index by stepping over the stretch. With three tools before
    // the stretch, the stretch sits at layout position 3; list index 3 then becomes layout index
    // 4, to the right of the stretch beside the close tool.
    for (int i = 0; i < m_toolLayout->count() && i <= layoutIndex; ++i)
        if (m_toolLayout->itemAt(i)->spacerItem())
            ++layoutIndex;
    m_toolLayout->insertWidget(layoutIndex, w);
    // m_items must receive the widget at the same place as the layout, or later indices would
    // point at the wrong neighbours.
    m_items.insert(m_items.begin() + index, w);
}

void ReportPreview::addSeparator() {
    auto* sep = new QFrame(m_toolbar);
    sep->setFrameShape(QFrame::VLine);
    sep->setFrameShadow(QFrame::Sunken);
    insertItem(toolCount(), sep);
}

QWidget* ReportPreview::toolAt(int index) const {
    return index >= 0 && index < toolCount() ? m_items[std::size_t(index)] : nullptr;
}

// A host's button without the property reads as 0, which no standard tool uses, since their
// identifiers start at 1.
QToolButton* ReportPreview::tool(int id) const {
    for (QWidget* w : m_items)
        if (auto* b = qobject_cast<QToolButton*>(w); b && b->property(kToolId).toInt() == id)
            return b;
    return nullptr;
}

int ReportPreview::indexOf(const QWidget* w) const {
    const auto it = std::find(m_items.begin(), m_items.end(), w);
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

QToolButton* ReportPreview::insertTool(int index, const PreviewTool& t) {
    QToolButton* b = makeButton(t);
    insertItem(index, b);
    return b;
}

void ReportPreview::insertWidget(int index, QWidget* widget) {
    widget->setParent(m_toolbar);
    insertItem(index, widget);
    widget->show();
}

// The signal goes out before the handler is asked, so listeners also hear of clicks that the
// handler then consumes.
void ReportPreview::triggerTool(int id) {
    if (m_locked)
        return;
    emit toolClicked(id);
    if (m_toolHandler && m_toolHandler(id))
        return;
    runBuiltIn(id);
}

void ReportPreview::runBuiltIn(int id) {
    switch (id) {
    case ToolFirst: setCurrentPage(1); break;
    case ToolPrior: setCurrentPage(currentPage() - 1); break;
    case ToolNext: setCurrentPage(currentPage() + 1); break;
    case ToolLast:
        // Needed here because the number of pages laid out so far is never past the end, so
        // setCurrentPage() alone would not complete the report and would stop at a provisional
        // last page.
        completeReport();
        setCurrentPage(pageCount());
        break;
    case ToolZoomPlus: zoomIn(); break;
    case ToolZoomMinus: zoomOut(); break;
    case ToolThumbnails: setThumbnailsVisible(!thumbnailsVisible()); break;
    case ToolFullScreen: setFullScreen(!m_fullScreen); break;
    case ToolFind:
        m_findBar->setVisible(!m_findBar->isVisible());
        if (m_findBar->isVisible())
            m_findEdit->setFocus();
        break;
    case ToolExportPdf: exportPdf(); break;
    case ToolCancel:
        // A preview that is itself the top-level window is left open; otherwise the surrounding
        // window gets a normal close request, which it may refuse.
        if (window() != this)
            window()->close();
        break;
    default: break; // print, page settings and the host's tools do what the host connects to them
    }
}

void ReportPreview::exportPdf() {
    completeReport();
    // Checked after completion, because finishing the layout may have left another report or none.
    if (!m_report || m_report->pageCount() == 0)
        return;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Lưu báo cáo thành tệp PDF"), QString(),
                                                      QStringLiteral("Tệp PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    QString error;
    const ProgressOver over(m_outputProgress, this);
    // Stopped by "Huỷ bỏ" or a termination signal, no file is written and nothing needs saying.
    if (!savePdf(*m_report, path, {}, &error, m_outputProgress) && !ui::stopRequested(m_outputProgress))
        QMessageBox::warning(this, QStringLiteral("Thông báo"),
                             QStringLiteral("Không ghi được tệp PDF %1: %2").arg(path, error));
}

// Ends the old preparation first, so that no pending step runs for a report that is no longer
// shown. The last hit is dropped because it points into the old pages.
void ReportPreview::setReport(const PreparedReport* report) {
    endPreparation();
    m_report = report;
    m_hit = {};
    m_view->setReport(report);
    m_thumbs->setReport(report);
    updatePageControls();
}

int ReportPreview::pageCount() const { return m_report ? m_report->pageCount() : 0; }

int ReportPreview::currentPage() const { return pageCount() > 0 ? m_view->currentPage() + 1 : 0; }

void ReportPreview::setCurrentPage(int page) {
    // A page past those laid out completes the report before the clamp. With 12 of 40 pages ready,
    // asking for 30 lays out the rest and passes index 29 to the view; asking for 99 ends on index
    // 39. Next on the last page laid out takes the same way.
    if (page > pageCount())
        completeReport();
    // Must precede the clamp, whose upper bound would otherwise be 0, below its lower bound of 1.
    if (pageCount() == 0)
        return;
    m_view->setCurrentPage(std::clamp(page, 1, pageCount()) - 1);
    updatePageControls();
}

void ReportPreview::updatePageControls() {
    const int n = pageCount();
    m_pageEdit->setText(n > 0 ? QString::number(currentPage()) : QString());
    m_pageCount->setText(QStringLiteral("/ %1").arg(n));
    // While pages are still coming, the last page laid out does not count as the end, so Next and
    // Last stay enabled. With no pages and no preparation, all four arrows are disabled.
    const bool atFirst = currentPage() <= 1, atLast = isComplete() && currentPage() >= n;
    tool(ToolFirst)->setEnabled(!atFirst);
    tool(ToolPrior)->setEnabled(!atFirst);
    tool(ToolNext)->setEnabled(!atLast);
    tool(ToolLast)->setEnabled(!atLast);
}

double ReportPreview::zoom() const { return m_view->zoom(); }

void ReportPreview::setZoom(double zoom) {
    m_view->setZoom(zoom);
    syncZoomCombo();
}

void ReportPreview::syncZoomCombo() {
    const int i = m_zoomCombo->findText(percent(zoom()));
    if (i >= 0)
        m_zoomCombo->setCurrentIndex(i);
    else
        m_zoomCombo->setEditText(percent(zoom()));
}

// From a fitted zoom such as 0.87 this goes to 1.0. The tolerance keeps a zoom that equals a step
// up to rounding from selecting that same step again; beyond 4.0 nothing happens.
void ReportPreview::zoomIn() {
    for (double z : zoomSteps())
        if (z > zoom() + 1e-6) {
            setZoom(z);
            return;
        }
}

void ReportPreview::zoomOut() {
    const auto& steps = zoomSteps();
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        if (*it < zoom() - 1e-6) {
            setZoom(*it);
            return;
        }
}

void ReportPreview::setContinuous(bool continuous) { m_view->setContinuous(continuous); }

void ReportPreview::setThumbnailsVisible(bool visible) {
    m_thumbs->setVisible(visible);
    // Brings the panel to the page in view after it has been shown.
    if (visible)
        m_thumbs->setCurrentPage(m_view->currentPage());
}

bool ReportPreview::thumbnailsVisible() const { return m_thumbs->isVisible(); }

void ReportPreview::setFullScreen(bool on) {
    // A repeated call must stop here: entering twice would overwrite the saved state with the
    // hidden thumbnails and the full-screen window.
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    QWidget* w = window();
    if (on) {
        // Saved before anything is hidden or the window state changes, because both values are
        // read from the live widgets.
        m_thumbsBeforeFullScreen = thumbnailsVisible();
        m_wasMaximized = w->isMaximized();
        m_toolbar->hide();
        m_findBar->hide();
        m_thumbs->hide();
        w->showFullScreen();
    } else {
        m_toolbar->show();
        m_thumbs->setVisible(m_thumbsBeforeFullScreen);
        if (m_wasMaximized)
            w->showMaximized();
        else
            w->showNormal();
    }
}

bool ReportPreview::find(const QString& text, int fromPage, bool laidOut) {
    if (!laidOut)
        completeReport();
    m_search = text;
    // Converts the page number from 1 to an index from 0, treating 0 and below as the first page.
    // With no report the hit is empty, and setMark() then marks nothing.
    m_hit = m_report ? findText(*m_report, text, std::max(0, fromPage - 1)) : FindHit{};
    m_view->setMark(m_hit);
    updatePageControls();
    return m_hit.found();
}

bool ReportPreview::findNext() {
    if (!m_report || !m_hit.found())
        return false;
    const FindHit next = report::findNext(*m_report, m_search, m_hit);
    // When no further match exists, the old hit and its mark stay, so the next call searches from
    // the same place.
    if (!next.found())
        return false;
    m_hit = next;
    m_view->setMark(m_hit);
    updatePageControls();
    return true;
}

ProgressOver::ProgressOver(ui::Progress* progress, QWidget* over) {
    // A cross-cast: the progress may or may not be a widget. Null, a non-window or a preview
    // without a native window yet leaves m_progress empty, and the destructor then does nothing.
    auto* shown = dynamic_cast<QWidget*>(progress);
    QWidget* window = over ? over->window() : nullptr;
    if (!shown || !shown->isWindow() || !window || !window->windowHandle())
        return;
    if (!shown->windowHandle())
        shown->winId(); // the progress's window, made now rather than at its first stage
    m_progress = shown->windowHandle();
    if (!m_progress)
        return;
    m_before = m_progress->transientParent();
    m_progress->setTransientParent(window->windowHandle());
}

ProgressOver::~ProgressOver() {
    // Both pointers clear themselves when their window is destroyed. A vanished progress is
    // skipped, and a vanished former parent leaves the progress with none.
    if (m_progress)
        m_progress->setTransientParent(m_before);
}

} // namespace report
