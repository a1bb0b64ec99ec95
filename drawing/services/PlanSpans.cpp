#include "drawing/services/PlanSpans.h"

#include "drawing/services/GeometryHelpers.h"
#include "drawing/services/TextHelpers.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/materials/DesignStrengths.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/Rounding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kp::drawing {
namespace {

constexpr double samePoint = 0.001; // cut points and pieces closer than this are one point, plan units

KMatBangKetCau& currentPlan(LibraryState& state) {
    auto& kc = state.CacMatBangKetCau;
    if (kc.CurMBKC >= kc.MBKC.size()) throw std::runtime_error("Không có mặt bằng kết cấu để chia nhịp");
    return kc.MBKC[kc.CurMBKC];
}

bool sameNear(const KToaDoDiem& a, double x, double y) {
    return std::abs(a.X - x) <= samePoint && std::abs(a.Y - y) <= samePoint;
}

struct Box {
    double x0, y0, x1, y1;
};

// The span's box, widened by what GiaoDiemHaiDoan lets a crossing pass an end (0.0001 of the length, with a
// margin for its rounding), so that spans whose boxes do not meet need not be crossed.
Box boxOf(const KToaDoDiem& a, const KToaDoDiem& b) {
    const double m = 2e-4 * KhoangCachHaiDiem(a.X, a.Y, b.X, b.Y) + 1e-9;
    return {std::min(a.X, b.X) - m, std::min(a.Y, b.Y) - m, std::max(a.X, b.X) + m, std::max(a.Y, b.Y) + m};
}

// Cutting shared by beam and strip spans. `carry` copies the kept fields of the span being cut into a piece.
template <typename Span, typename Carry> std::vector<Span> cutSpans(const std::vector<Span>& spans, Carry carry) {
    const std::size_t n = spans.size();
    std::vector<Box> boxes;
    boxes.reserve(n);
    for (const Span& s : spans) boxes.push_back(boxOf(s.DiemDau, s.DiemCuoi));

    std::vector<KToaDoDiem> crossings;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            if (a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0) continue;
            const Span& p = spans[i];
            const Span& q = spans[j];
            double x = 0;
            double y = 0;
            if (GiaoDiemHaiDoan(x, y, 0, p.DiemDau.X, p.DiemDau.Y, p.DiemCuoi.X, p.DiemCuoi.Y, q.DiemDau.X,
                                q.DiemDau.Y, q.DiemCuoi.X, q.DiemCuoi.Y))
                crossings.push_back(KToaDoDiem{x, y, 0});
        }

    std::vector<Span> result;
    std::vector<KToaDoDiem> cuts;
    for (const Span& s : spans) {
        const KToaDoDiem& A = s.DiemDau;
        const KToaDoDiem& B = s.DiemCuoi;
        cuts.clear();
        cuts.push_back(KToaDoDiem{A.X, A.Y, 0});
        cuts.push_back(KToaDoDiem{B.X, B.Y, KhoangCachHaiDiem(A.X, A.Y, B.X, B.Y)});
        for (const KToaDoDiem& c : crossings) {
            if (!DiemThuocDoan(c.X, c.Y, A.X, A.Y, B.X, B.Y)) continue;
            if (sameNear(A, c.X, c.Y) || sameNear(B, c.X, c.Y)) continue;
            cuts.push_back(KToaDoDiem{c.X, c.Y, KhoangCachHaiDiem(A.X, A.Y, c.X, c.Y)});
        }
        // Exchange sort by the distance from the start, as the pieces have always been ordered.
        for (std::size_t j = 0; j < cuts.size(); ++j)
            for (std::size_t k = j + 1; k < cuts.size(); ++k)
                if (cuts[j].L >= cuts[k].L) std::swap(cuts[j], cuts[k]);
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            const KToaDoDiem& P = cuts[k];
            const KToaDoDiem& Q = cuts[k + 1];
            if (KhoangCachHaiDiem(P.X, P.Y, Q.X, Q.Y) <= samePoint) continue;
            Span piece{};
            piece.DiemDau = P;
            piece.DiemCuoi = Q;
            piece.KieuDuong = 0;
            carry(s, piece);
            result.push_back(std::move(piece));
        }
    }
    return result;
}

