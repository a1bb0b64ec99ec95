// The drawings of the storey view from the main window on the designed sample building: the structural
// floor plan, the foundation plan with the generation of footings and tie beams and "Thể hiện bản vẽ móng",
// the beam and the column drawings with their kept data, the way back to the scheme, the DXF export of the
// floor plan, drawings with nothing to show, the items that follow the drawing on show, and a beam drawing of
// a model changed since the run.
//
// Every test opens a copy of the designed sample (DesignedSample.h). With KP_GRAB_DIR set the main window is
// saved after each drawing.

#include "DesignedSample.h"

#include "../input/DialogTestSupport.h"

#include "app/input/display/TFormXemtheotang.h"
#include "app/project/DesignResultsCheck.h"
#include "shared/model/GanParallelVaTinhTrungDiem.h"
#include "shared/naming/DanhTenTuDong.h"
#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "platform/cad/model/NameCompare.h"
#include "platform/cad/render/QtTextMetrics.h"
#include "platform/cad/view/CadView.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"
#include "tests/app/input/display/StoreyDialogDriver.h"
#include "tests/drawing/TextOverlaps.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kp::test {
namespace {

using input::test::click;

void onModal(const char* name, std::function<void(QDialog*)> action, int ms = 10000) {
    input::test::onModal(name, std::move(action), ms);
}

int countOf(const cad::Document& doc, cad::EntityKind kind, const std::string& layer, int colour = -1) {
    int n = 0;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        n += e.kind() == kind && cad::sameName(e.layer, layer) && (colour < 0 || e.color == colour);
    }
    return n;
}

class StoreyDrawings : public DesignedSampleTest {
protected:
    Model& model() { return window().project().model; }
    TDoHoa& doHoa() { return *window().views().DoHoa(); }
    cad::Document& drawing() { return window().views().VDBanVe().document(); }
    int storeyAt(double level) {
        for (std::size_t i = 0; i < model().MangTang.size(); ++i)
            if (std::fabs(model().MangTang[i].ToaDo - level) < 1e-6) return static_cast<int>(i);
        return -1;
    }
    bool drawingWindowShown() {
        for (QMdiSubWindow* s : window().findChildren<QMdiSubWindow*>())
            if (s->widget() == &window().views().formBanVe()) return s->isVisible();
        return false;
    }

    // Runs `item` (a storey-view item) with the storey `storey` and the mode button `mode` chosen in the dialog;
    // `more` ticks the boxes before OK.
    void drawStorey(const char* item, int storey, const char* mode, std::function<void(QDialog*)> more = {}) {
        onModal("TFormXemtheotang", [storey, mode, more](QDialog* d) {
            chooseStoreyAndKind(d, storey, mode);
            if (more) more(d);
            click(d, "Bt_DongY");
        });
        QAction* a = window().item(item);
        ASSERT_NE(a, nullptr) << item;
        a->setEnabled(true);
        a->trigger();
        QApplication::processEvents();
    }
    static std::function<void(QDialog*)> tick(std::vector<const char*> boxes) {
        return [boxes](QDialog* d) {
            for (const char* b : boxes) {
                auto* box = d->findChild<QCheckBox*>(b);
                if (!box->isChecked()) box->click();
            }
        };
    }
    void expectQuiet(const char* step) {
        for (const auto& m : notifier.messages()) ADD_FAILURE() << step << ": message \"" << m.text << "\"";
        notifier.clear();
    }
};

// The floor plan of the storey at 3.9 m as the floor-plan drawing makes it.
void expectFloorPlan(const cad::Document& doc) {
    EXPECT_TRUE(hasText(doc, "%%uMẶT BẰNG KẾT CẤU CAO ĐỘ +3.900"));
    int axisLines = 0;
    for (int i = 0; i < doc.count(); ++i) axisLines += doc.item(i).lineType == 999;
    EXPECT_EQ(axisLines, 7);
    EXPECT_EQ(countOf(doc, cad::EntityKind::Circle, "Axis"), 7);
    EXPECT_EQ(countOf(doc, cad::EntityKind::Rect, "Bao"), 12);  // the column sections
    EXPECT_EQ(countOf(doc, cad::EntityKind::Text, "Text", 4), 12); // their names
    int labels = 0;
    for (int i = 0; i < doc.count(); ++i) labels += doc.item(i).xdata.find("Ten dam") != nullptr;
    EXPECT_EQ(labels, 7);
    EXPECT_TRUE(hasText(doc, "Cấu kiện"));
    EXPECT_TRUE(hasText(doc, "Số lượng"));
}

// No two texts of the drawing shown cover each other (the document's text extents).
void expectNoOverlappingTexts(const cad::Document& doc, const char* what) {
    const std::vector<std::string> overlaps = kp::testing::overlappingTexts(doc);
    for (std::size_t i = 0; i < overlaps.size() && i < 20; ++i) ADD_FAILURE() << what << ": " << overlaps[i];
    EXPECT_TRUE(overlaps.empty()) << what << ": " << overlaps.size() << " overlaps";
}

// Once the drawing window has its size, its first view shows every text of the drawing whole: each text's
// and dimension text's box, measured with the fonts the window paints with, lies inside the view.
void expectEveryTextInView(cad::CadView& v, cad::Document& doc, const char* what) {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const cad::TextMetrics* before = &doc.textMetrics();
    const cad::QtTextMetrics painted;
    doc.setTextMetrics(&painted);
    const std::vector<kp::testing::PlacedText> texts = kp::testing::placedTexts(doc);
    doc.setTextMetrics(before);
    ASSERT_FALSE(texts.empty()) << what;
    int outside = 0;
    for (const kp::testing::PlacedText& t : texts)
        for (const cad::Point3 corner : {t.box.min, t.box.max}) {
            const cad::Point3 p = v.viewport().toScreen(corner);
            if (p.x >= -0.5 && p.x <= v.width() + 0.5 && p.y >= -0.5 && p.y <= v.height() + 0.5) continue;
            if (++outside <= 10)
                ADD_FAILURE() << what << ": \"" << t.text << "\" reaches (" << p.x << ", " << p.y << ") of a "
                              << v.width() << " x " << v.height() << " view";
        }
    EXPECT_EQ(outside, 0) << what;
}

