#include "app/foundation/FoundationPictures.h"

#include "app/input/SectionPictures.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <initializer_list>


namespace kp::foundation {

namespace {

// The footing pictures' texts are longer ("H1", "Bc", "Hc"...) than the section editors': wider boxes.
void dimension(QPainter& p, QPointF a, QPointF b, const QString& text, bool before) {
    input::drawDimension(p, a, b, text, before, {60, 11, 22});
}

// A level mark: a small triangle on the line y with its text to the right.
void level(QPainter& p, double x, double y, const QString& text) {
    QPolygonF t;
    t << QPointF(x, y) << QPointF(x - 5, y - 7) << QPointF(x + 5, y - 7);
    p.drawPolygon(t);
    p.drawText(QPointF(x + 8, y - 2), text);
}

const QColor kBeTong(205, 205, 205);
const QColor kLot(235, 225, 190);

// The plan of a footing at `top`: the pad X × Y centred on cx, the pile heads (`pile` wide, in two rows at
// the abscissas `piles`), the column colW wide and the two axes through it, with the dimensions X and Y.
void planMong(QPainter& p, double cx, double top, double X, double Y, double colW, std::initializer_list<double> piles,
              double pile) {
    p.setBrush(kBeTong);
    p.drawRect(QRectF(cx - X / 2, top, X, Y));
    p.setBrush(Qt::white);
    for (double px : piles)
        for (double yy : {top + Y * 0.22, top + Y * 0.78}) p.drawRect(QRectF(px - pile / 2, yy - pile / 2, pile, pile));
    p.setBrush(Qt::darkGray);
    p.drawRect(QRectF(cx - colW / 2, top + Y / 2 - colW * 0.7, colW, colW * 1.4));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::blue, 1, Qt::DashDotLine));
    p.drawLine(QPointF(cx - X / 2 - 8, top + Y / 2), QPointF(cx + X / 2 + 8, top + Y / 2));
    p.drawLine(QPointF(cx, top - 8), QPointF(cx, top + Y + 8));
    p.setPen(Qt::black);
    dimension(p, QPointF(cx - X / 2, top + Y + 12), QPointF(cx + X / 2, top + Y + 12), "X", false);
    dimension(p, QPointF(cx + X / 2 + 14, top), QPointF(cx + X / 2 + 14, top + Y), "Y", false);
}

// An isolated footing: the section above (column stub, slab with a sloped top, blinding) and the plan
// below (the pad X × Y with the column).
void mongDon(QPainter& p, QSizeF s) {
    const double w = s.width(), h = s.height();
    const double cx = w * 0.52;
    const double X = w * 0.56, colW = w * 0.12;
    const double ground = h * 0.1, top = h * 0.22, h1Top = h * 0.36, bottom = h * 0.46, lot = h * 0.5;
    // Column stub and backfill level.
    p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    p.drawLine(QPointF(cx - X / 2 - 10, ground), QPointF(cx + X / 2 + 10, ground));
    p.setPen(Qt::black);
    level(p, 12, ground, QStringLiteral("Cốt san nền"));
    p.setBrush(kBeTong);
    p.drawRect(QRectF(cx - colW / 2, ground - 6, colW, top - ground + 6));
    QPolygonF slab;
    slab << QPointF(cx - colW / 2 - 6, top) << QPointF(cx + colW / 2 + 6, top) << QPointF(cx + X / 2, h1Top)
         << QPointF(cx + X / 2, bottom) << QPointF(cx - X / 2, bottom) << QPointF(cx - X / 2, h1Top);
    p.drawPolygon(slab);
    p.setBrush(kLot);
    p.drawRect(QRectF(cx - X / 2 - 6, bottom, X + 12, lot - bottom));
    p.setBrush(Qt::NoBrush);
    level(p, cx - X / 2 + 4, lot + 14, QStringLiteral("Cốt đáy móng"));
    dimension(p, QPointF(cx + X / 2 + 14, top), QPointF(cx + X / 2 + 14, bottom), "H", false);
    dimension(p, QPointF(cx - X / 2 - 14, h1Top), QPointF(cx - X / 2 - 14, bottom), "H1", true);
    p.drawText(QRectF(cx - X / 2, lot + 18, X + 6, 14), Qt::AlignRight, QStringLiteral("D lớp lót"));
    planMong(p, cx, h * 0.62, X, h * 0.26, colW, {}, 0);
}

