#pragma once
// A plane frame analysed in the test, shared by the force and reaction tests: columns 1 (node 1-3) and
// 2 (node 2-4) 3.5 high at x = 0 and 6 with fixed bases, beam 3 (node 3-4) with the free node 5 at its
// middle, where the analysis splits it into two elements, beam 4 of 20 m (node 4-7) and column 5 (node
// 8-7) at x = 26; all in the plane y = 0. Three load cases (TT, HT1, GX) and two combinations. The model
// is written with GhiCongTrinh into a copy of the project template and run with the analysis and
// combination steps only, which leaves the force files .ff1 to .ff4, the maxima file and PhanLucNut.

#include "KpBuildPaths.h"
#include "../../project/io/SampleProject.h"
#include "analysis/TzkAnalysis.h"
#include "app/project/io/ProjectWriter.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>
#include <string>

#include <stdlib.h>

namespace kp::test {

struct AnalysedFrame {
    std::string dir;
    std::string db;
    std::string project; // the project file path (TepVesk); the result files sit beside it
    ProjectTables tables;
    bool ok = false;
};

inline ProjectTables frameModel() {
    ProjectTables s = mauCongTrinh();
    Model& m = s.model;
    m.MangTrucX.resize(2);
    m.MangTrucX[1].ToaDo = 6;
    m.MangTrucY.resize(1);
    m.MangTang.resize(2);
    m.MangTam.clear();
    m.DemTam = 0;
    s.groups = {};
    s.foundations = {};
    s.DuLieuDamLT = {};
    s.DuLieuCot = {};
    s.CongTrinh.Flag = {};
    s.CongTrinh.Flag.SLTH = true; // combinations are wanted
    s.CongTrinh.SoThanh = 5;
    s.CongTrinh.SoTam = 0;
    s.CongTrinh.SoTHTai = 3;
    s.CongTrinh.SoToHop = 2;
    s.CongTrinh.CaoChu = 0.2;
    m.MangNut.clear();
    const double xyz[8][3] = {{0, 0, 0}, {6, 0, 0}, {0, 0, 3.5}, {6, 0, 3.5}, {3, 0, 3.5}, {0, 0, 0}, {26, 0, 3.5}, {26, 0, 0}};
    for (int i = 0; i < 8; ++i) m.MangNut.push_back(nut(i + 1, xyz[i][0], xyz[i][1], xyz[i][2]));
    m.MangNut.erase(m.MangNut.begin() + 5); // node 6 is not used
    for (T3DPoint& n : m.MangNut)
        if (n.z == 0) n.DKB = "111111";
    m.TenNutLonNhat = 8;
    m.MangThanh.clear();
    m.MangThanh.push_back(thanh(1, 1, 3, 3, 0, 0, 1.75, "C30x30"));
    m.MangThanh.push_back(thanh(2, 2, 4, 3, 6, 0, 1.75, "C30x30"));
    m.MangThanh.push_back(thanh(3, 3, 4, 1, 3, 0, 3.5, "D22x50"));
    m.MangThanh.push_back(thanh(4, 4, 7, 1, 16, 0, 3.5, "D22x50"));
    m.MangThanh.push_back(thanh(5, 8, 7, 3, 26, 0, 1.75, "C30x30"));
    for (TGraphLine& t : m.MangThanh) t.SoMC = 3;
    m.DemThanh = 5;
    TTruonghoptai gx = m.DsTruongHopTai[1];
    gx.Tentai = "GX";
    gx.Kieutai = "GX+";
    m.DsTruongHopTai.push_back(gx);
    m.DsToHop.resize(1);
    m.DsToHop[0].Thanhphan = "1.00 [TT] + 0.90 [HT1]";
    TTohoptaitrong th2 = m.DsToHop[0];
    th2.Tentohop = "TH2";
    th2.Thanhphan = "1.00 [TT] + 0.90 [GX]";
    m.DsToHop.push_back(th2);
    m.capNhatSoTruongHopTai();
    for (T3DPoint& n : m.MangNut) {
        n.TT.assign(3, {});
        n.CV.assign(3, {});
    }
    for (TGraphLine& t : m.MangThanh) t.TT.assign(3, {});
    // TT: 2 T/m down on beam 3 and 1 T/m on beam 4, 0.5 T along Y at node 5; HT1: 4 T down at node 5; GX: 3 T along X at node 3.
    TTThanh& q = m.MangThanh[2].TT[0];
    q.SoTTT = 1;
    q.Tai[1] = TTaiThanh{20, 0, -2, 1, -2, 0, 0, 0, 0};
    TTThanh& q4 = m.MangThanh[3].TT[0];
    q4.SoTTT = 1;
    q4.Tai[1] = TTaiThanh{20, 0, -1, 1, -1, 0, 0, 0, 0};
    m.MangNut[4].TT[0] = TTaiNut{0, 0.5, 0, 0, 0, 0}; // out of the plane: Q3, M2 and torsion too
    m.MangNut[4].TT[1] = TTaiNut{0, 0, -4, 0, 0, 0};
    m.MangNut[2].TT[2] = TTaiNut{3, 0, 0, 0, 0, 0};
    return s;
}

inline const AnalysedFrame& analysedFrame() {
    static AnalysedFrame f = [] {
        AnalysedFrame a;
        std::string pattern = (std::filesystem::temp_directory_path() / "kp-results-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return a;
        a.dir = pattern;
        a.db = a.dir + "/work.mdb";
        a.project = a.dir + "/Khung.tzk";
        std::filesystem::copy_file(std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", a.db);
        a.tables = frameModel();
        a.tables.CongTrinh.TepVesk = a.project;
        ui::RecordingNotifier n;
        ui::ScopedNotifier scoped(n);
        if (!GhiCongTrinh(a.tables, a.db, WriterSettings{})) {
            for (const auto& msg : n.messages()) std::cerr << "write: " << msg.text << "\n";
            return a;
        }
        TCongtrinh caller;
        {
            // The design types of the members come from their sections, as the design-run command gives them.
            auto c = db::Connection::open(a.db);
            c->execute("UPDATE Frames SET TENTK = (SELECT KieuThietKe FROM BangTietDienZRM "
                       "WHERE BangTietDienZRM.TenTietDien = Frames.SECTION)");
        }
        struct Window final : design::DesignRunWindow {
            void showModal(const std::string&, design::RunLogLines& l, const std::function<void()>& go) override {
                go();
                for (const auto& r : l.rows()) rows.push_back(r.text);
            }
            std::vector<std::string> rows;
        } window;
        a.ok = TinhToHopNoiLucVaThietKeThanh("K", "K", a.project, a.db, 0, 0, 0, &window, &caller,
                                             design::DesignRunSteps{}) == 1 &&
               std::filesystem::exists(a.dir + "/Khung.ff4");
        for (const auto& msg : n.messages()) std::cerr << "run: " << msg.text << "\n";
        if (!a.ok)
            for (const auto& r : window.rows) std::cerr << r << "\n";
        if (!a.ok)
            for (const auto& e : std::filesystem::directory_iterator(a.dir)) std::cerr << e.path() << "\n";
        return a;
    }();
    // The folder goes when the test program ends.
    static const struct Remover {
        std::string dir;
        ~Remover() {
            std::error_code ec;
            if (!dir.empty()) std::filesystem::remove_all(dir, ec);
        }
    } remover{f.dir};
    return f;
}

} // namespace kp::test
