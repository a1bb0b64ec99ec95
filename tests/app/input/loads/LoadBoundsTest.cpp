// Every number box of the load dialogs (node, member point and distributed, wall, slab, wind) and of the
// combination entry with hostile values, in several unit pairs: each is refused with a message that names the
// box and its range, or taken as typed within it. The range is the calculators' (1e9 T, T.m, T/m, T/m² in
// tonnes and metres), converted to the project's units.

#include "app/input/loads/TFormDNTHTai.h"
#include "app/input/loads/TFormNhaptructiepTH.h"
#include "app/input/loads/TFormTaiTrongGio.h"
#include "app/input/loads/TFormTaiTrongThanh.h"
#include "app/input/loads/TFormTaiTrongTuong.h"
#include "app/input/loads/ThuVienTaiLop.h"
#include "app/input/loads/TruongHopTai.h"

#include "../InputTestSupport.h"
#include "SmallLoadFrame.h"

#include <QListWidget>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kp::input::test {
namespace {

// A value typed and what becomes of it: `refusal` a text the single message holds (with the box's name), or
// nullptr when the value is taken as `taken`.
struct Hostile {
    const char* value;
    const char* refusal;
    double taken;
};

// The hostile values of a signed load box whose bound is `bound` in `unit` ("1000000000 T").
std::vector<Hostile> hostileSigned(const char* range) {
    return {{"0", nullptr, 0},           {"-1", nullptr, -1},   {"1e300", range, 0},       {"-1e300", range, 0},
            {"1e-30", nullptr, 1e-30},   {"1,5", nullptr, 1.5}, {"NaN", "Giá trị nhập có lỗi", 0},
            {"abc", "Giá trị nhập có lỗi", 0}};
}

class LoadBounds : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        Model& m = project.model;
        khungTaiNho(m);
        ASSERT_TRUE(docThuVienTuong(heThong, m.DsThuVienTaiTuong));
        ASSERT_TRUE(docThuVienSan(heThong, m.DsThuVienTaiSan));
        project.Beside.THTaiHienHanh = 0;
        for (TGraphLine& t : m.MangThanh) t.select = true;
        for (T3DPoint& p : m.MangNut) p.select = true;
    }
    TruongHopHienHanh th() { return {project.Beside.THTaiHienHanh, nho.TrangThaiTai.TruongHopTaiTruoc}; }
    QString lastMessage() const {
        return m_rec.messages().empty() ? QString() : QString::fromStdString(m_rec.messages().back().text);
    }
    // Types `h.value` into `box` of the dialog `f` (the other boxes as `others` give, typed first), presses OK
    // and checks the outcome; `stored` reads back the value the dialog stored, when it took it.
    // With `applies` false the dialog may still refuse a value it took for a reason of the model (no load, no
    // face to load): a taken value then only never gets a refusal of the value itself.
    void expect(QDialog& f, const char* box, const char* name, const Hostile& h,
                const std::function<double()>& stored, bool applies = true) {
        SCOPED_TRACE(std::string(f.objectName().toStdString()) + " " + box + " <- " + h.value);
        m_rec.clear();
        for (TGraphLine& t : project.model.MangThanh) t.select = true;
        for (T3DPoint& p : project.model.MangNut) p.select = true;
        f.show();
        child<QLineEdit>(&f, box)->setText(QString::fromUtf8(h.value));
        f.accept();
        const bool taken = f.result() == QDialog::Accepted;
        if (!h.refusal && !applies) {
            for (const auto& m : m_rec.messages()) {
                EXPECT_EQ(m.text.find("phải từ"), std::string::npos) << m.text;
                EXPECT_EQ(m.text.find("Giá trị nhập có lỗi"), std::string::npos) << m.text;
            }
            return;
        }
        if (!h.refusal) {
            EXPECT_TRUE(taken) << lastMessage().toStdString();
            EXPECT_TRUE(m_rec.messages().empty()) << lastMessage().toStdString();
            if (taken && stored) {
                EXPECT_DOUBLE_EQ(stored(), h.taken);
            }
            return;
        }
        EXPECT_FALSE(taken);
        ASSERT_EQ(m_rec.messages().size(), 1u);
        EXPECT_TRUE(lastMessage().contains(QString::fromUtf8(name), Qt::CaseInsensitive)) << lastMessage().toStdString();
        EXPECT_TRUE(lastMessage().contains(QString::fromUtf8(h.refusal))) << lastMessage().toStdString();
    }
};

