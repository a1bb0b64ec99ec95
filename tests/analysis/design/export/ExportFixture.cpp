/*
 * Gives the export tests a throwaway project and reads back the workbook an export wrote. The
 * constructor copies the template database into a temporary directory and opens it; fillResults
 * and fillModel then insert rows that refer to each other by member, case and section name, so a
 * changed row usually changes expected values in the tests. runData supplies the in-memory side of
 * the same run, with case and combination names matching the tables. readWorkbook runs a Python
 * script, sorts its tab-separated lines into maps by sheet and cell, and the WorkbookReadBack
 * accessors look values up there without throwing when a sheet or cell is absent.
 */
#include "KpBuildPaths.h"
#include "ExportFixture.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace exporttest {

ExportFixture::ExportFixture() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a modifiable
    // string. The unique directory lets tests run side by side without sharing files.
    std::string pattern = (fs::temp_directory_path() / "kp-export-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    working = (dir / "work.mdb").string();
    // Just a path: no file is created here. Exports derive their target name from it, and the
    // space and non-ASCII letter put such names to the test.
    project = (dir / "Nhà A.tzk").string();
    fs::copy_file(fs::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", working);
    conn = db::Connection::open(working);
}

ExportFixture::~ExportFixture() {
    // The connection is closed before its directory is deleted, so the database file is no longer
    // in use.
    if (conn)
        conn->close();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void ExportFixture::fillResults() {
    db::Connection& c = *conn;
    // HT's last factor as an earlier version stored 1.3, at single precision.
    c.execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSCB1, HSCB2, HSDB1, HSDB2) VALUES "
              "('TT', 'Tĩnh tải', 1, 1, 1.1, 1.1), ('HT', 'Hoạt tải', 1, 0.9, 1.2, 1.2999999523162842)");
    // runData lists THCB1 and THCB3, the two rows with chon -1, and leaves out THCB2, which has 0.
    // Keep the two in step.
    c.execute("INSERT INTO BangSLTHop (tenth, chon, thanhphan) VALUES ('THCB1', -1, '1.00 [TT] + 1.00 [HT]'), "
              "('THCB2', 0, '1.00 [TT]'), ('THCB3', -1, '1.00 [TT] + 1.50 [HT]')");
    // Long-term forces: member 1 with two stations, member 2 with one.
    c.execute("INSERT INTO BangTaiTrongDaiHan (ID, FRAME, Taitrong, STATION, M3dh, Q3dh, M2dh, Q2dh, Ndh, Gdh) VALUES "
              "(1, '1', 'TTDH', 0, 1.25, 0.5, 0.25, 2.5, -10, 0), (1, '1', 'TTDH', 3, -2.5, 0.5, 0.25, 2.5, -10, 0), "
              "(2, '2', 'TTDH', 0, 4, 0, 0, 1, -3, 0)");
    // Reactions: two nodes, two cases, and a row naming a case the run does not have.
    c.execute("INSERT INTO PhanLucNut (TenNut, THtai, Fx, Fy, Fz, Mx, My, Mz) VALUES "
              "(1, 'TT', 1, 2, 10, 0.1, 0.2, 0), (1, 'HT', 0.5, 1, 5, 0, 0, 0), (2, 'TT', 1, 1, 20, 0, 0, 0), "
              "(2, 'XX', 100, 100, 100, 100, 100, 100)");
    // Combination extremes: member 1 with two rows at station 0 and one at 1.5; member 2 ends the table.
    c.execute("INSERT INTO Bangkqtohop (ID, Frame, Station, Load, P, V2, V3, T, M2, M3, KieuGT) VALUES "
              "(1, '1', 0, 'THCB1', -12, 3, 0.1, 0, 0.2, 5, 'M3max'), "
              "(1, '1', 0.00005, 'THCB3', -14, 2, 0.1, 0, 0.2, -3, 'M3min'), "
              "(1, '1', 1.5, 'THCB1', -12, 1, 0.1, 0, 0.2, 2, 'M3max'), "
              "(2, '2', 0, 'THCB3', -30, 0, 0, 0, 0, 0, 'Nmax')");
    // Member 9 has no row in the Frames table that fillModel fills, so the drawing export must
    // drop its steel. The zero areas at station 1.5 must still give a row. Areas come out a
    // hundredfold: Fat 3.5 becomes 350.
    c.execute("INSERT INTO Bangkqthepdam (ID, Frame, Station, Fat, hamluongt, Fad, hamluongd, kctd, m3max, m3min, "
              "v2max, Ghichu) VALUES "
              "(1, '1', 0, 3.5, 0.8, 2.1, 0.5, 150, NULL, -5.2, 3.3, ''), "
              "(1, '1', 1.5, 0, 0, 0, 0, 150, 4.1, NULL, 1.2, 'P/H'), "
              "(1, '1', 3, 1.2, 0.3, 2.0, 0.45, 200, 1.0, -1.0, 0.5, 'X'), "
              "(9, '9', 0, 1, 0.2, 1, 0.2, 100, 1, -1, 1, '')");
    c.execute("INSERT INTO Bangkqthepcotp3 (ID, Frame, Station, Fa3t, Muy3t, Fa3p, Muy3p, M3, P3, Q, Kctd, Ghichu) "
              "VALUES (3, '3', 0, 6, 0.7, 6, 0.7, 2.2, -40, 1.1, 200, 'X')");
    // The drawing export halves each area and multiplies by 100: Fa3 12 gives 600 and Fa2 8 gives
    // 400.
    c.execute("INSERT INTO Bangkqthepcottonghop (ID, Frame, Station, Fa3, Muy3, Fa2, Muy2, M3, P3, M2, P2, V, Kctd, "
              "Ghichu) VALUES (3, '3', 0, 12, 1.3, 8, 0.9, 2.2, -40, 1.4, -40, 1.1, 200, '')");
    // Here a quarter of the area is expected, so Fa 16 gives 400. Member 4 is missing from
    // fillModel's Frames, yet its column row is still exported, unlike beam steel.
    c.execute("INSERT INTO Bangkqthepcotlechtamxien (ID, Frame, Station, Fa, Muy, M3, M2, Q2, Q3, N, Kctd, Ghichu) "
              "VALUES (4, '4', 0, 16, 1.8, 2.2, 1.4, 1.1, 0.6, -40, 200, '')");
    c.execute("INSERT INTO Bangkqthepcottron (ID, Frame, Station, Fa, Muy, M3, M2, Q2, Q3, N, Kctd, Ghichu) "
              "VALUES (5, '5', 0, 20, 1.6, 2.0, 1.0, 1.0, 0.5, -50, 150, '')");

    // Nodes of the analysis: 1 and 3 restrained, 2 free. Reactions per case (slot 0 unused): Fx, Fy, Fz (t),
    // Mx, My, Mz (t·m).
    using kp::solver::TNut;
    using kp::solver::TPluc;
    // A node's place in the list equals its number, hence the empty first entry; the reactions are
    // likewise placed by case number, 1 for TT and 2 for HT.
    model.DsNut = {
        TNut{},
        TNut{1.5, 0, 3, 1, {TPluc{}, TPluc{1, {0, 1, 2, 10, 0.5, 0.2, 0}}, TPluc{1, {0, 0.5, 1, 5, -0.3, 0.4, 0}}}},
        TNut{6, 0, 3, 2, {}}, TNut{0, 0, 0, 3, {TPluc{}, TPluc{3, {0, 1, 1, 20, 0, 0, 0}}, TPluc{3, {}}}}};
    model.DsDKBien = {kp::solver::TDKBien{}, kp::solver::TDKBien{1, 111111}, kp::solver::TDKBien{3, 111111}};
}

