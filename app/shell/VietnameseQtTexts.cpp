#include "app/shell/VietnameseQtTexts.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStyle>

#include <algorithm>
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
                 {"All files (*)", "Mọi tệp (*)"},
                 {"%1 already exists.\nDo you want to replace it?", "%1 đã có.\nGhi đè lên tệp này?"},
                 {"Are you sure you want to delete '%1'?", "Xóa '%1'?"},
                 {"%1\nFile not found.\nPlease verify the correct file name was given.",
                  "%1\nKhông tìm thấy tệp.\nHãy kiểm tra lại tên tệp."},
                 {"%1\nDirectory not found.\nPlease verify the correct directory name was given.",
                  "%1\nKhông tìm thấy thư mục.\nHãy kiểm tra lại tên thư mục."},
                 {"'%1' is write protected.\nDo you want to delete it anyway?",
                  "'%1' đang được bảo vệ chống ghi.\nVẫn xóa?"},
                 {"Could not delete directory.", "Không xóa được thư mục."},
                 {"Show ", "Hiện cột "},
                 {"Remove", "Bỏ khỏi danh sách"}}) {
            m[{"QFileDialog", en}] = vi;
        }
        for (const auto& [en, vi] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Name", "Tên"},
                 {"Size", "Kích thước"},
                 {"Type", "Kiểu"},
                 {"Date Modified", "Ngày sửa"},
                 {"Computer", "Máy tính"},
                 {"My Computer", "Máy tính"}}) {
            m[{"QFileSystemModel", en}] = vi;
        }
        // The kinds in the file list's "Kiểu" column (a file's own kind comes from the system's type names).
        for (const auto& [en, vi] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Drive", "Ổ đĩa"},
                 {"Folder", "Thư mục"},
                 {"File Folder", "Thư mục"},
                 {"File", "Tệp"},
                 {"%1 File", "Tệp %1"},
                 {"Shortcut", "Lối tắt"},
                 {"Alias", "Lối tắt"},
                 {"Unknown", "Không rõ"}}) {
            m[{"QAbstractFileIconProvider", en}] = vi;
        }
        // The print dialog and the print preview.
        struct Text {
            const char* context;
            const char* en;
            const char* vi;
        };
        static const Text print[] = {
            {"QPrintDialog", "Print", "In ấn"},
            {"QPrintDialog", "&Print", "&In"},
            {"QPrintDialog", "&Options >>", "&Tùy chọn >>"},
            {"QPrintDialog", "&Options <<", "&Tùy chọn <<"},
            {"QPrintDialog", "Print to File (PDF)", "In ra tệp PDF"},
            {"QPrintDialog", "Local file", "Tệp trên máy"},
            {"QPrintDialog", "Write PDF file", "Ghi tệp PDF"},
            {"QPrintDialog", "All Pages", "Mọi trang"},
            {"QPrintDialog", "Odd Pages", "Trang lẻ"},
            {"QPrintDialog", "Even Pages", "Trang chẵn"},
            {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.",
             "%1 là một thư mục.\nHãy chọn tên tệp khác."},
            {"QPrintDialog", "File %1 is not writable.\nPlease choose a different file name.",
             "Không ghi được tệp %1.\nHãy chọn tên tệp khác."},
            {"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?", "%1 đã có.\nGhi đè lên tệp này?"},
            {"QPrintSettingsOutput",
             "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
             "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
             "Nhập các trang hoặc khoảng trang, cách nhau bởi dấu phẩy. Một khoảng là hai số nối bằng dấu gạch "
             "ngang. Ví dụ: 3,5-7,9 in các trang 3, 5, 6, 7 và 9."},
            {"QPrintDialog", "There are conflicts in page setup options. Do you want to fix them?",
             "Các tùy chọn thiết lập trang mâu thuẫn nhau. Sửa lại?"},
            {"QPrintDialog", "There are conflicts in some advanced options. Do you want to fix them?",
             "Một số tùy chọn nâng cao mâu thuẫn nhau. Sửa lại?"},
            {"QPrintWidget", "Printer", "Máy in"},
            {"QPrintWidget", "&Name:", "&Tên:"},
            {"QPrintWidget", "P&roperties", "&Thuộc tính"},
            {"QPrintWidget", "Location:", "Vị trí:"},
            {"QPrintWidget", "Preview", "Xem trước"},
            {"QPrintWidget", "Type:", "Loại:"},
            {"QPrintWidget", "Output &file:", "Tệp &in ra:"},
            {"QPrintSettingsOutput", "Copies", "Số bản"},
            {"QPrintSettingsOutput", "Copies:", "Số bản:"},
            {"QPrintSettingsOutput", "Collate", "Xếp theo bộ"},
            {"QPrintSettingsOutput", "Reverse", "In ngược thứ tự"},
            {"QPrintSettingsOutput", "Options", "Tùy chọn"},
            {"QPrintSettingsOutput", "Color Mode", "Chế độ màu"},
            {"QPrintSettingsOutput", "Color", "Màu"},
            {"QPrintSettingsOutput", "Grayscale", "Thang xám"},
            {"QPrintSettingsOutput", "Double Sided Printing", "In hai mặt"},
            {"QPrintSettingsOutput", "Off", "Tắt"},
            {"QPrintSettingsOutput", "Long side binding", "Lật theo cạnh dài"},
            {"QPrintSettingsOutput", "Short side binding", "Lật theo cạnh ngắn"},
            {"QPrintSettingsOutput", "Print range", "Phạm vi in"},
            {"QPrintSettingsOutput", "Print all", "In tất cả"},
            {"QPrintSettingsOutput", "Pages from", "Từ trang"},
            {"QPrintSettingsOutput", "to", "đến"},
            {"QPrintSettingsOutput", "Pages", "Các trang"},
            {"QPrintSettingsOutput", "Current Page", "Trang hiện tại"},
            {"QPrintSettingsOutput", "Selection", "Phần đang chọn"},
            {"QPrintSettingsOutput", "Output Settings", "Thiết lập bản in"},
            {"QPrintSettingsOutput", "Page Set:", "Nhóm trang:"},
            {"QPrintPreviewDialog", "Print Preview", "Xem trước khi in"},
            {"QPrintPreviewDialog", "Next page", "Trang sau"},
            {"QPrintPreviewDialog", "Previous page", "Trang trước"},
            {"QPrintPreviewDialog", "First page", "Trang đầu"},
            {"QPrintPreviewDialog", "Last page", "Trang cuối"},
            {"QPrintPreviewDialog", "Fit width", "Vừa chiều rộng"},
            {"QPrintPreviewDialog", "Fit page", "Vừa trang"},
            {"QPrintPreviewDialog", "Zoom in", "Phóng to"},
            {"QPrintPreviewDialog", "Zoom out", "Thu nhỏ"},
            {"QPrintPreviewDialog", "Portrait", "Trang dọc"},
            {"QPrintPreviewDialog", "Landscape", "Trang ngang"},
            {"QPrintPreviewDialog", "Show single page", "Từng trang"},
            {"QPrintPreviewDialog", "Show facing pages", "Hai trang cạnh nhau"},
            {"QPrintPreviewDialog", "Show overview of all pages", "Tất cả các trang"},
            {"QPrintPreviewDialog", "Print", "In"},
            {"QPrintPreviewDialog", "Page setup", "Thiết lập trang"},
            {"QPrintPreviewDialog", "Export to PDF", "Xuất ra tệp PDF"},
        };
        for (const Text& t : print) m[{t.context, t.en}] = t.vi;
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

