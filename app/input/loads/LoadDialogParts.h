#pragma once
// Controls shared by the element load dialogs: the load-case box, the radio groups named like their group
// box with buttons <name>0, <name>1 ..., the number fields and their reading at OK.

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace kp {
struct Model;
}

namespace kp::input {

// The case box `CbTruonghoptai`: the cases by name in list order, the current case `hienHanh` chosen.
QComboBox* hopTruongHopTai(QWidget* parent, const Model& model, int hienHanh);

// A group box titled `title`, named `name`, holding one radio button per item (named name0, name1 ...) in a
// column; the button `checked` is checked. The button group's ids are the positions.
QButtonGroup* nhomChon(QGroupBox* box, const char* name, const QStringList& items, int checked);

// A number field named `name` showing `text`, taking the number rule of the key filters (a typed "," is the
// decimal point); without `coDau` it takes no negative value.
QLineEdit* oSo(QWidget* parent, const char* name, const QString& text, bool coDau = true);

// `value` with three decimals, as the number fields show it ("0.250"), or whole when three decimals would
// change it ("0.0015").
QString so3(double value);

// Reads the number of `edit`; when it is none, warns "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!" with the
// field's name at the field and returns false; a negative value of a field without sign is refused with
// "<field name> không được âm".
bool docSo(QLineEdit* edit, double& out);

} // namespace kp::input
