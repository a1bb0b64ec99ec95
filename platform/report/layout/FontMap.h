#pragma once
// The faces templates name, mapped to installed faces that hold the Vietnamese glyphs.
//
// "Arial" and "Times New Roman" resolve to their metric twins of fonts-liberation2, "Courier New" to
// Liberation Mono, "Tahoma" and any face not in the table to DejaVu Sans. Callers add their own faces
// (legacy 8-bit Vietnamese faces, for one) with addFace.

#include <QHash>
#include <QString>

namespace report {

class FontMap {
public:
    FontMap();
    // Maps `face` (compared without regard to case) to the installed face `installed`.
    void addFace(const QString& face, const QString& installed);
    // The installed face for `face`.
    QString resolve(const QString& face) const;
    // The face used for every face not in the table.
    static QString fallbackFace();

private:
    QHash<QString, QString> m_faces; // key: face in lower case
};

} // namespace report
