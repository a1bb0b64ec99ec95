// The whole design run on a small portal frame: intake, analysis and force combination through the
// exported entry; the report tables checked against factored sums of the case forces computed here; the
// log and the flags on success and at every stop.

#include "RunTestDatabase.h"

#include "analysis/TzkAnalysis.h"
#include "analysis/design/CombinationMaxima.h"
#include "analysis/design/DesignDispatch.h"
#include "analysis/design/ForceCombinationStep.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/DataSet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>
#include <utility>

namespace kp::design::test {
namespace {

constexpr double kForceTol = 1e-9; // T, T.m: the same single-precision case forces summed in double

// Records the log the run writes and the caption it asks for.
class CapturingWindow final : public DesignRunWindow {
public:
    void showModal(const std::string& caption, RunLogLines& log, const std::function<void()>& run) override {
        shownCaption = caption;
        ++shows;
        run();
        for (const auto& row : log.rows())
            rows.push_back(row.text);
    }
    bool hasRow(const std::string& text) const { return std::find(rows.begin(), rows.end(), text) != rows.end(); }
    bool hasRowStarting(const std::string& prefix) const {
        return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.rfind(prefix, 0) == 0; });
    }
    // Index of the first row equal to `text`, or -1.
    int indexOf(const std::string& text) const {
        const auto it = std::find(rows.begin(), rows.end(), text);
        return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
    }
    std::string shownCaption;
    int shows = 0;
    std::vector<std::string> rows;
};

class DesignRun : public RunTestDatabase {
protected:
    std::uint8_t run(std::uint8_t merge = 0, const DesignRunSteps& steps = {}) {
        ui::ScopedNotifier scoped(notifier);
        return TinhToHopNoiLucVaThietKeThanh("Kelvane 5.20", "Kelvane - Nhà thử", projectPath, dbPath, 0, merge, 1,
                                             &window, &caller, steps);
    }
    long long count(const std::string& sql) { return conn->scalar(sql).toInt(); }

    ui::RecordingNotifier notifier;
    CapturingWindow window;
    TCongtrinh caller;
};

// Forces as the report tables hold them, in the order P, V2, V3, T, M2, M3.
using Six = std::array<double, 6>;

struct Term {
    std::string caseName;
    double factor;
    bool pair;
};

// The combinations of RunTestDatabase::combinations, written out here.
const std::vector<std::pair<std::string, std::vector<Term>>> kCombinations = {
    {"TH1", {{"TT", 1.0, false}}},
    {"TH2", {{"TT", 1.0, false}, {"HT", 0.9, false}}},
    {"TH3", {{"TT", 1.0, false}, {"HT", -0.9, false}}},
    {"TH4", {{"TT", 1.0, false}, {"GD", 0.9, true}}}, // the pair 0.90 / -0.90 [GD]
};

// The vectors a combination stands for: one, or rest + D and rest - D for a dynamic pair.
std::vector<Six> vectorsOf(const std::vector<Term>& terms, const std::map<std::string, Six>& cases) {
    Six rest{}, d{};
    bool pair = false;
    for (const Term& t : terms)
        for (int k = 0; k < 6; ++k)
            (t.pair ? d : rest)[k] += t.factor * cases.at(t.caseName)[k];
    for (const Term& t : terms)
        pair = pair || t.pair;
    if (!pair)
        return {rest};
    Six plus{}, minus{};
    for (int k = 0; k < 6; ++k)
        plus[k] = rest[k] + d[k], minus[k] = rest[k] - d[k];
    return {plus, minus};
}

