#include "drawing/services/ModelIntake.h"

#include "shared/model/GanParallelVaTinhTrungDiem.h"
#include "shared/util/Rounding.h"
#include "shared/util/ThongBao.h"

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace kp::drawing {

namespace {

constexpr int kNone = -1;

// The lookups of one intake call, built once: the first entry of a number or name wins. Names are compared
// exactly (letter case counts).
class Lookups {
public:
    Lookups(const std::vector<T3DPoint>& nodes, const std::vector<TTietDien>& sections,
            const std::vector<TTietDienSan>* slabSections) {
        m_nodes.reserve(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            m_nodes.emplace(nodes[i].Ten, static_cast<int>(i));
        }
        for (std::size_t i = 0; i < sections.size(); ++i) {
            m_sections.emplace(sections[i].TenTietDien, static_cast<int>(i));
        }
        if (slabSections) {
            for (std::size_t i = 0; i < slabSections->size(); ++i) {
                m_slabSections.emplace((*slabSections)[i].TenTietDien, static_cast<int>(i));
            }
        }
    }
    int TimChiSoNut(int number) const { return find(m_nodes, number); }
    int TimChiSoTietDien(const std::string& name) const { return find(m_sections, name); }
    int TimChiSoTietDienSan(const std::string& name) const { return find(m_slabSections, name); }

private:
    template <typename Map, typename Key> static int find(const Map& m, const Key& k) {
        const auto it = m.find(k);
        return it == m.end() ? kNone : it->second;
    }
    std::unordered_map<int, int> m_nodes;
    std::unordered_map<std::string, int> m_sections;
    std::unordered_map<std::string, int> m_slabSections;
};

// The members an intake skipped, each named once, in member order.
class Skipped {
public:
    void add(std::size_t memberIndex) {
        if (m_seen.size() <= memberIndex) m_seen.resize(memberIndex + 1, false);
        m_seen[memberIndex] = true;
    }
    // Names the skipped members through the notifier; true when there were none.
    bool report(const std::vector<TGraphLine>& members) const {
        std::string names;
        for (std::size_t i = 0; i < m_seen.size(); ++i) {
            if (m_seen[i]) names += (names.empty() ? "" : ", ") + std::to_string(members[i].Ten);
        }
        if (names.empty()) return true;
        ThongBao(std::string(ThongBaoBoQuaThanh) + names);
        return false;
    }

private:
    std::vector<bool> m_seen;
};

struct Context {
    const std::vector<TGraphLine>& members;
    const std::vector<T3DPoint>& nodes;
    const std::vector<TTietDien>& sections;
    const Lookups& find;
    double s; // scale
    double t; // level tolerance, model units (one plan unit)
    Skipped& skipped;
};

// True when |a - b| lies within one plan unit.
bool near1(double a, double b) { return std::fabs(a - b) < 1; }

bool NamTrenTrucChinh(const TGraphLine& m, const T3DPoint& A, const std::vector<KTrucKT>& xAxes,
                      const std::vector<KTrucKT>& yAxes, double t) {
    if (m.Parallel == 2) {
        for (const KTrucKT& a : xAxes) {
            if (a.TrucChinh && std::fabs(a.ToaDo - A.x) < t) return true;
        }
    } else if (m.Parallel == 1) {
        for (const KTrucKT& a : yAxes) {
            if (a.TrucChinh && std::fabs(a.ToaDo - A.y) < t) return true;
        }
    }
    return false;
}

// The end nodes of member i, or false (the member recorded as skipped) when one is not found.
bool endNodes(const Context& c, std::size_t i, const T3DPoint*& A, const T3DPoint*& B) {
    const TGraphLine& m = c.members[i];
    const int a = c.find.TimChiSoNut(m.StartPoint);
    const int b = c.find.TimChiSoNut(m.StopPoint);
    if (a == kNone || b == kNone) {
        c.skipped.add(i);
        return false;
    }
    A = &c.nodes[static_cast<std::size_t>(a)];
    B = &c.nodes[static_cast<std::size_t>(b)];
    return true;
}

// The section of member i, or null (the member recorded as skipped) when it is not found.
const TTietDien* sectionOf(const Context& c, std::size_t i) {
    const int k = c.find.TimChiSoTietDien(c.members[i].TD);
    if (k == kNone) {
        c.skipped.add(i);
        return nullptr;
    }
    return &c.sections[static_cast<std::size_t>(k)];
}

// The name a member is drawn and recognised by: its group's name, else its parent's, else its own label,
// else its number. A member the user has not grouped is still a support and a named item of the plans.
std::string tenVe(const TGraphLine& m, const std::string& nhom, const std::string& me) {
    if (!nhom.empty()) return nhom;
    if (!me.empty()) return me;
    if (!m.TenTD.empty()) return m.TenTD;
    return std::to_string(m.Ten);
}

// The beam spans of the members lying in the level L (model units); with `zeroAreas` every span gets three
// zero areas top and bottom.
std::vector<KNhipDamSan> beamSpans(const Context& c, double L, const std::vector<KTrucKT>& xAxes,
                                   const std::vector<KTrucKT>& yAxes, bool zeroAreas) {
    std::vector<KNhipDamSan> spans;
    for (std::size_t i = 0; i < c.members.size(); ++i) {
        const TGraphLine& m = c.members[i];
        if (m.Parallel == 3) continue;
        const T3DPoint* A = nullptr;
        const T3DPoint* B = nullptr;
        if (!endNodes(c, i, A, B)) continue;
        if (std::fabs(A->z - L) > c.t || std::fabs(B->z - L) > c.t) continue;
        const TTietDien* td = sectionOf(c, i);
        if (!td) continue;
        KNhipDamSan n;
        n.Tendam_don = m.TenDamMe;
        n.Tendam = tenVe(m, m.TenNhomDam, m.TenDamMe);
        n.STTGoc = static_cast<int>(i) + 1;
        n.TrucChinh = NamTrenTrucChinh(m, *A, xAxes, yAxes, c.t);
        n.DiemDau = {A->x * c.s, A->y * c.s, 0};
        n.DiemCuoi = {B->x * c.s, B->y * c.s, 0};
        KTietDienDamSan& t = n.TietDien;
        t.Rong = td->Chieurong * c.s;
        t.Cao = td->Chieucao * c.s;
        const double v = m.LechTKTB;
        t.LechTrucDam = v == -2 ? t.Rong / 2 : v == -1 ? 0 : v == -3 ? t.Rong : v * c.s;
        t.CanMatDam = m.CanMatDam * c.s;
        if (zeroAreas) {
            n.DTThepMCTren.assign(3, 0.0);
            n.DTThepMCDuoi.assign(3, 0.0);
        }
        spans.push_back(std::move(n));
    }
    return spans;
}

// The strip-footing spans of the members lying in the level L: one fixed inverted-T section in plan units.
std::vector<KNhipDamMBMBang> stripSpans(const Context& c, double L, const std::vector<KTrucKT>& xAxes,
                                        const std::vector<KTrucKT>& yAxes) {
    std::vector<KNhipDamMBMBang> spans;
    for (std::size_t i = 0; i < c.members.size(); ++i) {
        const TGraphLine& m = c.members[i];
        if (m.Parallel == 3) continue;
        const T3DPoint* A = nullptr;
        const T3DPoint* B = nullptr;
        if (!endNodes(c, i, A, B)) continue;
        if (std::fabs(A->z - L) > c.t || std::fabs(B->z - L) > c.t) continue;
        KNhipDamMBMBang n;
        n.Tendam = m.TenNhomDam;
        n.STTGoc = static_cast<int>(i) + 1;
        n.TrucChinh = NamTrenTrucChinh(m, *A, xAxes, yAxes, c.t);
        n.DiemDau = {A->x * c.s, A->y * c.s, 0};
        n.DiemCuoi = {B->x * c.s, B->y * c.s, 0};
        KTietDienDamMBMBang& t = n.TietDien;
        t.TietDienChuT = true;
        t.Rong = 300;
        t.Cao = 600;
        t.LechTrucDam = 150;
        t.CanMatDam = 0;
        t.RongCanhTrai = 300;
        t.DayMepTrongTrai = 300;
        t.DayMepNgoaiTrai = 200;
        t.RongCanhPhai = 300;
        t.DayMepTrongPhai = 300;
        t.DayMepNgoaiPhai = 200;
        spans.push_back(std::move(n));
    }
    return spans;
}

// A column node for member i ending at B.
KNutGiaoTruc columnNode(const Context& c, std::size_t i, const T3DPoint& B, const TTietDien& td) {
    const TGraphLine& m = c.members[i];
    KNutGiaoTruc n;
    // Columns are arranged around their perimeter unless the user chooses otherwise: every face then carries
    // its own direction's requirement, and a biaxially designed column its whole area.
    n.KieuBoTri = 2;
    n.TenCot = tenVe(m, m.TenNhomCot, m.TenCotMe);
    n.X = B.x * c.s;
    n.Y = B.y * c.s;
    KTietDienCotSan& t = n.TietDienCot;
    const bool tron = td.LoaiTietDien == 1;
    t.KieuTietDien = tron ? 1 : 0;
    // A round column is drawn at its one diameter (DuongKinhTietDien), whatever the width field holds.
    t.B = (tron ? DuongKinhTietDien(td) : td.Chieurong) * c.s;
    t.H = tron ? 0 : td.Chieucao * c.s;
    t.GocXoay = 0;
    const double R = tron ? t.B : t.H;
    const double v = m.LechTKTB;
    t.LechTrucX = v == -2 ? R / 2 : v == -1 ? 0 : v == -3 ? R : v * c.s;
    const double w = m.CanMatDam;
    t.LechTrucY = w == -2 ? t.B / 2 : w == -3 ? 0 : w == -1 ? t.B : t.B - w * c.s;
    return n;
}

// Whether member i is an inclined column: neither vertical nor lying in a level, and steeper than 45 degrees
// (it rises more than it runs), which keeps sloping beams (ramps, rafters) out. Like a vertical column it bears
// the beams that meet it at its ends, so a beam reaching one of its ends has a support there.
bool inclinedColumn(const Context& c, std::size_t i, const T3DPoint& A, const T3DPoint& B) {
    const double rise = std::fabs(A.z - B.z);
    return c.members[i].Parallel == 0 && rise >= c.t && rise > std::hypot(A.x - B.x, A.y - B.y);
}

// The column nodes of a plan at level L (model units): pass 1 the columns standing on the level, pass 2
// (`endingToo`) the columns ending at it where no node stands yet. Numbered by member (i + 1) or by position.
// An inclined column counts where one of its end nodes lies in the level: standing on it from its lower end,
// ending at it with its upper end, its node at that end and its width from its section as for a vertical one.
std::vector<KNutGiaoTruc> columnNodes(const Context& c, double L, bool endingToo, bool byMember) {
    std::vector<KNutGiaoTruc> list;
    auto append = [&](std::size_t i, const T3DPoint& B) {
        const TTietDien* td = sectionOf(c, i);
        if (!td) return;
        KNutGiaoTruc n = columnNode(c, i, B, *td);
        n.STTGoc = byMember ? static_cast<int>(i) + 1 : static_cast<int>(list.size());
        list.push_back(std::move(n));
    };
    // The end of member i that a pass takes at this level, or null: pass 1 a column standing on the level,
    // pass 2 a column ending at it.
    auto endAt = [&](std::size_t i, bool ending) -> const T3DPoint* {
        const T3DPoint* A = nullptr;
        const T3DPoint* B = nullptr;
        const TGraphLine& m = c.members[i];
        if (m.Parallel != 3 && m.Parallel != 0) return nullptr;
        if (!endNodes(c, i, A, B)) return nullptr;
        if (m.Parallel == 3) {
            if (!ending) return A->z - c.t < L && L - c.t < B->z && std::fabs(B->z - L) >= c.t ? B : nullptr;
            return std::fabs(B->z - L) < c.t ? B : nullptr;
        }
        if (!inclinedColumn(c, i, *A, *B)) return nullptr;
        const T3DPoint* lower = A->z < B->z ? A : B;
        const T3DPoint* upper = A->z < B->z ? B : A;
        const T3DPoint* end = ending ? upper : lower;
        return std::fabs(end->z - L) < c.t ? end : nullptr;
    };
    for (std::size_t i = 0; i < c.members.size(); ++i) {
        if (const T3DPoint* B = endAt(i, false)) append(i, *B);
    }
    if (endingToo) {
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            const T3DPoint* B = endAt(i, true);
            if (!B) continue;
            const double X = B->x * c.s;
            const double Y = B->y * c.s;
            bool taken = false;
            for (const KNutGiaoTruc& n : list) {
                if (near1(n.X, X) && near1(n.Y, Y)) {
                    taken = true;
                    break;
                }
            }
            if (!taken) append(i, *B);
        }
    }
    return list;
}

// Gives the nodes of `fresh` (plan `planIndex`, at `level` plan units) the bearing lists of the same nodes of
// the previous plan model (see ModelIntake.h).
void carryBearings(const KCacMatBangKetCau& previous, std::size_t planIndex, double level,
                   std::vector<KNutGiaoTruc>& fresh) {
    if (planIndex >= previous.MBKC.size()) return;
    const KMatBangKetCau& old = previous.MBKC[planIndex];
    if (!near1(old.CaoDoMBKC, level)) return;
    const auto& oldNodes = old.CacNutGiaoTruc.CacNutGiaoTruc;
    for (std::size_t j = 0; j < fresh.size() && j < oldNodes.size(); ++j) {
        const KNutGiaoTruc& o = oldNodes[j];
        KNutGiaoTruc& n = fresh[j];
        if (o.STTGoc == n.STTGoc && o.TenCot == n.TenCot && near1(o.X, n.X) && near1(o.Y, n.Y)) {
            n.MangGoiAo = o.MangGoiAo;
        }
    }
}

// The main axes (`main`) or the secondary axes of `axes`, scaled.
std::vector<KTrucKienTruc> axesOf(const std::vector<KTrucKT>& axes, double s, bool main) {
    std::vector<KTrucKienTruc> list;
    for (const KTrucKT& a : axes) {
        if (a.TrucChinh == main) list.push_back({a.TenKT, a.ToaDo * s});
    }
    return list;
}

std::vector<KNhomDamBV> groupsToDraw(const std::vector<TNhomDam>& groups) {
    std::vector<KNhomDamBV> list;
    for (const TNhomDam& g : groups) {
        if (!g.KieuNhom && g.DaNhom) continue;
        KNhomDamBV e;
        e.Ten = g.Ten;
        e.HienThi = g.HienThi;
        e.DaiDien = g.DaiDien;
        e.DanhSachDam = g.DanhSachDam;
        list.push_back(std::move(e));
    }
    return list;
}

std::uint16_t textHeightOf(double h) {
    const double r = roundHalfEven(h, 0);
    if (!(r > 0)) return 0;
    return r >= 65535 ? std::uint16_t{65535} : static_cast<std::uint16_t>(r);
}

// Axes and settings written by both plan builders.
void setAxesAndSettings(KCacMatBangKetCau& plans, const std::vector<KTrucKT>& xAxes, const std::vector<KTrucKT>& yAxes,
                        double s, double textHeight) {
    KCacTrucKienTruc& axes = plans.CacTrucKienTruc;
    axes.CacTKTPhuongX = axesOf(xAxes, s, true);
    axes.CacTKTPhuongY = axesOf(yAxes, s, true);
    axes.CacTrucPhuPhuongX = axesOf(xAxes, s, false);
    axes.CacTrucPhuPhuongY = axesOf(yAxes, s, false);
    plans.GhepCotIsTD = true;
    plans.CLThepTuyetDoiCot = 10.0;
    plans.CaoChu_MBKC = textHeightOf(textHeight);
}

bool validScale(double scale) { return std::isfinite(scale) && scale > 0; }

} // namespace

