/*
 * Runs the report steps: each RunIn method hands runStep a fixed query, a record source and a site
 * text, and runStep does the work. It prepares the toolbar when there is a preview, opens the
 * query in m_rsBaoCao and the layout's rows in m_dao, binds those rows to the Designer and builds
 * the pages. Both record sets use the shared connection moduleState().KetNoiKetQua, which must be
 * open beforehand. Standard exceptions in a step are trapped and turned into a number, 0 meaning
 * success. Printing is separate and works on pages already prepared.
 */
#include "com/framerep/ui/ClsIn.h"

#include "com/framerep/Framerep.h"
#include "com/framerep/ui/Designers.h"
#include "platform/report/model/ReportError.h"
#include "platform/report/preview/ReportPreview.h"
#include "platform/report/render/ReportOutput.h"
#include "platform/ui/Notifier.h"
#include "platform/ui/Termination.h"
#include "platform/ui/widgets/Tfrmtientrinh.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"

#include <QFont>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

namespace framerep {

namespace {

constexpr std::int32_t kProviderFailure = -2147467259; // the database provider's unspecified failure
constexpr std::int32_t kFileNotFound = 53;

void trap(std::int32_t number, const std::string& text, const char* site) {
    BayLoi().Trap(number, text, 0, "Zrm", site);
}

// An empty caption or tip leaves the button's present text or tip alone, and a tool the preview
// does not have is skipped. Only a button given a caption is switched to text beside its icon.
void setTool(report::ReportPreview& p, int id, bool enabled, const QString& caption = {}, const QString& tip = {}) {
    QToolButton* b = p.tool(id);
    if (!b) return;
    b->setEnabled(enabled);
    if (!caption.isEmpty()) {
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    if (!tip.isEmpty()) b->setToolTip(tip);
}

} // namespace

// A missing file gives 53; every other exception, DbError included, gives the provider number. The
// result is never 0, so callers can keep 0 for success.
std::int32_t errorNumberOf(const std::exception& e) {
    if (const auto* r = dynamic_cast<const report::ReportError*>(&e))
        if (r->kind() == report::ReportError::Kind::FileMissing) return kFileNotFound;
    return kProviderFailure;
}

// Cancelling the dialog ends the call silently. The progress window is created only after the
// dialog is accepted, so it never shows behind the printer choice.
void printPrepared(const report::PreparedReport& pages, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    kp::Tfrmtientrinh progress(parent);
    printChosen(pages, printer, progress);
}

bool printChosen(const report::PreparedReport& pages, QPrinter& printer, ui::Progress& progress) {
    report::PrintOptions options;
    options.copies = printer.copyCount();
    QString error;
    if (report::printReport(pages, printer, options, &error, &progress)) return true;
    // Stopped by "Huỷ bỏ" or a termination signal: nothing was written or sent, and nothing needs saying.
    if (!ui::stopRequested(&progress))
        ui::notifier().error(moduleState().TieuDeChuongTrinh, "Không in được báo cáo: " + error.toStdString());
    return false;
}

ClsIn::ClsIn() = default;

// Defined here, where db::DataSet is a complete type, because the header only forward-declares it
// and unique_ptr needs the full type to delete it. The explicit resets release m_rsBaoCao before
// m_dao; the implicit member order would be the reverse.
ClsIn::~ClsIn() {
    m_rsBaoCao.reset();
    m_dao.reset();
}

std::int32_t ClsIn::OpenTable(const std::string& source) {
    try {
        db::Connection* c = moduleState().KetNoiKetQua.get();
        // Thrown inside the try so that a closed connection takes the same path as a failed query:
        // trapped once and returned as a number.
        if (!c || !c->isOpen()) throw db::DbError("Kết nối tới cơ sở dữ liệu kết quả chưa được mở.");
        m_rsBaoCao = std::make_unique<db::DataSet>();
        m_rsBaoCao->open(*c, source);
        return 0;
    } catch (const std::exception& e) {
        const std::int32_t n = errorNumberOf(e);
        trap(n, e.what(), "ClsIn.OpenTable");
        return n;
    }
}

std::int32_t ClsIn::ModifyToolBar(report::ReportPreview& p, bool Chophepin) {
    try {
        QFont font = p.font();
        font.setFamily(QStringLiteral("DejaVu Sans")); // the toolbar's Vietnamese face
        p.setFont(font);
        using namespace report;
        // These tools stay on the toolbar but are disabled; no caption or tip is passed, so theirs
        // are unchanged.
        for (int id : {ToolOpen, ToolSave, ToolPageSettings, ToolOutline, ToolDesigner}) setTool(p, id, false);
        setTool(p, ToolPrint, Chophepin, QStringLiteral("In báo cáo"), QStringLiteral("Xuất kết quả sang máy in"));
        setTool(p, ToolFind, true, QStringLiteral("Tìm kiếm"), QStringLiteral("Tìm trong báo cáo"));
        setTool(p, ToolZoomMinus, true, {}, QStringLiteral("Thu nhỏ báo cáo"));
        setTool(p, ToolZoomPlus, true, {}, QStringLiteral("Phóng to báo cáo"));
        setTool(p, ToolPrior, true, QStringLiteral("Trang trước"), QStringLiteral("Xem trang trước"));
        setTool(p, ToolNext, true, QStringLiteral("Trang sau"), QStringLiteral("Xem trang sau"));
        QToolButton* width = p.insertTool(3, {ToolColumnWidth, QStringLiteral("DoRongCotB"), QStringLiteral("Độ rộng cột"), {}, {}});
        width->setToolButtonStyle(Qt::ToolButtonTextOnly);
        width->setEnabled(false);
        QToolButton* close = p.insertTool(21, {ToolClose, QStringLiteral("DongB"), QStringLiteral("Đóng  "),
                                               QStringLiteral("Quay lại chương trình"), {}});
        close->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The added close tool takes the place of the preview's own one.
        if (QToolButton* cancel = p.tool(ToolCancel)) cancel->setVisible(false);
        return 0;
    } catch (const std::exception& e) {
        trap(kProviderFailure, e.what(), "ClsIn.ModifyToolBar");
        return kProviderFailure;
    }
}

// The order matters: the rows must be open and bound before run(), because building the pages
// calls back into the Designer, which reads the current row from the bound set.
std::int32_t ClsIn::runStep(Designer& rpt, report::ReportPreview* preview, bool Chophepin, const std::string& query,
                            const std::string& recordSource, const char* site) {
    try {
        if (preview) {
            // ModifyToolBar has already trapped its own failure, so its number is returned without
            // a second report.
            const std::int32_t t = ModifyToolBar(*preview, Chophepin);
            if (t) return t;
        }
        OpenTable(query); // reports its own failure; the step goes on
        db::Connection* c = moduleState().KetNoiKetQua.get();
        // OpenTable returns a number instead of throwing, so the connection has to be tested again
        // here. With a closed connection the trap therefore gets two reports, one from OpenTable
        // and one with this step's site.
        if (!c || !c->isOpen()) throw db::DbError("Kết nối tới cơ sở dữ liệu kết quả chưa được mở.");
        // This frees the set of an earlier step. A Designer keeps only a plain pointer to its set,
        // so one bound by that step must not read rows any more.
        m_dao = std::make_unique<db::DataSet>();
        m_dao->open(*c, recordSource.empty() ? std::string(rpt.info().storedSource) : recordSource);
        rpt.bind(m_dao.get());
        rpt.run();
        return 0;
    } catch (const std::exception& e) {
        const std::int32_t n = errorNumberOf(e);
        trap(n, e.what(), site);
        return n;
    }
}

// The only step that passes an empty record source, so the rows come from the layout's stored
// source. With RptNoiLuc, for example, the query opens Bangkqtohop while the pages are built from
// BangInTemp.
std::int32_t ClsIn::RunInTohop(Designer& r, report::ReportPreview* p, bool c) {
    return runStep(r, p, c, "Select * From Bangkqtohop Order by sort", {}, "Clsin.Run");
}
std::int32_t ClsIn::RunInthepdam(Designer& r, report::ReportPreview* p, bool c) {
    return runStep(r, p, c, "Select * from Bangkqthepdam Order by ID,Station", "Clsin.RunInthepdam");
}
// The query and the record source differ only in letter case, which SQL ignores in keywords and
// names, so both sets hold the same rows.
std::int32_t ClsIn::RunInNoiLucDaiHan(Designer& r, report::ReportPreview* p, bool c) {
    return runStep(r, p, c, "Select * From BangTaiTrongDaiHan Order By ID,Station",
                   "Select * from BangTaiTrongDaiHan Order by ID,Station", "Clsin.RunInNoiLucDaiHan");
}
std::int32_t ClsIn::RunInPhanLuc(Designer& r, report::ReportPreview* p, bool c) {
    return runStep(r, p, c, "Select * From PhanLucNut Order By TenNut", "Clsin.RunInPhanLucNut");
}
std::int32_t ClsIn::RunInTaiTrong(Designer& r, report::ReportPreview* p, bool c) {
    return runStep(r, p, c, "Select * From FrameForces Order By ID", "Select * from FrameForces Order by ID",
                   "Clsin.RunInTaiTrong");
}
// The site text "Clsin.Run" is shared by five steps, so a trapped error with it does not tell
// which of them failed.
std::int32_t ClsIn::RunInthepdamChitiet(Designer& r, report::ReportPreview* p, bool c) {
    return runStep(r, p, c, "Select * From Xemchitietdam Order By Sort", "Clsin.Run");
}
std::int32_t ClsIn::RunInthepcotP2(Designer& r, report::ReportPreview* p, bool c) {
    return runStep(r, p, c, "Select * From Bangkqthepcotp2 Order By ID,Station", "Clsin.Run");
}
std::int32_t ClsIn::RunInthepcotP3(Designer& r, report::ReportPreview* p, bool c) {
    return runStep(r, p, c, "Select * From Bangkqthepcotp3 Order By ID,Station", "Clsin.RunInthepcotP3");
}
std::int32_t ClsIn::RunInthepcotlechtamxien(Designer& r, report::ReportPreview* p, bool c) {
    return runStep(r, p, c, "Select * From Bangkqthepcotlechtamxien Order By ID,Station",
                   "Clsin.RunInthepcotlechtamxien");
}
std::int32_t ClsIn::RunInthepcottron(Designer& r, report::ReportPreview* p, bool c) {
    return runStep(r, p, c, "Select * From Bangkqthepcottron Order By ID,Station", "Clsin.RunInthepcottron");
}
std::int32_t ClsIn::RunInthepcottonghop(Designer& r, report::ReportPreview* p, bool c) {
    return runStep(r, p, c, "Select * From Bangkqthepcottonghop Order By ID,Station", "Clsin.Run");
}
std::int32_t ClsIn::RunInthepcotChitiet(Designer& r, report::ReportPreview* p, bool c) {
    return runStep(r, p, c, "Select * From Xemchitietcot Order By Sort", "Clsin.Run");
}

} // namespace framerep
