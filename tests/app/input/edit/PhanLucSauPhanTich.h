#pragma once
// The support reactions of a project after the analysis: the project is written with GhiCongTrinh into a
// copy of the project template in a folder of its own and run with the analysis and combination steps
// only; the rows of table PhanLucNut are read back with sqlite3.

#include "KpBuildPaths.h"
#include "analysis/TzkAnalysis.h"
#include "app/project/io/ProjectWriter.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <vector>

namespace kp::input {

struct PhanLuc {
    int nut;
    std::string th;
    double f[6];
};

// Writes and analyses `p` in a folder of its own; the reaction rows ordered by node and case. `nhatKy`, when
// given, receives the run's log lines.
inline std::vector<PhanLuc> phanLucSauPhanTich(ProjectTables p, std::string* nhatKy = nullptr) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kp-reactions-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    const std::string db = pattern + "/work.mdb", project = pattern + "/Khung.tzk";
    std::filesystem::copy_file(std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", db);
    p.CongTrinh.TepVesk = project;
    p.CongTrinh.SoThanh = static_cast<int>(p.model.MangThanh.size());
    ui::RecordingNotifier n;
    ui::ScopedNotifier scoped(n);
    EXPECT_TRUE(GhiCongTrinh(p, db, WriterSettings{}));
    {
        auto c = db::Connection::open(db);
        c->execute("UPDATE Frames SET TENTK = (SELECT KieuThietKe FROM BangTietDienZRM "
                   "WHERE BangTietDienZRM.TenTietDien = Frames.SECTION)");
    }
    struct Window final : design::DesignRunWindow {
        std::string log; // the run's lines, to show when it fails
        void showModal(const std::string&, design::RunLogLines& lines, const std::function<void()>& go) override {
            go();
            for (const design::RunLogLines::Row& r : lines.rows()) log += r.text + "\n";
        }
    } window;
    TCongtrinh caller;
    EXPECT_EQ(TinhToHopNoiLucVaThietKeThanh("K", "K", project, db, 0, 0, 0, &window, &caller, design::DesignRunSteps{}),
              1)
        << window.log;
    QProcess q;
    q.start("sqlite3", {QString::fromStdString(db),
                        "SELECT TenNut, THtai, Fx, Fy, Fz, Mx, My, Mz FROM PhanLucNut ORDER BY TenNut, THtai"});
    q.waitForFinished(10000);
    std::vector<PhanLuc> rows;
    std::istringstream in(q.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(in, line);) {
        std::replace(line.begin(), line.end(), '|', ' ');
        std::istringstream r(line);
        PhanLuc pl{};
        r >> pl.nut >> pl.th;
        for (double& v : pl.f) r >> v;
        rows.push_back(pl);
    }
    std::filesystem::remove_all(pattern);
    if (nhatKy) *nhatKy = window.log;
    // A run that stopped (a mechanism, a refused input) leaves no reaction rows: its lines say why.
    if (rows.empty()) ADD_FAILURE() << "the run left no reactions:\n" << window.log;
    return rows;
}

} // namespace kp::input
