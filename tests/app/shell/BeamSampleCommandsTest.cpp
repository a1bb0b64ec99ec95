// The beam commands on the sample building after a real design run, with the beam drawing of its storey at
// 3.9 m on show: the automatic arrangement of ticked beams, the renumbering of their bar marks, the rebar
// schedule inserted into the detail drawing (read back from DXF) or written to a ".wxa" file (read with the
// sqlite3 shell), and every beam item opening its dialog.

#include "ShellFixture.h"

#include "analysis/TzkAnalysis.h"
#include "app/input/groups/GroupMembership.h"
#include "app/reinforcement/LenhDam.h"
#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "drawing/Norvikcad.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/cad/view/CadView.h"
#include "shared/db/Connection.h"
#include "tests/app/reinforcement/ColumnRecords.h"
#include "tests/app/input/display/StoreyDialogDriver.h"
#include "tests/app/reinforcement/ui/BeamEditorTestSupport.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"

#include "DialogTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <set>

namespace kp::test {
namespace {

using input::test::click;
using input::test::onModal;

// The smallest and largest bar mark of a beam (bars and stirrup zones); {INT_MAX, INT_MIN} for none.
std::pair<int, int> marks(const Kdamlt& d) {
    std::pair<int, int> m{INT_MAX, INT_MIN};
    const auto take = [&m](int sh) {
        m.first = std::min(m.first, sh);
        m.second = std::max(m.second, sh);
    };
    for (const auto& b : d.ThepDuoi) take(b.SH);
    for (const auto& b : d.ThepTren) take(b.SH);
    for (const auto& b : d.ThDai) take(b.SH);
    return m;
}

bool hasBars(const Kdamlt& d) { return !d.ThepDuoi.empty() || !d.ThepTren.empty(); }

std::string sqliteOne(const std::string& file, const std::string& sql) {
    const std::string cmd = "/usr/bin/sqlite3 '" + file + "' '" + sql + "' 2>&1";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

class BeamSampleCommands : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(file = copySampleBuilding());
        start({QString::fromStdString(file.string())});
        ASSERT_TRUE(window().DaMoCongTrinh());
        TFormMain& w = window();
        ProjectTables& p = w.project();
        const std::string db = w.TepCSDLLamViec();
        {
            // The design types of the members come from their sections, as the design-run command gives them.
            auto c = db::Connection::open(db);
            c->execute("UPDATE Frames SET TENTK = (SELECT KieuThietKe FROM BangTietDienZRM "
                       "WHERE BangTietDienZRM.TenTietDien = Frames.SECTION)");
        }
        struct RunWindow final : design::DesignRunWindow {
            void showModal(const std::string&, design::RunLogLines&, const std::function<void()>& go) override {
                go();
            }
        } runWindow;
        TCongtrinh caller;
        ASSERT_EQ(TinhToHopNoiLucVaThietKeThanh("K", "K", p.CongTrinh.TepVesk, db, 0, 0, 0, &runWindow, &caller), 1);
        // The run's flags, as the design command takes them: the drawings then work from its results.
        p.CongTrinh.Flag.KQTK_Dam = caller.Flag.KQTK_Dam;
        p.CongTrinh.Flag.KQTK_Cot = caller.Flag.KQTK_Cot;
        ASSERT_TRUE(p.CongTrinh.Flag.KQTK_Dam && p.CongTrinh.Flag.KQTK_Cot);
        applyBeamGroups(p.model, p.groups.DsNhomDam);
        // The storey at 3.9 m: its beams by the plan export's beam mode, drawn into the detail window.
        const Model& m = p.model;
        for (std::size_t i = 0; i < m.MangTang.size(); ++i)
            if (std::abs(m.MangTang[i].ToaDo - 3.9) < 1e-6) tang = static_cast<int>(i);
        ASSERT_GE(tang, 0);
        ASSERT_TRUE(norvikcad::DocDuLieuTuZRM(w.drawingState(), m.MangThanh, m.MangNut, m.MangTam, m.DsTietDienSan,
                                              m.MangTrucX, m.MangTrucY, m.MangTang, m.DsTietDien, tang, 1, p.HS.HSmm,
                                              250, p.groups.DsNhomDam));
        p.DuLieuDamLT.assign(m.MangTang.size(), {});
        KDuLieuCot cot;
        ASSERT_TRUE(norvikcad::VeMBKC(w.drawingState(), target(), static_cast<std::uint8_t>(tang), 4, 1, db,
                                      p.DuLieuDamLT[static_cast<std::size_t>(tang)], cot));
        ASSERT_FALSE(beams().empty());
        // Every recognised beam becomes a shown single group of the storey (the sample's basic groups show the
        // first five parents only).
        p.groups.DsNhomDam.clear();
        for (const Kdamlt& b : beams()) {
            TNhomDam g;
            g.Ten = g.DaiDien = b.TenDam_Don;
            g.CaoDo = "3.9";
            g.HienThi = true;
            g.DanhSachDam = {b.TenDam_Don};
            p.groups.DsNhomDam.push_back(g);
        }
        ASSERT_TRUE(norvikcad::DocLaiNhomDamTuZRM(w.drawingState(), m.MangTang, tang, p.HS.HSmm, p.groups.DsNhomDam));
        ASSERT_TRUE(norvikcad::VeLaiDam(w.drawingState(), target(), 1, 1, 1, beams()));
        // Then "Bản vẽ dầm" of that storey through its menu item, on the data just made: the window is in the
        // beam drawing mode as a user brings it there.
        ASSERT_NO_FATAL_FAILURE(drawThroughMenu("miBVDam", "RadBanVeDam"));
        ASSERT_EQ(w.TangBanVeDam(), tang);
        w.setCongTrinhThayDoi(false);
        w.setUrlOpener([this](const std::string& u) {
            opened.push_back(u);
            return true;
        });
        notifier.clear();
    }
    cad::DrawingTarget target() {
        return cad::DrawingTarget(window().views().VDBanVe().document(), &window().views().formBanVe().view());
    }
    KArrDamLT& beams() { return window().project().DuLieuDamLT[static_cast<std::size_t>(tang)]; }
    cad::Document& drawing() { return window().views().VDBanVe().document(); }
    // "Bản vẽ dầm" or "Bản vẽ cột" (`item`, kind button `kind`) of the storey through the menu.
    // `hoiDuLieuCu`: the drawing data on record were made for another model, so the drawing asks whether to
    // rebuild them; the question is answered "Có" and is the one message expected.
    void drawThroughMenu(const char* item, const char* kind, bool hoiDuLieuCu = false) {
        ASSERT_EQ(itemState(item), 1) << item;
        onModal("TFormXemtheotang", [this, kind](QDialog* d) {
            chooseStoreyAndKind(d, tang, kind);
            click(d, "Bt_DongY");
        });
        if (hoiDuLieuCu) notifier.scriptAnswer(ui::Answer::Yes);
        window().item(item)->trigger();
        QApplication::processEvents();
        int hoi = 0;
        for (const auto& m : notifier.messages()) {
            if (hoiDuLieuCu && m.question && m.text.find("không còn khớp với sơ đồ kết cấu") != std::string::npos) {
                ++hoi;
                continue;
            }
            ADD_FAILURE() << item << ": " << m.text;
        }
        if (hoiDuLieuCu) { EXPECT_EQ(hoi, 1) << item; }
        notifier.clear();
    }
    // Runs a menu item. The items that work on the drawing data on show are used as the drawing mode enables
    // them; the others, whose state follows the selection, are enabled first.
    void trigger(const char* item) {
        QAction* a = window().item(item);
        ASSERT_NE(a, nullptr) << item;
        static const std::set<std::string> fromDrawingMode = {"miTuDongBoTriThepDam", "miDanhLaiSoHieuThepDam",
                                                              "miXacLapTSBVDam", "miDanhLaiSoHieuThepCot"};
        if (fromDrawingMode.count(item)) {
            ASSERT_TRUE(a->isEnabled()) << item;
        } else {
            a->setEnabled(true);
        }
        a->trigger();
        EXPECT_FALSE(notifier.contains("Chức năng này chưa có")) << item;
    }
    // The schedule's group choice: all groups of the storey on show, the output `output`.
    void chooseSchedule(const char* output) {
        onModal("TFormChonXuatThongKe", [this, output](QDialog* d) {
            d->findChild<QRadioButton*>("RadTang")->click();
            d->findChild<QComboBox*>("CboDSTang")->setCurrentIndex(tang);
            auto* grid = d->findChild<QTableWidget*>("Grid");
            for (int r = 0; r < grid->rowCount(); ++r) chosen.push_back(grid->item(r, 0)->text().toStdString());
            if (chosen.empty()) {
                ADD_FAILURE() << "the storey lists no group";
                d->reject();
                return;
            }
            d->findChild<QRadioButton*>(output)->click();
            click(d, "Bt_DongY");
        });
    }

