#include "analysis/solver/ResultFilesBlock.h"

#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/ValueStream.h"

#include <sstream>

namespace kp::solver {
namespace {

constexpr int kWordMax = 65535;
constexpr int kByteMax = 255;

void checkRange(int value, int maximum, const char* field, const std::string& fileName) {
    if (value < 0 || value > maximum)
        throw ResultFileError("Giá trị " + std::to_string(value) + " của trường " + field + " vượt giới hạn 0.." +
                              std::to_string(maximum) + " của tệp " + fileName);
}

void writeArray(ValueStreamWriter& w, const std::vector<double>& a) {
    w.writeInteger(static_cast<std::int32_t>(a.size()));
    for (std::size_t i = 1; i < a.size(); ++i)
        w.writeSingle(a[i]);
}

void readArray(ValueStreamReader& r, std::vector<double>& a) {
    const std::int32_t n = r.readInteger();
    if (n < 0)
        throw ValueStreamError("Lỗi đọc dữ liệu: số phần tử âm");
    a.assign(static_cast<std::size_t>(n), 0.0);
    for (std::int32_t i = 1; i < n; ++i)
        a[static_cast<std::size_t>(i)] = r.readSingle();
}

void writeExtreme(ValueStreamWriter& w, const KNLthanh& e) {
    for (int k = 1; k <= 6; ++k)
        w.writeSingle(e.NL[k]);
    w.writeInteger(e.idXuatBC);
}

void readExtreme(ValueStreamReader& r, KNLthanh& e) {
    for (int k = 1; k <= 6; ++k)
        e.NL[k] = r.readSingle();
    e.idXuatBC = r.readInteger();
}

std::size_t readCount(ValueStreamReader& r) {
    const std::int32_t n = r.readInteger();
    if (n < 0)
        throw ValueStreamError("Lỗi đọc dữ liệu: số phần tử âm");
    return static_cast<std::size_t>(n);
}

} // namespace

void TReadWriteBlockNoiLuc::TaoGhi(const std::string& fileName) {
    Dong();
    m_fileName = fileName;
    Fnl.open(fileName, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!Fnl)
        throw ResultFileError("Không tạo được tệp " + fileName);
}

void TReadWriteBlockNoiLuc::MoDoc(const std::string& fileName) {
    Dong();
    m_fileName = fileName;
    Fnl.open(fileName, std::ios::binary | std::ios::in);
    if (!Fnl)
        throw ResultFileError("Không mở được tệp " + fileName);
    Fnl.seekg(0, std::ios::end);
    m_size = Fnl.tellg();
    Fnl.seekg(0, std::ios::beg);
}

void TReadWriteBlockNoiLuc::Dong() {
    if (Fnl.is_open())
        Fnl.close();
    Fnl.clear();
    m_size = 0;
}

bool TReadWriteBlockNoiLuc::ConDuLieu() {
    if (!Fnl.is_open())
        return false;
    const std::streamoff pos = Fnl.tellg();
    return pos >= 0 && pos < m_size;
}

void TReadWriteBlockNoiLuc::GhiKhoi(const TNoiluc& b) {
    checkRange(b.tenMe, kWordMax, "tenMe", m_fileName);
    checkRange(b.ten, kWordMax, "ten", m_fileName);
    checkRange(b.smc, kByteMax, "smc", m_fileName);
    checkRange(b.smcbd, kByteMax, "smcbd", m_fileName);
    checkRange(b.td, kByteMax, "td", m_fileName);
    checkRange(b.tk, kByteMax, "tk", m_fileName);
    checkRange(b.tt, kWordMax, "tt", m_fileName);
    // The block is built in memory and written at once, so a failed write leaves no half block behind
    // unnoticed.
    std::ostringstream buf(std::ios::binary);
    ValueStreamWriter w(buf);
    w.writeInteger(b.tenMe);
    w.writeInteger(b.ten);
    w.writeInteger(b.smc);
    w.writeInteger(b.smcbd);
    w.writeBoolean(b.vc1);
    w.writeBoolean(b.vc2);
    w.writeInteger(b.td);
    w.writeInteger(b.tk);
    w.writeInteger(b.tt);
    for (int k = 1; k <= 6; ++k)
        writeArray(w, b.nlthanh[k]);
    writeArray(w, b.vitri);
    const std::string bytes = buf.str();
    Fnl.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Fnl.flush();
    if (!Fnl)
        throw ResultFileError("Không ghi được tệp " + m_fileName);
}

void TReadWriteBlockNoiLuc::DocKhoi(TNoiluc& b) {
    try {
        ValueStreamReader r(Fnl);
        b.tenMe = r.readInteger();
        b.ten = r.readInteger();
        b.smc = r.readInteger();
        b.smcbd = r.readInteger();
        b.vc1 = r.readBoolean();
        b.vc2 = r.readBoolean();
        b.td = r.readInteger();
        b.tk = r.readInteger();
        b.tt = r.readInteger();
        for (int k = 1; k <= 6; ++k)
            readArray(r, b.nlthanh[k]);
        readArray(r, b.vitri);
    } catch (const ValueStreamError& e) {
        throw ResultFileError(std::string(e.what()) + " (" + m_fileName + ")");
    }
}

void TReadWriteBlockNoiLuc::GhiKhoiToHop(const KNoiLucth& b) {
    checkRange(b.tenPtMe, kWordMax, "tenPtMe", m_fileName);
    checkRange(b.ten, kWordMax, "ten", m_fileName);
    checkRange(b.smc_bc, kByteMax, "smc_bc", m_fileName);
    checkRange(b.Tong_mc, kByteMax, "Tong_mc", m_fileName);
    checkRange(b.td, kByteMax, "td", m_fileName);
    checkRange(b.tk, kByteMax, "tk", m_fileName);
    checkRange(b.tt, kWordMax, "tt", m_fileName);
    std::ostringstream buf(std::ios::binary);
    ValueStreamWriter w(buf);
    w.writeInteger(b.tenPtMe);
    w.writeInteger(b.ten);
    w.writeInteger(b.smc_bc);
    w.writeInteger(b.Tong_mc);
    w.writeBoolean(b.vc1);
    w.writeBoolean(b.vc2);
    w.writeInteger(b.td);
    w.writeInteger(b.tk);
    w.writeInteger(b.tt);
    writeArray(w, b.vtmc);
    w.writeInteger(static_cast<std::int32_t>(b.nlthmc.size()));
    for (std::size_t s = 1; s < b.nlthmc.size(); ++s)
        for (int e = 1; e <= 12; ++e)
            writeExtreme(w, b.nlthmc[s][e]);
    w.writeInteger(static_cast<std::int32_t>(b.nldhmc.size()));
    for (std::size_t s = 1; s < b.nldhmc.size(); ++s)
        writeExtreme(w, b.nldhmc[s]);
    for (const auto* texts : {&b.chth, &b.KieuGT}) {
        w.writeInteger(static_cast<std::int32_t>(texts->size()));
        for (std::size_t s = 1; s < texts->size(); ++s)
            for (int e = 1; e <= 12; ++e)
                w.writeString((*texts)[s][e]);
    }
    const std::string bytes = buf.str();
    Fnl.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Fnl.flush();
    if (!Fnl)
        throw ResultFileError("Không ghi được tệp " + m_fileName);
}

void TReadWriteBlockNoiLuc::DocKhoiToHop(KNoiLucth& b) {
    try {
        ValueStreamReader r(Fnl);
        b.tenPtMe = r.readInteger();
        b.ten = r.readInteger();
        b.smc_bc = r.readInteger();
        b.Tong_mc = r.readInteger();
        b.vc1 = r.readBoolean();
        b.vc2 = r.readBoolean();
        b.td = r.readInteger();
        b.tk = r.readInteger();
        b.tt = r.readInteger();
        readArray(r, b.vtmc);
        b.nlthmc.assign(readCount(r), {});
        for (std::size_t s = 1; s < b.nlthmc.size(); ++s)
            for (int e = 1; e <= 12; ++e)
                readExtreme(r, b.nlthmc[s][e]);
        b.nldhmc.assign(readCount(r), {});
        for (std::size_t s = 1; s < b.nldhmc.size(); ++s)
            readExtreme(r, b.nldhmc[s]);
        for (auto* texts : {&b.chth, &b.KieuGT}) {
            texts->assign(readCount(r), {});
            for (std::size_t s = 1; s < texts->size(); ++s)
                for (int e = 1; e <= 12; ++e)
                    (*texts)[s][e] = r.readString();
        }
    } catch (const ValueStreamError& e) {
        throw ResultFileError(std::string(e.what()) + " (" + m_fileName + ")");
    }
}

} // namespace kp::solver
