// The commands that add to or take from the building rename nothing they did not make: on the sample
// building (3 x 2 bays of 6.0 m by 5.0 m, storeys of 3.9, 3.6 and 3.6 m, its basic groups) with the first
// span of axis A at storey 1 split in three (secondary axes at 2 and 4 m), "Thêm tầng", "Xóa tầng" and the
// tie beams of "Bản vẽ móng" leave every axis and every member that was there with the names it had, give
// the new members names of their own, and keep the groups naming the members they group. On the building
// with node B-2 moved 0.3 m, "Thêm tầng" brings back no main axis. A member "Thêm tầng" stretches is named
// with its load before and after.

#include "tests/app/input/DialogTestSupport.h"

#include "app/input/display/PhatSinhHeMong.h"
#include "app/input/edit/ChiaCatThanh.h"
#include "app/input/edit/EditCommands.h"
#include "app/input/edit/ModelEditSupport.h"
#include "app/project/io/Groups.h"
#include "app/project/io/ProjectTables.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/naming/DanhTenTuDong.h"
#include "shared/naming/NhomSauSua.h"
#include "shared/naming/TenSauSua.h"
#include "tests/app/input/edit/EditNames.h"

#include <QListWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace kp::input::test {
namespace {

// The sample building with its basic groups, as the new-project command leaves it.
ProjectTables nhaMau() {
    ProjectTables p = nhaMauSinh();
    p.HS.HSmm = kHSmm;
    LayNhomDamCoBan(p.model, p.groups, false);
    LayNhomCotCoBan(p.model, p.groups);
    TTietDien giang; // the tie-beam section the foundation drawing asks for
    giang.TenTietDien = giang.TenTietDienCu = "GM22x40";
    giang.GiangMong = true;
    p.model.DsTietDien.push_back(giang);
    return p;
}

// The sample building with the first span of axis A at storey 1 split in three, as "Chia cắt thanh" does.
ProjectTables nhaTach() {
    ProjectTables p = nhaMau();
    Model& m = p.model;
    const int dam = viTriTheoTen(m, "DS A-T1-1");
    EXPECT_GE(dam, 0);
    const TenTruocSua truoc = GhiTenTruocSua(m);
    m.MangThanh[static_cast<std::size_t>(dam)].select = true;
    EXPECT_EQ(ChiaDeuThanh(m, 3, kHSmm).SoDoanMoi, 3);
    LamMoiLuoiVaTenSauSua(m, truoc, kHSmm);
    NhomTheoTenSauSua(m, p.groups, truoc);
    return p;
}

// The level of a member's start node.
double caoDo(const Model& m, const TGraphLine& t) {
    return m.MangNut[static_cast<std::size_t>(m.LayTTNut(t.StartPoint))].z;
}

// What every edit must leave: no label twice, every parent beam on one level, every member named, every
// member under a group that lists its parent, and no single group naming a parent that no member carries.
void kiemTraTenVaNhom(const ProjectTables& p) {
    const Model& m = p.model;
    std::set<std::string> nhan;
    std::map<std::string, double> capDam;
    std::set<std::string> meDam, meCot;
    for (const TGraphLine& t : m.MangThanh) {
        EXPECT_FALSE(t.TenTD.empty()) << "member " << t.Ten;
        EXPECT_TRUE(nhan.insert(t.TenTD).second) << "label twice: " << t.TenTD;
        if (t.Parallel == 3) {
            meCot.insert(t.TenCotMe);
            continue;
        }
        meDam.insert(t.TenDamMe);
        const auto [it, moi] = capDam.emplace(t.TenDamMe, caoDo(m, t));
        if (!moi) {
            EXPECT_NEAR(it->second, caoDo(m, t), 1e-6) << "parent " << t.TenDamMe << " on two levels";
        }
    }
    auto lietKe = [](const auto& nhom, const auto& danhSach, const std::string& ten, const std::string& me) {
        for (const auto& g : nhom)
            if (g.Ten == ten)
                for (const std::string& s : g.*danhSach)
                    if (s == me)
                        return true;
        return false;
    };
    for (const TGraphLine& t : m.MangThanh) {
        if (t.Parallel == 3) {
            EXPECT_TRUE(lietKe(p.groups.DsNhomCot, &TNhomCot::DanhSachCot, t.TenNhomCot, t.TenCotMe))
                << t.TenTD << " under " << t.TenNhomCot;
        } else {
            EXPECT_TRUE(lietKe(p.groups.DsNhomDam, &TNhomDam::DanhSachDam, t.TenNhomDam, t.TenDamMe))
                << t.TenTD << " under " << t.TenNhomDam;
        }
    }
    for (const TNhomDam& g : p.groups.DsNhomDam)
        EXPECT_TRUE(g.KieuNhom || meDam.count(g.Ten)) << "beam group of nothing: " << g.Ten;
    for (const TNhomCot& g : p.groups.DsNhomCot)
        EXPECT_TRUE(g.KieuNhom || meCot.count(g.Ten)) << "column group of nothing: " << g.Ten;
}

class EditNamesCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication();
        m_scope = std::make_unique<ui::ScopedNotifier>(m_rec);
    }
    EditContext ctx(ProjectTables& p) { return EditContext{p, nho, snap, nullptr, nullptr}; }

    ui::RecordingNotifier m_rec;
    std::unique_ptr<ui::ScopedNotifier> m_scope;
    RememberedDialogValues nho;
    TSnap snap;
};

