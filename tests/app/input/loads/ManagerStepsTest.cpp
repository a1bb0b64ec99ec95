// The combination manager's steps without a window: "Tạo tổ hợp" on the working copies, its
// preconditions, a second generation beside hand-entered combinations, the direct entry's checks and the
// confirmation into the project and the main window.

#include "app/input/loads/QuanLyToHop.h"
#include "app/input/loads/ThanhPhanToHop.h"
#include "app/input/loads/ToHopTuDong.h"

#include <gtest/gtest.h>

#include <map>

namespace kp::input {
namespace {

// Exercises generating, checking and confirming load combinations directly on the model, with no
// window. The generation and confirmation tests start from the six cases built here, all stored
// with kind "TT", and open working copies with beginEdit. workedRows then turns the copied cases
// into rows with chosen kinds, and taoToHop writes kinds, factors and combinations into the
// copies. Only xacNhanToHop carries them into the project lists. The default-kind and direct-entry
// tests need no project and run from tables of inputs and expected results.
ProjectTables projectWithCases() {
    ProjectTables p;
    for (const char* n : {"TT", "H1", "H2", "WX", "WXN", "E"}) {
        TTruonghoptai c;
        c.Tentai = n;
        c.Kieutai = "TT";
        p.model.DsTruongHopTai.push_back(c);
    }
    return p;
}

// Rows with the kinds of the worked example chosen, as the kind menu writes them.
std::vector<DongTruongHop> workedRows(const Model& m) {
    // Reads the working copy, so beginEdit on the load cases must come first.
    std::vector<DongTruongHop> rows = dongTheoTruongHop(m.DsTruongHopTai2);
    // One kind index per case in list order, so this helper handles at most six rows. Index 9
    // gives the last case, E, the code "DDX".
    const int kinds[] = {0, 1, 2, 3, 4, 9};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].kieu = kinds[i];
        rows[i].heSo = KieuToHopMacDinh[static_cast<std::size_t>(kinds[i])].heSo;
    }
    return rows;
}

// Stands in for the main window's commands and keeps the last enabled state set for each item; the
// other calls are ignored.
class RecordingItems final : public CommandItems {
public:
    void setItemEnabled(const std::string& item, bool enabled) override { state[item] = enabled; }
    std::string caption() const override { return {}; }
    void clearLoadCases() override {}
    void addLoadCase(const std::string&) override {}
    void setCurrentLoadCase(int) override {}
    void setItemImage(const std::string&, int) override {}
    std::map<std::string, bool> state;
};

TEST(ManagerSteps, GenerationWritesKindsFactorsAndTheTwentyCombinations) {
    ProjectTables p = projectWithCases();
    Model& m = p.model;
    m.beginEdit(EditedList::TruongHopTai);
    m.beginEdit(EditedList::ToHop);
    std::string ttdh;
    ASSERT_FALSE(taoToHop(m, workedRows(m), false, ttdh).has_value());
    ASSERT_EQ(m.DsToHop2.size(), 20u);
    EXPECT_EQ(ttdh, "THTD1");
    EXPECT_EQ(m.DsToHop2[4].Tentohop, "THTD5");
    // Each part is a two-decimal factor and a bracketed case name. In the fifth combination H2 and
    // WX both enter at 0.90 beside the full TT.
    EXPECT_EQ(m.DsToHop2[4].Thanhphan, "1.00 [TT] + 0.90 [H2] + 0.90 [WX]");
    // A negative factor keeps its own sign after the joining plus, giving "+ -1.00".
    EXPECT_EQ(m.DsToHop2[19].Thanhphan, "1.00 [TT] + -1.00 [E]");
    EXPECT_EQ(m.DsTruongHopTai2[5].Kieutai, "DDX");
    EXPECT_EQ(m.DsTruongHopTai2[5].HSDB1, 1.0);
    EXPECT_EQ(m.DsTruongHopTai2[1].HSCB2, 0.9);
    EXPECT_EQ(m.DsTruongHopTai[5].Kieutai, "TT"); // the project's cases wait for OK
}