double round0(double v) { return roundHalfEven(v, 0); }

void roundPoint(KToaDoDiem& p) {
    p.X = round0(p.X);
    p.Y = round0(p.Y);
}

template <typename Span> void orient(Span& s) {
    const bool down = s.DiemDau.Y > s.DiemCuoi.Y;
    const bool leftwards = std::abs(s.DiemDau.Y - s.DiemCuoi.Y) < samePoint && s.DiemDau.X > s.DiemCuoi.X;
    if (down || leftwards) std::swap(s.DiemDau, s.DiemCuoi);
}

template <typename Section> void guardSection(Section& t) {
    if (t.LechTrucDam == 0) t.LechTrucDam = 0.01;
    if (t.LechTrucDam == t.Rong) t.LechTrucDam = t.Rong - 0.01;
}

// One beam row of BangThep.
struct HangDam {
    double xm = 0;
    double ym = 0;
    std::string Fadamt;
    std::string Fadamd;
    std::size_t phanTu = 0; // the row's place among the rows of its member (rowid order), from 0
    std::uint8_t DKDai = 0; // stirrup diameter of the row's design type, mm (0: not given)
};

// One station of Bangkqthepdam: the stirrup spacing it needs (mm), whether it failed, and its required top and
// bottom areas (mm2) when the row gives them.
struct MatCatDai {
    double kctd = 0;
    bool phaHoai = false;
    std::optional<double> Fat;
    std::optional<double> Fad;
};

struct ThepDam {
    std::unordered_map<long long, std::vector<HangDam>> hang; // rows with a Fadamt and a midpoint, by ID
    std::unordered_map<long long, std::size_t> soPhanTu;      // rows with a Fadamt of each ID
    std::unordered_map<long long, std::vector<MatCatDai>> dai; // the stations of each ID, rowid order
    std::map<long long, CuongDoThietKe> cuongDo;               // design strengths of each ID, T/m2
    std::uint8_t DKDai = 6;
};

bool hasColumn(const std::vector<std::string>& columns, const std::string& name) {
    const auto upper = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string u = upper(name);
    return std::any_of(columns.begin(), columns.end(), [&](const std::string& c) { return upper(c) == u; });
}

std::uint8_t diameterOf(const db::DbValue& v) {
    double d = 0;
    if (v.isNull() || !v.tryDouble(d) || !(d >= 0) || d > 255)
        throw std::runtime_error("đường kính thép đai DKDai \"" + v.toString() + "\" trong bảng BangThep không hợp lệ");
    return static_cast<std::uint8_t>(round0(d));
}

// The stations of the beam design results (Bangkqthepdam), when the database has them: every member's
// stations in the order the design wrote them, element after element.
void docMatCatDai(db::Connection& c, ThepDam& t) {
    if (!c.storedTableName("Bangkqthepdam")) return;
    const std::vector<std::string> columns = c.fieldNames("Bangkqthepdam");
    for (const char* need : {"ID", "kctd", "Ghichu"})
        if (!hasColumn(columns, need)) return;
    db::DataSet ds;
    const bool areas = hasColumn(columns, "Fat") && hasColumn(columns, "Fad");
    ds.open(c, std::string("SELECT ID, kctd, Ghichu") + (areas ? ", Fat, Fad" : "") +
                   " FROM Bangkqthepdam ORDER BY rowid");
    // An area of the row in mm2 (cm2 in the table); none when the row has no number there.
    const auto area = [&](const char* column) -> std::optional<double> {
        double a = 0;
        const db::DbValue& v = ds.fieldByName(column);
        if (v.isNull() || !v.tryDouble(a) || !std::isfinite(a) || a < 0) return std::nullopt;
        return a * 100;
    };
    for (ds.first(); !ds.eof(); ds.next()) {
        const db::DbValue& id = ds.fieldByName("ID");
        if (id.isNull()) continue;
        MatCatDai m;
        const db::DbValue& k = ds.fieldByName("kctd");
        if (k.isNull() || !k.tryDouble(m.kctd) || !std::isfinite(m.kctd)) m.kctd = 0;
        const std::string note = ds.fieldByName("Ghichu").toString();
        m.phaHoai = note == "P/H" || note == "P.H";
        if (areas) {
            m.Fat = area("Fat");
            m.Fad = area("Fad");
        }
        t.dai[id.toInt()].push_back(m);
    }
}

