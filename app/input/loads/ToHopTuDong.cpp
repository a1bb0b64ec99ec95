/*
 * Turns load cases, each with a kind and four factors, into automatic load combinations in the
 * model. The chosen rows are applied to a copy of the cases, the generator turns that copy into
 * groups, and each group becomes a combination named THTD plus a number with its component text.
 * The model is changed after the generator has succeeded, so a refused or failed run leaves it as
 * it was. Lookups from names, codes and row positions to kinds share one table, and a separate
 * check vets a combination entered under a name and component text.
 */
#include "app/input/loads/ToHopTuDong.h"

#include "app/input/loads/ThanhPhanToHop.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/model/TaiTrongToHop.h"

#include <cctype>
#include <exception>
#include <utility>
#include <stdexcept>

namespace kp::input {

// The position in this table is the kind number used throughout: 0 is the dead load that taoToHop
// looks for, 3 to 6 are the static winds and 11 is the kind left out of combinations. Reordering
// it breaks those numbers. The four factors go to HSCB1, HSCB2, HSDB1 and HSDB2 in that order.
const std::array<KieuToHop, 12> KieuToHopMacDinh{{
    {"Tĩnh tải", "TT", {1.0, 0.9, 0.9, 0.9}},
    {"Hoạt tải 1", "HT1", {1.0, 0.9, 0.8, 0.8}},
    {"Hoạt tải 2", "HT2", {1.0, 0.9, 0.8, 0.8}},
    {"Gió phương X+", "GX+", {1.0, 0.9, 0.0, 0.0}},
    {"Gió phương X-", "GX-", {1.0, 0.9, 0.0, 0.0}},
    {"Gió phương Y+", "GY+", {1.0, 0.9, 0.0, 0.0}},
    {"Gió phương Y-", "GY-", {1.0, 0.9, 0.0, 0.0}},
    {"Gió động X", "GDX", {1.0, 0.9, 0.0, 0.0}},
    {"Gió động Y", "GDY", {1.0, 0.9, 0.0, 0.0}},
    {"Động đất X", "DDX", {0.0, 0.0, 1.0, 1.0}},
    {"Động đất Y", "DDY", {0.0, 0.0, 1.0, 1.0}},
    {"Không tổ hợp", "KTH", {0.0, 0.0, 0.0, 0.0}},
}};

// Kind numbers by row position, counted from 0: the third row gives 5, which is GY+, and the fifth
// gives 3, which is GX+.
const std::array<int, 8> KieuMacDinhTheoDong{0, 1, 5, 6, 3, 4, 9, 10};

namespace {

// The kind of a static wind named by `text` (a case name or a kind code), -1 when it names none.
int kieuGioTheoTen(const std::string& text) {
    std::string t;
    for (char c : text) {
        // Blanks are dropped and letters raised, so "Gx +" matches "GX+". The cast to unsigned
        // char is needed because toupper is undefined for negative values, which bytes of accented
        // letters can have.
        if (c != ' ') t += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    static const std::pair<const char*, int> kTen[] = {{"GX+", 3}, {"GXDUONG", 3}, {"GX-", 4}, {"GXAM", 4},
                                                       {"GY+", 5}, {"GYDUONG", 5}, {"GY-", 6}, {"GYAM", 6}};
    // The whole text must match; a longer name that merely contains "GX+" gives -1.
    for (const auto& [ten, kieu] : kTen)
        if (t == ten) return kieu;
    return -1;
}

} // namespace

int kieuMacDinh(std::size_t dong, const std::string& ten, const std::string& ma) {
    // The name first: a project stored with the position's kind on a wind case named for the other
    // direction is mended by "Mặc định".
    if (const int k = kieuGioTheoTen(ten); k >= 0) return k;
    if (const int k = kieuGioTheoTen(ma); k >= 0) return k;
    // Reached when neither text names a wind. Rows past the eighth have no default and give -1.
    return dong < KieuMacDinhTheoDong.size() ? KieuMacDinhTheoDong[dong] : -1;
}

int kieuTheoMa(const std::string& ma) {
    // A second code for the same kind as "KTH". Codes are compared exactly, case included.
    if (ma == "KTT") return 11;
    for (std::size_t i = 0; i < KieuToHopMacDinh.size(); ++i)
        if (ma == KieuToHopMacDinh[i].ma) return static_cast<int>(i);
    return -1;
}

void TaoToHopTuDong(const std::vector<KtentaiPre>& DsTai, bool GioDoiChieu, std::vector<KnhomtaiPre>& NhomTai,
                    bool& ThanhCong) {
    ThanhCong = true;
    // Element 0 is an empty placeholder, so the real groups count from 1. After a failure the list
    // again holds just this placeholder.
    NhomTai.assign(1, KnhomtaiPre{});
    try {
        std::vector<KnhomtaiPre> groups = norvikcsdl::generateCombinations(DsTai, GioDoiChieu, true);
        for (const KnhomtaiPre& g : groups) {
            // A group's entry count is stored in one byte.
            if (g.dstai.size() > 255) throw std::length_error("group of more than 255 entries");
        }
        NhomTai.insert(NhomTai.end(), std::make_move_iterator(groups.begin()), std::make_move_iterator(groups.end()));
    } catch (const std::exception&) {
        ThanhCong = false;
        NhomTai.assign(1, KnhomtaiPre{});
    }
}

std::string thanhPhanNhom(const KnhomtaiPre& nhom) {
    std::string text;
    for (std::size_t i = 0; i < nhom.dstai.size(); ++i) {
        if (i > 0) text += " + ";
        text += thanhPhan(nhom.dstai[i].hsth, nhom.dstai[i].tht);
    }
    return text;
}

std::vector<TTohoptaitrong> toHopTuNhom(const std::vector<KnhomtaiPre>& NhomTai) {
    std::vector<TTohoptaitrong> out;
    // Starts at 1 to pass over the placeholder, which also makes the first real group THTD1.
    for (std::size_t i = 1; i < NhomTai.size(); ++i) {
        TTohoptaitrong t;
        t.Tentohop = "THTD" + std::to_string(i);
        t.Chon = true;
        t.HienThi = false;
        t.TuDong = false;
        t.Thanhphan = thanhPhanNhom(NhomTai[i]);
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<DongTruongHop> dongTheoTruongHop(const std::vector<TTruonghoptai>& ds) {
    std::vector<DongTruongHop> rows;
    for (const TTruonghoptai& c : ds) {
        DongTruongHop d;
        d.ten = c.Tentai;
        d.kieu = kieuTheoMa(c.Kieutai);
        // A case with an unknown code keeps kind -1 and the default factors; the test also
        // prevents indexing the table with a negative number.
        if (d.kieu >= 0) d.heSo = KieuToHopMacDinh[static_cast<std::size_t>(d.kieu)].heSo;
        rows.push_back(std::move(d));
    }
    return rows;
}

std::optional<std::string> taoToHop(Model& model, const std::vector<DongTruongHop>& dong, bool GioDoiChieu,
                                    std::string& TTDH) {
    const DongTruongHop* tinhTai = nullptr;
    for (const DongTruongHop& d : dong) {
        if (d.kieu == 0) {
            tinhTai = &d;
            break;
        }
    }
    if (!tinhTai) return std::string("Bạn phải chọn ít nhất 1 trường hợp tải là tĩnh tải");
    if (!tinhTai->chon) return std::string("Bạn phải chọn ít nhất 1 tĩnh tải để tổ hợp");

    // The kinds and factors of the ticked rows, on a copy until the generator has succeeded.
    std::vector<TTruonghoptai> cases = model.DsTruongHopTai2;
    for (const DongTruongHop& d : dong) {
        if (!d.chon || d.kieu < 0) continue;
        for (TTruonghoptai& c : cases) {
            // The row is matched to its case by name, and the break below stops at the first
            // match, so of two cases with equal names only the first is changed.
            if (!TenGiongNhau(c.Tentai, d.ten)) continue;
            c.Kieutai = KieuToHopMacDinh[static_cast<std::size_t>(d.kieu)].ma;
            c.Chon = true;
            c.CoSD = true;
            c.HSCB1 = d.heSo[0];
            c.HSCB2 = d.heSo[1];
            c.HSDB1 = d.heSo[2];
            c.HSDB2 = d.heSo[3];
            break;
        }
    }
    std::vector<KtentaiPre> input;
    for (const TTruonghoptai& c : cases) input.push_back({c.Tentai, c.Kieutai, c.HSCB1, c.HSCB2, c.HSDB1, c.HSDB2});
    std::vector<KnhomtaiPre> groups;
    bool ok = false;
    TaoToHopTuDong(input, GioDoiChieu, groups, ok);
    if (!ok) return std::string("Không tạo được tổ hợp tải trọng");

    // From here on nothing returns an error; the refusals above all leave before the model is
    // written.
    model.DsTruongHopTai2 = std::move(cases);
    std::vector<TTohoptaitrong>& combos = model.DsToHop2;
    // Runs from the end down so that removing an entry does not shift the ones still to be
    // visited. The test is on the prefix alone, so any combination whose name begins with THTD
    // goes, however it was made.
    for (std::size_t i = combos.size(); i-- > 0;) {
        if (combos[i].Tentohop.rfind("THTD", 0) == 0) XoaPhanTuToHop(combos, static_cast<int>(i));
    }
    for (TTohoptaitrong& t : toHopTuNhom(groups)) combos.push_back(std::move(t));
    // The first name in the list after the rebuild: a combination that was kept if there is one,
    // since new ones are added behind it, otherwise THTD1.
    TTDH = combos.empty() ? std::string() : combos.front().Tentohop;
    return std::nullopt;
}

// Returns the message of the first rule broken, or an empty text when the combination is
// acceptable. boQua is the index of an entry to leave out of the comparison, so an edited
// combination does not clash with itself; -1 compares with all of them.
std::string kiemTraToHop(const std::vector<TTohoptaitrong>& ds, int boQua, const std::string& ten,
                         const std::string& thanhPhan) {
    if (ten.find_first_not_of(" \t") == std::string::npos) return "Bạn chưa nhập tên tổ hợp";
    if (thanhPhan.empty()) return "Một tổ hợp phải có ít nhất 1 trường hợp tải\rVui lòng nhập lại";
    for (std::size_t i = 0; i < ds.size(); ++i) {
        if (static_cast<int>(i) != boQua && TenGiongNhau(ds[i].Tentohop, ten))
            return "Tên tổ hợp mới trùng với tên 1 tổ hợp có trong danh sách\rVui lòng nhập lại";
    }
    // A second pass, so a clash of names anywhere in the list is reported before a clash of
    // components.
    for (std::size_t i = 0; i < ds.size(); ++i) {
        if (static_cast<int>(i) != boQua && TenGiongNhau(ds[i].Thanhphan, thanhPhan))
            return "Tổ hợp mới có thành phần trùng với 1 tổ hợp đã có trong danh sách\rVui lòng kiểm tra lại";
    }
    return {};
}

} // namespace kp::input
