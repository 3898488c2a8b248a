#pragma once
// Packages made on the fly for the package tests: a package.json text plus a short tone and a
// small half-transparent image, packed with the same writer pkgtool uses.

#include "runtime/package/ArchiveWriter.h"
#include "runtime/package/Wav.h"
#include "runtime/render/PngCodec.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fixtures {

// 250 ms of tone at 22050 Hz, mono, 16-bit.
inline std::vector<std::uint8_t> toneWav(double ms = 250) { return rt::encodeWav(rt::makeTone(ms)); }

// 4 x 2 pixels of half-transparent red (premultiplied: 0x80800000).
inline std::vector<std::uint8_t> redPng()
{
    rt::ImageData img;
    img.width = 4;
    img.height = 2;
    img.pixels.assign(8, 0x80800000u);
    return rt::encodePng(img);
}

inline std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// package.json plus "s.wav" and "i.png", and any further files.
inline std::vector<std::uint8_t> package(const std::string& json, std::vector<rt::ArchiveFile> more = {})
{
    std::vector<rt::ArchiveFile> files{rt::textFile("package.json", json),
                                       {"s.wav", toneWav(), true},
                                       {"i.png", redPng(), false}};
    for (auto& f : more)
        files.push_back(std::move(f));
    return rt::writeArchive(files);
}

// Rewrites the uncompressed size an archive states for one entry, in its local header and in
// the central directory, leaving its data as it is.
inline void claimSize(std::vector<std::uint8_t>& zip, const std::string& name, std::uint32_t size)
{
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto le16 = [&](std::size_t at) { return std::size_t(zip[at]) | std::size_t(zip[at + 1]) << 8; };
    for (std::size_t i = 0; i + 46 < zip.size(); ++i) {
        bool local = zip[i] == 'P' && zip[i + 1] == 'K' && zip[i + 2] == 3 && zip[i + 3] == 4;
        bool central = zip[i] == 'P' && zip[i + 1] == 'K' && zip[i + 2] == 1 && zip[i + 3] == 2;
        if (local && le16(i + 26) == name.size() && std::memcmp(&zip[i + 30], name.data(), name.size()) == 0)
            put32(i + 22, size);
        if (central && le16(i + 28) == name.size() && std::memcmp(&zip[i + 46], name.data(), name.size()) == 0)
            put32(i + 24, size);
    }
}

} // namespace fixtures
