#include "drawing/services/TextHelpers.h"

#include "platform/ui/Notifier.h"
#include "shared/util/ChuoiSo.h"

namespace kp::drawing {

namespace {

std::string trimmed(std::string s) {
    XoaKhoangTrangHaiDau(s);
    return s;
}

} // namespace

void HienThongBao(const std::string& text) { ui::notifier().information("Thông báo", text); }

std::vector<std::string> TachChuoiThanhMang(std::string text, char separator, int count) {
    if (count <= 0) {
        return {};
    }
    std::vector<std::string> parts(static_cast<std::size_t>(count));
    for (int k = 0; k + 1 < count; ++k) {
        XoaKhoangTrangHaiDau(text);
        const std::size_t pos = text.find(separator);
        if (pos == std::string::npos) {
            parts[static_cast<std::size_t>(k)] = text;
            return parts;
        }
        parts[static_cast<std::size_t>(k)] = trimmed(text.substr(0, pos));
        text.erase(0, pos + 1);
    }
    parts.back() = trimmed(text);
    return parts;
}

std::vector<std::string> TachChuoiDemPhan(std::string text, char separator) {
    std::vector<std::string> parts;
    XoaKhoangTrangHaiDau(text);
    while (!text.empty()) {
        const std::size_t pos = text.find(separator);
        if (pos == std::string::npos) {
            parts.push_back(trimmed(text));
            break;
        }
        parts.push_back(trimmed(text.substr(0, pos)));
        text.erase(0, pos + 1);
        XoaKhoangTrangHaiDau(text);
    }
    return parts;
}

} // namespace kp::drawing
