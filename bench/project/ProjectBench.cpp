// Writing and reading a generated building: a 21 x 21 grid of columns over 8 storeys (3528 columns),
// beams along both directions on every floor (6720 beams), 10248 members in all, with two load cases,
// loads on every beam and floor node, one beam group per beam line, one column group per column line,
// footings under every column and beam detailing on every floor.

#include "KpBuildPaths.h"
#include "app/project/io/ProjectReader.h"
#include "app/project/io/ProjectWriter.h"
#include "bench/GridBuilding.h"
#include "platform/ui/RecordingNotifier.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace kp;

constexpr int Luoi = 21;    // nodes per grid line
constexpr int SoTang = 8;   // storeys
constexpr double Buoc = 6;  // grid spacing, m
constexpr double Cao = 3.5; // storey height, m

// Both databases are taken from the build tree, so they must be there before the benchmarks run.
const std::string kTemplate = std::string(KP_BINARY_DIR) + "/Templates/TempZRM.mdb";
const std::string kHeThong = std::string(KP_BINARY_DIR) + "/Templates/HeThong.mdb";

constexpr bench::LuoiNha kNha{Luoi, SoTang, Buoc, Cao};

int tenNut(int i, int j, int k) { return kNha.tenNut(i, j, k); }

// The order of the steps matters: members need the nodes, the footing beam section is copied from
// a section already in the list, and the groups are made from the names given to the members.
ProjectTables toaNha() {
    ProjectTables p;
    TCongtrinh& ct = p.CongTrinh;
    ct.DVMoiDai = ct.DVGocDai = "M";
    ct.DVMoiLuc = ct.DVGocLuc = "TON";
    ct.TCTK.Dam = ct.TCTK.Cot = "TCVN 356-2005";
    Model& m = p.model;
    bench::themTangVaNut(m, kNha);
    // One record serves both directions: it is copied into the X list, then only its name changes
    // before it goes into the Y list. For i = 2 this gives axes "3" and "T3", both at 12 m.
    for (int i = 0; i < Luoi; ++i) {
        KTrucKT x;
        x.TenKT = std::to_string(i + 1);
        x.ToaDo = Buoc * i;
        m.MangTrucX.push_back(x);
        x.TenKT = "T" + std::to_string(i + 1);
        m.MangTrucY.push_back(x);
    }
    // A column's name leaves out the storey k, so the columns at i = 2, j = 3 are all "C2-3" from
    // bottom to top; a beam's name holds its floor. The same name serves as the member's parent
    // name and its group name.
    bench::themCotVaDam(m, kNha, [](TGraphLine& t, int i, int j, int k) {
        const std::string me = t.Parallel == 3   ? "C" + std::to_string(i) + "-" + std::to_string(j)
                               : t.Parallel == 1 ? "DX" + std::to_string(k) + "-" + std::to_string(j)
                                                 : "DY" + std::to_string(k) + "-" + std::to_string(j);
        (t.Parallel == 3 ? t.TenCotMe : t.TenDamMe) = me;
        (t.Parallel == 3 ? t.TenNhomCot : t.TenNhomDam) = me;
    });
    bench::datVatLieuVaTietDien(m);
    // A copy, so the original beam section stays as it is; the list must already hold at least two
    // sections.
    TTietDien g = m.DsTietDien[1]; // the beam section
    g.TenTietDien = "GM22x45";
    g.GiangMong = true;
    m.DsTietDien.push_back(g);
    TTietDienSan san;
    san.TenTietDien = "SAN10";
    san.LoaiVL = "BTB20";
    san.KieuTK = "SAN";
    san.ChieuDay = 0.1;
    m.DsTietDienSan.push_back(san);
    TTruonghoptai tt;
    tt.Tentai = tt.Kieutai = "TT";
    tt.HesoTLBT = 1.1;
    // Starts as a copy of the first case, so it keeps the factor 1.1 and differs only in its
    // names.
    TTruonghoptai ht = tt;
    ht.Tentai = ht.Kieutai = "HT1";
    m.DsTruongHopTai = {tt, ht};
    m.VungGioCT = TVunggio{"Hà Nội", "Nội thành", "II.BA", 1.2};
    // Called once both load cases are in the list and before the loops below write to TT[0] and
    // TT[1].
    m.capNhatSoTruongHopTai();
    for (TGraphLine& t : m.MangThanh) {
        if (t.Parallel != 3) {
            t.TT[0].SoTTT = 1;
            // The single load goes in slot 1, not slot 0, and SoTTT is set to 1 to match.
            t.TT[0].Tai[1] = TTaiThanh{20, 0, -2, 1, -2, 0, 0, 0, 0};
            t.TT[1].SoTTT = 1;
            t.TT[1].Tai[1] = TTaiThanh{20, 0, -1, 1, -1, 0, 0, 0, 0};
        }
    }
    for (T3DPoint& n : m.MangNut) {
        // Nodes at z = 0 get no load.
        if (n.z > 0) {
            n.TT[1] = TTaiNut{0.5, 0, 0, 0, 0, 0};
        }
    }
    // Groups: one per beam line and per column line.
    for (const TGraphLine& t : m.MangThanh) {
        // A new group starts when the name differs from the last group's. If columns come storey
        // by storey, their names repeat from the second storey on, and the limit of 21 x 21 = 441
        // groups stops the repeats. Beams have no such limit, so members of one beam line must
        // follow one another to share a group.
        if (t.Parallel == 3 && (p.groups.DsNhomCot.empty() || p.groups.DsNhomCot.back().Ten != t.TenCotMe) &&
            p.groups.DsNhomCot.size() < Luoi * Luoi) {
            TNhomCot n;
            n.Ten = n.DaiDien = t.TenCotMe;
            n.DanhSachCot = {t.TenCotMe};
            p.groups.DsNhomCot.push_back(n);
        } else if (t.Parallel != 3 && (p.groups.DsNhomDam.empty() || p.groups.DsNhomDam.back().Ten != t.TenDamMe)) {
            TNhomDam n;
            n.Ten = n.DaiDien = t.TenDamMe;
            n.DanhSachDam = {t.TenDamMe};
            p.groups.DsNhomDam.push_back(n);
        }
    }
    // Footings under every column of the ground floor.
    for (int j = 0; j < Luoi; ++j) {
        for (int i = 0; i < Luoi; ++i) {
            TMangMongDon_Coc f;
            // The footing takes the name of the ground node under its column, so the numbering
            // must be the one the nodes were made with.
            f.Ten = tenNut(i, j, 0);
            f.ToaDoX = Buoc * i;
            f.ToaDoY = Buoc * j;
            f.TenMong = "M" + std::to_string(f.Ten);
            f.KieuMong = "MD1";
            p.foundations.DsMangMongDon_Coc.push_back(f);
        }
    }
    // Beam detailing: every beam line of every floor as one continuous beam of 20 spans.
    p.DuLieuDamLT.resize(SoTang + 1);
    // Floors count from 1, so slot 0 of DuLieuDamLT stays empty. Each floor gets 2 x 21 = 42
    // beams, one per grid line in each direction, or 336 over 8 floors.
    for (int k = 1; k <= SoTang; ++k) {
        for (int j = 0; j < 2 * Luoi; ++j) {
            Kdamlt b;
            b.Ten = "D" + std::to_string(k) + "-" + std::to_string(j);
            b.sonhip = Luoi - 1;
            for (int h = 0; h + 1 < Luoi; ++h) {
                KNhip n;
                n.STTNhip = h;
                // The 6 m grid spacing in millimetres; it does not follow Buoc if that changes.
                n.ChieuDaiNhip = 6000;
                n.DTThepMCTren = {402, 226, 402};
                n.DTThepMCDuoi = {226, 402, 226};
                b.Nhip.push_back(n);
            }
            // One support more than spans: 21 for 20.
            b.Goi.resize(Luoi);
            KThepDC bar;
            // The end point is built from the span count, 20, and the span length, 6000.
            bar.TDThep = {KTDThep{1, 0}, KTDThep{Luoi - 1, 6000}};
            b.ThepDuoi = {bar, bar};
            b.ThepTren = {bar, bar};
            b.ThDai = {KThDaiMC{}};
            p.DuLieuDamLT[static_cast<std::size_t>(k)].push_back(b);
        }
    }
    return p;
}

