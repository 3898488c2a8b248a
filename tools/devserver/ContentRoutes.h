// The content calls: the course list, and for a course id the story of a type, the letter
// package, the writing packages and the review or game package of a kind. Every package address
// in an answer points back at this server's /content/, which serves the files of the content
// folder with their length.
#pragma once

#include <string>

#include <httplib.h>

#include "devserver/ServerContext.h"

namespace devserver {

class ContentRoutes {
 public:
  explicit ContentRoutes(ServerContext& context) : context_(context) {}

  void install(httplib::Server& server);

 private:
  void courseList(const httplib::Request& req, httplib::Response& res);
  void story(const httplib::Request& req, httplib::Response& res);
  void letters(const httplib::Request& req, httplib::Response& res);
  void writing(const httplib::Request& req, httplib::Response& res);
  void reviewOrGame(const httplib::Request& req, httplib::Response& res);
  void contentFile(const httplib::Request& req, httplib::Response& res);

  // A content request carries its send time and nothing else.
  static void expectContentForm(const httplib::Request& req);
  const Lesson& lessonOf(const std::string& courseId) const;

  ServerContext& context_;
};

}  // namespace devserver
