#pragma once
// The drawing commands of the main window: the storey view ("Xem theo tầng" and the drawing items that preset
// its mode) with the drawings of the detail-drawing window (structural floor plan, foundation plan with the
// generation of footings and tie beams, beam and column drawings), "Thể hiện bản vẽ móng", "Xuất bản vẽ sang
// CAD" (the drawing of the active child window written to a DXF file), and the drawing on show drawn again
// after the member groups changed. They work over the window's services (ShellHost) only.

#include "app/shell/ShellHost.h"

namespace kp {

namespace input {
struct DisplayContext;
enum class KieuBanVe : int;
} // namespace input

// What the storey dialog chose besides the drawing and the storey.
struct TuyChonVeTheoTang {
    bool khoiTaoLai = false;   // the beam or column drawing data built anew rather than kept
    bool mongDonCoc = true;    // the foundation drawing is of single footings and pile caps
    bool phatSinhMong = false; // footings generated under the storey's columns first
    bool phatSinhGiang = false; // tie beams generated between the storey's footings first
};

class DrawingCommands {
public:
    // `w` must outlive the handlers added by addTo.
    explicit DrawingCommands(ShellHost& w) : m_w(w) {}

    // The handlers of "Xem theo tầng", the drawing items, "Sơ đồ kết cấu", "Thể hiện bản vẽ móng" and
    // "Xuất bản vẽ sang CAD".
    void addTo(CommandHandlers& h);

    // The storey view with the kind preset `kieu` (-1: the one remembered), then the drawing it chooses.
    void xemTheoTang(int kieu);
    // The drawing `kieu` of the storey `tang` into the detail window (the scheme is shown by the dialog's own
    // command and draws nothing here). False when nothing was drawn: the window, the drawing mode, the groups
    // and the library state are then as they were. That is so
    //   - for a beam or column drawing without a project file: the save is asked for, and none resulted;
    //   - for a drawing with nothing to show: a plan of a storey without beams or columns, a beam drawing of a
    //     storey without beams or without a beam shown, a column drawing of a building without columns; the
    //     user is told what is missing;
    //   - for a beam or column drawing whose design results are missing or no longer match the model
    //     (checkDesignResults), when the user answers No to drawing without them. Answered Yes, data built
    //     afresh has constructional steel only, kept data is drawn as it is, and the sheet's heading says so.
    //   - for a drawing the user cancelled in its progress window ("&Huỷ bỏ"): whatever it had drawn or changed
    //     (the window's figures, the drawing mode, the detailing data, the groups, the library state) is put
    //     back, and daHuy() is true. Footings and tie beams generated before a foundation plan stay.
    bool veTheoTang(input::DisplayContext& c, input::KieuBanVe kieu, int tang, const TuyChonVeTheoTang& tuyChon);
    // Whether the last storey drawing was cancelled by the user.
    bool daHuy() const { return m_daHuy; }
    // "Thể hiện bản vẽ móng": the dialog's choice of the foundation plan of the working plane's storey and the
    // footing details (beside the plan when it was just drawn).
    void miTheHienBVMongClick();
    // "Xuất bản vẽ sang CAD": the active child window's drawing written to a DXF file chosen by the user; an
    // existing file is overwritten only on Yes and never while another program holds it; the outcome is told.
    void midxftocad1Click();
    // After the member groups changed: the beam drawing on show (its storey's groups taken in again) or the
    // column drawing (the columns taken in and drawn anew for the working plane's storey) drawn again, only
    // while the drawing mode shows that kind; the project is then marked modified. With no beam group left
    // to show, the user is told and the beam drawing on show stays as it is. Cancelled by the user, the
    // drawing on show and the library state stay as they were.
    void veLaiBanVeDamTheoNhom();
    void veLaiBanVeCotTheoNhom();

private:
    ShellHost& m_w;
    bool m_daHuy = false;
};

} // namespace kp
