// The node, member, wall and slab load dialogs and the library detail dialogs driven through their controls,
// on a small frame and a copy of the built system database ("Tường gạch 220": 0.22 m, 1.6, 1.1 and 0.03 m,
// 1.8, 1.3; "Sàn nhà ở": design loads 0.0297 and 0.0936 T/m2).

#include "app/input/loads/LoadCommands.h"
#include "app/input/loads/TFormTaiTrongThanh.h"
#include "app/input/loads/TFormTaiTrongTuong.h"
#include "app/input/loads/ThuVienTaiLop.h"

#include "../InputTestSupport.h"
#include "SmallLoadFrame.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

#include <filesystem>
#include <functional>
#include <string>

namespace kp::input::test {
namespace {

// Fixture for the load dialogs: a two-member frame with both libraries loaded and units of tonnes
// and metres. Most tests set the selection and units, drive a dialog by its control names, then
// compare the loads written in the model with the values typed.
class ElementLoadDialogs : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        Model& m = project.model;
        khungTaiNho(m);
        // A fatal failure here stops SetUp and GoogleTest skips the test body, so no dialog is
        // tried with an empty library.
        ASSERT_TRUE(docThuVienTuong(heThong, m.DsThuVienTaiTuong));
        ASSERT_TRUE(docThuVienSan(heThong, m.DsThuVienTaiSan));
        project.CongTrinh.DVMoiLuc = "TON";
        project.CongTrinh.DVMoiDai = "M";
        project.Beside.THTaiHienHanh = 0;
    }
    // Commands work on the fixture's own project through this context, so the tests read the
    // results from project afterwards. The last entry is a callback that counts in huyChon.
    LoadContext ctx() { return LoadContext{project, nho, workDb, {}, {}, nullptr, heThong, [this] { ++huyChon; }}; }
    TruongHopHienHanh th() { return {project.Beside.THTaiHienHanh, nho.TrangThaiTai.TruongHopTaiTruoc}; }
    // Fits the widget to its contents and always saves the picture under the test's path;
    // KP_GRAB_DIR adds a second copy. The name must carry its file extension, since Qt picks the
    // format from it.
    void grab(QWidget* w, const char* name) {
        w->adjustSize();
        w->grab().save(QString::fromStdString(path(name)));
        if (const char* out = std::getenv("KP_GRAB_DIR")) w->grab().save(QString(out) + "/" + name);
    }
    // Uses click() rather than setChecked() because only a click emits clicked, so the dialog
    // reacts as it would to a user.
    static void check(QWidget* parent, const char* name) { child<QRadioButton>(parent, name)->click(); }
    static QString text(QWidget* parent, const char* name) { return child<QLineEdit>(parent, name)->text(); }
    // Loads of one member in load case c, counted from 0, with the second case as default. Inside
    // the list the first load is Tai[1], not Tai[0], and SoTTT is the number in use.
    TTThanh& list(int member, int c = 1) { return project.model.MangThanh[static_cast<std::size_t>(member)].TT[c]; }
    // Only adds to the selection. A test that needs a different one must clear the old flags
    // first.
    void select(std::initializer_list<int> members) {
        for (int i : members) project.model.MangThanh[static_cast<std::size_t>(i)].select = true;
    }
    // The units are read from the project when the dialog is made, so a test has to change them
    // before calling this.
    std::unique_ptr<TFormTaiTrongTuong> tuong() {
        return std::make_unique<TFormTaiTrongTuong>(project.model, project.CongTrinh.DVMoiLuc,
                                                    project.CongTrinh.DVMoiDai, heThong, th(),
                                                    nho.DLFormTaiTrongTuong, [this] { ++huyChon; });
    }
    int huyChon = 0;
};

