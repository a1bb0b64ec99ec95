#include "shared/project/ProjInfors.h"

#include "shared/Version.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/util/ChuoiSo.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace kp {

namespace {

std::string noneIfEmpty(const std::string& s) { return s.empty() ? std::string("None") : s; }

double requireNumber(const db::DataSet& ds, const char* column) {
    const db::DbValue& v = ds.fieldByName(column);
    double d = 0;
    if (v.isNull() || !v.tryDouble(d))
        db::raiseError(std::string("Giá trị không đọc được thành số ở cột ") + column + " của bảng ProjInfors");
    return d;
}

int requireInt(const db::DataSet& ds, const char* column) {
    return static_cast<int>(std::llround(requireNumber(ds, column)));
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
        {"TCToHop", "TCVN 2737-95"},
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
        for (const auto& [column, field] : kTextColumns) ct.*field = ds.text(column);
        ct.TepNoiLuc = ds.text("TepNoiluc");
        ct.TepSoLieu = ds.text("Tepsolieu");

        beside.HienThi = requireInt(ds, "HienThi");

        ct.CaoChu = requireNumber(ds, "CaoChu");
        ct.SoToHop = requireInt(ds, "SoToHop");
        ct.SoKieuTK = requireInt(ds, "SoKieuTK");
        ct.SoTHTai = requireInt(ds, "SoTHTai");
        ct.SoThanh = requireInt(ds, "SoThanh");
        ct.SoTam = requireInt(ds, "SoTam");

        for (const auto& [column, flag] : kFlagColumns) ct.Flag.*flag = ds.yesNo(column);

        ct.TCTK.Dam = ds.text("TCTKDam");
        ct.TCTK.Cot = ds.text("TCTKCot");
        ct.TCTK.San = ds.text("TCTKSan");
        ct.TCTK.Thep = ds.text("TCTKThep");
        ct.TCTK.ToHop = ds.text("TCToHop");

        beside.CoSoLieuToHop = ds.yesNo("FlgSolieutohop");
        ct.TrucKTTheoGridline = static_cast<std::uint8_t>(requireInt(ds, "TrucKTtheoGridline"));
        ct.PPTinhCot = ds.yesNo("PPTinh");

        beside.CoTruongHopTai = ct.SoTHTai != 0;
        beside.CoSoLieuToHop = ct.SoToHop != 0;

        beside.THTaiHienHanh = static_cast<std::uint8_t>(requireInt(ds, "THTaiNow"));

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
