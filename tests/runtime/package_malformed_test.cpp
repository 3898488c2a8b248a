// Packages the loader must refuse, each with one clear line that names what is wrong and where.
// A refused package adds nothing to the library.

#include "PackageFixtures.h"

#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "runtime/scene/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace {

using Json = nlohmann::ordered_json;
using fixtures::package;

// Feeds broken packages to the loader and checks the one-line error each gives. A row of the table
// pairs a function that builds archive bytes in memory with a piece of the expected message. Many
// rows edit a fresh copy of one valid document, others swap in a bad WAV or PNG or change the
// finished archive, so the fault under test is the intended difference from a package that loads.
// The parameterised test runs the rows, and two plain tests load the unchanged document and
// packages that sit exactly on the sound limits. Those two give the refusals their meaning: if the
// base stopped loading, rows could fail for the wrong reason.
Json validDoc()
{
    // The rows reach into this document by position and number: children[0] is "ball" on frames 1
    // to 10, children[1] is "pic", and Main has 20 frames. Reordering the children or changing
    // those frames breaks expected messages. Because Json is the ordered variant, dump() writes
    // the symbols in this order and appends symbols added later at the end.
    return Json::parse(R"({
      "format": 1, "frameRate": 24, "root": "Main",
      "symbols": {
        "Main": {"kind": "clip", "frames": 20, "autoPlay": true, "children": [
          {"name": "ball", "symbol": "Ball", "from": 1, "to": 10,
           "keyframes": [{"frame": 1, "x": 0}, {"frame": 10, "x": 90}]},
          {"name": "pic", "symbol": "Pic", "from": 5}]},
        "Ball": {"kind": "shape", "export": true,
                 "items": [{"kind": "ellipse", "x": -10, "y": -10, "width": 20, "height": 20, "color": "#FF8800"}]},
        "Pic": {"kind": "image", "file": "i.png"},
        "Label": {"kind": "text", "text": "bō", "box": [100, 40]},
        "ding": {"kind": "sound", "file": "s.wav"}
      }})");
}

// Parses the base anew on each call, so an edit cannot leak into another case. The edit runs
// before dump(), and operator[] on a missing key creates it, which is how a row adds a field such
// as "autoplay" instead of changing one.
std::vector<std::uint8_t> withDoc(const std::function<void(Json&)>& change)
{
    // A local copy that change() may take apart; a missing field is made with erase, since
    // assigning null would leave the key in the document.
    Json doc = validDoc();
    change(doc);
    return package(doc.dump());
}

// A WAV header with the given format fields, claiming dataSize bytes and holding dataHave.
std::vector<std::uint8_t> wav(int channels, int rate, int bits, std::uint32_t dataSize, std::uint32_t dataHave)
{
    // Built by hand because the header has to be able to lie: the fields are written as given,
    // with no check that they agree with each other or with the bytes that follow.
    std::vector<std::uint8_t> out;
    // Kept one line a header chunk, as laid out by hand.
    // clang-format off
    auto p32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i))); };
    // Low byte first, as RIFF stores its numbers; p16 keeps only the low 16 bits of its argument.
    auto p16 = [&](std::uint32_t v) { out.push_back(std::uint8_t(v)); out.push_back(std::uint8_t(v >> 8)); };
    // Copies exactly four characters, leaving out the terminating zero, so "fmt " needs its
    // trailing space.
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    // Bytes in one frame, a sample for each channel: stereo at 16 bits gives 2 * 16 / 8 = 4, the
    // "4-byte frames" that a data size of 6 does not divide into.
    int block = channels * bits / 8;
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 for the format chunk and 8 for
    // the data chunk's header make 36, plus the sample bytes. It uses dataHave, so the outer size
    // stays true even when the data chunk claims more.
    tag("RIFF"); p32(36 + dataHave); tag("WAVE");
    // The format chunk has a 16-byte body and format tag 1, plain PCM. Byte rate and frame size
    // are derived from the arguments, so a row with an odd rate or channel count still gets a
    // header that agrees with itself.
    tag("fmt "); p32(16); p16(1); p16(channels); p32(rate); p32(rate * block); p16(block); p16(bits);
    // The one place that uses the claimed size. With dataSize 1000000 and dataHave 100, the chunk
    // says it runs far beyond the 100 zero bytes appended next.
    tag("data"); p32(dataSize);
    // clang-format on
    out.resize(out.size() + dataHave, 0);
    return out;
}

