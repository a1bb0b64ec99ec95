#pragma once
// What the tests of the names after an edit share: the sample building as the new-project generator makes
// it (3 x 2 bays of 6.0 m by 5.0 m, a first storey of 3.9 m and two of 3.6 m, lengths in metres), every
// member's names by member number, every axis of a list, and a member found by its label.

#include "app/input/grid/KhoiTaoSoDo.h"
#include "app/project/io/ProjectTables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace kp::input::test {

inline constexpr double kHSmm = 1000;

inline ProjectTables nhaMauSinh() {
    ProjectTables p;
    p.CongTrinh.DVGocDai = p.CongTrinh.DVMoiDai = "m";
    TuyChonSinhSoDo o;
    o.thamSo = ThamSoLuoi{3, 2, 3, 6.0, 5.0, 3.6, 3.9};
    o.thanhVaLuoi = true;
    std::string loi;
    EXPECT_TRUE(KhoiTaoSoDoMoHinh(p, o, loi)) << loi;
    return p;
}

struct TenThanh {
    std::string TenTD, TenDamMe, TenCotMe;
    bool operator==(const TenThanh&) const = default;
};

inline std::map<int, TenThanh> tenThanh(const Model& m) {
    std::map<int, TenThanh> r;
    for (const TGraphLine& t : m.MangThanh)
        r[t.Ten] = {t.TenTD, t.TenDamMe, t.TenCotMe};
    return r;
}

// (coordinate, kind, name) of every axis of a list.
inline std::vector<std::tuple<double, bool, std::string>> truc(const std::vector<KTrucKT>& l) {
    std::vector<std::tuple<double, bool, std::string>> r;
    for (const KTrucKT& t : l)
        r.emplace_back(t.ToaDo, t.TrucChinh, t.TenKT);
    return r;
}

inline int viTriTheoTen(const Model& m, const std::string& tenTD) {
    for (std::size_t i = 0; i < m.MangThanh.size(); ++i)
        if (m.MangThanh[i].TenTD == tenTD)
            return static_cast<int>(i);
    return -1;
}

} // namespace kp::input::test
