// The window's own texts: Qt's dialogs in Vietnamese, the status bar's panels apart from each other, the 3D
// view's title naming the load case it shows.

#include "ShellFixture.h"

#include "app/shell/CommandTable.h"
#include "app/shell/ProjectFileProgress.h"
#include "app/shell/VietnameseQtTexts.h"
#include "app/view/ModelViews.h"
#include "tests/app/VietnameseWords.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kp::test {
namespace {

TEST(VietnameseQtTextsTest, ButtonBoxesAndFileDialogsSpeakVietnamese) {
    qapp();
    VietnameseQtTexts texts;
    ASSERT_TRUE(QApplication::installTranslator(&texts));
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No);
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text().toStdString(), "Đồng ý");
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().toStdString(), "Hủy bỏ");
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().toStdString(), "&Có");
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text().toStdString(), "&Không");

    QFileDialog open;
    open.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(open.labelText(QFileDialog::LookIn).toStdString(), "Tìm trong:");
    EXPECT_EQ(open.labelText(QFileDialog::FileName).toStdString(), "&Tên tệp:");
    EXPECT_EQ(open.labelText(QFileDialog::FileType).toStdString(), "Kiểu tệp:");
    EXPECT_EQ(open.labelText(QFileDialog::Accept).toStdString(), "&Mở");
    EXPECT_EQ(open.labelText(QFileDialog::Reject).toStdString(), "Hủy bỏ");
    QFileDialog save;
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(save.labelText(QFileDialog::Accept).toStdString(), "&Ghi");
    QApplication::removeTranslator(&texts);
}

// The context menus Qt gives every spin box, edit field and scroll bar speak Vietnamese: "Chọn tất cả",
// "Tăng lên"/"Giảm xuống", the edit actions, "Cuộn tới đây", "Lên đầu", "Xuống cuối", "Lên một trang" ...
// (the shortcuts after a tab keep their key names).
TEST(VietnameseQtTextsTest, SpinBoxAndScrollBarMenusSpeakVietnamese) {
    qapp();
    VietnameseQtTexts texts;
    ASSERT_TRUE(QApplication::installTranslator(&texts));
    const char* grabDir = std::getenv("KP_GRAB_DIR");
    // Opens the context menu of `w` and returns its entries, the separators left out.
    const auto menuOf = [grabDir](QWidget& w, const QString& name) {
        w.show();
        QApplication::processEvents();
        QStringList entries;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* a : menu->actions())
                if (!a->isSeparator())
                    entries << a->text().section(QLatin1Char('\t'), 0, 0);
            if (grabDir)
                menu->grab().save(QString(grabDir) + QStringLiteral("/menu_%1.png").arg(name));
            menu->close();
        });
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, w.mapToGlobal(at));
        QApplication::sendEvent(&w, &event);
        return entries;
    };
    QSpinBox spin;
    EXPECT_EQ(menuOf(spin, QStringLiteral("spinbox")),
              (QStringList{"&Hoàn tác", "&Làm lại", "Cắ&t", "&Sao chép", "&Dán", "Xóa", "&Chọn tất cả", "Tăng lê&n",
                           "&Giảm xuống"}));
    QScrollBar vertical(Qt::Vertical);
    vertical.resize(20, 300);
    const QStringList down = menuOf(vertical, QStringLiteral("scrollbar"));
    EXPECT_EQ(down, (QStringList{"Cuộn tới đây", "Lên đầu", "Xuống cuối", "Lên một trang", "Xuống một trang",
                                 "Cuộn lên", "Cuộn xuống"}));
    QScrollBar horizontal(Qt::Horizontal);
    horizontal.resize(300, 20);
    const QStringList across = menuOf(horizontal, QStringLiteral("scrollbar_horizontal"));
    EXPECT_EQ(across, (QStringList{"Cuộn tới đây", "Sát bên trái", "Sát bên phải", "Sang trái một trang",
                                   "Sang phải một trang", "Cuộn sang trái", "Cuộn sang phải"}));
    for (const QString& entry : down + across)
        EXPECT_EQ(foreignWords(entry), std::vector<std::string>{}) << entry.toStdString();
    QApplication::removeTranslator(&texts);
}

