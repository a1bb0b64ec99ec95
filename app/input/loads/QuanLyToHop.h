#pragma once
// The combination manager's steps that need no window: its confirmation into the project and the main
// window, and the combinations taken back from the working project database ("Từ Sap/Etab").
//
// The manager edits the working copies DsTruongHopTai2 and DsToHop2 (Model::beginEdit), so cancelling
// (Model::cancelEdit of both) restores the combinations whole, HienThi and TuDong included.

#include "app/project/CommandState.h"
#include "app/project/io/ProjectTables.h"

#include <functional>
#include <string>
#include <vector>

namespace kp::input {

// What the manager changes in the main window: the menu and toolbar items, and panel 2 of the status bar.
struct CuaSoChinhToHop {
    CommandItems* lenh = nullptr;                        // none: no item is switched
    std::function<void(const std::string&)> trangThai2;  // none: the status text is not shown
};

// The status text of `n` combinations: "Số tổ hợp: " + n.
std::string textSoToHop(int n);

// "Đồ&ng ý" of the manager: the cases' kinds and factors are committed, the combinations take the ticks
// `chon` row by row (row i is combination i; the first combination is always ticked) and are committed;
// SoToHop, TTDH (the first combination's name), Flag.SLTH and CoSoLieuToHop follow the list, the main
// window's design and save items and status text too. The project is marked modified, and true returned,
// only when the cases' kinds and factors or the combinations (names, components, ticks) differ from the
// project's: a manager confirmed with nothing changed leaves the modified flag as it was.
bool xacNhanToHop(ProjectTables& p, const std::vector<bool>& chon, CuaSoChinhToHop& w);

// Whether two lists of load cases are alike in what the project saves of them, case by case in order (the
// dialogs' own marks, Chon and CoSD, are not saved).
bool giongNhauDaLuu(const std::vector<TTruonghoptai>& a, const std::vector<TTruonghoptai>& b);

// A combination of the working project database that is hidden or not chosen.
struct ToHopTrongCSDL {
    std::string ten;
    std::string thanhPhan;
};

// Reads the rows of BangSLTHop with hienthi or chon false, in stored order. False when the database
// cannot be read (the database layer has shown why); `out` is then empty.
bool docToHopAnTrongCSDL(const std::string& tepCSDL, std::vector<ToHopTrongCSDL>& out);

// Appends the taken rows to the working combinations DsToHop2 (Chon and HienThi true), under the direct
// entry's rules: a row whose name or components clash with a combination of the list, or with a row taken
// before it, is skipped. Each taken row is marked shown in BangSLTHopTam of the working database when that
// table exists. Returns the message naming the skipped rows, empty when none was skipped.
std::string themToHopTuCSDL(Model& model, const std::vector<ToHopTrongCSDL>& rows, const std::string& tepCSDL);

} // namespace kp::input
