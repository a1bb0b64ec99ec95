#pragma once
// What the shell benchmarks use to drive the program's modal dialogs: a notifier that answers every question
// Yes and keeps the failures, a hook that acts on a dialog once the command has shown it, and the new project
// of the benchmarks made through the menus.

#include "app/shell/CommandAreas.h"
#include "app/shell/TFormMain.h"
#include "platform/ui/Notifier.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace kp::bench {

// Questions answered Yes (the storey dialog's "Khởi tạo lại", an existing export file); errors, and warnings
// when `warningsFail`, kept to stop the benchmark with their text.
class YesNotifier final : public ui::Notifier {
public:
    explicit YesNotifier(bool warningsFail = false) : m_warningsFail(warningsFail) {}
    void message(ui::MessageKind kind, const std::string&, const std::string& text) override {
        if (kind == ui::MessageKind::Error || (m_warningsFail && kind == ui::MessageKind::Warning))
            failures.push_back(text);
    }
    ui::Answer question(const std::string&, const std::string&, ui::Buttons) override { return ui::Answer::Yes; }
    std::vector<std::string> failures;

private:
    bool m_warningsFail;
};

// Runs `action` on the modal dialog named `name` once it is the active modal widget (the commands run their
// dialogs with exec()).
inline void whenShown(const char* name, std::function<void(QDialog*)> action) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, n = std::string(name), action] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName().toStdString() != n) return;
        timer->stop();
        timer->deleteLater();
        action(d);
    });
    timer->start(0);
}

inline void click(QWidget* parent, const char* button) {
    if (auto* b = parent->findChild<QPushButton*>(button)) b->click();
}

// "Tạo mới" with the default choices for `bays` x `bays` bays of `storeys` storeys (members and grid with their
// slabs), then the default load combinations ("Tổ hợp tải trọng"). False when the new project was not made.
inline bool newProjectWithCombinations(TFormMain& w, int bays, int storeys) {
    whenShown("TFormChonKieuTaoMoi", [bays, storeys](QDialog* k) {
        whenShown("TFormNew", [bays, storeys](QDialog* d) {
            d->findChild<QLineEdit*>("Ed_bX")->setText(QString::number(bays));
            d->findChild<QLineEdit*>("Ed_By")->setText(QString::number(bays));
            d->findChild<QLineEdit*>("Ed_st")->setText(QString::number(storeys));
            whenShown("TFormGanTDBanDau", [](QDialog* g) { click(g, "BtnOK"); });
            click(d, "BtnOK");
        });
        click(k, "BtnMacDinh");
    });
    if (!NewProjectCommand(w).TBnewClick()) return false;
    whenShown("TFormSolieutohop", [](QDialog* d) {
        click(d, "BtnMacdinh");
        click(d, "BtnTaoToHop");
        click(d, "BtnDongy");
    });
    w.item("miToHopTaiTrong")->trigger();
    return true;
}

} // namespace kp::bench
