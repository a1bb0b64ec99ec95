#include "ViewFixture.h"

#include "platform/ui/RecordingNotifier.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace kp::test {
namespace {

class DeleteMerge : public ViewFixture {
protected:
    DeleteMerge() {
        doHoa->InitGraPhic();
        doHoa->setNaming(nullptr);
        model().MangTrucX = {truc(0), truc(9)};
        model().MangTrucY = {truc(0), truc(5)};
        model().MangTang = {tang(0), tang(3.5)};
        doHoa->Cp = {"XY", 0, 0, 0};
    }
    // Nodes along x at 0, 3, 6, 9 m and members between neighbours, each drawn in both views.
    void line(int n) {
        for (int i = 0; i <= n; ++i) model().MangNut.push_back(nut(i + 1, 3.0 * i, 0, 0));
        for (int i = 1; i <= n; ++i) model().MangThanh.push_back(thanh(i, i, i + 1));
        model().TenNutLonNhat = n + 1;
        model().DemThanh = n;
        drawAll();
    }
    void drawAll() {
        doc2D().eraseAll();
        doc3D().eraseAll();
        for (size_t i = 0; i < model().MangThanh.size(); ++i) {
            doHoa->DrawOneFrame(vd2D, static_cast<int>(i), true);
            doHoa->DrawOneFrame(vd3D, static_cast<int>(i), false);
        }
        doHoa->DrawAllJoint(0);
        doHoa->DrawAllJoint(1);
    }
    // Selects members by name, with their marks, as the selection commands leave them.
    void select(std::initializer_list<int> names) {
        for (int n : names) {
            model().MangThanh[static_cast<size_t>(model().LayIDThanh(n))].select = true;
            for (cad::Document* d : {&doc2D(), &doc3D()})
                for (int i = 0; i < d->count(); ++i)
                    if (d->item(i).layer == "Thanh" && d->item(i).label == std::to_string(n)) d->item(i).color = 3;
        }
    }
    std::vector<int> names() {
        std::vector<int> v;
        for (const TGraphLine& t : model().MangThanh) v.push_back(t.Ten);
        return v;
    }
    int squares(const cad::Document& d, int ten) {
        int n = 0;
        for (const cad::Entity* e : on(d, "Nut"))
            if (const cad::XDataItem* x = e->xdata.find("TenNut"); x && x->asInt() == ten) ++n;
        return n;
    }
    TTThanh load() {
        TTThanh c;
        c.SoTTT = 1;
        c.Tai[1].Kieu = 15;
        c.Tai[1].f1 = -1.5;
        return c;
    }
};

TEST_F(DeleteMerge, SharedNodesStayTheOnlyMemberAtANodeTakesIt) {
    line(3);
    select({2});
    doHoa->XoaPTThanhChon(false);
    EXPECT_EQ(names(), (std::vector<int>{1, 3}));
    EXPECT_EQ(model().MangNut.size(), 4u);
    select({3});
    doHoa->XoaPTThanhChon(false);
    EXPECT_EQ(model().MangNut.size(), 2u);
    EXPECT_EQ(model().LayTTNut(4), -1);
    EXPECT_EQ(squares(doc2D(), 4), 0);
    EXPECT_EQ(squares(doc3D(), 4), 0);
    EXPECT_EQ(squares(doc3D(), 1), 1);
    EXPECT_EQ(count(doc2D(), "Thanh", "VDLINE"), 1);
    EXPECT_EQ(count(doc3D(), "Thanh", "VDLINE"), 1);
    EXPECT_TRUE(project.CongTrinhThayDoi);
    // the last member takes every node, isolated ones too
    model().MangNut.push_back(nut(9, 1, 1, 1));
    select({1});
    doHoa->XoaPTThanhChon(false);
    EXPECT_TRUE(model().MangThanh.empty());
    EXPECT_TRUE(model().MangNut.empty());
    EXPECT_EQ(model().TenNutLonNhat, 0);
    EXPECT_EQ(model().DemThanh, 0);
}

TEST_F(DeleteMerge, SwapWithTheLastAndRecountTheNames) {
    line(6);
    select({2, 5});
    doHoa->XoaPTThanhChon(false);
    EXPECT_EQ(names(), (std::vector<int>{1, 6, 3, 4}));
    for (const TGraphLine& t : model().MangThanh) EXPECT_FALSE(t.select);
    select({6, 4});
    doHoa->XoaPTThanhChon(false);
    EXPECT_EQ(model().DemThanh, 3);
    EXPECT_EQ(model().TenNutLonNhat, 4); // nodes 5, 6 and 7 went with members 4, 5 and 6
    doHoa->AddFra({0, 2000, 0}, {3000, 2000, 0}, true, false);
    EXPECT_EQ(model().MangThanh.back().Ten, 4);
    EXPECT_EQ(model().MangNut.back().Ten, 6);
}

TEST_F(DeleteMerge, MergeCollinearMembersFromEndToEnd) {
    line(3);
    model().MangThanh[0].TD = "D22";
    model().MangThanh[0].TT.resize(1);
    model().MangThanh[0].TT[0].SoTTT = 1;
    model().MangThanh[0].TT[0].Tai[1] = TTaiThanh{20, 0, -1.5, 1, -1.5, 0, 0, 0, 0};
    select({1, 2, 3});
    EXPECT_TRUE(doHoa->GopPT());
    ASSERT_EQ(model().MangThanh.size(), 4u);
    const TGraphLine& g = model().MangThanh[3];
    EXPECT_EQ(g.Ten, 4);
    EXPECT_EQ(g.StartPoint, 1);
    EXPECT_EQ(g.StopPoint, 4);
    EXPECT_EQ(g.TD, "D22");
    // The first member's uniform load stays over the first third of the merged member.
    ASSERT_EQ(g.TT.size(), 1u);
    ASSERT_EQ(g.TT[0].SoTTT, 1);
    EXPECT_EQ(g.TT[0].Tai[1], (TTaiThanh{20, 0, -1.5, 1.0 / 3, -1.5, 0, 0, 0, 0}));
    EXPECT_FALSE(g.select);
    EXPECT_EQ(g.Parallel, 1);
    EXPECT_DOUBLE_EQ(g.xm, 4.5);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(model().MangThanh[static_cast<size_t>(i)].select);
    EXPECT_EQ(on(doc2D(), "Thanh", "VDLINE").back()->label, "4");
    EXPECT_EQ(on(doc3D(), "Thanh", "VDLINE").back()->label, "4");
    // the delete command then removes the merged-away members
    doHoa->XoaPTThanhChon(false);
    EXPECT_EQ(names(), (std::vector<int>{4}));
}

TEST_F(DeleteMerge, MergeRefusesARightAngleAndSpansAGap) {
    line(3);
    model().MangNut.push_back(nut(5, 3, 4, 0));
    model().MangThanh.push_back(thanh(4, 2, 5, 2));
    select({1, 4});
    EXPECT_FALSE(doHoa->GopPT());
    EXPECT_EQ(model().MangThanh.size(), 4u);
    EXPECT_EQ(model().DemThanh, 3);
    for (TGraphLine& t : model().MangThanh) t.select = false;
    select({3, 1});
    EXPECT_TRUE(doHoa->GopPT());
    EXPECT_EQ(model().MangThanh.back().StartPoint, 1);
    EXPECT_EQ(model().MangThanh.back().StopPoint, 4);
}

// Along (1, -1, 0) the coordinate sum does not change; the ends come from the position along the line.
TEST_F(DeleteMerge, PlanDiagonalMergesEndToEnd) {
    model().MangNut = {nut(1, 3, -3, 0), nut(2, 0, 0, 0), nut(3, 6, -6, 0)};
    model().MangThanh = {thanh(1, 2, 1, 0), thanh(2, 1, 3, 0)};
    model().DemThanh = 2;
    select({1, 2});
    ASSERT_TRUE(doHoa->GopPT());
    EXPECT_EQ(model().MangThanh.back().StartPoint, 2);
    EXPECT_EQ(model().MangThanh.back().StopPoint, 3);
    EXPECT_EQ(model().MangThanh.back().Parallel, 0);
}

// Every merged member's loads stay where they act, without a question; a load that cannot (along the local
// axes of a member turned by another angle) is named and "Không" leaves everything as it was.
TEST_F(DeleteMerge, LoadsOfEveryMergedMemberStayInPlaceOrAreNamed) {
    line(2);
    model().MangThanh[1].TT = {load()};
    model().MangThanh[1].TT[0].Tai[1] = TTaiThanh{9, 0.5, -2, 0, 0, 0, 0, 0, 0};
    select({1, 2});
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    ASSERT_TRUE(doHoa->GopPT());
    EXPECT_TRUE(rec.messages().empty());
    const TTThanh& gop = model().MangThanh.back().TT[0];
    ASSERT_EQ(gop.SoTTT, 1);
    EXPECT_EQ(gop.Tai[1], (TTaiThanh{9, 0.75, -2, 0, 0, 0, 0, 0, 0})); // 2 T at 4.5 m of 6 m

    model().MangThanh.pop_back();
    model().DemThanh = 2;
    model().MangThanh[1].TenTD = "DS A-T1-2";
    model().MangThanh[1].beta = 90;
    model().MangThanh[1].TT[0].Tai[1] = TTaiThanh{16, 0, -1, 1, -1, 0, 0, 0, 0};
    rec.scriptAnswer(ui::Answer::No);
    EXPECT_FALSE(doHoa->GopPT());
    EXPECT_EQ(model().MangThanh.size(), 2u);
    EXPECT_EQ(model().DemThanh, 2);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_TRUE(rec.messages()[0].question);
    EXPECT_EQ(rec.messages()[0].caption, "Thông báo");
    EXPECT_EQ(rec.messages()[0].text, "Không giữ được đúng vị trí và phương của các tải trọng sau khi gộp thanh:\n"
                                      "thanh DS A-T1-2, 1: tải loại 16 (trục địa phương khác)\n"
                                      "Bạn có muốn gộp thanh không?");
    rec.scriptAnswer(ui::Answer::Yes);
    EXPECT_TRUE(doHoa->GopPT());
    EXPECT_EQ(model().MangThanh.size(), 3u);
}

// Every pair of adjoining beams on one line of a grid of unequal bays turned 41 degrees merges alike at the
// origin, 50-60 km out and at the site coordinates 587/1,168 km: the merged member runs from the outer end to
// the outer end and nothing is asked. A beam and the one across it at their common node are refused, with a
// message naming both; the model stays as it was.
TEST_F(DeleteMerge, BeamsOnATurnedGridMergeAtSiteCoordinatesAsAtTheOrigin) {
    const double gx[] = {0, 4.2, 10.8, 13.9}, gy[] = {0, 5.4, 8.3}, goc = 41 * 3.14159265358979323846 / 180;
    const int nx = static_cast<int>(std::size(gx)), ny = static_cast<int>(std::size(gy));
    struct Goc {
        const char* ten;
        double x0, y0;
    };
    const Goc gocs[] = {{"origin", 0, 0}, {"50-60 km", 51234.567, 58765.432}, {"587/1,168 km", 587123.456, 1168234.567}};
    // The node of grid point (i, j) on level 3.5 m is named 1 + i + 4 j.
    auto tenNut = [](int i, int j) { return 1 + i + 4 * j; };
    struct Cap {
        int a1, a2, b1, b2; // the two beams' end nodes
        bool thang;          // on one line
        int L, H;            // the merged member's outer ends
    };
    std::vector<Cap> caps;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i + 2 < nx; ++i)
            caps.push_back({tenNut(i, j), tenNut(i + 1, j), tenNut(i + 1, j), tenNut(i + 2, j), true, tenNut(i, j),
                            tenNut(i + 2, j)});
    for (int i = 0; i < nx; ++i)
        caps.push_back({tenNut(i, 0), tenNut(i, 1), tenNut(i, 1), tenNut(i, 2), true, tenNut(i, 0), tenNut(i, 2)});
    caps.push_back({tenNut(0, 0), tenNut(1, 0), tenNut(1, 0), tenNut(1, 1), false, 0, 0});
    for (const Goc& g : gocs) {
        for (const Cap& c : caps) {
            SCOPED_TRACE(std::string(g.ten) + ", nodes " + std::to_string(c.a1) + "-" + std::to_string(c.a2) + " and " +
                         std::to_string(c.b1) + "-" + std::to_string(c.b2));
            model().MangNut.clear();
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i)
                    model().MangNut.push_back(nut(tenNut(i, j), g.x0 + gx[i] * std::cos(goc) - gy[j] * std::sin(goc),
                                                  g.y0 + gx[i] * std::sin(goc) + gy[j] * std::cos(goc), 3.5));
            model().MangThanh = {thanh(1, c.a1, c.a2, 0), thanh(2, c.b1, c.b2, 0)};
            model().MangThanh[0].TenTD = "DS 1";
            model().MangThanh[1].TenTD = "DS 2";
            model().TenNutLonNhat = 12;
            model().DemThanh = 2;
            drawAll();
            select({1, 2});
            ui::RecordingNotifier rec;
            ui::ScopedNotifier guard(rec);
            EXPECT_EQ(doHoa->GopPT(), c.thang);
            if (!c.thang) {
                EXPECT_EQ(model().MangThanh.size(), 2u);
                EXPECT_EQ(model().DemThanh, 2);
                ASSERT_EQ(rec.messages().size(), 1u);
                EXPECT_EQ(rec.messages()[0].text, "Không gộp thanh vì thanh DS 2 không thẳng hàng với thanh DS 1; "
                                                  "mô hình giữ nguyên như trước khi gộp.");
                continue;
            }
            EXPECT_TRUE(rec.messages().empty());
            ASSERT_EQ(model().MangThanh.size(), 3u);
            const TGraphLine& moi = model().MangThanh.back();
            EXPECT_EQ(std::minmax(moi.StartPoint, moi.StopPoint), std::minmax(c.L, c.H));
        }
    }
}

TEST_F(DeleteMerge, DeletedSlabsKeepTheirRecordsAsKindThree) {
    for (int i = 1; i <= 3; ++i) {
        TShell s;
        s.Ten = i;
        s.kieusan = 1;
        s.select = i != 2;
        model().MangTam.push_back(s);
        for (cad::Document* d : {&doc2D(), &doc3D()}) {
            cad::Entity& e = d->addPolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
            d->setLayer(e, "Tam");
            e.label = std::to_string(i);
            e.color = s.select ? 3 : 0;
        }
    }
    doHoa->XoaPTTamChon();
    ASSERT_EQ(model().MangTam.size(), 3u);
    EXPECT_EQ(model().MangTam[0].kieusan, 3);
    EXPECT_EQ(model().MangTam[1].kieusan, 1);
    EXPECT_EQ(model().MangTam[2].kieusan, 3);
    EXPECT_EQ(count(doc2D(), "Tam"), 1);
    EXPECT_EQ(count(doc3D(), "Tam"), 1);
    doHoa->TinhTongPhanTu();
    EXPECT_EQ(project.CongTrinh.SoTam, 1);
}

} // namespace
} // namespace kp::test