TEST_F(ElementLoadDialogs, EveryLoadDialogNeedsALoadCase) {
    project.model.DsTruongHopTai.clear();
    // The number of load cases is kept apart from the list, so it has to be brought up to date
    // after the list is cleared.
    project.model.capNhatSoTruongHopTai();
    auto opened = std::make_shared<int>(0);
    rejectModalsFor(300, opened);
    LoadContext c = ctx();
    for (bool (*command)(LoadContext&) : {TaiTrongNut, TaiTapTrungThanh, TaiPhanBoThanh, TaiTrongTuong, TaiTrongTam})
        EXPECT_FALSE(command(c));
    EXPECT_EQ(m_rec.count("Chưa có trường hợp tải, hãy định nghĩa trường hợp tải trước"), 5);
    // Waits past the 300 ms during which modal dialogs are rejected and counted, so a dialog that
    // opened late would still show up in the count.
    QTest::qWait(350);
    EXPECT_EQ(*opened, 0);
}

TEST_F(ElementLoadDialogs, NodeLoadsAndTheRememberedValues) {
    project.model.MangNut[0].select = true;
    onModal("TFormTaiTapTrungNut", [this](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Gán thông số tải tập trung cho nút"));
        EXPECT_TRUE(child<QRadioButton>(d, "RadLuaChon1")->isChecked());
        grab(d, "TFormTaiTapTrungNut.png");
        child<QComboBox>(d, "CbTruonghoptai")->setCurrentIndex(1);
        check(d, "RadLuaChon0");
        // The first OK comes with no value typed: it must report the missing value and leave the
        // dialog open, so that the second OK below can succeed.
        click(d, "Bt_DongY");
        EXPECT_EQ(m_rec.count("Bạn chưa nhập giá trị tải trọng cho nút"), 1);
        typeInto(child<QLineEdit>(d, "TxtLucPX"), "2");
        click(d, "Bt_DongY");
    });
    LoadContext c = ctx();
    ASSERT_TRUE(TaiTrongNut(c));
    EXPECT_EQ(project.model.MangNut[0].TT[1].fx, 2);
    // The case chosen in the dialog becomes the project's current one, and a successful OK clears
    // the selection.
    EXPECT_EQ(project.Beside.THTaiHienHanh, 1);
    EXPECT_FALSE(project.model.MangNut[0].select);
    // The second opening shows the last action and values.
    onModal("TFormTaiTapTrungNut", [](QDialog* d) {
        EXPECT_TRUE(child<QRadioButton>(d, "RadLuaChon0")->isChecked());
        EXPECT_EQ(child<QLineEdit>(d, "TxtLucPX")->text().toDouble(), 2);
        EXPECT_EQ(child<QComboBox>(d, "CbTruonghoptai")->currentIndex(), 1);
        click(d, "Bt_Huybo");
    });
    // Cancelling makes the command return false, which tells the caller that nothing was changed.
    EXPECT_FALSE(TaiTrongNut(c));
}

