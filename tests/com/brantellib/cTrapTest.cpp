/*
 * Checks the error trap, which turns an error number, text, line and place into one report,
 * appends it to a log and shows it in a warning box. The log name is set beforehand and is kept
 * per thread; without one, a default log is used. Boxes are caught by the fixture's recorder, so
 * the same report can be compared in both places. Since a report carries the current time, that
 * line is checked for its form and replaced before texts are compared.
 */
#include "com/brantellib/Brantellib.h"
#include "com/qpmehl/Qpmehl.h"

#include "Fixture.h"

#include <filesystem>
#include <regex>
#include <thread>

namespace brantellib::test {
namespace {

using ErrorTrap = LibraryFixture;

// The report with its time line replaced by "<time>" once checked against dd/MM/yyyy HH:mm:ss with the
// system's separators.
std::string withoutTime(std::string report, int expectedTimes) {
    // The backslash makes a separator such as "." stand for itself in the pattern instead of for
    // any character.
    const std::string d = "\\" + qpmehl::SystemDateSeparator();
    const std::string t = "\\" + qpmehl::SystemTimeSeparator();
    const std::regex time("Thời gian gây lỗi\t: \\d\\d" + d + "\\d\\d" + d + "\\d{4} \\d\\d" + t + "\\d\\d" + t + "\\d\\d");
    // Counted before the replacement, which removes the matches. One time is expected for each
    // report in the text.
    EXPECT_EQ(std::distance(std::sregex_iterator(report.begin(), report.end(), time), std::sregex_iterator()),
              expectedTimes);
    return std::regex_replace(report, time, "<time>");
}

// The log path is quoted exactly as it was set. Email and phone default to empty because the
// report still prints their line when those settings are absent.
std::string expectedReport(const std::string& description, const std::string& place, int line,
                           const std::string& log, const std::string& email = "", const std::string& phone = "") {
    return "Nội dung gây lỗi\t: " + description + "\r\nMô đun gây lỗi\t: " + place + "\r\nDòng lệnh gây lỗi\t: " +
           std::to_string(line) +
           "\r\n<time>\r\n\r\n"
           "Kiểm tra lại tình trạng máy hoặc quá trình cài đặt chương trình. Nếu lỗi vẫn xuất hiện           \r\n"
           "Phiền bạn gửi file '" + log + "' về địa chỉ\r\n"
           "Email: " + email + "  hoặc gọi số: " + phone + "  \r\n\r\n"
           "Chúng tôi sẽ khắc phục ngay sự cố này và gửi bản cập nhật lại cho bạn\r\n"
           "Xin lỗi vì sự cố này !";
}

const std::string LogHeader = "Tệp ghi lỗi của chương trình\r\n" + std::string(66, '_') + "\r\n\r\n";

// A number of 0 means no error: even with a log name set, no box appears and the file is not
// created.
TEST_F(ErrorTrap, NumberZeroDoesNothing) {
    auto trap = CreateTrap();
    trap->ErrFileName(tmp.file("loi.log"));
    EXPECT_EQ(trap->Trap(0, "x", 5, "Framerep", "cTaoBaoCaoZRM.Hienthibaocao"), 0);
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_FALSE(std::filesystem::exists(tmp.file("loi.log")));
}

TEST_F(ErrorTrap, ANewLogGetsTheHeaderOnceThenEachReportAndAnEmptyLine) {
    // Both contact settings are in place before the first report, since the report quotes them.
    ASSERT_TRUE(settings::writeText(SupportEmailKey, "hotro@example.org"));
    ASSERT_TRUE(settings::writeText(SupportPhoneKey, "024 0000 0000"));
    const std::string log = tmp.file("nhật ký lỗi.log"); // line 7 quotes it as set, blanks included
    auto trap = CreateTrap();
    trap->ErrFileName(log);
    EXPECT_EQ(trap->Trap(3078, "Bảng không có\r\nthử lại", 12, "Framerep", "Clsin.RunInPhanLucNut"), 0);
    EXPECT_EQ(trap->Trap(5, "Lần hai", 0, "Framerep", "cDB.MoKetNoi"), 0);

    const std::string first =
        expectedReport("Bảng không có\r\nthử lại", "Framerep.Clsin.RunInPhanLucNut", 12, log, "hotro@example.org",
                       "024 0000 0000");
    const std::string second =
        expectedReport("Lần hai", "Framerep.cDB.MoKetNoi", 0, log, "hotro@example.org", "024 0000 0000");
    // The header appears once, though two reports were appended, and the blank line after a report
    // belongs to the log alone: the box text below ends with the report.
    EXPECT_EQ(withoutTime(readAll(log), 2), LogHeader + first + "\r\n\r\n" + second + "\r\n\r\n");

    ASSERT_EQ(rec.messages().size(), 2u);
    EXPECT_EQ(rec.messages()[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(rec.messages()[0].caption, "Framerep - Mô đun bắt lỗi");
    EXPECT_EQ(withoutTime(rec.messages()[0].text, 1), first);
}

TEST_F(ErrorTrap, WithoutALogNameTheDefaultLogIsWrittenAndTheBoxShown) {
    auto trap = CreateTrap();
    trap->Trap(53, "Không có tệp", 3, "Framerep", "cDB.MoKetNoi");
    const std::string log = tmp.file("data") + "/ZRM/KelvanePro/Brantellib.log";
    // The report names the default log too, so a reader of the box can find the file.
    EXPECT_EQ(DefaultErrFileName(), log);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(withoutTime(readAll(log), 1),
              LogHeader + expectedReport("Không có tệp", "Framerep.cDB.MoKetNoi", 3, log) + "\r\n\r\n");
}

TEST_F(ErrorTrap, ALogThatCannotBeWrittenStillShowsTheBox) {
    auto trap = CreateTrap();
    // The folder does not exist and the trap does not make it, so the log cannot be opened. The
    // box still shows and Trap still returns 0.
    const std::string log = tmp.file("không có/loi.log");
    trap->ErrFileName(log);
    EXPECT_EQ(trap->Trap(11, "chia", 1, "Framerep", "m"), 0);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(withoutTime(rec.messages()[0].text, 1), expectedReport("chia", "Framerep.m", 1, log));
    EXPECT_FALSE(std::filesystem::exists(log));
}

TEST_F(ErrorTrap, ALogNameSetOnOneThreadIsNotSeenOnAnother) {
    auto trap = CreateTrap();
    trap->ErrFileName(tmp.file("main.log"));
    std::thread other([&] {
        // The configuration folder is set again inside the new thread, before that thread makes
        // its trap.
        settings::setConfigFolder(tmp.file("config"));
        auto t = CreateTrap();
        t->Trap(5, "khác", 1, "Framerep", "m");
    });
    // Joined before the main thread reports, so the two traps do not overlap and both logs are
    // complete when read.
    other.join();
    trap->Trap(5, "chính", 1, "Framerep", "m");
    EXPECT_NE(readAll(tmp.file("main.log")).find("chính"), std::string::npos);
    EXPECT_EQ(readAll(tmp.file("main.log")).find("khác"), std::string::npos);
    EXPECT_NE(readAll(DefaultErrFileName()).find("khác"), std::string::npos);
    // Unlike the log name, the recorder is shared: the boxes of both threads arrive in it.
    EXPECT_EQ(rec.messages().size(), 2u);
}

} // namespace
} // namespace brantellib::test
