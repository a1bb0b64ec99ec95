// The label modes of the 2D view: node names, member names, sections, member kinds, group names and (in
// SteelLabels.cpp) the required steel areas, with the slab, footing and load-value labels refreshed.

#include "app/project/io/ProjectTables.h"
#include "shared/model/NameIndex.h"
#include "app/view/PlaneHelpers.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "shared/model/TenGiongNhau.h"

#include <exception>

namespace kp {

using namespace view2d;

namespace {

// The text of a member-name, section or member-kind label.
std::string nhanThanh(const TDoHoa& dh, const Model& m, const TGraphLine& t, eKieuHienThi mode) {
    switch (mode) {
    case eKieuHienThi::eTenThanh: return t.TenTD;
    case eKieuHienThi::eTietDien: return t.TD;
    case eKieuHienThi::eKieuCK: {
        // A section name missing from the table gives a negative index. The empty text returned
        // then makes the callers skip the label instead of indexing DsTietDien out of range.
        const int i = dh.LayIDTietDien(t.TD);
        return i < 0 ? std::string() : m.DsTietDien[static_cast<size_t>(i)].Kieuthietke;
    }
    default: return {};
    }
}

// The layer of a group label: the representative of a real group, a member of one, or neither.
template <class Groups, class Members>
std::string lopNhom(const Groups& groups, Members members, const std::string& P, std::string layer) {
    // Groups are tried in order and the first match returns, so a name that is a member in one
    // group and the representative of a later one gets "TenNhomDam". Inside one group the
    // representative is tested before the members. Groups without KieuNhom are passed over, and
    // with no match the caller's `layer` comes back. Columns and beams share these two layer
    // names.
    for (const auto& g : groups) {
        if (!g.KieuNhom) continue;
        if (TenGiongNhau(g.DaiDien, P)) return "TenNhomDamDD";
        for (const std::string& n : members(g))
            if (TenGiongNhau(n, P)) return "TenNhomDam";
    }
    return layer;
}

// The entity must hold text, since the result of as<> is used directly. Only rotation and
// horizontal alignment change; the insertion point stays where AddText put it.
void canGiua(cad::Entity& e, double rotation) {
    cad::TextData* t = e.as<cad::TextData>();
    t->rotation = rotation;
    t->hAlign = cad::TextHAlign::Center;
}

} // namespace

// Erases the old labels, then draws those of the current mode on the plane `cp`. Nothing is rolled
// back on failure: an exception after the erasing returns kViewFailed with the old labels gone and
// the final repaint not reached.
int TDoHoa::ThayDoiHienThi2D(const CurrentPlane& cp, bool VeLaiTrucKT) {
    cad::Document& d = m_vd2D.document();
    try {
        const Model& m = m_project.model;
        const double TH = ChieuCaoChu();
        const double k = HS.HSmm;
        // Tested before anything is erased, so a zero, negative or NaN scale leaves the drawing as
        // it was and the division below is sound.
        if (!(k > 0)) return kViewFailed;
        // One drawing unit expressed in model units, used as the tolerance for lying in the plane.
        // With k = 1000 it is 0.001.
        const double T = 1 / k;
        EraseTextTsHienThi2D(VeLaiTrucKT);
        const eKieuHienThi mode = HienThi();
        if (mode == eKieuHienThi::eDTThep) ThayDoiTrangThaiSoDo(m_vd3D, m_vd2D, eTheHienSoDo::eSoDo, true, false);
        // The flag given to the eraser also decides this redraw, so the two must keep using the
        // same value.
        if (VeLaiTrucKT) VeTrucKienTruc(m_vd2D, Limit, false);
        HienThiThongSoSan(Cp);

        const Mp p = matPhang(cp);
        // Without a recognised plane no node, member or column labels are drawn, but the load
        // values and the repaint at the end still run.
        if (p != Mp::None) {
            const double c = toaDoMatPhang(m, cp);
            if (p == Mp::XY) {
                if (HienThiCotTrenMBKC) {
                    // The round sections outlive the label eraser; they are drawn again with the others.
                    xoaTheoLoc(d, {"VDCIRCLE"}, {"Cot"});
                    VeCot(cp);
                }
                // Footing names belong to the plan at level zero only; the comparison is exact,
                // with no tolerance.
                if (cp.CposZ == 0) VeLaiTenMong();
            }
            if (mode == eKieuHienThi::eTenNut) {
                d.setActiveLayer("TenNut");
                for (const T3DPoint& n : m.MangNut) {
                    // Keeps nodes within T of the plane: for k = 1000 and a plane at 3, a node at
                    // 3.0005 is labelled and one at 3.002 is not. The negated form also drops a
                    // NaN coordinate. Nodes marked 'K' are skipped, as are NutAo nodes unless
                    // ShowNutAo is set.
                    if (!(std::fabs(ngang(p, n) - c) <= T) || n.show == 'K' || (n.NutAo && !ShowNutAo)) continue;
                    double u, v;
                    chieu(p, n, u, v);
                    // The text stands one text height right of and above its node: node (2, 3)
                    // with k = 1000 and TH = 200 gives (2200, 3200).
                    canGiua(AddText(m_vd2D, std::to_string(n.Ten), u * k + TH, v * k + TH, TH), 0);
                }
            } else {
                const NameIndex nut(m.MangNut);
                // Each entry holds indexes, not names: `a` and `b` into MangNut, `id` into
                // MangThanh. The member modes below all work from this one list.
                const std::vector<ThanhMatPhang> ds = thanhTrongMatPhang(m, nut, p, c, T);
                const bool nhanCot = mode == eKieuHienThi::eTenThanh || mode == eKieuHienThi::eTietDien ||
                                     mode == eKieuHienThi::eKieuCK || mode == eKieuHienThi::eTenNhom;
                // In a plan the columns take their labels from their own list, each on a leader
                // from its start node, while the members of `ds` are labelled at their midpoints.
                if (p == Mp::XY && HienThiCotTrenMBKC && nhanCot) {
                    for (int id : CotTrenMatBang(cp.CposZ)) {
                        const TGraphLine& t = m.MangThanh[static_cast<size_t>(id)];
                        const int a = nut(t.StartPoint);
                        if (a < 0) continue;
                        const double Px = m.MangNut[static_cast<size_t>(a)].x * k;
                        const double Py = m.MangNut[static_cast<size_t>(a)].y * k;
                        // An unknown section labels the column at its node.
                        double CR = 0, CH = 0;
                        LayChieuRongChieuCao(t.TD, CR, CH);
                        std::string text, layer = "Tenthanh";
                        if (mode == eKieuHienThi::eTenNhom) {
                            // A column in no group shows its parent's name. The layer is still
                            // looked up by the parent, as groups list parents.
                            text = t.TenNhomCot.empty() ? t.TenCotMe : t.TenNhomCot;
                            layer = lopNhom(
                                m_project.groups.DsNhomCot, [](const TNhomCot& g) { return g.DanhSachCot; },
                                t.TenCotMe, "TenThanh");
                        } else {
                            text = nhanThanh(*this, m, t, mode);
                        }
                        if (text.empty()) continue;
                        d.setActiveLayer(layer);
                        // The text sits 20 units above the leader's shelf. It must be added before
                        // the lines, because its measured right edge gives the shelf's length.
                        // With Px = 5000, Py = 4000, CR = 300 and CH = 500, the text goes to
                        // (5300, 4520), the slanted line ends at (5300, 4500) and the shelf runs
                        // on from there.
                        cad::Entity& e = AddText(m_vd2D, text, Px + CR, Py + CH + 20, TH);
                        const double R = d.extentsOf(e).max.x;
                        d.addLine({Px, Py, 0}, {Px + CR, Py + CH, 0});
                        d.addLine({Px + CR, Py + CH, 0}, {R, Py + CH, 0});
                    }
                }
                // Gives both ends in drawing units. False means they project to one point, so
                // there is no direction to turn a text to and the caller skips the member.
                auto diem = [&](const ThanhMatPhang& tm, double& u1, double& v1, double& u2, double& v2) {
                    chieu(p, m.MangNut[static_cast<size_t>(tm.a)], u1, v1);
                    chieu(p, m.MangNut[static_cast<size_t>(tm.b)], u2, v2);
                    u1 *= k, v1 *= k, u2 *= k, v2 *= k;
                    return !(u1 == u2 && v1 == v2);
                };
                // Uses the midpoint stored in the member, not the mean of the projected ends, and
                // rounds it after scaling to drawing units.
                auto trungDiem = [&](const TGraphLine& t, double& mu, double& mv) {
                    chieu(p, t.xm, t.ym, t.zm, mu, mv);
                    mu = lamTronPhanTram(mu * k);
                    mv = lamTronPhanTram(mv * k);
                };
                if (mode == eKieuHienThi::eTenThanh || mode == eKieuHienThi::eTietDien ||
                    mode == eKieuHienThi::eKieuCK) {
                    for (const ThanhMatPhang& tm : ds) {
                        double u1, v1, u2, v2;
                        if (!diem(tm, u1, v1, u2, v2)) continue;
                        const double E = TinhGocXoay(u1, v1, u2, v2);
                        d.setActiveLayer("Tenthanh");
                        const TGraphLine& t = m.MangThanh[static_cast<size_t>(tm.id)];
                        const std::string text = nhanThanh(*this, m, t, mode);
                        if (text.empty()) continue;
                        double mu, mv;
                        trungDiem(t, mu, mv);
                        canGiua(AddText(m_vd2D, text, mu, mv, TH), E);
                    }
                } else if (mode == eKieuHienThi::eTenNhom) {
                    // Beams and columns each remember their own last parent, so a column listed
                    // between two pieces of one beam does not cause a second label. A parent is
                    // labelled again only when another of the same kind comes between its pieces.
                    std::string cuoiDam, cuoiCot; // the parent labelled last, by rule
                    for (const ThanhMatPhang& tm : ds) {
                        double u1, v1, u2, v2;
                        if (!diem(tm, u1, v1, u2, v2)) continue;
                        const double E = TinhGocXoay(u1, v1, u2, v2);
                        const TGraphLine& t = m.MangThanh[static_cast<size_t>(tm.id)];
                        // Only elevations treat Parallel == 3 as a column; in a plan every member
                        // here goes by its beam names.
                        const bool cot = t.Parallel == 3 && p != Mp::XY;
                        const std::string& P = cot ? t.TenCotMe : t.TenDamMe;
                        const std::string& nhom = cot ? t.TenNhomCot : t.TenNhomDam;
                        const std::string text = nhom.empty() ? P : nhom;
                        const std::string base = p == Mp::XY ? "TenThanh" : "Tenthanh";
                        const std::string layer =
                            cot ? lopNhom(m_project.groups.DsNhomCot, [](const TNhomCot& g) { return g.DanhSachCot; },
                                          P, base)
                                : lopNhom(m_project.groups.DsNhomDam, [](const TNhomDam& g) { return g.DanhSachDam; },
                                          P, base);
                        d.setActiveLayer(layer);
                        std::string& cuoi = cot ? cuoiCot : cuoiDam;
                        if (TenGiongNhau(P, cuoi)) continue;
                        if (!text.empty()) {
                            // Gathers all pieces of the parent in the plane, not just the
                            // neighbouring ones. The code below needs at least one, and the
                            // current member is itself in the list searched.
                            std::vector<const TGraphLine*> cung;
                            for (const ThanhMatPhang& o : ds) {
                                const TGraphLine& ot = m.MangThanh[static_cast<size_t>(o.id)];
                                if (TenGiongNhau(cot ? ot.TenCotMe : ot.TenDamMe, P)) cung.push_back(&ot);
                            }
                            // Position along the run: height for columns, the horizontal axis of
                            // the elevation for beams, and in a plan x or y according to Parallel.
                            auto key = [&](const TGraphLine* a) -> double {
                                if (cot) return a->zm;
                                if (p == Mp::XZ) return a->xm;
                                if (p == Mp::YZ) return a->ym;
                                return cung.front()->Parallel == 1 ? a->xm : a->ym;
                            };
                            // Plan beams with Parallel neither 1 nor 2 have no single axis to sort
                            // by and keep the order of `ds`.
                            const bool sapXep = cot || p != Mp::XY || cung.front()->Parallel == 1 ||
                                                cung.front()->Parallel == 2;
                            if (sapXep) {
                                for (size_t i = 0; i + 1 < cung.size(); ++i)
                                    for (size_t j = i + 1; j < cung.size(); ++j)
                                        if (key(cung[i]) > key(cung[j])) std::swap(cung[i], cung[j]);
                            }
                            double mu, mv;
                            // Labels the middle piece. Column pieces at heights 4.5, 1.5 and 7.5
                            // sort to 1.5, 4.5, 7.5, and index 3 / 2 = 1 picks 4.5; four pieces
                            // give index 2, the third. The angle E still comes from the piece met
                            // first.
                            trungDiem(*cung[cung.size() / 2], mu, mv);
                            canGiua(AddText(m_vd2D, text, mu, mv, TH), E);
                        }
                        cuoi = P;
                    }
                } else if (mode == eKieuHienThi::eDTThep) {
                    std::vector<int> ids;
                    ids.reserve(ds.size());
                    for (const ThanhMatPhang& tm : ds) ids.push_back(tm.id);
                    VeNhanThep(cp, ids, TH);
                }
            }
        }
        if (mode != eKieuHienThi::eTenNut) HienThiGiaTriTaiTrong();
        // Leaves the members' layer active instead of the last label layer used.
        d.setActiveLayer("Thanh");
        m_vd2D.repaint();
        return kViewOk;
    } catch (const std::exception&) {
        return kViewFailed;
    }
}

} // namespace kp