// "Thêm tầng" through its dialog: `viTri` and `layTheo` are storey positions (0 the base).
std::function<void(QDialog*)> themTang(int soTang, int viTri, int layTheo) {
    return [=](QDialog* d) {
        child<QComboBox>(d, "CbViTri")->setCurrentIndex(soTang - 1 - viTri);
        child<QComboBox>(d, "CbLayTheo")->setCurrentIndex(soTang - 1 - layTheo);
        click(d, "Bt_DongY");
    };
}

TEST_F(EditNamesCommands, TheSplitBuildingKeepsEveryAxisAndMemberNameThroughEachCommand) {
    struct Case {
        const char* lenh;
        std::function<bool(EditContext&)> chay;
        int thanhMoi; // members the command adds (negative: removes)
    };
    const Case cases[] = {
        {"Thêm tầng above storey 1, copying it",
         [](EditContext& c) {
             onModal("TFormThemTang", themTang(4, 1, 1));
             return LenhThemTang(c);
         },
         // the 19 beams of storey 1 (17 spans, one of them in three pieces) and its 12 columns
         31},
        {"Thêm tầng above the roof, copying storey 1",
         [](EditContext& c) {
             onModal("TFormThemTang", themTang(4, 3, 1));
             return LenhThemTang(c);
         },
         31},
        {"Xóa tầng 2",
         [](EditContext& c) {
             onModal("TFormXoaTang", [](QDialog* d) {
                 child<QListWidget>(d, "LstTang")->setCurrentRow(1);
                 click(d, "Bt_DongY");
             });
             return LenhXoaTang(c);
         },
         -29}, // its 17 beams and the 12 columns below it
        {"Bản vẽ móng with tie beams",
         [](EditContext& c) {
             // As the foundation drawing does when its tie-beam box is ticked.
             ProjectTables& p = c.project;
             const TenTruocSua truoc = GhiTenTruocSua(p.model);
             ThongSoThanhMoi moi;
             int so = 0;
             const bool xong = PhatSinhGiang(p.model, 0, kHSmm, moi, &so).empty() && so == 17;
             NhomTheoTenSauSua(p.model, p.groups, truoc);
             return xong;
         },
         17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lenh);
        ProjectTables p = nhaTach();
        const Model& m = p.model;
        ASSERT_GE(viTriTheoTen(m, "DS A-T1-1.2"), 0);
        ASSERT_GE(viTriTheoTen(m, "C 2A-T1"), 0);
        const auto trucX = truc(m.MangTrucX), trucY = truc(m.MangTrucY);
        ASSERT_EQ(trucX.size(), 6u);
        const std::map<int, TenThanh> truoc = tenThanh(m);

        EditContext lenh = ctx(p);
        ASSERT_TRUE(c.chay(lenh));

        // Every axis as it was: the secondary axes at 2 and 4 m stay secondary with their names, the main
        // axes keep theirs.
        EXPECT_EQ(truc(m.MangTrucX), trucX);
        EXPECT_EQ(truc(m.MangTrucY), trucY);
        // Every member that was there and still is has every name it had.
        const std::map<int, TenThanh> sau = tenThanh(m);
        EXPECT_EQ(static_cast<int>(sau.size()) - static_cast<int>(truoc.size()), c.thanhMoi);
        for (const auto& [ten, ten0] : truoc) {
            const auto it = sau.find(ten);
            if (it == sau.end())
                continue;
            EXPECT_EQ(it->second, ten0) << "member " << ten << " was " << ten0.TenTD << ", now " << it->second.TenTD;
        }
        kiemTraTenVaNhom(p);
    }
}

