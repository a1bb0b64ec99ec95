// The single-section steel calculators at the edges of their fields: 1e300, 0, -0, 1e-9, 260 and NaN in a
// size, a cover, a length and a force; every size and cover box of every kind of section with the values a
// user may type. Each is taken, or refused with a message naming the field (and the range in the units
// chosen) at its control, before anything is calculated.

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
        {"beam width 1e300", dam(&D::ChieuRong, "1e300"), {}, "Chiều rộng phải từ 0.001 đến 10 m", "TxtChieurong"},
        {"beam width 0", dam(&D::ChieuRong, "0"), {}, "Chiều rộng phải lớn hơn 0", "TxtChieurong"},
        {"beam width -0", dam(&D::ChieuRong, "-0"), {}, "Chiều rộng phải lớn hơn 0", "TxtChieurong"},
        {"beam width 1e-9", dam(&D::ChieuRong, "1e-9"), {}, "Chiều rộng phải từ 0.001 đến 10 m", "TxtChieurong"},
        {"beam width 260", dam(&D::ChieuRong, "260"), {}, "Chiều rộng phải từ 0.001 đến 10 m", "TxtChieurong"},
        {"beam width NaN", dam(&D::ChieuRong, "NaN"), {}, "Ô nhập: Chiều rộng", "TxtChieurong"},
        {"beam top cover 260", dam(&D::aTren, "260"), {}, "Phía trên phải từ 0 đến 10 m", "Txta"},
        {"beam shear 1e300", dam(&D::LucCat, "1e300"), {}, "Lực cắt phải từ -1000000000 đến 1000000000", "TxtLuccat"},
        {"beam moment -1e300", dam(&D::Momen, "-1e300"), {}, "Momen phải từ -1000000000 đến 1000000000", "TxtMomen"},
        {"beam ratio 260 %", dam(&D::MuyMin, "260"), {}, "Hàm lượng tối thiểu (%) phải từ 0 đến 100 %", "TxtMuymin"},
        {"beam stirrup 260 mm", dam(&D::DuongKinhDai, "260"), {}, "Đường kính thép đai phải từ 0 đến 100 mm",
         "cbDuongkinhthepdai"},
        {"beam width 1001 cm", [](D& d) { d.dvDai = 1; d.ChieuRong = "1001"; }, {}, "Chiều rộng phải từ 0.1 đến 1000 cm",
         "TxtChieurong"},
        {"column length 1e300", {}, cot(&C::L, "1e300"), "Chiều dài cột phải từ 0 đến 1000 m", "TxtL"},
        {"column length 260", {}, cot(&C::L, "260"), nullptr, ""},
        {"column length 1e-9", {}, cot(&C::L, "1e-9"), nullptr, ""},
        {"column width 260", {}, cot(&C::B, "260"), "Chiều rộng (b) phải từ 0.001 đến 10 m", "TxtChieurong"},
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

