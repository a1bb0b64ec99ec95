#include "app/shell/TFormMain.h"
#include "app/shell/IdleHandBack.h"
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"

#include "analysis/TzkAnalysis.h"
#include "app/foundation/TFormBoTriCoc.h"
#include "app/input/DefinitionCommands.h"
#include "app/input/DialogConventions.h"
#include "app/input/loads/LibraryCommands.h"
#include "app/input/loads/LoadCommands.h"
#include "app/input/display/TFormXemtheotang.h"
#include "app/shell/CommandTable.h"
#include "app/shell/CommandAreas.h"
#include "app/shell/DrawingCommands.h"
#include "app/shell/HandOver.h"
#include "app/shell/UpdateCheck.h"
#include "shared/util/ThongBao.h"
#include "app/shell/MenuThemes.h"
#include "app/shell/ProgramVersion.h"
#include "app/shell/StaleOutputs.h"
#include "app/shell/TFormSuaThongTinCT.h"
#include "app/shell/LockIndicator.h"
#include "app/shell/ToolbarIcons.h"
#include "app/shell/Tformbaocao.h"
#include "platform/ui/widgets/Tfrmtientrinh.h"
#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/results/ResultGraphics.h"
#include "archive/Norvikcsdl.h"
#include "drawing/Norvikcad.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/cad/view/CadView.h"
#include "platform/files/StagedFile.h"
#include "platform/settings/SettingsFile.h"
#include "platform/ui/Notifier.h"
#include "platform/ui/Termination.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kp {

namespace {
constexpr const char* kChuaCo = "Chức năng này chưa có trong phiên bản hiện tại.";

// Status bar panels: width in pixels and frame.
struct PanelLook {
    int width;
    int frame;
};
// Each panel has a frame and a gap to the next, so that the texts of neighbours never run together; a
// panel grows past its width when its text needs it, and on a narrow window (a 1,366-pixel screen) gives
// up room down to its text, so that the load-case list and "Vuông góc" beside the panels stay in view.
constexpr int kSunken = QFrame::Panel | QFrame::Sunken;
constexpr PanelLook kPanels[9] = {{180, kSunken}, {250, kSunken}, {120, kSunken},
                                  {100, kSunken}, {100, kSunken}, {100, kSunken},
                                  {85, QFrame::Panel | QFrame::Raised}, {120, QFrame::Panel | QFrame::Raised},
                                  {90, kSunken}};
constexpr int kPanelGap = 3;    // pixels between panels
constexpr int kPanelMargin = 3; // pixels between a panel's frame and its text
constexpr int kPanelLeast = 24; // pixels: the narrowest an empty panel is made

// A status panel: as wide as its nominal width (or its text when that is wider) where there is room, as
// narrow as its whole text (kPanelLeast at least) where there is not.
class StatusPanel final : public QLabel {
public:
    StatusPanel(int width, QWidget* parent) : QLabel(parent), m_width(width) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override {
        const QSize own = QLabel::sizeHint();
        return {std::max(m_width, own.width()), own.height()};
    }
    QSize minimumSizeHint() const override {
        const QSize own = QLabel::minimumSizeHint();
        return {std::max(kPanelLeast, own.width()), own.height()};
    }

private:
    int m_width; // pixels
};

} // namespace

// The project reader's steps after a read, run once the new project is in place.
class TFormMain::Hooks : public ProjectReaderHooks {
public:
    explicit Hooks(TFormMain& w) : m_w(w) {}
    void initGraphics(ProjectTables&) override {
        m_w.resetWindowForNewProject();
        m_w.m_views->initGraphics();
    }
    void buildViews(ProjectTables&) override { m_w.m_views->buildViews(); }
    void updateCommands(const ProjectTables& project) override {
        ViewCommandState s;
        if (TDoHoa* d = m_w.m_views->DoHoa()) {
            s.coDoHoa = true;
            s.CheDoVe = static_cast<int>(d->CheDoVe);
            s.DamDuocChon = d->DamDuocChon;
            s.CotDuocChon = d->CotDuocChon;
        }
        CapNhatLenhSauKhiDoc(m_w, project, s);
    }

private:
    TFormMain& m_w;
};

