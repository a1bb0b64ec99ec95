/*
 * Turns a host's request into one report on screen. Hienthibaocao stores the header data in the
 * shared module state, opens the result database and picks a report by keyword. The plain reports
 * each describe themselves in a MethodRow and hand it to showReport, which builds the layout and
 * runs a modal preview window. The two envelope reports fill the combination viewer form instead,
 * and make one when none is loaded. Connection, viewer pointer and header data are all reached
 * through moduleState(), so the database has to be open before a report method runs. Exceptions
 * caught in the report methods become error numbers sent to the trap.
 */
#include "com/framerep/ui/cTaoBaoCaoZRM.h"

#include "com/framerep/Framerep.h"
#include "com/framerep/ui/ClsIn.h"
#include "com/framerep/ui/Designers.h"
#include "com/framerep/ui/Frmkqthnoiluc.h"
#include "platform/report/preview/PreviewWindow.h"
#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"

#include <QApplication>
#include <QCursor>
#include <QToolButton>

#include <algorithm>
#include <cctype>

namespace framerep {

namespace {

// What showReport does with the result database once the pages are built and before the window
// opens: No leaves it alone, Close calls DongKetNoi without looking at its state, IfOpen calls it
// only for a connection that exists and is open.
enum class CloseRule { No, Close, IfOpen };

using Step = std::int32_t (ClsIn::*)(Designer&, report::ReportPreview*, bool);

// One plain report as data. The strings are raw pointers read until the modal window has closed;
// string literals satisfy that, and so does the temporary row each method passes, which lives
// until showReport returns.
struct MethodRow {
    const char* layout;
    // A null step makes showReport call ClsIn::runStep with the query and record source given
    // beside the row.
    Step step;
    CloseRule closes;
    const char* title;   // Text1; empty keeps the layout's
    const char* caption; // window caption; empty: the layout's own
    // Place name handed to the trap. Several methods share one, for example both beam reports use
    // cTaoBaoCaoZRM.InThepDam, so a reported site does not always identify a single method.
    const char* site;
};

// Shows the layout of `row` through its run step; without one, through a step over `query` and
// `recordSource`.
std::int32_t showReport(const MethodRow& row, bool Chophepin, const std::string& query = {},
                        const std::string& recordSource = {}) {
    const Step step = row.step;
    ModuleState& state = moduleState();
    try {
        // The layout name must be one designerInfo knows, because its result is dereferenced on
        // the next line.
        const DesignerInfo* info = designerInfo(QLatin1String(row.layout));
        Designer designer(*info);
        // The title has to be replaced before the run step builds the pages, since the preview
        // shows the prepared pages and not the layout object. A layout without a Text1 object is
        // simply left as it is.
        if (*row.title)
            if (report::ReportObject* t = designer.report().findObject(QStringLiteral("Text1")))
                t->text = QString::fromUtf8(row.title);
        report::PreviewWindow window;
        window.setObjectName(QLatin1String(row.layout));
        std::int32_t result = 0;
        {
            // The inner block destroys the runner before the connection may be closed below.
            ClsIn runner;
            result = step ? (runner.*step)(designer, window.preview(), Chophepin)
                          : runner.runStep(designer, window.preview(), Chophepin, query, recordSource, "Clsin.Run");
        }
        // This stands before the check of the result, so the closing rule also applies when the
        // pages could not be built. An exception from the step skips it and leaves the connection
        // as it was.
        if (row.closes == CloseRule::Close || (row.closes == CloseRule::IfOpen && state.KetNoiKetQua &&
                                               state.KetNoiKetQua->isOpen()))
            DongKetNoi(state.KetNoiKetQua, false);
        // A report whose pages could not be built was reported by the runner; no empty window follows.
        if (result) return result;
        // The first non-empty caption wins: the row's own, then the one the designer has after the
        // run, then the title stored with the layout.
        QString caption = QString::fromUtf8(row.caption);
        if (caption.isEmpty()) caption = designer.startCaption();
        if (caption.isEmpty()) caption = QString::fromUtf8(info->storedWindowTitle);
        window.preview()->setReport(&designer.report().prepared());
        // Both handlers capture locals by reference. That holds because runModal blocks inside
        // this scope, so designer, window and info outlive every call made while the window is
        // open.
        window.preview()->setToolHandler([&](int id) {
            if (id == ToolClose) {
                if (info->restoreOnTool) KhoiPhucDauSo();
                window.accept();
                // Matters for rows with CloseRule::No, whose connection can still be open here;
                // after a rule that already closed it, the open test makes this a no-op.
                if (info->closeConnectionOnTool && state.KetNoiKetQua && state.KetNoiKetQua->isOpen())
                    DongKetNoi(state.KetNoiKetQua, false);
                return true;
            }
            if (id == report::ToolPrint) {
                printPrepared(designer.report().prepared(), &window);
                return true;
            }
            return false;
        });
        window.setKeyHandler([&](int key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_Escape && info->restoreOnKey) KhoiPhucDauSo();
            return false; // Escape then closes the window
        });
        // Qt stacks override cursors, so the arrow covers the wait cursor pushed by the
        // cTaoBaoCaoZRM constructor while the user works in the window, and the restore brings the
        // wait cursor back.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        window.runModal(caption);
        QApplication::restoreOverrideCursor();
        return 0;
    } catch (const std::exception& e) {
        const std::int32_t n = errorNumberOf(e);
        BayLoi().Trap(n, e.what(), 0, "ZRM", row.site);
        return n;
    }
}

// Throws instead of returning null, so the envelope methods report a database that is not open
// through their ordinary catch blocks. The reference is good only until the module's connection is
// closed or replaced.
db::Connection& resultDatabase() {
    db::Connection* c = moduleState().KetNoiKetQua.get();
    if (!c || !c->isOpen()) throw db::DbError("Kết nối tới cơ sở dữ liệu kết quả chưa được mở.");
    return *c;
}

// The table name is pasted into the statement, since SQL cannot bind an identifier as a parameter.
// Pass fixed names only, as the callers here do.
int rowCount(db::Connection& c, const std::string& table) {
    db::DataSet rs;
    rs.open(c, "Select Count(*) As N From " + table);
    return int(rs.integer("N"));
}

// The message of a combination report without rows; the viewer may then close.
void nothingToPrint(Frmkqthnoiluc& viewer) {
    ui::notifier().warning(moduleState().TieuDeChuongTrinh, "Không có dữ liệu cần in            ");
    viewer.ChoPhepUnLoad = true;
    viewer.ClickEnabled = true;
}

// The viewer toolbar of the combination reports.
void prepareViewerTools(report::ReportPreview& p, bool Chophepin) {
    using namespace report;
    // The viewer form can be prepared more than once, so each step here can be repeated: tools
    // that are absent are skipped, and printing is set to the given permission rather than only
    // switched off.
    for (int id : {ToolOpen, ToolSave, ToolPageSettings, ToolOutline, ToolDesigner})
        if (QToolButton* b = p.tool(id)) b->setEnabled(false);
    if (QToolButton* b = p.tool(ToolPrint)) b->setEnabled(Chophepin);
    QFont font = p.font();
    font.setFamily(QStringLiteral("DejaVu Sans")); // the toolbar's Vietnamese face
    p.setFont(font);
    // The test keeps a second report in the same viewer from adding a second close button.
    if (!p.tool(ToolClose)) {
        QToolButton* close =
            p.insertTool(21, {ToolClose, QStringLiteral("DongB"), QStringLiteral("Đóng  "), QStringLiteral("Close"), {}});
        close->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    if (QToolButton* cancel = p.tool(ToolCancel)) cancel->setVisible(false);
}

// Members by number with their kind, name, length and section, as the envelope-only report prints them.
// The member list Bangslv is read when the database can open it; otherwise the members themselves.
std::string memberList(db::Connection& c) {
    // "Where 0" returns no rows but still makes the database resolve the table and all five
    // columns, so a missing table or column throws here. The fallback is a subquery that gives the
    // Frames columns the same names, so the caller can put either text after From and give it an
    // alias.
    try {
        ui::SilentNotifier quiet; // a member list that cannot be read is not the user's concern
        ui::ScopedNotifier guard(quiet);
        db::DataSet probe;
        probe.open(c, "Select ID, KieuTK, Frame, Length, Sections From Bangslv Where 0");
        return "Bangslv";
    } catch (const std::exception&) {
        return "(Select ID, KIEUTK As KieuTK, FRAME As Frame, LENGTH As Length, SECTION As Sections From Frames)";
    }
}

// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// the bytes of non-ASCII text can be where char is signed.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

} // namespace

cTaoBaoCaoZRM::cTaoBaoCaoZRM() {
    // Override cursors need a QApplication; under a plain QCoreApplication, or with no application
    // at all, nothing is pushed. m_cursor remembers the push so that the destructor pops exactly
    // what this instance added.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursor = true;
    }
}

