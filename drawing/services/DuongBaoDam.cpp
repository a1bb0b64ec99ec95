#include "drawing/services/DuongBaoDam.h"

#include "drawing/services/GeometryHelpers.h"
#include "drawing/services/LenhVe.h"
#include "drawing/services/PlanFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace kp::drawing {

namespace {

// One outline line of the plan while the passes work on it.
struct KDuongBao {
    std::uint8_t KieuDuong = 0; // only lines of kind 0 take part and are drawn
    std::uint8_t KieuNet = 0;   // 1 hidden edge
    double DaySan = 0;          // slab thickness on this face's side; 0 for end lines
    std::uint8_t Canh = 0;      // 0 left face, 1 right face
    KToaDoDiem DiemDau;
    KToaDoDiem DiemDauTruc; // the span axis the line belongs to; (0, 0) for end lines
    bool DaCatDiemDau = false;
    KToaDoDiem DiemCuoi;
    KToaDoDiem DiemCuoiTruc;
    bool DaCatDiemCuoi = false;
    int SttGoc = 0;
};

// Whether the drawing is to stop, asked before every kHoiMoi-th line of a pass that sets each line against
// every other (a plan of thousands of spans takes a while).
using Dung = std::function<bool()>;
constexpr std::size_t kHoiMoi = 64;
bool phaiDung(const Dung& dung, std::size_t i) { return i % kHoiMoi == 0 && dung && dung(); }

bool trung(const KToaDoDiem& a, const KToaDoDiem& b, double tolerance) {
    return std::fabs(a.X - b.X) < tolerance && std::fabs(a.Y - b.Y) < tolerance;
}

KToaDoDiem giua(const KToaDoDiem& a, const KToaDoDiem& b) { return {(a.X + b.X) / 2, (a.Y + b.Y) / 2, 0}; }

double dau(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// The offsets of a span's two faces and the carrying of an axis point to a face.
struct HuongNhip {
    double c = 0;
    double s = 0;
    double d0 = 0; // left face
    double d1 = 0; // right face

    explicit HuongNhip(const KNhipDamSan& n) {
        const double L = KhoangCachHaiDiem(n.DiemDau.X, n.DiemDau.Y, n.DiemCuoi.X, n.DiemCuoi.Y);
        if (L > 0) {
            c = (n.DiemCuoi.X - n.DiemDau.X) / L;
            s = (n.DiemCuoi.Y - n.DiemDau.Y) / L;
        }
        d0 = n.TietDien.LechTrucDam;
        d1 = n.TietDien.LechTrucDam - n.TietDien.Rong;
        if (c < 0 && s > 0) {
            d0 = -d0;
            d1 = -d1;
        }
    }

    // A span parallel to X or Y is offset towards +Y or -X whatever its direction.
    KToaDoDiem mang(const KToaDoDiem& P, double d) const {
        if (s * c == 0) return {P.X - std::fabs(s) * d, P.Y + std::fabs(c) * d, 0};
        return {P.X - dau(s * c) * std::fabs(s) * d, P.Y + std::fabs(c) * d, 0};
    }
};

// Whether a bounded crossing of a segment inside `a`'s box with a segment inside `b`'s box is impossible: the
// crossing routine accepts points at most 0.0001 of a segment's length past its ends.
bool xaNhau(const KDuongBao& a, const KDuongBao& b) {
    const auto box = [](const KDuongBao& e, double (&out)[4]) {
        const double len = KhoangCachHaiDiem(e.DiemDau.X, e.DiemDau.Y, e.DiemCuoi.X, e.DiemCuoi.Y);
        const double m = 0.001 * len + 1e-6;
        out[0] = std::min(e.DiemDau.X, e.DiemCuoi.X) - m;
        out[1] = std::min(e.DiemDau.Y, e.DiemCuoi.Y) - m;
        out[2] = std::max(e.DiemDau.X, e.DiemCuoi.X) + m;
        out[3] = std::max(e.DiemDau.Y, e.DiemCuoi.Y) + m;
    };
    double p[4], q[4];
    box(a, p);
    box(b, q);
    return p[2] < q[0] || q[2] < p[0] || p[3] < q[1] || q[3] < p[1];
}

// Pass 1: the two faces of every span, entry 2k left and 2k + 1 right.
std::vector<KDuongBao> matNhip(const std::vector<KNhipDamSan>& spans) {
    std::vector<KDuongBao> ds;
    ds.reserve(spans.size() * 2 + 16);
    for (const KNhipDamSan& n : spans) {
        const HuongNhip h(n);
        const KTietDienDamSan& t = n.TietDien;
        for (std::uint8_t canh = 0; canh < 2; ++canh) {
            KDuongBao e;
            e.KieuDuong = n.KieuDuong;
            const double d = canh == 0 ? h.d0 : h.d1;
            e.DiemDau = h.mang(n.DiemDau, d);
            e.DiemCuoi = h.mang(n.DiemCuoi, d);
            const double lech = canh == 0 ? t.LechSanTrai : t.LechSanPhai;
            const double day = canh == 0 ? t.DaySanTrai : t.DaySanPhai;
            e.KieuNet = (lech <= 0 && day > 0) ? 1 : 0;
            e.DaySan = day;
            e.Canh = canh;
            e.DiemDauTruc = {n.DiemDau.X, n.DiemDau.Y, 0};
            e.DiemCuoiTruc = {n.DiemCuoi.X, n.DiemCuoi.Y, 0};
            e.SttGoc = n.STTGoc;
            ds.push_back(e);
        }
    }
    return ds;
}

// Pass 2: every face cut back at the faces it runs into on its own side of its axis, in list order on the
// points already moved. False when stopped.
bool catTaiGiao(std::vector<KDuongBao>& ds, const Dung& dung) {
    for (std::size_t i = 0; i < ds.size(); ++i) {
        if (phaiDung(dung, i)) return false;
        KDuongBao& a = ds[i];
        if (a.KieuDuong != 0) continue;
        for (std::size_t j = 0; j < ds.size(); ++j) {
            if (j == i || ds[j].KieuDuong != 0) continue;
            const KDuongBao& b = ds[j];
            if (xaNhau(a, b)) continue; // neither end can be cut by b, whatever side b lies on
            double x = 0, y = 0;
            KToaDoDiem Mi = giua(a.DiemDau, a.DiemCuoi);
            const KToaDoDiem Mj = giua(b.DiemDau, b.DiemCuoi);
            if (GiaoDiemHaiDoan(x, y, 1, a.DiemDauTruc.X, a.DiemDauTruc.Y, a.DiemCuoiTruc.X, a.DiemCuoiTruc.Y, Mi.X,
                                Mi.Y, Mj.X, Mj.Y))
                continue; // b lies across a's axis
            if (GiaoDiemHaiDoan(x, y, 0, a.DiemDau.X, a.DiemDau.Y, Mi.X, Mi.Y, b.DiemDau.X, b.DiemDau.Y,
                                b.DiemCuoi.X, b.DiemCuoi.Y)) {
                a.DiemDau = {x, y, 0};
                a.DaCatDiemDau = true;
            }
            Mi = giua(a.DiemDau, a.DiemCuoi);
            if (GiaoDiemHaiDoan(x, y, 0, a.DiemCuoi.X, a.DiemCuoi.Y, Mi.X, Mi.Y, b.DiemDau.X, b.DiemDau.Y,
                                b.DiemCuoi.X, b.DiemCuoi.Y)) {
                a.DiemCuoi = {x, y, 0};
                a.DaCatDiemCuoi = true;
            }
        }
    }
    return true;
}

// Pass 3: an uncut end whose axis point is an uncut end of another beam's axis is carried to that beam's
// face line; the last such beam in list order decides. False when stopped.
bool noiGoc(std::vector<KDuongBao>& ds, const Dung& dung) {
    for (std::size_t i = 0; i < ds.size(); ++i) {
        if (phaiDung(dung, i)) return false;
        KDuongBao& a = ds[i];
        if (a.KieuDuong != 0) continue;
        for (std::size_t j = 0; j < ds.size(); ++j) {
            if (j == i || ds[j].KieuDuong != 0) continue;
            const KDuongBao& b = ds[j];
            if (a.DiemDauTruc.X == b.DiemDauTruc.X && a.DiemDauTruc.Y == b.DiemDauTruc.Y &&
                a.DiemCuoiTruc.X == b.DiemCuoiTruc.X && a.DiemCuoiTruc.Y == b.DiemCuoiTruc.Y)
                continue; // the same axis
            const auto gapNhau = [&](const KToaDoDiem& truc) {
                return (trung(truc, b.DiemDauTruc, 0.001) && !b.DaCatDiemDau) ||
                       (trung(truc, b.DiemCuoiTruc, 0.001) && !b.DaCatDiemCuoi);
            };
            double x = 0, y = 0;
            if (!a.DaCatDiemDau && gapNhau(a.DiemDauTruc)) {
                const KToaDoDiem Mi = giua(a.DiemDau, a.DiemCuoi);
                if (GiaoDiemHaiDoan(x, y, 3, a.DiemDau.X, a.DiemDau.Y, Mi.X, Mi.Y, b.DiemDau.X, b.DiemDau.Y,
                                    b.DiemCuoi.X, b.DiemCuoi.Y))
                    a.DiemDau = {x, y, 0};
            }
            if (!a.DaCatDiemCuoi && gapNhau(a.DiemCuoiTruc)) {
                const KToaDoDiem Mi = giua(a.DiemDau, a.DiemCuoi);
                if (GiaoDiemHaiDoan(x, y, 3, a.DiemCuoi.X, a.DiemCuoi.Y, Mi.X, Mi.Y, b.DiemDau.X, b.DiemDau.Y,
                                    b.DiemCuoi.X, b.DiemCuoi.Y))
                    a.DiemCuoi = {x, y, 0};
            }
        }
    }
    return true;
}

// Pass 4: a line across the beam at each free end (no other span starts or ends there) of a span with a width.
// False when stopped.
bool dongDauTuDo(std::vector<KDuongBao>& ds, const std::vector<KNhipDamSan>& spans, const Dung& dung) {
    const auto tuDo = [&](std::size_t k, const KToaDoDiem& P) {
        for (std::size_t m = 0; m < spans.size(); ++m) {
            if (m == k || spans[m].KieuDuong != 0) continue;
            if (trung(P, spans[m].DiemDau, 0.001) || trung(P, spans[m].DiemCuoi, 0.001)) return false;
        }
        return true;
    };
    for (std::size_t k = 0; k < spans.size(); ++k) {
        if (phaiDung(dung, k)) return false;
        const KNhipDamSan& n = spans[k];
        if (n.KieuDuong != 0 || n.TietDien.Rong == 0) continue;
        const HuongNhip h(n);
        for (const KToaDoDiem* P : {&n.DiemDau, &n.DiemCuoi}) {
            if (!tuDo(k, *P)) continue;
            KDuongBao e;
            e.DiemDau = h.mang(*P, h.d0);
            e.DiemCuoi = h.mang(*P, h.d1);
            e.SttGoc = n.STTGoc;
            ds.push_back(e);
        }
    }
    return true;
}

// Pass 5: face ends that touch no other line, joined to the ends of later lines on a common perpendicular.
// False when stopped.
bool dongDauRoi(std::vector<KDuongBao>& ds, const Dung& dung) {
    const std::size_t n = ds.size();
    std::vector<KDuongBao> them;
    const auto roi = [&](std::size_t i, const KToaDoDiem& P) {
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i || ds[j].KieuDuong != 0) continue;
            if (trung(P, ds[j].DiemDau, 0.01) || trung(P, ds[j].DiemCuoi, 0.01)) return false;
        }
        return true;
    };
    const auto trenTruc = [](const KDuongBao& a, const KToaDoDiem& P) {
        return BaDiemThangHang(a.DiemDauTruc.X, a.DiemDauTruc.Y, a.DiemCuoiTruc.X, a.DiemCuoiTruc.Y, P.X, P.Y);
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (phaiDung(dung, i)) return false;
        if (ds[i].KieuDuong != 0) continue;
        const KDuongBao a = ds[i];
        const auto dong = [&](const KToaDoDiem& tu, const KToaDoDiem& den) {
            KDuongBao e = a;
            e.DiemDau = tu;
            e.DiemCuoi = den;
            them.push_back(e);
        };
        if (roi(i, a.DiemDau)) {
            for (std::size_t j = i + 1; j < n; ++j) {
                const KDuongBao& b = ds[j];
                if (b.KieuDuong != 0) continue;
                if (trung(a.DiemDauTruc, b.DiemDauTruc, 0.001) && trenTruc(a, b.DiemCuoiTruc) &&
                    VuongGocTaiDiem(a.DiemCuoi, a.DiemDau, b.DiemDau))
                    dong(a.DiemDau, b.DiemDau);
                else if (trung(a.DiemDauTruc, b.DiemCuoiTruc, 0.001) && trenTruc(a, b.DiemDauTruc) &&
                         VuongGocTaiDiem(a.DiemCuoi, a.DiemDau, b.DiemCuoi))
                    dong(a.DiemDau, b.DiemCuoi);
            }
        }
        if (roi(i, a.DiemCuoi)) {
            for (std::size_t j = i + 1; j < n; ++j) {
                const KDuongBao& b = ds[j];
                if (b.KieuDuong != 0) continue;
                if (trung(a.DiemCuoiTruc, b.DiemDauTruc, 0.001) && trenTruc(a, b.DiemCuoiTruc) &&
                    VuongGocTaiDiem(a.DiemDau, a.DiemCuoi, b.DiemDau))
                    dong(a.DiemCuoi, b.DiemDau);
                else if (trung(a.DiemCuoiTruc, b.DiemCuoiTruc, 0.001) && trenTruc(a, b.DiemDauTruc) &&
                         VuongGocTaiDiem(a.DiemDau, a.DiemCuoi, b.DiemCuoi))
                    dong(a.DiemCuoi, b.DiemCuoi);
            }
        }
    }
    ds.insert(ds.end(), them.begin(), them.end());
    return true;
}

} // namespace

