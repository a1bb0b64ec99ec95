// Internal-force diagrams of the shown members for one load case or the envelope of the combinations, the
// automatic diagram scale, the eraser of all result drawings and the node-in-plane test.

#include "app/view/results/ResultGraphics.h"
#include "shared/util/ThongBao.h"

#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/ResultFilesBlock.h"
#include "app/project/io/ProjectTables.h"
#include "shared/model/NameIndex.h"
#include "app/view/PlaneHelpers.h"
#include "app/view/TDoHoa.h"
#include "app/view/LabelPlacement.h"
#include "app/view/ViewControl.h"
#include "app/view/results/MemberLoadMerge.h"
#include "platform/ui/Notifier.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

namespace kp {

namespace {

constexpr int kMauDuong = 11; // positive values, envelope maxima
constexpr int kMauAm = 3;     // values <= 0, envelope minima
// The joined elements of a member and the member itself may differ by this much (drawing units, mm).
constexpr double kLechChieuDai = 10.0;

// The place of each component (by Bdnow) in the envelope order Q2, M3, N, Q3, M2, T.
constexpr int kViTriToHop[6] = {3, 1, 4, 6, 5, 2};

const char* const kTenNoiLuc[6] = {"Lực dọc", "Lực cắt 2-2", "Lực cắt 3-3", "Momen xoắn", "Momen 2-2", "Momen 3-3"};

// A value to two decimals; a value that rounds to zero prints "0.00", never "-0.00".
std::string soHaiLe(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    std::string s(buf, r.ptr);
    if (!s.empty() && s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
    return s;
}

// One point of a diagram: position along the member (drawing units) and value.
struct DiemBieuDo {
    double p = 0;
    double v = 0;
    int mau = cad::kColorByLayer;
    bool coChu = false;
};

// Draws the figure of one point list into one view: B1-T1, then per point the ordinate Bi-Ti and the
// outline T(i-1)-Ti, each in the colour of its point; texts at the points marked (2D only).
//
// A value text stands beyond the tip of its ordinate, on the side of the diagram, and inside its own
// member: a value at an end is moved along the member by a text height away from the node, so the end
// values of members meeting at a node each stay by their own member. The placer then moves a text that
// would cover another along its member (or further out) until it is clear.
struct VeBieuDo {
    cad::Document& doc;
    bool ve3D;
    std::string plane;
    double caoChu; // drawing units
    DatNhanKhongChong* datNhan = nullptr;

    void operator()(const HinhHocThanh& h, int truc, double d, bool amDuong, const std::vector<DiemBieuDo>& ds) {
        KDiem tPrev;
        for (size_t i = 0; i < ds.size(); ++i) {
            const double o = amDuong ? -d * ds[i].v : d * ds[i].v;
            KDiem D1, D2, D3, B;
            Laydiem123(h, 1, ds[i].p, 0, truc == 2 ? o : 0, truc == 3 ? o : 0, D1, D2, D3, B);
            const KDiem T = truc == 2 ? D2 : D3;
            line(B, T, ds[i].mau);
            if (i > 0) line(tPrev, T, ds[i].mau);
            if (ds[i].coChu && !ve3D) {
                // The side of the diagram when the ordinate is too short to tell: the positive one.
                KDiem D1b, D2b, D3b, Bb;
                Laydiem123(h, 1, ds[i].p, 0, truc == 2 ? 1 : 0, truc == 3 ? 1 : 0, D1b, D2b, D3b, Bb);
                chu(h, B, T, truc == 2 ? D2b : D3b, soHaiLe(ds[i].v));
            }
            tPrev = T;
        }
    }

    void chu(const HinhHocThanh& h, const KDiem& B, const KDiem& T, const KDiem& phia, const std::string& text) {
        double au, aw, bu, bw, pu, pw, tu, tw, su, sw;
        chieuLenMatPhang(plane, h.S, au, aw);
        chieuLenMatPhang(plane, {h.S.x + h.d.x, h.S.y + h.d.y, h.S.z + h.d.z}, bu, bw);
        chieuLenMatPhang(plane, B, pu, pw);
        chieuLenMatPhang(plane, T, tu, tw);
        chieuLenMatPhang(plane, phia, su, sw);
        const double L2 = std::hypot(bu - au, bw - aw);
        cad::Entity& e = doc.addText(text, {tu, tw, 0}, caoChu);
        doc.setLayer(e, "1TEXTNOILUC");
        const cad::Point3 tram{pu, pw, 0}; // the member's station the value gives
        if (!(L2 > 0)) {
            if (datNhan) datNhan->dat({&e}, {}, &tram);
            return;
        }
        const double ex = (bu - au) / L2, ey = (bw - aw) / L2; // along the member in the view
        // Across the member, towards the diagram.
        double nx = tu - pu, ny = tw - pw;
        double n = std::hypot(nx, ny);
        if (n < 1e-6 * caoChu) {
            nx = su - pu;
            ny = sw - pw;
            n = std::hypot(nx, ny);
        }
        if (n > 0) {
            nx /= n;
            ny /= n;
        } else {
            nx = -ey;
            ny = ex;
        }
        const double s = (pu - au) * ex + (pw - aw) * ey; // station along the member in the view
        const int vung = s < 0.25 * L2 ? 0 : s > 0.75 * L2 ? 2 : 1; // start, middle, end
        const double hh = caoChu;
        const double sc = L2 > 2 * hh ? std::clamp(s, hh, L2 - hh) : L2 / 2;
        const double gap = 0.25 * hh;
        cad::TextData& t = *e.as<cad::TextData>();
        t.position = {tu + (sc - s) * ex + gap * nx, tw + (sc - s) * ey + gap * ny, 0};
        // Standing away from the member on the diagram's side, and reaching into the member from an end.
        if (std::fabs(ny) >= std::fabs(nx)) {
            t.vAlign = ny > 0 ? cad::TextVAlign::Bottom : cad::TextVAlign::Top;
            t.hAlign = vung == 1 ? cad::TextHAlign::Center
                                 : ((vung == 0) == (ex >= 0) ? cad::TextHAlign::Left : cad::TextHAlign::Right);
        } else {
            t.hAlign = nx > 0 ? cad::TextHAlign::Left : cad::TextHAlign::Right;
            t.vAlign = vung == 1 ? cad::TextVAlign::Middle
                                 : ((vung == 0) == (ey >= 0) ? cad::TextVAlign::Bottom : cad::TextVAlign::Top);
        }
        if (!datNhan) return;
        // Moves along the member, inwards from an end (both ways from the middle), then further out.
        std::vector<std::pair<double, double>> dich;
        const double huong = vung == 0 ? 1 : -1;
        for (int k = 1; k <= 8; ++k) {
            const double buoc = 0.75 * hh * k;
            const std::vector<double> chieus = vung == 1 ? std::vector<double>{1, -1} : std::vector<double>{huong};
            for (double chieu : chieus) {
                const double moi = sc + chieu * buoc;
                if (moi < hh * 0.5 || moi > L2 - hh * 0.5) continue;
                dich.push_back({chieu * buoc * ex, chieu * buoc * ey});
            }
        }
        for (int k = 1; k <= 3; ++k) dich.push_back({k * 1.2 * hh * nx, k * 1.2 * hh * ny});
        datNhan->dat({&e}, dich, &tram);
    }

    void line(const KDiem& a, const KDiem& b, int mau) {
        cad::Entity* e;
        if (ve3D) {
            e = &doc.addLine({a.x, a.y, a.z}, {b.x, b.y, b.z});
        } else {
            double u1, v1, u2, v2;
            chieuLenMatPhang(plane, a, u1, v1);
            chieuLenMatPhang(plane, b, u2, v2);
            e = &doc.addLine({u1, v1, 0}, {u2, v2, 0});
        }
        doc.setLayer(*e, "1NOILUC");
        e->color = mau;
    }
};

void thongBao(const std::string& text) { ui::notifier().warning(kThongBao, text); }

} // namespace

const char* tenNoiLuc(int Bdnow) { return Bdnow >= 0 && Bdnow < 6 ? kTenNoiLuc[Bdnow] : ""; }

std::string tenNoiLucDonVi(int Bdnow) {
    static const char* const kKyHieu[6] = {"N", "Q2", "Q3", "T", "M2", "M3"};
    if (Bdnow < 0 || Bdnow > 5) return {};
    return std::string(kKyHieu[Bdnow]) + (Bdnow >= 3 ? " (T.m)" : " (T)");
}

std::string tenPhanLucDonVi() { return "Phản lực (T, T.m)"; }

double maxThanhPhan(const solver::KGTmaxNoiLuc& r, int Bdnow) {
    switch (Bdnow) {
    case 0: return r.Pmax;
    case 1: return r.Q2Max;
    case 2: return r.Q3Max;
    case 3: return r.Tmax;
    case 4: return r.M2Max;
    case 5: return r.M3Max;
    default: return 0;
    }
}

void TinhTyLeBieuDoNL(KetQuaHienThi& kq, int Bdnow, int THT_BieuDo) {
    if (Bdnow < 0 || Bdnow > 5 || THT_BieuDo < 0 || THT_BieuDo >= static_cast<int>(kq.KGTmaxNoiLuc.size())) return;
    const double v = maxThanhPhan(kq.KGTmaxNoiLuc[static_cast<size_t>(THT_BieuDo)], Bdnow);
    kq.TyLeBieuDo = v != 0 ? 1.35 / v : 0;
}

void TinhTyLeBieuDOPL(KetQuaHienThi& kq, int Bdnow, int truongHop) {
    if (Bdnow < 0 || Bdnow > 5 || truongHop < 0 || truongHop >= static_cast<int>(kq.DsMaxPhanLuc.size())) return;
    const double v = kq.DsMaxPhanLuc[static_cast<size_t>(truongHop)][Bdnow];
    kq.TyLeBieuDo = v != 0 ? (Bdnow == 2 ? 2.7 : 1.35) / v : 0;
}

std::shared_ptr<const TepNoiLuc> BoNhoTepNoiLuc::doc(const std::string& ten, bool toHop, std::string& loi) {
    std::error_code ec;
    const auto thoiGian = std::filesystem::last_write_time(ten, ec);
    const auto kichThuoc = ec ? 0 : std::filesystem::file_size(ten, ec);
    if (!ec) {
        const auto it = m_muc.find(ten);
        if (it != m_muc.end() && it->second.thoiGian == thoiGian && it->second.kichThuoc == kichThuoc &&
            it->second.tep->toHop == toHop)
            return it->second.tep;
    }
    auto tep = std::make_shared<TepNoiLuc>();
    tep->ten = ten;
    tep->toHop = toHop;
    try {
        solver::TReadWriteBlockNoiLuc r;
        r.MoDoc(ten);
        while (r.ConDuLieu()) {
            if (toHop) {
                solver::KNoiLucth& b = tep->khoiToHop.emplace_back();
                r.DocKhoiToHop(b);
                // The drawings use the stations and extremes only.
                b.nldhmc = {};
                b.chth = {};
                b.KieuGT = {};
            } else {
                r.DocKhoi(tep->khoi.emplace_back());
            }
        }
        r.Dong();
        // A block must hold its stations.
        for (int k = 0; k < tep->soKhoi(); ++k) {
            const int n = tep->soMC(k);
            bool du = n >= 1 && static_cast<int>(tep->viTri(k).size()) > n;
            if (toHop) {
                du = du && static_cast<int>(tep->khoiToHop[static_cast<size_t>(k)].nlthmc.size()) > n;
            } else {
                for (int c = 1; c <= 6; ++c)
                    du = du &&
                         static_cast<int>(tep->khoi[static_cast<size_t>(k)].nlthanh[static_cast<size_t>(c)].size()) > n;
            }
            if (!du) throw solver::ResultFileError("khối nội lực thiếu số liệu");
        }
    } catch (const std::exception& e) {
        loi = e.what();
        m_muc.erase(ten);
        return nullptr;
    }
    if (m_muc.size() >= 8) m_muc.clear();
    if (!ec) m_muc[ten] = {thoiGian, kichThuoc, tep};
    return tep;
}

KetQuaDocNoiLuc docTepNoiLuc(const Model& m, double HSmm, const std::string& TepVesk, int N,
                             std::shared_ptr<const TepNoiLuc>& ketQua, BoNhoTepNoiLuc* boNho) {
    ketQua.reset();
    const std::string ten = solver::resultFileName(TepVesk, "ff", N);
    const bool toHop = N > static_cast<int>(m.DsTruongHopTai.size());
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ten, ec)) return KetQuaDocNoiLuc::KhongCoTep;
    BoNhoTepNoiLuc rieng;
    std::string loi;
    std::shared_ptr<const TepNoiLuc> doc = (boNho ? boNho : &rieng)->doc(ten, toHop, loi);
    if (!doc) {
        thongBao("Không đọc được tệp nội lực " + ten +
                 " (tệp bị hỏng hoặc không phải tệp nội lực). Vui lòng chạy lại tính toán.");
        return KetQuaDocNoiLuc::LoiDoc;
    }
    const TepNoiLuc& tep = *doc;
    // The file must still describe the model: parents by position, members as long as their elements.
    const NameIndex nut(m.MangNut);
    const std::vector<std::vector<double>> p = viTriDocThanh(tep);
    bool khop = true;
    for (int k = 0; k < tep.soKhoi() && khop; ++k) {
        const int me = tep.tenMe(k);
        if (me < 1 || me > static_cast<int>(m.MangThanh.size())) {
            khop = false;
            break;
        }
        const bool cuoiThanh = k + 1 == tep.soKhoi() || tep.tenMe(k + 1) != me;
        if (!cuoiThanh) continue;
        const HinhHocThanh h = hinhHocThanh(m, nut, me - 1, HSmm);
        const double cuoi = p[static_cast<size_t>(k)][static_cast<size_t>(tep.soMC(k))];
        // The combination file keeps the report stations only, so its last station may stop short.
        if (!h.ok || cuoi > h.L + kLechChieuDai || (!tep.toHop && cuoi < h.L - kLechChieuDai)) khop = false;
    }
    if (!khop) {
        thongBao("Kết quả nội lực trong tệp " + tep.ten +
                 " không còn khớp với sơ đồ kết cấu (sơ đồ đã thay đổi sau lần tính toán). Vui lòng chạy lại tính "
                 "toán trước khi xem nội lực.");
        return KetQuaDocNoiLuc::KhongKhop;
    }
    ketQua = std::move(doc);
    return KetQuaDocNoiLuc::Ok;
}

