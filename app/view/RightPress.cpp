// The right press in a model view: the 2D menu's state, then, on a member, its information or force window
// while it blinks in both views, or, on a span axis label, that axis's editor.

#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewHost.h"
#include "platform/cad/view/CadView.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <charconv>

namespace kp {

namespace {

// Looks the action up by object name and returns null when the menu has none. The plane items in
// menuState are used without a test, so they must exist under these exact names.
QAction* action(QMenu* menu, const char* name) { return menu->findChild<QAction*>(QString::fromUtf8(name)); }

// A name the menu lacks is passed over.
void enable(QMenu* menu, const char* name, bool on) {
    if (QAction* a = action(menu, name)) a->setEnabled(on);
}

} // namespace

void TForm2D::menuState() {
    TDoHoa& d = *doHoa();
    const std::string& plane = d.Cp.Plane;
    action(m_menu, "tbXY")->setChecked(plane == "XY");
    action(m_menu, "tbXZ")->setChecked(plane == "XZ");
    // Any text other than XY and XZ counts as YZ, the same rule as in TieuDe2D, so exactly one of
    // the three is checked.
    action(m_menu, "tbYZ")->setChecked(plane != "XY" && plane != "XZ");
    markDrawingMode();
    const Model& m = m_views->project().model;
    int nodes = 0, members = 0;
    // Both can be true for a mixed selection. With one vertical and one sloping member selected,
    // kind 4 enables tbThepDam and kind 5 enables tbThepCot.
    bool notVertical = false, vertical = false;
    for (const T3DPoint& p : m.MangNut) nodes += p.select;
    for (const TGraphLine& t : m.MangThanh) {
        if (!t.select) continue;
        ++members;
        (t.Parallel == 3 ? vertical : notVertical) = true;
    }
    ViewHost& h = *host();
    // A locked project disables copying and node editing whatever is selected.
    const bool locked = h.CongTrinhDaKhoa();
    enable(m_menu, "tbSaoChepThanh", !locked && members > 0);
    enable(m_menu, "tbDCNut", !locked && nodes > 0);
    // A kind above 5 matches no branch and leaves both steel items as they were.
    const int kieu = h.KieuBanVeChon();
    if (kieu < 4) {
        enable(m_menu, "tbThepDam", false);
        enable(m_menu, "tbThepCot", false);
    } else if (kieu == 4) {
        enable(m_menu, "tbThepDam", notVertical);
        enable(m_menu, "tbThepCot", false);
    } else if (kieu == 5) {
        enable(m_menu, "tbThepDam", false);
        enable(m_menu, "tbThepCot", vertical);
    }
}

void ModelViewWindow::rightPress(double x, double y, double z) {
    TDoHoa& d = *doHoa();
    ViewHost& h = *host();
    const bool is2D = screenCode() == 2;
    if (is2D) {
        // Done before the running-command test, so the menu matches the selection even when the
        // press ends there. The cast relies on screen code 2 belonging to TForm2D alone.
        static_cast<TForm2D*>(this)->menuState();
        if (control().isCommandRunning()) {
            AutoPopup = true;
            return;
        }
    } else if (control().isCommandRunning()) {
        return;
    }
    cad::Document& own = control().document();
    const std::vector<std::string> open = is2D ? std::vector<std::string>{"Cot", "Thanh", "TextKT"}
                                               : std::vector<std::string>{"Thanh", "TextKT"};
    // These layers are unlocked only for the hit test below, and LockCacLayer follows before any
    // return, so a press on empty space goes through it too.
    for (const std::string& name : open)
        if (cad::Layer* l = own.findLayer(name)) l->locked = false;
    // entityAt works on screen positions, so the pressed model point is converted first.
    const cad::Point3 s = control().viewport().toScreen(cad::Point3{x, y, z});
    cad::Entity* hit = view().entityAt(QPointF(s.x, s.y));
    d.LockCacLayer();
    if (!hit) {
        AutoPopup = true;
        return;
    }
    // Accepts a label only if the whole text is an integer that fits: "12" gives 12, while "",
    // "12a" and an overflowing number give nothing.
    auto number = [](std::string_view text) -> std::optional<int> {
        int v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return v;
    };
    const bool memberLayer = hit->layer == "Thanh" || (is2D && hit->layer == "Cot");
    if (memberLayer) {
        AutoPopup = false;
        const auto n = number(hit->label);
        // The label holds the member's Ten, not its index; LayTTThanh turns it into the id the
        // windows take, negative when there is none.
        const int id = n ? d.LayTTThanh(*n) : -1;
        // A label that names no member changes nothing.
        if (id < 0) return;
        cad::Document& other = is2D ? m_views->Vdraw3D().document() : m_views->Vdraw2D().document();
        cad::SelectionFilter f;
        f.layers = is2D ? std::vector<std::string>{"Thanh"} : std::vector<std::string>{"Thanh", "Cot"};
        f.kinds = is2D ? std::vector<std::string>{"VDLINE"} : std::vector<std::string>{"VDLINE", "VDRECT"};
        cad::SelectionSet& candidates = other.selectionSet("FILTER1");
        other.fill(candidates, f);
        cad::SelectionSet& picked = own.selectionSet("ThanhInfo");
        picked.clear();
        picked.add(hit->handle);
        int twin = -1;
        int twinColor = 0;
        // Finds the same member in the other view by label, and the first match wins: candidates
        // labelled 7, 12, 12 give twin 1 for a hit on 12. The result is a position in the set, not
        // a handle, and stays -1 without a match.
        for (int i = 0; i < candidates.count(); ++i)
            if (const cad::Entity* e = other.find(candidates.item(i)); e && e->label == hit->label) {
                twin = i;
                twinColor = e->color;
                break;
            }
        // mySelSetT always takes the 2D set and mySelSet3D the 3D one, so the pressed entity and
        // its twin change places with the view.
        if (is2D) {
            mySelSetT = &picked;
            mySelSet3D = &candidates;
            MauCu = hit->color;
            Vitri3D = twin;
            MauCu3D = twinColor;
        } else {
            mySelSet3D = &picked;
            mySelSetT = &candidates;
            MauCu3D = hit->color;
            Vitri = twin;
            MauCu = twinColor;
        }
        SuaLuoi = false;
        iT = false;
        // Started only once the sets, positions and old colours are in place, since the blink
        // works on them while the window is open.
        Timer1->start();
        const eTheHienSoDo shown = is2D ? d.HienThiSoDo2D : d.HienThiSoDo3D;
        // The case and component come from the diagram on show, not from the window caption.
        if (shown == eTheHienSoDo::eNoiLuc) {
            if (d.Bdnow == 1 || d.Bdnow == 5) h.NoiLucQ2M3(id);
            else h.NoiLucKhac(id);
        } else {
            h.ThongTinThanh(id);
        }
        // The window has closed by now. The blink may stop in either colour, so both entities are
        // painted back to the colours saved above.
        Timer1->stop();
        if (is2D) {
            // The pressed entity is alone in its set, hence position 0; the other view uses the
            // twin's position.
            paint(mySelSetT, 0, true, MauCu, 0);
            paint(mySelSet3D, Vitri3D, false, MauCu3D, 0);
        } else {
            paint(mySelSetT, Vitri, true, MauCu, 0);
            paint(mySelSet3D, 0, false, MauCu3D, 0);
        }
        // The sets belong to the documents, so the pointers are dropped once the blink is over.
        mySelSetT = nullptr;
        mySelSet3D = nullptr;
        return;
    }
    if (hit->layer == "TextKT" && !hit->label.empty()) {
        const char letter = hit->label[0];
        // The label is not empty here, so cutting off its first letter is valid: "X3" gives X and
        // 3, while a lone "X" leaves no number and nothing opens.
        const auto n = number(std::string_view(hit->label).substr(1));
        AutoPopup = false;
        if (!n) return;
        if (letter == 'Z') {
            h.SuaLuoiTangTaiTang(*n);
        } else {
            // The axis is handed over before the command that opens its editor. Any letter other
            // than Z and X is taken as a Y axis.
            h.ChuanBiSuaLuoiNhip(true, *n, letter == 'X');
            h.ChayLenh("miSuaLuoiNhipClick");
        }
    }
}

} // namespace kp
