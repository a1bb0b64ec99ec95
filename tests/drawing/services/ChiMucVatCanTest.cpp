// The obstacles kept by place for the callouts' search: every answer is what reading the document again gives
// within the region asked about, as the document grows, is emptied and refilled, and for regions of every size.

#include "drawing/services/ChoGhiChu.h"
#include "drawing/services/LenhVe.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace kp::drawing {
namespace {

bool operator==(const cad::Extents& a, const cad::Extents& b) { return a.min == b.min && a.max == b.max; }

// The obstacles `o` and `p` hold, compared field by field in order.
void expectSame(const VatCanGhiChu& o, const VatCanGhiChu& p, const std::string& where) {
    ASSERT_EQ(o.chu.size(), p.chu.size()) << where;
    for (std::size_t i = 0; i < o.chu.size(); ++i)
        EXPECT_TRUE(o.chu[i].box == p.chu[i].box && o.chu[i].h == p.chu[i].h) << where << " text " << i;
    const auto tron = [&](const auto& a, const auto& b, const char* what) {
        ASSERT_EQ(a.size(), b.size()) << where << " " << what;
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_TRUE(std::tie(a[i].x, a[i].y, a[i].r) == std::tie(b[i].x, b[i].y, b[i].r))
                << where << " " << what << " " << i;
    };
    tron(o.bong, p.bong, "bubble");
    tron(o.dia, p.dia, "dot");
    tron(o.vongTron, p.vongTron, "circle");
    ASSERT_EQ(o.vung.size(), p.vung.size()) << where;
    for (std::size_t i = 0; i < o.vung.size(); ++i) EXPECT_TRUE(o.vung[i] == p.vung[i]) << where << " area " << i;
    ASSERT_EQ(o.duong.size(), p.duong.size()) << where;
    for (std::size_t i = 0; i < o.duong.size(); ++i) {
        const auto& a = o.duong[i];
        const auto& b = p.duong[i];
        EXPECT_TRUE(std::tie(a.x1, a.y1, a.x2, a.y2) == std::tie(b.x1, b.y1, b.x2, b.y2)) << where << " line " << i;
    }
}

// Adds `n` figures of every kind the search tells apart around the square [0, side)², some reaching far.
void veNgauNhien(cad::Document& doc, std::mt19937& rng, int n, double side) {
    std::uniform_real_distribution<double> at(0, side);
    std::uniform_real_distribution<double> size(5, 300);
    std::uniform_int_distribution<int> kind(0, 9);
    for (int i = 0; i < n; ++i) {
        const double x = at(rng), y = at(rng), s = size(rng);
        switch (kind(rng)) {
        case 0: cLenhVe::AddText3D(doc, "T" + std::to_string(i), x, y, s / 3); break;
        case 1: cLenhVe::AddText3D(doc, "   ", x, y, 50); break; // blank: no obstacle
        case 2: doc.setLayer(cLenhVe::AddCircle2D(doc, x, y, s / 4), "Text"); break;
        case 3: {
            cad::Entity& e = cLenhVe::AddCircle2D(doc, x, y, 10);
            e.fill.style = cad::FillStyle::Solid;
            break;
        }
        case 4: doc.setLayer(cLenhVe::AddCircle2D(doc, x, y, s), "Bao"); break;
        case 5:
            if (cad::Entity* e = cLenhVe::AddPolyline2D(doc, {x, x + s, x + s, x, x}, {y, y, y + s, y + s, y}))
                doc.setLayer(*e, "Bao");
            break;
        case 6: cLenhVe::AddLine3D(doc, x, y, 0, x + s, y - s / 2, 0); break;
        case 7: cLenhVe::AddLine3D(doc, x, y, 0, x + 40 * s, y, 0); break; // across much of the drawing
        case 8: cLenhVe::AddPolyline2D(doc, {x, x + s, x + 2 * s}, {y, y + s, y}); break;
        default: {
            cad::Entity& e = cLenhVe::AddLine3D(doc, x, y, 0, x, y + s, 0);
            e.displayState = cad::DisplayState::Hidden; // not seen: no obstacle
            break;
        }
        }
    }
}

TEST(ChiMucVatCan, EveryAnswerIsWhatTheDocumentHoldsWithinTheRegion) {
    std::mt19937 rng(7);
    cad::Document doc;
    ChiMucVatCan chiMuc(doc);
    std::uniform_real_distribution<double> at(-2000, 22000);
    std::uniform_real_distribution<double> reach(10, 3000);
    int answers = 0;
    for (int round = 0; round < 12; ++round) {
        const int tu = doc.count() / 2;
        veNgauNhien(doc, rng, 150, 20000);
        // Regions of callouts (about the first one's size), a point, and one larger than the drawing.
        for (int q = 0; q < 40; ++q) {
            cad::Extents vung;
            const double x = at(rng), y = at(rng);
            const double w = q == 0 ? 0 : q == 1 ? 1e7 : reach(rng);
            vung.add({x, y, 0});
            vung.add({x + w, y + w / 2, 0});
            for (int from : {0, tu, doc.count() - 20}) {
                const VatCanGhiChu ky = chiMuc.trong(from, vung);
                // What the document holds within the region, read again whole.
                const VatCanGhiChu truoc = VatCanTrongBanVe(doc, from);
                VatCanGhiChu docLai;
                for (const auto& c : truoc.chu)
                    if (c.box.min.x <= vung.max.x && vung.min.x <= c.box.max.x && c.box.min.y <= vung.max.y &&
                        vung.min.y <= c.box.max.y)
                        docLai.chu.push_back(c);
                const auto trongHop = [&](double x0, double y0, double x1, double y1) {
                    return std::min(x0, x1) <= vung.max.x && vung.min.x <= std::max(x0, x1) &&
                           std::min(y0, y1) <= vung.max.y && vung.min.y <= std::max(y0, y1);
                };
                for (const auto* list : {&truoc.bong, &truoc.dia, &truoc.vongTron})
                    for (const auto& t : *list)
                        if (trongHop(t.x - t.r, t.y - t.r, t.x + t.r, t.y + t.r))
                            (list == &truoc.bong ? docLai.bong : list == &truoc.dia ? docLai.dia : docLai.vongTron)
                                .push_back(t);
                for (const auto& v : truoc.vung)
                    if (trongHop(v.min.x, v.min.y, v.max.x, v.max.y)) docLai.vung.push_back(v);
                for (const auto& d : truoc.duong)
                    if (trongHop(d.x1, d.y1, d.x2, d.y2)) docLai.duong.push_back(d);
                expectSame(docLai, ky, "round " + std::to_string(round) + " region " + std::to_string(q));
                ++answers;
            }
        }
        if (round == 5) {
            // Emptied and drawn again: nothing of the earlier figures is answered.
            doc.eraseAll();
            veNgauNhien(doc, rng, 400, 20000);
        }
    }
    EXPECT_EQ(answers, 12 * 40 * 3);
}

// Sections drawn one after another as a sheet draws them, each with its figures, a long dimension line across
// it and beyond, a wide closed outline, and lines across the whole sheet drawn before them: a callout's search
// in the last section looks at as many obstacles whether the sheet holds 10, 100 or 1,000 sections before it,
// and what it finds is what the document holds within its region.
TEST(ChiMucVatCan, AnAnswerLooksAtTheObstaclesNearItsRegionOnly) {
    constexpr double kBuoc = 2000; // the sections' spacing
    const auto veMatCat = [](cad::Document& doc, double x, double y) {
        for (int k = 0; k < 6; ++k) {
            cLenhVe::AddText3D(doc, "T" + std::to_string(k), x + 60 * k, y + 40 * k, 25);
            cad::Entity& dot = cLenhVe::AddCircle2D(doc, x + 50 * k, y - 30, 8);
            dot.fill.style = cad::FillStyle::Solid;
        }
        cLenhVe::AddLine3D(doc, x - 3000, y - 400, 0, x + 3000, y - 400, 0); // reaching into the neighbours
        if (cad::Entity* e = cLenhVe::AddPolyline2D(doc, {x - 900, x + 900, x + 900, x - 900, x - 900},
                                                    {y - 900, y - 900, y + 900, y + 900, y - 900}))
            doc.setLayer(*e, "Bao");
    };
    std::vector<std::size_t> looked;
    for (const int sections : {10, 100, 1000}) {
        SCOPED_TRACE(sections);
        cad::Document doc;
        ChiMucVatCan chiMuc(doc);
        const double W = kBuoc * (sections + 2);
        for (int k = 0; k < 4; ++k) cLenhVe::AddLine3D(doc, 0, 500.0 * k, 0, W, 500.0 * k, 0); // across the sheet
        // A small callout asks first: the finest cells are small, the outlines cover hundreds of them.
        cad::Extents vung;
        vung.add({0, 0, 0});
        vung.add({100, 100, 0});
        chiMuc.trong(doc.count(), vung);
        for (int c = 1; c <= sections; ++c) {
            const int tu = doc.count();
            const double x = kBuoc * c;
            veMatCat(doc, x, 1500);
            // A callout's region about the section.
            vung = {};
            vung.add({x - 1200, 300, 0});
            vung.add({x + 1500, 2600, 0});
            const VatCanGhiChu ky = chiMuc.trong(tu, vung);
            if (c == sections) {
                const VatCanGhiChu all = VatCanTrongBanVe(doc, tu);
                EXPECT_EQ(ky.chu.size(), all.chu.size());
                EXPECT_EQ(ky.dia.size(), all.dia.size());
                EXPECT_EQ(ky.vung.size(), all.vung.size());
                EXPECT_EQ(ky.duong.size(), all.duong.size());
            }
        }
        looked.push_back(chiMuc.daXet());
    }
    // The cells fall differently about each section: a few obstacles of the neighbours more or less.
    for (const std::size_t n : looked) {
        EXPECT_LT(n, 2 * looked[0]);
        EXPECT_LT(n, 100u);
    }
}

// A callout's search takes the first move at which its parts meet nothing, else the first meeting least, the
// same whether its obstacles are sorted by place or not, read from the document or asked of the index kept for
// it part by part: set against a search over all of them, on crowded random drawings (texts up to 100 high
// against the callout's 40 to 70) with callouts of one to three parts that meet many obstacles (and each other) at most
// moves, over the whole drawing and over its later half.
TEST(ChonNuocDi, TheMoveChosenIsTheOneASearchOverEveryObstacleChooses) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> at(0, 3000);
    for (int lan = 0; lan < 60; ++lan) {
        const int round = lan / 2;
        const int tu = lan % 2 == 0 ? 0 : 20 + 10 * round;
        SCOPED_TRACE(round);
        SCOPED_TRACE(tu);
        cad::Document doc;
        veNgauNhien(doc, rng, 40 + 20 * round, 3000);
        ChiMucVatCan chiMuc(doc);
        const VatCanGhiChu o = VatCanTrongBanVe(doc, tu);
        const double h = 40 + 5 * (round % 7);
        const int soPhan = 1 + round % 3;
        std::vector<std::pair<double, double>> goc;
        for (int k = 0; k < soPhan; ++k) goc.emplace_back(at(rng), at(rng));
        const auto hinh = [&](double dx, double dy) {
            std::vector<HinhGhiChu> parts;
            for (const auto& [x, y] : goc) {
                HinhGhiChu f;
                f.bong.push_back({x + dx, y + dy, h});
                cad::Extents t;
                t.add({x + dx + h, y + dy - h / 2, 0});
                t.add({x + dx + 4 * h, y + dy + h / 2, 0});
                f.chu.push_back(t);
                f.duong.push_back({x + dx - h, y + dy, x + dx - 6 * h, y + dy - 3 * h});
                f.chan.push_back(f.duong.back());
                parts.push_back(f);
            }
            return parts;
        };
        std::vector<double> slides;
        for (int i = -16; i <= 16; ++i) slides.push_back(i * h / 4);
        const std::vector<std::pair<double, double>> moves = CacNuocDi(h, round % 2 ? 1.0 : -1.0, slides);
        int vaCham = -1, vaChamChiMuc = -1;
        const auto chon = ChonNuocDiNhieuPhan(doc, tu, h, hinh, moves, &vaCham);
        const auto chonChiMuc = ChonNuocDiNhieuPhan(chiMuc, tu, h, hinh, moves, &vaChamChiMuc);
        // Every move counted against every obstacle, and each part against the others.
        int least = -1;
        std::pair<double, double> best;
        for (const auto& mv : moves) {
            const std::vector<HinhGhiChu> parts = hinh(mv.first, mv.second);
            int n = 0;
            for (std::size_t a = 0; a < parts.size(); ++a) {
                n += SoVaCham(h, parts[a], o);
                for (std::size_t b = 0; b < parts.size(); ++b) {
                    if (b == a) continue;
                    VatCanGhiChu khac;
                    for (const cad::Extents& c : parts[b].chu) khac.chu.push_back({c, h});
                    khac.bong = parts[b].bong;
                    khac.duong = parts[b].duong;
                    n += SoVaCham(h, parts[a], khac);
                }
            }
            if (least < 0 || n < least) {
                least = n;
                best = mv;
            }
            if (n == 0) break;
        }
        EXPECT_EQ(chon, best);
        EXPECT_EQ(vaCham, least);
        EXPECT_EQ(chonChiMuc, best);
        EXPECT_EQ(vaChamChiMuc, least);
    }
}

} // namespace
} // namespace kp::drawing
