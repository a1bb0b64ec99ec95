// The program's main block: the date format, the splash window, the long-lived windows in their order,
// then the event loop.

#include "app/shell/HandOver.h"
#include "app/shell/ProgramHeap.h"
#include "app/shell/ProgramVersion.h"
#include "app/shell/QtNotifier.h"
#include "app/shell/SplashWindow.h"
#include "app/shell/TFormMain.h"
#include "app/shell/TerminationSignals.h"
#include "app/shell/VietnameseQtTexts.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// True when Qt can find a display: a display variable, or a platform chosen on the command line or in
// QT_QPA_PLATFORM.
bool hasDisplayOrPlatform(int argc, char** argv) {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(v);
        if (value && *value) return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0) return true;
    }
    return false;
}

int ChuongTrinhChinh(int argc, char** argv) {
    if (!hasDisplayOrPlatform(argc, argv)) {
        std::fprintf(stderr,
                     "kelvanepro: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Run it on a desktop, or choose a Qt platform, for example:\n"
                     "  scripts/run                       (starts it on a VNC server at localhost:5900)\n"
                     "  kelvanepro -platform vnc:size=1600x1000 [project.tzk]\n"
                     "  kelvanepro -platform offscreen   (no window; for tests)\n");
        return 2;
    }
    kp::restartWithHugePageArenas(argv);
    kp::prepareProgramHeap();
    QApplication app(argc, argv);
    QApplication::setOrganizationName("ZRM");
    QApplication::setApplicationName("KelvanePro");
    // Dates are written dd/MM/yyyy with "/" whatever the user's locale.
    QLocale locale(QLocale::Vietnamese, QLocale::Vietnam);
    QLocale::setDefault(locale);
    // Qt's own dialogs and context menus speak Vietnamese as the program does, and the file lists give dates
    // and sizes in its form.
    kp::VietnameseQtTexts qtTexts;
    QApplication::installTranslator(&qtTexts);
    kp::VietnameseFileDialogs fileDialogs;
    app.installEventFilter(&fileDialogs);

    kp::QtNotifier notifier;
    ui::ScopedNotifier installed(notifier);
    kp::TerminationSignals tinHieuKetThuc;

    auto* splash = new kp::SplashWindow(QString::fromStdString(kp::LayPhienBanHienThi()));
    splash->show();
    QApplication::processEvents();

    kp::ShellOptions options;
    options.handOverSocket = kp::duongDanKenhTzkApp();
    kp::TFormMain main(options); // with the model views, the progress window and the project-information dialog
    delete splash;

    main.showMaximized();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const bool shown = main.FormShow(arguments);
    // A signal taken while the project opened ends the program here: the loop would not see it any more.
    if (kp::TerminationSignals::received()) return 0;
    if (!shown) return 1;
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    // Before anything may start a thread: every thread inherits the mask, so no termination signal reaches a
    // handler, the program's own or a library's; the program's own thread takes them (TerminationSignals).
    kp::TerminationSignals::blockInEveryThread();
    return ChuongTrinhChinh(argc, argv);
}
