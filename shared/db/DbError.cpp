/*
 * Raises the database layer's errors and puts their causes into Vietnamese. raiseError shows the
 * text unless a QuietErrors lives on the thread, then throws a DbError carrying the engine's code
 * and the system's errno. failureReasonVi later picks the most exact wording those two allow and
 * falls back on engineTextVi for the rest.
 */
#include "shared/db/DbError.h"
#include "shared/util/ThongBao.h"

#include "platform/files/StagedFile.h"
#include "platform/ui/Notifier.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>

namespace db {

namespace {
// A depth rather than a flag, so QuietErrors objects can nest: messages return when the outermost
// one ends. Being per thread, it leaves errors on other threads visible.
thread_local int quietDepth = 0;
}

QuietErrors::QuietErrors() { ++quietDepth; }
QuietErrors::~QuietErrors() { --quietDepth; }

std::string engineTextVi(const std::string& text) {
    const struct {
        const char* engine;
        const char* words;
    } known[] = {
        {"no such table: ", "thiếu bảng "},
        {"no such column: ", "thiếu cột "},
        {"file is not a database", "tệp không phải là cơ sở dữ liệu"},
        {"database disk image is malformed", "tệp bị hỏng"},
        {"database or disk is full", "ổ đĩa đã đầy"},
        {"string or blob too big", "có một giá trị quá lớn"},
        {"unable to open database file", "không mở được tệp"},
        {"attempt to write a readonly database", "tệp chỉ cho đọc"},
        {"database is locked", "tệp đang được một chương trình khác dùng"},
        {"out of memory", "không đủ bộ nhớ"},
        {"disk I/O error", "lỗi vào ra của ổ đĩa"},
    };
    for (const auto& k : known) {
        const std::string engine = k.engine;
        // Matches at the start of the text only, so the words occurring later in a message do not
        // count.
        if (text.rfind(engine, 0) == 0) {
            // "no such table: X" keeps the name; the others keep nothing of the engine's text.
            if (engine.back() == ' ') {
                std::string name = text.substr(engine.size());
                const std::size_t end = name.find_first_of(":\r\n");
                // The name ends at a colon or line break: "no such table: Joints" gives "thiếu
                // bảng Joints". Without either, end is npos and the whole rest is kept.
                return k.words + name.substr(0, end);
            }
            return k.words;
        }
    }
    // Pure ASCII is taken for English; one byte from 0x80 up, as accented Vietnamese has, lets the
    // text through unchanged.
    const bool english =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return english ? std::string("tệp không đọc được (hỏng hoặc không đúng cấu trúc)") : text;
}

std::string failureReasonVi(const std::exception& e) {
    const auto* failure = dynamic_cast<const DbError*>(&e);
    if (!failure)
        return e.what();
    if (failure->systemError() != 0)
        return files::systemReasonVi(failure->systemError());
    // The low byte is the primary result code, so extended codes match too.
    if ((failure->code() & 0xff) == SQLITE_FULL)
        return files::systemReasonVi(ENOSPC);
    return engineTextVi(e.what());
}

void raiseError(const std::string& text, int code, int systemError) {
    if (quietDepth == 0)
        ui::notifier().error(kp::kThongBao, "Exception message = " + text);
    throw DbError(text, code, systemError);
}

} // namespace db
