#include "shared/project/ProjInfors.h"

#include "shared/Version.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/InputLimits.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kp {

namespace {

std::string noneIfEmpty(const std::string& s) { return s.empty() ? std::string("None") : s; }

// The reader's message for a number column that cannot be read, with the value and the reason when known.
[[noreturn]] void unreadable(const char* column, const std::string& detail = {}) {
    db::raiseError(std::string("Giá trị không đọc được thành số ở cột ") + column + " của bảng ProjInfors" +
                   (detail.empty() ? "" : ": " + detail));
}

// A finite number; Null, a text that is no number and ±inf or NaN are refused with the reader's message.
double requireNumber(const db::DataSet& ds, const char* column) {
    const db::DbValue& v = ds.fieldByName(column);
    double d = 0;
    if (v.isNull() || !v.tryDouble(d))
        unreadable(column);
    if (!std::isfinite(d))
        unreadable(column, quotedValue(v.toString()) + " không phải là số hữu hạn");
    return d;
}

// A number rounded to the nearest whole number (halves away from zero) that lies within [low, high];
// anything beyond is refused with the reader's message, never wrapped.
long long requireInt(const db::DataSet& ds, const char* column, long long low, long long high) {
    const double d = requireNumber(ds, column);
    const double r = std::round(d);
    if (r < static_cast<double>(low) || r > static_cast<double>(high))
        unreadable(column, quotedValue(ds.fieldByName(column).toString()) + " nằm ngoài khoảng " +
                               std::to_string(low) + " đến " + std::to_string(high));
    return static_cast<long long>(r);
}

int requireInt(const db::DataSet& ds, const char* column) {
    return static_cast<int>(requireInt(ds, column, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A count of the model's arrays: 0 or more.
int requireCount(const db::DataSet& ds, const char* column) {
    return static_cast<int>(requireInt(ds, column, 0, std::numeric_limits<int>::max()));
}

std::uint8_t requireByte(const db::DataSet& ds, const char* column) {
    return static_cast<std::uint8_t>(requireInt(ds, column, 0, 255));
}

// Columns of free text (addresses, people, firms); every other text column holds a name, a unit, a code
// or a file path and is bounded as a name.
bool freeTextColumn(std::string_view column) {
    return column == "DDXD" || column == "ChuDT" || column == "NguoiTinh" || column == "NguoiKiem" ||
           column == "CTTinh";
}

// A text column; Null gives the empty text. A text longer than its bound is refused with a message that
// quotes its beginning.
std::string requireText(const db::DataSet& ds, const char* column) {
    const db::DbValue& v = ds.fieldByName(column);
    if (v.isNull())
        return {};
    std::string text = v.toString();
    const std::size_t limit = freeTextColumn(column) ? MaxTextLength : MaxNameLength;
    if (!withinLength(text, limit))
        db::raiseError(tooLongMessage(std::string("Giá trị ở cột ") + column + " của bảng ProjInfors", text, limit));
    return text;
}

// Columns that hold a text field of the object as it stands; the writer and both readers go by this list.
constexpr std::pair<const char*, std::string TCongtrinh::*> kTextColumns[] = {
    {"TenCT", &TCongtrinh::TenCT},           {"DDXD", &TCongtrinh::DDXD},
    {"ChuDT", &TCongtrinh::ChuDT},           {"NguoiTinh", &TCongtrinh::NguoiTinh},
    {"NguoiKiem", &TCongtrinh::NguoiKiem},   {"CTTinh", &TCongtrinh::CTTinh},
    {"DVGocDai", &TCongtrinh::DVGocDai},     {"DVGocLuc", &TCongtrinh::DVGocLuc},
    {"DVMoiDai", &TCongtrinh::DVMoiDai},     {"DVMoiLuc", &TCongtrinh::DVMoiLuc},
    {"KieuBaiToan", &TCongtrinh::KieuBaiToan}, {"TTDH", &TCongtrinh::TTDH},
    {"FontName", &TCongtrinh::FontName},
};

// The eleven stored flags and their columns.
constexpr std::pair<const char*, bool TFlags::*> kFlagColumns[] = {
    {"Flgcokqtk_dam", &TFlags::KQTK_Dam},   {"Flgcokqtk_cot", &TFlags::KQTK_Cot},
    {"FlgCoSLTK", &TFlags::SLLTK},          {"FlgDaganTK", &TFlags::FlgDaganTK},
    {"FlgDaChayTK", &TFlags::FlgDaChayTK},  {"FlgCoSLCK", &TFlags::SLCK},
    {"FlgDaGanSLCK", &TFlags::FlgDaGanSLCK}, {"FlgCoSLTH", &TFlags::SLTH},
    {"FlgDaChayTH", &TFlags::FlgDaChayTH},  {"FlgCoBCTH", &TFlags::BCTH},
    {"FlgDaBoTriThep", &TFlags::FlgDaBoTriThep},
};

} // namespace

void writeProjInfors(db::Connection& c, TCongtrinh& ct, const ProjInforsCounts& counts,
                     const ProjInforsBeside& beside) {
    ct.PhienBan = kp::PhienBan;
    double caoChu = 0;
    parseNumber(formatNumber(ct.CaoChu), caoChu);

    std::vector<std::pair<const char*, db::DbValue>> row = {
        {"PhienBan", ct.PhienBan},
        {"TepVESK", noneIfEmpty(ct.TepVesk)},
        {"TepNoiluc", noneIfEmpty(ct.TepNoiLuc)},
        {"Tepsolieu", noneIfEmpty(ct.TepSoLieu)},
        {"HienThi", beside.HienThi},
        {"CaoChu", caoChu},
        {"SoToHop", counts.SoToHop},
        {"SoKieuTK", counts.SoKieuTK},
        {"SoTHTai", counts.SoTHTai},
        {"SoThanh", counts.SoThanh},
        {"SoTam", ct.SoTam},
        {"TCTKDam", ct.TCTK.Dam},
        {"TCTKCot", ct.TCTK.Cot},
        {"TCTKSan", ct.TCTK.San},
        {"TCTKThep", ct.TCTK.Thep},
        {"TCToHop", kTCToHopDaGhi},
        {"FlgSolieutohop", beside.CoSoLieuToHop},
        {"TrucKTtheoGridline", static_cast<int>(ct.TrucKTTheoGridline)},
        {"PPTinh", ct.PPTinhCot},
    };
    for (const auto& [column, field] : kTextColumns) row.emplace_back(column, ct.*field);
    for (const auto& [column, flag] : kFlagColumns) row.emplace_back(column, ct.Flag.*flag);
    // Column names come from the fixed list above; every value is bound.
    std::string names, marks;
    db::Params values;
    for (const auto& [name, value] : row) {
        names += (names.empty() ? "" : ", ") + std::string(name);
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(value);
    }
    c.execute("DELETE FROM ProjInfors");
    c.execute("INSERT INTO ProjInfors (" + names + ") VALUES (" + marks + ")", values);
}

int readProjInfors(db::Connection& c, TCongtrinh& ct, ProjInforsBeside& beside, ProjInforsLayout layout) {
    db::DataSet ds;
    ds.open(c, "SELECT * FROM ProjInfors");
    int rows = 0;
    for (; !ds.eof(); ds.next(), ++rows) {
        for (const auto& [column, field] : kTextColumns) ct.*field = requireText(ds, column);
        ct.TepNoiLuc = requireText(ds, "TepNoiluc");
        ct.TepSoLieu = requireText(ds, "Tepsolieu");

        beside.HienThi = requireInt(ds, "HienThi");

        ct.CaoChu = requireNumber(ds, "CaoChu");
        ct.SoToHop = requireCount(ds, "SoToHop");
        ct.SoKieuTK = requireCount(ds, "SoKieuTK");
        ct.SoTHTai = requireCount(ds, "SoTHTai");
        ct.SoThanh = requireCount(ds, "SoThanh");
        ct.SoTam = requireCount(ds, "SoTam");

        for (const auto& [column, flag] : kFlagColumns) ct.Flag.*flag = ds.yesNo(column);

        ct.TCTK.Dam = requireText(ds, "TCTKDam");
        ct.TCTK.Cot = requireText(ds, "TCTKCot");
        ct.TCTK.San = requireText(ds, "TCTKSan");
        ct.TCTK.Thep = requireText(ds, "TCTKThep");
        ct.TCTK.ToHop = requireText(ds, "TCToHop");

        beside.CoSoLieuToHop = ds.yesNo("FlgSolieutohop");
        ct.TrucKTTheoGridline = requireByte(ds, "TrucKTtheoGridline");
        ct.PPTinhCot = ds.yesNo("PPTinh");

        beside.CoTruongHopTai = ct.SoTHTai != 0;
        beside.CoSoLieuToHop = ct.SoToHop != 0;

        beside.THTaiHienHanh = requireByte(ds, "THTaiNow");

        if (layout == ProjInforsLayout::Current) {
            ct.PhienBan = requireNumber(ds, "PhienBan");
        } else if (ds.hasField("PhienBan") && !ds.fieldByName("PhienBan").isNull()) {
            ct.PhienBan = requireNumber(ds, "PhienBan");
        } else {
            ct.PhienBan = 4;
        }
    }
    return rows;
}

} // namespace kp
