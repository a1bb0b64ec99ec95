// A model of more members than the narrow layout of the force files numbers: a long one-storey frame of
// 65,539 members (columns with fixed bases, beams along the top and between the bases) built here and run
// through the analysis, the force combination and the member design. Its force files come out in the wide
// layout; the design step, the result views and the block reader read them back alike, and the reactions
// carry the self weight.

#include "KpBuildPaths.h"
#include "AnalysedFrame.h"

#include "analysis/design/DesignDispatch.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/ResultFilesBlock.h"
#include "app/view/results/ResultGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace kp::test {
namespace {

constexpr int kBays = 21846;                 // 3 x bays + 1 members
constexpr int kMembers = 3 * kBays + 1;      // 65,539: just past what the narrow layout numbers
constexpr double kBay = 1.0, kHeight = 1.0; // metres

// Node 2i + 1 at the base (fixed) and 2i + 2 at the top of column i (i = 0..bays, kBay apart); members
// numbered columns first, then the beams along the top, then those between the bases.
struct Member {
    int a, b;
    bool column;
};
std::vector<Member> longFrameMembers() {
    std::vector<Member> members;
    members.reserve(kMembers);
    for (int i = 0; i <= kBays; ++i)
        members.push_back({2 * i + 1, 2 * i + 2, true});
    for (int base = 0; base < 2; ++base)
        for (int i = 0; i < kBays; ++i)
            members.push_back({2 * i + 2 - base, 2 * i + 4 - base, false});
    return members;
}

// The working database of the frame: one load case, the self weight (factor 1.1), and one combination.
void writeLongFrame(const std::string& path) {
    std::filesystem::copy_file(std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", path);
    auto c = db::Connection::open(path);
    c->execute("PRAGMA synchronous = OFF");
    c->begin();
    c->execute("INSERT INTO ProjInfors (PhienBan, TenCT, DVGocDai, DVGocLuc, DVMoiDai, DVMoiLuc, KieuBaiToan, "
               "FlgCoSLTH, FlgCoSLTK, TCTKDam, TCTKCot, TCToHop) VALUES (52, 'Khung dài', 'm', 'Ton', 'm', 'Ton', "
               "'KG', -1, -1, 'TCVN 356-2005', 'TCVN 356-2005', 'TCVN 2737-95')");
    c->execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSTLBT) VALUES ('TT', 'TT', 1.1)");
    c->execute("INSERT INTO BangSLTHop (tenth, chon, hienthi, kieuth, thanhphan) VALUES "
               "('TH1', -1, -1, 'ADD', '1.00 [TT]')");
    c->execute("INSERT INTO VatLieuZRM (Tenvatlieu, Loaivatlieu, E, HSPoatXong, TLRieng, Rn, Rk, Anpha) VALUES "
               "('BTB25', 'B25', 3.0e6, 0.2, 2.5, 1450, 105, 0.85)");
    c->execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, "
               "Chieucao) VALUES ('C30x30', 0, 'BTB25', 'COT1', 0.3, 0.3), ('D22x50', 0, 'BTB25', 'DAM1', 0.22, 0.5)");
    const std::string columns = "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < " +
                                std::to_string(kBays) + ") ";
    c->execute(columns + "INSERT INTO Joints (ID, JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) SELECT 2 * i + 1 + l, "
                         "CAST(2 * i + 1 + l AS TEXT), i * " + std::to_string(kBay) + ", 0, l * " +
               std::to_string(kHeight) + " FROM k, (SELECT 0 AS l UNION ALL SELECT 1) ORDER BY 1");
    c->execute(columns + "INSERT INTO DieuKienBien (JOINT, Kieu, LKCung) SELECT CAST(2 * i + 1 AS TEXT), 1, "
                         "'111111' FROM k");
    const std::vector<Member> members = longFrameMembers();
    for (std::size_t id = 1; id <= members.size(); ++id) {
        const Member& m = members[id - 1];
        c->execute("INSERT INTO Frames (ID, FRAME, FRAMEBC, JOINT_I, JOINT_J, SECTION, SoMCBaoCao, TENTK) "
                   "VALUES (?, ?, ?, ?, ?, ?, 3, ?)",
                   {static_cast<long long>(id), std::to_string(id), "F" + std::to_string(id), std::to_string(m.a),
                    std::to_string(m.b), m.column ? "C30x30" : "D22x50", m.column ? "COT1" : "DAM1"});
    }
    c->commit();
}

