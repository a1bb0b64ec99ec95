/*
 * Loads a structural model from the project database and hands it to automatic subdivision.
 * ChuanBiSoLieuPhanTich drives the readers in a fixed order: joints and supports come first, since
 * members look up their end joints in the list just built, then slab panels, slab sections and the
 * grid. The readers share the AnalysisModel they fill and the RunContext that gives the
 * connection, unit factors, section tables and log. Joints, supports, springs and members keep a
 * placeholder at index 0, so real records start at 1, while panels and slab sections start at 0. A
 * value that cannot be used raises IntakeError, which the driver turns into log lines and a false
 * result.
 */
#include "analysis/solver/Intake.h"
#include "shared/util/ThongBao.h"

#include "analysis/solver/Subdivision.h"
#include "analysis/solver/UnitDimensions.h"
#include "platform/ui/Notifier.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbRoutines.h"
#include "shared/model/ViTriTam.h"
#include "shared/util/ChuoiSo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace kp::solver {

namespace {

// Joined by plain decimal addition, not by merging digits: a stored 1110 becomes 111111 and a
// stored 0 becomes 110001.
constexpr int restraintCodeOffset = 110001; // added to every stored LKCung

// Gives the readers a connection they can dereference: a null one becomes an IntakeError, which
// ends up as a line in the log.
db::Connection* connectionOf(const RunContext& run) {
    if (run.KetNoiChay == nullptr)
        throw IntakeError("Không có kết nối tới cơ sở dữ liệu làm việc");
    return run.KetNoiChay;
}

void openQuery(db::DataSet& ds, const RunContext& run, const std::string& sql) {
    db::OpenSqlDataSet(ds, sql, connectionOf(run));
}

// Folds only a-z, without using the locale, so bytes of accented letters must match exactly. Both
// names must also end together: "JOINT" against "JOINT_I" stops after five characters with only
// the first one finished, and the result is false.
bool sameAsciiNameIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return i == a.size() && b[i] == '\0';
}

// "Select <columns> From <table>" with those of `wanted` that the table has (as it spells them): a reader
// of a wide table takes only the columns it reads. A column the table lacks is left out, so that reading
// it fails (or is skipped) as it would with "Select *"; with none of them found, "*".
std::string selectColumns(const RunContext& run, const char* table, std::initializer_list<const char*> wanted) {
    // The result follows the order of `wanted`, not that of the table. Callers append their own
    // "order by", which may name a column that is not selected, as ID is for Frames and ShellPro.
    const std::vector<std::string> stored = connectionOf(run)->fieldNames(table);
    std::string columns;
    for (const char* name : wanted)
        for (const std::string& column : stored)
            if (sameAsciiNameIgnoringCase(column, name)) {
                if (!columns.empty())
                    columns += ", ";
                columns += db::Connection::quoteIdentifier(column);
                // The first stored match is enough; going on could put the same column in the list
                // twice.
                break;
            }
    return "Select " + (columns.empty() ? std::string("*") : columns) + " From " + table;
}

// A whole number from a stored value: an integer, a real without fraction, or a text holding one.
bool toWholeNumber(const db::DbValue& v, int& out) {
    switch (v.type()) {
    case db::DbValue::Type::Integer:
        out = static_cast<int>(v.toInt());
        return true;
    case db::DbValue::Type::Real: {
        const double d = v.toDouble();
        // NaN is refused here too, because it compares unequal to everything, itself included.
        if (d != std::floor(d))
            return false;
        out = static_cast<int>(d);
        return true;
    }
    case db::DbValue::Type::Text: {
        std::string t = v.toString();
        // Only spaces and tabs around the number are forgiven; a text made of nothing else is
        // refused, not read as 0.
        const auto first = t.find_first_not_of(" \t");
        const auto last = t.find_last_not_of(" \t");
        if (first == std::string::npos)
            return false;
        t = t.substr(first, last - first + 1);
        // std::from_chars does not accept a leading plus sign, so "+12" has to lose it first.
        if (!t.empty() && t[0] == '+')
            t.erase(0, 1);
        int value = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        // The whole text must be consumed: "12a" stops at the letter and "12.0" at the point, so
        // both are refused, although a stored real 12.0 is accepted above. `out` keeps its old
        // value on failure.
        if (ec != std::errc() || end != t.data() + t.size())
            return false;
        out = value;
        return true;
    }
    default:
        return false;
    }
}

