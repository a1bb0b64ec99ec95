// The wind-zone dialog on a copy of the built system database and the automatic wind load dialog, driven
// through their controls.

#include "app/input/loads/LoadCommands.h"
#include "app/input/loads/TFormTaiTrongGio.h"
#include "app/input/loads/ToHopTuDong.h"
#include "app/project/io/NewProject.h"

#include "../InputTestSupport.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTableWidget>

#include <iterator>

namespace kp::input::test {
namespace {

class WindDialogs : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        Model& m = project.model;
        m.VungGioCT = TVunggio{"Hà Nội", "Nội thành", "II.BA", 1.2};
        m.DsTruongHopTai.clear();
        TTruonghoptai c;
        c.Tentai = "GIOX";
        c.Kieutai = "GX+";
        m.DsTruongHopTai.push_back(c);
        m.capNhatSoTruongHopTai();
        project.Beside.THTaiHienHanh = 0;
    }
    LoadContext ctx() { return LoadContext{project, nho, workDb, {}, {}, nullptr, heThong, {}}; }
    void grab(QWidget* w, const char* name) {
        w->adjustSize();
        w->grab().save(QString::fromStdString(path(name)));
        if (const char* out = std::getenv("KP_GRAB_DIR")) w->grab().save(QString(out) + "/" + name);
    }
    static QComboBox* box(QWidget* d, const char* name) { return child<QComboBox>(d, name); }
};

TEST_F(WindDialogs, ZoneDialog) {
    onModal("TFormDNVunggio", [this](QDialog* d) {
        grab(d, "TFormDNVunggio.png");
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Định nghĩa vùng gió"));
        EXPECT_EQ(box(d, "cbTinhTp")->currentText(), QStringLiteral("Hà Nội"));
        EXPECT_EQ(box(d, "cbKhuVuc")->currentText(), QStringLiteral("Nội thành"));
        EXPECT_EQ(box(d, "CbVungGio")->currentText(), "II.B");
        EXPECT_EQ(box(d, "cb_dangdiahinh")->currentText(), "A");
        EXPECT_EQ(box(d, "cbTinhTp")->itemText(1), QStringLiteral("TP. Hồ Chí Minh"));
        // A province brings its first region and that region's zone.
        box(d, "cbTinhTp")->setCurrentIndex(box(d, "cbTinhTp")->findText(QStringLiteral("Hải Phòng")));
        EXPECT_EQ(box(d, "cbKhuVuc")->currentText(), QStringLiteral("Nội thành"));
        EXPECT_EQ(box(d, "CbVungGio")->currentText(), "IV.B");
        box(d, "cbKhuVuc")->setCurrentIndex(box(d, "cbKhuVuc")->findText(QStringLiteral("Bạch Long Vĩ")));
        EXPECT_EQ(box(d, "CbVungGio")->currentText(), "V.B");
        // Terrain C keeps the place of zone V.B; zone IV.B chosen by hand is not that place's: no place shown.
        box(d, "cb_dangdiahinh")->setCurrentIndex(2);
        EXPECT_EQ(box(d, "cbKhuVuc")->currentText(), QStringLiteral("Bạch Long Vĩ"));
        box(d, "CbVungGio")->setCurrentIndex(box(d, "CbVungGio")->findText("IV.B"));
        EXPECT_EQ(box(d, "cbTinhTp")->currentText(), "");
        EXPECT_EQ(box(d, "cbKhuVuc")->currentText(), "");
        typeInto(child<QLineEdit>(d, "TxtHeso"), "");
        click(d, "Cmddongy");
        EXPECT_EQ(m_rec.count("Bạn hãy nhập giá trị của hệ số vượt tải"), 1);
        typeInto(child<QLineEdit>(d, "TxtHeso"), "1.2");
        box(d, "CbVungGio")->setCurrentIndex(-1);
        click(d, "Cmddongy");
        EXPECT_EQ(m_rec.count("Bạn hãy chọn vùng áp lực gió và dạng địa hình"), 1);
        EXPECT_EQ(project.model.VungGioCT.VungAL, "II.BA");
        box(d, "CbVungGio")->setCurrentIndex(box(d, "CbVungGio")->findText("IV.B"));
        click(d, "Cmddongy");
    });
    LoadContext c = ctx();
    ASSERT_TRUE(DinhNghiaVungGio(c));
    const TVunggio& v = project.model.VungGioCT;
    EXPECT_EQ(v.Tinh, "");
    EXPECT_EQ(v.KhuVuc, "");
    EXPECT_EQ(v.VungAL, "IV.BC");
    EXPECT_EQ(v.HesoVT, 1.2);
    EXPECT_EQ(project.model.DLFormVungGio.VungAL, "IV.B");
    EXPECT_EQ(nho.DLFormVungGio.VungAL, "IV.B");
    EXPECT_EQ(nho.DLFormVungGio.TinhTp, "");
}

