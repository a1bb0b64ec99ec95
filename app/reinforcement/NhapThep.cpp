/*
 * Draws the elevation on which a beam's bars are entered and keeps its steel areas and stirrup
 * texts up to date. KhoiTaoBanVeNhapThep prepares the layers, blocks and dimension styles that
 * VeDamNhapThep then draws with. VeDamNhapThep empties the document, draws the beam and stores the
 * handles of its area texts in TrangThaiNhapThep; DocDienTichThep later writes the areas through
 * those handles, and CapNhatChuVungThepDai finds the stirrup dimensions by their labels.
 * MoTaThieuThep makes the same comparison of provided and required steel from the beam records
 * alone, without a drawing.
 */
#include "app/reinforcement/NhapThep.h"

#include "drawing/services/ThepDaiVung.h"

#include "platform/cad/model/NameCompare.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>

namespace kp::reinforcement {

namespace {

// The key under which the editor drawing records its numeric document setting (it changes nothing drawn).
constexpr const char* kNumericSetting = "real2";

struct LayerRow {
    const char* name;
    int colour;
    int lineType;
};

constexpr LayerRow kLayers[] = {
    {"CaoDo", 7, 0},  {"Axis", 8, 100},   {"Dim", 8, 0},   {"Border", 3, 0}, {"Note", 1, 0},
    {"Text", 2, 0},   {"Hidden", 9, 120}, {"Hatch", 9, 120}, {"TKT", 1, 0},  {"Steel", 1, 0},
};

// Nearest whole number, halves to the even neighbour.
double roundEven(double v) { return std::nearbyint(v); }

// Starts the block `name` empty at the origin, whatever the document held under that name.
cad::Block& freshBlock(cad::Document& doc, const std::string& name) {
    // The first add makes sure there is a block to erase, whether or not the name was taken; the
    // second starts without the old figures.
    doc.addBlock(name, {0, 0, 0});
    doc.eraseBlock(name);
    return doc.addBlock(name, {0, 0, 0});
}

void setDrawing(cad::Document& doc, int colour, const std::string& layer) {
    doc.currentColor = colour;
    doc.setActiveLayer(layer);
}

// One axis-name block: a stub of length 50 from the origin in direction (dx, dy) and the circle of radius
// 125 beyond it, with the attribute "TenTrucKT" at the circle's centre.
void axisBlock(cad::Document& doc, const std::string& name, double dx, double dy) {
    cad::Block& b = freshBlock(doc, name);
    setDrawing(doc, 1, "Text");
    doc.addToBlock(b, cad::LineData{{0, 0, 0}, {50 * dx, 50 * dy, 0}});
    const cad::Point3 centre{175 * dx, 175 * dy, 0};
    doc.addToBlock(b, cad::CircleData{centre, 125});
    setDrawing(doc, 4, "Text");
    doc.addAttributeDefinition(b, "TenTrucKT", "A", centre, 125, 100, 6);
}

// Entry i of the table goes to setting i + 1, so the order of the entries matters: `h` lands in
// setting 4 and `gap` in 5. The first entry names the tick block "GachCheo", which
// KhoiTaoBanVeNhapThep builds before it calls this.
void setDimStyle(cad::Document& doc, const std::string& name, double h, double gap, double extension) {
    cad::DimStyle& d = doc.addDimStyle(name);
    d.setSetting(14, 1.0);
    const std::variant<double, std::string> settings[16] = {
        std::string("GachCheo"), h / 6, std::string("Arial"), h, gap, 0.0, 1.0, 0.0,
        2.0,                     8.0,   extension,            extension, 1.0, 1.0, 0.0, 1.0};
    for (int i = 0; i < 16; ++i) d.setSetting(i + 1, settings[i]);
}

cad::Entity& lineOn(cad::Document& doc, cad::Point3 a, cad::Point3 b, const char* layer, int colour) {
    cad::Entity& e = doc.addLine(a, b);
    doc.setLayer(e, layer);
    e.color = colour;
    return e;
}

// A vertical line of the row band at x on "Hidden" with its point on every row; `family` (when not empty)
// tags the line and the points with their family and gives them `state`.
void gridLine(cad::Document& doc, double x, double yTop, double yBottom, const std::vector<double>& rows,
              int topmost, const char* family, cad::DisplayState state) {
    cad::Entity& line = lineOn(doc, {x, yTop, 0}, {x, yBottom, 0}, "Hidden", 252);
    line.lineType = 0;
    if (family != nullptr) {
        line.xdata.clear();
        line.xdata.add(family, std::string(family));
        line.displayState = state;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        cad::Entity& p = doc.addPoint({x, rows[r], 0});
        // Upper rows rise with their index, so the last of them, `topmost`, is the highest and
        // gets its own colour. Without upper rows `topmost` is -1 and no row matches.
        p.color = static_cast<int>(r) == topmost ? 254 : 252;
        if (family != nullptr) {
            p.xdata.clear();
            p.xdata.add(family, std::string(family));
            p.displayState = state;
        }
    }
}

// The three span datums "Nhip"/"Goi", the beam's number and an index, each named by its decimal text.
void tagSpan(cad::Entity& e, const char* kind, int stt, int index) {
    e.xdata.add(kind, std::string(kind));
    e.xdata.addInt32(std::to_string(stt), stt);
    e.xdata.addInt32(std::to_string(index), index);
}

// Refers to the style by name, so "DIM11" must have been set up by KhoiTaoBanVeNhapThep first.
cad::Entity& dimension(cad::Document& doc, cad::Point3 p1, cad::Point3 p2, cad::Point3 location) {
    cad::Entity& e = doc.addLinearDimension(p1, p2, location);
    doc.setLayer(e, "DIM");
    e.as<cad::DimensionData>()->style = "DIM11";
    e.color = 0;
    return e;
}

} // namespace

void KhoiTaoBanVeNhapThep(cad::Document& doc, double CaoChuDim11, double CaoChuDim12) {
    for (const LayerRow& r : kLayers) {
        cad::Layer& layer = doc.addLayer(r.name);
        layer.color = r.colour;
        layer.lineType = r.lineType;
    }
    for (const char* name : {"Arial", "ArialH"}) {
        cad::TextStyle& s = doc.addTextStyle(name);
        s.font = "Arial";
        s.height = 0.0;
    }

    cad::Block& tick = freshBlock(doc, "GachCheo");
    setDrawing(doc, 8, "Dim");
    doc.addToBlock(tick, cad::LineData{{-1, -1, 0}, {1, 1, 0}});
    setDrawing(doc, 0, "Dim");
    doc.addToBlock(tick, cad::LineData{{1.5, 0, 0}, {-1.5, 0, 0}});
    doc.addToBlock(tick, cad::LineData{{0, 1.5, 0}, {0, -1.5, 0}});

    cad::Block& column = freshBlock(doc, "TenCot");
    setDrawing(doc, 1, "Text");
    doc.addToBlock(column, cad::LineData{{0, 0, 0}, {1, 1, 0}});
    doc.addToBlock(column, cad::LineData{{1, 1, 0}, {3, 1, 0}});
    setDrawing(doc, 4, "Text");
    doc.addAttributeDefinition(column, "TenCot", "C-1", {1.1, 1.1, 0}, 1.0, 8, 0);

    axisBlock(doc, "TenTrucKT", 0, -1);
    axisBlock(doc, "TenTrucKTDuoi", 0, -1);
    axisBlock(doc, "TenTrucKTTren", 0, 1);
    axisBlock(doc, "TenTrucKTTrai", -1, 0);
    axisBlock(doc, "TenTrucKTPhai", 1, 0);

    setDimStyle(doc, "DIM11", CaoChuDim11, 10.0, 40.0);
    setDimStyle(doc, "DIM12", CaoChuDim12, 6.0, 30.0);
    doc.setCurrentDimStyle("DIM11");
    doc.inertSettings[kNumericSetting] = 200.0;
}

// Positions are measured from the start of each span. Example: a span of 6000 whose supports take
// 200 at either end has G = 5600 and q = 10 * round(140) = 1400, a quarter of G to the nearest 10.
// The zones are 200 to 1600 and 4400 to 5800 at UDai1, with 1600 to 4400 at UDai2 between them. A
// span of 2500 or less gets a single zone at UDai1.
std::vector<KThDaiMC> ThepDaiMacDinh(const Kdamlt& Dam, int UDai1, int UDai2) {
    std::vector<KThDaiMC> zones;
    const std::size_t spans = Dam.Nhip.size();
    auto zone = [&](int span, double from, double to, int ud) {
        KThDaiMC z;
        z.SH = 0;
        z.DK = 8;
        z.UD = ud;
        z.TDThep[0] = {span, from};
        z.TDThep[1] = {span, to};
        zones.push_back(z);
    };
    for (std::size_t i = 0; i < spans; ++i) {
        const double Li = Dam.Nhip[i].ChieuDaiNhip;
        // A support missing from the record counts as one without columns.
        const Kgoi none{};
        const Kgoi& g0 = i < Dam.Goi.size() ? Dam.Goi[i] : none;
        const Kgoi& g1 = i + 1 < Dam.Goi.size() ? Dam.Goi[i + 1] : none;
        // A support takes b - dx from the span on its right and dx from the span on its left; the
        // larger of its two pairs counts. With bgt 400 and dxgt 150 that is 250 on the right and
        // 150 on the left.
        const double a = std::max(g0.bgd - g0.dxgd, g0.bgt - g0.dxgt);
        const double G = Li - a - std::max(g1.dxgt, g1.dxgd);
        const int span = static_cast<int>(i) + 1;
        if (Li > 2500) {
            const double q = 10 * roundEven(G / 40);
            zone(span, a, a + q, UDai1);
            zone(span, a + q, a + G - q, UDai2);
            zone(span, a + G - q, a + G, UDai1);
        } else {
            zone(span, a, a + G, UDai1);
        }
    }
    return zones;
}

// `Dam` is a copy, so the default stirrup zones filled in below do not reach the caller's beam.
// The figures from an earlier call are all erased, which makes the handles kept in `tt` void; both
// tables are therefore reset and filled again here.
void VeDamNhapThep(cad::Document& doc, TrangThaiNhapThep& tt, Kdamlt Dam, int SoHangTren, double X0, double Y0,
                   int SoHangDuoi, KCaoDoHopLy& CaoDo, KichThuocPixel pixel, const std::vector<TNhomDam>& nhom,
                   const std::string& tenNhomChon) {
    // 1. Default stirrup zones, in this drawing only.
    if (Dam.ThDai.empty()) Dam.ThDai = ThepDaiMacDinh(Dam, tt.UDai1, tt.UDai2);

    // 2.
    cad::Layer& steel = doc.addLayer("Steel");
    steel.color = 4;
    steel.hidden = false;
    doc.eraseAll();

    // 3. Geometry.
    const int m = std::max(SoHangTren, 0);
    const int n = std::max(SoHangDuoi, 0);
    const std::size_t spans = Dam.Nhip.size();
    double L = 0;
    for (const KNhip& s : Dam.Nhip) L += s.ChieuDaiNhip;
    // Gives the drawing the proportions of the window. Example: L = 12000 in 1200 x 400 pixels
    // makes H = 4000; less a tenth of L, B = 2800 is shared by the rows, so 4 upper and 3 lower
    // rows are s = 400 apart.
    const double H = pixel.rong > 0 ? static_cast<double>(pixel.cao) * L / pixel.rong : 0.0;
    const double B = H - L / 10;
    const double s = m + n > 0 ? B / (m + n) : 0.0;
    const double D = tt.ChieuCaoDamVe;
    // yT and yB coincide with the outermost rows, so the grid lines between them cross every row.
    // With D = 300 and the rows of the example, yT = 1600 + 150 = 1750 and yB = -300 - 1200 =
    // -1500.
    const double yT = m * s + D / 2;
    const double yB = -D - n * s;
    const double t = std::floor(L / 70);

    BangTextDienTich& yc = tt.TextYeuCau;
    BangTextDienTich& bt = tt.TextBoTri;
    for (BangTextDienTich* tab : {&yc, &bt})
        for (auto* v : {&tab->Tren1, &tab->Tren2, &tab->Tren3, &tab->Duoi1, &tab->Duoi2, &tab->Duoi3})
            v->assign(spans, cad::kNoHandle);

    auto areaText = [&](double x, double y, int vCode, int hCode, int colour, bool shown) -> cad::Entity& {
        cad::Entity& e = doc.addText("0", {x, y, 0}, t);
        doc.setLayer(e, "Steel");
        e.as<cad::TextData>()->setAlignmentCodes(vCode, hCode);
        e.color = colour;
        e.displayState = shown ? cad::DisplayState::Normal : cad::DisplayState::Hidden;
        return e;
    };

    // 4. and 5. Required and provided area texts.
    struct TextSpot {
        std::vector<cad::Handle> BangTextDienTich::*table;
        int where; // 0 start, 1 middle, 2 end
        bool top;
        int hCode;
        const char* datum;
    };
    const TextSpot spots[6] = {
        {&BangTextDienTich::Tren1, 0, true, 0, "DT thep tren 1"},  {&BangTextDienTich::Tren2, 1, true, 6, "DT thep tren 2"},
        {&BangTextDienTich::Tren3, 2, true, 2, "DT thep tren 3"},  {&BangTextDienTich::Duoi1, 0, false, 0, "DT thep duoi 1"},
        {&BangTextDienTich::Duoi2, 1, false, 6, "DT thep duoi 2"}, {&BangTextDienTich::Duoi3, 2, false, 2, "DT thep duoi 3"},
    };
    for (int pass = 0; pass < 2; ++pass) {
        const bool required = pass == 0;
        double xi = 0;
        for (std::size_t i = 0; i < spans; ++i) {
            const double Li = Dam.Nhip[i].ChieuDaiNhip;
            for (const TextSpot& sp : spots) {
                const double x = sp.where == 0 ? xi + 50 : sp.where == 1 ? xi + Li / 2 : xi + Li - 50;
                // A span under 2500 shows only its middle texts. The others are still created,
                // hidden, so that each table has a handle for every span and DocDienTichThep needs
                // no special case.
                const bool shown = Li >= 2500 || sp.where == 1;
                // The required and the provided text of a spot share the same x and y; opposite
                // vertical codes keep them apart. At the top the required one gets 8 and the
                // provided one 0, at the bottom the reverse.
                const int vCode = required == sp.top ? 8 : 0;
                const int colour = required ? (sp.top ? 3 : 4) : 7;
                cad::Entity& e = areaText(x, sp.top ? yT : yB, vCode, sp.hCode, colour, shown);
                if (required) e.xdata.addInt32(sp.datum, static_cast<std::int32_t>(i));
                ((required ? yc : bt).*sp.table)[i] = e.handle;
            }
            xi += Li;
        }
    }

    // 6. Level marks of the chosen group.
    if (!tenNhomChon.empty()) {
        auto g = std::find_if(nhom.begin(), nhom.end(),
                              [&](const TNhomDam& gr) { return cad::sameName(gr.Ten, tenNhomChon); });
        if (g != nhom.end()) {
            const double X = L + 500;
            int k = 0;
            for (const std::string& part : TachChuoi('@', g->CaoDo)) {
                double level = 0;
                // A level that is not a number is left out; the rest of the elevation is drawn.
                if (!parseNumber(part, level)) continue;
                const double y = Y0 + 120 * k;
                ++k;
                auto onLevelLayer = [&](cad::Entity& e) {
                    doc.setLayer(e, "CaoDo");
                    e.color = 252;
                };
                cad::Entity& filled = doc.addPolyline({{X, y, 0}, {X, y - 100, 0}, {X - 100, y, 0}, {X, y, 0}});
                onLevelLayer(filled);
                filled.fill.style = cad::FillStyle::Solid;
                filled.fill.color = 252;
                onLevelLayer(doc.addPolyline({{X, y, 0}, {X + 100, y, 0}, {X, y - 100, 0}, {X, y, 0}}));
                onLevelLayer(doc.addLine({X, y, 0}, {X, y + 150, 0}));
                onLevelLayer(doc.addLine({X - 100, y + 50, 0}, {X + 200, y + 50, 0}));
                cad::Entity& text = doc.addText(formatNumber(roundHalfEven(level, 3)), {X + 20, y + 70, 0},
                                                std::floor(L / 100));
                onLevelLayer(text);
                text.as<cad::TextData>()->setAlignmentCodes(8, 0);
            }
        }
    }

    // 7. Row table and row lines.
    CaoDo.Y.assign(static_cast<std::size_t>(m + n), 0.0);
    for (int i = 0; i < m; ++i) CaoDo.Y[static_cast<std::size_t>(i)] = (i + 1) * s + D / 2;
    for (int j = 0; j < n; ++j) CaoDo.Y[static_cast<std::size_t>(m + j)] = -D - (j + 1) * s;
    for (int i = 0; i < m + n; ++i) {
        const double y = CaoDo.Y[static_cast<std::size_t>(i)];
        cad::Entity& e = lineOn(doc, {X0, y, 0}, {X0 + L, y, 0}, "Hidden", i == m - 1 ? 254 : 252);
        e.lineType = 0;
    }

    // 8. Span boundaries and the three grid families.
    const int topmost = m - 1;
    // Rounds to the nearest 10. Points right of the middle are taken as Li minus the rounded
    // value, which keeps the grid symmetrical: thirds of 5000 fall at 1670 and 3330, not at two
    // separately rounded numbers.
    auto r10 = [](double v) { return 10 * roundEven(v / 10); };
    double xi = 0;
    for (std::size_t i = 0; i < spans; ++i) {
        const double Li = Dam.Nhip[i].ChieuDaiNhip;
        if (Li > 0) {
            // Each span draws its right boundary and only the first its left one, so neighbouring
            // spans do not draw a shared boundary twice.
            if (i == 0) gridLine(doc, X0, yT, yB, CaoDo.Y, topmost, nullptr, cad::DisplayState::Normal);
            gridLine(doc, X0 + xi + Li, yT, yB, CaoDo.Y, topmost, nullptr, cad::DisplayState::Normal);
            // A fresh drawing shows the thirds and hides the other two families. Another choice of
            // grid has to be applied again with HienHeLuoiNhip after each redraw.
            const struct {
                const char* name;
                std::vector<double> at;
                cad::DisplayState state;
            } families[3] = {
                {kLuoiDoc14, {r10(Li / 4), Li / 2, Li - r10(Li / 4)}, cad::DisplayState::Hidden},
                {kLuoiDoc13, {r10(Li / 3), Li - r10(Li / 3)}, cad::DisplayState::Normal},
                {kLuoiDoc16,
                 {r10(Li / 6), r10(Li / 3), Li / 2, Li - r10(Li / 3), Li - r10(Li / 6)},
                 cad::DisplayState::Hidden},
            };
            for (const auto& f : families)
                for (double a : f.at) gridLine(doc, X0 + xi + a, yT, yB, CaoDo.Y, topmost, f.name, f.state);
        }
        xi += Li;
    }

    // 9. Axis, supports, span and stirrup-zone dimensions.
    const double yA = Y0 + 150;
    // Both dimension chains start from the lower end of the support lines; the zone chain is
    // placed 150 below it and the span chain 300, so they do not overlap.
    const double yDim = yA - D / 2;
    xi = 0;
    for (std::size_t i = 0; i < spans; ++i) {
        const double Li = Dam.Nhip[i].ChieuDaiNhip;
        const int idx = static_cast<int>(i);
        if (Li > 0) tagSpan(lineOn(doc, {X0 + xi, yA, 0}, {X0 + xi + Li, yA, 0}, "Axis", 7), "Nhip", Dam.SttDam, idx);
        if (i == 0) tagSpan(lineOn(doc, {X0, yA - D / 2, 0}, {X0, yA + D / 2, 0}, "Axis", 7), "Goi", Dam.SttDam, 0);
        if (Li > 0) {
            const double xe = X0 + xi + Li;
            tagSpan(lineOn(doc, {xe, yA - D / 2, 0}, {xe, yA + D / 2, 0}, "Axis", 7), "Goi", Dam.SttDam, idx + 1);
            tagSpan(dimension(doc, {X0 + xi, yDim, 0}, {xe, yDim, 0}, {xe, yDim - 300, 0}), "Nhip", Dam.SttDam,
                    idx);
        }
        // A zone reaching beyond its span ends the zone dimensions of that span (later zones of other spans
        // are still drawn).
        bool spanStopped = false;
        for (std::size_t j = 0; j < Dam.ThDai.size() && !spanStopped; ++j) {
            const KThDaiMC& z = Dam.ThDai[j];
            // TTNhip counts spans from 1, idx from 0.
            if (z.TDThep[0].TTNhip != idx + 1) continue;
            const double s0 = z.TDThep[0].TD;
            const double e0 = z.TDThep[1].TD;
            if (e0 > Li || s0 > Li) {
                spanStopped = true;
                continue;
            }
            if (e0 == s0) continue;
            cad::Entity& d =
                dimension(doc, {X0 + xi + s0, yDim, 0}, {X0 + xi + e0, yDim, 0}, {X0 + xi + e0, yDim - 150, 0});
            d.as<cad::DimensionData>()->textOverride = ChuVungThepDai(Dam, j);
            // The label carries the zone's index in ThDai, by which CapNhatChuVungThepDai finds
            // the zone again. Its prefix must stay the same in both places.
            d.label = "THEPDAI-" + std::to_string(j);
        }
        xi += Li;
    }

    // 10.
    doc.currentColor = 7;
}

// 0 shows the sixths, 1 the quarters and any other value the thirds. Each family is recognised by
// the datum that gridLine added under the family's name; rows and span boundaries carry none and
// stay as they are. Comparing `family` with `shown` as pointers works because both come from the
// same constants.
void HienHeLuoiNhip(cad::Document& doc, int HeLuoiNhip) {
    const char* shown = HeLuoiNhip == 0 ? kLuoiDoc16 : HeLuoiNhip == 1 ? kLuoiDoc14 : kLuoiDoc13;
    for (int i = 0; i < doc.count(); ++i) {
        cad::Entity& e = doc.item(i);
        for (const char* family : {kLuoiDoc16, kLuoiDoc13, kLuoiDoc14}) {
            if (e.xdata.find(family) == nullptr) continue;
            e.displayState = family == shown ? cad::DisplayState::Normal : cad::DisplayState::Hidden;
            break;
        }
    }
}

std::string ChuoiDienTich(double mm2) {
    const double cm2 = mm2 / 100;
    double shown = roundHalfEven(cm2, 2);
    if (shown > cm2) shown -= 0.01;
    return formatNumber(shown);
}

namespace {

constexpr double kPiDienTich = 3.14159265358979;
// Provided steel this much below the required is short; less is within the areas' display (0.01 cm2).
constexpr double kSaiSoThieu = 0.5;
// Colour of a provided-area text, and of one below the required area.
constexpr int kMauBoTri = 7;
constexpr int kMauThieu = 1;

// A top or bottom bar on the elevation: the x-range it covers and its area.
struct DoanThep {
    double xMin, xMax;
    bool top;
    double area;
};

// ST bars of diameter DK: 2 bars of 20 give 2 * pi * 100, about 628.3 mm2.
double dienTichThanh(const KThepDC& bar) {
    const double r = bar.DK / 2.0;
    return bar.ST * kPiDienTich * r * r;
}

// The provided top and bottom areas of every span at its three sections, from the bars `bars`.
std::vector<DienTichNhip> tongDienTich(const Kdamlt& Dam, const std::vector<DoanThep>& bars) {
    // A bar counts in full at each section within its x-range, both ends included. Its x values
    // must be measured from the beam's start, as those of MatCatDocDienTich are.
    std::vector<DienTichNhip> out(Dam.Nhip.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::array<double, 3> x = MatCatDocDienTich(Dam, i);
        for (int k = 0; k < 3; ++k)
            for (const DoanThep& b : bars)
                if (b.xMin <= x[static_cast<std::size_t>(k)] && x[static_cast<std::size_t>(k)] <= b.xMax)
                    (b.top ? out[i].Tren : out[i].Duoi)[static_cast<std::size_t>(k)] += b.area;
    }
    return out;
}

} // namespace

// The sections lie 50 inside the support faces and at mid-span, measured from the start of the
// beam. Example: a second span of 5000 after one of 6000, with 250 taken by its left support and
// 200 by its right, is cut at 6300, 8500 and 10750. A support not in the record takes nothing.
std::array<double, 3> MatCatDocDienTich(const Kdamlt& Dam, std::size_t i) {
    double x0 = 0;
    for (std::size_t k = 0; k < i && k < Dam.Nhip.size(); ++k)
        x0 += Dam.Nhip[k].ChieuDaiNhip;
    const double L = i < Dam.Nhip.size() ? Dam.Nhip[i].ChieuDaiNhip : 0;
    const Kgoi none{};
    const Kgoi& g0 = i < Dam.Goi.size() ? Dam.Goi[i] : none;
    const Kgoi& g1 = i + 1 < Dam.Goi.size() ? Dam.Goi[i + 1] : none;
    return {x0 + std::max(g0.bgt - g0.dxgt, g0.bgd - g0.dxgd) + 50, x0 + L / 2,
            x0 + L - std::max(g1.dxgt, g1.dxgd) - 50};
}

// Sections 0 and 2 are the first and the last value. For section 1, n = 3 gives 1.5, rounded to 2,
// hence index 1. The demand for at least three values also keeps the subtractions from going below
// zero.
std::optional<std::size_t> ChiSoDienTichYeuCau(std::size_t n, int k) {
    if (n < 3 || k < 0 || k > 2)
        return std::nullopt;
    if (k == 0)
        return 0;
    if (k == 2)
        return n - 1;
    return static_cast<std::size_t>(std::nearbyint(static_cast<double>(n) / 2)) - 1;
}

// Without usable values the requirement is 0, and ThieuThep then reports no shortage for the
// section.
double DienTichYeuCau(const std::vector<double>& a, int k) {
    const std::optional<std::size_t> i = ChiSoDienTichYeuCau(a.size(), k);
    return i ? a[*i] : 0.0;
}

// For a requirement of 1256.4 the limit is 1255.9: 1256 passes and 1255 is short.
bool ThieuThep(double boTri, double yeuCau) {
    return boTri < yeuCau - kSaiSoThieu;
}

// Takes the bar ends from the records, where a point is a span number from 1 and a distance within
// that span: span 2 at 300 after a first span of 6000 is x = 6300. The ends may come in either
// order. Bars with Lop below 1 are left out, as in DocDienTichThep.
std::vector<DienTichNhip> DienTichBoTriTheoThanh(const Kdamlt& Dam) {
    const auto x = [&](const KTDThep& p) {
        double v = 0;
        for (int k = 0; k + 1 < p.TTNhip && static_cast<std::size_t>(k) < Dam.Nhip.size(); ++k)
            v += Dam.Nhip[static_cast<std::size_t>(k)].ChieuDaiNhip;
        return v + p.TD;
    };
    std::vector<DoanThep> bars;
    for (bool top : {true, false})
        for (const KThepDC& b : top ? Dam.ThepTren : Dam.ThepDuoi) {
            if (b.Lop < 1)
                continue;
            const double a = x(b.TDThep[0]), c = x(b.TDThep[1]);
            bars.push_back({std::min(a, c), std::max(a, c), top, dienTichThanh(b)});
        }
    return tongDienTich(Dam, bars);
}

// Lists the shortages by beam, then span, top before bottom, then section, separated by commas;
// the result is empty when nothing is short. The areas have one entry per span, which keeps the
// index into d.Nhip in range.
std::string MoTaThieuThep(const KArrDamLT& Damlt) {
    static const char* const kMatCat[3] = {"đầu", "giữa", "cuối"};
    std::string noi;
    for (const Kdamlt& d : Damlt) {
        const std::vector<DienTichNhip> boTri = DienTichBoTriTheoThanh(d);
        for (std::size_t i = 0; i < boTri.size(); ++i)
            for (bool tren : {true, false})
                for (int k = 0; k < 3; ++k) {
                    const std::vector<double>& yc = tren ? d.Nhip[i].DTThepMCTren : d.Nhip[i].DTThepMCDuoi;
                    const double bt = (tren ? boTri[i].Tren : boTri[i].Duoi)[static_cast<std::size_t>(k)];
                    if (!ThieuThep(bt, DienTichYeuCau(yc, k)))
                        continue;
                    if (!noi.empty())
                        noi += ", ";
                    noi += "dầm " + d.Ten + " nhịp " + std::to_string(i + 1) + " " + kMatCat[k] + " nhịp (thép " +
                           (tren ? "trên" : "dưới") + ")";
                }
    }
    return noi;
}

// The extent of a bar comes from its line in the drawing, its area from the record the line's
// label names. The area texts must already exist, so VeDamNhapThep comes first; bar lines have to
// be in the document by then too, or the provided areas come out as 0.
void DocDienTichThep(cad::Document& doc, const TrangThaiNhapThep& tt, const Kdamlt& Dam) {
    // The bar lines with the record each names (the label "beam-KIND-layer-index").
    std::vector<DoanThep> bars;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        const cad::LineData* line = e.as<cad::LineData>();
        // The area texts lie on the same layer as the bars, so the test for a line is what leaves
        // them out.
        if (line == nullptr || !cad::sameName(e.layer, "STEEL")) continue;
        const std::vector<std::string> f = TachChuoi('-', e.label);
        double layer = 0, index = 0;
        if (f.size() < 4 || !parseNumber(f[2], layer) || !parseNumber(f[3], index) || index < 0) continue;
        const bool top = cad::sameName(f[1], "THEPTREN");
        if (!top && !cad::sameName(f[1], "THEPDUOI")) continue;
        const std::vector<KThepDC>& list = top ? Dam.ThepTren : Dam.ThepDuoi;
        // Passes over a line whose label names no bar of the present list, for instance after bars
        // were removed from the record.
        if (index >= static_cast<double>(list.size()) || index != std::floor(index)) continue;
        const KThepDC& bar = list[static_cast<std::size_t>(index)];
        if (bar.Lop < 1)
            continue;
        bars.push_back(
            {std::min(line->start.x, line->end.x), std::max(line->start.x, line->end.x), top, dienTichThanh(bar)});
    }
    const std::vector<DienTichNhip> boTri = tongDienTich(Dam, bars);

