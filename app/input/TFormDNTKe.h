#pragma once
// The list of design types ("Định nghĩa số liệu thiết kế"): adds beam and column design types, edits and
// deletes them, all in the model's working copy DsKieuThietKe2. The define command copies the project's
// list into the working copy before and commits it after "Đồ&ng ý".

#include "app/input/DialogConventions.h"
#include "shared/model/Model.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace kp::input {

class TFormDNTKe final : public QDialog {
public:
    // `tieuChuan` is the design code whose steel groups the editors offer (HeThongTables.h).
    TFormDNTKe(Model& model, const std::string& heThongFile, const std::string& tieuChuan,
               const HelpOpener& help = {}, QWidget* parent = nullptr);

    // True when `entry` may be deleted: no section of the project's saved list names it, by the name it
    // had when the list opened or by its current name.
    static bool KiemTraXoa(const Model& model, const TKieuThietKe& entry);

    void cmdDnTKDamClick();
    void cmdDnTKCotClick();
    void cmdSuaClick();
    void cmdXoaClick();

private:
    void UpdateDesignList();
    void GridClick();
    void openEditor(bool cot, int index);
    int currentEntry() const;

    Model& m_model;
    std::string m_heThongFile;
    std::string m_tieuChuan;
    HelpOpener m_help;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_xoa = nullptr;
};

} // namespace kp::input
