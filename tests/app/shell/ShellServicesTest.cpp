// The services of the main window that reach outside the program: help and support, the hand-over from
// another program of the same user over a local socket, and the update check against a local HTTP server.

#include "ShellFixture.h"

#include "app/input/DialogConventions.h"
#include "app/shell/HandOver.h"
#include "app/shell/UpdateCheck.h"

#include <QDialog>
#include <QVBoxLayout>
#include <QLocalSocket>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <map>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kp::test {
namespace {

// The test programs keep what Qt and the program write per user (the file dialogs' history, the hand-over
// socket) in private folders of their own under the temporary folder, never in the user's.
TEST(TestFolders, ConfigurationAndRuntimeFoldersAreTheTestProgramsOwn) {
    // The lookup returns null for an unset variable, so both pointers are asserted before a path
    // or a string is built from them; an ASSERT ends the test there, where an EXPECT would go on
    // and dereference null.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    ASSERT_NE(config, nullptr);
    ASSERT_NE(runtime, nullptr);
    const fs::path own = fs::path(config).parent_path();
    EXPECT_EQ(fs::path(runtime).parent_path(), own);
    EXPECT_EQ(own.parent_path(), fs::temp_directory_path());
    // A backward search that starts at position 0 can match only at the very beginning, so the
    // result 0 means "has this prefix"; a match further on in the name gives npos.
    EXPECT_EQ(own.filename().string().rfind("kp-test-", 0), 0u);
    for (const char* folder : {config, runtime}) {
        struct stat st {};
        ASSERT_EQ(::stat(folder, &st), 0) << folder;
        // The mode also carries the file type, so it is masked down to the nine permission bits
        // before the comparison. 0700 leaves the owner full access and everybody else none, which
        // is what Qt expects of a runtime folder.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
        EXPECT_EQ(st.st_uid, ::getuid()) << folder;
    }
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString(), config);
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString(), runtime);
    // This is the socket's place when no option names another. The window tests below do not use
    // it: startHere() passes a path in the test's own folder.
    EXPECT_EQ(duongDanKenhTzkApp(), std::string(runtime) + "/TzkApp");
}

void writeExecutable(const fs::path& file, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement. The text is therefore
    // complete on disk, and no writer holds the file, before it becomes executable and is started.
    std::ofstream(file) << text;
    fs::permissions(file, fs::perms::owner_all);
}

// The main window with its program folder, data folder and hand-over socket in the test's folder; files
// and addresses that it opens with the desktop's applications are recorded.
class ShellServices : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        fs::create_directories(program());
    }
    // The windows must go before the base class tears down. Left to the vector's own destructor
    // they would outlive TearDown(), because the fixture object is destroyed after it.
    void TearDown() override {
        m_windows.clear();
        ShellTest::TearDown();
    }
    // Each call adds one more window on the same folders and the same socket path, and the earlier
    // ones stay open until TearDown(). The returned reference stays valid when the vector grows,
    // since only the owning pointers move.
    TFormMain& startHere() {
        ShellOptions o = options();
        o.systemPaths.AppPath = program().string();
        o.handOverSocket = socketPath();
        auto w = std::make_unique<TFormMain>(o);
        // Recording replaces the desktop, and returning true reports the address as opened. The
        // lambda holds the fixture's `this`, one more reason for the windows to be destroyed
        // first.
        w->setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        w->show();
        EXPECT_TRUE(w->FormShow({}));
        m_windows.push_back(std::move(w));
        return *m_windows.back();
    }
    fs::path program() const { return dir() / "program"; }
    fs::path data() const { return dir() / "data"; }
    std::string socketPath() const { return (dir() / "TzkApp").string(); }

    // Collects across all windows and actions of one test, in the order of the calls; it is not
    // emptied in between, so an expected list covers the whole test so far.
    std::vector<std::string> opened;

private:
    std::vector<std::unique_ptr<TFormMain>> m_windows;
};

// ---------------------------------------------------------------------------------------------------------
// Help and support

