#include "analysis/solver/Intake.h"
#include "analysis/solver/RunDataIntake.h"

#include "IntakeFixture.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

namespace {

using namespace kp::solver;

constexpr double coordTol = 1e-6; // metres (coordinates stored as single precision)

class Intake : public IntakeDatabase {
protected:
    // Reads the run data and runs step 1 with a fresh model.
    bool runStep1(const std::string& force = "Ton", const std::string& length = "m") {
        definitions(force, length);
        EXPECT_TRUE(DocSoLieuChay(*conn, run));
        run.log = &log;
        return ChuanBiSoLieuPhanTich(model, run);
    }

    // A one-bay portal: two columns and a beam, supports at the feet, one slab panel record.
    void portal() {
        joint(1, "3", 6, 0, 0);
        joint(2, "1", 0, 0, 0);
        joint(3, "4", 6, 0, 3);
        joint(4, "2", 0, 0, 3);
        joint(5, "7", 0, 5, 0);
        frame(5, "1", "2", "C40", 2, 0, 0);
        frame(9, "3", "4", "C40", 2, 0, 90);  // imported angle only
        frame(12, "2", "4", "D22x50", 3, 15, 90); // the program's own angle wins
        support("1", 1, "0");
        support("3", 1, "1110");
        support("7", 0, "", 100, 2000, 50);
    }

    AnalysisModel model;
    RunContext run;
    RecordingRunLog log;
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scoped{notes};
};

TEST_F(Intake, ReadsNodesSortedByZXYInMetres) {
    portal();
    ASSERT_TRUE(runStep1("Ton", "cm"));
    ASSERT_EQ(model.nodeCount(), 5);
    // (z, x, y) order: 1 (0,0,0), 7 (0,5,0), 3 (6,0,0), 2 (0,0,3), 4 (6,0,3)
    const std::vector<int> names = {1, 7, 3, 2, 4};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(model.DsNut[k].Ten, names[k - 1]) << k;
    EXPECT_NEAR(model.DsNut[3].x, 0.06, coordTol);
    EXPECT_NEAR(model.DsNut[2].y, 0.05, coordTol);
    EXPECT_NEAR(model.DsNut[5].z, 0.03, coordTol);
    EXPECT_EQ(model.TenNutMax, 7);
    EXPECT_TRUE(log.contains(DongChuanBiSoLieu));
}

// The caller's hook runs once the nodes stand and before any member is read; a step that fails on its
// nodes never calls it.
TEST_F(Intake, CallsTheNodesHookOnceBetweenNodesAndMembers) {
    portal();
    definitions();
    ASSERT_TRUE(DocSoLieuChay(*conn, run));
    run.log = &log;
    for (const bool withJoints : {true, false}) {
        SCOPED_TRACE(withJoints);
        if (!withJoints)
            conn->execute("DELETE FROM Joints");
        std::vector<std::pair<int, int>> calls; // nodes and members at each call
        const bool ok = ChuanBiSoLieuPhanTich(model, run, [&] { calls.push_back({model.nodeCount(), model.SoPhanTu}); });
        EXPECT_EQ(ok, withJoints);
        if (withJoints) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0], std::make_pair(5, 0));
            EXPECT_EQ(model.SoPhanTu, 3);
        } else {
            EXPECT_TRUE(calls.empty());
        }
    }
}

TEST_F(Intake, ReadsSupportsWithTheirCodesAndSprings) {
    portal();
    ASSERT_TRUE(runStep1());
    ASSERT_EQ(model.DsDKBien.size(), 3u);
    EXPECT_EQ(model.DsDKBien[1].ten, 1);
    EXPECT_EQ(model.DsDKBien[1].kieu, 110001); // LKCung 0: ux, uy, rz
    EXPECT_EQ(model.DsDKBien[2].ten, 3);
    EXPECT_EQ(model.DsDKBien[2].kieu, 111111); // LKCung 1110: all six
    ASSERT_EQ(model.DsLKdanhoi.size(), 2u);
    EXPECT_EQ(model.DsLKdanhoi[1].ten, 7);
    EXPECT_EQ(model.DsLKdanhoi[1].docung[1], 100.0);
    EXPECT_EQ(model.DsLKdanhoi[1].docung[3], 2000.0);
    EXPECT_EQ(model.DsLKdanhoi[1].docung[6], 50.0);
}

