// Selecting and clearing elements: by design type, section, slab kind, name, direction, the inclined-member
// list and all of a kind. Every operation keeps the two sides of a selection together: the flag in the
// model record and the mark in the views (colour 3 on the element's entities, and for a node a point marker
// on layer "Temp" labelled with the node's name).

#include "app/project/io/ProjectTables.h"
#include "app/view/EntityLookup.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "platform/cad/model/NameCompare.h"
#include "shared/model/TenGiongNhau.h"

#include <cmath>
#include <exception>
#include <unordered_set>

namespace kp {

using viewdetail::locVao;
using viewdetail::TheoNhan;
using viewdetail::TheoTenNut;
using viewdetail::toMau;

namespace {

// The colour doubles as state: HuychonPhanTu and HuyChonNut find marked entities by comparing with
// this value, so whatever paints a selection and whatever tests for one must go on sharing it.
constexpr int kMauChon = 3;

// Takes the result of a label lookup directly. An element need not have an entity in both views,
// and a null result only means there is nothing to paint there; the model flag changes all the
// same.
void toMauNeuCo(cad::Entity* e, int color) {
    if (e) e->color = color;
}

// The 2D point of a node on the working plane, drawing units.
cad::Point3 hinhChieu(const std::string& plane, const T3DPoint& p, double k) {
    // XZ is the fallback for any plane name other than these two. With k = 1000, a node at (2, 3,
    // 4) lands at (3000, 4000, 0) on "YZ" and at (2000, 4000, 0) on "XZ".
    if (plane == "XY") return {p.x * k, p.y * k, 0};
    if (plane == "YZ") return {p.y * k, p.z * k, 0};
    return {p.x * k, p.z * k, 0};
}

// Labels of the node markers a document holds.
std::unordered_set<std::string> nhanDauNut(const cad::Document& doc) {
    // Scans the whole document, so callers read the set once and let themDauNut keep it current
    // instead of rebuilding it for each node.
    std::unordered_set<std::string> out;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.kind() == cad::EntityKind::Point && cad::sameName(e.layer, "Temp")) out.insert(e.label);
    }
    return out;
}

// Adds a node marker unless the node has one: a node carries one marker per view.
void themDauNut(cad::Document& doc, std::unordered_set<std::string>& co, int ten, cad::Point3 p) {
    std::string nhan = std::to_string(ten);
    // The insert both tests and records: a label already in the set ends the call, and a new one
    // is remembered for the rest of the pass. Two nodes with the same name therefore get one
    // marker. The set must come from the same document as doc.
    if (!co.insert(nhan).second) return;
    cad::Entity& dau = doc.addPoint(p);
    doc.setLayer(dau, "Temp");
    dau.label = std::move(nhan);
}

// Members matching a test, added to the selection (Chon) or removed from it, with their marks.
template <class Test> void chonThanhTheo(TDoHoa& d, Test matches) {
    // TDoHoa::Chon decides the direction for the whole pass. The work runs in three steps: gather
    // the member entities of both views, index them by label, then walk the model and change flag
    // and colour together.
    ViewControl& v3 = d.Vdraw3D();
    ViewControl& v2 = d.Vdraw2D();
    try {
        cad::SelectionSet& s3 = locVao(v3.document(), "FILTER1", {}, {"Thanh", "Cot"});
        cad::SelectionSet& s2 = locVao(v2.document(), "FILTER1", {}, {"Thanh", "Cot"});
        // Built once per document before the loop, so each matching member costs a lookup and not
        // another scan of the entities.
        const TheoNhan i3(v3.document(), s3), i2(v2.document(), s2);
        for (TGraphLine& t : d.project().model.MangThanh) {
            // A member the views hide (outside the display region) is not taken into the selection.
            if (t.select == d.Chon || !matches(t) || (d.Chon && t.Show == 'K')) continue;
            // Members already in the wanted state were skipped above and are not repainted. The
            // test for 'K' applies only when adding, so a hidden member that is still selected can
            // be removed from the selection.
            t.select = d.Chon;
            const std::string nhan = std::to_string(t.Ten);
            const int mau = d.Chon ? kMauChon : 0;
            toMauNeuCo(i3(nhan), mau);
            toMauNeuCo(i2(nhan), mau);
        }
        v3.repaint();
        v2.repaint();
    } catch (const std::exception&) {
        // Ends silently: what changed so far stays.
    }
}

