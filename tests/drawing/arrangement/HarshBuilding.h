#pragma once
// A harsh building generated here and designed by both codes through the design-run command's call: 9 m spans,
// unequal bays of 9, 4 and 9 m along X, a 350-wide first bay beside 250-wide beams, 400 x 600 columns, heavy
// floor loads and wind both ways; the beams of one plan position form a group over the storeys whose
// representative is the upper beam. With its drawing through the calls of the beam drawing command, and the
// check that an arranged representative carries the design of a beam of its group at every station.

#include "KpBuildPaths.h"
#include "analysis/TzkAnalysis.h"
#include "app/project/io/ProjectWriter.h"
#include "drawing/Norvikcad.h"
#include "drawing/arrangement/SpanHelpers.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"
#include "tests/app/project/io/SampleProject.h"
#include "tests/drawing/arrangement/ArrangementTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <stdlib.h>

namespace kp::drawing::harsh {

namespace fs = std::filesystem;

inline constexpr double kAreaShare = 0.99; // provided over required longitudinal steel, 1 % for the texts' rounding
inline constexpr double kMm = 1000;       // plan units (mm) per model unit (m)
inline constexpr int kStoreys = 3;
inline constexpr double kStoreyHeight = 3.6; // m
inline const std::vector<double> kX = {0, 9, 13, 22}; // m
inline const std::vector<double> kY = {0, 9};         // m

// The building: columns C40x60 at every grid node, beams along X (D35x60 in the first bay, D25x60 beyond) and
// along Y (D25x60); every beam named by its line and storey, and one group per plan position. `failing`: the
// lowest beam of line Y4 is made D20x45, too small for its load at the supports, so that its design fails
// there ("P/H").
inline ProjectTables harshBuilding(const char* code, bool failing = false) {
    using namespace kp::test;
    ProjectTables s = mauCongTrinh();
    s.CongTrinh.TCTK.Dam = code;
    s.CongTrinh.TCTK.Cot = code;
    s.CongTrinh.Flag = {};
    s.CongTrinh.Flag.SLTH = true;
    Model& m = s.model;
    m.MangTrucX.clear();
    m.MangTrucY.clear();
    for (std::size_t i = 0; i < kX.size(); ++i) {
        KTrucKT x;
        x.ID = static_cast<int>(i) + 1;
        x.TenKT = std::to_string(i + 1);
        x.ToaDo = kX[i];
        x.KhoangCach = i + 1 < kX.size() ? kX[i + 1] - kX[i] : 0;
        x.TrucChinh = true;
        x.HienThi = true;
        m.MangTrucX.push_back(x);
    }
    for (std::size_t j = 0; j < kY.size(); ++j) {
        KTrucKT y;
        y.ID = static_cast<int>(j) + 1;
        y.TenKT = std::string(1, static_cast<char>('A' + j));
        y.ToaDo = kY[j];
        y.KhoangCach = j + 1 < kY.size() ? kY[j + 1] - kY[j] : 0;
        y.TrucChinh = true;
        y.HienThi = true;
        y.TraiDuoi = true;
        m.MangTrucY.push_back(y);
    }
    m.MangTang.clear();
    for (int k = 0; k <= kStoreys; ++k) {
        KTang t;
        t.ID = k + 1;
        t.TenTang = "Tầng " + std::to_string(k + 1);
        t.ToaDo = kStoreyHeight * k;
        t.ChieuCao = kStoreyHeight;
        t.HienThi = true;
        t.TrucChinh = true;
        m.MangTang.push_back(t);
    }
    m.MangNut.clear();
    const auto node = [&](std::size_t i, std::size_t j, int k) {
        return static_cast<int>(1 + i + kX.size() * (j + kY.size() * static_cast<std::size_t>(k)));
    };
    for (int k = 0; k <= kStoreys; ++k)
        for (std::size_t j = 0; j < kY.size(); ++j)
            for (std::size_t i = 0; i < kX.size(); ++i) {
                T3DPoint n = nut(node(i, j, k), kX[i], kY[j], kStoreyHeight * k);
                if (k == 0)
                    n.DKB = "111111";
                m.MangNut.push_back(n);
            }
    m.TenNutLonNhat = static_cast<int>(m.MangNut.size());
    m.MangTam.clear();
    m.DemTam = 0;
    m.MangThanh.clear();
    const auto add = [&](int a, int b, std::uint8_t parallel, const char* td) -> TGraphLine& {
        const T3DPoint& p = m.MangNut[static_cast<std::size_t>(a - 1)];
        const T3DPoint& q = m.MangNut[static_cast<std::size_t>(b - 1)];
        m.MangThanh.push_back(thanh(static_cast<int>(m.MangThanh.size()) + 1, a, b, parallel, (p.x + q.x) / 2,
                                    (p.y + q.y) / 2, (p.z + q.z) / 2, td));
        return m.MangThanh.back();
    };
    s.groups = {};
    std::map<std::string, TNhomDam> groups;
    for (int k = 0; k < kStoreys; ++k) {
        for (std::size_t j = 0; j < kY.size(); ++j)
            for (std::size_t i = 0; i < kX.size(); ++i) {
                TGraphLine& c = add(node(i, j, k), node(i, j, k + 1), 3, "C40x60");
                c.TenCotMe = "C" + std::to_string(i + 1) + std::string(1, static_cast<char>('A' + j));
                c.TenNhomCot = c.TenCotMe;
            }
        const auto beam = [&](const std::string& line, TGraphLine& t) {
            t.TenDamMe = line + "-" + std::to_string(k + 1);
            t.TenNhomDam = "N" + line;
            TNhomDam& g = groups[line];
            g.Ten = "N" + line;
            g.KieuNhom = true;
            g.HienThi = true;
            g.CaoDo = std::to_string(kStoreyHeight * (k + 1));
            if (std::find(g.DanhSachDam.begin(), g.DanhSachDam.end(), t.TenDamMe) == g.DanhSachDam.end())
                g.DanhSachDam.push_back(t.TenDamMe);
            g.DaiDien = t.TenDamMe; // the upper storey's beam, the last one added
        };
        for (std::size_t j = 0; j < kY.size(); ++j)
            for (std::size_t i = 0; i + 1 < kX.size(); ++i)
                beam("X" + std::string(1, static_cast<char>('A' + j)),
                     add(node(i, j, k + 1), node(i + 1, j, k + 1), 1, i == 0 ? "D35x60" : "D25x60"));
        for (std::size_t i = 0; i < kX.size(); ++i)
            beam("Y" + std::to_string(i + 1), add(node(i, 0, k + 1), node(i, 1, k + 1), 2, "D25x60"));
    }
    for (auto& [line, g] : groups)
        s.groups.DsNhomDam.push_back(g);
    m.DemThanh = static_cast<int>(m.MangThanh.size());

    TTietDien column = m.DsTietDien[0];
    column.TenTietDien = column.TenTietDienCu = "C40x60";
    column.Chieurong = 0.4;
    column.Chieucao = 0.6;
    TTietDien wide = m.DsTietDien[1];
    wide.TenTietDien = wide.TenTietDienCu = "D35x60";
    wide.Chieurong = 0.35;
    wide.Chieucao = 0.6;
    TTietDien narrow = wide;
    narrow.TenTietDien = narrow.TenTietDienCu = "D25x60";
    narrow.Chieurong = 0.25;
    m.DsTietDien = {column, wide, narrow};
    if (failing) {
        TTietDien small = narrow;
        small.TenTietDien = small.TenTietDienCu = "D20x45";
        small.Chieurong = 0.2;
        small.Chieucao = 0.45;
        m.DsTietDien.push_back(small);
        for (TGraphLine& t : m.MangThanh)
            if (t.TenDamMe == "Y4-1")
                t.TD = small.TenTietDien;
    }
    if (std::string(code) == "TCVN 5574-91") {
        // The older code takes its concrete by grade and its bars by their groups.
        m.DsVatLieu[0].LoaiVatLieu = "250";
        for (TKieuThietKe& t : m.DsKieuThietKe) {
            t.NThepdoc = "AII";
            t.NThepdai = "AI";
        }
    }

    // Loads: dead 1.8 T/m and live 1.0 T/m on every beam, 1.6 T/m on the lower storeys (storage floors, about
    // a fifth more load in all), wind 6 T per node along X both ways.
    TTruonghoptai gx = m.DsTruongHopTai[1];
    gx.Tentai = "GX";
    gx.Kieutai = "GX+";
    TTruonghoptai gxn = gx;
    gxn.Tentai = "GXN";
    gxn.Kieutai = "GX-";
    m.DsTruongHopTai = {m.DsTruongHopTai[0], m.DsTruongHopTai[1], gx, gxn};
    m.DsToHop.resize(1);
    m.DsToHop[0].Thanhphan = "1.00 [TT] + 1.00 [HT1]";
    for (const char* w : {"GX", "GXN"}) {
        TTohoptaitrong t = m.DsToHop[0];
        t.Tentohop = std::string("TH") + std::to_string(m.DsToHop.size() + 1);
        t.Thanhphan = std::string("1.00 [TT] + 0.90 [HT1] + 0.90 [") + w + "]";
        m.DsToHop.push_back(t);
    }
    m.capNhatSoTruongHopTai();
    for (T3DPoint& n : m.MangNut) {
        n.TT.assign(4, {});
        n.CV.assign(4, {});
    }
    for (TGraphLine& t : m.MangThanh) {
        t.TT.assign(4, {});
        if (t.Parallel == 3)
            continue;
        const double live = t.zm < kStoreyHeight * kStoreys - 0.1 ? 1.6 : 1.0;
        t.TT[0].SoTTT = 1;
        t.TT[0].Tai[1] = TTaiThanh{20, 0, -1.8, 1, -1.8, 0, 0, 0, 0};
        t.TT[1].SoTTT = 1;
        t.TT[1].Tai[1] = TTaiThanh{20, 0, -live, 1, -live, 0, 0, 0, 0};
    }
    for (T3DPoint& n : m.MangNut)
        if (n.z > 0 && n.x == 0) {
            n.TT[2] = TTaiNut{6, 0, 0, 0, 0, 0};
            n.TT[3] = TTaiNut{-6, 0, 0, 0, 0, 0};
        }
    s.CongTrinh.SoThanh = static_cast<int>(m.MangThanh.size());
    s.CongTrinh.SoTam = 0;
    s.CongTrinh.SoTHTai = 4;
    s.CongTrinh.SoToHop = static_cast<int>(m.DsToHop.size());
    s.DuLieuDamLT = {};
    s.DuLieuCot = {};
    s.foundations = {};
    return s;
}

struct DesignedBuilding {
    fs::path dir;
    std::string db;
    ProjectTables tables;
    bool ok = false;
    ~DesignedBuilding() {
        std::error_code ec;
        if (!dir.empty())
            fs::remove_all(dir, ec);
    }
};

// Writes the building into a copy of the project template and designs it with the design-run command's
// call (`biaxial` 1: the columns under biaxial bending; `failing` as for harshBuilding; `change`, when given,
// alters the generated building first); false (with what the run said) when that fails.
inline bool design(DesignedBuilding& b, const char* code, std::uint8_t biaxial = 0, bool failing = false,
                   const std::function<void(ProjectTables&)>& change = {}) {
    std::string pattern = (fs::temp_directory_path() / "kp-harsh-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return false;
    b.dir = pattern;
    b.db = (b.dir / "work.mdb").string();
    fs::copy_file(fs::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", b.db);
    b.tables = harshBuilding(code, failing);
    if (change)
        change(b.tables);
    b.tables.CongTrinh.TepVesk = (b.dir / "Harsh.tzk").string();
    ui::RecordingNotifier n;
    ui::ScopedNotifier scoped(n);
    if (!GhiCongTrinh(b.tables, b.db, WriterSettings{})) {
        for (const auto& msg : n.messages())
            ADD_FAILURE() << "write: " << msg.text;
        return false;
    }
    {
        auto c = db::Connection::open(b.db);
        c->execute("UPDATE Frames SET TENTK = (SELECT KieuThietKe FROM BangTietDienZRM "
                   "WHERE BangTietDienZRM.TenTietDien = Frames.SECTION)");
    }
    struct Window final : design::DesignRunWindow {
        void showModal(const std::string&, design::RunLogLines& l, const std::function<void()>& go) override {
            go();
            for (const auto& r : l.rows())
                rows.push_back(r.text);
        }
        std::vector<std::string> rows;
    } window;
    TCongtrinh caller;
    const bool ran = TinhToHopNoiLucVaThietKeThanh("K", "K", b.tables.CongTrinh.TepVesk, b.db, biaxial, 0, 0, &window,
                                                   &caller) == 1 &&
                     caller.Flag.FlgDaChayTK;
    if (!ran)
        for (const auto& r : window.rows)
            ADD_FAILURE() << r;
    // The run's flags, as the design-run command leaves them in the project.
    TFlags& f = b.tables.CongTrinh.Flag;
    f.KQTK_Dam = caller.Flag.KQTK_Dam;
    f.KQTK_Cot = caller.Flag.KQTK_Cot;
    f.FlgDaChayTH = caller.Flag.FlgDaChayTH;
    f.FlgDaChayTK = caller.Flag.FlgDaChayTK;
    return ran;
}

// The beams of storey `k` (1 to kStoreys) as the beam drawing command makes them: the floor plan read, the
// plan export's beam data with the design results, the drawing rebuilt with automatic arrangement.
inline KArrDamLT drawStorey(LibraryState& state, const DesignedBuilding& b, int k, std::string& message) {
    const Model& m = b.tables.model;
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scoped(notes);
    KArrDamLT beams;
    KDuLieuCot columns;
    cad::Document doc;
    EXPECT_TRUE(norvikcad::DocDuLieuTuZRM(state, m.MangThanh, m.MangNut, m.MangTam, m.DsTietDienSan, m.MangTrucX,
                                          m.MangTrucY, m.MangTang, m.DsTietDien, k, 1, kMm, 250,
                                          b.tables.groups.DsNhomDam));
    EXPECT_TRUE(norvikcad::VeMBKC(state, cad::DrawingTarget(doc), static_cast<std::uint8_t>(k), 4, 1, b.db, beams,
                                  columns));
    EXPECT_TRUE(norvikcad::VeLaiDam(state, cad::DrawingTarget(doc), 1, 1, 1, beams));
    for (const auto& msg : notes.messages())
        message += msg.text + "\n";
    return beams;
}

// The zone of span `span` (from 1) holding x, the positions held inside the span's first and last zone.
inline const KThDaiMC* zoneOfSpan(const Kdamlt& d, int span, double x) {
    const KThDaiMC* first = nullptr;
    const KThDaiMC* last = nullptr;
    for (const KThDaiMC& z : d.ThDai) {
        if (z.TDThep[0].TTNhip != span)
            continue;
        if (!first)
            first = &z;
        last = &z;
        if (z.TDThep[0].TD <= x + 1e-6 && x <= z.TDThep[1].TD + 1e-6)
            return &z;
    }
    if (first && x < first->TDThep[0].TD)
        return first;
    return last;
}

// Checks that the arranged representative `rep` carries, at every design station of every span, the
// longitudinal steel and the stirrup steel per metre that the design of `member` (a beam of its group, with its
// own design) asks at the same place along the span (every beam of the building runs the same way along its
// line, so the design's stations of a member pair with the representative's one for one); `label` names the
// member in failures. Failed stations and spans
// whose top bars fall short (both named by the drawing step) are passed over. Returns the stations whose
// stirrups were checked.
inline int expectCarriesDesign(const Kdamlt& rep, const Kdamlt& member, const std::string& label) {
    int checked = 0;
    EXPECT_EQ(member.Nhip.size(), rep.Nhip.size()) << label;
    if (member.Nhip.size() != rep.Nhip.size())
        return 0;
    for (std::size_t s = 0; s < rep.Nhip.size(); ++s) {
        const KNhip& need = member.Nhip[s];
        const KNhip& span = rep.Nhip[s];
        const int n = static_cast<int>(s) + 1;
        const std::size_t m = need.DTThepMCTren.size();
        EXPECT_EQ(need.ViTriMC.size(), m) << label << " span " << n;
        if (need.ViTriMC.size() != m || need.UDaiMC.size() != m || need.MCPhaHoai.size() != m)
            continue;
        for (std::size_t j = 0; j < m; ++j) {
            SCOPED_TRACE(label + " span " + std::to_string(n) + " section " + std::to_string(j + 1));
            if (need.MCPhaHoai[j] || span.MatCatThepNhip_ThepTren.front().ThieuThep)
                continue;
            // A section at a support point inside or beyond the column is taken at the column's inner face, one
            // at a free end at the cover, where the bars end (matKiemTra).
            const MatKiemTra faces = matKiemTra(rep, s);
            const double x = std::clamp(need.ViTriMC[j], faces.first, faces.last);
            EXPECT_GE(barsCarriedAt(rep.ThepTren, n, x), kAreaShare * need.DTThepMCTren[j]);
            EXPECT_GE(barsCarriedAt(rep.ThepDuoi, n, x), kAreaShare * need.DTThepMCDuoi[j]);
            // Stirrup steel per metre: two legs of the zone's bar at its spacing against the design's.
            const double u = need.UDaiMC[j];
            if (u <= 0)
                continue;
            const KThDaiMC* z = zoneOfSpan(rep, n, x);
            EXPECT_NE(z, nullptr);
            if (!z)
                continue;
            ++checked;
            EXPECT_GE(2 * barArea(z->DK) / z->UD, 2 * barArea(need.DKDaiTK) / u - 1e-9)
                << "Ø" << z->DK << "a" << z->UD << " for Ø" << int(need.DKDaiTK) << "a" << u;
        }
    }
    return checked;
}

} // namespace kp::drawing::harsh
