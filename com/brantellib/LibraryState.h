#pragma once
// The library-wide state of Brantellib, once per calling thread, and the library's way of reporting the
// errors its methods catch. Internal to the library (and its tests).

#include "com/qpmehl/Qpmehl.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace brantellib::detail {

struct LibraryState {
    std::string APP_KEY;     // the program's registry section (cBrantellib.APP_KEY)
    std::string ErrFileName; // the error trap's log (cTrap.ErrFileName); empty: the default log
    // True when the desktop's title font (message font) shows Unicode, so that TCVN3 texts that clients
    // pass as bytes are converted before they are shown; false when it is an 8-bit Vietnamese font.
    bool captionFontFlag = false;
    bool messageFontFlag = false;
    std::unique_ptr<qpmehl::ClsErrHandler> errorHandler; // made on first use
    std::int32_t lastCompactResult = 0;                  // the last compaction's own result
};

// The calling thread's state. The text conversion (platform/text) and the file tests (std::filesystem)
// that the old library kept as objects of this state hold nothing, so they are plain functions here.
LibraryState& state();

// The calling thread's error handler, made on first use.
qpmehl::ClsErrHandler& errorHandler();

// An error caught inside the library, with the number that the error-text table knows it by.
struct ComError : std::runtime_error {
    ComError(std::int32_t number, const std::string& description, std::string source = "Brantellib")
        : std::runtime_error(description), number(number), source(std::move(source)) {}
    std::int32_t number;
    std::string source;
};

// The number of a failure of the system (errno): file not found 53 (path not found 76 when `folder`),
// permission denied 70, disk full 61, out of memory 7, anything else device I/O error 57.
std::int32_t errorNumberOf(int systemError, bool folder = false);

// Reports an error through the thread's error handler with the place text "Dòng : " + line +
// ". Module : " + module.
void report(std::int32_t number, const std::string& description, int line, const std::string& module);
// The same with a place text given whole.
void reportAt(std::int32_t number, const std::string& description, const std::string& place);

// The flag of one desktop font: true when its face name contains none of the markers of the 8-bit
// Vietnamese fonts ("Morvek Sans", "MS Sans serif", "Vk Sans serif", "."), compared case-sensitively.
bool fontShowsUnicode(const std::string& faceName);

// Sets the thread's two font flags from the family names of the desktop's title font and general font
// (Qt's system fonts; without a Qt GUI application both are unknown and count as Unicode fonts).
// Returns 0, or the number of the error that stopped it.
std::int32_t DocFontHeThong();

// A TCVN3 text a client passed as bytes, as UTF-8: converted when `fontShowsUnicode`, else each byte as
// the character of the same code (what an 8-bit Vietnamese font shows for it).
std::string shownText(const std::string& tcvn3Bytes, bool fontShowsUnicode);

} // namespace brantellib::detail
