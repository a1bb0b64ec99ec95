// The rebar schedule export of the drawing library.

#include "drawing/Norvikcad.h"
#include "drawing/schedule/GhiTepThongKe.h"
#include "drawing/schedule/TaoBangThongKe.h"
#include "drawing/schedule/VeBangThongKe.h"

#include <exception>

namespace norvikcad {

namespace {
constexpr double kDonViBang = 100.0; // table unit of the drawn schedule
} // namespace

bool ThongKeThep(LibraryState& /*state*/, cad::Document& document, std::uint8_t XuatFile, std::uint8_t TheoTungLoai,
                 std::uint8_t LoaiCK, double NoiThep, const std::string& TenFile, const kp::KArrArrDamLT& Dam,
                 const kp::KDuLieuCot& Cot, std::string& message) {
    using namespace kp::drawing;
    message.clear();
    if (LoaiCK != 1 && LoaiCK != 2) return true;
    if (XuatFile != 0) {
        try {
            const KBangThongKe bang =
                LoaiCK == 1 ? TaoBangThongKeDam(Dam, NoiThep) : TaoBangThongKeCot(Cot, NoiThep);
            bool done = false;
            GhiTepThongKe({bang}, TenFile, done);
            return done;
        } catch (const std::exception& e) {
            message = e.what();
            return false;
        }
    }
    try {
        KBangThongKe bang = LoaiCK == 1 ? TaoBangThongKeDam(Dam, NoiThep) : TaoBangThongKeCot(Cot, NoiThep);
        VeBangThongKe(document, bang, TheoTungLoai == 0, kDonViBang);
        return true;
    } catch (const std::exception& e) {
        // A table drawn half way is taken out again, so that the document holds no partial schedule.
        cad::SelectionFilter loc;
        loc.xdataNames = {kTheBangThongKe};
        cad::SelectionSet& chon = document.selectionSet("FILTER1");
        document.fill(chon, loc);
        document.eraseEntities(chon);
        message = std::string("Không lập được bảng thống kê thép: ") + e.what();
        return false;
    }
}

} // namespace norvikcad
