#include "app/shell/QtNotifier.h"
#include "app/shell/VietnameseQtTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

namespace kp {

namespace {

// The texts use a carriage return between lines; the box shows each on its own line.
QString shown(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// The standard buttons in Vietnamese, whatever translators are installed.
void vietnameseButtons(QMessageBox& box) {
    const std::pair<QMessageBox::StandardButton, const char*> texts[] = {{QMessageBox::Yes, kNutCo},
                                                                         {QMessageBox::No, kNutKhong},
                                                                         {QMessageBox::Cancel, kNutHuyBo},
                                                                         {QMessageBox::Ok, kNutDongY},
                                                                         {QMessageBox::Abort, kNutDung},
                                                                         {QMessageBox::Retry, kNutThuLai},
                                                                         {QMessageBox::Ignore, kNutBoQua}};
    for (const auto& [button, text] : texts) {
        if (QAbstractButton* b = box.button(button)) b->setText(QString::fromUtf8(text));
    }
}

// The widest a long text stands in its box (pixels), and the room the box keeps on the screen for its title
// bar, margins, icon and buttons around the text.
constexpr int kRongChuToiDa = 640;
constexpr int kNgoaiChuRong = 160;
constexpr int kNgoaiChuCao = 200;

// A text taller than the screen leaves room for (a list of hundreds of sections, say) goes into a scrolling
// area as high as that room, so that the whole box, its buttons with it, stays on the screen; a shorter text
// is shown as Qt shows it.
void fitToScreen(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QWidget* anchor = box.parentWidget() ? box.parentWidget() : &box;
    const QScreen* screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!label || !grid || !screen)
        return;
    const QRect available = screen->availableGeometry();
    const int width = std::max(200, std::min(kRongChuToiDa, available.width() - kNgoaiChuRong));
    const int room = std::max(120, available.height() - kNgoaiChuCao);
    const QRect text =
        QFontMetrics(label->font()).boundingRect(QRect(0, 0, width, INT_MAX), Qt::TextWordWrap, label->text());
    if (text.height() <= room)
        return;
    const int at = grid->indexOf(label);
    if (at < 0)
        return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto* area = new QScrollArea(&box);
    area->setObjectName(QStringLiteral("CuonThongBao"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    area->setWidget(label);
    area->setFixedSize(width + area->verticalScrollBar()->sizeHint().width(), room);
    grid->addWidget(area, row, column, rows, columns);
}

// Runs `f` on the interface thread and waits for it.
void onInterfaceThread(const std::function<void()>& f) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        f();
        return;
    }
    QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection);
}

} // namespace

void QtNotifier::message(ui::MessageKind kind, const std::string& caption, const std::string& text) {
    onInterfaceThread([&] {
        const QMessageBox::Icon icon = kind == ui::MessageKind::Error     ? QMessageBox::Critical
                                       : kind == ui::MessageKind::Warning ? QMessageBox::Warning
                                                                          : QMessageBox::Information;
        QMessageBox box(icon, QString::fromStdString(caption), shown(text), QMessageBox::Ok,
                        QApplication::activeWindow());
        vietnameseButtons(box);
        fitToScreen(box);
        box.exec();
    });
}

ui::Answer QtNotifier::question(const std::string& caption, const std::string& text, ui::Buttons buttons) {
    ui::Answer answer = ui::safeAnswer(buttons);
    onInterfaceThread([&] {
        QMessageBox::StandardButtons b;
        switch (buttons) {
        case ui::Buttons::YesNo: b = QMessageBox::Yes | QMessageBox::No; break;
        case ui::Buttons::YesNoCancel: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case ui::Buttons::OkCancel: b = QMessageBox::Ok | QMessageBox::Cancel; break;
        case ui::Buttons::AbortRetryIgnore: b = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
        case ui::Buttons::RetryCancel: b = QMessageBox::Retry | QMessageBox::Cancel; break;
        }
        QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), shown(text), b,
                        QApplication::activeWindow());
        vietnameseButtons(box);
        fitToScreen(box);
        switch (box.exec()) {
        case QMessageBox::Yes: answer = ui::Answer::Yes; break;
        case QMessageBox::No: answer = ui::Answer::No; break;
        case QMessageBox::Ok: answer = ui::Answer::Ok; break;
        case QMessageBox::Abort: answer = ui::Answer::Abort; break;
        case QMessageBox::Retry: answer = ui::Answer::Retry; break;
        case QMessageBox::Ignore: answer = ui::Answer::Ignore; break;
        default: answer = ui::safeAnswer(buttons); break;
        }
    });
    return answer;
}

} // namespace kp