// Every text of the file dialog the program shows is Vietnamese: its labels, buttons, tips, menus, the list's
// column heads, kinds, dates and sizes, the places beside it, and the message of a name that does not exist.
// Only the names of files and folders stay as they are.
TEST(VietnameseQtTextsTest, TheFileDialogHasNoForeignWord) {
    qapp();
    // The sweep's own measure takes the texts a user met for foreign.
    EXPECT_EQ(foreignWords(QStringLiteral("Copies, Số bản copies: Collate Computer Folder File not found.")).size(), 7u);
    EXPECT_TRUE(foreignWords(QStringLiteral("Số bản in: Xếp theo bộ; Thư mục, Ngày sửa, Không tìm thấy tệp.")).empty());

    // As the program starts: Vietnamese as the default locale, the translator and the file lists' form.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
    VietnameseQtTexts texts;
    ASSERT_TRUE(QApplication::installTranslator(&texts));
    VietnameseFileDialogs lists;
    qapp().installEventFilter(&lists);
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Thư mục con")));
    QFile file(folder.filePath(QStringLiteral("nha.tzk")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();

    QFileDialog dialog(nullptr, QStringLiteral("Mở công trình cũ"), folder.path(),
                       QStringLiteral("Tệp tin Kelvane (*.tzk)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(tree, nullptr);
    const QAbstractItemModel* list = tree->model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount(tree->rootIndex()) == 2; }, 5000));
    QApplication::processEvents();

    std::vector<std::pair<std::string, QString>> shown; // where, text
    const std::set<QString> names = {QStringLiteral("nha.tzk"), QStringLiteral("Thư mục con"),
                                     QFileInfo(QDir::homePath()).fileName(), folder.path()};
    shown.push_back({"title", dialog.windowTitle()});
    for (QLabel* l : dialog.findChildren<QLabel*>()) shown.push_back({"label", l->text()});
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
        shown.push_back({"button", b->text()});
        shown.push_back({"tip", b->toolTip()});
    }
    for (QAction* a : dialog.findChildren<QAction*>()) shown.push_back({"action", a->text()});
    for (QComboBox* c : dialog.findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i)
            if (!c->itemText(i).contains(QLatin1Char('/'))) shown.push_back({"list item", c->itemText(i)});
    for (int c = 0; c < list->columnCount(tree->rootIndex()); ++c)
        shown.push_back({"column head", list->headerData(c, Qt::Horizontal).toString()});
    QString date;
    for (int r = 0; r < list->rowCount(tree->rootIndex()); ++r) {
        // A file's kind is the system's name of its type, as installed; a folder's is the program's.
        const bool isFile = list->index(r, 0, tree->rootIndex()).data().toString() == QStringLiteral("nha.tzk");
        for (int c = 1; c < list->columnCount(tree->rootIndex()); ++c) {
            if (!(isFile && c == 2)) shown.push_back({"list cell", list->index(r, c, tree->rootIndex()).data().toString()});
        }
        if (isFile) date = list->index(r, 3, tree->rootIndex()).data().toString();
    }
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$")).match(date).hasMatch())
        << date.toStdString();
    for (QListView* places : dialog.findChildren<QListView*>(QStringLiteral("sidebar")))
        for (int r = 0; r < places->model()->rowCount(); ++r)
            shown.push_back({"place", places->model()->index(r, 0).data().toString()});

    // A name that does not exist, typed and accepted: the dialog says so and stays.
    QString message;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            for (QAbstractButton* b : box->buttons()) shown.push_back({"message button", b->text()});
            box->accept();
        }
    });
    answer.start(20);
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("khongco.tzk"));
    // (Return in the name field: the dialog's own accept, which the greyed "Mở" button would not reach.)
    QMetaObject::invokeMethod(&dialog, "accept");
    answer.stop();
    EXPECT_TRUE(message.startsWith(QStringLiteral("khongco.tzk\nKhông tìm thấy tệp."))) << message.toStdString();
    shown.push_back({"message", QString(message).remove(QStringLiteral("khongco.tzk"))});
    EXPECT_TRUE(dialog.isVisible());

    // The program's name and its file's extension stand in the list of file types.
    for (const auto& [where, text] : shown) {
        if (names.count(text)) continue;
        EXPECT_EQ(foreignWords(text, {QStringLiteral("Kelvane"), QStringLiteral("tzk")}), std::vector<std::string>{})
            << where << ": " << text.toStdString();
    }
    if (const char* d = std::getenv("KP_GRAB_DIR")) dialog.grab().save(QString(d) + "/file-dialog.png");
    dialog.reject();
    qapp().removeEventFilter(&lists);
    QApplication::removeTranslator(&texts);
    QLocale::setDefault(before);
}

