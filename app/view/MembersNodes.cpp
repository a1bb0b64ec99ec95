// Members and nodes in the model views, and the lookups from an element's name number to its position.

#include "app/project/io/ProjectTables.h"
#include "app/view/TDoHoa.h"

namespace kp {

namespace {
template <class List, class Key> int firstWith(const List& list, Key key) {
    for (size_t i = 0; i < list.size(); ++i)
        if (key(list[i])) return static_cast<int>(i);
    return -1;
}
} // namespace

int TDoHoa::LayTTNut(int TenNut) const { return m_project.model.LayTTNut(TenNut); }

int TDoHoa::LayTTThanh(int Tenthanh) const { return m_project.model.LayIDThanh(Tenthanh); }

int TDoHoa::LayTTTam(int Tentam) const {
    return firstWith(m_project.model.MangTam, [&](const TShell& s) { return s.Ten == Tentam; });
}

int TDoHoa::LayTTMong(int TenMong) const {
    return firstWith(m_project.foundations.DsMangMongDon_Coc,
                     [&](const TMangMongDon_Coc& f) { return f.Ten == TenMong; });
}

int TDoHoa::LayTTTietDien(std::string_view TenTD) const {
    // Letter case counts here, unlike LayIDTietDien: the callers of the two look for different things.
    return firstWith(m_project.model.DsTietDien, [&](const TTietDien& t) { return t.TenTietDien == TenTD; });
}

} // namespace kp
