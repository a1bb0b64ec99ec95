// The plan model from a result database of the sibling analysis program.

#include "drawing/Norvikcad.h"
#include "shared/util/ThongBao.h"

#include "drawing/services/FileVesk.h"
#include "platform/files/LockedFolder.h"
#include "platform/jet/JetChildProcess.h"
#include "platform/jet/JetHeader.h"
#include "platform/ui/Notifier.h"

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace norvikcad {

namespace {

void thongBaoLoi(const std::string& what) {
    ui::notifier().error(kp::kThongBao, "Có lỗi khi đọc cơ sở dữ liệu kết quả: " + what);
}

} // namespace

bool DocDuLieuFileVesk(LibraryState& state, const std::string& path, double scale) {
    try {
        if (!jet::isJetFile(path)) return kp::drawing::docDuLieuFileVesk(state, path, scale);
        // A Jet file is read only through its SQLite copy, made in a child process into a private folder
        // that goes with everything in it when this call ends.
        files::LockedFolder folder((std::filesystem::temp_directory_path() / "kp-vesk-XXXXXX").string());
        if (!folder.valid()) throw std::runtime_error("không tạo được thư mục tạm để chuyển đổi " + path);
        const std::string copy = folder.path() + "/ketqua.sqlite";
        std::string error;
        if (!jet::convertJetInChildProcess(path, copy, jet::ConverterLimits{}, error)) throw std::runtime_error(error);
        return kp::drawing::docDuLieuFileVesk(state, copy, scale);
    } catch (const std::exception& e) {
        thongBaoLoi(e.what());
    } catch (...) {
        thongBaoLoi(path);
    }
    return false;
}

} // namespace norvikcad
