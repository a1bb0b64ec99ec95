// Value texts kept clear of each other.

#include "app/view/LabelPlacement.h"

#include "platform/cad/model/Document.h"
#include "platform/cad/model/NameCompare.h"

#include <algorithm>

namespace kp {

namespace {

void dichChuyen(cad::Entity& e, double dx, double dy) {
    if (auto* t = e.as<cad::TextData>()) {
        t->position.x += dx;
        t->position.y += dy;
    } else if (auto* l = e.as<cad::LineData>()) {
        l->start.x += dx;
        l->start.y += dy;
        l->end.x += dx;
        l->end.y += dy;
    }
}

bool chongVoi(const cad::Extents& a, const std::vector<cad::Extents>& ds) {
    return std::any_of(ds.begin(), ds.end(), [&a](const cad::Extents& b) { return DatNhanKhongChong::chong(a, b); });
}

} // namespace

DatNhanKhongChong::DatNhanKhongChong(cad::Document& doc, const std::vector<std::string>& bo) : m_doc(doc) {
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.kind() != cad::EntityKind::Text || e.displayState == cad::DisplayState::Hidden) continue;
        if (std::any_of(bo.begin(), bo.end(), [&e](const std::string& l) { return cad::sameName(e.layer, l); }))
            continue;
        const cad::Extents x = doc.extentsOf(e);
        if (!x.isEmpty()) m_khac.push_back(x);
    }
}

bool DatNhanKhongChong::chong(const cad::Extents& a, const cad::Extents& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

void DatNhanKhongChong::dat(const std::vector<cad::Entity*>& nhom, const std::vector<std::pair<double, double>>& dich) {
    std::vector<std::pair<double, double>> thu{{0.0, 0.0}};
    for (const auto& d : dich)
        if (d.first != 0.0 || d.second != 0.0) thu.push_back(d);
    auto hop = [&](double dx, double dy) {
        std::vector<cad::Extents> out;
        for (cad::Entity* e : nhom) {
            if (!e || e->kind() != cad::EntityKind::Text) continue;
            cad::Extents x = m_doc.extentsOf(*e);
            if (x.isEmpty()) continue;
            x.min.x += dx, x.max.x += dx, x.min.y += dy, x.max.y += dy;
            out.push_back(x);
        }
        return out;
    };
    auto trong = [&](const std::vector<cad::Extents>& hs, bool caNhanKhac) {
        for (const cad::Extents& x : hs)
            if (chongVoi(x, m_da) || (caNhanKhac && chongVoi(x, m_khac))) return false;
        return true;
    };
    size_t chon = thu.size();
    for (bool caNhanKhac : {true, false}) {
        for (size_t i = 0; i < thu.size() && chon == thu.size(); ++i)
            if (trong(hop(thu[i].first, thu[i].second), caNhanKhac)) chon = i;
        if (chon != thu.size()) break;
    }
    if (chon == thu.size()) chon = 0;
    const auto [dx, dy] = thu[chon];
    if (dx != 0.0 || dy != 0.0)
        for (cad::Entity* e : nhom)
            if (e) dichChuyen(*e, dx, dy);
    for (const cad::Extents& x : hop(0, 0)) m_da.push_back(x);
}

} // namespace kp
