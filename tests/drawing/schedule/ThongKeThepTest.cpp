/*
 * Runs the schedule command norvikcad::ThongKeThep from its arguments to its two results: a table
 * drawn into a cad::Document, or a database file read back with Python's sqlite3. The fixtures
 * supply one beam or a set of column stacks, and the tests compare drawn texts, return value and
 * message. For columns, TuDongDanhSoThepCot must number the bars first, because the schedule rows
 * are looked up by the marks it writes into the same data.
 */
#include "drawing/Norvikcad.h"
#include "drawing/schedule/TaoBangThongKe.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>

#include <unistd.h>

namespace {

// One beam with two bars of 16, each 5000 long: 10.00 m in all. At 7850 kg/m3 a bar of 16 weighs
// 1.578 kg/m, which gives the 15.78 kg expected in the summary lines.
kp::KArrArrDamLT oneBeam() {
    kp::Kdamlt d;
    d.Ten = "D1";
    d.sld = 1;
    kp::KNhip n;
    n.ChieuDaiNhip = 5000;
    d.Nhip.push_back(n);
    kp::KThepDC bar;
    bar.SH = 1;
    bar.DK = 16;
    bar.ST = 2;
    bar.ktt = 1;
    bar.TDThep = {kp::KTDThep{1, 0}, kp::KTDThep{1, 5000}};
    d.ThepDuoi.push_back(bar);
    return {{d}};
}

int textCount(const cad::Document& doc, const std::string& text) {
    int n = 0;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* t = doc.item(i).as<cad::TextData>(); t && t->text == text) ++n;
    return n;
}

TEST(ThongKeThep, DrawsTheScheduleOfTheChosenMembers) {
    norvikcad::LibraryState state;
    cad::Document doc;
    // Starts non-empty so that the later check proves a successful call clears an earlier message.
    std::string message = "old";
    EXPECT_TRUE(norvikcad::ThongKeThep(state, doc, 0, 1, 1, 30, "", oneBeam(), kp::KDuLieuCot{}, message));
    EXPECT_TRUE(message.empty());
    EXPECT_EQ(textCount(doc, "Dầm D1"), 1);
    // Per diameter (TheoTungLoai 1): one summary line for diameter 16.
    EXPECT_EQ(textCount(doc, "- Trọng lượng thép có đường kính %%c16  =  15.78 kg; Chiều dài = 10.00 mét"), 1);
    // The three groups, and a second table that replaces the first.
    EXPECT_TRUE(norvikcad::ThongKeThep(state, doc, 0, 0, 1, 30, "", oneBeam(), kp::KDuLieuCot{}, message));
    // One heading, not two: the second call has removed the first table from the same document.
    EXPECT_EQ(textCount(doc, "Dầm D1"), 1);
    EXPECT_EQ(textCount(doc, "- Trọng lượng thép có đường kính <=18:    15.78 kg"), 1);
}

// Kind 1 schedules the beams and kind 2 the columns. Another kind, here 3, returns true and leaves
// the document empty even though beam data is passed.
TEST(ThongKeThep, OtherMemberKindsDoNothing) {
    norvikcad::LibraryState state;
    cad::Document doc;
    std::string message;
    EXPECT_TRUE(norvikcad::ThongKeThep(state, doc, 0, 0, 3, 30, "", oneBeam(), kp::KDuLieuCot{}, message));
    EXPECT_EQ(doc.count(), 0);
}

