#pragma once
// The results workbook of a design run: a fresh copy of the template (ResultWorkbookTemplate.h) filled
// sheet by sheet from the result tables of the working database and the run's memory, and saved as
// ".xlsx" beside the project file under the project's name.
//
// One object serves one run. The run calls, in this order and each only when every earlier call returned
// true: MoFileKetQuaXLS, XuatNoiLucDaiHanXLS, XuatPhanLucXLS, XuatToHopNoiLucXLS, XuatThepDamXLS,
// XuatPhanLucToHopXLS, XuatThepCotVaKetThucXLS (exportResultWorkbook does exactly that). A writer that
// fails removes the sheets that its failure leaves out, saves what was written and ends the export; later
// writers then return false and touch nothing. Sheets are always found by name. A table longer than a sheet
// of the format holds runs on over sheets placed after it, named as it with " (2)", " (3)" and so on, each
// headed by the table's headings; the cover lists them below its codes (from B31) and the run log names
// them. Any other cell outside the sheet's limits is not written, and the run log says how many were cut.
// No exception leaves these functions; failures are logged.

#include "ResultWorkbookRunData.h"
#include "WorkbookQueryRows.h"

#include "analysis/solver/RunContextLog.h"
#include "shared/project/TCongtrinh.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace db {
class Connection;
}
namespace xlsx {
class Workbook;
class Worksheet;
} // namespace xlsx

namespace kp::design {

struct SteelSheetLayout;

class ResultWorkbookExport {
public:
    // `workingDatabase`: path of the working database (opened by MoFileKetQuaXLS with a connection of its
    // own). `projectFile`: the project file; the workbook is named after it. `log` (not owned, may be
    // null) receives the lines about cut rows, skipped reactions and failures.
    ResultWorkbookExport(std::string workingDatabase, std::string projectFile, ResultWorkbookRunData data,
                         solver::RunLog* log);
    ~ResultWorkbookExport();
    ResultWorkbookExport(const ResultWorkbookExport&) = delete;
    ResultWorkbookExport& operator=(const ResultWorkbookExport&) = delete;

    // The workbook's path: the project file with its extension replaced by ".xlsx" (appended when the file
    // name has no dot).
    static std::string targetPath(const std::string& projectFile);

    // The sheets to build ahead (see buildAhead).
    struct AheadSheets {
        bool biaxial = false;
        bool roundColumns = false;
    };
    // Opening step: opens the connection, replaces the target with a fresh template (a target that cannot
    // be removed is reported in a message box and ends the export), writes the version text into the
    // cover's A6 and, for code flag 0 (beams designed by "TCVN 5574-91"), "* TCVN 5574-91:" into B28.
    // With `ahead`, the sheets it selects start building (as buildAhead) before the template is written to
    // the target: that write waits for the disk, the workers meanwhile read the working database.
    bool MoFileKetQuaXLS(const std::string& TenCT, const std::string& versionText, std::uint8_t codeFlag,
                         std::optional<AheadSheets> ahead = std::nullopt);

    // The cover's project information, after MoFileKetQuaXLS: the project name (TenCT) in D17, the owner
    // (ChuDT) in D18, the designer (NguoiTinh) in D19 and the checker (NguoiKiem) in D20 under the
    // designer's label, the place (DDXD) in E50 in place of the template's "Hà nội " and `year` in F50 in
    // place of its 2015. Does nothing unless the export is open.
    void ghiThongTinBia(const TCongtrinh& project, int year);

    bool XuatNoiLucDaiHanXLS();
    bool XuatPhanLucXLS();
    bool XuatToHopNoiLucXLS();
    bool XuatThepDamXLS();
    bool XuatPhanLucToHopXLS();
    bool XuatThepCotP2XLS();
    bool XuatThepCotP3XLS();
    bool XuatThepCotTongHopXLS();
    bool XuatThepCotLechTamXienXLS();
    bool XuatThepCotTronXLS();

    // Column step and closing: the column writers the options select, then (when all succeeded) the final
    // sheet order, "Bìa" active, save and release.
    bool XuatThepCotVaKetThucXLS(bool biaxial, bool roundColumns);

    // Starts building, on worker threads, the sheets whose writers read only the working database: "Nội lực
    // dài hạn", "Tổ hợp nội lực", "Thép dầm" and the column sheets that `biaxial` and `roundColumns` select
    // (as XuatThepCotVaKetThucXLS will be given them). Each is built on a copy of its sheet; its writer takes
    // the copy when its turn comes, so what every writer writes, logs and returns is the same as without.
    // A sheet whose building meets any failure is built again by its writer, which then reports the failure
    // as it always does (the workers show nothing). Does nothing unless the export is open.
    void buildAhead(bool biaxial, bool roundColumns);
    // Sheets whose writers took the copy built ahead.
    int sheetsTakenAhead() const { return m_sheetsTakenAhead; }

    // Rows a sheet of the written file holds: the format's, or fewer to test the continued sheets.
    void setSheetRowLimit(int rows) { m_sheetRowLimit = rows; }

