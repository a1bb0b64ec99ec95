#pragma once
// The progress of opening a project file, shown naming the project file being opened. The archive
// reports the name of its stored entry, which is the name of the project the file was first saved from
// ("NhaMau.work.mdb" in a copy of the sample saved under another name), so the window would name another
// project. This forwards every report to `inner`, each stage's caption followed by the file's name, and
// (for the extraction) the entry's name replaced by the file's path.

#include "platform/ui/Progress.h"

#include <filesystem>
#include <string>

namespace kp {

class OpenFileProgress final : public ui::Progress {
public:
    // `inner` is not owned and must outlive this object; `projectFile` is the path being opened. With
    // `keepTexts` the stage's own texts are shown (the reader's tables), else the file's path.
    OpenFileProgress(ui::Progress& inner, const std::string& projectFile, bool keepTexts)
        : m_inner(inner), m_name(std::filesystem::path(projectFile).filename().string()),
          m_text("Đang mở tệp " + projectFile), m_keepTexts(keepTexts) {}
    void begin(const std::string& caption, long long maximum) override {
        m_inner.begin(caption + " - " + m_name, maximum);
        if (!m_keepTexts) m_inner.text(m_text);
    }
    void step(long long position) override { m_inner.step(position); }
    void text(const std::string& t) override { m_inner.text(m_keepTexts ? t : m_text); }
    void end() override { m_inner.end(); }
    bool cancelled() const override { return m_inner.cancelled(); }

private:
    ui::Progress& m_inner;
    std::string m_name;
    std::string m_text;
    bool m_keepTexts;
};

} // namespace kp