TEST(ManagerSteps, PreconditionsAndFailureChangeNothing) {
    ProjectTables p = projectWithCases();
    Model& m = p.model;
    m.beginEdit(EditedList::TruongHopTai);
    m.beginEdit(EditedList::ToHop);
    std::vector<DongTruongHop> rows = workedRows(m);
    // A marker value, so the last check can tell that a refused generation leaves the output name
    // alone.
    std::string ttdh = "X";
    // With row 0 moved to kind 1, no row has the dead-load kind 0, which gives the first message.
    rows[0].kieu = 1;
    EXPECT_EQ(taoToHop(m, rows, false, ttdh).value_or(""), "Bạn phải chọn ít nhất 1 trường hợp tải là tĩnh tải");
    rows[0].kieu = 0;
    // The dead load exists again but is not chosen, which is a separate refusal.
    rows[0].chon = false;
    EXPECT_EQ(taoToHop(m, rows, false, ttdh).value_or(""), "Bạn phải chọn ít nhất 1 tĩnh tải để tổ hợp");
    EXPECT_TRUE(m.DsToHop2.empty());
    // Row 1 asked for kind 1, yet the copy still holds "TT": kinds are not written when a check
    // fails.
    EXPECT_EQ(m.DsTruongHopTai2[1].Kieutai, "TT");
    EXPECT_EQ(ttdh, "X");
}

TEST(ManagerSteps, ASecondGenerationKeepsHandEnteredCombinationsAhead) {
    ProjectTables p = projectWithCases();
    Model& m = p.model;
    m.beginEdit(EditedList::TruongHopTai);
    m.beginEdit(EditedList::ToHop);
    std::string ttdh;
    ASSERT_FALSE(taoToHop(m, workedRows(m), false, ttdh).has_value());
    m.DsToHop2.insert(m.DsToHop2.begin(), {"TAY", true, true, true, "1.00 [TT] + 1.20 [H1]"});
    // The lower-case name differs from the generated "THTD7" only in case, and the entry must
    // still survive as hand-entered.
    m.DsToHop2.push_back({"thtd7", true, true, true, "1.00 [H1]"});
    ASSERT_FALSE(taoToHop(m, workedRows(m), false, ttdh).has_value());
    // The list held 20 generated and 2 entered combinations. The second run replaces the 20 and
    // keeps the 2, so the count is 22 again, not 42.
    ASSERT_EQ(m.DsToHop2.size(), 22u);
    EXPECT_EQ(m.DsToHop2[0].Tentohop, "TAY");
    EXPECT_EQ(m.DsToHop2[1].Tentohop, "thtd7");
    EXPECT_EQ(m.DsToHop2[2].Tentohop, "THTD1");
    EXPECT_EQ(m.DsToHop2[21].Tentohop, "THTD20");
    EXPECT_EQ(ttdh, "TAY"); // the long-term combination is the first of the list
}

TEST(ManagerSteps, DefaultKindsFollowAWindCasesNameOrCodeAndElseTheRow) {
    const struct {
        std::size_t dong;
        const char* ten;
        const char* ma;
        const char* kieu; // the kind's code, or nullptr: unchanged
    } cases[] = {
        {2, "GXDuong", "GX+", "GX+"}, {3, "GXAm", "GX-", "GX-"},   {4, "GYDuong", "GY+", "GY+"},
        {5, "GYAm", "GY-", "GY-"},    {2, "gxduong", "GY+", "GX+"}, // the name first: a stored wrong kind mended
        {0, "GIO", "GY-", "GY-"},     {7, "GX+", "TT", "GX+"},      // the code, or the name alone, on any row
        {12, "GYAM", "", "GY-"},      {0, "TINHTAI", "TT", "TT"},   {1, "HOATTAI1", "HT1", "HT1"},
        {2, "HOATTAI2", "HT2", "GY+"}, {4, "GDX", "GDX", "GX+"}, // the others by position, as before
        {6, "DDX", "DDX", "DDX"},     {8, "KTH", "KTH", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ten) + " at " + std::to_string(c.dong));
        const int k = kieuMacDinh(c.dong, c.ten, c.ma);
        if (!c.kieu) {
            EXPECT_EQ(k, -1);
        } else {
            // A fatal check, because -1 cast to an unsigned index would read far outside the
            // table.
            ASSERT_GE(k, 0);
            EXPECT_STREQ(KieuToHopMacDinh[static_cast<std::size_t>(k)].ma, c.kieu);
        }
    }
}

