// The design run sees the slab load an edit keeps: on the loaded 3 x 3 x 5 frame, the support reactions
// of the dead-load case sum to the hand total of the applied load before and after an interior beam is
// deleted (its two panels join into one that carries their load).

#include "EditSteps.h"
#include "KhungPhanTich.h"

#include "app/input/edit/ThemXoaTang.h"
#include "app/input/grid/ApplyGrids.h"
#include "app/view/XoaThanhMoHinh.h"

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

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

// On the grid turned 41 degrees at the site coordinates 587/1,168 km, the six beams of the interior line
// y = 4 on the two upper storeys deleted through "Xóa thanh" (the panels on both sides join, every question
// answered "Có"): the run applies every panel the model holds, so the reactions of each case equal the
// applied load the model carries, before and after.
TEST(TaiKhiSuaPhanTich, SixBeamsOfOneLineDeletedOnATurnedGridAtSiteCoordinatesLeaveReactionsEqualToTheLoad) {
    auto k = khungPhanTich(MatBang::LuoiXoayXa);
    Model& m = k->m();
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    auto phanLucBangTai = [&](const std::string& buoc) {
        k->p.CongTrinh.SoTam = static_cast<int>(m.MangTam.size());
        const TongTai ap = tongTai(m);
        const std::vector<PhanLuc> r = phanLucSauPhanTich(k->p);
        ASSERT_FALSE(r.empty()) << buoc;
        for (size_t c = 0; c < 2; ++c)
            EXPECT_NEAR(tongPhanLucZ(r, m.DsTruongHopTai[c].Tentai), ap.tong[c], 1e-3) << buoc << ", case " << c;
    };
    phanLucBangTai("before");
    for (double z : {13.5, 16.8})
        for (double x : {0.0, 5.0, 10.0}) {
            const KDiem a = diemMatBang(MatBang::LuoiXoayXa, x, 4), b = diemMatBang(MatBang::LuoiXoayXa, x + 5, 4);
            const int i = timThanh(m, a.x, a.y, b.x, b.y, z);
            ASSERT_GE(i, 0) << "beam from x " << x << " at " << z;
            m.MangThanh[static_cast<size_t>(i)].select = true;
        }
    const TongTai truoc = tongTai(m);
    for (int q = 0; q < 3; ++q) rec.scriptAnswer(ui::Answer::Yes);
    ASSERT_TRUE(xoaThanhChon(*k));
    // The panels on both sides of the line carry one load: they join and keep it.
    expectTai(tongTai(m).san, truoc.san, "the slab load kept");
    phanLucBangTai("after the deletion");
}

// The loads a run's log names as left out by its slab re-cut, per case name: the figures after "tải trọng bỏ
// ra:" of each line "Tải trọng của ô sàn …".
std::map<std::string, double> taiBoSotTrongNhatKy(const std::string& nhatKy, const std::vector<std::string>& cacTH,
                                                  std::vector<std::string>& dong) {
    std::map<std::string, double> tong;
    std::istringstream in(nhatKy);
    for (std::string l; std::getline(in, l);) {
        if (l.find("Tải trọng của ô sàn") == std::string::npos) continue;
        dong.push_back(l);
        const size_t bo = l.find("tải trọng bỏ ra: ");
        if (bo == std::string::npos) continue;
        for (const std::string& th : cacTH)
            if (const size_t i = l.find(th + " ", bo); i != std::string::npos)
                tong[th] += std::stod(l.substr(i + th.size() + 1));
    }
    return tong;
}

// The axes a text gives panel `ten`: after "ô sàn N" or ", N" in a question ("ô sàn 12 (trục 1-2/A-B)"), or
// after the storey in a line of the run's log ("ô sàn 12 ở Tầng 5 (trục 1-2/A-B)"); "" when it names none,
// "?" when it does not name the panel.
std::string trucCuaTam(const std::string& text, int ten, bool nhatKy) {
    const std::string so = std::to_string(ten);
    const std::regex re(nhatKy ? "ô sàn " + so + " ở [^(:]*?( \\((trục [^)]*)\\))? không"
                               : "(ô sàn |, )" + so + "( \\((trục [^)]*)\\))?[ ,]");
    std::smatch m;
    if (!std::regex_search(text, m, re)) return "?";
    return m[nhatKy ? 2 : 3].str();
}

// Plan x, y of model point (x, y): the inverse of diemMatBang for the plain grid and the grid turned 41
// degrees at the site coordinates.
KDiem diemLuoi(MatBang mb, double x, double y) {
    if (mb != MatBang::LuoiXoayXa) return {x, y, 0};
    const double g = kGocXoayXa, dx = x - kX0Xa, dy = y - kY0Xa;
    return {dx * std::cos(g) + dy * std::sin(g), -dx * std::sin(g) + dy * std::cos(g), 0};
}

