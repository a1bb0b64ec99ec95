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

} // namespace

void writeProjInfors(db::Connection& c, TCongtrinh& ct, const ProjInforsCounts& counts,
                     const ProjInforsBeside& beside) {
    ct.PhienBan = kp::PhienBan;
    double caoChu = 0;
    parseNumber(formatNumber(ct.CaoChu), caoChu);

    const TFlags& f = ct.Flag;
    const std::vector<std::pair<const char*, db::DbValue>> row = {
        {"PhienBan", ct.PhienBan},
        {"TenCT", ct.TenCT},
        {"DDXD", ct.DDXD},
        {"ChuDT", ct.ChuDT},
        {"NguoiTinh", ct.NguoiTinh},
        {"NguoiKiem", ct.NguoiKiem},
        {"CTTinh", ct.CTTinh},
        {"DVGocDai", ct.DVGocDai},
        {"DVGocLuc", ct.DVGocLuc},
        {"DVMoiDai", ct.DVMoiDai},
        {"DVMoiLuc", ct.DVMoiLuc},
        {"KieuBaiToan", ct.KieuBaiToan},
        {"TTDH", ct.TTDH},
        {"FontName", ct.FontName},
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
        {"Flgcokqtk_dam", f.KQTK_Dam},
        {"Flgcokqtk_cot", f.KQTK_Cot},
        {"FlgCoSLTK", f.SLLTK},
        {"FlgDaganTK", f.FlgDaganTK},
        {"FlgDaChayTK", f.FlgDaChayTK},
        {"FlgCoSLCK", f.SLCK},
        {"FlgDaGanSLCK", f.FlgDaGanSLCK},
        {"FlgCoSLTH", f.SLTH},
        {"FlgDaChayTH", f.FlgDaChayTH},
        {"FlgCoBCTH", f.BCTH},
        {"FlgDaBoTriThep", f.FlgDaBoTriThep},
        {"TCTKDam", ct.TCTK.Dam},
        {"TCTKCot", ct.TCTK.Cot},
        {"TCTKSan", ct.TCTK.San},
        {"TCTKThep", ct.TCTK.Thep},
        {"TCToHop", "TCVN 2737-95"},
        {"FlgSolieutohop", beside.CoSoLieuToHop},
        {"TrucKTtheoGridline", static_cast<int>(ct.TrucKTTheoGridline)},
        {"PPTinh", ct.PPTinhCot},
    };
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
        ct.TenCT = ds.text("TenCT");
        ct.DDXD = ds.text("DDXD");
        ct.ChuDT = ds.text("ChuDT");
        ct.NguoiTinh = ds.text("NguoiTinh");
        ct.NguoiKiem = ds.text("NguoiKiem");
        ct.TepNoiLuc = ds.text("TepNoiluc");
        ct.TepSoLieu = ds.text("Tepsolieu");
        ct.CTTinh = ds.text("CTTinh");
        ct.DVGocDai = ds.text("DVGocDai");
        ct.DVGocLuc = ds.text("DVGocLuc");
        ct.DVMoiDai = ds.text("DVMoiDai");
        ct.DVMoiLuc = ds.text("DVMoiLuc");

        beside.HienThi = requireInt(ds, "HienThi");

        ct.KieuBaiToan = ds.text("KieuBaiToan");
        ct.TTDH = ds.text("TTDH");
        ct.CaoChu = requireNumber(ds, "CaoChu");
        ct.FontName = ds.text("FontName");
        ct.SoToHop = requireInt(ds, "SoToHop");
        ct.SoKieuTK = requireInt(ds, "SoKieuTK");
        ct.SoTHTai = requireInt(ds, "SoTHTai");
        ct.SoThanh = requireInt(ds, "SoThanh");
        ct.SoTam = requireInt(ds, "SoTam");

        TFlags& f = ct.Flag;
        f.KQTK_Dam = ds.yesNo("Flgcokqtk_dam");
        f.KQTK_Cot = ds.yesNo("Flgcokqtk_cot");
        f.SLLTK = ds.yesNo("FlgCoSLTK");
        f.FlgDaganTK = ds.yesNo("FlgDaganTK");
        f.FlgDaChayTK = ds.yesNo("FlgDaChayTK");
        f.SLCK = ds.yesNo("FlgCoSLCK");
        f.FlgDaGanSLCK = ds.yesNo("FlgDaGanSLCK");
        f.SLTH = ds.yesNo("FlgCoSLTH");
        f.FlgDaChayTH = ds.yesNo("FlgDaChayTH");
        f.BCTH = ds.yesNo("FlgCoBCTH");
        f.FlgDaBoTriThep = ds.yesNo("FlgDaBoTriThep");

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