TEST_F(Intake, ReadsMembersByOrdinalWithTheirDefinitionsAndAngle) {
    portal();
    ASSERT_TRUE(runStep1());
    ASSERT_EQ(model.SoPhanTu, 3);
    struct Expect {
        int i, j; // joint names
        int td, tk, smc;
        double beta;
    };
    const std::vector<Expect> expected = {{1, 2, 1, 1, 2, 0}, {3, 4, 1, 1, 2, 90}, {2, 4, 0, 0, 3, 15}};
    for (int k = 1; k <= 3; ++k) {
        const TPtThanh& e = model.DsPhanTu[k];
        const Expect& x = expected[k - 1];
        SCOPED_TRACE(k);
        EXPECT_EQ(e.Ten, k);
        EXPECT_EQ(e.tencu, k);
        EXPECT_EQ(e.TenPTMe, k);
        EXPECT_EQ(model.DsNut[e.Nutd].Ten, x.i);
        EXPECT_EQ(model.DsNut[e.Nutc].Ten, x.j);
        EXPECT_EQ(e.td, x.td);
        EXPECT_EQ(e.vl, 0);
        EXPECT_EQ(e.tk, x.tk);
        EXPECT_EQ(e.Smc, x.smc);
        EXPECT_EQ(e.Beta[1], x.beta);
        EXPECT_EQ(e.Mabtdp, 0);
        EXPECT_EQ(e.Release[1], 111111);
        EXPECT_EQ(e.Release[2], 111111);
        EXPECT_EQ(e.Rigid[1], 0.0);
        EXPECT_EQ(e.Xtd_dau, 0.0);
        EXPECT_EQ(e.Xtd_Cuoi, 0.0);
    }
    ASSERT_EQ(model.DsPhanTuGoc.size(), 4u);
}

// The member and node reads take only the columns they use, by the table's own spelling of them: a table
// that spells them in small letters is read the same, a member table without the program's own angle
// column takes the imported angle, and one without the station count fails naming that column.
TEST_F(Intake, MembersAndNodesAreReadWhateverTheSpellingAndSetOfColumns) {
    portal();
    conn->execute("ALTER TABLE Frames RENAME TO FramesAsWritten");
    conn->execute("CREATE TABLE Frames (frame TEXT, local_ang DOUBLE, id INTEGER, section TEXT, joint_j TEXT, "
                  "joint_i TEXT, somcbaocao BYTE, Extra TEXT)");
    conn->execute("INSERT INTO Frames (frame, local_ang, id, section, joint_j, joint_i, somcbaocao, Extra) "
                  "SELECT FRAME, LOCAL_ANG, ID, SECTION, JOINT_J, JOINT_I, SoMCBaoCao, 'x' FROM FramesAsWritten");
    conn->execute("ALTER TABLE Joints RENAME COLUMN GLOBAL_X TO global_x");
    ASSERT_TRUE(runStep1());
    ASSERT_EQ(model.SoPhanTu, 3);
    const int ends[3][2] = {{1, 2}, {3, 4}, {2, 4}};
    const double betas[3] = {0, 90, 90}; // without ANPHA the imported angle is taken
    const int stations[3] = {2, 2, 3};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const TPtThanh& e = model.DsPhanTu[k];
        EXPECT_EQ(model.DsNut[e.Nutd].Ten, ends[k - 1][0]);
        EXPECT_EQ(model.DsNut[e.Nutc].Ten, ends[k - 1][1]);
        EXPECT_EQ(e.Beta[1], betas[k - 1]);
        EXPECT_EQ(e.Smc, stations[k - 1]);
    }
    EXPECT_NEAR(model.DsNut[3].x, 6.0, coordTol);

    conn->execute("ALTER TABLE Frames DROP COLUMN somcbaocao");
    model = AnalysisModel{};
    try {
        DocNut(model, run);
        DocPhanTu(model, run);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("SoMCBaoCao"), std::string::npos) << e.what();
    }
}

