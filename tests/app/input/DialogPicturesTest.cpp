// Every dialog of the definitions lays out and paints offscreen. With KP_DIALOG_SHOTS set to a folder, the
// pictures are also written there as PNG files, to be looked at.

#include "app/input/TFormBeamDesign.h"
#include "app/input/TFormColdesign.h"
#include "app/input/TFormDNTDTam.h"
#include "app/input/TFormDNTKe.h"
#include "app/input/TFormDNTietDien.h"
#include "app/input/TFormDNVatLieu.h"
#include "app/input/TFormThemTVTD.h"
#include "app/input/TFormThemTietDien.h"
#include "app/input/TFormThemTietDienSan.h"
#include "app/input/TFormThemVatLieu.h"
#include "app/input/TFormThuVienTietDien.h"
#include "app/input/TfrmGanThongSoTam.h"

#include "InputTestSupport.h"

#include <QCheckBox>
#include <QPixmap>
#include <QRadioButton>

namespace kp::input::test {
namespace {

using DialogPictures = InputTest;

// Pending events are processed before the grab, so that the layout is settled. The checks are
// EXPECTs, so one dialog that fails does not keep the remaining ones from being painted.
void shoot(QDialog& d) {
    d.show();
    QApplication::processEvents();
    const QPixmap pm = d.grab();
    EXPECT_FALSE(pm.isNull()) << d.objectName().toStdString();
    EXPECT_GT(pm.width(), 100);
    // Without the variable nothing is written. The file is named after the dialog's object name,
    // so two dialogs with the same name would overwrite each other's picture. The folder must
    // already exist, as saving does not create it.
    if (const char* dir = std::getenv("KP_DIALOG_SHOTS")) {
        pm.save(QString::fromUtf8(dir) + "/" + d.objectName() + ".png");
    }
    d.hide();
}

TEST_F(DialogPictures, EveryDialogPaints) {
    Model& m = project.model;
    // The editors below work directly on the lists ending in 2, without the list dialogs around
    // them. The edits are begun first, because index 0 needs an entry to load.
    m.beginEdit(EditedList::KieuThietKe);
    m.beginEdit(EditedList::VatLieu);
    m.beginEdit(EditedList::TietDien);
    m.beginEdit(EditedList::TietDienSan);
    {
        TFormDNTKe d(m, heThong, "TCVN 356-2005");
        shoot(d);
    }
    {
        TFormBeamDesign d(m.DsKieuThietKe2, 0, heThong, "TCVN 356-2005");
        shoot(d);
    }
    {
        TFormColdesign d(m.DsKieuThietKe2, -1, heThong, "TCVN 356-2005");
        shoot(d);
    }
    {
        TFormDNVatLieu d(m, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
        shoot(d);
    }
    {
        TFormThemVatLieu d(m.DsVatLieu2, -1, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
        shoot(d);
    }
    {
        TFormDNTietDien d(m, TFormDNTietDien::CheDo::Gan, TFormDNTietDien::LoaiTietDien::TatCa, DonViDai::Met);
        shoot(d);
    }
    {
        TFormThemTietDien d(m, m.DsTietDien2, 0, DonViDai::Met);
        // Moves off the entry at index 0, so the picture shows the editor after a change of
        // choice.
        d.findChild<QComboBox*>("CbLoaiTD")->setCurrentIndex(1);
        shoot(d);
    }
    {
        TFormDNTDTam d(m, DonViDai::Met);
        shoot(d);
    }
    {
        TFormThemTietDienSan d(m.DsTietDienSan2, -1, DonViDai::Cm);
        shoot(d);
    }
    {
        TfrmGanThongSoTam d(m, nho.DLfrmGanThongSoTam);
        shoot(d);
    }
    {
        TFormThuVienTietDien d(heThong);
        shoot(d);
    }
    {
        // Never shown; it only supplies the library that the next dialog works on. Being declared
        // first, it is destroyed after that dialog.
        TFormThuVienTietDien lib(heThong);
        TFormThemTVTD d(lib.thuVien(), 8, false, heThong);
        // The click goes through the button's own handling, so the picture shows the dialog as it
        // looks after a user's choice.
        d.findChild<QRadioButton*>("RadSoBac3")->click();
        shoot(d);
    }
}

} // namespace
} // namespace kp::input::test