std::vector<std::uint8_t> withWav(std::vector<std::uint8_t> wavBytes)
{
    // Packs the unchanged document with a good image, so the sound is the only thing left to
    // refuse. The entry names must match the "file" fields of "ding" and "Pic" in the base
    // document.
    return rt::writeArchive({rt::textFile("package.json", validDoc().dump()),
                             {"s.wav", std::move(wavBytes), true},
                             {"i.png", fixtures::redPng(), false}});
}

std::vector<std::uint8_t> withPng(std::vector<std::uint8_t> pngBytes)
{
    // The counterpart of withWav: the tone is good and only the image bytes come from the caller.
    return rt::writeArchive({rt::textFile("package.json", validDoc().dump()),
                             {"s.wav", fixtures::toneWav(), true},
                             {"i.png", std::move(pngBytes), false}});
}

// The valid base with one timeline sound on Main.
std::vector<std::uint8_t> withSound(Json sound)
{
    // Json::array puts the value in a list of one whatever its type, so passing the text "ding"
    // yields ["ding"] and an error about sounds[0]. Moving from the captured parameter is fine
    // because withDoc calls the function once, before this call returns.
    return withDoc([&](Json& d) { d["symbols"]["Main"]["sounds"] = Json::array({std::move(sound)}); });
}

// The valid base with `count` timeline sounds of "ding" over frames from..to on one clip.
std::vector<std::uint8_t> withSounds(const std::string& clip, int count, int from, int to)
{
    // The sounds share one frame range, so the count is also the number playing at once: 65 over
    // frames 1 to 20 breaks the limit of 64, while 257 breaks the limit on list length.
    return withDoc([&](Json& d) {
        // Starts as a list and not as null, so a count of 0 would still write an empty list.
        Json list = Json::array();
        for (int k = 0; k < count; ++k)
            list.push_back({{"sound", "ding"}, {"from", from}, {"to", to}});
        // Replaces whatever list the clip had. A clip name that is not in the document would
        // create a new symbol holding nothing but "sounds".
        d["symbols"][clip]["sounds"] = list;
    });
}

// A chain of clips, each holding `fanOut` instances of the next one.
std::vector<std::uint8_t> chain(int levels, int fanOut)
{
    // The clips are named C0, C1 and so on, and Main does not refer to them. The rows built on
    // this therefore also show that the limits hold for symbols the root never reaches.
    Json doc = validDoc();
    // Each clip names the next before that one is added, so the document is full of forward
    // references. The last clip holds "Ball", which ends the chain in a real shape instead of an
    // unknown name.
    for (int i = 0; i < levels; ++i) {
        Json clip = {{"kind", "clip"}, {"frames", 1}, {"children", Json::array()}};
        std::string next = i + 1 < levels ? "C" + std::to_string(i + 1) : "Ball";
        // The number of objects grows as a power of fanOut: six levels of 20 would make 20^6, or
        // 64 million shapes, at a depth far below 32. With fanOut 1 and 40 levels the depth is
        // what breaks a limit.
        for (int k = 0; k < fanOut; ++k)
            clip["children"].push_back({{"symbol", next}});
        doc["symbols"]["C" + std::to_string(i)] = clip;
    }
    // Only the document is built, never the objects it describes, so the case with millions of
    // instances costs a few kilobytes of JSON here.
    return package(doc.dump());
}

// One row of the table. It holds a function and not finished bytes, so an archive is built only
// when its own test runs and the rows cost little at start-up.
struct Case {
    // Also becomes the test's name, with anything but letters and digits turned into '_'. Two
    // titles must still differ after that change, since GoogleTest does not accept duplicate
    // names.
    const char* title;
    std::function<std::vector<std::uint8_t>()> bytes;
    // Matched as a substring, so a row may leave out the leading "demo.zip: " or the end of a long
    // message.
    const char* error;
};