TEST_F(Intake, ReadsSlabPanelsAndSections) {
    portal();
    shell(2, 41, "2@4@9@1@2", "0@6000@6000@0@0", "0@0@5000@5000@0", 1, "SAN10", "-0.5@-0.25");
    shell(1, 40, "", "", "", 2, "SAN10", "");
    definitions();
    ASSERT_TRUE(DocSoLieuChay(*conn, run));
    ASSERT_TRUE(DocSan(model, run));
    ASSERT_EQ(model.DsTam.size(), 2u);
    EXPECT_EQ(model.DsTam[0].Ten, 40);
    EXPECT_TRUE(model.DsTam[0].DinhSan.empty());
    EXPECT_TRUE(model.DsTam[0].DinhOffSet.empty());
    const TShell& p = model.DsTam[1];
    EXPECT_EQ(p.Ten, 41);
    EXPECT_EQ(p.kieusan, 1);
    EXPECT_EQ(p.TD, "SAN10");
    EXPECT_EQ(p.DinhSan, (std::vector<int>{2, 4, 9, 1, 2}));
    ASSERT_EQ(p.DinhOffSet.size(), 5u);
    EXPECT_EQ(p.DinhOffSet[2].x, 6000.0);
    EXPECT_EQ(p.DinhOffSet[2].y, 5000.0);
    ASSERT_EQ(p.TT_S.size(), 2u);
    EXPECT_EQ(p.TT_S[1].fz, -0.25);

    ASSERT_TRUE(DocTietDienSan(model, run));
    ASSERT_EQ(model.DsTDSan.size(), 1u);
    EXPECT_EQ(model.DsTDSan[0].TenTietDien, "SAN10");
    EXPECT_EQ(model.DsTDSan[0].KieuTK, "SAN");
    EXPECT_EQ(model.DsTDSan[0].LoaiVL, "BTB20");
    EXPECT_EQ(model.DsTDSan[0].ChieuDay, 0.1);
    EXPECT_EQ(TimTietDienSan(model, "SAN10"), 0);
    EXPECT_EQ(TimTietDienSan(model, "san10"), -1);
}

TEST_F(Intake, Step1RecutsTheSlabOfAFrameLevel) {
    // Four columns and four beams at level 3 with one loaded panel over the bay.
    joint(1, "1", 0, 0, 0);
    joint(2, "2", 6, 0, 0);
    joint(3, "3", 6, 4, 0);
    joint(4, "4", 0, 4, 0);
    joint(5, "11", 0, 0, 3);
    joint(6, "12", 6, 0, 3);
    joint(7, "13", 6, 4, 3);
    joint(8, "14", 0, 4, 3);
    int id = 0;
    for (auto [i, j] : std::vector<std::pair<const char*, const char*>>{
             {"1", "11"}, {"2", "12"}, {"3", "13"}, {"4", "14"}})
        frame(++id, i, j, "C40");
    for (auto [i, j] : std::vector<std::pair<const char*, const char*>>{
             {"11", "12"}, {"12", "13"}, {"13", "14"}, {"14", "11"}})
        frame(++id, i, j, "D22x50");
    shell(1, 9, "11@12@13@14@11", "0@6000@6000@0@0", "0@0@4000@4000@0", 1, "SAN10", "-0.4@0");
    ASSERT_TRUE(runStep1());
    ASSERT_EQ(model.DsTam.size(), 1u);
    const TShell& p = model.DsTam[0];
    EXPECT_EQ(p.Ten, 1);
    EXPECT_EQ(p.kieusan, 1);
    EXPECT_EQ(p.DinhSan.size(), 5u);
    EXPECT_NEAR(p.TamShell.x, 3000, 1e-6);
    EXPECT_NEAR(p.TamShell.y, 2000, 1e-6);
    ASSERT_EQ(p.TT_S.size(), 2u);
    EXPECT_EQ(p.TT_S[0].fz, -0.4);
}

