#pragma once
// A prepared report: its pages as display lists, in the template's unit, ready to paint.
//
// Positions are absolute on the page (margins included), in the unit of the template the report was
// prepared from. Nothing here is rendered: text items keep their text and style, pictures their image.

#include "platform/report/model/Template.h"
#include "platform/report/model/Units.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

namespace report {

// What produced an item and, for text, how it is printed. Shared by the items of a report.
struct ItemStyle {
    QString objectName;
    QString bandName;
    QString fontFamily; // the installed face the template's face resolves to (FontMap)
    double fontSize = 10; // points
    bool bold = false;
    bool italic = false;
    std::uint32_t color = 0xFF000000; // ARGB
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    double padding = 0; // left and right inner gap, template unit
    QString hyperlink;
    bool operator==(const ItemStyle&) const = default;
};

struct TextItem {
    QRectF rect; // the memo's box
    QString text;
    int style = 0; // index into PreparedReport::styles
};

struct FrameItem {
    QRectF rect;
    Frame frame;
    int style = 0;
};

struct LineItem {
    QPointF from, to;
    LineStyle lineStyle = LineStyle::Solid;
    double width = 1; // points
    std::uint32_t color = 0xFF000000;
    int style = 0;
};

struct FillItem {
    QRectF rect;
    std::uint32_t color = 0;
    int style = 0;
};

struct PictureItem {
    QRectF rect;
    QImage image;
    int style = 0;
};

struct PreparedPage {
    double width = 0, height = 0; // template unit
    double paperWidthMm = 210, paperHeightMm = 297;
    Orientation orientation = Orientation::Portrait;
    std::vector<FillItem> fills;
    std::vector<PictureItem> pictures;
    std::vector<TextItem> texts;
    std::vector<FrameItem> frames;
    std::vector<LineItem> lines;
};

struct PreparedReport {
    Unit unit = Unit::ReportUnit;
    std::vector<PreparedPage> pages;
    std::vector<ItemStyle> styles;

    int pageCount() const { return static_cast<int>(pages.size()); }
    const ItemStyle& style(int i) const { return styles[static_cast<std::size_t>(i)]; }
    void clear() {
        pages.clear();
        styles.clear();
    }
};

} // namespace report
