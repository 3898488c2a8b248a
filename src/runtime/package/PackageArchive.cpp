/*
 * Opens a ZIP held in memory and hands out its files as byte vectors. open() walks the entry table
 * once, refuses the archive at the first entry that breaks a rule, and fills a map from path to
 * index and stated size. Later calls answer from that map and give libzip only the index, so no
 * name is looked up in the archive again. The stated size also fixes how much a read allocates.
 */
#include "runtime/package/PackageArchive.h"

#include "runtime/package/JsonFields.h"
#include "runtime/package/PackageError.h"
#include "runtime/package/PackageManifest.h"

#include <zip.h>

namespace rt {

namespace {

std::string zipErrorText(zip_error_t* err)
{
    // The text belongs to the error object, so it is copied before zip_error_fini() releases it.
    std::string s = zip_error_strerror(err);
    zip_error_fini(err);
    return s;
}

std::string entryWhere(const std::string& path) { return "archive entry " + quoteName(path); }

// Closes a libzip file handle however the read ends.
struct FileCloser {
    zip_file_t* f;
    ~FileCloser()
    {
        if (f)
            zip_fclose(f);
    }
};

} // namespace

std::shared_ptr<PackageArchive> PackageArchive::open(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                     const ArchiveLimits& limits)
{
    if (!bytes || bytes->empty())
        throw PackageError("not a zip archive: the file is empty");
    std::shared_ptr<PackageArchive> a(new PackageArchive());
    // Kept before libzip sees the data: the source below borrows this buffer without copying it,
    // and its 0 argument tells libzip not to free it.
    a->bytes_ = std::move(bytes);

    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(a->bytes_->data(), a->bytes_->size(), 0, &err);
    if (!src)
        throw PackageError("cannot read the archive: " + zipErrorText(&err));
    a->zip_ = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!a->zip_) {
        // A failed open leaves the source with the caller. After a successful one the archive owns
        // it, and the destructor's zip_discard() releases both.
        zip_source_free(src);
        throw PackageError("not a zip archive, or a damaged one: " + zipErrorText(&err));
    }
    zip_error_fini(&err);

    zip_int64_t count = zip_get_num_entries(a->zip_, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries)
        throw PackageError("the archive has more than " + std::to_string(limits.maxEntries) + " entries");
    std::uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // Names are taken as the raw stored bytes, so a path in package.json has to match them
        // byte for byte. The name and the size must both be present because the checks below
        // depend on them.
        if (zip_stat_index(a->zip_, i, ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            throw PackageError("archive entry " + std::to_string(i) + " cannot be read: " + zip_strerror(a->zip_));
        std::string path = st.name;
        bool isDir = !path.empty() && path.back() == '/';
        // A folder entry ends in '/', which isSafeArchivePath() would refuse as an empty last
        // part, so "img/" is checked as "img".
        std::string bare = isDir ? path.substr(0, path.size() - 1) : path;
        if (!isSafeArchivePath(bare))
            throw PackageError(entryWhere(path) + ": the path leaves the archive or is not a plain relative path");
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            throw PackageError(entryWhere(path) + ": encrypted entries are not read");
        if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
            throw PackageError(entryWhere(path) + ": unsupported compression method " + std::to_string(st.comp_method));
        if (st.size > limits.maxEntryBytes)
            throw PackageError(entryWhere(path) + ": claims " + std::to_string(st.size) +
                               " bytes uncompressed, more than the limit of " + std::to_string(limits.maxEntryBytes));
        // Each size has passed its own limit before it is added, which keeps the sum from
        // wrapping: with the default limits it is at most 256 MiB + 64 MiB when it is tested.
        total += st.size;
        if (total > limits.maxTotalBytes)
            throw PackageError("the archive claims more than " + std::to_string(limits.maxTotalBytes) +
                               " bytes uncompressed in all");
        // Folders are skipped only here, so they still count towards the entry limit and go
        // through the path and size checks.
        if (isDir)
            continue;
        if (!a->entries_.emplace(path, Entry{i, st.size}).second)
            throw PackageError(entryWhere(path) + ": the archive holds this path twice");
    }
    return a;
}

PackageArchive::~PackageArchive()
{
    // Null when open() threw before libzip had the archive open. zip_discard() writes nothing
    // back, and bytes_ is still alive here because members are destroyed after this body.
    if (zip_)
        zip_discard(zip_);
}

std::uint64_t PackageArchive::size(const std::string& path) const
{
    // An unknown path and an empty file both give 0; has() tells them apart.
    auto it = entries_.find(path);
    return it == entries_.end() ? 0 : it->second.size;
}

std::vector<std::string> PackageArchive::paths() const
{
    // The order is that of a hash map, so callers must not rely on it. Folders are not listed.
    std::vector<std::string> out;
    for (auto& [p, e] : entries_)
        out.push_back(p);
    return out;
}

std::vector<std::uint8_t> PackageArchive::read(const std::string& path, std::uint64_t maxBytes) const
{
    auto it = entries_.find(path);
    if (it == entries_.end())
        throw PackageError("no file " + quoteName(path) + " in the archive");
    if (it->second.size > maxBytes)
        throw PackageError(quoteName(path) + ": claims " + std::to_string(it->second.size) +
                           " bytes uncompressed, more than the limit of " + std::to_string(maxBytes));
    return readEntry(path, it->second, it->second.size, true);
}

std::vector<std::uint8_t> PackageArchive::readPrefix(const std::string& path, std::size_t count) const
{
    auto it = entries_.find(path);
    if (it == entries_.end())
        throw PackageError("no file " + quoteName(path) + " in the archive");
    // For a 100-byte file and a count of 4096 this asks for 100 bytes, so a short file is not
    // reported as damaged. Passing false skips the extra read at the end, and with it the checksum
    // comparison.
    return readEntry(path, it->second, std::min<std::uint64_t>(count, it->second.size), false);
}

std::vector<std::uint8_t> PackageArchive::readEntry(const std::string& path, const Entry& e, std::uint64_t count,
                                                    bool whole) const
{
    FileCloser file{zip_fopen_index(zip_, e.index, 0)};
    if (!file.f)
        throw PackageError(quoteName(path) + ": cannot be read: " + zip_strerror(zip_));
    std::vector<std::uint8_t> out(static_cast<std::size_t>(count));
    std::uint64_t got = 0;
    // zip_fread() may return fewer bytes than asked, so the loop goes on until count is reached; 0
    // means the entry ended early, which the test after the loop reports.
    while (got < count) {
        zip_int64_t n = zip_fread(file.f, out.data() + got, count - got);
        if (n < 0)
            throw PackageError(quoteName(path) + ": damaged: " + zip_file_strerror(file.f));
        if (n == 0)
            break;
        got += static_cast<std::uint64_t>(n);
    }
    if (got < count)
        throw PackageError(quoteName(path) + ": damaged: holds " + std::to_string(got) + " bytes, not the " +
                           std::to_string(count) + " it claims");
    if (whole) {
        // One more read reaches the end of the entry, where the checksum is compared.
        std::uint8_t extra = 0;
        zip_int64_t n = zip_fread(file.f, &extra, 1);
        if (n < 0)
            throw PackageError(quoteName(path) + ": damaged: " + zip_file_strerror(file.f));
        if (n > 0)
            throw PackageError(quoteName(path) + ": damaged: holds more bytes than it claims");
    }
    return out;
}

} // namespace rt
