#pragma once
// The unit of a value typed in a dialog in the project's units, as the label beside its field names it
// ("T/m²", "kN/cm", "kgf", "T.m", "kN.cm/rad"). The project keeps its units as "Ton", "KN", "Kgf", "N" and
// "m", "cm", "mm" in any letter case.

#include <QString>

#include <string>

namespace kp::input {

// "T", "kN", "kgf", "N" for the stored force unit; the stored text as it is for any other.
inline QString tenDonViLucHienThi(const std::string& luc) {
    const QString u = QString::fromStdString(luc).trimmed().toUpper();
    if (u == QLatin1String("TON"))
        return QStringLiteral("T");
    if (u == QLatin1String("KN"))
        return QStringLiteral("kN");
    if (u == QLatin1String("KGF"))
        return QStringLiteral("kgf");
    if (u == QLatin1String("N"))
        return QStringLiteral("N");
    return QString::fromStdString(luc);
}

// "m", "cm", "mm" for the stored length unit; the stored text as it is for any other.
inline QString tenDonViDaiHienThi(const std::string& dai) {
    const QString u = QString::fromStdString(dai).trimmed().toLower();
    if (u == QLatin1String("m") || u == QLatin1String("cm") || u == QLatin1String("mm"))
        return u;
    return QString::fromStdString(dai);
}

// The unit of a force times a length to the power `mu` (-2 a surface load, -1 a line load or a
// translational stiffness, 0 a force, 1 a moment), followed by "/rad" when `perRadian`.
inline QString donViTai(const std::string& luc, const std::string& dai, int mu, bool perRadian = false) {
    const QString f = tenDonViLucHienThi(luc), l = tenDonViDaiHienThi(dai);
    QString u = mu == -2   ? f + QLatin1Char('/') + l + QStringLiteral("²")
                : mu == -1 ? f + QLatin1Char('/') + l
                : mu == 1  ? f + QLatin1Char('.') + l
                           : f;
    if (perRadian)
        u += QStringLiteral("/rad");
    return u;
}

} // namespace kp::input
