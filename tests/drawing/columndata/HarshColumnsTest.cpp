// The column arrangement of the plan export's column mode on a harsher variant of the sample building: its
// columns made 400 x 600 (and round, 400 across, on the first axis line), designed by both codes, per
// direction and under biaxial bending. Every section carries what the design asks, face by face for the
// per-direction design and in all for the biaxial one, or it is named in the closing message; every
// stirrup is no farther apart than the design's spacing.

#include "drawing/Norvikcad.h"
#include "drawing/arrangement/BarArea.h"
#include "drawing/columndata/ColumnArrangement.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"
#include "platform/cad/render/Export.h"
#include "platform/cad/render/QtTextMetrics.h"
#include "platform/cad/render/Viewport.h"
#include "tests/drawing/DesignedSample.h"
#include "tests/drawing/TextOverlaps.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace kp::drawing {
namespace {

// Designs the sample building in a tougher variant, draws its column sheet and checks every
// section's bars, stirrups and texts. A HarshVariant picks the design code and whether bending is
// biaxial. designVariant edits a temporary copy of the project, reads it, runs the design and
// applies the groups; the edits must come before the reading, and the design before the drawing.
// The test then draws twice from the same model and database with separate LibraryStates, once per
// kind of text metrics, and takes its steel checks from the first drawing.
struct HarshVariant {
    const char* code;
    int biaxial;
};

// The sample with the new column sections and code, designed; false when it could not be.
bool designVariant(testing::DesignedSample& a, const HarshVariant& v) {
    namespace fs = std::filesystem;
    // mkdtemp writes the final name over the six X at the end, so the pattern must be a writable
    // string. It returns null on failure.
    std::string pattern = (fs::temp_directory_path() / "kp-harsh-columns-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    a.dir = pattern;
    const fs::path tzk = fs::path(KP_BINARY_DIR) / "data" / "examples" / "NhaMau.tzk";
    std::string work;
    if (!norvikcsdl::MoVaChuyenSangFileTemp(tzk.string(), a.dir.string(), work)) return false;
    a.db = (a.dir / work).string();
    {
        auto c = db::Connection::open(a.db);
        // Makes a new section from the row of C30x30, with only the name, the type and the two
        // sizes changed. The parameters are in that order, the sizes as factors.
        const std::string copy = "INSERT INTO BangTietDienZRM (TenTietDien, GiangMong, LoaiTietDien, LoaiVatLieu, "
                                 "KieuThietKe, Chieurong, Chieucao, SoBac, Hbac, BBac, LechTKTB1) SELECT ?, GiangMong, "
                                 "?, LoaiVatLieu, KieuThietKe, Chieurong * ?, Chieucao * ?, SoBac, Hbac, BBac, "
                                 "LechTKTB1 FROM BangTietDienZRM WHERE TenTietDien = 'C30x30'";
        // From 30 x 30, the factors 4/3 and 2 give 40 x 60; for CT40 below, 4/3 on both gives 40
        // across, with type 1 for round.
        c->execute(copy, {"C40x60", 0, 4.0 / 3, 2.0});
        c->execute(copy, {"CT40", 1, 4.0 / 3, 4.0 / 3});
        // Must run before the next update, which renames every remaining C30x30 and would leave no
        // column to find on the first axis line.
        c->execute("UPDATE Frames SET SECTION = 'CT40' WHERE SECTION = 'C30x30' AND "
                   "xm = (SELECT MIN(xm) FROM Frames WHERE SECTION = 'C30x30')");
        c->execute("UPDATE Frames SET SECTION = 'C40x60' WHERE SECTION = 'C30x30'");
        c->execute("UPDATE ProjInfors SET TCTKDam = ?, TCTKCot = ?", {v.code, v.code});
        // TCVN 5574-91 names its concrete by the grade number: B20 is about grade 250.
        if (std::string(v.code) == "TCVN 5574-91")
            c->execute("UPDATE VatLieuZRM SET Loaivatlieu = '250', Rn = 1100, Rk = 88 WHERE Loaivatlieu = 'B20'");
        // A weak concrete: the columns need several times the steel and closer stirrups.
        c->execute("UPDATE VatLieuZRM SET Rn = Rn / 4, Rk = Rk / 4 WHERE Rn > 0");
    }
    ReaderSettings rs;
    rs.TepHeThong = (fs::path(KP_BINARY_DIR) / "Templates" / "HeThong.mdb").string();
    ui::RecordingNotifier n;
    // Takes the notices of reading and designing. They end with this function and do not mix with
    // the closing text that the test collects.
    ui::ScopedNotifier scoped(n);
    if (!DocCongTrinh(a.tables, a.db, false, rs)) return false;
    // The path handed to the design below points into the temporary directory and not at the
    // example the project came from.
    a.tables.CongTrinh.TepVesk = (a.dir / "NhaMau.tzk").string();
    {
        auto c = db::Connection::open(a.db);
        // Gives each frame the design kind of its present section; CT40 and C40x60 inherited
        // theirs from C30x30.
        c->execute("UPDATE Frames SET TENTK = (SELECT KieuThietKe FROM BangTietDienZRM "
                   "WHERE BangTietDienZRM.TenTietDien = Frames.SECTION)");
    }
    struct Window final : design::DesignRunWindow {
        // Calls go directly, so the work is finished when showModal returns and no window is
        // needed.
        void showModal(const std::string&, design::RunLogLines&, const std::function<void()>& go) override { go(); }
    } window;
    TCongtrinh caller;
    // Both are required: the return value 1 and the flag that the design has run.
    if (TinhToHopNoiLucVaThietKeThanh("K", "K", a.tables.CongTrinh.TepVesk, a.db, static_cast<std::uint8_t>(v.biaxial),
                                      0, 0, &window, &caller) != 1 ||
        !caller.Flag.FlgDaChayTK)
        return false;
    // The groups are applied after the design, to the model that the test then draws from.
    applyBeamGroups(a.tables.model, a.tables.groups.DsNhomDam);
    applyColumnGroups(a.tables.model, a.tables.groups.DsNhomCot);
    return true;
}

// Sums the bars that the predicate accepts, from index 1. A corner bar counts for two faces
// because each face is a separate call. The predicate is a plain function pointer, so only lambdas
// without captures can be passed.
double areaOn(const KmcThepCot& mc, bool (*on)(const KmcThepCot&, const KThep&)) {
    double a = 0;
    for (std::size_t i = 1; i < mc.Thep.size(); ++i)
        if (on(mc, mc.Thep[i])) a += barArea(mc.Thep[i].dk);
    return a;
}

class HarshColumns : public ::testing::TestWithParam<HarshVariant> {};

TEST_P(HarshColumns, EverySectionCarriesItsDesignOrIsNamedAndStirrupsAreAsCloseAsDesigned) {
    testing::DesignedSample a;
    ASSERT_TRUE(designVariant(a, GetParam())) << "the variant could not be designed";
    const Model& model = a.tables.model;
    ui::RecordingNotifier messages;
    const ui::ScopedNotifier scoped(messages);
    LibraryState state;
    // Each state goes through the same three calls in this order: start, read the model, draw.
    norvikcad::StartDtDrawDll(state);
    ASSERT_TRUE(norvikcad::DocSLCotTuZRM(state, model.MangThanh, model.MangNut, model.MangTrucX, model.MangTrucY,
                                         model.MangTang, model.DsTietDien, a.tables.HS.HSmm, 250,
                                         a.tables.groups.DsNhomDam));
    cad::Document doc;
    KArrDamLT dam;
    KDuLieuCot cot;
    // Fills cot, which all the section checks below use.
    ASSERT_TRUE(norvikcad::VeMBKC(state, cad::DrawingTarget(doc), 0, 5, 0, a.db, dam, cot));
    std::string closing;
    // Joined before the second drawing, which reports to the same recorder, so the text belongs to
    // the sections in cot.
    for (const auto& m : messages.messages()) closing += m.text + "\n";

    // The sheet of round and rectangular sections reads: every text a fifth of its height clear of the
    // outlines, the steel and the other texts (the neighbouring sections' axis bubbles and dimensions
    // included), crossed by no other leader, axis or dimension line; measured as the tests measure texts and
    // as the program's view does, with the font's own metrics.
    int argc = 1;
    // Qt keeps references to argc and argv, so they must live as long as the application object;
    // being declared before it, they do.
    char name[] = "test";
    char* argv[] = {name, nullptr};
    // Only one application object may exist in a process. When there is one already, the pointer
    // stays null and nothing is destroyed at the end.
    const std::unique_ptr<QGuiApplication> app(QGuiApplication::instance() ? nullptr
                                                                            : new QGuiApplication(argc, argv));
    cad::QtTextMetrics fontMetrics;
    cad::Document shown;
    // The document holds a pointer only, so the metrics are declared first and outlive it.
    shown.setTextMetrics(&fontMetrics);
    {
        // A new state, so that nothing from the first drawing can influence this one. Its dam2 and
        // cot2 are not looked at.
        LibraryState again;
        norvikcad::StartDtDrawDll(again);
        ASSERT_TRUE(norvikcad::DocSLCotTuZRM(again, model.MangThanh, model.MangNut, model.MangTrucX,
                                             model.MangTrucY, model.MangTang, model.DsTietDien, a.tables.HS.HSmm,
                                             250, a.tables.groups.DsNhomDam));
        KArrDamLT dam2;
        KDuLieuCot cot2;
        ASSERT_TRUE(norvikcad::VeMBKC(again, cad::DrawingTarget(shown), 0, 5, 0, a.db, dam2, cot2));
    }
    for (const cad::Document* sheet : {&doc, &shown}) {
        SCOPED_TRACE(sheet == &doc ? "simple metrics" : "font metrics");
        const std::vector<std::string> crowded = kp::testing::crowdedDetailTexts(*sheet);
        // At most 40 texts are listed one by one; the check below gives the full number.
        for (std::size_t i = 0; i < crowded.size() && i < 40; ++i) ADD_FAILURE() << crowded[i];
        EXPECT_TRUE(crowded.empty()) << crowded.size() << " texts crowded";
    }
    // Pictures are written only when this variable is set; the checks do not depend on them.
    if (const char* grab = std::getenv("KP_GRAB_DIR")) {
        cad::RenderOptions white;
        white.background = QColor(255, 255, 255);
        white.foreground = QColor(0, 0, 0);
        // Three characters after "TCVN " tell the codes apart: "557" or "356", followed by 0 or 1
        // for biaxial.
        const std::string base = std::string(grab) + "/harsh_column_sheet_" +
                                 std::string(GetParam().code).substr(5, 3) + "_" +
                                 std::to_string(GetParam().biaxial);
        EXPECT_TRUE(cad::savePng(shown, QString::fromStdString(base + ".png"),
                                 cad::fittedViewport(shown, QSizeF(3600, 2400)), white));
        cad::Viewport cells;
        cells.setScreenSize(2400, 1600);
        // A closer view of 8000 x 6000 starting at the lowest y of the sheet.
        cad::Extents three = shown.extents();
        three.min.x = 3000;
        three.max.x = 11000;
        three.max.y = three.min.y + 6000;
        cells.zoomExtents(three);
        EXPECT_TRUE(cad::savePng(shown, QString::fromStdString(base + "_cells.png"), cells, white));
    }

    // Counts what was met, so that the test cannot pass by finding no round, deep or biaxial
    // section at all.
    int sections = 0, round = 0, wide = 0, designedSpacing = 0, biaxial = 0;
    for (std::size_t c = 1; c < cot.mtcot.size(); ++c)
        for (std::size_t k = 1; k < cot.mtcot[c].MCthep.size(); ++k) {
            const KmcThepCot& mc = cot.mtcot[c].MCthep[k];
            // A width this small means the column does not exist in that storey.
            if (mc.bmc <= 1) continue;
            const std::string name = cot.mtcot[c].tencot + " - " + cot.mttang[k].tentang;
            SCOPED_TRACE(name);
            ++sections;
            // The comparison adds 0 or 1. A depth below 1 marks a round section.
            round += mc.hmc < 1;
            wide += mc.hmc >= 600;
            biaxial += mc.ThietKeXien;
            const auto& v = mc.DTThepMax;
            const double total = areaOn(mc, [](const KmcThepCot&, const KThep&) { return true; });
            bool enough = true;
            if (mc.hmc < 1) {
                // Entry 0 of a round section is a quarter of the total, hence the 4. The 0.01 here
                // and below absorbs rounding in the sums.
                enough = total + 0.01 >= 4 * v[0];
            } else if (mc.ThietKeXien) {
                // A biaxial design fixes only the total, so it does not matter on which face a bar
                // lies.
                enough = total + 0.01 >= v[0] + v[1] + v[2] + v[3];
            } else {
                // Per direction: each face its own area, corner bars counted on both of their faces.
                const auto first = [](const KmcThepCot& m, const KThep& t) {
                    // With kbt 1 and at least five rows, the second row counts towards the face
                    // too. For slth 6, rows 1 and 2 serve the first face, rows 5 and 6 the last.
                    return t.idh == 1 || (m.kbt == 1 && m.slth >= 5 && t.idh == 2);
                };
                const auto last = [](const KmcThepCot& m, const KThep& t) {
                    // From five rows on, the second row and the last but one are different, so no
                    // row is counted for both faces.
                    return t.idh == m.slth || (m.kbt == 1 && m.slth >= 5 && t.idh == m.slth - 1);
                };
                const auto left = [](const KmcThepCot&, const KThep& t) { return t.idc == 1; };
                const auto right = [](const KmcThepCot& m, const KThep& t) { return t.idc == m.sltb; };
                // The areas are in the order first, last, left, right, and one short face is
                // enough to make the section short.
                enough = areaOn(mc, first) + 0.01 >= v[0] && areaOn(mc, last) + 0.01 >= v[1] &&
                         areaOn(mc, left) + 0.01 >= v[2] && areaOn(mc, right) + 0.01 >= v[3];
            }
            if (!enough) {
                // Too little steel is accepted if the section is named. The comma keeps a name
                // ending in 1 from being found inside one ending in 10.
                EXPECT_NE(closing.find(name + ", "), std::string::npos) << closing;
            }
            // Without stirrups the loop below would check nothing and the section would pass.
            ASSERT_GT(mc.sltd, 0);
            for (std::size_t i = 1; i < mc.Thepdai.size(); ++i) {
                EXPECT_LE(mc.Thepdai[i].kct, 500);
                // Zero means that the design gave no spacing; as a limit it would reject every
                // stirrup. The 500 above holds either way.
                if (mc.KctdTK > 0) {
                    EXPECT_LE(mc.Thepdai[i].kct, mc.KctdTK);
                }
                EXPECT_GE(mc.Thepdai[i].dk, mc.DkDaiTK);
            }
            designedSpacing += mc.KctdTK > 0;
        }
    EXPECT_GT(sections, 12);
    EXPECT_GT(round, 0);
    EXPECT_GT(wide, 0);
    // Every section met must have a designed spacing, so the check against KctdTK was skipped for
    // none.
    EXPECT_EQ(designedSpacing, sections);
    // The biaxial run must mark some sections and the per-direction run none.
    if (GetParam().biaxial) EXPECT_GT(biaxial, 0);
    else EXPECT_EQ(biaxial, 0);
}

INSTANTIATE_TEST_SUITE_P(BothCodes, HarshColumns,
                         ::testing::Values(HarshVariant{"TCVN 5574-91", 0}, HarshVariant{"TCVN 5574-91", 1},
                                           HarshVariant{"TCVN 356-2005", 0}, HarshVariant{"TCVN 356-2005", 1}),
                         [](const auto& info) {
                             // Index 5 is the first digit of the code's number, 5 for 5574 and 3
                             // for 356. The code itself cannot be used, as spaces and hyphens are
                             // not allowed in test names.
                             return std::string(info.param.code[5] == '5' ? "Tcvn5574" : "Tcvn356") +
                                    (info.param.biaxial ? "Biaxial" : "PerDirection");
                         });

} // namespace
} // namespace kp::drawing
