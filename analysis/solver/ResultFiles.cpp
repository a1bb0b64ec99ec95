#include "analysis/solver/ResultFiles.h"

#include "platform/files/FreshFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace kp::solver {
namespace {

// The errno of a failed stream operation; a stream that failed without one is told as an input/output error.
int streamError() {
    return errno != 0 ? errno : EIO;
}

template <typename T> void putAt(unsigned char* buf, std::size_t offset, const T& v) {
    std::memcpy(buf + offset, &v, sizeof(T));
}
template <typename T> T getAt(const unsigned char* buf, std::size_t offset) {
    T v;
    std::memcpy(&v, buf + offset, sizeof(T));
    return v;
}

// The error number of the last write writeBytes saw refused on this thread.
thread_local int lastRefusedWrite = 0;

// Raises ResultFileError with the system's reason when the stream refuses the bytes (the stream has no
// name here); the writer of a whole result file gives the failure its file's name (ResultFileWriteError).
void writeBytes(std::ostream& out, const unsigned char* buf, std::size_t size) {
    errno = 0;
    out.write(reinterpret_cast<const char*>(buf), static_cast<std::streamsize>(size));
    if (!out) {
        lastRefusedWrite = streamError();
        throw ResultFileError("Không ghi được tệp: " + files::systemReasonVi(lastRefusedWrite));
    }
}

template <typename Record, std::size_t Size, typename Decode>
bool readRecords(const std::string& path, std::vector<Record>& out, Decode decode) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // The whole file in one read, then whatever lies past the size told (none unless the file grows).
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size >= 0)
        in.seekg(0, std::ios::beg);
    else
        in.clear(); // a stream without a size is read in pieces
    std::vector<unsigned char> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    char more[4096];
    while (in) {
        in.read(more, sizeof more);
        bytes.insert(bytes.end(), more, more + in.gcount());
    }
    if (in.bad())
        throw ResultFileError("Không đọc được tệp " + path);
    if (bytes.size() % Size != 0)
        throw ResultFileError("Tệp " + path + " bị cắt cụt: bản ghi cuối không đủ " + std::to_string(Size) + " byte");
    out.reserve(bytes.size() / Size);
    for (std::size_t p = 0; p < bytes.size(); p += Size)
        out.push_back(decode(bytes.data() + p));
    return true;
}

// Node and member load records share one layout: the kind in byte 0, the joint or element number in
// bytes 4..7, then the values as doubles from byte 8.
template <std::size_t Size, auto Number, typename Record> void writeLoadRecord(std::ostream& out, const Record& r) {
    unsigned char buf[Size] = {};
    putAt(buf, 0, r.kind);
    putAt(buf, 4, r.*Number);
    for (std::size_t k = 0; k < r.value.size(); ++k)
        putAt(buf, 8 + 8 * k, r.value[k]);
    writeBytes(out, buf, sizeof buf);
}

template <std::size_t Size, auto Number, typename Record>
bool readLoadFile(const std::string& path, std::vector<Record>& out) {
    return readRecords<Record, Size>(path, out, [](const unsigned char* b) {
        Record r;
        r.kind = getAt<std::uint8_t>(b, 0);
        r.*Number = getAt<std::int32_t>(b, 4);
        for (std::size_t k = 0; k < r.value.size(); ++k)
            r.value[k] = getAt<double>(b, 8 + 8 * k);
        return r;
    });
}

} // namespace

ResultFileWriteError::ResultFileWriteError(const std::string& path, int systemError)
    : ResultFileError(KhongGhiDuocKetQuaPhanTich + path + ": " +
                      files::systemReasonVi(systemError != 0 ? systemError : EIO)),
      m_path(path), m_systemError(systemError != 0 ? systemError : EIO) {}

std::string nodeLoadFileName(const std::string& dbPath, int caseNumber) {
    return dbPath + ".T" + std::to_string(caseNumber);
}

std::string memberLoadFileName(const std::string& dbPath, int caseNumber) {
    return dbPath + ".D" + std::to_string(caseNumber);
}

std::string resultFileName(const std::string& projectPath, const std::string& extension, int caseNumber) {
    std::filesystem::path p(projectPath);
    p.replace_extension("." + extension);
    return p.string() + std::to_string(caseNumber);
}

void writeNodeLoadRecord(std::ostream& out, const NodeLoadRecord& r) {
    writeLoadRecord<kNodeLoadRecordSize, &NodeLoadRecord::joint>(out, r);
}

void writeMemberLoadRecord(std::ostream& out, const MemberLoadRecord& r) {
    writeLoadRecord<kMemberLoadRecordSize, &MemberLoadRecord::element>(out, r);
}

void writeDisplacementRecord(std::ostream& out, const DisplacementRecord& r) {
    unsigned char buf[kDisplacementRecordSize] = {};
    putAt(buf, 0, r.joint);
    for (int k = 0; k < 3; ++k) {
        putAt(buf, 8 + 8 * k, r.translation[k]);
        putAt(buf, 32 + 8 * k, r.rotation[k]);
    }
    writeBytes(out, buf, sizeof buf);
}

bool readNodeLoadFile(const std::string& path, std::vector<NodeLoadRecord>& out) {
    return readLoadFile<kNodeLoadRecordSize, &NodeLoadRecord::joint>(path, out);
}

bool readMemberLoadFile(const std::string& path, std::vector<MemberLoadRecord>& out) {
    return readLoadFile<kMemberLoadRecordSize, &MemberLoadRecord::element>(path, out);
}

bool readDisplacementFile(const std::string& path, std::vector<DisplacementRecord>& out) {
    return readRecords<DisplacementRecord, kDisplacementRecordSize>(path, out, [](const unsigned char* b) {
        DisplacementRecord r;
        r.joint = getAt<std::uint16_t>(b, 0);
        for (int k = 0; k < 3; ++k) {
            r.translation[k] = getAt<double>(b, 8 + 8 * k);
            r.rotation[k] = getAt<double>(b, 32 + 8 * k);
        }
        return r;
    });
}

void writeDisplacementFile(const std::string& path, const std::vector<DisplacementRecord>& records) {
    // Made anew under the run's own name: never through a link, never on a pipe (FreshFile.h).
    const files::FreshFile fresh(path);
    if (!fresh.ok())
        throw ResultFileWriteError(path, fresh.error());
    errno = 0;
    std::ofstream out(fresh.streamPath(), std::ios::binary | std::ios::trunc);
    if (!out)
        throw ResultFileWriteError(path, streamError());
    try {
        for (const auto& r : records)
            writeDisplacementRecord(out, r);
    } catch (const ResultFileError&) {
        throw ResultFileWriteError(path, lastRefusedWrite);
    }
    errno = 0;
    out.close();
    if (!out)
        throw ResultFileWriteError(path, streamError());
}

} // namespace kp::solver
