// The SAP/ETABS import dialog: the file choice with its detection and derived names, the accept checks
// in their order, the refusal of exports it cannot convert and the entries handed to the import object.

#include "app/project/ui/TFormLayDLTuSAP_ETABS.h"

#include "../import/SapEtabsSource.h"
#include "app/project/import/NhapSapEtabs.h"
#include "platform/ui/RecordingNotifier.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace kp {
namespace {

namespace fs = std::filesystem;

// Drives the import dialog as a user would, against small export files written into a folder of
// its own for each test. The dialog is shown without exec, so a click does its whole work before
// returning and the test reads the outcome directly. Choosing a file goes through a callback that
// records the request and returns a prepared path; the dialog then detects the program and fills
// in the derived names. Pressing OK checks the entries and hands them to the shared import object.
// Messages land in a recording notifier instead of on the screen, so their text, caption and
// number can be compared.
QApplication& sapDialogApp() {
    static int argc = 1;
    static char name[] = "sap_dialog_tests";
    static char* argv[] = {name, nullptr};
    // The other dialog tests of this program may have made the one application object already; a second
    // one would replace the first one's global state (and lose it).
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return *existing;
    }
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The fixture owns what the dialogs work on: the folder, the import object, the prepared answer
// and the recorded messages. A dialog's callback points back to the fixture, so a dialog must not
// outlive its test body.
class SapDialog : public ::testing::Test {
protected:
    void SetUp() override {
        sapDialogApp();
        // The folder carries the test's name, so tests do not meet each other's files. It is
        // emptied first because an interrupted run may have left files that TearDown never
        // removed.
        m_dir = fs::temp_directory_path() /
                (std::string("kp_sapdlg_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "tam");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Returns a dialog that is already shown but not modal. Being shown matters to the tests,
    // since isVisible() is false for every child of a hidden window and would prove nothing about
    // a field the dialog hides.
    std::unique_ptr<TFormLayDLTuSAP_ETABS> dialog() {
        auto f = std::make_unique<TFormLayDLTuSAP_ETABS>(
            m_nhap, (m_dir / "tam").string(), "/last/folder", nullptr,
            [this](const std::string& folder, const std::string& title, const std::string& filter) {
                // The three parts of a request are joined with "|", so one comparison covers
                // folder, title and filter together.
                m_requests.push_back(folder + "|" + title + "|" + filter);
                return m_answer;
            });
        f->show();
        return f;
    }
    // Finds a control by its object name. A wrong name is reported with that name, which a bare
    // null pointer would not tell; EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    template <class T> static T* child(QWidget& f, const char* name) {
        T* w = f.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Gives each entry a value made from its own object name, such as "TxtTenct-v", so two entries
    // swapped on the way to the import object would show up.
    void fillUser(QWidget& f) {
        for (const char* e : {"TxtTenct", "TxtChuDT", "TxtDDXD", "TxtNguoitinh", "TxtNguoikiem"})
            child<QLineEdit>(f, e)->setText(QString::fromUtf8(e) + "-v");
    }
    // The answer must be set before the click, because the callback runs inside it. When this
    // returns, the dialog has already read the file and either derived the names or reported why
    // not.
    void choose(QWidget& f, const fs::path& p) {
        m_answer = p.string();
        child<QPushButton>(f, "BtnOpentepnoiluc")->click();
    }

    fs::path m_dir;
    // One object serves all dialogs of a test, so values handed over by one case are still there
    // when the next begins.
    TCongtrinh m_nhap;
    std::vector<std::string> m_requests;
    std::string m_answer;
    ui::RecordingNotifier m_notes;
    // Declared after m_notes, which it refers to: members are built in order and destroyed in
    // reverse, so the recorder outlives its registration.
    ui::ScopedNotifier m_scoped{m_notes};
};

TEST_F(SapDialog, ControlsAndStartState) {
    auto f = dialog();
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Lấy công trình từ SAP hoặc ETABS"));
    EXPECT_EQ(child<QLineEdit>(*f, "TxtTenct")->text(), QString::fromUtf8("Công trình xây dựng A"));
    EXPECT_EQ(child<QComboBox>(*f, "CboTCTK")->currentText(), QString::fromUtf8("TCVN 5574-2012"));
    EXPECT_EQ(child<QComboBox>(*f, "CboTKThep")->currentText(), QString::fromUtf8("TCVN 5575-2012"));
    EXPECT_EQ(child<QComboBox>(*f, "CboTohop")->currentText(), QString::fromUtf8("TCVN 2737"));
    EXPECT_TRUE(child<QRadioButton>(*f, "OptSap2000")->isChecked());
    EXPECT_EQ(child<QPushButton>(*f, "BtnDongy")->text(), QString::fromUtf8("Đồ&ng ý"));
    EXPECT_EQ(child<QPushButton>(*f, "BtnHuybo")->text(), QString::fromUtf8("&Hủy bỏ"));
    EXPECT_EQ(child<QPushButton>(*f, "Cmdtrogiup")->text(), QString::fromUtf8("&Trợ giúp"));
    EXPECT_FALSE(child<QLineEdit>(*f, "TxtTeptinsolieu")->isVisible());
    EXPECT_FALSE(child<QLineEdit>(*f, "TxtTepketqua")->isVisible());
    if (const char* png = std::getenv("KP_GRAB_DIR")) f->grab().save(QString::fromUtf8(png) + "/sap_dialog.png");
}

// The first two cases both choose frame.mdb, so only the content can tell SAP from ETABS. The
// third changes the extension and must give the same names as the first: frame.$2k for the text
// file and frame.tzk for the result.
TEST_F(SapDialog, FileChoiceDetectsAndDerivesNames) {
    struct Case {
        const char* name;
        bool etabs;
        const char* source;
        const char* textFile;
    } cases[] = {{"sap", false, "frame.mdb", "frame.$2k"},
                 {"etabs", true, "frame.mdb", "frame.$et"},
                 {"sap accdb", false, "frame.accdb", "frame.$2k"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder because the file names repeat; the derived names must stay
        // in the folder of the chosen file.
        const fs::path dir = m_dir / c.name;
        fs::create_directories(dir);
        const fs::path file = dir / c.source;
        if (c.etabs) test::vietKhungEtabs(file);
        else test::vietKhungSap(file, "11.0.0");
        auto f = dialog();
        choose(*f, file);
        EXPECT_EQ(m_requests.back(),
                  "/last/folder|Chọn tệp kết quả nội lực SAP/ETABS(*.mdb, *.accdb)|File nội lực SAP/ETABS (*.mdb *.accdb)");
        EXPECT_EQ(child<QLineEdit>(*f, "Txtteptinnoiluc")->text().toStdString(), file.string());
        EXPECT_EQ(child<QLineEdit>(*f, "TxtTeptinsolieu")->text().toStdString(), (dir / c.textFile).string());
        EXPECT_EQ(child<QLineEdit>(*f, "TxtTepketqua")->text().toStdString(), (dir / "frame.tzk").string());
        EXPECT_EQ(child<QRadioButton>(*f, "optETABS")->isChecked(), c.etabs);
        // The program and version are already in the import object after the choice, without OK:
        // version "11.0.0" in the file becomes "SAP11.0.0".
        EXPECT_EQ(m_nhap.CTTinh, c.etabs ? "ETABS9.7.4" : "SAP11.0.0");
        EXPECT_FALSE(f->IsVersion7X());
        EXPECT_FALSE(child<QLineEdit>(*f, "TxtTeptinsolieu")->isEnabled());
    }
    EXPECT_TRUE(m_notes.messages().empty());
}

// A SAP2000 text file in the table layout is told to be one, as the ".s2k" command tells it.
TEST_F(SapDialog, ATextExportChosenIsNamedAsOne) {
    const fs::path file = m_dir / "Khung.s2k";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the dialog reads it.
    std::ofstream(file) << "File C:\\Khung.s2k was saved on 2/3/21 at 8:00:00\n\nTABLE:  \"PROGRAM CONTROL\"\n";
    auto f = dialog();
    choose(*f, file);
    ASSERT_EQ(m_notes.messages().size(), 1u);
    EXPECT_EQ(m_notes.messages()[0].text,
              "Tệp " + file.string() +
                  " được ghi theo dạng bảng của SAP2000 phiên bản 8 trở về sau; hãy xuất mô hình sang cơ sở dữ liệu "
                  "(Access) và dùng lệnh \"Phần mềm SAP/ETABS\"");
    EXPECT_TRUE(child<QLineEdit>(*f, "TxtTepketqua")->text().isEmpty());
}

TEST_F(SapDialog, UnsupportedUnitsLeaveTheNamesEmpty) {
    const fs::path file = m_dir / "frame.mdb";
    test::vietKhungSap(file, "14.0.0", "Kip, in, F");
    auto f = dialog();
    choose(*f, file);
    // The expected text comes from the import code's own function, given the same unit string that
    // was written into the file.
    EXPECT_EQ(m_notes.count(sapetabs::LoiDonViCuaTep("Kip, in, F")), 1);
    EXPECT_TRUE(child<QLineEdit>(*f, "TxtTepketqua")->text().isEmpty());
}

// Each case starts from a complete dialog and empties one entry, so the single message must belong
// to that entry. The dialog stays open with the focus moved there.
TEST_F(SapDialog, AcceptChecksInOrder) {
    const fs::path file = m_dir / "frame.mdb";
    test::vietKhungSap(file);
    struct Case {
        const char* edit;
        const char* message;
        const char* caption;
    } cases[] = {{"TxtTenct", "Bạn hãy nhập tên công trình", "Thông báo"},
                 {"TxtChuDT", "Bạn hãy nhập tên chủ đầu tư", "Thông báo"},
                 {"TxtDDXD", "Bạn hãy nhập địa điểm xây dựng", "Thông báo"},
                 {"TxtNguoitinh", "Bạn hãy nhập tên người tính toán", "Thông báo"},
                 {"TxtNguoikiem", "Bạn hãy nhập tên người kiểm định", "Thông báo"},
                 {"Txtteptinnoiluc", "Chưa có tệp tin nội lực", "Tệp tin không tồn tại!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        auto f = dialog();
        fillUser(*f);
        choose(*f, file);
        // Cleared only after choose(), which fills the force file path; in the last case it is
        // this path that is emptied again.
        child<QLineEdit>(*f, c.edit)->clear();
        // Drops anything recorded so far, so the count below covers the click on OK alone.
        m_notes.clear();
        child<QPushButton>(*f, "BtnDongy")->click();
        ASSERT_EQ(m_notes.messages().size(), 1u);
        EXPECT_EQ(m_notes.messages()[0].text, c.message);
        EXPECT_EQ(m_notes.messages()[0].caption, c.caption);
        EXPECT_EQ(f->focusWidget(), child<QLineEdit>(*f, c.edit));
        EXPECT_TRUE(f->isVisible());
    }
}

TEST_F(SapDialog, ASourceRemovedAfterTheChoiceKeepsTheDialog) {
    const fs::path file = m_dir / "frame.mdb";
    test::vietKhungSap(file);
    auto f = dialog();
    fillUser(*f);
    choose(*f, file);
    // The file was present and readable when chosen, so the message shows that OK looks for it
    // again instead of relying on the earlier reading.
    fs::remove(file);
    child<QPushButton>(*f, "BtnDongy")->click();
    EXPECT_EQ(m_notes.count("Tệp nội lực " + file.string() +
                            " không tồn tại!\rChọn file khác hoặc chạy lại nội lực SAP/ETABS"),
              1);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(SapDialog, AnExportWithoutControlTableIsRefused) {
    const fs::path file = m_dir / "frame.mdb";
    {
        // The block ends the connection's life before the dialog opens the same file.
        auto c = db::Connection::open(file.string(), db::OpenMode::Create);
        test::bang(*c, "Joint Coordinates", {"Joint"}, {{"1"}});
    }
    m_nhap.DVGocLuc = "KN";
    m_nhap.DVGocDai = "m";
    auto f = dialog();
    fillUser(*f);
    choose(*f, file);
    // Without a control table the choice itself raises no refusal: the file counts as version 7.x
    // and the text file field opens for input. The refusal comes at OK.
    EXPECT_TRUE(f->IsVersion7X());
    EXPECT_TRUE(child<QLineEdit>(*f, "TxtTeptinsolieu")->isEnabled());
    child<QPushButton>(*f, "BtnDongy")->click();
    EXPECT_EQ(m_notes.count("Kelvane không hỗ trợ convert dữ liệu cho tệp tin trên. Vui lòng kiểm tra lại!"), 1);
    EXPECT_EQ(f->result(), QDialog::Rejected);
    // This is the check that proves the dialog closed, since result() is also 0, the value of
    // Rejected, for a dialog that has not finished.
    EXPECT_FALSE(f->isVisible());
}

// One concrete choice feeds three codes: index 0 gives "TCVN 5574-91" for Dam, Cot and San alike,
// while the steel list sets Thep separately. The combination code is left at its starting value.
TEST_F(SapDialog, OkHandsTheEntriesOver) {
    const fs::path file = m_dir / "frame.mdb";
    test::vietKhungSap(file);
    struct Case {
        int beTong;
        int thep;
        const char* dam;
        const char* thepCode;
    } cases[] = {{0, 0, "TCVN 5574-91", "TCVN 5575-91"}, {1, 1, "TCVN 356-2005", "TCVN 356-2005"}};
    for (const Case& c : cases) {
        auto f = dialog();
        fillUser(*f);
        choose(*f, file);
        child<QComboBox>(*f, "CboTCTK")->setCurrentIndex(c.beTong);
        child<QComboBox>(*f, "CboTKThep")->setCurrentIndex(c.thep);
        child<QPushButton>(*f, "BtnDongy")->click();
        EXPECT_EQ(f->result(), QDialog::Accepted);
        EXPECT_EQ(m_nhap.TenCT, "TxtTenct-v");
        EXPECT_EQ(m_nhap.NguoiKiem, "TxtNguoikiem-v");
        EXPECT_EQ(m_nhap.TepNoiLuc, file.string());
        EXPECT_EQ(m_nhap.TepVesk, (m_dir / "frame.tzk").string());
        EXPECT_EQ(m_nhap.TepSoLieu, (m_dir / "frame.$2k").string());
        EXPECT_EQ(m_nhap.TCTK.Dam, c.dam);
        EXPECT_EQ(m_nhap.TCTK.Cot, c.dam);
        EXPECT_EQ(m_nhap.TCTK.San, c.dam);
        EXPECT_EQ(m_nhap.TCTK.Thep, c.thepCode);
        EXPECT_EQ(m_nhap.TCTK.ToHop, "TCVN 2737");
    }
}

// A path typed into "Tệp nội lực" is read at OK as a chosen one: a readable export is imported with the
// names derived from it; a file that is no export is refused with the reader's reason, and the dialog
// stays open for another path.
TEST_F(SapDialog, ATypedPathIsReadAsAChosenOne) {
    const fs::path file = m_dir / "typed.mdb";
    test::vietKhungSap(file, "11.0.0");
    {
        auto f = dialog();
        fillUser(*f);
        // The path is set without the file callback, so the names checked below can only come from
        // the reading done at OK.
        child<QLineEdit>(*f, "Txtteptinnoiluc")->setText(QString::fromStdString(file.string()));
        child<QPushButton>(*f, "BtnDongy")->click();
        EXPECT_TRUE(m_notes.messages().empty());
        EXPECT_EQ(f->result(), QDialog::Accepted);
        EXPECT_EQ(m_nhap.CTTinh, "SAP11.0.0");
        EXPECT_EQ(m_nhap.TepVesk, (m_dir / "typed.tzk").string());
        EXPECT_EQ(m_nhap.TepSoLieu, (m_dir / "typed.$2k").string());
    }
    const fs::path damaged = m_dir / "damaged.mdb";
    // The length 19 is given because the literal holds zero bytes; without it the string would end
    // at the first one and be empty. The file is then 19 + 3000 = 3019 bytes long.
    std::ofstream(damaged, std::ios::binary) << std::string("\0\x01\0\0Standard Jet DB\0", 19) << std::string(3000, 'x');
    auto f = dialog();
    fillUser(*f);
    child<QLineEdit>(*f, "Txtteptinnoiluc")->setText(QString::fromStdString(damaged.string()));
    child<QPushButton>(*f, "BtnDongy")->click();
    ASSERT_EQ(m_notes.messages().size(), 1u);
    // The converter's reason first, naming the file, then the request to check it.
    const std::string& text = m_notes.messages()[0].text;
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(text.rfind("Không", 0), 0u) << text;
    EXPECT_NE(text.find(damaged.string()), std::string::npos) << text;
    EXPECT_NE(text.find("cơ sở dữ liệu Access"), std::string::npos) << text;
    const std::string after = std::string("\r") + sapetabs::LoiKhongPhaiTepNoiLuc;
    // Compares the end of the message. The size test guards the unsigned subtraction, which would
    // wrap for a shorter text and make substr throw; such a text yields an empty string and fails
    // with the message printed.
    EXPECT_EQ(text.size() > after.size() ? text.substr(text.size() - after.size()) : std::string(), after) << text;
    EXPECT_TRUE(f->isVisible());
    EXPECT_NE(f->result(), QDialog::Accepted);
}

} // namespace
} // namespace kp
