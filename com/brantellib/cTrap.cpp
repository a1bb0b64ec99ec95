/*
 * Turns a caught error into a report, appends it to a log file and shows it as a warning. Trap
 * settles the log's name first because the report quotes it, then builds the text, writes it and
 * shows it. AppendErrFile catches its own exceptions inside Trap's wider try block, so trouble
 * with the log cannot skip the warning.
 */
#include "com/brantellib/cTrap.h"

#include "com/brantellib/LibraryState.h"
#include "platform/settings/SettingsFile.h"
#include "platform/ui/Notifier.h"

#include <QDateTime>
#include <QStandardPaths>
#include <QString>

#include <cstdio>
#include <filesystem>

namespace brantellib {

namespace {

constexpr const char* CrLf = "\r\n";

// Appends the report to the log: the three header lines first when the file is new. Failures are
// swallowed: the report is shown whatever becomes of the log.
void AppendErrFile(const std::string& path, const std::string& report) {
    try {
        std::error_code ec;
        // Must be asked before fopen, which creates the file in append mode and would make every
        // log look old.
        const bool existed = std::filesystem::exists(path, ec);
        // Binary mode keeps the "\r\n" line ends exactly as built.
        std::FILE* f = std::fopen(path.c_str(), "ab");
        if (!f) return;
        std::string out;
        if (!existed) out += std::string("Tệp ghi lỗi của chương trình") + CrLf + std::string(66, '_') + CrLf + CrLf;
        out += report + CrLf + CrLf;
        std::fwrite(out.data(), 1, out.size(), f);
        std::fclose(f);
    } catch (...) {
    }
}

} // namespace

std::string DefaultErrFileName() {
    const std::filesystem::path folder =
        std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString()) /
        "ZRM" / "KelvanePro";
    // The error_code form does not throw when the folder cannot be made; the name is returned
    // anyway and opening the log then fails quietly.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return (folder / "Brantellib.log").string();
}

cTrap::cTrap() { detail::DocFontHeThong(); }

// An empty path brings back the default log.
void cTrap::ErrFileName(const std::string& path) { detail::state().ErrFileName = path; }

std::int32_t cTrap::Trap(std::int32_t ErrNumber, const std::string& Description, std::int32_t Dong,
                         const std::string& sErrSoure, const std::string& ModulName) {
    if (ErrNumber == 0) return 0;
    try {
        // DefaultErrFileName also creates its folder, which happens only when no name is set.
        const std::string log =
            detail::state().ErrFileName.empty() ? DefaultErrFileName() : detail::state().ErrFileName;
        const QString dateSep = QString::fromStdString(qpmehl::SystemDateSeparator());
        const QString timeSep = QString::fromStdString(qpmehl::SystemTimeSeparator());
        // With "/" and ":" as separators the pattern is "dd/MM/yyyy HH:mm:ss"; "MM" is the month
        // and "mm" the minutes.
        const QString when = QDateTime::currentDateTime().toString(
            QStringLiteral("dd") + dateSep + QStringLiteral("MM") + dateSep + QStringLiteral("yyyy HH") + timeSep +
            QStringLiteral("mm") + timeSep + QStringLiteral("ss"));
        // Support settings that are absent leave their places in the text blank.
        const std::string report =
            std::string("Nội dung gây lỗi\t: ") + Description + CrLf + "Mô đun gây lỗi\t: " + sErrSoure + "." +
            ModulName + CrLf + "Dòng lệnh gây lỗi\t: " + std::to_string(Dong) + CrLf + "Thời gian gây lỗi\t: " +
            when.toStdString() + CrLf + CrLf +
            "Kiểm tra lại tình trạng máy hoặc quá trình cài đặt chương trình. Nếu lỗi vẫn xuất hiện           " +
            CrLf + "Phiền bạn gửi file '" + log + "' về địa chỉ" + CrLf +
            "Email: " + settings::readText(SupportEmailKey).value_or("") +
            "  hoặc gọi số: " + settings::readText(SupportPhoneKey).value_or("") + "  " + CrLf + CrLf +
            "Chúng tôi sẽ khắc phục ngay sự cố này và gửi bản cập nhật lại cho bạn" + CrLf +
            "Xin lỗi vì sự cố này !";
        AppendErrFile(log, report);
        ui::notifier().warning(sErrSoure + " - Mô đun bắt lỗi", report);
    } catch (...) {
        // Nothing leaves the library; the report is lost only when even building it failed.
    }
    return 0;
}

std::unique_ptr<cTrap> CreateTrap() { return std::make_unique<cTrap>(); }

} // namespace brantellib