// The design strengths of the members, as the design run takes them from the database's material tables. A
// database without them (or one they cannot be read from) gives none: the spans then keep the strengths the
// arrangement assumes for spans of unknown materials.
void docCuongDo(db::Connection& c, ThepDam& t) {
    try {
        t.cuongDo = DocCuongDoThietKeThanh(c);
    } catch (const std::exception&) {
        t.cuongDo.clear();
    }
}

ThepDam docThepDam(const std::string& DuongDan) {
    std::unique_ptr<db::Connection> c;
    try {
        c = db::Connection::open(DuongDan, db::OpenMode::ReadOnly);
    } catch (const std::exception& e) {
        throw std::runtime_error("không mở được cơ sở dữ liệu " + DuongDan + " (" + e.what() + ")");
    }
    if (!c->storedTableName("BangThep")) throw std::runtime_error("không có bảng BangThep trong " + DuongDan);
    const std::vector<std::string> columns = c->fieldNames("BangThep");
    for (const char* need : {"ID", "xm", "Ym", "Fadamt", "Fadamd"})
        if (!hasColumn(columns, need)) throw std::runtime_error(std::string("bảng BangThep không có cột ") + need);
    const bool withDKDai = hasColumn(columns, "DKDai");

    ThepDam t;
    db::DataSet ds;
    ds.open(*c, std::string("SELECT ID, xm, Ym, Fadamt, Fadamd") + (withDKDai ? ", DKDai" : "") +
                    " FROM BangThep WHERE Fadamt IS NOT NULL ORDER BY rowid");
    for (ds.first(); !ds.eof(); ds.next()) {
        const db::DbValue& id = ds.fieldByName("ID");
        if (id.isNull()) continue;
        std::size_t& count = t.soPhanTu[id.toInt()];
        HangDam h;
        h.phanTu = count++;
        const db::DbValue& xm = ds.fieldByName("xm");
        const db::DbValue& ym = ds.fieldByName("Ym");
        // A row without a midpoint matches no span.
        if (!xm.tryDouble(h.xm) || !ym.tryDouble(h.ym)) continue;
        h.Fadamt = ds.fieldByName("Fadamt").toString();
        h.Fadamd = ds.fieldByName("Fadamd").toString();
        // A row's own diameter that is not one counts as not given; the first one is checked below.
        double d = 0;
        if (withDKDai && ds.fieldByName("DKDai").tryDouble(d) && d >= 0 && d <= 255)
            h.DKDai = static_cast<std::uint8_t>(round0(d));
        t.hang[id.toInt()].push_back(std::move(h));
    }
    if (withDKDai) {
        const db::DbValue v = c->scalar("SELECT DKDai FROM BangThep WHERE DKDai IS NOT NULL ORDER BY rowid LIMIT 1");
        if (!v.isNull()) t.DKDai = diameterOf(v);
    }
    docMatCatDai(*c, t);
    docCuongDo(*c, t);
    return t;
}

// The areas of one text (cm² joined by "-") in mm²: one per number, three equal ones for a single number,
// three zeros for an empty text.
std::vector<double> dienTich(const std::string& text, const char* column, int member) {
    const std::vector<std::string> parts = TachChuoiDemPhan(text, '-');
    std::vector<double> v;
    for (const std::string& p : parts) {
        double a = 0;
        if (!parseNumber(p, a) || !std::isfinite(a))
            throw std::runtime_error("giá trị \"" + text + "\" của " + column + " ở phần tử " +
                                     std::to_string(member) + " trong bảng BangThep không phải là số");
        v.push_back(a * 100);
    }
    if (v.empty()) return {0, 0, 0};
    if (v.size() == 1) return {v[0], v[0], v[0]};
    return v;
}

