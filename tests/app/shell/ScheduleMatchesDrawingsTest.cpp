// The rebar schedules add up to the drawings, checked apart from the schedule's own code on the designed sample
// building and on a new project of 3 x 2 bays and three storeys made with "Tạo mới", whose beams along X form
// groups over the storeys (the middle storey's beam their representative) and whose four corner columns form
// one column group. The beam drawing of every storey and the column sheet are made through their menu items;
// the schedules are written through "Thống kê thép" to ".wxa" files read back with the sqlite3 shell and
// inserted into the drawing, whose weight lines are read back.
//
// What the drawings show is read from them: the stirrup lines of each beam elevation and the stirrup outlines
// of its cross-sections, the bar dots, stirrup outlines and bar callouts of every cell of the column sheet,
// each member's count in its beam title ("SL: n") or column caption ("S.lượng: n"); the bars' marks, counts and
// ends from the arranged bar data the drawings draw, their lengths measured here along the spans and storeys
// (side bars two at each level, and their ties, as the cross-sections draw them).
// Hooks of stirrups and laps of bars longer than a stock bar are not drawn: the weights take the schedule's hook
// allowance and a lap of kLap diameters per joint.

#include "DialogTestSupport.h"
#include "DesignedSample.h"
#include "ShellFixture.h"

#include "app/input/groups/GroupMembership.h"
#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/ViewControl.h"
#include "drawing/beams/KhungDam.h"
#include "drawing/beams/ThongSoVeDam.h"
#include "drawing/services/DocumentSetups.h"
#include "shared/model/TTaiThanh.h"
#include "tests/app/input/display/StoreyDialogDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Its own namespace: the test programs compile their files in batches, and helper names recur.
namespace kp::test::schedules {
namespace {

using input::test::click;
using input::test::onModal;

constexpr double kStock = 11700; // stock bar length, mm: a longer bar is lapped
constexpr int kLap = 30;         // lap length in diameters chosen in the schedule dialogs

// One bar mark of one member as an estimator orders it: `count` bars in one member, each `length` long (legs
// and hooks included, laps not); a stirrup also has its two sides.
struct Row {
    std::string mark;
    int d = 0;
    bool stirrup = false;
    double length = 0;
    double side1 = 0, side2 = 0;
    int count = 0;
};

struct Member {
    int copies = 0; // identical members
    std::vector<Row> rows;
};
using Schedule = std::map<std::string, Member>; // by member name

bool sameRow(const Row& a, const Row& b) {
    return a.mark == b.mark && a.d == b.d && a.stirrup == b.stirrup && std::fabs(a.length - b.length) <= 1.0 &&
           std::fabs(a.side1 - b.side1) <= 1.0 && std::fabs(a.side2 - b.side2) <= 1.0;
}

// Adds `r` to the rows, joining a row of the same mark, diameter and lengths.
void add(std::vector<Row>& rows, const Row& r) {
    for (Row& o : rows)
        if (sameRow(o, r)) {
            o.count += r.count;
            return;
        }
    rows.push_back(r);
}

std::string describe(const Row& r) {
    std::ostringstream o;
    o << "mark " << r.mark << " d" << r.d << (r.stirrup ? " stirrup " : " bar ") << r.length;
    if (r.stirrup)
        o << " (" << r.side1 << " x " << r.side2 << ")";
    o << " x" << r.count;
    return o.str();
}

// Every member and row of `drawn` in `listed` and the other way round, counts equal.
void expectSame(const Schedule& drawn, const Schedule& listed, const std::string& where) {
    SCOPED_TRACE(where);
    for (const auto& [name, m] : drawn) {
        const auto found = listed.find(name);
        if (found == listed.end()) {
            ADD_FAILURE() << name << " is drawn but not scheduled";
            continue;
        }
        EXPECT_EQ(found->second.copies, m.copies) << name;
        for (const Row& r : m.rows) {
            const auto it = std::find_if(found->second.rows.begin(), found->second.rows.end(),
                                         [&](const Row& o) { return sameRow(o, r); });
            if (it == found->second.rows.end()) {
                ADD_FAILURE() << name << ": drawn " << describe(r) << " is not scheduled";
            } else {
                EXPECT_EQ(it->count, r.count) << name << ": " << describe(r);
            }
        }
        for (const Row& r : found->second.rows) {
            if (r.stirrup) {
                EXPECT_GT(r.side1, 0) << name << ": " << describe(r);
                EXPECT_TRUE(r.side2 == -1 || r.side2 > 0) << name << ": " << describe(r);
            }
            if (std::none_of(m.rows.begin(), m.rows.end(), [&](const Row& o) { return sameRow(o, r); }))
                ADD_FAILURE() << name << ": scheduled " << describe(r) << " is not drawn";
        }
    }
    for (const auto& [name, m] : listed)
        if (!drawn.count(name))
            ADD_FAILURE() << name << " is scheduled but not drawn";
}

// The weight of the bars of `s` by diameter, kg: 0.00617 d² kg/m (7850 kg/m³), a bar longer than the stock
// length lapped by kLap diameters per joint.
std::map<int, double> weights(const Schedule& s) {
    std::map<int, double> w;
    for (const auto& [name, m] : s)
        for (const Row& r : m.rows) {
            double L = r.length;
            if (L > kStock && r.d >= 10)
                L += std::trunc(L / kStock) * kLap * r.d;
            w[r.d] += 7850.0 * std::numbers::pi * r.d * r.d / 4e6 * L / 1000 * r.count * m.copies;
        }
    return w;
}

// --- the ".wxa" file, read with the sqlite3 shell

std::vector<std::string> sqliteLines(const fs::path& file, const std::string& query) {
    const std::string cmd = "sqlite3 -separator '|' '" + file.string() + "' \"" + query + "\" 2>&1";
    std::vector<std::string> lines;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe)
        return lines;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) {
        std::string line = buf.data();
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        lines.push_back(line);
    }
    pclose(pipe);
    return lines;
}

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    std::string part;
    std::stringstream in(line);
    while (std::getline(in, part, '|'))
        out.push_back(part);
    if (!line.empty() && line.back() == '|')
        out.emplace_back();
    return out;
}

