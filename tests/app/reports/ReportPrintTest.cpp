// Printing a previewed report through the print dialog into a PDF file: the page choices, the copies, the
// settings changed from the dialog's options button, the progress of its pages, a print stopped by "Huỷ bỏ"
// and a print that fails.

#include "KpBuildPaths.h"
#include "DialogTestSupport.h"
#include "ReportTestSupport.h"
#include "preview/WatchedProgress.h"
#include "app/reports/TFrmRP_Print.h"
#include "app/reports/TFrmRP_PrintOption.h"
#include "app/reports/TReport.h"
#include "platform/report/preview/PageView.h"
#include "tests/app/VietnameseWords.h"

#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <iterator>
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
                o->txtCanTrai->setText(QStringLiteral("30"));
                o->BtnDongYClick();
            });
            f->btnThietLap->click();
            f->radInTu->click();
            f->txtTrangBD->setValue(1);
            f->txtTrangKT->setValue(1);
        },
        "margins.pdf");
    EXPECT_EQ(printed, (std::vector<int>{1}));
    EXPECT_DOUBLE_EQ(report->Settings().LeftMargin, 3.0);
    EXPECT_GT(report->Report().prepared().pages[0].texts.front().rect.left(), before);
    // 30 mm from the binding edge (the left edge of a portrait page bound vertically) is 85 points.
    EXPECT_GE(leftmostWord(pdfName), 30 / 25.4 * 72 - 0.5);
}

// The distinct words of every page of a PDF.
std::set<QString> wordsOf(const QString& pdf) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    std::set<QString> out;
    for (const QString& page : report::test::pdfPages(pdf))
        for (const QString& w : page.split(space, Qt::SkipEmptyParts)) out.insert(w);
    return out;
}

// Margins typed off the paper in "Thiết lập thông số in", opened from the print dialog, are refused one by
// one naming the box and its range; the dialog is then closed, and the report printed after keeps its text
// and its pages as they were, nothing of the refused values in force or stored.
TEST_F(ReportPrint, AReportPrintedAfterAMarginIsRefusedKeepsItsText) {
    const auto printAll = [this](const char* name, const std::function<void(TFrmRP_Print*)>& before = {}) {
        return print(
            [before](TFrmRP_Print* f) {
                if (before) before(f);
                f->CbTrangIn->setCurrentIndex(0);
            },
            name);
    };
    const std::vector<int> first = printAll("before.pdf");
    ASSERT_EQ(static_cast<int>(first.size()), pageCount);
    const std::set<QString> text = wordsOf(pdfName);
    ASSERT_GT(text.size(), 50u);
    const KPageSetting settings = report->Settings();
    const std::vector<int> after = printAll("after.pdf", [](TFrmRP_Print* f) {
        onModal("FrmRP_PrintOption", [](QDialog* d) {
            auto* o = static_cast<TFrmRP_PrintOption*>(d);
            for (QLineEdit* box : {o->txtCanTrai, o->txtCanTren, o->txtCanDuoi, o->txtCanPhai}) {
                const QString kept = box->text();
                for (const char* typed : {"300", "1e300", "-1", "999999999", "abc", "1.5.5", "inf"}) {
                    box->setText(QString::fromLatin1(typed));
                    o->BtnDongYClick();
                    EXPECT_TRUE(o->isVisible()) << typed;
                }
                box->setText(kept);
            }
            o->BtnHuy->click();
        });
        f->btnThietLap->click();
    });
    EXPECT_EQ(after, first);
    EXPECT_EQ(wordsOf(pdfName), text);
    EXPECT_TRUE(report->Settings().Equals(settings));
    EXPECT_EQ(notifier.messages().size(), 28u);
    for (const ui::RecordedMessage& m : notifier.messages())
        EXPECT_TRUE(m.text.find("phải từ 0 đến 40 mm") != std::string::npos ||
                    m.text.find("không được âm") != std::string::npos ||
                    m.text.rfind("Giá trị nhập có lỗi", 0) == 0)
            << m.text;
    // Nothing of it was stored: a report opened afterwards reads the same settings.
    KPageSetting stored;
    stored.Create();
    stored.DocThongSoThietLap(system, "P");
    EXPECT_DOUBLE_EQ(stored.LeftMargin, 1.5);
    EXPECT_DOUBLE_EQ(stored.TopMargin, 1.5);
}

