// "Nhập thép cột" on a small column data set built here: stack C1 (storey 1 laid out by faces with eight bars
// of mark 99, storey 2 round the perimeter without bars) whose two members are selected, and stack C2 with
// nothing selected. Questions are answered through the recording notifier, the area and section dialogs
// through the modal hook. With KP_GRAB_DIR set the dialog is saved in both views and with its arrangement
// panel (TFormNhapThepCot_thep.png, TFormNhapThepCot_dientich.png, TFormNhapThepCot_botri.png) and as it
// opens at a large size (TFormNhapThepCot_lon.png).

#include "app/reinforcement/ui/TFormNhapThepCot.h"

#include "drawing/Norvikcad.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/app/input/DialogTestSupport.h"
#include "tests/app/reinforcement/ColumnRecords.h"

#include <QGroupBox>
#include <QRadioButton>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kp {
namespace {

using input::test::child;
using input::test::click;
using input::test::onModal;

constexpr const char* kHoi = "Khi bố trí lại chương trình sẽ xóa số liệu thép cũ của cột\nBạn có muốn tiếp tục hay "
                             "không ?";

// A b x h section laid out `kbt`, 25 to the bar centres, with its required areas; with `coThep` eight bars of
// mark 99 and a closed stirrup of mark 98.
KmcThepCot matCat(double b, double h, std::uint8_t kbt, bool coThep) {
    KmcThepCot m = test::matCatTrong(b, h, 25, kbt);
    m.DTThepMax = {830, 830, 410, 410};
    if (coThep) test::themTamThanhVaDai(m, 99, 98);
    return m;
}

class TFormNhapThepCotTest : public ::testing::Test {
protected:
    void SetUp() override {
        input::test::ensureApplication();
        norvikcad::StartDtDrawDll(state);
        test::datCotHaiTang(data, 2, Ktang{"Tầng 1", 1, 3600}, Ktang{"Tầng 2", 1, 3300}, matCat(300, 500, 1, true),
                            matCat(300, 400, 2, false));
        setColumnCounts(data);
        for (int i = 1; i <= 4; ++i) {
            TGraphLine t;
            t.Ten = i;
            t.Parallel = 3;
            t.TenNhomCot = i % 2 ? "C1" : "C2";
            if (i == 3) t.TenNhomCot = "c1";
            t.select = t.TenNhomCot != "C2";
            model.MangThanh.push_back(t);
        }
        for (const char* ten : {"C1", "C2"}) {
            TNhomCot n;
            n.Ten = ten;
            nhom.push_back(n);
        }
    }

    std::unique_ptr<TFormNhapThepCot> mo() {
        auto d = std::make_unique<TFormNhapThepCot>(data, model, nhom, state, 0, 1);
        d->show();
        QApplication::processEvents();
        d->view()->zoom("E");
        return d;
    }
    // The area texts of the view: (storey group, face) -> entity.
    static cad::Entity* chuDienTich(TFormNhapThepCot& d, int g, int canh) {
        cad::Document& doc = d.view()->document();
        for (int i = 0; i < doc.count(); ++i) {
            cad::Entity& e = doc.item(i);
            const cad::XDataItem* f = e.xdata.find("STT canh");
            const cad::XDataItem* t = e.xdata.find("STT tang DH");
            if (f && t && f->asInt() == canh && t->asInt() == g) return &e;
        }
        return nullptr;
    }
    static int soChuDienTich(TFormNhapThepCot& d) {
        int n = 0;
        const cad::Document& doc = d.view()->document();
        for (int i = 0; i < doc.count(); ++i) n += doc.item(i).xdata.find("STT canh") != nullptr;
        return n;
    }
    static cad::Point3 giua(TFormNhapThepCot& d, const cad::Entity& e) {
        const cad::Extents x = d.view()->document().extentsOf(e);
        return {(x.min.x + x.max.x) / 2, (x.min.y + x.max.y) / 2, 0};
    }
    static void grab(QWidget& w, const char* name) {
        if (const char* dir = std::getenv("KP_GRAB_DIR")) {
            QApplication::processEvents();
            w.grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
        }
    }
    // The marks of C1's bars and stirrups.
    static std::vector<int> soHieu(const KDuLieuCot& dl) {
        std::vector<int> v;
        for (const KmcThepCot& m : dl.mtcot[1].MCthep) {
            for (size_t i = 1; i < m.Thep.size(); ++i) v.push_back(m.Thep[i].shi);
            for (size_t i = 1; i < m.Thepdai.size(); ++i) v.push_back(m.Thepdai[i].shi);
        }
        return v;
    }