// Two 5 x 4 m bays at level 3 with no beam between them and a slab drawn on the left one: step 1 makes the
// two bays one panel that carries the slab's load over the half the slab covers (half its load per m²),
// and writes a line naming the slab, the panel's corners and areas and the share it carries.
TEST_F(Intake, Step1NamesABayThatADrawnSlabCoversInPart) {
    const double plan[6][2] = {{0, 0}, {5, 0}, {10, 0}, {0, 4}, {5, 4}, {10, 4}};
    for (int k = 0; k < 6; ++k)
        joint(k + 1, std::to_string(11 + k), plan[k][0], plan[k][1], 3);
    const double feet[4][2] = {{0, 0}, {10, 0}, {10, 4}, {0, 4}};
    const char* tops[4] = {"11", "13", "16", "14"};
    int id = 0;
    for (int k = 0; k < 4; ++k) {
        joint(7 + k, std::to_string(1 + k), feet[k][0], feet[k][1], 0);
        frame(++id, std::to_string(1 + k), tops[k], "C40");
    }
    for (auto [i, j] : std::vector<std::pair<const char*, const char*>>{
             {"11", "12"}, {"12", "13"}, {"14", "15"}, {"15", "16"}, {"11", "14"}, {"13", "16"}})
        frame(++id, i, j, "D22x50");
    shell(1, 9, "11@12@15@14@11", "0@5000@5000@0@0", "0@0@4000@4000@0", 1, "SAN10", "-0.4@0");
    ASSERT_TRUE(runStep1());
    ASSERT_EQ(model.DsTam.size(), 1u);
    ASSERT_EQ(model.panelLoadShare.size(), 1u);
    EXPECT_NEAR(model.panelLoadShare[0], 0.5, 1e-9);
    EXPECT_TRUE(model.panelsLeftOut.empty());
    bool named = false;
    for (const auto& l : log.lines())
        named = named ||
                (l.text.find("   Tải trọng của ô sàn 9 ở cao độ 3 m được phân bố trên cả ô 40 m² giới hạn "
                             "bởi các thanh qua các nút ") == 0 &&
                 l.text.find(", trong đó chỉ 20 m² (50% diện tích) có ô sàn đã vẽ: ô đó nhận 50% tải trọng "
                             "trên mỗi m², để tổng tải trọng không vượt quá tải trọng đã vẽ") != std::string::npos);
    EXPECT_TRUE(named);
}

