#pragma once
// The results workbook that the design run writes beside the project file, shown to the user: the sheet a
// result command names is made the active one in the file, then the desktop opens the file with its default
// application.

#include <functional>
#include <optional>
#include <string>

namespace kp::reports {

// The results workbook of the project file `tepVesk`: its path with the extension replaced by ".xlsx"
// (appended when the file name has none), the name the design run gives it.
std::string TepKetQuaExcel(const std::string& tepVesk);

// Makes the visible sheet named `sheetName` the active and only selected sheet of the workbook at `workbook`:
// the workbook view's active tab in the workbook part and the sheets' selected flags in the sheet parts.
// The changed parts are written into a temporary copy beside the workbook that then replaces it, so the
// workbook is never left half written. Works on the parts as the package names them, whatever wrote them.
// Only the heads of the sheet parts (up to their views) are read and rewritten; their cells are kept as they
// are. Returns false, the file unchanged, when the file is no readable workbook, has no visible sheet of that
// name, or is not to be replaced (read-only, held by another program: a spreadsheet program's lock file
// beside it, or the replacing fails); `why` then says which.
bool KichHoatSheet(const std::string& workbook, const std::string& sheetName, std::string* why = nullptr);

// Asks the desktop to open `workbook` with the application it uses for ".xlsx" files, once the desktop
// names one (`xdg-mime query default`; without xdg-mime the desktop's opener is trusted). When there is
// none, or the desktop refuses, the user is told ("Không khởi tạo được Excel! hãy kiểm tra lại" and the
// workbook's full path, so that it can be found and opened by hand) and offered to open the folder that
// holds it, which the desktop is asked for in the same way; a folder it cannot open is named in a message.
// False is returned.
bool MoTepExcel(const std::string& workbook);

// Opens `file` (a steel schedule, a drawing) through `open`, the window's opener, once the desktop names an
// application for its type (from its name and content); when it names none, or `open` fails, the user is
// told `why` and the file's full path and offered the folder that holds it, opened through `open` in the
// same way; a folder that cannot be opened is named in a message. False when the file was not opened.
bool MoTepHoacThuMuc(const std::string& file, const std::string& why,
                     const std::function<bool(const std::string&)>& open);

// How the program asks the desktop which application opens files of a MIME type: the application's name
// (such as "libreoffice-calc.desktop"), empty when the desktop names none, nullopt when the desktop cannot
// be asked. The program asks `xdg-mime query default`.
using DesktopApplicationQuery = std::function<std::optional<std::string>(const std::string& mimeType)>;

// Replaces the desktop query that `MoTepExcel` uses (an empty function restores `xdg-mime`'s) and returns
// the one it replaces. Tests give the program a stand-in desktop through it, so that what the host machine
// has installed decides nothing.
DesktopApplicationQuery setDesktopApplicationQuery(DesktopApplicationQuery query);

} // namespace kp::reports