TEST_F(EditNamesCommands, AStoreyInsertedMidBuildingGivesItsMembersParentsOfTheirOwn) {
    ProjectTables p = nhaTach();
    std::set<std::string> meTruoc;
    int tenLonNhat = 0;
    for (const TGraphLine& t : p.model.MangThanh) {
        meTruoc.insert(t.Parallel == 3 ? t.TenCotMe : t.TenDamMe);
        tenLonNhat = std::max(tenLonNhat, t.Ten);
    }
    onModal("TFormThemTang", themTang(4, 1, 1));
    auto c = ctx(p);
    ASSERT_TRUE(LenhThemTang(c));
    const Model& m = p.model;
    int dam = 0, cot = 0;
    for (const TGraphLine& t : m.MangThanh) {
        if (t.Ten <= tenLonNhat)
            continue;
        if (t.Parallel == 3) {
            // A new column piece stands on its column line: the line's name, a storey piece of its own.
            ++cot;
            EXPECT_TRUE(meTruoc.count(t.TenCotMe)) << t.TenTD;
        } else {
            // The new storey's beams are not put under the parents of the storey that now stands above.
            ++dam;
            EXPECT_FALSE(meTruoc.count(t.TenDamMe)) << t.TenTD << " under " << t.TenDamMe;
        }
    }
    EXPECT_EQ(dam, 19);
    EXPECT_EQ(cot, 12);
    // The copy of the split line reads as one continuous beam of five spans.
    for (int n = 1; n <= 5; ++n) {
        const int i = viTriTheoTen(m, "DS A-T2_1-" + std::to_string(n));
        ASSERT_GE(i, 0) << n;
        EXPECT_EQ(m.MangThanh[static_cast<std::size_t>(i)].TenDamMe, "DS A-T2_1");
    }
}