    KDuLieuCot data;
    Model model;
    std::vector<TNhomCot> nhom;
    drawing::LibraryState state;
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard{rec};
};

TEST_F(TFormNhapThepCotTest, ControlsTextsAndDefaults) {
    auto d = mo();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Nhập thép cột"));
    struct Chu {
        const char* ten;
        const char* text;
    };
    for (const Chu& c : std::initializer_list<Chu>{{"RadBanVeThep", "Bản vẽ thép"},
                                                   {"RadDienTich", "Diện tích"},
                                                   {"Ck_ThepTangDan", "Diện tích thép giảm dần theo\nchiều cao cột"},
                                                   {"CK_DkinhUser", "Người dùng tự chọn"},
                                                   {"BitBtn1", "Bố trí thép tự động"},
                                                   {"BtnHideShow", "Tự\nđộng\nbố\ntrí\nthép"},
                                                   {"BtnOK", "Đồ&ng ý"},
                                                   {"BtnHuy", "&Hủy bỏ"},
                                                   {"Bt_TroGiup", "&Trợ giúp"}}) {
        auto* w = child<QAbstractButton>(d.get(), c.ten);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->text(), QString::fromUtf8(c.text)) << c.ten;
    }
    for (const Chu& c : std::initializer_list<Chu>{{"Ed_HSTangThep", "1.00"},
                                                   {"ed_TyLeDTThep", "1.00"},
                                                   {"ed_HamLuongThep", "1.00"},
                                                   {"Ed_CcaoBtriCauTao", "700"},
                                                   {"ed_UD2", "150"}}) {
        auto* w = child<QLineEdit>(d.get(), c.ten);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->text(), QString::fromUtf8(c.text)) << c.ten;
    }
    for (const Chu& c : std::initializer_list<Chu>{{"Cb_DkThepDai", "8"},
                                                   {"CB_DKThepCT", "16"},
                                                   {"cb_DuongKinhMIn", "14"},
                                                   {"cb_DuongKinhMax", "28"},
                                                   {"CB_DKUer", "16"}}) {
        auto* w = child<QComboBox>(d.get(), c.ten);
        if (!w) continue;
        EXPECT_EQ(w->currentText(), QString::fromUtf8(c.text)) << c.ten;
        EXPECT_EQ(w->count(), 15) << c.ten;
    }
    auto* noi = child<QGroupBox>(d.get(), "RadThepChiuLuc");
    ASSERT_NE(noi, nullptr);
    EXPECT_EQ(noi->title(), QStringLiteral("Nối thép (thép chịu lực cột)"));
    const auto radios = noi->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    EXPECT_EQ(radios[0]->text(), QStringLiteral("Chân cột"));
    EXPECT_TRUE(radios[0]->isChecked());
    EXPECT_EQ(radios[1]->text(), QStringLiteral("Giữa cột"));
    // The arrangement panel starts hidden; the toggle shows it and hides it again. A typed "-" goes in (the
    // factor is refused on OK by its name, never read as 1.25); "," is the point.
    auto* panel = child<QWidget>(d.get(), "PnlBoTriThep");
    EXPECT_FALSE(panel->isVisible());
    d->BtnHideShowClick();
    EXPECT_TRUE(panel->isVisible());
    auto* hs = child<QLineEdit>(d.get(), "Ed_HSTangThep");
    input::test::typeInto(hs, "-1,25");
    EXPECT_EQ(hs->text(), QStringLiteral("-1.25"));
    d->BtnHideShowClick();
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(TFormNhapThepCotTest, TheSelectedGroupIsListedOnceAndDrawnInBothViews) {
    auto d = mo();
    auto* lst = child<QListWidget>(d.get(), "LstDanhSachCot");
    ASSERT_EQ(lst->count(), 1);
    EXPECT_EQ(lst->item(0)->text(), QStringLiteral("C1"));
    EXPECT_TRUE(nhom[0].HienThi);
    EXPECT_FALSE(nhom[1].HienThi);
    EXPECT_EQ(d->IDCotVe(), 1);
    EXPECT_GT(d->view()->document().count(), 0);
    EXPECT_EQ(soChuDienTich(*d), 0);
    grab(*d, "TFormNhapThepCot_thep");
    child<QRadioButton>(d.get(), "RadDienTich")->click();
    EXPECT_TRUE(d->TheHienDienTichThep());
    EXPECT_EQ(soChuDienTich(*d), 5); // four faces of storey 1, the total of storey 2
    grab(*d, "TFormNhapThepCot_dientich");
    child<QRadioButton>(d.get(), "RadBanVeThep")->click();
    EXPECT_EQ(soChuDienTich(*d), 0);
    d->BtnHideShowClick();
    grab(*d, "TFormNhapThepCot_botri");
    EXPECT_EQ(d->DuLieuCotTemp(), data);
}

