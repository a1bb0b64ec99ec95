/*
 * Turns fixture reports into PDF files and reads the files back as text to check what a user would
 * get. Two writers are held to much the same rules: savePdf, and printReport on a QPrinter set to
 * PDF output; selectPages is also tested alone. The tests share one fixture class, whose report
 * has to be loaded, bound to its data sets where it needs them, and prepared before
 * report.prepared() goes to a writer. Refused targets, cancelling and a full or read-only disk are
 * tried on both writers.
 */
#include "platform/report/layout/Report.h"
#include "platform/report/render/PageRender.h"
#include "platform/report/render/ReportOutput.h"
#include "platform/ui/RecordingNotifier.h"

#include "../ReportTestSupport.h"
#include "tests/platform/files/MountedDisk.h"
#include "tests/platform/files/WriteAttacks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace report {
namespace {

using test::fixture;
using test::MasterDetailData;
using test::pdfPages;

// Each test gets its own folder, data and report. The report is given plain pointers into the
// data, so the order of the fields matters: members are destroyed last to first, and the report
// goes before the data it points to.
class ReportOutput : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureGuiApp();
        // A fatal failure here keeps the test body from running, so no test writes to a folder
        // that was not created.
        ASSERT_TRUE(dir.isValid());
    }
    void prepareMasterDetail(int masters, int rows) {
        // The data is replaced before the report is bound, so both setDataSet calls point into the
        // object that is owned now. Preparing comes last because it needs the layout and both data
        // sets.
        data = std::make_unique<MasterDetailData>(masters, rows);
        report.load(fixture("master_detail.json"));
        report.setDataSet(QStringLiteral("MasterRP"), &data->masters);
        report.setDataSet(QStringLiteral("DetailRP"), &data->details);
        report.prepare();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Prints through a QPrinter writing a PDF file and returns the file's pages as text.
    QStringList printToPdf(const PrintOptions& options, const char* name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path(name));
        QString error;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(printReport(report.prepared(), printer, options, &error)) << error.toStdString();
        // The printer still exists while the file is read, so the PDF must be complete when
        // printReport returns, not when the printer is destroyed.
        return pdfPages(path(name));
    }

    QTemporaryDir dir;
    std::unique_ptr<MasterDetailData> data;
    Report report;
};

TEST_F(ReportOutput, PdfTextHoldsTheRowsOfEachPage) {
    prepareMasterDetail(3, 40);
    const PreparedReport& r = report.prepared();
    QString error;
    // The empty page list stands for the whole report, which the page count below confirms.
    ASSERT_TRUE(savePdf(r, path("md.pdf"), {}, &error)) << error.toStdString();
    const QStringList pages = pdfPages(path("md.pdf"));
    ASSERT_EQ(pages.size(), r.pageCount());
    for (int p = 0; p < r.pageCount(); ++p) {
        int rows = 0;
        for (const TextItem& t : r.pages[static_cast<std::size_t>(p)].texts) {
            EXPECT_TRUE(pages[p].contains(t.text)) << "page " << p + 1 << ": " << t.text.toStdString();
            // The comparison adds 1 or 0, so rows counts the texts whose style comes from the
            // object F1.
            rows += r.style(t.style).objectName == QLatin1String("F1");
        }
        // Holds for the last page too, so the data must not leave a nearly empty page at the end.
        EXPECT_GT(rows, 10);
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Trang %1").arg(p + 1)));
    }

    // With KP_GRAB_DIR set, the first two pages are also saved as images for a person to look at;
    // no expectation reads them.
    if (const char* grab = std::getenv("KP_GRAB_DIR")) {
        for (int p = 0; p < 2; ++p)
            renderPageImage(r, p, 96).save(QDir(QString::fromLocal8Bit(grab)).filePath(
                QStringLiteral("report_master_detail_page%1.png").arg(p + 1)));
    }
}

// The progress of a PDF: one stage of as many steps as pages, each page's step after the text that names it
// among them ("Trang 2/5"), which the progress window shows.
TEST_F(ReportOutput, APdfsProgressNamesEachPageAmongThemAll) {
    prepareMasterDetail(3, 40);
    const int pages = report.pageCount();
    ASSERT_GE(pages, 2);
    ui::RecordingProgress progress;
    ASSERT_TRUE(savePdf(report.prepared(), path("trang.pdf"), {}, nullptr, &progress));
    // For five pages the list is Begin with 5, then "Trang 1/5", Step 1 and so on to "Trang 5/5",
    // Step 5, and End: 1 + 2 * 5 + 1 = 12 events.
    std::vector<ui::ProgressEvent> expected{{ui::ProgressEvent::Kind::Begin, {}, pages}};
    for (int p = 1; p <= pages; ++p) {
        expected.push_back({ui::ProgressEvent::Kind::Text, "Trang " + std::to_string(p) + "/" + std::to_string(pages), 0});
        expected.push_back({ui::ProgressEvent::Kind::Step, {}, p});
    }
    expected.push_back({ui::ProgressEvent::Kind::End, {}, 0});
    const std::vector<ui::ProgressEvent>& seen = progress.events();
    // Fatal when the sizes differ, since the loop uses one index for both lists.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].kind, expected[i].kind);
        EXPECT_EQ(seen[i].value, expected[i].value);
        // The text of the Begin event is not compared; the expected list leaves it empty.
        if (i > 0) EXPECT_EQ(seen[i].text, expected[i].text);
    }
}

