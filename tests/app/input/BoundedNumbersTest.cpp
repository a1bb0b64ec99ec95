// Numbers at the edges of what the model dialogs take: 1e300, 0, -0, 1e-9, 260 and NaN in the storey
// insertion ("Thêm tầng": its count and height, where the levels add up), the new project's top level, a
// slab's thickness and a material's modulus. Each value is taken, or refused with a message that names the
// field (and the range where it has one, the letter case of the name aside) while nothing is stored.

#include "app/input/TFormThemTietDien.h"
#include "app/input/TFormThemTietDienSan.h"
#include "app/input/TFormThemVatLieu.h"
#include "app/input/edit/StoreyDialogs.h"
#include "app/input/griddialogs/TFormNew.h"
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"

#include "InputTestSupport.h"
#include "edit/EditModel.h"

#include <QLineEdit>

#include <cmath>
#include <optional>
#include <tuple>
#include <vector>
#include <string>

namespace kp::input::test {
namespace {

struct Expected {
    const char* value;
    const char* refusal; // a text the message holds; nullptr: the value is taken
};

class BoundedNumbers : public InputTest {
protected:
    QString lastMessage() const {
        return m_rec.messages().empty() ? QString() : QString::fromStdString(m_rec.messages().back().text);
    }
    // Checks one outcome: taken (no message) or refused with a single message holding `refusal` and the
    // field's name `field`, nothing stored (`stored` false).
    void expectOutcome(const Expected& e, const char* field, bool stored) {
        SCOPED_TRACE(std::string(field) + " <- " + e.value);
        if (!e.refusal) {
            EXPECT_TRUE(stored) << lastMessage().toStdString();
            EXPECT_TRUE(m_rec.messages().empty()) << lastMessage().toStdString();
            return;
        }
        EXPECT_FALSE(stored);
        ASSERT_EQ(m_rec.messages().size(), 1u);
        EXPECT_TRUE(lastMessage().contains(QString::fromUtf8(field), Qt::CaseInsensitive))
            << lastMessage().toStdString();
        EXPECT_TRUE(lastMessage().contains(QString::fromUtf8(e.refusal))) << lastMessage().toStdString();
    }
};

// "Thêm tầng" on a two-storey frame (levels 0, 3.6, 7.2 m): the count of storeys and their height, each
// over the values of the table and the counts of the report (300 storeys rise to 1,087 m, a million past
// any building); whatever is refused leaves the storeys and the nodes as they were.
TEST_F(BoundedNumbers, AStoreyInsertionIsBoundedWhereItsLevelsAddUp) {
    struct Case {
        const char* box;
        const char* field;
        Expected e;
    };
    const Case cases[] = {
        {"TxtSoLuong", "Số lượng tầng thêm", {"300", "Cao độ đỉnh công trình sau khi thêm tầng (1087.200 m) phải nhỏ "
                                                     "hơn hoặc bằng 1000 m"}},
        {"TxtSoLuong", "Số lượng tầng thêm", {"1000000", "phải từ 1 đến 497"}},
        {"TxtSoLuong", "Số lượng tầng thêm", {"1e300", "Giá trị nhập có lỗi"}},
        {"TxtSoLuong", "Số lượng tầng thêm", {"0", "phải từ 1 trở lên"}},
        {"TxtSoLuong", "Số lượng tầng thêm", {"-0", "phải từ 1 trở lên"}},
        {"TxtSoLuong", "Số lượng tầng thêm", {"1e-9", "Giá trị nhập có lỗi"}},
        {"TxtSoLuong", "Số lượng tầng thêm", {"260", nullptr}}, // 943.2 m, 263 storeys
        {"TxtSoLuong", "Số lượng tầng thêm", {"NaN", "Giá trị nhập có lỗi"}},
        {"TxtChieuCao", "Chiều cao", {"1e300", "phải nhỏ hơn hoặc bằng 1000 m"}},
        {"TxtChieuCao", "Chiều cao", {"0", "phải lớn hơn 0"}},
        {"TxtChieuCao", "Chiều cao", {"-0", "phải lớn hơn 0"}},
        {"TxtChieuCao", "Chiều cao", {"1e-9", "phải từ 0.01 đến 1000 m"}},
        {"TxtChieuCao", "Chiều cao", {"260", nullptr}},
        {"TxtChieuCao", "Chiều cao", {"NaN", "Giá trị nhập có lỗi"}},
        {"TxtChieuCao", "Chiều cao", {"996.4", "Cao độ đỉnh công trình sau khi thêm tầng (1003.600 m)"}},
        {"TxtChieuCao", "Chiều cao", {"992.8", nullptr}}, // the top at 1,000 m
    };
    for (const Case& c : cases) {
        m_rec.clear();
        Model m = khungMau({0, 3.6, 7.2});
        const std::size_t tang = m.MangTang.size(), nut = m.MangNut.size();
        TFormThemTang f(m, 1000, -1, nullptr);
        f.show();
        child<QLineEdit>(&f, c.box)->setText(QString::fromUtf8(c.e.value));
        f.accept();
        const bool stored = m.MangTang.size() != tang;
        expectOutcome(c.e, c.field, stored);
        if (!stored) {
            EXPECT_EQ(m.MangNut.size(), nut);
        } else {
            double dinh = 0;
            for (const KTang& t : m.MangTang) dinh = std::max(dinh, t.ToaDo);
            EXPECT_LE(dinh, 1000.0 + 1e-9) << c.e.value;
        }
    }
}

// "Tạo mới": each height within 1,000 m is not enough, the levels they add up to are checked too; so are
// the lengths of the spans along each axis.
TEST_F(BoundedNumbers, TheNewProjectRefusesATopLevelOrLengthPastTheBoundNamingIt) {
    struct Case {
        const char* box;
        const char* value;
        const char* storeys;
        const char* message; // nullptr: taken
    };
    const Case cases[] = {
        {"Ed_h1", "999.999", "3", "Cao độ đỉnh công trình (1007.199 m) phải nhỏ hơn hoặc bằng 1000 m"},
        {"Ed_h1", "999.999", "1", nullptr},
        {"Ed_ht", "499", "3", "Cao độ đỉnh công trình (1001.900 m) phải nhỏ hơn hoặc bằng 1000 m"},
        {"Ed_Lx", "200.001", "3", "Chiều dài công trình theo trục X (1000.005 m) phải nhỏ hơn hoặc bằng 1000 m"},
        {"Ed_Ly", "260", "3", "Chiều dài công trình theo trục Y (1300.000 m) phải nhỏ hơn hoặc bằng 1000 m"},
        {"Ed_Lx", "200", "3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.value + " with " + c.storeys + " storeys");
        m_rec.clear();
        TCongtrinh ct;
        RememberedDialogValues n;
        const TDLFormNew before = n.DLFormNew;
        TfrmSuaLuoiNhip span;
        TFormNew f(ct, n, span);
        f.show();
        child<QLineEdit>(&f, "Ed_st")->setText(c.storeys);
        child<QLineEdit>(&f, c.box)->setText(c.value);
        click(&f, "BtnOK");
        if (!c.message) {
            EXPECT_EQ(f.result(), QDialog::Accepted) << lastMessage().toStdString();
            continue;
        }
        EXPECT_NE(f.result(), QDialog::Accepted);
        ASSERT_EQ(m_rec.messages().size(), 1u);
        EXPECT_EQ(m_rec.messages()[0].text, c.message);
        EXPECT_EQ(n.DLFormNew.ht, before.ht);
        EXPECT_EQ(n.DLFormNew.kcx, before.kcx);
        EXPECT_EQ(ct.TenCT, TCongtrinh{}.TenCT);
    }
}

// A slab's thickness (metres) from 1 mm to 10 m, and a concrete's modulus from 1e5 to 1e7 T/m2.
TEST_F(BoundedNumbers, ASlabThicknessAndAModulusAreBoundedByName) {
    const Expected day[] = {{"1e300", "phải từ 0.001 đến 10 m"},
                            {"0", "Chiều dày sàn không được nhỏ hơn hoặc bằng 0"},
                            {"-0", "Chiều dày sàn không được nhỏ hơn hoặc bằng 0"},
                            {"1e-9", "phải từ 0.001 đến 10 m"},
                            {"260", "phải từ 0.001 đến 10 m"},
                            {"NaN", "Giá trị nhập có lỗi"},
                            {"0.12", nullptr}};
    for (const Expected& e : day) {
        m_rec.clear();
        std::vector<TTietDienSan> list;
        TFormThemTietDienSan f(list, -1, DonViDai::Met);
        f.show();
        child<QLineEdit>(&f, "TxtTenTD")->setText("S1");
        child<QLineEdit>(&f, "TxtT2")->setText(e.value);
        f.accept();
        // The message of 0 is the dialog's own, which says "sàn" for the field.
        expectOutcome(e, std::string(e.value) == "0" || std::string(e.value) == "-0" ? "Chiều dày" : "Chiều dày (h)",
                      !list.empty());
    }
    const Expected e[] = {{"1e300", "phải từ 100000 đến 10000000 T/m2"},
                          {"0", "phải lớn hơn 0"},
                          {"-0", "phải lớn hơn 0"},
                          {"1e-9", "phải từ 100000 đến 10000000 T/m2"},
                          {"260", "phải từ 100000 đến 10000000 T/m2"},
                          {"2600000", nullptr},
                          {"NaN", "Giá trị nhập có lỗi"},
                          {"1e23", "phải từ 100000 đến 10000000 T/m2"}};
    for (const Expected& x : e) {
        m_rec.clear();
        std::vector<TVatLieu> list = project.model.DsVatLieu;
        const std::size_t before = list.size();
        TFormThemVatLieu f(list, -1, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
        f.show();
        child<QLineEdit>(&f, "TxtTenVL")->setText("VLMoi");
        child<QLineEdit>(&f, "TxtModulDH")->setText(x.value);
        f.accept();
        expectOutcome(x, "Modul đàn hồi", list.size() != before);
    }
}

// Every number of a material ("Định nghĩa vật liệu") with the values at the edges: a concrete's modulus
// from 1e5 to 1e7 T/m2, Rn from 100 to 10,000 and Rk from 10 to 1,000 T/m2, the density and the unit
// weight from 0 to 100 T/m3, the thermal coefficient from 0 to 0.001, α from 0.5 to 1. A value is refused naming the field and its range (or its bound: a
// modulus "phải lớn hơn 0", a weight "không được âm"), nothing stored; or it is stored as the number typed
// ("1,5" is 1.5, -0 is 0).
TEST_F(BoundedNumbers, EveryNumberOfAMaterialIsBoundedByName) {
    struct Case {
        const char* box;
        const char* field;
        Expected e;
        double TVatLieu::*stored;
        double taken;
    };
    constexpr const char* loi = "Giá trị nhập có lỗi";
    const char* const weight = "phải từ 0 đến 100 T/m3";
    const char* const thermal = "phải từ 0 đến 0.001";
    const char* const alpha = "phải từ 0.5 đến 1";
    std::vector<Case> cases;
    // A concrete's modulus and strengths within what concrete has (Rk below Rn: the defaults give Rn 1150).
    for (const auto& [box, field, member, range, comma, taken] :
         {std::tuple{"TxtModulDH", "Modul đàn hồi", &TVatLieu::E, "phải từ 100000 đến 10000000 T/m2", "2700000,5",
                     2700000.5},
          std::tuple{"TxtRn", "Cường độ chịu nén Rn", &TVatLieu::Rn, "phải từ 100 đến 10000 T/m2", "1150,5", 1150.5},
          std::tuple{"TxtRk", "Cường độ chịu kéo Rk", &TVatLieu::Rk, "phải từ 10 đến 1000 T/m2", "90,5", 90.5}}) {
        for (const Expected& x : {Expected{"1e300", range}, Expected{"-1e300", "phải lớn hơn 0"},
                                  Expected{"0", "phải lớn hơn 0"}, Expected{"-0", "phải lớn hơn 0"},
                                  Expected{"1e-9", range}, Expected{"1,5", range}, Expected{"NaN", loi}})
            cases.push_back({box, field, x, member, 0});
        cases.push_back({box, field, {comma, nullptr}, member, taken});
    }
    for (const auto& [box, field, member] : {std::tuple{"TxtKLRieng", "Khối lượng riêng", &TVatLieu::KLRieng},
                                             std::tuple{"TxtTLRieng", "Trọng lượng riêng", &TVatLieu::TLRieng}}) {
        cases.push_back({box, field, {"1e300", weight}, member, 0});
        cases.push_back({box, field, {"-1e300", "không được âm"}, member, 0});
        cases.push_back({box, field, {"0", nullptr}, member, 0});
        cases.push_back({box, field, {"-0", nullptr}, member, 0});
        cases.push_back({box, field, {"1e-9", nullptr}, member, 1e-9});
        cases.push_back({box, field, {"NaN", loi}, member, 0});
        cases.push_back({box, field, {"1,5", nullptr}, member, 1.5});
    }
    const char* const gianNo = "Hệ số giãn nở vì nhiệt";
    cases.push_back({"TxtHSGianno", gianNo, {"1e300", thermal}, &TVatLieu::HSGianno, 0});
    cases.push_back({"TxtHSGianno", gianNo, {"-1e300", thermal}, &TVatLieu::HSGianno, 0});
    cases.push_back({"TxtHSGianno", gianNo, {"0", nullptr}, &TVatLieu::HSGianno, 0});
    cases.push_back({"TxtHSGianno", gianNo, {"-0", nullptr}, &TVatLieu::HSGianno, 0});
    cases.push_back({"TxtHSGianno", gianNo, {"1e-9", nullptr}, &TVatLieu::HSGianno, 1e-9});
    cases.push_back({"TxtHSGianno", gianNo, {"NaN", loi}, &TVatLieu::HSGianno, 0});
    cases.push_back({"TxtHSGianno", gianNo, {"1,5", thermal}, &TVatLieu::HSGianno, 0});
    cases.push_back({"TxtAnpha", "Anpha", {"1e300", alpha}, &TVatLieu::Anpha, 0});
    cases.push_back({"TxtAnpha", "Anpha", {"-1e300", "phải lớn hơn 0"}, &TVatLieu::Anpha, 0});
    cases.push_back({"TxtAnpha", "Anpha", {"0", "phải lớn hơn 0"}, &TVatLieu::Anpha, 0});
    cases.push_back({"TxtAnpha", "Anpha", {"-0", "phải lớn hơn 0"}, &TVatLieu::Anpha, 0});
    cases.push_back({"TxtAnpha", "Anpha", {"1e-9", alpha}, &TVatLieu::Anpha, 0});
    cases.push_back({"TxtAnpha", "Anpha", {"NaN", loi}, &TVatLieu::Anpha, 0});
    cases.push_back({"TxtAnpha", "Anpha", {"1,5", alpha}, &TVatLieu::Anpha, 0});
    cases.push_back({"TxtAnpha", "Anpha", {"0,8", nullptr}, &TVatLieu::Anpha, 0.8});
    for (const Case& c : cases) {
        m_rec.clear();
        std::vector<TVatLieu> list = project.model.DsVatLieu;
        const std::size_t before = list.size();
        TFormThemVatLieu f(list, -1, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
        f.show();
        child<QLineEdit>(&f, "TxtTenVL")->setText("VLMoi");
        child<QLineEdit>(&f, c.box)->setText(QString::fromUtf8(c.e.value));
        f.accept();
        const bool stored = list.size() != before;
        expectOutcome(c.e, c.field, stored);
        if (stored) {
            EXPECT_EQ(list.back().*c.stored, c.taken) << c.box << " <- " << c.e.value;
            EXPECT_FALSE(std::signbit(list.back().*c.stored)) << c.box << " <- " << c.e.value;
        }
    }
}

// A concrete's tensile strength lies below its compressive one; a steel's may equal it, and a steel's
// modulus and strengths take the ranges of steel. A refusal names both values.
TEST_F(BoundedNumbers, RkLiesBelowRnAndASteelTakesTheRangesOfSteel) {
    struct Case {
        int kind; // 0 concrete, 1 steel (an existing material of that kind, edited)
        const char* E;
        const char* Rn;
        const char* Rk;
        const char* refusal;
    };
    const Case cases[] = {
        {0, "2700000", "1150", "90", nullptr},
        {0, "2700000", "150", "500", "Cường độ chịu kéo Rk (500 T/m2) phải nhỏ hơn cường độ chịu nén Rn (150 T/m2)"},
        {0, "2700000", "500", "500", "phải nhỏ hơn cường độ chịu nén Rn"},
        {0, "2700000", "1.5", "500", "Cường độ chịu nén Rn phải từ 100 đến 10000 T/m2"},
        {1, "21000000", "28000", "28000", nullptr},
        {1, "21000000", "28000", "28001", "phải nhỏ hơn hoặc bằng cường độ chịu nén Rn"},
        {1, "270000", "28000", "28000", "Modul đàn hồi phải từ 1000000 đến 100000000 T/m2"},
        {1, "21000000", "500000", "28000", "Cường độ chịu nén Rn phải từ 1000 đến 300000 T/m2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.E) + " " + c.Rn + " " + c.Rk);
        m_rec.clear();
        std::vector<TVatLieu> list(1);
        list[0].TenVatLieu = "VL";
        list[0].Kieuthietke = static_cast<std::uint8_t>(c.kind);
        list[0].E = 1;
        list[0].KLRieng = list[0].TLRieng = 2.5;
        list[0].Anpha = 0.85;
        TFormThemVatLieu f(list, 0, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
        f.show();
        child<QLineEdit>(&f, "TxtModulDH")->setText(c.E);
        child<QLineEdit>(&f, "TxtRn")->setText(c.Rn);
        child<QLineEdit>(&f, "TxtRk")->setText(c.Rk);
        child<QLineEdit>(&f, "TxtAnpha")->setText("0.85");
        f.accept();
        if (!c.refusal) {
            EXPECT_TRUE(m_rec.messages().empty()) << lastMessage().toStdString();
            EXPECT_EQ(list[0].Rk, QString(c.Rk).toDouble());
        } else {
            ASSERT_EQ(m_rec.messages().size(), 1u);
            EXPECT_TRUE(lastMessage().contains(QString::fromUtf8(c.refusal))) << lastMessage().toStdString();
            EXPECT_EQ(list[0].E, 1); // nothing written
        }
    }
}

// A member section's width and depth from a millimetre to 10 m, in the project's length unit.
TEST_F(BoundedNumbers, ASectionSizeIsAtLeastAMillimetre) {
    struct Case {
        DonViDai unit;
        const char* box;
        const char* field;
        Expected e;
    };
    const Case cases[] = {
        {DonViDai::Met, "TxtT2", "Chiều rộng (b)", {"1e300", "phải từ 0.001 đến 10 m"}},
        {DonViDai::Met, "TxtT2", "Chiều rộng (b)", {"-1e300", "phải lớn hơn 0"}},
        {DonViDai::Met, "TxtT2", "Chiều rộng (b)", {"0", "phải lớn hơn 0"}},
        {DonViDai::Met, "TxtT2", "Chiều rộng (b)", {"-0", "phải lớn hơn 0"}},
        {DonViDai::Met, "TxtT2", "Chiều rộng (b)", {"1e-9", "phải từ 0.001 đến 10 m"}},
        {DonViDai::Met, "TxtT2", "Chiều rộng (b)", {"NaN", "Giá trị nhập có lỗi"}},
        {DonViDai::Met, "TxtT2", "Chiều rộng (b)", {"1,5", nullptr}},
        {DonViDai::Met, "TxtT3", "Chiều cao (h)", {"1e-9", "phải từ 0.001 đến 10 m"}},
        {DonViDai::Met, "TxtT3", "Chiều cao (h)", {"0.001", nullptr}},
        {DonViDai::Mm, "TxtT3", "Chiều cao (h)", {"0,5", "phải từ 1 đến 10000 mm"}},
        {DonViDai::Mm, "TxtT3", "Chiều cao (h)", {"1", nullptr}},
    };
    for (const Case& c : cases) {
        m_rec.clear();
        std::vector<TTietDien> list = project.model.DsTietDien;
        const std::size_t before = list.size();
        TFormThemTietDien f(project.model, list, -1, c.unit);
        f.show();
        child<QLineEdit>(&f, "TxtTenTD")->setText("TDMoi");
        const QString size = c.unit == DonViDai::Mm ? "300" : "0.3";
        child<QLineEdit>(&f, "TxtT2")->setText(size);
        child<QLineEdit>(&f, "TxtT3")->setText(size);
        child<QLineEdit>(&f, c.box)->setText(QString::fromUtf8(c.e.value));
        f.accept();
        expectOutcome(c.e, c.field, list.size() != before);
    }
}

} // namespace
} // namespace kp::input::test
