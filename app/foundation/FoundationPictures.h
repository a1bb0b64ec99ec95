#pragma once
// The explanatory pictures of the footing dialogs, drawn with QPainter: "MongDon" (an isolated footing in
// section and plan with X, Y, H, H1, the blinding and the two levels) and "MongBang" (a strip footing in
// section with B, H, H1, Bc, Hc, h2, b2, the two flange widths and the axis offset b1) and "MongCoc" (a pile
// cap in section and plan with H, the pile embedment Hc, the blinding, the two levels, X and Y) and
// "ThepDaiCoc" (a pile cap's reinforcement: the bottom and top meshes, the side and support bars in section
// and the bottom mesh in plan with its spacings in X and Y).

#include <QPixmap>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace kp::foundation {

// The picture `name` at `size` pixels; an unknown name gives an empty (transparent) picture.
QPixmap hinhMong(const QString& name, QSize size = QSize(240, 300));

// Shows picture `name` in `label` and records the name in the label's property "picture".
void showHinhMong(QLabel* label, const QString& name);

// The boxed illustration of a footing dialog: picture `name` in the label "Image1".
QFrame* khungHinhMong(QWidget* parent, const QString& name);

} // namespace kp::foundation
