/*
 * Draws the callouts that tie a bar's mark and description to its place in a beam drawing. The
 * public functions work out the shelf and leader points from signed offsets, then hand them to the
 * small helpers that add lines, circles and texts with their layer, colour and style. The text
 * height st.CaoChuVe is also the circle radius, so the distances between shelf, circle and mark
 * are multiples of it. VeGhiChuThepCauTao also measures its description through DoDaiChuGhiChu
 * before it fixes the length of the leg.
 */
#include "drawing/beams/GhiChuThep.h"

#include <algorithm>
#include <numbers>
#include <vector>

namespace kp::drawing {

namespace {

void leader(cad::Document& doc, std::vector<cad::Point3> pts) {
    cad::Entity& e = doc.addPolyline(std::move(pts));
    doc.setLayer(e, "Text");
    e.color = 4;
}

void noteLine(cad::Document& doc, double x1, double y1, double x2, double y2) {
    cad::Entity& e = doc.addLine({x1, y1, 0}, {x2, y2, 0});
    doc.setLayer(e, "Text");
    e.color = 4;
}

cad::Entity& noteText(cad::Document& doc, const std::string& value, const char* layer, double x, double y, double h,
                  int code1, int code2, double rotation = 0.0) {
    cad::Entity& e = doc.addText(value, {x, y, 0}, h);
    doc.setLayer(e, layer);
    e.color = 2;
    auto& t = std::get<cad::TextData>(e.data);
    t.style = "DTThuong";
    t.setAlignmentCodes(code1, code2);
    t.rotation = rotation;
    return e;
}

// The mark circle centred at (cx, cy) with its text.
void markCircle(cad::Document& doc, double H, const std::string& mark, double cx, double cy,
                const char* circleLayer = "Axis") {
    // H is both the radius and the text height, so the circle is two text heights across; the
    // mark's insertion point lies H / 2 under the centre.
    cad::Entity& c = doc.addCircle({cx, cy, 0}, H);
    doc.setLayer(c, circleLayer);
    c.color = 4;
    noteText(doc, mark, "Axis", cx, cy - H / 2, H, 24, 6);
}

// The leaders after the first: one per non-zero gap, at the running sum of the gaps.
void moreLeaders(cad::Document& doc, std::initializer_list<double> gaps, double x, double y, double dx, double y0) {
    // A zero gap draws nothing and leaves the sum unchanged: gaps of 100, 0 and 100 give leaders
    // at 100 and 200 from the first.
    double G = 0;
    for (double g : gaps) {
        G += g;
        if (g != 0)
            noteLine(doc, x + G, y, x + dx + G, y0);
    }
}

} // namespace

void VeGhiChuThep(cad::Document& doc, TrangThaiVeDam& st, const std::string& mark, const std::string& description,
                  double x, double y, double s, double g1, double g2, double g3, double dx, double dy) {
    const double H = st.CaoChuVe;
    const double y0 = y + dy;
    // Only ever moves the recorded value down, so after several callouts it holds the lowest
    // shelf.
    if (y0 < st.CaoDoThapNhat)
        st.CaoDoThapNhat = y0;
    // The shelf starts at the first leader's top and has to pass the tops of the others before s
    // counts: x 0, dx 100, gaps 50, 50 and 0 and s 300 end it at 500.
    const double E = x + dx + g1 + g2 + g3 + s;
    leader(doc, {{x, y, 0}, {x + dx, y0, 0}, {E, y0, 0}});
    moreLeaders(doc, {g1, g2, g3}, x, y, dx, y0);
    // The centre is one radius past the end, so the circle touches the shelf without the line
    // entering it.
    if (s > 0)
        markCircle(doc, H, mark, E + H, y0);
    if (s < 0)
        markCircle(doc, H, mark, E - H, y0);
    noteText(doc, description, "Text", E, y0, H, 8, s < 0 ? 0 : 2);
}

void VeGhiChuThep5(cad::Document& doc, const TrangThaiVeDam& st, const std::string& mark,
                   const std::string& description, double x, double y, double s, double g1, double g2, double g3,
                   double g4, double dx, double dy) {
    const double H = st.CaoChuVe;
    const double y0 = y + dy;
    // The fourth gap lengthens the shelf as well; with g4 at 0 the end falls where VeGhiChuThep
    // would put it.
    const double E = x + dx + g1 + g2 + g3 + g4 + s;
    leader(doc, {{x, y, 0}, {x + dx, y0, 0}, {E, y0, 0}});
    moreLeaders(doc, {g1, g2, g3, g4}, x, y, dx, y0);
    if (s > 0)
        markCircle(doc, H, mark, E + H, y0);
    if (s < 0)
        markCircle(doc, H, mark, E - H, y0, "Text");
    noteText(doc, description, "Text", E, y0, H, 8, s < 0 ? 0 : 2);
}

void VeGhiChuKep(cad::Document& doc, const TrangThaiVeDam& st, const std::string& lowerMark,
                 const std::string& lowerText, const std::string& upperMark, const std::string& upperText, double x,
                 double y, double s, double g1, double g2, double g3, double dx, double dy) {
    const double H = st.CaoChuVe;
    const double y0 = y + dy;
    const double E = x + dx + g1 + g2 + g3 + s;
    // An s of 0 is treated as positive here, so the shelf still runs to E + H although no circles
    // are drawn.
    const double c = s >= 0 ? E + H : E - H;
    leader(doc, {{x, y, 0}, {x + dx, y0, 0}, {c, y0, 0}});
    moreLeaders(doc, {g1, g2, g3}, x, y, dx, y0);
    if (s != 0) {
        // Centres one radius under and over the shelf make the two circles meet exactly on its
        // line.
        for (double cy : {y0 - H, y0 + H}) {
            cad::Entity& circle = doc.addCircle({c, cy, 0}, H);
            doc.setLayer(circle, "Axis");
            circle.color = 4;
        }
        // Both marks sit H / 2 under their own centre: -H - H / 2 gives -1.5 H for the lower one,
        // and H - H / 2 gives +H / 2 for the upper one.
        noteText(doc, lowerMark, "Axis", c, y0 - 1.5 * H, H, 24, 6);
        noteText(doc, upperMark, "Axis", c, y0 + H / 2, H, 24, 6);
    }
    const int code2 = s < 0 ? 0 : 2;
    // The lower text is set off in proportion to the text height, the upper one by a fixed 15
    // units whatever H is.
    noteText(doc, lowerText, "Text", E, y0 - 1.7 * H, H, 8, code2);
    noteText(doc, upperText, "Text", E, y0 + 15, H, 8, code2);
}

void VeGhiChuGapXuong(cad::Document& doc, const TrangThaiVeDam& st, const std::string& mark,
                      const std::string& description, double x, double y, double L, double D) {
    const double H = st.CaoChuVe;
    leader(doc, {{x, y, 0}, {x + L, y, 0}, {x + L, y - D, 0}});
    // The leg ends at y - D and the centre is H lower, so the leg stops at the top of the circle.
    // The mark then lies at D + H + H / 2, hence the 1.5 H below.
    cad::Entity& c = doc.addCircle({x + L, y - D - H, 0}, H);
    doc.setLayer(c, "Axis");
    c.color = 4;
    noteText(doc, mark, "Axis", x + L, y - D - 1.5 * H, H, 24, 6);
    noteText(doc, description, "Text", x + L, y, H, 8, 2, std::numbers::pi / 2);
}

void VeGhiChuThepCauTao(cad::Document& doc, const TrangThaiVeDam& st, const std::string& mark,
                        const std::string& description, double x, double y, double e, double h, double w) {
    const double H = st.CaoChuVe;
    const double V = st.DYCheoMatCat;
    const double t = st.TiLeMatCat;
    // The description's length along the leg, as the document measures it.
    const double dai = DoDaiChuGhiChu(doc, description, H);
    if (h > 0) {
        const double xl = x + w + e + H;
        // Beside the leg the description ends at its top; the leg rises far enough that the shelf coming in
        // at its foot keeps a fifth of a text height clear of the description's start.
        const double top = e >= 0 ? std::max(y + 2.3 * V, y + 2 * h + dai + 0.4 * H) : y + 2.3 * V;
        // The leg takes the greater of two heights: with y 0, V 100, h 10, H 25 and a description
        // 300 long, these are 230 and 20 + 300 + 10 = 330, so it rises to 330. With e negative the
        // description's length is not considered.
        leader(doc, {{x - w, y, 0}, {x - w, y + 2 * h, 0}, {xl, y + 2 * h, 0}, {xl, top, 0}});
        noteLine(doc, x + w, y, x + w, y + t * h);
        markCircle(doc, H, mark, xl, e > 0 ? top + H : top - H);
        noteText(doc, description, "Text", xl, e >= 0 ? top : y + 2 * h, H, 8, 2, std::numbers::pi / 2);
    } else {
        // An h of 0 comes here as well, which puts the shelf level with the bars. Unlike the
        // upward case, the leg is not moved out by a further H.
        const double xl = x + w + e;
        // The description hangs along the leg from a fifth of a text height under the shelf, clear of it; the
        // leg runs on past the description's lower end to the circle.
        const double end = y + t * h - 0.4 * H;
        // The lower of two ends is taken: with y 0, t 2, h -10, V 100, H 25 and a description 300
        // long, end is -30, and the choice is between -230 and -335. The leg runs to -335 and the
        // circle is centred at -360.
        const double bottom = std::min(y - 2.3 * V, end - dai - 0.2 * H);
        leader(doc, {{x - w, y, 0}, {x - w, y + t * h, 0}, {xl, y + t * h, 0}, {xl, bottom, 0}});
        noteLine(doc, x + w, y, x + w, y + t * h);
        markCircle(doc, H, mark, xl, bottom - H);
        noteText(doc, description, "Text", xl, end, H, 8, 2, std::numbers::pi / 2);
    }
}

void VeGhiChuThepCauTaoTrai(cad::Document& doc, const TrangThaiVeDam& st, const std::string& mark,
                            const std::string& description, double x, double y, double e, double b, double w) {
    const double H = st.CaoChuVe;
    // A positive e runs to the left: x 0, w 100 and e 400 end the shelf at -500, and with H 25 the
    // circle is centred at -525.
    const double E = x - w - e;
    // Starts at the right-hand bar, so the one polyline passes over the left-hand bar on its way
    // out, and that bar needs just the short line below to join it.
    leader(doc, {{x + w, y, 0}, {x + w, y + b, 0}, {E, y + b, 0}});
    noteLine(doc, x - w, y, x - w, y + b);
    markCircle(doc, H, mark, E - H, y + b);
    noteText(doc, description, "Text", E, y + b, H, 8, 0);
}

// The length of a description of height h, as the document measures it.
double DoDaiChuGhiChu(const cad::Document& doc, const std::string& description, double h) {
    // The probe is only measured and never added to the document, so nothing is drawn. Its height
    // and style must stay the same as those noteText sets, or the legs sized from this length
    // would not suit the text.
    cad::Entity probe;
    cad::TextData td;
    td.text = description;
    td.height = h;
    td.style = "DTThuong";
    probe.data = td;
    const cad::Extents x0 = doc.extentsOf(probe);
    // The probe is not rotated, so its extent in x is the length along the text, which becomes the
    // height taken up once the description is turned to run up a leg. Text without extents counts
    // as 0.
    return x0.isEmpty() ? 0.0 : x0.max.x - x0.min.x;
}

} // namespace kp::drawing
