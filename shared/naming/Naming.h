#pragma once
// Automatic naming of members from the axis grid. The member grouping and naming code provides it
// (automaticNaming() of app/input/groups); the project reader calls it after reading a project older
// than the stored names.

#include "shared/model/Model.h"

namespace kp {

class Naming {
public:
    virtual ~Naming() = default;
    // Gives members their automatic names from the axis grid: parent beams' TenDamMe, spans' TenTD,
    // columns' TenCotMe. IDThanh: position of the one member to name; All: name every member. HSmm:
    // millimetres per project length unit (the view object's HS.HSmm), which sets the one-millimetre
    // tolerance of the grid.
    virtual void DanhTenTuDong(Model& model, int IDThanh, bool All, double HSmm) = 0;
};

} // namespace kp