    fs::path file;
    int tang = -1;
    std::vector<std::string> opened;
    std::vector<std::string> chosen;
};

// "Bản vẽ dầm" of a storey whose groups the user has unticked but three: the sheet draws the three and says how
// many of the storey's groups it leaves out, naming them; with every group ticked again it says nothing.
TEST_F(BeamSampleCommands, ABeamSheetLeavingGroupsOutSaysWhichAndWhereToTickThem) {
    std::vector<TNhomDam>& nhom = window().project().groups.DsNhomDam;
    const std::size_t n = nhom.size();
    ASSERT_GT(n, 3u);
    std::string khongVe;
    for (std::size_t i = 0; i < n; ++i) {
        nhom[i].HienThi = i < 3;
        if (i >= 3) khongVe += (khongVe.empty() ? "" : ", ") + nhom[i].Ten;
    }
    const auto draw = [this] {
        onModal("TFormXemtheotang", [this](QDialog* d) {
            chooseStoreyAndKind(d, tang, "RadBanVeDam");
            click(d, "Bt_DongY");
        });
        window().item("miBVDam")->trigger();
        QApplication::processEvents();
    };
    draw();
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].kind, ui::MessageKind::Information);
    EXPECT_EQ(notifier.messages()[0].text, "Đang thể hiện 3 trong " + std::to_string(n) +
                                               " nhóm dầm; các nhóm khác: Dầm › Nhóm các dầm › Hiển thị\r"
                                               "Các nhóm không thể hiện: " +
                                               khongVe);
    int drawn = 0;
    for (const Kdamlt& b : beams()) drawn += b.HienDam ? 1 : 0;
    EXPECT_EQ(drawn, 3);

    notifier.clear();
    for (TNhomDam& g : nhom) g.HienThi = true;
    draw();
    for (const auto& m : notifier.messages()) ADD_FAILURE() << m.text;
    drawn = 0;
    for (const Kdamlt& b : beams()) drawn += b.HienDam ? 1 : 0;
    EXPECT_EQ(drawn, static_cast<int>(n));
}

