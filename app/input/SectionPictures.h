#pragma once
// The illustrations of the section editors, drawn with QPainter: "TDDamCN_KLT" (rectangular beam),
// "TDCotCN" (rectangular column), "TDT" (round column), "Giang0Bac" ... "Giang3Bac" (tie beam with 0 to 3
// steps) and "TDSan" (slab with its thickness and face offset). An outline with the marks of its
// dimensions (b, h, D, hi, bi, b1, d).

#include <QPixmap>
#include <QPointF>
#include <QString>

class QLabel;
class QPainter;

namespace kp::input {

// The picture `name` at `size` pixels; an unknown name gives an empty (transparent) picture.
QPixmap sectionPicture(const QString& name, QSize size = QSize(200, 200));

// Shows picture `name` in `label` and records the name in the label's property "picture".
void showPicture(QLabel* label, const QString& name);

// Where a dimension's text stands: a box `width` wide and 20 high on the line's middle, moved `above` off a
// mostly horizontal line or `aside` off a mostly vertical one.
struct DimensionTextPlace {
    double width;
    double above;
    double aside;
};

// A dimension line from a to b with end ticks and `text` beside its middle (above or left when `before`,
// below or right otherwise). The pictures of the section editors and of the footing dialogs draw with it.
void drawDimension(QPainter& p, QPointF a, QPointF b, const QString& text, bool before, DimensionTextPlace place);

} // namespace kp::input
