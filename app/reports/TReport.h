#pragma once
// The report driver: one printed report of one kind, from its template and the working database to the
// preview window "In báo cáo - KELVANE", with the print settings applied and the member jump.

#include "app/reports/KPageSetting.h"
#include "app/reports/ReportClass.h"
#include "app/reports/ReportOptions.h"
#include "platform/report/layout/Report.h"
#include "platform/report/preview/PreviewWindow.h"
#include "platform/ui/Progress.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QWidget;

namespace kp::reports {

class TReport {
public:
    // `reportsFolder`: the folder of the installed templates; `settings`: the print settings in force.
    TReport(ELoaiBaoCao kind, std::string workingDatabase, ReportContext context, QString reportsFolder,
            KPageSetting settings, QWidget* owner = nullptr);
    ~TReport();
    TReport(const TReport&) = delete;
    TReport& operator=(const TReport&) = delete;

    // Builds the preview window, reads the kind's rows, loads the template, applies the settings, lays the
    // header out and prepares the report's first page; the preview lays the other pages out while it is
    // idle (or at once when something needs them all). False when a step failed; the failure has been
    // shown ("Thông báo": the template missing or broken, a table that cannot be read, the report that
    // cannot be prepared) and nothing is to be shown. A failure of a later page is shown when it happens,
    // and the preview then shows no page.
    bool Prepare();
    // Shows the prepared report modally; returns when the window closes.
    void Show();

    // The settings changed: applies them again, lays the header and the columns out anew and prepares.
    // False (shown) when the preparation failed.
    bool RePrepareReport(const KPageSetting& settings);

    // The member jump of the combo box: finds its text from the page where that member's rows begin (from
    // the first page when it is not found there or after) and shows the match.
    void cbXemChiTietChange();

    report::PreviewWindow* PreviewForm() const { return m_form.get(); }
    // The report, whole (its remaining pages laid out first).
    report::Report& Report();
    QComboBox* ComboBox() const { return m_combo; }
    const KPageSetting& Settings() const { return m_settings; }

    // The print tool: the print dialog "Xuất ra máy in", then the chosen pages printed on the settings'
    // printer (or into a PDF file) while PrintProgress shows the pages and the preview is locked; "Huỷ bỏ" (or a
    // termination signal) stops it at its next page, with no file written and no job sent.
    void DoPrint();
    // The page-settings tool (and "&Tùy chọn" of the print dialog): the print-options dialog, then a new
    // preparation when the settings changed.
    void DoPageSetting();

    // Where the settings are stored: the user's system database.
    std::string SystemDatabase;
    // The project's beam and column design codes (printed by the design reports).
    std::string TCTKDam;
    std::string TCTKCot;
    // The progress window that printing and the PDF tool show their pages on, with "Huỷ bỏ" (not owned;
    // none: nothing shown).
    ui::Progress* PrintProgress = nullptr;
    // Asks for the PDF file to print into (title, filter); empty when the user cancelled. By default a
    // file dialog.
    std::function<std::string(const std::string& title, const std::string& filter)> ChooseSaveFile;

private:
    void CreatePreviewForm();
    bool prepareReport();
    bool prepareMore(int milliseconds);
    void finishPreparing();
    void preparationFailed(const report::ReportError& e);

    ELoaiBaoCao m_kind;
    std::string m_database;
    ReportContext m_context;
    QString m_folder;
    KPageSetting m_settings;
    QWidget* m_owner;
    report::Report m_report;
    std::unique_ptr<TReportClass> m_class;
    std::unique_ptr<report::PreviewWindow> m_form;
    QLabel* m_label = nullptr;
    QComboBox* m_combo = nullptr;
};

} // namespace kp::reports
