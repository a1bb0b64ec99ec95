#pragma once
// The list of slab sections, in define mode ("Định nghĩa tiết diện sàn") or assign mode ("Gán tiết diện
// cho sàn"), over the model's working copy DsTietDienSan2.

#include "app/input/DialogConventions.h"
#include "shared/model/Model.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace kp::input {

class TFormDNTDTam final : public QDialog {
public:
    TFormDNTDTam(Model& model, DonViDai unit, bool GanTietDienSan = false, QWidget* parent = nullptr);

    // After OK: the chosen list position (the index in the working copy) in assign mode; -1 otherwise.
    int ChiSoTietDienChon() const { return m_chiSoChon; }

    // True when a slab panel names the section, by the name it had when the list opened or by its
    // current name; such a section cannot be deleted.
    static bool dangDung(const Model& model, const TTietDienSan& entry);

    void CmdThemClick();
    void CmdSuaClick();
    void CmdXoaClick();
    void accept() override;

private:
    void refill();
    void select(int position);
    void LstTietDienClick();

    Model& m_model;
    DonViDai m_unit;
    bool m_gan;
    int m_chiSoChon = -1;
    QListWidget* m_list = nullptr;
    QPushButton* m_xoa = nullptr;
};

} // namespace kp::input
