/*
 * Implements name lookup over the template's nested containers and the turning of a page. Lookups
 * ignore case, walk in stored order and return the first match, so a later duplicate is not
 * reached.
 */
#include "platform/report/model/Template.h"

#include <utility>

namespace report {

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

void Page::setOrientation(Orientation o) {
    // Without this check, setting the same orientation twice would swap the paper back.
    if (o == orientation)
        return;
    orientation = o;
    std::swap(paperWidth, paperHeight);
}

// std::as_const selects the const overload; without it each of these functions would call itself
// forever.
Page* Template::findPage(const QString& name) { return const_cast<Page*>(std::as_const(*this).findPage(name)); }
Band* Template::findBand(const QString& name) { return const_cast<Band*>(std::as_const(*this).findBand(name)); }
ReportObject* Template::findObject(const QString& name) {
    return const_cast<ReportObject*>(std::as_const(*this).findObject(name));
}
Variable* Template::findVariable(const QString& name) {
    return const_cast<Variable*>(std::as_const(*this).findVariable(name));
}

const Page* Template::findPage(const QString& name) const {
    for (const Page& p : pages)
        if (sameName(p.name, name))
            return &p;
    return nullptr;
}

const Band* Template::findBand(const QString& name) const {
    for (const Page& p : pages)
        for (const Band& b : p.bands)
            if (sameName(b.name, name))
                return &b;
    return nullptr;
}

const ReportObject* Template::findObject(const QString& name) const {
    for (const Page& p : pages)
        for (const Band& b : p.bands)
            for (const ReportObject& o : b.objects)
                if (sameName(o.name, name))
                    return &o;
    return nullptr;
}

// The result points into a vector, so adding variables can invalidate it.
const Variable* Template::findVariable(const QString& name) const {
    for (const Variable& v : variables)
        if (sameName(v.name, name))
            return &v;
    return nullptr;
}

} // namespace report
