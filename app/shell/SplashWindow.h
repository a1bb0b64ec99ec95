#pragma once
// The start-up window: borderless, 550 x 340, centred, a picture with the program's name and version,
// shown while the long-lived windows are made.

#include <QWidget>

namespace kp {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(const QString& version, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_version;
};

} // namespace kp