// On the plain grid and on the grid turned 41 degrees at 587/1,168 km, the six beams of the interior line
// y = 4 on the two upper storeys removed while the model keeps its panels (as a model whose panels were not
// rebuilt), the panels on one side of the line carrying another live load: the run joins each pair of bays
// into one slab. The dead load, equal on both sides, is applied whole and the log names nothing; of the
// live load the log names each panel whose load a joined slab leaves out, with its storey, the axes around
// it and the load, and the reactions of each case are the applied load less what the log names. The axes
// are those "Xóa thanh" of the same beams names for the panel in its question: the bay of the panel on the
// plain grid; none on the turned grid, whose axes (drawn at the origin) lie around no panel.
TEST(TaiKhiSuaPhanTich, PanelsJoinedByTheRunWhereBeamsWentAreAppliedOrNamedInTheLog) {
    for (MatBang mb : {MatBang::LuoiThang, MatBang::LuoiXoayXa}) {
        SCOPED_TRACE(mb == MatBang::LuoiThang ? "plain grid" : "turned grid at site coordinates");
        auto k = khungPhanTich(mb);
        Model& m = k->m();
        // The panels beyond the line (their centre farther than 4 m from the grid's first Y axis) carry twice
        // the live load.
        int hai = 0;
        for (TShell& s : m.MangTam) {
            if (diemLuoi(mb, s.TamShell.x / 1000, s.TamShell.y / 1000).y > 4) {
                s.TT_S[1].fz *= 2;
                ++hai;
            }
        }
        ASSERT_GT(hai, 0);
        std::vector<int> xoa;
        for (double z : {13.5, 16.8})
            for (double x : {0.0, 5.0, 10.0}) {
                const KDiem a = diemMatBang(mb, x, 4), b = diemMatBang(mb, x + 5, 4);
                const int i = timThanh(m, a.x, a.y, b.x, b.y, z);
                ASSERT_GE(i, 0) << "beam from x " << x << " at " << z;
                xoa.push_back(i);
                m.MangThanh[static_cast<size_t>(i)].select = true;
            }
        // What "Xóa thanh" of the same beams would ask: the panels joined across the line with their loads.
        const std::string hoi = TamAnhHuongKhiXoaThanh(m, kHSmm);
        boChon(m);
        std::sort(xoa.rbegin(), xoa.rend());
        for (int i : xoa) m.MangThanh.erase(m.MangThanh.begin() + i);
        k->p.CongTrinh.SoTam = static_cast<int>(m.MangTam.size());
        const TongTai ap = tongTai(m);
        std::string nhatKy;
        const std::vector<PhanLuc> r = phanLucSauPhanTich(k->p, &nhatKy);
        ASSERT_FALSE(r.empty());
        const std::vector<std::string> cacTH{m.DsTruongHopTai[0].Tentai, m.DsTruongHopTai[1].Tentai};
        std::vector<std::string> dong;
        const std::map<std::string, double> boSot = taiBoSotTrongNhatKy(nhatKy, cacTH, dong);
        EXPECT_EQ(dong.size(), 6u) << nhatKy;
        const NameIndex tam(m.MangTam);
        for (const std::string& l : dong) {
            EXPECT_NE(l.find(" ở Tầng "), std::string::npos) << l;
            EXPECT_NE(l.find("nằm trong ô sàn nhận tải trọng của ô sàn "), std::string::npos) << l;
            std::smatch so;
            ASSERT_TRUE(std::regex_search(l, so, std::regex("ô sàn ([0-9]+) ở"))) << l;
            const int ten = std::stoi(so[1].str());
            const int i = tam(ten);
            ASSERT_GE(i, 0) << l;
            const TShell& s = m.MangTam[static_cast<size_t>(i)];
            const KDiem c = diemLuoi(mb, s.TamShell.x / 1000, s.TamShell.y / 1000);
            const char* tenX[] = {"1-2", "2-3", "3-4"};
            const char* tenY[] = {"A-B", "B-C", "C-D"};
            const std::string dung = mb == MatBang::LuoiThang ? std::string("trục ") + tenX[static_cast<int>(c.x / 5)] +
                                                                     "/" + tenY[static_cast<int>(c.y / 4)]
                                                               : std::string();
            EXPECT_EQ(trucCuaTam(l, ten, true), dung) << l;
            EXPECT_EQ(trucCuaTam(hoi, ten, false), dung) << hoi;
        }
        EXPECT_EQ(boSot.count(cacTH[0]), 0u) << nhatKy;
        ASSERT_EQ(boSot.count(cacTH[1]), 1u) << nhatKy;
        for (size_t c = 0; c < 2; ++c) {
            const double named = boSot.count(cacTH[c]) ? boSot.at(cacTH[c]) : 0.0;
            // Each line gives its load to the thousandth of a tonne.
            EXPECT_NEAR(tongPhanLucZ(r, cacTH[c]), ap.tong[c] - named, 1e-3 * (1 + static_cast<double>(dong.size())))
                << cacTH[c] << "\n" << nhatKy;
        }
    }
}