// Kept one row a case, as laid out by hand.
// clang-format off
const Case kCases[] = {
    {"not a zip", [] { return fixtures::bytesOf("hello, this is not an archive"); }, "demo.zip: not a zip archive"},
    {"empty file", [] { return std::vector<std::uint8_t>{}; }, "demo.zip: not a zip archive: the file is empty"},
    {"no package.json", [] { return rt::writeArchive({rt::textFile("readme.txt", "hi")}); },
     "demo.zip: no package.json at the root of the archive"},
    {"package.json only in a folder", [] { return rt::writeArchive({rt::textFile("sub/package.json", "{}")}); },
     "demo.zip: no package.json at the root of the archive"},
    {"bad JSON", [] { return package(R"({"format": 1, "frameRate": )"); },
     "demo.zip: package.json: is not valid JSON: parse error at line 1, column 28"},
    {"key twice", [] { return package(R"({"format": 1, "format": 1})"); },
     "package.json: has the key \"format\" twice in one object"},
    {"JSON nested too deep", [] { return package(std::string(40, '[') + std::string(40, ']')); },
     "package.json: nests deeper than 32 levels"},
    {"top level not an object", [] { return package("[1, 2]"); }, "package.json: the top level must be an object"},
    {"missing root", [] { return withDoc([](Json& d) { d.erase("root"); }); },
     "demo.zip: package.json: missing field \"root\""},
    {"missing frames", [] { return withDoc([](Json& d) { d["symbols"]["Main"].erase("frames"); }); },
     "package.json: symbol \"Main\": missing field \"frames\""},
    {"frame rate of the wrong type", [] { return withDoc([](Json& d) { d["frameRate"] = "fast"; }); },
     "package.json: field \"frameRate\": must be a number, not a text"},
    {"autoPlay of the wrong type", [] { return withDoc([](Json& d) { d["symbols"]["Main"]["autoPlay"] = "yes"; }); },
     "symbol \"Main\": field \"autoPlay\": must be true or false, not a text"},
    {"fractional frame count", [] { return withDoc([](Json& d) { d["symbols"]["Main"]["frames"] = 2.5; }); },
     "symbol \"Main\": field \"frames\": must be a whole number, not a fractional number"},
    {"huge frame count", [] { return withDoc([](Json& d) { d["symbols"]["Main"]["frames"] = 4294967296; }); },
     "symbol \"Main\": field \"frames\": must be a whole number from 1 to 100000"},
    {"misspelt field", [] { return withDoc([](Json& d) { d["symbols"]["Main"]["autoplay"] = true; }); },
     "symbol \"Main\": unknown field \"autoplay\""},
    {"unknown kind", [] { return withDoc([](Json& d) { d["symbols"]["Pic"]["kind"] = "movie"; }); },
     "symbol \"Pic\": field \"kind\": must be \"clip\", \"shape\", \"text\", \"image\" or \"sound\", not \"movie\""},
    {"bad colour", [] { return withDoc([](Json& d) { d["symbols"]["Ball"]["items"][0]["color"] = "orange"; }); },
     "symbol \"Ball\": items[0]: field \"color\": must be a colour"},
    {"path not starting with move",
     [] {
         // The inner braces make a list holding the list ["line", 1, 2]. Its three values matter:
         // a text with just one value after it would be taken as a key and its value, and
         // "commands" would become an object.
         return withDoc([](Json& d) {
             d["symbols"]["Ball"]["items"][0] = {{"kind", "path"}, {"commands", {{"line", 1, 2}}}};
         });
     },
     "symbol \"Ball\": items[0]: commands[0]: a path starts with \"move\""},
    {"format 2", [] { return withDoc([](Json& d) { d["format"] = 2; }); },
     "field \"format\": this runtime reads format 1, not 2"},
    {"unknown child symbol", [] { return withDoc([](Json& d) { d["symbols"]["Main"]["children"][0]["symbol"] = "Nope"; }); },
     "package.json: symbol \"Main\": children[0] (\"ball\"): field \"symbol\": no symbol named \"Nope\""},
    {"unknown root", [] { return withDoc([](Json& d) { d["root"] = "Nope"; }); },
     "package.json: field \"root\": no symbol named \"Nope\""},
    {"sound as root", [] { return withDoc([](Json& d) { d["root"] = "ding"; }); },
     "field \"root\": the root must be a clip, shape, text or image, and \"ding\" is a sound"},
    {"sound on a timeline", [] { return withDoc([](Json& d) { d["symbols"]["Main"]["children"][1]["symbol"] = "ding"; }); },
     "children[1] (\"pic\"): field \"symbol\": \"ding\" is a sound and cannot be placed on a timeline"},
    {"symbol containing itself",
     [] { return withDoc([](Json& d) { d["symbols"]["Main"]["children"][1]["symbol"] = "Main"; }); },
     "package.json: symbol \"Main\" contains itself"},
    {"mutual recursion",
     [] {
         // Neither A nor B is placed in Main, so the loop has to be found without starting at the
         // root. The three brace levels after "children" make a list of one object.
         return withDoc([](Json& d) {
             d["symbols"]["A"] = {{"kind", "clip"}, {"frames", 1}, {"children", {{{"symbol", "B"}}}}};
             d["symbols"]["B"] = {{"kind", "clip"}, {"frames", 1}, {"children", {{{"symbol", "A"}}}}};
         });
     },
     "package.json: symbol \"A\" contains itself through \"B\""},
    {"child frame past the clip", [] { return withDoc([](Json& d) { d["symbols"]["Main"]["children"][0]["to"] = 30; }); },
     "symbol \"Main\": children[0] (\"ball\"): field \"to\": frame 30 is outside the clip's frames 1 to 20"},
    {"child frame 0", [] { return withDoc([](Json& d) { d["symbols"]["Main"]["children"][1]["from"] = 0; }); },
     "children[1] (\"pic\"): field \"from\": must be a whole number from 1 to 100000"},
    {"keyframe outside the child's frames",
     [] { return withDoc([](Json& d) { d["symbols"]["Main"]["children"][0]["keyframes"][1]["frame"] = 15; }); },
     "children[0] (\"ball\"): keyframes[1]: field \"frame\": frame 15 is outside the child's frames 1 to 10"},
    {"keyframes out of order",
     [] {
         // Appends frame 5 after frames 1 and 10. Frame 5 lies inside the child's span of 1 to 10,
         // so only the order is wrong.
         return withDoc([](Json& d) {
             d["symbols"]["Main"]["children"][0]["keyframes"].push_back({{"frame", 5}});
         });
     },
     "keyframes[2]: field \"frame\": keyframes must come in rising frame order"},
    {"instance name with a dot", [] { return withDoc([](Json& d) { d["symbols"]["Main"]["children"][0]["name"] = "a.b"; }); },
     "children[0] (\"a.b\"): field \"name\": an instance name holds no '.'"},
    {"export name used twice", [] { return withDoc([](Json& d) { d["symbols"]["Label"]["export"] = "Ball"; }); },
     "symbol \"Label\": field \"export\": the name \"Ball\" is already exported by symbol \"Ball\""},
    {"file path with ..", [] { return withDoc([](Json& d) { d["symbols"]["ding"]["file"] = "../s.wav"; }); },
     "package.json: symbol \"ding\": field \"file\": path \"../s.wav\" leaves the archive"},
    {"absolute file path", [] { return withDoc([](Json& d) { d["symbols"]["Pic"]["file"] = "/etc/passwd"; }); },
     "symbol \"Pic\": field \"file\": path \"/etc/passwd\" leaves the archive"},
    {"backslash file path", [] { return withDoc([](Json& d) { d["symbols"]["Pic"]["file"] = "a\\..\\..\\i.png"; }); },
     "symbol \"Pic\": field \"file\": path \"a\\..\\..\\i.png\" leaves the archive"},
    {"archive entry escaping the archive",
     [] { return package(validDoc().dump(), {rt::textFile("../evil.txt", "x")}); },
     "demo.zip: archive entry \"../evil.txt\": the path leaves the archive"},
    {"archive entry with an absolute path",
     [] { return package(validDoc().dump(), {rt::textFile("/tmp/evil.txt", "x")}); },
     "archive entry \"/tmp/evil.txt\": the path leaves the archive"},
    {"named file missing", [] { return withDoc([](Json& d) { d["symbols"]["ding"]["file"] = "sounds/none.wav"; }); },
     "demo.zip: symbol \"ding\": file \"sounds/none.wav\": no such file in the archive"},
    {"truncated archive",
     [] {
         // A zip keeps its central directory and end record at the end of the file, so the first
         // half holds neither.
         auto b = package(validDoc().dump());
         b.resize(b.size() / 2);
         return b;
     },
     "demo.zip: not a zip archive"},
    {"archive cut before its last bytes",
     [] {
         // The end record takes at least 22 bytes, so dropping 8 cuts into it while the entries
         // and the central directory stay whole. This catches a reader that accepts a partial end
         // record.
         auto b = package(validDoc().dump());
         b.resize(b.size() - 8);
         return b;
     },
     "demo.zip: not a zip archive"},
    {"2 GB size claim of package.json",
     [] {
         // 0x80000000 is 2147483648, the number in the message, and the first value that turns
         // negative in a signed 32-bit integer. Only the claim is large, so the refusal has to
         // come from the stated size.
         auto b = package(validDoc().dump());
         fixtures::claimSize(b, "package.json", 0x80000000u);
         return b;
     },
     "demo.zip: archive entry \"package.json\": claims 2147483648 bytes uncompressed, more than the limit of 67108864"},
    {"4 GB size claim of a sound",
     [] {
         // 0xFFFFFFF0 is 4294967280, close to the top of the 32-bit range but not 0xFFFFFFFF,
         // which in a zip means that the size is stored elsewhere as 64 bits.
         auto b = package(validDoc().dump());
         fixtures::claimSize(b, "s.wav", 0xFFFFFFF0u);
         return b;
     },
     "archive entry \"s.wav\": claims 4294967280 bytes uncompressed"},
    {"more entries than the limit",
     [] {
         // The 4097 empty files pass the limit of 4096 by themselves, whatever else the package
         // holds.
         std::vector<rt::ArchiveFile> many;
         for (int i = 0; i < 4097; ++i)
             many.push_back(rt::textFile("f" + std::to_string(i), ""));
         return package(validDoc().dump(), std::move(many));
     },
     "demo.zip: the archive has more than 4096 entries"},
    {"entries claiming 320 MB in all",
     [] {
         // Each entry claims 64 << 20 = 67108864 bytes, exactly the limit for one entry and so
         // allowed alone. Five of them claim 335544320, more than the 268435456 allowed for the
         // whole archive, so only the sum can be refused.
         std::vector<rt::ArchiveFile> five;
         for (int i = 0; i < 5; ++i)
             five.push_back(rt::textFile("big" + std::to_string(i), "x"));
         auto b = package(validDoc().dump(), std::move(five));
         // Claims are changed after packing, in the finished bytes; the files themselves hold a
         // single character.
         for (int i = 0; i < 5; ++i)
             fixtures::claimSize(b, "big" + std::to_string(i), 64u << 20);
         return b;
     },
     "demo.zip: the archive claims more than 268435456 bytes uncompressed in all"},
    {"WAV of 24-bit samples", [] { return withWav(wav(1, 22050, 24, 300, 300)); },
     "demo.zip: symbol \"ding\": file \"s.wav\": 24-bit samples; only 8 and 16 bits are played"},
    {"WAV of sample rate 0", [] { return withWav(wav(1, 0, 16, 100, 100)); },
     "symbol \"ding\": file \"s.wav\": sample rate 0 Hz is outside 4000 to 192000"},
    {"WAV of 6 channels", [] { return withWav(wav(6, 22050, 16, 120, 120)); },
     "file \"s.wav\": 6 channels; only mono and stereo are played"},
    {"WAV data past the end of the file", [] { return withWav(wav(1, 22050, 16, 1000000, 100)); },
     "file \"s.wav\": a chunk of 1000000 bytes runs past the end of the file"},
    {"WAV data of half a frame", [] { return withWav(wav(2, 22050, 16, 6, 6)); },
     "file \"s.wav\": the data size 6 is not a whole number of 4-byte frames"},
    {"not a WAV", [] { return withWav(fixtures::bytesOf("RIFX....AVI LIST")); },
     "file \"s.wav\": not a WAV file"},
    {"not a PNG", [] { return withPng(fixtures::bytesOf("GIF89a, certainly not a PNG file at all")); },
     "demo.zip: symbol \"Pic\": file \"i.png\": not a PNG file"},
    {"PNG claiming 100000 x 100000 pixels",
     [] {
         // In a PNG the width is stored at byte 16 and the height at byte 20, high byte first. The
         // bytes 00 01 86 A0 are 65536 + 34464 = 100000. The header's checksum is not updated, so
         // the expected message also says that the size is reported rather than the checksum.
         auto png = fixtures::redPng();
         for (int at : {16, 20}) { png[at] = 0x00; png[at + 1] = 0x01; png[at + 2] = 0x86; png[at + 3] = 0xA0; }
         return withPng(png);
     },
     "symbol \"Pic\": file \"i.png\": image size 100000 x 100000 is outside"},
    {"damaged PNG data",
     [] {
         // Damage starts at byte 37: 8 bytes of signature, 25 of header chunk and 4 of the next
         // chunk's length come before it. The last 12 bytes, the end chunk, are left too. The file
         // still looks like a PNG of sensible size, so the refusal has to come from decoding. XOR
         // with a non-zero value changes each byte it touches.
         auto png = fixtures::redPng();
         for (std::size_t i = 37; i < png.size() - 12; ++i) png[i] ^= 0x5A;
         return withPng(png);
     },
     "symbol \"Pic\": file \"i.png\": cannot decode the PNG"},
    {"timeline sounds not a list", [] { return withDoc([](Json& d) { d["symbols"]["Main"]["sounds"] = Json::object(); }); },
     "package.json: symbol \"Main\": field \"sounds\": must be a list, not an object"},
    {"timeline sound without its sound", [] { return withSound({{"from", 2}}); },
     "package.json: symbol \"Main\": sounds[0]: missing field \"sound\""},
    {"timeline sound with an unknown field", [] { return withSound({{"sound", "ding"}, {"volume", 1}}); },
     "package.json: symbol \"Main\": sounds[0] (\"ding\"): unknown field \"volume\""},
    {"timeline sound of an unknown symbol", [] { return withSound({{"sound", "dong"}}); },
     "package.json: symbol \"Main\": sounds[0] (\"dong\"): field \"sound\": no symbol named \"dong\""},
    {"timeline sound that is no sound", [] { return withSound({{"sound", "Ball"}}); },
     "symbol \"Main\": sounds[0] (\"Ball\"): field \"sound\": \"Ball\" is a shape, not a sound"},
    {"timeline sound by its export name", [] {
         // A timeline names a sound by its symbol, not by its export name: "dong" exists as an
         // export here and is still unknown to the timeline.
         return withDoc([](Json& d) {
             d["symbols"]["ding"]["export"] = "dong";
             d["symbols"]["Main"]["sounds"] = Json::array({{{"sound", "dong"}}});
         });
     },
     "sounds[0] (\"dong\"): field \"sound\": no symbol named \"dong\""},
    {"timeline sound past the clip", [] { return withSound({{"sound", "ding"}, {"to", 30}}); },
     "symbol \"Main\": sounds[0] (\"ding\"): field \"to\": frame 30 is outside the clip's frames 1 to 20"},
    {"timeline sound ending before it starts", [] { return withSound({{"sound", "ding"}, {"from", 5}, {"to", 3}}); },
     "sounds[0] (\"ding\"): field \"to\": the last frame 3 comes before the first frame 5"},
    {"timeline sound from frame 0", [] { return withSound({{"sound", "ding"}, {"from", 0}}); },
     "sounds[0] (\"ding\"): field \"from\": must be a whole number from 1 to 100000"},
    {"timeline sound not an object", [] { return withSound("ding"); },
     "symbol \"Main\": sounds[0] must be an object, not a text"},
    {"257 timeline sounds on a clip", [] { return withSounds("Main", 257, 1, 1); },
     "symbol \"Main\": field \"sounds\": has more than 256 items"},
    {"4352 timeline sounds in a package",
     [] {
         // 17 clips of 256 sounds make 4352. Each clip is at its own list limit and plays one
         // sound per frame, so neither of the other two sound limits is met first. S0 to S15 add
         // up to exactly 4096, and S16 is the first to pass it; that the message names S16 depends
         // on symbols being counted in document order, since sorting by name would put S9 last.
         return withDoc([](Json& d) {
             for (int c = 0; c < 17; ++c) {
                 Json clip = {{"kind", "clip"}, {"frames", 256}, {"sounds", Json::array()}};
                 for (int k = 1; k <= 256; ++k)
                     clip["sounds"].push_back({{"sound", "ding"}, {"from", k}, {"to", k}});
                 d["symbols"]["S" + std::to_string(c)] = clip;
             }
         });
     },
     "symbol \"S16\": field \"sounds\": the clips of the package place more than 4096 sounds on their timelines"},
    {"65 timeline sounds at once", [] { return withSounds("Main", 65, 1, 20); },
     "symbol \"Main\": one instance could play more than 64 timeline sounds at once"},
    {"timeline sounds at once through nested clips",
     [] {
         // Voices alone plays 40 sounds, which is allowed. Main holds it on frames 3 to 8 and
         // again on 8 to 9, so only on frame 8 do both exist and 80 sounds meet. The row fails if
         // nested clips are not added up, or if a span's last frame is not counted.
         return withDoc([](Json& d) {
             Json voices = {{"kind", "clip"}, {"frames", 1}, {"sounds", Json::array()}};
             for (int k = 0; k < 40; ++k)
                 voices["sounds"].push_back({{"sound", "ding"}});
             d["symbols"]["Voices"] = voices;
             d["symbols"]["Main"]["children"].push_back({{"symbol", "Voices"}, {"from", 3}, {"to", 8}});
             d["symbols"]["Main"]["children"].push_back({{"symbol", "Voices"}, {"from", 8}, {"to", 9}});
         });
     },
     "symbol \"Main\": one instance could play more than 64 timeline sounds at once"},
    {"clips nesting 40 deep", [] { return chain(40, 1); }, "symbols nest more than 32 levels deep"},
    {"an instance of millions of objects", [] { return chain(6, 20); },
     "one instance would make more than 100000 display objects at once"},
};
// clang-format on

