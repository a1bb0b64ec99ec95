/*
 * Moves the axes, storeys, nodes, supports, members and slab panels between the model's arrays and
 * five database tables, with a read step and a write step for each table. The read steps depend on
 * one another through the model: supports are applied to nodes already loaded, and panels need the
 * load cases and, for an older layout, the nodes. Each write step empties its table and inserts
 * the array again, so the table ends up mirroring memory; members also take their length from the
 * nodes and their description from the sections and design types. Row IDs come from array
 * positions, so array order is part of what is saved. No step opens a transaction itself, so
 * undoing a half-written table is left to the caller.
 */
#include "app/project/GeometryTables.h"

#include "app/project/TableText.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/InputLimits.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace kp {

using namespace tabletext;

namespace {

// The axis readers compare the stored kind with this exact text, and any other value, Null
// included, reads as not main. Changing the wording would turn the main axes of saved projects
// into secondary ones.
constexpr const char* TrucChinhText = "Trục chính";
constexpr const char* TrucPhuText = "Trục phụ";
constexpr const char* ChuaGan = "CG"; // empty-value marker of the Frames text columns

// Used on reading: the marker becomes an empty string, so the rest of the model can test for "not
// assigned" with empty(). The text CG is therefore reserved in these columns and cannot serve as a
// real name there.
std::string tuCG(const std::string& s) {
    return s == ChuaGan ? std::string() : s;
}

// The inverse of tuCG, used on writing. Both must change together, or an unassigned group or
// section would come back as a name.
std::string thanhCG(const std::string& s) {
    return s.empty() ? std::string(ChuaGan) : s;
}

// Node names are integers in memory but are stored as text in JOINT; readDieuKienBien compares
// with this same decimal form.
std::string ten(int n) {
    return std::to_string(n);
}

// Appends the axes of one direction in ascending coordinate. The Vitri text that stands for the
// lower or left side differs between X and Y, so the caller passes it in; any other text leaves
// TraiDuoi false.
void readAxes(std::vector<KTrucKT>& list, db::Connection& c, const char* dir, const char* vitriTraiDuoi,
              const ReadLayout& layout) {
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM GridLines WHERE GridDir = ? COLLATE VN_NOCASE ORDER BY GridCoord", &c,
                       {dir});
    list.reserve(static_cast<std::size_t>(ds.recordCount()));
    for (; !ds.eof(); ds.next()) {
        KTrucKT t;
        // The ID is the position in coordinate order, counted from 1, and is not taken from the
        // table. It can change when an axis is inserted before this one.
        t.ID = static_cast<int>(list.size()) + 1;
        t.TenKT = readText(ds, "GridLines", "Tentruc", MaxNameLength);
        // Coordinates are kept to three decimals, so 6.0004 becomes 6; the spacing on the next
        // line is taken as stored.
        t.ToaDo = roundHalfEven(readNumber(ds, "GridLines", "GridCoord"), 3);
        t.KhoangCach = readNumber(ds, "GridLines", "KhoangCach");
        t.TrucChinh = ds.text("KieuTruc") == TrucChinhText;
        t.HienThi = ds.yesNo("Visible");
        t.TraiDuoi = ds.text("Vitri") == vitriTraiDuoi;
        // A current file must give every axis a colour, and a Null stops the reading with an error
        // naming the axis. An older file is read leniently: its colour counts only above version
        // 42, and only where the column exists and is filled. A version 42 file thus gets the
        // default even if it has the column.
        if (!layout.older) {
            if (ds.fieldByName("LineColor").isNull()) {
                db::raiseError("Trục " + t.TenKT + " trong bảng GridLines không có màu (LineColor)");
            }
            t.Mau = readInt(ds, "GridLines", "LineColor");
        } else if (layout.PhienBan > 42 && ds.hasField("LineColor") && !ds.fieldByName("LineColor").isNull()) {
            t.Mau = readInt(ds, "GridLines", "LineColor");
        } else {
            t.Mau = 8;
        }
        list.push_back(std::move(t));
    }
}

} // namespace