TEST_F(ShellServices, HelpItemsOpenTheHelpFileOrTheirTopic) {
    // SetUp() makes the program folder but no Help folder in it, so the first trigger meets a
    // missing file without further preparation.
    TFormMain& w = startHere();
    const fs::path help = program() / "Help" / "HdsdZRM.chm";
    // Missing: reported, with its path.
    w.item("minoidung")->trigger();
    // Asserted, since the next lines index the first message and would read past an empty list.
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].caption, "Thông báo");
    EXPECT_EQ(notifier.messages()[0].text, "Không tìm thấy tệp " + help.string());
    EXPECT_TRUE(opened.empty());

    fs::create_directories(help.parent_path());
    std::ofstream(help) << "help";
    std::ofstream(program() / "Help" / "MenuThietke.htm") << "<html></html>";
    notifier.clear();
    // The window has been running since before the files were written, so this also shows that the
    // help file is looked for at each use and not once at the start.
    w.item("minoidung")->trigger();
    w.item("minoidung1")->trigger();
    w.helpOpener()("MenuThietke.htm");
    w.helpOpener()("MenuChon.htm");     // no such page: the help file
    w.helpOpener()("../HdsdZRM.chm");   // never outside the help folder
    EXPECT_TRUE(notifier.messages().empty());
    // Five calls give five entries: two menu items with the help file, the one page that exists,
    // then the help file again for each of the two names that cannot be opened as asked.
    EXPECT_EQ(opened, (std::vector<std::string>{help.string(), help.string(),
                                                (program() / "Help" / "MenuThietke.htm").string(), help.string(),
                                                help.string()}));
    EXPECT_EQ(w.item("minoidung")->shortcut().toString().toStdString(), "F1");
}

TEST_F(ShellServices, DialogHelpButtonsUseTheSameOpener) {
    fs::create_directories(program() / "Help");
    std::ofstream(program() / "Help" / "HdsdZRM.chm") << "help";
    std::ofstream(program() / "Help" / "MenuChon.htm") << "<html></html>";
    {
        TFormMain& w = startHere();
        // A dialog on the stack with the window as its parent is destroyed first, at the end of
        // the block, and takes itself off the parent's list. The window then does not delete it a
        // second time.
        QDialog dialog(&w);
        const input::DialogButtons withTopic = input::makeButtons(&dialog, "ok", "cancel", "help", "MenuChon.htm");
        (new QVBoxLayout(&dialog))->addLayout(withTopic.row); // the dialog owns the button row, as in the program
        withTopic.help->click();
        QDialog other(&w);
        // This topic has no page in the Help folder, so its button falls back to the help file,
        // while the first dialog's topic exists and opens itself.
        const input::DialogButtons otherButtons = input::makeButtons(&other, "ok", "cancel", "help", "MenuHienthi.htm");
        (new QVBoxLayout(&other))->addLayout(otherButtons.row);
        otherButtons.help->click();
        EXPECT_EQ(opened, (std::vector<std::string>{(program() / "Help" / "MenuChon.htm").string(),
                                                    (program() / "Help" / "HdsdZRM.chm").string()}));
    }
}

TEST_F(ShellServices, VideoOpensTheConfiguredAddress) {
    TFormMain& w = startHere();
    w.item("miVideoHuongDan")->trigger();
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].text, "Chưa có địa chỉ video hướng dẫn.");
    // Written while the window is open: the address is read when the item is triggered, so no
    // restart is needed between the two halves of the test.
    settings::writeText("Help/Video", "https://example.org/huong-dan");
    w.item("miVideoHuongDan")->trigger();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/huong-dan"}));
}

TEST_F(ShellServices, ChatStartsTheCompanionProgramBesideTheProgram) {
    TFormMain& w = startHere();
    const fs::path node = program() / "Node.exe";
    w.item("MiChat")->trigger();
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].text, "Không tìm thấy tệp " + node.string());

    // The script finds its own folder through $0, so the marker file lands beside it whatever the
    // working folder is. The test looks at the file's existence, not at the folder written in it.
    writeExecutable(node, "#!/bin/sh\npwd > \"$(dirname \"$0\")/started.txt\"\n");
    notifier.clear();
    w.item("MiChat")->trigger();
    EXPECT_TRUE(notifier.messages().empty());
    // The companion is a separate process, so its marker appears some time after the trigger
    // returns. Waiting ends as soon as the file exists and fails after five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(program() / "started.txt"); }, 5000));
}