TEST(ManagerSteps, DirectEntryChecks) {
    const std::vector<TTohoptaitrong> ds = {{"TH1", true, true, true, "1.00 [TT]"},
                                            {"TH2", true, true, true, "1.00 [TT] + 1.00 [HT]"}};
    struct Row {
        // Index of the entry being edited, left out of the comparison; -1 compares with the whole
        // list. With 0, "TH1" may keep its own name and parts, but "TH2" still clashes with entry
        // 1.
        int boQua;
        const char* ten;
        const char* tp;
        const char* message;
    };
    const Row rows[] = {
        {-1, "", "1.00 [TT]", "Bạn chưa nhập tên tổ hợp"},
        {-1, "TH3", "", "Một tổ hợp phải có ít nhất 1 trường hợp tải\rVui lòng nhập lại"},
        {-1, "th1", "1.00 [X]", "Tên tổ hợp mới trùng với tên 1 tổ hợp có trong danh sách\rVui lòng nhập lại"},
        {-1, "TH3", "1.00 [tt]",
         "Tổ hợp mới có thành phần trùng với 1 tổ hợp đã có trong danh sách\rVui lòng kiểm tra lại"},
        {0, "TH1", "1.00 [TT]", ""},
        {0, "TH2", "1.00 [X]", "Tên tổ hợp mới trùng với tên 1 tổ hợp có trong danh sách\rVui lòng nhập lại"},
        {-1, "TH3", "1.00 [X]", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(kiemTraToHop(ds, r.boQua, r.ten, r.tp), r.message) << r.ten;
    EXPECT_EQ(thanhPhan(1, vietHoaAZ("tĩnh")), "1.00 [TĩNH]");
    // The joining " + " and the text after the last bracket are dropped, while signs, a space
    // inside a name and a third decimal are kept.
    EXPECT_EQ(catThanhPhan("1.00 [TT] + -0.90 [A B] + 1.125 [C]xyz"),
              (std::vector<std::string>{"1.00 [TT]", "-0.90 [A B]", "1.125 [C]"}));
}

TEST(ManagerSteps, ConfirmationSetsTheProjectAndTheMainWindow) {
    ProjectTables p = projectWithCases();
    Model& m = p.model;
    m.beginEdit(EditedList::TruongHopTai);
    m.beginEdit(EditedList::ToHop);
    std::string ttdh;
    ASSERT_FALSE(taoToHop(m, workedRows(m), false, ttdh).has_value());
    RecordingItems items;
    std::string status;
    // Holds a pointer to items and a reference to status, so both must outlive it.
    CuaSoChinhToHop w{&items, [&](const std::string& s) { status = s; }};
    // One tick per combination, in list order.
    std::vector<bool> ticks(20, true);
    ticks[0] = false; // the long-term combination stays ticked
    ticks[3] = false;
    xacNhanToHop(p, ticks, w);
    EXPECT_EQ(p.CongTrinh.SoToHop, 20);
    EXPECT_EQ(p.CongTrinh.TTDH, "THTD1");
    EXPECT_TRUE(p.CongTrinh.Flag.SLTH);
    EXPECT_TRUE(p.Beside.CoSoLieuToHop);
    EXPECT_TRUE(p.CongTrinhThayDoi);
    // Its tick was cleared above, but THTD1 is the long-term combination, so it stays chosen;
    // index 3 has no such exception.
    EXPECT_TRUE(m.DsToHop[0].Chon);
    EXPECT_FALSE(m.DsToHop[3].Chon);
    EXPECT_EQ(m.DsTruongHopTai[5].Kieutai, "DDX");
    EXPECT_EQ(status, "Số tổ hợp: 20");
    // An item never enabled reads as false here, since the map creates the missing entry, and the
    // check fails.
    EXPECT_TRUE(items.state["michaytk1"]);
    EXPECT_TRUE(items.state["michaytk"]);

    // Opens fresh working copies for a second confirmation, this time with an emptied combination
    // list and therefore no ticks.
    m.beginEdit(EditedList::TruongHopTai);
    m.beginEdit(EditedList::ToHop);
    m.DsToHop2.clear();
    xacNhanToHop(p, {}, w);
    EXPECT_EQ(p.CongTrinh.SoToHop, 0);
    EXPECT_FALSE(p.Beside.CoSoLieuToHop);
    EXPECT_EQ(status, "Số tổ hợp: 0");
    EXPECT_TRUE(items.state["misave"]);
}

} // namespace
} // namespace kp::input
