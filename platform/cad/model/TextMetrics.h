#pragma once
// Text measurement for extents and picking. The renderer supplies one built on real font metrics; without
// it the document uses SimpleTextMetrics.

#include <memory>
#include <string_view>

namespace cad {

struct TextStyle;

// Sizes of a one-line text at height 1 (capital letter height), width factor 1, in drawing units.
struct TextBox {
    double width = 0.0;
    double ascent = 1.0;  // above the baseline
    double descent = 0.0; // below the baseline, positive
};

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // `text` is the displayed text (control codes already replaced); `font` the style's font name.
    virtual TextBox measure(std::string_view text, std::string_view font) const = 0;
    // Another object measuring as this one does, for another thread to use while this one is in use (a
    // metrics object may keep what it measured, for one thread at a time); null when none can be made.
    virtual std::unique_ptr<TextMetrics> forAnotherThread() const { return nullptr; }
    // Whether several threads may measure with this object at once.
    virtual bool sharedByThreads() const { return false; }
};

// Width 0.6 per character, ascent 1, descent 0.2: close to Arial for mixed text.
class SimpleTextMetrics final : public TextMetrics {
public:
    TextBox measure(std::string_view text, std::string_view font) const override;
    std::unique_ptr<TextMetrics> forAnotherThread() const override { return std::make_unique<SimpleTextMetrics>(); }
    bool sharedByThreads() const override { return true; }
};

} // namespace cad
