#pragma once
// The maxima file of a design run: the project file with its extension replaced by ".Max". It holds the
// largest absolute member forces of every load case (in case order) and, last, of the combinations, so
// that the program can scale its force diagrams. One record of 48 bytes per entry, no header:
// little-endian IEEE-754 doubles Q2Max, Q3Max, M2Max, M3Max, Pmax, Tmax (T, T.m). The writer and every
// reader name the file through maximaFileName, so the spelling of the extension is fixed in one place.

#include "analysis/solver/AnalysisModel.h"

#include <string>
#include <vector>

namespace kp::design {

// Extension of the maxima file (without the dot), exactly as written on disk.
inline constexpr const char* DuoiTepMaxNoiLuc = "Max";

inline constexpr std::size_t kMaximaRecordSize = 48;

// "<project without extension>.Max".
std::string maximaFileName(const std::string& projectFile);

// Writes (truncating) every entry; raises std::runtime_error when the file cannot be written completely.
void writeMaximaFile(const std::string& path, const std::vector<solver::KGTmaxNoiLuc>& maxima);

// Reads the whole file. False (and an empty list) when the file is missing or its size is not a whole
// number of records.
bool readMaximaFile(const std::string& path, std::vector<solver::KGTmaxNoiLuc>& maxima);

} // namespace kp::design
