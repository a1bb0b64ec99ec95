// The callouts of the column sections stand where they stood when every callout's search read the section's
// figures from the document again: the sections of the designed sample, of the harsh building and crowded
// sections at several text heights are drawn one after another into one document, as the column sheet draws
// them, once with the figures kept by place and once read again, and the two documents hold the same figures.
// The whole sheet, whose stacks are drawn side by side on several threads, holds what it holds drawn on one.

#include "ColumnFixtures.h"

#include "../SampleColumnData.h"
#include "drawing/columns/MatCatCot.h"
#include "drawing/columns/VeLaiToanBoCot.h"
#include "drawing/services/DocumentSetups.h"
#include "platform/cad/render/QtTextMetrics.h"
#include "tests/drawing/arrangement/HarshBuilding.h"
#include "tests/platform/threads/ThreadScope.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kp::drawing::test {
namespace {

// Every section of `data`, drawn at its place of the sheet's regular grid into a new document; the callouts'
// search looks among the kept figures when `chiMuc`.
cad::Document veTatCa(const KDuLieuCot& data, bool chiMuc) {
    cad::Document doc;
    KhoiTaoBanVeChiTiet(doc);
    KhoiTaoKieuDim(doc, 200);
    ui::RecordingNotifier notifier;
    TrangThaiMatCat st(doc, notifier);
    st.dungChiMuc = chiMuc;
    KDuLieuCot d = data;
    for (int c = 1; c < static_cast<int>(d.mtcot.size()); ++c) {
        const KCOT cot = d.mtcot[static_cast<size_t>(c)];
        for (int g = 1; g < static_cast<int>(cot.MCthep.size()); ++g)
            VeMatCatCot(st, d, cot.MCthep[static_cast<size_t>(g)], cot.tentkt1, 2000.0 * c + 2000,
                        2000.0 * (g - 1) + 1500, cot.tentkt2, 1.0, c, g);
    }
    return doc;
}

// The figures of `a` and `b` one by one: kind, layer, colour, text and extents alike.
void expectSameFigures(const cad::Document& a, const cad::Document& b, const std::string& what) {
    ASSERT_EQ(a.count(), b.count()) << what;
    int texts = 0;
    for (int i = 0; i < a.count(); ++i) {
        const cad::Entity& x = a.item(i);
        const cad::Entity& y = b.item(i);
        ASSERT_EQ(x.kind(), y.kind()) << what << " figure " << i;
        EXPECT_EQ(x.layer, y.layer) << what << " figure " << i;
        EXPECT_EQ(x.color, y.color) << what << " figure " << i;
        const cad::Extents ex = a.extentsOf(x), ey = b.extentsOf(y);
        EXPECT_TRUE(ex.min == ey.min && ex.max == ey.max) << what << " figure " << i << " at (" << ex.min.x << ", "
                                                          << ex.min.y << ") against (" << ey.min.x << ", "
                                                          << ey.min.y << ")";
        if (const auto* t = x.as<cad::TextData>()) {
            ++texts;
            EXPECT_EQ(t->text, y.as<cad::TextData>()->text) << what << " figure " << i;
            EXPECT_TRUE(t->position == y.as<cad::TextData>()->position) << what << " figure " << i;
        }
    }
    EXPECT_GT(texts, 0) << what;
}

// The number of sections of `data`.
int soMatCat(const KDuLieuCot& data) {
    int n = 0;
    for (std::size_t c = 1; c < data.mtcot.size(); ++c)
        for (std::size_t g = 1; g < data.mtcot[c].MCthep.size(); ++g) n += data.mtcot[c].MCthep[g].bmc >= 1;
    return n;
}

TEST(ChiMucMatCat, TheSampleSectionsCalloutsStandWhereTheDocumentReadAgainPutsThem) {
    const KDuLieuCot data = testing::sampleColumnData();
    ASSERT_GT(soMatCat(data), 10);
    expectSameFigures(veTatCa(data, false), veTatCa(data, true), "sample");
}

TEST(ChiMucMatCat, TheHarshBuildingsSectionsCalloutsStandWhereTheDocumentReadAgainPutsThem) {
    harsh::DesignedBuilding b;
    ASSERT_TRUE(harsh::design(b, "TCVN 356-2005")) << "the building could not be designed";
    const Model& model = b.tables.model;
    ui::RecordingNotifier messages;
    const ui::ScopedNotifier scoped(messages);
    LibraryState state;
    norvikcad::StartDtDrawDll(state);
    ASSERT_TRUE(norvikcad::DocSLCotTuZRM(state, model.MangThanh, model.MangNut, model.MangTrucX, model.MangTrucY,
                                         model.MangTang, model.DsTietDien, harsh::kMm, 250, b.tables.groups.DsNhomDam));
    cad::Document sheet;
    KArrDamLT beams;
    KDuLieuCot data;
    ASSERT_TRUE(norvikcad::VeMBKC(state, cad::DrawingTarget(sheet), 0, 5, 0, b.db, beams, data));
    ASSERT_GT(soMatCat(data), 10);
    expectSameFigures(veTatCa(data, false), veTatCa(data, true), "harsh building");
}

// Crowded sections in both layouts side by side on the sheet's grid, at text heights from small to so large
// that a section's callouts reach over its neighbours' cells.
TEST(ChiMucMatCat, CrowdedSectionsCalloutsStandWhereTheDocumentReadAgainPutsThem) {
    for (int h : {60, 100, 160, 250}) {
        KDuLieuCot data = duLieu(crowdedSections().front().second, h);
        data.mtcot.resize(1);
        for (bool kieu2 : {false, true}) {
            KCOT cot;
            cot.tencot = kieu2 ? "K2" : "K1";
            cot.sl = 1;
            cot.MCthep.push_back(KmcThepCot{});
            for (auto [name, m] : crowdedSections()) {
                m.KieuVe2 = kieu2;
                cot.MCthep.push_back(m);
            }
            data.mtcot.push_back(cot);
        }
        data.socot = 2;
        expectSameFigures(veTatCa(data, false), veTatCa(data, true), "text height " + std::to_string(h));
    }
}

// The column sheet drawn with its stacks shared among eight threads and drawn on one: the same figures in the
// same order with the same handles, the same bar places handed back, the same messages in the same order.
// The stacks: the designed sample's and crowded sections, in both layouts (the second asks for more rows than
// some have: each of those gives a message), measured with the simple metrics and with the fonts' (each thread
// measures with metrics of its own).
TEST(ChiMucMatCat, TheSheetDrawnOnSeveralThreadsIsTheSheetDrawnOnOne) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    const std::unique_ptr<QGuiApplication> app(QGuiApplication::instance() ? nullptr
                                                                            : new QGuiApplication(argc, argv));
    KDuLieuCot data = testing::sampleColumnData();
    ASSERT_GT(soMatCat(data), 10);
    const int soTang = static_cast<int>(data.mttang.size()) - 1;
    ASSERT_GE(soTang, 2);
    for (bool kieu2 : {false, true}) {
        KCOT cot;
        cot.tencot = kieu2 ? "K2" : "K1";
        cot.sl = 1;
        cot.MCthep.assign(static_cast<size_t>(soTang) + 1, KmcThepCot{});
        int g = 1;
        for (auto [ten, m] : crowdedSections()) {
            // Three rows and fewer cannot be drawn in the second layout: a message names it.
            m.KieuVe2 = kieu2;
            cot.MCthep[static_cast<size_t>(g)] = m;
            g = g % soTang + 1;
        }
        data.mtcot.push_back(cot);
    }
    data.socot = static_cast<int>(data.mtcot.size()) - 1;

