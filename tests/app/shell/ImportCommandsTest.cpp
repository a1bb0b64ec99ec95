#include "ShellFixture.h"

#include <QComboBox>

#include <fstream>

namespace kp::test {
namespace {

// Two storeys of a one-bay frame in the XZ plane and a parallel frame at y = 5, in metres.
const char* const kKhung = R"(HETHONG
DONVI=T,M
NUT
1 0 0 0
2 6 0 0
3 0 0 3.5
4 6 0 3.5
5 0 5 0
6 6 5 0
7 0 5 3.5
8 6 5 3.5
PTTHANH
1 1 3
2 2 4
3 3 4
4 5 7
5 6 8
6 7 8
7 3 7
8 4 8
DNTIETDIEN
C1 CN,0.3,0.3
D1 CN,0.22,0.5
TDTHANH
TC TD=D1
1,2,4,5 TD=C1
DKBIEN
1,2,5,6 BIENC=1
TAITRONG 1
THTAI 1 TINHTAI
TAITHANH
3 QZ=0,-1,1,-1
KETTHUC
)";

class ImportCommand : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        file = startOnProject();
        notifier.clear();
    }
    fs::path writeQzd(const std::string& name, const std::string& text) {
        const fs::path f = projects() / name;
        std::ofstream(f, std::ios::binary) << text;
        return f;
    }
    fs::path file;
};

TEST_F(ImportCommand, ImportsTheFileAsAnUnsavedProjectBesideIt) {
    TFormMain& w = window();
    const fs::path src = writeQzd("Khung.qzd", kKhung);
    nextFile = src.string();
    ASSERT_TRUE(kp::ImportCommands(w).tbLayDLtuKELVANEClick());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Nhập công trình từ Kelvane cũ");
    EXPECT_EQ(requests[0].filter, "Tệp tin Kelvane (*.qzd)");

    const ProjectTables& p = w.project();
    EXPECT_EQ(p.CongTrinh.TepVesk, (projects() / "Khung.tzk").string());
    EXPECT_NE(w.windowTitle().toStdString().find("-[" + (projects() / "Khung.tzk").string() + "]"), std::string::npos);
    EXPECT_EQ(w.statusText(3).toStdString(), "TCVN 5574-2012");
    EXPECT_EQ(w.statusText(4).toStdString(), "Đơn vị: Tấn-m");
    ASSERT_EQ(w.CbTHTai()->count(), 1);
    EXPECT_EQ(w.CbTHTai()->currentText().toStdString(), "TINHTAI");

    const Model& m = p.model;
    EXPECT_EQ(m.MangThanh[0].Parallel, 3);
    EXPECT_EQ(m.MangThanh[0].TD, "C1TDCT");
    EXPECT_EQ(m.MangThanh[2].Parallel, 1);
    EXPECT_EQ(m.MangThanh[6].Parallel, 2);
    EXPECT_EQ(m.LayIDTietDien("C1TDCT") >= 0, true);
    // The grid from the nodes: axes at x = 0, 6, y = 0, 5 and levels at 0 and 3.5; members are named.
    EXPECT_EQ(m.MangTrucX.size(), 2u);
    EXPECT_EQ(m.MangTrucY.size(), 2u);
    EXPECT_EQ(m.MangTang.size(), 2u);
    for (const TGraphLine& t : m.MangThanh) EXPECT_FALSE(t.TenTD.empty()) << t.Ten;
    // The system database has slab sections: the upper storey gets its panel.
    EXPECT_FALSE(m.MangTam.empty());
    for (const TShell& s : m.MangTam) EXPECT_EQ(s.TD, "SAN10");
    EXPECT_FALSE(fs::exists(projects() / "Khung.tzk")); // written by the first save only
    EXPECT_FALSE(p.CongTrinhThayDoi);
    for (const auto& msg : notifier.messages()) ADD_FAILURE() << msg.caption << ": " << msg.text;
    grabIfAsked("qzd-import");
}

// A file with two nodes on one point (9 at node 3's place) and a member from it that repeats member 3: the
// import merges the node and leaves the member out, and says which in a message after the import.
TEST_F(ImportCommand, AMergedNodeAndADroppedMemberAreNamed) {
    std::string text = kKhung;
    text.replace(text.find("PTTHANH\n"), 8, "9 0 0 3.5\nPTTHANH\n");
    text.replace(text.find("DNTIETDIEN\n"), 11, "9 9 4\nDNTIETDIEN\n");
    nextFile = writeQzd("Trung.qzd", text).string();
    ASSERT_TRUE(kp::ImportCommands(window()).tbLayDLtuKELVANEClick());
    const Model& m = window().project().model;
    EXPECT_EQ(m.MangNut.size(), 8u);
    EXPECT_EQ(m.MangThanh.size(), 8u);
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].text, "Các nút trùng vị trí đã được gộp (1 nút): nút 9 vào nút 3.\r"
                                           "Các thanh không được nhập (1 thanh): thanh 9 (trùng thanh 3).");
}

TEST_F(ImportCommand, CancelledDialogOrDamagedFileLeavesTheOpenProject) {
    const OpenProjectState s = openProjectState();
    TFormMain& w = window();
    EXPECT_FALSE(kp::ImportCommands(w).tbLayDLtuKELVANEClick()); // nextFile empty: the dialog is cancelled
    expectOpenProjectUnchanged(s);

    std::string hong = kKhung;
    hong.replace(hong.find("4 6 0 3.5"), 9, "4 6 0 3,5");
    nextFile = writeQzd("Hong.qzd", hong).string();
    EXPECT_FALSE(kp::ImportCommands(w).tbLayDLtuKELVANEClick());
    expectOpenProjectUnchanged(s);
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].caption, "Thông Báo");
    EXPECT_NE(notifier.messages()[0].text.find("Dòng 7"), std::string::npos) << notifier.messages()[0].text;
}

TEST_F(ImportCommand, CancelAtTheSaveQuestionChangesNothing) {
    TFormMain& w = window();
    w.project().CongTrinhThayDoi = true;
    const OpenProjectState s = openProjectState();
    nextFile = writeQzd("Khung.qzd", kKhung).string();
    notifier.scriptAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(kp::ImportCommands(w).tbLayDLtuKELVANEClick());
    expectOpenProjectUnchanged(s);
    EXPECT_TRUE(requests.empty());
}

} // namespace
} // namespace kp::test
