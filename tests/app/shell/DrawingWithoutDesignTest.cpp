// The beam and column drawings of the sample building as shipped, before any design run: each first says
// that there are no design results and asks whether to draw with constructional steel only. "Không" draws
// nothing and leaves the window, the drawing data and the groups as they were; "Có" draws the sheet under a
// heading that says so.

#include "ShellFixture.h"

#include "DialogTestSupport.h"

#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "tests/app/input/display/StoreyDialogDriver.h"

#include <QAction>

#include <cmath>
#include <string>

namespace kp::test {
namespace {

using input::test::click;
using input::test::onModal;

class DrawingWithoutDesign : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(file = copySampleBuilding());
        start({QString::fromStdString(file.string())});
        ASSERT_TRUE(window().DaMoCongTrinh());
        const TFlags& f = window().project().CongTrinh.Flag;
        ASSERT_FALSE(f.KQTK_Dam || f.KQTK_Cot) << "the sample is shipped without design results";
        notifier.clear();
    }
    // Runs the menu item `item` with the storey at `level` and the kind button `kind` chosen in the dialog.
    void draw(const char* item, double level, const char* kind) {
        int storey = -1;
        const auto& tang = window().project().model.MangTang;
        for (std::size_t i = 0; i < tang.size(); ++i)
            if (std::fabs(tang[i].ToaDo - level) < 1e-6) storey = static_cast<int>(i);
        ASSERT_GE(storey, 0);
        ASSERT_EQ(itemState(item), 1) << item;
        onModal("TFormXemtheotang", [storey, kind](QDialog* d) {
            chooseStoreyAndKind(d, storey, kind);
            click(d, "Bt_DongY");
        });
        window().item(item)->trigger();
        QApplication::processEvents();
    }
    TDoHoa& doHoa() { return *window().views().DoHoa(); }
    cad::Document& drawing() { return window().views().VDBanVe().document(); }

    fs::path file;
};

TEST_F(DrawingWithoutDesign, TheDrawingAsksFirstAndDrawsOnlyOnYesUnderAHeadingThatSaysSo) {
    const struct {
        const char* item;
        double level;
        const char* kind;
        const char* question;
        const char* heading;
        eCheDoBanVe drawn;
    } cases[] = {
        {"miBVDam", 3.9, "RadBanVeDam",
         "Chưa có kết quả thiết kế dầm (chưa chạy Thiết kế cấu kiện).\rBạn có muốn vẽ dầm chỉ với thép cấu tạo không?",
         "BẢN VẼ DẦM CHỈ CÓ THÉP CẤU TẠO - CHƯA CÓ KẾT QUẢ THIẾT KẾ", eCheDoBanVe::eBVDam},
        {"miBVCot", 0.0, "RadBanVeCot",
         "Chưa có kết quả thiết kế cột (chưa chạy Thiết kế cấu kiện).\rBạn có muốn vẽ cột chỉ với thép cấu tạo không?",
         "BẢN VẼ CỘT CHỈ CÓ THÉP CẤU TẠO - CHƯA CÓ KẾT QUẢ THIẾT KẾ", eCheDoBanVe::eBVCot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // The model window is on show; "Không" leaves it so.
        const ProjectTables before = window().project();
        const bool mode = window().DangCheDoBanVe();
        const int entities = drawing().count();
        const eCheDoBanVe cheDo = doHoa().CheDoVe;
        notifier.scriptAnswer(ui::Answer::No);
        draw(c.item, c.level, c.kind);
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_TRUE(notifier.messages().front().question);
        EXPECT_EQ(notifier.messages().front().text, c.question);
        EXPECT_EQ(window().DangCheDoBanVe(), mode);
        EXPECT_EQ(doHoa().CheDoVe, cheDo);
        EXPECT_EQ(drawing().count(), entities);
        EXPECT_EQ(window().project().DuLieuDamLT, before.DuLieuDamLT);
        EXPECT_EQ(window().project().DuLieuCot, before.DuLieuCot);
        EXPECT_EQ(window().project().groups.DsNhomDam, before.groups.DsNhomDam);
        EXPECT_EQ(window().CongTrinhThayDoi(), before.CongTrinhThayDoi);

        notifier.clear();
        notifier.scriptAnswer(ui::Answer::Yes);
        draw(c.item, c.level, c.kind);
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages().front().text, c.question);
        EXPECT_TRUE(window().DangCheDoBanVe());
        EXPECT_EQ(doHoa().CheDoVe, c.drawn);
        EXPECT_TRUE(hasText(drawing(), c.heading)) << c.heading;
        notifier.clear();
    }
    // The beam drawing was built afresh without design areas: every section asks the minimum of 0.05 % of b·h
    // only.
    const int k = [this] {
        const auto& tang = window().project().model.MangTang;
        for (std::size_t i = 0; i < tang.size(); ++i)
            if (std::fabs(tang[i].ToaDo - 3.9) < 1e-6) return static_cast<int>(i);
        return -1;
    }();
    ASSERT_GE(k, 0);
    int spans = 0;
    for (const Kdamlt& b : window().project().DuLieuDamLT.at(static_cast<std::size_t>(k)))
        for (const KNhip& n : b.Nhip) {
            const double minimum = 0.0005 * n.LoaiTietDien.Rong * n.LoaiTietDien.Cao;
            for (double a : n.DTThepMCTren) EXPECT_LE(a, minimum + 1e-6) << b.Ten;
            for (double a : n.DTThepMCDuoi) EXPECT_LE(a, minimum + 1e-6) << b.Ten;
            ++spans;
        }
    EXPECT_GT(spans, 0);
}

} // namespace
} // namespace kp::test
