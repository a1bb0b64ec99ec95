#include "app/shell/VietnameseQtTexts.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace kp {

namespace {

using Key = std::pair<std::string, std::string>; // context, source text

const std::map<Key, const char*>& texts() {
    static const std::map<Key, const char*> t = [] {
        std::map<Key, const char*> m;
        // Standard buttons (message boxes, button boxes, the file dialog's Cancel).
        for (const auto& [en, vi] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"OK", "Đồng ý"},
                 {"&Yes", "&Có"},
                 {"&No", "&Không"},
                 {"Yes to &All", "Có với &tất cả"},
                 {"N&o to All", "K&hông với tất cả"},
                 {"Cancel", "Hủy bỏ"},
                 {"Close", "Đóng"},
                 {"Save", "Ghi"},
                 {"Save All", "Ghi tất cả"},
                 {"Open", "Mở"},
                 {"Don't Save", "Không ghi"},
                 {"Close without Saving", "Đóng và không ghi"},
                 {"Discard", "Bỏ thay đổi"},
                 {"Apply", "Áp dụng"},
                 {"Reset", "Đặt lại"},
                 {"Restore Defaults", "Trả về mặc định"},
                 {"Help", "Trợ giúp"},
                 {"Abort", "Dừng"},
                 {"Retry", "Thử lại"},
                 {"Ignore", "Bỏ qua"}}) {
            m[{"QPlatformTheme", en}] = vi;
        }
        // The file dialog of Qt.
        for (const auto& [en, vi] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Look in:", "Tìm trong:"},
                 {"File &name:", "&Tên tệp:"},
                 {"Files of type:", "Kiểu tệp:"},
                 {"&Open", "&Mở"},
                 {"&Save", "&Ghi"},
                 {"&Choose", "&Chọn"},
                 {"Cancel", "Hủy bỏ"},
                 {"Open", "Mở tệp"},
                 {"Save As", "Ghi với tên khác"},
                 {"Find Directory", "Chọn thư mục"},
                 {"Directory:", "Thư mục:"},
                 {"Back", "Lùi"},
                 {"Go back", "Quay lại"},
                 {"Forward", "Tiến"},
                 {"Go forward", "Đi tiếp"},
                 {"Parent Directory", "Thư mục cha"},
                 {"Go to the parent directory", "Lên thư mục cha"},
                 {"Create New Folder", "Tạo thư mục mới"},
                 {"Create a New Folder", "Tạo thư mục mới"},
                 {"New Folder", "Thư mục mới"},
                 {"&New Folder", "Thư mục &mới"},
                 {"List View", "Danh sách"},
                 {"Change to list view mode", "Xem dạng danh sách"},
                 {"Detail View", "Chi tiết"},
                 {"Change to detail view mode", "Xem dạng chi tiết"},
                 {"Show &hidden files", "Hiện tệp &ẩn"},
                 {"&Delete", "&Xóa"},
                 {"&Rename", "Đổi &tên"},
                 {"Recent Places", "Nơi đã mở"},
                 {"My Computer", "Máy tính"},
                 {"Directories", "Thư mục"},
                 {"Files", "Tệp"},
                 {"Sidebar", "Thanh bên"},
                 {"All Files (*)", "Mọi tệp (*)"},
                 {"%1 already exists.\nDo you want to replace it?", "%1 đã có.\nGhi đè lên tệp này?"},
                 {"Are you sure you want to delete '%1'?", "Xóa '%1'?"}}) {
            m[{"QFileDialog", en}] = vi;
        }
        for (const auto& [en, vi] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Name", "Tên"}, {"Size", "Kích thước"}, {"Type", "Kiểu"}, {"Date Modified", "Ngày sửa"}}) {
            m[{"QFileSystemModel", en}] = vi;
        }
        // The context menus of the edit fields.
        for (const char* context : {"QLineEdit", "QWidgetTextControl"}) {
            for (const auto& [en, vi] : std::initializer_list<std::pair<const char*, const char*>>{
                     {"&Undo", "&Hoàn tác"},
                     {"&Redo", "&Làm lại"},
                     {"Cu&t", "Cắ&t"},
                     {"&Copy", "&Sao chép"},
                     {"&Paste", "&Dán"},
                     {"Delete", "Xóa"},
                     {"Select All", "Chọn tất cả"}}) {
                m[{context, en}] = vi;
            }
        }
        return m;
    }();
    return t;
}

} // namespace

QString VietnameseQtTexts::translate(const char* context, const char* sourceText, const char*, int) const {
    if (!context || !sourceText) return {};
    const auto& t = texts();
    auto it = t.find({context, sourceText});
    return it == t.end() ? QString() : QString::fromUtf8(it->second);
}

} // namespace kp
