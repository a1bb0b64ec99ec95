/*
 * Redraws a storey's beam sheet in one pass: it empties the document, optionally rebuilds and
 * renumbers the beams, flags one representative per shown group, and stacks the flagged beams
 * upwards. HienDam links the steps, since the design message and the drawing loop both skip beams
 * without it, so the flags must be set before either runs. The remaining functions build or show
 * the messages that go with the sheet, and tell from the group list alone what would be drawn.
 */
#include "drawing/beams/VeLaiDam.h"
#include "shared/util/ThongBao.h"

#include "drawing/arrangement/BeamArrangement.h"
#include "drawing/beams/DanhSoThepDam.h"
#include "drawing/beams/KhungDam.h"
#include "drawing/beams/ThongSoVeDam.h"
#include "drawing/services/DocumentSetups.h"
#include "drawing/services/LenhVe.h"
#include "platform/ui/Notifier.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/Rounding.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

namespace kp::drawing {

// Overwrites whatever design parameters the beam had, so it belongs only to a rebuild.
void KhoiTaoThietKeMacDinh(kp::Kdamlt& beam) {
    kp::KThietKeDam& tk = beam.ThongSoThietKe;
    tk.LMinThepDai = 1500.0;
    tk.LMinThepChinh = 1500.0;
    tk.DKThepMax = 28;
    tk.DKThepMin = 14;
    tk.DKThepNguoiDungChon = 16;
    tk.NguoiDungTuChonThep = false;
    tk.UonThepDuoi = false;
    tk.DkThepDai = 8;
    tk.DKThepCauTao = 16;
    tk.HeSoTangThep = 1.0;
    tk.HeSoTangThepDuoi = 1.0;
    tk.UDai1 = 150.0;
    tk.UDai2 = 200.0;
    tk.DKGiaCuong = 8;
    tk.UGiaCuong = 50.0;
    tk.SoThanhGC = 4;
    beam.ThongSoVe.KhoangCachCacLopCotThepDoc = 30.0;
    for (kp::KNhip& sp : beam.Nhip) {
        // A span of 220 x 500 gets at least 0.0005 * 110000 = 55 mm² in each entry; larger demands
        // stay as they are.
        const double minimum = 0.0005 * sp.LoaiTietDien.Rong * sp.LoaiTietDien.Cao;
        for (double& a : sp.DTThepMCTren)
            if (minimum > a)
                a = minimum;
        for (double& a : sp.DTThepMCDuoi)
            if (minimum > a)
                a = minimum;
    }
}

namespace {

std::string lamTron(double v) {
    return kp::formatNumber(kp::roundHalfEven(v, 0));
}

} // namespace

// Gathers both kinds of finding in one pass over the flagged beams and joins them afterwards, so
// each heading appears only when its list has entries. Called before HienDam is set, it would
// return an empty text.
std::string ThongBaoThietKeDam(const LibraryState& state, const kp::KArrDamLT& Dam) {
    std::string groups;
    std::string failed;
    for (const kp::Kdamlt& beam : Dam) {
        if (!beam.HienDam)
            continue;
        const auto differing = state.DamKhacDaiDien.find(beam.TenDam_Don);
        if (differing != state.DamKhacDaiDien.end() && !differing->second.empty()) {
            std::string names;
            for (const std::string& n : differing->second)
                names += (names.empty() ? "" : ", ") + n;
            groups += "\n - Dầm " + beam.Ten + " (đại diện " + beam.TenDam_Don + "): " + names;
        }
        for (std::size_t i = 0; i < beam.Nhip.size(); ++i) {
            const kp::KNhip& sp = beam.Nhip[i];
            // Bounded by both lists, because the flag and the position of a section are read by
            // the same index and the lists may differ in length.
            for (std::size_t j = 0; j < sp.MCPhaHoai.size() && j < sp.ViTriMC.size(); ++j)
                if (sp.MCPhaHoai[j])
                    failed += "\n - Dầm " + beam.Ten + ", nhịp " + std::to_string(i + 1) + ", mặt cắt " +
                              std::to_string(j + 1) + " (cách gối " + lamTron(sp.ViTriMC[j]) + " mm)";
        }
    }
    std::string text;
    if (!groups.empty())
        text += "Các dầm sau có yêu cầu thép khác dầm đại diện của nhóm quá 10 %; bản vẽ nhóm lấy yêu cầu lớn "
                "nhất của các dầm trong nhóm:" +
                groups;
    if (!failed.empty())
        text += std::string(text.empty() ? "" : "\n\n") +
                "Các mặt cắt sau không đạt khi thiết kế (P/H), thép bố trí chưa đủ khả năng chịu lực; chúng được "
                "đánh dấu \"P/H\" trên bản vẽ:" +
                failed;
    return text;
}

void baoCaoThietKeDam(const LibraryState& state, const kp::KArrDamLT& Dam) {
    const std::string text = ThongBaoThietKeDam(state, Dam);
    if (!text.empty())
        ui::notifier().warning(kThongBao, text);
}

// Reads the groups and not HienDam, so the answer does not depend on an earlier drawing. A shown
// group whose representative is not in this storey does not count.
bool CoDamDuocVe(const LibraryState& state, const kp::KArrDamLT& Dam) {
    for (const KNhomDamBV& g : state.NhomDamBV) {
        if (!g.HienThi)
            continue;
        for (const kp::Kdamlt& beam : Dam)
            if (beam.TenDam_Don == g.DaiDien)
                return true;
    }
    return false;
}

// Groups represented in other storeys are left out of both numbers: with 5 groups of this storey
// and 2 of them hidden, the text says 3 of 5. A storey without any group gives an empty text, like
// one with nothing hidden.
std::string ThongBaoNhomDamKhongVe(const LibraryState& state, const kp::KArrDamLT& Dam) {
    int cuaTang = 0;
    std::vector<std::string> khongVe;
    for (const KNhomDamBV& g : state.NhomDamBV) {
        const bool cuaTangNay = std::any_of(Dam.begin(), Dam.end(),
                                            [&g](const kp::Kdamlt& beam) { return beam.TenDam_Don == g.DaiDien; });
        if (!cuaTangNay)
            continue;
        ++cuaTang;
        if (!g.HienThi)
            khongVe.push_back(g.Ten);
    }
    if (khongVe.empty())
        return {};
    std::string text = "Đang thể hiện " + std::to_string(cuaTang - static_cast<int>(khongVe.size())) + " trong " +
                       std::to_string(cuaTang) + " nhóm dầm; các nhóm khác: Dầm › Nhóm các dầm › Hiển thị\r" +
                       "Các nhóm không thể hiện: ";
    for (std::size_t i = 0; i < khongVe.size(); ++i)
        text += (i ? ", " : "") + khongVe[i];
    return text;
}

// The document is emptied before the first step that can fail, so after a false result it holds no
// beams or only part of them, and the old content must come from the caller.
bool VeLaiDam(LibraryState& state, const cad::DrawingTarget& target, ui::Progress& progress, std::uint8_t LamMoi,
              std::uint8_t TuDongBoTri, std::uint8_t DanhSoLai, kp::KArrDamLT& Dam) {
    cad::Document& doc = target.document();
    doc.eraseAll();
    KhoiTaoBanVeChiTiet(doc);
    KhoiTaoKieuDim(doc, 200.0);
    double Y = 0.0;

    if (LamMoi != 0) {
        // Called once ahead of the loop, not per beam, because the message after the loop speaks
        // for all beams together.
        if (TuDongBoTri != 0)
            XoaLoiBoTriDam(state);
        for (kp::Kdamlt& beam : Dam) {
            try {
                // Every span needs its two supports; the drawing and the arrangement read them.
                if (beam.Goi.size() < beam.Nhip.size() + 1)
                    throw std::runtime_error("số gối ít hơn số nhịp + 1");
                // The defaults and raised areas go in before the arrangement, so that it works on
                // the rebuilt values and not on the old ones.
                KhoiTaoThietKeMacDinh(beam);
                if (TuDongBoTri != 0)
                    TuDongBoTriThepDam(state, beam);
                beam.HienDam = false;
            } catch (const std::exception& e) {
                // The support check above and any standard exception from the arrangement end
                // here, and the first beam that fails stops the rebuild.
                ui::notifier().error(kThongBao,
                                     "Có lỗi khi khởi tạo lại số liệu vẽ dầm " + beam.Ten + ": " + e.what());
                return false;
            }
        }
        // What the arrangement could not do, for every beam at once.
        if (TuDongBoTri != 0)
            if (const std::string text = ThongBaoBoTriDam(state); !text.empty())
                ui::notifier().warning(kThongBao, text);
    }

    // Follows the arrangement, which may have changed the bars, and precedes the drawing, so that
    // the figures are made from the renumbered beams. It covers the whole array, including beams
    // that are not shown.
    if (DanhSoLai != 0)
        DanhSoThepDam(Dam, 1, 1);

    // Cleared even without a rebuild, since the caller's beams may still carry flags from an
    // earlier drawing.
    for (kp::Kdamlt& beam : Dam)
        beam.HienDam = false;
    long long count = 0;
    for (const KNhomDamBV& g : state.NhomDamBV) {
        if (!g.HienThi)
            continue;
        for (kp::Kdamlt& beam : Dam) {
            if (beam.TenDam_Don != g.DaiDien)
                continue;
            beam.HienDam = true;
            ++count;
            // The representative stands for its whole group: a group listing four beams gives it
            // sld = 4.
            beam.sld = static_cast<int>(g.DanhSachDam.size());
            break;
        }
    }

    // Must come after the flags are set, because the message covers only beams with HienDam.
    if (LamMoi != 0)
        baoCaoThietKeDam(state, Dam);

    // One step for the preparation and one per beam: three beams make a stage of 4, stepped from 1
    // to 4.
    progress.begin("Đang tiến hành vẽ Dầm...", count + 1);
    long long position = 1;
    progress.step(position);
    // One state serves all beams of the run; the layout step renews its drawing values before each
    // beam.
    TrangThaiVeDam st;
    for (size_t i = 0; i < Dam.size(); ++i) {
        kp::Kdamlt& beam = Dam[i];
        if (!beam.HienDam)
            continue;
        progress.step(++position);
        if (progress.cancelled()) {
            progress.end();
            return false; // the caller puts back what the drawing replaced
        }
        KhoiTaoThongSoVeDam(st, beam, 100.0);
        // The returned level is the next beam's base, so array order is stacking order from 0
        // upwards, and after the loop Y is the level the heading is placed from.
        Y = VeChiTietDam(doc, st, static_cast<int>(i), beam, 0.0, Y);
        double first = 0;
        // The finite and INT_MAX checks guard the cast, which is undefined for a value an int
        // cannot hold. A name that is no usable number leaves the 1 written by the layout step.
        if (!beam.mcthep.empty() && kp::parseNumber(beam.mcthep.front().tenmc, first) && std::isfinite(first) &&
            std::fabs(first) < INT_MAX)
            beam.ThongSoVe.TenMCBatDau = static_cast<int>(kp::roundHalfEven(first, 0));
    }
    if (!state.GhiChuBanVeDam.empty()) {
        // Over the topmost beam, in the height of the beam titles (twice the beams' text height).
        double H = 100.0;
        for (const kp::Kdamlt& beam : Dam)
            if (beam.HienDam && beam.ThongSoVe.CaoChu > 0) {
                H = beam.ThongSoVe.CaoChu;
                break;
            }
        // With H = 100 the heading stands 400 above Y at a height of 200. It is written even when
        // no beam was drawn, then from Y = 0.
        cad::Entity& e = cLenhVe::AddText3D(doc, state.GhiChuBanVeDam, 0.0, Y + 4 * H, 2 * H);
        doc.setLayer(e, "Text");
        e.color = 1;
        auto* t = e.as<cad::TextData>();
        t->style = "DTHoa";
        t->setAlignmentCodes(24, 0);
    }
    state.DKDaiCSDL = 0;
    progress.end();
    // Comes after the heading, so that the extents include it.
    target.zoom("E");
    return true;
}

} // namespace kp::drawing
