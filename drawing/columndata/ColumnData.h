#pragma once
// The column detailing data of the building (storeys, columns with their axis names and counts, one section
// per storey with its shape and its largest required steel areas), built from the plan model and the design
// results of the working database (table BangThep).

#include "drawing/services/LibraryState.h"
#include "shared/detailing/KDuLieuCot.h"

#include <functional>
#include <string>

namespace kp::drawing {

// Gives `cot` the arrangement parameters of a new column when `flag` is set (the stirrup diameter is the one of
// the design results, state.DKDaiCSDL); ThepTangDan is left as it is.
void KhoiTaoThongSoTKCot(const LibraryState& state, KCOT& cot, bool flag);

// Builds state.DuLieuCotVe from the plan model, reading the column areas of BangThep of the working database
// `DuongDan` into the column nodes first when `DocCSDL` is set (and DKDaiCSDL with them). The value is built
// from an empty column list and replaces DuLieuCotVe only when the whole build succeeds; a database that
// cannot be read, or a steel text that is not a number, returns false with `message` naming what failed and
// leaves the state as it was. `dung`, when given, is asked whether to stop between parts of the build (every
// thousand rows read and once per plan, so within a fraction of a second whatever the building's size); once it
// answers true the build stops, returns false with `message` empty and leaves the state as it was.
bool XuLySoLieuVeCot(LibraryState& state, bool DocCSDL, const std::string& DuongDan, std::string& message,
                     const std::function<bool()>& dung = {});

} // namespace kp::drawing
