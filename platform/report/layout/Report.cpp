#include "platform/report/layout/Report.h"

#include "platform/report/model/Expression.h"
#include "platform/report/model/NumberFormat.h"
#include "platform/report/model/TemplateReader.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace report {

namespace {

// The device text is measured on: 96 dots per inch, whatever the screen, so that a layout does not
// depend on the display it was prepared on.
const QImage& measureDevice() {
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(3780); // 96 dpi
        img.setDotsPerMeterY(3780);
        return img;
    }();
    return device;
}

// Raised inside the layout to leave it at once with a message; converted to ReportError at the top.
struct LayoutFailure {
    QString object;
    QString message;
};

} // namespace

class Layout : public ExpressionContext {
public:
    // Lays the report out into `out` (emptied first). `pageDone`, when given, is called after each page
    // is complete with the number of pages complete.
    Layout(Report& r, int totalPages, PreparedReport& out, std::function<void(int)> pageDone = {})
        : m_r(r), m_t(r.m_template), m_out(out), m_total(totalPages), m_pageDone(std::move(pageDone)) {
        m_out.clear();
        m_out.unit = m_t.unit;
    }

    void run() {
        if (m_r.m_events.reportStart)
            m_r.m_events.reportStart(m_r);
        for (Page& p : m_t.pages) {
            if (!p.visible)
                continue;
            m_tp = &p;
            startPage(true);
            for (Band& b : p.bands)
                if (isTopData(b))
                    runData(b);
            for (Band& b : p.bands)
                if (b.kind == BandKind::Summary)
                    emitBand(b, nullptr);
            finishPage();
        }
        closePage();
        if (m_r.m_events.reportEnd)
            m_r.m_events.reportEnd(m_r);
    }

    bool usesTotalPages() const { return m_usesTotal; }

    // ExpressionContext
    QVariant field(const QString& dataSet, const QString& name) override {
        // Memos of a band name the same set row after row: remember the last one found.
        if (!m_lastSet || dataSet != m_lastSetName) {
            m_lastSetName = dataSet;
            m_lastSet = m_r.dataSet(dataSet);
        }
        DataSet* ds = m_lastSet;
        if (!ds)
            throw LayoutFailure{dataSet, QStringLiteral("the data set \"%1\" is not registered").arg(dataSet)};
        return ds->GetValue(name);
    }
    // A variable's value within one evaluation of a text's expression is found once: the fields and the
    // page it depends on do not change during it, and a variable named ten times by each of sixteen levels
    // would otherwise be evaluated ten to the sixteenth times.
    QVariant variable(const QString& name) override {
        const Variable* v = m_t.findVariable(name);
        if (!v || m_depth > MaxVariableNesting)
            return {};
        if (m_depth == 0)
            m_variableValues.clear();
        if (const auto known = m_variableValues.find(v); known != m_variableValues.end())
            return known->second;
        auto e = compiledExpression(v->expression);
        if (!e)
            return v->expression; // not an expression: the text as it stands
        ++m_depth;
        QVariant result = e->evaluate(*this);
        --m_depth;
        m_variableValues[v] = result;
        return result;
    }
    int pageNumber() override { return m_pageCount; }
    int totalPages() override {
        m_usesTotal = true;
        return m_total;
    }

private:
    static bool isDataKind(BandKind k) {
        return k == BandKind::MasterData || k == BandKind::DetailData || k == BandKind::Data;
    }
    static bool isTopData(const Band& b) {
        return (b.kind == BandKind::MasterData || b.kind == BandKind::Data) && b.master.isEmpty();
    }

    double u(double mm) const { return fromMm(mm, m_t.unit); }

    std::shared_ptr<const Expression> compiledExpression(const QString& source) {
        auto it = m_expressions.find(source);
        if (it == m_expressions.end())
            it = m_expressions.emplace(source, parseExpression(source)).first;
        return it->second;
    }

    const CompiledText& compiled(const ReportObject& o) {
        auto& slot = m_texts[&o];
        if (!slot.valid || slot.source != o.text) {
            slot.source = o.text;
            slot.text = compileText(o.text);
            slot.valid = true;
        }
        return slot.text;
    }