    // A span beyond the table or a text no longer in the document gives null and is skipped, so a
    // beam with more spans than were drawn does no harm here.
    auto setText = [&](const std::vector<cad::Handle>& table, std::size_t i, const std::string& text) -> cad::Entity* {
        if (i >= table.size())
            return nullptr;
        cad::Entity* e = doc.find(table[i]);
        if (e == nullptr)
            return nullptr;
        if (cad::TextData* t = e->as<cad::TextData>())
            t->text = text;
        return e;
    };

    for (std::size_t i = 0; i < boTri.size(); ++i) {
        const KNhip& span = Dam.Nhip[i];
        const std::vector<cad::Handle>* given[6] = {&tt.TextBoTri.Tren1, &tt.TextBoTri.Tren2, &tt.TextBoTri.Tren3,
                                                    &tt.TextBoTri.Duoi1, &tt.TextBoTri.Duoi2, &tt.TextBoTri.Duoi3};
        for (int k = 0; k < 6; ++k) {
            const bool tren = k < 3;
            const double bt = (tren ? boTri[i].Tren : boTri[i].Duoi)[static_cast<std::size_t>(k % 3)];
            // k runs over the three top sections and then the three bottom ones, in the order of
            // `given`, so k % 3 is the section.
            const double yc = DienTichYeuCau(tren ? span.DTThepMCTren : span.DTThepMCDuoi, k % 3);
            // Provided below required stands out in the warning colour.
            if (cad::Entity* e = setText(*given[k], i, ChuoiDienTich(bt)))
                e->color = ThieuThep(bt, yc) ? kMauThieu : kMauBoTri;
        }

        auto required = [&](const std::vector<double>& a, const std::vector<cad::Handle>& t1,
                            const std::vector<cad::Handle>& t2, const std::vector<cad::Handle>& t3) {
            // Without a full set of results the required texts keep what they show, which is "0"
            // after a fresh drawing.
            if (a.size() < 3)
                return;
            setText(t1, i, ChuoiDienTich(DienTichYeuCau(a, 0)));
            setText(t2, i, ChuoiDienTich(DienTichYeuCau(a, 1)));
            setText(t3, i, ChuoiDienTich(DienTichYeuCau(a, 2)));
        };
        required(span.DTThepMCTren, tt.TextYeuCau.Tren1, tt.TextYeuCau.Tren2, tt.TextYeuCau.Tren3);
        required(span.DTThepMCDuoi, tt.TextYeuCau.Duoi1, tt.TextYeuCau.Duoi2, tt.TextYeuCau.Duoi3);
    }
}