void ExportFixture::fillModel() {
    db::Connection& c = *conn;
    // Lengths are in metres, so the tests export with factor 1000 and 0.22 becomes 220. The letter
    // case of 'c30x30' differs from the 'C30X30' used in Frames on purpose, to exercise matching
    // without regard to case.
    c.execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, Chieurong, Chieucao) VALUES "
              "('D22x50', 0, 0.22, 0.5), ('c30x30', 0, 0.3, 0.3), ('TRON40', 1, 0.4, 0.4)");
    // Member 6 names a section that is absent from BangTietDienZRM, so three of these four members
    // reach the drawing database.
    c.execute("INSERT INTO Frames (ID, FRAME, JOINT_I, JOINT_J, SECTION, LENGTH, LOCAL_ANG, PARALLEL, zm) VALUES "
              "(1, 'F1', '1', '2', 'D22x50', 6, 0, 1, 3), (3, 'F3', '3', '1', 'C30X30', 3, 90, 3, 1.5), "
              "(5, 'F5', '4', '2', 'TRON40', 3, 0, 3, 1.5), (6, 'F6', '1', '4', 'KHONGCO', 2, 0, 1, 3)");
    c.execute("INSERT INTO Joints (ID, JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) VALUES "
              "(1, '1', 0, 0, 3), (2, '2', 6, 0, 3), (3, '3', 0, 0, 0), (4, '4', 6, 0, 0)");
    c.execute("INSERT INTO GridLines (GridDir, GridID, GridCoord, LineType, LineColor, Visible, IsTrucKT, DoLechTruc) "
              "VALUES ('X', 'A', 0, 'Primary', 3, -1, -1, 0), ('X', 'B', 6, 'Primary', 3, -1, 0, 0.5)");
}

