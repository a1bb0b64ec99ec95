// The designed sample's results after one member load is changed: the results check finds them stale and
// names the member and the case; the beam result item, the beam drawing and the printed report's preview say
// so; the load changed back makes them current again. Saved and reopened in a fresh run of the program, the
// verdict is the same.

#include "DesignedSample.h"

#include "../input/DialogTestSupport.h"
#include "app/project/DesignResultsCheck.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/NameCompare.h"
#include "platform/report/preview/PreviewWindow.h"
#include "tests/app/input/display/StoreyDialogDriver.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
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
    // The texts of the first page of the report that `item` previews.
    QStringList previewOf(const char* item) {
        QStringList first;
        input::test::onModal(
            "PreviewWindow",
            [&first](QDialog* d) {
                const report::PreparedReport* r = static_cast<report::PreviewWindow*>(d)->preview()->report();
                if (r && r->pageCount() > 0)
                    for (const report::TextItem& t : r->pages[0].texts) first << t.text;
                d->reject();
            },
            30000);
        QAction* a = window().item(item);
        a->setEnabled(true);
        a->trigger();
        QApplication::processEvents();
        return first;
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
