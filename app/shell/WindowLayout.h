#pragma once
// The arrangement of the three child windows of the document area (the 3D view, the 2D view and the
// detail-drawing window) as a calculation on their sizes and states, with no window: the main window reads
// its child windows into a CuaSoCon each, calls SapLaiCuaSo and applies the result.

namespace kp {

// One child window: its frame in pixels of the document area and its state.
struct CuaSoCon {
    enum class TrangThai { BinhThuong, ThuNho, PhongToHet }; // normal, minimised, maximised
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    TrangThai trangThai = TrangThai::BinhThuong;
    bool active = false;
    // "Open" is every state but minimised.
    bool open() const { return trangThai != TrangThai::ThuNho; }
};

struct BoCuaSoCon {
    CuaSoCon Form3D;
    CuaSoCon Form2D;
    CuaSoCon FrmBanVe;
};

// Rearranges the windows for the document area's width W and height H. `DaSapXepCuaSo` allows it at all
// and is kept (set again after a default layout); `DangCheDoBanVe` selects the drawing layout's minimising
// and restoring of the drawing window. MacDinh asks for the default layout of the current mode; otherwise
// the flag of the window that was resized decides which partial adjustment runs. Sizes that are halved,
// quartered or divided by three are rounded to the nearest pixel, halves to even.
void SapLaiCuaSo(BoCuaSoCon& w, int W, int H, bool& DaSapXepCuaSo, bool DangCheDoBanVe, bool MacDinh, bool Resize3D,
                 bool Resize2D, bool ResizeBanVe);

} // namespace kp