TEST_F(EditNamesCommands, AStoreyAddedAfterANodeMoveBringsBackNoMainAxisAndTheGroupsFollow) {
    ProjectTables p = nhaMau();
    Model& m = p.model;
    const auto trucX = truc(m.MangTrucX), trucY = truc(m.MangTrucY);
    // Node B-2 of storey 1 goes 0.3 m along X, through "Dịch chuyển nút".
    int b2 = -1;
    for (std::size_t i = 0; i < m.MangNut.size(); ++i)
        if (std::fabs(m.MangNut[i].x - 6) < 1e-9 && std::fabs(m.MangNut[i].y - 5) < 1e-9 &&
            std::fabs(m.MangNut[i].z - 3.9) < 1e-9)
            b2 = static_cast<int>(i);
    ASSERT_GE(b2, 0);
    m.MangNut[static_cast<std::size_t>(b2)].select = true;
    onModal("TFormDichChuyenNut", [](QDialog* d) {
        typeInto(child<QLineEdit>(d, "TxtX"), "0.3");
        click(d, "Bt_DongY");
    });
    auto c = ctx(p);
    ASSERT_TRUE(LenhDichChuyenNut(c));
    kiemTraTenVaNhom(p);
    const std::map<int, TenThanh> sauDichChuyen = tenThanh(m);
    const auto trucXSauDichChuyen = truc(m.MangTrucX);
    ASSERT_EQ(trucXSauDichChuyen.size(), trucX.size() + 1); // a secondary axis at 6.3 m

    onModal("TFormThemTang", themTang(4, 1, 1));
    ASSERT_TRUE(LenhThemTang(c));
    // The main axes are those of the building, named as before; the axis at 6.3 m stays secondary.
    EXPECT_EQ(truc(m.MangTrucX), trucXSauDichChuyen);
    EXPECT_EQ(truc(m.MangTrucY), trucY);
    std::vector<std::tuple<double, bool, std::string>> chinh;
    for (const auto& t : truc(m.MangTrucX))
        if (std::get<1>(t))
            chinh.push_back(t);
    EXPECT_EQ(chinh, trucX);
    for (const auto& [ten, ten0] : sauDichChuyen)
        EXPECT_EQ(tenThanh(m).at(ten), ten0) << "member " << ten;
    kiemTraTenVaNhom(p);
}

// "Thêm tầng" above storey 2, copying storey 2, on the building whose column 2B of storey 3 the user deleted
// ("Xóa thanh" names the members left as a local edit does): every member of the inserted storey is named in
// the one scheme of that storey, after its axes and storey 3, and none takes the deleted column's name or a
// name that a member lifted above carries. The columns of the storey are pieces of their column lines
// ("C 1A-T3_1", the lifted "C 1A-T3" keeping its name), its beams separate beams on their lines
// ("DS A-T3_1-1"); each beam group appears once.
TEST_F(EditNamesCommands, AStoreyInsertedAfterADeletionNamesItsMembersInOneSchemeWithoutTheDeletedName) {
    ProjectTables p = nhaMau();
    Model& m = p.model;
    const int cot = viTriTheoTen(m, "C 2B-T3");
    ASSERT_GE(cot, 0);
    const TenTruocSua truocXoa = GhiTenTruocSua(m);
    m.MangThanh.erase(m.MangThanh.begin() + cot);
    DatTenSauSuaCucBo(m, truocXoa, kHSmm, automaticNaming());
    NhomTheoTenSauSua(m, p.groups, truocXoa);
    EXPECT_EQ(m.TenThanhDaXoa, std::set<std::string>{"C 2B-T3"});

    std::map<int, TenThanh> truoc = tenThanh(m);
    std::set<std::string> nhanTruoc;
    for (const auto& [ten, t] : truoc)
        nhanTruoc.insert(t.TenTD);
    onModal("TFormThemTang", themTang(4, 2, 2));
    auto c = ctx(p);
    ASSERT_TRUE(LenhThemTang(c));
    ASSERT_EQ(m.MangTang.size(), 5u);
    const double z2 = m.MangTang[2].ToaDo, z3 = m.MangTang[3].ToaDo;

    int soCot = 0, soDam = 0;
    for (const TGraphLine& t : m.MangThanh) {
        const auto it = truoc.find(t.Ten);
        if (it != truoc.end()) {
            EXPECT_EQ(tenThanh(m).at(t.Ten), it->second) << "member " << t.Ten;
            continue;
        }
        EXPECT_FALSE(nhanTruoc.count(t.TenTD)) << t.TenTD << " was another member's";
        if (t.Parallel == 3) {
            // A column of the new storey: from level 2 to level 3, its column line's piece of storey 3.
            ++soCot;
            EXPECT_NEAR(caoDo(m, t), z2, 1e-9) << t.TenTD;
            EXPECT_EQ(t.TenTD, t.TenCotMe + "-T3_1");
        } else {
            ++soDam;
            EXPECT_NEAR(caoDo(m, t), z3, 1e-9) << t.TenTD;
            EXPECT_EQ(t.TenDamMe.substr(t.TenDamMe.size() - 5), "-T3_1") << t.TenTD;
            EXPECT_EQ(t.TenTD.rfind(t.TenDamMe + "-", 0), 0u) << t.TenTD << " under " << t.TenDamMe;
        }
    }
    EXPECT_EQ(soCot, 12);
    EXPECT_EQ(soDam, 17);
    EXPECT_EQ(viTriTheoTen(m, "C 2B-T3"), -1);
    EXPECT_GE(viTriTheoTen(m, "C 2B-T3_1"), 0);
    EXPECT_GE(viTriTheoTen(m, "DS A-T3_1-1"), 0);
    kiemTraTenVaNhom(p);
    std::set<std::string> nhomDam;
    for (const TNhomDam& g : p.groups.DsNhomDam)
        EXPECT_TRUE(nhomDam.insert(g.Ten).second) << "beam group twice: " << g.Ten;
}

