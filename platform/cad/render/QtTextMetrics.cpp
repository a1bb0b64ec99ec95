#include "platform/cad/render/QtTextMetrics.h"

namespace cad {

QFont cadFont(std::string_view fontName, int pixelSize) {
    const QString name = QString::fromUtf8(fontName.data(), static_cast<qsizetype>(fontName.size())).trimmed();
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
    return cap > 0.0 ? cap : 0.7 * m.ascent();
}

TextBox QtTextMetrics::measure(std::string_view text, std::string_view font) const {
    const QString key = QString::fromUtf8(font.data(), static_cast<qsizetype>(font.size()));
    auto it = m_cache.find(key);
    if (it == m_cache.end()) {
        QFontMetricsF fm(cadFont(font));
        it = m_cache.insert(key, std::make_shared<Entry>(Entry{fm, capHeightOf(fm)}));
    }
    const Entry& e = **it;
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return {e.metrics.horizontalAdvance(s) / e.cap, e.metrics.ascent() / e.cap, e.metrics.descent() / e.cap};
}

} // namespace cad
