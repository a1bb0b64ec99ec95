#pragma once
// The report runner: prepares one layout for showing. It opens the step's query on the result database,
// binds the layout's rows to the step's record source, prepares the toolbar of the report's window and
// builds the pages.

#include <cstdint>
#include <memory>
#include <string>

namespace db {
class DataSet;
} // namespace db

class QPrinter;
class QWidget;

namespace ui {
class Progress;
} // namespace ui

namespace report {
class ReportPreview;
struct PreparedReport;
} // namespace report

namespace framerep {

class Designer;

// Identifiers of the tools the runner adds to the report window's toolbar.
inline constexpr int ToolColumnWidth = 999;
inline constexpr int ToolClose = 1000;

class ClsIn {
public:
    ClsIn();
    ~ClsIn();
    ClsIn(const ClsIn&) = delete;
    ClsIn& operator=(const ClsIn&) = delete;

    // The run steps: 0 when the report was built, else the number of the error (reported to the trap).
    // `preview` is the toolbar's owner; null builds the pages only.
    std::int32_t RunInTohop(Designer& rpt, report::ReportPreview* preview, bool Chophepin);
    std::int32_t RunInthepdam(Designer& rpt, report::ReportPreview* preview, bool Chophepin);
    std::int32_t RunInNoiLucDaiHan(Designer& rpt, report::ReportPreview* preview, bool Chophepin);
    std::int32_t RunInPhanLuc(Designer& rpt, report::ReportPreview* preview, bool Chophepin);
    std::int32_t RunInTaiTrong(Designer& rpt, report::ReportPreview* preview, bool Chophepin);
    std::int32_t RunInthepdamChitiet(Designer& rpt, report::ReportPreview* preview, bool Chophepin);
    std::int32_t RunInthepcotP2(Designer& rpt, report::ReportPreview* preview, bool Chophepin);
    std::int32_t RunInthepcotP3(Designer& rpt, report::ReportPreview* preview, bool Chophepin);
    std::int32_t RunInthepcotlechtamxien(Designer& rpt, report::ReportPreview* preview, bool Chophepin);
    std::int32_t RunInthepcottron(Designer& rpt, report::ReportPreview* preview, bool Chophepin);
    std::int32_t RunInthepcottonghop(Designer& rpt, report::ReportPreview* preview, bool Chophepin);
    std::int32_t RunInthepcotChitiet(Designer& rpt, report::ReportPreview* preview, bool Chophepin);

    // Opens rsBaoCao on the result database: 0, or the error's number (reported, site "ClsIn.OpenTable").
    std::int32_t OpenTable(const std::string& source);
    // Prepares the report window's toolbar: 0, or the error's number (site "ClsIn.ModifyToolBar").
    static std::int32_t ModifyToolBar(report::ReportPreview& preview, bool Chophepin);

    // The record set the layout's rows are read from, kept by the runner until it is released (the pages
    // are built by then).
    db::DataSet* dao() const { return m_dao.get(); }

    // A run step over the given query and record source (empty: the layout's stored source), its failure
    // reported with `site`.
    std::int32_t runStep(Designer& rpt, report::ReportPreview* preview, bool Chophepin, const std::string& query,
                         const std::string& recordSource, const char* site);
    // A run step whose record source is its query.
    std::int32_t runStep(Designer& rpt, report::ReportPreview* preview, bool Chophepin, const std::string& query,
                         const char* site) {
        return runStep(rpt, preview, Chophepin, query, query, site);
    }

private:

    std::unique_ptr<db::DataSet> m_rsBaoCao;
    std::unique_ptr<db::DataSet> m_dao;
};

// Error number reported for a failure that carries none of its own.
std::int32_t errorNumberOf(const std::exception& e);

// Prints the pages on a printer the user picks, with the progress window that report printing shows (one step a
// page, "Huỷ bỏ"; kp::Tfrmtientrinh): a failure is shown; a print stopped by "Huỷ bỏ" or a termination signal is
// aborted (a PDF file not written, an old one as it was) and nothing is said.
void printPrepared(const report::PreparedReport& pages, QWidget* parent);
// The print of printPrepared once the printer is chosen, its pages shown on `progress`. False when it was not
// printed: with the reason shown, or stopped (ui::stopRequested(&progress)) with nothing shown.
bool printChosen(const report::PreparedReport& pages, QPrinter& printer, ui::Progress& progress);

} // namespace framerep
