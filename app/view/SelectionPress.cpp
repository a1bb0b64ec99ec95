// The left press of the selection mode in a model view: a click on an element selects or deselects it, in
// both views at once, with the model's selection flags following the marks.

#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "platform/cad/view/CadView.h"

#include <charconv>
#include <optional>
#include <unordered_map>

namespace kp {

namespace {

constexpr int kSelected = 3;

// A label that is a whole decimal number; nothing for any other text.
std::optional<int> nameNumber(std::string_view text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

std::optional<int> nodeNumber(const cad::Entity& e) {
    const cad::XDataItem* item = e.xdata.find("TenNut");
    if (!item) return std::nullopt;
    return nameNumber(item->asString());
}

cad::SelectionSet& fill(cad::Document& doc, const std::string& set, std::vector<std::string> layers,
                        std::vector<std::string> kinds) {
    cad::SelectionFilter f;
    f.layers = std::move(layers);
    f.kinds = std::move(kinds);
    cad::SelectionSet& s = doc.selectionSet(set);
    doc.fill(s, f);
    return s;
}

// From a label (or node number) to the first entity of a set that carries it.
class Twins {
public:
    Twins(cad::Document& doc, const cad::SelectionSet& set, bool nodes) : m_doc(doc) {
        for (cad::Handle h : set.handles()) {
            const cad::Entity* e = doc.find(h);
            if (!e) continue;
            if (nodes) {
                if (auto n = nodeNumber(*e)) m_byLabel.try_emplace(std::to_string(*n), h);
            } else {
                m_byLabel.try_emplace(e->label, h);
            }
        }
    }
    cad::Entity* find(const std::string& label) const {
        auto it = m_byLabel.find(label);
        return it == m_byLabel.end() ? nullptr : m_doc.find(it->second);
    }
    void paint(const std::string& label, int color) const {
        if (cad::Entity* e = find(label)) e->color = color;
    }

private:
    cad::Document& m_doc;
    std::unordered_map<std::string, cad::Handle> m_byLabel;
};

} // namespace

void ModelViewWindow::selectionPress(double x, double y, double z) {
    TDoHoa& d = *doHoa();
    const bool is2D = screenCode() == 2;
    const int kind = d.Chonphantu;
    const bool handled = kind == 0 || kind == 1 || kind == 6 || kind == 10 || kind == 12 || (kind == 8 && is2D);
    if (handled && !control().isCommandRunning()) {
        cad::Document& own = control().document();
        ViewControl& otherView = is2D ? m_views->Vdraw3D() : m_views->Vdraw2D();
        cad::Document& other = otherView.document();
        // Twin candidates in the other view and, for beams and columns, group candidates in this one.
        const cad::SelectionSet* twinSet = nullptr;
        const cad::SelectionSet* groupSet = nullptr;
        switch (kind) {
        case 0:
        case 12:
            twinSet = is2D ? &fill(other, "FILTER1", {"Thanh"}, {"VDLINE"})
                           : &fill(other, "FILTER1", {"Thanh", "Cot"}, {"VDLINE", "VDRECT"});
            break;
        case 10: twinSet = &fill(other, "FILTER1", {"Thanh"}, {"VDLINE"}); break;
        case 1: twinSet = &fill(other, "FILTER1", {"Nut"}, {"VDRECT"}); break;
        case 6: twinSet = &fill(other, "FILTER1", {"Tam"}, {"VDPOLYLINE"}); break;
        default: break;
        }
        if (kind == 10) groupSet = &fill(own, "FILTER1", {"Thanh"}, {"VDLINE"});
        if (kind == 12)
            groupSet = is2D ? &fill(own, "FILTER1", {"Thanh"}, {"VDLINE", "VDRECT"})
                            : &fill(own, "FILTER1", {"Thanh"}, {"VDLINE"});
        if (kind == 1) {
            fill(own, "NUT", {"Temp"}, {"VDPOINT"});
            fill(other, "NUT", {"Temp"}, {"VDPOINT"});
        }
        own.selectionSet("CHONTHANH").clear();

        const cad::Point3 s = control().viewport().toScreen(cad::Point3{x, y, z});
        if (cad::Entity* hit = view().entityAt(QPointF(s.x, s.y))) {
            const Twins twins(other, twinSet ? *twinSet : own.selectionSet("CHONTHANH"), kind == 1);
            const bool deselect = hit->color == kSelected;
            Model& m = m_views->project().model;
            if (kind == 0 || kind == 6) {
                const auto n = nameNumber(hit->label);
                const int i = !n ? -1 : kind == 0 ? d.LayTTThanh(*n) : d.LayTTTam(*n);
                hit->color = deselect ? 0 : kSelected;
                if (i >= 0) {
                    if (kind == 0) m.MangThanh[static_cast<size_t>(i)].select = !deselect;
                    else m.MangTam[static_cast<size_t>(i)].select = !deselect;
                }
                // From the 3D window a deselected member's 2D twin returns to the colour of the plan.
                twins.paint(hit->label, !deselect ? kSelected : (kind == 0 && !is2D) ? 1 : 0);
            } else if (kind == 8) {
                const auto n = nameNumber(hit->label);
                const int i = n ? d.LayTTMong(*n) : -1;
                hit->color = deselect ? 0 : kSelected;
                if (i >= 0) m_views->project().foundations.DsMangMongDon_Coc[static_cast<size_t>(i)].Select = !deselect;
            } else if (kind == 1) {
                const auto n = nodeNumber(*hit);
                const int i = n ? d.LayTTNut(*n) : -1;
                if (i >= 0) {
                    T3DPoint& p = m.MangNut[static_cast<size_t>(i)];
                    const std::string label = std::to_string(*n);
                    hit->color = deselect ? 5 : kSelected;
                    p.select = !deselect;
                    twins.paint(label, deselect ? 5 : kSelected);
                    if (deselect) {
                        for (cad::Document* doc : {&own, &other}) {
                            cad::SelectionSet& nut = doc->selectionSet("NUT");
                            for (cad::Handle h : nut.handles())
                                if (const cad::Entity* e = doc->find(h); e && e->label == label) {
                                    doc->erase(h);
                                    break;
                                }
                        }
                    } else {
                        const double k = d.HS.HSmm;
                        cad::Document& doc3D = m_views->Vdraw3D().document();
                        cad::Document& doc2D = m_views->Vdraw2D().document();
                        auto marker = [&](cad::Document& doc, cad::Point3 at) {
                            const std::string layer = doc.activeLayer();
                            doc.setActiveLayer("Temp");
                            cad::Entity& e = doc.addPoint(at);
                            e.layer = "Temp";
                            e.label = label;
                            doc.setActiveLayer(layer);
                        };
                        marker(doc3D, {p.x * k, p.y * k, p.z * k});
                        const std::string& plane = d.Cp.Plane;
                        const cad::Point3 at = plane == "XZ"   ? cad::Point3{p.x * k, p.z * k, 0}
                                               : plane == "YZ" ? cad::Point3{p.y * k, p.z * k, 0}
                                                               : cad::Point3{p.x * k, p.y * k, 0};
                        marker(doc2D, at);
                    }
                }
            } else {
                // Beams (10) and columns (12): the member and every member of its continuous beam or column.
                const auto n = nameNumber(hit->label);
                const int i = n ? d.LayTTThanh(*n) : -1;
                if (i >= 0) {
                    TGraphLine& t = m.MangThanh[static_cast<size_t>(i)];
                    const bool fits = kind == 10 ? t.Parallel != 3 : t.Parallel == 3;
                    if (deselect || fits) {
                        hit->color = deselect ? 0 : kSelected;
                        t.select = !deselect;
                        twins.paint(hit->label, deselect ? 0 : kSelected);
                        const Twins group(own, *groupSet, false);
                        const std::string parent = kind == 10 ? t.TenDamMe : t.TenCotMe;
                        for (TGraphLine& g : m.MangThanh) {
                            if ((kind == 10 ? g.TenDamMe : g.TenCotMe) != parent || g.select == !deselect) continue;
                            g.select = !deselect;
                            const std::string label = std::to_string(g.Ten);
                            group.paint(label, deselect ? 0 : kSelected);
                            twins.paint(label, deselect ? 0 : kSelected);
                        }
                    }
                }
            }
        }
        // The window selection that a press on empty space starts is not offered by the view yet.
        if (kind == 8) {
            control().repaint();
        } else if (is2D) {
            control().repaint();
            otherView.repaint();
        } else {
            otherView.repaint();
            control().repaint();
        }
    }
    d.CountSelectedFrames();
}

} // namespace kp