// For columns that must hold a joint name or code: unlike requireFinite, a blank text is an error
// here, so a caller that allows blanks has to test for them first, as DocDieuKienBien does for
// LKCung.
int requireWholeNumber(const db::DataSet& ds, const std::string& field, const char* table) {
    int value = 0;
    if (!toWholeNumber(ds.fieldByName(field), value))
        throw IntakeError(std::string("Bảng ") + table + ": giá trị " + field + " \"" +
                          ds.fieldByName(field).toString() + "\" không phải số nguyên");
    return value;
}

// Reads one item of the '@' lists in ShellPro; the table name is fixed in the message, so a reader
// of another table needs its own wording.
double requireNumber(const std::string& text, const char* what) {
    double value = 0.0;
    if (!kp::parseNumber(text, value) || !std::isfinite(value))
        throw IntakeError(std::string("Bảng ShellPro: ") + what + " \"" + text + "\" không phải số");
    return value;
}

// Only a missing column gives 0 without a check; when the column exists its value goes through
// requireFinite and can still stop the intake.
double optionalNumber(const db::DataSet& ds, const std::string& field, const char* table, const std::string& row) {
    return ds.hasField(field) ? requireFinite(ds, field, table, row) : 0.0;
}

// requireFinite for a field named by a literal, with the row's name (`rowName()`) made only when the value
// is not a finite number as stored: the big tables' readers would else make a text for every value.
template <class RowName>
double finiteField(const db::DataSet& ds, const char* field, const char* table, const RowName& rowName) {
    const db::DbValue& v = ds.fieldByName(field);
    double value = 0.0;
    if ((v.type() == db::DbValue::Type::Real || v.type() == db::DbValue::Type::Integer) && v.tryDouble(value) &&
        std::isfinite(value))
        return value;
    // Blanks, texts and non-finite numbers take this slower path, where requireFinite decides
    // between 0, a converted value and an error.
    return requireFinite(ds, field, table, rowName());
}

// The rows of `table` (for a reader that reads them once in order and needs their number first).
int rowCount(const RunContext& run, const char* table) {
    db::DataSet ds;
    openQuery(ds, run, std::string("Select count(*) From ") + table);
    // The count has no alias in the query, so it is fetched through the name of the first field,
    // whatever the database calls it.
    return static_cast<int>(ds.fieldByName(ds.fields().front().name).toInt());
}

} // namespace

// Blank cells count as 0, while anything present has to convert to a finite number. NaN and
// infinity are stopped here because they would spread through every later sum.
double requireFinite(const db::DataSet& ds, const std::string& field, const char* table, const std::string& row) {
    const db::DbValue& v = ds.fieldByName(field);
    if (v.isNull())
        return 0.0;
    // Settled before the conversion, so that a text of spaces gives 0 whatever tryDouble makes of
    // it.
    if (v.type() == db::DbValue::Type::Text && v.toString().find_first_not_of(" \t") == std::string::npos)
        return 0.0;
    double value = 0.0;
    if (v.type() == db::DbValue::Type::Blob || !v.tryDouble(value) || !std::isfinite(value))
        throw IntakeError(std::string("Bảng ") + table + ", " + row + ": giá trị " + field + " \"" + v.toString() +
                          "\" không phải số hữu hạn");
    return value;
}

