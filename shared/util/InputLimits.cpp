#include "shared/util/InputLimits.h"

#include "shared/util/DonVi.h"

#include <cmath>

namespace kp {

namespace {

// Walks `text` character by character: a lead byte and the continuation bytes its sequence allows make one
// character; any other byte (a stray continuation byte, an invalid byte) is a character of its own, so that
// a text of n bytes has at least n / 4 characters. Calls `atCharacter(byteOffset)` at the start of each
// character and stops when it returns false; returns the number of characters seen.
template <typename F>
std::size_t walkCharacters(std::string_view text, F atCharacter) {
    std::size_t count = 0;
    int pending = 0; // continuation bytes the current sequence still takes
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (pending > 0 && (b & 0xC0) == 0x80) {
            --pending;
            continue;
        }
        if (!atCharacter(i)) return count;
        ++count;
        pending = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 0;
    }
    return count;
}

} // namespace

double tonnesPerForceUnit(std::string_view forceUnit) { return 1.0 / forceUnitsPerTonne(forceUnit); }

double forceUnitsPerTonne(std::string_view forceUnit) {
    HeSoChuyenDoi hs;
    hs.Force = 1;
    TinhHeSoChuyenDoi(hs, "TON", "M", forceUnit, "M");
    return hs.Force > 0 ? hs.Force : 1;
}

double metresPerLengthUnit(std::string_view lengthUnit) {
    return LaDonViDai(lengthUnit) ? HeSoDoiDonViSangMM(lengthUnit) / 1000.0 : 1;
}

double maxLoadInUnits(std::string_view forceUnit, std::string_view lengthUnit, int lengthPower) {
    // Whole factors (units per tonne, per metre) multiplied and divided, so that the bound of a message is
    // the round number it means (9800000 kN/mm, not 9799999.999999998).
    const double perMetre = LaDonViDai(lengthUnit) ? 1000.0 / HeSoDoiDonViSangMM(lengthUnit) : 1;
    const double scale = std::pow(std::round(perMetre), static_cast<double>(std::abs(lengthPower)));
    const double force = MaxForceTonnes * forceUnitsPerTonne(forceUnit);
    return lengthPower >= 0 ? force * scale : force / scale;
}

std::size_t characterCount(std::string_view text) {
    return walkCharacters(text, [](std::size_t) { return true; });
}

bool withinLength(std::string_view text, std::size_t limit) {
    // Every character has at least one byte and at most four.
    if (text.size() <= limit) return true;
    if (text.size() / 4 > limit) return false;
    return characterCount(text) <= limit;
}

std::string quotedValue(std::string_view value) {
    std::size_t cut = value.size();
    walkCharacters(value, [&, seen = std::size_t{0}](std::size_t at) mutable {
        if (seen == QuotedValueLength) {
            cut = at;
            return false;
        }
        ++seen;
        return true;
    });
    std::string s;
    s.reserve(cut + 5);
    s += '"';
    s.append(value.substr(0, cut));
    if (cut < value.size()) s += "…";
    s += '"';
    return s;
}

std::string tooLongMessage(std::string_view what, std::string_view value, std::size_t limit) {
    return std::string(what) + " " + quotedValue(value) + " dài " + std::to_string(characterCount(value)) +
           " ký tự, vượt giới hạn " + std::to_string(limit) + " ký tự";
}

std::string tooManyMessage(std::string_view what, std::size_t count, std::string_view items, std::size_t limit) {
    return std::string(what) + " có " + std::to_string(count) + " " + std::string(items) + ", nhiều hơn " +
           std::to_string(limit) + " " + std::string(items) + " cho phép";
}

} // namespace kp
