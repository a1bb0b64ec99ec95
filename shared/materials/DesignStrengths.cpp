/*
 * Joins tables of the working database in memory to find design strengths. DocCuongDoThietKeThanh
 * loads concrete strengths and design types into maps by name, combines them per section, then
 * gives each member the result of its section. That order matters, because sections look up both
 * earlier maps and members look up the sections. Steel comes through DocNhomThepTheoTieuChuan,
 * which chooses the code to ask for and leaves the query itself to DocNhomThep.
 */
#include "shared/materials/DesignStrengths.h"

#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/util/ChuoiSo.h"

#include <initializer_list>
#include <unordered_map>

namespace kp {

namespace {

constexpr const char* kTieuChuan5574 = "TCVN 5574-91";
constexpr const char* kTieuChuan356 = "TCVN 356-2005";

std::string trimmed(std::string s) {
    XoaKhoangTrangHaiDau(s);
    return s;
}

// Tests the table before its columns, so a database lacking either is answered with false.
bool hasColumns(db::Connection& c, const char* table, std::initializer_list<const char*> columns) {
    if (!c.storedTableName(table))
        return false;
    for (const char* column : columns)
        if (!c.hasField(table, column))
            return false;
    return true;
}

// Null, or a value that does not read as a number, counts as 0; the test for strengths above 0 in
// DocCuongDoThietKeThanh then leaves the section out.
double numberOr0(const db::DataSet& ds, const char* column) {
    double v = 0;
    const db::DbValue& value = ds.fieldByName(column);
    return !value.isNull() && value.tryDouble(v) ? v : 0.0;
}

} // namespace

std::optional<CuongDoNhomThep> DocNhomThep(db::Connection& c, const std::string& group, const std::string* code) {
    db::DataSet ds;
    if (code)
        ds.open(c, "Select * From TVCotthep Where Nhomct = ? COLLATE VN_NOCASE And TieuChuan = ? COLLATE VN_NOCASE",
                {group, *code});
    else
        ds.open(c, "Select * From TVCotthep Where Nhomct = ? COLLATE VN_NOCASE", {group});
    if (ds.recordCount() == 0)
        return std::nullopt;
    ds.first();
    CuongDoNhomThep s;
    s.Rn = ds.number("Rn");
    s.Rk = ds.number("Rk");
    s.Rd = ds.hasField("Rd") ? ds.number("Rd") : 0.0;
    s.E = ds.number("E");
    return s;
}

std::optional<CuongDoNhomThep> DocNhomThepTheoTieuChuan(db::Connection& c, const std::string& group,
                                                        const std::string& projectCode) {
    // A missing group gives zeros here, not nullopt, so callers must test the values as well as
    // the optional. This comparison minds letter case, while the queries do not.
    if (projectCode == kTieuChuan5574) {
        const auto s = DocNhomThep(c, group, nullptr);
        return s ? *s : CuongDoNhomThep{};
    }
    if (const auto s = DocNhomThep(c, group, &projectCode))
        return s;
    // When the project code is already this one, the query above has just found no row, so it is
    // not repeated.
    if (projectCode != kTieuChuan356) {
        const std::string code356 = kTieuChuan356;
        return DocNhomThep(c, group, &code356);
    }
    return std::nullopt;
}

std::map<long long, CuongDoThietKe> DocCuongDoThietKeThanh(db::Connection& working) {
    std::map<long long, CuongDoThietKe> out;
    if (!hasColumns(working, "Frames", {"ID", "SECTION"}) ||
        !hasColumns(working, "BangTietDienZRM", {"TenTietDien", "LoaiVatLieu", "KieuThietKe"}) ||
        !hasColumns(working, "VatLieuZRM", {"Tenvatlieu", "Rn"}) ||
        !hasColumns(working, "BangSLTK", {"TenTK", "TDoc", "HSDKLV"}) ||
        !hasColumns(working, "TVCotthep", {"Nhomct", "TieuChuan", "Rn", "Rk", "E"}))
        return out;
    // Stays empty when ProjInfors has no such column or no row; the steel look-up then falls back
    // to the rows of TCVN 356-2005 if nothing matches it.
    std::string code;
    if (hasColumns(working, "ProjInfors", {"TCTKDam"})) {
        db::DataSet ds;
        ds.open(working, "Select TCTKDam From ProjInfors");
        if (ds.recordCount() > 0) {
            ds.first();
            code = ds.text("TCTKDam");
        }
    }

    // The first row of a name wins, as the design run's look-ups by name find it.
    std::unordered_map<std::string, double> concrete;
    db::DataSet ds;
    ds.open(working, "Select Tenvatlieu, Rn From VatLieuZRM Order By rowid");
    for (ds.first(); !ds.eof(); ds.next())
        concrete.emplace(ds.text("Tenvatlieu"), numberOr0(ds, "Rn"));

    struct Type {
        double factor = 0;
        std::optional<CuongDoNhomThep> steel;
    };
    std::unordered_map<std::string, Type> types;
    ds.open(working, "Select TenTK, TDoc, HSDKLV From BangSLTK Order By rowid");
    for (ds.first(); !ds.eof(); ds.next()) {
        const std::string name = trimmed(ds.text("TenTK"));
        // Tested before the entry is built, because building it runs the steel queries, which a
        // repeated name would waste.
        if (types.count(name))
            continue;
        types.emplace(name,
                      Type{numberOr0(ds, "HSDKLV"), DocNhomThepTheoTieuChuan(working, trimmed(ds.text("TDoc")), code)});
    }

    std::unordered_map<std::string, CuongDoThietKe> bySection;
    ds.open(working, "Select TenTietDien, LoaiVatLieu, KieuThietKe From BangTietDienZRM Order By rowid");
    for (ds.first(); !ds.eof(); ds.next()) {
        const std::string name = ds.text("TenTietDien");
        if (bySection.count(name))
            continue;
        const auto material = concrete.find(ds.text("LoaiVatLieu"));
        const auto type = types.find(ds.text("KieuThietKe"));
        // The steel optional has to be checked here, since the next step dereferences it.
        if (material == concrete.end() || type == types.end() || !type->second.steel)
            continue;
        // The factor applies to the concrete only: Rn 1100 with factor 0.9 gives Rb 990, while a
        // steel Rn of 28000 stays 28000.
        const CuongDoThietKe s{material->second * type->second.factor, type->second.steel->Rn};
        if (s.Rb > 0 && s.Rs > 0)
            bySection.emplace(name, s);
    }

    ds.open(working, "Select ID, SECTION From Frames Order By ID");
    for (ds.first(); !ds.eof(); ds.next()) {
        const db::DbValue& id = ds.fieldByName("ID");
        if (id.isNull())
            continue;
        const auto s = bySection.find(ds.text("SECTION"));
        if (s != bySection.end())
            out.emplace(id.toInt(), s->second);
    }
    return out;
}

} // namespace kp