// A zone and terrain whose place is not the project's (zone III.B, terrain C with "Hà Nội / Nội thành", a II.B
// place): the dialog opens with no place shown, and choosing the place again brings its own zone.
TEST_F(WindDialogs, ThePlaceIsShownOnlyWithItsOwnZone) {
    project.model.VungGioCT = TVunggio{"Hà Nội", "Nội thành", "III.BC", 1.2};
    nho.DLFormVungGio = {};
    project.model.DLFormVungGio = {};
    onModal("TFormDNVunggio", [](QDialog* d) {
        EXPECT_EQ(box(d, "CbVungGio")->currentText(), "III.B");
        EXPECT_EQ(box(d, "cb_dangdiahinh")->currentText(), "C");
        EXPECT_EQ(box(d, "cbTinhTp")->currentText(), "");
        EXPECT_EQ(box(d, "cbKhuVuc")->currentText(), "");
        box(d, "cbTinhTp")->setCurrentIndex(box(d, "cbTinhTp")->findText(QStringLiteral("Hà Nội")));
        EXPECT_EQ(box(d, "cbKhuVuc")->currentText(), QStringLiteral("Nội thành"));
        EXPECT_EQ(box(d, "CbVungGio")->currentText(), "II.B");
        click(d, "CmdHuy");
    });
    LoadContext c = ctx();
    EXPECT_FALSE(DinhNghiaVungGio(c));
    EXPECT_EQ(project.model.VungGioCT.VungAL, "III.BC");
}

