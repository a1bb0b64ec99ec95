/*
 * Draws small section sketches into a pixmap, choosing the drawing by a name string.
 * sectionPicture sets up one painter and hands it, with a pixel rectangle, to a helper that fills
 * the shape in grey and marks its sizes through drawDimension. The helpers share that painter's
 * pen, brush and font, so a change made in one step carries into the next until it is undone.
 */
#include "app/input/SectionPictures.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kp::input {

namespace {

void dimension(QPainter& p, QPointF a, QPointF b, const QString& text, bool textLeftOrAbove) {
    drawDimension(p, a, b, text, textLeftOrAbove, {40, 12, 18});
}

void rectangleSection(QPainter& p, QRectF r, bool column) {
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(r);
    p.setBrush(Qt::NoBrush);
    // Bars: four corners for a column, top and bottom rows for a beam.
    const double c = 8;
    p.setBrush(Qt::black);
    const QPointF bars[] = {r.topLeft() + QPointF(c, c), r.topRight() + QPointF(-c, c),
                            r.bottomLeft() + QPointF(c, -c), r.bottomRight() + QPointF(-c, -c)};
    for (const QPointF& b : bars) p.drawEllipse(b, 3, 3);
    // A beam gets a fifth bar midway along the bottom row, in line with the two corner bars.
    if (!column) p.drawEllipse(QPointF(r.center().x(), r.bottom() - c), 3, 3);
    p.setBrush(Qt::NoBrush);
    dimension(p, QPointF(r.left(), r.bottom() + 14), QPointF(r.right(), r.bottom() + 14), "b", false);
    dimension(p, QPointF(r.right() + 14, r.top()), QPointF(r.right() + 14, r.bottom()), "h", false);
}

void roundSection(QPainter& p, QRectF r) {
    p.setBrush(QColor(200, 200, 200));
    p.drawEllipse(r);
    p.setBrush(Qt::black);
    const QPointF c = r.center();
    // Bar centres lie 9 inside the outline; with a bar radius of 3 this leaves 6 of cover. A width
    // of 108 gives 45.
    const double rr = r.width() / 2 - 9;
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        p.drawEllipse(c + QPointF(rr * std::cos(a), rr * std::sin(a)), 3, 3);
    }
    p.setBrush(Qt::NoBrush);
    dimension(p, QPointF(r.left(), r.bottom() + 14), QPointF(r.right(), r.bottom() + 14), "D", false);
}

// A tie beam seen in section with `steps` steps widening its bottom on the left: the body b x h above,
// each step k with its height hk and length bk, and the offset b1 of the left face from the axis.
void tieBeam(QPainter& p, QRectF area, int steps) {
    // At 200 x 200 the area is 180 wide and high, so a step is 23.4 by 21.6 and the body 54 by
    // 68.4, with its left face at x0 = 106.
    const double stepW = area.width() * 0.13, stepH = area.height() * 0.12;
    const double w = area.width() * 0.3, h = area.height() * 0.38;
    const double top = area.top() + 22;
    const double x0 = area.right() - 30 - w; // left face of the body
    QPolygonF outline;
    outline << QPointF(x0, top) << QPointF(x0 + w, top) << QPointF(x0 + w, top + h + steps * stepH);
    double x = x0 - steps * stepW;
    outline << QPointF(x, top + h + steps * stepH);
    // Climbs the staircase from the bottom left corner: step k has its top at y, and each pass
    // moves one step width right. After step 1, x is back at x0, where the body's left face closes
    // the outline. With no steps the loop is skipped and the section is a plain rectangle.
    for (int k = steps; k >= 1; --k) {
        const double y = top + h + (k - 1) * stepH;
        outline << QPointF(x, y) << QPointF(x + stepW, y);
        x += stepW;
    }
    outline << QPointF(x0, top + h);
    p.setBrush(QColor(200, 200, 200));
    p.drawPolygon(outline);
    p.setBrush(Qt::NoBrush);
    dimension(p, QPointF(x0, top - 10), QPointF(x0 + w, top - 10), "b", true);
    dimension(p, QPointF(x0 + w + 12, top), QPointF(x0 + w + 12, top + h), "h", false);
    // The dashed blue pen is for the axis only; b1 and the leader lines below need the solid one
    // back.
    const QPen solid = p.pen();
    p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    p.drawLine(QPointF(x0 + w / 2, area.top()), QPointF(x0 + w / 2, area.bottom() - 18));
    p.setPen(solid);
    dimension(p, QPointF(x0, area.bottom() - 10), QPointF(x0 + w / 2, area.bottom() - 10), "b1", false);
    QFont small = p.font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    p.setFont(small);
    for (int k = 1; k <= steps; ++k) {
        // Step k's tread ends at right, k - 1 step widths left of the body. For k = 2 at the
        // default size that is 106 - 23.4 = 82.6, so b2 is centred between 59.2 and 82.6.
        const double right = x0 - (k - 1) * stepW, y = top + h + (k - 1) * stepH;
        p.drawText(QRectF(right - stepW, y - 16, stepW, 14), Qt::AlignCenter, QString("b%1").arg(k));
        p.drawText(QRectF(area.left() - 8, y, 20, stepH), Qt::AlignLeft | Qt::AlignVCenter, QString("h%1").arg(k));
        p.drawLine(QPointF(area.left() + 10, y + stepH / 2), QPointF(right - stepW - 2, y + stepH / 2));
    }
}