TEST_F(ElementLoadDialogs, PointLoadsThroughTheDialog) {
    select({0, 1});
    ThongSoTaiThanh s;
    s.luaChon = 0;
    {
        TFormTaiTrongThanh f(project.model, th(), false, s, {}, [this] { ++huyChon; });
        EXPECT_EQ(f.objectName(), "TFormTaiTrongTapTrungThanh");
        grab(&f, "TFormTaiTrongTapTrungThanh.png");
        // Exact distance 4 is beyond the 3 m member: nothing changes, the field is focused.
        check(&f, "RadKCChinhXac");
        EXPECT_EQ(text(&f, "TxtKC1"), "0");
        // Position 4 fits member 0, which is 5 m long, but not member 1. All selected members are
        // checked before any is written, so member 0 gets no load either and the selection is kept
        // for another try.
        typeInto(child<QLineEdit>(&f, "TxtKC2"), "4");
        typeInto(child<QLineEdit>(&f, "TxtGiatri2"), "10");
        click(&f, "Bt_DongY");
        EXPECT_EQ(m_rec.count("Sai khoảng cách tuyệt đối"), 1);
        EXPECT_TRUE(focused(child<QLineEdit>(&f, "TxtKC2")));
        EXPECT_EQ(list(0).SoTTT, 0);
        EXPECT_TRUE(project.model.MangThanh[0].select);
        EXPECT_NE(f.result(), QDialog::Accepted);
        // Relative mode: the first field is the first position.
        check(&f, "RadKCTuongdoi");
        // The value 10 typed before the refusal is still in the second field, so the accepted load
        // carries both: 1 at 0.3 in f1 and 10 in f2.
        typeInto(child<QLineEdit>(&f, "TxtKC1"), "0.3");
        typeInto(child<QLineEdit>(&f, "TxtGiatri1"), "1");
        child<QComboBox>(&f, "CbTruonghoptai")->setCurrentIndex(1);
        click(&f, "Bt_DongY");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    ASSERT_EQ(list(0).SoTTT, 1);
    EXPECT_EQ(list(0).Tai[1].x1, 0.3);
    // Values are typed as positive and stored with the opposite sign: 1 becomes -1 and 10 becomes
    // -10.
    EXPECT_EQ(list(0).Tai[1].f1, -1);
    EXPECT_EQ(list(0).Tai[1].f2, -10);
    EXPECT_EQ(list(1).SoTTT, 1);
    // The callback runs once for the accepted OK, not once per member, and not for the refused
    // attempt.
    EXPECT_EQ(huyChon, 1);
}

TEST_F(ElementLoadDialogs, DistributedLoadDialog) {
    select({0});
    onModal("TFormTaiPhanBoThanh", [this](QDialog* d) {
        // A distributed load can only be a force here, so the moment choice is disabled.
        EXPECT_FALSE(child<QRadioButton>(d, "RadMomen")->isEnabled());
        // The kind box names the dialog's own kind of load.
        EXPECT_EQ(child<QRadioButton>(d, "RadLucTapTrung")->text(), QStringLiteral("Lực phân bố"));
        grab(d, "TFormTaiPhanBoThanh.png");
        child<QComboBox>(d, "CbTruonghoptai")->setCurrentIndex(1);
        typeInto(child<QLineEdit>(d, "TxtGiaTriTaiPhanBo"), "4");
        click(d, "Bt_DongY");
    });
    LoadContext c = ctx();
    ASSERT_TRUE(TaiPhanBoThanh(c));
    ASSERT_EQ(list(0).SoTTT, 1);
    // A uniform load is stored as one running from relative position 0 to 1 with the same value at
    // both ends, so 4 gives -4 twice.
    EXPECT_EQ(list(0).Tai[1], (TTaiThanh{20, 0, -4, 1, -4, 0, 0, 0, 0}));
    // The remembered value keeps the sign as typed, so the next opening shows 4 and not the stored
    // -4.
    EXPECT_EQ(nho.DLFormTaiPhanBoThanh.GiaTriTaiPhanBo, 4);
}

// What the dialog remembers comes back whole and OK stores it as typed: 0.0015 T/mm in a T-mm project
// (three decimals would store 0.002, a third more); exact distances come back with their mode.
TEST_F(ElementLoadDialogs, RememberedValuesAndDistancesComeBackWhole) {
    project.CongTrinh.DVMoiDai = "MM";
    ThongSoTaiThanh remembered;
    // Opens the distributed dialog on member 0, lets inside drive it and checks how it ended. The
    // callback copies the kept values into remembered, which feeds the next opening, so the order
    // of the calls below is part of the test.
    const auto open = [&](const std::function<void(TFormTaiTrongThanh&)>& inside, bool ok = true) {
        select({0});
        TFormTaiTrongThanh f(project.model, th(), true, remembered,
                             [&](const ThongSoTaiThanh& kept) { remembered = kept; }, {});
        inside(f);
        EXPECT_EQ(f.result() == QDialog::Accepted, ok);
    };
    open([](TFormTaiTrongThanh& f) {
        typeInto(child<QLineEdit>(&f, "TxtGiaTriTaiPhanBo"), "0.0015");
        click(&f, "Bt_DongY");
    });
    open([](TFormTaiTrongThanh& f) {
        // Nothing is typed this time: the value comes from remembered alone, and OK must store it
        // without rounding.
        EXPECT_EQ(text(&f, "TxtGiaTriTaiPhanBo"), "0.0015");
        click(&f, "Bt_DongY");
    });
    // Two OKs leave one load, so the second replaced the first instead of being added. The load
    // case is 0 because none was chosen in the dialog.
    ASSERT_EQ(list(0, 0).SoTTT, 1);
    EXPECT_EQ(list(0, 0).Tai[1].f1, -0.0015);
    EXPECT_EQ(list(0, 0).Tai[1].f2, -0.0015);

    open([](TFormTaiTrongThanh& f) {
        check(&f, "RadKCChinhXac");
        // The four distances rise and stay within the 5 m member, so OK accepts them as exact
        // lengths.
        const char* distances[4] = {"0.5", "1.25", "2", "4"};
        for (int i = 0; i < 4; ++i)
            typeInto(child<QLineEdit>(&f, ("TxtKC" + std::to_string(i + 1)).c_str()), distances[i]);
        typeInto(child<QLineEdit>(&f, "TxtGiaTriTaiPhanBo"), "0");
        typeInto(child<QLineEdit>(&f, "TxtGiatri2"), "0.00125");
        click(&f, "Bt_DongY");
    });
    open(
        [](TFormTaiTrongThanh& f) {
            EXPECT_TRUE(child<QRadioButton>(&f, "RadKCChinhXac")->isChecked());
            const double distances[4] = {0.5, 1.25, 2, 4};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(text(&f, ("TxtKC" + std::to_string(i + 1)).c_str()).toDouble(), distances[i]) << i;
            EXPECT_EQ(text(&f, "TxtGiatri2"), "0.00125");
            click(&f, "Bt_Huybo");
        },
        false);
}

// Each load dialog names the project's unit beside its values: a force or a moment as the kind box says,
// a force per length for a distributed or wall load, the length of exact distances.
TEST_F(ElementLoadDialogs, ValuesNameTheProjectUnits) {
    project.CongTrinh.DVMoiLuc = "KN";
    project.CongTrinh.DVMoiDai = "cm";
    const auto unit = [](QWidget* d, const char* name) { return child<QLabel>(d, name)->text(); };
    TFormTaiTapTrungNut nodes(project.model, th(), nho.DLFormTaiTapTrungNut);
    // Units are given after construction in this test. The project's "KN" is shown as "kN", and
    // the moment fields join force and length with a dot.
    nodes.datDonVi("KN", "cm");
    EXPECT_EQ(unit(&nodes, "LblDonVi1"), QStringLiteral("kN"));
    EXPECT_EQ(unit(&nodes, "LblDonVi6"), QStringLiteral("kN.cm"));

    TFormTaiTrongThanh point(project.model, th(), false, ThongSoTaiThanh{}, {}, {});
    point.datDonVi("KN", "cm");
    EXPECT_EQ(unit(&point, "LblDonViGiaTri"), QStringLiteral("kN"));
    // The dialog starts with relative distances, which have no unit, so the label is empty until
    // exact distances are chosen.
    EXPECT_EQ(unit(&point, "LblDonViKhoangCach"), QString());
    check(&point, "RadMomen");
    check(&point, "RadKCChinhXac");
    EXPECT_EQ(unit(&point, "LblDonViGiaTri"), QStringLiteral("kN.cm"));
    EXPECT_EQ(unit(&point, "LblDonViKhoangCach"), QStringLiteral("cm"));

    TFormTaiTrongThanh spread(project.model, th(), true, ThongSoTaiThanh{}, {}, {});
    spread.datDonVi("KN", "cm");
    EXPECT_EQ(unit(&spread, "LblDonViGiaTri"), QStringLiteral("kN/cm"));
    EXPECT_EQ(unit(&spread, "LblDonViGiaTriDeu"), QStringLiteral("kN/cm"));

    // No datDonVi call is needed, as the wall dialog takes its units in the constructor. The
    // temporary dialog lives until the end of the statement, long enough to read the label.
    EXPECT_EQ(unit(tuong().get(), "LblDonViGiaTriDeu"), QStringLiteral("kN/cm"));
}

TEST_F(ElementLoadDialogs, WallValueFollowsTypeHeightOpeningsAndUnits) {
    struct Case {
        const char *F, *L;
        bool coCua;
        const char* n;
        double q;
    };
    // The base value is (0.22 x 1.6 x 1.1 + 0.03 x 1.8 x 1.3) x 3.3 = 1.50942 T/m. An opening
    // factor of 0.7 gives 1.056594, while a factor of 0 leaves the load whole instead of removing
    // it. In kgf and cm it is 1509.42 / 100 = 15.0942.
    const Case cases[] = {{"TON", "M", false, "0", 1.50942},   {"TON", "M", true, "0.7", 1.056594},
                          {"TON", "M", true, "0", 1.50942},    {"KGF", "CM", false, "0", 15.0942},
                          {"TON", "MM", false, "0", 0.00150942}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.F) + c.L + c.n);
        project.CongTrinh.DVMoiLuc = c.F;
        project.CongTrinh.DVMoiDai = c.L;
        auto f = tuong();
        EXPECT_EQ(child<QComboBox>(f.get(), "CbLoaiTaiTrong")->currentText(), QStringLiteral("Tường gạch 220"));
        EXPECT_EQ(text(f.get(), "TxtCaoTang"), "3.3");
        if (c.coCua) {
            child<QCheckBox>(f.get(), "ChkTuongCoCua")->click();
            typeInto(child<QLineEdit>(f.get(), "TxtHeSoCua"), c.n);
        }
        // The start, end and uniform fields all get the same value. The tolerance is relative and
        // very small, so a value rounded for display would fail, most of all the small one in
        // T/mm.
        for (const char* field : {"TxtGiatriDau", "TxtGiatriCuoi", "TxtGiaTriDeu"})
            EXPECT_NEAR(text(f.get(), field).toDouble(), c.q, c.q * 1e-12) << field;
    }
}