TFormMain::TFormMain(const ShellOptions& options, QWidget* parent)
    : QMainWindow(parent), m_options(options), m_workFolder(options.tempRoot) {
    setObjectName("FormMain");
    if (!options.templateFolder.empty()) setThuMucTaiNguyen(options.templateFolder);
    m_hooks = std::make_unique<Hooks>(*this);
    buildCommands();
    buildStatusBar();
    buildViews();
    buildToolbarPopup();
    connectCommands();
    m_formBaoCao = new Tformbaocao(this);
    m_formSuaThongTinCT = new TFormSuaThongTinCT(this);
    m_formBoTriCoc = new foundation::TFormBoTriCoc(m_duLieuForm.DLFormBoTriCoc, this);

    // 1. System settings. Without a home folder nothing is read or made in the user's folders: Qt would take
    // the root folder (HOME not set) or make the missing home itself.
    m_khongCoThuMucNha = whyNoHomeFolder(options.systemPaths);
    if (m_khongCoThuMucNha.empty())
        m_heThong.Read(options.systemPaths);
    else
        m_heThong.Success = false;
    // 2. Snap defaults, whatever was read, and their check marks.
    m_heThong.Snap.BatTheoNut = true;
    m_heThong.Snap.BatTheoGiaoDiem = false;
    m_heThong.Snap.BatVuongGoc = false;
    m_heThong.Snap.BatTheoTrungDiem = false;
    m_heThong.Snap.SnapMode = 1;
    setItemChecked("miBatDiemTheoNut", true);
    setItemChecked("miBatDiemTheoNut1", true);
    setItemChecked("miBatTheoTrungDiem", false);
    setItemChecked("miBatDiemGiao", false);
    setItemChecked("miBatVuongGoc", false);
    // 3. Dialog defaults.
    KhoiTaoDuLieuMacDinh(m_duLieuForm);
    // 4-6. The work folder (made by m_workFolder) and the version.
    m_phienBanChuongTrinh = LayPhienBanHienThi();
    if (!m_workFolder.ok()) {
        ui::notifier().warning(kThongBao, "Có lỗi khi khởi tạo ứng dụng. ");
    }
    // 7. Captions.
    m_tieuDeCuaSoChinh = "Kelvane Pro - Phiên bản " + m_phienBanChuongTrinh;
    m_tieuDeChuongTrinh = "Kelvane " + m_phienBanChuongTrinh;
    setWindowTitle(QString::fromStdString(m_tieuDeCuaSoChinh));
    // 9. Status bar: panels 1 to 5 empty, panel 8 today's date.
    for (int p = 1; p <= 5; ++p) m_panels[p]->clear();
    m_panels[8]->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // 10. The ortho button shows but waits for a project, as does the load-case chooser.
    m_btnVuongGoc->setVisible(true);
    m_btnVuongGoc->setEnabled(false);
    m_cbTHTai->setEnabled(false);
    // 11. Settings: recent files, theme, last folder.
    if (m_khongCoThuMucNha.empty()) m_settings.read();
    refreshRecentFiles();
    applyTheme(m_settings.Theme);
    // 12. The working database's path until a project is opened.
    m_tepCSDLLamViec = m_workFolder.ok() ? m_workFolder.path() + "/DataCache" : std::string();
    // 8, 13. Number format of the libraries ("." decimal separator); the drawing library's state to its load values.
    norvikcsdl::StartDtbaseDll();
    norvikcad::StartDtDrawDll(m_drawingState);
    StartDtCalDll();
    DesignRunCommands::nguonVanTayLanChay(*this, true);
    // 14. Load drawing scales.
    m_tyLeTaiTapTrung = 1.0;
    m_tyLeTaiPhanBo = 1.0;
    // Without a work folder nothing can be opened or made: those commands stay off.
    if (!m_workFolder.ok()) {
        for (const char* n : {"TBnew", "minew", "TBopen", "miopen", "tbLayDLtuSAPETABS", "tbLayDLtuKELVANE",
                              "tbLayDLtuZRM", "TBXSubmenuItem3"}) {
            if (QAction* a = item(n)) a->setEnabled(false);
        }
        for (QAction* a : m_mruActions) a->setEnabled(false);
    }
    // Wide enough for the status bar's panels, the load-case chooser and the ortho button side by side.
    resize(1440, 900);
    if (m_khongCoThuMucNha.empty()) startShellServices();
}

TFormMain::~TFormMain() {
    input::setProgramHelpOpener({});
    DesignRunCommands::nguonVanTayLanChay(*this, false);
    if (!m_closed) FormClose();
    m_views.reset();
}

bool TFormMain::FormShow(const QStringList& arguments) {
    // 1. The detail-drawing window hidden, the 3D view active.
    m_area->showStart();
    // 2-3. The no-project state; the items it leaves greyed name opening a project as the step they wait for.
    TrangThaiKhongCoCongTrinh(*this);
    m_khongCanCongTrinh.clear();
    for (const auto& [name, a] : m_items)
        if (a->isEnabled())
            m_khongCanCongTrinh.insert(name);
    for (const auto& [name, a] : m_items)
        hienBuocCanLamTruoc(name, a);
    if (!m_workFolder.ok()) {
        for (const char* n : {"minew", "miopen"}) setItemEnabled(n, false);
    }
    // 4. No home folder, or incomplete system settings, end the program; a project asked for on the command
    // line is named as not opened.
    QString duAn;
    for (const QString& a : arguments) duAn += QLatin1Char(' ') + a;
    duAn = duAn.trimmed();
    const std::string chuaMo = duAn.isEmpty() ? std::string() : "\rChưa mở công trình " + duAn.toStdString() + ".";
    if (!m_khongCoThuMucNha.empty()) {
        ui::notifier().warning(kThongBao, "Có lỗi khi khởi tạo chương trình!\r" + m_khongCoThuMucNha + chuaMo);
        close();
        return false;
    }
    if (!m_heThong.Success) {
        std::string loi = "Có lỗi khi khởi tạo chương trình!";
        // A build that has not made the system database yet: name the file and the target that makes it. A
        // user's copy that could not be made (no home folder, no right to write): what is missing and what to
        // do.
        std::error_code ec;
        const std::string& caiDat = m_options.systemPaths.installedSystemDatabase;
        if (!m_heThong.LoiBanSao.empty())
            loi += "\r" + m_heThong.LoiBanSao;
        else
            loi += "\rVui lòng kiểm tra hoặc cài đặt lại chương trình";
        if (!std::filesystem::exists(m_heThong.Files.TepHeThong, ec) && !std::filesystem::exists(caiDat, ec))
            loi += "\rThiếu tệp " + caiDat + ": hãy dựng chương trình bằng scripts/run, hoặc cmake --build "
                   "<thư mục dựng> --target kp_templates.";
        ui::notifier().warning(kThongBao, loi + chuaMo);
        close();
        return false;
    }
    // 5. The command line, each argument preceded by one blank, trimmed.
    if (!arguments.isEmpty()) MoTepTheoTen(duAn.toStdString());
    return true;
}

