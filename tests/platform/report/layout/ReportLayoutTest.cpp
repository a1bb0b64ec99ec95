#include "platform/report/layout/Find.h"
#include "platform/report/layout/Report.h"
#include "platform/report/model/TemplateReader.h"
#include "platform/report/render/ReportOutput.h"

#include "../ReportTestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <stdexcept>

namespace report {
namespace {

using test::fixture;
using test::MasterDetailData;
using test::RowSet;

class ReportLayout : public ::testing::Test {
protected:
    void SetUp() override { test::ensureGuiApp(); }

    // Loads the master-detail template and feeds it `data`.
    void loadMasterDetail(MasterDetailData& data) {
        report.load(fixture("master_detail.json"));
        report.setDataSet(QStringLiteral("MasterRP"), &data.masters);
        report.setDataSet(QStringLiteral("DetailRP"), &data.details);
    }

    // Texts of the given object, over all pages in order, with their pages.
    std::vector<std::pair<int, const TextItem*>> textsOf(const QString& object) const {
        std::vector<std::pair<int, const TextItem*>> out;
        const PreparedReport& r = report.prepared();
        for (int p = 0; p < r.pageCount(); ++p)
            for (const TextItem& t : r.pages[static_cast<std::size_t>(p)].texts)
                if (r.style(t.style).objectName == object)
                    out.emplace_back(p, &t);
        return out;
    }

    Report report;
};

TEST_F(ReportLayout, MasterDetailRowsStandUnderTheirMasterWithHeadersAndPageNumbers) {
    MasterDetailData data(3, 40);
    loadMasterDetail(data);
    report.setVariable(QStringLiteral("PageNumber"), QStringLiteral("4"));
    report.prepare();
    ASSERT_TRUE(report.isPrepared());
    const PreparedReport& r = report.prepared();
    ASSERT_GE(r.pageCount(), 3);

    // Every page has the header cells and a page number from 5 on.
    const auto header = textsOf(QStringLiteral("P1"));
    const auto numbers = textsOf(QStringLiteral("TxtPagenumber"));
    ASSERT_EQ(static_cast<int>(header.size()), r.pageCount());
    ASSERT_EQ(static_cast<int>(numbers.size()), r.pageCount());
    for (int p = 0; p < r.pageCount(); ++p) {
        EXPECT_EQ(header[static_cast<std::size_t>(p)].first, p);
        EXPECT_EQ(header[static_cast<std::size_t>(p)].second->text, QStringLiteral("Cột 1"));
        EXPECT_EQ(numbers[static_cast<std::size_t>(p)].second->text, QStringLiteral("Trang %1").arg(p + 5));
        // The footer stands at the bottom margin: 297 - 10 mm, less its height of 20 and its memo's top 2.
        EXPECT_NEAR(numbers[static_cast<std::size_t>(p)].second->rect.top(), 287 * kReportUnitsPerMm - 20 + 2, 1e-6);
    }

    // Walking the pages: each master title, then its rows in the detail set's order, the third master's
    // rows picked from among the others.
    std::vector<QString> seen;
    for (const PreparedPage& pg : r.pages)
        for (const TextItem& t : pg.texts) {
            const QString& obj = r.style(t.style).objectName;
            if (obj == QLatin1String("F0") || obj == QLatin1String("F1"))
                seen.push_back(t.text);
        }
    std::vector<QString> expected;
    for (int m = 1; m <= 3; ++m) {
        expected.push_back(QStringLiteral("Cấu kiện: C%1").arg(m));
        for (int row = 1; row <= 40; ++row)
            expected.push_back(QString::number(m * 1000 + row) + QStringLiteral(".01"));
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(data.details.firstCalls, 3);

    // Rows sit below the header on each page, one under the other, at the left margin.
    const auto f1 = textsOf(QStringLiteral("F1"));
    for (std::size_t i = 1; i < f1.size(); ++i) {
        EXPECT_NEAR(f1[i].second->rect.left(), 10 * kReportUnitsPerMm, 1e-9);
        if (f1[i].first == f1[i - 1].first) {
            EXPECT_GT(f1[i].second->rect.top(), f1[i - 1].second->rect.top());
        } else {
            EXPECT_NEAR(f1[i].second->rect.top(), 10 * kReportUnitsPerMm + 44, 25); // under the header
        }
    }
    // Nothing runs into the page footer.
    for (const auto& [p, t] : f1)
        EXPECT_LE(t->rect.bottom(), 287 * kReportUnitsPerMm - 20 + 1e-6);
}

TEST_F(ReportLayout, MasterWithoutDetailsPrintsItsTitleAndNoRows) {
    MasterDetailData data(3, 5, /*emptyMaster=*/2);
    loadMasterDetail(data);
    report.prepare();
    std::vector<QString> seen;
    for (const auto& [p, t] : textsOf(QStringLiteral("F0")))
        seen.push_back(t->text);
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("Cấu kiện: C1"), QStringLiteral("Cấu kiện: C2"),
                                          QStringLiteral("Cấu kiện: C3")}));
    EXPECT_EQ(textsOf(QStringLiteral("F1")).size(), 10u);
}

