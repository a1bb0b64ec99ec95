#include "platform/report/layout/Report.h"

#include "platform/report/model/Expression.h"
#include "platform/report/model/NumberFormat.h"
#include "platform/report/model/TemplateReader.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <condition_variable>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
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

// Raised inside a page's layout again once the page is complete.
struct PageReady {};

} // namespace

// Where a page began: the template page and, for a page that began with a data band's row, the top data
// band under way and, for each data band from it down to the band whose row began the page, the row and
// which of its detail bands was under way; with the caller's state then. Laid out again, the page goes as it
// went: that band's values and events from the state before it, the page's header from the state the page
// began with, then the band placed.
struct Report::Checkpoint {
    struct Level {
        int band = 0;       // index in the template page's bands
        std::int64_t row = 0; // the data set's position
        int detail = -1;    // the detail band under way (index among the band's details); -1: the band itself
    };
    int templatePage = -1; // -1: the page is kept whole
    int topBand = -1;      // -1: the page began its template page
    std::vector<Level> levels;
    std::uint64_t before = 0; // the caller's state before the band that begins the page was laid out
    std::uint64_t caller = 0; // ... and when the page began (that band's events and the footers run)
};

class Layout : public ExpressionContext {
public:
    // Lays the report out into `out` (emptied first). `pageDone`, when given, is called after each page
    // is complete with the number of pages complete.
    // `checkpoints`: the pages that can be laid out again are kept as where they began.
    Layout(Report& r, int totalPages, PreparedReport& out, std::function<void(int)> pageDone = {},
           bool checkpoints = false)
        : m_r(r), m_t(r.m_template), m_out(out), m_total(totalPages), m_pageDone(std::move(pageDone)),
          m_checkpoints(checkpoints && r.m_events.saveState && r.m_events.restoreState) {
        m_out.clear();
        m_out.unit = m_t.unit;
        if (m_checkpoints)
            m_r.m_checkpoints.clear();
    }
    // A layout of one page again into `page`, its styles found among those of `out`.
    Layout(Report& r, PreparedReport& out, PreparedPage& page) : m_r(r), m_t(r.m_template), m_out(out), m_sink(&page) {}

    void run() {
        if (m_r.m_events.reportStart)
            m_r.m_events.reportStart(m_r);
        for (std::size_t i = 0; i < m_t.pages.size(); ++i) {
            Page& p = m_t.pages[i];
            if (!p.visible)
                continue;
            m_tp = &p;
            m_tpIndex = static_cast<int>(i);
            startPage(true);
            runBands(0);
        }
        closePage();
        if (m_r.m_events.reportEnd)
            m_r.m_events.reportEnd(m_r);
    }

