// The design run of the sample building on a small disk. The project's folder is a file system of its own
// (tmpfs, mounted in this program's private mount namespace, made in main before any thread starts),
// holding the project file and, in one half of the cases, the results of a first run; its size is swept so
// that the free space runs from where the first result file cannot be written up to where every output
// fits. Whatever the room, the run either completes with every output equal to that of a run with room,
// or ends failed, naming the output's file as the user knows it and the reason in Vietnamese, with every
// file of the folder as it was before the run, the caller's flags unchanged and no message box.
//
// Without the right to mount (a test run without privileges) the sweep is skipped; the unit tests of the
// writers (ResultFilesWriteTest) inject the failures instead.

#include "KpBuildPaths.h"
#include "analysis/TzkAnalysis.h"
#include "analysis/design/DesignRun.h"
#include "app/project/io/ProjectReader.h"
#include "archive/Norvikcsdl.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Set by main: this program runs in a mount namespace of its own where it may mount.
bool gOwnMounts = false;

using Files = std::map<std::string, std::string>; // name -> bytes, every entry of a folder

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every entry of `dir`, hidden ones and folders included (a folder as "<folder>").
Files filesIn(const fs::path& dir) {
    Files out;
    for (const auto& e : fs::directory_iterator(dir))
        out[e.path().filename().string()] = e.is_directory() ? std::string("<folder>") : bytesOf(e.path());
    return out;
}

// A results workbook by what it holds: each part of the zip file with a digest of its bytes, but for the
// document's properties, which carry the time it was written (as the zip entries do).
std::string workbookParts(const std::string& bytes) {
    char name[] = "/tmp/kp-full-disk-book-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0)
        return bytes;
    ::close(fd);
    std::ofstream(name, std::ios::binary) << bytes;
    const std::string cmd =
        std::string("/usr/bin/python3 -c \"import hashlib, sys, zipfile\n"
                    "z = zipfile.ZipFile(sys.argv[1])\n"
                    "for n in z.namelist():\n"
                    "    if n != 'docProps/core.xml': print(n, hashlib.sha256(z.read(n)).hexdigest())\" ") +
        name + " 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (std::fgets(buf, sizeof buf, pipe))
            out += buf;
        ::pclose(pipe);
    }
    ::unlink(name);
    return out;
}

// `files` with every workbook given by what it holds (workbookParts), to compare the outputs of two runs.
Files byContent(Files files) {
    for (auto& [name, bytes] : files)
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".xlsx") == 0)
            bytes = workbookParts(bytes);
    return files;
}

// The names whose entries differ between `a` and `b` (missing from one, or other bytes), for messages.
std::string differences(const Files& a, const Files& b) {
    std::string out;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes)
            out += " " + name + (b.count(name) ? " (khác)" : " (thiếu bên sau)");
    for (const auto& [name, bytes] : b)
        if (!a.count(name))
            out += " " + name + " (thêm bên sau)";
    return out;
}

