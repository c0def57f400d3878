/*
 * Runs blocking HTTP probes on one worker thread and hands each result to the main thread through
 * the mailbox. start() and stop() set flags under the mutex, and the worker sleeps on the
 * condition variable between probes. The worker is created at the first start() and then lives
 * until the destructor, idle while stopped.
 */
#include "runtime/services/CurlUrlMonitor.hpp"

#include <curl/curl.h>

#include <chrono>

namespace rt {

namespace {

// Claims the whole body as taken; libcurl treats a smaller count as a write error, and without a
// callback it would print the body.
std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlUrlMonitor::CurlUrlMonitor(std::string url, Timing timing, ServiceMailbox& mailbox)
    : url_(std::move(url)), timing_(timing), mailbox_(mailbox) {
  initCurlOnce();
}

CurlUrlMonitor::~CurlUrlMonitor() {
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
  }
  wake_.notify_all();
  // The join waits out a probe in progress, so destruction can block for about timeoutMs.
  if (worker_.joinable()) worker_.join();
}

bool CurlUrlMonitor::probe(const std::string& url, int timeoutMs) {
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Keeps libcurl from using signals for its timeouts, which is unsuitable off the main thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs));
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
  CURLcode result = curl_easy_perform(curl);
  long status = 0;
  if (result == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  return result == CURLE_OK && status > 0 && status < 400;
}

void CurlUrlMonitor::start() {
  running_ = true;
  {
    std::lock_guard lock(mutex_);
    probing_ = true;
    probeWanted_ = true;
  }
  if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  wake_.notify_all();
}

void CurlUrlMonitor::stop() {
  running_ = false;
  std::lock_guard lock(mutex_);
  probing_ = false;
  probeWanted_ = false;
}

void CurlUrlMonitor::work() {
  std::unique_lock lock(mutex_);
  while (!quitting_) {
    if (!probeWanted_) {
      if (probing_)
        wake_.wait_for(lock, std::chrono::milliseconds(timing_.intervalMs));
      else
        wake_.wait(lock);
      if (quitting_) break;
      if (!probing_) continue;
    }
    // Cleared before the probe, so a start() during it sets the flag again and the loop probes
    // once more without waiting.
    probeWanted_ = false;
    // Probing without the lock lets start() and stop() return at once.
    lock.unlock();
    bool ok = probe(url_, timing_.timeoutMs);
    deliver(ok);
    lock.lock();
  }
}

void CurlUrlMonitor::deliver(bool available) {
  mailbox_.post([this, alive = std::weak_ptr<int>(alive_), available] {
    // A result that arrives after stop() is dropped, and available_ keeps its last value.
    if (alive.expired() || !running_) return;
    available_ = available;
    if (listener_) listener_(available);
  });
}

}  // namespace rt
