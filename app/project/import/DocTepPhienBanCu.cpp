/*
 * Reads an older text format of a project into the project tables and the model. DocTepPhienBanCu
 * loads the bytes and GiaiMaVanBan turns them into UTF-8; DocVanBanPhienBanCu then hands the text
 * to a Reader, which cuts it into lines and takes the keyword blocks in a fixed order. Units come
 * first because they set the bounds of later numbers, then nodes and members, then what refers to
 * these by name: sections, supports and loads. An error inside the Reader travels as the exception
 * Dung, while its message waits in the shared result. ThongBaoGopNutBoThanh words the merged nodes
 * and dropped members for the user.
 */
#include "app/project/import/DocTepPhienBanCu.h"

#include "platform/files/StagedFile.h"
#include "platform/text/Tcvn3.h"
#include "shared/geometry/OLuoi3D.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/DonVi.h"
#include "shared/util/InputLimits.h"
#include "shared/util/NumberLimits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace kp::qzd {

namespace {

constexpr const char* kLoiDoc = "Có lỗi khi đọc tệp tin";
// Tolerance of the merge in gopNutTrung, in the file's own length unit, since coordinates are not
// converted. It is also the size of the grid cells there, and the search of neighbouring cells
// relies on the two being equal.
constexpr double kSaiSoTrungNut = 0.0001;

// A fixed set of blanks instead of std::isspace, which depends on the locale and has undefined
// behaviour for negative char values, such as the bytes of Vietnamese letters where char is
// signed.
bool laKhoangTrang(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The result is a view into the same characters, so it lives no longer than the text passed in. A
// text of blanks gives an empty view.
std::string_view catKhoangTrang(std::string_view s) {
    while (!s.empty() && laKhoangTrang(s.front())) s.remove_prefix(1);
    while (!s.empty() && laKhoangTrang(s.back())) s.remove_suffix(1);
    return s;
}

// A text shorter than `dau` is simply no match: substr stops at the end of the text, so the
// comparison fails without reading past it.
bool batDauBang(std::string_view s, std::string_view dau) { return s.substr(0, dau.size()) == dau; }

// Words separated by runs of blanks.
std::vector<std::string_view> tachTu(std::string_view s) {
    std::vector<std::string_view> tu;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && laKhoangTrang(s[i])) ++i;
        const std::size_t dau = i;
        while (i < s.size() && !laKhoangTrang(s[i])) ++i;
        // Blanks at the end of the text leave i equal to dau; the test keeps them from adding an
        // empty word.
        if (i > dau) tu.push_back(s.substr(dau, i - dau));
    }
    return tu;
}

// The first word and the trimmed rest.
std::pair<std::string_view, std::string_view> tachDauTu(std::string_view s) {
    s = catKhoangTrang(s);
    std::size_t i = 0;
    while (i < s.size() && !laKhoangTrang(s[i])) ++i;
    return {s.substr(0, i), catKhoangTrang(s.substr(i))};
}

