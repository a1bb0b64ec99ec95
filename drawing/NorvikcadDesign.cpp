// The design's demand taken again into detailing data read back from the project: the beam and column data
// built from the design results as the plan export's data modes build them, on a state of their own, and
// carried into the stored data (drawing/services/DesignCarry.h).

#include "drawing/Norvikcad.h"

#include "drawing/NorvikcadPlanModes.h"
#include "drawing/columndata/ColumnData.h"
#include "drawing/services/ModelIntake.h"

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>

namespace norvikcad {

namespace {

// Runs `body`, which builds on the scratch state and carries; an exception drops the design values through
// `drop` and gives false with what failed in `message`. The intakes' messages of skipped members are not
// shown: the drawing commands name them when they take the model in.
template <typename Body, typename Drop> bool guarded(std::string& message, Body&& body, Drop&& drop) {
    message.clear();
    ui::SilentNotifier silent;
    const ui::ScopedNotifier scoped(silent);
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "lỗi không xác định";
    }
    drop();
    return false;
}

} // namespace

bool reloadBeamDesign(LibraryState& state, const kp::Model& model, const std::vector<kp::TNhomDam>& groups,
                      int storeyIndex, double scale, const std::string& databasePath, kp::KArrDamLT& Dam,
                      kp::drawing::DesignCarryResult& result, std::string& message) {
    result = {};
    return guarded(
        message,
        [&] {
            // The program's plan model goes along, so that the bearings its plan labels set are read back as a
            // rebuild of its own would read them.
            if (storeyIndex < 0 || static_cast<std::size_t>(storeyIndex) >= model.MangTang.size() || !(scale > 0))
                throw std::runtime_error("không có tầng " + std::to_string(storeyIndex + 1) + " trong sơ đồ");
            LibraryState scratch;
            scratch.CacMatBangKetCau = state.CacMatBangKetCau;
            kp::drawing::docDuLieuTuZRM(scratch, model.MangThanh, model.MangNut, model.MangTam, model.DsTietDienSan,
                                        model.MangTrucX, model.MangTrucY, model.MangTang, model.DsTietDien,
                                        storeyIndex, 1, scale, 0, groups);
            detail::datKhungMatBang(scratch);
            detail::duLieuDamCuaMatBang(scratch, databasePath, [](long long) {});
            result = kp::drawing::carryBeamDesign(scratch.DamLTVe, Dam);
            // The design's stirrup diameter stays with the spans (DKDaiTK): the library state's, which an
            // automatic arrangement would write over the diameter chosen in its dialog, is left as the drawing
            // left it, so that an arrangement after reopening keeps the user's choice as it does after drawing.
            // The groups of this storey whose beams differ from their representative, for the drawing's message.
            for (const kp::Kdamlt& d : Dam) state.DamKhacDaiDien.erase(d.TenDam_Don);
            for (auto& [name, differing] : scratch.DamKhacDaiDien) state.DamKhacDaiDien[name] = differing;
        },
        [&] { kp::drawing::dropBeamDesign(Dam); });
}

bool reloadColumnDesign(LibraryState& state, const kp::Model& model, double scale, const std::string& databasePath,
                        kp::KDuLieuCot& Cot, kp::drawing::DesignCarryResult& result, std::string& message) {
    result = {};
    return guarded(
        message,
        [&] {
            if (!(scale > 0)) throw std::runtime_error("hệ số đổi đơn vị chiều dài không hợp lệ");
            LibraryState scratch;
            scratch.CacMatBangKetCau = state.CacMatBangKetCau;
            scratch.DKDaiCSDL = state.DKDaiCSDL;
            kp::drawing::docSLCotTuZRM(scratch, model.MangThanh, model.MangNut, model.MangTrucX, model.MangTrucY,
                                       model.MangTang, model.DsTietDien, scale, 0);
            std::string why;
            if (!kp::drawing::XuLySoLieuVeCot(scratch, true, databasePath, why)) throw std::runtime_error(why);
            result = kp::drawing::carryColumnDesign(scratch.DuLieuCotVe, Cot);
            state.DKDaiCSDL = scratch.DKDaiCSDL;
        },
        [&] { kp::drawing::dropColumnDesign(Cot); });
}

} // namespace norvikcad
