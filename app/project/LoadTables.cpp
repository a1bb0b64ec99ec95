/*
 * Moves load cases, combinations, the wind zone, nodal loads and member loads between the model
 * and the tables of a project database, with one reader and one writer for each table. Readers
 * accept a missing table and take numbers and text through the checking helpers of tabletext,
 * which raise on values they cannot use. Load cases must be read before nodal and member loads,
 * because the per-case lists of nodes and members are sized from DsTruongHopTai. Writers empty
 * their table and insert the model's present content. Nodes and members are stored under their
 * index plus 1, load cases under their index from 0.
 */
#include "app/project/LoadTables.h"

#include "app/project/TableText.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/InputLimits.h"

#include <cmath>
#include <string>

namespace kp {

using namespace tabletext;

// The position of a row becomes the number of its load case: THTai in JointsLoad and FrameLoad is
// an index into this list. The list is emptied first, so a missing table leaves the project
// without load cases and still counts as success.
bool readBangLoadCases(Model& model, db::Connection& c) {
    model.DsTruongHopTai.clear();
    if (!db::TableExists(&c, "BangLoadCases")) {
        return true;
    }
    // Counted by a separate query before the rows are opened, so a table over the limit raises
    // while the list is still empty.
    checkRowCount(c, "BangLoadCases", MaxLoadCases, "trường hợp tải");
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM BangLoadCases", &c);
    for (; !ds.eof(); ds.next()) {
        TTruonghoptai t;
        t.Tentai = readText(ds, "BangLoadCases", "TenTHTai", MaxNameLength);
        t.Kieutai = readText(ds, "BangLoadCases", "KieuTaiTrong", MaxNameLength);
        // Factors as typed: files of earlier versions hold some at single precision.
        t.HesoTLBT = decimalOfSingle(readNumber(ds, "BangLoadCases", "HSTLBT"));
        t.HSCB1 = decimalOfSingle(readNumber(ds, "BangLoadCases", "HSCB1"));
        t.HSCB2 = decimalOfSingle(readNumber(ds, "BangLoadCases", "HSCB2"));
        t.HSDB1 = decimalOfSingle(readNumber(ds, "BangLoadCases", "HSDB1"));
        t.HSDB2 = decimalOfSingle(readNumber(ds, "BangLoadCases", "HSDB2"));
        t.MaxTTPB = readNumber(ds, "BangLoadCases", "MaxTTPB");
        t.MaxTTTT = readNumber(ds, "BangLoadCases", "MaxTTTT");
        model.DsTruongHopTai.push_back(std::move(t));
    }
    return true;
}

// A missing table is passed over without a message and reported as success, unlike in
// writeVungGio, where it stops the save.
bool writeBangLoadCases(const Model& model, db::Connection& c) {
    if (!db::TableExists(&c, "BangLoadCases")) {
        return true;
    }
    // The table is replaced as a whole, so cases removed from the model disappear and the inserts
    // follow the list order on which the case numbers of the other load tables depend.
    c.execute("DELETE FROM BangLoadCases");
    for (const TTruonghoptai& t : model.DsTruongHopTai) {
        // MaxTTPB and MaxTTTT are single-precision columns; the factors are kept as typed (the column of
        // HSDB1, declared Single, holds a double as SQLite stores every real).
        c.execute("INSERT INTO BangLoadCases (TenTHTai,KieuTaiTrong,HSTLBT,HSCB1,HSCB2,HSDB1,HSDB2,MaxTTPB,MaxTTTT) "
                  "VALUES (?,?,?,?,?,?,?,?,?)",
                  {t.Tentai, t.Kieutai, t.HesoTLBT, t.HSCB1, t.HSCB2, t.HSDB1, t.HSDB2,
                   asSingle(t.MaxTTPB), asSingle(t.MaxTTTT)});
    }
    return true;
}

// Fills the combinations in row order. The components stay one unparsed text in Thanhphan; this
// step does not check them against the load cases.
bool readBangSLTHop(Model& model, db::Connection& c, const ReadLayout& layout) {
    model.DsToHop.clear();
    if (!db::TableExists(&c, "BangSLTHop")) {
        return true;
    }
    checkRowCount(c, "BangSLTHop", MaxCombinations, "tổ hợp tải trọng");
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM BangSLTHop", &c);
    for (; !ds.eof(); ds.next()) {
        TTohoptaitrong t;
        t.Tentohop = readText(ds, "BangSLTHop", "Tenth", MaxNameLength);
        t.Chon = ds.yesNo("Chon");
        t.HienThi = ds.yesNo("HienThi");
        // The column loc is looked up only in the current layout; for an older one the flag is
        // false without the column being touched.
        t.TuDong = layout.older ? false : ds.yesNo("loc");
        t.Thanhphan = readText(ds, "BangSLTHop", "ThanhPhan", MaxTextLength);
        model.DsToHop.push_back(std::move(t));
    }
    return true;
}

bool writeBangSLTHop(const Model& model, db::Connection& c) {
    if (!db::TableExists(&c, "BangSLTHop")) {
        return true;
    }
    c.execute("DELETE FROM BangSLTHop");
    for (const TTohoptaitrong& t : model.DsToHop) {
        c.execute("INSERT INTO BangSLTHop (Tenth,HienThi,Chon,ThanhPhan) VALUES (?,?,?,?)",
                  {t.Tentohop, t.HienThi, t.Chon, t.Thanhphan});
    }
    return true;
}

// Keeps two forms of the zone: VungGioCT for the project, with the terrain letter, and
// DLFormVungGio for the dialog, without it.
bool readVungGio(Model& model, db::Connection& c) {
    if (!db::TableExists(&c, "VungGio")) {
        // The default already carries its terrain letter, so it needs none of the completion done
        // below for stored rows.
        model.VungGioCT = TVunggio{"Hà Nội", "Nội thành", "II.BA", 1.2};
        return true;
    }
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM VungGio", &c);
    for (; !ds.eof(); ds.next()) { // the last row wins
        model.VungGioCT.VungAL = readText(ds, "VungGio", "VungAL", MaxNameLength);
        model.VungGioCT.Tinh = readText(ds, "VungGio", "Tinh", MaxNameLength);
        model.VungGioCT.KhuVuc = readText(ds, "VungGio", "KhuVuc", MaxNameLength);
        model.VungGioCT.HesoVT = readNumber(ds, "VungGio", "HesoVT");
    }
    // v refers to the project's record itself, while the next line copies its values. The copy has
    // to be taken before the letter is added, or the dialog's record would receive the added
    // letter too.
    TVunggio& v = model.VungGioCT;
    model.DLFormVungGio = TDLFormVungGio{v.Tinh, v.KhuVuc, v.VungAL, v.HesoVT};
    // "II.B" is a zone without its terrain letter: the project takes "A"; "II.BA" carries one, which the
    // dialog's record leaves out. A zone text without "." is kept as it is in both.
    const std::vector<std::string> parts = TachChuoi('.', v.VungAL);
    // Splitting at the dot tells the two forms apart by the length of the second part. "II.B"
    // gives "B", one character, so the project's zone becomes "II.BA" and the dialog keeps "II.B".
    // "II.BA" gives "BA", so the project's zone stays and the dialog's copy loses its last
    // character, ending as "II.B" as well.
    if (parts.size() >= 2) {
        if (parts[1].size() < 2) {
            v.VungAL += "A";
        } else if (!model.DLFormVungGio.VungAL.empty()) {
            model.DLFormVungGio.VungAL.pop_back();
        }
    }
    return true;
}

// Stores the project's form of the zone, terrain letter included, as the single row of the table.
// A missing table is reported to the user and returns false before anything is deleted.
bool writeVungGio(const Model& model, db::Connection& c) {
    if (!db::TableExists(&c, "VungGio")) {
        thongBao("Không tồn tại bảng số liệu vùng gió\rVui lòng kiểm tra hoặc cài lại chương trình");
        return false;
    }
    c.execute("DELETE FROM VungGio");
    const TVunggio& v = model.VungGioCT;
    c.execute("INSERT INTO VungGio (Tinh,KhuVuc,VungAL,HeSoVT) VALUES (?,?,?,?)", {v.Tinh, v.KhuVuc, v.VungAL, v.HesoVT});
    return true;
}

namespace {

// Rows of a load table that name a node, member or load case the project does not have, or a load slot
// beyond the member's list. They cannot be read, and are never dropped unseen: each is counted, the first
// few are described, and one warning after the table says how many were left out and why.
class DongBoQua {
public:
    // Both texts are held as pointers and not copied, so they must outlive the object; the readers
    // here pass string literals.
    DongBoQua(const char* table, const char* loai) : m_table(table), m_loai(loai) {}

