// The run window's log reads without a sideways scroll at the window's own size: a failure sentence longer
// than the window wraps, and the time of a line too long for its 62 columns keeps a column of its own
// instead of running into the text.

#include "ShellFixture.h"

#include "analysis/design/DesignRun.h"
#include "analysis/design/ForceCombinationStep.h"
#include "app/shell/RunLogDelegate.h"
#include "app/shell/TFormTienTrinh.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <cstdlib>
#include <string>

namespace kp::test {
namespace {

// One row of the list as the window shows it: its text, its end, its rectangle in the list.
struct ShownRow {
    QString text, tail;
    QRect rect;
};

TEST(RunWindowText, LongLinesWrapAndTheTimeKeepsItsOwnColumn) {
    qapp();
    TFormTienTrinh w;
    design::RunLogLines log([] { return std::string("17:26:49"); });
    const std::string shortStep = "  + Chuẩn bị số liệu phân tích";
    const std::string longStep = "  + Xuất kết quả nội lực và thiết kế ra bảng tính tổng hợp (tệp .xlsx)";
    const std::string failure = "Không ghi được bảng kết quả tổng hợp vì tệp đang được một chương trình khác mở; "
                                "hãy đóng tệp rồi chạy lại phần tính toán.";
    const auto run = [&] {
        log.addchuoi(1, shortStep);
        log.addchuoi(1, longStep);
        log.addchuoi(5, failure);
        // A progress row rewritten in place, at last with a text longer than the window.
        log.addchuoi(7, "  Tổ hợp phần tử 1");
        QThread::msleep(50);
        log.addchuoi(7, design::DongLoiCauKien + failure);
    };
    std::vector<ShownRow> rows;
    bool sideways = true;
    int viewWidth = 0, rowWidth = 0;
    auto* poll = new QTimer(&w);
    QObject::connect(poll, &QTimer::timeout, [&] {
        auto* nhan = w.findChild<QPushButton*>("bt_nhan");
        if (nhan->isHidden()) return;
        poll->stop();
        QApplication::processEvents();
        QListWidget* list = w.ListBox1();
        sideways = list->horizontalScrollBar()->isVisible() || list->horizontalScrollBar()->maximum() > 0;
        viewWidth = list->viewport()->width();
        rowWidth = RunLogDelegate::rowWidth(*list);
        for (int r = 0; r < list->count(); ++r) {
            QListWidgetItem* item = list->item(r);
            rows.push_back({item->text(), item->data(RunLogDelegate::kDuoiDong).toString(), list->visualItemRect(item)});
        }
        if (const char* dir = std::getenv("KP_GRAB_DIR")) w.grab().save(QString(dir) + "/TFormTienTrinh-dai.png");
        nhan->click();
    });
    poll->start(10);
    w.showModal("Dự án - Tiến trình tính toán...", log, run);

    EXPECT_FALSE(sideways);
    ASSERT_EQ(rows.size(), 4u);
    const QFont font = w.ListBox1()->font();
    const int lineHeight = QFontMetrics(font).height();
    // The short step: its text and its time on one line.
    EXPECT_EQ(rows[0].text.toStdString(), shortStep);
    EXPECT_EQ(rows[0].tail.toStdString(), "17:26:49");
    EXPECT_LT(rows[0].rect.height(), 2 * lineHeight);
    // The long step: its text without the time, wrapped, every line of it left of the time.
    EXPECT_EQ(rows[1].text.toStdString(), longStep);
    EXPECT_EQ(rows[1].tail.toStdString(), "17:26:49");
    const RunLogDelegate::Placement step = RunLogDelegate::place(font, rowWidth, rows[1].text, rows[1].tail);
    EXPECT_GE(step.lines.size(), 2u);
    for (const QRect& line : step.lines) EXPECT_LT(line.right(), step.tail.left());
    EXPECT_LE(step.tail.right(), viewWidth);
    EXPECT_GE(rows[1].rect.height(), step.height);
    // The failure: wrapped within the list, as high as its lines.
    EXPECT_EQ(rows[2].text.toStdString(), failure);
    EXPECT_TRUE(rows[2].tail.isEmpty());
    const RunLogDelegate::Placement said = RunLogDelegate::place(font, rowWidth, rows[2].text, {});
    EXPECT_GE(said.lines.size(), 2u);
    for (const QRect& line : said.lines) EXPECT_LE(line.right(), viewWidth);
    EXPECT_GE(rows[2].rect.height(), static_cast<int>(said.lines.size()) * lineHeight);
    // The rewritten row grew with its text.
    EXPECT_EQ(rows[3].text.toStdString(), design::DongLoiCauKien + failure);
    EXPECT_GE(rows[3].rect.height(), 2 * lineHeight);
}

// A short term with a slash ("(P/H)") is never split over two lines, whatever the width the line wraps in;
// the words around it still wrap, and a path longer than a line still breaks.
TEST(RunWindowText, ASlashedTermStaysOnOneLineAtEveryWidth) {
    qapp();
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    const QString count = QString::fromStdString(design::DongSoCauKienPH) + QStringLiteral("9980");
    const QString member = QStringLiteral("  Cấu kiện DS I-T1-3: 2 mặt cắt không đủ khả năng chịu lực (P/H)");
    const QString path = QStringLiteral("   /home/ky-su/du-an/cong-trinh-cao-tang/ket-qua/lan-tinh-thu-hai/bang.xlsx");
    int wrapped = 0;
    for (int width = 120; width <= 700; ++width) {
        for (const QString& text : {count, member}) {
            const RunLogDelegate::Placement p = RunLogDelegate::place(font, width, text, {});
            ASSERT_EQ(p.texts.size(), p.lines.size());
            QString joined;
            for (const QString& line : p.texts) {
                EXPECT_FALSE(line.trimmed().endsWith(QStringLiteral("(P/")) ||
                             line.trimmed().endsWith(QStringLiteral("(P")))
                    << width << ": " << line.toStdString();
                EXPECT_FALSE(line.trimmed().startsWith(QStringLiteral("H)")) ||
                             line.trimmed().startsWith(QStringLiteral("/H)")))
                    << width << ": " << line.toStdString();
                joined += line;
            }
            EXPECT_EQ(joined, text) << width;
            if (p.texts.size() > 1)
                ++wrapped;
        }
        const RunLogDelegate::Placement p = RunLogDelegate::place(font, width, path, {});
        for (const QRect& line : p.lines)
            EXPECT_LE(line.right(), width) << width;
    }
    EXPECT_GT(wrapped, 0);
}

} // namespace
} // namespace kp::test