void TFormMain::MoTepTheoTen(const std::string& text) {
    if (text.find_first_not_of(' ') == std::string::npos) return;
    ProjectLifeCycle(*this).OpenExittingFileFromMRU(text);
}

// ---------------------------------------------------------------------------------------------------------
// Building the window

void TFormMain::buildCommands() {
    for (const ToolbarEntry& t : toolbarTable()) {
        auto* tb = new QToolBar(QString::fromUtf8(t.caption), this);
        tb->setObjectName(t.name);
        // Pictures with the captions as tooltips keep every toolbar within the window's width.
        tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
        tb->setIconSize(QSize(24, 24));
        addToolBar(static_cast<Qt::ToolBarArea>(t.area), tb);
        m_toolbars[t.name] = tb;
    }
    insertToolBarBreak(m_toolbars["TBToolbarCT"]);
    menuBar()->setObjectName("tbMenuBar");

    for (const CommandEntry& e : commandTable()) {
        const QString caption = QString::fromUtf8(e.caption);
        const std::string place = e.place;
        QMenu* parentMenu = m_menus.count(place) ? m_menus[place] : nullptr;
        QToolBar* parentBar = m_toolbars.count(place) ? m_toolbars[place] : nullptr;
        if (e.kind == CommandKind::Separator) {
            if (parentMenu) {
                QAction* s = parentMenu->addSeparator();
                s->setObjectName(e.name);
                if (std::string(e.name) == "TBMRUListItem1") m_mruPlace = s;
            }
            continue;
        }
        if (e.kind == CommandKind::Submenu) {
            QMenu* m = place == "tbMenuBar" ? menuBar()->addMenu(caption)
                                            : (parentMenu ? parentMenu->addMenu(caption) : new QMenu(caption, this));
            m->setObjectName(e.name);
            m->menuAction()->setObjectName(e.name);
            m_menus[e.name] = m;
            m_items[e.name] = m->menuAction();
            continue;
        }
        auto* a = new QAction(caption, this);
        a->setObjectName(e.name);
        if (parentMenu) {
            if (*e.shortcut) a->setShortcut(QKeySequence(QString::fromUtf8(e.shortcut)));
            parentMenu->addAction(a);
        } else if (parentBar) {
            // A toolbar twin shows its menu item's shortcut; only the menu item answers the keys, so that
            // the two never make the key ambiguous.
            if (*e.shortcut) {
                a->setShortcut(QKeySequence(QString::fromUtf8(e.shortcut)));
                a->setShortcutContext(Qt::WidgetShortcut);
            }
            a->setIcon(toolbarIcon(e.name));
            a->setToolTip(QString(caption).remove(QLatin1Char('&')));
            parentBar->addAction(a);
        } else {
            a->setVisible(false); // switched by the command states, never shown
        }
        m_items[e.name] = a;
    }
    addBaseLetterShortcuts();
}

namespace {

// The plain letter (A to Z) under the marked access letter of a caption ("C&ột": O); null when the access
// letter carries no mark or there is none.
QChar plainAccessLetter(const QString& text) {
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    if (amp < 0 || amp + 1 >= text.size() || text.at(amp + 1).unicode() < 0x80)
        return {};
    const QString plain = QString(text.at(amp + 1)).normalized(QString::NormalizationForm_D).left(1).toUpper();
    if (plain.isEmpty() || plain.at(0) < QLatin1Char('A') || plain.at(0) > QLatin1Char('Z'))
        return {};
    return plain.at(0);
}

// The menu bar's keyboard mode (Alt pressed and released, then a letter): Qt matches the letter against the
// access letters as written, so a plain letter also opens the menu whose access letter carries it under a
// mark.
class PlainLetterMenus final : public QObject {
public:
    explicit PlainLetterMenus(QMenuBar* bar) : QObject(bar), m_bar(bar) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_bar || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier) || key->text().size() != 1)
            return false;
        const QChar letter = key->text().at(0).toUpper();
        for (QAction* a : m_bar->actions()) {
            if (!a->isVisible() || !a->isEnabled() || plainAccessLetter(a->text()) != letter)
                continue;
            m_bar->setActiveAction(a);
            return true;
        }
        return false;
    }

private:
    QMenuBar* m_bar;
};

} // namespace

