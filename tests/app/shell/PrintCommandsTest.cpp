// "In ấn" and "Xem trước khi in" from the main window: the 2D view's drawing printed to a PDF file and read
// back, a printer that cannot be opened told to the user, and the print preview of the 2D view.

#include "ShellFixture.h"

#include "app/shell/VietnameseQtTexts.h"

#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/ViewControl.h"
#include "platform/cad/view/CadView.h"
#include "tests/app/VietnameseWords.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace kp::test {
namespace {

constexpr const char* kChu2D = "KHUNG TRỤC A";
constexpr const char* kChuBanVe = "CHI TIẾT BẢN VẼ";

// Coloured pixels: the drawing's lines and texts in their colours. The preview's background, the white
// page and its shadow are all grey.
int colouredPixels(const QImage& picture) {
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            const int hi = std::max({qRed(c), qGreen(c), qBlue(c)});
            const int lo = std::min({qRed(c), qGreen(c), qBlue(c)});
            if (hi - lo > 80) ++n;
        }
    return n;
}

// Pixels in the screen's bright yellow, green or cyan, which white paper would all but hide.
int brightLightColours(const QImage& picture) {
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c(img.pixel(x, y));
            n += c.hsvHue() >= 50 && c.hsvHue() <= 190 && c.hsvSaturationF() > 0.8 && c.valueF() > 0.85;
        }
    return n;
}

class PrintCommands : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        startOnProject();
        // A text of each window's own, to tell which document was printed.
        view2D().document().addText(kChu2D, {0, -1500, 0}, 300);
        view2D().document().addLine({0, -1800, 0}, {6000, -1800, 0});
        view2D().zoom("E");
        cad::Document& banVe = window().views().VDBanVe().document();
        banVe.addText(kChuBanVe, {0, 0, 0}, 250);
        banVe.addLine({0, -500, 0}, {6000, -500, 0});
        // The detail window is the active one: printing still takes the 2D view.
        window().setDangCheDoBanVe(true);
        window().SapLaiCuaSo(true, false, false, true);
        window().KichHoatCuaSo("TFrmBanVe");
        QApplication::processEvents();
        banVeTruoc = static_cast<std::size_t>(banVe.count());
        window().setPrinterChooser([this](QPrinter& printer) {
            ++dialogs;
            docName = printer.docName().toStdString();
            offered = printer.outputFileName().toStdString();
            if (output.empty()) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(output.string()));
            return true;
        });
    }
    cad::CadView& view2D() { return window().views().form2D().view(); }
    void expectDrawingWindowUntouched() {
        EXPECT_EQ(window().views().VDBanVe().document().count(), static_cast<int>(banVeTruoc));
        EXPECT_TRUE(window().LaCuaSoHoatDong("TFrmBanVe"));
    }
    void trigger(const char* name) {
        notifier.clear();
        QAction* a = window().item(name);
        ASSERT_NE(a, nullptr) << name;
        a->setEnabled(true);
        a->trigger();
        QApplication::processEvents();
    }

    fs::path output; // the PDF file the print dialog chooses; empty: the user cancels
    int dialogs = 0;
    std::string docName; // the print job's name the dialog was given
    std::string offered; // the output file the dialog was given
    std::size_t banVeTruoc = 0;
};

TEST_F(PrintCommands, PrintWritesThe2DViewToTheChosenPdfAndEndsItsCommand) {
    view2D().startLineInput();
    ASSERT_TRUE(view2D().isCommandRunning());
    output = projects() / "khung 2D.pdf";
    trigger("miprint");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(docName, "A") << "the job is named after the project file";
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        EXPECT_EQ(offered, (projects() / "A.pdf").string()) << "without printers a PDF file is offered";
    }
    EXPECT_FALSE(view2D().isCommandRunning()) << "the 2D view's running command is cancelled first";
    EXPECT_TRUE(notifier.messages().empty()) << notifier.messages()[0].text;
    ASSERT_TRUE(fs::exists(output));
    EXPECT_EQ(readBytes(output).substr(0, 5), "%PDF-");
    const std::string text = pdfText(output);
    EXPECT_NE(text.find(kChu2D), std::string::npos) << text;
    EXPECT_EQ(text.find(kChuBanVe), std::string::npos) << "the drawing window is not printed";
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << "one page";
    expectDrawingWindowUntouched();
}

