#include "app/reinforcement/ui/TFormKieuDam.h"

#include "app/input/DialogConventions.h"
#include "platform/cad/view/CadView.h"

#include <QAction>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace kp {

TFormKieuDam::TFormKieuDam(const Model& model, double HSmm, QWidget* parent) : QDialog(parent) {
    setObjectName("TFormKieuDam");
    setWindowTitle(QStringLiteral("Định dạng kiểu dầm"));
    resize(720, 520);

    m_congCu = new QToolBar(QStringLiteral("Công cụ"), this);
    m_congCu->setObjectName("TBCongCu");
    m_congCu->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_view = new cad::CadView(this);
    m_view->setObjectName("VDPro");
    m_view->setMinimumSize(480, 320);

    auto item = [this](const char* name, const QString& text) {
        QAction* a = m_congCu->addAction(text);
        a->setObjectName(name);
        return a;
    };
    // The view's own commands; the two beam-kind items have no action.
    connect(item("tbXemTheoCuaSo", QStringLiteral("Xem theo cửa sổ")), &QAction::triggered, m_view,
            [this] { m_view->startZoomWindow(); });
    connect(item("tbXemToanManHinh", QStringLiteral("Xem toàn màn hình")), &QAction::triggered, m_view,
            [this] { toanBo(); });
    connect(item("tbPhongTo", QStringLiteral("Phóng to")), &QAction::triggered, m_view,
            [this] { m_view->zoom("S", 1.1); });
    connect(item("tbThuNho", QStringLiteral("Thu nhỏ")), &QAction::triggered, m_view,
            [this] { m_view->zoom("S", 0.85); });
    connect(item("tbDichChuyenBanVe", QStringLiteral("Dịch chuyển bản vẽ")), &QAction::triggered, m_view,
            [this] { m_view->startPan(); });
    m_congCu->addSeparator();
    item("tbDamChinhThanhDamPhu", QStringLiteral("Chuyển dầm chính thành dầm phụ"));
    item("tbDamPhuThanhDamChinh", QStringLiteral("Chuyển dầm phụ sang dầm chính"));

    // Bt_DongY and Bt_TroGiup have no action; Bt_Huybo cancels.
    const input::DialogButtons b = input::makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");

    auto* l = new QVBoxLayout(this);
    l->addWidget(m_congCu);
    l->addWidget(m_view, 1);
    l->addLayout(b.row);
    // Every item of the toolbar stays in sight.
    const QMargins m = l->contentsMargins();
    setMinimumWidth(m_congCu->sizeHint().width() + m.left() + m.right());

    veDam(model, HSmm);
}

// Every beam (every member but the vertical ones) as a line between its end nodes, in plan.
void TFormKieuDam::veDam(const Model& model, double HSmm) {
    cad::Document& doc = m_view->document();
    doc.addLayer("Dam").color = 1;
    const double f = HSmm > 0 ? HSmm : 1;
    for (const TGraphLine& t : model.MangThanh) {
        if (t.Parallel == 3 || t.Show == 'K') continue;
        const int a = model.LayTTNut(t.StartPoint), b = model.LayTTNut(t.StopPoint);
        if (a < 0 || b < 0) continue;
        const T3DPoint& p = model.MangNut[static_cast<size_t>(a)];
        const T3DPoint& q = model.MangNut[static_cast<size_t>(b)];
        cad::Entity& e = doc.addLine({p.x * f, p.y * f, 0}, {q.x * f, q.y * f, 0});
        doc.setLayer(e, "Dam");
        e.color = 1;
    }
    toanBo();
}

// The whole drawing with a margin around it.
void TFormKieuDam::toanBo() {
    m_view->zoom("E");
    m_view->zoom("S", 0.9);
}

// The view has its size once shown: the beams then fill it.
void TFormKieuDam::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_daHien) return;
    m_daHien = true;
    toanBo();
}

} // namespace kp
