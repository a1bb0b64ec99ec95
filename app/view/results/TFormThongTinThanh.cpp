// The member information window.

#include "app/view/results/TFormThongTinThanh.h"

#include "app/project/TableText.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/PlaneHelpers.h"
#include "app/view/results/MemberLoadMerge.h"
#include "shared/model/TenGiongNhau.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace kp {

namespace {

// Rounds before formatting, so 3.14159 is passed on as 3.142.
std::string so(double v) { return view2d::soNganNhat(roundHalfEven(v, 3)); }

// Both real headers are hidden, so row 0 holds the column captions as ordinary bold cells and the
// data begins at row 1. The grid belongs to its parent widget.
QTableWidget* bang(QWidget* parent, const char* name) {
    auto* g = new QTableWidget(1, 2, parent);
    g->setObjectName(name);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Tên thông số")));
    g->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Giá trị")));
    for (int c = 0; c < 2; ++c) {
        g->item(0, c)->setTextAlignment(Qt::AlignCenter);
        QFont f = g->item(0, c)->font();
        f.setBold(true);
        g->item(0, c)->setFont(f);
    }
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return g;
}

// Appends below the last row, so the order of calls is the order on screen. The row must be
// inserted before its items are set, because a cell position has to exist to take one; the table
// then owns both items. giua centres the label only, which sets detail rows apart from the
// left-aligned ones.
void dong(QTableWidget* g, const std::string& a, const std::string& b, bool giua = false) {
    const int r = g->rowCount();
    g->insertRow(r);
    auto* i = new QTableWidgetItem(QString::fromStdString(a));
    if (giua) i->setTextAlignment(Qt::AlignCenter);
    g->setItem(r, 0, i);
    g->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(b)));
}

// The storey at the node's level: the first named storey within 0.001 of z rounded to 3 decimals.
std::string tangCua(const Model& m, const T3DPoint* n) {
    if (!n) return {};
    // Rounding first lets a node at 3.6004 be compared as 3.6. A node that matches no named storey
    // gives an empty text, as a null node does.
    const double z = roundHalfEven(n->z, 3);
    for (const KTang& t : m.MangTang)
        if (!t.TenTang.empty() && std::fabs(t.ToaDo - z) <= 0.001) return t.TenTang;
    return {};
}

// The row labels of a load kind. Point kinds: point j (1 to 4). Distributed kinds: break point j of the
// n points of the diagram, the first and the last named as its start and end.
std::string nhan(int kieu, int diem, int soDiem = 0) {
    static const char* const kPhuong[] = {"P1", "P2", "P3"};
    static const char* const kTongThe[] = {"PX", "PY", "PZ"};
    // Kinds 1 to 6 use P1 to P3 and 7 to 12 use PX to PZ, each group being three forces followed
    // by three moments. Kind 11 at point 2 is a moment with (11 - 7) % 3 = 1, giving "Momen điểm
    // 2-PY".
    if (kieu >= 1 && kieu <= 12) {
        const bool momen = (kieu >= 4 && kieu <= 6) || kieu >= 10;
        const char* p = kieu <= 6 ? kPhuong[(kieu - 1) % 3] : kTongThe[(kieu - 7) % 3];
        return std::string(momen ? "Momen điểm " : "Lực điểm ") + std::to_string(diem) + "-" + p;
    }
    // Only kinds 15 to 20 may reach this line, as other numbers would index outside the arrays;
    // FormShow tests the range before calling. Kind 19 gives PY.
    const char* p = kieu <= 17 ? kPhuong[kieu - 15] : kTongThe[kieu - 18];
    if (diem == 1) return std::string("Điểm bắt đầu-") + p;
    if (diem == soDiem) return std::string("Điểm kết thúc-") + p;
    return "Điểm " + std::to_string(diem) + "-" + p;
}

