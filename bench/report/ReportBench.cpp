// A report of 50 masters and 100,000 detail rows of ten numeric memos (about 2,500 A4 pages): preparing,
// painting one page at 100 % as the preview does, and writing the whole report as PDF. The memory of the
// prepared pages is reported as the growth of the resident set while preparing ("rss_MB").

#include "KpBuildPaths.h"
#include "platform/report/layout/Report.h"
#include "platform/report/render/PageRender.h"
#include "platform/report/render/ReportOutput.h"

#include "../QtBenchmarkMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>

namespace {

// Times three stages on one shared report whose rows are computed on demand instead of being read
// from storage. The detail set reads the master set's current position, so its values follow
// whichever master is being walked. The prepare benchmark rebuilds the report from its template;
// painting and PDF writing reuse the prepared pages, and prepare them first, untimed, when a
// filter skipped that benchmark.
constexpr int kMasters = 50;
constexpr int kRowsPerMaster = 2000;

// Text after the label, such as "   1234 kB", goes to stol, which skips the leading blanks and
// stops at the unit, giving 1234. Returns 0 when the file or the line is absent.
long residentKb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

class Masters : public report::DataSet {
public:
    int i = 0;
    void First() override { i = 0; }
    void Next() override { ++i; }
    bool EndTest() const override { return i >= kMasters; }
    QVariant GetValue(const QString&) override { return QStringLiteral("C%1").arg(i + 1); }
};

class Details : public report::DataSet {
public:
    explicit Details(const Masters& m) : m_masters(m) {}
    void First() override { m_row = 0; }
    void Next() override { ++m_row; }
    bool EndTest() const override { return m_row >= kRowsPerMaster; }
    // Drops the name's first character and reads the rest as the column number, 0 if it is not
    // numeric. Master index 2, row 5, column 3 gives 2000 + 5 + 0.03 = 2005.03.
    QVariant GetValue(const QString& name) override {
        const int col = name.mid(1).toInt();
        return m_masters.i * 1000.0 + m_row + col / 100.0;
    }

private:
    const Masters& m_masters;
    int m_row = 0;
};

struct Fixture {
    // Must stay declared before the details, which keep a reference to it.
    Masters masters;
    Details details{masters};
    report::Report report;
    long preparedKb = 0;
    Fixture() {
        report.load((QString::fromUtf8(KP_SOURCE_DIR) + QStringLiteral("/tests/fixtures/report/master_detail.json")));
        report.setDataSet(QStringLiteral("MasterRP"), &masters);
        report.setDataSet(QStringLiteral("DetailRP"), &details);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_Prepare(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh report from the same template has no prepared pages and needs its data sets
        // attached again.
        f.report = report::Report(f.report.tmpl());
        f.report.setDataSet(QStringLiteral("MasterRP"), &f.masters);
        f.report.setDataSet(QStringLiteral("DetailRP"), &f.details);
        const long before = residentKb();
        state.ResumeTiming();
        f.report.prepare();
        state.PauseTiming();
        f.preparedKb = residentKb() - before;
        state.ResumeTiming();
    }
    state.counters["pages"] = f.report.pageCount();
    state.counters["rss_MB"] = double(f.preparedKb) / 1024.0;
}
BENCHMARK(BM_Prepare)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PaintPage100(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.report.isPrepared())
        f.report.prepare();
    // 100 % of an A4 page on a 96 dpi screen.
    QImage screen(794, 1123, QImage::Format_ARGB32_Premultiplied);
    int page = 0;
    for (auto _ : state) {
        QPainter p(&screen);
        // A4 is 210 x 297 mm: 210 / 25.4 * 96 = 793.7 and 297 / 25.4 * 96 = 1122.5, rounded up.
        report::paintPage(p, f.report.prepared(), page, QRectF(0, 0, 794, 1123));
        // Strides through the report and wraps: with 2500 pages, 2425 is followed by 2522 % 2500 =
        // 22.
        page = (page + 97) % f.report.pageCount();
    }
}
BENCHMARK(BM_PaintPage100)->Unit(benchmark::kMillisecond);

void BM_WritePdf(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.report.isPrepared())
        f.report.prepare();
    // Removed with its contents when the benchmark function returns.
    QTemporaryDir dir;
    for (auto _ : state)
        report::savePdf(f.report.prepared(), dir.filePath(QStringLiteral("all.pdf")));
    state.counters["pages"] = f.report.pageCount();
}
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return kp::bench::runQtBenchmarks<QGuiApplication>(argc, argv); }
