#include "PlaneFixture.h"
#include "RecordingLoadGraphics.h"

namespace kp::test {
namespace {

class ViewState : public PlaneFixture {
protected:
    void SetUp() override {
        buildPlaneFrame();
        doHoa->setLoadGraphics(&load);
        show("XY", 1);
        load.calls.clear();
    }
    RecordingLoadGraphics load;
};

TEST_F(ViewState, SameStateOf2DErasesNothingAndKeepsLabels) {
    const int before = doc2D().count();
    vd2D.setCaption("old");
    doHoa->ThayDoiTrangThaiSoDo(vd3D, vd2D, eTheHienSoDo::eTaiTrong, true, true);
    EXPECT_TRUE(load.calls.empty());
    EXPECT_EQ(doc2D().count(), before);
    EXPECT_EQ(vd2D.caption(), "Mặt phẳng XY [Z=3.5]-[TT]");
}

TEST_F(ViewState, LeavingLoadsIn2DErasesThemAndResetsTheLabelMode) {
    doHoa->setHienThi(eKieuHienThi::eTietDien);
    host.tenTHBieuDo = "TH1";
    host.tenNoiLucBieuDo = "Lực dọc";
    doHoa->ThayDoiTrangThaiSoDo(vd3D, vd2D, eTheHienSoDo::eNoiLuc, true, false);
    ASSERT_FALSE(load.calls.empty());
    EXPECT_EQ(load.calls.front(), "XoaToanBoTaiTrongNew(0,1,1,0)");
    EXPECT_EQ(doHoa->HienThiSoDo2D, eTheHienSoDo::eNoiLuc);
    EXPECT_EQ(doHoa->HienThi(), eKieuHienThi::eTenThanh);
    EXPECT_EQ(vd2D.caption(), "Mặt phẳng XY [Z=3.5]-[TH1]-[Lực dọc]");
    EXPECT_FALSE(texts("Tenthanh").empty());
    // back to the scheme keeps the label mode and erases the force drawings
    doHoa->setHienThi(eKieuHienThi::eTietDien);
    load.calls.clear();
    doHoa->ThayDoiTrangThaiSoDo(vd3D, vd2D, eTheHienSoDo::eSoDo, true, false);
    EXPECT_EQ(load.calls, std::vector<std::string>{"XoaNoiLuc(0,1,1,0)"});
    EXPECT_EQ(doHoa->HienThi(), eKieuHienThi::eTietDien);
    EXPECT_EQ(vd2D.caption(), "Mặt phẳng XY [Z=3.5]");
}

TEST_F(ViewState, Switching3DErasesItsOldDrawingsEvenWhenNotActive) {
    for (bool active : {false, true}) {
        doHoa->HienThiSoDo3D = eTheHienSoDo::eTaiTrong;
        load.calls.clear();
        doHoa->ThayDoiTrangThaiSoDo(vd3D, vd2D, eTheHienSoDo::eSoDo, false, active);
        EXPECT_EQ(load.calls, std::vector<std::string>{"XoaToanBoTaiTrongNew(1,0,1,0)"}) << active;
        EXPECT_EQ(vd3D.caption(), "Hiển thị không gian 3D");
    }
    // the same state erases all the same
    doHoa->HienThiSoDo3D = eTheHienSoDo::ePhanLuc;
    load.calls.clear();
    doHoa->ThayDoiTrangThaiSoDo(vd3D, vd2D, eTheHienSoDo::ePhanLuc, false, false);
    EXPECT_EQ(load.calls, std::vector<std::string>{"XoaNoiLuc(1,0,1,0)"});
}

// "Cả hai cửa sổ": both windows take the diagram state (the 3D view draws force diagrams only in that
// state), the 3D window's old load drawings are erased by what it showed, and both titles name the diagram.
TEST_F(ViewState, BothWindowsTakeTheDiagramAndTheirTitlesNameIt) {
    doHoa->HienThiSoDo3D = eTheHienSoDo::eTaiTrong;
    doHoa->HienThiSoDo2D = eTheHienSoDo::eSoDo;
    host.tenTHBieuDo = "TH1";
    host.tenNoiLucBieuDo = "M3 (T.m)";
    doHoa->ThayDoiTrangThaiSoDo(vd3D, vd2D, eTheHienSoDo::eNoiLuc, true, true);
    EXPECT_EQ(doHoa->HienThiSoDo3D, eTheHienSoDo::eNoiLuc);
    EXPECT_EQ(doHoa->HienThiSoDo2D, eTheHienSoDo::eNoiLuc);
    ASSERT_FALSE(load.calls.empty());
    EXPECT_EQ(load.calls.front(), "XoaToanBoTaiTrongNew(1,0,1,0)");
    EXPECT_EQ(vd3D.caption(), "Hiển thị không gian 3D-[TH1]-[M3 (T.m)]");
    EXPECT_EQ(vd2D.caption(), "Mặt phẳng XY [Z=3.5]-[TH1]-[M3 (T.m)]");
    // Another diagram in both: the titles follow it.
    host.tenNoiLucBieuDo = "M2 (T.m)";
    doHoa->ThayDoiTrangThaiSoDo(vd3D, vd2D, eTheHienSoDo::eNoiLuc, true, true);
    EXPECT_EQ(vd3D.caption(), "Hiển thị không gian 3D-[TH1]-[M2 (T.m)]");
    EXPECT_EQ(vd2D.caption(), "Mặt phẳng XY [Z=3.5]-[TH1]-[M2 (T.m)]");
}

TEST_F(ViewState, DisplacementsKeepBothCaptions) {
    vd2D.setCaption("2D");
    vd3D.setCaption("3D");
    doHoa->ThayDoiTrangThaiSoDo(vd3D, vd2D, eTheHienSoDo::eChuyenVi, true, false);
    doHoa->ThayDoiTrangThaiSoDo(vd3D, vd2D, eTheHienSoDo::eChuyenVi, false, false);
    EXPECT_EQ(vd2D.caption(), "2D");
    EXPECT_EQ(vd3D.caption(), "3D");
}

TEST_F(ViewState, RebuildDrawsResultsOfThePlaneAndNodeLoads) {
    // a node load of the current case on a node of the plan
    model().MangNut[static_cast<size_t>(tenNut(1, 0, 1) - 1)].TT = {TTaiNut{0, 0, -5, 0, 0, 0}};
    show("XY", 1);
    EXPECT_EQ(load.count("DrawJointLoad 0 " + std::to_string(tenNut(1, 0, 1) - 1)), 1);
    EXPECT_EQ(load.count("DrawAllFrameLoad 0(1,0,1,1)"), 1);
    EXPECT_EQ(load.count("DrawFrameForce(1,0,1,1,0)"), 1);
    EXPECT_EQ(load.count("DrawJointForce(1,0,1,1,0)"), 1);
}

} // namespace
} // namespace kp::test
