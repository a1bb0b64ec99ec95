/*
 * Registers a component library by loading it and calling its DllRegisterServer function on a
 * separate thread, with a limit on the waiting time. Run filters out files that are not
 * components, hands the rest to RegisterComponent and reports success; each failure after the
 * filter is reported where it occurs. The outcome then becomes the exit status of the program.
 * Worker and waiting thread meet only in a shared state block, guarded by its mutex.
 */
#include "tools/enlister/Enlister.h"

#include "platform/ui/Notifier.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace enlister {

namespace {

constexpr const char* FailedTitle = "Registration Failed!";

using RegisterFunction = int (*)();

// What the worker thread and the waiting thread share; it outlives either of them.
struct Shared {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    int code = 0;
};

} // namespace

std::string pathFromArguments(const std::vector<std::string>& arguments) {
    std::string path;
    for (std::size_t i = 0; i < arguments.size(); ++i) path += (i ? " " : "") + arguments[i];
    return path;
}

bool isComponentFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload turns a path that cannot be examined into a plain refusal instead of
    // an exception.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    if (path.size() >= 3 && path.compare(path.size() - 3, 3, ".so") == 0) return true;
    if (path.size() < 3) return false;
    std::string last = path.substr(path.size() - 3);
    std::transform(last.begin(), last.end(), last.begin(), [](unsigned char c) { return std::toupper(c); });
    return last == "OCX" || last == "DLL";
}

Outcome RegisterComponent(const std::string& path, int timeoutMs, int* code) {
    // A relative name is the file in the working folder, never one found on the library search path.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    // RTLD_NOW resolves the undefined functions at once, so a missing one fails here and not in
    // the middle of a registration.
    void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        ui::notifier().message(ui::MessageKind::Information, ProgramName, "Failure loading control DLL");
        return Outcome::LoadFailed;
    }
    const auto entry = reinterpret_cast<RegisterFunction>(::dlsym(library, "DllRegisterServer"));
    auto shared = std::make_shared<Shared>();
    bool started = false;
    if (entry) {
        try {
            // Both captures are copies, because after a time-out this function returns while the
            // thread goes on; its share of the pointer keeps the state alive.
            std::thread([entry, shared] {
                const int result = entry();
                std::lock_guard<std::mutex> lock(shared->mutex);
                shared->code = result;
                shared->finished = true;
                shared->done.notify_all();
            }).detach();
            started = true;
        } catch (const std::system_error&) {
            started = false;
        }
    }
    if (!started) {
        ui::notifier().error(FailedTitle,
                             "Registration failed in obtaining entry point or creating thread for " + path + ".");
        ::dlclose(library);
        return Outcome::NoEntryPoint;
    }
    std::unique_lock<std::mutex> lock(shared->mutex);
    // The predicate covers a worker that finished before the wait began, as well as spurious
    // wake-ups.
    if (!shared->done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return shared->finished; })) {
        // The registration may still run inside the library: it stays loaded.
        lock.unlock();
        // The lock is already released, so the worker can store its result while the message is
        // open.
        ui::notifier().error(FailedTitle, "Registration failed in signaled state or time-out for " + path + ".");
        return Outcome::TimedOut;
    }
    const int result = shared->code;
    lock.unlock();
    // Written only when the entry point has returned; on every earlier exit the caller's value
    // stays as it was.
    if (code) *code = result;
    ::dlclose(library);
    if (result != 0) {
        ui::notifier().error(FailedTitle, "Registration failed for " + path + ": DllRegisterServer returned " +
                                              std::to_string(result) + ".");
        return Outcome::RegistrationFailed;
    }
    return Outcome::Registered;
}

Outcome Run(const std::string& path, int timeoutMs) {
    if (!isComponentFile(path)) return Outcome::NotAComponent;
    const Outcome outcome = RegisterComponent(path, timeoutMs);
    if (outcome == Outcome::Registered)
        ui::notifier().information("Brantel ocx/dll register", path + "  Registered");
    return outcome;
}

int exitStatus(Outcome outcome) {
    switch (outcome) {
    case Outcome::Registered: return 0;
    case Outcome::NotAComponent: return 2;
    case Outcome::TimedOut: return 3;
    // Covers a failed load, a missing entry point or thread, and a nonzero registration result.
    default: return 1;
    }
}

} // namespace enlister
