// The results workbook brought to a sheet: the workbook view and the sheets' selected flags rewritten in
// packages of different writers' habits, read back by a spreadsheet library; refusals leave the file alone.

#include "app/reports/ResultWorkbook.h"
#include "platform/xlsx/Workbook.h"
#include "tests/platform/files/MountedDisk.h"
#include "tests/platform/files/WriteAttacks.h"

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace kp::reports {
namespace {

namespace fs = std::filesystem;

using Parts = std::map<std::string, std::string>;

const char* const kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writePackage(const fs::path& file, const Parts& parts) {
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : parts) {
        zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
        ASSERT_GE(zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

std::string readPart(const fs::path& file, const std::string& name) {
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &err);
    if (!z)
        return "<no package>";
    zip_stat_t st;
    std::string out = "<missing>";
    if (zip_stat(z, name.c_str(), 0, &st) == 0) {
        out.assign(st.size, '\0');
        zip_file_t* f = zip_fopen(z, name.c_str(), 0);
        zip_fread(f, out.data(), st.size);
        zip_fclose(f);
    }
    zip_discard(z);
    return out;
}

// "active|selected,selected" as the spreadsheet library reads the workbook.
std::string activeAndSelected(const fs::path& workbook) {
    QProcess p;
    p.start("/usr/bin/python3",
            {"-W", "ignore", "-c",
             "import sys, openpyxl\n"
             "wb = openpyxl.load_workbook(sys.argv[1])\n"
             "print(wb.active.title + '|' + ','.join(s.title for s in wb.worksheets if s.sheet_view.tabSelected))",
             QString::fromStdString(workbook.string())});
    p.waitForFinished(60000);
    return (QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError()))
        .toStdString();
}

std::string contentTypes(int sheets) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default "
        "Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    for (int i = 1; i <= sheets; ++i) {
        s += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i) +
             ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    }
    return s + "</Types>";
}

const std::string kRootRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";

// Workbook relationships: sheet i under rId<i>, the second one with an absolute target.
std::string workbookRels(int sheets) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships "
                    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (int i = 1; i <= sheets; ++i) {
        s += "<Relationship Target=\"" + std::string(i == 2 ? "/xl/" : "") + "worksheets/sheet" + std::to_string(i) +
             ".xml\" Id=\"rId" + std::to_string(i) +
             "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\"/>";
    }
    return s + "</Relationships>";
}

// A package of three sheets "Một", "Hai", "Ba" written in one of two manners: with prefixed element names,
// single quotes, attributes in another order, whitespace and no views at all; or in the default namespace with
// every view present, the third sheet selected and shown, and the first tab shown set past the first sheet.
Parts package(bool prefixed, const std::string& stateOfHai = "") {
    Parts p;
    p["[Content_Types].xml"] = contentTypes(3);
    p["_rels/.rels"] = kRootRels;
    p["xl/_rels/workbook.xml.rels"] = workbookRels(3);
    const std::string hai = stateOfHai.empty() ? "" : " state=\"" + stateOfHai + "\"";
    if (prefixed) {
        p["xl/workbook.xml"] =
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<x:workbook xmlns:x=\"") + kMainNs +
            "\" xmlns:rel='" + kRelNs +
            "'>\n  <x:sheets>\n    <x:sheet rel:id='rId1' name='Một' sheetId='1'/>\n"
            "    <x:sheet sheetId=\"2\"" +
            hai +
            " rel:id=\"rId2\" name=\"Hai\"/>\n"
            "    <x:sheet rel:id='rId3' sheetId = '3' name='Ba'></x:sheet>\n  </x:sheets>\n</x:workbook>";
        p["xl/worksheets/sheet1.xml"] =
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<x:worksheet xmlns:x=\"") + kMainNs +
            "\"><x:sheetViews><x:sheetView workbookViewId=\"0\" tabSelected = '1'/>"
            "</x:sheetViews><x:sheetData/></x:worksheet>";
        for (const char* n : {"2", "3"}) {
            p[std::string("xl/worksheets/sheet") + n + ".xml"] =
                std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<x:worksheet xmlns:x=\"") + kMainNs +
                "\"><x:sheetPr/><x:dimension ref=\"A1\"/><x:sheetData><x:row r=\"1\"><x:c r=\"A1\"><x:v>" + n +
                "</x:v></x:c></x:row></x:sheetData></x:worksheet>";
        }
    } else {
        p["xl/workbook.xml"] =
            std::string("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                        "<workbook xmlns=\"") +
            kMainNs + "\" xmlns:r=\"" + kRelNs +
            "\"><bookViews><workbookView firstSheet=\"2\" activeTab=\"2\" xWindow=\"0\"/>"
            "</bookViews><sheets><sheet name=\"Một\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Hai\""
            " sheetId=\"2\"" +
            hai +
            " r:id=\"rId2\"/><sheet name=\"Ba\" sheetId=\"3\" "
            "r:id=\"rId3\"/></sheets></workbook>";
        for (int i = 1; i <= 3; ++i) {
            p["xl/worksheets/sheet" + std::to_string(i) + ".xml"] =
                std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet xmlns=\"") + kMainNs +
                "\"><sheetViews><sheetView " + (i == 3 ? "tabSelected=\"1\" " : "") +
                "workbookViewId=\"0\"><selection activeCell=\"A1\"/></sheetView></sheetViews><sheetData/></worksheet>";
        }
    }
    p["xl/styles.xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<styleSheet xmlns=\"" + std::string(kMainNs) + "\"/>";
    return p;
}

