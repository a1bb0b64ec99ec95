#pragma once
// Bounds on what outside data sets: a project file or an imported file may hold anything, so every text
// and every list whose length comes from such a file is checked against these before it is used (and a
// count before anything is allocated for it). Lengths of texts are in characters: UTF-8 sequences, where
// a byte that begins none (a stray continuation byte, an invalid byte) counts as a character of its own.
//
// A message that shows an offending value quotes at most QuotedValueLength characters of it, so that a
// value of megabytes never makes a message of megabytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace kp {

// The longest name (of a load case, combination, section, material, group, member, the project ...).
inline constexpr std::size_t MaxNameLength = 4096;
// The longest text of any other kind (project information, a combination's components, a list column).
inline constexpr std::size_t MaxTextLength = 64 * 1024;
// The most load cases a project holds: the current load case and the stored case numbers are one byte.
inline constexpr std::size_t MaxLoadCases = 256;
// The most load combinations a project holds.
inline constexpr std::size_t MaxCombinations = 100000;
// The most layers of all the soil profiles of a project, rows of all its soundings (CPT and SPT), and
// segments of all its piles.
inline constexpr std::size_t MaxSoilLayers = 10000;
inline constexpr std::size_t MaxSoundingRows = 100000;
inline constexpr std::size_t MaxPileSegments = 100000;
// The most storeys of a building (a column's storey count, a storey group's count, the detailing data's).
inline constexpr int MaxStoreys = 500;
// The most spans or supports of one continuous beam.
inline constexpr int MaxSpans = 1000;
// The most bars of one kind in a section, a row or a zone (hanger bars, stirrups, bars of a column section),
// and the most blows of one SPT reading.
inline constexpr int MaxBars = 1000;
inline constexpr int MaxBlows = 10000;
// The largest bar diameter, mm.
inline constexpr int MaxBarDiameter = 100;
// The largest size of anything in a project (a coordinate, a length, a depth, a storey height), in any length
// unit: a millimetre value of this size is a thousand kilometres.
inline constexpr double MaxLength = 1e9;
// The bounds of the numbers a user types and an import brings, one set for every dialog, calculator and
// import; each is stated in metres (or its own unit) and converted to the unit of the field that shows it.
// No building comes near them, and a number beyond them (1e300) would break the grid, the drawings and the
// analysis built from it. A value outside is refused naming the field and the range.
//
// A distance, a coordinate, a level (the top of a building included), a storey height, a span or a length
// along a member, in metres.
inline constexpr double MaxDistanceMetres = 1000;
// A coordinate where a model's nodes and axes land (a copy, a move, an axis of the span editor), in metres
// either side of the origin. Models drawn at site coordinates stand where their survey puts them: projected
// grids give a few thousand kilometres (VN-2000 and UTM northings reach about 2,600 km across Vietnam, and
// no UTM coordinate passes 10,000 km), so ten thousand kilometres holds every real site. A double still
// holds a coordinate of that size to a millionth of a millimetre, so the geometric tolerance works there as
// at the origin. Distances, spans and storey heights keep MaxDistanceMetres.
inline constexpr double MaxSiteCoordinateMetres = 1e7;
// MaxSiteCoordinateMetres in a project length unit of `mmPerUnit` millimetres (M 1000, CM 10, MM 1; any other
// value counts as metres), and no more than MaxLength, the largest coordinate the project file reads back in
// its own unit (a thousand kilometres in a millimetre project): a model saved beyond it could not be opened.
constexpr double siteCoordinateBound(double mmPerUnit) {
    const double inUnit = MaxSiteCoordinateMetres * 1000.0 / (mmPerUnit > 0 ? mmPerUnit : 1000.0);
    return inUnit < MaxLength ? inUnit : MaxLength;
}
// A size of a section (a member's width or depth, a slab's thickness, a footing's size, a cover, a height
// at which bars are placed), in metres.
inline constexpr double MaxSectionSizeMetres = 10;
// The smallest size of a section (a member's width or depth, a slab's thickness), in metres: a smaller one is
// 0 once rounded to the model's three decimals.
inline constexpr double MinSectionSizeMetres = 0.001;
// The levels of a footing (its bottom, the finished ground beside it), in metres above (+) or below (-) the
// building's level ±0.00: no foundation lies deeper or stands higher.
inline constexpr double MaxFootingLevelMetres = 100;
// The smallest spacing of bars (stirrups, hangers, layers of bars), in metres: a closer spacing leaves no
// room for the bar itself.
inline constexpr double MinBarSpacingMetres = 0.01;
// The largest modulus of elasticity (or strength) of a material, in T/m² (about 1e6 MPa): steel has 2.1e7,
// nothing built has five times as much.
inline constexpr double MaxModulusTonnesPerSquareMetre = 1e8;
// The smallest modulus of elasticity or strength of a material, in T/m² (about 0.01 MPa): the weakest
// concrete has twenty times as much tensile strength, and nothing weaker carries a building.
inline constexpr double MinModulusTonnesPerSquareMetre = 1;
// The largest unit weight and density of a material, in T/m³ (t/m³ for the density): the densest metal has
// about 22.6.
inline constexpr double MaxUnitWeightTonnesPerCubicMetre = 100;
// The largest coefficient of thermal expansion of a material, per °C: concrete and steel have about 1e-5.
inline constexpr double MaxThermalExpansionPerDegree = 1e-3;
// The range of the factor α of a concrete, in ω = α - 0.008 Rb (Rb in MPa; TCVN 356-2005, 6.2.2.3): 0.85 for
// heavy concrete, 0.75 to 0.80 for the others. Within it ω stays positive for every grade up to B60 and below
// 1, so that ξR has a value.
inline constexpr double MinConcreteAlpha = 0.5;
inline constexpr double MaxConcreteAlpha = 1;
// The largest force, in tonnes (a moment in tonne-metres): 1e9 T is more than any building weighs.
inline constexpr double MaxForceTonnes = 1e9;
// The largest factor of a load case in a combination and of a case's self weight: codes ask 0.9 to 1.3 of a
// case, and a hundred times its load is more than any combination means.
inline constexpr double MaxLoadFactor = 100;
// The largest size of an aerodynamic coefficient of a wind load (pressure or suction): the codes' tables
// stay within 3.
inline constexpr double MaxAerodynamicCoefficient = 10;
// The ranges of the strengths and moduli of a material, in T/m² (1 MPa is about 102 T/m²): concrete from
// the weakest lean grade to beyond the strongest high-strength one, steel from mild bars to prestressing
// wire. Rn is the compressive (for steel the design) strength, Rk the tensile one.
inline constexpr double MinConcreteModulusTonnesPerSquareMetre = 1e5;   // about 1,000 MPa
inline constexpr double MaxConcreteModulusTonnesPerSquareMetre = 1e7;   // about 98,000 MPa
inline constexpr double MinConcreteRnTonnesPerSquareMetre = 100;        // about 1 MPa
inline constexpr double MaxConcreteRnTonnesPerSquareMetre = 10000;      // about 98 MPa
inline constexpr double MinConcreteRkTonnesPerSquareMetre = 10;         // about 0.1 MPa
inline constexpr double MaxConcreteRkTonnesPerSquareMetre = 1000;       // about 9.8 MPa
inline constexpr double MinSteelModulusTonnesPerSquareMetre = 1e6;      // about 9,800 MPa
inline constexpr double MaxSteelModulusTonnesPerSquareMetre = 1e8;      // about 980,000 MPa
inline constexpr double MinSteelStrengthTonnesPerSquareMetre = 1000;    // about 10 MPa
inline constexpr double MaxSteelStrengthTonnesPerSquareMetre = 300000;  // about 2,900 MPa
// The largest factor on a required steel area (the arrangement's increase of the top or bottom steel).
inline constexpr double MaxSteelFactor = 10;
// The most hanger bars on one side of a secondary beam: at the smallest spacing they take 20 cm already,
// and the count is kept in one byte of the detailing data.
inline constexpr int MaxHangerBarsPerSide = 20;
// Soils, soundings and piles, in the program's units (tonnes and metres; a depth in the project's length
// unit where its box shows one):
// The deepest a soil profile, a sounding or a pile reaches below the ground, in metres: borings for a
// building stop well above it, and the longest piles reach about 150 m.
inline constexpr double MaxSoilDepthMetres = 200;
// The thinnest soil layer a profile tells apart, in metres.
inline constexpr double MinSoilLayerMetres = 0.01;
// The unit weight of a soil, and the mean unit weight of a footing with its backfill, in T/m³ (1 to
// 30 kN/m³): submerged soils and peat have about 1, rock and concrete less than 3.
inline constexpr double MinSoilUnitWeightTonnesPerCubicMetre = 0.1;
inline constexpr double MaxSoilUnitWeightTonnesPerCubicMetre = 3;
// The angle of internal friction of a soil, in degrees: dense gravels have about 45.
inline constexpr double MaxFrictionAngleDegrees = 50;
// The deformation modulus of a soil, in T/m² (about 10 GPa, that of sound rock).
inline constexpr double MaxSoilModulusTonnesPerSquareMetre = 1e6;
// The cohesion of a soil, in T/m² (about 10 MPa, that of rock): hard clays have a few tens.
inline constexpr double MaxCohesionTonnesPerSquareMetre = 1000;
// The size of the consistency (liquidity) index of a cohesive soil: below 0 for hard clays, 1 at the
// liquid limit, within ±2 for every soil described in practice.
inline constexpr double MaxConsistencyIndex = 5;
// The plasticity index of a cohesive soil, in %: the fattest clays under buildings stay below 100.
inline constexpr double MaxPlasticityIndexPercent = 100;
// The cone resistance qc of a static sounding, in T/m² (about 100 MPa): the cone stops in dense sand at
// 30 to 50 MPa.
inline constexpr double MaxConeResistanceTonnesPerSquareMetre = 10000;
// The factor from the cone resistance to a pile's point resistance (kc, 0.3 to 0.6 in the tables) and the
// factor from it to the shaft friction (αs, 30 to 200 in the tables).
inline constexpr double MaxConeTipFactor = 1;
inline constexpr double MaxConeShaftFactor = 1000;
// The blows of one reading of a standard penetration test (N counts two 15 cm drives of at most 50 blows
// each) and the penetration it records, in metres (the sampler is driven 45 cm).
inline constexpr int MaxSptBlows = 100;
inline constexpr double MaxSptPenetrationMetres = 1;
// The largest plan size of a pile cap, in metres: a cap under a whole core or building.
inline constexpr double MaxPileCapSizeMetres = 100;
// The footing calculation: the overload factor (service to design loads, 1.05 to 1.3 in the codes), the
// safety factor on the bearing capacity, the thickness of a settlement sublayer in metres (0.2 to 0.4
// times a footing's width), the allowed settlement in centimetres (8 to 15 in the codes) and a bearing
// capacity typed by the user in T/m² (about 100 MPa, that of rock).
inline constexpr double MinOverloadFactor = 0.5;
inline constexpr double MaxOverloadFactor = 2;
inline constexpr double MinSafetyFactor = 1;
inline constexpr double MaxSafetyFactor = 10;
inline constexpr double MinSettlementLayerMetres = 0.01;
inline constexpr double MaxSettlementLayerMetres = 10;
inline constexpr double MaxAllowedSettlementCentimetres = 100;
inline constexpr double MaxBearingCapacityTonnesPerSquareMetre = 10000;
// The numbers of a design type (of beams or columns) that the design takes, each within what a member has:
// - the working-condition factor γb of the concrete, the product of the codes' factors (TCVN 356-2005 table
//   15, the mb of TCVN 5574-91): each of them lies between about 0.85 and 1.1, and no case the codes list
//   brings their product below one half. It multiplies the concrete's strengths, so a factor outside gives a
//   concrete no concrete is (0 none at all, 1e300 no ξR);
// - the minimum steel ratio, per cent: the column design takes at most 5 % of the section in steel, and a
//   minimum above it leaves no ratio to design with;
// - the bar and stirrup diameters, mm: from the thinnest stirrup bar the codes allow to MaxBarDiameter;
// - the legs of a stirrup: a wide beam has up to six or eight;
// - the effective-length factor ψ of a column: a free-standing column has 2, a column of a frame with slender
//   beams rarely more than 3.
inline constexpr double MinConcreteWorkingFactor = 0.5;
inline constexpr double MaxConcreteWorkingFactor = 1.2;
inline constexpr double MaxMinimumSteelRatioPercent = 5;
inline constexpr int MinBarDiameter = 6;
inline constexpr int MaxStirrupLegs = 20;
inline constexpr double MaxEffectiveLengthFactor = 10;
// The largest size of an angle typed in degrees (a member's local-axis angle β): a whole turn either way.
inline constexpr double MaxAngleDegrees = 360;
// The most result stations of a member: the count is kept in one byte of the project's member table.
inline constexpr int MaxReportStations = 255;
// The most nodes a model may have: the model of a grid is built in memory, a node and its members at
// a time.
inline constexpr long long MaxNodes = 2'000'000;