// Drawn slab panels matching a test, added (colour 3) or removed (colour 9) whatever their flag.
template <class Test> void chonTamTheo(TDoHoa& d, Test matches) {
    // Differs from chonThanhTheo in that the drawn entity leads: the flag changes only when a
    // panel with the shell's label is found in at least one view. Neither the current flag nor
    // Show is tested.
    ViewControl& v3 = d.Vdraw3D();
    ViewControl& v2 = d.Vdraw2D();
    try {
        cad::SelectionSet& s3 = locVao(v3.document(), "FILTER1", {"VDPOLYLINE"}, {"Tam"});
        cad::SelectionSet& s2 = locVao(v2.document(), "FILTER1", {"VDPOLYLINE"}, {"Tam"});
        // With no panel in either view no flag could change, so the indexes are not built and
        // nothing is repainted.
        if (s3.count() == 0 && s2.count() == 0) return;
        const TheoNhan i3(v3.document(), s3), i2(v2.document(), s2);
        for (TShell& s : d.project().model.MangTam) {
            if (!matches(s)) continue;
            const std::string nhan = std::to_string(s.Ten);
            for (const TheoNhan* idx : {&i3, &i2})
                if (cad::Entity* e = (*idx)(nhan)) {
                    // A panel leaving the selection gets 9 here, whereas Huychon paints panels 0.
                    e->color = d.Chon ? kMauChon : 9;
                    s.select = d.Chon;
                }
        }
        v2.repaint();
        v3.repaint();
    } catch (const std::exception&) {
    }
}

// Entities of `layers` (and `kinds`) in one document get `color`; the set is left empty.
void toMauLop(cad::Document& doc, const char* set, std::vector<std::string> kinds, std::vector<std::string> layers,
              int color) {
    // The set is a reference to the document's own named set, so it has to be emptied after
    // painting; otherwise the entities would still be in it when the name is next used. The
    // painting needs its contents and must come first.
    cad::SelectionSet& s = locVao(doc, set, std::move(kinds), std::move(layers));
    toMau(doc, s, color);
    s.clear();
}

} // namespace

void TDoHoa::SelectFramebyThietKe(const std::string& TenTKS) {
    const Model& m = m_project.model;
    chonThanhTheo(*this, [&](const TGraphLine& t) {
        // The member holds only the name of its section; the design type is in the section table.
        // A negative index means the name is not in the table, and the check must precede the
        // subscript. Such a member matches no design type.
        const int i = m.LayIDTietDien(t.TD);
        return i >= 0 && TenGiongNhau(m.DsTietDien[static_cast<size_t>(i)].Kieuthietke, TenTKS);
    });
}

void TDoHoa::SelectFramesBySection(const std::string& TietdienS) {
    // Section names are compared exactly here, not through TenGiongNhau as the design type is.
    chonThanhTheo(*this, [&](const TGraphLine& t) { return t.TD == TietdienS; });
}

void TDoHoa::SelectShellsByStyle(int KieuSanChon) {
    chonTamTheo(*this, [&](const TShell& s) { return s.kieusan == KieuSanChon; });
}

void TDoHoa::SelectShellsBySection(const std::string& TietdienS) {
    chonTamTheo(*this, [&](const TShell& s) { return s.TD == TietdienS; });
}

// Only ever adds, whatever Chon says. It neither repaints nor recounts, unlike Chontheotenthanh.
void TDoHoa::Chontheotennut(const std::string& TenNut) {
    cad::Document& d2 = m_vd2D.document();
    cad::Document& d3 = m_vd3D.document();
    cad::SelectionSet& s2 = locVao(d2, "FILTER1", {"VDRECT"}, {"Nut"});
    cad::SelectionSet& s3 = locVao(d3, "FILTER1", {"VDRECT"}, {"Nut"});
    const TheoTenNut i2(d2, s2), i3(d3, s3);
    std::unordered_set<std::string> dau2, dau3;
    bool daDoc = false;
    const double k = HS.HSmm;
    for (T3DPoint& p : m_project.model.MangNut) {
        // The comparison is between texts, so "07" does not find node 7. The loop runs on after a
        // match, and every unselected node with this name is taken.
        if (p.select || std::to_string(p.Ten) != TenNut) continue;
        p.select = true;
        // The marker labels are read at the first match only, because reading them scans both
        // documents; a name that matches no node costs no scan.
        if (!daDoc) {
            dau2 = nhanDauNut(d2);
            dau3 = nhanDauNut(d3);
            daDoc = true;
        }
        // A marker is added only in a view where the node's own rectangle was found, so a node
        // absent from the 2D view gets none there.
        if (cad::Entity* e = i2(p.Ten)) {
            e->color = kMauChon;
            themDauNut(d2, dau2, p.Ten, hinhChieu(Cp.Plane, p, k));
        }
        if (cad::Entity* e = i3(p.Ten)) {
            e->color = kMauChon;
            themDauNut(d3, dau3, p.Ten, {p.x * k, p.y * k, p.z * k});
        }
    }
}

