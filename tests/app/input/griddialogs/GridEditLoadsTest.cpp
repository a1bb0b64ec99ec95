// The grid editors keep the applied slab load of the loaded 3 x 3 x 5 building (EditLoadsTest.h), or name
// the loaded panels that would go or be averaged before the edit is kept: an interior axis deleted, an
// axis moved between its neighbours and past one, storeys deleted and moved, each with node moving; and
// seeded sequences of edits among which the grid editors, ending with a save and a design run whose
// reactions answer the load.

#include "app/input/griddialogs/GridCommandsUi.h"
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"
#include "app/input/edit/ThemXoaTang.h"
#include "app/input/grid/GridLists.h"

#include "../edit/EditSteps.h"
#include "../edit/KhungPhanTich.h"
#include "GridDialogSupport.h"

#include <QCheckBox>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>

namespace kp::input::test {
namespace {

// A later rebuild of every storey leaves the slab load; it neither drops nor averages a loaded panel
// unless `gop` (panels joined, their loads spread).
void expectChiaLaiGiuTai(const Model& m, const std::string& buoc, bool gop = false) {
    Model sau = m;
    BaoCaoChiaTam bc;
    ChiaLaiTamMoHinh(sau, kHSmm, &bc);
    EXPECT_TRUE(bc.matDi.empty()) << buoc << ": " << MoTaBaoCaoChiaTam(m, bc, kHSmm);
    if (!gop) { EXPECT_TRUE(bc.rong()) << buoc << ": " << MoTaBaoCaoChiaTam(m, bc, kHSmm); }
    expectTai(tongTai(sau).san, tongTai(m).san, buoc + ", a later rebuild");
}

// The panels of the first bay along the grid's X (x 0 to 5 of the plan, turned with it) carry 0.2 T/m² in
// TINHTAI instead of 0.1233, so that a panel made of two bays would average differing loads.
void taiKhacOBayDau(Model& m, MatBang mb = MatBang::LuoiThang) {
    const KDiem o = diemMatBang(mb, 0, 0), e = diemMatBang(mb, 1, 0);
    const NameIndex nut(m.MangNut);
    for (TShell& s : m.MangTam) {
        double xMax = 0;
        for (int d : s.DinhSan)
            if (const int i = nut(d); i >= 0) {
                const T3DPoint& p = m.MangNut[static_cast<size_t>(i)];
                xMax = std::max(xMax, (p.x - o.x) * (e.x - o.x) + (p.y - o.y) * (e.y - o.y));
            }
        if (xMax < 5 + 1e-9) s.TT_S[0].fz = -0.2;
    }
}

// Every member of `truoc` still in `sau` whose load changed with its length is named in `text` by its label
// after "Tải trọng thanh thay đổi theo chiều dài mới: ", with each changed case's load before and after as
// measured. The number of members named.
int expectTaiThanhDaNeu(const Model& truoc, const Model& sau, const std::string& text, const std::string& buoc) {
    const NameIndex nutTruoc(truoc.MangNut), nutSau(sau.MangNut), thanhTruoc(truoc.MangThanh);
    const size_t dau = text.find("Tải trọng thanh thay đổi theo chiều dài mới: ");
    int daNeu = 0;
    for (const TGraphLine& x : sau.MangThanh) {
        const int i = thanhTruoc(x.Ten);
        if (i < 0) continue;
        bool doi = false;
        for (size_t c = 0; c < sau.DsTruongHopTai.size(); ++c) {
            const double a = taiThanh(truoc, nutTruoc, truoc.MangThanh[static_cast<size_t>(i)], c);
            const double b = taiThanh(sau, nutSau, x, c);
            if (std::fabs(a - b) <= 5e-5) continue;
            doi = true;
            const std::string ten = "thanh " + x.TenTD + " (";
            const size_t o = dau == std::string::npos ? dau : text.find(ten, dau);
            if (o == std::string::npos) {
                ADD_FAILURE() << buoc << ": " << x.TenTD << " case " << c << " " << a << " -> " << b
                              << " not named in:\n" << text;
                break;
            }
            const std::string phan = text.substr(o + ten.size(), text.find(')', o) - o - ten.size());
            std::smatch giaTri;
            const std::regex so(sau.DsTruongHopTai[c].Tentai + " (-?[0-9.]+) thành (-?[0-9.]+)");
            if (!std::regex_search(phan, giaTri, so)) {
                ADD_FAILURE() << buoc << ": " << x.TenTD << " case " << c << " not named in: " << phan;
                continue;
            }
            EXPECT_NEAR(std::stod(giaTri[1].str()), a, 1e-4) << buoc << ", " << x.TenTD << " case " << c;
            EXPECT_NEAR(std::stod(giaTri[2].str()), b, 1e-4) << buoc << ", " << x.TenTD << " case " << c;
        }
        daNeu += doi;
    }
    return daNeu;
}

class GridEditLoads : public GridDialogTest {
protected:
    // "Sửa lưới nhịp" with node moving, the X grid edited by `sua`.
    bool suaLuoiNhip(const std::function<void(QDialog*)>& sua) {
        GridCommandContext c{k->p, nho, span, k->d.get(), nullptr};
        onModal("TfrmSuaLuoiNhip", [sua](QDialog* d) {
            sua(d);
            d->findChild<QCheckBox*>("ChkDCNutTheoLuoi")->setChecked(true);
            d->findChild<QPushButton*>("BtnOK")->click();
            if (d->isVisible()) { // the editor refused the grid: its message says why
                ADD_FAILURE() << "the span editor kept its window open";
                d->reject();
            }
        });
        return LenhSuaLuoiNhip(c);
    }
    // "Sửa lưới tầng" with node moving (or without), the storey grid edited by `sua`.
    bool suaLuoiTang(const std::function<void(QDialog*)>& sua, bool dichChuyen = true) {
        GridCommandContext c{k->p, nho, span, k->d.get(), nullptr};
        onModal("TfrmSualuoitang", [sua, dichChuyen](QDialog* d) {
            sua(d);
            d->findChild<QCheckBox*>("ChkDichChuyenNutTheoLuoi")->setChecked(dichChuyen);
            d->findChild<QPushButton*>("BtnOk")->click();
        });
        return LenhSuaLuoiTang(c);
    }
    std::unique_ptr<KhungCoTai> k = khungCoTai335();
    RememberedDialogValues nho;
    TfrmSuaLuoiNhip span;
};

void datOLuoi(QDialog* d, const char* luoi, int hang, int cot, const char* giaTri) {
    d->findChild<QTableWidget*>(luoi)->item(hang, cot)->setText(QString::fromUtf8(giaTri));
}

// "Xóa hàng" on one row of a grid (the Y grid of the span editor has its own menu item).
void xoaHang(QDialog* d, const char* luoi, int hang) {
    auto* g = d->findChild<QTableWidget*>(luoi);
    g->clearSelection();
    g->setCurrentCell(hang, 0);
    trigger(d, std::string(luoi) == "GridY" ? "MenuItem2" : "N21");
}

// Deleting an interior axis, or moving one between its neighbours, changes no panel's load: the panels
// stay, or follow their corners with their own loads (the first bay's differ from the rest), and nothing
// is asked. The uniform case keeps its total since the plan keeps its extent.
TEST_F(GridEditLoads, AxisDeletedOrMovedKeepsEveryPanelsLoad) {
    struct Truong {
        const char* ten;
        std::function<void(QDialog*)> sua;
    };
    const std::vector<Truong> cases{
        {"interior axis deleted", [](QDialog* d) { xoaHang(d, "GridX", 1); }},
        {"interior axis moved", [](QDialog* d) { datOLuoi(d, "GridX", 1, 1, "6"); }},
        {"interior Y axis moved", [](QDialog* d) { datOLuoi(d, "GridY", 2, 1, "7"); }},
    };
    for (const Truong& t : cases) {
        SCOPED_TRACE(t.ten);
        k = khungCoTai335();
        taiKhacOBayDau(k->m());
        const auto tenTai = taiTheoTen(k->m());
        const TongTai t0 = tongTai(k->m());
        const Model truoc = k->m();
        m_rec.clear();
        ASSERT_TRUE(suaLuoiNhip(t.sua));
        // Nothing is asked; the beams the move lengthens or shortens are named with their load, in one notice.
        std::string bao;
        for (const ui::RecordedMessage& msg : m_rec.messages()) {
            EXPECT_FALSE(msg.question) << msg.text;
            EXPECT_EQ(msg.text.rfind("Tải trọng thanh thay đổi theo chiều dài mới: thanh ", 0), 0u) << msg.text;
            bao += msg.text;
        }
        EXPECT_LE(m_rec.messages().size(), 1u);
        const int daNeu = expectTaiThanhDaNeu(truoc, k->m(), bao, t.ten);
        EXPECT_EQ(daNeu > 0, std::string(t.ten) != "interior axis deleted") << bao;
        EXPECT_EQ(taiTheoTen(k->m()), tenTai);
        EXPECT_NEAR(tongTai(k->m()).san[1], t0.san[1], kDungSaiTai);
        expectChiaLaiGiuTai(k->m(), t.ten);
    }
}

// An axis moved past its neighbour folds the bay between them over the next one: the panels lying on one
// another are named with their loads first; "Không" leaves the project as before the editor, "Có" keeps
// the edit with one panel over each part of the floor, each carrying the area-weighted mean of the loads
// over it (within the loads averaged, not their sum), so that the uniform live load keeps its total.
TEST_F(GridEditLoads, AxisMovedPastItsNeighbourAveragesThePanelsOnOneAnother) {
    for (ui::Answer tl : {ui::Answer::No, ui::Answer::Yes}) {
        k = khungCoTai335();
        taiKhacOBayDau(k->m());
        const Model truoc = k->m();
        const TongTai t0 = tongTai(truoc);
        m_rec.clear();
        m_rec.scriptAnswer(tl);
        EXPECT_EQ(suaLuoiNhip([](QDialog* d) { datOLuoi(d, "GridX", 1, 1, "12"); }), tl == ui::Answer::Yes);
        ASSERT_EQ(m_rec.messages().size(), 1u);
        const std::string& hoi = m_rec.messages()[0].text;
        EXPECT_EQ(hoi.rfind("Ô sàn gộp từ các ô sàn nằm chồng lên nhau: ô sàn ", 0), 0u) << hoi;
        EXPECT_NE(hoi.find("(phần chồng lên nhau chỉ tính tải trọng một lần; nhận tải trọng trung bình theo diện "
                           "tích: TINHTAI -0.1489; HOATTAI1 -0.15)"),
                  std::string::npos)
            << hoi;
        EXPECT_NE(hoi.find("Bạn có muốn giữ thay đổi không?"), std::string::npos) << hoi;
        if (tl == ui::Answer::No) {
            EXPECT_EQ(taiTheoTen(k->m()), taiTheoTen(truoc));
            expectTai(tongTai(k->m()).tong, t0.tong, "after Không");
            EXPECT_EQ(k->m().MangTrucX[1].ToaDo, truoc.MangTrucX[1].ToaDo);
            EXPECT_EQ(k->m().MangNut.size(), truoc.MangNut.size());
            continue;
        }
        EXPECT_DOUBLE_EQ(k->m().MangTrucX[2].ToaDo, 12);
        // Three panels per row of bays on every level: x 0 to 10, 10 to 12, 12 to 15.
        ASSERT_EQ(k->m().MangTam.size(), 45u);
        for (const TShell& s : k->m().MangTam) {
            EXPECT_GE(s.TT_S[0].fz, -0.2 - 1e-12);
            EXPECT_LE(s.TT_S[0].fz, -0.1233 + 1e-12);
            EXPECT_NEAR(s.TT_S[1].fz, -0.15, 1e-12);
        }
        EXPECT_NEAR(tongTai(k->m()).san[1], t0.san[1], kDungSaiTai);
        expectChiaLaiGiuTai(k->m(), "kept");
    }
}

// The slab load of every storey per case, as the question counts it (concrete slabs on the storey's level).
std::vector<std::vector<double>> taiSanTang(const Model& m) {
    const NameIndex nut(m.MangNut);
    std::vector<std::vector<double>> r(m.MangTang.size(), std::vector<double>(m.DsTruongHopTai.size(), 0.0));
    for (const TShell& s : m.MangTam)
        for (size_t f = 0; f < m.MangTang.size(); ++f)
            if (std::fabs(s.TamShell.z - m.MangTang[f].ToaDo) < 1e-6) {
                for (size_t c = 0; c < r[f].size(); ++c) r[f][c] += taiTam(m, nut, s, c);
                break;
            }
    return r;
}

// Every storey keeps the slab load of each case, or the text names the storey with that case's load before
// and after ("Tầng 2 (TINHTAI -22.194 thành -21.6222; ...)"), the numbers those measured on the models.
// The number of storeys whose change was named.
int expectTaiTangGiuHoacDaNeu(const Model& truoc, const Model& sau, const std::string& hoi, const std::string& buoc) {
    const auto a = taiSanTang(truoc), b = taiSanTang(sau);
    int daNeu = 0;
    for (size_t f = 0; f < a.size() && f < b.size(); ++f) {
        bool doi = false;
        for (size_t c = 0; c < a[f].size(); ++c) {
            if (std::fabs(a[f][c] - b[f][c]) <= 5e-5) continue;
            doi = true;
            const std::string& ten = truoc.MangTang[f].TenTang;
            const std::string& th = truoc.DsTruongHopTai[c].Tentai;
            std::smatch khop;
            const std::regex tang("Tải trọng sàn thay đổi: (?:.*, )?" + ten + " \\(([^)]*)\\)");
            const std::regex so(th + " (-?[0-9.]+) thành (-?[0-9.]+)");
            std::smatch giaTri;
            if (!std::regex_search(hoi, khop, tang)) {
                ADD_FAILURE() << buoc << ": " << ten << " " << th << " " << a[f][c] << " -> " << b[f][c]
                              << " not named in:\n" << hoi;
                continue;
            }
            const std::string phan = khop[1].str();
            if (!std::regex_search(phan, giaTri, so)) {
                ADD_FAILURE() << buoc << ": " << ten << " " << th << " not named in: " << phan;
                continue;
            }
            EXPECT_NEAR(std::stod(giaTri[1].str()), a[f][c], 1e-4) << buoc << ", " << ten << " " << th;
            EXPECT_NEAR(std::stod(giaTri[2].str()), b[f][c], 1e-4) << buoc << ", " << ten << " " << th;
        }
        daNeu += doi;
    }
    return daNeu;
}

// The axes of the span editor at the nodes' coordinates, one per distinct x (X axes) or y (Y axes), as the
// axes of a column grid: on a turned grid each stands on the nodes of one column line.
std::vector<KTrucKT> trucQuaNut(const Model& m, bool theoX) {
    std::vector<double> v;
    for (const T3DPoint& p : m.MangNut) v.push_back(theoX ? p.x : p.y);
    std::sort(v.begin(), v.end());
    std::vector<KTrucKT> r;
    for (double a : v) {
        if (!r.empty() && a - r.back().ToaDo < 0.01) continue;
        KTrucKT t;
        t.ID = static_cast<int>(r.size()) + 1;
        t.TenKT = (theoX ? "X" : "Y") + std::to_string(t.ID);
        t.ToaDo = a;
        t.TrucChinh = t.HienThi = true;
        r.push_back(t);
    }
    TinhKhoangCach(r);
    return r;
}

// An axis moved past its neighbour (or past several) with node moving, on the straight grid and on grids
// turned 17 and 41 degrees whose axes stand on the column lines, in X and Y, forwards and backwards: the
// bays between fold over the next ones. Every storey keeps its slab load, or the question names it with its
// load before and after in each case that changed; "Không" leaves the model as before the editor. What
// is kept reads back after a save, and the run's reactions answer the load kept.
TEST_F(GridEditLoads, AnAxisMovedPastItsNeighbourKeepsEveryFloorsLoadOrNamesIt) {
    struct Truong {
        MatBang mb;
        bool theoX;
        int hang;  // the axis moved
        int qua;   // past this many neighbours, forwards (> 0) or backwards (< 0)
    };
    const Truong cases[] = {
        {MatBang::LuoiThang, true, 1, 1},   {MatBang::LuoiThang, true, 2, -1},  {MatBang::LuoiThang, false, 1, 1},
        {MatBang::LuoiThang, false, 2, -1}, {MatBang::LuoiThang, true, 0, 2},   {MatBang::LuoiXoay, true, 5, 4},
        {MatBang::LuoiXoay, true, 10, -4},  {MatBang::LuoiXoay, false, 6, 4},   {MatBang::LuoiXoay, false, 9, -4},
        {MatBang::LuoiXoay41, true, 4, 4},  {MatBang::LuoiXoay41, true, 11, -4}, {MatBang::LuoiXoay41, true, 7, 6},
        {MatBang::LuoiXoay41, true, 8, 6},  {MatBang::LuoiXoay41, true, 4, 8},   {MatBang::LuoiXoay41, true, 11, -8},
        {MatBang::LuoiXoay41, false, 7, 6}, {MatBang::LuoiXoay41, false, 8, -6}, {MatBang::LuoiXoay41, false, 4, 2},
    };
    int daNeu = 0, soPhanLuc = 0;
    std::map<MatBang, int> daHoi; // edits that folded bays, asked
    std::set<MatBang> daChay;
    for (const Truong& t : cases) {
        for (ui::Answer tl : {ui::Answer::Yes, ui::Answer::No}) {
            const std::string buoc = "plan " + std::to_string(static_cast<int>(t.mb)) + (t.theoX ? ", X" : ", Y") +
                                     " axis " + std::to_string(t.hang) + " past " + std::to_string(t.qua) +
                                     (tl == ui::Answer::Yes ? ", Có" : ", Không");
            SCOPED_TRACE(buoc);
            k = khungPhanTich(t.mb);
            taiKhacOBayDau(k->m(), t.mb);
            if (t.mb != MatBang::LuoiThang) {
                k->m().MangTrucX = trucQuaNut(k->m(), true);
                k->m().MangTrucY = trucQuaNut(k->m(), false);
            }
            const std::vector<KTrucKT>& truc = t.theoX ? k->m().MangTrucX : k->m().MangTrucY;
            const int j = t.hang + t.qua, j2 = j + (t.qua > 0 ? 1 : -1);
            ASSERT_TRUE(j >= 0 && j < static_cast<int>(truc.size()));
            const double moi = j2 >= 0 && j2 < static_cast<int>(truc.size())
                                   ? (truc[static_cast<size_t>(j)].ToaDo + truc[static_cast<size_t>(j2)].ToaDo) / 2
                                   : truc[static_cast<size_t>(j)].ToaDo + (t.qua > 0 ? 0.5 : -0.5);
            const Model truoc = k->m();
            ui::RecordingNotifier rec; // answers every question of this edit, and no later one
            const ui::ScopedNotifier dung(rec);
            for (int q = 0; q < 3; ++q) rec.scriptAnswer(tl);
            const int hang = t.hang;
            const char* luoi = t.theoX ? "GridX" : "GridY";
            char so[32];
            std::snprintf(so, sizeof so, "%.4f", moi);
            const bool giu = suaLuoiNhip([&](QDialog* d) { datOLuoi(d, luoi, hang, 1, so); });
            // The questions; the notice of the beams' load over their new length asks nothing.
            std::string hoi;
            for (const auto& msg : rec.messages())
                if (msg.question) hoi += msg.text;
            const Model& m = k->m();
            if (tl == ui::Answer::No) {
                if (hoi.empty()) continue; // nothing was asked: the edit kept
                EXPECT_FALSE(giu);
                EXPECT_EQ(taiTheoTen(m), taiTheoTen(truoc));
                ASSERT_EQ(m.MangNut.size(), truoc.MangNut.size());
                for (size_t i = 0; i < m.MangNut.size(); ++i)
                    EXPECT_TRUE(m.MangNut[i].x == truoc.MangNut[i].x && m.MangNut[i].y == truoc.MangNut[i].y);
                continue;
            }
            ASSERT_TRUE(giu);
            if (hoi.empty()) {
                // Nothing folded and the rebuild changes nothing: every panel kept its loads and followed its
                // corners, as "Dịch chuyển nút" leaves them.
                EXPECT_EQ(taiTheoTen(m), taiTheoTen(truoc));
            } else {
                ++daHoi[t.mb];
                daNeu += expectTaiTangGiuHoacDaNeu(truoc, m, hoi, buoc);
            }
            expectTai(taiSauChiaLai(m), tongTai(m).tong, buoc + ", a later rebuild");
            kiemTraLuuVaDoc(k->p, rec, buoc + ", read back");
            if (!daChay.insert(t.mb).second) continue; // one run per plan
            k->p.CongTrinh.SoTam = static_cast<int>(m.MangTam.size());
            const std::vector<PhanLuc> r = phanLucSauPhanTich(k->p);
            ASSERT_FALSE(r.empty());
            ++soPhanLuc;
            for (size_t c = 0; c < 2; ++c)
                EXPECT_NEAR(tongPhanLucZ(r, m.DsTruongHopTai[c].Tentai), tongTai(m).tong[c], 1e-3) << "case " << c;
        }
    }
    EXPECT_GE(daNeu, 20) << "storeys whose changed load was named";
    for (MatBang mb : {MatBang::LuoiThang, MatBang::LuoiXoay, MatBang::LuoiXoay41})
        EXPECT_GE(daHoi[mb], 3) << "plan " << static_cast<int>(mb);
    EXPECT_EQ(soPhanLuc, 3);
}

// One opening of "Sửa lưới nhịp" deletes an interior axis and inserts another beyond it, with node moving:
// the new row is a new axis, so the nodes of the deleted one stay where they stand and none lands on the new
// axis. Every node keeps its place, every load is kept in memory, after a save and in the reactions.
TEST_F(GridEditLoads, AnAxisDeletedAndAnotherInsertedInOneOpeningMoveNoNode) {
    for (const bool theoX : {true, false}) {
        SCOPED_TRACE(theoX ? "X axes" : "Y axes");
        k = khungPhanTich();
        const Model truoc = k->m();
        const char* luoi = theoX ? "GridX" : "GridY";
        const int cuoi = static_cast<int>((theoX ? truoc.MangTrucX : truoc.MangTrucY).size()) - 2;
        m_rec.clear();
        ASSERT_TRUE(suaLuoiNhip([&](QDialog* d) {
            xoaHang(d, luoi, 1);
            auto* g = d->findChild<QTableWidget*>(luoi);
            g->setCurrentCell(cuoi, 0);
            trigger(d, theoX ? "nThemHangDuoiX" : "nThemHangPhiaDuoiY");
            datOLuoi(d, luoi, cuoi + 1, 1, theoX ? "12" : "10.5");
        }));
        for (const auto& msg : m_rec.messages()) ADD_FAILURE() << msg.text;
        const Model& m = k->m();
        const std::vector<KTrucKT>& truc = theoX ? m.MangTrucX : m.MangTrucY;
        ASSERT_EQ(truc.size(), (theoX ? truoc.MangTrucX : truoc.MangTrucY).size());
        std::set<int> ids;
        for (const KTrucKT& t : truc) ids.insert(t.ID);
        EXPECT_EQ(ids.size(), truc.size()) << "two axes of one ID";
        ASSERT_EQ(m.MangNut.size(), truoc.MangNut.size());
        for (size_t i = 0; i < m.MangNut.size(); ++i) {
            const T3DPoint &a = m.MangNut[i], &b = truoc.MangNut[i];
            EXPECT_TRUE(a.Ten == b.Ten && a.x == b.x && a.y == b.y && a.z == b.z) << "node " << b.Ten << " moved";
        }
        EXPECT_EQ(taiTheoTen(m), taiTheoTen(truoc));
        expectTai(tongTai(m).tong, tongTai(truoc).tong, "after the editor");
        kiemTraLuuVaDoc(k->p, m_rec, "read back");
        const std::vector<PhanLuc> r = phanLucSauPhanTich(k->p);
        ASSERT_FALSE(r.empty());
        for (size_t c = 0; c < 2; ++c)
            EXPECT_NEAR(tongPhanLucZ(r, m.DsTruongHopTai[c].Tentai), tongTai(truoc).tong[c], 1e-3) << "case " << c;
    }
}

// The working plane on a storey or axis the editor deletes moves to the nearest one left, and one on an axis
// that stays follows it to its new position: the views are drawn again without stopping on a plane that no
// longer exists (the top storey's plan, the elevation of the last Y axis or of the last X axis).
TEST_F(GridEditLoads, DeletingTheStoreyOrAxisOnViewLeavesThePlaneOnOneLeft) {
    struct Truong {
        const char* ten;
        CurrentPlane cp;
        bool tang; // the storey editor, else the span editor
        std::function<void(QDialog*)> sua;
        const char* mong; // the name of the storey or axis the plane shows after, empty: the nearest left
    };
    const std::vector<Truong> cases{
        {"top storey's plan, its row deleted", {"XY", 0, 0, 5}, true, [](QDialog* d) { xoaHang(d, "GridZ", 0); }, ""},
        {"last Y axis's elevation, its row deleted", {"XZ", 0, 3, 1}, false,
         [](QDialog* d) { xoaHang(d, "GridY", 3); }, ""},
        {"last X axis's elevation, its row deleted", {"YZ", 3, 0, 1}, false,
         [](QDialog* d) { xoaHang(d, "GridX", 3); }, ""},
        {"third X axis's elevation, the second deleted", {"YZ", 2, 0, 1}, false,
         [](QDialog* d) { xoaHang(d, "GridX", 1); }, "3"},
    };
    for (const Truong& t : cases) {
        SCOPED_TRACE(t.ten);
        k = khungCoTai335();
        k->d->Cp = t.cp;
        m_rec.clear();
        for (int i = 0; i < 3; ++i) m_rec.scriptAnswer(ui::Answer::Yes);
        bool giu = false;
        EXPECT_NO_THROW(giu = t.tang ? suaLuoiTang(t.sua) : suaLuoiNhip(t.sua));
        EXPECT_TRUE(giu);
        const Model& m = k->m();
        const CurrentPlane& cp = k->d->Cp;
        ASSERT_LT(cp.CposZ, static_cast<int>(m.MangTang.size()));
        ASSERT_LT(cp.CposY, static_cast<int>(m.MangTrucY.size()));
        ASSERT_LT(cp.CposX, static_cast<int>(m.MangTrucX.size()));
        if (*t.mong) {
            EXPECT_EQ(m.MangTrucX[static_cast<size_t>(cp.CposX)].TenKT, t.mong);
        }
    }
}

// The storey editor moves nodes and panels with their storeys and rebuilds nothing: a storey raised keeps
// every panel's load, also through a later rebuild.
TEST_F(GridEditLoads, AStoreyRaisedKeepsTheSlabLoad) {
    const auto tenTai = taiTheoTen(k->m());
    const TongTai t0 = tongTai(k->m());
    m_rec.clear();
    ASSERT_TRUE(suaLuoiTang([](QDialog* d) { datOLuoi(d, "GridZ", 2, 2, "4"); }));
    EXPECT_TRUE(m_rec.messages().empty()) << m_rec.messages().front().text;
    EXPECT_EQ(taiTheoTen(k->m()), tenTai);
    expectTai(tongTai(k->m()).san, t0.san, "storey raised");
    expectChiaLaiGiuTai(k->m(), "storey raised", false);
}

// A storey row deleted with node moving deletes that storey as "Xóa tầng" does, named first: the top row,
// an interior one, and the first storey (3.6 m under storeys of 3.3 m, so that the storeys above do not land
// on its level). "Không" leaves the project as before the editor; "Có" leaves the model "Xóa tầng" leaves,
// every node on a storey, no panel on another and nothing else asked.
TEST_F(GridEditLoads, AStoreyRowDeletedDeletesThatStoreyAsXoaTangDoes) {
    struct Truong {
        const char* ten;
        int hang; // the row deleted, top row 0
        int D;    // the storey it stands for, lowest 0
    };
    const Truong cases[] = {{"top row", 0, 5}, {"interior row", 2, 3}, {"first storey, unequal heights", 4, 1}};
    for (const Truong& t : cases) {
        for (ui::Answer tl : {ui::Answer::No, ui::Answer::Yes}) {
            SCOPED_TRACE(std::string(t.ten) + (tl == ui::Answer::Yes ? ", Có" : ", Không"));
            k = khungCoTai335();
            const Model truoc = k->m();
            const std::string tenTang = truoc.MangTang[static_cast<size_t>(t.D)].TenTang;
            m_rec.clear();
            m_rec.scriptAnswer(tl);
            const int hang = t.hang;
            EXPECT_EQ(suaLuoiTang([hang](QDialog* d) { xoaHang(d, "GridZ", hang); }), tl == ui::Answer::Yes);
            ASSERT_EQ(m_rec.messages().size(), 1u);
            const std::string& hoi = m_rec.messages()[0].text;
            EXPECT_EQ(hoi.rfind("Các tầng sau bị xóa khỏi lưới tầng", 0), 0u) << hoi;
            EXPECT_NE(hoi.find(tenTang + " (cao độ "), std::string::npos) << hoi;
            EXPECT_NE(hoi.find("có tải trọng: "), std::string::npos) << hoi;
            if (tl == ui::Answer::No) {
                EXPECT_EQ(taiTheoTen(k->m()), taiTheoTen(truoc));
                EXPECT_EQ(k->m().MangTang.size(), truoc.MangTang.size());
                EXPECT_EQ(k->m().MangNut.size(), truoc.MangNut.size());
                expectTai(tongTai(k->m()).tong, tongTai(truoc).tong, "after Không");
                EXPECT_TRUE(k->m().TenThanhDaXoa.empty());
                continue;
            }
            Model xoaTang = truoc;
            ASSERT_EQ(XoaTang(xoaTang, t.D, kHSmm), "");
            const Model& m = k->m();
            ASSERT_EQ(m.MangTang.size(), truoc.MangTang.size() - 1);
            EXPECT_EQ(m.MangNut.size(), xoaTang.MangNut.size());
            EXPECT_EQ(m.MangThanh.size(), xoaTang.MangThanh.size());
            EXPECT_EQ(taiTheoTen(m), taiTheoTen(xoaTang));
            expectTai(tongTai(m).tong, tongTai(xoaTang).tong, "kept");
            for (const T3DPoint& n : m.MangNut) {
                const bool trenTang = std::any_of(m.MangTang.begin(), m.MangTang.end(),
                                                  [&n](const KTang& s) { return std::fabs(s.ToaDo - n.z) < 1e-6; });
                EXPECT_TRUE(trenTang) << "node " << n.Ten << " at " << n.z;
            }
            expectChiaLaiGiuTai(m, "kept");
            // The labels of the members that went are not given to members made later.
            std::set<std::string> con, di;
            for (const TGraphLine& x : m.MangThanh) con.insert(x.TenTD);
            for (const TGraphLine& x : truoc.MangThanh)
                if (!con.count(x.TenTD)) di.insert(x.TenTD);
            EXPECT_FALSE(di.empty());
            EXPECT_EQ(m.TenThanhDaXoa, di);
        }
    }
}

// "Xóa tầng" deletes what stands on the storey it names and lowers nothing onto another floor. A storey row
// inserted in "Sửa lưới tầng" without node moving (1.5 m above "Tầng 1") raises the storeys above it while
// their nodes stay; "Xóa tầng" of the storey above the new row finds no node on its level, and lowering the
// floors above by its height would put them onto the floor left between: they keep their levels and the
// user is told. The top row deleted in the editor, then "Xóa tầng" of the storey below: what goes is what
// stood on those storeys. After each: every node on a storey, no two floors of panels on one level, the
// load kept or explained, kept through a save, and the reactions answer it.
TEST_F(GridEditLoads, XoaTangAfterTheStoreyEditorLowersNoFloorOntoAnother) {
    struct Truong {
        const char* ten;
        std::function<void(QDialog*)> sua;
        int D; // the storey "Xóa tầng" deletes, by position after the editor
        bool giuCaoDo; // the storeys above keep their levels, told
    };
    const std::vector<Truong> cases{
        {"row inserted above Tầng 1",
         [](QDialog* d) {
             auto* g = d->findChild<QTableWidget*>("GridZ");
             g->setCurrentCell(4, 0);
             trigger(d, "N11");
             datOLuoi(d, "GridZ", 4, 0, "Mới");
             datOLuoi(d, "GridZ", 4, 2, "1.5");
         },
         3, true},
        {"top row deleted", [](QDialog* d) { xoaHang(d, "GridZ", 0); }, 4, false},
    };
    for (const Truong& t : cases) {
        SCOPED_TRACE(t.ten);
        k = khungPhanTich();
        m_rec.clear();
        for (int i = 0; i < 3; ++i) m_rec.scriptAnswer(ui::Answer::Yes);
        ASSERT_TRUE(suaLuoiTang(t.sua, false));
        Model& m = k->m();
        const Model truoc = m;
        const std::string tenTang = m.MangTang[static_cast<size_t>(t.D)].TenTang;
        const double zD = m.MangTang[static_cast<size_t>(t.D)].ToaDo;
        // What "Xóa tầng" must take: the nodes on its level and the members and panels that go with them.
        std::string giuCaoDo;
        ASSERT_EQ(XoaTang(m, t.D, kHSmm, true, &giuCaoDo), "");
        EXPECT_EQ(!giuCaoDo.empty(), t.giuCaoDo) << giuCaoDo;
        if (t.giuCaoDo) {
            EXPECT_EQ(giuCaoDo.rfind("Các tầng phía trên " + tenTang + " giữ nguyên cao độ", 0), 0u) << giuCaoDo;
            ASSERT_EQ(m.MangNut.size(), truoc.MangNut.size());
            for (size_t i = 0; i < m.MangNut.size(); ++i)
                EXPECT_EQ(m.MangNut[i].z, truoc.MangNut[i].z) << "node " << m.MangNut[i].Ten << " moved";
            expectTai(tongTai(m).tong, tongTai(truoc).tong, "nothing stood on " + tenTang);
        } else {
            // The load that went is what stood on the deleted level: members ending there, panels on it.
            const NameIndex nut(truoc.MangNut);
            std::vector<double> mongDoi = tongTai(truoc).tong;
            std::set<int> conThanh;
            for (const TGraphLine& x : m.MangThanh) conThanh.insert(x.Ten);
            for (const TGraphLine& x : truoc.MangThanh)
                if (!conThanh.count(x.Ten)) {
                    const T3DPoint& a = truoc.MangNut[static_cast<size_t>(nut(x.StartPoint))];
                    const T3DPoint& b = truoc.MangNut[static_cast<size_t>(nut(x.StopPoint))];
                    EXPECT_TRUE(std::fabs(a.z - zD) < 1e-6 || std::fabs(b.z - zD) < 1e-6) << "member " << x.Ten;
                    for (size_t c = 0; c < 2; ++c) mongDoi[c] -= taiThanh(truoc, nut, x, c);
                }
            for (const TShell& s : truoc.MangTam)
                if (std::fabs(s.TamShell.z - zD) < 1e-6)
                    for (size_t c = 0; c < 2; ++c) mongDoi[c] -= taiTam(truoc, nut, s, c);
            for (const T3DPoint& p : truoc.MangNut)
                if (std::fabs(p.z - zD) < 1e-6)
                    for (size_t c = 0; c < 2; ++c) mongDoi[c] -= p.TT[c].fz;
            expectTai(tongTai(m).tong, mongDoi, "Xóa tầng " + tenTang);
        }
        // No two floors of panels on one level: no two panels with one centre.
        std::set<std::tuple<long long, long long, long long>> viTri;
        for (const TShell& s : m.MangTam)
            EXPECT_TRUE(viTri.insert({std::llround(s.TamShell.x * 1000), std::llround(s.TamShell.y * 1000),
                                      std::llround(s.TamShell.z * 1000)})
                            .second)
                << "two panels at one place on level " << s.TamShell.z;
        expectTai(taiSauChiaLai(m), tongTai(m).tong, "a later rebuild");
        kiemTraLuuVaDoc(k->p, m_rec, "read back");
        k->p.CongTrinh.SoTam = static_cast<int>(m.MangTam.size());
        const std::vector<PhanLuc> r = phanLucSauPhanTich(k->p);
        ASSERT_FALSE(r.empty());
        for (size_t c = 0; c < 2; ++c)
            EXPECT_NEAR(tongPhanLucZ(r, m.DsTruongHopTai[c].Tentai), tongTai(m).tong[c], 1e-3) << "case " << c;
    }
}

// A storey row deleted with node moving leaves a model whose design run answers the load it holds: the
// reactions of each case equal the applied load.
TEST_F(GridEditLoads, AStoreyRowDeletedLeavesReactionsThatAnswerTheLoad) {
    k = khungPhanTich();
    m_rec.clear();
    for (int i = 0; i < 3; ++i) m_rec.scriptAnswer(ui::Answer::Yes);
    ASSERT_TRUE(suaLuoiTang([](QDialog* d) { xoaHang(d, "GridZ", 2); }));
    expectChiaLaiGiuTai(k->m(), "kept");
    k->p.CongTrinh.SoTam = static_cast<int>(k->m().MangTam.size());
    const std::vector<PhanLuc> r = phanLucSauPhanTich(k->p);
    ASSERT_FALSE(r.empty());
    const TongTai ap = tongTai(k->m());
    for (size_t c = 0; c < 2; ++c)
        EXPECT_NEAR(tongPhanLucZ(r, k->m().DsTruongHopTai[c].Tentai), ap.tong[c], 1e-3) << "case " << c;
}


// The members the design run must know a section of: what an edit drew without one takes the frame's.
void ganTietDien(Model& m) {
    for (TGraphLine& t : m.MangThanh) {
        if (t.TD == "C30x30" || t.TD == "D22x50") continue;
        t.TD = t.Parallel == 3 ? "C30x30" : "D22x50";
        t.SoMC = std::max(t.SoMC, 3);
    }
}

// Seeded sequences of edits on the frame ready for the design run (the 3 x 3 grid, the grid turned 17
// degrees, the L plan, the grid turned 41 degrees at 587/1,168 km): the member edits of the load tests and,
// among them, the grid editors with node moving, through their own entry points (an interior axis of "Sửa
// lưới nhịp" moved by 1 m towards a neighbour, an interior axis deleted and another inserted beyond the last
// in one opening of it, a storey's height in "Sửa lưới tầng" made 0.3 m larger or smaller, a storey row
// deleted there), every question answered "Có". A member drawn on a storey leaves the plane on it, so that
// a later deletion of that storey's row redraws the views from a plane that went. After each edit the applied load per case is what the edit explains: a
// deleted storey takes what "Xóa tầng" takes; a move keeps every load that stays (the panels' areas follow
// their corners). After the sequence the load read back after a save is the load saved, and the reactions
// of the design run equal the applied load in each case.
TEST_F(GridEditLoads, SeededSequencesWithTheGridEditorsKeepTheLoadAndTheReactionsAnswerIt) {
    auto datSo = [](QDialog* d, const char* luoi, int hang, int cot, double v) {
        d->findChild<QTableWidget*>(luoi)->item(hang, cot)->setText(QString::number(v, 'f', 3));
    };
    // One grid-editor edit; the load per case it must leave.
    auto suaLuoi = [&](BuocNgauNhien& r, std::string& buoc) {
        Model& m = k->m();
        const Model truoc = m;
        std::vector<double> mongDoi = tongTai(m).tong;
        m_rec.clear();
        for (int q = 0; q < 3; ++q) m_rec.scriptAnswer(ui::Answer::Yes);
        const int kieu = r.so(4);
        const int soTang = static_cast<int>(m.MangTang.size());
        if (kieu == 2 && soTang > 5) { // a storey row deleted: storey D, row soTang - 1 - D
            const int D = 1 + r.so(soTang - 1);
            buoc = "storey row of " + m.MangTang[static_cast<size_t>(D)].TenTang + " deleted";
            Model xoa = truoc;
            EXPECT_EQ(XoaTang(xoa, D, kHSmm), "") << buoc;
            const int hang = soTang - 1 - D;
            EXPECT_TRUE(suaLuoiTang([hang](QDialog* d) { xoaHang(d, "GridZ", hang); })) << buoc;
            return tongTai(xoa).tong;
        }
        if (kieu == 1) { // a storey's height changed by 0.3 m
            const int D = 1 + r.so(soTang - 1);
            const double h = m.MangTang[static_cast<size_t>(D)].ToaDo - m.MangTang[static_cast<size_t>(D - 1)].ToaDo;
            const double moi = h + (r.so(2) ? 0.3 : -0.3);
            buoc = "height of " + m.MangTang[static_cast<size_t>(D)].TenTang + " made " + std::to_string(moi);
            const int hang = soTang - 1 - D;
            EXPECT_TRUE(suaLuoiTang([&, hang](QDialog* d) { datSo(d, "GridZ", hang, 2, moi); })) << buoc;
        } else if (kieu == 3) { // an interior axis deleted and another inserted beyond the last, in one opening
            const bool theoX = r.so(2) == 0;
            const std::vector<KTrucKT>& truc = theoX ? m.MangTrucX : m.MangTrucY;
            buoc = "no axis deleted";
            if (truc.size() < 3) return mongDoi;
            const int hang = 1 + r.so(static_cast<int>(truc.size()) - 2);
            const int cuoi = static_cast<int>(truc.size()) - 2; // the row the new one goes below, after the deletion
            const double moi = truc.back().ToaDo + 1 + r.so(3);
            buoc = std::string("axis ") + (theoX ? "X " : "Y ") + truc[static_cast<size_t>(hang)].TenKT +
                   " deleted, one inserted at " + std::to_string(moi);
            const char* luoi = theoX ? "GridX" : "GridY";
            EXPECT_TRUE(suaLuoiNhip([&, hang, cuoi, luoi, theoX](QDialog* d) {
                xoaHang(d, luoi, hang);
                d->findChild<QTableWidget*>(luoi)->setCurrentCell(cuoi, 0);
                trigger(d, theoX ? "nThemHangDuoiX" : "nThemHangPhiaDuoiY");
                datSo(d, luoi, cuoi + 1, 1, moi);
            })) << buoc;
        } else { // an interior axis moved 1 m towards a neighbour
            const bool theoX = r.so(2) == 0;
            const std::vector<KTrucKT>& truc = theoX ? m.MangTrucX : m.MangTrucY;
            if (truc.size() < 3) return mongDoi;
            const int hang = 1 + r.so(static_cast<int>(truc.size()) - 2);
            const double a = truc[static_cast<size_t>(hang - 1)].ToaDo, b = truc[static_cast<size_t>(hang)].ToaDo,
                         c = truc[static_cast<size_t>(hang + 1)].ToaDo;
            double moi = b + (r.so(2) ? 1 : -1);
            if (moi <= a + 0.5 || moi >= c - 0.5) moi = 2 * b - moi;
            buoc = "no axis moved";
            if (moi <= a + 0.5 || moi >= c - 0.5) return mongDoi;
            buoc = std::string("axis ") + (theoX ? "X " : "Y ") + truc[static_cast<size_t>(hang)].TenKT + " moved to " +
                   std::to_string(moi);
            const char* luoi = theoX ? "GridX" : "GridY";
            EXPECT_TRUE(suaLuoiNhip([&, hang, luoi](QDialog* d) { datSo(d, luoi, hang, 1, moi); })) << buoc;
        }
        std::string hoi;
        for (const auto& msg : m_rec.messages()) hoi += msg.text;
        expectTaiGiuTheoTen(truoc, m, hoi, buoc);
        return tongTai(m).tong;
    };
    int soBuoc = 0, soBuocLuoi = 0;
    const std::pair<MatBang, unsigned> nhaCua[] = {
        {MatBang::LuoiThang, 12}, {MatBang::LuoiXoay, 8}, {MatBang::ChuL, 10}, {MatBang::LuoiXoayXa, 10}};
    for (const auto& [mb, soDay] : nhaCua)
        for (unsigned seed = 1; seed <= soDay; ++seed) {
            const std::string ten = "plan " + std::to_string(static_cast<int>(mb)) + ", seed " + std::to_string(seed);
            SCOPED_TRACE(ten);
            k = khungPhanTich(mb);
            Model& m = k->m();
            BuocNgauNhien r(1000 + seed);
            const int n = 6 + r.so(5);
            for (int b = 0; b < n; ++b) {
                std::string buoc;
                const bool luoi = r.so(3) == 0;
                const std::vector<double> mongDoi = luoi ? suaLuoi(r, buoc) : suaNgauNhien(*k, r, m_rec, buoc, true);
                ++soBuoc;
                soBuocLuoi += luoi;
                const std::vector<double> sau = tongTai(m).tong;
                expectTai(sau, mongDoi, ten + ", " + buoc);
                expectTai(taiSauChiaLai(m), sau, ten + ", " + buoc + ", later rebuild");
                if (::testing::Test::HasFailure()) return;
            }
            kiemTraLuuVaDoc(k->p, m_rec, ten + ", read back");
            ganTietDien(m);
            k->p.CongTrinh.SoTam = static_cast<int>(m.MangTam.size());
            const TongTai ap = tongTai(m);
            const std::vector<PhanLuc> pl = phanLucSauPhanTich(k->p);
            ASSERT_FALSE(pl.empty()) << ten;
            for (size_t c = 0; c < 2; ++c)
                EXPECT_NEAR(tongPhanLucZ(pl, m.DsTruongHopTai[c].Tentai), ap.tong[c], 1e-3) << ten << ", case " << c;
        }
    EXPECT_GT(soBuocLuoi, 10);
    EXPECT_GT(soBuoc, 50);
}

// What the members' load of case `c` changes by from `truoc` to `sau`: what each member of `truoc` still there
// gains or loses with its length, and the load of the members `sau` has beyond them. A member of `truoc`
// that went is not counted out: its load stays in a sum built on `truoc`, and a total that lost it differs.
double doiTaiThanh(const Model& truoc, const Model& sau, size_t c) {
    const NameIndex nutTruoc(truoc.MangNut), nutSau(sau.MangNut), thanhTruoc(truoc.MangThanh);
    double d = 0;
    for (const TGraphLine& x : sau.MangThanh) {
        d += taiThanh(sau, nutSau, x, c);
        if (const int i = thanhTruoc(x.Ten); i >= 0)
            d -= taiThanh(truoc, nutTruoc, truoc.MangThanh[static_cast<size_t>(i)], c);
    }
    return d;
}

// The load after a "Thêm tầng": that of `truoc`, plus that of the members, panels and nodes it made (their
// names above the counters of `truoc`), plus what the members of `truoc` gain in length (a node between
// two storeys rises with the storeys above, and its members with a distributed load stretch with it). A
// member, panel or node of `truoc` that went would be missing from the total, not from this sum.
std::vector<double> taiSauThemTang(const Model& truoc, const Model& sau) {
    std::vector<double> t = tongTai(truoc).tong;
    const NameIndex nut(sau.MangNut);
    for (size_t c = 0; c < t.size(); ++c) {
        t[c] += doiTaiThanh(truoc, sau, c);
        for (const TShell& x : sau.MangTam)
            if (x.Ten > truoc.DemTam) t[c] += taiTam(sau, nut, x, c);
        for (const T3DPoint& x : sau.MangNut)
            if (x.Ten > truoc.TenNutLonNhat && c < x.TT.size()) t[c] += x.TT[c].fz;
    }
    return t;
}

// Storey edits in a row, each kept ("Có"), on the frame ready for the design run: the top storey row
// deleted in "Sửa lưới tầng" and then the row of the storey below in a second opening, or both in one
// opening, with node moving and without; a storey's height changed without node moving (its nodes left
// off every storey), a beam on the level they stand on deleted, then "Thêm tầng" copying storeys above and
// below; a loaded node moved off its level by 5 mm and by 0.4 m, then "Thêm tầng" copying its storey. After
// every edit the load is what the edit explains: the storeys deleted take what "Xóa tầng" takes of them,
// "Thêm tầng" adds its copies and drops nothing; the deletions leave every node on a storey; no two panels
// lie at one place; a later rebuild, the save and read-back, and the reactions of the run keep that load.
TEST_F(GridEditLoads, StoreyEditsInARowLoseNoLoadTheUserIsNotTold) {
    using Buoc = std::function<std::vector<double>(Model&, std::string&)>;
    // A storey editor edit; the load "Xóa tầng" of the same storeys leaves.
    auto xoaHangTang = [&](std::vector<int> hang, bool dichChuyen) -> Buoc {
        return [this, hang, dichChuyen](Model& m, std::string& buoc) {
            Model xoa = m;
            for (int h : hang) {
                const int D = static_cast<int>(xoa.MangTang.size()) - 1 - h;
                buoc += "storey row of " + xoa.MangTang[static_cast<size_t>(D)].TenTang + " deleted; ";
                EXPECT_EQ(XoaTang(xoa, D, kHSmm, dichChuyen), "") << buoc;
            }
            EXPECT_TRUE(suaLuoiTang(
                [hang](QDialog* d) {
                    for (int h : hang) xoaHang(d, "GridZ", h);
                },
                dichChuyen))
                << buoc;
            EXPECT_EQ(m.MangNut.size(), xoa.MangNut.size()) << buoc;
            EXPECT_EQ(m.MangThanh.size(), xoa.MangThanh.size()) << buoc;
            for (const T3DPoint& n : m.MangNut)
                EXPECT_TRUE(std::any_of(m.MangTang.begin(), m.MangTang.end(),
                                        [&n](const KTang& t) { return std::fabs(t.ToaDo - n.z) < 1e-6; }))
                    << buoc << "node " << n.Ten << " at " << n.z;
            return tongTai(xoa).tong;
        };
    };
    auto themTang = [](int P, int S) -> Buoc {
        return [P, S](Model& m, std::string& buoc) {
            buoc += "Thêm tầng above " + m.MangTang[static_cast<size_t>(P)].TenTang + " copying " +
                    m.MangTang[static_cast<size_t>(S)].TenTang + "; ";
            const Model truoc = m;
            ThamSoThemTang ts;
            ts.TenTang = "Tầng mới";
            ts.ChieuCao = 3.3;
            ts.ViTri = P;
            ts.LayTheo = S;
            EXPECT_EQ(ThemTang(m, ts, kHSmm), "") << buoc;
            return taiSauThemTang(truoc, m);
        };
    };
    auto chieuCaoKhongDichNut = [this](int D, double h) -> Buoc {
        return [this, D, h](Model& m, std::string& buoc) {
            buoc += "height of " + m.MangTang[static_cast<size_t>(D)].TenTang + " made " + std::to_string(h) +
                    " without node moving; ";
            const int hang = static_cast<int>(m.MangTang.size()) - 1 - D;
            const std::vector<double> t = tongTai(m).tong;
            EXPECT_TRUE(suaLuoiTang(
                [hang, h](QDialog* d) {
                    d->findChild<QTableWidget*>("GridZ")->item(hang, 2)->setText(QString::number(h, 'f', 3));
                },
                false))
                << buoc;
            return t;
        };
    };
    // "Xóa thanh" of the beam from grid point (x, y) to (x + 5, y) at level z, asked and answered "Có".
    auto xoaDam = [this](double x, double y, double z) -> Buoc {
        return [this, x, y, z](Model& m, std::string& buoc) {
            buoc += "beam at " + std::to_string(z) + " deleted; ";
            const int i = timThanh(m, x, y, x + 5, y, z);
            EXPECT_GE(i, 0) << buoc;
            if (i < 0) return tongTai(m).tong;
            const NameIndex nut(m.MangNut);
            std::vector<double> t = tongTai(m).tong;
            for (size_t c = 0; c < t.size(); ++c) t[c] -= taiThanh(m, nut, m.MangThanh[static_cast<size_t>(i)], c);
            m.MangThanh[static_cast<size_t>(i)].select = true;
            EXPECT_TRUE(xoaThanhChon(*k)) << buoc;
            return t;
        };
    };
    // The node at grid point (x, y) of level z, loaded with 3 T down in the first case, then moved by dz
    // with "Dịch chuyển nút".
    auto nutTaiDich = [this](double x, double y, double z, double dz) -> Buoc {
        return [this, x, y, z, dz](Model& m, std::string& buoc) {
            buoc += "loaded node moved by " + std::to_string(dz) + "; ";
            const int i = timNut(m, x, y, z);
            EXPECT_GE(i, 0) << buoc;
            if (i < 0) return tongTai(m).tong;
            m.MangNut[static_cast<size_t>(i)].TT[0].fz -= 3;
            std::vector<double> t = tongTai(m).tong;
            boChon(m);
            m.MangNut[static_cast<size_t>(i)].select = true;
            const Model truoc = m;
            EXPECT_TRUE(dichChuyenNut(*k, 0, 0, dz)) << buoc;
            boChon(m);
            // The panels whose corners no longer share a level go, each named in the question with its load.
            std::string hoi;
            for (const auto& msg : m_rec.messages()) hoi += msg.text;
            std::set<int> con;
            for (const TShell& x : m.MangTam) con.insert(x.Ten);
            const NameIndex nut(truoc.MangNut);
            for (const TShell& x : truoc.MangTam)
                if (!con.count(x.Ten)) {
                    EXPECT_TRUE(coTenTam(hoi, x.Ten)) << buoc << "panel " << x.Ten << " went unnamed: " << hoi;
                    for (size_t c = 0; c < t.size(); ++c) t[c] -= taiTam(truoc, nut, x, c);
                }
            // A member's distributed load follows its length, which the move changes a little.
            for (size_t c = 0; c < t.size(); ++c) t[c] += doiTaiThanh(truoc, m, c);
            return t;
        };
    };
    struct Truong {
        const char* ten;
        std::vector<Buoc> buoc;
    };
    const std::vector<Truong> cases{
        {"top row, then the row below in a second opening, node moving", {xoaHangTang({0}, true), xoaHangTang({0}, true)}},
        {"top row, then the row below in a second opening, nodes staying", {xoaHangTang({0}, false), xoaHangTang({0}, false)}},
        {"top two rows in one opening, nodes staying", {xoaHangTang({0, 0}, false)}},
        {"top two rows in one opening, node moving", {xoaHangTang({0, 0}, true)}},
        {"a storey raised without its nodes, a beam deleted where they stand, storeys copied",
         {chieuCaoKhongDichNut(3, 3.8), xoaDam(5, 4, 10.2), themTang(3, 3), themTang(2, 2), themTang(1, 1)}},
        {"a loaded node moved 5 mm off its level, its storey copied", {nutTaiDich(5, 4, 6.9, 0.005), themTang(2, 2)}},
        {"a loaded node moved 0.4 m off its level, its storey copied", {nutTaiDich(5, 4, 6.9, 0.4), themTang(2, 2)}},
        {"a loaded node moved 0.4 m down, the storey below copied above it", {nutTaiDich(5, 4, 6.9, -0.4), themTang(1, 1)}},
    };
    for (const Truong& t : cases) {
        SCOPED_TRACE(t.ten);
        k = khungPhanTich();
        Model& m = k->m();
        std::string buoc;
        for (const Buoc& b : t.buoc) {
            m_rec.clear();
            for (int q = 0; q < 4; ++q) m_rec.scriptAnswer(ui::Answer::Yes);
            const std::vector<double> mongDoi = b(m, buoc);
            expectTai(tongTai(m).tong, mongDoi, buoc);
            expectTai(taiSauChiaLai(m), tongTai(m).tong, buoc + "a later rebuild");
            std::set<std::tuple<long long, long long, long long>> viTri;
            for (const TShell& s : m.MangTam)
                EXPECT_TRUE(viTri.insert({std::llround(s.TamShell.x), std::llround(s.TamShell.y),
                                          std::llround(s.TamShell.z * 1000)})
                                .second)
                    << buoc << "two panels at one place on level " << s.TamShell.z;
            if (::testing::Test::HasFailure()) return;
        }
        kiemTraLuuVaDoc(k->p, m_rec, buoc + "read back");
        ganTietDien(m);
        k->p.CongTrinh.SoTam = static_cast<int>(m.MangTam.size());
        const TongTai ap = tongTai(m);
        std::string nhatKy;
        const std::vector<PhanLuc> r = phanLucSauPhanTich(k->p, &nhatKy);
        ASSERT_FALSE(r.empty()) << buoc;
        for (size_t c = 0; c < 2; ++c)
            EXPECT_NEAR(tongPhanLucZ(r, m.DsTruongHopTai[c].Tentai), ap.tong[c], 1e-3) << buoc << "case " << c << "\n" << nhatKy;
    }
}

// The slab load per case of every floor of `m`, by its level in millimetres: the storeys' floors and any
// floor off them.
std::map<long long, std::vector<double>> taiSanTheoCaoDo(const Model& m) {
    const NameIndex nut(m.MangNut);
    std::map<long long, std::vector<double>> r;
    for (const TShell& s : m.MangTam) {
        std::vector<double>& v = r[std::llround(s.TamShell.z * 1000)];
        v.resize(m.DsTruongHopTai.size(), 0.0);
        for (size_t c = 0; c < v.size(); ++c) v[c] += taiTam(m, nut, s, c);
    }
    return r;
}

// The name the questions give the floor at `mm` of `m`: its storey's, else "cao độ" and the level.
std::string tenSan(const Model& m, long long mm) {
    for (const KTang& t : m.MangTang)
        if (std::llround(t.ToaDo * 1000) == mm && !t.TenTang.empty()) return t.TenTang;
    char so[32];
    std::snprintf(so, sizeof so, "%.4g", static_cast<double>(mm) / 1000);
    return std::string("cao độ ") + so;
}

// Every floor (by level, a floor off every storey among them) keeps its slab load in each case, or the
// question names it after "Tải trọng sàn thay đổi: " with that case's load before and after, as measured.
// The number of floors whose change was named.
int expectSanGiuHoacDaNeu(const Model& truoc, const Model& sau, const std::string& hoi, const std::string& buoc) {
    const auto a = taiSanTheoCaoDo(truoc), b = taiSanTheoCaoDo(sau);
    std::set<long long> muc;
    for (const auto& [z, v] : a) muc.insert(z);
    for (const auto& [z, v] : b) muc.insert(z);
    const size_t soTH = truoc.DsTruongHopTai.size();
    const size_t dau = hoi.find("Tải trọng sàn thay đổi: ");
    int daNeu = 0;
    for (long long z : muc) {
        const std::vector<double> t0 = a.count(z) ? a.at(z) : std::vector<double>(soTH, 0.0);
        const std::vector<double> t1 = b.count(z) ? b.at(z) : std::vector<double>(soTH, 0.0);
        bool doi = false;
        for (size_t c = 0; c < soTH; ++c) {
            if (std::fabs(t0[c] - t1[c]) <= 5e-5) continue;
            doi = true;
            const std::string ten = tenSan(truoc, z);
            const size_t o = dau == std::string::npos ? dau : hoi.find(ten + " (", dau);
            if (o == std::string::npos) {
                ADD_FAILURE() << buoc << ": the floor at " << z << " mm (" << ten << "), case " << c << " " << t0[c]
                              << " -> " << t1[c] << ", not named in:\n" << hoi;
                break;
            }
            const std::string phan = hoi.substr(o + ten.size() + 2, hoi.find(')', o) - o - ten.size() - 2);
            std::smatch giaTri;
            const std::regex so(truoc.DsTruongHopTai[c].Tentai + " (-?[0-9.]+) thành (-?[0-9.]+)");
            if (!std::regex_search(phan, giaTri, so)) {
                ADD_FAILURE() << buoc << ": " << ten << " case " << c << " not named in: " << phan;
                continue;
            }
            EXPECT_NEAR(std::stod(giaTri[1].str()), t0[c], 1e-4) << buoc << ", " << ten << " case " << c;
            EXPECT_NEAR(std::stod(giaTri[2].str()), t1[c], 1e-4) << buoc << ", " << ten << " case " << c;
        }
        daNeu += doi;
    }
    return daNeu;
}

// Every corner of every panel is a node of the model.
void expectGocTamCoNut(const Model& m, const std::string& buoc) {
    const NameIndex nut(m.MangNut);
    for (const TShell& s : m.MangTam)
        for (int d : s.DinhSan) EXPECT_GE(nut(d), 0) << buoc << ": panel " << s.Ten << " on missing node " << d;
}

// On the frame of 4 x 2 bays (4 m by 5 m) and 3 storeys, a storey moved without its nodes in "Sửa lưới
// tầng" ("Tầng 3" made 3.75 m high, or the row of "Tầng 2" deleted) leaves the floor of "Tầng 3" at 10.2 m,
// where no storey is: the editor names that floor, with what stands on it, before anything is kept, and
// "Không" leaves the building exactly as it was. Kept, the floor is taken as any floor: X axis 2 then moved
// from 4 to 16.5 m with its nodes, past every neighbour, names every floor whose slab load changes, the one
// off its storey among them, with its load before and after in each case, and the beams whose load changes
// with their length; the rebuild leaves one panel over each part of every floor, so a later rebuild keeps
// the load; the save reads back and the reactions of the design run equal the applied load. The same on the
// frame of 12 x 12 bays and 8 storeys, "Tầng 5" made 3.75 m high (four floors left off their storeys) and X
// axis 2 moved past its neighbour to 12.5 m. The first bay carries another load than the rest, so that every
// fold changes its floor's load.
TEST_F(GridEditLoads, AFloorLeftOffItsStoreyIsNamedAndThenTreatedAsAnyFloor) {
    struct Truong {
        const char* ten;
        ThamSoLuoi luoi;
        std::function<void(QDialog*)> sua;
        const char* san;  // how the editor's question names the floor left off its storey
        int soSan;        // the floors it names
        const char* truc; // where X axis 2 goes
    };
    const std::vector<Truong> cases{
        {"Tầng 3 made 3.75 m high", ThamSoLuoi{4, 2, 3, 4.0, 5.0, 3.3, 3.6},
         [](QDialog* d) { datOLuoi(d, "GridZ", 0, 2, "3.75"); },
         "Tầng 3 (cao độ 10.2; tầng chuyển tới cao độ 10.65): 15 nút, 22 thanh, 8 ô sàn; có tải trọng: 22 thanh, 8 ô "
         "sàn, 15 nút.",
         1, "16.5"},
        {"the row of Tầng 2 deleted", ThamSoLuoi{4, 2, 3, 4.0, 5.0, 3.3, 3.6},
         [](QDialog* d) { xoaHang(d, "GridZ", 1); },
         "Tầng 3 (cao độ 10.2; tầng chuyển tới cao độ 6.9): 15 nút, 22 thanh, 8 ô sàn; có tải trọng: 22 thanh, 8 ô "
         "sàn, 15 nút.",
         1, "16.5"},
        {"12 x 12 x 8, Tầng 5 made 3.75 m high", ThamSoLuoi{12, 12, 8, 5.0, 4.0, 3.3, 3.6},
         [](QDialog* d) { datOLuoi(d, "GridZ", 3, 2, "3.75"); },
         "Tầng 5 (cao độ 16.8; tầng chuyển tới cao độ 17.25): 169 nút, 312 thanh, 144 ô sàn; có tải trọng: 312 "
         "thanh, 144 ô sàn.",
         4, "12.5"},
    };
    for (const Truong& t : cases) {
        for (ui::Answer tl : {ui::Answer::No, ui::Answer::Yes}) {
            const std::string buoc = std::string(t.ten) + (tl == ui::Answer::Yes ? ", Có" : ", Không");
            SCOPED_TRACE(buoc);
            k = khungPhanTich(MatBang::LuoiThang, t.luoi);
            taiKhacOBayDau(k->m()); // so that a fold changes the load of every floor
            const Model truoc = k->m();
            ASSERT_EQ(truoc.MangTang.size(), static_cast<size_t>(t.luoi.nT) + 1);
            ui::RecordingNotifier rec; // answers the questions of this editor, and no later one
            std::optional<ui::ScopedNotifier> dung(std::in_place, rec);
            rec.scriptAnswer(tl);
            EXPECT_EQ(suaLuoiTang(t.sua, false), tl == ui::Answer::Yes);
            ASSERT_EQ(rec.messages().size(), 1u);
            const std::string hoi = rec.messages()[0].text;
            EXPECT_TRUE(rec.messages()[0].question);
            EXPECT_NE(hoi.find("Các sàn sau sẽ nằm ở cao độ không có tầng nào"), std::string::npos) << hoi;
            EXPECT_NE(hoi.find(t.san), std::string::npos) << hoi;
            int soSan = 0;
            for (size_t o = hoi.find("; tầng chuyển tới cao độ "); o != std::string::npos;
                 o = hoi.find("; tầng chuyển tới cao độ ", o + 1))
                ++soSan;
            EXPECT_EQ(soSan, t.soSan) << hoi;
            const Model& m = k->m();
            if (tl == ui::Answer::No) {
                ASSERT_EQ(m.MangTang.size(), truoc.MangTang.size());
                for (size_t i = 0; i < m.MangTang.size(); ++i) EXPECT_EQ(m.MangTang[i].ToaDo, truoc.MangTang[i].ToaDo);
                ASSERT_EQ(m.MangNut.size(), truoc.MangNut.size());
                for (size_t i = 0; i < m.MangNut.size(); ++i)
                    EXPECT_TRUE(m.MangNut[i].Ten == truoc.MangNut[i].Ten && m.MangNut[i].z == truoc.MangNut[i].z);
                EXPECT_EQ(m.MangThanh.size(), truoc.MangThanh.size());
                EXPECT_EQ(taiTheoTen(m), taiTheoTen(truoc));
                expectTai(tongTai(m).tong, tongTai(truoc).tong, "after Không");
                continue;
            }
            ASSERT_EQ(CaoDoSanNgoaiTang(m, kHSmm).size(), static_cast<size_t>(t.soSan));
            // The axis move, every question answered "Có".
            const Model truocTruc = k->m();
            dung.reset();
            ui::RecordingNotifier recTruc;
            const ui::ScopedNotifier dungTruc(recTruc);
            for (int q = 0; q < 3; ++q) recTruc.scriptAnswer(ui::Answer::Yes);
            const char* truc = t.truc;
            ASSERT_TRUE(suaLuoiNhip([truc](QDialog* d) { datOLuoi(d, "GridX", 1, 1, truc); }));
            std::string hoiTruc;
            for (const auto& msg : recTruc.messages()) hoiTruc += msg.text;
            // The axis folds a bay on every floor: each changes its load and is named.
            EXPECT_EQ(expectSanGiuHoacDaNeu(truocTruc, m, hoiTruc, buoc),
                      static_cast<int>(taiSanTheoCaoDo(truocTruc).size()))
                << hoiTruc;
            for (double z : CaoDoSanNgoaiTang(truocTruc, kHSmm))
                EXPECT_NE(hoiTruc.find(tenSan(truocTruc, std::llround(z * 1000)) + " ("), std::string::npos) << hoiTruc;
            EXPECT_GT(expectTaiThanhDaNeu(truocTruc, m, hoiTruc, buoc), 0) << hoiTruc;
            expectGocTamCoNut(m, buoc);
            expectChiaLaiGiuTai(m, buoc + ", a later rebuild", true);
            kiemTraLuuVaDoc(k->p, recTruc, buoc + ", read back");
            k->p.CongTrinh.SoTam = static_cast<int>(m.MangTam.size());
            std::string nhatKy;
            const std::vector<PhanLuc> r = phanLucSauPhanTich(k->p, &nhatKy);
            ASSERT_FALSE(r.empty()) << nhatKy;
            for (size_t c = 0; c < 2; ++c)
                EXPECT_NEAR(tongPhanLucZ(r, m.DsTruongHopTai[c].Tentai), tongTai(m).tong[c], 1e-3)
                    << "case " << c << "\n" << nhatKy;
        }
    }
}

// A storey standing 2 mm above the top storey, as an older project may hold it, with one node of the top
// floor on it: its row deleted in "Sửa lưới tầng" (nodes kept) deletes that storey as "Xóa tầng" does, and
// the four loaded panels on that node go with it, named in the question, instead of staying on a corner that
// no longer exists. "Không" keeps the model; "Có" leaves every panel on nodes, and the save keeps the load.
TEST_F(GridEditLoads, AStoreyAFewMillimetresAboveAnotherIsDeletedWithoutLeavingAPanelOnAMissingNode) {
    for (ui::Answer tl : {ui::Answer::No, ui::Answer::Yes}) {
        SCOPED_TRACE(tl == ui::Answer::Yes ? "Có" : "Không");
        k = khungPhanTich();
        Model& m = k->m();
        KTang sat = m.MangTang.back();
        sat.ID = 1000;
        sat.TenTang = "Tầng sát";
        sat.ToaDo += 0.002;
        m.MangTang.push_back(sat);
        const int nut = timNut(m, 5, 4, 16.8);
        ASSERT_GE(nut, 0);
        for (T3DPoint& p : m.MangNut)
            if (p.Ten == nut) p.z = sat.ToaDo;
        const Model truoc = m;
        std::set<int> tamTaiNut;
        for (const TShell& s : m.MangTam)
            if (std::find(s.DinhSan.begin(), s.DinhSan.end(), nut) != s.DinhSan.end()) tamTaiNut.insert(s.Ten);
        ASSERT_EQ(tamTaiNut.size(), 4u);
        ui::RecordingNotifier rec;
        const ui::ScopedNotifier dung(rec);
        rec.scriptAnswer(tl);
        EXPECT_EQ(suaLuoiTang([](QDialog* d) { xoaHang(d, "GridZ", 0); }, false), tl == ui::Answer::Yes);
        ASSERT_EQ(rec.messages().size(), 1u);
        const std::string hoi = rec.messages()[0].text;
        EXPECT_NE(hoi.find("Tầng sát (cao độ 16.802): 1 nút, "), std::string::npos) << hoi;
        EXPECT_NE(hoi.find(" thanh, 4 ô sàn; có tải trọng: "), std::string::npos) << hoi;
        EXPECT_NE(hoi.find(" thanh, 4 ô sàn.\n"), std::string::npos) << hoi;
        if (tl == ui::Answer::No) {
            EXPECT_EQ(m.MangTang.size(), truoc.MangTang.size());
            EXPECT_EQ(m.MangNut.size(), truoc.MangNut.size());
            EXPECT_EQ(taiTheoTen(m), taiTheoTen(truoc));
            continue;
        }
        for (const TShell& s : m.MangTam) EXPECT_FALSE(tamTaiNut.count(s.Ten)) << "panel " << s.Ten << " stayed";
        EXPECT_EQ(m.MangTam.size(), truoc.MangTam.size() - 4);
        expectGocTamCoNut(m, "kept");
        kiemTraLuuVaDoc(k->p, rec, "read back");
    }
}

// A rebuild of every storey takes a floor off every storey as a storey, but only the panels lying flat on it:
// a loaded sloping panel above the roof (its corners at 20 and 21 m, no beam round it) is no floor and keeps
// its place, corners and load, and no level is found for it; the same panel laid flat at 20 m is a floor,
// rebuilt from its beams: without any, it goes, named.
TEST_F(GridEditLoads, ASlopingPanelOffEveryStoreyKeepsItsPlaceThroughARebuild) {
    for (const bool doc : {true, false}) {
        SCOPED_TRACE(doc ? "sloping" : "flat");
        k = khungCoTai335();
        Model& m = k->m();
        TShell s = m.MangTam.front();
        s.Ten = ++m.DemTam;
        s.DinhSan.clear();
        for (const auto& [x, y, z] : {std::tuple{0.0, 0.0, 20.0}, std::tuple{5.0, 0.0, 20.0},
                                      std::tuple{5.0, 4.0, doc ? 21.0 : 20.0}, std::tuple{0.0, 4.0, doc ? 21.0 : 20.0}}) {
            T3DPoint n;
            n.Ten = ++m.TenNutLonNhat;
            n.x = x, n.y = y, n.z = z;
            n.TT.assign(m.DsTruongHopTai.size(), TTaiNut{});
            m.MangNut.push_back(n);
            s.DinhSan.push_back(n.Ten);
        }
        s.TamShell = {2.5, 2, doc ? 20.5 : 20.0};
        m.MangTam.push_back(s);
        EXPECT_EQ(CaoDoSanNgoaiTang(m, kHSmm), doc ? std::vector<double>{} : std::vector<double>{20.0});
        Model sau = m;
        BaoCaoChiaTam bc;
        ChiaLaiTamMoHinh(sau, kHSmm, &bc);
        const auto it = std::find_if(sau.MangTam.begin(), sau.MangTam.end(), [&](const TShell& x) { return x.Ten == s.Ten; });
        if (doc) {
            ASSERT_NE(it, sau.MangTam.end());
            EXPECT_EQ(it->DinhSan, s.DinhSan);
            EXPECT_EQ(it->TT_S, s.TT_S);
            EXPECT_TRUE(bc.rong()) << MoTaBaoCaoChiaTam(m, bc, kHSmm);
            expectTai(tongTai(sau).tong, tongTai(m).tong, "rebuilt");
        } else {
            EXPECT_EQ(it, sau.MangTam.end());
            ASSERT_EQ(bc.matDi.size(), 1u);
            EXPECT_EQ(bc.matDi[0].Ten, s.Ten);
            EXPECT_NE(MoTaBaoCaoChiaTam(m, bc, kHSmm).find("ở cao độ 20 ("), std::string::npos)
                << MoTaBaoCaoChiaTam(m, bc, kHSmm);
        }
    }
}

} // namespace
} // namespace kp::input::test