// The same frame as the model views hold it (nodes, members and the load case), for the views' reader.
Model longFrameModel() {
    Model m;
    for (int i = 0; i <= kBays; ++i)
        for (int l = 0; l < 2; ++l)
            m.MangNut.push_back(nut(2 * i + 1 + l, i * kBay, 0, l * kHeight));
    const std::vector<Member> members = longFrameMembers();
    for (std::size_t id = 1; id <= members.size(); ++id) {
        const Member& t = members[id - 1];
        const T3DPoint& a = m.MangNut[static_cast<std::size_t>(t.a - 1)];
        const T3DPoint& b = m.MangNut[static_cast<std::size_t>(t.b - 1)];
        m.MangThanh.push_back(thanh(static_cast<int>(id), t.a, t.b, t.column ? 3 : 1, (a.x + b.x) / 2, 0,
                                    (a.z + b.z) / 2, t.column ? "C30x30" : "D22x50"));
    }
    m.TenNutLonNhat = static_cast<int>(m.MangNut.size());
    m.DemThanh = kMembers;
    m.DsTruongHopTai.push_back(TTruonghoptai{.Tentai = "TT", .Kieutai = "TT", .HesoTLBT = 1.1});
    return m;
}

std::string headOf(const std::string& path, std::size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

// What the wide layout opens with: the marker as a short text value.
std::string wideHead() {
    return std::string(1, static_cast<char>(solver::valuetag::String)) +
           static_cast<char>(solver::kWideLayoutMarker.size()) + std::string(solver::kWideLayoutMarker);
}

template <class Block> std::vector<Block> blocksOf(const std::string& path) {
    solver::TReadWriteBlockNoiLuc r;
    r.MoDoc(path);
    EXPECT_EQ(r.layout(), solver::ForceFileLayout::Wide) << path;
    std::vector<Block> blocks;
    while (r.ConDuLieu()) {
        if constexpr (std::is_same_v<Block, solver::TNoiluc>)
            r.DocKhoi(blocks.emplace_back());
        else
            r.DocKhoiToHop(blocks.emplace_back());
    }
    return blocks;
}

TEST(WideForceFiles, ModelPastTheNarrowLimitRunsTheDesignToTheEndAndReadsBackAlike) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kp-wide-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    struct Cleanup {
        std::filesystem::path dir;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } cleanup{dir};
    const std::string db = (dir / "work.mdb").string(), project = (dir / "Dai.tzk").string();
    writeLongFrame(db);
    ui::RecordingNotifier notifier;
    ui::ScopedNotifier scoped(notifier);
    struct Window final : design::DesignRunWindow {
        void showModal(const std::string&, design::RunLogLines& l, const std::function<void()>& go) override {
            go();
            for (const auto& r : l.rows())
                rows.push_back(r.text);
        }
        std::vector<std::string> rows;
    } window;
    design::DesignDispatch design;
    design::DesignRunSteps steps;
    steps.design = &design;
    TCongtrinh caller;
    ASSERT_EQ(TinhToHopNoiLucVaThietKeThanh("K", "K", project, db, 0, 0, 0, &window, &caller, steps), 1);
    for (const auto& msg : notifier.messages())
        ADD_FAILURE() << "message: " << msg.text;
    std::string log;
    for (const std::string& r : window.rows)
        log += r + "\n";
    ASSERT_TRUE(caller.Flag.FlgDaChayTH && caller.Flag.FlgDaChayTK) << log;
    EXPECT_TRUE(caller.Flag.KQTK_Dam && caller.Flag.KQTK_Cot) << log;

    // Both files in the wide layout, every element in them, the last member numbered past 65,535.
    const std::string caseFile = solver::resultFileName(project, "ff", 1);
    const std::string combinationFile = solver::resultFileName(project, "ff", 2);
    for (const std::string& f : {caseFile, combinationFile})
        EXPECT_EQ(headOf(f, wideHead().size()), wideHead()) << f;
    const std::vector<solver::TNoiluc> forces = blocksOf<solver::TNoiluc>(caseFile);
    const std::vector<solver::KNoiLucth> combined = blocksOf<solver::KNoiLucth>(combinationFile);
    ASSERT_EQ(forces.size(), static_cast<std::size_t>(kMembers));
    ASSERT_EQ(combined.size(), forces.size());
    EXPECT_EQ(forces.back().tenMe, kMembers);
    EXPECT_EQ(forces.back().tt, kMembers);
    EXPECT_EQ(combined.back().tenPtMe, kMembers);

    // The design step read the case file as written: its only combination is the case itself, so the
    // extremes of each report station are the case's forces there.
    for (std::size_t k = 0; k < forces.size(); ++k) {
        const solver::TNoiluc& f = forces[k];
        const solver::KNoiLucth& c = combined[k];
        ASSERT_EQ(c.tenPtMe, f.tenMe) << k;
        ASSERT_EQ(c.ten, f.ten) << k;
        ASSERT_EQ(c.tt, f.tt) << k;
        ASSERT_EQ(c.Tong_mc, f.smc) << k;
        ASSERT_GE(c.nlthmc.size(), 2u) << k;
        for (int s = 1; s <= c.Tong_mc && s < static_cast<int>(c.vtmc.size()); ++s)
            ASSERT_EQ(c.vtmc[static_cast<std::size_t>(s)], f.vitri[static_cast<std::size_t>(s)]) << k;
        if (k % 997 != 0 && k + 1 != forces.size())
            continue;
        for (std::size_t s = 1; s < c.nlthmc.size(); ++s) {
                // Station s of the combination at its position among the case's stations.
            const double at = c.vtmc[s];
            const auto it = std::find(f.vitri.begin() + 1, f.vitri.end(), at);
            ASSERT_NE(it, f.vitri.end()) << k << " station " << s;
            const std::size_t m = static_cast<std::size_t>(it - f.vitri.begin());
            for (int e = 1; e <= 12; ++e)
                for (int q = 1; q <= 6; ++q)
                    if (c.nlthmc[s][e].idXuatBC != 0) {
                        EXPECT_FLOAT_EQ(c.nlthmc[s][e].NL[q], f.nlthanh[q][m]) << k << " " << s << " " << e;
                    }
        }
    }

    // The result views read both files and find them matching the model, block for block as above.
    const Model model = longFrameModel();
    for (int n : {1, 2}) {
        std::shared_ptr<const TepNoiLuc> view;
        ASSERT_EQ(docTepNoiLuc(model, 1000.0, project, n, view), KetQuaDocNoiLuc::Ok)
            << n << ": " << (notifier.messages().empty() ? "" : notifier.messages().back().text);
        ASSERT_EQ(view->soKhoi(), kMembers);
        for (int k = 0; k < view->soKhoi(); ++k) {
            const std::size_t i = static_cast<std::size_t>(k);
            ASSERT_EQ(view->tenMe(k), n == 1 ? forces[i].tenMe : combined[i].tenPtMe);
            ASSERT_EQ(view->viTri(k), n == 1 ? forces[i].vitri : combined[i].vtmc);
            if (n == 1) {
                for (int q = 1; q <= 6; ++q)
                    ASSERT_EQ(view->khoi[i].nlthanh[q], forces[i].nlthanh[q]) << k;
            } else {
                ASSERT_EQ(view->khoiToHop[i].nlthmc.size(), combined[i].nlthmc.size()) << k;
            }
        }
    }

    // The reactions carry the self weight of every member (factor 1.1, concrete 2.5 T/m3).
    auto c = db::Connection::open(db);
    const double fz = c->scalar("SELECT SUM(Fz) FROM PhanLucNut WHERE THTai = 'TT'").toDouble();
    const double weight = 1.1 * 2.5 * ((kBays + 1) * 0.3 * 0.3 * kHeight + 2.0 * kBays * 0.22 * 0.5 * kBay);
    EXPECT_NEAR(std::fabs(fz), weight, 1e-6 * weight);
}

