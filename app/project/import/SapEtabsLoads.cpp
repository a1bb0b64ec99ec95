// The loads of a SAP2000/ETABS export: the original geometry, the node, frame and area loads of each load
// case read from the source copy into the project.

#include "app/project/import/NhapSapEtabs.h"

#include "app/project/import/SapEtabsChecks.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbRoutines.h"
#include "shared/model/DaoDauThanh.h"
#include "shared/util/InputLimits.h"
#include "shared/util/NumberLimits.h"
#include "shared/util/ThongBao.h"


#include <algorithm>
#include <cmath>
#include <unordered_map>
namespace kp::sapetabs {

using namespace detail;

namespace {

// Reads the frame and joint loads of an export into a project model that is already built.
// DocHinhGoc records the geometry as converted; DocTaiTrong then creates a BoDocTai, which indexes
// the model's members, nodes and cases, and passes it to taiEtabs or taiSap, which walk the load
// tables row by row. Rows that find no partner or have an unknown kind are counted in TaiBoQua and
// skipped, while a bad number throws LoiDuLieuNhap and ends the reading. DocTaiTrongHook turns
// that exception into a message and false.
double binhPhuongKhoangCach(const T3DPoint& n, double x, double y, double z) {
    return (n.x - x) * (n.x - x) + (n.y - y) * (n.y - y) + (n.z - z) * (n.z - z);
}

// Keeps references to the model and the counters and a plain pointer to the original geometry, so
// all three must outlive it. Its indexes are positions in the model's lists, taken once in the
// constructor; the lists must not be reordered or shortened while loads are read.
class BoDocTai {
public:
    BoDocTai(ProjectTables& p, TaiBoQua& b, const HinhGoc* goc, std::string tenTep)
        : m_m(p.model), m_b(b), m_goc(goc), m_tenTep(std::move(tenTep)) {
        // If a name occurs twice, emplace keeps the first position, so loads go to the first
        // member of that name.
        for (std::size_t i = 0; i < m_m.MangThanh.size(); ++i)
            m_thanh.emplace(m_m.MangThanh[i].TenTD, static_cast<int>(i));
        for (std::size_t i = 0; i < m_m.MangNut.size(); ++i) m_nut.emplace(m_m.MangNut[i].Ten, static_cast<int>(i));
        for (std::size_t i = 0; i < m_m.DsTruongHopTai.size(); ++i)
            m_tai.emplace(m_m.DsTruongHopTai[i].Tentai, static_cast<int>(i));
        // The exported positions along a member are measured from its first end; a member whose start
        // now lies at that second end was turned round by the clean-up.
        m_nguoc.assign(m_m.MangThanh.size(), false);
        // Without the original geometry no member counts as turned round, and loads are stored
        // just as exported.
        if (!goc) return;
        for (std::size_t i = 0; i < m_m.MangThanh.size(); ++i) {
            const TGraphLine& t = m_m.MangThanh[i];
            const auto a = goc->thanh.find(t.TenTD);
            const auto s = m_nut.find(t.StartPoint);
            if (a == goc->thanh.end() || s == m_nut.end()) continue;
            const T3DPoint& n = m_m.MangNut[static_cast<std::size_t>(s->second)];
            const std::array<double, 6>& d = a->second;
            // Squared distances are enough for a comparison. For original ends (0,0,0) and (6,0,0)
            // and a start now at (6,0,0), the test is 0 < 36 and the member is marked. Comparing
            // distances instead of equal coordinates still works when the clean-up has moved the
            // node a little.
            m_nguoc[i] = binhPhuongKhoangCach(n, d[3], d[4], d[5]) < binhPhuongKhoangCach(n, d[0], d[1], d[2]);
        }
    }

    // Member and case of a row; false (counted) when either is not found.
    bool thanhVaTai(const std::string& nhan, const std::string& tai, int& h, int& l) {
        // The member is looked up first, so a row that lacks both member and case is counted once,
        // under khongCoThanh. `h` is written only when both are found.
        const auto a = m_thanh.find(nhan);
        if (a == m_thanh.end()) {
            ++m_b.khongCoThanh;
            return false;
        }
        if (!timTai(tai, l)) return false;
        h = a->second;
        return true;
    }
    bool nutVaTai(const std::string& ten, const std::string& tai, int& i, int& l) {
        int so = 0;
        // Nodes are keyed by whole numbers, so a name that does not read as one is counted as a
        // missing node.
        const int viTri = docSoNguyen(ten, so) ? timNut(so) : -1;
        if (viTri < 0) {
            ++m_b.khongCoNut;
            return false;
        }
        if (!timTai(tai, l)) return false;
        i = viTri;
        return true;
    }

