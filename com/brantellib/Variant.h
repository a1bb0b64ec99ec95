#pragma once
// The values that cross the library's interface where the old automation interface took a variant:
// nothing (empty), a text (UTF-8), a whole number, a floating-point number or an array of bytes.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace brantellib {

using Bytes = std::vector<std::uint8_t>;
using Variant = std::variant<std::monostate, std::string, std::int64_t, double, Bytes>;

inline bool isEmpty(const Variant& v) { return std::holds_alternative<std::monostate>(v); }

// The value as text: a text as it is, numbers in decimal with "." (at most 15 significant digits, as the
// old run time wrote them), an empty value or an array of bytes as the empty text.
std::string toText(const Variant& v);

} // namespace brantellib