// The small analysed frame's files keep the narrow layout: they open with the first block (no marker) and
// hold exactly the narrow encoding of their blocks, as read back.
TEST(WideForceFiles, ModelWithinTheLimitKeepsTheNarrowLayout) {
    const AnalysedFrame& f = analysedFrame();
    ASSERT_TRUE(f.ok);
    for (int n = 1; n <= 4; ++n) {
        const std::string path = solver::resultFileName(f.project, "ff", n);
        const bool combination = n == 4;
        solver::TReadWriteBlockNoiLuc r;
        r.MoDoc(path);
        EXPECT_EQ(r.layout(), solver::ForceFileLayout::Narrow) << path;
        const std::string again = path + ".again";
        solver::TReadWriteBlockNoiLuc w;
        w.TaoGhi(again);
        int blocks = 0;
        while (r.ConDuLieu()) {
            ++blocks;
            if (combination) {
                solver::KNoiLucth b;
                r.DocKhoiToHop(b);
                w.GhiKhoiToHop(b);
            } else {
                solver::TNoiluc b;
                r.DocKhoi(b);
                w.GhiKhoi(b);
            }
        }
        w.Dong();
        EXPECT_GT(blocks, 0) << path;
        std::ifstream in(path, std::ios::binary), in2(again, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string rewritten{std::istreambuf_iterator<char>(in2), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), solver::valuetag::Int8) << path; // member number 1
        EXPECT_TRUE(bytes == rewritten) << path;
        std::filesystem::remove(again);
    }
}

} // namespace
} // namespace kp::test