bool readGridLines(Model& model, db::Connection& c, const ReadLayout& layout) {
    model.MangTrucX.clear();
    model.MangTrucY.clear();
    model.MangTang.clear();
    if (!db::TableExists(&c, "GridLines")) {
        thongBao("Không tồn tại bảng GridLines\rVui lòng kiểm tra lại");
        return false;
    }
    // The side texts passed here must stay the ones writeGridLines stores for TraiDuoi, or axes
    // would change sides on a save and reload.
    readAxes(model.MangTrucX, c, "X", "Dưới", layout);
    readAxes(model.MangTrucY, c, "Y", "Trái", layout);

    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM GridLines WHERE GridDir = ? COLLATE VN_NOCASE ORDER BY GridCoord", &c,
                       {"Z"});
    // Storeys share the table with the axes but use two columns differently: KhoangCach holds the
    // storey height and Vitri holds the text of MBKCMau instead of a side. Colour is not read for
    // them.
    for (; !ds.eof(); ds.next()) {
        KTang t;
        t.ID = static_cast<int>(model.MangTang.size()) + 1;
        t.TenTang = readText(ds, "GridLines", "Tentruc", MaxNameLength);
        t.ToaDo = roundHalfEven(readNumber(ds, "GridLines", "GridCoord"), 3);
        t.ChieuCao = readNumber(ds, "GridLines", "KhoangCach");
        t.TrucChinh = ds.text("KieuTruc") == TrucChinhText; // Null reads as not a main level
        t.HienThi = ds.yesNo("Visible");
        t.MBKCMau = readText(ds, "GridLines", "Vitri", MaxNameLength);
        model.MangTang.push_back(std::move(t));
    }
    return true;
}

bool writeGridLines(const Model& model, db::Connection& c) {
    if (!db::TableExists(&c, "GridLines")) {
        thongBao("Không tồn tại bảng GridLines\rVui lòng kiểm tra hoặc cài lại chương trình");
        return false;
    }
    // Clears the rows of all directions at once, so the three loops below must all run to put the
    // grid back.
    c.execute("DELETE FROM GridLines");
    // One statement serves both axis directions. Values are bound by position, so both lists below
    // must keep this column order.
    const std::string truc = "INSERT INTO GridLines (GridDir,Tentruc,LineColor,GridCoord,Khoangcach,Kieutruc,Visible,"
                             "Vitri) VALUES (?,?,?,?,?,?,?,?)";
    for (const KTrucKT& t : model.MangTrucX) {
        c.execute(truc, {"X", t.TenKT, t.Mau, t.ToaDo, t.KhoangCach, t.TrucChinh ? TrucChinhText : TrucPhuText,
                         t.HienThi, t.TraiDuoi ? "Dưới" : "Trên"});
    }
    for (const KTrucKT& t : model.MangTrucY) {
        c.execute(truc, {"Y", t.TenKT, t.Mau, t.ToaDo, t.KhoangCach, t.TrucChinh ? TrucChinhText : TrucPhuText,
                         t.HienThi, t.TraiDuoi ? "Trái" : "Phải"});
    }
    // The storey insert leaves out LineColor; this does not trip the Null check in readAxes, which
    // only selects X and Y rows.
    for (const KTang& t : model.MangTang) {
        c.execute("INSERT INTO GridLines (GridDir,Tentruc,GridCoord,Khoangcach,Kieutruc,Visible,Vitri) "
                  "VALUES (?,?,?,?,?,?,?)",
                  {"Z", t.TenTang, t.ToaDo, t.ChieuCao, t.TrucChinh ? TrucChinhText : TrucPhuText, t.HienThi,
                   t.MBKCMau});
    }
    return true;
}

bool readJoints(Model& model, db::Connection& c, const ReadLayout& layout) {
    model.MangNut.clear();
    if (!db::TableExists(&c, "Joints")) {
        thongBao("Không tồn tại bảng số liệu nút\rVui lòng kiểm tra lại");
        return false;
    }
    db::DataSet ds;
    ds.openForward(c, "SELECT * FROM Joints ORDER BY ID");
    // The row count comes from a query of its own and only sizes the allocation; the loop still
    // runs to the end of the rows.
    model.MangNut.reserve(static_cast<std::size_t>(c.scalar("SELECT COUNT(*) FROM Joints").toInt()));
    // In older layouts the NutAo column is read only from version 41 on; before that every node is
    // taken as not NutAo.
    const bool coNutAo = !layout.older || layout.PhienBan >= 41;
    for (; !ds.eof(); ds.next()) {
        T3DPoint n;
        n.Ten = readInt(ds, "Joints", "JOINT");
        n.x = numberIn(ds, "Joints", "GLOBAL_X", -MaxLength, MaxLength);
        n.y = numberIn(ds, "Joints", "GLOBAL_Y", -MaxLength, MaxLength);
        n.z = numberIn(ds, "Joints", "GLOBAL_Z", -MaxLength, MaxLength);
        n.NutAo = coNutAo ? ds.yesNo("NutAo") : false;
        // The highest name is only raised, never reset here. If the model already holds 10 and the
        // file has nodes 1 to 7, it stays 10.
        if (n.Ten > model.TenNutLonNhat) {
            model.TenNutLonNhat = n.Ten;
        }
        model.MangNut.push_back(std::move(n));
    }
    return true;
}

