// The arrangement of the document area's three child windows.

#include "app/shell/WindowLayout.h"

#include <cmath>
#include <initializer_list>

namespace kp {

namespace {

using TT = CuaSoCon::TrangThai;

// n / d to the nearest integer, halves to even.
int chia(double n, double d) { return static_cast<int>(std::nearbyint(n / d)); }

void khung(CuaSoCon& c, int left, int top, int width, int height) {
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
}

// A child window may not stand beside another unless this much room is left for it.
constexpr int kLe = 60;

// Used while FrmBanVe is minimised. Unless MacDinh is set, the caller has already dealt with a
// single open window, so Form3D and Form2D are here both open or both minimised.
void boCucMoHinh(BoCuaSoCon& w, int W, int H, bool& DaSapXep, bool MacDinh, bool Resize3D, bool Resize2D,
                 bool ResizeBanVe) {
    CuaSoCon& f3 = w.Form3D;
    CuaSoCon& f2 = w.Form2D;
    // ResizeBanVe counts as a default request here, as FrmBanVe is not open to be fitted: both
    // views return to normal state, half the width each.
    if (MacDinh || ResizeBanVe) {
        DaSapXep = false;
        f2.trangThai = f3.trangThai = TT::BinhThuong;
        khung(f2, chia(W, 2), 0, chia(W, 2), H);
        khung(f3, 0, 0, chia(W, 2), H);
        DaSapXep = true;
        return;
    }
    // The resized window keeps its width and the other takes the rest: with W 1000 and f3.width
    // 700, Form2D gets 300 from x = 700. At f3.width 940 the test 1000 > 1000 fails and nothing
    // moves.
    if (Resize3D && f3.active && W > f3.width + kLe) {
        khung(f2, f3.width, 0, W - f3.width, H);
        f3.height = H;
        f3.top = f3.left = 0;
    }
    if (Resize2D && f2.active && W > f2.width + kLe) {
        f2.top = 0;
        f3.width = W - f2.width;
        f2.height = f3.height = H;
        f3.top = f3.left = 0;
    }
}

void boCucBanVe(BoCuaSoCon& w, int W, int H, bool& DaSapXep, bool MacDinh, bool Resize3D, bool Resize2D,
                bool ResizeBanVe, bool V2, bool V3) {
    CuaSoCon& f3 = w.Form3D;
    CuaSoCon& f2 = w.Form2D;
    CuaSoCon& bv = w.FrmBanVe;
    if (MacDinh) {
        DaSapXep = false;
        f3.trangThai = f2.trangThai = bv.trangThai = TT::BinhThuong;
        // Form3D comes first because the next two frames read its rounded size. For 1000 x 900 it
        // is 250 x 300, Form2D lies below it from y = 300 with height 600, and FrmBanVe takes x =
        // 250 to 1000.
        khung(f3, 0, 0, chia(W, 4), chia(H, 3));
        khung(f2, 0, f3.height, f3.width, chia(2.0 * H, 3));
        khung(bv, f3.width, 0, chia(3.0 * W, 4), H);
        DaSapXep = true;
        return;
    }
    if (Resize3D && f3.active && V2 && W > f3.width + kLe) {
        khung(bv, f3.width, 0, W - f3.width, H);
        khung(f2, 0, f3.height, f3.width, H - f3.height);
        f3.top = f3.left = 0;
    }
    // With Form2D minimised, Form3D has the left column to itself at full height, even when
    // Form2D's own flag brought the call.
    if (((Resize3D && f3.active) || Resize2D) && !V2 && W > f3.width + kLe) {
        khung(bv, f3.width, 0, W - f3.width, H);
        f3.height = H;
        f3.top = f3.left = 0;
    }
    if (Resize2D && f2.active && V3 && W > f2.width + kLe) {
        khung(bv, f2.width, 0, W - f2.width, H);
        f3.width = f2.width;
        f3.height = H - f2.height;
        f2.left = 0;
        f3.top = f3.left = 0;
    }
    // Mirror case: Form3D is minimised, so Form2D fills the left column.
    if (((Resize2D && f2.active) || Resize3D) && !V3 && W > f2.width + kLe) {
        khung(bv, f2.width, 0, W - f2.width, H);
        f2.height = bv.height;
        f2.top = f2.left = 0;
    }
    if (ResizeBanVe && bv.active) {
        if (V3 && W > bv.width + kLe) {
            f3.width = W - bv.width;
            f3.top = f3.left = 0;
            bv.top = 0;
            bv.height = H;
        }
        if (V2) {
            if (V3 && W > bv.width + kLe) {
                // Form2D follows the width Form3D was given just above, so that block must run
                // first.
                f2.width = f3.width;
                f2.top = f3.height;
                f2.left = 0;
            } else if (!V3) {
                bv.top = 0;
                bv.height = H;
                khung(f2, 0, 0, W - bv.width, bv.height);
            }
        }
    }
}

} // namespace

void SapLaiCuaSo(BoCuaSoCon& w, int W, int H, bool& DaSapXepCuaSo, bool DangCheDoBanVe, bool MacDinh, bool Resize3D,
                 bool Resize2D, bool ResizeBanVe) {
    if (!DaSapXepCuaSo) return;
    if (!DangCheDoBanVe && w.FrmBanVe.open()) w.FrmBanVe.trangThai = TT::ThuNho;
    if (MacDinh) {
        if (DangCheDoBanVe) w.FrmBanVe.trangThai = TT::BinhThuong;
        else if (w.FrmBanVe.open()) w.FrmBanVe.trangThai = TT::ThuNho;
    }
    // Read only after the state changes above, so the count and the choice of layout see the new
    // states.
    const bool B = w.FrmBanVe.open(), V2 = w.Form2D.open(), V3 = w.Form3D.open();
    // A lone open window is maximised and its frame left alone. MacDinh skips this, since the
    // default layouts bring minimised windows back.
    if (!MacDinh && B + V2 + V3 == 1) {
        for (CuaSoCon* c : {&w.FrmBanVe, &w.Form2D, &w.Form3D})
            if (c->open()) c->trangThai = TT::PhongToHet;
        return;
    }
    // Chosen by whether FrmBanVe is open, not by the mode: minimised in drawing mode, it still
    // leaves the two-window layout.
    if (!B) boCucMoHinh(w, W, H, DaSapXepCuaSo, MacDinh, Resize3D, Resize2D, ResizeBanVe);
    else boCucBanVe(w, W, H, DaSapXepCuaSo, MacDinh, Resize3D, Resize2D, ResizeBanVe, V2, V3);
}

} // namespace kp
