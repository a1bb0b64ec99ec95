#pragma once
// Reports the progress of an archive operation entry by entry to a ui::Progress, the way the program's
// progress window expects it: the window appears with the first report, shows the entry being processed
// and its completion in whole per cent, and closes when the operation ends.

#include <string>

namespace ui {
class Progress;
}

namespace norvikcsdl {

class EntryProgress {
public:
    // `progress` is not owned and must outlive this object; `caption` is the operation's message.
    EntryProgress(ui::Progress& progress, std::string caption);
    ~EntryProgress();
    EntryProgress(const EntryProgress&) = delete;
    EntryProgress& operator=(const EntryProgress&) = delete;

    // Reports that entry `entryName` is `percent` per cent done (0 to 100; values outside are clamped).
    // The first report starts the stage; a new entry name is shown as the stage's text; the position is
    // the percentage rounded to the nearest whole number and is reported only when it changes.
    void report(const std::string& entryName, double percent);

    // Ends the stage when one was started. Called by the destructor too; a second call does nothing.
    void finish();

private:
    ui::Progress& m_progress;
    std::string m_caption;
    std::string m_entry;
    long long m_position = -1;
    bool m_started = false;
};

} // namespace norvikcsdl