bool DocNut(AnalysisModel& m, const RunContext& run) {
    // Read in one pass, without holding the rows.
    db::DataSet ds;
    ds.openForward(*connectionOf(run), selectColumns(run, "Joints", {"JOINT", "GLOBAL_X", "GLOBAL_Y", "GLOBAL_Z"}) +
                                           " order by GLOBAL_Z,GLOBAL_X,GLOBAL_Y");
    // Index 0 is a placeholder: DocPhanTu takes an index of 0 or less as "joint not found", so no
    // real joint may sit there.
    m.DsNut.assign(1, TNut{});
    m.TenNutMax = 0;
    // The joints are read forward only, so their number comes from a separate query; it detects an
    // empty table and sizes the list before the loop.
    const int rows = rowCount(run, "Joints");
    if (rows == 0)
        return false;
    const double g = unitFactor(run.HeSoDonViChay, stored::jointCoordinate);
    m.DsNut.reserve(static_cast<std::size_t>(rows) + 1);
    for (; !ds.eof(); ds.next()) {
        TNut n;
        n.Ten = requireWholeNumber(ds, "JOINT", "Joints");
        // Captures `n` by reference and is called only for a bad value, so the joint's name must
        // already be in n.Ten when a coordinate is read.
        const auto row = [&n] { return "nút " + std::to_string(n.Ten); };
        n.x = finiteField(ds, "GLOBAL_X", "Joints", row) * g;
        n.y = finiteField(ds, "GLOBAL_Y", "Joints", row) * g;
        n.z = finiteField(ds, "GLOBAL_Z", "Joints", row) * g;
        m.TenNutMax = std::max(m.TenNutMax, n.Ten);
        m.DsNut.push_back(std::move(n));
    }
    return m.DsNut.size() > 1;
}

// Fills fixed supports from the rows with Kieu = 1 and springs from those with Kieu = 0. Both keep
// the joint's name, not its index in DsNut, and no check is made here that the joint exists. The
// result tells only whether fixed supports were found; springs do not count.
bool DocDieuKienBien(AnalysisModel& m, const RunContext& run) {
    m.DsDKBien.assign(1, TDKBien{});
    m.DsLKdanhoi.assign(1, TLKdanhoi{});
    db::DataSet ds;
    openQuery(ds, run, "Select * From DieuKienBien where (Kieu = 1)");
    // Taken now because the same data set is reopened below for the springs, after which the count
    // would be theirs.
    const bool coDieuKienBien = ds.recordCount() > 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        TDKBien b;
        b.ten = requireWholeNumber(ds, "JOINT", "DieuKienBien");
        // An empty LKCung is the code 0 (ux, uy and rz restrained by the offset alone).
        b.kieu = (ds.text("LKCung").find_first_not_of(' ') == std::string::npos
                      ? 0
                      : requireWholeNumber(ds, "LKCung", "DieuKienBien")) +
                 restraintCodeOffset;
        m.DsDKBien.push_back(b);
    }
    openQuery(ds, run, "Select * From DieuKienBien where (Kieu = 0)");
    for (ds.first(); !ds.eof(); ds.next()) {
        TLKdanhoi s;
        s.ten = requireWholeNumber(ds, "JOINT", "DieuKienBien");
        const char* fields[6] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
        // Stiffnesses in the project's units: force per length along X, Y, Z; moment per radian about them.
        const double thang = unitFactor(run.HeSoDonViChay, stored::springTranslation);
        const double xoay = unitFactor(run.HeSoDonViChay, stored::springRotation);
        for (int k = 0; k < 6; ++k) {
            // An empty cell comes back as 0, which means free in that direction.
            const double k0 = requireFinite(ds, fields[k], "DieuKienBien", "nút " + std::to_string(s.ten));
            // A negative stiffness pushes the node away: the structure would be taken for a mechanism.
            if (k0 < 0)
                throw IntakeError("Liên kết đàn hồi của nút " + std::to_string(s.ten) + ": hệ số " + fields[k] + " = " +
                                  formatNumber(k0) + " âm; hệ số đàn hồi phải lớn hơn hoặc bằng 0 (0 là tự do)");
            // docung is filled from index 1: Fx goes to 1 and Mz to 6. The first three take the
            // translation factor, the last three the rotation factor.
            s.docung[static_cast<std::size_t>(k + 1)] = k0 * (k < 3 ? thang : xoay);
        }
        m.DsLKdanhoi.push_back(s);
    }
    return coDieuKienBien;
}

