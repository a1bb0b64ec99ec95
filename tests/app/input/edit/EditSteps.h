#pragma once
// The editing steps of the load tests on the loaded frame of EditLoadsTest.h, each through the calls its
// command makes (the group and naming steps aside), with the questions answered by the recording notifier;
// the save and read-back; and one seeded edit of the random sequences with the load it must leave.

#include "EditLoadsTest.h"

#include "KpBuildPaths.h"
#include "app/input/edit/ChiaCatThanh.h"
#include "app/input/edit/DichChuyenSaoChep.h"
#include "app/project/io/ProjectReader.h"
#include "app/project/io/ProjectWriter.h"
#include "app/view/XoaThanhMoHinh.h"
#include "platform/ui/RecordingNotifier.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace kp::input::test {

inline void boChon(Model& m) {
    for (TGraphLine& t : m.MangThanh) t.select = false;
    for (T3DPoint& p : m.MangNut) p.select = false;
}

inline void chiaLaiTam(KhungCoTai& k) {
    k.d->DaPhanRa = false;
    k.d->DaMeshThanh = false;
    k.d->PhanRaVaMeshShellVelaitoanboshell();
}

// "Xóa thanh" on the selected members: the panels that would go or join with differing loads are named
// first (the recorder gives the answer); the deletion, then the panels rebuilt. False when refused.
inline bool xoaThanhChon(KhungCoTai& k) {
    const std::string tam = TamAnhHuongKhiXoaThanh(k.m(), kHSmm);
    if (!tam.empty() &&
        ui::notifier().question("Thông báo", tam + "Bạn có muốn xóa thanh không?", ui::Buttons::YesNo) !=
            ui::Answer::Yes) {
        boChon(k.m());
        return false;
    }
    k.d->XoaPTThanhChon(false);
    chiaLaiTam(k);
    return true;
}

// "Gộp thanh" on the selected members: the merge, the deletion of the merged-away members, the rebuild.
inline bool gopThanhChon(KhungCoTai& k) {
    if (!k.d->GopPT()) {
        boChon(k.m());
        return false;
    }
    return xoaThanhChon(k);
}

// After a step of "Dịch chuyển nút" or "Sao chép thanh": what the panels' rebuild would lose or spread is
// named (after nodes moved, `dichNut`, with every storey where a panel folded, as the command asks), "Không"
// puts back `truoc`; then the rebuild. False when refused.
inline bool hoiRoiChiaLai(KhungCoTai& k, const Model& truoc, bool dichNut = false) {
    if (const std::string tam = dichNut ? TamAnhHuongKhiDichNut(truoc, k.m(), kHSmm, "T")
                                        : TamAnhHuongKhiChiaLai(k.m(), kHSmm);
        !tam.empty() && ui::notifier().question("Thông báo", tam + "Bạn có muốn giữ thay đổi không?",
                                                ui::Buttons::YesNo) != ui::Answer::Yes) {
        k.m() = truoc;
        return false;
    }
    chiaLaiTam(k);
    return true;
}

// "Dịch chuyển nút" of the selected nodes by v. False when refused.
inline bool dichChuyenNut(KhungCoTai& k, double vx, double vy, double vz) {
    const Model truoc = k.m();
    return DichChuyenNutGiuTam(k.m(), vx, vy, vz, kHSmm) && hoiRoiChiaLai(k, truoc, true);
}

// "Sao chép thanh" of the selected members once by v; the positions of the copies.
inline std::vector<int> saoChep(KhungCoTai& k, double vx, double vy, double vz) {
    const Model truoc = k.m();
    const KetQuaSaoChep kq = SaoChepThanh(k.m(), 1, vx, vy, vz, kHSmm);
    return hoiRoiChiaLai(k, truoc) ? kq.ThanhMoi : std::vector<int>{};
}

// The load of the model after a rebuild of its panels that changes nothing else: what a later, unrelated
// command that rebuilds would leave. The rebuild must neither drop nor average a loaded panel.
inline std::vector<double> taiSauChiaLai(const Model& m) {
    Model sau = m;
    BaoCaoChiaTam bc;
    EXPECT_TRUE(ChiaLaiTamMoHinh(sau, kHSmm, &bc));
    EXPECT_TRUE(bc.rong()) << MoTaBaoCaoChiaTam(m, bc, kHSmm);
    return tongTai(sau).tong;
}

