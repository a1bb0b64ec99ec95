// An engineer's day on the main window, end to end on the sample building: open, look at the views, select,
// the member information, a new section given to two beams, a load, a combination edit, the design run
// through its run window, force diagrams and reactions, the results workbook, lock and unlock, save,
// close, reopen and check that nothing was lost; the drawings of a storey (beams and columns grouped through
// their dialogs, the structural floor plan, the beam and column drawings, the foundation plan with generated
// footings and tie beams) and the drawing on show exported to DXF and read back; then a new project from the
// defaults and save-as.
//
// Every step checks that no error or warning was shown. With KP_GRAB_DIR set the main window is saved as
// PNGs at the main steps (to look at them).

#include "ShellFixture.h"
#include "StandInDesktopQuery.h"
#include "analysis/design/DesignDispatch.h"
#include "analysis/design/DesignRun.h"

#include "../input/DialogTestSupport.h"

#include "app/input/display/TFormXemtheotang.h"
#include "app/view/CadWindow.h"
#include "shared/db/Connection.h"
#include "app/view/ModelViews.h"
#include "platform/cad/view/CadView.h"
#include "app/view/TDoHoa.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"
#include "tests/app/input/display/StoreyDialogDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <map>
#include <functional>
#include <set>
#include <sstream>

namespace kp::test {

// Takes the files the program asks the desktop to open; the desktop names a spreadsheet program.
class EngineerDesktop : public QObject {
    Q_OBJECT
public:
    EngineerDesktop() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~EngineerDesktop() override { QDesktopServices::unsetUrlHandler("file"); }
    std::vector<std::string> opened;
    StandInDesktopQuery query;
public slots:
    void open(const QUrl& url) { opened.push_back(url.toLocalFile().toStdString()); }
};

namespace {

using input::test::click;

// The run window and the dialogs after a design run may take a while on a loaded machine.
void onModal(const char* name, std::function<void(QDialog*)> action, int ms = 10000) {
    input::test::onModal(name, std::move(action), ms);
}

void grabDialog(QWidget* d, const char* name) {
    if (const char* dir = std::getenv("KP_GRAB_DIR")) d->grab().save(QString(dir) + "/" + name + ".png");
}

// The number of colours of a picture (a blank view has one or two).
int colours(const QImage& image) {
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            seen.insert(image.pixel(x, y));
            if (seen.size() > 16) return static_cast<int>(seen.size());
        }
    return static_cast<int>(seen.size());
}

// What a reopened project must still hold.
struct Snapshot {
    std::size_t nodes = 0, members = 0, panels = 0, sections = 0, cases = 0, combinations = 0;
    std::vector<std::string> memberSections;
    std::vector<bool> combinationTicks;
    std::vector<int> loadCounts; // per member, the loads of case 1
    bool designed = false;
};

Snapshot snapshot(const ProjectTables& p) {
    Snapshot s;
    const Model& m = p.model;
    s.nodes = m.MangNut.size();
    s.members = m.MangThanh.size();
    s.panels = m.MangTam.size();
    s.sections = m.DsTietDien.size();
    s.cases = m.DsTruongHopTai.size();
    s.combinations = m.DsToHop.size();
    for (const TGraphLine& t : m.MangThanh) {
        s.memberSections.push_back(t.TD);
        s.loadCounts.push_back(t.TT.size() > 1 ? t.TT[1].SoTTT : -1);
    }
    for (const auto& c : m.DsToHop) s.combinationTicks.push_back(c.Chon);
    s.designed = p.CongTrinh.Flag.FlgDaChayTK && p.CongTrinh.Flag.KQTK_Dam && p.CongTrinh.Flag.KQTK_Cot;
    return s;
}

// The lines of a run log.
std::vector<std::string> logLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The run log names no member with a failed station or left undesigned, and its closing summary counts
// none of either.
void expectNoDesignFailure(const std::string& log) {
    const std::vector<std::string> lines = logLines(log);
    const auto has = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has(design::DongKetQuaThietKe)) << log;
    EXPECT_TRUE(has(std::string(design::DongSoCauKienPH) + "0")) << log;
    EXPECT_TRUE(has(std::string(design::DongSoCauKienKhongThietKe) + "0")) << log;
    // Both failure lines of a member begin alike: "  Cấu kiện <name>: ...".
    const std::string failed(design::DongMatCatPH);
    const std::string memberLine = failed.substr(0, failed.find("%1"));
    ASSERT_EQ(memberLine, std::string(design::DongKhongThietKe).substr(0, memberLine.size()));
    for (const std::string& line : lines) EXPECT_NE(line.rfind(memberLine, 0), 0u) << line;
}

void expectSame(const Snapshot& a, const Snapshot& b) {
    EXPECT_EQ(a.nodes, b.nodes);
    EXPECT_EQ(a.members, b.members);
    EXPECT_EQ(a.panels, b.panels);
    EXPECT_EQ(a.sections, b.sections);
    EXPECT_EQ(a.cases, b.cases);
    EXPECT_EQ(a.combinations, b.combinations);
    EXPECT_EQ(a.memberSections, b.memberSections);
    EXPECT_EQ(a.combinationTicks, b.combinationTicks);
    EXPECT_EQ(a.loadCounts, b.loadCounts);
    EXPECT_EQ(a.designed, b.designed);
}

