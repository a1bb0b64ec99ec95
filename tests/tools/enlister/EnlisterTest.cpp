/*
 * Checks the registration utility at three levels: its functions called in this process, the built
 * program started as a child, and the message boxes it shows on a display. In-process tests
 * replace the notifier with a recording one and keep the settings in a temporary folder, then
 * compare outcome, messages and stored entries. Child runs are judged by exit status, standard
 * error and elapsed time. The component libraries used as input each behave in one fixed way, such
 * as returning an error code or sleeping past the time-out.
 */
#include "tools/enlister/Enlister.h"
#include "tools/enlister/ui/EnlisterBoxes.h"

#include "platform/settings/SettingsFile.h"
#include "platform/ui/RecordingNotifier.h"

#include "../../shared/db/TempFolder.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using enlister::Outcome;

// Member order matters here. The guard refers to the recorder, so it is declared after it and
// destroyed before it, and the two file names are built from the temporary folder above them. The
// constructor body runs once all members exist, which lets it use the folder and names to write
// the files.
struct Enlister : ::testing::Test {
    Enlister() {
        settings::setConfigFolder(tmp.file("config"));
        std::ofstream(notALibrary) << "plain text, not a library";
        std::ofstream(textFile) << "x";
    }
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard{rec};
    TempFolder tmp;
    const std::string notALibrary = tmp.file("plain.so");
    const std::string textFile = tmp.file("notes.txt");

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& m : rec.messages()) out.push_back(m.caption + " | " + m.text);
        return out;
    }
};

TEST_F(Enlister, OurComponentLibrariesRegisterThemselves) {
    // The recorder is cleared for each library, so the comparison below also proves that a success
    // shows exactly one message.
    for (const std::string file : {QPMEHL_FILE, BRANTELLIB_FILE, FRAMEREP_FILE, COMPONENT_SELFREG}) {
        rec.clear();
        EXPECT_EQ(enlister::Run(file, 5000), Outcome::Registered) << file;
        EXPECT_EQ(texts(), std::vector<std::string>{"Brantel ocx/dll register | " + file + "  Registered"});
    }
    // The File entries hold canonical paths, so the expected paths are resolved the same way; a
    // symbolic link or a ".." in the build path would otherwise make equal files look different.
    const std::string qpmehl = fs::weakly_canonical(QPMEHL_FILE).string();
    const std::string brantellib = fs::weakly_canonical(BRANTELLIB_FILE).string();
    EXPECT_EQ(settings::readText("Components/QpmErrHandler.ClsErrHandler/CLSID").value_or(""),
              "{5736800D-0577-4957-A065-97F0A97199CA}");
    EXPECT_EQ(settings::readText("Components/QpmErrHandler.ClsErrHandler/File").value_or(""), qpmehl);
    EXPECT_EQ(settings::readText("Components/Brantellib.cTrap/CLSID").value_or(""),
              "{E783E338-04C4-42F9-B69F-E7F8862E68C4}");
    EXPECT_EQ(settings::readText("Components/Brantellib.cBrantellib/File").value_or(""), brantellib);
    EXPECT_TRUE(settings::readText("Components/Test.SelfRegistering/CLSID").has_value());
    EXPECT_EQ(settings::readText("Components/ZRMReport.cTaoBaoCaoZRM/CLSID").value_or(""),
              "{54438BFE-03F2-42A3-9689-0733D9E64AC3}");
    EXPECT_EQ(settings::readText("Components/ZRMReport.cTaoBaoCaoZRM/File").value_or(""),
              fs::weakly_canonical(FRAMEREP_FILE).string());
}

TEST_F(Enlister, FailuresShowTheirOwnBoxOnly) {
    // An empty message list is an expectation too: a missing file, a wrong ending or a folder is
    // refused without any box. The plain-text file ending in .so passes the name check and fails
    // only when it is loaded.
    struct Case {
        std::string file;
        Outcome outcome;
        std::vector<std::string> texts;
    } cases[] = {
        {COMPONENT_FIVE, Outcome::RegistrationFailed,
         {"Registration Failed! | Registration failed for " + std::string(COMPONENT_FIVE) +
          ": DllRegisterServer returned 5."}},
        {COMPONENT_NOEXPORT, Outcome::NoEntryPoint,
         {"Registration Failed! | Registration failed in obtaining entry point or creating thread for " +
          std::string(COMPONENT_NOEXPORT) + "."}},
        {notALibrary, Outcome::LoadFailed, {"enlister | Failure loading control DLL"}},
        {tmp.file("missing.so"), Outcome::NotAComponent, {}},
        {textFile, Outcome::NotAComponent, {}},
        {tmp.path(), Outcome::NotAComponent, {}},
    };
    for (const Case& c : cases) {
        rec.clear();
        EXPECT_EQ(enlister::Run(c.file, 5000), c.outcome) << c.file;
        EXPECT_EQ(texts(), c.texts) << c.file;
        // For the refusals that show no box, the exit status is the only sign of failure, so it
        // must not be zero.
        EXPECT_NE(enlister::exitStatus(c.outcome), 0);
    }
}

