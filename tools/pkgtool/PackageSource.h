#pragma once
// A package's readable source: a folder with package.json and the sounds and images it names.
// packSource() checks the source as the loader would and gives the archive's bytes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pkgtool {

struct PackResult {
    std::vector<std::uint8_t> bytes; // empty on failure
    std::string error;
    std::size_t symbols = 0;
    std::size_t files = 0;
};

PackResult packSource(const std::filesystem::path& sourceDir);

// Reads a whole file of at most maxBytes; false with an error text otherwise.
bool readFile(const std::filesystem::path& p, std::uint64_t maxBytes, std::vector<std::uint8_t>& out,
              std::string& error);
// Writes through a temporary file, so a failed write leaves no half file behind.
bool writeFileAtomically(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes, std::string& error);

} // namespace pkgtool
