#pragma once
// The library's own way of making cRegistry objects (clients receive them from the library and cannot
// make one). Internal to the library and its tests.

#include "com/brantellib/cRegistry.h"

#include <memory>

namespace brantellib::detail {

struct RegistryMaker {
    static std::unique_ptr<cRegistry> make();
};

inline std::unique_ptr<cRegistry> makeRegistry() { return RegistryMaker::make(); }

} // namespace brantellib::detail
