#pragma once
// The illustrations of the section editors, drawn with QPainter: "TDDamCN_KLT" (rectangular beam),
// "TDCotCN" (rectangular column), "TDT" (round column), "Giang0Bac" ... "Giang3Bac" (tie beam with 0 to 3
// steps) and "TDSan" (slab with its thickness and face offset). An outline with the marks of its
// dimensions (b, h, D, hi, bi, b1, d).

#include <QPixmap>
#include <QString>

class QLabel;

namespace kp::input {

// The picture `name` at `size` pixels; an unknown name gives an empty (transparent) picture.
QPixmap sectionPicture(const QString& name, QSize size = QSize(200, 200));

// Shows picture `name` in `label` and records the name in the label's property "picture".
void showPicture(QLabel* label, const QString& name);

} // namespace kp::input