// The stations of Bangkqthepdam that belong to the element of member `id` whose BangThep row is h: the
// design writes the same number of stations for every element of a run, element after element, so the
// stations of a member split evenly among its elements in their order. `even` is false when they do not (a
// table written otherwise): the stations are then all those of the member.
struct TramPhanTu {
    const std::vector<MatCatDai>* all = nullptr;
    std::size_t from = 0;
    std::size_t count = 0;
    bool even = false;
};
std::optional<TramPhanTu> tramCua(int id, const HangDam& h, const ThepDam& t) {
    const auto it = t.dai.find(id);
    if (it == t.dai.end() || it->second.empty()) return std::nullopt;
    TramPhanTu r;
    r.all = &it->second;
    const auto n = t.soPhanTu.find(id);
    const std::size_t elements = n == t.soPhanTu.end() ? 1 : std::max<std::size_t>(1, n->second);
    r.count = r.all->size();
    if (r.all->size() % elements == 0) {
        r.count = r.all->size() / elements;
        r.from = h.phanTu * r.count;
        r.even = r.from + r.count <= r.all->size();
        if (!r.even) {
            r.from = 0;
            r.count = r.all->size();
        }
    }
    return r;
}

// The required areas of the sections of span s, whose BangThep row is h, station by station from the design's
// own results where BangThep keeps one value for the element (the design writes a member of 1.5 m or less as its
// largest area only, which would ask the root's steel at a cantilever's tip): the element's stations of
// Bangkqthepdam, when they split evenly among the member's elements, there are two or more of them and every one
// gives both areas. Otherwise the areas stay as BangThep gives them.
void ganDienTichTheoTram(KNhipDamSan& s, const HangDam& h, const ThepDam& t) {
    if (TachChuoiDemPhan(h.Fadamt, '-').size() != 1 || TachChuoiDemPhan(h.Fadamd, '-').size() != 1) return;
    const std::optional<TramPhanTu> r = tramCua(s.STTGoc, h, t);
    if (!r || !r->even || r->count < 2) return;
    std::vector<double> top, bottom;
    for (std::size_t j = r->from; j < r->from + r->count; ++j) {
        const MatCatDai& m = (*r->all)[j];
        if (!m.Fat || !m.Fad) return;
        top.push_back(*m.Fat);
        bottom.push_back(*m.Fad);
    }
    s.DTThepMCTren = std::move(top);
    s.DTThepMCDuoi = std::move(bottom);
}

// The stirrup spacings and failures of the sections of span s, whose BangThep row is h: those of the element's
// stations (tramCua); when the stations do not split evenly among the member's elements, every section takes
// the smallest spacing and any failure of the whole member, which never asks less than the design. An element
// whose sections are not its stations one for one (one listed with one area) takes the smallest spacing of its
// stations.
void ganThepDai(KNhipDamSan& s, const HangDam& h, const ThepDam& t) {
    s.DKDai = h.DKDai;
    const std::optional<TramPhanTu> r = tramCua(s.STTGoc, h, t);
    if (!r) return;
    const std::vector<MatCatDai>& all = *r->all;
    const std::size_t from = r->from;
    const std::size_t count = r->count;
    const std::size_t sections = s.DTThepMCTren.size();
    s.UDaiMC.assign(sections, 0);
    s.MCPhaHoai.assign(sections, false);
    if (count == sections) {
        for (std::size_t j = 0; j < sections; ++j) {
            const MatCatDai& m = all[from + j];
            s.UDaiMC[j] = m.kctd;
            s.MCPhaHoai[j] = m.phaHoai || m.kctd <= 0;
        }
        return;
    }
    double smallest = all[from].kctd;
    bool failed = false;
    for (std::size_t j = from; j < from + count; ++j) {
        smallest = std::min(smallest, all[j].kctd);
        failed = failed || all[j].phaHoai || all[j].kctd <= 0;
    }
    s.UDaiMC.assign(sections, smallest);
    s.MCPhaHoai.assign(sections, failed);
}

