/*
 * Turns text into mono 16-bit speech samples by running an external speech program and reading the
 * WAV it writes to a pipe. Speaking goes through fixed stages: run the program, parse the WAV,
 * trim and level the sound, then resample it to one common rate. A failure at any stage is thrown
 * as an exception, and text that yields only silence counts as a failure too. The cached entry
 * point keeps results for the whole run, keyed by voice, text and speed.
 */
#include "Espeak.h"

#include "MadeOnce.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <numbers>
#include <numeric>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

extern char** environ;

namespace content {

namespace {

// The caller must have checked that four bytes exist at this offset, since indexing is unchecked.
// Bytes 22 56 00 00 (hex) give 0x5622, which is 22050.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The bounds test comes first, so empty or cut-off output simply fails to match instead of being
// read past its end.
bool tagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag)
{
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

// Closes a descriptor when it goes out of scope.
struct Fd {
    // Negative means nothing to close. An Fd must not be copied, because both copies would close
    // the same descriptor.
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

// The text goes last because run quotes the last argument in its failure message.
std::vector<std::string> Espeak::arguments(const std::string& voice, const std::string& text, int speed)
{
    // -q would silence --stdout too; --stdout writes the WAV to the pipe and never opens an
    // audio device.
    return {"-v", voice, "-s", std::to_string(speed), "--stdout", text};
}

std::vector<std::uint8_t> Espeak::run(const std::vector<std::string>& args) const
{
    int pipeFds[2];
    // Close-on-exec keeps the child from holding the pipe's original descriptors; the duplicate
    // made on its standard output does not carry the flag and stays open there.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error(program_ + ": no pipe for its output (" + std::strerror(errno) + ")");
    Fd readEnd{pipeFds[0]}, writeEnd{pipeFds[1]};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    // The list must be complete before pointers into it are taken: adding a string later could
    // move the others and leave the pointers dangling.
    std::vector<std::string> argv{program_};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);

    pid_t pid = 0;
    // No shell is involved, so quotes, spaces and other signs in the text reach the program
    // unchanged as one argument.
    const int spawned = ::posix_spawnp(&pid, program_.c_str(), &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number rather than setting errno, so the result itself is
    // tested and described.
    if (spawned == ENOENT)
        throw std::runtime_error(program_ + " is not installed: the course's voices need it (Debian package espeak-ng; "
                                            "scripts/setup installs it)");
    if (spawned != 0)
        throw std::runtime_error(program_ + " cannot be started (" + std::strerror(spawned) + ")");
    ::close(writeEnd.fd);
    // The parent's write end has to be closed before reading, or the read loop would never see the
    // end of the output. Setting -1 stops the destructor from closing a number that may by then
    // belong to another file.
    writeEnd.fd = -1;

    std::vector<std::uint8_t> out;
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(readEnd.fd, buffer, sizeof buffer);
        if (n > 0)
            out.insert(out.end(), buffer, buffer + n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    // The child is waited for only after its output is drained; the other way round, a child
    // blocked on a full pipe would never exit.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program_ + " failed on \"" + args.back() + "\" (" +
                                 (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                                    : std::string("killed by a signal")) +
                                 ")");
    return out;
}

rt::PcmData Espeak::speak(const std::string& voice, const std::string& text, int speed) const
{
    const std::vector<std::uint8_t> wav = run(arguments(voice, text, speed));
    rt::PcmData pcm;
    try {
        pcm = pcmOfWav(wav);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(program_ + " gave no speech for \"" + text + "\": " + e.what());
    }
    // Trimming runs before resampling, so its thresholds apply to the program's own samples and
    // the filter works on less data. Pure silence comes back empty, skips the resampler and is
    // reported below.
    pcm = trimmedAndLevelled(std::move(pcm));
    if (!pcm.samples.empty())
        pcm = resampled(pcm, kSampleRate);
    if (pcm.samples.empty())
        throw std::runtime_error(program_ + " gave only silence for \"" + text + "\" (voice " + voice + ")");
    return pcm;
}

rt::PcmData Espeak::cached(const std::string& voice, const std::string& text, int speed)
{
    static MadeOnce<std::tuple<std::string, std::string, int>, rt::PcmData> made;
    return made.get({voice, text, speed}, [&] { return Espeak().speak(voice, text, speed); });
}

rt::PcmData pcmOfWav(const std::vector<std::uint8_t>& wav)
{
    if (!tagAt(wav, 0, "RIFF") || !tagAt(wav, 8, "WAVE"))
        throw std::runtime_error("not a WAV file (" + std::to_string(wav.size()) + " bytes)");
    rt::PcmData pcm;
    bool format = false;
    // Chunks follow the 12-byte RIFF header, each with a 4-byte tag and a 4-byte size. A 16-byte
    // format chunk at 12 has its body at 20, and the next chunk starts at 36. Unknown chunks are
    // skipped.
    for (std::size_t at = 12; at + 8 <= wav.size();) {
        const std::uint32_t size = le32(wav, at + 4);
        const std::size_t body = at + 8;
        if (tagAt(wav, at, "fmt ") && body + 16 <= wav.size()) {
            if (le16(wav, body) != 1 || le16(wav, body + 2) != 1 || le16(wav, body + 14) != 16)
                throw std::runtime_error("the WAV is not 16-bit mono PCM");
            const std::uint32_t rate = le32(wav, body + 4);
            if (rate < 4000 || rate > 192000)
                throw std::runtime_error("the WAV's sample rate " + std::to_string(rate) +
                                         " Hz is outside 4000 to 192000");
            pcm.sampleRate = static_cast<int>(rate);
            pcm.channels = 1;
            format = true;
        } else if (tagAt(wav, at, "data")) {
            if (!format)
                throw std::runtime_error("the WAV has its samples before its format");
            // Written to a pipe, the size is left open: the samples run to the end of the output.
            const std::size_t end = std::min<std::size_t>(wav.size(), body + size);
            // Samples are two bytes each; an odd byte left at the end is dropped.
            for (std::size_t i = body; i + 1 < end; i += 2)
                pcm.samples.push_back(static_cast<std::int16_t>(le16(wav, i)));
            return pcm;
        }
        // RIFF pads a chunk of odd size with one byte that its size does not count.
        at = body + size + (size & 1);
    }
    throw std::runtime_error("the WAV has no samples");
}

rt::PcmData trimmedAndLevelled(rt::PcmData pcm)
{
    constexpr int kQuiet = 300;                                               // below this the speaker is silent
    const std::size_t margin = static_cast<std::size_t>(pcm.sampleRate / 50); // 20 ms either side
    const std::size_t fade = static_cast<std::size_t>(pcm.sampleRate / 200);  // 5 ms
    auto& s = pcm.samples;
    const auto loud = [](std::int16_t v) { return std::abs(static_cast<int>(v)) >= kQuiet; };
    const auto first = std::find_if(s.begin(), s.end(), loud);
    if (first == s.end()) {
        s.clear();
        return pcm;
    }
    // The base of the reverse iterator is one past the last loud sample, which suits an exclusive
    // end.
    const auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
    // The comparison comes before the subtraction because the values are unsigned. At 22050 Hz the
    // margin is 441: a first loud sample at 1000 starts the cut at 559, one at 200 starts it at 0.
    const std::size_t from = static_cast<std::size_t>(first - s.begin()) > margin
                                 ? static_cast<std::size_t>(first - s.begin()) - margin
                                 : 0;
    const std::size_t to = std::min(s.size(), static_cast<std::size_t>(last - s.begin()) + margin);
    std::vector<std::int16_t> kept(s.begin() + static_cast<std::ptrdiff_t>(from),
                                   s.begin() + static_cast<std::ptrdiff_t>(to));

    int peak = 1;
    for (std::int16_t v : kept)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    // At least one kept sample reaches kQuiet, so the peak is 300 or more and the gain at most
    // about 73. A peak of 5500 gives a gain of 4.
    const double gain = 22000.0 / peak;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        double v = kept[i] * gain;
        // The first and last samples become exactly zero, so the sound starts and stops without a
        // click. In a very short sound both fades can act on the same sample.
        if (i < fade)
            v *= static_cast<double>(i) / static_cast<double>(fade);
        if (kept.size() - 1 - i < fade)
            v *= static_cast<double>(kept.size() - 1 - i) / static_cast<double>(fade);
        kept[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -32767.0, 32767.0)));
    }
    s = std::move(kept);
    return pcm;
}