TEST_F(WindDialogs, WindDialogDefaultsChecksAndSelectedMembers) {
    Model& m = project.model;
    TGraphLine& t = m.MangThanh.front();
    TTThanh& list = t.TT[0];
    xoaTai(list);
    themTai(list, TTaiThanh{20, 0, -1, 1, -1, 0, 0, 0, 0});
    themTai(list, TTaiThanh{20, 0, -1, 1, -1, 0, 0, 0, 0});
    for (TGraphLine& x : m.MangThanh) x.select = false;
    t.select = true;
    onModal("TFormTaiTrongGio", [this](QDialog* d) {
        grab(d, "TFormTaiTrongGio.png");
        EXPECT_TRUE(child<QRadioButton>(d, "RadDonTaiTheoMP")->isChecked());
        // The case is wind along X: the faces in the plane YZ take it.
        EXPECT_EQ(box(d, "CbMPDonGio")->currentText(), "YZ");
        EXPECT_EQ(box(d, "CbPhuong")->currentText(), "X");
        EXPECT_FALSE(box(d, "CbPhuong")->isEnabled());
        EXPECT_TRUE(child<QRadioButton>(d, "RadLuaChon1")->isChecked());
        EXPECT_EQ(child<QLineEdit>(d, "TxtHSKDDonGio1")->text().toDouble(), 0.8);
        EXPECT_EQ(child<QLineEdit>(d, "TxtHSKDHutGio1")->text().toDouble(), 0.6);
        EXPECT_EQ(child<QLineEdit>(d, "TxtBeRongDonGio")->text().toDouble(), 0);
        EXPECT_EQ(child<QLineEdit>(d, "TxtHSKD")->text().toDouble(), 0.8);
        EXPECT_FALSE(child<QLineEdit>(d, "TxtHSKD")->isEnabled());
        // A leeward coefficient of 0 is refused for add.
        child<QRadioButton>(d, "RadLuaChon0")->click();
        typeInto(child<QLineEdit>(d, "TxtHSKDHutGio1"), "0");
        click(d, "Bt_DongY");
        EXPECT_EQ(m_rec.count("Hệ số khí động mặt hút gió phải khác 0"), 1);
        EXPECT_TRUE(focused(child<QLineEdit>(d, "TxtHSKDHutGio1")));
        // The selected member, direction X, width 3.
        child<QRadioButton>(d, "RadDonTaiTheoThanh")->click();
        EXPECT_TRUE(box(d, "CbPhuong")->isEnabled());
        box(d, "CbPhuong")->setCurrentIndex(0);
        click(d, "Bt_DongY");
        EXPECT_EQ(m_rec.count("Bề rộng mặt đón gió phải lớn hơn 0"), 1);
        typeInto(child<QLineEdit>(d, "TxtBeRongDonGio"), "3");
        click(d, "Bt_DongY");
    });
    LoadContext c = ctx();
    ASSERT_TRUE(TuDongDonTaiGio(c));
    ASSERT_EQ(list.SoTTT, 3);
    EXPECT_EQ(list.Tai[3].Kieu, 18);
    EXPECT_GT(list.Tai[3].f2, 0);
    EXPECT_FALSE(t.select);
    // Reopening shows the selected-members way; delete needs no width or coefficient.
    t.select = true;
    onModal("TFormTaiTrongGio", [](QDialog* d) {
        EXPECT_TRUE(child<QRadioButton>(d, "RadDonTaiTheoThanh")->isChecked());
        EXPECT_TRUE(child<QComboBox>(d, "CbPhuong")->isEnabled());
        child<QRadioButton>(d, "RadLuaChon2")->click();
        typeInto(child<QLineEdit>(d, "TxtBeRongDonGio"), "0");
        typeInto(child<QLineEdit>(d, "TxtHSKD"), "0");
        click(d, "Bt_DongY");
    });
    ASSERT_TRUE(TuDongDonTaiGio(c));
    EXPECT_EQ(list.SoTTT, 0);
}

// Kinds of the distributed wind loads: along global X and along global Y.
constexpr int kGioX = 18, kGioY = 19;

// Counts the loads of `kieu` in case `c` over all members.
int demTai(const Model& m, std::size_t c, int kieu) {
    int n = 0;
    for (const TGraphLine& t : m.MangThanh)
        for (int k = 1; k <= t.TT[c].SoTTT; ++k) n += t.TT[c].Tai[static_cast<std::size_t>(k)].Kieu == kieu ? 1 : 0;
    return n;
}