bool writeJoints(const Model& model, db::Connection& c) {
    if (!db::TableExists(&c, "Joints")) {
        thongBao("Không tồn tại bảng số liệu nút\rVui lòng kiểm tra hoặc cài lại chương trình");
        return false;
    }
    c.execute("DELETE FROM Joints");
    // ID stores the position and JOINT the name, so nodes 5 and 9 become rows 1 and 2 with JOINT
    // "5" and "9". Names must survive unchanged, because members, panels and supports refer to
    // nodes by name.
    for (std::size_t i = 0; i < model.MangNut.size(); ++i) {
        const T3DPoint& n = model.MangNut[i];
        // The coordinates are stored as the model holds them. The columns are declared SINGLE after the old
        // layout, but the file keeps any number at full precision: rounded to single precision, a node 500 m
        // from the origin would move by up to 3e-5 m at every save, and the panels' areas and the loads on
        // them with it.
        c.execute("INSERT INTO Joints (ID,JOINT,GLOBAL_X,GLOBAL_Y,GLOBAL_Z,NutAo) VALUES (?,?,?,?,?,?)",
                  {static_cast<long long>(i) + 1, ten(n.Ten), n.x, n.y, n.z, n.NutAo});
    }
    return true;
}

// Must run after readJoints, since it only changes nodes that are already there. A node may have
// one restraint row and one spring row in either order, as each sets a different field; of two
// rows of the same kind, the later one read wins.
bool readDieuKienBien(Model& model, db::Connection& c) {
    if (!db::TableExists(&c, "DieuKienBien")) {
        thongBao("Không tồn tại bảng số liệu nút\rVui lòng kiểm tra lại");
        return false;
    }
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM DieuKienBien", &c);
    for (; !ds.eof(); ds.next()) {
        const std::string joint = ds.fieldByName("JOINT").toString();
        T3DPoint* nut = nullptr;
        for (T3DPoint& n : model.MangNut) {
            // The match is on text, so a stored "07" does not find node 7. With duplicate names
            // the first node takes the row.
            if (ten(n.Ten) == joint) {
                nut = &n;
                break;
            }
        }
        if (!nut) {
            continue; // a row naming no node is skipped
        }
        // Kieu 1 marks a restraint; any other value is read as a spring row.
        if (readInteger(ds, "DieuKienBien", "Kieu") == 1) {
            // The restraint code is brought to exactly six characters: a longer text is cut and a
            // shorter one filled with zeros, so "111" becomes "111000".
            std::string code = ds.text("LKCung").substr(0, 6);
            code.resize(6, '0');
            nut->DKB = code;
        } else {
            nut->DKDH = TTaiNut{readNumber(ds, "DieuKienBien", "Fx"), readNumber(ds, "DieuKienBien", "Fy"), readNumber(ds, "DieuKienBien", "Fz"),
                                readNumber(ds, "DieuKienBien", "Mx"), readNumber(ds, "DieuKienBien", "My"), readNumber(ds, "DieuKienBien", "Mz")};
        }
    }
    return true;
}

bool writeDieuKienBien(const Model& model, db::Connection& c) {
    if (!db::TableExists(&c, "DieuKienBien")) {
        thongBao("Không tồn tại bảng điều kiện biên của nút\rVui lòng kiểm tra hoặc cài lại chương trình");
        return false;
    }
    c.execute("DELETE FROM DieuKienBien");
    for (const T3DPoint& n : model.MangNut) {
        // A free node gets no restraint row; on reading, a node without a row keeps the state
        // readJoints gave it.
        if (n.DKB != T3DPoint::TuDo) {
            c.execute("INSERT INTO DieuKienBien (JOINT,Kieu,LKCung) VALUES (?,?,?)", {ten(n.Ten), 1, n.DKB});
        }
        const TTaiNut& k = n.DKDH;
        const bool coLoXo = std::fabs(k.fx) > 1e-6 || std::fabs(k.fy) > 1e-7 || std::fabs(k.fz) > 1e-7 ||
                            std::fabs(k.mx) > 1e-7 || std::fabs(k.my) > 1e-7 || std::fabs(k.mz) > 1e-7;
        if (coLoXo) {
            c.execute("INSERT INTO DieuKienBien (JOINT,Kieu,Fx,Fy,Fz,Mx,My,Mz) VALUES (?,?,?,?,?,?,?,?)",
                      {ten(n.Ten), 0, k.fx, k.fy, k.fz, k.mx, k.my, k.mz});
        }
    }
    return true;
}

