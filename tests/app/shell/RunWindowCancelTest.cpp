// "&Huỷ bỏ" pressed in the run window before "Hoàn thành" is shown never goes without a word: the run stops
// with "Đã hủy quá trình tính toán", or, when the press came after the run's last cancel point and the run
// completed, the log ends with "Đã hoàn thành trước khi hủy được". A run that failed says only why.

#include "ShellFixture.h"

#include "app/shell/TFormTienTrinh.h"

#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <string>

namespace kp::test {
namespace {

// How the run ends once the cancel has been asked for.
enum class KetThuc { StopsAtABoundary, Completes, Fails };

struct LateCancel {
    const char* name;
    KetThuc ketThuc;
    const char* lastLine; // the log's last row
    bool daHuy;
};

class RunWindowCancel : public ::testing::TestWithParam<LateCancel> {
protected:
    void SetUp() override { qapp(); }
};

TEST_P(RunWindowCancel, APressBeforeTheEndIsAnsweredInTheLog) {
    const LateCancel c = GetParam();
    TFormTienTrinh w;
    design::RunLogLines log;
    solver::RunCancel cancel;
    w.setCancel(&cancel);
    const auto run = [&] {
        log.addchuoi(3, "bước một");
        while (!cancel.requested()) QThread::msleep(5);
        switch (c.ketThuc) {
        case KetThuc::StopsAtABoundary:
            if (cancel.stopAt(solver::RunBoundary::AfterDrawingDatabase)) log.addchuoi(5, design::DongDaHuy);
            break;
        case KetThuc::Completes: // past the last point where the run asks
            log.addchuoi(6, design::DongHoanThanhTinhToan);
            break;
        case KetThuc::Fails:
            log.addchuoi(5, "  Có lỗi khi xuất kết quả bản vẽ sang Drevon");
            break;
        }
    };
    auto* poll = new QTimer(&w);
    bool pressed = false;
    QObject::connect(poll, &QTimer::timeout, [&] {
        auto* huy = w.findChild<QPushButton*>("Bt_Huy");
        auto* nhan = w.findChild<QPushButton*>("bt_nhan");
        if (!pressed && w.ListBox1()->count() == 1) {
            pressed = true;
            huy->click();
        } else if (pressed && !nhan->isHidden()) {
            poll->stop();
            nhan->click();
        }
    });
    poll->start(10);
    w.showModal("Dự án - Tiến trình tính toán...", log, run);
    w.setCancel(nullptr);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(w.daHuy(), c.daHuy);
    ASSERT_GE(w.ListBox1()->count(), 2);
    EXPECT_EQ(w.ListBox1()->item(w.ListBox1()->count() - 1)->text().trimmed().toStdString(), c.lastLine);
    int completedBeforeCancel = 0;
    for (const auto& r : log.rows()) completedBeforeCancel += r.text == design::DongHoanThanhTruocKhiHuy;
    EXPECT_EQ(completedBeforeCancel, c.ketThuc == KetThuc::Completes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunWindowCancel,
    ::testing::Values(LateCancel{"Stopped", KetThuc::StopsAtABoundary, design::DongDaHuy, true},
                      LateCancel{"CompletedPastTheLastPoint", KetThuc::Completes, design::DongHoanThanhTruocKhiHuy,
                                 false},
                      LateCancel{"Failed", KetThuc::Fails, "Có lỗi khi xuất kết quả bản vẽ sang Drevon", false}),
    [](const ::testing::TestParamInfo<LateCancel>& i) { return std::string(i.param.name); });

} // namespace
} // namespace kp::test
