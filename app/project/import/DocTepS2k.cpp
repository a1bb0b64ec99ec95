/*
 * Reads the block-form text of a model file (SYSTEM, JOINT, RESTRAINT, FRAME SECTION, FRAME, LOAD)
 * into a ProjectTables and words the closing message about what was left out. Raw bytes are
 * decoded to UTF-8, split into trimmed lines held by Reader, and each block method then searches
 * those lines for its own keyword. The order of the calls matters: units set the bounds for later
 * numbers, nodes come before restraints, and loads are matched to members while these still carry
 * the file's names. A refused value throws Dung, which Reader::run turns into a failed KetQuaDoc
 * with its message.
 */
#include "app/project/import/DocTepS2k.h"

#include "app/project/DefinitionTables.h"
#include "app/project/import/TietDienKhongThietKe.h"
#include "platform/files/StagedFile.h"
#include "shared/db/DbRoutines.h"
#include "shared/model/ChuanHoaSoDo.h"
#include "shared/model/DaoDauThanh.h"
#include "shared/model/GanParallelVaTinhTrungDiem.h"
#include "shared/model/NameIndex.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/DonVi.h"
#include "shared/util/InputLimits.h"
#include "shared/util/NumberLimits.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iconv.h>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace kp::s2k {

namespace {

constexpr const char* kLoiDoc = "Có lỗi khi đọc tệp tin";
constexpr std::size_t kSoKieuLietKe = 20; // kinds of loads left out that the closing message names

// Control characters count as blanks along with the space, so the "\r" of a CRLF line end goes
// when a line is trimmed. The cast to unsigned keeps bytes of 0x80 and above, which are parts of
// accented letters, from comparing as negative and being trimmed.
bool laKhoangTrang(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view cat(std::string_view s) {
    while (!s.empty() && laKhoangTrang(s.front())) s.remove_prefix(1);
    while (!s.empty() && laKhoangTrang(s.back())) s.remove_suffix(1);
    return s;
}

// A text shorter than `d` gives a shorter substr and so compares unequal; no length check is
// needed before the call.
bool batDau(std::string_view s, std::string_view d) { return s.substr(0, d.size()) == d; }

std::string_view boBom(std::string_view s) { return batDau(s, "\xEF\xBB\xBF") ? s.substr(3) : s; }

// Decides in GiaiMaVanBan whether the bytes are kept as they are or converted. Each lead byte
// fixes how many continuation bytes (10xxxxxx) must follow, and plain ASCII passes as valid.
bool utf8HopLe(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        // n is the number of continuation bytes: 0x41 gives 0, 0xC3 gives 1, 0xE1 gives 2, 0xF0
        // gives 3. A lead of 0xC0 or 0xC1, one above 0xF4, or a stray continuation byte makes the
        // text invalid.
        if (c < 0x80) n = 0;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2) n = 1;
        else if ((c & 0xF0) == 0xE0) n = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4) n = 3;
        else return false;
        // The last continuation byte sits at i + n, so it must be below the size; this test also
        // keeps the loop below from reading past the end when the text is cut inside a letter.
        if (i + n >= s.size() && n > 0) return false;
        for (std::size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

// Leaves a block reader from any depth. It carries no text because Reader::dung has already put
// the message in m_kq.loi before throwing; run catches this type alone, so other exceptions pass
// on to the caller.
struct Dung : std::exception {};

// Holds one reading from start to end: the lines, the limits derived from the units, and the
// result. The block methods fill m_p.CongTrinh and m_m directly, so a failed run leaves the blocks
// read so far in the caller's tables. Block methods return false for a block they cannot find or
// use, and throw through dung for a bad value inside one.
class Reader {
public:
    // The lines are copied, so `text` need not outlive the constructor, but `heThong`, `tenTep`
    // and `p` are held by reference and must live until run has returned. The form of the file is
    // recognised here and acted on in run.
    Reader(std::string_view text, const std::string& heThong, ProjectTables& p, const std::string& tenTep)
        : m_p(p), m_m(p.model), m_heThong(heThong), m_tenTep(tenTep), m_dangTep(NhanDangTep(text)) {
        std::size_t dau = 0;
        // Empty lines are kept, so that index i is line i + 1 in the messages and an empty line
        // can still end a block. "A\nB" gives two lines; "A\n" gives "A" and an empty one, because
        // dau may equal the size once.
        while (dau <= text.size()) {
            std::size_t cuoi = text.find('\n', dau);
            if (cuoi == std::string_view::npos) cuoi = text.size();
            m_dong.emplace_back(cat(text.substr(dau, cuoi - dau)));
            if (cuoi == text.size()) break;
            dau = cuoi + 1;
        }
    }

    KetQuaDoc run() {
        // Table-form text is refused before a table is touched. Text recognised as neither form
        // goes on, and fails at the first block that is missing.
        if (m_dangTep == DangTep::Bang) {
            m_kq.loi = LoiDangBang(m_tenTep);
            return m_kq;
        }
        try {
            // All lines are measured before the model is cleared, so a line that is too long
            // leaves the tables as they were.
            for (std::size_t i = 0; i < m_dong.size(); ++i)
                if (characterCount(m_dong[i]) > MaxTextLength)
                    dung(i, "dòng dài hơn " + std::to_string(MaxTextLength) + " ký tự");
            m_m.MangTrucX.clear();
            m_m.MangTrucY.clear();
            m_m.MangTang.clear();
            m_m.MangNut.clear();
            m_m.MangThanh.clear();
            m_m.MangTam.clear();
            // The && chain stops at the first block that fails, and its order is needed: SYSTEM
            // sets the limits used for coordinates and section sizes, and RESTRAINT looks up the
            // nodes that JOINT has stored.
            const bool du = DocKhoiSystem() && DocKhoiJoint() && DocKhoiRestraint() && DocKhoiFrameSection() &&
                            DocKhoiFrame();
            if (!du) {
                // A message already set, as for unsupported units, says more than the missing
                // block and is kept.
                if (m_kq.loi.empty()) m_kq.loi = std::string(kLoiDoc) + "\rThiếu khối " + m_khoiThieu;
                return m_kq;
            }
            // The load lines name the file's frames: the members are numbered 1, 2, 3 ... only after
            // the loads have found them.
            // A frame the clean-up turns round takes its loads with it: those read below are mirrored in
            // the same way, each read against the frame as the file writes it.
            GocCotVietXuong();
            const ChuanHoaSoDoKetQua ch = ChuanHoaSoDo(m_m, true, false, HeSoDoiDonViSangMM(m_p.CongTrinh.DVMoiDai));
            // Kept by the file's frame name, which stays valid until the renumbering below;
            // DocKhoiLoad asks this set for each load it stores.
            m_daDao.insert(ch.ThanhDaDao.begin(), ch.ThanhDaDao.end());
            GanKieuThietKeMacDinh();
            if (!DocKhoiLoad()) {
                m_kq.loi = std::string(kLoiDoc) + "\rThiếu khối LOAD";
                return m_kq;
            }
            // Nodes keep the file's names here, since StartPoint and StopPoint refer to them; only
            // members take their position plus one as the new name.
            for (std::size_t k = 0; k < m_m.MangThanh.size(); ++k) m_m.MangThanh[k].Ten = static_cast<int>(k + 1);
            m_p.CongTrinh.SoThanh = static_cast<int>(m_m.MangThanh.size());
            m_p.CongTrinh.SoNut = static_cast<int>(m_m.MangNut.size());
            m_m.DemThanh = m_p.CongTrinh.SoThanh;
            for (const T3DPoint& n : m_m.MangNut) m_m.TenNutLonNhat = std::max(m_m.TenNutLonNhat, n.Ten);
            m_kq.ok = true;
        } catch (const Dung&) {
            m_kq.ok = false;
        }
        return m_kq;
    }

private:
    ProjectTables& m_p;
    Model& m_m;
    const std::string& m_heThong;
    const std::string& m_tenTep;
    DangTep m_dangTep;
    std::vector<std::string> m_dong; // trimmed lines
    double m_toaDoToiDa = 0;          // largest node coordinate size in the file's length unit
    double m_kichThuocToiDa = 0;      // largest section size in the file's length unit
    double m_motMm = 0;               // 1 mm in the file's length unit
    std::unordered_map<std::string, std::size_t> m_viTriKieu; // kinds of loads left out, to their entry
    KetQuaDoc m_kq;
    std::string m_khoiThieu;
    std::unordered_set<int> m_daDao; // frames (file names) that the clean-up turned round

    // Turns the zero-based index into the line number a text editor shows: i = 11 is reported as
    // "Dòng 12". It never returns, so code after a call may rely on the condition it checked.
    [[noreturn]] void dung(std::size_t i, const std::string& viec) {
        m_kq.loi = std::string(kLoiDoc) + "\rDòng " + std::to_string(i + 1) + ": " + viec;
        throw Dung{};
    }
    // Refuses infinities and NaN as well as text that is not a number, so the range checks in
    // soTrong compare finite values only; NaN would slip through both comparisons there.
    double so(std::size_t i, const std::string& s, const char* truong) {
        double v = 0;
        if (!parseNumber(s, v) || !std::isfinite(v))
            dung(i, std::string(truong) + " " + quotedValue(s) + " không phải là số");
        return v;
    }
    // A number that its meaning bounds to `tu` .. `den`.
    double soTrong(std::size_t i, const std::string& s, const char* truong, double tu, double den) {
        const double v = so(i, s, truong);
        if (v < tu || v > den)
            dung(i, std::string(truong) + " " + quotedValue(s) + " nằm ngoài khoảng cho phép (" + boundText(tu) +
                        " đến " + boundText(den) + ")");
        return v;
    }
    // The bound is zero until DocKhoiSystem has set it, and any coordinate other than 0 would then
    // be refused.
    double toaDo(std::size_t i, const std::string& s, const char* truong) {
        return soTrong(i, s, truong, -m_toaDoToiDa, m_toaDoToiDa);
    }
    // A size of at least 1 mm: a smaller one would be a section of zero size once rounded.
    double kichThuoc(std::size_t i, const std::string& s, const char* truong) {
        const double v = soTrong(i, s, truong, 0, m_kichThuocToiDa);
        if (v <= 0) dung(i, std::string(truong) + " " + quotedValue(s) + " phải lớn hơn 0");
        if (v < m_motMm)
            dung(i, std::string(truong) + " " + quotedValue(s) + " nhỏ hơn 1 mm (" + boundText(m_motMm) + ")");
        return v;
    }
    double giaTriTai(std::size_t i, const std::string& s, const char* truong) {
        return soTrong(i, s, truong, -MaxLoadValue, MaxLoadValue);
    }
    // The 2e9 limit is tested before the cast, because converting a double beyond the range of int
    // is undefined; 2e9 stays under the largest 32-bit value, 2147483647. "7.0" passes as 7 if
    // parseNumber takes it, while 7.5 is refused by the floor comparison.
    int soNguyen(std::size_t i, const std::string& s, const char* truong) {
        double v = 0;
        if (!parseNumber(s, v) || v != std::floor(v) || std::fabs(v) > 2e9)
            dung(i, std::string(truong) + " " + quotedValue(s) + " không phải là số nguyên");
        return static_cast<int>(v);
    }
    std::string ten(std::size_t i, std::string s, const char* truong) {
        if (characterCount(s) > MaxNameLength)
            dung(i, tooLongMessage(truong, s, MaxNameLength));
        return s;
    }

    // Finds the first line that equals the keyword (bang true) or begins with it (bang false).
    // FRAME needs the exact form because "FRAME SECTION" begins with the same word. A keyword that
    // is not found is noted in m_khoiThieu for the message in run.
    std::optional<std::size_t> tim(std::string_view tuKhoa, bool bang) {
        for (std::size_t i = 0; i < m_dong.size(); ++i)
            if (bang ? m_dong[i] == tuKhoa : batDau(m_dong[i], tuKhoa)) return i;
        m_khoiThieu = std::string(tuKhoa);
        return std::nullopt;
    }

    // The units are taken by position from the line after the keyword: the second word must hold
    // LENGTH= and the third FORCE=, as in "DOF=UX,UZ LENGTH=M FORCE=KN". The rest gives the
    // project its default names, flags and design code.
    bool DocKhoiSystem() {
        const auto d = tim("SYSTEM", false);
        if (!d || *d + 1 >= m_dong.size()) return false;
        const std::size_t i = *d + 1;
        const auto tu = TachTu(m_dong[i], ' ');
        if (tu.size() < 3) {
            m_khoiThieu = "SYSTEM";
            return false;
        }
        TCongtrinh& ct = m_p.CongTrinh;
        ct.KieuBaiToan = "KG";
        ct.DVGocDai = ct.DVMoiDai = LayGiaTriSau("LENGTH=", tu[1]);
        ct.DVGocLuc = ct.DVMoiLuc = LayGiaTriSau("FORCE=", tu[2]);
        // Only these copies are put in capitals for the comparison; the project keeps the unit
        // text as the file spells it.
        std::string luc = ct.DVGocLuc, dai = ct.DVGocDai;
        for (char& c : luc) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (char& c : dai) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const bool hopLe = (luc == "TON" || luc == "KGF" || luc == "KN" || luc == "N") &&
                           (dai == "M" || dai == "CM" || dai == "MM");
        // Must stand before the conversion factors below, which are taken from the unit names and
        // divided by.
        if (!hopLe) {
            m_kq.loi = "Phần mềm Kelvane không hỗ trợ hệ đơn vị sử dụng trên. Vui lòng vào phần mềm Sap/Etab thay "
                       "đổi lại đơn vị!\rĐơn vị trong tệp: LENGTH=" +
                       quotedValue(ct.DVGocDai) + ", FORCE=" + quotedValue(ct.DVGocLuc);
            return false;
        }
        // The project takes the file's unit: its coordinates keep to the site-coordinate bound there.
        m_toaDoToiDa = siteCoordinateBound(HeSoDoiDonViSangMM(ct.DVMoiDai));
        m_kichThuocToiDa = MaxSectionSizeMetres * 1000.0 / HeSoDoiDonViSangMM(ct.DVGocDai);
        // The factor is the number of millimetres in one file unit: for metres it is 1000, so
        // m_motMm is 0.001 and a section size of 0.0005 is refused by kichThuoc.
        m_motMm = 1.0 / HeSoDoiDonViSangMM(ct.DVGocDai);
        ct.TenCT = "Công trình A";
        ct.DDXD = "Hà Nội";
        ct.ChuDT = "Công ty A";
        ct.SoToHop = 0;
        ct.SoKieuTK = 2;
        ct.SoTHTai = 0;
        ct.Flag = TFlags{};
        ct.Flag.SLLTK = true;
        ct.Flag.FlgDaganTK = true;
        ct.Flag.SLCK = true;
        ct.Flag.FlgDaGanSLCK = true;
        ct.TCTK.Dam = "TCVN 356-2005";
        ct.TCTK.ToHop.clear();
        m_p.Beside.CoSoLieuToHop = false;
        ct.TrucKTTheoGridline = 0;
        ct.PPTinhCot = true;
        return true;
    }

    bool DocKhoiJoint() {
        const auto d = tim("JOINT", false);
        if (!d) return false;
        std::unordered_map<int, std::size_t> dongCuaTen; // a name given twice is refused, naming both lines
        for (std::size_t i = *d + 1; i < m_dong.size(); ++i) {
            const auto tu = TachTu(m_dong[i], ' ');
            // A node line has exactly four words, as in "5 X=0 Y=3.6 Z=7.2". The first line with
            // another count, an empty one included, ends the list without an error.
            if (tu.size() != 4) break;
            if (m_m.MangNut.size() >= SoPhanTuToiDa) dung(i, "quá nhiều nút");
            T3DPoint n;
            n.Ten = soNguyen(i, tu[0], "tên nút");
            if (const auto [it, moi] = dongCuaTen.emplace(n.Ten, i); !moi)
                dung(i, "nút " + std::to_string(n.Ten) + " đã có ở dòng " + std::to_string(it->second + 1));
            n.x = toaDo(i, LayGiaTriSau("X=", tu[1]), "X=");
            n.y = toaDo(i, LayGiaTriSau("Y=", tu[2]), "Y=");
            n.z = toaDo(i, LayGiaTriSau("Z=", tu[3]), "Z=");
            m_m.MangNut.push_back(std::move(n));
        }
        return true;
    }

    // Name-to-position table of `ds` (first of each name), built once per block instead of a scan per line.
    template <class T>
    static std::unordered_map<int, int> chiMuc(const std::vector<T>& ds) {
        // emplace leaves an existing key alone, which is what makes the first of a repeated name
        // win. The positions hold only while `ds` is neither reordered nor shortened, so a table
        // is built anew in the block that uses it.
        std::unordered_map<int, int> b;
        b.reserve(ds.size());
        for (std::size_t k = 0; k < ds.size(); ++k) b.emplace(ds[k].Ten, static_cast<int>(k));
        return b;
    }
    // Gives -1 for an unknown name; callers must test for it before casting the result to an
    // index.
    static int tra(const std::unordered_map<int, int>& b, int ten) {
        const auto it = b.find(ten);
        return it == b.end() ? -1 : it->second;
    }

    bool DocKhoiRestraint() {
        const auto d = tim("RESTRAINT", false);
        if (!d) return false;
        const auto nutTheoTen = chiMuc(m_m.MangNut);
        for (std::size_t i = *d + 1; i < m_dong.size(); ++i) {
            const auto tu = TachTu(m_dong[i], ' ');
            if (tu.size() < 2) break;
            const int id = tra(nutTheoTen, soNguyen(i, LayGiaTriSau("ADD=", tu[0]), "ADD="));
            // A restraint on a node that the file does not define is passed over and not counted.
            if (id < 0) continue;
            std::string dkb;
            // Builds six digits in the fixed order U1 U2 U3 R1 R2 R3, whatever order the file
            // uses: "DOF=U1,U2,U3" gives "111000". A second line for the same node replaces the
            // first rather than adding to it.
            for (const char* b : {"U1", "U2", "U3", "R1", "R2", "R3"}) dkb += tu[1].find(b) != std::string::npos ? '1' : '0';
            m_m.MangNut[static_cast<std::size_t>(id)].DKB = dkb;
        }
        return true;
    }

    // Loads the material and design-type libraries from the system database first, then the
    // sections of the file. An empty path or a database that does not open skips the libraries
    // without stopping the reading.
    bool DocKhoiFrameSection() {
        const bool tc5574 = m_p.CongTrinh.TCTK.Dam == "TCVN 5574-91";
        std::unique_ptr<db::Connection> c;
        if (!m_heThong.empty() && db::OpenJetConnection(c, m_heThong)) {
            try {
                // Each list is read into a scratch model and moved over only when its reader
                // reports success, so a failed read leaves the model's own list untouched.
                Model tam;
                if (readVatLieuZRM(tam, *c, tc5574 ? "VatLieuZRM5574" : "VatLieuZRM356")) m_m.DsVatLieu = std::move(tam.DsVatLieu);
                if (readBangSLTK(tam, *c, tc5574 ? "BangSLTK5574" : "BangSLTK356"))
                    m_m.DsKieuThietKe = std::move(tam.DsKieuThietKe);
            } catch (const std::exception&) {
                // the database layer has told the user; the sections are still read
            }
        }
        const auto d = tim("FRAME SECTION", false);
        if (!d) return false;
        m_m.DsTietDien.clear();
        for (std::size_t i = *d + 1; i < m_dong.size(); ++i) {
            const auto tu = TachTu(m_dong[i], ' ');
            if (tu.size() < 2) break;
            if (m_m.DsTietDien.size() >= SoPhanTuToiDa) dung(i, "quá nhiều tiết diện");
            // Shape and size are taken by position: in "NAME=B1 MAT=CONC SH=R T=0.5,0.3" the third
            // word gives R and the fourth gives height 0.5 and width 0.3. A line too short to have
            // them ends as an unknown shape.
            const std::string sh = tu.size() > 2 ? LayGiaTriSau("SH=", tu[2]) : std::string();
            const std::string t = tu.size() > 3 ? LayGiaTriSau("T=", tu[3]) : std::string();
            TTietDien td;
            td.TenTietDien = td.TenTietDienCu = ten(i, LayGiaTriSau("NAME=", tu[0]), "NAME=");
            if (sh == "R") {
                const std::vector<std::string> f = TachTu(t, ',');
                td.LoaiTietDien = 0;
                td.Chieucao = kichThuoc(i, f.size() > 0 ? f[0] : std::string(), "T=");
                td.Chieurong = kichThuoc(i, f.size() > 1 ? f[1] : std::string(), "T=");
                td.Kieuthietke = "DAM1";
            } else if (sh == "P") {
                td.LoaiTietDien = 1;
                // One size serves as both height and width. The design type stays empty here, and
                // that is the mark by which GanKieuThietKeMacDinh finds the section later.
                td.Chieucao = td.Chieurong = kichThuoc(i, t, "T=");
            } else {
                // Not a shape the program designs: its members keep the name and the closing message
                // lists them.
                continue;
            }
            td.LoaiVatLieu = tc5574 ? "BTB200" : "BTB20";
            m_m.DsTietDien.push_back(std::move(td));
        }
        return true;
    }

    bool DocKhoiFrame() {
        // Reads lines such as "12 J=3,8 SEC=B1 NSEG=4 ANG=90", where SEC= is expected as the third
        // word and ANG= as the fifth; a line with fewer than two words ends the list. The end
        // nodes are stored by name and are not looked up here.
        const auto d = tim("FRAME", true);
        if (!d) return false;
        std::unordered_map<int, std::size_t> dongCuaTen;
        for (std::size_t i = *d + 1; i < m_dong.size(); ++i) {
            const auto tu = TachTu(m_dong[i], ' ');
            if (tu.size() < 2) break;
            if (m_m.MangThanh.size() >= SoPhanTuToiDa) dung(i, "quá nhiều thanh");
            TGraphLine t;
            t.Ten = soNguyen(i, tu[0], "tên thanh");
            // Loads are attached by frame name through ADD=, so a repeated name would leave it
            // unclear which member they belong to.
            if (const auto [it, moi] = dongCuaTen.emplace(t.Ten, i); !moi)
                dung(i, "thanh " + std::to_string(t.Ten) + " đã có ở dòng " + std::to_string(it->second + 1));
            t.TD = tu.size() > 2 ? ten(i, LayGiaTriSau("SEC=", tu[2]), "SEC=") : std::string();
            if (tu.size() > 4) {
                const std::string g = LayGiaTriSau("ANG=", tu[4]);
                // A fifth word without ANG= gives an empty text, which means no rotation rather
                // than a bad number.
                t.beta = g.empty() ? 0 : soTrong(i, g, "ANG=", -360, 360);
            }
            const std::vector<std::string> j = TachTu(LayGiaTriSau("J=", tu[1]), ',');
            t.StartPoint = soNguyen(i, j.size() > 0 ? j[0] : std::string(), "J=");
            t.StopPoint = soNguyen(i, j.size() > 1 ? j[1] : std::string(), "J=");
            m_m.MangThanh.push_back(std::move(t));
        }
        return true;
    }

    // The file turns a frame's axes 2 and 3 by ANG about its positive axis 1. The program turns a column's
    // axis 2 from X about the upward Z, whichever way the column runs (the angle then stays when the
    // clean-up turns it round), so a column written from its top down, whose axis 1 points down, holds the
    // opposite of the file's angle. Other frames take the angle as it is: both turn them about axis 1.
    void GocCotVietXuong() {
        const double HSmm = HeSoDoiDonViSangMM(m_p.CongTrinh.DVMoiDai);
        const NameIndex nut(m_m.MangNut);
        for (TGraphLine& t : m_m.MangThanh) {
            const int a = nut(t.StartPoint), b = nut(t.StopPoint);
            // Members with an end that names no node are left alone, as their direction cannot be
            // known; a zero angle has nothing to reverse.
            if (a < 0 || b < 0 || t.beta == 0) continue;
            const T3DPoint& dau = m_m.MangNut[static_cast<std::size_t>(a)];
            const T3DPoint& cuoi = m_m.MangNut[static_cast<std::size_t>(b)];
            // A column written from z = 3 down to z = 0 with ANG=30 is stored with -30; the same
            // column written upwards keeps 30.
            if (cuoi.z < dau.z && LaThanhDung(dau, cuoi, HSmm)) t.beta = -t.beta;
        }
    }

    // A section that the file gives no design type (a circle) takes the first column type when only columns
    // use it, else the first beam type, so that the design run can take its members.
    void GanKieuThietKeMacDinh() {
        // Sets the Parallel value tested below, so it must run before the loop and after the
        // clean-up has settled the members.
        GanParallelVaTinhTrungDiem(m_m, -1, HeSoDoiDonViSangMM(m_p.CongTrinh.DVMoiDai));
        // Gives the first library type that is not "DAM" for a column, or the first that is "DAM"
        // for a beam; null when the library has none, and the section then stays without a type.
        const auto dauTien = [&](bool cot) -> const TKieuThietKe* {
            for (const TKieuThietKe& k : m_m.DsKieuThietKe)
                if ((k.KieuTK != "DAM") == cot) return &k;
            return nullptr;
        };
        for (TTietDien& td : m_m.DsTietDien) {
            if (!td.Kieuthietke.empty()) continue;
            // coThanh is needed because chiCot stays true when no member uses the section; such an
            // unused section takes the beam type.
            bool coThanh = false, chiCot = true;
            for (const TGraphLine& t : m_m.MangThanh) {
                if (!TenGiongNhau(t.TD, td.TenTietDien)) continue;
                coThanh = true;
                chiCot = chiCot && t.Parallel == 3;
            }
            if (const TKieuThietKe* k = dauTien(coThanh && chiCot)) td.Kieuthietke = k->TenTK;
        }
    }

    // Goes over the block twice, up to its first empty line: the first pass lists the load cases,
    // the second attaches the loads. Member loads are stored per case, so the number of cases has
    // to be known before the first load is placed.
    bool DocKhoiLoad() {
        const auto d = tim("LOAD", true);
        if (!d) return false;
        m_m.DsTruongHopTai.clear();
        for (std::size_t i = *d + 1; i < m_dong.size() && !m_dong[i].empty(); ++i) {
            if (!batDau(m_dong[i], "NAME=")) continue;
            const auto tu = TachTu(m_dong[i], ' ');
            const std::size_t k = m_m.DsTruongHopTai.size();
            TTruonghoptai th;
            th.Tentai = ten(i, LayGiaTriSau("NAME=", tu[0]), "NAME=");
            // The kind follows from position alone: the first case is "TT", the second "HT1", and
            // later ones "KHONGTH", whatever the file calls them.
            th.Kieutai = k == 0 ? "TT" : k == 1 ? "HT1" : "KHONGTH";
            // The first case takes SW= with further words behind it, the others only when it is
            // the sole word after the name. Without it HesoTLBT keeps its default.
            const bool laySW = k == 0 ? tu.size() >= 2 : tu.size() == 2;
            if (laySW) {
                const std::string sw = LayGiaTriSau("SW=", tu[1]);
                if (!sw.empty()) th.HesoTLBT = giaTriTai(i, sw, "SW=");
            }
            if (m_m.DsTruongHopTai.size() >= MaxLoadCases)
                dung(i, tooManyMessage("Khối LOAD", m_m.DsTruongHopTai.size() + 1, "trường hợp tải", MaxLoadCases));
            m_m.DsTruongHopTai.push_back(std::move(th));
            // Bounds cases times members, as each pair takes up storage. Counting at least one
            // member keeps the limit working in a model that has no frames.
            if (m_m.DsTruongHopTai.size() * std::max<std::size_t>(m_m.MangThanh.size(), 1) > SoTaiThanhToiDa)
                dung(i, "quá nhiều trường hợp tải cho số thanh này");
        }
        m_p.CongTrinh.SoTHTai = static_cast<int>(m_m.DsTruongHopTai.size());
        if (m_m.DsTruongHopTai.empty()) return true;
        m_p.Beside.CoTruongHopTai = true;
        m_m.capNhatSoTruongHopTai();

        const auto thanhTheoTen = chiMuc(m_m.MangThanh);
        // Starts at -1 and grows at each NAME= line. The first pass made one case from each such
        // line, so th is also the index in DsTruongHopTai. Loads before the first name are passed
        // over.
        int th = -1;
        bool phanBo = false;
        std::string kieu; // the TYPE= text of the lines that follow
        for (std::size_t i = *d + 1; i < m_dong.size() && !m_dong[i].empty(); ++i) {
            const std::string& l = m_dong[i];
            if (batDau(l, "NAME=")) {
                ++th;
                // A new case starts outside any TYPE= group; otherwise its first loads would be
                // read as the kind that ended the case before.
                phanBo = false;
                kieu.clear();
                continue;
            }
            if (batDau(l, "TYPE=")) {
                phanBo = l == "TYPE=DISTRIBUTED SPAN";
                // Takes the whole rest of the line and not LayGiaTriSau, which would cut
                // "CONCENTRATED SPAN" at its blank.
                kieu = std::string(cat(std::string_view(l).substr(5)));
                continue;
            }
            if (th < 0 || !batDau(l, "ADD=")) continue;
            if (!phanBo) {
                // A load of a kind this reader does not take: counted by kind for the closing message.
                const auto [it, moi] = m_viTriKieu.emplace(kieu, m_kq.taiKhongNhap.size());
                // The map was offered the list's size before this push, which is the index the new
                // entry now gets. An index stays good when the vector grows, where a pointer to
                // the entry would not.
                if (moi) m_kq.taiKhongNhap.push_back(TaiKhongNhap{kieu, 0});
                ++m_kq.taiKhongNhap[it->second].so;
                continue;
            }
            const auto tu = TachTu(l, ' ');
            const int id = tra(thanhTheoTen, soNguyen(i, LayGiaTriSau("ADD=", tu[0]), "ADD="));
            // An unknown frame or a line without RD= as its second word is counted and skipped,
            // while a malformed number stops the whole reading through dung.
            if (id < 0 || tu.size() < 3 || !batDau(tu[1], "RD=")) {
                ++m_kq.soTaiPhanBoBoQua;
                continue;
            }
            static const std::pair<const char*, std::uint8_t> huong[] = {
                {"U1=", 15}, {"U2=", 16}, {"U3=", 17}, {"UX=", 18}, {"UY=", 19}, {"UZ=", 20}};
            TTaiThanh t;
            const char* tuHuong = nullptr;
            for (const auto& [h, k] : huong)
                if (batDau(tu[2], h)) {
                    t.Kieu = k;
                    tuHuong = h;
                    break;
                }
            if (!tuHuong) {
                ++m_kq.soTaiPhanBoBoQua;
                continue;
            }
            const auto rd = TachTu(LayGiaTriSau("RD=", tu[1]), ',');
            const auto f = TachTu(LayGiaTriSau(tuHuong, tu[2]), ',');
            if (rd.size() < 2 || f.size() < 2) dung(i, "cần hai giá trị RD= và hai giá trị tải");
            // Both ends are fractions of the member's length, so 0.25 on a 4 m member is 1 m from
            // its start; values outside 0 to 1 are refused.
            t.x1 = soTrong(i, rd[0], "RD=", 0, 1);
            t.x2 = soTrong(i, rd[1], "RD=", 0, 1);
            t.f1 = giaTriTai(i, f[0], tuHuong);
            t.f2 = giaTriTai(i, f[1], tuHuong);
            // A loaded stretch of no length carries nothing; it is counted with the loads left
            // out, not treated as an error.
            if (std::fabs(t.x1 - t.x2) < 1e-6) {
                ++m_kq.soTaiPhanBoBoQua;
                continue;
            }
            TTThanh& tt = m_m.MangThanh[static_cast<std::size_t>(id)].TT[static_cast<std::size_t>(th)];
            if (tt.SoTTT >= TTThanh::SoTaiToiDa) {
                ++m_kq.soTaiBoQua;
                continue;
            }
            // The counter is raised before it is used as the index, so the first load goes to
            // Tai[1] and slot 0 is not filled here. The check above stops this at SoTaiToiDa.
            ++tt.SoTTT;
            tt.Tai[tt.SoTTT] = m_daDao.count(m_m.MangThanh[static_cast<std::size_t>(id)].Ten) ? TaiKhiDaoThanh(t) : t;
        }
        return true;
    }
};

} // namespace

// Trimming after each cut makes a run of blanks count as one separator: "5  X=0" gives "5" and
// "X=0". Commas are not merged: "1,,2" gives "1", an empty word and "2", while "1," gives only
// "1". Words past SoTuToiDa are dropped, and an empty line gives an empty list, which is how the
// block readers meet their end.
std::vector<std::string> TachTu(std::string_view line, char sep) {
    std::vector<std::string> tu;
    std::string_view r = cat(line);
    while (!r.empty() && static_cast<int>(tu.size()) < SoTuToiDa) {
        const std::size_t vt = r.find(sep);
        tu.emplace_back(cat(r.substr(0, vt)));
        if (vt == std::string_view::npos) break;
        r = cat(r.substr(vt + 1));
    }
    return tu;
}

// The keyword may stand anywhere in `tu`, and the value runs to the next blank: "J=" in "J=3,8"
// gives "3,8". An absent keyword and one with no value both give an empty text, so callers cannot
// tell them apart.
std::string LayGiaTriSau(std::string_view tuKhoa, std::string_view tu) {
    const std::size_t vt = tu.find(tuKhoa);
    if (tuKhoa.empty() || vt == std::string_view::npos) return {};
    const std::string_view r = cat(tu.substr(vt + tuKhoa.size()));
    std::size_t i = 0;
    while (i < r.size() && !laKhoangTrang(r[i])) ++i;
    return std::string(r.substr(0, i));
}

// Text that is not valid UTF-8 is read as Windows code page 1258 (Vietnamese). When the converter
// cannot be opened the bytes are returned unchanged.
std::string GiaiMaVanBan(std::string_view bytes) {
    if (utf8HopLe(bytes)) return std::string(bytes);
    iconv_t cd = iconv_open("UTF-8", "CP1258");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(bytes);
    // Sized once and never grown: a character of this code page takes at most three bytes in
    // UTF-8, so four per input byte leaves room to spare.
    std::string out(bytes.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* o = out.data();
    std::size_t oLeft = out.size();
    while (inLeft > 0) {
        // On an error iconv leaves `in` at the byte it could not convert, so the step below skips
        // just that byte and the loop resumes behind it.
        if (iconv(cd, &in, &inLeft, &o, &oLeft) == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) break;
            // a byte the code page leaves undefined becomes '?'
            ++in;
            --inLeft;
            if (oLeft > 0) {
                *o++ = '?';
                --oLeft;
            }
        }
    }
    iconv(cd, nullptr, nullptr, &o, &oLeft); // the code page holds a letter back for a following tone mark
    iconv_close(cd);
    out.resize(out.size() - oLeft);
    return out;
}

// A "TABLE:" line decides for the table form wherever it stands, even after a SYSTEM line; SYSTEM
// is therefore only noted, and the answer waits for the end of the text. The "was saved on"
// heading counts only as the first line that is not empty.
DangTep NhanDangTep(std::string_view text) {
    text = boBom(text);
    bool dauTien = true;
    bool coSystem = false;
    std::size_t dau = 0;
    while (dau < text.size()) {
        std::size_t cuoi = text.find('\n', dau);
        if (cuoi == std::string_view::npos) cuoi = text.size();
        const std::string_view dong = cat(text.substr(dau, cuoi - dau));
        dau = cuoi + 1;
        if (dong.empty()) continue;
        if (batDau(dong, "TABLE:")) return DangTep::Bang;
        if (dauTien && batDau(dong, "File ") && dong.find(" was saved on ") != std::string_view::npos)
            return DangTep::Bang;
        dauTien = false;
        coSystem = coSystem || batDau(dong, "SYSTEM");
    }
    return coSystem ? DangTep::Khoi : DangTep::Khac;
}

std::string LoiDangBang(const std::string& path) {
    return "Tệp " + (path.empty() ? std::string("này") : path) +
           " được ghi theo dạng bảng của SAP2000 phiên bản 8 trở về sau; hãy xuất mô hình sang cơ sở dữ liệu "
           "(Access) và dùng lệnh \"Phần mềm SAP/ETABS\"";
}

// Joins up to three parts with blank lines between them: loads not imported, loads beyond a
// member's limit, and sections that cannot be designed. The text is empty when there is nothing to
// tell.
std::string ThongBaoKetThuc(const KetQuaDoc& kq, const Model& m) {
    std::vector<std::string> phan;
    // The total covers both sources: 3 loads of TYPE=FORCE and 2 distributed ones skipped give 5.
    // Loads dropped because a member was full are not in it and have their own part.
    int khongNhap = kq.soTaiPhanBoBoQua;
    for (const TaiKhongNhap& t : kq.taiKhongNhap) khongNhap += t.so;
    if (khongNhap > 0) {
        std::string s = std::to_string(khongNhap) + " tải trọng không được nhập:";
        int khac = 0; // loads of the kinds past those listed
        for (std::size_t k = 0; k < kq.taiKhongNhap.size(); ++k) {
            const TaiKhongNhap& t = kq.taiKhongNhap[k];
            // Kinds past the limit are summed into one closing line, so the listed counts still
            // add up to the total however many kinds the file has.
            if (k >= kSoKieuLietKe) {
                khac += t.so;
                continue;
            }
            s += "\r- " + std::to_string(t.so) + " ";
            if (t.kieu == "FORCE") s += "lực tại nút (TYPE=FORCE)";
            else if (t.kieu == "CONCENTRATED SPAN") s += "lực tập trung trên thanh (TYPE=CONCENTRATED SPAN)";
            else if (t.kieu.empty()) s += "dòng tải không thuộc nhóm TYPE= nào";
            else s += "tải trọng TYPE=" + quotedValue(t.kieu);
        }
        if (khac > 0) s += "\r- " + std::to_string(khac) + " tải trọng của các kiểu khác";
        if (kq.soTaiPhanBoBoQua > 0)
            s += "\r- " + std::to_string(kq.soTaiPhanBoBoQua) +
                 " tải phân bố trên thanh không tìm thấy thanh, có hướng không được hỗ trợ hoặc có đoạn tải dài 0";
        phan.push_back(std::move(s));
    }
    if (kq.soTaiBoQua > 0)
        phan.push_back(std::to_string(kq.soTaiBoQua) +
                       " tải trọng thanh không được nhập vì thanh đã có đủ 30 tải trọng trong trường hợp tải đó");
    if (std::string td = nhap::ThongBaoTietDienKhongThietKe(m); !td.empty()) phan.push_back(std::move(td));
    std::string s;
    for (const std::string& p : phan) s += (s.empty() ? "" : "\r\r") + p;
    return s;
}

// Expects text already decoded, as DocTepS2k passes it. `tenTep` is used only to name the file in
// the table-form message.
KetQuaDoc DocVanBanS2k(std::string_view text, const std::string& heThongFile, ProjectTables& p,
                       const std::string& tenTep) {
    Reader r(text, heThongFile, p, tenTep);
    return r.run();
}

KetQuaDoc DocTepS2k(const std::string& path, const std::string& heThongFile, ProjectTables& p) {
    KetQuaDoc kq;
    // A file that cannot be read is named with the reason before anything is read.
    if (const std::string why = files::unreadableReasonVi(path); !why.empty()) {
        kq.loi = "Có lỗi khi đọc tệp tin!\rKhông đọc được tệp " + path + ": " + why;
        return kq;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        kq.loi = "Có lỗi khi đọc tệp tin!\r" + path;
        return kq;
    }
    std::string bytes;
    char buf[65536];
    // The last read usually comes up short and fails, yet gcount still tells how many bytes it
    // brought; without that second test the end of the file would be lost.
    while (f.read(buf, sizeof buf) || f.gcount() > 0) {
        bytes.append(buf, static_cast<std::size_t>(f.gcount()));
        // Tested after each chunk, so memory stays within one buffer of the limit whatever the
        // file's real size; a file of exactly the limit is accepted.
        if (bytes.size() > KichThuocTepToiDa) {
            kq.loi = "Có lỗi khi đọc tệp tin!\rTệp lớn hơn 64 MB";
            return kq;
        }
    }
    return DocVanBanS2k(GiaiMaVanBan(bytes), heThongFile, p, path);
}

} // namespace kp::s2k
