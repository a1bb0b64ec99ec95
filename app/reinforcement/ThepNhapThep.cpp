/*
 * Turns a beam's bar records into figures on the elevation and turns edited figures and entered
 * values back into records. A bar is drawn as a hidden main line, whose label names the beam,
 * family, layer and index in that family's list, and a visible shape polyline that stores the main
 * line's handle. Drawing the whole beam creates both; saving and reading back find the record
 * through the label. The index in the label must therefore follow every insertion or removal in
 * the lists. Saving does not redraw the shape, so a caller that moves a bar calls VeNeoThep as
 * well.
 */
#include "app/reinforcement/ThepNhapThep.h"

#include "platform/cad/model/NameCompare.h"
#include "shared/util/ChuoiSo.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kp::reinforcement {

namespace {

// Key of the extra data in which a shape polyline keeps its main line's handle as decimal text;
// VeNeoThep finds the old shape through it.
constexpr const char* kMainHandle = "MainHandle";
// The row table holds top rows from 0, row 6 for side bars and for top layer 4, and the bottom
// rows 7 to 11.
constexpr int kBottomFirstRow = 7;
constexpr int kLowestRow = 11;

enum class Family { Tren, Duoi, CT };

const char* kindName(Family f) { return f == Family::Tren ? "THEPTREN" : f == Family::Duoi ? "THEPDUOI" : "THEPCT"; }

std::vector<KThepDC>& bars(Kdamlt& d, Family f) {
    return f == Family::Tren ? d.ThepTren : f == Family::Duoi ? d.ThepDuoi : d.ThepCT;
}
// The cast only lets both overloads share one choice of list; the result is const again and
// nothing is written through it.
const std::vector<KThepDC>& bars(const Kdamlt& d, Family f) { return bars(const_cast<Kdamlt&>(d), f); }

// The record stores its counts beside the lists, so this must follow each change of a list's
// length.
void syncCounts(Kdamlt& d) {
    d.sthepTren = static_cast<int>(d.ThepTren.size());
    d.sthepDuoi = static_cast<int>(d.ThepDuoi.size());
    d.sothepCT = static_cast<int>(d.ThepCT.size());
}

// For example "0-THEPDUOI-1-3" is beam 0, bottom family, layer 1, record 3 of ThepDuoi. The layer
// is passed as text so that relabelling can carry it over unchanged.
std::string label(int beam, Family f, const std::string& layer, int index) {
    return std::to_string(beam) + "-" + kindName(f) + "-" + layer + "-" + std::to_string(index);
}

// The label's family and index; false when it names none.
bool parseLabel(const std::string& text, Family& f, int& index, int* beam = nullptr) {
    const std::vector<std::string> parts = TachChuoi('-', text);
    if (parts.size() < 4) return false;
    double b = 0, layer = 0, i = 0;
    if (!parseNumber(parts[0], b) || !parseNumber(parts[2], layer) || !parseNumber(parts[3], i)) return false;
    // Only the lower bound can be tested here, as the list is not known; callers compare the index
    // with the list's size before using it.
    if (i < 0 || i != std::floor(i)) return false;
    if (cad::sameName(parts[1], "THEPTREN")) f = Family::Tren;
    else if (cad::sameName(parts[1], "THEPDUOI")) f = Family::Duoi;
    else if (cad::sameName(parts[1], "THEPCT")) f = Family::CT;
    else return false;
    index = static_cast<int>(i);
    if (beam != nullptr) *beam = static_cast<int>(b);
    return true;
}

// Spans count from 1: with spans of 4000 and 5000, span 1 starts at 0, span 2 at 4000, and a
// number past the last gives the total, 9000.
double spanStart(const Kdamlt& d, int span) {
    double x = 0;
    for (int k = 0; k + 1 < span && k < static_cast<int>(d.Nhip.size()); ++k) x += d.Nhip[static_cast<size_t>(k)].ChieuDaiNhip;
    return x;
}
double spanLength(const Kdamlt& d, int span) {
    return span >= 1 && span <= static_cast<int>(d.Nhip.size()) ? d.Nhip[static_cast<size_t>(span - 1)].ChieuDaiNhip : 0.0;
}
// Supports count from 0, so span n stands between supports n - 1 and n. A missing support gives a
// default one rather than an access out of range.
const Kgoi& support(const Kdamlt& d, int k) {
    static const Kgoi none{};
    return k >= 0 && k < static_cast<int>(d.Goi.size()) ? d.Goi[static_cast<size_t>(k)] : none;
}
double absolute(const Kdamlt& d, const KTDThep& p) { return spanStart(d, p.TTNhip) + p.TD; }

// True when the figure at (x, y) is a line or polyline carrying data: an earlier bar's shape polyline.
bool occupied(cad::Document& doc, double x, double y) {
    const cad::Entity* e = doc.entityAt({x, y, 0}, 1.0);
    if (e == nullptr || e->xdata.empty()) return false;
    return e->kind() == cad::EntityKind::Line || e->kind() == cad::EntityKind::Polyline;
}

bool parseInt(const std::string& text, int& out) {
    double v = 0;
    // The limit of 2e9 keeps the conversion below inside the range of int.
    if (!parseNumber(text, v) || v != std::floor(v) || std::fabs(v) > 2e9) return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

std::string ChuoiHandle(cad::Handle h) { return std::to_string(h); }

cad::Handle DocHandle(const std::string& text) {
    cad::Handle h = cad::kNoHandle;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), h);
    // The whole text must be consumed: "12" is a handle, while "12a" and an empty text give
    // kNoHandle.
    return r.ec == std::errc() && r.ptr == text.data() + text.size() ? h : cad::kNoHandle;
}

