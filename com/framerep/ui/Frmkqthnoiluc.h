#pragma once
// Frmkqthnoiluc: the combination viewer. It shows the combination results of the result database (the
// envelope layout with the load cases and chosen combinations in its header) in an embedded report
// preview, with the row, combination and member counts in its status bar. While a layout is being built
// the form cannot be closed and its commands are ignored.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;

namespace db {
class DataSet;
} // namespace db

namespace report {
class ReportPreview;
} // namespace report

namespace framerep {

class Designer;

class Frmkqthnoiluc : public QDialog {

public:
    // The first form made while none is loaded becomes the module's viewer form.
    explicit Frmkqthnoiluc(QWidget* parent = nullptr);
    ~Frmkqthnoiluc() override;

    // Filter condition, chosen ORDER BY clause and display kind (1 to 3) of the command bar; nothing
    // reads them.
    std::string sDieuKien;
    std::string sOrder;
    std::uint8_t bLoaiBC = 0;
    // The form may close; the command bar's clicks are handled.
    bool ChoPhepUnLoad = false;
    bool ClickEnabled = false;

    report::ReportPreview* viewer() const { return m_viewer; }
    QToolBar* commandBar() const { return m_commandBar; }
    // Status bar panel `n` (1 to 5).
    QString panel(int n) const;
    void setPanel(int n, const QString& text);

    // Caption, status bar and flags of a fresh form (the first steps of the load).
    void prepare();
    // The load: prepare, the header lists of the envelope layout, the envelope report run into the viewer
    // (InNoiLucMaxMin), then the result database closed. A failure outside the report method passes to
    // the caller.
    void Form_Load();
    // Writes the load cases and the chosen combinations into the header lists of the envelope layout:
    // 0, or the number of the error (reported to the trap, site "FrmkqTHNoiluc.LoadCombodatatoCbo").
    std::int32_t LoadCombodatatoCbo();
    // The filter command: the condition is left empty.
    void HienKetQuaToHop();
    // A tool of the hidden command bar, by its name.
    void commandClick(const QString& tool);

    // The layout of this form by name, loaded on first use. Throws report::ReportError when its template
    // is missing.
    Designer& layout(const char* name);
    // Binds `layout` to `source` (owned by the form from now on), builds its pages and shows them.
    void runLayout(Designer& layout, std::unique_ptr<db::DataSet> source);
    // The layout shown, null before one was run.
    Designer* shownLayout() const { return m_shown; }

    // Shows the form maximised and modally until it is unloaded.
    int showModal();

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    report::ReportPreview* m_viewer = nullptr;
    QStatusBar* m_status = nullptr;
    QLabel* m_panels[5] = {};
    QToolBar* m_commandBar = nullptr;
    QMenu* m_showBand = nullptr;
    QMenu* m_sortBand = nullptr;
    std::map<std::string, std::unique_ptr<Designer>> m_layouts;
    std::unique_ptr<db::DataSet> m_source;
    Designer* m_shown = nullptr;
};

} // namespace framerep
