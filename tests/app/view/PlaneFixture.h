#pragma once
// A two-storey frame of 2 x 1 bays (X axes 0, 6, 12 m; Y axes 0, 5 m; levels 0, 3.5, 7 m) for the 2D view:
// 18 nodes named level * 6 + row * 3 + column + 1, 12 columns (the one at x 0, y 0 round "D40", the others
// "C30x50": 0.3 wide, 0.5 high), 14 beams "D22x40" named "B<n>", two slab panels on level 3.5 (bay 1 a
// concrete slab, bay 2 a hollow slab), a footing under the column at x 6, y 0, two load cases, the foot
// nodes fixed. Members 1..12 are the columns (storey 0 first), 13..19 the beams of level 3.5, 20..26 those
// of level 7.

#include "ViewFixture.h"

#include "platform/cad/model/NameCompare.h"

#include <map>

namespace kp::test {

inline TTietDien tietDien(const std::string& ten, int loai, double b, double h, const std::string& kieu) {
    TTietDien t;
    t.TenTietDien = ten;
    t.LoaiTietDien = static_cast<std::uint8_t>(loai);
    t.Chieurong = b;
    t.Chieucao = h;
    t.Kieuthietke = kieu;
    return t;
}

class PlaneFixture : public ViewFixture {
protected:
    static int tenNut(int level, int row, int col) { return level * 6 + row * 3 + col + 1; }