using ShellTexts = ShellTest;

// Neighbouring panels never touch and each shows its whole text.
TEST_F(ShellTexts, StatusPanelsAreSeparated) {
    TFormMain& w = start({QString::fromStdString(copySampleBuilding().string())});
    ASSERT_TRUE(w.DaMoCongTrinh());
    w.resize(1600, 1000);
    QApplication::processEvents();
    int filled = 0;
    for (int p = 0; p < 9; ++p) {
        auto* a = w.findChild<QLabel*>(QStringLiteral("StatusBar1_%1").arg(p));
        ASSERT_NE(a, nullptr) << p;
        EXPECT_NE(a->frameShape(), QFrame::NoFrame) << p;
        if (!a->text().isEmpty()) {
            ++filled;
            EXPECT_GE(a->contentsRect().width() - 2 * a->margin(), a->fontMetrics().horizontalAdvance(a->text()))
                << p << " " << a->text().toStdString();
        }
        if (p + 1 < 9) {
            auto* b = w.findChild<QLabel*>(QStringLiteral("StatusBar1_%1").arg(p + 1));
            EXPECT_GE(b->x(), a->x() + a->width() + 2) << p;
        }
    }
    EXPECT_GE(filled, 4) << "panels of the open project";
    grabIfAsked("status-panels");
}

// On a 1,366 x 768 screen every field of the status toolbar, the load-case list and "Vuông góc" included,
// lies inside the window with its whole text.
TEST_F(ShellTexts, StatusFieldsFitAWindowOfALaptopScreen) {
    TFormMain& w = start({QString::fromStdString(copySampleBuilding().string())});
    ASSERT_TRUE(w.DaMoCongTrinh());
    w.resize(1366, 768);
    QApplication::processEvents();
    EXPECT_LE(w.width(), 1366);
    auto* bar = w.findChild<QToolBar*>("TBToolbar1");
    ASSERT_NE(bar, nullptr);
    std::vector<QWidget*> fields;
    for (int p = 0; p < 9; ++p) fields.push_back(w.findChild<QLabel*>(QStringLiteral("StatusBar1_%1").arg(p)));
    fields.push_back(w.findChild<QWidget*>("CbTHTai"));
    fields.push_back(w.findChild<QWidget*>("BtnVuongGoc"));
    for (QWidget* f : fields) {
        ASSERT_NE(f, nullptr);
        const std::string name = f->objectName().toStdString();
        EXPECT_TRUE(f->isVisible()) << name;
        const QRect inWindow(f->mapTo(&w, QPoint(0, 0)), f->size());
        EXPECT_TRUE(w.rect().contains(inWindow))
            << name << " at " << inWindow.x() << ".." << inWindow.right() << " in a window " << w.width() << " wide";
        if (auto* label = qobject_cast<QLabel*>(f); label && !label->text().isEmpty()) {
            EXPECT_GE(label->contentsRect().width() - 2 * label->margin(),
                      label->fontMetrics().horizontalAdvance(label->text()))
                << name << " " << label->text().toStdString();
        }
    }
    const auto* vuongGoc = w.findChild<QPushButton*>("BtnVuongGoc");
    EXPECT_GE(vuongGoc->width(), vuongGoc->sizeHint().width());
    if (const char* d = std::getenv("KP_GRAB_DIR")) w.grab().save(QString(d) + "/status-1366.png");
}

