// The result display dialogs on the analysed frame.

#include "KpBuildPaths.h"
#include "ResultFixture.h"

#include "app/view/results/ResultDialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace kp::test {
namespace {

// Drives the result dialogs through their child widgets, as a user would, and checks what they
// hand back through their getters and the shared KetQuaHienThi. The fixture supplies the model,
// the maxima and the notifier, while child finds widgets by object name, so those names are part
// of what is tested. A dialog is built from the current KetQuaHienThi, operated, closed by a
// button and then read. When KP_GRAB_DIR is set, some tests also save pictures of the dialogs.
class ResultDialogs : public ResultFixture {
protected:
    static void SetUpTestSuite() {
        // QApplication keeps references to argc and argv, so they are static and outlive this
        // function. It has to exist before the first widget is built.
        static int argc = 1;
        static char name[] = "result_dialogs";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    template <class W> W* child(QWidget& w, const char* n) {
        W* c = w.findChild<W*>(n);
        // An ASSERT can't be used in a function that returns a value, so a missing widget is
        // reported here by name and null is returned.
        EXPECT_NE(c, nullptr) << n;
        return c;
    }
};

TEST_F(ResultDialogs, MemberForceDialogWorksOnCopiesUntilOk) {
    KetQuaHienThi& kq = graphics.ketQua();
    kq.TyLeBieuDo = 0.5;
    TFormDoHoa_NoiLucThanh f(pt.model, kq, 5, 0, false, analysedFrame().project);
    ASSERT_TRUE(f.coTheHienThi());
    auto* cb = child<QComboBox>(f, "CbTruonghoptai");
    // The three load cases and, as the last entry, their envelope.
    ASSERT_EQ(cb->count(), 4);
    EXPECT_EQ(cb->itemText(0), "TT");
    EXPECT_EQ(cb->itemText(3), "Biểu đồ bao");
    auto* txt = child<QLineEdit>(f, "TxtHSTiLe");
    // The proposed factor brings the case's largest value to 1.35: for a maximum of 2.7 it would
    // be 0.5. Choosing another force kind below recomputes it from that kind's maximum.
    EXPECT_EQ(txt->text().toStdString(), soBaLe(1.35 / kq.KGTmaxNoiLuc[0].M3Max));
    child<QRadioButton>(f, "GroupDangNoiLuc_0")->click();
    EXPECT_EQ(txt->text().toStdString(), soBaLe(1.35 / kq.KGTmaxNoiLuc[0].Pmax));
    cb->setCurrentIndex(3);
    child<QPushButton>(f, "Bt_Huybo")->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // The 0.5 set before opening must survive, although the kind and the case were changed in the
    // dialog.
    EXPECT_EQ(kq.TyLeBieuDo, 0.5); // unchanged by cancel
    EXPECT_EQ(kq.HeSoTyLe, 0);

    TFormDoHoa_NoiLucThanh g(pt.model, kq, 5, 0, false, analysedFrame().project);
    child<QRadioButton>(g, "GroupDangNoiLuc_1")->click();
    child<QComboBox>(g, "CbTruonghoptai")->setCurrentIndex(3);
    child<QRadioButton>(g, "GroupTuyChonHienThi_1")->click();
    child<QRadioButton>(g, "RadHSTiLe")->click();
    auto* box = child<QLineEdit>(g, "TxtHSTiLe");
    EXPECT_TRUE(box->isEnabled());
    box->clear();
    // Real key events are sent, so that the box's handling of typed characters takes part.
    QTest::keyClicks(box, "0,25");
    EXPECT_EQ(box->text(), "0.25"); // the decimal comma is the point
    child<QPushButton>(g, "Bt_DongY")->click();
    EXPECT_EQ(g.result(), QDialog::Accepted);
    EXPECT_EQ(g.Bdnow(), 1);
    EXPECT_EQ(g.THT_BieuDo(), 3);
    EXPECT_TRUE(g.HienThiNL());
    // Accepting writes the typed factor to both fields and turns the automatic scale off.
    EXPECT_EQ(kq.TyLeBieuDo, 0.25);
    EXPECT_EQ(kq.HeSoTyLe, 0.25);
    EXPECT_FALSE(kq.TyLeTuDong);
    QImage shot = g.grab().toImage();
    if (const char* dir = std::getenv("KP_GRAB_DIR"))
        shot.save(QString::fromLocal8Bit(dir) + "/TFormDoHoa_NoiLucThanh.png");
}

TEST_F(ResultDialogs, BothDialogsOfferTheWindowToDrawIn) {
    KetQuaHienThi& kq = graphics.ketQua();
    TFormDoHoa_NoiLucThanh f(pt.model, kq, 5, 0, true, analysedFrame().project);
    TFormDoHoa_NoiLucNut r(pt.model, kq, 0, analysedFrame().db);
    struct Case {
        bool v2D, v3D;   // preset
        const char* on;  // the radio button then checked
    };
    // Each pair of flags must check exactly the matching button in both dialogs and read back as
    // the same pair.
    for (const Case& c : {Case{true, false, "RadCuaSo2D"}, Case{false, true, "RadCuaSo3D"}, Case{true, true, "RadCaHaiCuaSo"}}) {
        f.chonCuaSo(c.v2D, c.v3D);
        r.chonCuaSo(c.v2D, c.v3D);
        EXPECT_TRUE(child<QRadioButton>(f, c.on)->isChecked()) << c.on;
        EXPECT_TRUE(child<QRadioButton>(r, c.on)->isChecked()) << c.on;
        EXPECT_EQ(f.veCuaSo2D(), c.v2D);
        EXPECT_EQ(f.veCuaSo3D(), c.v3D);
    }
    EXPECT_EQ(child<QRadioButton>(f, "RadCuaSo2D")->text(), "Cửa sổ 2D");
    EXPECT_EQ(child<QRadioButton>(f, "RadCaHaiCuaSo")->text(), "Cả hai cửa sổ");
    // The user's choice is what is read back.
    child<QRadioButton>(f, "RadCuaSo3D")->click();
    // The last preset was both windows, so a false here shows that the click replaced it.
    EXPECT_FALSE(f.veCuaSo2D());
    EXPECT_TRUE(f.veCuaSo3D());
    if (const char* dir = std::getenv("KP_GRAB_DIR"))
        f.grab().save(QString(dir) + "/TFormDoHoa_NoiLucThanh.png");
}

TEST_F(ResultDialogs, RememberedFactorOfAThousandthOrLessIsNotShownAgain) {
    // 0.001 is the limit itself and still counts as not remembered: the box falls back to the
    // factor from the maximum, whereas 0.002 below is shown again.
    graphics.ketQua().HeSoTyLe = 0.001;
    TFormDoHoa_NoiLucThanh f(pt.model, graphics.ketQua(), 5, 0, false, analysedFrame().project);
    EXPECT_EQ(child<QLineEdit>(f, "TxtHSTiLe")->text().toStdString(),
              soBaLe(1.35 / graphics.ketQua().KGTmaxNoiLuc[0].M3Max));
    graphics.ketQua().HeSoTyLe = 0.002;
    TFormDoHoa_NoiLucThanh g(pt.model, graphics.ketQua(), 5, 0, false, analysedFrame().project);
    EXPECT_EQ(child<QLineEdit>(g, "TxtHSTiLe")->text(), "0.002");
}

TEST_F(ResultDialogs, MissingMaximaFileGivesAMessageAndNoDialog) {
    // The maxima file's name is derived from the project's, so KhongCo.tzk leads to a search for
    // KhongCo.Max, the name the message must contain.
    TFormDoHoa_NoiLucThanh f(pt.model, graphics.ketQua(), 5, 0, false, analysedFrame().dir + "/KhongCo.tzk");
    EXPECT_FALSE(f.coTheHienThi());
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_NE(notifier.messages()[0].text.find("KhongCo.Max"), std::string::npos);
}

TEST_F(ResultDialogs, ReactionDialogReadsAbsoluteMaximaWithoutRegardToLetterCase) {
    const std::string db = analysedFrame().dir + "/hoa.mdb";
    std::filesystem::copy_file(analysedFrame().db, db, std::filesystem::copy_options::overwrite_existing);
    // The table now says tt while the model still says TT, so only a comparison that ignores
    // letter case finds the rows.
    ASSERT_EQ(std::system(("sqlite3 '" + db + "' \"UPDATE PhanLucNut SET THtai = 'tt' WHERE THtai = 'TT'\"").c_str()), 0);
    // The expected maxima come straight from the table. The shell separates columns with a bar,
    // which the fscanf format relies on.
    FILE* p = popen(("sqlite3 '" + db + "' \"SELECT MAX(ABS(Fx)), MAX(ABS(Fz)) FROM PhanLucNut WHERE THtai = 'tt'\"").c_str(), "r");
    double fx = 0, fz = 0;
    ASSERT_EQ(fscanf(p, "%lf|%lf", &fx, &fz), 2);
    pclose(p);
    TFormDoHoa_NoiLucNut f(pt.model, graphics.ketQua(), 0, db);
    ASSERT_TRUE(f.coTheHienThi());
    // One entry per load case; unlike the member force dialog, this one offers no envelope.
    EXPECT_EQ(child<QComboBox>(f, "CbTruonghoptai")->count(), 3);
    ASSERT_EQ(graphics.ketQua().DsMaxPhanLuc.size(), 3u);
    EXPECT_NEAR(graphics.ketQua().DsMaxPhanLuc[0].Fx, fx, 1e-9);
    EXPECT_NEAR(graphics.ketQua().DsMaxPhanLuc[0].Fz, fz, 1e-9);
    child<QComboBox>(f, "CbTruonghoptai")->setCurrentIndex(2);
    child<QCheckBox>(f, "ChkHienThiGiaTri")->setChecked(true);
    child<QPushButton>(f, "Bt_DongY")->click();
    EXPECT_EQ(f.THTaiNow(), 2);
    EXPECT_TRUE(f.HienThiGiaTri());
    if (const char* dir = std::getenv("KP_GRAB_DIR"))
        f.grab().toImage().save(QString::fromLocal8Bit(dir) + "/TFormDoHoa_NoiLucNut.png");
    TFormDoHoa_ChuyenVi cv;
    if (const char* dir = std::getenv("KP_GRAB_DIR"))
        cv.grab().toImage().save(QString::fromLocal8Bit(dir) + "/TFormDoHoa_ChuyenVi.png");
}

} // namespace
} // namespace kp::test
