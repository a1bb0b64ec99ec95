/*
 * Checks that s2k text is turned into a ProjectTables model, and that input the reader cannot take
 * is turned down with an exact message. Most tests take the sample model kMoHinh, replace one
 * piece of it, read the result through docS2k and look at ok and loi in the returned KetQuaDoc or
 * at the model in ProjectTables. Others build large models in a loop, or write real files so that
 * DocTepS2k also goes through opening and layout recognition. Expected messages quote line numbers
 * of the sample, so its text and the case tables have to change together.
 */
#include "app/project/import/DocTepS2k.h"

#include "../io/SampleProject.h"

#include "shared/util/InputLimits.h"
#include "shared/util/NumberLimits.h"
#include "tests/platform/files/UnreadableFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

namespace kp::s2k {
namespace {

const char* const kMoHinh = R"(SYSTEM
DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=M  FORCE=KN

JOINT
4 X=0 Y=0 Z=0
7 X=0 Y=0 Z=3
8 X=6 Y=0 Z=3
9 X=6 Y=0 Z=0
12 X=1.5 Y=0 Z=3
13 X=6.0002 Y=0 Z=0

RESTRAINT
ADD=4 DOF=U1,U2,U3
ADD=9 DOF=U3
ADD=99 DOF=U1

FRAME SECTION
NAME=B30X50 MAT=CONC SH=R T=0.5,0.3
NAME=TRON MAT=CONC SH=P T=0.4
NAME=IPE MAT=STEEL SH=I T=0.3,0.15,0.01,0.007

FRAME
3 J=4,7 SEC=B30X50 NSEG=2 ANG=90
5 J=7,8 SEC=B30X50 NSEG=2 ANG=0
6 J=13,8 SEC=TRON NSEG=2 ANG=0

LOAD
NAME=DEAD SW=1
TYPE=DISTRIBUTED SPAN
ADD=3 RD=0,1 UZ=-10,-10
ADD=3 RD=0.5,0.5 UZ=-10,-10
ADD=5 RD=0,1 U2=2,3
NAME=LIVE
TYPE=DISTRIBUTED SPAN
ADD=5 RD=0,0.5 UX=1,1
NAME=WIND SW=0

)";

// Reads from memory, without a file on disk or the layout check, with the sample system data as
// the second argument. The caller passes a fresh ProjectTables for each reading, so nothing
// carries over from one case to the next.
KetQuaDoc docS2k(const std::string& text, ProjectTables& p) {
    return DocVanBanS2k(text, test::heThongFile(), p);
}

// The expected values mix what the text says with what the reader adds: the standard "TCVN
// 356-2005", the design type "DAM1" and the material "BTB20" occur nowhere in the sample.
TEST(DocTepS2k, ReadsEveryBlock) {
    ProjectTables p;
    const KetQuaDoc kq = docS2k(kMoHinh, p);
    ASSERT_TRUE(kq.ok) << kq.loi;
    const Model& m = p.model;
    EXPECT_EQ(p.CongTrinh.DVGocDai, "M");
    EXPECT_EQ(p.CongTrinh.DVMoiLuc, "KN");
    EXPECT_EQ(p.CongTrinh.TCTK.Dam, "TCVN 356-2005");
    EXPECT_FALSE(m.DsVatLieu.empty());
    EXPECT_FALSE(m.DsKieuThietKe.empty());
    // Node 12 is used by no member and goes with the clean-up; 13 is 0.0002 from 9, within the
    // clean-up's 0.001, and merges into it.
    ASSERT_EQ(m.LayTTNut(12), -1);
    EXPECT_EQ(m.LayTTNut(13), -1);
    // LayTTNut turns a joint number of the file into an index of MangNut and gives -1 for a joint
    // that is gone. The test has to stop here on a negative value, because the next line uses it
    // as an index.
    ASSERT_GE(m.LayTTNut(4), 0);
    // One digit for each of the six degrees of freedom, in the order U1, U2, U3, R1, R2, R3:
    // U1,U2,U3 gives "111000" and U3 alone "001000". Joint 9 keeps its own restraint after 13 has
    // merged into it, and the restraint on the absent joint 99 does not make the reading fail.
    EXPECT_EQ(m.MangNut[m.LayTTNut(4)].DKB, "111000");
    EXPECT_EQ(m.MangNut[m.LayTTNut(9)].DKB, "001000");
    EXPECT_EQ(m.MangNut[m.LayTTNut(7)].DKB, "000000");

    // Three sections are in the text but two are kept: IPE has SH=I, and only rectangles (SH=R)
    // and circles (SH=P) are imported. For a rectangle, T gives the height first and then the
    // width.
    ASSERT_EQ(m.DsTietDien.size(), 2u);
    EXPECT_EQ(m.DsTietDien[0].TenTietDien, "B30X50");
    EXPECT_DOUBLE_EQ(m.DsTietDien[0].Chieucao, 0.5);
    EXPECT_DOUBLE_EQ(m.DsTietDien[0].Chieurong, 0.3);
    EXPECT_EQ(m.DsTietDien[0].Kieuthietke, "DAM1");
    EXPECT_EQ(m.DsTietDien[0].LoaiVatLieu, "BTB20");
    EXPECT_EQ(m.DsTietDien[1].LoaiTietDien, 1);
    EXPECT_DOUBLE_EQ(m.DsTietDien[1].Chieucao, 0.4);

    ASSERT_EQ(m.MangThanh.size(), 3u);
    ASSERT_EQ(m.DsTruongHopTai.size(), 3u);
    EXPECT_EQ(m.DsTruongHopTai[0].Kieutai, "TT");
    EXPECT_DOUBLE_EQ(m.DsTruongHopTai[0].HesoTLBT, 1);
    EXPECT_EQ(m.DsTruongHopTai[1].Kieutai, "HT1");
    EXPECT_EQ(m.DsTruongHopTai[2].Kieutai, "KHONGTH");
    EXPECT_EQ(m.DsTruongHopTai[2].Tentai, "WIND");

    // Members are renumbered from 1 without gaps: the file's 3, 5 and 6 become 1, 2 and 3. The
    // loop below therefore finds a member by its section and angle, not by its number in the file.
    for (std::size_t k = 0; k < m.MangThanh.size(); ++k) EXPECT_EQ(m.MangThanh[k].Ten, static_cast<int>(k + 1));
    // Set once the column, the member with angle 90, has been met. Without it the checks inside
    // the loop would pass unnoticed if no member matched.
    bool coCot = false;
    for (const TGraphLine& t : m.MangThanh) {
        if (t.TD == "B30X50" && t.beta == 90) {
            coCot = true;
            ASSERT_EQ(t.TT[0].SoTTT, 1); // RD=0.5,0.5 adds nothing
            // TT is indexed by load case from 0, but the loads in Tai start at 1. The values read
            // as kind 20, then position 0 with -10 and position 1 with -10, from "RD=0,1
            // UZ=-10,-10".
            EXPECT_EQ(t.TT[0].Tai[1], (TTaiThanh{20, 0, -10, 1, -10, 0, 0, 0, 0}));
        }
        if (t.TD == "TRON") {
            // Frame 6 runs from 13 to 8 in the file; after the merge its ends are 8 and 9.
            // Comparing the smaller and the larger end leaves the direction of the member open.
            EXPECT_EQ(std::min(t.StartPoint, t.StopPoint), 8);
            EXPECT_EQ(std::max(t.StartPoint, t.StopPoint), 9);
        }
        if (t.TD == "B30X50" && t.beta == 0) {
            ASSERT_EQ(t.TT[0].SoTTT, 1);
            // The kind follows the direction of the load: U2 on frame 5 in DEAD gives 16, UX on
            // the same frame in LIVE gives 18, and UZ on the column above gave 20.
            EXPECT_EQ(t.TT[0].Tai[1].Kieu, 16);
            ASSERT_EQ(t.TT[1].SoTTT, 1);
            EXPECT_EQ(t.TT[1].Tai[1].Kieu, 18);
        }
    }
    EXPECT_TRUE(coCot);
}

// Each case swaps the first occurrence of sua for thay and expects canCo somewhere in the message.
// A bad value is reported with its line, an unusable unit with the text found, and a misspelt
// block heading with the name of the block that is then missing.
TEST(DocTepS2k, UnitsAndDamagedLines) {
    struct Case {
        std::string sua, thay;
        const char* canCo;
    } cases[] = {
        {"LENGTH=M", "LENGTH=IN", "không hỗ trợ hệ đơn vị"},
        {"LENGTH=M  FORCE=KN", "LENGTH=NaN  FORCE=inf", "Đơn vị trong tệp: LENGTH=\"NaN\", FORCE=\"inf\""},
        {"7 X=0 Y=0 Z=3", "7 X=0 Y=abc Z=3", "Dòng 6: Y= \"abc\""},
        {"5 J=7,8", "5 J=7,x", "Dòng 24: J="},
        {"ADD=5 RD=0,1 U2=2,3", "ADD=5 RD=0,1 U2=2,q", "Dòng 32"},
        {"RESTRAINT", "RESTRAIN", "RESTRAINT"},
    };
    for (const Case& c : cases) {
        std::string text = kMoHinh;
        text.replace(text.find(c.sua), c.sua.size(), c.thay);
        ProjectTables p;
        const KetQuaDoc kq = docS2k(text, p);
        EXPECT_FALSE(kq.ok) << c.thay;
        EXPECT_NE(kq.loi.find(c.canCo), std::string::npos) << kq.loi;
    }
}

// The table layout that SAP2000 writes since version 8, as a user export and as the automatic copy.
const char* const kDangBang = R"(File C:\Models\Khung.s2k was saved on 3/14/22 at 9:05:11

TABLE:  "PROGRAM CONTROL"
   ProgramName=SAP2000   Version=22.0.0   CurrUnits="KN, m, C"

TABLE:  "JOINT COORDINATES"
   Joint=1   CoordSys=GLOBAL   CoordType=Cartesian   XorR=0   Y=0   Z=0
   Joint=2   CoordSys=GLOBAL   CoordType=Cartesian   XorR=0   Y=0   Z=3

END TABLE DATA
)";

