#include "shared/materials/ConcreteNames.h"

namespace kp {

namespace {

struct ConcreteRow {
    const char* lop;      // strength class
    const char* mac;      // grade that kind 1 gives for the class
    const char* khoaMac;  // grade that kind 2 looks for
    const char* lopTuMac; // class that kind 2 gives for it
};

// In order: every matching row overwrites the result, so the later of two equal keys wins.
constexpr ConcreteRow kRows[] = {
    {"B3.5", "50", "50", "B3.5"},     {"B5", "75", "75", "B5"},         {"B7.5", "100", "100", "B7.5"},
    {"B10", "150", "150", "B10"},     {"B12.5", "150", "150", "B12.5"}, {"B15", "200", "200", "B15"},
    {"B20", "250", "250", "B20"},     {"B25", "350", "350", "B25"},     {"B30", "400", "400", "B30"},
    {"B35", "450", "450", "B35"},     {"B40", "500", "500", "B40"},     {"B45", "600", "600", "B45"},
    {"B50", "600", "700", "B50"},     {"B55", "600", "700", "B55"},     {"B60", "600", "800", "B60"},
};

} // namespace

std::string DoiMacCapDoBeTong(int Kind, const std::string& Name) {
    std::string result = Name;
    // The strength tables of the system database spell the class B12.5 with a decimal comma.
    const std::string& lop = Kind == 1 && Name == "B12,5" ? std::string("B12.5") : Name;
    for (const ConcreteRow& r : kRows) {
        if (Kind == 1 && lop == r.lop) result = r.mac;
        if (Kind == 2 && Name == r.khoaMac) result = r.lopTuMac;
    }
    return result;
}

} // namespace kp