    // Expects `h` and `l` from thanhVaTai, as neither index is checked here. Positions are
    // relative to the exported first end of the member, from 0 to 1.
    void themTai(int h, int l, int kieu, double x1, double f1, double x2, double f2) {
        std::vector<TTThanh>& ds = m_m.MangThanh[static_cast<std::size_t>(h)].TT;
        // Load lists are indexed by load case, so the member's list is stretched to the full
        // number of cases on first use; cases without loads stay at their defaults.
        if (ds.size() < m_m.DsTruongHopTai.size()) ds.resize(m_m.DsTruongHopTai.size());
        TTThanh& tt = ds[static_cast<std::size_t>(l)];
        // A member holds at most SoTaiToiDa loads per case. Further ones are dropped and counted
        // in hetCho, and do not enter the maxima.
        if (tt.SoTTT >= TTThanh::SoTaiToiDa) {
            ++m_b.hetCho;
            return;
        }
        // The counter goes up before it is used, so the first load lies in slot 1 and SoTTT is the
        // index of the last one.
        TTaiThanh& t = tt.Tai[++tt.SoTTT];
        t = TTaiThanh{};
        t.Kieu = static_cast<std::uint8_t>(kieu);
        t.x1 = x1;
        t.f1 = f1;
        t.x2 = x2;
        t.f2 = f2;
        // Read against the frame as the file has it; a frame the clean-up turned round takes the load as it
        // takes the loads it already held.
        if (m_nguoc[static_cast<std::size_t>(h)]) t = TaiKhiDaoThanh(t);
        // Taken back from the stored load, because turning it round may have changed the values;
        // the maxima must describe what the model holds.
        f1 = t.f1;
        f2 = t.f2;
        TTruonghoptai& c = m_m.DsTruongHopTai[static_cast<std::size_t>(l)];
        // Distributed loads keep a separate maximum from point loads. End values of -12 and 8
        // raise MaxTTPB to at least 12. A point load has only f1, as its callers pass 0 for the
        // second pair.
        if (KieuTaiThanh::phanBo(t.Kieu)) {
            c.MaxTTPB = std::max({c.MaxTTPB, std::fabs(f1), std::fabs(f2)});
        } else {
            c.MaxTTTT = std::max(c.MaxTTTT, std::fabs(f1));
        }
    }

    void datTaiNut(int i, int l, const TTaiNut& v) {
        std::vector<TTaiNut>& ds = m_m.MangNut[static_cast<std::size_t>(i)].TT;
        if (ds.size() < m_m.DsTruongHopTai.size()) ds.resize(m_m.DsTruongHopTai.size());
        ds[static_cast<std::size_t>(l)] = v;
        TTruonghoptai& c = m_m.DsTruongHopTai[static_cast<std::size_t>(l)];
        // Forces and moments of a node share MaxTTTT with the point loads of the frames.
        for (double f : {v.fx, v.fy, v.fz, v.mx, v.my, v.mz}) c.MaxTTTT = std::max(c.MaxTTTT, std::fabs(f));
    }

    void khongHopLe() { ++m_b.khongHopLe; }

