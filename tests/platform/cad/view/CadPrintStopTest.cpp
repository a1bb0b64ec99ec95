// The drawing's PDF export and its print asked to stop part-way through a big drawing: they stop at the next
// question (every 1,024 figures), well before the drawing's end, leave no file (an old one as it was, no
// private folder beside it) and say they stopped. The stop is a flag set at a given question (no timing).

#include "platform/cad/render/Export.h"
#include "platform/cad/view/CadPrint.h"
#include "tests/platform/files/WriteAttacks.h"

#include <QApplication>
#include <QPrinter>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace cad {
namespace {

class CadPrintStop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_cad_view";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
};

// A drawing of 100,000 lines and texts.
Document bigDrawing() {
    Document doc;
    for (int i = 0; i < 50000; ++i) {
        doc.addLine({double(i % 500), double(i / 500), 0}, {double(i % 500) + 0.8, double(i / 500) + 0.5, 0});
        doc.addText("C" + std::to_string(i), {double(i % 500), double(i / 500) + 0.5, 0}, 0.2);
    }
    return doc;
}

// Says stop at question `at` and after; keeps the counts it was asked with.
struct StopAt {
    int at;
    std::vector<long long> asked;
    bool operator()(long long done) {
        asked.push_back(done);
        return static_cast<int>(asked.size()) >= at;
    }
};

TEST_F(CadPrintStop, APdfExportOrPrintStoppedPartWayLeavesNoFile) {
    const Document doc = bigDrawing();
    const long long whole = 2LL * doc.count();
    using Write = std::function<bool(const QString&, QString*, const std::function<bool(long long)>&)>;
    const struct {
        const char* name;
        Write write;
    } writers[] = {
        {"savePdf", [&](const QString& p, QString* e, const auto& stop) { return savePdf(doc, p, {}, e, stop); }},
        {"printOnPrinter",
         [&](const QString& p, QString* e, const auto& stop) {
             QPrinter printer(QPrinter::HighResolution);
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(p);
             return printOnPrinter(doc, printer, {}, e, stop);
         }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        files::test::ScratchFolder folder;
        const std::string target = folder / "bản vẽ.pdf";
        const QString name = QString::fromStdString(target);
        // Not stopped: asked every 1,024 figures of both passes, with the count gone through.
        StopAt never{1 << 30, {}};
        QString error;
        ASSERT_TRUE(w.write(name, &error, std::ref(never))) << error.toStdString();
        ASSERT_FALSE(never.asked.empty());
        EXPECT_GE(never.asked.size(), static_cast<std::size_t>(whole / 1024));
        EXPECT_EQ(never.asked.front(), 0);
        EXPECT_LT(never.asked.back(), whole);
        const std::string written = files::test::bytesOf(target);
        // Stopped at a given question: the old file stays, nothing else is left in the folder.
        for (const int at : {1, 10, 60}) {
            StopAt stop{at, {}};
            EXPECT_FALSE(w.write(name, &error, std::ref(stop)));
            EXPECT_EQ(error, kStopped);
            EXPECT_LE(stop.asked.size(), static_cast<std::size_t>(at) + 1); // the second pass asks once more
            EXPECT_LT(stop.asked[static_cast<std::size_t>(at) - 1], whole / 2);
            EXPECT_EQ(files::test::bytesOf(target), written);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
        }
        // Stopped with no file before: none after.
        std::filesystem::remove(target);
        StopAt stop{5, {}};
        EXPECT_FALSE(w.write(name, &error, std::ref(stop)));
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }
}

} // namespace
} // namespace cad