// Each term pairs a load case number, counted from 1 as in runData, with its factor.
kp::design::Knhomtai combination(const std::string& name, const std::vector<std::pair<int, double>>& terms,
                                 bool dynamicPair) {
    kp::design::Knhomtai c;
    c.chnt = name;
    for (auto [tht, hsth] : terms) {
        kp::design::Kdstaith t;
        t.tht = tht;
        t.hsth = hsth;
        c.dstai.push_back(t);
    }
    // stht repeats the length of dstai, so it is set once all terms are in; the pair marking also
    // needs the complete list.
    c.stht = static_cast<int>(c.dstai.size());
    if (dynamicPair)
        kp::design::markDynamicPairs(c.dstai);
    return c;
}

kp::design::ResultWorkbookRunData ExportFixture::runData() const {
    kp::design::ResultWorkbookRunData d;
    kp::solver::Ktentai tt;
    tt.Chuoitentai = "TT";
    tt.tentai = 1;
    kp::solver::Ktentai ht;
    ht.Chuoitentai = "HT";
    ht.tentai = 2;
    d.loadCases = {tt, ht};
    d.combinations = {combination("THCB1", {{1, 1.0}, {2, 1.0}}), combination("THCB3", {{1, 1.0}, {2, 1.5}})};
    // The result points into this fixture, which must therefore outlive it. The model has its
    // nodes only after fillResults.
    d.model = &model;
    return d;
}

namespace {

// Empty fields between tabs are kept, but getline yields nothing after a final tab: "a\t\tb\t"
// gives three parts, not four. An empty line gives none.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '\t'))
        parts.push_back(part);
    return parts;
}

} // namespace