class EngineerDay : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(file = copySampleBuilding());
    }
    Model& model() { return window().project().model; }
    void trigger(const char* item) {
        QAction* a = window().item(item);
        ASSERT_NE(a, nullptr) << item;
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
    }
    // No error, warning or information was shown since the last check.
    void expectQuiet(const char* step) {
        for (const auto& m : notifier.messages()) ADD_FAILURE() << step << ": message \"" << m.text << "\"";
        notifier.clear();
    }
    // Each model view window that is shown draws something.
    void expectViewsDrawn(const char* step) {
        int shown = 0;
        for (QMdiSubWindow* s : window().findChildren<QMdiSubWindow*>()) {
            if (!s->isVisible() || s->isMinimized() || !s->widget()) continue;
            ++shown;
            EXPECT_GT(colours(s->widget()->grab().toImage()), 3)
                << step << ": the window \"" << s->windowTitle().toStdString() << "\" is blank";
        }
        EXPECT_GE(shown, 1) << step;
    }
    // The member line labelled `ten` in the 2D view; null when the view does not show it.
    const cad::LineData* lineInPlan(int ten) {
        cad::Document& doc = window().views().form2D().control().document();
        for (int i = 0; i < doc.count(); ++i) {
            const cad::Entity& e = doc.item(i);
            if (e.layer == "Thanh" && e.label == std::to_string(ten)) return e.as<cad::LineData>();
        }
        return nullptr;
    }
    // Clicks the middle of that member line, as a user picks it.
    void clickMember(int ten, Qt::MouseButton button = Qt::LeftButton) {
        const cad::LineData* l = lineInPlan(ten);
        ASSERT_NE(l, nullptr) << ten;
        ModelViewWindow& f = window().views().form2D();
        const cad::Point3 s = f.control().viewport().toScreen(
            {(l->start.x + l->end.x) / 2, (l->start.y + l->end.y) / 2, (l->start.z + l->end.z) / 2});
        QTest::mouseClick(&f.view(), button, {},
                          QPoint(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y))));
    }
    // Members whose section is designed as a beam, and one designed as a column.
    std::vector<std::size_t> membersOfKind(const char* kind) {
        std::vector<std::size_t> r;
        for (std::size_t i = 0; i < model().MangThanh.size(); ++i) {
            const int s = model().LayIDTietDien(model().MangThanh[i].TD);
            if (s < 0) continue;
            const std::string& tk = model().DsTietDien[static_cast<std::size_t>(s)].Kieuthietke;
            for (const auto& k : model().DsKieuThietKe)
                if (k.TenTK == tk && k.KieuTK == kind) r.push_back(i);
        }
        return r;
    }
    std::string beamDesignType() {
        for (const auto& k : model().DsKieuThietKe)
            if (k.KieuTK == "DAM") return k.TenTK;
        return {};
    }
    // The design command with its options confirmed; the run window is grabbed and accepted at its end.
    bool runDesign(int* runWindows, std::string* log) {
        onModal("TFrmLuaChonTinh", [runWindows, log](QDialog* d) {
            onModal(
                "TFormTienTrinh",
                [runWindows, log](QDialog* r) {
                    ++*runWindows;
                    auto* poll = new QTimer;
                    QObject::connect(poll, &QTimer::timeout, [poll, r, log] {
                        auto* nhan = r->findChild<QPushButton*>("bt_nhan");
                        if (nhan->isHidden()) return;
                        poll->stop();
                        poll->deleteLater();
                        auto* list = r->findChild<QListWidget*>("ListBox1");
                        for (int i = 0; i < list->count(); ++i) *log += list->item(i)->text().toStdString() + "\n";
                        grabDialog(r, "e2e-06-run-window");
                        nhan->click();
                    });
                    poll->start(20);
                },
                30000);
            click(d, "Bt_DongY");
        });
        return DesignRunCommands(window()).michaytk1Click();
    }
    int storeyAt(double level) {
        for (std::size_t i = 0; i < model().MangTang.size(); ++i)
            if (std::fabs(model().MangTang[i].ToaDo - level) < 1e-6) return static_cast<int>(i);
        return -1;
    }
    cad::Document& drawing() { return window().views().VDBanVe().document(); }
    bool hasText(const std::string& text) {
        for (int i = 0; i < drawing().count(); ++i)
            if (const auto* t = drawing().item(i).as<cad::TextData>(); t && t->text == text) return true;
        return false;
    }
    // The entities of `kind` on `layer` of the drawing window.
    int countOn(cad::EntityKind kind, const std::string& layer) {
        int n = 0;
        for (int i = 0; i < drawing().count(); ++i) {
            const cad::Entity& e = drawing().item(i);
            n += e.kind() == kind && drawing().layerOf(e).name == layer;
        }
        return n;
    }
    // Picks the members named `names` in the 2D view, then "Nhóm các dầm" (or "Nhóm các cột") adds a group
    // `name` of their parents with `representative` ticked (empty: the first offered) and is confirmed.
    void groupThroughDialog(bool cot, const std::vector<int>& names, const char* name,
                            const std::string& representative) {
        trigger("miBoChonToanBo");
        trigger("miChonThanhTrenDoHoa");
        for (int ten : names) clickMember(ten);
        int rows = 0;
        onModal(cot ? "TFormNhomCot" : "TFormNhomDam", [&](QDialog* d) {
            onModal(cot ? "TFormThemNhomCot" : "TFormThemNhomDam", [&](QDialog* e) {
                e->findChild<QLineEdit*>("TxtTenNhom")->setText(name);
                auto* grid = e->findChild<QTableWidget*>();
                rows = grid->rowCount();
                for (int r = 0; r < grid->rowCount() && !representative.empty(); ++r)
                    if (grid->item(r, 1)->text().toStdString() == representative)
                        grid->item(r, 2)->setCheckState(Qt::Checked);
                click(e, "BtnOK");
            });
            click(d, "CmdThem");
            click(d, "Bt_DongY");
        });
        trigger(cot ? "miNhomCacCot" : "miNhomCacDam");
        EXPECT_GT(rows, 0) << name;
    }
    // Runs the storey-view item `item` with storey `storey` and the kind button `kind` chosen in its dialog;
    // `more` acts on the dialog before OK.
    void drawStorey(const char* item, int storey, const char* kind, std::function<void(QDialog*)> more = {}) {
        onModal("TFormXemtheotang", [storey, kind, more](QDialog* d) {
            chooseStoreyAndKind(d, storey, kind);
            if (more) more(d);
            grabDialog(d, "e2e-10-storey-dialog");
            click(d, "Bt_DongY");
        });
        trigger(item);
        QApplication::processEvents();
    }
    void reopen() {
        closeWindow();
        destroyWindow();
        start({QString::fromStdString(file.string())});
        ASSERT_TRUE(window().DaMoCongTrinh());
    }
    fs::path file;
    EngineerDesktop desktop;
};

