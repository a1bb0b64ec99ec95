#pragma once
// Notifier and Progress that record what they were asked to show, for tests. Questions are answered from
// a queue of scripted answers; an unscripted question is recorded and answered Cancel.

#include "Notifier.h"
#include "Progress.h"

#include <deque>
#include <string>
#include <vector>

namespace ui {

struct RecordedMessage {
    MessageKind kind;
    std::string caption;
    std::string text;
    bool question = false;
};

class RecordingNotifier final : public Notifier {
public:
    void message(MessageKind kind, const std::string& caption, const std::string& text) override;
    Answer question(const std::string& caption, const std::string& text, Buttons buttons) override;

    void scriptAnswer(Answer a) { m_answers.push_back(a); }

    const std::vector<RecordedMessage>& messages() const { return m_messages; }
    // Number of recorded messages and questions whose text equals `text`.
    int count(const std::string& text) const;
    // True when some recorded text contains `part`.
    bool contains(const std::string& part) const;
    void clear() { m_messages.clear(); }

private:
    std::vector<RecordedMessage> m_messages;
    std::deque<Answer> m_answers;
};

struct ProgressEvent {
    enum class Kind { Begin, Step, Text, End } kind;
    std::string text;
    long long value = 0;
};

class RecordingProgress final : public Progress {
public:
    void begin(const std::string& caption, long long maximum) override {
        m_events.push_back({ProgressEvent::Kind::Begin, caption, maximum});
    }
    void step(long long position) override { m_events.push_back({ProgressEvent::Kind::Step, {}, position}); }
    void text(const std::string& t) override { m_events.push_back({ProgressEvent::Kind::Text, t, 0}); }
    void end() override { m_events.push_back({ProgressEvent::Kind::End, {}, 0}); }
    bool cancelled() const override { return m_cancel; }

    void requestCancel() { m_cancel = true; }
    const std::vector<ProgressEvent>& events() const { return m_events; }

private:
    std::vector<ProgressEvent> m_events;
    bool m_cancel = false;
};

} // namespace ui