TEST_F(StoreyDrawings, TheFloorPlanEntersTheDrawingModeAndTheSchemeLeavesIt) {
    const int k = storeyAt(3.9);
    ASSERT_GE(k, 0);
    doHoa().HienThiDoHoaSan = true;
    window().setCongTrinhThayDoi(false);
    drawStorey("miMBKC", k, "RadMatBangKC");
    expectQuiet("floor plan");
    // The first view shows the whole drawing with its tables, once the window has its size.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    {
        cad::CadView& v = window().views().formBanVe().view();
        const cad::Extents x = drawing().extents();
        ASSERT_FALSE(x.isEmpty());
        for (const cad::Point3 corner : {x.min, x.max}) {
            const cad::Point3 p = v.viewport().toScreen(corner);
            EXPECT_GE(p.x, -0.5);
            EXPECT_LE(p.x, v.width() + 0.5);
            EXPECT_GE(p.y, -0.5);
            EXPECT_LE(p.y, v.height() + 0.5);
        }
    }
    expectEveryTextInView(window().views().formBanVe().view(), drawing(), "floor plan");
    // The main window narrowed while the drawing shows whole: the drawing window follows and still shows it.
    window().resize(window().width() - 40, window().height());
    expectEveryTextInView(window().views().formBanVe().view(), drawing(), "floor plan in a narrower window");
    grabIfAsked("storey-01-floor-plan");
    EXPECT_TRUE(window().DangCheDoBanVe());
    EXPECT_TRUE(drawingWindowShown());
    EXPECT_EQ(doHoa().CheDoVe, eCheDoBanVe::eMBKC);
    EXPECT_EQ(doHoa().Cp.Plane, "XY");
    EXPECT_EQ(doHoa().Cp.CposZ, k);
    expectFloorPlan(drawing());
    EXPECT_TRUE(window().CongTrinhThayDoi());
    EXPECT_EQ(itemState("miTheHienBVMong"), 0);
    EXPECT_EQ(itemState("miThongKeThepDam"), 0);
    EXPECT_EQ(itemState("miThongKeThepCot"), 0);
    // The model views show the plain scheme beside the drawing: no slabs, no loads.
    EXPECT_FALSE(doHoa().HienThiDoHoaSan);
    EXPECT_EQ(doHoa().HienThiSoDo2D, eTheHienSoDo::eSoDo);
    EXPECT_EQ(doHoa().HienThiSoDo3D, eTheHienSoDo::eSoDo);

    // "Sơ đồ kết cấu" leaves the drawing mode.
    window().item("miSDKC")->setEnabled(true);
    window().item("miSDKC")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(window().DangCheDoBanVe());
    EXPECT_FALSE(drawingWindowShown());
    EXPECT_EQ(doHoa().CheDoVe, eCheDoBanVe::eSoDoKC);
    EXPECT_EQ(itemState("miThemTam"), 1);

    // The drawing window's own item reaches the same command (the dialog opens on the storey of the working
    // plane), the plan drawn afresh.
    drawing().eraseAll();
    QAction* tbMBKC = window().views().formBanVe().findChild<QAction*>("tbMBKC");
    ASSERT_NE(tbMBKC, nullptr);
    onModal("TFormXemtheotang", [](QDialog* d) {
        EXPECT_TRUE(d->findChild<QRadioButton*>("RadMatBangKC")->isChecked());
        click(d, "Bt_DongY");
    });
    tbMBKC->setEnabled(true);
    tbMBKC->trigger();
    QApplication::processEvents();
    expectQuiet("floor plan again");
    EXPECT_TRUE(window().DangCheDoBanVe());
    expectFloorPlan(drawing());
}

TEST_F(StoreyDrawings, TheFloorPlanIsExportedWithItsVietnameseTextsAndLeftUnchanged) {
    const int k = storeyAt(3.9);
    ASSERT_GE(k, 0);
    drawStorey("miMBKC", k, "RadMatBangKC");
    window().KichHoatCuaSo("TFrmBanVe");
    QApplication::processEvents();
    ASSERT_TRUE(window().LaCuaSoHoatDong("TFrmBanVe"));
    cad::Document& doc = drawing();
    // Labels the read-back finds the texts by.
    std::map<std::string, int> layerCounts;
    for (int i = 0; i < doc.count(); ++i) {
        cad::Entity& e = doc.item(i);
        ++layerCounts[doc.layerOf(e).name];
        const auto* t = e.as<cad::TextData>();
        if (!t) continue;
        if (t->text == "%%uMẶT BẰNG KẾT CẤU CAO ĐỘ +3.900") e.label = "title";
        if (t->text == "Cấu kiện") e.label = "header1";
        if (t->text == "Số lượng") e.label = "header3";
    }
    const int before = doc.count();
    // Every layer locked in the document: the file unlocks all but the first, the document keeps its locks.
    std::vector<std::string> layers;
    for (const cad::Layer& l : doc.layers()) layers.push_back(l.name);
    for (const std::string& name : layers) doc.findLayer(name)->locked = true;
    nextFile = (projects() / "mat bang").string();
    notifier.clear();
    window().item("midxftocad1")->setEnabled(true);
    window().item("midxftocad1")->trigger();
    QApplication::processEvents();
    const fs::path written = projects() / "mat bang.DXF";
    ASSERT_TRUE(fs::exists(written));
    EXPECT_EQ(notifier.count("Xuất bản vẽ thành công!"), 1);
    std::map<std::string, std::string> v = readDxfBack(written.string());
    EXPECT_EQ(v["#status"], "0") << v["#output"];
    EXPECT_EQ(v["audit.errors"], "0");
    EXPECT_EQ(v["title.text"], "%%uMẶT BẰNG KẾT CẤU CAO ĐỘ +3.900");
    EXPECT_EQ(v["header1.text"], "Cấu kiện");
    EXPECT_EQ(v["header3.text"], "Số lượng");
    EXPECT_EQ(doc.count(), before);
    EXPECT_TRUE(hasText(doc, "%%uMẶT BẰNG KẾT CẤU CAO ĐỘ +3.900"));
    ASSERT_GT(layers.size(), 2u);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        EXPECT_EQ(v["layer." + layers[i] + ".locked"], i == 0 ? "1" : "0") << layers[i];
        EXPECT_TRUE(doc.findLayer(layers[i])->locked) << layers[i];
    }
    // The report window showed the export's progress and is closed again.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("kp::Tformbaocao")) {
            EXPECT_FALSE(w->isVisible());
        }
}

