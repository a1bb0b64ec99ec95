/*
 * Checks how a report's page settings become margins, texts, header layout and print options. The
 * first tests call the mapping functions on plain values, several of them from tables of cases.
 * The later ones share a fixture that loads a real template: they push the settings into it with
 * SetReportOptionsAndVariables, arrange the header where its layout matters, then read the
 * template's objects or the pages built by prepare(). Settings hold centimetres and page margins
 * millimetres, so 2.5 is expected as 25.
 */
#include "KpBuildPaths.h"
#include "app/reports/ReportOptions.h"

#include "platform/report/layout/Report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <QApplication>
#include <QTemporaryDir>

namespace kp::reports {
namespace {

const QString kTemplate = (QString::fromUtf8(KP_SOURCE_DIR) + QStringLiteral("/data/reports/rptBCNoiLucThanh.kpr"));

TEST(ReportOptions, MarginsFollowTheBindingSide) {
    // Four different values, so that a swapped or misplaced margin cannot pass unnoticed.
    KPageSetting s;
    s.LeftMargin = 2.5;
    s.TopMargin = 0.7;
    s.RightMargin = 0.4;
    s.BottomMargin = 0.9;
    // Left and top trade places when the binding runs along the shorter side of the sheet:
    // vertical with w > h, or horizontal with w < h. At 297 × 210 with a vertical binding, the 25
    // mm goes to the top and 7 mm to the left.
    const struct {
        bool vertical;
        double w, h;
        double left, top;
    } cases[] = {
        {true, 297, 210, 7, 25},  // vertical binding, landscape: swapped
        {false, 210, 297, 7, 25}, // horizontal binding, portrait: swapped
        {true, 210, 297, 25, 7},  // vertical binding, portrait
        {false, 297, 210, 25, 7}, // horizontal binding, landscape
        {true, 250, 250, 25, 7},  // a square sheet keeps left to left
    };
    for (const auto& c : cases) {
        s.IsDongGayDoc = c.vertical;
        const PageMargins m = MarginsForPage(s, c.w, c.h);
        EXPECT_DOUBLE_EQ(m.left, c.left) << c.vertical << " " << c.w;
        EXPECT_DOUBLE_EQ(m.top, c.top) << c.vertical << " " << c.w;
        // The right and bottom margins keep their places in every case, even where left and top
        // are swapped.
        EXPECT_DOUBLE_EQ(m.right, 4);
        EXPECT_DOUBLE_EQ(m.bottom, 9);
    }
}

// Margins that do not fit the page, whatever holds them (a record set in memory, say), are laid out as the
// reset defaults, placed by the binding as any margins are: no setting leaves a page without its table.
TEST(ReportOptions, MarginsOffThePageAreLaidOutAsTheDefaults) {
    // One bad value replaces all four margins, not just its own: a NaN bottom also turns the 7 mm
    // top into 5. The sides are summed after the binding has placed the margins, and on this 210
    // mm page a sum of 40 mm is still accepted while 45 is not.
    const struct {
        double left, top, right, bottom;
        bool vertical;
        double pageLeft, pageTop, pageRight, pageBottom;
    } cases[] = {
        {30, 0.7, 0.7, 0.7, true, 25, 5, 5, 5},       // 300 mm at the left
        {1e300, 0.7, 0.7, 0.7, true, 25, 5, 5, 5},
        {2.5, -1, 0.7, 0.7, true, 25, 5, 5, 5},
        {2.5, 0.7, 0.7, std::nan(""), true, 25, 5, 5, 5},
        {3, 0.7, 2, 0.7, true, 25, 5, 5, 5},          // 50 mm at the sides of the page
        {3, 2.5, 2, 0.7, false, 5, 25, 5, 5},         // the top margin at the left, 45 mm with the right one
        {3, 2, 2, 0.7, false, 20, 30, 20, 7},         // 40 mm at the sides: as set
        {4, 4, 0, 4, true, 40, 40, 0, 40},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since the expectations below don't print it
        // themselves.
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.top) + " " + std::to_string(c.right));
        KPageSetting s;
        s.LeftMargin = c.left;
        s.TopMargin = c.top;
        s.RightMargin = c.right;
        s.BottomMargin = c.bottom;
        s.IsDongGayDoc = c.vertical;
        const PageMargins m = MarginsForPage(s, 210, 297);
        EXPECT_DOUBLE_EQ(m.left, c.pageLeft);
        EXPECT_DOUBLE_EQ(m.top, c.pageTop);
        EXPECT_DOUBLE_EQ(m.right, c.pageRight);
        EXPECT_DOUBLE_EQ(m.bottom, c.pageBottom);
    }
}

