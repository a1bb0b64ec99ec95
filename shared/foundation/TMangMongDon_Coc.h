#pragma once
// A footing placed in the model at a column-base node.

#include <string>

namespace kp {

struct TMangMongDon_Coc {
    int Ten = 0;       // name of the node (T3DPoint::Ten) the footing stands at
    double ToaDoX = 0; // plan coordinates of that node, project length unit
    double ToaDoY = 0;
    std::string TenMong;  // label on the plan
    std::string TenNhom;  // footing group; "@CHUADATTEN" while it belongs to none
    std::string KieuMong; // footing type (TMongDon_Coc::Ten)
    bool HienThi = false;
    std::string NenDatM;    // soil profile (TNenDat::Ten)
    std::string XuyenTinhM; // CPT sounding (TXuyenTinh::Ten)
    std::string XuyenTCM;   // SPT sounding (TXuyenTC::Ten)
    bool Select = false;    // selected on the plan; memory only
    bool TuZRM = false;     // true: base forces from the computed reactions; false: entered Nz..Qy
    double Nz = 0;          // design forces at the column base, global axes, Nz positive downwards
    double Mx = 0;
    double My = 0;
    double Qx = 0;
    double Qy = 0;
    double HSVT = 0;             // overload factor
    double TLRieng = 0;          // average unit weight of footing and backfill
    double BeDay = 0;            // thickness of one elementary layer of the settlement computation
    double DoLun = 0;            // allowable settlement, cm
    double Rtc = 0;              // standard bearing resistance
    double Fs = 0;               // safety factor
    bool TheoTerzaghi = false;   // true: bearing capacity by Terzaghi; false: Rtc
    bool TheoChieuCaoTB = false; // true: average height; false: flange height
    int IDNutCot = 0;            // working index of the matched column node; memory only
    int IDKieuMong = 0;          // working index of the footing type; memory only

    bool operator==(const TMangMongDon_Coc&) const = default;
};

} // namespace kp
