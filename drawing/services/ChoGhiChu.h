#pragma once
// Room for callouts: the place of a callout (its texts, bubbles and leaders) where it keeps clear of what a
// drawing already shows. Its texts keep a fifth of the text height clear of every text, line and circle and
// stay outside the outlines that close on themselves, its bubbles keep out of other bubbles and clear of
// texts and lines, and its leaders keep a fifth of the text height clear of every text and run through no
// bubble, nor through a bar dot but the one they start from. Lines may cross lines. The figures of the
// column sections and of the footing details are placed so.

#include "platform/cad/model/Document.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kp::drawing {

// The figure of a callout as the search for its place sees it.
struct HinhGhiChu {
    struct Tron {
        double x = 0, y = 0, r = 0;
    };
    struct Doan {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    std::vector<cad::Extents> chu; // its texts' boxes
    std::vector<Tron> bong;        // its bubbles
    std::vector<Doan> duong;       // its leader lines
    std::vector<Doan> chan;        // those of its leader lines (legs from bars) that keep clear of its own texts too
    void them(const HinhGhiChu& other);
    void duongGap(const std::vector<double>& X, const std::vector<double>& Y); // a polyline's segments
    void duongGap(std::initializer_list<double> X, std::initializer_list<double> Y);
    // Empties every list, keeping their storage for the next figure.
    void xoa() {
        chu.clear();
        bong.clear();
        duong.clear();
        chan.clear();
    }
    void dich(double dx, double dy); // moves all of it
    cad::Extents hop() const; // the box around all of it
};

// The figures already drawn that a callout keeps clear of.
struct VatCanGhiChu {
    struct Chu {
        cad::Extents box;
        double h = 0; // the text's height
    };
    std::vector<Chu> chu;                  // texts and dimension texts
    std::vector<HinhGhiChu::Tron> bong;    // bubbles (circles on "Text"): no leader runs through one
    std::vector<HinhGhiChu::Tron> dia;     // bar dots: no leader runs through one it does not start from
    std::vector<HinhGhiChu::Tron> vongTron; // other circles: round outlines and hoops
    std::vector<cad::Extents> vung;        // outlines closing on themselves ("Bao"): texts and bubbles stay out
    std::vector<HinhGhiChu::Doan> duong;   // lines: texts and bubbles keep clear

