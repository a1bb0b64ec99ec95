#pragma once
// CommandItems that remember the last enabled state and image of each item, the caption it is given and
// the entries of the load-case chooser.

#include "app/project/CommandState.h"

#include <map>
#include <string>
#include <vector>

namespace kp::test {

class RecordingCommandItems : public CommandItems {
public:
    void setItemEnabled(const std::string& item, bool enabled) override { enabled_[item] = enabled; }
    std::string caption() const override { return captionText; }
    void clearLoadCases() override { loadCases.clear(); }
    void addLoadCase(const std::string& name) override { loadCases.push_back(name); }
    void setCurrentLoadCase(int index) override { currentLoadCase = index; }
    void setItemImage(const std::string& item, int image) override { images[item] = image; }

    // 1 enabled, 0 disabled, -1 never set.
    int state(const std::string& item) const {
        auto it = enabled_.find(item);
        return it == enabled_.end() ? -1 : (it->second ? 1 : 0);
    }
    bool touched(const std::string& item) const { return enabled_.count(item) != 0; }
    std::size_t touchedCount() const { return enabled_.size(); }
    void forget() { enabled_.clear(); }

    std::string captionText = "Kelvane Pro - Phiên bản 5.201215";
    std::vector<std::string> loadCases;
    int currentLoadCase = -1;
    std::map<std::string, int> images;

private:
    std::map<std::string, bool> enabled_;
};

} // namespace kp::test
