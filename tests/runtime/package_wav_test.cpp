// WAV headers of package sounds: the duration comes from the header, the odd shapes real files
// have (extra chunks, odd sizes, the extensible format) are read, and a header cut short asks
// for more bytes instead of guessing.

#include "runtime/package/PackageError.h"
#include "runtime/package/Wav.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// The RIFF header with its size left at 0; an array, as GCC 12 at -O3 takes the same bytes as an
// initializer list for uninitialised.
constexpr std::array<std::uint8_t, 12> kRiff{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};

// Appends chunks to the RIFF header in the order of the calls, so a test can also build a file in
// a wrong order. Methods that return *this allow chaining on a temporary; reading .bytes at the
// end of the chain copies the vector before the temporary dies.
struct WavBuilder {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kRiff.begin(), kRiff.end());

    // Little-endian, as RIFF requires: 22050 is 0x5622 and is stored as 22 56.
    void p16(unsigned v)
    {
        bytes.push_back(std::uint8_t(v));
        bytes.push_back(std::uint8_t(v >> 8));
    }
    void p32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(std::uint8_t(v >> (8 * i)));
    }
    // Takes exactly four characters of the tag, without its terminator. The size is written as
    // given, and the caller must append that many bytes itself.
    void chunk(const char* tag, std::uint32_t size)
    {
        bytes.insert(bytes.end(), tag, tag + 4);
        p32(size);
    }
    // The body has to match the size announced in the chunk header: 16 bytes for the plain format,
    // and 24 more for the extensible one. For 22050 Hz, mono, 16 bits the derived fields are a
    // byte rate of 44100 and a block size of 2.
    WavBuilder& fmt(int channels, int rate, int bits, bool extensible = false)
    {
        chunk("fmt ", extensible ? 40 : 16);
        p16(extensible ? 0xFFFE : 1);
        p16(channels);
        p32(rate);
        p32(rate * channels * bits / 8);
        p16(channels * bits / 8);
        p16(bits);
        if (extensible) {
            // Counts the extension bytes after this field: 2 for the valid bits, 4 for the channel
            // mask and 16 for the sub-format, of which two are written below and 14 are zeros.
            p16(22);
            p16(bits);
            p32(0);
            p16(1); // PCM sub-format
            bytes.resize(bytes.size() + 14, 0);
        }
        return *this;
    }
    WavBuilder& other(const char* tag, std::uint32_t size)
    {
        chunk(tag, size);
        // RIFF chunks start at even offsets, so an odd size gets one pad byte that the size field
        // leaves out: 27 announces 27 but takes up 28.
        bytes.resize(bytes.size() + size + (size & 1), 0);
        return *this;
    }
    WavBuilder& data(std::vector<std::uint8_t> samples)
    {
        chunk("data", static_cast<std::uint32_t>(samples.size()));
        bytes.insert(bytes.end(), samples.begin(), samples.end());
        return *this;
    }
};

struct Case {
    const char* title;
    std::vector<std::uint8_t> file;
    int rate, channels, bits;
    double ms;
};

