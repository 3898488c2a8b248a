// pkgtool as a person uses it: build a package from a source folder, list it, and get the
// loader's error and a non-zero exit for a bad package or source.

#include "PackageFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Runs the real pkgtool program through the shell and checks its exit code and printed text. The
// fixture gives a test its own temporary folder with a source tree; a test writes files there,
// runs a command and reads the result back from a file that collected both output streams.
// Building comes before listing, because the listing reads the archive that the build wrote. If
// the program cannot be found, the tests are skipped and do not fail.
struct ToolRun {
    // Stays -1 when the command did not exit normally, for example when a signal ended it, so it
    // cannot be mistaken for a real exit code.
    int status = -1;
    std::string output; // stdout and stderr together
};

// Holds the program's path and the test's folder. The helpers work only after SetUp has filled
// both in.
class Pkgtool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the variable, the program is looked for in the current directory.
        const char* build = std::getenv("PINYIN_BUILD_DIR");
        tool_ = fs::path(build ? build : ".") / "pkgtool";
        // GTEST_SKIP returns from SetUp, so the test body does not run and dir_ stays empty.
        if (!fs::exists(tool_))
            GTEST_SKIP() << "pkgtool is not built";
        // The test's name keeps the tests' folders apart. Removing the folder first clears
        // anything left by a run that used the same name.
        dir_ = fs::temp_directory_path() /
               ("pkgtool_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        // The folders are made here because write() opens files but does not create directories.
        fs::create_directories(dir_ / "src" / "sounds");
    }
    // Also runs after a skip; the empty check keeps remove_all from being called on a path that
    // was never set.
    void TearDown() override
    {
        if (!dir_.empty())
            fs::remove_all(dir_);
    }

    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // any command reads it. An existing file is replaced.
    void write(const fs::path& p, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The arguments go into a shell command as they are, so paths must be passed through q() to
    // stay whole when they contain spaces.
    ToolRun run(const std::string& args)
    {
        // Kept beside "src" and not inside it, so the tool's output is never part of the source
        // folder being packed.
        fs::path out = dir_ / "out.txt";
        // The order matters: stdout is sent to the file first and stderr then follows it. The
        // other way round, the error text would miss the file.
        std::string cmd = "\"" + tool_.string() + "\" " + args + " > \"" + out.string() + "\" 2>&1";
        ToolRun r;
        int raw = std::system(cmd.c_str());
        // system() returns a wait status, not the exit code; on Linux an exit code of 1 arrives as
        // 256.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(out);
        r.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return r;
    }

    std::string q(const fs::path& p) { return "\"" + p.string() + "\""; }

    fs::path tool_;
    fs::path dir_;
};

TEST_F(Pkgtool, BuildsAPackageFromASourceFolderAndListsIt)
{
    // The first sound gives no "to" and must run to the clip's last frame, 8. The second starts
    // and ends on frame 6.
    write(dir_ / "src" / "package.json", fixtures::bytesOf(R"({"format": 1, "frameRate": 24, "root": "Main",
        "symbols": {"Main": {"kind": "clip", "frames": 8, "children": [{"name": "dot", "symbol": "Dot", "from": 2, "to": 5}],
                             "sounds": [{"sound": "ding", "from": 3}, {"sound": "ding", "from": 6, "to": 6}]},
                    "Dot": {"kind": "shape", "items": [{"kind": "rect", "x": 0, "y": 0, "width": 5, "height": 5}]},
                    "ding": {"kind": "sound", "file": "sounds/ding.wav"}}})"));
    write(dir_ / "src" / "sounds" / "ding.wav", fixtures::toneWav(400));

    ToolRun built = run("build " + q(dir_ / "src") + " " + q(dir_ / "p.zip"));
    // An ASSERT, since without p.zip the listing below has nothing to read.
    ASSERT_EQ(built.status, 0) << built.output;
    EXPECT_THAT(built.output, ::testing::HasSubstr("3 symbols, 2 files"));

    ToolRun tree = run("tree " + q(dir_ / "p.zip"));
    ASSERT_EQ(tree.status, 0) << tree.output;
    // Written as one string, so the three lines must also follow each other directly and in this
    // order.
    EXPECT_THAT(tree.output, ::testing::HasSubstr("  \"dot\": \"Dot\", frames 2-5\n"
                                                  "  sound \"ding\": frames 3-8\n"
                                                  "  sound \"ding\": frame 6\n"));
    EXPECT_THAT(tree.output, ::testing::HasSubstr("sound \"ding\": \"sounds/ding.wav\", 400 ms, 22050 Hz, mono"));
}

TEST_F(Pkgtool, RefusesBadSourcesAndPackagesWithTheLoadersError)
{
    // The document is well formed but names a sound file that is not in the folder, so the build
    // must look beyond the JSON.
    write(dir_ / "src" / "package.json", fixtures::bytesOf(R"({"format": 1, "frameRate": 24, "root": "Main",
        "symbols": {"Main": {"kind": "clip", "frames": 8}, "ding": {"kind": "sound", "file": "sounds/none.wav"}}})"));
    ToolRun built = run("build " + q(dir_ / "src") + " " + q(dir_ / "p.zip"));
    EXPECT_EQ(built.status, 1);
    EXPECT_THAT(built.output, ::testing::HasSubstr("symbol \"ding\""));
    EXPECT_THAT(built.output, ::testing::HasSubstr("no such file"));
    EXPECT_FALSE(fs::exists(dir_ / "p.zip")) << "a refused source leaves no package behind";

    // This time the WAV is written as well, leaving frame 9 in an 8-frame clip as the only fault.
    write(dir_ / "src" / "package.json", fixtures::bytesOf(R"({"format": 1, "frameRate": 24, "root": "Main",
        "symbols": {"Main": {"kind": "clip", "frames": 8, "sounds": [{"sound": "ding", "to": 9}]},
                    "ding": {"kind": "sound", "file": "sounds/ding.wav"}}})"));
    write(dir_ / "src" / "sounds" / "ding.wav", fixtures::toneWav(400));
    built = run("build " + q(dir_ / "src") + " " + q(dir_ / "p.zip"));
    EXPECT_EQ(built.status, 1);
    EXPECT_THAT(
        built.output,
        ::testing::HasSubstr(
            "symbol \"Main\": sounds[0] (\"ding\"): field \"to\": frame 9 is outside the clip's frames 1 to 8"));

    // Packed by the test helper, because the tool's own build refuses such a source and would
    // leave no archive to list.
    write(dir_ / "bad.zip", fixtures::package(R"({"format": 1, "frameRate": 24, "root": "A",
        "symbols": {"A": {"kind": "clip", "frames": 1, "children": [{"symbol": "A"}]}}})"));
    ToolRun tree = run("tree " + q(dir_ / "bad.zip"));
    EXPECT_EQ(tree.status, 1);
    // The message names the archive by file name alone, although the command was given its full
    // path.
    EXPECT_THAT(tree.output, ::testing::HasSubstr("pkgtool: bad.zip: package.json: symbol \"A\" contains itself"));
}

} // namespace