double num(const std::string& s) {
    return s.empty() ? 0.0 : std::stod(s);
}

// The schedule of a ".wxa" file: each row's length by its shape code (straight L2; one leg L1 + L2; two legs
// L1 + L2 + L3; cranked 2 L1 + 2 L2 + L3; closed stirrup 2 (L1 + L2 + M); single tie L1 + 2 M; hoop π D1 + 2 M).
Schedule readWxa(const fs::path& file) {
    Schedule s;
    const std::vector<std::string> lines = sqliteLines(
        file, "SELECT c.TenCauKien, c.SoluongCK, t.KTT, t.SoThanh, t.SH, t.DK, t.L1, t.L2, t.L3, t.M, t.D1 "
              "FROM BangCauKien c JOIN BangThanhThep t ON t.IDCauKien = c.IDCaukien ORDER BY t.IDThanhThep");
    for (const std::string& line : lines) {
        const std::vector<std::string> f = split(line);
        if (f.size() != 11) {
            ADD_FAILURE() << "sqlite3: " << line;
            continue;
        }
        Member& m = s[f[0]];
        m.copies = std::stoi(f[1]);
        Row r;
        const int ktt = std::stoi(f[2]);
        r.count = std::stoi(f[3]);
        r.mark = f[4];
        r.d = std::stoi(f[5]);
        const double L1 = num(f[6]), L2 = num(f[7]), L3 = num(f[8]), M = num(f[9]), D1 = num(f[10]);
        switch (ktt) {
        case 1:
            r.length = L2;
            break;
        case 5:
            r.length = L1 + L2;
            break;
        case 8:
            r.length = L1 + L2 + L3;
            break;
        case 27:
            r.length = 2 * L1 + 2 * L2 + L3;
            break;
        case 13:
            r.stirrup = true;
            r.side1 = std::min(L1, L2);
            r.side2 = std::max(L1, L2);
            r.length = 2 * (L1 + L2 + M);
            break;
        case 2:
            r.stirrup = true;
            r.side1 = L1;
            r.side2 = -1;
            r.length = L1 + 2 * M;
            break;
        case 15:
            r.stirrup = true;
            r.side1 = D1;
            r.side2 = -1;
            r.length = std::round(std::numbers::pi * D1 + 2 * M);
            break;
        default:
            ADD_FAILURE() << "shape code " << ktt;
            continue;
        }
        add(m.rows, r);
    }
    return s;
}

// The weight lines of the schedule table inserted into `doc` ("- Trọng lượng thép có đường kính %%cd  =  w kg;
// ..."), by diameter.
std::map<int, double> tableWeights(const cad::Document& doc) {
    std::map<int, double> w;
    const std::string head = "- Trọng lượng thép có đường kính %%c";
    for (int i = 0; i < doc.count(); ++i) {
        const auto* t = doc.item(i).as<cad::TextData>();
        if (!t || t->text.rfind(head, 0) != 0)
            continue;
        const std::string rest = t->text.substr(head.size());
        const std::size_t eq = rest.find('=');
        w[std::stoi(rest)] = std::stod(rest.substr(eq + 1));
    }
    return w;
}

void expectWeights(const std::map<int, double>& drawn, const std::map<int, double>& listed, const char* what) {
    for (const auto& [d, w] : drawn) {
        const auto found = listed.find(d);
        ASSERT_NE(found, listed.end()) << what << ": no weight of %%c" << d;
        EXPECT_NEAR(found->second, w, 0.005 * w) << what << ": %%c" << d;
    }
    EXPECT_EQ(listed.size(), drawn.size()) << what;
}

