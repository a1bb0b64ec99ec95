#pragma once
// The progress of opening or saving a project file, shown naming the project file. The archive reports the
// name of its stored entry, which is the name of the working database ("NhaMau.work.mdb" in a copy of the
// sample saved under another name, "big40_cache_mem" for a project first saved as big40.tzk), so the window
// would name another project or an internal file. This forwards every report to `inner`, each stage's
// caption followed by the file's name, and (for the archive) the entry's name replaced by the file's path.

#include "platform/ui/Progress.h"

#include <filesystem>
#include <string>

namespace kp {

class ProjectFileProgress final : public ui::Progress {
public:
    enum class Direction { Open, Save };

    // `inner` is not owned and must outlive this object; `projectFile` is the path being opened or saved.
    // With `keepTexts` the stage's own texts are shown (the reader's or writer's tables), else the file's
    // path ("Đang mở tệp <path>", "Đang ghi tệp <path>").
    ProjectFileProgress(ui::Progress& inner, const std::string& projectFile, bool keepTexts,
                        Direction direction = Direction::Open)
        : m_inner(inner), m_name(std::filesystem::path(projectFile).filename().string()),
          m_text((direction == Direction::Open ? "Đang mở tệp " : "Đang ghi tệp ") + projectFile),
          m_keepTexts(keepTexts) {}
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