std::string tempDir() {
    // mkdtemp writes the unique name over the X's in this buffer, so it must be a writable string;
    // the caller has to remove the folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "kpbench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// Writes `p` into `db`, a fresh copy of the project template; false, with the benchmark skipped, when the
// write failed.
bool ghiLanDau(benchmark::State& state, ProjectTables& p, const std::string& db) {
    // copy_file throws if the target exists, so db must not be there yet.
    std::filesystem::copy_file(kTemplate, db);
    // The tables are passed by non-const reference, so the caller keeps any change the write makes
    // to them.
    if (GhiCongTrinh(p, db, WriterSettings{})) return true;
    state.SkipWithError("the write failed");
    return false;
}

void BM_GhiCongTrinh(benchmark::State& state) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    const std::string dir = tempDir();
    const std::string db = dir + "/work_cache_mem";
    const ProjectTables mau = toaNha();
    for (auto _ : state) {
        // Every round is a first save: an untouched copy of the tables goes into a new copy of the
        // template. The old file is removed first because copy_file will not overwrite it; in the
        // first round there is nothing to remove.
        state.PauseTiming();
        std::filesystem::remove(db);
        std::filesystem::copy_file(kTemplate, db);
        ProjectTables p = mau;
        state.ResumeTiming();
        if (!GhiCongTrinh(p, db, WriterSettings{})) {
            state.SkipWithError("the write failed");
            // Leaves the loop but still reaches the removal of the folder below.
            break;
        }
    }
    state.counters["members"] = static_cast<double>(mau.model.MangThanh.size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GhiCongTrinh)->Unit(benchmark::kMillisecond)->Iterations(3);

// Saving a project that has been saved before: its members are already in the stored order.
void BM_GhiCongTrinhLanSau(benchmark::State& state) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    const std::string dir = tempDir();
    const std::string db = dir + "/work_cache_mem";
    // Not const, unlike in the first-save benchmark: the same tables are written before the timing
    // and again in each round, over the same file.
    ProjectTables mau = toaNha();
    if (!ghiLanDau(state, mau, db)) return;
    for (auto _ : state) {
        if (!GhiCongTrinh(mau, db, WriterSettings{})) {
            state.SkipWithError("the write failed");
            break;
        }
    }
    state.counters["members"] = static_cast<double>(mau.model.MangThanh.size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GhiCongTrinhLanSau)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DocCongTrinh(benchmark::State& state) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    const std::string dir = tempDir();
    const std::string db = dir + "/work_cache_mem";
    ProjectTables mau = toaNha();
    if (!ghiLanDau(state, mau, db)) return;
    for (auto _ : state) {
        // New tables each round, so nothing read earlier is left in them; making and freeing them
        // is part of the time.
        ProjectTables p;
        if (!DocCongTrinh(p, db, false, ReaderSettings{kHeThong, 250})) {
            state.SkipWithError("the read failed");
            break;
        }
        benchmark::DoNotOptimize(p.model.MangThanh.data());
    }
    // Counted from the tables that were written, as those read are gone after each round.
    state.counters["members"] = static_cast<double>(mau.model.MangThanh.size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DocCongTrinh)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
