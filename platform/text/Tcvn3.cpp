/*
 * Converts text between TCVN3 and UTF-8 through iconv, with QString putting the Unicode side in
 * composed form: after the conversion when decoding, before it when encoding. Both directions open
 * a converter for the one call, so they share no state. Its run loop collects the output piece by
 * piece and replaces what cannot be converted.
 */
#include "platform/text/Tcvn3.h"

#include <QString>

#include <cerrno>
#include <iconv.h>

namespace text {

namespace {

constexpr const char* kTcvn = "TCVN5712-1";

class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts `in`; an input sequence that cannot be converted is replaced by `bad` (when `bad` is not
    // empty it must already be in the target encoding) and skipped by `skip` bytes.
    std::string run(std::string_view in, std::string_view bad, bool& lossless) {
        std::string out;
        lossless = true;
        // Without a converter the input comes back unchanged and counts as not lossless.
        if (!ok()) {
            lossless = false;
            return std::string(in);
        }
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        char buf[4096];
        while (true) {
            char* dst = buf;
            std::size_t room = sizeof buf;
            const std::size_t r = left ? iconv(m_cd, &src, &left, &dst, &room) : iconv(m_cd, nullptr, nullptr, &dst, &room);
            out.append(buf, static_cast<std::size_t>(dst - buf));
            if (r != static_cast<std::size_t>(-1)) {
                if (left == 0) {
                    // Flush any pending state once more; done when nothing more comes out.
                    dst = buf;
                    room = sizeof buf;
                    iconv(m_cd, nullptr, nullptr, &dst, &room);
                    out.append(buf, static_cast<std::size_t>(dst - buf));
                    break;
                }
                continue;
            }
            // Only the buffer was full: its bytes are already in `out` and iconv has moved `src`
            // and `left` on, so the next pass resumes there.
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: skip one input character.
            lossless = false;
            out.append(bad);
            std::size_t skip = 1;
            const auto c = static_cast<unsigned char>(*src);
            // The lead byte gives the length: U+FFFD, EF BF BD in UTF-8, skips 3 bytes and so
            // yields one '?', not three.
            if (c >= 0xF0) skip = 4;
            else if (c >= 0xE0) skip = 3;
            else if (c >= 0xC0) skip = 2;
            // For a sequence cut short by the end of the input, the unsigned `left` would
            // otherwise wrap around.
            if (skip > left) skip = left;
            src += skip;
            left -= skip;
            if (left == 0) break;
        }
        return out;
    }

private:
    iconv_t m_cd;
};

} // namespace

std::string tcvn3ToUtf8(std::string_view bytes) {
    Iconv cv("UTF-8", kTcvn);
    bool lossless = true;
    const std::string raw = cv.run(bytes, "?", lossless);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()))
        .normalized(QString::NormalizationForm_C)
        .toStdString();
}

std::string utf8ToTcvn3(std::string_view utf8, bool* lossless) {
    // Composed first, so that "a" followed by U+0301 reaches iconv as the single U+00E1. Invalid
    // bytes become U+FFFD, which TCVN3 lacks, so they end as '?' and clear `ok`.
    const QString nfc =
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).normalized(QString::NormalizationForm_C);
    const QByteArray in = nfc.toUtf8();
    Iconv cv(kTcvn, "UTF-8");
    bool ok = true;
    std::string out = cv.run(std::string_view(in.constData(), static_cast<std::size_t>(in.size())), "?", ok);
    if (lossless) *lossless = ok;
    return out;
}

} // namespace text