// ---------------------------------------------------------------------------------------------------------
// Hand-over

QByteArray u32(std::uint32_t v) {
    // Lowest byte first, whatever the machine's own order: 0x004A becomes 4A 00 00 00. send()
    // reads the answer back in the same order.
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
}

// A 0x004A message: the flag, the text and its terminator, with `cbData` as given.
QByteArray copyData(std::uint32_t dwData, std::uint32_t cbData, const QByteArray& payload) {
    // The length is a parameter of its own, not taken from the payload, so that a test can
    // announce more or fewer bytes than it sends. With a 19-byte payload the whole message is 12 +
    // 19 = 31 bytes.
    return u32(0x004A) + u32(dwData) + u32(cbData) + payload;
}

QByteArray utf16Payload(const QString& name) {
    // Flag 1, then each UTF-16 unit with its low byte first, then a two-byte terminator. "à" is
    // U+00E0 and goes out as E0 00; a name of n units takes 1 + 2n + 2 bytes.
    QByteArray p(1, '\1');
    for (QChar c : name) {
        p.append(static_cast<char>(c.unicode() & 0xFF));
        p.append(static_cast<char>(c.unicode() >> 8));
    }
    return p + QByteArray(2, '\0');
}

// Flag 0, one byte per character as given, and a single zero byte, so n bytes of name make n + 2.
QByteArray ansiPayload(const QByteArray& name) { return QByteArray(1, '\0') + name + QByteArray(1, '\0'); }

// Sends one message as another program would and returns the result, or none without an answer.
std::optional<std::uint32_t> send(const std::string& path, const QByteArray& message) {
    // An empty result means no connection or a reply shorter than four bytes. It equals neither 0
    // nor 1, so a comparison with either number also fails when nothing answered.
    QLocalSocket s;
    s.connectToServer(QString::fromStdString(path));
    if (!s.waitForConnected(2000)) return std::nullopt;
    s.write(message);
    s.flush();
    QByteArray reply;
    (void)QTest::qWaitFor(
        [&] {
            // The reply may come in pieces, so it is gathered until four bytes are there. The wait
            // runs the event loop, which lets a window in this same test program handle the
            // message meanwhile.
            reply += s.readAll();
            return reply.size() >= 4;
        },
        8000);
    if (reply.size() < 4) return std::nullopt;
    std::uint32_t v = 0;
    // From the last byte down, so 01 00 00 00 gives 1. Without the cast to unsigned char a byte
    // from 0x80 up could be sign-extended and set all the higher bits.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(reply[i]);
    return v;
}

// Runs with the current folder set to `folder`, where the short names of the messages lie.
struct InFolder {
    // The old folder is stored by the initialiser before the body changes it. The current folder
    // belongs to the whole process, so it has to be put back even when an ASSERT leaves the test
    // early; the destructor does that, and it runs before TearDown().
    explicit InFolder(const fs::path& folder) : previous(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(previous); }
    fs::path previous;
};

