#pragma once
// The program's progress window (owned by the window given, as the main window owns it) noting, at the start of
// each stage of an output, the window it stands over (its transient parent) and whether its "Huỷ bỏ" answers.

#include "platform/ui/widgets/Tfrmtientrinh.h"

#include <QPushButton>
#include <QWindow>

#include <string>
#include <vector>

namespace report::test {

class WatchedProgress : public kp::Tfrmtientrinh {
public:
    using kp::Tfrmtientrinh::Tfrmtientrinh;

    struct Stage {
        QWindow* over;
        bool huyAnswers;
    };
    std::vector<Stage> stages;

    void begin(const std::string& caption, long long maximum) override {
        kp::Tfrmtientrinh::begin(caption, maximum);
        stages.push_back({windowHandle() ? windowHandle()->transientParent() : nullptr, Bt_Huy()->isEnabled()});
    }
};

} // namespace report::test
