#include "runtime/package/ArchiveWriter.h"

#include <zip.h>

#include <stdexcept>

namespace rt {

namespace {

// 2020-01-01 00:00 UTC, a date DOS time stamps can hold.
constexpr time_t kStamp = 1577836800;

[[noreturn]] void fail(const std::string& what, zip_error_t* err)
{
    std::string msg = what + ": " + zip_error_strerror(err);
    throw std::runtime_error(msg);
}

} // namespace

ArchiveFile textFile(std::string path, const std::string& text)
{
    return {std::move(path), std::vector<std::uint8_t>(text.begin(), text.end()), true};
}

std::vector<std::uint8_t> writeArchive(const std::vector<ArchiveFile>& files)
{
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!out)
        fail("cannot make an archive", &err);
    zip_source_keep(out); // the bytes are read back after zip_close
    zip_t* z = zip_open_from_source(out, ZIP_TRUNCATE, &err);
    if (!z) {
        zip_source_free(out);
        zip_source_free(out);
        fail("cannot make an archive", &err);
    }
    auto abandon = [&](const std::string& what) {
        std::string msg = what + ": " + zip_strerror(z);
        zip_discard(z);
        zip_source_free(out);
        throw std::runtime_error(msg);
    };
    for (const ArchiveFile& f : files) {
        zip_source_t* s = zip_source_buffer(z, f.data.data(), f.data.size(), 0);
        if (!s)
            abandon("cannot add " + f.path);
        zip_int64_t idx = zip_file_add(z, f.path.c_str(), s, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(s);
            abandon("cannot add " + f.path);
        }
        auto i = static_cast<zip_uint64_t>(idx);
        if (zip_set_file_compression(z, i, f.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0 ||
            zip_file_set_mtime(z, i, kStamp, 0) != 0)
            abandon("cannot add " + f.path);
    }
    if (zip_close(z) != 0)
        abandon("cannot write the archive");

    std::vector<std::uint8_t> bytes;
    if (zip_source_open(out) != 0) {
        zip_source_free(out);
        throw std::runtime_error("cannot read the written archive back");
    }
    std::uint8_t buf[65536];
    for (;;) {
        zip_int64_t n = zip_source_read(out, buf, sizeof buf);
        if (n < 0) {
            zip_source_close(out);
            zip_source_free(out);
            throw std::runtime_error("cannot read the written archive back");
        }
        if (n == 0)
            break;
        bytes.insert(bytes.end(), buf, buf + n);
    }
    zip_source_close(out);
    zip_source_free(out);
    return bytes;
}

} // namespace rt
