#include "com/qpmehl/Qpmehl.h"

#include "com/registration/ComponentRecords.h"
#include "platform/ui/Notifier.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

#include <cstdio>
#include <sys/stat.h>

namespace qpmehl {

namespace {

constexpr const char* CrLf = "\r\n";

// Removes leading and trailing blanks (only blanks, as the old run time's Trim did).
std::string trimBlanks(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The first character of `format` that is not part of a field (letters and quoted text), or `fallback`.
QString firstSeparator(const QString& format, const QString& fallback) {
    for (QChar c : format)
        if (!c.isLetter() && c != QLatin1Char('\'') && !c.isSpace()) return QString(c);
    return fallback;
}

// The locale's long time format without its time zone, so that it shows seconds.
QString timeFormat() {
    QString f = QLocale::system().timeFormat(QLocale::LongFormat);
    f.remove(QLatin1Char('t'));
    return f.trimmed();
}

} // namespace

std::string SystemDateSeparator() {
    return firstSeparator(QLocale::system().dateFormat(QLocale::ShortFormat), QStringLiteral("/")).toStdString();
}

std::string SystemTimeSeparator() { return firstSeparator(timeFormat(), QStringLiteral(":")).toStdString(); }

std::string SystemTimeText() { return QLocale::system().toString(QTime::currentTime(), timeFormat()).toStdString(); }

void ClsErrHandler::Trap(std::int32_t ErrorNumber, const std::string& ErrorDescription,
                         const std::optional<std::string>& ErrorModuleName) {
    if (ErrorNumber == 0) return;
    const char* known = ErrorText(ErrorNumber);
    const std::string text = trimBlanks(known ? std::string(known) : ErrorDescription);
    const std::string number = std::to_string(ErrorNumber);

    std::string box = std::string(BoxHeading) + CrLf + "Mã số lỗi       : " + number + "." + CrLf +
                      "Nội dung lỗi  : " + text;
    if (ErrorModuleName) box += std::string(CrLf) + "Vị trí lỗi         : " + *ErrorModuleName + ".";
    ui::notifier().error(BoxTitle, box);

    if (!m_fileName.empty()) WriteLogRecord(m_fileName, number, text, ErrorModuleName.value_or(std::string()));
}

void WriteLogRecord(const std::string& path, const std::string& code, const std::string& text,
                    const std::string& place) {
    try {
        const QString date = QDate::currentDate().toString(
            QStringLiteral("dd") + QString::fromStdString(SystemDateSeparator()) + QStringLiteral("MM") +
            QString::fromStdString(SystemDateSeparator()) + QStringLiteral("yyyy"));
        std::string out;
        std::FILE* f = std::fopen(path.c_str(), "ab");
        if (!f) return;
        struct stat st {};
        if (::fstat(fileno(f), &st) == 0 && st.st_size == 0) {
            out += std::string("             DAY LA TEP DO CHINH CHUONG TRINH TAO RA DE GHI LOI") + CrLf;
            out += std::string("TRONG QUA TRINH THUC HIEN CHUONG TRINH DA XAY RA NHUNG LOI SAU") + CrLf;
            out += std::string(66, '_') + CrLf;
            out += CrLf;
        }
        out += "Mã số lỗi       : " + code + CrLf;
        out += "Nội dung lỗi : " + text + CrLf;
        out += "Vị trí gây lỗi  : " + place + CrLf;
        out += "Ngày             : " + date.toStdString() + CrLf;
        out += "Vào lúc         : " + SystemTimeText() + CrLf;
        out += CrLf;
        std::fwrite(out.data(), 1, out.size(), f);
        std::fclose(f);
    } catch (...) {
        // A log that cannot be written loses its record; the error has been shown already.
    }
}

std::unique_ptr<ClsErrHandler> CreateClsErrHandler() { return std::make_unique<ClsErrHandler>(); }

} // namespace qpmehl

namespace {

// The classes of this library; being a function of the library, it also finds the library's file.
const std::vector<com::ComponentClass>& classes() {
    static const std::vector<com::ComponentClass> list{{qpmehl::ClsErrHandlerProgId, qpmehl::ClsErrHandlerClassId}};
    return list;
}

} // namespace

extern "C" int DllRegisterServer() { return com::registerLibraryClasses(&classes); }

extern "C" int DllUnregisterServer() { return com::unregisterLibraryClasses(&classes); }