TEST_F(ReportLayout, EachRowKeepsTheBottomLineSetWhileItsValueIsRead) {
    MasterDetailData data(2, 23);
    loadMasterDetail(data);
    int row = 0;
    data.details.onGetValue = [&](const QString& field, std::size_t) {
        if (field.compare(QLatin1String("f3"), Qt::CaseInsensitive) != 0)
            return;
        ReportObject* f3 = report.findObject(QStringLiteral("F3"));
        ++row;
        f3->frame.bottom = row % 5 == 0 ? FrameSide{true, LineStyle::Solid, 1.0} : FrameSide{true, LineStyle::AltDot, 0.5};
    };
    report.prepare();
    std::vector<FrameSide> bottoms;
    const PreparedReport& r = report.prepared();
    for (const PreparedPage& pg : r.pages)
        for (const FrameItem& f : pg.frames)
            if (r.style(f.style).objectName == QLatin1String("F3")) {
                bottoms.push_back(f.frame.bottom);
                EXPECT_TRUE(f.frame.left.shown); // the other sides as the template has them
                EXPECT_FALSE(f.frame.top.shown);
            }
    ASSERT_EQ(bottoms.size(), 46u);
    for (std::size_t i = 0; i < bottoms.size(); ++i) {
        const bool fifth = (i + 1) % 5 == 0;
        EXPECT_EQ(bottoms[i].style, fifth ? LineStyle::Solid : LineStyle::AltDot) << "row " << i + 1;
        EXPECT_DOUBLE_EQ(bottoms[i].width, fifth ? 1.0 : 0.5) << "row " << i + 1;
    }
}

TEST_F(ReportLayout, GeometryChangedBeforePrintingMovesCellsAndMarginsLayTheNextPreparationAnew) {
    MasterDetailData data(1, 3);
    loadMasterDetail(data);
    int calls = 0;
    report.events().beforePrint = [&](Report& rep, ReportObject& o) {
        if (calls++ > 0)
            return; // the first call of a preparation lays the columns out
        ReportObject& p2 = rep.object(QStringLiteral("P2"));
        p2.width = 100;
        rep.object(QStringLiteral("P3")).left = p2.left + p2.width;
        rep.object(QStringLiteral("F2")).width = 100;
        rep.object(QStringLiteral("F3")).left = p2.left + p2.width;
        EXPECT_EQ(o.name, QStringLiteral("TxtTieuDeBang")); // the first object of the page header
    };
    report.prepare();
    const double x0 = 10 * kReportUnitsPerMm;
    EXPECT_NEAR(textsOf(QStringLiteral("P2"))[0].second->rect.width(), 100, 1e-9);
    EXPECT_NEAR(textsOf(QStringLiteral("P3"))[0].second->rect.left(), x0 + 170, 1e-9);
    EXPECT_NEAR(textsOf(QStringLiteral("F3"))[0].second->rect.left(), x0 + 170, 1e-9);
    EXPECT_NEAR(textsOf(QStringLiteral("F2"))[0].second->rect.width(), 100, 1e-9);

    report.findPage(QStringLiteral("Page1"))->leftMargin = 25;
    calls = 0;
    report.prepare();
    EXPECT_NEAR(textsOf(QStringLiteral("P1"))[0].second->rect.left(), 25 * kReportUnitsPerMm, 1e-9);
    EXPECT_NEAR(textsOf(QStringLiteral("F3"))[0].second->rect.left(), 25 * kReportUnitsPerMm + 170, 1e-9);
    EXPECT_EQ(textsOf(QStringLiteral("F1")).size(), 3u); // the data ran again
}

