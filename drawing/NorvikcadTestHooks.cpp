// Two hooks with which a host checks the hand-over of its drawing: a line drawn into its document, and a
// point taken from its view after a question.

#include "drawing/Norvikcad.h"
#include "shared/util/ThongBao.h"

#include "drawing/services/LenhVe.h"
#include "shared/util/ChuoiSo.h"

#include <exception>
#include <optional>
#include <string>

namespace norvikcad {

void VeKhung(cad::Document& document) { kp::cLenhVe::AddLine3D(document, 0, 0, 0, 100, 100, 0); }

void GetPoind(ui::Notifier& notifier, cad::PointInput& input) {
    try {
        if (notifier.question("frmTest", "TestGetentitis", ui::Buttons::OkCancel) != ui::Answer::Ok) return;
        const std::optional<cad::Point3> p = input.getPoint("");
        if (!p) {
            notifier.warning(kp::kThongBao, "Chưa chọn được điểm");
            return;
        }
        notifier.warning(kp::kThongBao, "Chọn được điểm: " + kp::formatNumber(p->y));
    } catch (const std::exception& e) {
        notifier.error(kp::kThongBao, std::string("Lỗi trong GetPoind: ") + e.what());
    }
}

} // namespace norvikcad
