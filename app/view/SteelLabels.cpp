// Required steel areas in the 2D view: the beam and column results of the design run (table BangThep of
// the working database) written beside the members of the plane.
//
// A row belongs to the member at position ID - 1 of the member array, as the design run writes it, and is
// written only when its stored midpoint (millimetres) agrees with that member's midpoint within 2 mm: after
// an edit that moved members in the array, results are never written on the wrong member. The rows are
// read through a connection of this operation's own, opened only here. Results the design results check finds
// stale are still written, under a red line on layer "KetQuaKhongKhop" that says why they do not match.

#include "app/project/DesignResultsCheck.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/LabelPlacement.h"
#include "shared/model/NameIndex.h"
#include "app/view/PlaneHelpers.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "app/view/ViewHost.h"
#include "shared/db/Connection.h"
#include "shared/db/Statement.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <unordered_map>

namespace kp {

using namespace view2d;

namespace {

constexpr const char* kLopKetQuaKhongKhop = "KetQuaKhongKhop";

struct DongThep {
    int ID = 0;
    std::string Fadamt, Fadamd, Fadamt3MC, Fadamd3MC, fa3cott, fa2cott;
    bool coFa3 = false, coFa2 = false;
    double xm = 0, ym = 0, zm = 0, zd = 0, zc = 0;
};

const char* const kCot = "SELECT ID, Fadamt, fadamd, Fadamt3MC, fadamd3Mc, fa3cott, fa2cott, xm, ym, zm, zd, zc "
                         "FROM BangThep";

std::vector<DongThep> docDong(db::Connection& c, const std::string& where, const db::Params& params = {}) {
    std::vector<DongThep> out;
    db::Statement st(c.handle(), std::string(kCot) + where, params);
    auto text = [&](int i, bool* co = nullptr) {
        const db::DbValue v = st.column(i);
        if (co) *co = !v.isNull();
        return v.isNull() ? std::string() : v.toString();
    };
    auto so = [&](int i) {
        const db::DbValue v = st.column(i);
        return v.isNull() ? 0.0 : v.toDouble();
    };
    while (st.step()) {
        DongThep r;
        r.ID = static_cast<int>(st.column(0).isNull() ? 0 : st.column(0).toInt());
        r.Fadamt = text(1);
        r.Fadamd = text(2);
        r.Fadamt3MC = text(3);
        r.Fadamd3MC = text(4);
        r.fa3cott = text(5, &r.coFa3);
        r.fa2cott = text(6, &r.coFa2);
        r.xm = so(7), r.ym = so(8), r.zm = so(9), r.zd = so(10), r.zc = so(11);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<int> docID(db::Connection& c, const std::string& sql, const db::Params& params) {
    std::vector<int> out;
    db::Statement st(c.handle(), sql, params);
    while (st.step())
        if (!st.column(0).isNull()) out.push_back(static_cast<int>(st.column(0).toInt()));
    return out;
}

// Splits a column text at its first "-" into the bottom and top areas, leading blanks removed; a text
// without "-" is all top area.
void tach(const std::string& s, std::string& duoi, std::string& tren) {
    auto trim = [](std::string v) {
        const size_t i = v.find_first_not_of(' ');
        return i == std::string::npos ? std::string() : v.substr(i);
    };
    const size_t i = s.find('-');
    if (i == std::string::npos) {
        duoi.clear();
        tren = trim(s);
    } else {
        duoi = trim(s.substr(0, i));
        tren = trim(s.substr(i + 1));
    }
}

} // namespace

void TDoHoa::VeNhanThep(const CurrentPlane& cp, const std::vector<int>& dsThanh, double TH) {
    const std::string tep = m_host.TepCSDLLamViec();
    if (tep.empty()) return;
    const Model& m = m_project.model;
    const double k = HS.HSmm, T = 1 / k;
    const Mp p = matPhang(cp);
    const NameIndex nut(m.MangNut);
    cad::Document& d = m_vd2D.document();

    // Position of each member in the plane list (-1: not in the plane).
    std::vector<int> trongMP(m.MangThanh.size(), -1);
    for (size_t i = 0; i < dsThanh.size(); ++i) trongMP[static_cast<size_t>(dsThanh[i])] = static_cast<int>(i);

    // The member the row belongs to when the row's midpoint agrees with the member's; -1 otherwise.
    auto thanhCua = [&](const DongThep& r, const T3DPoint** a = nullptr) -> int {
        const int id = r.ID - 1;
        if (id < 0 || id >= static_cast<int>(m.MangThanh.size())) return -1;
        const TGraphLine& t = m.MangThanh[static_cast<size_t>(id)];
        const int i = nut(t.StartPoint), j = nut(t.StopPoint);
        if (i < 0 || j < 0) return -1;
        const T3DPoint& n1 = m.MangNut[static_cast<size_t>(i)];
        const T3DPoint& n2 = m.MangNut[static_cast<size_t>(j)];
        if (std::fabs((n1.x + n2.x) / 2 * k - r.xm) > 2 || std::fabs((n1.y + n2.y) / 2 * k - r.ym) > 2 ||
            std::fabs((n1.z + n2.z) / 2 * k - r.zm) > 2)
            return -1;
        if (a) *a = &n1;
        return id;
    };
    auto gocThanh = [&](int id) {
        const TGraphLine& t = m.MangThanh[static_cast<size_t>(id)];
        double u1, v1, u2, v2;
        chieu(p, m.MangNut[static_cast<size_t>(nut(t.StartPoint))], u1, v1);
        chieu(p, m.MangNut[static_cast<size_t>(nut(t.StopPoint))], u2, v2);
        return TinhGocXoay(u1 * k, v1 * k, u2 * k, v2 * k);
    };
    auto viet = [&](const std::string& text, double x, double y, double rotation, int vCode, const char* layer,
                    int color = -1, int hCode = 6) -> cad::Entity& {
        cad::Entity& e = AddText(m_vd2D, text, x, y, TH);
        e.as<cad::TextData>()->setAlignmentCodes(vCode, hCode);
        e.as<cad::TextData>()->rotation = rotation;
        if (color >= 0) e.color = color;
        d.setLayer(e, layer);
        return e;
    };
    // The beam texts, placed clear of the column texts once those are written: each with the direction it
    // may move in along its beam (0: both ways).
    struct ChuDam {
        cad::Entity* e;
        double ux, uy; // along the beam, view units
        int huong;     // 1 towards the end node, -1 towards the start node, 0 either
        double choPhep; // how far it may move
    };
    std::vector<ChuDam> chuDam;
    struct ChuCot {
        cad::Entity* e;
        double cx, cy; // the column's centre
    };
    std::vector<ChuCot> chuCot;
    auto vietDam = [&](const DongThep& r, int id) {
        const std::string& tren = HienThi3MCThepDam ? r.Fadamt3MC : r.Fadamt;
        const std::string& duoi = HienThi3MCThepDam ? r.Fadamd3MC : r.Fadamd;
        const double E = gocThanh(id);
        double px, py;
        chieu(p, r.xm, r.ym, r.zm, px, py);
        const TGraphLine& t = m.MangThanh[static_cast<size_t>(id)];
        double u1, v1, u2, v2;
        chieu(p, m.MangNut[static_cast<size_t>(nut(t.StartPoint))], u1, v1);
        chieu(p, m.MangNut[static_cast<size_t>(nut(t.StopPoint))], u2, v2);
        const double L = std::hypot(u2 - u1, v2 - v1) * k;
        const double ux = std::cos(E), uy = std::sin(E);
        const double s = uy * 0.25 * TH, c = ux * 0.25 * TH;
        // The top steel stands above the beam, the bottom steel hangs below it.
        if (!tren.empty()) {
            // The three-station text ("start<blanks>end") is written as its two values at the beam's ends.
            const size_t g = tren.find("  ");
            const size_t cuoi = tren.find_last_of(' ');
            if (g != std::string::npos && cuoi != std::string::npos && cuoi + 1 < tren.size() && L > 0) {
                const std::string a = tren.substr(0, g), b = tren.substr(cuoi + 1);
                const double lui = 0.5 * L - TH;
                cad::Entity& ea = viet(a, px - s - lui * ux, py + c - lui * uy, E, 8, "ThepDam", 11, 0);
                cad::Entity& eb = viet(b, px - s + lui * ux, py + c + lui * uy, E, 8, "ThepDam", 11, 2);
                chuDam.push_back({&ea, ux, uy, 1, 0.5 * L});
                chuDam.push_back({&eb, ux, uy, -1, 0.5 * L});
            } else {
                chuDam.push_back({&viet(tren, px - s, py + c, E, 8, "ThepDam", 11), ux, uy, 0, 0.5 * L});
            }
        }
        if (!duoi.empty()) chuDam.push_back({&viet(duoi, px + s, py - c, E, 0, "ThepDam"), ux, uy, 0, 0.5 * L});
    };
    // Column texts take their places first; beam texts then move along their beams (then away from them)
    // until they cover no other steel text.
    auto datChuDam = [&] {
        DatNhanKhongChong dat(d, {"ThepDam", "ThepCot"});
        // A place inside the window before one across its edge, as for the other values of the view.
        dat.giuTrongKhung(DatNhanKhongChong::khungNhin(m_vd2D.viewport()));
        // Column texts of the plan keep to their face, its inner and outer value together. Where a beam or an
        // axis through the column's centre runs across them, or other values stand there, they slide along the
        // face off the centre line: into the corner on the left of the outward direction first, so that the
        // values of the four faces take four different corners, else into the other one; then they move
        // straight out from the column. The column texts of an elevation stay.
        struct NhomCot {
            std::vector<cad::Entity*> chu;
            double cx, cy, nx, ny; // the column's centre; the outward direction of the face
        };
        std::vector<NhomCot> nhomCot;
        std::unordered_map<const cad::Entity*, size_t> cuaNhom;
        std::map<std::tuple<double, double, long long, long long>, size_t> theoMat;
        for (const ChuCot& c : chuCot) {
            const cad::Point3& p0 = c.e->as<cad::TextData>()->position;
            double nx = p0.x - c.cx, ny = p0.y - c.cy;
            const double l = std::hypot(nx, ny);
            if (l > 0) nx /= l, ny /= l;
            const auto khoa = std::tuple{c.cx, c.cy, std::llround(nx * 1e6), std::llround(ny * 1e6)};
            auto [it, moi] = theoMat.try_emplace(khoa, nhomCot.size());
            if (moi) nhomCot.push_back({{}, c.cx, c.cy, nx, ny});
            nhomCot[it->second].chu.push_back(c.e);
            cuaNhom[c.e] = it->second;
        }
        auto datNhomCot = [&](const NhomCot& g) {
            std::vector<std::pair<double, double>> dich;
            cad::Extents x;
            for (cad::Entity* e : g.chu) {
                const cad::Extents b = d.extentsOf(*e);
                if (!b.isEmpty()) x.add(b.min), x.add(b.max);
            }
            const double dx = g.nx, dy = g.ny;
            if ((dx != 0 || dy != 0) && !x.isEmpty()) {
                // How far each slide goes: the values' box from the centre line to its far side, and a gap.
                std::vector<std::pair<double, double>> truot;
                for (const double huong : {1.0, -1.0}) {
                    const double ux = -huong * dy, uy = huong * dx;
                    const double xa = ux > 0 ? g.cx - x.min.x : ux < 0 ? x.max.x - g.cx : 0;
                    const double ya = uy > 0 ? g.cy - x.min.y : uy < 0 ? x.max.y - g.cy : 0;
                    const double t = std::max(xa * std::fabs(ux) + ya * std::fabs(uy), 0.0) + 0.25 * TH;
                    truot.push_back({ux * t, uy * t});
                }
                // Off the line, straight out, further along the face (past a dimension's tick, say), then off the
                // line and out.
                for (const auto& [sx, sy] : truot) dich.push_back({sx, sy});
                for (int j = 1; j <= 6; ++j) dich.push_back({dx * 0.3 * TH * j, dy * 0.3 * TH * j});
                for (int k = 1; k <= 3; ++k)
                    for (const auto& [sx, sy] : truot) {
                        const double l = std::hypot(sx, sy), them = 1 + 0.5 * TH * k / l;
                        dich.push_back({sx * them, sy * them});
                    }
                for (const auto& [sx, sy] : truot)
                    for (int j = 1; j <= 6; ++j) dich.push_back({sx + dx * 0.3 * TH * j, sy + dy * 0.3 * TH * j});
                // Where a dimension line or the leaders to the bubbles leave no room beside the column, beyond
                // them: further out, on the centre line or off it, up to six text heights.
                for (int j = 7; j <= 20; ++j) {
                    dich.push_back({dx * 0.3 * TH * j, dy * 0.3 * TH * j});
                    for (const auto& [sx, sy] : truot) dich.push_back({sx + dx * 0.3 * TH * j, sy + dy * 0.3 * TH * j});
                }
                // Where the other faces' values fill both corners and a leader to a bubble runs out along the
                // centre line: further along the face, past those values, and out.
                for (int k = 1; k <= 6; ++k)
                    for (int j = 1; j <= 10; ++j)
                        for (const auto& [sx, sy] : truot) {
                            const double l = std::hypot(sx, sy), them = 1 + 0.5 * TH * k / l;
                            dich.push_back({sx * them + dx * 0.3 * TH * j, sy * them + dy * 0.3 * TH * j});
                        }
            }
            dat.dat(g.chu, dich);
        };
        // The values a line runs across take their places first; those that could stay where they are then
        // keep clear of them, sliding into a corner left free where they must.
        std::vector<bool> catDuong(nhomCot.size());
        for (size_t k = 0; k < nhomCot.size(); ++k) catDuong[k] = dat.catDuong(nhomCot[k].chu);
        for (const bool luot : {true, false})
            for (int i = 0; i < d.count(); ++i) {
                cad::Entity& e = d.item(i);
                if (e.layer != "ThepCot" || e.kind() != cad::EntityKind::Text) continue;
                if (auto it = cuaNhom.find(&e); it != cuaNhom.end()) {
                    if (nhomCot[it->second].chu.front() == &e && catDuong[it->second] == luot)
                        datNhomCot(nhomCot[it->second]);
                } else if (!luot) {
                    dat.dat(e, {});
                }
            }
        // Along the beam first; where the beam is too short for its value between the columns' values, the
        // value also stands off the beam, parallel to it, a little further out on its own side (up to about
        // three text heights). It never goes over to the beam's other side, where it would read as the other
        // steel.
        for (const ChuDam& c : chuDam) {
            std::vector<std::pair<double, double>> doc{{0.0, 0.0}};
            for (int i = 1; 0.4 * TH * i <= c.choPhep; ++i)
                for (int h : {1, -1})
                    if (c.huong == 0 || c.huong == h) doc.push_back({h * 0.4 * TH * i * c.ux, h * 0.4 * TH * i * c.uy});
            // Its own side: the side of the beam's line its box stands on (the normal to the left of the beam).
            double phia = 1;
            if (const cad::Extents x = d.extentsOf(*c.e); !x.isEmpty()) {
                const cad::Point3& p0 = c.e->as<cad::TextData>()->position;
                const double mx = 0.5 * (x.min.x + x.max.x) - p0.x, my = 0.5 * (x.min.y + x.max.y) - p0.y;
                if (-c.uy * mx + c.ux * my < 0) phia = -1;
            }
            std::vector<std::pair<double, double>> dich(doc.begin() + 1, doc.end());
            for (int j = 1; j <= 8; ++j) {
                const double nx = -c.uy * phia * 0.4 * TH * j, ny = c.ux * phia * 0.4 * TH * j;
                for (const auto& [ax, ay] : doc) dich.push_back({ax + nx, ay + ny});
            }
            dat.dat(*c.e, dich);
        }
    };

    const std::unique_ptr<db::Connection> conn = db::Connection::open(tep, db::OpenMode::ReadOnly);
    if (p == Mp::XY) {
        const double c = toaDoMatPhang(m, cp);
        if (HienThiThepDam)
            for (const DongThep& r : docDong(*conn, " WHERE Fadamt IS NOT NULL")) {
                const int id = thanhCua(r);
                if (id >= 0 && trongMP[static_cast<size_t>(id)] >= 0) vietDam(r, id);
            }
        if (HienThiThepCot) {
            const std::vector<DongThep> chinh = docDong(*conn, " WHERE fa3cott IS NOT NULL");
            if (!chinh.empty()) {
                std::unordered_map<int, std::vector<const DongThep*>> theoID;
                for (const DongThep& r : chinh) theoID[r.ID].push_back(&r);
                const double a = (c - T) * k, b = (c + T) * k;
                const double q = std::numbers::pi / 2;
                // The outer value stands a line further out than the inner one: at least its measured height.
                const cad::TextStyle* kieu = d.findTextStyle(d.currentTextStyle());
                const cad::TextBox hop = d.textMetrics().measure("0", kieu ? kieu->font : "Arial");
                const double dong = std::max(1.5, hop.ascent + hop.descent + 0.2) * TH;
                auto nhanCot = [&](int ID, bool theoDinh) {
                    auto it = theoID.find(ID);
                    if (it == theoID.end()) return;
                    for (const DongThep* r : it->second) {
                        const double zz = theoDinh ? r->zc : r->zd;
                        if (zz < a || zz > b) continue;
                        const T3DPoint* n = nullptr;
                        const int id = thanhCua(*r, &n);
                        if (id < 0) continue;
                        const TGraphLine& t = m.MangThanh[static_cast<size_t>(id)];
                        if (t.Show == 'K') continue; // outside the display region
                        const double Px = n->x * k, Py = n->y * k;
                        double CR = 0, CH = 0;
                        LayChieuRongChieuCao(t.TD, CR, CH);
                        // Column texts, each with its column's centre (for moving it outwards).
                        auto vc = [&](const std::string& text, double x, double y, double rot, int v, const char* lop,
                                      int mau) { chuCot.push_back({&viet(text, x, y, rot, v, lop, mau), Px, Py}); };
                        const int loai = LayLoaiTD(t.TD);
                        std::string N, F;
                        if (loai == 0 && (t.beta == 0 || t.beta == 90)) {
                            if (r->coFa3) {
                                tach(r->fa3cott, N, F);
                                if (!N.empty()) {
                                    vc(N, Px - CH, Py, q, 24, "ThepCot", 6);
                                    vc(N, Px + CH, Py, q, 0, "ThepCot", 6);
                                }
                                if (!F.empty()) {
                                    vc(F, Px - CH - dong, Py, q, 24, "ThepCot", 6);
                                    vc(F, Px + CH + dong, Py, q, 0, "ThepCot", 6);
                                }
                            }
                            if (r->coFa2) {
                                tach(r->fa2cott, N, F);
                                if (!N.empty()) {
                                    vc(N, Px, Py + CR, 0, 24, "ThepCot", 6);
                                    vc(N, Px, Py - CR, 0, 0, "ThepCot", 6);
                                }
                                if (!F.empty()) {
                                    vc(F, Px, Py + CR + dong, 0, 24, "ThepCot", 6);
                                    vc(F, Px, Py - CR - dong, 0, 0, "ThepCot", 6);
                                }
                            }
                        } else if (loai == 1) {
                            if (r->coFa3) {
                                tach(r->fa3cott, N, F);
                                if (!N.empty()) vc(N, Px - CH, Py, q, 24, "ThepCot", 6);
                                if (!F.empty()) vc(F, Px - CH - dong, Py, q, 24, "ThepCot", 6);
                            }
                            return; // a round column takes its first row only
                        }
                    }
                };
                for (int ID : docID(*conn, "SELECT DISTINCT ID FROM BangThep WHERE zd >= ? AND zd <= ?", {a, b}))
                    nhanCot(ID, false);
                zmai = m.MangTang.back().ToaDo;
                if (std::fabs(zmai - c) <= T)
                    for (int ID : docID(*conn,
                                        "SELECT DISTINCT ID FROM BangThep WHERE abs(zc - ?) <= 1 AND zc IS NOT NULL",
                                        {zmai * k}))
                        nhanCot(ID, true);
            }
        }
    } else if (p != Mp::None && !dsThanh.empty()) {
        const std::vector<DongThep> rows = docDong(*conn, "");
        if (HienThiThepDam)
            for (const DongThep& r : rows) {
                const int id = thanhCua(r);
                if (id >= 0 && trongMP[static_cast<size_t>(id)] >= 0 && m.MangThanh[static_cast<size_t>(id)].Parallel != 3)
                    vietDam(r, id);
            }
        if (HienThiThepCot)
            for (const DongThep& r : rows) {
                const int id = thanhCua(r);
                if (id < 0 || trongMP[static_cast<size_t>(id)] < 0) continue;
                const TGraphLine& t = m.MangThanh[static_cast<size_t>(id)];
                if (t.Parallel != 3) continue;
                const double E = gocThanh(id);
                double px, py;
                chieu(p, r.xm, r.ym, r.zm, px, py);
                if (LayLoaiTD(t.TD) != 0) {
                    if (!r.fa3cott.empty()) viet("As=" + r.fa3cott, px - 0.25 * TH, py, E, 24, "ThepCot");
                    continue;
                }
                const std::string& chinh = p == Mp::XZ ? r.fa3cott : r.fa2cott;
                if (chinh.empty()) continue;
                const std::string text =
                    HienThiThepCot2Phuong ? "As3=" + r.fa3cott + "    As2=" + r.fa2cott : chinh;
                // A value on either side of the column's line, each box (the font's blank space included) clear
                // of the line by half the gap values keep, so that the two stand apart.
                for (const double phia : {-1.0, 1.0}) {
                    cad::Entity& e = viet(text, px + phia * 0.25 * TH, py, E, phia < 0 ? 24 : 0, "ThepCot");
                    const cad::Extents x = d.extentsOf(e);
                    if (x.isEmpty()) continue;
                    const double can = 0.5 * DatNhanKhongChong::khe(x) + 0.02 * TH;
                    const double vao = phia < 0 ? x.max.x - (px - can) : (px + can) - x.min.x;
                    if (vao > 0) e.as<cad::TextData>()->position.x += phia * vao;
                }
            }
    }
    datChuDam();
    // Steel of a run the model no longer matches is not shown as current: the plane says so above its members,
    // once (the warning of an earlier drawing goes first).
    xoaTheoLoc(d, {"VDTEXT"}, {kLopKetQuaKhongKhop});
    m_canhBaoThepDaVe.clear();
    if (!dsThanh.empty() && (HienThiThepDam || HienThiThepCot)) {
        const std::string canhBao = canhBaoNhanThep();
        m_canhBaoThepDaVe = canhBao;
        if (!canhBao.empty()) {
            double umin = 0, vmax = 0;
            bool dau = true;
            for (const int id : dsThanh) {
                const TGraphLine& t = m.MangThanh[static_cast<size_t>(id)];
                for (const int ten : {t.StartPoint, t.StopPoint}) {
                    const int i = nut(ten);
                    if (i < 0) continue;
                    double u, v;
                    chieu(p, m.MangNut[static_cast<size_t>(i)], u, v);
                    umin = dau ? u : std::min(umin, u);
                    vmax = dau ? v : std::max(vmax, v);
                    dau = false;
                }
            }
            cad::Entity& e = AddText(m_vd2D, canhBao, umin * k, vmax * k + 3 * TH, TH);
            e.as<cad::TextData>()->hAlign = cad::TextHAlign::Left;
            e.as<cad::TextData>()->vAlign = cad::TextVAlign::Bottom;
            e.color = 1;
            d.setLayer(e, kLopKetQuaKhongKhop);
        }
    }
}

std::string TDoHoa::canhBaoNhanThep() const {
    const std::string tep = m_host.TepCSDLLamViec();
    if (tep.empty() || HienThi() != eKieuHienThi::eDTThep) return {};
    for (const auto& [hien, kind] : {std::pair{HienThiThepDam, DesignedKind::Beams},
                                     std::pair{HienThiThepCot, DesignedKind::Columns}}) {
        if (!hien) continue;
        const DesignResultsCheck kq = checkDesignResults(m_project, tep, kind);
        if (kq.state == DesignResultsState::Stale) return designResultsWarning(kq, kind);
    }
    return {};
}

std::string TDoHoa::theoKetLuanKetQua() {
    if (HienThi() != eKieuHienThi::eDTThep || !(HienThiThepDam || HienThiThepCot)) return {};
    const TFlags& f = m_project.CongTrinh.Flag;
    // Without a design run no result is stale (canhBaoNhanThep would say nothing).
    if (!f.KQTK_Dam && !f.KQTK_Cot && m_canhBaoThepDaVe.empty()) return {};
    std::string canhBao = canhBaoNhanThep();
    if (canhBao != m_canhBaoThepDaVe) ThayDoiHienThi2D(Cp, false);
    return canhBao;
}

} // namespace kp
