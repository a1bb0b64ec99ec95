#pragma once
// The report preview: a widget that a dialog or another window embeds. It shows a prepared report (page
// area with zoom, thumbnails, full screen, find) under a toolbar that is an ordered list of tools.
//
// Every tool has an identifier. A click first reaches the host (toolHandler, then the toolClicked
// signal) with that identifier; the built-in action runs unless the handler answered true. The print and
// page-settings tools have no built-in action: they do what the host connects to them.

#include "platform/report/layout/Find.h"
#include "platform/report/layout/PreparedReport.h"
#include "platform/ui/Progress.h"

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class QWindow;

namespace report {

class PageView;

// Identifiers of the standard tools.
enum StandardTool : int {
    ToolPrint = 1,
    ToolPageSettings,
    ToolOpen,
    ToolSave,
    ToolExportPdf,
    ToolFind,
    ToolOutline,
    ToolThumbnails,
    ToolZoomMinus,
    ToolZoomCombo,
    ToolZoomPlus,
    ToolFullScreen,
    ToolFirst,
    ToolPrior,
    ToolNext,
    ToolLast,
    ToolDesigner,
    ToolCancel,
};

struct PreviewTool {
    int id = 0;
    QString objectName;
    QString caption;
    QString tooltip;
    QIcon icon;
};

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(QWidget* parent = nullptr);

    // The report shown (not owned). Call again after the report was prepared anew: the current page is
    // kept where it still exists. Ends a preparation set with setPreparation.
    void setReport(const PreparedReport* report);
    // The report shown, whole (a report still being laid out is completed first).
    const PreparedReport* report();

    // The report shown is still being laid out: `more(milliseconds)` lays out more pages for about that
    // long and answers whether pages remain; `finish()` lays out the rest. Neither may throw; a host
    // whose layout fails shows why and sets another report (or none). While pages remain the preview
    // calls `more` whenever it is idle and shows the pages as they come; it calls `finish` first for what
    // needs every page: find, the last page or one past those laid out, PDF export, report().
    void setPreparation(std::function<bool(int milliseconds)> more, std::function<void()> finish);
    // Lays out the rest of a report still being laid out; nothing when it is whole.
    void completeReport();
    // Lays out more of a report still being laid out, a step at a time, until `enough()` answers true or no
    // pages remain; the pages laid out show when it ends.
    void prepareUntil(const std::function<bool()>& enough);
    bool isComplete() const { return !m_finish; }

    // --- toolbar ------------------------------------------------------------------------------------
    int toolCount() const { return int(m_items.size()); }
    // The widget at `index` (a tool button, a separator or a host's widget); null when out of range.
    QWidget* toolAt(int index) const;
    // The tool with identifier `id`; null when absent.
    QToolButton* tool(int id) const;
    int indexOf(const QWidget* w) const;
    // Inserts a tool at `index` (clamped to the list) and returns its button.
    QToolButton* insertTool(int index, const PreviewTool& tool);
    // Inserts any widget of the host (a label, a combo box) at `index`; the preview takes ownership.
    void insertWidget(int index, QWidget* widget);
    // Called with the identifier before the built-in action; answering true skips the built-in action.
    void setToolHandler(std::function<bool(int id)> handler) { m_toolHandler = std::move(handler); }
    // Runs tool `id` as a click would.
    void triggerTool(int id);

    // --- pages --------------------------------------------------------------------------------------
    // Pages numbered from 1; 0 when no report is shown.
    int currentPage() const;
    void setCurrentPage(int page);
    int pageCount() const;

    double zoom() const;
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void setContinuous(bool continuous);

    void setThumbnailsVisible(bool visible);
    bool thumbnailsVisible() const;
    void setFullScreen(bool on);
    bool isFullScreen() const { return m_fullScreen; }

    // --- find ---------------------------------------------------------------------------------------
    // Finds `text` from page `fromPage` (from 1), shows and marks the first match. False when absent. A
    // report still being laid out is completed first, unless `laidOut` asks for the pages laid out so far
    // only.
    bool find(const QString& text, int fromPage = 1, bool laidOut = false);
    // The match after the marked one. False when there is none.
    bool findNext();
    FindHit currentHit() const { return m_hit; }
    QString lastSearch() const { return m_search; }

    // Locked, the preview ignores its tools and keys (the host locks it while printing).
    void setLocked(bool locked) { m_locked = locked; }
    bool isLocked() const { return m_locked; }

    PageView* pageView() const { return m_view; }

    // The progress window that the PDF tool shows its pages on and that can stop it ("Huỷ bỏ"); not owned,
    // none: nothing shown (report::savePdf).
    void setOutputProgress(ui::Progress* progress) { m_outputProgress = progress; }

    // The zooms the zoom tools step through.
    static const std::vector<double>& zoomSteps();

signals:
    void toolClicked(int id);
    void currentPageChanged(int page); // from 1

private:
    QToolButton* makeButton(const PreviewTool& t);
    void insertItem(int index, QWidget* w);
    void addSeparator();
    void runBuiltIn(int id);
    void exportPdf();
    void updatePageControls();
    void syncZoomCombo();
    // One layout step of the report under way, ending the preparation when no pages remain; false when
    // the host set another report (or none) from inside the step.
    bool stepPreparation();
    void prepareMore();
    void pagesAdded();
    void endPreparation();

    const PreparedReport* m_report = nullptr;
    ui::Progress* m_outputProgress = nullptr;
    QWidget* m_toolbar = nullptr;
    QHBoxLayout* m_toolLayout = nullptr;
    std::vector<QWidget*> m_items;
    PageView* m_view = nullptr;
    PageView* m_thumbs = nullptr;
    QWidget* m_findBar = nullptr;
    QLineEdit* m_findEdit = nullptr;
    QComboBox* m_zoomCombo = nullptr;
    QLineEdit* m_pageEdit = nullptr;
    QLabel* m_pageCount = nullptr;
    std::function<bool(int)> m_toolHandler;
    std::function<bool(int)> m_more;
    std::function<void()> m_finish;
    QTimer* m_moreTimer = nullptr;
    FindHit m_hit;
    QString m_search;
    bool m_locked = false;
    bool m_fullScreen = false;
    bool m_thumbsBeforeFullScreen = false;
    bool m_wasMaximized = false;
};

// While it lives, the progress window of a preview's output (when `progress` is a window) stands over the window
// of `over`: the window system keeps that window, not the progress's owner (the main window), in front while the
// pages are written, and gives it back the user's input once the progress is taken off the screen. Only the
// window it stands over changes (its transient parent): the progress keeps its owner, and stays enabled while
// the preview is locked, so that "Huỷ bỏ" still answers. The window stood over before is given back at the end.
class ProgressOver {
public:
    ProgressOver(ui::Progress* progress, QWidget* over);
    ~ProgressOver();
    ProgressOver(const ProgressOver&) = delete;
    ProgressOver& operator=(const ProgressOver&) = delete;

private:
    QPointer<QWindow> m_progress;
    QPointer<QWindow> m_before;
};

} // namespace report
