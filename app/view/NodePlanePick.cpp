// Node selection by plane: the model flags and the marks of both documents.

#include "app/view/NodePlanePick.h"

#include "app/project/io/ProjectTables.h"
#include "app/view/EntityLookup.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "platform/cad/model/NameCompare.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kp {

namespace {

constexpr int kMauChon = 3;
// The colour DrawOneJoint gives a node symbol that is not selected.
constexpr int kMauNutVe = 0;

cad::Point3 hinhChieu(const std::string& plane, const T3DPoint& p, double k) {
    if (plane == "XY") return {p.x * k, p.y * k, 0};
    if (plane == "YZ") return {p.y * k, p.z * k, 0};
    return {p.x * k, p.z * k, 0};
}

// The node marks ("Temp" points) of one document by label.
std::unordered_multimap<std::string, cad::Handle> dauNut(cad::Document& doc) {
    std::unordered_multimap<std::string, cad::Handle> out;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.kind() == cad::EntityKind::Point && cad::sameName(e.layer, "Temp")) out.emplace(e.label, e.handle);
    }
    return out;
}

// Within 10 mm: the distance in millimetres, rounded to a millionth of a millimetre so that a node 10 mm
// away is not taken for the rounding error of its coordinates.
bool gan(double c, double giaTri, double k) { return std::round(std::fabs(c - giaTri) * k * 1e6) / 1e6 < 10.0; }

} // namespace

int ChonNutTheoMatPhang(TDoHoa& d, TrucMatPhang truc, double giaTri, bool chon) {
    const double k = d.HS.HSmm;
    if (!(k > 0)) return 0;
    cad::Document& d2 = d.Vdraw2D().document();
    cad::Document& d3 = d.Vdraw3D().document();
    using viewdetail::locVao;
    const viewdetail::TheoTenNut i2(d2, locVao(d2, "FILTER1", {"VDRECT"}, {"Nut"}));
    const viewdetail::TheoTenNut i3(d3, locVao(d3, "FILTER1", {"VDRECT"}, {"Nut"}));
    auto dau2 = dauNut(d2), dau3 = dauNut(d3);
    std::vector<cad::Handle> xoa2, xoa3;
    int doi = 0;
    for (T3DPoint& p : d.project().model.MangNut) {
        const double c = truc == TrucMatPhang::X ? p.x : truc == TrucMatPhang::Y ? p.y : p.z;
        // A node the views hide (outside the display region) is not taken into the selection.
        if (!(gan(c, giaTri, k)) || p.select == chon || (chon && p.show == 'K')) continue;
        p.select = chon;
        ++doi;
        const std::string nhan = std::to_string(p.Ten);
        if (chon) {
            if (cad::Entity* e = i2(p.Ten)) {
                e->color = kMauChon;
                if (dau2.count(nhan) == 0) {
                    cad::Entity& m = d2.addPoint(hinhChieu(d.Cp.Plane, p, k));
                    d2.setLayer(m, "Temp");
                    m.label = nhan;
                    dau2.emplace(nhan, m.handle);
                }
            }
            if (cad::Entity* e = i3(p.Ten)) {
                e->color = kMauChon;
                if (dau3.count(nhan) == 0) {
                    cad::Entity& m = d3.addPoint({p.x * k, p.y * k, p.z * k});
                    d3.setLayer(m, "Temp");
                    m.label = nhan;
                    dau3.emplace(nhan, m.handle);
                }
            }
        } else {
            if (cad::Entity* e = i2(p.Ten)) e->color = kMauNutVe;
            if (cad::Entity* e = i3(p.Ten)) e->color = kMauNutVe;
            auto r2 = dau2.equal_range(nhan);
            for (auto it = r2.first; it != r2.second; ++it) xoa2.push_back(it->second);
            dau2.erase(nhan);
            auto r3 = dau3.equal_range(nhan);
            for (auto it = r3.first; it != r3.second; ++it) xoa3.push_back(it->second);
            dau3.erase(nhan);
        }
    }
    auto xoa = [](cad::Document& doc, const std::vector<cad::Handle>& hs) {
        if (hs.empty()) return;
        cad::SelectionSet& s = doc.selectionSet("CHONNUT");
        s.assign(hs);
        doc.eraseEntities(s);
    };
    xoa(d2, xoa2);
    xoa(d3, xoa3);
    return doi;
}

} // namespace kp
