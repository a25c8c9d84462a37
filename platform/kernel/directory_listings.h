#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>

namespace mullion {

// The names in host directories, for finding a name without regard to case. Reading a large
// directory costs far more than looking at one path, and a copy of a tree looks for every
// file it makes: so each directory is read once, then kept current through the host's
// notifications of entries made, removed and renamed in it, by this process or any other.
// Where the host gives no notifications the directory is read for every search.
//
// A kept directory is found again by its path. Where every directory on that path, from the
// host's root down, is watched too, the path is trusted: any rename, removal or replacement
// of one of them is notified, and drops the trust in the paths below it, so that a trusted
// path needs no look at the directory before its listing is used. (Mounting another file
// system over a directory on the way is not notified; that takes the host's administrator.)
// Other paths are checked against the directory's identity at every search.
class DirectoryListings {
public:
    static DirectoryListings& instance();

    // The name in `directory` (whose status the caller has just read) that equals `name`
    // without regard to case; the name itself when it is there with this case.
    std::optional<std::string> find_ignoring_case(const std::string& directory,
                                                  const struct stat& status, std::string_view name);

    enum class Answer { Unknown, Found, Absent };
    // The same search in the listing kept for `directory` when its path is trusted, without
    // looking at the directory; Unknown when there is no such listing. `found` receives the
    // name when it is Found.
    Answer find_in_trusted(const std::string& directory, std::string_view name, std::string& found);

private:
    struct Listing {
        std::string directory;
        dev_t device = 0;
        ino_t inode = 0;
        std::unordered_multimap<std::string, std::string> names; // by their fold_case form
        // Whether its path could not be trusted (a symbolic link or a file system without
        // notifications on the way), so that it is not tried again at every search.
        bool untrusted_path = false;
    };

    DirectoryListings() = default;
    bool start_locked();
    // Applies the notifications that have arrived since the last search.
    void apply_notifications_locked();
    void apply_event_locked(int watch, uint32_t mask, std::string_view name);
    void forget_locked(int watch);
    Listing* listing_locked(const std::string& directory, const struct stat& status);
    // Watches every directory above the kept `directory` (watched as `watch`), so that its
    // path may be trusted. Returns whether it is.
    bool trust_locked(const std::string& directory, int watch);
    // Drops the trust in `path` and every path below it.
    void distrust_locked(const std::string& path);
    // Drops the trusted paths above `path` that lead to no kept listing any more.
    void trim_locked(std::string path);
    std::map<std::string, int>::iterator
    erase_trusted_locked(std::map<std::string, int>::iterator entry);
    // Stops watching a directory that is neither kept nor on a trusted path.
    void release_locked(int watch);

    std::mutex m_mutex;
    int m_notifications = -1;
    std::unordered_map<int, Listing> m_listings;    // by watch
    std::unordered_map<std::string, int> m_watches; // by directory
    std::list<int> m_recent;                        // watches, the most recently searched first
    std::map<std::string, int> m_trusted;           // watches by trusted path, parents first
    std::unordered_map<int, int> m_trusted_paths;   // how many trusted paths each watch has
};

} // namespace mullion