    bool isOpen() const { return m_open; }
    const std::string& target() const { return m_target; }

private:
    // buildAhead's work; needs the template and the connection only (not yet saved).
    void startAhead(bool biaxial, bool roundColumns);
    // Runs a writer body. The body returns 0 on success or the first template position (1-based) of the
    // sheets its failure removes; an exception removes from `errorFirst`. The sheets removed run up to
    // template position 10 ("temp"), or to `lastPosition`; `errorFirst` 0 removes none.
    bool guarded(int errorFirst, int lastPosition, const std::function<int()>& body);
    // Raises WorkbookQueryRows::Stopped when the run is asked to stop (a sheet boundary of the run).
    void stopIfAsked();
    bool failAndClose(int firstPosition, int lastPosition);
    // Where a sheet writer reads and writes: `rows` for its result rows, `sheet()` the sheet it fills,
    // `temp()` the format rows; `refused` receives the sheet's refused-write count before its first write.
    struct SheetTarget {
        RowSource rows;
        std::function<xlsx::Worksheet&()> sheet;
        std::function<const xlsx::Worksheet&()> temp;
        long long refused = -1; // -1 until the sheet is reached
        int parts = 1; // workers the combination extremes may be split over
    };
    // The target of a writer working on the run's thread: the export's connection and the workbook's sheets.
    SheetTarget runThreadTarget(const char* sheetName);
    // Bodies of the writers that read only the working database; each returns what its guarded body returns.
    int buildLongTermForces(SheetTarget& target);
    int buildSteelSheet(const SteelSheetLayout& layout, SheetTarget& target);
    int buildCombinationForces(SheetTarget& target);
    // The result of the sheet `name` built ahead, once it is built, with the sheet put in place of the
    // workbook's (nullopt when it was not built ahead or its building failed; the writer then builds it).
    std::optional<int> takeAhead(const char* name, long long& refusedBefore);
    // The sheet `name` taken from the workers, or else made by `build` on the run's thread; the cut is
    // reported when it was written. Returns the writer's code.
    int buildOrTake(const char* name, const std::function<int(SheetTarget&)>& build);
    // Waits for the workers and drops what they built.
    void stopAhead();
    bool writeSteelSheet(const SteelSheetLayout& layout, bool removeOnError);
    xlsx::Worksheet& sheet(const char* name);
    const xlsx::Worksheet& temp();
    void note(const std::string& text);
    void reportCut(const xlsx::Worksheet& ws, long long before);
    // Splits the sheets longer than a sheet holds and says so on the cover and in the log.
    void continueLongSheets();
    bool save();
    // Writes the bare template beside the target and starts its flush and rename on a thread of their own
    // (done on this thread when no thread can be had). False when the file could not be written.
    bool writeTemplate();
    // Waits for the bare template's flush and rename; false (said once in the log) when they failed.
    bool templatePlaced();
    void release();

    // A combination sheet: its load cases, its combinations, then `rest` (given the last combination row,
    // 1-based), which returns false when its table is empty.
    bool writeCombinationSheet(const char* name, const std::function<bool(xlsx::Worksheet&, int)>& rest);
    // Sections of the combination sheets; each returns the last row it wrote (1-based) or 0 when its table
    // is empty.
    int writeLoadCaseList(xlsx::Worksheet& ws);
    int writeCombinationList(xlsx::Worksheet& ws, int lastLoadCaseRow);
    int writeCombinationExtremes(xlsx::Worksheet& ws, int lastCombinationRow);
    void writeCombinedReactions(xlsx::Worksheet& ws, int lastCombinationRow);

    std::string m_workingDatabase;
    std::string m_projectFile;
    std::string m_target;
    ResultWorkbookRunData m_data;
    solver::RunLog* m_log;

    struct Ahead;
    std::unique_ptr<Ahead> m_ahead;
    // The bare template's flush and rename, and its failure's reason (set by that thread; read once joined).
    std::thread m_templateCommit;
    std::optional<std::string> m_templateFailure;
    int m_sheetsTakenAhead = 0;
    std::unique_ptr<xlsx::Workbook> m_wb;
    std::unique_ptr<db::Connection> m_conn;
    bool m_open = false;
    std::string m_versionText;
    std::string m_TenCT;
    std::uint8_t m_codeFlag = 1;
    int m_sheetRowLimit;
    int m_coverNotes = 0; // lines written on the cover about continued sheets
};

// The workbook step of a design run with the progress lines between its writers: opening, the five sheet
// writers and the column and closing step, each only when the earlier ones succeeded (the run writes the
// lines before and after the step). The code flag is 0 when `project.TCTK.Dam` is "TCVN 5574-91".
// `biaxial` is the run's biaxial column option, `roundColumns` its flag that a round column was designed.
// The cover carries the project information and the current year. True when the workbook was completed.
bool exportResultWorkbook(const std::string& workingDatabase, const std::string& projectFile, const TCongtrinh& project,
                          const std::string& versionText, bool biaxial, bool roundColumns,
                          const ResultWorkbookRunData& data, solver::RunLog* log);

} // namespace kp::design
