/*
 * Collects the section names that members use but the model lacks, then turns the tally into one
 * message. The message is built from the list, so both keep the order of first use.
 */
#include "app/project/import/TietDienKhongThietKe.h"

#include "shared/util/InputLimits.h"
#include "shared/util/NumberLimits.h"

#include <cctype>
#include <unordered_map>

namespace kp::nhap {

namespace {

constexpr std::size_t kSoTenLietKe = 20;

// Upper-cases byte by byte; the unsigned char cast is needed because toupper is undefined for
// negative values.
std::string khoa(const std::string& ten) {
    std::string k = ten;
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

} // namespace

std::vector<TietDienThieu> TietDienKhongThietKe(const Model& m) {
    std::unordered_map<std::string, bool> coTietDien;
    coTietDien.reserve(m.DsTietDien.size());
    for (const TTietDien& td : m.DsTietDien) coTietDien.emplace(khoa(td.TenTietDien), true);
    std::vector<TietDienThieu> ds;
    std::unordered_map<std::string, std::size_t> viTri;
    for (const TGraphLine& t : m.MangThanh) {
        std::string k = khoa(t.TD);
        // A member with no section name is counted even if some section is also unnamed.
        if (!t.TD.empty() && coTietDien.count(k)) continue;
        // The index is taken before the push, so a new name points at the entry added next; "a1"
        // then "A1" share one entry, spelled "a1".
        const auto [it, moi] = viTri.emplace(std::move(k), ds.size());
        if (moi) ds.push_back({t.TD, 0});
        ++ds[it->second].soThanh;
    }
    return ds;
}

std::string ThongBaoTietDienKhongThietKe(const Model& m) {
    const std::vector<TietDienThieu> ds = TietDienKhongThietKe(m);
    if (ds.empty()) return {};
    int tong = 0;
    for (const TietDienThieu& t : ds) tong += t.soThanh;
    std::string s = std::to_string(tong) +
                    " thanh dùng tiết diện mà chương trình không thiết kế được (chỉ tiết diện chữ nhật và tròn được "
                    "nhập); các thanh này được nhập với tên tiết diện của chúng:";
    for (std::size_t k = 0; k < ds.size() && k < kSoTenLietKe; ++k)
        s += "\r- " + (ds[k].ten.empty() ? std::string("(không có tiết diện)") : quotedValue(ds[k].ten)) + ": " +
             std::to_string(ds[k].soThanh) + " thanh";
    // With 23 sections, 20 are listed and this line reports 3.
    if (ds.size() > kSoTenLietKe) s += "\r- và " + std::to_string(ds.size() - kSoTenLietKe) + " tiết diện khác";
    return s;
}

} // namespace kp::nhap
