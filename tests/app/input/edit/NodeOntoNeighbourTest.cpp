// "Dịch chuyển nút" of a beam's end onto the node at its other end, on the grid turned 41 degrees at the
// site coordinates 587/1,168 km, answers as on the plain grid: the same members go, every panel keeps its
// name and load or is named in the questions, and the panels' rebuild adds no node of its own near the
// nodes that now stand together.

#include "EditSteps.h"

#include <regex>

namespace kp::input::test {
namespace {

// The questions without the axes they give each panel: the turned grid's panels lie around no axis.
std::string khongTruc(const std::string& hoi) { return std::regex_replace(hoi, std::regex(" \\(trục [^)]*\\)"), ""); }

TEST(NutLenNutBen, ABeamsEndMovedOntoItsOtherEndAnswersAsOnThePlainGrid) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    const double z = 10.2;
    auto k0 = khungCoTai335({}, MatBang::LuoiThang);
    // The beams of one storey, by their place in the member array (the same on both plans).
    std::vector<size_t> dam;
    for (int i : damTren(k0->m()))
        if (std::fabs(k0->m().MangNut[static_cast<size_t>(k0->m().LayTTNut(k0->m().MangThanh[static_cast<size_t>(i)].StartPoint))].z - z) < 1e-9)
            dam.push_back(static_cast<size_t>(i));
    ASSERT_EQ(dam.size(), 24u);
    int buocSo = 0;
    for (size_t i : dam)
        for (bool dau : {true, false}) {
            // The step on each plan: the questions asked, the model after it.
            struct KetQua {
                std::string hoi;
                Model m;
                size_t nutTruoc = 0;
            };
            auto buoc = [&](MatBang mb) {
                auto k = khungCoTai335({}, mb);
                Model& m = k->m();
                const Model truoc = m;
                const TGraphLine& t = m.MangThanh[i];
                const T3DPoint A = m.MangNut[static_cast<size_t>(m.LayTTNut(dau ? t.StartPoint : t.StopPoint))];
                const T3DPoint B = m.MangNut[static_cast<size_t>(m.LayTTNut(dau ? t.StopPoint : t.StartPoint))];
                for (T3DPoint& p : m.MangNut) p.select = p.Ten == A.Ten;
                rec.clear();
                for (int q = 0; q < 3; ++q) rec.scriptAnswer(ui::Answer::Yes);
                EXPECT_TRUE(dichChuyenNut(*k, B.x - A.x, B.y - A.y, 0));
                KetQua kq;
                for (const auto& msg : rec.messages()) kq.hoi += msg.text;
                kq.m = m;
                kq.nutTruoc = truoc.MangNut.size();
                const std::string ten = std::string(mb == MatBang::LuoiThang ? "plain" : "turned") + " grid, node " +
                                        std::to_string(A.Ten) + " onto node " + std::to_string(B.Ten);
                expectTaiGiuTheoTen(truoc, m, kq.hoi, ten);
                return kq;
            };
            const KetQua thang = buoc(MatBang::LuoiThang), xoay = buoc(MatBang::LuoiXoayXa);
            const std::string ten = "beam " + std::to_string(thang.m.MangThanh.size() > i ? i : 0) + (dau ? ", start" : ", end");
            EXPECT_EQ(khongTruc(xoay.hoi), khongTruc(thang.hoi)) << ten;
            EXPECT_EQ(taiTheoTen(xoay.m), taiTheoTen(thang.m)) << ten;
            EXPECT_EQ(xoay.m.MangNut.size(), thang.m.MangNut.size()) << ten;
            ++buocSo;
        }
    EXPECT_EQ(buocSo, 48);
}

} // namespace
} // namespace kp::input::test