TEST(ReportOptions, UnitTextAndRounding) {
    // The force unit is matched without regard to case when it is tonnes, and other units pass
    // through as written.
    EXPECT_EQ(DonViTinhText("KN", "m"), QStringLiteral("Đơn vị tính: KN-m"));
    EXPECT_EQ(DonViTinhText("Ton", "Cm"), QStringLiteral("Đơn vị tính: Tấn-Cm"));
    EXPECT_EQ(DonViTinhText("TON", "m"), QStringLiteral("Đơn vị tính: Tấn-m"));
    EXPECT_EQ(DonViTinhText("Kgf", "m"), QStringLiteral("Đơn vị tính: Kgf-m"));
    // These values are exact in binary, so each is a true tie: 0.125 is 12.5 hundredths and goes
    // to the even 12, while 0.375 is 37.5 and goes to 38.
    const struct {
        double v;
        int d;
        double r;
    } rounding[] = {{0.125, 2, 0.12}, {0.375, 2, 0.38}, {2.5, 0, 2}, {-0.125, 2, -0.12}, {3.5, 0, 4}};
    for (const auto& c : rounding)
        EXPECT_DOUBLE_EQ(RoundHalfEven(c.v, c.d), c.r) << c.v;
}

TEST(ReportOptions, PrintDialogChoicesMapToPrintOptions) {
    KPageSetting s;
    s.PrinterName = "HP";
    using V = PrintChoice::Vung;
    // The choice lists the kind of range, its first and last page, the parity index (0 all, 1
    // even, 2 odd) and the copies. The range counts only for Tu: TatCa with 3 and 6 still gives an
    // empty list, which stands for all pages.
    const struct {
        PrintChoice choice;
        const char* list;
        report::PageParity parity;
    } cases[] = {
        {{V::TrangHienTai, 1, 1, 2, 1}, "4", report::PageParity::All}, // CbTrangIn ignored
        {{V::Tu, 3, 6, 2, 1}, "3-6", report::PageParity::Odd},
        {{V::TatCa, 3, 6, 1, 1}, "", report::PageParity::Even},
        {{V::TatCa, 1, 1, 0, 2}, "", report::PageParity::All},
    };
    for (const auto& c : cases) {
        // The last argument is the page on show, which is where the "4" of the first case comes
        // from.
        const report::PrintOptions o = MapPrintOptions(c.choice, s, 4);
        EXPECT_EQ(o.pageList, QString::fromLatin1(c.list));
        EXPECT_EQ(o.parity, c.parity);
        EXPECT_EQ(o.copies, c.choice.copies);
        EXPECT_EQ(o.printerName, QStringLiteral("HP"));
    }
}

TEST(ReportOptions, DefaultSets) {
    KPageSetting s;
    s.CanLeDanhSoTrang = CanLe::Phai;
    s.IsForcePrepare = true;
    // Set away from the default so that the reset below can be seen.
    s.LeftMargin = 9;
    s.GetDefaultSetting("HP");
    EXPECT_EQ(s.PrinterName, "HP");
    EXPECT_DOUBLE_EQ(s.LeftMargin, 2.5);
    EXPECT_DOUBLE_EQ(s.TopMargin, 0.5);
    EXPECT_EQ(s.CanLeDanhSoTrang, CanLe::Phai); // unchanged
    EXPECT_TRUE(s.IsForcePrepare);               // unchanged
    // Create resets more than GetDefaultSetting does: the page number's alignment returns to the
    // centre, and the top margin becomes 0.7 instead of 0.5.
    s.Create();
    EXPECT_DOUBLE_EQ(s.TopMargin, 0.7);
    EXPECT_EQ(s.CanLeDanhSoTrang, CanLe::Giua);
    EXPECT_TRUE(s.Equals(s.Clone()));
    KPageSetting t = s;
    t.TenWeb = "x";
    EXPECT_FALSE(s.Equals(t));
}

