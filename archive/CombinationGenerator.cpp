/*
 * Builds load combinations by copying: a stage takes a combination already in the list, copies it,
 * adds one block of cases and appends the copy at the end. The run starts from the dead load, then
 * adds live, wind and earthquake blocks, all sharing the growing list and the count of static
 * combinations. Separately, two text helpers round a factor on its decimal digits and join factors
 * with case names.
 */
#include "CombinationGenerator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace norvikcsdl {
namespace {

// How a block of cases is added to a combination.
enum class Rule { Basic, Wind, ReversedWind, Earthquake, ReversedEarthquake };

enum class Factor { None, Hs1, Hs2, Hs3, Hs4 };

double factorOf(const Ktentai& c, Factor f) {
    switch (f) {
    case Factor::Hs1:
        return c.hs1;
    case Factor::Hs2:
        return c.hs2;
    case Factor::Hs3:
        return c.hs3;
    case Factor::Hs4:
        return c.hs4;
    case Factor::None:
        break;
    }
    return 0;
}

Ktentai negated(const Ktentai& c) {
    return {c.TenTai, c.KieuTai, -c.hs1, -c.hs2, -c.hs3, -c.hs4};
}

// Keeps a reference to the caller's cases and pointers into them, so that vector must outlive the
// object and stay unchanged meanwhile. run moves the list out, so one object serves one run.
class Generator {
public:
    Generator(const std::vector<Ktentai>& cases, bool reversedWind, bool dynamicAlone)
        : m_cases(cases), m_reversedWind(reversedWind), m_dynamicAlone(dynamicAlone) {
        for (const Ktentai& c : cases)
            m_byName[c.TenTai] = &c; // with several cases of one name the last one wins
    }

    std::vector<Knhomtai> run() {
        const std::vector<Ktentai> dead = collect("TT");
        if (dead.empty())
            return {};
        m_deadCount = dead.size();
        Knhomtai first;
        first.SoLoaiTai = 1;
        for (const Ktentai& c : dead)
            first.dstai.push_back(entry(c.TenTai, c.hs1));
        first.stht = static_cast<int>(first.dstai.size());
        m_list.push_back(std::move(first));

        // The list size is read anew for each kind: HT1 extends 1 combination, giving 2, and HT2
        // then extends both, giving 4 (dead, dead+HT1, dead+HT1+HT2, dead+HT2).
        for (const char* live : {"HT1", "HT2"}) {
            const std::vector<Ktentai> block = collect(live);
            if (!block.empty())
                addToEach(m_list.size(), block, Rule::Basic);
        }

        // Fixed before any wind is added, so wind and earthquake blocks extend only dead and live
        // combinations, never one another.
        const std::size_t staticCount = m_list.size();
        windAlong("GX+", "GX-", "GDX", staticCount);
        windAlong("GY+", "GY-", "GDY", staticCount);
        for (const char* quake : {"DDX", "DDY"}) {
            const std::vector<Ktentai> block = collect(quake);
            if (!block.empty()) {
                addToEach(staticCount, block, Rule::Earthquake);
                addToEach(staticCount, block, Rule::ReversedEarthquake);
            }
        }
        return std::move(m_list);
    }

private:
    static Kdstaith entry(const std::string& name, double factor) {
        Kdstaith e;
        e.tht = name;
        e.hsth = factor;
        return e;
    }

    std::vector<Ktentai> collect(const std::string& kind) const {
        std::vector<Ktentai> out;
        for (const Ktentai& c : m_cases)
            if (c.KieuTai == kind)
                out.push_back(c);
        return out;
    }

    // Adds `block` to each of the combinations count .. 1, taken from the last to the first.
    void addToEach(std::size_t count, const std::vector<Ktentai>& block, Rule rule) {
        // The count is fixed before the first append, so copies added by the loop are not extended
        // again.
        for (std::size_t i = count; i-- > 0;)
            addBlock(i, block, rule);
    }

    // With reversal on, the negated plus block replaces the minus kind, which is then not read.
    // Without static plus cases, the minus cases are used and reversed instead.
    void windAlong(const char* plusKind, const char* minusKind, const char* dynamicKind, std::size_t staticCount) {
        const std::vector<Ktentai> dynamic = collect(dynamicKind);
        // Both signs of a dynamic case enter the same block and hence the same combination: hs1 of
        // 0.9 adds entries of 0.9 and -0.9.
        const auto withPairs = [&](std::vector<Ktentai> block) {
            for (const Ktentai& d : dynamic) {
                block.push_back(d);
                block.push_back(negated(d));
            }
            return block;
        };
        const std::vector<Ktentai> plus = collect(plusKind);
        const std::vector<Ktentai> plusBlock = withPairs(plus);
        if (!plus.empty())
            addToEach(staticCount, plusBlock, Rule::Wind);
        if (m_reversedWind && !plus.empty()) {
            addToEach(staticCount, plusBlock, Rule::ReversedWind);
            return;
        }
        const std::vector<Ktentai> minus = collect(minusKind);
        // Without static minus cases, go on only if dynamic cases may stand alone; the block then
        // holds just their pairs.
        if (minus.empty() && !(m_dynamicAlone && !dynamic.empty()))
            return;
        const std::vector<Ktentai> minusBlock = withPairs(minus);
        addToEach(staticCount, minusBlock, Rule::Wind);
        // Pairs alone are not reversed: negating d and -d gives the same two factors in the other
        // order.
        if (m_reversedWind && !minus.empty())
            addToEach(staticCount, minusBlock, Rule::ReversedWind);
    }

