// Node and member loads of one load case in the 3D view and in the working plane, their eraser and the
// redraw of all loads with the view captions.
//
// The scales of a pass are fixed before anything is drawn, from the whole case: the point reference is
// the larger of the case's stored MaxTTTT and its largest point or node load, the distributed reference
// the larger of MaxTTPB and the largest merged distributed value. So the figures do not depend on the
// order in which members are drawn, and drawing writes nothing into the project.

#include "app/view/results/ResultGraphics.h"

#include "app/project/io/ProjectTables.h"
#include "shared/model/NameIndex.h"
#include "app/view/PlaneHelpers.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "app/view/ViewHost.h"
#include "app/view/results/LoadSymbols.h"
#include "app/view/results/MemberLoadMerge.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kp {

namespace {

constexpr double kDaiTaiNut = 1650;   // drawing units of the case's largest node load
constexpr double kDaiTaiThanh = 1350; // drawing units of the case's largest member load

// Largest absolute values of one load case. They are kept apart because point and distributed
// loads are scaled independently of each other.
struct ThamChieuTai {
    double tapTrung = 0; // point and node loads
    double phanBo = 0;   // distributed loads
};

// Finds both references for case ith, which must be a valid index. When gop is given, it also
// receives the merged loads, one list per member in the order of MangThanh, so that drawing need
// not merge again; when it is null, the merge goes into a scratch list.
ThamChieuTai tinhThamChieu(const Model& m, int ith, std::vector<KArrTaiThanhVe>* gop) {
    ThamChieuTai r;
    const TTruonghoptai& ca = m.DsTruongHopTai[static_cast<size_t>(ith)];
    r.tapTrung = std::fabs(ca.MaxTTTT);
    r.phanBo = std::fabs(ca.MaxTTPB);
    // Forces and moments of the nodes feed one common reference, so a large moment also shortens
    // the force arrows. Nodes whose list does not reach this case count as unloaded.
    for (const T3DPoint& n : m.MangNut) {
        if (ith >= static_cast<int>(n.TT.size())) continue;
        const TTaiNut& t = n.TT[static_cast<size_t>(ith)];
        for (double v : {t.fx, t.fy, t.fz, t.mx, t.my, t.mz}) r.tapTrung = std::max(r.tapTrung, std::fabs(v));
    }
    // Sized for all members, including those skipped below, so that gop can be indexed with the
    // member's own index.
    if (gop) gop->assign(m.MangThanh.size(), {});
    KArrTaiThanhVe tam;
    for (size_t i = 0; i < m.MangThanh.size(); ++i) {
        const TGraphLine& t = m.MangThanh[i];
        if (ith >= static_cast<int>(t.TT.size())) continue;
        KArrTaiThanhVe& g = gop ? (*gop)[i] : tam;
        GopTaiThanh(t.TT[static_cast<size_t>(ith)], g);
        for (const TTaiThanhVe& e : g)
            for (const TVTtai& s : e.ArrGTTai) {
                // Kinds from 131 up are distributed and may have different values left and right
                // of a station, so both count. A point load carries its value in GiaTriTrai alone.
                if (e.KieuTai >= 131)
                    r.phanBo = std::max({r.phanBo, std::fabs(s.GiaTriTrai), std::fabs(s.GiaTriPhai)});
                else
                    r.tapTrung = std::max(r.tapTrung, std::fabs(s.GiaTriTrai));
            }
    }
    return r;
}

// The head axis of a merged kind, by view and by the member's direction class (table of the drawings).
int phuongTai(int kieu, int parallel, bool ve3D, view2d::Mp mp) {
    // Turns the direction class into a table column: classes 1, 2 and 3 use the first three, and
    // everything else the last. For example kind 2 on a member of class 3 reads column 2 of {3, 3,
    // 1, 0} and gets axis 1.
    const int cot = parallel == 1 ? 0 : parallel == 2 ? 1 : parallel == 3 ? 2 : 3;
    const bool yz = !ve3D && mp != view2d::Mp::XZ && mp != view2d::Mp::XY;
    auto chon = [cot](std::array<int, 4> a) { return a[static_cast<size_t>(cot)]; };
    switch (kieu) {
    case 1: case 4: case 131: return chon({1, 2, 3, 0});
    case 2: case 5: case 132: return chon({3, 3, 1, 0});
    case 3: case 6: return chon({2, 1, 2, 0});
    case 133: return ve3D ? chon({2, 1, 2, 1}) : chon({2, 1, 2, 0});
    case 7: return ve3D ? 1 : yz ? chon({1, 1, 2, 1}) : chon({1, 1, 1, 0});
    case 8: return ve3D ? 2 : yz ? chon({2, 2, 2, 1}) : chon({2, 2, 2, 0});
    case 9: return ve3D ? 3 : yz ? chon({3, 3, 3, 1}) : chon({3, 3, 3, 0});
    case 10: return ve3D ? 1 : chon({1, 1, 1, 0});
    case 11: return ve3D ? 2 : chon({2, 2, 2, 0});
    case 12: return ve3D ? 3 : chon({3, 3, 3, 0});
    case 141: return 1;
    case 142: return 2;
    case 143: return 3;
    default: return 0;
    }
}

// Returns a reference, so callers can shift the chosen coordinate in place. Any axis other than 1
// or 2 means z.
double& toaDo(KDiem& p, int truc) { return truc == 1 ? p.x : truc == 2 ? p.y : p.z; }

// What one drawing pass shares between members. It refers to the model and the name index without
// owning them, so both must outlive it. The two scales start at 0, which veMotThanh takes as
// nothing to draw for that group of loads.
struct BoiCanh {
    TDoHoa& doHoa;
    const Model& m;
    const NameIndex& nut;
    KieuVeKyHieu kieu;
    ViewControl* vd3D;
    ViewControl* vd2D;
    bool Ve3D;
    bool ve2d;
    view2d::Mp mp;
    double c = 0;       // the plane's coordinate
    bool coMatPhang = false;
    double tol = 0;
    double tlTapTrung = 0; // drawing units per force unit of point loads
    double tlPhanBo = 0;   // of distributed loads
    bool veChu = false;    // value texts in the plane
};

// Draws the merged loads of member idThanh.
void veMotThanh(const BoiCanh& b, int idThanh, const KArrTaiThanhVe& gop, bool VeTai) {
    const TGraphLine& t = b.m.MangThanh[static_cast<size_t>(idThanh)];
    const HinhHocThanh h = hinhHocThanh(b.m, b.nut, idThanh, b.kieu.HSmm);
    if (!h.ok) return; // a member without length or with a missing end node
    bool trong2D = false;
    // A member belongs to the working plane only when both of its end nodes lie on it within the
    // tolerance; one that merely crosses the plane is left out. The h.ok test comes first because
    // the node indices found here are used without a further check.
    if (b.ve2d && b.coMatPhang) {
        const int a = b.nut(t.StartPoint), e = b.nut(t.StopPoint);
        trong2D = std::fabs(view2d::ngang(b.mp, b.m.MangNut[static_cast<size_t>(a)]) - b.c) <= b.tol &&
                  std::fabs(view2d::ngang(b.mp, b.m.MangNut[static_cast<size_t>(e)]) - b.c) <= b.tol;
    }
    const bool ve3 = b.Ve3D;
    if (!ve3 && !trong2D) return;
    const int ten = t.Ten;

    // The point of the member at relative position x and that point moved by `lech` along the direction of
    // kind `kieu` (local axis k for the local kinds, global axis for the others).
    auto diem = [&](int kieu, double x, double lech, KDiem& dau) {
        KDiem D1, D2, D3, D4;
        const bool cucBo = kieu <= 6 || (kieu >= 131 && kieu <= 133);
        // Reduces each kind to axis 1, 2 or 3. Kind 5 gives (5 - 1) % 3 + 1 = 2, kind 11 gives (11
        // - 7) % 3 + 1 = 2, and 133 and 143 both give 3 from their last digit.
        const int truc = kieu <= 6 ? (kieu - 1) % 3 + 1 : kieu <= 12 ? (kieu - 7) % 3 + 1 : kieu % 10;
        // The shift goes in only on the load's own local axis. For global kinds all three shifts
        // are 0, and the move is applied afterwards to a copy of D4, the unshifted point on the
        // member.
        Laydiem123(h, 0, x, cucBo && truc == 1 ? lech : 0, cucBo && truc == 2 ? lech : 0, cucBo && truc == 3 ? lech : 0,
                   D1, D2, D3, D4);
        if (cucBo) {
            dau = truc == 1 ? D1 : truc == 2 ? D2 : D3;
        } else {
            dau = D4;
            toaDo(dau, truc) += lech;
        }
        return D4;
    };

    for (const TTaiThanhVe& e : gop) {
        const int k = e.KieuTai;
        const int pt3 = phuongTai(k, t.Parallel, true, b.mp);
        const int pt2 = phuongTai(k, t.Parallel, false, b.mp);
        if (k >= 1 && k <= 12) {
            if (b.tlTapTrung <= 0) continue;
            // Kinds 4 to 6 and 10 to 12 get the same symbol style that veTaiNut uses for nodal
            // moments.
            const int kieuVe = (k >= 4 && k <= 6) || k >= 10 ? 1 : 0;
            for (const TVTtai& s : e.ArrGTTai) {
                const double v = s.GiaTriTrai;
                if (std::fabs(v) <= kDungSaiTai) continue;
                KDiem duoi;
                // The tail is moved against the sign of the load, so the symbol runs from the tail
                // to the member. With a reference of 50 and a user factor of 1 the scale is 1350 /
                // 50 = 27, and a load of 20 puts the tail at -540.
                const KDiem dau = diem(k, s.ToaDo, -v * b.tlTapTrung, duoi);
                if (k == 3 || k == 6) duoi.y -= 2 * v;
                if (ve3)
                    DrawLoad(b.vd3D->document(), b.kieu, duoi, dau, kieuVe, pt3, 1, v, k, ten, true, VeTai, false);
                if (trong2D)
                    DrawLoad(b.vd2D->document(), b.kieu, duoi, dau, kieuVe, pt2, 1, v, k, ten, false, VeTai, b.veChu);
            }
            continue;
        }
        if (k < 131 || (k > 133 && k < 141) || k > 143 || b.tlPhanBo <= 0) continue;
        const int trucKiem = k == 133 ? 2 : k % 10; // coordinate compared by the outline test
        // Decides whether the outline between two stations is worth a line. For 131 and 132 the
        // values alone decide: a stretch that leaves one station at 0 and reaches the next at 0
        // would lie on the member and is dropped. The other kinds are also drawn when the compared
        // coordinate changes.
        auto vaoDuong = [&](const KDiem& truoc, const KDiem& nay, double Rtruoc, double Li) {
            if (k == 131 || k == 132) return std::fabs(Rtruoc) > 1e-6 || std::fabs(Li) > 1e-6;
            // Copies, because toaDo needs points it may modify.
            KDiem a = truoc, c2 = nay;
            return std::fabs(toaDo(c2, trucKiem) - toaDo(a, trucKiem)) >= 1e-5 || std::fabs(Li) >= 1e-5;
        };
        // Puts an outline line on the layer that XoaToanBoTaiTrongNew filters by, and tags it with
        // the member and load kind it came from. A line left off this layer would survive the next
        // redraw.
        auto gan = [&](cad::Document& doc, cad::Entity& ln) {
            doc.setLayer(ln, "1THT");
            ln.xdata.addInt32("TaiThanh", ten);
            ln.xdata.addInt32("KieuTai", k);
        };
        KDiem truoc3, truoc2;
        for (size_t i = 0; i < e.ArrGTTai.size(); ++i) {
            const TVTtai& s = e.ArrGTTai[i];
            // A station gets a single arrow even where the load jumps, and it shows the side with
            // the larger absolute value. With 10 on the left and -15 on the right the arrow is
            // drawn for -15; on a tie the right value wins.
            const double w = std::fabs(s.GiaTriPhai) >= std::fabs(s.GiaTriTrai) ? s.GiaTriPhai : s.GiaTriTrai;
            KDiem duoiW, duoiL, duoiR;
            const KDiem dau = diem(k, s.ToaDo, -w * b.tlPhanBo, duoiW);
            // The left tail closes the outline coming from the previous station and the right tail
            // starts the one to the next. Keeping them apart lets the outline step where the value
            // jumps.
            diem(k, s.ToaDo, -s.GiaTriTrai * b.tlPhanBo, duoiL);
            diem(k, s.ToaDo, -s.GiaTriPhai * b.tlPhanBo, duoiR);
            if (ve3) DrawLoad(b.vd3D->document(), b.kieu, duoiW, dau, 0, pt3, 1, w, k, ten, true, VeTai, false);
            if (trong2D) DrawLoad(b.vd2D->document(), b.kieu, duoiW, dau, 0, pt2, 1, w, k, ten, false, VeTai, b.veChu);
            const double Rtruoc = i > 0 ? e.ArrGTTai[i - 1].GiaTriPhai : 0;
            if (ve3) {
                if (i > 0 && vaoDuong(truoc3, duoiL, Rtruoc, s.GiaTriTrai)) {
                    cad::Document& d3 = b.vd3D->document();
                    gan(d3, d3.addLine({truoc3.x, truoc3.y, truoc3.z}, {duoiL.x, duoiL.y, duoiL.z}));
                }
                truoc3 = duoiR;
            }
            if (trong2D) {
                if (i == 0) {
                    truoc2 = duoiW;
                } else if (VeTai && vaoDuong(truoc2, duoiL, Rtruoc, s.GiaTriTrai)) {
                    cad::Document& d2 = b.vd2D->document();
                    gan(d2, VeDuongNoiTaiThanh(d2, truoc2, duoiL, b.doHoa.Cp.Plane, b.doHoa.Cp.Plane, t.Parallel, "1THT"));
                }
                if (i > 0) truoc2 = duoiR;
            }
        }
    }
}

BoiCanh boiCanh(TDoHoa& doHoa, const NameIndex& nut, ViewControl* vd3D, ViewControl* vd2D, bool Ve3D, bool ve2d) {
    ProjectTables& pt = doHoa.project();
    // A view takes part only when the caller asks for it, its control exists and it is currently
    // showing loads. The fields are filled by position, so their order in BoiCanh matters here.
    BoiCanh b{doHoa, pt.model, nut, {doHoa.Cp.Plane, doHoa.HS.HSmm, pt.CongTrinh.CaoChu}, vd3D, vd2D,
              Ve3D && vd3D && doHoa.HienThiSoDo3D == eTheHienSoDo::eTaiTrong,
              ve2d && vd2D && doHoa.HienThiSoDo2D == eTheHienSoDo::eTaiTrong, view2d::matPhang(doHoa.Cp)};
    // One drawing unit expressed in model units, since coordinates are multiplied by HSmm for
    // drawing. With HSmm = 1000 the tolerance is 0.001.
    b.tol = doHoa.HS.HSmm > 0 ? 1.0 / doHoa.HS.HSmm : 0;
    b.coMatPhang = b.mp != view2d::Mp::None;
    if (b.coMatPhang) {
        // A plane whose coordinate cannot be found must not stop the pass. Clearing coMatPhang
        // keeps member loads out of the plane view while the 3D view is still drawn.
        try {
            b.c = view2d::toaDoMatPhang(pt.model, doHoa.Cp);
        } catch (const std::out_of_range&) {
            b.coMatPhang = false;
        }
    }
    b.veChu = doHoa.HienThi() == eKieuHienThi::eGiaTriTaiTrong;
    return b;
}

bool coTrangThaiTai(const TDoHoa& d) {
    return d.HienThiSoDo2D == eTheHienSoDo::eTaiTrong || d.HienThiSoDo3D == eTheHienSoDo::eTaiTrong;
}

// Node loads of the nodes at `nodes` (indices; every node when null).
void veTaiNut(TDoHoa& doHoa, int ith, const std::vector<int>* nodes, ViewControl* vd3D, ViewControl* vd2D, bool Ve3D,
              bool ve2d, bool VeTai, bool VeTextTai, const ThamChieuTai& tc) {
    const Model& m = doHoa.project().model;
    const NameIndex nut(m.MangNut);
    const BoiCanh b = boiCanh(doHoa, nut, vd3D, vd2D, Ve3D, ve2d);
    // The reference is a divisor in the scale below, so a case without any point load has to leave
    // here.
    if ((!b.Ve3D && !b.ve2d) || tc.tapTrung <= 0) return;
    // Drawing units per unit of load, times the user's factor. With a largest value of 100 and a
    // factor of 1 this is 16.5, so a load of 40 is drawn 660 long.
    const double hs = kDaiTaiNut / tc.tapTrung * doHoa.host().TyLeTaiTapTrung();
    const double HSmm = doHoa.HS.HSmm;
    const size_t count = nodes ? nodes->size() : m.MangNut.size();
    for (size_t k = 0; k < count; ++k) {
        const size_t i = nodes ? static_cast<size_t>((*nodes)[k]) : k;
        // A listed index may be negative or beyond the model; such entries are skipped and the
        // rest are still drawn.
        if ((nodes && (*nodes)[k] < 0) || i >= m.MangNut.size()) continue;
        const T3DPoint& n = m.MangNut[i];
        if (n.show == 'K' || ith >= static_cast<int>(n.TT.size())) continue; // no entry: unloaded
        const KDiem P{n.x * HSmm, n.y * HSmm, n.z * HSmm};
        const bool trong2D = b.ve2d && ResultGraphics::KiemTraNutThuoc2D(doHoa, static_cast<int>(i));
        const TTaiNut& L = n.TT[static_cast<size_t>(ith)];
        const double gt[6] = {L.fx, L.fy, L.fz, L.mx, L.my, L.mz};
        for (int c = 0; c < 6; ++c) {
            if (std::fabs(gt[c]) <= kDungSaiTai) continue;
            const bool momen = c >= 3;
            // The six components are three forces and then three moments about the same axes, so c
            // = 4, the moment my, maps to axis 2.
            const int truc = c % 3 + 1;
            KDiem T = P;
            // The tail of a force lies against its sign, so the arrow ends at the node, whereas a
            // moment extends from the node towards its sign.
            toaDo(T, truc) += (momen ? 1 : -1) * hs * gt[c];
            if (b.Ve3D) DrawLoad(vd3D->document(), b.kieu, T, P, momen ? 1 : 0, truc, 0, gt[c], 234, n.Ten, true, VeTai, false);
            if (trong2D)
                DrawLoad(vd2D->document(), b.kieu, T, P, momen ? 1 : 0, truc, 0, gt[c], 234, n.Ten, false, VeTai, VeTextTai);
        }
    }
}

void veTaiThanh(TDoHoa& doHoa, int ith, ViewControl* vd3D, ViewControl* vd2D, bool Ve3D, bool ve2d, bool VeTai,
                const ThamChieuTai& tc, const std::vector<KArrTaiThanhVe>& gop) {
    const Model& m = doHoa.project().model;
    const NameIndex nut(m.MangNut);
    BoiCanh b = boiCanh(doHoa, nut, vd3D, vd2D, Ve3D, ve2d);
    if (!b.Ve3D && !b.ve2d) return;
    // Each group gets its own scale, so its largest value reaches kDaiTaiThanh times the user's
    // factor. A zero reference yields scale 0 instead of a division by zero.
    b.tlTapTrung = tc.tapTrung > 0 ? kDaiTaiThanh / tc.tapTrung * doHoa.host().TyLeTaiTapTrung() : 0;
    b.tlPhanBo = tc.phanBo > 0 ? kDaiTaiThanh / tc.phanBo * doHoa.host().TyLeTaiPhanBo() : 0;
    for (size_t i = 0; i < m.MangThanh.size(); ++i) {
        const TGraphLine& t = m.MangThanh[i];
        // Hidden members and members without an entry for this case are skipped. The index into
        // gop relies on the list having been built by tinhThamChieu for the same model and case.
        if (t.TT.empty() || t.Show == 'K' || ith >= static_cast<int>(t.TT.size())) continue;
        veMotThanh(b, static_cast<int>(i), gop[i], VeTai);
    }
}

bool caHopLe(const TDoHoa& d, int ith) {
    // The cast is needed only because project() is called here on a const object; nothing is
    // changed through it.
    return ith >= 0 && ith < static_cast<int>(const_cast<TDoHoa&>(d).project().model.DsTruongHopTai.size());
}

} // namespace

