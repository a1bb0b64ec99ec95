#pragma once
// The report driver: one printed report of one kind, from its template and the working database to the
// preview window "In báo cáo - KELVANE", with the print settings applied and the member jump.

#include "app/reports/KPageSetting.h"
#include "app/reports/ReportClass.h"
#include "app/reports/ReportOptions.h"
#include "platform/report/layout/Report.h"
#include "platform/report/preview/PreviewWindow.h"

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
    // header out and prepares the report. False when a step failed; the failure has been shown ("Thông
    // báo": the template missing or broken, a table that cannot be read, the report that cannot be
    // prepared) and nothing is to be shown.
    bool Prepare();
    // Shows the prepared report modally; returns when the window closes.
    void Show();

    // The settings changed: applies them again, lays the header and the columns out anew and prepares.
    // False (shown) when the preparation failed.
    bool RePrepareReport(const KPageSetting& settings);

    // The member jump of the combo box: finds its text from the first page and shows the match.
    void cbXemChiTietChange();

    report::PreviewWindow* PreviewForm() const { return m_form.get(); }
    report::Report& Report() { return m_report; }
    QComboBox* ComboBox() const { return m_combo; }
    const KPageSetting& Settings() const { return m_settings; }

    // What the print and page-settings tools run (the print dialog and the print-options dialog).
    std::function<void(TReport&)> DoPrint;
    std::function<void(TReport&)> DoPageSetting;

private:
    void CreatePreviewForm();
    bool prepareReport();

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
