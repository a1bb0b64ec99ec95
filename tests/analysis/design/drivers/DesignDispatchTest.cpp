// The member design of a whole run: a portal frame (rectangular column 1, beam 2 split at its middle
// node, round column 3) designed through the run's entry for both codes, with the biaxial option on and
// off. The result tables are checked row by row, and spot values against the formulas applied here to the
// combined forces the run wrote into Bangkqtohop and BangTaiTrongDaiHan.

#include "analysis/design/DesignDispatch.h"
#include "analysis/TzkAnalysis.h"
#include "analysis/design/TzkFormulas.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"

#include "../run/RunTestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kp::design {
namespace {

// Areas are compared after the same rounding the run applies: nearbyint(m² · 1e6) / 100 gives cm²
// with two decimals, for example 0.00123456 m² becomes 1235 / 100 = 12.35. The tolerance therefore
// covers floating-point noise, not a difference in the result.
constexpr double kWritten = 1e-9; // values compared as written (already rounded)

// Materials of the fixture as the run loads them (T/m²): concrete Rn 1150, Rk 90, E 2.65e6; AII bars of
// both codes Rs 28000, Es 2.1e7; AI stirrups. DAM1: a 0.04, μmin 0.0005, HSDKLV 1; COT1: ψ 0.5, HSDKLV 0.9.
constexpr double kRs = 28000, kEs = 2.1e7, kEb = 2.65e6;
// The column strengths carry the 0.9 of COT1, giving 1035 and 81, while the beam's factor of 1
// leaves 1150 and 90. Both must follow the fixture's inserts or the spot values drift.
constexpr double kRbBeam = 1150, kRbtBeam = 90, kRbCol = 1150 * 0.9, kRbtCol = 90 * 0.9;
// kXiR356 goes to the TCVN 356 formulas and kAlpha0 to the TCVN 5574 ones. The 0.623 belongs to Rn
// 1150, so a test that edits the concrete has to derive the limit again.
constexpr double kA = 0.04, kMuyMin = 0.0005, kPsi = 0.5, kXiR356 = 0.623, kAlpha0 = 0.62;

// Runs the design in place of the run window and keeps the rows of its log.
class LogWindow final : public DesignRunWindow {
public:
    // The run is called synchronously and the log is read afterwards, since it has no complete
    // content before. Clearing first means a reused window holds the last run alone.
    void showModal(const std::string&, RunLogLines& log, const std::function<void()>& run) override {
        run();
        rows.clear();
        for (const auto& r : log.rows())
            rows.push_back(r.text);
    }
    // Matches a whole log line exactly and gives the first hit, or -1 when absent; callers must
    // check for -1 before using it as an offset.
    int indexOf(const std::string& text) const {
        const auto it = std::find(rows.begin(), rows.end(), text);
        return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
    }
    // Text copies, so the tests can read them after the run's own log is gone.
    std::vector<std::string> rows;
};

// The template database of the run tests, filled here with a building of its own.
class MemberDesignRun : public test::RunTestDatabase {
protected:
    // The base set-up has to come first because projectPath is built from the dir it provides. The
    // file name also determines the names of the workbook and drawing database expected later.
    void SetUp() override {
        test::RunTestDatabase::SetUp();
        projectPath = (dir / "Nha thu.tzk").string();
    }