std::vector<std::vector<double>> viTriDocThanh(const TepNoiLuc& tep) {
    std::vector<std::vector<double>> out(static_cast<size_t>(tep.soKhoi()));
    int truoc = -123456;
    double g = 0, h = 0;
    for (int k = 0; k < tep.soKhoi(); ++k) {
        const int me = tep.tenMe(k);
        if (me == truoc) {
            g = h;
        } else {
            truoc = me;
            g = 0;
        }
        const std::vector<double>& vt = tep.viTri(k);
        const int n = tep.soMC(k);
        std::vector<double>& p = out[static_cast<size_t>(k)];
        p.assign(static_cast<size_t>(n) + 1, 0.0);
        for (int i = 1; i <= n && i < static_cast<int>(vt.size()); ++i)
            p[static_cast<size_t>(i)] = 1000.0 * vt[static_cast<size_t>(i)] + g;
        h = p[static_cast<size_t>(n)];
    }
    return out;
}

bool ResultGraphics::KiemTraNutThuoc2D(TDoHoa& d, int IDJoint) {
    const Model& m = d.project().model;
    if (IDJoint < 0 || IDJoint >= static_cast<int>(m.MangNut.size()) || !(d.HS.HSmm > 0)) return false;
    const view2d::Mp p = view2d::matPhang(d.Cp);
    if (p == view2d::Mp::None) return false;
    double c = 0;
    try {
        c = view2d::toaDoMatPhang(m, d.Cp);
    } catch (const std::out_of_range&) {
        return false;
    }
    return std::fabs(view2d::ngang(p, m.MangNut[static_cast<size_t>(IDJoint)]) - c) <= 1.0 / d.HS.HSmm;
}