// A top menu whose access letter carries a Vietnamese mark ("C&ột") is also opened by Alt and the plain
// letter under the mark, which every keyboard types, and by that letter in the menu bar's keyboard mode:
// Qt itself waits for the marked letter.
void TFormMain::addBaseLetterShortcuts() {
    menuBar()->installEventFilter(new PlainLetterMenus(menuBar()));
    for (QAction* a : menuBar()->actions()) {
        const QChar plain = plainAccessLetter(a->text());
        if (plain.isNull())
            continue;
        auto* key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(plain.unicode())), this);
        key->setObjectName(a->objectName() + QStringLiteral("_PhimTat"));
        connect(key, &QShortcut::activated, this, [this, a] {
            if (a->isEnabled() && a->isVisible()) menuBar()->setActiveAction(a);
        });
    }
}

void TFormMain::buildStatusBar() {
    auto* bar = new QToolBar(QStringLiteral("TBToolbar1"), this);
    bar->setObjectName("TBToolbar1");
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu); // the toolbar pop-up belongs to the four other docks
    auto* status = new QWidget(bar);
    status->setObjectName("StatusBar1");
    auto* layout = new QHBoxLayout(status);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(kPanelGap);
    for (int p = 0; p < 9; ++p) {
        auto* label = new StatusPanel(kPanels[p].width, status);
        label->setObjectName(QStringLiteral("StatusBar1_%1").arg(p));
        label->setFrameStyle(kPanels[p].frame);
        label->setMargin(kPanelMargin);
        layout->addWidget(label);
        m_panels[p] = label;
    }
    m_panels[7]->setText(QStringLiteral("Vuông góc: Tắt"));
    m_panels[8]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cbTHTai = new QComboBox(bar);
    m_cbTHTai->setObjectName("CbTHTai");
    m_cbTHTai->setMinimumWidth(120);
    m_btnVuongGoc = new QPushButton(QStringLiteral("Vuông góc: Tắt"), bar);
    m_btnVuongGoc->setObjectName("BtnVuongGoc");
    bar->addWidget(status);
    bar->addWidget(m_cbTHTai);
    bar->addWidget(m_btnVuongGoc);
    addToolBar(Qt::BottomToolBarArea, bar);
}

void TFormMain::buildViews() {
    auto* area = new QMdiArea(this);
    setCentralWidget(area);
    m_views = std::make_unique<ModelViews>(m_project, *this);
    m_area = std::make_unique<DocumentArea>(*this, *area);
}

void TFormMain::buildToolbarPopup() {
    m_pmToolbar = new QMenu(this);
    m_pmToolbar->setObjectName("pmToolbar");
    QMenu* bars = m_pmToolbar->addMenu(QStringLiteral("Ẩn/hiện thanh công cụ"));
    for (const ToolbarEntry& t : toolbarTable()) {
        auto* a = bars->addAction(m_toolbars[t.name]->windowTitle());
        a->setObjectName(t.toggle);
        a->setCheckable(true);
        a->setChecked(true);
        QToolBar* tb = m_toolbars[t.name];
        connect(a, &QAction::toggled, this, [this, tb](bool on) {
            tb->setVisible(on);
            m_area->SapLaiCuaSo();
        });
        m_items[t.toggle] = a;
    }
    QMenu* styles = m_pmToolbar->addMenu(QStringLiteral("Kiểu hiển thị "));
    static const std::pair<const char*, const char*> kStyleItems[] = {
        {"mnuStyle2007", "Office2007"}, {"mnustyle2003", "Office2003"}, {"mnuStyleXP", "OfficeXP"},
        {"mnuStylePro", "Professional"}, {"mnuStyleStrip", "Stripes"}, {"mnuStyleAlubimin", "Aluminum"},
        {"mnuStyleDefaut", "Default"}};
    static const char* const kStyleCaptions[] = {"Kiểu Office 2007", "Kiểu Office 2003", "Kiểu Office XP",
                                                 "Kiểu chuyên nghiệp", "Kiểu kẻ sọc",     "Kiểu ánh nhôm",
                                                 "Kiểu mặc định"};
    int k = 0;
    for (const auto& [name, theme] : kStyleItems) {
        auto* a = styles->addAction(QString::fromUtf8(kStyleCaptions[k++]));
        a->setObjectName(name);
        a->setCheckable(true);
        a->setData(QString::fromUtf8(theme));
        const std::string t = theme;
        connect(a, &QAction::triggered, this, [this, t] { applyTheme(t); });
        m_items[name] = a;
    }
    connect(m_pmToolbar, &QMenu::aboutToShow, this, &TFormMain::pmToolbarPopup);
}

