#pragma once
// What a package holds once it has been read and checked, before any display object is made:
// the manifest of package.json, the decoded images and the sounds with their WAV headers. Reading
// it is the part of loading that faces untrusted bytes; Package builds on it.

#include "runtime/package/PackageManifest.h"
#include "runtime/scene/Graphics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

class PackageArchive;
class PackageSound;

struct PackageContent {
    PackageManifest manifest;
    std::unordered_map<std::string, std::shared_ptr<const ImageData>> images; // by file
    std::unordered_map<std::string, std::shared_ptr<PackageSound>> sounds;    // by symbol name
};

// Throws PackageError naming the file, symbol and field.
PackageContent readPackageContent(std::vector<std::uint8_t> bytes);

// The listing pkgtool prints: symbols, named children with their frames, sounds with durations.
std::string describePackage(const PackageContent& content, const std::string& sourceName);

} // namespace rt
