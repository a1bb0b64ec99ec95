// The representative notices and choosers: captions, texts, explanations, the answers they give back,
// and that only their buttons close them.

#include "../DialogTestSupport.h"

#include "app/input/groups/RepresentativeNotices.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace kp::input {
namespace {

using namespace test;

// Saves a picture of the widget only when KP_GRAB_DIR is set. Without it nothing is written, and a
// failed save is not reported, so no test result depends on the pictures.
void grab(QWidget* w, const char* name) {
    if (const char* d = std::getenv("KP_GRAB_DIR")) w->grab().save(QString(d) + "/" + name + ".png");
}

class Notices : public ::testing::Test {
protected:
    // Qt needs an application object before the first widget is built, so it is ensured before
    // each test body constructs a dialog.
    void SetUp() override { ensureApplication(); }
};

TEST_F(Notices, CaptionsAndTextsOfEachKind) {
    struct Case {
        DoiTuongDaiDien doiTuong;
        bool xoa;
        const char* name;
        const char* caption;
        const char* notice;
        const char* chonMoi;
        const char* boQua;
    };
    // Beams and columns share one form name and the skip text "Bỏ qua thanh", while footings have
    // their own of both. The xoa flag changes only the verb in the caption (xóa or bỏ); the notice
    // and the button texts stay the same for both values.
    const Case cases[] = {
        {DoiTuongDaiDien::Dam, true, "TFormThongBaoXoaThanh", "Thông báo: Không xóa được dầm khỏi nhóm",
         "Dầm D1 là dầm đại diện của nhóm G", "Chọn dầm đại diện mới", "Bỏ qua thanh"},
        {DoiTuongDaiDien::Dam, false, "TFormThongBaoXoaThanh", "Thông báo: Không bỏ được dầm khỏi nhóm",
         "Dầm D1 là dầm đại diện của nhóm G", "Chọn dầm đại diện mới", "Bỏ qua thanh"},
        {DoiTuongDaiDien::Cot, true, "TFormThongBaoXoaThanh", "Thông báo: Không xóa được cột khỏi nhóm",
         "Cột D1 là cột đại diện của nhóm G", "Chọn cột đại diện mới", "Bỏ qua thanh"},
        {DoiTuongDaiDien::Cot, false, "TFormThongBaoXoaThanh", "Thông báo: Không bỏ được cột khỏi nhóm",
         "Cột D1 là cột đại diện của nhóm G", "Chọn cột đại diện mới", "Bỏ qua thanh"},
        {DoiTuongDaiDien::Mong, true, "TFormThongBaoXoaMong", "Thông báo: Không xóa được móng khỏi nhóm",
         "Móng D1 là móng đại diện của nhóm G", "Chọn móng đại diện mới", "Bỏ qua móng"},
        {DoiTuongDaiDien::Mong, false, "TFormThongBaoXoaMong", "Thông báo: Không bỏ được móng khỏi nhóm",
         "Móng D1 là móng đại diện của nhóm G", "Chọn móng đại diện mới", "Bỏ qua móng"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        TFormThongBaoXoa f(c.doiTuong, c.xoa, "G", "D1");
        EXPECT_EQ(f.objectName().toStdString(), c.name);
        EXPECT_EQ(f.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(child<QLabel>(&f, "Label2")->text().toStdString(), c.notice);
        EXPECT_EQ(child<QPushButton>(&f, "BtnChonMoi")->text().toStdString(), c.chonMoi);
        EXPECT_EQ(child<QPushButton>(&f, "BtnMacDinh")->text().toStdString(), "Mặc định của chương trình");
        EXPECT_EQ(child<QPushButton>(&f, "BtnDungXoa")->text().toStdString(), c.boQua);
        // The window is built without the close hint, so the title bar offers no way out that
        // would leave the question unanswered.
        EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
    }
}

TEST_F(Notices, TheExplanationFollowsTheButtonUnderTheMouse) {
    TFormThongBaoXoa f(DoiTuongDaiDien::Dam, false, "G", "D1");
    f.show();
    grab(&f, "TFormThongBaoXoaThanh");
    auto* label = child<QLabel>(&f, "Label1");
    // No enter event has been sent yet, so this is the text the notice opens with: the explanation
    // of the button that picks a new representative.
    EXPECT_EQ(label->text().toStdString(), "Khi chọn chức năng này,người dùng có thể chọn dầm đại diện cho nhóm\n"
                                           "bằng cách chọn dầm đó trong danh sách dầm của nhóm");
    // A made-up enter event stands for the mouse. sendEvent delivers it before returning and does
    // not take ownership, so the label can be checked on the next line and the same stack object
    // can be sent again.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(child<QPushButton>(&f, "BtnMacDinh"), &enter);
    EXPECT_EQ(label->text().toStdString(),
              "Khi chọn chức năng này, chương trình sẽ tự động lấy dầm ở vị trí đầu tiên\n"
              "trong danh sách dầm của nhóm làm dầm đại diện cho nhóm");
    QApplication::sendEvent(child<QPushButton>(&f, "BtnDungXoa"), &enter);
    EXPECT_EQ(label->text().toStdString(), "Bỏ qua thanh này");

    // The last explanation follows the kind of object: "thanh" for a beam, "móng" for a footing.
    TFormThongBaoXoa m(DoiTuongDaiDien::Mong, true, "N", "M1");
    QApplication::sendEvent(child<QPushButton>(&m, "BtnDungXoa"), &enter);
    EXPECT_EQ(child<QLabel>(&m, "Label1")->text().toStdString(), "Bỏ qua móng này");
}

TEST_F(Notices, EscapeDoesNotCloseANoticeItsButtonsAnswer) {
    // The number is both the position in the buttons array and the expected answer code: 0 picks a
    // new representative, 1 takes the default, 2 skips the member.
    for (int xuly : {0, 1, 2}) {
        TFormThongBaoXoa f(DoiTuongDaiDien::Cot, false, "G", "C1");
        f.show();
        // A plain QDialog is rejected by Escape. Here the notice must stay open, because closing
        // it this way would give the caller no choice to act on.
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
        const char* buttons[] = {"BtnChonMoi", "BtnMacDinh", "BtnDungXoa"};
        child<QPushButton>(&f, buttons[xuly])->click();
        EXPECT_FALSE(f.isVisible());
        // Skipping also ends as Accepted, so the dialog result does not tell the choices apart;
        // Xuly() does.
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(f.Xuly(), xuly);
    }
}

TEST_F(Notices, TheChooserListsTheOtherNamesAndNeedsOne) {
    // The current representative is "D2" but the list holds "d2". The name is left out regardless
    // of letter case, so three names give two rows, D1 and D3.
    TFormChonDaiDien f(DoiTuongDaiDien::Dam, {"D1", "d2", "D3"}, "D2");
    EXPECT_EQ(f.objectName(), "TFormChonDamDaiDien");
    EXPECT_EQ(f.windowTitle().toStdString(), "Chọn dầm đại diện cho nhóm");
    auto* lst = child<QListWidget>(&f, "LstDam");
    ASSERT_EQ(lst->count(), 2);
    EXPECT_EQ(lst->item(0)->text(), "D1");
    EXPECT_EQ(lst->item(1)->text(), "D3");
    EXPECT_EQ(lst->currentRow(), 0);
    f.show();
    grab(&f, "TFormChonDamDaiDien");
    // With no current row the OK button must refuse and keep the chooser open, otherwise chon()
    // would have no name to return. Escape is refused too.
    lst->setCurrentRow(-1);
    child<QPushButton>(&f, "Bt_DongY")->click();
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    lst->setCurrentRow(1);
    child<QPushButton>(&f, "Bt_DongY")->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.chon(), "D3");

    // The names of the form and of its list widget depend on the kind of object, so a footing
    // chooser has to be searched for "LstMong", not "LstDam".
    TFormChonDaiDien m(DoiTuongDaiDien::Mong, {"M1", "M2"}, "M1");
    EXPECT_EQ(m.objectName(), "TFormChonMongDaiDien");
    EXPECT_EQ(m.windowTitle().toStdString(), "Chọn móng đại diện cho nhóm");
    EXPECT_EQ(child<QListWidget>(&m, "LstMong")->count(), 1);
}

TEST_F(Notices, TheQuestionGivesTheAnswerAndThePickedName) {
    const std::vector<std::string> list = {"A", "B", "C"};
    // The handlers are registered before the call that opens the dialogs, since that call returns
    // only once they are answered. The chooser's handler is set from inside the first one, ready
    // for the dialog that follows the notice.
    onModal("TFormThongBaoXoaThanh", [](QDialog* d) {
        child<QPushButton>(d, "BtnChonMoi")->click();
        onModal("TFormChonDamDaiDien", [](QDialog* c) {
            // The representative A is left out, so the rows are B and C, and row 1 gives the "C"
            // expected below.
            child<QListWidget>(c, "LstDam")->setCurrentRow(1);
            child<QPushButton>(c, "Bt_DongY")->click();
        });
    });
    TraLoiDaiDien a = HoiDaiDienMoi(DoiTuongDaiDien::Dam, false, "G", "A", list);
    EXPECT_EQ(a.Xuly, 0);
    EXPECT_EQ(a.chon, "C");

    onModal("TFormThongBaoXoaMong", [](QDialog* d) { child<QPushButton>(d, "BtnMacDinh")->click(); });
    a = HoiDaiDienMoi(DoiTuongDaiDien::Mong, true, "N", "A", list);
    EXPECT_EQ(a.Xuly, 1);

    // A group of one has nothing to choose: the choice to pick a new one skips the footing.
    onModal("TFormThongBaoXoaMong", [](QDialog* d) { child<QPushButton>(d, "BtnChonMoi")->click(); });
    a = HoiDaiDienMoi(DoiTuongDaiDien::Mong, true, "N", "A", {"A"});
    // The same button gave 0 for the group of three above. Here the answer is turned into 2, so
    // the caller handles it like an ordinary skip.
    EXPECT_EQ(a.Xuly, 2);
}

} // namespace
} // namespace kp::input
