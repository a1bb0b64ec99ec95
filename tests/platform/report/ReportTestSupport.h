#pragma once
// Shared pieces of the report tests: data sets over rows in memory, the fixture folder, a GUI
// application for font metrics and painting, and the PDF text read back by pdftotext.

#include "KpBuildPaths.h"
#include "platform/report/model/DataSet.h"

#include <QGuiApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <vector>

namespace report::test {

inline QString fixture(const char* name) {
    return (QString::fromUtf8(KP_SOURCE_DIR) + QStringLiteral("/tests/fixtures/report/")) + QString::fromLatin1(name);
}

// One QGuiApplication for the whole test program (fonts and painting need it).
inline void ensureGuiApp() {
    if (QGuiApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "report_test";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

using Row = std::map<QString, QVariant>;

// Rows in memory; GetValue compares names without regard to case. `filter` (when set) makes First and
// Next skip rows it refuses, as a detail set that walks only its master's rows.
class RowSet : public DataSet {
public:
    std::vector<Row> rows;
    std::function<bool(const Row&)> filter;
    std::function<void(const QString&, std::size_t)> onGetValue; // called inside GetValue (field, row)
    int firstCalls = 0;

    void First() override {
        ++firstCalls;
        m_i = 0;
        skip();
    }
    void Next() override {
        ++m_i;
        skip();
    }
    bool EndTest() const override { return m_i >= rows.size(); }
    QVariant GetValue(const QString& name) override {
        if (onGetValue)
            onGetValue(name, m_i);
        for (const auto& [k, v] : rows.at(m_i))
            if (k.compare(name, Qt::CaseInsensitive) == 0)
                return v;
        return {};
    }
    std::optional<int> RecordCount() const override { return static_cast<int>(rows.size()); }
    std::size_t index() const { return m_i; }
    // With `positioned` the set tells its row, so that a report may lay its pages out again from it.
    bool positioned = false;
    std::optional<std::int64_t> position() const override {
        return positioned ? std::optional<std::int64_t>(static_cast<std::int64_t>(m_i)) : std::nullopt;
    }
    void setPosition(std::int64_t row) override { m_i = static_cast<std::size_t>(row); }

private:
    void skip() {
        while (filter && m_i < rows.size() && !filter(rows[m_i]))
            ++m_i;
    }
    std::size_t m_i = 0;
};

// Masters "C1".."Cn" and detail rows F1..F10 = master * 1000 + row + column / 100. The rows of the last
// master are scattered through the detail set; the detail set walks only the current master's rows.
struct MasterDetailData {
    RowSet masters, details;
    explicit MasterDetailData(int masterCount = 3, int rowsPerMaster = 40, int emptyMaster = 0) {
        std::vector<Row> scattered;
        for (int m = 1; m <= masterCount; ++m) {
            masters.rows.push_back({{"Ten", QStringLiteral("C%1").arg(m)}, {"Ma", m}});
            if (m == emptyMaster)
                continue;
            for (int r = 1; r <= rowsPerMaster; ++r) {
                Row row{{"Ma", m}, {"Row", r}};
                for (int c = 1; c <= 10; ++c)
                    row[QStringLiteral("F%1").arg(c)] = m * 1000.0 + r + c / 100.0;
                if (m == masterCount && masterCount > 1)
                    scattered.push_back(row);
                else
                    details.rows.push_back(row);
            }
        }
        // Interleave the last master's rows among the others.
        std::vector<Row> mixed;
        std::size_t s = 0;
        for (std::size_t i = 0; i < details.rows.size(); ++i) {
            mixed.push_back(details.rows[i]);
            if (i % 2 == 0 && s < scattered.size())
                mixed.push_back(scattered[s++]);
        }
        while (s < scattered.size())
            mixed.push_back(scattered[s++]);
        details.rows = std::move(mixed);
        details.filter = [this](const Row& r) { return r.at("Ma") == masters.GetValue(QStringLiteral("Ma")); };
    }
};

// The text of a PDF as pdftotext gives it, one entry per page.
inline QStringList pdfPages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_C);
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace report::test
