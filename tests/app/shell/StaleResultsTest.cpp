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
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/NameCompare.h"
#include "platform/report/preview/PreviewWindow.h"
#include "shared/db/Connection.h"
#include "tests/app/input/display/StoreyDialogDriver.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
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

// A designed project saved before the fingerprint was kept (its results without one) is opened: its results
// take the fingerprint of the model as read, so that the code switch, a member load, a combination factor and
// a concrete's Rn each make them stale, in memory, after a save and after opening it again. Left alone, they
// read current every time it is opened.
TEST_F(StaleResults, AProjectSavedWithoutAFingerprintSeesEveryChangeOnceOpened) {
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
    const auto cuCa = [&](DesignResultsState state) {
        for (const DesignedKind kind : {DesignedKind::Beams, DesignedKind::Columns})
            EXPECT_EQ(checkDesignResults(window().project(), window().TepCSDLLamViec(), kind).state, state);
    };
    for (int lan = 0; lan < 2; ++lan) {
        ASSERT_NO_FATAL_FAILURE(mo());
        EXPECT_FALSE(window().project().designFingerprint.empty());
        cuCa(DesignResultsState::Current);
        destroyWindow();
    }
    const SuaKetQua sua[] = {{"code", doiTieuChuan},
                             {"member load", doiTaiDam},
                             {"combination factor", doiHeSoToHop},
                             {"concrete Rn", doiRnBeTongDam}};
    for (const SuaKetQua& s : sua) {
        SCOPED_TRACE(s.ten);
        ASSERT_NO_FATAL_FAILURE(mo());
        ASSERT_NO_FATAL_FAILURE(s.doi(window()));
        const std::string stale = verdictNow();
        EXPECT_EQ(stale.substr(0, 2), "2|") << stale;
        ASSERT_TRUE(window().tbGhiTepClick());
        EXPECT_EQ(verdictNow(), stale) << "after the save";
        destroyWindow();
        start({QString::fromStdString(file.string())});
        ASSERT_TRUE(window().DaMoCongTrinh());
        EXPECT_EQ(verdictNow(), stale) << "opened again";
        destroyWindow();
    }
}

// Results written by the library's own design entry (not the design command): the run takes away the
// fingerprint of the results it replaces, and the program reading its database gives them that of the model
// the run read, which the project keeps when it is saved. A change after that makes them stale.
TEST_F(StaleResults, ResultsOfARunThroughTheLibrarysEntryCarryTheFingerprintOnceSaved) {
    ProjectTables& p = window().project();
    const std::string db = window().TepCSDLLamViec();
    ASSERT_NO_FATAL_FAILURE(doiTaiDam(window()));
    ASSERT_TRUE(window().tbGhiTepClick());
    EXPECT_FALSE(readDesignFingerprint(*db::Connection::open(db, db::OpenMode::ReadOnly)).empty());
    struct Window final : design::DesignRunWindow {
        void showModal(const std::string&, design::RunLogLines&, const std::function<void()>& go) override { go(); }
    } runWindow;
    TCongtrinh caller = p.CongTrinh;
    ASSERT_EQ(TinhToHopNoiLucVaThietKeThanh("K", "K", p.CongTrinh.TepVesk, db, 0, 0, 0, &runWindow, &caller), 1);
    ASSERT_TRUE(caller.Flag.FlagDachaythietke && caller.Flag.KQTK_Dam);
    EXPECT_TRUE(readDesignFingerprint(*db::Connection::open(db, db::OpenMode::ReadOnly)).empty())
        << "the fingerprint of the results replaced";

    ReaderSettings rs;
    rs.TepHeThong = window().HeThong().Files.TepHeThong;
    ProjectTables doc;
    ASSERT_TRUE(DocCongTrinh(doc, db, false, rs));
    ASSERT_FALSE(doc.designFingerprint.empty());
    EXPECT_EQ(doc.designFingerprint, takeDesignFingerprint(doc));
    ASSERT_TRUE(GhiCongTrinh(doc, db, WriterSettings{}));
    ProjectTables lai;
    ASSERT_TRUE(DocCongTrinh(lai, db, false, rs));
    EXPECT_EQ(lai.designFingerprint, doc.designFingerprint) << "kept with the save";
    EXPECT_EQ(readDesignFingerprint(*db::Connection::open(db, db::OpenMode::ReadOnly)), doc.designFingerprint);
    for (const DesignedKind kind : {DesignedKind::Beams, DesignedKind::Columns})
        EXPECT_TRUE(checkDesignResults(lai, db, kind).current());
    DamCoTai d;
    ASSERT_TRUE(timDamCoTai(lai.model, d));
    lai.model.MangThanh[d.thanh].TT[d.truongHop].Tai[1].f1 += 1.8;
    EXPECT_EQ(checkDesignResults(lai, db, DesignedKind::Beams).state, DesignResultsState::Stale);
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
