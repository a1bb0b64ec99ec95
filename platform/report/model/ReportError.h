#pragma once
// The typed failure of loading, checking or preparing a report.

#include <stdexcept>
#include <string>

namespace report {

class ReportError : public std::runtime_error {
public:
    enum class Kind {
        FileMissing,   // the template file does not exist or cannot be read
        Malformed,     // the file is not a template, or a part of it is invalid
        MissingObject, // the template lacks an object (page, band, memo ...) the caller requires
        DataFailed,    // a data set or an event failed while the report was prepared
        PrintFailed,   // the printer or the output file could not be opened or written
    };

    ReportError(Kind kind, std::string file, std::string object, const std::string& message)
        : std::runtime_error(message), m_kind(kind), m_file(std::move(file)), m_object(std::move(object)) {}

    Kind kind() const { return m_kind; }
    // Path of the template concerned (may be empty for a template built in memory).
    const std::string& file() const { return m_file; }
    // Name of the missing or failing object, empty when the failure concerns the whole file.
    const std::string& object() const { return m_object; }

private:
    Kind m_kind;
    std::string m_file;
    std::string m_object;
};

} // namespace report