namespace {

// Members named by what keeps them out of the analysis: one line per fault, "<what> (thanh 5, 7)<rest>".
class LoiTheoThanh {
public:
    // Files member `thanh` under the fault made of the two texts, creating the fault when it is
    // new.
    void them(const std::string& truoc, const std::string& sau, int thanh) {
        // The control character between the parts keeps different pairs apart: without it "ab" +
        // "c" and "a" + "bc" would share one entry.
        const std::string khoa = truoc + '\x1f' + sau;
        // For a new fault the stored value is the index of the record pushed next; for a known one
        // emplace changes nothing and returns the old index. Indexes are kept because pointers
        // into m_loi would dangle when the vector grows.
        auto [it, moi] = m_viTri.emplace(khoa, m_loi.size());
        if (moi)
            m_loi.push_back({truoc, sau, {}, 0});
        Loi& l = m_loi[it->second];
        // The first 20 members are named and the rest only counted, which bounds the line: with 23
        // members, 20 are listed and the line ends with " và 3 thanh khác".
        if (l.thanh.size() < kSoThanhLietKe)
            l.thanh.push_back(thanh);
        else
            ++l.them;
    }
    bool rong() const { return m_loi.empty(); }
    // Lines come in the order the faults were first met, since the vector is walked and not the
    // unordered map.
    std::vector<std::string> cacDong() const {
        std::vector<std::string> dong;
        for (const Loi& l : m_loi) {
            std::string ds;
            for (int t : l.thanh)
                ds += (ds.empty() ? "" : ", ") + std::to_string(t);
            if (l.them > 0)
                ds += " và " + std::to_string(l.them) + " thanh khác";
            dong.push_back(l.truoc + " (thanh " + ds + ")" + l.sau);
        }
        return dong;
    }

private:
    static constexpr std::size_t kSoThanhLietKe = 20;
    struct Loi {
        std::string truoc, sau;
        std::vector<int> thanh;
        int them;
    };
    std::vector<Loi> m_loi;
    std::unordered_map<std::string, std::size_t> m_viTri;
};

} // namespace