// --- beams: what each drawn beam shows

double spanStart(const Kdamlt& b, int span) {
    double x = 0;
    for (int i = 0; i + 1 < span && static_cast<std::size_t>(i) < b.Nhip.size(); ++i)
        x += b.Nhip[static_cast<std::size_t>(i)].ChieuDaiNhip;
    return x;
}
double along(const Kdamlt& b, const KTDThep& p) {
    return spanStart(b, p.TTNhip) + p.TD;
}

// A bar of the elevation: its straight run between its ends plus the legs its kind bends (kind 2 at the start,
// 3 at the end, 4 at both).
Row longitudinal(const Kdamlt& b, const KThepDC& bar) {
    Row r;
    r.mark = std::to_string(bar.SH);
    r.d = bar.DK;
    r.count = bar.ST;
    r.length = std::fabs(along(b, bar.TDThep[1]) - along(b, bar.TDThep[0]));
    if (bar.ktt == 2 || bar.ktt == 4)
        r.length += bar.lneo[0];
    if (bar.ktt == 3 || bar.ktt == 4)
        r.length += bar.lneo[1];
    return r;
}

// Draws the beam alone with the elevation routine of the beam drawing and reads back its stirrups: the vertical
// stirrup lines of the elevation (zones and hangers) and the sides of the stirrup outlines of its
// cross-sections, in mm.
struct DrawnStirrups {
    int lines = 0;
    std::set<std::pair<long, long>> sides;
    std::set<std::string> texts;
    std::string title;
};
DrawnStirrups drawBeam(const Kdamlt& beam) {
    cad::Document doc;
    drawing::KhoiTaoBanVeChiTiet(doc);
    drawing::KhoiTaoKieuDim(doc, 200.0);
    drawing::TrangThaiVeDam st;
    Kdamlt b = beam;
    drawing::KhoiTaoThongSoVeDam(st, b, 100.0);
    drawing::VeChiTietDam(doc, st, 0, b, 0.0, 0.0);
    double length = 0;
    for (const KNhip& n : beam.Nhip)
        length += n.ChieuDaiNhip;
    DrawnStirrups out;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (const auto* t = e.as<cad::TextData>()) {
            out.texts.insert(t->text);
            if (t->text.rfind("%%uDẦM ", 0) == 0)
                out.title = t->text;
        }
        if (e.layer != "Steel")
            continue;
        if (const auto* l = e.as<cad::LineData>(); l && l->start.x == l->end.x && l->start.x <= length + 1e-6)
            ++out.lines;
        if (const auto* p = e.as<cad::PolylineData>(); p && p->vertices.size() == 6 &&
                                                       p->vertices.front().x == p->vertices.back().x &&
                                                       p->vertices.front().y == p->vertices.back().y) {
            double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
            for (const cad::Point3& v : p->vertices) {
                x0 = std::min(x0, v.x);
                x1 = std::max(x1, v.x);
                y0 = std::min(y0, v.y);
                y1 = std::max(y1, v.y);
            }
            const long a = std::lround((x1 - x0) / st.TiLeMatCat);
            const long c = std::lround((y1 - y0) / st.TiLeMatCat);
            out.sides.insert({std::min(a, c), std::max(a, c)});
        }
    }
    return out;
}

// The ties of the side bars of `b`, which its sections draw round every level of side bars with the stirrup's
// mark and "A" and "%%c8a300": a tie across the stirrup's width with two hooks of the schedule's allowance, at
// 300 along the stirrup zones of every span, one for each level of the side bars there. Marked "*" like the
// stirrups (joinStirrups).
void addSideBarTies(const Kdamlt& b, const DrawnStirrups& drawn, std::vector<Row>& rows) {
    constexpr double kSpacing = 300;
    for (std::size_t s = 0; s < b.Nhip.size(); ++s) {
        double from = 1e300, to = -1e300;
        for (const KThDaiMC& z : b.ThDai)
            if (z.TDThep[0].TTNhip == static_cast<int>(s) + 1) {
                from = std::min(from, along(b, z.TDThep[0]));
                to = std::max(to, along(b, z.TDThep[1]));
                EXPECT_TRUE(b.ThepCT.empty() || drawn.texts.count(std::to_string(z.SH) + "A"))
                    << "tie mark " << z.SH << "A not drawn";
            }
        for (const KThepDC& g : b.ThepCT) {
            const double a = std::max(from, std::min(along(b, g.TDThep[0]), along(b, g.TDThep[1])));
            const double e = std::min(to, std::max(along(b, g.TDThep[0]), along(b, g.TDThep[1])));
            if (e <= a || g.ST <= 0)
                continue;
            EXPECT_TRUE(drawn.texts.count("%%c8a300")) << "ties not drawn";
            Row r;
            r.mark = "*";
            r.d = 8;
            r.stirrup = true;
            r.side1 = b.Nhip[s].LoaiTietDien.Rong - 2 * b.LopBVDam;
            r.side2 = -1;
            r.length = r.side1 + 2 * 60;
            r.count = g.ST * (static_cast<int>(std::floor((e - a) / kSpacing + 1e-9)) + 1);
            add(rows, r);
        }
    }
}