void TFormMain::connectCommands() {
    // Each area of commands adds the handlers of its items; an item without one says it is not available yet.
    CommandHandlers handlers;
    // The load and result graphics are installed on the views before the result commands use them.
    m_ketQua = std::make_shared<ResultGraphics>();
    m_views->setLoadGraphics(m_ketQua.get());
    addFileCommands(handlers);
    ProjectLifeCycle(*this).addTo(handlers);
    NewProjectCommand(*this).addTo(handlers);
    DefinitionMenuCommands(*this).addTo(handlers);
    LoadMenuCommands(*this).addTo(handlers);
    ModelViewCommands(*this).addTo(handlers);
    ModelEditCommands(*this).addTo(handlers); // after the model-view commands: it wraps "Thêm thanh"
    DisplayCommands(*this).addTo(handlers);
    GroupCommands(*this).addTo(handlers);
    DesignRunCommands(*this).addTo(handlers);
    ResultCommands(*this).addTo(handlers);
    ImportCommands(*this).addTo(handlers);
    ShellCommands(*this).addTo(handlers);
    GridMenuCommands(*this).addTo(handlers);
    SteelCalculatorCommands(*this).addTo(handlers);
    ColumnScheduleCommand(*this).addTo(handlers);
    ColumnReinforcementCommands(*this).addTo(handlers);
    ReinforcementCommands(*this).addTo(handlers);
    FoundationCommands(*this).addTo(handlers);
    DrawingCommands(*this).addTo(handlers);
    BeamCommands(*this).addTo(handlers);
    PrintCommands(*this).addTo(handlers);
    for (const CommandEntry& e : commandTable()) {
        if (e.kind != CommandKind::Item) continue;
        QAction* a = m_items[e.name];
        auto h = handlers.find(e.name);
        if (h != handlers.end()) {
            // A command that draws in a model view the user closed shows that view's window first.
            connect(a, &QAction::triggered, this, [this, name = std::string(e.name), run = h->second] {
                holdFreeMemoryHandBack();
                m_area->hienCuaSoCanCho(name);
                run();
                // The steel labels of the 2D view, the sheet and the diagram titles on show follow what the
                // command did to the results' verdict.
                // A program asked to end meanwhile leaves at once: nothing shown is brought up to date.
                if (ui::terminationRequested()) return;
                if (TDoHoa* d = m_views ? m_views->DoHoa() : nullptr; d && DaMoCongTrinh()) {
                    d->theoKetLuanKetQua();
                    ketQuaDangHienTheoKetLuan();
                }
                // What the command dropped is not kept as the program's memory, once the user pauses.
                handBackFreeMemoryWhenIdle();
            });
        } else {
            connect(a, &QAction::triggered, this, &TFormMain::notYetAvailable);
        }
    }
    connect(m_btnVuongGoc, &QPushButton::clicked, this, [this] { ModelViewCommands(*this).BtnVuongGocClick(); });
    connect(m_cbTHTai, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { ModelViewCommands(*this).CbTHTaiChange(index); });
}

ProjectReaderHooks* TFormMain::readerHooks() { return m_hooks.get(); }

// The window's own items: the project information, closing and the update check.
void TFormMain::addFileCommands(CommandHandlers& h) {
    h.insert({"TBThayDoiThongTinCongTrinh", [this] { TBThayDoiThongTinCongTrinhClick(); }});
    h.insert({"miChinhSuaThongTinCongTrinh", [this] { TBThayDoiThongTinCongTrinhClick(); }});
    h.insert({"mn_Thoat", [this] { mn_ThoatClick(); }});
    h.insert({"TBUpdate", [this] { m_updateCheck->TBUpdateClick(); }});
}

void TFormMain::ketQuaDangHienTheoKetLuan() {
    if (!m_views || !DaMoCongTrinh()) return;
    theoKetLuanBanVe(*this);
    theoKetLuanBieuDo(*this);
}

void TFormMain::notYetAvailable() { ui::notifier().information(kThongBao, kChuaCo); }


void TFormMain::refreshRecentFiles() {
    for (QAction* a : m_mruActions) a->deleteLater();
    m_mruActions.clear();
    QMenu* file = m_menus["miFile"];
    QMenu* open = nullptr; // the recent files also show under the toolbar's open item
    int k = 1;
    for (const std::string& path : m_settings.MRUList.items()) {
        auto* a = new QAction(QStringLiteral("&%1 %2").arg(k).arg(QString::fromStdString(path)), this);
        a->setObjectName(QStringLiteral("MRU%1").arg(k));
        a->setEnabled(m_workFolder.ok());
        connect(a, &QAction::triggered, this, [this, path] { ProjectLifeCycle(*this).OpenExittingFileFromMRU(path); });
        file->insertAction(m_mruPlace, a);
        m_mruActions.push_back(a);
        ++k;
    }
    if (QAction* miopen = item("miopen")) {
        if (!m_mruActions.empty()) {
            open = new QMenu(this);
            for (QAction* a : m_mruActions) open->addAction(a);
        }
        QMenu* old = miopen->menu();
        miopen->setMenu(open);
        if (old) old->deleteLater();
    }
    if (open) apDungGiaoDienChoMenu(*this, *open, m_settings.Theme);
}

void TFormMain::applyTheme(const std::string& theme) {
    m_settings.Theme = theme;
    apDungGiaoDien(*this, theme);
}

void TFormMain::pmToolbarPopup() {
    for (const char* n : {"mnuStyle2007", "mnustyle2003", "mnuStyleXP", "mnuStylePro", "mnuStyleStrip",
                          "mnuStyleAlubimin", "mnuStyleDefaut"}) {
        QAction* a = item(n);
        a->setChecked(a->data().toString().toStdString() == m_settings.Theme);
    }
}

QMenu* TFormMain::createPopupMenu() {
    pmToolbarPopup();
    // The window deletes the menu it shows when it closes, so the pop-up's items go into a fresh menu
    // of the same look.
    auto* menu = new QMenu(this);
    menu->setObjectName("pmToolbarShown");
    menu->setStyle(m_pmToolbar->style());
    menu->setStyleSheet(m_pmToolbar->styleSheet());
    for (QAction* a : m_pmToolbar->actions()) menu->addAction(a);
    return menu;
}

void TFormMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (m_area) m_area->SapLaiCuaSo();
}


// ---------------------------------------------------------------------------------------------------------
// Items and state

QAction* TFormMain::item(const std::string& name) const {
    auto it = m_items.find(name);
    return it == m_items.end() ? nullptr : it->second;
}

QString TFormMain::statusText(int panel) const {
    return panel >= 0 && panel < 9 ? m_panels[panel]->text() : QString();
}

void TFormMain::setItemEnabled(const std::string& name, bool enabled) {
    if (name == "CbTHTai") {
        m_cbTHTai->setEnabled(enabled);
    } else if (name == "BtnVuongGoc") {
        m_btnVuongGoc->setEnabled(enabled);
    } else if (name == "michaytk1") {
        // The toolbar's "Thiết kế cấu kiện" runs the command of the menu item "Tính toán" and follows its
        // state, set below, so that the two never differ.
    } else if (QAction* a = item(name)) {
        a->setEnabled(enabled);
        hienBuocCanLamTruoc(name, a);
        if (name == "michaytk") {
            item("michaytk1")->setEnabled(enabled);
            hienBuocCanLamTruoc("michaytk1", item("michaytk1"));
        }
    }
}

void TFormMain::setDaMoCongTrinh(bool on) {
    m_daMoCongTrinh = on;
    for (const auto& [name, a] : m_items)
        hienBuocCanLamTruoc(name, a);
}

void TFormMain::hienBuocCanLamTruoc(const std::string& name, QAction* a) {
    const QString caption = a->text().remove(QLatin1Char('&')).trimmed();
    const QString choCongTrinh = caption + QStringLiteral(" – ") + QString::fromUtf8(kCanMoCongTrinh);
    // While no project is open, an item that acts on one waits for it first, whatever else it waits for.
    const bool canCongTrinh = !m_daMoCongTrinh && !a->isEnabled() && !m_khongCanCongTrinh.empty() &&
                              !m_khongCanCongTrinh.count(name) && !a->isSeparator();
    // While the lock holds, the items it keeps greyed tell the lock (hienTrangThaiKhoa) rather than the selection.
    static const std::set<std::string> tatKhiKhoa = [] {
        const std::vector<std::string> v = MucTatKhiKhoa();
        return std::set<std::string>(v.begin(), v.end());
    }();
    if (!canCongTrinh && m_daMoCongTrinh && m_project.DaChayThietKe && tatKhiKhoa.count(name))
        return;
    const std::string buoc = canCongTrinh ? std::string(kCanMoCongTrinh) : BuocCanLamTruoc(name);
    if (buoc.empty()) {
        // An item that waited for the project and waits for nothing else: its caption again (a tool tip set
        // since, such as the lock's, stays).
        if (a->toolTip() == choCongTrinh) {
            a->setToolTip(caption);
            a->setStatusTip(QString());
        }
        return;
    }
    // A greyed item that waits for an earlier step names that step in its tool tip; enabled, its tool tip is
    // its caption again.
    a->setToolTip(a->isEnabled() ? caption : caption + QStringLiteral(" – ") + QString::fromStdString(buoc));
    a->setStatusTip(a->isEnabled() ? QString() : QString::fromStdString(buoc));
    // Menus show tool tips only when asked to.
    for (QObject* o : a->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o)) menu->setToolTipsVisible(true);
}

std::string TFormMain::caption() const { return windowTitle().toStdString(); }

void TFormMain::clearLoadCases() { m_cbTHTai->clear(); }

void TFormMain::addLoadCase(const std::string& name) { m_cbTHTai->addItem(QString::fromStdString(name)); }

void TFormMain::setCurrentLoadCase(int index) { m_cbTHTai->setCurrentIndex(index); }

void TFormMain::setItemImage(const std::string& name, int image) {
    if (QAction* a = item(name)) a->setProperty("imageIndex", image);
    // The lock items' image is the lock's state: shown on both items, the status bar and the greyed items.
    if ((name == "miKhoa" || name == "miKhoa1") && (image == 88 || image == 90))
        hienTrangThaiKhoa([this](const std::string& n) { return item(n); },
                          [this](const QString& text) { m_panels[6]->setText(text); }, image == 88);
}

void TFormMain::setStatusText(int panel, const std::string& text) {
    if (panel >= 0 && panel < 9) m_panels[panel]->setText(QString::fromStdString(text));
}

void TFormMain::BatTatMuc(const std::string& name, bool enabled) { kp::BatTatMuc(*this, name, enabled); }

void TFormMain::setItemChecked(const std::string& name, bool checked) {
    if (QAction* a = item(name)) {
        a->setCheckable(true);
        a->setChecked(checked);
    }
}

void TFormMain::BatTatMenuSuaSoDo(bool Grid, bool MoveNode, bool MemberEdit, bool SlabDelete) {
    kp::BatTatMenuSuaSoDo(*this, Grid, MoveNode, MemberEdit, SlabDelete);
    // Slab panels are added on a storey plan only.
    if (TDoHoa* d = m_views ? m_views->DoHoa() : nullptr; d && d->Cp.Plane != "XY") {
        for (const char* n : {"miThemTam", "miThemTam1"}) setItemEnabled(n, false);
    }
}