// The table layout has to be recognised before units are looked at: the copy in Kip, in, F gets
// the same refusal as the one in KN, m, C. A block file with unsupported units gets the units
// message instead, and text of neither layout is read as blocks and fails on the missing SYSTEM.
TEST(DocTepS2k, TheTableLayoutIsRecognisedAndRefusedByName) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kp_s2k_dangbang";
    std::filesystem::create_directories(dir);
    std::string kip = kDangBang;
    kip.replace(kip.find("KN, m, C"), 8, "Kip, in, F");
    std::string khongDong1 = kDangBang; // the automatic copy may begin at its first table
    khongDong1.erase(0, khongDong1.find("TABLE:"));
    struct Case {
        const char* file;
        std::string text;
        const char* message; // nullptr: the table-layout refusal naming the file
    } cases[] = {
        {"Khung.s2k", kDangBang, nullptr},
        {"Khung.$2k", khongDong1, nullptr},
        {"KipIn.s2k", kip, nullptr},
        {"BlockKip.s2k", std::string(kMoHinh).replace(std::string(kMoHinh).find("LENGTH=M"), 8, "LENGTH=IN"),
         "Phần mềm Kelvane không hỗ trợ hệ đơn vị sử dụng trên."},
        {"Rac.s2k", "không phải mô hình\nmột dòng nữa\n", "Có lỗi khi đọc tệp tin\rThiếu khối SYSTEM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path f = dir / c.file;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before DocTepS2k opens the file. Binary mode keeps the bytes as written.
        std::ofstream(f, std::ios::binary) << c.text;
        ProjectTables p;
        const KetQuaDoc kq = DocTepS2k(f.string(), test::heThongFile(), p);
        EXPECT_FALSE(kq.ok);
        if (c.message) {
            // Position 0 means the message must begin with this text; anything may follow it.
            EXPECT_EQ(kq.loi.find(c.message), 0u) << kq.loi;
        } else {
            EXPECT_EQ(kq.loi, "Tệp " + f.string() +
                                  " được ghi theo dạng bảng của SAP2000 phiên bản 8 trở về sau; hãy xuất mô hình sang "
                                  "cơ sở dữ liệu (Access) và dùng lệnh \"Phần mềm SAP/ETABS\"");
        }
    }
    // The loop uses only EXPECT checks, which do not leave the test, so the folder is removed even
    // after a failed case.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(NhanDangTep(kMoHinh), DangTep::Khoi);
    // A byte order mark in front must not hide the table layout. The next check is the opposite
    // trap: a first line starting with "File" is not enough to make a file a table export.
    EXPECT_EQ(NhanDangTep("\xEF\xBB\xBF" + std::string(kDangBang)), DangTep::Bang);
    EXPECT_EQ(NhanDangTep("File notes.txt was written by hand\nSYSTEM\n"), DangTep::Khoi);
}

