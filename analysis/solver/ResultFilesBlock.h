#pragma once
// `TReadWriteBlockNoiLuc`: reads and writes the blocks of the member-force files over one file stream.
// In the narrow layout (what older versions read) blocks follow each other with no header, count or end
// marker, and member and element numbers are held to 0..65535. A model with larger numbers writes the wide
// layout: the text kWideLayoutMarker first (a text value, where every narrow file opens with an integer,
// the first block's member number), then the same blocks with those numbers up to 2^31 - 1. Readers tell
// the two apart by the first value. Written blocks are gathered in memory
// and reach the file in pieces of about a megabyte and at Dong(), which must be called to complete the
// file. Read blocks are parsed from memory, the file being read in large pieces. Failures to open or
// write, a value outside its field range and a truncated block raise ResultFileError.

#include "analysis/solver/ResultFilesBlockRecords.h"
#include "analysis/solver/ValueStream.h"
#include "shared/util/UnclearedAllocator.h"

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kp::solver {

enum class ForceFileLayout { Narrow, Wide };

// The text that opens a file of the wide layout.
inline constexpr std::string_view kWideLayoutMarker = "NoiLuc32";
// The largest member or element number of the narrow layout.
inline constexpr int kNarrowLayoutLimit = 65535;

// The layout for a model whose largest member number, element number or element index is `largest`:
// narrow whenever it fits, so that such files stay byte for byte what they were.
inline ForceFileLayout forceFileLayoutFor(long long largest) {
    return largest > kNarrowLayoutLimit ? ForceFileLayout::Wide : ForceFileLayout::Narrow;
}

class TReadWriteBlockNoiLuc {
public:
    // Creates (truncating) a member-force file for writing in `layout` (the wide one writes its marker).
    void TaoGhi(const std::string& fileName, ForceFileLayout layout = ForceFileLayout::Narrow);
    // Opens an existing member-force file of either layout for reading.
    void MoDoc(const std::string& fileName);
    void Dong();
    // The layout of the file being written, or of the one being read (as found by MoDoc).
    ForceFileLayout layout() const { return m_layout; }
    // The same for the combination file.
    void TaoGhiToHop(const std::string& fileName, ForceFileLayout layout = ForceFileLayout::Narrow) {
        TaoGhi(fileName, layout);
    }
    void DongToHop() { Dong(); }

    void GhiKhoi(const TNoiluc& block);
    // Appends blocks already encoded by encodeBlock or encodeCombinationBlock (for this file's name and
    // layout), as GhiKhoi or GhiKhoiToHop would write them.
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
    ForceFileLayout m_layout = ForceFileLayout::Narrow;
};

// Appends to `bytes` what GhiKhoi writes for `block` to the file named `fileName` in `layout` (the name
// goes into the message of a header field outside its range, raised before anything of the block is
// appended).
void encodeBlock(const TNoiluc& block, std::string& bytes, const std::string& fileName,
                 ForceFileLayout layout = ForceFileLayout::Narrow);
// The same for what GhiKhoiToHop writes for a combination block (appended to by writeEncoded as well).
void encodeCombinationBlock(const KNoiLucth& block, std::string& bytes, const std::string& fileName,
                            ForceFileLayout layout = ForceFileLayout::Narrow);
// Bytes that blocks are encoded into, whose room is not cleared as it grows: the encoder sets aside room
// for the most a block can take (many times what most take) and writes only what it keeps.
using EncodedBytes = std::vector<char, UnclearedAllocator<char>>;
// The same bytes appended to `bytes`.
void encodeCombinationBlock(const KNoiLucth& block, EncodedBytes& bytes, const std::string& fileName,
                            ForceFileLayout layout = ForceFileLayout::Narrow);

} // namespace kp::solver
