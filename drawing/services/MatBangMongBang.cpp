#include "drawing/services/MatBangMongBang.h"

#include "drawing/services/ChoGhiChu.h"
#include "drawing/services/ChoNhanMatBang.h"
#include "drawing/services/GeometryHelpers.h"
#include "drawing/services/LenhVe.h"
#include "platform/cad/model/EntityGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kp::drawing {

namespace {

// One face or edge line of a strip span.
struct KDuongBaoMong {
    std::uint8_t Canh = 0; // 0 left, 1 right
    KToaDoDiem DiemDau;
    KToaDoDiem DiemDauTruc; // start of the span's axis
    bool DaCatDiemDau = false;
    bool DaCatDiemDauBao = false;
    KToaDoDiem DiemCuoi;
    KToaDoDiem DiemCuoiTruc;
    bool DaCatDiemCuoi = false;
    bool DaCatDiemCuoiBao = false;
    bool KieuTietDienChuT = false;
};

KToaDoDiem giua(const KDuongBaoMong& e) {
    return {(e.DiemDau.X + e.DiemCuoi.X) / 2, (e.DiemDau.Y + e.DiemCuoi.Y) / 2, 0};
}

bool trung(const KToaDoDiem& a, const KToaDoDiem& b) {
    return std::fabs(a.X - b.X) < 0.001 && std::fabs(a.Y - b.Y) < 0.001;
}

double binhPhuong(const KToaDoDiem& a, const KToaDoDiem& b) {
    return (a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y);
}

// Crossing of the line P1P2 with P3P4 in `mode`; the point goes to `q` only when there is one.
bool giao(KToaDoDiem& q, std::uint8_t mode, const KToaDoDiem& p1, const KToaDoDiem& p2, const KToaDoDiem& p3,
          const KToaDoDiem& p4) {
    double x = 0, y = 0;
    if (!GiaoDiemHaiDoan(x, y, mode, p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y)) return false;
    q = {x, y, 0};
    return true;
}

void veDuong(cad::Document& doc, const KToaDoDiem& a, const KToaDoDiem& b) {
    cad::Entity& e = cLenhVe::AddLine3D(doc, a.X, a.Y, 0, b.X, b.Y, 0);
    doc.setLayer(e, "Bao");
}

// Cuts the edge E[i] where it runs into `target` from its start (`tuDau`) or its end; the whole edge's
// crossing with the target's axis decides which end moves to the crossing.
void catCanh(KDuongBaoMong& e, const KDuongBaoMong& target, bool tuDau) {
    const KToaDoDiem& tu = tuDau ? e.DiemDau : e.DiemCuoi;
    KToaDoDiem q1, q2;
    if (!giao(q1, 0, tu, giua(e), target.DiemDau, target.DiemCuoi)) return;
    const bool coQ2 = giao(q2, 0, e.DiemDau, e.DiemCuoi, target.DiemDauTruc, target.DiemCuoiTruc);
    const bool doiDau = coQ2 && binhPhuong(tu, q2) > binhPhuong(tu, q1);
    // From the start: the far side moves when the axis lies beyond the crossing; from the end the same mirrored.
    const bool diChuyenDau = tuDau ? !doiDau : doiDau;
    if (diChuyenDau) {
        e.DiemDau = q1;
        e.DaCatDiemDau = true;
    } else {
        e.DiemCuoi = q1;
        e.DaCatDiemCuoi = true;
    }
}

// Moves the ends of `a` that share an axis end with `b` (neither cut there) to the crossing of the two lines.
// Returns which ends moved (bit 0 start, bit 1 end).
int gapNhau(KDuongBaoMong& a, const KDuongBaoMong& b) {
    int moved = 0;
    const auto ketNoi = [&](const KToaDoDiem& truc) {
        return (trung(truc, b.DiemDauTruc) && !b.DaCatDiemDau) || (trung(truc, b.DiemCuoiTruc) && !b.DaCatDiemCuoi);
    };
    if (!a.DaCatDiemDau && ketNoi(a.DiemDauTruc)) {
        KToaDoDiem q;
        if (giao(q, 3, a.DiemDau, giua(a), b.DiemDau, b.DiemCuoi)) {
            a.DiemDau = q;
            moved |= 1;
        }
    }
    if (!a.DaCatDiemCuoi && ketNoi(a.DiemCuoiTruc)) {
        KToaDoDiem q;
        if (giao(q, 3, a.DiemCuoi, giua(a), b.DiemDau, b.DiemCuoi)) {
            a.DiemCuoi = q;
            moved |= 2;
        }
    }
    return moved;
}

bool cungTruc(const KDuongBaoMong& a, const KDuongBaoMong& b) {
    return a.DiemDauTruc == b.DiemDauTruc && a.DiemCuoiTruc == b.DiemCuoiTruc;
}

// A strip's width dimension moved `t` along the strip (unit direction ux, uy) from where it was drawn.
cad::DimensionData doiDoc(const cad::DimensionData& d, double ux, double uy, double t) {
    cad::DimensionData m = d;
    const cad::Point3 v{ux * t, uy * t, 0};
    m.p1 = m.p1 + v;
    m.p2 = m.p2 + v;
    m.location = m.location + v;
    return m;
}

} // namespace