// Builds the members in ID order. A joint value that is not a whole number stops the reading at
// once with a warning; other faults are collected so that one run names them together. Since a
// skipped row makes the result false, success means that row k sits at DsPhanTu[k].
bool DocPhanTu(AnalysisModel& m, const RunContext& run) {
    // Read in one pass, without holding the rows.
    db::DataSet ds;
    ds.openForward(*connectionOf(run),
                   selectColumns(run, "Frames", {"JOINT_I", "JOINT_J", "SECTION", "SoMCBaoCao", "ANPHA", "LOCAL_ANG"}) +
                       " order by ID");
    m.DsPhanTu.assign(1, TPtThanh{});
    m.SoPhanTu = rowCount(run, "Frames");
    if (m.SoPhanTu == 0)
        return false;
    m.DsPhanTu.reserve(static_cast<std::size_t>(m.SoPhanTu) + 1);
    const bool coAnpha = ds.hasField("ANPHA");
    const bool coLocalAng = ds.hasField("LOCAL_ANG");
    // Looks joints up in the model, so DocNut must have filled DsNut before this point.
    const NodeLookup nodes(m);
    // The section of the previous row and what was found for it: members come in runs of one section.
    std::string lastSection;
    int lastTd = -1;
    bool known = false;
    // Members that cannot be taken, by what is wrong, in the order first met; every one is named before the
    // step stops.
    LoiTheoThanh loi;
    int k = 0;
    for (; !ds.eof(); ds.next()) {
        // Counted before any check, so skipped rows keep their number and the messages still point
        // at the right row.
        ++k;
        int jointI = 0, jointJ = 0;
        if (!toWholeNumber(ds.fieldByName("JOINT_I"), jointI) || !toWholeNumber(ds.fieldByName("JOINT_J"), jointJ)) {
            ui::notifier().warning(kThongBao, "Phần tử: " + std::to_string(k) + " có lỗi.");
            return false;
        }
        TPtThanh e;
        e.Ten = e.tencu = e.TenPTMe = k;
        e.Nutd = nodes.TimNut(jointI);
        e.Nutc = nodes.TimNut(jointJ);
        // One missing joint is reported per member; when both ends are missing, it is the start.
        if (e.Nutd <= 0 || e.Nutc <= 0) {
            loi.them("Nút " + std::to_string(e.Nutd <= 0 ? jointI : jointJ) + " không tồn tại", "", k);
            continue;
        }
        const TNut& a = m.DsNut[static_cast<std::size_t>(e.Nutd)];
        const TNut& b = m.DsNut[static_cast<std::size_t>(e.Nutc)];
        // The comparison is exact: it catches a member with the same joint at both ends, or two
        // joints with identical coordinates, but not one that is merely very short.
        if (a.x == b.x && a.y == b.y && a.z == b.z) {
            // a member of zero length has no direction and no stiffness
            loi.them("Hai đầu của thanh trùng nhau", "", k);
            continue;
        }
        e.Release = {0, 111111, 111111};
        e.Mabtdp = 0;
        const db::DbValue& section = ds.fieldByName("SECTION");
        // The lookup is repeated unless the previous SECTION was a text and this one is the same
        // text. A value of another type, such as null, is looked up on its own row and forces a
        // new lookup on the next.
        if (!known || section.type() != db::DbValue::Type::Text || section.toString() != lastSection) {
            lastSection = section.toString();
            lastTd = TimTietDienThanh(run, lastSection);
            known = section.type() == db::DbValue::Type::Text;
        }
        e.td = lastTd;
        if (e.td < 0) {
            if (section.isNull() || lastSection.empty() || lastSection == "CG") // the empty-value marker
                loi.them("Thanh chưa có tiết diện", "", k);
            else
                loi.them("Tiết diện " + lastSection, " không tồn tại", k);
            continue;
        }
        const TTDienThanh& properties = run.sections[static_cast<std::size_t>(e.td)];
        e.vl = TimVatLieu(run, properties.VatLieu);
        e.tk = TimKieuThietKe(run, properties.TenTK);
        // Material and design type are both checked before the row is skipped, so a member lacking
        // both appears under two faults.
        if (e.vl < 0)
            loi.them("Tiết diện " + properties.ten, " có vật liệu \"" + properties.VatLieu + "\" không tồn tại", k);
        if (e.tk < 0) {
            if (properties.TenTK.empty())
                loi.them("Tiết diện " + properties.ten, " chưa có kiểu thiết kế", k);
            else
                loi.them("Tiết diện " + properties.ten,
                         " có kiểu thiết kế \"" + properties.TenTK + "\" không tồn tại", k);
        }
        if (e.vl < 0 || e.tk < 0)
            continue;
        e.Smc = static_cast<int>(ds.integer("SoMCBaoCao"));
        // The member's local angle in degrees: the program's own column, else the imported one.
        const auto row = [k] { return "phần tử " + std::to_string(k); };
        double beta = coAnpha ? finiteField(ds, "ANPHA", "Frames", row) : 0.0;
        // 0 or blank in ANPHA counts as not set: ANPHA 0 with LOCAL_ANG 30 gives 30, while ANPHA
        // 15 with LOCAL_ANG 30 keeps 15.
        if (beta == 0.0 && coLocalAng)
            beta = finiteField(ds, "LOCAL_ANG", "Frames", row);
        e.Beta = {0.0, beta, 0.0, 0.0};
        e.Rigid = {0.0, 0.0, 0.0};
        m.DsPhanTu.push_back(e);
    }
    // The collected faults go to the log before the caller adds its general line about the
    // members.
    if (!loi.rong()) {
        for (const std::string& dong : loi.cacDong())
            run.addchuoi(" " + dong);
        return false;
    }
    return true;
}

