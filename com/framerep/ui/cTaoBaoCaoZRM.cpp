#include "com/framerep/ui/cTaoBaoCaoZRM.h"

#include "com/framerep/Framerep.h"
#include "com/framerep/ui/ClsIn.h"
#include "com/framerep/ui/Designers.h"
#include "platform/report/preview/PreviewWindow.h"
#include "platform/report/render/ReportOutput.h"
#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"

#include <QApplication>
#include <QCursor>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

#include <algorithm>
#include <cctype>

namespace framerep {

namespace {

enum class CloseRule { No, Close, IfOpen };

using Step = std::int32_t (ClsIn::*)(Designer&, report::ReportPreview*, bool);

struct MethodRow {
    const char* layout;
    Step step;
    CloseRule closes;
    const char* title;   // Text1; empty keeps the layout's
    const char* caption; // window caption; empty: the layout's own
    const char* site;
};

// Prints the report on a printer the user picks; a failure is shown.
void printFromPreview(const report::PreparedReport& pages, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    report::PrintOptions options;
    options.copies = printer.copyCount();
    QString error;
    if (!report::printReport(pages, printer, options, &error))
        ui::notifier().error(moduleState().TieuDeChuongTrinh, "Không in được báo cáo: " + error.toStdString());
}

// Shows the layout of `row` through its run step; without one, through a step over `query` and
// `recordSource`.
std::int32_t showReport(const MethodRow& row, bool Chophepin, const std::string& query = {},
                        const std::string& recordSource = {}) {
    const Step step = row.step;
    ModuleState& state = moduleState();
    try {
        const DesignerInfo* info = designerInfo(QLatin1String(row.layout));
        Designer designer(*info);
        if (*row.title)
            if (report::ReportObject* t = designer.report().findObject(QStringLiteral("Text1")))
                t->text = QString::fromUtf8(row.title);
        report::PreviewWindow window;
        window.setObjectName(QLatin1String(row.layout));
        std::int32_t result = 0;
        {
            ClsIn runner;
            result = step ? (runner.*step)(designer, window.preview(), Chophepin)
                          : runner.runStep(designer, window.preview(), Chophepin, query, recordSource, "Clsin.Run");
        }
        if (row.closes == CloseRule::Close || (row.closes == CloseRule::IfOpen && state.KetNoiKetQua &&
                                               state.KetNoiKetQua->isOpen()))
            DongKetNoi(state.KetNoiKetQua, false);
        // A report whose pages could not be built was reported by the runner; no empty window follows.
        if (result) return result;
        QString caption = QString::fromUtf8(row.caption);
        if (caption.isEmpty()) caption = designer.startCaption();
        if (caption.isEmpty()) caption = QString::fromUtf8(info->storedWindowTitle);
        window.preview()->setReport(&designer.report().prepared());
        window.preview()->setToolHandler([&](int id) {
            if (id == ToolClose) {
                if (info->restoreOnTool) KhoiPhucDauSo();
                window.accept();
                if (info->closeConnectionOnTool && state.KetNoiKetQua && state.KetNoiKetQua->isOpen())
                    DongKetNoi(state.KetNoiKetQua, false);
                return true;
            }
            if (id == report::ToolPrint) {
                printFromPreview(designer.report().prepared(), &window);
                return true;
            }
            return false;
        });
        window.setKeyHandler([&](int key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_Escape && info->restoreOnKey) KhoiPhucDauSo();
            return false; // Escape then closes the window
        });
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

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

} // namespace

cTaoBaoCaoZRM::cTaoBaoCaoZRM() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursor = true;
    }
}

cTaoBaoCaoZRM::~cTaoBaoCaoZRM() {
    if (m_cursor && QCoreApplication::instance()) QApplication::restoreOverrideCursor();
}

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
    if (moduleState().ThongTinBaoCao.KieuBaiToan == "KG")
        return showReport({"RptThepCottonghop", &ClsIn::RunInthepcotChitiet, CloseRule::Close,
                           "Báo cáo thiết kế cột", "Báo cáo thiết kế cột chi tiết", "cTaoBaoCaoZRM.InThepCot"},
                          c);
    // A plane frame: the planar-column layout over the direction-3 column table, its columns named as the
    // layout reads them.
    const std::string source = "Select Frame, ID, Station, Fa3t As Fat, Muy3t As Muyt, Fa3p As Fap, Muy3p As Muyp, "
                               "M3 As M, P3 As N From Bangkqthepcotp3 Order By ID, Station";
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
        const std::string keyword = upper(KieuIn);
        for (const auto& [name, method] : kKeywords)
            if (keyword == name) {
                cTaoBaoCaoZRM dispatch;
                std::int32_t id = 0;
                (dispatch.*method)(Chophepin, &id);
                break;
            }
        if (s.KetNoiKetQua && s.KetNoiKetQua->isOpen()) DongKetNoi(s.KetNoiKetQua, false);
        return false;
    } catch (const std::exception& e) {
        BayLoi().Trap(errorNumberOf(e), e.what(), 0, "ZRM", "err, AppMain.Main");
        return false;
    }
}

} // namespace framerep
