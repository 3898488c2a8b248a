/*
 * Reads the RIFF headers of WAV files, turns their samples into signed 16-bit PCM, and writes such
 * files back. parseWavHeader walks the chunks of a file prefix, lets readFormat check the fmt
 * chunk, and returns a WavInfo that locates the data chunk. decodeWav then needs that WavInfo
 * together with the whole file, because dataOffset counts from the first byte of the file.
 * encodeWav and makeTone go the other way, from samples to bytes and from a frequency to samples.
 */
#include "runtime/package/Wav.h"

#include "runtime/package/PackageError.h"

#include <cmath>
#include <cstring>
#include <string>

namespace rt {

namespace {

// Each byte is widened to unsigned before its shift, since a byte of 0x80 or more shifted by 24
// would not fit a signed int.
std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Compares exactly four bytes without a length check, so the caller makes sure that p has four
// left.
bool tagIs(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Expects p to hold all size bytes of the chunk body. For 16-bit stereo at 44100 Hz the block size
// must be 4 and the byte rate 176400.
WavInfo readFormat(const std::uint8_t* p, std::uint32_t size)
{
    if (size < 16)
        throw PackageError("the fmt chunk is too short");
    std::uint16_t format = le16(p);
    if (format == kFormatExtensible) {
        // The sub-format's first two bytes carry the real format code.
        if (size < 40)
            throw PackageError("the extensible fmt chunk is too short");
        // The sub-format starts at byte 24 of the extensible body; from here on both layouts are
        // read alike, as their first 16 bytes agree.
        format = le16(p + 24);
    }
    if (format != kFormatPcm)
        throw PackageError("format code " + std::to_string(format) + " is not plain PCM");
    WavInfo info;
    info.channels = le16(p + 2);
    std::uint32_t rate = le32(p + 4);
    std::uint32_t byteRate = le32(p + 8);
    std::uint16_t blockAlign = le16(p + 12);
    info.bitsPerSample = le16(p + 14);
    if (info.channels != 1 && info.channels != 2)
        throw PackageError(std::to_string(info.channels) + " channels; only mono and stereo are played");
    if (info.bitsPerSample != 8 && info.bitsPerSample != 16)
        throw PackageError(std::to_string(info.bitsPerSample) + "-bit samples; only 8 and 16 bits are played");
    // Checked before the cast to int and the product below: at most 192000 * 4 = 768000, which
    // fits 32 bits.
    if (rate < 4000 || rate > 192000)
        throw PackageError("sample rate " + std::to_string(rate) + " Hz is outside 4000 to 192000");
    info.sampleRate = static_cast<int>(rate);
    if (blockAlign != info.frameBytes())
        throw PackageError("block size " + std::to_string(blockAlign) + " does not match " +
                           std::to_string(info.channels) + " channels of " + std::to_string(info.bitsPerSample) +
                           " bits");
    if (byteRate != rate * blockAlign)
        throw PackageError("byte rate " + std::to_string(byteRate) + " does not match the sample rate");
    return info;
}

} // namespace

double WavInfo::durationMs() const
{
    // A default WavInfo has zero rate and frame size; it gives 0 here instead of a division by
    // zero.
    if (sampleRate <= 0 || frameBytes() <= 0)
        return 0;
    // The integer division counts whole frames first: 88200 bytes of 16-bit mono are 44100 frames,
    // 2000 ms at 22050 Hz.
    return static_cast<double>(dataBytes / static_cast<std::uint64_t>(frameBytes())) * 1000.0 / sampleRate;
}

std::optional<WavInfo> parseWavHeader(std::span<const std::uint8_t> prefix, std::uint64_t fileSize)
{
    const std::uint8_t* p = prefix.data();
    std::uint64_t have = std::min<std::uint64_t>(prefix.size(), fileSize);
    // A short prefix of a longer file asks for more bytes; a file that is itself this short is an
    // error. The same distinction holds in the loop below.
    if (have < 12) {
        if (have < fileSize)
            return std::nullopt;
        throw PackageError("too short to be a WAV file");
    }
    if (!tagIs(p, "RIFF") || !tagIs(p + 8, "WAVE"))
        throw PackageError("not a WAV file (no RIFF/WAVE header)");
    std::optional<WavInfo> format;
    std::uint64_t pos = 12;
    while (true) {
        // Tested against the file size before the prefix size, so a file that has run out of
        // chunks throws rather than asking for bytes that do not exist.
        if (pos + 8 > fileSize)
            throw PackageError(format ? "no data chunk" : "no fmt chunk");
        if (pos + 8 > have)
            return std::nullopt;
        std::uint32_t size = le32(p + pos + 4);
        std::uint64_t body = pos + 8;
        // Written as a subtraction because body cannot exceed fileSize after the check above, so
        // nothing wraps.
        if (size > fileSize - body)
            throw PackageError("a chunk of " + std::to_string(size) + " bytes runs past the end of the file");
        if (tagIs(p + pos, "fmt ")) {
            if (format)
                throw PackageError("two fmt chunks");
            // The fmt body must lie wholly in the prefix, while a data chunk needs just its 8-byte
            // header there.
            if (body + size > have)
                return std::nullopt;
            format = readFormat(p + body, size);
        } else if (tagIs(p + pos, "data")) {
            if (!format)
                throw PackageError("the data chunk comes before the fmt chunk");
            // frameBytes() is 1, 2 or 4 once readFormat has accepted the format, so the remainder
            // is well defined. A size of 0 passes and gives a sound without frames.
            if (size % static_cast<std::uint32_t>(format->frameBytes()) != 0)
                throw PackageError("the data size " + std::to_string(size) + " is not a whole number of " +
                                   std::to_string(format->frameBytes()) + "-byte frames");
            format->dataOffset = body;
            format->dataBytes = size;
            return format;
        }
        // A 5-byte chunk at 12 has its body at 20 and the next chunk at 26. Unknown chunks are
        // skipped this way, and pos grows by at least 8 each round, so the loop ends.
        pos = body + size + (size & 1u); // chunks are padded to an even size
    }
}

PcmData decodeWav(std::span<const std::uint8_t> file, const WavInfo& info)
{
    PcmData pcm;
    pcm.sampleRate = info.sampleRate;
    pcm.channels = info.channels;
    // When the data range does not lie inside the file, the result keeps its rate and channels but
    // has no samples. Comparing with the remainder avoids an overflowing sum.
    if (info.dataOffset > file.size() || info.dataBytes > file.size() - info.dataOffset)
        return pcm;
    const std::uint8_t* d = file.data() + info.dataOffset;
    if (info.bitsPerSample == 8) {
        pcm.samples.resize(info.dataBytes);
        // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (std::size_t i = 0; i < pcm.samples.size(); ++i)
            pcm.samples[i] = static_cast<std::int16_t>((int(d[i]) - 128) * 256);
    } else {
        pcm.samples.resize(info.dataBytes / 2);
        for (std::size_t i = 0; i < pcm.samples.size(); ++i)
            pcm.samples[i] = static_cast<std::int16_t>(le16(d + 2 * i));
    }
    return pcm;
}

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The array type admits just four letters and their terminator; the terminator is not written.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

} // namespace

// Expects interleaved samples when there are two channels.
std::vector<std::uint8_t> encodeWav(const PcmData& pcm)
{
    auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    auto channels = static_cast<std::uint16_t>(pcm.channels);
    auto rate = static_cast<std::uint32_t>(pcm.sampleRate);
    std::vector<std::uint8_t> out;
    // 44 is the header: 12 bytes of RIFF/WAVE, 24 of fmt chunk and 8 of data chunk header. The
    // RIFF size below leaves out its own first 8 bytes, hence 36.
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, kFormatPcm);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : pcm.samples)
        put16(out, static_cast<std::uint16_t>(s));
    return out;
}

PcmData makeTone(double durationMs, double frequencyHz, int sampleRate)
{
    PcmData pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = 1;
    // Rounded to the nearest frame: 10 ms at 22050 Hz is 220.5, which gives 221 frames.
    auto frames = static_cast<std::size_t>(std::llround(durationMs * sampleRate / 1000.0));
    pcm.samples.resize(frames);
    const double step = 2 * 3.14159265358979323846 * frequencyHz / sampleRate;
    // The peak of 8000 is about a quarter of the 16-bit range. The phase starts at 0, so frequency
    // 0 gives zeros throughout.
    for (std::size_t i = 0; i < frames; ++i)
        pcm.samples[i] = static_cast<std::int16_t>(std::lround(8000 * std::sin(step * static_cast<double>(i))));
    return pcm;
}

} // namespace rt
