#include "app/shell/StaleOutputs.h"

#include "app/project/io/ProjectTables.h"
#include "app/shell/ShellHost.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "drawing/services/LibraryState.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/NameCompare.h"

#include <algorithm>
#include <variant>

namespace kp {

namespace {

// The layer the views write their stale notes on.
constexpr const char* kLopKetQuaKhongKhop = "KetQuaKhongKhop";

bool laBieuDo(eTheHienSoDo s) { return s == eTheHienSoDo::eNoiLuc || s == eTheHienSoDo::ePhanLuc; }

} // namespace

DesignResultsCheck checkForceResults(const ProjectTables& project, const std::string& workingDatabase,
                                     DesignedKind& kind) {
    kind = DesignedKind::Beams;
    DesignResultsCheck c = checkDesignResults(project, workingDatabase, kind);
    if (c.state != DesignResultsState::Missing) return c;
    kind = DesignedKind::Columns;
    return checkDesignResults(project, workingDatabase, kind);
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
    d->theoKetLuanKetQua();
    return d->canhBaoNhanThep();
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
    const cad::Extents x = doc.extents();
    const double cao = x.isEmpty() ? minHeight : std::max(minHeight, (x.max.y - x.min.y) / 50);
    cad::TextData t;
    t.text = note;
    t.height = cao;
    t.position = x.isEmpty() ? cad::Point3{0, 0, 0} : cad::Point3{x.min.x, x.max.y + cao, 0};
    t.hAlign = cad::TextHAlign::Left;
    t.vAlign = cad::TextVAlign::Bottom;
    cad::Entity& e = out.add(t);
    e.color = 1;
    out.setLayer(e, kLopKetQuaKhongKhop);
    return out;
}

} // namespace kp