void ResultGraphics::XoaNoiLuc(TDoHoa&, ViewControl* vd3D, ViewControl* vd2D, bool Xoa3D, bool Xoa2D, bool,
                               bool XoaTextNL) {
    for (auto [vd, xoa] : {std::pair{vd3D, Xoa3D}, std::pair{vd2D, Xoa2D}}) {
        if (!vd || !xoa) continue;
        view2d::xoaTheoLoc(vd->document(), {"VDLINE"}, {"1NOILUC"});
        if (XoaTextNL) view2d::xoaTheoLoc(vd->document(), {"VDTEXT"}, {"1TEXTNOILUC"});
    }
}

void ResultGraphics::DrawFrameForce(TDoHoa& doHoa, bool VeAll, int, ViewControl* vd3D, ViewControl* vd2D, bool Ve3D,
                                    bool ve2d, bool, bool VeTextNL) {
    if (doHoa.HienThiSoDo2D != eTheHienSoDo::eNoiLuc && doHoa.HienThiSoDo3D != eTheHienSoDo::eNoiLuc) return;
    ve2d = ve2d && vd2D && doHoa.HienThiSoDo2D == eTheHienSoDo::eNoiLuc;
    Ve3D = Ve3D && vd3D && doHoa.HienThiSoDo3D == eTheHienSoDo::eNoiLuc;
    const int Bdnow = doHoa.Bdnow;
    if (Bdnow < 0 || Bdnow > 5) return;
    ProjectTables& pt = doHoa.project();
    const Model& m = pt.model;
    const double HSmm = doHoa.HS.HSmm;
    if (!(HSmm > 0)) return;
    const int N = doHoa.THT_BieuDo + 1;
    const std::string ten = solver::resultFileName(pt.CongTrinh.TepVesk, "ff", N);
    std::error_code ec;
    if (pt.CongTrinh.TepVesk.empty() || !std::filesystem::is_regular_file(ten, ec)) return;
    auto veLai = [&] {
        if (vd3D) vd3D->repaint();
        if (vd2D) vd2D->repaint();
    };
    if (!VeAll) {
        veLai();
        return;
    }
    const double d = m_kq.TyLeBieuDo * 1000;
    if (d == 0) return;
    // Old value texts go whether texts are wanted now or not, so no number of another case stays.
    XoaNoiLuc(doHoa, vd3D, vd2D, Ve3D, ve2d, true, true);
    std::shared_ptr<const TepNoiLuc> docDuoc;
    if (docTepNoiLuc(m, HSmm, pt.CongTrinh.TepVesk, N, docDuoc, &m_boNho) != KetQuaDocNoiLuc::Ok) {
        veLai();
        return;
    }
    const TepNoiLuc& tep = *docDuoc;
    const std::vector<std::vector<double>> viTri = viTriDocThanh(tep);
    const NameIndex nut(m.MangNut);
    const double tol = 1.0 / HSmm;
    const view2d::Mp mp = view2d::matPhang(doHoa.Cp);
    double c = 0;
    bool coMatPhang = mp != view2d::Mp::None;
    if (coMatPhang) {
        try {
            c = view2d::toaDoMatPhang(m, doHoa.Cp);
        } catch (const std::out_of_range&) {
            coMatPhang = false;
        }
    }
    const bool amDuong = Bdnow >= 3; // torsion and moments are drawn with the opposite sign
    const double caoChu = pt.CongTrinh.CaoChu * HSmm;
    const int V = kViTriToHop[Bdnow];
    std::vector<DiemBieuDo> ds, dsMax, dsMin;
    std::optional<DatNhanKhongChong> datNhan;
    if (ve2d) {
        datNhan.emplace(vd2D->document(), std::vector<std::string>{"1TEXTNOILUC"});
        datNhan->giuTrongKhung(DatNhanKhongChong::khungNhin(vd2D->viewport()));
    }
    DatNhanKhongChong* dn = datNhan ? &*datNhan : nullptr;

    int meTruoc = -1;
    HinhHocThanh h;
    bool trong2D = false;
    for (int k = 0; k < tep.soKhoi(); ++k) {
        const int me = tep.tenMe(k);
        const TGraphLine& t = m.MangThanh[static_cast<size_t>(me - 1)];
        if (me != meTruoc) {
            meTruoc = me;
            h = hinhHocThanh(m, nut, me - 1, HSmm);
            trong2D = false;
            if (coMatPhang) {
                const int a = nut(t.StartPoint), b = nut(t.StopPoint);
                trong2D = a >= 0 && b >= 0 &&
                          std::fabs(view2d::ngang(mp, m.MangNut[static_cast<size_t>(a)]) - c) <= tol &&
                          std::fabs(view2d::ngang(mp, m.MangNut[static_cast<size_t>(b)]) - c) <= tol;
            }
        }
        if (t.Show == 'K' || !h.ok) continue;
        const std::vector<double>& p = viTri[static_cast<size_t>(k)];
        const int n = tep.soMC(k);
        const int truc3D = (Bdnow == 2 || Bdnow == 4) ? 3 : 2;
        const int truc2D = mp == view2d::Mp::XY ? 3 : mp == view2d::Mp::XZ ? 2 : (t.Parallel == 3 ? 3 : 2);

        if (!tep.toHop) {
            const solver::TNoiluc& b = tep.khoi[static_cast<size_t>(k)];
            const std::vector<double>& nl = b.nlthanh[static_cast<size_t>(Bdnow + 1)];
            ds.clear();
            for (int i = 1; i <= n; ++i) {
                const double v = nl[static_cast<size_t>(i)];
                ds.push_back({p[static_cast<size_t>(i)], v, v > 0 ? kMauDuong : kMauAm, false});
            }
            if (Ve3D) VeBieuDo{vd3D->document(), true, doHoa.Cp.Plane, caoChu}(h, truc3D, d, amDuong, ds);
            if (ve2d && trong2D) {
                if (VeTextNL) {
                    // Values at the ends and the middle; a force that is the same all along (as an axial
                    // force often is) gets one value, in the middle.
                    bool khongDoi = true;
                    for (const DiemBieuDo& q : ds) khongDoi = khongDoi && soHaiLe(q.v) == soHaiLe(ds.front().v);
                    if (khongDoi)
                        ds[static_cast<size_t>(n / 2)].coChu = true;
                    else
                        for (int i : {1, n / 2 + 1, n}) ds[static_cast<size_t>(i - 1)].coChu = true;
                }
                VeBieuDo{vd2D->document(), false, doHoa.Cp.Plane, caoChu, dn}(h, truc2D, d, amDuong, ds);
            }
            continue;
        }
        // Envelope: the positive stretches of the maxima and the negative stretches of the minima, each
        // brought down to the axis at the interpolated sign changes.
        const solver::KNoiLucth& b = tep.khoiToHop[static_cast<size_t>(k)];
        auto lapDanhSach = [&](int entry, bool laMax, std::vector<DiemBieuDo>& out) {
            out.clear();
            double aTruoc = 0;
            for (int i = 1; i <= n; ++i) {
                const double a = b.nlthmc[static_cast<size_t>(i)][static_cast<size_t>(entry)].NL[static_cast<size_t>(V)];
                if (i > 1 && aTruoc * a < 0) {
                    const double p0 = p[static_cast<size_t>(i - 1)], p1 = p[static_cast<size_t>(i)];
                    out.push_back({p0 + std::fabs(aTruoc) / (std::fabs(a) + std::fabs(aTruoc)) * (p1 - p0), 0,
                                   laMax ? kMauDuong : kMauAm, false});
                }
                if (laMax ? a > 0 : a < 0) out.push_back({p[static_cast<size_t>(i)], a, laMax ? kMauDuong : kMauAm, false});
                aTruoc = a;
            }
        };
        lapDanhSach(2 * V - 1, true, dsMax);
        lapDanhSach(2 * V, false, dsMin);
        if (Ve3D) {
            VeBieuDo ve{vd3D->document(), true, doHoa.Cp.Plane, caoChu};
            ve(h, truc3D, d, amDuong, dsMax);
            ve(h, truc3D, d, amDuong, dsMin);
        }
        if (ve2d && trong2D) {
            const double cuoiThanh = p[static_cast<size_t>(n)];
            for (std::vector<DiemBieuDo>* l : {&dsMax, &dsMin}) {
                // The values an engineer reads off an envelope: at the ends of the member (the support
                // moments) and the extreme of each side, once each.
                size_t lonNhat = l->size();
                for (size_t j = 0; j < l->size(); ++j) {
                    DiemBieuDo& q = (*l)[j];
                    // The "XY" plane draws the envelope in the layer's colour.
                    if (mp == view2d::Mp::XY) q.mau = cad::kColorByLayer;
                    if (!VeTextNL || std::fabs(q.v) <= 0.00001) continue;
                    const bool dau = q.p <= p[1] + 1e-6 && tep.tenMe(k) != (k > 0 ? tep.tenMe(k - 1) : -1);
                    const bool cuoi = q.p >= cuoiThanh - 1e-6 && (k + 1 == tep.soKhoi() || tep.tenMe(k + 1) != me);
                    q.coChu = dau || cuoi;
                    if (lonNhat == l->size() || std::fabs(q.v) > std::fabs((*l)[lonNhat].v)) lonNhat = j;
                }
                if (lonNhat < l->size()) (*l)[lonNhat].coChu = true;
                VeBieuDo{vd2D->document(), false, doHoa.Cp.Plane, caoChu, dn}(h, truc2D, d, amDuong, *l);
            }
        }
    }
    veLai();
}

} // namespace kp
