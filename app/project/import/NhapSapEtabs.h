#pragma once
// The model that SAP2000 or ETABS exported as database tables, made into a new project without a window:
// recognising the exporting program, its version and units; copying the exported tables into a working
// database made from the empty project template (members, nodes, supports, sections, load-case names);
// normalising the copy (names, rounding, axes and storeys from the columns, design defaults, the
// system's materials); reading it as a project; reading the member and node loads.
//
// The user's exported file is only ever read: an Access (Jet) file is converted into a private SQLite
// copy by the converter child process, an SQLite file is copied as it is, and every step reads that
// copy, attached to the working database under the name `src` with its path bound as a value.
//
// The work is spread over four files: NhapSapEtabs.cpp (the source copy, recognising the program and the
// import run), SapEtabsChecks.cpp (the checks of the source tables), SapEtabsConversion.cpp (the model
// built from each program's tables) and SapEtabsLoads.cpp (the loads).

#include "app/project/io/ProjectReaderHooks.h"
#include "app/project/io/ProjectTables.h"
#include "platform/ui/Progress.h"
#include "shared/naming/Naming.h"
#include "shared/project/TCongtrinh.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace kp::sapetabs {

inline constexpr int MaLoi = 888888; // the failure code; 0 is success

inline constexpr const char* LoiKhongPhaiTepNoiLuc =
    "File nội lực không được tính toán bởi SAP hoặc ETAB\rVui lòng kiểm tra lại";
inline constexpr const char* LoiDonVi = "Phần mềm không hỗ trợ đơn vị sử dụng này!\rVui lòng thay đổi đơn vị sử "
                                        "dụng khi xuất số liệu sang tệp mdb từ Sap, Etabs.";

// The unit message naming the unit text the file gave (`vanBan`, shortened to its first characters in a
// message): LoiDonVi followed by "Đơn vị trong tệp: "…"".
std::string LoiDonViCuaTep(const std::string& vanBan);

// Makes `banSao` a private SQLite copy of the exported database `nguon`: a Jet/ACE file through the
// converter child process, an SQLite file byte for byte. False with `loi` set when `nguon` is neither or
// cannot be read (then "Không đọc được tệp …: " and the system's reason).
bool SaoChepNguon(const std::string& nguon, const std::string& banSao, std::string& loi);

// The private copy of the exported file chosen, made once: the detection makes it when the file is chosen
// and the import reads that same copy (converting an Access file takes a child process and time). It is
// made again only for another file, or when the file changed since (its size or time of writing). The
// copy is removed by bo() and with this object.
class BanSaoNguon {
public:
    explicit BanSaoNguon(std::string duongDan) : m_duongDan(std::move(duongDan)) {}
    ~BanSaoNguon() { bo(); }
    BanSaoNguon(const BanSaoNguon&) = delete;
    BanSaoNguon& operator=(const BanSaoNguon&) = delete;

    // Makes the copy of `nguon` with SaoChepNguon unless it already is the copy of that file as it is now.
    bool lay(const std::string& nguon, std::string& loi);
    void bo();
    const std::string& duongDan() const { return m_duongDan; }

private:
    std::string m_duongDan;
    std::string m_nguon; // the file copied; empty when there is no copy
    std::uintmax_t m_kichThuoc = 0;
    std::filesystem::file_time_type m_thoiGian{};
};

// Parts of a unit text split at `delim`, blanks and control characters ("Tonf, m, C" at ',' gives
// "Tonf", "m", "C"; "Kgf-m" at '-' gives "Kgf", "m"); a part in double quotes is taken whole.
std::vector<std::string> TachDonVi(const std::string& text, char delim);

// The force unit of a CurrUnits part: trimmed when shorter than four characters, else its first three
// characters after trimming ("Tonf" gives "Ton").
std::string DonViLucTuPhan(const std::string& part);

// What the detection found in a database copy.
struct KetQuaXacDinh {
    int ma = MaLoi;         // 0 or MaLoi
    bool etabs = false;     // "Story Data" exists
    bool version7X = false; // the program's control table is missing
};