TEST_F(ElementLoadDialogs, WallHeightIsTheStoreyUnderTheSelectedBeam) {
    // Storeys at 0, 3.9 and 7.5 m; beams at 3.9 and 7.5 m.
    Model& m = project.model;
    m.MangTang.clear();
    for (double z : {0.0, 3.9, 7.5}) {
        KTang t;
        t.ToaDo = z;
        m.MangTang.push_back(t);
    }
    for (double z : {3.9, 7.5}) {
        for (double x : {0.0, 6.0}) {
            T3DPoint p;
            p.Ten = static_cast<int>(m.MangNut.size()) + 1;
            p.x = x;
            p.z = z;
            // Gives the new node a load entry for each of the two load cases, like the nodes
            // already in the frame.
            p.TT.resize(2);
            m.MangNut.push_back(p);
        }
        TGraphLine t = m.MangThanh[0];
        t.Ten = static_cast<int>(m.MangThanh.size()) + 1;
        // Members refer to nodes by numbers counted from 1. After two nodes are added, the last
        // two numbers are size - 1 and size.
        t.StartPoint = static_cast<int>(m.MangNut.size()) - 1;
        t.StopPoint = static_cast<int>(m.MangNut.size());
        m.MangThanh.push_back(t);
    }
    const struct {
        int thanh;
        const char* cao;
    } cases[] = {{2, "3.9"}, {3, "3.6"}};
    // Member 2 lies at 3.9 above the storey at 0, giving 3.9. Member 3 lies at 7.5 above the
    // storey at 3.9, giving 3.6. Old selections are cleared first because select() only adds.
    for (const auto& c : cases) {
        for (TGraphLine& t : m.MangThanh)
            t.select = false;
        select({c.thanh});
        auto f = tuong();
        EXPECT_EQ(text(f.get(), "TxtCaoTang"), c.cao) << "member " << c.thanh;
    }
    // A beam with no storey below it (at the base) leaves the remembered height.
    for (TGraphLine& t : m.MangThanh)
        t.select = false;
    select({0});
    EXPECT_EQ(text(tuong().get(), "TxtCaoTang"), "3.3");
}