bool BaDiemThangHang(double x1, double y1, double x2, double y2, double x3, double y3) {
    return std::fabs((x1 - x2) * (y2 - y3) - (y1 - y2) * (x2 - x3)) < 0.001;
}

bool VuongGocTaiDiem(const KToaDoDiem& A, const KToaDoDiem& V, const KToaDoDiem& B) {
    return std::fabs((V.X - A.X) * (V.X - B.X) + (V.Y - A.Y) * (V.Y - B.Y)) < 0.001;
}

void DiemTrenPhanGiac(const KToaDoDiem& P1, const KToaDoDiem& P2, const KToaDoDiem& P3, KToaDoDiem& P,
                      bool& degenerate, double distance) {
    const double l = KhoangCachHaiDiem(P1.X, P1.Y, P2.X, P2.Y);
    const double r = KhoangCachHaiDiem(P3.X, P3.Y, P2.X, P2.Y);
    // The shorter leg's length marked off on the longer leg (a leg of zero length marks P2 itself).
    KToaDoDiem M;
    if (l <= r) {
        const double f = r > 0 ? l / r : 0;
        M = giua(P1, {P2.X + (P3.X - P2.X) * f, P2.Y + (P3.Y - P2.Y) * f, 0});
    } else {
        const double f = r / l;
        M = giua(P3, {P2.X + (P1.X - P2.X) * f, P2.Y + (P1.Y - P2.Y) * f, 0});
    }
    const double v = KhoangCachHaiDiem(M.X, M.Y, P2.X, P2.Y);
    if (v == 0) {
        degenerate = true;
        return;
    }
    P = {P2.X + (M.X - P2.X) * distance / v, P2.Y + (M.Y - P2.Y) * distance / v, 0};
    degenerate = false;
}