    // The number in `cot` of the current row of `bang`: finite and from `tu` to `den`, else the load row is
    // refused (LoiDuLieuNhap) naming the file, the table, the row and the column.
    double so(const db::DataSet& ds, const std::string& bang, const char* cot, double tu, double den) const {
        const db::DbValue& v = ds.fieldByName(cot);
        double x = 0;
        // Both limits are allowed. Text that is not a number, a blank cell, NaN and infinity all
        // fall through to the exception, which ends the whole reading and does not just skip the
        // row.
        if (v.tryDouble(x) && std::isfinite(x) && x >= tu && x <= den) return x;
        const std::string chu = v.toString();
        throw LoiDuLieuNhap("Tệp " + m_tenTep + ", bảng " + bang + ", dòng " +
                            ds.fieldByName("kp_dong").toString() + ", cột " + cot + ": giá trị " +
                            (chu.empty() ? std::string("trống") : quotedValue(chu)) +
                            " không hợp lệ; cần một số từ " + boundText(tu) + " đến " + boundText(den));
    }
    // 0 is the exported first end and 1 the second, so 0.5 is the middle of the member.
    double viTri(const db::DataSet& ds, const std::string& bang, const char* cot) const { return so(ds, bang, cot, 0, 1); }
    double tai(const db::DataSet& ds, const std::string& bang, const char* cot) const {
        return so(ds, bang, cot, -MaxLoadValue, MaxLoadValue);
    }

private:
    // The node of a name; a name that the clean-up merged away finds the node kept at its position.
    int timNut(int ten) const {
        if (const auto a = m_nut.find(ten); a != m_nut.end()) return a->second;
        if (!m_goc) return -1;
        const auto g = m_goc->nut.find(ten);
        if (g == m_goc->nut.end()) return -1;
        const auto& p = g->second;
        // A linear search, reached only by names that are no longer in the model. An original node
        // at (6.0004, 0, 3.6) finds a kept node at (6, 0, 3.6), as each axis may differ by less
        // than 0.001; the first match is taken.
        for (std::size_t i = 0; i < m_m.MangNut.size(); ++i) {
            const T3DPoint& n = m_m.MangNut[i];
            if (std::fabs(n.x - p[0]) < 0.001 && std::fabs(n.y - p[1]) < 0.001 && std::fabs(n.z - p[2]) < 0.001)
                return static_cast<int>(i);
        }
        return -1;
    }

    bool timTai(const std::string& tai, int& l) {
        // The conversion stored the cleaned names; the rows name the cases as exported.
        const auto a = m_tai.find(LamSachTenTai(tai));
        if (a == m_tai.end()) {
            ++m_b.khongCoTHTai;
            return false;
        }
        l = a->second;
        return true;
    }