// Opened while another dialog left the live-load case current, the dialog takes the wind case and its faces;
// a plane across the case's direction is loaded only after the user agrees, and "Thay thế" with the right
// plane leaves none of those loads behind.
TEST_F(WindDialogs, AWindCaseChoosesItsFacesAndReplaceClearsTheWrongOnes) {
    Model& m = project.model;
    TTruonghoptai live;
    live.Tentai = "HOATTAI";
    live.Kieutai = "HT";
    m.DsTruongHopTai.insert(m.DsTruongHopTai.begin(), live);
    for (TGraphLine& t : m.MangThanh) {
        t.TT.insert(t.TT.begin(), TTThanh{});
        xoaTai(t.TT[1]);
    }
    for (T3DPoint& n : m.MangNut) {
        n.TT.insert(n.TT.begin(), TTaiNut{});
        n.CV.insert(n.CV.begin(), TTaiNut{});
    }
    for (TShell& t : m.MangTam) t.TT_S.clear();
    m.capNhatSoTruongHopTai();
    project.Beside.THTaiHienHanh = 0; // the live-load case, used last by another dialog
    nho.DLFormTaiTrongGio.RadDonTaiTheoMP = true;
    nho.DLFormTaiTrongGio.CbMPDonGio = 0; // XZ remembered
    LoadContext c = ctx();
    // The wrong plane: asked, refused, nothing written; then agreed.
    onModal("TFormTaiTrongGio", [this](QDialog* d) {
        EXPECT_EQ(box(d, "CbTruonghoptai")->currentText(), "GIOX");
        EXPECT_EQ(box(d, "CbMPDonGio")->currentText(), "YZ");
        box(d, "CbMPDonGio")->setCurrentIndex(0);
        m_rec.scriptAnswer(ui::Answer::No);
        click(d, "Bt_DongY");
        ASSERT_EQ(m_rec.messages().size(), 1u);
        EXPECT_TRUE(m_rec.messages().back().question);
        EXPECT_EQ(m_rec.messages().back().text,
                  "Trường hợp tải GIOX là gió phương X nhưng mặt phẳng XZ nhận tải gió phương Y.\rBạn có muốn "
                  "dồn tải vào trường hợp tải này không?");
        EXPECT_TRUE(d->isVisible());
        m_rec.scriptAnswer(ui::Answer::Yes);
        click(d, "Bt_DongY");
    });
    ASSERT_TRUE(TuDongDonTaiGio(c));
    EXPECT_EQ(project.Beside.THTaiHienHanh, 1);
    EXPECT_GT(demTai(m, 1, kGioY), 0);
    EXPECT_EQ(demTai(m, 0, kGioY) + demTai(m, 0, kGioX), 0) << "nothing in the live-load case";
    // "Thay thế" on the faces of the case: the Y loads go, X loads come.
    onModal("TFormTaiTrongGio", [](QDialog* d) {
        EXPECT_EQ(child<QComboBox>(d, "CbMPDonGio")->currentText(), "YZ");
        child<QRadioButton>(d, "RadLuaChon1")->click();
        click(d, "Bt_DongY");
    });
    ASSERT_TRUE(TuDongDonTaiGio(c));
    EXPECT_EQ(demTai(m, 1, kGioY), 0);
    EXPECT_GT(demTai(m, 1, kGioX), 0);
}

