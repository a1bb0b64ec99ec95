// Printing a previewed report through the print dialog into a PDF file: the page choices, the copies, the
// settings changed from the dialog's options button, the progress of its pages, a print stopped by "Huỷ bỏ"
// and a print that fails.

#include "KpBuildPaths.h"
#include "DialogTestSupport.h"
#include "ReportTestSupport.h"
#include "app/reports/TFrmRP_Print.h"
#include "app/reports/TFrmRP_PrintOption.h"
#include "app/reports/TReport.h"
#include "platform/report/preview/PageView.h"
#include "tests/app/VietnameseWords.h"

#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <set>
#include <cstdlib>

namespace kp::reports {
namespace {

using input::test::onModal;

const QString kReports = (QString::fromUtf8(KP_SOURCE_DIR) + QStringLiteral("/data/reports"));

// The page number each page of the PDF prints in its footer ("Trang n"), in file order.
std::vector<int> printedPageNumbers(const QString& pdf) {
    std::vector<int> out;
    static const QRegularExpression trang(QStringLiteral("Trang (\\d+)"));
    for (const QString& page : report::test::pdfPages(pdf)) {
        const QRegularExpressionMatch m = trang.match(page);
        out.push_back(m.hasMatch() ? m.captured(1).toInt() : -1);
    }
    return out;
}

// The smallest left edge, in points, of the words on the first page of the PDF.
double leftmostWord(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdftotext"),
            {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-bbox"),
             pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\""));
    double least = 1e9;
    for (auto it = word.globalMatch(html); it.hasNext();)
        least = std::min(least, it.next().captured(1).toDouble());
    return least;
}

class ReportPrint : public ::testing::Test {
protected:
    void SetUp() override {
        input::test::ensureApplication();
        ASSERT_TRUE(dir.isValid());
        database = dir.filePath(QStringLiteral("work.db")).toStdString();
        system = dir.filePath(QStringLiteral("HeThong.mdb")).toStdString();
        const QString heThong = QString::fromUtf8(KP_BINARY_DIR) + QStringLiteral("/Templates/HeThong.mdb");
        ASSERT_TRUE(QFile::copy(heThong, QString::fromStdString(system)));
        QFile::setPermissions(QString::fromStdString(system), QFile::ReadOwner | QFile::WriteOwner);
        std::string sql = "CREATE TABLE Frames (ID INTEGER, Tenpt TEXT);"
                          "CREATE TABLE FrameForces (ID SMALLINT, FRAME TEXT, LOAD TEXT, STATION SINGLE, P SINGLE,"
                          " V2 SINGLE, V3 SINGLE, T SINGLE, M2 SINGLE, M3 SINGLE);";
        // 60 members of 12 rows: many pages.
        for (int m = 1; m <= 60; ++m) {
            sql += "INSERT INTO Frames VALUES (" + std::to_string(m) + ", 'D" + std::to_string(m) + "');";
            for (int r = 0; r < 12; ++r)
                sql += "INSERT INTO FrameForces VALUES (" + std::to_string(m) + ", 'D" + std::to_string(m) + "', 'TH" +
                       std::to_string(r) + "', 0, 1, 2, 3, 4, 5, 6);";
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        KPageSetting s;
        s.Create();
        s.PrinterName = InRaTepPdf().toStdString();
        s.DuongDanLogo = dir.filePath(QStringLiteral("Logo.png")).toStdString();
        report = std::make_unique<TReport>(ELoaiBaoCao::eBCNLThanh, database, ReportContext{"Nhà mẫu", "KN", "m", "5.20", ""},
                                           kReports, s);
        report->SystemDatabase = system;
        report->PrintProgress = &progress;
        report->ChooseSaveFile = [this](const std::string& title, const std::string& filter) {
            asked.push_back(title + " | " + filter);
            return pdfName.toStdString();
        };
        ASSERT_TRUE(report->Prepare());
        pageCount = report->Report().prepared().pageCount();
        ASSERT_GE(pageCount, 7);
    }

    // Prints through the dialog, `choose` setting its controls; the PDF's page numbers.
    std::vector<int> print(const std::function<void(TFrmRP_Print*)>& choose, const char* name) {
        pdfName = dir.filePath(QString::fromLatin1(name));
        onModal("FrmRP_Print", [choose](QDialog* d) {
            auto* f = static_cast<TFrmRP_Print*>(d);
            choose(f);
            f->btnPrint->click();
        });
        report->PreviewForm()->preview()->triggerTool(report::ToolPrint);
        // The preview is given back whatever happened.
        EXPECT_TRUE(report->PreviewForm()->isEnabled());
        EXPECT_FALSE(report->PreviewForm()->preview()->isLocked());
        return QFileInfo::exists(pdfName) ? printedPageNumbers(pdfName) : std::vector<int>{};
    }

    QTemporaryDir dir;
    std::string database;
    std::string system;
    std::unique_ptr<TReport> report;
    int pageCount = 0;
    QString pdfName;
    ui::RecordingProgress progress;
    // The stages shown on the progress: "<caption> <pages>" each.
    std::vector<std::string> stages() const {
        std::vector<std::string> out;
        for (const ui::ProgressEvent& e : progress.events())
            if (e.kind == ui::ProgressEvent::Kind::Begin) out.push_back(e.text + " " + std::to_string(e.value));
        return out;
    }
    std::vector<std::string> asked;
    ui::RecordingNotifier notifier;
    ui::ScopedNotifier scope{notifier};
};

// "Xuất ra máy in" speaks Vietnamese throughout: the copies are "Số bản", collated copies "Xếp theo bộ".
TEST(ReportPrintDialog, HasNoForeignWord) {
    input::test::ensureApplication();
    TFrmRP_Print f;
    std::set<std::string> all;
    for (const auto& [where, text] : kp::test::textsShownBy(f)) {
        all.insert(text.toStdString());
        EXPECT_EQ(kp::test::foreignWords(text), std::vector<std::string>{}) << where << ": " << text.toStdString();
    }
    for (const char* t : {"Số bản", "Số bản in:", "Xếp theo bộ"}) EXPECT_TRUE(all.count(t)) << t;
}

TEST_F(ReportPrint, ThePagesChosenInTheDialogArePrinted) {
    // The current page alone, whatever "Trang in" says.
    report->PreviewForm()->preview()->setCurrentPage(4);
    EXPECT_EQ(print(
                  [](TFrmRP_Print* f) {
                      f->CbTrangIn->setCurrentIndex(1);
                      f->radInTrangHienTai->click();
                      EXPECT_FALSE(f->CbTrangIn->isEnabled());
                      EXPECT_FALSE(f->txtTrangBD->isEnabled());
                      if (const char* grab = std::getenv("KP_GRAB_DIR"))
                          f->grab().save(QDir(QString::fromLocal8Bit(grab)).filePath(QStringLiteral("print_dialog.png")));
                  },
                  "current.pdf"),
              (std::vector<int>{4}));
    EXPECT_EQ(stages(), (std::vector<std::string>{"Đang in báo cáo... 1"}));
    EXPECT_EQ(progress.events().back().kind, ui::ProgressEvent::Kind::End);
    EXPECT_EQ(asked, (std::vector<std::string>{"Lưu báo cáo thành tệp PDF | Tệp PDF (*.pdf)"}));

    // A range, odd pages only.
    EXPECT_EQ(print(
                  [](TFrmRP_Print* f) {
                      f->radInTu->click();
                      EXPECT_TRUE(f->txtTrangBD->isEnabled());
                      f->txtTrangBD->setValue(3);
                      f->txtTrangKT->setValue(6);
                      f->CbTrangIn->setCurrentIndex(2);
                  },
                  "odd.pdf"),
              (std::vector<int>{3, 5}));

    // Every even page, after the earlier commands printed one page and a range.
    std::vector<int> even;
    for (int p = 2; p <= pageCount; p += 2)
        even.push_back(p);
    EXPECT_EQ(print([](TFrmRP_Print* f) { f->CbTrangIn->setCurrentIndex(1); }, "even.pdf"), even);

    // Two copies of the chosen pages.
    std::vector<int> twice = print(
        [](TFrmRP_Print* f) {
            f->radInTu->click();
            f->txtTrangBD->setValue(1);
            f->txtTrangKT->setValue(2);
            f->txtCopies->setValue(2);
        },
        "copies.pdf");
    std::sort(twice.begin(), twice.end());
    EXPECT_EQ(twice, (std::vector<int>{1, 1, 2, 2}));
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(ReportPrint, MarginsChangedFromTheDialogAreInThePrintedPages) {
    const double before = report->Report().prepared().pages[0].texts.front().rect.left();
    const std::vector<int> printed = print(
        [](TFrmRP_Print* f) {
            onModal("FrmRP_PrintOption", [](QDialog* d) {
                auto* o = static_cast<TFrmRP_PrintOption*>(d);
                o->txtCanTrai->setText(QStringLiteral("40"));
                o->BtnDongYClick();
            });
            f->btnThietLap->click();
            f->radInTu->click();
            f->txtTrangBD->setValue(1);
            f->txtTrangKT->setValue(1);
        },
        "margins.pdf");
    EXPECT_EQ(printed, (std::vector<int>{1}));
    EXPECT_DOUBLE_EQ(report->Settings().LeftMargin, 4.0);
    EXPECT_GT(report->Report().prepared().pages[0].texts.front().rect.left(), before);
    // 40 mm from the binding edge (the left edge of a portrait page bound vertically) is 113.4 points.
    EXPECT_GE(leftmostWord(pdfName), 40 / 25.4 * 72 - 0.5);
}

// The words of a text, sorted: the preview's items and pdftotext's lines part a page's text differently.
QStringList sortedWords(const QString& text) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QStringList words = text.normalized(QString::NormalizationForm_C).split(space, Qt::SkipEmptyParts);
    words.sort();
    return words;
}

TEST_F(ReportPrint, ThePreviewShowsThePagesOfThePdf) {
    const std::vector<int> printed = print([](TFrmRP_Print* f) { f->CbTrangIn->setCurrentIndex(0); }, "all.pdf");
    report::ReportPreview* preview = report->PreviewForm()->preview();
    ASSERT_EQ(static_cast<int>(printed.size()), preview->pageCount());
    const QStringList pdf = report::test::pdfPages(pdfName);
    ASSERT_EQ(pdf.size(), preview->pageCount());
    for (const int k : {1, 2, preview->pageCount() / 2, preview->pageCount()}) {
        // The preview's page as it paints it, read through the page area.
        preview->setCurrentPage(k);
        const report::PreparedReport* shown = preview->pageView()->report();
        ASSERT_NE(shown, nullptr);
        QString text;
        for (const report::TextItem& t : shown->pages[std::size_t(preview->pageView()->currentPage())].texts)
            text += t.text + QLatin1Char(' ');
        EXPECT_EQ(sortedWords(text), sortedWords(pdf[k - 1])) << "page " << k;
        EXPECT_TRUE(text.contains(QStringLiteral("Trang %1").arg(k))) << text.toStdString();
    }
}

TEST_F(ReportPrint, APrintThatFailsIsToldAndGivesThePreviewBack) {
    EXPECT_TRUE(print(
                    [](TFrmRP_Print* f) {
                        f->radInTu->click();
                        f->txtTrangBD->setValue(500);
                        f->txtTrangKT->setValue(600);
                    },
                    "none.pdf")
                    .empty());
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].text.rfind("Không in được báo cáo: ", 0), 0u) << notifier.messages()[0].text;
    EXPECT_TRUE(progress.events().empty()); // the list selects nothing: no page was begun

    // Cancelling the file name prints nothing and shows nothing.
    notifier.clear();
    report->ChooseSaveFile = [](const std::string&, const std::string&) { return std::string(); };
    EXPECT_TRUE(print([](TFrmRP_Print*) {}, "cancelled.pdf").empty());
    EXPECT_TRUE(notifier.messages().empty());
    EXPECT_TRUE(progress.events().empty());
}

// "Huỷ bỏ" pressed while the pages go out: the print stops at the next page, no file is left beside the target
// (nor a temporary one), nothing is said and the preview is given back.
TEST_F(ReportPrint, APrintStoppedByHuyBoLeavesNoFileAndSaysNothing) {
    progress.requestCancel();
    EXPECT_TRUE(print([](TFrmRP_Print* f) { f->CbTrangIn->setCurrentIndex(0); }, "stopped.pdf").empty());
    EXPECT_TRUE(notifier.messages().empty());
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.pdf"), QStringLiteral(".kp-ghi-*")},
                                         QDir::Files | QDir::Dirs | QDir::Hidden),
              QStringList());
    ASSERT_FALSE(progress.events().empty());
    EXPECT_EQ(progress.events().back().kind, ui::ProgressEvent::Kind::End);
}

} // namespace
} // namespace kp::reports
