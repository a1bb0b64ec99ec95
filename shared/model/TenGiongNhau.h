#pragma once
// Name comparison of the model's lookups: letter case is ignored, Vietnamese letters included.

#include <string_view>

namespace kp {

bool TenGiongNhau(std::string_view a, std::string_view b);

} // namespace kp