// "Thêm tầng" through its command above storey 1: on the sample building (every node on a storey) it tells
// nothing about member loads; with a brace loaded 1 T/m from storey 1 to a node 0.4 m above it, one notice
// names the brace by its label with its load before and after, as the brace measures.
TEST_F(EditNamesCommands, AStoreyInsertedBelowANodeBetweenStoreysNamesTheStretchedMemberByItsLabel) {
    for (const bool giang : {false, true}) {
        SCOPED_TRACE(giang ? "brace" : "plain");
        m_rec.clear();
        ProjectTables p = nhaMau();
        Model& m = p.model;
        if (m.DsTruongHopTai.empty()) {
            m.DsTruongHopTai.resize(1);
            m.DsTruongHopTai[0].Tentai = "TINHTAI";
            m.capNhatSoTruongHopTai();
        }
        int ten = -1;
        auto chieuDai = [&] {
            const TGraphLine& t = m.MangThanh[static_cast<std::size_t>(m.LayIDThanh(ten))];
            const T3DPoint& a = m.MangNut[static_cast<std::size_t>(m.LayTTNut(t.StartPoint))];
            const T3DPoint& b = m.MangNut[static_cast<std::size_t>(m.LayTTNut(t.StopPoint))];
            return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
        };
        double truoc = 0;
        if (giang) {
            T3DPoint n;
            n.Ten = ++m.TenNutLonNhat;
            n.x = 3;
            n.z = 3.9 + 0.4;
            n.TT.assign(m.DsTruongHopTai.size(), TTaiNut{});
            m.MangNut.push_back(n);
            TGraphLine t;
            t.Ten = ten = ++m.DemThanh;
            for (const T3DPoint& q : m.MangNut)
                if (std::fabs(q.x) < 1e-9 && std::fabs(q.y) < 1e-9 && std::fabs(q.z - 3.9) < 1e-9) t.StartPoint = q.Ten;
            t.StopPoint = n.Ten;
            t.TT.assign(m.DsTruongHopTai.size(), TTThanh{});
            t.TT[0].SoTTT = 1;
            t.TT[0].Tai[1] = TTaiThanh{20, 0, -1, 1, -1, 0, 0, 0, 0};
            m.MangThanh.push_back(t);
            truoc = -chieuDai();
        }
        onModal("TFormThemTang", themTang(4, 1, 1));
        auto c = ctx(p);
        ASSERT_TRUE(LenhThemTang(c));
        std::vector<std::string> bao;
        for (const ui::RecordedMessage& r : m_rec.messages())
            if (r.text.find("Tải trọng thanh thay đổi") != std::string::npos) bao.push_back(r.text);
        if (!giang) {
            EXPECT_TRUE(bao.empty()) << bao.front();
            continue;
        }
        ASSERT_EQ(bao.size(), 1u);
        const TGraphLine& t = m.MangThanh[static_cast<std::size_t>(m.LayIDThanh(ten))];
        // An inclined member without a label goes by its number, as elsewhere in the program's texts.
        ASSERT_TRUE(t.TenTD.empty());
        const std::string dau = "thanh " + std::to_string(t.Ten) + " (" + m.DsTruongHopTai[0].Tentai + " ";
        const std::size_t o = bao[0].find(dau);
        ASSERT_NE(o, std::string::npos) << bao[0];
        std::size_t k = 0;
        const double a = std::stod(bao[0].substr(o + dau.size()), &k);
        const std::string giua = " thành ";
        ASSERT_EQ(bao[0].compare(o + dau.size() + k, giua.size(), giua), 0) << bao[0];
        const double b = std::stod(bao[0].substr(o + dau.size() + k + giua.size()));
        EXPECT_NEAR(a, truoc, 1e-4) << bao[0];
        EXPECT_NEAR(b, -chieuDai(), 1e-4) << bao[0];
        EXPECT_GT(chieuDai(), -truoc + 1);
    }
}