    // --- pages -------------------------------------------------------------------------------------
    void titles() {
        for (Band& b : m_tp->bands)
            if (b.kind == BandKind::ReportTitle)
                emitBand(b, nullptr);
    }

    // A new output page with its page header; on the first page of a template page also the report
    // title, above or below the page header as the page says.
    void startPage(bool first) {
        closePage();
        PreparedPage& pg = m_page;
        pg.paperWidthMm = m_tp->paperWidth;
        pg.paperHeightMm = m_tp->paperHeight;
        pg.orientation = m_tp->orientation;
        pg.width = u(m_tp->paperWidth);
        pg.height = u(m_tp->paperHeight);
        m_pageOpen = true;
        ++m_pageCount;
        m_r.m_currentPage = m_pageCount;
        m_y = u(m_tp->topMargin);
        m_footerHeight = 0;
        for (const Band& b : m_tp->bands)
            if (b.kind == BandKind::PageFooter && b.visible)
                m_footerHeight += b.height;
        if (first && m_tp->titleBeforeHeader)
            titles();
        m_inHeader = true;
        for (Band& b : m_tp->bands)
            if (b.kind == BandKind::PageHeader)
                emitBand(b, nullptr);
        m_inHeader = false;
        m_bodyTop = m_y;
        if (first && !m_tp->titleBeforeHeader)
            titles();
    }

    // The page being filled goes into the prepared pages; its lists are kept for the next page's items.
    void closePage() {
        if (!m_pageOpen)
            return;
        m_out.pages.push_back(m_page);
        m_page.fills.clear();
        m_page.pictures.clear();
        m_page.texts.clear();
        m_page.frames.clear();
        m_page.lines.clear();
        m_pageOpen = false;
        // A report that prints its page count is laid out whole (twice) before its pages are shown.
        if (m_pageDone && !m_usesTotal)
            m_pageDone(m_out.pageCount());
    }

    void finishPage() {
        double footerTotal = 0;
        for (const Band& b : m_tp->bands)
            if (b.kind == BandKind::PageFooter && b.visible)
                footerTotal += b.height;
        m_y = std::max(m_y, u(m_tp->paperHeight - m_tp->bottomMargin) - footerTotal);
        m_inHeader = true; // footers never break the page
        for (Band& b : m_tp->bands)
            if (b.kind == BandKind::PageFooter)
                emitBand(b, nullptr);
        m_inHeader = false;
    }

    double bodyBottom() const { return u(m_tp->paperHeight - m_tp->bottomMargin) - m_footerHeight; }

    // --- data --------------------------------------------------------------------------------------
    void runData(Band& b) {
        DataSet* ds = m_r.dataSet(b.dataSet);
        if (!ds)
            throw LayoutFailure{b.name, QStringLiteral("the data set \"%1\" of band \"%2\" is not registered")
                                            .arg(b.dataSet, b.name)};
        std::vector<Band*> groups, details;
        for (Band& g : m_tp->bands) {
            if (g.kind == BandKind::GroupHeader && g.dataBand.compare(b.name, Qt::CaseInsensitive) == 0)
                groups.push_back(&g);
            if (g.kind == BandKind::DetailData && g.master.compare(b.name, Qt::CaseInsensitive) == 0)
                details.push_back(&g);
        }
        std::vector<QVariant> last(groups.size());
        bool started = false;
        ds->First();
        while (!ds->EndTest()) {
            if (!groups.empty()) {
                std::vector<QVariant> now(groups.size());
                for (std::size_t i = 0; i < groups.size(); ++i)
                    now[i] = ds->GetValue(groups[i]->groupField);
                std::size_t level = groups.size();
                for (std::size_t i = 0; i < groups.size(); ++i)
                    if (!started || now[i] != last[i]) {
                        level = i;
                        break;
                    }
                if (level < groups.size()) {
                    if (started)
                        groupFooters(groups, level, ds);
                    for (std::size_t i = level; i < groups.size(); ++i)
                        if (!groups[i]->hidden)
                            emitBand(*groups[i], ds);
                    last = std::move(now);
                    started = true;
                }
            }
            emitBand(b, ds);
            for (Band* d : details)
                runData(*d);
            ds->Next();
        }
        if (started)
            groupFooters(groups, 0, ds);
    }

