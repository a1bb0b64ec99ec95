// Material records of the design type in use, ξR, α0 and the small texts of the member design.

#include "analysis/design/MemberDesignText.h"
#include "analysis/design/DesignCodeValues.h"
#include "analysis/design/RunIntake.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"
#include "shared/materials/DesignStrengths.h"

#include <charconv>
#include <optional>
#include <stdexcept>

namespace kp::design {

namespace {

void fillConcrete(RunState& st, const std::string& grade, const solver::TVlieuThanh& m, double factor) {
    st.concrete.Mac = grade;
    st.concrete.Rn = m.Rn * factor;
    st.concrete.Rk = m.Rk * factor;
    st.concrete.E = m.E;
    st.concrete.anpha = m.AnphaBT;
}

// Reads the TVCotthep row of `group` (and of `code` when given) into `steel`; false when there is none.
bool readSteel(db::Connection& c, const std::string& group, const std::string* code, ThepInfor& steel) {
    const std::optional<CuongDoNhomThep> row = DocNhomThep(c, group, code);
    if (!row)
        return false;
    steel.Nhom = group;
    steel.Rn = row->Rn;
    steel.Ra = row->Rk;
    steel.Rd = row->Rd;
    steel.E = row->E;
    return true;
}

} // namespace

bool DocThongSoVatLieuTheoTC(RunState& st, const std::string& grade, const std::string& /*ignored*/,
                             const std::string& mainGroup, int materialIndex, double factor,
                             const std::string& stirrupGroup) {
    if (!st.connection || materialIndex < 0 || materialIndex >= static_cast<int>(st.context.materials.size()))
        return false;
    fillConcrete(st, grade, st.context.materials[static_cast<std::size_t>(materialIndex)], factor);
    try {
        const bool main = readSteel(*st.connection, mainGroup, &st.project.TCTK.Dam, st.mainSteel);
        const bool stirrup = readSteel(*st.connection, stirrupGroup, &st.project.TCTK.Dam, st.stirrupSteel);
        return main && stirrup;
    } catch (const db::DbError&) {
        return false;
    }
}

bool DocThongSoVatLieu(RunState& st, const std::string& grade, const std::string& mainGroup,
                       const std::string& stirrupGroup, int materialIndex, double factor) {
    if (!st.connection || materialIndex < 0 || materialIndex >= static_cast<int>(st.context.materials.size()))
        return false;
    fillConcrete(st, grade, st.context.materials[static_cast<std::size_t>(materialIndex)], factor);
    try {
        if (!readSteel(*st.connection, mainGroup, nullptr, st.mainSteel))
            st.mainSteel = ThepInfor{mainGroup};
        if (!readSteel(*st.connection, stirrupGroup, nullptr, st.stirrupSteel))
            st.stirrupSteel = ThepInfor{stirrupGroup};
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

double TinhXiR(const RunState& st) {
    const auto v = xiRFromMaterials(st.concrete.anpha, st.concrete.Rn, st.mainSteel.Rn);
    return v ? *v : -1.0;
}

double DoiDonViCuongDo(double strengthTm2) {
    return strengthTm2 * 0.1;
}

double TraAnpha0(const RunState& st) {
    const std::string& mac = st.concrete.Mac;
    const auto first = mac.find_first_not_of(' ');
    const auto last = mac.find_last_not_of(' ');
    int grade = 0;
    bool whole = first != std::string::npos;
    if (whole) {
        const auto [end, ec] = std::from_chars(mac.data() + first, mac.data() + last + 1, grade);
        whole = ec == std::errc() && end == mac.data() + last + 1;
    }
    if (!whole)
        throw std::runtime_error("Mác bê tông \"" + mac + "\" không phải là số nguyên");
    // The table's steel bands end at 3000 ... 6000 kgf/cm2 (DoiDonViCuongDo of 30000 ... 60000 T/m2); the
    // table function takes the strength in T/m2 as TVCotthep holds it.
    const auto v = alpha0FromTable(grade, st.mainSteel.Ra);
    return v ? *v : -1.0;
}

std::string ChuoiKhoangTrang(int n) {
    if (n <= 0)
        return {};
    if (n >= 240)
        return std::string(10, ' ');
    return std::string(static_cast<std::size_t>(n), ' ');
}

int MaGhiChu(const std::string& text) {
    // Both failure spellings ("P/H", "P.H") rank highest, so a failed section always governs.
    return noteRank(text);
}

} // namespace kp::design