// The whole trimmed text must be the number: "12abc" and "3.0" give false because from_chars stops
// before the end, and a value beyond int gives false through ec. `out` may still have changed on
// false ("12abc" leaves 12 in it), so use it only after true.
bool docSoNguyen(std::string_view s, int& out) {
    s = catKhoangTrang(s);
    // from_chars does not accept a leading plus sign, so "+5" needs it removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// The finite test matters to the range checks built on this: a NaN would pass comparisons such as
// v < tu || v > den, as both are false for it.
bool docSoThuc(std::string_view s, double& out) { return parseNumber(s, out) && std::isfinite(out); }

// Strict check that GiaiMaVanBan relies on to tell UTF-8 from the older encoding, so a sequence
// that merely resembles UTF-8 must fail. Each code point is rebuilt: the bytes E1 BA A1 give 0x1,
// then 0x7A, then 0x1EA1, which lies in the range of three-byte forms.
bool utf8HopLe(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The leading byte tells how many continuation bytes follow (n) and carries the top bits
        // of the code point. A continuation byte standing alone, or a byte from F8 up, fits no
        // form and ends the check.
        if ((c & 0xE0) == 0xC0) { n = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { n = 2; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { n = 3; cp = c & 0x07; }
        else return false;
        // The last continuation byte sits at i + n, so that index must still be inside the text; a
        // sequence cut off at the end is refused before the loop reads it.
        if (i + static_cast<std::size_t>(n) >= s.size()) return false;
        for (int k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Refuses overlong forms, values above 0x10FFFF and surrogates. For example C0 80 rebuilds
        // to 0, which is below 0x80 and should have taken one byte.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// Carries no text of its own: dung stores the message in m_kq before throwing, and run catches the
// exception and returns that result.
struct Dung : std::exception {}; // the reading stops; the message is in the reader

// Reads one text once. It writes straight into the caller's tables and model, and holds references
// to them and to the progress callback as well as views into the text, so all of these must
// outlive it. The three line arrays run in parallel: index i is the same line in each, and i + 1
// is its number in messages.
class Reader {
public:
    // Blank lines are kept so that positions match the line numbers of the file. An empty text
    // gives one empty line, and a text ending in a line break gives an empty last line. The
    // carriage return of Windows line ends is cut off here.
    Reader(std::string_view text, ProjectTables& p, const TienTrinh& t) : m_p(p), m_m(p.model), m_tienTrinh(t) {
        std::size_t dau = 0;
        while (dau <= text.size()) {
            std::size_t cuoi = text.find('\n', dau);
            if (cuoi == std::string_view::npos) cuoi = text.size();
            std::string_view dong = text.substr(dau, cuoi - dau);
            if (!dong.empty() && dong.back() == '\r') dong.remove_suffix(1);
            m_dong.push_back(dong);
            m_hoa.push_back(VietHoa(dong));
            if (cuoi == text.size()) break;
            dau = cuoi + 1;
        }
        m_laTuKhoa.reserve(m_hoa.size());
        for (const std::string& h : m_hoa) m_laTuKhoa.push_back(LaTuKhoa(h));
    }

    // The order of the calls is a rule: units set the bounds that toaDo and the section sizes use,
    // members need the nodes for the merge, and lapChiMuc must follow the merge but precede each
    // block that names targets. On a stop, whatever was already written to the tables stays there;
    // nothing is rolled back.
    KetQuaDoc run() {
        try {
            // Line lengths are checked for the whole text before any block is read, so an overlong
            // line stops the reading while the tables are still untouched.
            for (std::size_t i = 0; i < m_dong.size(); ++i)
                if (!withinLength(m_dong[i], MaxTextLength))
                    dungTaiDong(i, "dòng dài hơn " + std::to_string(MaxTextLength) + " ký tự");
            buoc(1, "Đọc thông tin chung của công trình...");
            DocKhoiHeThong();
            buoc(2, "Đọc thông tin tiết diện...");
            buoc(19, "Đọc điều kiện biên...");
            DocKhoiNut();
            buoc(21, "Đọc số liệu dầm liên tục...");
            DocKhoiPTThanh();
            lapChiMuc();
            DocKhoiDNTietDien();
            DocKhoiTDThanh();
            DocKhoiDKBien();
            DocKhoiTaiTrong();
            m_kq.ok = true;
        } catch (const Dung&) {
            // ok is set at both exits; the lists of merged nodes and dropped members gathered
            // before the stop are returned along with the message.
            m_kq.ok = false;
        }
        return m_kq;
    }

private:
    ProjectTables& m_p;
    Model& m_m;
    const TienTrinh& m_tienTrinh;
    // Views into the text given to the constructor. Names and target fields are taken from here
    // because they keep the letters as written.
    std::vector<std::string_view> m_dong; // lines as read
    // Keywords and codes are searched here, which makes them independent of the case used in the
    // file.
    std::vector<std::string> m_hoa;       // trimmed, in capitals
    // Worked out once per line, since khoi asks it again for each block it walks through.
    std::vector<bool> m_laTuKhoa;
    KetQuaDoc m_kq;

    // The callback is optional; an empty one is skipped.
    void buoc(int viTri, const std::string& nhan) {
        if (m_tienTrinh) m_tienTrinh(viTri, nhan);
    }

    [[noreturn]] void dung(std::string loi) {
        m_kq.loi = std::move(loi);
        throw Dung{};
    }
    [[noreturn]] void dungTaiDong(std::size_t i, const std::string& viec) {
        dung(std::string(kLoiDoc) + "\rDòng " + std::to_string(i + 1) + ": " + viec);
    }

    // Gives the first line that begins with the keyword, so text after it on the line does no harm
    // and a second block of the same keyword is not read. The caller decides whether a missing
    // block is an error or just leaves its data out.
    std::optional<std::size_t> TimKhoi(std::string_view tuKhoa) const {
        for (std::size_t i = 0; i < m_hoa.size(); ++i)
            if (batDauBang(m_hoa[i], tuKhoa)) return i;
        return std::nullopt;
    }

    // Blank lines and lines starting with "//" hold no data but still count in the line numbers.
    bool boQua(std::size_t i) const { return m_hoa[i].empty() || batDauBang(m_hoa[i], "//"); }

    // The used lines of the block whose keyword line is `dau`.
    std::vector<std::size_t> khoi(std::size_t dau) const {
        std::vector<std::size_t> d;
        for (std::size_t i = dau + 1; i < m_hoa.size() && !m_laTuKhoa[i]; ++i)
            if (!boQua(i)) d.push_back(i);
        return d;
    }

    int soNguyen(std::size_t i, std::string_view s, const char* truong) {
        int v = 0;
        if (!docSoNguyen(s, v)) dungTaiDong(i, std::string(truong) + " " + quotedValue(s) + " không phải là số nguyên");
        return v;
    }
    // Like soNguyen, returns only for a good value: dungTaiDong throws, so callers need no check
    // of their own.
    double soThuc(std::size_t i, std::string_view s, const char* truong) {
        double v = 0;
        if (!docSoThuc(s, v)) dungTaiDong(i, std::string(truong) + " " + quotedValue(s) + " không phải là số");
        return v;
    }
    // A number that its meaning bounds to `tu` .. `den` (above `tu` when `tuMo`).
    double soTrong(std::size_t i, std::string_view s, const char* truong, double tu, double den, bool tuMo = false) {
        const double v = soThuc(i, s, truong);
        if (v < tu || v > den || (tuMo && v == tu))
            dungTaiDong(i, std::string(truong) + " " + quotedValue(s) + " nằm ngoài khoảng cho phép (" +
                               (tuMo ? "lớn hơn " : "từ ") + boundText(tu) + (tuMo ? " và không quá " : " đến ") +
                               boundText(den) + ")");
        return v;
    }
    // Works only after DocKhoiHeThong has set the bound; until then it is 0 and each coordinate
    // other than 0 would be refused.
    double toaDo(std::size_t i, std::string_view s, const char* truong) {
        return soTrong(i, s, truong, -m_toaDoToiDa, m_toaDoToiDa);
    }
    std::string ten(std::size_t i, std::string s, const char* truong) {
        if (!withinLength(s, MaxNameLength)) dungTaiDong(i, tooLongMessage(truong, s, MaxNameLength));
        return s;
    }
    double m_toaDoToiDa = 0; // largest coordinate size in the file's length unit
    double m_kichThuocToiDa = 0; // largest section size in the file's length unit

    // Both the block and a DONVI= value are required, since no later length has a meaning without
    // the unit. Each used line of the block must carry DONVI=; when there are several, the last
    // one decides the units and the bounds.
    void DocKhoiHeThong() {
        const auto dau = TimKhoi("HETHONG");
        if (!dau) dung(std::string(kLoiDoc) + "\rKhông có khối HETHONG");
        bool coDonVi = false;
        for (std::size_t i : khoi(*dau)) {
            const std::string giaTri = LayGiaTri("DONVI=", m_hoa[i]);
            if (m_hoa[i].find("DONVI=") == std::string::npos) dungTaiDong(i, "thiếu DONVI=");
            // "T,M" gives the two fields "T" and "M". With only "T" the second field is empty,
            // matches no length unit and is refused below.
            const std::vector<std::string> f = TachTruong(giaTri, ',', 2);
            static const std::pair<const char*, const char*> luc[] = {
                {"T", "Ton"}, {"KG", "Kgf"}, {"G", "N"}, {"N", "N"}, {"KN", "KN"}};
            static const std::pair<const char*, const char*> dai[] = {{"M", "m"}, {"CM", "Cm"}, {"MM", "Mm"}};
            const char* dvLuc = nullptr;
            const char* dvDai = nullptr;
            for (const auto& [tu, dv] : luc)
                if (f[0] == tu) dvLuc = dv;
            for (const auto& [tu, dv] : dai)
                if (f[1] == tu) dvDai = dv;
            if (!dvLuc) dungTaiDong(i, "đơn vị lực \"" + f[0] + "\" không được hỗ trợ");
            if (!dvDai) dungTaiDong(i, "đơn vị chiều dài \"" + f[1] + "\" không được hỗ trợ");
            TCongtrinh& ct = m_p.CongTrinh;
            ct.DVGocLuc = ct.DVMoiLuc = dvLuc;
            ct.DVGocDai = ct.DVMoiDai = dvDai;
            // The project takes the file's unit: its coordinates keep to the site-coordinate bound there.
            m_toaDoToiDa = siteCoordinateBound(HeSoDoiDonViSangMM(dvDai));
            // Turns the limit from metres into millimetres and then into the file's unit, so the
            // same physical size is allowed whatever unit the file uses.
            m_kichThuocToiDa = MaxSectionSizeMetres * 1000.0 / HeSoDoiDonViSangMM(dvDai);
            coDonVi = true;
        }
        if (!coDonVi) dung(std::string(kLoiDoc) + "\rKhối HETHONG không có DONVI=");
    }

    // Replaces the nodes of the model. A used line needs at least four words (name, x, y, z);
    // further words are ignored. TenNutLonNhat ends as the highest name read, including nodes that
    // the merge later removes.
    void DocKhoiNut() {
        m_m.TenNutLonNhat = 0;
        const auto dau = TimKhoi("NUT");
        if (!dau) dung(std::string(kLoiDoc) + "\rKhông có khối NUT");
        m_m.MangNut.clear();
        const std::vector<std::size_t> dong = khoi(*dau);
        // Room for every line at once, within the bound: growing an array of 200,000 nodes moves them all
        // each time it grows.
        m_m.MangNut.reserve(std::min(dong.size(), SoPhanTuToiDa));
        for (std::size_t i : dong) {
            if (m_m.MangNut.size() >= SoPhanTuToiDa) dungTaiDong(i, "quá nhiều nút");
            const auto tu = tachTu(m_dong[i]);
            if (tu.size() < 4) dungTaiDong(i, "cần tên nút, x, y, z");
            T3DPoint n;
            n.Ten = soNguyen(i, tu[0], "tên nút");
            if (n.Ten <= 0) dungTaiDong(i, "tên nút phải dương");
            n.x = toaDo(i, tu[1], "x");
            n.y = toaDo(i, tu[2], "y");
            n.z = toaDo(i, tu[3], "z");
            // Nodes start free; DocKhoiDKBien later changes those named in the support block.
            n.DKB = T3DPoint::TuDo;
            m_m.TenNutLonNhat = std::max(m_m.TenNutLonNhat, n.Ten);
            m_m.MangNut.push_back(std::move(n));
        }
    }

    // One key for a pair of nodes whichever way round it is given: (7, 3) and (3, 7) both put 3 in
    // the upper half and 7 in the lower. The casts to 32 bits without sign keep a negative name
    // from spreading ones into the other half.
    static std::uint64_t khoaCap(int a, int b) {
        if (a > b) std::swap(a, b);
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
    }

    // Drops members that join a node to itself or repeat a pair already joined, and notes each one
    // in thanhDaBo. The second number there is the name of the member kept, or 0 when both ends
    // are one node. The merge of coincident nodes follows at the end, because it must rename the
    // ends of these members.
    void DocKhoiPTThanh() {
        m_m.DemThanh = 0;
        const auto dau = TimKhoi("PTTHANH");
        if (!dau) return;
        m_m.MangThanh.clear();
        std::unordered_map<std::uint64_t, int> cap; // the two end nodes -> the member joining them
        const std::vector<std::size_t> dong = khoi(*dau);
        m_m.MangThanh.reserve(std::min(dong.size(), SoPhanTuToiDa));
        cap.reserve(std::min(dong.size(), SoPhanTuToiDa));
        for (std::size_t i : dong) {
            if (m_m.MangThanh.size() >= SoPhanTuToiDa) dungTaiDong(i, "quá nhiều thanh");
            const auto tu = tachTu(m_dong[i]);
            if (tu.size() < 3) dungTaiDong(i, "cần tên thanh, nút đầu, nút cuối");
            TGraphLine t;
            t.Ten = soNguyen(i, tu[0], "tên thanh");
            t.StartPoint = soNguyen(i, tu[1], "nút đầu");
            t.StopPoint = soNguyen(i, tu[2], "nút cuối");
            if (t.StartPoint == t.StopPoint) {
                m_kq.thanhDaBo.emplace_back(t.Ten, 0);
                continue;
            }
            if (const auto [it, moi] = cap.emplace(khoaCap(t.StartPoint, t.StopPoint), t.Ten); !moi) {
                m_kq.thanhDaBo.emplace_back(t.Ten, it->second);
                continue;
            }
            // Counts only members that passed both tests; one removed later by the merge still
            // counts here.
            m_m.DemThanh = std::max(m_m.DemThanh, t.Ten);
            m_m.MangThanh.push_back(std::move(t));
        }
        gopNutTrung();
    }

    // Each node is merged into the lowest-placed node whose x, y and z each differ from its own by less
    // than the tolerance (followed to the node that one was merged into). Candidates are found through a
    // grid of cells of the tolerance, so only the 27 cells around a node are looked at.
    void gopNutTrung() {
        std::vector<T3DPoint>& nut = m_m.MangNut;
        const std::size_t n = nut.size();
        // The cell of a coordinate. The readers keep coordinates within siteCoordinateBound, never more than
        // MaxLength (1e9) in any unit, whose cells (at most 1e13 of them either way) are far inside the 64-bit
        // integers; a value beyond them stops the reading rather than be converted.
        auto o = [this](double v) {
            const double c = std::floor(v / kSaiSoTrungNut);
            // Written as a negated "less than" so that a NaN, for which each comparison is false,
            // stops the reading too, before the conversion to an integer.
            if (!(std::fabs(c) < 1e15)) dung(std::string(kLoiDoc) + "\rTọa độ nút " + formatNumber(v) + " quá lớn");
            return static_cast<std::int64_t>(c);
        };
        std::unordered_map<OLuoi3D, std::vector<std::size_t>, BamOLuoi3D> luoi;
        luoi.reserve(n);
        // Positions are added in rising order, which is what allows the search below to leave a
        // cell early. Two nodes closer than one cell size can still fall in different cells: x =
        // 1.00009 lies in cell 10000 and x = 1.00011 in cell 10001.
        for (std::size_t j = 0; j < n; ++j) luoi[{o(nut[j].x), o(nut[j].y), o(nut[j].z)}].push_back(j);

        // dich[j] is the position of the node that j is merged into, or j itself when the node
        // stays.
        std::vector<std::size_t> dich(n);
        bool coGop = false;
        for (std::size_t j = 0; j < n; ++j) {
            dich[j] = j;
            const OLuoi3D k{o(nut[j].x), o(nut[j].y), o(nut[j].z)};
            for (std::int64_t dx = -1; dx <= 1; ++dx)
                for (std::int64_t dy = -1; dy <= 1; ++dy)
                    for (std::int64_t dz = -1; dz <= 1; ++dz) {
                        auto it = luoi.find({k.x + dx, k.y + dy, k.z + dz});
                        if (it == luoi.end()) continue;
                        for (std::size_t i : it->second) {
                            // dich[j] starts at j and only goes down, so this also keeps a node
                            // from matching itself or a later one, and leaves the cell once no
                            // lower position can be found.
                            if (i >= dich[j]) break; // positions ascend in a cell
                            if (std::fabs(nut[i].x - nut[j].x) < kSaiSoTrungNut &&
                                std::fabs(nut[i].y - nut[j].y) < kSaiSoTrungNut &&
                                std::fabs(nut[i].z - nut[j].z) < kSaiSoTrungNut)
                                dich[j] = i;
                        }
                    }
            if (dich[j] != j) {
                // The target comes earlier and is already settled, so one step reaches the end of
                // the chain. With x = 0, 0.00008 and 0.00016, the second node goes into the first;
                // the third matches the second and so also ends at the first, although it is
                // 0.00016 away from it.
                dich[j] = dich[dich[j]];
                coGop = true;
            }
        }
        if (coGop) {
            std::unordered_map<int, int> doiTen;
            for (std::size_t j = 0; j < n; ++j) {
                if (dich[j] == j) continue;
                doiTen.emplace(nut[j].Ten, nut[dich[j]].Ten);
                m_kq.nutDaGop.emplace_back(nut[j].Ten, nut[dich[j]].Ten);
            }
            // The ends of members are node names, not positions, so they are changed through a
            // table of old name to new name. This comes after the table is complete and touches
            // each end once.
            for (TGraphLine& t : m_m.MangThanh) {
                if (auto it = doiTen.find(t.StartPoint); it != doiTen.end()) t.StartPoint = it->second;
                if (auto it = doiTen.find(t.StopPoint); it != doiTen.end()) t.StopPoint = it->second;
            }
            // The nodes that stay keep their order. Positions shift down past the removed ones, so
            // any table of positions must be built after this.
            std::vector<T3DPoint> con;
            con.reserve(n);
            for (std::size_t j = 0; j < n; ++j)
                if (dich[j] == j) con.push_back(std::move(nut[j]));
            nut = std::move(con);
        }
        // Members that now join the same two nodes as an earlier one, or a node to itself, go.
        std::unordered_map<std::uint64_t, int> cap;
        // The renaming can create new duplicates: if node 5 went into node 2, members 2-8 and 5-8
        // now join the same pair and the second is dropped. The key ignores direction, as in
        // DocKhoiPTThanh.
        std::erase_if(m_m.MangThanh, [&](const TGraphLine& t) {
            if (t.StartPoint == t.StopPoint) {
                m_kq.thanhDaBo.emplace_back(t.Ten, 0);
                return true;
            }
            const auto [it, moi] = cap.emplace(khoaCap(t.StartPoint, t.StopPoint), t.Ten);
            if (!moi) m_kq.thanhDaBo.emplace_back(t.Ten, it->second);
            return !moi;
        });
    }

    // A line such as "C1 CN,20,30" splits at the first blank into the name and the rest, and the
    // rest at its commas into kind, width and height. Sections are added to those already in the
    // model.
    void DocKhoiDNTietDien() {
        const auto dau = TimKhoi("DNTIETDIEN");
        if (!dau) return;
        for (std::size_t i : khoi(*dau)) {
            if (m_m.DsTietDien.size() >= SoPhanTuToiDa) dungTaiDong(i, "quá nhiều tiết diện");
            const std::vector<std::string> f = TachTruong(m_hoa[i], ' ', 2);
            TTietDien td;
            td.TenTietDien = td.TenTietDienCu = ten(i, f[0], "tên tiết diện");
            const std::vector<std::string> g = TachTruong(f[1], ',', 3);
            // These two kinds have their sizes read and checked. A section of another kind is
            // still added by name, with its kind and sizes left at their defaults.
            if (g[0] == "CN" || g[0] == "TR") {
                td.LoaiTietDien = g[0] == "CN" ? 0 : 1;
                td.Chieurong = soTrong(i, g[1], "bề rộng", 0, m_kichThuocToiDa, true);
                td.Chieucao = soTrong(i, g[2], "chiều cao", 0, m_kichThuocToiDa, true);
            }
            m_m.DsTietDien.push_back(std::move(td));
        }
    }

    // Positions named by a target field: all for "TC", else the first of each listed name.
    template <class Lay>
    std::vector<int> dich(std::string_view truong, std::size_t soPhanTu, Lay lay) const {
        std::vector<int> v;
        if (VietHoa(truong) == "TC") {
            v.resize(soPhanTu);
            for (std::size_t k = 0; k < soPhanTu; ++k) v[k] = static_cast<int>(k);
            return v;
        }
        for (const std::string& ten : TachDanhSach(truong, ',')) {
            int so = 0;
            if (!docSoNguyen(ten, so)) continue; // a target that does not exist is skipped
            const int id = lay(so);
            if (id >= 0) v.push_back(id);
        }
        return v;
    }
    // Name-to-position tables, built once after the node and member blocks (first of each name).
    std::unordered_map<int, int> m_chiMucThanh, m_chiMucNut;
    // emplace leaves an existing entry alone, which is how the first of several equal names wins.
    void lapChiMuc() {
        m_chiMucThanh.clear();
        m_chiMucNut.clear();
        for (std::size_t k = 0; k < m_m.MangThanh.size(); ++k) m_chiMucThanh.emplace(m_m.MangThanh[k].Ten, static_cast<int>(k));
        for (std::size_t k = 0; k < m_m.MangNut.size(); ++k) m_chiMucNut.emplace(m_m.MangNut[k].Ten, static_cast<int>(k));
    }
    // Gives -1 for an unknown name, the value that dich skips.
    static int tra(const std::unordered_map<int, int>& bang, int ten) {
        const auto it = bang.find(ten);
        return it == bang.end() ? -1 : it->second;
    }
    std::vector<int> dichThanh(std::string_view truong) const {
        return dich(truong, m_m.MangThanh.size(), [this](int t) { return tra(m_chiMucThanh, t); });
    }
    std::vector<int> dichNut(std::string_view truong) const {
        return dich(truong, m_m.MangNut.size(), [this](int t) { return tra(m_chiMucNut, t); });
    }

    // Gives each target member the section name as text; it is not looked up among the sections
    // here.
    void DocKhoiTDThanh() {
        const auto dau = TimKhoi("TDTHANH");
        if (!dau) return;
        for (std::size_t i : khoi(*dau)) {
            const std::string_view truong = tachDauTu(m_dong[i]).first;
            const std::string td = ten(i, LayGiaTri("TD=", m_dong[i]), "TD=");
            for (int id : dichThanh(truong)) m_m.MangThanh[id].TD = td;
        }
    }

    // Only the presence of a value after BIENC= is tested: any value gives the same code, and a
    // line without one leaves its nodes as they are.
    void DocKhoiDKBien() {
        const auto dau = TimKhoi("DKBIEN");
        if (!dau) return;
        for (std::size_t i : khoi(*dau)) {
            if (LayGiaTri("BIENC=", m_hoa[i]).empty()) continue;
            for (int id : dichNut(tachDauTu(m_dong[i]).first)) m_m.MangNut[id].DKB = "111111";
        }
    }

    // The heading line carries the number of load cases as its second word, for example "TAITRONG
    // 3". That number sizes the load arrays, so it is checked before anything is allocated.
    // Without the block the loads of the model are left as they are.
    void DocKhoiTaiTrong() {
        const auto dau = TimKhoi("TAITRONG");
        if (!dau) return;
        const auto tu = tachTu(m_dong[*dau]);
        int n = 0;
        if (tu.size() < 2 || !docSoNguyen(tu[1], n) || n < 1)
            dungTaiDong(*dau, "số trường hợp tải không hợp lệ");
        if (n > SoTHTaiToiDa) dungTaiDong(*dau, "quá nhiều trường hợp tải (tối đa " + std::to_string(SoTHTaiToiDa) + ")");
        // The cast makes the product size_t rather than int. It bounds the total for the whole
        // model: 100 cases on 2,000 members count as 200,000.
        if (static_cast<std::size_t>(n) * m_m.MangThanh.size() > SoTaiThanhToiDa)
            dungTaiDong(*dau, "quá nhiều trường hợp tải cho số thanh này");
        m_p.CongTrinh.SoTHTai = n;
        m_m.DsTruongHopTai.assign(static_cast<std::size_t>(n), TTruonghoptai{});
        // Must come before the loads are read: themTaiNut and themTaiThanh index the load arrays
        // of nodes and members by load case, up to n - 1.
        m_m.capNhatSoTruongHopTai();

        if (const auto gio = TimKhoi("DNTAIGIO"); gio && *gio + 1 < m_hoa.size()) {
            const std::size_t i = *gio + 1;
            // Only the line directly below the heading is looked at; if it is blank, a remark or
            // the next keyword, the wind data stay unchanged.
            if (!m_laTuKhoa[i] && !boQua(i)) {
                const auto w = tachTu(m_dong[i]);
                // The line is read by word position: VAL= in the first word, N= in the fourth. The
                // second and third must be there but are not used. The tests for words missing
                // come before w[3] is read for its value.
                const std::string val = w.empty() ? std::string() : LayGiaTri("VAL=", w[0]);
                if (w.size() < 4 || LayGiaTri("N=", w[3]).empty()) dungTaiDong(i, "thiếu N= ở từ thứ tư");
                TVunggio& vg = m_m.VungGioCT;
                if (!val.empty()) vg.VungAL = val;
                vg.Tinh = "Hà Nội";
                vg.KhuVuc = "Nội thành";
                vg.HesoVT = soTrong(i, LayGiaTri("N=", w[3]), "N=", -MaxLoadValue, MaxLoadValue);
            }
        }

        int loai = -1; // the kind carries over from one load case to the next
        for (int k = 1; k <= n; ++k) {
            std::optional<std::size_t> dong;
            // Load cases are found by their number and not by their place in the file, so they may
            // stand in any order; the first heading with the number k is used. A case without a
            // heading keeps its default entry, and its number stays in the count.
            for (std::size_t i = 0; i < m_hoa.size() && !dong; ++i) {
                if (!batDauBang(m_hoa[i], "THTAI ")) continue;
                const auto w = tachTu(m_hoa[i]);
                int so = 0;
                if (w.size() >= 2 && docSoNguyen(w[1], so) && so == k) dong = i;
            }
            if (!dong) continue;
            TTruonghoptai& th = m_m.DsTruongHopTai[static_cast<std::size_t>(k - 1)];
            {
                // The name is the text after the second word, as written.
                auto [w1, r1] = tachDauTu(m_dong[*dong]);
                auto [w2, ten] = tachDauTu(r1);
                (void)w1;
                (void)w2;
                // "THTAI 2 Gio trai" gives "Gio trai", while a name of fewer than two bytes is
                // replaced, here by "THT 2". `this->` is needed because the local `ten` hides the
                // method of that name.
                th.Tentai = ten.size() >= 2 ? this->ten(*dong, std::string(ten), "tên trường hợp tải")
                                            : "THT " + std::to_string(k);
            }
            th.HesoTLBT = 0;
            th.Kieutai = k == 1 ? "TT" : "KTH";
            for (std::size_t i : khoi(*dong)) {
                // The headings of load kinds are not keywords for LaTuKhoa, so they stay inside
                // the block of the load case and switch the kind for the lines after them.
                const int l = LoaiKhoiTai(m_hoa[i]);
                if (l != -1) {
                    loai = l;
                    continue;
                }
                // Lines ahead of the first kind heading, or under the kinds 3 and 4, are passed
                // over without being parsed, so their content raises no error.
                if (loai != 1 && loai != 2) continue;
                const std::string_view truong = tachDauTu(m_dong[i]).first;
                std::uint8_t ma = 0;
                std::array<double, 8> p{};
                std::string loi;
                if (!MaTaiTrong(m_hoa[i], ma, p, loi)) dungTaiDong(i, loi);
                // Checked before the load is applied, so a refused line adds nothing to any node
                // or member.
                kiemTraTai(i, loai, ma, p);
                if (loai == 1) themTaiNut(truong, k - 1, ma, p);
                else themTaiThanh(truong, k - 1, ma, p);
            }
        }
    }

    // The values of a load line: each within MaxLoadValue; on a member, the positions along it (relative
    // to its length) from 0 to 1.
    void kiemTraTai(std::size_t i, int loai, std::uint8_t ma, const std::array<double, 8>& p) {
        for (std::size_t k = 0; k < p.size(); ++k)
            if (std::fabs(p[k]) > MaxLoadValue)
                dungTaiDong(i, "giá trị thứ " + std::to_string(k + 1) + " \"" + formatNumber(p[k]) +
                                   "\" nằm ngoài khoảng cho phép (" + boundText(-MaxLoadValue) + " đến " +
                                   boundText(MaxLoadValue) + ")");
        if (loai != 2) return;
        std::vector<std::size_t> viTri;
        // Which values are positions depends on the code: most member loads alternate position and
        // load, so the positions are the 1st, 3rd, 5th and 7th values, while 13 and 14 give both
        // positions first. Other codes have none to check. This must match the layout that
        // themTaiThanh reads.
        if ((ma >= 1 && ma <= 12) || (ma >= 15 && ma <= 20)) viTri = {0, 2, 4, 6};
        else if (ma == 13 || ma == 14) viTri = {0, 1};
        for (std::size_t k : viTri)
            if (p[k] < 0 || p[k] > 1)
                dungTaiDong(i, "vị trí trên thanh (giá trị thứ " + std::to_string(k + 1) + ") \"" + formatNumber(p[k]) +
                                   "\" nằm ngoài khoảng cho phép (0 đến 1)");
    }

    // Adds to what the node already holds, so several lines on one node in one load case sum up.
    // Code 21 goes into TT and any other code into CV; the last two of the eight values are not
    // used.
    void themTaiNut(std::string_view truong, int th, std::uint8_t ma, const std::array<double, 8>& p) {
        for (int id : dichNut(truong)) {
            T3DPoint& nut = m_m.MangNut[id];
            TTaiNut& t = (ma == 21 ? nut.TT : nut.CV)[static_cast<std::size_t>(th)];
            t.fx += p[0];
            t.fy += p[1];
            t.fz += p[2];
            t.mx += p[3];
            t.my += p[4];
            t.mz += p[5];
        }
    }

    // Builds the load once from the line and then stores a copy in each target member.
    void themTaiThanh(std::string_view truong, int th, std::uint8_t ma, const std::array<double, 8>& p) {
        TTaiThanh t;
        t.Kieu = ma;
        if ((ma >= 1 && ma <= 12) || (ma >= 15 && ma <= 20)) {
            t.x1 = p[0];
            t.f1 = p[1];
            t.x2 = p[2];
            t.f2 = p[3];
            t.x3 = p[4];
            t.f3 = p[5];
            t.x4 = p[6];
            t.f4 = p[7];
        } else if (ma == 13 || ma == 14) {
            int huong = 0;
            double q = 0;
            // Codes 13 and 14 carry three components after the two positions. The last one larger
            // than 1e-4 in size gives the direction and the value, and the load becomes a uniform
            // one of codes 15 to 20. For code 13 with 0,1,0,0,-2.5, d = 3 gives Kieu = 14 + 3 = 17
            // and f1 = f2 = -2.5 from x1 = 0 to x2 = 1.
            for (int d = 1; d <= 3; ++d)
                if (std::fabs(p[static_cast<std::size_t>(d + 1)]) > 1e-4) {
                    huong = d;
                    q = p[static_cast<std::size_t>(d + 1)];
                }
            if (huong > 0) {
                t.x1 = p[0];
                t.x2 = p[1];
                t.Kieu = static_cast<std::uint8_t>((ma == 13 ? 14 : 17) + huong);
                t.f1 = t.f2 = q;
            }
        } else if (ma == 25) {
            t.f1 = p[0];
            t.f2 = p[1];
            t.f3 = p[2];
        }
        for (int id : dichThanh(truong)) {
            TTThanh& tt = m_m.MangThanh[id].TT[static_cast<std::size_t>(th)];
            // A full member does not stop the reading: the load is left out and counted, once per
            // member, so the caller can tell the user.
            if (tt.SoTTT >= TTThanh::SoTaiToiDa) {
                ++m_kq.soTaiBoQua;
                continue;
            }
            // The count goes up before the store, so loads occupy places 1 to SoTTT of Tai and
            // place 0 is not filled. Code that walks the loads must start at 1.
            ++tt.SoTTT;
            tt.Tai[tt.SoTTT] = t;
        }
    }
};

} // namespace

// Also trims. Only the letters a to z change: in UTF-8 the bytes of accented letters are all 0x80
// or above, so they pass through whole and the result does not depend on the locale.
std::string VietHoa(std::string_view s) {
    s = catKhoangTrang(s);
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// Decides where blocks end, so a word added here cuts any block in which such a line occurs. Words
// in the table must be the entire line; the five prefixes below are for headings that carry more
// text, such as "TAITRONG 3".
bool LaTuKhoa(std::string_view line) {
    static const std::unordered_set<std::string_view> bang = {
        "HETHONG",  "HELUOI",   "LUOIX",   "LUOIY",     "LUOIZ",    "NUT",      "PTTHANH",  "PTTAM",
        "DNVATLIEU", "DNTIETDIEN", "DNTDTAM", "DNCAUKIEN", "TDTHANH", "TDTAM",    "VLTHANH",  "VLTAM",
        "MCTHANH",  "GPLKTHANH", "DPTHANH", "DBTHANH",   "LKTHANH",  "LTTHANH",  "DKBIEN",   "KHOILUONG",
        "TOHOPTAI", "DNTHIETKE", "TKTHANH", "TRUCKT",    "KETTHUC"};
    const std::string h = VietHoa(line);
    if (bang.count(h)) return true;
    for (std::string_view dau : {"TAITRONG", "THTAI", "TKBETONG", "TKTHEP", "TCTHIETKE"})
        if (batDauBang(h, dau)) return true;
    return false;
}

// Finds the first occurrence of the keyword anywhere in the line, with case respected, and returns
// the text up to the next blank: "TD=" in "1,2 TD=C1 x" gives "C1". Blanks right after the keyword
// are skipped. A missing keyword and a missing value both give an empty text.
std::string LayGiaTri(std::string_view tuKhoa, std::string_view line) {
    const std::size_t vt = line.find(tuKhoa);
    if (tuKhoa.empty() || vt == std::string_view::npos) return {};
    std::string_view r = catKhoangTrang(line.substr(vt + tuKhoa.size()));
    std::size_t i = 0;
    while (i < r.size() && !laKhoangTrang(r[i])) ++i;
    return std::string(r.substr(0, i));
}

// Always returns max(n, 1) fields, so callers can index them without checking. The last field
// takes all that remains, further separators included: "a,b,c" with n = 2 gives "a" and "b,c".
// Fields that the text does not reach stay empty.
std::vector<std::string> TachTruong(std::string_view text, char sep, int n) {
    std::vector<std::string> f(static_cast<std::size_t>(std::max(n, 1)));
    std::string_view r = text;
    for (int k = 0; k + 1 < n; ++k) {
        const std::size_t vt = r.find(sep);
        if (vt == std::string_view::npos) {
            f[static_cast<std::size_t>(k)] = std::string(catKhoangTrang(r));
            return f;
        }
        f[static_cast<std::size_t>(k)] = std::string(catKhoangTrang(r.substr(0, vt)));
        r = r.substr(vt + 1);
    }
    f.back() = std::string(catKhoangTrang(r));
    return f;
}

// Keeps empty fields, so values hold their places: "1,,3" gives "1", "" and "3". An empty text
// gives one empty field. Reading ends after SoTruongToiDa fields and the rest is not returned.
std::vector<std::string> TachDanhSach(std::string_view text, char sep) {
    std::vector<std::string> f;
    std::size_t dau = 0;
    while (static_cast<int>(f.size()) < SoTruongToiDa) {
        const std::size_t vt = text.find(sep, dau);
        f.emplace_back(catKhoangTrang(text.substr(dau, vt == std::string_view::npos ? std::string_view::npos : vt - dau)));
        if (vt == std::string_view::npos) break;
        dau = vt + 1;
    }
    return f;
}

// Matches by prefix, so a heading may have more text behind it. -1 means the line is no heading,
// which DocKhoiTaiTrong takes as a line of data.
int LoaiKhoiTai(std::string_view line) {
    const std::string h = VietHoa(line);
    if (batDauBang(h, "TAINUT")) return 1;
    if (batDauBang(h, "TAITHANH")) return 2;
    if (batDauBang(h, "TRUYENTAISAN")) return 3;
    if (batDauBang(h, "TAITAM")) return 4;
    return -1;
}

// Expects the line already in capitals, as the codes are searched with case respected. Returns
// false only for a value that is not a number, with the reason in `loi`; a line without a known
// code gives ma = 0, and one without values gives zeros.
bool MaTaiTrong(std::string_view line, std::uint8_t& ma, std::array<double, 8>& p, std::string& loi) {
    static const std::pair<std::string_view, std::uint8_t> bang[] = {
        {"TL", 25}, {"F1", 1},  {"F2", 2},  {"F3", 3},  {"M1", 4},  {"M2", 5},  {"M3", 6},  {"FX", 7},
        {"FY", 8},  {"FZ", 9},  {"MX", 10}, {"MY", 11}, {"MZ", 12}, {"QD", 13}, {"QT", 14}, {"Q1", 15},
        {"Q2", 16}, {"Q3", 17}, {"QX", 18}, {"QY", 19}, {"QZ", 20}, {"F", 21},  {"CV", 22}, {"G1", 26},
        {"G2", 27}, {"G3", 28}, {"GX", 29}, {"GY", 30}, {"GZ", 31}};
    ma = 0;
    // The first entry found in the line wins, so the order of the table matters: "F" must stay
    // behind F1 to F3 and FX to FZ, or "FX=0,2.5" would get 21 instead of 7.
    for (const auto& [chu, so] : bang)
        if (line.find(chu) != std::string_view::npos) {
            ma = so;
            break;
        }
    p.fill(0);
    const std::string giaTri = LayGiaTri("=", line);
    if (giaTri.empty()) return true;
    const std::vector<std::string> phan = TachDanhSach(giaTri, ',');
    // An empty field leaves its value 0 and does not shift the next ones. Values after the eighth
    // are ignored.
    for (std::size_t k = 0; k < phan.size() && k < p.size(); ++k) {
        if (phan[k].empty()) continue;
        if (!docSoThuc(phan[k], p[k])) {
            loi = "giá trị thứ " + std::to_string(k + 1) + " " + quotedValue(phan[k]) + " không phải là số";
            return false;
        }
    }
    return true;
}

// Decided for the text as a whole: one invalid sequence makes all of it go through the TCVN3
// conversion. Plain ASCII text is valid UTF-8 and comes back unchanged.
std::string GiaiMaVanBan(std::string_view bytes) {
    if (utf8HopLe(bytes)) return std::string(bytes);
    return text::tcvn3ToUtf8(bytes);
}

// Expects UTF-8 text, which must stay alive during the call because the Reader keeps views into
// it; the result owns its own strings.
KetQuaDoc DocVanBanPhienBanCu(std::string_view text, ProjectTables& p, const TienTrinh& tienTrinh) {
    Reader r(text, p, tienTrinh);
    return r.run();
}

KetQuaDoc DocTepPhienBanCu(const std::string& path, ProjectTables& p, const TienTrinh& tienTrinh) {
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
    // The last read usually fills only part of the buffer and sets the fail state; testing gcount
    // as well keeps those last bytes.
    while (f.read(buf, sizeof buf) || f.gcount() > 0) {
        bytes.append(buf, static_cast<std::size_t>(f.gcount()));
        // Checked after each piece, so a file that is too large is given up at most one buffer
        // past the limit instead of being loaded whole.
        if (bytes.size() > KichThuocTepToiDa) {
            kq.loi = "Có lỗi khi đọc tệp tin!\rTệp lớn hơn " + std::to_string(KichThuocTepToiDa / (1024 * 1024)) + " MB";
            return kq;
        }
    }
    // Reaching the end also sets the fail and end states, which is normal here; bad alone tells
    // that the device failed and the bytes are incomplete.
    if (f.bad()) {
        kq.loi = "Có lỗi khi đọc tệp tin!";
        return kq;
    }
    // Held in a local because the Reader works on views into it until the call below returns.
    const std::string vanBan = GiaiMaVanBan(bytes);
    return DocVanBanPhienBanCu(vanBan, p, tienTrinh);
}

// Takes the pairs gathered by the Reader and gives an empty text when both lists are empty, so the
// caller can tell that there is nothing to show. The counts in the text are of the full lists,
// even when fewer names are written out.
std::string ThongBaoGopNutBoThanh(const std::vector<std::pair<int, int>>& nutDaGop,
                                  const std::vector<std::pair<int, int>>& thanhDaBo) {
    // Writes at most SoTenLietKe entries and then the number of those left out, which keeps the
    // message readable when thousands of nodes are merged.
    const auto lietKe = [](const auto& ds, const auto& ten, const char* loai) {
        std::string s;
        for (std::size_t k = 0; k < ds.size() && k < SoTenLietKe; ++k) s += (k ? ", " : "") + ten(ds[k]);
        if (ds.size() > SoTenLietKe) s += " và " + std::to_string(ds.size() - SoTenLietKe) + " " + loai + " khác";
        return s;
    };
    std::string out;
    if (!nutDaGop.empty()) {
        out += "Các nút trùng vị trí đã được gộp (" + std::to_string(nutDaGop.size()) + " nút): " +
               lietKe(nutDaGop, [](const std::pair<int, int>& g) {
                   return "nút " + std::to_string(g.first) + " vào nút " + std::to_string(g.second);
               }, "nút") + ".";
    }
    if (!thanhDaBo.empty()) {
        if (!out.empty()) out += "\r";
        out += "Các thanh không được nhập (" + std::to_string(thanhDaBo.size()) + " thanh): " +
               lietKe(thanhDaBo, [](const std::pair<int, int>& b) {
                   // The second number is the member that was kept; 0 marks a member whose two
                   // ends are one node, as set in DocKhoiPTThanh and gopNutTrung.
                   return "thanh " + std::to_string(b.first) +
                          (b.second ? " (trùng thanh " + std::to_string(b.second) + ")"
                                    : std::string(" (hai đầu là một nút)"));
               }, "thanh") + ".";
    }
    return out;
}

} // namespace kp::qzd