// The drawn beams of every storey as the schedule must list them: each beam's count from its title, its bars
// with their lengths along the spans, its stirrups from its elevation and cross-sections (one size per beam in
// these buildings: the spans of a beam share their section).
Schedule drawnBeams(const KArrArrDamLT& storeys) {
    Schedule s;
    for (const KArrDamLT& storey : storeys)
        for (const Kdamlt& b : storey) {
            if (!b.HienDam)
                continue;
            SCOPED_TRACE(b.Ten);
            const DrawnStirrups drawn = drawBeam(b);
            Member& m = s["Dầm " + b.Ten];
            EXPECT_TRUE(m.rows.empty()) << "drawn twice";
            m.copies = std::max(b.sld, 1);
            EXPECT_EQ(drawn.title, "%%uDẦM " + b.Ten + " (SL: " + std::to_string(m.copies) + ")");
            for (const auto* list : {&b.ThepDuoi, &b.ThepTren, &b.ThepCT})
                for (const KThepDC& bar : *list) {
                    Row r = longitudinal(b, bar);
                    // A side-bar group counts its levels: the sections draw two bars at each, one on each face.
                    if (list == &b.ThepCT)
                        r.count *= 2;
                    add(m.rows, r);
                    EXPECT_TRUE(drawn.texts.count(std::to_string(bar.SH))) << "mark " << bar.SH << " not drawn";
                }
            addSideBarTies(b, drawn, m.rows);
            if (drawn.lines == 0)
                continue;
            EXPECT_EQ(drawn.sides.size(), 1u) << "stirrup sizes of one beam";
            if (drawn.sides.empty())
                continue;
            // The stirrups of the beam: every line of its elevation, of the size its cross-sections show. Which
            // zone a line belongs to is not drawn, so the rows of the schedule are joined by diameter and sides
            // (joinStirrups); each zone's mark is drawn. The hooks are not drawn: the length takes the
            // schedule's hook allowance.
            std::set<int> diameters;
            for (const KThDaiMC& z : b.ThDai) {
                diameters.insert(z.DK);
                EXPECT_TRUE(drawn.texts.count(std::to_string(z.SH))) << "stirrup mark " << z.SH << " not drawn";
            }
            for (const KNhip& n : b.Nhip)
                for (const KDamPhu& dp : n.damphu)
                    if (dp.ThepGC.SoThanhT + dp.ThepGC.SoThanhP > 0)
                        diameters.insert(dp.ThepGC.DK);
            EXPECT_EQ(diameters.size(), 1u) << "stirrup diameters of one beam";
            Row r;
            r.mark = "*";
            r.d = *diameters.begin();
            r.stirrup = true;
            r.side1 = static_cast<double>(drawn.sides.begin()->first);
            r.side2 = static_cast<double>(drawn.sides.begin()->second);
            r.length = 2 * (r.side1 + r.side2 + (r.d >= 6 ? 60 : 50));
            r.count = drawn.lines;
            add(m.rows, r);
        }
    return s;
}

// The stirrup rows of each member joined into one row per diameter and sides, marked "*".
Schedule joinStirrups(const Schedule& s) {
    Schedule out;
    for (const auto& [name, m] : s) {
        Member& o = out[name];
        o.copies = m.copies;
        for (Row r : m.rows) {
            if (r.stirrup)
                r.mark = "*";
            add(o.rows, r);
        }
    }
    return out;
}

// --- columns: what the column sheet shows in each cell

// The column sheet's table as its lines draw it (on "Dimension" in colour 2): the stacks' columns right of the
// four fixed ones (x from 3000), the storey groups' rows above the header row (y from 350). A cell is 2000
// wide and high, or larger where its section needs more.
struct SheetGrid {
    std::vector<double> x; // x[c - 1]: left line of stack c
    std::vector<double> y; // y[g - 1]: floor of storey group g
    bool inCell(const cad::Point3& p, int c, int g) const {
        const auto at = [](const std::vector<double>& v, int k) { return v[static_cast<std::size_t>(k)]; };
        return c >= 1 && g >= 1 && c < static_cast<int>(x.size()) && g < static_cast<int>(y.size()) &&
               p.x >= at(x, c - 1) && p.x < at(x, c) && p.y >= at(y, g - 1) && p.y < at(y, g);
    }
};