// Nodes and members are read in one pass: every stored form of a number (whole, real, numeric text, blank
// text, Null) gives its value, each member takes the section of its own row (sections in runs, changing
// and coming back), and a value that is not a number names its table, its row and its column.
TEST_F(Intake, EachRowKeepsItsOwnValuesAndABadValueNamesItsRow) {
    definitions();
    ASSERT_TRUE(DocSoLieuChay(*conn, run));
    joint(1, "1", 0, 0, 0);
    joint(2, "2", 6, 0, 0);
    conn->execute("INSERT INTO Joints (ID, JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) VALUES (3, '3', '6.5', '', 3), "
                  "(4, 4, 0.25, NULL, '3')");
    frame(1, "1", "3", "C40", 2);
    frame(2, "2", "4", "C40", 2, 0, 90);
    frame(3, "3", "4", "D22x50", 3, 15, 90);
    conn->execute("INSERT INTO Frames (ID, FRAME, JOINT_I, JOINT_J, SECTION, SoMCBaoCao, ANPHA, LOCAL_ANG) "
                  "VALUES (4, '4', 1, '2', 'C40', '3', '', 30)");
    frame(5, "2", "3", "C40", 2, -12.5);
    ASSERT_TRUE(DocNut(model, run));
    ASSERT_EQ(model.nodeCount(), 4);
    // (z, x, y) order: 1 (0, 0, 0), 2 (6, 0, 0), 4 (0.25, 0, 3), 3 (6.5, 0, 3)
    const int names[4] = {1, 2, 4, 3};
    const double xs[4] = {0, 6, 0.25, 6.5}, zs[4] = {0, 0, 3, 3};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(model.DsNut[n].Ten, names[n - 1]);
        EXPECT_EQ(model.DsNut[n].x, xs[n - 1]);
        EXPECT_EQ(model.DsNut[n].y, 0.0);
        EXPECT_EQ(model.DsNut[n].z, zs[n - 1]);
    }
    ASSERT_TRUE(DocPhanTu(model, run));
    ASSERT_EQ(model.SoPhanTu, 5);
    struct Expect {
        int i, j, td, tk, smc;
        double beta;
    };
    const Expect expected[5] = {{1, 3, 1, 1, 2, 0},    {2, 4, 1, 1, 2, 90}, {3, 4, 0, 0, 3, 15},
                                {1, 2, 1, 1, 3, 30},   {2, 3, 1, 1, 2, -12.5}};
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const TPtThanh& e = model.DsPhanTu[k];
        const Expect& x = expected[k - 1];
        EXPECT_EQ(model.DsNut[e.Nutd].Ten, x.i);
        EXPECT_EQ(model.DsNut[e.Nutc].Ten, x.j);
        EXPECT_EQ(e.td, x.td);
        EXPECT_EQ(e.tk, x.tk);
        EXPECT_EQ(e.Smc, x.smc);
        EXPECT_EQ(e.Beta[1], x.beta);
    }

    const auto errorOf = [&](bool (*read)(AnalysisModel&, const RunContext&)) {
        try {
            read(model, run);
        } catch (const IntakeError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    conn->execute("UPDATE Frames SET ANPHA = 'x' WHERE ID = 3");
    EXPECT_EQ(errorOf(DocPhanTu), "Bảng Frames, phần tử 3: giá trị ANPHA \"x\" không phải số hữu hạn");
    conn->execute("UPDATE Joints SET GLOBAL_Y = 'abc' WHERE ID = 4");
    EXPECT_EQ(errorOf(DocNut), "Bảng Joints, nút 4: giá trị GLOBAL_Y \"abc\" không phải số hữu hạn");
}

// Members the analysis cannot take are all named, by what is wrong with them, before step 1 stops: a
// section without a design type (as an imported circle may come), one whose design type does not exist,
// a section that does not exist and a member without a section.
TEST_F(Intake, MembersThatCannotBeTakenAreNamedWithTheirSections) {
    joint(1, "1", 0, 0, 0);
    joint(2, "2", 0, 0, 3);
    joint(3, "3", 6, 0, 3);
    joint(4, "4", 6, 0, 0);
    conn->execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, "
                  "Chieucao) VALUES ('TRON40', 1, 'BTB20', NULL, 0, 40), ('C35', 1, 'BTB20', 'COT9', 0, 35)");
    frame(1, "1", "2", "C40", 2);
    frame(2, "2", "3", "D22x50");
    frame(3, "4", "3", "C35", 2);
    frame(4, "2", "3", "KHONGCO");
    frame(5, "1", "2", "TRON40", 2);
    frame(6, "2", "3", "CG");
    frame(7, "4", "3", "TRON40", 2);
    EXPECT_FALSE(runStep1());
    EXPECT_TRUE(log.contains(" Tiết diện TRON40 (thanh 5, 7) chưa có kiểu thiết kế"));
    EXPECT_TRUE(log.contains(" Tiết diện C35 (thanh 3) có kiểu thiết kế \"COT9\" không tồn tại"));
    EXPECT_TRUE(log.contains(" Tiết diện KHONGCO (thanh 4) không tồn tại"));
    EXPECT_TRUE(log.contains(" Thanh chưa có tiết diện (thanh 6)"));
    EXPECT_TRUE(log.contains(LoiSoLieuThanh));
    EXPECT_TRUE(notes.messages().empty());
}

