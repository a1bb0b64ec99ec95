/*
 * Tests entities against a filter and keeps handles in insertion order; membership is a linear
 * search, which add repeats on each call.
 */
#include "platform/cad/model/SelectionSet.h"

#include "platform/cad/model/NameCompare.h"

#include <algorithm>

namespace cad {

// Within a list one match is enough, but every list that is not empty must be satisfied.
bool SelectionFilter::matches(const Entity& e) const {
    const auto inList = [](const std::vector<std::string>& list, std::string_view name) {
        return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return sameName(s, name); });
    };
    if (!kinds.empty() && !inList(kinds, e.kindName())) return false;
    if (!layers.empty() && !inList(layers, e.layer)) return false;
    if (!xdataNames.empty() &&
        std::none_of(xdataNames.begin(), xdataNames.end(), [&](const std::string& n) { return e.xdata.find(n); }))
        return false;
    return true;
}

bool SelectionSet::contains(Handle h) const { return std::find(m_handles.begin(), m_handles.end(), h) != m_handles.end(); }

bool SelectionSet::add(Handle h) {
    if (contains(h)) return false;
    m_handles.push_back(h);
    return true;
}

bool SelectionSet::remove(Handle h) {
    auto it = std::find(m_handles.begin(), m_handles.end(), h);
    if (it == m_handles.end()) return false;
    // Erases the first match only: add keeps handles unique, while assign takes its list as it
    // comes.
    m_handles.erase(it);
    return true;
}

} // namespace cad