cTaoBaoCaoZRM::~cTaoBaoCaoZRM() {
    if (m_cursor && QCoreApplication::instance()) QApplication::restoreOverrideCursor();
}

// Shows the envelope layout in an ordinary preview window. No keyword leads here: TOHOP opens the
// combination viewer instead.
std::int32_t cTaoBaoCaoZRM::InTohop(bool c, std::int32_t*) {
    return showReport({"RptNoiLucMaxMin", &ClsIn::RunInTohop, CloseRule::No, "", "", "cTaoBaoCaoZRM.InTohop"}, c);
}
std::int32_t cTaoBaoCaoZRM::InThepDam(bool c, std::int32_t*) {
    return showReport({"RptThepDam", &ClsIn::RunInthepdam, CloseRule::Close, "Báo cáo thiết kế thép dầm",
                       "Báo cáo thiết kế thép dầm", "cTaoBaoCaoZRM.InThepDam"},
                      c);
}
std::int32_t cTaoBaoCaoZRM::InNoiLucDaiHan(bool c, std::int32_t*) {
    return showReport({"RptNoiLucDaiHan", &ClsIn::RunInNoiLucDaiHan, CloseRule::Close, "", "",
                       "cTaoBaoCaoZRM.InNoiLucDaiHan"},
                      c);
}
std::int32_t cTaoBaoCaoZRM::InTaiTrong(bool c, std::int32_t*) {
    return showReport(
        {"RptNoiLucThanh", &ClsIn::RunInTaiTrong, CloseRule::Close, "", "", "cTaoBaoCaoZRM.InTaiTrong"}, c);
}
std::int32_t cTaoBaoCaoZRM::InPhanLucNut(bool c, std::int32_t*) {
    return showReport(
        {"RptPhanLucNut", &ClsIn::RunInPhanLuc, CloseRule::Close, "", "", "cTaoBaoCaoZRM.InPhanLucNut"}, c);
}
std::int32_t cTaoBaoCaoZRM::InThepDamChiTiet(bool c, std::int32_t*) {
    return showReport({"RptThepDam", &ClsIn::RunInthepdamChitiet, CloseRule::Close, "Báo cáo thiết kế thép dầm",
                       "Báo cáo thiết kế thép dầm chi tiết", "cTaoBaoCaoZRM.InThepDam"},
                      c);
}
std::int32_t cTaoBaoCaoZRM::InNoiLucMaxMin(bool Chophepin) {
    ModuleState& s = moduleState();
    // The new form registers itself as the module's viewer, and its Form_Load calls this method
    // again. That inner call finds s.viewer set and takes the path below, so the nesting stops at
    // one level.
    if (!s.viewer) {
        // Called on its own: the viewer form is shown, and its load builds the report into it.
        try {
            Frmkqthnoiluc form;
            form.Form_Load();
            form.showModal();
            return 0;
        } catch (const std::exception& e) {
            const std::int32_t n = errorNumberOf(e);
            BayLoi().Trap(n, e.what(), 0, "ZRM", "cTaoBaoCaoZRM.InNoiLucMaxMin");
            return n;
        }
    }
    Frmkqthnoiluc& viewer = *s.viewer;
    try {
        db::Connection& c = resultDatabase();
        const int n = rowCount(c, "Bangkqtohop");
        viewer.setPanel(2, QStringLiteral("Tổng số dòng: ") + QString::number(n));
        // An empty table counts as success: the user gets a warning, the form is unlocked and 0 is
        // returned. The row count panel has been set by then, the combination panel has not.
        if (n <= 0) {
            nothingToPrint(viewer);
            return 0;
        }
        viewer.setPanel(3, QStringLiteral("Số tổ hợp: ") + QString::number(s.ThongTinBaoCao.SoToHop));
        prepareViewerTools(*viewer.viewer(), Chophepin);
        Designer& rpt = viewer.layout("RptNoiLucMaxMin");
        auto source = std::make_unique<db::DataSet>();
        // The order keeps the stations of a member together and, within a station, its KieuGT rows
        // next to each other. runLayout takes ownership of the data set, so it stays alive with
        // the form after this method returns.
        source->open(c, "Select * From Bangkqtohop Order By ID, Station, KieuGT");
        viewer.runLayout(rpt, std::move(source));
        return 0;
    } catch (const std::exception& e) {
        // The form may close again: no report footer will unlock it.
        viewer.ChoPhepUnLoad = true;
        viewer.ClickEnabled = true;
        const std::int32_t n = errorNumberOf(e);
        BayLoi().Trap(n, e.what(), 0, "ZRM", "cTaoBaoCaoZRM.InNoiLucMaxMin");
        return n;
    }
}