class ResultWorkbook : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kp_workbook_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        file = dir / "NhaMau.xlsx";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    fs::path file;
};

TEST_F(ResultWorkbook, TheNamedSheetBecomesActiveAndTheOnlySelectedOne) {
    struct Case {
        const char* what;
        bool prefixed;
        const char* sheet;
        const char* expected;
    };
    const Case cases[] = {
        {"prefixed names, no views", true, "Hai", "Hai|Hai"},
        {"prefixed names, the sheet with its view", true, "Một", "Một|Một"},
        {"prefixed names, the last sheet", true, "Ba", "Ba|Ba"},
        {"default namespace, before the first tab shown", false, "Một", "Một|Một"},
        {"default namespace, the name in another case", false, "HAI", "Hai|Hai"},
    };
    for (const Case& c : cases) {
        const Parts parts = package(c.prefixed);
        writePackage(file, parts);
        std::string why;
        EXPECT_TRUE(KichHoatSheet(file.string(), c.sheet, &why)) << c.what << ": " << why;
        EXPECT_EQ(activeAndSelected(file), c.expected) << c.what;
        // What the views do not concern is left byte for byte.
        EXPECT_EQ(readPart(file, "xl/styles.xml"), parts.at("xl/styles.xml")) << c.what;
        EXPECT_EQ(readPart(file, "xl/_rels/workbook.xml.rels"), parts.at("xl/_rels/workbook.xml.rels")) << c.what;
        // Done twice, the file stays as the first time left it.
        const std::string once = readFile(file);
        EXPECT_TRUE(KichHoatSheet(file.string(), c.sheet));
        EXPECT_EQ(readFile(file), once) << c.what;
    }
    // The workbook view keeps its other settings and shows the active tab in the tab bar.
    const std::string wb = readPart(file, "xl/workbook.xml");
    EXPECT_NE(wb.find("xWindow=\"0\""), std::string::npos) << wb;
    EXPECT_NE(wb.find("firstSheet=\"1\""), std::string::npos) << wb;
    EXPECT_EQ(wb.rfind("\xEF\xBB\xBF", 0), 0u);
    const int temporaries = static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    EXPECT_EQ(temporaries, 1);
}