// The footing and tie-beam definitions the generation hands out, when the sample holds none; the name of the
// tie-beam section. The footing placements are cleared (they would keep the dialog from generating).
std::string prepareFoundationGeneration(ProjectTables& p) {
    Model& m = p.model;
    if (p.foundations.DsMongDon_Coc.empty()) {
        TMongDon_Coc f;
        f.Ten = "MD-THU";
        p.foundations.DsMongDon_Coc.push_back(f);
    }
    bool coGiang = false;
    for (const TTietDien& t : m.DsTietDien) coGiang = coGiang || t.GiangMong;
    if (!coGiang) {
        TTietDien g = m.DsTietDien.front();
        g.TenTietDien = g.TenTietDienCu = "GM-THU";
        g.GiangMong = true;
        m.DsTietDien.push_back(g);
    }
    std::string giang;
    for (const TTietDien& t : m.DsTietDien)
        if (t.GiangMong && giang.empty()) giang = t.TenTietDien;
    p.foundations.DsMangMongDon_Coc.clear();
    return giang;
}

constexpr const char* kTieBeamQuestion =
    "Công trình đang ở trạng thái khóa sau lần chạy thiết kế.\rTự động phát sinh hệ giằng móng sẽ thêm 17 thanh "
    "giằng móng vào sơ đồ kết cấu; kết quả thiết kế sẽ không còn khớp với sơ đồ cho đến khi chạy lại Thiết kế "
    "cấu kiện.\rBạn có muốn phát sinh hệ giằng móng không?";

TEST_F(StoreyDrawings, TheFoundationDrawingGeneratesFootingsAndTieBeamsAndDrawsTheirPlan) {
    ProjectTables& p = window().project();
    const std::string giang = prepareFoundationGeneration(p);
    const std::size_t members = model().MangThanh.size();
    ASSERT_TRUE(p.DaChayThietKe) << "the designed sample is locked by its run";
    ASSERT_TRUE(checkDesignResults(p, window().TepCSDLLamViec(), DesignedKind::Beams).current());

    // The project is locked: the tie beams are added once the user agrees, and the user is told what was made.
    notifier.scriptAnswer(ui::Answer::Yes);
    drawStorey("miBanVeMong", 0, "RadBanVeMong", tick({"ChkTDPhatSinhMong", "ChkTDPhatSinhGiang"}));
    ASSERT_EQ(notifier.messages().size(), 2u);
    EXPECT_TRUE(notifier.messages()[0].question);
    EXPECT_EQ(notifier.messages()[0].text, kTieBeamQuestion);
    EXPECT_EQ(notifier.messages()[1].kind, ui::MessageKind::Information);
    EXPECT_EQ(notifier.messages()[1].text,
              "Đã phát sinh 12 móng tại các nút có liên kết của tầng.\rĐã thêm 17 thanh giằng móng vào sơ đồ kết "
              "cấu.\rKết quả thiết kế không còn khớp với sơ đồ kết cấu cho đến khi chạy lại Thiết kế cấu kiện.");
    notifier.clear();
    EXPECT_TRUE(window().CongTrinhThayDoi());
    expectEveryTextInView(window().views().formBanVe().view(), drawing(), "foundation plan");
    grabIfAsked("storey-02-foundation-plan");
    EXPECT_TRUE(window().DangCheDoBanVe());
    EXPECT_EQ(doHoa().CheDoVe, eCheDoBanVe::eMongDon_Coc);

    const auto& placed = p.foundations.DsMangMongDon_Coc;
    ASSERT_EQ(placed.size(), 12u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placed[i].TenNhom, "@CHUADATTEN");
        EXPECT_EQ(placed[i].KieuMong, p.foundations.DsMongDon_Coc[0].Ten);
        EXPECT_NE(placed[i].TenMong, "M1");
        EXPECT_EQ(placed[i].HienThi, i < 3);
    }
    ASSERT_EQ(model().MangThanh.size(), members + 17);
    for (std::size_t i = members; i < model().MangThanh.size(); ++i) {
        EXPECT_EQ(model().MangThanh[i].TD, giang);
        EXPECT_EQ(model().MangThanh[i].SoMC, 3);
        EXPECT_FALSE(model().MangThanh[i].TenDamMe.empty());
    }
    EXPECT_TRUE(hasText(drawing(), "%%uMẶT BẰNG MÓNG"));
    EXPECT_EQ(itemState("miTheHienBVMong"), 1);
    EXPECT_EQ(itemState("miThongKeThepDam"), 0);
    EXPECT_EQ(itemState("miThongKeThepCot"), 0);

    // "Thể hiện bản vẽ móng" with both boxes: the plan again and the details beside it.
    const int planOnly = drawing().count();
    onModal("TFormTheHienBanVeMong", [](QDialog* d) {
        for (QCheckBox* b : d->findChildren<QCheckBox*>())
            if (!b->isChecked()) b->click();
        d->accept();
    });
    window().item("miTheHienBVMong")->trigger();
    QApplication::processEvents();
    expectQuiet("foundation details");
    grabIfAsked("storey-03-foundation-details");
    EXPECT_TRUE(hasText(drawing(), "%%uMẶT BẰNG MÓNG"));
    expectNoOverlappingTexts(drawing(), "foundation details");
    EXPECT_GT(drawing().count(), planOnly);
    // The window shows the whole drawing, plan and details: zooming to the drawing changes nothing.
    cad::CadView& view = window().views().formBanVe().view();
    const cad::Extents shown = view.visibleWindow();
    view.zoom("E");
    const cad::Extents all = view.visibleWindow();
    EXPECT_NEAR(shown.min.x, all.min.x, 1e-6 * (all.max.x - all.min.x));
    EXPECT_NEAR(shown.max.x, all.max.x, 1e-6 * (all.max.x - all.min.x));
    EXPECT_NEAR(shown.min.y, all.min.y, 1e-6 * (all.max.y - all.min.y));
    EXPECT_NEAR(shown.max.y, all.max.y, 1e-6 * (all.max.y - all.min.y));

    // "Xem toàn bộ" (F4) fits the drawing window when it is the active one.
    view.zoom("S", 3.0);
    window().KichHoatCuaSo("TFrmBanVe");
    QApplication::processEvents();
    ASSERT_TRUE(window().LaCuaSoHoatDong("TFrmBanVe"));
    ASSERT_EQ(itemState("miExtends"), 1);
    window().item("miExtends")->trigger();
    const cad::Extents fitted = view.visibleWindow();
    EXPECT_NEAR(fitted.min.x, all.min.x, 1e-6 * (all.max.x - all.min.x));
    EXPECT_NEAR(fitted.max.y, all.max.y, 1e-6 * (all.max.y - all.min.y));
}

// The lengths the aligned and linear dimensions of a drawing measure, sorted (a drawing's sizes).
std::vector<long long> dimensionLengths(const cad::Document& doc) {
    std::vector<long long> out;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* d = std::get_if<cad::DimensionData>(&doc.item(i).data)) {
            const double dx = d->p2.x - d->p1.x, dy = d->p2.y - d->p1.y;
            out.push_back(std::llround(std::hypot(dx, dy)));
        }
    std::sort(out.begin(), out.end());
    return out;
}

