#pragma once
// The print-options dialog "Thiết lập thông số in": margins with the binding side, the printer, the page
// numbering and, in its extended part, the logo, the website text and the software name. OK stores the
// settings when they changed and marks them for a new preparation (IsForcePrepare).

#include "app/reports/KPageSetting.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kp::reports {

// The entry of the printer list that prints into a PDF file.
QString InRaTepPdf();
// The printers to offer: the installed ones in the system's order, then "In ra tệp PDF".
QStringList DanhSachMayIn();

class TFrmRP_PrintOption : public QDialog {
    Q_OBJECT
public:
    // `settings`: the print settings in force, changed by OK (and HienThiPhanMoRongThietLap at once);
    // `systemDatabase`: the user's system database the settings are stored in; `printers`: the printer
    // list (DanhSachMayIn).
    TFrmRP_PrintOption(KPageSetting& settings, std::string systemDatabase, QStringList printers,
                       QWidget* parent = nullptr);

    // Asks for a logo file ("Đổi logo"): the chosen path, or empty. By default a file dialog.
    std::function<QString()> ChonTepLogo;

    // The logo file chosen in the dialog so far (empty: the built-in logo).
    const QString& TepLogoDaChon() const { return m_tepLogo; }

    void FormShow();
    void BtnDongYClick();
    void btnMacDinhClick();
    void btnDoiLogoClick();

    QLineEdit* txtCanTren = nullptr;
    QLineEdit* txtCanDuoi = nullptr;
    QLineEdit* txtCanTrai = nullptr;
    QLineEdit* txtCanPhai = nullptr;
    QLabel* imTren = nullptr;
    QLabel* imDuoi = nullptr;
    QLabel* imTrai = nullptr;
    QLabel* imPhai = nullptr;
    QComboBox* cbMayIn = nullptr;
    QRadioButton* radDongGayNgang = nullptr;
    QRadioButton* RadDongGayDoc = nullptr;
    QLineEdit* txtSoTrang = nullptr;
    QRadioButton* radCanTrai = nullptr;
    QRadioButton* radCanGiua = nullptr;
    QRadioButton* radCanPhai = nullptr;
    QGroupBox* grThongTinCongTy = nullptr;
    QLabel* ImgLogo = nullptr;
    QCheckBox* chkHienThiLogo = nullptr;
    QCheckBox* chkHienThiTenWeb = nullptr;
    QCheckBox* chkHienThiTenPM = nullptr;
    QPushButton* btnDoiLogo = nullptr;
    QPushButton* btnMacDinh = nullptr;
    QLineEdit* txtTenWeb = nullptr;
    QPushButton* btnThietLapMoRong = nullptr;
    QPushButton* btnThuHep = nullptr;
    QPushButton* BtnTroGiup = nullptr;
    QPushButton* BtnDongY = nullptr;
    QPushButton* BtnHuy = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyExtendedWidth();
    void showMarginPicture(QLineEdit* focused);
    void showLogo();
    void enableLogoControls();
    bool validate();

    KPageSetting& m_settings;
    KPageSetting m_bak; // the settings as the dialog found them
    std::string m_systemDatabase;
    QStringList m_printers;
    QString m_tepLogo;      // the chosen logo file
    bool m_xoaLogo = false; // "Mặc định": the logo file goes when the dialog is confirmed
};

} // namespace kp::reports
