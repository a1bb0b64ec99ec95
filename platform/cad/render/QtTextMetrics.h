#pragma once
// Fonts of CAD texts and text metrics from them. "Arial" texts use Liberation Sans (same widths as Arial),
// with DejaVu Sans behind it for any glyph missing; both carry the Vietnamese letters. Needs a running
// QGuiApplication (fonts come from the platform).

#include "platform/cad/model/TextMetrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <memory>

namespace cad {

// The Qt font for a style's font name, at `pixelSize`.
QFont cadFont(std::string_view fontName, int pixelSize = 100);
// Height of capital letters of the font (falls back to 0.7 of the ascent).
double capHeightOf(const QFontMetricsF& metrics);

class QtTextMetrics final : public TextMetrics {
public:
    TextBox measure(std::string_view text, std::string_view font) const override;

private:
    struct Entry {
        QFontMetricsF metrics;
        double cap;
    };
    mutable QHash<QString, std::shared_ptr<Entry>> m_cache;
};

} // namespace cad
