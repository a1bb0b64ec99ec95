/*
 * Gives Qt's own widgets and dialogs Vietnamese texts in two independent ways. VietnameseQtTexts
 * answers Qt's text lookups from a table built at first use, with a prefix rule for paper sizes,
 * and returns a null string for what it does not know. VietnameseFileDialogs watches events: when
 * a file dialog is polished it gets a proxy model that reformats dates and sizes, and when it is
 * shown its columns are widened to fit the translated headings. Polish comes before Show, so the
 * widening already works on the proxy.
 */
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
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace kp {

namespace {

using Key = std::pair<std::string, std::string>; // context, source text

// The context is part of the key because one English text can need different words: "Open" is "Mở"
// on a standard button but "Mở tệp" in the file dialog, and "Portrait" is "Trang dọc" in the
// preview but "Dọc" in the page setup. The source text must match byte for byte, with its
// ampersand, colon, line breaks and case, so "&Open" and "Open" are two keys. A text that differs
// in one character is not found and stays in English.
const std::map<Key, const char*>& texts() {
    // The lambda fills a plain map with loops and the result becomes the constant table. This
    // happens once, at the first lookup; later lookups only search it.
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
            // The ampersand marks the access key, and the translation places it anew: the two Yes
            // and two No buttons, which can stand side by side, answer to C, K, T and H. Keep them
            // different when changing a text. Assignment through operator[] means that a later
            // entry with the same key replaces an earlier one.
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
            // Qt puts the file name in place of %1 after the translation, so each translated text
            // has to keep the marker; without it the question would not say which file is meant.
            // The blank at the end of "Show " belongs to the key, and without it the lookup would
            // miss.
            m[{"QFileDialog", en}] = vi;
        }
        // The model asks under its own class name, so "My Computer" needs an entry here as well as
        // among the dialog's texts.
        for (const auto& [en, vi] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Name", "Tên"},
                 {"Size", "Kích thước"},
                 {"Type", "Kiểu"},
                 {"Date Modified", "Ngày sửa"},
                 {"Computer", "Máy tính"},
                 {"My Computer", "Máy tính"}}) {
            // These are the column headings that hienDuTieuDeCot measures later. A longer
            // translation needs no width set by hand, because the columns are fitted to whatever
            // text stands here.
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
            // In "%1 File" the marker moves behind the noun, as Vietnamese word order asks: "PDF
            // File" becomes "Tệp PDF". Qt fills markers by number and not by position, so a
            // translation is free to move them.
            m[{"QAbstractFileIconProvider", en}] = vi;
        }
        // The print dialog and the print preview.
        struct Text {
            // The Qt class that asks for the text. It is repeated in each row because one dialog
            // draws on several classes: the print dialog takes its texts from QPrintDialog,
            // QPrintWidget and QPrintSettingsOutput among others, and a row under the wrong one is
            // never found.
            const char* context;
            const char* en;
            const char* vi;
        };
        // Strings on neighbouring source lines join into one key, so the blank at the end of a
        // piece counts: the page range hint matches only as the whole sentence. Rows that look
        // alike can both be needed, as "Page setup" and "Page Setup" of the preview, which differ
        // in case. Non-ASCII keys such as the Pica unit are compared as UTF-8 bytes, so the file
        // has to stay in UTF-8.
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
            // The title Qt gives its page setup dialog, shown from the print preview and the printer's properties.
            {"QPrintPreviewDialog", "Page Setup", "Thiết lập trang"},
            {"QPrintDialog", "Print To File ...", "In ra tệp ..."},
            // The printer's properties: its tabs, the page setup in them and the print job's options.
            {"QPrintPropertiesDialog", "Printer Properties", "Thuộc tính máy in"},
            {"QPrintPropertiesDialog", "Job Options", "Tùy chọn lệnh in"},
            {"QPrintPropertiesWidget", "Page", "Trang"},
            {"QPrintPropertiesWidget", "Advanced", "Nâng cao"},
            {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
             "Một số tùy chọn mâu thuẫn nhau. Hãy sửa lại."},
            {"QPageSetupWidget", "Paper", "Giấy"},
            {"QPageSetupWidget", "Page size:", "Khổ giấy:"},
            {"QPageSetupWidget", "Width:", "Rộng:"},
            {"QPageSetupWidget", "Height:", "Cao:"},
            {"QPageSetupWidget", "Paper source:", "Khay giấy:"},
            {"QPageSetupWidget", "Orientation", "Hướng giấy"},
            {"QPageSetupWidget", "Portrait", "Dọc"},
            {"QPageSetupWidget", "Landscape", "Ngang"},
            {"QPageSetupWidget", "Reverse landscape", "Ngang, lật ngược"},
            {"QPageSetupWidget", "Reverse portrait", "Dọc, lật ngược"},
            {"QPageSetupWidget", "Margins", "Lề"},
            {"QPageSetupWidget", "top margin", "lề trên"},
            {"QPageSetupWidget", "left margin", "lề trái"},
            {"QPageSetupWidget", "right margin", "lề phải"},
            {"QPageSetupWidget", "bottom margin", "lề dưới"},
            {"QPageSetupWidget", "Page Layout", "Bố trí trang"},
            {"QPageSetupWidget", "Page order:", "Thứ tự trang:"},
            {"QPageSetupWidget", "Pages per sheet:", "Số trang mỗi tờ:"},
            {"QPageSetupWidget", "Millimeters (mm)", "Milimét (mm)"},
            {"QPageSetupWidget", "Inches (in)", "Inch (in)"},
            {"QPageSetupWidget", "Points (pt)", "Điểm (pt)"},
            {"QPageSetupWidget", "Pica (P̸)", "Pica, 12 điểm (P̸)"},
            {"QPageSetupWidget", "Didot (DD)", "Điểm Didot (DD)"},
            {"QPageSetupWidget", "Cicero (CC)", "Cicero, 12 điểm Didot (CC)"},
            {"QPageSetupWidget", "Custom", "Tự đặt"},
            {"QPrintDialog", "Left to Right, Top to Bottom", "Trái sang phải, trên xuống dưới"},
            {"QPrintDialog", "Left to Right, Bottom to Top", "Trái sang phải, dưới lên trên"},
            {"QPrintDialog", "Right to Left, Bottom to Top", "Phải sang trái, dưới lên trên"},
            {"QPrintDialog", "Right to Left, Top to Bottom", "Phải sang trái, trên xuống dưới"},
            {"QPrintDialog", "Bottom to Top, Left to Right", "Dưới lên trên, trái sang phải"},
            {"QPrintDialog", "Bottom to Top, Right to Left", "Dưới lên trên, phải sang trái"},
            {"QPrintDialog", "Top to Bottom, Left to Right", "Trên xuống dưới, trái sang phải"},
            {"QPrintDialog", "Top to Bottom, Right to Left", "Trên xuống dưới, phải sang trái"},
            {"QCupsJobWidget", "Job", "Lệnh in"},
            {"QCupsJobWidget", "Job Control", "Điều khiển lệnh in"},
            {"QCupsJobWidget", "Scheduled printing:", "Hẹn giờ in:"},
            {"QCupsJobWidget", "Billing information:", "Thông tin tính phí:"},
            {"QCupsJobWidget", "Job priority:", "Mức ưu tiên:"},
            {"QCupsJobWidget", "Banner Pages", "Trang bìa"},
            {"QCupsJobWidget", "Banner page at start", "Trang bìa đầu"},
            {"QCupsJobWidget", "Banner page at end", "Trang bìa cuối"},
            {"QCupsJobWidget", "Start:", "Đầu:"},
            {"QCupsJobWidget", "End:", "Cuối:"},
            {"QCupsJobWidget", "Print Immediately", "In ngay"},
            {"QCupsJobWidget", "Hold Indefinitely", "Giữ lại, chưa in"},
            {"QCupsJobWidget", "Day (06:00 to 17:59)", "Ban ngày (06:00 đến 17:59)"},
            {"QCupsJobWidget", "Night (18:00 to 05:59)", "Ban đêm (18:00 đến 05:59)"},
            {"QCupsJobWidget", "Second Shift (16:00 to 23:59)", "Ca hai (16:00 đến 23:59)"},
            {"QCupsJobWidget", "Third Shift (00:00 to 07:59)", "Ca ba (00:00 đến 07:59)"},
            {"QCupsJobWidget", "Weekend (Saturday to Sunday)", "Cuối tuần (thứ bảy đến chủ nhật)"},
            {"QCupsJobWidget", "Specific Time", "Vào giờ chọn sẵn"},
            {"QCupsJobWidget", "None", "Không"},
            {"QCupsJobWidget", "Standard", "Thường"},
            {"QCupsJobWidget", "Unclassified", "Không mật"},
            {"QCupsJobWidget", "Confidential", "Lưu hành nội bộ"},
            {"QCupsJobWidget", "Classified", "Mật"},
            {"QCupsJobWidget", "Secret", "Tối mật"},
            {"QCupsJobWidget", "Top Secret", "Tuyệt mật"},
            // The font dialog (the view settings' font).
            {"QFontDialog", "Select Font", "Chọn phông chữ"},
            {"QFontDialog", "&Font", "&Phông chữ"},
            {"QFontDialog", "Font st&yle", "&Kiểu chữ"},
            {"QFontDialog", "&Size", "&Cỡ chữ"},
            {"QFontDialog", "Effects", "Hiệu ứng"},
            {"QFontDialog", "Stri&keout", "&Gạch ngang"},
            {"QFontDialog", "&Underline", "Gạch &dưới"},
            {"QFontDialog", "Sample", "Mẫu"},
            {"QFontDialog", "Wr&iting System", "&Hệ chữ viết"},
            {"QFontDatabase", "Any", "Mọi hệ chữ"},
            {"QFontDatabase", "Latin", "Latinh"},
            {"QFontDatabase", "Greek", "Hy Lạp"},
            {"QFontDatabase", "Cyrillic", "Kirin"},
            {"QFontDatabase", "Hebrew", "Do Thái"},
            {"QFontDatabase", "Arabic", "Ả Rập"},
            {"QFontDatabase", "Thai", "Thái"},
            {"QFontDatabase", "Lao", "Lào"},
            {"QFontDatabase", "Khmer", "Khơ me"},
            {"QFontDatabase", "Simplified Chinese", "Hán giản thể"},
            {"QFontDatabase", "Traditional Chinese", "Hán phồn thể"},
            {"QFontDatabase", "Japanese", "Nhật"},
            {"QFontDatabase", "Korean", "Hàn"},
            {"QFontDatabase", "Vietnamese", "Tiếng Việt"},
            {"QFontDatabase", "Symbol", "Ký hiệu"},
            {"QFontDatabase", "Normal", "Thường"},
            {"QFontDatabase", "Italic", "Nghiêng"},
            {"QFontDatabase", "Oblique", "Xiên"},
            {"QFontDatabase", "Bold", "Đậm"},
            {"QFontDatabase", "Light", "Mảnh"},
            // Details in a message box, the scroll buttons of a tab row, the file dialog's places.
            {"QMessageBox", "Show Details...", "Xem chi tiết..."},
            {"QMessageBox", "Hide Details...", "Ẩn chi tiết..."},
            {"QTabBar", "Scroll Left", "Cuộn sang trái"},
            {"QTabBar", "Scroll Right", "Cuộn sang phải"},
            {"QFileDialog", "List of places and bookmarks", "Danh sách các nơi hay dùng"},
            // The context menus of the spin boxes and the scroll bars.
            {"QAbstractSpinBox", "&Select All", "&Chọn tất cả"},
            {"QAbstractSpinBox", "&Step up", "Tăng lê&n"},
            {"QAbstractSpinBox", "Step &down", "&Giảm xuống"},
            {"QScrollBar", "Scroll here", "Cuộn tới đây"},
            {"QScrollBar", "Top", "Lên đầu"},
            {"QScrollBar", "Bottom", "Xuống cuối"},
            {"QScrollBar", "Page up", "Lên một trang"},
            {"QScrollBar", "Page down", "Xuống một trang"},
            {"QScrollBar", "Scroll up", "Cuộn lên"},
            {"QScrollBar", "Scroll down", "Cuộn xuống"},
            {"QScrollBar", "Left edge", "Sát bên trái"},
            {"QScrollBar", "Right edge", "Sát bên phải"},
            {"QScrollBar", "Page left", "Sang trái một trang"},
            {"QScrollBar", "Page right", "Sang phải một trang"},
            {"QScrollBar", "Scroll left", "Cuộn sang trái"},
            {"QScrollBar", "Scroll right", "Cuộn sang phải"},
        };
        // The context and the English text are copied into the key, while the translation stays a
        // pointer to its literal, which lives as long as the program. The row for "QFileDialog"
        // joins the entries made above under the same context, and does not replace them.
        for (const Text& t : print) m[{t.context, t.en}] = t.vi;
        // The print dialog's checks; Qt asks some from the dialog and some from its properties window.
        for (const char* context : {"QPrintDialog", "QUnixPrintWidget", "QPrintPropertiesDialog"}) {
            // The seven texts are entered under each of the three contexts, 21 entries in all, so
            // the translation is found whichever of these classes asks. An entry that Qt never
            // asks for costs only its place in the map.
            for (const auto& [en, vi] : std::initializer_list<std::pair<const char*, const char*>>{
                     {"Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one of those "
                      "options off.",
                      "Không dùng được cùng lúc \"Số trang mỗi tờ\" và \"Nhóm trang\".\nHãy tắt một trong hai."},
                     {"%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to "
                      "define ranges and make sure ranges do not intersect with each other.",
                      "%1 không đúng cách ghi. Hãy dùng ',' để ngăn các trang và khoảng trang, '-' để ghi một "
                      "khoảng, và các khoảng không được chồng lên nhau."},
                     {"Invalid Pages Definition", "Các trang ghi sai"},
                     {"There are conflicts in duplex settings. Do you want to fix them?",
                      "Thiết lập in hai mặt mâu thuẫn nhau. Sửa lại?"},
                     {"Duplex Settings Conflicts", "Thiết lập in hai mặt mâu thuẫn"},
                     {"Page Setup Conflicts", "Thiết lập trang mâu thuẫn"},
                     {"Advanced Option Conflicts", "Tùy chọn nâng cao mâu thuẫn"}}) {
                // Quotes, commas and the line break inside these messages are part of the key. In
                // the syntax message %1 has to survive in the translation, since Qt puts the
                // faulty page list there.
                m[{context, en}] = vi;
            }
        }
        // The context menus of the edit fields.
        for (const char* context : {"QLineEdit", "QWidgetTextControl"}) {
            // QLineEdit covers one-line fields; QWidgetTextControl is the class behind QTextEdit
            // and other rich text widgets, whose menu has the same commands. Eight texts under two
            // contexts give 16 entries.
            for (const auto& [en, vi] : std::initializer_list<std::pair<const char*, const char*>>{
                     {"&Undo", "&Hoàn tác"},
                     {"&Redo", "&Làm lại"},
                     {"Cu&t", "Cắ&t"},
                     {"&Copy", "&Sao chép"},
                     {"&Paste", "&Dán"},
                     {"Delete", "Xóa"},
                     {"Select All", "Chọn tất cả"},
                     {"Copy &Link Location", "Sao chép địa chỉ &liên kết"}}) {
                // "Select All" has no ampersand here, whereas the spin box asks for "&Select All"
                // under its own context. That text has its own row in the print table above, so a
                // change of wording has to be made in both places.
                m[{context, en}] = vi;
            }
        }
        return m;
    }();
    // The table is static, so the reference and the pointers in it stay valid after the call, and
    // translate can use them without copying the map.
    return t;
}

} // namespace

