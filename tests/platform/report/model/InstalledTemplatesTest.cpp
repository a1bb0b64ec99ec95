// The report templates installed beside the program: each one loads, and each holds the objects its
// report requires. Each report that comes with templates adds its rows to the table.

#include "KpBuildPaths.h"
#include "platform/report/model/TemplateReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

namespace report {
namespace {

// The folder comes from the build tree, so the templates must have been put there before this test
// runs.
const QString kReports = (QString::fromUtf8(KP_BINARY_DIR) + QStringLiteral("/Reports"));

// Both ends are included: numbered("F", 0, 10) gives the eleven names F0 to F10. A start above the
// end gives an empty list.
QStringList numbered(const char* prefix, int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::fromLatin1(prefix) + QString::number(i);
    return out;
}

// What the printed-report driver sets on every report: pages, header, footer and variables.
QStringList driverObjects() {
    // Names of pages, objects, bands and variables share one list, because requireObjects accepts
    // the kinds mixed. A name added here becomes a requirement of each template in the table
    // below.
    return {QStringLiteral("Page1"), QStringLiteral("PicLogo"), QStringLiteral("txtWebsite"),
            QStringLiteral("txtVersion"), QStringLiteral("TxtTieuDeBang"), QStringLiteral("TxtTenCongTrinh"),
            QStringLiteral("PageFooter"), QStringLiteral("TxtPagenumber"), QStringLiteral("TenCongTrinh"),
            QStringLiteral("DonViTinh"), QStringLiteral("Version"), QStringLiteral("PageNumber")};
}

// One row of the table: a template and the names that its report cannot do without.
struct Installed {
    // A bare file name, joined to kReports by the test. It is read as Latin-1, so keep it to
    // ASCII.
    const char* file;
    // The twelve driver names, then the numbered P and F names, then the names particular to this
    // report.
    QStringList required;
};

// Builds the table anew at each call; the test uses it once for the rows and once for their
// number.
std::vector<Installed> installedTemplates() {
    // The numbered ranges differ from report to report and have to match the template. For example
    // rptBCPhanLucNut.kpr starts its F names at 1 while the other rows start at 0, so it requires
    // 12 + 8 + 8 + 1 = 29 names. Names outside the plain pattern, such as P4_5 or F1_1, are not
    // produced by numbered and have to be listed by hand. A report that starts to use a further
    // object needs that name added to its row, or its absence from the template goes unnoticed
    // here.
    return {
        {"rptKQToHop.kpr", driverObjects() + numbered("P", 1, 10) + numbered("F", 0, 10) +
                               QStringList{QStringLiteral("F1_1"), QStringLiteral("F2_1"), QStringLiteral("F3_1"),
                                           QStringLiteral("F4_1"), QStringLiteral("F5_1"), QStringLiteral("F6_1"),
                                           QStringLiteral("F7_1"), QStringLiteral("F1_2"), QStringLiteral("F2_2"),
                                           QStringLiteral("F3_2"), QStringLiteral("MasterData"),
                                           QStringLiteral("DetailData"), QStringLiteral("DataPhu1"),
                                           QStringLiteral("DataPhu2"), QStringLiteral("Page2"),
                                           QStringLiteral("PageFooter1"), QStringLiteral("TxtPagenumber1"),
                                           QStringLiteral("PageNumber1")}},
        {"rptBCNoiLucThanh.kpr", driverObjects() + numbered("P", 1, 8) + numbered("F", 0, 8) +
                                     QStringList{QStringLiteral("Data1"), QStringLiteral("DetailData1")}},
        {"rptBCNoiLucDaiHan.kpr", driverObjects() + numbered("P", 1, 8) + numbered("F", 0, 8) +
                                      QStringList{QStringLiteral("MasterData"), QStringLiteral("DetailData")}},
        {"rptBCPhanLucNut.kpr", driverObjects() + numbered("P", 1, 8) + numbered("F", 1, 8) +
                                    QStringList{QStringLiteral("MasterData")}},
        {"rptBCThietKeThepDam.kpr", driverObjects() + numbered("P", 1, 10) + numbered("F", 0, 10) +
                                        QStringList{QStringLiteral("MasterData"), QStringLiteral("DetailData"),
                                                    QStringLiteral("TieuChuan")}},
        {"rptBCThietKeCotP2.kpr", driverObjects() + numbered("P", 1, 10) + numbered("F", 0, 10) +
                                      QStringList{QStringLiteral("MasterData"), QStringLiteral("DetailData"),
                                                  QStringLiteral("TieuChuan")}},
        {"rptBCThietKeCotP3.kpr", driverObjects() + numbered("P", 1, 10) + numbered("F", 0, 10) +
                                      QStringList{QStringLiteral("MasterData"), QStringLiteral("DetailData"),
                                                  QStringLiteral("TieuChuan")}},
        {"rptBCThietKeCotTron.kpr", driverObjects() + numbered("P", 1, 10) + numbered("F", 0, 10) +
                                        QStringList{QStringLiteral("P4_5"), QStringLiteral("P6_7"),
                                                    QStringLiteral("MasterData"), QStringLiteral("DetailData"),
                                                    QStringLiteral("TieuChuan")}},
        {"rptBCThietKeCotLTX.kpr", driverObjects() + numbered("P", 1, 10) + numbered("F", 0, 10) +
                                       QStringList{QStringLiteral("P4_5"), QStringLiteral("P6_7"),
                                                   QStringLiteral("MasterData"), QStringLiteral("DetailData"),
                                                   QStringLiteral("TieuChuan")}},
        {"rptBCThietKeCot.kpr", driverObjects() + numbered("P", 1, 12) + numbered("F", 0, 12) +
                                    QStringList{QStringLiteral("P6_7"), QStringLiteral("P8_9"),
                                                QStringLiteral("MasterData"), QStringLiteral("DetailData"),
                                                QStringLiteral("TieuChuan")}},
        {"rptBCChiTietThietKeThepDam.kpr", driverObjects() + numbered("P", 1, 10) + numbered("F", 0, 10) +
                                               QStringList{QStringLiteral("MasterData"), QStringLiteral("DetailData"),
                                                           QStringLiteral("TieuChuan")}},
        {"rptBCChiTietThietKeThepCot.kpr", driverObjects() + numbered("P", 1, 12) + numbered("F", 0, 12) +
                                               QStringList{QStringLiteral("P6_7"), QStringLiteral("P8_9"),
                                                           QStringLiteral("MasterData"), QStringLiteral("DetailData"),
                                                           QStringLiteral("TieuChuan")}},
    };
}

// Works in two passes. The first loads the listed templates and looks up their required names; the
// second loads whatever .kpr files the folder holds, so a template without a row is still checked
// for being readable.
TEST(InstalledTemplates, EachLoadsAndHoldsWhatItsReportRequires) {
    for (const Installed& t : installedTemplates()) {
        const QString path = QDir(kReports).filePath(QString::fromLatin1(t.file));
        // The try block sits inside the loop so that one bad template is reported and the rest are
        // still examined. Loading and the name check both report trouble by throwing ReportError.
        try {
            const Template tpl = loadTemplate(path);
            // Needs the loaded template, so a file that fails to load is reported for that alone
            // and its names are not looked up.
            requireObjects(tpl, t.required);
        } catch (const ReportError& e) {
            // A non-fatal failure: FAIL() would return from the test at the first bad template.
            ADD_FAILURE() << e.what();
        }
    }
    // Every installed file is a template, listed above or not.
    const QStringList files = QDir(kReports).entryList({QStringLiteral("*.kpr")}, QDir::Files);
    // A missing or empty folder gives an empty list, and the loop below would then pass without
    // loading anything. More files than rows is fine, hence "at least" and not "equal". The cast
    // keeps the comparison between signed numbers.
    EXPECT_GE(files.size(), int(installedTemplates().size()));
    // Only the loading is checked here, since a file without a row has no list of required names.
    // Listed files are simply read a second time, and the file name is added to the message
    // because EXPECT_NO_THROW does not know it.
    for (const QString& f : files)
        EXPECT_NO_THROW(loadTemplate(QDir(kReports).filePath(f))) << f.toStdString();
}

} // namespace
} // namespace report
