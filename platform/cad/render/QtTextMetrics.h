#pragma once
// Fonts of CAD texts and text metrics from them. "Arial" texts use Liberation Sans (same widths as Arial),
// with DejaVu Sans behind it for any glyph missing; both carry the Vietnamese letters. Needs a running
// QGuiApplication (fonts come from the platform).

#include "platform/cad/model/TextMetrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace cad {

// The Qt font for a style's font name, at `pixelSize`.
QFont cadFont(std::string_view fontName, int pixelSize = 100);
// Height of capital letters of the font (falls back to 0.7 of the ascent).
double capHeightOf(const QFontMetricsF& metrics);

// Each text is shaped once per font: a drawing repeats the same marks, sizes and names thousands of times,
// and its extents measure every one of them. Threads may measure with one object at once (a view drawn in
// bands does): they take turns. A thread that measures much on its own (the column sheet's sections) takes
// an object of its own (forAnotherThread), whose fonts are made on the thread using it.
class QtTextMetrics final : public TextMetrics {
public:
    TextBox measure(std::string_view text, std::string_view font) const override;
    std::unique_ptr<TextMetrics> forAnotherThread() const override { return std::make_unique<QtTextMetrics>(); }
    bool sharedByThreads() const override { return true; }

private:
    struct Entry {
        QFontMetricsF metrics;
        double cap;
    };
    // Texts measured, by font name and text; emptied when it holds kMaxMeasured.
    static constexpr std::size_t kMaxMeasured = 100000;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable QHash<QString, std::shared_ptr<Entry>> m_cache;
    mutable std::unordered_map<std::string, TextBox, KeyHash, std::equal_to<>> m_measured;
    mutable std::string m_key;
    mutable std::mutex m_turn;
};

} // namespace cad