void VeMatBangMongBang(cad::Document& doc, const std::vector<KNutGiaoTruc>& /*nodes*/,
                       const std::vector<KNhipDamMBMBang>& spans) {
    const std::size_t n = spans.size();
    if (n == 0) return;
    std::vector<KDuongBaoMong> F(2 * n), E(2 * n);
    struct BeRong {
        int entity;
        double ux, uy, L;
    };
    std::vector<BeRong> beRong;

    // Pass 1: the lines of each span and the width dimension.
    for (std::size_t k = 0; k < n; ++k) {
        const KNhipDamMBMBang& s = spans[k];
        const KToaDoDiem P1{s.DiemDau.X, s.DiemDau.Y, 0};
        const KToaDoDiem P2{s.DiemCuoi.X, s.DiemCuoi.Y, 0};
        const double L = std::hypot(P2.X - P1.X, P2.Y - P1.Y);
        const double c = (P2.X - P1.X) / L;
        const double sn = (P2.Y - P1.Y) / L;
        double a = s.TietDien.LechTrucDam, b = s.TietDien.RongCanhTrai;
        double a2 = -s.TietDien.LechTrucDam, b2 = -s.TietDien.RongCanhPhai;
        if (c < 0 && sn > 0) {
            a = -a;
            b = -b;
            a2 = -a2;
            b2 = -b2;
        }
        const double sc = sn * c;
        const double k1 = sc > 0 ? 1.0 : sc < 0 ? -1.0 : 1.0;
        const auto mang = [&](const KToaDoDiem& P, double w) {
            return KToaDoDiem{P.X - k1 * std::fabs(sn) * w, P.Y + std::fabs(c) * w, 0};
        };
        const bool T = s.TietDien.TietDienChuT;
        const auto dat = [&](KDuongBaoMong& e, std::uint8_t canh, double w) {
            e = KDuongBaoMong{};
            e.Canh = canh;
            e.DiemDau = mang(P1, w);
            e.DiemCuoi = mang(P2, w);
            e.DiemDauTruc = P1;
            e.DiemCuoiTruc = P2;
            e.KieuTietDienChuT = T;
        };
        dat(F[2 * k], 0, a);
        if (T) dat(E[2 * k], 0, b);
        dat(F[2 * k + 1], 1, a2);
        if (T) {
            dat(E[2 * k + 1], 1, b2);
            const KToaDoDiem m1 = giua(E[2 * k]), m2 = giua(E[2 * k + 1]);
            cad::Entity& dim = doc.addDimension3P({m1.X, m1.Y, 0}, {m2.X, m2.Y, 0}, {m2.X, m2.Y, 0});
            doc.setLayer(dim, "Dimension");
            dim.as<cad::DimensionData>()->style = "DIM";
            dim.color = 0;
            beRong.push_back({doc.indexOf(dim.handle), c, sn, L});
        }
    }
    const auto chuT = [&](std::size_t i) { return F[i].KieuTietDienChuT; };

    // Pass 2: cutting at crossings.
    for (std::size_t i = 0; i < 2 * n; ++i) {
        for (std::size_t j = 0; j < 2 * n; ++j) {
            if (i == j) continue;
            KToaDoDiem q;
            if (giao(q, 0, F[i].DiemDau, giua(F[i]), F[j].DiemDau, F[j].DiemCuoi)) {
                F[i].DiemDau = q;
                F[i].DaCatDiemDau = true;
            }
            if (chuT(i)) catCanh(E[i], chuT(j) ? E[j] : F[j], true);
            if (giao(q, 0, F[i].DiemCuoi, giua(F[i]), F[j].DiemDau, F[j].DiemCuoi)) {
                F[i].DiemCuoi = q;
                F[i].DaCatDiemCuoi = true;
            }
            if (chuT(i)) catCanh(E[i], chuT(j) ? E[j] : F[j], false);
        }
    }

    // Pass 3: lines meeting at shared axis ends.
    for (std::size_t i = 0; i < 2 * n; ++i) {
        for (std::size_t j = 0; j < 2 * n; ++j) {
            if (i == j) continue;
            if (!cungTruc(F[i], F[j])) gapNhau(F[i], F[j]);
            if (chuT(i) && chuT(j) && !cungTruc(E[i], E[j])) {
                const int moved = gapNhau(E[i], E[j]);
                if (moved & 1) E[i].DaCatDiemDauBao = true;
                if (moved & 2) E[i].DaCatDiemCuoiBao = true;
            }
        }
    }

    // Pass 4: free ends closed across the strip.
    const auto tuDo = [&](std::size_t k, const KToaDoDiem& P) {
        for (std::size_t m = 0; m < n; ++m)
            if (m != k && (trung(spans[m].DiemDau, P) || trung(spans[m].DiemCuoi, P))) return false;
        return true;
    };
    for (std::size_t k = 0; k < n; ++k) {
        const bool T = chuT(2 * k);
        if (tuDo(k, spans[k].DiemDau)) {
            veDuong(doc, F[2 * k].DiemDau, F[2 * k + 1].DiemDau);
            if (T) {
                veDuong(doc, F[2 * k].DiemDau, E[2 * k].DiemDau);
                veDuong(doc, F[2 * k + 1].DiemDau, E[2 * k + 1].DiemDau);
            }
        }
        if (tuDo(k, spans[k].DiemCuoi)) {
            veDuong(doc, F[2 * k].DiemCuoi, F[2 * k + 1].DiemCuoi);
            if (T) {
                veDuong(doc, F[2 * k].DiemCuoi, E[2 * k].DiemCuoi);
                veDuong(doc, F[2 * k + 1].DiemCuoi, E[2 * k + 1].DiemCuoi);
            }
        }
    }

    // Pass 5: the faces, the edges and the joins from cut edges to the faces.
    for (std::size_t i = 0; i < 2 * n; ++i) {
        veDuong(doc, F[i].DiemDau, F[i].DiemCuoi);
        if (!chuT(i)) continue;
        veDuong(doc, E[i].DiemDau, E[i].DiemCuoi);
        if (E[i].DaCatDiemDau || E[i].DaCatDiemDauBao) veDuong(doc, E[i].DiemDau, F[i].DiemDau);
        if (E[i].DaCatDiemCuoi || E[i].DaCatDiemCuoiBao) veDuong(doc, E[i].DiemCuoi, F[i].DiemCuoi);
    }

    // Pass 6: each width's text, which across the strip would stand on its axis and its lines, written beside
    // the strip where it keeps clear of the plan: beyond either edge, the dimension slid along the strip by
    // half text heights when both places are taken.
    for (const BeRong& b : beRong) doc.item(b.entity).as<cad::DimensionData>()->textOverride = " ";
    VatCanGhiChu o = VatCanTrongBanVe(doc, 0);
    for (const BeRong& b : beRong) {
        cad::Entity& e = doc.item(b.entity);
        auto* d = e.as<cad::DimensionData>();
        d->textOverride.clear();
        const cad::DimensionData goc = *d;
        const double h = cad::layoutDimension(goc, doc.dimStyleOf(goc)).text.height;
        const auto chu = [&](double t, double ben) {
            return ChuKichThuocBenNgoai(doc, doiDoc(goc, b.ux, b.uy, t), ben > 0, std::fabs(ben) > 1);
        };
        const auto hinh = [&](double t, double ben) {
            HinhGhiChu f;
            f.chu.push_back(HopChu(doc, chu(t, ben)));
            return f;
        };
        // What the plan shows around the dimension, as far as its slides and its text reach.
        cad::Extents vung;
        vung.add(goc.p1);
        vung.add(goc.p2);
        vung.min.x -= 16 * h;
        vung.min.y -= 16 * h;
        vung.max.x += 16 * h;
        vung.max.y += 16 * h;
        const VatCanGhiChu gan = VatCanTrongVung(o, vung);
        std::vector<std::pair<double, double>> moves;
        for (const double ben : {1.0, -1.0, 2.0, -2.0}) {
            moves.emplace_back(0, ben);
            for (int k = 1; k * h / 2 < std::min(b.L / 2 - h, 12 * h); ++k)
                for (const double t : {-k * h / 2, k * h / 2}) moves.emplace_back(t, ben);
        }
        const auto [t, ben] = ChonNuocDiGiua(gan, h, hinh, moves);
        const cad::TextData chon = chu(t, ben);
        *d = doiDoc(goc, b.ux, b.uy, t);
        DatChuKichThuoc(doc, *d, chon);
        const cad::DimensionData daDat = *d;
        o.chu.push_back({HopChu(doc, chon), h});
        for (const cad::LineData& l : cad::layoutDimension(daDat, doc.dimStyleOf(daDat)).lines)
            o.duong.push_back({l.start.x, l.start.y, l.end.x, l.end.y});
    }
}

} // namespace kp::drawing