    void groupFooters(const std::vector<Band*>& groups, std::size_t level, DataSet* ds) {
        for (std::size_t i = groups.size(); i-- > level;)
            for (Band& f : m_tp->bands)
                if (f.kind == BandKind::GroupFooter && f.group.compare(groups[i]->name, Qt::CaseInsensitive) == 0)
                    emitBand(f, ds);
    }

    // --- bands -------------------------------------------------------------------------------------
    void emitBand(Band& b, DataSet* ds) {
        ReportEvents& ev = m_r.m_events;
        for (ReportObject& o : b.objects) {
            if (ev.beforePrint)
                ev.beforePrint(m_r, o);
            if (o.kind != ObjectKind::Memo)
                continue;
            if (!o.dataField.isEmpty()) {
                if (!ds)
                    throw LayoutFailure{o.name, QStringLiteral("the memo \"%1\" is bound to a field outside a data "
                                                               "band")
                                                    .arg(o.name)};
                o.value = formatValue(ds->GetValue(o.dataField), o.displayFormat);
            } else {
                o.value = compiled(o).evaluate(*this, o.displayFormat);
            }
        }
        if (ev.format)
            ev.format(m_r, b);
        if (!b.visible)
            return;
        double height = b.height;
        std::vector<Measured> measured; // sized at the first growing memo, so that most bands allocate nothing
        for (std::size_t i = 0; i < b.objects.size(); ++i) {
            const ReportObject& o = b.objects[i];
            if (o.visible && o.kind == ObjectKind::Memo && o.canGrow && !o.value.isEmpty()) {
                measured.resize(b.objects.size());
                measured[i] = Measured::of(o, measure(o));
                height = std::max(height, o.top + std::max(o.height, measured[i].height));
            }
        }
        if (ev.bandBeforePrint)
            ev.bandBeforePrint(m_r, b, height);
        if (!m_inHeader && m_y + height > bodyBottom() + 1e-9 && m_y > m_bodyTop + 1e-9) {
            finishPage();
            startPage(false);
        }
        place(b, height, measured);
        m_y += height;
    }

    // A memo's text height with what it was measured from. Placing the band takes it again unless an event
    // changed the memo's text, font, width or padding in between.
    struct Measured {
        bool done = false;
        double height = 0;
        QString value, fontFamily;
        double fontSize = 0, width = 0, padding = 0;
        bool bold = false, italic = false, wordWrap = false;

        static Measured of(const ReportObject& o, double height) {
            return {true, height, o.value, o.fontFamily, o.fontSize, o.width, o.padding, o.bold, o.italic, o.wordWrap};
        }
        bool fits(const ReportObject& o) const {
            return done && value == o.value && fontFamily == o.fontFamily && fontSize == o.fontSize &&
                   width == o.width && padding == o.padding && bold == o.bold && italic == o.italic &&
                   wordWrap == o.wordWrap;
        }
    };

    double padding(const ReportObject& o) const {
        return o.padding >= 0 ? o.padding : 2.0 * unitsPerInch(m_t.unit) / 96.0;
    }

    // Height of the memo's text in the template's unit, wrapped to its width.
    double measure(const ReportObject& o) const {
        QFont f(m_r.m_fontMap.resolve(o.fontFamily));
        f.setPointSizeF(o.fontSize);
        f.setBold(o.bold);
        f.setItalic(o.italic);
        const QFontMetricsF fm(f, &measureDevice());
        const double perPx = unitsPerInch(m_t.unit) / 96.0;
        const double w = std::max(1.0, (o.width - 2 * padding(o)) / perPx);
        const int flags = o.wordWrap ? Qt::TextWordWrap : 0;
        const QRectF r = fm.boundingRect(QRectF(0, 0, w, 1e6), flags, o.value);
        return r.height() * perPx;
    }