void XoaDanhDauChon(cad::Document& doc) {
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).displayState == cad::DisplayState::Highlighted) doc.item(i).displayState = cad::DisplayState::Normal;
}

void DoiDauThanhThep(cad::Document& doc, cad::Handle line, double XDau, double XCuoi) {
    cad::Entity* e = doc.find(line);
    cad::LineData* l = e != nullptr ? e->as<cad::LineData>() : nullptr;
    if (l == nullptr) return;
    // The height is kept because its sign later decides the bar's family in LuuThanhThep.
    const double y = l->start.y;
    l->start = {XDau, y, 0};
    l->end = {XCuoi, y, 0};
}

cad::Handle VeNeoThep(cad::Document& doc, cad::Handle line, int shape, double xs, double xe, double xA0, double xA,
                      double xB, double xB1, double Ybar, double Ytop, double leftLength, double rightLength) {
    const cad::Entity* main = doc.find(line);
    const cad::LineData* l = main != nullptr ? main->as<cad::LineData>() : nullptr;
    if (l == nullptr) return cad::kNoHandle;
    const std::string key = ChuoiHandle(line);
    // A main line has one shape, so the search ends at the first match. Stopping there also
    // matters because erasing changes the list being walked.
    for (int i = 0; i < doc.count(); ++i) {
        const cad::XDataItem* d = doc.item(i).xdata.find(kMainHandle);
        if (d != nullptr && d->asString() == key) {
            doc.erase(doc.item(i).handle);
            break;
        }
    }
    const double y = l->start.y;
    // A bar at y = 300 with a left length of 240 gets its hook end at y = 60; at y = -300 the same
    // hook ends at -60.
    const double sign = y > 0 ? -1.0 : 1.0; // hooks turn towards the beam
    std::vector<cad::Point3> v;
    switch (shape) {
    case 0:
    case 1: v = {{xs, y, 0}, {xe, y, 0}}; break;
    case 2: v = {{xs, y + sign * leftLength, 0}, {xs, y, 0}, {xe, y, 0}}; break;
    case 3: v = {{xs, y, 0}, {xe, y, 0}, {xe, y + sign * rightLength, 0}}; break;
    case 4: v = {{xs, y + sign * leftLength, 0}, {xs, y, 0}, {xe, y, 0}, {xe, y + sign * rightLength, 0}}; break;
    // The bent-up bar runs high, slopes down to the low stretch from xs to xe, and rises again.
    // The hook lengths play no part in this shape.
    case 5: v = {{xA0, Ytop, 0}, {xA, Ytop, 0}, {xs, Ybar, 0}, {xe, Ybar, 0}, {xB, Ytop, 0}, {xB1, Ytop, 0}}; break;
    default: return cad::kNoHandle;
    }
    // The drawings' rounding of 60 at vertices 2 and 1 of codes 0 to 4 is not drawn: the corners stay sharp.
    cad::Entity& p = doc.addPolyline(std::move(v));
    p.xdata.clear();
    p.xdata.add(kMainHandle, key);
    doc.setLayer(p, "Steel");
    p.color = 1;
    p.displayState = cad::DisplayState::Normal;
    return p.handle;
}

