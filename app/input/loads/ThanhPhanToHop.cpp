/*
 * Splits, builds and renames the component text of a load combination, where each load case is a
 * factor followed by a name in brackets. The cutter yields the bracketed pieces, the splitter
 * takes one piece into factor and name, and the renaming and name-listing functions run both over
 * a whole text. No state is kept between calls.
 */
#include "app/input/loads/ThanhPhanToHop.h"

#include "archive/CombinationGenerator.h"
#include "shared/model/TenGiongNhau.h"

namespace kp::input {

std::string vietHoaAZ(const std::string& s) {
    std::string out = s;
    // Works byte by byte; in UTF-8 the bytes of an accented letter lie outside a to z, so they
    // pass through untouched.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::vector<std::string> catThanhPhan(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t close = text.find(']', start);
        if (close == std::string::npos) break;
        items.push_back(text.substr(start, close + 1 - start));
        // In "1.00 [TT] + 0.90 [HT1]" the first "]" is at 8, so the next piece starts at 12, on
        // the "0" of 0.90. After the last piece start passes the end and the loop stops.
        start = close + 1 + 3; // " + "
    }
    return items;
}

bool tachThanhPhan(const std::string& component, std::string& heSo, std::string& ten) {
    const std::size_t open = component.find('[');
    const std::size_t close = component.rfind(']');
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    heSo = component.substr(0, open);
    while (!heSo.empty() && heSo.back() == ' ') heSo.pop_back();
    ten = component.substr(open + 1, close - open - 1);
    return true;
}

std::string thanhPhan(double heSo, const std::string& ten) {
    return norvikcsdl::formatFactor(heSo) + " [" + ten + "]";
}

std::string doiTenTrongThanhPhan(const std::string& text,
                                 const std::vector<std::pair<std::string, std::string>>& doiTen) {
    const std::vector<std::string> items = catThanhPhan(text);
    std::string out;
    bool changed = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string item = items[i];
        std::string heSo, ten;
        if (tachThanhPhan(item, heSo, ten)) {
            // The first matching pair wins and a name is replaced once, so a list that swaps A and
            // B works without renaming anything back.
            for (const auto& [cu, moi] : doiTen) {
                if (TenGiongNhau(ten, cu)) {
                    item = heSo + " [" + moi + "]";
                    changed = true;
                    break;
                }
            }
        }
        if (i > 0) out += " + ";
        out += item;
    }
    // With no match the original text is returned, not the rejoined one, so text after the last
    // "]" that the cutting drops survives.
    return changed ? out : text;
}

std::vector<std::string> tenTrongThanhPhan(const std::string& text) {
    std::vector<std::string> names;
    for (const std::string& item : catThanhPhan(text)) {
        std::string heSo, ten;
        if (tachThanhPhan(item, heSo, ten)) names.push_back(ten);
    }
    return names;
}

} // namespace kp::input
