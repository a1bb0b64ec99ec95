#include "analysis/design/RunIntake.h"

#include "analysis/solver/RunDataIntake.h"
#include "platform/ui/Notifier.h"
#include "shared/util/ThongBao.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbRoutines.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/InputLimits.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <sstream>

namespace kp::design {

namespace {

bool refuse(const std::string& text) {
    ui::notifier().warning(kThongBao, text);
    return false;
}

// Reads of ProjInfors that tolerate an older layout without the column.
struct RowReader {
    const db::DataSet& ds;
    std::string text(const char* name) const { return ds.hasField(name) ? ds.text(name) : std::string(); }
    double number(const char* name) const { return ds.hasField(name) ? ds.number(name) : 0.0; }
    int integer(const char* name) const { return ds.hasField(name) ? static_cast<int>(ds.integer(name)) : 0; }
    bool yesNo(const char* name) const { return ds.hasField(name) && ds.yesNo(name); }
};

void readProject(db::Connection& c, TCongtrinh& ct) {
    ct = TCongtrinh{};
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "Select * From ProjInfors", &c);
    if (ds.recordCount() == 0)
        return;
    const RowReader r{ds};
    ct.TenCT = r.text("TenCT");
    ct.DDXD = r.text("DDXD");
    ct.ChuDT = r.text("ChuDT");
    ct.NguoiTinh = r.text("NguoiTinh");
    ct.NguoiKiem = r.text("NguoiKiem");
    ct.TepVesk = r.text("TepVESK");
    ct.TepNoiLuc = r.text("TepNoiluc");
    ct.TepSoLieu = r.text("Tepsolieu");
    ct.CTTinh = r.text("CTTinh");
    ct.DVGocDai = r.text("DVGocDai");
    ct.DVGocLuc = r.text("DVGocLuc");
    ct.DVMoiDai = r.text("DVMoiDai");
    ct.DVMoiLuc = r.text("DVMoiLuc");
    ct.KieuBaiToan = r.text("KieuBaiToan");
    ct.TTDH = r.text("TTDH");
    ct.CaoChu = r.number("CaoChu");
    ct.FontName = r.text("FontName");
    ct.SoToHop = r.integer("SoToHop");
    ct.SoKieuTK = r.integer("SoKieuTK");
    ct.SoTHTai = r.integer("SoTHTai");
    ct.SoThanh = r.integer("SoThanh");
    ct.SoTam = r.integer("SoTam");
    ct.Flag.KQTK_Dam = r.yesNo("FlgCoKQTK_Dam");
    ct.Flag.KQTK_Cot = r.yesNo("FlgCoKQTK_Cot");
    ct.Flag.SLLTK = r.yesNo("FlgCoSLTK");
    ct.Flag.FlgDaganTK = r.yesNo("FlgDaganTK");
    ct.Flag.FlgDaChayTK = r.yesNo("FlgDaChayTK");
    ct.Flag.SLCK = r.yesNo("FlgCoSLCK");
    ct.Flag.FlgDaGanSLCK = r.yesNo("FlgDaGanSLCK");
    ct.Flag.SLTH = r.yesNo("FlgCoSLTH");
    ct.Flag.FlgDaChayTH = r.yesNo("FlgDaChayTH");
    ct.Flag.BCTH = r.yesNo("FlgCoBCTH");
    ct.Flag.FlgDaBoTriThep = r.yesNo("FlgDaBoTriThep");
    ct.TCTK.Dam = r.text("TCTKDam");
    ct.TCTK.Cot = r.text("TCTKCot");
    ct.TCTK.San = r.text("TCTKSan");
    ct.TCTK.Thep = r.text("TCTKThep");
    ct.TCTK.ToHop = r.text("TCToHop");
    ct.TrucKTTheoGridline = static_cast<std::uint8_t>(r.integer("TrucKTtheoGridline"));
    ct.PPTinhCot = r.yesNo("PPTinh");
}

// Rows of a table of the working database (0 when the table is missing). Table names are constants.
int rowCount(db::Connection& c, const char* table) {
    if (!db::TableExists(&c, table))
        return 0;
    return static_cast<int>(c.scalar(std::string("SELECT count(*) FROM ") + table).toInt());
}

// The project's counts as the run log shows them: members, combinations (chosen or not) and design types,
// taken from their tables. The counts ProjInfors keeps are written at a save and may be missing or stale
// in a working database prepared otherwise.
void countProject(db::Connection& c, TCongtrinh& ct) {
    ct.SoThanh = rowCount(c, "Frames");
    ct.SoToHop = rowCount(c, "BangSLTHop");
    ct.SoKieuTK = rowCount(c, "BangSLTK");
}

// The first number of a design type that a design cannot use, as the refusal that names the design type,
// the section using it and the value with its range; the empty text when all lie within the ranges the
// design-type editor keeps (a project saved by an older version, or written otherwise, may hold any).
// Without it a factor γb of 0 stops the run blaming the material, and a γb of 0.001 or a minimum ratio of
// 100,000 % gives a run whose every result means nothing.
std::string soLieuKieuThietKeNgoaiKhoang(const solver::KSoLieuThietKeThanh& type, const solver::TTDienThanh& s) {
    struct So {
        const char* ten;
        double value;
        double tu, den;
        const char* donVi;
        bool tuLoaiTru;
    };
    const bool cot = type.Kieutk != solver::KieuThietKeDam;
    // The ratio and the diameter back in the units they were typed in, without the rounding of the run's
    // own units (5 % is 0.05 × 100).
    const auto goc = [](double v) { return std::isfinite(v) ? std::round(v * 1e9) / 1e9 : v; };
    const So cacSo[] = {
        {"Hệ số ĐK làm việc của BT γb", type.HSDKLV, MinConcreteWorkingFactor, MaxConcreteWorkingFactor, "", false},
        {"Hàm lượng thép tối thiểu", goc(type.Muymin * 100.0), 0, MaxMinimumSteelRatioPercent, " %", false},
        {"Đường kính thép đai", goc(type.Dktd * 1000.0), MinBarDiameter, MaxBarDiameter, " mm", false},
        {"Số nhánh thép đai", static_cast<double>(type.Sntd), 1, MaxStirrupLegs, "", false},
        {"Hệ số chiều dài tính toán ψ", cot ? type.muyX : 1.0, 0, MaxEffectiveLengthFactor, "", true},
    };
    for (const So& x : cacSo) {
        const bool duoi = x.tuLoaiTru ? !(x.value > x.tu) : !(x.value >= x.tu);
        if (!duoi && x.value <= x.den)
            continue;
        // Up to 15 digits, whole numbers without an exponent below 1e15 (100000, not 1e+05).
        const auto so = [](double v) {
            std::ostringstream o;
            o << std::setprecision(15) << v;
            return o.str();
        };
        return "Kiểu thiết kế \"" + type.TenTK + "\" của tiết diện \"" + s.ten + "\": " + x.ten + " = " + so(x.value) +
               x.donVi + ", phải " + (x.tuLoaiTru ? "lớn hơn " : "từ ") + so(x.tu) +
               (x.tuLoaiTru ? " và nhỏ hơn hoặc bằng " : " đến ") + so(x.den) + x.donVi +
               ". Vui lòng sửa kiểu thiết kế (Định nghĩa thiết kế thanh)!";
    }
    return {};
}

// A section that members use, whose design type holds a number no design can use (above), or puts the bar
// centres at half its smaller side or further from the faces (at its radius or further on a round
// section), which leaves no lever arm between its two steel faces: every station of its members would come
// out "P/H". The refusal of the first such section, or the empty text. Lengths are shown in cm, the unit in
// which the design type's distance is typed.
std::string kieuThietKeKhongDungDuoc(db::Connection& c, const solver::RunContext& run) {
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "Select Distinct SECTION From Frames", &c);
    for (ds.first(); !ds.eof(); ds.next()) {
        const int td = solver::TimTietDienThanh(run, ds.text("SECTION"));
        // A member without a known section, or a section without a known design type, is refused by the
        // analysis intake.
        if (td < 0)
            continue;
        const solver::TTDienThanh& s = run.sections[static_cast<std::size_t>(td)];
        const int tk = solver::TimKieuThietKe(run, s.TenTK);
        if (tk < 0)
            continue;
        const solver::KSoLieuThietKeThanh& type = run.designTypes[static_cast<std::size_t>(tk)];
        if (std::string loi = soLieuKieuThietKeNgoaiKhoang(type, s); !loi.empty())
            return loi;
        const bool tron = s.ktd == solver::KieuTietDienTron;
        if (s.ktd != solver::KieuTietDienChuNhat && !tron)
            continue;
        const double half = (tron ? s.kthuoc[1] : std::min(s.kthuoc[1], s.kthuoc[2])) / 2.0;
        if (type.a < half)
            continue;
        const auto cm = [](double m) { return formatNumber(std::round(m * 1e6) / 1e4); };
        return "Tiết diện \"" + s.ten + "\": khoảng cách từ tâm cốt thép đến mép của kiểu thiết kế \"" +
               type.TenTK + "\" (" + cm(type.a) + " cm) không nhỏ hơn " +
               (tron ? "bán kính của tiết diện (" + cm(half) : "một nửa cạnh nhỏ của tiết diện (" + cm(2.0 * half)) +
               " cm). Vui lòng kiểm tra lại!";
    }
    return {};
}

} // namespace

