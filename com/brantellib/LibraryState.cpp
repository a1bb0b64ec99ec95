/*
 * Keeps one state object per thread and routes caught errors through the handler stored in it.
 * Place text is built in report, then passed by reportAt to the handler's Trap. The font check
 * fills two flags in the same state, which start false until it has run on that thread.
 */
#include "com/brantellib/LibraryState.h"

#include "platform/text/Tcvn3.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

#include <cerrno>

namespace brantellib::detail {

LibraryState& state() {
    // Built on the thread's first call and destroyed when that thread ends, so the returned
    // reference must not outlive it.
    thread_local LibraryState s;
    return s;
}

qpmehl::ClsErrHandler& errorHandler() {
    LibraryState& s = state();
    if (!s.errorHandler) s.errorHandler = qpmehl::CreateClsErrHandler();
    return *s.errorHandler;
}

std::int32_t errorNumberOf(int systemError, bool folder) {
    switch (systemError) {
    case ENOENT:
    // ENOENT falls through to here: a missing folder gives 76, a missing file 53.
    case ENOTDIR: return folder ? 76 : 53;
    case EACCES:
    case EPERM:
    case EROFS: return 70;
    case ENOSPC:
    case EDQUOT: return 61;
    case ENOMEM: return 7;
    default: return 57;
    }
}

void reportAt(std::int32_t number, const std::string& description, const std::string& place) {
    errorHandler().Trap(number, description, place);
}

void report(std::int32_t number, const std::string& description, int line, const std::string& module) {
    reportAt(number, description, "Dòng : " + std::to_string(line) + ". Module : " + module);
}

bool fontShowsUnicode(const std::string& faceName) {
    // An empty name matches no marker and yields true; a name such as ".Abc" yields false.
    for (const char* marker : {"Morvek Sans", "MS Sans serif", "Vk Sans serif", "."})
        if (faceName.find(marker) != std::string::npos) return false;
    return true;
}

std::int32_t DocFontHeThong() {
    try {
        std::string caption, message;
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            caption = QFontDatabase::systemFont(QFontDatabase::TitleFont).family().toStdString();
            message = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
        }
        // Assigned after both lookups, so an exception there leaves the earlier flags unchanged.
        state().captionFontFlag = fontShowsUnicode(caption);
        state().messageFontFlag = fontShowsUnicode(message);
        return 0;
    } catch (const std::exception& e) {
        report(7, e.what(), 0, "AppMain.DocFontHeThong");
        return 7;
    }
}

std::string shownText(const std::string& tcvn3Bytes, bool unicodeFont) {
    if (unicodeFont) return text::tcvn3ToUtf8(tcvn3Bytes);
    // Byte 0xB5 becomes U+00B5, two bytes in UTF-8; passing the size keeps embedded zero bytes.
    return QString::fromLatin1(tcvn3Bytes.data(), static_cast<qsizetype>(tcvn3Bytes.size())).toStdString();
}

} // namespace brantellib::detail
