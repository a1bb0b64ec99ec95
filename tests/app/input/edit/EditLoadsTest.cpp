// Every edit keeps the applied load, or names what goes with its load before it is kept: deleting beams
// (interior and edge), merging (then moving the merged beam's end), splitting, moving nodes (a split beam
// bent, a beam collapsed), copying, and saving and reading back. The building is the loaded 3 x 3 x 5 frame
// of EditLoadsTest.h. Each edit runs through the calls its command makes (EditSteps.h).

#include "EditSteps.h"

#include "app/input/edit/ThemXoaTang.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

namespace kp::input::test {
namespace {

struct CaXoa {
    const char* ten;
    double x1, y1, x2, y2, z;
    bool hoi;            // a loaded panel goes: the user is asked
    double mat[2];       // slab load that goes when the user agrees, per case, T
};

TEST(TaiKhiSua, DeletingABeamKeepsThePanelLoadsOrNamesWhatGoes) {
    const CaXoa ca[] = {
        // DS B-T5-2: the two 20 m² panels become one of 40 m² with the same load.
        {"interior beam", 5, 4, 10, 4, 16.8, false, {0, 0}},
        // DS D-T2-3: its panel rests on three beams only and goes, named with its load.
        {"edge beam", 10, 12, 15, 12, 6.9, true, {-0.1233 * 20, -0.15 * 20}},
    };
    for (const CaXoa& c : ca) {
        SCOPED_TRACE(c.ten);
        auto k = khungCoTai335();
        Model& m = k->m();
        const int i = timThanh(m, c.x1, c.y1, c.x2, c.y2, c.z);
        ASSERT_GE(i, 0);
        const NameIndex nut(m.MangNut);
        const std::vector<double> taiThanhXoa{taiThanh(m, nut, m.MangThanh[static_cast<size_t>(i)], 0),
                                              taiThanh(m, nut, m.MangThanh[static_cast<size_t>(i)], 1)};
        const TongTai truoc = tongTai(m);
        const Model mTruoc = m;
        ui::RecordingNotifier rec;
        ui::ScopedNotifier guard(rec);
        if (c.hoi) {
            // "Không": nothing changes.
            m.MangThanh[static_cast<size_t>(i)].select = true;
            rec.scriptAnswer(ui::Answer::No);
            EXPECT_FALSE(xoaThanhChon(*k));
            ASSERT_EQ(rec.messages().size(), 1u);
            EXPECT_EQ(m.MangThanh.size(), mTruoc.MangThanh.size());
            EXPECT_EQ(taiTheoTen(m), taiTheoTen(mTruoc));
            const std::string& t = rec.messages()[0].text;
            EXPECT_NE(t.find("Sẽ xóa 1 ô sàn có tải trọng: ô sàn "), std::string::npos) << t;
            EXPECT_NE(t.find(" (TINHTAI -0.1233; HOATTAI1 -0.15).\nBạn có muốn xóa thanh không?"), std::string::npos) << t;
            rec.scriptAnswer(ui::Answer::Yes);
        }
        m.MangThanh[static_cast<size_t>(i)].select = true;
        EXPECT_TRUE(xoaThanhChon(*k));
        EXPECT_EQ(rec.messages().size(), c.hoi ? 2u : 0u);
        const TongTai sau = tongTai(m);
        for (size_t h = 0; h < 2; ++h)
            EXPECT_NEAR(sau.tong[h], truoc.tong[h] - taiThanhXoa[h] - c.mat[h], kDungSaiTai) << "case " << h;
        int tren = 0;
        for (const TShell& s : m.MangTam)
            if (std::fabs(s.TamShell.z - c.z) < 1e-9) {
                ++tren;
                EXPECT_EQ(s.kieusan, 1);
                EXPECT_DOUBLE_EQ(s.TT_S[0].fz, -0.1233);
            }
        EXPECT_EQ(tren, 8);
        expectTai(taiSauChiaLai(m), sau.tong, "a later rebuild");
    }
}

// Two panels of differing loads joined by a deletion: the user is told, the joined panel takes their
// area-weighted mean and the total stays.
TEST(TaiKhiSua, PanelsOfDifferingLoadsJoinedKeepTheirTotal) {
    auto k = khungCoTai335();
    Model& m = k->m();
    for (TShell& s : m.MangTam)
        if (std::fabs(s.TamShell.z - 16.8) < 1e-9 && std::fabs(s.TamShell.x - 7500) < 1 && std::fabs(s.TamShell.y - 2000) < 1)
            s.TT_S[0].fz = -0.2233;
    const TongTai truoc = tongTai(m);
    const int i = timThanh(m, 5, 4, 10, 4, 16.8);
    ASSERT_GE(i, 0);
    const NameIndex nut(m.MangNut);
    const double taiDam = taiThanh(m, nut, m.MangThanh[static_cast<size_t>(i)], 0);
    m.MangThanh[static_cast<size_t>(i)].select = true;
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    rec.scriptAnswer(ui::Answer::Yes);
    EXPECT_TRUE(xoaThanhChon(*k));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_NE(rec.messages()[0].text.find("nhận tải trọng trung bình theo diện tích: TINHTAI -0.1733; HOATTAI1 -0.15"),
              std::string::npos)
        << rec.messages()[0].text;
    const TongTai sau = tongTai(m);
    EXPECT_NEAR(sau.tong[0], truoc.tong[0] - taiDam, kDungSaiTai);
    EXPECT_NEAR(sau.tong[1], truoc.tong[1], kDungSaiTai);
}

// The coordinate of the axis named `ten` in `truc`; NaN when none.
double toaDoTruc(const std::vector<KTrucKT>& truc, const std::string& ten) {
    for (const KTrucKT& t : truc)
        if (t.TenKT == ten) return t.ToaDo;
    return std::nan("");
}

// A question that names panels, answered "Không", then a save and a reopening that renumbers the panels:
// every panel the question named is found by what it said, its storey and the axes around it, with the
// loads it carried. The panels named: one an edge beam's deletion removes, two of differing loads an
// interior beam's deletion joins.
TEST(TaiKhiSua, EveryPanelAQuestionNamesIsFoundByItsStoreyAndAxesAfterASave) {
    const CaXoa ca[] = {{"edge beam", 10, 12, 15, 12, 6.9, true, {}}, {"interior beam", 5, 4, 10, 4, 16.8, true, {}}};
    for (const CaXoa& c : ca) {
        SCOPED_TRACE(c.ten);
        auto k = khungCoTai335();
        Model& m = k->m();
        for (TShell& s : m.MangTam)
            if (std::fabs(s.TamShell.z - 16.8) < 1e-9 && std::fabs(s.TamShell.x - 7500) < 1 && std::fabs(s.TamShell.y - 2000) < 1)
                s.TT_S[0].fz = -0.2233;
        const int i = timThanh(m, c.x1, c.y1, c.x2, c.y2, c.z);
        ASSERT_GE(i, 0);
        const auto tenTai = taiTheoTen(m);
        m.MangThanh[static_cast<size_t>(i)].select = true;
        ui::RecordingNotifier rec;
        ui::ScopedNotifier guard(rec);
        rec.scriptAnswer(ui::Answer::No);
        EXPECT_FALSE(xoaThanhChon(*k));
        ASSERT_EQ(rec.messages().size(), 1u);
        const std::string hoi = rec.messages()[0].text;
        ProjectTables doc;
        ASSERT_NO_FATAL_FAILURE(luuVaDocLai(k->p, doc));
        const Model& d = doc.model;
        const NameIndex nut(d.MangNut);
        // Each line: the panels "<number> (trục <X axes>/<Y axes>)" then " ở <storey> (".
        const std::regex dong(R"(ô sàn (.*) ở (Tầng \d+) \()"), tam(R"((\d+) \(trục ([^/()]+)/([^()]+)\))");
        int daTim = 0;
        for (std::sregex_iterator l(hoi.begin(), hoi.end(), dong), e; l != e; ++l) {
            const std::string tang = (*l)[2];
            double z = std::nan("");
            for (const KTang& t : d.MangTang)
                if (t.TenTang == tang) z = t.ToaDo;
            ASSERT_FALSE(std::isnan(z)) << tang;
            const std::string ds = (*l)[1];
            for (std::sregex_iterator p(ds.begin(), ds.end(), tam); p != e; ++p) {
                const int ten = std::stoi((*p)[1]);
                auto khoang = [](const std::vector<KTrucKT>& truc, const std::string& t) {
                    const size_t g = t.find('-');
                    const double a = toaDoTruc(truc, t.substr(0, g)), b = toaDoTruc(truc, t.substr(g + 1));
                    return std::pair{std::min(a, b), std::max(a, b)};
                };
                const auto [x0, x1] = khoang(d.MangTrucX, (*p)[2]);
                const auto [y0, y1] = khoang(d.MangTrucY, (*p)[3]);
                std::vector<const TShell*> thay;
                for (const TShell& s : d.MangTam) {
                    double cx = 0, cy = 0;
                    for (int g : s.DinhSan) {
                        cx += d.MangNut[static_cast<size_t>(nut(g))].x / static_cast<double>(s.DinhSan.size());
                        cy += d.MangNut[static_cast<size_t>(nut(g))].y / static_cast<double>(s.DinhSan.size());
                    }
                    if (std::fabs(s.TamShell.z - z) < 1e-6 && cx > x0 && cx < x1 && cy > y0 && cy < y1)
                        thay.push_back(&s);
                }
                ASSERT_EQ(thay.size(), 1u) << "panel " << ten << " of: " << hoi;
                EXPECT_EQ(thay[0]->TT_S, tenTai.at(ten)) << "panel " << ten;
                ++daTim;
            }
        }
        EXPECT_EQ(daTim, c.x1 == 10 ? 1 : 2) << hoi;
    }
}

// A node moved after a split bends the panel's outline at once: the load after the move is the load
// after any later rebuild (here a copy that lands on an existing beam and makes nothing).
TEST(TaiKhiSua, ANodeMovedAfterASplitBendsThePanelAtOnce) {
    struct Ca {
        const char* ten;
        int doan;
        double x, y; // the node moved by (0, 2, 0) at level 3.6
        double dienTich; // of the panel over x 5 to 10, y 0 to 4, m²
    };
    const Ca ca[] = {{"split in three, end node moved", 3, 10, 0, 20 - 0.5 * (5.0 / 3) * 2},
                     {"split in two, middle node moved", 2, 7.5, 0, 15}};
    for (const Ca& c : ca) {
        SCOPED_TRACE(c.ten);
        auto k = khungCoTai335();
        Model& m = k->m();
        const int i = timThanh(m, 5, 0, 10, 0, 3.6);
        ASSERT_GE(i, 0);
        m.MangThanh[static_cast<size_t>(i)].select = true;
        ASSERT_EQ(ChiaDeuThanh(m, c.doan, kHSmm).SoDoanMoi, c.doan);
        const int n = timNut(m, c.x, c.y, 3.6);
        ASSERT_GT(n, 0);
        for (T3DPoint& p : m.MangNut) p.select = p.Ten == n;
        ui::RecordingNotifier rec;
        ui::ScopedNotifier guard(rec);
        ASSERT_TRUE(DichChuyenNutGiuTam(m, 0, 2, 0, kHSmm));
        EXPECT_TRUE(rec.messages().empty());
        const NameIndex nut(m.MangNut);
        const TShell* tam = nullptr;
        for (const TShell& s : m.MangTam)
            if (std::fabs(s.TamShell.z - 3.6) < 1e-9 && s.TamShell.x > 5000 && s.TamShell.x < 10000 && s.TamShell.y < 4000)
                tam = &s;
        ASSERT_TRUE(tam);
        EXPECT_NEAR(dienTichTam(m, nut, *tam), c.dienTich, 1e-9);
        const std::vector<double> sauDichChuyen = tongTai(m).tong;
        const int dam = timThanh(m, 0, 4, 5, 4, 3.6);
        ASSERT_GE(dam, 0);
        m.MangThanh[static_cast<size_t>(dam)].select = true;
        EXPECT_TRUE(saoChep(*k, 0, 4, 0).empty()); // onto the beam at y 8: nothing is made
        expectTai(tongTai(m).tong, sauDichChuyen, "after the later rebuild");
    }
}

// A move that brings a loaded beam's ends together names the beam and its loads first; "Có" moves its
// point load to the node and drops its distributed load, and saving and reading back loses nothing more.
TEST(TaiKhiSua, AMoveCollapsingALoadedBeamAsksAndTheSaveLosesNothing) {
    // Onto its neighbour, and 1.5 mm short of it: the save merges nodes within the geometric tolerance.
    for (const double dx : {5.0, 5.0 - 0.0015}) {
        SCOPED_TRACE(dx);
        auto k = khungCoTai335();
        Model& m = k->m();
        const int i = timThanh(m, 5, 8, 10, 8, 16.8); // DS C-T5-2
        ASSERT_GE(i, 0);
        TGraphLine& dam = m.MangThanh[static_cast<size_t>(i)];
        dam.TT[0].SoTTT = 2;
        dam.TT[0].Tai[1] = TTaiThanh{9, 0.5, -2, 0, 0, 0, 0, 0, 0};
        dam.TT[0].Tai[2] = TTaiThanh{20, 0, -1, 1, -1, 0, 0, 0, 0};
        const std::string ten = dam.TenTD.empty() ? std::to_string(dam.Ten) : dam.TenTD;
        const int dau = dam.StartPoint;
        const int n = timNut(m, 5, 8, 16.8);
        const Model mTruoc = m;
        ui::RecordingNotifier rec;
        ui::ScopedNotifier guard(rec);
        for (ui::Answer tl : {ui::Answer::No, ui::Answer::Yes}) {
            for (T3DPoint& p : m.MangNut) p.select = p.Ten == n;
            rec.scriptAnswer(tl);
            EXPECT_EQ(DichChuyenNutGiuTam(m, dx, 0, 0, kHSmm), tl == ui::Answer::Yes);
        }
        ASSERT_GE(rec.messages().size(), 2u);
        EXPECT_EQ(rec.messages()[0].text,
                  "Các thanh sau có chiều dài bằng 0 và bị xóa: thanh " + ten +
                      " (TINHTAI: tải tập trung -2, tải phân bố -1).\nTải tập trung của chúng được chuyển về nút " +
                      std::to_string(dau) + ".\nCác tải trọng bị bỏ: thanh " + ten +
                      ", TINHTAI: tải phân bố -1.\nBạn có muốn giữ thay đổi không?");
        EXPECT_EQ(m.MangThanh.size(), mTruoc.MangThanh.size() - 1);
        const NameIndex nut(m.MangNut);
        EXPECT_DOUBLE_EQ(m.MangNut[static_cast<size_t>(nut(dau))].TT[0].fz, -2);
        expectTai(taiSauChiaLai(m), tongTai(m).tong, "a later rebuild");

        // Saved and read back: the coincident nodes merge, no member load is dropped. (Nodes 1.5 mm apart
        // merged move the members at them by as much, and their distributed loads with their lengths.)
        if (dx == 5.0) kiemTraLuuVaDoc(k->p, rec, "read back");
    }
}

// A node moved up takes the panels at it off their level (named by the move) and leaves the half of a cut
// panel beside them without the beam along its edge: the rebuild would join it with the empty bays, so it
// is named too; "Không" leaves the model as before the move, "Có" spreads its load over the joined region.
TEST(TaiKhiSua, AMoveThatLeavesAPanelOpenNamesItBeforeTheRebuild) {
    auto k = khungCoTai335();
    Model& m = k->m();
    const int i = timThanh(m, 10, 8, 15, 8, 13.5);
    ASSERT_GE(i, 0);
    m.MangThanh[static_cast<size_t>(i)].select = true;
    ASSERT_EQ(saoChep(*k, 0, 2, 0).size(), 1u); // the bay over x 10 to 15, y 8 to 12 cut at y 10
    const Model truoc = m;
    const TongTai t0 = tongTai(m);
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    const int n = timNut(m, 10, 8, 13.5);
    for (ui::Answer tl : {ui::Answer::No, ui::Answer::Yes}) {
        for (T3DPoint& p : m.MangNut) p.select = p.Ten == n;
        rec.clear();
        rec.scriptAnswer(ui::Answer::Yes); // the panels whose corners leave the level go
        rec.scriptAnswer(tl);
        EXPECT_EQ(dichChuyenNut(*k, 0, 0, 0.4), tl == ui::Answer::Yes);
        ASSERT_EQ(rec.messages().size(), 2u);
        EXPECT_EQ(rec.messages()[0].text.rfind("Đã xóa 4 ô sàn có tải trọng: ", 0), 0u) << rec.messages()[0].text;
        EXPECT_NE(rec.messages()[1].text.find(" và phần chưa có ô sàn ở "), std::string::npos) << rec.messages()[1].text;
        if (tl == ui::Answer::No) {
            EXPECT_EQ(taiTheoTen(m), taiTheoTen(truoc));
            expectTai(tongTai(m).tong, t0.tong, "after Không");
        }
    }
    // The four panels named went with their loads; the open half's load stays, spread.
    std::vector<double> mat(2, 0.0);
    const NameIndex nut(truoc.MangNut);
    const auto sau = taiTheoTen(m);
    for (const TShell& s : truoc.MangTam)
        if (std::fabs(s.TamShell.z - 13.5) < 1e-9 && !sau.count(s.Ten) &&
            rec.messages()[0].text.find("ô sàn " + std::to_string(s.Ten) + " ") != std::string::npos)
            for (size_t c = 0; c < 2; ++c) mat[c] += taiTam(truoc, nut, s, c);
    EXPECT_NEAR(mat[0], -0.1233 * 70, kDungSaiTai); // 3 bays and the lower half of the cut one
    for (size_t c = 0; c < 2; ++c) EXPECT_NEAR(tongTai(m).san[c], t0.san[c] - mat[c], kDungSaiTai) << "case " << c;
    expectTai(taiSauChiaLai(m), tongTai(m).tong, "a later rebuild");
}

// Two edge spans merged by "Gộp thanh" (the middle node stays with the beam and the column at it), then an
// end node of the merged beam moved 2 m into the floor: the panels at that node follow their corner, and the
// merged beam, now crossing the two bays, leaves a triangle of each panel outside every panel. Both parts are
// named with their share and loads before the rebuild; "Không" keeps the model, "Có" loses the named parts
// only.
TEST(TaiKhiSua, MergedEdgeSpansThenTheEndNodeMovedNameThePartsLeftOut) {
    struct Ca {
        const char* ten;
        double x;               // the end node moved by (0, 2, 0) at level 3.6
        const char* phan[2];    // the parts named: the panel's axes and its share
        double dienTichGoc;     // m² the panels at the node lose by following it
    };
    const Ca ca[] = {{"start node", 0, {"(trục 1-2/A-B) ở Tầng 1 (16.67%", "(trục 2-3/A-B) ở Tầng 1 (12.5%"}, 5},
                     {"end node", 10, {"(trục 1-2/A-B) ở Tầng 1 (12.5%", "(trục 2-3/A-B) ở Tầng 1 (16.67%"}, 10}};
    for (const Ca& c : ca) {
        SCOPED_TRACE(c.ten);
        auto k = khungCoTai335();
        Model& m = k->m();
        const int i = timThanh(m, 0, 0, 5, 0, 3.6), j = timThanh(m, 5, 0, 10, 0, 3.6);
        ASSERT_GE(i, 0);
        ASSERT_GE(j, 0);
        m.MangThanh[static_cast<size_t>(i)].select = true;
        m.MangThanh[static_cast<size_t>(j)].select = true;
        ui::RecordingNotifier rec;
        ui::ScopedNotifier guard(rec);
        ASSERT_TRUE(gopThanhChon(*k));
        ASSERT_TRUE(rec.messages().empty()) << rec.messages().front().text;
        ASSERT_GE(timThanh(m, 0, 0, 10, 0, 3.6), 0);
        const Model truoc = m;
        const TongTai t0 = tongTai(m);
        const int n = timNut(m, c.x, 0, 3.6);
        for (ui::Answer tl : {ui::Answer::No, ui::Answer::Yes}) {
            for (T3DPoint& p : m.MangNut) p.select = p.Ten == n;
            rec.clear();
            rec.scriptAnswer(tl);
            EXPECT_EQ(dichChuyenNut(*k, 0, 2, 0), tl == ui::Answer::Yes);
            ASSERT_EQ(rec.messages().size(), 1u);
            const std::string& hoi = rec.messages()[0].text;
            EXPECT_EQ(hoi.rfind("Sẽ xóa một phần của 2 ô sàn có tải trọng (phần không còn nằm trong ô sàn nào): ", 0), 0u)
                << hoi;
            for (const char* phan : c.phan)
                EXPECT_NE(hoi.find(std::string(phan) + " diện tích; TINHTAI -0.1233; HOATTAI1 -0.15)"), std::string::npos)
                    << hoi;
            if (tl == ui::Answer::No) {
                EXPECT_EQ(taiTheoTen(m), taiTheoTen(truoc));
                EXPECT_EQ(m.MangNut.size(), truoc.MangNut.size());
                EXPECT_EQ(timNut(m, c.x, 2, 3.6), -1);
                expectTai(tongTai(m).tong, t0.tong, "after Không");
            }
        }
        // The slab loses the panels' corner triangles and the two named triangles of 2.5 m² each.
        const double dienTich = c.dienTichGoc + 2 * 2.5;
        const double q[2] = {-0.1233, -0.15};
        for (size_t h = 0; h < 2; ++h)
            EXPECT_NEAR(tongTai(m).san[h], t0.san[h] - q[h] * dienTich, kDungSaiTai) << "case " << h;
        expectTai(taiSauChiaLai(m), tongTai(m).tong, "a later rebuild");
        kiemTraLuuVaDoc(k->p, rec, "read back");
    }
}

// A diagonal drawn across a corner panel (drawing rebuilds no panel), then the panel's edge beam deleted:
// the rebuild keeps the half above the diagonal, so the other half of the old panel goes with its load,
// named first; "Không" keeps the model, "Có" loses that half and the beam's load only.
TEST(TaiKhiSua, PartOfAPanelLeftOutByARebuildIsNamedWithItsLoad) {
    auto k = khungCoTai335();
    Model& m = k->m();
    k->d->Cp.CposZ = 1; // 3.6 m
    k->d->AddFra({0, 0, 0}, {5000, 4000, 0}, true, false);
    boChon(m);
    int goc = 0;
    for (const TShell& s : m.MangTam)
        if (std::fabs(s.TamShell.z - 3.6) < 1e-9 && std::fabs(s.TamShell.x - 2500) < 1 && std::fabs(s.TamShell.y - 2000) < 1)
            goc = s.Ten;
    ASSERT_GT(goc, 0);
    const int i = timThanh(m, 0, 0, 5, 0, 3.6);
    ASSERT_GE(i, 0);
    const NameIndex nut(m.MangNut);
    const std::vector<double> taiDam{taiThanh(m, nut, m.MangThanh[static_cast<size_t>(i)], 0),
                                     taiThanh(m, nut, m.MangThanh[static_cast<size_t>(i)], 1)};
    const TongTai truoc = tongTai(m);
    const Model mTruoc = m;
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    for (ui::Answer tl : {ui::Answer::No, ui::Answer::Yes}) {
        rec.clear();
        rec.scriptAnswer(tl);
        m.MangThanh[static_cast<size_t>(i)].select = true;
        EXPECT_EQ(xoaThanhChon(*k), tl == ui::Answer::Yes);
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_EQ(rec.messages()[0].text,
                  "Sẽ xóa một phần của 1 ô sàn có tải trọng (phần không còn nằm trong ô sàn nào): ô sàn " +
                      std::to_string(goc) +
                      " (trục 1-2/A-B) ở Tầng 1 (50% diện tích; TINHTAI -0.1233; HOATTAI1 -0.15).\nBạn có muốn xóa thanh không?");
        if (tl == ui::Answer::No) {
            EXPECT_EQ(taiTheoTen(m), taiTheoTen(mTruoc));
            expectTai(tongTai(m).tong, truoc.tong, "after Không");
        }
    }
    const std::vector<double> mat{-0.1233 * 10, -0.15 * 10};
    for (size_t c = 0; c < 2; ++c)
        EXPECT_NEAR(tongTai(m).tong[c], truoc.tong[c] - taiDam[c] - mat[c], kDungSaiTai) << "case " << c;
    expectTai(taiSauChiaLai(m), tongTai(m).tong, "a later rebuild");
}

// Copying a beam into a panel cuts that panel in two; every other panel keeps its name.
TEST(TaiKhiSua, ACopyIntoAPanelRenamesOnlyThePanelItCuts) {
    auto k = khungCoTai335();
    Model& m = k->m();
    const std::map<int, std::vector<TTaiSan>> truoc = taiTheoTen(m);
    const std::vector<double> tong = tongTai(m).san;
    int cat = 0;
    for (const TShell& s : m.MangTam)
        if (std::fabs(s.TamShell.z - 3.6) < 1e-9 && std::fabs(s.TamShell.x - 7500) < 1 && std::fabs(s.TamShell.y - 2000) < 1)
            cat = s.Ten;
    const int i = timThanh(m, 5, 0, 10, 0, 3.6);
    ASSERT_GE(i, 0);
    m.MangThanh[static_cast<size_t>(i)].select = true;
    ASSERT_EQ(saoChep(*k, 0, 2, 0).size(), 1u);
    ASSERT_EQ(m.MangTam.size(), 46u);
    std::set<int> ten;
    for (const TShell& s : m.MangTam) {
        ten.insert(s.Ten);
        EXPECT_EQ(s.TT_S, (std::vector<TTaiSan>{TTaiSan{-0.1233}, TTaiSan{-0.15}}));
    }
    for (const auto& [t, tai] : truoc)
        if (t != cat) { EXPECT_TRUE(ten.count(t)) << "panel " << t; }
    EXPECT_FALSE(ten.count(cat));
    expectTai(tongTai(m).san, tong, "slab load");
}

// "Thêm tầng" copying a storey with a loaded node from which only a post rises to a node raised 0.4 m, above
// another storey: no copied member reaches the node's copy, so none is made, and the node is handed back to
// be named; the load in memory is the load the save keeps.
TEST(TaiKhiSua, AStoreyCopiedOverALoadedNodeNoMemberReachesSavesTheLoadItShows) {
    auto k = khungCoTai335();
    Model& m = k->m();
    const size_t soTH = m.DsTruongHopTai.size();
    for (auto [ten, z] : {std::pair{++m.TenNutLonNhat, 6.9}, std::pair{++m.TenNutLonNhat, 7.3}}) {
        T3DPoint n;
        n.Ten = ten;
        n.x = 2.5;
        n.y = 2;
        n.z = z;
        n.TT.assign(soTH, TTaiNut{});
        m.MangNut.push_back(n);
    }
    m.MangNut[m.MangNut.size() - 2].TT[0].fz = -3;
    TGraphLine cot;
    cot.Ten = ++m.DemThanh;
    cot.StartPoint = m.MangNut[m.MangNut.size() - 2].Ten;
    cot.StopPoint = m.MangNut.back().Ten;
    cot.Parallel = 3;
    cot.TT.assign(soTH, TTThanh{});
    m.MangThanh.push_back(cot);
    ThamSoThemTang ts;
    ts.TenTang = "Tầng mới";
    ts.ChieuCao = 3.3;
    ts.ViTri = 3;   // above the storey at 10.2
    ts.LayTheo = 2; // the storey at 6.9
    std::vector<int> khongSaoChep;
    ASSERT_EQ(ThemTang(m, ts, kHSmm, &khongSaoChep), "");
    EXPECT_EQ(khongSaoChep, std::vector<int>{cot.StartPoint});
    EXPECT_EQ(MoTaNutKhongSaoChep(m, khongSaoChep, "T"),
              "Các nút có tải trọng sau không được sao chép lên tầng thêm vì không có thanh hay ô sàn nào được sao "
              "chép tới chúng: nút " + std::to_string(cot.StartPoint) + " (TINHTAI -3 T).\n");
    EXPECT_EQ(timNut(m, 2.5, 2, 13.5), -1);
    EXPECT_GE(timNut(m, 2.5, 2, 6.9), 0);
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    kiemTraLuuVaDoc(k->p, rec, "Thêm tầng");
}


// "Thêm tầng" above the storey at 3.6 raises a node 0.4 m above that level with the storeys above (as it
// should): a brace from the level to that node stretches, and its distributed load grows with it. The text
// names the brace with its load before and after as measured; its point load keeps its value and is not
// named. The same insertion on the building with every node on a storey names nothing.
TEST(TaiKhiSua, AStoreyInsertedUnderANodeBetweenStoreysNamesTheMembersWhoseLoadGrew) {
    for (const bool giang : {true, false}) {
        SCOPED_TRACE(giang ? "brace to a node 0.4 m above the level" : "every node on a storey");
        auto k = khungCoTai335();
        Model& m = k->m();
        const size_t soTH = m.DsTruongHopTai.size();
        int giangTen = -1;
        if (giang) {
            T3DPoint n;
            n.Ten = ++m.TenNutLonNhat;
            n.x = 2.5;
            n.y = 2;
            n.z = 4.0;
            n.TT.assign(soTH, TTaiNut{});
            m.MangNut.push_back(n);
            TGraphLine t;
            t.Ten = giangTen = ++m.DemThanh;
            t.StartPoint = timNut(m, 0, 0, 3.6);
            t.StopPoint = n.Ten;
            t.TT.assign(soTH, TTThanh{});
            t.TT[0].SoTTT = 1;
            t.TT[0].Tai[1] = TTaiThanh{20, 0, -1, 1, -1, 0, 0, 0, 0};
            t.TT[1].SoTTT = 1;
            t.TT[1].Tai[1] = TTaiThanh{9, 0.5, -2, 0, 0, 0, 0, 0, 0};
            m.MangThanh.push_back(t);
        }
        const Model truoc = m;
        ThamSoThemTang ts;
        ts.TenTang = "Tầng mới";
        ts.ChieuCao = 3.3;
        ts.ViTri = 1; // above the storey at 3.6
        ts.LayTheo = 1;
        ASSERT_EQ(ThemTang(m, ts, kHSmm), "");
        const std::string moTa = MoTaTaiThanhDoiChieuDai(truoc, m, kHSmm, "T");
        if (!giang) {
            EXPECT_EQ(moTa, "");
            continue;
        }
        auto tai = [&](const Model& x, size_t c) {
            const NameIndex thanh(x.MangThanh), nut(x.MangNut);
            return taiThanh(x, nut, x.MangThanh[static_cast<size_t>(thanh(giangTen))], c);
        };
        std::smatch kq;
        const std::regex dong("^Tải trọng thanh thay đổi theo chiều dài mới: thanh " + std::to_string(giangTen) +
                              " \\(TINHTAI (\\S+) thành (\\S+) T\\)\\.\n$");
        ASSERT_TRUE(std::regex_search(moTa, kq, dong)) << moTa;
        EXPECT_NEAR(std::stod(kq[1]), tai(truoc, 0), 1e-4) << moTa;
        EXPECT_NEAR(std::stod(kq[2]), tai(m, 0), 1e-4) << moTa;
        EXPECT_LT(tai(m, 0), tai(truoc, 0) - 1); // 3.03 m grew to 4.54 m under 1 T/m
        EXPECT_NEAR(tai(m, 1), tai(truoc, 1), kDungSaiTai);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Seeded sequences of edits with the load checked after every step and after saving and reading back.

// On the grid, the grid turned at site coordinates, the same with every node typed to the millimetre, and the
// L plan.
TEST(TaiKhiSua, SeededSequencesKeepTheLoadAfterEveryStepAndThroughASave) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    int soBuoc = 0;
    struct Nha {
        MatBang mb;
        bool denMm; // coordinates rounded to the millimetre
        unsigned soDay;
    };
    const Nha nhaCua[] = {{MatBang::LuoiThang, false, 32}, {MatBang::LuoiXoay, false, 16}, {MatBang::LuoiXoay, true, 8},
                          {MatBang::ChuL, false, 16}};
    for (const Nha& nha : nhaCua)
    for (unsigned seed = 1; seed <= nha.soDay; ++seed) {
        SCOPED_TRACE(std::to_string(static_cast<int>(nha.mb)) + (nha.denMm ? " to the millimetre" : ""));
        auto k = khungCoTai335({}, nha.mb);
        Model& m = k->m();
        if (nha.denMm) {
            for (T3DPoint& p : m.MangNut) {
                p.x = std::round(p.x * 1000) / 1000;
                p.y = std::round(p.y * 1000) / 1000;
            }
            ASSERT_TRUE(ChiaLaiTamMoHinh(m, kHSmm));
        }
        BuocNgauNhien r(seed);
        const int n = 3 + r.so(4);
        for (int b = 0; b < n; ++b) {
            std::string buoc;
            const std::vector<double> mongDoi = suaNgauNhien(*k, r, rec, buoc);
            ++soBuoc;
            const std::vector<double> sau = tongTai(m).tong;
            expectTai(sau, mongDoi, "seed " + std::to_string(seed) + ", " + buoc);
            expectTai(taiSauChiaLai(m), sau, "seed " + std::to_string(seed) + ", " + buoc + ", later rebuild");
            if (::testing::Test::HasFailure()) return;
        }
        // Saved and read back: the clean-up merges and orients, and drops no load; the file keeps the nodes
        // where they were.
        kiemTraLuuVaDoc(k->p, rec, "seed " + std::to_string(seed) + ", read back");
    }
    EXPECT_GT(soBuoc, 200);
}

} // namespace
} // namespace kp::input::test