    // Adds the obstacles of `other`.
    void them(const VatCanGhiChu& other);
    // Empties every list, keeping their storage for the next answer.
    void xoa() {
        chu.clear();
        bong.clear();
        dia.clear();
        vongTron.clear();
        vung.clear();
        duong.clear();
    }
};

// The figures of `doc`'s entities from `tu` up to `den` (to the last when negative), as obstacles: texts and
// dimension texts; bar dots (solid circles); round outlines and hoops (circles on "Bao", "Steel" or "Thep");
// bubbles (other circles); outlines closing on themselves on "Bao" (as areas); every other line.
VatCanGhiChu VatCanTrongBanVe(const cad::Document& doc, int tu, int den = -1);
// The same of the entities from `tu` on but those from `boTu` up to `boDen` (the figure being placed).
VatCanGhiChu VatCanTrongBanVeTru(const cad::Document& doc, int tu, int boTu, int boDen);

// The obstacles of a document kept by place, so that the search for a callout's place looks at those near it
// only and each entity is measured once: made once for a drawing, it takes in the entities added since its
// last answer before each answer. An entity is read when it is taken in: one changed afterwards is seen as it
// was, so the drawings change no entity that a later search may meet (those that move a finished figure move
// it before the next search, or it lies before the `tu` of every later search). A document emptied or cut
// short since is taken in again from its start.
//
// The obstacles are kept in a list, each with its boxes; once they are more than a few hundred they lie also in
// grids of cells growing eightfold from one to the next, each obstacle in the cells of the finest grid where its
// box covers a few, with its box beside it in every cell: an answer then looks at the cells the region covers in
// each grid (or, where a grid holds fewer cells than the region covers, at those of its cells within the
// region), so its cost grows with the obstacles near the region, however many the drawing holds and however
// wide some are. The entities before the `tu` of an answer are let go once they are as many as those from `tu`
// on (an answer from an earlier `tu` takes them in again): a drawing whose searches look at its last figure
// only, as a sheet of sections does, keeps the obstacles of that figure alone, and its answers run through
// their short list.
class ChiMucVatCan {
public:
    explicit ChiMucVatCan(const cad::Document& doc) : m_doc(doc) {}
    const cad::Document& document() const { return m_doc; }
    // The obstacles of the entities from `tu` on whose boxes meet `vung`, in the document's order: what
    // VatCanTrongBanVe(doc, tu) holds within `vung`.
    VatCanGhiChu trong(int tu, const cad::Extents& vung);
    // The obstacles of the entities from `tu` on whose boxes meet `vung` and that may come into conflict with a
    // figure of texts of height `h` whose box is `hop` (those within a fifth of the larger text height, and a
    // hair): a part of what trong(tu, vung) holds, in no particular order. Its lists are kept by the index and
    // reused by the next answer, so that the search for a callout's place, which asks once for each part at
    // each move, allocates nothing once the lists have grown. `hop` empty or not finite, or `h` not above 0:
    // what trong(tu, vung) holds.
    const VatCanGhiChu& gan(int tu, const cad::Extents& vung, const cad::Extents& hop, double h);
    // What the last answer looked at (the obstacles of the list, or those of the cells it visited: each once
    // for trong, once a cell for gan): what its cost grows with.
    std::size_t daXet() const { return m_daXet; }

private:
    static constexpr int kSoLoai = 6; // chu, bong, dia, vongTron, vung, duong
    // An obstacle in a cell: the box it was put in the grids by (rounded outward to floats), its place in the
    // list and its entity.
    struct Muc {
        float x0, y0, x1, y1;
        std::uint32_t phan;
        std::int32_t thucThe;
    };
    // An obstacle in the list: the box it may come into conflict within (a text's widened by a fifth of its
    // height), its own box, its code (kind, index) and its entity.
    struct Phan {
        cad::Extents tam, hop;
        std::uint32_t ma;
        std::int32_t thucThe;
    };
    // One grid: its cells' side and the obstacles of each cell.
    struct Luoi {
        double o = 0;
        std::unordered_map<std::uint64_t, std::vector<Muc>> oCo;
    };
    void capNhat(int tu);
    void datLai();
    void themVaoLuoi(std::uint32_t i);
    // Makes ready for an answer about `vung` from the entity `tu` on: the finest grid's side chosen at the
    // first when not chosen yet (`phan` of the region's larger side), the entities before `tu` let go when they
    // are as many as the rest, the entities added since taken in, a new mark for the obstacles met.
    void chuanBi(int tu, const cad::Extents& vung, double phan);
    // Calls `gap(muc)` for each obstacle in the cells that `vung` covers in every grid (once for each such
    // cell that holds it), and in none.
    template <class F> void moiO(const cad::Extents& vung, F&& gap);

