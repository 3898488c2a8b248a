// What every route shares: the settings, the course, the content folder, the database and the
// log. Made once at start, before any request thread exists; the routes hold references to it.
#pragma once

#include <string>

#include "devserver/ContentFiles.h"
#include "devserver/CourseCatalogue.h"
#include "devserver/Database.h"
#include "devserver/Options.h"
#include "devserver/RequestLog.h"
#include "devserver/StudyRecordQueue.h"

namespace devserver {

struct ServerContext {
  explicit ServerContext(Options o)
      : options(std::move(o)),
        catalogue(CourseCatalogue::load(options.contentDir)),
        files(options.contentDir),
        db(options.dbPath),
        records(db),
        log(options.logPath) {}

  // Set once the port is known, before the first request is served.
  void setPublicUrl(std::string url) { publicUrl_ = std::move(url); }
  const std::string& publicUrl() const { return publicUrl_; }
  std::string contentUrl(const std::string& file) const { return publicUrl_ + "/content/" + file; }
  std::string versionUrl() const { return options.versionUrl.empty() ? publicUrl_ + "/download" : options.versionUrl; }

  const Options options;
  const CourseCatalogue catalogue;
  const ContentFiles files;
  Database db;
  StudyRecordQueue records;
  RequestLog log;

 private:
  std::string publicUrl_;
};

}  // namespace devserver