// The row of BangThep that gives span s its design: the first of its member whose midpoint lies within less
// than 1 of the span's in x and in y; none when there is no such row.
const HangDam* hangCua(const KNhipDamSan& s, const ThepDam& t) {
    const auto it = t.hang.find(s.STTGoc);
    if (it == t.hang.end()) return nullptr;
    for (const HangDam& h : it->second)
        if (std::abs(h.xm - s.DiemGiua.X) < 1 && std::abs(h.ym - s.DiemGiua.Y) < 1) return &h;
    return nullptr;
}

// The design strengths in T/m2 to MPa, 100 T/m2 a MPa as the strength tables are written.
constexpr double kTm2MotMPa = 100;

void ganHang(KNhipDamSan& s, const HangDam& h, const ThepDam& t) {
    s.DTThepMCDuoi = dienTich(h.Fadamd, "Fadamd", s.STTGoc);
    s.DTThepMCTren = dienTich(h.Fadamt, "Fadamt", s.STTGoc);
    ganDienTichTheoTram(s, h, t);
    ganThepDai(s, h, t);
    if (const auto it = t.cuongDo.find(s.STTGoc); it != t.cuongDo.end()) {
        s.RbTK = it->second.Rb / kTm2MotMPa;
        s.RsTK = it->second.Rs / kTm2MotMPa;
    }
}

void ganDienTich(KNhipDamSan& s, const ThepDam& t) {
    s.DTThepMCTren = {0, 0, 0};
    s.DTThepMCDuoi = {0, 0, 0};
    s.UDaiMC.clear();
    s.MCPhaHoai.clear();
    s.DKDai = 0;
    s.RbTK = 0;
    s.RsTK = 0;
    if (const HangDam* h = hangCua(s, t)) ganHang(s, *h, t);
}

// One element of a beam: its member, its BangThep row and its place along the beam.
struct PhanTuDam {
    int id;
    const HangDam* hang;
    double t;
};

// The elements of the members `ids` in their order along the direction (ux, uy), or across it when they all
// lie at one place along it (a beam of the group that runs the other way); `axis` gets the direction they are
// ordered along.
std::vector<PhanTuDam> phanTuCuaDam(const std::vector<int>& ids, const ThepDam& t, double ux, double uy,
                                    std::array<double, 2>& axis) {
    std::vector<PhanTuDam> list;
    for (int id : ids) {
        const auto it = t.hang.find(id);
        if (it == t.hang.end()) continue;
        for (const HangDam& h : it->second) list.push_back({id, &h, h.xm * ux + h.ym * uy});
    }
    axis = {ux, uy};
    const auto [lo, hi] = std::minmax_element(list.begin(), list.end(),
                                              [](const PhanTuDam& a, const PhanTuDam& b) { return a.t < b.t; });
    if (list.size() > 1 && hi->t - lo->t < 1) {
        axis = {-uy, ux};
        for (PhanTuDam& e : list) e.t = -e.hang->xm * uy + e.hang->ym * ux;
    }
    std::stable_sort(list.begin(), list.end(), [](const PhanTuDam& a, const PhanTuDam& b) { return a.t < b.t; });
    return list;
}

// How the stations of another element pair with the representative's: section j with its section j when
// their members run the same way along their beams, with its mirror n - 1 - j when they run opposite ways, and
// with the larger demand of both when the direction of either is not known.
enum class GhepTram { CungChieu, NguocChieu, ChuaBiet };

// The way the stations of element `other`, ordered along `otherAxis`, pair with those of element `own`, ordered
// along `ownAxis`: the design writes an element's stations from its member's start node.
GhepTram ghepTram(const LibraryState& state, int own, const std::array<double, 2>& ownAxis, int other,
                  const std::array<double, 2>& otherAxis) {
    // The sign of a member's direction along an axis; 0 when it is not known or lies across the axis.
    const auto along = [&](int id, const std::array<double, 2>& axis) {
        const auto it = state.HuongThanh.find(id);
        if (it == state.HuongThanh.end()) return 0;
        const auto& [dx, dy] = it->second;
        const double dot = dx * axis[0] + dy * axis[1];
        if (!(std::abs(dot) > 1e-6 * std::hypot(dx, dy))) return 0;
        return dot > 0 ? 1 : -1;
    };
    const int a = along(own, ownAxis);
    int b = along(other, otherAxis);
    // A beam of one element across the representative's is ordered along it but runs across it: it pairs along
    // the direction across, as the elements of such a beam are ordered when it has several.
    if (b == 0 && otherAxis == ownAxis) b = along(other, {-ownAxis[1], ownAxis[0]});
    if (a == 0 || b == 0) return GhepTram::ChuaBiet;
    return a == b ? GhepTram::CungChieu : GhepTram::NguocChieu;
}

