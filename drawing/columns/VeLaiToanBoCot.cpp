#include "drawing/columns/VeLaiToanBoCot.h"

#include "drawing/beams/KhungDam.h"
#include "drawing/columns/CaoDoCot.h"
#include "drawing/columns/MatCatCot.h"
#include "drawing/columns/NoiThepCot.h"
#include "drawing/services/DocumentSetups.h"
#include "drawing/services/LenhVe.h"
#include "drawing/services/TextHelpers.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/Workers.h"

#include "platform/cad/model/EntityGeometry.h"
#include "platform/threads/ThreadCount.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kp::drawing {
namespace {

// The sheet's grid: the cells of the stacks and the rows of the storey groups, 2000 square unless a section
// with its callouts, dimensions and axis bubbles needs more. A row's sections stand `duoi` above its floor
// (1150 on the regular grid) and a stack's sections `trai` right of its cells' left line (1000, the middle,
// on the regular grid; more where the callouts left of a section reach further than those right of it).
struct Luoi {
    std::vector<double> x;    // x[c]: left line of stack c (1-based); x[m + 1] the table's right end
    std::vector<double> trai; // trai[c]: the distance of stack c's section centres from its left line
    std::vector<double> yb;   // yb[g]: floor of row g; yb[n + 1] the table's top
    std::vector<double> duoi; // duoi[g]: height of row g's section centres above its floor