// A big drawing printed into a PDF file shows the progress window, which keeps the program answering; "Huỷ bỏ"
// pressed in it (as soon as it shows) stops the print: no file, nothing left beside it, nothing said.
TEST_F(PrintCommands, HuyBoInTheProgressWindowStopsThePrintAndLeavesNoFile) {
    for (int i = 0; i < 200000; ++i)
        view2D().document().addLine({double(i % 1000), double(i / 1000), 0}, {double(i % 1000) + 0.5, 1e3, 0});
    output = projects() / "lớn.pdf";
    std::string title;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmtientrinh" && w->isVisible() && title.empty()) {
                title = w->windowTitle().toStdString();
                if (auto* huy = w->findChild<QPushButton*>("Bt_Huy")) huy->click();
            }
    });
    watch.start(0);
    trigger("miprint");
    watch.stop();
    EXPECT_EQ(title, "Đang in bản vẽ...");
    EXPECT_TRUE(notifier.messages().empty()) << notifier.messages()[0].text;
    EXPECT_FALSE(fs::exists(output));
    for (const auto& e : fs::directory_iterator(projects()))
        EXPECT_EQ(e.path().filename().string().rfind(".kp-ghi-", 0), std::string::npos) << e.path();
    expectDrawingWindowUntouched();
}

TEST_F(PrintCommands, CancellingThePrintDialogPrintsNothing) {
    trigger("miprint");
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(notifier.messages().empty());
    EXPECT_TRUE(fs::is_empty(projects()) || !fs::exists(projects() / "khung 2D.pdf"));
    expectDrawingWindowUntouched();
}

TEST_F(PrintCommands, AnOutputThatCannotBeWrittenIsToldByName) {
    fs::create_directories(projects() / "thu muc");
    const struct {
        const char* what;
        fs::path file;
        const char* reason;
    } cases[] = {
        {"a folder that does not exist", projects() / "khong co" / "in.pdf", "thư mục không tồn tại"},
        {"a folder in place of the file", projects() / "thu muc", "là một thư mục, không phải tệp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        output = c.file;
        trigger("miprint");
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages()[0].caption, "Thông báo");
        const std::string& text = notifier.messages()[0].text;
        EXPECT_EQ(text.rfind("Không in được bản vẽ ra tệp " + c.file.string() + ": ", 0), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_FALSE(fs::is_regular_file(c.file));
    }
    EXPECT_FALSE(fs::exists(projects() / "khong co"));
    expectDrawingWindowUntouched();
}

// The preview shows the 2D document; its printer is named after the project and, when it can only write a PDF
// file, its "Xuất ra tệp PDF" starts from the file the print dialog offers, beside the project.
TEST_F(PrintCommands, PreviewShowsThe2DDocumentOnItsPage) {
    view2D().startLineInput();
    std::string previewName, previewFile;
    bool previewPdf = false;
    int pages = -1;
    int ink = -1;    // coloured pixels of the preview
    int bright = -1; // of them, in colours too light for paper
    bool seen = false;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        auto* d = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        seen = true;
        previewName = d->printer()->docName().toStdString();
        previewPdf = d->printer()->outputFormat() == QPrinter::PdfFormat;
        previewFile = d->printer()->outputFileName().toStdString();
        d->resize(900, 1000);
        QApplication::processEvents();
        if (auto* preview = d->findChild<QPrintPreviewWidget*>()) {
            preview->fitInView();
            QApplication::processEvents();
            pages = preview->pageCount();
            const QImage picture = preview->grab().toImage();
            ink = colouredPixels(picture);
            bright = brightLightColours(picture);
            if (const char* grabDir = std::getenv("KP_GRAB_DIR"))
                d->grab().save(QString::fromStdString((fs::path(grabDir) / "print_preview.png").string()));
        }
        d->reject();
    });
    timer->start(20);
    trigger("miPrintPreview");
    ASSERT_TRUE(seen) << "the preview did not open";
    EXPECT_FALSE(view2D().isCommandRunning());
    EXPECT_EQ(pages, 1);
    EXPECT_GT(ink, 2000) << "the page shows the 2D document's lines and texts";
    EXPECT_EQ(bright, 0) << "the yellow beam name and the cyan levels are printed in darker shades";
    EXPECT_EQ(dialogs, 0) << "the preview asks for no printer";
    EXPECT_TRUE(notifier.messages().empty());
    expectDrawingWindowUntouched();
    EXPECT_EQ(previewName, "A");
    trigger("miprint"); // cancelled: what the print dialog offers
    if (previewPdf) {
        EXPECT_EQ(previewFile, offered);
        EXPECT_EQ(fs::path(previewFile).extension(), ".pdf");
    }
}