// "Thể hiện bản vẽ móng" with one box ticked: the foundation plan ("ChkMatBangMong") or the details
// ("ChkBanVeMong").
void showFoundationDrawing(bool plan, bool details) {
    onModal("TFormTheHienBanVeMong", [plan, details](QDialog* d) {
        if (auto* b = d->findChild<QCheckBox*>("ChkMatBangMong"); b->isChecked() != plan) b->click();
        if (auto* b = d->findChild<QCheckBox*>("ChkBanVeMong"); b->isChecked() != details) b->click();
        d->accept();
    });
}

// A footing type changed after its plan was drawn: the details drawn alone show the type as it is now, the
// same sizes as details drawn after a new plan.
TEST_F(StoreyDrawings, FootingDetailsDrawnAloneShowTheFootingTypesAsTheyAreNow) {
    ProjectTables& p = window().project();
    prepareFoundationGeneration(p);
    TMongDon_Coc& type = p.foundations.DsMongDon_Coc[0];
    type.KieuMongDon = true;
    type.XMong = type.YMong = 1.5 * 1000 / p.HS.HSmm;
    type.CaoMong = 0.5 * 1000 / p.HS.HSmm;
    drawStorey("miBanVeMong", 0, "RadBanVeMong", tick({"ChkTDPhatSinhMong"}));
    notifier.clear();
    ASSERT_FALSE(p.foundations.DsMangMongDon_Coc.empty());

    showFoundationDrawing(false, true);
    window().item("miTheHienBVMong")->trigger();
    const std::vector<long long> before = dimensionLengths(drawing());
    ASSERT_FALSE(before.empty());

    type.XMong = type.YMong = 1.88 * 1000 / p.HS.HSmm;
    showFoundationDrawing(false, true);
    window().item("miTheHienBVMong")->trigger();
    const std::vector<long long> detailsAlone = dimensionLengths(drawing());
    EXPECT_NE(detailsAlone, before) << "the details show the footing type's new size";

    showFoundationDrawing(true, false);
    window().item("miTheHienBVMong")->trigger();
    showFoundationDrawing(false, true);
    window().item("miTheHienBVMong")->trigger();
    EXPECT_EQ(dimensionLengths(drawing()), detailsAlone);
    expectQuiet("foundation details");
}

TEST_F(StoreyDrawings, TheBeamDrawingNeedsAProjectFileAndKeepsItsDataUntilAskedToRebuild) {
    const int k = storeyAt(3.9);
    ASSERT_GE(k, 0);
    ProjectTables& p = window().project();
    // Without a project file the save is asked first; cancelled, nothing happens.
    const std::string tep = p.CongTrinh.TepVesk;
    p.CongTrinh.TepVesk = "Untitled";
    p.CongTrinh.Flag.DaCoSLVeDam = false;
    requests.clear();
    window().setCongTrinhThayDoi(false);
    drawStorey("miBVDam", k, "RadBanVeDam");
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_FALSE(window().DangCheDoBanVe());
    EXPECT_FALSE(p.CongTrinh.Flag.DaCoSLVeDam);
    EXPECT_FALSE(window().CongTrinhThayDoi());
    p.CongTrinh.TepVesk = tep;

    // No beam marked as shown: the first three single beams of the level are marked and drawn, and the sheet
    // says that it leaves the other four of the level out.
    const auto expectFourLeftOut = [this](const char* step) {
        ASSERT_EQ(notifier.messages().size(), 1u) << step;
        EXPECT_EQ(notifier.messages()[0].text.rfind("Đang thể hiện 3 trong 7 nhóm dầm; các nhóm khác: Dầm › Nhóm các "
                                                     "dầm › Hiển thị\rCác nhóm không thể hiện: ",
                                                     0),
                  0u)
            << step << ": " << notifier.messages()[0].text;
        notifier.clear();
    };
    for (TNhomDam& n : p.groups.DsNhomDam) n.HienThi = false;
    drawStorey("miBVDam", k, "RadBanVeDam");
    expectFourLeftOut("beam drawing");
    expectEveryTextInView(window().views().formBanVe().view(), drawing(), "beam drawing");
    grabIfAsked("storey-04-beam-drawing");
    EXPECT_TRUE(window().DangCheDoBanVe());
    EXPECT_EQ(doHoa().CheDoVe, eCheDoBanVe::eBVDam);
    ASSERT_EQ(p.DuLieuDamLT.size(), model().MangTang.size());
    const KArrDamLT& beams = p.DuLieuDamLT[static_cast<std::size_t>(k)];
    ASSERT_EQ(beams.size(), 7u);
    // Every column under a beam is one of its supports: three spans of 6 m along X, two of 5 m along Y.
    for (const Kdamlt& b : beams) {
        SCOPED_TRACE(b.Ten);
        const bool alongX = std::fabs(b.DLVe.at(0).Yd - b.DLVe.at(0).Yc) < 1;
        EXPECT_EQ(b.sonhip, alongX ? 3 : 2);
        for (const KNhip& s : b.Nhip) EXPECT_NEAR(s.ChieuDaiNhip, alongX ? 6000 : 5000, 1);
        for (const Kgoi& g : b.Goi) EXPECT_FALSE(g.TenGoiDuoi.empty());
    }
    double area = 0;
    for (const Kdamlt& b : beams)
        for (const KNhip& s : b.Nhip)
            for (double a : s.DTThepMCDuoi) area += a;
    EXPECT_GT(area, 0);
    int shown = 0;
    for (const TNhomDam& n : p.groups.DsNhomDam) shown += n.HienThi;
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(p.CongTrinh.Flag.DaCoSLVeDam);
    EXPECT_EQ(window().TangBanVeDam(), k);
    EXPECT_EQ(itemState("miTuDongBoTriThepDam"), 1);
    EXPECT_EQ(itemState("miThongKeThepDam"), 1);
    EXPECT_GT(drawing().count(), 0);
    expectNoOverlappingTexts(drawing(), "beam drawing");

    // Drawn again without rebuilding: the kept data stay as they were.
    const KArrDamLT kept = beams;
    drawStorey("miBVDam", k, "RadBanVeDam");
    expectFourLeftOut("beam drawing again");
    EXPECT_EQ(p.DuLieuDamLT[static_cast<std::size_t>(k)], kept);
    EXPECT_EQ(window().TangBanVeDam(), k);

    // The 2D window's "Sơ đồ kết cấu" goes back to the scheme, and the next storey view opens on it.
    QAction* soDo = window().views().form2D().findChild<QAction*>("tbSDKC");
    ASSERT_NE(soDo, nullptr);
    soDo->setEnabled(true);
    soDo->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(window().DangCheDoBanVe());
    EXPECT_EQ(window().DuLieuForm().DLFormXemtheotang.KieuBanVeChon, 0);
}