class MalformedPackage : public ::testing::TestWithParam<Case> {};

// Runs once for each row. The checks are EXPECT and not ASSERT, so one run shows everything that
// is wrong with a message.
TEST_P(MalformedPackage, IsRefusedWithOneClearLine)
{
    // Declared first, so it is destroyed last and outlives the library and the load result.
    rt::Runtime runtime;
    rt::Library library;
    // The bytes come from memory, so "demo.zip" is just the name the loader puts in its messages;
    // no such file is opened.
    rt::PackageLoad load = rt::loadPackage(GetParam().bytes(), "demo.zip", library);
    EXPECT_FALSE(load);
    EXPECT_THAT(load.error, ::testing::HasSubstr(GetParam().error));
    // Covers the rows whose expected text leaves out the archive's name.
    EXPECT_THAT(load.error, ::testing::StartsWith("demo.zip: "));
    EXPECT_EQ(load.error.find('\n'), std::string::npos);
    // The base document exports "Ball", so a loader that registered symbols before it had finished
    // checking would leave an entry here.
    EXPECT_EQ(library.size(), 0u);
}

// GoogleTest allows only letters, digits and underscores in these names, so "key twice" becomes
// Table/MalformedPackage.IsRefusedWithOneClearLine/key_twice. The cast to unsigned char is needed
// because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Table, MalformedPackage, ::testing::ValuesIn(kCases), [](const auto& param) {
    std::string n;
    for (const char* c = param.param.title; *c; ++c)
        n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
});