// A tmpfs of `kib` KiB at `dir` while the object lives.
class SmallDisk {
public:
    SmallDisk(const fs::path& dir, long long kib) : m_dir(dir) {
        const std::string options = "size=" + std::to_string(kib) + "k,mode=0755";
        m_mounted = ::mount("kp-small-disk", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (m_mounted)
            ::umount2(m_dir.c_str(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    long long freeBytes() const {
        struct statvfs v {};
        return ::statvfs(m_dir.c_str(), &v) == 0 ? static_cast<long long>(v.f_bavail) * v.f_frsize : -1;
    }

private:
    fs::path m_dir;
    bool m_mounted = false;
};

struct RunResult {
    std::vector<std::string> rows;
    kp::TCongtrinh caller;
    std::vector<std::string> messages;
    bool has(const std::string& part) const {
        return std::any_of(rows.begin(), rows.end(),
                           [&](const std::string& r) { return r.find(part) != std::string::npos; });
    }
    std::string text() const {
        std::string out;
        for (const std::string& r : rows)
            out += r + "\n";
        return out;
    }
};

std::vector<bool> flagsOf(const kp::TCongtrinh& c) {
    return {c.Flag.KQTK_Dam, c.Flag.KQTK_Cot, c.Flag.FlgDaChayTH, c.Flag.FlgDaChayTK};
}

class FullDiskRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "kp-full-disk-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        const fs::path tzk = fs::path(KP_BINARY_DIR) / "data" / "examples" / "NhaMau.tzk";
        sampleBytes = bytesOf(tzk);
        ASSERT_FALSE(sampleBytes.empty());
        fs::create_directory(root / "work");
        std::string work;
        ASSERT_TRUE(norvikcsdl::MoVaChuyenSangFileTemp(tzk.string(), (root / "work").string(), work));
        pristine = root / "work" / work;
        kp::ReaderSettings rs;
        rs.TepHeThong = (fs::path(KP_BINARY_DIR) / "Templates" / "HeThong.mdb").string();
        ui::RecordingNotifier n;
        ui::ScopedNotifier scoped(n);
        kp::ProjectTables tables;
        ASSERT_TRUE(kp::DocCongTrinh(tables, pristine.string(), false, rs));
        // The design types of the members come from their sections, as the design-run command gives them.
        db::Connection::open(pristine.string())
            ->execute("UPDATE Frames SET TENTK = (SELECT KieuThietKe FROM BangTietDienZRM "
                      "WHERE BangTietDienZRM.TenTietDien = Frames.SECTION)");
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // The whole design run of the sample whose project file is `folder`/NhaMau.tzk, on a fresh copy of the
    // sample's working database, with the caller's flags `flags`.
    static RunResult run(const fs::path& folder, const std::vector<bool>& flags) {
        const fs::path db = root / "work" / "chay.mdb";
        std::error_code ec;
        fs::remove(db, ec);
        fs::copy_file(pristine, db);
        RunResult r;
        r.caller.Flag.KQTK_Dam = flags[0];
        r.caller.Flag.KQTK_Cot = flags[1];
        r.caller.Flag.FlgDaChayTH = flags[2];
        r.caller.Flag.FlgDaChayTK = flags[3];
        struct Window final : kp::design::DesignRunWindow {
            explicit Window(std::vector<std::string>& out) : rows(out) {}
            void showModal(const std::string&, kp::design::RunLogLines& l, const std::function<void()>& go) override {
                go();
                for (const auto& row : l.rows())
                    rows.push_back(row.text);
            }
            std::vector<std::string>& rows;
        } window(r.rows);
        ui::RecordingNotifier notifier;
        {
            ui::ScopedNotifier scoped(notifier);
            EXPECT_EQ(TinhToHopNoiLucVaThietKeThanh("K", "K", (folder / "NhaMau.tzk").string(), db.string(), 0, 0, 0,
                                                    &window, &r.caller),
                      1);
        }
        for (const auto& m : notifier.messages())
            r.messages.push_back(m.text);
        return r;
    }

    static fs::path root;
    static fs::path pristine;
    static std::string sampleBytes;
};

fs::path FullDiskRun::root;
fs::path FullDiskRun::pristine;
std::string FullDiskRun::sampleBytes;

TEST_F(FullDiskRun, EveryRunIsWholeOrLeavesTheFilesBeforeIt) {
    if (!gOwnMounts)
        GTEST_SKIP() << "no mount namespace of this program's own: the small disk cannot be made";

    // The run with room: its outputs, the files to compare with.
    const fs::path roomy = root / "roomy";
    fs::create_directory(roomy);
    std::ofstream(roomy / "NhaMau.tzk", std::ios::binary) << sampleBytes;
    const RunResult reference = run(roomy, {false, false, false, false});
    ASSERT_TRUE(reference.has(kp::design::DongHoanThanhTinhToan)) << reference.text();
    Files outputs = filesIn(roomy);
    outputs.erase("NhaMau.tzk");
    const Files outputsByContent = byContent(outputs);
    for (const char* name : {"NhaMau.xlsx", "NhaMau_slv.mdb", "NhaMau.Max", "NhaMau.ff1", "NhaMau.dl1"})
        ASSERT_EQ(outputs.count(name), 1u) << name;
    ASSERT_NE(workbookParts(outputs["NhaMau.xlsx"]).find("xl/workbook.xml "), std::string::npos)
        << workbookParts(outputs["NhaMau.xlsx"]);
    long long outputBytes = 0;
    for (const auto& [name, bytes] : outputs)
        outputBytes += static_cast<long long>(bytes.size());
    // A second run with room writes the same bytes: the outputs of a run depend on its data alone.
    {
        const RunResult again = run(roomy, {true, true, true, true});
        ASSERT_TRUE(again.has(kp::design::DongHoanThanhTinhToan)) << again.text();
        Files files = filesIn(roomy);
        files.erase("NhaMau.tzk");
        ASSERT_TRUE(byContent(files) == outputsByContent)
            << "two runs with room differ:" << differences(outputsByContent, byContent(files));
    }

    // The results of a first run that was saved: files of every kind the run writes, each unlike the new one.
    Files earlier;
    for (const auto& [name, bytes] : outputs)
        earlier[name] = bytes + "\x01 lần trước";

    const fs::path disk = root / "disk";
    fs::create_directory(disk);
    for (const bool firstRun : {false, true}) {
        SCOPED_TRACE(firstRun ? "after a saved first run" : "without results");
        const std::vector<bool> flagsBefore(4, firstRun);
        long long held = static_cast<long long>(sampleBytes.size());
        if (firstRun)
            for (const auto& [name, bytes] : earlier)
                held += static_cast<long long>(bytes.size());
        int whole = 0, failed = 0;
        // From a quarter of the outputs' size free up to room for all of them and some to spare, in steps of
        // 32 KiB (the run's files are written in pieces and pages of 4 KiB).
        for (long long room = outputBytes / 4; room <= outputBytes + outputBytes / 4; room += 32 * 1024) {
            // Every file takes whole pages: a little more than the bytes it holds.
            const long long kib = (held + room) / 1024 + 64;
            const SmallDisk small(disk, kib);
            ASSERT_TRUE(small.mounted());
            std::ofstream(disk / "NhaMau.tzk", std::ios::binary) << sampleBytes;
            if (firstRun)
                for (const auto& [name, bytes] : earlier)
                    std::ofstream(disk / name, std::ios::binary) << bytes;
            const Files before = filesIn(disk);
            const long long freeBefore = small.freeBytes();
            SCOPED_TRACE("free before the run: " + std::to_string(freeBefore / 1024) + " KiB");

            const RunResult r = run(disk, flagsBefore);
            EXPECT_TRUE(r.messages.empty()) << r.messages.front();
            EXPECT_FALSE(r.has("~chay")) << r.text();
            EXPECT_FALSE(r.has("Exception")) << r.text();
            const Files after = filesIn(disk);
            if (r.has(kp::design::DongHoanThanhTinhToan)) {
                ++whole;
                Files expected = outputsByContent;
                expected["NhaMau.tzk"] = sampleBytes;
                const Files found = byContent(after);
                EXPECT_TRUE(found == expected) << "a completed run's outputs differ from those of a run with room:"
                                               << differences(expected, found);
                EXPECT_EQ(flagsOf(r.caller), flagsOf(reference.caller));
                EXPECT_TRUE(r.caller.Flag.FlagDachaythietke) << "the caller learns the run completed";
                EXPECT_FALSE(r.has(kp::design::DongGiuKetQuaTruoc)) << r.text();
            } else {
                ++failed;
                EXPECT_TRUE(after == before)
                    << "the files before the run changed:" << differences(before, after) << "\n"
                    << r.text();
                EXPECT_EQ(flagsOf(r.caller), flagsBefore);
                // Nothing tells the caller of a completed run: it keeps its modified mark as it was.
                EXPECT_FALSE(r.caller.Flag.FlagDachaythietke);
                EXPECT_TRUE(r.has(kp::design::DongGiuKetQuaTruoc)) << r.text();
                // The failure names the user's file (or its folder) and the reason, never a member's calculation.
                const bool named = std::any_of(r.rows.begin(), r.rows.end(), [&](const std::string& row) {
                    return row.find(disk.string()) != std::string::npos &&
                           row.find(": ổ đĩa đã đầy") != std::string::npos;
                });
                EXPECT_TRUE(named) << r.text();
                EXPECT_FALSE(r.has("Có lỗi khi tính toán cấu kiện")) << r.text();
            }
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(disk))
                fs::remove_all(e.path(), ec);
        }
        EXPECT_GT(failed, 0) << "the sweep never met a disk too small";
        EXPECT_GT(whole, 0) << "the sweep never met a disk with room";
    }
}

// A disk with room for the project file and hardly more: the analysis's first result file that does not
// fit is named by the name it would take beside the project, with the reason, and the run keeps the
// results and flags of the run before.
TEST_F(FullDiskRun, AResultFileOfTheAnalysisThatDoesNotFitIsNamedAsTheUsers) {
    if (!gOwnMounts)
        GTEST_SKIP() << "no mount namespace of this program's own: the small disk cannot be made";
    const fs::path disk = root / "named";
    fs::create_directory(disk);
    // Room for the project file and nothing more: the first result file of the analysis fails.
    const SmallDisk small(disk, (static_cast<long long>(sampleBytes.size()) + 4095) / 4096 * 4 + 8);
    ASSERT_TRUE(small.mounted());
    std::ofstream(disk / "NhaMau.tzk", std::ios::binary) << sampleBytes;
    const Files before = filesIn(disk);
    const RunResult r = run(disk, {true, true, true, true});
    EXPECT_TRUE(filesIn(disk) == before);
    EXPECT_TRUE(r.has(kp::design::DongGiuKetQuaTruoc)) << r.text();
    const bool named = std::any_of(r.rows.begin(), r.rows.end(), [&](const std::string& row) {
        return row.find("Không ghi được kết quả phân tích " + (disk / "NhaMau.").string()) != std::string::npos &&
               row.find(": ổ đĩa đã đầy") != std::string::npos;
    });
    EXPECT_TRUE(named) << r.text();
    EXPECT_TRUE(r.messages.empty());
}

} // namespace

int main(int argc, char** argv) {
    // A mount namespace of this program's own, made while it has a single thread, its mounts kept from the
    // rest of the system.
    gOwnMounts = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
