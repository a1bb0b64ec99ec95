#pragma once
// The sample building of data/examples (NhaMau.tzk) after a real design run: opened through the program's
// open path into a working database of its own, the members given their design types from their sections as
// the design-run command does, designed by TinhToHopNoiLucVaThietKeThanh without a window (openDesignedSample),
// and for designedSample() its members given their group names (applyBeamGroups, applyColumnGroups). One per
// test program; the working database stays until the program ends.

#include "KpBuildPaths.h"
#include "analysis/TzkAnalysis.h"
#include "app/input/groups/GroupMembership.h"
#include "app/project/io/ProjectReader.h"
#include "archive/Norvikcsdl.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <stdlib.h>

namespace kp::testing {

struct DesignedSample {
    ProjectTables tables;
    std::filesystem::path dir;
    std::string db; // the working database with BangThep
    bool ok = false;
    ~DesignedSample() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

// Opens and designs the sample into `a` (a working folder of its own under the temporary folder); false when
// it could not be opened or designed. The members keep the group names the project file gives them. `change`,
// when given, edits the working database before the design run (another material or code, say).
inline bool openDesignedSample(DesignedSample& a, const std::function<void(db::Connection&)>& change = {}) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "kp-designed-sample-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    a.dir = pattern;
    const fs::path tzk = fs::path(KP_BINARY_DIR) / "data" / "examples" / "NhaMau.tzk";
    std::string work;
    if (!norvikcsdl::MoVaChuyenSangFileTemp(tzk.string(), a.dir.string(), work)) return false;
    a.db = (a.dir / work).string();
    ReaderSettings rs;
    rs.TepHeThong = (fs::path(KP_BINARY_DIR) / "Templates" / "HeThong.mdb").string();
    ui::RecordingNotifier n;
    ui::ScopedNotifier scoped(n);
    if (!DocCongTrinh(a.tables, a.db, false, rs)) return false;
    a.tables.CongTrinh.TepVesk = (a.dir / "NhaMau.tzk").string();
    {
        // The design types of the members come from their sections, as the design-run command gives them.
        auto c = db::Connection::open(a.db);
        c->execute("UPDATE Frames SET TENTK = (SELECT KieuThietKe FROM BangTietDienZRM "
                   "WHERE BangTietDienZRM.TenTietDien = Frames.SECTION)");
        if (change) change(*c);
    }
    struct Window final : design::DesignRunWindow {
        void showModal(const std::string&, design::RunLogLines&, const std::function<void()>& go) override { go(); }
    } window;
    TCongtrinh caller;
    return TinhToHopNoiLucVaThietKeThanh("K", "K", a.tables.CongTrinh.TepVesk, a.db, 0, 0, 0, &window, &caller) == 1 &&
           caller.Flag.FlgDaChayTK;
}

// The designed sample with its members' group names; `ok` false (and a test failure) when it could not be
// opened or designed.
inline const DesignedSample& designedSample() {
    static DesignedSample a;
    static const bool done = [] {
        if (!openDesignedSample(a)) return false;
        applyBeamGroups(a.tables.model, a.tables.groups.DsNhomDam);
        applyColumnGroups(a.tables.model, a.tables.groups.DsNhomCot);
        return true;
    }();
    a.ok = done;
    if (!a.ok) ADD_FAILURE() << "the sample building could not be opened and designed";
    return a;
}

} // namespace kp::testing