TEST_F(Enlister, ATimeOutSaysSoAndLeavesTheRegistrationRunning) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(enlister::Run(COMPONENT_SLEEPER, 200), Outcome::TimedOut);
    // The component sleeps for 3 seconds and the time-out is 200 ms, so a return within 2 seconds
    // shows that the call did not wait for the registration to end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(texts(), std::vector<std::string>{"Registration Failed! | Registration failed in signaled state or "
                                                "time-out for " + std::string(COMPONENT_SLEEPER) + "."});
}

TEST(EnlisterPaths, ArgumentsJoinWithOneBlankAndEndingsAreChecked) {
    EXPECT_EQ(enlister::pathFromArguments({"/srv/My", "Components/a.dll"}), "/srv/My Components/a.dll");
    EXPECT_EQ(enlister::pathFromArguments({}), "");
    TempFolder tmp;
    // The files have to exist, because the check also asks for a regular file and would refuse a
    // mere name whatever its ending.
    for (const char* name : {"a.ocx", "b.DLL", "c.so", "d.Dll", "e.so.1", "f.txt", "g.SO"}) std::ofstream(tmp.file(name)) << "x";
    // OCX and DLL match in any letter case, .so in lower case only. Just the last three characters
    // are compared, which is why e.so.1 is refused.
    EXPECT_TRUE(enlister::isComponentFile(tmp.file("a.ocx")));
    EXPECT_TRUE(enlister::isComponentFile(tmp.file("b.DLL")));
    EXPECT_TRUE(enlister::isComponentFile(tmp.file("c.so")));
    EXPECT_TRUE(enlister::isComponentFile(tmp.file("d.Dll")));
    EXPECT_FALSE(enlister::isComponentFile(tmp.file("e.so.1")));
    EXPECT_FALSE(enlister::isComponentFile(tmp.file("f.txt")));
    EXPECT_FALSE(enlister::isComponentFile(tmp.file("g.SO")));
    // Quotation marks are taken as part of the name, and no file of that name exists.
    EXPECT_FALSE(enlister::isComponentFile("\"" + tmp.file("a.ocx") + "\""));
    EXPECT_FALSE(enlister::isComponentFile(""));
}

// The program itself: its exit status and what it writes for each kind of file.
struct Program {
    // Stays -1 for a program that crashed, which keeps it apart from every exit status the utility
    // returns itself.
    int status = -1;
    std::string err;
    double seconds = 0;
};

// Without a display (the usual case of the tests) the messages go to standard error; `display` names one.
Program runProgram(const QStringList& arguments, const std::string& config, int timeoutMs = 0,
                   const char* display = nullptr) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both variables are removed because either one alone counts as a display, and a box on the
    // developer's screen would block the run until someone closed it.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    if (display) {
        env.insert("DISPLAY", display);
        // A platform set for the tests, such as offscreen, would take precedence over the display
        // named here.
        env.remove("QT_QPA_PLATFORM");
    }
    // The child is a separate process and does not see the folder set by the fixture, so its
    // settings are redirected through the environment.
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(config));
    if (timeoutMs > 0) env.insert("KP_ENLISTER_TIMEOUT_MS", QString::number(timeoutMs));
    p.setProcessEnvironment(env);
    const auto start = std::chrono::steady_clock::now();
    p.start(ENLISTER_PROGRAM, arguments);
    p.waitForFinished(30000);
    Program r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // An exit code has meaning only after a normal end; after a crash it is not to be relied on.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = p.readAllStandardError().toStdString();
    return r;
}

TEST_F(Enlister, TheProgramExitsWithZeroOnlyWhenRegistered) {
    const std::string config = tmp.file("program config");
    for (const std::string file : {QPMEHL_FILE, BRANTELLIB_FILE}) {
        const Program ok = runProgram({QString::fromStdString(file)}, config);
        EXPECT_EQ(ok.status, 0);
        EXPECT_NE(ok.err.find(file + "  Registered"), std::string::npos) << ok.err;
    }
    // The entries were written by the child, so this process has to switch to the same folder
    // before it can read them.
    settings::setConfigFolder(config);
    EXPECT_EQ(settings::readText("Components/QpmErrHandler.ClsErrHandler/File").value_or(""),
              fs::weakly_canonical(QPMEHL_FILE).string());
    EXPECT_EQ(settings::readText("Components/Brantellib.cTrap/File").value_or(""),
              fs::weakly_canonical(BRANTELLIB_FILE).string());

    const Program five = runProgram({COMPONENT_FIVE}, config);
    EXPECT_NE(five.status, 0);
    EXPECT_NE(five.err.find("returned 5"), std::string::npos) << five.err;
    // The failure text contains "Registration" and "DllRegisterServer" but not "Registered", so
    // this search can only hit the success message.
    EXPECT_EQ(five.err.find("Registered"), std::string::npos) << five.err;

    for (const std::string& path : {tmp.file("missing.so"), textFile}) {
        const Program none = runProgram({QString::fromStdString(path)}, config);
        EXPECT_NE(none.status, 0);
        EXPECT_EQ(none.err, "") << path;
    }

    // A path with blanks given unquoted, as several arguments.
    fs::create_directories(tmp.file("My Components"));
    // Folder and file name each contain a blank, so the path arrives as three arguments and is
    // whole again only after two joins.
    fs::copy_file(COMPONENT_SELFREG, tmp.file("My Components/self reg.so"));
    const Program spaced = runProgram({QString::fromStdString(tmp.file("My")), "Components/self", "reg.so"}, config);
    EXPECT_EQ(spaced.status, 0) << spaced.err;
}

