// The print-options dialog: what it shows of the settings, its checks, what OK stores and when it asks for
// a new preparation, the logo buttons, and the extended part.

#include "KpBuildPaths.h"
#include "DialogTestSupport.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/TFrmRP_PrintOption.h"

#include "platform/ui/RecordingNotifier.h"
#include "tests/app/VietnameseWords.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdlib>

namespace kp::reports {
namespace {

using input::test::focused;

class PrintOptionDialog : public ::testing::Test {
protected:
    void SetUp() override {
        input::test::ensureApplication();
        ASSERT_TRUE(dir.isValid());
        system = dir.filePath(QStringLiteral("HeThong.mdb")).toStdString();
        const QString heThong = QString::fromUtf8(KP_BINARY_DIR) + QStringLiteral("/Templates/HeThong.mdb");
        ASSERT_TRUE(QFile::copy(heThong, QString::fromStdString(system)));
        QFile::setPermissions(QString::fromStdString(system), QFile::ReadOwner | QFile::WriteOwner);
        logo = dir.filePath(QStringLiteral("data/Logo.png"));
        settings.Create();
        settings.DuongDanLogo = logo.toStdString();
    }
    // The stored rows of ThietLapInAn, each as "LeftMargin|PrinterName|CanLeDanhSoTrang".
    std::vector<std::string> rows() {
        sqlite3* db = nullptr;
        sqlite3_open(system.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT LeftMargin, PrinterName, CanLeDanhSoTrang FROM ThietLapInAn", -1, &st, nullptr);
        std::vector<std::string> out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string r;
            for (int i = 0; i < 3; ++i) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                r += (i ? "|" : "") + std::string(t ? t : "NULL");
            }
            out.push_back(r);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    void writeLogo(const QString& path, Qt::GlobalColor colour) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(path, "PNG"));
    }
    static void grab(QWidget& w, const char* name) {
        if (const char* folder = std::getenv("KP_GRAB_DIR")) {
            w.show();
            QApplication::processEvents();
            w.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name)));
            w.hide();
        }
    }

    QTemporaryDir dir;
    std::string system;
    QString logo;
    KPageSetting settings;
    ui::RecordingNotifier notifier;
    ui::ScopedNotifier scope{notifier};
    const QStringList printers{QStringLiteral("Máy A"), QStringLiteral("Máy B"), InRaTepPdf()};
};

// The print settings speak Vietnamese; "logo" and "website" are the words Vietnamese uses. The printers'
// names are the system's.
TEST_F(PrintOptionDialog, HasNoForeignWord) {
    TFrmRP_PrintOption f(settings, system, printers);
    for (const auto& [where, text] : kp::test::textsShownBy(f)) {
        if (where != "cbMayIn") {
            EXPECT_EQ(kp::test::foreignWords(text, {QStringLiteral("logo"), QStringLiteral("website")}),
                      std::vector<std::string>{})
                << where << ": " << text.toStdString();
        }
    }
}

TEST_F(PrintOptionDialog, ShowsTheSettingsInMillimetresAndTheFirstPrinterForAnUnknownOne) {
    struct Case {
        std::string printer;
        CanLe align;
        const char* printerShown;
        const char* alignShown;
    };
    const Case cases[] = {
        {"Máy B", CanLe::Trai, "Máy B", "radCanTrai"},
        {"", CanLe::Giua, "Máy A", "radCanGiua"},
        {"Máy đã gỡ", CanLe::Phai, "Máy A", "radCanPhai"},
        {"In ra tệp PDF", static_cast<CanLe>(7), "In ra tệp PDF", "radCanPhai"},
    };
    for (const Case& c : cases) {
        settings.PrinterName = c.printer;
        settings.CanLeDanhSoTrang = c.align;
        TFrmRP_PrintOption f(settings, system, printers);
        EXPECT_EQ(f.cbMayIn->currentText().toStdString(), c.printerShown);
        EXPECT_TRUE(f.findChild<QRadioButton*>(QString::fromLatin1(c.alignShown))->isChecked()) << c.alignShown;
        EXPECT_EQ(f.txtCanTrai->text(), QStringLiteral("25"));
        EXPECT_EQ(f.txtCanTren->text(), QStringLiteral("7"));
        EXPECT_EQ(f.txtSoTrang->text(), QStringLiteral("1"));
        EXPECT_TRUE(f.RadDongGayDoc->isChecked());
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Thiết lập thông số in"));
    }
    // The out-of-range alignment is stored as right.
    TFrmRP_PrintOption f(settings, system, printers);
    f.BtnDongYClick();
    EXPECT_EQ(settings.CanLeDanhSoTrang, CanLe::Phai);
}

