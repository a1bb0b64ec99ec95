#pragma once
// Length units of report templates and the one place where they convert.
//
// A template declares its unit: report units (1/96 inch, the printed reports), twips (1/1440 inch, the
// sibling layouts) or millimetres. Every position and size of a template and of its prepared pages is in
// that unit; paper sizes and page margins are always millimetres.

namespace report {

enum class Unit { ReportUnit, Twips, Millimetre };

// 96 report units per inch: 3.77953 report units per millimetre.
constexpr double kReportUnitsPerMm = 96.0 / 25.4;
// 1440 twips per inch: 15 twips per report unit.
constexpr double kTwipsPerReportUnit = 1440.0 / 96.0;

// Units of `unit` in one inch.
constexpr double unitsPerInch(Unit unit) {
    switch (unit) {
    case Unit::ReportUnit: return 96.0;
    case Unit::Twips: return 1440.0;
    case Unit::Millimetre: return 25.4;
    }
    return 96.0;
}

// Millimetres to `unit` and back.
constexpr double fromMm(double mm, Unit unit) { return mm * unitsPerInch(unit) / 25.4; }
constexpr double toMm(double value, Unit unit) { return value * 25.4 / unitsPerInch(unit); }
// Typographic points (1/72 inch) to `unit`.
constexpr double fromPoints(double pt, Unit unit) { return pt * unitsPerInch(unit) / 72.0; }

} // namespace report
