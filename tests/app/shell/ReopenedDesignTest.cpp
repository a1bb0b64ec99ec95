// Designing on one day and arranging on the next: the harsh generated building (9 m spans, heavy loads, one
// beam too small for its load, the columns designed under biaxial bending, each group represented by its
// upper beam) designed by both codes,
// its beams and columns drawn by the storey drawing command over a stand-in for the main window, saved to its
// project file, and reopened in a new run of the program through the open command. "Tự động bố trí thép"
// of the beams and of the columns, through the calls their commands make after the dialogs' OK, then carries
// what the design asks exactly as it did before the save: the design's stirrups and failed sections at every
// station, the biaxial columns' total area; a failed station is still marked "P/H". With a member moved after
// the run the arrangements say so first and take no design value.

#include "FakeShellHost.h"
#include "KpBuildPaths.h"

#include "app/input/display/DisplayDialogCommands.h"
#include "app/reinforcement/LenhDam.h"
#include "app/reinforcement/ui/LenhThepCot.h"
#include "app/shell/CommandAreas.h"
#include "app/shell/DrawingCommands.h"
#include "app/view/ModelViews.h"
#include "app/view/ViewControl.h"
#include "drawing/arrangement/BarArea.h"
#include "drawing/services/DesignCarry.h"
#include "platform/cad/model/Document.h"
#include "platform/ui/Notifier.h"
#include "tests/app/project/RunFingerprintKept.h"
#include "tests/drawing/arrangement/HarshBuilding.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"
#include "tests/platform/cad/model/DocumentTexts.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kp::test {
namespace {

namespace fs = std::filesystem;
namespace harsh = drawing::harsh;

// The single-beam names of a storey's beams.
std::vector<std::string> names(const KArrDamLT& dams) {
    std::vector<std::string> v;
    for (const Kdamlt& d : dams) v.push_back(d.TenDam_Don);
    return v;
}

std::vector<std::string> names(const KDuLieuCot& cot) {
    std::vector<std::string> v;
    for (std::size_t c = 1; c < cot.mtcot.size(); ++c) v.push_back(cot.mtcot[c].tencot);
    return v;
}

// What the beam arrangement gives a beam: its bars, side bars, stirrup zones, hangers and the parameters it
// settles.
bool sameArrangement(const Kdamlt& a, const Kdamlt& b) {
    if (a.ThepTren != b.ThepTren || a.ThepDuoi != b.ThepDuoi || a.ThepCT != b.ThepCT || a.ThDai != b.ThDai ||
        a.ThongSoThietKe != b.ThongSoThietKe || a.Nhip.size() != b.Nhip.size())
        return false;
    for (std::size_t s = 0; s < a.Nhip.size(); ++s)
        if (a.Nhip[s].damphu != b.Nhip[s].damphu || a.Nhip[s].DaCoThepCT != b.Nhip[s].DaCoThepCT) return false;
    return true;
}

// The design values of every section (entry 0 of the lists holds none).
void expectSameColumnDesign(const KDuLieuCot& a, const KDuLieuCot& b) {
    ASSERT_EQ(a.mtcot.size(), b.mtcot.size());
    for (std::size_t c = 1; c < a.mtcot.size(); ++c) {
        ASSERT_EQ(a.mtcot[c].MCthep.size(), b.mtcot[c].MCthep.size());
        for (std::size_t k = 1; k < a.mtcot[c].MCthep.size(); ++k) {
            SCOPED_TRACE(b.mtcot[c].tencot + " storey " + std::to_string(k));
            const KmcThepCot& x = a.mtcot[c].MCthep[k];
            const KmcThepCot& y = b.mtcot[c].MCthep[k];
            EXPECT_EQ(x.KctdTK, y.KctdTK);
            EXPECT_EQ(x.DkDaiTK, y.DkDaiTK);
            EXPECT_EQ(x.ThietKeXien, y.ThietKeXien);
            // The project stores the areas at single precision.
            for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(x.DTThepMax[i], y.DTThepMax[i], 1e-3 * y.DTThepMax[i]);
        }
    }
}

// What the column arrangement gives every section: its bars and stirrups with their grid.
void expectSameColumnArrangement(const KDuLieuCot& a, const KDuLieuCot& b) {
    ASSERT_EQ(a.mtcot.size(), b.mtcot.size());
    for (std::size_t c = 1; c < a.mtcot.size(); ++c) {
        ASSERT_EQ(a.mtcot[c].MCthep.size(), b.mtcot[c].MCthep.size());
        EXPECT_EQ(a.mtcot[c].ThongSoThietKe, b.mtcot[c].ThongSoThietKe);
        for (std::size_t k = 1; k < a.mtcot[c].MCthep.size(); ++k) {
            SCOPED_TRACE(b.mtcot[c].tencot + " storey " + std::to_string(k));
            const KmcThepCot& x = a.mtcot[c].MCthep[k];
            const KmcThepCot& y = b.mtcot[c].MCthep[k];
            EXPECT_EQ(x.Thep, y.Thep);
            EXPECT_EQ(x.Thepdai, y.Thepdai);
            EXPECT_EQ(x.slth, y.slth);
            EXPECT_EQ(x.sltb, y.sltb);
        }
    }
}

// The harsh building designed into a working database of its own and opened in the stand-in as the program
// holds it after the run.
class ReopenedDesign : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_previous = ui::setNotifier(&notifier);
        ASSERT_TRUE(harsh::design(b, GetParam(), 1, true)) << "the building could not be designed";
        w.project() = b.tables;
        keepRunFingerprint(w.project(), b.db);
        w.project().HS.HSmm = harsh::kMm;
        w.setTepCSDLLamViec(b.db);
        w.setDaMoCongTrinh(true);
        w.HeThong().Files.TepHeThong = heThongFile();
        norvikcad::StartDtDrawDll(w.drawingState());
    }
    void TearDown() override { ui::setNotifier(m_previous); }

    // The storey drawing command: the beams of storey `tang` or the column sheet.
    bool draw(input::KieuBanVe kieu, int tang) {
        input::DisplayContext c{w.project(), *w.views().DoHoa(), w.DuLieuForm(), {}, nullptr};
        return DrawingCommands(w).veTheoTang(c, kieu, tang, {});
    }
    // The groups' representatives are the upper storey's beams, so the storeys below have no beam of their
    // own to show: their drawing says so and draws nothing. The upper storey and the column sheet are drawn.
    void drawAll() {
        for (int k = 1; k < harsh::kStoreys; ++k) EXPECT_FALSE(draw(input::KieuBanVe::Dam, k)) << k;
        ASSERT_TRUE(draw(input::KieuBanVe::Dam, harsh::kStoreys));
        ASSERT_TRUE(draw(input::KieuBanVe::Cot, 1));
    }
    // "Tự động bố trí thép" of every beam of every storey and of every column stack, as the commands do after
    // their dialogs' OK with the dialogs' initial values.
    void arrangeAll() {
        ProjectTables& p = w.project();
        for (int k = 1; k <= harsh::kStoreys; ++k)
            tuDongBoTriCacDam(p, w.drawingState(), w.TepCSDLLamViec(), k, names(p.DuLieuDamLT[k]),
                              w.DuLieuForm().DLFormTuDongBoTriThepDam);
        tuDongBoTriCotTheoThietKe(p, w.drawingState(), w.TepCSDLLamViec(), names(p.DuLieuCot),
                                  w.DuLieuForm().DLFormTuDongBoTriThepCot);
    }
    // Saved to its project file, then opened in a new run of the program.
    void saveAndReopen() {
        w.project().CongTrinh.TepVesk = (b.dir / "Harsh.tzk").string();
        ASSERT_TRUE(ProjectLifeCycle(w).tbGhiTepClick());
        w.project() = ProjectTables{};
        norvikcad::StartDtDrawDll(w.drawingState());
        ASSERT_TRUE(ProjectLifeCycle(w).OpenExittingFileFromMRU((b.dir / "Harsh.tzk").string()));
        ASSERT_EQ(w.project().DuLieuDamLT.size(), harsh::kStoreys + 1u);
    }

    QApplication& app = shellAloneApp(); // before the views of the stand-in
    ui::RecordingNotifier notifier;
    harsh::DesignedBuilding b;
    FakeShellHost w;