TEST_F(ReportLayout, GroupsInTwipsWithEventsInBandOrder) {
    report.load(fixture("groups_twips.json"));
    RowSet dao;
    for (const char* frame : {"B1", "B2", "B3"})
        for (double station : {0.0, 1.5, 3.0})
            dao.rows.push_back({{"Frame", QString::fromLatin1(frame)}, {"Station", station}, {"M", 1234.5 + station},
                                {"Note", QStringLiteral("")}});
    dao.rows[4]["Note"] = QStringLiteral("một ghi chú dài cần nhiều dòng để in hết ở ô hẹp này");
    report.setDataSet(QStringLiteral("Dao"), &dao);

    std::vector<QString> order;
    ReportEvents& ev = report.events();
    std::vector<double> detailHeights;
    // A report that prints its page count is laid out twice: each preparation starts the record anew.
    ev.reportStart = [&](Report&) {
        order.assign({QStringLiteral("start")});
        detailHeights.clear();
    };
    ev.reportEnd = [&](Report&) { order.push_back(QStringLiteral("end")); };
    ev.format = [&](Report& rep, Band& b) {
        order.push_back(QStringLiteral("format ") + b.name);
        if (b.name == QLatin1String("Detail")) {
            const bool lastOfFrame = dao.GetValue(QStringLiteral("Station")).toDouble() == 3.0;
            rep.object(QStringLiteral("Sbline")).lineStyle = lastOfFrame ? LineStyle::Solid : LineStyle::Dot;
            if (dao.GetValue(QStringLiteral("Frame")) == QStringLiteral("B2"))
                rep.object(QStringLiteral("TxtM")).value.clear(); // blank the cell
        }
    };
    ev.bandBeforePrint = [&](Report& rep, Band& b, double& height) {
        order.push_back(QStringLiteral("beforePrint ") + b.name);
        if (b.name == QLatin1String("Detail")) {
            rep.object(QStringLiteral("TxtBox")).height = height; // stretch the row's boxes
            rep.object(QStringLiteral("TxtM")).height = height;
            detailHeights.push_back(height);
        }
    };
    report.prepare();
    const PreparedReport& r = report.prepared();
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(r.unit, Unit::Twips);

    std::vector<QString> headers, stations, values;
    for (const TextItem& t : r.pages[0].texts) {
        const QString& obj = r.style(t.style).objectName;
        if (obj == QLatin1String("TxtFrame"))
            headers.push_back(t.text);
        if (obj == QLatin1String("TxtStation"))
            stations.push_back(t.text);
        if (obj == QLatin1String("TxtM"))
            values.push_back(t.text);
        if (obj == QLatin1String("TxtPage")) {
            EXPECT_EQ(t.text, QStringLiteral("Trang 1/1"));
        }
    }
    EXPECT_EQ(headers, (std::vector<QString>{QStringLiteral("Thanh B1"), QStringLiteral("Thanh B2"),
                                             QStringLiteral("Thanh B3")}));
    EXPECT_TRUE(stations.empty());
    EXPECT_EQ(values.size(), 6u); // B2's cells blanked
    EXPECT_EQ(values.front(), QStringLiteral("1,234.50"));

    // The order of the calls of the first rows and of the end.
    const std::vector<QString> head(order.begin(), order.begin() + 8);
    EXPECT_EQ(head, (std::vector<QString>{QStringLiteral("start"), QStringLiteral("format PageHeader"),
                                          QStringLiteral("beforePrint PageHeader"), QStringLiteral("format ReportHeader"),
                                          QStringLiteral("beforePrint ReportHeader"), QStringLiteral("format GHFrame"),
                                          QStringLiteral("beforePrint GHFrame"), QStringLiteral("format Detail")}));
    const std::vector<QString> tail(order.end() - 7, order.end());
    EXPECT_EQ(tail, (std::vector<QString>{QStringLiteral("format GFFrame"), QStringLiteral("beforePrint GFFrame"),
                                          QStringLiteral("format ReportFooter"), QStringLiteral("beforePrint ReportFooter"),
                                          QStringLiteral("format PageFooter"), QStringLiteral("beforePrint PageFooter"),
                                          QStringLiteral("end")}));

    // The long note grew its row; the row's boxes and lines follow the height.
    ASSERT_EQ(detailHeights.size(), 9u);
    EXPECT_GT(detailHeights[4], 280);
    std::vector<const FrameItem*> boxes;
    for (const FrameItem& f : r.pages[0].frames)
        if (r.style(f.style).objectName == QLatin1String("TxtBox"))
            boxes.push_back(&f);
    ASSERT_EQ(boxes.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_DOUBLE_EQ(boxes[i]->rect.height(), detailHeights[i]);
    EXPECT_DOUBLE_EQ(boxes[5]->rect.top(), boxes[4]->rect.top() + detailHeights[4]);
    EXPECT_NEAR(boxes[0]->rect.left(), 15 * 1440 / 25.4, 1e-9);
    int solid = 0, dotted = 0;
    for (const LineItem& l : r.pages[0].lines)
        (l.lineStyle == LineStyle::Solid ? solid : dotted)++;
    EXPECT_EQ(solid, 3);
    EXPECT_EQ(dotted, 6);
}

TEST_F(ReportLayout, AFailingDataSetEndsThePreparationWithAnError) {
    MasterDetailData data(3, 40);
    loadMasterDetail(data);
    report.prepare();
    ASSERT_TRUE(report.isPrepared());
    data.details.onGetValue = [](const QString&, std::size_t row) {
        if (row > 30)
            throw std::runtime_error("cell cannot be read");
    };
    try {
        report.prepare();
        FAIL() << "a failing data set prepared a report";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.kind(), ReportError::Kind::DataFailed);
        EXPECT_NE(std::string(e.what()).find("cell cannot be read"), std::string::npos);
    }
    EXPECT_FALSE(report.isPrepared());
    EXPECT_EQ(report.pageCount(), 0);

    data.details.onGetValue = nullptr;
    report.setDataSet(QStringLiteral("DetailRP"), nullptr);
    try {
        report.prepare();
        FAIL() << "a band without its data set prepared";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.kind(), ReportError::Kind::DataFailed);
        EXPECT_EQ(e.object(), "DetailData");
    }
}