// The break points (indices 0 to 3) a distributed load's diagram runs through, in order.
std::vector<int> diemPhanBo(const TTaiThanh& r) {
    std::vector<int> out;
    for (int k = 0; k < 3; ++k) {
        if (!CoDoanPhanBo(r, k)) continue;
        // Segment k joins break points k and k + 1, so its start is added only when the segment
        // before did not already end there. Segments 0 and 1 give 0, 1, 2; segments 0 and 2 give
        // 0, 1, 2, 3; no segment gives an empty list.
        if (out.empty() || out.back() != k) out.push_back(k);
        out.push_back(k + 1);
    }
    return out;
}

} // namespace

// Builds every widget, then calls FormShow once to fill them. That call must stay last, since it
// writes through the field and grid pointers set here. The contents are not refreshed while the
// window is open.
TFormThongTinThanh::TFormThongTinThanh(const ProjectTables& project, int id, QWidget* parent)
    : QDialog(parent), IDThanh(id), m_project(project) {
    setObjectName("TFormThongTinThanh");
    setWindowTitle(QStringLiteral("Thông tin phần tử thanh"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* chung = new QGroupBox(QStringLiteral("Thông tin chung"), this);
    auto* form = new QFormLayout(chung);
    auto truong = [&](const char* name, const char* label) {
        auto* e = new QLineEdit(chung);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setEnabled(false);
        form->addRow(QString::fromUtf8(label), e);
        return e;
    };
    m_ten = truong("TxtTenThanh", "Tên thanh");
    m_loai = truong("TxtLoaiThanh", "Loại thanh");
    m_tang = truong("TxtTang", "Thuộc tầng");
    m_kieuTK = truong("TxtKieuTK", "Kiểu thiết kế");
    layout->addWidget(chung);
    auto* pages = new QTabWidget(this);
    pages->setObjectName("PageThongSo");
    auto trang = [&](const char* tab, const char* grid, const char* caption) {
        auto* page = new QWidget(pages);
        page->setObjectName(tab);
        auto* l = new QVBoxLayout(page);
        QTableWidget* g = bang(page, grid);
        l->addWidget(g);
        pages->addTab(page, QString::fromUtf8(caption));
        return g;
    };
    m_hh = trang("TabHH", "GridHH", "Hình học");
    m_sltk = trang("TabSLTK", "GridSLTK", "Số liệu thiết kế");
    m_tt = trang("TabTT", "GridTT", "Tải trọng");
    pages->setCurrentIndex(0);
    layout->addWidget(pages, 1);
    auto* row = new QHBoxLayout;
    auto* help = new QPushButton(QStringLiteral("&Trợ giúp"), this);
    help->setObjectName("Bt_TroGiup");
    auto* close = new QPushButton(QStringLiteral("Đóng"), this);
    close->setObjectName("Bt_DongY");
    close->setDefault(true);
    row->addWidget(help);
    row->addStretch();
    row->addWidget(close);
    layout->addLayout(row);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(420, 460);
    FormShow();
}

void TFormThongTinThanh::FormShow() {
    const Model& m = m_project.model;
    // An index outside the member array leaves the fields blank and the grids with their caption
    // row only.
    if (IDThanh < 0 || IDThanh >= static_cast<int>(m.MangThanh.size())) return;
    const TGraphLine& t = m.MangThanh[static_cast<size_t>(IDThanh)];
    // The member stores node numbers, which are turned into array positions here. A negative
    // position becomes a null pointer, and the code below shows blanks for that end.
    const int ia = m.LayTTNut(t.StartPoint), ib = m.LayTTNut(t.StopPoint);
    const T3DPoint* a = ia >= 0 ? &m.MangNut[static_cast<size_t>(ia)] : nullptr;
    const T3DPoint* b = ib >= 0 ? &m.MangNut[static_cast<size_t>(ib)] : nullptr;
    m_ten->setText(QString::fromStdString(t.TenTD));
    m_loai->setText(t.Parallel == 3 ? QStringLiteral("Cột") : QStringLiteral("Dầm"));
    // The member's storey is taken from its stop node, not its start node.
    m_tang->setText(QString::fromStdString(tangCua(m, b)));
    // The first section whose name matches the member's decides the design type; without a match
    // the field stays empty.
    for (const TTietDien& td : m.DsTietDien)
        if (TenGiongNhau(td.TenTietDien, t.TD)) {
            m_kieuTK->setText(QString::fromStdString(td.Kieuthietke));
            break;
        }
    // With an end node missing the length is 0, and so is every load position derived from it.
    const double L = a && b ? std::sqrt((b->x - a->x) * (b->x - a->x) + (b->y - a->y) * (b->y - a->y) +
                                        (b->z - a->z) * (b->z - a->z))
                            : 0.0;
    dong(m_hh, "Chiều dài", so(L));
    for (const T3DPoint* n : {a, b}) {
        dong(m_hh, n == a ? "Nút đầu" : "Nút cuối", n ? std::to_string(n->Ten) : "");
        dong(m_hh, "Tầng", tangCua(m, n), true);
        dong(m_hh, "X", n ? so(n->x) : "", true);
        dong(m_hh, "Y", n ? so(n->y) : "", true);
        dong(m_hh, "Z", n ? so(n->z) : "", true);
    }
    dong(m_sltk, "Tiết diện", t.TD);
    dong(m_sltk, "Số mặt cắt", std::to_string(t.SoMC));
    dong(m_sltk, "Trục địa phương", view2d::soNganNhat(t.beta));
    const std::string& dvLuc = m_project.CongTrinh.DVMoiLuc;
    const std::string& dvDai = m_project.CongTrinh.DVMoiDai;
    // Forces in the force unit, moments in force x length, distributed loads in force per length.
    const std::string dvMomen = dvLuc + "." + dvDai;
    const std::string dvPhanBo = dvLuc + "/" + dvDai;
    // x is a fraction of the member length. With L = 6, a force of 2 at x = 0.25 in T and m reads
    // "2T, vị trí 1.5m".
    auto viet = [&](const std::string& label, double f, double x, const std::string& dv) {
        dong(m_tt, label, so(f) + dv + ", vị trí " + so(x * L) + dvDai, true);
    };
    for (size_t q = 0; q < t.TT.size(); ++q) {
        const TTThanh& ds = t.TT[q];
        // A load case without loads on this member gets no heading row.
        if (ds.SoTTT == 0) continue;
        dong(m_tt, "Tên tải", q < m.DsTruongHopTai.size() ? m.DsTruongHopTai[q].Tentai : "");
        // Loads are stored from slot 1, and the count is capped at the table's capacity.
        for (int i = 1; i <= std::min<int>(ds.SoTTT, TTThanh::SoTaiToiDa); ++i) {
            const TTaiThanh& r = ds.Tai[static_cast<size_t>(i)];
            const auto diem = DiemTai(r);
            if (r.Kieu >= 1 && r.Kieu <= 12) {
                // Four point loads, each listed when it is not zero.
                const bool momen = (r.Kieu >= 4 && r.Kieu <= 6) || r.Kieu >= 10;
                for (int j = 0; j < 4; ++j)
                    if (std::fabs(diem[static_cast<size_t>(j)].second) > 0.001)
                        viet(nhan(r.Kieu, j + 1), diem[static_cast<size_t>(j)].second,
                             diem[static_cast<size_t>(j)].first, momen ? dvMomen : dvLuc);
            } else if (r.Kieu >= 15 && r.Kieu <= 20) {
                // Every break point of the diagram, zero values too (they shape it), when any is not zero.
                const std::vector<int> ds2 = diemPhanBo(r);
                bool coTai = false;
                for (int j : ds2) coTai = coTai || std::fabs(diem[static_cast<size_t>(j)].second) > 0.001;
                // This also drops a load whose diagram has no segment, as its point list is empty.
                if (!coTai) continue;
                const int n = static_cast<int>(ds2.size());
                for (int j = 0; j < n; ++j) {
                    const auto& d = diem[static_cast<size_t>(ds2[static_cast<size_t>(j)])];
                    // Labels count along the list, while values come from the break point itself.
                    // For points 1, 2, 3 the rows are the start, "Điểm 2" and the end, read from
                    // diem[1], diem[2] and diem[3].
                    viet(nhan(r.Kieu, j + 1, n), d.second, d.first, dvPhanBo);
                }
            }
        }
    }
}

} // namespace kp