// The widest margins the dialog takes, 40 mm at the binding side (at the left with a vertical binding, at the
// top with a horizontal one), at the top (or left) and at the bottom, and the right one leaving the table
// its 170 mm: every word of the report still prints, on every page of it.
TEST_F(ReportPrint, TheWidestMarginsKeepEveryWordOfTheReport) {
    const std::vector<int> pages = print([](TFrmRP_Print* f) { f->CbTrangIn->setCurrentIndex(0); }, "default.pdf");
    const std::set<QString> text = wordsOf(pdfName);
    for (const bool doc : {true, false}) {
        SCOPED_TRACE(doc ? "vertical binding" : "horizontal binding");
        notifier.clear();
        const std::vector<int> wide = print(
            [doc](TFrmRP_Print* f) {
                onModal("FrmRP_PrintOption", [doc](QDialog* d) {
                    auto* o = static_cast<TFrmRP_PrintOption*>(d);
                    o->txtCanTrai->setText(QStringLiteral("40"));
                    o->txtCanTren->setText(doc ? QStringLiteral("40") : QStringLiteral("0"));
                    o->txtCanPhai->setText(doc ? QStringLiteral("0") : QStringLiteral("40"));
                    o->txtCanDuoi->setText(QStringLiteral("40"));
                    (doc ? o->RadDongGayDoc : o->radDongGayNgang)->setChecked(true);
                    o->BtnDongYClick();
                    EXPECT_EQ(o->result(), QDialog::Accepted);
                });
                f->btnThietLap->click();
                f->CbTrangIn->setCurrentIndex(0);
            },
            doc ? "wide_vertical.pdf" : "wide_horizontal.pdf");
        EXPECT_TRUE(notifier.messages().empty());
        EXPECT_DOUBLE_EQ(report->Settings().LeftMargin, 4.0);
        // Taller margins give more pages, numbered on.
        EXPECT_GT(wide.size(), pages.size());
        for (std::size_t k = 0; k < wide.size(); ++k) EXPECT_EQ(wide[k], static_cast<int>(k) + 1);
        const std::set<QString> printed = wordsOf(pdfName);
        std::vector<QString> missing;
        std::set_difference(text.begin(), text.end(), printed.begin(), printed.end(), std::back_inserter(missing));
        EXPECT_EQ(missing, std::vector<QString>{});
        // 40 mm from the left edge with the vertical binding is 113.4 points; the horizontal one puts the top
        // margin of 0 there.
        if (doc) EXPECT_GE(leftmostWord(pdfName), 40 / 25.4 * 72 - 0.5);
    }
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

// Printed into a PDF through the print dialog, the pages go out under the program's progress window (the main
// window's own) standing over the preview, its "Huỷ bỏ" answering while the preview is locked; afterwards the
// progress stands over the main window again.
TEST_F(ReportPrint, ThePagesGoOutUnderAProgressStandingOverThePreview) {
    QWidget main;
    main.show();
    report::test::WatchedProgress watched(&main);
    report->PrintProgress = &watched;
    report->PreviewForm()->show();
    QApplication::processEvents();
    const std::vector<int> printed = print([](TFrmRP_Print* f) { f->CbTrangIn->setCurrentIndex(0); }, "over.pdf");
    EXPECT_EQ(static_cast<int>(printed.size()), pageCount);
    ASSERT_FALSE(watched.stages.empty());
    for (const report::test::WatchedProgress::Stage& s : watched.stages) {
        EXPECT_EQ(s.over, report->PreviewForm()->windowHandle()) << "the progress stands over the preview";
        EXPECT_TRUE(s.huyAnswers) << "while the preview is locked";
    }
    EXPECT_FALSE(watched.isVisible());
    EXPECT_EQ(watched.parentWidget(), &main);
    ASSERT_NE(watched.windowHandle(), nullptr);
    EXPECT_EQ(watched.windowHandle()->transientParent(), main.windowHandle());
    report->PrintProgress = &progress;
    report->PreviewForm()->hide();
}

} // namespace
} // namespace kp::reports
