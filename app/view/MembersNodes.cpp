// Members and nodes in the model views, and the lookups from an element's name number to its position.

#include "app/project/io/ProjectTables.h"
#include "shared/util/ThongBao.h"
#include "shared/model/NameIndex.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "drawing/services/LenhVe.h"
#include "platform/cad/model/NameCompare.h"
#include "platform/ui/Notifier.h"

#include <cmath>
#include <exception>

namespace kp {

namespace {

// Whole drawing units, an exact half going to the even neighbour (the default rounding mode).
double roundHalfEven(double v) { return std::nearbyint(v); }

// The 2D point (u, v) of a model point on the working plane.
void chieu(const std::string& plane, const T3DPoint& p, double& u, double& v) {
    // The point (1, 2, 3) gives (1, 2) on XY, (2, 3) on YZ and (1, 3) otherwise. Any unknown plane
    // name is projected as XZ, so a caller that must refuse one has to test the name first, as
    // DrawOneJoint does.
    if (plane == "XY") {
        u = p.x;
        v = p.y;
    } else if (plane == "YZ") {
        u = p.y;
        v = p.z;
    } else {
        u = p.x;
        v = p.z;
    }
}

// Draws member `id` with its end nodes at positions a and b.
void veThanh(TDoHoa& d, ViewControl& vd, int id, int a, int b, bool ve2d) {
    // The positions are used unchecked: id must be a valid index and a and b must not be negative.
    // veThanhCoBao makes sure of this before calling.
    const Model& m = d.project().model;
    const TGraphLine& t = m.MangThanh[static_cast<size_t>(id)];
    const T3DPoint& p1 = m.MangNut[static_cast<size_t>(a)];
    const T3DPoint& p2 = m.MangNut[static_cast<size_t>(b)];
    const double k = d.HS.HSmm;
    cad::Entity* e;
    if (ve2d) {
        double u1, v1, u2, v2;
        chieu(d.Cp.Plane, p1, u1, v1);
        chieu(d.Cp.Plane, p2, u2, v2);
        e = &d.Lines(vd, u1 * k, v1 * k, u2 * k, v2 * k);
    } else {
        // Only the 3D line is rounded; the 2D line above keeps its fractions. With k = 1000 a
        // coordinate of 1.0625 becomes 1062.5 and is drawn at 1062.
        e = &d.Lines(vd, roundHalfEven(p1.x * k), roundHalfEven(p1.y * k), roundHalfEven(p1.z * k),
                     roundHalfEven(p2.x * k), roundHalfEven(p2.y * k), roundHalfEven(p2.z * k));
    }
    vd.document().setLayer(*e, "Thanh");
    e->color = 0;
    e->label = std::to_string(t.Ten);
}

// Looks up both end nodes through the ready index, or through LayTTNut when index is null.
// Exceptions end here, so one bad member does not stop the loop in DrawAllFrame.
void veThanhCoBao(TDoHoa& d, ViewControl& vd, int IDFrame, bool ve2d, const NameIndex* index) {
    try {
        const Model& m = d.project().model;
        const TGraphLine& t = m.MangThanh.at(static_cast<size_t>(IDFrame));
        const int a = index ? (*index)(t.StartPoint) : d.LayTTNut(t.StartPoint);
        const int b = index ? (*index)(t.StopPoint) : d.LayTTNut(t.StopPoint);
        // A member with a missing end node is not drawn.
        if (a < 0 || b < 0) return;
        veThanh(d, vd, IDFrame, a, b, ve2d);
    } catch (const std::exception&) {
        // The number shown is the position in MangThanh, not the member's name, because the name
        // cannot be read when at() has thrown for a bad position.
        ui::notifier().warning(kThongBao, std::to_string(IDFrame));
    }
}

// The 2D document holds a selection marker of the node.
bool coDauNut(cad::Document& doc, const std::string& label) {
    for (int i = doc.count() - 1; i >= 0; --i) {
        const cad::Entity& e = doc.item(i);
        // Kind, label and layer must all match. The label alone is not enough, since member lines
        // are labelled with numbers too: "12" may be member 12.
        if (e.kind() == cad::EntityKind::Point && e.label == label && cad::sameName(e.layer, "Temp")) return true;
    }
    return false;
}

// Returns the position of the first match, so the earlier of two equal names wins. An empty list
// or no match gives -1.
template <class List, class Key> int firstWith(const List& list, Key key) {
    for (size_t i = 0; i < list.size(); ++i)
        if (key(list[i])) return static_cast<int>(i);
    return -1;
}
} // namespace

void TDoHoa::DrawOneFrame(ViewControl& vd, int IDFrame, bool ve2d) { veThanhCoBao(*this, vd, IDFrame, ve2d, nullptr); }

// Draws with rounded 3D coordinates like veThanh, but sets no label and catches nothing: a bad
// IDFrame throws std::out_of_range to the caller. An index passed as nut must match the present
// MangNut, since its positions are used unchecked.
void TDoHoa::DrawOneFrameVungChon(ViewControl& vd, int IDFrame, const NameIndex* nut) {
    const Model& m = m_project.model;
    const TGraphLine& t = m.MangThanh.at(static_cast<size_t>(IDFrame));
    const int a = nut ? (*nut)(t.StartPoint) : LayTTNut(t.StartPoint);
    const int b = nut ? (*nut)(t.StopPoint) : LayTTNut(t.StopPoint);
    if (a < 0 || b < 0) return;
    const T3DPoint& p1 = m.MangNut[static_cast<size_t>(a)];
    const T3DPoint& p2 = m.MangNut[static_cast<size_t>(b)];
    const double k = HS.HSmm;
    cad::Entity& e = Lines(vd, roundHalfEven(p1.x * k), roundHalfEven(p1.y * k), roundHalfEven(p1.z * k),
                           roundHalfEven(p2.x * k), roundHalfEven(p2.y * k), roundHalfEven(p2.z * k));
    vd.document().setLayer(e, "Thanh");
    e.color = 0;
}

void TDoHoa::DrawAllFrame(ViewControl& vd) {
    EraseAll();
    const Model& m = m_project.model;
    // Built once for the whole loop instead of a separate search for each member end. It holds
    // only while MangNut stays unchanged.
    const NameIndex nut(m.MangNut);
    for (size_t i = 0; i < m.MangThanh.size(); ++i)
        if (m.MangThanh[i].Show != 'K') veThanhCoBao(*this, vd, static_cast<int>(i), false, &nut);
}

void TDoHoa::DrawOneJoint(int vd, int IDJoint) {
    const Model& m = m_project.model;
    // Here vd is a number: 0 is the 3D view and 1 the 2D view. A bad view or node position is
    // ignored without a message, unlike a bad member in DrawOneFrame.
    if ((vd != 0 && vd != 1) || IDJoint < 0 || IDJoint >= static_cast<int>(m.MangNut.size())) return;
    const T3DPoint& p = m.MangNut[static_cast<size_t>(IDJoint)];
    // ShowNutAo overrides both other tests, so with it on even a node marked 'K' passes here.
    // DrawAllJoint filters those out itself.
    if (!((p.show != 'K' && !p.NutAo) || ShowNutAo)) return;
    const double k = HS.HSmm;
    // A scale that is not positive would make the tolerance 1 / k below meaningless.
    if (k <= 0) return;
    if (vd == 0) {
        cad::Document& doc = m_vd3D.document();
        // The square has side 10, so taking off 5 centres it on the node: 100 gives a side from 95
        // to 105. Selection does not change this 3D symbol.
        cad::Entity& e = cLenhVe::AddRect3D(doc, p.x * k - 5, p.y * k - 5, p.z * k, 10, 10);
        doc.setLayer(e, "Nut");
        e.xdata.addInt32("TenNut", p.Ten);
        e.color = 0;
        return;
    }
    // The node is drawn when it lies in the working plane within one drawing unit.
    const double tol = 1 / k;
    double u = 0, v = 0;
    auto at = [](const auto& list, int i) { return i >= 0 && i < static_cast<int>(list.size()); };
    if (Cp.Plane == "XY") {
        // With k = 1000 the tolerance is 0.001: for a level at 3.6, a node at 3.6005 is drawn and
        // one at 3.602 is not. The negated comparison also drops a NaN coordinate.
        if (!at(m.MangTang, Cp.CposZ) || !(std::fabs(p.z - m.MangTang[static_cast<size_t>(Cp.CposZ)].ToaDo) < tol))
            return;
    } else if (Cp.Plane == "YZ") {
        if (!at(m.MangTrucX, Cp.CposX) || !(std::fabs(p.x - m.MangTrucX[static_cast<size_t>(Cp.CposX)].ToaDo) < tol))
            return;
    } else if (Cp.Plane == "XZ") {
        if (!at(m.MangTrucY, Cp.CposY) || !(std::fabs(p.y - m.MangTrucY[static_cast<size_t>(Cp.CposY)].ToaDo) < tol))
            return;
    } else {
        // Without this return chieu would treat the unknown plane as XZ.
        return;
    }
    chieu(Cp.Plane, p, u, v);
    cad::Document& doc = m_vd2D.document();
    // The side is half the text height in drawing units: CaoChu 0.3 with k = 1000 gives 150,
    // shifted by 75 to centre it.
    const double s = m_project.CongTrinh.CaoChu * k / 2;
    cad::Entity& e = cLenhVe::AddRect2D(doc, u * k - s / 2, v * k - s / 2, s, s);
    doc.setLayer(e, "Nut");
    e.fill.style = cad::FillStyle::Solid;
    e.fill.color = 3;
    if (p.select) {
        e.color = 3;
        // One marker per node: a node drawn again while selected keeps the marker it has.
        const std::string label = std::to_string(p.Ten);
        // This search walks the document, so it is made only for selected nodes.
        if (!coDauNut(doc, label)) {
            cad::Entity& dau = doc.addPoint({u * k, v * k, 0});
            doc.setLayer(dau, "Temp");
            dau.label = label;
        }
    } else {
        // Only the outline changes back here; a marker already in the document stays.
        // ChonNutTheoMatPhang removes markers when it deselects.
        e.color = 0;
    }
    e.xdata.addInt32("TenNut", p.Ten);
}

void TDoHoa::DrawAllJoint(int vd) {
    const Model& m = m_project.model;
    for (size_t i = 0; i < m.MangNut.size(); ++i)
        if (m.MangNut[i].show != 'K') DrawOneJoint(vd, static_cast<int>(i));
}

void TDoHoa::VeDiem(ViewControl& vd, double z) {
    const double k = HS.HSmm;
    if (k <= 0) return;
    for (const T3DPoint& p : m_project.model.MangNut) {
        if (p.show == 'K' || !(p.z - z < 1 / k)) continue;
        vd.document().addPoint({p.x * k, p.y * k, 0});
    }
    // One repaint after the loop shows all the points together.
    vd.repaint();
}

// A result of -1 means not found, so test it before using it as an array position.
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
