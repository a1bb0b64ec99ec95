// The column groups of the selected columns and the areas read back from the column editor's area view, on
// small data built here; the area view is drawn by the drawing library itself.

#include "app/reinforcement/NhapThepCotDuLieu.h"

#include "drawing/Norvikcad.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <array>

namespace kp {
namespace {

TEST(NhomCotDuocChon, SelectedColumnsGiveTheirGroupsOnceAndOnlyThoseAreShown) {
    Model m;
    // (group, vertical, selected)
    const struct {
        const char* nhom;
        std::uint8_t parallel;
        bool chon;
    } thanh[] = {{"C2", 3, true}, {"C1", 3, true}, {"c2", 3, true}, {"C3", 3, false},
                 {"C4", 1, true}, {"", 3, true},   {"C1", 3, true}};
    for (const auto& t : thanh) {
        TGraphLine g;
        g.TenNhomCot = t.nhom;
        g.Parallel = t.parallel;
        g.select = t.chon;
        m.MangThanh.push_back(g);
    }
    std::vector<TNhomCot> nhom(5);
    const char* ten[] = {"C1", "C2", "C3", "C4", "c2"};
    for (size_t i = 0; i < nhom.size(); ++i) {
        nhom[i].Ten = ten[i];
        nhom[i].HienThi = true;
    }
    EXPECT_EQ(nhomCotDuocChon(m, nhom), (std::vector<std::string>{"C2", "C1"}));
    const bool hien[] = {true, true, false, false, false}; // the first group of each name only
    for (size_t i = 0; i < nhom.size(); ++i) EXPECT_EQ(nhom[i].HienThi, hien[i]) << ten[i];
    m.MangThanh.clear();
    EXPECT_TRUE(nhomCotDuocChon(m, nhom).empty());
    for (const TNhomCot& n : nhom) EXPECT_FALSE(n.HienThi);
}

// The area view of a stack whose storey 1 is laid out by faces (kbt 1), storey 2 round the perimeter (kbt 2),
// storey 3 round and storey 4 rectangular with kbt 0.
class DocLaiDienTich : public ::testing::Test {
protected:
    void SetUp() override {
        norvikcad::StartDtDrawDll(state);
        dl.CaoChu = 80;
        dl.TiLeMC = 1;
        dl.KieuNoiThep = 1;
        dl.mttang = {Ktang{}, Ktang{"1", 1, 3600}, Ktang{"2", 1, 3600}, Ktang{"3", 1, 3600}, Ktang{"4", 1, 3600}};
        KCOT c;
        c.tencot = "C1";
        c.MCthep.resize(5);
        const std::array<double, 4> dt{830, 830, 410, 410};
        for (int g = 1; g <= 4; ++g) {
            KmcThepCot& s = c.MCthep[static_cast<size_t>(g)];
            s.bmc = 300;
            s.hmc = g == 3 ? 0 : 500;
            s.kbt = g == 1 ? 1 : g == 4 ? 0 : 2;
            s.DTThepMax = dt;
        }
        dl.mtcot = {KCOT{}, c};
        ASSERT_TRUE(norvikcad::NhapThepCot(state, cad::DrawingTarget(doc), dl, 1, 1));
    }
    cad::TextData* chu(int g, int canh) {
        for (int i = 0; i < doc.count(); ++i) {
            cad::Entity& e = doc.item(i);
            const cad::XDataItem* f = e.xdata.find("STT canh");
            const cad::XDataItem* t = e.xdata.find("STT tang DH");
            if (f && t && f->asInt() == canh && t->asInt() == g) return e.as<cad::TextData>();
        }
        return nullptr;
    }

    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard{rec};
    drawing::LibraryState state;
    KDuLieuCot dl;
    cad::Document doc;
};

TEST_F(DocLaiDienTich, UneditedTextsLeaveTheAreasAndEditedOnesSetTheFaceOrTheTotal) {
    KCOT cot = dl.mtcot[1];
    EXPECT_EQ(docLaiDienTichThep(doc, cot), 0);
    for (int g = 1; g <= 4; ++g)
        EXPECT_EQ(cot.MCthep[static_cast<size_t>(g)].DTThepMax, dl.mtcot[1].MCthep[static_cast<size_t>(g)].DTThepMax)
            << g;
    EXPECT_EQ(cot.MCthep[4].kbt, 2); // its total was read

    struct Sua {
        int g, canh;
        const char* text;
        std::array<double, 4> mong;
    };
    const Sua cases[] = {
        {1, 1, "12.5", {830, 1250, 410, 410}},  // one face of a section laid out by faces
        {1, 3, "4.1", {830, 830, 410, 410}},    // the face's own value: unchanged
        {2, 0, "20", {500, 500, 500, 500}},     // perimeter total
        {3, 0, "8", {200, 200, 200, 200}},      // round total
        {4, 0, "24", {600, 600, 600, 600}},     // kbt 0 shows a total too
        {2, 0, "24.8", {830, 830, 410, 410}},   // the shown total again: unchanged
        {2, 0, "abc", {830, 830, 410, 410}},    // not a number
    };
    for (const Sua& s : cases) {
        SetUp();
        cad::TextData* t = chu(s.g, s.canh);
        ASSERT_NE(t, nullptr) << s.g << "/" << s.canh;
        t->text = s.text;
        cot = dl.mtcot[1];
        docLaiDienTichThep(doc, cot);
        EXPECT_EQ(cot.MCthep[static_cast<size_t>(s.g)].DTThepMax, s.mong) << s.g << "/" << s.canh << " " << s.text;
    }
}

} // namespace
} // namespace kp