    // Lays page `number` (from 1) out again from where it began (`c`; the data sets' positions and the
    // caller's state, for a page that begins with a row the state before that row, already put back).
    void again(const Report::Checkpoint& c, int number) {
        m_tp = &m_t.pages[static_cast<std::size_t>(c.templatePage)];
        m_tpIndex = c.templatePage;
        m_pageCount = number - 1;
        m_pageState = c.caller;
        try {
            if (c.topBand < 0) {
                startPage(true);
                runBands(0);
            } else {
                m_resume = &c; // the page begins inside the band the checkpoint names
                runBands(static_cast<std::size_t>(c.topBand));
            }
            closePage();
        } catch (const PageReady&) {
        }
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
    // title, above or below the page header as the page says. `opener`: the band whose row begins the
    // page's body (told to the header's events); `from`: where the page begins when it begins with bands
    // carried over from the page before (see carryKept).
    void startPage(bool first, const Band* opener = nullptr, const Report::Checkpoint* from = nullptr) {
        closePage();
        m_kept.clear();
        if (m_checkpoints) {
            if (from) {
                // Laid out again, the page goes from the first band carried over; its header as now.
                Report::Checkpoint c = *from;
                if (c.templatePage >= 0)
                    c.caller = m_r.m_events.saveState();
                m_r.m_checkpoints.push_back(std::move(c));
            } else {
                m_r.m_checkpoints.push_back(checkpoint(first));
            }
        }
        m_r.m_pageOpener = opener;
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
        m_r.m_pageOpener = nullptr;
        m_bodyTop = m_y;
        if (first && !m_tp->titleBeforeHeader)
            titles();
    }

    // The page being filled goes into the prepared pages; its lists are kept for the next page's items.
    void closePage() {
        if (!m_pageOpen)
            return;
        if (m_sink) {
            *m_sink = std::move(m_page);
            throw PageReady{};
        }
        if (m_checkpoints && m_r.m_checkpoints.back().templatePage >= 0 && !m_usesTotal)
            m_out.pages.push_back_again(m_page);
        else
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
    // The template page's top data bands from band `from` on, its summary and its last footer.
    void runBands(std::size_t from) {
        for (std::size_t i = from; i < m_tp->bands.size(); ++i)
            if (isTopData(m_tp->bands[i])) {
                m_topBand = static_cast<int>(i);
                runData(m_tp->bands[i]);
            }
        m_topBand = -1;
        for (Band& b : m_tp->bands)
            if (b.kind == BandKind::Summary)
                emitBand(b, nullptr);
        finishPage();
    }

    // A data band under way, for the checkpoints.
    struct Level {
        const Band* band;
        DataSet* ds;
        int detail; // the detail band under way; -1: the band itself
        bool groups;
    };

    int bandIndex(const Band& b) const {
        for (std::size_t i = 0; i < m_tp->bands.size(); ++i)
            if (&m_tp->bands[i] == &b)
                return static_cast<int>(i);
        return -1;
    }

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
        const std::size_t level = m_stack.size();
        m_stack.push_back({&b, ds, -1, !groups.empty()});
        struct Pop {
            std::vector<Level>& stack;
            ~Pop() { stack.pop_back(); }
        } pop{m_stack};
        // Laid out again from a row: the set stands at that row; the first row goes on from where the page
        // began (the band itself, or the detail band under way).
        std::size_t resumeDetail = 0;
        bool resumeSelf = false, resuming = false;
        if (m_resume && level < m_resume->levels.size()) {
            const int d = m_resume->levels[level].detail;
            resuming = true;
            resumeSelf = d < 0;
            resumeDetail = d < 0 ? 0 : static_cast<std::size_t>(d);
            if (level + 1 == m_resume->levels.size())
                m_resume = nullptr;
        } else {
            ds->First();
        }
        std::vector<QVariant> last(groups.size());
        bool started = false;
        while (!ds->EndTest()) {
            if (resuming) {
                resuming = false;
                if (resumeSelf) {
                    m_stack[level].detail = -1;
                    emitBand(b, ds);
                }
                for (std::size_t j = resumeDetail; j < details.size(); ++j) {
                    m_stack[level].detail = static_cast<int>(j);
                    runData(*details[j]);
                }
                ds->Next();
                continue;
            }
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
            m_stack[level].detail = -1;
            emitBand(b, ds);
            for (std::size_t j = 0; j < details.size(); ++j) {
                m_stack[level].detail = static_cast<int>(j);
                runData(*details[j]);
            }
            ds->Next();
        }
        if (started)
            groupFooters(groups, 0, ds);
    }

    // Where the page about to begin begins, when it can be laid out again from there: at the start of its
    // template page, or at the row of the innermost data band under way whose band is the one about to be
    // placed, with no groups on the way.
    Report::Checkpoint checkpoint(bool first) const {
        Report::Checkpoint c;
        if (!m_checkpoints || m_usesTotal || m_total > 0)
            return c;
        if (!first) {
            if (m_stack.empty() || m_topBand < 0 || m_emitting != m_stack.back().band || m_stack.back().detail != -1)
                return c;
            for (const Level& l : m_stack) {
                const std::optional<std::int64_t> row = l.ds->position();
                if (l.groups || !row)
                    return c;
                c.levels.push_back({bandIndex(*l.band), *row, l.detail});
            }
            c.topBand = m_topBand;
        }
        c.before = first ? 0 : m_stateBefore;
        c.caller = m_r.m_events.saveState();
        c.templatePage = m_tpIndex;
        return c;
    }

    void groupFooters(const std::vector<Band*>& groups, std::size_t level, DataSet* ds) {
        for (std::size_t i = groups.size(); i-- > level;)
            for (Band& f : m_tp->bands)
                if (f.kind == BandKind::GroupFooter && f.group.compare(groups[i]->name, Qt::CaseInsensitive) == 0)
                    emitBand(f, ds);
    }

    // --- bands -------------------------------------------------------------------------------------
    void emitBand(Band& b, DataSet* ds) {
        m_emitting = &b;
        if (m_checkpoints && isDataKind(b.kind))
            m_stateBefore = m_r.m_events.saveState();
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
        if (m_sink && !m_pageOpen) {
            // Laying a page out again that begins with this band: the page begins here, from the state it
            // began with the first time.
            m_r.m_events.restoreState(m_pageState);
            m_emitting = &b;
            startPage(false, &b);
        } else if (!m_inHeader && m_y + height > bodyBottom() + 1e-9 && m_y > m_bodyTop + 1e-9) {
            // With the bands kept with it, or alone when it does not fit below them either.
            if (!carryKept(b) || m_y + height > bodyBottom() + 1e-9) {
                finishPage();
                m_emitting = &b; // the band that begins the new page (the footers were laid out meanwhile)
                startPage(false, &b);
            }
        }
        m_emitting = &b;
        Kept kept;
        const bool keep = !m_inHeader && b.keepWithNext;
        if (keep)
            kept = keptFrom(b);
        place(b, height, measured);
        m_y += height;
        if (!m_inHeader) {
            if (!keep)
                m_kept.clear();
            else
                m_kept.push_back(std::move(kept));
        }
    }

    // --- bands kept with the band after them ---------------------------------------------------------
    // A band kept with the band after it, placed on the page being filled: where it began and what the page
    // held then, and where a page beginning with it would begin.
    struct Kept {
        const Band* band = nullptr;
        double top = 0;
        std::size_t fills = 0, pictures = 0, texts = 0, frames = 0, lines = 0;
        Report::Checkpoint checkpoint;
    };

    // `b` as it is about to be placed, kept with the band after it.
    Kept keptFrom(const Band& b) const {
        Kept k;
        k.band = &b;
        k.top = m_y;
        k.fills = m_page.fills.size();
        k.pictures = m_page.pictures.size();
        k.texts = m_page.texts.size();
        k.frames = m_page.frames.size();
        k.lines = m_page.lines.size();
        if (m_checkpoints)
            k.checkpoint = checkpoint(false);
        return k;
    }

    // `b` does not fit on the page: the bands kept with it that close the page (a member's heading, a
    // table's title) go to the next page with it, unless the first of them began the page's body. Their
    // items are taken off this page and placed again below the next page's header. False when nothing is
    // carried over (the caller breaks the page as usual).
    bool carryKept(const Band& b) {
        if (m_kept.empty() || m_kept.front().top <= m_bodyTop + 1e-9)
            return false;
        const Kept first = m_kept.front();
        const double height = m_y - first.top;
        PreparedPage carried;
        const auto take = [](auto& from, auto& into, std::size_t at) {
            into.assign(std::make_move_iterator(from.begin() + static_cast<std::ptrdiff_t>(at)),
                        std::make_move_iterator(from.end()));
            from.resize(at);
        };
        take(m_page.fills, carried.fills, first.fills);
        take(m_page.pictures, carried.pictures, first.pictures);
        take(m_page.texts, carried.texts, first.texts);
        take(m_page.frames, carried.frames, first.frames);
        take(m_page.lines, carried.lines, first.lines);
        m_y = first.top;
        finishPage();
        m_emitting = &b;
        startPage(false, first.band, &first.checkpoint);
        const double dy = m_y - first.top;
        const QPointF d(0, dy);
        for (FillItem& i : carried.fills)
            m_page.fills.push_back({i.rect.translated(d), i.color, i.style});
        for (PictureItem& i : carried.pictures)
            m_page.pictures.push_back({i.rect.translated(d), std::move(i.image), i.style});
        for (TextItem& i : carried.texts)
            m_page.texts.push_back({i.rect.translated(d), std::move(i.text), i.style});
        for (FrameItem& i : carried.frames)
            m_page.frames.push_back({i.rect.translated(d), i.frame, i.style});
        for (LineItem& i : carried.lines)
            m_page.lines.push_back({i.from + d, i.to + d, i.lineStyle, i.width, i.color, i.style});
        m_y += height;
        return true;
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
        if (m_sink) // a page laid out again uses the styles it was given the first time
            for (std::size_t i = 0; i < m_out.styles.size(); ++i)
                if (m_out.styles[i] == s) {
                    cached.push_back(static_cast<int>(i));
                    return cached.back();
                }
        m_out.styles.push_back(std::move(s));
        cached.push_back(static_cast<int>(m_out.styles.size() - 1));
        return cached.back();
    }

    const QImage& picture(const QString& path) {
        auto it = m_r.m_pictures.find(path);
        if (it == m_r.m_pictures.end())
            it = m_r.m_pictures.emplace(path, QImage(path)).first;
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
    PreparedPage* m_sink = nullptr;          // laying one page out again: the page, which ends the layout
    bool m_checkpoints = false;              // keeping the pages that can be laid out again as where they began
    int m_tpIndex = 0;                       // the template page's index
    int m_topBand = -1;                      // the top data band under way
    std::vector<Level> m_stack;              // the data bands under way, outermost first
    const Band* m_emitting = nullptr;        // the band being laid out
    const Report::Checkpoint* m_resume = nullptr; // laying out again: where the page began, until its row is reached
    std::uint64_t m_pageState = 0;  // laying out again: the caller's state the page began with
    std::uint64_t m_stateBefore = 0; // the caller's state before the data band being laid out
    std::vector<Kept> m_kept;        // the bands kept with the band after them that close the page so far
};

void Report::load(const QString& path) {
    cancelPreparing();
    m_template = loadTemplate(path);
    m_pages.clear();
    m_checkpoints.clear();
    m_pictures.clear();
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

Report::Report() { adoptPages({}); }
Report::Report(Template t) : m_template(std::move(t)) { adoptPages({}); }
Report::~Report() = default;

Report::Report(Report&& o) noexcept { *this = std::move(o); }

void Report::adoptPages(PreparedReport&& pages) {
    m_pages = std::move(pages);
    m_pages.pages.setProducer([this](std::size_t i, PreparedPage& page) { layOutAgain(i, page); });
}

namespace {

// `into` made equal to `from` but for its member `inner`, which stays where it is.
template <typename T, typename Inner> void assignKeeping(T& into, const T& from, Inner T::*inner) {
    Inner kept = std::move(into.*inner);
    into = from;
    into.*inner = std::move(kept);
}

// Puts `saved` back into `t`, whose shape (pages, bands, objects) it has, keeping every page, band and
// object where it is: a layout in progress holds them by address.
void restoreInPlace(Template& t, const Template& saved) {
    assignKeeping(t, saved, &Template::pages);
    for (std::size_t p = 0; p < t.pages.size(); ++p) {
        Page& page = t.pages[p];
        const Page& from = saved.pages[p];
        assignKeeping(page, from, &Page::bands);
        for (std::size_t b = 0; b < page.bands.size(); ++b) {
            assignKeeping(page.bands[b], from.bands[b], &Band::objects);
            for (std::size_t o = 0; o < page.bands[b].objects.size(); ++o)
                page.bands[b].objects[o] = from.bands[b].objects[o];
        }
    }
}

} // namespace

// Lays page `i` out again from where it began. A layout in progress (paused between two of its pages) finds
// everything as it left it: the template's objects, the caller's state, the data sets' positions, the page
// being filled.
void Report::layOutAgain(std::size_t i, PreparedPage& out) {
    if (i >= m_checkpoints.size() || m_checkpoints[i].templatePage < 0 || !m_events.saveState ||
        !m_events.restoreState)
        return;
    const Checkpoint& c = m_checkpoints[i];
    const Template saved = m_template;
    const std::uint64_t caller = m_events.saveState();
    std::vector<std::pair<DataSet*, std::int64_t>> rows;
    for (DataSet* ds : std::as_const(m_dataSets))
        if (const std::optional<std::int64_t> row = ds->position())
            rows.emplace_back(ds, *row);
    const int currentPage = m_currentPage;

    m_events.restoreState(c.topBand < 0 ? c.caller : c.before);
    const Page& page = m_template.pages[static_cast<std::size_t>(c.templatePage)];
    for (const Checkpoint::Level& l : c.levels)
        if (DataSet* ds = dataSet(page.bands[static_cast<std::size_t>(l.band)].dataSet))
            ds->setPosition(l.row);
    std::optional<QString> failure;
    try {
        Layout again(*this, m_pages, out);
        again.again(c, static_cast<int>(i) + 1);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QString();
    }
    if (failure) {
        // The page was laid out once from the same rows; should it fail now (its data can no longer be
        // read), it keeps its paper alone with the reason, which stops it being printed or saved blank.
        static_cast<PageSheet&>(out) = m_pages.pages.sheet(i);
        out.fills.clear();
        out.pictures.clear();
        out.texts.clear();
        out.frames.clear();
        out.lines.clear();
        out.failure = failure->isEmpty() ? QStringLiteral("lỗi không xác định") : *failure;
    }

    restoreInPlace(m_template, saved);
    m_events.restoreState(caller);
    for (const auto& [ds, row] : rows)
        ds->setPosition(row);
    m_currentPage = currentPage;
}

std::optional<std::int64_t> Report::pageStartRow(int page, const QString& name) const {
    if (page < 0 || page >= m_pages.pageCount() || static_cast<std::size_t>(page) >= m_checkpoints.size())
        return std::nullopt;
    const Checkpoint& c = m_checkpoints[static_cast<std::size_t>(page)];
    if (c.templatePage < 0)
        return std::nullopt;
    const Page& tp = m_template.pages[static_cast<std::size_t>(c.templatePage)];
    for (const Checkpoint::Level& l : c.levels)
        if (tp.bands[static_cast<std::size_t>(l.band)].dataSet.compare(name, Qt::CaseInsensitive) == 0)
            return l.row;
    return std::nullopt;
}

Report& Report::operator=(Report&& o) noexcept {
    if (this == &o)
        return *this;
    cancelPreparing();
    o.cancelPreparing();
    m_template = std::move(o.m_template);
    m_dataSets = std::move(o.m_dataSets);
    m_events = std::move(o.m_events);
    m_fontMap = std::move(o.m_fontMap);
    adoptPages(std::move(o.m_pages));
    o.adoptPages({});
    m_checkpoints = std::move(o.m_checkpoints);
    m_pictures = std::move(o.m_pictures);
    m_prepared = o.m_prepared;
    m_currentPage = o.m_currentPage;
    o.m_prepared = false;
    o.m_currentPage = 0;
    return *this;
}

ReportError Report::failed(std::exception_ptr e) {
    m_pages.clear();
    m_checkpoints.clear();
    m_currentPage = 0;
    m_prepared = false;
    const auto fail = [this](const QString& object, const QString& what) {
        return ReportError(ReportError::Kind::DataFailed, m_template.file.toStdString(), object.toStdString(),
                           QStringLiteral("Không chuẩn bị được báo cáo %1: %2").arg(m_template.file, what).toStdString());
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
    m_pictures.clear();
    PreparedReport local;
    PreparedReport& out = stepwise ? m_pages : local;
    Layout first(*this, 0, out, std::move(pageDone), true);
    first.run();
    // The page count is known only at the end: a report that prints it is laid out a second time.
    if (first.usesTotalPages()) {
        m_checkpoints.clear();
        PreparedReport again;
        Layout second(*this, out.pageCount(), again);
        second.run();
        adoptPages(std::move(again));
    } else if (!stepwise) {
        adoptPages(std::move(local));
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
        m_checkpoints.clear();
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
