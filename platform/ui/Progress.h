#pragma once
// Progress of a long operation (opening, saving, extracting, analysing). The program shows a progress
// window; core code only reports through this interface.

#include <string>

namespace ui {

class Progress {
public:
    virtual ~Progress() = default;

    // Starts a new stage: `caption` says what is being done, `maximum` is the number of steps (0 when unknown).
    virtual void begin(const std::string& caption, long long maximum) = 0;
    // Reports that `position` of the current stage's steps are done.
    virtual void step(long long position) = 0;
    // Replaces the text shown under the bar.
    virtual void text(const std::string& text) = 0;
    // Ends the current stage.
    virtual void end() = 0;
    // True when the user asked to stop; long operations poll it between steps.
    virtual bool cancelled() const { return false; }
};

// A Progress that shows nothing; used where the caller passes none.
class NullProgress final : public Progress {
public:
    void begin(const std::string&, long long) override {}
    void step(long long) override {}
    void text(const std::string&) override {}
    void end() override {}
};

} // namespace ui