WorkbookReadBack readWorkbook(const std::string& path) {
    WorkbookReadBack wb;
    // Quotes keep a path with spaces as one argument. Standard error is merged into the output, so
    // a Python traceback ends up in wb.error.
    const std::string cmd =
        "/usr/bin/python3 '" + std::string(KP_SOURCE_DIR) + "/tests/analysis/design/export/read_results.py' '" + path +
        "' 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) {
        wb.error = "cannot run the reader";
        return wb;
    }
    std::string out;
    std::array<char, 4096> buf{};
    // A line longer than the buffer arrives in pieces, so everything is joined before it is split
    // into lines.
    while (fgets(buf.data(), buf.size(), pipe))
        out += buf.data();
    pclose(pipe);

    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        auto p = split(line);
        if (p.empty())
            continue;
        const std::string& k = p[0];
        if (k == "sheets" && p.size() == 2) {
            std::istringstream names(p[1]);
            std::string n;
            while (std::getline(names, n, '|'))
                wb.sheets.push_back(n);
        } else if (k == "active" && p.size() == 2) {
            wb.active = p[1];
        } else if (k == "cell" && p.size() == 5) {
            // The type letter stays in front of the value, as in "n:6.5", so that text and number
            // can tell the kinds apart.
            wb.cells[p[1]][p[2]] = p[3] + ":" + p[4];
        } else if (k == "style" && p.size() >= 4) {
            // Fields after the cell name are stored from index 0, which is the numbering style
            // uses.
            wb.styles[p[1]][p[2]] = std::vector<std::string>(p.begin() + 3, p.end());
        } else if (k == "merge" && p.size() == 3) {
            wb.merges[p[1]].insert(p[2]);
        } else if (k == "width" && p.size() == 4) {
            wb.widths[p[1]][p[2]] = std::stod(p[3]);
        } else if (k == "freeze" && p.size() == 3) {
            wb.freeze[p[1]] = p[2];
        } else if (k == "paper" && p.size() == 3) {
            wb.paper[p[1]] = p[2];
        } else if (k == "fit" && p.size() == 3) {
            wb.fit[p[1]] = p[2];
        } else if (k == "footer" && p.size() == 3) {
            wb.footer[p[1]] = p[2];
        } else if (k == "grid" && p.size() == 3) {
            wb.grid[p[1]] = p[2];
        } else if (k == "margins" && p.size() == 6) {
            wb.margins[p[1]] = {std::stod(p[2]), std::stod(p[3]), std::stod(p[4]), std::stod(p[5])};
        } else if (k != "cell" && k != "style") {
            // Collects unknown tags and known ones with the wrong number of parts. Cell and style
            // lines are exempt: a cell with an empty value loses its last part in split and is
            // simply not recorded.
            wb.error += line + "\n";
        }
    }
    return wb;
}

std::string WorkbookReadBack::text(const std::string& sheet, const std::string& a1) const {
    auto s = cells.find(sheet);
    if (s == cells.end())
        return "";
    auto c = s->second.find(a1);
    // rfind from position 0 tests the prefix alone. A missing cell and a number both give an empty
    // string; use has to check for presence.
    return c == s->second.end() || c->second.rfind("s:", 0) != 0 ? "" : c->second.substr(2);
}

double WorkbookReadBack::number(const std::string& sheet, const std::string& a1) const {
    auto s = cells.find(sheet);
    if (s == cells.end())
        return std::nan("");
    auto c = s->second.find(a1);
    // NaN equals nothing, so a comparison with a missing or text cell fails instead of passing as
    // 0.
    return c == s->second.end() || c->second.rfind("n:", 0) != 0 ? std::nan("") : std::stod(c->second.substr(2));
}

bool WorkbookReadBack::has(const std::string& sheet, const std::string& a1) const {
    auto s = cells.find(sheet);
    return s != cells.end() && s->second.count(a1) > 0;
}

bool WorkbookReadBack::merged(const std::string& sheet, const std::string& range) const {
    auto s = merges.find(sheet);
    // The range is matched as written: a cell inside a merged "A1:C1" is not found by its own
    // name.
    return s != merges.end() && s->second.count(range) > 0;
}

std::string WorkbookReadBack::style(const std::string& sheet, const std::string& a1, int field) const {
    auto s = styles.find(sheet);
    if (s == styles.end())
        return "";
    auto c = s->second.find(a1);
    // Trailing empty fields were dropped by split, so an index past the end reads as empty.
    return c == s->second.end() || field >= static_cast<int>(c->second.size()) ? "" : c->second[field];
}

} // namespace exporttest
