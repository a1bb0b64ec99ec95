// The four printed reports of the designed sample building (combination results, member forces, beam steel,
// column steel), laid out with the installed print settings, printed whole to PDF and read back by pdftotext
// with the words' boxes: every heading of the tables' header cells prints whole inside its cell; no member's
// heading stands at the foot of a page without a row of that member below it; a page names a member as
// continued ("(tiếp theo)") only where the page before ended with rows of that member.

#include "KpBuildPaths.h"
#include "app/reports/TFrmRP_PrintOption.h"
#include "app/reports/TReport.h"
#include "platform/report/render/ReportOutput.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/drawing/DesignedSample.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>
#include <vector>

namespace kp::reports {
namespace {

// A word of a PDF page as pdftotext reads it, its box in points.
struct PdfWord {
    QString text;
    QRectF box;
};
struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};

std::vector<PdfPage> pdfWords(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(120000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<PdfPage> pages;
    static const QRegularExpression item(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (!pages.empty()) {
            QString word = m.captured(7);
            word.replace(QLatin1String("&amp;"), QLatin1String("&"))
                .replace(QLatin1String("&lt;"), QLatin1String("<"))
                .replace(QLatin1String("&gt;"), QLatin1String(">"))
                .replace(QLatin1String("&quot;"), QLatin1String("\""));
            pages.back().words.push_back({word.normalized(QString::NormalizationForm_C),
                                          QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                                 QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()))});
        }
    }
    return pages;
}

// The header cells of the report tables: P1 .. Pn and the merged P4_5 ..., and the side tables' H1_1 ...
bool headerCell(const QString& object) {
    static const QRegularExpression cell(QStringLiteral("^(P\\d+(_\\d+)?|H\\d+_\\d+)$"));
    return cell.match(object).hasMatch();
}

class SampleReportPages : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "sample_report_pages_test";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The report of `kind` over the designed sample, prepared whole with the installed print settings.
    std::unique_ptr<TReport> prepared(ELoaiBaoCao kind) {
        static testing::DesignedSample sample;
        static const bool designed = testing::openDesignedSample(sample);
        EXPECT_TRUE(designed) << "the sample building could not be opened and designed";
        if (!designed) return nullptr;
        const QString system = dir.filePath(QStringLiteral("HeThong.mdb"));
        if (!QFile::exists(system)) {
            EXPECT_TRUE(QFile::copy(QString::fromUtf8(KP_BINARY_DIR) + QStringLiteral("/Templates/HeThong.mdb"), system));
            QFile::setPermissions(system, QFile::ReadOwner | QFile::WriteOwner);
        }
        KPageSetting s;
        s.Create();
        s.DocThongSoThietLap(system.toStdString(), InRaTepPdf().toStdString());
        s.DuongDanLogo = dir.filePath(QStringLiteral("Logo.png")).toStdString();
        auto r = std::make_unique<TReport>(kind, sample.db, ReportContext{"Nhà mẫu", "Ton", "m", "5.20", ""},
                                           QString::fromUtf8(KP_SOURCE_DIR) + QStringLiteral("/data/reports"), s);
        r->SystemDatabase = system.toStdString();
        r->TCTKDam = r->TCTKCot = "TCVN 5574-2012";
        EXPECT_TRUE(r->Prepare());
        return r;
    }

    QTemporaryDir dir;
    ui::RecordingNotifier notifier;
    ui::ScopedNotifier scope{notifier};
};