TEST_F(StoreyDrawings, TheColumnDrawingBuildsItsDataOnceAndRebuildsItOnRequest) {
    ProjectTables& p = window().project();
    p.DuLieuCot = KDuLieuCot{};
    drawStorey("miBVCot", 0, "RadBanVeCot");
    expectQuiet("column drawing");
    expectEveryTextInView(window().views().formBanVe().view(), drawing(), "column drawing");
    grabIfAsked("storey-05-column-drawing");
    EXPECT_TRUE(window().DangCheDoBanVe());
    EXPECT_EQ(doHoa().CheDoVe, eCheDoBanVe::eBVCot);
    ASSERT_GT(oneBasedCount(p.DuLieuCot.mtcot), 0);
    EXPECT_TRUE(p.CongTrinh.Flag.DaCoSLVeCot);
    EXPECT_EQ(itemState("miTuDongBoTriThepCot"), 1);
    EXPECT_EQ(itemState("miThongKeThepCot"), 1);
    EXPECT_EQ(itemState("miThongKeThepDam"), 0);
    const int drawn = drawing().count();
    EXPECT_GT(drawn, 0);
    expectNoOverlappingTexts(drawing(), "column drawing");

    // A mark in the kept data survives a second drawing and goes with a rebuild.
    p.DuLieuCot.TiLeMC = 123.5;
    drawStorey("miBVCot", 0, "RadBanVeCot");
    expectQuiet("column drawing again");
    EXPECT_EQ(p.DuLieuCot.TiLeMC, 123.5);
    notifier.scriptAnswer(ui::Answer::Yes);
    drawStorey("miBVCot", 0, "RadBanVeCot", tick({"ChkKhoiTaoThongSoVe"}));
    EXPECT_NE(p.DuLieuCot.TiLeMC, 123.5);
    EXPECT_GT(oneBasedCount(p.DuLieuCot.mtcot), 0);
}

// A drawing or schedule with nothing to show tells what is missing and which command gives it, and draws
// nothing. The cases run in this order on one project, each taking away a little more.
TEST_F(StoreyDrawings, ADrawingWithNothingToShowSaysWhatIsMissingAndKeepsTheSheetOnShow) {
    const int k = storeyAt(3.9);
    ASSERT_GE(k, 0);
    ProjectTables& p = window().project();
    auto onLevel = [this](const TGraphLine& t, double z) {
        const int a = model().LayTTNut(t.StartPoint), b = model().LayTTNut(t.StopPoint);
        return a >= 0 && b >= 0 && std::fabs(model().MangNut[static_cast<std::size_t>(a)].z - z) < 1e-6 &&
               std::fabs(model().MangNut[static_cast<std::size_t>(b)].z - z) < 1e-6;
    };
    // The floor plan of the storey is on show; every command below leaves it so.
    drawStorey("miMBKC", k, "RadMatBangKC");
    expectQuiet("floor plan");
    ASSERT_EQ(doHoa().CheDoVe, eCheDoBanVe::eMBKC);
    const int entities = drawing().count();
    const CurrentPlane plane = doHoa().Cp;
    const struct {
        const char* what;
        std::function<void()> takeAway;
        std::function<void()> run;
        const char* message;
    } cases[] = {
        {"beam schedule without beam drawing data", [&p] { p.DuLieuDamLT.clear(); },
         [this] {
             window().item("miThongKeThepDam")->setEnabled(true);
             window().item("miThongKeThepDam")->trigger();
         },
         "Chưa có số liệu vẽ dầm nào để thống kê thép. Hãy dùng Bản vẽ › Bản vẽ dầm trước."},
        {"column schedule without column drawing data", [&p] { p.DuLieuCot = KDuLieuCot{}; },
         [this] {
             window().item("miThongKeThepCot")->setEnabled(true);
             window().item("miThongKeThepCot")->trigger();
         },
         "Chưa có số liệu vẽ cột nào để thống kê thép. Hãy dùng Bản vẽ › Bản vẽ cột trước."},
        {"beam drawing without any beam group", [&p] { p.groups.DsNhomDam.clear(); },
         [this, k] { drawStorey("miBVDam", k + 1, "RadBanVeDam"); },
         "Chưa có dầm nào được chọn để thể hiện ở tầng này. Hãy dùng Dầm › Nhóm các dầm và đánh dấu Hiển thị."},
        {"beam drawing of a storey without beams",
         [&, this] {
             p.DuLieuDamLT.clear();
             std::erase_if(model().MangThanh, [&](const TGraphLine& t) { return t.Parallel != 3 && onLevel(t, 3.9); });
         },
         [this, k] { drawStorey("miBVDam", k, "RadBanVeDam"); },
         "Tầng này không có dầm nào để thể hiện. Hãy chọn một tầng có dầm trong hộp thoại Xem theo tầng."},
        {"column drawing without columns",
         [&, this] {
             p.DuLieuCot = KDuLieuCot{};
             std::erase_if(model().MangThanh, [](const TGraphLine& t) { return t.Parallel == 3; });
         },
         [this] { drawStorey("miBVCot", 0, "RadBanVeCot"); },
         "Công trình không có cột nào để thể hiện. Hãy thêm cột vào sơ đồ kết cấu (Sửa sơ đồ) rồi chạy Thiết kế cấu "
         "kiện."},
        // Without its beams and columns the storey has nothing left for a plan.
        {"floor plan of a storey without members", [] {}, [this, k] { drawStorey("miMBKC", k, "RadMatBangKC"); },
         "Tầng này không có dầm hay cột nào để thể hiện mặt bằng kết cấu. Hãy chọn một tầng có cấu kiện trong hộp "
         "thoại Xem theo tầng."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.takeAway();
        notifier.clear();
        c.run();
        QApplication::processEvents();
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages().front().text, c.message);
        EXPECT_TRUE(window().DangCheDoBanVe());
        EXPECT_EQ(doHoa().CheDoVe, eCheDoBanVe::eMBKC);
        EXPECT_EQ(drawing().count(), entities);
        EXPECT_EQ(doHoa().Cp.CposZ, plane.CposZ);
        EXPECT_EQ(window().TangBanVeDam(), -1);
    }
    // No beam drawing data was made for the storeys asked for.
    EXPECT_TRUE(p.DuLieuDamLT.empty());
    notifier.clear();
}