TEST_F(ShellServices, AProjectHandedOverIsOpened) {
    makeProjectFile(projects() / "Nhà1.tzk");
    makeProjectFile(projects() / "nha2.tzk");
    TFormMain& w = startHere();
    ASSERT_TRUE(w.handOver()->listening());
    InFolder here(projects());

    // UTF-16: 8 characters, cbData 2n + 3.
    const QByteArray wide = utf16Payload(QStringLiteral("Nhà1.tzk"));
    // 1 + 2 × 8 + 2 = 19. Asserted first, because the length sent in the next message is written
    // out as a number and has to agree.
    ASSERT_EQ(wide.size(), 19);
    EXPECT_EQ(send(socketPath(), copyData(0xDE1F1DAB, 19, wide)), 1u);
    EXPECT_TRUE(w.DaMoCongTrinh());
    EXPECT_EQ(fs::path(w.project().CongTrinh.TepVesk).filename().string(), "Nhà1.tzk");

    // 8-bit text: cbData n + 2.
    const QByteArray narrow = ansiPayload("nha2.tzk");
    ASSERT_EQ(narrow.size(), 10);
    EXPECT_EQ(send(socketPath(), copyData(0xDE1F1DAB, 10, narrow)), 1u);
    // The second message arrives while the first project is open and replaces it, without any
    // message to the user in between.
    EXPECT_EQ(fs::path(w.project().CongTrinh.TepVesk).filename().string(), "nha2.tzk");
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(ShellServices, HandOverMessagesThatOpenNothing) {
    // The project really exists, and the messages below that carry its name would open it if they
    // were accepted. A project left closed therefore shows that the message was refused, not that
    // a file was missing.
    makeProjectFile(projects() / "nha2.tzk");
    TFormMain& w = startHere();
    InFolder here(projects());
    // One blank: nothing is opened, the result is 1.
    EXPECT_EQ(send(socketPath(), copyData(0xDE1F1DAB, 3, ansiPayload(" "))), 1u);
    // Another identifier: ignored, 0.
    EXPECT_EQ(send(socketPath(), copyData(0x12345678, 10, ansiPayload("nha2.tzk"))), 0u);
    // No room for the flag and the terminator: 0.
    EXPECT_EQ(send(socketPath(), copyData(0xDE1F1DAB, 1, QByteArray(1, '\0'))), 0u);
    // Fewer bytes than cbData arrive: 0.
    EXPECT_EQ(send(socketPath(), copyData(0xDE1F1DAB, 40, ansiPayload("nha2.tzk"))), 0u);
    // Another message number: 0.
    EXPECT_EQ(send(socketPath(), u32(0x0010)), 0u);
    // Checked once after all five messages: what is refused or blank leaves no project open and is
    // not reported to the user either.
    EXPECT_FALSE(w.DaMoCongTrinh());
    EXPECT_TRUE(notifier.messages().empty());

    // A name that is not a project goes through the open path, which reports it; the result is 1.
    std::ofstream("khong.tzk") << "not an archive";
    // Nine characters make 9 + 2 = 11. The result 1 says that the message was taken, not that a
    // project was opened; the notifier has the outcome of that.
    EXPECT_EQ(send(socketPath(), copyData(0xDE1F1DAB, 11, ansiPayload("khong.tzk"))), 1u);
    EXPECT_FALSE(w.DaMoCongTrinh());
    EXPECT_FALSE(notifier.messages().empty());
}

TEST_F(ShellServices, ComeToTheFrontRestoresAMinimisedWindow) {
    TFormMain& w = startHere();
    w.showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(w.isMinimized());
    // The message is its number alone, with no length or payload behind it. The answer is 0
    // although the window acts on it, so 0 does not always mean refused.
    EXPECT_EQ(send(socketPath(), u32(0x0401)), 0u);
    // Restoring and activating go through the window system and finish after the answer has come
    // back, so the state is waited for rather than read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isMinimized() && w.isVisible() && w.isActiveWindow(); }, 3000));

    w.hide();
    EXPECT_EQ(send(socketPath(), u32(0x0401)), 0u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.isVisible(); }, 3000));
}