// The dialogs of both commands come from Qt; the program's translator gives them Vietnamese texts.
TEST(PrintDialogTexts, ThePrintDialogAndThePreviewSpeakVietnamese) {
    qapp();
    VietnameseQtTexts texts;
    ASSERT_TRUE(QApplication::installTranslator(&texts));
    QPrinter printer(QPrinter::HighResolution);
    {
        QPrintPreviewDialog preview(&printer);
        EXPECT_EQ(preview.windowTitle().toStdString(), "Xem trước khi in");
        std::set<std::string> actions;
        for (QAction* a : preview.findChildren<QAction*>()) actions.insert(a->text().toStdString());
        for (const char* t : {"Trang sau", "Trang trước", "Phóng to", "Thu nhỏ", "Trang dọc", "Trang ngang", "In",
                              "Thiết lập trang"})
            EXPECT_TRUE(actions.count(t)) << t;
    }
    {
        QPrintDialog dialog(&printer);
        dialog.show();
        QApplication::processEvents();
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        EXPECT_GE(printers->findText(QStringLiteral("In ra tệp PDF")), 0) << "printing to a PDF file is offered";
        std::set<std::string> shown;
        for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) shown.insert(b->text().toStdString());
        for (QGroupBox* g : dialog.findChildren<QGroupBox*>()) shown.insert(g->title().toStdString());
        for (QLabel* l : dialog.findChildren<QLabel*>())
            shown.insert(l->text().toStdString());
        for (QTabWidget* t : dialog.findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i)
                shown.insert(t->tabText(i).toStdString());
        // The copies' tab and its count ("Copies", "Copies:") with the rest.
        for (const char* t :
             {"&In", "Hủy bỏ", "&Thuộc tính", "Máy in", "Phạm vi in", "In tất cả", "Số bản", "Số bản:", "Xếp theo bộ"})
            EXPECT_TRUE(shown.count(t)) << t;
        // Nothing the dialog shows is in another language.
        for (const auto& [where, text] : kp::test::textsShownBy(dialog))
            EXPECT_EQ(kp::test::foreignWords(text), std::vector<std::string>{}) << where << ": " << text.toStdString();
        if (const char* grabDir = std::getenv("KP_GRAB_DIR"))
            dialog.grab().save(QString::fromStdString((fs::path(grabDir) / "print_dialog.png").string()));
        dialog.reject();
    }
    QApplication::removeTranslator(&texts);
}

// The units (a loanword among them), abbreviations and standard names the printer's dialogs keep as they are.
const std::set<QString>& printWordsKeptAsTheyAre() {
    static const std::set<QString> kept = {QString::fromUtf8("Milimét"), QStringLiteral("Inch"), QStringLiteral("in"),     QStringLiteral("pt"),
                                           QStringLiteral("Pica"), QString::fromUtf8("P̸"),   QStringLiteral("Didot"),
                                           QStringLiteral("DD"),   QStringLiteral("Cicero"), QStringLiteral("CC")};
    return kept;
}

// Every text `dialog` shows is Vietnamese, but for the paper sizes' standard names (A4, Letter, JIS B5 ...).
void expectNoForeignWord(const QWidget& dialog) {
    for (const auto& [where, text] : kp::test::textsShownBy(dialog)) {
        if (where == "pageSizeCombo")
            continue;
        EXPECT_EQ(kp::test::foreignWords(text, printWordsKeptAsTheyAre()), std::vector<std::string>{})
            << where << ": " << text.toStdString();
    }
}

