#pragma once
// A named selection set: an ordered list of entity handles, and the filter that fills one.

#include "platform/cad/model/Entity.h"

#include <string>
#include <vector>

namespace cad {

// Every list that is empty sets no condition. Kinds ("VDLINE" ...) and layers match without regard to
// case; an entity passes `xdataNames` when it carries an entry with one of the names (exact match).
struct SelectionFilter {
    std::vector<std::string> kinds;
    std::vector<std::string> layers;
    std::vector<std::string> xdataNames;

    bool matches(const Entity& e) const;
};

class SelectionSet {
public:
    explicit SelectionSet(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    int count() const { return static_cast<int>(m_handles.size()); }
    Handle item(int index) const { return m_handles.at(static_cast<size_t>(index)); }
    const std::vector<Handle>& handles() const { return m_handles; }
    bool contains(Handle h) const;
    // Adds at the end unless the handle is already in the set; returns whether it was added.
    bool add(Handle h);
    bool remove(Handle h);
    void clear() { m_handles.clear(); }
    void assign(std::vector<Handle> handles) { m_handles = std::move(handles); }

private:
    std::string m_name;
    std::vector<Handle> m_handles;
};

} // namespace cad