// Program, version and units of the exported database `nguon` into `nhap` (CTTinh, DVGocLuc/DVMoiLuc,
// DVGocDai/DVMoiDai). `thuMucTam`: a folder for the private copy, removed again. Messages through
// ThongBao: the unit message when the units `nhap` holds afterwards are not supported, the not-an-export
// message when the file cannot be read as a database.
KetQuaXacDinh XacDinhChuongTrinhTinh(const std::string& nguon, const std::string& thuMucTam, TCongtrinh& nhap);

// The message for a chosen file that is no database: a SAP2000 text file is named as one (in the table
// layout with the refusal of the ".s2k" reader), anything else gets LoiKhongPhaiTepNoiLuc.
std::string LoiTepKhongPhaiCSDL(const std::string& path);

// The message for a source that could not be copied for reading, `loi` the copy's reason: the real reason
// first. A file that cannot be read (no permission, not found) gets only that reason; a SAP2000 text file is
// named as one; any other file (no database, a damaged Access file) gets the reader's reason followed by
// LoiKhongPhaiTepNoiLuc.
std::string LoiChepNguon(const std::string& nguon, const std::string& loi);

// The same, reading `banSao`, which keeps the copy of a file that could be read for the import.
KetQuaXacDinh XacDinhChuongTrinhTinh(const std::string& nguon, BanSaoNguon& banSao, TCongtrinh& nhap);

// The same on a database copy already open.
KetQuaXacDinh XacDinhTrenBanSao(db::Connection& c, TCongtrinh& nhap);

// The version number of CTTinh: the number in its fourth and fifth characters ("SAP11.0.0" 11,
// "SAP9.0.3" 9); 0 when there is none.
int SoPhienBan(const std::string& CTTinh);

// Removes "[", "]", double quotes and "'" from a load-case name.
std::string LamSachTenTai(const std::string& ten);

// Rounds to three decimals with halves to even (5.0005 gives 5, 5.0015 gives 5.002).
double LamTron3(double x);

// Axis names along Y: "A" to "X" for rows 1 to 24, then the letter of 65 + n mod 25 followed by n div 25.
std::string TenTrucY(int n);

// Load rows that were not taken, by cause.
struct TaiBoQua {
    int khongCoThanh = 0;  // member label not found
    int khongCoNut = 0;    // node not found
    int khongCoTHTai = 0;  // load case not found
    int khongHopLe = 0;    // Type, DistType or direction word outside the tables
    int hetCho = 0;        // the member already held 30 loads of that case
    int tong() const { return khongCoThanh + khongCoNut + khongCoTHTai + khongHopLe + hetCho; }
};

// Load-kind code of a direction word in group 1 to 6 (ETABS distributed, point force, point moment;
// SAP2000 distributed, point force, point moment); -1 when the word is not in the group's row.
int MaKieuTaiTuHuong(const std::string& huong, int nhom);

// The converted geometry as exported, before the reader's clean-up merged coincident nodes and turned
// members to run upward, else toward +X, else toward +Y: the ends of each member by its label (first
// end, second end) and the position of each node by its name.
struct HinhGoc {
    std::unordered_map<std::string, std::array<double, 6>> thanh;
    std::unordered_map<int, std::array<double, 3>> nut;
};

// The converted Frames and Joints of the working database `c`.
HinhGoc DocHinhGoc(db::Connection& c);

// Reads the member and node loads of the database copy `banSaoNguon` into the project just read from the
// converted working database; `CTTinh` says which program's tables. A missing load table is skipped;
// rows that find no member, node or case, or whose words are outside the tables, are counted.
// With `goc`: a member that the clean-up turned round takes its loads mirrored (positions measured from
// its new start, forces and moments along its first and third local axes reversed), and a node row whose node
// was merged into a coincident one goes to the node kept.
// Database errors are raised (db::DbError, shown by the database layer).
// A number outside its range (a position along a member outside 0 to 1, a load value that is not finite
// or above GiaTriTaiToiDa) refuses the whole reading with LoiDuLieuNhap, whose text names `tenTep`, the
// table, the row and the column.
struct LoiDuLieuNhap : std::runtime_error {
    using std::runtime_error::runtime_error;
};
void DocTaiTrong(ProjectTables& p, db::Connection& nguon, const std::string& CTTinh, TaiBoQua& boQua,
                 const HinhGoc* goc = nullptr, const std::string& tenTep = {});

