/*
 * Checks that loads, load cases, combinations and the wind zone survive a trip from a Model into
 * database tables and back. A small model is filled by hand, written table by table, then read
 * into a second model or queried with SQL to see the exact columns. Other tests put rows straight
 * into the tables to see how the readers treat bad references, oversized counts and texts, and
 * missing tables, judging them by the return value, the exception and the messages held in m_rec.
 * The readers fill nodes and members that are already there, so a test sizes those lists, and
 * fills or reads the load cases, before it reads any loads.
 */
#include "app/project/LoadTables.h"

#include "ProjectDbFixture.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kp {
namespace {

using test::DbTest;

// Builds the sample shared by several tests: two load cases, two combinations, a wind zone, two
// nodes and two members. The values are picked so that each lands in a known row: node 5 gives two
// JointsLoad rows, node 7 gives none, and the second member gives 30 FrameLoad rows, all in the
// second case.
Model loads() {
    Model m;
    TTruonghoptai tt{false, false, "TT", "TT", 1.1, 1, 0.9, 0.1, 0.9, 3.3, 12.7};
    TTruonghoptai ht{false, false, "Hoạt tải mái", "HT1", 0, 1, 0.9, 1, 0.9, 0, 0};
    m.DsTruongHopTai = {tt, ht};
    m.DsToHop = {TTohoptaitrong{"THTD1", true, true, true, "1.00 [TT] + 1.00 [Hoạt tải mái]"},
                 TTohoptaitrong{"TH2", false, false, false, "1.00 [TT]"}};
    m.VungGioCT = TVunggio{"Đà Nẵng", "Ngoại thành", "II.BB", 1.2};

    // Node names differ from their positions on purpose: the node at index 0 is called 5, so a row
    // for it carries ID 1 and JOINT '5', and mixing up the two would show.
    m.MangNut.resize(2);
    m.MangNut[0].Ten = 5;
    m.MangNut[1].Ten = 7;
    // The per-case entries TT[0], TT[1] and CV[0] are indexed right below, so this must come after
    // both the case list and the node list have their sizes.
    m.capNhatSoTruongHopTai();
    m.MangNut[0].TT[0] = TTaiNut{0, 0, -5, 0, 0, 0};
    m.MangNut[0].CV[0] = TTaiNut{0, 0, -0.01, 0, 0, 0}; // force and displacement in one case
    m.MangNut[1].TT[1] = TTaiNut{1e-5, -1e-5, 0, 0, 0, 1e-5}; // all within 1e-5: not stored

    m.MangThanh.resize(2);
    // Called again because the members were added after the first call and their TT[1] is used
    // next. The node loads set above must survive this second call, as the tests look for them in
    // the tables.
    m.capNhatSoTruongHopTai();
    TTThanh& full = m.MangThanh[1].TT[1];
    full.SoTTT = 30;
    // Load numbers start at 1 and 30 is the highest allowed, so this fills a case to its limit.
    // Odd loads get type 9 and even ones 20, and f1 is minus the load number, so load 30 has type
    // 20 and f1 = -30 and a swapped row is noticed.
    for (int h = 1; h <= 30; ++h) {
        full.Tai[static_cast<std::size_t>(h)] = TTaiThanh{static_cast<std::uint8_t>(h % 2 ? 9 : 20), 0.1, -h * 1.0, 0.2,
                                                          0, 0.3, 0, 1, -2.5};
    }
    return m;
}

// Writes all five tables. It returns void because the gtest ASSERT macros need that; a failed
// ASSERT leaves only this helper, and the calling test carries on with its own checks.
void writeLoads(const Model& m, db::Connection& c) {
    ASSERT_TRUE(writeJointsLoad(m, c));
    ASSERT_TRUE(writeFrameLoad(m, c));
    ASSERT_TRUE(writeVungGio(m, c));
    ASSERT_TRUE(writeBangLoadCases(m, c));
    ASSERT_TRUE(writeBangSLTHop(m, c));
}

// Adds nothing to DbTest; it only gives the tests below their suite name.
class LoadTables : public DbTest {};

TEST_F(LoadTables, RoundTripInTheCurrentLayout) {
    db::Connection& c = templateDb();
    const Model m = loads();
    writeLoads(m, c);
    // Two rows come from node 5: the force and the displacement of the same case are stored apart.
    // Node 7 adds none, as its values are within 1e-5 of zero.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM JointsLoad").toInt(), 2);
    EXPECT_EQ(c.scalar("SELECT MAX(IDtaiCon) FROM FrameLoad").toInt(), 30);

    // The second model starts with bare nodes and members only. The load cases are read before the
    // member and node loads, because a load row whose case number is not in the list is left out.
    Model r;
    r.MangNut.resize(2);
    r.MangThanh.resize(2);
    ASSERT_TRUE(readVungGio(r, c));
    ASSERT_TRUE(readBangLoadCases(r, c));
    ASSERT_TRUE(readBangSLTHop(r, c, {}));
    ASSERT_TRUE(readFrameLoad(r, c));
    ASSERT_TRUE(readJointsLoad(r, c));

    ASSERT_EQ(r.DsTruongHopTai.size(), 2u);
    const TTruonghoptai& tt = r.DsTruongHopTai[0];
    EXPECT_EQ(tt.Tentai, "TT");
    EXPECT_EQ(r.DsTruongHopTai[1].Tentai, "Hoạt tải mái");
    EXPECT_EQ(tt.HesoTLBT, 1.1);
    EXPECT_EQ(tt.HSCB1, 1);
    EXPECT_EQ(tt.HSCB2, 0.9); // double column: exact
    EXPECT_EQ(tt.HSDB1, 0.1); // a factor as typed, not its single-precision neighbour
    // These two maxima come back in single precision: 3.3 returns as about 3.29999995, so the
    // comparison goes through 3.3f and not the double 3.3.
    EXPECT_EQ(tt.MaxTTPB, static_cast<double>(3.3f));
    EXPECT_EQ(tt.MaxTTTT, static_cast<double>(12.7f));

    ASSERT_EQ(r.DsToHop.size(), 2u);
    EXPECT_EQ(r.DsToHop[0].Tentohop, "THTD1");
    EXPECT_EQ(r.DsToHop[0].Thanhphan, "1.00 [TT] + 1.00 [Hoạt tải mái]");
    EXPECT_TRUE(r.DsToHop[0].Chon);
    EXPECT_TRUE(r.DsToHop[0].HienThi);
    EXPECT_FALSE(r.DsToHop[0].TuDong); // not stored
    EXPECT_FALSE(r.DsToHop[1].Chon);

    EXPECT_EQ(r.VungGioCT.Tinh, "Đà Nẵng");
    EXPECT_EQ(r.VungGioCT.VungAL, "II.BB");
    // The project keeps the full text II.BB, while the dialog copy loses the last letter and holds
    // II.B.
    EXPECT_EQ(r.DLFormVungGio.VungAL, "II.B");
    EXPECT_EQ(r.DLFormVungGio.TinhTp, "Đà Nẵng");
    EXPECT_DOUBLE_EQ(r.DLFormVungGio.HSVT, 1.2);

    EXPECT_EQ(r.MangNut[0].TT[0], m.MangNut[0].TT[0]);
    EXPECT_EQ(r.MangNut[0].CV[0], m.MangNut[0].CV[0]);
    // This load was never written, so the reader leaves an empty one: tiny values come back as
    // exact zeros and not as 1e-5.
    EXPECT_EQ(r.MangNut[1].TT[1], TTaiNut{});
    EXPECT_EQ(r.MangThanh[1].TT[1], m.MangThanh[1].TT[1]);
    EXPECT_EQ(r.MangThanh[1].TT[1].Tai[30].f1, -30);
    EXPECT_EQ(r.MangThanh[0].TT[0].SoTTT, 0);
}

// Every written column of the load tables; a count of 1 means the row holds exactly these values.
TEST_F(LoadTables, EveryWrittenColumnHoldsItsValue) {
    db::Connection& c = templateDb();
    const Model m = loads();
    writeLoads(m, c);
    // The argument is a table name followed by its WHERE clause. A column with a wrong value makes
    // the count 0, and a row written twice makes it 2, so both fail against 1.
    auto count = [&](const std::string& where) {
        return c.scalar("SELECT COUNT(*) FROM " + where).toInt();
    };

    EXPECT_EQ(count("BangLoadCases WHERE TenTHTai='TT' AND KieuTaiTrong='TT' AND HSTLBT=1.1 AND HSCB1=1 AND "
                    "HSCB2=0.9 AND HSDB2=0.9 AND Chon=0"), 1);
    EXPECT_EQ(count("BangLoadCases WHERE TenTHTai='Hoạt tải mái' AND KieuTaiTrong='HT1' AND HSTLBT=0 AND "
                    "HSDB1=1 AND MaxTTPB=0 AND MaxTTTT=0"), 1);
    // The automatic-combination flag is not written.
    EXPECT_EQ(count("BangSLTHop WHERE tenth='THTD1' AND hienthi=-1 AND chon=-1 AND loc=0 AND "
                    "thanhphan='1.00 [TT] + 1.00 [Hoạt tải mái]'"), 1);
    EXPECT_EQ(count("BangSLTHop WHERE tenth='TH2' AND hienthi=0 AND chon=0 AND thanhphan='1.00 [TT]'"), 1);
    EXPECT_EQ(count("VungGio WHERE Tinh='Đà Nẵng' AND KhuVuc='Ngoại thành' AND VungAL='II.BB' AND HeSoVT=1.2"), 1);

    // ID is the position in the node list plus one, and THTai is the case index counted from 0.
    // TTNut tells the two kinds of row apart: -1 for the force, 0 for the displacement in the next
    // check.
    EXPECT_EQ(count("JointsLoad WHERE ID=1 AND JOINT='5' AND TTNut=-1 AND THTai=0 AND Fx=0 AND Fy=0 AND Fz=-5 AND "
                    "Mx=0 AND My=0 AND Mz=0"), 1);
    EXPECT_EQ(count("JointsLoad WHERE ID=1 AND JOINT='5' AND TTNut=0 AND THTai=0 AND Fz=-0.01"), 1);

    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM FrameLoad").toInt(), 30);
    // The member at index 1 is stored with ID 2 and Frame '2', its case index 1 as THTai 1.
    // TongTaiCon repeats the total of 30 on the row, while IDtaiCon is the number of this one
    // load.
    EXPECT_EQ(count("FrameLoad WHERE ID=2 AND Frame='2' AND THTai=1 AND TongTaiCon=30 AND IDtaiCon=1 AND KieuTT=9 "
                    "AND x1=0.1 AND F1=-1 AND x2=0.2 AND F2=0 AND x3=0.3 AND F3=0 AND x4=1 AND F4=-2.5"), 1);
    EXPECT_EQ(count("FrameLoad WHERE ID=2 AND IDtaiCon=30 AND KieuTT=20 AND F1=-30"), 1);
}

// Every row of FrameLoad in stored order, each value with its storage class.
std::vector<std::string> frameLoadRows(db::Connection& c) {
    std::vector<std::string> rows;
    db::DataSet ds;
    // Ordering by rowid shows the order in which the rows were inserted, which is what the callers
    // compare; without it the order would not be guaranteed.
    ds.open(c, "SELECT * FROM FrameLoad ORDER BY rowid");
    for (; !ds.eof(); ds.next()) {
        std::string row;
        for (const db::Field& f : ds.fields()) {
            const db::DbValue& v = ds.fieldByName(f.name);
            // The type number in front keeps an integer and a real apart even if they print alike,
            // and the bar ends each value so that neighbours such as 1, 12 and 11, 2 cannot give
            // the same string.
            row += std::to_string(static_cast<int>(v.type())) + ":" + v.toString() + "|";
        }
        rows.push_back(row);
    }
    return rows;
}

// Member loads are held only up to the highest load number each member and case has: a project read and
// written again stores the same rows in the same order, whatever order they were stored in and whatever
// gaps their numbers leave.
TEST_F(LoadTables, MemberLoadsComeBackRowForRowAndHoldOnlyTheirOwnSlots) {
    db::Connection& a = templateDb("a.mdb");
    // The four positions x1 to x4 come before the four forces F1 to F4 here, unlike the x, f pairs
    // of a TTaiThanh initializer. In the rows below, THTai 1 means the second case.
    const char* insert = "INSERT INTO FrameLoad (ID,Frame,THTai,TongTaiCon,IDtaiCon,KieuTT,x1,x2,x3,x4,F1,F2,F3,F4) "
                         "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    // Member 3, case 2: loads 1 to 3 stored out of order; member 1, case 1: one load; member 3, case 1:
    // loads 1 and 2, the second a load whose values are all zero.
    a.execute(insert, {3, "3", 1, 3, 3, 20, 0, 1, 0, 0, -3.25, -3.25, 0, 0});
    a.execute(insert, {3, "3", 1, 3, 1, 9, 0.5, 0, 0, 0, -12.5, 0, 0, 0});
    a.execute(insert, {3, "3", 1, 3, 2, 16, 0, 0.25, 0.75, 1, 1e-7, 2, 2, 0});
    a.execute(insert, {1, "1", 0, 1, 1, 12, 0.3, 0, 0, 0, -0.1, 0, 0, 0});
    a.execute(insert, {3, "3", 0, 2, 1, 20, 0, 1, 0, 0, -1, -1, 0, 0});
    a.execute(insert, {3, "3", 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0});

    Model m;
    // Sizes chosen to cover the rows: two cases, and four members so that ID 3 (index 2) exists
    // and some members stay without loads.
    m.DsTruongHopTai.resize(2);
    m.MangThanh.resize(4);
    ASSERT_TRUE(readFrameLoad(m, a));
    EXPECT_EQ(m.MangThanh[2].TT[1].SoTTT, 3);
    // A member load as small as 1e-7 is kept, whereas node loads within 1e-5 are dropped on
    // writing.
    EXPECT_EQ(m.MangThanh[2].TT[1].Tai[2].f1, 1e-7);
    EXPECT_EQ(m.MangThanh[2].TT[1].Tai[3].Kieu, 20);
    // Slots beyond the highest load number are neither held nor read as anything but an empty load.
    EXPECT_EQ(m.MangThanh[1].TT[0].Tai.soChoGiu(), 0u);
    // Slot 0 is held too although load numbers start at 1, so the count held is the highest load
    // number plus one: one load holds 2 slots, three loads hold 4.
    EXPECT_EQ(m.MangThanh[0].TT[0].Tai.soChoGiu(), 2u);
    EXPECT_EQ(m.MangThanh[2].TT[1].Tai.soChoGiu(), 4u);
    // Reading through a const reference matters: slot 30 then reads as an empty load and the list
    // stays at 4 slots. Assigning through a non-const Tai makes the list grow instead.
    const TTThanh& held = m.MangThanh[2].TT[1];
    EXPECT_EQ(held.Tai[30], TTaiThanh{});
    EXPECT_EQ(held.Tai.soChoGiu(), 4u);

    db::Connection& b = templateDb("b.mdb");
    ASSERT_TRUE(writeFrameLoad(m, b));
    // The writer's order: member, case, load number.
    const std::vector<std::string> original = frameLoadRows(a), stored = frameLoadRows(b);
    ASSERT_EQ(original.size(), 6u);
    std::vector<std::string> expected;
    // Positions in the original list, put in the writer's order: row 3 is member 1, rows 4 and 5
    // are member 3 case 1, and rows 1, 2 and 0 are member 3 case 2 with loads 1, 2 and 3.
    for (const std::size_t k : {3u, 4u, 5u, 1u, 2u, 0u})
        expected.push_back(original[k]);
    EXPECT_EQ(stored, expected);

    // Read and written once more: the same rows, in the same order.
    Model again;
    again.DsTruongHopTai.resize(2);
    again.MangThanh.resize(4);
    ASSERT_TRUE(readFrameLoad(again, b));
    // Compares the loads of each member case by case; the index is printed on failure to show
    // which member differs.
    for (std::size_t t = 0; t < m.MangThanh.size(); ++t)
        EXPECT_EQ(again.MangThanh[t].TT, m.MangThanh[t].TT) << t;
    db::Connection& c = templateDb("c.mdb");
    ASSERT_TRUE(writeFrameLoad(again, c));
    EXPECT_EQ(frameLoadRows(c), stored);
}

// Pins down the slot list by itself, without a database: writing to a slot extends the list up to
// it, const reads do not, and equality looks at the loads and not at how many slots are held.
TEST(MemberLoadSlots, UnwrittenSlotsReadAsEmptyLoadsAndCompareEqual) {
    TTThanh a, b;
    a.SoTTT = b.SoTTT = 1;
    a.Tai[1] = b.Tai[1] = TTaiThanh{9, 0.5, -2, 0, 0, 0, 0, 0, 0};
    b.Tai[5] = TTaiThanh{}; // holds slots up to 5, all but the first empty
    EXPECT_EQ(a.Tai.soChoGiu(), 2u);
    EXPECT_EQ(b.Tai.soChoGiu(), 6u);
    EXPECT_EQ(a, b);
    // Slot 5 lies beyond SoTTT, which is still 1, yet a value there makes the two unequal.
    // Equality therefore covers the held slots and does not stop at the load count.
    b.Tai[5].f1 = -1;
    EXPECT_NE(a, b);
    // 30 is the last valid slot. Index 31 throws instead of extending the list, and the later
    // check shows that the failed access left a at 2 slots.
    EXPECT_THROW(a.Tai[31], std::out_of_range);
    const TTThanh& read = a;
    EXPECT_EQ(read.Tai[30], TTaiThanh{});
    EXPECT_EQ(a.Tai.soChoGiu(), 2u);
}

TEST_F(LoadTables, RowsOutsideTheArraysAreIgnored) {
    db::Connection& c = templateDb();
    // The sample has two nodes, two members and two cases. These rows each break one bound: node
    // ID 9, case index 300, load number 31 and member ID 3.
    c.execute("INSERT INTO JointsLoad (ID,JOINT,TTNut,THTai,Fz) VALUES (9,'9',-1,0,1)");
    c.execute("INSERT INTO JointsLoad (ID,JOINT,TTNut,THTai,Fz) VALUES (1,'5',-1,300,1)");
    c.execute("INSERT INTO FrameLoad (ID,Frame,THTai,TongTaiCon,IDtaiCon,KieuTT) VALUES (1,'1',0,1,31,9)");
    c.execute("INSERT INTO FrameLoad (ID,Frame,THTai,TongTaiCon,IDtaiCon,KieuTT) VALUES (3,'3',0,1,1,9)");
    // The smallest 32-bit ID: one less is no int (an overflow the sanitizer build stops at).
    c.execute("INSERT INTO JointsLoad (ID,JOINT,TTNut,THTai,Fz) VALUES (-2147483648,'5',-1,0,1)");
    c.execute("INSERT INTO FrameLoad (ID,Frame,THTai,TongTaiCon,IDtaiCon,KieuTT) VALUES (-2147483648,'1',0,1,1,9)");
    // Starting from the filled sample shows that the reader clears old loads first: node 5 had fz
    // = -5 in this case, and it must be empty afterwards although no row was accepted for it.
    Model m = loads();
    ASSERT_TRUE(readJointsLoad(m, c));
    ASSERT_TRUE(readFrameLoad(m, c));
    EXPECT_EQ(m.MangNut[0].TT[0], TTaiNut{});
    EXPECT_EQ(m.MangThanh[0].TT[0].SoTTT, 0);
}

// Here the total TongTaiCon is 31, which ends the read with an exception. A load number of 31
// beside a total within the limit only causes that row to be left out.
TEST_F(LoadTables, MoreThanThirtyLoadsInOneCaseEndTheReadWithAMessage) {
    db::Connection& c = templateDb();
    c.execute("INSERT INTO FrameLoad (ID,Frame,THTai,TongTaiCon,IDtaiCon,KieuTT) VALUES (1,'1',0,31,1,9)");
    Model m = loads();
    EXPECT_THROW(readFrameLoad(m, c), db::DbError);
    EXPECT_TRUE(m_rec.contains("nhiều hơn 30"));
}

// Rows naming a node, member or load case the project does not have are left out, and one warning per
// table says how many and why, naming each row (the first five) and what it names.
TEST_F(LoadTables, RowsNamingMissingElementsAreCountedAndReported) {
    // Case numbers are stored from 0 but reported from 1, so THTai 2 appears in the message as
    // case 3 and -1 as case 0. Row numbers in the messages count from 1 within the table, accepted
    // rows included.
    struct {
        const char* name;
        std::vector<const char*> rows;
        std::vector<std::string> says; // parts of the one warning; none: no warning
    } cases[] = {
        {"sound rows", {"INSERT INTO JointsLoad (ID,JOINT,TTNut,THTai,Fz) VALUES (1,'5',-1,1,2)"}, {}},
        {"missing node",
         {"INSERT INTO JointsLoad (ID,JOINT,TTNut,THTai,Fz) VALUES (9,'N9',-1,0,1)"},
         {"Đã bỏ qua 1 dòng tải trọng nút của bảng JointsLoad", "dòng thứ 1: không có nút \"N9\" (ID 9)"}},
        {"missing case of a node load",
         {"INSERT INTO JointsLoad (ID,JOINT,TTNut,THTai,Fz) VALUES (1,'5',-1,0,1)",
          "INSERT INTO JointsLoad (ID,JOINT,TTNut,THTai,Fz) VALUES (1,'5',-1,2,1)"},
         {"Đã bỏ qua 1 dòng tải trọng nút", "dòng thứ 2: không có trường hợp tải thứ 3"}},
        {"missing member",
         {"INSERT INTO FrameLoad (ID,Frame,THTai,TongTaiCon,IDtaiCon,KieuTT) VALUES (3,'3',0,1,1,9)"},
         {"Đã bỏ qua 1 dòng tải trọng thanh của bảng FrameLoad", "dòng thứ 1: không có thanh \"3\" (ID 3)"}},
        {"missing case of a member load",
         {"INSERT INTO FrameLoad (ID,Frame,THTai,TongTaiCon,IDtaiCon,KieuTT) VALUES (1,'1',-1,1,1,9)"},
         {"dòng thứ 1: không có trường hợp tải thứ 0"}},
        {"load slot beyond the list",
         {"INSERT INTO FrameLoad (ID,Frame,THTai,TongTaiCon,IDtaiCon,KieuTT) VALUES (1,'1',0,1,31,9)"},
         {"dòng thứ 1: tải thứ 31 của thanh 0 nằm ngoài khoảng 1 đến 30"}},
    };
    for (const auto& c : cases) {
        // Each case gets its own database file, named after it, so that rows from one case cannot
        // add to the counts of the next.
        db::Connection& db = templateDb(std::string(c.name) + ".mdb");
        for (const char* row : c.rows) db.execute(row);
        // The recorder is shared by the whole loop, so it is emptied before each case; otherwise
        // the check for exactly one message would count earlier warnings.
        m_rec.clear();
        Model m = loads();
        ASSERT_TRUE(readJointsLoad(m, db)) << c.name;
        ASSERT_TRUE(readFrameLoad(m, db)) << c.name;
        if (c.says.empty()) {
            EXPECT_TRUE(m_rec.messages().empty()) << c.name;
            continue;
        }
        // Both readers have run, but a case puts bad rows into one table only, so a single warning
        // is expected: the reader of the other table must stay silent.
        ASSERT_EQ(m_rec.messages().size(), 1u) << c.name;
        for (const std::string& part : c.says) {
            EXPECT_NE(m_rec.messages().front().text.find(part), std::string::npos)
                << c.name << ": " << m_rec.messages().front().text;
        }
    }
}

TEST_F(LoadTables, ManyLeftOutRowsAreCountedAndTheFirstFiveDescribed) {
    db::Connection& c = templateDb();
    // The recursive query counts k from 1 to 40 and gives IDs 101 to 140, all beyond the two
    // members of the sample. The fifth row therefore has ID 105, which the message check relies
    // on.
    c.execute("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 40) "
              "INSERT INTO FrameLoad (ID,Frame,THTai,TongTaiCon,IDtaiCon,KieuTT) SELECT 100 + k, 'T', 0, 1, 1, 9 FROM n");
    c.execute("INSERT INTO FrameLoad (ID,Frame,THTai,TongTaiCon,IDtaiCon,KieuTT,F1) VALUES (1,'1',0,1,1,9,-4)");
    // All members gone: the rows are still counted, not dropped unseen.
    Model none = loads();
    none.MangThanh.clear();
    ASSERT_TRUE(readFrameLoad(none, c));
    ASSERT_EQ(m_rec.messages().size(), 1u);
    const std::string& text = m_rec.messages().front().text;
    // Searching backwards from position 0 is a test for how the text begins. All 41 rows are
    // counted, the 40 generated ones and the one for member 1; five are described, which leaves 36
    // for the closing remark.
    EXPECT_EQ(text.rfind("Đã bỏ qua 41 dòng tải trọng thanh của bảng FrameLoad", 0), 0u) << text;
    EXPECT_NE(text.find("dòng thứ 5: không có thanh \"T\" (ID 105)"), std::string::npos) << text;
    EXPECT_EQ(text.find("dòng thứ 6:"), std::string::npos) << text;
    EXPECT_NE(text.find("và 36 dòng khác"), std::string::npos) << text;

    m_rec.clear();
    // With the members in place, the row for ID 1 is accepted and only the 40 generated rows are
    // left out.
    Model m = loads();
    ASSERT_TRUE(readFrameLoad(m, c));
    EXPECT_EQ(m.MangThanh[0].TT[0].SoTTT, 1);
    EXPECT_DOUBLE_EQ(m.MangThanh[0].TT[0].Tai[1].f1, -4);
    ASSERT_EQ(m_rec.messages().size(), 1u);
    EXPECT_EQ(m_rec.messages().front().text.rfind("Đã bỏ qua 40 dòng", 0), 0u);
}

// Counts and texts beyond the stated limits stop the read before rows are taken, with a message naming the
// table (and the column and row of a text), quoting at most the start of the text.
TEST_F(LoadTables, OutsizedCountsAndTextsAreRefused) {
    // Most cases go one past a limit: 257 load cases against 256, 100001 combinations against
    // 100000, 4097 characters against 4096 and 65537 against 65536. Long texts come from
    // hex(zeroblob(n)), which gives 2n zeros: 3000 bytes make 6000 characters, and substr cuts
    // them to the wanted length.
    struct {
        const char* name;
        const char* sql;
        // The lambdas capture nothing, so they convert to this plain function pointer. They also
        // hide the extra argument of readBangSLTHop, which lets one loop call all the readers.
        bool (*read)(Model&, db::Connection&);
        const char* says;
    } cases[] = {
        {"257 load cases",
         "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 257) "
         "INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong) SELECT 'TH' || k, 'TT' FROM n",
         [](Model& m, db::Connection& c) { return readBangLoadCases(m, c); },
         "Bảng BangLoadCases có 257 trường hợp tải, nhiều hơn 256 trường hợp tải cho phép"},
        {"100000 load cases",
         "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 100000) "
         "INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong) SELECT 'TH' || k, 'TT' FROM n",
         [](Model& m, db::Connection& c) { return readBangLoadCases(m, c); },
         "Bảng BangLoadCases có 100000 trường hợp tải"},
        {"too many combinations",
         "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 100001) "
         "INSERT INTO BangSLTHop (Tenth, ThanhPhan) SELECT 'T' || k, '1.00 [TT]' FROM n",
         [](Model& m, db::Connection& c) { return readBangSLTHop(m, c, {}); },
         "Bảng BangSLTHop có 100001 tổ hợp tải trọng, nhiều hơn 100000"},
        {"long case name",
         "INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong) VALUES ('TT', 'TT'), "
         "(substr(hex(zeroblob(3000)), 1, 4097), 'HT1')",
         [](Model& m, db::Connection& c) { return readBangLoadCases(m, c); },
         "Giá trị của cột TenTHTai trong bảng BangLoadCases (dòng thứ 2) \"0000"},
        {"long combination components",
         "INSERT INTO BangSLTHop (Tenth, ThanhPhan) VALUES ('TH1', substr(hex(zeroblob(40000)), 1, 65537))",
         [](Model& m, db::Connection& c) { return readBangSLTHop(m, c, {}); },
         "dài 65537 ký tự, vượt giới hạn 65536 ký tự"},
        {"long wind zone",
         "INSERT INTO VungGio (VungAL, Tinh, KhuVuc, HeSoVT) VALUES ('II.B', hex(zeroblob(5000)), 'X', 1)",
         [](Model& m, db::Connection& c) { return readVungGio(m, c); },
         "cột Tinh trong bảng VungGio (dòng thứ 1)"},
    };
    for (const auto& c : cases) {
        db::Connection& db = templateDb(std::string(c.name) + ".mdb");
        db.execute(c.sql);
        m_rec.clear();
        Model m;
        EXPECT_THROW(c.read(m, db), db::DbError) << c.name;
        ASSERT_EQ(m_rec.messages().size(), 1u) << c.name;
        const std::string& text = m_rec.messages().front().text;
        EXPECT_NE(text.find(c.says), std::string::npos) << c.name << ": " << text;
        // The offending text can be 65537 characters long, so a short message proves that only its
        // beginning is quoted.
        EXPECT_LT(text.size(), 700u) << c.name;
    }
}

// Counterpart of the refusal test: exactly the allowed maximum must pass without any message. The
// 255 generated cases and the one with a 4096-character name make 256, and that last inserted name
// is expected at the back of the list.
TEST_F(LoadTables, CountsAndTextsAtTheLimitsAreRead) {
    db::Connection& c = templateDb();
    c.execute("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 255) "
              "INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong) SELECT 'TH' || k, 'TT' FROM n");
    c.execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong) VALUES (substr(hex(zeroblob(3000)), 1, 4096), 'TT')");
    c.execute("INSERT INTO BangSLTHop (Tenth, ThanhPhan) VALUES ('TH1', substr(hex(zeroblob(40000)), 1, 65536))");
    Model m;
    ASSERT_TRUE(readBangLoadCases(m, c));
    ASSERT_TRUE(readBangSLTHop(m, c, {}));
    EXPECT_EQ(m.DsTruongHopTai.size(), 256u);
    EXPECT_EQ(m.DsTruongHopTai.back().Tentai.size(), 4096u);
    EXPECT_EQ(m.DsToHop.front().Thanhphan.size(), 65536u);
    EXPECT_TRUE(m_rec.messages().empty());
}