// An empty table is no fault: the list stays empty and the result is true. Coordinates and loads
// are kept as stored, with no unit factor applied here.
bool DocSan(AnalysisModel& m, const RunContext& run) {
    m.DsTam.clear();
    db::DataSet ds;
    openQuery(ds, run,
              selectColumns(run, "ShellPro",
                            {"Ten", "TietDien", "KieuSan", "TamShellX", "TamShellY", "DinhSan", "DinhOffsetX",
                             "DinhOffsetY", "TaiSan"}) +
                  " order by ID");
    m.DsTam.reserve(static_cast<std::size_t>(ds.recordCount()));
    for (ds.first(); !ds.eof(); ds.next()) {
        TShell p;
        p.Ten = static_cast<int>(ds.integer("Ten"));
        p.TD = ds.text("TietDien");
        p.kieusan = static_cast<std::uint8_t>(ds.integer("KieuSan"));
        p.TamShell.x = requireFinite(ds, "TamShellX", "ShellPro", "tấm " + std::to_string(p.Ten));
        p.TamShell.y = requireFinite(ds, "TamShellY", "ShellPro", "tấm " + std::to_string(p.Ten));
        // The corners are joint names joined by '@': "12@15@18@14" gives four, in drawing order.
        for (const std::string& item : kp::TachChuoi('@', ds.text("DinhSan"))) {
            const double v = requireNumber(item, "DinhSan");
            // Items are parsed as reals and then tested, so "12.0" passes and "12.5" is refused.
            if (v != std::floor(v))
                throw IntakeError("Bảng ShellPro: DinhSan \"" + item + "\" không phải số nguyên");
            p.DinhSan.push_back(static_cast<int>(v));
        }
        const std::vector<std::string> xs = kp::TachChuoi('@', ds.text("DinhOffsetX"));
        const std::vector<std::string> ys = kp::TachChuoi('@', ds.text("DinhOffsetY"));
        // Offsets are taken only when both lists have items; if either is empty the panel simply
        // has none. Otherwise X and Y are paired by position, so their lengths must agree.
        if (!xs.empty() && !ys.empty()) {
            if (xs.size() != ys.size())
                throw IntakeError("Bảng ShellPro: số toạ độ X và Y của tấm " + std::to_string(p.Ten) +
                                  " không bằng nhau");
            for (std::size_t i = 0; i < xs.size(); ++i)
                p.DinhOffSet.push_back(KDiem{requireNumber(xs[i], "DinhOffsetX"), requireNumber(ys[i], "DinhOffsetY"), 0.0});
        }
        for (const std::string& item : kp::TachChuoi('@', ds.text("TaiSan")))
            p.TT_S.push_back(TTaiSan{requireNumber(item, "TaiSan")});
        m.DsTam.push_back(std::move(p));
    }
    return true;
}

bool DocTietDienSan(AnalysisModel& m, const RunContext& run) {
    db::DataSet ds;
    openQuery(ds, run, "Select * From BangTietDienSanZRM");
    m.DsTDSan.clear();
    // False means no slab sections, which the driver does not treat as a failure: a structure may
    // consist of members only.
    if (ds.recordCount() == 0)
        return false;
    // Thickness and offset in metres, as the member sections.
    const double g = unitFactor(run.HeSoDonViChay, stored::slabThickness);
    for (ds.first(); !ds.eof(); ds.next()) {
        TTietDienSan s;
        s.TenTietDien = ds.text("TenTietDien");
        s.KieuTK = ds.text("KieuThietke");
        const std::string row = "tiết diện " + s.TenTietDien;
        // With a factor of 0.001, for example, a stored 200 becomes 0.2.
        s.ChieuDay = requireFinite(ds, "ChieuDay", "BangTietDienSanZRM", row) * g;
        s.LoaiVL = ds.text("Loaivatlieu");
        s.DoLechSan = optionalNumber(ds, "Dolechsan", "BangTietDienSanZRM", row) * g;
        m.DsTDSan.push_back(std::move(s));
    }
    return true;
}