// "Xóa tầng" through its command, of a storey 1.65 m above storey 1 that holds no node (a storey row inserted
// without node moving leaves one so): the levels above come down by 1.65 m, so the columns of storey 2 that
// cross it shorten. Without a loaded one it tells nothing about member loads; with column 2-A of storey 2
// loaded 1 T/m, one notice names it by its label with its load before and after, as the column measures.
TEST_F(EditNamesCommands, AnEmptyStoreyDeletedNamesTheShortenedLoadedColumnByItsLabel) {
    for (const bool tai : {false, true}) {
        SCOPED_TRACE(tai ? "loaded column" : "no loaded column");
        m_rec.clear();
        ProjectTables p = nhaMau();
        Model& m = p.model;
        if (m.DsTruongHopTai.empty()) {
            m.DsTruongHopTai.resize(1);
            m.DsTruongHopTai[0].Tentai = "TINHTAI";
            m.capNhatSoTruongHopTai();
        }
        ASSERT_EQ(m.MangTang.size(), 4u);
        KTang rong = m.MangTang[1];
        rong.TenTang = "Tầng rỗng";
        rong.ToaDo = m.MangTang[1].ToaDo + 1.65;
        for (const KTang& t : m.MangTang) rong.ID = std::max(rong.ID, t.ID + 1);
        m.MangTang.insert(m.MangTang.begin() + 2, rong);
        int cot = -1;
        for (const TGraphLine& t : m.MangThanh) {
            const T3DPoint& a = m.MangNut[static_cast<std::size_t>(m.LayTTNut(t.StartPoint))];
            if (t.Parallel == 3 && std::fabs(a.x - 6) < 1e-9 && std::fabs(a.y) < 1e-9 && std::fabs(a.z - 3.9) < 1e-9)
                cot = t.Ten;
        }
        ASSERT_GE(cot, 0);
        auto chieuDai = [&] {
            const TGraphLine& t = m.MangThanh[static_cast<std::size_t>(m.LayIDThanh(cot))];
            const T3DPoint& a = m.MangNut[static_cast<std::size_t>(m.LayTTNut(t.StartPoint))];
            const T3DPoint& b = m.MangNut[static_cast<std::size_t>(m.LayTTNut(t.StopPoint))];
            return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
        };
        const double truoc = -chieuDai();
        if (tai) {
            TGraphLine& t = m.MangThanh[static_cast<std::size_t>(m.LayIDThanh(cot))];
            t.TT.assign(m.DsTruongHopTai.size(), TTThanh{});
            t.TT[0].SoTTT = 1;
            t.TT[0].Tai[1] = TTaiThanh{20, 0, -1, 1, -1, 0, 0, 0, 0};
        }
        onModal("TFormXoaTang", [](QDialog* d) {
            child<QListWidget>(d, "LstTang")->setCurrentRow(2); // the list runs from the top storey down
            click(d, "Bt_DongY");
        });
        auto c = ctx(p);
        ASSERT_TRUE(LenhXoaTang(c));
        ASSERT_EQ(m.MangTang.size(), 4u);
        EXPECT_NEAR(chieuDai(), 1.95, 1e-9);
        std::vector<std::string> bao;
        for (const ui::RecordedMessage& r : m_rec.messages())
            if (r.text.find("Tải trọng thanh thay đổi") != std::string::npos) bao.push_back(r.text);
        if (!tai) {
            EXPECT_TRUE(bao.empty()) << bao.front();
            continue;
        }
        ASSERT_EQ(bao.size(), 1u);
        EXPECT_EQ(bao[0].rfind("Tải trọng thanh thay đổi theo chiều dài mới: thanh ", 0), 0u) << bao[0];
        const TGraphLine& t = m.MangThanh[static_cast<std::size_t>(m.LayIDThanh(cot))];
        const std::string dau = "thanh " + t.TenTD + " (" + m.DsTruongHopTai[0].Tentai + " ";
        const std::size_t o = bao[0].find(dau);
        ASSERT_NE(o, std::string::npos) << bao[0];
        std::size_t k = 0;
        const double a = std::stod(bao[0].substr(o + dau.size()), &k);
        const std::string giua = " thành ";
        ASSERT_EQ(bao[0].compare(o + dau.size() + k, giua.size(), giua), 0) << bao[0];
        const double b = std::stod(bao[0].substr(o + dau.size() + k + giua.size()));
        EXPECT_NEAR(a, truoc, 1e-4) << bao[0];
        EXPECT_NEAR(b, -chieuDai(), 1e-4) << bao[0];
    }
}

