/*
 * Maps the font faces named in reports to installed ones, ignoring case, with a single fallback
 * for unknown names.
 */
#include "platform/report/layout/FontMap.h"

namespace report {

FontMap::FontMap() {
    addFace(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    addFace(QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans"));
    addFace(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    addFace(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    addFace(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    // The substitutes also map to themselves; without these entries a report naming Liberation
    // Serif would get the fallback.
    addFace(QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Sans"));
    addFace(QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Serif"));
    addFace(QStringLiteral("Liberation Mono"), QStringLiteral("Liberation Mono"));
    addFace(QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans"));
    addFace(QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Serif"));
    addFace(QStringLiteral("DejaVu Sans Mono"), QStringLiteral("DejaVu Sans Mono"));
}

// Keys are stored in lower case and resolve folds its argument likewise, so "ARIAL" and "Arial"
// both give Liberation Sans.
void FontMap::addFace(const QString& face, const QString& installed) { m_faces.insert(face.toLower(), installed); }

QString FontMap::resolve(const QString& face) const { return m_faces.value(face.toLower(), fallbackFace()); }

QString FontMap::fallbackFace() { return QStringLiteral("DejaVu Sans"); }

} // namespace report