TEST_F(ResultWorkbook, RefusalsLeaveTheFileAsItWas) {
    struct Case {
        const char* what;
        std::string content; // empty: a package
        const char* sheet;
        const char* stateOfHai;
    };
    const Case cases[] = {
        {"a hidden sheet", "", "Hai", "hidden"},
        {"a sheet hidden deeper", "", "Hai", "veryHidden"},
        {"no sheet of that name", "", "Bốn", ""},
        {"not a package", "Bìa;Thép dầm\n", "Bìa", ""},
    };
    for (const Case& c : cases) {
        if (c.content.empty()) {
            writePackage(file, package(false, c.stateOfHai));
        } else {
            std::ofstream(file, std::ios::binary) << c.content;
        }
        const std::string before = readFile(file);
        std::string why;
        EXPECT_FALSE(KichHoatSheet(file.string(), c.sheet, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(readFile(file), before) << c.what;
    }
    EXPECT_FALSE(KichHoatSheet((dir / "none.xlsx").string(), "Bìa"));
}


// The workbook as the program's own writer saves it: three sheets, one with a name full of characters that
// XML escapes, frozen panes, merges.
xlsx::Workbook writtenWorkbook(int rowsOfData = 3) {
    xlsx::Workbook wb;
    xlsx::CellFormat bold;
    bold.bold = true;
    const int b = wb.addFormat("b", bold);
    for (const char* name : {"Bìa", "Dầm & Cột <A> \"q\"", "Thép cột"}) {
        xlsx::Worksheet* s = wb.addSheet(name);
        s->setText(0, 0, name, b);
        s->merge(0, 0, 0, 3);
        for (int r = 1; r <= rowsOfData; ++r)
            for (int c = 0; c < 8; ++c)
                s->setNumber(r, c, r * 0.5 + c);
        s->freeze(1, 1);
    }
    return wb;
}

TEST_F(ResultWorkbook, WorksOnTheWorkbooksTheProgramWrites) {
    const xlsx::Workbook wb = writtenWorkbook();
    std::string why;
    ASSERT_TRUE(wb.save(file.string(), &why)) << why;
    fs::permissions(file, fs::perms(0640));
    for (const char* sheet : {"Dầm & Cột <A> \"q\"", "Thép cột", "Bìa", "dầm & cột <a> \"Q\""}) {
        ASSERT_TRUE(KichHoatSheet(file.string(), sheet, &why)) << sheet << ": " << why;
        const QString expected = QString::fromUtf8(sheet).compare("dầm & cột <a> \"Q\"") == 0
                                     ? QString::fromUtf8("Dầm & Cột <A> \"q\"")
                                     : QString::fromUtf8(sheet);
        EXPECT_EQ(activeAndSelected(file), (expected + u'|' + expected).toStdString()) << sheet;
    }
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// The sheet parts are rewritten from their head: everything after the views (the cells) stays byte for byte,
// also where the head is longer than a first read of it and a character straddles where that read ends.
TEST_F(ResultWorkbook, LargeSheetsKeepTheirCellsByteForByte) {
    const xlsx::Workbook wb = writtenWorkbook(5000);
    std::string why;
    ASSERT_TRUE(wb.save(file.string(), &why)) << why;
    // A copy whose second sheet has a long comment of Vietnamese text before its views.
    Parts parts;
    {
        int err = 0;
        zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &err);
        ASSERT_NE(z, nullptr);
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
            const std::string name = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
            parts[name] = readPart(file, name);
        }
        zip_discard(z);
    }
    std::string& second = parts.at("xl/worksheets/sheet2.xml");
    const std::string comment = "<!-- a" + [] {
        std::string s;
        for (int i = 0; i < 60000; ++i)
            s += "ệ";
        return s;
    }() + " -->";
    second.insert(second.find("<sheetViews>"), comment);
    // A long Vietnamese text in the first cell, placed so that a read ending at a power of two within it
    // (2^n is 1 more than a multiple of 3) ends inside one of its three-byte characters.
    std::string text;
    for (int i = 0; i < 30000; ++i)
        text += "ệ";
    const auto at = second.find("<t>", second.find("<sheetData>")) + 3;
    const std::size_t close = second.find("</t>", at);
    second.replace(at, close - at, std::string((5 - at % 3) % 3, ' ') + text);
    ASSERT_EQ((second.find("ệ", at)) % 3, 2u);
    ASSERT_LT(second.find("ệ", at), 262144u);
    ASSERT_GT(second.find("</t>", at), 262144u);
    writePackage(file, parts);

    for (const char* sheet : {"Thép cột", "Dầm & Cột <A> \"q\""}) {
        const Parts before = [&] {
            Parts p;
            for (const auto& [name, data] : parts)
                p[name] = readPart(file, name);
            return p;
        }();
        ASSERT_TRUE(KichHoatSheet(file.string(), sheet, &why)) << sheet << ": " << why;
        EXPECT_EQ(activeAndSelected(file), std::string(sheet) + '|' + sheet);
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "xl/worksheets/sheet" + std::to_string(i) + ".xml";
            const std::string after = readPart(file, name);
            const std::string& old = before.at(name);
            ASSERT_GT(old.size(), 200000u) << name;
            const auto views = old.find("</sheetViews>");
            ASSERT_NE(views, std::string::npos);
            // What follows the views is the same; the head differs at most by the selected flag.
            EXPECT_TRUE(after.substr(after.size() - (old.size() - views)) == old.substr(views)) << name;
            std::string head = after.substr(0, after.size() - (old.size() - views));
            std::string oldHead = old.substr(0, views);
            for (std::string* h : {&head, &oldHead})
                if (const auto at = h->find(" tabSelected=\"1\""); at != std::string::npos)
                    h->erase(at, 16);
            EXPECT_TRUE(head == oldHead) << name << ": " << head.substr(0, 400);
        }
    }
}

