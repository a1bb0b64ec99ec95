/*
 * Routes messages and questions to one shared notifier, kept as an atomic pointer whose null value
 * stands for a fallback that writes to standard error. A replacement takes effect the next time a
 * caller fetches the notifier. The recording notifier instead stores what it is given, in order,
 * and answers questions from its queue.
 */
#include "Notifier.h"
#include "RecordingNotifier.h"

#include <algorithm>
#include <atomic>
#include <iostream>

namespace ui {
namespace {

class StderrNotifier final : public Notifier {
public:
    void message(MessageKind kind, const std::string& caption, const std::string& text) override {
        const char* tag = kind == MessageKind::Error ? "error" : kind == MessageKind::Warning ? "warning" : "info";
        std::cerr << "[" << tag << "] " << caption << ": " << text << '\n';
    }
    Answer question(const std::string& caption, const std::string& text, Buttons buttons) override {
        std::cerr << "[question] " << caption << ": " << text << '\n';
        // No one can reply here, so the caller gets the non-destructive choice at once.
        return safeAnswer(buttons);
    }
};

StderrNotifier g_default;
std::atomic<Notifier*> g_current{nullptr};

} // namespace

Notifier& notifier() {
    Notifier* n = g_current.load();
    return n ? *n : g_default;
}

// Returns null when the fallback was in use; passing that back restores it, which lets
// ScopedNotifier guards nest.
Notifier* setNotifier(Notifier* n) { return g_current.exchange(n); }

void RecordingNotifier::message(MessageKind kind, const std::string& caption, const std::string& text) {
    m_messages.push_back({kind, caption, text, false});
}

Answer RecordingNotifier::question(const std::string& caption, const std::string& text, Buttons buttons) {
    m_messages.push_back({MessageKind::Information, caption, text, true});
    // Scripted answers are used up first in, first out, whatever `buttons` offers.
    if (!m_answers.empty()) {
        Answer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    return safeAnswer(buttons);
}

int RecordingNotifier::count(const std::string& text) const {
    return static_cast<int>(
        std::count_if(m_messages.begin(), m_messages.end(), [&](const RecordedMessage& m) { return m.text == text; }));
}

bool RecordingNotifier::contains(const std::string& part) const {
    return std::any_of(m_messages.begin(), m_messages.end(),
                       [&](const RecordedMessage& m) { return m.text.find(part) != std::string::npos; });
}

} // namespace ui
