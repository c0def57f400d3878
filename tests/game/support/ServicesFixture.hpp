/*
 * Runs tests against fake ads, analytics, attribution and URL probing, installed where the app
 * looks for its outside services. SetUp hands ownership of the fakes to GameServices and keeps
 * plain pointers, so a test can script them and read their calls. What the fakes post waits in the
 * mailbox until report() or frames() delivers it, which leaves the timing to the test.
 */
#pragma once
#include <gtest/gtest.h>

#include "game/services/GameServices.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "runtime/services/FakeAdService.hpp"
#include "runtime/services/FakeAnalytics.hpp"
#include "runtime/services/FakeAttribution.hpp"
#include "runtime/services/FakeUrlMonitor.hpp"
#include "runtime/stage/Device.hpp"

// The app's wrappers over fake services, delivered by hand as frames would.
class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Device::current().manufacturer = "Android SDL";
    auto ads = std::make_unique<rt::FakeAdService>(mailbox);
    auto analytics = std::make_unique<rt::FakeAnalytics>();
    auto attribution = std::make_unique<rt::FakeAttribution>();
    // The addresses are taken before the moves below, which leave the local unique_ptrs null;
    // this-> is needed because the locals hide the members.
    this->ads = ads.get();
    this->analytics = analytics.get();
    this->attribution = attribution.get();
    rt::OutsideServices services;
    services.ads = std::move(ads);
    services.analytics = std::move(analytics);
    services.attribution = std::move(attribution);
    // Each new monitor replaces the pointer, so monitor means the latest one made and is null
    // until the factory has run.
    services.makeUrlMonitor = [this](const std::string& url) -> std::unique_ptr<rt::UrlMonitor> {
      probedUrls.push_back(url);
      auto made = std::make_unique<rt::FakeUrlMonitor>(mailbox);
      monitor = made.get();
      return made;
    };
    ServiceSettings settings;
    settings.adsAndroid = {"aaaaaaaaaaaaaaaaaaaaaaaa", "android-signature"};
    settings.adsIos = {"bbbbbbbbbbbbbbbbbbbbbbbb", "ios-signature"};
    settings.analyticsTrackingId = "UA-12345678-01";
    settings.attributionAdEventTokenAndroid = "adandr";
    settings.attributionAdEventTokenIos = "adios1";
    settings.attributionAppTokenAndroid = "androidtoken";
    settings.attributionAppTokenIos = "iostoken0000";
    settings.probeUrl = "http://probe.test/";
    GameServices::install(std::move(services), settings);
    rt::DebugLog::clear();
  }
  void TearDown() override {
    // Replaces the fakes while the mailbox they were built over still exists, since members die
    // after TearDown.
    GameServices::install(rt::OutsideServices::desktop());
    rt::Device::current().manufacturer = "Desktop";
  }
  // The probe's report, delivered.
  void report(bool available) {
    // Needs a monitor, so something must have started a probe first.
    monitor->report(available);
    mailbox.deliver();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) mailbox.deliver();
  }

  rt::ServiceMailbox mailbox;
  rt::FakeAdService* ads = nullptr;
  rt::FakeAnalytics* analytics = nullptr;
  rt::FakeAttribution* attribution = nullptr;
  rt::FakeUrlMonitor* monitor = nullptr;
  std::vector<std::string> probedUrls;
};
