#pragma once
// A shell project whose model is a generated grid building (bench/GridBuilding.h: storeys, nodes, columns and
// beams with three stations each) carrying the shell project's materials and design kinds ("DAM1", "COT1",
// with their steel), every section of its first material. Tests that need a big building start from it.

#include "ShellFixture.h"

#include "bench/GridBuilding.h"

#include <vector>

namespace kp::test {

inline ProjectTables gridShellProject(const bench::LuoiNha& nha) {
    ProjectTables p = shellProject();
    Model& m = p.model;
    const std::vector<TVatLieu> vatLieu = m.DsVatLieu;
    const std::vector<TKieuThietKe> kieu = m.DsKieuThietKe;
    m = Model{};
    bench::themTangVaNut(m, nha);
    bench::themCotVaDam(m, nha, [](TGraphLine& t, int, int, int) { t.SoMC = 3; });
    bench::datVatLieuVaTietDien(m);
    m.DsVatLieu = vatLieu;
    m.DsKieuThietKe = kieu;
    for (TTietDien& td : m.DsTietDien) td.LoaiVatLieu = vatLieu.front().TenVatLieu;
    return p;
}

} // namespace kp::test
