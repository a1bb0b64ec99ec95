// The dialog watches of the test helpers end with the test that set them.

#include "DialogTestSupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

namespace kp::input::test {
namespace {

// Runs a probe dialog under the given watch and tells how it closed.
int probe() {
    QDialog d;
    d.setObjectName("ProbeDialog");
    return d.exec();
}

// The first of these two tests leaves a long rejecting watch behind; the second, which runs after it, opens a
// dialog that only its own watch may answer.
TEST(DialogWatches, ARejectingWatchIsLeftRunningAtTheEndOfItsTest) {
    ensureApplication();
    rejectModalsFor(60000, std::make_shared<int>(0));
    SUCCEED();
}

TEST(DialogWatches, TheNextTestsDialogIsAnsweredByItsOwnWatchOnly) {
    ensureApplication();
    onModal("ProbeDialog", [](QDialog* d) { d->accept(); });
    EXPECT_EQ(probe(), QDialog::Accepted);
}

// A watch whose dialog never appeared fails the test that set it when that test ends, not a later one, and
// then acts no more.
TEST(DialogWatches, AWatchWhoseDialogNeverAppearedFailsAtTheEndOfItsTest) {
    ensureApplication();
    auto answered = std::make_shared<bool>(false);
    EXPECT_NONFATAL_FAILURE(
        {
            onModal("ProbeDialog", [answered](QDialog* d) {
                *answered = true;
                d->accept();
            });
            detail::endWatches();
        },
        "dialog ProbeDialog did not appear");
    rejectModalsFor(200, std::make_shared<int>(0));
    EXPECT_EQ(probe(), QDialog::Rejected);
    EXPECT_FALSE(*answered);
}

} // namespace
} // namespace kp::input::test
