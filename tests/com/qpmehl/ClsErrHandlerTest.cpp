/*
 * Checks what an error trap shows the user and what it appends to its log file. The fixture swaps
 * in a recording notifier, so each box raised by Trap can be read back as data, and gives each
 * test its own temporary folder for the log. The log tests depend on call order: nothing is
 * written until pFileName has named a file, and the first record in a new file is preceded by the
 * header. The last test leaves the trap aside and checks the table of fixed texts from which both
 * the box and the log take their wording.
 */
#include "com/qpmehl/Qpmehl.h"

#include "platform/ui/RecordingNotifier.h"

#include "../../shared/db/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// Binary mode keeps the \r\n pairs as stored, so the comparisons below see the exact bytes. A file
// that cannot be opened yields an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The adjacent literals are joined first, then the std::string of 66 underscores turns the rest
// into ordinary string concatenation.
const std::string Header = "             DAY LA TEP DO CHINH CHUONG TRINH TAO RA DE GHI LOI\r\n"
                           "TRONG QUA TRINH THUC HIEN CHUONG TRINH DA XAY RA NHUNG LOI SAU\r\n" +
                           std::string(66, '_') + "\r\n\r\n";

// The record as written, with the date and time lines checked by pattern and cut out.
struct Record {
    std::string fixed; // the code, text and place lines
    bool dateAndTimeOk = false;
};

// The order of members matters: guard refers to rec, so rec has to be built before it and outlive
// it. Destruction runs backwards, which releases the handler first and the recorder last.
struct Fixture : ::testing::Test {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard{rec};
    TempFolder tmp;
    std::unique_ptr<qpmehl::ClsErrHandler> h = qpmehl::CreateClsErrHandler();
};

using ErrorHandler = Fixture;

TEST_F(ErrorHandler, NumberZeroShowsAndWritesNothing) {
    // The log is named beforehand, so a missing file afterwards proves that number 0 wrote
    // nothing, not that no log was set.
    h->pFileName(tmp.file("loi.log"));
    h->Trap(0, "không có lỗi", std::string("Dòng : 0. Module : Brantellib.CloseCn"));
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_FALSE(std::filesystem::exists(tmp.file("loi.log")));
}

// The box: title, stop icon, heading, number, the chosen text and the place with their paddings.
TEST_F(ErrorHandler, TheBoxShowsTheTableTextOrTheTrimmedDescription) {
    // Numbers 11, 3356 and 53 have a table text, which wins over the description passed in.
    // Numbers 1 and -1 have none, so the description appears with its outer spaces removed.
    struct Case {
        std::int32_t number;
        std::string description;
        std::string shownText;
    } cases[] = {
        {11, "anything at all", "Chia cho 0."},
        {1, "   Lỗi riêng của khách   ", "Lỗi riêng của khách"},
        {-1, " âm ", "âm"},
        {3356, "x",
         "Tệp này đang được mở bởi chính chương trình hoặc một ứng dụng nào đó.\r\n"
         "Hãy đóng tất cả các chương trình đang mở tệp này. Sau đó thử thực hiện lại chức năng hiện nay."},
        {53, "No such file", "Không tìm thấy tệp."},
    };
    for (const Case& c : cases) {
        // Without this the messages of earlier cases would add up, and the count of one would fail
        // from the second case on.
        rec.clear();
        h->Trap(c.number, c.description, std::string("Dòng : 0. Module : Brantellib.CloseCn"));
        ASSERT_EQ(rec.messages().size(), 1u) << c.number;
        const ui::RecordedMessage& m = rec.messages()[0];
        EXPECT_EQ(m.kind, ui::MessageKind::Error);
        EXPECT_EQ(m.caption, "Cảnh báo !");
        // The number and the place each get a full stop from the box, while the error text is
        // shown as it is. The log writes the same facts with other labels and without those full
        // stops.
        EXPECT_EQ(m.text, "Đã xảy ra lỗi trong quá trình thực hiện chương trình.\r\n"
                          "Mã số lỗi       : " + std::to_string(c.number) + ".\r\n"
                          "Nội dung lỗi  : " + c.shownText + "\r\n"
                          "Vị trí lỗi         : Dòng : 0. Module : Brantellib.CloseCn.")
            << c.number;
    }
}

TEST_F(ErrorHandler, APlaceLeftOutKeepsItsLineAndAPlaceNotSuppliedRemovesIt) {
    // Leaving the argument out is not the same as passing std::nullopt: the first keeps the place
    // line with nothing before its full stop, the second drops the line and the \r\n before it.
    h->Trap(5, "d");
    h->Trap(5, "d", std::nullopt);
    ASSERT_EQ(rec.messages().size(), 2u);
    const std::string common = "Đã xảy ra lỗi trong quá trình thực hiện chương trình.\r\n"
                               "Mã số lỗi       : 5.\r\n"
                               "Nội dung lỗi  : Việc gọi thủ tục không hợp lệ.";
    EXPECT_EQ(rec.messages()[0].text, common + "\r\nVị trí lỗi         : .");
    EXPECT_EQ(rec.messages()[1].text, common);
}

