/*
 * Searches the text items of a prepared report page by page, resuming just after an earlier hit.
 */
#include "platform/report/layout/Find.h"

namespace report {

FindHit findText(const PreparedReport& r, const QString& what, int fromPage, int fromText) {
    const QString needle = what.normalized(QString::NormalizationForm_C);
    if (needle.isEmpty())
        return {};
    for (int p = std::max(0, fromPage); p < r.pageCount(); ++p) {
        const auto& texts = r.pages[static_cast<std::size_t>(p)].texts;
        // The starting item applies to the starting page alone; later pages begin at 0.
        for (int i = (p == fromPage ? std::max(0, fromText) : 0); i < static_cast<int>(texts.size()); ++i) {
            const QString& t = texts[static_cast<std::size_t>(i)].text;
            // The stored text is tried first, which saves normalizing it when it already matches.
            if (t.contains(needle, Qt::CaseInsensitive) ||
                t.normalized(QString::NormalizationForm_C).contains(needle, Qt::CaseInsensitive))
                return {p, i};
        }
    }
    return {};
}

FindHit findNext(const PreparedReport& r, const QString& what, const FindHit& previous) {
    if (!previous.found())
        return findText(r, what);
    // After item 5 of page 2 the search resumes at item 6, or on page 3 if there is none.
    return findText(r, what, previous.page, previous.text + 1);
}

} // namespace report