TEST_F(ShellServices, TheFirstProgramListensAndALeftOverSocketIsTakenOver) {
    // A socket file that nobody answers on, as a program that ended without closing it leaves.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address has a small fixed array for the path; the call cuts a longer path and still ends
    // it with a zero. The file would then lie under another name, and the existence check below
    // would stop the test.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath().c_str());
    // Binding creates the socket file, and closing the descriptor does not remove it. As listen()
    // is not called, a later connection to it is refused.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(fs::exists(socketPath()));

    // Binding to a path that already exists fails, so the first window can listen only if it gets
    // the dead file out of the way.
    TFormMain& first = startHere();
    EXPECT_TRUE(first.handOver()->listening());
    // Same path, but now somebody answers on it: the second window has to leave the socket alone
    // and goes without listening.
    TFormMain& second = startHere();
    EXPECT_FALSE(second.handOver()->listening());
    // Only this user can reach it.
    EXPECT_EQ(fs::status(socketPath()).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    // Sent after the second window has started, to show that the socket of the first is still in
    // place and answering.
    EXPECT_EQ(send(socketPath(), u32(0x0401)), 0u);
}

TEST(HandOverPayload, NamesAreReadAsTheFlagSays) {
    // Goes straight to the decoder, with no window or socket. The flag byte picks the form: 1 for
    // UTF-16, 0 for 8-bit text, which the third case shows is read as UTF-8.
    EXPECT_EQ(docTenTepTuPhienBanKhac(utf16Payload(QStringLiteral("Nhà1.tzk"))), "Nhà1.tzk");
    EXPECT_EQ(docTenTepTuPhienBanKhac(ansiPayload("nha2.tzk")), "nha2.tzk");
    EXPECT_EQ(docTenTepTuPhienBanKhac(ansiPayload("Nh\xc3\xa0.tzk")), "Nhà.tzk");
    // The terminator is counted, never read.
    EXPECT_EQ(docTenTepTuPhienBanKhac(QByteArray("\0abX", 4)), "ab");
    // The explicit length is needed because the literal contains a zero byte. Of the five bytes
    // the first is the flag, 61 00 is "a", and the last two stand where the terminator belongs, so
    // they are dropped whatever they hold.
    EXPECT_EQ(docTenTepTuPhienBanKhac(QByteArray("\1a\0bX", 5)), "a");
    // Flag and terminator with nothing between them are a valid, empty name. That differs from the
    // two cases below, which are too short to hold both and give no name at all.
    EXPECT_EQ(docTenTepTuPhienBanKhac(QByteArray(2, '\0')), "");
    EXPECT_EQ(docTenTepTuPhienBanKhac(QByteArray(1, '\1')), std::nullopt);
    EXPECT_EQ(docTenTepTuPhienBanKhac(QByteArray()), std::nullopt);
}

// ---------------------------------------------------------------------------------------------------------
// Update check

// A small HTTP server on a free port of this machine: each path answers its page, others 404.
class LocalHttp : public QObject {
public:
    // Port 0 lets the system choose a free one, so test programs running side by side do not
    // collide. The check is an EXPECT because a constructor cannot use ASSERT, which returns from
    // the function.
    LocalHttp() {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, hence the loop until none is
            // left. Each socket deletes itself once it is disconnected.
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(m_server.serverPort()); }
    // Further connections are refused. host() no longer gives a usable port after this, so the
    // address must have been stored before, as UpdateChecks::SetUp() does.
    void stop() { m_server.close(); }
    // Keys are request paths with their leading slash. Pages are looked up at each request, so a
    // test may change them while a window is open.
    std::map<QByteArray, QByteArray> pages;
    int requests = 0;

private:
    void serve(QTcpSocket* s) {
        // A request may arrive in several pieces, so the bytes are kept per socket and nothing is
        // answered until the blank line that ends the headers is there.
        QByteArray& b = m_buffers[s];
        b += s->readAll();
        if (!b.contains("\r\n\r\n")) return;
        // "GET /a HTTP/1.1" splits into three and the path is the second; value() gives an empty
        // path for a malformed line instead of failing, and that ends in a 404.
        const QByteArray path = b.split(' ').value(1);
        // The erase ends the life of the buffer that `b` refers to, so the path is taken out
        // before it and `b` is not used after it.
        m_buffers.erase(s);
        ++requests;
        const auto page = pages.find(path);
        const QByteArray body = page != pages.end() ? page->second : QByteArray("<html>not found</html>");
        s->write((page != pages.end() ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                 QByteArray("Content-Length: ") + QByteArray::number(body.size()) +
                 "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the bytes still waiting have been written, so the answer is not cut
        // off.
        s->disconnectFromHost();
    }
    QTcpServer m_server;
    std::map<QTcpSocket*, QByteArray> m_buffers;
};

constexpr const char* kVersionPath = "/sanpham/KelvanePro/KelvanePro.txt";
constexpr const char* kWhatsNewPath = "/sanpham/KelvanePro/Whatnews.txt";

class UpdateChecks : public ShellServices {
protected:
    // The address is stored before any window starts. The page with the version is left to each
    // test; where it is not set, the server answers 404 for it.
    void SetUp() override {
        ShellServices::SetUp();
        http = std::make_unique<LocalHttp>();
        settings::writeText("Update/Host", http->host());
        http->pages[kWhatsNewPath] = "Có gì mới\r\n";
    }
    void TearDown() override {
        // The base call closes the windows first; the server goes after them, so no window is left
        // that could still be fetching from it.
        ShellServices::TearDown();
        http.reset();
    }
    TFormMain& startOnline(bool online = true) {
        TFormMain& w = startHere();
        // The probe reads the member each time it is asked, so setOnline() takes effect on a
        // window that is already running. Setting the member after the probe is harmless, as no
        // tick has been made yet.
        w.updateCheck().setConnectivityProbe([this] { return m_online; });
        m_online = online;
        return w;
    }
    void setOnline(bool on) { m_online = on; }
    // One tick of the timer, waiting for a fetch it starts.
    void tick(TFormMain& w) {
        // The spy is connected before the call so that it can see the signal. Waiting is limited
        // to a fetch under way: a tick that starts none sends no signal, and the wait would run
        // its full eight seconds and fail.
        QSignalSpy done(&w.updateCheck(), &UpdateCheck::fetchFinished);
        w.updateCheck().Timer1Timer();
        if (w.updateCheck().busy()) {
            EXPECT_TRUE(done.wait(8000));
        }
    }
    void menu(TFormMain& w) {
        QSignalSpy done(&w.updateCheck(), &UpdateCheck::fetchFinished);
        w.item("TBUpdate")->trigger();
        if (w.updateCheck().busy()) {
            EXPECT_TRUE(done.wait(8000));
        }
    }
    void installUpdater() {
        // Writes its arguments one per line to a temporary file and then renames it. A rename
        // within a folder is a single step, so a test that waits for args.txt cannot find it half
        // written.
        writeExecutable(program() / "kelvanepro-update",
                        "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                        "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
    }
    fs::path args() const { return program() / "args.txt"; }
    fs::path whatsNew() const { return data() / "Whatnews.txt"; }

    std::unique_ptr<LocalHttp> http;

private:
    bool m_online = true;
};

TEST_F(UpdateChecks, ANewerVersionStartsTheUpdaterWithBothVersionsAndTheWindowId) {
    installUpdater();
    http->pages[kVersionPath] = "5.201216\r\n";
    TFormMain& w = startOnline();
    EXPECT_TRUE(w.updateCheck().Timer1().isActive());
    // Ten seconds between the timer's own ticks; the tests call the handler through tick() instead
    // of waiting that long.
    EXPECT_EQ(w.updateCheck().Timer1().interval(), 10000);
    EXPECT_FALSE(w.updateCheck().DaKiemTraCapNhat());
    tick(w);
    EXPECT_TRUE(w.updateCheck().DaKiemTraCapNhat());
    EXPECT_EQ(w.updateCheck().PhienBanWeb(), "5.201216");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(args()); }, 5000));
    // In order: the program's own version, the version on the server with its line end trimmed,
    // and the window's id in decimal.
    EXPECT_EQ(readBytes(args()), "5.201215\n5.201216\n" + std::to_string(w.winId()) + "\n");
    EXPECT_EQ(readBytes(whatsNew()), "Có gì mới\r\n");
    EXPECT_TRUE(notifier.messages().empty());
    // The tick after the check stops the timer.
    EXPECT_TRUE(w.updateCheck().Timer1().isActive());
    tick(w);
    EXPECT_FALSE(w.updateCheck().Timer1().isActive());
    // One check makes two requests, the version and the news text. The second tick adds none,
    // since it only stops the timer.
    EXPECT_EQ(http->requests, 2);
}

TEST_F(UpdateChecks, OnlyARealNewerVersionStartsTheUpdater) {
    installUpdater();
    struct Case {
        const char* server;
        bool starts;
    };
    // The program is 5.20.1215: versions compare as (major, minor, release).
    const Case cases[] = {{"5.201215", false}, {"5.20.1215", false}, {" 5.201214 \n", false}, {"5.20.1300", true},
                          {"5.21", true},      {"6.0", true},        {"5.20.99", false}};
    // Every pass starts another window, and those of earlier passes stay open behind it. The
    // updater's trace is shared by all of them, so it is removed before each case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        fs::remove(args());
        http->pages[kVersionPath] = c.server;
        TFormMain& w = startOnline();
        tick(w);
        // The two directions wait differently: a start is awaited for up to five seconds, while a
        // missing one can only be watched for a while, here 300 ms. "5.20.99" must not start
        // anything, as release 99 is below 1215, and "5.21" must, as the minor number is compared
        // before the release.
        EXPECT_EQ(QTest::qWaitFor([&] { return fs::exists(args()); }, c.starts ? 5000 : 300), c.starts);
    }
}

