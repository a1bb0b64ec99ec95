// The program itself: without a display it says what is missing and ends with a non-zero status; on the
// offscreen platform it starts and keeps running.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString program() { return QString::fromUtf8(KP_BINARY_DIR) + "/kelvanepro"; }

QProcessEnvironment privateEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("TMPDIR", home.path());
    return env;
}

TEST(ProgramStart, WithoutADisplayItSaysWhatIsMissing) {
    QTemporaryDir home;
    QProcess p;
    p.setProcessEnvironment(privateEnvironment(home));
    p.start(program(), {});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(p.exitCode(), 0);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains("DISPLAY")) << err.toStdString();
    EXPECT_TRUE(err.contains("scripts/run")) << err.toStdString();
}

TEST(ProgramStart, OnTheOffscreenPlatformItRuns) {
    QTemporaryDir home;
    QProcess p;
    p.setProcessEnvironment(privateEnvironment(home));
    p.start(program(), {"-platform", "offscreen"});
    ASSERT_TRUE(p.waitForStarted(20000));
    EXPECT_FALSE(p.waitForFinished(3000)) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.state(), QProcess::Running);
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
    }
}

} // namespace
