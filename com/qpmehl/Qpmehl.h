#pragma once
// qpmehl: the error handler of the component libraries. Given an error number, a description and the
// place where the error arose, ClsErrHandler picks the Vietnamese text of the number, shows the error
// (through the installed ui::Notifier, as an error box) and, when a log file has been named, appends a
// record of it to that file (UTF-8, CR LF line ends).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qpmehl {

// Identity of the library and its class, as hosts that look components up by name know them.
inline constexpr const char* TypeLibraryName = "QpmErrHandler";
inline constexpr const char* TypeLibraryId = "{69DD2509-1F37-4221-BAC9-F2C12E373F53}";
inline constexpr int TypeLibraryMajorVersion = 1;
inline constexpr int TypeLibraryMinorVersion = 1;
inline constexpr int TypeLibraryLocale = 1033;
inline constexpr const char* ClsErrHandlerClassId = "{5736800D-0577-4957-A065-97F0A97199CA}";
inline constexpr const char* ClsErrHandlerProgId = "QpmErrHandler.ClsErrHandler";
inline constexpr const char* ClsErrHandlerInterfaceId = "{916C41AA-68DC-45E6-857D-2125D9F13699}"; // _ClsErrHandler

// The texts of the box and of the log.
inline constexpr const char* BoxTitle = "Cảnh báo !";
inline constexpr const char* BoxHeading = "Đã xảy ra lỗi trong quá trình thực hiện chương trình.";

// Number of rows of the error-text table.
inline constexpr std::size_t ErrorTextCount = 122;

// The Vietnamese text of error `number`, or nullptr when the table has no row for it (0 never has one).
const char* ErrorText(std::int32_t number);
// The numbers that have a text, ascending.
std::vector<std::int32_t> ErrorTextNumbers();

class ClsErrHandler {
public:
    // Shows error `ErrorNumber` and logs it when a log file is set; nothing at all for 0. The text shown is
    // the table's text for the number, else `ErrorDescription`, without leading and trailing blanks.
    // `ErrorModuleName` is the place of the error: std::nullopt marks it as not supplied (the box then
    // has no place line); any text, the empty one included, is shown as the place.
    void Trap(std::int32_t ErrorNumber, const std::string& ErrorDescription,
              const std::optional<std::string>& ErrorModuleName = std::string());

    // The program's folder, kept and never used.
    void pAppPath(const std::string& value) { m_appPath = value; }
    // The log file (UTF-8 path); empty writes no log.
    void pFileName(const std::string& value) { m_fileName = value; }

private:
    std::string m_appPath;
    std::string m_fileName;
};

// Makes a new error handler.
std::unique_ptr<ClsErrHandler> CreateClsErrHandler();

// Appends the record of one error to the log `path` (created when missing; the four-line header first
// when the file is empty). Every failure is swallowed: the record, or the rest of it, is lost.
void WriteLogRecord(const std::string& path, const std::string& code, const std::string& text,
                    const std::string& place);

// The user's date separator (as in dd/MM/yyyy), time separator and time format (hours, minutes and
// seconds in the user's order and clock, without a time zone), from the system locale.
std::string SystemDateSeparator();
std::string SystemTimeSeparator();
std::string SystemTimeText(); // the current time in the user's time format

} // namespace qpmehl

// Registration: writes (removes) the record "Components/QpmErrHandler.ClsErrHandler" of the settings file
// with the class identity and this library's file. 0 on success, a non-zero code otherwise.
extern "C" int DllRegisterServer();
extern "C" int DllUnregisterServer();