TEST_F(BeamSampleCommands, ArrangementGivesTheTickedBeamItsValuesArrangesItAndRedrawsWithMarksFromOne) {
    KArrDamLT& d = beams();
    ASSERT_GE(d.size(), 3u);
    // Beams 0 and 1 share a name: only the first is arranged. Beam 2 is not ticked.
    d[1].TenDam_Don = d[0].TenDam_Don;
    for (int i : {0, 1, 2}) {
        d[static_cast<std::size_t>(i)].ThepDuoi.clear();
        d[static_cast<std::size_t>(i)].ThepTren.clear();
    }
    const std::string ten = d[0].TenDam_Don;
    onModal("TFormTuDongBoTriThepDam", [&ten](QDialog* f) {
        f->findChild<QAction*>("miBoToanBo")->trigger();
        auto* grid = f->findChild<QTableWidget*>("Grid");
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 1)->text().toStdString() == ten) {
                grid->item(r, 2)->setCheckState(Qt::Checked);
                break;
            }
        f->findChild<QComboBox*>("CbDKMax")->setCurrentText("25");
        f->findChild<QComboBox*>("CbDKThepDai")->setCurrentText("10");
        f->findChild<QLineEdit*>("TxtKCLopThepCL")->setText("35");
        f->findChild<QLineEdit*>("TxtHSTangCTDuoi")->setText("1.25");
        if (const char* dir = std::getenv("KP_GRAB_DIR"))
            f->grab().save(QString::fromStdString((fs::path(dir) / "TFormTuDongBoTriThepDam-sample.png").string()));
        click(f, "Bt_DongY");
    });
    trigger("miTuDongBoTriThepDam");
    const TDLFormTuDongBoTriThepDam& v = window().DuLieuForm().DLFormTuDongBoTriThepDam;
    EXPECT_EQ(v.CbDKMax, 25);
    Kdamlt expected = d[0];
    GanThongSoBoTriDam(expected, v);
    EXPECT_EQ(d[0].ThongSoThietKe, expected.ThongSoThietKe);
    EXPECT_EQ(d[0].ThongSoThietKe.DKThepMax, 25);
    EXPECT_EQ(d[0].ThongSoThietKe.DkThepDai, 10);
    EXPECT_EQ(d[0].ThongSoThietKe.HeSoTangThepDuoi, 1.25);
    EXPECT_EQ(d[0].KCLopThep, 35);
    EXPECT_TRUE(hasBars(d[0])) << "the ticked beam is arranged";
    EXPECT_FALSE(hasBars(d[1])) << "the second beam of the same name is not";
    EXPECT_FALSE(hasBars(d[2])) << "an unticked beam is not";
    EXPECT_EQ(marks(d[0]).first, 1);
    EXPECT_GT(drawing().count(), 0);
    EXPECT_TRUE(window().CongTrinhThayDoi());
    for (const auto& m : notifier.messages()) ADD_FAILURE() << m.caption << ": " << m.text;
    grabIfAsked("beam-arrangement");
}

