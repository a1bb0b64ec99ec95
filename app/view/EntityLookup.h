#pragma once
// Finding the entities of model elements in a model document: the selection set "FILTER1" filled by kind and
// layer, and the first entity of the set that carries an element's name (its label, or the "TenNut" value
// of a node square). An index is built once per operation so that finding many elements stays linear.

#include "platform/cad/model/Document.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace kp::viewdetail {

// Fills the named selection set of `doc` with the entities of the given kinds on the given layers (an empty
// list sets no condition) and returns it.
inline cad::SelectionSet& locVao(cad::Document& doc, const std::string& ten, std::vector<std::string> kinds,
                                 std::vector<std::string> layers) {
    cad::SelectionSet& set = doc.selectionSet(ten);
    doc.fill(set, {std::move(kinds), std::move(layers), {}});
    return set;
}

// The first entity of a set for each label.
class TheoNhan {
public:
    TheoNhan(cad::Document& doc, const cad::SelectionSet& set) {
        m_map.reserve(static_cast<size_t>(set.count()));
        for (cad::Handle h : set.handles())
            if (cad::Entity* e = doc.find(h)) m_map.emplace(e->label, e);
    }
    cad::Entity* operator()(const std::string& nhan) const {
        const auto it = m_map.find(nhan);
        return it == m_map.end() ? nullptr : it->second;
    }
    bool empty() const { return m_map.empty(); }

private:
    std::unordered_map<std::string, cad::Entity*> m_map;
};

// The first entity of a set for each "TenNut" value (node squares).
class TheoTenNut {
public:
    TheoTenNut(cad::Document& doc, const cad::SelectionSet& set) {
        m_map.reserve(static_cast<size_t>(set.count()));
        for (cad::Handle h : set.handles())
            if (cad::Entity* e = doc.find(h))
                if (const cad::XDataItem* x = e->xdata.find("TenNut")) m_map.emplace(x->asInt(), e);
    }
    cad::Entity* operator()(int ten) const {
        const auto it = m_map.find(ten);
        return it == m_map.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<int, cad::Entity*> m_map;
};

// Gives `color` to every entity of the set.
inline void toMau(cad::Document& doc, const cad::SelectionSet& set, int color) {
    for (cad::Handle h : set.handles())
        if (cad::Entity* e = doc.find(h)) e->color = color;
}

} // namespace kp::viewdetail
