// The column sheet drawn into the detail-drawing window: a caption picked in the column selection mode selects
// its stack's members in the model and a second pick deselects them. With KP_GRAB_DIR set the window is saved
// with the sheet (column_sheet_window.png) and with the column editor drawing of the first stack in both views
// (column_editor_window_bars.png, column_editor_window_areas.png).

#include "ViewPressFixture.h"

#include "drawing/Norvikcad.h"
#include "tests/app/reinforcement/ColumnRecords.h"

#include <cstdlib>
#include <set>

namespace kp::test {
namespace {

// A section of b x h with eight bars of 20 round a 3 x 3 grid and its closed stirrup.
KmcThepCot matCat(double b, double h) {
    KmcThepCot m = matCatTrong(b, h, 30, 2);
    m.TKTX = "A";
    m.TKTY = "1";
    m.DTThepMax = {900, 900, 600, 600};
    themTamThanhVaDai(m, 1, 2);
    return m;
}

// A round section of diameter d with eight bars of 18 and a spiral.
KmcThepCot tron(double d) {
    KmcThepCot m = matCat(d, 0);
    m.sltb = m.slth = 0;
    for (int i = 1; i <= 8; ++i) {
        m.Thep[static_cast<size_t>(i)].idh = static_cast<std::uint8_t>(i);
        m.Thep[static_cast<size_t>(i)].idc = 0;
        m.Thep[static_cast<size_t>(i)].dk = 18;
    }
    m.Thepdai[1] = KThepDai{};
    m.Thepdai[1].kieu = 2;
    m.Thepdai[1].dk = 8;
    m.Thepdai[1].kct = 150;
    return m;
}

class ColumnSheetWindow : public ViewPressFixture {
protected:
    void SetUp() override {
        ViewPressFixture::SetUp();
        // The plane frame's column stacks C1 ... C6 over its two storeys, C1 round.
        KDuLieuCot& dl = project.DuLieuCot;
        datCotHaiTang(dl, 6, Ktang{"", 1, 3500}, Ktang{"", 1, 3500}, matCat(300, 500), matCat(300, 500));
        dl.mtcot[1].MCthep[1] = tron(400);
        norvikcad::StartDtDrawDll(library);

        TFrmBanVe& bv = views->formBanVe();
        bv.resize(1200, 700);
        bv.show();
        QApplication::processEvents();
        ASSERT_TRUE(norvikcad::VeLaiToanBoCot(library, target(), dl));
        d->Chonphantu = 12;
        host.kieuBanVe = 5;
    }
    cad::DrawingTarget target() {
        TFrmBanVe& bv = views->formBanVe();
        return cad::DrawingTarget(bv.control().document(), &bv.view());
    }
    void clickCaption(const char* label) {
        TFrmBanVe& bv = views->formBanVe();
        const cad::Entity* e = labelled(bv.control().document(), "TextID", label);
        ASSERT_NE(e, nullptr) << label;
        const cad::Extents x = bv.control().document().extentsOf(*e);
        const cad::Point3 s =
            bv.control().viewport().toScreen(cad::Point3{(x.min.x + x.max.x) / 2, (x.min.y + x.max.y) / 2, 0});
        QTest::mouseClick(&bv.view(), Qt::LeftButton, {}, QPoint(static_cast<int>(s.x), static_cast<int>(s.y)));
    }
    std::set<int> selectedMembers() {
        std::set<int> s;
        for (const TGraphLine& t : model().MangThanh)
            if (t.select) s.insert(t.Ten);
        return s;
    }
    void grab(const char* name) {
        if (const char* dir = std::getenv("KP_GRAB_DIR")) {
            QApplication::processEvents();
            views->formBanVe().grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
        }
    }

    drawing::LibraryState library;
};

TEST_F(ColumnSheetWindow, ACaptionSelectsItsStacksMembersAndASecondPickDeselectsThem) {
    cad::Document& doc = views->formBanVe().control().document();
    for (int c = 1; c <= 6; ++c) ASSERT_NE(labelled(doc, "TextID", std::to_string(c)), nullptr) << c;
    grab("column_sheet_window");
    // Stack C2: the columns at axis 2 / A on both storeys, members 2 and 8.
    clickCaption("2");
    EXPECT_EQ(selectedMembers(), (std::set<int>{2, 8}));
    EXPECT_EQ(labelled(doc, "TextID", "2")->color, 3);
    EXPECT_EQ(host.status[0], "Số phần tử đã chọn: 2");
    clickCaption("5");
    EXPECT_EQ(selectedMembers(), (std::set<int>{2, 5, 8, 11}));
    clickCaption("2");
    EXPECT_EQ(selectedMembers(), (std::set<int>{5, 11}));
    EXPECT_NE(labelled(doc, "TextID", "2")->color, 3);
    EXPECT_TRUE(doc.findLayer("TextID")->locked);
}

TEST_F(ColumnSheetWindow, TheEditorDrawingOfTheFirstStackInBothViews) {
    const KDuLieuCot before = project.DuLieuCot;
    for (std::uint8_t view : {std::uint8_t{0}, std::uint8_t{1}}) {
        ASSERT_TRUE(norvikcad::NhapThepCot(library, target(), project.DuLieuCot, view, 1));
        cad::Document& doc = views->formBanVe().control().document();
        int areas = 0;
        for (int i = 0; i < doc.count(); ++i) areas += doc.item(i).xdata.find("STT canh") != nullptr;
        EXPECT_EQ(areas, view == 0 ? 0 : 2); // one total for the round section and one for the rectangle
        grab(view == 0 ? "column_editor_window_bars" : "column_editor_window_areas");
    }
    EXPECT_EQ(project.DuLieuCot, before);
}

} // namespace
} // namespace kp::test
