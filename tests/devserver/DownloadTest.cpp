// Package downloads are streamed from the disk: a large file arrives whole with its length, also
// to several clients at once, and a client that takes longer than --send-limit is cut off.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "TestServer.h"

namespace devserver::test {
namespace {

constexpr std::size_t kBigBytes = 24u * 1024u * 1024u;

std::string bigBytes() {
  std::string bytes(kBigBytes, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919u) >> 3);
  return bytes;
}

class DownloadTest : public TestServer {
 protected:
  void SetUp() override {
    TestServer::SetUp();
    // Not named by course.json: the content folder serves every file in it.
    writeFile(content_ / "big" / "film.zip", bigBytes());
  }
};

TEST_F(DownloadTest, ALargeFileArrivesWholeToEveryClientAtOnce) {
  startServer();
  const std::string expected = bigBytes();
  std::vector<std::thread> clients;
  std::vector<std::string> got(4);
  for (std::size_t i = 0; i < got.size(); ++i) {
    clients.emplace_back([&, i] {
      httplib::Client client("127.0.0.1", server_.port());
      auto res = client.Get("/content/big/film.zip");
      if (res && res->status == 200 && res->get_header_value("Content-Length") == std::to_string(kBigBytes)) {
        got[i] = std::move(res->body);
      }
    });
  }
  for (auto& c : clients) c.join();
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == expected) << "client " << i;
}

// The client reads a trickle for longer than the limit, then as fast as it can: a server that
// gave up at the limit has ended the stream short of the file.
TEST_F(DownloadTest, AClientSlowerThanTheSendLimitIsCutOff) {
  startServer({"--send-limit", "1"});
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  const int small = 16 * 1024;
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(server_.port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string request = "GET /content/big/film.zip HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  ASSERT_EQ(write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));

  // The server set its deadline before it sent the first byte, so a trickle for the limit from
  // then on has passed the deadline however fast or slow this machine is; a trickle takes nowhere
  // near the whole file in that time.
  std::size_t received = 0;
  char buffer[64 * 1024];
  std::optional<std::chrono::steady_clock::time_point> slowUntil;
  while (!slowUntil || std::chrono::steady_clock::now() <= *slowUntil) {
    const ssize_t n = read(fd, buffer, 4096);
    if (n <= 0) break;
    if (!slowUntil) slowUntil = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    received += static_cast<std::size_t>(n);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) received += static_cast<std::size_t>(n);
  close(fd);
  EXPECT_GT(received, 0u);
  EXPECT_LT(received, kBigBytes) << "the whole file was sent to a client slower than the limit";

  // The worker it held serves again.
  auto res = client_->Get(("/content/" + packageFile(1, "letter")).c_str());
  ASSERT_TRUE(res);
  EXPECT_EQ(res->body, packageBytes(1, "letter"));
}

}  // namespace
}  // namespace devserver::test