void TDoHoa::Chontheotenthanh(const std::string& Tenthanh) {
    cad::Document& d3 = m_vd3D.document();
    cad::Document& d2 = m_vd2D.document();
    cad::SelectionSet& s3 = locVao(d3, "FILTER1", {}, {"Thanh", "Cot"});
    cad::SelectionSet& s2 = locVao(d2, "FILTER1", {}, {"Thanh", "Cot"});
    // The given text is first turned into the number text that labels carry. An empty key selects
    // nothing, but the repaint and the recount below still run.
    const std::string key = LayTenThanhInteger(Tenthanh);
    if (!key.empty()) {
        for (TGraphLine& t : m_project.model.MangThanh) {
            // Skipping selected members before comparing means that, where several share a name,
            // the first one not yet selected is taken.
            if (t.select || std::to_string(t.Ten) != key) continue;
            t.select = true;
            // The index is built inside the loop because the break lets at most one member get
            // this far.
            toMauNeuCo(TheoNhan(d3, s3)(key), kMauChon);
            toMauNeuCo(TheoNhan(d2, s2)(key), kMauChon);
            break;
        }
    }
    m_vd3D.repaint();
    m_vd2D.repaint();
    CountSelectedFrames();
}

void TDoHoa::BoChontheotenthanh(int Tenthanhint) {
    const std::string nhan = std::to_string(Tenthanhint);
    for (ViewControl* v : {&m_vd3D, &m_vd2D}) {
        cad::Document& doc = v->document();
        cad::SelectionSet& s = locVao(doc, "FILTER1", {"VDLINE"}, {"Thanh"});
        // The count is tested first so that no index is built for a view without member lines.
        if (s.count() > 0) toMauNeuCo(TheoNhan(doc, s)(nhan), 0);
    }
}

// Despite the name, this selects: members whose Parallel equals Order are added to the selection,
// and none is removed.
void TDoHoa::VDDeSelect(int Order) {
    try {
        cad::Document& d3 = m_vd3D.document();
        cad::Document& d2 = m_vd2D.document();
        cad::SelectionSet& s3 = locVao(d3, "FILTER1", {"VDLINE", "VDRECT"}, {"Thanh", "Cot"});
        cad::SelectionSet& s2 = locVao(d2, "FILTER1", {"VDLINE", "VDRECT"}, {"Thanh", "Cot"});
        // Any other Order only repaints. Parallel 0, which marks inclined members, is thus out of
        // reach here; ChonThanhXienIn3DView handles those.
        if (Order >= 1 && Order <= 3) {
            const TheoNhan i3(d3, s3), i2(d2, s2);
            for (TGraphLine& t : m_project.model.MangThanh) {
                if (t.Parallel != Order || t.select || t.Show == 'K') continue;
                t.select = true;
                const std::string nhan = std::to_string(t.Ten);
                toMauNeuCo(i3(nhan), kMauChon);
                toMauNeuCo(i2(nhan), kMauChon);
            }
        }
        m_vd2D.repaint();
        m_vd3D.repaint();
    } catch (const std::exception&) {
    }
}