SheetGrid sheetGrid(const cad::Document& doc) {
    std::set<double> xs, ys;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        const auto* l = e.as<cad::LineData>();
        if (!l || e.layer != "Dimension" || e.color != 2)
            continue;
        if (l->start.x == l->end.x && l->start.x >= 3000)
            xs.insert(l->start.x);
        if (l->start.y == l->end.y && l->start.y >= 350)
            ys.insert(l->start.y);
    }
    return {std::vector<double>(xs.begin(), xs.end()), std::vector<double>(ys.begin(), ys.end())};
}

struct DrawnCell {
    int dots = 0;
    std::vector<std::pair<double, double>> outlines; // closed stirrup outlines, sides in mm
    std::set<std::string> texts;
};

std::map<std::pair<int, int>, DrawnCell> readSheet(const cad::Document& doc, const KDuLieuCot& data) {
    std::map<std::pair<int, int>, DrawnCell> cells;
    const int stacks = oneBasedCount(data.mtcot);
    const int groups = oneBasedCount(data.mttang);
    const double s = data.TiLeMC > 0 ? data.TiLeMC : 1.0;
    const SheetGrid grid = sheetGrid(doc);
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        cad::Point3 at;
        if (const auto* t = e.as<cad::TextData>())
            at = t->position;
        else if (const auto* c = e.as<cad::CircleData>())
            at = c->center;
        else if (const auto* p = e.as<cad::PolylineData>(); p && !p->vertices.empty())
            at = p->vertices.front();
        else
            continue;
        for (int c = 1; c <= stacks; ++c)
            for (int g = 1; g <= groups; ++g) {
                if (!grid.inCell(at, c, g))
                    continue;
                DrawnCell& cell = cells[{c, g}];
                if (const auto* t = e.as<cad::TextData>())
                    cell.texts.insert(t->text);
                if (e.as<cad::CircleData>() && e.fill.style == cad::FillStyle::Solid)
                    ++cell.dots;
                if (e.layer != "Steel")
                    continue;
                if (const auto* p = e.as<cad::PolylineData>(); p && p->vertices.size() == 6 &&
                                                               p->vertices.front().x == p->vertices.back().x &&
                                                               p->vertices.front().y == p->vertices.back().y) {
                    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
                    for (const cad::Point3& v : p->vertices) {
                        x0 = std::min(x0, v.x);
                        x1 = std::max(x1, v.x);
                        y0 = std::min(y0, v.y);
                        y1 = std::max(y1, v.y);
                    }
                    cell.outlines.push_back({(x1 - x0) / s, (y1 - y0) / s});
                }
            }
    }
    return cells;
}