TEST_F(BeamSampleCommands, RenumberingStartsAtTheFirstMarkPerBeamOrRunningOn) {
    for (bool perBeam : {true, false}) {
        SCOPED_TRACE(perBeam);
        onModal("TFormDanhLaiSoHieuThep", [perBeam](QDialog* f) {
            EXPECT_EQ(f->findChild<QCheckBox*>("ChkDanhChoTungDam")->text(),
                      QStringLiteral("Đánh số hiệu thép cho từng dầm"));
            f->findChild<QLineEdit*>("TxtShbd")->setText("5");
            f->findChild<QCheckBox*>("ChkDanhChoTungDam")->setChecked(perBeam);
            click(f, "Bt_DongY");
        });
        trigger("miDanhLaiSoHieuThepDam");
        int next = 5;
        for (const Kdamlt& d : beams()) {
            const auto [lo, hi] = marks(d);
            if (lo == INT_MAX) continue;
            EXPECT_EQ(lo, perBeam ? 5 : next) << d.TenDam_Don;
            next = hi + 1;
        }
        EXPECT_GT(drawing().count(), 0);
    }
}

TEST_F(BeamSampleCommands, ColumnRenumberingRedrawsTheColumnSheet) {
    TFormMain& w = window();
    // Two column stacks of one storey group, each section with eight bars and a stirrup.
    w.project().DuLieuCot = haiCotChuVi({Ktang{"", 0, 900}, Ktang{"T1", 1, 3600}}, 16);
    // The column sheet on show, through its menu item: the two stacks are not the model's columns, so the
    // drawing asks to build the data again from the model, and they are.
    ASSERT_NO_FATAL_FAILURE(drawThroughMenu("miBVCot", "RadBanVeCot", true));
    onModal("TFormDanhLaiSoHieuThep", [](QDialog* f) {
        EXPECT_EQ(f->findChild<QCheckBox*>("ChkDanhChoTungDam")->text(), QStringLiteral("Đánh số hiệu thép cho từng cột"));
        f->findChild<QLineEdit*>("TxtShbd")->setText("7");
        f->findChild<QCheckBox*>("ChkDanhChoTungDam")->setChecked(true);
        click(f, "Bt_DongY");
    });
    drawing().eraseAll();
    trigger("miDanhLaiSoHieuThepCot");
    KDuLieuCot expected = w.project().DuLieuCot;
    norvikcad::TuDongDanhSoThepCot(w.drawingState(), expected, 7, 1);
    EXPECT_EQ(w.project().DuLieuCot, expected);
    int smallest = INT_MAX;
    for (std::size_t i = 1; i < expected.mtcot.size(); ++i)
        for (std::size_t s = 1; s < expected.mtcot[i].MCthep.size(); ++s)
            for (std::size_t t = 1; t < expected.mtcot[i].MCthep[s].Thep.size(); ++t)
                smallest = std::min(smallest, expected.mtcot[i].MCthep[s].Thep[t].shi);
    EXPECT_EQ(smallest, 7);
    EXPECT_GT(drawing().count(), 0) << "the column sheet is drawn again";
}

