/*
 * Shows the combination results as paged reports in a modal preview window. Form_Load resets the
 * window, fills the header lists of the RptNoiLucMaxMin layout from the result database, lets
 * cTaoBaoCaoZRM produce the report and then closes the connection. runLayout binds rows to a
 * cached Designer, builds its pages and hands them to the viewer. Two flags gate the user:
 * ClickEnabled for the command tools, ChoPhepUnLoad for closing by any route.
 */
#include "com/framerep/ui/Frmkqthnoiluc.h"

#include "com/framerep/Framerep.h"
#include "com/framerep/ui/ClsIn.h"
#include "com/framerep/ui/Designers.h"
#include "com/framerep/ui/cTaoBaoCaoZRM.h"
#include "platform/report/model/NumberFormat.h"
#include "platform/report/preview/ReportPreview.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace framerep {

namespace {

// The object name is the tool's identity: commandClick dispatches on it and compares it when
// ticking menu items, so it must match the strings there. The band owns the action.
QAction* addTool(QWidget* band, const char* name, const QString& caption, const QString& description = {}) {
    auto* a = new QAction(caption, band);
    a->setObjectName(QLatin1String(name));
    if (!description.isEmpty()) a->setStatusTip(description);
    band->addAction(a);
    return a;
}

// A factor of a load case as decimal text with its integer digit always present (0.9, never .9; 0).
QString factorText(const db::DataSet& rs, const char* column) {
    const db::DbValue& v = rs.fieldByName(column);
    // A null factor still produces text, so the record keeps its line in the column and later
    // factors stay level with their row numbers.
    if (v.isNull()) return QStringLiteral("0");
    return report::shortestNumber(rs.number(column));
}

// Appends `value` as a new line of the header text box `name` of the envelope layout.
void appendLine(Designer& layout, const char* name, const QString& value) {
    // A layout without the box is skipped silently. The newline closes each value, so the nth call
    // always fills the nth line, even when the value is empty.
    if (report::ReportObject* o = layout.report().findObject(QLatin1String(name)))
        o->text += literalText(value) + QLatin1Char('\n');
}

void clearText(Designer& layout, const char* name) {
    if (report::ReportObject* o = layout.report().findObject(QLatin1String(name))) o->text.clear();
}

} // namespace

Frmkqthnoiluc::Frmkqthnoiluc(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frmkqthnoiluc"));
    setWindowTitle(QStringLiteral("Kết quả tổ hợp nội lực"));
    setPalette([this] {
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0xEE, 0xF4, 0xF3));
        return p;
    }());
    QFont f(QStringLiteral("Arial"), 9);
    setFont(f);
    // One pixel is 1440 / 96 = 15 twips, so 12645 / 15 = 843 and 8745 / 15 = 583.
    resize(843, 583); // 12645 x 8745 twips at 96 dots per inch
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* elastic = new QWidget(this);
    elastic->setObjectName(QStringLiteral("vsElastic1"));
    auto* inner = new QVBoxLayout(elastic);
    inner->setContentsMargins(2, 2, 2, 2);
    m_commandBar = new QToolBar(elastic);
    m_commandBar->setObjectName(QStringLiteral("ActiveBar21"));
    m_commandBar->setVisible(false); // stored with the form; nothing shows it
    m_viewer = new report::ReportPreview(elastic);
    m_viewer->setObjectName(QStringLiteral("ARViewer21"));
    inner->addWidget(m_commandBar);
    inner->addWidget(m_viewer, 1);
    outer->addWidget(elastic, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar2"));
    m_status->setSizeGripEnabled(false);
    // Panels are named from 1 while the array counts from 0; the fifth gets the stretch and takes
    // the spare width.
    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QLabel(m_status);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        m_status->addWidget(m_panels[i], i == 4 ? 1 : 0);
    }
    outer->addWidget(m_status);

    // The command bar: its main band and the two bands its tools open.
    addTool(m_commandBar, "MnuPreview", QStringLiteral("Xem In"));
    QAction* view = addTool(m_commandBar, "MnuView", QStringLiteral("Hiển thị"), QStringLiteral("lua chon Dang hien thi"));
    QAction* sort =
        addTool(m_commandBar, "MnuSapXep", QStringLiteral("Sắp xếp"), QStringLiteral("Sap xep theo momen, luc cat hay luc doc"));
    addTool(m_commandBar, "MnuClose", QStringLiteral("Đón&g"));
    addTool(m_commandBar, "MnuLoc", QStringLiteral("&Lọc số liệu "), QStringLiteral("Loc so lieu hien thi theo dieu kien"));
    m_showBand = new QMenu(this);
    m_showBand->setObjectName(QStringLiteral("MnuHienThi"));
    // Captions travel as UTF-8 bytes and need fromUtf8; reading them as Latin-1, as is done for
    // the plain ASCII names, would garble the accents.
    for (const auto& [name, caption] : {std::pair{"MnuHienDayDu", "Hiện đầy đủ giá trị"},
                                        std::pair{"MnuHienMaxMin", "Hiện giá trị Max/Min"},
                                        std::pair{"MnuMaxMin", "Max/Min tương ứng"}})
        addTool(m_showBand, name, QString::fromUtf8(caption))->setCheckable(true);
    m_sortBand = new QMenu(this);
    m_sortBand->setObjectName(QStringLiteral("MnuSapxep"));
    for (const auto& [name, caption] : {std::pair{"MnuTheoM", "Theo mô men"}, std::pair{"MnuTheoQ", "Theo lực cắt"},
                                        std::pair{"MnuTheoN", "Theo lực dọc"}})
        addTool(m_sortBand, name, QString::fromUtf8(caption))->setCheckable(true);
    view->setMenu(m_showBand);
    sort->setMenu(m_sortBand);
    // Tools of all three bands end in commandClick. The action pointer is captured by value
    // because the loop variable is gone when the signal fires.
    for (QWidget* band : {static_cast<QWidget*>(m_commandBar), static_cast<QWidget*>(m_showBand),
                        static_cast<QWidget*>(m_sortBand)})
        for (QAction* a : band->actions())
            connect(a, &QAction::triggered, this, [this, a] { commandClick(a->objectName()); });

    m_viewer->setToolHandler([this](int id) {
        if (id == ToolClose) {
            close(); // refused while a layout is being built
            return true;
        }
        if (id == report::ToolPrint) {
            if (m_viewer->report()) printPrepared(*m_viewer->report(), this);
            return true;
        }
        return false;
    });

    // The first window alive registers itself as the module's viewer; a second one leaves that
    // entry untouched.
    if (!moduleState().viewer) moduleState().viewer = this;
}

