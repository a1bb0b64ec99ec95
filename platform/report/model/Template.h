#pragma once
// A report template: pages with their bands, the objects of each band, and declared variables.
//
// Everything is plain data found by name. The caller may change any of it between loading and preparing
// and from the report's events; the layout reads the objects as they stand when each band is laid out.
// Positions and sizes are in the template's unit (model/Units.h), relative to the band's top left corner
// inside the page margins; paper sizes and margins in millimetres; font sizes in points; line widths in
// points.

#include "platform/report/model/Units.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <vector>

namespace report {

enum class LineStyle { Solid, Dot, AltDot, Dash };
enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Center, Bottom };

struct FrameSide {
    bool shown = false;
    LineStyle style = LineStyle::Solid;
    double width = 1.0; // points
    bool operator==(const FrameSide&) const = default;
};

// The four sides of a memo's frame.
struct Frame {
    FrameSide left, top, right, bottom;
    bool any() const { return left.shown || top.shown || right.shown || bottom.shown; }
    bool operator==(const Frame&) const = default;
};

enum class ObjectKind { Memo, Picture, Line };

struct ReportObject {
    QString name;
    ObjectKind kind = ObjectKind::Memo;
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;

    // Memo. `text` is the template text with its [...] expressions; `dataField` binds the memo to a field
    // of its band's data set instead (the text is then the field's value). `value` is the text as it
    // will be printed for the band being laid out: the engine sets it before the band's format call, and
    // the caller's events may read and replace it.
    QString text;
    QString dataField;
    QString value;
    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 10;
    bool bold = false;
    bool italic = false;
    std::uint32_t color = 0xFF000000; // ARGB
    std::uint32_t fillColor = 0;      // ARGB; alpha 0: no fill
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    bool canGrow = false;       // grows (and its band with it) to hold its whole text
    bool stretchToBand = false; // takes the final height of its band
    Frame frame;
    QString displayFormat; // "%.2f", "0.00", "#,##0.00" ...; empty: numbers as they are
    QString hyperlink;
    double padding = -1; // inner gap on the left and right in the template's unit; < 0: 2 report units

    // Picture: a file path or a built-in resource (":/..."), drawn to fit the object's box.
    QString pictureFile;

    // Line, from (left, top) to (left + width, top + height).
    LineStyle lineStyle = LineStyle::Solid;
    double lineWidth = 1.0; // points
};

enum class BandKind {
    ReportTitle,
    PageHeader,
    MasterData,  // a data band that has detail bands, or stands alone
    DetailData,  // a data band run once per row of its master band
    Data,        // a stand-alone data band, its set run once
    GroupHeader, // printed when the value of `groupField` changes; `hidden`: groups only
    GroupFooter, // printed after the last row of its group (`group` names the header)
    Summary,
    PageFooter,
};

struct Band {
    QString name;
    BandKind kind = BandKind::Data;
    double height = 0;
    bool visible = true;
    QString dataSet;    // data bands: the name of the set that feeds it
    QString master;     // detail bands: the name of the master band
    QString dataBand;   // group headers: the data band they group
    QString groupField; // group headers: the field whose change starts a group
    bool hidden = false; // group headers: only groups, never prints
    QString group;       // group footers: the name of their group header
    // Data bands and group headers: the band stays on the page of the band laid out after it (a member's
    // heading with its first row, a table's title with its first line). When that band goes to a new page,
    // this one goes with it, unless it began its page's body.
    bool keepWithNext = false;
    std::deque<ReportObject> objects; // stable addresses: callers keep pointers found by name
};

enum class Orientation { Portrait, Landscape };

struct Page {
    QString name;
    double paperWidth = 210, paperHeight = 297; // mm, as the page lies (landscape A4: 297 x 210)
    Orientation orientation = Orientation::Portrait;
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10; // mm
    bool visible = true;
    // The report title above the page header on the first page (printed reports), or below it (the
    // sibling layouts).
    bool titleBeforeHeader = true;
    std::deque<Band> bands;

    // Turns the page: swaps the paper's width and height when the orientation changes.
    void setOrientation(Orientation o);
};

// The deepest chains a template may hold: a variable whose expression names a variable whose expression
// names another ... (at most MaxVariableNesting variables in a row), and detail bands whose master is a
// detail band ... (at most MaxBandNesting below a master band). Deeper or circular chains are refused when
// the template is read.
inline constexpr int MaxVariableNesting = 16;
inline constexpr int MaxBandNesting = 16;

struct Variable {
    QString name;
    QString expression; // an expression as inside [...], e.g. a quoted literal 'text' or a number
};

struct Template {
    QString file; // the path it was loaded from, for messages
    Unit unit = Unit::ReportUnit;
    std::deque<Page> pages;
    std::vector<Variable> variables;

    // Found by name (exact), null when absent. Objects are searched in every band of every page.
    Page* findPage(const QString& name);
    Band* findBand(const QString& name);
    ReportObject* findObject(const QString& name);
    Variable* findVariable(const QString& name);
    const Page* findPage(const QString& name) const;
    const Band* findBand(const QString& name) const;
    const ReportObject* findObject(const QString& name) const;
    const Variable* findVariable(const QString& name) const;
};

} // namespace report