// The stack is zoomed when drawn, before the window is shown; once shown at its size (the dialog's own or a
// large one) the view shows the drawing's extents and little more: the world window contains the drawing
// and, along the fitted direction, is barely wider than it.
TEST_F(TFormNhapThepCotTest, OpenedAtAnySizeTheStackFillsTheView) {
    for (const QSize size : {QSize(), QSize(1800, 1300)}) {
        SCOPED_TRACE(size.width());
        TFormNhapThepCot d(data, model, nhom, state, 0, 1);
        if (size.isValid()) d.resize(size);
        d.show();
        QApplication::processEvents();
        QApplication::processEvents();
        const cad::Extents x = d.view()->document().extents();
        const cad::Extents w = d.view()->visibleWindow();
        ASSERT_FALSE(x.isEmpty());
        EXPECT_LE(w.min.x, x.min.x + 1e-6);
        EXPECT_LE(w.min.y, x.min.y + 1e-6);
        EXPECT_GE(w.max.x, x.max.x - 1e-6);
        EXPECT_GE(w.max.y, x.max.y - 1e-6);
        const double fit = std::min((w.max.x - w.min.x) / (x.max.x - x.min.x),
                                    (w.max.y - w.min.y) / (x.max.y - x.min.y));
        EXPECT_LT(fit, 1.2);
        if (size.isValid()) grab(d, "TFormNhapThepCot_lon");
    }
}

TEST_F(TFormNhapThepCotTest, NoSelectedColumnGivesAnEmptyListAndNothingDrawn) {
    for (TGraphLine& t : model.MangThanh) t.select = false;
    auto d = mo();
    EXPECT_EQ(child<QListWidget>(d.get(), "LstDanhSachCot")->count(), 0);
    EXPECT_EQ(d->IDCotVe(), 0);
    EXPECT_EQ(d->view()->document().count(), 0);
    d->LstDanhSachCotClick();
    rec.scriptAnswer(ui::Answer::Yes);
    d->BitBtn1Click();
    EXPECT_EQ(d->view()->document().count(), 0);
    EXPECT_EQ(d->DuLieuCotTemp(), data);
}

TEST_F(TFormNhapThepCotTest, AnsweringNoChangesNothing) {
    auto d = mo();
    input::test::typeInto(child<QLineEdit>(d.get(), "Ed_HSTangThep"), "2");
    child<QComboBox>(d.get(), "cb_DuongKinhMax")->setCurrentText("32");
    rec.scriptAnswer(ui::Answer::No);
    d->BitBtn1Click();
    EXPECT_EQ(rec.count(kHoi), 1);
    EXPECT_EQ(d->DuLieuCotTemp(), data);
}

TEST_F(TFormNhapThepCotTest, ArrangementTakesTheEditedAreaAndThePanelsParameters) {
    auto d = mo();
    child<QRadioButton>(d.get(), "RadDienTich")->click();
    cad::Entity* e = chuDienTich(*d, 1, 1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->as<cad::TextData>()->text, "8.3");
    onModal("TFormNhapDienTichThepCot", [](QDialog* m) {
        auto* txt = child<QLineEdit>(m, "TxtDT");
        EXPECT_EQ(txt->text(), QStringLiteral("8.300"));
        input::test::typeInto(txt, "12.5");
        click(m, "BtnOK");
    });
    d->clickTai(giua(*d, *e));
    e = chuDienTich(*d, 1, 1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->as<cad::TextData>()->text, "12.5");
    EXPECT_EQ(d->DuLieuCotTemp(), data); // only the text holds it until the arrangement

    input::test::typeInto(child<QLineEdit>(d.get(), "ed_UD2"), "120");
    rec.scriptAnswer(ui::Answer::Yes);
    d->BitBtn1Click();
    const KCOT& c = d->DuLieuCotTemp().mtcot[1];
    EXPECT_EQ(c.MCthep[1].DTThepMax, (std::array<double, 4>{830, 1250, 410, 410}));
    EXPECT_EQ(c.MCthep[2].DTThepMax, data.mtcot[1].MCthep[2].DTThepMax);
    EXPECT_EQ(c.ThongSoThietKe.UDai, 120);
    EXPECT_EQ(c.ThongSoThietKe.DKThepMax, 28);
    EXPECT_EQ(c.ThongSoThietKe.HeSoTangThep, 1.0);
    EXPECT_GT(oneBasedCount(c.MCthep[2].Thep), 0); // storey 2 got bars
    for (int s : soHieu(d->DuLieuCotTemp())) EXPECT_LT(s, 90); // renumbered from 1
    EXPECT_FALSE(d->TheHienDienTichThep());
    EXPECT_TRUE(child<QRadioButton>(d.get(), "RadBanVeThep")->isChecked());
    EXPECT_EQ(soChuDienTich(*d), 0);
    EXPECT_EQ(data.mtcot[1].MCthep[1].DTThepMax[1], 830); // the project's data are untouched
}

