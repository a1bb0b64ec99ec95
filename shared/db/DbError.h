#pragma once
// The error raised by the database layer. It has already been shown to the user once
// ("Exception message = " and the text) where it was raised; catchers do not show it again.

#include <stdexcept>
#include <string>

namespace db {

class DbError : public std::runtime_error {
public:
    explicit DbError(const std::string& text, int code = 0, int systemError = 0)
        : std::runtime_error(text), m_code(code), m_systemError(systemError) {}
    // SQLite result code of the failure, 0 when the layer itself refused the call.
    int code() const { return m_code; }
    // The system's error number of the file operation that failed under the engine (errno: ENOSPC, EROFS,
    // EACCES ...), 0 when the engine gives none.
    int systemError() const { return m_systemError; }

private:
    int m_code;
    int m_systemError;
};

// Shows "Exception message = " + text through the notifier and throws DbError(text, code, systemError);
// while a QuietErrors lives on this thread it only throws.
[[noreturn]] void raiseError(const std::string& text, int code = 0, int systemError = 0);

// The database engine's text of a failure in words: the usual English texts of SQLite ("no such table: X",
// "database or disk is full" ...) said in Vietnamese, any other English text (a statement, an engine
// detail) replaced by the plain fact that the file could not be read; the layer's own Vietnamese texts pass.
std::string engineTextVi(const std::string& text);

// The reason of a failed database write in words, for a message naming the file: the system's reason of the
// failed file operation when the engine gives one (a read-only disk, no permission ...) and a full disk for
// the engine's SQLITE_FULL (a write the disk had no room for, however much was left), worded where every
// write failure is (systemReasonVi of platform/files); else the engine's text in Vietnamese (engineTextVi).
// An exception that is not a DbError gives its own text.
std::string failureReasonVi(const std::exception& e);

// For code that tells its own failures in words (a writer naming the user's file and the reason): while an
// object lives, the layer's failures on this thread are raised without being shown.
class QuietErrors {
public:
    QuietErrors();
    ~QuietErrors();
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;
};

} // namespace db