std::int32_t cTaoBaoCaoZRM::InNoiLucMaxMinOnly() {
    ModuleState& s = moduleState();
    // Declared outside the try block so that a form made here still exists when the catch block
    // unlocks it through s.viewer.
    std::unique_ptr<Frmkqthnoiluc> own;
    try {
        db::Connection& c = resultDatabase();
        // Work tables left by an earlier run have to go first, or the Create Table statements
        // below would fail. If Tam cannot be dropped, BangInTemp is not tried.
        if (!DropTable(c, "Tam") || !DropTable(c, "BangInTemp")) return -2147467259; // reported by DropTable
        // One row per member and station, with each column reduced on its own. Forces P of 120,
        // -35 and 60 at one station give Pmax 120 and Pmin -35, while V2max in that row may come
        // from a different combination than Pmax.
        c.execute("Create Table Tam As Select FF.ID, FF.Frame, FF.Station, Max(P) As Pmax, Min(P) As Pmin, Max(V2) As V2max, "
                  "Min(V2) As V2min, Max(V3) As V3max, Min(V3) As V3min, Max(T) As Tmax, Min(T) As Tmin, "
                  "Max(M2) As M2max, Min(M2) As M2min, Max(M3) As M3max, Min(M3) As M3min From FrameForces FF "
                  "Group By FF.ID, FF.Frame, FF.Station");
        // Frame holds a composed line, not the bare name: kind Dam, name D1, length 6.0, unit m
        // and section 25x50 give "Dam : D1   (chiều dài = 6 m, Tiết diện : 25x50)". The %.15g
        // format drops the ".0". Nulls are replaced by empty text because joining a null would
        // make the whole line null. The join drops forces whose ID has no member.
        c.execute("Create Table BangInTemp (Frame Text, Station Real, Pmax Real, Pmin Real, V2max Real, V2min Real, "
                  "V3max Real, V3min Real, Tmax Real, Tmin Real, M2max Real, M2min Real, M3max Real, M3min Real)");
        // The member text: kind, " : ", name, its length with the length unit (a parameter, so any unit
        // text is taken as it is), and its section. The members are matched by number: the forces' own
        // member column holds a description of the member in a result database of this system.
        c.execute("Insert Into BangInTemp Select IfNull(M.KieuTK, '') || ' : ' || IfNull(M.Frame, '') || "
                  "'   (chiều dài = ' || Case When M.Length Is Null Then '' Else printf('%.15g', M.Length) End || ' ' || ? || "
                  "', Tiết diện : ' || "
                  "IfNull(M.Sections, '') || ')', FF.Station, Pmax, Pmin, V2max, V2min, V3max, V3min, Tmax, Tmin, "
                  "M2max, M2min, M3max, M3min From Tam FF, " + memberList(c) + " M Where M.ID = FF.ID",
                  {s.ThongTinBaoCao.Donvimoidai});
        if (!s.viewer) {
            // Called on its own: the viewer form is made for the report and shown after it.
            own = std::make_unique<Frmkqthnoiluc>();
            // prepare is used rather than Form_Load, which would run the other envelope report and
            // then close the result database still needed here.
            own->prepare();
        }
        Frmkqthnoiluc& viewer = *s.viewer;
        const int n = rowCount(c, "BangInTemp");
        viewer.setPanel(2, QStringLiteral("Tổng  dòng: ") + QString::number(n));
        if (n <= 0) {
            nothingToPrint(viewer);
        } else {
            viewer.setPanel(3, QStringLiteral("Số tổ hợp: ") + QString::number(s.ThongTinBaoCao.SoToHop));
            // This method has no permission argument, so it uses the one Hienthibaocao stored.
            prepareViewerTools(*viewer.viewer(), s.ChophepinBaoCao);
            Designer& rpt = viewer.layout("RptNoiLucMaxMinOnly");
            auto source = std::make_unique<db::DataSet>();
            // Frame is sorted as text, so members group by kind first and D10 comes before D2;
            // Station is a Real column and sorts by value.
            source->open(c, "Select * From BangInTemp Order By Frame, Station");
            viewer.runLayout(rpt, std::move(source));
        }
        // Only a form made here is shown here; with a viewer already loaded, showing it is left to
        // its owner. An own form also opens after the empty-table warning, with just its count
        // panel filled.
        if (own) own->showModal();
        return 0;
    } catch (const std::exception& e) {
        if (s.viewer) {
            s.viewer->ChoPhepUnLoad = true;
            s.viewer->ClickEnabled = true;
        }
        const std::int32_t n = errorNumberOf(e);
        BayLoi().Trap(n, e.what(), 0, "ZRM", "cTaoBaoCaoZRM.InNoiLucMaxMinOnly");
        return n;
    }
}

