#include "platform/jet/JetChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace jet {
namespace {

bool executable(const std::string& path) {
    return !path.empty() && ::access(path.c_str(), X_OK) == 0;
}

void setLimit(int resource, std::uint64_t soft, std::uint64_t hard) {
    rlimit l{};
    l.rlim_cur = static_cast<rlim_t>(soft);
    l.rlim_max = static_cast<rlim_t>(hard);
    ::setrlimit(resource, &l);
}

void setLimit(int resource, std::uint64_t value) {
    setLimit(resource, value, value);
}

// The reason of the last line the child wrote, or "" when it wrote nothing.
std::string lastLine(const std::string& text) {
    std::size_t end = text.find_last_not_of("\r\n");
    if (end == std::string::npos)
        return {};
    const std::size_t start = text.find_last_of('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start == std::string::npos ? 0 : start + 1));
}

} // namespace

std::string converterProgram() {
    if (const char* set = std::getenv("KP_JET_CONVERTER"); set && *set)
        return set;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::string beside = (self.parent_path() / "kp-jet-convert").string();
        if (executable(beside))
            return beside;
    }
#ifdef KP_JET_CONVERTER_BUILT
    return KP_JET_CONVERTER_BUILT;
#else
    return "kp-jet-convert";
#endif
}

bool convertJetInChildProcess(const std::string& jetFile, const std::string& sqliteFile,
                              const ConverterLimits& limits, std::string& error) {
    const std::string program = converterProgram();
    if (!executable(program)) {
        error = "Không tìm thấy chương trình chuyển đổi cơ sở dữ liệu Access " + program;
        return false;
    }
    // Everything the child needs is made before the fork: after it, the child only calls functions that
    // are safe there (setrlimit, dup2, open, close, execv, _exit).
    std::vector<std::string> args = {program, jetFile, sqliteFile};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::uint64_t cpuSeconds = static_cast<std::uint64_t>(limits.seconds > 0 ? limits.seconds : 1);
    bool limitAddressSpace = true;
#if defined(KP_SANITIZE) && defined(KP_JET_CONVERTER_BUILT)
    // A sanitizer build of the converter reserves terabytes of address space for its shadow memory at
    // start: it runs without that one limit.
    limitAddressSpace = program != KP_JET_CONVERTER_BUILT;
#endif

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        error = std::string("Không tạo được tiến trình chuyển đổi: ") + std::strerror(errno);
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        error = std::string("Không tạo được tiến trình chuyển đổi: ") + std::strerror(errno);
        return false;
    }
    if (child == 0) {
        if (limitAddressSpace)
            setLimit(RLIMIT_AS, limits.memoryBytes);
        // The processor-time limit backs up the parent's clock. Its hard limit lies a second above the soft
        // one so that the child first gets SIGXCPU (named as the time limit below) and SIGKILL only if it
        // ignores that; with both equal the kernel kills at once, and a busy parent may see that first.
        setLimit(RLIMIT_CPU, cpuSeconds, cpuSeconds + 1);
        setLimit(RLIMIT_FSIZE, limits.outputBytes);
        setLimit(RLIMIT_CORE, 0);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
        }
        ::dup2(pipeFds[1], STDERR_FILENO); // dup2 clears close-on-exec on the copy
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    ::close(pipeFds[1]);

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(limits.seconds > 0 ? limits.seconds : 1);
    std::string output;
    bool timedOut = false;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break; // the child closed its standard error: it has ended
        if (output.size() < limits.errorBytes)
            output.append(buffer, std::min(static_cast<std::size_t>(n), limits.errorBytes - output.size()));
    }
    ::close(pipeFds[0]);
    if (timedOut)
        ::kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const double cpuUsed = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // Stopped by the processor-time limit: SIGXCPU at the soft limit, or SIGKILL at the hard one.
    const bool cpuLimit = WIFSIGNALED(status) &&
                          (WTERMSIG(status) == SIGXCPU ||
                           (WTERMSIG(status) == SIGKILL && cpuUsed >= static_cast<double>(cpuSeconds)));

    if (!timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    std::remove(sqliteFile.c_str());
    const std::string seconds = std::to_string(limits.seconds);
    if (timedOut || cpuLimit) {
        // Either limit means the same to the user: the processor time never exceeds the time passed.
        error = "Chuyển đổi cơ sở dữ liệu Access không xong trong " + seconds + " giây; tệp có thể đã hỏng";
    } else if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGXFSZ)
            error = "Chuyển đổi cơ sở dữ liệu Access ghi ra quá " + std::to_string(limits.outputBytes) + " byte";
        else
            error = "Chương trình chuyển đổi cơ sở dữ liệu Access bị dừng (tín hiệu " + std::to_string(signal) +
                    (signal == SIGABRT || signal == SIGSEGV ? ", có thể do hết bộ nhớ hoặc tệp hỏng" : "") + ")";
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        error = "Không chạy được chương trình chuyển đổi cơ sở dữ liệu Access " + program;
    } else {
        const std::string reason = lastLine(output);
        error = "Không chuyển đổi được cơ sở dữ liệu Access" + (reason.empty() ? std::string() : ": " + reason);
    }
    return false;
}

} // namespace jet
