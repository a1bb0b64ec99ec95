/*
 * Looks up the Vietnamese message for a run-time error number. The texts sit in one constant table
 * sorted by number; ErrorText finds a row by binary search and ErrorTextNumbers lists the numbers
 * covered. ClsErrHandler::Trap asks here first and falls back on the caller's own description when
 * it gets null. Nothing is allocated or changed by a lookup, so the order of calls does not
 * matter.
 */
#include "com/qpmehl/Qpmehl.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qpmehl {

namespace {

// A plain pair, so that the whole table can be a compile-time constant that needs no set-up at
// program start.
struct Row {
    // The search key. Rows must stay in ascending order with no number twice: a row out of place
    // can be missed by the binary search, and of two equal numbers only the first would ever be
    // found.
    std::int32_t number;
    // Points to a string literal, so it stays valid for the life of the program. A text may hold a
    // line break, written as \r\n like the ones Trap puts in its message box; the row for 3356
    // does.
    const char* text;
};

// The Vietnamese texts of the run time's trappable errors (3 to 746), of the database engine (3078, 3343,
// 3356) and of the OLE container (31001 to 31037), sorted by number. The spellings "qúa" (14) and "ten"
// (320) are the texts' own.
constexpr Row Rows[] = {
    {3, "Trở lại mà không có mệnh đề GoSub."},
    {5, "Việc gọi thủ tục không hợp lệ."},
    {6, "Vượt quá giới hạn của biến."},
    {7, "Vượt quá giới hạn nhớ dành cho đối tượng."},
    {9, "Chỉ số mảng vượt quá giới hạn."},
    {10, "Mảng này được cố định hoặc khoá."},
    {11, "Chia cho 0."},
    {13, "Kiểu không hợp lệ."},
    {14, "Vượt qúa độ lớn cho phép của chuỗi."},
    {16, "Diễn giải quá phức tạp."},
    {17, "Không thể thực hiện được yêu cầu đề ra."},
    {18, "Người dùng làm gián đoạn."},
    {20, "Dùng mệnh đề Resume ngoài vòng kiểm soát của đối tượng Err."},
    {28, "Vượt quá bộ nhớ dành cho một stack."},
    {35, "Thủ tục, Hàm, hoặc Thuộc tính chưa được định nghĩa."},
    {47, "Quá nhiều ứng dụng truy cập thư viện liên kết động."},
    {48, "Xảy ra lỗi khi nạp thư viện liên kết động."},
    {49, "Truyền tham số cho thư viện liên kết động không hợp lệ."},
    {51, "Xảy ra lỗi nội tại."},
    {52, "Tên tệp hoặc chỉ số của tệp không hợp lệ."},
    {53, "Không tìm thấy tệp."},
    {54, "Phương thức truy cập tệp không hợp lệ."},
    {55, "Tệp đã được mở rồi."},
    {57, "Thiết bị vào ra bị lỗi."},
    {58, "Tệp đã tồn tại."},
    {59, "Độ lớn của bản ghi không hợp lệ."},
    {61, "Đĩa đã đầy."},
    {62, "Truy cập vượt quá cuối của tệp."},
    {63, "Vị trí bản ghi không hợp lệ."},
    {67, "Quá nhiều tệp phải mở."},
    {68, "Thiết bị không tồn tại."},
    {70, "Từ chối việc truy cập."},
    {71, "Đĩa chưa sẵn sàng hoạt động."},
    {74, "Không thể đổi tên trên ổ đĩa khác."},
    {75, "Việc truy cập tới tệp với đường dẫn này bị lỗi."},
    {76, "Không tìm thấy đường dẫn."},
    {91, "Chưa tạo tham chiếu được cho đối tượng."},
    {92, "Chưa khởi tạo giá trị cần lặp đầu tiên cho vòng lặp For."},
    {93, "Chuỗi dùng cho việc so sánh không hợp lệ."},
    {94, "Việc dùng giá trị Null không hợp lệ."},
    {97, "Không thể gọi thủ tục có tính chất Friend trong một đối tượng mà đối tượng này không được tham chiếu đến lớp."},
    {98, "Việc gọi một thuộc tính hoặc thủ tục không bao gồm một tham chiếu tới đối tượng riêng biệt."},
    {298, "Không thể nạp được thư viện liên kết động của hệ thống."},
    {320, "Không thể dùng ký tự tượng trưng cho ten tệp đã được chỉ rõ."},
    {321, "Định dạng tệp không hợp lệ."},
    {322, "Không thể tạo được tệp nháp cần thiết."},
    {325, "Định dạng tệp nguồn không hợp lệ."},
    {327, "Không tìm được giá trị dữ liệu đã chỉ ra."},
    {328, "Tham số bất hợp lệ, không thể ghi vào mảng được."},
    {335, "Không thể truy cập vào sổ đăng ký của hệ thống."},
    {336, "Bộ phận này không được đăng ký đúng."},
    {337, "Không tìm được thành phần này."},
    {338, "Thành phần hoạt động không đúng."},
    {360, "Đối tượng đã được nạp."},
    {361, "Không thể nạp hoặc huỷ bỏ đối tượng này."},
    {363, "Điều khiển không được chỉ rõ."},
    {364, "Đối tượng đã bị huỷ bỏ."},
    {365, "Không thể huỷ bỏ đối tượng trong điều kiện này."},
    {368, "Tệp được chỉ ra đã quá cũ, Chương trình cần phiên bản mới hơn thế."},
    {371, "Đối tượng được chỉ ra không thể được sử dụng để hiển thị như một Form chủ."},
    {380, "Giá trị thuộc tính không hợp lệ."},
    {381, "Chỉ số mảng không hợp lệ."},
    {382, "Thuộc tính Set không thể thực hiện được khi chương trình chạy."},
    {383, "Mệnh đề Set không thể sử dụng với thuộc tính chỉ đọc."},
    {385, "Cần thuộc tính chỉ số mảng."},
    {387, "Thủ tục Set không được phép."},
    {393, "Thủ tục Get không thể thực hiện được khi chương trình chạy."},
    {394, "Thủ tục Get không thể thực hiện đối với thuộc tính chỉ đọc."},
    {400, "Form đã được hiển thị, không thể hiện là Form chủ."},
    {402, "Phải giải phóng Form chủ nhất trước tiên."},
    {419, "Không cho phép sử dụng đối tượng."},
    {422, "Thuộc tính không tồn tại."},
    {423, "Thuộc tính hoặc phương thức không tồn tại."},
    {424, "Thiếu đối tượng."},
    {425, "Việc sử dụng đối tượng không hợp lệ."},
    {429, "Không thể tạo hoặc tham chiếu đến đối tượng."},
    {430, "Lớp không hỗ trợ Automation."},
    {432, "Không tìm thấy tệp hợc lớp trong khi Automation đang thực thi."},
    {438, "Đối tượng không hỗ trợ thuộc tính hoặc phương thức này."},
    {440, "Automation bị lỗi."},
    {442, "Việc kết nối tới thư viện kiểu hoặc thư viện đối tượng dành cho xử lý từ xa bị lỗi."},
    {443, "Đối tượng Automation không có giá trị mặc định."},
    {445, "Đối tượng không chấp nhận hành động này."},
    {446, "Đối tượng không hỗ trợ đối số đã được đặt tên."},
    {447, "Đối tượng không hỗ trợ thiết lập hiện hành."},
    {448, "Không được đặt tên cho đối số."},
    {449, "Tham số này không có tính chất lựa chọn hoặc việc truyền thuộc tính không hợp lệ."},
    {450, "Số lượng hoặc thuộc tính tham số được gán không hợp lệ."},
    {451, "Đối tượng không phải là một tập hợp."},
    {452, "Chỉ số không hợp lệ."},
    {453, "Không tìm thấy hàm hoặc thủ tục trong thư viện liên kết động đã chỉ ra."},
    {454, "Không tìm thấy hàm hoặc thủ tục."},
    {455, "Truy cập vào thủ tục, hàm bị khoá."},
    {457, "Khoá này đã được liên kết với một phần tử của tập hợp."},
    {458, "Biến dùng một kiểu dữ liệu mà chương trình không hỗ trợ."},
    {459, "Thành phần này không hỗ trợ sự kiện."},
    {460, "Định dạng của Clipboard không hợp lệ."},
    {461, "Không tìm thấy phương thức hoặc dữ liệu."},
    {462, "Máy chủ không tồn tại hoặc chưa sẵn sàng."},
    {463, "Lớp chưa được đăng ký trên máy mạng cục bộ."},
    {480, "Không đủ bộ nhớ để tạo được ảnh có tính chất AutoRedraw."},
    {481, "Không đúng định dạng của Picture."},
    {482, "Máy in lỗi."},
    {483, "Trình điều khiển máy in không hỗ trợ thuộc tính đã chỉ ra."},
    {484, "Xảy ra lỗi về thông tin máy in do hệ thống cung cấp. Hãy đảm bảo máy in được cài đặt đúng."},
    {485, "Kiểu Picture không hợp lệ."},
    {486, "Không thể in ảnh trên loại máy in hiện tại của bạn."},
    {520, "Không thể giải phóng bộ đệm ( Clipboard )."},
    {521, "Không thể mở bộ đệm ( Clipboard )."},
    {735, "Không thể ghi tệp vào thư mục TEMP."},
    {744, "Chữ cần tìm không tồn tại."},
    {746, "Những gì cần thay thế quá lớn."},
    {3078, "Bộ máy xử lý cơ sở dữ liệu của Microsoft không tìm thấy bảng hoặc truy vấn dữ liệu. Hãy đảm bảo rằng chúng tồn tại hoặc đưa vào đúng tên của chúng."},
    {3343, "Không nhận dạng được kiểu tệp dữ liệu."},
    {3356, "Tệp này đang được mở bởi chính chương trình hoặc một ứng dụng nào đó.\r\nHãy đóng tất cả các chương trình đang mở tệp này. Sau đó thử thực hiện lại chức năng hiện nay."},
    {31001, "Tràn bộ nhớ."},
    {31004, "Đối tượng không tồn tại."},
    {31018, "Lớp chưa được tham chiếu."},
    {31027, "Không thể làm cho đối tượng hoạt động được."},
    {31032, "Không thể tạo đối tượng có khả năng nhúng."},
    {31036, "Xảy ra lỗi trong khi ghi tệp."},
    {31037, "Xảy ra lỗi khi nạp dữ liệu từ tệp."},
};

// Ties the table to the declared count, so adding or removing a row without changing
// ErrorTextCount stops the build. It checks the number of rows only; their order is not tested and
// has to be kept by hand.
static_assert(std::size(Rows) == ErrorTextCount);

} // namespace

// Returns the text for exactly this number, or null when the table has none. The caller must test
// for null before making a string of it, as Trap does, and must not free the pointer.
const char* ErrorText(std::int32_t number) {
    const auto* end = std::end(Rows);
    // Finds the first row whose number is not below the one asked for. The comparison takes a Row
    // on the left and a bare number on the right, the argument order std::lower_bound uses, so no
    // dummy Row has to be built for the search.
    const auto* it = std::lower_bound(std::begin(Rows), end, number, [](const Row& r, std::int32_t n) { return r.number < n; });
    // The row found may be the next higher one, so the number is compared again. Asking for 11
    // stops on row 11 and returns its text; asking for 12 stops on row 13 and gives null. A
    // negative number stops on the first row, 3, and gives null too. For 40000 the search ends
    // past the last row, which is why the end test must come before it->number is read.
    return it != end && it->number == number ? it->text : nullptr;
}

// Gives the covered numbers in table order, which is ascending. The vector is a fresh copy that
// the caller may change freely, and ErrorText returns a text for each number in it.
std::vector<std::int32_t> ErrorTextNumbers() {
    std::vector<std::int32_t> numbers;
    for (const Row& r : Rows) numbers.push_back(r.number);
    return numbers;
}

} // namespace qpmehl