// The column stacks of the sheet as the schedule must list them. Bars: each cell's dots, by the marks and
// diameters of the section drawn there, each storey of the group one bar: lapped 30 d above the floor into the
// group above, bent 30 d at the top of the stack (the sheet's splice sketch). Stirrups: each closed outline of
// the cell (inner stirrups are drawn 0.75 of the drawing diameter apart from the bars, so within that of the
// section's stirrup corners), set at its spacing from every floor up, a stirrup standing on the floor of a
// storey with stirrups of its own counted with that storey.
Schedule drawnColumns(const cad::Document& sheet, const KDuLieuCot& data) {
    EXPECT_EQ(data.KieuNoiThep, 1) << "the lengths below are the lapped splice's";
    const auto cells = readSheet(sheet, data);
    const double s = data.TiLeMC > 0 ? data.TiLeMC : 1.0;
    const double slack = 1.5 * data.DkThep / s + 1.0;
    const int groups = oneBasedCount(data.mttang);
    Schedule out;
    for (int c = 1; c <= oneBasedCount(data.mtcot); ++c) {
        const KCOT& col = data.mtcot[static_cast<std::size_t>(c)];
        SCOPED_TRACE(col.tencot);
        Member& m = out["Cột " + col.tencot];
        // The stack's count from its caption on the sheet.
        const std::string caption = col.tencot + " (S.lượng: ";
        for (int i = 0; i < sheet.count(); ++i)
            if (const auto* t = sheet.item(i).as<cad::TextData>(); t && t->text.rfind(caption, 0) == 0)
                m.copies = std::stoi(t->text.substr(caption.size()));
        EXPECT_GT(m.copies, 0) << "no caption with the count";
        const auto drawnAt = [&](int g) -> const KmcThepCot* {
            if (g < 1 || g > groups || static_cast<std::size_t>(g) >= col.MCthep.size())
                return nullptr;
            const KmcThepCot& S = col.MCthep[static_cast<std::size_t>(g)];
            return S.bmc != 0 ? &S : nullptr;
        };
        for (int g = 1; g <= groups; ++g) {
            const KmcThepCot* S = drawnAt(g);
            if (!S)
                continue;
            SCOPED_TRACE("storey group " + std::to_string(g));
            const Ktang& t = data.mttang[static_cast<std::size_t>(g)];
            const auto cell = cells.find({c, g});
            if (cell == cells.end()) {
                ADD_FAILURE() << "nothing drawn in the cell";
                continue;
            }
            const int bars = oneBasedCount(S->Thep);
            EXPECT_EQ(cell->second.dots, bars);
            // A bar lapped into the group above and one bent at the top of the stack are equally long.
            const KmcThepCot* above = drawnAt(g + 1);
            for (int i = 1; i <= bars; ++i) {
                const KThep& b = S->Thep[static_cast<std::size_t>(i)];
                Row r;
                r.mark = std::to_string(b.shi);
                r.d = b.dk;
                r.count = t.sltang;
                r.length = t.htang + 30.0 * b.dk;
                add(m.rows, r);
                EXPECT_TRUE(cell->second.texts.count(r.mark)) << "mark " << r.mark << " not drawn";
            }
            const int ties = oneBasedCount(S->Thepdai);
            const bool tiesAbove = above && oneBasedCount(above->Thepdai) > 0;
            std::vector<std::pair<double, double>> outlines = cell->second.outlines;
            for (int i = 1; i <= ties; ++i) {
                const KThepDai& d = S->Thepdai[static_cast<std::size_t>(i)];
                if (d.kct <= 0 || d.kieu != 0)
                    continue;
                // This stirrup's outline: the drawn one nearest the stirrup's corners.
                const double w = std::fabs(d.xVe[1] - d.xVe[0]) / s, h = std::fabs(d.yVe[3] - d.yVe[0]) / s;
                const auto near = std::min_element(outlines.begin(), outlines.end(), [&](const auto& a, const auto& b) {
                    return std::fabs(a.first - w) + std::fabs(a.second - h) <
                           std::fabs(b.first - w) + std::fabs(b.second - h);
                });
                if (near == outlines.end()) {
                    ADD_FAILURE() << "stirrup " << i << " not drawn";
                    continue;
                }
                EXPECT_NEAR(near->first, w, slack) << "stirrup " << i;
                EXPECT_NEAR(near->second, h, slack) << "stirrup " << i;
                outlines.erase(near);
                // Every storey of the group from its floor at the spacing; the last on the next floor belongs
                // to the storey above when that has stirrups.
                int count = 0;
                for (int k = 0; k < t.sltang; ++k) {
                    std::set<long> at;
                    for (double z = 0; z <= t.htang + 1e-3; z += d.kct)
                        at.insert(std::lround(z));
                    const bool nextHasStirrups = k + 1 < t.sltang || tiesAbove;
                    if (nextHasStirrups && at.count(std::lround(t.htang)))
                        at.erase(std::lround(t.htang));
                    count += static_cast<int>(at.size());
                }
                Row r;
                r.mark = std::to_string(d.shi);
                r.d = d.dk;
                r.stirrup = true;
                r.side1 = std::min(std::round(w), std::round(h));
                r.side2 = std::max(std::round(w), std::round(h));
                r.length = 2 * (r.side1 + r.side2 + (d.dk >= 8 ? 60 : 50));
                r.count = count;
                add(m.rows, r);
            }
        }
    }
    return out;
}

// --- the fixture

class ScheduleMatchesDrawings : public ShellTest {
protected:
    bool runDesign() { return runDesignThroughWindow(window()); }

    void drawThroughMenu(const char* item, int storey, const char* kind) {
        ASSERT_EQ(itemState(item), 1) << item;
        onModal("TFormXemtheotang", [storey, kind](QDialog* d) {
            chooseStoreyAndKind(d, storey, kind);
            click(d, "Bt_DongY");
        });
        window().item(item)->trigger();
        QApplication::processEvents();
        for (const auto& m : notifier.messages())
            if (m.text.rfind("Các mặt cắt sau không đạt", 0) != 0 && m.text.rfind("Các dầm sau", 0) != 0)
                ADD_FAILURE() << item << ": message \"" << m.text << "\"";
        notifier.clear();
    }

    // "Thống kê thép" of beams (all groups) or columns (every group ticked), written to `file` or (no file)
    // inserted into the detail drawing, by diameter, lapped at kLap diameters.
    void schedule(bool beams, const fs::path& file) {
        const char* output = file.empty() ? "RadChenBV" : "RadXuatWexa";
        bool shown = false;
        onModal(beams ? "TFormChonXuatThongKe" : "TFormChonCotXuatThongKe", [&](QDialog* d) {
            shown = true;
            if (beams)
                d->findChild<QRadioButton*>("RadNhom")->click();
            d->findChild<QComboBox*>("CbCDNT")->setCurrentText(QString::number(kLap));
            d->findChild<QCheckBox*>("ChkTKTheoTungLoai")->setChecked(true);
            d->findChild<QRadioButton*>(output)->click();
            click(d, "Bt_DongY");
        });
        nextFile = file.string();
        notifier.scriptAnswer(ui::Answer::No);
        QAction* a = window().item(beams ? "miThongKeThepDam" : "miThongKeThepCot");
        a->setEnabled(true);
        a->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(file.empty() || fs::exists(file)) << file;
    }

