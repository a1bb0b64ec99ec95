#pragma once
// What the report driver sets on a loaded template before it is prepared: the page margins with the
// binding side, the page numbering, the header variables, the logo, website and version objects, and the
// header's layout. Pure functions of the settings and the project; no window.

#include "app/reports/KPageSetting.h"
#include "platform/report/render/ReportOutput.h"

#include <QImage>
#include <QString>

#include <string>

namespace report {
class Report;
}

namespace kp::reports {

// The built-in logo (our own picture of 90 × 61 with the program's name) and the resource path the
// reports load it from.
QString DuongDanLogoMacDinh();
QImage LogoMacDinh();

// What the driver knows of the project and the program.
struct ReportContext {
    std::string TenCT;    // project name
    // The project's base units ("KN", "Ton", ... and "m", "Cm", ...). The printed numbers come from the
    // result tables, in tonnes and metres in every project, and the unit line says "Đơn vị tính: Tấn-m".
    std::string DVGocLuc;
    std::string DVGocDai;
    std::string Version;  // the program's version text
    // Non-empty when the results printed no longer match the model (the design results check finds them
    // stale): every page header carries this text ("Kết quả thiết kế không còn khớp với sơ đồ").
    std::string KetQuaKhongKhop;
};

// Page margins in millimetres from the settings (centimetres) for a page of the given paper size. The
// settings' left margin is the binding margin: it goes to the page's top, and the settings' top to the
// page's left, for a vertical binding on landscape paper or a horizontal binding on portrait paper.
struct PageMargins {
    double left = 0, top = 0, right = 0, bottom = 0;
};
// Margins that do not fit the page (MarginsFitPage) are replaced by the reset defaults, placed the same
// way, so that no setting leaves a report without its text.
PageMargins MarginsForPage(const KPageSetting& s, double paperWidthMm, double paperHeightMm);
// True when the margins of `s` fit the reports' page (A4, portrait) as MarginsForPage places them.
bool MarginsFitReportPaper(const KPageSetting& s);

// "Đơn vị tính: Tấn-" + length for a force unit "ton" in any case, else "Đơn vị tính: " + force + "-" + length.
QString DonViTinhText(const std::string& force, const std::string& length);

// `value` rounded to `decimals` places, ties to even: value × 10^d rounded half to even, ÷ 10^d.
double RoundHalfEven(double value, int decimals);

// Applies the settings and the header variables to `r` (the driver's SetReportOptionsAndVariables):
// margins of "Page1" and "Page2", PageNumber (always) and PageNumber1 (if declared) = start page − 1, the
// alignment of "TxtPagenumber"/"TxtPagenumber1", TenCongTrinh, DonViTinh (the results' units, tonnes and
// metres) and Version as quoted literals
// (each only if declared), the logo (from DuongDanLogo when the file exists), the website text and link,
// and the visibility of the logo, website, version, page numbers and page footers.
void SetReportOptionsAndVariables(report::Report& r, const KPageSetting& s, const ReportContext& ctx);

// The choices of the print dialog "Xuất ra máy in".
struct PrintChoice {
    enum class Vung { TatCa, TrangHienTai, Tu }; // "In tất cả", "In trang hiện tại", "In từ trang"
    Vung vung = Vung::TatCa;
    int tuTrang = 1, denTrang = 1; // txtTrangBD, txtTrangKT
    int trangIn = 0;               // CbTrangIn: 0 "Toàn bộ", 1 "Chỉ trang chẵn", 2 "Chỉ trang lẻ"
    int copies = 1;
};

// The print options of a print command: the settings' printer, the copies, the current page alone
// (whatever CbTrangIn says), or the range and the parity. "In tất cả" prints every page (the page list
// of an earlier command is not kept). Collation is not passed on.
report::PrintOptions MapPrintOptions(const PrintChoice& choice, const KPageSetting& settings, int currentPage);

// Lays the header out on the page's printable width (the driver's ArrangePageHeader): the first visible of
// the logo, website and version sets the title's left; "PicMinhHoa" stands at the right; "TxtTieuDeBang"
// and "TxtTenCongTrinh" take the width between, as does the right-aligned unit line "TxtDonViTinh"; the
// texts that span a page ("TxtTieuDe2", "TxtDonViTinh2", the page numbers, "TxtTiepTheo") end at its right
// margin.
void ArrangePageHeader(report::Report& r);

} // namespace kp::reports
