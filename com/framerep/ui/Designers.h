#pragma once
// The sixteen report layouts of the library: what each one reads, how its start lays the columns out and
// fills the header texts, and how its rows, pages and closing behave.

#include "platform/report/layout/Report.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace db {
class Connection;
class DataSet;
} // namespace db

namespace framerep {

// How the separator under each detail row is chosen.
enum class SeparatorRule {
    RowCounter,   // dotted, and solid under the last row of the source
    AlwaysDotted, // dotted under every row
    Sbline,       // solid where the source's yes/no column Sbline is set (or null), else dotted
    NodeName,     // a repeated node name is blanked and underlined dotted; a new node solid
};

struct CodeCaption {
    const char* label;
    const char* fa; // printed when the design code is "TCVN 5574-91" exactly
    const char* as; // printed for any other design code
};

struct DesignerInfo {
    const char* name;          // layout name, also the template file's base name
    const char* title;         // stored title of Text1
    const char* storedSource;  // stored record source
    const char* caption;       // window caption the start sets; empty: none
    const char* storedWindowTitle;
    // Start steps.
    bool setCaption;
    bool resetRowCounter;
    int firstLeft;             // left of the first header label in twips; < 0 keeps the stored one
    bool tonCase;              // force unit "Ton" printed as "Tấn"
    int projectName;           // 0 none, 1 "Công trình: " + name
    bool codeCaptions;         // design-code captions and section sketches
    bool programInfo;          // program name, website, logo
    bool designCode;           // TxtTieuchuan
    // Formatting.
    SeparatorRule rule;
    int stretchedBoxes;        // F1..Fn take the row's height
    bool memberCount;          // the combination layouts count their members for the viewer
    // Extra steps when the window is closed.
    bool restoreOnKey;         // KhoiPhucDauSo before an Escape closes
    bool restoreOnTool;        // KhoiPhucDauSo before the close tool closes
    bool closeConnectionOnTool; // the result database closed after the close tool
    std::vector<CodeCaption> captions;
};

// The layout's description by name (case-insensitive); null when there is none.
const DesignerInfo* designerInfo(const QString& name);
const std::vector<DesignerInfo>& designers();

// The folder of the installed layouts ("Reports/framerep" beside the program unless set).
QString layoutFolder();
void setLayoutFolder(const QString& folder);

// A data set over an open record set of the result database. A column the record set lacks is an error.
class RecordSetData final : public report::DataSet {
public:
    explicit RecordSetData(db::DataSet& rs) : m_rs(rs) {}
    void First() override;
    void Next() override;
    bool EndTest() const override;
    QVariant GetValue(const QString& name) override;
    std::optional<int> RecordCount() const override;

private:
    db::DataSet& m_rs;
};

// One layout loaded for one showing, with its run state and events.
class Designer {
public:
    // Loads the layout's template; throws report::ReportError when it is missing or malformed.
    explicit Designer(const DesignerInfo& info);
    ~Designer();

    const DesignerInfo& info() const { return m_info; }
    report::Report& report() { return m_report; }

    // Binds the detail rows to `source` (the record set stays the caller's).
    void bind(db::DataSet* source);

    // Builds the pages (the start steps and the formatting rules run meanwhile). Throws on failure.
    void run();

    // The window's caption the start set, empty when it sets none.
    const QString& startCaption() const { return m_startCaption; }
    // Member count of the last run (combination layouts).
    int memberCount() const { return m_lastMemberCount; }
    // Called when a combination layout reaches its report footer with the member count.
    std::function<void(int)> onReportFooter;

private:
    void reportStart();
    void format(report::Band& band);
    void beforePrint(report::Band& band, double& height);
    void placeHeaderLists();

    const DesignerInfo& m_info;
    report::Report m_report;
    std::unique_ptr<RecordSetData> m_data;
    db::DataSet* m_source = nullptr;
    QString m_startCaption;
    int m_rowCounter = 0;
    int m_memberCounter = 0;
    int m_lastMemberCount = 0;
    QString m_rememberedNode;
    bool m_haveNode = false;
};

// `text` as a memo text that prints exactly so (brackets included).
QString literalText(const QString& text);

// Maps the 8-bit Vietnamese faces of the layouts onto installed Unicode faces.
void addVietnameseFaces(report::FontMap& map);

} // namespace framerep
