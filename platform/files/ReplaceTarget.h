#pragma once
// What stands at the path a save is about to rename a new file onto. A rename replaces whatever name it
// lands on, so a save that wrote its file beside the target and renamed it over a device, a folder, a
// socket or a named pipe would replace that node by a plain file. Every write-then-rename asks this first
// and refuses anything but a regular file (or a symbolic link to one) or nothing at all.
//
// Header only, plain POSIX: the writers of every library (workbook, drawing, archive, settings) use it.

#include <sys/stat.h>

#include <string>

namespace files {

enum class TargetKind {
    None,    // nothing there (or it cannot be looked at: the rename itself then reports what is wrong)
    Regular, // a regular file, or a symbolic link to one: a save may replace it
    Folder,
    Device,
    Pipe,
    Socket,
    Other,
};

// Follows symbolic links: a link to a device is a device.
inline TargetKind replaceTargetKind(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return TargetKind::None;
    if (S_ISREG(st.st_mode))
        return TargetKind::Regular;
    if (S_ISDIR(st.st_mode))
        return TargetKind::Folder;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return TargetKind::Device;
    if (S_ISFIFO(st.st_mode))
        return TargetKind::Pipe;
    if (S_ISSOCK(st.st_mode))
        return TargetKind::Socket;
    return TargetKind::Other;
}

inline bool replaceable(TargetKind kind) { return kind == TargetKind::None || kind == TargetKind::Regular; }

// Why a save may not replace `path`, for the Vietnamese messages of the program: empty when it may, else
// "<path> là một thư mục, không phải tệp" and the like.
inline std::string notReplaceableVi(const std::string& path) {
    switch (replaceTargetKind(path)) {
    case TargetKind::None:
    case TargetKind::Regular: return {};
    case TargetKind::Folder: return path + " là một thư mục, không phải tệp";
    case TargetKind::Device: return path + " là một thiết bị, không phải tệp";
    case TargetKind::Pipe: return path + " là một đường ống (pipe), không phải tệp";
    case TargetKind::Socket: return path + " là một socket, không phải tệp";
    case TargetKind::Other: return path + " không phải là tệp thông thường";
    }
    return {};
}

// The same for the libraries whose reasons are in English.
inline std::string notReplaceableEn(const std::string& path) {
    switch (replaceTargetKind(path)) {
    case TargetKind::None:
    case TargetKind::Regular: return {};
    case TargetKind::Folder: return path + " is a folder, not a file";
    case TargetKind::Device: return path + " is a device, not a file";
    case TargetKind::Pipe: return path + " is a named pipe, not a file";
    case TargetKind::Socket: return path + " is a socket, not a file";
    case TargetKind::Other: return path + " is not a regular file";
    }
    return {};
}

} // namespace files
