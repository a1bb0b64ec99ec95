/*
 * Opens the column section dialog on a small three-storey project and plays the user: scripted
 * points stand in for clicks in the drawing, and emitted view signals for mouse and keyboard.
 * Picks pass through the dialog's snapping and mirroring into its bar and stirrup grids and the
 * drawn document, which the tests read back. The section data changes only on OK, so the tests
 * compare it after closing. Questions and refusals go to a recording notifier that replaces the
 * global one for the length of a test.
 */
#include "app/reinforcement/ui/TFrmTietDienCot.h"

#include "platform/cad/model/PointInput.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/app/input/DialogTestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <deque>
#include <functional>
#include <filesystem>

namespace kp::reinforcement {
namespace {

using input::test::child;

// Points handed out in order; an empty entry (or none left) cancels the request.
class ScriptedInput final : public cad::PointInput {
public:
    // First and second points come from this one queue, so a stirrup given by two clicks uses up
    // two entries in order.
    std::deque<std::optional<cad::Point3>> points;
    int requests = 0;
    std::function<void()> duringRequest; // run at each request, before the point is handed out
    std::optional<cad::Point3> getPoint(const std::string&) override { return next(); }
    std::optional<cad::Point3> getSecondPoint(cad::Point3, const std::string&) override { return next(); }

private:
    std::optional<cad::Point3> next() {
        ++requests;
        // Runs before the queue is looked at, so a test can move the cursor while the dialog is
        // waiting for a point, even when the request is then cancelled.
        if (duringRequest) duringRequest();
        if (points.empty()) return std::nullopt;
        auto p = points.front();
        points.pop_front();
        return p;
    }
};

class TFrmTietDienCotTest : public ::testing::Test {
protected:
    void SetUp() override {
        input::test::ensureApplication();
        // The notifier is global. The previous one is kept and put back in TearDown, before the
        // recorder is destroyed with the fixture.
        old = ui::setNotifier(&rec);
        // Shared state that outlives a dialog, set here so that the result does not depend on
        // which test ran before.
        trangThaiChung().LatSoHieu = false;
        data.KieuNoiThep = 1;
        data.TiLeMC = 2;
        // Storeys and columns are counted from 1, so entry 0 is a placeholder in both lists.
        data.mttang = {Ktang{}, Ktang{"Tầng 1", 1, 3600}, Ktang{"Tầng 2", 1, 3600}, Ktang{"Tầng 3", 1, 3600}};
        KCOT c;
        c.tencot = "C1";
        // Sections for storeys 1 to 3. Storey 1 is the one opened, storey 2 gets a size of 300 x
        // 300 and storey 3 keeps none, which makes a difference when OK writes back.
        c.MCthep.resize(4);
        c.MCthep[2].bmc = 300;
        c.MCthep[2].hmc = 300;
        data.mtcot = {KCOT{}, c};
    }
    void TearDown() override { ui::setNotifier(old); }

    // Opens the dialog for column 1 on storey 1 and gives it the scripted input before any pick
    // can ask for a point. The fixture's data is shared, so a test changes it first and then opens
    // another dialog to see the effect.
    std::unique_ptr<TFrmTietDienCot> mo() {
        auto d = std::make_unique<TFrmTietDienCot>(data, 1, 1, "Tầng 1", 0, 1);
        d->setPointInput(&input);
        return d;
    }

    static QStringList cot(QTableWidget* t, int row) {
        QStringList out;
        // A cell without an item counts as an empty text, so rows can be compared as a whole
        // without a null check.
        for (int c = 0; c < t->columnCount(); ++c) out << (t->item(row, c) ? t->item(row, c)->text() : QString());
        return out;
    }

    // Counts the grid points where a bar or stirrup corner can be placed. They are told from other
    // points by carrying both a row and a column index in their extended data.
    int soDiemLuoi(TFrmTietDienCot& d) {
        int n = 0;
        const cad::Document& doc = d.view()->document();
        for (int i = 0; i < doc.count(); ++i)
            if (doc.item(i).kind() == cad::EntityKind::Point && doc.item(i).xdata.find("idh") &&
                doc.item(i).xdata.find("idc"))
                ++n;
        return n;
    }

