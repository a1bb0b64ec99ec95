/*
 * Lists the concrete grades and steel groups of the system database and reads the strengths of
 * those chosen, with the coefficient the bending formula needs. docVatLieuTinhToan checks the
 * choices, opens the file and hands the connection to docVatLieu, which runs the single lookups in
 * a fixed order and names the control at fault. A row that is not there comes back as false or an
 * empty optional, while a database failure travels as a DbError up to docVatLieuTinhToan, where it
 * becomes a message. After a failure the output may be partly filled and must not be used.
 */
#include "app/reinforcement/CalculatorMaterials.h"

#include "analysis/design/DesignCodeValues.h"
#include "app/project/SystemDatabase.h"
#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/util/ChuoiSo.h"

#include <charconv>
#include <cmath>

namespace kp {

const char* tenTieuChuanTinh(TieuChuanTinh tc) {
    return tc == TieuChuanTinh::TCVN2012 ? "TCVN 5574-2012" : "TCVN 5574-1991";
}

// The key the material rows are stored under, which differs from the name shown: the code
// displayed as "TCVN 5574-2012" reads the rows of "TCVN 356-2005". Queries must use this one.
const char* tieuChuanBangVatLieu(TieuChuanTinh tc) {
    return tc == TieuChuanTinh::TCVN2012 ? "TCVN 356-2005" : "TCVN 5574-91";
}

DanhSachVatLieu docDanhSachVatLieu(db::Connection& c, TieuChuanTinh tc) {
    DanhSachVatLieu ds;
    const std::string code = tieuChuanBangVatLieu(tc);
    db::DataSet rs;
    // Grouping under VN_NOCASE lists spellings that differ only in case once. The LoaiBT filter is
    // the one docVatLieu uses later, so a grade offered here has a row there.
    rs.open(c,
            "SELECT Mac FROM TVBetong WHERE TieuChuan = ? COLLATE VN_NOCASE AND LoaiBT = ? COLLATE VN_NOCASE "
            "GROUP BY Mac COLLATE VN_NOCASE ORDER BY Mac COLLATE VN_NOCASE",
            {code, LoaiBTTinhToan});
    for (; !rs.eof(); rs.next()) ds.betong.push_back(rs.text("Mac"));
    rs.open(c,
            "SELECT Nhomct FROM TVCotthep WHERE TieuChuan = ? COLLATE VN_NOCASE "
            "GROUP BY Nhomct COLLATE VN_NOCASE ORDER BY Nhomct COLLATE VN_NOCASE",
            {code});
    for (; !rs.eof(); rs.next()) ds.thep.push_back(rs.text("Nhomct"));
    return ds;
}

bool docBeTong(db::Connection& c, TieuChuanTinh tc, const std::string& mac, const std::string& loaiBT, double heSo,
               design::BetongInfor& out) {
    db::DataSet rs;
    rs.open(c,
            "SELECT Rn, Rk, E, Anpha FROM TVBetong WHERE TieuChuan = ? COLLATE VN_NOCASE AND Mac = ? COLLATE "
            "VN_NOCASE AND LoaiBT = ? COLLATE VN_NOCASE ORDER BY rowid",
            {tieuChuanBangVatLieu(tc), mac, loaiBT});
    if (rs.recordCount() == 0) return false;
    // When several rows match, the one with the highest rowid is used; docThep does the same.
    rs.last();
    out.LoaiBT = loaiBT;
    out.Mac = mac;
    // The working factor scales both strengths but not E: with 0.9, an Rn of 1300 becomes 1170.
    out.Rn = rs.number("Rn") * heSo;
    out.Rk = rs.number("Rk") * heSo;
    out.E = rs.number("E");
    // Only a NULL is replaced by 0.85; a stored 0 stays 0.
    out.anpha = rs.fieldByName("Anpha").isNull() ? 0.85 : rs.number("Anpha");
    return true;
}

bool docThep(db::Connection& c, TieuChuanTinh tc, const std::string& nhom, design::ThepInfor& out) {
    db::DataSet rs;
    rs.open(c,
            "SELECT Rn, Rk, Rd, E FROM TVCotthep WHERE TieuChuan = ? COLLATE VN_NOCASE AND Nhomct = ? COLLATE "
            "VN_NOCASE ORDER BY rowid",
            {tieuChuanBangVatLieu(tc), nhom});
    if (rs.recordCount() == 0) return false;
    rs.last();
    out.Nhom = nhom;
    // Ra comes from the column Rk, not from Rn. TraHeSoAnpha0 looks up its table with this value,
    // while ξR is worked out from Rn.
    out.Ra = rs.number("Rk");
    out.Rn = rs.number("Rn");
    out.Rd = rs.number("Rd");
    out.E = rs.number("E");
    return true;
}

// Reads its own Rn instead of taking the one from docBeTong, so ξR does not change with the
// working factor. The row is found by grade and type alone, lowest rowid first. `loi` may be null
// when the caller wants no message.
std::optional<double> TinhXiRTheoMac(db::Connection& c, const std::string& Mac, const std::string& LoaiBT, double Rs,
                                     std::string* loi) {
    db::DataSet rs;
    rs.open(c, "SELECT Anpha, Rn FROM TVBetong WHERE Mac = ? COLLATE VN_NOCASE AND LoaiBT = ? COLLATE VN_NOCASE "
               "ORDER BY rowid LIMIT 1",
            {Mac, LoaiBT});
    if (rs.recordCount() == 0) {
        if (loi) *loi = "Không có số liệu của bê tông \"" + Mac + "\" (" + LoaiBT + ") trong tệp hệ thống";
        return std::nullopt;
    }
    const double alpha = rs.fieldByName("Anpha").isNull() ? 0.85 : rs.number("Anpha");
    // For example, 1150.5 becomes 1150.
    const double Rb = std::nearbyint(rs.number("Rn")); // a whole number, halves to even
    const std::optional<double> xiR = design::xiRFromMaterials(alpha, Rb, Rs);
    if (!xiR && loi)
        *loi = "Không tính được ξR của bê tông \"" + Mac + "\" với thép có cường độ " + formatNumber(Rs) + " T/m2";
    return xiR;
}

std::optional<double> TraHeSoAnpha0(db::Connection& c, const std::string& Nhomct, const std::string& Mac,
                                    std::string* loi) {
    const auto first = Mac.find_first_not_of(' ');
    const auto last = Mac.find_last_not_of(' ');
    int grade = 0;
    bool whole = first != std::string::npos;
    // The whole text between the outer spaces must be consumed: " 200 " gives 200, while "B20"
    // fails at once and "200a" stops before the end. from_chars also refuses a leading "+" and
    // reports a number too large for int through `ec`.
    if (whole) {
        const auto [end, ec] = std::from_chars(Mac.data() + first, Mac.data() + last + 1, grade);
        whole = ec == std::errc() && end == Mac.data() + last + 1;
    }
    if (!whole) {
        if (loi) *loi = "Mác bê tông \"" + Mac + "\" không phải là số nguyên";
        return std::nullopt;
    }
    design::ThepInfor thep;
    // The code is fixed to 1991 whatever the caller works with, because the α0 table is entered
    // with that code's steel strength.
    if (!docThep(c, TieuChuanTinh::TCVN1991, Nhomct, thep)) {
        if (loi) *loi = "Không có số liệu của nhóm thép \"" + Nhomct + "\" theo TCVN 5574-91 trong tệp hệ thống";
        return std::nullopt;
    }
    // The bands of the table are strengths in T/m2 as TVCotthep holds them, whatever units a project shows.
    const std::optional<double> a0 = design::alpha0FromTable(grade, thep.Ra);
    if (!a0 && loi)
        *loi = "Bảng hệ số α0 không có giá trị cho mác bê tông " + std::to_string(grade) + " và nhóm thép \"" +
               Nhomct + "\" (Ra = " + formatNumber(thep.Ra) + " T/m2)";
    return a0;
}

namespace {

// Tests the form only and converts nothing: outer spaces and one sign are allowed, but a sign
// without digits is not a number.
bool laSoNguyen(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    const auto last = text.find_last_not_of(' ');
    std::size_t i = first;
    if (text[i] == '-' || text[i] == '+') ++i;
    if (i > last) return false;
    for (; i <= last; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

bool docVatLieu(db::Connection& c, TieuChuanTinh tc, const std::string& mac, const std::string& nhom,
                const std::string& nhomDai, double heSo, const OVatLieu& o, VatLieuTinhToan& v, LoiTinhToan& loi) {
    const std::string code = tieuChuanBangVatLieu(tc);
    std::string why;
    if (tc == TieuChuanTinh::TCVN1991) {
        // Comes before the plain lookups, so under the 1991 code a missing steel group is already
        // reported here, with the text from TraHeSoAnpha0.
        const std::optional<double> a0 = TraHeSoAnpha0(c, nhom, mac, &why);
        if (!a0) {
            // The steel is at fault when it has no row of the code; otherwise the grade.
            design::ThepInfor coRow;
            // Follows the order of tests in TraHeSoAnpha0, where the grade is parsed before the
            // steel is read. "B20" points to the concrete box whatever the steel; "200" with an
            // unknown group points to the steel box; "200" with a known group but no table value
            // points to the concrete box again.
            const bool thieuThep = laSoNguyen(mac) && !docThep(c, tc, nhom, coRow);
            loi = {why, thieuThep ? o.thep : o.betong};
            return false;
        }
        v.k = *a0;
    }
    if (!docBeTong(c, tc, mac, LoaiBTTinhToan, heSo, v.betong)) {
        loi = {"Không có số liệu của bê tông \"" + mac + "\" theo " + code + " trong tệp hệ thống", o.betong};
        return false;
    }
    if (!docThep(c, tc, nhom, v.thep)) {
        loi = {"Không có số liệu của nhóm thép \"" + nhom + "\" theo " + code + " trong tệp hệ thống", o.thep};
        return false;
    }
    if (!docThep(c, tc, nhomDai, v.dai)) {
        loi = {"Không có số liệu của nhóm thép \"" + nhomDai + "\" theo " + code + " trong tệp hệ thống", o.dai};
        return false;
    }
    if (tc == TieuChuanTinh::TCVN2012) {
        // Has to follow the reading of the main steel, whose Rn it takes.
        const std::optional<double> xiR = TinhXiRTheoMac(c, mac, LoaiBTTinhToan, v.thep.Rn, &why);
        if (!xiR) {
            loi = {why, o.betong};
            return false;
        }
        v.k = *xiR;
    }
    return true;
}

} // namespace

bool docVatLieuTinhToan(const std::string& heThongFile, TieuChuanTinh tc, const std::string& betong,
                        const std::string& thep, const std::string& dai, double heSoBT, const OVatLieu& o,
                        VatLieuTinhToan& out, LoiTinhToan& loi) {
    // The choices are checked before the file is opened, so an empty box is reported even when the
    // database cannot be read.
    if (betong.empty()) {
        loi = {"Bạn hãy chọn bê tông", o.betong};
        return false;
    }
    if (thep.empty()) {
        loi = {"Bạn hãy chọn thép chịu lực", o.thep};
        return false;
    }
    if (dai.empty()) {
        loi = {"Bạn hãy chọn thép đai", o.dai};
        return false;
    }
    std::string loiMo;
    const std::unique_ptr<db::Connection> c = moTepHeThong(heThongFile, loiMo, "Vui lòng kiểm tra lại");
    if (!c) {
        // No control is named, because no field is at fault when the file does not open.
        loi = {loiMo, ""};
        return false;
    }
    try {
        // A database failure is told once, below, with what was being read.
        ui::SilentNotifier quiet;
        ui::ScopedNotifier scope(quiet);
        return docVatLieu(*c, tc, betong, thep, dai, heSoBT, o, out, loi);
    } catch (const db::DbError& e) {
        // Catches what the lookups above throw, none of which handle DbError themselves;
        // exceptions of other types pass on to the caller.
        loi = {std::string("Có lỗi khi đọc số liệu vật liệu từ tệp hệ thống:\r") + e.what(), ""};
        return false;
    }
}

} // namespace kp
