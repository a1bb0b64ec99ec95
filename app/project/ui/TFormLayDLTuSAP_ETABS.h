#pragma once
// "Lấy công trình từ SAP hoặc ETABS": the project information, the design codes and the exported database
// of a SAP2000 or ETABS model. Choosing the file recognises the program, its version and its units; OK
// checks the entries and hands them over to the import object. The import itself runs after the dialog.

#include "shared/project/TCongtrinh.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kp {

namespace sapetabs {
class BanSaoNguon;
}

class TFormLayDLTuSAP_ETABS final : public QDialog {
    Q_OBJECT
public:
    // The file dialog: gets the start folder, title and filter, returns the chosen path or an empty text
    // when cancelled. Without one the standard open dialog is used.
    using ChonTep = std::function<std::string(const std::string& folder, const std::string& title,
                                              const std::string& filter)>;

    // `CongTrinhNhap`: the import object, written by the detection and by OK. `thuMucTam`: a folder for
    // the private copy the detection makes. `ThuMucCuoi`: the start folder of the file choice.
    TFormLayDLTuSAP_ETABS(TCongtrinh& CongTrinhNhap, std::string thuMucTam, std::string ThuMucCuoi,
                          QWidget* parent = nullptr, ChonTep chonTep = {});

    void BtnOpentepnoilucClick();
    // Program, version and units of the file in Txtteptinnoiluc; 0 or the failure code.
    int XacDinhChuongTrinhTinh();
    // True when the last detected file lacks its program's control table.
    bool IsVersion7X() const { return m_version7X; }
    // The private copy the detection made of the chosen file, for the import to read instead of making
    // another; removed when the last holder drops it.
    std::shared_ptr<sapetabs::BanSaoNguon> banSaoNguon() const { return m_banSao; }
    void BtnDongyClick();
    void BtnHuyboClick() { reject(); }

private:
    QLineEdit* edit(const char* name);
    // Detects the program of `path` and derives the text-file and project names from it; false after the
    // detection's message.
    bool docTep(const std::string& path);

    TCongtrinh& m_nhap;
    std::string m_thuMucCuoi;
    std::shared_ptr<sapetabs::BanSaoNguon> m_banSao;
    ChonTep m_chonTep;
    bool m_version7X = false;
    std::string m_tepDaDoc; // the file the detection last read; another text in Txtteptinnoiluc is read at OK

    QLineEdit* TxtTenct = nullptr;
    QLineEdit* TxtChuDT = nullptr;
    QLineEdit* TxtDDXD = nullptr;
    QLineEdit* TxtNguoitinh = nullptr;
    QLineEdit* TxtNguoikiem = nullptr;
    QComboBox* CboTCTK = nullptr;
    QComboBox* CboTKThep = nullptr;
    QComboBox* CboTohop = nullptr;
    QRadioButton* OptSap2000 = nullptr;
    QRadioButton* optETABS = nullptr;
    QLineEdit* Txtteptinnoiluc = nullptr;
    QPushButton* BtnOpentepnoiluc = nullptr;
    QLineEdit* TxtTeptinsolieu = nullptr;
    QLineEdit* TxtTepketqua = nullptr;
};

} // namespace kp
