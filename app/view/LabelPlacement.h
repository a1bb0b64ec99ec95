#pragma once
// Keeps the value texts of one drawing pass clear of each other in a 2D document.
//
// A text (or a group of texts that belong together, such as the components of one reaction) is added at
// its preferred place and then offered a list of moves, tried in order: it takes the first place where its
// extents (the document's text extents) overlap no text placed before. What the document holds when the
// placer is made is avoided too: names and other labels with a gap of a third of their height around
// them, and the marks of the grid (the axes' bubbles and other circles, the dimensions' lines and texts,
// the level marks of the elevations). The lines of the grid and of the members (the axis and storey lines,
// the bubbles' leaders, the members' lines, the columns' outlines in a plan) are avoided too: a value may
// stand beside a line but not across it. A place clear of everything, lines included, is taken first, then
// one clear of everything but the lines, then one clear of the placed values and the marks; when none of the
// moves offered is, texts that belong to a point are tried the same way on rings around their preferred place.
// Only with none of these is the first move clear of the placed values taken, and with none the preferred
// place is kept. Clear of the placed values means with a gap at either end of the text's line (see `khe`), so
// that two values never stand end to end; a place touching them is taken only as the last resort before the
// preferred place. Given the
// part of the drawing its window shows, the placer takes a place inside the window before any that
// crosses its edge, and offers a text every place also shifted inwards across the edge.

#include "platform/cad/model/Geometry.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cad {
class Document;
struct DimensionLayout;
struct Entity;
class Viewport;
} // namespace cad

namespace kp {

// The extended-data name that marks the pieces of a level mark (its text, lines and filled triangle), which
// value texts keep clear of.
inline constexpr const char* kKyHieuCaoDo = "CaoDo";

class DatNhanKhongChong {
public:
    // `bo` names layers whose texts are not avoided (the layers the pass redraws).
    explicit DatNhanKhongChong(cad::Document& doc, const std::vector<std::string>& bo = {});

    // Moves the texts of `nhom` together by the first offset of `dich` (view units; an offset of (0, 0) is
    // the preferred place and is tried first whether listed or not) that leaves them clear, and records
    // where they stand. Entities that are not texts are moved too but not measured.
    void dat(const std::vector<cad::Entity*>& nhom, const std::vector<std::pair<double, double>>& dich) {
        dat(nhom, dich, nullptr);
    }
    void dat(cad::Entity& chu, const std::vector<std::pair<double, double>>& dich) { dat({&chu}, dich, nullptr); }
    // The same for texts that belong to the point `neo` (the node or the member's station they give the
    // value of): while it lies inside the window the texts are shifted inwards as far as it takes; texts
    // without one by no more than their own size, so that a value of a point far outside stays by it.
    void dat(const std::vector<cad::Entity*>& nhom, const std::vector<std::pair<double, double>>& dich,
             const cad::Point3* neo);

    // True when a line of the grid or of a member runs across one of the texts of `nhom` where they stand.
    bool catDuong(const std::vector<cad::Entity*>& nhom);

    // Adds the visible entities of the layer `lop` other than texts (a support's symbol, the arrows of the
    // pass) to the marks the texts keep clear of, each by its extents.
    void tranhLop(const std::string& lop);

    // How far along the segment a-b (0 to 1) it may run before it enters an axis bubble, a dimension's text
    // or end tick, or a level mark's text: 1 when it enters none. Marks that hold `a` do not stop it, so
    // that a symbol drawn from a node is not stopped by what it starts in.
    double chayDenVatCan(const cad::Point3& a, const cad::Point3& b) const;

    // Keeps the texts inside `khung` (drawing units) where a place allows it; an empty box drops the window.
    void giuTrongKhung(const cad::Extents& khung) { m_khung = khung; }

    // The gap a value text keeps from the values placed before it at either end of its line: a quarter of its
    // box's line height, so that two numbers side by side never read as one.
    static double khe(const cad::Extents& x) { return 0.25 * std::min(x.max.x - x.min.x, x.max.y - x.min.y); }

    // True when the two extents share an area (touching edges do not count).
    static bool chong(const cad::Extents& a, const cad::Extents& b);
    // The part of the drawing a plan viewport shows (empty for a view along another direction).
    static cad::Extents khungNhin(const cad::Viewport& v);
    // The extents of each stroke of a dimension's end ticks (or arrows) as they are drawn.
    static std::vector<cad::Extents> hinhMui(const cad::Document& doc, const cad::DimensionLayout& l);

private:
    // Boxes found through a grid of square cells, so that a drawing of thousands of texts is placed in
    // about linear time.
    class LuoiHop {
    public:
        void them(const cad::Extents& x);
        bool chong(const cad::Extents& x) const;
        double o = 0; // cell size, drawing units (set from the first box)

    private:
        std::vector<long long> khoa(const cad::Extents& x) const;
        std::vector<cad::Extents> m_hop;
        std::vector<size_t> m_lon; // boxes too large for the cells
        std::unordered_map<long long, std::vector<size_t>> m_o;
    };

    // Straight pieces of lines found through a grid of square cells (sized at the first question, from the
    // box asked about), so that a box is tried against the pieces near it only.
    class LuoiDoan {
    public:
        void them(const cad::Point3& a, const cad::Point3& b) { m_doan.push_back({a, b}); }
        // True when a piece crosses into the box, taken less `lui` on every side (a piece that only touches
        // its edge or runs along it does not count).
        bool cat(const cad::Extents& x, double lui);

    private:
        void lapO(double o);
        std::vector<std::pair<cad::Point3, cad::Point3>> m_doan;
        std::vector<size_t> m_lon; // pieces over too many cells: tried against every box
        std::unordered_map<long long, std::vector<size_t>> m_o;
        double m_co = 0; // cell size, drawing units; 0 until the first question
    };

    // How far a line may reach into a text's box and still stand beside it: a twentieth of the box's line
    // height, as the box holds the font's blank space above and below the letters.
    static double lui(const cad::Extents& x) { return 0.05 * std::min(x.max.x - x.min.x, x.max.y - x.min.y); }

    cad::Document& m_doc;
    LuoiDoan m_duong; // the lines of the grid and of the members
    LuoiHop m_khac; // other labels
    LuoiHop m_cung; // the marks: the axes' bubbles and other circles, the dimensions' lines and texts, the
                    // level marks
    LuoiHop m_da;   // value texts placed by this pass
    std::vector<cad::Extents> m_chan; // the marks a symbol's line may not run through (see chayDenVatCan)
    cad::Extents m_khung; // the window's part of the drawing; empty: no window
};

} // namespace kp