TEST_F(ElementLoadDialogs, WallLoadWrittenAndRefused) {
    select({0});
    {
        auto f = tuong();
        grab(f.get(), "TFormTaiTrongTuong.png");
        EXPECT_EQ(text(f.get(), "TxtGiaTriDeu"), "1.50942");
        child<QComboBox>(f.get(), "CbTruonghoptai")->setCurrentIndex(1);
        click(f.get(), "Bt_DongY");
        EXPECT_EQ(f->result(), QDialog::Accepted);
    }
    ASSERT_EQ(list(0).SoTTT, 1);
    EXPECT_EQ(list(0).Tai[1], (TTaiThanh{20, 0, -1.50942, 1, -1.50942, 0, 0, 0, 0}));
    // The load case keeps the largest distributed value as a positive magnitude, although the
    // member stores it as negative.
    EXPECT_EQ(project.model.DsTruongHopTai[1].MaxTTPB, 1.50942);

    // Lengths 1 and 4 fit the 5 m member but not the 3 m one: refused, the end distance focused.
    select({0, 1});
    auto f = tuong();
    check(f.get(), "RadPb1");
    check(f.get(), "RadKCChinhXac");
    typeInto(child<QLineEdit>(f.get(), "TxtKCDau"), "1");
    typeInto(child<QLineEdit>(f.get(), "TxtKCCuoi"), "4");
    check(f.get(), "RadLuaChon0");
    click(f.get(), "Bt_DongY");
    EXPECT_EQ(m_rec.count("Sai khoảng cách tuyệt đối"), 1);
    EXPECT_TRUE(focused(child<QLineEdit>(f.get(), "TxtKCCuoi")));
    // Member 0 still has only its earlier load: the refusal for member 1 stops the whole action,
    // and the selection stays for a corrected entry.
    EXPECT_EQ(list(0).SoTTT, 1);
    EXPECT_EQ(list(1).SoTTT, 0);
    EXPECT_TRUE(project.model.MangThanh[0].select);
}

