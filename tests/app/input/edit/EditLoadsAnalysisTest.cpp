// The design run sees the slab load an edit keeps: on the loaded 3 x 3 x 5 frame, the support reactions
// of the dead-load case sum to the hand total of the applied load before and after an interior beam is
// deleted (its two panels join into one that carries their load).

#include "KhungPhanTich.h"

#include "app/view/XoaThanhMoHinh.h"

namespace kp::input::test {
namespace {

TEST(TaiKhiSuaPhanTich, AnInteriorBeamDeletedKeepsTheDeadLoadReactionTotal) {
    auto k = khungPhanTich();
    Model& m = k->m();
    const std::string tt = m.DsTruongHopTai[0].Tentai;
    // The slab part by hand: 45 panels of 5 x 4 m at 0.1233 T/m² (110.97 T); the beams add their loads.
    const double san = 45 * 20 * 0.1233;
    ASSERT_NEAR(tongTai(m).san[0], -san, 1e-9);
    const double truoc = tongTai(m).tong[0];
    const std::vector<PhanLuc> r0 = phanLucSauPhanTich(k->p);
    ASSERT_FALSE(r0.empty());
    EXPECT_NEAR(tongPhanLucZ(r0, tt), truoc, 1e-3); // the rows hold the loads the supports take

    const int i = timThanh(m, 5, 4, 10, 4, 16.8); // DS B-T5-2
    ASSERT_GE(i, 0);
    const NameIndex nut(m.MangNut);
    const double taiDam = taiThanh(m, nut, m.MangThanh[static_cast<size_t>(i)], 0);
    m.MangThanh[static_cast<size_t>(i)].select = true;
    ASSERT_TRUE(TamAnhHuongKhiXoaThanh(m, kHSmm).empty());
    k->d->XoaPTThanhChon(false);
    k->d->DaPhanRa = false;
    k->d->DaMeshThanh = false;
    k->d->PhanRaVaMeshShellVelaitoanboshell();
    ASSERT_EQ(m.MangTam.size(), 44u);
    EXPECT_NEAR(tongTai(m).san[0], -san, 1e-9);
    k->p.CongTrinh.SoTam = static_cast<int>(m.MangTam.size());
    const std::vector<PhanLuc> r1 = phanLucSauPhanTich(k->p);
    ASSERT_FALSE(r1.empty());
    EXPECT_NEAR(tongPhanLucZ(r1, tt), truoc - taiDam, 1e-3);
}

} // namespace
} // namespace kp::input::test
