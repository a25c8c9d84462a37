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
#include <vector>

namespace mullion {
namespace {

constexpr size_t kept_directories = 64;
constexpr uint32_t watched_events = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                    IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// What ends what is known of a watched directory's place or contents.
constexpr uint32_t self_events = IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;

using Names = std::unordered_multimap<std::string, std::string>;

std::optional<Names> read_names(const std::string& directory) {
    DIR* listing = opendir(directory.c_str());
    if (!listing)
        return std::nullopt;
    Names names;
    while (const dirent* entry = readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace(fold_case(entry->d_name), entry->d_name);
    closedir(listing);
    return names;
}

// The entry for `name` itself, or end() when it is not there.
Names::iterator find_exact(Names& names, std::string_view name) {
    auto [entry, end] = names.equal_range(fold_case(name));
    while (entry != end && entry->second != name)
        ++entry;
    return entry == end ? names.end() : entry;
}

// The name with this very case when it is there, else one that differs only in case.
std::optional<std::string> find_in(const Names& names, std::string_view name) {
    const auto [first, end] = names.equal_range(fold_case(name));
    for (auto entry = first; entry != end; ++entry)
        if (entry->second == name)
            return entry->second;
    return first != end ? std::optional(first->second) : std::nullopt;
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

// The directories above an absolute host path, the root first ("/", "/a", "/a/b" for
// "/a/b/c"); nothing for a path with "." or ".." or an empty name, whose directories on the
// way are not its prefixes.
std::optional<std::vector<std::string>> directories_above(const std::string& path) {
    if (path.size() < 2 || path[0] != '/' || path.back() == '/')
        return std::nullopt;
    std::vector<std::string> above{"/"};
    for (size_t at = 1;;) {
        const size_t end = std::min(path.find('/', at), path.size());
        const std::string_view name(path.data() + at, end - at);
        if (name.empty() || name == "." || name == "..")
            return std::nullopt;
        if (end == path.size())
            return above;
        above.push_back(path.substr(0, end));
        at = end + 1;
    }
}

// What the paths below `path` begin with.
std::string below(const std::string& path) {
    return path == "/" ? path : path + '/';
}

std::string parent_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

} // namespace

DirectoryListings& DirectoryListings::instance() {
    // Never destroyed: paths may still be resolved while static objects are destroyed.
    static DirectoryListings* const listings = new DirectoryListings;
    return *listings;
}

bool DirectoryListings::start_locked() {
    if (m_notifications == -1)
        m_notifications = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return m_notifications >= 0;
}

std::optional<std::string> DirectoryListings::find_ignoring_case(const std::string& directory,
                                                                 const struct stat& status,
                                                                 std::string_view name) {
    std::lock_guard lock(m_mutex);
    if (start_locked()) {
        apply_notifications_locked();
        if (const Listing* listing = listing_locked(directory, status))
            return find_in(listing->names, name);
    }
    auto names = read_names(directory);
    return names ? find_in(*names, name) : std::nullopt;
}

DirectoryListings::Answer DirectoryListings::find_in_trusted(const std::string& directory,
                                                             std::string_view name,
                                                             std::string& found) {
    std::lock_guard lock(m_mutex);
    // Notifications only ever take trust away: an untrusted path needs none read.
    if (!m_trusted.contains(directory))
        return Answer::Unknown;
    apply_notifications_locked();
    const auto trusted = m_trusted.find(directory);
    if (trusted == m_trusted.end())
        return Answer::Unknown;
    const int watch = trusted->second;
    const auto listing = m_listings.find(watch);
    if (listing == m_listings.end())
        return Answer::Unknown;
    m_recent.remove(watch);
    m_recent.push_front(watch);
    auto match = find_in(listing->second.names, name);
    if (!match)
        return Answer::Absent;
    found = std::move(*match);
    return Answer::Found;
}

DirectoryListings::Listing* DirectoryListings::listing_locked(const std::string& directory,
                                                              const struct stat& status) {
    if (auto known = m_watches.find(directory); known != m_watches.end()) {
        const int watch = known->second;
        Listing& listing = m_listings.at(watch);
        if (listing.device == status.st_dev && listing.inode == status.st_ino) {
            m_recent.remove(watch);
            m_recent.push_front(watch);
            if (!listing.untrusted_path)
                listing.untrusted_path = !trust_locked(directory, watch);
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
        listing.directory = directory;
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
    if (!listing.untrusted_path)
        listing.untrusted_path = !trust_locked(directory, watch);
    return &listing;
}

bool DirectoryListings::trust_locked(const std::string& directory, int watch) {
    if (m_trusted.contains(directory))
        return true;
    const auto above = directories_above(directory);
    if (!above)
        return false;
    // From the root down, each directory is watched before the next is looked up through it:
    // whatever happens to a name on the path after its lookup is notified.
    for (const std::string& path : *above) {
        if (m_trusted.contains(path))
            continue;
        const int ancestor =
            notifies_all_changes(path)
                ? inotify_add_watch(m_notifications, path.c_str(), watched_events | IN_DONT_FOLLOW)
                : -1;
        if (ancestor < 0) {
            trim_locked(path);
            return false;
        }
        m_trusted.emplace(path, ancestor);
        ++m_trusted_paths[ancestor];
    }
    // The path names the kept directory itself, not a symbolic link to it.
    const int found =
        inotify_add_watch(m_notifications, directory.c_str(), watched_events | IN_DONT_FOLLOW);
    if (found != watch) {
        if (found >= 0)
            release_locked(found);
        trim_locked(parent_of(directory));
        return false;
    }
    m_trusted.emplace(directory, watch);
    ++m_trusted_paths[watch];
    return true;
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
            apply_event_locked(event->wd, event->mask, event->len ? event->name : "");
        }
        // A read fills the buffer with every event waiting that fits; one that left room for
        // the largest event took them all, so a further read would only find none.
        if (size_t(got) + sizeof(inotify_event) + NAME_MAX + 1 <= sizeof buffer)
            return;
    }
}

void DirectoryListings::apply_event_locked(int watch, uint32_t mask, std::string_view name) {
    if (mask & IN_Q_OVERFLOW) {
        while (!m_recent.empty())
            forget_locked(m_recent.front());
        while (!m_trusted.empty())
            erase_trusted_locked(m_trusted.begin());
        return;
    }
    const bool self = mask & self_events;
    // A directory gone from its place, or a directory made, removed or renamed under a name:
    // the paths through it name something else, or nothing, now.
    if (self || (mask & IN_ISDIR)) {
        std::vector<std::string> changed;
        for (const auto& [path, trusted] : m_trusted)
            if (trusted == watch)
                changed.push_back(self ? path : below(path) + std::string(name));
        for (const std::string& path : changed)
            distrust_locked(path);
    }
    const auto known = m_listings.find(watch);
    if (known == m_listings.end())
        return;
    if (self) {
        forget_locked(watch);
        return;
    }
    Names& names = known->second.names;
    const auto present = find_exact(names, name);
    if ((mask & (IN_CREATE | IN_MOVED_TO)) && present == names.end())
        names.emplace(fold_case(name), name);
    if ((mask & (IN_DELETE | IN_MOVED_FROM)) && present != names.end())
        names.erase(present);
}

void DirectoryListings::distrust_locked(const std::string& path) {
    if (auto entry = m_trusted.find(path); entry != m_trusted.end())
        erase_trusted_locked(entry);
    const std::string prefix = below(path);
    for (auto entry = m_trusted.lower_bound(prefix);
         entry != m_trusted.end() && entry->first.starts_with(prefix);)
        entry = erase_trusted_locked(entry);
    if (path != "/")
        trim_locked(parent_of(path));
}

void DirectoryListings::trim_locked(std::string path) {
    for (;;) {
        if (const auto entry = m_trusted.find(path); entry != m_trusted.end()) {
            const std::string prefix = below(path);
            const auto next = m_trusted.lower_bound(prefix);
            const bool leads_on = next != m_trusted.end() && next->first.starts_with(prefix);
            if (leads_on || m_listings.contains(entry->second))
                return;
            erase_trusted_locked(entry);
        }
        if (path == "/")
            return;
        path = parent_of(path);
    }
}

std::map<std::string, int>::iterator
DirectoryListings::erase_trusted_locked(std::map<std::string, int>::iterator entry) {
    const int watch = entry->second;
    const auto next = m_trusted.erase(entry);
    if (--m_trusted_paths[watch] == 0)
        m_trusted_paths.erase(watch);
    release_locked(watch);
    return next;
}

void DirectoryListings::release_locked(int watch) {
    if (!m_listings.contains(watch) && !m_trusted_paths.contains(watch))
        inotify_rm_watch(m_notifications, watch);
}

void DirectoryListings::forget_locked(int watch) {
    const auto listing = m_listings.find(watch);
    const std::string directory = listing != m_listings.end() ? listing->second.directory : "";
    m_listings.erase(watch);
    std::erase_if(m_watches, [&](const auto& entry) { return entry.second == watch; });
    m_recent.remove(watch);
    release_locked(watch);
    if (!directory.empty())
        trim_locked(directory);
}

} // namespace mullion
