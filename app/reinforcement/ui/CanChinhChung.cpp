/*
 * Builds the parts that the alignment dialogs have in common: a group of four exclusive choices
 * with a box for a typed offset, a widget that paints a sketch, the b1 dimension line for such a
 * sketch, and the final layout with its buttons. The caller creates the group and the sketch
 * widget first and then hands both to the layout function. The sketch holds no data of its own:
 * each paint runs the caller's function again, so it shows whatever that function reads at that
 * moment.
 */
#include "app/reinforcement/ui/CanChinhChung.h"

#include "app/input/DialogConventions.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kp {

// The function is kept for the widget's life, so whatever it captures by reference must live as
// long. It must not be empty, because painting calls it unchecked.
AnhMinhHoaCanChinh::AnhMinhHoaCanChinh(Ve ve, int canh, QWidget* parent) : QWidget(parent), m_ve(std::move(ve)) {
    setMinimumSize(canh, canh);
}

void AnhMinhHoaCanChinh::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    m_ve(p, QSizeF(size()));
}

// The index in r is the meaning of a choice: 0 centred, 1 and 2 the two sides, 3 the typed offset.
// The button group gets no explicit ids, so callers must go by r and not by the group's ids.
QGroupBox* nhomCanChinh(QWidget* parent, const QString& title, QRadioButton* (&r)[4], const char* const names[4],
                        const QString& truoc, const QString& sau, QLineEdit*& edit, const char* editName) {
    auto* g = new QGroupBox(title, parent);
    const QString chu[4] = {QStringLiteral("Đúng tâm"), truoc, sau, QStringLiteral("Người dùng nhập")};
    auto* group = new QButtonGroup(g);
    for (int i = 0; i < 4; ++i) {
        r[i] = new QRadioButton(chu[i], g);
        r[i]->setObjectName(names[i]);
        group->addButton(r[i]);
    }
    r[0]->setChecked(true);
    edit = new QLineEdit(QStringLiteral("0"), g);
    edit->setObjectName(editName);
    edit->setMaximumWidth(110);
    auto* l = new QGridLayout(g);
    for (int i = 0; i < 3; ++i) l->addWidget(r[i], i, 0, 1, 2);
    l->addWidget(r[3], 3, 0);
    l->addWidget(edit, 3, 1);
    return g;
}

void veKichThuocB1(QPainter& p, double trucX, double tamX, double day) {
    p.setPen(QPen(QColor(0, 0, 170), 1));
    const double yB1 = day + 18;
    p.drawLine(QPointF(trucX, yB1), QPointF(tamX, yB1));
    p.drawLine(QPointF(tamX, day + 4), QPointF(tamX, yB1 + 4));
    // The box reaches 20 pixels past both ends, which centres the label on the line and leaves it
    // room when b1 is near zero. With trucX 100 and tamX 130 it runs from 80 to 150, centred on
    // 115.
    p.drawText(QRectF(std::min(trucX, tamX) - 20, yB1 + 2, std::abs(trucX - tamX) + 40, 18), Qt::AlignCenter,
               QStringLiteral("b1"));
}

void xepHopThoaiCanChinh(QDialog* dialog, QWidget* thongSo, QWidget* anh, const std::function<void()>& dongY) {
    auto* panel = new QGroupBox(QStringLiteral("Ảnh minh họa"), dialog);
    panel->setObjectName("PnlMinhHoa");
    auto* pl = new QVBoxLayout(panel);
    pl->addWidget(anh);

    const input::DialogButtons b = input::makeButtons(dialog, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    // The connection keeps its own copy of dongY, so the caller may pass a temporary lambda.
    QObject::connect(b.ok, &QPushButton::clicked, dialog, dongY);

    auto* top = new QHBoxLayout;
    top->addWidget(thongSo, 1);
    top->addWidget(panel, 1);
    auto* l = new QVBoxLayout(dialog);
    l->addLayout(top);
    l->addLayout(b.row);
}

} // namespace kp