void VeToanBoThepDam(cad::Document& doc, const KCaoDoHopLy& CaoDoHopLy, const Kdamlt& Dam, int IDDamVe) {
    // A row beyond the table's twelve is pulled to the nearest valid one, and a row the table
    // lacks lies at 0.
    const auto rowY = [&](int row) {
        row = std::clamp(row, 0, kLowestRow);
        return row < static_cast<int>(CaoDoHopLy.Y.size()) ? CaoDoHopLy.Y[static_cast<size_t>(row)] : 0.0;
    };
    const double c = Dam.LopBVDam;
    for (Family f : {Family::Duoi, Family::Tren, Family::CT}) {
        const std::vector<KThepDC>& list = bars(Dam, f);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const KThepDC& b = list[i];
            double xs0 = absolute(Dam, b.TDThep[0]);
            double xe0 = absolute(Dam, b.TDThep[1]);
            // The main line is drawn from left to right, but the support rules below need each end
            // matched with its own span and distance, so the unswapped positions are kept.
            const double xs0Own = xs0, xe0Own = xe0;
            if (xs0 > xe0) std::swap(xs0, xe0);

            // Row and alternate row of the bar's layer.
            int row = 0, alt = -1;
            // A layer outside 1 to 4 is drawn in the rows of layer 1, while the label keeps the
            // recorded number.
            const int lop = b.Lop >= 1 && b.Lop <= 4 ? b.Lop : 1;
            if (f == Family::Duoi) {
                // Bottom layer 1 uses rows 7 and 8, layer 2 rows 9 and 10, and layer 3 starts at
                // row 11.
                row = kBottomFirstRow + 2 * (lop - 1);
                alt = row + 1;
            } else if (f == Family::Tren) {
                // Top layers 1 to 3 use the row pairs 0 and 1, 2 and 3, 4 and 5. Layer 4 falls on
                // row 6 and has no alternate.
                row = 2 * (lop - 1);
                alt = lop == 4 ? -1 : row + 1;
            } else {
                row = 6;
            }
            // Each shape is drawn before the next bar is placed, so this sees the earlier bars of
            // the same run. A bar with an end on an occupied point goes to the alternate row,
            // which is not tested in turn.
            if (alt >= 0 && row <= kLowestRow && (occupied(doc, xs0, rowY(row)) || occupied(doc, xe0, rowY(row))))
                row = alt;
            const double y = rowY(row);

            cad::Entity& main = doc.addLine({xs0, y, 0}, {xe0, y, 0});
            XoaDanhDauChon(doc);
            // The label's index is the position in the list, which is what parseLabel later gives
            // back to find the record.
            main.label = label(IDDamVe, f, std::to_string(b.Lop), static_cast<int>(i));
            doc.setLayer(main, "Steel");
            main.color = f == Family::Duoi ? 1 : 250;
            main.displayState = cad::DisplayState::Hidden;
            const cad::Handle mainHandle = main.handle;

            double Ytop = 0, xA0 = 0, xA = 0, xB = 0, xB1 = 0;
            if (f == Family::Duoi && b.ktt == 5) {
                const int s = b.TDThep[0].TTNhip;
                const double h = s >= 1 && s <= static_cast<int>(Dam.Nhip.size())
                                     ? Dam.Nhip[static_cast<size_t>(s - 1)].LoaiTietDien.Cao
                                     : 0.0;
                // The high stretch lies one beam depth less two covers above the low one: y =
                // -275, depth 600 and cover 25 give 275.
                Ytop = y + h - 2 * c;
                xA0 = absolute(Dam, b.TDThepVB[0]);
                xA = absolute(Dam, b.TDThepVB[1]);
                xB = absolute(Dam, b.TDThepVB[2]);
                xB1 = absolute(Dam, b.TDThepVB[3]);
            }

            // Ends on a support axis go to the columns' faces, the cover inside.
            const int ns = b.TDThep[0].TTNhip, ne = b.TDThep[1].TTNhip;
            const double ds = b.TDThep[0].TD, de = b.TDThep[1].TD;
            double xs = xs0Own, xe = xe0Own;
            // A joint can be written as the end of one span or the start of the next, so both
            // forms are matched and give the same point. At an axis of 4000 with offsets of 150
            // and a cover of 25, the bar starts at 3875. The comparison is exact, so a start 1 mm
            // off the axis stays where it is.
            if (ds == 0) {
                const Kgoi& g = support(Dam, ns - 1);
                xs = xs0Own - std::max(g.dxgt, g.dxgd) + c;
            } else if (ds == spanLength(Dam, ns)) {
                const Kgoi& g = support(Dam, ns);
                xs = xs0Own - std::max(g.dxgt, g.dxgd) + c;
            }
            // The far end goes past the axis by width minus offset, less the cover: with a width
            // of 300, an offset of 150 and a cover of 25, an axis at 4000 gives 4125.
            if (de == spanLength(Dam, ne)) {
                const Kgoi& g = support(Dam, ne);
                xe = xe0Own + std::max(g.bgt - g.dxgt, g.bgd - g.dxgd) - c;
            } else if (de == 0) {
                const Kgoi& g = support(Dam, ne - 1);
                xe = xe0Own + std::max(g.bgt - g.dxgt, g.bgd - g.dxgd) - c;
            }
            VeNeoThep(doc, mainHandle, b.ktt, xs, xe, xA0, xA, xB, xB1, y, Ytop, b.lneo[0], b.lneo[1]);
        }
    }
}