TEST_F(ErrorHandler, TheLogGetsItsHeaderOnceAndOneRecordPerError) {
    const std::string log = tmp.file("nhật ký lỗi.log");
    h->pAppPath("/opt/kelvane");
    h->Trap(53, "No such file", std::string("Dòng : 0. Module : Brantellib.CloseCn"));
    h->Trap(-1, "  Lỗi âm  ", std::string()); // before the log is named: nothing written
    EXPECT_FALSE(std::filesystem::exists(log));
    h->pFileName(log);
    h->Trap(53, "No such file", std::string("Dòng : 0. Module : Brantellib.CloseCn"));
    h->Trap(-1, "  Lỗi âm  ");
    h->Trap(7, "oom", std::nullopt);
    // Two boxes from before the log was named and three after it: showing the box does not depend
    // on having a log.
    EXPECT_EQ(rec.messages().size(), 5u);

    // Date as dd<sep>MM<sep>yyyy with the system's separator, the time in the system's format.
    const std::string sep = qpmehl::SystemDateSeparator();
    // The pattern below puts one backslash before the separator, which escapes a single character
    // only.
    ASSERT_EQ(sep.size(), 1u);
    std::string all = readAll(log);
    // With "/" as separator the date part becomes \d\d\/\d\d\/\d\d\d\d. The time may have any
    // format, as long as its line holds two digits side by side.
    const std::regex dateLine("Ngày             : \\d\\d" + std::string("\\") + sep + "\\d\\d\\" + sep +
                              "\\d\\d\\d\\d\r\nVào lúc         : [^\r\n]*\\d\\d[^\r\n]*\r\n");
    EXPECT_EQ(std::distance(std::sregex_iterator(all.begin(), all.end(), dateLine), std::sregex_iterator()), 3);
    all = std::regex_replace(all, dateLine, "<date and time>\r\n");
    // Passing std::nullopt for number 7 still leaves an empty place line in the log, although the
    // box drops that line.
    EXPECT_EQ(all, Header +
                       "Mã số lỗi       : 53\r\n"
                       "Nội dung lỗi : Không tìm thấy tệp.\r\n"
                       "Vị trí gây lỗi  : Dòng : 0. Module : Brantellib.CloseCn\r\n"
                       "<date and time>\r\n\r\n"
                       "Mã số lỗi       : -1\r\n"
                       "Nội dung lỗi : Lỗi âm\r\n"
                       "Vị trí gây lỗi  : \r\n"
                       "<date and time>\r\n\r\n"
                       "Mã số lỗi       : 7\r\n"
                       "Nội dung lỗi : Vượt quá giới hạn nhớ dành cho đối tượng.\r\n"
                       "Vị trí gây lỗi  : \r\n"
                       "<date and time>\r\n\r\n");
}

TEST_F(ErrorHandler, AFileWithContentGetsNoHeaderAndALogThatCannotBeWrittenIsSwallowed) {
    const std::string log = tmp.file("old.log");
    // The temporary stream closes at the end of this statement, so the text is on disk before Trap
    // appends to it.
    std::ofstream(log, std::ios::binary) << "earlier\r\n";
    h->pFileName(log);
    h->Trap(11, "x", std::string("p"));
    const std::string all = readAll(log);
    // rfind with position 0 tests for a prefix. The record has to follow the old content directly,
    // which rules out a header between them, and the date lines after it are left unchecked.
    EXPECT_EQ(all.rfind("earlier\r\nMã số lỗi       : 11\r\nNội dung lỗi : Chia cho 0.\r\nVị trí gây lỗi  : p\r\n", 0), 0u);

    h->pFileName(tmp.file("no such folder/x.log"));
    h->Trap(11, "x", std::string("p"));
    EXPECT_EQ(rec.messages().size(), 2u) << "the box is shown whatever becomes of the log";
}

TEST(ErrorTexts, TheTableHasItsRowsAndNoTextLosesTheLetterU) {
    const std::vector<std::int32_t> numbers = qpmehl::ErrorTextNumbers();
    ASSERT_EQ(numbers.size(), qpmehl::ErrorTextCount);
    EXPECT_EQ(numbers.front(), 3);
    EXPECT_EQ(numbers.back(), 31037);
    EXPECT_EQ(qpmehl::ErrorText(0), nullptr);
    EXPECT_EQ(qpmehl::ErrorText(1), nullptr);
    EXPECT_STREQ(qpmehl::ErrorText(14), "Vượt qúa độ lớn cho phép của chuỗi.");
    EXPECT_STREQ(qpmehl::ErrorText(320), "Không thể dùng ký tự tượng trưng cho ten tệp đã được chỉ rõ.");
    EXPECT_STREQ(qpmehl::ErrorText(458), "Biến dùng một kiểu dữ liệu mà chương trình không hỗ trợ.");
    EXPECT_STREQ(qpmehl::ErrorText(3078),
                 "Bộ máy xử lý cơ sở dữ liệu của Microsoft không tìm thấy bảng hoặc truy vấn dữ liệu. Hãy đảm bảo "
                 "rằng chúng tồn tại hoặc đưa vào đúng tên của chúng.");
    std::vector<std::string> texts{qpmehl::BoxTitle, qpmehl::BoxHeading};
    // Each listed number must have a text, since a std::string cannot be built from a null
    // pointer.
    for (std::int32_t n : numbers) texts.emplace_back(qpmehl::ErrorText(n));
    for (const std::string& t : texts)
        for (const char* lost : {"đợc", "tợng", "Phơng", "phơng", "trờng", "dới", "Lợng", "lợng", "chơng", "Chơng",
                                 "trớc", "tơng", "Ngời", "ngời", "đờng", "th viện", "th mục", "vợt", "Vợt", "cha "})
            EXPECT_EQ(t.find(lost), std::string::npos) << t;
}

} // namespace
