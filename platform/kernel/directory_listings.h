#pragma once

#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace mullion {

// The names in host directories, for finding a name without regard to case. Reading a large
// directory costs far more than looking at one path, and a copy of a tree looks for every
// file it makes: so each directory is read once, then kept current through the host's
// notifications of entries made, removed and renamed in it, by this process or any other.
// Where the host gives no notifications the directory is read for every search.
class DirectoryListings {
public:
    static DirectoryListings& instance();

    // The name in `directory` (whose status the caller has just read) that equals `name`
    // without regard to case.
    std::optional<std::string> find_ignoring_case(const std::string& directory,
                                                  const struct stat& status, std::string_view name);

private:
    struct Listing {
        std::string directory;
        dev_t device = 0;
        ino_t inode = 0;
        std::vector<std::string> names;
    };

    DirectoryListings() = default;
    // Applies the notifications that have arrived since the last search.
    void apply_notifications_locked();
    void forget_locked(int watch);
    Listing* listing_locked(const std::string& directory, const struct stat& status);

    std::mutex m_mutex;
    int m_notifications = -1;
    std::unordered_map<int, Listing> m_listings;    // by watch
    std::unordered_map<std::string, int> m_watches; // by directory
    std::list<int> m_recent;                        // watches, the most recently searched first
};

} // namespace mullion