// The reader hook that reads the loads at the end of a conversion read.
class DocTaiTrongHook : public ProjectReaderHooks {
public:
    // `tenTep`: the exported file, named in the refusal of a row.
    DocTaiTrongHook(std::string banSaoNguon, std::string CTTinh, ui::Progress* progress, HinhGoc goc = {},
                    std::string tenTep = {})
        : m_banSao(std::move(banSaoNguon)), m_CTTinh(std::move(CTTinh)), m_progress(progress),
          m_goc(std::move(goc)), m_tenTep(std::move(tenTep)) {}
    bool DocTaiTrongSapEtabs(ProjectTables& project) override;
    const TaiBoQua& boQua() const { return m_boQua; }

private:
    std::string m_banSao;
    std::string m_CTTinh;
    ui::Progress* m_progress;
    HinhGoc m_goc;
    std::string m_tenTep;
    TaiBoQua m_boQua;
};

// Registers on `c` the SQL functions of the conversion: KP_CO (a yes value of a restraint column as "1"),
// KP_ROUND3 (LamTron3) and KP_CLEAN (LamSachTenTai).
void DangKyHamSql(db::Connection& c);

// Conversion of the exported tables into the working database (a copy of the empty project template),
// ending with the normalisation. `c` is open on the working database with the copy attached as `src`.
// Missing tables show their message (ThongBao); database errors are raised.
int ConVertDatatoZRM(db::Connection& c, TCongtrinh& nhap, const std::string& tepHeThong, ui::Progress& progress);
int ConVertDatatoZRMFromSAP8_9_10_11(db::Connection& c, TCongtrinh& nhap, const std::string& tepHeThong,
                                     ui::Progress& progress);
int ConVertDatatoZRMFromETABS_8_9_10_11(db::Connection& c, TCongtrinh& nhap, const std::string& tepHeThong,
                                        ui::Progress& progress);
int ProcessDataAfterConvert(db::Connection& c, TCongtrinh& nhap, const std::string& tepHeThong,
                            ui::Progress& progress);

// Copies the fields of the import object into the project object.
void GetInforFromNewProj(const TCongtrinh& nhap, TCongtrinh& ct);

struct ThamSoNhap {
    std::string csdlLamViec;   // working database: a fresh copy of the empty project template
    std::string thuMucTam;     // folder for the private copy of the source (removed again)
    std::string tepHeThong;    // system database
    double TextHeight = 0;     // text height of the system settings, mm
    BanSaoNguon* banSaoNguon = nullptr; // the detection's copy of the source; without it one is made here
    Naming* naming = nullptr;  // automatic naming of the members
    ui::Progress* progress = nullptr;
};

struct KetQuaNhap {
    bool ok = false;
    TaiBoQua boQua;
};

// The import run: units that DonViHopLe refuses are refused first (the message names the unit text of the
// file, or the units held when the file gives none), then the source copy, the conversion, the import object into `moi.CongTrinh`, the read with
// the loads, the basic groups and the clean-up. `moi` starts as the caller's project object state; on
// failure it must be dropped (the user has been told why). The copy of the source is removed at the end.
KetQuaNhap DocSoLieu(TCongtrinh& nhap, const ThamSoNhap& ts, ProjectTables& moi);

// The one warning that names the load rows left out; empty when none was.
std::string ThongBaoTaiBoQua(const TaiBoQua& b);

// The closing message of an import whose project is `m`: the load rows left out and the members whose
// sections the program cannot design; empty when there is nothing to say.
std::string ThongBaoKetThuc(const KetQuaNhap& kq, const Model& m);

} // namespace kp::sapetabs
