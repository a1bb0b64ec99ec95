/*
 * Moves the wall and slab layer libraries and the floor live-load table between the system
 * database and vectors in memory, and does the arithmetic of the entry editors. Reading and
 * writing go through two templates that open the connection, run a table-specific lambda, close
 * the connection and return a success flag. An edit works on a vector of rows in memory: the cell
 * texts are parsed, converted to tons and metres and appended as rows, and the database changes
 * when the whole list is written back. Built-in presets and a default live-load list are served as
 * static tables.
 */
#include "app/input/loads/ThuVienTaiLop.h"

#include "app/project/SystemDatabase.h"
#include "app/project/SystemLibraries.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"
#include "shared/db/Transaction.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/DonVi.h"
#include "shared/util/ThongBao.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace kp::input {

namespace {

// The system database for a library step that tells an open failure itself: one message naming the file and
// the cause, without the database layer's own before it.
std::unique_ptr<db::Connection> moHeThongBaoLoi(const std::string& heThongFile) {
    std::string loi;
    auto c = moTepHeThong(heThongFile, loi, "Vui lòng kiểm tra lại");
    if (!c) ThongBao(loi);
    return c;
}

// Shared body of the two library readers. A reader that returns false and one that throws DbError
// end the same way: out is emptied, so a partly read library is not handed on, and loiBang is
// shown.
template <class Row, class Reader>
bool docBang(const std::string& heThongFile, std::vector<Row>& out, Reader reader, const char* loiBang) {
    out.clear();
    auto c = moHeThongBaoLoi(heThongFile);
    if (!c) return false;
    bool ok = false;
    try {
        ok = reader(*c, out);
    } catch (const db::DbError&) {
        ok = false; // the database layer has shown the cause
    }
    // Reached after success and after a caught DbError alike, so the connection is closed on both
    // paths.
    c->close();
    if (!ok) {
        out.clear();
        ThongBao(std::string(loiBang) + "\rVui lòng kiểm tra lại");
    }
    return ok;
}

// Shared body of the two library writers: the old rows are deleted and the list inserted in vector
// order inside one transaction. An empty list therefore leaves an empty table.
template <class Row, class Insert>
bool ghiBang(const std::string& heThongFile, const std::vector<Row>& list, const char* table,
             const char* khongCoBang, Insert insert) {
    auto c = moHeThongBaoLoi(heThongFile);
    if (!c) return false;
    bool ok = false;
    try {
        // Checked before the transaction starts, so a missing table gives its own message and
        // nothing is deleted.
        if (!db::TableExists(c.get(), table)) {
            ThongBao(khongCoBang);
        } else {
            // Declared inside the try block, so it is destroyed before the handler runs and before
            // the connection is closed below. Leaving the block without reaching commit undoes the
            // DELETE as well.
            db::Transaction tr(*c);
            c->execute(std::string("DELETE FROM ") + table);
            for (const Row& r : list) insert(*c, r);
            tr.commit();
            ok = true;
        }
    } catch (const db::DbError&) {
        ok = false; // shown by the database layer; the transaction has been rolled back
    }
    c->close();
    return ok;
}

std::string trimmedText(const std::string& s) {
    // A text of nothing but blanks, tabs and line ends has no first character to keep and gives an
    // empty string.
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The numbers of one layer in display units.
struct LopSo {
    double TLRieng, ChieuDay, HSVT, TTTC, TTTT;
};

// The && chain stops at the first cell that is no number, leaving the later fields of n unset by
// this call, so n is to be used only after a true result.
bool docLop(const LopHienThi& l, LopSo& n) {
    return parseNumber(l.TLRieng, n.TLRieng) && parseNumber(l.ChieuDay, n.ChieuDay) && parseNumber(l.HSVT, n.HSVT) &&
           parseNumber(l.TTTC, n.TTTC) && parseNumber(l.TTTT, n.TTTT);
}

// Common to walls and slabs; Row is the library row type. The new rows carry one ID and one name,
// one row per layer, in grid order.
template <class Row>
bool ghiMuc(std::vector<Row>& rows, const std::string& tenCu, const std::string& ten,
            const std::vector<LopHienThi>& layers, double F, double L, double hsCua) {
    // All layers are parsed before rows is touched, which is what lets a bad cell return false
    // with the working copy intact.
    std::vector<LopSo> so(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (!docLop(layers[i], so[i])) return false;
    int id = 0;
    if (!tenCu.empty()) {
        bool found = false;
        // The ID is taken from the first row with the old name and must be read before the erase
        // below removes it. The erase takes out every row of that name, also where they are not
        // next to each other.
        for (const Row& r : rows)
            if (r.Ten == tenCu && !found) {
                id = r.ID;
                found = true;
            }
        std::erase_if(rows, [&](const Row& r) { return r.Ten == tenCu; });
        // An old name that is not in the copy is handled like a new entry: nothing was erased, and
        // the ID follows the last row's.
        if (!found) id = rows.empty() ? 1 : rows.back().ID + 1;
    } else {
        id = rows.empty() ? 1 : rows.back().ID + 1;
    }
    // Unit weight is force per volume and load is force per area, hence the division by L cubed
    // and L squared. From kG and cm, F = 0.001 and L = 0.01: 0.0018 kG/cm3 becomes 0.0018 x 0.001
    // / 0.000001 = 1.8 T/m3, and 0.0054 kG/cm2 becomes 0.054 T/m2.
    const double L3 = L * L * L, L2 = L * L;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Row r;
        r.ID = id;
        r.Ten = ten;
        r.LopVL = trimmedText(layers[i].LopVL);
        r.ChieuDay = so[i].ChieuDay * L;
        r.TLRieng = so[i].TLRieng * F / L3;
        r.HSVT = so[i].HSVT;
        r.TTTC = so[i].TTTC * F / L2;
        r.TTTT = so[i].TTTT * F / L2;
        // Compiled in only for a row type that has an HSCua member, so one template serves both
        // libraries.
        if constexpr (requires { r.HSCua; }) r.HSCua = hsCua;
        rows.push_back(std::move(r));
    }
    return true;
}

} // namespace

bool docThuVienTuong(const std::string& heThongFile, std::vector<TThuVienTaiTuong>& out) {
    return docBang(heThongFile, out, [](db::Connection& c, auto& o) { return docBangTVTuong(c, o); },
                   "Có lỗi khi mở bảng thư viện tường");
}

bool docThuVienSan(const std::string& heThongFile, std::vector<TThuVienTaiSan>& out) {
    return docBang(heThongFile, out, [](db::Connection& c, auto& o) { return docBangTVSan(c, o); },
                   "Có lỗi khi mở bảng thư viện sàn");
}

bool ghiThuVienTuong(const std::string& heThongFile, const std::vector<TThuVienTaiTuong>& list) {
    // The column names differ from the field names, and the bound values follow the column list:
    // TLRieng goes to Gamma, TTTC to TaiTrongTC, HSVT to HSVuotTai. Changing the order on one side
    // needs the same change on the other.
    return ghiBang(heThongFile, list, "TVTuong", "Không tồn tại bảng thư viện tường trong tệp hệ thống",
                   [](db::Connection& c, const TThuVienTaiTuong& t) {
                       c.execute("INSERT INTO TVTuong (Ten, Lop, ChieuDay, Gamma, TaiTrongTC, HSVuotTai, HSCua, "
                                 "TaiTrongTT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                 {t.Ten, t.LopVL, t.ChieuDay, t.TLRieng, t.TTTC, t.HSVT, t.HSCua, t.TTTT});
                   });
}

bool ghiThuVienSan(const std::string& heThongFile, const std::vector<TThuVienTaiSan>& list) {
    return ghiBang(heThongFile, list, "TVSan", "Không tồn tại bảng thư viện sàn trong tệp hệ thống",
                   [](db::Connection& c, const TThuVienTaiSan& t) {
                       c.execute("INSERT INTO TVSan (Ten, Lop, ChieuDay, TLRieng, HSVT, TTTC, TTTT) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                                 {t.Ten, t.LopVL, t.ChieuDay, t.TLRieng, t.HSVT, t.TTTC, t.TTTT});
                   });
}

void HeSoThuVien::doi(const std::string& oldF, const std::string& oldL, const std::string& newF,
                      const std::string& newL) {
    // The present factors are loaded first, so one that TinhHeSoChuyenDoi leaves alone comes back
    // with its previous value.
    HeSoChuyenDoi hs;
    hs.Force = DVForce;
    hs.Length = DVLength;
    TinhHeSoChuyenDoi(hs, oldF, oldL, newF, newL);
    DVForce = hs.Force;
    DVLength = hs.Length;
}

std::string soLop(double value) {
    // Infinity and NaN would print as words that do not belong in a number field, so they become
    // "0".
    if (!std::isfinite(value)) return "0";
    char buf[40];
    // Fifteen digits hide the binary rounding tail: 0.1 x 3 prints as 0.3, where seventeen digits
    // would show 0.30000000000000004.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

bool doiDonViLop(std::vector<LopHienThi>& layers, double F, double L) {
    std::vector<LopHienThi> out = layers;
    for (LopHienThi& l : out) {
        LopSo n{};
        if (!parseNumber(l.TLRieng, n.TLRieng) || !parseNumber(l.ChieuDay, n.ChieuDay) || !parseNumber(l.HSVT, n.HSVT))
            return false;
        const double tl = n.TLRieng * F / (L * L * L);
        const double cd = n.ChieuDay * L;
        const double tc = cd * tl;
        l.TLRieng = soLop(tl);
        l.ChieuDay = soLop(cd);
        l.TTTC = soLop(tc);
        l.TTTT = soLop(tc * n.HSVT);
    }
    layers = std::move(out);
    return true;
}

bool tongLop(const std::vector<LopHienThi>& layers, double& tongTC, double& tongTT) {
    // Summed in locals so that a bad cell leaves the caller's totals as they were. No layers give
    // 0 and 0 with a true result.
    double tc = 0, tt = 0;
    for (const LopHienThi& l : layers) {
        double a = 0, b = 0;
        if (!parseNumber(l.TTTC, a) || !parseNumber(l.TTTT, b)) return false;
        tc += a;
        tt += b;
    }
    tongTC = tc;
    tongTT = tt;
    return true;
}

bool ghiMucTuong(std::vector<TThuVienTaiTuong>& rows, const std::string& tenCu, const std::string& ten,
                 const std::vector<LopHienThi>& layers, double F, double L, double hsCua) {
    return ghiMuc(rows, tenCu, ten, layers, F, L, hsCua);
}

bool ghiMucSan(std::vector<TThuVienTaiSan>& rows, const std::string& tenCu, const std::string& ten,
               const std::vector<LopHienThi>& layers, double F, double L) {
    // The slab row takes no hsCua, so the 0.0 passed here is not stored.
    return ghiMuc(rows, tenCu, ten, layers, F, L, 0.0);
}

const std::vector<LopMau>& mauTuong() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<LopMau> m{
        {"2 lớp trát", 0.03, 1.8, 1.3},
        {"Gạch xây 220", 0.22, 1.6, 1.1},
        {"Gạch xây 110", 0.11, 1.6, 1.1},
    };
    return m;
}

const std::vector<LopMau>& mauSan() {
    static const std::vector<LopMau> m{
        {"Bê-tông cốt thép chịu lực", 0.1, 2.5, 1.1},
        {"Gạch Ceramic", 0.015, 1.8, 1.1},
        {"Gạch lát Ceramic chống trơn", 0.015, 1.8, 1.1},
        {"Ngói dán Hạ Long", 0.015, 1.8, 1.1},
        {"Lớp xi măng liên kết + lớp trát trần", 0.04, 1.8, 1.3},
        {"Lớp vữa trát", 0.04, 1.8, 1.3},
        {"Lớp chống thấm chuyên dụng", 0.04, 2.5, 1.1},
        {"Bậc bê-tông chịu lửa", 0.085, 2.5, 1.1},
    };
    return m;
}

const std::vector<HoatTaiSan>& hoatTaiMacDinh() {
    // The last number is the standard load times its factor, in whole kG/m2: 200 x 1.2 = 240, and
    // 75 x 1.3 = 97.5 is entered as 98. A changed load or factor needs its product changed too, as
    // nothing recomputes it here.
    static const std::vector<HoatTaiSan> m{
        {1, "Văn phòng làm việc", 100, 200, 1.2, 240},
        {2, "Phòng ở căn hộ", 30, 150, 1.3, 195},
        {3, "Phòng công cộng", 140, 400, 1.2, 480},
        {4, "Phòng vệ sinh", 100, 200, 1.2, 240},
        {5, "Phòng bếp, phòng giặt", 130, 150, 1.3, 195},
        {6, "Khu vực nhà trẻ", 70, 200, 1.2, 240},
        {7, "Khu vực thương mại, siêu thị", 140, 500, 1.2, 600},
        {8, "Sảnh, hành lang, ban công, cầu thang", 100, 300, 1.2, 360},
        {9, "Phòng kỹ thuật", 750, 750, 1.2, 900},
        {10, "Mái bằng có sử dụng", 50, 150, 1.3, 195},
        {11, "Mái bê tông không có người sử dụng", 75, 75, 1.3, 98},
        {12, "Gara ô-tô", 180, 500, 1.2, 600},
        {13, "Kho (tính cho 1m chiều cao VL chất kho)", 400, 400, 1.2, 480},
    };
    return m;
}

bool docHoatTai(const std::string& heThongFile, std::vector<HoatTaiSan>& out, std::string& loi) {
    out.clear();
    auto c = moTepHeThong(heThongFile, loi, "Chương trình sẽ lấy dữ liệu hoạt tải sàn mặc định");
    if (!c) return false;
    try {
        // Lives inside the try block, so the data set is gone before the connection it reads from
        // is closed.
        db::DataSet ds;
        db::OpenSqlDataSet(ds, "SELECT * FROM BangTraHoatTaiSan ORDER BY STT", c.get());
        for (; !ds.eof(); ds.next()) {
            HoatTaiSan h;
            h.STT = static_cast<int>(ds.number("STT"));
            h.Ten = ds.text("Ten");
            h.TaiTCDH = ds.number("TaiTCDH");
            h.TaiTC = ds.number("TaiTC");
            h.HSVT = ds.number("HSVT");
            h.TaiTT = ds.number("TaiTinhToan");
            // Added only after all of its columns have been read, so an error in mid-row leaves
            // whole rows in out.
            out.push_back(std::move(h));
        }
    } catch (const db::DbError&) {
        // shown by the database layer; the rows read so far are kept
    }
    c->close();
    return true;
}

bool ghiHoatTai(const std::string& heThongFile, const std::vector<HoatTaiSan>& list) {
    auto c = moHeThongBaoLoi(heThongFile);
    if (!c) return false;
    bool ok = false;
    try {
        // There is no separate test for the table here; a statement that throws DbError skips the
        // commit and ends in the handler, which turns it into a false result.
        db::Transaction tr(*c);
        c->execute("DELETE FROM BangTraHoatTaiSan");
        for (const HoatTaiSan& h : list)
            c->execute("INSERT INTO BangTraHoatTaiSan (STT, Ten, TaiTCDH, TaiTC, HSVT, TaiTinhToan) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       {h.STT, h.Ten, h.TaiTCDH, h.TaiTC, h.HSVT, h.TaiTT});
        tr.commit();
        ok = true;
    } catch (const db::DbError&) {
        ok = false; // shown by the database layer; rolled back
    }
    c->close();
    return ok;
}

void xoaHoatTai(std::vector<HoatTaiSan>& list, const std::string& ten) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const HoatTaiSan& h) { return h.Ten == ten; });
    // An unknown name returns before the sort, so the list also keeps its order and its numbers.
    if (it == list.end()) return;
    list.erase(it);
    // Sorting comes before renumbering because the list may be in another order; entries with
    // equal STT keep their relative order. Deleting number 2 from 1, 2, 3, 4 leaves 1, 3, 4, which
    // become 1, 2, 3.
    std::stable_sort(list.begin(), list.end(), [](const HoatTaiSan& a, const HoatTaiSan& b) { return a.STT < b.STT; });
    for (std::size_t i = 0; i < list.size(); ++i) list[i].STT = static_cast<int>(i) + 1;
}

} // namespace kp::input