bool docDuLieuTuZRM(LibraryState& state, const std::vector<TGraphLine>& members, const std::vector<T3DPoint>& nodes,
                    const std::vector<TShell>& shells, const std::vector<TTietDienSan>& slabSections,
                    const std::vector<KTrucKT>& xAxes, const std::vector<KTrucKT>& yAxes,
                    const std::vector<KTang>& storeys, const std::vector<TTietDien>& sections, int storeyIndex,
                    std::uint8_t mode, double scale, double textHeight, const std::vector<TNhomDam>& groups) {
    if (!validScale(scale) || storeyIndex < 0 || static_cast<std::size_t>(storeyIndex) >= storeys.size()) {
        return false;
    }
    const Lookups find(nodes, sections, &slabSections);
    Skipped skipped;
    const double s = scale;
    const Context c{members, nodes, sections, find, s, 1.0 / s, skipped};
    const KTang& storey = storeys[static_cast<std::size_t>(storeyIndex)];
    const double L = storey.ToaDo;
    const bool twoPlans = static_cast<std::size_t>(storeyIndex) + 1 < storeys.size();
    const KCacMatBangKetCau& previous = state.CacMatBangKetCau;

    // Plan 0 keeps what this intake does not name: its slab panels (until the plan export rebuilds them) and
    // the span lists its mode leaves alone.
    KMatBangKetCau plan0;
    const KMatBangKetCau* old0 = previous.MBKC.empty() ? nullptr : &previous.MBKC[0];
    if (old0) plan0.CacOSan = old0->CacOSan;
    plan0.TenMBKC = storey.TenTang;
    plan0.CaoDoMBKC = L * s;
    if (mode == 1 || mode == 3) {
        plan0.CacNhipDam.CacNhipDamSan = beamSpans(c, L, xAxes, yAxes, mode == 3);
        if (old0) plan0.CacNhipDamMbang = old0->CacNhipDamMbang;
    } else if (mode == 2) {
        plan0.CacNhipDamMbang.CacNhipDamMBMBang = stripSpans(c, L, xAxes, yAxes);
    } else if (old0) {
        plan0.CacNhipDam = old0->CacNhipDam;
        plan0.CacNhipDamMbang = old0->CacNhipDamMbang;
    }
    plan0.CacNutGiaoTruc.CacNutGiaoTruc = columnNodes(c, L, true, false);
    carryBearings(previous, 0, plan0.CaoDoMBKC, plan0.CacNutGiaoTruc.CacNutGiaoTruc);

    std::vector<KSanVesk> slabs;
    for (const TShell& sh : shells) {
        if (sh.DinhSan.empty()) continue;
        const int corner = find.TimChiSoNut(sh.DinhSan.front());
        if (corner == kNone || std::fabs(nodes[static_cast<std::size_t>(corner)].z - L) > c.t) continue;
        const int k = find.TimChiSoTietDienSan(sh.TD);
        if (k == kNone) continue;
        const TTietDienSan& ts = slabSections[static_cast<std::size_t>(k)];
        KSanVesk e;
        e.KieuSan = sh.kieusan;
        // The centre's x and y are millimetres in the model already.
        e.TamSan = {sh.TamShell.x, sh.TamShell.y, 0};
        e.ChieuDay = ts.ChieuDay * s;
        e.DoLechTruc = ts.DoLechSan * s;
        slabs.push_back(e);
    }
    plan0.ArrSanVesk = std::move(slabs);

    std::vector<KMatBangKetCau> plans;
    plans.push_back(std::move(plan0));
    if (twoPlans) {
        if (mode == 1) {
            KMatBangKetCau plan1;
            plan1.TenMBKC = storey.TenTang;
            plan1.CaoDoMBKC = L * s;
            plan1.CacNutGiaoTruc.CacNutGiaoTruc = columnNodes(c, L, true, true);
            carryBearings(previous, 1, plan1.CaoDoMBKC, plan1.CacNutGiaoTruc.CacNutGiaoTruc);
            plans.push_back(std::move(plan1));
        } else {
            plans.push_back(previous.MBKC.size() > 1 ? previous.MBKC[1] : KMatBangKetCau{});
        }
    }
    std::vector<KNhomDamBV> groupList = groupsToDraw(groups);

    // Everything is built: the state takes it.
    if (mode == 1) {
        std::map<std::string, std::vector<int>> beams;
        std::map<int, std::array<double, 2>> directions;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const TGraphLine& m = members[i];
            if (m.Parallel == 3 || m.TenDamMe.empty()) continue;
            beams[m.TenDamMe].push_back(static_cast<int>(i) + 1);
            // A member whose end nodes are not found keeps no direction: its stations pair either way.
            const int a = find.TimChiSoNut(m.StartPoint);
            const int b = find.TimChiSoNut(m.StopPoint);
            if (a == kNone || b == kNone) continue;
            const T3DPoint& A = nodes[static_cast<std::size_t>(a)];
            const T3DPoint& B = nodes[static_cast<std::size_t>(b)];
            directions[static_cast<int>(i) + 1] = {B.x - A.x, B.y - A.y};
        }
        state.ThanhCuaDam = std::move(beams);
        state.HuongThanh = std::move(directions);
    }
    state.NhomDamBV = std::move(groupList);
    state.CacMatBangKetCau.MBKC = std::move(plans);
    setAxesAndSettings(state.CacMatBangKetCau, xAxes, yAxes, s, textHeight);
    return skipped.report(members);
}