// The unit pairs of a project with the bounds each load shape takes in them: a force, a moment, a load per
// length and a load per area.
struct UnitPair {
    const char* F;
    const char* L;
    const char* force;
    const char* moment;
    const char* line;
    const char* area;
};
const UnitPair kUnitPairs[] = {
    {"TON", "M", "-1000000000 đến 1000000000 T", "-1000000000 đến 1000000000 T.m", "-1000000000 đến 1000000000 T/m",
     "-1000000000 đến 1000000000 T/m²"},
    {"KN", "CM", "-9800000000 đến 9800000000 kN", "-980000000000 đến 980000000000 kN.cm",
     "-98000000 đến 98000000 kN/cm", "-980000 đến 980000 kN/cm²"},
    {"KGF", "MM", "-1000000000000 đến 1000000000000 kgf", "-1000000000000000 đến 1000000000000000 kgf.mm",
     "-1000000000 đến 1000000000 kgf/mm", "-1000000 đến 1000000 kgf/mm²"},
    {"N", "M", "-9800000000000 đến 9800000000000 N", "-9800000000000 đến 9800000000000 N.m",
     "-9800000000000 đến 9800000000000 N/m", "-9800000000000 đến 9800000000000 N/m²"},
};

TEST_F(LoadBounds, NodeLoadBoxesTakeForcesAndMomentsWithinTheRangeOfTheUnits) {
    const char* const boxes[6] = {"TxtLucPX", "TxtLucPY", "TxtLucPZ", "TxtMomenPX", "TxtMomenPY", "TxtMomenPZ"};
    const char* const names[6] = {"Lực tác dụng theo phương X", "Lực tác dụng theo phương Y",
                                  "Lực tác dụng theo phương Z", "Momen xoay quanh trục X",
                                  "Momen xoay quanh trục Y",    "Momen xoay quanh trục Z"};
    for (const UnitPair& u : kUnitPairs) {
        for (int i = 0; i < 6; ++i) {
            for (const Hostile& h : hostileSigned(i < 3 ? u.force : u.moment)) {
                TFormTaiTapTrungNut f(project.model, th(), nho.DLFormTaiTapTrungNut);
                f.datDonVi(u.F, u.L);
                child<QRadioButton>(&f, "RadLuaChon1")->click();
                // The other boxes carry a load, so that a 0 typed is a load of the node still.
                for (const char* b : boxes) child<QLineEdit>(&f, b)->setText("1");
                expect(f, boxes[i], names[i], h, [&] {
                    const TTaiNut& t = project.model.MangNut[0].TT[0];
                    const double v[6] = {t.fx, t.fy, t.fz, t.mx, t.my, t.mz};
                    return v[i];
                });
            }
        }
    }
}

TEST_F(LoadBounds, MemberLoadBoxesTakeTheRangeOfTheirKind) {
    for (const UnitPair& u : kUnitPairs) {
        // A point force, a point moment, a distributed load (the four stations and the uniform value).
        struct Kind {
            bool phanBo, momen;
            const char* range;
        };
        for (const Kind& k : {Kind{false, false, u.force}, Kind{false, true, u.moment}, Kind{true, false, u.line}}) {
            std::vector<const char*> boxes{"TxtGiatri1", "TxtGiatri2", "TxtGiatri3", "TxtGiatri4"};
            if (k.phanBo) boxes.push_back("TxtGiaTriTaiPhanBo");
            for (const char* box : boxes) {
                for (const Hostile& h : hostileSigned(k.range)) {
                    ThongSoTaiThanh s;
                    s.momen = k.momen;
                    s.giaTri = {1, 1, 1, 1};
                    s.giaTriDeu = 1;
                    TFormTaiTrongThanh f(project.model, th(), k.phanBo, s, {}, {});
                    f.datDonVi(u.F, u.L);
                    const std::string name = box == std::string("TxtGiaTriTaiPhanBo")
                                                 ? "Giá trị"
                                                 : "Giá trị " + std::string(1, box[std::string(box).size() - 1]);
                    expect(f, box, name.c_str(), h, {});
                }
            }
        }
    }
}