void VeDuongBaoDam(LibraryState& state, cad::Document& doc, const std::vector<KNhipDamSan>& spansIn,
                   const std::function<bool()>& dung) {
    // A copy: the caller passes the current plan's own list, into which the face points are written back.
    const std::vector<KNhipDamSan> spans = spansIn;
    std::vector<KDuongBao> ds = matNhip(spans);
    if (!catTaiGiao(ds, dung) || !noiGoc(ds, dung)) return;

    KCacMatBangKetCau& plans = state.CacMatBangKetCau;
    if (plans.CurMBKC < plans.MBKC.size()) {
        std::vector<KNhipDamSan>& target = plans.MBKC[plans.CurMBKC].CacNhipDam.CacNhipDamSan;
        for (std::size_t k = 0; k < target.size() && 2 * k + 1 < ds.size(); ++k) {
            for (const KDuongBao& e : {ds[2 * k], ds[2 * k + 1]}) {
                KNhipDamSan& n = target[k];
                (e.Canh == 0 ? n.DiemDauBaoTrai : n.DiemDauBaoPhai) = {e.DiemDau.X, e.DiemDau.Y, 0};
                (e.Canh == 0 ? n.DiemCuoiBaoTrai : n.DiemCuoiBaoPhai) = {e.DiemCuoi.X, e.DiemCuoi.Y, 0};
            }
        }
    }

    if (!dongDauTuDo(ds, spans, dung) || !dongDauRoi(ds, dung)) return;

    eraseTagged(doc, {"Duong bao dam"});
    for (const KDuongBao& e : ds) {
        if (e.KieuDuong != 0) continue;
        cad::Entity& l = cLenhVe::AddLine3D(doc, e.DiemDau.X, e.DiemDau.Y, 0, e.DiemCuoi.X, e.DiemCuoi.Y, 0);
        l.color = 0;
        l.lineType = e.KieuNet != 0 ? 120 : 0;
        doc.setLayer(l, "Bao");
        l.label = std::to_string(e.SttGoc);
        l.xdata.add("Duong bao dam", "Duong bao dam");
        l.xdata.addInt16("Canh phia", e.Canh);
        l.xdata.addReal("Chieu day san", e.DaySan);
        // Stored as decimal text, the type the entry is declared with, so that every reader takes it.
        l.xdata.add("SttGoc", std::to_string(e.SttGoc));
    }
    eraseTagged(doc, {"Duong vach"});
}