// One wind zone text as stored in the table, with the forms expected in the project and in the
// dialog after reading. The name becomes part of the test name, so it holds letters only, as gtest
// does not accept spaces there.
struct VungCase {
    const char* name;
    const char* stored;
    const char* project;
    const char* dialog;
};

class WindZoneText : public DbTest, public ::testing::WithParamInterface<VungCase> {};

TEST_P(WindZoneText, ProjectKeepsTheTerrainLetterAndTheDialogDropsIt) {
    db::Connection& c = templateDb();
    c.execute("INSERT INTO VungGio (VungAL,Tinh,KhuVuc,HeSoVT) VALUES (?, 'Huế', 'X', 1.3)", {GetParam().stored});
    Model m;
    ASSERT_TRUE(readVungGio(m, c));
    EXPECT_EQ(m.VungGioCT.VungAL, GetParam().project);
    EXPECT_EQ(m.DLFormVungGio.VungAL, GetParam().dialog);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindZoneText,
    ::testing::Values(VungCase{"WithoutTerrain", "III.B", "III.BA", "III.B"},
                      VungCase{"WithTerrain", "II.BA", "II.BA", "II.B"},
                      VungCase{"NoDot", "II", "II", "II"}),
    [](const auto& info) { return std::string(info.param.name); });