TEST_F(SampleReportPages, HeadingsFitTheirCellsAndMembersKeepTheirHeadingsWithTheirRows) {
    struct Case {
        ELoaiBaoCao kind;
        const char* name;
        const char* detailBand;
    };
    const Case cases[] = {{ELoaiBaoCao::eKQToHop, "tohop", "DetailData"},
                          {ELoaiBaoCao::eBCNLThanh, "noiluc", "DetailData1"},
                          {ELoaiBaoCao::eBCTKThepDam, "thepdam", "DetailData"},
                          {ELoaiBaoCao::eBCTKThepCot, "thepcot", "DetailData"}};
    int continued = 0; // pages that name a member continued, in the four reports
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::unique_ptr<TReport> tr = prepared(k.kind);
        ASSERT_TRUE(tr);
        const report::PreparedReport& r = tr->Report().prepared();
        ASSERT_GT(r.pageCount(), 1);
        const QString pdf = dir.filePath(QString::fromLatin1(k.name) + QStringLiteral(".pdf"));
        QString error;
        ASSERT_TRUE(report::savePdf(r, pdf, {}, &error)) << error.toStdString();
        const std::vector<PdfPage> pages = pdfWords(pdf);
        ASSERT_EQ(static_cast<int>(pages.size()), r.pageCount());
        if (const char* keep = std::getenv("KP_GRAB_DIR"))
            QFile::copy(pdf, QString::fromLocal8Bit(keep) + QStringLiteral("/sample-") + QString::fromLatin1(k.name) +
                                 QStringLiteral(".pdf"));

        int cells = 0, headings = 0;
        QString ended; // the member whose rows ended the page before; empty when it ended otherwise
        for (int p = 0; p < r.pageCount(); ++p) {
            const report::PreparedPage& page = r.pages[static_cast<std::size_t>(p)];
            const PdfPage& printed = pages[static_cast<std::size_t>(p)];
            const std::string where = std::string(k.name) + " page " + std::to_string(p + 1);
            const double s = printed.width / page.width; // points per template unit
            std::vector<const report::TextItem*> titles, rows;
            const report::TextItem* tiepTheo = nullptr;
            for (const report::TextItem& t : page.texts) {
                const report::ItemStyle& st = r.style(t.style);
                if (st.objectName == QLatin1String("F0"))
                    titles.push_back(&t);
                else if (st.bandName == QLatin1String(k.detailBand))
                    rows.push_back(&t);
                else if (st.objectName == QLatin1String("TxtTiepTheo"))
                    tiepTheo = &t;
                if (!headerCell(st.objectName)) continue;
                // The words printed in the cell are its text's words, and each lies inside the cell.
                ++cells;
                const QRectF cell(t.rect.left() * s, t.rect.top() * s, t.rect.width() * s, t.rect.height() * s);
                QStringList inside;
                for (const PdfWord& w : printed.words) {
                    if (!cell.contains(w.box.center())) continue;
                    inside << w.text;
                    EXPECT_TRUE(cell.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box))
                        << where << ": \"" << w.text.toStdString() << "\" of " << st.objectName.toStdString()
                        << " reaches past its cell";
                }
                EXPECT_EQ(inside.join(QLatin1Char(' ')).toStdString(),
                          t.text.normalized(QString::NormalizationForm_C).simplified().toStdString())
                    << where << ": " << st.objectName.toStdString();
            }
            // Every member's heading has a row of the member below it on its page.
            for (const report::TextItem* h : titles) {
                ++headings;
                const bool rowBelow = std::any_of(rows.begin(), rows.end(),
                                                  [h](const report::TextItem* t) { return t->rect.top() > h->rect.top(); });
                EXPECT_TRUE(rowBelow) << where << ": the heading " << h->text.toStdString() << " stands alone";
            }
            // A member named as continued is the one whose rows ended the page before, and the page goes on
            // with its rows before any other heading.
            const double firstTitle = titles.empty() ? 1e18 : titles.front()->rect.top();
            const bool rowsFirst = std::any_of(rows.begin(), rows.end(),
                                               [firstTitle](const report::TextItem* t) { return t->rect.top() < firstTitle; });
            QStringList printedWords;
            for (const PdfWord& w : printed.words) printedWords << w.text;
            const bool printsTiepTheo = printedWords.join(QLatin1Char(' ')).contains(QStringLiteral("(tiếp theo)"));
            if (tiepTheo) {
                ++continued;
                EXPECT_EQ(tiepTheo->text.toStdString(), (ended + QStringLiteral(" (tiếp theo)")).toStdString()) << where;
                EXPECT_FALSE(ended.isEmpty()) << where << " continues " << tiepTheo->text.toStdString()
                                              << " though the page before ended without its rows";
                EXPECT_TRUE(rowsFirst) << where << " names " << tiepTheo->text.toStdString()
                                       << " but begins with a heading";
            } else {
                EXPECT_FALSE(rowsFirst && !ended.isEmpty()) << where << " continues " << ended.toStdString()
                                                            << " without naming it";
            }
            EXPECT_EQ(printsTiepTheo, tiepTheo != nullptr) << where;
            // The member whose rows end this page: the last heading's, when rows follow it; the member
            // continued when the page holds no heading.
            const double lastRow = rows.empty() ? -1 : rows.back()->rect.top();
            if (!titles.empty())
                ended = lastRow > titles.back()->rect.top() ? titles.back()->text : QString();
            else if (rows.empty())
                ended.clear();
        }
        EXPECT_GT(cells, 0);
        EXPECT_GT(headings, 1);
    }
    EXPECT_GT(continued, 0) << "no member continues on a next page";
    for (const auto& m : notifier.messages()) ADD_FAILURE() << m.caption << ": " << m.text;
}

} // namespace
} // namespace kp::reports