// Section j of n read from a list of m values of another element paired `ghep`: its value at j, at the mirror
// n - 1 - j, or the larger (`larger`) or smaller of both when the lists match; else the extreme of the whole
// list.
double giaTriBao(const std::vector<double>& v, std::size_t j, std::size_t n, bool larger, GhepTram ghep) {
    const auto pick = [larger](double a, double b) { return larger ? std::max(a, b) : std::min(a, b); };
    if (v.size() == n) {
        if (ghep == GhepTram::CungChieu) return v[j];
        if (ghep == GhepTram::NguocChieu) return v[n - 1 - j];
        return pick(v[j], v[n - 1 - j]);
    }
    double e = v.front();
    for (double x : v) e = pick(e, x);
    return e;
}

// Whether a demand differs from the representative's by more than 10 % of the representative's (areas with
// 1 mm2 to spare for the rounding of the texts).
bool khacQua10(double other, double own) { return std::abs(other - own) > 0.1 * own + 1; }

// The anchorage of a span that stands for several members is worked out for the weakest concrete and the
// strongest steel among those whose strengths are known (each longer anchorage needs a lower Rb or a higher Rs).
void gopCuongDo(KNhipDamSan& s, const KNhipDamSan& o) { gopCuongDoNeo(s.RbTK, s.RsTK, o.RbTK, o.RsTK); }

// Span s of a representative beam takes, section by section, the larger areas, the closer stirrups, the larger
// stirrup diameter and the failures of `o`, the same element of another beam of its group, its stations paired
// `ghep`. Returns whether o's demand differs by more than 10 % somewhere from `rep`, the representative's own
// design of the span (compared either way along it when the pairing is not known).
bool gopThietKe(KNhipDamSan& s, const KNhipDamSan& o, const KNhipDamSan& rep, GhepTram ghep) {
    bool differs = false;
    const bool known = ghep != GhepTram::ChuaBiet;
    const auto areas = [&](std::vector<double>& own, const std::vector<double>& other, const std::vector<double>& r) {
        const std::size_t n = own.size();
        if (n == 0 || other.empty()) return;
        for (std::size_t j = 0; j < n; ++j) {
            const double a = giaTriBao(other, j, n, true, ghep);
            if (r.size() == n) differs = differs || khacQua10(a, known ? r[j] : std::max(r[j], r[n - 1 - j]));
            own[j] = std::max(own[j], a);
        }
    };
    areas(s.DTThepMCTren, o.DTThepMCTren, rep.DTThepMCTren);
    areas(s.DTThepMCDuoi, o.DTThepMCDuoi, rep.DTThepMCDuoi);
    s.DKDai = std::max(s.DKDai, o.DKDai);
    gopCuongDo(s, o);
    const std::size_t n = s.DTThepMCTren.size();
    if (o.UDaiMC.empty() || n == 0) return differs;
    if (s.UDaiMC.size() != n) {
        // The representative's own sections have no stirrup design: the other's stand for them.
        s.UDaiMC.assign(n, 0);
        s.MCPhaHoai.assign(n, false);
        for (std::size_t j = 0; j < n; ++j) s.UDaiMC[j] = giaTriBao(o.UDaiMC, j, n, false, ghep);
    }
    std::vector<double> failed(o.MCPhaHoai.begin(), o.MCPhaHoai.end());
    for (std::size_t j = 0; j < n; ++j) {
        const double u = giaTriBao(o.UDaiMC, j, n, false, ghep);
        if (u > 0 && rep.UDaiMC.size() == n && rep.UDaiMC[j] > 0 && rep.UDaiMC[n - 1 - j] > 0)
            differs = differs ||
                      khacQua10(u, known ? rep.UDaiMC[j] : std::min(rep.UDaiMC[j], rep.UDaiMC[n - 1 - j]));
        if (u > 0 && s.UDaiMC[j] > 0) s.UDaiMC[j] = std::min(s.UDaiMC[j], u);
        if (u <= 0 || (!failed.empty() && giaTriBao(failed, j, n, true, ghep) > 0)) s.MCPhaHoai[j] = true;
    }
    return differs;
}

