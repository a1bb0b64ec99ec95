// Main-window print commands: "In ấn" and "Xem trước khi in", the 2D view's drawing printed or previewed.
// The drawing window and the 3D view are never printed, whichever window is active.

#include "app/shell/CommandAreas.h"
#include "shared/util/ThongBao.h"
#include "app/shell/ShellSettings.h"
#include "app/shell/StaleOutputs.h"
#include "app/shell/TruocKhiVe.h"

#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/Notifier.h"
#include "platform/ui/Termination.h"

#include <QPrinter>

#include <filesystem>
#include <utility>

namespace kp {

namespace {

// What a print that could not start names: the output file, or else the printer; and the reason when one
// is known.
std::string thongBaoKhongIn(const QPrinter& printer, const QString& lyDo) {
    if (!printer.outputFileName().isEmpty())
        return "Không in được bản vẽ ra tệp " + printer.outputFileName().toStdString() +
               (lyDo.isEmpty() ? std::string() : ": " + lyDo.toStdString());
    QString ten = printer.printerName();
    if (ten.isEmpty()) ten = QStringLiteral("mặc định");
    return "Không in được bản vẽ ra máy in " + ten.toStdString();
}

} // namespace

void PrintCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    h.insert({"miprint", [&w] { PrintCommands(w).miprintClick(); }});
    h.insert({"miPrintPreview", [&w] { PrintCommands(w).miPrintPreviewClick(); }});
}

cad::CadView& PrintCommands::chuanBiIn2D() {
    m_w.viewHost().CancelCmdNew();
    cad::CadView& view = m_w.views().form2D().view();
    view.cancelCommand();
    return view;
}

// Results that are stale at this moment are said so on the printed sheet as in a drawing file: the stale note
// over the drawing, where the view does not carry one already, written while the print runs and taken off
// after it.
class GhiChuKhiIn {
public:
    GhiChuKhiIn(ShellHost& w, cad::CadView& view) : m_view(view) {
        const std::string cu = canhBaoKetQuaCuaSo(w, 2);
        if (cu.empty() || coGhiChuKetQuaCu(std::as_const(view).document(), cu)) return;
        m_ghiChu = themGhiChuKetQuaCu(view.document(), cu, w.project().CongTrinh.CaoChu * w.project().HS.HSmm);
    }
    ~GhiChuKhiIn() {
        if (m_ghiChu == cad::kNoHandle) return;
        m_view.document().erase(m_ghiChu);
        m_view.update();
    }
    GhiChuKhiIn(const GhiChuKhiIn&) = delete;
    GhiChuKhiIn& operator=(const GhiChuKhiIn&) = delete;

private:
    cad::CadView& m_view;
    cad::Handle m_ghiChu = cad::kNoHandle;
};

// The print job takes the project file's name. Without any printer the print dialog and the preview can only
// write a PDF file: they then offer that name in the last folder (the project's folder before any folder was
// chosen).
void PrintCommands::datTenBanIn(QPrinter& printer) {
    const std::filesystem::path tepDuAn(m_w.project().CongTrinh.TepVesk);
    if (tepDuAn.empty()) return;
    printer.setDocName(QString::fromStdString(tepDuAn.stem().string()));
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        const std::filesystem::path thuMuc = m_w.shellSettings().ThuMucCuoi.empty()
                                                 ? tepDuAn.parent_path()
                                                 : std::filesystem::path(m_w.shellSettings().ThuMucCuoi);
        printer.setOutputFileName(QString::fromStdString((thuMuc / tepDuAn.stem()).string() + ".pdf"));
    }
}

void PrintCommands::miprintClick() {
    cad::CadView& view = chuanBiIn2D();
    QPrinter printer(QPrinter::HighResolution);
    datTenBanIn(printer);
    if (!m_w.choosePrinter(printer)) return;
    QString lyDo;
    // The drawing goes out with the progress window, which keeps the program answering: "Huỷ bỏ" or a
    // termination signal stops it, the job aborted and no file left, and nothing needs saying.
    const GhiChuKhiIn ghiChu(m_w, view);
    TienTrinhLenhVe tienTrinh(m_w.tienTrinhVe());
    tienTrinh.begin("Đang in bản vẽ...", 2LL * view.document().count());
    const bool inXong = view.print(printer, &lyDo, [&tienTrinh](long long daQua) {
        tienTrinh.step(daQua);
        return ui::stopRequested(&tienTrinh);
    });
    tienTrinh.end();
    if (!inXong && !tienTrinh.cancelled()) ui::notifier().error(kThongBao, thongBaoKhongIn(printer, lyDo));
}

void PrintCommands::miPrintPreviewClick() {
    cad::CadView& view = chuanBiIn2D();
    const GhiChuKhiIn ghiChu(m_w, view);
    view.printPreview(
        [](QPrinter& printer, const QString& lyDo) { ui::notifier().error(kThongBao, thongBaoKhongIn(printer, lyDo)); },
        [this](QPrinter& printer) { datTenBanIn(printer); });
}

} // namespace kp
