#pragma once
// `TReadWriteBlockNoiLuc`: reads and writes the blocks of the member-force files over one file stream.
// Blocks follow each other with no header, count or end marker. Written blocks are gathered in memory
// and reach the file in pieces of about a megabyte and at Dong(), which must be called to complete the
// file. Read blocks are parsed from memory, the file being read in large pieces. Failures to open or
// write, a value outside its field range and a truncated block raise ResultFileError.

#include "analysis/solver/ResultFilesBlockRecords.h"
#include "analysis/solver/ValueStream.h"

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace kp::solver {

class TReadWriteBlockNoiLuc {
public:
    // Creates (truncating) a member-force file for writing.
    void TaoGhi(const std::string& fileName);
    // Opens an existing member-force file for reading.
    void MoDoc(const std::string& fileName);
    void Dong();
    // The same for the combination file.
    void TaoGhiToHop(const std::string& fileName) { TaoGhi(fileName); }
    void DongToHop() { Dong(); }

    void GhiKhoi(const TNoiluc& block);
    // Appends blocks already encoded by encodeBlock (for this file's name), as GhiKhoi would write them.
    void writeEncoded(std::string_view blocks);
    void DocKhoi(TNoiluc& block);
    void GhiKhoiToHop(const KNoiLucth& block);
    void DocKhoiToHop(KNoiLucth& block);

    // True while the read position is before the end of the file.
    bool ConDuLieu();

private:
    ValueStreamReader& reader();
    std::fstream Fnl;
    std::unique_ptr<ValueStreamReader> m_reader; // reads the file opened by MoDoc in large pieces
    std::string m_fileName;
    std::streamoff m_size = 0;
    std::string m_pending; // written blocks not yet in the file
};

// Appends to `bytes` what GhiKhoi writes for `block` to the file named `fileName` (the name goes into the
// message of a header field outside its range, raised before anything of the block is appended).
void encodeBlock(const TNoiluc& block, std::string& bytes, const std::string& fileName);

} // namespace kp::solver