bool LuuThanhThep(cad::Document& doc, bool update, Kdamlt& Dam, int beamIndex, cad::Handle line,
                  const ThongSoThanhThep& in, std::string& error) {
    error.clear();
    cad::Entity* main = doc.find(line);
    const cad::LineData* l = main != nullptr ? main->as<cad::LineData>() : nullptr;
    if (l == nullptr) return false;
    Family oldFamily = Family::Tren;
    int index = -1;
    // An update needs a label that names an existing record; otherwise it stops here with an empty
    // error text, unlike the number checks below, which fill it.
    if (update) {
        if (main->label.empty() || !parseLabel(main->label, oldFamily, index)) return false;
        if (index >= static_cast<int>(bars(Dam, oldFamily).size())) return false;
    }

    // Every entry first: nothing is written when one is not a number.
    KThepDC rec;
    // Each row ties an entry to its target in rec and to the name shown in the message. The values
    // gather in the local rec, so a failure halfway leaves the beam as it was.
    const struct {
        const std::string& text;
        int* out;
        const char* field;
    } ints[] = {{in.SH, &rec.SH, "số hiệu"},           {in.ST, &rec.ST, "số thanh"},
                {in.VT, &rec.VT, "vị trí"},             {in.Lop, &rec.Lop, "lớp thép"},
                {in.DK, &rec.DK, "đường kính"},         {in.shape, &rec.ktt, "dạng thanh"},
                {in.startSpan, &rec.TDThep[0].TTNhip, "nhịp đầu"}, {in.endSpan, &rec.TDThep[1].TTNhip, "nhịp cuối"}};
    for (const auto& f : ints)
        if (!parseInt(f.text, *f.out)) {
            error = std::string("Giá trị ") + f.field + " không phải là số nguyên: \"" + f.text + "\"";
            return false;
        }
    const struct {
        const std::string& text;
        double* out;
        const char* field;
    } reals[] = {{in.leftText, &rec.lneo[0], "chiều dài neo trái"},
                 {in.rightText, &rec.lneo[1], "chiều dài neo phải"},
                 {in.startDistance, &rec.TDThep[0].TD, "khoảng cách đầu"},
                 {in.endDistance, &rec.TDThep[1].TD, "khoảng cách cuối"}};
    for (const auto& f : reals)
        if (!parseNumber(f.text, *f.out) || !std::isfinite(*f.out)) {
            error = std::string("Giá trị ") + f.field + " không phải là số: \"" + f.text + "\"";
            return false;
        }

    // The family follows from where the line lies, not from the old label: above 0 it is a top
    // bar, or a side bar when the layer is 0, and below 0 a bottom bar whatever its layer. A line
    // exactly at 0 is refused.
    const double y = l->start.y;
    Family family;
    if (y > 0 && rec.Lop >= 1) family = Family::Tren;
    else if (y > 0 && rec.Lop == 0) family = Family::CT;
    else if (y < 0) family = Family::Duoi;
    else return false;

    rec.Rneo = {30, 30};
    rec.LoaiThep = in.steelKind;
    if (family == Family::Duoi) {
        rec.Goc = in.bendAngle;
        const double vb[4] = {in.xA0, in.xA, in.xB, in.xB1};
        // The earlier bend points supply the span number when a position lies past the last span,
        // since the search below then finds none.
        KThepDC previous = update && oldFamily == Family::Duoi ? bars(Dam, oldFamily)[static_cast<size_t>(index)] : KThepDC{};
        for (int k = 0; k < 4; ++k) {
            KTDThep p = previous.TDThepVB[static_cast<size_t>(k)];
            if (vb[k] <= 0) {
                p = {0, 0};
            } else {
                double x = vb[k];
                // Turns an absolute x into a span and a distance. With spans of 4000 and 5000, x =
                // 5500 becomes span 2 at 1500, and x = 4000 becomes span 2 at 0 because the test
                // is strict.
                for (std::size_t s = 0; s < Dam.Nhip.size(); ++s) {
                    const double len = Dam.Nhip[s].ChieuDaiNhip;
                    if (x < len) {
                        p.TTNhip = static_cast<int>(s) + 1;
                        break;
                    }
                    if (s + 1 < Dam.Nhip.size()) x -= len;
                }
                p.TD = x;
            }
            rec.TDThepVB[static_cast<size_t>(k)] = p;
        }
    } else if (update) {
        // Top and side bars take no bend data from the entries, so the old angle and bend points
        // are carried over instead of being reset. This must happen before the old record is
        // erased below.
        const KThepDC& old = bars(Dam, oldFamily)[static_cast<size_t>(index)];
        rec.Goc = old.Goc;
        rec.TDThepVB = old.TDThepVB;
    }

    main->layer = "Steel";
    main->color = 250;
    main->displayState = cad::DisplayState::Hidden;
    if (!update) {
        // Appending leaves the index in every existing label valid.
        bars(Dam, family).push_back(rec);
        index = static_cast<int>(bars(Dam, family).size()) - 1;
    } else if (family == oldFamily) {
        bars(Dam, family)[static_cast<size_t>(index)] = rec;
    } else {
        // The bar changes family: its record moves, and the labels of the later bars of the old family move
        // down one index so that each still names its record.
        std::vector<KThepDC>& from = bars(Dam, oldFamily);
        from.erase(from.begin() + index);
        for (int i = 0; i < doc.count(); ++i) {
            cad::Entity& e = doc.item(i);
            Family f;
            int k = 0, b = 0;
            // The moved bar is passed over because it gets its new label at the end. Other beams,
            // other families and bars before the gap keep theirs.
            if (e.handle == line || !parseLabel(e.label, f, k, &b) || b != beamIndex || f != oldFamily || k <= index)
                continue;
            const std::vector<std::string> parts = TachChuoi('-', e.label);
            // When record 1 of four leaves the list, labels 2 and 3 become 1 and 2.
            e.label = label(b, f, parts[2], k - 1);
        }
        bars(Dam, family).push_back(rec);
        index = static_cast<int>(bars(Dam, family).size()) - 1;
    }
    syncCounts(Dam);
    // Written last, when the family and index are final; until then the line may still carry its
    // old label.
    main->label = label(beamIndex, family, in.Lop, index);
    return true;
}

