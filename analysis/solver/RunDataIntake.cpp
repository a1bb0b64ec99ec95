/*
 * Fills the run context from the working database, table after table through one reused data set.
 * The load cases come first, then the unit factors, because the section dimensions read later are
 * multiplied by a factor taken from them; materials, sections and design types follow. An empty
 * load case table or an unknown unit ends the reading at once, whereas an empty later table only
 * turns the final result false. The unit conversion and the search for a case by name can also be
 * called on their own.
 */
#include "analysis/solver/RunDataIntake.h"

#include "analysis/solver/Intake.h"
#include "analysis/solver/UnitDimensions.h"

#include "shared/db/DataSet.h"
#include "shared/db/DbRoutines.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ChuoiSo.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace kp::solver {

namespace {

// Only blanks are cut off, so a tab or line break stays and makes a unit name unknown.
std::string upperTrimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    std::string t = s.substr(first, s.find_last_not_of(' ') - first + 1);
    // The byte is taken as unsigned char because toupper does not accept the negative values that
    // bytes above 127 could otherwise become.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return t;
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Metres per unit of length.
std::optional<double> metres(const std::string& unit) {
    const std::string u = upperTrimmed(unit);
    if (u == "M")
        return 1.0;
    if (u == "CM")
        return 0.01;
    if (u == "MM")
        return 0.001;
    return std::nullopt;
}

// Tonnes-force per unit of force (1 T = 1000 kgf = 9.8 kN = 9800 N).
std::optional<double> tonnes(const std::string& unit) {
    const std::string u = upperTrimmed(unit);
    if (u == "TON")
        return 1.0;
    if (u == "KGF")
        return 1.0 / 1000.0;
    if (u == "KN")
        return 1.0 / 9.8;
    if (u == "N")
        return 1.0 / 9800.0;
    return std::nullopt;
}

} // namespace

// Each factor is the new unit's size divided by the base unit's size. From kN and cm to Ton and m:
// HeSoDai 0.01, HeSoLuc 1/9.8 = 0.10204, HeSoMoMen 0.0010204, HeSoDienTich 0.0001, HeSoUngSuat
// about 1020.4 and HeSoMm 10.
bool TinhHeSoDonVi(const std::string& dvLucMoi, const std::string& dvDaiMoi, const std::string& dvLucGoc,
                   KHeSoDonVi& hs, const std::string& dvDaiGoc) {
    const auto dai = metres(dvDaiMoi), daiGoc = metres(dvDaiGoc);
    const auto luc = tonnes(dvLucMoi), lucGoc = tonnes(dvLucGoc);
    // All four units are looked up before the first factor is written, which is what keeps `hs`
    // untouched on failure.
    if (!dai || !daiGoc || !luc || !lucGoc)
        return false;
    hs.HeSoDai = *dai / *daiGoc;
    hs.HeSoLuc = *luc / *lucGoc;
    hs.HeSoMoMen = hs.HeSoDai * hs.HeSoLuc;
    hs.HeSoDienTich = hs.HeSoDai * hs.HeSoDai;
    hs.HeSoUngSuat = hs.HeSoLuc / hs.HeSoDienTich;
    hs.HeSoMm = hs.HeSoDai * 1000.0;
    return true;
}

// With duplicate names the first case wins. The result is one less than the case's `tentai`.
int TimTruongHopTai(const RunContext& run, const std::string& ten) {
    for (std::size_t i = 0; i < run.loadCases.size(); ++i)
        if (kp::TenGiongNhau(run.loadCases[i].Chuoitentai, ten))
            return static_cast<int>(i);
    return -1;
}