// The arrangement panel keeps the ranges "Thông số bố trí thép cột" keeps: the factor above 0 up to 10, the
// share of direction 2 from 0 to 1, the minimum ratio from 0 to 100 %, the height of the detailing bars from 0
// and the stirrup spacing from 10, both up to 10,000 mm (a whole number of mm). A value outside, or no
// number, is refused naming the box and its range before anything is arranged; a value within is stored in
// the stack's parameters as typed ("1,5" is 1.5).
TEST_F(TFormNhapThepCotTest, ThePanelKeepsTheRangesOfTheColumnArrangement) {
    const std::string loi = "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: ";
    struct Case {
        const char* box;
        const char* label;
        const char* value;
        std::string refusal; // the whole message; empty: taken
        double KThongSoTKCot::*stored;
        double taken;
    };
    const auto hs = std::pair{"Ed_HSTangThep", "Hệ số tăng cốt thép"};
    const auto tl = std::pair{"ed_TyLeDTThep", "Tỉ lệ d.tích thép phương 2"};
    const auto hl = std::pair{"ed_HamLuongThep", "Hàm lượng tối thiểu (%)"};
    const auto cc = std::pair{"Ed_CcaoBtriCauTao", "Chiều cao cột bố trí thép cấu tạo"};
    const auto ud = std::pair{"ed_UD2", "Khoảng cách thép đai"};
    std::vector<Case> cases;
    const auto add = [&cases](std::pair<const char*, const char*> b, const char* v, std::string suffix,
                              double KThongSoTKCot::*stored = nullptr, double taken = 0) {
        cases.push_back({b.first, b.second, v, suffix.empty() ? suffix : b.second + suffix, stored, taken});
    };
    for (const char* v : {"1e300", "0", "-0", "10.01", "999999999999999999999999999999"})
        add(hs, v, " phải lớn hơn 0 và nhỏ hơn hoặc bằng 10");
    add(hs, "1,5", "", &KThongSoTKCot::HeSoTangThep, 1.5);
    add(hs, "1e-30", "", &KThongSoTKCot::HeSoTangThep, 1e-30);
    for (const char* v : {"1e300", "1,5", "1.01"}) add(tl, v, " phải từ 0 đến 1");
    add(tl, "0", "", &KThongSoTKCot::TiLeThepP2, 0);
    add(tl, "0,25", "", &KThongSoTKCot::TiLeThepP2, 0.25);
    for (const char* v : {"1e300", "100.5", "100000"}) add(hl, v, " phải từ 0 đến 100 %");
    add(hl, "1,5", "", &KThongSoTKCot::HamLuongThep, 1.5);
    for (const char* v : {"1e300", "10001"}) add(cc, v, " phải từ 0 đến 10000 mm");
    add(cc, "700", "", &KThongSoTKCot::CCaoBtriThepCT, 700);
    for (const char* v : {"1e300", "0", "1e-30", "9", "10001", "999999999"}) add(ud, v, " phải từ 10 đến 10000 mm");
    for (const auto& b : {hs, tl, hl, cc, ud}) {
        add(b, "-1", " không được âm");
        for (const char* v : {"NaN", "inf", "abc", "1.5.5", "", "1e309"}) cases.push_back({b.first, b.second, v, loi + b.second, nullptr, 0});
    }
    cases.push_back({ud.first, ud.second, "150.5", loi + ud.second, nullptr, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.value);
        auto d = mo();
        auto* box = child<QLineEdit>(d.get(), c.box);
        box->setText(QString::fromUtf8(c.value));
        rec.clear();
        rec.scriptAnswer(ui::Answer::Yes);
        d->BitBtn1Click();
        ASSERT_FALSE(rec.messages().empty());
        if (c.refusal.empty()) {
            // The question, and what the arrangement itself says (a factor of 1e-30 leaves faces short).
            for (std::size_t k = 1; k < rec.messages().size(); ++k)
                EXPECT_EQ(rec.messages()[k].text.rfind(c.label, 0), std::string::npos) << rec.messages()[k].text;
            ASSERT_NE(c.stored, nullptr);
            EXPECT_DOUBLE_EQ(d->DuLieuCotTemp().mtcot[1].ThongSoThietKe.*c.stored, c.taken);
            continue;
        }
        ASSERT_EQ(rec.messages().size(), 2u);
        EXPECT_EQ(rec.messages()[1].text, c.refusal);
        EXPECT_EQ(d->DuLieuCotTemp(), data); // nothing arranged, nothing stored
        EXPECT_TRUE(child<QWidget>(d.get(), "PnlBoTriThep")->isVisible());
    }
}