TEST(ThongKeThep, FileModeWritesTheScheduleFileOrSaysWhyNot) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    const fs::path dir = fs::temp_directory_path() / ("kp_tkt_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    norvikcad::LibraryState state;
    cad::Document doc;
    std::string message = "old";
    const std::string path = (dir / "dam.wxa").string();
    EXPECT_TRUE(norvikcad::ThongKeThep(state, doc, 1, 0, 1, 30, path, oneBeam(), kp::KDuLieuCot{}, message));
    EXPECT_TRUE(message.empty());
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(doc.count(), 0);

    // A false return alone is therefore not an error: the caller has something to show only when
    // the message is non-empty as well.
    EXPECT_FALSE(norvikcad::ThongKeThep(state, doc, 1, 0, 1, 30, "", oneBeam(), kp::KDuLieuCot{}, message));
    EXPECT_TRUE(message.empty()) << "an empty name is no failure to report";

    // The parent directory does not exist. The call has to name both the file and that directory
    // in its message, and must not create the directory to make the write succeed.
    const std::string nowhere = (dir / "missing" / "cot.wxa").string();
    EXPECT_FALSE(norvikcad::ThongKeThep(state, doc, 1, 0, 2, 30, nowhere, oneBeam(), kp::KDuLieuCot{}, message));
    EXPECT_EQ(message, "Không ghi được tệp " + nowhere + ": không mở được thư mục " + (dir / "missing").string() +
                           ": thư mục không tồn tại");
    EXPECT_FALSE(fs::exists(dir / "missing"));
    fs::remove_all(dir);
}

// Three storey groups, staggered splices, two stacks with a perimeter of 12 bars on a 4 x 4 grid and a closed
// stirrup in every storey.
kp::KDuLieuCot staggeredColumns() {
    // Storeys, stacks, sections, bars and stirrups are all counted from 1, so each list starts
    // with a placeholder at index 0. sotang and socot hold the counts without it.
    kp::KDuLieuCot c;
    c.KieuNoiThep = 2;
    c.TiLeMC = 1;
    c.mttang = {kp::Ktang{"", 0, 900}, kp::Ktang{"T1", 1, 4200}, kp::Ktang{"T2", 2, 3300}, kp::Ktang{"T3", 1, 3300}};
    c.sotang = 3;
    c.mtcot.push_back(kp::KCOT{});
    for (const char* name : {"C1", "C2"}) {
        kp::KCOT cot;
        cot.tencot = name;
        cot.sl = 2;
        cot.MCthep.push_back(kp::KmcThepCot{});
        for (int g = 1; g <= 3; ++g) {
            kp::KmcThepCot s;
            s.bmc = 300;
            s.hmc = 400;
            s.a = 25;
            s.Thep.push_back(kp::KThep{});
            for (int i = 1; i <= 4; ++i)
                for (int j = 1; j <= 4; ++j)
                    if (i == 1 || i == 4 || j == 1 || j == 4) {
                        kp::KThep t;
                        t.idh = static_cast<std::uint8_t>(i);
                        t.idc = static_cast<std::uint8_t>(j);
                        // The top group has thinner bars than the groups below, so its splice
                        // lengths are multiples of 16 and not of 20.
                        t.dk = g == 3 ? 16 : 20;
                        s.Thep.push_back(t);
                    }
            kp::KThepDai d;
            d.dk = 8;
            d.kct = 150;
            d.xVe = {0, 250, 250, 0};
            d.yVe = {0, 0, 350, 350};
            s.Thepdai = {kp::KThepDai{}, d};
            cot.MCthep.push_back(s);
        }
        c.mtcot.push_back(cot);
    }
    c.socot = 2;
    return c;
}

