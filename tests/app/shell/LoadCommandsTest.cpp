// The element load and wind commands of the main window on an opened project: the dialog opens from its
// menu item, writes into the selection and the main window shows the case written.

#include "ShellFixture.h"

#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace kp::test {
namespace {

// Runs `action` on the next modal dialog named `name` once it is shown; one that does not come within five
// seconds fails the test and every open modal dialog is rejected.
void onModal(const char* name, std::function<void(QDialog*)> action) {
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(5000);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, n = std::string(name), action] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d && d->objectName().toStdString() == n && d->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(d);
            return;
        }
        if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "dialog " << n << " did not appear";
            while (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget())) m->reject();
        }
    });
    timer->start(5);
}

void click(QWidget* parent, const char* name) {
    auto* b = parent->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
}

class LoadCommands : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        const fs::path file = makeProjectFile(projects() / "A.tzk");
        start({QString::fromStdString(file.string())});
        ASSERT_TRUE(window().DaMoCongTrinh());
        window().setCongTrinhThayDoi(false);
    }
    Model& model() { return window().project().model; }
    void trigger(const char* item) {
        QAction* a = window().item(item);
        ASSERT_NE(a, nullptr) << item;
        a->setEnabled(true);
        a->trigger();
        EXPECT_FALSE(notifier.contains("Chức năng này chưa có")) << item;
    }
};

TEST_F(LoadCommands, DistributedLoadFromTheMenuShowsTheCaseWritten) {
    for (TGraphLine& t : model().MangThanh) t.select = false;
    model().MangThanh[0].select = true;
    onModal("TFormTaiPhanBoThanh", [](QDialog* d) {
        d->findChild<QComboBox*>("CbTruonghoptai")->setCurrentIndex(1);
        d->findChild<QLineEdit*>("TxtGiaTriTaiPhanBo")->setText("2");
        click(d, "Bt_DongY");
    });
    trigger("miTaiPhanBo");
    const TTThanh& l = model().MangThanh[0].TT[1];
    ASSERT_EQ(l.SoTTT, 1);
    EXPECT_EQ(l.Tai[1], (TTaiThanh{20, 0, -2, 1, -2, 0, 0, 0, 0}));
    EXPECT_FALSE(model().MangThanh[0].select);
    EXPECT_TRUE(window().CongTrinhThayDoi());
    EXPECT_EQ(window().project().Beside.THTaiHienHanh, 1);
    EXPECT_EQ(window().CbTHTai()->currentIndex(), 1);
    EXPECT_EQ(window().statusText(5), QStringLiteral("Trường hợp tải"));
}

TEST_F(LoadCommands, SlabLoadAndWindZoneFromTheMenus) {
    model().MangTam[0].select = true;
    onModal("TFormGanTaiTrongTam", [](QDialog* d) {
        d->findChild<QLineEdit*>("TxtGiaTriTai")->setText("0.5");
        click(d, "Bt_DongY");
    });
    trigger("miTaiTrongTam1");
    EXPECT_EQ(model().MangTam[0].TT_S[0].fz, -0.5);
    EXPECT_FALSE(model().MangTam[0].select);
    EXPECT_TRUE(window().CongTrinhThayDoi());

    window().setCongTrinhThayDoi(false);
    onModal("TFormDNVunggio", [](QDialog* d) { d->reject(); });
    trigger("miDinhNghiaVungGio");
    EXPECT_FALSE(window().CongTrinhThayDoi());
    onModal("TFormDNVunggio", [](QDialog* d) { click(d, "Cmddongy"); });
    trigger("miDNVungGio");
    EXPECT_TRUE(window().CongTrinhThayDoi());

    window().setCongTrinhThayDoi(false);
    onModal("TFormTaiTrongGio", [](QDialog* d) { click(d, "Bt_Huybo"); });
    trigger("miTuDongDonTaiGio1");
    EXPECT_FALSE(window().CongTrinhThayDoi());
}

} // namespace
} // namespace kp::test
