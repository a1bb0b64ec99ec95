#pragma once
// What the column and beam alignment dialogs share: the "Ảnh minh họa" panel, painted afresh from the
// current choice; one direction's group of the four choices with the edit of the typed offset; the b1
// dimension of the sketch; the dialog's layout with its buttons; and the length unit in capitals.

#include <QWidget>

#include <functional>

class QDialog;
class QGroupBox;
class QLineEdit;
class QPainter;
class QRadioButton;

namespace kp {

// A sketch on a white ground, at least `canh` pixels square, which `ve` paints (antialiased) over the
// widget's size each time it shows.
class AnhMinhHoaCanChinh : public QWidget {
public:
    using Ve = std::function<void(QPainter&, const QSizeF&)>;
    AnhMinhHoaCanChinh(Ve ve, int canh, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Ve m_ve;
};

// One direction's group titled `title` in `parent`: the buttons "Đúng tâm", `truoc`, `sau` and "Người dùng
// nhập" (named by `names`, in one button group, the first checked) in `r`, and beside the last one the edit
// of the typed offset (named `editName`, showing "0") in `edit`.
QGroupBox* nhomCanChinh(QWidget* parent, const QString& title, QRadioButton* (&r)[4], const char* const names[4],
                        const QString& truoc, const QString& sau, QLineEdit*& edit, const char* editName);

// The dimension b1 of a sketch: from the axis at `trucX` to the section's centre line at `tamX`, 18 pixels
// below the section's bottom edge `day`, labelled "b1".
void veKichThuocB1(QPainter& p, double trucX, double tamX, double day);

// Lays `dialog` out: the group `thongSo` and the panel "Ảnh minh họa" holding `anh` side by side, below them
// the buttons "Bt_DongY", "Bt_Huybo" and "Bt_TroGiup"; "Bt_DongY" runs `dongY`.
void xepHopThoaiCanChinh(QDialog* dialog, QWidget* thongSo, QWidget* anh, const std::function<void()>& dongY);

} // namespace kp
