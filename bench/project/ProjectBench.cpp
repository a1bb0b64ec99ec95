// Writing and reading a generated building: a 21 x 21 grid of columns over 8 storeys (3528 columns),
// beams along both directions on every floor (6720 beams), 10248 members in all, with two load cases,
// loads on every beam and floor node, one beam group per beam line, one column group per column line,
// footings under every column and beam detailing on every floor.

#include "KpBuildPaths.h"
#include "app/project/io/ProjectReader.h"
#include "app/project/io/ProjectWriter.h"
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

const std::string kTemplate = std::string(KP_BINARY_DIR) + "/Templates/TempZRM.mdb";
const std::string kHeThong = std::string(KP_BINARY_DIR) + "/Templates/HeThong.mdb";

int tenNut(int i, int j, int k) {
    return 1 + i + Luoi * (j + Luoi * k);
}

ProjectTables toaNha() {
    ProjectTables p;
    TCongtrinh& ct = p.CongTrinh;
    ct.DVMoiDai = ct.DVGocDai = "M";
    ct.DVMoiLuc = ct.DVGocLuc = "TON";
    ct.TCTK.Dam = ct.TCTK.Cot = "TCVN 356-2005";
    Model& m = p.model;
    for (int k = 0; k <= SoTang; ++k) {
        KTang t;
        t.TenTang = "Tầng " + std::to_string(k);
        t.ToaDo = Cao * k;
        t.ChieuCao = Cao;
        m.MangTang.push_back(t);
        for (int j = 0; j < Luoi; ++j) {
            for (int i = 0; i < Luoi; ++i) {
                T3DPoint n;
                n.Ten = tenNut(i, j, k);
                n.x = Buoc * i;
                n.y = Buoc * j;
                n.z = Cao * k;
                if (k == 0) {
                    n.DKB = "111111";
                }
                m.MangNut.push_back(n);
            }
        }
    }
    for (int i = 0; i < Luoi; ++i) {
        KTrucKT x;
        x.TenKT = std::to_string(i + 1);
        x.ToaDo = Buoc * i;
        m.MangTrucX.push_back(x);
        x.TenKT = "T" + std::to_string(i + 1);
        m.MangTrucY.push_back(x);
    }
    auto them = [&](int a, int b, std::uint8_t parallel, const std::string& td, const std::string& me) {
        TGraphLine t;
        t.Ten = static_cast<int>(m.MangThanh.size()) + 1;
        t.StartPoint = a;
        t.StopPoint = b;
        t.Parallel = parallel;
        const T3DPoint& s = m.MangNut[static_cast<std::size_t>(a - 1)];
        const T3DPoint& e = m.MangNut[static_cast<std::size_t>(b - 1)];
        t.xm = (s.x + e.x) / 2;
        t.ym = (s.y + e.y) / 2;
        t.zm = (s.z + e.z) / 2;
        t.TD = td;
        (parallel == 3 ? t.TenCotMe : t.TenDamMe) = me;
        (parallel == 3 ? t.TenNhomCot : t.TenNhomDam) = me;
        m.MangThanh.push_back(t);
    };
    for (int k = 0; k < SoTang; ++k) {
        for (int j = 0; j < Luoi; ++j) {
            for (int i = 0; i < Luoi; ++i) {
                them(tenNut(i, j, k), tenNut(i, j, k + 1), 3, "C40x40",
                     "C" + std::to_string(i) + "-" + std::to_string(j));
            }
        }
        for (int j = 0; j < Luoi; ++j) {
            for (int i = 0; i + 1 < Luoi; ++i) {
                them(tenNut(i, j, k + 1), tenNut(i + 1, j, k + 1), 1, "D30x60",
                     "DX" + std::to_string(k) + "-" + std::to_string(j));
                them(tenNut(j, i, k + 1), tenNut(j, i + 1, k + 1), 2, "D30x60",
                     "DY" + std::to_string(k) + "-" + std::to_string(j));
            }
        }
    }
    TVatLieu vl;
    vl.TenVatLieu = "BTB20";
    vl.E = 2750000;
    m.DsVatLieu.push_back(vl);
    TTietDien c;
    c.TenTietDien = "C40x40";
    c.LoaiVatLieu = "BTB20";
    c.Kieuthietke = "COT1";
    c.Chieurong = c.Chieucao = 0.4;
    TTietDien d = c;
    d.TenTietDien = "D30x60";
    d.Kieuthietke = "DAM1";
    d.Chieurong = 0.3;
    d.Chieucao = 0.6;
    TTietDien g = d;
    g.TenTietDien = "GM22x45";
    g.GiangMong = true;
    m.DsTietDien = {c, d, g};
    TKieuThietKe dam;
    dam.TenTK = "DAM1";
    dam.KieuTK = "DAM";
    TKieuThietKe cot = dam;
    cot.TenTK = "COT1";
    cot.KieuTK = "COT";
    m.DsKieuThietKe = {dam, cot};
    TTietDienSan san;
    san.TenTietDien = "SAN10";
    san.LoaiVL = "BTB20";
    san.KieuTK = "SAN";
    san.ChieuDay = 0.1;
    m.DsTietDienSan.push_back(san);
    TTruonghoptai tt;
    tt.Tentai = tt.Kieutai = "TT";
    tt.HesoTLBT = 1.1;
    TTruonghoptai ht = tt;
    ht.Tentai = ht.Kieutai = "HT1";
    m.DsTruongHopTai = {tt, ht};
    m.VungGioCT = TVunggio{"Hà Nội", "Nội thành", "II.BA", 1.2};
    m.capNhatSoTruongHopTai();
    for (TGraphLine& t : m.MangThanh) {
        if (t.Parallel != 3) {
            t.TT[0].SoTTT = 1;
            t.TT[0].Tai[1] = TTaiThanh{20, 0, -2, 1, -2, 0, 0, 0, 0};
            t.TT[1].SoTTT = 1;
            t.TT[1].Tai[1] = TTaiThanh{20, 0, -1, 1, -1, 0, 0, 0, 0};
        }
    }
    for (T3DPoint& n : m.MangNut) {
        if (n.z > 0) {
            n.TT[1] = TTaiNut{0.5, 0, 0, 0, 0, 0};
        }
    }
    // Groups: one per beam line and per column line.
    for (const TGraphLine& t : m.MangThanh) {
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
    for (int k = 1; k <= SoTang; ++k) {
        for (int j = 0; j < 2 * Luoi; ++j) {
            Kdamlt b;
            b.Ten = "D" + std::to_string(k) + "-" + std::to_string(j);
            b.sonhip = Luoi - 1;
            for (int h = 0; h + 1 < Luoi; ++h) {
                KNhip n;
                n.STTNhip = h;
                n.ChieuDaiNhip = 6000;
                n.DTThepMCTren = {402, 226, 402};
                n.DTThepMCDuoi = {226, 402, 226};
                b.Nhip.push_back(n);
            }
            b.Goi.resize(Luoi);
            KThepDC bar;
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
    std::string pattern = (std::filesystem::temp_directory_path() / "kpbench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// Writes `p` into `db`, a fresh copy of the project template; false, with the benchmark skipped, when the
// write failed.
bool ghiLanDau(benchmark::State& state, ProjectTables& p, const std::string& db) {
    std::filesystem::copy_file(kTemplate, db);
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
        state.PauseTiming();
        std::filesystem::remove(db);
        std::filesystem::copy_file(kTemplate, db);
        ProjectTables p = mau;
        state.ResumeTiming();
        if (!GhiCongTrinh(p, db, WriterSettings{})) {
            state.SkipWithError("the write failed");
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
        ProjectTables p;
        if (!DocCongTrinh(p, db, false, ReaderSettings{kHeThong, 250})) {
            state.SkipWithError("the read failed");
            break;
        }
        benchmark::DoNotOptimize(p.model.MangThanh.data());
    }
    state.counters["members"] = static_cast<double>(mau.model.MangThanh.size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DocCongTrinh)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
