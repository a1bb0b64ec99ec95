#pragma once
// The model of the open project: the axis grid, storeys, nodes, members, slab panels, definitions, load
// cases, combinations, wind zone and load libraries, as named fields of one object. The program owns one
// instance; readers, writers, importers, dialogs and views take it as a parameter.
//
// Each definition, load-case, combination and library list has a working copy named with the suffix 2.
// A dialog that edits one of those lists calls beginEdit, edits the working copy, and calls commitEdit on
// OK or cancelEdit otherwise; the readers and the writer use only the project lists.

#include "shared/model/KTang.h"
#include "shared/model/KTrucKT.h"
#include "shared/model/T3DPoint.h"
#include "shared/model/TDLFormVungGio.h"
#include "shared/model/TGraphLine.h"
#include "shared/model/TKieuThietKe.h"
#include "shared/model/TShell.h"
#include "shared/model/TThuVienTaiSan.h"
#include "shared/model/TThuVienTaiTuong.h"
#include "shared/model/TTietDien.h"
#include "shared/model/TTietDienSan.h"
#include "shared/model/TTohoptaitrong.h"
#include "shared/model/TTruonghoptai.h"
#include "shared/model/TVatLieu.h"
#include "shared/model/TVunggio.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kp {

// The lists that have a working copy.
enum class EditedList { VatLieu, TietDien, TietDienSan, KieuThietKe, TruongHopTai, ToHop, ThuVienTaiSan, ThuVienTaiTuong };

struct Model {
    // Geometry. Arrays are 0-based; nodes, members and panels carry names independent of their positions.
    std::vector<KTrucKT> MangTrucX; // X axes, ascending coordinate after reading
    std::vector<KTrucKT> MangTrucY; // Y axes, ascending coordinate after reading
    std::vector<KTang> MangTang;    // storeys, ascending level after reading
    std::vector<T3DPoint> MangNut;  // nodes
    std::vector<TGraphLine> MangThanh; // members
    std::vector<TShell> MangTam;    // slab panels
    int TenNutLonNhat = 0; // largest node name in use; only grows while a project is open
    int DemThanh = 0;      // member counter; set to the member count after reading
    int DemTam = 0;        // slab-panel counter; set to the panel count after reading
    // Member labels (TenTD) that edits removed while the project is open and that no member carries since:
    // a local edit never gives one of them to another member. Kept in memory only, not saved.
    std::set<std::string> TenThanhDaXoa;

    // Definitions and their working copies.
    std::vector<TVatLieu> DsVatLieu, DsVatLieu2;
    std::vector<TTietDien> DsTietDien, DsTietDien2;
    std::vector<TTietDienSan> DsTietDienSan, DsTietDienSan2;
    std::vector<TKieuThietKe> DsKieuThietKe, DsKieuThietKe2;

    // Loads. Every per-case list of a node, member or panel is indexed by the position in DsTruongHopTai.
    std::vector<TTruonghoptai> DsTruongHopTai, DsTruongHopTai2;
    std::vector<TTohoptaitrong> DsToHop, DsToHop2;
    std::vector<TThuVienTaiSan> DsThuVienTaiSan, DsThuVienTaiSan2;
    std::vector<TThuVienTaiTuong> DsThuVienTaiTuong, DsThuVienTaiTuong2;
    TVunggio VungGioCT;           // wind zone of the project
    TDLFormVungGio DLFormVungGio; // the wind dialog's record, overwritten by the readers

    // Lookups by name; each returns the 0-based position of the first match, -1 when none.
    int LayTTNut(int TenNut) const;                       // node by name
    int LayIDThanh(int TenThanh) const;                   // member by name
    int LayIDTietDien(std::string_view TenTietDien) const; // section, letter case ignored
    int LayIDThietKe(std::string_view TenKieuTK) const;   // design type, letter case ignored
    int LayIDVatLieu(std::string_view TenVatLieu) const;  // material, letter case ignored
    int LayIDTietDienSan(std::string_view TenTietDien) const; // slab section, letter case ignored

    // Sizes the per-case lists of every node (TT, CV), member (TT) and panel (TT_S) to the number of load
    // cases: new entries are zero, entries past the new count are dropped.
    void capNhatSoTruongHopTai();

    // Working copies. beginEdit records each entry's current name in its old-name field (materials,
    // sections, slab sections, design types) and copies the project list into the working copy.
    // commitEdit copies the working copy back; for definitions, every reference to an entry whose name
    // changed takes the new name (members and panels to sections, sections to materials and design
    // types); for load cases, the per-case lists are resized. cancelEdit empties the working copy and
    // leaves the project list as it was.
    void beginEdit(EditedList list);
    void commitEdit(EditedList list);
    void cancelEdit(EditedList list);
};

} // namespace kp