    // The style of an item of `o`, shared with the items before it that look the same.
    int styleOf(const ReportObject& o, const Band& b) {
        // Most objects keep their look from row to row: compare with the look of their last item first.
        auto& last = m_lastLook[&o];
        if (last.index >= 0 && last.family == o.fontFamily && last.size == o.fontSize && last.bold == o.bold &&
            last.italic == o.italic && last.color == o.color && last.hAlign == o.hAlign && last.vAlign == o.vAlign &&
            last.wordWrap == o.wordWrap && last.padding == o.padding && last.hyperlink == o.hyperlink &&
            last.band == &b)
            return last.index;
        last = {o.fontFamily, o.fontSize, o.bold, o.italic, o.color, o.hAlign, o.vAlign, o.wordWrap, o.padding,
                o.hyperlink, &b, -1};
        last.index = newStyleOf(o, b);
        return last.index;
    }

    int newStyleOf(const ReportObject& o, const Band& b) {
        ItemStyle s;
        s.objectName = o.name;
        s.bandName = b.name;
        s.fontFamily = o.kind == ObjectKind::Memo ? m_r.m_fontMap.resolve(o.fontFamily) : QString();
        s.fontSize = o.fontSize;
        s.bold = o.bold;
        s.italic = o.italic;
        s.color = o.color;
        s.hAlign = o.hAlign;
        s.vAlign = o.vAlign;
        s.wordWrap = o.wordWrap;
        s.padding = padding(o);
        s.hyperlink = o.hyperlink;
        auto& cached = m_styles[&o];
        for (int i : cached)
            if (m_out.styles[static_cast<std::size_t>(i)] == s)
                return i;
        m_out.styles.push_back(std::move(s));
        cached.push_back(static_cast<int>(m_out.styles.size() - 1));
        return cached.back();
    }

    const QImage& picture(const QString& path) {
        auto it = m_pictures.find(path);
        if (it == m_pictures.end())
            it = m_pictures.emplace(path, QImage(path)).first;
        return it->second;
    }

    // `measured`: the memos' text heights found for the band's height, one per object of the band.
    void place(const Band& b, double height, const std::vector<Measured>& measured) {
        PreparedPage& pg = m_page;
        const double x0 = u(m_tp->leftMargin);
        for (std::size_t i = 0; i < b.objects.size(); ++i) {
            const ReportObject& o = b.objects[i];
            if (!o.visible)
                continue;
            double h = o.height;
            if (o.kind == ObjectKind::Memo) {
                if (o.stretchToBand)
                    h = std::max(0.0, height - o.top);
                else if (o.canGrow && !o.value.isEmpty())
                    h = std::max(o.height, i < measured.size() && measured[i].fits(o) ? measured[i].height : measure(o));
            }
            const QRectF rect(x0 + o.left, m_y + o.top, o.width, h);
            switch (o.kind) {
            case ObjectKind::Memo: {
                const int st = styleOf(o, b);
                if ((o.fillColor >> 24) != 0)
                    pg.fills.push_back({rect, o.fillColor, st});
                if (!o.value.isEmpty())
                    pg.texts.push_back({rect, o.value, st});
                if (o.frame.any())
                    pg.frames.push_back({rect, o.frame, st});
                break;
            }
            case ObjectKind::Picture: {
                if (o.pictureFile.isEmpty())
                    break; // no picture given
                const QImage& img = picture(o.pictureFile);
                if (!img.isNull())
                    pg.pictures.push_back({rect, img, styleOf(o, b)});
                break;
            }
            case ObjectKind::Line:
                pg.lines.push_back({rect.topLeft(), QPointF(rect.left() + o.width, rect.top() + o.height), o.lineStyle,
                                    o.lineWidth, o.color, styleOf(o, b)});
                break;
            }
        }
    }

    struct Look {
        QString family;
        double size = 0;
        bool bold = false, italic = false;
        std::uint32_t color = 0;
        HAlign hAlign = HAlign::Left;
        VAlign vAlign = VAlign::Top;
        bool wordWrap = false;
        double padding = 0;
        QString hyperlink;
        const Band* band = nullptr;
        int index = -1;
    };

    struct CompiledSlot {
        QString source;
        CompiledText text;
        bool valid = false;
    };