// "Nhóm các dầm" and "Nhóm các cột" confirmed while the beam or the column drawing is shown draw it again when
// the dialog's redraw box is ticked (and remember the box); unticked, the drawing is left as it is.
TEST_F(StoreyDrawings, GroupingWhileADrawingIsShownDrawsItAgainWhenAsked) {
    const struct {
        const char* item;
        double level;
        const char* mode;
        const char* groupItem;
        const char* dialog;
        const char* box;
    } kinds[] = {
        {"miBVDam", 3.9, "RadBanVeDam", "miNhomCacDam", "TFormNhomDam", "ChkVeLaiBanVeDam"},
        {"miBVCot", 0.0, "RadBanVeCot", "miNhomCacCot", "TFormNhomCot", "ChkVeLaiBanVeCot"},
    };
    for (const auto& kind : kinds) {
        const int k = storeyAt(kind.level);
        ASSERT_GE(k, 0) << kind.item;
        drawStorey(kind.item, k, kind.mode);
        expectQuiet(kind.item);
        ASSERT_TRUE(window().DangCheDoBanVe()) << kind.item;
        for (const bool veLai : {false, true}) {
            drawing().eraseAll();
            window().setCongTrinhThayDoi(false);
            onModal(kind.dialog, [&](QDialog* d) {
                auto* box = d->findChild<QCheckBox*>(kind.box);
                if (box->isChecked() != veLai) box->click();
                click(d, "Bt_DongY");
            });
            QAction* a = window().item(kind.groupItem);
            a->setEnabled(true);
            a->trigger();
            QApplication::processEvents();
            expectQuiet(kind.groupItem);
            EXPECT_EQ(drawing().count() > 0, veLai) << kind.groupItem << (veLai ? " with" : " without") << " the box";
            EXPECT_TRUE(window().CongTrinhThayDoi()) << kind.groupItem;
            const RememberedDialogValues& nho = window().DuLieuForm();
            EXPECT_EQ(kind.box == std::string("ChkVeLaiBanVeDam") ? nho.DLFormNhomDam.ChkVeLaiBanVeDam
                                                                 : nho.DLFormNhomCot.ChkVeLaiBanVeCot,
                      veLai)
                << kind.groupItem;
        }
    }
    // Out of the drawing mode the ticked box draws nothing.
    drawing().eraseAll();
    QAction* soDo = window().views().form2D().findChild<QAction*>("tbSDKC");
    soDo->setEnabled(true);
    soDo->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(window().DangCheDoBanVe());
    drawing().eraseAll();
    onModal("TFormNhomDam", [](QDialog* d) {
        auto* box = d->findChild<QCheckBox*>("ChkVeLaiBanVeDam");
        if (!box->isChecked()) box->click();
        click(d, "Bt_DongY");
    });
    window().item("miNhomCacDam")->setEnabled(true);
    window().item("miNhomCacDam")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(drawing().count(), 0);
}

// Hiding every beam group in "Nhóm các dầm" with the redraw box ticked leaves the beam drawing on show and says
// that no beam is shown.
TEST_F(StoreyDrawings, RedrawingWithEveryBeamGroupHiddenKeepsTheBeamDrawing) {
    const int k = storeyAt(3.9);
    drawStorey("miBVDam", k, "RadBanVeDam");
    expectQuiet("beam drawing");
    ASSERT_EQ(doHoa().CheDoVe, eCheDoBanVe::eBVDam);
    const int entities = drawing().count();
    ASSERT_GT(entities, 0);
    for (TNhomDam& g : window().project().groups.DsNhomDam) g.HienThi = false;
    onModal("TFormNhomDam", [](QDialog* d) {
        auto* box = d->findChild<QCheckBox*>("ChkVeLaiBanVeDam");
        if (!box->isChecked()) box->click();
        click(d, "Bt_DongY");
    });
    window().item("miNhomCacDam")->setEnabled(true);
    window().item("miNhomCacDam")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages().front().text,
              "Chưa có dầm nào được chọn để thể hiện ở tầng này. Hãy dùng Dầm › Nhóm các dầm và đánh dấu Hiển thị.");
    EXPECT_EQ(drawing().count(), entities);
    EXPECT_EQ(doHoa().CheDoVe, eCheDoBanVe::eBVDam);
    int shown = 0;
    for (const Kdamlt& b : window().project().DuLieuDamLT.at(static_cast<std::size_t>(k))) shown += b.HienDam;
    EXPECT_GT(shown, 0);
    notifier.clear();
}

// The items that act on a drawing are enabled with the drawing they act on: the beam items with a beam
// drawing, the column items with the column sheet, none with the floor plan; run anyway on the plan,
// "Đánh lại số hiệu thép" says so and leaves the plan on show.
TEST_F(StoreyDrawings, TheDrawingItemsFollowTheDrawingOnShow) {
    const std::vector<const char*> beamItems = {"miTuDongBoTriThepDam", "miXacLapTSBVDam", "miDanhLaiSoHieuThepDam",
                                                "miThongKeThepDam"};
    const std::vector<const char*> columnItems = {"miTuDongBoTriThepCot", "miDanhLaiSoHieuThepCot", "miThongKeThepCot"};
    const int k = storeyAt(3.9);
    const struct {
        const char* item;
        const char* mode;
        int storey;
        bool beams, columns;
    } steps[] = {
        {"miBVDam", "RadBanVeDam", k, true, false},     {"miMBKC", "RadMatBangKC", k, false, false},
        {"miBVCot", "RadBanVeCot", 0, false, true},     {"miBVDam", "RadBanVeDam", k, true, false},
        {"miMBKC", "RadMatBangKC", k, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.item);
        drawStorey(step.item, step.storey, step.mode);
        expectQuiet(step.item);
        for (const char* item : beamItems) EXPECT_EQ(itemState(item), step.beams ? 1 : 0) << item;
        for (const char* item : columnItems) EXPECT_EQ(itemState(item), step.columns ? 1 : 0) << item;
    }
    ASSERT_EQ(doHoa().CheDoVe, eCheDoBanVe::eMBKC);
    const int entities = drawing().count();
    window().item("miDanhLaiSoHieuThepDam")->setEnabled(true);
    window().item("miDanhLaiSoHieuThepDam")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages().front().text,
              "Chưa có bản vẽ dầm của tầng nào được hiển thị. Bạn hãy xem bản vẽ dầm của một tầng trước.");
    EXPECT_EQ(doHoa().CheDoVe, eCheDoBanVe::eMBKC);
    EXPECT_EQ(drawing().count(), entities);
    EXPECT_TRUE(hasText(drawing(), "%%uMẶT BẰNG KẾT CẤU CAO ĐỘ +3.900"));
    notifier.clear();
}

