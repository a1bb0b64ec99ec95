#pragma once
// Component texts of load combinations: "1.00 [TT] + 0.90 [HT1] + -0.90 [GX]". Each component is a
// factor in the pattern "#0.00#", one blank and a load-case name in square brackets; components are
// joined by " + ".

#include <string>
#include <vector>

namespace kp::input {

// Letters a to z as A to Z; every other character, Vietnamese letters included, unchanged.
std::string vietHoaAZ(const std::string& s);

// Cuts a component text into its components: the first runs from the start to the first "]" inclusive;
// each next one starts after the three characters " + " that follow the previous "]" and runs to the next
// "]" inclusive; text after the last "]" is dropped.
std::vector<std::string> catThanhPhan(const std::string& text);

// One component "factor [name]" taken apart; false when it has no bracketed name.
bool tachThanhPhan(const std::string& component, std::string& heSo, std::string& ten);

// A component: the factor written "#0.00#", a blank, "[" name "]".
std::string thanhPhan(double heSo, const std::string& ten);

// The component text with every case name equal (TenGiongNhau) to a key of `doiTen` replaced by its new
// name; factors and the other names stay as written.
std::string doiTenTrongThanhPhan(const std::string& text,
                                 const std::vector<std::pair<std::string, std::string>>& doiTen);

// The case names the text names, in order.
std::vector<std::string> tenTrongThanhPhan(const std::string& text);

} // namespace kp::input