namespace {

// The file model's list with the date of change and the size in the program's form.
class FileListInVietnamese : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole && index.isValid()) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == 3)
                return QLocale().toString(files->lastModified(source), QStringLiteral("dd/MM/yyyy HH:mm"));
            if (index.column() == 1 && !files->isDir(source))
                return QLocale().formattedDataSize(files->size(source), 1, QLocale::DataSizeTraditionalFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

namespace {

// Widens each column of the file list to show its whole Vietnamese head ("Kích thước" is longer than "Size",
// for which Qt sizes the column), the sort arrow and the margins included.
void hienDuTieuDeCot(QFileDialog* dialog) {
    for (auto* header : dialog->findChildren<QHeaderView*>()) {
        const QAbstractItemModel* model = header->model();
        if (!model || header->orientation() != Qt::Horizontal) continue;
        const QFontMetrics fm(header->font());
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                            header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + 8;
        int widest = 0;
        for (int c = 0; c < model->columnCount(); ++c) {
            const int w = fm.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString()) + margins;
            widest = std::max(widest, w);
            if (header->sectionSize(c) < w) header->resizeSection(c, w);
        }
        header->setMinimumSectionSize(std::max(header->minimumSectionSize(), widest));
    }
}

} // namespace

bool VietnameseFileDialogs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish) {
        if (auto* dialog = qobject_cast<QFileDialog*>(watched); dialog && !dialog->proxyModel())
            dialog->setProxyModel(new FileListInVietnamese(dialog));
    } else if (event->type() == QEvent::Show) {
        if (auto* dialog = qobject_cast<QFileDialog*>(watched)) hienDuTieuDeCot(dialog);
    }
    return QObject::eventFilter(watched, event);
}

QString VietnameseQtTexts::translate(const char* context, const char* sourceText, const char*, int) const {
    if (!context || !sourceText) return {};
    const auto& t = texts();
    auto it = t.find({context, sourceText});
    return it == t.end() ? QString() : QString::fromUtf8(it->second);
}

} // namespace kp