    // Appends a copy of combination `base` extended by `block` under `rule`.
    void addBlock(std::size_t base, const std::vector<Ktentai>& block, Rule rule) {
        // A copy, not a reference, because the push_back at the end may reallocate the list.
        Knhomtai c = m_list[base];
        c.SoLoaiTai += 1;
        // Blocks are counted, not cases. Dead + wind is 2, so wind takes hs1; dead + HT1 + wind is
        // 3, so both HT1 and wind take hs2.
        const bool several = c.SoLoaiTai > 2;
        Factor existing = Factor::None;
        Factor appended = Factor::Hs1;
        bool negate = false;
        switch (rule) {
        case Rule::Basic:
            break;
        case Rule::Wind:
        case Rule::ReversedWind:
            existing = several ? Factor::Hs2 : Factor::None;
            appended = several ? Factor::Hs2 : Factor::Hs1;
            negate = rule == Rule::ReversedWind;
            break;
        case Rule::Earthquake:
        case Rule::ReversedEarthquake:
            existing = several ? Factor::Hs4 : Factor::Hs3;
            appended = existing;
            negate = rule == Rule::ReversedEarthquake;
            break;
        }
        if (existing != Factor::None) {
            // The dead-load entries lead every combination and keep their factor.
            for (std::size_t k = m_deadCount; k < c.dstai.size(); ++k) {
                // The factor is read afresh from the case, without any sign given by a reversal.
                // The bases hold dead and live entries only, and those are never negated.
                const auto found = m_byName.find(c.dstai[k].tht);
                if (found != m_byName.end())
                    c.dstai[k].hsth = factorOf(*found->second, existing);
            }
        }
        for (const Ktentai& b : block) {
            // Reversal touches just the added block; live loads already in the combination keep
            // their sign.
            const double f = factorOf(b, appended);
            c.dstai.push_back(entry(b.TenTai, negate ? -f : f));
        }
        c.stht = static_cast<int>(c.dstai.size());
        m_list.push_back(std::move(c));
    }

    const std::vector<Ktentai>& m_cases;
    const bool m_reversedWind;
    const bool m_dynamicAlone;
    std::map<std::string, const Ktentai*> m_byName;
    std::size_t m_deadCount = 0;
    std::vector<Knhomtai> m_list;
};

} // namespace

std::vector<Knhomtai> generateCombinations(const std::vector<Ktentai>& cases, bool GioDoiChieu,
                                           bool GioDongKhongCanGioTinh) {
    return Generator(cases, GioDoiChieu, GioDongKhongCanGioTinh).run();
}

std::string formatFactor(double factor) {
    if (!std::isfinite(factor))
        return "0.00";
    // Work on the 15 significant decimal digits of the value, then round half away from zero at the
    // third decimal, so that a factor typed as 0.8555 reads 0.856 whatever its binary rounding.
    char buffer[64];
    // The sign is left out here and put back at the end. 0.8555 becomes 8.55500000000000e-01:
    // exponent -1, so three digits are kept, 855, and the next digit, 5, rounds them up to 856.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(factor), std::chars_format::scientific, 14);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2); // 15 digits
    const int exponent = std::stoi(text.substr(e + 1));             // value = d.ddd... x 10^exponent

    // Digits of the value as integer part and three decimals: keep (exponent + 1 + 3) leading digits.
    const int keep = exponent + 4;
    std::string kept;
    if (keep <= 0) {
        kept = (keep == 0 && digits[0] >= '5') ? "1" : "0"; // below one thousandth: rounds to 0.001 or 0
    } else if (static_cast<std::size_t>(keep) >= digits.size()) {
        kept = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
    } else {
        kept = digits.substr(0, static_cast<std::size_t>(keep));
        if (digits[static_cast<std::size_t>(keep)] >= '5') {
            // Carry leftwards through nines: 0.9996 keeps 999, which turns into 000, and the
            // inserted 1 makes 1000, read as 1.00.
            int k = static_cast<int>(kept.size()) - 1;
            while (k >= 0 && kept[static_cast<std::size_t>(k)] == '9')
                kept[static_cast<std::size_t>(k--)] = '0';
            if (k >= 0)
                ++kept[static_cast<std::size_t>(k)];
            else
                kept.insert(kept.begin(), '1');
        }
    }
    // `kept` now holds the value times 1000 as an integer.
    if (kept.size() < 4)
        kept.insert(kept.begin(), 4 - kept.size(), '0');
    // Padding has left at least four digits, so the integer part is not empty: 0.05 gives 50,
    // padded to 0050, and reads 0.05.
    std::string integerPart = kept.substr(0, kept.size() - 3);
    integerPart.erase(0, std::min(integerPart.find_first_not_of('0'), integerPart.size() - 1));
    std::string decimals = kept.substr(kept.size() - 3);
    if (decimals[2] == '0')
        decimals.pop_back();
    // Tested after rounding, so that -0.0004 reads 0.00 without a minus sign.
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    return (factor < 0 && !zero ? "-" : "") + integerPart + "." + decimals;
}

std::string componentsText(const Knhomtai& combination) {
    std::string text;
    for (std::size_t i = 0; i < combination.dstai.size(); ++i) {
        const Kdstaith& e = combination.dstai[i];
        if (i > 0)
            text += " + ";
        text += formatFactor(e.hsth) + " [";
        // Plain comparison keeps the result independent of the locale and leaves the bytes of
        // multi-byte UTF-8 characters alone.
        for (char ch : e.tht)
            text += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
        text += "]";
    }
    return text;
}

} // namespace norvikcsdl