bool readFrames(Model& model, db::Connection& c, const ReadLayout& layout) {
    model.MangThanh.clear();
    if (!db::TableExists(&c, "Frames")) {
        thongBao("Không tồn tại bảng số liệu thanh\rVui lòng kiểm tra lại");
        return false;
    }
    db::DataSet ds;
    ds.openForward(c, "SELECT * FROM Frames ORDER BY ID");
    model.MangThanh.reserve(static_cast<std::size_t>(c.scalar("SELECT COUNT(*) FROM Frames").toInt()));
    // The group and parent-name columns are read from an older file only from version 42 on. Below
    // that, the six fields of the block guarded by this flag are not taken from the table.
    const bool coNhom = !layout.older || layout.PhienBan >= 42;
    for (; !ds.eof(); ds.next()) {
        TGraphLine t;
        t.Ten = readInt(ds, "Frames", "FRAME");
        // For such files the name is replaced by the position in ID order, counted from 1. FRAME
        // has still been read just before, so a value there that does not convert still raises an
        // error.
        if (layout.older && layout.TuChuyenDoi) {
            t.Ten = static_cast<int>(model.MangThanh.size()) + 1;
        }
        t.TenTD = readText(ds, "Frames", "Tenpt", MaxNameLength);
        if (coNhom) {
            t.TenNhomDam = tuCG(readText(ds, "Frames", "NhomDam", MaxNameLength));
            t.TenDamMe = tuCG(readText(ds, "Frames", "TenDamMe", MaxNameLength));
            t.TenNhomCot = tuCG(readText(ds, "Frames", "NhomCot", MaxNameLength));
            t.TenCotMe = tuCG(readText(ds, "Frames", "TenCotMe", MaxNameLength));
            t.CanMatDam = readNumber(ds, "Frames", "CanMatDam");
            t.LechTKTB = readNumber(ds, "Frames", "LechTKTB");
        }
        t.StartPoint = readInt(ds, "Frames", "JOINT_I");
        t.StopPoint = readInt(ds, "Frames", "JOINT_J");
        t.TD = tuCG(readText(ds, "Frames", "SECTION", MaxNameLength));
        t.beta = readNumber(ds, "Frames", "ANPHA");
        t.Parallel = static_cast<std::uint8_t>(readByte(ds, "Frames", "PARALLEL"));
        t.SoMC = static_cast<int>(readInteger(ds, "Frames", "SoMCBaoCao"));
        t.xm = readNumber(ds, "Frames", "xm");
        t.ym = readNumber(ds, "Frames", "ym");
        t.zm = readNumber(ds, "Frames", "zm");
        // These versions fall below the coNhom limit, so nothing read from the file is overwritten
        // here. The alignment values are filled in from Parallel alone.
        if (layout.older && layout.PhienBan <= 41) {
            t.LechTKTB = -2;
            t.CanMatDam = t.Parallel == 3 ? -2 : 0;
        }
        model.MangThanh.push_back(std::move(t));
    }
    return true;
}

// This sort is not stable, and its order among equal zm values matters because writeFrames turns
// positions into member IDs. With zm values 2a, 2b, 1, the first pass swaps 2a with 1 and gives 1,
// 2b, 2a, so the equal pair is reversed. std::sort or std::stable_sort could number the members
// differently.
void sapXepThanhTheoZm(Model& model) {
    std::vector<TGraphLine>& a = model.MangThanh;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = i + 1; j < a.size(); ++j) {
            if (a[i].zm > a[j].zm) {
                std::swap(a[i], a[j]);
            }
        }
    }
}

