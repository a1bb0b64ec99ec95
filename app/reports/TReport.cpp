#include "app/reports/TReport.h"

#include "app/reports/TFrmRP_Print.h"
#include "app/reports/TFrmRP_PrintOption.h"
#include "platform/report/preview/PageView.h"
#include "platform/ui/Notifier.h"
#include "shared/util/ThongBao.h"
#include "platform/ui/Termination.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStringListModel>
#include <QToolButton>

namespace kp::reports {

namespace {

// The report templates are installed beside the program by its build; a missing one says how to get it.
constexpr const char* kCachDungMauBaoCao =
    ". Các mẫu báo cáo được dựng cùng chương trình: scripts/run, hoặc cmake --build <thư mục dựng> --target "
    "kp_reports.";

} // namespace

TReport::TReport(ELoaiBaoCao kind, std::string workingDatabase, ReportContext context, QString reportsFolder,
                 KPageSetting settings, QWidget* owner)
    : m_kind(kind), m_database(std::move(workingDatabase)), m_context(std::move(context)),
      m_folder(std::move(reportsFolder)), m_settings(std::move(settings)), m_owner(owner) {}

TReport::~TReport() {
    // The layout stops before the rows and the preview it works for go.
    m_report.cancelPreparing();
}

report::Report& TReport::Report() {
    if (m_form)
        m_form->preview()->completeReport();
    finishPreparing();
    return m_report;
}

void TReport::CreatePreviewForm() {
    m_form = std::make_unique<report::PreviewWindow>(m_owner);
    m_form->setWindowTitle(QStringLiteral("In báo cáo - KELVANE"));
    report::ReportPreview* p = m_form->preview();
    const auto hint = [p](int id, const QString& text) {
        if (QToolButton* b = p->tool(id))
            b->setToolTip(text);
    };
    QToolButton* print = p->tool(report::ToolPrint);
    print->setText(QStringLiteral("In báo cáo"));
    print->setToolTip(QStringLiteral("In báo cáo"));
    print->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QToolButton* settings = p->tool(report::ToolPageSettings);
    settings->setText(QStringLiteral("Đặt thông số in"));
    settings->setToolTip(QStringLiteral("Đặt thông số in"));
    for (int id : {report::ToolOpen, report::ToolSave, report::ToolOutline, report::ToolDesigner})
        p->tool(id)->hide();
    hint(report::ToolFirst, QStringLiteral("Về trang đầu"));
    hint(report::ToolLast, QStringLiteral("Tới trang cuối"));
    hint(report::ToolPrior, QStringLiteral("Trang trước"));
    hint(report::ToolNext, QStringLiteral("Trang sau"));
    hint(report::ToolZoomMinus, QStringLiteral("Thu nhỏ"));
    hint(report::ToolZoomPlus, QStringLiteral("Phóng to"));
    hint(report::ToolThumbnails, QStringLiteral("Hình ảnh thu nhỏ"));
    hint(report::ToolFullScreen, QStringLiteral("Toàn màn hình(Để thoát thì nhấn đúp chuột vào màn hình)"));
    hint(report::ToolFind, QStringLiteral("Tìm kiếm"));
    if (auto* zoom = m_form->findChild<QComboBox*>(QStringLiteral("ZoomCB")))
        zoom->setToolTip(QString());

    // The member jump beside the close tool.
    m_label = new QLabel(QStringLiteral("Xem chi tiết"));
    m_label->setObjectName(QStringLiteral("LblXemChiTiet"));
    m_combo = new QComboBox;
    m_combo->setObjectName(QStringLiteral("cbXemChiTiet"));
    m_combo->setMaxVisibleItems(10);
    m_combo->setMinimumWidth(160);
    p->insertWidget(p->toolCount() - 1, m_label);
    p->insertWidget(p->toolCount() - 1, m_combo);
    QObject::connect(m_combo, &QComboBox::activated, m_form.get(), [this](int) { cbXemChiTietChange(); });

    p->setToolHandler([this](int id) {
        if (id == report::ToolPrint) {
            DoPrint();
            return true;
        }
        if (id == report::ToolPageSettings) {
            DoPageSetting();
            return true;
        }
        return false;
    });
}

bool TReport::Prepare() {
    CreatePreviewForm();
    m_class = std::make_unique<TReportClass>(m_kind);
    m_class->SetModePreview(true);
    const QString path = QDir(m_folder).filePath(m_class->TemplateName());
    try {
        QStringList names;
        m_class->DocDuLieu(m_database, m_kind == ELoaiBaoCao::eBCPhanLucNut ? nullptr : &names);
        // The names kept as a list of texts: a combo box's own items take about 240 bytes each, which for a
        // building of 20,000 members is more than the rows the preview holds.
        m_combo->setModel(new QStringListModel(std::move(names), m_combo));
    } catch (const ReportReadError& e) {
        ui::notifier().warning(kThongBao, e.what());
        return false;
    } catch (const std::exception&) {
        return false; // the database layer has shown what failed
    }
    if (m_kind == ELoaiBaoCao::eBCPhanLucNut) {
        // No member list: the label and the combo box go, the close tool stands alone at the panel's edge.
        m_label->hide();
        m_combo->hide();
    }
    try {
        m_report.load(path);
    } catch (const report::ReportError& e) {
        if (e.kind() == report::ReportError::Kind::FileMissing)
            ui::notifier().warning(kThongBao, "Không tìm thấy mẫu báo cáo " + path.toStdString() + kCachDungMauBaoCao);
        else
            ui::notifier().warning(kThongBao, "Mẫu báo cáo " + path.toStdString() + " bị lỗi: " + e.what());
        return false;
    }
    m_class->HookTo(m_report);
    if (m_class->DesignCode() != MaTieuChuan::None)
        m_class->SetReportVaiable(m_report, m_class->DesignCode() == MaTieuChuan::Dam ? TCTKDam : TCTKCot);
    SetReportOptionsAndVariables(m_report, m_settings, m_context);
    ArrangePageHeader(m_report);
    return prepareReport();
}

bool TReport::prepareReport() {
    try {
        m_report.beginPreparing(1);
    } catch (const report::ReportError& e) {
        preparationFailed(e);
        return false;
    }
    report::ReportPreview* p = m_form->preview();
    p->setReport(&m_report.prepared());
    if (m_report.isPreparing())
        p->setPreparation([this](int ms) { return prepareMore(ms); }, [this] { finishPreparing(); });
    return true;
}

bool TReport::prepareMore(int milliseconds) {
    try {
        return m_report.prepareMore(milliseconds);
    } catch (const report::ReportError& e) {
        preparationFailed(e);
        return false;
    }
}

void TReport::finishPreparing() {
    try {
        m_report.finishPreparing();
    } catch (const report::ReportError& e) {
        preparationFailed(e);
    }
}

void TReport::preparationFailed(const report::ReportError& e) {
    m_form->preview()->setReport(nullptr);
    ui::notifier().warning(kThongBao, std::string("Không lập được báo cáo: ") + e.what());
}

void TReport::Show() {
    if (m_form)
        m_form->preview()->setOutputProgress(PrintProgress);
    if (m_form && (m_report.isPrepared() || m_report.isPreparing()))
        m_form->runModal(m_form->windowTitle());
}

bool TReport::RePrepareReport(const KPageSetting& settings) {
    m_report.cancelPreparing(); // the settings change the template the layout reads
    m_settings = settings;
    SetReportOptionsAndVariables(m_report, m_settings, m_context);
    ArrangePageHeader(m_report);
    m_class->DaDinhDangHeader = false;
    m_class->SetLaiData = true;
    return prepareReport();
}

void TReport::DoPageSetting() {
    QWidget* owner = QApplication::activeModalWidget();
    TFrmRP_PrintOption f(m_settings, SystemDatabase, DanhSachMayIn(), owner ? owner : m_form.get());
    if (f.exec() != QDialog::Accepted || !m_settings.IsForcePrepare)
        return;
    m_settings.IsForcePrepare = false;
    RePrepareReport(m_settings);
}

namespace {

// Releases what printing holds on every path: the preview's lock.
struct PrintGuard {
    report::PreviewWindow* form;
    ~PrintGuard() { form->setBusy(false); }
};

} // namespace

void TReport::DoPrint() {
    m_form->preview()->completeReport();
    if (!m_report.isPrepared())
        return;
    PrintChoice choice;
    {
        TFrmRP_Print f(m_form.get());
        QObject::connect(f.btnThietLap, &QPushButton::clicked, &f, [this] { DoPageSetting(); });
        if (f.exec() != QDialog::Accepted)
            return;
        choice = f.Choice();
    }
    // Settings changed from the dialog's options prepare the report again, a page at a time: the print takes
    // every page of it.
    m_form->preview()->completeReport();
    if (!m_report.isPrepared())
        return;
    const report::PrintOptions options = MapPrintOptions(choice, m_settings, m_form->preview()->currentPage());

    // Into a PDF file when the user chose so, or when the machine has no printer.
    const bool pdf = QString::fromStdString(m_settings.PrinterName) == InRaTepPdf() ||
                     QPrinterInfo::availablePrinterNames().isEmpty();
    QPrinter printer(QPrinter::HighResolution);
    if (pdf) {
        const std::string title = "Lưu báo cáo thành tệp PDF";
        const std::string filter = "Tệp PDF (*.pdf)";
        QString file = QString::fromStdString(
            ChooseSaveFile ? ChooseSaveFile(title, filter)
                           : QFileDialog::getSaveFileName(m_form.get(), QString::fromStdString(title), QString(),
                                                          QString::fromStdString(filter))
                                 .toStdString());
        if (file.isEmpty())
            return;
        if (QFileInfo(file).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
            file += QStringLiteral(".pdf");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    }

    QString error;
    bool ok = false;
    {
        PrintGuard guard{m_form.get()};
        const report::ProgressOver over(PrintProgress, m_form.get());
        m_form->setBusy(true);
        ok = report::printReport(m_report.prepared(), printer, options, &error, PrintProgress);
    }
    // Stopped by "Huỷ bỏ" or a termination signal: nothing was written or sent, and nothing needs saying.
    if (!ok && !ui::stopRequested(PrintProgress))
        ui::notifier().warning(kThongBao, "Không in được báo cáo: " + error.toStdString());
}

void TReport::cbXemChiTietChange() {
    report::ReportPreview* p = m_form->preview();
    const QString text = m_combo->currentText();
    // The pages are laid out as far as the member's last page, and the search starts at the page where the
    // member's rows begin, known from where each page began, rather than reading every page before it;
    // the whole report is searched from the first page when the member is not found so.
    bool found = false;
    if (m_class && m_class->MasterOf(text) >= 0) {
        p->prepareUntil([&] { return m_class->PagesPast(m_report, text); });
        found = p->find(text, m_class->PageBefore(m_report, text) + 1, true);
    }
    if (!found)
        p->find(text, 1);
    p->pageView()->setFocus();
}

} // namespace kp::reports
