/*
 * Stores the peak member forces as fixed-size records and loads them back. Both directions go
 * through two byte helpers that build each double by shifts, so the layout does not depend on the
 * byte order of the machine. The writer and the reader list the six fields separately and must
 * keep the same order. A failed write is thrown, while a failed read is only reported by the
 * return value.
 */
#include "analysis/design/CombinationMaxima.h"

#include "analysis/solver/ResultFiles.h"
#include "platform/files/FreshFile.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kp::design {

namespace {

// Lowest byte first: 1.0, whose bits are 0x3FF0000000000000, is stored as six zero bytes, then F0,
// then 3F.
void putDouble(unsigned char* at, double v) {
    auto bits = std::bit_cast<std::uint64_t>(v);
    for (int b = 0; b < 8; ++b, bits >>= 8)
        at[b] = static_cast<unsigned char>(bits & 0xFF);
}

// Starts at the highest byte, since each shift pushes the bytes already read upwards.
double getDouble(const unsigned char* at) {
    std::uint64_t bits = 0;
    for (int b = 7; b >= 0; --b)
        bits = (bits << 8) | at[b];
    return std::bit_cast<double>(bits);
}

} // namespace

std::string maximaFileName(const std::string& projectFile) {
    std::filesystem::path p(projectFile);
    p.replace_extension(std::string(".") + DuoiTepMaxNoiLuc);
    return p.string();
}

void writeMaximaFile(const std::string& path, const std::vector<solver::KGTmaxNoiLuc>& maxima) {
    // Made anew under the run's own name: never through a link, never on a pipe (FreshFile.h).
    const files::FreshFile fresh(path);
    if (!fresh.ok())
        throw solver::ResultFileWriteError(path, fresh.error());
    // Cleared so that the error thrown below does not carry a code left by an earlier call.
    errno = 0;
    std::ofstream out(fresh.streamPath(), std::ios::binary | std::ios::trunc);
    if (!out)
        throw solver::ResultFileWriteError(path, errno);
    errno = 0;
    for (const solver::KGTmaxNoiLuc& m : maxima) {
        unsigned char rec[kMaximaRecordSize];
        const double values[6] = {m.Q2Max, m.Q3Max, m.M2Max, m.M3Max, m.Pmax, m.Tmax};
        for (int k = 0; k < 6; ++k)
            putDouble(rec + 8 * k, values[k]);
        out.write(reinterpret_cast<const char*>(rec), sizeof rec);
    }
    // Buffered bytes may fail only when they reach the file, so the stream is tested after the
    // flush.
    out.flush();
    if (!out)
        throw solver::ResultFileWriteError(path, errno);
}

bool readMaximaFile(const std::string& path, std::vector<solver::KGTmaxNoiLuc>& maxima) {
    maxima.clear();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A size of 100 leaves a remainder of 4 and is refused; an empty file passes and gives an
    // empty list.
    if (ec || size % kMaximaRecordSize != 0)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    for (std::uintmax_t r = 0; r < size / kMaximaRecordSize; ++r) {
        unsigned char rec[kMaximaRecordSize];
        // The file can shrink after its size was taken; the records already read are then dropped
        // too.
        if (!in.read(reinterpret_cast<char*>(rec), sizeof rec)) {
            maxima.clear();
            return false;
        }
        solver::KGTmaxNoiLuc m;
        m.Q2Max = getDouble(rec);
        m.Q3Max = getDouble(rec + 8);
        m.M2Max = getDouble(rec + 16);
        m.M3Max = getDouble(rec + 24);
        m.Pmax = getDouble(rec + 32);
        m.Tmax = getDouble(rec + 40);
        maxima.push_back(m);
    }
    return true;
}

} // namespace kp::design