    // Every storey's beam drawing and the column sheet through the menus, then both schedules to files and
    // into the drawing: each equal to what the drawings show.
    void checkEverySchedule() {
        ProjectTables& p = window().project();
        // Every group on show, as a user shows them all.
        for (TNhomDam& g : p.groups.DsNhomDam)
            g.HienThi = true;
        for (TNhomCot& g : p.groups.DsNhomCot)
            g.HienThi = true;

        ASSERT_NO_FATAL_FAILURE(drawThroughMenu("miBVCot", 1, "RadBanVeCot"));
        const Schedule columns = drawnColumns(drawing(), p.DuLieuCot);
        ASSERT_FALSE(columns.empty());

        int shown = 0;
        for (std::size_t k = 1; k < p.model.MangTang.size(); ++k) {
            ASSERT_NO_FATAL_FAILURE(drawThroughMenu("miBVDam", static_cast<int>(k), "RadBanVeDam"));
            for (const Kdamlt& b : p.DuLieuDamLT.at(k))
                shown += b.HienDam;
        }
        ASSERT_GT(shown, 0);
        const Schedule beams = drawnBeams(p.DuLieuDamLT);

        const fs::path beamFile = projects() / "dam.wxa";
        const fs::path columnFile = projects() / "cot.wxa";
        schedule(true, beamFile);
        schedule(false, columnFile);
        expectSame(beams, joinStirrups(readWxa(beamFile)), "beams, .wxa");
        expectSame(columns, readWxa(columnFile), "columns, .wxa");

        // The tables' weights by diameter against the drawn bars'.
        schedule(true, {});
        expectWeights(weights(beams), tableWeights(drawing()), "beams");
        schedule(false, {});
        expectWeights(weights(columns), tableWeights(drawing()), "columns");
    }

    cad::Document& drawing() { return window().views().VDBanVe().document(); }
};

TEST_F(ScheduleMatchesDrawings, DesignedSample) {
    fs::path file;
    ASSERT_NO_FATAL_FAILURE(file = copySampleBuilding());
    start({QString::fromStdString(file.string())});
    ASSERT_TRUE(window().DaMoCongTrinh());
    ASSERT_TRUE(runDesign());
    ProjectTables& p = window().project();
    applyBeamGroups(p.model, p.groups.DsNhomDam);
    // The sample's columns are never grouped: each column name its own group.
    if (p.groups.DsNhomCot.empty()) {
        std::set<std::string> names;
        for (const TGraphLine& t : p.model.MangThanh)
            if (t.Parallel == 3 && names.insert(t.TenCotMe).second) {
                TNhomCot g;
                g.Ten = g.TenCu = g.DaiDien = t.TenCotMe;
                g.DanhSachCot = {t.TenCotMe};
                p.groups.DsNhomCot.push_back(g);
            }
    }
    applyColumnGroups(p.model, p.groups.DsNhomCot);
    notifier.clear();
    checkEverySchedule();
}

// The new building as made, and with its beams 800 deep: a level of side bars, drawn two at a level with a tie
// round them in every section.
class NewBuilding : public ScheduleMatchesDrawings, public ::testing::WithParamInterface<double> {};

