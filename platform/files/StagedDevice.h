#pragma once
// The new file of a staged write (StagedFile.h) as a Qt device, for the writers that let Qt write the file
// (the PDF, PNG and SVG exports): every write goes straight to the file's descriptor, and the system's
// reason of the first write that fails is kept, so that the message names it (a full disk, a read-only
// disk ...) rather than guessing it from the disk's state afterwards. After a failed write every later one
// fails at once: the writer ends quickly and its file is never put in place.
//
// Header only; needs QtCore.

#include "platform/files/StagedFile.h"

#include <QIODevice>

#include <unistd.h>

#include <cerrno>
#include <string>

namespace files {

class StagedDevice : public QIODevice {
public:
    StagedDevice() = default;
    ~StagedDevice() override { close(); }
    StagedDevice(const StagedDevice&) = delete;
    StagedDevice& operator=(const StagedDevice&) = delete;

    // Creates the new file of `staged` and opens the device on it for writing; false with the reason in
    // `why`.
    bool open(const StagedFile& staged, std::string& why) {
        m_fd = staged.createExclusive(why);
        if (m_fd < 0)
            return false;
        m_reason.clear();
        return QIODevice::open(QIODevice::WriteOnly);
    }

    // Closes the file; a failure of the close (a late write error) counts as a failed write.
    void close() override {
        if (isOpen())
            QIODevice::close();
        if (m_fd >= 0) {
            if (::close(m_fd) != 0 && m_reason.empty())
                m_reason = systemReasonVi(errno);
            m_fd = -1;
        }
    }

    bool isSequential() const override { return true; }

    // Why a write failed, in Vietnamese words; empty while none has.
    const std::string& failure() const { return m_reason; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (m_fd < 0 || !m_reason.empty())
            return -1;
        std::string why;
        if (!writeAll(m_fd, data, static_cast<std::size_t>(size), why)) {
            m_reason = why;
            return -1;
        }
        return size;
    }

private:
    int m_fd = -1;
    std::string m_reason;
};

} // namespace files
