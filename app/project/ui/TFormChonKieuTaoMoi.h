#pragma once
// "Lựa chọn khởi tạo công trình mới": how a new project starts, from the program's defaults or from the
// calculation settings of an existing project file. The chooser reads no file; it hands back the path the
// user picked.

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace kp {

class TFormChonKieuTaoMoi final : public QDialog {
    Q_OBJECT
public:
    // The file dialog: gets the start folder, title and filter, returns the chosen path or an empty text
    // when cancelled. Without one the standard open dialog is used.
    using ChonTep = std::function<std::string(const std::string& folder, const std::string& title,
                                              const std::string& filter)>;

    explicit TFormChonKieuTaoMoi(QWidget* parent = nullptr, ChonTep chonTep = {});

    // After an OK close: true when the settings are to be taken from TenFileBatDau.
    bool ChonFile = false;
    std::string TenFileBatDau;

    // Texts shown by the form (line breaks as the user sees them).
    static const char* const kGhiChu;
    static const char* const kGoiYMacDinh;
    static const char* const kGoiYMacDinhKhiDiChuot;
    static const char* const kGoiYTuTep;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BtnTuTepZRMClick();
    void BtnMacDinhClick();

    ChonTep m_chonTep;
    QLabel* m_label = nullptr;
    QPushButton* m_tuTep = nullptr;
    QPushButton* m_macDinh = nullptr;
    QPushButton* m_thoat = nullptr;
};

} // namespace kp
