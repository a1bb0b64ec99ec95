/*
 * Shows the program's credits as text that scrolls upwards in a modest fixed-size dialog. A timer
 * owned by the credits widget advances a pixel offset and asks for a repaint, and the paint method
 * derives each line's position from that offset alone. Replacing the lines restarts the scroll.
 */
#include "app/input/display/TFormAbout.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kp::input {

namespace {
QFont phongChu() {
    QFont f("Tahoma");
    f.setPixelSize(12);
    return f;
}
} // namespace

ScrollingCredits::ScrollingCredits(QWidget* parent) : QWidget(parent) {
    setObjectName("ScrollingCredits");
    // Without this Qt would not fill the child widget with its own Window colour, and the white
    // text would stand on the dialog's background.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(56, 112, 168));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setFont(phongChu());
    // A plain QWidget has no size hint of its own, so this minimum is what the dialog's layout
    // reserves for the credits.
    setMinimumSize(340, 200);
    m_timer = new QTimer(this);
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, [this] { step(); });
    m_timer->start();
}

void ScrollingCredits::setLines(const QStringList& lines) {
    m_lines = lines;
    // Offset 0 puts the first line just below the bottom edge, so new text scrolls in from the
    // start.
    m_offset = 0;
    update();
}

void ScrollingCredits::step() {
    const int h = QFontMetrics(font()).lineSpacing();
    // With a height of 200, ten lines and a spacing of 15, the last line leaves the top at offset
    // 350, and 351 starts over at 0. The spacing must be measured as in paintEvent, or the restart
    // would come too early or too late.
    ++m_offset;
    // Once every line has left the top the text starts again from the bottom.
    if (m_offset > height() + h * static_cast<int>(m_lines.size())) m_offset = 0;
    update();
}

void ScrollingCredits::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(Qt::white);
    const int h = QFontMetrics(font()).lineSpacing();
    int y = height() - m_offset;
    for (const QString& line : m_lines) {
        p.drawText(QRect(0, y, width(), h), Qt::AlignHCenter | Qt::AlignVCenter, line);
        y += h;
    }
}

TFormAbout::TFormAbout(const QString& phienBan, QWidget* parent) : QDialog(parent) {
    setObjectName("TFormAbout");
    setWindowTitle("Thông tin về chương trình");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Made without a parent; adding it to the main layout below hands it to the dialog, which then
    // deletes it.
    m_credits = new ScrollingCredits;
    m_credits->setLines({
        "KelvanePro",
        "Phân tích và thiết kế khung bê tông cốt thép không gian",
        "****************************",
        "Phiên bản " + phienBan,
        " ",
        "Bản quyền",
        "Nhóm phát triển KelvanePro",
        " ",
        "Thực hiện",
        "Nhóm kỹ sư phần mềm KelvanePro",
    });
    auto* ok = new QPushButton("Cảm ơn");
    ok->setObjectName("BtnOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addStretch();
    auto* main = new QVBoxLayout(this);
    main->addWidget(m_credits, 1);
    main->addLayout(row);
    // Must follow the filling of the layout, because the size hint is worked out from its
    // contents.
    setFixedSize(sizeHint());
}

} // namespace kp::input