namespace {

// Position of the first node of each name, as Model::LayTTNut finds it, for looking up every member's ends.
std::unordered_map<int, int> viTriNut(const Model& model) {
    std::unordered_map<int, int> viTri;
    viTri.reserve(model.MangNut.size());
    for (std::size_t i = 0; i < model.MangNut.size(); ++i) {
        // emplace keeps the entry already there, so the first of two nodes with the same name
        // wins. Assigning through the index operator would make the last one win.
        viTri.emplace(model.MangNut[i].Ten, static_cast<int>(i));
    }
    return viTri;
}

// Straight distance between the member's end nodes, in the project's length unit. StartPoint and
// StopPoint are node names, so they go through the map before they can index MangNut. Ends at
// (0,0,0) and (3,0,4) give 5.
double doDai(const Model& model, const std::unordered_map<int, int>& viTri, const TGraphLine& t) {
    const auto si = viTri.find(t.StartPoint);
    const auto ei = viTri.find(t.StopPoint);
    const int s = si == viTri.end() ? -1 : si->second;
    const int e = ei == viTri.end() ? -1 : ei->second;
    if (s < 0 || e < 0) {
        return 0; // the clean-up before writing removes such members; nothing to measure
    }
    const T3DPoint& a = model.MangNut[static_cast<std::size_t>(s)];
    const T3DPoint& b = model.MangNut[static_cast<std::size_t>(e)];
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The name of a length unit of `mmPerUnit` millimetres, as the descriptions write it.
std::string tenDonViDai(double mmPerUnit) {
    // Only exactly 10 and 1 are recognised; every other factor is named as metres.
    if (mmPerUnit == 10) return "cm";
    if (mmPerUnit == 1) return "mm";
    return "m";
}

// The member description of the FRAMEBC column. L in the project length unit of `mmPerUnit` millimetres,
// written in metres (`theoDonViDuAn` false) or in that unit, named.
std::string moTa(const Model& model, const TGraphLine& t, double L, double mmPerUnit, bool theoDonViDuAn = false) {
    // With L = 360 and 10 mm per unit, the metre form computes 360 * 10 / 1000 and gives "L=3.6m",
    // while the project-unit form gives "L=360cm". Six decimals of a metre lose nothing even in
    // millimetres, where the third decimal of L is 0.000001 m, and they remove the noise of the
    // multiplication.
    const std::string chieuDai =
        "; Chiều dài L=" + (theoDonViDuAn ? formatNumber(L) + tenDonViDai(mmPerUnit)
                                          : formatNumber(roundHalfEven(L * mmPerUnit / 1000, 6)) + "m");
    const int td = t.TD.empty() ? -1 : model.LayIDTietDien(t.TD);
    if (td < 0) {
        return t.TenTD + chieuDai;
    }
    const TTietDien& s = model.DsTietDien[static_cast<std::size_t>(td)];
    // The description grows in stages: the section and concrete need a known section, and the
    // steel also needs a known design type. These texts are stored with the design results and
    // later compared with the model, so a change of wording or order affects how rows already
    // saved are matched.
    std::string text = t.TenTD + "- T.Diện=" + t.TD + chieuDai + "; BT=" + s.LoaiVatLieu;
    const int tk = model.LayIDThietKe(s.Kieuthietke);
    if (tk < 0) {
        return text; // a design type that does not exist has nothing to describe
    }
    const TKieuThietKe& k = model.DsKieuThietKe[static_cast<std::size_t>(tk)];
    text += "; T.dọc=" + k.NThepdoc + "; a=" + formatNumber(k.Kcdentam) + "cm" + "; T.đai=Ø" +
            formatNumber(k.DKthepdai) + "," + k.NThepdai;
    return text;
}

} // namespace

std::string moTaThanh(const Model& model, const TGraphLine& t, double L, double mmPerUnit) {
    return moTa(model, t, L, mmPerUnit);
}

std::string moTaThanhTheoDonViDuAn(const Model& model, const TGraphLine& t, double L, double mmPerUnit) {
    return moTa(model, t, L, mmPerUnit, true);
}

bool writeFrames(Model& model, db::Connection& c, double mmPerUnit) {
    if (!db::TableExists(&c, "Frames")) {
        thongBao("Không tồn tại bảng số liệu thanh\rVui lòng kiểm tra hoặc cài lại chương trình");
        return false;
    }
    c.execute("DELETE FROM Frames");
    // Built once for the whole save, so that measuring each member does not scan all the nodes.
    const std::unordered_map<int, int> viTri = viTriNut(model);
    for (std::size_t i = 0; i < model.MangThanh.size(); ++i) {
        TGraphLine& t = model.MangThanh[i];
        // The same rounded length goes into both LENGTH and the description, which keeps the two
        // in agreement.
        const double L = roundHalfEven(doDai(model, viTri, t), 3);
        if (t.SoMC < 3 && t.Parallel != 3) {
            t.SoMC = 3;
        } else if (t.SoMC < 2 && t.Parallel == 3) {
            t.SoMC = 2;
        }
        // The position gives both ID and FRAME; t.Ten is not written. A member named 7 standing
        // third is stored as 3 and reads back as 3. Design results name members by this ID, so
        // reordering the array changes which member their rows point to.
        const long long id = static_cast<long long>(i) + 1;
        // The design type is the member's section's; a member without one keeps the table's "Chưa gán",
        // which the design run's input check counts.
        std::string tenTK = "Chưa gán";
        // Stays empty when the section or its design type is not found, and is then stored as Null
        // instead of an empty text.
        std::string kieuTK;
        const int td = model.LayIDTietDien(t.TD);
        if (td >= 0) {
            const int tk = model.LayIDThietKe(model.DsTietDien[static_cast<std::size_t>(td)].Kieuthietke);
            if (tk >= 0) {
                tenTK = model.DsKieuThietKe[static_cast<std::size_t>(tk)].TenTK;
                kieuTK = model.DsKieuThietKe[static_cast<std::size_t>(tk)].KieuTK;
            }
        }
        // Values are bound by position, and the group names come before the parent names here,
        // unlike in readFrames. FRAMEBC, LENGTH, TENTK and KIEUTK are derived at each save and not
        // read back by readFrames, so editing them in the file does not change the model.
        c.execute("INSERT INTO Frames (ID,FRAME,FRAMEBC,Tenpt,NhomDam,NhomCot,TenDamMe,TenCotMe,JOINT_I,JOINT_J,"
                  "xm,ym,zm,ANPHA,PARALLEL,SoMCBaoCao,SECTION,LENGTH,LechTKTB,CanMatDam,TENTK,KIEUTK) "
                  "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                  {id, std::to_string(id), moTa(model, t, L, mmPerUnit), t.TenTD, thanhCG(t.TenNhomDam),
                   thanhCG(t.TenNhomCot), thanhCG(t.TenDamMe), thanhCG(t.TenCotMe), ten(t.StartPoint), ten(t.StopPoint),
                   roundHalfEven(t.xm, 5), roundHalfEven(t.ym, 5), roundHalfEven(t.zm, 5), t.beta,
                   static_cast<int>(t.Parallel), t.SoMC, thanhCG(t.TD), L, t.LechTKTB, t.CanMatDam, tenTK,
                   kieuTK.empty() ? db::DbValue() : db::DbValue(kieuTK)});
    }
    return true;
}

