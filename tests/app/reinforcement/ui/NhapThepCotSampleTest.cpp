// "Nhập thép cột" on the column data of the designed sample building, as the plan export's column mode builds
// and arranges them, with two members of one stack selected. With KP_GRAB_DIR set the dialog is saved in both
// views and with its arrangement panel (NhapThepCotMau_thep.png, NhapThepCotMau_dientich.png,
// NhapThepCotMau_botri.png).

#include "../../../drawing/SampleColumnData.h"

#include "app/reinforcement/ui/TFormNhapThepCot.h"
#include "drawing/Norvikcad.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/model/TenGiongNhau.h"
#include "tests/app/input/DialogTestSupport.h"

#include <QRadioButton>

#include <cstdlib>

namespace kp {
namespace {

using input::test::child;

void grab(QWidget& w, const char* name) {
    if (const char* dir = std::getenv("KP_GRAB_DIR")) {
        QApplication::processEvents();
        w.grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
    }
}

int soChuDienTich(const cad::Document& doc) {
    int n = 0;
    for (int i = 0; i < doc.count(); ++i) n += doc.item(i).xdata.find("STT canh") != nullptr;
    return n;
}

TEST(NhapThepCotMau, AStackOfTwoSelectedColumnsIsListedOnceAndArrangedAgainUnchangedFromItsAreas) {
    input::test::ensureApplication();
    KDuLieuCot cot = testing::sampleColumnData();
    ASSERT_GE(oneBasedCount(cot.mtcot), 1);
    Model model = testing::designedSample().tables.model;
    std::vector<TNhomCot> nhom = testing::designedSample().tables.groups.DsNhomCot;
    // The first stack with two columns in the model: select those two.
    int id = 0;
    for (size_t i = 1; i < cot.mtcot.size() && id == 0; ++i) {
        int n = 0;
        for (const TGraphLine& t : model.MangThanh) n += t.Parallel == 3 && TenGiongNhau(t.TenNhomCot, cot.mtcot[i].tencot);
        if (n >= 2) id = static_cast<int>(i);
    }
    ASSERT_GT(id, 0);
    const std::string ten = cot.mtcot[static_cast<size_t>(id)].tencot;
    int chon = 0;
    for (TGraphLine& t : model.MangThanh) {
        t.select = chon < 2 && t.Parallel == 3 && TenGiongNhau(t.TenNhomCot, ten);
        chon += t.select;
    }

    ui::RecordingNotifier rec;
    const ui::ScopedNotifier scoped(rec);
    drawing::LibraryState state;
    norvikcad::StartDtDrawDll(state);
    const KDuLieuCot truoc = cot;
    TFormNhapThepCot d(cot, model, nhom, state, 0, 1);
    d.show();
    QApplication::processEvents();
    d.view()->zoom("E");
    auto* lst = child<QListWidget>(&d, "LstDanhSachCot");
    ASSERT_EQ(lst->count(), 1);
    EXPECT_TRUE(TenGiongNhau(lst->item(0)->text().toStdString(), ten));
    EXPECT_GE(d.IDCotVe(), 1);
    EXPECT_TRUE(TenGiongNhau(cot.mtcot[static_cast<size_t>(d.IDCotVe())].tencot, ten));
    EXPECT_GT(d.view()->document().count(), 0);
    EXPECT_EQ(soChuDienTich(d.view()->document()), 0);
    grab(d, "NhapThepCotMau_thep");
    child<QRadioButton>(&d, "RadDienTich")->click();
    EXPECT_GT(soChuDienTich(d.view()->document()), 0);
    grab(d, "NhapThepCotMau_dientich");

    // Arranged again from the area view without an edit: the areas, bars and stirrups stay as the export left
    // them, and the marks as numbering them again gives.
    KDuLieuCot mong = cot;
    norvikcad::TuDongDanhSoThepCot(state, mong, 1, 0);
    rec.scriptAnswer(ui::Answer::Yes);
    d.BitBtn1Click();
    const KCOT& a = d.DuLieuCotTemp().mtcot[static_cast<size_t>(d.IDCotVe())];
    const KCOT& b = mong.mtcot[static_cast<size_t>(d.IDCotVe())];
    ASSERT_EQ(a.MCthep.size(), b.MCthep.size());
    for (size_t g = 1; g < a.MCthep.size(); ++g) {
        EXPECT_EQ(a.MCthep[g].DTThepMax, b.MCthep[g].DTThepMax) << g;
        EXPECT_EQ(a.MCthep[g].Thep, b.MCthep[g].Thep) << g;
        EXPECT_EQ(a.MCthep[g].Thepdai, b.MCthep[g].Thepdai) << g;
    }
    d.BtnHideShowClick();
    grab(d, "NhapThepCotMau_botri");
    d.reject();
    EXPECT_EQ(cot, truoc);
}

} // namespace
} // namespace kp