void TFormMain::BatTatMenuGanThuocTinh(bool Members, bool Nodes, bool Slabs, bool AutoLoad) {
    kp::BatTatMenuGanThuocTinh(*this, Members, Nodes, Slabs, AutoLoad);
}

void TFormMain::BatTatMenuDam(bool Select, bool Steel, bool GroupEdit) {
    kp::BatTatMenuDam(*this, Select, Steel, GroupEdit);
}

void TFormMain::BatTatMenuCot(bool Select, bool Steel, bool GroupEdit) {
    kp::BatTatMenuCot(*this, Select, Steel, GroupEdit);
}

// A handler name of the views' menus runs the item of the same name without "Click".
void TFormMain::ChayLenh(const std::string& handler) {
    constexpr std::string_view kClick = "Click";
    std::string name = handler;
    if (name.size() > kClick.size() && name.ends_with(kClick)) name.resize(name.size() - kClick.size());
    if (QAction* a = item(name)) a->trigger();
    m_sua1LuoiChoSan = false; // a preparation serves only the command that follows it
}

// A pick on an axis label: the span grid editor opens on that axis for the "Sửa lưới nhịp" command that follows.
void TFormMain::ChuanBiSuaLuoiNhip(bool Sua1luoi, int IDLuoiSua, bool SuaLuoiX) {
    input::TfrmSuaLuoiNhip& editor = suaLuoiNhip();
    editor.Sua1luoi = Sua1luoi;
    editor.IDLuoiSua = IDLuoiSua;
    editor.SuaLuoiX = SuaLuoiX;
    m_sua1LuoiChoSan = Sua1luoi;
}

void TFormMain::SuaLuoiTangTaiTang(int IDTang) { GridMenuCommands(*this).suaLuoiTangTaiTang(IDTang); }

// ---------------------------------------------------------------------------------------------------------
// The drawing commands and their windows

void TFormMain::midxftocad1Click() { DrawingCommands(*this).midxftocad1Click(); }

void TFormMain::miTheHienBVMongClick() { DrawingCommands(*this).miTheHienBVMongClick(); }

ui::Progress* TFormMain::tienTrinhVe() {
    if (!m_tienTrinhVe) m_tienTrinhVe = new Tfrmtientrinh(this);
    return m_tienTrinhVe;
}

input::TFormXemtheotang& TFormMain::xemTheoTangDialog() {
    if (!m_xemTheoTang) m_xemTheoTang = new input::TFormXemtheotang(m_duLieuForm.DLFormXemtheotang, helpOpener(), this);
    return *m_xemTheoTang;
}

void TFormMain::MoTienTrinh(const std::string& caption, const std::string& label) {
    m_formBaoCao->begin(caption, 100);
    m_formBaoCao->text(label);
}

void TFormMain::DatTienTrinh(int percent) { m_formBaoCao->step(percent); }

void TFormMain::DongTienTrinh() { m_formBaoCao->end(); }

ui::Progress& TFormMain::baoCao() { return *m_formBaoCao; }

// The detail window's view, where the drawings are drawn.
cad::DrawingTarget TFormMain::banVe() {
    return cad::DrawingTarget(m_views->VDBanVe().document(), &m_views->formBanVe().view());
}

input::TfrmSuaLuoiNhip& TFormMain::suaLuoiNhip() {
    if (!m_suaLuoiNhip) m_suaLuoiNhip = std::make_unique<input::TfrmSuaLuoiNhip>(this);
    return *m_suaLuoiNhip;
}

bool TFormMain::laySua1LuoiChoSan() {
    const bool choSan = m_sua1LuoiChoSan;
    m_sua1LuoiChoSan = false;
    return choSan;
}

bool TFormMain::choosePrinter(QPrinter& printer) {
    if (m_choosePrinter) return m_choosePrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("In ấn"));
    return dialog.exec() == QDialog::Accepted;
}

namespace {

// Why the file `file` cannot be written, in the system's words: its folder cannot be made, or the file cannot
// be opened for writing; a file that opens is taken to hold what cannot be read as settings.
std::string lyDoKhongGhiDuoc(const std::string& file) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    if (ec) return files::systemReasonVi(ec.value());
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return files::systemReasonVi(errno);
    ::close(fd);
    return "nội dung tệp không đọc được như một tệp cấu hình";
}

// The open dialog. Qt's own check of a chosen file takes a file it cannot look at, inside a folder the user
// may not enter, for a missing one ("Không tìm thấy tệp"); such a file is handed to the command, which names
// the folder as the command line does. Every other choice is checked as Qt checks it.
class HopMoTep final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void accept() override {
        const QStringList files = selectedFiles();
        if (fileMode() == QFileDialog::ExistingFile && files.size() == 1 && !QFileInfo::exists(files.front()) &&
            !files::closedFolderOnPath(files.front().toStdString()).empty()) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }
};

} // namespace

