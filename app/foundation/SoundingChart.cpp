/*
 * Draws the readings of a sounding as a depth chart in a CAD document and marks the reading
 * nearest to a position. heSoQc and heSoMM give the factors that bring readings to the chart's
 * units, veBieuDoXuyen redraws the whole document and returns the plotted points, and
 * AutoSnapToPoint uses such points to find which reading to label. The highlight lives in the same
 * document and is tracked by handles in DiemSang, so a redraw wipes it as well.
 */
#include "app/foundation/SoundingChart.h"

#include "shared/util/DonVi.h"
#include "shared/util/HeSoChuyenDoi.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kp::foundation {

namespace {

constexpr double kO = 160;        // one division, both ways
constexpr double kMuoiDoSau = 40; // minor depth step
constexpr double kMoiMM = 0.08;   // depth units per millimetre
constexpr int kToiDa = 100;       // divisions each way at most

std::string ngan(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v == 0 ? 0.0 : v);
    return std::string(buf, r.ptr);
}

// 1 + v / step rounded half to even, within 1..kToiDa.
int soO(double vmax, double step) {
    // 5000 mm at 2000 per division is 2.5, rounds to 2 and gives 3 divisions (6000 mm); 7000 mm is
    // 3.5, rounds to 4 and gives 5. Below the cap the frame thus reaches at least half a division
    // past the largest value.
    const double r = std::nearbyint(std::max(0.0, vmax) / step);
    // Limited while still a double, since a huge ratio would not fit an int.
    return static_cast<int>(std::min<double>(kToiDa, 1 + r));
}

} // namespace

double heSoQc(const std::string& DVMoiLuc, const std::string& DVMoiDai) {
    HeSoChuyenDoi hs;
    TinhHeSoChuyenDoi(hs, DVMoiLuc, DVMoiDai, "KGF", "Cm");
    return hs.Stress;
}

double heSoMM(const std::string& DVMoiLuc, const std::string& DVMoiDai) {
    HeSoChuyenDoi hs;
    TinhHeSoChuyenDoi(hs, DVMoiLuc, DVMoiDai, "Ton", "mm");
    return hs.Length;
}

const char* lopDuLieu(LoaiXuyen loai) { return loai == LoaiXuyen::XuyenTinh ? "aXuyenTinh" : "aXuyenTC"; }

BieuDoXuyen veBieuDoXuyen(cad::Document& doc, LoaiXuyen loai, const std::vector<DocXuyen>& ds, double h) {
    BieuDoXuyen kq;
    doc.eraseAll();
    if (ds.empty()) return kq;
    const bool cpt = loai == LoaiXuyen::XuyenTinh;
    const double oX = cpt ? 160 : 100;     // one x division
    const double giaTriO = cpt ? 40 : 10;  // its value
    const double kx = oX / giaTriO;        // units per value
    const int soMuoiX = cpt ? 7 : 4;       // minor lines per x division
    const double muoiX = 20;

    double dmax = 0, qmax = 0;
    for (const DocXuyen& d : ds) {
        dmax = std::max(dmax, d.doSauMM);
        qmax = std::max(qmax, d.giaTri);
    }
    kq.nY = soO(dmax, 2000);
    kq.nX = soO(qmax, giaTriO);
    const int nX = kq.nX, nY = kq.nY;
    const double W = oX * nX, H = kO * nY;

    const std::pair<const char*, int> lop[] = {{"aTruc", 7}, {lopDuLieu(loai), 1}, {"aGhiChu", 4}, {"aLuoi", 8}};
    for (const auto& [ten, mau] : lop) {
        cad::Layer& l = doc.addLayer(ten);
        l.color = mau;
        l.locked = true;
    }

    auto chu = [&](const std::string& s, double x, double y) {
        doc.addText(s, {x, y, 0}, h).as<cad::TextData>()->setAlignmentCodes(103, 100);
    };
    auto luoi = [&](cad::Point3 a, cad::Point3 b, bool chinh) {
        cad::Entity& e = doc.addLine(a, b);
        // Minor lines dotted at the pattern's own scale: a dot every 6.35 units, several per 20-unit step.
        e.lineType = chinh ? 0 : 2;
    };

    doc.setActiveLayer("aTruc");
    doc.addRect({0, 0, 0}, W, -H).penWidth = 3.0;
    if (cpt) {
        doc.addText("Qc", {W, 2 * h, 0}, h);
        doc.addText("H", {0, -H - 1.5 * h, 0}, h);
    }
    for (int i = 0; i <= nX; ++i) {
        // Set again in each pass because the grid lines below switch to "aLuoi".
        doc.setActiveLayer("aTruc");
        chu(ngan(giaTriO * i), oX * i, 0.5 * h);
        if (i == nX) continue;
        doc.setActiveLayer("aLuoi");
        if (i > 0) luoi({oX * i, 0, 0}, {oX * i, -H, 0}, true);
        for (int j = 1; j <= soMuoiX; ++j) luoi({oX * i + muoiX * j, 0, 0}, {oX * i + muoiX * j, -H, 0}, false);
    }
    for (int i = 0; i <= nY; ++i) {
        // Depth 0 gets no label, and an SPT chart leaves out the bottom one too. Labels are in
        // metres: i = 3 gives "6" at y = -480, which is 6000 mm × 0.08.
        const bool nhan = i > 0 && (cpt || i < nY);
        if (nhan) {
            doc.setActiveLayer("aTruc");
            chu(ngan(2.0 * i), -1.5 * h, -kO * i);
        }
        if (i == nY) continue;
        doc.setActiveLayer("aLuoi");
        if (i > 0) luoi({0, -kO * i, 0}, {W, -kO * i, 0}, true);
        for (int j = 1; j <= 3; ++j) luoi({0, -kO * i - kMuoiDoSau * j, 0}, {W, -kO * i - kMuoiDoSau * j, 0}, false);
    }

    doc.setActiveLayer(lopDuLieu(loai));
    for (std::size_t i = 0; i < ds.size(); ++i) {
        // A CPT reading of 100 at 5000 mm lands at (400, -400). One point is stored per reading,
        // so an index into diem is also the index into ds.
        const cad::Point3 p{kx * ds[i].giaTri, -kMoiMM * ds[i].doSauMM, 0};
        kq.diem.push_back(p);
        doc.addPoint(p);
        doc.addCircle(p, 1.5);
        if (i > 0) doc.addLine(p, kq.diem[i - 1]).penWidth = 3.0;
    }
    doc.setActiveLayer("0");
    return kq;
}

