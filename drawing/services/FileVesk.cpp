/*
 * Loads structural plans from a SQLite results database into the library state: one plan per Z
 * grid level with its beam spans, column nodes and slabs, then the axes shared by all plans.
 * docDuLieuFileVesk has docCoSoDuLieu work on a copy of the plans and moves that copy back at the
 * end, so an exception on the way leaves the state as it was. A query without rows keeps what the
 * target already held. Only section sizes are scaled; coordinates and slab thicknesses are taken
 * as stored.
 */
#include "drawing/services/FileVesk.h"

#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/util/Rounding.h"
#include "platform/ui/Notifier.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kp::drawing {

namespace {

// Column steel of the biaxial design table when it holds any row, else of the two-direction table.
constexpr std::uint8_t KieuMotPhuong = 1;
constexpr std::uint8_t KieuChuVi = 2;

// Brings a section size to whole drawing units: 0.3 at scale 1000 becomes 300.
double kichThuoc(double value, double scale) { return roundHalfEven(value * scale, 0); }

// The beam spans of level `z`: members of kind DAM with both ends within 0.001 of it, in row order.
void docNhipDam(db::Connection& c, KMatBangKetCau& mb, double scale) {
    db::DataSet ds;
    ds.open(c,
            "SELECT ID, Xd, Yd, Xc, Yc, t2, t3 FROM Bangslv WHERE kieutk = 'DAM' AND abs(zd - ?) <= 0.001 "
            "AND abs(Zc - ?) <= 0.001 ORDER BY rowid",
            {mb.CaoDoMBKC, mb.CaoDoMBKC});
    if (ds.recordCount() == 0) return;
    std::vector<KNhipDamSan> nhip;
    db::DataSet thep;
    for (ds.first(); !ds.eof(); ds.next()) {
        KNhipDamSan s;
        // The number is the span's position in this list, not the database ID; column nodes keep
        // the ID instead.
        s.STTGoc = static_cast<int>(nhip.size());
        s.DiemDau = {ds.number("Xd"), ds.number("Yd"), 0};
        s.DiemCuoi = {ds.number("Xc"), ds.number("Yc"), 0};
        s.KieuDuong = 0;
        s.Vach = 0;
        s.TietDien.Rong = kichThuoc(ds.number("t2"), scale);
        s.TietDien.Cao = kichThuoc(ds.number("t3"), scale);
        // Half the width centres the beam on its axis: VeDuongBaoDam puts the faces at LechTrucDam
        // and LechTrucDam - Rong, so a width of 300 gives 150 and -150.
        s.TietDien.LechTrucDam = s.TietDien.Rong / 2;
        s.TietDien.CanMatDam = 0;
        // A negative thickness means no slab on that side, so VeDuongBaoDam draws the face as a
        // visible edge, not a hidden one.
        s.TietDien.LechSanTrai = s.TietDien.DaySanTrai = -1.0;
        s.TietDien.LechSanPhai = s.TietDien.DaySanPhai = -1.0;
        // One entry per station, in station order, goes into both lists, so equal indexes belong
        // to the same section. A beam without result rows keeps both lists empty.
        thep.open(c, "SELECT Fat, Fad FROM Bangkqthepdam WHERE id = ? ORDER BY Station", {ds.fieldByName("ID")});
        if (thep.recordCount() > 0) {
            for (thep.first(); !thep.eof(); thep.next()) {
                s.DTThepMCTren.push_back(thep.number("Fat") * 100);
                s.DTThepMCDuoi.push_back(thep.number("Fad") * 100);
            }
        }
        nhip.push_back(std::move(s));
    }
    mb.CacNhipDam.CacNhipDamSan = std::move(nhip);
}

// The column nodes of level `z`: members of kind COT with the bottom or the top within 1 of it.
void docNutCot(db::Connection& c, KMatBangKetCau& mb, std::uint8_t K, double scale) {
    db::DataSet ds;
    // Either end counts, so a column ending at the level and another starting there each give a
    // node.
    ds.open(c,
            "SELECT ID, Xd, Yd, t2, t3 FROM Bangslv WHERE (abs(zd - ?) <= 1 OR abs(zc - ?) <= 1) "
            "AND kieutk = 'COT' ORDER BY rowid",
            {mb.CaoDoMBKC, mb.CaoDoMBKC});
    if (ds.recordCount() == 0) return;
    std::vector<KNutGiaoTruc> nut;
    db::DataSet thep;
    for (ds.first(); !ds.eof(); ds.next()) {
        KNutGiaoTruc n;
        n.KieuBoTri = K;
        n.STTGoc = static_cast<int>(ds.integer("ID"));
        n.X = ds.number("Xd");
        n.Y = ds.number("Yd");
        const double b = kichThuoc(ds.number("t2"), scale);
        const double h = kichThuoc(ds.number("t3"), scale);
        KTietDienCotSan& td = n.TietDienCot;
        // A section whose second size rounds to zero is round: t2 is then its diameter, and both
        // offsets are half of it.
        const bool tron = std::fabs(h) < 0.001;
        if (tron) {
            td.KieuTietDien = 1;
            td.B = b;
            td.H = 0;
            td.LechTrucX = td.LechTrucY = b / 2;
        } else {
            // The plan draws H along x and B along y, so the node sits at H/2 and B/2 from the low faces.
            td.KieuTietDien = 0;
            td.B = b;
            td.H = h;
            td.LechTrucX = h / 2;
            td.LechTrucY = b / 2;
            td.GocXoay = 0;
        }
        const db::Params id{ds.fieldByName("ID")};
        // Only rectangular columns outside the KieuChuVi case have steel per direction. Round
        // columns read their own table whatever K is.
        const bool tongHop = !tron && K != KieuChuVi;
        if (tron)
            thep.open(c, "SELECT Fa FROM Bangkqthepcottron WHERE id = ? ORDER BY Station", id);
        else if (K == KieuChuVi)
            thep.open(c, "SELECT Fa FROM Bangkqthepcotlechtamxien WHERE id = ? ORDER BY Station", id);
        else
            thep.open(c, "SELECT Fa3, Fa2 FROM Bangkqthepcottonghop WHERE id = ? ORDER BY Station", id);
        for (thep.first(); !thep.eof(); thep.next()) {
            // Record 0 fills the bottom section and each later station overwrites the top, so the
            // last station is the one that stays.
            std::array<double, 4>& dt = thep.recordNo() == 0 ? n.DTThepMCDuoi : n.DTThepMCTren;
            if (tongHop) {
                // Each direction's steel is shared by two opposite entries: Fa3 = 0.2 gives 0.2 *
                // 100 / 2 = 10 in each of the first two.
                const double a3 = thep.number("Fa3") * 100 / 2;
                const double a2 = thep.number("Fa2") * 100 / 2;
                dt = {a3, a3, a2, a2};
            } else {
                // A single total is spread evenly over the four entries: Fa = 0.2 gives 5 in each.
                const double a = thep.number("Fa") * 100 / 4;
                dt = {a, a, a, a};
            }
        }
        nut.push_back(std::move(n));
    }
    mb.CacNutGiaoTruc.CacNutGiaoTruc = std::move(nut);
}

void docSan(db::Connection& c, KMatBangKetCau& mb) {
    db::DataSet ds;
    ds.open(c, "SELECT Xc, Yc, DaySan FROM ShellPro WHERE abs(zc - ?) <= 1 ORDER BY rowid", {mb.CaoDoMBKC});
    if (ds.recordCount() == 0) return;
    std::vector<KSanVesk> san;
    for (ds.first(); !ds.eof(); ds.next()) {
        KSanVesk s;
        s.TamSan = {ds.number("Xc"), ds.number("Yc"), 0};
        s.ChieuDay = ds.number("DaySan");
        s.DaGan = false;
        san.push_back(s);
    }
    mb.ArrSanVesk = std::move(san);
}

// Replaces `truc` with the axes the query gives, when it gives any; the secondary axes of that direction
// (`trucPhu`, left by an earlier model intake) then no longer belong to the plans and are dropped.
void docTruc(db::Connection& c, const char* sql, const char* cot, std::vector<KTrucKienTruc>& truc,
             std::vector<KTrucKienTruc>& trucPhu) {
    db::DataSet ds;
    ds.open(c, sql);
    if (ds.recordCount() == 0) return;
    std::vector<KTrucKienTruc> moi;
    // New axes start unnamed, which is what lets docCoSoDuLieu label them afterwards.
    for (ds.first(); !ds.eof(); ds.next()) moi.push_back({std::string(), ds.number(cot)});
    truc = std::move(moi);
    trucPhu.clear();
}

// One named axis is enough to keep the whole direction's labels as they are.
bool coNhan(const std::vector<KTrucKienTruc>& truc) {
    for (const KTrucKienTruc& t : truc)
        if (!t.TenTKT.empty()) return true;
    return false;
}

// Returns whether the database has Z grid levels. Without them the existing plans stay, but the
// axes are still read and labelled.
bool docCoSoDuLieu(KCacMatBangKetCau& m, const std::string& sqlitePath, double scale) {
    std::unique_ptr<db::Connection> c = db::Connection::open(sqlitePath, db::OpenMode::ReadOnly);

    // A single row in this table switches the rectangular columns of every level to it.
    const std::uint8_t K =
        c->scalar("SELECT 1 FROM Bangkqthepcotlechtamxien LIMIT 1").isNull() ? KieuMotPhuong : KieuChuVi;

    db::DataSet luoi;
    luoi.open(*c, "SELECT GridCoord FROM Gridlines WHERE GridDir = 'Z' ORDER BY GridCoord");
    const bool coCaoDo = luoi.recordCount() > 0;
    if (coCaoDo) {
        std::vector<KMatBangKetCau> mbkc;
        for (luoi.first(); !luoi.eof(); luoi.next()) {
            KMatBangKetCau mb;
            mb.CaoDoMBKC = luoi.number("GridCoord");
            mbkc.push_back(std::move(mb));
        }
        for (KMatBangKetCau& mb : mbkc) {
            docNhipDam(*c, mb, scale);
            docNutCot(*c, mb, K, scale);
            docSan(*c, mb);
        }
        // The old plans are replaced as a whole, only once every level has been read.
        m.MBKC = std::move(mbkc);
    }

    KCacTrucKienTruc& truc = m.CacTrucKienTruc;
    docTruc(*c, "SELECT DISTINCT xd FROM bangslvcot ORDER BY xd", "xd", truc.CacTKTPhuongX, truc.CacTrucPhuPhuongX);
    docTruc(*c, "SELECT DISTINCT yd FROM bangslvcot ORDER BY yd", "yd", truc.CacTKTPhuongY, truc.CacTrucPhuPhuongY);
    std::vector<KTrucKienTruc>& x = m.CacTrucKienTruc.CacTKTPhuongX;
    if (!coNhan(x))
        for (std::size_t i = 0; i < x.size(); ++i) x[i].TenTKT = nhanTrucX(i);
    std::vector<KTrucKienTruc>& y = m.CacTrucKienTruc.CacTKTPhuongY;
    if (!coNhan(y))
        for (std::size_t i = 0; i < y.size(); ++i) y[i].TenTKT = std::to_string(i + 1);
    return coCaoDo;
}

} // namespace