    double rong(int c) const { return x[static_cast<size_t>(c) + 1] - x[static_cast<size_t>(c)]; }
    double giua(int c) const { return x[static_cast<size_t>(c)] + rong(c) / 2; }
    double tam(int c) const { return x[static_cast<size_t>(c)] + trai[static_cast<size_t>(c)]; }
    double phai(int c) const { return x[static_cast<size_t>(c) + 1]; }
    double yB(int g) const { return yb[static_cast<size_t>(g)]; }
    double yT(int g) const { return yb[static_cast<size_t>(g) + 1]; }
    double yTam(int g) const { return yB(g) + duoi[static_cast<size_t>(g)]; }
    double W() const { return x.back(); }
    double T() const { return yb.back(); }
};

cad::Entity& duong(cad::Document& doc, const char* layer, int colour, double x1, double y1, double x2, double y2) {
    cad::Entity& e = cLenhVe::AddLine3D(doc, x1, y1, 0, x2, y2, 0);
    doc.setLayer(e, layer);
    e.color = colour;
    return e;
}

// A text of the table: width factor 0.8, colour 4, baseline-centred unless `trai` (baseline-left).
cad::Entity& chu(cad::Document& doc, const std::string& text, double x, double y, double height, const char* style,
                 const char* layer, bool trai = false) {
    cad::Entity& e = cLenhVe::AddText3D(doc, text, x, y, height);
    doc.setLayer(e, layer);
    e.color = 4;
    auto* t = e.as<cad::TextData>();
    t->style = style;
    t->widthFactor = 0.8;
    t->setAlignmentCodes(24, trai ? 0 : 6);
    return e;
}

// Ends the progress stage however the drawing ends.
struct KetThucTienTrinh {
    ui::Progress& p;
    ~KetThucTienTrinh() { p.end(); }
};

void veBang(cad::Document& doc, const Luoi& l, int n, int m) {
    const double W = l.W();
    const double T = l.T();
    for (double y : {0.0, 350.0, T}) duong(doc, "Dimension", 2, 0, y, W, y);
    // The row lines leave the column sketch's column open, so that the column runs through.
    for (int g = 1; g <= n - 1; ++g) {
        const double y = l.yT(g);
        duong(doc, "Dimension", 2, 0, y, 1000, y);
        duong(doc, "Dimension", 2, 2000, y, W, y);
    }
    for (int g = 1; g <= n; ++g)
        duong(doc, "Dimension", 1, 3000, l.yB(g) + 200, W, l.yB(g) + 200);
    for (double x : {0.0, 500.0, 1000.0, 2000.0, 3000.0})
        duong(doc, "Dimension", 2, x, 0, x, T);
    for (int c = 1; c <= m; ++c)
        duong(doc, "Dimension", 2, l.x[static_cast<size_t>(c) + 1], 0, l.x[static_cast<size_t>(c) + 1], T);
    // The middle of every row in the splice column, up to where the splice's dimensions begin.
    for (int g = 1; g <= n; ++g)
        duong(doc, "Axis", 0, 2000, (l.yB(g) + l.yT(g)) / 2, 2450, (l.yB(g) + l.yT(g)) / 2);
}

void veTieuDe(cad::Document& doc, const KDuLieuCot& data, const Luoi& l, int m) {
    // Each caption inside its column, clear of both lines.
    VuaChuVaoBeRong(doc, chu(doc, "Tầng", 250, 100, 125, "DTHoa", "Text"), 500 - 2 * 40);
    VuaChuVaoBeRong(doc, chu(doc, "Cao độ", 750, 100, 125, "DTHoa", "Text"), 500 - 2 * 40);
    VuaChuVaoBeRong(doc, chu(doc, "Hình dáng", 1500, 100, 125, "DTHoa", "Text"), 1000 - 2 * 40);
    VuaChuVaoBeRong(doc, chu(doc, "Thép chịu lực", 2500, 100, 125, "DTHoa", "Text"), 1000 - 2 * 40);
    for (int c = 1; c <= m; ++c) {
        const KCOT& cot = data.mtcot[static_cast<size_t>(c)];
        cad::Entity& e = chu(doc, cot.tencot + " (S.lượng: " + std::to_string(cot.sl) + ")", l.giua(c) + 100, 100,
                             125, "DTHoa", "TextID");
        VuaChuVaoBeRong(doc, e, l.rong(c) - 2 * 120); // inside its column's cell, clear of both lines
        // The detail-drawing window finds the stack of a picked caption by this label.
        e.label = std::to_string(c);
    }
}

void veTenTang(cad::Document& doc, const KDuLieuCot& data, const Luoi& l, int n) {
    int stt = 0;
    for (int g = 1; g <= n; ++g) {
        const Ktang& t = data.mttang[static_cast<size_t>(g)];
        const int k = t.sltang;
        // The labels of a group stand about the middle of its row (850 above its floor on the regular grid).
        const double y0 = (l.yB(g) + l.yT(g)) / 2 - 150;
        for (int j = 1; j <= k; ++j) {
            ++stt;
            const std::string ten = !t.tentang.empty() ? t.tentang : g == n && j == k ? "Mái" : std::to_string(stt);
            VuaChuVaoBeRong(doc, chu(doc, ten, 250, y0 + 200.0 * j - 100.0 * k, 125, "DTHoa", "Text"), 500 - 2 * 40);
        }
    }
}

void veCaoDo(cad::Document& doc, const KDuLieuCot& data, const Luoi& l, int n) {
    double z = data.CaoDoChanCot;
    for (int g = 1; g <= n; ++g) {
        const Ktang& t = data.mttang[static_cast<size_t>(g)];
        VeCaoDoChanTang(doc, t.sltang, 610, l.yB(g), z, t.htang);
        z += t.sltang * t.htang;
    }
    z = data.CaoDoChanCot;
    for (int g = 1; g <= n; ++g) {
        const Ktang& t = data.mttang[static_cast<size_t>(g)];
        VeCaoDoDinhTang(doc, t.sltang, 610, l.yT(g), z, t.htang);
        z += t.sltang * t.htang;
    }
}

// A column seen in elevation in every row: its faces up to the beam soffit, the beams on both sides cut by
// break marks, the beam behind in hidden lines and the floor above.
void veCotDung(cad::Document& doc, const Luoi& l, int n) {
    duong(doc, "Axis", 0, 1500, 350, 1500, l.T());
    for (int g = 1; g <= n; ++g) {
        const double B = l.yB(g), F = l.yT(g), S = F - 350, K = F - 50;
        duong(doc, "Bao", 0, 1375, B, 1375, S);
        duong(doc, "Bao", 0, 1625, B, 1625, S);
        duong(doc, "Bao", 0, 1175, S, 1375, S);
        duong(doc, "Bao", 0, 1625, S, 1825, S);
        if (g < n) {
            duong(doc, "Bao", 0, 1175, F, 1375, F);
            duong(doc, "Bao", 0, 1625, F, 1825, F);
        } else {
            duong(doc, "Bao", 0, 1175, F, 1825, F);
        }
        VeNetCat(doc, 350, 1175, S);
        VeNetCat(doc, 350, 1825, S);
        duong(doc, "Hidden", 0, 1437.5, S, 1562.5, S);
        duong(doc, "Hidden", 0, 1437.5, S, 1437.5, K);
        duong(doc, "Hidden", 0, 1562.5, S, 1562.5, K);
        duong(doc, "Hidden", 0, 1175, K, 1437.5, K);
        duong(doc, "Hidden", 0, 1562.5, K, 1825, K);
        if (g < n) duong(doc, "Hidden", 0, 1375, F, 1625, F);
    }
    if (n >= 1) {
        cad::Entity& e = doc.addDimension3P({1375, 1300, 0}, {1625, 1300, 0}, {1625, 1100, 0});
        doc.setLayer(e, "Dimension");
        e.color = 0;
        auto* d = e.as<cad::DimensionData>();
        d->style = "Dim";
        d->textOverride = "Bcot";
        // Wider than the column: beside it, clear of its faces and axis.
        DuaChuKichThuocRaNgoai(doc, e, false);
    }
}

// The size and bar summary under a section whose centre is at xm, in the strip of its row's floor B, the
// cell's right line at xPhai.
void veChuO(cad::Document& doc, const KmcThepCot& s, double xm, double B, double xPhai) {
    duong(doc, "Dimension", 1, xm - 300, B, xm - 300, B + 200);
    const std::string kichThuoc = KichThuocMatCat(s);
    chu(doc, kichThuoc, xm - 650, B + 50, 80, "DTThuong", "Text");
    chu(doc, "Cốt thép:", xm, B + 50, 80, "DTHoa", "Text");
    // The bar summary runs from beside its caption to the cell's right line, narrowed where it is longer.
    VuaChuVaoBeRong(doc, chu(doc, TongHopThep(s), xm + 210, B + 50, 80, "DTThuong", "Text", true),
                    xPhai - (xm + 210) - 40);
}

// One section drawn apart: where its entities lie in the scratch document and what they cover, drawn around
// (X, Y) on the regular grid.
struct MatCatNhap {
    int c = 0, g = 0;
    int luong = 0; // the thread whose scratch document holds it
    int tu = 0, den = 0;
    cad::Extents hop;
    double X = 0, Y = 0;
};

// Moves the figures [tu, den) of `from` (taken out of a scratch document) onto `to`, moved by (dx, dy).
void chep(cad::Document& to, std::vector<std::unique_ptr<cad::Entity>>& from, int tu, int den, double dx, double dy) {
    for (int i = tu; i < den; ++i) {
        cad::Entity& e = to.adopt(std::move(from[static_cast<size_t>(i)]));
        if (dx != 0 || dy != 0) cad::moveEntity(e, {dx, dy, 0});
    }
}

double lenBoi50(double v) { return std::ceil(v / 50 - 1e-9) * 50; }

// A message a section gave, kept to be shown once every section is drawn.
struct ThongBaoMatCat {
    ui::MessageKind kind;
    std::string caption, text;
};

// Where a thread drawing sections sends their messages: into the list of the stack being drawn. The sections
// ask no question; one would get the answer that changes nothing.
class ThongBaoGiuLai final : public ui::Notifier {
public:
    std::vector<ThongBaoMatCat>* vao = nullptr;
    void message(ui::MessageKind kind, const std::string& caption, const std::string& text) override {
        if (vao) vao->push_back({kind, caption, text});
    }
    ui::Answer question(const std::string&, const std::string&, ui::Buttons buttons) override {
        return ui::safeAnswer(buttons);
    }
};

// The sections of one stack and their messages, in the order drawn.
struct CotNhap {
    std::vector<MatCatNhap> matCat;
    std::vector<ThongBaoMatCat> thongBao;
};

// What one thread draws sections with: a scratch document set up as the sheet, measuring texts with the
// sheet's metrics on the calling thread and with a copy of them on any other (they keep what they measured,
// for one thread at a time), and the drawing state of its sections.
struct NhapLuong {
    NhapLuong(const cad::Document& sheet, std::unique_ptr<cad::TextMetrics> rieng) : doChu(std::move(rieng)) {
        KhoiTaoBanVeChiTiet(doc);
        KhoiTaoKieuDim(doc, 200);
        doc.setTextMetrics(doChu ? doChu.get() : &sheet.textMetrics());
        doc.setActiveLayer(sheet.activeLayer());
        doc.currentColor = sheet.currentColor;
    }
    std::unique_ptr<cad::TextMetrics> doChu;
    cad::Document doc;
    ThongBaoGiuLai thongBao;
    TrangThaiMatCat st{doc, thongBao};
};

// Draws the sections of every stack of `data` into scratch documents (`luong`, one for each thread used),
// each stack's list in `cotNhap[c]`; false when cancelled. The calling thread draws stacks too, and takes the
// progress's questions as a drawing on one thread asks them: a step and a question before the first stack and
// after each stack drawn but the last, whichever thread drew it (so that a cancel is seen within the work of
// one stack); once none is left to take it waits for the others' stacks. A cancel stops every thread after the
// stack it is drawing. A section changes only its own stack's entries of `data`, so that the stacks may be
// drawn side by side.
bool veCacCot(const cad::Document& sheet, KDuLieuCot& data, int n, int m, ui::Progress& progress,
              std::vector<CotNhap>& cotNhap, std::vector<std::unique_ptr<NhapLuong>>& luong) {
    if (m < 1)
        return true;
    progress.step(1);
    if (progress.cancelled())
        return false;
    // Threads other than the calling one need metrics of their own.
    const int soLuong = sheet.textMetrics().forAnotherThread()
                            ? kp::workerThreads(static_cast<size_t>(m), kp::piecewiseThreads())
                            : 1;
    luong.resize(static_cast<size_t>(soLuong));
    std::atomic<int> choLuong{0}, tiepTheo{1};
    std::atomic<bool> dung{false};
    std::mutex khoa;
    std::condition_variable coCotXong;
    int daXong = 0; // stacks drawn (under `khoa`)
    int daBao = 0;  // stacks the calling thread has stepped the progress after
    bool huy = false;
    // The calling thread's steps and questions for the stacks drawn since it last asked.
    const auto baoCao = [&](int xong) {
        for (; daBao < xong && daBao < m - 1; ++daBao) {
            progress.step(daBao + 2);
            if (progress.cancelled()) {
                huy = true;
                dung = true;
                return;
            }
        }
    };
    const auto soDaXong = [&] {
        const std::lock_guard lock(khoa);
        return daXong;
    };
    const std::thread::id luongGoi = std::this_thread::get_id();
    kp::runOnThreads(soLuong, [&] {
        const bool laLuongGoi = std::this_thread::get_id() == luongGoi;
        const int so = choLuong++;
        auto& nhap = luong[static_cast<size_t>(so)];
        // A thread's own metrics (and the fonts they made) end on that thread; its figures are measured by then.
        struct BoDoChuRieng {
            std::unique_ptr<NhapLuong>& nhap;
            ~BoDoChuRieng() {
                if (nhap && nhap->doChu) {
                    nhap->doc.setTextMetrics(nullptr);
                    nhap->doChu.reset();
                }
            }
        } boDoChu{nhap};
        try {
            nhap = std::make_unique<NhapLuong>(sheet, laLuongGoi ? nullptr : sheet.textMetrics().forAnotherThread());
            while (!dung) {
                if (laLuongGoi) {
                    baoCao(soDaXong());
                    if (dung)
                        break;
                }
                const int c = tiepTheo++;
                if (c > m)
                    break;
                CotNhap& ra = cotNhap[static_cast<size_t>(c)];
                nhap->thongBao.vao = &ra.thongBao;
                const KCOT& cot = data.mtcot[static_cast<size_t>(c)];
                const int soMatCat = oneBasedCount(cot.MCthep);
                for (int g = 1; g <= n && g <= soMatCat; ++g) {
                    if (cot.MCthep[static_cast<size_t>(g)].bmc == 0)
                        continue;
                    MatCatNhap k{c, g, so, nhap->doc.count(), 0, {}, 2000.0 * c + 2000, 2000.0 * (g - 1) + 1500};
                    VeMatCatCot(nhap->st, data, cot.MCthep[static_cast<size_t>(g)], cot.tentkt1, k.X, k.Y,
                                cot.tentkt2, 1.0, c, g);
                    k.den = nhap->doc.count();
                    for (int i = k.tu; i < k.den; ++i)
                        if (nhap->doc.item(i).displayState != cad::DisplayState::Hidden)
                            k.hop.merge(nhap->doc.extentsOf(nhap->doc.item(i)));
                    ra.matCat.push_back(k);
                }
                nhap->thongBao.vao = nullptr;
                {
                    const std::lock_guard lock(khoa);
                    ++daXong;
                }
                coCotXong.notify_all();
            }
            // The calling thread steps the progress after the stacks the others are still drawing.
            while (laLuongGoi && !dung && daBao < m - 1) {
                std::unique_lock lock(khoa);
                coCotXong.wait_for(lock, std::chrono::milliseconds(100), [&] { return daXong > daBao || dung; });
                const int xong = daXong;
                lock.unlock();
                baoCao(xong);
            }
        } catch (...) {
            {
                const std::lock_guard lock(khoa);
                dung = true; // the others stop too; the error is raised once every thread has ended
            }
            coCotXong.notify_all();
            throw;
        }
    });
    return !huy;
}

} // namespace

