// Node, member, wall and slab loads without a window: the member load list rules, the checks that come before
// any change, the cutting of distributed loads into pieces and the wall and slab values from the libraries.

#include "app/input/loads/TaiTrongPhanTu.h"

#include "../../project/ProjectDbFixture.h"
#include "../../project/io/SampleProject.h"
#include "SmallLoadFrame.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kp::input {
namespace {

// Commands that put loads on nodes, members and slabs are run against a small in-memory model, and
// the tests then read back the stored loads, the selection, the maxima per load case and the
// recorded messages. An accepted command works on the selected elements and clears their
// selection, so a test selects again before its next command; a refused one leaves the selection
// standing, and some tests rely on that. Them adds to what is there, ThayThe replaces it and Xoa
// removes it. The library tests turn wall and slab layers read from a database copy into load
// values in the wanted units.
constexpr double kTol = 1e-9;

// The small frame of SmallLoadFrame.h.
class ElementLoads : public kp::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        test::khungTaiNho(m);
    }
    // The result has to refer to the two fixture fields, because tests read hienHanh and truoc
    // after a command to see whether the current case moved.
    TruongHopHienHanh th() { return {hienHanh, truoc}; }
    // Loads in the returned list count from 1: with SoTTT equal to 1, the load is in Tai[1].
    // Members and cases count from 0.
    TTThanh& list(int member, int c = 1) { return m.MangThanh[member].TT[c]; }
    // Adds to the selection without clearing it, so members left selected by a refused command
    // stay in the next one.
    void select(std::initializer_list<int> members) {
        for (int i : members) m.MangThanh[static_cast<std::size_t>(i)].select = true;
    }

    Model m;
    std::uint8_t hienHanh = 0, truoc = 0;
};

// ---- node loads -----------------------------------------------------------------------------------------

TEST_F(ElementLoads, NodeLoadActions) {
    // Returns a copy read at the moment of the call, so it has to be called again after each
    // command.
    auto nut = [&] { return m.MangNut[0].TT[1]; };
    const std::array<double, 6> fx2{2, 0, 0, 0, 0, 0};
    m.MangNut[0].select = true;
    ASSERT_TRUE(apDungTaiNut(m, th(), 1, HanhDongTai::Them, fx2));
    EXPECT_FALSE(m.MangNut[0].select);
    m.MangNut[0].select = true;
    ASSERT_TRUE(apDungTaiNut(m, th(), 1, HanhDongTai::Them, fx2));
    EXPECT_EQ(nut().fx, 4);
    // The maximum follows the summed load, 2 + 2 = 4, and not the typed 2.
    EXPECT_EQ(m.DsTruongHopTai[1].MaxTTTT, 4);
    EXPECT_EQ(hienHanh, 1);

    // A moment of 10 does not raise the maximum on add, it does on replace.
    m.MangNut[0].select = true;
    ASSERT_TRUE(apDungTaiNut(m, th(), 1, HanhDongTai::Them, {0, 0, 0, 10, 0, 0}));
    EXPECT_EQ(m.DsTruongHopTai[1].MaxTTTT, 4);
    m.MangNut[0].select = true;
    ASSERT_TRUE(apDungTaiNut(m, th(), 1, HanhDongTai::ThayThe, {0, 0, -3, 10, 0, 0}));
    EXPECT_EQ(nut(), (TTaiNut{0, 0, -3, 10, 0, 0}));
    // Components count by size whatever their sign, so -3 and 10 give 10.
    EXPECT_EQ(m.DsTruongHopTai[1].MaxTTTT, 10);

    // All zeros: refused for add and replace, accepted for delete.
    m.MangNut[0].select = true;
    EXPECT_FALSE(apDungTaiNut(m, th(), 1, HanhDongTai::ThayThe, {}));
    EXPECT_EQ(m_rec.count("Bạn chưa nhập giá trị tải trọng cho nút"), 1);
    EXPECT_TRUE(m.MangNut[0].select);
    // Works without selecting again because the refusal above kept the node selected.
    ASSERT_TRUE(apDungTaiNut(m, th(), 1, HanhDongTai::Xoa, {}));
    EXPECT_EQ(nut(), TTaiNut{});
    // Deleting does not lower the maximum: it stays 10 although the node now carries nothing.
    EXPECT_EQ(m.DsTruongHopTai[1].MaxTTTT, 10);
}

