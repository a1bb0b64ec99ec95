/*
 * Sorts a column's declared type into a FieldKind by its text alone. The text is cut at the size,
 * upper-cased and trimmed, then compared whole with the yes/no and number names, and last searched
 * for the text names.
 */
#include "shared/db/FieldKind.h"

#include <array>
#include <string>

namespace db {

FieldKind fieldKindOf(std::string_view declaredType) {
    std::string t;
    for (char c : declaredType) {
        // "varchar (255)" stops here as "VARCHAR ", and the trimming below removes the blank.
        if (c == '(') break;
        t += static_cast<char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
    }
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
    std::size_t b = 0;
    while (b < t.size() && (t[b] == ' ' || t[b] == '\t')) ++b;
    t = t.substr(b);
    if (t.empty()) return FieldKind::Unknown;

    static constexpr std::array yesNo{"YESNO", "YES/NO", "BIT", "BOOLEAN", "BOOL", "LOGICAL"};
    for (const char* n : yesNo)
        if (t == n) return FieldKind::YesNo;
    static constexpr std::array number{"INTEGER", "INT", "LONG", "BIGINT", "DOUBLE", "DOUBLE PRECISION",
                                       "FLOAT", "REAL", "SINGLE", "NUMERIC", "DECIMAL", "LONG INTEGER", "INT4",
                                       "INT8"};
    // Whole names only: a search for "INT" inside the text would also take SMALLINT, which belongs
    // to Other.
    for (const char* n : number)
        if (t == n) return FieldKind::Number;
    if (t.find("CHAR") != std::string::npos || t.find("TEXT") != std::string::npos ||
        t.find("CLOB") != std::string::npos || t.find("MEMO") != std::string::npos || t == "STRING")
        return FieldKind::Text;
    return FieldKind::Other;
}

} // namespace db
