// "Dịch chuyển nút" of a beam's end onto the node at its other end, or by half a metre along or across the
// grid, on the grid turned 41 degrees at the site coordinates 587/1,168 km, answers as on the plain grid:
// the same members go, every panel keeps its name and load or is named in the questions, and the panels'
// rebuild adds no node of its own near the nodes that now stand together.

#include "EditSteps.h"

#include <regex>

namespace kp::input::test {
namespace {

// The questions without the axes they give each panel: the turned grid's panels lie around no axis.
std::string khongTruc(const std::string& hoi) { return std::regex_replace(hoi, std::regex(" \\(trục [^)]*\\)"), ""); }

// The questions a step asks and the model after it.
struct KetQua {
    std::string hoi;
    Model m;
};

TEST(NutLenNutBen, ABeamsEndMovedOntoItsOtherEndOrAlongTheGridAnswersAsOnThePlainGrid) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    // The beams of one storey, by their place in the member array (the same on both plans).
    auto k0 = khungCoTai335({}, MatBang::LuoiThang);
    const Model& m0 = k0->m();
    std::vector<size_t> dam;
    for (int i : damTren(m0)) {
        const TGraphLine& t = m0.MangThanh[static_cast<size_t>(i)];
        if (std::fabs(m0.MangNut[static_cast<size_t>(m0.LayTTNut(t.StartPoint))].z - 10.2) < 1e-9)
            dam.push_back(static_cast<size_t>(i));
    }
    ASSERT_EQ(dam.size(), 24u);
    // The move in grid coordinates: onto the other end (no vector), or half a metre along x or across y.
    const std::pair<double, double> dich[] = {{0, 0}, {0.5, 0}, {0, -0.5}};
    int buocSo = 0;
    for (size_t i : dam)
        for (bool dau : {true, false})
            for (const auto& [gx, gy] : dich) {
                const bool len = gx == 0 && gy == 0;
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
                    const KDiem g = diemMatBang(mb, gx, gy), o = diemMatBang(mb, 0, 0);
                    EXPECT_TRUE(dichChuyenNut(*k, len ? B.x - A.x : g.x - o.x, len ? B.y - A.y : g.y - o.y, 0));
                    KetQua kq;
                    for (const auto& msg : rec.messages()) kq.hoi += msg.text;
                    kq.m = m;
                    expectTaiGiuTheoTen(truoc, m, kq.hoi,
                                        std::string(mb == MatBang::LuoiThang ? "plain" : "turned") + " grid, node " +
                                            std::to_string(A.Ten) +
                                            (len ? " onto node " + std::to_string(B.Ten)
                                                 : " by " + std::to_string(gx) + ", " + std::to_string(gy)));
                    return kq;
                };
                const KetQua thang = buoc(MatBang::LuoiThang), xoay = buoc(MatBang::LuoiXoayXa);
                const std::string ten = "beam " + std::to_string(i) + (dau ? ", start" : ", end") + " by " +
                                        std::to_string(gx) + ", " + std::to_string(gy);
                EXPECT_EQ(khongTruc(xoay.hoi), khongTruc(thang.hoi)) << ten;
                EXPECT_EQ(taiTheoTen(xoay.m), taiTheoTen(thang.m)) << ten;
                EXPECT_EQ(xoay.m.MangNut.size(), thang.m.MangNut.size()) << ten;
                ++buocSo;
            }
    EXPECT_EQ(buocSo, 144);
}

