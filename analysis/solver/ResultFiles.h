#pragma once
// Readers and writers of the fixed-record files of an analysis run, and the names of all its files:
//   "<working db>.T<i>"  node loads and prescribed displacements of case i (56-byte records)
//   "<working db>.D<i>"  member loads of case i (72-byte records)
//   "<project>.dl<i>"    displacements of case i (56-byte records, one per node)
//   "<project>.ff<i>"    member forces of case i (value-stream blocks, ResultFilesBlock.h)
// Records are little-endian with zero padding and no header. Writers raise ResultFileError when a file
// cannot be written or a value does not fit its field; readers raise it on a truncated record.

#include "analysis/solver/ResultFilesRecords.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kp::solver {

class ResultFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A result file of the run that could not be made or written (a full or read-only disk, no permission):
// "Không ghi được kết quả phân tích <file>: <the system's reason>", the reason worded by
// files::systemReasonVi. The run then ends as a run whose results could not all be written, not as a
// failed computation.
class ResultFileWriteError : public ResultFileError {
public:
    // `systemError` is the errno of the failed call; 0 (a stream that failed without one) is told as an
    // input/output error of the disk.
    ResultFileWriteError(const std::string& path, int systemError);
    const std::string& path() const { return m_path; }
    int systemError() const { return m_systemError; }

private:
    std::string m_path;
    int m_systemError;
};
inline constexpr const char* KhongGhiDuocKetQuaPhanTich = "Không ghi được kết quả phân tích ";

constexpr std::size_t kNodeLoadRecordSize = 56;
constexpr std::size_t kMemberLoadRecordSize = 72;
constexpr std::size_t kDisplacementRecordSize = 56;

// "<dbPath>.T<i>" and "<dbPath>.D<i>": the working database path unchanged plus the suffix.
std::string nodeLoadFileName(const std::string& dbPath, int caseNumber);
std::string memberLoadFileName(const std::string& dbPath, int caseNumber);
// The project path with its extension (after the last "." of the file name, if any) replaced by
// "." + extension, followed by the case number: "<project>.dl<i>", "<project>.ff<i>".
std::string resultFileName(const std::string& projectPath, const std::string& extension, int caseNumber);

// Record codecs on open binary streams.
void writeNodeLoadRecord(std::ostream& out, const NodeLoadRecord& r);
void writeMemberLoadRecord(std::ostream& out, const MemberLoadRecord& r);
void writeDisplacementRecord(std::ostream& out, const DisplacementRecord& r);

// Whole files. A missing file gives false (and an empty list); a file whose size is not a whole number
// of records raises ResultFileError.
bool readNodeLoadFile(const std::string& path, std::vector<NodeLoadRecord>& out);
bool readMemberLoadFile(const std::string& path, std::vector<MemberLoadRecord>& out);
bool readDisplacementFile(const std::string& path, std::vector<DisplacementRecord>& out);
// Creates (truncating) and writes a displacement file; raises ResultFileError on failure.
void writeDisplacementFile(const std::string& path, const std::vector<DisplacementRecord>& records);

} // namespace kp::solver