bool docSLCotTuZRM(LibraryState& state, const std::vector<TGraphLine>& members, const std::vector<T3DPoint>& nodes,
                   const std::vector<KTrucKT>& xAxes, const std::vector<KTrucKT>& yAxes,
                   const std::vector<KTang>& storeys, const std::vector<TTietDien>& sections, double scale,
                   double textHeight) {
    if (!validScale(scale)) return false;
    const Lookups find(nodes, sections, nullptr);
    Skipped skipped;
    const double s = scale;
    const Context c{members, nodes, sections, find, s, 1.0 / s, skipped};
    const KCacMatBangKetCau& previous = state.CacMatBangKetCau;

    // The columns with both end nodes, once for all storeys.
    struct Column {
        std::size_t member;
        const T3DPoint* A;
        const T3DPoint* B;
    };
    // A column is what the classifier and the analysis take as one (LaCot on its nodes, in metres; the scale
    // is the millimetres per model unit), whatever the member's stored class says.
    std::vector<Column> columns;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const int a = find.TimChiSoNut(members[i].StartPoint);
        const int b = find.TimChiSoNut(members[i].StopPoint);
        if (a == kNone || b == kNone) {
            if (members[i].Parallel == 3)
                skipped.add(i); // a column without its nodes is named
            continue;
        }
        const T3DPoint* A = &nodes[static_cast<std::size_t>(a)];
        const T3DPoint* B = &nodes[static_cast<std::size_t>(b)];
        if (LaCot(*A, *B, s))
            columns.push_back({i, A, B});
    }
    std::vector<KMatBangKetCau> plans(storeys.size());
    for (std::size_t k = 0; k < storeys.size(); ++k) {
        // A plan that existed keeps what this intake does not name (spans, slab panels and slab data).
        KMatBangKetCau& p = plans[k];
        if (k < previous.MBKC.size()) p = previous.MBKC[k];
        const double L = storeys[k].ToaDo;
        p.TenMBKC = storeys[k].TenTang;
        p.CaoDoMBKC = L * s;
        std::vector<KNutGiaoTruc> list;
        for (const Column& col : columns) {
            if (col.A->z - c.t < L && L - c.t < col.B->z && std::fabs(col.B->z - L) >= c.t) {
                const TTietDien* td = sectionOf(c, col.member);
                if (!td) continue;
                KNutGiaoTruc n = columnNode(c, col.member, *col.B, *td);
                n.STTGoc = static_cast<int>(col.member) + 1;
                list.push_back(std::move(n));
            }
        }
        carryBearings(previous, k, p.CaoDoMBKC, list);
        p.CacNutGiaoTruc.CacNutGiaoTruc = std::move(list);
    }
    state.CacMatBangKetCau.MBKC = std::move(plans);
    setAxesAndSettings(state.CacMatBangKetCau, xAxes, yAxes, s, textHeight);
    return skipped.report(members);
}