// On the plain grid and on the grid turned 41 degrees at 587/1,168 km, a panel drawn over two bays of the top
// storey that already hold their own panels, with the same loads (a floor folded or brought onto another
// lies so): the run gives each bay one slab, and its log names the load it leaves out, so that in every
// case the reactions plus what the log names are the load the model applies (the panels lying on one
// another counted each). The panels are saved and analysed as the program does.
TEST(TaiKhiSuaPhanTich, PanelsLyingOnOneAnotherAreNamedInTheLogWithTheLoadTheRunLeavesOut) {
    for (MatBang mb : {MatBang::LuoiThang, MatBang::LuoiXoayXa}) {
        SCOPED_TRACE(mb == MatBang::LuoiThang ? "plain grid" : "turned grid at site coordinates");
        auto k = khungPhanTich(mb);
        Model& m = k->m();
        const double z = 16.8;
        // The nodes of the top storey round the bays x 0 to 10, y 0 to 4, anticlockwise.
        std::vector<int> goc;
        for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {5, 0}, {10, 0}, {10, 4}, {5, 4}, {0, 4}}) {
            const KDiem d = diemMatBang(mb, x, y);
            const auto it = std::find_if(m.MangNut.begin(), m.MangNut.end(), [&](const T3DPoint& q) {
                return std::fabs(q.x - d.x) < 1e-6 && std::fabs(q.y - d.y) < 1e-6 && std::fabs(q.z - z) < 1e-6;
            });
            ASSERT_NE(it, m.MangNut.end()) << x << ", " << y;
            goc.push_back(it->Ten);
        }
        TShell hai = m.MangTam.front();
        hai.Ten = 0;
        for (const TShell& s : m.MangTam) hai.Ten = std::max(hai.Ten, s.Ten + 1);
        hai.DinhSan = goc;
        hai.DinhSan.push_back(goc.front());
        hai.DinhOffSet.clear();
        const NameIndex nut(m.MangNut);
        for (int ten : hai.DinhSan) {
            const T3DPoint& q = m.MangNut[static_cast<size_t>(nut(ten))];
            hai.DinhOffSet.push_back({std::round(q.x * 1000), std::round(q.y * 1000), 0});
        }
        const KDiem tam = diemMatBang(mb, 5, 2);
        hai.TamShell = {tam.x * 1000, tam.y * 1000, z};
        m.MangTam.push_back(hai);
        k->p.CongTrinh.SoTam = static_cast<int>(m.MangTam.size());
        const TongTai ap = tongTai(m);
        std::string nhatKy;
        const std::vector<PhanLuc> r = phanLucSauPhanTich(k->p, &nhatKy);
        ASSERT_FALSE(r.empty()) << nhatKy;
        const std::vector<std::string> cacTH{m.DsTruongHopTai[0].Tentai, m.DsTruongHopTai[1].Tentai};
        std::vector<std::string> dong;
        const std::map<std::string, double> boSot = taiBoSotTrongNhatKy(nhatKy, cacTH, dong);
        // Both bays' slab lies twice: 40 m² of one load is left out in each case.
        EXPECT_FALSE(dong.empty()) << nhatKy;
        for (size_t c = 0; c < 2; ++c) {
            const double named = boSot.count(cacTH[c]) ? boSot.at(cacTH[c]) : 0.0;
            EXPECT_NEAR(named, hai.TT_S[c].fz * 40, 0.05) << cacTH[c] << "\n" << nhatKy;
            // Each line gives its load to the thousandth of a tonne.
            EXPECT_NEAR(tongPhanLucZ(r, cacTH[c]), ap.tong[c] - named, 1e-3 * (1 + static_cast<double>(dong.size())))
                << cacTH[c] << "\n" << nhatKy;
        }
    }
}