void ResultGraphics::DrawJointLoad(TDoHoa& doHoa, int ith, int IDNut, ViewControl* vd3D, ViewControl* vd2D, double,
                                   bool Ve3D, bool ve2d, bool VeTai, bool VeTextTai) {
    // The case index is checked before anything else because tinhThamChieu uses it directly to
    // index the case list.
    if (!caHopLe(doHoa, ith) || !coTrangThaiTai(doHoa)) return;
    // The reference covers the whole case even for a single node, so a node redrawn alone keeps
    // the arrow lengths of a full pass.
    const ThamChieuTai tc = tinhThamChieu(doHoa.project().model, ith, nullptr);
    const std::vector<int> one{IDNut};
    // A negative IDNut means every node.
    veTaiNut(doHoa, ith, IDNut < 0 ? nullptr : &one, vd3D, vd2D, Ve3D, ve2d, VeTai, VeTextTai, tc);
}

void ResultGraphics::DrawJointLoads(TDoHoa& doHoa, int ith, const std::vector<int>& nodes, ViewControl* vd3D,
                                    ViewControl* vd2D, double, bool Ve3D, bool ve2d, bool VeTai, bool VeTextTai) {
    // An empty list draws nothing here; it does not stand for all nodes as a negative index does
    // in DrawJointLoad.
    if (!caHopLe(doHoa, ith) || !coTrangThaiTai(doHoa)) return;
    const ThamChieuTai tc = tinhThamChieu(doHoa.project().model, ith, nullptr);
    veTaiNut(doHoa, ith, &nodes, vd3D, vd2D, Ve3D, ve2d, VeTai, VeTextTai, tc);
}