// Every size and cover box of the beam and of each kind of column section with hostile values. A size lies
// from a millimetre to 10 m, a cover from 0 to below half the size it is measured along (so that the bars lie
// inside the section); a text that is no number is never read as 0. The sizes and covers left at their
// defaults: beam 0.22 x 0.70, tension column 0.18 x 0.26, round column D 0.40, biaxial column 0.60 x 0.40,
// covers 0.04 m.
TEST(CalculatorBounds, EverySizeAndCoverIsWithinItsSectionOrRefusedNamingTheRange) {
    struct Box {
        const char* what;
        std::function<bool(const char*, LoiTinhToan&, double&)> run; // false: refused; else the value read, m
        const char* control;
        const char* ten;
        bool cover;
        const char* half; // a cover's refusal of 1.5 m: the half of the size it is measured along
    };
    using D = DuLieuThepDam;
    using C = DuLieuThepCot;
    const auto dam = [](std::string D::*f, double SoLieuThepDam::*out) {
        return [f, out](const char* v, LoiTinhToan& loi, double& read) {
            D du;
            du.*f = v;
            SoLieuThepDam s;
            const bool ok = chuyenDoiThepDam(du, s, loi);
            read = s.*out;
            return ok;
        };
    };
    const auto cot = [](TabCot tab, bool tron, std::string C::*f, double SoLieuThepCot::*out) {
        return [=](const char* v, LoiTinhToan& loi, double& read) {
            C du = duLieuCotMacDinh(tab);
            if (tron) {
                du.tron = true;
                du.D = "0.40";
            }
            du.*f = v;
            SoLieuThepCot s;
            const bool ok = chuyenDoiThepCot(du, s, loi);
            read = out == &SoLieuThepCot::R ? s.R * 2 : s.*out;
            return ok;
        };
    };
    const Box boxes[] = {
        {"beam b", dam(&D::ChieuRong, &SoLieuThepDam::b), "TxtChieurong", "Chiều rộng", false, nullptr},
        {"beam h", dam(&D::ChieuCao, &SoLieuThepDam::h), "TxtChieucao", "Chiều cao", false, nullptr},
        {"beam top cover", dam(&D::aTren, &SoLieuThepDam::aTren), "Txta", "Phía trên", true,
         "Phía trên phải nhỏ hơn 0.35 m, một nửa Chiều cao (0.7 m)"},
        {"beam bottom cover", dam(&D::aDuoi, &SoLieuThepDam::aDuoi), "Txtaphay", "Phía dưới", true,
         "Phía dưới phải nhỏ hơn 0.35 m, một nửa Chiều cao (0.7 m)"},
        {"column b", cot(TabCot::Keo, false, &C::B, &SoLieuThepCot::b), "TxtChieurong", "Chiều rộng (b)", false,
         nullptr},
        {"column h", cot(TabCot::Keo, false, &C::H, &SoLieuThepCot::h), "TxtChieucao", "Chiều cao (h)", false,
         nullptr},
        {"column act", cot(TabCot::Keo, false, &C::a, &SoLieuThepCot::a), "Txta", "Bên trái (act)", true,
         "Bên trái (act) phải nhỏ hơn 0.13 m, một nửa Chiều cao (h) (0.26 m)"},
        {"column acp", cot(TabCot::Keo, false, &C::aPhay, &SoLieuThepCot::aPhay), "Txtaphay", "Bên phải (acp)", true,
         "Bên phải (acp) phải nhỏ hơn 0.13 m, một nửa Chiều cao (h) (0.26 m)"},
        {"compressed column acp", cot(TabCot::Nen, false, &C::aPhay, &SoLieuThepCot::aPhay), "txtaphaynen",
         "Bên phải (acp)", true, "Bên phải (acp) phải nhỏ hơn 0.2 m, một nửa Chiều cao (h) (0.4 m)"},
        {"round column D", cot(TabCot::Nen, true, &C::D, &SoLieuThepCot::R), "Txtduongkinhnen", "Đường kính (D)",
         false, nullptr},
        {"round column a", cot(TabCot::Nen, true, &C::a, &SoLieuThepCot::a), "txtanen", "Bên trái (act)", true,
         "Bên trái (act) phải nhỏ hơn 0.2 m, một nửa Đường kính (D) (0.4 m)"},
        {"biaxial T2", cot(TabCot::LechTamXien, false, &C::B, &SoLieuThepCot::b), "TxtBLTX", "T2", false, nullptr},
        {"biaxial T3", cot(TabCot::LechTamXien, false, &C::H, &SoLieuThepCot::h), "TxtHLTX", "T3", false, nullptr},
        {"biaxial ac", cot(TabCot::LechTamXien, false, &C::a, &SoLieuThepCot::a), "TxtaLTX", "Khoảng cách (ac)", true,
         "Khoảng cách (ac) phải nhỏ hơn 0.2 m, một nửa T3 (0.4 m)"},
    };
    constexpr const char* notANumber = "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: ";
    struct Value {
        const char* typed;
        const char* sizeRefusal;  // a part of a size's refusal; nullptr: taken
        const char* coverRefusal; // the same for a cover; "half": the box's own half-section refusal
        double read;              // the value taken, m
    };
    const Value values[] = {
        {"0", " phải lớn hơn 0", nullptr, 0},
        {"-1", " phải từ 0.001 đến 10 m", " không được nhỏ hơn 0", 0},
        {"1e300", " phải từ 0.001 đến 10 m", " phải từ 0 đến 10 m", 0},
        {"1e-30", " phải từ 0.001 đến 10 m", nullptr, 1e-30},
        {"1,5", nullptr, "half", 1.5},
        {"1.5.5", notANumber, notANumber, 0},
        {"NaN", notANumber, notANumber, 0},
        {"inf", notANumber, notANumber, 0},
        {"abc", notANumber, notANumber, 0},
        {"", "Bạn hãy nhập", notANumber, 0},
    };
    for (const Box& b : boxes) {
        for (const Value& v : values) {
            SCOPED_TRACE(std::string(b.what) + " <- \"" + v.typed + "\"");
            LoiTinhToan loi;
            double read = -1;
            const bool taken = b.run(v.typed, loi, read);
            const char* refusal = b.cover ? v.coverRefusal : v.sizeRefusal;
            if (!refusal) {
                ASSERT_TRUE(taken) << loi.thongBao;
                EXPECT_DOUBLE_EQ(read, v.read);
                continue;
            }
            ASSERT_FALSE(taken);
            EXPECT_EQ(loi.oNhap, b.control);
            const std::string expected = std::string(refusal) == "half" ? std::string(b.half)
                                         : refusal == notANumber       ? refusal + std::string(b.ten)
                                         : std::string(refusal).rfind("Bạn", 0) == 0
                                             ? std::string(refusal)
                                             : b.ten + std::string(refusal);
            EXPECT_NE(loi.thongBao.find(expected), std::string::npos) << loi.thongBao;
        }
    }
}

// The cases that were computed without a word: a width of 1e-30 m gave a ratio of 3.8e29 %, a cover of
// 1.5 m on a 0.26 m column and on a 0.70 m beam a result. Each is refused at its box before any calculation.
TEST(CalculatorBounds, ATinyWidthAndACoverBeyondTheSectionAreNeverCalculated) {
    LoiTinhToan loi;
    DuLieuThepDam dam;
    dam.ChieuRong = "1e-30";
    SoLieuThepDam sd;
    EXPECT_FALSE(chuyenDoiThepDam(dam, sd, loi));
    EXPECT_EQ(loi.thongBao, "Chiều rộng phải từ 0.001 đến 10 m");
    dam = DuLieuThepDam{};
    dam.aDuoi = "1.5";
    loi = {};
    EXPECT_FALSE(chuyenDoiThepDam(dam, sd, loi));
    EXPECT_EQ(loi.thongBao, "Phía dưới phải nhỏ hơn 0.35 m, một nửa Chiều cao (0.7 m)");
    DuLieuThepCot cot = duLieuCotMacDinh(TabCot::Keo);
    cot.dvDai = 1; // in centimetres the same column is 26 cm deep
    cot.B = "18";
    cot.H = "26";
    cot.aPhay = "4";
    cot.a = "150";
    SoLieuThepCot sc;
    loi = {};
    EXPECT_FALSE(chuyenDoiThepCot(cot, sc, loi));
    EXPECT_EQ(loi.thongBao, "Bên trái (act) phải nhỏ hơn 13 cm, một nửa Chiều cao (h) (26 cm)");
    EXPECT_EQ(loi.oNhap, "Txta");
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
