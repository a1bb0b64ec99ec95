#pragma once
// How an export of the drawing library ends on an error: the user is told which export failed and why, and
// the export answers false; no exception leaves the library.

#include "shared/util/ThongBao.h"
#include "platform/ui/Notifier.h"

#include <exception>
#include <string>
#include <type_traits>

namespace norvikcad::detail {

// Runs the body of the export `exportName` and gives its answer (true for a body that answers nothing). An
// exception ends it with false after "Lỗi trong <export>: <what>" ("Lỗi trong <export>" for an exception
// that says nothing) is shown; what the body changed before it stays as it is.
template <typename Body> bool guardedExport(const char* exportName, Body&& body) {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body&>>) {
            body();
            return true;
        } else {
            return body();
        }
    } catch (const std::exception& e) {
        ui::notifier().error(kp::kThongBao, std::string("Lỗi trong ") + exportName + ": " + e.what());
    } catch (...) {
        ui::notifier().error(kp::kThongBao, std::string("Lỗi trong ") + exportName);
    }
    return false;
}

} // namespace norvikcad::detail
