// The structural plan export: the common frame (document emptied and set up for plans, zoom to the extents)
// and the data modes that hand the storey's continuous beams (mode 4) and the building's column data (mode 5)
// back to the program.

#include "drawing/Norvikcad.h"
#include "shared/util/ThongBao.h"

#include "drawing/NorvikcadPlanModes.h"
#include "drawing/columndata/ColumnArrangement.h"
#include "drawing/columndata/ColumnData.h"
#include "drawing/columns/DanhSoThepCot.h"
#include "drawing/columns/VeLaiToanBoCot.h"
#include "drawing/services/BeamRecognition.h"
#include "drawing/services/DocumentSetups.h"
#include "drawing/services/PlanSpans.h"
#include "drawing/services/SlabPanels.h"
#include "drawing/services/TextHelpers.h"
#include "platform/ui/Notifier.h"
#include "shared/util/Rounding.h"

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace norvikcad {

namespace {

using kp::drawing::KMatBangKetCau;

// The progress window of one call: a stage begun is ended once, also when a step fails.
class Stage {
public:
    explicit Stage(ui::Progress& progress) : m_progress(progress) {}
    ~Stage() { close(); }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    void open(const std::string& caption, long long maximum) {
        m_progress.begin(caption, maximum);
        m_open = true;
    }
    void step(long long position) { m_progress.step(position); }
    ui::Progress& progress() { return m_progress; }
    void close() {
        if (!m_open) return;
        m_open = false;
        m_progress.end();
    }

private:
    ui::Progress& m_progress;
    bool m_open = false;
};

KMatBangKetCau& currentPlan(LibraryState& state) {
    auto& kc = state.CacMatBangKetCau;
    return kc.MBKC.at(kc.CurMBKC);
}

// Mode 4: the plan's spans cut at their crossings with their required areas, its slab panels, and the
// continuous beams of the plan model, whose copy goes to `Dam`.
void duLieuDam(LibraryState& state, Stage& stage, const std::string& databasePath, kp::KArrDamLT& Dam) {
    stage.open("Đang tiến hành xử lý số liệu vẽ dầm...", 4);
    detail::duLieuDamCuaMatBang(state, databasePath, [&stage](long long position) { stage.step(position); });
    stage.close();
    Dam = state.DamLTVe;
}

// The column data of the building from the working database, every section labelled with the column's axes,
// and every column arranged and numbered, in state.DuLieuCotVe: mode 5 without its sheet.
// A cancel asked for on the stage's progress stops it at its next step (the caller tells it by the progress).
void lapDuLieuCot(LibraryState& state, Stage& stage, const std::string& databasePath) {
    stage.open("Đang tiến hành xử lý số liệu vẽ cột...", 4);
    const auto buoc = [&stage](long long position) {
        stage.step(position);
        return !stage.progress().cancelled();
    };
    if (!buoc(1))
        return;
    std::string message;
    const auto huy = [&stage] { return stage.progress().cancelled(); };
    // No database: no design results, every column of constructional steel only. The read asks about a cancel
    // as it goes (a building of thousands of columns takes seconds to read).
    if (!kp::drawing::XuLySoLieuVeCot(state, !databasePath.empty(), databasePath, message, huy)) {
        if (huy())
            return;
        throw std::runtime_error(message);
    }
    if (!buoc(2))
        return;
    for (kp::KCOT& cot : state.DuLieuCotVe.mtcot)
        for (kp::KmcThepCot& mc : cot.MCthep) {
            mc.TKTX = cot.tentkt2;
            mc.TKTY = cot.tentkt1;
        }
    norvikcad::clearArrangementError(state);
    // Every column arranged as norvikcad::TuDongBoTriThepCot(state, ..., "ALL") does, a cancel asked about
    // before each.
    try {
        kp::drawing::TuDongBoTriThepCot(state, state.DuLieuCotVe, "ALL", huy);
    } catch (const std::exception& e) {
        kp::drawing::HienThongBao(std::string("Không bố trí được cốt thép cột ALL: ") + e.what());
        state.LoiBoTriThep = true;
    }
    if (!buoc(3))
        return;
    kp::drawing::TuDongDanhSoThepCot(state.DuLieuCotVe, 1, 0);
    stage.step(4);
    stage.close();
}

// Mode 5: the column data as lapDuLieuCot builds them, then the column sheet; the copy drawn goes to `Cot`.
void duLieuCot(LibraryState& state, Stage& stage, const cad::DrawingTarget& target,
               const std::string& databasePath, kp::KDuLieuCot& Cot) {
    lapDuLieuCot(state, stage, databasePath);
    if (stage.progress().cancelled())
        return;
    // The column sheet, with its own progress stage; the label settings its sections store into the column
    // data reach the caller with the copy below.
    kp::drawing::VeLaiToanBoCot(state, target.document(), state.DuLieuCotVe, stage.progress(), ui::notifier());
    if (stage.progress().cancelled())
        return;
    Cot = state.DuLieuCotVe;
}

// What a failing step of the plan export tells.
void baoLoi(const std::string& what) {
    ui::notifier().error(kp::kThongBao, "Có lỗi khi xử lý số liệu bản vẽ: " + what);
}

} // namespace

namespace detail {

void datKhungMatBang(LibraryState& state) {
    auto& kc = state.CacMatBangKetCau;
    kc.CurMBKC = 0;
    if (kc.CaoChu_MBKC == 0) kc.CaoChu_MBKC = 375;
    const auto half = static_cast<std::uint16_t>(kp::roundHalfEven(kc.CaoChu_MBKC / 2.0, 0));
    kc.CaoChuDIM_MBKC = half;
    kc.CaoChuTHEP_MBKC = half;
    kc.GhepDamIsTD = true;
    kc.GhepDamIsGoi = true;
    kc.GhepDamIsDP = true;
}

void duLieuDamCuaMatBang(LibraryState& state, const std::string& databasePath,
                         const std::function<void(long long)>& step) {
    step(1);
    kp::drawing::KCacNhipDamSan spans;
    kp::drawing::ChiaNhipVaDocThepDam(state, 1, databasePath, spans);
    KMatBangKetCau& plan = currentPlan(state);
    plan.CacNhipDam = std::move(spans);
    step(2);
    kp::drawing::KCacOSan panels;
    kp::drawing::TimCacOSan(plan.CacNhipDam, 1, panels, plan.ArrSanVesk);
    plan.CacOSan = std::move(panels);
    step(3);
    kp::drawing::NhanDangDamLienTuc(state);
    step(4);
}

} // namespace detail

bool VeMBKC(LibraryState& state, const cad::DrawingTarget& target, std::uint8_t /*storeyIndex*/,
            std::uint8_t mode, std::uint8_t /*flag*/, const std::string& databasePath, kp::KArrDamLT& Dam,
            kp::KDuLieuCot& Cot, ui::Progress* progress) {
    auto& kc = state.CacMatBangKetCau;
    if (kc.MBKC.empty()) return true;
    ui::NullProgress none;
    Stage stage(progress != nullptr ? *progress : none);
    try {
        detail::datKhungMatBang(state);

        cad::Document& doc = target.document();
        doc.eraseAll();
        kp::drawing::KhoiTaoBanVeMBKC(doc);
        switch (mode) {
        case 4:
            duLieuDam(state, stage, databasePath, Dam);
            break;
        case 5:
            duLieuCot(state, stage, target, databasePath, Cot);
            break;
        case 1:
        case 2:
        case 3:
            // The floor, strip-footing and footing plans.
            detail::veMatBang(state, target, mode, databasePath, progress != nullptr ? *progress : none);
            break;
        default:
            // Any other mode leaves the document emptied and set up.
            break;
        }
        // Cancelled by the user: the caller puts back what the drawing replaced, the view as it was.
        if (stage.progress().cancelled())
            return false;
        target.redraw();
        target.zoom("E");
        return true;
    } catch (const detail::DaDungVe&) {
        // Stopped within a plan: the caller puts back what the drawing replaced, as after a cancel.
        stage.close();
    } catch (const std::exception& e) {
        stage.close();
        baoLoi(e.what());
    } catch (...) {
        stage.close();
        baoLoi("lỗi không xác định");
    }
    return false;
}

bool LapSoLieuCot(LibraryState& state, const std::string& databasePath, kp::KDuLieuCot& Cot,
                  ui::Progress* progress) {
    if (state.CacMatBangKetCau.MBKC.empty()) return true;
    ui::NullProgress none;
    Stage stage(progress != nullptr ? *progress : none);
    try {
        detail::datKhungMatBang(state);
        lapDuLieuCot(state, stage, databasePath);
        if (stage.progress().cancelled())
            return false;
        Cot = state.DuLieuCotVe;
        return true;
    } catch (const std::exception& e) {
        stage.close();
        baoLoi(e.what());
    } catch (...) {
        stage.close();
        baoLoi("lỗi không xác định");
    }
    return false;
}

} // namespace norvikcad