private:
    ui::Notifier* m_previous = nullptr;
};

TEST_P(ReopenedDesign, TheArrangementCarriesTheDesignAfterTheProjectIsReopened) {
    ASSERT_NO_FATAL_FAILURE(drawAll());
    const ProjectTables drawn = w.project();
    // The design as the first drawing carried it: stirrups at every station, a failed one, biaxial columns.
    int stations = 0, failed = 0, biaxial = 0;
    for (const KArrDamLT& tang : drawn.DuLieuDamLT)
        for (const Kdamlt& d : tang)
            for (const KNhip& n : d.Nhip) {
                stations += static_cast<int>(n.UDaiMC.size());
                for (bool f : n.MCPhaHoai) failed += f;
            }
    for (const KCOT& c : drawn.DuLieuCot.mtcot)
        for (const KmcThepCot& m : c.MCthep) biaxial += m.ThietKeXien;
    ASSERT_GT(stations, 0);
    ASSERT_GT(failed, 0);
    ASSERT_GT(biaxial, 0);

    // Arranged before the save, on the drawn data.
    arrangeAll();
    const ProjectTables before = w.project();
    w.project() = drawn;

    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    ProjectTables& p = w.project();
    // Opening took the design again into every span and section, as the first drawing gave it.
    for (int k = 1; k <= harsh::kStoreys; ++k) {
        const KArrDamLT& was = drawn.DuLieuDamLT[k];
        const KArrDamLT& now = p.DuLieuDamLT[k];
        ASSERT_EQ(now.size(), was.size());
        for (std::size_t i = 0; i < was.size(); ++i)
            for (std::size_t s = 0; s < was[i].Nhip.size(); ++s) {
                SCOPED_TRACE(was[i].TenDam_Don + " span " + std::to_string(s + 1));
                EXPECT_EQ(now[i].Nhip[s].ViTriMC, was[i].Nhip[s].ViTriMC);
                EXPECT_EQ(now[i].Nhip[s].UDaiMC, was[i].Nhip[s].UDaiMC);
                EXPECT_EQ(now[i].Nhip[s].MCPhaHoai, was[i].Nhip[s].MCPhaHoai);
                EXPECT_EQ(now[i].Nhip[s].DKDaiTK, was[i].Nhip[s].DKDaiTK);
            }
    }
    expectSameColumnDesign(p.DuLieuCot, drawn.DuLieuCot);
    notifier.clear();
    arrangeAll();
    EXPECT_TRUE(notifier.messages().empty()) << notifier.messages().front().text;
    // Exactly as before the save.
    for (int k = 1; k <= harsh::kStoreys; ++k) {
        ASSERT_EQ(p.DuLieuDamLT[k].size(), before.DuLieuDamLT[k].size());
        for (std::size_t i = 0; i < before.DuLieuDamLT[k].size(); ++i)
            EXPECT_TRUE(sameArrangement(p.DuLieuDamLT[k][i], before.DuLieuDamLT[k][i]))
                << before.DuLieuDamLT[k][i].TenDam_Don;
    }
    expectSameColumnArrangement(p.DuLieuCot, before.DuLieuCot);

    // Every representative carries at every station what the design of every beam of its group asks.
    // Each beam's own design, as a drawing of its storey on a library state of its own gives it.
    std::map<std::string, Kdamlt> own;
    {
        drawing::LibraryState rieng;
        norvikcad::StartDtDrawDll(rieng);
        for (int k = 1; k <= harsh::kStoreys; ++k) {
            std::string message;
            for (const Kdamlt& d : harsh::drawStorey(rieng, b, k, message)) own[d.TenDam_Don] = d;
        }
    }
    int checked = 0;
    for (const Kdamlt& rep : p.DuLieuDamLT[harsh::kStoreys]) {
        if (!rep.HienDam) continue;
        const std::string line = rep.TenDam_Don.substr(0, rep.TenDam_Don.find('-'));
        for (int k = 1; k <= harsh::kStoreys; ++k) {
            const auto member = own.find(line + "-" + std::to_string(k));
            ASSERT_NE(member, own.end());
            checked += harsh::expectCarriesDesign(rep, member->second, member->first);
        }
    }
    EXPECT_GT(checked, 0);
    // Every biaxial section carries its total area, every stirrup the design's spacing and diameter.
    for (std::size_t c = 1; c < p.DuLieuCot.mtcot.size(); ++c)
        for (std::size_t k = 1; k < p.DuLieuCot.mtcot[c].MCthep.size(); ++k) {
            const KmcThepCot& mc = p.DuLieuCot.mtcot[c].MCthep[k];
            if (mc.bmc <= 1) continue;
            SCOPED_TRACE(p.DuLieuCot.mtcot[c].tencot + " storey " + std::to_string(k));
            double total = 0;
            for (std::size_t i = 1; i < mc.Thep.size(); ++i) total += drawing::barArea(mc.Thep[i].dk);
            if (mc.ThietKeXien) {
                EXPECT_GE(total + 0.01, mc.DTThepMax[0] + mc.DTThepMax[1] + mc.DTThepMax[2] + mc.DTThepMax[3]);
            }
            for (std::size_t i = 1; i < mc.Thepdai.size(); ++i) {
                if (mc.KctdTK > 0) {
                    EXPECT_LE(mc.Thepdai[i].kct, mc.KctdTK);
                }
                EXPECT_GE(mc.Thepdai[i].dk, mc.DkDaiTK);
            }
        }

    // The beam drawing of the reopened project marks the failed stations.
    notifier.clear();
    int marked = 0;
    ASSERT_TRUE(draw(input::KieuBanVe::Dam, harsh::kStoreys));
    marked += textCount(w.views().VDBanVe().document(), "P/H");
    EXPECT_GT(marked, 0);
}