TEST_F(BeamSampleCommands, TheInsertedScheduleReadsBackFromDxfWithEveryChosenGroup) {
    chooseSchedule("RadChenBV");
    trigger("miThongKeThepDam");
    ASSERT_FALSE(chosen.empty());
    grabIfAsked("beam-schedule");
    cad::Document& doc = drawing();
    int table = 0;
    for (int i = 0; i < doc.count(); ++i) {
        doc.item(i).label = "e" + std::to_string(i);
        table += doc.item(i).xdata.find("ID BangTK") != nullptr;
    }
    EXPECT_GT(table, 0);
    const fs::path dxf = dir() / "schedule.dxf";
    ASSERT_TRUE(cad::saveDxf(doc, dxf.string()).ok);
    const auto values = readDxfBack(dxf.string());
    ASSERT_EQ(values.at("#status"), "0") << values.at("#output");
    std::set<std::string> texts;
    for (const auto& [key, value] : values) {
        if (key.size() > 5 && key.ends_with(".text")) texts.insert(value);
        if (key.ends_with(".text") || key.ends_with(".insert") || key.ends_with(".start") || key.ends_with(".end")) {
            std::string lower = value;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            EXPECT_EQ(lower.find("nan"), std::string::npos) << key << " " << value;
            EXPECT_EQ(lower.find("inf"), std::string::npos) << key << " " << value;
        }
    }
    const KArrArrDamLT xuat = TaoDamXuat(window().project().DuLieuDamLT, window().project().groups.DsNhomDam, chosen);
    int beamsOut = 0;
    for (const KArrDamLT& k : xuat)
        for (const Kdamlt& d : k) {
            ++beamsOut;
            EXPECT_TRUE(texts.count("Dầm " + d.Ten)) << d.Ten;
        }
    EXPECT_GT(beamsOut, 0);
}

// The desktop names an application for the schedule: "Có" opens the file; it names none: "Có" is told why
// and offered the folder, which a second "Có" opens.
TEST_F(BeamSampleCommands, TheScheduleFileKeepsAnUpperCaseExtensionHoldsOneRowPerBeamAndOpensOnYes) {
    desktop.otherTypes = "wexa.desktop";
    const fs::path typed = projects() / "A.WXA";
    nextFile = typed.string();
    notifier.scriptAnswer(ui::Answer::Yes);
    chooseSchedule("RadXuatWexa");
    trigger("miThongKeThepDam");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].title, "Lưu thống kê thép dầm");
    EXPECT_EQ(requests[0].filter, "Tệp dữ liệu Wexa(*.wxa)");
    EXPECT_EQ(requests[0].folder, (file.parent_path() / file.stem()).string());
    ASSERT_TRUE(fs::exists(typed));
    EXPECT_EQ(notifier.count("Đã xuất xong số liệu thống kê thép dầm. Bạn có muốn mở tệp tin thống kê thép không?"), 1);
    EXPECT_EQ(opened, std::vector<std::string>{typed.string()});
    int beamsOut = 0;
    for (const KArrDamLT& k : TaoDamXuat(window().project().DuLieuDamLT, window().project().groups.DsNhomDam, chosen))
        for (const Kdamlt& d : k) beamsOut += hasBars(d) || !d.ThDai.empty();
    EXPECT_EQ(sqliteOne(typed.string(), "SELECT COUNT(*) FROM BangCauKien"), std::to_string(beamsOut));

    // A desktop that names no application for it: the file is written, the user told and offered the folder.
    desktop.otherTypes = std::string();
    const fs::path other = projects() / "C.wxa";
    nextFile = other.string();
    notifier.clear();
    notifier.scriptAnswer(ui::Answer::Yes);
    notifier.scriptAnswer(ui::Answer::Yes);
    chosen.clear();
    chooseSchedule("RadXuatWexa");
    trigger("miThongKeThepDam");
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(notifier.contains("Máy này chưa có chương trình nào mở được tệp thống kê thép Wexa (*.wxa); tệp đã "
                                  "được ghi.\r\nKhông có ứng dụng nào mở được tệp " + other.string()));
    EXPECT_EQ(opened, (std::vector<std::string>{typed.string(), projects().string()}));

    // Without an extension ".wxa" is added; No opens nothing.
    nextFile = (projects() / "B").string();
    notifier.scriptAnswer(ui::Answer::No);
    chosen.clear();
    chooseSchedule("RadXuatWexa");
    trigger("miThongKeThepDam");
    EXPECT_TRUE(fs::exists(projects() / "B.wxa"));
    EXPECT_EQ(opened.size(), 2u);
}