void TDoHoa::ChonThanhXienIn3DView(const std::vector<DongThanhXien>& Rows) {
    // An empty list changes nothing; it does not mean that all inclined members are to be
    // deselected.
    if (Rows.empty()) return;
    try {
        cad::Document& d3 = m_vd3D.document();
        cad::Document& d2 = m_vd2D.document();
        cad::SelectionSet& s3 = locVao(d3, "FILTER1", {"VDLINE"}, {"Thanh"});
        cad::SelectionSet& s2 = locVao(d2, "FILTER1", {"VDLINE"}, {"Thanh"});
        const TheoNhan i3(d3, s3), i2(d2, s2);
        Model& m = m_project.model;
        // The key of each inclined member: the name number of the first member bearing its text name.
        std::vector<std::pair<size_t, std::string>> xien;
        // The keys are worked out once, ahead of the nested loops, so that a key is not looked up
        // again for every row. Indices are kept to reach the member's flag later.
        for (size_t i = 0; i < m.MangThanh.size(); ++i)
            if (m.MangThanh[i].Parallel == 0) xien.emplace_back(i, LayTenThanhInteger(m.MangThanh[i].TenTD));
        for (const DongThanhXien& r : Rows)
            for (const auto& [i, key] : xien) {
                if (key != r.ColID) continue;
                // Anything but "Y" deselects. A row with ColID "12" and ColChon "N" clears the
                // flag of each inclined member with key "12" and paints the entity labelled 12
                // with colour 1. Rows apply in order, so the last one for a key wins.
                const bool chon = r.ColChon == "Y";
                m.MangThanh[i].select = chon;
                toMauNeuCo(i3(r.ColID), chon ? kMauChon : 1);
                toMauNeuCo(i2(r.ColID), chon ? kMauChon : 1);
            }
        m_vd3D.repaint();
        m_vd2D.repaint();
    } catch (const std::exception&) {
    }
}

// Chonphantu picks the kind of element. Flags are set element by element, while the marks are
// painted over whole layers.
void TDoHoa::ChonToanBo() {
    LockCacLayer();
    Model& m = m_project.model;
    cad::Document& d3 = m_vd3D.document();
    cad::Document& d2 = m_vd2D.document();
    switch (Chonphantu) {
    // Elements the views hide (outside the display region) are not taken: a selection holds what is shown.
    case 0:
    case 10:
    case 12:
        // The three member modes share this branch, so members are taken whatever their Parallel.
        for (TGraphLine& t : m.MangThanh)
            if (t.Show != 'K') t.select = true;
        toMauLop(d3, "CHONTHANH", {}, {"Thanh"}, kMauChon);
        toMauLop(d2, "CHONTHANH", {}, {"Thanh", "Cot"}, kMauChon);
        break;
    case 1: {
        const double k = HS.HSmm;
        // The working plane's coordinate across it; a node within 10 mm of it is marked in the 2D view.
        double mat = 0;
        bool coMat = false;
        // Guards the position of the working plane: an index outside the storey or axis list
        // leaves coMat false, and nodes then get markers in the 3D view only.
        auto at = [](const auto& list, int i) { return i >= 0 && i < static_cast<int>(list.size()); };
        if (Cp.Plane == "XY" && at(m.MangTang, Cp.CposZ)) {
            mat = m.MangTang[static_cast<size_t>(Cp.CposZ)].ToaDo;
            coMat = true;
        } else if (Cp.Plane == "XZ" && at(m.MangTrucY, Cp.CposY)) {
            mat = m.MangTrucY[static_cast<size_t>(Cp.CposY)].ToaDo;
            coMat = true;
        } else if (Cp.Plane == "YZ" && at(m.MangTrucX, Cp.CposX)) {
            mat = m.MangTrucX[static_cast<size_t>(Cp.CposX)].ToaDo;
            coMat = true;
        }
        // The tolerance below divides by k, so a zero or negative factor switches the 2D markers
        // off.
        coMat = coMat && k > 0;
        // Markers already present are read first, so repeating the command adds no second one.
        std::unordered_set<std::string> dau2 = nhanDauNut(d2), dau3 = nhanDauNut(d3);
        for (T3DPoint& p : m.MangNut) {
            if (p.show == 'K') continue;
            p.select = true;
            themDauNut(d3, dau3, p.Ten, {p.x * k, p.y * k, p.z * k});
            if (!coMat) continue;
            const double c = Cp.Plane == "XY" ? p.z : Cp.Plane == "XZ" ? p.y : p.x;
            // The tolerance is converted to model units. With k = 1000 it is 10 / 1000 = 0.01: on
            // a storey at 3.6, a node at z = 3.605 is marked and one at 3.62 is not.
            if (std::fabs(c - mat) <= 10 / k) themDauNut(d2, dau2, p.Ten, hinhChieu(Cp.Plane, p, k));
        }
        toMauLop(d3, "CHONTHANH", {}, {"Nut"}, kMauChon);
        toMauLop(d2, "CHONTHANH", {}, {"Nut"}, kMauChon);
        break;
    }
    case 6:
        for (TShell& s : m.MangTam)
            if (s.Show != 'K') s.select = true;
        toMauLop(d3, "CHONTHANH", {}, {"Tam"}, kMauChon);
        toMauLop(d2, "CHONTHANH", {}, {"Tam"}, kMauChon);
        break;
    case 8:
        // Foundations are flagged without a visibility test and painted in the 2D document only,
        // the view in which a press selects them.
        for (TMangMongDon_Coc& f : m_project.foundations.DsMangMongDon_Coc) f.Select = true;
        toMauLop(d2, "CHONTHANH", {}, {"aMong"}, kMauChon);
        break;
    default: break;
    }
    m_vd2D.repaint();
    m_vd3D.repaint();
}