// The stages of the drawing progress captioned `caption` begun so far.
int stagesBegun(const ui::RecordingProgress& p, const std::string& caption) {
    int n = 0;
    for (const ui::ProgressEvent& e : p.events()) n += e.kind == ui::ProgressEvent::Kind::Begin && e.text == caption;
    return n;
}

// The texts of a drawing, sorted: what its reader sees, whatever the order of drawing.
std::vector<std::string> texts(const cad::Document& doc) {
    std::vector<std::string> v;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* t = doc.item(i).as<cad::TextData>()) v.push_back(t->text);
    std::sort(v.begin(), v.end());
    return v;
}

// The column sheet of a reopened project is drawn once: its stored data are compared with the columns the model
// gives without a sheet of their own, then drawn; a second drawing of the same project draws once again. The
// sheet shows what the sheet drawn before the save showed.
TEST_P(ReopenedDesign, TheColumnSheetOfAReopenedProjectIsDrawnOnce) {
    const std::string sheet = "Đang tiến hành vẽ cột...";
    const std::string data = "Đang tiến hành xử lý số liệu vẽ cột...";
    ASSERT_NO_FATAL_FAILURE(drawAll()); // the column sheet last, built afresh
    const std::vector<std::string> drawn = texts(w.views().VDBanVe().document());
    ASSERT_FALSE(drawn.empty());

    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        w.progress = ui::RecordingProgress{};
        ASSERT_TRUE(draw(input::KieuBanVe::Cot, 1));
        EXPECT_EQ(stagesBegun(w.progress, data), 1) << "the model's columns built once, to compare";
        EXPECT_EQ(stagesBegun(w.progress, sheet), 1);
        EXPECT_EQ(texts(w.views().VDBanVe().document()), drawn);
    }
}

