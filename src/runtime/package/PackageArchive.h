#pragma once
// The ZIP container of a package, read from memory with libzip.
//
// Nothing in the archive is trusted: the entry count, every entry's path and its stated sizes
// are checked when the archive opens, before anything is read or allocated, and a read never
// takes more than the entry claimed. The archive keeps its bytes, so sounds can be decoded later
// (when first played) from the same archive.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct zip;

namespace rt {

struct ArchiveLimits {
    std::uint64_t maxEntries = 4096;
    std::uint64_t maxEntryBytes = 64u << 20;
    std::uint64_t maxTotalBytes = 256u << 20; // all entries together, as stated
};

class PackageArchive {
public:
    // Throws PackageError naming the entry and the problem.
    static std::shared_ptr<PackageArchive> open(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                const ArchiveLimits& limits = {});
    ~PackageArchive();
    PackageArchive(const PackageArchive&) = delete;
    PackageArchive& operator=(const PackageArchive&) = delete;

    bool has(const std::string& path) const { return entries_.count(path) != 0; }
    std::uint64_t size(const std::string& path) const;
    std::vector<std::string> paths() const;

    // The whole file, checked against its stated size and checksum; refuses files larger than
    // maxBytes before reading. Throws PackageError.
    std::vector<std::uint8_t> read(const std::string& path, std::uint64_t maxBytes) const;
    // The first bytes of a file (fewer when the file is shorter).
    std::vector<std::uint8_t> readPrefix(const std::string& path, std::size_t count) const;

private:
    struct Entry {
        std::uint64_t index = 0;
        std::uint64_t size = 0;
    };
    PackageArchive() = default;
    std::vector<std::uint8_t> readEntry(const std::string& path, const Entry& e, std::uint64_t count, bool whole) const;

    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    struct zip* zip_ = nullptr;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace rt
