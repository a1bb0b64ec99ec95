// What the arrangements tell before they arrange, by how the design results stand, and stored data of a
// project without design results keeping none of a design's values.

#include "app/reinforcement/StoredDesign.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kp {
namespace {

// A plain C string, so the cases below wrap it in std::string before adding more text with +. It
// also serves as the reason of a Changed design, which the message is expected to repeat word for
// word as its first line.
constexpr const char* kDoiSoDo = "Sơ đồ kết cấu đã thay đổi sau lần chạy thiết kế cuối cùng (thanh 7 đổi vị trí hoặc "
                                 "chiều dài): kết quả thiết kế không còn khớp với sơ đồ.";

// The defaults let a case name just what it needs: None and Current pass neither a reason nor
// unmatched entries and expect silence, while the Unmatched cases are Current with a filled list.
StoredDesign standing(DesignStanding s, std::string reason = {}, std::vector<std::string> unmatched = {}) {
    StoredDesign r;
    r.standing = s;
    r.reason = std::move(reason);
    r.unmatched = std::move(unmatched);
    return r;
}

struct NoticeCase {
    std::string name;
    StoredDesign design;
    // Picks the wording: true expects the beam sentences, false the column ones.
    bool dam;
    // An unmatched entry is reported if it belongs to one of these names. Letter case does not
    // count: "xa-1" is expected to find "XA-1".
    std::vector<std::string> chon;
    std::string expected; // the whole message; empty: none
};

class ThongBaoTruocBoTri : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(ThongBaoTruocBoTri, SaysWhyTheDesignIsNotFollowed) {
    const NoticeCase& c = GetParam();
    EXPECT_EQ(thongBaoTruocBoTri(c.design, c.dam, c.chon), c.expected);
}

const std::string kDamTheoGioiHan = "Thép dầm được bố trí theo các thông số đã chọn và giới hạn cấu tạo của tiêu "
                                    "chuẩn, không theo cốt đai và các mặt cắt không đạt (P/H) của thiết kế.";
const std::string kCotTheoGioiHan = "Thép cột được bố trí theo các thông số đã chọn và giới hạn cấu tạo của tiêu "
                                    "chuẩn, không theo cốt đai và cách tính lệch tâm xiên của thiết kế.";
// Begins with a line break because it follows the limits sentence. It is expected after a Changed
// design but not after an Unread one, whose message ends with that sentence.
const std::string kChayLai = "\nHãy chạy lại Thiết kế cấu kiện để bố trí theo kết quả mới.";
const std::string kKhongKhop = " sau không còn khớp với sơ đồ kết cấu; chúng được bố trí theo các thông số đã chọn "
                               "và giới hạn cấu tạo, không theo cốt đai của thiết kế. Hãy chọn \"Khởi tạo lại số "
                               "liệu vẽ\" trong Xem theo tầng để lấy lại số liệu vẽ theo thiết kế:\n";

// In UnmatchedChosenBeams the chosen names are xa-1 and YA-1 and the unmatched ones XA-1 and XB-1,
// so XA-1 alone is named, in its stored spelling. For columns, choosing C1 names both of its
// storeys, joined by a comma, and leaves C2 out. The case names become test names, so they must be
// unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThongBaoTruocBoTri,
    ::testing::Values(
        NoticeCase{"NoDesignRun", standing(DesignStanding::None), true, {"XA-1"}, ""},
        NoticeCase{"Current", standing(DesignStanding::Current), true, {"XA-1"}, ""},
        NoticeCase{"BeamsChanged", standing(DesignStanding::Changed, kDoiSoDo), true, {"XA-1"},
                   std::string(kDoiSoDo) + "\n" + kDamTheoGioiHan + kChayLai},
        NoticeCase{"ColumnsChanged", standing(DesignStanding::Changed, kDoiSoDo), false, {"C1"},
                   std::string(kDoiSoDo) + "\n" + kCotTheoGioiHan + kChayLai},
        NoticeCase{"Unread", standing(DesignStanding::Unread, "Không đọc được kết quả thiết kế của công trình (x)."),
                   true, {"XA-1"}, "Không đọc được kết quả thiết kế của công trình (x).\n" + kDamTheoGioiHan},
        NoticeCase{"UnmatchedChosenBeams", standing(DesignStanding::Current, "", {"XA-1", "XB-1"}), true,
                   {"xa-1", "YA-1"}, "Số liệu vẽ của các dầm" + kKhongKhop + "XA-1"},
        NoticeCase{"UnmatchedNotChosen", standing(DesignStanding::Current, "", {"XB-1"}), true, {"XA-1"}, ""},
        NoticeCase{"UnmatchedColumnSections",
                   standing(DesignStanding::Current, "", {"C1 - Tầng 1", "C1 - Tầng 2", "C2 - Tầng 1"}), false,
                   {"C1"}, "Số liệu vẽ của các tiết diện cột" + kKhongKhop + "C1 - Tầng 1, C1 - Tầng 2"}),
    [](const ::testing::TestParamInfo<NoticeCase>& i) { return i.param.name; });

TEST(TakeDesign, WithoutDesignResultsTheStoredDataKeepNoneOfADesignsValues) {
    ProjectTables p;
    // Two entries with data in the second: index 1 is the storey under test, and index 0 stays
    // empty for the check at the end.
    p.DuLieuDamLT.resize(2);
    Kdamlt d;
    d.TenDam_Don = "XA-1";
    KNhip n;
    n.ChieuDaiNhip = 9000;
    // The required areas are the one array expected to survive; the stations, stirrup values and
    // failure marks set next to it come from a design and have to go.
    n.DTThepMCTren = {900, 300, 900};
    n.ViTriMC = {0, 4500, 9000};
    n.UDaiMC = {100, 200, 100};
    n.MCPhaHoai = {true, false, false};
    n.DKDaiTK = 10;
    d.Nhip = {n};
    p.DuLieuDamLT[1] = {d};
    p.DuLieuCot.mtcot.resize(2);
    p.DuLieuCot.mtcot[1].MCthep.resize(2);
    p.DuLieuCot.mtcot[1].MCthep[1].KctdTK = 100;
    p.DuLieuCot.mtcot[1].MCthep[1].ThietKeXien = true;
    drawing::LibraryState state;
    // No design run: nothing is read (the database path names nothing) and nothing is said.
    EXPECT_EQ(takeBeamDesign(p, state, "", 1).standing, DesignStanding::None);
    EXPECT_EQ(takeColumnDesign(p, state, "").standing, DesignStanding::None);
    const KNhip& m = p.DuLieuDamLT[1][0].Nhip[0];
    EXPECT_TRUE(m.ViTriMC.empty() && m.UDaiMC.empty() && m.MCPhaHoai.empty());
    EXPECT_EQ(m.DKDaiTK, 0);
    EXPECT_EQ(m.DTThepMCTren, n.DTThepMCTren);
    EXPECT_EQ(p.DuLieuCot.mtcot[1].MCthep[1].KctdTK, 0);
    EXPECT_FALSE(p.DuLieuCot.mtcot[1].MCthep[1].ThietKeXien);
    // A storey without beam data, or outside the list, is left alone.
    EXPECT_EQ(takeBeamDesign(p, state, "", 0).standing, DesignStanding::None);
    // The list has two entries, so 5 lies past its end and has to be turned away before the list
    // is indexed.
    EXPECT_EQ(takeBeamDesign(p, state, "", 5).standing, DesignStanding::None);
}

} // namespace
} // namespace kp