TEST_F(EngineerDay, FromOpeningTheSampleToSaveAs) {
    // --- open the sample
    TFormMain& w = start({QString::fromStdString(file.string())});
    ASSERT_TRUE(w.DaMoCongTrinh()) << (notifier.messages().empty() ? "" : notifier.messages().front().text);
    expectQuiet("open");
    ASSERT_FALSE(model().MangThanh.empty());
    ASSERT_FALSE(model().MangNut.empty());
    ASSERT_GE(model().DsTruongHopTai.size(), 2u);
    ASSERT_GE(model().DsToHop.size(), 2u);
    EXPECT_NE(w.windowTitle().toStdString().find("NhaMau"), std::string::npos) << w.windowTitle().toStdString();
    grabIfAsked("e2e-01-open");
    expectViewsDrawn("open");

    // --- the 3D view turned and fitted, then the 2D view
    w.KichHoatCuaSo("TForm3D");
    trigger("miExtends");
    grabIfAsked("e2e-02-3d");
    expectViewsDrawn("3D");
    w.KichHoatCuaSo("TForm2D");
    trigger("miExtends");
    grabIfAsked("e2e-03-2d");
    expectViewsDrawn("2D");
    expectQuiet("views");

    // --- two beams and a column of the frame picked with the mouse in the 2D view; the member information
    std::vector<std::size_t> beams, columns;
    for (std::size_t i : membersOfKind("DAM"))
        if (lineInPlan(model().MangThanh[i].Ten)) beams.push_back(i);
    for (std::size_t i : membersOfKind("COT"))
        if (lineInPlan(model().MangThanh[i].Ten)) columns.push_back(i);
    ASSERT_GE(beams.size(), 2u);
    ASSERT_GE(columns.size(), 1u);
    trigger("miChonThanhTrenDoHoa"); // "Chọn thanh" on the views
    for (std::size_t i : {beams[0], beams[1], columns[0]}) clickMember(model().MangThanh[i].Ten);
    for (std::size_t i = 0; i < model().MangThanh.size(); ++i) {
        const bool picked = i == beams[0] || i == beams[1] || i == columns[0];
        EXPECT_EQ(model().MangThanh[i].select, picked) << model().MangThanh[i].Ten;
    }
    EXPECT_EQ(w.statusText(0).toStdString(), "Số phần tử đã chọn: 3");
    grabIfAsked("e2e-04-selected");
    // A right press on the first beam opens its information.
    std::string shownName;
    onModal("TFormThongTinThanh", [&shownName](QDialog* d) {
        shownName = d->findChild<QLineEdit*>("TxtTenThanh")->text().toStdString();
        grabDialog(d, "e2e-05-member-information");
        d->accept();
    });
    clickMember(model().MangThanh[beams[0]].Ten, Qt::RightButton);
    EXPECT_EQ(shownName, model().MangThanh[beams[0]].TenTD);
    expectQuiet("member information");

    // --- define a beam section and give it to the two beams
    const std::string beamType = beamDesignType();
    ASSERT_FALSE(beamType.empty());
    onModal("TFormDNTietDien", [&beamType](QDialog* d) {
        onModal("TFormThemTietDien", [&beamType](QDialog* e) {
            e->findChild<QLineEdit*>("TxtTenTD")->setText("D25x55");
            auto* kind = e->findChild<QComboBox*>("CbKieuTK");
            kind->setCurrentIndex(kind->findText(QString::fromStdString(beamType)));
            e->findChild<QLineEdit*>("TxtT2")->setText("0.25"); // width and height in the project's metres
            e->findChild<QLineEdit*>("TxtT3")->setText("0.55");
            click(e, "Bt_DongY");
        });
        click(d, "CmdThem");
        click(d, "Bt_DongY");
    });
    trigger("miDNTietDien");
    ASSERT_GE(model().LayIDTietDien("D25x55"), 0);
    {
        const TTietDien& td = model().DsTietDien[static_cast<std::size_t>(model().LayIDTietDien("D25x55"))];
        EXPECT_DOUBLE_EQ(td.Chieurong, 0.25);
        EXPECT_DOUBLE_EQ(td.Chieucao, 0.55);
    }
    // The column clicked again leaves the selection; the two beams get the section.
    clickMember(model().MangThanh[columns[0]].Ten);
    EXPECT_FALSE(model().MangThanh[columns[0]].select);
    EXPECT_EQ(w.statusText(0).toStdString(), "Số phần tử đã chọn: 2");
    onModal("TFormDNTietDien", [](QDialog* d) {
        auto* list = d->findChild<QListWidget*>();
        const auto found = list->findItems("D25x55", Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        list->setCurrentItem(found[0]);
        click(d, "Bt_DongY");
    });
    trigger("miGanTietDien");
    EXPECT_EQ(model().MangThanh[beams[0]].TD, "D25x55");
    EXPECT_EQ(model().MangThanh[beams[1]].TD, "D25x55");
    EXPECT_TRUE(w.CongTrinhThayDoi());
    expectQuiet("section");

    // --- a distributed load of the second case on the first beam
    clickMember(model().MangThanh[beams[0]].Ten);
    EXPECT_TRUE(model().MangThanh[beams[0]].select);
    const int loadsBefore = model().MangThanh[beams[0]].TT[1].SoTTT;
    onModal("TFormTaiPhanBoThanh", [](QDialog* d) {
        d->findChild<QComboBox*>("CbTruonghoptai")->setCurrentIndex(1);
        d->findChild<QRadioButton*>("RadLuaChon0")->setChecked(true); // add to the loads there
        d->findChild<QLineEdit*>("TxtGiaTriTaiPhanBo")->setText("1.5");
        click(d, "Bt_DongY");
    });
    trigger("miTaiPhanBo");
    EXPECT_EQ(model().MangThanh[beams[0]].TT[1].SoTTT, loadsBefore + 1);
    grabIfAsked("e2e-05-load");
    expectViewsDrawn("load");
    expectQuiet("load");

    // --- untick the last combination
    const std::size_t last = model().DsToHop.size() - 1;
    onModal("TFormSolieutohop", [last](QDialog* d) {
        auto* grid = d->findChild<QTableWidget*>("Grid");
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->rowCount(), static_cast<int>(last + 1));
        grid->item(static_cast<int>(last), 0)->setCheckState(Qt::Unchecked);
        grabDialog(d, "e2e-05-combinations");
        click(d, "BtnDongy");
    });
    trigger("miToHopTaiTrong");
    EXPECT_FALSE(model().DsToHop[last].Chon);
    expectQuiet("combinations");

    // --- the design run (the modified project is saved first)
    int runWindows = 0;
    std::string log;
    ASSERT_TRUE(runDesign(&runWindows, &log)) << log;
    EXPECT_EQ(runWindows, 1);
    ASSERT_TRUE(w.project().CongTrinh.Flag.FlgDaChayTK) << log;
    EXPECT_TRUE(w.project().CongTrinh.Flag.KQTK_Dam) << log;
    EXPECT_TRUE(w.project().CongTrinh.Flag.KQTK_Cot) << log;
    EXPECT_TRUE(w.project().DaChayThietKe);
    expectNoDesignFailure(log);
    grabIfAsked("e2e-07-designed");
    expectQuiet("design");

    // --- force diagrams and reactions
    onModal("TFormDoHoa_NoiLucThanh", [](QDialog* d) {
        grabDialog(d, "e2e-08-force-options");
        click(d, "Bt_DongY");
    });
    trigger("miNoiLucDH_Thanh");
    EXPECT_TRUE(w.item("miNoiLucDH_Thanh")->isChecked());
    grabIfAsked("e2e-08-forces");
    expectViewsDrawn("forces");
    // A right press on the beam while its moments are shown opens its shear and moment window.
    std::string forceTitle;
    onModal("TFrmNoiLucQ2M3", [&forceTitle](QDialog* d) {
        forceTitle = d->windowTitle().toStdString();
        grabDialog(d, "e2e-08-member-forces");
        d->accept();
    });
    clickMember(model().MangThanh[beams[0]].Ten, Qt::RightButton);
    EXPECT_EQ(forceTitle, "Chi tiết nội lực Q2 và M3 của thanh " + model().MangThanh[beams[0]].TenTD);
    onModal("TFormDoHoa_NoiLucNut", [](QDialog* d) { click(d, "Bt_DongY"); });
    trigger("miPhanLucGoi");
    EXPECT_TRUE(w.item("miPhanLucGoi")->isChecked());
    grabIfAsked("e2e-09-reactions");
    expectViewsDrawn("reactions");
    expectQuiet("diagrams");

    // --- the results workbook at its sheets
    const fs::path workbook = fs::path(file).replace_extension(".xlsx");
    ASSERT_TRUE(fs::exists(workbook)) << log;
    trigger("mnu_KetQuaThietKeDam");
    trigger("tb_baocaoxls");
    ASSERT_EQ(desktop.opened.size(), 2u);
    EXPECT_EQ(fs::path(desktop.opened[0]), workbook);
    expectQuiet("workbook");

    // --- unlock (asked), edits allowed again; lock again
    notifier.scriptAnswer(ui::Answer::Yes);
    trigger("miKhoa");
    EXPECT_EQ(notifier.count("Công trình đang trong trạng thái khóa, bạn muốn mở khóa công trình ?"), 1);
    notifier.clear();
    EXPECT_FALSE(w.project().DaChayThietKe);
    EXPECT_EQ(itemState("miSuaLuoiNhip"), 1);
    trigger("miKhoa");
    EXPECT_TRUE(w.project().DaChayThietKe);
    EXPECT_EQ(itemState("miSuaLuoiNhip"), 0);
    expectQuiet("lock");

    // --- unlocked again, a heavier dead load on the beam, the design run again (asked first): the beam's
    // steel grows
    const auto steelOf = [&w](int ten) {
        auto c = db::Connection::open(w.TepCSDLLamViec());
        return c->scalar("SELECT SUM(Fat + Fad) FROM Bangkqthepdam WHERE ID = " + std::to_string(ten))
            .toDouble();
    };
    const double steelBefore = steelOf(model().MangThanh[beams[0]].Ten);
    notifier.scriptAnswer(ui::Answer::Yes);
    trigger("miKhoa");
    notifier.clear();
    trigger("miChonThanhTrenDoHoa");
    clickMember(model().MangThanh[beams[0]].Ten);
    onModal("TFormTaiPhanBoThanh", [](QDialog* d) {
        d->findChild<QComboBox*>("CbTruonghoptai")->setCurrentIndex(0);
        d->findChild<QRadioButton*>("RadLuaChon0")->setChecked(true);
        d->findChild<QLineEdit*>("TxtGiaTriTaiPhanBo")->setText("0.8");
        click(d, "Bt_DongY");
    });
    trigger("miTaiPhanBo");
    expectQuiet("heavier load");
    notifier.scriptAnswer(ui::Answer::Yes);
    log.clear();
    ASSERT_TRUE(runDesign(&runWindows, &log)) << log;
    EXPECT_EQ(runWindows, 2);
    EXPECT_EQ(notifier.count("Đã có kết quả thiết kế, bạn có muốn chạy lại không ?"), 1);
    notifier.clear();
    EXPECT_TRUE(w.project().DaChayThietKe);
    EXPECT_GT(steelOf(model().MangThanh[beams[0]].Ten), steelBefore) << log;

    // --- save, close, reopen: nothing lost
    ASSERT_TRUE(w.tbGhiTepClick());
    EXPECT_FALSE(w.CongTrinhThayDoi());
    expectQuiet("save");
    const Snapshot saved = snapshot(w.project());
    EXPECT_TRUE(saved.designed);
    reopen();
    expectQuiet("reopen");
    expectSame(snapshot(window().project()), saved);
    EXPECT_TRUE(window().project().DaChayThietKe);
    EXPECT_EQ(itemState("mikqth"), 1);
    EXPECT_EQ(itemState("miSuaLuoiNhip"), 0);
    grabIfAsked("e2e-10-reopened");
    expectViewsDrawn("reopen");

    // --- the drawings of the storey at 3.9 m. The beams and the columns of the frame on show are grouped first
    // through the group dialogs (the drawings draw the groups); then the structural floor plan, the beam and the
    // column drawings, the foundation plan with footings and tie beams generated at the base, and the drawing on
    // show exported to DXF and read back by another reader.
    const int tang = storeyAt(3.9);
    ASSERT_GE(tang, 0);
    ASSERT_LT(tang + 1, static_cast<int>(model().MangTang.size()));
    const double above = model().MangTang[static_cast<std::size_t>(tang + 1)].ToaDo;
    std::string daiDienDam; // the parent beam of the frame at 3.9 m, the beam group's representative
    std::vector<int> beamsToGroup, columnsToGroup;
    for (const TGraphLine& t : model().MangThanh) {
        if (!lineInPlan(t.Ten)) continue;
        const double z = t.zm;
        if (t.Parallel == 3) {
            columnsToGroup.push_back(t.Ten);
        } else if (std::fabs(z - 3.9) < 1e-6 || std::fabs(z - above) < 1e-6) {
            beamsToGroup.push_back(t.Ten);
            if (daiDienDam.empty() && std::fabs(z - 3.9) < 1e-6) daiDienDam = t.TenDamMe;
        }
    }
    ASSERT_FALSE(daiDienDam.empty());
    ASSERT_FALSE(columnsToGroup.empty());
    groupThroughDialog(false, beamsToGroup, "DT1", daiDienDam);
    groupThroughDialog(true, columnsToGroup, "CT1", "");
    // Beside the basic groups the sample starts with, one per parent beam and column.
    const GroupLists& nhom = window().project().groups;
    const auto dt1 = std::find_if(nhom.DsNhomDam.begin(), nhom.DsNhomDam.end(),
                                  [](const TNhomDam& g) { return g.Ten == "DT1"; });
    ASSERT_NE(dt1, nhom.DsNhomDam.end());
    EXPECT_TRUE(dt1->KieuNhom);
    EXPECT_EQ(dt1->DaiDien, daiDienDam);
    EXPECT_EQ(std::count_if(nhom.DsNhomCot.begin(), nhom.DsNhomCot.end(),
                            [](const TNhomCot& g) { return g.Ten == "CT1" && g.KieuNhom; }),
              1);
    expectQuiet("groups");
    grabIfAsked("e2e-10-groups");

    // The structural floor plan: the axes, the columns, the beams with the new group among them in the table.
    TDoHoa& doHoa = *window().views().DoHoa();
    drawStorey("miMBKC", tang, "RadMatBangKC");
    expectQuiet("floor plan");
    grabIfAsked("e2e-10-floor-plan");
    EXPECT_TRUE(window().DangCheDoBanVe());
    EXPECT_EQ(doHoa.CheDoVe, eCheDoBanVe::eMBKC);
    EXPECT_TRUE(hasText("%%uMẶT BẰNG KẾT CẤU CAO ĐỘ +3.900"));
    EXPECT_EQ(countOn(cad::EntityKind::Circle, "Axis"), 7); // the axis bubbles
    EXPECT_EQ(countOn(cad::EntityKind::Rect, "Bao"), 12);   // the column sections
    EXPECT_TRUE(hasText("Cấu kiện"));
    EXPECT_TRUE(hasText("DT1"));
    EXPECT_TRUE(hasText("CT1"));

    // The beam drawing: the group's representative drawn with its count, its steel and its sections.
    // The group's lower beam asks more than 10 % more than the representative: the drawing, made for the
    // larger demand, says so and nothing else.
    drawStorey("miBVDam", tang, "RadBanVeDam");
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_NE(notifier.messages().front().text.find("Dầm DT1 (đại diện DS A-T1): DS A-T2"), std::string::npos)
        << notifier.messages().front().text;
    notifier.clear();
    grabIfAsked("e2e-10-beam-drawing");
    EXPECT_EQ(doHoa.CheDoVe, eCheDoBanVe::eBVDam);
    EXPECT_TRUE(hasText("%%uDẦM DT1 (SL: 2)"));
    EXPECT_GT(countOn(cad::EntityKind::Line, "Steel") + countOn(cad::EntityKind::Polyline, "Steel"), 0);
    EXPECT_GT(countOn(cad::EntityKind::Dimension, "Dimension"), 0);
    EXPECT_TRUE(window().project().CongTrinh.Flag.DaCoSLVeDam);
    EXPECT_EQ(window().TangBanVeDam(), tang);
    ASSERT_EQ(window().project().DuLieuDamLT.size(), model().MangTang.size());
    EXPECT_FALSE(window().project().DuLieuDamLT[static_cast<std::size_t>(tang)].empty());

    // The column drawing: the column group and the single columns, each with its sections and steel.
    drawStorey("miBVCot", tang, "RadBanVeCot");
    expectQuiet("column drawing");
    grabIfAsked("e2e-10-column-drawing");
    EXPECT_EQ(doHoa.CheDoVe, eCheDoBanVe::eBVCot);
    std::set<std::string> stacks; // the parent columns of the group
    for (int ten : columnsToGroup)
        stacks.insert(model().MangThanh[static_cast<std::size_t>(model().LayIDThanh(ten))].TenCotMe);
    EXPECT_TRUE(hasText("CT1 (S.lượng: " + std::to_string(stacks.size()) + ")"));
    EXPECT_GT(countOn(cad::EntityKind::Line, "Steel") + countOn(cad::EntityKind::Polyline, "Steel"), 0);
    EXPECT_TRUE(window().project().CongTrinh.Flag.DaCoSLVeCot);
    EXPECT_GT(oneBasedCount(window().project().DuLieuCot.mtcot), 0);

    // The foundation plan with footings at the supported nodes and tie beams along the axes, generated.
    int supported = 0;
    for (const T3DPoint& n : model().MangNut) supported += n.z == 0 && n.DKB != "000000";
    const std::size_t members = model().MangThanh.size();
    // A project locked by its design run asks before tie beams join its model; the user is told what was added.
    const bool locked = window().project().DaChayThietKe;
    if (locked) notifier.scriptAnswer(ui::Answer::Yes);
    drawStorey("miBanVeMong", 0, "RadBanVeMong", [](QDialog* d) {
        for (const char* b : {"ChkTDPhatSinhMong", "ChkTDPhatSinhGiang"})
            if (auto* box = d->findChild<QCheckBox*>(b); !box->isChecked()) box->click();
    });
    ASSERT_EQ(notifier.messages().size(), locked ? 2u : 1u);
    if (locked) { EXPECT_TRUE(notifier.messages().front().question); }
    EXPECT_TRUE(notifier.messages().back().text.starts_with("Đã phát sinh " + std::to_string(supported) + " móng"))
        << notifier.messages().back().text;
    EXPECT_NE(notifier.messages().back().text.find("thanh giằng móng vào sơ đồ kết cấu."), std::string::npos);
    notifier.clear();
    grabIfAsked("e2e-10-foundation-plan");
    EXPECT_EQ(doHoa.CheDoVe, eCheDoBanVe::eMongDon_Coc);
    EXPECT_EQ(window().project().foundations.DsMangMongDon_Coc.size(), static_cast<std::size_t>(supported));
    EXPECT_GT(model().MangThanh.size(), members); // the tie beams
    EXPECT_TRUE(hasText("%%uMẶT BẰNG MÓNG"));
    EXPECT_TRUE(hasText("M A-1"));
    EXPECT_EQ(itemState("miTheHienBVMong"), 1);

    // The foundation plan on show exported to DXF: another reader finds the same entities on each layer and
    // the Vietnamese title.
    window().KichHoatCuaSo("TFrmBanVe");
    QApplication::processEvents();
    std::map<std::string, int> perLayer; // a filled figure is written with the hatch that fills it
    for (int i = 0; i < drawing().count(); ++i) {
        cad::Entity& e = drawing().item(i);
        const auto* poly = e.as<cad::PolylineData>();
        const bool closedFigure = e.as<cad::CircleData>() || e.as<cad::RectData>() || e.as<cad::EllipseData>() ||
                                  (poly && poly->closed);
        perLayer[drawing().layerOf(e).name] += closedFigure && e.fill.style != cad::FillStyle::None ? 2 : 1;
        if (const auto* t = e.as<cad::TextData>(); t && t->text == "%%uMẶT BẰNG MÓNG") e.label = "title";
    }
    nextFile = (projects() / "Ban ve mong").string();
    trigger("midxftocad1");
    QApplication::processEvents();
    EXPECT_EQ(notifier.count("Xuất bản vẽ thành công!"), 1);
    notifier.clear();
    expectQuiet("export");
    const fs::path dxf = projects() / "Ban ve mong.DXF";
    ASSERT_TRUE(fs::exists(dxf));
    std::map<std::string, std::string> back = readDxfBack(dxf.string());
    ASSERT_EQ(back["#status"], "0") << back["#output"];
    EXPECT_EQ(back["audit.errors"], "0") << back["#output"];
    EXPECT_EQ(back["title.text"], "%%uMẶT BẰNG MÓNG");
    std::map<std::string, int> fileLayer;
    for (const auto& [key, value] : back)
        if (key.rfind("count.", 0) == 0) fileLayer[key.substr(6, key.rfind('.') - 6)] += std::stoi(value);
    EXPECT_EQ(fileLayer, perLayer);
    for (const char* layer : {"Axis", "Bao", "Dimension", "Text"}) EXPECT_GT(fileLayer[layer], 0) << layer;
    // The drawings are kept with the project.
    ASSERT_TRUE(window().tbGhiTepClick());
    expectQuiet("save the drawings");

    // --- a new project on the defaults with the generator, saved under a new name
    onModal("TFormChonKieuTaoMoi", [](QDialog* k) {
        onModal("TFormNew", [](QDialog* d) {
            onModal("TFormGanTDBanDau", [](QDialog* g) { click(g, "BtnOK"); });
            click(d, "BtnOK");
        });
        click(k, "BtnMacDinh");
    });
    ASSERT_TRUE(kp::NewProjectCommand(window()).TBnewClick());
    EXPECT_EQ(window().project().CongTrinh.TepVesk, "Untitled");
    EXPECT_FALSE(model().MangThanh.empty());
    grabIfAsked("e2e-11-new");
    expectViewsDrawn("new");
    expectQuiet("new");
    // Its combinations: the default kinds of the cases, the standard combinations generated.
    ASSERT_EQ(itemState("miToHopTaiTrong"), 1);
    onModal("TFormSolieutohop", [](QDialog* d) {
        click(d, "BtnMacdinh");
        click(d, "BtnTaoToHop");
        EXPECT_GT(d->findChild<QTableWidget*>("Grid")->rowCount(), 1);
        click(d, "BtnDongy");
    });
    trigger("miToHopTaiTrong");
    EXPECT_GT(model().DsToHop.size(), 1u);
    EXPECT_TRUE(window().project().CongTrinh.Flag.SLTH);
    EXPECT_EQ(itemState("michaytk1"), 1);
    expectQuiet("new combinations");
    const fs::path moi = projects() / "CongTrinhMoi.tzk";
    nextFile = moi.string();
    ASSERT_TRUE(kp::ProjectLifeCycle(window()).TBGhiTenKhacClick());
    EXPECT_TRUE(fs::exists(moi));
    EXPECT_EQ(window().project().CongTrinh.TepVesk, moi.string());
    EXPECT_NE(window().windowTitle().toStdString().find("CongTrinhMoi"), std::string::npos);
    expectQuiet("save-as");
    // The new building designed, then saved.
    log.clear();
    ASSERT_TRUE(runDesign(&runWindows, &log)) << log;
    EXPECT_EQ(runWindows, 3);
    EXPECT_TRUE(window().project().CongTrinh.Flag.FlgDaChayTK) << log;
    EXPECT_TRUE(window().project().CongTrinh.Flag.KQTK_Dam) << log;
    EXPECT_TRUE(window().project().CongTrinh.Flag.KQTK_Cot) << log;
    grabIfAsked("e2e-11-new-designed");
    expectQuiet("new design");
    ASSERT_TRUE(window().tbGhiTepClick());
    // Saving puts the members in height order and names them by position; the reopened file must agree.
    const Snapshot fresh = snapshot(window().project());
    EXPECT_TRUE(fresh.designed);
    file = moi;
    reopen();
    expectQuiet("reopen new");
    expectSame(snapshot(window().project()), fresh);
    grabIfAsked("e2e-12-new-reopened");
}

