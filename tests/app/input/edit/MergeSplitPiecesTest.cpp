// "Gộp thanh" of two pieces of a beam cut by "Chia cắt thanh" joins them over the node between them, which
// goes: the panels along the beam keep their names and loads, nothing is asked, on the plain grid and on
// the grid turned 41 degrees at the site coordinates 587/1,168 km.

#include "EditSteps.h"

namespace kp::input::test {
namespace {

TEST(GopThanhDaChia, PiecesOfACutBeamMergedKeepEveryPanelsLoad) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    for (MatBang mb : {MatBang::LuoiThang, MatBang::LuoiXoayXa}) {
        SCOPED_TRACE(mb == MatBang::LuoiThang ? "plain grid" : "turned grid at site coordinates");
        auto k0 = khungCoTai335({}, mb);
        const std::vector<int> dam = damTren(k0->m());
        ASSERT_EQ(dam.size(), 120u);
        for (int i : dam) {
            for (int phan : {2, 3}) {
                const std::string buoc = "beam " + std::to_string(i) + " cut in " + std::to_string(phan);
                auto k = khungCoTai335({}, mb);
                Model& m = k->m();
                m.MangThanh[static_cast<size_t>(i)].select = true;
                ChiaDeuThanh(m, phan, kHSmm);
                boChon(m);
                chiaLaiTam(*k);
                const Model truoc = m;
                // The last piece and the one it continues.
                const int a = static_cast<int>(m.MangThanh.size()) - 1, b = damNoiTiep(m, a);
                ASSERT_GE(b, 0) << buoc;
                m.MangThanh[static_cast<size_t>(a)].select = true;
                m.MangThanh[static_cast<size_t>(b)].select = true;
                rec.clear();
                ASSERT_TRUE(gopThanhChon(*k)) << buoc;
                ASSERT_EQ(m.MangThanh.size(), truoc.MangThanh.size() - 1) << buoc;
                EXPECT_TRUE(rec.messages().empty()) << buoc << ": " << rec.messages().front().text;
                EXPECT_EQ(taiTheoTen(m), taiTheoTen(truoc)) << buoc;
                expectTai(tongTai(m).tong, tongTai(truoc).tong, buoc);
            }
        }
    }
}

} // namespace
} // namespace kp::input::test
