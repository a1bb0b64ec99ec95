#pragma once
// One diagram box of the member force windows: the joined diagram of a member (one curve for a load case,
// the maximum and minimum curves for the envelope) drawn over its axis with the rigid-zone gaps, and the
// cursor line that the windows move to a point. Painted black with olive node names, a red axis, aqua
// outlines, red (>= 0) and yellow (< 0) ordinates and the cursor in (254, 152, 61).

#include <QWidget>

#include <string>
#include <vector>

namespace kp {

struct ProjectTables;

// The joined points of one member read from a force file: positions from the member's start (metres) and
// the plotted values (slot 0 unused, as in the files), the envelope's minima in `gtMin` (empty for a case).
struct BieuDoThanh {
    std::vector<double> ViTri{0.0};
    std::vector<double> gt{0.0};
    std::vector<double> gtMin; // envelope only
    int sodiem() const { return static_cast<int>(ViTri.size()) - 1; }
    bool bao() const { return !gtMin.empty(); }
};

// Reads force file N (1-based; cases + 1 the envelope) of the project and joins the blocks of member
// `phantuqr` (its first run of blocks) for the component Bdnow (0 N ... 5 M3); curves of the envelope
// of torsion and moments, and every curve of M3 when `daoM3`, are stored with the opposite sign. Returns
// false when nothing could be read: a missing file (after the message "Tệp tin nội lực không tồn tại!
// ..."), a file that cannot be read or no longer matches the model (after their messages).
bool docBieuDoThanh(const ProjectTables& pt, double HSmm, int N, int phantuqr, int Bdnow, bool daoM3,
                    BieuDoThanh& out);

class HopBieuDo : public QWidget {
    Q_OBJECT
public:
    static constexpr int KC = 30; // side margin, pixels

    HopBieuDo(const char* name, QSize kichThuoc, QWidget* parent = nullptr);
    // The member: end node names, length (metres) and rigid end lengths (metres).
    void setThanh(const std::string& dau, const std::string& cuoi, double L, double rs, double re);
    void setBieuDo(const BieuDoThanh* bd);
    // The screen x of point i (1-based) for the current size; -1 without points.
    int Diemve(int i) const;
    // The point the cursor line stands at (1-based; 0: no line), and its x.
    int diemConTro() const { return m_diem; }
    int conTro() const { return m_diem > 0 ? Diemve(m_diem) : 0; }
    void setDiemConTro(int i);

signals:
    void diChuot(int x);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    const BieuDoThanh* m_bd = nullptr;
    std::string m_dau, m_cuoi;
    double m_L = 0, m_rs = 0, m_re = 0;
    int m_diem = 0;
};

} // namespace kp