TEST_F(PrintOptionDialog, EveryEmptyBoxIsNamedInOrderAndTheFocusEndsOnTheLast) {
    TFrmRP_PrintOption f(settings, system, printers);
    f.show();
    for (QLineEdit* e : {f.txtCanTrai, f.txtCanTren, f.txtCanDuoi, f.txtSoTrang, f.txtCanPhai})
        e->clear();
    f.cbMayIn->setCurrentIndex(-1);
    const KPageSetting before = settings;
    f.BtnDongYClick();
    ASSERT_EQ(notifier.messages().size(), 6u);
    const char* expected[] = {
        "Bạn chưa nhập khoảng căn lề trái\r\nVui lòng kiểm tra lại",
        "Bạn chưa nhập khoảng căn lề phải\r\nVui lòng kiểm tra lại",
        "Bạn chưa nhập khoảng căn lề trên\r\nVui lòng kiểm tra lại",
        "Bạn chưa nhập khoảng căn lề dưới\r\nVui lòng kiểm tra lại",
        "Bạn chưa nhập đánh số trang\r\nVui lòng kiểm tra lại",
        "Chưa có máy in nào được chọn\r\nVui lòng kiểm tra lại",
    };
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(notifier.messages()[i].text, expected[i]);
        EXPECT_EQ(notifier.messages()[i].caption, "Thông báo");
    }
    EXPECT_TRUE(focused(f.cbMayIn));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(settings.Equals(before));
    EXPECT_EQ(rows(), (std::vector<std::string>{"1.5|NULL|2"})); // the installed row, untouched

    // Two of them filled again: the others are named, the focus on the last of them.
    notifier.clear();
    f.txtCanTrai->setText(QStringLiteral("20"));
    f.txtCanPhai->setText(QStringLiteral("5"));
    f.txtSoTrang->setText(QStringLiteral("2"));
    f.cbMayIn->setCurrentIndex(0);
    f.BtnDongYClick();
    ASSERT_EQ(notifier.messages().size(), 2u);
    EXPECT_EQ(notifier.messages()[1].text, expected[3]);
    EXPECT_TRUE(focused(f.txtCanDuoi));
    f.hide();
}

TEST_F(PrintOptionDialog, AMarginTyped25IsStoredAs2Point5AndAsksForANewPreparation) {
    writeLogo(logo, Qt::red);
    TFrmRP_PrintOption f(settings, system, printers);
    f.show();
    input::test::typeInto(f.txtCanTrai, QStringLiteral("30"));
    input::test::typeInto(f.txtCanTren, QStringLiteral("12.5"));
    f.radCanTrai->setChecked(true);
    f.cbMayIn->setCurrentIndex(1);
    f.BtnDongYClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(notifier.messages().empty());
    EXPECT_DOUBLE_EQ(settings.LeftMargin, 3.0);
    EXPECT_DOUBLE_EQ(settings.TopMargin, 1.25);
    EXPECT_EQ(settings.CanLeDanhSoTrang, CanLe::Trai);
    EXPECT_TRUE(settings.IsForcePrepare);
    EXPECT_EQ(rows(), (std::vector<std::string>{"3.0|Máy B|0"}));

    // A second OK without change while the logo file exists: nothing stored, no new preparation.
    settings.IsForcePrepare = false;
    ASSERT_TRUE(QFile::remove(QString::fromStdString(system)));
    TFrmRP_PrintOption again(settings, system, printers);
    again.BtnDongYClick();
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_FALSE(settings.IsForcePrepare);
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(PrintOptionDialog, WithoutALogoFileOkStoresAndPreparesAgain) {
    TFrmRP_PrintOption f(settings, system, printers);
    EXPECT_TRUE(f.TepLogoDaChon().isEmpty());
    f.BtnDongYClick();
    EXPECT_TRUE(settings.IsForcePrepare);
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(PrintOptionDialog, AStoreThatFailsIsToldAndTheUsersChoiceStaysInForce) {
    settings.PrinterName = "Máy A";
    ASSERT_TRUE(QFile::remove(QString::fromStdString(system)));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(system))); // a folder where the database should be
    TFrmRP_PrintOption f(settings, system, printers);
    f.txtCanTrai->setText(QStringLiteral("35"));
    f.BtnDongYClick();
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].text.rfind("Không lưu được thiết lập in: ", 0), 0u) << notifier.messages()[0].text;
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(settings.LeftMargin, 3.5);
    EXPECT_DOUBLE_EQ(settings.TopMargin, 0.7);
    EXPECT_TRUE(settings.IsForcePrepare);
}