TEST_F(ReportOutput, PrintingSelectsPagesParityAndCopies) {
    prepareMasterDetail(3, 120);
    ASSERT_GE(report.pageCount(), 6);
    // Reduces each page to its "Trang N" label: from the last occurrence to the end of that line.
    // A page without a label gives an empty string, so the result still has one entry for each
    // page printed.
    const auto numbers = [](const QStringList& pages) {
        QStringList out;
        for (const QString& p : pages) {
            const qsizetype at = p.lastIndexOf(QLatin1String("Trang "));
            out << (at < 0 ? QString() : p.mid(at).split(QLatin1Char('\n')).front().trimmed());
        }
        return out;
    };
    // The range gives 3, 4, 5, 6 and the parity then keeps 3 and 5.
    EXPECT_EQ(numbers(printToPdf({{}, 1, QStringLiteral("3-6"), PageParity::Odd}, "odd.pdf")),
              (QStringList{QStringLiteral("Trang 3"), QStringLiteral("Trang 5")}));
    EXPECT_EQ(numbers(printToPdf({{}, 1, QStringLiteral("4"), PageParity::All}, "current.pdf")),
              (QStringList{QStringLiteral("Trang 4")}));
    // Copies come out as whole sets, 1 2 1 2, not page by page as 1 1 2 2.
    EXPECT_EQ(numbers(printToPdf({{}, 2, QStringLiteral("1-2"), PageParity::All}, "copies.pdf")),
              (QStringList{QStringLiteral("Trang 1"), QStringLiteral("Trang 2"), QStringLiteral("Trang 1"),
                           QStringLiteral("Trang 2")}));
    // An empty list means the whole report, here cut down to its even pages. The integer division
    // fits an odd count as well: 7 pages hold 2, 4 and 6, and 7 / 2 is 3.
    const QStringList even = numbers(printToPdf({{}, 1, {}, PageParity::Even}, "even.pdf"));
    ASSERT_EQ(even.size(), report.pageCount() / 2);
    EXPECT_EQ(even.front(), QStringLiteral("Trang 2"));

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("bad.pdf"));
    QString error;
    EXPECT_FALSE(printReport(report.prepared(), printer, {{}, 1, QStringLiteral("6-3"), PageParity::All}, &error));
    // The message has to quote the list as it was typed, so the user sees which entry was refused.
    EXPECT_TRUE(error.contains(QStringLiteral("6-3")));
    // This list is well formed, yet printing must fail as well.
    EXPECT_FALSE(printReport(report.prepared(), printer, {{}, 1, QStringLiteral("900"), PageParity::All}, &error));
}

// A PDF file, saved or printed, is a file the user keeps: a target that is not a regular file (or a
// read-only folder) is refused with the reason in Vietnamese, links and pipes at the names a temporary
// file could have are left alone, and a write killed at any moment leaves the old or the new file whole.
bool wholePdf(const std::string& path) {
    const std::string bytes = files::test::bytesOf(path);
    // The header must stand at offset 0, and the end mark is searched in the last 1024 bytes: in a
    // file of 5000 bytes from offset 3976. A shorter file is searched from its start, because the
    // unsigned subtraction would wrap around.
    return bytes.rfind("%PDF", 0) == 0 && bytes.find("%%EOF", bytes.size() > 1024 ? bytes.size() - 1024 : 0) !=
                                             std::string::npos;
}

TEST_F(ReportOutput, PdfTargetsThatAreNotFilesAreRefused) {
    prepareMasterDetail(1, 10);
    // Both lambdas have the shape the shared checks call: the target goes in, success is returned
    // and the reason is left in message.
    const auto saved = [&](const std::string& target, std::string& message) {
        QString error;
        const bool ok = savePdf(report.prepared(), QString::fromStdString(target), {}, &error);
        message = error.toStdString();
        return ok;
    };
    const auto printed = [&](const std::string& target, std::string& message) {
        // A new printer for each target, so no state passes from one attempt to the next.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(target));
        QString error;
        const bool ok = printReport(report.prepared(), printer, {}, &error);
        message = error.toStdString();
        return ok;
    };
    files::test::expectBadTargetsRefused("báo cáo.pdf", saved);
    files::test::expectBadTargetsRefused("báo cáo.pdf", printed);
    files::test::expectLinksAndPipesIgnored("báo cáo.pdf", saved);
    files::test::expectLinksAndPipesIgnored("báo cáo.pdf", printed);
}

