/*
 * Turns a Variant into text by testing its alternatives in turn; whatever matches none of them
 * falls through to the empty result.
 */
#include "com/brantellib/Variant.h"

#include <cstdio>

namespace brantellib {

std::string toText(const Variant& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&v)) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.15g", *d);
        return buffer;
    }
    return {};
}

} // namespace brantellib
