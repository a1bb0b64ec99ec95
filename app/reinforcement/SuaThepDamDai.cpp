// The beam steel editor's steps on the stirrups and the required areas: the stirrup zones' dimensions read and
// written, the automatic stirrup layout ("Thiết lập"), and the required area of a section chosen on the
// elevation shown and written.

#include "app/reinforcement/SuaThepDam.h"
#include "app/reinforcement/SuaThepDamChung.h"

#include "app/reinforcement/ThepNhapThep.h"
#include "drawing/Norvikcad.h"
#include "drawing/beams/DanhSoThepDam.h"
#include "platform/ui/Notifier.h"
#include "shared/util/ThongBao.h"

#include <cmath>

namespace kp::reinforcement {

using namespace suathep;

// The number in the label is an index into ThDai, so it is tested against the list as it stands
// now. With three zones "THEPDAI-2" gives 2; if the list has since shrunk to two, the same label
// gives -1. Text that is not a whole number leaves k unusable and also gives -1.
int ChiSoThepDai(const cad::Document& VDVe, cad::Handle dim, const Kdamlt& Dam) {
    const cad::Entity* e = VDVe.find(dim);
    if (e == nullptr || !laDimThepDai(*e)) return -1;
    const std::vector<std::string> f = TachChuoi('-', e->label);
    int k = -1;
    if (f.size() < 2 || !soNguyen(f[1], k) || k < 0 || k >= static_cast<int>(Dam.ThDai.size())) return -1;
    return k;
}

bool GhiThepDai(cad::Document& VDVe, cad::Handle dim, Kdamlt& Dam, int SH, int DK, int UD) {
    // The lookup comes before any write, so a dimension that names no zone leaves the record
    // untouched.
    const int k = ChiSoThepDai(VDVe, dim, Dam);
    if (k < 0) return false;
    KThDaiMC& z = Dam.ThDai[static_cast<size_t>(k)];
    z.SH = SH;
    z.DK = DK;
    z.UD = UD;
    // The zone's count, and the next zone's, whose first stirrup may now stand on this zone's last.
    CapNhatChuVungThepDai(VDVe, Dam);
    return true;
}

void BaGiaTriDienTich(const BoiCanhSuaThep& c, int nhip, KNhip& span) {
    const BangTextDienTich& t = c.tt.TextYeuCau;
    // Reads the number a text shows for this span. A table too short for the span, an erased
    // figure, a figure that is not a text and unreadable text all count as 0, so the caller needs
    // no checks of its own.
    auto daHien = [&](const std::vector<cad::Handle>& table) {
        double v = 0;
        if (nhip < 0 || nhip >= static_cast<int>(table.size())) return 0.0;
        const cad::Entity* e = c.VDVe.find(table[static_cast<size_t>(nhip)]);
        const cad::TextData* td = e != nullptr ? e->as<cad::TextData>() : nullptr;
        return td != nullptr && soThuc(td->text, v) ? v : 0.0;
    };
    auto baGiaTri = [&](std::vector<double>& a, const std::vector<cad::Handle>* texts[3]) {
        // Every station's value is kept: the three shown ones are those the texts show.
        if (a.size() > 3)
            return;
        // Growing keeps the values already there and appends zeros, and the loop then fills zeros
        // only. An array {1200} becomes {1200, 0, 0}; if the second and third texts show 8 and 10,
        // the result is {1200, 800, 1000}.
        a.resize(3, 0.0);
        for (int k = 0; k < 3; ++k)
            if (a[static_cast<size_t>(k)] == 0)
                a[static_cast<size_t>(k)] = daHien(*texts[k]) * 100;
    };
    const std::vector<cad::Handle>* tren[3] = {&t.Tren1, &t.Tren2, &t.Tren3};
    const std::vector<cad::Handle>* duoi[3] = {&t.Duoi1, &t.Duoi2, &t.Duoi3};
    baGiaTri(span.DTThepMCTren, tren);
    baGiaTri(span.DTThepMCDuoi, duoi);
}

std::optional<DienTichChon> DienTichDangChon(const BoiCanhSuaThep& c) {
    const Kdamlt* d = c.dam();
    const int n = c.chon.NhipDTChon, k = c.chon.MatCatDTChon;
    if (d == nullptr || c.VDVe.find(c.chon.TextDTChon) == nullptr || !coNhip(*d, n) || k < 0 || k > 5)
        return std::nullopt;
    // A copy is filled in, because reading the area for the dialog must not alter the beam.
    KNhip span = d->Nhip[static_cast<size_t>(n)];
    BaGiaTriDienTich(c, n, span);
    static const char* const kTieuDe[6] = {
        "Diện tích thép trên mặt cắt thứ nhất, nhịp thứ ", "Diện tích thép trên mặt cắt thứ hai, nhịp thứ ",
        "Diện tích thép trên mặt cắt thứ ba, nhịp thứ ",    "Diện tích thép dưới mặt cắt thứ nhất, nhịp thứ ",
        "Diện tích thép dưới mặt cắt thứ hai, nhịp thứ ",   "Diện tích thép dưới mặt cắt thứ ba, nhịp thứ "};
    DienTichChon out;
    out.tieuDe = std::string(kTieuDe[k]) + std::to_string(n + 1);
    // The section number carries two choices: k up to 2 takes the top array and larger k the
    // bottom one, while k % 3 is the section within the face. So k = 5 is the third section of the
    // bottom.
    out.mm2 = DienTichYeuCau(k <= 2 ? span.DTThepMCTren : span.DTThepMCDuoi, k % 3);
    return out;
}

bool GhiDienTich(BoiCanhSuaThep& c, const KThietKeDam& ThongSo, double mm2, kp::drawing::LibraryState& state) {
    Kdamlt* d = c.dam();
    const int n = c.chon.NhipDTChon, k = c.chon.MatCatDTChon;
    if (d == nullptr || !coNhip(*d, n) || k < 0 || k > 5) return false;
    d->ThongSoThietKe = ThongSo;
    KNhip& span = d->Nhip[static_cast<size_t>(n)];
    // This has to run before the write below: it guarantees at least three values, which the index
    // lookup relies on when its result is dereferenced.
    BaGiaTriDienTich(c, n, span);
    std::vector<double>& a = k <= 2 ? span.DTThepMCTren : span.DTThepMCDuoi;
    a[*ChiSoDienTichYeuCau(a.size(), k % 3)] = mm2;
    // Cleared first so that the report read after the arrangement speaks of this run alone.
    norvikcad::clearArrangementError(state);
    norvikcad::TuDongBoTriThepDam(state, *d);
    if (const std::string tb = norvikcad::arrangementReport(state); !tb.empty()) ui::notifier().warning(kThongBao, tb);
    c.chon.ThepDangChon = cad::kNoHandle;
    return true;
}

std::vector<KThDaiMC> ThepDaiTuDong(const Kdamlt& Dam, const ThongSoThietLapDai& p) {
    std::vector<KThDaiMC> zones;
    for (int i = 0; i < soNhip(Dam); ++i) {
        const double L = chieuDai(Dam, i);
        const Kgoi& g0 = goi(Dam, i);
        const Kgoi& g1 = goi(Dam, i + 1);
        // How far the start support reaches into the span: the larger of width minus axis offset
        // over its two columns. At the end support the offset itself is the part inside the span,
        // so b takes the larger offset.
        const double a = std::max(g0.bgd - g0.dxgd, g0.bgt - g0.dxgt);
        const double b = g1.dxgt >= g1.dxgd ? g1.dxgt : g1.dxgd;
        const double G = L - a - b;
        // Both ends are stored as distances from the start of their own span, with span numbers
        // counted from 1.
        auto zone = [&](double from, double to, int ud) {
            KThDaiMC z;
            z.SH = 0;
            z.DK = p.DK;
            z.UD = ud;
            z.TDThep[0] = {i + 1, from};
            z.TDThep[1] = {i + 1, to};
            zones.push_back(z);
        };
        // The limit is compared with the full span L, not the clear length G. With L = 4000,
        // widths 300 and offsets 150, a = b = 150 and G = 3700; G / 40 = 92.5 rounds to the even
        // 92 in the default rounding mode, so q = 920 and the zones run 150 to 1070, 1070 to 2930
        // and 2930 to 3850.
        if (L > p.LMaxMotKieuDai) {
            const double q = 10 * std::nearbyint(G / 40);
            zone(a, a + q, p.UDai1);
            zone(a + q, a + G - q, p.UDai2);
            zone(a + G - q, a + G, p.UDai1);
        } else {
            zone(a, a + G, p.UDai1);
        }
    }
    return zones;
}

void BtnThietLapClick(BoiCanhSuaThep& c, const ThongSoThietLapDai& p) {
    xoaHinh(c.VDVe, laDimThepDai);
    std::vector<int> cacDam;
    if (p.BoTriToanBo) {
        for (int i = 0; i < static_cast<int>(c.Damlt.size()); ++i) cacDam.push_back(i);
    } else if (c.dam() != nullptr) {
        cacDam.push_back(c.IDDamVe);
    }
    const double H = c.tt.ChieuCaoDamVe;
    for (int idx : cacDam) {
        Kdamlt& d = c.Damlt[static_cast<size_t>(idx)];
        d.ThDai = ThepDaiTuDong(d, p);
        d.sthepdai = static_cast<int>(d.ThDai.size());
        // Records are rebuilt for each chosen beam, but dimensions belong only to the beam on the
        // elevation.
        if (idx != c.IDDamVe) continue;
        // The zones' dimensions as the elevation draws them, from its origin 0.
        for (std::size_t j = 0; j < d.ThDai.size(); ++j) {
            const KThDaiMC& z = d.ThDai[j];
            // dauNhip counts spans from 0 while the zone stores them from 1.
            const double x0 = dauNhip(d, z.TDThep[0].TTNhip - 1);
            const double s = z.TDThep[0].TD, e = z.TDThep[1].TD;
            // A zone without length gets no dimension, yet j still advances, so the labels of the
            // others keep naming their own records.
            if (e == s) continue;
            // For H = 600 the measured points lie at y = -150 and the dimension line at -300,
            // which is -H / 2.
            const double y = 150 - H / 2;
            cad::Entity& dim = c.VDVe.addLinearDimension({x0 + s, y, 0}, {x0 + e, y, 0}, {x0 + e, y - 150, 0});
            c.VDVe.setLayer(dim, "DIM");
            dim.color = 0;
            cad::DimensionData* dd = dim.as<cad::DimensionData>();
            dd->style = "DIM11";
            dd->textOverride = ChuVungThepDai(d, j);
            dim.label = "THEPDAI-" + std::to_string(j);
        }
    }
    // The marks are numbered in a second pass because the zones built above carry mark 0 until
    // then.
    for (int idx : cacDam) {
        Kdamlt& d = c.Damlt[static_cast<size_t>(idx)];
        kp::drawing::DanhSoThepMotDam(d, 1);
        for (KNhip& span : d.Nhip) {
            for (std::size_t j = 0; j < span.damphu.size(); ++j) {
                span.sdp = static_cast<int>(j) + 1;
                KDamPhu& dp = span.damphu[j];
                // Both limits are strict: in a span of 4000, positions 500 and 3500 keep the
                // hangers they had, and 501 gets the new ones.
                if (dp.dx > 500 && dp.dx < span.ChieuDaiNhip - 500)
                    dp.ThepGC = {p.SoThanhTrai, p.SoThanhPhai, p.DK, static_cast<double>(p.KCGiaCuong)};
            }
        }
    }
    // Without a drawn beam the records above are still changed; only the refresh of the elevation
    // is left out.
    if (const Kdamlt* d = c.dam()) {
        // The hangers just set leave their stretches free of zone stirrups.
        CapNhatChuVungThepDai(c.VDVe, *d);
        DocDienTichThep(c.VDVe, c.tt, *d);
    }
}

} // namespace kp::reinforcement