TEST_F(ReportOutput, KilledPdfWritesLeaveAWholeFile) {
    prepareMasterDetail(3, 120);
    files::test::ScratchFolder folder;
    const std::string target = folder / "báo cáo.pdf";
    const QString name = QString::fromStdString(target);
    files::test::expectKillsLeaveWholeFiles(
        target, 30, 300000,
        [&] {
            // The loop has no end of its own; the kill ends it. It alternates between the whole
            // report and page 1 alone, so the old and the new file differ in content and each
            // write replaces a different one.
            for (int i = 0;; ++i)
                savePdf(report.prepared(), name, i % 2 ? std::vector<int>{1} : std::vector<int>{});
        },
        wholePdf, [&] { return savePdf(report.prepared(), name, {1}); });
}

// A progress that handles the program's events at every step, as the progress window does, and is cancelled
// when `stopWhen` says so.
class EventProgress final : public ui::Progress {
public:
    std::function<bool()> stopWhen;
    long long maximum = 0, last = 0;
    int ended = 0;
    void begin(const std::string&, long long m) override { maximum = m; }
    void step(long long p) override {
        // Recorded before the events are handled, so a stop condition checked afterwards sees the
        // step that has just been reported.
        last = p;
        QCoreApplication::processEvents();
    }
    void text(const std::string&) override {}
    void end() override { ++ended; }
    // Without a stopWhen the progress is never cancelled; the test for it comes first because
    // calling an empty std::function throws.
    bool cancelled() const override { return stopWhen && stopWhen(); }
};

// A PDF of many pages, saved and printed into a file, stopped by "Huỷ bỏ" while the program's events come in
// (a timer every 5 ms, the user's press on its tenth tick): the writer steps through its pages, so the events
// are handled while it works, stops at the page after the press, leaves no file (nor its temporary folder)
// and says why.
TEST_F(ReportOutput, APdfOfManyPagesStoppedByHuyBoEndsEarlyAndLeavesNoFile) {
    prepareMasterDetail(60, 150);
    const int pages = report.pageCount();
    // Enough pages for ten ticks of the timer to pass well before half of them are written.
    ASSERT_GE(pages, 100);
    for (const bool printed : {false, true}) {
        SCOPED_TRACE(printed ? "printed into a file" : "saved as PDF");
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("báo cáo.pdf"));
        QTimer clock;
        int ticks = 0;
        QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
        clock.start(5);
        EventProgress progress;
        long long stepAtPress = -1;
        // Latches the press: the first check after ten ticks stores the current step, and later
        // checks return true without changing it. If that happens at step 7, stepAtPress stays 7,
        // and a further page would move progress.last past it.
        progress.stopWhen = [&] {
            if (ticks >= 10 && stepAtPress < 0) stepAtPress = progress.last;
            return stepAtPress >= 0;
        };
        QString error;
        bool ok = true;
        if (printed) {
            // The printer lives only in this block, so it is gone before the folder is listed
            // below.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(target);
            ok = printReport(report.prepared(), printer, {}, &error, &progress);
        } else {
            ok = savePdf(report.prepared(), target, {}, &error, &progress);
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, kStopped);
        EXPECT_EQ(progress.maximum, pages);
        EXPECT_GE(ticks, 10);
        EXPECT_EQ(progress.last, stepAtPress); // no page after the press
        // Stopping in the first half shows that the ticks arrived during the work, not after it.
        EXPECT_LT(progress.last, pages / 2);
        // A cancelled run must still close its progress, and exactly once.
        EXPECT_EQ(progress.ended, 1);
        // Hidden entries are listed too, so a leftover temporary name starting with a dot would be
        // seen.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

// A PDF, saved or printed into a file, on a disk with less room than it needs (more than any fixed
// threshold would call full) and on a read-only disk: the message names the reason, the old file stays.
TEST_F(ReportOutput, PdfOnAFullOrReadOnlyDiskNamesTheReason) {
    prepareMasterDetail(6, 300);
    files::test::ScratchFolder folder;
    // Written to an ordinary folder first, to learn how large the PDF is before the disk is sized.
    ASSERT_TRUE(savePdf(report.prepared(), QString::fromStdString(folder / "đo.pdf")));
    const auto size = std::filesystem::file_size(folder / "đo.pdf");
    // 256 KiB is twice the amount passed to fill below.
    ASSERT_GT(size, 256u * 1024) << "a PDF larger than the room left";
    const auto saved = [&](const std::string& target) {
        QString error;
        EXPECT_FALSE(savePdf(report.prepared(), QString::fromStdString(target), {}, &error));
        return error.toStdString();
    };
    const auto printed = [&](const std::string& target) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(target));
        QString error;
        EXPECT_FALSE(printReport(report.prepared(), printer, {}, &error));
        return error.toStdString();
    };
    const std::vector<std::function<std::string(const std::string&)>> writers = {saved, printed};
    // The size is the PDF's own in KiB plus 1024: a PDF of 300 KiB gives 1324.
    KP_MOUNT_OR_SKIP(disk, folder / "disk", size / 1024 + 1024);
    const std::string target = *disk / "báo cáo.pdf";
    // The old file has to be in place before the disk is filled, and its bytes are what each
    // failed write must leave behind.
    files::test::writeBytes(target, "cũ");
    disk->fill(128 * 1024);
    for (const auto& write : writers) {
        const std::string message = write(target);
        EXPECT_EQ(message, files::test::SaysFull);
        EXPECT_EQ(files::test::bytesOf(target), "cũ");
    }
    // Comes after the checks on the full disk, because creating the old file and filling the disk
    // need it writable.
    KP_READ_ONLY_OR_SKIP(disk);
    for (const auto& write : writers) {
        const std::string message = write(target);
        EXPECT_NE(message.find(files::test::SaysReadOnly), std::string::npos) << message;
        EXPECT_EQ(files::test::bytesOf(target), "cũ");
    }
    // Four failed writes later the disk holds the filler and the old file alone, so no temporary
    // file was left.
    EXPECT_EQ(files::test::namesIn(disk->path()), (std::set<std::string>{".filler", "báo cáo.pdf"}));
}

