#pragma once
// Members of an imported model whose section the program cannot design: the section they name is not
// one of the model's rectangular or circular sections (steel shapes, non-prismatic sections, lists of
// sections to choose from). They are imported as they are, keeping the section name; the import's
// closing message names them so that none is left out unnoticed.

#include "shared/model/Model.h"

#include <string>
#include <vector>

namespace kp::nhap {

struct TietDienThieu {
    std::string ten; // the section name as the members hold it (empty: no section)
    int soThanh = 0;
};

// The sections named by members and missing from the model's sections, in the order members first name
// them (names compared without regard to case, as the program looks sections up).
std::vector<TietDienThieu> TietDienKhongThietKe(const Model& m);

// The part of a closing message that counts those members and lists their sections (at most 20, then how
// many more); empty when there is none.
std::string ThongBaoTietDienKhongThietKe(const Model& m);

} // namespace kp::nhap