namespace {

// The project's axes and storeys, to name places in messages; a project without its grid table, or with
// rows that cannot be read, has none (nothing else depends on them).
void docLuoi(AnalysisModel& m, const RunContext& run) {
    m.trucX.clear();
    m.trucY.clear();
    m.tang.clear();
    if (!db::TableExists(connectionOf(run), "GridLines"))
        return;
    try {
        db::DataSet ds;
        // Sorted by coordinate, so the storeys and both axis lists come out in ascending order
        // when the factor is positive.
        openQuery(ds, run, "SELECT * FROM GridLines ORDER BY GridCoord");
        const double g = unitFactor(run.HeSoDonViChay, stored::jointCoordinate);
        for (ds.first(); !ds.eof(); ds.next()) {
            const std::string huong = ds.text("GridDir");
            const std::string ten = ds.text("Tentruc");
            const double toaDo = ds.number("GridCoord") * g;
            // An unusable coordinate drops only its own row; an exception drops the whole grid,
            // below.
            if (!std::isfinite(toaDo))
                continue;
            // Z rows become storeys; of the others, X goes to trucX and any remaining direction to
            // trucY.
            if (huong == "Z" || huong == "z") {
                KTang t;
                t.TenTang = ten;
                t.ToaDo = toaDo;
                m.tang.push_back(std::move(t));
                continue;
            }
            KTrucKT t;
            t.TenKT = ten;
            t.ToaDo = toaDo;
            t.TrucChinh = ds.text("KieuTruc") == "Trục chính"; // as the project writes a main axis
            (huong == "X" || huong == "x" ? m.trucX : m.trucY).push_back(std::move(t));
        }
    } catch (const std::exception&) {
        // Rows read before the failure are dropped as well, so messages fall back to elevations
        // instead of using half a grid. The exception ends here because the grid only serves to
        // name places.
        m.trucX.clear();
        m.trucY.clear();
        m.tang.clear();
    }
}

} // namespace

// Names a panel by its number, its storey or elevation, and the axes around its centre when
// TrucQuanhDiem finds some.
std::string TenTamTrongNhatKy(const AnalysisModel& m, int ten, double z, const KDiem& tam) {
    std::string tang;
    // A storey matches within 1e-3 of the elevation. The loop runs on after a match, so the last
    // named storey within that distance wins.
    for (const KTang& t : m.tang)
        if (std::fabs(t.ToaDo - z) < 1e-3 && !t.TenTang.empty())
            tang = t.TenTang;
    std::string text = "ô sàn " + std::to_string(ten) + " ở " + (tang.empty() ? "cao độ " + formatNumber(z) + " m" : tang);
    const std::string truc = TrucQuanhDiem(m.trucX, m.trucY, tam.x, tam.y, 1e-3);
    if (!truc.empty())
        text += " (" + truc + ")";
    return text;
}

std::string DongTaiBoSot(const AnalysisModel& m, const RunContext& run, const PanelLeftOut& p) {
    const double toTonnesPerSquareMetre = unitFactor(run.HeSoDonViChay, stored::slabLoad);
    std::string tai;
    for (std::size_t r = 0; r < p.leftOut.size(); ++r) {
        // Rounded to three decimals before the test, so a remainder of 0.0004 T counts as zero and
        // is not listed. When no case is left, the line speaks of self-weight only.
        const double t = std::round(p.leftOut[r] * toTonnesPerSquareMetre * 1000) / 1000;
        if (t == 0)
            continue;
        // A case without an entry in loadCases is named by its number counted from 1.
        const std::string ten = r < run.loadCases.size() ? run.loadCases[r].Chuoitentai : std::to_string(r + 1);
        tai += (tai.empty() ? "" : "; ") + ten + " " + formatNumber(t) + " T";
    }
    // The area is shared out on the polygons' own area, the whole measured on the drawn outline, a little
    // inside the beam lines: the share is at most the whole.
    const double phan = p.whole > 0 ? std::min(100.0, std::round(p.area / p.whole * 1000) / 10) : 100;
    // The percentage has one decimal: 3 m² left out of 8 m² gives 37.5. A takenBy of 0 means that
    // no other loaded panel covers the part, which selects the second wording.
    return "   Tải trọng của " + TenTamTrongNhatKy(m, p.Ten, p.z, p.centre) + " không được tính trên " +
           formatNumber(std::round(p.area * 1000) / 1000) + " m² (" + formatNumber(phan) + "% diện tích): phần đó " +
           (p.takenBy != 0 ? "nằm trong ô sàn nhận tải trọng của ô sàn " + std::to_string(p.takenBy)
                           : "nằm trong ô sàn không nhận tải trọng") +
           "; tải trọng bỏ ra: " + (tai.empty() ? "chỉ trọng lượng bản thân" : tai);
}

