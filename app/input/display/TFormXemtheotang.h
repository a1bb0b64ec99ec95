#pragma once
// "Xem theo tầng": the storey the 2D view or a drawing is made of, and the working mode (the structural
// scheme, the structural plan, the foundation drawing with its optional generation of footings and tie
// beams, the beam drawing and the column drawing). The program keeps one instance for its whole run, so
// the controls keep their state between showings; each showing (FormShow) takes the open project and the
// working plane and restores the remembered choice. Row r of the list shows storey IndexTang()[r].
//
// The slab-steel drawing, the strip footing and the raft are shown and never enabled.

#include "app/input/DialogConventions.h"
#include "app/input/RememberedDialogValues.h"

#include <QDialog>

#include <string>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QRadioButton;
class QTableWidget;

namespace kp {
struct ProjectTables;
}

namespace kp::input {

// The working modes, as remembered in KieuBanVeChon.
enum class KieuBanVe : int { SoDoKC = 0, MatBangKC = 1, ThepSan = 2, Mong = 3, Dam = 4, Cot = 5 };

class TFormXemtheotang : public QDialog {
public:
    explicit TFormXemtheotang(TDLFormXemtheotang& nho, const HelpOpener& help = {}, QWidget* parent = nullptr);

    // Prepares a showing: the storey list of `project` and the remembered choice; `plane` and `cposZ` are
    // the view's working plane. The project must outlive the showing.
    void FormShow(const ProjectTables& project, const std::string& plane, int cposZ);

    // What the command reads after OK.
    const std::vector<int>& IndexTang() const { return m_indexTang; }
    int tangChon() const;   // storey of the current row; -1 while the header is current
    KieuBanVe cheDo() const; // the checked mode button
    bool mongDonCoc() const;
    bool phatSinhMong() const;
    bool phatSinhGiang() const;
    bool khoiTaoLai() const;

private:
    void buildList();
    void ChkTrucChinhClick();
    void GridClick();
    void Bt_DongYClick();
    void RadSoDoKCClick();
    void RadBanVeMongClick();
    void RadBanVeDamCotClick();
    void RadMongDonCocClick();
    void phatSinhMouseUp(QCheckBox* box);
    int rowOfLevel(double level) const; // first row showing `level` within the tolerance, -1 when none
    void setRow(int row);               // -1: the header
    bool coMong() const;                // footing placements exist
    bool coThanhTangDuoi() const;       // a member lies with both ends at the base storey's level
    double saiSo() const;

    TDLFormXemtheotang& m_nho;
    const ProjectTables* m_project = nullptr;
    std::vector<int> m_indexTang;

    QCheckBox* m_chinh;
    QTableWidget* m_grid;
    QButtonGroup* m_modes;
    QRadioButton* m_soDo;
    QRadioButton* m_matBang;
    QRadioButton* m_thepSan;
    QRadioButton* m_mong;
    QRadioButton* m_dam;
    QRadioButton* m_cot;
    // The mode (foundation or beam drawing) that a storey without it took away for the structural scheme:
    // it comes back at the first storey that offers it, until the user picks a mode.
    QRadioButton* m_nhuongCho = nullptr;
    QRadioButton* m_thepSanCon[3];
    QRadioButton* m_mongDonCoc;
    QRadioButton* m_mongBang;
    QRadioButton* m_mongBe;
    QCheckBox* m_phatSinhMong;
    QCheckBox* m_phatSinhGiang;
    QCheckBox* m_phatSinhMongBang;
    QCheckBox* m_khoiTao;
};

} // namespace kp::input