void slab(QPainter& p, QRectF area) {
    const QRectF r(area.left() + 10, area.center().y() - 15, area.width() - 50, 30);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(r);
    p.setBrush(Qt::NoBrush);
    dimension(p, QPointF(r.right() + 14, r.top()), QPointF(r.right() + 14, r.bottom()), "h", false);
    QPen dash(Qt::blue, 1, Qt::DashLine);
    p.save();
    p.setPen(dash);
    p.drawLine(QPointF(area.left(), r.top() - 25), QPointF(r.right(), r.top() - 25));
    p.restore();
    dimension(p, QPointF(r.left() + 20, r.top() - 25), QPointF(r.left() + 20, r.top()), "d", false);
}

} // namespace

QPixmap sectionPicture(const QString& name, QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    const QRectF area(10, 10, size.width() - 20, size.height() - 20);
    // Sits above the middle of the area, leaving room below for the width dimension and its text:
    // at the default size it spans 37 to 145 of 200 vertically.
    const QRectF square(area.center().x() - area.width() * 0.3, area.center().y() - area.height() * 0.35,
                        area.width() * 0.6, area.height() * 0.6);
    if (name == "TDDamCN_KLT") {
        rectangleSection(p, QRectF(square.left() + square.width() * 0.2, square.top(), square.width() * 0.6,
                                   square.height()),
                         false);
    } else if (name == "TDCotCN") {
        rectangleSection(p, square, true);
    } else if (name == "TDT") {
        // The circle is round only for a square size, as both sides are fractions of the pixmap's
        // own.
        roundSection(p, square);
    } else if (name.startsWith("Giang") && name.endsWith("Bac") && name.size() == 9) {
        // The length check leaves exactly one character between prefix and suffix, at index 5: the
        // step count.
        tieBeam(p, area, name.at(5).digitValue());
    } else if (name == "TDSan") {
        slab(p, area);
    } else {
        // The painter must end first, since a pixmap cannot be filled while it is being painted
        // on.
        p.end();
        pm.fill(Qt::transparent);
    }
    return pm;
}

void showPicture(QLabel* label, const QString& name) {
    label->setPixmap(sectionPicture(name));
    label->setProperty("picture", name);
}

void drawDimension(QPainter& p, QPointF a, QPointF b, const QString& text, bool before, DimensionTextPlace place) {
    p.drawLine(a, b);
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    // Coinciding ends have no direction, and dividing by len would fail; no ticks or text are
    // drawn then.
    if (len <= 0) return;
    // Normal to the line, 4 long, so each tick measures 8 across.
    const QPointF n(-d.y() / len * 4, d.x() / len * 4);
    p.drawLine(a - n, a + n);
    p.drawLine(b - n, b + n);
    const QPointF m = (a + b) / 2;
    const QRectF box(m.x() - place.width / 2, m.y() - 10, place.width, 20);
    // A line at exactly 45 degrees counts as vertical, and its text moves sideways.
    const QPointF shift = std::abs(d.x()) > std::abs(d.y()) ? QPointF(0, before ? -place.above : place.above)
                                                             : QPointF(before ? -place.aside : place.aside, 0);
    p.drawText(box.translated(shift), Qt::AlignCenter, text);
}

} // namespace kp::input