    struct BanVe {
        cad::Document doc;
        KDuLieuCot ve;
        std::vector<ui::RecordedMessage> thongBao;
    };
    cad::QtTextMetrics fonts;
    for (const cad::TextMetrics* metrics : {static_cast<const cad::TextMetrics*>(nullptr),
                                            static_cast<const cad::TextMetrics*>(&fonts)}) {
        SCOPED_TRACE(metrics ? "font metrics" : "simple metrics");
        const auto veVoi = [&](const char* threads, BanVe& out) {
            const kp::test::ThreadScope scope(0, std::string(threads));
            out.doc.setTextMetrics(metrics);
            LibraryState state;
            ui::RecordingProgress progress;
            ui::RecordingNotifier notifier;
            VeLaiToanBoCot(state, out.doc, data, progress, notifier);
            out.ve = state.DuLieuCotVe;
            out.thongBao = notifier.messages();
        };
        BanVe mot, nhieu;
        veVoi("1", mot);
        veVoi("8", nhieu);
        expectSameFigures(mot.doc, nhieu.doc, "the sheet");
        for (int i = 0; i < mot.doc.count() && i < nhieu.doc.count(); ++i)
            ASSERT_EQ(mot.doc.item(i).handle, nhieu.doc.item(i).handle) << "figure " << i;
        ASSERT_EQ(mot.ve.mtcot.size(), nhieu.ve.mtcot.size());
        for (std::size_t c = 1; c < mot.ve.mtcot.size(); ++c)
            for (std::size_t g = 1; g < mot.ve.mtcot[c].MCthep.size(); ++g) {
                const KArrThep& a = mot.ve.mtcot[c].MCthep[g].Thep;
                const KArrThep& b = nhieu.ve.mtcot[c].MCthep[g].Thep;
                ASSERT_EQ(a.size(), b.size());
                for (std::size_t i = 0; i < a.size(); ++i)
                    EXPECT_TRUE(a[i].xVe == b[i].xVe && a[i].yVe == b[i].yVe)
                        << "stack " << c << ", storey " << g << ", bar " << i;
            }
        ASSERT_FALSE(mot.thongBao.empty());
        ASSERT_EQ(mot.thongBao.size(), nhieu.thongBao.size());
        for (std::size_t i = 0; i < mot.thongBao.size(); ++i)
            EXPECT_EQ(mot.thongBao[i].text, nhieu.thongBao[i].text) << "message " << i;
    }
}

} // namespace
} // namespace kp::drawing::test