// A plain TEST does not use the parameterised class of the same name, and its suite is listed
// apart from the one prefixed with "Table/".
TEST(MalformedPackage, TheValidBaseLoads)
{
    rt::Runtime runtime;
    rt::Library library;
    rt::PackageLoad load = rt::loadPackage(package(validDoc().dump()), "demo.zip", library);
    ASSERT_TRUE(load) << load.error;
}

// The accepting side of the limits: 64 sounds at once, 256 on one clip and 16 * 256 = 4096 in a
// package. A limit checked with >= in place of > would be caught here and not by the table.
TEST(MalformedPackage, TimelineSoundsJustWithinTheLimitsLoad)
{
    rt::Runtime runtime;
    rt::Library library;
    rt::PackageLoad load = rt::loadPackage(withSounds("Main", 64, 1, 20), "demo.zip", library);
    ASSERT_TRUE(load) << load.error;
    // Loads a second package into the same library. Both export "Ball", so this also requires that
    // a name already in the library does not make a later load fail.
    rt::PackageLoad spread = rt::loadPackage(
        withDoc([](Json& d) {
            // One sound per frame keeps the number playing at once at 1 in each clip, which leaves
            // the package total as the only limit being approached.
            for (int c = 0; c < 16; ++c) {
                Json clip = {{"kind", "clip"}, {"frames", 256}, {"sounds", Json::array()}};
                for (int k = 1; k <= 256; ++k)
                    clip["sounds"].push_back({{"sound", "ding"}, {"from", k}, {"to", k}});
                d["symbols"]["S" + std::to_string(c)] = clip;
            }
        }),
        "spread.zip", library);
    ASSERT_TRUE(spread) << spread.error;
    // S15 is the last clip added and the one that brings the total to 4096; its full list shows
    // that nothing was dropped on reaching the limit.
    EXPECT_EQ(spread.package->manifest().find("S15")->sounds.size(), 256u);
}

} // namespace