// A bay of the storey at 10.2 m cut into two triangles by a beam along its diagonal, then the corner of one
// triangle moved onto the next corner along the bay's edge: that triangle's corners come onto one line and
// it goes; the question names it with its load, on the plain grid and the turned one alike.
TEST(NutLenNutBen, ATriangleWhoseCornersComeOntoOneLineIsNamed) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    std::string hoiThang;
    for (MatBang mb : {MatBang::LuoiThang, MatBang::LuoiXoayXa}) {
        SCOPED_TRACE(mb == MatBang::LuoiThang ? "plain grid" : "turned grid at site coordinates");
        auto k = khungCoTai335({}, mb);
        Model& m = k->m();
        const double z = 10.2;
        int tang = -1;
        for (size_t t = 0; t < m.MangTang.size(); ++t)
            if (std::fabs(m.MangTang[t].ToaDo - z) < 1e-9) tang = static_cast<int>(t);
        ASSERT_GE(tang, 0);
        const KDiem a = diemMatBang(mb, 0, 0), b = diemMatBang(mb, 5, 4), c = diemMatBang(mb, 5, 0);
        k->d->Cp.CposZ = tang;
        k->d->AddFra({a.x * kHSmm, a.y * kHSmm, 0}, {b.x * kHSmm, b.y * kHSmm, 0}, true, false);
        chiaLaiTam(*k);
        const int nutC = timNut(m, c.x, c.y, z);
        ASSERT_GE(nutC, 0);
        const Model truoc = m;
        for (T3DPoint& p : m.MangNut) p.select = p.Ten == nutC;
        rec.clear();
        for (int q = 0; q < 3; ++q) rec.scriptAnswer(ui::Answer::Yes);
        ASSERT_TRUE(dichChuyenNut(*k, a.x - c.x, a.y - c.y, 0));
        std::string hoi;
        for (const auto& msg : rec.messages()) hoi += msg.text;
        EXPECT_NE(hoi.find("Sẽ xóa 1 ô sàn có tải trọng: ô sàn "), std::string::npos) << hoi;
        expectTaiGiuTheoTen(truoc, m, hoi, "corner moved");
        if (mb == MatBang::LuoiThang) hoiThang = hoi;
        else EXPECT_EQ(khongTruc(hoi), khongTruc(hoiThang));
    }
}

// A node carrying a point load in both cases, moved onto its neighbour along a beam of the storey at 10.2 m
// (plain grid and turned at site coordinates): the beam between them is named with the question, and the
// node's load is not dropped: the save merges the two nodes with both loads, and what is read back is the
// load the model held, without a load the save names as dropped.
TEST(NutLenNutBen, ALoadedNodeMovedOntoItsNeighbourKeepsItsLoad) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    for (MatBang mb : {MatBang::LuoiThang, MatBang::LuoiXoayXa}) {
        SCOPED_TRACE(mb == MatBang::LuoiThang ? "plain grid" : "turned grid at site coordinates");
        auto k = khungCoTai335({}, mb);
        Model& m = k->m();
        const KDiem a = diemMatBang(mb, 5, 4), b = diemMatBang(mb, 10, 4);
        const int nutA = timNut(m, a.x, a.y, 10.2), nutB = timNut(m, b.x, b.y, 10.2);
        ASSERT_GE(nutA, 0);
        ASSERT_GE(nutB, 0);
        auto taiNut = [](const Model& md) {
            std::vector<double> r(2, 0.0);
            for (const T3DPoint& p : md.MangNut)
                for (size_t c = 0; c < 2 && c < p.TT.size(); ++c) r[c] += p.TT[c].fz;
            return r;
        };
        TTaiNut taiB;
        for (T3DPoint& p : m.MangNut) {
            p.select = p.Ten == nutA;
            if (p.Ten == nutA) p.TT = {TTaiNut{0, 0, -3}, TTaiNut{0.5, 0, -1.5}};
            if (p.Ten == nutB && !p.TT.empty()) taiB = p.TT[0];
        }
        const std::vector<double> truoc = taiNut(m);
        rec.clear();
        for (int q = 0; q < 3; ++q) rec.scriptAnswer(ui::Answer::Yes);
        ASSERT_TRUE(dichChuyenNut(*k, b.x - a.x, b.y - a.y, 0));
        std::string hoi;
        for (const auto& msg : rec.messages()) hoi += msg.text;
        EXPECT_NE(hoi.find("Các thanh sau có chiều dài bằng 0 và bị xóa: thanh "), std::string::npos) << hoi;
        // The beam that went is named with its loads; the nodes keep theirs.
        EXPECT_EQ(taiNut(m), truoc);
        kiemTraLuuVaDoc(k->p, rec, "the node moved onto its neighbour");
        ProjectTables doc;
        ASSERT_NO_FATAL_FAILURE(luuVaDocLai(k->p, doc));
        EXPECT_NEAR(taiNut(doc.model)[0], truoc[0], 1e-9);
        EXPECT_NEAR(taiNut(doc.model)[1], truoc[1], 1e-9);
        const int gop = timNut(doc.model, b.x, b.y, 10.2);
        ASSERT_GE(gop, 0);
        const T3DPoint& q = doc.model.MangNut[static_cast<size_t>(doc.model.LayTTNut(gop))];
        ASSERT_EQ(q.TT.size(), 2u);
        EXPECT_NEAR(q.TT[0].fz, taiB.fz - 3, 1e-9);
    }
}

} // namespace
} // namespace kp::input::test
