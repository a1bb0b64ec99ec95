#pragma once
// The error record of a call that failed "to the caller": the error's number, its description and the
// name of the class that raised it. A method that can fail this way leaves its record in the object's
// Err(), cleared at the start of every such call; no exception leaves the library.

#include <cstdint>
#include <string>

namespace brantellib {

struct ErrRecord {
    std::int32_t Number = 0; // 0: no error
    std::string Description;
    std::string Source;

    explicit operator bool() const { return Number != 0; }
};

} // namespace brantellib
