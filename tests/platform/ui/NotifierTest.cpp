/*
 * Checks that messages reach the recording notifier while a guard has it installed, and that
 * questions use up scripted answers before falling back to a default chosen by their buttons.
 */
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

using namespace ui;

TEST(Notifier, ScopedInstallRoutesMessagesAndRestoresDefault) {
    RecordingNotifier rec;
    {
        // The inner block ends the guard's life before the recorder's, so the recorded messages
        // can still be read afterwards.
        ScopedNotifier guard(rec);
        notifier().information("Thông báo", "File không tồn tại !");
        notifier().error("Thông báo", "Exception message = x");
    }
    notifier().information("Thông báo", "after the guard"); // goes to the default, not recorded
    ASSERT_EQ(rec.messages().size(), 2u);
    EXPECT_EQ(rec.messages()[0].kind, MessageKind::Information);
    EXPECT_EQ(rec.count("File không tồn tại !"), 1);
    EXPECT_TRUE(rec.contains("Exception message"));
    EXPECT_FALSE(rec.contains("after the guard"));
}

TEST(Notifier, QuestionsTakeScriptedAnswersThenTheSafeDefault) {
    RecordingNotifier rec;
    rec.scriptAnswer(Answer::Yes);
    EXPECT_EQ(rec.question("c", "Lưu?", Buttons::YesNoCancel), Answer::Yes);
    // The single scripted answer is spent, so the same question now gets Cancel.
    EXPECT_EQ(rec.question("c", "Lưu?", Buttons::YesNoCancel), Answer::Cancel);
    EXPECT_EQ(rec.question("c", "Xóa?", Buttons::YesNo), Answer::No);
    EXPECT_EQ(rec.question("c", "Đọc lại?", Buttons::AbortRetryIgnore), Answer::Abort);
    EXPECT_EQ(rec.question("c", "Đọc lại?", Buttons::RetryCancel), Answer::Cancel);
    EXPECT_EQ(rec.count("Lưu?"), 2);
}
