/*
 * Adds the sheets in the order of TemplateSheets, which fixes the template positions the export
 * counts by, and hands each new sheet to the function that lays it out.
 */
#include "ResultWorkbookTemplate.h"

#include "ResultWorkbookSheetNames.h"
#include "ResultWorkbookTemplateBuilder.h"

#include <stdexcept>
#include <string>

namespace kp::design {

std::unique_ptr<xlsx::Workbook> buildResultWorkbookTemplate() {
    auto wb = std::make_unique<xlsx::Workbook>();
    ResultWorkbookTemplateBuilder b(*wb);
    for (const char* name : TemplateSheets) {
        xlsx::Worksheet* ws = wb->addSheet(name);
        if (!ws)
            throw std::logic_error(std::string("template sheet refused: ") + name);
        const std::string n = name;
        // The names without a branch here, "Thép dầm" to "Thép Cột tròn", all get the steel
        // layout; so would a name newly added to TemplateSheets until it has its own branch.
        if (n == SheetBia)
            buildCoverSheet(b, *ws);
        else if (n == SheetNoiLucDaiHan)
            buildLongTermSheet(b, *ws);
        else if (n == SheetToHopNoiLuc)
            buildCombinationSheet(b, *ws);
        else if (n == SheetTemp)
            buildTempSheet(b, *ws);
        else if (n == SheetPhanLuc)
            buildReactionSheet(b, *ws);
        else if (n == SheetPhanLucToHop)
            buildCombinedReactionSheet(b, *ws);
        else
            buildSteelSheet(b, *ws);
    }
    wb->setActiveSheet(SheetBia);
    return wb;
}

} // namespace kp::design
