// Main-window commands of the utility menu's steel calculators: the beam-section and column-section
// calculators and the rebar area table. Each works on the system database alone, so it needs no open
// project and changes nothing of one.

#include "app/shell/CommandAreas.h"

#include "app/reinforcement/ui/TFormThuvienthepcot.h"
#include "app/reinforcement/ui/TFormThuvienthepdam.h"
#include "app/reinforcement/ui/TFormTraDienTichThep.h"

namespace kp {

void SteelCalculatorCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    h.insert({"miTinhtoanthepdam", [&w] { SteelCalculatorCommands(w).miTinhtoanthepdamClick(); }});
    h.insert({"miBangTraThep", [&w] { SteelCalculatorCommands(w).miBangTraThepClick(); }});
    h.insert({"miTinhtoanthepcot", [&w] { SteelCalculatorCommands(w).miTinhtoanthepcotClick(); }});
}

void SteelCalculatorCommands::miTinhtoanthepdamClick() {
    TFormThuvienthepdam dialog(m_w.HeThong().Files.TepHeThong, m_w.helpOpener(), m_w.dialogParent());
    dialog.exec();
}

void SteelCalculatorCommands::miBangTraThepClick() {
    TFormTraDienTichThep dialog(m_w.HeThong().Files.TepHeThong, m_w.dialogParent());
    dialog.exec();
}

void SteelCalculatorCommands::miTinhtoanthepcotClick() {
    TFormThuvienthepcot dialog(m_w.HeThong().Files.TepHeThong, m_w.helpOpener(), m_w.dialogParent());
    dialog.exec();
}

} // namespace kp
