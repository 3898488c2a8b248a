// --receive-limit: clients that send their request a byte now and then, more of them than the
// server has workers, are closed once the limit has passed, and an ordinary request sent
// behind them is answered. Each trickle comes well within the read timeout, so only a limit on
// the request as a whole ends them.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include "TestServer.h"

namespace devserver::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSlowClients = 40;  // more than the server's 32 workers
constexpr auto kTrickle = std::chrono::milliseconds(200);
// Only reached when the server fails to close them: longer than the ordinary client waits.
constexpr auto kGiveUp = std::chrono::seconds(30);

int connectTo(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool sendAll(int fd, const std::string& bytes) {
  return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// A client that sends `head` at once and then one byte of `trickle` each round, never
// finishing its request.
struct SlowClient {
  int fd = -1;
  std::string head;
  char trickle = 'a';
  bool closedByServer = false;
  std::string received;
};

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// Trickles into every client until the server has closed them all or kGiveUp has passed.
void trickleUntilClosed(std::vector<SlowClient>& clients) {
  const auto giveUp = Clock::now() + kGiveUp;
  for (std::size_t open = clients.size(); open > 0 && Clock::now() < giveUp;) {
    std::this_thread::sleep_for(kTrickle);
    open = 0;
    for (auto& c : clients) {
      if (c.closedByServer) continue;
      // An answer (the refusal of a broken head) or the end of the stream first.
      pollfd entry{c.fd, POLLIN, 0};
      char buffer[1024];
      while (poll(&entry, 1, 0) > 0) {
        const ssize_t n = recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0) {
          c.closedByServer = true;
          break;
        }
        c.received.append(buffer, static_cast<std::size_t>(n));
      }
      if (!c.closedByServer && !sendAll(c.fd, std::string(1, c.trickle))) c.closedByServer = true;
      if (!c.closedByServer) ++open;
    }
  }
}

class SlowClientTest : public TestServer {};

TEST_F(SlowClientTest, SlowRequestsAreClosedAtTheLimitAndAnOrdinaryOneIsAnswered) {
  startServer({"--receive-limit", "1"});
  const std::string list = "/api/system/yinCourse/list";
  // Three ways to be slow: the request line, the header lines, the body.
  const std::vector<std::string> heads = {
      "G",
      "POST " + list + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ",
      "POST " + list +
          " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
          "Content-Length: 1000\r\n\r\nsessionTime=",
  };
  // Once this is answered the server accepts as fast as clients connect.
  ASSERT_EQ(content(list).status, 200);
  std::vector<SlowClient> clients(kSlowClients);
  for (int i = 0; i < kSlowClients; ++i) {
    auto& c = clients[static_cast<std::size_t>(i)];
    c.head = heads[static_cast<std::size_t>(i) % heads.size()];
    c.trickle = c.head == "G" ? 'E' : c.head.back() == '=' ? '1' : 'a';
    c.fd = connectTo(server_.port());
    ASSERT_GE(c.fd, 0) << "client " << i;
    ASSERT_TRUE(sendAll(c.fd, c.head)) << "client " << i;
  }

  // Sent behind them all, whole: queued until a worker is free, then answered.
  auto ordinary = std::async(std::launch::async, [port = server_.port()] {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(std::chrono::seconds(10));
    auto res = client.Post("/api/system/yinCourse/list", "sessionTime=1700000000000",
                           "application/x-www-form-urlencoded");
    return res ? res->status : -1;
  });
  trickleUntilClosed(clients);
  EXPECT_EQ(ordinary.get(), 200);

  for (int i = 0; i < kSlowClients; ++i) {
    const auto& c = clients[static_cast<std::size_t>(i)];
    EXPECT_TRUE(c.closedByServer) << "client " << i;
    // A request line that came whole gets the library's refusal; a partial one, nothing.
    if (c.head == "G") {
      EXPECT_EQ(c.received, "") << "client " << i;
    } else {
      EXPECT_EQ(c.received.rfind("HTTP/1.1 400", 0), 0u) << "client " << i << ": " << c.received;
    }
    close(c.fd);
  }
  ASSERT_EQ(server_.stop(), 0);
  const std::string log = readFile(log_);
  EXPECT_EQ(count(log, "no whole request from 127.0.0.1 within the receive limit (1 s)"),
            static_cast<std::size_t>(kSlowClients))
      << log;
  EXPECT_EQ(count(log, "POST " + list + " 200"), 2u) << log;
}

// The limit applies to each request of a kept-alive connection, counted from its first byte:
// a connection that served a request is closed when its next one trickles.
TEST_F(SlowClientTest, AKeptAliveConnectionsNextRequestIsBoundedToo) {
  startServer({"--receive-limit", "1"});
  std::vector<SlowClient> clients(1);
  auto& c = clients[0];
  c.fd = connectTo(server_.port());
  ASSERT_GE(c.fd, 0);
  const std::string body = "sessionTime=1700000000000";
  ASSERT_TRUE(sendAll(c.fd,
                      "POST /api/system/yinCourse/list HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + body));
  // The whole answer (its length is stated), then the next request's first byte.
  std::string answer;
  char buffer[4096];
  for (;;) {
    const auto end = answer.find("\r\n\r\n");
    const auto length = answer.find("Content-Length: ");
    if (end != std::string::npos && length != std::string::npos &&
        answer.size() >= end + 4 + std::stoul(answer.substr(length + 16))) {
      break;
    }
    const ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
    ASSERT_GT(n, 0) << answer;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  ASSERT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
  ASSERT_EQ(answer.find("Connection: close"), std::string::npos) << answer;
  c.trickle = 'O';
  ASSERT_TRUE(sendAll(c.fd, "P"));
  trickleUntilClosed(clients);
  EXPECT_TRUE(c.closedByServer);
  EXPECT_EQ(c.received, "");
  close(c.fd);
  ASSERT_EQ(server_.stop(), 0);
  EXPECT_EQ(count(readFile(log_), "no whole request from 127.0.0.1"), 1u);
}

}  // namespace
}  // namespace devserver::test
