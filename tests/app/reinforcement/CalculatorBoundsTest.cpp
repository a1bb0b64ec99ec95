// The single-section steel calculators at the edges of their fields: 1e300, 0, -0, 1e-9, 260 and NaN in a
// size, a cover, a length and a force. Each is taken, or refused with a message naming the field (and the
// range in the units chosen) at its control, before anything is calculated.

#include "app/reinforcement/BeamSteelCalculation.h"
#include "app/reinforcement/ColumnSteelCalculation.h"

#include "SystemDatabaseCopy.h"

#include <gtest/gtest.h>

#include <cmath>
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
        {"beam width 0", dam(&D::ChieuRong, "0"), {}, "Chiều rộng phải lớn hơn 0", "TxtChieurong"},
        {"beam width -0", dam(&D::ChieuRong, "-0"), {}, "Chiều rộng phải lớn hơn 0", "TxtChieurong"},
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

// Each number field of both calculators with the values a user may type at the edges: 1e300, -1e300, 0, -0,
// 1e-9, NaN and "1,5". A value is refused at its control with a message that names the field, and the range
// or bound where the value is a number past it (a zero size "phải lớn hơn 0", a zero force "phải khác 0": a
// typed value is never asked for as if the box were blank; a negative size and a whole number refused name
// their range); "1,5" is read as 1.5 as every dialog reads it. A value taken gives a whole calculation with
// finite results, or a refusal of the calculation with a message.
using CalculatorFields = test::SystemDatabaseCopy;

TEST_F(CalculatorFields, EdgeValuesAreRefusedNamingTheRangeOrCalculatedSoundly) {
    struct Field {
        std::string DuLieuThepDam::*dam; // one of the two
        std::string DuLieuThepCot::*cot;
        const char* control;
        const char* ten; // the field's name in its messages
    };
    using D = DuLieuThepDam;
    using C = DuLieuThepCot;
    const Field fields[] = {
        {&D::ChieuRong, nullptr, "TxtChieurong", "Chiều rộng"},
        {&D::ChieuCao, nullptr, "TxtChieucao", "Chiều cao"},
        {&D::LucCat, nullptr, "TxtLuccat", "Lực cắt"},
        {&D::Momen, nullptr, "TxtMomen", "Momen"},
        {&D::aTren, nullptr, "Txta", "Phía trên"},
        {&D::HeSoBT, nullptr, "TxtHesoBT", "Hệ số ĐK làm việc của BT"},
        {&D::MuyMin, nullptr, "TxtMuymin", "Hàm lượng tối thiểu (%)"},
        {&D::DuongKinhDai, nullptr, "cbDuongkinhthepdai", "Đường kính thép đai"},
        {&D::SoNhanh, nullptr, "cbsonhanh", "Số nhánh thép đai"},
        {nullptr, &C::L, "TxtL", "Chiều dài cột"},
        {nullptr, &C::B, "TxtChieurong", "Chiều rộng (b)"},
        {nullptr, &C::LucDoc, "TxtLucdoc", "Lực dọc"},
        {nullptr, &C::HeSo, "TxtHeso", "Hệ số"},
        {nullptr, &C::SoNhanh, "cbsonhanh", "Số nhánh thép đai"},
    };
    const char* const values[] = {"1e300", "-1e300", "0", "-0", "1e-9", "NaN", "1,5"};
    for (const Field& f : fields) {
        for (const char* v : values) {
            SCOPED_TRACE(std::string(f.ten) + " <- " + v);
            LoiTinhToan loi;
            bool ok = false;
            bool finite = true;
            if (f.dam) {
                DuLieuThepDam du;
                du.BeTong = "B20";
                du.ThepChiuLuc = "RB300";
                du.ThepDai = "CI";
                du.*f.dam = v;
                KetQuaThepDam kq;
                ok = TinhThepDam(heThong, du, kq, loi);
                for (const double x : {kq.Fat, kq.Fad, kq.Muyt, kq.Muyd, kq.Muymax, kq.u}) finite = finite && std::isfinite(x);
            } else {
                DuLieuThepCot du = duLieuCotMacDinh(TabCot::Keo);
                du.BeTong = "B20";
                du.ThepChiuLuc = "RB300";
                du.ThepDai = "CI";
                du.*f.cot = v;
                KetQuaThepCot kq;
                ok = TinhThepCot(heThong, du, kq, loi);
                for (const double x : {kq.Fat, kq.Fap, kq.Muyt, kq.Muyp, kq.u, kq.Muymax}) finite = finite && std::isfinite(x);
            }
            const std::string value = v;
            // "1,5" is a number: never refused as a text that is none.
            if (value == "1,5") {
                EXPECT_EQ(loi.thongBao.find("Giá trị nhập có lỗi"), std::string::npos) << loi.thongBao;
            }
            if (ok) {
                EXPECT_TRUE(finite);
                continue;
            }
            ASSERT_FALSE(loi.thongBao.empty());
            if (loi.oNhap != f.control) continue; // the calculation refused on another ground, by its message
            // A typed value is never asked for as if the box were blank.
            EXPECT_NE(loi.thongBao.rfind("Bạn hãy nhập", 0), 0u) << value << ": " << loi.thongBao;
            EXPECT_NE(loi.thongBao.find(f.ten), std::string::npos) << loi.thongBao;
            // A number past the field's bounds is refused naming the range, or the bound it is past (a cover
            // "không được nhỏ hơn 0", a factor "phải lớn hơn 0").
            if (value != "NaN") {
                const bool bound = loi.thongBao.find(" đến ") != std::string::npos ||
                                   loi.thongBao.find(" nhỏ hơn 0") != std::string::npos ||
                                   loi.thongBao.find(" lớn hơn 0") != std::string::npos ||
                                   loi.thongBao.find(" khác 0") != std::string::npos;
                EXPECT_TRUE(bound) << loi.thongBao;
            }
        }
    }
}

} // namespace
} // namespace kp