// Loads of the kinds the reader does not take are counted by kind; members of sections it cannot design
// are imported and named in the closing message.
TEST(DocTepS2k, LoadsAndSectionsLeftOutAreCountedAndNamed) {
    std::string text = kMoHinh;
    // The replaced length 15 is that of "NAME=WIND SW=0" with its line break. The new lines stay
    // ahead of the blank line, and so inside the LOAD block.
    text.replace(text.find("NAME=WIND SW=0\n"), 15,
                 "NAME=WIND SW=0\nTYPE=FORCE\nADD=7 UX=5\nTYPE=CONCENTRATED SPAN\nADD=5 RD=0.5 UZ=-3\n"
                 "TYPE=DISTRIBUTED SPAN\nADD=77 RD=0,1 UZ=-1,-1\n");
    text.replace(text.find("5 J=7,8 SEC=B30X50"), 18, "5 J=7,8 SEC=IPE");
    ProjectTables p;
    const KetQuaDoc kq = docS2k(text, p);
    ASSERT_TRUE(kq.ok) << kq.loi;
    ASSERT_EQ(kq.taiKhongNhap.size(), 2u);
    EXPECT_EQ(kq.taiKhongNhap[0].kieu, "FORCE");
    EXPECT_EQ(kq.taiKhongNhap[0].so, 1);
    EXPECT_EQ(kq.taiKhongNhap[1].kieu, "CONCENTRATED SPAN");
    EXPECT_EQ(kq.taiKhongNhap[1].so, 1);
    EXPECT_EQ(kq.soTaiPhanBoBoQua, 2); // frame 77 and the load from 0.5 to 0.5
    ASSERT_EQ(p.model.MangThanh.size(), 3u);
    const std::string tb = ThongBaoKetThuc(kq, p.model);
    // The 4 in the heading is the sum of the groups: 1 joint force, 1 concentrated load and 2
    // distributed loads. Frame 5 still counts among the three members although its section IPE is
    // not imported.
    EXPECT_EQ(tb, "4 tải trọng không được nhập:\r- 1 lực tại nút (TYPE=FORCE)\r- 1 lực tập trung trên thanh "
                  "(TYPE=CONCENTRATED SPAN)\r- 2 tải phân bố trên thanh không tìm thấy thanh, có hướng không được hỗ "
                  "trợ hoặc có đoạn tải dài 0\r\r1 thanh dùng tiết diện mà chương trình không thiết kế được (chỉ "
                  "tiết diện chữ nhật và tròn được nhập); các thanh này được nhập với tên tiết diện của chúng:\r- "
                  "\"IPE\": 1 thanh");
    ProjectTables q;
    const KetQuaDoc sach = docS2k(kMoHinh, q);
    ASSERT_TRUE(sach.ok);
    EXPECT_EQ(sach.soTaiPhanBoBoQua, 1); // the load from 0.5 to 0.5
}

