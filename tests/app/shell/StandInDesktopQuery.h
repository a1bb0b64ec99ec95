#pragma once
// A stand-in for the desktop's answer to which application opens a file type, so that the tests of the
// workbook commands depend on nothing the host machine has installed (xdg-utils, a spreadsheet program).

#include "app/reports/ResultWorkbook.h"

#include <map>
#include <optional>
#include <string>

namespace kp::test {

inline constexpr const char* kXlsxType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
inline constexpr const char* kFolderType = "inode/directory";

// While it lives, the program's desktop query answers from `apps`, and for a type it does not list with
// `otherTypes` (by default no application); by default a spreadsheet program and a file manager are named.
class StandInDesktopQuery {
public:
    StandInDesktopQuery()
        : m_before(reports::setDesktopApplicationQuery([this](const std::string& type) {
              const auto it = apps.find(type);
              return it == apps.end() ? otherTypes : it->second;
          })) {}
    ~StandInDesktopQuery() { reports::setDesktopApplicationQuery(std::move(m_before)); }
    StandInDesktopQuery(const StandInDesktopQuery&) = delete;
    StandInDesktopQuery& operator=(const StandInDesktopQuery&) = delete;

    // The application named per type; nullopt: the desktop cannot be asked.
    std::map<std::string, std::optional<std::string>> apps{{kXlsxType, "libreoffice-calc.desktop"},
                                                           {kFolderType, "org.gnome.Nautilus.desktop"}};
    // The answer for every type `apps` does not list.
    std::optional<std::string> otherTypes = std::string();

private:
    reports::DesktopApplicationQuery m_before;
};

} // namespace kp::test