// The next day the designed building is saved under a new name: its results (force diagrams, the results
// workbook) stay with it under that name.
TEST_F(EngineerDay, SaveAsOfADesignedProjectKeepsItsResults) {
    start({QString::fromStdString(file.string())});
    ASSERT_TRUE(window().DaMoCongTrinh());
    int runWindows = 0;
    std::string log;
    ASSERT_TRUE(runDesign(&runWindows, &log)) << log;
    ASSERT_TRUE(window().project().CongTrinh.Flag.FlgDaChayTK) << log;
    ASSERT_TRUE(window().tbGhiTepClick());
    notifier.clear();
    // The moment diagram drawn from the normal state: its lines in the views.
    const auto diagram = [this] {
        trigger("miTrangThaiBinhThuong");
        onModal("TFormDoHoa_NoiLucThanh", [](QDialog* d) { click(d, "Bt_DongY"); });
        trigger("miNoiLucDH_Thanh");
        int n = 0;
        for (ViewControl* v : {&window().views().Vdraw2D(), &window().views().Vdraw3D()}) {
            cad::Document& doc = v->document();
            for (int i = 0; i < doc.count(); ++i) n += doc.item(i).layer == "1NOILUC";
        }
        return n;
    };
    const int drawn = diagram();
    ASSERT_GT(drawn, 0);

    const fs::path moi = projects() / "NhaMau-PA2.tzk";
    nextFile = moi.string();
    ASSERT_TRUE(kp::ProjectLifeCycle(window()).TBGhiTenKhacClick());
    expectQuiet("save-as");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "after save-as" : "reopened");
        EXPECT_EQ(diagram(), drawn);
        expectQuiet("force diagram");
        desktop.opened.clear();
        emit window().item("tbKetqua")->menu()->aboutToShow();
        ASSERT_EQ(itemState("mnu_KetQuaThietKeDam"), 1);
        trigger("mnu_KetQuaThietKeDam");
        ASSERT_EQ(desktop.opened.size(), 1u);
        EXPECT_EQ(fs::path(desktop.opened[0]), fs::path(moi).replace_extension(".xlsx"));
        expectQuiet("workbook");
        if (pass == 0) {
            file = moi;
            reopen();
        }
    }
}

