/*
 * Forwards to the platform notifier, which takes caption before text.
 */
#include "shared/util/ThongBao.h"

#include "platform/ui/Notifier.h"

namespace kp {

void ThongBao(const std::string& text, const std::string& caption) { ui::notifier().warning(caption, text); }

} // namespace kp
