#pragma once
// The loads of one member in one load case: up to 30 loads, numbered 1 to 30.

#include "shared/model/TTaiThanh.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace kp {

// Load slots 1 to TTThanh::SoTaiToiDa of one member and case, holding only the slots up to the highest one
// written: most members carry no load or one in a case, and a large project holds tens of thousands of
// member-and-case lists. A slot never written reads as an empty load (every field zero), the same as a
// written empty load, so a list compares equal to another with the same values whatever each has held.
// Writing slot h makes the slots up to h exist; a reference to a slot stays valid until a higher slot is
// first written.
class DanhSachTaiThanh {
public:
    static constexpr std::size_t SoCho = 31; // slots 0 to 30; slot 0 is never used

    const TTaiThanh& operator[](std::size_t h) const { return h < m_tai.size() ? m_tai[h] : rong(); }
    TTaiThanh& operator[](std::size_t h) {
        if (h >= m_tai.size()) {
            if (h >= SoCho) throw std::out_of_range("member load slot beyond 30");
            m_tai.resize(h + 1);
        }
        return m_tai[h];
    }
    // Slots held (0 when none was written); the ones from this number on read as empty loads.
    std::size_t soChoGiu() const { return m_tai.size(); }

    friend bool operator==(const DanhSachTaiThanh& a, const DanhSachTaiThanh& b) {
        const std::size_t n = a.m_tai.size() > b.m_tai.size() ? a.m_tai.size() : b.m_tai.size();
        for (std::size_t h = 0; h < n; ++h)
            if (!(a[h] == b[h])) return false;
        return true;
    }

private:
    static const TTaiThanh& rong() {
        static const TTaiThanh empty{};
        return empty;
    }
    std::vector<TTaiThanh> m_tai;
};

struct TTThanh {
    static constexpr int SoTaiToiDa = 30; // loads per member and case at most

    std::uint8_t SoTTT = 0; // number of loads in use, 0 to 30
    // Tai[1] .. Tai[30] are the loads; Tai[0] is unused so that the stored load numbers index directly.
    DanhSachTaiThanh Tai;

    friend bool operator==(const TTThanh&, const TTThanh&) = default;
};

} // namespace kp
