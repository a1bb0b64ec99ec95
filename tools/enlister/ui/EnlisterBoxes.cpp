#include "tools/enlister/ui/EnlisterBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <cstdlib>

namespace enlister {

void BoxNotifier::message(ui::MessageKind kind, const std::string& caption, const std::string& text) {
    const QMessageBox::Icon icon = kind == ui::MessageKind::Error     ? QMessageBox::Critical
                                   : kind == ui::MessageKind::Warning ? QMessageBox::Warning
                                                                      : QMessageBox::Information;
    QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok);
    box.setObjectName("EnlisterMessage");
    box.exec();
}

ui::Answer BoxNotifier::question(const std::string&, const std::string&, ui::Buttons buttons) {
    return ui::safeAnswer(buttons);
}

bool hasDisplay(const char* display, const char* waylandDisplay) {
    return (display && *display) || (waylandDisplay && *waylandDisplay);
}

namespace {

class Session final : public BoxSession {
public:
    explicit Session(char* programName) : m_argv{programName, nullptr}, m_app(m_argc, m_argv) {}
    // False on the offscreen or minimal platform, where a box would wait for a user who cannot see it.
    bool showsWindows() const {
        const QString p = QGuiApplication::platformName();
        return !p.isEmpty() && p != QLatin1String("offscreen") && p != QLatin1String("minimal");
    }
    void install() { m_installed = std::make_unique<ui::ScopedNotifier>(m_boxes); }

private:
    int m_argc = 1;
    char* m_argv[2];
    QApplication m_app;
    BoxNotifier m_boxes;
    std::unique_ptr<ui::ScopedNotifier> m_installed;
};

} // namespace

std::unique_ptr<BoxSession> startBoxes(char* programName) {
    if (!hasDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"))) return nullptr;
    // A display that cannot be reached falls back to no window at all, and so to standard error.
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "wayland;xcb;offscreen");
    auto s = std::make_unique<Session>(programName);
    if (!s->showsWindows()) return nullptr;
    s->install();
    return s;
}

} // namespace enlister
