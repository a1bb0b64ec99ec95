/*
 * Queries one temporary locale object for each separator, falling back to "C" and then to empty
 * texts.
 */
#include "com/brantellib/cSystem.h"

#include <langinfo.h>
#include <locale.h>

namespace brantellib {

cSystem regionalSettings() {
    cSystem s;
    locale_t user = ::newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) user = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return s;
    // The text returned may belong to `user`, so it is copied before freelocale runs.
    auto item = [&](nl_item i) {
        const char* t = ::nl_langinfo_l(i, user);
        return std::string(t ? t : "");
    };
    s.sDecChr = item(RADIXCHAR);
    s.sSepChr = item(THOUSEP);
    s.sMDecChr = item(MON_DECIMAL_POINT);
    s.sMSepChr = item(MON_THOUSANDS_SEP);
    s.sLisChr.assign(1, s.sDecChr == "," ? ';' : ',');
    ::freelocale(user);
    return s;
}

} // namespace brantellib