std::optional<GiaTriThanhThep> HienThongSoThep(cad::Document& doc, cad::Handle line, const Kdamlt& Dam) {
    cad::Entity* main = doc.find(line);
    if (main == nullptr) return std::nullopt;
    Family f;
    int index = 0;
    if (!parseLabel(main->label, f, index)) return std::nullopt;
    const std::vector<KThepDC>& list = bars(Dam, f);
    // A label whose index has outlived its record gives no values instead of reading past the
    // list.
    if (index >= static_cast<int>(list.size())) return std::nullopt;
    const KThepDC& b = list[static_cast<size_t>(index)];
    GiaTriThanhThep g;
    g.spnSHT = b.SH;
    g.spnSTT = b.ST;
    g.spnVTT = b.VT;
    double layer = 0;
    // The layer shown comes from the label, not from the record's Lop.
    parseNumber(TachChuoi('-', main->label)[2], layer);
    g.spnLopThep = static_cast<int>(layer);
    g.DK = std::to_string(b.DK);
    g.txtCDNT = formatNumber(b.lneo[0]);
    g.txtCDNP = formatNumber(b.lneo[1]);
    // Records count spans from 1 and the combo boxes count items from 0.
    g.cmbTTNDau = b.TDThep[0].TTNhip - 1;
    g.txtKCD = formatNumber(b.TDThep[0].TD);
    g.cmbTTNCuoi = b.TDThep[1].TTNhip - 1;
    g.txtKCC = formatNumber(b.TDThep[1].TD);
    g.cmbLoaiThep = b.LoaiThep == "T" ? 0 : 1;
    g.shape = std::to_string(b.ktt);
    g.thepCT = f == Family::CT;
    // Reading the values also hides the main line again, so the drawing is changed although the
    // beam is not.
    main->color = 250;
    main->displayState = cad::DisplayState::Hidden;
    return g;
}

} // namespace kp::reinforcement
