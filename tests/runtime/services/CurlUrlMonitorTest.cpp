/*
 * Checks the URL monitor against a real loopback server and against a port where nobody listens.
 * TinyServer answers on its own thread, while the test thread starts the monitor and delivers the
 * mailbox, through which reports reach the listener. firstReport drives that loop for both monitor
 * tests; the last test calls probe directly.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "runtime/services/CurlUrlMonitor.hpp"

namespace {

// A one-page HTTP server on a free local port, answering every request with 200.
class TinyServer {
 public:
  TinyServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero here, so the system picks a free one; getsockname then reads it back
    // for url().
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(fd_, 4);
    thread_ = std::thread([this] { serve(); });
  }
  ~TinyServer() {
    stop_ = true;
    // On Linux this wakes an accept that is blocking the server thread; accept then fails, serve
    // returns and join can finish.
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  void serve() {
    while (!stop_) {
      int client = accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      char buffer[1024];
      (void)!read(client, buffer, sizeof buffer);
      const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
      (void)!write(client, reply, sizeof reply - 1);
      close(client);
    }
  }
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Delivers the mailbox as frames would until the listener heard something (or 5 s pass).
std::optional<bool> firstReport(rt::CurlUrlMonitor& monitor, rt::ServiceMailbox& mailbox) {
  // Empty means no report yet. A report of false also fills it, so it ends the wait below just as
  // true does.
  std::optional<bool> heard;
  monitor.setStatusListener([&](bool available) { heard = available; });
  monitor.start();
  EXPECT_FALSE(heard) << "start never reports at once";
  for (int i = 0; i < 500 && !heard; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    mailbox.deliver();
  }
  return heard;
}

TEST(CurlUrlMonitor, ReportsAConnectionWhenThePageAnswers) {
  TinyServer server;
  rt::ServiceMailbox mailbox;
  rt::CurlUrlMonitor monitor(server.url(), {200, 2000}, mailbox);
  EXPECT_EQ(firstReport(monitor, mailbox), std::optional<bool>(true));
  EXPECT_TRUE(monitor.available());
}

TEST(CurlUrlMonitor, ReportsNoConnectionWhenNothingAnswersAndKeepsProbing) {
  std::string url;
  {
    TinyServer closed;  // its port is free again once it is gone
    url = closed.url();
  }
  rt::ServiceMailbox mailbox;
  rt::CurlUrlMonitor monitor(url, {50, 1000}, mailbox);
  EXPECT_EQ(firstReport(monitor, mailbox), std::optional<bool>(false));
  int reports = 0;
  // Replaces the listener from firstReport, which refers to a local of that call, before the
  // mailbox is delivered again.
  monitor.setStatusListener([&](bool) { ++reports; });
  for (int i = 0; i < 100 && reports < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    mailbox.deliver();
  }
  EXPECT_GE(reports, 2) << "a monitor without a connection goes on reporting";
  monitor.stop();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Clears the counts from the loop; a letter still queued from before stop would run in the next
  // deliver and show up here.
  reports = 0;
  mailbox.deliver();
  EXPECT_EQ(reports, 0) << "a stopped monitor reports nothing";
}

TEST(CurlUrlMonitor, OnlyWebAddressesAreProbed) {
  EXPECT_FALSE(rt::CurlUrlMonitor::probe("file:///etc/hostname", 500));
}

}  // namespace