namespace {

// The file model's list with the date of change and the size in the program's form.
class FileListInVietnamese : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Changes only what two columns display: column 1 of QFileSystemModel is the size and column 3
    // the date of change. The rows and the data of the source model are untouched, and sorting is
    // passed on to that model, which compares the real sizes and dates and not these texts.
    QVariant data(const QModelIndex& index, int role) const override {
        // The cast gives null when no source is set yet or when it is another kind of model; the
        // call then falls through to the plain proxy answer.
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Icons, alignment, file paths and the editing text come through other roles and must pass
        // unchanged, because the dialog uses them for more than display.
        if (files && role == Qt::DisplayRole && index.isValid()) {
            // An index belongs to the model that made it. The file model understands only its own,
            // so the proxy's index is mapped before lastModified, isDir or size is asked.
            const QModelIndex source = mapToSource(index);
            // The fixed pattern puts the day before the month and uses a 24-hour clock, so two in
            // the afternoon reads 14:00 whatever form the system's locale prefers.
            if (index.column() == 3)
                return QLocale().toString(files->lastModified(source), QStringLiteral("dd/MM/yyyy HH:mm"));
            // Folders are left to the base class, which gives the file model's own text for them.
            // For files the traditional format divides by 1024 but writes kB: 1536 bytes give 1.5
            // kB, with the decimal mark of the default locale. The 1 in the call is the number of
            // decimals.
            if (index.column() == 1 && !files->isDir(source))
                return QLocale().formattedDataSize(files->size(source), 1, QLocale::DataSizeTraditionalFormat);
        }
        // The answer for names, kinds, folder sizes and the other roles, just as the source model
        // gives it.
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

namespace {

// Widens each column of the file list to show its whole Vietnamese head ("Kích thước" is longer than "Size",
// for which Qt sizes the column), the sort arrow and the margins included.
void hienDuTieuDeCot(QFileDialog* dialog) {
    // The search goes through all levels of child widgets, so the header inside the dialog's
    // detail view is found without knowing its name. A dialog that has no such child, as when the
    // platform draws its own, is left as it is.
    for (auto* header : dialog->findChildren<QHeaderView*>()) {
        const QAbstractItemModel* model = header->model();
        // A header without a model has no headings to measure, and a vertical one has row heights
        // where this function sets widths.
        if (!model || header->orientation() != Qt::Horizontal) continue;
        const QFontMetrics fm(header->font());
        // The space a heading needs besides its text: a margin on both sides, the sort arrow and 8
        // pixels to spare. With a margin of 4 and an arrow of 12, for example, that is 2 * 4 + 12
        // + 8 = 28 pixels.
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                            header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + 8;
        int widest = 0;
        // The headings are read from the header's own model, so they are measured in the language
        // in which they will be drawn.
        for (int c = 0; c < model->columnCount(); ++c) {
            // With the 28 pixels of the example above, a heading 60 pixels wide asks for a column
            // of 88.
            const int w = fm.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString()) + margins;
            widest = std::max(widest, w);
            // Columns are only ever widened. One that is wide enough already, such as a roomy name
            // column, keeps its width, and running the function again changes nothing more.
            if (header->sectionSize(c) < w) header->resizeSection(c, w);
        }
        // The minimum holds for every column of the header, not for a single one, so it is set
        // after the loop, when the widest need is known. From then on no column can be dragged
        // narrower than the longest heading requires. A larger minimum set earlier is kept.
        header->setMinimumSectionSize(std::max(header->minimumSectionSize(), widest));
    }
}

} // namespace

// Works for the objects on which this filter is installed; installed on the application, it sees
// the events of every widget. The casts single out file dialogs, and other objects pass through
// without any change.
bool VietnameseFileDialogs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish) {
        // Qt polishes a widget before it is first shown, so the proxy is in place when the list
        // appears. A proxy the dialog already has is respected, since replacing it would lose
        // whatever it filters or sorts. The new one is a child of the dialog and is deleted with
        // it.
        if (auto* dialog = qobject_cast<QFileDialog*>(watched); dialog && !dialog->proxyModel())
            dialog->setProxyModel(new FileListInVietnamese(dialog));
    } else if (event->type() == QEvent::Show) {
        // Runs at each showing and not only at the first; since widths only grow, the repetition
        // does no harm. The columns and their translated headings exist by this time, which the
        // measuring depends on.
        if (auto* dialog = qobject_cast<QFileDialog*>(watched)) hienDuTieuDeCot(dialog);
    }
    // The base class returns false, so the event goes on to the dialog. Returning true would
    // swallow Polish or Show, and the dialog would miss its own handling of them.
    return QObject::eventFilter(watched, event);
}