TEST_F(DesignRun, CombinesEveryStationByEveryCombination) {
    everything();
    ASSERT_EQ(run(), 1) << (notifier.messages().empty() ? "" : notifier.messages().front().text);
    EXPECT_EQ(window.shows, 1);
    EXPECT_EQ(window.shownCaption, "Kelvane - Nhà thử - Tiến trình tính toán...");

    // Case forces at the report stations, from the analysis's own report table.
    // A station reported by two pieces of one member (the middle of the beam, where node 5 splits it)
    // occurs twice; occurrence k of a station in FrameForces matches occurrence k in the report tables.
    using Key = std::tuple<int, double, int>; // member, station (m), occurrence
    std::map<Key, std::map<std::string, Six>> stations;
    std::map<std::tuple<int, double, std::string>, int> seen;
    db::DataSet ff;
    ff.open(*conn, "SELECT ID, LOAD, STATION, P, V2, V3, T, M2, M3 FROM FrameForces ORDER BY rowid");
    for (; !ff.eof(); ff.next()) {
        const int id = static_cast<int>(ff.integer("ID"));
        const double station = std::nearbyint(ff.number("STATION") * 100.0) / 100.0;
        const int occurrence = seen[{id, station, ff.text("LOAD")}]++;
        stations[{id, station, occurrence}][ff.text("LOAD")] = {ff.number("P"), ff.number("V2"), ff.number("V3"),
                                                                ff.number("T"), ff.number("M2"), ff.number("M3")};
    }
    // Three members with 3 report stations each; the beam's two pieces report its middle twice.
    ASSERT_EQ(stations.size(), 12u);
    EXPECT_EQ(stations.count({2, 4.0, 0}), 1u);
    EXPECT_EQ(stations.count({2, 2.0, 1}), 1u);

    // Kinds by force: Q2 = V2, M3, N = P, Q3 = V3, M2, T (index into Six).
    const std::array<int, 6> forceOfKind = {1, 5, 0, 2, 4, 3};
    const std::array<const char*, 10> kindNames = {"Q2ln", "Q2nn", "M3ln", "M3nn", "Nln",
                                                   "Nnn",  "Q3ln", "Q3nn", "M2ln", "M2nn"};
    int checkedRows = 0;
    for (const auto& [key, cases] : stations) {
        const auto& [id, station, occurrence] = key;
        ASSERT_EQ(cases.size(), 3u);
        for (int kind = 0; kind < 10; ++kind) {
            const int f = forceOfKind[kind / 2];
            const bool largest = kind % 2 == 0;
            const Six* best = nullptr;
            std::string bestName;
            std::vector<std::vector<Six>> all;
            for (const auto& [name, terms] : kCombinations)
                all.push_back(vectorsOf(terms, cases));
            for (std::size_t c = 0; c < kCombinations.size(); ++c)
                for (const Six& v : all[c])
                    if (!best || (largest ? v[f] > (*best)[f] : v[f] < (*best)[f])) {
                        best = &v;
                        bestName = kCombinations[c].first;
                    }
            db::DataSet row;
            row.open(*conn,
                     "SELECT * FROM Bangkqtohop WHERE ID = ? AND abs(Station - ?) < 0.001 AND KieuGT = ? "
                     "ORDER BY rowid LIMIT 1 OFFSET ?",
                     {id, station, kindNames[kind], occurrence});
            ASSERT_EQ(row.recordCount(), 1) << id << " " << station << " " << kindNames[kind];
            EXPECT_EQ(row.text("Load"), bestName) << id << " " << station << " " << kindNames[kind];
            const Six got = {row.number("P"), row.number("V2"), row.number("V3"),
                             row.number("T"), row.number("M2"), row.number("M3")};
            for (int k = 0; k < 6; ++k)
                EXPECT_NEAR(got[k], (*best)[k], kForceTol) << id << " " << station << " " << k;
            EXPECT_EQ(row.text("Frame"), "F" + std::to_string(id));
            ++checkedRows;
        }
        // Long-term forces: combination 1 (TT alone).
        db::DataSet lt;
        lt.open(*conn,
                "SELECT * FROM BangTaiTrongDaiHan WHERE ID = ? AND abs(STATION - ?) < 0.001 "
                "ORDER BY rowid LIMIT 1 OFFSET ?",
                {id, station, occurrence});
        ASSERT_EQ(lt.recordCount(), 1);
        const Six& tt = cases.at("TT");
        EXPECT_EQ(lt.text("Taitrong"), "TH1");
        EXPECT_NEAR(lt.number("Ndh"), tt[0], kForceTol);
        EXPECT_NEAR(lt.number("Q2dh"), tt[1], kForceTol);
        EXPECT_NEAR(lt.number("Q3dh"), tt[2], kForceTol);
        EXPECT_NEAR(lt.number("Gdh"), tt[3], kForceTol);
        EXPECT_NEAR(lt.number("M2dh"), tt[4], kForceTol);
        EXPECT_NEAR(lt.number("M3dh"), tt[5], kForceTol);
        EXPECT_EQ(lt.text("FRAME"), "F" + std::to_string(id));
    }
    // Every row was checked: 10 per report station of every analysis element.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqtohop"), checkedRows);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqtohop"), 10 * count("SELECT COUNT(*) FROM BangTaiTrongDaiHan"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqtohop WHERE Load = 'KHONGCHON'"), 0);

    // The dynamic pair does not cancel: the column under GD shows TH4 on both sides of its moment.
    EXPECT_GT(count("SELECT COUNT(*) FROM Bangkqtohop WHERE Load = 'TH4'"), 0);

    // Files: the combination file ".ff4" (3 cases + 1) and the maxima file with 4 records; the last one
    // holds the largest absolute values of the written rows.
    EXPECT_TRUE(std::filesystem::exists(dir / "Du an.ff4"));
    std::vector<solver::KGTmaxNoiLuc> maxima;
    ASSERT_TRUE(readMaximaFile(maximaFileName(projectPath), maxima));
    EXPECT_EQ(maximaFileName(projectPath), (dir / "Du an.Max").string());
    ASSERT_EQ(maxima.size(), 4u);
    EXPECT_EQ(std::filesystem::file_size(dir / "Du an.Max"), 4u * 48u);
    EXPECT_DOUBLE_EQ(maxima[3].M3Max, conn->scalar("SELECT max(abs(M3)) FROM Bangkqtohop").toDouble());
    EXPECT_DOUBLE_EQ(maxima[3].Pmax, conn->scalar("SELECT max(abs(P)) FROM Bangkqtohop").toDouble());
    EXPECT_GT(maxima[0].M3Max + maxima[0].M2Max, 0.0);

    // Flags: the combination ran; no member design is linked, so no design results are claimed.
    EXPECT_TRUE(caller.Flag.FlgDaChayTH);
    EXPECT_FALSE(caller.Flag.FlgDaChayTK);
    EXPECT_FALSE(caller.Flag.KQTK_Dam);
    EXPECT_FALSE(caller.Flag.KQTK_Cot);
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(DesignRun, LogShowsTheStepsInOrder) {
    everything();
    ASSERT_EQ(run(), 1);
    const std::vector<std::string> inOrder = {
        "  + Tiêu chuẩn thiết kế dầm : TCVN 5574-2012",
        "  + Tiêu chuẩn thiết kế cột : TCVN 5574-2012",
        "  + Tiêu chuẩn tổ hợp       : TCVN 2737-95",
        "  + Tổng số phần tử  : 3",
        "  + Số kiểu tổ hợp   : 5",
        "  + Số kiểu thiết kế : 2",
        "  + Đơn vị tính toán : Ton-m",
        "* Kiểm tra số liệu của công trình ",
        "  - Kiểm tra số liệu tổ hợp" + std::string(60 - 27, ' ') + "OK",
        "  - Kiểm tra số liệu thiết kế",
        "* Tiến hành quá trình tính toán",
        "- Phân tích - tính toán nội lực",
        "   Số cột của ma trận: 30",
        "- Tổ hợp nội lực và thiết kế cấu kiện",
        "  Hoàn thành tổ hợp nội lực và thiết kế cấu kiện",
        "- Cập nhật báo cáo tính toán",
        "===== Hoàn thành quá trình tính toán =====",
    };
    // Kind-1 lines carry the time at their end: compare the text before it.
    int previous = -1;
    for (const std::string& line : inOrder) {
        const auto it =
            std::find_if(window.rows.begin() + (previous + 1), window.rows.end(), [&](const std::string& r) {
                const auto first = r.find_first_not_of(' ');
                return r.rfind(line, 0) == 0 || (first != std::string::npos && r.find(line) == first);
            });
        ASSERT_NE(it, window.rows.end()) << line;
        previous = static_cast<int>(it - window.rows.begin());
    }
    for (const char* prefix :
         {"  + Chuẩn bị số liệu phân tích", "  + Giải hệ phương trình đại số", "  + Chuẩn bị số liệu tổ hợp",
          "  + Cập nhật báo cáo tổ hợp nội lực", "  Hoàn thành kết xuất báo cáo tính toán"})
        EXPECT_TRUE(window.hasRowStarting(prefix)) << prefix;
    // Kind-1 lines end with the time at column 62.
    for (const std::string& r : window.rows) {
        if (r.rfind("  + Chuẩn bị số liệu tổ hợp", 0) == 0) {
            EXPECT_THAT(r, ::testing::MatchesRegex(".* [0-9][0-9]:[0-9][0-9]:[0-9][0-9]"));
        }
    }
}

TEST_F(DesignRun, MergedRowsShareTheGoverningCombination) {
    everything();
    ASSERT_EQ(run(1), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqtohop WHERE KieuGT LIKE '%,%'") > 0, true);
    // At every station each combination has one row per distinct force vector (a dynamic pair may have
    // two), and the ten kinds are spread over the rows.
    // (The middle of the beam is reported by both of its pieces and is left out of the grouping.)
    db::DataSet ds;
    ds.open(*conn, "SELECT group_concat(KieuGT, ',') AS kinds, count(*) AS n, "
                   "count(DISTINCT Load || '|' || P || '|' || V2 || '|' || V3 || '|' || T || '|' || M2 || '|' || M3) "
                   "AS loads FROM Bangkqtohop WHERE NOT (ID = 2 AND abs(Station - 2) < 0.001) GROUP BY ID, Station");
    ASSERT_EQ(ds.recordCount(), 10); // 3 + 3 column stations, 4 beam stations besides the middle
    for (; !ds.eof(); ds.next()) {
        const std::string kinds = ds.text("kinds");
        EXPECT_EQ(ds.integer("loads"), ds.integer("n")) << kinds;
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ','), 9) << kinds;
    }
    long long labels = 0;
    ds.open(*conn, "SELECT KieuGT FROM Bangkqtohop");
    for (; !ds.eof(); ds.next()) {
        const std::string k = ds.text("KieuGT");
        labels += std::count(k.begin(), k.end(), ',') + 1;
    }
    EXPECT_EQ(labels, 10 * count("SELECT COUNT(*) FROM BangTaiTrongDaiHan"));
}