void xoaDiemSang(cad::Document& doc, DiemSang& hl) {
    if (hl.vong != cad::kNoHandle) doc.erase(hl.vong);
    if (hl.nhan != cad::kNoHandle) doc.erase(hl.nhan);
    hl = {};
}

bool AutoSnapToPoint(cad::Document& doc, DiemSang& hl, cad::Point3 pos, double rho, bool choPhep,
                     const std::vector<cad::Point3>& diem, const std::function<std::string(int)>& nhan, double h) {
    if (!choPhep) {
        // Noted before the removal, which clears both handles, so that the result tells whether
        // there was a highlight to remove.
        const bool co = hl.vong != cad::kNoHandle || hl.nhan != cad::kNoHandle;
        xoaDiemSang(doc, hl);
        return co;
    }
    const cad::Point3* gan = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        const auto* p = e.as<cad::PointData>();
        // Circles and texts, the highlight's own included, are no candidates.
        if (!p || e.displayState == cad::DisplayState::Hidden) continue;
        const double d = std::hypot(p->position.x - pos.x, p->position.y - pos.y);
        if (d <= best) {
            best = d;
            gan = &p->position;
        }
    }
    if (!gan) return false;
    // Copied, because gan points into an entity and the document is changed below.
    const cad::Point3 P = *gan;
    if (hl.vong != cad::kNoHandle) {
        // The circle may have gone with a redraw; the highlight is then drawn anew.
        if (const cad::Entity* c = doc.find(hl.vong)) {
            const auto* cd = c->as<cad::CircleData>();
            if (cd && cd->center.x == P.x && cd->center.y == P.y) return false;
        }
    }
    xoaDiemSang(doc, hl);
    const std::string lop = doc.activeLayer();
    doc.setActiveLayer("0");
    cad::Entity& vong = doc.addCircle(P, rho);
    vong.color = 7;
    hl.vong = vong.handle;
    for (std::size_t i = 0; i < diem.size(); ++i) {
        // The first reading at this spot gives the label; a point that matches none gets just the
        // circle.
        if (std::fabs(diem[i].x - P.x) <= 0.001 && std::fabs(diem[i].y - P.y) <= 0.001) {
            cad::Entity& t = doc.addText(nhan(static_cast<int>(i)), {P.x, P.y + rho, 0}, h);
            t.color = 4;
            hl.nhan = t.handle;
            break;
        }
    }
    // Puts back the layer that was active before the circle and label needed layer "0".
    doc.setActiveLayer(lop);
    return true;
}

} // namespace kp::foundation
