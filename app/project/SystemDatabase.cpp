#include "app/project/SystemDatabase.h"

#include "platform/ui/Notifier.h"
#include "shared/db/DbError.h"
#include "shared/db/FileChecks.h"

namespace kp {

std::unique_ptr<db::Connection> moTepHeThong(const std::string& tepHeThong, std::string& loi,
                                             const std::string& loiKhuyen) {
    std::unique_ptr<db::Connection> c;
    std::string lyDo;
    if (!db::FileExistsSafe(tepHeThong)) {
        lyDo = "Tệp không tồn tại";
    } else {
        // The database layer shows its failures as they happen; here the caller words the one message.
        ui::SilentNotifier quiet;
        ui::ScopedNotifier scope(quiet);
        try {
            c = db::Connection::open(tepHeThong, db::OpenMode::ReadWrite);
        } catch (const db::DbError& e) {
            lyDo = e.what();
            const std::string tenTep = ": " + tepHeThong; // the file is named once, at the head
            if (lyDo.size() > tenTep.size() && lyDo.ends_with(tenTep)) lyDo.resize(lyDo.size() - tenTep.size());
        }
    }
    if (!c) loi = "Có lỗi khi mở tệp hệ thống: " + tepHeThong + "\r" + lyDo + "\r" + loiKhuyen;
    return c;
}

} // namespace kp