TEST_F(UpdateChecks, AnUnreachableServerIsSilentAndStopsAtTheNextTick) {
    installUpdater();
    // Old content is put there so that the size 0 below shows the file being emptied by the failed
    // fetch, not merely created empty.
    std::ofstream(data() / "Whatnews.txt") << "old news";
    http->stop();
    TFormMain& w = startOnline();
    tick(w);
    EXPECT_EQ(w.updateCheck().PhienBanWeb(), "-1");
    // A failed fetch still counts as the one automatic check, which is why the next tick stops the
    // timer instead of trying again.
    EXPECT_TRUE(w.updateCheck().DaKiemTraCapNhat());
    EXPECT_TRUE(notifier.messages().empty());
    ASSERT_TRUE(fs::exists(whatsNew()));
    EXPECT_EQ(fs::file_size(whatsNew()), 0u);
    tick(w);
    EXPECT_FALSE(w.updateCheck().Timer1().isActive());
    EXPECT_FALSE(fs::exists(args()));
}

TEST_F(UpdateChecks, AnErrorPageCountsAsAFailedFetch) {
    installUpdater();
    http->pages[kVersionPath] = "<html>";
    TFormMain& w = startOnline();
    tick(w);
    EXPECT_EQ(w.updateCheck().PhienBanWeb(), "-1");
    // The news page itself is served correctly, yet the file ends up empty: a version text that
    // cannot be read makes the whole fetch a failure.
    EXPECT_EQ(fs::file_size(whatsNew()), 0u);
    EXPECT_TRUE(notifier.messages().empty());
    EXPECT_FALSE(QTest::qWaitFor([&] { return fs::exists(args()); }, 300));
}