void VeLaiToanBoCot(LibraryState& state, cad::Document& doc, const KDuLieuCot& DuLieu, ui::Progress& progress,
                    ui::Notifier& notifier) {
    const int m = oneBasedCount(DuLieu.mtcot);
    const int n = oneBasedCount(DuLieu.mttang);
    progress.begin("Đang tiến hành vẽ cột...", m);
    const KetThucTienTrinh ketThuc{progress};
    progress.step(1);
    // The sections read their text height, bar diameter and scale here and store their label settings here.
    KDuLieuCot data = DuLieu;
    KhoiTaoBanVeChiTiet(doc);
    KhoiTaoKieuDim(doc, 200);
    doc.eraseAll();

    // Every section is drawn first into a scratch document at its place on the regular grid, so that the cells
    // can be made as large as its callouts, dimensions and axis bubbles need: nothing of a section then reaches
    // into the next cell. A section's figures and callouts depend on that section alone, so the stacks are
    // drawn side by side on a few threads, each into a scratch document of its own, and copied in their order.
    std::vector<CotNhap> cotNhap(static_cast<size_t>(m) + 1);
    std::vector<std::unique_ptr<NhapLuong>> luong;
    if (!veCacCot(doc, data, n, m, progress, cotNhap, luong)) {
        // Cancelled: the caller puts back what the sheet replaced. The scratch documents, which hold most of a
        // sheet cancelled late, are let go side by side rather than one after the other.
        kp::runOnWorkers(luong.size(), static_cast<int>(luong.size()), [&luong](std::size_t i) { luong[i].reset(); });
        return;
    }
    // The sections' messages, in the order the stacks and sections were drawn.
    for (int c = 1; c <= m; ++c)
        for (const ThongBaoMatCat& t : cotNhap[static_cast<size_t>(c)].thongBao)
            notifier.message(t.kind, t.caption, t.text);
    std::vector<MatCatNhap> matCat;
    for (int c = 1; c <= m; ++c)
        for (const MatCatNhap& k : cotNhap[static_cast<size_t>(c)].matCat)
            matCat.push_back(k);

    // The grid: a cell reaching at least as far left and right of its sections' centres as their figures do
    // (1000 each way at least), a row at least as high as its sections reach above their centres and below
    // them down to the strip of the size texts.
    Luoi l;
    l.trai.assign(static_cast<size_t>(m) + 1, 1000);
    std::vector<double> phai(static_cast<size_t>(m) + 1, 1000);
    std::vector<double> tren(static_cast<size_t>(n) + 1, 850);
    l.duoi.assign(static_cast<size_t>(n) + 1, 1150);
    for (const MatCatNhap& k : matCat) {
        if (k.hop.isEmpty())
            continue;
        auto& a = l.trai[static_cast<size_t>(k.c)];
        a = std::max(a, lenBoi50(k.X - k.hop.min.x));
        auto& b = phai[static_cast<size_t>(k.c)];
        b = std::max(b, lenBoi50(k.hop.max.x - k.X));
        auto& d = l.duoi[static_cast<size_t>(k.g)];
        d = std::max(d, lenBoi50(k.Y - k.hop.min.y + 200));
        auto& t = tren[static_cast<size_t>(k.g)];
        t = std::max(t, lenBoi50(k.hop.max.y - k.Y));
    }
    l.x.assign(static_cast<size_t>(m) + 2, 3000);
    for (int c = 1; c <= m; ++c)
        l.x[static_cast<size_t>(c) + 1] =
            l.x[static_cast<size_t>(c)] + l.trai[static_cast<size_t>(c)] + phai[static_cast<size_t>(c)];
    l.yb.assign(static_cast<size_t>(n) + 2, 350);
    for (int g = 1; g <= n; ++g)
        l.yb[static_cast<size_t>(g) + 1] =
            l.yb[static_cast<size_t>(g)] + l.duoi[static_cast<size_t>(g)] + tren[static_cast<size_t>(g)];

    veBang(doc, l, n, m);
    veTieuDe(doc, data, l, m);
    if (!state.GhiChuBanVeCot.empty())
        chu(doc, state.GhiChuBanVeCot, 0, l.T() + 250, 200, "DTHoa", "Text", true).color = 1;
    veTenTang(doc, data, l, n);
    veCaoDo(doc, data, l, n);
    veCotDung(doc, l, n);
    VeNoiThepCot(doc, data.KieuNoiThep, l.yb, 0, true);

    // The sections' figures go onto the sheet as they are: taken out of the scratch documents.
    std::vector<std::vector<std::unique_ptr<cad::Entity>>> hinh;
    for (const auto& nhap : luong)
        hinh.push_back(nhap ? nhap->doc.takeEntities() : std::vector<std::unique_ptr<cad::Entity>>{});
    // The copies asked about a cancel now and then too: a sheet of thousands of sections takes a while.
    constexpr std::size_t kMatCatMoiLanHoi = 64;
    for (std::size_t i = 0; i < matCat.size(); ++i) {
        if (i % kMatCatMoiLanHoi == kMatCatMoiLanHoi - 1 && progress.cancelled())
            return; // the caller puts back what the sheet replaced
        const MatCatNhap& k = matCat[i];
        const KmcThepCot& s = data.mtcot[static_cast<size_t>(k.c)].MCthep[static_cast<size_t>(k.g)];
        veChuO(doc, s, l.tam(k.c), l.yB(k.g), l.phai(k.c));
        chep(doc, hinh[static_cast<size_t>(k.luong)], k.tu, k.den, l.tam(k.c) - k.X, l.yTam(k.g) - k.Y);
    }
    state.DuLieuCotVe = std::move(data);
}

} // namespace kp::drawing