bool docLaiNhomDamTuZRM(LibraryState& state, double scale, const std::vector<TNhomDam>& groups) {
    if (!validScale(scale)) return false;
    state.NhomDamBV = groupsToDraw(groups);
    return true;
}

bool docMongDon_CocTuZRM(LibraryState& state, const std::vector<TMongDon_Coc>& types,
                         const std::vector<TMangMongDon_Coc>& placed, double scale) {
    if (!validScale(scale)) return false;
    const double s = scale;
    std::vector<TMangMongDon_Coc> placedCopy = placed;
    for (TMangMongDon_Coc& m : placedCopy) {
        m.ToaDoX *= s;
        m.ToaDoY *= s;
    }
    std::vector<TMongDon_Coc> typesCopy = types;
    for (TMongDon_Coc& m : typesCopy) {
        for (double* v : {&m.XMong, &m.YMong, &m.CotDayMong, &m.CotSanNen, &m.DLot, &m.CaoMong, &m.H1, &m.DolechX,
                          &m.DolechY, &m.KCThepX, &m.KCThepY, &m.HChonCoc}) {
            *v *= s;
        }
        if (!m.KieuMongDon) {
            for (TBoTriCoc& c : m.BoTriCoc) {
                c.XCoc *= s;
                c.YCoc *= s;
            }
        }
    }
    state.MongDon_CocVe = std::move(typesCopy);
    state.MangMongDon_CocVe = std::move(placedCopy);
    return true;
}

} // namespace kp::drawing