    Report& m_r;
    Template& m_t;
    PreparedReport& m_out;
    PreparedPage m_page; // the page being filled
    bool m_pageOpen = false;
    int m_pageCount = 0;
    int m_total = 0;
    std::function<void(int)> m_pageDone;
    bool m_usesTotal = false;
    int m_depth = 0;
    std::unordered_map<const Variable*, QVariant> m_variableValues; // of the evaluation under way
    Page* m_tp = nullptr;
    double m_y = 0;
    double m_bodyTop = 0;
    double m_footerHeight = 0;
    bool m_inHeader = false;
    std::unordered_map<const ReportObject*, CompiledSlot> m_texts;
    std::unordered_map<const ReportObject*, std::vector<int>> m_styles;
    std::unordered_map<const ReportObject*, Look> m_lastLook;
    QString m_lastSetName;
    DataSet* m_lastSet = nullptr;
    std::map<QString, std::shared_ptr<const Expression>> m_expressions;
    std::map<QString, QImage> m_pictures;
};

void Report::load(const QString& path) {
    cancelPreparing();
    m_template = loadTemplate(path);
    m_pages.clear();
    m_prepared = false;
}

ReportObject& Report::object(const QString& name) {
    if (ReportObject* o = findObject(name))
        return *o;
    throw ReportError(ReportError::Kind::MissingObject, m_template.file.toStdString(), name.toStdString(),
                      QStringLiteral("Template %1 has no object \"%2\"").arg(m_template.file, name).toStdString());
}

void Report::setDataSet(const QString& name, DataSet* set) {
    if (set)
        m_dataSets.insert(name.toLower(), set);
    else
        m_dataSets.remove(name.toLower());
}

DataSet* Report::dataSet(const QString& name) const { return m_dataSets.value(name.toLower(), nullptr); }

void Report::setVariable(const QString& name, const QString& expression) {
    if (Variable* v = m_template.findVariable(name))
        v->expression = expression;
    else
        m_template.variables.push_back({name, expression});
}