    // Centre and half side of each snap marker shown: a closed four-corner outline of colour 1.
    static std::vector<std::array<double, 3>> markers(TFrmTietDienCot& d) {
        std::vector<std::array<double, 3>> out;
        const cad::Document& doc = d.view()->document();
        for (int i = 0; i < doc.count(); ++i) {
            const cad::PolylineData* pl = doc.item(i).as<cad::PolylineData>();
            if (pl == nullptr || doc.item(i).color != 1 || !pl->closed || pl->vertices.size() != 4) continue;
            // Corners 0 and 2 lie opposite each other, so their mean is the centre and half their
            // distance in x is the half side: 23 and 47 give 35 and 12.
            const cad::Point3 a = pl->vertices[0];
            const cad::Point3 c = pl->vertices[2];
            out.push_back({(a.x + c.x) / 2, (a.y + c.y) / 2, (c.x - a.x) / 2});
        }
        return out;
    }

    static void grab(QWidget& w, const char* name) {
        if (const char* dir = std::getenv("KP_GRAB_DIR")) {
            w.show();
            QApplication::processEvents();
            w.grab().save(QString::fromUtf8(dir) + "/" + name);
        }
    }

    ui::RecordingNotifier rec;
    ui::Notifier* old = nullptr;
    KDuLieuCot data;
    ScriptedInput input;
};

TEST_F(TFrmTietDienCotTest, OpensWithDefaultsCaptionAndControls) {
    auto d = mo();
    EXPECT_EQ(d->windowTitle(), QString("Khai báo thép cột C1 (Tầng 1)"));
    EXPECT_EQ(child<QGroupBox>(d.get(), "GroupBox1")->title(), "Bố trí thép");
    EXPECT_EQ(child<QLineEdit>(d.get(), "txtABaoVe")->text(), "20");
    EXPECT_EQ(child<QLineEdit>(d.get(), "txtKhoangCachThep")->text(), "50");
    EXPECT_EQ(child<QSpinBox>(d.get(), "spnSLThepH")->value(), 3);
    EXPECT_FALSE(child<QSpinBox>(d.get(), "spnSoThanhTDTron")->isEnabled());
    auto* bars = child<QTableWidget>(d.get(), "grLuoiThepDoc");
    EXPECT_FALSE(bars->isEnabled());
    // Without bars the grid keeps a single row of zeros and is disabled, so a row count of 1 does
    // not mean that a bar exists.
    EXPECT_EQ(cot(bars, 0), QStringList({"0", "0", "0", "0", "0", "0", "0"}));
    auto* dai = child<QTableWidget>(d.get(), "grLuoiThepDai");
    // The last eight cells are the four corners in turn, as x and y: (20, 20), (480, 20), (480,
    // 480) and (20, 480), which is the 20 cover kept on each side.
    EXPECT_EQ(cot(dai, 0), QStringList({"1", "1", "8", "100", "Tứ giác", "20", "20", "480", "20", "480", "480", "20",
                                        "480"}));
    EXPECT_EQ(child<QPushButton>(d.get(), "BtnOK")->text(), "Đồ&ng ý");
    EXPECT_EQ(child<QPushButton>(d.get(), "btnNhapThep")->text(), "Nhập mới");
    EXPECT_EQ(soDiemLuoi(*d), 9);
    child<QRadioButton>(d.get(), "RdThepdai")->click();
    // The snap points are replaced when switching to stirrups: 9 for the bars, 8 for the stirrups.
    EXPECT_EQ(soDiemLuoi(*d), 8);
    EXPECT_EQ(child<QComboBox>(d.get(), "cbdkt")->currentText(), "8");
    EXPECT_TRUE(dai->isVisibleTo(d.get()));
    EXPECT_FALSE(bars->isVisibleTo(d.get()));
}

TEST_F(TFrmTietDienCotTest, BarPicksMirrorsDuplicatesAndWriteBack) {
    auto d = mo();
    // The pick is off the grid on purpose. It snaps to the corner at 35, 35, and mirroring about
    // both axes adds the other three corners, hence four rows from one click.
    input.points = {cad::Point3{30, 40, 0}};
    d->btnNhapThepClick();
    auto* bars = child<QTableWidget>(d.get(), "grLuoiThepDoc");
    ASSERT_EQ(bars->rowCount(), 4);
    EXPECT_TRUE(bars->isEnabled());
    EXPECT_EQ(cot(bars, 1), QStringList({"2", "1", "18", "3", "3", "465.00", "465.00"}));
    // This corner is already filled by a mirrored bar, so the pick is refused with a message and
    // the count stays at 4.
    input.points = {cad::Point3{465, 465, 0}};
    d->btnNhapThepClick();
    EXPECT_EQ(rec.count("Đã tồn tại thép tại ví trí này!"), 1);
    EXPECT_EQ(bars->rowCount(), 4);
    // Bars drawn as dots on "Steel".
    int dots = 0;
    const cad::Document& doc = d->view()->document();
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).kind() == cad::EntityKind::Circle && doc.item(i).layer == "Steel") ++dots;
    EXPECT_EQ(dots, 4);

