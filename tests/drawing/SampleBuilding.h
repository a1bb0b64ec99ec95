#pragma once
// The sample building of data/examples (NhaMau.tzk: 3 x 2 bays of 6.0 m by 5.0 m, beams "D22x50", columns
// "C30x30", storeys at 0, 3.9, 7.5 and 11.1 m), opened through the program's open path once per test program,
// its members carrying their group names as the program's group steps give them (applyBeamGroups,
// applyColumnGroups: without groups, a member's group name is its parent beam's or column's name).
// The drawing library's tests take their real model from it.

#include "KpBuildPaths.h"
#include "app/input/groups/GroupMembership.h"
#include "app/project/io/ProjectReader.h"
#include "archive/Norvikcsdl.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace kp::testing {

// The project read from the built sample; null (with a test failure) when it cannot be read.
inline const ProjectTables* sampleBuilding() {
    static const std::unique_ptr<ProjectTables> project = [] {
        namespace fs = std::filesystem;
        const fs::path tzk = fs::path(KP_BINARY_DIR) / "data" / "examples" / "NhaMau.tzk";
        const fs::path dir = fs::temp_directory_path() / ("kp_sample_building_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::unique_ptr<ProjectTables> p;
        std::string work;
        if (fs::exists(tzk) && norvikcsdl::MoVaChuyenSangFileTemp(tzk.string(), dir.string(), work)) {
            ReaderSettings s;
            s.TepHeThong = (fs::path(KP_BINARY_DIR) / "Templates" / "HeThong.mdb").string();
            p = std::make_unique<ProjectTables>();
            if (DocCongTrinh(*p, (dir / work).string(), false, s)) {
                applyBeamGroups(p->model, p->groups.DsNhomDam);
                applyColumnGroups(p->model, p->groups.DsNhomCot);
            } else {
                p.reset();
            }
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
        return p;
    }();
    if (!project) ADD_FAILURE() << "the sample building NhaMau.tzk could not be read";
    return project.get();
}

// Index of the storey at `level` (model units) in the sample's storey list, or -1.
inline int storeyAt(const ProjectTables& p, double level) {
    for (std::size_t i = 0; i < p.model.MangTang.size(); ++i) {
        if (std::abs(p.model.MangTang[i].ToaDo - level) < 1e-6) return static_cast<int>(i);
    }
    return -1;
}

} // namespace kp::testing
