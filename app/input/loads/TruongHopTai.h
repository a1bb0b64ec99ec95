#pragma once
// The load cases of a project as the load-case dialog edits them, without a window: the checks of a new
// or edited case, adding, editing and deleting cases in the model's working copy DsTruongHopTai2 while
// remembering where each case came from, and applying those changes on OK to every node, member and slab
// panel (their per-case loads and imposed displacements move with their case) and to the combinations that
// name a renamed case.
//
// Nothing touches the model's project lists before apDungTruongHopTai, so cancelling the dialog
// (Model::cancelEdit) leaves the cases, every element's loads and the current case as they were.

#include "shared/model/Model.h"
#include "shared/util/InputLimits.h"

#include <string>
#include <vector>

namespace kp::input {

// The current load case is one byte (the stored case numbers too): a project holds at most 256 cases.
inline constexpr int SoTruongHopTaiToiDa = static_cast<int>(MaxLoadCases);

// The working copy of the load cases and, for each of its cases, the position it had in the project's
// list (-1 for a case added since the dialog opened).
class SuaDsTruongHopTai {
public:
    // Starts the edit: model.beginEdit(TruongHopTai); every case remembers its own position.
    explicit SuaDsTruongHopTai(Model& model);

    const std::vector<TTruonghoptai>& ds() const { return m_model.DsTruongHopTai2; }
    const std::vector<int>& viTriCu() const { return m_viTriCu; }

    // Checks a name and a self-weight factor text for case `k` (-1 for a new case). Returns the message
    // to show, empty when both are acceptable; `heSo` receives the factor.
    std::string kiemTra(int k, const std::string& ten, const std::string& heSoText, double& heSo) const;

    // Appends a case (Chon true, every other field zero) and returns its position; the caller checked it.
    int them(const std::string& ten, const std::string& kieu, double heSo);
    // Replaces the name, kind and factor of case k; its position and loads stay.
    void sua(int k, const std::string& ten, const std::string& kieu, double heSo);
    // Deletes case k: later cases move down one place with their loads.
    void xoa(int k);

private:
    Model& m_model;
    std::vector<int> m_viTriCu;
};

// The message of a 257th case.
inline constexpr const char* ThongBaoQuaSoTruongHop = "Số trường hợp tải tối đa là 256";

// Applies the edit on OK and commits the working copy: every node's TT and CV, member's TT and panel's
// TT_S takes, for each case of the working copy, the entry of its old position (empty for a new case);
// combination components that name a renamed case take its new name. Returns the names of the
// combinations that still name a deleted case (they are to be edited before a design run).
std::vector<std::string> apDungTruongHopTai(Model& model, const std::vector<int>& viTriCu);

// The warning that lists those combinations.
std::string thongBaoToHopMatTruongHop(const std::vector<std::string>& tenToHop);

} // namespace kp::input