// Letters run like spreadsheet columns: 0 is A, 25 is Z, 26 is AA.
std::string nhanTrucX(std::size_t index) {
    std::string s;
    std::size_t n = index + 1;
    while (n > 0) {
        // There is no zero digit, so n is lowered before each division. Index 26 starts at n = 27:
        // 26 % 26 gives A, 26 / 26 leaves 1, which gives the second A.
        --n;
        s.insert(s.begin(), static_cast<char>('A' + n % 26));
        n /= 26;
    }
    return s;
}

bool docDuLieuFileVesk(LibraryState& state, const std::string& sqlitePath, double scale) {
    KCacMatBangKetCau m = state.CacMatBangKetCau;
    bool ketQua = false;
    {
        // The database layer shows its failures as it raises them; the caller names the failure once.
        ui::SilentNotifier silent;
        // Declared after the notifier it installs, so it is destroyed first and never outlives it.
        ui::ScopedNotifier scoped(silent);
        ketQua = docCoSoDuLieu(m, sqlitePath, scale);
    }
    // These settings are applied even when no levels were found and the result is false.
    m.GhepCotIsTD = true;
    m.CLThepTuyetDoiCot = 10.0;
    m.CaoChu_MBKC = 300;
    m.CaoChuDIM_MBKC = 180;
    m.CaoChuTHEP_MBKC = 180;
    m.CaoChuMC_san = 180.0;
    state.CacMatBangKetCau = std::move(m);
    return ketQua;
}

} // namespace kp::drawing