// Writes zone length, stirrup count, diameter and spacing: a zone from 200 to 1600 with 15
// stirrups of 8 at 100 reads "1400 (15%%C8a100)", where %%C is the CAD code for the diameter sign.
// The count is the number of positions ViTriThepDaiDam returns for zone j, so that function must
// return a list for this zone.
std::string ChuVungThepDai(const Kdamlt& Dam, std::size_t j) {
    if (j >= Dam.ThDai.size()) return {};
    const KThDaiMC& z = Dam.ThDai[j];
    const std::vector<std::vector<double>> dai = drawing::ViTriThepDaiDam(Dam);
    return formatNumber(std::fabs(z.TDThep[1].TD - z.TDThep[0].TD)) + " (" + std::to_string(dai[j].size()) + "%%C" +
           std::to_string(z.DK) + "a" + formatNumber(z.UD) + ")";
}

// Renews only the texts. The dimensions keep their end points, so a zone whose limits moved needs
// VeDamNhapThep to be drawn in its new place.
void CapNhatChuVungThepDai(cad::Document& doc, const Kdamlt& Dam) {
    const std::string dau = "THEPDAI-";
    for (int i = 0; i < doc.count(); ++i) {
        cad::Entity& e = doc.item(i);
        cad::DimensionData* d = e.as<cad::DimensionData>();
        if (d == nullptr || e.label.rfind(dau, 0) != 0) continue;
        double j = -1;
        // An index that is not whole or has no zone in `Dam` is passed over and its text stays.
        // This includes the dimensions of default zones when the caller's beam still has none of
        // its own.
        if (!parseNumber(e.label.substr(dau.size()), j) || j < 0 || j != std::floor(j) ||
            j >= static_cast<double>(Dam.ThDai.size()))
            continue;
        d->textOverride = ChuVungThepDai(Dam, static_cast<std::size_t>(j));
    }
}

} // namespace kp::reinforcement