TEST_F(LoadBounds, WallAndSlabLoadsTakeTheRangeOfALoadPerLengthAndPerArea) {
    for (const UnitPair& u : kUnitPairs) {
        for (const char* box : {"TxtGiatriDau", "TxtGiatriCuoi", "TxtGiaTriDeu"}) {
            for (const Hostile& h : hostileSigned(u.line)) {
                TFormTaiTrongTuong f(project.model, u.F, u.L, heThong, th(), nho.DLFormTaiTrongTuong, {});
                for (const char* b : {"TxtGiatriDau", "TxtGiatriCuoi", "TxtGiaTriDeu"})
                    child<QLineEdit>(&f, b)->setText("1");
                expect(f, box, "", h, {}, false);
            }
        }
        for (const Hostile& h : hostileSigned(u.area)) {
            std::uint8_t hh = 0;
            TFormGanTaiTrongTam f(project.model, u.F, u.L, heThong, hh, nho.DLFormGanTaiTrongTam);
            expect(f, "TxtGiaTriTai", "", h, {});
        }
    }
}

TEST_F(LoadBounds, WindCoefficientsWidthsAndFactorsAreBoundedByName) {
    Model& m = project.model;
    m.VungGioCT = TVunggio{"Hà Nội", "Nội thành", "II.BA", 1.2};
    m.DsTruongHopTai[0].Kieutai = "GX+";
    const std::vector<Hostile> coefficient = {
        {"0", "phải khác 0", 0},         {"-0.6", nullptr, 0},      {"1e300", "phải từ -10 đến 10", 0},
        {"-1e300", "phải từ -10 đến 10", 0}, {"1,5", nullptr, 0},   {"NaN", "Giá trị nhập có lỗi", 0}};
    for (const char* box : {"TxtHSKDDonGio1", "TxtHSKDHutGio1"}) {
        for (const Hostile& h : coefficient) {
            TFormTaiTrongGio f(m, "TON", "M", th(), nho.DLFormTaiTrongGio, {});
            child<QRadioButton>(&f, "RadDonTaiTheoMP")->click();
            expect(f, box, "hệ số khí động", h, {}, false);
        }
    }
    // The member way: the width within the distances of a building, in the project's length unit.
    const std::vector<Hostile> width = {{"0", "Bề rộng mặt đón gió phải lớn hơn 0", 0},
                                        {"-3", "Bề rộng đón gió không được âm", 0},
                                        {"1e300", "phải từ 0 đến 100000 cm", 0},
                                        {"300", nullptr, 0},
                                        {"NaN", "Giá trị nhập có lỗi", 0}};
    for (const Hostile& h : width) {
        TFormTaiTrongGio f(m, "KN", "CM", th(), nho.DLFormTaiTrongGio, {});
        child<QRadioButton>(&f, "RadDonTaiTheoThanh")->click();
        expect(f, "TxtBeRongDonGio", "", h, {});
    }
    // The zone's overload factor: above 0, at most 100.
    for (const Hostile& h : std::vector<Hostile>{{"0", "phải lớn hơn 0 và nhỏ hơn hoặc bằng 100", 0},
                                                 {"-1", "không được âm", 0},
                                                 {"1e300", "phải lớn hơn 0 và nhỏ hơn hoặc bằng 100", 0},
                                                 {"1e-30", nullptr, 1e-30},
                                                 {"1,5", nullptr, 1.5},
                                                 {"NaN", "Giá trị nhập có lỗi", 0}}) {
        TFormDNVunggio f(m, nho.DLFormVungGio, heThong);
        expect(f, "TxtHeso", "", h, [&] { return m.VungGioCT.HesoVT; });
    }
}