TEST_P(NewBuilding, BeamAndColumnGroups) {
    start();
    onModal("TFormChonKieuTaoMoi", [](QDialog* k) {
        onModal("TFormNew", [](QDialog* d) {
            const std::pair<const char*, const char*> fields[] = {
                {"Ed_bX", "3"}, {"Ed_By", "2"}, {"Ed_Lx", "6"}, {"Ed_Ly", "5"}, {"Ed_st", "3"}};
            for (const auto& [name, value] : fields)
                d->findChild<QLineEdit*>(name)->setText(value);
            onModal("TFormGanTDBanDau", [](QDialog* g) { g->findChild<QPushButton*>("BtnOK")->click(); });
            d->findChild<QPushButton*>("BtnOK")->click();
        });
        k->findChild<QPushButton*>("BtnMacDinh")->click();
    });
    window().item("minew")->trigger();
    ASSERT_TRUE(window().DaMoCongTrinh());
    ProjectTables& p = window().project();
    Model& m = p.model;
    ASSERT_EQ(m.MangTang.size(), 4u);
    if (const double depth = GetParam(); depth > 0)
        for (TTietDien& t : m.DsTietDien)
            if (t.TenTietDien.rfind("D", 0) == 0)
                t.Chieucao = depth;

    // A dead load of 1.2 T/m on every beam, the standard combinations.
    for (TGraphLine& t : m.MangThanh) {
        if (t.Parallel == 3)
            continue;
        t.TT.at(0).SoTTT = 1;
        t.TT.at(0).Tai[1] = taiPhanBoDeuTrongLuc(1.2);
    }
    onModal("TFormSolieutohop", [](QDialog* d) {
        click(d, "BtnMacdinh");
        click(d, "BtnTaoToHop");
        click(d, "BtnDongy");
    });
    window().item("miToHopTaiTrong")->trigger();

    // The beams along X of one line form a group over the three storeys, represented by the middle storey's
    // beam; the four corner columns form one group.
    const auto node = [&](int n) -> const T3DPoint& {
        for (const T3DPoint& q : m.MangNut)
            if (q.Ten == n)
                return q;
        return m.MangNut.front();
    };
    std::map<long, std::map<double, std::string>> lines; // y (mm) -> level -> parent
    double xMax = 0, yMax = 0;
    for (const TGraphLine& t : m.MangThanh) {
        const T3DPoint& a = node(t.StartPoint);
        xMax = std::max(xMax, a.x);
        yMax = std::max(yMax, a.y);
        if (t.Parallel == 1)
            lines[std::lround(a.y * 1000)][a.z] = t.TenDamMe;
    }
    ASSERT_EQ(lines.size(), 3u);
    std::vector<TNhomDam>& beamGroups = p.groups.DsNhomDam;
    int n = 0;
    for (const auto& [y, parents] : lines) {
        ASSERT_EQ(parents.size(), 3u);
        TNhomDam g;
        g.Ten = g.TenCu = "NX" + std::to_string(++n);
        g.KieuNhom = true;
        g.HienThi = true;
        for (const auto& [z, parent] : parents)
            g.DanhSachDam.push_back(parent);
        g.DaiDien = g.DanhSachDam[1];
        g.CaoDo = std::to_string(std::next(parents.begin())->first);
        for (TNhomDam& single : beamGroups)
            if (!single.KieuNhom &&
                std::find(g.DanhSachDam.begin(), g.DanhSachDam.end(), single.Ten) != g.DanhSachDam.end())
                single.DaNhom = true;
        beamGroups.push_back(g);
    }
    TNhomCot corners;
    corners.Ten = corners.TenCu = "CG";
    corners.KieuNhom = true;
    corners.HienThi = true;
    for (const TGraphLine& t : m.MangThanh) {
        if (t.Parallel != 3)
            continue;
        const T3DPoint& a = node(t.StartPoint);
        const bool corner = (a.x < 1e-6 || a.x > xMax - 1e-6) && (a.y < 1e-6 || a.y > yMax - 1e-6);
        if (corner &&
            std::find(corners.DanhSachCot.begin(), corners.DanhSachCot.end(), t.TenCotMe) == corners.DanhSachCot.end())
            corners.DanhSachCot.push_back(t.TenCotMe);
    }
    ASSERT_EQ(corners.DanhSachCot.size(), 4u);
    corners.DaiDien = corners.DanhSachCot.front();
    for (TNhomCot& single : p.groups.DsNhomCot)
        if (!single.KieuNhom &&
            std::find(corners.DanhSachCot.begin(), corners.DanhSachCot.end(), single.Ten) != corners.DanhSachCot.end())
            single.DaNhom = true;
    p.groups.DsNhomCot.push_back(corners);
    applyBeamGroups(m, beamGroups);
    applyColumnGroups(m, p.groups.DsNhomCot);

    nextFile = (projects() / "Moi.tzk").string();
    ASSERT_TRUE(runDesign());
    ASSERT_TRUE(p.CongTrinh.Flag.KQTK_Dam && p.CongTrinh.Flag.KQTK_Cot) << "the new project is not designed";
    notifier.clear();
    checkEverySchedule();
    // The groups are drawn as groups: a beam group of three, the corner columns four.
    const Schedule drawnGroups = drawnBeams(p.DuLieuDamLT);
    for (int i = 1; i <= 3; ++i) {
        const auto found = drawnGroups.find("Dầm NX" + std::to_string(i));
        ASSERT_NE(found, drawnGroups.end()) << "NX" << i;
        EXPECT_EQ(found->second.copies, 3);
    }
    int cornerCount = 0;
    for (int c = 1; c <= oneBasedCount(p.DuLieuCot.mtcot); ++c)
        if (const KCOT& col = p.DuLieuCot.mtcot[static_cast<std::size_t>(c)]; col.tencot == "CG")
            cornerCount = col.sl;
    EXPECT_EQ(cornerCount, 4);
}

INSTANTIATE_TEST_SUITE_P(ScheduleMatchesDrawings, NewBuilding, ::testing::Values(0.0, 0.8),
                         [](const ::testing::TestParamInfo<double>& i) {
                             return std::string(i.param > 0 ? "DeepBeams" : "AsMade");
                         });

} // namespace
} // namespace kp::test::schedules