TEST_F(Enlister, TheProgramEndsAtOnceAfterATimeOut) {
    const Program slow = runProgram({COMPONENT_SLEEPER}, tmp.file("config"), 300);
    // Status 3 is reserved for a time-out, so a caller can tell it from a failed registration,
    // which gives 1.
    EXPECT_EQ(slow.status, 3);
    EXPECT_NE(slow.err.find("Registration failed in signaled state or time-out for"), std::string::npos) << slow.err;
    EXPECT_EQ(slow.err.find("Registered"), std::string::npos);
    // The component sleeps for 3 seconds, so a run that waited for it could not stay below this
    // bound, even with the program's start included in the time.
    EXPECT_LT(slow.seconds, 2.5) << "it does not wait for the registration thread";
}

// A display that cannot be reached: no window system, so the messages still reach standard error.
TEST_F(Enlister, WithADisplayThatCannotBeReachedTheMessagesGoToStandardError) {
    // Qt ends a program that cannot connect to its window system, so status 0 also shows that the
    // unreachable display did not stop the registration.
    const Program ok = runProgram({QString::fromStdString(QPMEHL_FILE)}, tmp.file("config"), 0, ":987");
    EXPECT_EQ(ok.status, 0);
    EXPECT_NE(ok.err.find(std::string(QPMEHL_FILE) + "  Registered"), std::string::npos) << ok.err;
}

TEST(EnlisterBoxes, ADisplayIsNamedByANonEmptyDisplayOrWaylandDisplay) {
    struct Case {
        const char* display;
        const char* wayland;
        bool expected;
    };
    // An empty variable counts like an unset one, and either variable is enough when it has a
    // value.
    const Case cases[] = {{nullptr, nullptr, false}, {"", "", false},          {":0", nullptr, true},
                          {nullptr, "wayland-0", true}, {"", "wayland-0", true}};
    for (const Case& c : cases)
        EXPECT_EQ(enlister::hasDisplay(c.display, c.wayland), c.expected)
            << (c.display ? c.display : "null") << " " << (c.wayland ? c.wayland : "null");
}

// With a display each message is a box with its caption, its text and the icon of its kind.
TEST(EnlisterBoxes, EachMessageIsABoxWithItsCaptionTextAndIcon) {
    // Qt allows one application object per process, so an existing one is reused.
    if (!QApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps references to argc and argv for its whole life, so they are static
        // and not locals of this block.
        static int argc = 1;
        static char name[] = "test_tools_enlister";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv); // kept to the end of the program, as the application object is
    }
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };
    // A message box blocks its caller in an event loop of its own, so nothing after the call could
    // inspect it. The timer fires inside that loop, copies what the box shows and then accepts it,
    // which lets the call return. If no box appears, the result keeps its empty texts and NoIcon.
    const auto show = [](const std::function<void()>& message) {
        Seen seen;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                // Other top-level widgets, and boxes already closed, are skipped so that they
                // cannot overwrite what was seen.
                if (!box || !box->isVisible()) continue;
                seen = {box->windowTitle(), box->text(), box->icon()};
                box->accept();
            }
        });
        poll.start(10);
        message();
        return seen;
    };
    enlister::BoxNotifier boxes;
    const Seen failed = show([&] { boxes.error("Registration Failed!", "Registration failed for /x.so."); });
    EXPECT_EQ(failed.title, QStringLiteral("Registration Failed!"));
    EXPECT_EQ(failed.text, QStringLiteral("Registration failed for /x.so."));
    EXPECT_EQ(failed.icon, QMessageBox::Critical);
    const Seen done = show([&] { boxes.information("Brantel ocx/dll register", "/x.so  Registered"); });
    EXPECT_EQ(done.title, QStringLiteral("Brantel ocx/dll register"));
    EXPECT_EQ(done.text, QStringLiteral("/x.so  Registered"));
    EXPECT_EQ(done.icon, QMessageBox::Information);
    // Asked outside the helper, so nothing would close a box here; the answer No has to come
    // without waiting for a user.
    EXPECT_EQ(boxes.question("x", "y", ui::Buttons::YesNo), ui::Answer::No);
}

} // namespace
