#include "drawing/beams/VeLaiDam.h"

#include "drawing/arrangement/BeamArrangement.h"
#include "drawing/beams/DanhSoThepDam.h"
#include "drawing/beams/KhungDam.h"
#include "drawing/beams/ThongSoVeDam.h"
#include "drawing/services/DocumentSetups.h"
#include "platform/ui/Notifier.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/Rounding.h"

#include <climits>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

namespace kp::drawing {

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
        const double minimum = 0.0005 * sp.LoaiTietDien.Rong * sp.LoaiTietDien.Cao;
        for (double& a : sp.DTThepMCTren)
            if (minimum > a)
                a = minimum;
        for (double& a : sp.DTThepMCDuoi)
            if (minimum > a)
                a = minimum;
    }
}

bool VeLaiDam(LibraryState& state, const cad::DrawingTarget& target, ui::Progress& progress, std::uint8_t LamMoi,
              std::uint8_t TuDongBoTri, std::uint8_t DanhSoLai, kp::KArrDamLT& Dam) {
    cad::Document& doc = target.document();
    doc.eraseAll();
    KhoiTaoBanVeChiTiet(doc);
    KhoiTaoKieuDim(doc, 200.0);
    double Y = 0.0;

    if (LamMoi != 0) {
        if (TuDongBoTri != 0)
            state.LoiBoTriThep = false;
        for (kp::Kdamlt& beam : Dam) {
            try {
                // Every span needs its two supports; the drawing and the arrangement read them.
                if (beam.Goi.size() < beam.Nhip.size() + 1)
                    throw std::runtime_error("số gối ít hơn số nhịp + 1");
                KhoiTaoThietKeMacDinh(beam);
                if (TuDongBoTri != 0)
                    TuDongBoTriThepDam(state, beam);
                beam.HienDam = false;
            } catch (const std::exception& e) {
                ui::notifier().error("Thông báo",
                                     "Có lỗi khi khởi tạo lại số liệu vẽ dầm " + beam.Ten + ": " + e.what());
                return false;
            }
        }
    }

    if (DanhSoLai != 0)
        DanhSoThepDam(Dam, 1, 1);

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
            beam.sld = static_cast<int>(g.DanhSachDam.size());
            break;
        }
    }

    progress.begin("Đang tiến hành vẽ Dầm...", count + 1);
    long long position = 1;
    progress.step(position);
    TrangThaiVeDam st;
    for (size_t i = 0; i < Dam.size(); ++i) {
        kp::Kdamlt& beam = Dam[i];
        if (!beam.HienDam)
            continue;
        progress.step(++position);
        KhoiTaoThongSoVeDam(st, beam, 100.0);
        Y = VeChiTietDam(doc, st, static_cast<int>(i), beam, 0.0, Y);
        double first = 0;
        if (!beam.mcthep.empty() && kp::parseNumber(beam.mcthep.front().tenmc, first) && std::isfinite(first) &&
            std::fabs(first) < INT_MAX)
            beam.ThongSoVe.TenMCBatDau = static_cast<int>(kp::roundHalfEven(first, 0));
    }
    state.DKDaiCSDL = 0;
    progress.end();
    target.zoom("E");
    return true;
}

} // namespace kp::drawing