// Qt calls this for each text it is about to show. The disambiguation and the plural number are
// unnamed because they play no part: the same context and source text give the same answer
// whatever they are.
QString VietnameseQtTexts::translate(const char* context, const char* sourceText, const char*, int) const {
    // A std::string must not be built from a null pointer, so such a call is answered as unknown
    // before the key is made.
    if (!context || !sourceText) return {};
    const auto& t = texts();
    // The exact table comes first; only a text it lacks reaches the paper size rule below.
    auto it = t.find({context, sourceText});
    if (it != t.end())
        return QString::fromUtf8(it->second);
    // The paper sizes keep their standard names (A4, Letter, JIS B5 ...); only the kinds of paper are words.
    if (std::strcmp(context, "QPageSize") == 0) {
        // Converted once, before the loop, because the text is compared with several prefixes and
        // its rest is kept.
        const QString text = QString::fromUtf8(sourceText);
        for (const auto& [en, vi] :
             std::initializer_list<std::pair<const char*, const char*>>{{"Envelope ", "Phong bì "},
                                                                        {"Double Postcard", "Bưu thiếp đôi"},
                                                                        {"Postcard", "Bưu thiếp"},
                                                                        {"Fan-fold US", "Giấy gấp Mỹ"},
                                                                        {"Fan-fold German Legal", "Giấy gấp Đức Legal"},
                                                                        {"Fan-fold German", "Giấy gấp Đức"},
                                                                        {"Architect ", "Kiến trúc "},
                                                                        {"Custom", "Tự đặt"}}) {
            // Only the start is translated and the rest is carried over: "Envelope B5" matches
            // "Envelope ", nine characters, and becomes "Phong bì " followed by "B5". "A4" starts
            // with none of the prefixes and falls through. The prefixes are plain ASCII, so
            // strlen, which counts bytes, also gives the number of characters to skip.
            if (text.startsWith(QLatin1String(en)))
                return QString::fromUtf8(vi) + text.mid(int(std::strlen(en)));
        }
    }
    // The string has to be null and not merely empty: Qt takes null to mean that this translator
    // has no answer, asks the next one and finally shows the English text. An empty but non-null
    // string would be shown as a blank label.
    return {};
}

} // namespace kp
