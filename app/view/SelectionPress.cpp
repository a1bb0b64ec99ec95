// The left press of the selection mode in a model view: a click on an element selects or deselects it, in
// both views at once, with the model's selection flags following the marks.

#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "shared/model/NameIndex.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewHost.h"
#include "platform/cad/view/CadView.h"

#include <charconv>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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


// The candidate sets of a press of kind `kind`: the twins in the other view and, for beams and columns, the
// group members in this one; for nodes the marker sets "NUT" of both documents are refilled.
struct Candidates {
    const cad::SelectionSet* twinSet = nullptr;
    const cad::SelectionSet* groupSet = nullptr;
};

Candidates candidates(int kind, bool is2D, cad::Document& own, cad::Document& other) {
    Candidates c;
    switch (kind) {
    case 0:
    case 12:
        c.twinSet = is2D ? &fill(other, "FILTER1", {"Thanh"}, {"VDLINE"})
                         : &fill(other, "FILTER1", {"Thanh", "Cot"}, {"VDLINE", "VDRECT"});
        break;
    case 10: c.twinSet = &fill(other, "FILTER1", {"Thanh"}, {"VDLINE"}); break;
    case 1: c.twinSet = &fill(other, "FILTER1", {"Nut"}, {"VDRECT"}); break;
    case 6: c.twinSet = &fill(other, "FILTER1", {"Tam"}, {"VDPOLYLINE"}); break;
    default: break;
    }
    if (kind == 10) c.groupSet = &fill(own, "FILTER1", {"Thanh"}, {"VDLINE"});
    if (kind == 12)
        c.groupSet = is2D ? &fill(own, "FILTER1", {"Thanh"}, {"VDLINE", "VDRECT"})
                          : &fill(own, "FILTER1", {"Thanh"}, {"VDLINE"});
    if (kind == 1) {
        fill(own, "NUT", {"Temp"}, {"VDPOINT"});
        fill(other, "NUT", {"Temp"}, {"VDPOINT"});
    }
    return c;
}

// A selected node's marker points: one in the 3D document at the node, one in the 2D document at its
// projection on the working plane.
void addMarkers(TDoHoa& d, ModelViews& views, const T3DPoint& p, const std::string& label) {
    const double k = d.HS.HSmm;
    auto marker = [&](cad::Document& doc, cad::Point3 at) {
        const std::string layer = doc.activeLayer();
        doc.setActiveLayer("Temp");
        cad::Entity& e = doc.addPoint(at);
        e.layer = "Temp";
        e.label = label;
        doc.setActiveLayer(layer);
    };
    marker(views.Vdraw3D().document(), {p.x * k, p.y * k, p.z * k});
    const std::string& plane = d.Cp.Plane;
    const cad::Point3 at = plane == "XZ"   ? cad::Point3{p.x * k, p.z * k, 0}
                           : plane == "YZ" ? cad::Point3{p.y * k, p.z * k, 0}
                                           : cad::Point3{p.x * k, p.y * k, 0};
    marker(views.Vdraw2D().document(), at);
}

// The name of the continuous beam (kind 10) or column (kind 12) a member belongs to.
const std::string& parentName(const TGraphLine& t, int kind) { return kind == 10 ? t.TenDamMe : t.TenCotMe; }

// The members (indices, in model order) of the continuous beam or column `parent`.
std::vector<size_t> membersOf(const Model& m, int kind, const std::string& parent) {
    std::vector<size_t> out;
    for (size_t i = 0; i < m.MangThanh.size(); ++i)
        if (parentName(m.MangThanh[i], kind) == parent) out.push_back(i);
    return out;
}

// Every member among `members` not yet in the state `on` takes it, painted in both views.
void groupMembers(Model& m, const std::vector<size_t>& members, bool on, const Twins& group, const Twins& twins) {
    for (size_t i : members) {
        TGraphLine& g = m.MangThanh[i];
        if (g.select == on) continue;
        g.select = on;
        const std::string label = std::to_string(g.Ten);
        group.paint(label, on ? kSelected : 0);
        twins.paint(label, on ? kSelected : 0);
    }
}

} // namespace

void ModelViewWindow::selectionPress(double x, double y, double z) {
    TDoHoa& d = *doHoa();
    // A window of an earlier press that was cancelled is forgotten; one still being dragged goes on.
    if (!control().isCommandRunning()) m_choCuaSo = false;
    const bool is2D = screenCode() == 2;
    const int kind = d.Chonphantu;
    const bool handled = kind == 0 || kind == 1 || kind == 6 || kind == 10 || kind == 12 || (kind == 8 && is2D);
    if (handled && !control().isCommandRunning()) {
        cad::Document& own = control().document();
        ViewControl& otherView = is2D ? m_views->Vdraw3D() : m_views->Vdraw2D();
        cad::Document& other = otherView.document();
        // Twin candidates in the other view and, for beams and columns, group candidates in this one.
        const Candidates c = candidates(kind, is2D, own, other);
        const cad::SelectionSet* twinSet = c.twinSet;
        const cad::SelectionSet* groupSet = c.groupSet;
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
                        addMarkers(d, *m_views, p, label);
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
                        groupMembers(m, membersOf(m, kind, parentName(t, kind)), !deselect, group, twins);
                    }
                }
            }
        } else {
            // Nothing there: a selection window from this point; the view reports it on release.
            m_choCuaSo = true;
            view().startWindowSelection("CHONTHANH");
        }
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