TEST_F(ElementLoadDialogs, SlabValueAndActions) {
    struct Case {
        const char *F, *L;
        double q;
    };
    // The slab load is 0.0297 + 0.0936 = 0.1233 T/m2. In kgf it is 1000 times larger, and per cm2
    // it is 10000 times smaller, hence 1.233e-5.
    for (const Case& c : {Case{"TON", "M", 0.1233}, Case{"KGF", "M", 123.3}, Case{"TON", "CM", 1.233e-5}}) {
        SCOPED_TRACE(std::string(c.F) + c.L);
        project.CongTrinh.DVMoiLuc = c.F;
        project.CongTrinh.DVMoiDai = c.L;
        std::uint8_t& hh = project.Beside.THTaiHienHanh;
        TFormGanTaiTrongTam f(project.model, c.F, c.L, heThong, hh, nho.DLFormGanTaiTrongTam);
        EXPECT_EQ(child<QComboBox>(&f, "CbTaiSan")->currentText(), QStringLiteral("Sàn nhà ở"));
        EXPECT_NEAR(text(&f, "TxtGiaTriTai").toDouble(), c.q, c.q * 1e-12);
    }
    project.CongTrinh.DVMoiLuc = "TON";
    project.CongTrinh.DVMoiDai = "M";
    project.model.MangTam[0].select = true;
    onModal("TFormGanTaiTrongTam", [this](QDialog* d) {
        grab(d, "TFormGanTaiTrongTam.png");
        EXPECT_FALSE(child<QComboBox>(d, "CbPhuong")->isEnabled());
        child<QComboBox>(d, "CbTruonghoptai")->setCurrentIndex(1);
        // An emptied field must be refused with a message while the dialog stays open, so the
        // steps below go on in the same dialog.
        typeInto(child<QLineEdit>(d, "TxtGiaTriTai"), "");
        click(d, "Bt_DongY");
        EXPECT_EQ(m_rec.count("Bạn chưa nhập giá trị tải"), 1);
        // Setting a combo box to the index it already has emits no change signal. Going to 1 and
        // back to 0 makes sure the entry is chosen anew and its library value fills the emptied
        // field.
        child<QComboBox>(d, "CbTaiSan")->setCurrentIndex(0);
        child<QComboBox>(d, "CbTaiSan")->setCurrentIndex(1);
        child<QComboBox>(d, "CbTaiSan")->setCurrentIndex(0);
        EXPECT_EQ(child<QLineEdit>(d, "TxtGiaTriTai")->text(), "0.1233");
        click(d, "Bt_DongY");
    });
    LoadContext c = ctx();
    ASSERT_TRUE(TaiTrongTam(c));
    // The slab load is stored as a negative fz in the chosen case, following the sign rule of the
    // member loads.
    EXPECT_DOUBLE_EQ(project.model.MangTam[0].TT_S[1].fz, -0.1233);
    EXPECT_EQ(project.Beside.THTaiHienHanh, 1);
}

