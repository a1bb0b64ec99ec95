#pragma once
// The printed reports of the results: the twelve report kinds and the one entry the result commands call.
// The entry checks that the kind's result table of the working database holds results (for the two detail
// kinds after refilling their table from the members selected in the model) and then shows the report.

#include "platform/ui/Progress.h"
#include "shared/model/TGraphLine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace kp::reports {

// The report kinds; stored as one byte.
enum class ELoaiBaoCao : std::uint8_t {
    eKQToHop = 0,           // combination results
    eBCNLThanh = 1,         // member forces
    eBCNLDaiHan = 2,        // long-term forces
    eBCPhanLucNut = 3,      // node reactions
    eBCTKThepDam = 4,       // beam steel
    eBCTKThepCotP2 = 5,     // column steel, direction 2
    eBCTKThepCotP3 = 6,     // column steel, direction 3
    eBCTKThepCotTron = 7,   // circular column steel
    eBCTKThepCotLTX = 8,    // biaxially eccentric column steel
    eBCTKThepCot = 9,       // column steel of both directions
    eBCChiTietThepDam = 10, // beam steel of the selected members
    eBCChiTietThepCot = 11, // column steel of the selected members
};

// The result table of the kind and the message shown when it holds no row ("Chưa có kết quả báo cáo " +
// the kind's word + "\r\n" + "Vui lòng chạy lại công trình").
void ChonBangBaoCao(ELoaiBaoCao kind, std::string& tableName, std::string& message);

// Refill the detail tables Xemchitietdam / Xemchitietcot of the working database `workingDatabase` from the
// beam / column results of the members of `members` whose `select` flag is set, member by member in array
// order (a member's results stand under its position counted from 1). The table is emptied first; the
// refill is one transaction. A failing statement is shown by the database layer and raised.
void LayChiTietDamChon(const std::string& workingDatabase, const std::vector<TGraphLine>& members);
void LayChiTietCotChon(const std::string& workingDatabase, const std::vector<TGraphLine>& members);

// The design code of results whose run is not known; the header says "Tiêu chuẩn thiết kế: không rõ".
inline constexpr const char* TieuChuanKhongRo = "không rõ";

// What a report needs of the program and the open project besides the working database.
struct ReportEnvironment {
    std::string TenCT;          // project name
    std::string DVGocLuc;       // base force unit
    std::string DVGocDai;       // base length unit
    std::string TCTKDam;        // beam design code ("TCVN 5574-91", "TCVN 356-2005"; TieuChuanKhongRo)
    std::string TCTKCot;        // column design code
    std::string Version;        // the program's version ("Kelvane " is put in front)
    std::string ReportsFolder;  // the installed report templates
    std::string SystemDatabase; // the user's system database, where the print settings are kept
    std::string LogoFile;       // the user's logo file (may not exist)
    std::string KetQuaKhongKhop; // non-empty: the results are stale; every page header carries this text
    // The progress window with "Huỷ bỏ" that printing and the PDF tool show their pages on (not owned; none:
    // nothing shown).
    ui::Progress* PrintProgress = nullptr;
    // Asks for a file to save into (title, filter); empty when cancelled. Unset: a file dialog.
    std::function<std::string(const std::string& title, const std::string& filter)> ChooseSaveFile;
};

// Shows the report of `kind` from the working database `workingDatabase`, or the kind's no-result message
// ("Thông báo") when its table holds no row (or is missing, or the database cannot be read). `owner` is
// the window the report belongs to (none for kinds 0 to 7, the main window for 8 to 11). A failure while
// refilling ends the entry after the database layer's own message. Where results exist, the report is
// built with the stored print settings and previewed modally; the call returns when the preview closes.
// Kinds whose report is not built yet tell the user that the function is not available.
void XemBaoCao(ELoaiBaoCao kind, QWidget* owner, const std::string& workingDatabase,
               const std::vector<TGraphLine>& members, const ReportEnvironment& environment = {});

} // namespace kp::reports
