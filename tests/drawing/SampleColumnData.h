#pragma once
// The column data of the designed sample building as the plan export's column mode builds and arranges them
// (column intake from the design results, then the plan drawn in mode 5). Empty when the sample could not be
// opened, designed or read; the messages of the library are kept from the test's notifier.

#include "DesignedSample.h"

#include "drawing/Norvikcad.h"
#include "platform/ui/RecordingNotifier.h"

namespace kp::testing {

inline KDuLieuCot sampleColumnData() {
    const DesignedSample& d = designedSample();
    KDuLieuCot cot;
    if (!d.ok) return cot;
    const Model& model = d.tables.model;
    ui::RecordingNotifier messages;
    const ui::ScopedNotifier scoped(messages);
    drawing::LibraryState state;
    ::norvikcad::StartDtDrawDll(state);
    if (!::norvikcad::DocSLCotTuZRM(state, model.MangThanh, model.MangNut, model.MangTrucX, model.MangTrucY,
                                    model.MangTang, model.DsTietDien, d.tables.HS.HSmm, 250,
                                    d.tables.groups.DsNhomDam))
        return cot;
    cad::Document doc;
    KArrDamLT dam;
    ::norvikcad::VeMBKC(state, cad::DrawingTarget(doc), 0, 5, 0, d.db, dam, cot);
    return cot;
}

} // namespace kp::testing