// A new project's load cases through the combination manager's "Mặc định", "Tạo tổ hợp" and "Đồ&ng ý": every
// wind case takes the kind its name says (the kinds by position gave GXDuong and GXAm the Y winds), the
// combinations are those of these kinds, and the automatic wind dialog presets each wind case to the
// direction of its name with the faces across it.
TEST_F(WindDialogs, ANewProjectsWindCasesTakeTheKindAndThePresetOfTheirNames) {
    ProjectTables moi;
    GanMacDinhCongTrinhMoi(moi);
    Model& m = project.model;
    m.DsTruongHopTai = moi.model.DsTruongHopTai;
    m.DsToHop = moi.model.DsToHop;
    m.capNhatSoTruongHopTai();
    project.Beside.THTaiHienHanh = 0;
    struct Case {
        const char* ten;
        const char* kieu;    // the code after "Mặc định"
        const char* caption; // the kind the manager shows
        const char* phuong;  // the wind dialog's direction
        const char* matPhang;
    };
    const Case cases[] = {{"TINHTAI", "TT", "Tĩnh tải", nullptr, nullptr},
                          {"HOATTAI1", "HT1", "Hoạt tải 1", nullptr, nullptr},
                          {"GXDuong", "GX+", "Gió phương X+", "X", "YZ"},
                          {"GXAm", "GX-", "Gió phương X-", "X", "YZ"},
                          {"GYDuong", "GY+", "Gió phương Y+", "Y", "XZ"},
                          {"GYAm", "GY-", "Gió phương Y-", "Y", "XZ"}};
    ASSERT_EQ(m.DsTruongHopTai.size(), std::size(cases));
    // A project stored with the kinds by position is mended by "Mặc định" as well.
    m.DsTruongHopTai[2].Kieutai = "GY+";
    m.DsTruongHopTai[3].Kieutai = "GY-";
    LoadContext c = ctx();
    onModal("TFormSolieutohop", [&](QDialog* d) {
        click(d, "BtnMacdinh");
        auto* g2 = child<QTableWidget>(d, "Grid2");
        for (std::size_t r = 0; r < std::size(cases); ++r)
            EXPECT_EQ(g2->item(static_cast<int>(r), 2)->text(), QString::fromUtf8(cases[r].caption)) << cases[r].ten;
        click(d, "BtnTaoToHop");
        click(d, "BtnDongy");
    });
    ASSERT_TRUE(SoLieuToHop(c));
    std::vector<norvikcsdl::Ktentai> dung;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].ten);
        const TTruonghoptai& t = m.DsTruongHopTai[k];
        EXPECT_EQ(t.Tentai, cases[k].ten);
        EXPECT_EQ(t.Kieutai, cases[k].kieu);
        const auto& heSo = KieuToHopMacDinh[static_cast<std::size_t>(kieuTheoMa(cases[k].kieu))].heSo;
        dung.push_back({cases[k].ten, cases[k].kieu, heSo[0], heSo[1], heSo[2], heSo[3]});
    }
    // The combinations are the generator's for the kinds the names say.
    std::vector<norvikcsdl::Knhomtai> nhom;
    bool ok = false;
    TaoToHopTuDong(dung, false, nhom, ok);
    ASSERT_TRUE(ok);
    const std::vector<TTohoptaitrong> expected = toHopTuNhom(nhom);
    ASSERT_EQ(m.DsToHop.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(m.DsToHop[i].Thanhphan, expected[i].Thanhphan) << i;
    // The wind dialog opens on the first wind case and presets every wind case to its name's direction.
    onModal("TFormTaiTrongGio", [&](QDialog* d) {
        EXPECT_EQ(box(d, "CbTruonghoptai")->currentText(), "GXDuong");
        // The directions alternate, so that each preset is made by its own case.
        for (int k : {2, 4, 3, 5}) {
            SCOPED_TRACE(cases[k].ten);
            box(d, "CbTruonghoptai")->setCurrentIndex(k);
            EXPECT_EQ(box(d, "CbPhuong")->currentText(), cases[k].phuong);
            EXPECT_EQ(box(d, "CbMPDonGio")->currentText(), cases[k].matPhang);
        }
        d->reject();
    });
    EXPECT_FALSE(TuDongDonTaiGio(c));
}

TEST_F(WindDialogs, AnUndefinedZoneWritesNothing) {
    project.model.VungGioCT.VungAL = "";
    project.model.MangThanh.front().select = true;
    nho.DLFormTaiTrongGio.RadDonTaiTheoMP = false;
    nho.DLFormTaiTrongGio.TxtBeRongDonGio = 3;
    const TTThanh before = project.model.MangThanh.front().TT[0];
    onModal("TFormTaiTrongGio", [this](QDialog* d) {
        click(d, "Bt_DongY");
        EXPECT_EQ(m_rec.count("Chưa định nghĩa vùng gió của công trình"), 1);
        click(d, "Bt_Huybo");
    });
    LoadContext c = ctx();
    EXPECT_FALSE(TuDongDonTaiGio(c));
    EXPECT_EQ(project.model.MangThanh.front().TT[0], before);
}

} // namespace
} // namespace kp::input::test