// With All every kind is cleared, otherwise only the kind Chonphantu names. The entities are
// recoloured, but no repaint or recount is done here.
void TDoHoa::Huychon(bool All) {
    Model& m = m_project.model;
    cad::Document& d3 = m_vd3D.document();
    cad::Document& d2 = m_vd2D.document();
    // This helper and nut handle only the drawing, so the branches that call them also clear the
    // model flags. The helpers tam and mong clear their own flags.
    auto thanh = [&] {
        toMauLop(d3, "FILTER1", {}, {"Thanh"}, 0);
        toMauLop(d2, "FILTER1", {"VDLINE", "VDRECT"}, {"Thanh", "Cot"}, 0);
    };
    auto nut = [&] {
        toMauLop(d3, "FILTER1", {"VDRECT"}, {"Nut"}, 0);
        toMauLop(d2, "FILTER1", {"VDRECT"}, {"Nut"}, 0);
        // Every marker goes, however many a node has.
        for (cad::Document* d : {&d2, &d3}) d->eraseEntities(locVao(*d, "FILTER1", {"VDPOINT"}, {"Temp"}));
    };
    auto tam = [&] {
        for (TShell& s : m.MangTam) s.select = false;
        toMauLop(d3, "FILTER1", {"VDPOLYLINE"}, {"Tam"}, 0);
        toMauLop(d2, "FILTER1", {"VDPOLYLINE"}, {"Tam"}, 0);
    };
    auto mong = [&] {
        for (TMangMongDon_Coc& f : m_project.foundations.DsMangMongDon_Coc) f.Select = false;
        toMauLop(d2, "FILTER1", {}, {"aMong"}, 0);
    };
    if (All) {
        thanh();
        for (TGraphLine& t : m.MangThanh) t.select = false;
        for (T3DPoint& p : m.MangNut) p.select = false;
        nut();
        tam();
        mong();
        return;
    }
    switch (Chonphantu) {
    case 0:
    case 10:
    case 12:
        thanh();
        for (TGraphLine& t : m.MangThanh) t.select = false;
        break;
    case 1:
        for (T3DPoint& p : m.MangNut) p.select = false;
        nut();
        break;
    case 6: tam(); break;
    case 8: mong(); break;
    default: break;
    }
}

void TDoHoa::HuychonPhanTu(ViewControl& vd) {
    cad::Document& doc = vd.document();
    for (int i = 0; i < doc.count(); ++i) {
        cad::Entity& e = doc.item(i);
        // Testing the colour keeps lines with other colours as they are. Only this view's marks
        // change; the model's select flags are not touched.
        if (e.kind() == cad::EntityKind::Line && cad::sameName(e.layer, "Thanh") && e.color == kMauChon) e.color = 1;
    }
}

void TDoHoa::HuyChonNut(ViewControl& vd) {
    cad::Document& doc = vd.document();
    for (int i = 0; i < doc.count(); ++i) {
        cad::Entity& e = doc.item(i);
        // Colour 5 is also what a deselecting click gives a node. The point markers on "Temp" are
        // left in place; Huychon is what erases them all.
        if (e.kind() == cad::EntityKind::Rect && cad::sameName(e.layer, "Nut") && e.color == kMauChon) e.color = 5;
    }
}

} // namespace kp