TEST(PackageWav, DurationAndFormatComeFromTheHeader)
{
    // The expected time is data bytes divided by byte rate. The LIST case has 882 / (44100 * 2) =
    // 10 ms, the extensible one 19200 / (48000 * 4) = 100 ms.
    const Case cases[] = {
        {"16-bit mono", WavBuilder().fmt(1, 22050, 16).data(std::vector<std::uint8_t>(44100)).bytes, 22050, 1, 16,
         1000},
        {"8-bit stereo", WavBuilder().fmt(2, 8000, 8).data(std::vector<std::uint8_t>(8000)).bytes, 8000, 2, 8, 500},
        {"odd LIST chunk before the data",
         WavBuilder().fmt(1, 44100, 16).other("LIST", 27).data(std::vector<std::uint8_t>(882)).bytes, 44100, 1, 16, 10},
        {"extensible PCM", WavBuilder().fmt(2, 48000, 16, true).data(std::vector<std::uint8_t>(19200)).bytes, 48000, 2,
         16, 100},
        {"no samples", WavBuilder().fmt(1, 22050, 16).data({}).bytes, 22050, 1, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto info = rt::parseWavHeader(c.file, c.file.size());
        ASSERT_TRUE(info);
        EXPECT_EQ(info->sampleRate, c.rate);
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_EQ(info->bitsPerSample, c.bits);
        EXPECT_DOUBLE_EQ(info->durationMs(), c.ms);
    }
}

TEST(PackageWav, AHeaderCutShortAsksForMore)
{
    // The RIFF header and fmt chunk fill 36 bytes and LIST another 5008, so the data chunk starts
    // at 5044. A prefix of 30 bytes ends inside the fmt body, one of 4096 inside LIST.
    auto file = WavBuilder().fmt(1, 22050, 16).other("LIST", 5000).data(std::vector<std::uint8_t>(100)).bytes;
    std::span<const std::uint8_t> all(file);
    // An empty result means that the prefix is too short; the true file size, passed separately,
    // tells this from a file that really ends here.
    EXPECT_FALSE(rt::parseWavHeader(all.first(30), file.size()));
    EXPECT_FALSE(rt::parseWavHeader(all.first(4096), file.size())) << "the data chunk lies past the prefix";
    EXPECT_TRUE(rt::parseWavHeader(all, file.size()));
}

TEST(PackageWav, ChunksInTheWrongOrderOrTwiceAreRefused)
{
    auto dataFirst = WavBuilder().data({0, 0}).fmt(1, 22050, 16).bytes;
    EXPECT_THROW(rt::parseWavHeader(dataFirst, dataFirst.size()), rt::PackageError);
    auto twoFmt = WavBuilder().fmt(1, 22050, 16).fmt(1, 22050, 16).data({0, 0}).bytes;
    EXPECT_THROW(rt::parseWavHeader(twoFmt, twoFmt.size()), rt::PackageError);
    // The bytes given are the whole file, so no further read could bring a data chunk, and the
    // parser throws instead of asking for more.
    auto noData = WavBuilder().fmt(1, 22050, 16).bytes;
    EXPECT_THROW(rt::parseWavHeader(noData, noData.size()), rt::PackageError);
    auto badRate = WavBuilder().fmt(1, 22050, 16).bytes;
    // Offset 28 is 12 bytes of RIFF header, 8 of chunk header and 8 of earlier fmt fields. The
    // flip turns the byte rate from 44100 into 44101.
    badRate[28] ^= 0x01; // byte rate no longer matches
    // With an empty data chunk in place, the byte rate is the only reason left to refuse the file.
    badRate.insert(badRate.end(), {'d', 'a', 't', 'a', 0, 0, 0, 0});
    EXPECT_THROW(rt::parseWavHeader(badRate, badRate.size()), rt::PackageError);
}

TEST(PackageWav, SamplesDecodeToSigned16Bit)
{
    auto eight = WavBuilder().fmt(1, 8000, 8).data({0, 128, 255}).bytes;
    auto info = rt::parseWavHeader(eight, eight.size());
    ASSERT_TRUE(info);
    rt::PcmData pcm = rt::decodeWav(eight, *info);
    // Eight-bit WAV samples are unsigned around 128, so each becomes (v - 128) * 256: 0 gives
    // -32768, 128 gives 0 and 255 gives 127 * 256 = 32512.
    EXPECT_EQ(pcm.samples, (std::vector<std::int16_t>{-32768, 0, 32512}));

    rt::PcmData tone = rt::makeTone(10, 1000, 8000);
    auto file = rt::encodeWav(tone);
    auto toneInfo = rt::parseWavHeader(file, file.size());
    ASSERT_TRUE(toneInfo);
    EXPECT_DOUBLE_EQ(toneInfo->durationMs(), 10);
    // Exact equality, since 16-bit samples must pass through encoding and decoding without loss.
    EXPECT_EQ(rt::decodeWav(file, *toneInfo).samples, tone.samples);
}

} // namespace