void ModelViewWindow::windowPress() {
    if (!m_choCuaSo) return;
    m_choCuaSo = false;
    TDoHoa* dp = doHoa();
    if (!dp || dp->Mouse_Act != eMouseAction::eMSelFra) return;
    TDoHoa& d = *dp;
    const bool is2D = screenCode() == 2;
    const int kind = d.Chonphantu;
    cad::Document& own = control().document();
    ViewControl& otherView = is2D ? m_views->Vdraw3D() : m_views->Vdraw2D();
    cad::Document& other = otherView.document();
    const Candidates c = candidates(kind, is2D, own, other);
    cad::SelectionSet& win = own.selectionSet("CHONTHANH");
    // What the window caught and was already selected stays as it is: a window never deselects.
    std::vector<cad::Handle> moi;
    for (cad::Handle h : win.handles()) {
        cad::Entity* e = own.find(h);
        if (!e || e->color == kSelected) continue;
        e->color = kSelected;
        moi.push_back(h);
    }
    win.assign(moi);

    Model& m = m_views->project().model;
    const Twins twins(other, c.twinSet ? *c.twinSet : win, kind == 1);
    // Members by name, gathered once for the whole window (the first of a name, as LayTTThanh finds it).
    const std::optional<NameIndex> byName =
        kind == 0 || kind == 10 || kind == 12 ? std::optional<NameIndex>(m.MangThanh) : std::nullopt;
    auto member = [&byName](std::optional<int> n) { return n && byName ? (*byName)(*n) : -1; };
    std::vector<cad::Handle> left;
    for (cad::Handle h : moi) {
        cad::Entity* e = own.find(h);
        if (!e) continue;
        if (kind == 1) {
            const auto n = nodeNumber(*e);
            const int i = n ? d.LayTTNut(*n) : -1;
            if (i < 0) continue;
            T3DPoint& p = m.MangNut[static_cast<size_t>(i)];
            p.select = true;
            const std::string label = std::to_string(*n);
            twins.paint(label, kSelected);
            addMarkers(d, *m_views, p, label);
            continue;
        }
        const auto n = nameNumber(e->label);
        if (kind == 0 || kind == 10 || kind == 12) {
            const int i = member(n);
            if (i < 0) continue;
            TGraphLine& t = m.MangThanh[static_cast<size_t>(i)];
            if (kind != 0 && (kind == 10 ? t.Parallel == 3 : t.Parallel != 3)) {
                // In beam mode a column caught by the window (and a beam in column mode) is left unselected.
                e->color = 0;
                continue;
            }
            t.select = true;
            twins.paint(e->label, kSelected);
            left.push_back(h);
        } else if (kind == 6) {
            const int i = n ? d.LayTTTam(*n) : -1;
            twins.paint(e->label, kSelected);
            if (i >= 0) m.MangTam[static_cast<size_t>(i)].select = true;
        } else if (kind == 8) {
            const int i = n ? d.LayTTMong(*n) : -1;
            if (i >= 0) m_views->project().foundations.DsMangMongDon_Coc[static_cast<size_t>(i)].Select = true;
        }
    }
    if (kind == 10 || kind == 12) {
        win.assign(left);
        const Twins group(own, *c.groupSet, false);
        // The members of every parent, gathered once; each parent is taken once, by its first caught member.
        std::unordered_map<std::string, std::vector<size_t>> parents;
        for (size_t i = 0; i < m.MangThanh.size(); ++i) parents[parentName(m.MangThanh[i], kind)].push_back(i);
        for (cad::Handle h : left) {
            const cad::Entity* e = own.find(h);
            const int i = member(e ? nameNumber(e->label) : std::nullopt);
            if (i < 0) continue;
            const auto it = parents.find(parentName(m.MangThanh[static_cast<size_t>(i)], kind));
            if (it == parents.end()) continue;
            groupMembers(m, it->second, true, group, twins);
            parents.erase(it);
        }
    }
    if (kind == 8) {
        control().repaint();
    } else if (is2D) {
        control().repaint();
        otherView.repaint();
    } else {
        otherView.repaint();
        control().repaint();
    }
    d.CountSelectedFrames();
}

void ModelViewWindow::lineDrawn(cad::Point3 a, cad::Point3 b) {
    TDoHoa* d = doHoa();
    if (!d || d->Mouse_Act != eMouseAction::eMaddFra) return;
    const bool is2D = screenCode() == 2;
    d->AddFra(a, b, is2D, !is2D);
    // The steel labels of the plane and the sheet on show follow the verdict on the design results at once: a
    // member drawn is not a menu command, after which the main window asks them.
    d->theoKetLuanKetQua();
    d->host().ketQuaDangHienTheoKetLuan();
    // The input goes on from the end of the line just drawn; the right button or Esc ends the chain.
    if (d->Mouse_Act == eMouseAction::eMaddFra && !view().isCommandRunning()) view().startLineInput(b);
}

} // namespace kp