// A courtyard: the middle bay of the 3 x 3 plan left without a slab on every storey, its beams kept. On the
// plain grid and on the grid turned 41 degrees at site coordinates, "Gộp thanh" of two collinear beams
// along the courtyard's edges (across the node where a column stands) on two storeys: the load is kept in
// memory and through a save, and the run's reactions equal it with nothing named in its log.
TEST(TaiKhiSuaPhanTich, BeamsMergedAlongACourtyardKeepTheLoadInTheReactions) {
    for (MatBang mb : {MatBang::LuoiThang, MatBang::LuoiXoayXa}) {
        SCOPED_TRACE(mb == MatBang::LuoiThang ? "plain grid" : "turned grid at site coordinates");
        auto k = khungPhanTich(mb);
        Model& m = k->m();
        const KDiem giua = diemMatBang(mb, 7.5, 6);
        const size_t truocSan = m.MangTam.size();
        std::erase_if(m.MangTam, [&](const TShell& s) {
            return std::hypot(s.TamShell.x / 1000 - giua.x, s.TamShell.y / 1000 - giua.y) < 0.5;
        });
        ASSERT_EQ(m.MangTam.size(), truocSan - 5);
        ui::RecordingNotifier rec;
        ui::ScopedNotifier guard(rec);
        // Pairs of beams in grid coordinates: along y = 4 from x 0 to 10, along x = 5 from y 0 to 8.
        const double cap[2][3][2] = {{{0, 4}, {5, 4}, {10, 4}}, {{5, 0}, {5, 4}, {5, 8}}};
        for (double z : {10.2, 13.5})
            for (const auto& c : cap) {
                const KDiem a = diemMatBang(mb, c[0][0], c[0][1]), b = diemMatBang(mb, c[1][0], c[1][1]),
                            e = diemMatBang(mb, c[2][0], c[2][1]);
                const int i = timThanh(m, a.x, a.y, b.x, b.y, z), j = timThanh(m, b.x, b.y, e.x, e.y, z);
                ASSERT_GE(i, 0);
                ASSERT_GE(j, 0);
                boChon(m);
                m.MangThanh[static_cast<size_t>(i)].select = true;
                m.MangThanh[static_cast<size_t>(j)].select = true;
                const TongTai truoc = tongTai(m);
                rec.clear();
                ASSERT_TRUE(gopThanhChon(*k));
                EXPECT_TRUE(rec.messages().empty()) << rec.messages().front().text;
                EXPECT_GE(timThanh(m, a.x, a.y, e.x, e.y, z), 0) << "merged at " << z;
                expectTai(tongTai(m).tong, truoc.tong, "merged at " + std::to_string(z));
            }
        boChon(m);
        kiemTraLuuVaDoc(k->p, rec, "read back");
        k->p.CongTrinh.SoTam = static_cast<int>(m.MangTam.size());
        const TongTai ap = tongTai(m);
        std::string nhatKy;
        const std::vector<PhanLuc> r = phanLucSauPhanTich(k->p, &nhatKy);
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(nhatKy.find("Tải trọng của ô sàn"), std::string::npos) << nhatKy;
        for (size_t c = 0; c < 2; ++c)
            EXPECT_NEAR(tongPhanLucZ(r, m.DsTruongHopTai[c].Tentai), ap.tong[c], 1e-3) << "case " << c;
    }
}

// "Sửa lưới tầng" with node moving, the row of the first storey deleted (3.6 m under storeys of 3.3 m): the
// storey goes as "Xóa tầng" takes it and the storeys above come down onto the levels the editor gives them;
// the design run's reactions in both cases are the load the model then carries.
TEST(TaiKhiSuaPhanTich, AStoreyRowDeletedWithNodeMovingLeavesReactionsEqualToTheAppliedLoad) {
    auto k = khungPhanTich();
    Model& m = k->m();
    // The editor's list: the first storey's row gone, the levels above lowered by its height.
    std::vector<KTang> list = m.MangTang;
    const double h = list[1].ToaDo - list[0].ToaDo;
    list.erase(list.begin() + 1);
    for (size_t i = 1; i < list.size(); ++i) list[i].ToaDo = std::round((list[i].ToaDo - h) * 1000) / 1000;
    std::string moTa;
    ASSERT_EQ(XoaTangDaBoKhoiLuoi(m, list, true, kHSmm, moTa), "");
    EXPECT_FALSE(moTa.empty());
    ApDungLuoiTang(m, list, true);
    ASSERT_EQ(m.MangTang.size(), 5u);
    for (const T3DPoint& n : m.MangNut)
        EXPECT_TRUE(std::any_of(m.MangTang.begin(), m.MangTang.end(),
                                [&n](const KTang& s) { return std::fabs(s.ToaDo - n.z) < 1e-6; }))
            << "node " << n.Ten << " at " << n.z;
    k->p.CongTrinh.SoTam = static_cast<int>(m.MangTam.size());
    const TongTai t = tongTai(m);
    const std::vector<PhanLuc> r = phanLucSauPhanTich(k->p);
    ASSERT_FALSE(r.empty());
    for (size_t c = 0; c < 2; ++c)
        EXPECT_NEAR(tongPhanLucZ(r, m.DsTruongHopTai[c].Tentai), t.tong[c], 1e-3) << m.DsTruongHopTai[c].Tentai;
}

} // namespace
} // namespace kp::input::test