std::string DongTaiPhanBoRong(const AnalysisModel& m, const PanelSpread& p) {
    std::string nut;
    for (int ten : p.corners)
        nut += (nut.empty() ? "" : ", ") + std::to_string(ten);
    // One percentage serves as both the covered share and the load factor: with 9 m² drawn in a 12
    // m² cell it is 75, and 12 m² at 75% of the load carries the same total as 9 m² at full load.
    // An area of 0 gives 100 and avoids the division.
    const double phan = p.area > 0 ? std::round(p.covered / p.area * 1000) / 10 : 100;
    return "   Tải trọng của " + TenTamTrongNhatKy(m, p.Ten, p.z, p.centre) + " được phân bố trên cả ô " +
           formatNumber(std::round(p.area * 1000) / 1000) + " m² giới hạn bởi các thanh qua các nút " + nut +
           ", trong đó chỉ " + formatNumber(std::round(p.covered * 1000) / 1000) + " m² (" + formatNumber(phan) +
           "% diện tích) có ô sàn đã vẽ: ô đó nhận " + formatNumber(phan) +
           "% tải trọng trên mỗi m², để tổng tải trọng không vượt quá tải trọng đã vẽ";
}

// Returns true only when every required step succeeded; after false the model may be partly filled
// and should not be analysed.
bool ChuanBiSoLieuPhanTich(AnalysisModel& m, const RunContext& run, const std::function<void()>& nodesRead) {
    m = AnalysisModel{};
    run.addchuoi(DongChuanBiSoLieu);
    // Names the step in progress and is moved on before each stage, so the catch block logs the
    // line that fits. A new step needs its own assignment, or its errors appear under the previous
    // one.
    const char* failureLine = LoiSoLieuNut;
    try {
        const bool nut = DocNut(m, run);
        // Supports are read before the joint result is tested, so an error in their table is
        // reported under the joints' failure line.
        DocDieuKienBien(m, run);
        if (!nut) {
            run.addchuoi(LoiSoLieuNut);
            return false;
        }
        // The callback is optional and runs once joints and supports are in place but before any
        // member is read; an exception from it ends the intake like a reader's own.
        if (nodesRead)
            nodesRead();
        failureLine = LoiSoLieuThanh;
        if (!DocPhanTu(m, run)) {
            run.addchuoi(LoiSoLieuThanh);
            return false;
        }
        failureLine = LoiSoLieuSan;
        DocSan(m, run);
        DocTietDienSan(m, run);
        // Has to precede the messages below, which name panels by storey and axes.
        docLuoi(m, run);
        failureLine = LoiChiaPhanTu;
        // The panel lists reported below are filled during this step, so the two loops must stay
        // after it.
        if (!TuDongChiaPhanTu(m)) {
            run.addchuoi(LoiChiaPhanTu);
            return false;
        }
        for (const PanelLeftOut& p : m.panelsLeftOut)
            run.addchuoi(DongTaiBoSot(m, run, p));
        for (const PanelSpread& p : m.panelsSpread)
            run.addchuoi(DongTaiPhanBoRong(m, p));
    } catch (const std::exception& e) {
        // The general line comes first and the exception's own text is indented beneath it.
        run.addchuoi(failureLine);
        run.addchuoi(std::string("   ") + e.what());
        return false;
    }
    return true;
}

} // namespace kp::solver
