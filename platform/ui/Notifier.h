#pragma once
// Messages and questions shown to the user. Core code calls the installed Notifier; the program installs
// one that shows Qt message boxes, tests install a RecordingNotifier with scripted answers.

#include <string>

namespace ui {

enum class MessageKind { Information, Warning, Error };

enum class Answer { Yes, No, Cancel, Ok, Abort, Retry, Ignore };

enum class Buttons { YesNo, YesNoCancel, OkCancel, AbortRetryIgnore, RetryCancel };

// The choice that never destroys data: Cancel, No when the question has no Cancel button, Abort when it
// offers to abort, retry or ignore (ignoring a failure or retrying it may go on with damaged data).
constexpr Answer safeAnswer(Buttons buttons) {
    return buttons == Buttons::YesNo              ? Answer::No
           : buttons == Buttons::AbortRetryIgnore ? Answer::Abort
                                                  : Answer::Cancel;
}

class Notifier {
public:
    virtual ~Notifier() = default;

    // Shows a message with an OK button; `caption` is the window title (usually "Thông báo").
    virtual void message(MessageKind kind, const std::string& caption, const std::string& text) = 0;

    // Asks a question and returns the button the user chose.
    virtual Answer question(const std::string& caption, const std::string& text, Buttons buttons) = 0;

    void information(const std::string& caption, const std::string& text) {
        message(MessageKind::Information, caption, text);
    }
    void warning(const std::string& caption, const std::string& text) { message(MessageKind::Warning, caption, text); }
    void error(const std::string& caption, const std::string& text) { message(MessageKind::Error, caption, text); }
};

// The notifier in use. Never null: until one is installed, messages go to standard error and every
// question is answered Cancel (or No when there is no Cancel button), which never destroys data.
Notifier& notifier();

// Installs `n` (not owned; must outlive its use) and returns the one it replaces. nullptr restores the default.
Notifier* setNotifier(Notifier* n);

// Shows nothing and answers every question with its non-destructive choice (Cancel, or No without a
// Cancel button); for routines whose only answer is their result and that swallow every error.
class SilentNotifier final : public Notifier {
public:
    void message(MessageKind, const std::string&, const std::string&) override {}
    Answer question(const std::string&, const std::string&, Buttons buttons) override { return safeAnswer(buttons); }
};

// Installs a notifier for the lifetime of the guard and restores the previous one after it.
class ScopedNotifier {
public:
    explicit ScopedNotifier(Notifier& n) : m_previous(setNotifier(&n)) {}
    ~ScopedNotifier() { setNotifier(m_previous); }
    ScopedNotifier(const ScopedNotifier&) = delete;
    ScopedNotifier& operator=(const ScopedNotifier&) = delete;

private:
    Notifier* m_previous;
};

} // namespace ui