// Every group unticked ("Bỏ chọn toàn bộ", "Đồng ý"), for the drawing and for a ".wxa" file: the dialog says
// nothing is chosen and stays open; no table, no file, no "done".
TEST_F(BeamSampleCommands, AScheduleWithEveryGroupUntickedIsExplainedAndMakesNothing) {
    for (const char* output : {"RadChenBV", "RadXuatWexa"}) {
        SCOPED_TRACE(output);
        notifier.clear();
        requests.clear();
        const int before = drawing().count();
        const fs::path file = projects() / "rong.wxa";
        nextFile = file.string();
        bool stayed = false;
        onModal("TFormChonXuatThongKe", [this, output, &stayed](QDialog* d) {
            d->findChild<QRadioButton*>("RadTang")->click();
            d->findChild<QComboBox*>("CboDSTang")->setCurrentIndex(tang);
            d->findChild<QRadioButton*>(output)->click();
            d->findChild<QAction*>("miBoToanBo")->trigger();
            click(d, "Bt_DongY");
            stayed = d->isVisible();
            click(d, "Bt_Huybo");
        });
        trigger("miThongKeThepDam");
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(notifier.contains("Chưa chọn nhóm dầm nào để thống kê thép"));
        EXPECT_FALSE(notifier.contains("Đã xuất xong"));
        EXPECT_TRUE(requests.empty());
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(drawing().count(), before);
        nextFile.clear();
    }
}