    // A mark edited in place changes every bar that carried it.
    bars->item(0, 1)->setText("5");
    // Row 3 was not touched itself; it changes because it had the same mark as row 0.
    EXPECT_EQ(bars->item(3, 1)->text(), "5");

    grab(*d, "TFrmTietDienCot_thepdoc.png");
    child<QPushButton>(d.get(), "BtnOK")->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    const KmcThepCot& m = data.mtcot[1].MCthep[1];
    EXPECT_EQ(m.sthep, 4);
    // Bars are stored from 1, so Thep[2] is grid row 1, the one that showed 3 in its index
    // columns. It also has the new mark 5.
    EXPECT_EQ(m.Thep[2].idh, 3);
    EXPECT_EQ(m.Thep[2].shi, 5);
    // OK also sets the arrangement on storey 2, which has a size, and leaves storey 3, which has
    // none, as it was.
    EXPECT_EQ(data.mtcot[1].MCthep[2].kbt, 1);
    EXPECT_EQ(data.mtcot[1].MCthep[3].bmc, 0);
    EXPECT_EQ(data.mtcot[1].MCthep[3].kbt, 0);
}

TEST_F(TFrmTietDienCotTest, CursorDuringBarInputShowsTheSquareMarkerAtTheSnappedPoint) {
    using Marker = std::array<double, 3>;
    auto d = mo();
    // Outside an input the cursor marks nothing.
    emit d->view()->mouseMoved(Qt::NoButton, Qt::NoModifier, cad::Point3{40, 30, 0});
    EXPECT_TRUE(markers(*d).empty());

    // Bar grid at 35, 250, 465; drawn bar diameter 20, so the square's half side is 12.
    std::vector<std::vector<Marker>> seen;
    input.duringRequest = [&] {
        // Each position goes to the nearest grid line: 40 to 35, 300 to 250. 142.5 lies exactly
        // between 35 and 250, and the tie goes to the larger one.
        for (const cad::Point3 p : {cad::Point3{40, 30, 0}, cad::Point3{300, 260, 0}, cad::Point3{142.5, 35, 0}}) {
            emit d->view()->mouseMoved(Qt::NoButton, Qt::NoModifier, p);
            seen.push_back(markers(*d));
        }
    };
    // The empty entry cancels the single request, after the cursor moves above have been recorded.
    input.points = {std::nullopt};
    d->btnNhapThepClick();
    EXPECT_EQ(seen, (std::vector<std::vector<Marker>>{{Marker{35, 35, 12}}, {Marker{250, 250, 12}},
                                                      {Marker{250, 35, 12}}}));
    // A cancelled input takes the marker away and adds no bar.
    EXPECT_TRUE(markers(*d).empty());
    EXPECT_FALSE(child<QTableWidget>(d.get(), "grLuoiThepDoc")->isEnabled());
}

TEST_F(TFrmTietDienCotTest, StirrupInputCancelAndSelection) {
    auto d = mo();
    child<QRadioButton>(d.get(), "RdThepdai")->click();
    // A stirrup needs two points. Cancelling the second one drops the first as well, so the grid
    // keeps its one row and the pointer returns to the arrow.
    input.points = {cad::Point3{250, 25, 0}, std::nullopt};
    d->btnNhapThepClick();
    auto* dai = child<QTableWidget>(d.get(), "grLuoiThepDai");
    EXPECT_EQ(dai->rowCount(), 1);
    EXPECT_EQ(d->view()->cursor().shape(), Qt::ArrowCursor);

    child<QComboBox>(d.get(), "cbKieudai")->setCurrentIndex(1);
    // Both points snap before they are stored: (250, 25) to (250, 20) and (255, 470) to (250,
    // 480). A single leg has two ends, so the remaining coordinates are 0.
    input.points = {cad::Point3{250, 25, 0}, cad::Point3{255, 470, 0}};
    d->btnNhapThepClick();
    ASSERT_EQ(dai->rowCount(), 2);
    EXPECT_EQ(cot(dai, 1), QStringList({"2", "1", "8", "100", "Đơn", "250", "20", "250", "480", "0", "0", "0", "0"}));

    // A click on the drawn leg selects its row.
    dai->selectRow(0);
    // The leg is drawn beside its stored position: the click goes to x = 235, which is 15 left of
    // the 250 in the grid.
    emit d->view()->mouseDown(Qt::LeftButton, Qt::NoModifier, cad::Point3{250 - 0.75 * 20, 250, 0});
    EXPECT_EQ(dai->currentRow(), 1);
    grab(*d, "TFrmTietDienCot_thepdai.png");

    // The first stirrup is never deleted.
    dai->selectRow(0);
    d->btXoaClick();
    EXPECT_EQ(dai->rowCount(), 2);
    child<QPushButton>(d.get(), "BtnCancel")->click();
    // The added stirrup was held by the dialog alone, so after Cancel the section still equals an
    // untouched one.
    EXPECT_EQ(data.mtcot[1].MCthep[1], KmcThepCot{});
}