    // Must be called before run(), which reads everything from these tables. The code text goes
    // into both TCTKDam and TCTKCot, so beams and columns follow the same standard; load is the
    // downward force at joint 5, the beam's middle node.
    void building(const std::string& code, double load = 5.0, const std::string& beamSection = "D22x40") {
        conn->execute("INSERT INTO ProjInfors (PhienBan, TenCT, DVGocDai, DVGocLuc, DVMoiDai, DVMoiLuc, KieuBaiToan, "
                      "SoToHop, SoKieuTK, SoTHTai, SoThanh, FlgCoSLTH, FlgCoSLTK, TCTKDam, TCTKCot, TCToHop) "
                      "VALUES (52, 'Nhà thử', 'm', 'Ton', 'm', 'Ton', 'KG', 2, 2, 2, 3, -1, -1, ?, ?, 'TCVN 2737-95')",
                      {code, code});
        // E, Rn and Rk must stay equal to kEb, kRbBeam and kRbtBeam, because the tests hand those
        // constants straight to the formulas instead of reading this row back.
        conn->execute("INSERT INTO VatLieuZRM (Tenvatlieu, Loaivatlieu, E, HSPoatXong, TLRieng, HSGianno, Rn, Rk, "
                      "Anpha) VALUES ('BT', '200', 2650000, 0.2, 2.5, 0.00001, 1150, 90, 0.85)");
        // Round sections have LoaiTietDien 1, width 0 and their diameter in Chieucao. All sections
        // are inserted in every test, though the frame uses one of the three beam sections: D22x40
        // for the normal case, D22x30 for a beam too weak, DT40 for a round beam.
        conn->execute(
            "INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, "
            "Chieucao) VALUES ('D22x40', 0, 'BT', 'DAM1', 0.22, 0.4), ('D22x30', 0, 'BT', 'DAM1', 0.22, 0.3), "
            "('C30x30', 0, 'BT', 'COT1', 0.3, 0.3), ('CT40', 1, 'BT', 'COT1', 0, 0.4), "
            "('DT40', 1, 'BT', 'DAM1', 0, 0.4)");
        portalFrame("C30x30", beamSection, "CT40");
        conn->execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSCB1, HSCB2, HSDB1, HSDB2, HSTLBT) VALUES "
                      "('TT', 'TT', 1, 0.9, 0.9, 0.9, 1.1), ('HT', 'HT1', 1, 0.9, 0.8, 0.8, 0)");
        // Case 0 holds the vertical loads and case 1 the sideways push of 2 at joint 2. TH2 and
        // TH3 add that push with +0.90 and -0.90, that is +1.8 and -1.8, so the extremes have to
        // be picked from sway in both directions.
        nodeLoad(0, "5", 0, -load);
        nodeLoad(0, "3", 0, -20);
        nodeLoad(1, "2", 2, 0);
        combination("TH1", "1.00 [TT]");
        combination("TH2", "1.00 [TT] + 0.90 [HT]");
        combination("TH3", "1.00 [TT] + -0.90 [HT]");
    }
    // The case is given by its number, not its name, and a downward force is negative. The three
    // moments are fixed at zero.
    void nodeLoad(int c, const std::string& joint, double fx, double fz) {
        conn->execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) "
                      "VALUES (?, -1, ?, ?, 0, ?, 0, 0, 0)",
                      {joint, c, fx, fz});
    }
    // The text is a sum of "factor [case name]" terms; a subtracted case is written as "+ -0.90
    // [HT]", so the names must match those in BangLoadCases.
    void combination(const std::string& name, const std::string& text) {
        conn->execute("INSERT INTO BangSLTHop (tenth, chon, hienthi, kieuth, thanhphan) VALUES (?, -1, -1, 'ADD', ?)",
                      {name, text});
    }

    // Puts only the design step into DesignRunSteps, using the fixture's own dispatch so its
    // counters can be read afterwards. Messages go to the recording notifier while this call
    // lasts. A result of 1 does not prove that members were designed, so tests also look at
    // caller.Flag.
    std::uint8_t run(std::uint8_t biaxial) {
        ui::ScopedNotifier scoped(notifier);
        DesignRunSteps steps;
        steps.design = &dispatch;
        return TinhToHopNoiLucVaThietKeThanh("Kelvane", "Kelvane", projectPath, dbPath, biaxial, 0, 0, &window, &caller,
                                             steps);
    }
    long long count(const std::string& sql) { return conn->scalar(sql).toInt(); }
    double number(const std::string& sql, const db::Params& p = {}) { return conn->scalar(sql, p).toDouble(); }
    std::string text(const std::string& sql, const db::Params& p = {}) { return conn->scalar(sql, p).toString(); }

    // Combined forces of a member at a station for an extreme kind, from Bangkqtohop: Q2, M3, N, Q3, M2.
    struct Combined {
        double Q2, M3, N, Q3, M2;
    };
    // Stations are matched within 1e-6 because they are stored as floating-point numbers. The
    // first matching row is used, and a missing row is a non-fatal failure that names the member,
    // station and kind. The returned order has to follow the field order of Combined.
    Combined combined(int id, double station, const std::string& kind) {
        db::DataSet ds;
        ds.open(*conn,
                "SELECT V2, M3, P, V3, M2 FROM Bangkqtohop WHERE ID = ? AND abs(Station - ?) < 1e-6 AND KieuGT = ?",
                {id, station, kind});
        EXPECT_GE(ds.recordCount(), 1) << id << " " << station << " " << kind;
        return {ds.number("V2"), ds.number("M3"), ds.number("P"), ds.number("V3"), ds.number("M2")};
    }
    // Long-term forces (Ndh, M3dh, M2dh) of a member at a station.
    std::array<double, 3> longTerm(int id, double station) {
        db::DataSet ds;
        ds.open(*conn, "SELECT Ndh, M3dh, M2dh FROM BangTaiTrongDaiHan WHERE ID = ? AND abs(STATION - ?) < 1e-6",
                {id, station});
        EXPECT_GE(ds.recordCount(), 1);
        return {ds.number("Ndh"), ds.number("M3dh"), ds.number("M2dh")};
    }

    ui::RecordingNotifier notifier;
    // The run reports through the Flag of this object: whether design was done and whether there
    // are beam and column results.
    TCongtrinh caller;
    // Held by the fixture so that failedStations() and elementsNotDesigned() are still available
    // when run() has returned.
    DesignDispatch dispatch;
    LogWindow window;
};