// Each test gets a fresh report and fresh settings, because googletest builds a new fixture object
// per test; changes made to r or s don't reach the next one.
class DriverOnTemplate : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QApplication::instance()) {
            // QApplication keeps a reference to argc and uses argv for its whole life, so both
            // must be static and not locals of this function.
            static int argc = 1;
            static char name[] = "report_options_test";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }
    void SetUp() override { r.load(kTemplate); }
    report::Report r;
    KPageSetting s;
    // The quote marks in the project name exercise the escaping needed inside a template
    // expression.
    ReportContext ctx{"Nhà kho 'A'", "KN", "m", "5.20", ""};
};

TEST_F(DriverOnTemplate, VariablesNumberingAndAlignment) {
    s.StartPageNumber = 5;
    s.CanLeDanhSoTrang = static_cast<CanLe>(7); // out of range: right
    SetReportOptionsAndVariables(r, s, ctx);
    EXPECT_EQ(r.findObject(QStringLiteral("TxtPagenumber"))->hAlign, report::HAlign::Right);
    s.CanLeDanhSoTrang = CanLe::Phai;
    SetReportOptionsAndVariables(r, s, ctx);
    EXPECT_EQ(r.findObject(QStringLiteral("TxtPagenumber"))->hAlign, report::HAlign::Right);
    const report::Page* p = r.findPage(QStringLiteral("Page1"));
    EXPECT_DOUBLE_EQ(p->leftMargin, 25); // vertical binding on portrait
    EXPECT_DOUBLE_EQ(p->topMargin, 7);
    // The variable holds one less than the starting number: 5 is stored as 4, and the first page
    // then prints 5.
    EXPECT_EQ(r.tmpl().findVariable(QStringLiteral("PageNumber"))->expression, QStringLiteral("4"));
    // The outer quotes delimit a string in the expression, so each quote within the name is
    // doubled; the name is also put in capitals.
    EXPECT_EQ(r.tmpl().findVariable(QStringLiteral("TenCongTrinh"))->expression,
              QStringLiteral("'CÔNG TRÌNH: NHÀ KHO ''A'''"));
    EXPECT_EQ(r.tmpl().findVariable(QStringLiteral("Version"))->expression, QStringLiteral("'Kelvane 5.20'"));
}

TEST_F(DriverOnTemplate, HeaderArithmetic) {
    // The usable width of an A4 portrait page: 210 less 25 at the left and 7 at the right, 178 mm,
    // in report units.
    const double W = (210 - 25 - 7) * report::kReportUnitsPerMm;
    const struct {
        bool logo, web, version;
        const char* widthFrom; // the first visible object, or none
    } cases[] = {
        {true, true, true, "PicLogo"}, {false, true, true, "txtWebsite"}, {false, false, true, "txtVersion"},
        {false, false, false, nullptr},
    };
    for (const auto& c : cases) {
        s.HienThiLogo = c.logo;
        s.HienThiTenWeb = c.web;
        s.HienThiTenPM = c.version;
        SetReportOptionsAndVariables(r, s, ctx);
        // Takes nothing but the report, so the settings must already have been written into it by
        // the call above.
        ArrangePageHeader(r);
        // The title starts where the first visible object ends and takes the rest of the width;
        // with all three hidden it starts at 0 and spans W.
        const double L = c.widthFrom ? r.findObject(QString::fromLatin1(c.widthFrom))->width : 0;
        const report::ReportObject* title = r.findObject(QStringLiteral("TxtTieuDeBang"));
        EXPECT_DOUBLE_EQ(title->left, L) << c.logo << c.web << c.version;
        EXPECT_NEAR(title->width, W - L, 1e-9);
        EXPECT_DOUBLE_EQ(r.findObject(QStringLiteral("TxtTenCongTrinh"))->left, L);
    }
}