// Drops the five tables and checks each reaction. Reading the wind zone falls back to defaults;
// writing load cases or combinations succeeds silently; writing node loads, member loads or the
// wind zone returns false with one message each.
TEST_F(LoadTables, MissingTablesUseDefaultsOrStopTheWriter) {
    db::Connection& c = templateDb();
    for (const char* t : {"VungGio", "BangLoadCases", "BangSLTHop", "JointsLoad", "FrameLoad"}) {
        c.execute(std::string("DROP TABLE ") + t);
    }
    Model m = loads();
    // A marker value: the defaults for a missing table replace the project's wind zone but leave
    // the dialog's copy alone, so this text must still be there after the read.
    m.DLFormVungGio.TinhTp = "giữ";
    ASSERT_TRUE(readVungGio(m, c));
    EXPECT_EQ(m.VungGioCT.Tinh, "Hà Nội");
    EXPECT_EQ(m.VungGioCT.KhuVuc, "Nội thành");
    EXPECT_EQ(m.VungGioCT.VungAL, "II.BA");
    EXPECT_DOUBLE_EQ(m.VungGioCT.HesoVT, 1.2);
    EXPECT_EQ(m.DLFormVungGio.TinhTp, "giữ");
    EXPECT_TRUE(writeBangLoadCases(m, c));
    EXPECT_TRUE(writeBangSLTHop(m, c));
    EXPECT_TRUE(m_rec.messages().empty());
    EXPECT_FALSE(writeJointsLoad(m, c));
    EXPECT_FALSE(writeFrameLoad(m, c));
    EXPECT_FALSE(writeVungGio(m, c));
    EXPECT_EQ(m_rec.count("Không tồn tại bảng số liệu tải trọng nút\rVui lòng kiểm tra hoặc cài lại chương trình"), 1);
    EXPECT_EQ(m_rec.count("Không tồn tại bảng số liệu thanh\rVui lòng kiểm tra hoặc cài lại chương trình"), 1);
    EXPECT_EQ(m_rec.count("Không tồn tại bảng số liệu vùng gió\rVui lòng kiểm tra hoặc cài lại chương trình"), 1);
    // The sample's two cases are gone after this: reading without the table succeeds and leaves an
    // empty list, not the old one.
    ASSERT_TRUE(readBangLoadCases(m, c));
    EXPECT_TRUE(m.DsTruongHopTai.empty());
}

// Case index 299 does not fit in one byte; cut to 8 bits it would turn into 43 and the load would
// land in the wrong case. The limit of 256 belongs to reading the case table, so the list is sized
// directly here.
TEST_F(LoadTables, NodeLoadsOfCasesBeyondTheFirst256AreKept) {
    db::Connection& c = templateDb();
    Model m;
    m.DsTruongHopTai.resize(300);
    m.MangNut.resize(1);
    m.MangNut[0].Ten = 1;
    m.capNhatSoTruongHopTai();
    m.MangNut[0].TT[299].fx = 4;
    ASSERT_TRUE(writeJointsLoad(m, c));
    // Reading into the same model is still a real check, since the reader clears the old node
    // loads first: the 4 found below has to come from the table.
    ASSERT_TRUE(readJointsLoad(m, c));
    EXPECT_DOUBLE_EQ(m.MangNut[0].TT[299].fx, 4);
}

} // namespace
} // namespace kp
