/*
 * Reduces a stream of percentages to the display calls that change something: begin on the first
 * finite report, text on a new entry, step on a new whole number. Destruction ends a stage left
 * open by an early return.
 */
#include "EntryProgress.h"

#include "platform/ui/Progress.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace norvikcsdl {

EntryProgress::EntryProgress(ui::Progress& progress, std::string caption)
    : m_progress(progress), m_caption(std::move(caption)) {}

EntryProgress::~EntryProgress() {
    finish();
}

void EntryProgress::report(const std::string& entryName, double percent) {
    if (!std::isfinite(percent))
        return;
    if (!m_started) {
        m_progress.begin(m_caption, 100);
        m_started = true;
    }
    // A negative position means nothing is shown yet, so even an empty first name is sent.
    if (entryName != m_entry || m_position < 0) {
        m_entry = entryName;
        m_position = -1;
        m_progress.text(m_entry);
    }
    const long long position = std::llround(std::clamp(percent, 0.0, 100.0));
    if (position != m_position) {
        m_position = position;
        m_progress.step(position);
    }
}

void EntryProgress::finish() {
    if (m_started) {
        m_progress.end();
        m_started = false;
        m_entry.clear();
        m_position = -1;
    }
}

} // namespace norvikcsdl