    Model& m_m;
    TaiBoQua& m_b;
    // May be null; then no member is treated as turned round and merged node names are not
    // resolved.
    const HinhGoc* m_goc;
    std::string m_tenTep;
    std::vector<bool> m_nguoc; // per member: turned round by the clean-up
    std::unordered_map<std::string, int> m_thanh;
    std::unordered_map<int, int> m_nut;
    std::unordered_map<std::string, int> m_tai;
};

// Opens the rows of a load table in the order of its case column, rows of one case in stored order.
void moBang(db::Connection& c, db::DataSet& ds, const std::string& bang, const std::string& cotTai,
            const std::string& chon = "*") {
    // The alias kp_dong is what `so` prints as the row in its error message, so a query read
    // through `so` must supply it. The case column has to be quoted because CASE is an SQL
    // keyword.
    ds.open(c, "SELECT rowid AS kp_dong, " + chon + " FROM " + db::Connection::quoteIdentifier(bang) + " ORDER BY " +
                   db::Connection::quoteIdentifier(cotTai) + ", rowid");
}

// The column of a load table that names the load case: "Case" in the older exports, "LoadPat" in those
// that keep load patterns.
std::string cotTai(db::Connection& c, const std::string& bang) {
    // The answer depends on the table itself and not on the program's version; any table without a
    // Case column is taken to use LoadPat.
    return c.scalar("SELECT 1 FROM pragma_table_info(?) WHERE name = 'Case' COLLATE NOCASE", {bang}).isNull()
               ? "LoadPat"
               : "Case";
}

void taiEtabs(db::Connection& c, BoDocTai& d) {
    db::DataSet ds;
    int h = 0;
    int l = 0;
    if (const std::string b = "Frame Distributed Loads"; db::TableExists(&c, b)) {
        const std::string P = cotTai(c, b);
        moBang(c, ds, b, P);
        for (; !ds.eof(); ds.next()) {
            // Puts the label together just as the conversion built Frames.Tenpt, for example "B1 -
            // STORY2"; with another separator no row would find its member.
            if (!d.thanhVaTai(ds.text("Line") + " - " + ds.text("Story"), ds.text(P), h, l)) continue;
            // The last argument selects the group of load kinds in which the direction is looked
            // up. Any type other than Force gives -1 and is counted as not valid.
            const int k = ds.text("Type") == "Force" ? MaKieuTaiTuHuong(ds.text("Direction"), 1) : -1;
            if (k < 0) {
                d.khongHopLe();
                continue;
            }
            // Kind 20 is stored with the opposite sign: an exported 5 becomes -5, at both ends of
            // the load.
            const double dau = k == 20 ? -1 : 1;
            d.themTai(h, l, k, d.viTri(ds, b, "RelDistA"), dau * d.tai(ds, b, "LoadPerLenA"), d.viTri(ds, b, "RelDistB"),
                      dau * d.tai(ds, b, "LoadPerLenB"));
        }
        ds.close();
    }
    if (const std::string b = "Frame Point Loads"; db::TableExists(&c, b)) {
        const std::string P = cotTai(c, b);
        moBang(c, ds, b, P);
        for (; !ds.eof(); ds.next()) {
            if (!d.thanhVaTai(ds.text("Line") + " - " + ds.text("Story"), ds.text(P), h, l)) continue;
            const std::string type = ds.text("Type");
            const int nhom = type == "Force" ? 2 : type == "Moment" ? 3 : 0;
            const int k = MaKieuTaiTuHuong(ds.text("Direction"), nhom);
            if (k < 0) {
                d.khongHopLe();
                continue;
            }
            // For point loads the kinds stored with the opposite sign are 9 and 12.
            const double dau = (k == 9 || k == 12) ? -1 : 1;
            d.themTai(h, l, k, d.viTri(ds, b, "RelDist"), dau * d.tai(ds, b, "Load"), 0, 0);
        }
        ds.close();
    }
    if (const std::string b = "Point Force Loads"; db::TableExists(&c, b)) {
        // The node of a row: the joint element of its point on its story.
        const bool coNut = db::TableExists(&c, "Objects and Elements - Joints");
        const std::string P = db::Connection::quoteIdentifier(cotTai(c, b));
        // The LEFT JOIN keeps load rows whose point has no joint element, so that they reach
        // nutVaTai and are counted instead of vanishing from the result. The alias kp_tai gives
        // the case one name, whichever column it comes from.
        const std::string sql =
            coNut ? "SELECT p.rowid AS kp_dong, j.JointElem AS TenNut, p.*, p." + P +
                        " AS kp_tai FROM \"Point Force Loads\" p LEFT JOIN "
                        "\"Objects and Elements - Joints\" j ON j.JointObject = p.Point AND j.Story = p.Story "
                        "ORDER BY p." + P + ", p.rowid"
                  : "SELECT p.rowid AS kp_dong, NULL AS TenNut, p.*, p." + P + " AS kp_tai FROM \"Point Force Loads\" p "
                    "ORDER BY p." + P + ", p.rowid";
        ds.open(c, sql);
        for (; !ds.eof(); ds.next()) {
            // `h` holds the position of a node here, not of a member.
            if (!d.nutVaTai(ds.text("TenNut"), ds.text("kp_tai"), h, l)) continue;
            d.datTaiNut(h, l,
                        TTaiNut{d.tai(ds, b, "FX"), d.tai(ds, b, "FY"), d.tai(ds, b, "FZ"), d.tai(ds, b, "MX"),
                                d.tai(ds, b, "MY"), d.tai(ds, b, "MZ")});
        }
        ds.close();
    }
}

void taiSap(db::Connection& c, const std::string& CTTinh, BoDocTai& d) {
    // Chosen by version, where taiEtabs looks at the columns: version 12 and later use LoadPat,
    // earlier ones LoadCase.
    const std::string P = SoPhienBan(CTTinh) >= 12 ? "LoadPat" : "LoadCase";
    db::DataSet ds;
    int h = 0;
    int l = 0;
    if (const std::string b = "Frame Loads - Distributed"; db::TableExists(&c, b)) {
        moBang(c, ds, b, P);
        for (; !ds.eof(); ds.next()) {
            if (!d.thanhVaTai(ds.text("Frame"), ds.text(P), h, l)) continue;
            // Only forces with relative distances are taken, because positions are read as
            // fractions from 0 to 1; other rows are counted as not valid.
            const bool dung = ds.text("Type") == "Force" && ds.text("DistType") == "RelDist";
            const int k = dung ? MaKieuTaiTuHuong(ds.text("Dir"), 4) : -1;
            if (k < 0) {
                d.khongHopLe();
                continue;
            }
            const double dau = k == 21 ? -1 : 1;
            // Kind 21 has no place of its own in the model: it is stored as 20 with the sign
            // turned, so 21 with a value of 5 becomes 20 with -5.
            d.themTai(h, l, k == 21 ? 20 : k, d.viTri(ds, b, "RelDistA"), dau * d.tai(ds, b, "FOverLA"),
                      d.viTri(ds, b, "RelDistB"), dau * d.tai(ds, b, "FOverLB"));
        }
        ds.close();
    }
    if (const std::string b = "Frame Loads - Point"; db::TableExists(&c, b)) {
        moBang(c, ds, b, P);
        for (; !ds.eof(); ds.next()) {
            if (!d.thanhVaTai(ds.text("Frame"), ds.text(P), h, l)) continue;
            const std::string type = ds.text("Type");
            const int nhom = type == "Force" ? 5 : type == "Moment" ? 6 : 0;
            const int k = MaKieuTaiTuHuong(ds.text("Dir"), nhom);
            if (k < 0) {
                d.khongHopLe();
                continue;
            }
            // The value column follows the type: group 5 reads Force and group 6 reads Moment.
            d.themTai(h, l, k, d.viTri(ds, b, "RelDist"), d.tai(ds, b, nhom == 5 ? "Force" : "Moment"), 0, 0);
        }
        ds.close();
    }
    if (const std::string b = "Joint Loads - Force"; db::TableExists(&c, b)) {
        moBang(c, ds, b, P);
        for (; !ds.eof(); ds.next()) {
            if (!d.nutVaTai(ds.text("Joint"), ds.text(P), h, l)) continue;
            d.datTaiNut(h, l,
                        TTaiNut{d.tai(ds, b, "F1"), d.tai(ds, b, "F2"), d.tai(ds, b, "F3"), d.tai(ds, b, "M1"),
                                d.tai(ds, b, "M2"), d.tai(ds, b, "M3")});
        }
        ds.close();
    }
}

} // namespace

// Has to run before the clean-up merges nodes or turns members round, since its result is what
// BoDocTai compares the cleaned model with. A frame whose end joint is not found drops out of the
// join and is later treated as not turned.
HinhGoc DocHinhGoc(db::Connection& c) {
    HinhGoc g;
    db::DataSet ds;
    ds.open(c, "SELECT f.Tenpt AS nhan, d.GLOBAL_X AS xi, d.GLOBAL_Y AS yi, d.GLOBAL_Z AS zi, e.GLOBAL_X AS xj, "
               "e.GLOBAL_Y AS yj, e.GLOBAL_Z AS zj FROM Frames f JOIN Joints d ON d.JOINT = f.JOINT_I "
               "JOIN Joints e ON e.JOINT = f.JOINT_J ORDER BY f.rowid");
    for (; !ds.eof(); ds.next()) {
        g.thanh.emplace(ds.text("nhan"), std::array<double, 6>{ds.number("xi"), ds.number("yi"), ds.number("zi"),
                                                               ds.number("xj"), ds.number("yj"), ds.number("zj")});
    }
    ds.open(c, "SELECT JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z FROM Joints ORDER BY rowid");
    for (; !ds.eof(); ds.next()) {
        int ten = 0;
        // Joint names that are not whole numbers are left out, as the map and the node lookup use
        // integer keys.
        if (docSoNguyen(ds.text("JOINT"), ten))
            g.nut.emplace(ten, std::array<double, 3>{ds.number("GLOBAL_X"), ds.number("GLOBAL_Y"), ds.number("GLOBAL_Z")});
    }
    ds.close();
    return g;
}

// A program name that starts with neither prefix reads no loads and gives no message.
// LoiDuLieuNhap passes through to the caller.
void DocTaiTrong(ProjectTables& p, db::Connection& nguonDb, const std::string& CTTinh, TaiBoQua& boQua,
                 const HinhGoc* goc, const std::string& tenTep) {
    BoDocTai d(p, boQua, goc, tenTep);
    if (batDauBang(CTTinh, "ETA")) {
        taiEtabs(nguonDb, d);
    } else if (batDauBang(CTTinh, "SAP")) {
        taiSap(nguonDb, CTTinh, d);
    }
}

bool DocTaiTrongHook::DocTaiTrongSapEtabs(ProjectTables& project) {
    if (m_progress) {
        m_progress->text("Đang xử lý tải trọng từ Sap,Etabs...");
        m_progress->step(23);
    }
    // Starts the counts afresh, so that a second call does not add to those of the first.
    m_boQua = TaiBoQua{};
    auto c = db::Connection::open(m_banSao, db::OpenMode::ReadOnly);
    try {
        DocTaiTrong(project, *c, m_CTTinh, m_boQua, &m_goc, m_tenTep);
    } catch (const LoiDuLieuNhap& e) {
        // Only refused data becomes a message; other exceptions pass on to the caller. Loads
        // stored before the bad row are still in the project when false is returned.
        ThongBao(e.what());
        return false;
    }
    c->close();
    return true;
}

} // namespace kp::sapetabs