    void buildPlaneFrame() {
        Model& m = model();
        m.MangTrucX = {truc(0, true, "1"), truc(6, true, "2"), truc(12, true, "3")};
        m.MangTrucY = {truc(0, true, "A"), truc(5, true, "B")};
        m.MangTang = {tang(0), tang(3.5), tang(7)};
        for (int l = 0; l < 3; ++l)
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 3; ++c)
                    m.MangNut.push_back(nut(tenNut(l, r, c), m.MangTrucX[c].ToaDo, m.MangTrucY[r].ToaDo,
                                            m.MangTang[l].ToaDo));
        for (int i = 0; i < 6; ++i) m.MangNut[static_cast<size_t>(i)].DKB = "111111";
        m.DsTietDien = {tietDien("C30x50", 0, 0.3, 0.5, "Cot"), tietDien("D40", 1, 0.4, 0.4, "CotTron"),
                        tietDien("D22x40", 0, 0.22, 0.4, "Dam")};
        int ten = 0;
        for (int l = 0; l < 2; ++l)
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 3; ++c) {
                    TGraphLine t = thanh(++ten, tenNut(l, r, c), tenNut(l + 1, r, c), 3);
                    t.TD = (r == 0 && c == 0) ? "D40" : "C30x50";
                    t.TenTD = "C" + std::to_string(ten);
                    t.TenCotMe = "C" + std::to_string(r * 3 + c + 1);
                    m.MangThanh.push_back(t);
                }
        for (int l = 1; l < 3; ++l) {
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c) addBeam(++ten, tenNut(l, r, c), tenNut(l, r, c + 1), 1);
            for (int c = 0; c < 3; ++c) addBeam(++ten, tenNut(l, 0, c), tenNut(l, 1, c), 2);
        }
        for (TGraphLine& t : m.MangThanh) setMid(t);

        m.DsTruongHopTai.resize(2);
        m.DsTruongHopTai[0].Tentai = "TT";
        m.DsTruongHopTai[1].Tentai = "HT";
        m.MangTam = {panel(1, 0, 1), panel(2, 1, 2)};
        m.MangTam[0].kieusan = 1;
        m.MangTam[0].TD = "S10";
        m.MangTam[0].TT_S = {{-2.5}, {1.25}};
        m.MangTam[1].kieusan = 2;

        TMangMongDon_Coc f;
        f.Ten = tenNut(0, 0, 1);
        f.ToaDoX = 6;
        f.ToaDoY = 0;
        f.TenMong = "M1";
        f.TenNhom = "@CHUADATTEN";
        f.KieuMong = "MD1";
        f.NenDatM = "ND1";
        project.foundations.DsMangMongDon_Coc = {f};
        doHoa->setHienThi(eKieuHienThi::eTenThanh);
    }

    void addBeam(int ten, int a, int b, int parallel) {
        TGraphLine t = thanh(ten, a, b, static_cast<std::uint8_t>(parallel));
        t.TD = "D22x40";
        t.TenTD = "B" + std::to_string(ten);
        model().MangThanh.push_back(t);
    }

    // The stored midpoint from the end nodes.
    void setMid(TGraphLine& t) {
        const T3DPoint& a = model().MangNut[static_cast<size_t>(model().LayTTNut(t.StartPoint))];
        const T3DPoint& b = model().MangNut[static_cast<size_t>(model().LayTTNut(t.StopPoint))];
        t.xm = (a.x + b.x) / 2;
        t.ym = (a.y + b.y) / 2;
        t.zm = (a.z + b.z) / 2;
    }

    // The panel of level 1 between X axes c0 and c1 (corners in order, the first repeated at the end).
    TShell panel(int ten, int c0, int c1) {
        const Model& m = model();
        TShell s;
        s.Ten = ten;
        s.DinhSan = {tenNut(1, 0, c0), tenNut(1, 0, c1), tenNut(1, 1, c1), tenNut(1, 1, c0), tenNut(1, 0, c0)};
        const double x0 = m.MangTrucX[c0].ToaDo * 1000, x1 = m.MangTrucX[c1].ToaDo * 1000;
        s.DinhOffSet = {{x0, 0, 0}, {x1, 0, 0}, {x1, 5000, 0}, {x0, 5000, 0}, {x0, 0, 0}};
        s.TamShell = {(x0 + x1) / 2, 2500, 3.5};
        return s;
    }

    // Sets up both documents, draws the 3D view and the 2D view of the plane.
    int show(const std::string& plane, int pos, bool zoom = true) {
        if (doc2D().layerCount() <= 1) {
            // the set-up chooses member names; a test's label mode is kept
            const eKieuHienThi mode = doHoa->HienThi();
            doHoa->LimitKhongGian();
            doHoa->InitGraPhic();
            doHoa->setHienThi(mode);
            doHoa->Create3DView();
        }
        doHoa->Cp = {plane, plane == "YZ" ? pos : 0, plane == "XZ" ? pos : 0, plane == "XY" ? pos : 0};
        return doHoa->Create2Dview(zoom, doHoa->Cp, project.CongTrinh.CaoChu);
    }

    // Texts of a layer (matched without regard to case), in drawing order.
    std::vector<std::string> texts(const std::string& layer) const {
        std::vector<std::string> out;
        const cad::Document& d = const_cast<PlaneFixture*>(this)->doc2D();
        for (int i = 0; i < d.count(); ++i) {
            const cad::Entity& e = d.item(i);
            if (const cad::TextData* t = e.as<cad::TextData>(); t && cad::sameName(e.layer, layer))
                out.push_back(t->text);
        }
        return out;
    }
    const cad::Entity* text(const std::string& layer, const std::string& s) const {
        const cad::Document& d = const_cast<PlaneFixture*>(this)->doc2D();
        for (int i = 0; i < d.count(); ++i) {
            const cad::Entity& e = d.item(i);
            if (const cad::TextData* t = e.as<cad::TextData>(); t && t->text == s && cad::sameName(e.layer, layer))
                return &e;
        }
        return nullptr;
    }
    // Entity counts by layer and kind ("layer/KIND").
    std::map<std::string, int> census(const cad::Document& d) const {
        std::map<std::string, int> out;
        for (int i = 0; i < d.count(); ++i) {
            const cad::Entity& e = d.item(i);
            ++out[e.layer + "/" + std::string(e.kindName())];
        }
        return out;
    }
};

} // namespace kp::test
