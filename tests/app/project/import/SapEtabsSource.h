#pragma once
// Small SAP2000- and ETABS-shaped exported databases, written as SQLite files with the exported table and
// column names, for the import tests and the benchmark.

#include "shared/db/Connection.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kp::test {

using Rows = std::vector<db::Params>;

// Creates the table `ten` with the columns `cot` (no declared types, as a converted export may hold any
// value kind) and the rows.
inline void bang(db::Connection& c, const std::string& ten, const std::vector<std::string>& cot, const Rows& rows) {
    std::string cols;
    std::string marks;
    for (const std::string& k : cot) {
        cols += (cols.empty() ? "" : ",") + db::Connection::quoteIdentifier(k);
        marks += marks.empty() ? "?" : ",?";
    }
    c.execute("CREATE TABLE " + db::Connection::quoteIdentifier(ten) + " (" + cols + ")");
    for (const db::Params& r : rows)
        c.execute("INSERT INTO " + db::Connection::quoteIdentifier(ten) + " VALUES (" + marks + ")", r);
}

inline std::string docTep(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A two-storey SAP2000 frame: four columns on the corners of 6 x 5 (one circular), four beams on each
// floor, an I-section member across the top floor, supports fixed, pinned, roller and U1 U2 only; cases
// DEAD, LIVE and [DL]; `version` sets the load-case columns (LoadCase below 12, LoadPat and Case from 12).
inline void vietKhungSap(const std::filesystem::path& file, const std::string& version = "14.2.4",
                         const std::string& units = "Tonf, m, C") {
    auto c = db::Connection::open(file.string(), db::OpenMode::Create);
    c->begin();
    const bool moi = std::stoi(version) >= 12;
    const std::string P = moi ? "LoadPat" : "LoadCase";
    bang(*c, "Program Control", {"ProgramName", "Version", "CurrUnits"}, {{"SAP2000", version, units}});
    const double gx[4] = {0, 6, 6, 0};
    const double gy[4] = {0, 0, 5, 5};
    Rows joints;
    for (int k = 0; k < 3; ++k)
        for (int g = 0; g < 4; ++g)
            joints.push_back({std::to_string(k * 4 + g + 1), "GLOBAL", "Cartesian", gx[g], gy[g], 3.0 * k});
    bang(*c, "Joint Coordinates", {"Joint", "CoordSys", "CoordType", "GlobalX", "GlobalY", "GlobalZ"}, joints);
    Rows frames;
    Rows sections;
    for (int k = 0; k < 2; ++k)
        for (int g = 0; g < 4; ++g) {
            const std::string name = "C" + std::to_string(k * 4 + g + 1);
            frames.push_back({name, std::to_string(k * 4 + g + 1), std::to_string(k * 4 + g + 5), 3.0});
            sections.push_back({name, g == 2 ? "CIRC60" : "COL40"});
        }
    for (int k = 1; k <= 2; ++k)
        for (int g = 0; g < 4; ++g) {
            const std::string name = "B" + std::to_string((k - 1) * 4 + g + 1);
            frames.push_back({name, std::to_string(k * 4 + g + 1), std::to_string(k * 4 + (g + 1) % 4 + 1),
                              g % 2 == 0 ? 6.0 : 5.0});
            sections.push_back({name, "B30X50"});
        }
    frames.push_back({"BI", "9", "11", 7.81});
    sections.push_back({"BI", "W12"});
    bang(*c, "Connectivity - Frame", {"Frame", "JointI", "JointJ", "Length"}, frames);
    bang(*c, "Frame Section Assignments", {"Frame", "SectionType", "AutoSelect", "AnalSect"},
         [&] {
             Rows r;
             for (const db::Params& s : sections) r.push_back({s[0], "Rectangular", "N.A.", s[1]});
             return r;
         }());
    bang(*c, "Joint Restraint Assignments", {"Joint", "U1", "U2", "U3", "R1", "R2", "R3"},
         {{"1", -1, -1, -1, -1, -1, -1},
          {"2", "Yes", "Yes", "Yes", "No", "No", "No"},
          {"3", 0, 0, -1, 0, 0, 0},
          {"4", -1, -1, 0, 0, 0, 0},
          {"5", 0, 0, 0, 0, 0, 0}});
    bang(*c, "Frame Section Properties 01 - General", {"SectionName", "Material", "Shape", "t3", "t2"},
         {{"COL40", "C25", "Rectangular", 0.4, 0.4},
          {"CIRC60", "C25", "Circle", 0.6, 0.0},
          {"B30X50", "C25", "Rectangular", 0.5, 0.3},
          {"W12", "A36", "I/Wide Flange", 0.3, 0.2}});
    bang(*c, "Load Case Definitions", {moi ? "Case" : "LoadCase", "Type"},
         {{"DEAD", "LinearStatic"}, {"LIVE", "LinearStatic"}, {"[DL]", "LinearStatic"}});
    Rows dist = {{"B1", "DEAD", "GLOBAL", "Force", "Gravity", "RelDist", 0.0, 1.0, 10.0, 10.0},
                 {"B2", "LIVE", "GLOBAL", "Force", "Z", "RelDist", 0.0, 1.0, 10.0, 10.0},
                 {"B3", "DEAD", "GLOBAL", "Force", "Gravity", "AbsDist", 0.0, 6.0, 4.0, 4.0},
                 {"B4", "[DL]", "GLOBAL", "Force", "Gravity", "RelDist", 0.0, 1.0, 3.0, 3.0},
                 {"NOPE", "DEAD", "GLOBAL", "Force", "Gravity", "RelDist", 0.0, 1.0, 1.0, 1.0}};
    for (int i = 0; i < 31; ++i) dist.push_back({"B7", "LIVE", "GLOBAL", "Force", "Gravity", "RelDist", 0.0, 1.0, 1.0, 1.0});
    bang(*c, "Frame Loads - Distributed",
         {"Frame", P, "CoordSys", "Type", "Dir", "DistType", "RelDistA", "RelDistB", "FOverLA", "FOverLB"}, dist);
    bang(*c, "Frame Loads - Point", {"Frame", P, "CoordSys", "Type", "Dir", "DistType", "RelDist", "Force", "Moment"},
         {{"B5", "DEAD", "GLOBAL", "Force", "Z", "RelDist", 0.5, 7.0, 0.0},
          {"B5", "LIVE", "Local", "Moment", "2", "RelDist", 0.5, 0.0, 4.0},
          {"B6", "DEAD", "GLOBAL", "Force", "Gravity", "RelDist", 0.5, 2.0, 0.0}});
    bang(*c, "Joint Loads - Force", {"Joint", P, "CoordSys", "F1", "F2", "F3", "M1", "M2", "M3"},
         {{"9", "DEAD", "GLOBAL", 1.0, 0.0, 0.0, 0.0, 0.0, 0.0},
          {"9", "DEAD", "GLOBAL", 0.0, 0.0, -5.0, 0.0, 0.0, 0.0}});
    c->commit();
    c->close();
}

// An ETABS model: object B12 on STORY3 split into the elements 7, 8 and 9 (stored out of order), two
// columns under its ends, supports through story and point, one load case.
inline void vietKhungEtabs(const std::filesystem::path& file) {
    auto c = db::Connection::open(file.string(), db::OpenMode::Create);
    c->begin();
    bang(*c, "Story Data", {"Story", "Height", "Elevation"}, {{"STORY3", 3.0, 3.0}, {"BASE", 0.0, 0.0}});
    bang(*c, "Control Parameters", {"Version", "CurrUnits"}, {{"9.7.4", "Kgf-m"}});
    bang(*c, "Objects and Elements - Frames", {"FrameElem", "FrameObject", "Story", "FrameType", "ElemJtI", "ElemJtJ"},
         {{"9", "B12", "STORY3", "Beam", "103", "104"},
          {"7", "B12", "STORY3", "Beam", "101", "102"},
          {"8", "B12", "STORY3", "Beam", "102", "103"},
          {"1", "C1", "STORY3", "Column", "201", "101"},
          {"2", "C2", "STORY3", "Column", "204", "104"}});
    bang(*c, "Frame Assignments Summary", {"Story", "Line", "LineType", "AnalysisSect", "Length", "AxisAngle"},
         {{"STORY3", "B12", "Beam", "B22X40", 6.0, 0.0},
          {"STORY3", "C1", "Column", "C30X30", 3.0, 90.0},
          {"STORY3", "C2", "Column", "C30X30", 3.0, 0.0}});
    bang(*c, "Objects and Elements - Joints", {"JointElem", "JointObject", "Story", "GlobalX", "GlobalY", "GlobalZ"},
         {{"101", "1", "STORY3", 0.0, 0.0, 3.0},
          {"102", "~1", "STORY3", 2.0, 0.0, 3.0},
          {"103", "~2", "STORY3", 4.0, 0.0, 3.0},
          {"104", "2", "STORY3", 6.0, 0.0, 3.0},
          {"201", "1", "BASE", 0.0, 0.0, 0.0},
          {"204", "2", "BASE", 6.0, 0.0, 0.0}});
    bang(*c, "Supports (Restraints)", {"Story", "Point", "UX", "UY", "UZ", "RX", "RY", "RZ"},
         {{"BASE", "1", -1, -1, -1, -1, -1, -1}, {"BASE", "2", -1, -1, -1, 0, 0, 0}});
    bang(*c, "Static Load Cases", {"Case", "Type", "SelfWtMult"}, {{"DEAD", "DEAD", 1.0}, {"'WIND'", "WIND", 0.0}});
    bang(*c, "Frame Section Properties", {"SectionName", "Material", "Shape", "Depth", "WidthTop"},
         {{"B22X40", "CONC", "Rectangular", 0.4, 0.22}, {"C30X30", "CONC", "Rectangular", 0.3, 0.3}});
    bang(*c, "Frame Distributed Loads",
         {"Story", "Line", "Case", "Type", "Direction", "RelDistA", "RelDistB", "LoadPerLenA", "LoadPerLenB"},
         {{"STORY3", "B12", "DEAD", "Force", "Gravity", 0.0, 1.0, 2.0, 2.0},
          {"STORY3", "B12", "DEAD", "Force", "Global-z", 0.0, 1.0, 2.0, 2.0}});
    bang(*c, "Frame Point Loads", {"Story", "Line", "Case", "Type", "Direction", "RelDist", "Load"},
         {{"STORY3", "B12", "WIND", "Force", "Gravity", 0.5, 5.0}});
    bang(*c, "Point Force Loads", {"Story", "Point", "Case", "FX", "FY", "FZ", "MX", "MY", "MZ"},
         {{"STORY3", "2", "DEAD", 1.5, 0.0, 0.0, 0.0, 0.0, 0.0}});
    c->commit();
    c->close();
}

// A stand-in for the Access converter program while it lives (through KP_JET_CONVERTER), made in `dir`:
// every run is counted, and whatever file it is given it answers with the SQLite export `export_`.
class CountingConverter {
public:
    CountingConverter(const std::filesystem::path& dir, const std::filesystem::path& export_)
        : m_calls(dir / "calls") {
        const std::filesystem::path program = dir / "convert.sh";
        std::ofstream(program) << "#!/bin/sh\necho run >> '" << m_calls.string() << "'\ncp '" << export_.string()
                               << "' \"$2\"\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        ::setenv("KP_JET_CONVERTER", program.c_str(), 1);
    }
    ~CountingConverter() { ::unsetenv("KP_JET_CONVERTER"); }
    CountingConverter(const CountingConverter&) = delete;
    CountingConverter& operator=(const CountingConverter&) = delete;

    int runs() const { return static_cast<int>(docTep(m_calls).size() / 4); } // a line "run" a run

private:
    std::filesystem::path m_calls;
};

// A file that begins as an Access (Jet 4) database does, for the converter stand-in.
inline void vietDauAccess(const std::filesystem::path& file) {
    std::ofstream(file, std::ios::binary) << std::string("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24)
                                          << std::string(4096, '\0');
}

} // namespace kp::test