// A strip footing in section: the web B × H on the flange Bc × Hc, the haunch h2 × b2, the blinding, the
// flange widths left and right of the web and the offset b1 of the architectural axis.
void mongBang(QPainter& p, QSizeF s) {
    const double w = s.width(), h = s.height();
    const double cx = w * 0.5;
    const double Bc = w * 0.6, B = w * 0.18;
    const double top = h * 0.2, flangeTop = h * 0.52, h2Top = h * 0.58, bottom = h * 0.7, lot = h * 0.75;
    const double left = cx - Bc / 2, right = cx + Bc / 2;
    p.setBrush(kBeTong);
    QPolygonF body;
    body << QPointF(cx - B / 2, top) << QPointF(cx + B / 2, top) << QPointF(cx + B / 2, flangeTop)
         << QPointF(cx + B / 2 + w * 0.06, flangeTop) << QPointF(right, h2Top) << QPointF(right, bottom)
         << QPointF(left, bottom) << QPointF(left, h2Top) << QPointF(cx - B / 2 - w * 0.06, flangeTop)
         << QPointF(cx - B / 2, flangeTop);
    p.drawPolygon(body);
    p.setBrush(kLot);
    p.drawRect(QRectF(left - 6, bottom, Bc + 12, lot - bottom));
    p.setBrush(Qt::NoBrush);
    dimension(p, QPointF(cx - B / 2, top - 10), QPointF(cx + B / 2, top - 10), "B", true);
    dimension(p, QPointF(cx + B / 2 + 12, top), QPointF(cx + B / 2 + 12, flangeTop), "H", false);
    dimension(p, QPointF(left - 14, h2Top), QPointF(left - 14, bottom), "Hc", true);
    dimension(p, QPointF(right + 14, flangeTop), QPointF(right + 14, h2Top), "h2", false);
    dimension(p, QPointF(cx + B / 2, flangeTop - 8), QPointF(cx + B / 2 + w * 0.06, flangeTop - 8), "b2", true);
    dimension(p, QPointF(left, lot + 12), QPointF(right, lot + 12), "Bc", false);
    dimension(p, QPointF(left, lot + 34), QPointF(cx, lot + 34), "Bct", false);
    dimension(p, QPointF(cx, lot + 34), QPointF(right, lot + 34), "Bcp", false);
    p.drawText(QRectF(left, bottom + 1, Bc, 14), Qt::AlignCenter, QStringLiteral("D lớp lót"));
    // The architectural axis and its offset b1 from the web's left face.
    const double axis = cx - B / 2 + B * 0.3;
    p.setPen(QPen(Qt::blue, 1, Qt::DashDotLine));
    p.drawLine(QPointF(axis, top - 30), QPointF(axis, lot + 50));
    p.setPen(Qt::black);
    dimension(p, QPointF(cx - B / 2, top + 18), QPointF(axis, top + 18), "b1", true);
    dimension(p, QPointF(cx - B / 2 - 16, top), QPointF(cx - B / 2 - 16, flangeTop), "H1", true);
}