// The name becomes the test's suffix and must therefore be unique and made of letters and digits.
// The code is both the text written to the project and the key that selects the formulas for the
// expected values.
struct RunCase {
    const char* name;
    const char* code;
    std::uint8_t biaxial;
};

// Joins the database fixture with the parameter interface, so parameterised tests can use the same
// helpers as the plain ones.
class WholeRun : public MemberDesignRun, public ::testing::WithParamInterface<RunCase> {};

TEST_P(WholeRun, WritesTheResultTablesAndTheSteelTable) {
    const RunCase& p = GetParam();
    const bool c5574 = std::string(p.code) == "TCVN 5574-91";
    building(p.code);
    // Fatal on failure, since the tables below would be meaningless; the first recorded message is
    // shown as the likely reason.
    ASSERT_EQ(run(p.biaxial), 1) << (notifier.messages().empty() ? "" : notifier.messages().front().text);
    ASSERT_TRUE(caller.Flag.FlgDaChayTK);
    EXPECT_TRUE(caller.Flag.KQTK_Dam);
    EXPECT_TRUE(caller.Flag.KQTK_Cot);
    // With no failed station, the steel columns read below hold areas that can be compared as
    // numbers.
    EXPECT_EQ(dispatch.failedStations(), 0);

    // Beam: two elements of three stations each, stations measured along the member.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqthepdam WHERE ID = 2 AND Frame = 'F2'"), 6);
    // The beam is 4 m long in two elements of 2 m. A row at station 4 exists only if the second
    // element continues from station 2 instead of starting again at 0.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqthepdam WHERE abs(Station - 4) < 1e-6"), 1);
    // The stored moment envelope includes zero: the minimum may not be positive nor the maximum
    // negative, even where all combinations give the same sign.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqthepdam WHERE m3min > 0 OR m3max < 0"), 0);
    // Columns: the rectangle in the direction tables or the biaxial table, the circle in the round table.
    if (p.biaxial) {
        // With the option on, the rectangle's three stations move to the biaxial table and the
        // direction tables must stay empty; the other branch checks the reverse.
        EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqthepcotlechtamxien WHERE ID = 1 AND Frame = 'F1'"), 3);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqthepcotp2"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqthepcottonghop"), 0);
    } else {
        // Equal p and t values show that the column is reinforced symmetrically, with the same
        // area on both faces.
        EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqthepcotp2 WHERE ID = 1 AND Frame = 'F1' AND Fa2p = Fa2t "
                        "AND Muy2p = Muy2t"),
                  3);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqthepcotp3 WHERE ID = 1 AND Fa3p = Fa3t AND Muy3p = Muy3t"), 3);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqthepcottonghop WHERE ID = 1 AND Frame = 'F1'"), 3);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqthepcotlechtamxien"), 0);
    }
    // Checked outside the branches because the round column goes to its own table whatever the
    // biaxial option is.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqthepcottron WHERE ID = 3 AND Frame = 'F3'"), 3);

    // BangThep: one row per element; stirrup diameter 6 mm; coordinates in mm.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BangThep"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BangThep WHERE DKDai = 6"), 4);
    // The column runs from 0 to 3 m, so its midpoint is 1500 in millimetres.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BangThep WHERE ID = 1 AND xm = 0 AND zm = 1500 AND zd = 0 AND zc = 3000"), 1);
    // The first beam half spans x = 0 to 2 m at a height of 3 m, which puts its midpoint at 1000
    // and 3000.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BangThep WHERE ID = 2 AND xm = 1000 AND zm = 3000"), 1);
    // Each beam element is 2.0 m long: a gap of round(10 · 2.0) − 14 = 6 blanks between its two top areas.
    const std::string threeSections = text("SELECT Fadamt3MC FROM BangThep WHERE ID = 2 ORDER BY rowid LIMIT 1");
    // Finding six blanks here and not finding seven on the next line together prove that the
    // longest gap is exactly six.
    EXPECT_NE(threeSections.find("      "), std::string::npos) << threeSections;
    EXPECT_EQ(threeSections.find("       "), std::string::npos) << threeSections;
    // The round column: its own total areas, "N/A" for direction 2 - nothing of the column before it.
    db::DataSet tron;
    tron.open(*conn, "SELECT Fa FROM Bangkqthepcottron WHERE ID = 3 ORDER BY Station");
    std::vector<std::string> areas;
    for (; !tron.eof(); tron.next())
        areas.push_back(tron.fieldByName("Fa").toString());
    ASSERT_EQ(areas.size(), 3u);
    // The column text joins the areas of the first and last stations with a hyphen and leaves out
    // the middle one. Comparing text also checks that both tables format the number alike.
    EXPECT_EQ(text("SELECT fa3cott FROM BangThep WHERE ID = 3"), areas.front() + "-" + areas.back());
    EXPECT_EQ(text("SELECT fa2cott FROM BangThep WHERE ID = 3"), "N/A");
    EXPECT_EQ(text("SELECT fa2cott FROM Frames WHERE ID = 3"), "N/A");
    // Frames has one row for a beam that fills two rows of BangThep, and the value kept there is
    // that of the last element.
    EXPECT_EQ(text("SELECT Fadamt FROM Frames WHERE ID = 2"),
              text("SELECT Fadamt FROM BangThep WHERE ID = 2 ORDER BY rowid DESC LIMIT 1"));

    // Beam station 1 (member start): the bending formula applied to the M3 extremes of that station.
    {
        // Either extreme can govern a face, since the sign of M3 decides which side is in tension.
        // Both are run through the formula and the larger area is kept separately for bottom and
        // top.
        const Combined k3 = combined(2, 0.0, "M3ln"), k4 = combined(2, 0.0, "M3nn");
        double bottom = 0, top = 0;
        for (const Combined& k : {k3, k4}) {
            double Fad = 0, Fat = 0, muyMax = 0;
            std::string note;
            if (c5574)
                ThepdamCN5574(kRs, kEs, kRbBeam, kRbtBeam, kEb, 0.22, 0.4, kA, kA, k.M3, kMuyMin, kAlpha0, Fad, Fat,
                              muyMax, note);
            else
                ThepdamCN356(0, kRs, kEs, kRbBeam, kRbtBeam, kEb, 0.22, 0.4, kA, kA, k.M3, kMuyMin, kXiR356, Fad, Fat,
                             muyMax, note);
            bottom = std::max(bottom, Fad);
            top = std::max(top, Fat);
        }
        EXPECT_NEAR(number("SELECT Fad FROM Bangkqthepdam WHERE ID = 2 AND Station = 0"),
                    std::nearbyint(bottom * 1e6) / 100.0, kWritten);
        EXPECT_NEAR(number("SELECT Fat FROM Bangkqthepdam WHERE ID = 2 AND Station = 0"),
                    std::nearbyint(top * 1e6) / 100.0, kWritten);
    }

    // Rectangular column at its base: the governing combination's forces through the column formula.
    if (!p.biaxial) {
        db::DataSet r;
        r.open(*conn, "SELECT Fa3t, M3, P3 FROM Bangkqthepcotp3 WHERE ID = 1 AND Station = 0");
        // The long-term forces come from their own table, while N and M come from the result row,
        // so the formula sees the combination the run chose as governing.
        const auto lt = longTerm(1, 0.0);
        double Fa1 = 0, Fa2 = 0, Muy1 = 0, Muy2 = 0, eta = 0;
        std::string note;
        // Compression is negative in this table. The one-direction formula takes the signed force,
        // whereas the biaxial and round calls below take its absolute value.
        ASSERT_LE(r.number("P3"), 0.0);
        if (c5574)
            ThepCotCNNenDX5574(kRs, kEs, kRbCol, kRbtCol, kEb, kAlpha0, kPsi, 0.3, 0.3, 3.0, kA, kA, lt[0], lt[1],
                               r.number("P3"), r.number("M3"), kMuyMin, 0.05, Fa1, Fa2, Muy1, Muy2, eta, note);
        else
            ThepCotCNNenDX356(kRs, kEs, kRbCol, kRbtCol, kEb, kXiR356, kPsi, 0.3, 0.3, 3.0, kA, kA, lt[0], lt[1],
                              r.number("P3"), r.number("M3"), kMuyMin, 0.05, Fa1, Fa2, Muy1, Muy2, eta, note);
        EXPECT_NEAR(r.number("Fa3t"), std::nearbyint(Fa1 * 1e6) / 100.0, kWritten);
    } else {
        // The biaxial formula takes both moments of one combination together and is given no
        // long-term forces, unlike the other column formulas.
        db::DataSet r;
        r.open(*conn, "SELECT Fa, M3, M2, N FROM Bangkqthepcotlechtamxien WHERE ID = 1 AND Station = 0");
        double Fa = 0, Muy = 0, spare = 0;
        std::string note;
        if (c5574)
            ThepCotCNNenLechTamXien5574(kRs, kEs, kRbCol, kRbtCol, kEb, kAlpha0, kPsi, 0.3, 0.3, 3.0, kA,
                                        std::fabs(r.number("N")), r.number("M2"), r.number("M3"), kMuyMin, 0.05, Fa,
                                        Muy, spare, note);
        else
            ThepCotCNNenLechTamXien356(kRs, kEs, kRbCol, kRbtCol, kEb, kXiR356, kPsi, 0.3, 0.3, 3.0, kA,
                                       std::fabs(r.number("N")), r.number("M2"), r.number("M3"), kMuyMin, 0.05, Fa, Muy,
                                       spare, note);
        EXPECT_NEAR(r.number("Fa"), std::nearbyint(Fa * 1e6) / 100.0, kWritten);
    }

    // Round column at its base.
    {
        db::DataSet r;
        r.open(*conn, "SELECT Fa, M3, M2, N FROM Bangkqthepcottron WHERE ID = 3 AND Station = 0");
        const auto lt = longTerm(3, 0.0);
        double Fa = 0, Muy = 0, eta = 0;
        std::string note;
        // A circle resists bending equally in every direction, so the two moments are replaced by
        // their resultant: 3 and 4 act as 5. The long-term moments are combined the same way. The
        // formula takes the radius, 0.2 for the 0.4 diameter.
        const double M = std::hypot(r.number("M3"), r.number("M2"));
        const double Ml = std::hypot(lt[1], lt[2]);
        if (c5574)
            ThepCotTron5574(kRs, kEs, kRbCol, kRbtCol, kEb, kPsi, 0.2, 3.0, kA, std::fabs(lt[0]), Ml,
                            std::fabs(r.number("N")), M, kMuyMin, 0.05, Fa, Muy, eta, note);
        else
            ThepCotTron356(kRs, kEs, kRbCol, kRbtCol, kEb, kPsi, 0.2, 3.0, kA, std::fabs(lt[0]), Ml,
                           std::fabs(r.number("N")), M, kMuyMin, 0.05, Fa, Muy, eta, note);
        EXPECT_NEAR(r.number("Fa"), std::nearbyint(Fa * 1e6) / 100.0, kWritten);
    }
}