// The spans of every representative beam of a group of several beams take the demand of the group's other
// beams, element by element in their order along the beam, station by station as their members' directions
// pair them (ghepTram); a beam whose elements do not pair with the representative's gives every section its
// largest areas, closest spacing and any failure. The beams whose demand differs by more than 10 % go to
// state.DamKhacDaiDien under the representative's name.
void baoNhomDam(LibraryState& state, std::vector<KNhipDamSan>& spans, const ThepDam& t) {
    state.DamKhacDaiDien.clear();
    for (const KNhomDamBV& g : state.NhomDamBV) {
        if (g.DanhSachDam.size() < 2 || g.DaiDien.empty()) continue;
        const auto rep = state.ThanhCuaDam.find(g.DaiDien);
        if (rep == state.ThanhCuaDam.end()) continue;
        const auto first = std::find_if(spans.begin(), spans.end(),
                                        [&](const KNhipDamSan& s) { return s.Tendam_don == g.DaiDien; });
        if (first == spans.end()) continue;
        const double len = KhoangCachHaiDiem(first->DiemDau.X, first->DiemDau.Y, first->DiemCuoi.X, first->DiemCuoi.Y);
        if (!(len > 0)) continue;
        const double ux = (first->DiemCuoi.X - first->DiemDau.X) / len;
        const double uy = (first->DiemCuoi.Y - first->DiemDau.Y) / len;
        std::array<double, 2> ownAxis{};
        const std::vector<PhanTuDam> own = phanTuCuaDam(rep->second, t, ux, uy, ownAxis);
        std::vector<std::string> differing;
        // The representative's own design, against which the other beams are compared.
        const std::vector<KNhipDamSan> ownDemand = spans;
        for (const std::string& name : g.DanhSachDam) {
            if (name == g.DaiDien) continue;
            const auto member = state.ThanhCuaDam.find(name);
            if (member == state.ThanhCuaDam.end()) continue;
            std::array<double, 2> otherAxis{};
            const std::vector<PhanTuDam> other = phanTuCuaDam(member->second, t, ux, uy, otherAxis);
            if (other.empty()) continue;
            const bool unpaired = other.size() != own.size();
            bool differs = unpaired;
            // A beam whose elements do not pair: all of its demand in one element.
            KNhipDamSan whole;
            if (unpaired) {
                for (const PhanTuDam& e : other) {
                    KNhipDamSan o;
                    o.STTGoc = e.id;
                    ganHang(o, *e.hang, t);
                    whole.DTThepMCTren.push_back(*std::max_element(o.DTThepMCTren.begin(), o.DTThepMCTren.end()));
                    whole.DTThepMCDuoi.push_back(*std::max_element(o.DTThepMCDuoi.begin(), o.DTThepMCDuoi.end()));
                    whole.DKDai = std::max(whole.DKDai, o.DKDai);
                    gopCuongDo(whole, o);
                    whole.UDaiMC.insert(whole.UDaiMC.end(), o.UDaiMC.begin(), o.UDaiMC.end());
                    whole.MCPhaHoai.insert(whole.MCPhaHoai.end(), o.MCPhaHoai.begin(), o.MCPhaHoai.end());
                }
            }
            for (std::size_t p = 0; p < spans.size(); ++p) {
                KNhipDamSan& s = spans[p];
                if (s.Tendam_don != g.DaiDien) continue;
                const HangDam* h = hangCua(s, t);
                if (!h) continue;
                if (unpaired) {
                    // One value per list, so that every section takes the extreme of the whole beam.
                    KNhipDamSan o = whole;
                    const auto one = [](std::vector<double>& v, bool larger) {
                        if (v.empty()) return;
                        v = {larger ? *std::max_element(v.begin(), v.end()) : *std::min_element(v.begin(), v.end())};
                    };
                    one(o.DTThepMCTren, true);
                    one(o.DTThepMCDuoi, true);
                    std::vector<double> spacing;
                    for (double u : o.UDaiMC)
                        if (u > 0) spacing.push_back(u);
                    const bool anyFailed = std::find(o.MCPhaHoai.begin(), o.MCPhaHoai.end(), true) != o.MCPhaHoai.end() ||
                                           spacing.size() != o.UDaiMC.size();
                    // A beam whose every section failed its shear still marks the sections as failed.
                    if (spacing.empty() && !o.UDaiMC.empty()) spacing = {0};
                    o.UDaiMC = spacing;
                    one(o.UDaiMC, false);
                    o.MCPhaHoai.assign(o.UDaiMC.size(), anyFailed);
                    gopThietKe(s, o, ownDemand[p], GhepTram::ChuaBiet);
                    continue;
                }
                std::size_t k = 0;
                while (k < own.size() && own[k].hang != h) ++k;
                if (k == own.size()) continue;
                KNhipDamSan o;
                o.STTGoc = other[k].id;
                ganHang(o, *other[k].hang, t);
                const GhepTram ghep = ghepTram(state, own[k].id, ownAxis, other[k].id, otherAxis);
                differs = gopThietKe(s, o, ownDemand[p], ghep) || differs;
            }
            if (differs) differing.push_back(name);
        }
        if (!differing.empty()) state.DamKhacDaiDien[g.DaiDien] = std::move(differing);
    }
}

} // namespace