TEST_P(ReopenedDesign, AMemberMovedAfterTheRunIsToldAndTheArrangementTakesNoDesignValues) {
    ASSERT_NO_FATAL_FAILURE(drawAll());
    arrangeAll();
    const ProjectTables carried = w.project();
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    ProjectTables& p = w.project();
    // The upper corner at (22, 9) moved 300 mm along X after the run: its beams and column moved with it.
    bool moved = false;
    for (T3DPoint& n : p.model.MangNut)
        if (n.x == harsh::kX.back() && n.y == harsh::kY.back() && n.z > 10) {
            n.x += 0.3;
            moved = true;
        }
    ASSERT_TRUE(moved);

    // What the arrangement of the stored data gives without any design value: the reference.
    ProjectTables reference = p;
    const TDLFormTuDongBoTriThepDam& v = w.DuLieuForm().DLFormTuDongBoTriThepDam;
    for (int k = 1; k <= harsh::kStoreys; ++k) {
        drawing::dropBeamDesign(reference.DuLieuDamLT[k]);
        for (Kdamlt& d : reference.DuLieuDamLT[k]) {
            GanThongSoBoTriDam(d, v);
            norvikcad::TuDongBoTriThepDam(w.drawingState(), d);
        }
    }
    drawing::dropColumnDesign(reference.DuLieuCot);
    tuDongBoTriCacCot(w.drawingState(), reference.DuLieuCot, names(reference.DuLieuCot),
                      w.DuLieuForm().DLFormTuDongBoTriThepCot);

    notifier.clear();
    arrangeAll();
    // Every arrangement says so first: the beams' of the storey with drawn beams (the upper one) and the
    // columns'.
    ASSERT_EQ(notifier.messages().size(), 2u);
    for (std::size_t i = 0; i < notifier.messages().size(); ++i) {
        const std::string& text = notifier.messages()[i].text;
        EXPECT_EQ(notifier.messages()[i].kind, ui::MessageKind::Warning);
        EXPECT_EQ(text.rfind("Sơ đồ kết cấu đã thay đổi sau lần chạy thiết kế cuối cùng (", 0), 0u) << text;
        EXPECT_NE(text.find("không còn khớp với sơ đồ"), std::string::npos) << text;
        EXPECT_NE(text.find(i == 0 ? "Thép dầm được bố trí theo các thông số đã chọn và giới hạn cấu tạo"
                                                : "Thép cột được bố trí theo các thông số đã chọn và giới hạn cấu tạo"),
                  std::string::npos)
            << text;
    }
    // No design value is held or used: the arrangement is the reference's, and not the one that carried the
    // design before.
    bool differs = false;
    for (int k = 1; k <= harsh::kStoreys; ++k)
        for (std::size_t i = 0; i < p.DuLieuDamLT[k].size(); ++i) {
            const Kdamlt& d = p.DuLieuDamLT[k][i];
            SCOPED_TRACE(d.TenDam_Don);
            for (const KNhip& n : d.Nhip) {
                EXPECT_TRUE(n.ViTriMC.empty() && n.UDaiMC.empty() && n.MCPhaHoai.empty());
                EXPECT_EQ(n.DKDaiTK, 0);
            }
            EXPECT_TRUE(sameArrangement(d, reference.DuLieuDamLT[k][i]));
            differs = differs || d.ThDai != carried.DuLieuDamLT[k][i].ThDai;
        }
    EXPECT_TRUE(differs) << "the design's stirrups would have made no difference";
    for (const KCOT& c : p.DuLieuCot.mtcot)
        for (const KmcThepCot& m : c.MCthep) {
            EXPECT_EQ(m.KctdTK, 0);
            EXPECT_EQ(m.DkDaiTK, 0);
            EXPECT_FALSE(m.ThietKeXien);
        }
    expectSameColumnArrangement(p.DuLieuCot, reference.DuLieuCot);
}