// Both codes with the biaxial option off and on, four runs in all.
INSTANTIATE_TEST_SUITE_P(Codes, WholeRun,
                         ::testing::Values(RunCase{"Tcvn356ByDirection", "TCVN 356-2005", 0},
                                           RunCase{"Tcvn356Biaxial", "TCVN 356-2005", 1},
                                           RunCase{"Tcvn5574ByDirection", "TCVN 5574-91", 0},
                                           RunCase{"Tcvn5574Biaxial", "TCVN 5574-91", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MemberDesignRun, EntryWithoutChosenStepsDesignsAndWritesWorkbookAndDrawingDatabase) {
    // The entry the program calls runs every step: member design, results workbook, drawing database.
    building("TCVN 356-2005");
    {
        ui::ScopedNotifier scoped(notifier);
        // No window and no steps are passed, so the entry falls back on its defaults and must
        // manage without a dialog.
        ASSERT_EQ(TinhToHopNoiLucVaThietKeThanh("Kelvane", "Kelvane", projectPath, dbPath, 0, 0, 0, nullptr, &caller),
                  1);
    }
    EXPECT_TRUE(caller.Flag.FlgDaChayTH);
    EXPECT_TRUE(caller.Flag.FlgDaChayTK);
    EXPECT_TRUE(caller.Flag.KQTK_Dam);
    EXPECT_TRUE(caller.Flag.KQTK_Cot);
    EXPECT_GT(count("SELECT COUNT(*) FROM Bangkqthepdam WHERE ID = 2"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM BangThep"), 0);
    // Both outputs lie beside the project file and take its stem, the drawing database with "_slv"
    // appended.
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "Nha thu.xlsx"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "Nha thu_slv.mdb"));
}

TEST_F(MemberDesignRun, BeamThatCannotCarryItsMomentShowsPH) {
    // 60 T at mid-span of a 0.22 × 0.30 beam: |M| far above 0.5·Rb·b·h0² = 8.55 T·m.
    building("TCVN 356-2005", 60.0, "D22x30");
    // The limit uses h0 = 0.30 - 0.04 = 0.26: 0.5 · 1150 · 0.22 · 0.26² = 8.55. Even with fully
    // fixed ends, 60 T on 4 m gives 60 · 4 / 8 = 30 T·m. The run still returns 1, because a
    // section that fails is a result and not an error.
    ASSERT_EQ(run(0), 1);
    EXPECT_GT(count("SELECT COUNT(*) FROM Bangkqthepdam WHERE ID = 2 AND Ghichu = 'P/H'"), 0);
    // Every beam row must carry a note, so a station cannot be left without a verdict.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqthepdam WHERE Ghichu = '' OR Ghichu IS NULL"), 0);
    EXPECT_GT(dispatch.failedStations(), 0);
}

// The members that failed are counted and named at the end of the run, before its closing line, as the
// user knows them; the lines of the failing elements name the member too.
struct FailureCase {
    const char* name;
    const char* beamSection;
    double load;  // T at mid-span
    bool beamPH;  // the beam has "P/H" stations
};

class RunWithFailingMembers : public MemberDesignRun, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RunWithFailingMembers, EndsWithTheirCountAndNames) {
    const FailureCase& c = GetParam();
    building("TCVN 356-2005", c.load, c.beamSection);
    // Gives the members names that differ from their numbers, so the log can match only if it uses
    // Tenpt.
    conn->execute("UPDATE Frames SET Tenpt = CASE ID WHEN 1 THEN 'C-A1' WHEN 2 THEN 'D-A12' ELSE 'C-A2' END");
    ASSERT_EQ(run(0), 1);
    const std::string all = [&] {
        std::string s;
        for (const auto& r : window.rows)
            s += r + "\n";
        return s;
    }();
    // Members with a "P/H" station, from the result tables the run wrote.
    std::vector<std::string> failed;
    db::DataSet ds;
    // UNION and IN reduce several failing stations to one entry per member, in ID order, which is
    // the order the log must follow. The biaxial table is not queried because the run is made with
    // that option off.
    ds.open(*conn, "SELECT f.Tenpt AS ten FROM Frames f WHERE f.ID IN (SELECT ID FROM Bangkqthepdam WHERE Ghichu = "
                   "'P/H' UNION SELECT ID FROM Bangkqthepcotp2 WHERE Ghichu = 'P/H' UNION SELECT ID FROM "
                   "Bangkqthepcotp3 WHERE Ghichu = 'P/H' UNION SELECT ID FROM Bangkqthepcottron WHERE Ghichu = "
                   "'P/H') ORDER BY f.ID");
    for (; !ds.eof(); ds.next())
        failed.push_back(ds.text("ten"));
    // The case fixes the outcome of the beam alone; whether a column fails is taken from the
    // tables, so the expected count follows the run.
    EXPECT_EQ(std::find(failed.begin(), failed.end(), "D-A12") != failed.end(), c.beamPH) << all;
    // Counted by member: the round beam has two elements that are not designed but appears once,
    // with a count of 1.
    const std::vector<std::string> notDesigned =
        c.beamPH ? std::vector<std::string>{} : std::vector<std::string>{"D-A12"};

    std::vector<std::string> expected = {DongKetQuaThietKe,
                                         std::string(DongSoCauKienPH) + std::to_string(failed.size())};
    // The line of names is present only when there is someone to name; the count line is expected
    // even when it is 0.
    if (!failed.empty()) {
        std::string names = "    ";
        for (std::size_t i = 0; i < failed.size(); ++i)
            names += failed[i] + (i + 1 < failed.size() ? ", " : "");
        expected.push_back(names);
    }
    expected.push_back(std::string(DongSoCauKienKhongThietKe) + std::to_string(notDesigned.size()));
    if (!notDesigned.empty())
        expected.push_back("    D-A12");
    expected.push_back(formatRunLogLine(6, std::string(47, '='), ""));
    expected.push_back(formatRunLogLine(6, DongHoanThanhTinhToan, ""));
    const int summary = window.indexOf(DongKetQuaThietKe);
    // Must be fatal, because -1 would form an iterator before the start of the rows.
    ASSERT_GE(summary, 0) << all;
    const std::vector<std::string> tail(window.rows.begin() + summary, window.rows.end());
    // Comparing everything from the summary heading to the end also proves that nothing is logged
    // after the closing line.
    EXPECT_EQ(tail, expected) << all;

    // The failure lines of the elements name the member.
    const bool named = std::any_of(window.rows.begin(), window.rows.end(), [](const std::string& r) {
        // rfind with position 0 tests whether the line starts with this text.
        return r.rfind("  Cấu kiện D-A12: ", 0) == 0;
    });
    EXPECT_TRUE(named) << all;
}

// One beam is designed and fails, the other is not designed at all, so the two counters are
// exercised separately.
INSTANTIATE_TEST_SUITE_P(Members, RunWithFailingMembers,
                         ::testing::Values(FailureCase{"BeamTooSmallForItsLoad", "D22x30", 60.0, true},
                                           FailureCase{"RoundBeamNotDesigned", "DT40", 5.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunClosingLines, NamesTheFirstTwentyMembersThenAnEllipsisOnLinesOfTheLogsWidth) {
    // An empty list gives no line at all, not an indented blank one.
    EXPECT_TRUE(dongTenCauKien({}).empty());
    EXPECT_EQ(dongTenCauKien({"D1", "C2"}), (std::vector<std::string>{"    D1, C2"}));
    std::vector<std::string> names;
    // Names run from D-101 to D-125, so the twentieth is D-120 and D-121 is the first that must be
    // dropped.
    for (int i = 1; i <= 25; ++i)
        names.push_back("D-" + std::to_string(100 + i));
    const std::vector<std::string> lines = dongTenCauKien(names);
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(l.size(), 62u) << l; // ASCII names: bytes are characters
        EXPECT_EQ(l.rfind("    ", 0), 0u) << l;
        // Removes the four-blank indent and puts back the space lost at a line break, so a search
        // such as "D-120, …" works wherever the list wraps.
        joined += l.substr(4) + " ";
    }
    EXPECT_NE(joined.find("D-120, …"), std::string::npos) << joined;
    EXPECT_EQ(joined.find("D-121"), std::string::npos) << joined;
    EXPECT_EQ(joined.rfind("D-101,", 0), 0u) << joined;
}

TEST_F(MemberDesignRun, RoundBeamIsReportedAndGetsNoSteelOfAnotherElement) {
    building("TCVN 356-2005", 5.0, "DT40");
    // A beam that cannot be designed does not fail the run; it shows up in the counter, the flag
    // and the blank texts checked below.
    ASSERT_EQ(run(0), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqthepdam"), 0);
    EXPECT_EQ(dispatch.elementsNotDesigned(), 2); // both elements of the beam
    EXPECT_FALSE(caller.Flag.KQTK_Dam);
    // Both rows still exist, with empty beam texts and NULL in the column field. Steel carried
    // over from the element handled before would show here.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BangThep WHERE ID = 2 AND Fadamt = '' AND fadamd = '' AND fa3cott IS NULL"),
              2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Frames WHERE ID = 2 AND Fadamt = ''"), 1);
}

TEST_F(MemberDesignRun, SecondRunUsesTheEditedMaterial) {
    building("TCVN 356-2005");
    ASSERT_EQ(run(0), 1);
    const double before = number("SELECT Fad FROM Bangkqthepdam WHERE ID = 2 AND abs(Station - 2) < 1e-6");
    conn->execute("UPDATE VatLieuZRM SET Rn = 1450, Rk = 105");
    // A new dispatch works on the same database, so the edited strengths must come from the tables
    // and the first run's results must be replaced.
    DesignDispatch second;
    {
        ui::ScopedNotifier scoped(notifier);
        DesignRunSteps steps;
        steps.design = &second;
        ASSERT_EQ(TinhToHopNoiLucVaThietKeThanh("K", "K", projectPath, dbPath, 0, 0, 0, nullptr, &caller, steps), 1);
    }
    const double after = number("SELECT Fad FROM Bangkqthepdam WHERE ID = 2 AND abs(Station - 2) < 1e-6");
    // The maximum alone is enough here, because the load at mid-span produces sagging and Fad is
    // the area being compared.
    const Combined k3 = combined(2, 2.0, "M3ln");
    double Fad = 0, Fat = 0, muyMax = 0;
    std::string note;
    // The limit is derived again from the new strength, since 0.623 holds for Rn 1150; 0.85 is the
    // Anpha stored with the material.
    ThepdamCN356(0, kRs, kEs, 1450, 105, kEb, 0.22, 0.4, kA, kA, k3.M3, kMuyMin, *xiRFromMaterials(0.85, 1450, kRs),
                 Fad, Fat, muyMax, note);
    EXPECT_LT(after, before); // stronger concrete, less steel
    EXPECT_NEAR(after, std::nearbyint(Fad * 1e6) / 100.0, kWritten);
}

TEST_F(MemberDesignRun, EmptyCodeTextIsDesignedByTcvn356) {
    // The empty text is stored for beams and columns alike, and the design must still be carried
    // out.
    building("");
    ASSERT_EQ(run(0), 1);
    ASSERT_TRUE(caller.Flag.FlgDaChayTK);
    const Combined k3 = combined(2, 0.0, "M3ln"), k4 = combined(2, 0.0, "M3nn");
    double top = 0;
    for (const Combined& k : {k3, k4}) {
        double Fad = 0, Fat = 0, muyMax = 0;
        std::string note;
        ThepdamCN356(0, kRs, kEs, kRbBeam, kRbtBeam, kEb, 0.22, 0.4, kA, kA, k.M3, kMuyMin, kXiR356, Fad, Fat, muyMax,
                     note);
        top = std::max(top, Fat);
    }
    // Equality with the TCVN 356 formula, including its own limit kXiR356, shows which code was
    // taken.
    EXPECT_NEAR(number("SELECT Fat FROM Bangkqthepdam WHERE ID = 2 AND Station = 0"), std::nearbyint(top * 1e6) / 100.0,
                kWritten);
}

TEST_F(MemberDesignRun, MissingSteelGroupStopsWithTheMember) {
    building("TCVN 356-2005");
    // Both columns use COT1, so neither can find its longitudinal steel under the changed name.
    conn->execute("UPDATE BangSLTK SET Tdoc = 'XYZ' WHERE Tentk = 'COT1'");
    ASSERT_EQ(run(0), 1);
    // The entry still returns 1, so this flag is what tells a caller that the design was not
    // completed.
    EXPECT_FALSE(caller.Flag.FlgDaChayTK);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqthepcotp2"), 0);
}

} // namespace
} // namespace kp::design