std::int32_t cTaoBaoCaoZRM::InThepCotTron(bool c, std::int32_t*) {
    // Circular columns print in the biaxial-column layout, over their own table.
    return showReport({"RptThepCotLechTamXien", &ClsIn::RunInthepcottron, CloseRule::IfOpen,
                       "Báo cáo thiết kế cột tròn", "Báo cáo thiết kế cột tròn", "cTaoBaoCaoZRM.InThepCotTron"},
                      c);
}
std::int32_t cTaoBaoCaoZRM::InThepCotLechTamXien(bool c, std::int32_t*) {
    return showReport({"RptThepCotLechTamXien", &ClsIn::RunInthepcotlechtamxien, CloseRule::Close,
                       "Báo cáo thiết kế cột lệch tâm xiên", "Báo cáo thiết kế cột lệch tâm xiên",
                       "cTaoBaoCaoZRM.InThepCotLechTamXien"},
                      c);
}
std::int32_t cTaoBaoCaoZRM::InThepCot(bool c, std::int32_t*) {
    return showReport({"RptThepCottonghop", &ClsIn::RunInthepcottonghop, CloseRule::Close, "Báo cáo thiết kế cột",
                       "Báo cáo thiết kế cột tổng hợp", "cTaoBaoCaoZRM.InThepCot"},
                      c);
}
std::int32_t cTaoBaoCaoZRM::InThepCotChiTiet(bool c, std::int32_t*) {
    // The comparison is exact and, unlike the report keyword, not upper-cased: "kg" would take the
    // plane-frame branch.
    if (moduleState().ThongTinBaoCao.KieuBaiToan == "KG")
        return showReport({"RptThepCottonghop", &ClsIn::RunInthepcotChitiet, CloseRule::Close,
                           "Báo cáo thiết kế cột", "Báo cáo thiết kế cột chi tiết", "cTaoBaoCaoZRM.InThepCot"},
                          c);
    // A plane frame: the planar-column layout over the direction-3 column table, its columns named as the
    // layout reads them.
    const std::string source = "Select Frame, ID, Station, Fa3t As Fat, Muy3t As Muyt, Fa3p As Fap, Muy3p As Muyp, "
                               "M3 As M, P3 As N From Bangkqthepcotp3 Order By ID, Station";
    // The null step selects the runStep path, which is the only use of the query and record source
    // arguments.
    return showReport({"RptThepCotP", nullptr, CloseRule::No, "", "", "cTaoBaoCaoZRM.InThepCot"}, c,
                      "Select * From Bangkqthepcottonghop Order By ID,Station", source);
}
std::int32_t cTaoBaoCaoZRM::InThepCotPhuong3(bool c, std::int32_t*) {
    return showReport(
        {"RptThepCotPhuong3", &ClsIn::RunInthepcotP3, CloseRule::Close, "", "", "cTaoBaoCaoZRM.InThepCot"}, c);
}
std::int32_t cTaoBaoCaoZRM::InThepCotPhuong2(bool c, std::int32_t*) {
    return showReport(
        {"RptThepCotPhuong2", &ClsIn::RunInthepcotP2, CloseRule::Close, "", "", "cTaoBaoCaoZRM.InThepCot"}, c);
}

