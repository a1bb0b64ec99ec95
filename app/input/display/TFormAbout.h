#pragma once
// "Thông tin về chương trình": the program's name, purpose, version and team as scrolling credits.

#include <QDialog>
#include <QStringList>
#include <QWidget>

class QTimer;

namespace kp::input {

// Lines of text scrolling upwards one pixel every 50 ms, white "Tahoma" 12 px on RGB 56, 112, 168; the
// lines come back from the bottom once they have all passed.
class ScrollingCredits : public QWidget {
public:
    explicit ScrollingCredits(QWidget* parent = nullptr);
    void setLines(const QStringList& lines);
    const QStringList& lines() const { return m_lines; }
    QTimer* timer() const { return m_timer; }
    int offset() const { return m_offset; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void step();
    QStringList m_lines;
    QTimer* m_timer;
    int m_offset = 0;
};

class TFormAbout : public QDialog {
public:
    // `phienBan`: the program's full version text (LayPhienBanDayDu).
    explicit TFormAbout(const QString& phienBan, QWidget* parent = nullptr);
    ScrollingCredits* credits() const { return m_credits; }

private:
    ScrollingCredits* m_credits;
};

} // namespace kp::input