void ResultGraphics::DrawAllFrameLoad(TDoHoa& doHoa, int ith, bool, ViewControl* vd3D, ViewControl* vd2D, double,
                                      bool Ve3D, bool ve2d, bool VeTai) {
    if (!caHopLe(doHoa, ith) || !coTrangThaiTai(doHoa)) return;
    std::vector<KArrTaiThanhVe> gop;
    const ThamChieuTai tc = tinhThamChieu(doHoa.project().model, ith, &gop);
    veTaiThanh(doHoa, ith, vd3D, vd2D, Ve3D, ve2d, VeTai, tc, gop);
}

// Erases by entity type and layer, without regard to load case or member. A view that is not
// showing loads is left untouched even when asked for, and lines and value texts can be removed
// separately.
void ResultGraphics::XoaToanBoTaiTrongNew(TDoHoa& doHoa, ViewControl* vd3D, ViewControl* vd2D, bool Xoa3D, bool Xoa2D,
                                          bool XoaBDTai, bool XoaTextTai) {
    for (auto [vd, xoa] : {std::pair{vd3D, Xoa3D && doHoa.HienThiSoDo3D == eTheHienSoDo::eTaiTrong},
                           std::pair{vd2D, Xoa2D && doHoa.HienThiSoDo2D == eTheHienSoDo::eTaiTrong}}) {
        if (!vd || !xoa) continue;
        if (XoaBDTai) view2d::xoaTheoLoc(vd->document(), {"VDLINE"}, {"1THT"});
        if (XoaTextTai) view2d::xoaTheoLoc(vd->document(), {"VDTEXT"}, {"1TEXT"});
    }
}

