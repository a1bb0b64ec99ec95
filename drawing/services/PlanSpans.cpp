#include "drawing/services/PlanSpans.h"

#include "drawing/services/GeometryHelpers.h"
#include "drawing/services/TextHelpers.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/Rounding.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <exception>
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
};

struct ThepDam {
    std::unordered_map<long long, std::vector<HangDam>> hang; // rows with a Fadamt and a midpoint, by ID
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

    ThepDam t;
    db::DataSet ds;
    ds.open(*c, "SELECT ID, xm, Ym, Fadamt, Fadamd FROM BangThep WHERE Fadamt IS NOT NULL ORDER BY rowid");
    for (ds.first(); !ds.eof(); ds.next()) {
        const db::DbValue& id = ds.fieldByName("ID");
        const db::DbValue& xm = ds.fieldByName("xm");
        const db::DbValue& ym = ds.fieldByName("Ym");
        HangDam h;
        // A row without a member or a midpoint matches no span.
        if (id.isNull() || !xm.tryDouble(h.xm) || !ym.tryDouble(h.ym)) continue;
        h.Fadamt = ds.fieldByName("Fadamt").toString();
        h.Fadamd = ds.fieldByName("Fadamd").toString();
        t.hang[id.toInt()].push_back(std::move(h));
    }
    if (hasColumn(columns, "DKDai")) {
        const db::DbValue v = c->scalar("SELECT DKDai FROM BangThep WHERE DKDai IS NOT NULL ORDER BY rowid LIMIT 1");
        if (!v.isNull()) {
            double d = 0;
            if (!v.tryDouble(d) || d < 0 || d > 255)
                throw std::runtime_error("đường kính thép đai DKDai \"" + v.toString() +
                                         "\" trong bảng BangThep không hợp lệ");
            t.DKDai = static_cast<std::uint8_t>(round0(d));
        }
    }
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

void ganDienTich(KNhipDamSan& s, const ThepDam& t) {
    s.DTThepMCTren = {0, 0, 0};
    s.DTThepMCDuoi = {0, 0, 0};
    const auto it = t.hang.find(s.STTGoc);
    if (it == t.hang.end()) return;
    for (const HangDam& h : it->second) {
        if (std::abs(h.xm - s.DiemGiua.X) >= 1 || std::abs(h.ym - s.DiemGiua.Y) >= 1) continue;
        s.DTThepMCDuoi = dienTich(h.Fadamd, "Fadamd", s.STTGoc);
        s.DTThepMCTren = dienTich(h.Fadamt, "Fadamt", s.STTGoc);
        return;
    }
}

} // namespace

void ChiaNhipVaDocThepDam(LibraryState& state, std::uint8_t mode, const std::string& DuongDan,
                          KCacNhipDamSan& result) {
    const KMatBangKetCau& plan = currentPlan(state);
    std::optional<ThepDam> thep;
    if (mode == 1) thep = docThepDam(DuongDan);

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