// One member with two rows, enough for a page.
class TwoRows : public report::DataSet {
public:
    explicit TwoRows(int rows) : m_rows(rows) {}
    void First() override { m_i = 0; }
    void Next() override { ++m_i; }
    // True once the index reaches the row count, so two rows end after the second Next and a set
    // of zero rows ends at once.
    bool EndTest() const override { return m_i >= m_rows; }
    // F0 gives the member's name, whatever the case of the letters; any other field gives the row
    // number from 1, so the template's numeric columns always find a number.
    QVariant GetValue(const QString& name) override {
        return name.compare(QLatin1String("F0"), Qt::CaseInsensitive) == 0 ? QVariant(QStringLiteral("B1"))
                                                                             : QVariant(1.0 + m_i);
    }

private:
    int m_rows;
    int m_i = 0;
};

TEST_F(DriverOnTemplate, PreparedHeaderAndFooterCarryTheSettings) {
    // The report is given the addresses of these sets, so they must stay alive through each
    // prepare().
    TwoRows master(1), detail(2);
    r.setDataSet(QStringLiteral("MasterRP"), &master);
    r.setDataSet(QStringLiteral("DetailRP"), &detail);
    s.StartPageNumber = 5;
    s.HienThiTenWeb = true;
    s.TenWeb = "kelvane.vn";
    SetReportOptionsAndVariables(r, s, ctx);
    ArrangePageHeader(r);
    r.prepare();
    // Stops the test here on a wrong count, because page 0 is indexed below.
    ASSERT_EQ(r.pageCount(), 1);
    QStringList texts;
    for (const report::TextItem& t : r.prepared().pages[0].texts)
        texts << t.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Trang 5")));
    EXPECT_TRUE(texts.contains(QStringLiteral("CÔNG TRÌNH: NHÀ KHO 'A'"))); // the quote once
    // A kN project's reports print the result tables' tonnes and metres, and say so.
    EXPECT_TRUE(texts.contains(QStringLiteral("Đơn vị tính: Tấn-m")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Kelvane 5.20")));
    EXPECT_TRUE(texts.contains(QStringLiteral("kelvane.vn")));
    // The page's left edge is the binding margin: 25 mm from the paper's edge.
    for (const report::TextItem& t : r.prepared().pages[0].texts)
        EXPECT_GE(t.rect.left(), 25 * report::kReportUnitsPerMm - 1e-9);

    // The change reaches the pages only after the settings are applied again and the report is
    // prepared anew.
    s.HienThiDanhSoTrang = false;
    SetReportOptionsAndVariables(r, s, ctx);
    r.prepare();
    for (const report::TextItem& t : r.prepared().pages[0].texts)
        EXPECT_FALSE(t.text.startsWith(QLatin1String("Trang")));
}

TEST_F(DriverOnTemplate, TheUsersLogoOrTheBuiltInOne) {
    TwoRows master(1), detail(2);
    r.setDataSet(QStringLiteral("MasterRP"), &master);
    r.setDataSet(QStringLiteral("DetailRP"), &detail);
    QTemporaryDir dir;
    const QString mine = dir.filePath(QStringLiteral("Logo.png"));
    // The path is set before any file exists there, so the first lookup has to fall back to the
    // built-in picture.
    s.DuongDanLogo = mine.toStdString();
    // Without the user's file: the built-in logo, 90 × 61.
    EXPECT_EQ(LogoMacDinh().size(), QSize(90, 61));
    // Applies the settings and prepares again on each call, then gives the size of the page's
    // first picture. A page without pictures gives QSize(), which is -1 × -1 and can't be mistaken
    // for a real image.
    const auto logoOnPage = [this] {
        SetReportOptionsAndVariables(r, s, ctx);
        r.prepare();
        const auto& pictures = r.prepared().pages[0].pictures;
        return pictures.empty() ? QSize() : pictures.front().image.size();
    };
    EXPECT_EQ(logoOnPage(), QSize(90, 61));
    QImage own(30, 20, QImage::Format_RGB32);
    own.fill(Qt::green);
    // The settings stay as they were and only the file appears, so the next call shows that the
    // path is looked up again each time.
    ASSERT_TRUE(own.save(mine, "PNG"));
    EXPECT_EQ(logoOnPage(), QSize(30, 20));
    // Hiding the logo wins even though the user's file is still there.
    s.HienThiLogo = false;
    EXPECT_EQ(logoOnPage(), QSize());
}

} // namespace
} // namespace kp::reports
