// "Định dạng kiểu dầm": the beams in its view, the toolbar "Công cụ", and which controls end it.

#include "app/reinforcement/ui/TFormKieuDam.h"
#include "platform/cad/view/CadView.h"

#include "../../input/DialogTestSupport.h"

#include <QAction>
#include <QDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kp {
namespace {

using input::test::child;

// Two storeys of one bay: four columns and, on the floor, two X and two Y beams; one beam hidden.
Model khung() {
    Model m;
    int ten = 0;
    for (double z : {0.0, 3.6})
        for (double y : {0.0, 5.0})
            for (double x : {0.0, 6.0}) {
                T3DPoint n;
                n.Ten = ++ten;
                n.x = x;
                n.y = y;
                n.z = z;
                m.MangNut.push_back(n);
            }
    auto thanh = [&m](int a, int b, std::uint8_t parallel) {
        TGraphLine t;
        t.Ten = static_cast<int>(m.MangThanh.size()) + 1;
        t.StartPoint = a;
        t.StopPoint = b;
        t.Parallel = parallel;
        m.MangThanh.push_back(t);
        return &m.MangThanh.back();
    };
    for (int i = 1; i <= 4; ++i) thanh(i, i + 4, 3);
    thanh(5, 6, 1);
    thanh(7, 8, 1);
    thanh(5, 7, 2);
    thanh(6, 8, 2)->Show = 'K';
    return m;
}

class KieuDam : public ::testing::Test {
protected:
    KieuDam() { input::test::ensureApplication(); }
    Model m = khung();
};

TEST_F(KieuDam, ShowsTheShownBeamsInPlan) {
    TFormKieuDam f(m, 1000);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Định dạng kiểu dầm"));
    const cad::Document& doc = f.VDPro().document();
    ASSERT_EQ(doc.count(), 3);
    f.resize(720, 520);
    f.show();
    if (const char* dir = std::getenv("KP_GRAB_DIR"))
        f.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("TFormKieuDam.png"));
}

TEST_F(KieuDam, TheToolbarHoldsItsSevenItems) {
    TFormKieuDam f(m, 1000);
    auto* tb = child<QToolBar>(&f, "TBCongCu");
    ASSERT_NE(tb, nullptr);
    EXPECT_EQ(tb->windowTitle(), QStringLiteral("Công cụ"));
    QStringList texts;
    for (QAction* a : tb->actions())
        if (!a->isSeparator()) texts << a->text();
    EXPECT_EQ(texts, (QStringList{"Xem theo cửa sổ", "Xem toàn màn hình", "Phóng to", "Thu nhỏ", "Dịch chuyển bản vẽ",
                                  "Chuyển dầm chính thành dầm phụ", "Chuyển dầm phụ sang dầm chính"}));
    // The zooms are the view's own.
    f.show();
    child<QAction>(&f, "tbXemToanManHinh")->trigger();
    const double s = f.VDPro().viewport().scale();
    child<QAction>(&f, "tbPhongTo")->trigger();
    EXPECT_NEAR(f.VDPro().viewport().scale(), s * 1.1, s * 1e-9);
    child<QAction>(&f, "tbThuNho")->trigger();
    EXPECT_NEAR(f.VDPro().viewport().scale(), s * 1.1 * 0.85, s * 1e-9);
    child<QAction>(&f, "tbXemToanManHinh")->trigger();
    EXPECT_NEAR(f.VDPro().viewport().scale(), s, s * 1e-9);
    child<QAction>(&f, "tbDichChuyenBanVe")->trigger();
    EXPECT_TRUE(f.VDPro().isCommandRunning());
}

// Only "Hủy bỏ" (or closing the window) ends the dialog; "Đồng ý", help and the beam-kind items do nothing.
TEST_F(KieuDam, OnlyCancelEndsIt) {
    TFormKieuDam f(m, 1000);
    f.show();
    for (const char* b : {"Bt_DongY", "Bt_TroGiup"}) {
        child<QPushButton>(&f, b)->click();
        EXPECT_TRUE(f.isVisible()) << b;
    }
    for (const char* a : {"tbDamChinhThanhDamPhu", "tbDamPhuThanhDamChinh"}) {
        child<QAction>(&f, a)->trigger();
        EXPECT_TRUE(f.isVisible()) << a;
    }
    EXPECT_EQ(f.VDPro().document().count(), 3);
    child<QPushButton>(&f, "Bt_Huybo")->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

} // namespace
} // namespace kp
