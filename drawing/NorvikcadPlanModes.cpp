// The floor, strip-footing and footing plans of the structural plan export.

#include "drawing/NorvikcadPlanModes.h"

#include "drawing/footings/MongTrenMatBang.h"
#include "drawing/services/BangThongKeCauKien.h"
#include "drawing/services/CotMatBang.h"
#include "drawing/services/DuongBaoDam.h"
#include "drawing/services/LuoiTrucMatBang.h"
#include "drawing/services/MatBangMongBang.h"
#include "drawing/services/PlanSpans.h"
#include "drawing/services/SlabPanels.h"
#include "drawing/services/TenDamMatBang.h"
#include "drawing/services/TrucDam.h"
#include "platform/ui/Termination.h"

#include <functional>
#include <utility>

namespace norvikcad::detail {

namespace {

using namespace kp::drawing;

// The progress of one drawing: begun with its caption and maximum, ended once, also when a step fails. Each
// step asks whether to stop and ends the drawing there (DaDungVe) when asked to.
class TienTrinh {
public:
    TienTrinh(ui::Progress& progress, const std::string& caption, long long maximum) : m_progress(progress) {
        m_progress.begin(caption, maximum);
    }
    ~TienTrinh() { m_progress.end(); }
    TienTrinh(const TienTrinh&) = delete;
    TienTrinh& operator=(const TienTrinh&) = delete;
    void step(long long position) {
        m_progress.step(position);
        if (ui::stopRequested(&m_progress)) throw DaDungVe{};
    }
    // The question for work within a step; the step after it ends the drawing when it said to stop.
    std::function<bool()> dung() const {
        return [&p = m_progress] { return ui::stopRequested(&p); };
    }

private:
    ui::Progress& m_progress;
};

KMatBangKetCau& matBangHienHanh(LibraryState& state) {
    auto& kc = state.CacMatBangKetCau;
    return kc.MBKC.at(kc.CurMBKC);
}

// The plan's beam spans cut at their crossings (no required areas read).
void chiaNhipDam(LibraryState& state, const std::string& databasePath) {
    KCacNhipDamSan spans;
    ChiaNhipVaDocThepDam(state, 0, databasePath, spans);
    matBangHienHanh(state).CacNhipDam = std::move(spans);
}

void matBangKetCau(LibraryState& state, const cad::DrawingTarget& target, const std::string& databasePath,
                   ui::Progress& progress) {
    TienTrinh t(progress, "Đang tiến hành vẽ mặt bằng kết cấu...", 11);
    t.step(1);
    chiaNhipDam(state, databasePath);
    t.step(2);
    KMatBangKetCau& mb = matBangHienHanh(state);
    KCacOSan panels;
    TimCacOSan(mb.CacNhipDam, 1, panels, mb.ArrSanVesk);
    mb.CacOSan = std::move(panels);
    cad::Document& doc = target.document();
    const KCacMatBangKetCau& kc = state.CacMatBangKetCau;
    t.step(3);
    VeTrucDam(doc, mb.CacNhipDam.CacNhipDamSan, kc.CacTrucKienTruc);
    t.step(4);
    VeLuoiTrucVaTieuDe(state, doc, 1, kc.CaoChu_MBKC);
    t.step(5);
    VeDuongBaoDam(state, doc, mb.CacNhipDam.CacNhipDamSan, t.dung());
    t.step(6);
    VeGachSanRong(state, doc);
    t.step(7);
    if (kc.HienThiMBKC == 0) {
        t.step(8);
        VeCotMatBang(state, doc, mb.CacNutGiaoTruc.CacNutGiaoTruc, 1);
        t.step(9);
        VeTenDamMBKC(state, doc, mb.CaoDoMBKC);
    }
    t.step(10);
    VeBangThongKeCauKien(state, target, mb.CaoDoMBKC);
    t.step(11);
}

void matBangMongBang(LibraryState& state, const cad::DrawingTarget& target, ui::Progress& progress) {
    TienTrinh t(progress, "Đang tiến hành vẽ mặt bằng móng băng...", 6);
    t.step(1);
    KCacNhipDamMBMBang strips;
    ChiaNhipMongBang(state, strips);
    KMatBangKetCau& mb = matBangHienHanh(state);
    mb.CacNhipDamMbang = std::move(strips);
    cad::Document& doc = target.document();
    const KCacMatBangKetCau& kc = state.CacMatBangKetCau;
    t.step(2);
    VeTrucDamMongBang(doc, mb.CacNhipDamMbang.CacNhipDamMBMBang, kc.CacTrucKienTruc);
    t.step(3);
    VeLuoiTrucVaTieuDe(state, doc, 1, kc.CaoChu_MBKC);
    t.step(4);
    VeMatBangMongBang(doc, mb.CacNutGiaoTruc.CacNutGiaoTruc, mb.CacNhipDamMbang.CacNhipDamMBMBang);
    t.step(5);
    if (kc.HienThiMBKC == 0) VeCotMatBang(state, doc, mb.CacNutGiaoTruc.CacNutGiaoTruc, 0);
    t.step(6);
}

void matBangMong(LibraryState& state, const cad::DrawingTarget& target, const std::string& databasePath,
                 ui::Progress& progress) {
    // The footings' parts (each placement drawn, each label placed) are steps of their own between the sixth
    // and the seventh, so that the bar moves and a stop is seen within the work of one footing.
    const auto phanMong = static_cast<long long>(2 * state.MangMongDon_CocVe.size());
    TienTrinh t(progress, "Đang tiến hành vẽ mặt bằng móng...", 8 + phanMong);
    t.step(1);
    chiaNhipDam(state, databasePath);
    KMatBangKetCau& mb = matBangHienHanh(state);
    cad::Document& doc = target.document();
    const KCacMatBangKetCau& kc = state.CacMatBangKetCau;
    t.step(2);
    VeTrucDam(doc, mb.CacNhipDam.CacNhipDamSan, kc.CacTrucKienTruc);
    t.step(3);
    VeDuongBaoDam(state, doc, mb.CacNhipDam.CacNhipDamSan, t.dung());
    t.step(4);
    if (kc.HienThiMBKC == 0) {
        VeCotMatBang(state, doc, mb.CacNutGiaoTruc.CacNutGiaoTruc, 0);
        t.step(5);
        VeTenDamMatBangMong(state, doc);
    }
    t.step(6);
    mong::VeMongDonTrenMatBang(state, doc, [&t](long long phan, long long) {
        if (phan > 0) t.step(6 + phan); // a stop asked for ends the drawing there (DaDungVe)
        return true;
    });
    // On the footing plan the grid and title come last, around the footings.
    t.step(7 + phanMong);
    VeLuoiTrucVaTieuDe(state, doc, 0, kc.CaoChu_MBKC);
    t.step(8 + phanMong);
}

} // namespace

void veMatBang(LibraryState& state, const cad::DrawingTarget& target, std::uint8_t mode,
               const std::string& databasePath, ui::Progress& progress) {
    switch (mode) {
    case 1: matBangKetCau(state, target, databasePath, progress); break;
    case 2: matBangMongBang(state, target, progress); break;
    case 3: matBangMong(state, target, databasePath, progress); break;
    default: break;
    }
}

} // namespace norvikcad::detail
