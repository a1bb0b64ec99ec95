#pragma once
// What the outputs that carry a design run's results say when those results are stale at the moment they are
// shown or written: the force and reaction diagrams, and the views and sheets written to a drawing file.

#include "app/project/DesignResultsCheck.h"
#include "platform/cad/model/Entity.h"

#include <string>
#include <utility>
#include <vector>

namespace cad {
class Document;
}

namespace kp {

class ShellHost;
struct ProjectTables;

// The verdict on the forces and reactions of the run that made the design results (checkForceResultsOf), on
// the beam results' rows, or the columns' where the run gave no beam results. `kind` receives the kind
// checked.
DesignResultsCheck checkForceResults(const ProjectTables& project, const std::string& workingDatabase,
                                     DesignedKind& kind);

// The warning that what the window `cuaSo` shows (1 the 3D view, 2 the 2D view, 3 the drawing window) carries
// stale results: force or reaction diagrams, the steel of the views, a beam or column sheet drawn from the
// design; empty when it shows none or they are current. A sheet drawn without the design results (its heading
// says so) carries none. The 2D view's steel labels are first made to follow the verdict.
std::string canhBaoKetQuaCuaSo(ShellHost& w, int cuaSo);

// Brings the sheet on show in the drawing window in line with the verdict on the results it was drawn from:
// a beam or column sheet drawn from the design results carries, over the drawing, the red stale note that
// "Xuất bản vẽ sang CAD" writes (canhBaoKetQuaCuaSo of the drawing window) while those results are stale,
// and no such note once they read current again (an edit undone). The main window asks it after every
// command and after a member is drawn with the mouse; a sheet whose notes already follow the verdict is left
// untouched, and so is an empty one (a sheet put away). True when the sheet was changed.
bool theoKetLuanBanVe(ShellHost& w);
// What theoKetLuanBanVe last read of the sheet on show: its entities [first, second) by index (GhiChuBanVe).
std::pair<int, int> banVeDaDoc();

// What the window title of force or reaction diagrams drawn from stale results adds to the force's name, and
// what it adds for results of a run not known.
inline constexpr const char* kBieuDoKetQuaCu = " - kết quả không còn khớp với sơ đồ";
inline constexpr const char* kBieuDoKetQuaKhongRo = " - không rõ kết quả có còn khớp với sơ đồ";

// What the title of diagrams drawn from forces of verdict `c` adds to the force's name: kBieuDoKetQuaCu,
// kBieuDoKetQuaKhongRo, or nothing when they are not stale.
std::string duoiTieuDeBieuDo(const DesignResultsCheck& c);

// Brings the titles of the force or reaction diagrams on show in the model views in line with the verdict on
// their forces (checkForceResults): the force's name carries duoiTieuDeBieuDo of it, and nothing once they
// read current again. Asked with theoKetLuanBanVe; true when a title was changed.
bool theoKetLuanBieuDo(ShellHost& w);

// The stale notes of the sheet on show, read as the sheet changes: a reading looks at the entities added since
// the last reading of the same document only, the whole document when it was replaced or lost an entity read
// before (its count fell short, or the last entity read is no longer where it was). The notes found before are
// taken again only while they are still the document's stale notes. The check that follows every command thus
// reads a big sheet once, not at every command.
class GhiChuBanVe {
public:
    // The stale notes of `doc`, in the document's order.
    const std::vector<cad::Handle>& doc(const cad::Document& doc);
    // The entities the last reading looked at, [first, second) by index.
    std::pair<int, int> daDoc() const { return m_daDoc; }

private:
    const cad::Document* m_banVe = nullptr;
    int m_soDaDoc = 0;         // the entities read
    cad::Handle m_cuoi = 0;    // the handle of the last of them
    std::vector<cad::Handle> m_ghiChu;
    std::pair<int, int> m_daDoc{0, 0};
};

// Whether `doc` already carries `note` as the text of a stale note.
bool coGhiChuKetQuaCu(const cad::Document& doc, const std::string& note);

// Writes `note` into `doc` as voiGhiChuKetQuaCu does; the handle of the note written.
cad::Handle themGhiChuKetQuaCu(cad::Document& doc, const std::string& note, double minHeight);

// `doc` with `note` written in red above the top left corner of its extents, on the layer of the stale notes,
// a fiftieth of the drawing's height high (at least `minHeight`, in drawing units).
cad::Document voiGhiChuKetQuaCu(const cad::Document& doc, const std::string& note, double minHeight);

} // namespace kp