TEST(ThongKeThep, ScheduleAndMarksAgreeOnEveryMarksLength) {
    norvikcad::LibraryState state;
    kp::KDuLieuCot cot = staggeredColumns();
    // The fixture sets no marks. Numbering fills them into cot, and the table must be built from
    // that same object afterwards.
    norvikcad::TuDongDanhSoThepCot(state, cot, 1, 0);
    const kp::drawing::KBangThongKe b = kp::drawing::TaoBangThongKeCot(cot, 30);
    ASSERT_EQ(b.ArrCauKien.size(), 2u);
    for (const kp::drawing::KCauKien& ck : b.ArrCauKien) {
        std::map<std::string, const kp::drawing::KThanhThep*> byMark;
        int bars = 0;
        for (const kp::drawing::KThanhThep& t : ck.ArrThanhThep) {
            if (t.KTT == 1 || t.KTT == 5) bars += t.SoThanh;
            // The map keeps the first row of a mark, so a failed insert means that one mark stands
            // for two different rows and could not be cut from the schedule.
            const auto [it, fresh] = byMark.emplace(t.SH, &t);
            EXPECT_TRUE(fresh) << "mark " << t.SH << " listed twice with different lengths or shapes";
        }
        // 12 perimeter bars in groups standing for 1, 2 and 1 storeys: 48 bars per stack. Stirrup
        // rows are left out by their shape.
        EXPECT_EQ(bars, 12 * (1 + 2 + 1));
        // The top group's bars: alternate positions +45d, the others -5d, half the group below (3300 / 2).
        bool longTop = false;
        bool shortTop = false;
        for (const kp::drawing::KThanhThep& t : ck.ArrThanhThep) {
            if (t.KTT != 5) continue;
            // Long bars measure 1650 + 3300 + 720 = 5670, short ones 1650 + 3300 - 80 = 4870. Both
            // must occur, otherwise the splices are not staggered.
            longTop |= t.L2 == 1650 + 3300 + 45 * 16;
            shortTop |= t.L2 == 1650 + 3300 - 5 * 16;
        }
        EXPECT_TRUE(longTop && shortTop);
    }
}

TEST(ThongKeThep, FileRowsMatchTheRowsOfTheDrawnSchedule) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kp_tkt_rows_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    norvikcad::LibraryState state;
    kp::KDuLieuCot cot = staggeredColumns();
    kp::KCOT bare;
    bare.tencot = "C9";
    bare.sl = 1;
    cot.mtcot.push_back(bare);
    // The count must include the added column, which has no sections at all; it still has to give
    // a member row in the file.
    cot.socot = 3;
    norvikcad::TuDongDanhSoThepCot(state, cot, 1, 0);
    cad::Document doc;
    std::string message;
    const std::string path = (dir / "cot.wxa").string();
    ASSERT_TRUE(norvikcad::ThongKeThep(state, doc, 1, 1, 2, 30, path, {}, cot, message)) << message;

    std::string expected;
    int member = 0;
    for (const kp::drawing::KCauKien& ck : kp::drawing::TaoBangThongKeCot(cot, 30).ArrCauKien) {
        ++member;
        expected += "member " + std::to_string(member) + " " + ck.TenCauKien + "\n";
        for (const kp::drawing::KThanhThep& t : ck.ArrThanhThep) {
            char line[200];
            // Lengths go through %g here and in the script, so both sides round to six significant
            // digits and can be compared as plain text.
            std::snprintf(line, sizeof line, "row %d %s %d %d %d %g %g %g %g %g %g %g %g\n", member, t.SH.c_str(),
                          t.KTT, t.DK, t.SoThanh, t.L1, t.L2, t.L3, t.L4, t.L5, t.L6, t.L7, t.D1);
            expected += line;
        }
    }
    const fs::path script = dir / "read.py";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        // Sorting by the ids makes the order of the rows part of the comparison, not just their
        // content.
        std::fputs("import sqlite3, sys\n"
                   "db = sqlite3.connect(sys.argv[1])\n"
                   "for i, n in db.execute('select IDCaukien, TenCauKien from BangCauKien order by 1'):\n"
                   "    print('member', i, n)\n"
                   "    for r in db.execute('select SH, KTT, DK, SoThanh, L1, L2, L3, L4, L5, L6, L7, D1 from BangThanhThep '\n"
                   "                        'where IDCauKien = ? order by IDThanhThep', (i,)):\n"
                   "        print('row', i, r[0], *r[1:4], *('%g' % v for v in r[4:]))\n",
                   f);
        std::fclose(f);
    }
    std::string out;
    // Error output is merged into the pipe, so a Python traceback shows up in the failure text.
    std::FILE* pipe = popen(("/usr/bin/python3 '" + script.string() + "' '" + path + "' 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    EXPECT_EQ(pclose(pipe), 0) << out;
    EXPECT_EQ(out, expected);
    EXPECT_NE(out.find("member 3 Cột C9\n"), std::string::npos) << "a column without steel has its member row";
    fs::remove_all(dir);
}

} // namespace
