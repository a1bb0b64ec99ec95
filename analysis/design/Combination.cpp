/*
 * Turns the text of a load combination, such as "1 [A] + 0.9 [B]", into a list of factors and load
 * case numbers. The parser walks the text once from left to right, checks each term's form, and
 * looks its bracketed name up in the given load cases. The first bad term ends the parse with a
 * message that quotes it, before the terms reach the result. Only a fully read text has its
 * opposite pairs marked and is reported as ok.
 */
#include "analysis/design/Combination.h"

#include "shared/model/TenGiongNhau.h"

#include <charconv>
#include <cmath>

namespace kp::design {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string trimmed(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && isBlank(s[a]))
        ++a;
    // Stopping at a keeps b - a from wrapping; a string of blanks gives an empty result.
    while (b > a && isBlank(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

// A whole signed decimal number ("-0.90", "+1", "1.125"); false for anything else, NaN and infinity.
bool readFactor(const std::string& text, double& out) {
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars does not accept a leading plus, so it is skipped here.
    if (*first == '+')
        ++first;
    if (first == last || *first == '+')
        return false;
    // from_chars also reads "nan" and "inf"; a factor is always digits.
    for (const char* p = first; p != last; ++p) {
        const char c = *p;
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E'))
            return false;
    }
    const auto [end, ec] = std::from_chars(first, last, out);
    // The end check rejects text such as "1.5-2", which passes the character test but is read only
    // up to the second sign.
    return ec == std::errc() && end == last && std::isfinite(out);
}

std::string malformed(const std::string& tenth, const std::string& term) {
    return "Tổ hợp " + tenth + ": thành phần \"" + term +
           "\" không hợp lệ (cần dạng hệ số [tên trường hợp tải]). Vui lòng kiểm tra lại!";
}

} // namespace

// Marks terms of the same load case with exactly opposite factors. Each term joins at most one
// pair: factors 1, -1, 1 mark the first two and leave the third.
void markDynamicPairs(std::vector<Kdstaith>& terms) {
    for (Kdstaith& t : terms)
        t.kcds = false;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        // Zero equals its own negative, so without this test two zero terms of one case would
        // pair.
        if (terms[i].kcds || terms[i].hsth == 0.0)
            continue;
        for (std::size_t j = i + 1; j < terms.size(); ++j) {
            if (!terms[j].kcds && terms[j].tht == terms[i].tht && terms[j].hsth == -terms[i].hsth) {
                terms[i].kcds = terms[j].kcds = true;
                break;
            }
        }
    }
}

CombinationParse parseCombinationText(const std::string& tenth, const std::string& thanhphan,
                                      const std::vector<solver::Ktentai>& loadCases) {
    CombinationParse result;
    const std::string& s = thanhphan;
    std::size_t pos = 0;
    std::vector<Kdstaith> terms;
    while (true) {
        while (pos < s.size() && isBlank(s[pos]))
            ++pos;
        if (pos >= s.size())
            break;
        const std::size_t open = s.find('[', pos);
        // A missing "[" also leaves close at npos, so the one test below covers both brackets.
        const std::size_t close = open == std::string::npos ? std::string::npos : s.find(']', open);
        if (close == std::string::npos) {
            result.message = malformed(tenth, trimmed(s.substr(pos)));
            return result;
        }
        const std::string term = s.substr(pos, close + 1 - pos);
        double factor = 0.0;
        const std::string name = trimmed(s.substr(open + 1, close - open - 1));
        // The factor is separated from "[" by at least one blank.
        if (open == pos || !isBlank(s[open - 1]) || !readFactor(trimmed(s.substr(pos, open - pos)), factor) ||
            name.empty()) {
            result.message = malformed(tenth, trimmed(term));
            return result;
        }
        int index = -1;
        for (std::size_t k = 0; k < loadCases.size(); ++k)
            if (kp::TenGiongNhau(loadCases[k].Chuoitentai, name)) {
                index = static_cast<int>(k);
                break;
            }
        if (index < 0) {
            result.message = "Tổ hợp " + tenth + ": thành phần \"" + trimmed(term) + "\" gọi trường hợp tải " + name +
                             " không có trong công trình. Vui lòng kiểm tra lại!";
            return result;
        }
        Kdstaith t;
        // Load case numbers start at 1, while index starts at 0.
        t.tht = index + 1;
        t.hsth = factor;
        terms.push_back(t);

        // Next: the end of the text, or " + " and another term.
        pos = close + 1;
        // p looks ahead while pos stays just behind "]", so that the message can quote the text
        // from there.
        std::size_t p = pos;
        while (p < s.size() && isBlank(s[p]))
            ++p;
        if (p >= s.size())
            break;
        if (s[p] != '+' || p == pos || p + 1 >= s.size() || !isBlank(s[p + 1])) {
            const std::size_t next = s.find(" + ", p);
            result.message =
                malformed(tenth, trimmed(s.substr(pos, next == std::string::npos ? std::string::npos : next - pos)));
            return result;
        }
        pos = p + 1;
    }
    // Only an empty or blank text gets here without terms.
    if (terms.empty()) {
        result.message = "Tổ hợp " + tenth + " không có thành phần nào. Vui lòng kiểm tra lại!";
        return result;
    }
    markDynamicPairs(terms);
    result.ok = true;
    result.terms = std::move(terms);
    return result;
}

} // namespace kp::design
