// Runs a reader on damaged input in a forked child whose address space is
// limited (RLIMIT_AS), and checks how far the child's address space grew
// (VmPeak, which starts at the current size in a new process). A reader that
// sizes anything by a stored count shows up either way: a huge allocation
// that fits the limit raises the peak beyond the budget, one that does not
// fit throws (or the loop around it does) and ends the child.
//
// Sanitizer builds reserve terabytes of shadow memory, which no address-space
// limit allows: there the tests are skipped (memory_limit_supported()).
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <string>

inline bool memory_limit_supported()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

// A "Vm...:" line of /proc/self/status in kB; -1 when missing.
inline long long process_status_kb(const char* key)
{
    FILE* file = std::fopen("/proc/self/status", "r");
    if (!file)
        return -1;
    char line[256];
    long long value = -1;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof(line), file))
        if (std::strncmp(line, key, n) == 0 && line[n] == ':')
            value = std::atoll(line + n + 1);
    std::fclose(file);
    return value;
}

// Runs body in a forked child that may map at most limit_mb beyond what it
// starts with. Empty when body returned true and the peak grew by at most
// budget_mb; otherwise what went wrong.
inline std::string run_with_memory_limit(const std::function<bool()>& body, int budget_mb = 64,
                                         int limit_mb = 768)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return "fork failed";
    if (child == 0) {
        const long long start_kb = process_status_kb("VmSize");
        if (start_kb < 0)
            _exit(10);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max =
            static_cast<rlim_t>(start_kb + static_cast<long long>(limit_mb) * 1024) * 1024;
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(11);
        int code = 0;
        try {
            code = body() ? 0 : 1;
        } catch (const std::exception&) {
            code = 3;
        }
        if (code == 0 && process_status_kb("VmPeak") - start_kb > budget_mb * 1024LL)
            code = 2;
        _exit(code);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return "waitpid failed";
    if (WIFSIGNALED(status))
        return "the child died of signal " + std::to_string(WTERMSIG(status));
    switch (WEXITSTATUS(status)) {
    case 0:
        return "";
    case 1:
        return "the check in the child failed";
    case 2:
        return "the address space grew beyond " + std::to_string(budget_mb) + " MB";
    case 3:
        return "the child ran out of memory (exception)";
    default:
        return "the child could not set its limit (" + std::to_string(WEXITSTATUS(status)) + ")";
    }
}