void VeGachSanRong(LibraryState& state, cad::Document& doc) {
    const KCacMatBangKetCau& plans = state.CacMatBangKetCau;
    if (plans.CurMBKC >= plans.MBKC.size()) return;
    const KMatBangKetCau& mb = plans.MBKC[plans.CurMBKC];
    const std::vector<KNhipDamSan>& spans = mb.CacNhipDam.CacNhipDamSan;
    for (const KOSan& o : mb.CacOSan.CacOSan) {
        if (o.KieuSan != 2 || o.CacDamBao.size() < 2) continue;
        // Each corner of the opening replaced by the face point of a bounding span that lies inside it.
        std::vector<KToaDoDiem> goc(o.CacDinhOSan.size());
        for (std::size_t q = 0; q < o.CacDinhOSan.size(); ++q) {
            const KToaDoDiem& Q = o.CacDinhOSan[q];
            const auto gan = [&](const KToaDoDiem& P) {
                return std::fabs(Q.X - P.X) < 1 && std::fabs(Q.Y - P.Y) < 1;
            };
            bool thay = false;
            for (const int b : o.CacDamBao) {
                if (b < 0 || static_cast<std::size_t>(b) >= spans.size()) continue;
                const KNhipDamSan& s = spans[static_cast<std::size_t>(b)];
                const auto thu = [&](const KToaDoDiem& P) {
                    if (thay || !DiemTrongOSan(P, o)) return;
                    goc[q] = {P.X, P.Y, 0};
                    thay = true;
                };
                if (gan(s.DiemDau)) {
                    thu(s.DiemDauBaoTrai);
                    thu(s.DiemDauBaoPhai);
                }
                if (gan(s.DiemCuoi)) {
                    thu(s.DiemCuoiBaoTrai);
                    thu(s.DiemCuoiBaoPhai);
                }
                if (thay) break;
            }
        }
        KToaDoDiem P;
        std::size_t i = 1;
        bool found = false;
        for (; i + 1 < goc.size(); ++i) {
            bool degenerate = true;
            DiemTrenPhanGiac(goc[i - 1], goc[i], goc[i + 1], P, degenerate, 800);
            if (!degenerate) {
                found = true;
                break;
            }
        }
        if (!found) continue;
        cad::Entity* e = cLenhVe::AddPolyline2D(doc, {goc[i - 1].X, goc[i].X, goc[i + 1].X, P.X, goc[i - 1].X},
                                                {goc[i - 1].Y, goc[i].Y, goc[i + 1].Y, P.Y, goc[i - 1].Y});
        if (!e) continue;
        e->as<cad::PolylineData>()->closed = true; // the fill needs a closed figure
        doc.setLayer(*e, "Bao");
        e->fill.style = cad::FillStyle::Pattern;
        e->fill.pattern = "ANSI31";
        e->fill.scale = 50.0;
        e->fill.color = 9;
        e->color = 0;
        e->xdata.add("Duong bao dam", "Duong bao dam");
    }
}

} // namespace kp::drawing