TEST(PageSelection, ListsAndParity) {
    // Each case selects from a report of eight pages. Spaces are ignored, a range past the end is
    // cut (7 - 12 gives 7 and 8), and parity goes by the page number, not by the place in the
    // list.
    const struct {
        const char* list;
        PageParity parity;
        std::vector<int> pages;
    } cases[] = {
        {"", PageParity::All, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"4", PageParity::All, {4}},
        {"3-6", PageParity::All, {3, 4, 5, 6}},
        {"3-6", PageParity::Odd, {3, 5}},
        {"3-6", PageParity::Even, {4, 6}},
        {"1,3,5-7", PageParity::All, {1, 3, 5, 6, 7}},
        {" 7 - 12 ", PageParity::All, {7, 8}},
        {"", PageParity::Even, {2, 4, 6, 8}},
    };
    for (const auto& c : cases) {
        std::vector<int> pages;
        EXPECT_TRUE(selectPages(8, QString::fromLatin1(c.list), c.parity, pages)) << c.list;
        EXPECT_EQ(pages, c.pages) << c.list;
    }
    // A word, page zero, a backward range, an empty entry after a comma and a range without a
    // start are refused, each with a message.
    for (const char* bad : {"a", "0", "5-3", "1,", "-2"}) {
        std::vector<int> pages;
        QString error;
        EXPECT_FALSE(selectPages(8, QString::fromLatin1(bad), PageParity::All, pages, &error)) << bad;
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST_F(ReportOutput, VietnameseTextComesBackInEveryFace) {
    report.load(fixture("vietnamese.json"));
    report.prepare();
    const PreparedReport& r = report.prepared();
    ASSERT_EQ(r.pageCount(), 1);
    // No text item is empty where its memo had text, and each face maps to an installed one.
    int items = 0;
    for (const TextItem& t : r.pages[0].texts) {
        EXPECT_FALSE(t.text.isEmpty());
        const QString& face = r.style(t.style).fontFamily;
        EXPECT_TRUE(face == QLatin1String("Liberation Sans") || face == QLatin1String("Liberation Serif") ||
                    face == QLatin1String("DejaVu Sans"))
            << face.toStdString();
        ++items;
    }
    // Six items agree with the end of the test, where two phrases are each found three times.
    EXPECT_EQ(items, 6);
    ASSERT_TRUE(savePdf(r, path("vi.pdf")));
    const QStringList pages = pdfPages(path("vi.pdf"));
    ASSERT_EQ(pages.size(), 1);
    // The phrase is put in composed form before counting, since QString compares code units and an
    // accent stored as a separate mark would not match.
    for (const char* phrase : {"Chưa có kết quả báo cáo phản lực nút", "Vượt quá giới hạn của biến."})
        EXPECT_EQ(pages[0].count(QString::fromUtf8(phrase).normalized(QString::NormalizationForm_C)), 3) << phrase;
}

} // namespace
} // namespace report