std::string TFormMain::chooseFile(const FileDialogRequest& r) {
    if (m_chooseFile) return m_chooseFile(r);
    const QString title = QString::fromStdString(r.title);
    const QString folder = QString::fromStdString(r.folder);
    const QString filter = QString::fromStdString(r.filter);
    if (r.save)
        return QFileDialog::getSaveFileName(this, title, folder, filter, nullptr, QFileDialog::DontConfirmOverwrite)
            .toStdString();
    HopMoTep hop(this, title, folder, filter);
    hop.setObjectName("HopMoTep");
    hop.setFileMode(QFileDialog::ExistingFile);
    hop.setAcceptMode(QFileDialog::AcceptOpen);
    if (hop.exec() != QDialog::Accepted || hop.selectedFiles().isEmpty()) return {};
    return hop.selectedFiles().front().toStdString();
}

// ---------------------------------------------------------------------------------------------------------
// The window's part of the project life cycle (ProjectLifeCycle)

bool TFormMain::tbGhiTepClick() { return ProjectLifeCycle(*this).tbGhiTepClick(); }

void TFormMain::resetWindowForNewProject() {
    m_dangCheDoBanVe = false;
    m_tangBanVeDam = -1;
    m_area->showModelViews();
    for (int p = 0; p <= 7; ++p) m_panels[p]->clear();
    m_cbTHTai->setEnabled(false);
    m_views->close();
    for (ViewControl* v : {&m_views->Vdraw2D(), &m_views->Vdraw3D()}) {
        v->document().eraseAll();
        v->repaint();
    }
    setWindowTitle(QString::fromStdString(m_tieuDeCuaSoChinh));
}

void TFormMain::setProjectCaption() {
    setWindowTitle(QString::fromStdString(m_tieuDeCuaSoChinh + "-[" + m_project.CongTrinh.TepVesk + "]"));
}

void TFormMain::TBThayDoiThongTinCongTrinhClick() {
    m_formSuaThongTinCT->ShowFor(m_daMoCongTrinh ? &m_project.CongTrinh : nullptr);
}

void TFormMain::lockProjectFile() {
    unlockProjectFile();
    const std::string& f = m_project.CongTrinh.TepVesk;
    if (f.empty() || f == "Untitled") return;
    const int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    m_lockFd = fd;
}

void TFormMain::unlockProjectFile() {
    if (m_lockFd >= 0) {
        ::flock(m_lockFd, LOCK_UN);
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

void TFormMain::mn_ThoatClick() {
    CancelCmdNew();
    close();
}

void TFormMain::closeEvent(QCloseEvent* event) {
    if (m_closed) {
        event->accept();
        return;
    }
    CancelCmdNew();
    if (m_project.CongTrinhThayDoi && !ProjectLifeCycle(*this).hoiLuuCongTrinh()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TFormMain::FormClose() {
    CancelCmdNew();
    m_area->forgetArrangement();
    unlockProjectFile();
    m_workFolder.remove();
    // Without a home folder the settings have nowhere of the user's to go, and the start said so.
    if (m_khongCoThuMucNha.empty() && !m_settings.write()) {
        const std::string tep = settings::filePath();
        ui::notifier().warning(kThongBao, "Không ghi được tệp cấu hình chương trình " + tep + ": " +
                                              lyDoKhongGhiDuoc(tep));
    }
    if (m_views) m_views->close();
    m_closed = true;
}

// ---------------------------------------------------------------------------------------------------------
// The shell's services: the update check, the hand-over, the desktop's applications

void TFormMain::startShellServices() {
    // The dialogs' help buttons open their pages through the same opener as the help items.
    input::setProgramHelpOpener(helpOpener());
    m_updateCheck = new UpdateCheck(
        *this, {m_options.systemPaths.AppPath, m_options.systemPaths.userDataFolder, m_phienBanChuongTrinh});
    if (!m_options.handOverSocket.empty()) {
        m_handOver = new HandOverServer(m_options.handOverSocket,
                                        {[this](std::uint32_t dwData, const QByteArray& payload) {
                                             return NhanTepTuPhienBanKhac(dwData, payload);
                                         },
                                         [this] { DuaCuaSoLenTruoc(); }},
                                        this);
    }
}

bool TFormMain::moBangUngDung(const std::string& url) {
    if (m_openUrl) return m_openUrl(url);
    const QString u = QString::fromStdString(url);
    return QDesktopServices::openUrl(u.contains(QStringLiteral("://")) ? QUrl(u) : QUrl::fromLocalFile(u));
}

std::function<void(const std::string&)> TFormMain::helpOpener() {
    return [this](const std::string& topic) { ShellCommands(*this).MoTroGiup(topic); };
}

std::uint32_t TFormMain::NhanTepTuPhienBanKhac(std::uint32_t dwData, const QByteArray& payload) {
    // Data messages of other programs carry other identifiers.
    if (dwData != kMaTepTuPhienBanKhac) return 0;
    const auto name = docTenTepTuPhienBanKhac(payload);
    if (!name) return 0;
    // The sender waits until the open has finished, its save question included.
    MoTepTheoTen(*name);
    return 1;
}

void TFormMain::DuaCuaSoLenTruoc() {
    if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (!isVisible()) show();
    raise();
    activateWindow();
}

void TFormMain::ThongTinThanh(int IDThanh) { ResultCommands(*this).ThongTinThanh(IDThanh); }

void TFormMain::NoiLucQ2M3(int phantuqr) { ResultCommands(*this).NoiLucQ2M3(phantuqr); }

void TFormMain::NoiLucKhac(int phantuqr) { ResultCommands(*this).NoiLucKhac(phantuqr); }

} // namespace kp
