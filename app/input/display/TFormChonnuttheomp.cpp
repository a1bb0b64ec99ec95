/*
 * Builds a dialog of three pages, listing the axes in MangTrucX, the axes in MangTrucY and the
 * storeys in MangTang, and selects or deselects the nodes that belong to the chosen row. One loop
 * makes the pages, and the page index 0 to 2 ties together the arrays of grids, radio buttons, OK
 * buttons and chosen rows. Grid signals keep the chosen row up to date. BtnDongyClick passes page,
 * row and choice to ChonNutTheoMatPhangDong and then stores them in the remembered values, from
 * which the next opening starts.
 */
#include "app/input/display/TFormChonnuttheomp.h"

#include "app/input/DialogConventions.h"
#include "app/input/display/SelectionChoices.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/TDoHoa.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kp::input {

namespace {

// Returns a reference, so the constructor reads and BtnDongyClick writes the remembered choice
// through the same page mapping. An index other than 0 or 1 lands on RadChon3.
bool& nhoChon(TDLFormChonnuttheomp& n, int trang) {
    return trang == 0 ? n.RadChon1 : trang == 1 ? n.RadChon2 : n.RadChon3;
}

} // namespace

TFormChonnuttheomp::TFormChonnuttheomp(TDoHoa& doHoa, TDLFormChonnuttheomp& nho, QWidget* parent)
    : QDialog(parent), m_doHoa(doHoa), m_nho(nho) {
    setObjectName("TFormChonnuttheomp");
    setWindowTitle("Chọn nút theo mặt phẳng");
    m_tabs = new QTabWidget;
    m_tabs->setObjectName("PageControl1");
    const Model& m = doHoa.project().model;

    // Holds what differs between the pages. The suffix ends the object names of the radio and push
    // buttons (RadChon, RadChon1, RadChon2), and the findChild at the end of the constructor
    // relies on it.
    struct Trang {
        const char* tab;
        const char* caption;
        const char* grid;
        const char* label;
        const char* cot;
        const char* suffix;
    };
    const Trang trang[3] = {
        {"TabX", "Trục tọa độ X", "GridSuatrucX", "Trục kiến trúc", "Tên trục", ""},
        {"TabY", "Trục tọa độ Y", "GridSuatrucY", "Trục kiến trúc", "Tên trục", "1"},
        {"TabZ", "Tên tầng", "Gridsuatentang", "Danh sách các tầng", "Tên tầng", "2"},
    };
    for (int p = 0; p < 3; ++p) {
        const Trang& t = trang[p];
        auto* page = new QWidget;
        page->setObjectName(t.tab);
        auto* label = new QLabel(t.label);
        auto* grid = new QTableWidget(0, 2);
        grid->setObjectName(t.grid);
        grid->setHorizontalHeaderLabels({"STT", t.cot});
        grid->verticalHeader()->hide();
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers); // typed text is ignored
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        // Storeys are listed from the last element of MangTang to the first: with three storeys,
        // row 1 is element 2 and row 3 is element 0. The row number, not the element index, is
        // what BtnDongyClick passes on.
        std::vector<std::string> ten;
        if (p == 0)
            for (const KTrucKT& a : m.MangTrucX) ten.push_back(a.TenKT);
        else if (p == 1)
            for (const KTrucKT& a : m.MangTrucY) ten.push_back(a.TenKT);
        else
            for (size_t i = m.MangTang.size(); i-- > 0;) ten.push_back(m.MangTang[i].TenTang);
        grid->setRowCount(static_cast<int>(ten.size()));
        for (int r = 0; r < static_cast<int>(ten.size()); ++r) {
            grid->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
            grid->setItem(r, 1, new QTableWidgetItem(qs(ten[static_cast<size_t>(r)])));
        }
        // Rows are kept from 1. Qt reports row -1 when there is no current cell, which becomes 0,
        // the value for none.
        connect(grid, &QTableWidget::currentCellChanged, this,
                [this, p](int row) { m_chonTab[static_cast<size_t>(p)] = row + 1; });
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, p] { BtnDongyClick(p); });
        m_grid[static_cast<size_t>(p)] = grid;

        auto* chon = new QRadioButton("Chọn");
        chon->setObjectName((std::string("RadChon") + t.suffix).c_str());
        chon->setChecked(true);
        auto* boChon = new QRadioButton("Bỏ chọn");
        boChon->setObjectName((std::string("RadBoChon") + t.suffix).c_str());
        m_chon[static_cast<size_t>(p)] = chon;
        auto* ok = new QPushButton("Đồ&ng ý");
        ok->setObjectName((std::string("BtnDongy") + t.suffix).c_str());
        auto* cancel = new QPushButton("&Hủy bỏ");
        cancel->setObjectName((std::string("BtnHuybo") + t.suffix).c_str());
        auto* help = new QPushButton("&Trợ giúp");
        help->setObjectName((std::string("BtnTrogiup") + t.suffix).c_str());
        // Push buttons in a QDialog are auto-default, so a focused one would take Enter from the
        // default button that macDinh sets.
        for (QPushButton* b : {ok, cancel, help}) b->setAutoDefault(false);
        m_ok[static_cast<size_t>(p)] = ok;
        connect(ok, &QPushButton::clicked, this, [this, p] { BtnDongyClick(p); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

        auto* radios = new QHBoxLayout;
        radios->addWidget(chon);
        radios->addWidget(boChon);
        radios->addStretch();
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        buttons->addWidget(help);
        auto* l = new QVBoxLayout(page);
        l->addWidget(label);
        l->addWidget(grid, 1);
        l->addLayout(radios);
        l->addLayout(buttons);
        m_tabs->addTab(page, t.caption);
    }
    // Enter presses the shown page's "Đồng ý".
    auto macDinh = [this](int p) {
        for (int i = 0; i < 3; ++i) m_ok[static_cast<size_t>(i)]->setDefault(i == p);
    };
    connect(m_tabs, &QTabWidget::currentChanged, this, macDinh);
    auto* main = new QVBoxLayout(this);
    main->addWidget(m_tabs);
    resize(380, 360);

    // The page, row and choice used last.
    const int p = nho.Trang >= 0 && nho.Trang < 3 ? nho.Trang : 0;
    m_tabs->setCurrentIndex(p);
    // Choosing the page that is already current emits no currentChanged, so the default button is
    // set directly too.
    macDinh(p);
    QTableWidget* g = m_grid[static_cast<size_t>(p)];
    // The list may have become shorter since the row was stored: a remembered 5 is not restored
    // when only 4 rows exist.
    if (nho.DongChon >= 1 && nho.DongChon <= g->rowCount()) {
        g->setCurrentCell(nho.DongChon - 1, 1);
        m_chonTab[static_cast<size_t>(p)] = nho.DongChon;
    }
    m_chon[static_cast<size_t>(p)]->setChecked(nhoChon(nho, p));
    // Qt ignores unticking the ticked button of an auto-exclusive group, so "Bỏ chọn" must be
    // ticked itself, which then clears "Chọn".
    if (!nhoChon(nho, p)) findChild<QRadioButton*>(p == 0 ? "RadBoChon" : p == 1 ? "RadBoChon1" : "RadBoChon2")
                              ->setChecked(true);
}

void TFormChonnuttheomp::BtnDongyClick(int p) {
    const size_t i = static_cast<size_t>(p);
    // With no row chosen the stored 0 becomes 1, so the first row is used and also remembered.
    const int dong = m_chonTab[i] < 1 ? 1 : m_chonTab[i];
    const bool chon = m_chon[i]->isChecked();
    ChonNutTheoMatPhangDong(m_doHoa, static_cast<TrangMatPhang>(p), dong, chon);
    m_nho.Trang = p;
    m_nho.DongChon = dong;
    nhoChon(m_nho, p) = chon;
    accept();
}

} // namespace kp::input
