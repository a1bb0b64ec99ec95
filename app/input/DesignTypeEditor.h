#pragma once
// The editor of one design type, beam or column: the common body of TFormBeamDesign and TFormColdesign.
// It adds an entry to, or edits one entry of, the working copy of the design types it is given; the
// list changes only when "Đồ&ng ý" passes every check. Names are stored upper-cased, not trimmed.

#include "app/input/DialogConventions.h"
#include "shared/model/TKieuThietKe.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

namespace kp::input {

class DesignTypeEditor : public QDialog {
public:
    // Edits entry `index` of `list`, or adds one when `index` is negative. The steel groups of the design
    // code `tieuChuan` are read from the system database `heThongFile`.
    DesignTypeEditor(bool cot, std::vector<TKieuThietKe>& list, int index, const std::string& heThongFile,
                     const std::string& tieuChuan, const HelpOpener& help, QWidget* parent);

    void accept() override; // the checks, then writing

protected:
    // The end-restraint rule of the column editor: "N-N" 0.5, "N-K" 0.7, "K-K" 1 in a disabled box;
    // "Khác" enables the box and keeps its text.
    void applyEndRestraint();

private:
    void build(const HelpOpener& help);
    void fillSteelGroups(const std::string& heThongFile, const std::string& tieuChuan);
    void showEntry(const TKieuThietKe& t);

    bool m_cot;
    std::vector<TKieuThietKe>& m_list;
    int m_index;

    QLineEdit* m_ten = nullptr;
    QLineEdit* m_hsdklv = nullptr;
    QComboBox* m_muymin = nullptr;
    QLineEdit* m_kcTam = nullptr;
    QLineEdit* m_bv = nullptr;
    QComboBox* m_thepDoc = nullptr;
    QComboBox* m_thepDai = nullptr;
    QComboBox* m_phiMin = nullptr;
    QComboBox* m_phiMax = nullptr;
    QComboBox* m_soNhanh = nullptr;
    QComboBox* m_dkDai = nullptr;
    QComboBox* m_kieuLK = nullptr;
    QLineEdit* m_heSo = nullptr;
};

// `value` rounded to three decimals and written with two or three of them ("0.10", "0.125", "1.00").
QString format00(double value);

} // namespace kp::input