// With the 3D window active and the pointer last in the 2D view both views are redrawn with the case chosen,
// and both name it.
TEST_F(ShellTexts, ViewTitlesFollowTheLoadCaseShown) {
    TFormMain& w = start({QString::fromStdString(copySampleBuilding().string())});
    ASSERT_TRUE(w.DaMoCongTrinh());
    const Model& m = w.project().model;
    ASSERT_GE(m.DsTruongHopTai.size(), 2u);
    w.item("miTaiTrong_DoHoa")->trigger();
    w.KichHoatCuaSo("TForm3D");
    ASSERT_TRUE(w.LaCuaSoHoatDong("TForm3D"));
    w.views().ManHinhHoatDong = 2;
    const int last = static_cast<int>(m.DsTruongHopTai.size()) - 1;
    w.CbTHTai()->setCurrentIndex(last);
    kp::ModelViewCommands(w).CbTHTaiChange(last);
    const std::string ten = m.DsTruongHopTai[static_cast<std::size_t>(last)].Tentai;
    EXPECT_EQ(w.views().form3D().windowTitle().toStdString(), "Hiển thị không gian 3D-[" + ten + "]");
    EXPECT_NE(w.views().form2D().windowTitle().toStdString().find("-[" + ten + "]"), std::string::npos)
        << w.views().form2D().windowTitle().toStdString();
}

// The progress of an open or a save names the project file, not the entry stored in it (the working
// database's name).
TEST(ProjectFileProgressTest, NamesTheProjectFile) {
    using Direction = ProjectFileProgress::Direction;
    struct Case {
        Direction direction;
        const char* archiveCaption;
        const char* entry;
        const char* tablesCaption;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {Direction::Open, "Đang đọc tệp tin", "NhaMau.work.mdb", "Đọc số liệu....",
         {"Đang đọc tệp tin - B.tzk", "Đang mở tệp /du an/B.tzk", "Đang mở tệp /du an/B.tzk",
          "Đọc số liệu.... - B.tzk", "Nút"}},
        {Direction::Save, "Đang ghi tệp tin", "big40_cache_mem", "Ghi số liệu....",
         {"Đang ghi tệp tin - B.tzk", "Đang ghi tệp /du an/B.tzk", "Đang ghi tệp /du an/B.tzk",
          "Ghi số liệu.... - B.tzk", "Nút"}},
    };
    for (const Case& c : cases) {
        ui::RecordingProgress rec;
        {
            ProjectFileProgress archive(rec, "/du an/B.tzk", false, c.direction);
            archive.begin(c.archiveCaption, 100);
            archive.text(c.entry);
            archive.step(53);
            archive.end();
            ProjectFileProgress tables(rec, "/du an/B.tzk", true, c.direction);
            tables.begin(c.tablesCaption, 23);
            tables.text("Nút");
        }
        std::vector<std::string> texts;
        for (const ui::ProgressEvent& e : rec.events()) {
            if (e.kind == ui::ProgressEvent::Kind::Begin || e.kind == ui::ProgressEvent::Kind::Text)
                texts.push_back(e.text);
        }
        EXPECT_EQ(texts, c.shown) << c.archiveCaption;
    }
}

// The progress window of an open carries the opened file's name.
TEST_F(ShellTexts, OpenProgressWindowNamesTheFile) {
    const fs::path file = makeProjectFile(projects() / "B.tzk");
    TFormMain& w = start({QString::fromStdString(file.string())});
    ASSERT_TRUE(w.DaMoCongTrinh());
    auto* progress = w.findChild<QWidget*>("formbaocao");
    ASSERT_NE(progress, nullptr);
    EXPECT_NE(progress->windowTitle().toStdString().find("B.tzk"), std::string::npos)
        << progress->windowTitle().toStdString();
}