TEST_F(PrintOptionDialog, TheDefaultLogoRemovesTheFileOnlyWhenConfirmed) {
    writeLogo(logo, Qt::red);
    {
        TFrmRP_PrintOption f(settings, system, printers);
        EXPECT_EQ(f.TepLogoDaChon(), logo);
        f.btnMacDinhClick();
        EXPECT_TRUE(f.TepLogoDaChon().isEmpty());
        EXPECT_EQ(f.ImgLogo->pixmap().size(), QSize(90, 61)); // the built-in logo
        f.BtnHuy->click();
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(QFileInfo::exists(logo));
    {
        TFrmRP_PrintOption f(settings, system, printers);
        f.btnMacDinhClick();
        f.BtnDongYClick();
    }
    EXPECT_FALSE(QFileInfo::exists(logo));
    EXPECT_TRUE(settings.IsForcePrepare);
}

TEST_F(PrintOptionDialog, AChosenLogoIsCopiedOverTheUsersLogo) {
    const QString chosen = dir.filePath(QStringLiteral("mine.png"));
    writeLogo(chosen, Qt::blue);
    TFrmRP_PrintOption f(settings, system, printers);
    f.ChonTepLogo = [chosen] { return chosen; };
    f.btnDoiLogoClick();
    EXPECT_EQ(f.TepLogoDaChon(), chosen);
    EXPECT_EQ(f.ImgLogo->pixmap().size(), QSize(40, 30));
    f.BtnDongYClick();
    ASSERT_TRUE(QFileInfo::exists(logo));
    EXPECT_EQ(QImage(logo).pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_TRUE(settings.IsForcePrepare);
}

TEST_F(PrintOptionDialog, TheExtendedPartOpensAndClosesAtOnce) {
    settings.TenWeb = "www.vidu.vn";
    TFrmRP_PrintOption f(settings, system, printers);
    EXPECT_EQ(f.width(), 620);
    EXPECT_TRUE(f.grThongTinCongTy->isHidden());
    EXPECT_FALSE(f.btnThietLapMoRong->isHidden());
    grab(f, "print_options_narrow.png");
    f.btnThietLapMoRong->click();
    EXPECT_EQ(f.width(), 850);
    EXPECT_TRUE(settings.HienThiPhanMoRongThietLap);
    EXPECT_FALSE(f.btnThuHep->isHidden());
    EXPECT_EQ(f.txtTenWeb->text(), QStringLiteral("www.vidu.vn"));
    f.chkHienThiLogo->setChecked(false);
    EXPECT_FALSE(f.btnDoiLogo->isEnabled());
    f.chkHienThiLogo->setChecked(true);
    grab(f, "print_options_extended.png");
    // Cancel keeps the width the user left.
    f.BtnHuy->click();
    EXPECT_TRUE(settings.HienThiPhanMoRongThietLap);
    f.btnThuHep->click();
    EXPECT_EQ(f.width(), 620);
    EXPECT_FALSE(settings.HienThiPhanMoRongThietLap);
}

TEST_F(PrintOptionDialog, TheFocusedMarginShowsItsPicture) {
    TFrmRP_PrintOption f(settings, system, printers);
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.imTrai->isHidden());
    EXPECT_TRUE(f.imTren->isHidden());
    // Offscreen windows are never active, so the focus event is sent as the window system would.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(f.txtCanDuoi, &in);
    EXPECT_FALSE(f.imDuoi->isHidden());
    EXPECT_TRUE(f.imTrai->isHidden());
    f.hide();
}

} // namespace
} // namespace kp::reports
