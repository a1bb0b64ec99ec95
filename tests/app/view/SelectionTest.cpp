/*
 * Exercises the selection commands that do not start from a click: by name, design type, section,
 * slab kind, direction and whole kind, and their opposites. The fixture builds and draws a frame,
 * a test calls a command on doHoa, then compares three things that must agree: the select flags in
 * the model, the entity colours in the 2D and 3D documents, and the node markers on layer "Temp".
 * doHoa->Chon decides whether the type and section commands add or remove, and doHoa->Chonphantu
 * which kind the whole-kind commands work on, so both are set before the call.
 */
#include "ViewFixture.h"

namespace kp::test {
namespace {

// The sample frame drawn: every member and node in 3D, the top storey's plan (z = 7 m) in 2D.
class Selection : public ViewFixture {
protected:
    Selection() {
        doHoa->InitGraPhic();
        buildFrame();
        draw();
    }
    // Empties both documents before drawing, so that each member and node is there once and a
    // lookup by label has one answer. The last number of Cp is the storey index, counted from 0.
    void draw() {
        doHoa->Cp = {"XY", 0, 0, 2};
        doc2D().eraseAll();
        doc3D().eraseAll();
        for (size_t i = 0; i < model().MangThanh.size(); ++i) {
            doHoa->DrawOneFrame(vd3D, static_cast<int>(i), false);
            // Columns are left out of the plan, and i >= 12 keeps only members 13 to 16, the beams
            // of the top storey.
            if (model().MangThanh[i].Parallel != 3 && i >= 12) doHoa->DrawOneFrame(vd2D, static_cast<int>(i), true);
        }
        // Argument 0 draws the nodes in the 3D view and 1 in the 2D view.
        doHoa->DrawAllJoint(0);
        doHoa->DrawAllJoint(1);
    }
    // Returns null for an entity that is not drawn. The tests dereference the result at once, so
    // they ask only for members they expect in that view.
    const cad::Entity* byLabel(const cad::Document& d, const std::string& layer, const std::string& label) {
        for (const cad::Entity* e : on(d, layer))
            if (e->label == label) return e;
        return nullptr;
    }
    // A node's square is found by the node number in its "TenNut" extended data, not by its label.
    const cad::Entity* square(const cad::Document& d, int ten) {
        for (const cad::Entity* e : on(d, "Nut", "VDRECT"))
            if (const cad::XDataItem* x = e->xdata.find("TenNut"); x && x->asInt() == ten) return e;
        return nullptr;
    }
    std::vector<int> selectedMembers() {
        std::vector<int> v;
        for (const TGraphLine& t : model().MangThanh)
            if (t.select) v.push_back(t.Ten);
        return v;
    }
    // A slab polyline drawn by hand on layer "Tam" (the slab drawing's tag: the panel's name).
    void slabLine(cad::Document& d, int ten) {
        cad::Entity& e = d.addPolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
        d.setLayer(e, "Tam");
        e.label = std::to_string(ten);
        e.color = 0;
    }
};

TEST_F(Selection, NodeByExactDecimalName) {
    // Each text would give 12 if it were read as a number, yet none selects node 12: the text must
    // equal the number as it is written.
    for (const char* text : {" 12", "012", "12 "}) {
        doHoa->Chontheotennut(text);
        EXPECT_FALSE(model().MangNut[11].select) << text;
    }
    EXPECT_EQ(count(doc2D(), "Temp"), 0);
    const int repaints = vd2D.repaints;
    doHoa->Chontheotennut("12");
    EXPECT_TRUE(model().MangNut[11].select);
    EXPECT_EQ(square(doc2D(), 12)->color, 3);
    EXPECT_EQ(square(doc3D(), 12)->color, 3);
    const auto m2 = on(doc2D(), "Temp", "VDPOINT");
    ASSERT_EQ(m2.size(), 1u);
    EXPECT_EQ(m2[0]->label, "12");
    // Node 12 lies at 6, 5 and 7 m. The plan marker drops the height to 0, while the 3D marker
    // keeps it as 7000 mm.
    EXPECT_EQ(m2[0]->as<cad::PointData>()->position, (cad::Point3{6000, 5000, 0}));
    const auto m3 = on(doc3D(), "Temp", "VDPOINT");
    ASSERT_EQ(m3.size(), 1u);
    EXPECT_EQ(m3[0]->as<cad::PointData>()->position, (cad::Point3{6000, 5000, 7000}));
    EXPECT_EQ(vd2D.repaints, repaints); // the caller redraws
}

TEST_F(Selection, MemberByNameIgnoresCaseAndSelectsOnce) {
    model().MangThanh[12].TenTD = "Dầm B1";
    model().MangThanh[13].TenTD = "dầm b1"; // a second member of the same name is not taken
    doHoa->Chontheotenthanh("DẦM b1");
    EXPECT_EQ(selectedMembers(), (std::vector<int>{13}));
    EXPECT_EQ(byLabel(doc3D(), "Thanh", "13")->color, 3);
    EXPECT_EQ(byLabel(doc2D(), "Thanh", "13")->color, 3);
    EXPECT_EQ(doHoa->Sophantuchon, 1);
    // The first match is already selected, and the search does not move on to member 14 of the
    // same name. An unknown name, below, leaves the selection as it was.
    doHoa->Chontheotenthanh("dầm B1");
    EXPECT_EQ(selectedMembers(), (std::vector<int>{13}));
    doHoa->Chontheotenthanh("none");
    EXPECT_EQ(doHoa->Sophantuchon, 1);
}

TEST_F(Selection, ByDesignTypeAddsOrRemovesOnlyMatchingMembers) {
    TTietDien d;
    d.TenTietDien = "D22";
    d.Kieuthietke = "Dầm";
    TTietDien c;
    c.TenTietDien = "C30";
    c.Kieuthietke = "Cột";
    model().DsTietDien = {d, c};
    // The type is reached in two steps: the member's TD finds the section, here "d22" for "D22",
    // and the section's Kieuthietke is compared with the text asked for. Both steps ignore case.
    for (TGraphLine& t : model().MangThanh) t.TD = t.Parallel == 3 ? "C30" : "d22"; // section names ignore case
    doHoa->Chon = true;
    doHoa->SelectFramebyThietKe("DẦM");
    EXPECT_EQ(selectedMembers().size(), 8u);
    EXPECT_EQ(byLabel(doc3D(), "Thanh", "9")->color, 3);
    // removing: only selected matching members, back to colour 0
    model().MangThanh[0].select = true;
    doHoa->Chon = false;
    doHoa->SelectFramebyThietKe("dầm");
    // Member 1 is a column with section C30, so taking away the eight beams leaves it selected.
    EXPECT_EQ(selectedMembers(), (std::vector<int>{1}));
    EXPECT_EQ(byLabel(doc3D(), "Thanh", "9")->color, 0);
    EXPECT_EQ(byLabel(doc2D(), "Thanh", "16")->color, 0);
    // by section: the name must match exactly
    doHoa->Chon = true;
    // The beams carry "d22", so "D22" adds nothing here, although the search by design type
    // accepted that difference.
    doHoa->SelectFramesBySection("D22");
    EXPECT_EQ(selectedMembers(), (std::vector<int>{1}));
    doHoa->SelectFramesBySection("C30");
    EXPECT_EQ(selectedMembers().size(), 8u);
}

TEST_F(Selection, SlabsByKindAndSection) {
    for (int i = 1; i <= 3; ++i) {
        TShell s;
        s.Ten = i;
        s.kieusan = 1;
        s.TD = "SAN10";
        model().MangTam.push_back(s);
    }
    model().MangTam[2].select = true;
    // Panel 1 is drawn in both views, panel 2 in 3D only and panel 3 in neither. One drawing is
    // enough for a panel to be selected.
    slabLine(doc3D(), 1);
    slabLine(doc2D(), 1);
    slabLine(doc3D(), 2);
    doHoa->Chon = true;
    doHoa->SelectShellsByStyle(1);
    EXPECT_TRUE(model().MangTam[0].select);
    EXPECT_TRUE(model().MangTam[1].select);
    EXPECT_TRUE(model().MangTam[2].select); // drawn in neither view: keeps its flag
    doHoa->Chon = false;
    doHoa->SelectShellsBySection("SAN10");
    EXPECT_FALSE(model().MangTam[0].select);
    EXPECT_TRUE(model().MangTam[2].select);
    // Deselected slabs take colour 9, not the 0 they were drawn with.
    for (const cad::Entity* e : on(doc3D(), "Tam")) EXPECT_EQ(e->color, 9);
    EXPECT_EQ(on(doc2D(), "Tam")[0]->color, 9);
}

TEST_F(Selection, AllOfAKind) {
    doHoa->Chonphantu = 10;
    doHoa->ChonToanBo();
    EXPECT_EQ(selectedMembers().size(), 16u); // columns too
    for (const cad::Entity* e : on(doc3D(), "Thanh")) EXPECT_EQ(e->color, 3);
    EXPECT_FALSE(model().MangNut[0].select);
    // The selection set is still in the document afterwards, but holds nothing.
    EXPECT_EQ(doc3D().findSelectionSet("CHONTHANH")->count(), 0);
}

// Node markers in 2D within 10 mm of the plane, although the square is drawn only within 1 mm.
TEST_F(Selection, AllNodesMarkNodesNearThePlane) {
    model().MangTang = {tang(0), tang(3.0), tang(7)};
    // With the plane at 3.0 m, nodes 5, 6 and 7 are off by 5, 0 and 20 mm. Node 5 therefore gets a
    // marker but has no square, node 6 has both, and node 7 has no marker in the plan.
    model().MangNut[4].z = 3.005;
    model().MangNut[5].z = 3.0;
    model().MangNut[6].z = 3.02;
    doHoa->Cp = {"XY", 0, 0, 1};
    doc2D().eraseAll();
    doHoa->DrawAllJoint(1);
    doHoa->Chonphantu = 1;
    doHoa->ChonToanBo();
    for (const T3DPoint& p : model().MangNut) EXPECT_TRUE(p.select);
    std::vector<std::string> marked;
    for (const cad::Entity* e : on(doc2D(), "Temp", "VDPOINT")) marked.push_back(e->label);
    EXPECT_EQ(marked, (std::vector<std::string>{"5", "6"})); // 3.02 m is off by 20 mm
    EXPECT_EQ(square(doc2D(), 5), nullptr);
    EXPECT_EQ(square(doc2D(), 6)->color, 3);
    EXPECT_EQ(count(doc3D(), "Temp", "VDPOINT"), 12);
    // again: one marker per node and view
    doHoa->ChonToanBo();
    EXPECT_EQ(count(doc3D(), "Temp", "VDPOINT"), 12);
}

TEST_F(Selection, ClearingByKind) {
    TMangMongDon_Coc f;
    f.Ten = 1;
    f.Select = true;
    project.foundations.DsMangMongDon_Coc = {f};
    cad::Entity& outline = doc2D().addRect({0, 0, 0}, 10, 10);
    doc2D().setLayer(outline, "aMong");
    outline.color = 3;
    model().MangThanh[12].select = true;
    model().MangNut[0].select = true;
    doHoa->Chontheotennut("9");
    doHoa->Chonphantu = 8;
    // With false, only the kind named by Chonphantu is cleared, here the footings with their
    // outline colour. Members, nodes and the marker of node 9 stay until the call with true, which
    // clears them whatever Chonphantu says.
    doHoa->Huychon(false);
    EXPECT_FALSE(project.foundations.DsMangMongDon_Coc[0].Select);
    EXPECT_EQ(outline.color, 0);
    EXPECT_TRUE(model().MangThanh[12].select);
    EXPECT_TRUE(model().MangNut[0].select);
    EXPECT_EQ(count(doc2D(), "Temp"), 1);
    // a node carrying two markers (drawn again while selected) loses both
    doc3D().setLayer(doc3D().addPoint({0, 0, 0}), "Temp");
    doc3D().item(doc3D().count() - 1).label = "9";
    doHoa->Huychon(true);
    EXPECT_EQ(count(doc2D(), "Temp"), 0);
    EXPECT_EQ(count(doc3D(), "Temp"), 0);
    EXPECT_TRUE(selectedMembers().empty());
    EXPECT_FALSE(model().MangNut[0].select);
    EXPECT_EQ(square(doc3D(), 9)->color, 0);
}

TEST_F(Selection, ByDirection) {
    // Despite its name the call adds to the selection. Direction 0 finds nothing, 2 finds four
    // beams, and 3 adds the eight columns without dropping the beams, which makes 12.
    doHoa->VDDeSelect(0);
    EXPECT_TRUE(selectedMembers().empty());
    doHoa->VDDeSelect(2);
    EXPECT_EQ(selectedMembers(), (std::vector<int>{11, 12, 15, 16}));
    EXPECT_EQ(byLabel(doc2D(), "Thanh", "15")->color, 3);
    doHoa->VDDeSelect(3);
    EXPECT_EQ(selectedMembers().size(), 12u);
}

TEST_F(Selection, InclinedMembersFollowTheirTicks) {
    model().MangThanh[12].Parallel = 0;
    model().MangThanh[12].TenTD = "X1";
    model().MangThanh[13].Parallel = 0;
    model().MangThanh[13].TenTD = "X2";
    model().MangThanh[13].select = true;
    // The pairs hold the member number and its tick, not the TenTD name. "Y" selects, and "N"
    // takes a selected member out and leaves it in colour 1 in both views.
    doHoa->ChonThanhXienIn3DView({{"13", "Y"}, {"14", "N"}});
    EXPECT_TRUE(model().MangThanh[12].select);
    EXPECT_FALSE(model().MangThanh[13].select);
    EXPECT_EQ(byLabel(doc3D(), "Thanh", "13")->color, 3);
    EXPECT_EQ(byLabel(doc3D(), "Thanh", "14")->color, 1);
    EXPECT_EQ(byLabel(doc2D(), "Thanh", "14")->color, 1);
}

TEST_F(Selection, DeselectColoursOfTheListWalkers) {
    doHoa->Chonphantu = 0;
    doHoa->ChonToanBo();
    doHoa->Chonphantu = 1;
    doHoa->ChonToanBo();
    // These two only recolour the entities of the view they are given. The flags stay set and the
    // 2D view keeps colour 3, which is why member 14 still shows it at the end.
    doHoa->HuychonPhanTu(vd3D);
    doHoa->HuyChonNut(vd3D);
    for (const cad::Entity* e : on(doc3D(), "Thanh")) EXPECT_EQ(e->color, 1);
    for (const cad::Entity* e : on(doc3D(), "Nut")) EXPECT_EQ(e->color, 5);
    EXPECT_EQ(selectedMembers().size(), 16u); // flags are not touched
    doHoa->BoChontheotenthanh(13);
    EXPECT_EQ(byLabel(doc2D(), "Thanh", "13")->color, 0);
    EXPECT_EQ(byLabel(doc2D(), "Thanh", "14")->color, 3);
}

} // namespace
} // namespace kp::test