QString Report::quoted(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

namespace {

// Thrown inside a layout run step by step when the preparation is abandoned; never leaves Report.
struct Abandoned {};

} // namespace

// The preparation step by step: the layout runs on a thread of its own that works only while the
// caller waits for it, and waits while the caller works. Handing the turn over through the mutex orders
// what each side wrote before what the other reads, and no data set, event or page is used by both at
// once.
struct Report::Stepper {
    std::mutex mutex;
    std::condition_variable turnChanged;
    bool workerTurn = false;
    bool done = false;
    bool abandon = false;
    int pagesWanted = 0; // the worker hands the turn back once this many pages are complete ...
    std::chrono::steady_clock::time_point until; // ... or after this time, whichever comes first
    std::exception_ptr failure;
    std::thread worker;

    // The worker's side, after each complete page.
    void pageDone(int pages) {
        if (pages < pagesWanted && std::chrono::steady_clock::now() < until)
            return;
        std::unique_lock lock(mutex);
        workerTurn = false;
        turnChanged.notify_all();
        turnChanged.wait(lock, [this] { return workerTurn; });
        if (abandon)
            throw Abandoned{};
    }
    // The caller's side: lets the worker run until it hands the turn back.
    void run(int pages, std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(mutex);
        pagesWanted = pages;
        until = deadline;
        workerTurn = true;
        turnChanged.notify_all();
        turnChanged.wait(lock, [this] { return !workerTurn; });
    }
    void finished(std::exception_ptr e) {
        std::lock_guard lock(mutex);
        failure = std::move(e);
        done = true;
        workerTurn = false;
        turnChanged.notify_all();
    }
    ~Stepper() {
        if (!worker.joinable())
            return;
        {
            std::lock_guard lock(mutex);
            abandon = true;
            workerTurn = true;
            turnChanged.notify_all();
        }
        worker.join();
    }
};

Report::Report() = default;
Report::Report(Template t) : m_template(std::move(t)) {}
Report::~Report() = default;

Report::Report(Report&& o) noexcept { *this = std::move(o); }

Report& Report::operator=(Report&& o) noexcept {
    if (this == &o)
        return *this;
    cancelPreparing();
    o.cancelPreparing();
    m_template = std::move(o.m_template);
    m_dataSets = std::move(o.m_dataSets);
    m_events = std::move(o.m_events);
    m_fontMap = std::move(o.m_fontMap);
    m_pages = std::move(o.m_pages);
    m_prepared = o.m_prepared;
    m_currentPage = o.m_currentPage;
    o.m_prepared = false;
    o.m_currentPage = 0;
    return *this;
}

ReportError Report::failed(std::exception_ptr e) {
    m_pages.clear();
    m_currentPage = 0;
    m_prepared = false;
    const auto fail = [this](const QString& object, const QString& what) {
        return ReportError(ReportError::Kind::DataFailed, m_template.file.toStdString(), object.toStdString(),
                           QStringLiteral("Report %1 could not be prepared: %2").arg(m_template.file, what).toStdString());
    };
    try {
        std::rethrow_exception(std::move(e));
    } catch (const LayoutFailure& f) {
        return fail(f.object, f.message);
    } catch (const ReportError& r) {
        return r;
    } catch (const std::exception& x) {
        return fail({}, QString::fromUtf8(x.what()));
    } catch (...) {
        return fail({}, QStringLiteral("an unknown error"));
    }
}

void Report::layOut(std::function<void(int)> pageDone) {
    // While step by step the pages go straight into the prepared pages, where the caller reads them
    // between steps.
    const bool stepwise = static_cast<bool>(pageDone);
    PreparedReport local;
    PreparedReport& out = stepwise ? m_pages : local;
    Layout first(*this, 0, out, std::move(pageDone));
    first.run();
    // The page count is known only at the end: a report that prints it is laid out a second time.
    if (first.usesTotalPages()) {
        PreparedReport again;
        Layout second(*this, out.pageCount(), again);
        second.run();
        m_pages = std::move(again);
    } else if (!stepwise) {
        m_pages = std::move(local);
    }
    m_currentPage = 0;
    m_prepared = true;
}

void Report::prepare() {
    cancelPreparing();
    m_pages.clear();
    m_prepared = false;
    try {
        layOut({});
    } catch (...) {
        throw failed(std::current_exception());
    }
}

void Report::beginPreparing(int firstPages) {
    cancelPreparing();
    m_pages.clear();
    m_prepared = false;
    m_stepper = std::make_unique<Stepper>();
    Stepper& st = *m_stepper;
    try {
        st.worker = std::thread([this, &st] {
            {
                std::unique_lock lock(st.mutex);
                st.turnChanged.wait(lock, [&st] { return st.workerTurn; });
                if (st.abandon)
                    return;
            }
            std::exception_ptr failure;
            try {
                layOut([&st](int pages) { st.pageDone(pages); });
            } catch (const Abandoned&) {
            } catch (...) {
                failure = std::current_exception();
            }
            st.finished(std::move(failure));
        });
    } catch (const std::system_error&) {
        // No thread to be had: the report is prepared whole at once.
        m_stepper.reset();
        prepare();
        return;
    }
    step(std::max(1, firstPages), std::chrono::steady_clock::time_point::max());
}

bool Report::prepareMore(int milliseconds) {
    if (!m_stepper)
        return false;
    step(std::numeric_limits<int>::max(), std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds));
    return m_stepper != nullptr;
}

void Report::finishPreparing() {
    if (m_stepper)
        step(std::numeric_limits<int>::max(), std::chrono::steady_clock::time_point::max());
}

void Report::cancelPreparing() {
    if (!m_stepper)
        return;
    const bool whole = m_stepper->done && !m_stepper->failure;
    m_stepper.reset(); // abandons the layout and waits for its thread
    if (!whole) {
        m_pages.clear();
        m_prepared = false;
        m_currentPage = 0;
    }
}

void Report::step(int pages, std::chrono::steady_clock::time_point until) {
    m_stepper->run(pages, until);
    if (!m_stepper->done)
        return;
    m_stepper->worker.join();
    std::exception_ptr failure = m_stepper->failure;
    m_stepper.reset();
    if (failure)
        throw failed(failure);
}

} // namespace report
