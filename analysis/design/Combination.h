#pragma once
// The selected load combinations of a design run: each one a name and a list of load cases with their
// factors, read from the components text that the combination dialogs and generators write:
//   "1.00 [TT] + 0.90 [HT1] + -0.90 [GIODONGX]"
// Terms are joined by " + "; each term is a signed decimal factor, one blank and a case name in square
// brackets. Factors are read whole ("-0.90" is minus 0.9, "1.125" is 1.125).
//
// A load case written twice in one combination with opposite factors (the generators write dynamic wind
// that way: "0.90 [GDX] + -0.90 [GDX]") is a dynamic pair: the combination then stands for two force
// vectors, the other terms plus the pair's load and the other terms minus it (ForceCombination.h).

#include "analysis/solver/RunDataIntakeRecords.h"

#include <string>
#include <vector>

namespace kp::design {

// One term of a combination.
struct Kdstaith {
    int tht = 0;        // load case number, 1-based (case tht is loadCases[tht - 1])
    double hs1 = 0.0;   // not used by the run
    double hs2 = 0.0;   // not used by the run
    double hs3 = 0.0;   // not used by the run
    double hs4 = 0.0;   // not used by the run
    double hsth = 0.0;  // factor applied to the case, dimensionless, signed
    bool kcds = false;  // the term belongs to a dynamic pair (set for both terms of the pair)
    bool ksrss = false; // not used by the run
};

// One selected combination.
struct Knhomtai {
    int stht = 0;                // number of terms
    std::string chnt;            // combination name (BangSLTHop.tenth)
    std::vector<Kdstaith> dstai; // terms in the order of the text
    double hs5 = 0.0;            // not used by the run
};

// Result of reading one components text. On failure `terms` is empty and `message` names the
// combination and the offending term in Vietnamese, ready to be shown.
struct CombinationParse {
    bool ok = false;
    std::vector<Kdstaith> terms;
    std::string message;
};

// Reads the components text `thanhphan` of combination `tenth` against the run's load cases (names
// compared without regard to letter case, Vietnamese letters included). A term that is not
// "<number> [<name>]", a factor that is not a finite number, a text without any term, or a case name that
// is not among `loadCases` makes the whole text fail: no term is silently dropped. Dynamic pairs are
// marked (kcds) on success.
CombinationParse parseCombinationText(const std::string& tenth, const std::string& thanhphan,
                                      const std::vector<solver::Ktentai>& loadCases);

// Marks the dynamic pairs of `terms`: two terms of the same case whose factors are opposite and not zero.
// Each term joins at most one pair; terms that find no partner stay ordinary (summed linearly).
void markDynamicPairs(std::vector<Kdstaith>& terms);

} // namespace kp::design