// Every page's texts with their objects, positions and styles, in order.
QStringList pageTexts(const PreparedReport& r) {
    QStringList out;
    for (const PreparedPage& pg : r.pages) {
        QString page;
        for (const TextItem& t : pg.texts)
            page += QStringLiteral("%1@%2,%3:%4|").arg(r.style(t.style).objectName).arg(t.rect.left()).arg(t.rect.top()).arg(t.text);
        out << page;
    }
    return out;
}

TEST_F(ReportLayout, PreparedStepByStepThePagesAreThoseOfAWholePreparation) {
    MasterDetailData data(12, 40);
    loadMasterDetail(data);
    report.prepare();
    const QStringList whole = pageTexts(report.prepared());
    ASSERT_GE(whole.size(), 10);

    // The first page alone, then a few pages at a time: the pages so far are readable between steps.
    report.beginPreparing(1);
    EXPECT_TRUE(report.isPreparing());
    EXPECT_FALSE(report.isPrepared());
    ASSERT_EQ(report.pageCount(), 1);
    EXPECT_EQ(pageTexts(report.prepared()).front(), whole.front());
    int steps = 0, seen = 1;
    while (report.prepareMore(0)) {
        ++steps;
        EXPECT_GT(report.pageCount(), seen) << "each step lays out at least a page";
        seen = report.pageCount();
        const QStringList sofar = pageTexts(report.prepared());
        EXPECT_EQ(sofar, whole.mid(0, sofar.size()));
    }
    EXPECT_GE(steps, 3);
    EXPECT_FALSE(report.isPreparing());
    EXPECT_TRUE(report.isPrepared());
    EXPECT_EQ(pageTexts(report.prepared()), whole);
    EXPECT_FALSE(report.prepareMore(10));

    // Begun and finished at once; begun again over a preparation under way.
    report.beginPreparing(3);
    EXPECT_EQ(report.pageCount(), 3);
    report.beginPreparing(2);
    EXPECT_EQ(report.pageCount(), 2);
    report.finishPreparing();
    EXPECT_TRUE(report.isPrepared());
    EXPECT_EQ(pageTexts(report.prepared()), whole);

    // Abandoned part way, by a call or by the report going: nothing is left and nothing waits.
    report.beginPreparing(2);
    report.cancelPreparing();
    EXPECT_FALSE(report.isPreparing());
    EXPECT_FALSE(report.isPrepared());
    EXPECT_EQ(report.pageCount(), 0);
    {
        Report other(report.tmpl());
        other.setDataSet(QStringLiteral("MasterRP"), &data.masters);
        other.setDataSet(QStringLiteral("DetailRP"), &data.details);
        other.beginPreparing(2);
        EXPECT_TRUE(other.isPreparing());
        Report moved(std::move(other));
        EXPECT_FALSE(moved.isPreparing());
    }
    report.prepare();
    EXPECT_EQ(pageTexts(report.prepared()), whole);
}

