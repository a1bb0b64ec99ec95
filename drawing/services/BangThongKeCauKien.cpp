/*
 * Builds a schedule of the beams at one level and draws it into the document as loose texts and
 * lines. LapBangThongKeCauKien turns the recognised beams in the state into rows, and
 * VeBangThongKeCauKien draws them; only the drawing step touches the document. Drawing works in a
 * fixed order: erase the previous table, measure what remains to find the corner, measure the
 * texts to set column widths, then place everything. All sizes scale with the plan text height h.
 */
#include "drawing/services/BangThongKeCauKien.h"

#include "drawing/services/ChoNhanMatBang.h"
#include "drawing/services/LenhVe.h"
#include "drawing/services/PlanFigures.h"
#include "shared/util/ChuoiSo.h"

#include <algorithm>
#include <cmath>

namespace kp::drawing {

namespace {

// Written on every text and line drawn here and passed to eraseTagged on the next run, so a figure
// drawn without it would survive the redraw.
const char* const kTag = "TK cau kien";

std::string noi(const std::vector<double>& values) {
    std::string s;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) s += ",";
        s += formatNumber(values[i]);
    }
    return s;
}

// The distinct widths and depths of the beam's spans in order, joined "b1,b2xh1,h2".
std::string tietDien(const Kdamlt& dam) {
    // Widths and depths are collected separately, so their pairing is lost: spans 200x400, 250x400
    // and 200x500 give "200,250x400,500".
    std::vector<double> rong, cao;
    for (const KNhip& n : dam.Nhip) {
        if (std::find(rong.begin(), rong.end(), n.LoaiTietDien.Rong) == rong.end()) rong.push_back(n.LoaiTietDien.Rong);
        if (std::find(cao.begin(), cao.end(), n.LoaiTietDien.Cao) == cao.end()) cao.push_back(n.LoaiTietDien.Cao);
    }
    return noi(rong) + "x" + noi(cao);
}

// Returns the new entity so that the caller can measure it and move it afterwards.
cad::Entity& chu(cad::Document& doc, const std::string& text, double x, double y, double height, int first,
                 int second, const char* style, int colour) {
    cad::Entity& t = cLenhVe::AddText3D(doc, text, x, y, height);
    t.xdata.add(kTag, kTag);
    cad::TextData& d = textOf(t);
    d.style = style;
    placeFigure(doc, t, "Text", colour);
    d.setAlignmentCodes(first, second);
    return t;
}

void duong(cad::Document& doc, double x1, double y1, double x2, double y2, int colour) {
    cad::Entity& l = cLenhVe::AddLine3D(doc, x1, y1, 0, x2, y2, 0);
    placeFigure(doc, l, "TEXT", colour);
    l.xdata.add(kTag, kTag);
}

} // namespace

std::vector<DamThongKe> LapBangThongKeCauKien(const LibraryState& state, double CaoDo) {
    std::vector<DamThongKe> rows;
    for (const Kdamlt& dam : state.DamLTVe) {
        for (const TTDuLieuVeDamLt& D : dam.DLVe) {
            // The match is exact, with no tolerance; the recognition copies the plan's CaoDoMBKC
            // into the placement unchanged, so pass that same value.
            if (D.CaoDo != CaoDo) continue;
            auto it = std::find_if(rows.begin(), rows.end(), [&](const DamThongKe& r) { return r.Tendam == D.TenDam; });
            if (it != rows.end()) {
                // A repeated name only raises the count; its section is not compared with the one
                // already stored.
                ++it->SL;
            } else {
                rows.push_back({D.TenDam, "", 1, tietDien(dam)});
            }
        }
    }
    return rows;
}

