/*
 * Decides whether a file is a Jet or ACE database by reading just its first bytes and comparing
 * them with the fixed marks of both formats.
 */
#include "platform/jet/JetHeader.h"

#include <array>
#include <cstring>
#include <fstream>

namespace jet {
namespace {

constexpr std::array<unsigned char, 4> Magic{0x00, 0x01, 0x00, 0x00};
constexpr std::size_t SignatureOffset = 4;
constexpr std::size_t SignatureLength = 15;
constexpr const char* JetSignature = "Standard Jet DB";
constexpr const char* AceSignature = "Standard ACE DB";
// 4 + 15 = 19 bytes, the least that can be judged; the terminating zero of the signature strings
// is not counted.
constexpr std::size_t HeaderLength = SignatureOffset + SignatureLength;

} // namespace

bool hasJetHeader(const unsigned char* data, std::size_t size) {
    if (!data || size < HeaderLength)
        return false;
    if (std::memcmp(data, Magic.data(), Magic.size()) != 0)
        return false;
    const unsigned char* signature = data + SignatureOffset;
    return std::memcmp(signature, JetSignature, SignatureLength) == 0 ||
           std::memcmp(signature, AceSignature, SignatureLength) == 0;
}

bool isJetFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // A file shorter than 19 bytes fills the array partly, so gcount falls short and the answer is
    // false.
    std::array<unsigned char, HeaderLength> header{};
    in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    return static_cast<std::size_t>(in.gcount()) == header.size() && hasJetHeader(header.data(), header.size());
}

} // namespace jet
