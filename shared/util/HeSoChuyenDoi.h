#pragma once
// Unit conversion factors of the view object (DoHoa.HS). A factor turns a value in the source unit into
// the target unit by multiplication. All start at 0.

namespace kp {

struct HeSoChuyenDoi {
    double HSmm = 0;   // millimetres per length unit; set by the view engine, never by TinhHeSoChuyenDoi
    double Moment = 0; // Force * Length
    double Force = 0;
    double Length = 0;
    double Stress = 0; // Force / Square
    double Square = 0; // Length * Length
};

} // namespace kp
