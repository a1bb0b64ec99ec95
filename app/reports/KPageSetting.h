#pragma once
// The print settings of the printed reports: one record, kept in the one row of ThietLapInAn of the
// user's system database and applied by the report driver to every report.

#include <string>

namespace kp::reports {

// The reports' paper and the room their tables take. Every report prints on A4 (210 × 297 mm); its table
// keeps its fixed columns (up to 156 mm together) and narrows or widens one column to fill the width
// between the margins, and below MinReportBodyMm that column no longer holds its words. So the margins at
// the two sides of a page leave it at least MinReportBodyMm, and so do those at its top and bottom; one
// margin is from 0 to MaxMarginMm.
inline constexpr double ReportPaperWidthMm = 210;
inline constexpr double ReportPaperHeightMm = 297;
inline constexpr double MinReportBodyMm = 170;
inline constexpr double MaxMarginMm = ReportPaperWidthMm - MinReportBodyMm;
// The most copies of one print and the largest page number a report starts with.
inline constexpr int MaxCopies = 100;
inline constexpr int MaxStartPageNumber = 99999;

// True when margins placed on a page (mm; left, top, right, bottom as the page has them) are each from 0 to
// MaxMarginMm and leave the page of `paperWidthMm` × `paperHeightMm` at least MinReportBodyMm between them
// each way: a margin off the paper (an older version stored any) would put the text of every report off it.
bool MarginsFitPage(double left, double top, double right, double bottom, double paperWidthMm, double paperHeightMm);

// Alignment of the page number, stored as its byte.
enum class CanLe : unsigned char { Trai = 0, Phai = 1, Giua = 2 };

struct KPageSetting {
    std::string PrinterName;   // empty: the system's default printer
    double LeftMargin = 2.5;   // binding margin, cm
    double TopMargin = 0.7;    // cm
    double RightMargin = 0.7;  // cm
    double BottomMargin = 0.7; // cm
    int StartPageNumber = 1;
    CanLe CanLeDanhSoTrang = CanLe::Giua;
    bool IsDongGayDoc = true; // vertical binding
    unsigned char CheDoIn = 0;
    int FromPage = 1;
    int ToPage = 1;
    bool Collate = false;
    int Copies = 1;
    bool IsForcePrepare = false;
    bool HienThiDanhSoTrang = true;
    bool HienThiLogo = true;
    bool HienThiTenWeb = true;
    std::string TenWeb; // the website text; empty by default, set by the user
    bool HienThiTenPM = true;
    bool HienThiPhanMoRongThietLap = false; // not stored
    std::string DuongDanLogo;               // not stored: the logo file in the user's data folder

    // The first defaults.
    void Create();
    // The reset defaults: the printer becomes `defaultPrinter` (the system's default); the alignment,
    // IsForcePrepare and HienThiPhanMoRongThietLap keep their values.
    void GetDefaultSetting(const std::string& defaultPrinter);
    KPageSetting Clone() const { return *this; }
    // Loads the stored row of ThietLapInAn from the user's system database: a missing file, an empty
    // table or a failed read gives the reset defaults; a missing table keeps the record as it is. An empty
    // stored printer name becomes `defaultPrinter`. Stored margins that do not fit the reports' page
    // (MarginsFitPage; a text counts as none) give the four margins' reset defaults, a start page below 1
    // or above MaxStartPageNumber gives 1.
    void DocThongSoThietLap(const std::string& systemDatabase, const std::string& defaultPrinter);
    // Stores the record as the one row of ThietLapInAn (inserted the first time, updated after), every
    // value bound, Booleans as -1/0. False with `error` set when nothing could be stored; the record in
    // memory is left as it is.
    bool LuuThongSoThietLap(const std::string& systemDatabase, std::string* error = nullptr) const;
    bool Equals(const KPageSetting& other) const;
};

} // namespace kp::reports