TEST_F(UpdateChecks, OfflineNothingIsFetchedAndTheTimerKeepsRunning) {
    http->pages[kVersionPath] = "5.201215";
    TFormMain& w = startOnline(false);
    tick(w);
    tick(w);
    EXPECT_EQ(http->requests, 0);
    // Being offline does not use up the check, unlike a server that fails to answer, so the ticks
    // go on until a connection is there.
    EXPECT_FALSE(w.updateCheck().DaKiemTraCapNhat());
    EXPECT_TRUE(w.updateCheck().Timer1().isActive());
    EXPECT_FALSE(fs::exists(whatsNew()));
    // Online later: the next tick checks, the one after stops.
    setOnline(true);
    tick(w);
    EXPECT_EQ(http->requests, 2);
    tick(w);
    EXPECT_FALSE(w.updateCheck().Timer1().isActive());
}

TEST_F(UpdateChecks, TheWhatsNewTextIsSavedByteForByte) {
    http->pages[kVersionPath] = "5.201215";
    // A hexadecimal escape takes in every hexadecimal digit that follows, so a letter from a to f
    // straight after one would be swallowed. \0 is octal and ends before "end". The bytes 80 FF FE
    // are not valid UTF-8 and would be changed by a detour through decoded text.
    static const char bytes[] = "Phi\xc3\xaan b\xe1\xba\xa3n\r\n\x80\xff\xfe\x01\0end";
    const QByteArray body(bytes, sizeof bytes - 1); // every byte of the text, the zero byte included
    http->pages[kWhatsNewPath] = body;
    TFormMain& w = startOnline();
    tick(w);
    EXPECT_EQ(readBytes(whatsNew()), body.toStdString());
}