// "Thêm tầng" through its command, copying storey 1 of the sample building on which a node carrying 3 T has
// nothing joined to it (the members a storey edit took away): no copied member reaches its copy, so none is
// made, and the notice names the node with its load; the node keeps it.
TEST_F(EditNamesCommands, AStoreyCopiedWithALoneLoadedNodeNamesTheNodeItDoesNotCopy) {
    ProjectTables p = nhaMau();
    Model& m = p.model;
    if (m.DsTruongHopTai.empty()) {
        m.DsTruongHopTai.resize(1);
        m.DsTruongHopTai[0].Tentai = "TINHTAI";
        m.capNhatSoTruongHopTai();
    }
    T3DPoint n;
    n.Ten = ++m.TenNutLonNhat;
    n.x = 3;
    n.y = 2.5;
    n.z = 3.9;
    n.TT.assign(m.DsTruongHopTai.size(), TTaiNut{});
    n.TT[0].fz = -3;
    m.MangNut.push_back(n);
    const std::size_t soNut = m.MangNut.size();
    m_rec.clear();
    onModal("TFormThemTang", themTang(4, 1, 1));
    auto c = ctx(p);
    ASSERT_TRUE(LenhThemTang(c));
    std::vector<std::string> bao;
    for (const ui::RecordedMessage& r : m_rec.messages())
        if (r.text.find("không được sao chép") != std::string::npos) bao.push_back(r.text);
    ASSERT_EQ(bao.size(), 1u);
    EXPECT_NE(bao[0].find("Các nút có tải trọng sau không được sao chép lên tầng thêm vì không có thanh hay ô sàn "
                          "nào được sao chép tới chúng: nút " +
                          std::to_string(n.Ten) + " (" + m.DsTruongHopTai[0].Tentai + " -3"),
              std::string::npos)
        << bao[0];
    const int i = m.LayTTNut(n.Ten);
    ASSERT_GE(i, 0);
    EXPECT_EQ(m.MangNut[static_cast<std::size_t>(i)].TT[0].fz, -3);
    EXPECT_GT(m.MangNut.size(), soNut);
}

} // namespace
} // namespace kp::input::test
