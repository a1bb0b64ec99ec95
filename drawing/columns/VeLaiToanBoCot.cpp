#include "drawing/columns/VeLaiToanBoCot.h"

#include "drawing/beams/KhungDam.h"
#include "drawing/columns/CaoDoCot.h"
#include "drawing/columns/MatCatCot.h"
#include "drawing/columns/NoiThepCot.h"
#include "drawing/services/DocumentSetups.h"
#include "drawing/services/LenhVe.h"
#include "drawing/services/TextHelpers.h"
#include "shared/util/ChuoiSo.h"

#include <string>
#include <utility>

namespace kp::drawing {
namespace {

double ybVeLai(int g) { return 2000.0 * g - 1650; }
double ytVeLai(int g) { return 2000.0 * g + 350; }

cad::Entity& duong(cad::Document& doc, const char* layer, int colour, double x1, double y1, double x2, double y2) {
    cad::Entity& e = cLenhVe::AddLine3D(doc, x1, y1, 0, x2, y2, 0);
    doc.setLayer(e, layer);
    e.color = colour;
    return e;
}

// A text of the table: width factor 0.8, colour 4, baseline-centred unless `trai` (baseline-left).
cad::Entity& chu(cad::Document& doc, const std::string& text, double x, double y, double height, const char* style,
                 const char* layer, bool trai = false) {
    cad::Entity& e = cLenhVe::AddText3D(doc, text, x, y, height);
    doc.setLayer(e, layer);
    e.color = 4;
    auto* t = e.as<cad::TextData>();
    t->style = style;
    t->widthFactor = 0.8;
    t->setAlignmentCodes(24, trai ? 0 : 6);
    return e;
}

// Ends the progress stage however the drawing ends.
struct KetThucTienTrinh {
    ui::Progress& p;
    ~KetThucTienTrinh() { p.end(); }
};

void veBang(cad::Document& doc, int n, int m) {
    const double W = 3000 + 2000.0 * m;
    const double T = 350 + 2000.0 * n;
    for (double y : {0.0, 350.0, T}) duong(doc, "Dimension", 2, 0, y, W, y);
    // The row lines leave the column sketch's column open, so that the column runs through.
    for (int g = 1; g <= n - 1; ++g) {
        const double y = 350 + 2000.0 * g;
        duong(doc, "Dimension", 2, 0, y, 1000, y);
        duong(doc, "Dimension", 2, 2000, y, W, y);
    }
    for (int g = 1; g <= n; ++g) duong(doc, "Dimension", 1, 3000, ybVeLai(g) + 200, W, ybVeLai(g) + 200);
    for (double x : {0.0, 500.0, 1000.0, 2000.0, 3000.0}) duong(doc, "Dimension", 2, x, 0, x, T);
    for (int c = 1; c <= m; ++c) duong(doc, "Dimension", 2, 3000 + 2000.0 * c, 0, 3000 + 2000.0 * c, T);
    for (int g = 1; g <= n; ++g) duong(doc, "Axis", 0, 2000, ybVeLai(g) + 1000, 3000, ybVeLai(g) + 1000);
}

void veTieuDe(cad::Document& doc, const KDuLieuCot& data, int m) {
    chu(doc, "Tầng", 250, 100, 125, "DTHoa", "Text");
    chu(doc, "Cao độ", 750, 100, 125, "DTHoa", "Text");
    chu(doc, "Hình dáng", 1500, 100, 125, "DTHoa", "Text");
    chu(doc, "Thép chịu lực", 2500, 100, 125, "DTHoa", "Text");
    for (int c = 1; c <= m; ++c) {
        const KCOT& cot = data.mtcot[static_cast<size_t>(c)];
        cad::Entity& e = chu(doc, cot.tencot + " (S.lượng: " + std::to_string(cot.sl) + ")", 2100 + 2000.0 * c, 100,
                             125, "DTHoa", "TextID");
        VuaChuVaoBeRong(doc, e, 2000 - 2 * 120); // inside its column's cell, clear of both lines
        // The detail-drawing window finds the stack of a picked caption by this label.
        e.label = std::to_string(c);
    }
}

void veTenTang(cad::Document& doc, const KDuLieuCot& data, int n) {
    int stt = 0;
    for (int g = 1; g <= n; ++g) {
        const Ktang& t = data.mttang[static_cast<size_t>(g)];
        const int k = t.sltang;
        for (int j = 1; j <= k; ++j) {
            ++stt;
            const std::string ten = !t.tentang.empty() ? t.tentang : g == n && j == k ? "Mái" : std::to_string(stt);
            chu(doc, ten, 250, 2000.0 * (g - 1) + 1200 + 200.0 * j - 100.0 * k, 125, "DTHoa", "Text");
        }
    }
}

void veCaoDo(cad::Document& doc, const KDuLieuCot& data, int n) {
    double z = data.CaoDoChanCot;
    for (int g = 1; g <= n; ++g) {
        const Ktang& t = data.mttang[static_cast<size_t>(g)];
        VeCaoDoChanTang(doc, t.sltang, 610, ybVeLai(g), z, t.htang);
        z += t.sltang * t.htang;
    }
    z = data.CaoDoChanCot;
    for (int g = 1; g <= n; ++g) {
        const Ktang& t = data.mttang[static_cast<size_t>(g)];
        VeCaoDoDinhTang(doc, t.sltang, 610, ytVeLai(g), z, t.htang);
        z += t.sltang * t.htang;
    }
}

// A column seen in elevation in every row: its faces up to the beam soffit, the beams on both sides cut by
// break marks, the beam behind in hidden lines and the floor above.
void veCotDung(cad::Document& doc, int n) {
    duong(doc, "Axis", 0, 1500, 350, 1500, 350 + 2000.0 * n);
    for (int g = 1; g <= n; ++g) {
        const double B = ybVeLai(g), S = B + 1650, K = B + 1950, F = B + 2000;
        duong(doc, "Bao", 0, 1375, B, 1375, S);
        duong(doc, "Bao", 0, 1625, B, 1625, S);
        duong(doc, "Bao", 0, 1175, S, 1375, S);
        duong(doc, "Bao", 0, 1625, S, 1825, S);
        if (g < n) {
            duong(doc, "Bao", 0, 1175, F, 1375, F);
            duong(doc, "Bao", 0, 1625, F, 1825, F);
        } else {
            duong(doc, "Bao", 0, 1175, F, 1825, F);
        }
        VeNetCat(doc, 350, 1175, S);
        VeNetCat(doc, 350, 1825, S);
        duong(doc, "Hidden", 0, 1437.5, S, 1562.5, S);
        duong(doc, "Hidden", 0, 1437.5, S, 1437.5, K);
        duong(doc, "Hidden", 0, 1562.5, S, 1562.5, K);
        duong(doc, "Hidden", 0, 1175, K, 1437.5, K);
        duong(doc, "Hidden", 0, 1562.5, K, 1825, K);
        if (g < n) duong(doc, "Hidden", 0, 1375, F, 1625, F);
    }
    if (n >= 1) {
        cad::Entity& e = doc.addDimension3P({1375, 1300, 0}, {1625, 1300, 0}, {1625, 1100, 0});
        doc.setLayer(e, "Dimension");
        e.color = 0;
        auto* d = e.as<cad::DimensionData>();
        d->style = "Dim";
        d->textOverride = "Bcot";
    }
}

void veO(TrangThaiMatCat& st, KDuLieuCot& data, int c, int g) {
    cad::Document& doc = st.doc;
    const KCOT& cot = data.mtcot[static_cast<size_t>(c)];
    const KmcThepCot& s = cot.MCthep[static_cast<size_t>(g)];
    const double B = ybVeLai(g);
    const double x0 = 2000.0 * c;
    duong(doc, "Dimension", 1, x0 + 1700, B, x0 + 1700, B + 200);
    const std::string kichThuoc =
        s.hmc != 0 ? "BxH= " + formatNumber(s.bmc) + "x" + formatNumber(s.hmc) : "D= " + formatNumber(s.bmc);
    chu(doc, kichThuoc, x0 + 1350, B + 50, 80, "DTThuong", "Text");
    chu(doc, "Cốt thép:", x0 + 2000, B + 50, 80, "DTHoa", "Text");
    // The bar summary runs from beside its caption to the cell's right line, narrowed where it is longer.
    VuaChuVaoBeRong(doc, chu(doc, TongHopThep(s), x0 + 2210, B + 50, 80, "DTThuong", "Text", true), 3000 - 2210 - 40);
    VeMatCatCot(st, data, s, cot.tentkt1, x0 + 2000, 2000.0 * (g - 1) + 1500, cot.tentkt2, 1.0, c, g);
}

} // namespace

void VeLaiToanBoCot(LibraryState& state, cad::Document& doc, const KDuLieuCot& DuLieu, ui::Progress& progress,
                    ui::Notifier& notifier) {
    const int m = oneBasedCount(DuLieu.mtcot);
    const int n = oneBasedCount(DuLieu.mttang);
    progress.begin("Đang tiến hành vẽ cột...", m);
    const KetThucTienTrinh ketThuc{progress};
    progress.step(1);
    // The sections read their text height, bar diameter and scale here and store their label settings here.
    KDuLieuCot data = DuLieu;
    KhoiTaoBanVeChiTiet(doc);
    KhoiTaoKieuDim(doc, 200);
    doc.eraseAll();

    veBang(doc, n, m);
    veTieuDe(doc, data, m);
    if (!state.GhiChuBanVeCot.empty())
        chu(doc, state.GhiChuBanVeCot, 0, 350 + 2000.0 * n + 250, 200, "DTHoa", "Text", true).color = 1;
    veTenTang(doc, data, n);
    veCaoDo(doc, data, n);
    veCotDung(doc, n);
    VeNoiThepCot(doc, data.KieuNoiThep, n, 0, true);

    TrangThaiMatCat st(doc, notifier);
    for (int c = 1; c <= m; ++c) {
        progress.step(c);
        const int soMatCat = oneBasedCount(data.mtcot[static_cast<size_t>(c)].MCthep);
        for (int g = 1; g <= n && g <= soMatCat; ++g)
            if (data.mtcot[static_cast<size_t>(c)].MCthep[static_cast<size_t>(g)].bmc != 0) veO(st, data, c, g);
    }
    state.DuLieuCotVe = std::move(data);
}

} // namespace kp::drawing