// A pile cap: the section above (column stub, the cap block of height H on its blinding, the pile heads
// embedded Hc into the cap) and the plan below (the cap X × Y with four piles and the column).
void mongCoc(QPainter& p, QSizeF s) {
    const double w = s.width(), h = s.height();
    const double cx = w * 0.64;
    const double X = w * 0.38, colW = w * 0.1, pile = w * 0.07;
    const double ground = h * 0.08, top = h * 0.18, bottom = h * 0.34, lot = h * 0.37, pileEnd = h * 0.5;
    const double embed = bottom - h * 0.05;
    const double piles[] = {cx - X / 2 + X * 0.2, cx + X / 2 - X * 0.2};
    p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    p.drawLine(QPointF(cx - X / 2 - 10, ground), QPointF(cx + X / 2 + 10, ground));
    p.setPen(Qt::black);
    level(p, 12, ground, QStringLiteral("Cốt san nền"));
    p.setBrush(kBeTong);
    p.drawRect(QRectF(cx - colW / 2, ground - 6, colW, top - ground + 6));
    // The piles first, so that the cap covers their embedded heads (drawn dashed inside it).
    for (double px : piles) p.drawRect(QRectF(px - pile / 2, bottom, pile, pileEnd - bottom));
    p.drawRect(QRectF(cx - X / 2, top, X, bottom - top));
    p.setBrush(kLot);
    p.drawRect(QRectF(cx - X / 2 - 6, bottom, X + 12, lot - bottom));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    for (double px : piles) p.drawRect(QRectF(px - pile / 2, embed, pile, bottom - embed));
    p.setPen(Qt::black);
    level(p, 12, lot, QStringLiteral("Cốt đáy móng"));
    p.drawText(QPointF(12, lot + 14), QStringLiteral("D lớp lót"));
    dimension(p, QPointF(cx + X / 2 + 14, top), QPointF(cx + X / 2 + 14, bottom), "H", false);
    dimension(p, QPointF(cx, embed), QPointF(cx, bottom), "Hc", false);
    planMong(p, cx, h * 0.62, X, h * 0.26, colW, {piles[0], piles[1]}, pile);
}

// A text with a leader from `at` to `to`, the text starting at `to` (left of it when `left`).
void chuThich(QPainter& p, QPointF at, QPointF to, const QString& text, bool left = false) {
    p.drawLine(at, to);
    p.drawEllipse(at, 1.5, 1.5);
    const QFontMetricsF fm(p.font());
    const double w = fm.horizontalAdvance(text);
    p.drawText(QPointF(left ? to.x() - w - 2 : to.x() + 2, to.y() + fm.ascent() / 2 - 1), text);
}