// A workbook that is read-only, or that a spreadsheet program has open (its lock file beside it), is not
// rewritten: the refusal says why and the file stays as it was.
TEST_F(ResultWorkbook, HeldWorkbooksAreLeftAlone) {
    struct Case {
        const char* what;
        const char* lockFile; // beside the workbook; nullptr: the workbook is read-only
    };
    const Case cases[] = {
        {"read-only", nullptr},
        {"open in LibreOffice", ".~lock.NhaMau.xlsx#"},
        {"open in Excel", "~$NhaMau.xlsx"},
    };
    for (const Case& c : cases) {
        const xlsx::Workbook wb = writtenWorkbook();
        ASSERT_TRUE(wb.save(file.string()));
        if (c.lockFile)
            std::ofstream(dir / c.lockFile) << "lock";
        else
            fs::permissions(file, fs::perms(0444));
        const std::string before = readFile(file);
        std::string why;
        EXPECT_FALSE(KichHoatSheet(file.string(), "Thép cột", &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(readFile(file), before) << c.what;
        fs::permissions(file, fs::perms(0644));
        if (c.lockFile)
            fs::remove(dir / c.lockFile);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << c.what;
        // Once free again, the sheet is brought forward.
        EXPECT_TRUE(KichHoatSheet(file.string(), "Thép cột", &why)) << c.what << ": " << why;
    }
}

// The workbook's copy is made in a private folder beside it: links and pipes planted at the names copies
// once had (".NhaMau.xlsx.<pid>-<n>.tmp" and the like), a dangling link among them, neither block the sheet's
// activation nor are followed or waited on.
TEST_F(ResultWorkbook, LinksAndPipesBesideTheWorkbookNeitherBlockNorAreFollowed) {
    ASSERT_TRUE(writtenWorkbook().save(file.string()));
    const std::string pid = std::to_string(::getpid());
    const fs::path victim = dir / "tệp của người dùng.txt";
    std::ofstream(victim) << "không được ghi đè";
    ASSERT_EQ(::symlink((dir / "không có").c_str(), (dir / (".NhaMau.xlsx." + pid + "-0.tmp")).c_str()), 0);
    for (int n = 1; n < 4; ++n)
        ASSERT_EQ(::symlink(victim.c_str(), (dir / (".NhaMau.xlsx." + pid + "-" + std::to_string(n) + ".tmp")).c_str()), 0);
    ASSERT_EQ(::mkfifo((dir / (".NhaMau.xlsx." + pid + "-4.tmp")).c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "NhaMau.xlsx.tmp").c_str(), 0600), 0);
    const auto before = files::test::namesIn(dir.string());
    for (const char* sheet : {"Thép cột", "Bìa"}) {
        std::string why;
        EXPECT_TRUE(files::test::withinSeconds(20, [&] { return KichHoatSheet(file.string(), sheet, &why); }))
            << sheet << ": " << why;
    }
    EXPECT_EQ(files::test::bytesOf(victim.string()), "không được ghi đè");
    EXPECT_EQ(files::test::namesIn(dir.string()), before);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
}

// A workbook on a read-only disk is not rewritten, and the refusal names the disk.
TEST_F(ResultWorkbook, AReadOnlyDiskIsNamed) {
    KP_MOUNT_OR_SKIP(disk, (dir / "disk").string(), 4096);
    const std::string onDisk = *disk / "NhaMau.xlsx";
    ASSERT_TRUE(writtenWorkbook().save(onDisk));
    const std::string before = readFile(onDisk);
    KP_READ_ONLY_OR_SKIP(disk);
    std::string why;
    EXPECT_FALSE(KichHoatSheet(onDisk, "Thép cột", &why));
    EXPECT_NE(why.find(files::test::SaysReadOnly), std::string::npos) << why;
    EXPECT_EQ(readFile(onDisk), before);
}

TEST(ResultWorkbookName, IsTheProjectFileWithTheExtensionXlsx) {
    EXPECT_EQ(TepKetQuaExcel("/a/b/NhaMau.tzk"), "/a/b/NhaMau.xlsx");
    EXPECT_EQ(TepKetQuaExcel("/a/b/Nha.Mau.tzk"), "/a/b/Nha.Mau.xlsx");
    EXPECT_EQ(TepKetQuaExcel("/a/b.c/Nha"), "/a/b.c/Nha.xlsx");
}

} // namespace
} // namespace kp::reports
