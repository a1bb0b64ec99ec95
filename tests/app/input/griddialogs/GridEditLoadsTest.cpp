// The grid editors keep the applied slab load of the loaded 3 x 3 x 5 building (EditLoadsTest.h), or name
// the loaded panels that would go or be averaged before the edit is kept: an interior axis deleted, an
// axis moved between its neighbours and past one, storeys deleted and moved, each with node moving.

#include "app/input/griddialogs/GridCommandsUi.h"
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"

#include "../edit/KhungPhanTich.h"
#include "GridDialogSupport.h"

#include <QCheckBox>
#include <QPushButton>

#include <functional>
#include <map>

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

// The panels of the first bay along X (x 0 to 5) carry 0.2 T/m² in TINHTAI instead of 0.1233, so that a
// panel made of two bays would average differing loads.
void taiKhacOBayDau(Model& m) {
    const NameIndex nut(m.MangNut);
    for (TShell& s : m.MangTam) {
        double xMax = 0;
        for (int d : s.DinhSan)
            if (const int i = nut(d); i >= 0) xMax = std::max(xMax, m.MangNut[static_cast<size_t>(i)].x);
        if (xMax < 5 + 1e-9) s.TT_S[0].fz = -0.2;
    }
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
        });
        return LenhSuaLuoiNhip(c);
    }
    // "Sửa lưới tầng" with node moving, the storey grid edited by `sua`.
    bool suaLuoiTang(const std::function<void(QDialog*)>& sua) {
        GridCommandContext c{k->p, nho, span, k->d.get(), nullptr};
        onModal("TfrmSualuoitang", [sua](QDialog* d) {
            sua(d);
            d->findChild<QCheckBox*>("ChkDichChuyenNutTheoLuoi")->setChecked(true);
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

void xoaHang(QDialog* d, const char* luoi, int hang) {
    auto* g = d->findChild<QTableWidget*>(luoi);
    g->clearSelection();
    g->setCurrentCell(hang, 0);
    trigger(d, "N21");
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
        m_rec.clear();
        ASSERT_TRUE(suaLuoiNhip(t.sua));
        EXPECT_TRUE(m_rec.messages().empty()) << m_rec.messages().front().text;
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

// The storey editor moves nodes and panels with their storeys and rebuilds nothing: the top storey
// deleted and a storey raised keep every panel's load, also through a later rebuild.
TEST_F(GridEditLoads, StoreyDeletedOrMovedKeepsTheSlabLoad) {
    struct Truong {
        const char* ten;
        std::function<void(QDialog*)> sua;
    };
    const std::vector<Truong> cases{
        {"top storey deleted", [](QDialog* d) { xoaHang(d, "GridZ", 0); }},
        {"storey raised", [](QDialog* d) { datOLuoi(d, "GridZ", 2, 2, "4"); }},
    };
    for (const Truong& t : cases) {
        SCOPED_TRACE(t.ten);
        k = khungCoTai335();
        const auto tenTai = taiTheoTen(k->m());
        const TongTai t0 = tongTai(k->m());
        m_rec.clear();
        ASSERT_TRUE(suaLuoiTang(t.sua));
        EXPECT_TRUE(m_rec.messages().empty()) << m_rec.messages().front().text;
        EXPECT_EQ(taiTheoTen(k->m()), tenTai);
        expectTai(tongTai(k->m()).san, t0.san, t.ten);
        expectChiaLaiGiuTai(k->m(), t.ten, false);
    }
}

// An interior storey deleted with node moving brings the storeys above down by its height: the one above
// lands on the deleted storey's nodes and panels. The columns between come to zero length and the panels
// lying on one another are named first; "Không" to either leaves the project as before the editor. Kept,
// the level holds one set of panels, each with the mean of the two loads over it: the slab load of one
// floor goes, as the question said, and the design run's reactions answer the load the model holds.
TEST_F(GridEditLoads, InteriorStoreyDeletedMergesTheStackedPanels) {
    const std::vector<std::vector<ui::Answer>> answers{
        {ui::Answer::No}, {ui::Answer::Yes, ui::Answer::No}, {ui::Answer::Yes, ui::Answer::Yes}};
    for (const std::vector<ui::Answer>& tl : answers) {
        SCOPED_TRACE(tl.size());
        const bool giu = tl.back() == ui::Answer::Yes;
        k = giu ? khungPhanTich() : khungCoTai335();
        const Model truoc = k->m();
        const TongTai t0 = tongTai(truoc);
        m_rec.clear();
        for (ui::Answer a : tl) m_rec.scriptAnswer(a);
        EXPECT_EQ(suaLuoiTang([](QDialog* d) { xoaHang(d, "GridZ", 2); }), giu);
        ASSERT_EQ(m_rec.messages().size(), tl.size());
        EXPECT_EQ(m_rec.messages()[0].text.rfind("Các thanh sau có chiều dài bằng 0 và bị xóa: ", 0), 0u)
            << m_rec.messages()[0].text;
        if (tl.size() > 1) {
            EXPECT_EQ(m_rec.messages()[1].text.rfind("Ô sàn gộp từ các ô sàn nằm chồng lên nhau: ô sàn ", 0), 0u)
                << m_rec.messages()[1].text;
        }
        if (!giu) {
            EXPECT_EQ(taiTheoTen(k->m()), taiTheoTen(truoc));
            EXPECT_EQ(k->m().MangTang.size(), truoc.MangTang.size());
            EXPECT_EQ(k->m().MangNut.size(), truoc.MangNut.size());
            expectTai(tongTai(k->m()).tong, t0.tong, "after Không");
            continue;
        }
        // One floor of 15 x 12 m less.
        ASSERT_EQ(k->m().MangTam.size(), 36u);
        const std::vector<double> mot{-0.1233 * 180, -0.15 * 180};
        for (size_t c = 0; c < 2; ++c) EXPECT_NEAR(tongTai(k->m()).san[c], t0.san[c] - mot[c], kDungSaiTai);
        expectChiaLaiGiuTai(k->m(), "kept");
        k->p.CongTrinh.SoTam = static_cast<int>(k->m().MangTam.size());
        const std::vector<PhanLuc> r = phanLucSauPhanTich(k->p);
        ASSERT_FALSE(r.empty());
        const TongTai ap = tongTai(k->m());
        for (size_t c = 0; c < 2; ++c)
            EXPECT_NEAR(tongPhanLucZ(r, k->m().DsTruongHopTai[c].Tentai), ap.tong[c], 1e-3) << "case " << c;
    }
}

} // namespace
} // namespace kp::input::test