// Force diagrams and reactions are drawn into the view whose window is active, the 3D view as well as the
// 2D view, and that window's caption names them.
TEST_F(EngineerDay, ForceDiagramsAndReactionsDrawInTheActiveView) {
    start({QString::fromStdString(file.string())});
    ASSERT_TRUE(window().DaMoCongTrinh());
    int runWindows = 0;
    std::string log;
    ASSERT_TRUE(runDesign(&runWindows, &log)) << log;
    // Saved: looking at the results afterwards changes nothing to save.
    ASSERT_TRUE(window().tbGhiTepClick());
    ASSERT_FALSE(window().CongTrinhThayDoi());
    notifier.clear();
    struct Case {
        const char* window;
        const char* item;
        const char* dialog;
        const char* caption; // in the active window's caption
    };
    const Case cases[] = {
        {"TForm3D", "miNoiLucDH_Thanh", "TFormDoHoa_NoiLucThanh", "M3 (T.m)"},
        {"TForm2D", "miNoiLucDH_Thanh", "TFormDoHoa_NoiLucThanh", "M3 (T.m)"},
        {"TForm3D", "miPhanLucGoi", "TFormDoHoa_NoiLucNut", "Phản lực (T, T.m)"},
        {"TForm2D", "miPhanLucGoi", "TFormDoHoa_NoiLucNut", "Phản lực (T, T.m)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.item);
        window().KichHoatCuaSo(c.window);
        trigger("miTrangThaiBinhThuong");
        const bool is3D = std::string(c.window) == "TForm3D";
        // The dialog offers the active window first.
        bool offered = false;
        onModal(c.dialog, [&offered, is3D](QDialog* d) {
            auto* r = d->findChild<QAbstractButton*>(is3D ? "RadCuaSo3D" : "RadCuaSo2D");
            offered = r && r->isChecked();
            click(d, "Bt_DongY");
        });
        trigger(c.item);
        EXPECT_TRUE(offered);
        ViewControl& v = is3D ? window().views().Vdraw3D() : window().views().Vdraw2D();
        int lines = 0;
        for (int i = 0; i < v.document().count(); ++i) lines += v.document().item(i).layer == "1NOILUC";
        EXPECT_GT(lines, 0);
        EXPECT_NE(v.caption().find(c.caption), std::string::npos) << v.caption();
        EXPECT_FALSE(window().CongTrinhThayDoi());
        expectQuiet(c.item);
        if (is3D) grabIfAsked(c.dialog);
    }
}

} // namespace
} // namespace kp::test

#include "EngineerDayTest.moc"
