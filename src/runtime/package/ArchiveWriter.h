#pragma once
// Writes a package archive into memory: pkgtool builds packages with it, and tests and the
// sample-course generator make packages on the fly. Entries are written in the given order with
// a fixed time stamp, so the same input always gives the same bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

struct ArchiveFile {
    std::string path;
    std::vector<std::uint8_t> data;
    bool compress = true; // PNG data is stored as it is; it does not shrink
};

// Throws std::runtime_error when libzip fails.
std::vector<std::uint8_t> writeArchive(const std::vector<ArchiveFile>& files);

ArchiveFile textFile(std::string path, const std::string& text);

} // namespace rt
