#include "app/shell/StaleOutputs.h"

#include "app/project/io/ProjectTables.h"
#include "app/shell/ShellHost.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "app/view/ViewHost.h"
#include "drawing/services/LibraryState.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/NameCompare.h"

#include <algorithm>
#include <utility>
#include <variant>
#include <vector>

namespace kp {

namespace {

// The layer the views write their stale notes on.
constexpr const char* kLopKetQuaKhongKhop = "KetQuaKhongKhop";

bool laBieuDo(eTheHienSoDo s) { return s == eTheHienSoDo::eNoiLuc || s == eTheHienSoDo::ePhanLuc; }

} // namespace

DesignResultsCheck checkForceResults(const ProjectTables& project, const std::string& workingDatabase,
                                     DesignedKind& kind) {
    kind = DesignedKind::Beams;
    DesignResultsCheck c = checkForceResultsOf(project, workingDatabase, kind);
    if (c.state != DesignResultsState::Missing) return c;
    kind = DesignedKind::Columns;
    return checkForceResultsOf(project, workingDatabase, kind);
}

std::string duoiTieuDeBieuDo(const DesignResultsCheck& c) {
    if (c.state != DesignResultsState::Stale) return {};
    return c.unknownRun ? kBieuDoKetQuaKhongRo : kBieuDoKetQuaCu;
}

std::string canhBaoKetQuaCuaSo(ShellHost& w, int cuaSo) {
    TDoHoa* d = w.views().DoHoa();
    if (!d) return {};
    const std::string tep = w.TepCSDLLamViec();
    if (cuaSo == 3) {
        const drawing::LibraryState& s = w.drawingState();
        DesignedKind kind = DesignedKind::Beams;
        if (d->CheDoVe == eCheDoBanVe::eBVDam && s.GhiChuBanVeDam.empty())
            kind = DesignedKind::Beams;
        else if (d->CheDoVe == eCheDoBanVe::eBVCot && s.GhiChuBanVeCot.empty())
            kind = DesignedKind::Columns;
        else
            return {};
        const DesignResultsCheck c = checkDesignResults(w.project(), tep, kind);
        return c.state == DesignResultsState::Stale ? designResultsWarning(c, kind) : std::string();
    }
    if (cuaSo != 1 && cuaSo != 2) return {};
    if (laBieuDo(cuaSo == 2 ? d->HienThiSoDo2D : d->HienThiSoDo3D)) {
        DesignedKind kind = DesignedKind::Beams;
        const DesignResultsCheck c = checkForceResults(w.project(), tep, kind);
        return c.state == DesignResultsState::Stale ? designResultsWarning(c, kind) : std::string();
    }
    return d->theoKetLuanKetQua();
}

cad::Handle themGhiChuKetQuaCu(cad::Document& doc, const std::string& note, double minHeight) {
    const cad::Extents x = doc.extents();
    const double cao = x.isEmpty() ? minHeight : std::max(minHeight, (x.max.y - x.min.y) / 50);
    cad::TextData t;
    t.text = note;
    t.height = cao;
    t.position = x.isEmpty() ? cad::Point3{0, 0, 0} : cad::Point3{x.min.x, x.max.y + cao, 0};
    t.hAlign = cad::TextHAlign::Left;
    t.vAlign = cad::TextVAlign::Bottom;
    cad::Entity& e = doc.add(t);
    e.color = 1;
    doc.setLayer(e, kLopKetQuaKhongKhop);
    return e.handle;
}

namespace {

bool laGhiChuKetQuaCu(const cad::Entity& e) {
    return std::holds_alternative<cad::TextData>(e.data) && cad::sameName(e.layer, kLopKetQuaKhongKhop);
}

// The reading of the sheet on show that the check after every command keeps.
GhiChuBanVe& ghiChuBanVeDangHien() {
    static GhiChuBanVe g;
    return g;
}

} // namespace

const std::vector<cad::Handle>& GhiChuBanVe::doc(const cad::Document& doc) {
    const int n = doc.count();
    // The entities read before are still the first ones when the last of them is where it was: entities are
    // added at the end, and one taken away before it would have moved it.
    const bool tiep = m_banVe == &doc && m_soDaDoc <= n &&
                      (m_soDaDoc == 0 ? m_cuoi == 0 : doc.item(m_soDaDoc - 1).handle == m_cuoi);
    int tu = 0;
    if (tiep) {
        tu = m_soDaDoc;
        std::erase_if(m_ghiChu, [&doc](cad::Handle h) {
            const cad::Entity* e = doc.find(h);
            return !e || !laGhiChuKetQuaCu(*e);
        });
    } else {
        m_ghiChu.clear();
    }
    for (int i = tu; i < n; ++i)
        if (laGhiChuKetQuaCu(doc.item(i))) m_ghiChu.push_back(doc.item(i).handle);
    m_banVe = &doc;
    m_soDaDoc = n;
    m_cuoi = n > 0 ? doc.item(n - 1).handle : 0;
    m_daDoc = {tu, n};
    return m_ghiChu;
}

bool theoKetLuanBanVe(ShellHost& w) {
    TDoHoa* d = w.views().DoHoa();
    if (!d) return false;
    // Read without taking the sheet for changing, which would have the window measure all its figures again.
    const cad::Document& shown = std::as_const(w.views().VDBanVe()).document();
    const std::vector<cad::Handle> notes = ghiChuBanVeDangHien().doc(shown);
    // A sheet put away (its window closed) holds nothing and has no verdict to follow; it is read all the same
    // (nothing to read), so that the next sheet is read whole.
    if (shown.count() == 0) return false;
    // Only a sheet drawn from the design results has a verdict (canhBaoKetQuaCuaSo gives none for another).
    const std::string cu = canhBaoKetQuaCuaSo(w, 3);
    const auto noteSays = [&](cad::Handle h) {
        const cad::Entity* e = shown.find(h);
        const auto* t = e ? e->as<cad::TextData>() : nullptr;
        return t && t->text == cu;
    };
    if (cu.empty() ? notes.empty() : notes.size() == 1 && noteSays(notes.front())) return false;
    cad::Document& doc = w.views().VDBanVe().document();
    for (const cad::Handle h : notes) doc.erase(h);
    if (!cu.empty()) themGhiChuKetQuaCu(doc, cu, w.project().CongTrinh.CaoChu * w.project().HS.HSmm);
    w.views().VDBanVe().repaint();
    return true;
}

std::pair<int, int> banVeDaDoc() { return ghiChuBanVeDangHien().daDoc(); }

bool theoKetLuanBieuDo(ShellHost& w) {
    TDoHoa* d = w.views().DoHoa();
    if (!d) return false;
    const bool hien2 = laBieuDo(d->HienThiSoDo2D), hien3 = laBieuDo(d->HienThiSoDo3D);
    if (!hien2 && !hien3) return false;
    const std::string ten = w.viewHost().TenNoiLucBieuDo();
    std::string daGhi;
    for (const char* duoi : {kBieuDoKetQuaCu, kBieuDoKetQuaKhongRo})
        if (ten.ends_with(duoi)) daGhi = duoi;
    DesignedKind kind = DesignedKind::Beams;
    const std::string canCo = duoiTieuDeBieuDo(checkForceResults(w.project(), w.TepCSDLLamViec(), kind));
    if (canCo == daGhi) return false;
    const std::string moi = ten.substr(0, ten.size() - daGhi.size()) + canCo;
    w.setBieuDo(w.viewHost().TenTHBieuDo(), moi);
    // The title ends with the force's name in brackets; the rest of it stays.
    for (const auto& [hien, v] : {std::pair{hien2, &w.views().Vdraw2D()}, std::pair{hien3, &w.views().Vdraw3D()}}) {
        const std::string tieuDe = v->caption();
        const std::string duoi = "[" + ten + "]";
        if (hien && tieuDe.ends_with(duoi))
            v->setCaption(tieuDe.substr(0, tieuDe.size() - duoi.size()) + "[" + moi + "]");
    }
    return true;
}

bool coGhiChuKetQuaCu(const cad::Document& doc, const std::string& note) {
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        const auto* t = std::get_if<cad::TextData>(&e.data);
        if (t && t->text == note && cad::sameName(e.layer, kLopKetQuaKhongKhop)) return true;
    }
    return false;
}

cad::Document voiGhiChuKetQuaCu(const cad::Document& doc, const std::string& note, double minHeight) {
    cad::Document out = doc;
    themGhiChuKetQuaCu(out, note, minHeight);
    return out;
}

} // namespace kp