bool readShellPro(Model& model, db::Connection& c, const ReadLayout& layout) {
    model.MangTam.clear();
    if (!db::TableExists(&c, "ShellPro")) {
        return true;
    }
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM ShellPro ORDER BY ID", &c);
    const std::size_t soTruongHop = model.DsTruongHopTai.size();
    for (; !ds.eof(); ds.next()) {
        TShell s;
        // Each panel gets one load entry per load case, which is why the load cases must be loaded
        // first.
        s.TT_S.assign(soTruongHop, TTaiSan{});
        s.Ten = readInt(ds, "ShellPro", "Ten");
        s.TD = readText(ds, "ShellPro", "TietDien", MaxNameLength);
        s.kieusan = static_cast<std::uint8_t>(readByte(ds, "ShellPro", "KieuSan"));
        s.TamShell.x = readNumber(ds, "ShellPro", "TamShellX");
        s.TamShell.y = readNumber(ds, "ShellPro", "TamShellY");
        s.select = false;
        s.Show = 'C';
        // Corners are node names joined by "@": "4@7@9" gives 4, 7 and 9 in that order. They are
        // not checked against the nodes here.
        for (const std::string& part : TachChuoi('@', readText(ds, "ShellPro", "DinhSan", MaxTextLength))) {
            s.DinhSan.push_back(parseListInt(part, "ShellPro", "DinhSan"));
        }
        const std::vector<std::string> xs = TachChuoi('@', readText(ds, "ShellPro", "DinhOffSetX", MaxTextLength));
        const std::vector<std::string> ys = TachChuoi('@', readText(ds, "ShellPro", "DinhOffSetY", MaxTextLength));
        // Offsets are taken only when both lists have entries. Too few Y values is an error, while
        // surplus Y values are ignored.
        if (!xs.empty() && !ys.empty()) {
            if (ys.size() < xs.size()) {
                db::raiseError("Ô sàn " + ten(s.Ten) + " trong bảng ShellPro có DinhOffSetY ngắn hơn DinhOffSetX");
            }
            for (std::size_t k = 0; k < xs.size(); ++k) {
                s.DinhOffSet.push_back(KDiem{parseListNumber(xs[k], "ShellPro", "DinhOffSetX"),
                                             parseListNumber(ys[k], "ShellPro", "DinhOffSetY"), 0});
            }
        }
        if (!s.TT_S.empty()) {
            const std::vector<std::string> tai = TachChuoi('@', readText(ds, "ShellPro", "TaiSan", MaxTextLength));
            for (std::size_t k = 0; k < tai.size() && k < s.TT_S.size(); ++k) {
                s.TT_S[k].fz = parseListNumber(tai[k], "ShellPro", "TaiSan");
            }
        }
        if (!layout.older) {
            s.TamShell.z = readNumber(ds, "ShellPro", "TamShellZ");
        } else {
            // Older layouts take the height from the first corner that names an existing node, so
            // the nodes must already be loaded. If no corner does, it stays 0.
            s.TamShell.z = 0;
            for (int d : s.DinhSan) {
                const int n = model.LayTTNut(d);
                if (n >= 0) {
                    s.TamShell.z = model.MangNut[static_cast<std::size_t>(n)].z;
                    break;
                }
            }
        }
        model.MangTam.push_back(std::move(s));
    }
    return true;
}

