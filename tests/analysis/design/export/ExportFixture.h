#pragma once
// A working database copied from the project template and filled with a few result rows, the run data
// that goes with it, and an openpyxl read-back of a workbook.

#include "analysis/design/ResultWorkbookRunData.h"
#include "analysis/solver/RunContextLog.h"
#include "shared/db/Connection.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace exporttest {

struct ExportFixture {
    ExportFixture();
    ~ExportFixture();

    // Result tables of a small frame: long-term forces, reactions, load cases, combinations, combination
    // extremes and the steel of beams and columns (every table has rows except Bangkqthepcotp2).
    void fillResults();
    // Members, sections, joints and grid lines for the drawing database.
    void fillModel();
    // Run data matching fillResults: two load cases, two selected combinations and three nodes, of which
    // nodes 1 and 3 are restrained.
    kp::design::ResultWorkbookRunData runData() const;

    std::filesystem::path dir;
    std::string working; // working database
    std::string project; // project file (not created)
    std::unique_ptr<db::Connection> conn;
    kp::solver::AnalysisModel model;
};

// A combination of the run: name and (case number, factor) terms; `dynamicPair` marks opposite terms of
// one case as a dynamic pair.
kp::design::Knhomtai combination(const std::string& name, const std::vector<std::pair<int, double>>& terms,
                                 bool dynamicPair = false);

// What openpyxl reads from a workbook.
struct WorkbookReadBack {
    std::vector<std::string> sheets;
    std::string active;
    // sheet -> address -> "n:<number>" or "s:<text>"
    std::map<std::string, std::map<std::string, std::string>> cells;
    // sheet -> address -> font, size, bold, colour, fill, number format, left, right, top, bottom, align
    std::map<std::string, std::map<std::string, std::vector<std::string>>> styles;
    std::map<std::string, std::set<std::string>> merges;
    std::map<std::string, std::map<std::string, double>> widths;
    std::map<std::string, std::string> freeze, paper, footer, grid;
    std::map<std::string, std::string> fit; // "True,1,0": fitted to pages, pages wide, pages tall
    std::map<std::string, std::vector<double>> margins;
    std::string error; // reader output that was not understood

    std::string text(const std::string& sheet, const std::string& a1) const; // "" when none
    double number(const std::string& sheet, const std::string& a1) const;    // NaN when none
    bool has(const std::string& sheet, const std::string& a1) const;
    bool merged(const std::string& sheet, const std::string& range) const;
    std::string style(const std::string& sheet, const std::string& a1, int field) const;
};

WorkbookReadBack readWorkbook(const std::string& path);

} // namespace exporttest