Frmkqthnoiluc::~Frmkqthnoiluc() {
    // Only the registered window withdraws the entry, so destroying another instance does not
    // unregister it.
    if (moduleState().viewer == this) moduleState().viewer = nullptr;
    // The viewer is a child widget and outlives the members of this class during destruction, so
    // it must let go of the pages before m_layouts destroys the Designer that holds them.
    m_viewer->setReport(nullptr);
}

QString Frmkqthnoiluc::panel(int n) const { return n >= 1 && n <= 5 ? m_panels[n - 1]->text() : QString(); }

void Frmkqthnoiluc::setPanel(int n, const QString& text) {
    if (n >= 1 && n <= 5) m_panels[n - 1]->setText(text);
}

// Lowers both gates: until they are raised, commandClick ignores every tool, and done and
// closeEvent refuse to close.
void Frmkqthnoiluc::prepare() {
    setWindowTitle(QStringLiteral("Báo cáo tổ hợp nội lực"));
    QFont f = m_status->font();
    f.setFamily(QStringLiteral("DejaVu Sans")); // the status bar's Vietnamese face
    m_status->setFont(f);
    setPanel(4, {});
    setPanel(1, QStringLiteral("Sắp xếp theo momen, hiển thị đầy đủ giá trị"));
    setPanel(3, QString::number(moduleState().ThongTinBaoCao.SoToHop));
    ChoPhepUnLoad = false;
    ClickEnabled = false;
}

// The order matters: the header lists are read through KetNoiKetQua, so the connection is closed
// last. The list loader's error number is not examined, so report creation goes ahead even after a
// failed load.
void Frmkqthnoiluc::Form_Load() {
    prepare();
    LoadCombodatatoCbo();
    {
        cTaoBaoCaoZRM report;
        report.InNoiLucMaxMin(moduleState().ChophepinBaoCao);
    }
    DongKetNoi(moduleState().KetNoiKetQua, false);
}

// Returns 0, or the error number after passing the failure to BayLoi; standard exceptions,
// including the one for a closed connection, do not leave this method.
std::int32_t Frmkqthnoiluc::LoadCombodatatoCbo() {
    try {
        Designer& rpt = layout("RptNoiLucMaxMin");
        db::Connection* c = moduleState().KetNoiKetQua.get();
        if (!c || !c->isOpen()) throw db::DbError("Kết nối tới cơ sở dữ liệu kết quả chưa được mở.");
        db::DataSet rs;
        rs.open(*c, "Select * From BangLoadCases");
        // The layout is cached and appendLine only adds, so without clearing a second load would
        // repeat the earlier lines.
        for (const char* box : {"TxtSTT", "TxtTentai", "TxtKieutai", "TxtTHCB1", "TxtTHCB2", "TxtTHCB3", "TxtTHCB4"})
            clearText(rpt, box);
        int n = 0;
        for (; !rs.eof(); rs.next()) {
            appendLine(rpt, "TxtSTT", QString::number(++n));
            appendLine(rpt, "TxtTentai", QString::fromStdString(rs.text("TenTHTai")).toUpper());
            appendLine(rpt, "TxtKieutai", QString::fromStdString(rs.text("Kieutaitrong")));
            appendLine(rpt, "TxtTHCB1", factorText(rs, "HSCB1"));
            appendLine(rpt, "TxtTHCB2", factorText(rs, "HSCB2"));
            appendLine(rpt, "TxtTHCB3", factorText(rs, "HSDB1"));
            appendLine(rpt, "TxtTHCB4", factorText(rs, "HSDB2"));
        }
        for (const char* box : {"TxtSTT1", "TxtTentohop", "TxtThanhphan"}) clearText(rpt, box);
        rs.close();
        // Only combinations with a nonzero chon are listed. The numbering restarts, so it counts
        // listed rows, not table positions.
        rs.open(*c, "Select * From BangSLTHop Where chon <> 0");
        n = 0;
        for (; !rs.eof(); rs.next()) {
            appendLine(rpt, "TxtSTT1", QString::number(++n));
            appendLine(rpt, "TxtTentohop", QString::fromStdString(rs.text("tenth")).toUpper());
            appendLine(rpt, "TxtThanhphan", QString::fromStdString(rs.text("Thanhphan")));
        }
        rs.close();
        return 0;
    } catch (const std::exception& e) {
        const std::int32_t n = errorNumberOf(e);
        BayLoi().Trap(n, e.what(), 0, "Zrm", "FrmkqTHNoiluc.LoadCombodatatoCbo");
        return n;
    }
}

