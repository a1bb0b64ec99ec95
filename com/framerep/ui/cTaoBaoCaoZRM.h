#pragma once
// cTaoBaoCaoZRM: the report component. A host passes the report header data, the result database and a
// report keyword to Hienthibaocao; the chosen report opens in its modal preview window. The report methods
// can also be called on their own while the result database is open (as Hienthibaocao leaves it while it
// dispatches). Failures go to the library's error trap.

#include <cstdint>
#include <string>

namespace framerep {

// The default web address stored when the host passes none.
inline constexpr const char* DefaultWebsite = "www.kelvane.vn";

class cTaoBaoCaoZRM {
public:
    // The busy cursor is shown for the instance's life (outside the report windows it shows).
    cTaoBaoCaoZRM();
    ~cTaoBaoCaoZRM();
    cTaoBaoCaoZRM(const cTaoBaoCaoZRM&) = delete;
    cTaoBaoCaoZRM& operator=(const cTaoBaoCaoZRM&) = delete;

    // The report methods: 0 when the report was shown and closed, else the number of the error that ended
    // them (reported to the trap). `ID` is accepted and not used.
    std::int32_t InTohop(bool Chophepin, std::int32_t* ID = nullptr);
    std::int32_t InThepDam(bool Chophepin, std::int32_t* ID = nullptr);
    std::int32_t InNoiLucDaiHan(bool Chophepin, std::int32_t* ID = nullptr);
    std::int32_t InTaiTrong(bool Chophepin, std::int32_t* ID = nullptr);
    std::int32_t InPhanLucNut(bool Chophepin, std::int32_t* ID = nullptr);
    std::int32_t InThepDamChiTiet(bool Chophepin, std::int32_t* ID = nullptr);
    // The combination envelope (Bangkqtohop) built into the combination viewer; without a loaded viewer,
    // the viewer is shown for it. 0, or the error's number (reported to the trap).
    std::int32_t InNoiLucMaxMin(bool Chophepin);
    // The maximum and minimum of every force per member and station of FrameForces, made into the work
    // tables Tam and BangInTemp of the result database and shown in the combination viewer. 0, or the
    // error's number (reported to the trap).
    std::int32_t InNoiLucMaxMinOnly();
    std::int32_t InThepCotTron(bool Chophepin, std::int32_t* ID = nullptr);
    std::int32_t InThepCotLechTamXien(bool Chophepin, std::int32_t* ID = nullptr);
    std::int32_t InThepCot(bool Chophepin, std::int32_t* ID = nullptr);
    std::int32_t InThepCotChiTiet(bool Chophepin, std::int32_t* ID = nullptr);
    std::int32_t InThepCotPhuong3(bool Chophepin, std::int32_t* ID = nullptr);
    std::int32_t InThepCotPhuong2(bool Chophepin, std::int32_t* ID = nullptr);

    // Stores the header data, opens the result database, shows the report the keyword names (compared
    // upper-cased and whole) and closes the database again. Always false, as hosts expect.
    bool Hienthibaocao(const std::string& TenChuongTrinh, const std::string& Version, const std::string& Website,
                       const std::string& LinkLogo, const std::string& TenCT, const std::string& KieuBaiToan,
                       const std::string& TieuchuanTKcot, const std::string& KieuIn, const std::string& MDBDataName,
                       std::int16_t SoToHop, const std::string& Donvimoiluc, const std::string& Donvimoidai,
                       bool Chophepin);

private:
    bool m_cursor = false;
};

} // namespace framerep
