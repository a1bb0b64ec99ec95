// The window helpers act on this process's own top-level windows (under the offscreen platform).

#include "com/brantellib/Brantellib.h"
#include "com/brantellib/LibraryState.h"

#include "platform/text/Tcvn3.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

namespace brantellib::test {
namespace {

// QGuiApplication keeps references to argc and argv for its whole life, so they are static rather
// than locals of the first call. A process may hold just one application object; the static
// pointer creates it on the first call and hands the same one to later calls.
QGuiApplication& guiApp() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

TEST(Windows, ACaptionIsFoundRaisedAndRetitledByItsWindowsId) {
    guiApp();
    auto b = CreateBrantellib();
    // The flags follow the desktop's fonts.
    EXPECT_EQ(detail::state().captionFontFlag,
              detail::fontShowsUnicode(QFontDatabase::systemFont(QFontDatabase::TitleFont).family().toStdString()));

    QWindow hidden, shown;
    hidden.setTitle("Báo cáo ẩn");
    hidden.create();
    shown.setTitle("KelvanePro - NhaMau.tzk");
    shown.show();
    const auto id = static_cast<std::uintptr_t>(shown.winId());

    EXPECT_EQ(b->ShowActiveWindows("NhaMau"), 0);
    EXPECT_EQ(b->EnumWinProc(static_cast<std::uintptr_t>(hidden.winId()), 1), 1) << "an invisible window";
    // ShowActiveWindows has to run first with the caption that EnumWinProc looks for. With 0 the
    // title is compared as "KELVANEPRO - NHAMAU.TZK", which does not contain "NhaMau"; with 1 it
    // is compared as it stands and matches. A match gives 0, a window passed over gives 1.
    EXPECT_EQ(b->EnumWinProc(id, 0), 1) << "upper-cased title, caption kept as given";
    EXPECT_EQ(b->EnumWinProc(id, 1), 0);

    detail::state().captionFontFlag = true;
    b->SetUniText(id, text::utf8ToTcvn3("Báo cáo thép dầm"));
    EXPECT_EQ(shown.title().toStdString(), "Báo cáo thép dầm");
    b->SetUniText(0, "x"); // no such window: nothing happens
}

} // namespace
} // namespace brantellib::test
