#pragma once
// The list of member sections, in define mode ("Định nghĩa tiết diện thanh") or assign mode ("Gán tiết
// diện thanh"). It lists the sections of the model's working copy DsTietDien2 (all of them, or only those
// of beam or of column design types), leaving out tie-beam sections and the section named "None", and
// ends with the entry "None". In assign mode "Đồ&ng ý" needs a chosen entry and hands back the section it
// stands for (ChiSoTietDienChon).

#include "app/input/DialogConventions.h"
#include "shared/model/Model.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

namespace kp::input {

class TFormDNTietDien final : public QDialog {
public:
    enum class CheDo { DinhNghia, Gan };           // define, assign
    enum class LoaiTietDien { TatCa, Dam, Cot };   // all sections, of beam types, of column types

    TFormDNTietDien(Model& model, CheDo cheDo, LoaiTietDien loai, DonViDai unit, QWidget* parent = nullptr);

    // After OK in assign mode: the index in the working copy (the project's list once committed) of the
    // chosen section; -1 for the entry "None" when no section has that name, and in define mode.
    int ChiSoTietDienChon() const { return m_chiSoChon; }

    // True when a member names the section, by the name it had when the list opened or by its current
    // name; such a section cannot be deleted.
    static bool dangDung(const Model& model, const TTietDien& entry);

    void CmdThemClick();
    void CmdSuaClick();
    void CmdXoaClick();
    void accept() override;

private:
    void Capnhatds();
    void LstTietDienClick();
    void select(int position);
    bool laNone(int position) const;
    LoaiTietDien loaiCua(const TTietDien& t) const; // by its design type; TatCa when it names none
    int dongChoThanhChon() const; // the list position assign mode opens on, for the selected members

    Model& m_model;
    CheDo m_cheDo;
    LoaiTietDien m_loai;
    DonViDai m_unit;
    std::vector<int> m_index; // list position -> index in DsTietDien2 (-1: "None" without a section)
    int m_indexNow = 0;
    int m_chiSoChon = -1;
    QListWidget* m_list = nullptr;
    QPushButton* m_xoa = nullptr;
};

} // namespace kp::input