// ---- library entry detail -------------------------------------------------------------------------------

std::vector<QStringList> rows(QTableWidget* g) {
    std::vector<QStringList> out;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList row;
        // A cell without an item returns null from the table, so it is read as an empty string.
        // This keeps the column positions right in the total rows too.
        for (int c = 0; c < g->columnCount(); ++c) row << (g->item(r, c) ? g->item(r, c)->text() : QString());
        out.push_back(row);
    }
    return out;
}

TEST_F(ElementLoadDialogs, WallDetailShowsTheLayers) {
    auto f = tuong();
    // Opens the detail dialog from the wall dialog, runs the checks and closes it. The cancel
    // click sits outside the passed checks: a failed ASSERT leaves only that inner function, so
    // the dialog is still closed.
    auto show = [&](const QString& n, std::function<void(QDialog*)> more) {
        if (n != "0") {
            // A click toggles the box, so it is clicked only when not yet ticked; otherwise a
            // second call would switch the openings off.
            if (!child<QCheckBox>(f.get(), "ChkTuongCoCua")->isChecked()) child<QCheckBox>(f.get(), "ChkTuongCoCua")->click();
            typeInto(child<QLineEdit>(f.get(), "TxtHeSoCua"), n);
        }
        onModal("TFormHienThiChiTietTuong", [this, more](QDialog* d) {
            more(d);
            click(d, "Bt_Huybo");
        });
        click(f.get(), "BtnThemVaoThuVien");
    };
    show("0", [this](QDialog* d) {
        grab(d, "TFormHienThiChiTietTuong.png");
        EXPECT_EQ(child<QLabel>(d, "Panel1")->text(), QStringLiteral("Tường gạch 220-Chiều cao = 3.3"));
        const auto r = rows(child<QTableWidget>(d, "Grid"));
        ASSERT_EQ(r.size(), 3u);
        // The fifth column is thickness x density x height, 0.22 x 1.6 x 3.3 = 1.1616, and the
        // eighth multiplies it by the layer's factor 1.1 to give 1.27776.
        EXPECT_EQ(r[0].mid(0, 5), (QStringList{"1", QStringLiteral("Gạch xây 220"), "0.22", "1.6", "1.1616"}));
        EXPECT_EQ(r[0][7], "1.27776");
        EXPECT_EQ(r[1][4], "0.1782");
        EXPECT_EQ(r[1][7], "0.23166");
        EXPECT_EQ(r[2][0], QStringLiteral("Tải tường phân bố trên 1m dài"));
        // The last row adds up the layers: 1.1616 + 0.1782 = 1.3398 without factors and 1.27776 +
        // 0.23166 = 1.50942 with them, the value shown in the wall dialog.
        EXPECT_EQ(r[2][4], "1.3398");
        EXPECT_EQ(r[2][7], "1.50942");
    });
    show("0.7", [](QDialog* d) {
        const auto r = rows(child<QTableWidget>(d, "Grid"));
        // With an opening factor a fourth row follows the total and holds it times 0.7: 0.93786
        // and 1.056594.
        ASSERT_EQ(r.size(), 4u);
        EXPECT_EQ(r[0][6], "0.7");
        EXPECT_EQ(r[3][0], QStringLiteral("Tải tường có cửa (hệ số cửa = 0.7)"));
        EXPECT_EQ(r[3][4], "0.93786");
        EXPECT_EQ(r[3][7], "1.056594");
    });
}

