// The model of a SAP2000/ETABS export built in the conversion tables: joints, supports, frames, sections,
// materials and load cases of each program's tables, then the normalisation the project reader expects.

#include "app/project/import/NhapSapEtabs.h"

#include "app/project/import/SapEtabsChecks.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/util/InputLimits.h"
#include "shared/util/ThongBao.h"


#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unordered_map>
namespace kp::sapetabs {

namespace fs = std::filesystem;
using namespace detail;

namespace {

// Turns the tables of a SAP2000 or ETABS export into the project's conversion tables by SQL on one
// connection. ConVertDatatoZRM picks the converter from the program name in CTTinh. Each converter
// checks a source table, loads its rows into the target table, and ends in
// ProcessDataAfterConvert, which fills missing lengths, rounds coordinates, derives the grid lines
// and sets the design defaults. The steps hand their results on through the database, so later
// statements rely on rows and rounding left by earlier ones. Refused data ends in MaLoi, while a
// missing system file throws.
struct Buoc {
    ui::Progress& p;
    void operator()(const char* nhan, int viTri) const {
        p.text(nhan);
        p.step(viTri);
    }
};

// The six restraint flags of a support as its code, "111000" for U1 U2 U3; a row of six "0" is no support.
std::string maLienKet(const char* a, const char* b, const char* c3, const char* d, const char* e, const char* f) {
    // Builds SQL text, not the code itself: each argument is pasted in as a column expression, so
    // it must be a fixed column name and not data from the export.
    return std::string("KP_CO(") + a + ")||KP_CO(" + b + ")||KP_CO(" + c3 + ")||KP_CO(" + d + ")||KP_CO(" + e +
           ")||KP_CO(" + f + ")";
}

// Replaces the whole list. KP_CLEAN changes the names, so whoever looks up a case by its exported
// name must clean that name first, as BoDocTai does. The order of the export's rows is kept.
void napTenTruongHopTai(db::Connection& c, const std::string& cot, const std::string& bang) {
    c.execute("DELETE FROM BangLoadCases");
    // The column named through its table: a missing column is an error, never a text constant.
    c.execute("INSERT INTO BangLoadCases (TenTHTai) SELECT KP_CLEAN(t." + db::Connection::quoteIdentifier(cot) +
              ") FROM " + nguon(bang) + " t ORDER BY t.rowid");
}

// The rectangular and circular sections of a section table; `t3` and `t2` the depth and width columns.
void napTietDien(db::Connection& c, const std::string& bang, const char* t3, const char* t2) {
    // A circle is stored as kind 1 with width 0 and its t3 as the height: t3 = 0.4 gives (1, 0,
    // 0.4). A rectangle with t3 = 0.6 and t2 = 0.3 gives (0, 0.3, 0.6). Other shapes get no row,
    // though a frame may still name such a section.
    c.execute("DELETE FROM BangTietDienZRM");
    c.execute(std::string("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, Chieurong, Chieucao) "
                          "SELECT SectionName, CASE WHEN Shape='Circle' COLLATE NOCASE THEN 1 ELSE 0 END, "
                          "CASE WHEN Shape='Circle' COLLATE NOCASE THEN 0 ELSE ") +
              t2 + " END, " + t3 + " FROM " + nguon(bang) +
              " WHERE Shape='Rectangular' COLLATE NOCASE OR Shape='Circle' COLLATE NOCASE ORDER BY rowid");
}

} // namespace

int ConVertDatatoZRM(db::Connection& c, TCongtrinh& nhap, const std::string& tepHeThong, ui::Progress& progress) {
    // Comes before the converters because their SQL calls KP_ functions, which SQLite does not
    // have by itself.
    DangKyHamSql(c);
    const std::string& ct = nhap.CTTinh;
    // SAP7X and ETABS7X are excluded by name before the prefix test, which would accept them; they
    // end at the message below like an unknown program.
    if (ct != "SAP7X" && batDauBang(ct, "SAP")) return ConVertDatatoZRMFromSAP8_9_10_11(c, nhap, tepHeThong, progress);
    if (ct != "ETABS7X" && batDauBang(ct, "ETA"))
        return ConVertDatatoZRMFromETABS_8_9_10_11(c, nhap, tepHeThong, progress);
    ThongBao("Kelvane không hỗ trợ convert dữ liệu cho tệp tin trên. Vui lòng kiểm tra lại!");
    return MaLoi;
}

namespace {

// The load cases of an export. Exports of SAP2000 12 and ETABS 2013 and later keep the load patterns, which
// the loads name, in "Load Pattern Definitions", and the analysis cases (modal, nonlinear, response
// spectra ...) in "Load Case Definitions"; the patterns are the load cases then. Older exports name the
// cases that hold the loads in `cuBang` (column `cuCot`). False after the message of a missing column.
enum class NapTai { Xong, ThieuBang, Loi };
// ThieuBang comes back without a message because the callers differ: the SAP converter reports it
// and goes on with no load cases, the ETABS converter stops. Both turn Loi into MaLoi without
// adding a message.
NapTai napTruongHopTai(db::Connection& c, const std::string& tep, const std::string& cuBang, const std::string& cuCot,
                       const char* kiemTra) {
    const std::string mau = "Load Pattern Definitions";
    const bool coMau = coBangNguon(c, mau);
    // The pattern table wins even when the older table is present too, and its column is then
    // LoadPat whatever `cuCot` says.
    const std::string& bang = coMau ? mau : cuBang;
    const std::string cot = coMau ? "LoadPat" : cuCot;
    if (!coMau && !coBangNguon(c, cuBang)) return NapTai::ThieuBang;
    if (!canCot(c, bang, {cot.c_str()}, kiemTra) || !tenHopLe(c, tep, bang, {cot.c_str()})) return NapTai::Loi;
    // Counted before anything is written, so an export with too many cases leaves BangLoadCases as
    // it was. Exactly MaxLoadCases cases still pass.
    const auto so = static_cast<std::size_t>(c.scalar("SELECT count(*) FROM " + nguon(bang)).toInt());
    if (so > MaxLoadCases) {
        ThongBao(tooManyMessage("Tệp " + tep + ", bảng " + bang, so, "trường hợp tải", MaxLoadCases));
        return NapTai::Loi;
    }
    napTenTruongHopTai(c, cot, bang);
    return NapTai::Xong;
}

} // namespace

// Loads frames, then their sections, joints, supports, section sizes and load cases. A MaLoi from
// a later step leaves the tables of the earlier steps already replaced, so the result may be used
// only when 0 is returned.
int ConVertDatatoZRMFromSAP8_9_10_11(db::Connection& c, TCongtrinh& nhap, const std::string& tepHeThong,
                                     ui::Progress& progress) {
    const Buoc buoc{progress};
    const char* const kiemTra = ",hãy kiểm tra tệp mdb đã xuất từ SAP";
    const std::string& tep = nhap.TepNoiLuc;
    const double lim = toaDoToiDa(nhap);
    const double doDaiMax = doDaiToiDa(nhap);
    // A size below 1 mm would be rounded to 0 with the coordinates (to three decimals): no section of zero
    // size is ever made.
    const double kichThuocNhoNhat = motMm(nhap);
    const double kichThuocMax = kichThuocToiDa(nhap);

    buoc("Đọc số liệu phần tử thanh...", 1);
    const std::string lienKet = "Connectivity - Frame";
    if (!canBang(c, lienKet, "Không tìm thấy bảng " + lienKet + kiemTra)) return MaLoi;
    // Frame must be unique because it becomes Tenpt, the key by which sections and loads later
    // find their member.
    if (!canCot(c, lienKet, {"Frame", "JointI", "JointJ"}, kiemTra) ||
        !soDongHopLe(c, tep, lienKet, "thanh") || !tenHopLe(c, tep, lienKet, {"Frame", "JointI", "JointJ"}) ||
        !khoaDuyNhat(c, tep, lienKet, "Frame"))
        return MaLoi;
    // An export may leave the length out; it is computed from the end joints then.
    const bool coDoDai = coCot(c, lienKet, "Length");
    if (coDoDai && !soHopLe(c, tep, lienKet, "Frame", "Length", {0, 4 * doDaiMax, false, true})) return MaLoi;
    c.execute("DELETE FROM Frames");
    // The local angle is set to 0 here, unlike in the ETABS converter, which takes it from the
    // assignments. A NULL length marks the row for the computation in ProcessDataAfterConvert;
    // this also covers single blank lengths in a column that exists. Rows go in by source rowid,
    // as the final member numbers follow the row order.
    c.execute(std::string("INSERT INTO Frames (Tenpt, JOINT_I, JOINT_J, LOCAL_ANG, LENGTH) SELECT Frame, JointI, JointJ, 0, ") +
              (coDoDai ? "Length" : "NULL") + " FROM " + nguon(lienKet) + " ORDER BY rowid");

    buoc("Đọc số liệu phần tử thanh...", 2);
    const std::string gan = "Frame Section Assignments";
    if (!canBang(c, gan, "Không tìm thấy bảng " + gan + kiemTra)) return MaLoi;
    if (!canCot(c, gan, {"Frame", "AnalSect"}, kiemTra) || !soDongHopLe(c, tep, gan, "dòng gán tiết diện") ||
        !tenHopLe(c, tep, gan, {"AnalSect"}))
        return MaLoi;
    // The table may be left over from an earlier run on this connection that stopped between its
    // creation and its drop; without this line the CREATE would then fail.
    c.execute("DROP TABLE IF EXISTS temp.kp_gan");
    c.execute("CREATE TEMP TABLE kp_gan AS SELECT Frame AS Frame, AnalSect AS AnalSect FROM " + nguon(gan));
    // The index needs the same collation as the comparison in the UPDATE. With another one SQLite
    // could not use it and would have to search the assignments some other way for each frame.
    c.execute("CREATE INDEX temp.kp_gan_frame ON kp_gan (Frame COLLATE VN_NOCASE)");
    // A frame with no assignment row is not touched and keeps its section unset.
    c.execute("UPDATE Frames SET SECTION = g.AnalSect FROM temp.kp_gan g WHERE g.Frame = Frames.Tenpt COLLATE VN_NOCASE");
    c.execute("DROP TABLE temp.kp_gan");

    buoc("Đọc thông tin phần nút...", 3);
    const std::string nutBang = "Joint Coordinates";
    if (!canBang(c, nutBang, "Không tìm thấy bảng " + nutBang + kiemTra)) return MaLoi;
    if (!canCot(c, nutBang, {"Joint"}, kiemTra) || !soDongHopLe(c, tep, nutBang, "nút") ||
        !tenHopLe(c, tep, nutBang, {"Joint"}) ||
        !khoaDuyNhat(c, tep, nutBang, "Joint"))
        return MaLoi;
    // The global coordinates, or when an export leaves them out, the coordinates of the joint's own system
    // when that is the global Cartesian one.
    const bool coToaDoTong = coCot(c, nutBang, "GlobalX") && coCot(c, nutBang, "GlobalY") && coCot(c, nutBang, "GlobalZ");
    // The three columns are switched together, so a joint never mixes global and local axes. If
    // only GlobalZ is missing, GlobalX and GlobalY are dropped as well and XorR, Y and Z are read.
    std::array<const char*, 3> cotToaDo = {"GlobalX", "GlobalY", "GlobalZ"};
    if (!coToaDoTong) {
        if (!coCot(c, nutBang, "XorR") || !coCot(c, nutBang, "Y") || !coCot(c, nutBang, "Z")) {
            // The loop is certain to return: this branch is reached only when at least one of the
            // three global columns is missing. The message names the first of them, as these are
            // the columns the user should export.
            for (const char* k : cotToaDo)
                if (!coCot(c, nutBang, k)) {
                    ThongBao(std::string("Không tìm thấy cột ") + k + " trong bảng " + nutBang + kiemTra);
                    return MaLoi;
                }
        }
        cotToaDo = {"XorR", "Y", "Z"};
        // The local coordinates can stand in for global ones only if each joint is given in GLOBAL
        // and in Cartesian form; in a cylindrical system, XorR would be a radius. A column the
        // export does not have is not tested.
        for (const auto& [cot, giaTri] : {std::pair<const char*, const char*>{"CoordSys", "GLOBAL"}, {"CoordType", "Cartesian"}}) {
            if (!coCot(c, nutBang, cot)) continue;
            db::DataSet ds;
            // Finds the first row that contradicts the expected value, ignoring case and outer
            // spaces. A NULL cell is not reported, because NOT (NULL = ?) is NULL in SQL and the
            // row is filtered out; an empty text is reported. The column name is pasted in since
            // an identifier cannot be bound as a parameter.
            ds.open(c, "SELECT rowid AS r, CAST(Joint AS TEXT) AS k, CAST(" + std::string(cot) + " AS TEXT) AS v FROM " +
                           nguon(nutBang) + " WHERE NOT (trim(" + cot + ") = ? COLLATE NOCASE) ORDER BY rowid LIMIT 1",
                    {giaTri});
            if (ds.eof()) continue;
            ThongBao(dongNguon(tep, nutBang, ds.fieldByName("r")) + " (Joint " + quotedValue(ds.text("k")) + "), cột " +
                     cot + ": " + quotedValue(ds.text("v")) + " không phải " + giaTri +
                     "; tọa độ của nút này cần các cột GlobalX, GlobalY, GlobalZ" + kiemTra);
            return MaLoi;
        }
    }
    for (const char* k : cotToaDo)
        if (!soHopLe(c, tep, nutBang, "Joint", k, {-lim, lim})) return MaLoi;
    c.execute("DELETE FROM Joints");
    c.execute(std::string("INSERT INTO Joints (JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) SELECT Joint, ") + cotToaDo[0] + ", " +
              cotToaDo[1] + ", " + cotToaDo[2] + " FROM " + nguon(nutBang) + " ORDER BY rowid");

    buoc("Đọc thông tin phần nút...", 4);
    // The table is optional: an export without it gives no supports and no error.
    if (coBangNguon(c, "Joint Restraint Assignments")) {
        if (!canCot(c, "Joint Restraint Assignments", {"Joint", "U1", "U2", "U3", "R1", "R2", "R3"}, kiemTra))
            return MaLoi;
        // Each restrained direction gives its character of the code.
        const std::string ma = maLienKet("U1", "U2", "U3", "R1", "R2", "R3");
        // The same expression is used as value and as filter, so joints whose six directions are
        // all free add no row.
        c.execute("INSERT INTO DieuKienBien (JOINT, Kieu, LKCung) SELECT Joint, 1, " + ma + " FROM " +
                  nguon("Joint Restraint Assignments") + " WHERE " + ma + " <> '000000' ORDER BY rowid");
    }

    buoc("Đọc thông tin tiết diện thiết kế...", 4);
    const std::string tdBang = "Frame Section Properties 01 - General";
    if (!canBang(c, tdBang, "Không tìm thấy bảng " + tdBang + kiemTra)) return MaLoi;
    // The limits apply only to sizes that napTietDien will load: t3 for rectangles and circles, t2
    // for rectangles alone. An odd size in a shape that is skipped anyway, or a blank t2 of a
    // circle, does not stop the conversion.
    if (!canCot(c, tdBang, {"SectionName", "Shape", "t3", "t2"}, kiemTra) || !soDongHopLe(c, tep, tdBang, "tiết diện") ||
        !tenHopLe(c, tep, tdBang, {"SectionName"}) ||
        !soHopLe(c, tep, tdBang, "SectionName", "t3", {kichThuocNhoNhat, kichThuocMax},
                 "Shape = 'Rectangular' COLLATE NOCASE OR Shape = 'Circle' COLLATE NOCASE") ||
        !soHopLe(c, tep, tdBang, "SectionName", "t2", {kichThuocNhoNhat, kichThuocMax}, "Shape = 'Rectangular' COLLATE NOCASE"))
        return MaLoi;
    napTietDien(c, tdBang, "t3", "t2");

    buoc("Đọc thông tin các trường hợp tải...", 5);
    // The name column of the older table depends on the version: version 11 is read from LoadCase,
    // version 12 from Case. The choice has no effect when the export has load patterns.
    switch (napTruongHopTai(c, tep, "Load Case Definitions", SoPhienBan(nhap.CTTinh) < 12 ? "LoadCase" : "Case",
                            kiemTra)) {
    case NapTai::Xong:
        break;
    case NapTai::ThieuBang:
        ThongBao("Không tìm thấy bảng Load Case Definitions,hãy kiểm tra lại tệp " + nhap.TepNoiLuc);
        // The conversion goes on here, so the list is emptied to keep the cases of a previous
        // import from passing as those of this export.
        c.execute("DELETE FROM BangLoadCases");
        break;
    case NapTai::Loi:
        return MaLoi;
    }
    return ProcessDataAfterConvert(c, nhap, tepHeThong, progress);
}

// Works like the SAP converter, but a member is known by frame object and story together, and
// joints by their element names. The label "object - story" links frames, assignments and, later,
// loads, so its form must stay the same in all of them.
int ConVertDatatoZRMFromETABS_8_9_10_11(db::Connection& c, TCongtrinh& nhap, const std::string& tepHeThong,
                                        ui::Progress& progress) {
    const Buoc buoc{progress};
    const char* const kiemTra = ",hãy kiểm tra tệp mdb đã xuất từ ETABS";
    const std::string& tep = nhap.TepNoiLuc;
    const double lim = toaDoToiDa(nhap);
    const double doDaiMax = doDaiToiDa(nhap);
    // A size below 1 mm would be rounded to 0 with the coordinates (to three decimals): no section of zero
    // size is ever made.
    const double kichThuocNhoNhat = motMm(nhap);
    const double kichThuocMax = kichThuocToiDa(nhap);
    const std::string phanTu = "Objects and Elements - Frames";

    buoc("Đọc số liệu phần tử thanh...", 1);
    if (!canBang(c, phanTu, "Không có phần tử thanh,hãy kiểm tra lại kết quả khi xuất từ ETABS")) return MaLoi;
    // FrameElem must be unique, as two rows tied for the lowest or highest number would leave the
    // choice of an end joint open.
    if (!canCot(c, phanTu, {"FrameElem", "FrameObject", "Story", "ElemJtI", "ElemJtJ"}, kiemTra) ||
        !soDongHopLe(c, tep, phanTu, "phần tử thanh") ||
        !tenHopLe(c, tep, phanTu, {"FrameObject", "Story", "ElemJtI", "ElemJtJ"}) ||
        !khoaDuyNhat(c, tep, phanTu, "FrameElem"))
        return MaLoi;
    // One member per frame object and story: from the I-joint of its first element to the J-joint of its
    // last, in ascending element number.
    c.execute("DELETE FROM Frames");
    const std::string e = nguon(phanTu);
    // In SQLite a plain column beside a single MIN or MAX takes its value from the row that holds
    // the extreme. With elements 9, 10 and 11 of object B1 on STORY2, the I-joint comes from 9 and
    // the J-joint from 11; the CAST is needed because as text "10" sorts before "9". FRAME is 1
    // only for the time being: ProcessDataAfterConvert replaces it with the rowid.
    c.execute("INSERT INTO Frames (FRAME, story, Tenpt, JOINT_I, JOINT_J) "
              "SELECT 1, a.s, a.o || ' - ' || a.s, a.ji, b.jj FROM "
              "(SELECT FrameObject AS o, Story AS s, ElemJtI AS ji, MIN(CAST(FrameElem AS INTEGER)) FROM " + e +
              " GROUP BY FrameObject, Story) a JOIN "
              "(SELECT FrameObject AS o, Story AS s, ElemJtJ AS jj, MAX(CAST(FrameElem AS INTEGER)) FROM " + e +
              " GROUP BY FrameObject, Story) b ON a.o IS b.o AND a.s IS b.s ORDER BY a.o, a.s");

    const std::string ganBang = "Frame Assignments Summary";
    if (!canBang(c, ganBang, "Không tìm thấy bảng " + ganBang + kiemTra)) return MaLoi;
    if (!canCot(c, ganBang, {"Line", "Story", "AnalysisSect", "AxisAngle"}, kiemTra) ||
        !soDongHopLe(c, tep, ganBang, "dòng gán tiết diện") || !tenHopLe(c, tep, ganBang, {"AnalysisSect"}) ||
        !soHopLe(c, tep, ganBang, "Line", "AxisAngle", {-360, 360, false, true}))
        return MaLoi;
    // An export may leave the length out; it is computed from the end joints then.
    const bool coDoDai = coCot(c, ganBang, "Length");
    if (coDoDai && !soHopLe(c, tep, ganBang, "Line", "Length", {0, 4 * doDaiMax, false, true})) return MaLoi;
    c.execute("DROP TABLE IF EXISTS temp.kp_tietdien");
    // Builds the same label as Frames.Tenpt, for example "B1 - STORY2". It is stored in a column
    // so that it can be indexed.
    c.execute(std::string("CREATE TEMP TABLE kp_tietdien AS SELECT Line || ' - ' || Story AS nhan, AnalysisSect AS sec, ") +
              (coDoDai ? "Length" : "NULL") + " AS len, AxisAngle AS ang FROM " + nguon(ganBang));
    c.execute("CREATE INDEX temp.kp_tietdien_nhan ON kp_tietdien (nhan COLLATE VN_NOCASE)");
    // Section, angle and length come in one pass. A member without an assignment row keeps a NULL
    // length and so gets the distance between its joints later.
    c.execute("UPDATE Frames SET SECTION = t.sec, LOCAL_ANG = t.ang, LENGTH = t.len FROM temp.kp_tietdien t "
              "WHERE t.nhan = Frames.Tenpt COLLATE VN_NOCASE");
    c.execute("DROP TABLE temp.kp_tietdien");

    const std::string nutBang = "Objects and Elements - Joints";
    if (!canBang(c, nutBang, "Không tìm thấy bảng Objects and Elements - Joints" + std::string(kiemTra)))
        return MaLoi;
    // JointElem is the key here, not JointObject, because ElemJtI and ElemJtJ of the frames refer
    // to joint elements.
    if (!canCot(c, nutBang, {"JointElem", "GlobalX", "GlobalY", "GlobalZ"}, kiemTra) ||
        !soDongHopLe(c, tep, nutBang, "nút") || !tenHopLe(c, tep, nutBang, {"JointElem"}) ||
        !khoaDuyNhat(c, tep, nutBang, "JointElem"))
        return MaLoi;
    for (const char* k : {"GlobalX", "GlobalY", "GlobalZ"})
        if (!soHopLe(c, tep, nutBang, "JointElem", k, {-lim, lim})) return MaLoi;
    c.execute("DELETE FROM Joints");
    c.execute("INSERT INTO Joints (JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) SELECT JointElem, GlobalX, GlobalY, GlobalZ "
              "FROM " + nguon(nutBang) + " ORDER BY rowid");

    buoc("Đọc thông tin nút...", 3);
    if (coBangNguon(c, "Supports (Restraints)")) {
        // JointObject and Story of the joint table are required only here, since only the supports
        // need them; an export without supports converts without these columns.
        if (!canCot(c, "Supports (Restraints)", {"Story", "Point", "UX", "UY", "UZ", "RX", "RY", "RZ"}, kiemTra) ||
            !canCot(c, nutBang, {"JointObject", "Story"}, kiemTra))
            return MaLoi;
        const std::string ma = maLienKet("s.UX", "s.UY", "s.UZ", "s.RX", "s.RY", "s.RZ");
        // Supports are given by point and story, so the join translates them into joint elements.
        // The flags carry the prefix `s.` to tie them to the support table, and a support whose
        // point is not found on its story gives no row.
        c.execute("INSERT INTO DieuKienBien (JOINT, Kieu, LKCung) SELECT j.JointElem, 1, " + ma + " FROM " +
                  nguon("Supports (Restraints)") + " s JOIN " + nguon(nutBang) +
                  " j ON j.Story = s.Story COLLATE VN_NOCASE AND j.JointObject = s.Point COLLATE VN_NOCASE WHERE " +
                  ma + " <> '000000' ORDER BY s.rowid");
    }

    buoc("Đọc thông tin trường hợp tải...", 4);
    switch (napTruongHopTai(c, tep, "Static Load Cases", "Case", kiemTra)) {
    case NapTai::Xong:
        break;
    case NapTai::ThieuBang:
        // Unlike in the SAP converter, an export without load cases ends the conversion here.
        ThongBao(std::string("Không tìm thấy bảng Static Load Cases") + kiemTra);
        return MaLoi;
    case NapTai::Loi:
        return MaLoi;
    }

    buoc("Đọc thông tin tiết diện công trình...", 5);
    const std::string tdBang = "Frame Section Properties";
    if (!canBang(c, tdBang, "Không tìm thấy bảng " + tdBang + kiemTra)) return MaLoi;
    if (!canCot(c, tdBang, {"SectionName", "Shape", "Depth", "WidthTop"}, kiemTra) ||
        !soDongHopLe(c, tep, tdBang, "tiết diện") || !tenHopLe(c, tep, tdBang, {"SectionName"}) ||
        !soHopLe(c, tep, tdBang, "SectionName", "Depth", {kichThuocNhoNhat, kichThuocMax},
                 "Shape = 'Rectangular' COLLATE NOCASE OR Shape = 'Circle' COLLATE NOCASE") ||
        !soHopLe(c, tep, tdBang, "SectionName", "WidthTop", {kichThuocNhoNhat, kichThuocMax}, "Shape = 'Rectangular' COLLATE NOCASE"))
        return MaLoi;
    // Depth takes the place of t3 and WidthTop that of t2, so a circle uses Depth as its diameter.
    napTietDien(c, tdBang, "Depth", "WidthTop");
    return ProcessDataAfterConvert(c, nhap, tepHeThong, progress);
}

// The order inside is fixed: names are trimmed before they are joined on, lengths are measured
// before rounding, and the grid is taken from rounded coordinates and only then cut down to the
// column axes. It registers the SQL functions itself, so it does not depend on ConVertDatatoZRM
// having run.
int ProcessDataAfterConvert(db::Connection& c, TCongtrinh& nhap, const std::string& tepHeThong,
                            ui::Progress& progress) {
    DangKyHamSql(c);
    const Buoc buoc{progress};
    const double tol = motMm(nhap);

    buoc("Chuẩn hóa số liệu ...", 6);
    // Both sides are trimmed alike, since the joins below compare joint names exactly and a
    // trailing space on one side would lose the member's end.
    c.execute("UPDATE Joints SET JOINT = trim(JOINT)");
    c.execute("UPDATE Frames SET FRAME = trim(FRAME), JOINT_I = trim(JOINT_I), JOINT_J = trim(JOINT_J)");
    // A length the export left out: the distance between the end joints as exported.
    c.execute("DROP TABLE IF EXISTS temp.kp_nut");
    c.execute("CREATE TEMP TABLE kp_nut AS SELECT JOINT AS ten, GLOBAL_X AS x, GLOBAL_Y AS y, GLOBAL_Z AS z FROM Joints");
    c.execute("CREATE INDEX temp.kp_nut_ten ON kp_nut (ten)");
    // Only NULL lengths are filled; exported ones are kept. If either end joint is not found the
    // row does not match and the length stays NULL.
    c.execute("UPDATE Frames SET LENGTH = KP_DODAI(d.x, d.y, d.z, e.x, e.y, e.z) FROM temp.kp_nut d, temp.kp_nut e "
              "WHERE Frames.LENGTH IS NULL AND d.ten = Frames.JOINT_I AND e.ten = Frames.JOINT_J");
    c.execute("DROP TABLE temp.kp_nut");
    for (const char* cot : {"GLOBAL_X", "GLOBAL_Y", "GLOBAL_Z"}) {
        const std::string k = cot;
        // Snapping to zero goes first and reaches further than rounding: with a tolerance of
        // 0.001, 0.0007 becomes 0, where rounding alone would give 0.001 and a separate grid line
        // beside zero.
        c.execute("UPDATE Joints SET " + k + " = 0 WHERE abs(" + k + ") < ?", {tol});
        c.execute("UPDATE Joints SET " + k + " = KP_ROUND3(" + k + ")");
    }
    c.execute("UPDATE BangTietDienZRM SET Chieurong = KP_ROUND3(Chieurong), Chieucao = KP_ROUND3(Chieucao)");

    buoc("Cập nhật thông số hệ lưới...", 7);
    c.execute("DELETE FROM GridLines");
    for (const char* huong : {"X", "Y", "Z"}) {
        // DISTINCT works because the coordinates are already rounded: 3.6001 and 3.5999 have both
        // become 3.6 and give one line, not two. The direction is pasted in for the column name
        // and bound for the value.
        c.execute(std::string("INSERT INTO GridLines (GridCoord, CoordSys, GridDir, Visible) SELECT DISTINCT GLOBAL_") +
                      huong + ", 'GLOBAL', ?, -1 FROM Joints ORDER BY 1",
                  {huong});
    }

    const long long soThanh = c.scalar("SELECT count(*) FROM Frames").toInt();
    if (soThanh == 0) {
        ThongBao("Công trình không có phần tử nào ! ");
        return MaLoi;
    }
    nhap.SoThanh = static_cast<int>(soThanh);

    buoc("Gán các thông số thiết kế dầm...", 8);
    // Every frame is first made a beam, then those with PARALLEL = 3 are changed to columns. In
    // the reverse order the beam update would wipe out the columns. A NULL in PARALLEL leaves the
    // frame a beam.
    c.execute("UPDATE Frames SET TENTK = 'DAM1', KIEUTK = 'DAM', SoMCBaoCao = 3");
    buoc("Gán các thông số thiết kế cột...", 9);
    c.execute("UPDATE Frames SET TENTK = 'COT1', KIEUTK = 'COT', SoMCBaoCao = 2 WHERE PARALLEL = 3");

    buoc("Cập nhật thông số cấu kiện mặc định...", 9);
    // This one test picks the suffix of the design and material tables to copy and, further down,
    // the default material of the sections, so the material name and the copied tables belong to
    // the same standard.
    const bool tc5574 = nhap.TCTK.Dam == "TCVN 5574-91";
    const std::string duoi = tc5574 ? "5574" : "356";
    // The system database is attached, and later detached, only if the caller has not attached it
    // already; a caller's own attachment is left in place.
    const bool ganSys = !coCSDL(c, "sys");
    if (ganSys) {
        // ATTACH would make an empty database of a missing file.
        std::error_code ec;
        if (!fs::is_regular_file(tepHeThong, ec))
            throw std::runtime_error("Không tìm thấy tệp hệ thống " + tepHeThong);
        c.execute("ATTACH DATABASE ? AS sys", {tepHeThong});
    }
    try {
        buoc("Cập nhật thông số thiết kế...", 10);
        c.execute("DROP TABLE IF EXISTS main.BangSLTK");
        // CREATE TABLE AS copies columns and rows but no keys, indexes or defaults. The old table
        // is dropped first, so the project gets the system's values and not a mixture.
        c.execute("CREATE TABLE main.BangSLTK AS SELECT * FROM sys.BangSLTK" + duoi);
        buoc("Cập nhật thông số vật liệu...", 12);
        c.execute("DROP TABLE IF EXISTS main.VatLieuZRM");
        c.execute("CREATE TABLE main.VatLieuZRM AS SELECT * FROM sys.VatLieuZRM" + duoi);
        c.execute("DROP TABLE IF EXISTS main.BangTietDienSanZRM");
        c.execute("CREATE TABLE main.BangTietDienSanZRM AS SELECT * FROM sys.BangTietDienSanZRM");
    } catch (...) {
        // Without this a failed copy would leave `sys` attached, and the next run would take it
        // for an attachment of the caller.
        if (ganSys) c.execute("DETACH DATABASE sys");
        throw;
    }
    if (ganSys) c.execute("DETACH DATABASE sys");

    buoc("Chuẩn hóa trục kiến trúc...", 15);
    // Only axes through a column and levels at a column end stay; a column has both ends at the same X and Y.
    c.execute("DROP TABLE IF EXISTS temp.kp_cot");
    // The exact comparison of X and Y is possible only because both were rounded above; unrounded
    // ends of a column could differ in the last digits.
    c.execute("CREATE TEMP TABLE kp_cot AS SELECT d.GLOBAL_X AS xd, d.GLOBAL_Y AS yd, d.GLOBAL_Z AS zd, "
              "e.GLOBAL_X AS xc, e.GLOBAL_Y AS yc, e.GLOBAL_Z AS zc FROM Frames f "
              "JOIN Joints d ON d.JOINT = f.JOINT_I JOIN Joints e ON e.JOINT = f.JOINT_J "
              "WHERE d.GLOBAL_X = e.GLOBAL_X AND d.GLOBAL_Y = e.GLOBAL_Y");
    // Also needed for the DELETE below: a line whose IsTrucKT were still NULL would not match "=
    // 0" and would stay.
    c.execute("UPDATE GridLines SET IsTrucKT = 0");
    c.execute("UPDATE GridLines SET IsTrucKT = 1 WHERE GridDir = 'Y' AND EXISTS (SELECT 1 FROM temp.kp_cot k WHERE "
              "abs(GridLines.GridCoord - k.yc) <= ?1 AND abs(GridLines.GridCoord - k.yd) <= ?1)",
              {tol});
    c.execute("UPDATE GridLines SET IsTrucKT = 1 WHERE GridDir = 'X' AND EXISTS (SELECT 1 FROM temp.kp_cot k WHERE "
              "abs(GridLines.GridCoord - k.xc) <= ?1 AND abs(GridLines.GridCoord - k.xd) <= ?1)",
              {tol});
    // Levels use OR where the axes use AND, because the two ends of a column lie at different
    // heights. A column from 0 to 7.2 keeps the levels 0 and 7.2; a level at 3.6 with only beams
    // is removed.
    c.execute("UPDATE GridLines SET IsTrucKT = 1 WHERE GridDir = 'Z' AND EXISTS (SELECT 1 FROM temp.kp_cot k WHERE "
              "abs(GridLines.GridCoord - k.zc) <= ?1 OR abs(GridLines.GridCoord - k.zd) <= ?1)",
              {tol});
    c.execute("DELETE FROM GridLines WHERE IsTrucKT = 0");
    c.execute("DROP TABLE temp.kp_cot");

    // Names and spacings, in the order of the coordinates.
    const std::string chinh = "Trục chính";
    // Calls `dat` with the row key, the running number from 1, the coordinate and the distance to
    // the previous line. Axes at 2, 8 and 12.5 give the distances 0, 6 and 4.5. The callbacks
    // update GridLines while it is being read, so they must not change GridDir or GridCoord, by
    // which the rows are chosen and sorted.
    auto theoHuong = [&](const char* huong, const auto& dat) {
        db::DataSet ds;
        ds.open(c, "SELECT STT, GridCoord FROM GridLines WHERE GridDir = ? ORDER BY GridCoord, STT", {huong});
        double truoc = 0;
        int n = 0;
        for (; !ds.eof(); ds.next()) {
            ++n;
            const double x = ds.number("GridCoord");
            dat(ds.integer("STT"), n, x, n == 1 ? 0.0 : x - truoc);
            truoc = x;
        }
    };
    theoHuong("X", [&](long long stt, int n, double, double kc) {
        c.execute("UPDATE GridLines SET Tentruc = ?, KieuTruc = ?, Vitri = ?, KhoangCach = ? WHERE STT = ?",
                  {std::to_string(n), chinh, "Dưới", kc, stt});
    });
    progress.step(17);
    theoHuong("Y", [&](long long stt, int n, double, double kc) {
        c.execute("UPDATE GridLines SET Tentruc = ?, KieuTruc = ?, Vitri = ?, KhoangCach = ? WHERE STT = ?",
                  {TenTrucY(n), chinh, "Trái", kc, stt});
    });
    progress.step(18);
    // The levels are collected first because their names run outwards from zero in both
    // directions, which one upward pass could not number.
    std::vector<std::pair<long long, double>> tang;
    theoHuong("Z", [&](long long stt, int, double z, double kc) {
        c.execute("UPDATE GridLines SET KhoangCach = ? WHERE STT = ?", {kc, stt});
        tang.emplace_back(stt, z);
    });
    // Levels at or below zero, from the highest down: BASE at zero, the basements counted downwards.
    int ham = 0;
    // For the levels -6.5, -3.2, 0, 3.6 and 7.2 this loop names 0 "BASE", -3.2 "Tầng hầm 1" and
    // -6.5 "Tầng hầm 2"; the next loop names 3.6 "Tầng 1" and 7.2 "Tầng 2". The two sign tests
    // complement each other, so each level is named exactly once.
    for (auto it = tang.rbegin(); it != tang.rend(); ++it) {
        if (it->second > 0) continue;
        const std::string ten = std::fabs(it->second) < tol ? "BASE" : "Tầng hầm " + std::to_string(++ham);
        c.execute("UPDATE GridLines SET Tentruc = ?, KieuTruc = ? WHERE STT = ?", {ten, chinh, it->first});
    }
    int tren = 0;
    for (const auto& [stt, z] : tang) {
        if (z <= 0) continue;
        c.execute("UPDATE GridLines SET Tentruc = ?, KieuTruc = ? WHERE STT = ?",
                  {"Tầng " + std::to_string(++tren), chinh, stt});
    }
    progress.step(20);

    buoc("Chuẩn hóa tiết diện thiết kế...", 22);
    c.execute("UPDATE BangTietDienZRM SET LoaiVatLieu = ?, KieuThietKe = 'DAM1'", {tc5574 ? "BTB200" : "BTB20"});

    buoc("Khởi tạo thông số vùng gió...", 24);
    // The wind zone is a fixed starting value and does not come from the export; the DELETE keeps
    // a repeated conversion at a single row.
    c.execute("DELETE FROM VungGio");
    c.execute("INSERT INTO VungGio (Tinh, KhuVuc, VungAL, HeSoVT) VALUES ('Hà Nội', 'Nội thành', 'II.B', 1.2)");
    c.execute("UPDATE BangLoadCases SET HSTLBT = 0");
    // Members numbered in the order of their rows, so the reader keeps that order.
    c.execute("UPDATE Frames SET ID = rowid, FRAME = rowid");
    return 0;
}

} // namespace kp::sapetabs