struct FailureCase {
    const char* name;
    void (*prepare)(IntakeDatabase&);
    const char* failureLine;
    const char* warning; // expected message box text, or nullptr for none
};

class IntakeFailure : public Intake, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(IntakeFailure, StopsStep1WithItsLine) {
    const FailureCase& c = GetParam();
    c.prepare(*this);
    EXPECT_FALSE(runStep1());
    EXPECT_TRUE(log.contains(c.failureLine));
    if (c.warning) {
        ASSERT_EQ(notes.messages().size(), 1u);
        EXPECT_EQ(notes.messages()[0].text, c.warning);
        EXPECT_EQ(notes.messages()[0].caption, "Thông báo");
    } else {
        EXPECT_TRUE(notes.messages().empty());
    }
}

void twoJoints(IntakeDatabase& d, const std::string& i, const std::string& j, const std::string& section) {
    d.conn->execute("INSERT INTO Joints (ID, JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) VALUES (1, '1', 0, 0, 0), "
                    "(2, '2', 0, 0, 3)");
    d.conn->execute("INSERT INTO Frames (ID, JOINT_I, JOINT_J, SECTION, SoMCBaoCao) VALUES (1, ?, ?, ?, 2)",
                    {i, j, section});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntakeFailure,
    ::testing::Values(
        FailureCase{"no joints", [](IntakeDatabase&) {}, LoiSoLieuNut, nullptr},
        FailureCase{"joint name not a number",
                    [](IntakeDatabase& d) {
                        d.conn->execute(
                            "INSERT INTO Joints (ID, JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) VALUES (1, 'N1', 0, 0, 0)");
                    },
                    LoiSoLieuNut, nullptr},
        FailureCase{"no members", [](IntakeDatabase& d) { twoJoints(d, "1", "2", "C40");
                                                          d.conn->execute("DELETE FROM Frames"); },
                    LoiSoLieuThanh, nullptr},
        FailureCase{"end joint is not a node", [](IntakeDatabase& d) { twoJoints(d, "1", "5", "C40"); }, LoiSoLieuThanh,
                    nullptr},
        FailureCase{"section not found", [](IntakeDatabase& d) { twoJoints(d, "1", "2", "CG"); }, LoiSoLieuThanh,
                    nullptr},
        FailureCase{"section material not found", [](IntakeDatabase& d) { twoJoints(d, "1", "2", "CHUACOVL"); },
                    LoiSoLieuThanh, nullptr},
        FailureCase{"both ends one node", [](IntakeDatabase& d) { twoJoints(d, "2", "2", "C40"); }, LoiSoLieuThanh,
                    nullptr},
        FailureCase{"joint text not a number", [](IntakeDatabase& d) { twoJoints(d, "1", "x2", "C40"); },
                    LoiSoLieuThanh, "Phần tử: 1 có lỗi."},
        FailureCase{"slab list item not a number",
                    [](IntakeDatabase& d) {
                        twoJoints(d, "1", "2", "C40");
                        d.shell(1, 1, "1@2@a", "", "", 1, "SAN10", "");
                    },
                    LoiSoLieuSan, nullptr}),
    [](const ::testing::TestParamInfo<FailureCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST_F(Intake, NoRestraintRowsStillPassesStep1) {
    joint(1, "1", 0, 0, 0);
    joint(2, "2", 0, 0, 3);
    frame(1, "1", "2", "C40");
    EXPECT_TRUE(runStep1());
    EXPECT_EQ(model.DsDKBien.size(), 1u);
}

TEST_F(Intake, ASecondRunKeepsNothingOfTheFirst) {
    portal();
    ASSERT_TRUE(runStep1());
    ASSERT_EQ(model.DsDKBien.size(), 3u);
    conn->execute("DELETE FROM DieuKienBien");
    ASSERT_TRUE(ChuanBiSoLieuPhanTich(model, run));
    EXPECT_EQ(model.DsDKBien.size(), 1u);
    EXPECT_EQ(model.DsLKdanhoi.size(), 1u);
    // Also when the caller reuses the model with the single reads.
    model.DsDKBien.push_back(TDKBien{9, 111111});
    EXPECT_FALSE(DocDieuKienBien(model, run));
    EXPECT_EQ(model.DsDKBien.size(), 1u);
}

TEST_F(Intake, MissingTableRaisesOutOfTheSingleReadAndEndsStep1) {
    definitions();
    ASSERT_TRUE(DocSoLieuChay(*conn, run));
    run.log = &log;
    conn->execute("DROP TABLE Frames");
    joint(1, "1", 0, 0, 0);
    EXPECT_ANY_THROW(DocPhanTu(model, run));
    notes.clear();
    EXPECT_FALSE(ChuanBiSoLieuPhanTich(model, run));
    EXPECT_TRUE(log.contains(LoiSoLieuThanh));
}

// Springs and slab thicknesses are stored in the project's units and taken in tonnes and metres: the same
// spring (2000 T/m along Z, 50 T·m/rad about Z) and the same 0.12 m slab in every unit pair.
struct UnitPairCase {
    const char* force;
    const char* length;
    double tonnes; // per force unit
    double metres; // per length unit
};

class IntakeUnits : public Intake, public ::testing::WithParamInterface<UnitPairCase> {};

TEST_P(IntakeUnits, SpringsAndSlabThicknessAreTakenInTonnesAndMetres) {
    const UnitPairCase& u = GetParam();
    joint(1, "1", 0, 0, 0);
    joint(2, "2", 0, 0, 3 / u.metres);
    frame(1, "1", "2", "C40");
    support("1", 1, "1110");
    support("2", 0, "", 0, 2000 / (u.tonnes / u.metres), 50 / (u.tonnes * u.metres));
    definitions(u.force, u.length);
    conn->execute("UPDATE BangTietDienSanZRM SET ChieuDay = ?, Dolechsan = ?", {0.12 / u.metres, 0.02 / u.metres});
    ASSERT_TRUE(DocSoLieuChay(*conn, run));
    run.log = &log;
    ASSERT_TRUE(DocDieuKienBien(model, run));
    ASSERT_EQ(model.DsLKdanhoi.size(), 2u);
    EXPECT_NEAR(model.DsLKdanhoi[1].docung[3], 2000, 1e-9 * 2000);
    EXPECT_NEAR(model.DsLKdanhoi[1].docung[6], 50, 1e-9 * 50);
    EXPECT_EQ(model.DsLKdanhoi[1].docung[1], 0.0);
    ASSERT_TRUE(DocTietDienSan(model, run));
    ASSERT_EQ(model.DsTDSan.size(), 1u);
    EXPECT_NEAR(model.DsTDSan[0].ChieuDay, 0.12, 1e-12);
    EXPECT_NEAR(model.DsTDSan[0].DoLechSan, 0.02, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(EveryPair, IntakeUnits,
                         ::testing::Values(UnitPairCase{"Ton", "m", 1, 1}, UnitPairCase{"KN", "cm", 1 / 9.8, 0.01},
                                           UnitPairCase{"Kgf", "mm", 0.001, 0.001},
                                           UnitPairCase{"N", "m", 1 / 9800.0, 1}),
                         [](const ::testing::TestParamInfo<UnitPairCase>& i) {
                             return std::string(i.param.force) + "_" + i.param.length;
                         });

} // namespace