TEST_F(ElementLoadDialogs, DetailEditsAreCommittedOrDropped) {
    // The file time is taken before any dialog opens, so that an OK without edits can be shown to
    // write nothing at all.
    const auto mtime = std::filesystem::last_write_time(heThong);
    auto f = tuong();
    auto* loai = child<QComboBox>(f.get(), "CbLoaiTaiTrong");
    // "Đồ&ng ý" without an edit leaves the table untouched.
    onModal("TFormHienThiChiTietTuong", [](QDialog* d) { click(d, "Bt_DongY"); });
    click(f.get(), "BtnThemVaoThuVien");
    EXPECT_EQ(std::filesystem::last_write_time(heThong), mtime);
    const std::string before = sqlite(heThong, "SELECT * FROM TVTuong");

    // Rename, then cancel: the old name comes back and nothing is written.
    auto rename = [this](const char* closeWith) {
        onModal("TFormHienThiChiTietTuong", [this, closeWith](QDialog* d) {
            onModal("TFormThemSuaThuVienTuong", [](QDialog* e) {
                typeInto(child<QLineEdit>(e, "TxtTenSan"), QStringLiteral("Tường mới"));
                click(e, "Bt_DongY");
            });
            click(d, "CmdSua");
            // The detail shows the new name at once, before anything is saved. Whether it is kept
            // depends on the button that closes the detail dialog.
            EXPECT_EQ(child<QLabel>(d, "Panel1")->text(), QStringLiteral("Tường mới-Chiều cao = 3.3"));
            EXPECT_EQ(rows(child<QTableWidget>(d, "Grid")).size(), 3u);
            grab(d, "TFormHienThiChiTietTuong_sua.png");
            click(d, closeWith);
        });
    };
    rename("Bt_Huybo");
    click(f.get(), "BtnThemVaoThuVien");
    EXPECT_EQ(loai->currentText(), QStringLiteral("Tường gạch 220"));
    EXPECT_EQ(sqlite(heThong, "SELECT * FROM TVTuong"), before);
    // The second library list must be empty again after the cancel, so that no trace of the
    // dropped edit stays in the model.
    EXPECT_TRUE(project.model.DsThuVienTaiTuong2.empty());

    // Rename and confirm: the table and the library hold the new name, which stays chosen.
    rename("Bt_DongY");
    click(f.get(), "BtnThemVaoThuVien");
    EXPECT_EQ(loai->currentText(), QStringLiteral("Tường mới"));
    // The table has one row per layer, so renaming the two-layer wall changes two rows. The line
    // break is part of the query tool's output.
    EXPECT_EQ(sqlite(heThong, "SELECT COUNT(*) FROM TVTuong WHERE Ten = 'Tường mới'"), "2\n");
    EXPECT_EQ(project.model.DsThuVienTaiTuong.back().Ten, "Tường mới");
    // Only the name was edited, so the load worked out from the renamed entry is the same as
    // before.
    EXPECT_EQ(text(f.get(), "TxtGiaTriDeu"), "1.50942");
}

TEST_F(ElementLoadDialogs, SlabDetailShowsTheStoredLoads) {
    std::uint8_t& hh = project.Beside.THTaiHienHanh;
    TFormGanTaiTrongTam f(project.model, "TON", "M", heThong, hh, nho.DLFormGanTaiTrongTam);
    onModal("TFormHienThiChiTietSan", [this](QDialog* d) {
        grab(d, "TFormHienThiChiTietSan.png");
        EXPECT_EQ(child<QLabel>(d, "Panel1")->text(), QStringLiteral("Sàn nhà ở"));
        const auto r = rows(child<QTableWidget>(d, "Grid"));
        ASSERT_EQ(r.size(), 3u);
        // The slab grid has seven columns, so the design load is at index 6, not at 7 as in the
        // wall grid.
        EXPECT_EQ(r[0].size(), 7);
        EXPECT_EQ(r[0][6], "0.0297");
        EXPECT_EQ(r[2][0], QStringLiteral("Tải sàn phân bố trên 1m2"));
        // The total row holds both sums: 0.099 without factors and 0.0297 + 0.0936 = 0.1233 as
        // design load, the value the slab dialog offers.
        EXPECT_EQ(r[2][4], "0.099");
        EXPECT_EQ(r[2][6], "0.1233");
        click(d, "Bt_Huybo");
    });
    click(&f, "BtnThemVaoThuVien");
}

} // namespace
} // namespace kp::input::test
