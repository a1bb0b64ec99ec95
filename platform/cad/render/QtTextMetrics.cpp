/*
 * Chooses a font for a style's font name and measures texts with it in units of the capital
 * height. measure looks for the finished box first, then for the font's metrics, and builds only
 * what is missing; both caches and the reused key buffer are touched under one lock.
 */
#include "platform/cad/render/QtTextMetrics.h"

namespace cad {

QFont cadFont(std::string_view fontName, int pixelSize) {
    const QString name = QString::fromUtf8(fontName.data(), static_cast<qsizetype>(fontName.size())).trimmed();
    // Lower case comes first so that "Arial.TTF" loses its ending too.
    const QString key = name.toLower().remove(QStringLiteral(".ttf"));
    QString family = name;
    if (key.isEmpty() || key == QLatin1String("arial") || key == QLatin1String("txt") ||
        key == QLatin1String("simplex"))
        family = QStringLiteral("Liberation Sans");
    else if (key == QLatin1String("times new roman") || key == QLatin1String("times"))
        family = QStringLiteral("Liberation Serif");
    else if (key == QLatin1String("courier new") || key == QLatin1String("courier"))
        family = QStringLiteral("Liberation Mono");
    QFont f;
    f.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

double capHeightOf(const QFontMetricsF& m) {
    const double cap = m.capHeight();
    // measure divides by this, so a font reporting no capital height gets one from its ascent: 90
    // gives 63.
    return cap > 0.0 ? cap : 0.7 * m.ascent();
}

TextBox QtTextMetrics::measure(std::string_view text, std::string_view font) const {
    const std::lock_guard turn(m_turn);
    // The key: the font name, a NUL (which no font name holds), the text.
    m_key.assign(font);
    m_key.push_back('\0');
    m_key.append(text);
    if (const auto found = m_measured.find(std::string_view(m_key)); found != m_measured.end()) return found->second;
    const QString key = QString::fromUtf8(font.data(), static_cast<qsizetype>(font.size()));
    auto it = m_cache.find(key);
    if (it == m_cache.end()) {
        QFontMetricsF fm(cadFont(font));
        it = m_cache.insert(key, std::make_shared<Entry>(Entry{fm, capHeightOf(fm)}));
    }
    const Entry& e = **it;
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // An advance of 350 with capitals 70 high gives 5.0, so a caller scales the box by its text
    // height.
    const TextBox box{e.metrics.horizontalAdvance(s) / e.cap, e.metrics.ascent() / e.cap, e.metrics.descent() / e.cap};
    // Emptying the map costs only measuring again; `box` is a local copy and is not affected.
    if (m_measured.size() >= kMaxMeasured) m_measured.clear();
    m_measured.emplace(m_key, box);
    return box;
}

} // namespace cad