bool writeShellPro(const Model& model, db::Connection& c) {
    if (!db::TableExists(&c, "ShellPro")) {
        thongBao("Không tồn tại bảng số liệu tấm\rVui lòng kiểm tra hoặc cài lại chương trình");
        return false;
    }
    c.execute("DELETE FROM ShellPro");
    std::string boQua;
    for (std::size_t i = 0; i < model.MangTam.size(); ++i) {
        const TShell& s = model.MangTam[i];
        // Only the first corner is looked up, so a panel with a later corner naming no node is
        // still stored.
        if (s.DinhSan.empty() || model.LayTTNut(s.DinhSan.front()) < 0) {
            boQua += (boQua.empty() ? "" : ", ") + ten(s.Ten);
            continue;
        }
        std::string dinh;
        for (std::size_t k = 0; k < s.DinhSan.size(); ++k) {
            dinh += (k ? "@" : "") + ten(s.DinhSan[k]);
        }
        std::vector<double> xs;
        std::vector<double> ys;
        for (const KDiem& p : s.DinhOffSet) {
            // Offsets are stored as whole numbers with halves going to the even side, so 2.5 is
            // saved as 2 and 3.5 as 4. The model in memory keeps its fractions.
            xs.push_back(roundHalfEven(p.x, 0));
            ys.push_back(roundHalfEven(p.y, 0));
        }
        std::vector<double> tai;
        for (const TTaiSan& t : s.TT_S) {
            // Only fz of each load is saved, in load case order, matching the one component that
            // readShellPro fills.
            tai.push_back(t.fz);
        }
        // The number is the array position, so a panel left out leaves a gap: with the second of
        // three skipped, the rows are 1 and 3. It is stored as Ten too, so a panel may read back
        // under another name, whereas the warning below uses the names in memory.
        const long long id = static_cast<long long>(i) + 1;
        c.execute("INSERT INTO ShellPro (ID,Ten,TenSan,DinhSan,DinhOffSetX,DinhOffSetY,KieuSan,TamShellX,TamShellY,"
                  "TamShellZ,TietDien,TaiSan) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                  {id, id, "ChuaCo", dinh, joinNumbers(xs), joinNumbers(ys), static_cast<int>(s.kieusan),
                   s.TamShell.x, s.TamShell.y, s.TamShell.z, s.TD, joinNumbers(tai)});
    }
    // Shown once after the loop, so many skipped panels give one message; the step still returns
    // true.
    if (!boQua.empty()) {
        thongBao("Các ô sàn sau có đỉnh không tồn tại nên không được lưu: " + boQua);
    }
    return true;
}

} // namespace kp