// "Thuộc tính" of the print dialog (the printer's properties: its page setup, job options and advanced
// tabs) and the page setup the preview's "Thiết lập trang" opens speak Vietnamese. A PDF printer stands for
// the user's printer, so no printer need be installed.
TEST(PrintDialogTexts, ThePrintersPropertiesAndThePageSetupSpeakVietnamese) {
    qapp();
    VietnameseQtTexts texts;
    ASSERT_TRUE(QApplication::installTranslator(&texts));
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("ban-in.pdf")));
    const char* grabDir = std::getenv("KP_GRAB_DIR");
    {
        QPrintDialog dialog(&printer);
        dialog.show();
        QApplication::processEvents();
        auto* properties = dialog.findChild<QAbstractButton*>(QStringLiteral("properties"));
        ASSERT_NE(properties, nullptr);
        ASSERT_TRUE(properties->isEnabled());
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown || shown == &dialog)
                return;
            seen = true;
            EXPECT_EQ(shown->windowTitle().toStdString(), "Thuộc tính máy in");
            std::set<std::string> tabs;
            for (QTabWidget* t : shown->findChildren<QTabWidget*>())
                for (int i = 0; i < t->count(); ++i)
                    tabs.insert(t->tabText(i).toStdString());
            for (const char* t : {"Trang", "Tùy chọn lệnh in", "Nâng cao"})
                EXPECT_TRUE(tabs.count(t)) << t;
            std::set<std::string> shownTexts;
            for (const auto& [where, text] : kp::test::textsShownBy(*shown))
                shownTexts.insert(text.toStdString());
            for (const char* t : {"Giấy", "Khổ giấy:", "Hướng giấy", "Dọc", "Ngang", "Lề", "Số trang mỗi tờ:",
                                  "Thứ tự trang:", "Trang bìa", "Hẹn giờ in:", "In ngay", "Mức ưu tiên:"})
                EXPECT_TRUE(shownTexts.count(t)) << t;
            expectNoForeignWord(*shown);
            if (grabDir) {
                auto* tabsWidget = shown->findChild<QTabWidget*>();
                for (int i = 0; tabsWidget && i < tabsWidget->count(); ++i) {
                    tabsWidget->setCurrentIndex(i);
                    shown->grab().save(QString(grabDir) + QStringLiteral("/printer_properties_%1.png").arg(i));
                }
            }
            static_cast<QDialog*>(shown)->reject();
        });
        properties->click();
        EXPECT_TRUE(seen) << "the printer's properties did not open";

        // The "..." beside the output file opens a save dialog of the program's language.
        auto* browse = dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
        ASSERT_NE(browse, nullptr);
        seen = false;
        QTimer::singleShot(0, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!files)
                return;
            seen = true;
            EXPECT_EQ(files->windowTitle().toStdString(), "In ra tệp ...");
            files->reject();
        });
        browse->click();
        EXPECT_TRUE(seen) << "the output file's dialog did not open";
        dialog.reject();
    }
    {
        QPageSetupDialog setup(&printer);
        setup.show();
        QApplication::processEvents();
        EXPECT_EQ(setup.windowTitle().toStdString(), "Thiết lập trang");
        expectNoForeignWord(setup);
        // The units, the typographic ones included, are named in Vietnamese.
        auto* units = setup.findChild<QComboBox*>(QStringLiteral("unitCombo"));
        ASSERT_NE(units, nullptr);
        std::vector<std::string> unitNames;
        for (int i = 0; i < units->count(); ++i)
            unitNames.push_back(units->itemText(i).toStdString());
        EXPECT_EQ(unitNames, (std::vector<std::string>{"Milimét (mm)", "Inch (in)", "Điểm (pt)", "Pica, 12 điểm (P̸)",
                                                       "Điểm Didot (DD)", "Cicero, 12 điểm Didot (CC)"}));
        if (grabDir)
            setup.grab().save(QString(grabDir) + QStringLiteral("/page_setup.png"));
        setup.reject();
    }
    QApplication::removeTranslator(&texts);
}

} // namespace
} // namespace kp::test