// The progress window of a save names the project file, never the working database it archives.
TEST_F(ShellTexts, SaveProgressWindowNamesTheFile) {
    // A project file renamed after it was saved: its stored entry, and so the working database, keep the
    // first name.
    const fs::path file = projects() / "NhaB.tzk";
    fs::rename(makeProjectFile(projects() / "big40.tzk"), file);
    TFormMain& w = start({QString::fromStdString(file.string())});
    ASSERT_TRUE(w.DaMoCongTrinh());
    const std::string workName = fs::path(w.TepCSDLLamViec()).filename().string();
    ASSERT_EQ(workName.find("NhaB"), std::string::npos) << workName;
    auto* progress = w.findChild<QWidget*>("formbaocao");
    ASSERT_NE(progress, nullptr);
    auto* label = progress->findChild<QLabel*>("LblBaocao");
    ASSERT_NE(label, nullptr);
    // What the window shows each time it is painted during the save: its title and its text.
    struct Shown : QObject {
        QWidget* window = nullptr;
        QLabel* label = nullptr;
        std::vector<std::string> seen;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (o == label && e->type() == QEvent::Paint) {
                seen.push_back(window->windowTitle().toStdString() + " | " + label->text().toStdString());
                if (const char* d = std::getenv("KP_GRAB_DIR"); d && label->text().startsWith("Đang ghi tệp"))
                    QTimer::singleShot(0, window, [w = window, d] { w->grab().save(QString(d) + "/save-progress.png"); });
            }
            return false;
        }
    } shown;
    shown.window = progress;
    shown.label = label;
    label->installEventFilter(&shown);
    w.project().CongTrinhThayDoi = true;
    ASSERT_TRUE(w.tbGhiTepClick());
    label->removeEventFilter(&shown);
    ASSERT_FALSE(shown.seen.empty());
    bool archiveNamed = false;
    for (const std::string& s : shown.seen) {
        EXPECT_NE(s.find("NhaB.tzk"), std::string::npos) << s;
        EXPECT_EQ(s.find(workName), std::string::npos) << s;
        archiveNamed = archiveNamed || s.find("Đang ghi tệp " + file.string()) != std::string::npos;
    }
    EXPECT_TRUE(archiveNamed);
}

// At 1600 x 1000 every toolbar item shows as a picture inside its toolbar, none in an overflow, with its
// caption as tooltip.
TEST_F(ShellTexts, ToolbarsFitWithPicturesAndTooltips) {
    TFormMain& w = start({QString::fromStdString(copySampleBuilding().string())});
    ASSERT_TRUE(w.DaMoCongTrinh());
    w.resize(1600, 1000);
    QApplication::processEvents();
    for (const ToolbarEntry& t : toolbarTable()) {
        auto* bar = w.findChild<QToolBar*>(t.name);
        ASSERT_NE(bar, nullptr) << t.name;
        for (QAction* a : bar->actions()) {
            if (!a->isVisible()) continue;
            EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
            // The caption; a greyed item adds the step it waits for.
            const QString caption = QString(a->text()).remove(QLatin1Char('&'));
            EXPECT_EQ(a->toolTip(), a->isEnabled() || a->statusTip().isEmpty()
                                        ? caption
                                        : caption + QStringLiteral(" – ") + a->statusTip())
                << a->objectName().toStdString();
            QWidget* button = bar->widgetForAction(a);
            ASSERT_NE(button, nullptr) << a->objectName().toStdString();
            EXPECT_TRUE(button->isVisible()) << a->objectName().toStdString() << " is in the overflow";
            EXPECT_TRUE(bar->rect().contains(button->geometry())) << a->objectName().toStdString();
        }
    }
    if (const char* d = std::getenv("KP_GRAB_DIR"))
        w.grab().save(QString::fromStdString((fs::path(d) / "toolbars-1600.png").string()));
}


// The save dialog's file list shows every column head whole ("Kích thước" is longer than the "Size" Qt sizes
// its column for), in the list view and in the detail view.
TEST(VietnameseQtTextsTest, TheSaveDialogShowsEveryColumnHeadWhole) {
    qapp();
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
    VietnameseQtTexts texts;
    ASSERT_TRUE(QApplication::installTranslator(&texts));
    VietnameseFileDialogs lists;
    qapp().installEventFilter(&lists);
    QTemporaryDir folder;
    QFileDialog dialog(nullptr, QStringLiteral("Ghi với tên khác"), folder.path(),
                       QStringLiteral("Tệp tin Kelvane (*.tzk)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    QApplication::processEvents();
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(tree, nullptr);
    QHeaderView* header = tree->header();
    const QFontMetrics fm(header->font());
    bool size = false;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        const QString head = tree->model()->headerData(c, Qt::Horizontal).toString();
        size = size || head == QStringLiteral("Kích thước");
        EXPECT_GT(header->sectionSize(c), fm.horizontalAdvance(head)) << head.toStdString();
    }
    EXPECT_TRUE(size);
    if (const char* d = std::getenv("KP_GRAB_DIR")) dialog.grab().save(QString(d) + "/save-dialog.png");
    dialog.hide();
    qapp().removeEventFilter(&lists);
    QApplication::removeTranslator(&texts);
    QLocale::setDefault(before);
}
} // namespace
} // namespace kp::test
