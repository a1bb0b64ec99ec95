/*
 * Paints the whole start-up picture in code, with the version passed to the constructor as its one
 * variable part. The paint step uses absolute coordinates, which fit because the constructor fixes
 * the window's size.
 */
#include "app/shell/SplashWindow.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace kp {

SplashWindow::SplashWindow(const QString& version, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_version(version) {
    setObjectName("FormSplash");
    setFixedSize(550, 340);
    // The size must be set before this, since rect() supplies the half-size: an available area of
    // 1920 x 1080 at the origin gives 959 - 274 = 685 and 539 - 169 = 370.
    if (QScreen* s = QApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(18, 52, 96));
    g.setColorAt(1, QColor(70, 130, 180));
    p.fillRect(rect(), g);
    // A portal frame: two columns, two beams.
    p.setPen(QPen(QColor(230, 236, 245), 6));
    // The beams at 90 and 170 over feet at 250 make two storeys of 80 each.
    const int x0 = 400, x1 = 510, y0 = 90, y1 = 170, y2 = 250;
    p.drawLine(x0, y0, x0, y2);
    p.drawLine(x1, y0, x1, y2);
    p.drawLine(x0, y0, x1, y0);
    p.drawLine(x0, y1, x1, y1);
    p.setPen(Qt::white);
    QFont title(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(30, 80, 320, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kelvane Pro"));
    QFont text(QStringLiteral("DejaVu Sans"), 11);
    p.setFont(text);
    // Wrapping at x = 370 keeps the text clear of the left column at 400.
    p.drawText(QRect(30, 140, 340, 50), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Phân tích và thiết kế khung bê tông cốt thép"));
    p.drawText(QRect(30, 280, 490, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Phiên bản ") + m_version);
}

} // namespace kp
