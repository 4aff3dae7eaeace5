// Someone else at work in a folder the program writes: while a LinkPlanter lives, a thread of its
// own keeps putting symbolic links to a file of the user's under the names a writer is about to
// write, so that a writer that opens its final name, or looks at it only before it writes, is
// caught following one.
#pragma once

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kesp::testing {

class LinkPlanter {
public:
    enum class Way {
        Create,      // a link where the name is free: a file the writer has put there stays
        RenameOver,  // a link renamed over the name, whatever is there
    };

    LinkPlanter(std::filesystem::path target, std::vector<std::filesystem::path> names, Way way)
        : target_(std::move(target)), names_(std::move(names)), way_(way) {
        thread_ = std::thread([this] { Plant(); });
    }
    ~LinkPlanter() { Stop(); }
    LinkPlanter(const LinkPlanter&) = delete;
    LinkPlanter& operator=(const LinkPlanter&) = delete;

    // Stops planting; the links planted stay, the planter's own scratch names go.
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (const auto& name : names_) ::unlink(Scratch(name).c_str());
    }
    // How many links were put in place.
    int Planted() const { return planted_; }
    // Waits until the first link is in place, so that a writer started now meets one at once;
    // false when none could be made.
    bool FirstPlanted() const {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (planted_ == 0 && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
        return planted_ > 0;
    }

private:
    static std::string Scratch(const std::filesystem::path& name) { return name.string() + ".planting"; }
    void Plant() {
        while (!stop_) {
            for (const auto& name : names_) {
                if (way_ == Way::Create) {
                    if (::symlink(target_.c_str(), name.c_str()) == 0) ++planted_;
                    continue;
                }
                const std::string scratch = Scratch(name);
                ::unlink(scratch.c_str());
                if (::symlink(target_.c_str(), scratch.c_str()) == 0 && std::rename(scratch.c_str(), name.c_str()) == 0)
                    ++planted_;
            }
            std::this_thread::yield();
        }
    }

    std::filesystem::path target_;
    std::vector<std::filesystem::path> names_;
    Way way_;
    std::atomic<bool> stop_{false};
    std::atomic<int> planted_{0};
    std::thread thread_;
};

}  // namespace kesp::testing