bool DocSoLieuCongTrinh(RunState& st) {
    if (!std::filesystem::is_regular_file(st.workingDatabase))
        return refuse("Không tìm thấy cơ sở dữ liệu của công trình: " + st.workingDatabase);
    // Serialized: the combination step's report tables are written through it on a thread of their own
    // while the step's thread goes on using it.
    st.connection = db::Connection::open(st.workingDatabase, db::OpenMode::ReadWrite, db::Threading::Serialized);
    db::Connection& c = *st.connection;
    st.context.TepCSDLChay = st.workingDatabase;
    st.context.TepCongTrinhChay = st.projectFile;

    const bool analysisData = solver::DocSoLieuChay(c, st.context);
    if (st.context.loadCases.empty())
        return refuse("Công trình chưa có trường hợp tải nào. Vui lòng kiểm tra lại!");

    db::DataSet ds;
    db::OpenSqlDataSet(ds, "select tenth, thanhphan From BangSLTHop Where (chon <> 0)", &c);
    if (ds.recordCount() == 0)
        return refuse("Chưa chọn tổ hợp tải trọng nào để tính toán. Vui lòng kiểm tra lại!");
    st.combinations.assign(1, Knhomtai{});
    for (ds.first(); !ds.eof(); ds.next()) {
        Knhomtai k;
        k.chnt = ds.text("tenth");
        CombinationParse p = parseCombinationText(k.chnt, ds.text("thanhphan"), st.context.loadCases);
        if (!p.ok)
            return refuse(p.message);
        k.dstai = std::move(p.terms);
        k.stht = static_cast<int>(k.dstai.size());
        st.combinations.push_back(std::move(k));
    }
    ds.close();

    readProject(c, st.project);
    countProject(c, st.project);

    if (!analysisData) {
        if (st.context.HeSoDonViChay.HeSoDai == 0.0)
            return refuse("Đơn vị tính của công trình không hợp lệ: " + st.project.DVMoiLuc + "-" +
                          st.project.DVMoiDai + ". Vui lòng kiểm tra lại!");
        if (st.context.materials.empty())
            return refuse("Công trình chưa có vật liệu nào. Vui lòng kiểm tra lại!");
        if (st.context.sections.empty())
            return refuse("Công trình chưa có tiết diện thanh nào. Vui lòng kiểm tra lại!");
        return refuse("Công trình chưa có kiểu thiết kế nào. Vui lòng kiểm tra lại!");
    }
    if (const std::string loi = kieuThietKeKhongDungDuoc(c, st.context); !loi.empty())
        return refuse(loi);

    return true;
}

} // namespace kp::design