// The reinforcement of a pile cap: the section above (the cap on its piles with the bottom mesh, the top
// mesh, the side bars along the faces and the support bars standing between the meshes) and the plan of
// the bottom mesh below (the bars of directions X and Y with their spacings).
void thepDaiCoc(QPainter& p, QSizeF s) {
    const double w = s.width(), h = s.height();
    const double left = w * 0.08, right = w * 0.62;
    const double top = h * 0.1, bottom = h * 0.4, pileEnd = h * 0.5, cover = h * 0.025;
    const double pile = w * 0.07;
    p.setBrush(kBeTong);
    for (double px : {left + (right - left) * 0.2, right - (right - left) * 0.2})
        p.drawRect(QRectF(px - pile / 2, bottom, pile, pileEnd - bottom));
    p.drawRect(QRectF(left, top, right - left, bottom - top));
    p.setBrush(Qt::NoBrush);
    const double yDuoi = bottom - cover, yTren = top + cover;
    const double xa = left + cover, xb = right - cover;
    // The meshes: a bar of one direction along the section with the other direction's bars as dots.
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(QPointF(xa, yDuoi - 3), QPointF(xb, yDuoi - 3));
    p.drawLine(QPointF(xa, yDuoi - 3), QPointF(xa, yDuoi - 13));
    p.drawLine(QPointF(xb, yDuoi - 3), QPointF(xb, yDuoi - 13));
    p.setPen(QPen(Qt::darkGreen, 2));
    p.drawLine(QPointF(xa, yTren + 3), QPointF(xb, yTren + 3));
    p.drawLine(QPointF(xa, yTren + 3), QPointF(xa, yTren + 13));
    p.drawLine(QPointF(xb, yTren + 3), QPointF(xb, yTren + 13));
    p.setPen(Qt::NoPen);
    const int n = 9;
    for (int i = 0; i <= n; ++i) {
        const double x = xa + 4 + (xb - xa - 8) * i / n;
        p.setBrush(Qt::red);
        p.drawEllipse(QPointF(x, yDuoi), 2, 2);
        p.setBrush(Qt::darkGreen);
        p.drawEllipse(QPointF(x, yTren), 2, 2);
    }
    // Side bars along the two faces and the support bars (chairs) between the meshes.
    p.setBrush(Qt::blue);
    for (double y = yTren + 14; y < yDuoi - 12; y += 12) {
        p.drawEllipse(QPointF(xa, y), 2, 2);
        p.drawEllipse(QPointF(xb, y), 2, 2);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::magenta, 1.5));
    const double xc = left + (right - left) * 0.5;
    QPolygonF chong;
    chong << QPointF(xc - 14, yDuoi - 5) << QPointF(xc - 6, yDuoi - 5) << QPointF(xc - 6, yTren + 5)
          << QPointF(xc + 6, yTren + 5) << QPointF(xc + 6, yDuoi - 5) << QPointF(xc + 14, yDuoi - 5);
    p.drawPolyline(chong);
    p.setPen(Qt::black);
    const double lx = right + 8;
    chuThich(p, QPointF(xb - 20, yTren), QPointF(lx, top - 2), QStringLiteral("Thép trên"));
    chuThich(p, QPointF(xb, yTren + 26), QPointF(lx, top + (bottom - top) * 0.36), QStringLiteral("Thép gia"));
    p.drawText(QPointF(lx + 2, top + (bottom - top) * 0.36 + 11), QStringLiteral("cường sườn"));
    chuThich(p, QPointF(xc + 6, (yTren + yDuoi) / 2), QPointF(lx, top + (bottom - top) * 0.7),
             QStringLiteral("Thép chống"));
    chuThich(p, QPointF(xb - 20, yDuoi), QPointF(lx, bottom + 8), QStringLiteral("Thép dưới"));

    // The plan of the bottom mesh.
    const double pt = h * 0.6, pb = h * 0.9, pl = left, pr = right;
    p.setBrush(kBeTong);
    p.drawRect(QRectF(pl, pt, pr - pl, pb - pt));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::red, 1.2));
    const int nx = 8, ny = 6;
    for (int i = 0; i <= nx; ++i) {
        const double x = pl + 6 + (pr - pl - 12) * i / nx;
        p.drawLine(QPointF(x, pt + 4), QPointF(x, pb - 4));
    }
    for (int j = 0; j <= ny; ++j) {
        const double y = pt + 6 + (pb - pt - 12) * j / ny;
        p.drawLine(QPointF(pl + 4, y), QPointF(pr - 4, y));
    }
    p.setPen(Qt::black);
    const double ax = pl + 6 + (pr - pl - 12) * 5 / nx, bx = pl + 6 + (pr - pl - 12) * 6 / nx;
    dimension(p, QPointF(ax, pb + 10), QPointF(bx, pb + 10), "aX", false);
    const double ay = pt + 6 + (pb - pt - 12) * 2 / ny, by = pt + 6 + (pb - pt - 12) * 3 / ny;
    dimension(p, QPointF(pr + 10, ay), QPointF(pr + 10, by), "aY", false);
    p.drawText(QPointF(pl, pt - 6), QStringLiteral("Lưới thép dưới"));
    p.drawText(QPointF(pl, pb + 14), QStringLiteral("Phương X"));
    p.save();
    p.translate(pl - 6, pt + (pb - pt) / 2 + 20);
    p.rotate(-90);
    p.drawText(QPointF(0, 0), QStringLiteral("Phương Y"));
    p.restore();
}

} // namespace

QPixmap hinhMong(const QString& name, QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setPointSizeF(8);
    p.setFont(f);
    if (name == "MongDon") {
        mongDon(p, size);
    } else if (name == "MongBang") {
        mongBang(p, size);
    } else if (name == "MongCoc") {
        mongCoc(p, size);
    } else if (name == "ThepDaiCoc") {
        thepDaiCoc(p, size);
    }
    return pm;
}

void showHinhMong(QLabel* label, const QString& name) {
    label->setPixmap(hinhMong(name));
    label->setProperty("picture", name);
}

QFrame* khungHinhMong(QWidget* parent, const QString& name) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Box);
    auto* pl = new QVBoxLayout(panel);
    auto* image = new QLabel(panel);
    image->setObjectName("Image1");
    showHinhMong(image, name);
    pl->addWidget(image);
    return panel;
}

} // namespace kp::foundation