void Frmkqthnoiluc::HienKetQuaToHop() { sDieuKien.clear(); }

void Frmkqthnoiluc::commandClick(const QString& tool) {
    if (!ClickEnabled) return;
    if (tool == QLatin1String("MnuLoc")) {
        HienKetQuaToHop();
        return;
    }
    if (tool == QLatin1String("MnuClose")) {
        hide();
        QCoreApplication::processEvents();
        done(QDialog::Rejected);
        return;
    }
    struct Choice {
        const char* name;
        QMenu* band;
        const char* order;
        int kind;
    };
    const Choice choices[] = {
        {"MnuTheoM", m_sortBand, " ORDER BY M3", 0}, {"MnuTheoQ", m_sortBand, " ORDER BY V2", 0},
        {"MnuTheoN", m_sortBand, " ORDER BY P", 0},  {"MnuHienDayDu", m_showBand, nullptr, 1},
        {"MnuHienMaxMin", m_showBand, nullptr, 2},   {"MnuMaxMin", m_showBand, nullptr, 3},
    };
    for (const Choice& c : choices) {
        if (tool != QLatin1String(c.name)) continue;
        // Makes the band behave like radio buttons: picking the ticked item again would untick it,
        // and this restores the tick. setChecked does not emit triggered, so there is no
        // recursion.
        for (QAction* a : c.band->actions()) a->setChecked(a->objectName() == tool);
        // Sort entries carry an ORDER BY clause and change only sOrder; display entries have a
        // null order and store their kind, so MnuHienMaxMin sets bLoaiBC to 2.
        if (c.order) sOrder = c.order;
        else bLoaiBC = std::uint8_t(c.kind);
        return;
    }
    // MnuPreview, MnuView, MnuSapXep and any other tool do nothing.
}

// Creates the Designer on first request and returns the same one afterwards, which is how header
// texts filled earlier survive until the layout is run. An unknown name throws and leaves an empty
// slot, so the next request tries again.
Designer& Frmkqthnoiluc::layout(const char* name) {
    std::unique_ptr<Designer>& d = m_layouts[name];
    if (!d) {
        const DesignerInfo* info = designerInfo(QLatin1String(name));
        if (!info) throw report::ReportError(report::ReportError::Kind::FileMissing, name, {}, "no such layout");
        d = std::make_unique<Designer>(*info);
    }
    return *d;
}

void Frmkqthnoiluc::runLayout(Designer& rpt, std::unique_ptr<db::DataSet> source) {
    // The viewer is detached first because running may rebuild the very pages it is showing.
    m_viewer->setReport(nullptr);
    m_shown = nullptr;
    rpt.bind(source.get());
    // Moving the pointer leaves the data set at the same address, so the binding made just before
    // stays valid. Ownership in m_source keeps the rows alive while run reads them.
    m_source = std::move(source);
    rpt.run();
    // Unbinding comes before the reset so that the layout never refers to a destroyed data set.
    rpt.bind(nullptr);
    m_source.reset(); // the pages are built; the rows are no longer needed
    m_shown = &rpt;
    m_viewer->setReport(&rpt.report().prepared());
}

int Frmkqthnoiluc::showModal() {
    setWindowState(windowState() | Qt::WindowMaximized);
    // The arrow is pushed on top of any override cursor already active, such as a wait cursor, and
    // popped after exec so the earlier one returns.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = exec();
    QApplication::restoreOverrideCursor();
    return result;
}

// Escape reaches a dialog through reject and done without a close event, so the gate is needed
// here as well as in closeEvent. MnuClose hides the window before calling this, hence the show on
// refusal.
void Frmkqthnoiluc::done(int result) {
    if (!ChoPhepUnLoad) {
        if (isHidden()) show(); // a refused close keeps the form in view
        return;
    }
    QDialog::done(result);
}

void Frmkqthnoiluc::closeEvent(QCloseEvent* event) {
    if (!ChoPhepUnLoad) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace framerep