// The most bytes of any one value a reader loads from a project database: above every text limit (a
// character has at most four bytes), so that only a value no limit allows is stopped by it, before memory
// is taken for it.
inline constexpr std::size_t MaxValueBytes = 4 * MaxTextLength + 1024;
// The most characters of a value that a message quotes.
inline constexpr std::size_t QuotedValueLength = 200;

// Tonnes-force in one unit of the force unit `forceUnit` ("Ton", "KN", "Kgf", "N" in any letter case), the
// units of it in one tonne-force, and
// metres in one unit of the length unit `lengthUnit` ("m", "cm", "mm"); 1 for a text that is neither.
double tonnesPerForceUnit(std::string_view forceUnit);
double forceUnitsPerTonne(std::string_view forceUnit);
double metresPerLengthUnit(std::string_view lengthUnit);
// The largest size of a load or a stiffness typed in a project's units, force × length^lengthPower (-2 a
// surface load, -1 a line load or a translational spring, 0 a force, 1 a moment or a rotational spring):
// MaxForceTonnes in tonnes and metres, the calculators' bound, in the project's units. Every load box and
// spring box is bounded by it, so a building typed in any unit pair has the same range.
double maxLoadInUnits(std::string_view forceUnit, std::string_view lengthUnit, int lengthPower);

// Number of characters of `text`.
std::size_t characterCount(std::string_view text);
// True when `text` has at most `limit` characters; stops counting past the limit.
bool withinLength(std::string_view text, std::size_t limit);
// `value` in double quotes for a message: at most its first QuotedValueLength characters, followed by "…"
// when it is longer (cut between characters, never inside one).
std::string quotedValue(std::string_view value);
// The message for a text longer than `limit`: `what` (for example "Tên trường hợp tải ở dòng 3 của bảng
// BangLoadCases"), the value quoted as quotedValue does, its length and the limit.
std::string tooLongMessage(std::string_view what, std::string_view value, std::size_t limit);
// The message for a count above `limit`: `what` (for example "Bảng BangLoadCases") holds `count` rows of
// `items`, more than the limit.
std::string tooManyMessage(std::string_view what, std::size_t count, std::string_view items, std::size_t limit);

} // namespace kp
