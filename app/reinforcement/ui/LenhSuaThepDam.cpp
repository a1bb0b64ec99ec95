/*
 * Connects the beam editor's window to the headless editing operations. Installation fills the
 * window's command hooks and the shape buttons' click signals. Nearly all commands then take one
 * path: read the controls, run the operation on a context built over them, write the controls back
 * and redraw both views. A click on the elevation may go on to open a dialog, chosen by the result
 * of that path. The hooks share one small state object owned by the window.
 */
#include "app/reinforcement/ui/LenhSuaThepDam.h"

#include "app/reinforcement/SuaThepDam.h"
#include "app/reinforcement/ui/BeamEditorDialogs.h"
#include "app/reinforcement/ui/TFormNhapThepDam.h"
#include "platform/cad/model/Pick.h"
#include "platform/cad/render/Viewport.h"
#include "platform/cad/view/CadView.h"

#include <QToolButton>

namespace kp::reinforcement {

namespace {

// What the commands keep besides the window's state: the library state and the remembered set-up values.
struct TrangThaiLenh : QObject {
    // Parented to the window, so Qt deletes it together with the window and the raw pointer held
    // by the hooks stays valid until then. It only refers to the two values and does not own them.
    TrangThaiLenh(QObject* parent, kp::drawing::LibraryState& s, TDLfrmSHT& dl)
        : QObject(parent), state(s), DLfrmSHT(dl) {}
    kp::drawing::LibraryState& state;
    TDLfrmSHT& DLfrmSHT;
};

// Gives null both when no child has that name and when the child is of another type.
template <class W>
W* con(TFormNhapThepDam& f, const char* name) {
    return f.findChild<W*>(QLatin1String(name));
}

// Runs `lenh` on the window's state with the controls read before and written after; the views are redrawn.
template <class Lenh>
auto chay(TFormNhapThepDam& f, Lenh lenh) {
    // The operation changes this local copy, and the user sees nothing of it until GhiDieuKhien.
    // The callable must return a value, as its result is stored; that is why wrappers around
    // operations without a useful result end in "return true".
    DieuKhienThep dk = f.DocDieuKhien();
    BoiCanhSuaThep c = f.boiCanh(dk);
    auto kq = lenh(c);
    f.GhiDieuKhien(dk);
    f.VDVe()->redraw();
    f.VDMC()->redraw();
    return kq;
}

void bamChuot(TFormNhapThepDam& f, TrangThaiLenh& s, double X, double Y) {
    cad::CadView* v = f.VDVe();
    // The click and the entities go through the same viewport mapping, so the aperture is compared
    // on the screen and catches equally well at every zoom.
    auto pick = [v, X, Y](const std::function<bool(const cad::Entity&)>& skip) {
        const cad::Viewport& vp = v->viewport();
        return cad::pickEntity(v->document(), [&vp](const cad::Point3& p) { return vp.toScreen(p); },
                               vp.toScreen({X, Y, 0}), v->pickAperture, skip);
    };
    // While a new bar's points are entered the click only records the snapped x; the controls stay.
    if (f.chon().CheDoNhapDiem) {
        // A throwaway set of controls that only completes the context. Going through chay here
        // would write the controls back on each point.
        DieuKhienThep dk;
        BoiCanhSuaThep c = f.boiCanh(dk);
        VDVeLeftMouseButtonDown(c, X, Y, pick);
        v->redraw();
        return;
    }
    // The path is finished before any dialog opens, so the controls and views already show the new
    // pick behind the modal window.
    const KetQuaClick kq = chay(f, [&](BoiCanhSuaThep& c) { return VDVeLeftMouseButtonDown(c, X, Y, pick); });
    Kdamlt* dam = f.damVe();
    if (dam == nullptr) return;
    if (kq == KetQuaClick::MoThepDai) {
        TfrmThepDai d(v->document(), f.chon().DimThepDaiChon, *dam, &f);
        d.exec();
        v->redraw();
    } else if (kq == KetQuaClick::MoDienTich) {
        // The context of the click ended with chay, so a new one is built from the controls as
        // they now stand. It stays in use after the dialog, for GhiDienTich.
        DieuKhienThep dk = f.DocDieuKhien();
        BoiCanhSuaThep c = f.boiCanh(dk);
        const std::optional<DienTichChon> dt = DienTichDangChon(c);
        if (!dt) return;
        TfrmDTThepdam d(dam->ThongSoThietKe, *dt, &f);
        if (d.exec() != QDialog::Accepted) return;
        // When the write is refused, the selection, the running command and the drawing are left
        // as they are.
        if (!GhiDienTich(c, d.ThongSo(), d.DienTich(), s.state)) return;
        // The selected bar and the running command belong to the arrangement before the change, so
        // both are dropped before the beam is drawn again.
        f.setThepDangChon(cad::kNoHandle);
        v->cancelCommand();
        f.VeLaiDamDangChon();
    }
}

} // namespace

void CaiDatLenhSuaThep(TFormNhapThepDam& f, kp::drawing::LibraryState& state, TDLfrmSHT& DLfrmSHT) {
    auto* s = new TrangThaiLenh(&f, state, DLfrmSHT);
    LenhNhapThep& l = f.lenh();
    l.VDVeMouseDown = [s](TFormNhapThepDam& w, Qt::MouseButton b, double X, double Y) {
        if (b == Qt::LeftButton) bamChuot(w, *s, X, Y);
    };
    l.NhapMoi = [](TFormNhapThepDam& w) {
        // A second press during a running command is ignored, so it cannot restart an entry half
        // way.
        if (w.chon().DangChayLenh) return;
        w.VDVe()->cancelCommand();
        w.VDVe()->setMousePointer(10);
        chay(w, [&](BoiCanhSuaThep& c) { return BtnNhapMoiClick(c, *w.VDVe()); });
    };
    l.CapNhat = [](TFormNhapThepDam& w) { chay(w, [](BoiCanhSuaThep& c) { return BtnUpdateClick(c); }); };
    l.DichThepLen = [](TFormNhapThepDam& w) { chay(w, [](BoiCanhSuaThep& c) { return miDichThepLenClick(c); }); };
    l.DichThepXuong = [](TFormNhapThepDam& w) {
        chay(w, [](BoiCanhSuaThep& c) { return miDichThepXuongClick(c); });
    };
    l.XoaThep = [](TFormNhapThepDam& w) { chay(w, [](BoiCanhSuaThep& c) { return BtnXoaClick(c); }); };
    l.XoaToanBoThep = [](TFormNhapThepDam& w) {
        chay(w, [](BoiCanhSuaThep& c) { return tbXoaToanBoThepClick(c); });
    };
    l.ThietLap = [s](TFormNhapThepDam& w) {
        // The dialog writes through these references on OK, so the set-up values must be taken
        // from DLfrmSHT after exec and not before. Cancel returns without touching the controls.
        TfrmSHT d(s->DLfrmSHT, w.trangThai().UDai1, w.trangThai().UDai2, &w);
        if (d.exec() != QDialog::Accepted) return;
        const ThongSoThietLapDai p = thongSoThietLap(s->DLfrmSHT);
        chay(w, [&](BoiCanhSuaThep& c) {
            BtnThietLapClick(c, p);
            return true;
        });
    };

    // The shape buttons prepare the hook and bend lengths.
    const struct {
        const char* name;
        int dang;
    } nut[] = {{"btnKU", kThang}, {"btnUDT", kUonDauTrai}, {"btnUDP", kUonDauPhai}, {"btnU2D", kUonHaiDau},
               {"btnVB", kVaiBo}};
    for (const auto& n : nut) {
        auto* b = con<QToolButton>(f, n.name);
        // A window without this button still gets the others connected.
        if (b == nullptr) continue;
        // Copied out because the connection outlives the local table that n refers to.
        const int dang = n.dang;
        QObject::connect(b, &QToolButton::clicked, s, [&f, dang] {
            chay(f, [dang](BoiCanhSuaThep& c) {
                // The straight and kVaiBo shapes need only the controls, while the bent ones need
                // the whole context and the shape itself: btnUDT, for example, ends in btnUonClick
                // with kUonDauTrai.
                if (dang == kThang) btnKUClick(c.dk);
                else if (dang == kVaiBo) btnVBClick(c.dk);
                else btnUonClick(c, dang);
                return true;
            });
        });
    }
}

} // namespace kp::reinforcement