// A report whose events save and restore their state, over data sets that tell their rows, keeps the pages
// that begin with a row (or with the template page) only as where they began and lays them out again when
// read: the same texts as pages kept whole, read in any order while a preparation goes on step by step
// (undisturbed by the reading) and after it; the caller's state (a running row number printed in F1) comes
// back with each page. With a set that cannot tell its row, the pages are kept whole.
TEST_F(ReportLayout, PagesLaidOutAgainFromWhereTheyBeganAreThoseKeptWhole) {
    MasterDetailData data(12, 40);
    loadMasterDetail(data);
    int counter = 0;
    ReportEvents& ev = report.events();
    ev.reportStart = [&](Report&) { counter = 0; };
    ev.format = [&](Report& rep, Band& b) {
        if (b.name == QLatin1String("DetailData"))
            rep.object(QStringLiteral("F1")).value = QString::number(++counter);
    };
    report.prepare();
    const QStringList whole = pageTexts(report.prepared());
    ASSERT_GE(whole.size(), 10);
    ASSERT_TRUE(whole.back().contains(QStringLiteral(":480|")));

    const PreparedReport& r = report.prepared();
    const auto pageText = [&](int page) {
        QStringList one;
        for (const TextItem& t : r.pages[static_cast<std::size_t>(page)].texts)
            one << QStringLiteral("%1@%2,%3:%4|").arg(r.style(t.style).objectName).arg(t.rect.left()).arg(t.rect.top()).arg(t.text);
        return one.join(QString());
    };
    data.masters.positioned = data.details.positioned = true;
    ev.saveState = [&] { return static_cast<std::uint64_t>(counter); };
    ev.restoreState = [&](std::uint64_t s) { counter = static_cast<int>(s); };
    report.beginPreparing(1);
    EXPECT_EQ(pageText(0).toStdString(), whole[0].toStdString());
    while (report.prepareMore(0)) {
        const int done = report.pageCount();
        for (int page : {done - 1, 0, done / 2})
            EXPECT_EQ(pageText(page).toStdString(), whole[page].toStdString()) << page;
    }
    ASSERT_EQ(report.pageCount(), whole.size());
    for (int page = report.pageCount(); page-- > 0;) {
        EXPECT_TRUE(r.pages.laidOutAgain(static_cast<std::size_t>(page))) << page;
        EXPECT_EQ(pageText(page).toStdString(), whole[page].toStdString()) << page;
    }

    data.details.positioned = false;
    report.prepare();
    for (int page = 0; page < report.pageCount(); ++page)
        EXPECT_EQ(r.pages.laidOutAgain(static_cast<std::size_t>(page)), page == 0) << "only the first page begins with no row under way";
    EXPECT_EQ(pageTexts(r), whole);
}