void ChiaNhipVaDocThepDam(LibraryState& state, std::uint8_t mode, const std::string& DuongDan,
                          KCacNhipDamSan& result) {
    const KMatBangKetCau& plan = currentPlan(state);
    std::optional<ThepDam> thep;
    if (mode == 1) thep = DuongDan.empty() ? ThepDam{} : docThepDam(DuongDan);

    std::vector<KNhipDamSan> spans =
        cutSpans(plan.CacNhipDam.CacNhipDamSan, [](const KNhipDamSan& from, KNhipDamSan& piece) {
            piece.DiemGiua = KToaDoDiem{(piece.DiemDau.X + piece.DiemCuoi.X) / 2,
                                        (piece.DiemDau.Y + piece.DiemCuoi.Y) / 2, 0};
            piece.Tendam_don = from.Tendam_don;
            piece.Tendam = from.Tendam;
            piece.TietDien = from.TietDien;
            piece.Vach = from.Vach;
            piece.ThepAmSan = from.ThepAmSan;
            piece.ThepDuongSanTrai = from.ThepDuongSanTrai;
            piece.ThepDuongSanPhai = from.ThepDuongSanPhai;
            piece.STTGoc = from.STTGoc;
            piece.TrucChinh = from.TrucChinh;
        });
    for (KNhipDamSan& s : spans) {
        roundPoint(s.DiemDau);
        roundPoint(s.DiemCuoi);
        roundPoint(s.DiemGiua);
        orient(s);
        if (thep) ganDienTich(s, *thep);
        guardSection(s.TietDien);
    }
    if (thep) baoNhomDam(state, spans, *thep);
    result.CacNhipDamSan = std::move(spans);
    if (thep) state.DKDaiCSDL = thep->DKDai;
}

void ChiaNhipMongBang(LibraryState& state, KCacNhipDamMBMBang& result) {
    const KMatBangKetCau& plan = currentPlan(state);
    std::vector<KNhipDamMBMBang> spans =
        cutSpans(plan.CacNhipDamMbang.CacNhipDamMBMBang, [](const KNhipDamMBMBang& from, KNhipDamMBMBang& piece) {
            piece.TietDien = from.TietDien;
            piece.STTGoc = from.STTGoc;
            piece.TrucChinh = from.TrucChinh;
        });
    for (KNhipDamMBMBang& s : spans) {
        roundPoint(s.DiemDau);
        roundPoint(s.DiemCuoi);
        orient(s);
        guardSection(s.TietDien);
    }
    result.CacNhipDamMBMBang = std::move(spans);
}

} // namespace kp::drawing
