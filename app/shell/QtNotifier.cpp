#include "app/shell/QtNotifier.h"
#include "app/shell/VietnameseQtTexts.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QThread>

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
