#pragma once
// What the two parts of the beam steel editor's steps share (SuaThepDam.cpp: the bars; SuaThepDamDai.cpp: the
// stirrup zones and the required areas): number reading, the spans and supports of a beam record, the removal
// of figures and the stirrup zones' dimensions.

#include "app/reinforcement/SuaThepDam.h"
#include "platform/cad/model/NameCompare.h"
#include "shared/util/ChuoiSo.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kp::reinforcement::suathep {

inline bool soThuc(const std::string& text, double& out) { return parseNumber(text, out) && std::isfinite(out); }

inline bool soNguyen(const std::string& text, int& out) {
    double v = 0;
    if (!parseNumber(text, v) || v != std::floor(v) || std::fabs(v) > 2e9) return false;
    out = static_cast<int>(v);
    return true;
}

inline int soNhip(const Kdamlt& d) { return static_cast<int>(d.Nhip.size()); }

inline bool coNhip(const Kdamlt& d, int i) { return i >= 0 && i < soNhip(d); }

inline double chieuDai(const Kdamlt& d, int i) { return coNhip(d, i) ? d.Nhip[static_cast<size_t>(i)].ChieuDaiNhip : 0.0; }

inline double dauNhip(const Kdamlt& d, int i) {
    double x = 0;
    for (int k = 0; k < i && k < soNhip(d); ++k) x += chieuDai(d, k);
    return x;
}

// A support missing from the record counts as one without columns.
inline const Kgoi& goi(const Kdamlt& d, int k) {
    static const Kgoi none{};
    return k >= 0 && k < static_cast<int>(d.Goi.size()) ? d.Goi[static_cast<size_t>(k)] : none;
}

inline void xoaHinh(cad::Document& doc, const auto& pred) {
    std::vector<cad::Handle> gone;
    for (int i = 0; i < doc.count(); ++i)
        if (pred(doc.item(i))) gone.push_back(doc.item(i).handle);
    for (cad::Handle h : gone) doc.erase(h);
}

inline bool laDimThepDai(const cad::Entity& e) {
    if (e.kind() != cad::EntityKind::Dimension || e.label.empty()) return false;
    const std::vector<std::string> f = TachChuoi('-', e.label);
    return !f.empty() && cad::sameName(f[0], "THEPDAI");
}

} // namespace kp::reinforcement::suathep