TEST_F(BeamSampleCommands, AFailedScheduleFileIsToldAndAsksNothing) {
    nextFile = (projects() / "missing" / "c.wxa").string();
    chooseSchedule("RadXuatWexa");
    trigger("miThongKeThepDam");
    EXPECT_FALSE(notifier.contains("Đã xuất xong"));
    EXPECT_FALSE(notifier.messages().empty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(BeamSampleCommands, AlignmentWithTheStructuralPlanOnShowDrawsThePlanAgain) {
    TDoHoa* d = window().views().DoHoa();
    ASSERT_NE(d, nullptr);
    d->CheDoVe = eCheDoBanVe::eMBKC;
    d->Cp.Plane = "XY";
    d->Cp.CposZ = tang;
    Model& m = window().project().model;
    std::size_t beam = m.MangThanh.size();
    for (std::size_t i = 0; i < m.MangThanh.size(); ++i)
        if (m.MangThanh[i].Parallel != 3 && std::abs(m.MangThanh[i].zm - 3.9) < 1e-6) beam = i;
    ASSERT_LT(beam, m.MangThanh.size());
    m.MangThanh[beam].select = true;
    drawing().eraseAll();
    onModal("TFormCanChinhDam", [](QDialog* f) {
        f->findChild<QRadioButton*>("RadCanMepTrai")->setChecked(true);
        click(f, "Bt_DongY");
    });
    trigger("miCanChinhDam");
    EXPECT_EQ(m.MangThanh[beam].LechTKTB, -1);
    EXPECT_FALSE(m.MangThanh[beam].select);
    EXPECT_GT(drawing().count(), 0) << "the plan is drawn again";
    for (const auto& msg : notifier.messages()) ADD_FAILURE() << msg.caption << ": " << msg.text;
}

TEST_F(BeamSampleCommands, EveryBeamItemOpensItsDialogAndTheDetailWindowReachesTheSchedule) {
    const std::pair<const char*, const char*> items[] = {{"miTuDongBoTriThepDam", "TFormTuDongBoTriThepDam"},
                                                         {"miCanChinhDam", "TFormCanChinhDam"},
                                                         {"miThongKeThepDam", "TFormChonXuatThongKe"},
                                                         {"miDanhLaiSoHieuThepDam", "TFormDanhLaiSoHieuThep"},
                                                         {"miXacLapTSBVDam", "TFormXacLapTSBVDam"}};
    for (const auto& [item, dialog] : items) {
        notifier.clear();
        bool shown = false;
        onModal(dialog, [&shown](QDialog* d) {
            shown = true;
            click(d, "Bt_Huybo");
        });
        trigger(item);
        EXPECT_TRUE(shown) << item;
    }
    bool shown = false;
    onModal("TFormChonXuatThongKe", [&shown](QDialog* d) {
        shown = true;
        click(d, "Bt_Huybo");
    });
    QAction* tk = window().views().formBanVe().findChild<QAction*>("tbTKThepDam");
    ASSERT_NE(tk, nullptr);
    window().item("miThongKeThepDam")->setEnabled(true);
    tk->setEnabled(true);
    tk->trigger();
    EXPECT_TRUE(shown) << "the detail window's item";
}

// "Bố trí thép" on a designed beam of the storey: span 1's middle top area set to 20.00 in its dialog (the
// beam arranged again), a new top bar entered over the middle of span 1 with two clicks and the first bottom
// bar deleted; OK writes them into the storey's record, other spans keep their areas and the detail drawing
// is drawn again.
TEST_F(BeamSampleCommands, TheBeamEditorsEditsReachTheStoreyOnOkAndTheDetailDrawing) {
    namespace rt = reinforcement::test;
    Model& m = window().project().model;
    const std::size_t k = 0;
    const Kdamlt goc = beams()[k];
    ASSERT_FALSE(goc.Nhip.empty());
    for (TGraphLine& t : m.MangThanh)
        t.select = false;
    // One horizontal member stands for the beam's group.
    const auto member = std::find_if(m.MangThanh.begin(), m.MangThanh.end(),
                                     [](const TGraphLine& t) { return t.Parallel == 1 || t.Parallel == 2; });
    ASSERT_NE(member, m.MangThanh.end());
    member->select = true;
    member->TenNhomDam = goc.TenDam_Don;
    window().views().DoHoa()->Cp.CposZ = tang;
    std::set<cad::Handle> before;
    for (int i = 0; i < drawing().count(); ++i)
        before.insert(drawing().item(i).handle);

    const double L1 = goc.Nhip[0].ChieuDaiNhip;
    bool shown = false;
    std::vector<KThepDC> duoi; // the bottom bars the editor should write
    onModal("TFormNhapThepDam", [&](QDialog* d) {
        auto* f = qobject_cast<reinforcement::TFormNhapThepDam*>(d);
        if (f == nullptr || f->damVe() == nullptr) {
            ADD_FAILURE() << "no beam shown";
            d->reject();
            return;
        }
        shown = true;
        QApplication::processEvents();
        cad::Document& doc = f->VDVe()->document();
        // The required area through its dialog.
        const cad::Entity* text = doc.find(f->trangThai().TextYeuCau.Tren2.at(0));
        if (text == nullptr) {
            ADD_FAILURE() << "no required-area text";
            d->reject();
            return;
        }
        const cad::Extents e = doc.extentsOf(*text);
        onModal("TfrmDTThepdam", [](QDialog* a) {
            a->findChild<QLineEdit*>("txtDienTich")->setText("20.00");
            click(a, "btnDongY");
        });
        rt::clickAt(f->VDVe(), (e.min.x + e.max.x) / 2, (e.min.y + e.max.y) / 2);
        // A new top bar of 20 mm over the middle third of span 1.
        f->findChild<QComboBox*>("cmbDuongKinh")->setCurrentText("20");
        const double y = f->trangThai().CaoDoHopLy.Y.at(0) + 20;
        QTimer::singleShot(100, [f, y, L1] { rt::clickAt(f->VDVe(), L1 / 3, y); });
        QTimer::singleShot(300, [f, y, L1] { rt::clickAt(f->VDVe(), L1 * 2 / 3, y); });
        click(d, "BtnNhapMoi");
        // The first bottom bar picked and deleted.
        for (int i = 0; i < doc.count(); ++i) {
            const std::string& l = doc.item(i).label;
            const std::string prefix = std::to_string(f->IDDamVe()) + "-THEPDUOI-";
            if (l.rfind(prefix, 0) == 0 && l.size() > 2 && l.compare(l.size() - 2, 2, "-0") == 0) {
                const cad::LineData* line = rt::mainLine(doc, l);
                rt::clickAt(f->VDVe(), line->start.x + (line->end.x - line->start.x) / 3, line->start.y);
                break;
            }
        }
        duoi = f->damVe()->ThepDuoi;
        if (!duoi.empty())
            duoi.erase(duoi.begin());
        click(d, "BtnXoa");
        EXPECT_EQ(f->damVe()->ThepDuoi.size(), duoi.size());
        // The only bottom run deleted leaves the bottom short (the arrangement covered the 20 cm2 at the top):
        // OK asks, and "Có" keeps it.
        notifier.scriptAnswer(ui::Answer::Yes);
        click(d, "Bt_DongY");
    });
    trigger("miBoTriThepDam");
    ASSERT_TRUE(shown);

    const Kdamlt& d = beams()[k];
    // Span 1's arrays keep every station's value, the top one its middle text shows edited.
    ASSERT_GE(goc.Nhip[0].DTThepMCTren.size(), 3u);
    std::vector<double> tren = goc.Nhip[0].DTThepMCTren;
    tren[static_cast<std::size_t>(std::nearbyint(tren.size() / 2.0)) - 1] = 2000;
    EXPECT_EQ(d.Nhip[0].DTThepMCTren, tren);
    EXPECT_EQ(d.Nhip[0].DTThepMCDuoi, goc.Nhip[0].DTThepMCDuoi);
    for (std::size_t n = 1; n < d.Nhip.size(); ++n) {
        EXPECT_EQ(d.Nhip[n].DTThepMCTren, goc.Nhip[n].DTThepMCTren) << n;
        EXPECT_EQ(d.Nhip[n].DTThepMCDuoi, goc.Nhip[n].DTThepMCDuoi) << n;
    }
    const auto moi = std::find_if(d.ThepTren.begin(), d.ThepTren.end(), [&](const KThepDC& b) {
        return b.DK == 20 && b.TDThep[0].TTNhip == 1 && b.TDThep[1].TTNhip == 1 &&
               std::abs(b.TDThep[0].TD - L1 / 3) <= 10 && std::abs(b.TDThep[1].TD - L1 * 2 / 3) <= 10;
    });
    EXPECT_NE(moi, d.ThepTren.end()) << "the new top bar";
    ASSERT_EQ(d.ThepDuoi.size(), duoi.size());
    for (std::size_t i = 0; i < duoi.size(); ++i) {
        EXPECT_EQ(d.ThepDuoi[i].TDThep, duoi[i].TDThep) << i;
        EXPECT_EQ(d.ThepDuoi[i].DK, duoi[i].DK) << i;
    }
    // The detail drawing is drawn again from the records.
    EXPECT_GT(drawing().count(), 0);
    bool redrawn = false;
    for (int i = 0; i < drawing().count(); ++i)
        redrawn = redrawn || before.count(drawing().item(i).handle) == 0;
    EXPECT_TRUE(redrawn);
    EXPECT_TRUE(window().CongTrinhThayDoi());
    const std::string hoi = "Thép bố trí nhỏ hơn thép yêu cầu tại ";
    int asked = 0;
    for (const auto& msg : notifier.messages()) {
        if (msg.question && msg.text.rfind(hoi, 0) == 0 &&
            msg.text.find("nhịp 1 giữa nhịp (thép dưới)") != std::string::npos &&
            msg.text.find("(thép trên)") == std::string::npos) {
            ++asked;
            continue;
        }
        ADD_FAILURE() << msg.caption << ": " << msg.text;
    }
    EXPECT_EQ(asked, 1);
}

} // namespace
} // namespace kp::test