// Saves the project into a copy of the template and reads it back into `doc`.
inline void luuVaDocLai(const ProjectTables& p, ProjectTables& doc) {
    std::string tmp = (std::filesystem::temp_directory_path() / "kp-editloads-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmp.data()));
    const std::filesystem::path mau = std::filesystem::path(KP_BINARY_DIR) / "Templates";
    const std::string db = tmp + "/work.mdb";
    std::filesystem::copy_file(mau / "TempZRM.mdb", db);
    ProjectTables luu = p;
    luu.CongTrinh.SoThanh = static_cast<int>(luu.model.MangThanh.size());
    const bool ghi = GhiCongTrinh(luu, db, WriterSettings{});
    const bool docLai = ghi && DocCongTrinh(doc, db, false, ReaderSettings{(mau / "HeThong.mdb").string(), 250});
    std::filesystem::remove_all(tmp);
    ASSERT_TRUE(ghi);
    ASSERT_TRUE(docLai);
}

// Saves the project into a copy of the template and reads it back: the load read back is the load saved (to
// the rounding of its sums, a billionth of each total), and the save's clean-up names no dropped load.
inline void kiemTraLuuVaDoc(const ProjectTables& p, ui::RecordingNotifier& rec, const std::string& buoc) {
    const std::vector<double> truocLuu = tongTai(p.model).tong;
    rec.clear();
    ProjectTables doc;
    ASSERT_NO_FATAL_FAILURE(luuVaDocLai(p, doc));
    for (const auto& msg : rec.messages()) EXPECT_EQ(msg.text.find("Đã bỏ tải trọng"), std::string::npos) << msg.text;
    const std::vector<double> docLai = tongTai(doc.model).tong;
    ASSERT_EQ(docLai.size(), truocLuu.size());
    for (size_t c = 0; c < docLai.size(); ++c)
        EXPECT_NEAR(docLai[c], truocLuu[c], 1e-9 * std::max(1.0, std::fabs(truocLuu[c]))) << buoc << ", case " << c;
}

struct BuocNgauNhien {
    std::mt19937 rng;
    explicit BuocNgauNhien(unsigned seed) : rng(seed) {}
    int so(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
};

// Horizontal beams above the base (along the axes or not).
inline std::vector<int> damTren(const Model& m) {
    const NameIndex nut(m.MangNut);
    std::vector<int> r;
    for (size_t i = 0; i < m.MangThanh.size(); ++i) {
        const int a = nut(m.MangThanh[i].StartPoint), b = nut(m.MangThanh[i].StopPoint);
        if (a < 0 || b < 0) continue;
        const T3DPoint& p = m.MangNut[static_cast<size_t>(a)];
        const T3DPoint& q = m.MangNut[static_cast<size_t>(b)];
        if (std::fabs(p.z - q.z) < 1e-9 && p.z > 1e-9) r.push_back(static_cast<int>(i));
    }
    return r;
}

// A beam that continues member i in line at one of its ends, -1 when none.
inline int damNoiTiep(const Model& m, int i) {
    const NameIndex nut(m.MangNut);
    const TGraphLine& a = m.MangThanh[static_cast<size_t>(i)];
    const T3DPoint& A = m.MangNut[static_cast<size_t>(nut(a.StartPoint))];
    const T3DPoint& B = m.MangNut[static_cast<size_t>(nut(a.StopPoint))];
    for (size_t j = 0; j < m.MangThanh.size(); ++j) {
        const TGraphLine& b = m.MangThanh[j];
        if (static_cast<int>(j) == i || b.Parallel == 3) continue;
        const int chung = (b.StartPoint == a.StartPoint || b.StopPoint == a.StartPoint)   ? a.StartPoint
                          : (b.StartPoint == a.StopPoint || b.StopPoint == a.StopPoint) ? a.StopPoint
                                                                                          : -1;
        if (chung < 0) continue;
        const T3DPoint& C = m.MangNut[static_cast<size_t>(nut(b.StartPoint == chung ? b.StopPoint : b.StartPoint))];
        const double cx = (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
        if (std::fabs(cx) < 1e-9 && std::fabs(C.z - A.z) < 1e-9) return static_cast<int>(j);
    }
    return -1;
}

// True when the messages name panel `ten` ("ô sàn 46 ở ...", "ô sàn 46, 47 ...").
inline bool coTenTam(const std::string& hoi, int ten) {
    return std::regex_search(hoi, std::regex("(ô sàn|,) " + std::to_string(ten) + "([^0-9]|$)"));
}

inline double taiMatDi(const Model& truoc, const BaoCaoChiaTam& bc, size_t c) {
    const NameIndex nut(truoc.MangNut);
    double s = 0;
    for (const TamMatDi& x : bc.matDi)
        for (const TShell& t : truoc.MangTam)
            if (t.Ten == x.Ten) s += taiTam(truoc, nut, t, c);
    return s;
}

// Partly kept panels: the share named of each panel times its load.
inline double taiMatMotPhan(const Model& truoc, const BaoCaoChiaTam& bc, size_t c) {
    const NameIndex nut(truoc.MangNut);
    double s = 0;
    for (const TamMatMotPhan& x : bc.matMotPhan)
        for (const TShell& t : truoc.MangTam)
            if (t.Ten == x.Ten) s += x.phanMat * taiTam(truoc, nut, t, c);
    return s;
}


// Members, nodes and panels of `truoc` that an edit moving geometry must keep: every member that is left keeps
// its loads and one that went was named in `hoi`; a concrete slab that is gone was named, or panels made in
// its place on its level carry its kind and loads (beams now crossing it cut it anew).
inline void expectTaiGiuTheoTen(const Model& truoc, const Model& m, const std::string& hoi, const std::string& buoc) {
    std::map<int, const TGraphLine*> thanhSau;
    for (const TGraphLine& x : m.MangThanh) thanhSau[x.Ten] = &x;
    for (const TGraphLine& x : truoc.MangThanh) {
        const auto it = thanhSau.find(x.Ten);
        if (it == thanhSau.end())
            EXPECT_NE(hoi.find("thanh " + (x.TenTD.empty() ? std::to_string(x.Ten) : x.TenTD)), std::string::npos) << buoc;
        else
            EXPECT_EQ(it->second->TT, x.TT) << buoc;
    }
    const auto tamSau = taiTheoTen(m);
    std::set<int> tenTruoc;
    for (const TShell& s : truoc.MangTam) tenTruoc.insert(s.Ten);
    // Plan area of an old panel on its corners after the edit (a corner merged away stays where it stood):
    // none when the move closed the panel onto a line, and with it no load to keep.
    const NameIndex nutTruoc(truoc.MangNut), nutSau(m.MangNut);
    auto dienTichSau = [&](const TShell& s) {
        std::vector<int> d = s.DinhSan;
        if (d.size() > 1 && d.front() == d.back()) d.pop_back();
        std::vector<KDiem> v;
        for (int ten : d) {
            const bool con = nutSau(ten) >= 0;
            const int j = con ? nutSau(ten) : nutTruoc(ten);
            if (j < 0) return 1.0;
            const T3DPoint& p = (con ? m.MangNut : truoc.MangNut)[static_cast<size_t>(j)];
            v.push_back({p.x, p.y, 0});
        }
        double a = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            const KDiem &P = v[i], &Q = v[(i + 1) % v.size()];
            a += (P.x - v[0].x) * (Q.y - v[0].y) - (Q.x - v[0].x) * (P.y - v[0].y);
        }
        return std::fabs(a) / 2;
    };
    for (const TShell& s : truoc.MangTam) {
        if (s.kieusan != 1 || tamSau.count(s.Ten) || coTenTam(hoi, s.Ten)) continue;
        if (dienTichSau(s) < 1e-9 * std::max(1.0, dienTichTam(truoc, nutTruoc, s))) continue;
        const bool thay = std::any_of(m.MangTam.begin(), m.MangTam.end(), [&](const TShell& t) {
            if (tenTruoc.count(t.Ten) || std::fabs(t.TamShell.z - s.TamShell.z) > 1e-6 || t.kieusan != s.kieusan ||
                t.TT_S.size() != s.TT_S.size())
                return false;
            // Slivers of a rebuild (less than a hundredth of a panel) spread their load over the panel that
            // takes them, total kept: the load differs from the old one by that share at most.
            for (size_t c = 0; c < s.TT_S.size(); ++c)
                if (std::fabs(t.TT_S[c].fz - s.TT_S[c].fz) > 1e-2 * std::fabs(s.TT_S[c].fz)) return false;
            return true;
        });
        EXPECT_TRUE(thay) << buoc << ": panel " << s.Ten << " went unnamed";
    }
}

// Two corners of a panel on a storey level that no member joins yet (a diagonal of the panel), as positions
// in MangNut; {-1, -1} when the storey has none.
inline std::pair<int, int> duongCheoTam(const Model& m, double z, BuocNgauNhien& r) {
    const NameIndex nut(m.MangNut);
    std::set<std::pair<int, int>> noi;
    for (const TGraphLine& t : m.MangThanh) noi.insert({std::min(t.StartPoint, t.StopPoint), std::max(t.StartPoint, t.StopPoint)});
    std::vector<std::pair<int, int>> chon;
    for (const TShell& s : m.MangTam) {
        std::vector<int> d = s.DinhSan;
        if (d.size() > 1 && d.front() == d.back()) d.pop_back();
        if (d.size() < 4 || std::fabs(s.TamShell.z - z) > 1e-6) continue;
        for (size_t i = 0; i < d.size(); ++i)
            for (size_t j = i + 2; j < d.size(); ++j) {
                if (i == 0 && j + 1 == d.size()) continue; // neighbours round the outline
                const int a = nut(d[i]), b = nut(d[j]);
                if (a < 0 || b < 0 || noi.count({std::min(d[i], d[j]), std::max(d[i], d[j])})) continue;
                if (std::fabs(m.MangNut[static_cast<size_t>(a)].z - z) > 1e-9 ||
                    std::fabs(m.MangNut[static_cast<size_t>(b)].z - z) > 1e-9)
                    continue;
                chon.push_back({a, b});
            }
    }
    if (chon.empty()) return {-1, -1};
    return chon[static_cast<size_t>(r.so(static_cast<int>(chon.size())))];
}

// One seeded edit of a beam above the base chosen at random: "Xóa thanh", "Gộp thanh" with the beam continuing
// it, "Chia cắt thanh", "Dịch chuyển nút" of one of its ends, "Sao chép thanh", or "Thêm thanh" between two
// corners of a panel; every question answered "Có". With `ketCau` the frame stays a structure: a copy is made
// only where both its ends land on nodes (one that ends inside a bay or on a beam's span is joined to nothing:
// the run then finds it free). Returns the load per case the edit must leave by what it explains (the deleted
// beam's load, the loads the questions named, the copies' loads; a move keeps every load that stays and is
// checked here); `buoc` names the edit.
inline std::vector<double> suaNgauNhien(KhungCoTai& k, BuocNgauNhien& r, ui::RecordingNotifier& rec,
                                        std::string& buoc, bool ketCau = false) {
    Model& m = k.m();
    const Model truoc = m;
    std::vector<double> mongDoi = tongTai(m).tong;
    const std::vector<int> dam = damTren(m);
    if (dam.empty()) {
        ADD_FAILURE() << "no beam left";
        return mongDoi;
    }
    const int i = dam[static_cast<size_t>(r.so(static_cast<int>(dam.size())))];
    const NameIndex nut(m.MangNut);
    rec.clear();
    for (int q = 0; q < 3; ++q) rec.scriptAnswer(ui::Answer::Yes); // every question of the step
    switch (r.so(6)) {
    case 0: { // "Xóa thanh": the beam's own load and the loaded panels named go
        buoc = "delete beam " + std::to_string(m.MangThanh[static_cast<size_t>(i)].Ten);
        m.MangThanh[static_cast<size_t>(i)].select = true;
        Model thu = m;
        XoaThanhChonMoHinh(thu);
        BaoCaoChiaTam bc;
        ChiaLaiTamMoHinh(thu, kHSmm, &bc);
        for (size_t c = 0; c < mongDoi.size(); ++c)
            mongDoi[c] -= taiThanh(m, nut, m.MangThanh[static_cast<size_t>(i)], c) + taiMatDi(m, bc, c) +
                          taiMatMotPhan(m, bc, c);
        EXPECT_TRUE(xoaThanhChon(k)) << buoc;
        EXPECT_EQ(rec.messages().empty(), bc.rong()) << buoc;
        // Nodes that went with the beam take their loads along.
        const NameIndex sau(m.MangNut);
        for (const T3DPoint& p : truoc.MangNut)
            if (sau(p.Ten) < 0)
                for (size_t c = 0; c < mongDoi.size() && c < p.TT.size(); ++c) mongDoi[c] -= p.TT[c].fz;
        break;
    }
    case 1: { // "Gộp thanh" of the beam and the one continuing it
        const int j = damNoiTiep(m, i);
        buoc = "merge";
        if (j < 0) break;
        m.MangThanh[static_cast<size_t>(i)].select = true;
        m.MangThanh[static_cast<size_t>(j)].select = true;
        gopThanhChon(k);
        for (const auto& msg : rec.messages()) ADD_FAILURE() << buoc << ": " << msg.text;
        break;
    }
    case 2: { // "Chia cắt thanh" into 2 or 3
        buoc = "split";
        m.MangThanh[static_cast<size_t>(i)].select = true;
        ChiaDeuThanh(m, 2 + r.so(2), kHSmm);
        break;
    }
    case 3: { // "Dịch chuyển nút": within the level, up, or onto a neighbour
        const TGraphLine& t = m.MangThanh[static_cast<size_t>(i)];
        const bool dau = r.so(2) == 0; // either end of the beam moves
        const T3DPoint& A = m.MangNut[static_cast<size_t>(nut(dau ? t.StartPoint : t.StopPoint))];
        const T3DPoint& B = m.MangNut[static_cast<size_t>(nut(dau ? t.StopPoint : t.StartPoint))];
        const double v[4][3] = {{0.5, 0, 0}, {0, -0.5, 0}, {0, 0, 0.4}, {B.x - A.x, B.y - A.y, 0}};
        const int kieu = r.so(4);
        buoc = "move node " + std::to_string(A.Ten) + " kind " + std::to_string(kieu);
        const int ten = A.Ten;
        for (T3DPoint& p : m.MangNut) p.select = p.Ten == ten;
        if (!dichChuyenNut(k, v[kieu][0], v[kieu][1], v[kieu][2])) break;
        std::string hoi;
        for (const auto& msg : rec.messages()) hoi += msg.text;
        expectTaiGiuTheoTen(truoc, m, hoi, buoc);
        mongDoi = tongTai(m).tong;
        break;
    }
    case 5: { // "Thêm thanh": a beam drawn between two corners of a panel, then the panels rebuilt
        const int tang = 1 + r.so(static_cast<int>(m.MangTang.size()) - 1);
        const double z = m.MangTang[static_cast<size_t>(tang)].ToaDo;
        buoc = "add member at storey " + std::to_string(tang);
        const auto [a, b] = duongCheoTam(m, z, r);
        if (a < 0) break;
        const T3DPoint& A = m.MangNut[static_cast<size_t>(a)];
        const T3DPoint& B = m.MangNut[static_cast<size_t>(b)];
        k.d->Cp.CposZ = tang;
        k.d->AddFra({A.x * kHSmm, A.y * kHSmm, 0}, {B.x * kHSmm, B.y * kHSmm, 0}, true, false);
        EXPECT_EQ(m.MangNut.size(), truoc.MangNut.size()) << buoc << ": the beam joins two nodes of the frame";
        chiaLaiTam(k);
        for (const auto& msg : rec.messages()) ADD_FAILURE() << buoc << ": " << msg.text;
        break;
    }
    default: { // "Sao chép thanh" into the bay or onto a beam
        const double vs[3][3] = {{0, 2, 0}, {2.5, 0, 0}, {0, 4, 0}};
        std::vector<KDiem> v;
        if (!ketCau) {
            const int kieu = r.so(3);
            buoc = "copy kind " + std::to_string(kieu);
            v.push_back({vs[kieu][0], vs[kieu][1], vs[kieu][2]});
        } else {
            // Along a beam that leaves one of its ends in the level, when both ends land on nodes.
            buoc = "copy onto nodes";
            const TGraphLine& t = m.MangThanh[static_cast<size_t>(i)];
            const T3DPoint& A = m.MangNut[static_cast<size_t>(nut(t.StartPoint))];
            const T3DPoint& B = m.MangNut[static_cast<size_t>(nut(t.StopPoint))];
            for (const TGraphLine& u : m.MangThanh) {
                const int chung = u.StartPoint == t.StartPoint || u.StopPoint == t.StartPoint ? t.StartPoint
                                  : u.StartPoint == t.StopPoint || u.StopPoint == t.StopPoint ? t.StopPoint
                                                                                            : -1;
                if (&u == &t || chung < 0 || u.Parallel == 3) continue;
                const T3DPoint& E = m.MangNut[static_cast<size_t>(nut(chung))];
                const T3DPoint& C = m.MangNut[static_cast<size_t>(nut(u.StartPoint == chung ? u.StopPoint : u.StartPoint))];
                const KDiem d{C.x - E.x, C.y - E.y, C.z - E.z};
                if (std::fabs(d.z) < 1e-9 && timNut(m, A.x + d.x, A.y + d.y, A.z) >= 0 &&
                    timNut(m, B.x + d.x, B.y + d.y, B.z) >= 0)
                    v.push_back(d);
            }
            if (v.empty()) break;
            v = {v[static_cast<size_t>(r.so(static_cast<int>(v.size())))]};
        }
        m.MangThanh[static_cast<size_t>(i)].select = true;
        for (int j : saoChep(k, v[0].x, v[0].y, v[0].z)) {
            const NameIndex sau(m.MangNut);
            for (size_t c = 0; c < mongDoi.size(); ++c) mongDoi[c] += taiThanh(m, sau, m.MangThanh[static_cast<size_t>(j)], c);
        }
        for (const auto& msg : rec.messages()) ADD_FAILURE() << buoc << ": " << msg.text;
        break;
    }
    }
    boChon(m);
    return mongDoi;
}

} // namespace kp::input::test