// An empty selection is no error: the command succeeds, moves the old current case 1 into truoc
// and makes case 0 current, while the node loads stay zero.
TEST_F(ElementLoads, NodeLoadWithoutSelectionOnlyChangesTheCurrentCase) {
    hienHanh = 1;
    ASSERT_TRUE(apDungTaiNut(m, th(), 0, HanhDongTai::Them, {1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(hienHanh, 0);
    EXPECT_EQ(truoc, 1);
    for (const T3DPoint& n : m.MangNut) EXPECT_EQ(n.TT[0], TTaiNut{});
}

// ---- member point loads ---------------------------------------------------------------------------------

TEST_F(ElementLoads, DownwardPointForceAtMidSpan) {
    // Direction 0 is stored with the sign turned, so a typed 10 becomes -10, while the maximum
    // keeps the size 10. The second position and force go to x2 and f2; the positions with zero
    // force add no load of their own.
    select({0});
    ASSERT_TRUE(apDungTaiTapTrungThanh(m, th(), 1, HanhDongTai::ThayThe, false, 0, false, {0, 0.5, 0.75, 1},
                                       {0, 10, 0, 0})
                    .ok);
    ASSERT_EQ(list(0).SoTTT, 1);
    const TTaiThanh& t = list(0).Tai[1];
    EXPECT_EQ(t.Kieu, 9);
    EXPECT_EQ(t.x2, 0.5);
    EXPECT_EQ(t.f2, -10);
    EXPECT_EQ(m.DsTruongHopTai[1].MaxTTTT, 10);
    EXPECT_FALSE(m.MangThanh[0].select);
}

TEST_F(ElementLoads, RelativeFirstPositionIsTheTypedOne) {
    select({0});
    ASSERT_TRUE(apDungTaiTapTrungThanh(m, th(), 1, HanhDongTai::Them, false, 4, false, {0.3, 0.5, 0.75, 1},
                                       {1, 0, 0, 0})
                    .ok);
    EXPECT_EQ(list(0).Tai[1].x1, 0.3);
    EXPECT_EQ(list(0).Tai[1].Kieu, 7);
}

// The checks must cover all selected members before the first write. Otherwise member 0 would
// already hold the load when member 1 is refused, and the current case would have moved.
// khoangCachLoi gives the faulty position, counted from 1.
TEST_F(ElementLoads, RefusedPointLoadsChangeNothing) {
    struct Case {
        const char* name;
        bool chinhXac;
        std::array<double, 4> kc;
        int loi;
        const char* message;
    };
    // In the first case 4 fits the 5 m member but not the 3 m one. In the last case the position
    // -0.1 carries a zero force and is refused all the same.
    const Case cases[] = {
        {"exact beyond the second member", true, {0, 4, 0, 0}, 2, "Sai khoảng cách tuyệt đối"},
        {"relative above one", false, {0, 1.2, 0, 0}, 2, "Khoảng cách tương đối phải nằm trong khoảng từ 0 đến 1"},
        {"relative below zero", false, {-0.1, 0.5, 0, 0}, 1, "Khoảng cách tương đối phải nằm trong khoảng từ 0 đến 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the message shared by the two relative cases would be counted twice in the
        // last round.
        m_rec.clear();
        select({0, 1});
        hienHanh = 0;
        const KetQuaLenh r =
            apDungTaiTapTrungThanh(m, th(), 1, HanhDongTai::Them, false, 0, c.chinhXac, c.kc, {0, 5, 0, 0});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.khoangCachLoi, c.loi);
        EXPECT_EQ(m_rec.count(c.message), 1);
        EXPECT_EQ(list(0).SoTTT, 0);
        EXPECT_EQ(list(1).SoTTT, 0);
        EXPECT_TRUE(m.MangThanh[0].select && m.MangThanh[1].select);
        EXPECT_EQ(m.DsTruongHopTai[1].MaxTTTT, 0);
        EXPECT_EQ(hienHanh, 0);
    }
}

TEST_F(ElementLoads, ExactDistanceEqualToTheLengthIsAccepted) {
    select({1});
    ASSERT_TRUE(apDungTaiTapTrungThanh(m, th(), 1, HanhDongTai::Them, false, 0, true, {0, 3, 0, 0}, {0, 5, 0, 0}).ok);
    // Exact distances are stored as a share of the member length, here 3 / 3 = 1, so the upper
    // limit itself is allowed.
    EXPECT_EQ(list(1).Tai[1].x2, 1);
}

// A list holds 30 loads per member and case. One full member blocks the command for the whole
// selection, so member 0 stays empty although it has room. The message numbers members from 1,
// hence Thanh 2 for index 1.
TEST_F(ElementLoads, AFullListRefusesAddAndNothingChanges) {
    TTaiThanh one{9, 0.5, -1, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(themTai(list(1), one));
    EXPECT_FALSE(themTai(list(1), one));
    select({0, 1});
    const KetQuaLenh r =
        apDungTaiTapTrungThanh(m, th(), 1, HanhDongTai::Them, false, 0, false, {0, 0.5, 0.75, 1}, {0, 5, 0, 0});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(m_rec.count("Thanh 2 đã có đủ 30 tải trọng của trường hợp tải HT"), 1);
    EXPECT_EQ(list(0).SoTTT, 0);
    EXPECT_EQ(list(1).SoTTT, 30);
    EXPECT_TRUE(m.MangThanh[0].select);
    // Replace still fits.
    EXPECT_TRUE(
        apDungTaiTapTrungThanh(m, th(), 1, HanhDongTai::ThayThe, false, 0, false, {0, 0.5, 0.75, 1}, {0, 5, 0, 0}).ok);
    // The 30 old loads go before the new one is stored, so room is not a reason to refuse a
    // replace. The selection is still the one from the refused add.
    EXPECT_EQ(list(1).SoTTT, 1);
}

// Point and distributed loads share one list. A point load replace therefore removes both
// distributed loads, and a distributed delete removes the point load.
TEST_F(ElementLoads, ReplaceAndDeleteRemoveEveryLoadOfTheCaseOnly) {
    TTaiThanh pb{20, 0, -1, 1, -1, 0, 0, 0, 0};
    themTai(list(0), pb);
    themTai(list(0), pb);
    // A load in case 0 acts as the control: it must survive both commands on case 1.
    themTai(list(0, 0), pb);
    select({0});
    ASSERT_TRUE(
        apDungTaiTapTrungThanh(m, th(), 1, HanhDongTai::ThayThe, false, 0, false, {0, 0.5, 0.75, 1}, {0, 5, 0, 0}).ok);
    EXPECT_EQ(list(0).SoTTT, 1);
    EXPECT_EQ(list(0).Tai[1].Kieu, 9);
    select({0});
    // Zero values are accepted here because the action is a delete; the same zeros with Them are
    // refused.
    ASSERT_TRUE(apDungTaiPhanBoThanh(m, th(), 1, HanhDongTai::Xoa, 0, false, {0, 0.25, 0.75, 1}, {}, 0).ok);
    EXPECT_EQ(list(0).SoTTT, 0);
    EXPECT_EQ(list(0, 0).SoTTT, 1);
}

// ---- member distributed loads ---------------------------------------------------------------------------

TEST(DistributedPieces, CutsTheStations) {
    struct Piece {
        double x1, f1, x2, f2;
    };
    struct Case {
        const char* name;
        std::array<double, 4> d, q;
        double u;
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        {"constant", {0, 0.25, 0.75, 1}, {2, 2, 2, 2}, 0, {{0, 2, 0.25, 2}, {0.25, 2, 0.75, 2}, {0.75, 2, 1, 2}}},
        {"rise, stay, fall", {0, 0.25, 0.75, 1}, {0, 5, 5, 0}, 0, {{0, 0, 0.25, 5}, {0.25, 5, 0.75, 5}, {0.75, 5, 1, 0}}},
        {"zero pieces dropped", {0, 0.25, 0.75, 1}, {0, 0, 5, 0}, 0, {{0.25, 0, 0.75, 5}, {0.75, 5, 1, 0}}},
        {"zero stations end it", {0, 0.5, 0, 0}, {3, 3, 0, 0}, 0, {{0, 3, 0.5, 3}}},
        {"uniform only", {0, 0.25, 0.75, 1}, {0, 0, 0, 0}, 4, {{0, 4, 1, 4}}},
        {"trapezoid then uniform", {0, 0.5, 0, 0}, {1, 2, 0, 0}, 3, {{0, 1, 0.5, 2}, {0, 3, 1, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Trailing zero stations have to pass this check too, since they mean unused positions and
        // not a wrong order.
        EXPECT_EQ(kiemTraTram(c.d), "");
        const std::vector<TTaiThanh> out = catTaiPhanBo(17, c.d, c.d, c.q, c.u);
        ASSERT_EQ(out.size(), c.pieces.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].Kieu, 17);
            EXPECT_EQ(out[i].x1, c.pieces[i].x1);
            EXPECT_EQ(out[i].f1, c.pieces[i].f1);
            EXPECT_EQ(out[i].x2, c.pieces[i].x2);
            EXPECT_EQ(out[i].f2, c.pieces[i].f2);
        }
    }
}

TEST(DistributedPieces, StationChecks) {
    // Stations 0.0005 apart count as equal even though they are in ascending order.
    EXPECT_EQ(kiemTraTram({0.2, 0.2005, 0.75, 1}), "Khoảng cách vị trí 1 và 2 giống nhau\rVui lòng nhập lại");
    // Two zero stations at the start are let through, unlike two nearly equal stations above zero.
    EXPECT_EQ(kiemTraTram({0, 0, 0.5, 1}), "");
    // 0.3 after 0.5 is an order error because it is not zero; a zero in that place would end the
    // stations.
    EXPECT_EQ(kiemTraTram({0, 0.5, 0.3, 1}), "Các vị trí cần nhập theo thứ tự tăng dần! Vui lòng nhập lại");
}

TEST_F(ElementLoads, UniformGravityLoad) {
    select({0});
    ASSERT_TRUE(apDungTaiPhanBoThanh(m, th(), 1, HanhDongTai::ThayThe, 0, false, {0, 0.25, 0.75, 1}, {}, 4).ok);
    ASSERT_EQ(list(0).SoTTT, 1);
    // With zero station values only the uniform piece remains. It covers the member from 0 to 1,
    // and 4 is stored as -4.
    EXPECT_EQ(list(0).Tai[1], (TTaiThanh{20, 0, -4, 1, -4, 0, 0, 0, 0}));
    EXPECT_EQ(m.DsTruongHopTai[1].MaxTTPB, 4);
}

TEST_F(ElementLoads, DistributedRefusalsChangeNothing) {
    select({0});
    EXPECT_FALSE(apDungTaiPhanBoThanh(m, th(), 1, HanhDongTai::Them, 0, false, {0, 0.25, 0.75, 1}, {}, 0).ok);
    // Having nothing to add is refused silently, whereas bad stations below are refused with one
    // message.
    EXPECT_TRUE(m_rec.messages().empty());
    EXPECT_FALSE(apDungTaiPhanBoThanh(m, th(), 1, HanhDongTai::Them, 0, false, {0.2, 0.2005, 0.75, 1}, {1, 1, 1, 1}, 0)
                     .ok);
    EXPECT_EQ(m_rec.messages().size(), 1u);
    EXPECT_EQ(list(0).SoTTT, 0);
    EXPECT_TRUE(m.MangThanh[0].select);
    EXPECT_EQ(m.DsTruongHopTai[1].MaxTTPB, 0);
}

// On the 5 m member the distances 1 and 4 become 0.2 and 0.8, and the trailing zeros end the
// stations after one piece. Direction 6 gives the same Kieu 20 as direction 0 but keeps the typed
// sign, so f1 is +2.
TEST_F(ElementLoads, ExactStationsAreConvertedPerMember) {
    select({0});
    ASSERT_TRUE(apDungTaiPhanBoThanh(m, th(), 1, HanhDongTai::Them, 6, true, {1, 4, 0, 0}, {2, 2, 0, 0}, 0).ok);
    ASSERT_EQ(list(0).SoTTT, 1);
    EXPECT_NEAR(list(0).Tai[1].x1, 0.2, kTol);
    EXPECT_NEAR(list(0).Tai[1].x2, 0.8, kTol);
    EXPECT_EQ(list(0).Tai[1].Kieu, 20);
    EXPECT_EQ(list(0).Tai[1].f1, 2);
}

// ---- wall and slab values -------------------------------------------------------------------------------

class LibraryValues : public kp::test::DbTest {
protected:
    // The library is copied into the test's own path, so the reads go to the copy and not to the
    // shared file.
    void SetUp() override {
        DbTest::SetUp();
        heThong = path("HeThong.mdb");
        std::filesystem::copy_file(kp::test::heThongFile(), heThong);
    }
    std::string heThong;
};

// A factor n of 0 means no reduction instead of a zero load, while 0.7 gives 0.7 * 1.50942 =
// 1.056594. The result is a force per length: 1.50942 TON/M is 1509.42 KGF/M or 15.0942 KGF/CM,
// and times 9.8 it is 14.792316 KN/M. The height 3.3 is not converted with the length unit.
TEST_F(LibraryValues, WallValueByUnitsAndOpenings) {
    std::vector<TThuVienTaiTuong> lop;
    ASSERT_TRUE(docLopTuong(heThong, "tường gạch 220", lop));
    ASSERT_EQ(lop.size(), 2u);
    struct Case {
        double n;
        const char *F, *L;
        double q;
    };
    const Case cases[] = {{0, "TON", "M", 1.50942},     {0.7, "TON", "M", 1.056594}, {0, "KGF", "CM", 15.0942},
                          {0, "TON", "MM", 0.00150942}, {0, "KN", "M", 14.792316}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.F) + "/" + c.L);
        // The tolerance scales with the expected value, which runs from about 0.0015 to 15.
        EXPECT_NEAR(giaTriTaiTuong(lop, 3.3, c.n, c.F, c.L), c.q, 1e-9 * c.q);
    }
}

// Slab values are forces per area, so going from M to CM divides by 10000: 0.1233 becomes
// 1.233e-5.
TEST_F(LibraryValues, SlabValueByUnits) {
    std::vector<TThuVienTaiSan> lop;
    ASSERT_TRUE(docLopSan(heThong, "Sàn nhà ở", lop));
    EXPECT_NEAR(giaTriTaiSan(lop, "TON", "M"), 0.1233, 1e-12);
    EXPECT_NEAR(giaTriTaiSan(lop, "KGF", "M"), 123.3, 1e-9);
    EXPECT_NEAR(giaTriTaiSan(lop, "TON", "CM"), 1.233e-5, 1e-15);
    // A name with a quote is a value, not SQL.
    EXPECT_TRUE(docLopSan(heThong, "x\" OR \"1\"=\"1", lop));
    // The list still held the layers of the earlier read, so this also shows that a name without a
    // match empties it and still counts as success.
    EXPECT_TRUE(lop.empty());
}

TEST_F(ElementLoads, WallLoadStartEndAndRefusals) {
    // Lengths 1 and 4 on the 5 m member give 0.2 and 0.8.
    select({0});
    ASSERT_TRUE(apDungTaiTuong(m, th(), 1, HanhDongTai::ThayThe, false, true, 1, 4, 1.5, 1.5, 9).ok);
    EXPECT_EQ(list(0).Tai[1].Kieu, 20);
    EXPECT_NEAR(list(0).Tai[1].x1, 0.2, kTol);
    EXPECT_NEAR(list(0).Tai[1].x2, 0.8, kTol);
    // The uniform value 9 is ignored while the load runs from start to end; the typed 1.5 is
    // stored as -1.5.
    EXPECT_EQ(list(0).Tai[1].f1, -1.5);
    // On the 3 m member the end distance is at fault and nothing changes.
    select({0, 1});
    const KetQuaLenh r = apDungTaiTuong(m, th(), 1, HanhDongTai::Them, false, true, 1, 4, 1.5, 1.5, 0);
    EXPECT_FALSE(r.ok);
    // 4 is within the 5 m member, so the fault comes from member 1 alone. Member 0 keeps just its
    // earlier load.
    EXPECT_EQ(r.khoangCachLoi, 2);
    EXPECT_EQ(list(0).SoTTT, 1);
    EXPECT_EQ(list(1).SoTTT, 0);
    EXPECT_TRUE(m.MangThanh[0].select);
    // Start not below end.
    EXPECT_EQ(apDungTaiTuong(m, th(), 1, HanhDongTai::Them, false, false, 0.8, 0.2, 1, 1, 0).khoangCachLoi, 1);
    EXPECT_EQ(m_rec.count("Khoảng cách đầu phải nhỏ hơn khoảng cách cuối"), 1);
    // Start/end values zero with a uniform value: nothing, the caller keeps the dialog open.
    EXPECT_FALSE(apDungTaiTuong(m, th(), 1, HanhDongTai::Them, false, false, 0, 1, 0, 0, 3).ok);
    // Uniform load over the whole member, whatever the distances.
    ASSERT_TRUE(apDungTaiTuong(m, th(), 1, HanhDongTai::ThayThe, true, true, 7, 9, 0, 0, 1.50942).ok);
    // Distances 7 and 9 exceed both members but are not checked for a whole-member load. Both
    // members receive it because the refusals above left them selected.
    EXPECT_EQ(list(0).Tai[1], (TTaiThanh{20, 0, -1.50942, 1, -1.50942, 0, 0, 0, 0}));
    EXPECT_EQ(list(1).Tai[1], (TTaiThanh{20, 0, -1.50942, 1, -1.50942, 0, 0, 0, 0}));
    // Delete ignores the values.
    select({0});
    // Equal distances and zero values would stop an add, but a delete does not look at them.
    ASSERT_TRUE(apDungTaiTuong(m, th(), 1, HanhDongTai::Xoa, false, false, 0, 0, 0, 0, 0).ok);
    EXPECT_EQ(list(0).SoTTT, 0);
}

TEST_F(ElementLoads, SlabLoadActions) {
    m.MangTam[0].TT_S[1].fz = -1;
    // Selects the slab again before each action, since the command clears the selection. A typed
    // 0.5 acts downward as -0.5: from -1, two adds give -1.5 and -2, a replace gives -0.5 and a
    // delete gives 0.
    auto run = [&](HanhDongTai hd) {
        m.MangTam[0].select = true;
        apDungTaiTam(m, hienHanh, 1, hd, 0.5);
        EXPECT_FALSE(m.MangTam[0].select);
        return m.MangTam[0].TT_S[1].fz;
    };
    run(HanhDongTai::Them);
    EXPECT_EQ(run(HanhDongTai::Them), -2);
    EXPECT_EQ(run(HanhDongTai::ThayThe), -0.5);
    EXPECT_EQ(run(HanhDongTai::Xoa), 0);
    EXPECT_EQ(hienHanh, 1);
    // Case 0 of the same slab must stay untouched by the actions on case 1.
    EXPECT_EQ(m.MangTam[0].TT_S[0].fz, 0);
}

} // namespace
} // namespace kp::input