// After a node of the storey is moved, the results of the run no longer match the model: the beam drawing
// says so and asks first; "Không" draws nothing, "Có" draws the beams with constructional steel only under a
// heading that says so, and the heading stays when the bar marks are renumbered.
TEST_F(StoreyDrawings, AModelChangedSinceTheRunIsToldBeforeTheBeamDrawing) {
    const int k = storeyAt(3.9);
    ProjectTables& p = window().project();
    ASSERT_TRUE(checkDesignResults(p, window().TepCSDLLamViec(), DesignedKind::Beams).current());
    T3DPoint* moved = nullptr;
    for (T3DPoint& n : model().MangNut)
        if (!moved && std::fabs(n.z - 3.9) < 1e-6) moved = &n;
    ASSERT_NE(moved, nullptr);
    moved->x += 0.3;
    const KArrArrDamLT before = p.DuLieuDamLT;
    const int entities = drawing().count();

    notifier.scriptAnswer(ui::Answer::No);
    drawStorey("miBVDam", k, "RadBanVeDam");
    ASSERT_EQ(notifier.messages().size(), 1u);
    const std::string question = notifier.messages().front().text;
    EXPECT_TRUE(notifier.messages().front().question);
    EXPECT_EQ(question.rfind("Sơ đồ kết cấu đã thay đổi sau lần chạy thiết kế cuối cùng (", 0), 0u) << question;
    // The run kept what it read: the node moved is named.
    EXPECT_NE(question.find("nút " + std::to_string(moved->Ten) + " đã đổi"), std::string::npos) << question;
    EXPECT_TRUE(question.ends_with(
        "): kết quả thiết kế không còn khớp với sơ đồ.\rBạn có muốn vẽ dầm chỉ với thép cấu tạo không?"))
        << question;
    EXPECT_FALSE(window().DangCheDoBanVe());
    EXPECT_EQ(drawing().count(), entities);
    EXPECT_EQ(p.DuLieuDamLT, before);

    notifier.clear();
    notifier.scriptAnswer(ui::Answer::Yes);
    drawStorey("miBVDam", k, "RadBanVeDam");
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages().front().text, question);
    ASSERT_EQ(doHoa().CheDoVe, eCheDoBanVe::eBVDam);
    const std::string heading = "BẢN VẼ DẦM CHỈ CÓ THÉP CẤU TẠO - SƠ ĐỒ ĐÃ THAY ĐỔI SAU LẦN TÍNH THIẾT KẾ CUỐI";
    EXPECT_TRUE(hasText(drawing(), heading));
    // No area of the run: every section asks the minimum of 0.05 % of b·h only.
    int spans = 0;
    for (const Kdamlt& b : p.DuLieuDamLT.at(static_cast<std::size_t>(k)))
        for (const KNhip& n : b.Nhip) {
            const double minimum = 0.0005 * n.LoaiTietDien.Rong * n.LoaiTietDien.Cao;
            for (double a : n.DTThepMCTren) EXPECT_LE(a, minimum + 1e-6) << b.Ten;
            for (double a : n.DTThepMCDuoi) EXPECT_LE(a, minimum + 1e-6) << b.Ten;
            ++spans;
        }
    EXPECT_GT(spans, 0);

    notifier.clear();
    onModal("TFormDanhLaiSoHieuThep", [](QDialog* d) { click(d, "Bt_DongY"); });
    ASSERT_EQ(itemState("miDanhLaiSoHieuThepDam"), 1);
    window().item("miDanhLaiSoHieuThepDam")->trigger();
    QApplication::processEvents();
    expectQuiet("renumbering");
    EXPECT_TRUE(hasText(drawing(), heading));
}

// After tie beams were added the results of the run are those of another model: the drawings, the reports and
// the results workbook say so before they show them.
TEST_F(StoreyDrawings, ResultsOfTheModelBeforeTheTieBeamsAreToldAsSuchBeforeTheyAreShown) {
    ProjectTables& p = window().project();
    prepareFoundationGeneration(p);
    notifier.scriptAnswer(ui::Answer::Yes);
    drawStorey("miBanVeMong", 0, "RadBanVeMong", tick({"ChkTDPhatSinhMong", "ChkTDPhatSinhGiang"}));
    const DesignResultsCheck c = checkDesignResults(p, window().TepCSDLLamViec(), DesignedKind::Beams);
    ASSERT_EQ(c.state, DesignResultsState::Stale);
    EXPECT_EQ(c.detail, "đã thêm 17 thanh");
    const std::string warning = designResultsWarning(c, DesignedKind::Beams);

    // Every result item tells it first; what it shows then (a report, the workbook) is closed here.
    auto opened = std::make_shared<int>(0);
    input::test::rejectModalsFor(30000, opened);
    for (const char* item : {"mikqtkdam", "mikqth", "mnu_KetQuaThietKeDam", "tb_baocaoxls"}) {
        SCOPED_TRACE(item);
        notifier.clear();
        QAction* a = window().item(item);
        ASSERT_NE(a, nullptr);
        a->setEnabled(true);
        a->trigger();
        QApplication::processEvents();
        ASSERT_FALSE(notifier.messages().empty());
        EXPECT_EQ(notifier.messages()[0].kind, ui::MessageKind::Warning);
        EXPECT_TRUE(notifier.messages()[0].text.starts_with(
            "Sơ đồ kết cấu đã thay đổi sau lần chạy thiết kế cuối cùng (đã thêm 17 thanh)"))
            << notifier.messages()[0].text;
        EXPECT_NE(notifier.messages()[0].text.find("Kết quả được xem là của lần chạy thiết kế trước"),
                  std::string::npos);
    }
    // "Xem chi tiết phần tử dầm" with a selected beam.
    notifier.clear();
    for (std::size_t i = 0; i < model().MangThanh.size(); ++i) model().MangThanh[i].select = i == 0;
    window().item("mithepdam")->setEnabled(true);
    window().item("mithepdam")->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(notifier.messages().empty());
    EXPECT_TRUE(notifier.messages()[0].text.starts_with(warning.substr(0, 40))) << notifier.messages()[0].text;
}