struct StopCase {
    const char* name;
    void (*prepare)(RunTestDatabase&);
    const char* message; // part of the notifier's message; nullptr when the run reaches its log
};

class RunRefusesBeforeTheLog : public DesignRun, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RunRefusesBeforeTheLog, ReturnsZeroWithAMessage) {
    GetParam().prepare(*this);
    caller.Flag.FlgDaChayTH = true; // the caller's flags stay as they were
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(window.shows, 0);
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_NE(notifier.messages().front().text.find(GetParam().message), std::string::npos)
        << notifier.messages().front().text;
    EXPECT_TRUE(caller.Flag.FlgDaChayTH);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FrameForces"), 0);
}

INSTANTIATE_TEST_SUITE_P(Intake, RunRefusesBeforeTheLog,
                         ::testing::Values(StopCase{"NoLoadCases",
                                                    [](RunTestDatabase& d) {
                                                        d.projectRow();
                                                        d.portal();
                                                    },
                                                    "chưa có trường hợp tải"},
                                           StopCase{"NoCombinationSelected",
                                                    [](RunTestDatabase& d) {
                                                        d.projectRow();
                                                        d.portal();
                                                        d.loadCases();
                                                        d.combination("TH1", "1.00 [TT]", false);
                                                    },
                                                    "Chưa chọn tổ hợp"},
                                           StopCase{"ComponentNamesMissingCase",
                                                    [](RunTestDatabase& d) {
                                                        d.everything();
                                                        d.combination("TH9", "1.00 [TT] + 0.90 [GIOX]");
                                                    },
                                                    "Tổ hợp TH9: thành phần \"0.90 [GIOX]\""},
                                           StopCase{"MalformedComponent",
                                                    [](RunTestDatabase& d) {
                                                        d.everything();
                                                        d.combination("TH8", "1.00 [TT] + 0.9O [HT]");
                                                    },
                                                    "Tổ hợp TH8: thành phần \"0.9O [HT]\""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignRun, NoCombinationDataStopsAtTheCheck) {
    projectRow(/*slth*/ false);
    portal();
    loadCases();
    combinations();
    caller.Flag.FlgDaChayTK = true;
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(window.hasRow("  - Kiểm tra số liệu tổ hợp" + std::string(56 - 27, ' ') + "Có lỗi"));
    EXPECT_FALSE(window.hasRow("  - Kiểm tra số liệu thiết kế"));
    EXPECT_FALSE(window.hasRow("- Phân tích - tính toán nội lực"));
    EXPECT_FALSE(caller.Flag.FlgDaChayTK);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FrameForces"), 0);
}

// A database failure while the run reads its data is told once, in words, naming the user's project: no
// "Exception message = ", no engine text, no working copy's path.
TEST_F(DesignRun, ADatabaseFailureOfTheIntakeIsToldInWordsNamingTheProject) {
    everything();
    const struct {
        const char* sql;
        const char* says;
    } cases[] = {
        {"DROP TABLE BangSLTHop", "thiếu bảng BangSLTHop"},
        {"DROP TABLE BangSLTHop; CREATE TABLE BangSLTHop (tenth TEXT, chon INTEGER)", "thiếu cột thanhphan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        conn->execute(c.sql);
        notifier.clear();
        EXPECT_EQ(run(), 0);
        ASSERT_EQ(notifier.messages().size(), 1u);
        const std::string& text = notifier.messages()[0].text;
        EXPECT_EQ(text, "Không đọc được số liệu tính toán của công trình " + projectPath + "\r" + c.says);
        EXPECT_EQ(window.shows, 0);
        conn->close();
        std::filesystem::remove(dbPath);
        std::filesystem::copy_file(std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", dbPath);
        conn = db::Connection::open(dbPath);
        everything();
    }
}

TEST_F(DesignRun, MembersWithoutDesignDataAreNamedWithTheirReasonAndTheRunStopsBeforeTheAnalysis) {
    everything();
    // Member 3 names a section that is not in the list ("None", as an import leaves it), member 2 has none.
    conn->execute("UPDATE Frames SET TENTK = 'Chưa gán', SECTION = 'None' WHERE ID = 3");
    conn->execute("UPDATE Frames SET TENTK = 'Chưa gán', SECTION = 'CG' WHERE ID = 2");
    EXPECT_EQ(run(), 1);
    const int at = window.indexOf("  Có 2 cấu kiện chưa gán thông số thiết kế:");
    ASSERT_GE(at, 0);
    const auto row = [&](int k) { return window.rows.at(static_cast<std::size_t>(at + k)); };
    EXPECT_EQ(row(1), "    Cấu kiện 2: chưa gán tiết diện.");
    EXPECT_EQ(row(2), "    Cấu kiện 3: tiết diện \"None\" không có trong danh sách tiết diện.");
    EXPECT_EQ(window.rows.back(),
              "Số liệu đầu vào có lỗi: các cấu kiện 2, 3 chưa gán thông số thiết kế. Vui lòng kiểm tra lại!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM FrameForces"), 0);
    EXPECT_FALSE(caller.Flag.FlgDaChayTH);
}

TEST(DesignRunClosingLine, NamesTheMembersInASentence) {
    EXPECT_EQ(cauChuaGanThietKe({"D1-A"}),
              "Số liệu đầu vào có lỗi: cấu kiện D1-A chưa gán thông số thiết kế. Vui lòng kiểm tra lại!");
    std::vector<std::string> many;
    for (int i = 1; i <= SoTenCauKienToiDa + 3; ++i) many.push_back(std::to_string(i));
    const std::string line = cauChuaGanThietKe(many);
    EXPECT_NE(line.find(", 20 và 3 cấu kiện khác chưa gán"), std::string::npos) << line;
}

TEST_F(DesignRun, MechanismStopsTheRunAndClearsTheFlags) {
    everything();
    conn->execute("DELETE FROM DieuKienBien");
    // Rows of an earlier run stay: only the combination step clears the result tables.
    conn->execute("INSERT INTO Bangkqtohop (ID, Station, Load, KieuGT) VALUES (1, 0, 'CU', 'Q2ln')");
    caller.Flag.FlgDaChayTH = caller.Flag.FlgDaChayTK = caller.Flag.KQTK_Dam = caller.Flag.KQTK_Cot = true;
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(window.hasRowStarting(" Kết cấu biến hình. Vui lòng kiểm tra lại"));
    EXPECT_FALSE(window.hasRow("- Tổ hợp nội lực và thiết kế cấu kiện"));
    EXPECT_FALSE(caller.Flag.FlgDaChayTH);
    EXPECT_FALSE(caller.Flag.FlgDaChayTK);
    EXPECT_FALSE(caller.Flag.KQTK_Dam);
    EXPECT_FALSE(caller.Flag.KQTK_Cot);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bangkqtohop"), 1);
}

TEST_F(DesignRun, BeamCodeOfTheOldStandardIsShownAsItIs) {
    projectRow(true, "TCVN 5574-91");
    portal();
    loadCases();
    combinations();
    ASSERT_EQ(run(), 1);
    EXPECT_TRUE(window.hasRow("  + Tiêu chuẩn thiết kế dầm : TCVN 5574-91"));
    EXPECT_TRUE(window.hasRow("  + Tiêu chuẩn thiết kế cột : TCVN 5574-91"));
}

// A material that lacks a value its design code's formulas take stops the run at its first member, and the
// log names the material and the value to give (not only the member); with the value restored it runs.
TEST_F(DesignRun, AMaterialWithoutAUsableValueIsNamedWithTheValue) {
    struct Case {
        const char* code;
        const char* change; // SET clause on the portal's one material
        const char* said;
    };
    const Case cases[] = {
        {"TCVN 356-2005", "Anpha = 0", "vật liệu BTB20: thiếu hệ số α (Anpha) theo TCVN 5574-2012"},
        {"TCVN 356-2005", "Anpha = NULL", "vật liệu BTB20: thiếu hệ số α (Anpha) theo TCVN 5574-2012"},
        {"TCVN 356-2005", "Rk = 0", "vật liệu BTB20: thiếu cường độ chịu kéo Rk theo TCVN 5574-2012"},
        {"TCVN 356-2005", "Rn = 0", "vật liệu BTB20: thiếu cường độ chịu nén Rn theo TCVN 5574-2012"},
        {"TCVN 5574-91", "Loaivatlieu = 'B20'",
         "vật liệu BTB20: mác \"B20\" không phải là mác bê tông theo TCVN 5574-91"},
        {"TCVN 5574-91", "Loaivatlieu = '450'",
         "vật liệu BTB20: không có hệ số α0 cho mác \"450\" với nhóm thép \"AII\" theo TCVN 5574-91"},
    };
    // Each run designs with a dispatch of its own (a dispatch keeps the materials it has loaded).
    const auto designRun = [this] {
        window.rows.clear();
        caller = TCongtrinh{};
        DesignDispatch design;
        DesignRunSteps steps;
        steps.design = &design;
        return run(0, steps);
    };
    const auto tail = [this] {
        std::string t;
        for (std::size_t i = window.rows.size() > 8 ? window.rows.size() - 8 : 0; i < window.rows.size(); ++i)
            t += window.rows[i] + "\n";
        return t;
    };
    everything();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + ": " + c.change);
        conn->execute("UPDATE ProjInfors SET TCTKDam = ?, TCTKCot = ?", {std::string(c.code), std::string(c.code)});
        conn->execute(std::string("UPDATE VatLieuZRM SET ") + c.change);
        ASSERT_EQ(designRun(), 1);
        EXPECT_TRUE(window.hasRowStarting(DongLoiCauKien));
        EXPECT_TRUE(std::any_of(window.rows.begin(), window.rows.end(), [&](const std::string& r) {
            return r.rfind("   Cấu kiện ", 0) == 0 && r.size() >= std::strlen(c.said) &&
                   r.compare(r.size() - std::strlen(c.said), std::string::npos, c.said) == 0;
        })) << tail();
        EXPECT_FALSE(caller.Flag.FlgDaChayTK);

        // The same material with the value of its code's table runs to the end.
        conn->execute("UPDATE VatLieuZRM SET Loaivatlieu = '200', Rn = 1150, Rk = 90, E = 2650000, Anpha = 0.85");
        ASSERT_EQ(designRun(), 1);
        EXPECT_FALSE(window.hasRowStarting(DongLoiCauKien)) << tail();
        EXPECT_TRUE(caller.Flag.FlgDaChayTK);
    }
}

// A plane frame (the portal lies in the XZ plane) has no moment out of its plane, so each column is
// designed in that direction with N and the accidental eccentricity alone (TCVN 356-2005 §4.2.12, the
// same rule as for any moment): its area there is more than the minimum under a large axial force, and a
// second run with a tiny load out of the plane gives the same areas to the reported 0.01 cm².
TEST_F(DesignRun, PlaneFrameColumnsGetTheirOutOfPlaneSteelFromTheAccidentalEccentricity) {
    everything();
    nodeLoad(0, "2", 0, -120);
    nodeLoad(0, "3", 0, -120);
    DesignDispatch design;
    DesignRunSteps steps;
    steps.design = &design;
    ASSERT_EQ(run(0, steps), 1) << (notifier.messages().empty() ? "" : notifier.messages().front().text);
    // Out of the plane: the direction whose moment is zero at every column station.
    const auto rows = [&](const char* sql) {
        std::vector<std::array<double, 3>> out; // moment, axial force, area of one face (cm²)
        db::DataSet ds;
        ds.open(*conn, sql);
        for (ds.first(); !ds.eof(); ds.next())
            out.push_back({ds.number("M"), ds.number("P"), ds.number("Fa")});
        return out;
    };
    const char* outOfPlane = "SELECT M2 AS M, P2 AS P, Fa2t AS Fa FROM Bangkqthepcotp2 ORDER BY ID, Station";
    const auto first = rows(outOfPlane);
    ASSERT_FALSE(first.empty());
    // Minimum of one face: μmin 0.05 % of b·h0 = 0.3·0.26 m² → 0.39 cm².
    for (const auto& r : first) {
        EXPECT_EQ(r[0], 0.0);
        EXPECT_LT(r[1], -100.0);
        EXPECT_GT(r[2], 5.0);
    }

    conn->execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) "
                  "VALUES ('2', -1, 0, 0, 0.0001, 0, 0, 0, 0)");
    DesignDispatch again;
    steps.design = &again;
    ASSERT_EQ(run(0, steps), 1) << (notifier.messages().empty() ? "" : notifier.messages().front().text);
    const auto second = rows(outOfPlane);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_NE(second[i][0], 0.0) << i; // the tiny moment is there
        EXPECT_NEAR(second[i][2], first[i][2], 0.011) << i;
    }
}

TEST(LibraryStart, NumbersUseThePointWhateverTheLocale) {
    StartDtCalDll();
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

} // namespace
} // namespace kp::design::test