void VeBangThongKeCauKien(LibraryState& state, const cad::DrawingTarget& target, double CaoDo) {
    // Leaves before the erase, so a table already drawn stays as it is.
    if (state.CacMatBangKetCau.HienThiMBKC != 0) return;
    cad::Document& doc = target.document();
    // Must come before the extents are taken, or the old table would count as drawing content and
    // push the new one further right.
    eraseTagged(doc, {"Thep am san", kTag, "Thong ke", "Ten thanh thep"});
    const double h = state.CacMatBangKetCau.CaoChu_MBKC;

    // An empty document, or one without lines and closed figures, starts the table at 0.
    const cad::Extents all = doc.extents();
    const double X0 = (all.isEmpty() ? 0.0 : all.max.x) + 3 * h;
    cad::SelectionFilter hinh;
    hinh.kinds = {"VDLINE", "VDRECT", "VDCIRCLE", "VDPOLYLINE"};
    cad::SelectionSet& chon = doc.selectionSet("FILTER1");
    doc.fill(chon, hinh);
    const cad::Extents khung = doc.extents(chon);
    const double Y0 = khung.isEmpty() ? 0.0 : khung.max.y;

    const std::vector<DamThongKe> rows = LapBangThongKeCauKien(state, CaoDo);

    // Placed provisionally at the corner because its measured width sets the columns; it is moved
    // to its centre once W1 is final.
    cad::Entity& dau = chu(doc, "Cấu kiện", X0, Y0, 1.2 * h, 100, 6, "DTHoa", 0);
    const cad::Extents o = doc.extentsOf(dau);
    const double W = std::fabs(o.max.x - o.min.x) + 0.5 * h;
    // The columns as wide as the heading's measure gives them (W, 1.5W, W), each widened where a text of
    // its own would reach its lines: a name keeps h from the left line and h/4 from the right one, a centred
    // text h/4 from both.
    const auto rong = [&](const std::string& text, const char* style, double height) {
        cad::TextData t;
        t.text = text;
        t.height = height;
        t.style = style;
        return HopChu(doc, t).width();
    };
    double W1 = W, W2 = 1.5 * W, W3 = W;
    W2 = std::max(W2, rong("Tiết diện", "DTHoa", 1.2 * h) + 0.5 * h);
    W3 = std::max(W3, rong("Số lượng", "DTHoa", 1.2 * h) + 0.5 * h);
    for (const DamThongKe& r : rows) {
        W1 = std::max(W1, rong(r.Tendam, "DTThuong", h) + 1.25 * h);
        W2 = std::max(W2, rong(r.TD, "DTThuong", h) + 0.5 * h);
        W3 = std::max(W3, rong(std::to_string(r.SL), "DTThuong", h) + 0.5 * h);
    }
    const double xTD = X0 + W1 + W2 / 2, xSL = X0 + W1 + W2 + W3 / 2;
    textOf(dau).position = {X0 + W1 / 2, Y0 - h, 0};
    chu(doc, "Tiết diện", xTD, Y0 - h, 1.2 * h, 100, 6, "DTHoa", 0);
    chu(doc, "Số lượng", xSL, Y0 - h, 1.2 * h, 100, 6, "DTHoa", 0);

    const double X1 = X0 + W1 + W2 + W3;
    duong(doc, X0, Y0, X1, Y0, 3);
    duong(doc, X0, Y0 - 2 * h, X1, Y0 - 2 * h, 3);
    const std::size_t n = rows.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Bottom line of row i: with Y0 = 1000 and h = 100 the header ends at 800, row 0 at 600,
        // and its text sits at 675.
        const double yb = Y0 - 2 * h - 2 * static_cast<double>(i + 1) * h;
        const double yt = yb + 0.75 * h;
        chu(doc, rows[i].Tendam, X0 + h, yt, h, 100, 0, "DTThuong", 2);
        chu(doc, rows[i].TD, xTD, yt, h, 100, 6, "DTThuong", 2);
        chu(doc, std::to_string(rows[i].SL), xSL, yt, h, 100, 6, "DTThuong", 2);
        duong(doc, X0, yb, X1, yb, i + 1 == n ? 3 : 8);
    }
    // Equals the last row's bottom line; with no rows it is the header's lower line, so the
    // verticals still close the header.
    const double yDay = Y0 - 2 * h - 2 * static_cast<double>(n) * h;
    for (const double x : {X0, X0 + W1, X0 + W1 + W2, X1}) duong(doc, x, Y0, x, yDay, 3);
    target.redraw();
}

} // namespace kp::drawing
