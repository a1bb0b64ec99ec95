#pragma once
// Finding text in a prepared report: case-insensitive and Unicode-aware (letters with diacritics fold as
// Qt folds them, both sides in their composed form).

#include "platform/report/layout/PreparedReport.h"

#include <QString>

namespace report {

struct FindHit {
    int page = -1; // from 0
    int text = -1; // index of the text item on that page
    bool found() const { return page >= 0; }
};

// The first text item holding `what`, searched from item `fromText` of page `fromPage` (both from 0)
// onwards through the following pages. Not found: page -1. An empty `what` finds nothing.
FindHit findText(const PreparedReport& r, const QString& what, int fromPage = 0, int fromText = 0);

// The match after `previous` (find next); from the start when `previous` is not a match.
FindHit findNext(const PreparedReport& r, const QString& what, const FindHit& previous);

} // namespace report