// The faces of a section whose bars carry what they were arranged for (DTThepMax) but less than the current
// design results ask (DTThepTK), by the face names of the sheet: rows 1 and slth of the bar grid, grid columns
// 1 and sltb, a corner bar on both of its faces; the whole section where the design took it under biaxial
// bending. A face is short from half a mm2 on, as the warnings round.
std::vector<std::string> matThieuTheoThietKeMoi(const KmcThepCot& m) {
    std::vector<std::string> v;
    const auto dienTich = [&](auto tren) {
        double a = 0;
        for (std::size_t i = 1; i < m.Thep.size(); ++i)
            if (tren(m.Thep[i]))
                a += drawing::barArea(m.Thep[i].dk);
        return a;
    };
    const auto xet = [&](const char* mat, double moi, double cu, double coDat) {
        if (moi >= coDat + 0.5 && cu < coDat + 0.5)
            v.push_back(mat);
    };
    const auto& tk = m.DTThepTK;
    const auto& cu = m.DTThepMax;
    xet("cạnh dưới (phương 3)", tk[0], cu[0], dienTich([](const KThep& t) { return t.idh == 1; }));
    xet("cạnh trên (phương 3)", tk[1], cu[1], dienTich([&](const KThep& t) { return t.idh == m.slth; }));
    xet("cạnh trái (phương 2)", tk[2], cu[2], dienTich([](const KThep& t) { return t.idc == 1; }));
    xet("cạnh phải (phương 2)", tk[3], cu[3], dienTich([&](const KThep& t) { return t.idc == m.sltb; }));
    if (m.ThietKeXien)
        xet("toàn tiết diện", tk[0] + tk[1] + tk[2] + tk[3], cu[0] + cu[1] + cu[2] + cu[3],
            dienTich([](const KThep&) { return true; }));
    return v;
}