    // Must be called while ds still stands on the skipped row, since the row number in the message
    // comes from its current record, counted from 1 for the user.
    void them(const db::DataSet& ds, const std::string& lyDo) {
        if (m_soDong < SoDongMoTa) {
            m_moTa += "\rdòng thứ " + std::to_string(ds.recordNo() + 1) + ": " + lyDo;
        }
        ++m_soDong;
    }

    // Shows nothing when no row was skipped. With 7 skipped rows the message gives the total 7,
    // describes the first 5 and closes with "và 2 dòng khác".
    void baoCao() const {
        if (m_soDong == 0) {
            return;
        }
        std::string text = "Đã bỏ qua " + std::to_string(m_soDong) + " dòng " + m_loai + " của bảng " + m_table +
                           " vì chúng ghi điều không có trong công trình:" + m_moTa;
        if (m_soDong > SoDongMoTa) {
            text += "\rvà " + std::to_string(m_soDong - SoDongMoTa) + " dòng khác";
        }
        thongBao(text);
    }

private:
    // Bounds the length of the warning however many rows are skipped; the rows beyond it are still
    // counted.
    static constexpr std::size_t SoDongMoTa = 5;
    const char* m_table;
    const char* m_loai;
    std::string m_moTa;
    std::size_t m_soDong = 0;
};

// The element a row names, for the warning: its stored name and its ID.
std::string phanTu(const db::DataSet& ds, const char* loai, const char* cotTen, long long id) {
    // The name serves only the message, so a table without that column gives an empty name here
    // instead of an error.
    const std::string ten = ds.hasField(cotTen) ? ds.fieldByName(cotTen).toString() : std::string();
    return "không có " + std::string(loai) + " " + quotedValue(ten) + " (ID " + std::to_string(id) + ")";
}

// Takes the stored index from 0 and shows it from 1. It is widened before 1 is added, so the
// largest int does not overflow.
std::string khongCoTruongHop(int th) {
    return "không có trường hợp tải thứ " + std::to_string(static_cast<long long>(th) + 1);
}

// True when at least one component is larger than 0.00001 in absolute value. writeJointsLoad uses
// it to store only the cases that carry something.
bool coTai(const TTaiNut& t) {
    const double e = 1e-5;
    return std::fabs(t.fx) > e || std::fabs(t.fy) > e || std::fabs(t.fz) > e || std::fabs(t.mx) > e ||
           std::fabs(t.my) > e || std::fabs(t.mz) > e;
}

} // namespace

// Every node gets a zero entry for each load case in both lists before the table is looked at. The
// table can therefore leave out zero loads, and a missing table means that no node is loaded.
bool readJointsLoad(Model& model, db::Connection& c) {
    const std::size_t soTruongHop = model.DsTruongHopTai.size();
    for (T3DPoint& n : model.MangNut) {
        n.TT.assign(soTruongHop, TTaiNut{});
        n.CV.assign(soTruongHop, TTaiNut{});
    }
    if (!db::TableExists(&c, "JointsLoad")) {
        return true;
    }
    db::DataSet ds;
    ds.openForward(c, "SELECT * FROM JointsLoad");
    DongBoQua boQua("JointsLoad", "tải trọng nút");
    for (; !ds.eof(); ds.next()) {
        // IDs are stored from 1 and become indexes from 0. Widening to long long first keeps the
        // subtraction from overflowing at the smallest int.
        const long long id = static_cast<long long>(readInt(ds, "JointsLoad", "ID")) - 1;
        const int th = readInt(ds, "JointsLoad", "THTai");
        // Checked before the force columns are read, so a row of an unknown node is skipped with a
        // warning even if its numbers are unreadable. An ID or THTai that is not an integer has
        // already raised above.
        if (id < 0 || static_cast<std::size_t>(id) >= model.MangNut.size()) {
            boQua.them(ds, phanTu(ds, "nút", "JOINT", id + 1));
            continue;
        }
        if (th < 0 || static_cast<std::size_t>(th) >= soTruongHop) {
            boQua.them(ds, khongCoTruongHop(th));
            continue;
        }
        const TTaiNut t{readNumber(ds, "JointsLoad", "Fx"), readNumber(ds, "JointsLoad", "Fy"), readNumber(ds, "JointsLoad", "Fz"),
                        readNumber(ds, "JointsLoad", "Mx"), readNumber(ds, "JointsLoad", "My"), readNumber(ds, "JointsLoad", "Mz")};
        // TTNut chooses the list: TT when it is yes, CV otherwise. A later row for the same node,
        // case and list replaces the earlier one; loads are not added up.
        T3DPoint& n = model.MangNut[static_cast<std::size_t>(id)];
        (ds.yesNo("TTNut") ? n.TT : n.CV)[static_cast<std::size_t>(th)] = t;
    }
    boQua.baoCao();
    return true;
}

bool writeJointsLoad(const Model& model, db::Connection& c) {
    if (!db::TableExists(&c, "JointsLoad")) {
        thongBao("Không tồn tại bảng số liệu tải trọng nút\rVui lòng kiểm tra hoặc cài lại chương trình");
        return false;
    }
    c.execute("DELETE FROM JointsLoad");
    // JOINT holds the node's name for people and for the reader's warning; when reading, the node
    // is found by ID alone.
    const std::string sql = "INSERT INTO JointsLoad (ID,JOINT,TTNut,THTai,Fx,Fy,Fz,Mx,My,Mz) VALUES (?,?,?,?,?,?,?,?,?,?)";
    for (std::size_t i = 0; i < model.MangNut.size(); ++i) {
        const T3DPoint& n = model.MangNut[i];
        const long long id = static_cast<long long>(i) + 1;
        // Pass 0 writes the TT list with TTNut true and pass 1 the CV list with TTNut false, the
        // same choice readJointsLoad makes when it puts a row back.
        for (int pass = 0; pass < 2; ++pass) {
            const std::vector<TTaiNut>& list = pass == 0 ? n.TT : n.CV;
            for (std::size_t j = 0; j < list.size(); ++j) {
                const TTaiNut& t = list[j];
                if (coTai(t)) {
                    c.execute(sql, {id, std::to_string(n.Ten), pass == 0, static_cast<long long>(j), t.fx, t.fy,
                                    t.fz, t.mx, t.my, t.mz});
                }
            }
        }
    }
    return true;
}

// Each row is one load of one member in one case: ID picks the member, THTai the case and IDtaiCon
// the slot. Slots that no row names keep the default values set here.
bool readFrameLoad(Model& model, db::Connection& c) {
    const std::size_t soTruongHop = model.DsTruongHopTai.size();
    if (soTruongHop > 0) {
        for (TGraphLine& t : model.MangThanh) {
            t.TT.assign(soTruongHop, TTThanh{});
        }
    }
    if (!db::TableExists(&c, "FrameLoad")) {
        return true;
    }
    db::DataSet ds;
    ds.openForward(c, "SELECT * FROM FrameLoad");
    DongBoQua boQua("FrameLoad", "tải trọng thanh");
    for (; !ds.eof(); ds.next()) {
        const long long id = static_cast<long long>(readInt(ds, "FrameLoad", "ID")) - 1;
        const int th = readInt(ds, "FrameLoad", "THTai");
        const int so = readInt(ds, "FrameLoad", "TongTaiCon");
        const int h = readInt(ds, "FrameLoad", "IDtaiCon");
        if (id < 0 || static_cast<std::size_t>(id) >= model.MangThanh.size()) {
            boQua.them(ds, phanTu(ds, "thanh", "FRAME", id + 1));
            continue;
        }
        TGraphLine& thanh = model.MangThanh[static_cast<std::size_t>(id)];
        // Compared with the member's own list and not with soTruongHop, because without load cases
        // the lists are not resized above.
        if (th < 0 || static_cast<std::size_t>(th) >= thanh.TT.size()) {
            boQua.them(ds, khongCoTruongHop(th));
            continue;
        }
        // Slots count from 1 up to and including SoTaiToiDa. This test guards the index into Tai
        // below, and a row outside the range is skipped like one of an unknown member.
        if (h < 1 || h > TTThanh::SoTaiToiDa) {
            boQua.them(ds, "tải thứ " + std::to_string(h) + " của thanh " + std::to_string(thanh.Ten) +
                               " nằm ngoài khoảng 1 đến " + std::to_string(TTThanh::SoTaiToiDa));
            continue;
        }
        // A wrong total raises and ends the reading, where a wrong slot only skips its row. The
        // total applies to the whole case, and the test also keeps it in range before it is
        // narrowed to 8 bits.
        if (so < 0 || so > TTThanh::SoTaiToiDa) {
            db::raiseError("Thanh " + std::to_string(thanh.Ten) + " có " + std::to_string(so) +
                           " tải trọng trong trường hợp tải " + std::to_string(th + 1) + ", nhiều hơn " +
                           std::to_string(TTThanh::SoTaiToiDa) + " tải trọng cho phép");
        }
        TTThanh& tt = thanh.TT[static_cast<std::size_t>(th)];
        // Each row repeats the total of its member and case, so the last row read decides it.
        tt.SoTTT = static_cast<std::uint8_t>(so);
        TTaiThanh& tai = tt.Tai[static_cast<std::size_t>(h)];
        tai.Kieu = static_cast<std::uint8_t>(readByte(ds, "FrameLoad", "KieuTT"));
        tai.x1 = readNumber(ds, "FrameLoad", "x1");
        tai.x2 = readNumber(ds, "FrameLoad", "x2");
        tai.x3 = readNumber(ds, "FrameLoad", "x3");
        tai.x4 = readNumber(ds, "FrameLoad", "x4");
        tai.f1 = readNumber(ds, "FrameLoad", "F1");
        tai.f2 = readNumber(ds, "FrameLoad", "F2");
        tai.f3 = readNumber(ds, "FrameLoad", "F3");
        tai.f4 = readNumber(ds, "FrameLoad", "F4");
    }
    boQua.baoCao();
    return true;
}

// Writes one row per load in slots 1 to SoTTT; a case with a count of 0 produces no row and comes
// back as the default entry.
bool writeFrameLoad(const Model& model, db::Connection& c) {
    if (!db::TableExists(&c, "FrameLoad")) {
        thongBao("Không tồn tại bảng số liệu thanh\rVui lòng kiểm tra hoặc cài lại chương trình");
        return false;
    }
    c.execute("DELETE FROM FrameLoad");
    for (std::size_t i = 0; i < model.MangThanh.size(); ++i) {
        const TGraphLine& thanh = model.MangThanh[i];
        const long long id = static_cast<long long>(i) + 1;
        for (std::size_t j = 0; j < thanh.TT.size(); ++j) {
            const TTThanh& tt = thanh.TT[j];
            const int so = tt.SoTTT;
            // Tested before the slots are visited, since a larger count would run past the slots
            // of Tai. The same limit and wording apply in readFrameLoad, so what is written here
            // passes its check on the total.
            if (so > TTThanh::SoTaiToiDa) {
                db::raiseError("Thanh " + std::to_string(thanh.Ten) + " có " + std::to_string(so) +
                               " tải trọng trong trường hợp tải " + std::to_string(j + 1) + ", nhiều hơn " +
                               std::to_string(TTThanh::SoTaiToiDa) + " tải trọng cho phép");
            }
            // Starts at 1 because the slot number is stored as IDtaiCon and readFrameLoad uses it
            // directly as the index into Tai. With SoTTT = 2, slots 1 and 2 are written, both with
            // TongTaiCon 2.
            for (int h = 1; h <= so; ++h) {
                const TTaiThanh& t = tt.Tai[static_cast<std::size_t>(h)];
                c.execute("INSERT INTO FrameLoad (ID,FRAME,THTai,TongTaiCon,IDtaiCon,KieuTT,x1,x2,x3,x4,f1,f2,f3,f4) "
                          "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                          {id, std::to_string(id), static_cast<long long>(j), so, h, static_cast<int>(t.Kieu), t.x1,
                           t.x2, t.x3, t.x4, t.f1, t.f2, t.f3, t.f4});
            }
        }
    }
    return true;
}

} // namespace kp