void ResultGraphics::VeLaiToanBoTaiTrong(TDoHoa& doHoa, int truongHopTai) {
    ViewHost& host = doHoa.host();
    bool active2D = host.LaCuaSoHoatDong("TForm2D") || doHoa.ManHinhHoatDong() == 2;
    bool active3D = host.LaCuaSoHoatDong("TForm3D") || doHoa.ManHinhHoatDong() == 1;
    // With no view window active (the program just opened a project) both views are brought up to date.
    if (!active2D && !active3D) active2D = active3D = true;
    ViewControl* vd3 = &doHoa.Vdraw3D();
    ViewControl* vd2 = &doHoa.Vdraw2D();
    const bool chu = doHoa.HienThi() == eKieuHienThi::eGiaTriTaiTrong;
    // Erasing comes before drawing, or the new symbols would pile up on the old ones. It also runs
    // when the case index is invalid, which leaves the views without loads.
    XoaToanBoTaiTrongNew(doHoa, vd3, vd2, active3D, active2D, true, chu);
    const Model& m = doHoa.project().model;
    if (caHopLe(doHoa, truongHopTai) && coTrangThaiTai(doHoa)) {
        std::vector<KArrTaiThanhVe> gop;
        // One pass over the case serves both node and member loads, so the two share the same
        // point reference.
        const ThamChieuTai tc = tinhThamChieu(m, truongHopTai, &gop);
        veTaiNut(doHoa, truongHopTai, nullptr, vd3, vd2, active3D, active2D, true, chu, tc);
        veTaiThanh(doHoa, truongHopTai, vd3, vd2, active3D, active2D, true, tc, gop);
    }
    doHoa.HienThiTam = eKieuHienThiTam::eTaiTam;
    doHoa.HienThiThongSoSan(doHoa.Cp);
    // An invalid case gives an empty name, and the captions then end in an empty pair of brackets.
    const std::string ten =
        caHopLe(doHoa, truongHopTai) ? m.DsTruongHopTai[static_cast<size_t>(truongHopTai)].Tentai : std::string();
    // Each view that was redrawn names the load case it shows.
    if (active3D) vd3->setCaption("Hiển thị không gian 3D-[" + ten + "]");
    if (!active2D) return;
    // Stays 0 when the plane has no coordinate, so the caption can still be written after the
    // exception.
    double c = 0;
    try {
        c = view2d::toaDoMatPhang(m, doHoa.Cp);
    } catch (const std::out_of_range&) {
    }
    const std::string& pl = doHoa.Cp.Plane;
    const std::string dau = pl == "XY" ? "Mặt phẳng XY [Z=" : pl == "XZ" ? "Mặt phẳng XZ [Y=" : "Mặt phẳng YZ [X=";
    vd2->setCaption(dau + view2d::dinhDang00(c) + "]-[" + ten + "]");
}

} // namespace kp