// Members of 52 rows: the first fills the body (982.9 units between header and footer) but for 24.9 units,
// room for the second member's heading (22) and not for its first row (18). A heading kept with the band
// after it goes to the next page with that row; the header's events learn which band begins the body. Laid
// out again from where they began, the pages are those laid out whole.
TEST_F(ReportLayout, AHeadingKeptWithItsFirstRowGoesToTheNextPageWithIt) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept with its first row" : "not kept");
        MasterDetailData data(3, 52);
        loadMasterDetail(data);
        report.findBand(QStringLiteral("MasterData"))->keepWithNext = keep;
        QStringList openers; // the band that begins each page's body, as the page header's events learn it
        report.events().format = [&](Report& rep, Band& b) {
            if (b.kind == BandKind::PageHeader)
                openers << (rep.pageOpener() ? rep.pageOpener()->name : QStringLiteral("-"));
        };
        report.prepare();
        const auto titles = textsOf(QStringLiteral("F0"));
        const auto rows = textsOf(QStringLiteral("F1"));
        ASSERT_EQ(titles.size(), 3u);
        ASSERT_EQ(rows.size(), 3u * 52);
        const auto [titlePage, title] = titles[1];
        const auto [rowPage, row] = rows[52]; // the second member's first row
        EXPECT_EQ(title->text, QStringLiteral("Cấu kiện: C2"));
        EXPECT_EQ(rowPage, 1);
        if (!keep) {
            EXPECT_EQ(titlePage, 0); // alone at the foot of the first page
            EXPECT_EQ(openers.mid(0, 2), (QStringList{QStringLiteral("-"), QStringLiteral("DetailData")}));
            continue;
        }
        EXPECT_EQ(titlePage, 1);
        EXPECT_NEAR(title->rect.top(), 10 * kReportUnitsPerMm + 44 + 2, 1e-6); // at the body's top
        EXPECT_NEAR(row->rect.top(), title->rect.top() - 2 + 22, 1e-6);        // its row right below
        EXPECT_EQ(openers.mid(0, 2), (QStringList{QStringLiteral("-"), QStringLiteral("MasterData")}));
        // Nothing of it stays on the first page, which ends with the first member's last row.
        const PreparedReport& r = report.prepared();
        const TextItem& last = r.pages[0].texts.back();
        EXPECT_EQ(r.style(last.style).objectName, QStringLiteral("TxtTenCongTrinh")); // the footer's last memo
        const QStringList whole = pageTexts(r);
        EXPECT_FALSE(whole[0].contains(QStringLiteral("C2")));

        // Laid out again from where each page began, the same pages.
        int counter = 0;
        report.events().saveState = [&] { return static_cast<std::uint64_t>(counter); };
        report.events().restoreState = [&](std::uint64_t s) { counter = static_cast<int>(s); };
        data.masters.positioned = data.details.positioned = true;
        report.beginPreparing(1);
        report.finishPreparing();
        ASSERT_EQ(report.pageCount(), whole.size());
        for (int page = report.pageCount(); page-- > 0;) {
            EXPECT_TRUE(r.pages.laidOutAgain(static_cast<std::size_t>(page))) << page;
            EXPECT_EQ(pageTexts(r)[page].toStdString(), whole[page].toStdString()) << page;
        }
        report.events() = {};
    }
}

// A page kept as where it began whose data can no longer be read is not passed off as a blank page: it
// carries the reason, and saving it as PDF fails naming the page, leaving no file.
TEST_F(ReportLayout, APageThatCannotBeLaidOutAgainIsNotSavedBlank) {
    MasterDetailData data(12, 40);
    loadMasterDetail(data);
    data.masters.positioned = data.details.positioned = true;
    ReportEvents& ev = report.events();
    ev.saveState = [] { return std::uint64_t{0}; };
    ev.restoreState = [](std::uint64_t) {};
    report.prepare();
    const PreparedReport& r = report.prepared();
    ASSERT_GE(r.pageCount(), 5);
    ASSERT_TRUE(r.pages.laidOutAgain(3));
    data.details.onGetValue = [](const QString&, std::size_t) { throw std::runtime_error("cell cannot be read"); };

    const PreparedPage& page = r.pages[3];
    EXPECT_TRUE(page.texts.empty() && page.lines.empty() && page.frames.empty() && page.fills.empty());
    EXPECT_TRUE(page.failure.contains(QStringLiteral("cell cannot be read"))) << page.failure.toStdString();
    EXPECT_GT(page.width, 0.0); // its paper is kept

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QString error;
    EXPECT_FALSE(savePdf(r, pdf, {4}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("trang 4")) && error.contains(QStringLiteral("cell cannot be read")))
        << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    data.details.onGetValue = [](const QString&, std::size_t) { throw std::runtime_error(""); };
    EXPECT_FALSE(r.pages[3].failure.isEmpty()) << "a failure without a text still fails the page";
    data.details.onGetValue = nullptr; // readable again: the page is laid out again whole, not kept failed
    EXPECT_TRUE(r.pages[3].failure.isEmpty());
    EXPECT_FALSE(r.pages[3].texts.empty());
    QString fine;
    EXPECT_TRUE(savePdf(r, pdf, {}, &fine)) << fine.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

TEST_F(ReportLayout, AFailureWhilePreparingStepByStepIsThrownByTheStepAndLeavesNoPages) {
    MasterDetailData data(12, 40);
    loadMasterDetail(data);
    data.details.onGetValue = [&data](const QString&, std::size_t) {
        if (data.masters.index() == 9)
            throw std::runtime_error("cell cannot be read");
    };
    report.beginPreparing(1);
    EXPECT_EQ(report.pageCount(), 1);
    try {
        while (report.prepareMore(0)) {
        }
        FAIL() << "a failing data set prepared a report";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.kind(), ReportError::Kind::DataFailed);
        EXPECT_NE(std::string(e.what()).find("cell cannot be read"), std::string::npos);
    }
    EXPECT_FALSE(report.isPreparing());
    EXPECT_FALSE(report.isPrepared());
    EXPECT_EQ(report.pageCount(), 0);
}