rt::PcmData resampled(const rt::PcmData& pcm, int rate)
{
    if (pcm.sampleRate == rate)
        return pcm;
    // Output sample n lies at input position n * up / down, whose fraction is one of `down`
    // values: the filter is worked out once per fraction.
    const int g = std::gcd(pcm.sampleRate, rate);
    // From 22050 to 48000 Hz the divisor is 150, so up is 147 and down is 320. Output sample 3
    // then lies at 441 / 320: input sample 1 plus a fraction of 121 / 320.
    const int up = pcm.sampleRate / g, down = rate / g; // input samples per `down` output samples
    if (up > 4096 || down > 4096 || rate <= 0)
        throw std::invalid_argument("cannot resample " + std::to_string(pcm.sampleRate) + " Hz to " +
                                    std::to_string(rate));
    constexpr int kHalf = 24; // input samples either side
    // The cutoff is a share of the input's Nyquist frequency. When the rate goes down it follows
    // the output's lower limit, since higher tones would fold back as false ones.
    const double cutoff = 0.95 * std::min(1.0, static_cast<double>(rate) / pcm.sampleRate);
    std::vector<std::vector<double>> taps(static_cast<std::size_t>(down));
    for (int phase = 0; phase < down; ++phase) {
        const double frac = static_cast<double>(phase) / down;
        auto& t = taps[static_cast<std::size_t>(phase)];
        double sum = 0;
        for (int k = -kHalf + 1; k <= kHalf; ++k) {
            const double x = k - frac;
            const double sinc = x == 0 ? 1 : std::sin(std::numbers::pi * cutoff * x) / (std::numbers::pi * cutoff * x);
            // A Blackman window, which falls to zero at kHalf samples from the centre, so cutting
            // the endless sinc there leaves no step.
            const double w = 0.42 + 0.5 * std::cos(std::numbers::pi * x / kHalf) +
                             0.08 * std::cos(2 * std::numbers::pi * x / kHalf);
            t.push_back(sinc * w);
            sum += sinc * w;
        }
        // Weights that add up to 1 keep the loudness the same for every fraction.
        for (double& v : t)
            v /= sum;
    }
    rt::PcmData out;
    out.sampleRate = rate;
    out.channels = 1;
    const auto& in = pcm.samples;
    const std::size_t frames = in.size() * static_cast<std::size_t>(down) / static_cast<std::size_t>(up);
    out.samples.reserve(frames);
    for (std::size_t n = 0; n < frames; ++n) {
        const std::size_t pos = n * static_cast<std::size_t>(up);
        const auto base = static_cast<std::ptrdiff_t>(pos / static_cast<std::size_t>(down));
        const auto& t = taps[pos % static_cast<std::size_t>(down)];
        double v = 0;
        for (int k = -kHalf + 1; k <= kHalf; ++k) {
            // Positions outside the input count as zero, which joins smoothly with the faded ends.
            const std::ptrdiff_t i = base + k;
            if (i >= 0 && i < static_cast<std::ptrdiff_t>(in.size()))
                v += in[static_cast<std::size_t>(i)] * t[static_cast<std::size_t>(k + kHalf - 1)];
        }
        // The filter can overshoot the input's peak, so the value is clamped before it is narrowed
        // to 16 bits.
        out.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -32767.0, 32767.0))));
    }
    return out;
}

} // namespace content