TEST_F(UpdateChecks, TheMenuCommandBeforeTheFirstTickEndsTheAutomaticCheck) {
    http->pages[kVersionPath] = "5.201215";
    TFormMain& w = startOnline();
    menu(w);
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].text, "Bạn đang sử dụng phiên bản mới nhất.");
    EXPECT_EQ(http->requests, 2);
    // The menu's check has already marked the automatic one as done, so this first tick behaves
    // like a second: it stops the timer and fetches nothing.
    tick(w);
    EXPECT_FALSE(w.updateCheck().Timer1().isActive());
    EXPECT_EQ(http->requests, 2);
}

TEST_F(UpdateChecks, TheMenuCommandTellsEveryOutcome) {
    TFormMain& w = startOnline(false);
    // The five calls each add one message, compared as a list further down, so their order
    // matters. Unlike the timer, the command checks again every time. A page without a version
    // gives the same text as being offline.
    menu(w);
    setOnline(true);
    http->pages[kVersionPath] = "5.201215";
    menu(w);
    http->pages[kVersionPath] = "5.201216";
    menu(w); // no updater beside the program
    http->pages[kVersionPath] = "<html>";
    menu(w);
    settings::removeKey("Update/Host");
    menu(w);
    std::vector<std::string> texts;
    for (const auto& m : notifier.messages()) texts.push_back(m.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Có lỗi khi kết nối internet!", "Bạn đang sử dụng phiên bản mới nhất.",
                                               "Đã có phiên bản mới 5.201216.", "Có lỗi khi kết nối internet!",
                                               "Chưa có địa chỉ máy chủ cập nhật."}));
    EXPECT_EQ(notifier.messages()[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(notifier.messages()[0].caption, "Thông báo");

    // With the updater, a newer version starts it instead of a message.
    installUpdater();
    // The address was removed for the last outcome above and has to be restored, or the command
    // would report the missing address again.
    settings::writeText("Update/Host", http->host());
    http->pages[kVersionPath] = "5.201216";
    notifier.clear();
    menu(w);
    EXPECT_TRUE(notifier.messages().empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(args()); }, 5000));
}

TEST_F(UpdateChecks, WithoutAHostTheAutomaticCheckDoesNothing) {
    settings::removeKey("Update/Host");
    TFormMain& w = startOnline();
    tick(w);
    // Without an address the check is not marked as done, in contrast to an unreachable server,
    // which does mark it.
    EXPECT_FALSE(w.updateCheck().DaKiemTraCapNhat());
    EXPECT_TRUE(notifier.messages().empty());
    EXPECT_EQ(http->requests, 0);
}

TEST(VersionText, OnlyDigitsAndPointsReadAsMajorMinorRelease) {
    struct Case {
        const char* text;
        std::optional<PhienBan> expected;
    };
    // With a single point the first two digits after it are the minor number and the rest the
    // release: "5.0203" gives 02 and 03, so (5, 2, 3), and "5.20" leaves release 0. A fourth part
    // is accepted and dropped, a fifth is refused. Blanks are allowed around the text but not
    // inside, and a number too large for 32 bits gives no version.
    const Case cases[] = {
        {"5.201215", PhienBan{5, 20, 1215}}, {"5.20.1215", PhienBan{5, 20, 1215}},
        {"5.20.1215.0", PhienBan{5, 20, 1215}}, {"5.0203", PhienBan{5, 2, 3}},
        {"  5.2015\r\n", PhienBan{5, 20, 15}}, {"5.20", PhienBan{5, 20, 0}},
        {"6", PhienBan{6, 0, 0}},             {"", std::nullopt},
        {"<html>", std::nullopt},              {"5.20a", std::nullopt},
        {"5..1", std::nullopt},                {".5", std::nullopt},
        {"5. 20", std::nullopt},               {"1.2.3.4.5", std::nullopt},
        {"99999999999.1", std::nullopt},       {"-1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(docPhienBan(c.text), c.expected) << c.text;
    // 5.20.100 is newer than 5.20.99, whatever their display texts make of them as decimals.
    EXPECT_GT(*docPhienBan("5.20100"), *docPhienBan("5.2099"));
}

} // namespace
} // namespace kp::test