    const cad::Document& m_doc;
    int m_tu = 0;                   // the first entity taken in
    int m_den = 0;                  // the entities taken in: [m_tu, m_den)
    std::uint64_t m_cuoi = 0;       // the handle of the entity before m_den, to tell a document refilled since
    double m_o = 0;                 // the side of a cell of the finest grid (0: not chosen yet)
    VatCanGhiChu m_tatCa;           // every obstacle taken in, by kind in the document's order
    std::vector<std::uint32_t> m_dau;  // the last answer that met each obstacle of the list
    std::vector<Phan> m_phang;         // every obstacle taken in, in the order taken
    std::vector<Muc> m_hopPhang;       // their boxes as the cells keep them, in the same order
    bool m_coLuoi = false;             // whether the obstacles are in the grids too
    std::vector<Luoi> m_luoi;          // the grids, finest first
    std::vector<Muc> m_rong; // obstacles of boxes unbounded or far out of any grid: met by every answer
    std::uint32_t m_lan = 0;           // answers given
    std::size_t m_daXet = 0;           // what the last answer looked at
    VatCanGhiChu m_gan;                // the last answer of gan()
};

// The number of conflicts of `f` with `o` (0: clear), for texts of height h; counting stops at `gioiHan`.
int SoVaCham(double h, const HinhGhiChu& f, const VatCanGhiChu& o, int gioiHan = 1 << 30);
// Moves (dx, dy) nearest first: dx from 0 by quarters of h up to 12 h towards `huongX` (-1 left, +1 right),
// each with every one of `slides`; of two moves as far, the one with the smaller dx.
std::vector<std::pair<double, double>> CacNuocDi(double h, double huongX, const std::vector<double>& slides);
// The first of `moves` at which `hinh(dx, dy)` meets nothing `doc` shows from its entity `tu` on; when each
// meets something, the first of those meeting least. `vaCham` receives the conflicts of the move chosen.
std::pair<double, double> ChonNuocDi(const cad::Document& doc, int tu, double h,
                                     const std::function<HinhGhiChu(double, double)>& hinh,
                                     const std::vector<std::pair<double, double>>& moves, int* vaCham = nullptr);
// The same for callouts drawn together (the groups of a bar row): their parts keep clear of what the drawing
// shows and of each other.
std::pair<double, double> ChonNuocDiNhieuPhan(const cad::Document& doc, int tu, double h,
                                              const std::function<std::vector<HinhGhiChu>(double, double)>& hinh,
                                              const std::vector<std::pair<double, double>>& moves,
                                              int* vaCham = nullptr);

// The parts of a callout of several parts at the move (dx, dy), put into `parts` (the search hands the same list
// at every move: its storage and the parts' are used again).
using DatCacPhan = std::function<void(double dx, double dy, std::vector<HinhGhiChu>& parts)>;
std::pair<double, double> ChonNuocDiNhieuPhan(const cad::Document& doc, int tu, double h, const DatCacPhan& datPhan,
                                              const std::vector<std::pair<double, double>>& moves,
                                              int* vaCham = nullptr);

// The same, the obstacles of the entities from `tu` on taken from `chiMuc`'s document through it.
std::pair<double, double> ChonNuocDiNhieuPhan(ChiMucVatCan& chiMuc, int tu, double h,
                                              const std::function<std::vector<HinhGhiChu>(double, double)>& hinh,
                                              const std::vector<std::pair<double, double>>& moves,
                                              int* vaCham = nullptr);
std::pair<double, double> ChonNuocDiNhieuPhan(ChiMucVatCan& chiMuc, int tu, double h, const DatCacPhan& datPhan,
                                              const std::vector<std::pair<double, double>>& moves,
                                              int* vaCham = nullptr);
std::pair<double, double> ChonNuocDi(ChiMucVatCan& chiMuc, int tu, double h,
                                     const std::function<HinhGhiChu(double, double)>& hinh,
                                     const std::vector<std::pair<double, double>>& moves, int* vaCham = nullptr);

// The same against the obstacles `o` alone.
std::pair<double, double> ChonNuocDiGiua(const VatCanGhiChu& o, double h,
                                         const std::function<HinhGhiChu(double, double)>& hinh,
                                         const std::vector<std::pair<double, double>>& moves, int* vaCham = nullptr);

// Where the text of the dimension `d`, too long for its span, stands beside its chain, as CAD programs set
// such a text: its middle in line with the dimension line past one end, clear of that end's tick and extension
// line, on the text's own side of the line, else on the other side, else further out by quarter text heights.
// `dauTruoc` -1 or +1 tries every place past that end (the first point's or the second's) before the other
// end; 0 tries both ends at each distance, nearest first. The first place that meets nothing of `o` is taken,
// else the one meeting least (its conflicts in `vaCham`).
// Slides the entity `e` (a text) along x (`ngang`) or y by steps of `buoc`, one way and the other by turns, up to
// `soBuoc` steps each way, to the first place where its box meets nothing of `o` (searched as for texts of
// height `h`), else to the one meeting least; returns the move made.
double TruotKhoiVatCan(cad::Document& doc, cad::Entity& e, const VatCanGhiChu& o, double h, double buoc, int soBuoc,
                       bool ngang);

cad::Point3 ChoChuBenCanhChuoi(const cad::Document& doc, const cad::DimensionData& d, const VatCanGhiChu& o,
                               int dauTruoc, int* vaCham = nullptr);

} // namespace kp::drawing