// The combination entry ("Hệ số TH") and a case's self-weight factor: within ±100 (0 to 100 for the weight);
// a factor past it is refused naming the range, and nothing is written to the combination.
TEST_F(LoadBounds, CombinationAndSelfWeightFactorsAreBoundedByName) {
    Model& m = project.model;
    m.DsTruongHopTai2 = m.DsTruongHopTai;
    const std::vector<Hostile> factor = {{"0", nullptr, 0},
                                         {"-0.9", nullptr, -0.9},
                                         {"1e300", "Hệ số TH phải từ -100 đến 100", 0},
                                         {"-1e300", "Hệ số TH phải từ -100 đến 100", 0},
                                         {"1e-30", nullptr, 0}, // written with the component's decimals
                                         {"1,5", nullptr, 1.5},
                                         {"NaN", "Giá trị nhập có lỗi", 0}};
    for (const Hostile& h : factor) {
        SCOPED_TRACE(h.value);
        m_rec.clear();
        TFormNhaptructiepTH f(m, -1, {});
        f.show();
        auto* loads = child<QListWidget>(&f, "LstLoad");
        emit loads->itemClicked(loads->item(0));
        child<QLineEdit>(&f, "TxtHeso")->setText(QString::fromUtf8(h.value));
        f.CmdchonClick();
        auto* combo = child<QListWidget>(&f, "LstCombo");
        if (h.refusal) {
            EXPECT_EQ(combo->count(), 0);
            ASSERT_EQ(m_rec.messages().size(), 1u);
            EXPECT_TRUE(lastMessage().contains(QString::fromUtf8(h.refusal))) << lastMessage().toStdString();
        } else {
            EXPECT_TRUE(m_rec.messages().empty()) << lastMessage().toStdString();
            ASSERT_EQ(combo->count(), 1);
            // The component keeps the factor typed (the list writes it in the program's number form).
            const QString item = combo->item(0)->data(Qt::UserRole).toString();
            EXPECT_DOUBLE_EQ(item.left(item.indexOf(u' ')).toDouble(), h.taken) << item.toStdString();
        }
    }
    const std::vector<Hostile> weight = {{"0", nullptr, 0},
                                         {"-1", "không được âm", 0},
                                         {"1e300", "phải từ 0 đến 100", 0},
                                         {"1e-30", nullptr, 1e-30},
                                         {"1,5", nullptr, 1.5},
                                         {"NaN", "Giá trị nhập có lỗi", 0}};
    for (const Hostile& h : weight) {
        SCOPED_TRACE(h.value);
        m_rec.clear();
        SuaDsTruongHopTai sua(m);
        TFormDNTHTai f(sua, 0);
        f.show();
        child<QLineEdit>(&f, "TxtTenTai")->setText("MOI");
        child<QLineEdit>(&f, "TxtHesoTL")->setText(QString::fromUtf8(h.value));
        const std::size_t before = m.DsTruongHopTai2.size();
        click(&f, "CmdThem");
        if (h.refusal) {
            EXPECT_EQ(m.DsTruongHopTai2.size(), before);
            ASSERT_EQ(m_rec.messages().size(), 1u);
            EXPECT_TRUE(lastMessage().contains(QString::fromUtf8(h.refusal))) << lastMessage().toStdString();
        } else {
            EXPECT_TRUE(m_rec.messages().empty()) << lastMessage().toStdString();
            ASSERT_EQ(m.DsTruongHopTai2.size(), before + 1);
            EXPECT_DOUBLE_EQ(m.DsTruongHopTai2.back().HesoTLBT, h.taken);
        }
    }
}

} // namespace
} // namespace kp::input::test
