#include "kernel/directory_listings.h"
#include "kernel/host_path.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace mullion {
namespace {

constexpr size_t kept_directories = 64;
constexpr uint32_t watched_events = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                    IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

std::optional<std::vector<std::string>> read_names(const std::string& directory) {
    DIR* listing = opendir(directory.c_str());
    if (!listing)
        return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    closedir(listing);
    return names;
}

std::optional<std::string> find_in(const std::vector<std::string>& names, std::string_view name) {
    for (const std::string& entry : names)
        if (names_equal(entry, name))
            return entry;
    return std::nullopt;
}

// Whether the host notifies every change of the directory's entries: on local file systems
// it does; on network and user-space ones, changes made elsewhere go unnoticed.
bool notifies_all_changes(const std::string& directory) {
    struct statfs system;
    if (statfs(directory.c_str(), &system) != 0)
        return false;
    switch (static_cast<unsigned long>(system.f_type)) {
    case EXT4_SUPER_MAGIC: // also ext2 and ext3
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        return true;
    default:
        return false;
    }
}

} // namespace

DirectoryListings& DirectoryListings::instance() {
    // Never destroyed: paths may still be resolved while static objects are destroyed.
    static DirectoryListings* const listings = new DirectoryListings;
    return *listings;
}

std::optional<std::string> DirectoryListings::find_ignoring_case(const std::string& directory,
                                                                 const struct stat& status,
                                                                 std::string_view name) {
    std::lock_guard lock(m_mutex);
    if (m_notifications == -1)
        m_notifications = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_notifications >= 0) {
        apply_notifications_locked();
        if (const Listing* listing = listing_locked(directory, status))
            return find_in(listing->names, name);
    }
    auto names = read_names(directory);
    return names ? find_in(*names, name) : std::nullopt;
}

DirectoryListings::Listing* DirectoryListings::listing_locked(const std::string& directory,
                                                              const struct stat& status) {
    if (auto known = m_watches.find(directory); known != m_watches.end()) {
        const int watch = known->second;
        Listing& listing = m_listings.at(watch);
        if (listing.device == status.st_dev && listing.inode == status.st_ino) {
            m_recent.remove(watch);
            m_recent.push_front(watch);
            return &listing;
        }
        forget_locked(watch); // the path names another directory now
    }
    if (!notifies_all_changes(directory))
        return nullptr;
    // Watched before it is read, so that no change after the reading goes unnoticed; the same
    // directory under another name has the same watch.
    const int watch = inotify_add_watch(m_notifications, directory.c_str(), watched_events);
    if (watch < 0)
        return nullptr;
    auto [entry, added] = m_listings.try_emplace(watch);
    Listing& listing = entry->second;
    if (added) {
        auto names = read_names(directory);
        if (!names) {
            forget_locked(watch);
            return nullptr;
        }
        listing.device = status.st_dev;
        listing.inode = status.st_ino;
        listing.names = std::move(*names);
        m_recent.push_front(watch);
        if (m_recent.size() > kept_directories)
            forget_locked(m_recent.back());
    }
    m_watches[directory] = watch;
    return &m_listings.at(watch);
}

void DirectoryListings::apply_notifications_locked() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = read(m_notifications, buffer, sizeof buffer);
        if (got <= 0)
            return; // none left (or the descriptor failed: nothing more will come)
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                while (!m_recent.empty())
                    forget_locked(m_recent.front());
                continue;
            }
            auto known = m_listings.find(event->wd);
            if (known == m_listings.end())
                continue;
            if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
                forget_locked(event->wd);
                continue;
            }
            std::vector<std::string>& names = known->second.names;
            const std::string_view name = event->len ? event->name : "";
            const auto present = std::find(names.begin(), names.end(), name);
            if ((event->mask & (IN_CREATE | IN_MOVED_TO)) && present == names.end())
                names.emplace_back(name);
            if ((event->mask & (IN_DELETE | IN_MOVED_FROM)) && present != names.end())
                names.erase(present);
        }
        // A read fills the buffer with every event waiting that fits; one that left room for
        // the largest event took them all, so a further read would only find none.
        if (size_t(got) + sizeof(inotify_event) + NAME_MAX + 1 <= sizeof buffer)
            return;
    }
}

void DirectoryListings::forget_locked(int watch) {
    inotify_rm_watch(m_notifications, watch);
    m_listings.erase(watch);
    std::erase_if(m_watches, [&](const auto& entry) { return entry.second == watch; });
    m_recent.remove(watch);
}

} // namespace mullion
