// Supports, springs, stations, local axes and snaps.

#include "app/input/edit/GanThuocTinh.h"

namespace kp::input {

// Converts restraint flags to a text code and back, and writes one dialog value into everything
// that is selected. The four assigning functions work alike: they walk the node or member array,
// change the entries whose select flag is set, clear that flag and count them. A second call
// without a new selection therefore changes nothing and returns 0. DatBatDiem works on the snap
// settings instead and keeps the separate flags and their combined code in step.
std::string MaLienKet(const std::array<bool, 6>& co) {
    std::string s(6, '0');
    for (int i = 0; i < 6; ++i) s[i] = co[i] ? '1' : '0';
    return s;
}

std::array<bool, 6> CoLienKet(const std::string& ma) {
    std::array<bool, 6> co{};
    for (int i = 0; i < 6 && i < static_cast<int>(ma.size()); ++i) co[i] = ma[i] == '1';
    return co;
}

int GanLienKetCung(Model& model, const std::string& ma) {
    int n = 0;
    for (T3DPoint& p : model.MangNut) {
        if (!p.select) continue;
        p.DKB = ma;
        p.select = false;
        ++n;
    }
    return n;
}

int GanLienKetDanHoi(Model& model, const TTaiNut& dh) {
    int n = 0;
    for (T3DPoint& p : model.MangNut) {
        if (!p.select) continue;
        p.DKDH = dh;
        p.select = false;
        ++n;
    }
    return n;
}

int GanSoMatCat(Model& model, int SoMC) {
    int n = 0;
    for (TGraphLine& t : model.MangThanh) {
        if (!t.select) continue;
        t.SoMC = SoMC;
        t.select = false;
        ++n;
    }
    return n;
}

int GanGocBeta(Model& model, double beta) {
    int n = 0;
    for (TGraphLine& t : model.MangThanh) {
        if (!t.select) continue;
        t.beta = beta;
        t.select = false;
        ++n;
    }
    return n;
}

void DatBatDiem(TSnap& snap, bool TheoNut, bool TrungDiem, bool VuongGoc, bool GiaoDiem) {
    snap.BatTheoNut = TheoNut;
    snap.BatTheoTrungDiem = TrungDiem;
    snap.BatVuongGoc = VuongGoc;
    snap.BatTheoGiaoDiem = GiaoDiem;
    // The codes are different powers of two, so each combination has its own sum: node and
    // intersection give 1 + 1024 = 1025.
    snap.SnapMode = static_cast<std::int16_t>((TheoNut ? BatNut : 0) + (TrungDiem ? BatTrungDiem : 0) +
                                              (VuongGoc ? BatVuongGoc : 0) + (GiaoDiem ? BatGiaoDiem : 0));
}

} // namespace kp::input