TEST_F(TFormNhapThepCotTest, ArrangementFromTheBarViewReadsNoAreaBack) {
    auto d = mo();
    rec.scriptAnswer(ui::Answer::Yes);
    d->BitBtn1Click();
    for (int g = 1; g <= 2; ++g)
        EXPECT_EQ(d->DuLieuCotTemp().mtcot[1].MCthep[static_cast<size_t>(g)].DTThepMax,
                  data.mtcot[1].MCthep[static_cast<size_t>(g)].DTThepMax);
    EXPECT_GT(oneBasedCount(d->DuLieuCotTemp().mtcot[1].MCthep[2].Thep), 0);
}

TEST_F(TFormNhapThepCotTest, ClicksOpenTheAreaDialogOnATextAndTheSectionEditorOnAStoreyRow) {
    auto d = mo();
    // Area view, empty spot: no dialog.
    child<QRadioButton>(d.get(), "RadDienTich")->click();
    auto opened = std::make_shared<int>(0);
    input::test::rejectModalsFor(200, opened);
    d->clickTai({-4000, -4000, 0});
    d->clickTai({200, 200, 0}); // a text that is not an area
    QTest::qWait(250);
    EXPECT_EQ(*opened, 0);
    // Bar view: y 350 is storey group 1; above the top row nothing.
    child<QRadioButton>(d.get(), "RadBanVeThep")->click();
    input::test::rejectModalsFor(200, opened);
    d->clickTai({2000, 350 + 2000 * 2 + 1, 0});
    d->clickTai({2000, 349, 0});
    QTest::qWait(250);
    EXPECT_EQ(*opened, 0);
    QString tieuDe;
    onModal("TFrmTietDienCot", [&tieuDe](QDialog* m) {
        tieuDe = m->windowTitle();
        click(m, "BtnCancel");
    });
    d->clickTai({2000, 350, 0});
    EXPECT_TRUE(tieuDe.endsWith(QStringLiteral("(Tầng 1)"))) << tieuDe.toStdString();
    EXPECT_EQ(d->DuLieuCotTemp(), data);
    onModal("TFrmTietDienCot", [&tieuDe](QDialog* m) {
        tieuDe = m->windowTitle();
        click(m, "BtnOK");
    });
    d->clickTai({900, 350 + 2000 + 1, 0});
    EXPECT_TRUE(tieuDe.endsWith(QStringLiteral("(Tầng 2)"))) << tieuDe.toStdString();
    // The editor's OK: marks numbered again from 1.
    onModal("TFrmTietDienCot", [](QDialog* m) { click(m, "BtnOK"); });
    d->clickTai({2000, 1200, 0});
    const std::vector<int> s = soHieu(d->DuLieuCotTemp());
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(*std::min_element(s.begin(), s.end()), 1);
    EXPECT_LT(*std::max_element(s.begin(), s.end()), 90);
}

TEST_F(TFormNhapThepCotTest, CancelKeepsTheDataAndOkTakesTheWorkingCopy) {
    for (const bool dongY : {false, true}) {
        const KDuLieuCot truoc = data;
        auto d = mo();
        rec.scriptAnswer(ui::Answer::Yes);
        d->BitBtn1Click();
        onModal("TFrmTietDienCot", [](QDialog* m) { click(m, "BtnOK"); });
        d->clickTai({2000, 1200, 0});
        const KDuLieuCot sua = d->DuLieuCotTemp();
        EXPECT_NE(sua, truoc);
        click(d.get(), dongY ? "BtnOK" : "BtnHuy");
        EXPECT_EQ(d->result(), dongY ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(data, dongY ? sua : truoc) << dongY;
    }
}

} // namespace
} // namespace kp
