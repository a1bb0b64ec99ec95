#pragma once
// A report: a template, the data sets and variables the caller supplies, the caller's events, and the
// pages prepared from them.
//
// Preparing lays the bands out down the pages inside the margins: on each page of the template the report
// title once, the page header at the top of every page, the data bands (masters with their details, group
// headers and footers, stand-alone bands) row by row, the summary once, the page footer at the bottom of
// every page. A band that does not fit goes to the next page, with the bands kept with it (Band::keepWithNext)
// that would otherwise close the page before; growing memos grow their band. Preparing again clears the
// previous pages and runs the data sets and events afresh.

#include "platform/report/layout/FontMap.h"
#include "platform/report/layout/PreparedReport.h"
#include "platform/report/model/DataSet.h"
#include "platform/report/model/ReportError.h"
#include "platform/report/model/Template.h"
#include "platform/report/model/TemplateReader.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <QImage>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace report {

class Report;

// The caller's events. Each may change the template's objects and bands (texts, values, geometry, frames,
// visibility, heights); an exception thrown from one ends the preparation with ReportError::DataFailed.
struct ReportEvents {
    // Before the first band of a preparation.
    std::function<void(Report&)> reportStart;
    // After the last band of a preparation.
    std::function<void(Report&)> reportEnd;
    // Before each object of a band is laid out (before its value is read).
    std::function<void(Report&, ReportObject&)> beforePrint;
    // Before each band is laid out, once its memos hold their values.
    std::function<void(Report&, Band&)> format;
    // After the band's height for this row is known (`height`, template unit, may be changed), before it
    // is placed on the page.
    std::function<void(Report&, Band&, double& height)> bandBeforePrint;
    // For a long report whose pages need not all be kept: the caller's state that its events' effect on a
    // page depends on, taken at the start of every page, and put back to lay that page out again. With both
    // given and data sets that tell their position (DataSet::position), a page that begins with a template
    // page or with a data band's row is kept only as where it began and laid out again whenever it is read
    // (other pages are kept whole); the events must then set anew, for each band, what of the template
    // they change. A report that prints its page count keeps its pages whole.
    std::function<std::uint64_t()> saveState;
    std::function<void(std::uint64_t)> restoreState;
};

class Report {
public:
    Report();
    explicit Report(Template t);
    ~Report();
    // A report being prepared step by step is abandoned first (on both sides of a move).
    Report(Report&& o) noexcept;
    Report& operator=(Report&& o) noexcept;

    // Loads the template at `path`, replacing the current one and dropping prepared pages. Throws
    // ReportError (FileMissing, Malformed).
    void load(const QString& path);
    // Throws ReportError::MissingObject naming the file and the first of `names` the template lacks.
    void require(const QStringList& names) const { requireObjects(m_template, names); }

    Template& tmpl() { return m_template; }
    const Template& tmpl() const { return m_template; }
    Unit unit() const { return m_template.unit; }

    // Found by name without regard to case; null when absent.
    ReportObject* findObject(const QString& name) { return m_template.findObject(name); }
    Band* findBand(const QString& name) { return m_template.findBand(name); }
    Page* findPage(const QString& name) { return m_template.findPage(name); }
    // As findObject, but throws ReportError::MissingObject when absent.
    ReportObject& object(const QString& name);

    // Registers the data set named `name` (not owned; it must outlive the preparation). Null removes it.
    void setDataSet(const QString& name, DataSet* set);
    DataSet* dataSet(const QString& name) const;

    // Sets a variable's expression (a number, a quoted literal 'text', ...), declaring it when absent.
    void setVariable(const QString& name, const QString& expression);
    bool hasVariable(const QString& name) const { return m_template.findVariable(name) != nullptr; }
    // A text as a quoted literal of the expression language ('it''s').
    static QString quoted(const QString& text);

    ReportEvents& events() { return m_events; }
    FontMap& fontMap() { return m_fontMap; }
    const FontMap& fontMap() const { return m_fontMap; }

    // Prepares the pages. On failure throws ReportError (DataFailed for a data set or event that threw, or
    // a data band whose set is not registered) and leaves no prepared pages.
    void prepare();
    bool isPrepared() const { return m_prepared; }

    // Prepares the pages a part at a time, for a preview that shows the first pages while the rest are
    // still laid out. beginPreparing lays out until `firstPages` pages are complete (or the report
    // ends); prepareMore goes on for about `milliseconds` and answers whether pages remain;
    // finishPreparing lays out the rest. Between these calls prepared() holds the pages complete so far
    // (a report that prints its page count shows its pages once whole) and nothing else of the report
    // may be changed. A failure throws as prepare() does, from the call during which it happened, and
    // leaves no pages. The layout runs on a thread of its own, but only while one of these calls waits
    // for it: the data sets and events are never used from two threads at once.
    void beginPreparing(int firstPages = 1);
    bool prepareMore(int milliseconds);
    void finishPreparing();
    bool isPreparing() const { return m_stepper != nullptr; }
    // Abandons a preparation begun step by step; the pages laid out so far are dropped.
    void cancelPreparing();
    const PreparedReport& prepared() const { return m_pages; }
    int pageCount() const { return m_pages.pageCount(); }
    // While preparing: the number (from 1) of the page being filled.
    int currentPage() const { return m_currentPage; }
    // While a page header is laid out (its events): the band whose row begins the page's body, that is the
    // band that did not fit on the page before or, when bands kept with it were carried over with it, the
    // first of those; null on the first page of a template page and outside page headers.
    const Band* pageOpener() const { return m_pageOpener; }
    // Where page `page` (from 0, among those prepared) began in the rows of data set `name`: the set's
    // position (DataSet::position) when the page is kept as where it began while a band of that set was under
    // way; nullopt otherwise.
    std::optional<std::int64_t> pageStartRow(int page, const QString& name) const;

private:
    friend class Layout;
    struct Stepper;
    struct Checkpoint;
    void layOutAgain(std::size_t page, PreparedPage& out);
    void adoptPages(PreparedReport&& pages);
    void layOut(std::function<void(int)> pageDone);
    ReportError failed(std::exception_ptr e);
    void step(int pages, std::chrono::steady_clock::time_point until);

    Template m_template;
    QHash<QString, DataSet*> m_dataSets; // key: name in lower case
    ReportEvents m_events;
    FontMap m_fontMap;
    PreparedReport m_pages;
    bool m_prepared = false;
    int m_currentPage = 0;
    const Band* m_pageOpener = nullptr;
    std::unique_ptr<Stepper> m_stepper;
    std::vector<Checkpoint> m_checkpoints; // where each page began, by page
    std::map<QString, QImage> m_pictures;  // the pictures of the preparation, by file
};

} // namespace report
