// The single-section steel calculators at the edges of their fields: 1e300, 0, -0, 1e-9, 260 and NaN in a
// size, a cover, a length and a force. Each is taken, or refused with a message naming the field (and the
// range in the units chosen) at its control, before anything is calculated.

#include "app/reinforcement/BeamSteelCalculation.h"
#include "app/reinforcement/ColumnSteelCalculation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kp {
namespace {

struct Case {
    const char* what;
    std::function<void(DuLieuThepDam&)> dam; // one of the two
    std::function<void(DuLieuThepCot&)> cot;
    const char* message; // a part of the refusal; nullptr: taken
    const char* control;
};

void setDam(DuLieuThepDam& d, std::string DuLieuThepDam::*field, const char* v) { d.*field = v; }
void setCot(DuLieuThepCot& d, std::string DuLieuThepCot::*field, const char* v) { d.*field = v; }

TEST(CalculatorBounds, SizesLengthsAndForcesAreBoundedByNameInTheUnitsChosen) {
    using D = DuLieuThepDam;
    using C = DuLieuThepCot;
    const auto dam = [](std::string D::*f, const char* v) { return [f, v](D& d) { setDam(d, f, v); }; };
    const auto cot = [](std::string C::*f, const char* v) { return [f, v](C& d) { setCot(d, f, v); }; };
    const Case cases[] = {
        {"beam width 1e300", dam(&D::ChieuRong, "1e300"), {}, "Chiều rộng phải từ 0 đến 10 m", "TxtChieurong"},
        {"beam width 0", dam(&D::ChieuRong, "0"), {}, "Bạn hãy nhập chiều rộng của tiết diện", "TxtChieurong"},
        {"beam width -0", dam(&D::ChieuRong, "-0"), {}, "Bạn hãy nhập chiều rộng của tiết diện", "TxtChieurong"},
        {"beam width 1e-9", dam(&D::ChieuRong, "1e-9"), {}, nullptr, ""},
        {"beam width 260", dam(&D::ChieuRong, "260"), {}, "Chiều rộng phải từ 0 đến 10 m", "TxtChieurong"},
        {"beam width NaN", dam(&D::ChieuRong, "NaN"), {}, "Ô nhập: Chiều rộng", "TxtChieurong"},
        {"beam top cover 260", dam(&D::aTren, "260"), {}, "Phía trên phải từ 0 đến 10 m", "Txta"},
        {"beam shear 1e300", dam(&D::LucCat, "1e300"), {}, "Lực cắt phải từ -1000000000 đến 1000000000", "TxtLuccat"},
        {"beam moment -1e300", dam(&D::Momen, "-1e300"), {}, "Momen phải từ -1000000000 đến 1000000000", "TxtMomen"},
        {"beam ratio 260 %", dam(&D::MuyMin, "260"), {}, "Hàm lượng tối thiểu (%) phải từ 0 đến 100 %", "TxtMuymin"},
        {"beam stirrup 260 mm", dam(&D::DuongKinhDai, "260"), {}, "Đường kính thép đai phải từ 0 đến 100 mm",
         "cbDuongkinhthepdai"},
        {"beam width 1001 cm", [](D& d) { d.dvDai = 1; d.ChieuRong = "1001"; }, {}, "Chiều rộng phải từ 0 đến 1000 cm",
         "TxtChieurong"},
        {"column length 1e300", {}, cot(&C::L, "1e300"), "Chiều dài cột phải từ 0 đến 1000 m", "TxtL"},
        {"column length 260", {}, cot(&C::L, "260"), nullptr, ""},
        {"column length 1e-9", {}, cot(&C::L, "1e-9"), nullptr, ""},
        {"column width 260", {}, cot(&C::B, "260"), "Chiều rộng (b) phải từ 0 đến 10 m", "TxtChieurong"},
        {"column axial force 1e300", {}, cot(&C::LucDoc, "1e300"), "Lực dọc phải từ -1000000000 đến 1000000000",
         "TxtLucdoc"},
        {"column length NaN", {}, cot(&C::L, "NaN"), "Ô nhập: Chiều dài cột", "TxtL"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LoiTinhToan loi;
        bool taken = false;
        if (k.dam) {
            DuLieuThepDam du;
            k.dam(du);
            SoLieuThepDam s;
            taken = chuyenDoiThepDam(du, s, loi);
        } else {
            DuLieuThepCot du = duLieuCotMacDinh(TabCot::Keo);
            k.cot(du);
            SoLieuThepCot s;
            taken = chuyenDoiThepCot(du, s, loi);
        }
        if (!k.message) {
            EXPECT_TRUE(taken) << loi.thongBao;
            continue;
        }
        EXPECT_FALSE(taken);
        EXPECT_NE(loi.thongBao.find(k.message), std::string::npos) << loi.thongBao;
        EXPECT_EQ(loi.oNhap, k.control);
    }
}

} // namespace
} // namespace kp