TEST_F(TFrmTietDienCotTest, GridChangesAskRefuseAndRoundSections) {
    auto d = mo();
    auto* h = child<QSpinBox>(d.get(), "spnSLThepH");
    // As long as no bar is placed, the number of grid lines can change without a question.
    h->setValue(4);
    EXPECT_TRUE(rec.messages().empty());
    input.points = {cad::Point3{35, 35, 0}};
    d->btnNhapThepClick();
    // With a bar placed the change would delete it, so the dialog asks. The answer must be ready
    // before setValue, and No has to put the old 4 back into the box.
    rec.scriptAnswer(ui::Answer::No);
    h->setValue(5);
    EXPECT_EQ(rec.count("Thay đổi thông số này số này sẽ phải xoá toàn bộ thép đã nhập! Bạn có muốn tiếp tục không?"),
              1);
    EXPECT_EQ(h->value(), 4);
    EXPECT_EQ(h->maximum(), 255);

    data.KieuNoiThep = 2;
    auto e = mo();
    auto* kieu = child<QComboBox>(e.get(), "cbKieubt");
    EXPECT_EQ(kieu->currentText(), "Chu vi");
    kieu->setCurrentIndex(0);
    EXPECT_EQ(rec.count("Chỉ được phép đặt thép theo chu vi khi cắt thép giữa cột!"), 1);
    // With this splice setting the bars must follow the perimeter, so the other arrangement is
    // refused and the list jumps back to its entry.
    EXPECT_EQ(kieu->currentIndex(), 1);

    // Giving the section a bmc and leaving hmc alone makes it a round one: the rows of the
    // rectangular grid are locked and the number of bars round the edge is used.
    data.mtcot[1].MCthep[1].bmc = 400;
    auto r = mo();
    EXPECT_FALSE(child<QSpinBox>(r.get(), "spnSLThepH")->isEnabled());
    rec.clear();
    // No point is picked here. Setting the number places all ten bars at once, and since none were
    // there before, no question is asked.
    child<QSpinBox>(r.get(), "spnSoThanhTDTron")->setValue(10);
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(child<QTableWidget>(r.get(), "grLuoiThepDoc")->rowCount(), 10);
    EXPECT_EQ(child<QTableWidget>(r.get(), "grLuoiThepDai")->item(0, 4)->text(), "Tròn");
    child<QPushButton>(r.get(), "BtnOK")->click();
    EXPECT_EQ(data.mtcot[1].MCthep[1].kbt, 2);
    EXPECT_EQ(data.mtcot[1].MCthep[1].sthep, 10);
}

TEST_F(TFrmTietDienCotTest, PopupMenuItemsAndEscape) {
    auto d = mo();
    auto* menu = child<QMenu>(d.get(), "PopupMenu1");
    ASSERT_NE(menu, nullptr);
    // Hidden entries are left out, so the comparison covers what the user sees, in menu order.
    QStringList shown;
    for (QAction* a : menu->actions())
        if (a->isVisible()) shown << a->objectName() + "=" + a->text();
    EXPECT_EQ(shown, QStringList({"mnuZoomWindows=Xem theo cửa sổ", "mnuZoomAll=Xem tất cả", "mnuZommIn=Phóng to",
                                  "mnuZoomOut=Thu nhỏ", "mnuPan=Dịch chuyển bản vẽ", "mnuExitCommand=Thoát lệnh"}));
    // A pointer other than the arrow stands for a running command. Escape must bring the arrow
    // back and leave the nine grid points in the drawing.
    d->view()->setMousePointer(10);
    emit d->view()->keyDown(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(d->view()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(soDiemLuoi(*d), 9);
}

} // namespace
} // namespace kp::reinforcement