bool cTaoBaoCaoZRM::Hienthibaocao(const std::string& TenChuongTrinh, const std::string& Version,
                                  const std::string& Website, const std::string& LinkLogo, const std::string& TenCT,
                                  const std::string& KieuBaiToan, const std::string& TieuchuanTKcot,
                                  const std::string& KieuIn, const std::string& MDBDataName, std::int16_t SoToHop,
                                  const std::string& Donvimoiluc, const std::string& Donvimoidai, bool Chophepin) {
    ModuleState& s = moduleState();
    try {
        s.TieuDeChuongTrinh = TenChuongTrinh + " " + Version;
        ThongTinBaoCaoRecord& t = s.ThongTinBaoCao;
        t.TenChuongTrinh = TenChuongTrinh;
        t.Version = Version;
        t.Website = Website.empty() ? DefaultWebsite : Website;
        t.LinkLogo = LinkLogo;
        t.MDBDataName = MDBDataName;
        // Checked before anything is opened. By this point the title, program name, version,
        // website, logo and file name are already stored, while the remaining header fields keep
        // their earlier values.
        if (MDBDataName.empty()) {
            ui::notifier().information("Thong bao", "Chua co tep ket qua, vui long kiem tra lai");
            return false;
        }
        t.TieuchuanTKcot = TieuchuanTKcot;
        t.KieuBaiToan = KieuBaiToan;
        t.TenCT = TenCT;
        t.Donvimoidai = Donvimoidai;
        t.Donvimoiluc = Donvimoiluc;
        t.SoToHop = SoToHop;
        s.ChophepinBaoCao = Chophepin;
        MoKetNoi(s.KetNoiKetQua, MDBDataName); // a failure shows when the report reads the database
        using Method = std::int32_t (cTaoBaoCaoZRM::*)(bool, std::int32_t*);
        static const std::pair<const char*, Method> kKeywords[] = {
            {"TAIDAIHAN", &cTaoBaoCaoZRM::InNoiLucDaiHan},
            {"THEPDAM", &cTaoBaoCaoZRM::InThepDam},
            {"THEPCOTLTX", &cTaoBaoCaoZRM::InThepCotLechTamXien},
            {"THEPCOTTRON", &cTaoBaoCaoZRM::InThepCotTron},
            {"THEPCOT", &cTaoBaoCaoZRM::InThepCot},
            {"THEPCOTP3", &cTaoBaoCaoZRM::InThepCotPhuong3},
            {"THEPCOTP2", &cTaoBaoCaoZRM::InThepCotPhuong2},
            {"DAMCHITIET", &cTaoBaoCaoZRM::InThepDamChiTiet},
            {"COTCHITIET", &cTaoBaoCaoZRM::InThepCotChiTiet},
            {"TAITRONG", &cTaoBaoCaoZRM::InTaiTrong},
            {"PHANLUCNUT", &cTaoBaoCaoZRM::InPhanLucNut},
        };
        // Whole-string matching keeps the prefixes apart: "thepcot" becomes THEPCOT and runs
        // InThepCot, not THEPCOTP3. An unknown keyword shows nothing, and the database is just
        // opened and closed.
        const std::string keyword = upper(KieuIn);
        // Form_Load builds the report and closes the database before the form is shown. The table
        // below has no TOHOP entry, so no second report follows.
        if (keyword == "TOHOP") {
            Frmkqthnoiluc form;
            form.Form_Load();
            form.showModal();
        }
        for (const auto& [name, method] : kKeywords)
            if (keyword == name) {
                // The separate instance holds the wait cursor for the length of the report; it
                // nests with the cursor of the instance the host called, and each destructor
                // removes its own.
                cTaoBaoCaoZRM dispatch;
                std::int32_t id = 0;
                (dispatch.*method)(Chophepin, &id);
                break;
            }
        // The report may already have closed the connection through its closing rule or its close
        // tool, hence the test.
        if (s.KetNoiKetQua && s.KetNoiKetQua->isOpen()) DongKetNoi(s.KetNoiKetQua, false);
        return false;
    } catch (const std::exception& e) {
        BayLoi().Trap(errorNumberOf(e), e.what(), 0, "ZRM", "err, AppMain.Main");
        return false;
    }
}

} // namespace framerep