// Hostile values: each is refused with a message that names the line and the column, quotes at most 200
// characters of the value, and the model read so far is dropped by the caller.
TEST(DocTepS2k, ImpossibleNumbersAndRunawayTextsAreRefused) {
    // Longer than the limit of 4096 characters for a name, and far longer than the 200 characters
    // a message may quote.
    const std::string dai(5000, 'W');
    struct Case {
        const char* name;
        std::string sua, thay;
        std::string canCo;
    } cases[] = {
        {"inf coordinate", "8 X=6 Y=0 Z=3", "8 X=inf Y=0 Z=3", "Dòng 7: X= \"inf\" không phải là số"},
        {"nan coordinate", "8 X=6 Y=0 Z=3", "8 X=6 Y=nan Z=3", "Dòng 7: Y= \"nan\" không phải là số"},
        {"huge coordinate", "8 X=6 Y=0 Z=3", "8 X=6 Y=0 Z=1e300", "Dòng 7: Z= \"1e300\" nằm ngoài khoảng cho phép"},
        {"coordinate past 10,000 km", "8 X=6 Y=0 Z=3", "8 X=10000000.001 Y=0 Z=3",
         "Dòng 7: X= \"10000000.001\" nằm ngoài khoảng cho phép (-10000000 đến 10000000)"},
        {"negative size", "SH=R T=0.5,0.3", "SH=R T=-0.5,0.3", "Dòng 18: T= \"-0.5\" nằm ngoài khoảng cho phép"},
        {"size past 10 m", "SH=R T=0.5,0.3", "SH=R T=10.5,0.3", "Dòng 18: T= \"10.5\" nằm ngoài khoảng cho phép (0 đến 10)"},
        {"zero diameter", "SH=P T=0.4", "SH=P T=0", "Dòng 19: T= \"0\" phải lớn hơn 0"},
        {"diameter that rounds to 0", "SH=P T=0.4", "SH=P T=0.0004", "Dòng 19: T= \"0.0004\" nhỏ hơn 1 mm (0.001)"},
        {"width under 1 mm", "SH=R T=0.5,0.3", "SH=R T=0.5,0.0009", "Dòng 18: T= \"0.0009\" nhỏ hơn 1 mm"},
        {"position -5", "ADD=5 RD=0,1 U2=2,3", "ADD=5 RD=-5,1 U2=2,3", "Dòng 32: RD= \"-5\" nằm ngoài khoảng cho phép (0 đến 1)"},
        {"infinite load", "ADD=5 RD=0,1 U2=2,3", "ADD=5 RD=0,1 U2=2,-inf", "Dòng 32: U2= \"-inf\" không phải là số"},
        {"huge load", "ADD=5 RD=0,1 U2=2,3", "ADD=5 RD=0,1 U2=2,1e300", "Dòng 32: U2= \"1e300\" nằm ngoài"},
        {"nan self weight", "NAME=DEAD SW=1", "NAME=DEAD SW=nan", "Dòng 28: SW= \"nan\" không phải là số"},
        {"huge angle", "NSEG=2 ANG=90", "NSEG=2 ANG=1e300", "Dòng 23: ANG= \"1e300\" nằm ngoài"},
        {"joint twice", "12 X=1.5 Y=0 Z=3", "8 X=1.5 Y=0 Z=3", "Dòng 9: nút 8 đã có ở dòng 7"},
        {"frame twice", "6 J=13,8", "5 J=13,8", "Dòng 25: thanh 5 đã có ở dòng 24"},
        {"long section name", "NAME=TRON", "NAME=" + dai, "Dòng 19: NAME= \"" + dai.substr(0, 200) + "…\" dài 5000 ký tự, vượt giới hạn 4096 ký tự"},
        {"long case name", "NAME=LIVE", "NAME=" + dai, "Dòng 33: NAME= \""},
        {"257 load cases", "NAME=WIND SW=0\n", [] {
             std::string t;
             for (int k = 0; k < 255; ++k) t += "NAME=C" + std::to_string(k) + "\n";
             return t;
         }(), "Dòng 290: Khối LOAD có 257 trường hợp tải, nhiều hơn 256 trường hợp tải cho phép"},
        {"long line", "NSEG=2 ANG=0\n6", "NSEG=2 ANG=0 " + std::string(70000, 'x') + "\n6", "Dòng 24: dòng dài hơn 65536 ký tự"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = kMoHinh;
        // Guards the sample against edits: replace would throw std::out_of_range if the text to be
        // changed were no longer found.
        ASSERT_NE(text.find(c.sua), std::string::npos);
        text.replace(text.find(c.sua), c.sua.size(), c.thay);
        ProjectTables p;
        const KetQuaDoc kq = docS2k(text, p);
        EXPECT_FALSE(kq.ok);
        EXPECT_NE(kq.loi.find(c.canCo), std::string::npos) << quotedValue(kq.loi);
        // Holds for the 5000-character names and the 70,000-character tail as well, so a message
        // cannot carry a whole oversized value.
        EXPECT_LT(characterCount(kq.loi), 400u);
    }
}

// Hostile files end at once (a hang here ends the test program): many joints at one point joined by members
// that become zero-length, self-referencing and circular members, the same member given many times in both
// directions, loads naming members that the clean-up removed, and 100,000 joints of a grid.
TEST(DocTepS2k, HostileModelsAreReadWithoutHanging) {
    // Builds a complete model with joints and members numbered from 1. The callbacks receive that
    // number and return the rest of a joint line or the two ends of a member. Loads are placed in
    // the single case DEAD.
    const auto tep = [](int joints, const std::function<std::string(int)>& joint, int frames,
                        const std::function<std::string(int)>& frame, const std::string& loads = {}) {
        std::string t = "SYSTEM\nDOF=UX LENGTH=M FORCE=KN\nJOINT\n";
        for (int k = 1; k <= joints; ++k) t += std::to_string(k) + " " + joint(k) + "\n";
        t += "\nRESTRAINT\nADD=1 DOF=U1,U2,U3,R1,R2,R3\n\nFRAME SECTION\nNAME=S MAT=CONC SH=R T=0.5,0.3\n\nFRAME\n";
        for (int k = 1; k <= frames; ++k) t += std::to_string(k) + " J=" + frame(k) + " SEC=S NSEG=2 ANG=0\n";
        return t + "\nLOAD\nNAME=DEAD SW=1\nTYPE=DISTRIBUTED SPAN\n" + loads + "\n";
    };
    const auto noi = [](int a, int b) { return std::to_string(a) + "," + std::to_string(b); };
    // One load for each member number up to 50,000. In the cases that use it, the clean-up leaves
    // no member or a single one, so nearly all of these numbers refer to members that are gone.
    std::string taiMoiThanh;
    for (int k = 1; k <= 50000; ++k) taiMoiThanh += "ADD=" + std::to_string(k) + " RD=0,1 UZ=-1,-1\n";
    const struct {
        const char* name;
        std::string text;
        std::size_t joints, frames; // left after the clean-up
    } cases[] = {
        {"50,000 joints at one point, chained by members", tep(50000, [](int) { return std::string("X=1 Y=2 Z=3"); },
                                                                50000, [&](int k) { return noi(k, k % 50000 + 1); },
                                                                 taiMoiThanh),
         1, 0},
        {"self-referencing and circular members", tep(3, [](int k) { return "X=" + std::to_string(k) + " Y=0 Z=0"; },
                                                      6, [&](int k) { return k <= 3 ? noi(k, k) : noi(k - 3, k % 3 + 1); }),
         3, 3},
        {"one member 50,000 times both ways", tep(2, [](int k) { return "X=" + std::to_string(k) + " Y=0 Z=0"; },
                                                  50000, [&](int k) { return k % 2 ? noi(1, 2) : noi(2, 1); }, taiMoiThanh),
         2, 1},
        {"100,000 joints of a grid", tep(100000, [](int k) {
             // The decimal digits of k are split over X, Y and Z, so no two joints coincide: 12345
             // gives X=45, Y=23, Z=1. The clean-up must then keep all joints and members.
             return "X=" + std::to_string(k % 100) + " Y=" + std::to_string(k / 100 % 100) + " Z=" + std::to_string(k / 10000);
         }, 99999, [&](int k) { return noi(k, k + 1); }),
         100000, 99999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectTables p;
        // The launch policy makes the reading start on its own thread; a deferred one would never
        // report ready. The references to c.text and p stay valid because the loop body does not
        // end before get returns.
        auto read = std::async(std::launch::async, [&] { return docS2k(c.text, p); });
        if (read.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            std::fprintf(stderr, "%s: the reading did not end within 30 s\n", c.name);
            // A failed assertion would not help here: leaving the scope destroys the future, and
            // the destructor of one made by std::async waits for its thread. _Exit ends the
            // process without running destructors.
            std::_Exit(3);
        }
        const KetQuaDoc kq = read.get();
        ASSERT_TRUE(kq.ok) << kq.loi;
        EXPECT_EQ(p.model.MangNut.size(), c.joints);
        EXPECT_EQ(p.model.MangThanh.size(), c.frames);
    }
}

// Member k joins k to k + 1, so 501 members use all 502 joints and the clean-up has none to
// remove. All of them use S21, the last section read, while the unused S1 to S20 must still be
// kept.
TEST(DocTepS2k, ArraysGrowPastTheirFirstRoom) {
    std::string text = "SYSTEM\nDOF=UX LENGTH=M FORCE=TON\nJOINT\n";
    for (int k = 1; k <= 502; ++k) text += std::to_string(k) + " X=" + std::to_string(k) + " Y=0 Z=0\n";
    text += "\nRESTRAINT\nADD=1 DOF=U1,U2,U3,R1,R2,R3\n\nFRAME SECTION\n";
    for (int k = 1; k <= 21; ++k) text += "NAME=S" + std::to_string(k) + " MAT=CONC SH=R T=0.5,0.3\n";
    text += "\nFRAME\n";
    for (int k = 1; k <= 501; ++k)
        text += std::to_string(k) + " J=" + std::to_string(k) + "," + std::to_string(k + 1) + " SEC=S21 NSEG=2 ANG=0\n";
    text += "\nLOAD\nNAME=DEAD\n\n";
    ProjectTables p;
    const KetQuaDoc kq = docS2k(text, p);
    ASSERT_TRUE(kq.ok) << kq.loi;
    EXPECT_EQ(p.model.MangNut.size(), 502u);
    EXPECT_EQ(p.model.MangThanh.size(), 501u);
    EXPECT_EQ(p.model.DsTietDien.size(), 21u);
    EXPECT_EQ(p.model.MangNut[p.model.LayTTNut(1)].DKB, "111111");
}

TEST(DocTepS2k, WordsAndValues) {
    // Empty pieces between separators are dropped, and with a comma as separator the blank after
    // it is removed from the value too.
    EXPECT_EQ(TachTu("  a   b  c ", ' '), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(TachTu("0.5, 0.3", ','), (std::vector<std::string>{"0.5", "0.3"}));
    std::string nhieu;
    for (int k = 0; k < 30; ++k) nhieu += "w ";
    // At most 20 words are returned; the other 10 are dropped without an error.
    EXPECT_EQ(TachTu(nhieu, ' ').size(), 20u);
    EXPECT_EQ(LayGiaTriSau("SEC=", "SEC=B30X50"), "B30X50");
    // A word that does not hold the key gives an empty string.
    EXPECT_EQ(LayGiaTriSau("SEC=", "NSEG=2"), "");
    // F4 followed by "n" is not valid UTF-8, so the text has to be taken as Windows-1258.
    EXPECT_EQ(GiaiMaVanBan("C\xF4ng"), "Công"); // Windows-1258 ô
}

TEST(DocTepS2k, AFileThatDoesNotOpenIsNamed) {
    ProjectTables p;
    const KetQuaDoc kq = DocTepS2k("/nonexistent/khung.s2k", test::heThongFile(), p);
    EXPECT_FALSE(kq.ok);
    EXPECT_EQ(kq.loi, "Có lỗi khi đọc tệp tin!\rKhông đọc được tệp /nonexistent/khung.s2k: không tìm thấy tệp");
}

TEST(DocTepS2k, AFileWithoutReadPermissionIsNamed) {
    const std::filesystem::path f = std::filesystem::temp_directory_path() / "kp_s2k_khong_doc.s2k";
    std::ofstream(f) << "SYSTEM\nDOF=UX LENGTH=M FORCE=KN\n";
    // Deletes the file however the test function is left, also when it returns early. It is
    // declared before the permission is taken away so that the clean-up is already in place by
    // then.
    struct Remove {
        std::filesystem::path f;
        ~Remove() { std::filesystem::remove(f); }
    } remove{f};
    KP_UNREADABLE_OR_SKIP(locked, f.string());
    ProjectTables p;
    const KetQuaDoc kq = DocTepS2k(f.string(), test::heThongFile(), p);
    EXPECT_FALSE(kq.ok);
    EXPECT_EQ(kq.loi, "Có lỗi khi đọc tệp tin!\rKhông đọc được tệp " + f.string() + ": không có quyền đọc");
}

} // namespace
} // namespace kp::s2k