// In a project locked by its design run the user may refuse the tie beams: nothing is added to the model and
// the results stay current; the footings are placed and the plan drawn all the same.
TEST_F(StoreyDrawings, RefusedTieBeamsAddNothingToALockedProject) {
    ProjectTables& p = window().project();
    prepareFoundationGeneration(p);
    const std::vector<TGraphLine> members = model().MangThanh;
    const ThongSoThanhMoi newMember = window().thongSoThanhMoi();
    notifier.scriptAnswer(ui::Answer::No);
    drawStorey("miBanVeMong", 0, "RadBanVeMong", tick({"ChkTDPhatSinhMong", "ChkTDPhatSinhGiang"}));
    ASSERT_EQ(notifier.messages().size(), 2u);
    EXPECT_EQ(notifier.messages()[0].text, kTieBeamQuestion);
    EXPECT_EQ(notifier.messages()[1].text, "Đã phát sinh 12 móng tại các nút có liên kết của tầng.");
    EXPECT_EQ(model().MangThanh.size(), members.size());
    for (std::size_t i = 0; i < members.size(); ++i) EXPECT_EQ(model().MangThanh[i].TenTD, members[i].TenTD);
    EXPECT_EQ(window().thongSoThanhMoi().TietDienThanhMoi, newMember.TietDienThanhMoi);
    EXPECT_TRUE(checkDesignResults(p, window().TepCSDLLamViec(), DesignedKind::Beams).current());
    EXPECT_EQ(p.foundations.DsMangMongDon_Coc.size(), 12u);
    EXPECT_EQ(doHoa().CheDoVe, eCheDoBanVe::eMongDon_Coc);
    EXPECT_TRUE(hasText(drawing(), "%%uMẶT BẰNG MÓNG"));
}

// A node moved after the beam drawing and the design run again: the beam drawing from the stored data names
// the beam whose spans changed and asks; "Không" draws nothing and keeps the data, "Có" rebuilds the changed
// beams (the others keep their stored data) and draws the model's spans.
TEST_F(StoreyDrawings, StoredBeamDataThatNoLongerMatchTheModelAreRebuiltOnlyWhenAgreed) {
    const int k = storeyAt(3.9);
    ASSERT_GE(k, 0);
    ProjectTables& p = window().project();
    drawStorey("miBVDam", k, "RadBanVeDam");
    expectQuiet("first beam drawing");
    const KArrDamLT first = p.DuLieuDamLT.at(static_cast<std::size_t>(k));

    // The second crossing of the first line along X at that level moves 300 mm along the line.
    const double hsmm = p.HS.HSmm;
    T3DPoint* moved = nullptr;
    double yMin = 1e300;
    for (const T3DPoint& n : model().MangNut)
        if (std::fabs(n.z - 3.9) < 1e-6) yMin = std::min(yMin, n.y);
    std::vector<T3DPoint*> line;
    for (T3DPoint& n : model().MangNut)
        if (std::fabs(n.z - 3.9) < 1e-6 && std::fabs(n.y - yMin) < 1e-6) line.push_back(&n);
    ASSERT_EQ(line.size(), 4u);
    std::sort(line.begin(), line.end(), [](const T3DPoint* a, const T3DPoint* b) { return a->x < b->x; });
    moved = line[1];
    moved->x += 300 / hsmm;
    GanParallelVaTinhTrungDiem(model(), -1, hsmm);
    DanhTenTuDong(model(), -1, true, hsmm);
    window().setCongTrinhThayDoi(true);
    notifier.scriptAnswer(ui::Answer::Yes); // "Đã có kết quả thiết kế, bạn có muốn chạy lại không ?"
    ASSERT_TRUE(runDesignThroughWindow(window()));
    ASSERT_TRUE(checkDesignResults(p, window().TepCSDLLamViec(), DesignedKind::Beams).current());
    notifier.clear();

    const KArrDamLT kept = p.DuLieuDamLT.at(static_cast<std::size_t>(k));
    EXPECT_EQ(kept.size(), first.size());
    const int entities = drawing().count();
    notifier.scriptAnswer(ui::Answer::No);
    drawStorey("miBVDam", k, "RadBanVeDam");
    ASSERT_EQ(notifier.messages().size(), 1u);
    const std::string question = notifier.messages()[0].text;
    EXPECT_TRUE(notifier.messages()[0].question);
    EXPECT_TRUE(question.starts_with("Số liệu vẽ dầm đã lưu của tầng này không còn khớp với sơ đồ kết cấu:"))
        << question;
    EXPECT_NE(question.find(": nhịp 6000/6000/6000 nay là 6300/5700/6000"), std::string::npos) << question;
    EXPECT_NE(question.find("Thép bố trí bằng tay của các dầm này sẽ bị mất."), std::string::npos);
    EXPECT_EQ(p.DuLieuDamLT.at(static_cast<std::size_t>(k)), kept);
    EXPECT_EQ(drawing().count(), entities);

    notifier.clear();
    notifier.scriptAnswer(ui::Answer::Yes);
    drawStorey("miBVDam", k, "RadBanVeDam");
    ASSERT_FALSE(notifier.messages().empty());
    EXPECT_EQ(notifier.messages()[0].text, question);
    ASSERT_EQ(doHoa().CheDoVe, eCheDoBanVe::eBVDam);
    const KArrDamLT& now = p.DuLieuDamLT.at(static_cast<std::size_t>(k));
    int movedBeams = 0, keptBeams = 0;
    for (const Kdamlt& b : now) {
        std::vector<long> spans;
        for (const KNhip& n : b.Nhip) spans.push_back(std::lround(n.ChieuDaiNhip));
        if (spans == std::vector<long>{6300, 5700, 6000}) {
            ++movedBeams;
            // Rebuilt from the design run of the moved model: the top of every span carries steel.
            double area = 0;
            for (const KNhip& n : b.Nhip)
                for (double a : n.DTThepMCTren) area += a;
            EXPECT_GT(area, 0);
        }
        for (const Kdamlt& o : kept)
            keptBeams += o.TenDam_Don == b.TenDam_Don && o.Nhip.size() == b.Nhip.size() && o.ThepTren == b.ThepTren &&
                          o.ThepDuoi == b.ThepDuoi && o.ThDai == b.ThDai;
        for (const KNhip& n : b.Nhip) EXPECT_NE(std::lround(n.ChieuDaiNhip), 12000) << b.Ten;
    }
    EXPECT_EQ(movedBeams, 1);
    EXPECT_GT(keptBeams, 0); // the beams away from the node keep their stored data
    // Drawn again, the data match the model: no question.
    notifier.clear();
    drawStorey("miBVDam", k, "RadBanVeDam");
    for (const auto& m : notifier.messages()) EXPECT_FALSE(m.question) << m.text;
}

} // namespace
} // namespace kp::test
