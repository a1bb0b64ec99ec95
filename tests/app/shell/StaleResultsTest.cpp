// The designed sample's results after one member load is changed: the results check finds them stale and
// names the member and the case; the beam result item, the beam drawing and the printed report's preview say
// so; the load changed back makes them current again. Saved and reopened in a fresh run of the program, the
// verdict is the same.

#include "DesignedSample.h"

#include "../input/DialogTestSupport.h"
#include "analysis/TzkAnalysis.h"
#include "app/project/DesignFingerprint.h"
#include "app/project/DesignResultsCheck.h"
#include "app/project/io/ProjectReader.h"
#include "app/project/io/ProjectWriter.h"
#include "app/shell/IdleHandBack.h"
#include "app/shell/ProgramHeap.h"
#include "app/shell/StaleOutputs.h"
#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/NameCompare.h"
#include "platform/cad/model/TextEscapes.h"
#include "platform/cad/view/CadView.h"
#include "platform/report/preview/PreviewWindow.h"
#include "shared/db/Connection.h"
#include "shared/db/Statement.h"
#include "tests/app/input/display/StoreyDialogDriver.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace kp::test {
namespace {

using input::test::click;

constexpr const char* kKhongKhop = "Kết quả thiết kế không còn khớp với sơ đồ";

// A beam of the model with a label and a load: its position, the load case and the load slot.
struct DamCoTai {
    std::size_t thanh = 0, truongHop = 0;
};

bool timDamCoTai(const Model& m, DamCoTai& r) {
    for (std::size_t i = 0; i < m.MangThanh.size(); ++i) {
        const TGraphLine& t = m.MangThanh[i];
        if (t.Parallel == 3 || t.TenTD.empty()) continue;
        for (std::size_t j = 0; j < t.TT.size(); ++j)
            if (t.TT[j].SoTTT > 0) {
                r = {i, j};
                return true;
            }
    }
    return false;
}

// The storey of the beam `d`: its index in MangTang.
int tangCuaDam(const Model& m, const DamCoTai& d) {
    const TGraphLine& dam = m.MangThanh[d.thanh];
    const T3DPoint& n = m.MangNut[static_cast<std::size_t>(m.LayTTNut(dam.StartPoint))];
    for (std::size_t k = 0; k < m.MangTang.size(); ++k)
        if (std::fabs(m.MangTang[k].ToaDo - n.z) < 1e-6) return static_cast<int>(k);
    return -1;
}

// The verdict as a line: state and detail of the beam check.
std::string verdict(const ProjectTables& p, const std::string& db) {
    const DesignResultsCheck c = checkDesignResults(p, db, DesignedKind::Beams);
    return std::to_string(static_cast<int>(c.state)) + "|" + c.detail;
}

class StaleResults : public DesignedSampleTest {
protected:
    std::string verdictNow() { return verdict(window().project(), window().TepCSDLLamViec()); }
    // The texts of the first page of the report that `item` previews, with their boxes.
    std::vector<report::TextItem> previewItemsOf(const char* item) {
        std::vector<report::TextItem> first;
        input::test::onModal(
            "PreviewWindow",
            [&first](QDialog* d) {
                const report::PreparedReport* r = static_cast<report::PreviewWindow*>(d)->preview()->report();
                if (r && r->pageCount() > 0) first = r->pages[0].texts;
                d->reject();
            },
            30000);
        QAction* a = window().item(item);
        a->setEnabled(true);
        a->trigger();
        QApplication::processEvents();
        return first;
    }
    QStringList previewOf(const char* item) {
        QStringList first;
        for (const report::TextItem& t : previewItemsOf(item)) first << t.text;
        return first;
    }
    // The stale-results notes over the 2D view's plane.
    int notesInView() {
        const cad::Document& doc = window().views().Vdraw2D().document();
        int notes = 0;
        for (int i = 0; i < doc.count(); ++i)
            notes += cad::sameName(doc.item(i).layer, "KetQuaKhongKhop") &&
                     std::holds_alternative<cad::TextData>(doc.item(i).data);
        return notes;
    }
    void command(const char* item) {
        QAction* a = window().item(item);
        a->setEnabled(true);
        a->trigger();
        QApplication::processEvents();
    }
    // Draws the sheet of `item` ("miBVCot", "miBVDam"; `kind` its choice in the storey dialog) of the storey of
    // the sample's first loaded beam, which goes to `d`.
    void veBanVeTangCoDamTai(const char* kind, const char* item, DamCoTai& d) {
        const Model& m = window().project().model;
        ASSERT_TRUE(timDamCoTai(m, d));
        const int tang = tangCuaDam(m, d);
        ASSERT_GE(tang, 0);
        input::test::onModal("TFormXemtheotang", [tang, kind](QDialog* dlg) {
            chooseStoreyAndKind(dlg, tang, kind);
            click(dlg, "Bt_DongY");
        });
        command(item);
    }
    // Draws with the mouse, in the add-member mode, a 1.5 m cantilever out of storey `tang`'s node of least x.
    void drawCantilever(int tang) {
        const ProjectTables& p = window().project();
        const double z = p.model.MangTang[static_cast<std::size_t>(tang)].ToaDo;
        const T3DPoint* goc = nullptr;
        for (const T3DPoint& n : p.model.MangNut)
            if (std::fabs(n.z - z) < 1e-6 && (!goc || n.x < goc->x)) goc = &n;
        ASSERT_NE(goc, nullptr);
        const double k = p.HS.HSmm;
        const T3DPoint o = *goc;
        window().documentArea().ThemPhanTuThanh();
        window().views().form3D().lineDrawn({o.x * k, o.y * k, z * k}, {(o.x - 1.5) * k, o.y * k, z * k});
        window().documentArea().CancelCmdNew();
    }
};

TEST_F(StaleResults, AChangedMemberLoadIsToldWhereverTheResultsAreShownUntilItIsChangedBack) {
    ProjectTables& p = window().project();
    ASSERT_FALSE(p.designFingerprint.empty()) << "the run kept what it read with its results";
    ASSERT_TRUE(checkDesignResults(p, window().TepCSDLLamViec(), DesignedKind::Beams).current());
    ASSERT_TRUE(checkDesignResults(p, window().TepCSDLLamViec(), DesignedKind::Columns).current());
    DamCoTai d;
    ASSERT_TRUE(timDamCoTai(p.model, d));
    TGraphLine& dam = p.model.MangThanh[d.thanh];
    TTaiThanh& tai = dam.TT[d.truongHop].Tai[1];
    const double cu = tai.f1;
    const std::string ten = dam.TenTD;
    const std::string detail = "tải trọng thanh " + ten + " (" + p.model.DsTruongHopTai[d.truongHop].Tentai + ") đã đổi";

    tai.f1 = cu + 1.8;
    for (const DesignedKind kind : {DesignedKind::Beams, DesignedKind::Columns}) {
        const DesignResultsCheck c = checkDesignResults(p, window().TepCSDLLamViec(), kind);
        EXPECT_EQ(c.state, DesignResultsState::Stale);
        EXPECT_EQ(c.detail, detail);
    }
    const std::string warning =
        "Sơ đồ kết cấu đã thay đổi sau lần chạy thiết kế cuối cùng (" + detail + "): kết quả thiết kế không còn khớp với sơ đồ.";

    // The beam result item warns first, and its preview carries the note on its page.
    notifier.clear();
    const QStringList stale = previewOf("mikqtkdam");
    ASSERT_FALSE(notifier.messages().empty());
    EXPECT_EQ(notifier.messages()[0].kind, ui::MessageKind::Warning);
    EXPECT_TRUE(notifier.messages()[0].text.starts_with(warning)) << notifier.messages()[0].text;
    EXPECT_TRUE(stale.contains(QString::fromUtf8(kKhongKhop))) << stale.join(" / ").toStdString();

    // The beam drawing of the beam's storey asks before it draws, saying why; "Không" draws nothing.
    int tang = -1;
    const int nut = p.model.LayTTNut(dam.StartPoint);
    for (std::size_t k = 0; k < p.model.MangTang.size(); ++k)
        if (std::fabs(p.model.MangTang[k].ToaDo - p.model.MangNut[static_cast<std::size_t>(nut)].z) < 1e-6)
            tang = static_cast<int>(k);
    ASSERT_GE(tang, 0);
    notifier.clear();
    notifier.scriptAnswer(ui::Answer::No);
    input::test::onModal("TFormXemtheotang", [tang](QDialog* dlg) {
        chooseStoreyAndKind(dlg, tang, "RadBanVeDam");
        click(dlg, "Bt_DongY");
    });
    window().item("miBVDam")->setEnabled(true);
    window().item("miBVDam")->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(notifier.messages().empty());
    EXPECT_TRUE(notifier.messages()[0].question);
    EXPECT_TRUE(notifier.messages()[0].text.starts_with(warning)) << notifier.messages()[0].text;

    // The 2D view of that storey showing the required steel says above its members why it does not match.
    TDoHoa& view = *window().views().DoHoa();
    CurrentPlane plane = view.Cp;
    plane.Plane = "XY";
    plane.CposZ = tang;
    view.setHienThi(eKieuHienThi::eDTThep);
    view.HienThiThepDam = true;
    const auto noteInView = [&] {
        view.Cp = plane;
        view.Create2Dview(false, plane, p.CongTrinh.CaoChu);
        const cad::Document& doc = window().views().Vdraw2D().document();
        int notes = 0, steel = 0;
        for (int i = 0; i < doc.count(); ++i) {
            const cad::Entity& e = doc.item(i);
            const auto* t = std::get_if<cad::TextData>(&e.data);
            if (!t) continue;
            notes += cad::sameName(e.layer, "KetQuaKhongKhop") && t->text == warning;
            steel += cad::sameName(e.layer, "ThepDam");
        }
        EXPECT_GT(steel, 0) << "the steel is still written";
        return notes;
    };
    EXPECT_EQ(noteInView(), 1);

    // Changed back: current again, and the report says nothing of it.
    tai.f1 = cu;
    EXPECT_TRUE(checkDesignResults(p, window().TepCSDLLamViec(), DesignedKind::Beams).current());
    notifier.clear();
    const QStringList current = previewOf("mikqtkdam");
    EXPECT_FALSE(current.isEmpty());
    EXPECT_FALSE(current.contains(QString::fromUtf8(kKhongKhop)));
    EXPECT_FALSE(notifier.contains("Sơ đồ kết cấu đã thay đổi"));
    EXPECT_EQ(noteInView(), 0);
}

// The project's own edits that its design results depend on, each made as the user makes it.
struct SuaKetQua {
    const char* ten;
    std::function<void(TFormMain&)> doi;
};

// The code switched to the other one through its menu item.
void doiTieuChuan(TFormMain& w) {
    const bool la2012 = w.project().CongTrinh.TCTK.Dam == "TCVN 356-2005";
    QAction* a = w.item(la2012 ? "mnTcThietKe5574" : "mnTcThietKe356");
    a->setEnabled(true);
    a->trigger();
}

// The first selected combination's first factor made 1.37.
void doiHeSoToHop(TFormMain& w) {
    for (TTohoptaitrong& t : w.project().model.DsToHop) {
        if (!t.Chon) continue;
        t.Thanhphan = "1.37 " + t.Thanhphan.substr(t.Thanhphan.find('['));
        w.project().CongTrinhThayDoi = true;
        return;
    }
    ADD_FAILURE() << "no selected combination";
}

// The Rn of a beam's concrete a tenth higher.
void doiRnBeTongDam(TFormMain& w) {
    Model& m = w.project().model;
    DamCoTai d;
    ASSERT_TRUE(timDamCoTai(m, d));
    const int td = m.LayIDTietDien(m.MangThanh[d.thanh].TD);
    ASSERT_GE(td, 0);
    const int vl = m.LayIDVatLieu(m.DsTietDien[static_cast<std::size_t>(td)].LoaiVatLieu);
    ASSERT_GE(vl, 0);
    m.DsVatLieu[static_cast<std::size_t>(vl)].Rn *= 1.1;
    w.project().CongTrinhThayDoi = true;
}

void doiTaiDam(TFormMain& w) {
    DamCoTai d;
    ASSERT_TRUE(timDamCoTai(w.project().model, d));
    w.project().model.MangThanh[d.thanh].TT[d.truongHop].Tai[1].f1 += 1.8;
    w.project().CongTrinhThayDoi = true;
}

// The section of a beam made a tenth deeper under its own name.
void doiChieuCaoTietDien(TFormMain& w) {
    Model& m = w.project().model;
    DamCoTai d;
    ASSERT_TRUE(timDamCoTai(m, d));
    const int td = m.LayIDTietDien(m.MangThanh[d.thanh].TD);
    ASSERT_GE(td, 0);
    m.DsTietDien[static_cast<std::size_t>(td)].Chieucao *= 1.1;
    w.project().CongTrinhThayDoi = true;
}

// A designed project saved before the fingerprint was kept (its results without one) is opened: nothing tells
// what its run read, so its results are never current, left alone or after any edit the run reads, in memory,
// after a save and after opening it again; the beam report says so in its header and that the code of the
// results is not known. A run makes them current again.
TEST_F(StaleResults, AProjectSavedWithoutAFingerprintIsNeverCurrentUntilARun) {
    {
        // As an earlier version saved it: no fingerprint with the results.
        window().project().designFingerprint = {};
        db::Connection::open(window().TepCSDLLamViec())->execute("DROP TABLE IF EXISTS DesignFingerprint");
        window().project().CongTrinhThayDoi = true;
        ASSERT_TRUE(window().tbGhiTepClick());
        destroyWindow();
    }
    const fs::path cu = projects() / "KhongVanTay.tzk";
    fs::copy_file(file, cu);
    const auto mo = [&] {
        fs::copy_file(cu, file, fs::copy_options::overwrite_existing);
        start({QString::fromStdString(file.string())});
        ASSERT_TRUE(window().DaMoCongTrinh());
    };
    const auto khongRo = [&](const char* khi) {
        for (const DesignedKind kind : {DesignedKind::Beams, DesignedKind::Columns}) {
            const DesignResultsCheck c = checkDesignResults(window().project(), window().TepCSDLLamViec(), kind);
            EXPECT_EQ(c.state, DesignResultsState::Stale) << khi;
            EXPECT_TRUE(c.unknownRun) << khi;
        }
    };
    const SuaKetQua sua[] = {{"left alone", [](TFormMain&) {}},
                             {"code", doiTieuChuan},
                             {"member load", doiTaiDam},
                             {"combination factor", doiHeSoToHop},
                             {"concrete Rn", doiRnBeTongDam},
                             {"section deeper under its name", doiChieuCaoTietDien}};
    for (const SuaKetQua& s : sua) {
        SCOPED_TRACE(s.ten);
        ASSERT_NO_FATAL_FAILURE(mo());
        EXPECT_TRUE(window().project().designFingerprint.empty());
        ASSERT_NO_FATAL_FAILURE(s.doi(window()));
        khongRo("in memory");
        window().project().CongTrinhThayDoi = true;
        ASSERT_TRUE(window().tbGhiTepClick());
        khongRo("after the save");
        destroyWindow();
        start({QString::fromStdString(file.string())});
        ASSERT_TRUE(window().DaMoCongTrinh());
        khongRo("opened again");
        destroyWindow();
    }

    // The beam report: the header's stale line and the code of the results, not known.
    ASSERT_NO_FATAL_FAILURE(mo());
    notifier.clear();
    const QStringList trang = previewOf("mikqtkdam");
    EXPECT_TRUE(trang.contains(QString::fromUtf8("Không rõ kết quả thiết kế có còn khớp với sơ đồ")))
        << trang.join(" / ").toStdString();
    EXPECT_TRUE(trang.contains(QString::fromUtf8("Tiêu chuẩn thiết kế: không rõ"))) << trang.join(" / ").toStdString();
    ASSERT_FALSE(notifier.messages().empty());
    EXPECT_TRUE(notifier.messages()[0].text.starts_with("Không rõ kết quả thiết kế dầm được tính cho sơ đồ nào"))
        << notifier.messages()[0].text;

    // A run: current, and the header names the code.
    notifier.scriptAnswer(ui::Answer::Yes);
    ASSERT_TRUE(runDesignThroughWindow(window()));
    for (const DesignedKind kind : {DesignedKind::Beams, DesignedKind::Columns})
        EXPECT_TRUE(checkDesignResults(window().project(), window().TepCSDLLamViec(), kind).current());
    const QStringList sau = previewOf("mikqtkdam");
    EXPECT_FALSE(sau.contains(QString::fromUtf8("Tiêu chuẩn thiết kế: không rõ")));
    EXPECT_TRUE(std::any_of(sau.begin(), sau.end(), [](const QString& t) {
        return t.startsWith(QString::fromUtf8("Tiêu chuẩn thiết kế: TCVN 5574"));
    })) << sau.join(" / ").toStdString();
}

// Results written by the library's own design entry (not the design command) carry the fingerprint of what
// that run read, in the working database and, through the project's object the run was given, for the
// program: a load edited, the run made, the edit undone: the results are stale (they are of the edited
// load), in memory, after a save and after opening the project again.
TEST_F(StaleResults, ARunThroughTheLibrarysEntryLeavesItsFingerprint) {
    ProjectTables& p = window().project();
    const std::string db = window().TepCSDLLamViec();
    DamCoTai d;
    ASSERT_TRUE(timDamCoTai(p.model, d));
    // The load looked up each time: a save may rebuild the model's lists.
    const auto f1 = [&p, &d]() -> double& { return p.model.MangThanh[d.thanh].TT[d.truongHop].Tai[1].f1; };
    const double cu = f1();
    f1() = cu + 1.8;
    p.CongTrinhThayDoi = true;
    ASSERT_TRUE(window().tbGhiTepClick());
    const DesignFingerprint truoc = p.designFingerprint;
    struct Window final : design::DesignRunWindow {
        void showModal(const std::string&, design::RunLogLines&, const std::function<void()>& go) override { go(); }
    } runWindow;
    ASSERT_EQ(TinhToHopNoiLucVaThietKeThanh("K", "K", p.CongTrinh.TepVesk, db, 0, 0, 0, &runWindow, &p.CongTrinh), 1);
    ASSERT_TRUE(p.CongTrinh.Flag.FlagDachaythietke && p.CongTrinh.Flag.KQTK_Dam);
    const DesignFingerprint kemKetQua = readDesignFingerprint(*db::Connection::open(db, db::OpenMode::ReadOnly));
    EXPECT_NE(designRunStamp(kemKetQua), designRunStamp(truoc)) << "the results carry the stamp of their run";
    DesignFingerprint moHinh = takeDesignFingerprint(p);
    setDesignRunStamp(moHinh, designRunStamp(kemKetQua));
    EXPECT_EQ(kemKetQua, moHinh) << "what the run read";
    for (const DesignedKind kind : {DesignedKind::Beams, DesignedKind::Columns})
        EXPECT_TRUE(checkDesignResults(p, db, kind).current());

    f1() = cu;
    p.CongTrinhThayDoi = true;
    const std::string stale = verdictNow();
    EXPECT_EQ(stale, "2|tải trọng thanh " + p.model.MangThanh[d.thanh].TenTD + " (" +
                         p.model.DsTruongHopTai[d.truongHop].Tentai + ") đã đổi");
    ASSERT_TRUE(window().tbGhiTepClick());
    EXPECT_EQ(p.designFingerprint, kemKetQua) << "the project took the fingerprint of the results";
    EXPECT_EQ(verdictNow(), stale) << "after the save";
    destroyWindow();
    start({QString::fromStdString(file.string())});
    ASSERT_TRUE(window().DaMoCongTrinh());
    EXPECT_EQ(verdictNow(), stale) << "opened again";
}

// The plane of the 2D view showing the beams' steel follows the verdict after every command: a combination
// changed puts the warning above it at once, once however often it is drawn again; the change undone takes it
// away at the next command, and the view of loads never carries it.
TEST_F(StaleResults, TheSteelLabelsOfThePlaneFollowTheVerdictAtOnce) {
    ProjectTables& p = window().project();
    DamCoTai d;
    ASSERT_TRUE(timDamCoTai(p.model, d));
    const TGraphLine& dam = p.model.MangThanh[d.thanh];
    const T3DPoint& n = p.model.MangNut[static_cast<std::size_t>(p.model.LayTTNut(dam.StartPoint))];
    int tang = -1;
    for (std::size_t k = 0; k < p.model.MangTang.size(); ++k)
        if (std::fabs(p.model.MangTang[k].ToaDo - n.z) < 1e-6) tang = static_cast<int>(k);
    ASSERT_GE(tang, 0);
    TDoHoa& view = *window().views().DoHoa();
    view.Cp.Plane = "XY";
    view.Cp.CposZ = tang;
    view.setHienThi(eKieuHienThi::eDTThep);
    view.HienThiThepDam = true;
    view.Create2Dview(false, view.Cp, p.CongTrinh.CaoChu);
    EXPECT_EQ(notesInView(), 0);

    std::vector<TTohoptaitrong> toHop = p.model.DsToHop;
    doiHeSoToHop(window());
    command("mirefresh");
    EXPECT_EQ(notesInView(), 1) << "at the next command";
    command("mirefresh");
    view.ThayDoiHienThi2D(view.Cp, false);
    EXPECT_EQ(notesInView(), 1) << "drawn again, still one";
    std::swap(p.model.DsToHop, toHop);
    command("mirefresh");
    EXPECT_EQ(notesInView(), 0) << "changed back";
    std::swap(p.model.DsToHop, toHop);
    command("mirefresh");
    ASSERT_EQ(notesInView(), 1);
    view.ThayDoiTrangThaiSoDo(window().views().Vdraw3D(), window().views().Vdraw2D(), eTheHienSoDo::eTaiTrong, true,
                              false);
    EXPECT_EQ(notesInView(), 0) << "the view of loads";
}

// A beam sheet drawn while the results are current, then a load edited: the sheet written to a drawing file
// carries the stale note, and the user is told; before the edit it carries none.
TEST_F(StaleResults, ABeamSheetDrawnBeforeALoadEditIsWrittenWithTheStaleNote) {
    ProjectTables& p = window().project();
    DamCoTai d;
    notifier.clear();
    ASSERT_NO_FATAL_FAILURE(veBanVeTangCoDamTai("RadBanVeDam", "miBVDam", d));
    ASSERT_EQ(window().views().DoHoa()->CheDoVe, eCheDoBanVe::eBVDam);
    EXPECT_FALSE(notifier.contains("Sơ đồ kết cấu đã thay đổi")) << "drawn from current results";
    const auto xuat = [&](const fs::path& tep) {
        window().KichHoatCuaSo("TFrmBanVe");
        QApplication::processEvents();
        nextFile = tep.string();
        notifier.clear();
        command("midxftocad1");
        std::ifstream in(tep, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string truoc = xuat(projects() / "dam-truoc.dxf");
    ASSERT_FALSE(truoc.empty());
    EXPECT_EQ(truoc.find("KetQuaKhongKhop"), std::string::npos);
    EXPECT_TRUE(notifier.contains("Xuất bản vẽ thành công!"));

    doiTaiDam(window());
    const std::string sau = xuat(projects() / "dam-sau.dxf");
    EXPECT_NE(sau.find("KetQuaKhongKhop"), std::string::npos) << "the file carries the stale note";
    ASSERT_FALSE(notifier.messages().empty());
    const ui::RecordedMessage& m = notifier.messages().back();
    EXPECT_EQ(m.kind, ui::MessageKind::Warning);
    EXPECT_TRUE(m.text.starts_with("Xuất bản vẽ thành công!\rSơ đồ kết cấu đã thay đổi sau lần chạy thiết kế cuối "
                                   "cùng (tải trọng thanh"))
        << m.text;
    // The sheet on screen carries the same note once the command is over.
    EXPECT_TRUE(coGhiChuKetQuaCu(window().views().VDBanVe().document(),
                                  designResultsWarning(checkDesignResults(p, window().TepCSDLLamViec(),
                                                                          DesignedKind::Beams),
                                                       DesignedKind::Beams)));
}

// A beam or column sheet on show, drawn from current results, follows the verdict without being drawn again:
// an edit of what the run read marks it with the note the export writes at the end of the next command (and a
// member drawn with the mouse at once), an edit the run does not read leaves it unmarked, and the edit undone
// takes the note off again.
TEST_F(StaleResults, ASheetOnShowIsMarkedWhileItsResultsAreStale) {
    struct BanVe {
        const char* item;
        const char* kind;
        eCheDoBanVe mode;
        DesignedKind results;
    };
    const BanVe sheets[] = {{"miBVDam", "RadBanVeDam", eCheDoBanVe::eBVDam, DesignedKind::Beams},
                            {"miBVCot", "RadBanVeCot", eCheDoBanVe::eBVCot, DesignedKind::Columns}};
    ProjectTables& p = window().project();
    DamCoTai d;
    ASSERT_TRUE(timDamCoTai(p.model, d));
    const int tang = tangCuaDam(p.model, d);
    ASSERT_GE(tang, 0);
    const cad::Document& doc = window().views().VDBanVe().document();
    const auto notes = [&doc] {
        int n = 0;
        for (int i = 0; i < doc.count(); ++i)
            n += cad::sameName(doc.item(i).layer, "KetQuaKhongKhop") &&
                 std::holds_alternative<cad::TextData>(doc.item(i).data);
        return n;
    };
    const auto draw = [&](const BanVe& s) {
        input::test::onModal("TFormXemtheotang", [tang, &s](QDialog* dlg) {
            chooseStoreyAndKind(dlg, tang, s.kind);
            click(dlg, "Bt_DongY");
        });
        command(s.item);
    };
    for (const BanVe& s : sheets) {
        SCOPED_TRACE(s.item);
        notifier.clear();
        draw(s);
        ASSERT_EQ(window().views().DoHoa()->CheDoVe, s.mode);
        ASSERT_FALSE(notifier.contains("Sơ đồ kết cấu đã thay đổi")) << "drawn from current results";
        const int hinh = doc.count();
        EXPECT_EQ(notes(), 0);

        // An edit the run does not read (the project's name) and a command of the view: nothing to mark, and
        // the sheet's window keeps what it measured of its figures (the verdict is read, the sheet not taken).
        cad::CadView& sheet = window().views().formBanVe().view();
        sheet.repaint();
        const std::size_t measured = sheet.renderCache().measures();
        ASSERT_GE(measured, 1u) << "the sheet on show and painted";
        const std::string tenCT = p.CongTrinh.TenCT;
        p.CongTrinh.TenCT += " - bản sửa";
        p.CongTrinhThayDoi = true;
        command("mirefresh");
        EXPECT_EQ(notes(), 0) << "an edit the run does not read";
        EXPECT_EQ(doc.count(), hinh) << "the sheet left as it was drawn";
        sheet.repaint();
        EXPECT_EQ(sheet.renderCache().measures(), measured) << "the sheet's figures kept";

        doiTaiDam(window());
        command("mirefresh");
        const std::string warning =
            designResultsWarning(checkDesignResults(p, window().TepCSDLLamViec(), s.results), s.results);
        ASSERT_FALSE(warning.empty());
        EXPECT_EQ(notes(), 1);
        EXPECT_TRUE(coGhiChuKetQuaCu(doc, warning)) << "the note the export writes";
        EXPECT_EQ(doc.count(), hinh + 1) << "the sheet itself unchanged";
        command("mirefresh");
        EXPECT_EQ(notes(), 1) << "one note however many commands";
        if (s.mode == eCheDoBanVe::eBVDam) grabDetailIfAsked("stale-beam-sheet");

        // Undone: current again, the note taken off.
        p.model.MangThanh[d.thanh].TT[d.truongHop].Tai[1].f1 -= 1.8;
        p.CongTrinh.TenCT = tenCT;
        command("mirefresh");
        EXPECT_TRUE(checkDesignResults(p, window().TepCSDLLamViec(), s.results).current());
        EXPECT_EQ(notes(), 0) << "the edit undone";
        EXPECT_EQ(doc.count(), hinh);
    }

    // A member drawn with the mouse while the beam sheet is on show marks it at once.
    draw(sheets[0]);
    ASSERT_EQ(notes(), 0);
    p.DaChayThietKe = false; // unlocked, as "Khóa" leaves it
    ASSERT_NO_FATAL_FAILURE(drawCantilever(tang));
    EXPECT_EQ(notes(), 1) << "marked at once";
}

// The column sheet closed by its window's close box while its results are stale: the sheet goes whole (the check
// that follows the arrangement writes no stale note onto the sheet put away), and the scheme the 2D view shows
// after it is the one "Sơ đồ kết cấu" draws afresh, an edit made while the sheet was on show included (a column
// section widened, which draws nothing by itself).
TEST_F(StaleResults, ClosingTheColumnSheetLetsItGoAndShowsTheSchemeAsDrawnAfresh) {
    ProjectTables& p = window().project();
    DamCoTai d;
    ASSERT_NO_FATAL_FAILURE(veBanVeTangCoDamTai("RadBanVeCot", "miBVCot", d));
    ASSERT_EQ(window().views().DoHoa()->CheDoVe, eCheDoBanVe::eBVCot);
    const cad::Document& sheet = window().views().VDBanVe().document();
    ASSERT_GT(sheet.count(), 0);
    const cad::Document& plan = window().views().Vdraw2D().document();
    // The widest column outline of the plan, in drawing units.
    const auto widest = [&plan] {
        double w = 0;
        for (int i = 0; i < plan.count(); ++i)
            if (cad::sameName(plan.item(i).layer, "Cot") && plan.item(i).kind() == cad::EntityKind::Rect) {
                const cad::Extents x = plan.extentsOf(plan.item(i));
                w = std::max(w, x.max.x - x.min.x);
            }
        return w;
    };
    const double before = widest();
    ASSERT_GT(before, 0) << "the columns of the storey on the plan";

    // While the sheet is on show: the results made stale, and every column section widened by 0.2 m.
    doiTaiDam(window());
    for (TTietDien& t : p.model.DsTietDien) {
        t.Chieurong += 0.2;
        t.Chieucao += 0.2;
    }
    command("mipan");
    ASSERT_GT(sheet.count(), 0);

    auto* box = qobject_cast<QMdiSubWindow*>(window().views().formBanVe().parentWidget());
    ASSERT_NE(box, nullptr);
    const unsigned long handedBack = idleHandBacks();
    box->close();
    QApplication::processEvents();
    EXPECT_EQ(idleHandBacks(), handedBack) << "the sheet's memory goes back once the user pauses, not in the close";
    EXPECT_FALSE(window().DangCheDoBanVe());
    EXPECT_EQ(window().views().DoHoa()->CheDoVe, eCheDoBanVe::eSoDoKC);
    EXPECT_EQ(sheet.count(), 0) << "the sheet put away holds nothing, not even a stale note";
    EXPECT_NEAR(widest(), before + 0.2 * p.HS.HSmm, 1e-6) << "the edit made while the sheet was on show";

    // What each figure of the plan is and where it lies, in the plan's order.
    const auto figures = [&plan] {
        std::vector<std::string> out;
        for (int i = 0; i < plan.count(); ++i) {
            const cad::Entity& e = plan.item(i);
            const cad::Extents x = plan.extentsOf(e);
            char where[160];
            std::snprintf(where, sizeof where, " %d %.3f %.3f %.3f %.3f", e.color, x.min.x, x.min.y, x.max.x,
                          x.max.y);
            std::string text;
            if (const auto* t = e.as<cad::TextData>()) text = " " + t->text;
            out.push_back(std::string(e.kindName()) + " " + e.layer + " " + e.label + where + text);
        }
        return out;
    };
    const std::vector<std::string> closed = figures();
    command("miSDKC");
    EXPECT_EQ(closed, figures()) << "the scheme as \"Sơ đồ kết cấu\" draws it";
    EXPECT_EQ(sheet.count(), 0);
    // Once the user pauses, the memory goes back, once for the close and the command after it.
    QTimer guard; // wakes the loop at the latest
    guard.setSingleShot(true);
    guard.start(20 * kIdleBeforeHandBackMs);
    while (idleHandBacks() == handedBack && guard.isActive()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(idleHandBacks(), handedBack + 1);
}

// A command with a big column sheet on show (the sheet of the designed sample and 300,000 lines more): the check
// of the results that follows every command reads only what the sheet gained since it last read it (nothing
// after a command that left it; the note it wrote itself after an edit the run reads), and the whole sheet
// again only when it was replaced or lost what was read.
TEST_F(StaleResults, ACommandWithABigSheetOnShowReadsOnlyWhatTheSheetGained) {
    ProjectTables& p = window().project();
    DamCoTai d;
    ASSERT_NO_FATAL_FAILURE(veBanVeTangCoDamTai("RadBanVeCot", "miBVCot", d));
    ASSERT_EQ(window().views().DoHoa()->CheDoVe, eCheDoBanVe::eBVCot);
    const cad::Document& doc = window().views().VDBanVe().document();
    ASSERT_GT(doc.count(), 0);
    EXPECT_EQ(banVeDaDoc(), std::pair(0, doc.count())) << "the sheet drawn is read whole once";
    {
        cad::Document& lon = window().views().VDBanVe().document();
        for (int i = 0; i < 300000; ++i)
            lon.addLine({double(i % 1000), double(i / 1000), 0}, {double(i % 1000) + 0.5, double(i / 1000), 0});
    }
    const int truoc = doc.count() - 300000;
    command("mipan");
    EXPECT_EQ(banVeDaDoc(), std::pair(truoc, doc.count())) << "the lines added since";
    const int hinh = doc.count();
    for (const char* item : {"mipan", "mirefresh", "mipan"}) {
        SCOPED_TRACE(item);
        command(item);
        EXPECT_EQ(banVeDaDoc(), std::pair(hinh, hinh)) << "nothing read of a sheet the command left";
    }
    // An edit the run reads: the note written over the sheet, then read as what the sheet gained.
    doiTaiDam(window());
    command("mirefresh");
    ASSERT_EQ(doc.count(), hinh + 1) << "the stale note";
    command("mipan");
    EXPECT_EQ(banVeDaDoc(), std::pair(hinh, hinh + 1));
    EXPECT_EQ(doc.count(), hinh + 1) << "one note however many commands";
    command("mipan");
    EXPECT_EQ(banVeDaDoc(), std::pair(hinh + 1, hinh + 1));
    // Undone: the note taken off, and the sheet, one short of what was read, read whole again.
    p.model.MangThanh[d.thanh].TT[d.truongHop].Tai[1].f1 -= 1.8;
    command("mirefresh");
    EXPECT_EQ(doc.count(), hinh);
    command("mipan");
    EXPECT_EQ(banVeDaDoc(), std::pair(0, hinh));
    command("mipan");
    EXPECT_EQ(banVeDaDoc(), std::pair(hinh, hinh));

    // Nor are the results read again from the working database while it is as it was: read once after its
    // time of writing was set a minute back, then not at all; written again (as a run writes them), they are
    // read afresh, the time of writing set back to the same.
    namespace fs = std::filesystem;
    const std::string db = window().TepCSDLLamViec();
    const fs::file_time_type before = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    fs::last_write_time(db, before);
    const std::uint64_t n = designResultsFileReads();
    command("mipan");
    EXPECT_EQ(designResultsFileReads(), n + 1);
    for (const char* item : {"mipan", "mirefresh", "mipan"}) {
        command(item);
        EXPECT_EQ(designResultsFileReads(), n + 1) << item;
    }
    db::Connection::open(db)->execute("UPDATE BangThep SET xm = xm");
    fs::last_write_time(db, before);
    command("mipan");
    EXPECT_EQ(designResultsFileReads(), n + 2);
    command("mipan");
    EXPECT_EQ(designResultsFileReads(), n + 2);
    EXPECT_EQ(verdictNow(), "0|");

    // The free memory is measured (every free block of the heap walked) once the user pauses, not after each
    // command of a row.
    const std::uint64_t m = freeMemoryMeasures();
    for (const char* item : {"mipan", "mirefresh", "mipan"}) {
        command(item);
        EXPECT_EQ(freeMemoryMeasures(), m) << item;
    }
    QTimer guard; // wakes the loop at the latest
    guard.setSingleShot(true);
    guard.start(20 * kIdleBeforeHandBackMs);
    while (freeMemoryMeasures() == m && guard.isActive()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(freeMemoryMeasures(), m + 1);
    window().views().formBanVe().view().cancelCommand();
}

// A member drawn with the mouse in the add-member mode marks the plane's steel labels at once (it is no menu
// command), and the 2D view written to a drawing file then carries the note.
TEST_F(StaleResults, AMemberDrawnWithTheMouseMarksTheSteelLabelsAtOnce) {
    ProjectTables& p = window().project();
    p.DaChayThietKe = false; // unlocked, as "Khóa" leaves it
    DamCoTai d;
    ASSERT_TRUE(timDamCoTai(p.model, d));
    const int tang = tangCuaDam(p.model, d);
    ASSERT_GE(tang, 0);
    TDoHoa& view = *window().views().DoHoa();
    view.Cp.Plane = "XY";
    view.Cp.CposZ = tang;
    view.setHienThi(eKieuHienThi::eDTThep);
    view.HienThiThepDam = true;
    view.Create2Dview(false, view.Cp, p.CongTrinh.CaoChu);
    ASSERT_EQ(notesInView(), 0);
    const std::size_t soThanh = p.model.MangThanh.size();
    ASSERT_NO_FATAL_FAILURE(drawCantilever(tang));
    ASSERT_EQ(p.model.MangThanh.size(), soThanh + 1) << "the member was drawn";
    EXPECT_EQ(notesInView(), 1) << "marked at once";

    nextFile = (projects() / "mat-bang.dxf").string();
    window().KichHoatCuaSo("TForm2D");
    QApplication::processEvents();
    command("midxftocad1");
    std::ifstream in(projects() / "mat-bang.dxf", std::ios::binary);
    const std::string dxf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(dxf.find("KetQuaKhongKhop"), std::string::npos);
}

// The member-force and reaction diagrams opened after a load edit say that their results are stale: in the
// window's title and to the user; after the edit is undone they say nothing of it.
TEST_F(StaleResults, TheForceAndReactionDiagramsAfterALoadEditSaySo) {
    // The member forces are in the run's files beside the project: the copy opened is designed again.
    notifier.scriptAnswer(ui::Answer::Yes);
    ASSERT_TRUE(runDesignThroughWindow(window()));
    doiTaiDam(window());
    const std::pair<const char*, const char*> bieuDo[] = {{"miNoiLucDH_Thanh", "TFormDoHoa_NoiLucThanh"},
                                                          {"miPhanLucGoi", "TFormDoHoa_NoiLucNut"}};
    for (const bool cu : {true, false}) {
        for (const auto& [item, dialog] : bieuDo) {
            SCOPED_TRACE(std::string(item) + (cu ? " stale" : " current"));
            notifier.clear();
            input::test::onModal(dialog, [](QDialog* dlg) { click(dlg, "Bt_DongY"); });
            command(item);
            EXPECT_EQ(window().TenNoiLucBieuDo().ends_with(" - kết quả không còn khớp với sơ đồ"), cu)
                << window().TenNoiLucBieuDo();
            EXPECT_EQ(notifier.contains("Biểu đồ được vẽ từ kết quả của lần chạy thiết kế trước"), cu);
            if (cu) {
                EXPECT_TRUE(notifier.contains("Sơ đồ kết cấu đã thay đổi sau lần chạy thiết kế cuối cùng (tải "
                                              "trọng thanh"));
            }
        }
        DamCoTai d;
        ASSERT_TRUE(timDamCoTai(window().project().model, d));
        window().project().model.MangThanh[d.thanh].TT[d.truongHop].Tai[1].f1 -= 1.8;
    }
}

// Diagrams on show, drawn from current forces, follow the verdict without being drawn again: after a load edit
// the next command adds the stale suffix to the force's name in their titles, and the edit undone takes it off.
TEST_F(StaleResults, TheTitlesOfDiagramsOnShowFollowTheVerdict) {
    notifier.scriptAnswer(ui::Answer::Yes);
    ASSERT_TRUE(runDesignThroughWindow(window()));
    const std::pair<const char*, const char*> bieuDo[] = {{"miNoiLucDH_Thanh", "TFormDoHoa_NoiLucThanh"},
                                                          {"miPhanLucGoi", "TFormDoHoa_NoiLucNut"}};
    DamCoTai d;
    ASSERT_TRUE(timDamCoTai(window().project().model, d));
    double& tai = window().project().model.MangThanh[d.thanh].TT[d.truongHop].Tai[1].f1;
    const std::string duoi = std::string(kBieuDoKetQuaCu) + "]";
    for (const auto& [item, dialog] : bieuDo) {
        SCOPED_TRACE(item);
        input::test::onModal(dialog, [](QDialog* dlg) { click(dlg, "Bt_DongY"); });
        command(item);
        const std::string ten = window().TenNoiLucBieuDo();
        ASSERT_FALSE(ten.ends_with(kBieuDoKetQuaCu)) << "drawn from current forces";
        // The views whose title names the diagram, with their titles.
        std::vector<std::pair<ViewControl*, std::string>> tieuDe;
        for (ViewControl* v : {&window().views().Vdraw2D(), &window().views().Vdraw3D()})
            if (v->caption().ends_with("[" + ten + "]")) tieuDe.emplace_back(v, v->caption());
        ASSERT_FALSE(tieuDe.empty()) << "a view shows the diagram";

        window().project().CongTrinh.TenCT += " - bản sửa";
        command("mirefresh");
        EXPECT_EQ(window().TenNoiLucBieuDo(), ten) << "an edit the run does not read";

        tai += 1.8;
        command("mirefresh");
        EXPECT_EQ(window().TenNoiLucBieuDo(), ten + kBieuDoKetQuaCu);
        for (const auto& [v, t] : tieuDe) EXPECT_TRUE(v->caption().ends_with(duoi)) << v->caption();
        command("mirefresh");
        EXPECT_EQ(window().TenNoiLucBieuDo(), ten + kBieuDoKetQuaCu) << "once";

        tai -= 1.8;
        command("mirefresh");
        EXPECT_EQ(window().TenNoiLucBieuDo(), ten) << "the edit undone";
        for (const auto& [v, t] : tieuDe) EXPECT_EQ(v->caption(), t);
    }
}

// "In ấn" of the 2D view while the forces of the diagram on show are stale prints the stale note over the drawing,
// as a drawing file carries it, and leaves the view as it was; of current forces it prints no note.
TEST_F(StaleResults, APrintOfADiagramOfStaleForcesCarriesTheStaleNote) {
    notifier.scriptAnswer(ui::Answer::Yes);
    ASSERT_TRUE(runDesignThroughWindow(window()));
    input::test::onModal("TFormDoHoa_NoiLucThanh", [](QDialog* dlg) { click(dlg, "Bt_DongY"); });
    command("miNoiLucDH_Thanh");
    const fs::path pdf = projects() / "bieu-do.pdf";
    window().setPrinterChooser([&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    DamCoTai d;
    ASSERT_TRUE(timDamCoTai(window().project().model, d));
    double& tai = window().project().model.MangThanh[d.thanh].TT[d.truongHop].Tai[1].f1;
    const cad::Document& doc = window().views().Vdraw2D().document();
    for (const bool cu : {false, true}) {
        SCOPED_TRACE(cu ? "stale" : "current");
        if (cu) {
            tai += 1.8;
            command("mirefresh"); // the diagram's title marked
        }
        const int hinh = doc.count();
        fs::remove(pdf);
        command("miprint");
        ASSERT_TRUE(fs::exists(pdf));
        const std::string text = pdfText(pdf);
        EXPECT_EQ(text.find("đã thay đổi sau lần chạy thiết kế") != std::string::npos, cu) << text;
        EXPECT_EQ(doc.count(), hinh) << "the view left as it was";
    }
}

// The sample designed, the combination dialog confirmed with nothing changed (it names the first combination
// the long-term one, which the run does not read), then the code switched and back (the column code field,
// empty in the sample, is then filled; the run reads the beam code): the results stay current, and a run made
// again gives the same steel.
TEST_F(StaleResults, AnUnchangedCombinationDialogAndACodeSwitchAndBackLeaveTheResultsCurrent) {
    const auto thep = [this] {
        std::string rows;
        const std::unique_ptr<db::Connection> c =
            db::Connection::open(window().TepCSDLLamViec(), db::OpenMode::ReadOnly);
        db::Statement st(c->handle(),
                         "SELECT ID, Fadamt, fadamd, fa3cott, fa2cott, xm, ym, zm FROM BangThep ORDER BY rowid", {});
        while (st.step())
            for (int i = 0; i < 8; ++i) rows += st.column(i).toString() + (i == 7 ? "\n" : "|");
        return rows;
    };
    const std::string truoc = thep();
    ASSERT_FALSE(truoc.empty());
    const bool cotTrong = window().project().CongTrinh.TCTK.Cot.empty();

    window().project().CongTrinhThayDoi = false;
    input::test::onModal("TFormSolieutohop", [](QDialog* dlg) { click(dlg, "BtnDongy"); });
    command("miToHopTaiTrong");
    EXPECT_FALSE(window().project().CongTrinh.TTDH.empty()) << "the dialog named the long-term combination";
    EXPECT_FALSE(window().project().CongTrinhThayDoi) << "nothing changed, nothing to save";
    doiTieuChuan(window());
    doiTieuChuan(window());
    if (cotTrong) {
        EXPECT_FALSE(window().project().CongTrinh.TCTK.Cot.empty());
    }
    for (const DesignedKind kind : {DesignedKind::Beams, DesignedKind::Columns}) {
        const DesignResultsCheck c = checkDesignResults(window().project(), window().TepCSDLLamViec(), kind);
        EXPECT_TRUE(c.current()) << c.detail;
    }
    notifier.scriptAnswer(ui::Answer::Yes);
    ASSERT_TRUE(runDesignThroughWindow(window()));
    EXPECT_EQ(thep(), truoc) << "the same steel";
}

// The beam report of results a code switch made stale says so in its page header, in a line of its own over
// no row, and names the code the results were made with.
TEST_F(StaleResults, AReportOfStaleResultsSaysSoInItsHeaderAndNamesTheCodeOfTheResults) {
    const bool la2012 = window().project().CongTrinh.TCTK.Dam == "TCVN 356-2005";
    doiTieuChuan(window());
    notifier.clear();
    const std::vector<report::TextItem> page = previewItemsOf("mikqtkdam");
    const auto note = std::find_if(page.begin(), page.end(),
                                   [](const report::TextItem& t) { return t.text == QString::fromUtf8(kKhongKhop); });
    ASSERT_NE(note, page.end());
    bool coTieuChuan = false;
    for (const report::TextItem& t : page) {
        if (&t == &*note) continue;
        EXPECT_FALSE(note->rect.intersects(t.rect)) << t.text.toStdString();
        if (t.text.startsWith(QString::fromUtf8("Tiêu chuẩn thiết kế: "))) {
            coTieuChuan = true;
            EXPECT_EQ(t.text, QString::fromUtf8(la2012 ? "Tiêu chuẩn thiết kế: TCVN 5574-2012"
                                                        : "Tiêu chuẩn thiết kế: TCVN 5574-91"));
        }
    }
    EXPECT_TRUE(coTieuChuan);
}

// The steel of the results' rows of one kind (beams: Fadamt/fadamd, columns: fa3cott/fa2cott), row by row.
std::string thepCua(const std::string& db, DesignedKind kind) {
    const bool dam = kind == DesignedKind::Beams;
    std::string rows;
    const std::unique_ptr<db::Connection> c = db::Connection::open(db, db::OpenMode::ReadOnly);
    db::Statement st(c->handle(),
                     std::string("SELECT ID, xm, ym, zm, ") + (dam ? "Fadamt, fadamd" : "fa3cott, fa2cott") +
                         " FROM BangThep WHERE " + (dam ? "Fadamt" : "fa3cott") + " IS NOT NULL ORDER BY rowid",
                     {});
    while (st.step())
        for (int i = 0; i < 6; ++i) rows += st.column(i).toString() + (i == 5 ? "\n" : "|");
    return rows;
}

// The number of rows in which two of thepCua's lists differ.
int soDongKhac(const std::string& a, const std::string& b) {
    const QStringList x = QString::fromStdString(a).split('\n'), y = QString::fromStdString(b).split('\n');
    int n = std::abs(static_cast<int>(x.size()) - static_cast<int>(y.size()));
    for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i) n += x[i] != y[i];
    return n;
}

// The design type of the sample's beams (`dam`) or columns: the one of the first member of that kind.
TKieuThietKe& kieuThietKeCua(Model& m, bool dam) {
    for (const TGraphLine& t : m.MangThanh) {
        const int td = m.LayIDTietDien(t.TD);
        if (td < 0) continue;
        const int tk = m.LayIDThietKe(m.DsTietDien[static_cast<std::size_t>(td)].Kieuthietke);
        if (tk >= 0 && (m.DsKieuThietKe[static_cast<std::size_t>(tk)].KieuTK == "DAM") == dam)
            return m.DsKieuThietKe[static_cast<std::size_t>(tk)];
    }
    throw std::runtime_error("no design type of that kind in use");
}

// A steel group of the working database's table for `code` other than `group`, the strongest.
std::string nhomThepKhac(const std::string& db, const std::string& code, const std::string& group) {
    const std::unique_ptr<db::Connection> c = db::Connection::open(db, db::OpenMode::ReadOnly);
    db::Statement st(c->handle(),
                     "SELECT Nhomct FROM TVCotthep WHERE TieuChuan = ? AND Nhomct <> ? ORDER BY Rn DESC LIMIT 1",
                     {code, group});
    return st.step() ? st.column(0).toString() : std::string();
}

// The steel group of the beams' design type changed: the beam results are stale, the columns' and the forces
// current; a run then changes beam rows and no column row. The same the other way round for the columns'
// design type.
TEST_F(StaleResults, ADesignTypeOfOneKindLeavesTheOtherKindCurrentAndARunConfirmsIt) {
    ProjectTables& p = window().project();
    const std::string db = window().TepCSDLLamViec();
    for (const bool dam : {true, false}) {
        SCOPED_TRACE(dam ? "beam design type" : "column design type");
        const DesignedKind kind = dam ? DesignedKind::Beams : DesignedKind::Columns;
        const DesignedKind khac = dam ? DesignedKind::Columns : DesignedKind::Beams;
        const std::string truoc = thepCua(db, kind), truocKhac = thepCua(db, khac);
        ASSERT_FALSE(truoc.empty());
        ASSERT_FALSE(truocKhac.empty());
        TKieuThietKe& tk = kieuThietKeCua(p.model, dam);
        const std::string nhom = nhomThepKhac(db, p.CongTrinh.TCTK.Dam, tk.NThepdoc);
        ASSERT_FALSE(nhom.empty());
        tk.NThepdoc = nhom;
        const std::string ten = tk.TenTK;
        p.CongTrinhThayDoi = true;

        const DesignResultsCheck c = checkDesignResults(p, db, kind);
        EXPECT_EQ(c.state, DesignResultsState::Stale);
        EXPECT_EQ(c.detail, "kiểu thiết kế " + ten + " đã đổi");
        const DesignResultsCheck k = checkDesignResults(p, db, khac);
        EXPECT_TRUE(k.current()) << k.detail;
        DesignedKind noiLuc = DesignedKind::Beams;
        EXPECT_TRUE(checkForceResults(p, db, noiLuc).current());

        notifier.scriptAnswer(ui::Answer::Yes);
        ASSERT_TRUE(runDesignThroughWindow(window()));
        EXPECT_GT(soDongKhac(thepCua(db, kind), truoc), 0) << "the run reads the steel group";
        EXPECT_EQ(thepCua(db, khac), truocKhac) << "the other kind's steel is the same";
        for (const DesignedKind d : {DesignedKind::Beams, DesignedKind::Columns})
            EXPECT_TRUE(checkDesignResults(p, db, d).current());
    }
}

// The cover to the bars' face and the largest and smallest bar diameters of every design type (and a column
// type's connection) feed the bar arrangement: the results stay current, and a run gives the same steel.
TEST_F(StaleResults, CoverAndBarDiametersLeaveTheResultsCurrentAndARunGivesTheSameSteel) {
    ProjectTables& p = window().project();
    const std::string db = window().TepCSDLLamViec();
    const std::string dam = thepCua(db, DesignedKind::Beams), cot = thepCua(db, DesignedKind::Columns);
    for (TKieuThietKe& k : p.model.DsKieuThietKe) {
        k.CdayBV += 0.5;
        k.DKmax = k.DKmax == 28 ? 25 : 28;
        k.DKmin = k.DKmin == 12 ? 14 : 12;
        if (k.KieuTK != "DAM") k.KieuLK = k.KieuLK == "N-N" ? "N-K" : "N-N";
    }
    p.CongTrinhThayDoi = true;
    for (const DesignedKind kind : {DesignedKind::Beams, DesignedKind::Columns}) {
        const DesignResultsCheck c = checkDesignResults(p, db, kind);
        EXPECT_TRUE(c.current()) << c.detail;
    }
    notifier.scriptAnswer(ui::Answer::Yes);
    ASSERT_TRUE(runDesignThroughWindow(window()));
    EXPECT_EQ(thepCua(db, DesignedKind::Beams), dam);
    EXPECT_EQ(thepCua(db, DesignedKind::Columns), cot);
}

// The column method changed: the column design is stale and nothing else: the reports of the forces and
// combinations, their workbook sheets and the force and reaction diagrams say nothing of it, as the diagrams
// do not.
TEST_F(StaleResults, AChangedColumnMethodLeavesTheForceReportsAndDiagramsCurrent) {
    notifier.scriptAnswer(ui::Answer::Yes);
    ASSERT_TRUE(runDesignThroughWindow(window())); // the run's files beside this copy
    ProjectTables& p = window().project();
    p.CongTrinh.PPTinhCot = !p.CongTrinh.PPTinhCot;
    p.CongTrinhThayDoi = true;
    EXPECT_EQ(checkDesignResults(p, window().TepCSDLLamViec(), DesignedKind::Columns).state,
              DesignResultsState::Stale);
    EXPECT_TRUE(checkDesignResults(p, window().TepCSDLLamViec(), DesignedKind::Beams).current());
    for (const char* item : {"mikqth", "miBaoCaoNoiLucThanh", "miNoilucdaihan", "miPhanLucNut"}) {
        SCOPED_TRACE(item);
        notifier.clear();
        const QStringList trang = previewOf(item);
        EXPECT_FALSE(trang.isEmpty());
        EXPECT_FALSE(trang.contains(QString::fromUtf8(kKhongKhop))) << trang.join(" / ").toStdString();
        EXPECT_FALSE(notifier.contains("Sơ đồ kết cấu đã thay đổi"));
    }
    const std::pair<const char*, const char*> bieuDo[] = {{"miNoiLucDH_Thanh", "TFormDoHoa_NoiLucThanh"},
                                                          {"miPhanLucGoi", "TFormDoHoa_NoiLucNut"}};
    for (const auto& [item, dialog] : bieuDo) {
        SCOPED_TRACE(item);
        notifier.clear();
        input::test::onModal(dialog, [](QDialog* dlg) { click(dlg, "Bt_DongY"); });
        command(item);
        EXPECT_FALSE(window().TenNoiLucBieuDo().ends_with(kBieuDoKetQuaCu)) << window().TenNoiLucBieuDo();
        EXPECT_FALSE(notifier.contains("Biểu đồ được vẽ từ kết quả của lần chạy thiết kế trước"));
    }
    // The column report does tell it.
    notifier.clear();
    previewOf("mikqtkcottonghop");
    EXPECT_TRUE(notifier.contains("tùy chọn tính toán (cách tính cột) đã đổi"));
    // The workbook's sheets of the forces, opened last: what opens is closed here.
    auto opened = std::make_shared<int>(0);
    input::test::rejectModalsFor(30000, opened);
    for (const char* item : {"mn_NoiLucDaiHan", "mn_KetQuaToHopXLS"}) {
        SCOPED_TRACE(item);
        notifier.clear();
        command(item);
        EXPECT_FALSE(notifier.contains("Sơ đồ kết cấu đã thay đổi"));
    }
}

// A designed project saved as an earlier version saved it (no record of its run) and opened: the beam sheet
// drawn from it, on screen and in its drawing file, and the reaction diagram's title say the results are not
// known to match, as the warnings do, not that the model changed.
TEST_F(StaleResults, AnOlderProjectsSheetHeadingAndDiagramTitleSayNotKnown) {
    notifier.scriptAnswer(ui::Answer::Yes);
    ASSERT_TRUE(runDesignThroughWindow(window())); // the run's files beside this copy
    window().project().designFingerprint = {};
    db::Connection::open(window().TepCSDLLamViec())->execute("DROP TABLE IF EXISTS DesignFingerprint");
    window().project().CongTrinhThayDoi = true;
    ASSERT_TRUE(window().tbGhiTepClick());
    destroyWindow();
    start({QString::fromStdString(file.string())});
    ASSERT_TRUE(window().DaMoCongTrinh());
    ASSERT_TRUE(checkDesignResults(window().project(), window().TepCSDLLamViec(), DesignedKind::Beams).unknownRun);

    constexpr const char* kKhongRo = "KHÔNG RÕ KẾT QUẢ THIẾT KẾ ĐƯỢC TÍNH CHO SƠ ĐỒ NÀO";
    DamCoTai d;
    ASSERT_TRUE(timDamCoTai(window().project().model, d));
    const int tang = tangCuaDam(window().project().model, d);
    ASSERT_GE(tang, 0);
    notifier.clear();
    notifier.scriptAnswer(ui::Answer::Yes);
    input::test::onModal("TFormXemtheotang", [tang](QDialog* dlg) {
        chooseStoreyAndKind(dlg, tang, "RadBanVeDam");
        click(dlg, "Bt_DongY");
    });
    command("miBVDam");
    ASSERT_EQ(window().views().DoHoa()->CheDoVe, eCheDoBanVe::eBVDam);
    ASSERT_FALSE(notifier.messages().empty());
    EXPECT_TRUE(notifier.messages()[0].text.starts_with("Không rõ kết quả thiết kế dầm được tính cho sơ đồ nào"))
        << notifier.messages()[0].text;
    const std::string heading = window().drawingState().GhiChuBanVeDam;
    EXPECT_TRUE(heading.ends_with(std::string(" - ") + kKhongRo)) << heading;
    window().KichHoatCuaSo("TFrmBanVe");
    QApplication::processEvents();
    nextFile = (projects() / "dam-khong-ro.dxf").string();
    command("midxftocad1");
    std::ifstream in(projects() / "dam-khong-ro.dxf", std::ios::binary);
    const std::string dxf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(dxf.find(cad::escapeNonAscii(kKhongRo)), std::string::npos) << "the heading in the drawing file";
    EXPECT_EQ(dxf.find(cad::escapeNonAscii("SƠ ĐỒ ĐÃ THAY ĐỔI")), std::string::npos);

    notifier.clear();
    input::test::onModal("TFormDoHoa_NoiLucNut", [](QDialog* dlg) { click(dlg, "Bt_DongY"); });
    command("miPhanLucGoi");
    EXPECT_TRUE(window().TenNoiLucBieuDo().ends_with(kBieuDoKetQuaKhongRo)) << window().TenNoiLucBieuDo();
    EXPECT_TRUE(notifier.contains("Không rõ kết quả thiết kế"));
    command("mirefresh");
    EXPECT_TRUE(window().TenNoiLucBieuDo().ends_with(kBieuDoKetQuaKhongRo)) << "kept by the next command";
}

// The verdicts of the project files named in KP_STALE_VERDICT_FILES (separated by ';'), each opened in this
// program's main window, one line "VERDICT <file>|<state>|<detail>" each; run only by the test below, in a
// process of its own.
TEST_F(ShellTest, StaleResultsVerdictOfFiles) {
    const char* files = std::getenv("KP_STALE_VERDICT_FILES");
    if (!files) GTEST_SKIP() << "run by StaleResults.SaveAndReopenInAFreshProcessKeepTheVerdict";
    for (const QString& f : QString::fromUtf8(files).split(';', Qt::SkipEmptyParts)) {
        start({f});
        ASSERT_TRUE(window().DaMoCongTrinh()) << f.toStdString();
        std::cout << "VERDICT " << f.toStdString() << "|" << verdict(window().project(), window().TepCSDLLamViec())
                  << std::endl;
        destroyWindow();
    }
}

TEST_F(StaleResults, SaveAndReopenInAFreshProcessKeepTheVerdict) {
    ProjectTables& p = window().project();
    const std::string current = verdictNow();
    DamCoTai d;
    ASSERT_TRUE(timDamCoTai(p.model, d));
    p.model.MangThanh[d.thanh].TT[d.truongHop].Tai[1].f1 += 1.8;
    p.CongTrinhThayDoi = true;
    const std::string stale = verdictNow();
    ASSERT_EQ(stale.substr(0, 2), "2|");
    ASSERT_TRUE(window().tbGhiTepClick());
    EXPECT_EQ(verdictNow(), stale) << "after the save";
    destroyWindow(); // the project file is let go, for the other process to open

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KP_STALE_VERDICT_FILES", QString::fromStdString(file.string() + ";" + DesignedSampleFile::instance().path.string()));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ShellTest.StaleResultsVerdictOfFiles"});
    ASSERT_TRUE(child.waitForFinished(300000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromStdString("VERDICT " + file.string() + "|" + stale + "\n")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(
        QString::fromStdString("VERDICT " + DesignedSampleFile::instance().path.string() + "|" + current + "\n")))
        << out.toStdString();
}

} // namespace
} // namespace kp::test