TEST_F(ReportLayout, AReportPrintingItsPageCountShowsItsPagesOnceWhole) {
    MasterDetailData data(12, 40);
    loadMasterDetail(data);
    report.object(QStringLiteral("TxtPagenumber")).text = QStringLiteral("Trang [Page#] / [TotalPages#]");
    report.prepare();
    const QStringList whole = pageTexts(report.prepared());
    ASSERT_TRUE(whole.back().contains(QStringLiteral("Trang %1 / %1").arg(whole.size()))) << whole.back().toStdString();
    report.beginPreparing(1);
    EXPECT_FALSE(report.isPreparing());
    EXPECT_EQ(pageTexts(report.prepared()), whole);
}

TEST_F(ReportLayout, FindGoesFromPageToPageAndOnFromTheLastMatch) {
    MasterDetailData data(3, 40);
    loadMasterDetail(data);
    report.prepare();
    const PreparedReport& r = report.prepared();
    const FindHit first = findText(r, QStringLiteral("cấu KIỆN: c2"));
    ASSERT_TRUE(first.found());
    EXPECT_EQ(r.pages[static_cast<std::size_t>(first.page)].texts[static_cast<std::size_t>(first.text)].text,
              QStringLiteral("Cấu kiện: C2"));
    const FindHit c1 = findText(r, QStringLiteral("Cấu kiện: C"));
    const FindHit next = findNext(r, QStringLiteral("Cấu kiện: C"), c1);
    EXPECT_EQ(next.page, first.page);
    EXPECT_EQ(next.text, first.text);
    EXPECT_FALSE(findText(r, QStringLiteral("không có")).found());
    // From a later page, an earlier match is not found.
    EXPECT_FALSE(findText(r, QStringLiteral("Cấu kiện: C1"), r.pageCount() - 1).found());
}

// Variables that name each other ten times a level, sixteen levels deep, are each evaluated once per text:
// the report is prepared at once (a hang here ends the test program) and shows their value, 10^16.
TEST_F(ReportLayout, VariablesFannedOutSixteenLevelsDeepAreEvaluatedOnce) {
    QString vars;
    for (int i = 1; i <= 16; ++i) {
        QStringList terms;
        for (int k = 0; k < 10; ++k)
            terms << (i == 16 ? QStringLiteral("1") : QStringLiteral("V%1").arg(i + 1));
        vars += QStringLiteral("%1\"V%2\": \"%3\"").arg(i == 1 ? QString() : QStringLiteral(", ")).arg(i).arg(terms.join(QStringLiteral(" + ")));
    }
    report = Report(parseTemplate(QStringLiteral(R"({"kelvaneReport": 1, "variables": {%1}, "pages": [{"name": "P",
        "bands": [{"name": "T", "kind": "reportTitle", "height": 20,
                   "objects": [{"name": "M", "width": 200, "height": 20, "text": "[V1]"}]}]}]})")
                                      .arg(vars)
                                      .toUtf8(),
                                  QStringLiteral("fan.json")));
    auto prepared = std::async(std::launch::async, [&] { report.prepare(); });
    if (prepared.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        std::fprintf(stderr, "the report was not prepared within 20 s\n");
        std::_Exit(3);
    }
    prepared.get();
    const auto texts = textsOf(QStringLiteral("M"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0].second->text.toDouble(), 1e16, 1e7) << texts[0].second->text.toStdString();
}

} // namespace
} // namespace report