bool DocSoLieuChay(db::Connection& connection, RunContext& run) {
    run.KetNoiChay = &connection;
    db::DataSet ds;

    // Case numbers (the load files' suffixes, the combinations' terms) follow the order the cases were
    // entered in, which is the table's row order; SQLite promises no order without ORDER BY.
    db::OpenSqlDataSet(ds, "select * from BangLoadCases order by rowid", &connection);
    // Cleared before the test for rows, so a failed read leaves no cases of an earlier run behind.
    // The other lists are cleared only when their own table is reached.
    run.loadCases.clear();
    if (ds.recordCount() == 0)
        return false;
    for (ds.first(); !ds.eof(); ds.next()) {
        Ktentai c;
        c.Chuoitentai = ds.text("TenTHTai");
        // Taken before the push, so the first case gets number 1.
        c.tentai = static_cast<int>(run.loadCases.size()) + 1;
        const std::string row = "trường hợp tải " + c.Chuoitentai;
        // Factors as typed (files of earlier versions hold some at single precision).
        c.hs1 = decimalOfSingle(requireFinite(ds, "HSCB1", "BangLoadCases", row));
        c.hs2 = decimalOfSingle(requireFinite(ds, "HSCB2", "BangLoadCases", row));
        c.hs3 = decimalOfSingle(requireFinite(ds, "HSDB1", "BangLoadCases", row));
        c.hs4 = decimalOfSingle(requireFinite(ds, "HSDB2", "BangLoadCases", row));
        c.hstlbt = decimalOfSingle(requireFinite(ds, "HSTLBT", "BangLoadCases", row));
        run.loadCases.push_back(c);
    }

    std::string dvLuc = "Ton", dvDai = "m";
    db::OpenSqlDataSet(ds, "Select * From ProjInfors", &connection);
    if (ds.recordCount() > 0) {
        dvLuc = ds.text("DVMoiLuc");
        dvDai = ds.text("DVMoiDai");
    }
    // Reset first because TinhHeSoDonVi writes nothing on failure: an unknown unit then leaves
    // zero factors, not those of an earlier run.
    run.HeSoDonViChay = KHeSoDonVi{};
    if (!TinhHeSoDonVi(dvLuc, dvDai, "Ton", run.HeSoDonViChay, "m"))
        return false;
    const double g = unitFactor(run.HeSoDonViChay, stored::sectionDimension);

    bool ok = true;
    db::OpenSqlDataSet(ds, "Select * From VatLieuZRM", &connection);
    run.materials.clear();
    // The result is remembered instead of returned, so the tables after an empty one are still
    // read.
    ok = ok && ds.recordCount() > 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        TVlieuThanh v;
        v.ten = ds.text("Tenvatlieu");
        v.MacVL = ds.text("Loaivatlieu");
        const std::string row = "vật liệu " + v.ten;
        const auto number = [&](const char* column) { return requireFinite(ds, column, "VatLieuZRM", row); };
        v.E = number("E");
        // With E = 3,000,000 and a ratio of 0.2 this gives 1,500,000 / 1.2 = 1,250,000.
        v.G = v.E * 0.5 / (number("HSPoatXong") + 1.0);
        v.WGHT = number("TLRieng");
        v.alpha1 = number("HSGianno");
        v.Rn = number("Rn");
        v.Rk = number("Rk");
        v.AnphaBT = decimalOfSingle(number("Anpha"));
        run.materials.push_back(v);
    }

    db::OpenSqlDataSet(ds, "Select * From BangTietDienZRM", &connection);
    run.sections.clear();
    ok = ok && ds.recordCount() > 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        TTDienThanh s;
        s.ten = ds.text("TenTietDien");
        s.VatLieu = ds.text("LoaiVatLieu");
        s.TenTK = ds.text("KieuThietKe");
        const db::DbValue& kind = ds.fieldByName("LoaiTietDien");
        // The null test comes before the conversion. A null or other kind keeps ktd 0 and zero
        // dimensions, but the section is still added to the list.
        if (!kind.isNull() && kind.toInt() == 0) {
            s.ktd = KieuTietDienChuNhat;
            s.kthuoc[1] = requireFinite(ds, "Chieurong", "BangTietDienZRM", "tiết diện " + s.ten) * g;
            s.kthuoc[2] = requireFinite(ds, "Chieucao", "BangTietDienZRM", "tiết diện " + s.ten) * g;
        } else if (!kind.isNull() && kind.toInt() == 1) {
            s.ktd = KieuTietDienTron;
            // A round section's diameter is stored in the depth column; its width column is not
            // read.
            s.kthuoc[1] = requireFinite(ds, "Chieucao", "BangTietDienZRM", "tiết diện " + s.ten) * g;
            s.kthuoc[2] = 0.0;
        }
        run.sections.push_back(s);
    }

    db::OpenSqlDataSet(ds, "Select * From BangSLTK ", &connection);
    run.designTypes.clear();
    ok = ok && ds.recordCount() > 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        KSoLieuThietKeThanh k;
        k.TenTK = trimmed(ds.text("TenTK"));
        // The comparison is case-sensitive after trimming, so an empty kind or "dam" becomes a
        // column.
        k.Kieutk = trimmed(ds.text("Kieutk")) == "DAM" ? KieuThietKeDam : KieuThietKeCot;
        k.MacBT = trimmed(ds.text("MacBT"));
        k.LoaiBT = trimmed(ds.text("LoaiBT"));
        k.LoaiThepCL = trimmed(ds.text("TDoc"));
        k.LoaiThepDai = trimmed(ds.text("Tdai"));
        const std::string row = "kiểu thiết kế " + k.TenTK;
        const auto number = [&](const char* column) { return requireFinite(ds, column, "BangSLTK", row); };
        // A stored 3 becomes 0.03.
        k.a = number("Kctt") * 0.01;
        k.HSDKLV = number("HSDKLV");
        const db::DbValue& giatri = ds.fieldByName("giatri");
        // Null and blank are tested on the raw value first, so `number` is called only when
        // something was entered.
        k.muyX = (giatri.isNull() || trimmed(giatri.toString()).empty()) ? 1.0 : number("giatri");
        k.Muymin = number("Muymin") / 100.0;
        k.Dktd = number("Dktd") * 0.001; // stored in mm, whatever the project unit
        k.Sntd = static_cast<int>(ds.integer("Sntd"));
        run.designTypes.push_back(k);
    }
    return ok;
}

} // namespace kp::solver
