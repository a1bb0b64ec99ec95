// The design-report filter: the boxes follow the chosen report; OK rebuilds the beam filter table from the
// beam results by the ticked reinforcement kinds, or only keeps the column conditions.

#include "KpBuildPaths.h"
#include "app/reports/TFormLocbaocao.h"

#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kp::reports {
namespace {

namespace fs = std::filesystem;

// Qt widgets need one QApplication per process. argc, name and argv are static because
// QApplication keeps using them after its constructor returns.
QApplication& qapp() {
    static int argc = 1;
    static char name[] = "reports_tests";
    static char* argv[] = {name, nullptr};
    // Another test of this program may have made the application first.
    static QApplication* app = qApp ? qApp : new QApplication(argc, argv);
    return *app;
}

// Each test gets its own temporary folder with a fresh copy of the template database, and a form
// shown on it, so a filter table built by one test cannot reach the next.
class ReportFilter : public ::testing::Test {
protected:
    void SetUp() override {
        qapp();
        // mkdtemp writes the unique name over the X letters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/kp_filter_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        database = (dir / "CSDL.mdb").string();
        fs::copy_file(fs::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", database);
        // The five rows differ in Fat, which lets filtered() tell them apart. Frame D2 carries
        // 'P/H', neither of the two kinds the boxes offer, so it should not appear in a result.
        db::Connection::open(database)->execute(
            "INSERT INTO Bangkqthepdam (ID, Frame, Station, Fat, Ghichu) VALUES (1, 'D1', 0, 1, 'CỐT KÉP'), "
            "(1, 'D1', 3, 2, 'CỐT ĐƠN'), (2, 'D2', 0, 3, 'P/H'), (3, 'D3', 0, 4, 'CỐT KÉP'), (3, 'D3', 3, 5, 'CỐT "
            "ĐƠN')");
        // The former notifier is kept so that TearDown can put it back before the member notifier
        // is destroyed.
        previous = ui::setNotifier(&notifier);
        form = std::make_unique<TFormLocbaocao>(database);
        form->show();
    }
    void TearDown() override {
        // The form goes first, while its notifier is still installed and its database folder still
        // exists.
        form.reset();
        ui::setNotifier(previous);
        fs::remove_all(dir);
    }
    template <class T> T* find(const char* name) {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void ok() { find<QPushButton>("Bt_DongY")->click(); }
    // Frame#Fat of the filter table in its order; "<none>" without the table.
    std::string filtered() {
        auto c = db::Connection::open(database);
        if (!c->storedTableName("Banglockqdam"))
            return "<none>";
        std::string out;
        const long long n = c->scalar("SELECT COUNT(*) FROM Banglockqdam").toInt();
        for (long long i = 0; i < n; ++i) {
            // Ordering by rowid gives the order in which the rows were inserted, so the tests also
            // check the sequence. The cast drops the decimals: a Fat of 2 reads as "D1#2".
            out += c->scalar("SELECT Frame || '#' || CAST(Fat AS INTEGER) FROM Banglockqdam ORDER BY rowid LIMIT 1 OFFSET ?", {i})
                       .toString() +
                   " ";
        }
        return out;
    }

    fs::path dir;
    std::string database;
    ui::RecordingNotifier notifier;
    ui::Notifier* previous = nullptr;
    std::unique_ptr<TFormLocbaocao> form;
};

TEST_F(ReportFilter, TheBoxesFollowTheChosenReport) {
    EXPECT_EQ(form->windowTitle().toStdString(), "Lọc báo cáo thiết kế");
    EXPECT_TRUE(find<QRadioButton>("Radchonbaocao0")->isChecked());
    const char* beams[] = {"ChkkqCotdon", "ChkKqCotkep"};
    const char* columns[] = {"ChkkqCautao", "ChkkqDat", "ChkkqX", "ChkkqPhahoai"};
    for (const char* n : beams) {
        EXPECT_TRUE(find<QCheckBox>(n)->isEnabled()) << n;
        EXPECT_TRUE(find<QCheckBox>(n)->isChecked()) << n;
    }
    for (const char* n : columns)
        EXPECT_FALSE(find<QCheckBox>(n)->isEnabled()) << n;
    if (const char* d = std::getenv("KP_GRAB_DIR"))
        form->grab().save(QString(d) + "/TFormLocbaocao.png");
    // A click, unlike a direct call of a handler, also moves the check mark from the beam button
    // to the column button.
    find<QRadioButton>("Radchonbaocao1")->click();
    for (const char* n : beams)
        EXPECT_FALSE(find<QCheckBox>(n)->isEnabled()) << n;
    for (const char* n : columns)
        EXPECT_TRUE(find<QCheckBox>(n)->isEnabled()) << n;
}

TEST_F(ReportFilter, BeamsKeepTheRowsOfTheTickedKinds) {
    struct Case {
        bool cotDon;
        bool cotKep;
        std::string rows;
    };
    // With both kinds ticked, the 'CỐT ĐƠN' rows (Fat 2 and 5) come first and the 'CỐT KÉP' rows
    // (1 and 4) after them, although the source table holds them mixed.
    const Case cases[] = {
        {true, true, "D1#2 D3#5 D1#1 D3#4 "},
        {false, true, "D1#1 D3#4 "},
        {true, false, "D1#2 D3#5 "},
    };
    for (const Case& c : cases) {
        find<QCheckBox>("ChkkqCotdon")->setChecked(c.cotDon);
        find<QCheckBox>("ChkKqCotkep")->setChecked(c.cotKep);
        ok();
        ok(); // rebuilt, never doubled
        EXPECT_EQ(filtered(), c.rows);
        EXPECT_TRUE(form->RadDam);
        EXPECT_EQ(form->ChkCotdon, c.cotDon);
        EXPECT_EQ(form->ChkCotKep, c.cotKep);
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_TRUE(notifier.messages().empty());
    // Both cleared: the message, and the table is left as it was.
    find<QCheckBox>("ChkkqCotdon")->setChecked(false);
    find<QCheckBox>("ChkKqCotkep")->setChecked(false);
    ok();
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].text, "Bạn hãy chọn điều kiện cần lọc kết quả thép dầm");
    // The last case of the loop ticked only ChkkqCotdon, so its two rows are what the refused OK
    // has to leave behind.
    EXPECT_EQ(filtered(), "D1#2 D3#5 ");
}

TEST_F(ReportFilter, BeamResultsThatCannotBeReadAreNamedAndThePreviousFilterStays) {
    find<QCheckBox>("ChkkqCotdon")->setChecked(true);
    find<QCheckBox>("ChkKqCotkep")->setChecked(false);
    ok();
    ASSERT_EQ(filtered(), "D1#2 D3#5 ");
    // The source table disappears after one good filter. The next OK therefore has to notice the
    // failed read before it touches Banglockqdam, or the earlier rows would be lost.
    db::Connection::open(database)->execute("DROP TABLE Bangkqthepdam");
    notifier.clear();
    ok();
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].text, "Không đọc được bảng Bangkqthepdam: thiếu bảng Bangkqthepdam");
    EXPECT_EQ(filtered(), "D1#2 D3#5 ");
    EXPECT_TRUE(form->isVisible());
}

TEST_F(ReportFilter, ColumnsOnlyKeepTheConditions) {
    find<QRadioButton>("Radchonbaocao1")->click();
    find<QCheckBox>("ChkkqDat")->setChecked(true);
    find<QCheckBox>("ChkkqX")->setChecked(true);
    ok();
    EXPECT_TRUE(form->RadCot);
    EXPECT_FALSE(form->RadDam);
    EXPECT_TRUE(form->ChkDat);
    EXPECT_TRUE(form->ChkX);
    EXPECT_FALSE(form->ChkCautao);
    EXPECT_FALSE(form->ChkPhahoai);
    EXPECT_EQ(filtered(), "<none>");
    EXPECT_TRUE(notifier.messages().empty());
    EXPECT_TRUE(form->isVisible());
}

} // namespace
} // namespace kp::reports
