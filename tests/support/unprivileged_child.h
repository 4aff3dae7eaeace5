// Runs a piece of a test in a child process, so that what it changes of the process (a file-size
// limit, its user) ends with it, and as a user whom file permissions bind: a child of the
// superuser becomes the user "nobody" (65534) first.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace kesp::testing {

inline constexpr uid_t kNobody = 65534;

// What `body` returns, from a child process (no test assertion may run in it); nullopt when the
// child could not give up the superuser's rights, so that the caller can skip. A child that dies
// or throws gives a text that says so.
inline std::optional<std::string> RunInUnprivilegedChild(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "(no pipe to the child)";
    const pid_t pid = ::fork();
    if (pid < 0) return "(no child process)";
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string said = "-";
        if (::geteuid() != 0 ||
            (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && ::geteuid() != 0)) {
            try {
                said = "+" + body();
            } catch (const std::exception& e) {
                said = std::string("+(the child threw: ") + e.what() + ")";
            }
        }
        for (std::size_t done = 0; done < said.size();) {
            const ssize_t n = ::write(pipeFds[1], said.data() + done, said.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string said;
    char block[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], block, sizeof block)) > 0;) said.append(block, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (said.empty()) return "(the child died, status " + std::to_string(status) + ")";
    if (said == "-") return std::nullopt;
    return said.substr(1);
}

}  // namespace kesp::testing