// The sheets drawn from bars arranged for one run, after the code is switched and the design run again (the wind
// and the live loads half as heavy again, so that the members ask more), without "Khởi tạo lại số liệu vẽ": the
// bars stay as they were; every column face they no longer carry is named under its section on the sheet, in the
// file "Xuất bản vẽ sang CAD" writes and in the message after the drawing; every beam station they no longer
// carry is marked "P/H" on the elevation and in the file, and its beam, span and face named after the drawing.
TEST_P(ReopenedDesign, ASheetFromBarsOfAnEarlierRunNamesTheFacesTheNewRunAsksMoreOf) {
    ASSERT_NO_FATAL_FAILURE(drawAll()); // the columns arranged for the first run
    const KDuLieuCot truoc = w.project().DuLieuCot;
    const std::vector<KArrDamLT> damTruoc = w.project().DuLieuDamLT;
    const std::string damTieuDe = "Thép của các dầm sau được bố trí cho lần thiết kế trước";
    // Drawn again from the saved bars on the run they were arranged for: nothing of the kind to tell.
    notifier.clear();
    ASSERT_TRUE(draw(input::KieuBanVe::Dam, harsh::kStoreys));
    EXPECT_FALSE(notifier.contains(damTieuDe));
    const int phTruoc = textCount(w.views().VDBanVe().document(), "P/H");

    const char* khac = std::string(GetParam()) == "TCVN 5574-91" ? "TCVN 356-2005" : "TCVN 5574-91";
    harsh::DesignedBuilding moi;
    ASSERT_TRUE(harsh::design(moi, khac, 1, true, [](ProjectTables& t) {
        for (TGraphLine& th : t.model.MangThanh)
            if (th.TT.size() > 1)
                th.TT[1].Tai[1].f1 *= 1.5, th.TT[1].Tai[1].f2 *= 1.5;
        for (T3DPoint& n : t.model.MangNut)
            for (std::size_t c = 2; c < n.TT.size(); ++c)
                n.TT[c].fx *= 1.5;
    })) << "the building could not be designed again";
    w.project() = moi.tables;
    keepRunFingerprint(w.project(), moi.db);
    w.project().HS.HSmm = harsh::kMm;
    w.project().DuLieuCot = truoc;
    w.project().DuLieuDamLT = damTruoc;
    w.setTepCSDLLamViec(moi.db);
    notifier.clear();
    ASSERT_TRUE(draw(input::KieuBanVe::Cot, 1));

    // The saved bars are drawn as they were; the sections carry the new run's areas beside them.
    const KDuLieuCot& ve = w.project().DuLieuCot;
    ASSERT_EQ(ve.mtcot.size(), truoc.mtcot.size());
    std::vector<std::string> thieu;
    int matCatThieu = 0, coThietKe = 0;
    for (std::size_t c = 1; c < ve.mtcot.size(); ++c)
        for (std::size_t k = 1; k < ve.mtcot[c].MCthep.size(); ++k) {
            const KmcThepCot& m = ve.mtcot[c].MCthep[k];
            EXPECT_EQ(m.Thep.size(), truoc.mtcot[c].MCthep[k].Thep.size());
            for (std::size_t i = 1; i < m.Thep.size() && i < truoc.mtcot[c].MCthep[k].Thep.size(); ++i)
                EXPECT_EQ(m.Thep[i].dk, truoc.mtcot[c].MCthep[k].Thep[i].dk);
            coThietKe += m.DTThepTK != std::array<double, 4>{};
            const std::vector<std::string> mat = matThieuTheoThietKeMoi(m);
            matCatThieu += mat.empty() ? 0 : 1;
            for (const std::string& f : mat)
                thieu.push_back(ve.mtcot[c].tencot + " - " + ve.mttang[k].tentang + ", " + f + ": thiếu ");
        }
    ASSERT_GT(coThietKe, 0) << "the new run's areas reach the saved sections";
    ASSERT_GT(matCatThieu, 0) << "the new run asks more of some face";

    // In the message after the drawing.
    const std::string tieuDe = "Thép của các tiết diện cột sau được bố trí cho lần thiết kế trước";
    ASSERT_TRUE(notifier.contains(tieuDe));
    std::string tb;
    for (const auto& msg : notifier.messages())
        if (msg.text.starts_with(tieuDe))
            tb = msg.text;
    for (const std::string& t : thieu)
        EXPECT_NE(tb.find("\n" + t), std::string::npos) << t << "\n" << tb;
    EXPECT_EQ(static_cast<std::size_t>(std::count(tb.begin(), tb.end(), '\n')), thieu.size()) << tb;

    // On the sheet: the note under every such section, one line a face.
    const std::string ghiChu = "THÉP BỐ TRÍ CHO LẦN THIẾT KẾ TRƯỚC, THIẾU SO VỚI THIẾT KẾ HIỆN TẠI:";
    EXPECT_EQ(textCount(w.views().VDBanVe().document(), ghiChu), matCatThieu);

    // In the exported file, read back by the independent reader.
    cad::Document& banVe = w.views().VDBanVe().document();
    for (int i = 0; i < banVe.count(); ++i)
        banVe.item(i).label = "e" + std::to_string(i);
    w.activeWindow = 3;
    w.nextFile = (moi.dir / "cot").string();
    DrawingCommands(w).midxftocad1Click();
    const auto back = readDxfBack((moi.dir / "cot.DXF").string());
    ASSERT_EQ(back.at("#status"), "0") << back.at("#output").substr(0, 2000);
    const std::string& out = back.at("#output");
    const auto soLan = [](const std::string& tep, const std::string& chu) {
        int n = 0;
        for (std::size_t o = tep.find(".text\t" + chu + "\n"); o != std::string::npos;
             o = tep.find(".text\t" + chu + "\n", o + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(soLan(out, ghiChu), matCatThieu);

    // The beams of the upper storey from their saved bars: the new run's shortfalls marked and named.
    notifier.clear();
    ASSERT_TRUE(draw(input::KieuBanVe::Dam, harsh::kStoreys));
    for (int k = 1; k <= harsh::kStoreys; ++k)
        for (std::size_t i = 0; i < damTruoc[k].size() && i < w.project().DuLieuDamLT[k].size(); ++i) {
            EXPECT_EQ(w.project().DuLieuDamLT[k][i].ThepTren, damTruoc[k][i].ThepTren);
            EXPECT_EQ(w.project().DuLieuDamLT[k][i].ThepDuoi, damTruoc[k][i].ThepDuoi);
        }
    ASSERT_TRUE(notifier.contains(damTieuDe));
    std::string tbDam;
    for (const auto& msg : notifier.messages())
        if (msg.text.starts_with(damTieuDe))
            tbDam = msg.text;
    EXPECT_NE(tbDam.find("\n - Dầm "), std::string::npos) << tbDam;
    const int phSau = textCount(w.views().VDBanVe().document(), "P/H");
    EXPECT_GT(phSau, phTruoc);
    cad::Document& damVe = w.views().VDBanVe().document();
    for (int i = 0; i < damVe.count(); ++i)
        damVe.item(i).label = "e" + std::to_string(i);
    w.nextFile = (moi.dir / "dam").string();
    DrawingCommands(w).midxftocad1Click();
    const auto damTep = readDxfBack((moi.dir / "dam.DXF").string());
    ASSERT_EQ(damTep.at("#status"), "0") << damTep.at("#output").substr(0, 2000);
    EXPECT_EQ(soLan(damTep.at("#output"), "P/H"), phSau);
}

INSTANTIATE_TEST_SUITE_P(BothCodes, ReopenedDesign, ::testing::Values("TCVN 356-2005", "TCVN 5574-91"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param[5] == '3' ? "TCVN356" : "TCVN5574");
                         });

} // namespace
} // namespace kp::test
