// Main-window commands of the utility menu's steel calculators: the beam-section and column-section
// calculators and the rebar area table. Each works on the system database alone, so it needs no open
// project and changes nothing of one.

#include "app/shell/TFormMain.h"

#include "app/reinforcement/ui/TFormThuvienthepcot.h"
#include "app/reinforcement/ui/TFormThuvienthepdam.h"
#include "app/reinforcement/ui/TFormTraDienTichThep.h"

namespace kp {

void TFormMain::addSteelCalculatorCommands(CommandHandlers& h) {
    h.insert({"miTinhtoanthepdam", [this] { miTinhtoanthepdamClick(); }});
    h.insert({"miBangTraThep", [this] { miBangTraThepClick(); }});
    h.insert({"miTinhtoanthepcot", [this] { miTinhtoanthepcotClick(); }});
}

void TFormMain::miTinhtoanthepdamClick() {
    TFormThuvienthepdam dialog(m_heThong.Files.TepHeThong, helpOpener(), this);
    dialog.exec();
}

void TFormMain::miBangTraThepClick() {
    TFormTraDienTichThep dialog(m_heThong.Files.TepHeThong, this);
    dialog.exec();
}

void TFormMain::miTinhtoanthepcotClick() {
    TFormThuvienthepcot dialog(m_heThong.Files.TepHeThong, helpOpener(), this);
    dialog.exec();
}

} // namespace kp
