/*
 * Lays out a sheet 3125 wide for one column: a header strip 350 high at the bottom, then one row
 * 2000 high per storey group, rising upwards. NhapThepCot checks the index before touching the
 * document, prepares and empties it, rules the grid, writes levels and splice sketch, then fills
 * the cells. yb(g) ties all these steps to the same rows. Cells with bars go through VeMatCatCot
 * with one shared drawing state; area cells are written by dienTich, whose tags link each text to
 * its face and group.
 */
#include "drawing/columns/NhapThepCot.h"

#include "drawing/columns/CaoDoCot.h"
#include "drawing/columns/MatCatCot.h"
#include "drawing/columns/NoiThepCot.h"
#include "drawing/services/DocumentSetups.h"
#include "drawing/services/LenhVe.h"
#include "shared/util/ChuoiSo.h"

#include <numbers>

namespace kp::drawing {
namespace {

constexpr double kRong = 3125; // sheet width

// Base of row g, counted from 1: yb(1) = 350, right above the header, and yb(2) = 2350.
// VeNoiThepCot builds its rows from the same formula, so the two must change together.
double yb(int g) { return 2000.0 * g - 1650; }

void duong(cad::Document& doc, double x1, double y1, double x2, double y2, int colour) {
    cad::Entity& e = cLenhVe::AddLine3D(doc, x1, y1, 0, x2, y2, 0);
    doc.setLayer(e, "Dimension");
    e.color = colour;
}

cad::Entity& chu(cad::Document& doc, const std::string& text, double x, double y, double height, const char* style,
                 const char* layer, int colour, int vertical, int horizontal) {
    cad::Entity& e = cLenhVe::AddText3D(doc, text, x, y, height);
    doc.setLayer(e, layer);
    e.color = colour;
    auto* t = e.as<cad::TextData>();
    t->style = style;
    t->widthFactor = 0.8;
    t->setAlignmentCodes(vertical, horizontal);
    return e;
}

// Writes the area divided by 100, so 1250 is formatted from 12.5. The two tags are how a reader
// finds the face and group again, so their key strings must stay as they are.
void dienTich(cad::Document& doc, double value, double x, double y, int vertical, double rotation, int face, int g) {
    cad::Entity& e = chu(doc, formatNumber(value / 100), x, y, 180, "DTThuong", "Steel", 7, vertical, 6);
    e.as<cad::TextData>()->rotation = rotation;
    e.xdata.addInt32("STT canh", face);
    e.xdata.addInt32("STT tang DH", g);
}

void khungBao(cad::Entity* e, cad::Document& doc) {
    if (!e) return;
    doc.setLayer(*e, "Bao");
    e->color = 0;
}

} // namespace

bool NhapThepCot(cad::Document& doc, const KDuLieuCot& DuLieu, std::uint8_t HienDienTich, int IDCot,
                 ui::Notifier& notifier) {
    if (IDCot < 1 || IDCot > oneBasedCount(DuLieu.mtcot)) return false;
    // The sections draw with this data's settings and store their label settings into this copy only.
    KDuLieuCot data = DuLieu;
    const int c = IDCot;
    const KCOT& cot = data.mtcot[static_cast<size_t>(c)];
    const int n = oneBasedCount(data.mttang);
    const double top = 2000.0 * n + 350;
    KhoiTaoBanVeChiTiet(doc);
    KhoiTaoKieuDim(doc, 200);
    doc.eraseAll();

    duong(doc, 0, 0, kRong, 0, 2);
    duong(doc, 0, 350, kRong, 350, 2);
    for (int g = 1; g <= n - 1; ++g) duong(doc, 0, 350 + 2000.0 * g, kRong, 350 + 2000.0 * g, 2);
    duong(doc, 0, top, kRong, top, 2);
    // Three columns: levels up to 500, the splice sketch up to 1125, the section cell up to 3125.
    for (double x : {0.0, 500.0, 1125.0, kRong}) duong(doc, x, 0, x, top, 2);
    for (int g = 1; g <= n; ++g) duong(doc, 1125, yb(g) + 200, kRong, yb(g) + 200, 1);

    chu(doc, "Cao độ", 250, 100, 125, "DTHoa", "Text", 4, 24, 6);
    chu(doc, "Thép", 800, 100, 125, "DTHoa", "Text", 4, 24, 6);
    chu(doc, cot.tencot + " (S.lượng: " + std::to_string(cot.sl) + ")", 2100, 100, 125, "DTHoa", "Text", 4, 24, 6);

    // z is the foot level of the current group: starting at 0, a group of 3 storeys of 3.6 puts
    // the next foot at 10.8.
    double z = data.CaoDoChanCot;
    for (int g = 1; g <= n; ++g) {
        const Ktang& t = data.mttang[static_cast<size_t>(g)];
        VeCaoDoChanTang(doc, t.sltang, 110, yb(g), z, t.htang);
        z += t.sltang * t.htang;
    }
    z = data.CaoDoChanCot;
    for (int g = 1; g <= n; ++g) {
        const Ktang& t = data.mttang[static_cast<size_t>(g)];
        VeCaoDoDinhTang(doc, t.sltang, 110, yb(g) + 2000, z, t.htang);
        z += t.sltang * t.htang;
    }

    // The shift of -1500 fits the sketch into its column: the outermost hook ends at 2015 and 2615
    // land at 515 and 1115, between 500 and 1125.
    VeNoiThepCot(doc, data.KieuNoiThep, n, -1500, false);

    TrangThaiMatCat st(doc, notifier);
    for (int g = 1; g <= n && g <= oneBasedCount(cot.MCthep); ++g) {
        // Held as a copy, since VeMatCatCot may write drawn positions into the very entry of data
        // that cot refers to.
        const KmcThepCot s = cot.MCthep[static_cast<size_t>(g)];
        if (s.bmc == 0) continue;
        const double B = yb(g);
        duong(doc, 1825, B, 1825, B + 200, 1);
        chu(doc, KichThuocMatCat(s), 1475, B + 50, 80, "DTThuong", "Text", 4, 24, 6);
        chu(doc, "Cốt thép:", 2125, B + 50, 80, "DTHoa", "Text", 4, 24, 6);
        chu(doc, TongHopThep(s), 2335, B + 50, 80, "DTThuong", "Text", 4, 24, 0);
        if (HienDienTich == 0) {
            VeMatCatCot(st, data, s, cot.tentkt1, 2000, 2000.0 * (g - 1) + 1500, cot.tentkt2, 1.0, c, g);
            continue;
        }
        const double Py = 2000.0 * (g - 1) + 1450;
        const auto& A = s.DTThepMax;
        const double sum = A[0] + A[1] + A[2] + A[3];
        if (s.bmc <= 0 || s.hmc <= 0) {
            khungBao(&cLenhVe::AddCircle2D(doc, 2125, Py, 500), doc);
            dienTich(doc, sum, 2125, Py, 100, 0, 0, g);
            continue;
        }
        khungBao(&cLenhVe::AddRect2D(doc, 2125 - s.bmc / 2, Py - s.hmc / 2, s.bmc, s.hmc), doc);
        // The four texts stand at fixed offsets: for g = 1 the centre is 1450, so they lie at 750
        // and 2150, inside the cell above its text strip (550 to 2350).
        if (s.kbt == 1) {
            dienTich(doc, A[0], 2125, Py + 700, 0, 0, 0, g);
            dienTich(doc, A[1], 2125, Py - 700, 24, 0, 1, g);
            dienTich(doc, A[2], 1325, Py, 0, 5 * std::numbers::pi / 2, 2, g);
            dienTich(doc, A[3], 2925, Py, 24, std::numbers::pi / 2, 3, g);
        } else {
            dienTich(doc, sum, 2125, Py, 100, 0, 0, g);
        }
    }
    return true;
}

} // namespace kp::drawing
